/*
 * Converts with explicit lengths, so the view needs no terminating null.
 */
#include "ui/program/CoreText.h"

namespace dorvane {

std::string ToCoreText(const QString& text)
{
    return text.toStdString();
}

QString FromCoreText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace dorvane

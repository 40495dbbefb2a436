#include "ui/forms/FormFont.h"

#include <QStringList>

namespace dorvane {

QFont FormFont(int pixels, QFont::Weight weight)
{
    QFont font;
    // Arial and its metric-compatible free twins, which every caption was
    // checked to fit. Liberation Sans (TrueType) before Nimbus Sans (CFF),
    // which costs more to load at start-up.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace dorvane

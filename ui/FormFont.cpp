#include "ui/FormFont.h"

#include <QStringList>

namespace dorvane {

QFont FormFont()
{
    QFont font;
    // Arial and its metric-compatible free twins; captions were checked to fit
    // with them. Liberation Sans (TrueType) before Nimbus Sans (CFF), which
    // costs more to load at start-up.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

}  // namespace dorvane

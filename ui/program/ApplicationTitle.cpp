/*
 * Derives the title from the running executable's path.
 */
#include "ui/program/ApplicationTitle.h"

#include "ui/platform/Platform.h"

#include <QFileInfo>

namespace dorvane {

QString ApplicationTitleFor(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    if (firstDot >= 0)
        name.truncate(firstDot);
    // "DORVANE" becomes "D" + "orvane"; left() and mid() give empty texts for an empty name.
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleFor(ExecutableFilePath());
}

}  // namespace dorvane

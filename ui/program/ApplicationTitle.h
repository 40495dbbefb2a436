#pragma once

#include <QString>

namespace dorvane {

// The application title for an executable: its file name without the
// directory and without everything from the first "." on, every letter after
// the first in lower case (the first character keeps its case).
//   "/usr/bin/dorvane" -> "dorvane"    "C:/Tools/DORVANE.EXE" -> "Dorvane"
//   "my.tool.exe" -> "my"              "/opt/app/.hidden" -> ""
QString ApplicationTitleFor(const QString& executablePath);

// The title of the running program: the caption of every message box and
// error box.
QString ApplicationTitle();

}  // namespace dorvane

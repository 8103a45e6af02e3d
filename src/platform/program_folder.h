#pragma once
// The program folder: the executable's folder, or TAGWISP_HOME when set, with a
// trailing "/". "temp", "files" and "masks" live under it.

#include <QString>
#include <string>

QString ProgramFolderPath();
// The same folder as UTF-8 text, as settings and document fields take it.
std::string ProgramFolder();

#pragma once
// The program folder: the executable's folder, or TAGWISP_HOME when set, with a
// trailing "/". "temp", "files" and "masks" live under it.

#include <QString>
#include <string>

QString ProgramFolderPath();
// The same folder as 8-bit code-page text, as document fields store it.
std::string ProgramFolder();

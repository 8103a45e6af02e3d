#pragma once
// The program folder, with a trailing "/": "temp", "files" and "masks" live
// under it. Which folder it is follows from the layout of the installation,
// never from whether a folder can be written:
// - TAGWISP_HOME, when set, names it;
// - a portable copy (the "files" and "masks" folders beside the executable,
//   as in a build folder or an unpacked copy) uses the executable's folder;
// - an installed program (`share/tagwisp` beside the executable's `bin`)
//   uses the user's data folder, $XDG_DATA_HOME/tagwisp;
// - anything else uses the executable's folder.

#include <QString>
#include <string>

enum class FolderMode { Named, Portable, Installed };

FolderMode ProgramFolderMode();
// The mode for an executable in `executableFolder`; `homeNamed`: TAGWISP_HOME is set.
FolderMode FolderModeFor(const QString& executableFolder, bool homeNamed);
QString ProgramFolderPath();
// The same folder as UTF-8 text, as settings and document fields take it.
std::string ProgramFolder();
// The installation's shared data (`share/tagwisp/`, with a trailing "/") in
// installed mode; empty otherwise.
QString SharedDataPath();

// Creates the program folder with its "temp", "files" and "masks" folders and,
// in installed mode, copies the shipped files and masks the user's folder does
// not have yet (files already there are kept). Returns an empty text when
// "temp" can be written, otherwise what went wrong, naming the folder.
QString PrepareProgramFolder();
// The same for `folder` (with a trailing "/"), filled from `shared` unless empty.
QString PrepareProgramFolderAt(const QString& folder, const QString& shared);

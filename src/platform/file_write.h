#pragma once
// How the program writes a whole file: through QSaveFile, which writes a
// temporary file beside the target and puts it in the target's place only once
// it is complete, so a failed write leaves the old file as it was.

#include <QSaveFile>

// Who chose the file being written.
enum class FileOwner {
    // The program's own files (temp/, the session): always replaced whole, or
    // not written at all.
    Program,
    // A file the user chose: replaced whole where its folder allows a
    // temporary file beside it; in a folder that does not (a shared folder
    // whose files may be written but not created), written in place.
    User,
};

// Sets the write rule of `owner` on `file`; call before opening it.
void ApplyWriteRule(QSaveFile& file, FileOwner owner);

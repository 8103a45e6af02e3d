/*
 * Finds the folder that holds the program's files, then creates and fills it. The mode is worked
 * out afresh on each call from the environment and the folders on disk, and both the program
 * folder and the shared data folder follow from it. Preparing takes these two paths, makes the
 * subfolders, copies what is missing and ends with a trial write. Paths are joined by plain
 * concatenation, so a folder needs its trailing slash before a name is added.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/text_codec.h"

namespace {

QString WithSlash(QString folder) {
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

QString ExecutableFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

bool IsPortableLayout(const QString& folder) {
    return QFileInfo(folder + "files").isDir() && QFileInfo(folder + "masks").isDir();
}

QString InstalledDataFolder(const QString& executableFolder) {
    // "/opt/app/bin/" gives "/opt/app/share/tagwisp/": cleanPath resolves the ".." and leaves no
    // trailing slash, so one is added back.
    return WithSlash(QDir::cleanPath(executableFolder + "../share/tagwisp"));
}

QString UserDataFolder() {
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     "/tagwisp");
}

// Copies every file under `from` that `to` lacks, keeping what is there.
void CopyMissingFiles(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path relative to `from` keeps subfolders, so "a/b.txt" lands in "a" under `to`,
        // which is created first if need be.
        const QString target = to + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy carries the permissions over, and shipped files may be read-only; the owner
        // is given write access so that the copy can be edited. A failed copy is passed over and
        // the rest still go ahead.
        if (QFile::copy(source, target))
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}

}  // namespace

FolderMode FolderModeFor(const QString& executableFolder, bool homeNamed) {
    if (homeNamed) return FolderMode::Named;
    const QString executable = WithSlash(executableFolder);
    // The portable test comes before the installed one, so an executable with both layouts around
    // it keeps using its own folder.
    if (IsPortableLayout(executable)) return FolderMode::Portable;
    if (QFileInfo(InstalledDataFolder(executable)).isDir()) return FolderMode::Installed;
    return FolderMode::Portable;
}

FolderMode ProgramFolderMode() {
    return FolderModeFor(ExecutableFolder(), !qEnvironmentVariableIsEmpty("TAGWISP_HOME"));
}

QString ProgramFolderPath() {
    switch (ProgramFolderMode()) {
        case FolderMode::Named: return WithSlash(qEnvironmentVariable("TAGWISP_HOME"));
        case FolderMode::Installed: return UserDataFolder();
        case FolderMode::Portable: break;
    }
    return ExecutableFolder();
}

std::string ProgramFolder() { return ToUtf8(ProgramFolderPath()); }

QString SharedDataPath() {
    // Outside installed mode the empty path tells PrepareProgramFolderAt to copy nothing.
    if (ProgramFolderMode() != FolderMode::Installed) return {};
    return InstalledDataFolder(ExecutableFolder());
}

QString PrepareProgramFolder() { return PrepareProgramFolderAt(ProgramFolderPath(), SharedDataPath()); }

QString PrepareProgramFolderAt(const QString& folder, const QString& shared) {
    QDir dir;
    for (const char* name : {"temp", "files", "masks"}) dir.mkpath(folder + name);
    if (!shared.isEmpty())
        for (const char* name : {"files", "masks"})
            CopyMissingFiles(shared + name, folder + name + "/");
    // Creating a real file tests what permission bits alone may not show, such as a read-only file
    // system. It also catches a failed mkpath above, whose result is not checked. The probe
    // removes its file when it goes out of scope.
    QTemporaryFile probe(folder + "temp/write-check-XXXXXX");
    if (probe.open()) return {};
    return QStringLiteral("The folder %1 cannot be written: settings, the session and exported "
                          "pictures will not be kept.")
        .arg(QDir::toNativeSeparators(folder));
}

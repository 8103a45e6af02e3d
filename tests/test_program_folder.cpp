/*
 * Builds small folder trees under temporary roots and checks what the program makes of them: which
 * folder mode a layout leads to, what preparing a user folder copies from the shared one, and how
 * a folder that cannot be made is reported. MakeFile lays down the starting files and FileBytes
 * reads back the result, so the checks rest on the disk and not on return values alone. The last
 * test looks at the real home folder and root instead, and needs no tree.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/program_folder.h"
#include "platform/widgets/file_dialogs.h"

namespace {

// Makes the missing parent folders first, since opening a file for writing does not create them. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void MakeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty array, so compare only with non-empty contents: an
// empty expectation would also match no file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LayoutCase {
    const char* name;
    QStringList folders;  // made under the temporary root
    bool homeNamed;
    FolderMode expected;
};

TEST(ProgramFolder, ModeFollowsTheLayoutBesideTheExecutable) {
    const LayoutCase cases[] = {
        {"build folder", {"bin/files", "bin/masks"}, false, FolderMode::Portable},
        {"installed", {"share/tagwisp/files", "share/tagwisp/masks"}, false, FolderMode::Installed},
        {"unpacked copy beside an installation wins",
         {"bin/files", "bin/masks", "share/tagwisp"}, false, FolderMode::Portable},
        {"only one of the two folders", {"bin/files", "share/tagwisp"}, false,
         FolderMode::Installed},
        {"nothing around it", {}, false, FolderMode::Portable},
        {"TAGWISP_HOME named", {"share/tagwisp"}, true, FolderMode::Named},
    };
    for (const LayoutCase& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(root.filePath("bin"));
        for (const QString& folder : c.folders) QDir().mkpath(root.filePath(folder));
        EXPECT_EQ(FolderModeFor(root.filePath("bin"), c.homeNamed), c.expected) << c.name;
    }
}

TEST(ProgramFolder, FirstStartFillsTheUserFolderAndKeepsWhatIsThere) {
    QTemporaryDir root;
    const QString shared = root.filePath("share/tagwisp/");
    const QString user = root.filePath("data/tagwisp/");
    MakeFile(shared + "files/help.html", "shipped help");
    MakeFile(shared + "masks/circle.bmp", "shipped mask");
    // This file is there before the preparation, so a copy that overwrote it would bring back the
    // shipped text.
    MakeFile(user + "masks/circle.bmp", "the user's own mask");

    EXPECT_EQ(PrepareProgramFolderAt(user, shared).toStdString(), "");
    EXPECT_EQ(FileBytes(user + "files/help.html"), "shipped help");
    EXPECT_EQ(FileBytes(user + "masks/circle.bmp"), "the user's own mask");
    EXPECT_TRUE(QFileInfo(user + "temp").isDir());
    // Nothing is written into the shared folder.
    EXPECT_FALSE(QFileInfo::exists(shared + "temp"));
}

TEST(ProgramFolder, AFolderThatCannotBeMadeIsNamed) {
    // A folder below a plain file cannot be made, not even by root.
    QTemporaryDir root;
    MakeFile(root.filePath("plain"), "not a folder");
    const QString user = root.filePath("plain/tagwisp/");
    const QString problem = PrepareProgramFolderAt(user, {});
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(user))) << problem.toStdString();
}

TEST(FileDialogs, SideBarOffersTheUsersFoldersThenTheRoot) {
    const QList<QUrl> urls = UserFolderUrls();
    ASSERT_FALSE(urls.isEmpty());
    EXPECT_EQ(urls.front(), QUrl::fromLocalFile(QDir::homePath()));
    EXPECT_EQ(urls.back(), QUrl::fromLocalFile("/"));
    for (const QUrl& url : urls) EXPECT_TRUE(QFileInfo(url.toLocalFile()).isDir()) << url.toString().toStdString();
}

}  // namespace

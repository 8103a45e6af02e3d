/*
 * Checks which target strings are turned into an address to open and which give no address. Real
 * files and folders are created in a temporary folder first, because the answer depends on what
 * exists on disk, what it contains and its permissions, as well as on the spelling of the target.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editing/word_target.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Adds the owner's execute bit to the permissions the file already has.
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

TEST(WordTarget, Addresses) {
    QTemporaryDir dir;
    const QString notes = dir.filePath("notes.txt");
    const QString tool = dir.filePath("tool");
    const QString launcher = dir.filePath("app.desktop");
    const QString disguised = dir.filePath("readme.txt");
    const QString script = dir.filePath("setup.sh");
    const QString folder = dir.filePath("folder");
    WriteFile(notes, "hello");
    // Has no extension, so the execute bit and the content are all that set it apart from a
    // document.
    WriteFile(tool, "#!/bin/sh\necho hi\n", true);
    WriteFile(launcher, "[Desktop Entry]\nType=Application\nExec=xterm\n");
    WriteFile(script, "#!/bin/sh\necho hi\n");
    // The .txt name belongs to the link only; the target must be judged by the launcher it leads
    // to.
    ASSERT_TRUE(QFile::link(launcher, disguised));
    ASSERT_TRUE(QDir().mkdir(folder));

    struct Case {
        QString target;
        std::optional<QUrl> address;
    };
    // File URLs go through the same checks as plain paths, so writing a refused path as a URL does
    // not change the answer. With a foreign host even a path that exists here gives nothing.
    // "cloud" is refused because no such file exists in the working folder; the next test creates
    // one.
    const Case cases[] = {
        {notes, QUrl::fromLocalFile(notes)},
        {folder, QUrl::fromLocalFile(folder)},
        {"http://example.org/page?q=1", QUrl("http://example.org/page?q=1")},
        {"HTTPS://example.org/", QUrl("HTTPS://example.org/")},
        {"ftp://ftp.example.org/pub", QUrl("ftp://ftp.example.org/pub")},
        {"mailto:someone@example.org", QUrl("mailto:someone@example.org")},
        {QUrl::fromLocalFile(notes).toString(), QUrl::fromLocalFile(notes)},
        {tool, std::nullopt},
        {launcher, std::nullopt},
        {disguised, std::nullopt},  // a link to a launcher
        {script, std::nullopt},     // a script, even without the executable bit
        {QUrl::fromLocalFile(tool).toString(), std::nullopt},
        {QUrl::fromLocalFile(launcher).toString(), std::nullopt},
        // The host "localhost" names this machine; any other host is refused.
        {"file://localhost" + script, std::nullopt},
        {"file://LOCALHOST" + tool, std::nullopt},
        {"file://localhost" + notes, QUrl::fromLocalFile(notes)},
        {"file://fileserver" + script, std::nullopt},
        {"file://fileserver" + notes, std::nullopt},
        {"file://fileserver/share/notes.txt", std::nullopt},
        {"cloud", std::nullopt},
        {"", std::nullopt},
        {dir.filePath("missing.txt"), std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"sftp://example.org/", std::nullopt},
        {"C:\\docs\\a.txt", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetAddress(c.target), c.address) << c.target.toStdString();
}

TEST(WordTarget, RelativeNamesResolveFromTheWorkingFolder) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("cloud"), "a file named like the word");
    // The working folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder is removed.
    QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    std::optional<QUrl> address = TargetAddress("cloud");
    QDir::setCurrent(previous);
    // The address holds the absolute path, so it still names the file after the working folder has
    // changed back.
    EXPECT_EQ(address, QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("cloud")));
}

}  // namespace

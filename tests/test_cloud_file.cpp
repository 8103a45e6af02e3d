/*
 * Writes cloud documents to disk, reads them back, and checks the session save and restore built
 * on the same format. A saved file is the document's raw image of kCloudDocumentSize bytes
 * followed directly by the text in a single-byte code page, so most tests compare files byte by
 * byte. Each fixture test works inside its own ScopedProgramFolder, which ProgramFolder() resolves
 * to while the fixture lives. Failed reads must leave both the document and the text as they were,
 * so tests take an image before the call and compare it afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>

#include "document/cloud_file.h"
#include "document/new_cloud.h"
#include "document/session.h"
#include "platform/program_folder.h"
#include "support/closed_folder.h"
#include "support/program_folder_fixture.h"

namespace {

// Two calls within one test give images that are equal byte for byte, which lets later tests use a
// new reset document as the expected value after a fallback.
std::unique_ptr<CloudDocument> ResetDocument() {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, ProgramFolder());
    return doc;
}

// A file that cannot be opened gives an empty array, the same as an empty file. The closed-folder
// test relies on this for a path that exists neither before nor after the write.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// ASSERT_TRUE needs a void function and returns only from this helper: a failed open marks the
// test as failed, but the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Copies the bytes, so a snapshot stays as it was when the document is overwritten later. The
// length is passed explicitly because the image may contain zero bytes.
QByteArray Image(const CloudDocument& doc) {
    auto bytes = DocumentBytes(doc);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

class CloudFileTest : public testing::Test {
  protected:
    ScopedProgramFolder folder;
    // The name is appended without a separator, so folder.Path() has to end with one.
    QString Path(const char* name) const { return folder.Path() + name; }
};

TEST_F(CloudFileTest, WorkFoldersAreCreatedAndExistingOnesKept) {
    QDir(folder.Path()).mkdir("files");
    // The file goes in before the call, so its contents show that an existing folder is neither
    // emptied nor made anew.
    WriteBytes(Path("files/keep.txt"), "kept");
    EnsureWorkFolders();
    for (const char* name : {"temp", "files", "masks"})
        EXPECT_TRUE(QFileInfo(Path(name)).isDir()) << name;
    EXPECT_EQ(FileBytes(Path("files/keep.txt")), "kept");
}

TEST_F(CloudFileTest, FileIsTheImageFollowedByTheTextBytes) {
    auto doc = ResetDocument();
    // Content of its own sets this image apart from a freshly reset one, so a load that only reset
    // the document would fail the comparison.
    StoreText(doc->Words[1].Text, "wisp");
    doc->Words[1].Frequency = 7;
    struct Case {
        const char* name;
        std::string text;    // UTF-8, as the program holds it
        std::string stored;  // the code-page bytes after the image
    };
    // The last case separates characters from bytes. In UTF-8 the é takes two bytes and the euro
    // sign three, but the file holds E9 and 80 for them, and U+0081 and U+009D become 81 and 9D.
    // The 13 bytes in memory are therefore 8 bytes in the file.
    const Case cases[] = {
        {"empty text", "", ""},
        {"text without a final line break", "one\r\ntwo", "one\r\ntwo"},
        {"text ending with CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"bytes of the upper half", "caf\u00e9 \u0081\u009d\u20ac", "caf\xE9 \x81\x9D\x80"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteCloudFile(*doc, c.text, Path("a.twc"), FileOwner::User)) << c.name;
        const QByteArray bytes = FileBytes(Path("a.twc"));
        ASSERT_EQ(bytes.size(), qsizetype(kCloudDocumentSize + c.stored.size())) << c.name;
        EXPECT_EQ(bytes.left(kCloudDocumentSize), Image(*doc)) << c.name;
        EXPECT_EQ(bytes.mid(kCloudDocumentSize).toStdString(), c.stored) << c.name;

        auto loaded = std::make_unique<CloudDocument>();
        // Starting with old text makes the empty case meaningful: reading must replace the string,
        // not leave it or append to it.
        std::string text = "previous";
        ASSERT_EQ(ReadCloudFile(*loaded, text, Path("a.twc")), CloudFileRead::Loaded) << c.name;
        EXPECT_EQ(Image(*loaded), Image(*doc)) << c.name;
        // Compared with the UTF-8 text and not with the stored bytes, so the conversion has to
        // work in both directions.
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(CloudFileTest, ShorterTextReplacesTheWholeOldFile) {
    auto doc = ResetDocument();
    ASSERT_TRUE(WriteCloudFile(*doc, std::string(5000, 'x'), Path("a.twc"), FileOwner::User));
    ASSERT_TRUE(WriteCloudFile(*doc, "short", Path("a.twc"), FileOwner::User));
    std::string text;
    ASSERT_EQ(ReadCloudFile(*doc, text, Path("a.twc")), CloudFileRead::Loaded);
    EXPECT_EQ(text, "short");
    // Five bytes for "short". Had the tail of the first write survived, the size would still be
    // the image plus 5000.
    EXPECT_EQ(QFileInfo(Path("a.twc")).size(), qint64(kCloudDocumentSize + 5));
}

TEST_F(CloudFileTest, FileShorterThanTheImageIsNoCloudFile) {
    auto doc = ResetDocument();
    StoreText(doc->Words[1].Text, "stored");
    const QByteArray full = Image(*doc);
    // The limit is exact: one byte less than the image is refused, while the image alone is a
    // complete file with an empty text.
    const struct {
        qsizetype length;
        CloudFileRead read;
    } cases[] = {
        {0, CloudFileRead::TooShort},
        {100, CloudFileRead::TooShort},
        {1700, CloudFileRead::TooShort},
        {qsizetype(kCloudDocumentSize) - 1, CloudFileRead::TooShort},
        {qsizetype(kCloudDocumentSize), CloudFileRead::Loaded},
    };
    for (auto c : cases) {
        WriteBytes(Path("short.twc"), full.left(c.length));
        // This document lacks the word "stored", so its image differs from the file's and a
        // partial copy from a refused file would show.
        auto loaded = ResetDocument();
        const QByteArray before = Image(*loaded);
        std::string text = "previous";
        EXPECT_EQ(ReadCloudFile(*loaded, text, Path("short.twc")), c.read) << c.length;
        if (c.read == CloudFileRead::TooShort) {
            EXPECT_EQ(Image(*loaded), before) << c.length;
            EXPECT_EQ(text, "previous") << c.length;
        } else {
            EXPECT_EQ(Image(*loaded), full);
            EXPECT_EQ(text, "");
        }
    }
}

TEST_F(CloudFileTest, SessionTooShortForACloudIsSetAside) {
    AppSettings settings;
    settings.SessionFile = DefaultSessionName();
    settings.CFNname = ProgramFolder() + "Clouds/Mine.twc";
    QDir(folder.Path()).mkdir("temp");
    // An earlier set-aside file already holds the target name. It must give way to the new one, or
    // the unusable session would stay in place and be met again at the next start.
    WriteBytes(Path("temp/session.twc.bad"), "an older one");
    WriteBytes(Path("temp/session.twc"), "a text file picked by mistake");
    auto doc = std::make_unique<CloudDocument>();
    std::string text = "hint goes here";
    const SessionRestore restore = RestoreSession(*doc, settings, text);
    EXPECT_FALSE(restore.restored);
    EXPECT_EQ(restore.tooShort, Path("temp/session.twc"));
    EXPECT_EQ(restore.setAsideAs, Path("temp/session.twc.bad"));
    EXPECT_FALSE(QFile::exists(Path("temp/session.twc")));
    EXPECT_EQ(FileBytes(Path("temp/session.twc.bad")), "a text file picked by mistake");
    // The start goes on as with no session.
    EXPECT_EQ(settings.CFNname, DefaultCloudName());
    // With the session refused, the document has to equal a reset one, and the text passed in
    // stays as the caller set it.
    EXPECT_EQ(Image(*doc), Image(*ResetDocument()));
    EXPECT_EQ(text, "hint goes here");
}

TEST_F(CloudFileTest, WordCountIsBroughtIntoTheTableRange) {
    // The count ends up within 0 to 1000 after a write and a read: -1 becomes 0, 1001 becomes
    // 1000, and 37 passes through. Both limits are also tested as values that must not change.
    const struct {
        int32_t stored, loaded;
    } cases[] = {{-1, 0},      {INT32_MIN, 0},    {0, 0},  {1000, 1000},
                 {1001, 1000}, {INT32_MAX, 1000}, {37, 37}};
    for (auto c : cases) {
        auto doc = ResetDocument();
        doc->Settings.CloudWordCount = c.stored;
        ASSERT_TRUE(WriteCloudFile(*doc, "", Path("n.twc"), FileOwner::User));
        std::string text;
        ASSERT_EQ(ReadCloudFile(*doc, text, Path("n.twc")), CloudFileRead::Loaded);
        EXPECT_EQ(doc->Settings.CloudWordCount, c.loaded) << c.stored;
    }
}

// A switch is on or off; a file holding another value (a damaged or foreign
// file) must not leave, say, the cloud locked while the Lock button shows it
// open, with no click able to open it.
TEST_F(CloudFileTest, SwitchesReadBackAsOnOrOff) {
    // Pointers to members let one loop set each switch and another check it. A new switch has to
    // be added here to be covered.
    int32_t CloudSettings::*const switches[] = {
        &CloudSettings::HideExcludedWords, &CloudSettings::FontItalic,
        &CloudSettings::FontBold,          &CloudSettings::AllowRotation,
        &CloudSettings::ShowFrequency,     &CloudSettings::UseBGImage,
        &CloudSettings::GrayScale,         &CloudSettings::DrawBoundary,
        &CloudSettings::Baseline,          &CloudSettings::MaskAsBGImage,
        &CloudSettings::FastRemoval,       &CloudSettings::FixedFont,
        &CloudSettings::CloudLock,
    };
    // Zero stays 0 and every other value listed becomes 1, negative ones included, so the rule is
    // "not zero" rather than "greater than zero".
    const struct {
        int32_t stored, loaded;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT32_MIN, 1}, {0x5A3F01, 1}};
    for (auto c : cases) {
        auto doc = ResetDocument();
        for (auto field : switches) doc->Settings.*field = c.stored;
        // Pattern is a number and not a switch, so a stored 2 or -1 must come back unchanged.
        doc->Settings.Pattern = c.stored;
        ASSERT_TRUE(WriteCloudFile(*doc, "", Path("s.twc"), FileOwner::User));
        std::string text;
        ASSERT_EQ(ReadCloudFile(*doc, text, Path("s.twc")), CloudFileRead::Loaded);
        for (auto field : switches) EXPECT_EQ(doc->Settings.*field, c.loaded) << c.stored;
        EXPECT_EQ(doc->Settings.Pattern, c.stored) << "only switches are touched";
    }
}

TEST_F(CloudFileTest, FailuresAreReportedAndLeaveTheDocumentAlone) {
    auto doc = ResetDocument();
    // A plain file in the place of a folder gives a second way for the write to fail, besides a
    // folder that does not exist. The write must not create the missing folder either.
    WriteBytes(Path("plain"), "not a folder");
    EXPECT_FALSE(WriteCloudFile(*doc, "text", Path("missing/a.twc"), FileOwner::User));
    EXPECT_FALSE(WriteCloudFile(*doc, "text", Path("plain/a.twc"), FileOwner::User));
    EXPECT_FALSE(QFileInfo::exists(Path("missing/a.twc")));

    const QByteArray before = Image(*doc);
    std::string text = "kept";
    // A file that cannot be opened is reported as Unreadable, apart from TooShort, which means it
    // was opened but holds less than an image.
    EXPECT_EQ(ReadCloudFile(*doc, text, Path("missing.twc")), CloudFileRead::Unreadable);
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(text, "kept");
}

TEST_F(CloudFileTest, AFolderThatAllowsNoNewFileTakesOnlyTheUsersFiles) {
    auto doc = ResetDocument();
    QDir(folder.Path()).mkdir("shared");
    const QString existing = Path("shared/cloud.twc");
    const QByteArray old(700000, 'o');  // longer than what replaces it
    WriteBytes(existing, old);
    ClosedFolder shared(Path("shared"));
    // If the folder could not be closed, the cases below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(shared.Closed());
    const struct {
        FileOwner owner;
        QString path;
        bool written;
    } cases[] = {
        {FileOwner::User, existing, true},                 // written in place
        {FileOwner::Program, existing, false},             // only ever replaced whole
        {FileOwner::User, Path("shared/new.twc"), false},  // cannot be created
    };
    for (const auto& c : cases) {
        // Read anew for each case because the first one changes the file the second starts from:
        // the program's refused write must leave the user's new contents in place.
        const QByteArray before = FileBytes(c.path);
        EXPECT_EQ(WriteCloudFile(*doc, "text", c.path, c.owner), c.written) << c.path.toStdString();
        EXPECT_EQ(FileBytes(c.path), c.written ? Image(*doc) + "text" : before)
            << c.path.toStdString();
    }
    shared.Open();
    // Reopened first so that it can be listed. Only cloud.twc may be there, so a temporary file
    // left by a refused write would be noticed.
    EXPECT_EQ(QDir(Path("shared")).entryList(QDir::Files), QStringList{"cloud.twc"});
}

TEST_F(CloudFileTest, SessionRoundTripAndFirstStart) {
    AppSettings settings;
    // The blanks around the name must be ignored: the save below has to arrive at
    // temp/session.twc.
    settings.SessionFile = "  " + DefaultSessionName() + " ";
    settings.CFNname = ProgramFolder() + "Clouds/Mine.twc";

    auto doc = std::make_unique<CloudDocument>();
    // Fills the document with junk, so equality with a reset one proves that a start without a
    // session resets it.
    std::memset(doc.get(), 0x5A, sizeof *doc);
    std::string text = "hint goes here";
    EXPECT_FALSE(RestoreSession(*doc, settings, text).restored);
    EXPECT_EQ(settings.CFNname, ProgramFolder() + "temp/default.twc");
    EXPECT_EQ(Image(*doc), Image(*ResetDocument()));
    EXPECT_EQ(text, "hint goes here");

    StoreText(doc->Words[3].Text, "session");
    doc->Settings.CloudWordCount = 3;
    ASSERT_TRUE(SaveSession(*doc, settings, "line\r\nlast"));  // also makes "temp"
    // The text "line\r\nlast" takes 4 + 2 + 4 = 10 bytes after the image.
    EXPECT_EQ(QFileInfo(Path("temp/session.twc")).size(), qint64(kCloudDocumentSize + 10));

    auto restored = ResetDocument();
    std::string restoredText;
    // A restored session keeps the current cloud name, whereas the first start above replaced it
    // with the default.
    settings.CFNname = "/elsewhere/kept.twc";
    EXPECT_TRUE(RestoreSession(*restored, settings, restoredText).restored);
    EXPECT_EQ(Image(*restored), Image(*doc));
    EXPECT_EQ(restoredText, "line\r\nlast");
    EXPECT_EQ(settings.CFNname, "/elsewhere/kept.twc");
}

TEST_F(CloudFileTest, SessionSaveFailsWhereTheFolderCannotBeMade) {
    auto doc = ResetDocument();
    AppSettings settings;
    // Two folder levels are missing here, and the save does not create them, unlike "temp" in the
    // default location.
    settings.SessionFile = ProgramFolder() + "nowhere/deeper/session.twc";
    EXPECT_FALSE(SaveSession(*doc, settings, ""));
    // A name of blanks alone leaves nothing to write to, so the save reports failure.
    settings.SessionFile = "   ";
    EXPECT_FALSE(SaveSession(*doc, settings, ""));
}

TEST(Caption, ShowsTheFileNameOnlyWithTheFlag) {
    AppSettings settings;
    settings.CFNname = "/home/Ann/Clouds/Big Cloud.twc";
    // With the flag set, three blanks and then the whole of CFNname follow the title, folders
    // included.
    const struct {
        int32_t showName;
        const char* caption;
    } cases[] = {
        {0, "Tagwisp 1.01"},
        {1, "Tagwisp 1.01   /home/Ann/Clouds/Big Cloud.twc"},
    };
    for (auto c : cases) {
        settings.ShowName = c.showName;
        EXPECT_EQ(CaptionText(settings), QString(c.caption)) << c.showName;
    }
}

}  // namespace

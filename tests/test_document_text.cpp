/*
 * Checks how a cloud document keeps its words and source text in either a single-byte code page or
 * UTF-8, in memory and through files. The tests start from a reset cloud, store text in fixed-size
 * fields and compare what comes back, sometimes as raw bytes and sometimes decoded.
 * Settings.TextEncoding is the state they share: it decides how the bytes of the whole document
 * are read, so one store can change the bytes of other fields. The file tests put a document image
 * and the source text bytes one after the other, load them with ReadCloudFile, and in the round
 * trips compare what WriteCloudFile produced.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <string>

#include "document/cloud_file.h"
#include "document/document_text.h"
#include "document/new_cloud.h"
#include "platform/text_codec.h"
#include "support/program_folder_fixture.h"

namespace {

// The folder ends up inside stored paths (MaskName becomes folder + "masks/circle.bmp"), so it
// needs its trailing slash, and its characters can decide the encoding of the new document.
std::unique_ptr<CloudDocument> NewCloud(const std::string& folder = "/clouds/") {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, folder);
    return doc;
}

// Takes the field's full size, padding included, where FieldText gives the text without it.
std::string Raw(const TextField& field) {
    return std::string(field.data(), field.size());
}

TEST(DocumentText, CodePageTextStaysCodePageBytes) {
    auto doc = NewCloud();
    SetFieldText(*doc, doc->Words[1].Text, "caf\u00e9");
    EXPECT_FALSE(IsUtf8Document(*doc));
    EXPECT_EQ(Raw(doc->Words[1].Text), "caf\xE9" + std::string(256, ' '));
    EXPECT_EQ(FieldText(*doc, doc->Words[1].Text), "caf\u00e9");
    EXPECT_EQ(FieldString(*doc, doc->Words[1].Text), QStringLiteral("caf\u00e9"));
}

TEST(DocumentText, TextBeyondTheCodePageTurnsTheWholeDocumentIntoUtf8) {
    auto doc = NewCloud();
    SetFieldText(*doc, doc->Words[2].Text, "na\u00efve");
    SetFieldText(*doc, doc->Words[2].Target, "http://x.org/\u00e9");
    // This store has to come last: the two fields of word 2 must already hold code-page bytes, so
    // that the switch has something to convert.
    SetFieldText(*doc, doc->Words[1].Text, "\u4e91");
    EXPECT_TRUE(IsUtf8Document(*doc));
    EXPECT_EQ(doc->Settings.TextEncoding, kUtf8Text);
    // ReadText is given no document and so cannot know the encoding; comparing its result with
    // UTF-8 literals shows the stored bytes themselves.
    EXPECT_EQ(ReadText(doc->Words[1].Text), "\u4e91");
    EXPECT_EQ(ReadText(doc->Words[2].Text), "na\u00efve") << "re-encoded as UTF-8";
    EXPECT_EQ(FieldText(*doc, doc->Words[2].Text), "na\u00efve");
    EXPECT_EQ(FieldText(*doc, doc->Words[2].Target), "http://x.org/\u00e9");
    EXPECT_EQ(FieldText(*doc, doc->Settings.FontName), "Cooper Black");
}

TEST(DocumentText, LongTextsAreCutBetweenCharacters) {
    auto doc = NewCloud();
    std::string emoji;
    for (int i = 0; i < 65; ++i) emoji += "\U0001F600";  // exactly 260 bytes
    SetFieldText(*doc, doc->Words[1].Text, emoji);
    EXPECT_EQ(FieldText(*doc, doc->Words[1].Text), emoji);
    // A plain cut at 260 bytes would keep three of the last emoji's four bytes. The cut goes back
    // to the character's start: 1 + 64 * 4 = 257 bytes remain.
    SetFieldText(*doc, doc->Words[1].Text, "x" + emoji);  // 261 bytes: the last emoji goes
    EXPECT_EQ(FieldText(*doc, doc->Words[1].Text), "x" + emoji.substr(0, 256));
    // Code-page text that grows past the field as UTF-8 is cut the same way.
    auto cp = NewCloud();
    SetFieldText(*cp, cp->Words[1].Text,
                 std::string(130, 'a') + std::string(65, ' ') + "\u00e9\u00e9");
    SetFieldText(
        *cp, cp->Words[3].Text, std::string(130, '\x01') + [] {
            std::string s;
            for (int i = 0; i < 130; ++i) s += "\u00e9";
            return s;
        }());
    // The switch to UTF-8 is set off by another word, so word 3 is cut during conversion and not
    // by a store of its own.
    SetFieldText(*cp, cp->Words[2].Text, "\u4e91");
    const std::string grown = FieldText(*cp, cp->Words[3].Text);
    // 130 single bytes and 65 two-byte characters come to exactly 260, so the cut loses no extra
    // byte.
    EXPECT_EQ(grown.size(), 260u);
    EXPECT_TRUE(IsValidUtf8(grown));
}

TEST(DocumentText, FieldHoldsOnlyWhatReadsBack) {
    auto doc = NewCloud();
    EXPECT_TRUE(FieldHolds(*doc, std::string(260, 'a')));
    EXPECT_FALSE(FieldHolds(*doc, std::string(261, 'a')));
    std::string e;
    for (int i = 0; i < 200; ++i) e += "\u00e9";
    EXPECT_TRUE(FieldHolds(*doc, e)) << "200 code-page bytes";
    // The last character forces UTF-8, where the same 200 letters take 400 bytes instead of 200;
    // the limit therefore depends on the encoding the text would need.
    EXPECT_FALSE(FieldHolds(*doc, e + "\u4e91")) << "403 bytes as UTF-8";
    // Fields are padded with blanks and read back trimmed, so a blank at either end would be lost.
    EXPECT_FALSE(FieldHolds(*doc, " lead"));
    EXPECT_FALSE(FieldHolds(*doc, "trail "));
}

class DocumentFileTest : public testing::Test {
  protected:
    ScopedProgramFolder folder;
    QString Path(const char* name) const { return folder.Path() + name; }
    QByteArray Bytes(const char* name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives the fixed-size part of a file without the source text; tests append the text bytes
    // themselves. The QByteArray copies the bytes, so it outlives the local buffer.
    static QByteArray Image(const CloudDocument& doc) {
        auto bytes = DocumentBytes(doc);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
};

TEST_F(DocumentFileTest, CodePageDocumentsRoundTripByteForByte) {
    auto doc = NewCloud();
    StoreText(doc->Words[1].Text, "caf\xE9");
    // The outer blanks and the 0x80 byte are stored as given. FieldText trims the blanks on
    // reading, yet rewriting the file must keep them.
    StoreText(doc->Words[1].Target, " http://x.org/\x80 ");
    doc->Settings.CloudWordCount = 1;
    // 0x81 and 0x9D are read as the control characters with the same numbers, which lets them be
    // written back unchanged.
    const QByteArray file = Image(*doc) + QByteArray("\xE9t\xE9\r\n\x81\x9D");
    {
        // The block closes the file, and so flushes it, before ReadCloudFile opens it.
        QFile f(Path("old.twc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    auto loaded = std::make_unique<CloudDocument>();
    std::string text;
    ASSERT_EQ(ReadCloudFile(*loaded, text, Path("old.twc")), CloudFileRead::Loaded);
    EXPECT_EQ(text, "\u00e9t\u00e9\r\n\u0081\u009d");
    EXPECT_EQ(FieldText(*loaded, loaded->Words[1].Target), "http://x.org/\u20ac");
    ASSERT_TRUE(WriteCloudFile(*loaded, text, Path("again.twc"), FileOwner::User));
    EXPECT_EQ(Bytes("again.twc"), file);
}

TEST_F(DocumentFileTest, Utf8DocumentsRoundTrip) {
    auto doc = NewCloud();
    SetFieldText(*doc, doc->Words[1].Text, "\u4e91");
    SetFieldText(*doc, doc->Words[2].Text, "caf\u00e9");
    doc->Settings.CloudWordCount = 2;
    const std::string text = "\u4e91 caf\u00e9 \U0001F600";
    ASSERT_TRUE(WriteCloudFile(*doc, text, Path("new.twc"), FileOwner::User));
    const QByteArray bytes = Bytes("new.twc");
    EXPECT_EQ(bytes.mid(kCloudDocumentSize).toStdString(), text);
    // The length 4 must be given, since QByteArray would otherwise stop at the first zero byte.
    EXPECT_EQ(bytes.mid(1704, 4), QByteArray("\x01\x00\x00\x00", 4));
    auto loaded = std::make_unique<CloudDocument>();
    std::string read;
    ASSERT_EQ(ReadCloudFile(*loaded, read, Path("new.twc")), CloudFileRead::Loaded);
    EXPECT_EQ(read, text);
    EXPECT_EQ(Image(*loaded), Image(*doc));
    EXPECT_EQ(FieldText(*loaded, loaded->Words[2].Text), "caf\u00e9");
}

TEST_F(DocumentFileTest, TheSourceTextAloneMakesAUtf8Document) {
    auto doc = NewCloud();
    SetFieldText(*doc, doc->Words[1].Text, "caf\u00e9");
    // The fields fit the code page and just the source text does not; one encoding covers both, so
    // the file's fields have to be converted too.
    ASSERT_TRUE(WriteCloudFile(*doc, "\u03a3", Path("a.twc"), FileOwner::User));
    EXPECT_FALSE(IsUtf8Document(*doc)) << "the document in memory is left alone";
    auto loaded = std::make_unique<CloudDocument>();
    std::string text;
    ASSERT_EQ(ReadCloudFile(*loaded, text, Path("a.twc")), CloudFileRead::Loaded);
    EXPECT_TRUE(IsUtf8Document(*loaded));
    EXPECT_EQ(ReadText(loaded->Words[1].Text), "caf\u00e9");
    EXPECT_EQ(text, "\u03a3");
}

TEST_F(DocumentFileTest, SavingTurnsADocumentThatFitsBackIntoCodePage) {
    auto codePage = NewCloud();
    SetFieldText(*codePage, codePage->Words[1].Text, "caf\u00e9");
    auto doc = NewCloud();
    SetFieldText(*doc, doc->Words[1].Text, "\u4e91");
    // Overwriting the field does not switch the document back; the encoding stays UTF-8 in memory
    // until the save looks at what is really needed.
    SetFieldText(*doc, doc->Words[1].Text, "caf\u00e9");  // nothing needs UTF-8 any more
    ASSERT_TRUE(IsUtf8Document(*doc));
    ASSERT_TRUE(WriteCloudFile(*doc, "\u00e9t\u00e9", Path("a.twc"), FileOwner::User));
    // Comparing with a document that was never UTF-8 also covers the encoding value and the
    // padding, not just the visible text.
    EXPECT_EQ(Bytes("a.twc"), Image(*codePage) + QByteArray("\xE9t\xE9"));
}

TEST_F(DocumentFileTest, BadBytesInAUtf8DocumentReadAsReplacementCharacters) {
    auto doc = NewCloud();
    doc->Settings.TextEncoding = kUtf8Text;
    doc->Settings.CloudWordCount = 1;
    // In UTF-8, 0xE9 opens a three-byte character that the blank breaks off, and 0xBA continues a
    // character that was never begun; each becomes one U+FFFD.
    StoreText(doc->Words[1].Text, "caf\xE9 x\xBA");
    // 0xFF cannot occur in UTF-8, and 0xC3 lacks its second byte because the file ends there.
    QByteArray file = Image(*doc) + QByteArray("ok \xFF\xC3");
    {
        QFile f(Path("bad.twc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    auto loaded = std::make_unique<CloudDocument>();
    std::string text;
    ASSERT_EQ(ReadCloudFile(*loaded, text, Path("bad.twc")), CloudFileRead::Loaded);
    EXPECT_EQ(text, "ok \uFFFD\uFFFD");
    EXPECT_EQ(FieldText(*loaded, loaded->Words[1].Text), "caf\uFFFD x\uFFFD");
    EXPECT_EQ(FieldString(*loaded, loaded->Words[1].Text), QStringLiteral("caf\uFFFD x\uFFFD"));
}

TEST_F(DocumentFileTest, AnyOtherEncodingValueReadsAsCodePage) {
    for (int32_t value : {2, -1, 0x7FFFFFFF}) {
        auto doc = NewCloud();
        doc->Settings.TextEncoding = value;
        StoreText(doc->Words[1].Text, "caf\xE9");
        const QByteArray file = Image(*doc) + QByteArray("\xE9");
        QFile f(Path("odd.twc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        // The file object lives until the end of the loop body, so it is closed by hand to get the
        // bytes to disk before the load.
        f.close();
        auto loaded = std::make_unique<CloudDocument>();
        std::string text;
        ASSERT_EQ(ReadCloudFile(*loaded, text, Path("odd.twc")), CloudFileRead::Loaded);
        // Loading replaces the odd number by kCodePageText, so later code meets a known value.
        EXPECT_EQ(loaded->Settings.TextEncoding, kCodePageText) << value;
        EXPECT_EQ(FieldText(*loaded, loaded->Words[1].Text), "caf\u00e9") << value;
        EXPECT_EQ(text, "\u00e9") << value;
    }
}

TEST(DocumentText, NewCloudInAFolderBeyondTheCodePage) {
    // The Cyrillic folder name does not fit the code page, so storing the default paths already
    // makes the new document UTF-8; the plain folder below is the counterpart.
    auto doc = NewCloud("/home/\u0430\u043d\u043d\u0430/tagwisp/");
    EXPECT_TRUE(IsUtf8Document(*doc));
    EXPECT_EQ(FieldText(*doc, doc->Settings.MaskName),
              "/home/\u0430\u043d\u043d\u0430/tagwisp/masks/circle.bmp");
    auto plain = NewCloud("/home/ann/tagwisp/");
    EXPECT_FALSE(IsUtf8Document(*plain));
}

}  // namespace

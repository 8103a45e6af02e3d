/*
 * Checks how text gets into the source text box from a path, a drop or the file dialog, and how a
 * running step is cancelled. Most tests write a file into their own program folder, run one import
 * on a QPlainTextEdit and compare what the box gives back. Old text put in beforehand tells an
 * import that empties the box from one that leaves it alone. The user's part, a dialog answer or a
 * press on Cancel, has to be arranged before the import call, which returns only when it is over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cstring>
#include <string>
#include <vector>

#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/step_window.h"
#include "source/import_text.h"
#include "source/text_box.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

// Returns the path so that a call can stand where the path is needed. The length comes from the
// string and the file is not opened in text mode, so zeros and line ends reach the disk unchanged.
// A failed open is only recorded; the test runs on.
QString WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

// The caller owns the result; the tests put it in a unique_ptr.
QMimeData* DropOf(const std::vector<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
    return data;
}

TEST(SourceImport, FileBytesBecomeTheText) {
    // Both texts are std::string because some hold zero bytes. `shown` is compared with the UTF-8
    // bytes of the box, where each line break is CR LF.
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // Texts with zeros give their length, or the literal would end at the first one: "visible", a
    // zero and "hidden" make 14 bytes. In the piece cases, 4 MB less one letter puts the first
    // byte of the accented letter last in one piece and its second byte first in the next. A lone
    // E9 after 5 MB turns the whole file into code-page text, so even its first three bytes come
    // back as letters.
    const Case cases[] = {
        {"Plain", "one two\r\nthree", "one two\r\nthree"},
        {"MarkupAndControlsStay", "<b>x</b>\x01\t\x7F", "<b>x</b>\x01\t\x7F"},
        {"ZeroByteBecomesABlank", std::string("visible\0hidden", 14), "visible hidden"},
        {"SixteenBitTextKeepsEveryLetter", std::string("h\0i\0!\0", 6), "h i ! "},
        {"Empty", "", ""},
        {"BareLineFeeds", "a\nb\n", "a\r\nb\r\n"},
        {"Utf8", "\u03bb\u03cc\u03b3\u03bf\u03c2 \u8bcd \U0001F600",
         "\u03bb\u03cc\u03b3\u03bf\u03c2 \u8bcd \U0001F600"},
        {"Utf8WithByteOrderMark",
         "\xEF\xBB\xBF"
         "caf\u00e9",
         "caf\u00e9"},
        {"CodePageWhenNotUtf8", "caf\xE9 \x80", "caf\u00e9 \u20ac"},
        // The file is read in pieces of 4 MB: a character across two of them, and a
        // byte that is not UTF-8 in a later piece, after a byte-order mark that then
        // is code-page text too.
        {"Utf8AcrossPieces", std::string((size_t(4) << 20) - 1, 'a') + "\u00e9\U0001F600",
         std::string((size_t(4) << 20) - 1, 'a') + "\u00e9\U0001F600"},
        {"CodePageFoundInALaterPiece",
         "\xEF\xBB\xBF" + std::string(size_t(5) << 20, 'a') + "caf\xE9",
         "\u00ef\u00bb\u00bf" + std::string(size_t(5) << 20, 'a') + "caf\u00e9"},
    };
    for (const Case& c : cases) {
        ScopedProgramFolder folder;
        QPlainTextEdit box;
        // Shows that an import replaces the text and does not add to it. The empty file counts as
        // a success and still clears the box.
        SetTextBoxText(&box, u"old text");
        EXPECT_TRUE(ImportFileIntoTextBox(&box, WriteFile(folder.Path() + "in.txt", c.bytes)))
            << c.name;
        EXPECT_EQ(TextBoxBytes(&box), c.shown) << c.name;
    }
}

// A missing file, a folder, a device and an empty path all return false and clear the box. A
// cancelled import returns false as well but keeps the text, so the result alone does not tell
// what the box holds.
TEST(SourceImport, WhatCannotBeReadEmptiesTheBox) {
    ScopedProgramFolder folder;
    QDir(folder.Path()).mkdir("folder");
    for (const QString& path : {folder.Path() + "missing.txt", folder.Path() + "folder",
                                QString("/dev/null"), QString()}) {
        QPlainTextEdit box;
        SetTextBoxText(&box, u"old text");
        EXPECT_FALSE(ImportFileIntoTextBox(&box, path)) << path.toStdString();
        EXPECT_EQ(TextBoxText(&box), "") << path.toStdString();
    }
}

TEST(SourceImport, OnlyTheFirstDroppedFileCounts) {
    ScopedProgramFolder folder;
    const QString first = WriteFile(folder.Path() + "first.txt", "first text");
    const QString second = WriteFile(folder.Path() + "second.txt", "second text");
    const QString third = WriteFile(folder.Path() + "third.txt", "third text");
    // The order of the URLs in the drop decides, so the list starts with the file that is
    // expected.
    std::unique_ptr<QMimeData> drop(DropOf(
        {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(third)}));
    QPlainTextEdit box;
    ASSERT_TRUE(DropCarriesFile(drop.get()));
    EXPECT_EQ(FirstDroppedFile(drop.get()), first);
    ImportDroppedFiles(&box, drop.get());
    EXPECT_EQ(TextBoxText(&box), "first text");
}

TEST(SourceImport, ShortcutsAreFollowedOnlyByTheirLowerCaseName) {
    ScopedProgramFolder folder;
    const QString target = WriteFile(folder.Path() + "target.txt", "target text");
    struct Case {
        const char* name;
        bool symbolicLink;
        std::string ownBytes;  // for a plain file
        const char* shown;
    };
    // The second and third case differ in the letter case of the ending. The lower-case one is
    // taken for a shortcut, resolves to nothing and empties the box; the upper-case one is read as
    // plain bytes, its zero shown as a blank. A symbolic link named .txt leads to the target
    // simply by being opened.
    const Case cases[] = {
        {"words.lnk", true, "", "target text"},
        {"plain.lnk", false, std::string("L\0\0\0shortcut", 12), ""},  // no target on this system
        {"PLAIN.LNK", false, std::string("LNK data\0rest", 13), "LNK data rest"},  // read as itself
        {"link.txt", true, "", "target text"},
    };
    for (const Case& c : cases) {
        const QString path = folder.Path() + c.name;
        if (c.symbolicLink)
            ASSERT_TRUE(QFile::link(target, path));
        else
            WriteFile(path, c.ownBytes);
        std::unique_ptr<QMimeData> drop(DropOf({QUrl::fromLocalFile(path)}));
        QPlainTextEdit box;
        SetTextBoxText(&box, u"old text");
        ImportDroppedFiles(&box, drop.get());
        EXPECT_EQ(TextBoxBytes(&box), c.shown) << c.name;
    }
    // An existing link gives the path of its target. A plain file with the shortcut ending and a
    // missing one both give an empty string.
    EXPECT_EQ(ResolveShortcut(folder.Path() + "words.lnk"), target);
    EXPECT_EQ(ResolveShortcut(folder.Path() + "plain.lnk"), "");
    EXPECT_EQ(ResolveShortcut(folder.Path() + "nothing.lnk"), "");
}

// A web address is no local file, and text that merely looks like a path is no list of URLs. A
// null pointer is a valid argument and also means no file.
TEST(SourceImport, DragsWithoutALocalFileAreRefused) {
    std::unique_ptr<QMimeData> web(DropOf({QUrl("https://example.org/a.txt")}));
    EXPECT_FALSE(DropCarriesFile(web.get()));
    QMimeData text;
    text.setText("/tmp/a.txt");
    EXPECT_FALSE(DropCarriesFile(&text));
    EXPECT_FALSE(DropCarriesFile(nullptr));
}

// Plays the user in the file dialogs of `window`: keeps what it was asked and answers `path`.
class AnsweredFileDialog {
  public:
    AnsweredFileDialog(QString path, QWidget* window = nullptr) {
        owner.window = window;
        // The path is held by value, but the requests are recorded through `this`, so the object
        // must outlive every use of the responder.
        owner.responder = [this, path](const FileDialogRequest& request) {
            requests.push_back(request);
            return path;
        };
    }
    // A copy would carry a responder that still writes into the requests of the first object.
    AnsweredFileDialog(const AnsweredFileDialog&) = delete;
    AnsweredFileDialog& operator=(const AnsweredFileDialog&) = delete;
    FileDialogOwner owner;
    std::vector<FileDialogRequest> requests;
};

TEST(SourceImport, TextFileFromTheDialogLeavesTheCloudAlone) {
    DialogsFixtureEngine f;
    QDir(f.folder.Path()).mkdir("clouds");
    // The dialog is expected to start at the path of the current cloud, even though a text file is
    // being asked for.
    f.engine.settings.CFNname = (f.folder.Path() + "clouds/my.twc").toStdString();
    const QString chosen = WriteFile(f.folder.Path() + "clouds/book.txt", "chapter one\r\n");
    StoreText(f.engine.doc->Words[1].Text, "kept");
    f.engine.doc->Settings.CloudWordCount = 1;
    // The bytes are copied out before the import, since the document itself is what could change.
    // The stored word and the count give it content that a stray reset would destroy.
    const std::vector<std::byte> before(DocumentBytes(*f.engine.doc).begin(),
                                        DocumentBytes(*f.engine.doc).end());
    QWidget owner;
    QPlainTextEdit box;
    AnsweredFileDialog dialog(chosen, &owner);
    ImportTextFile(f.engine, &box, dialog.owner);
    ASSERT_EQ(dialog.requests.size(), 1u);
    const FileDialogRequest& asked = dialog.requests[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "Open Cloud");
    EXPECT_EQ(asked.filter, "Text Files (*.txt *.bas *.inc)");
    EXPECT_EQ(asked.defaultSuffix, "txt");
    EXPECT_EQ(asked.initialPath, f.folder.Path() + "clouds/my.twc");
    EXPECT_EQ(TextBoxText(&box), "chapter one\r\n");
    const std::vector<std::byte> after(DocumentBytes(*f.engine.doc).begin(),
                                       DocumentBytes(*f.engine.doc).end());
    EXPECT_TRUE(before == after);
}

TEST(SourceImport, CancelledDialogChangesNothing) {
    DialogsFixtureEngine f;
    QPlainTextEdit box;
    SetTextBoxText(&box, u"still here");
    // An empty path stands for a dialog that was cancelled. The import must then stop before it
    // touches the box, unlike an import of an empty path.
    AnsweredFileDialog cancelled{QString()};
    ImportTextFile(f.engine, &box, cancelled.owner);
    EXPECT_EQ(TextBoxText(&box), "still here");
}

// Presses Cancel in the progress window as soon as the events are looked at.
void PressCancelSoon() {
    // The timer fires once, the next time events are handled. If no progress window is visible at
    // that moment, nothing is pressed and there is no second try.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w);
                progress && progress->isVisible())
                if (auto* button = progress->findChild<QPushButton*>()) button->click();
    });
}

// The steps below show their progress window at once; pressing its Cancel is
// the user's part.
TEST(StepWindow, OnlyCancelIsTakenWhileAStepRuns) {
    QLineEdit other;
    other.show();
    // Sends the key straight to the line edit, which needs no keyboard focus for it.
    auto typeInto = [&other] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&other, &key);
    };
    {
        StepWindow step(QStringLiteral("Working ..."), 0);
        // The key is queued before the Cancel, so it arrives while the step is still running and
        // has to be held back.
        QTimer::singleShot(0, typeInto);
        PressCancelSoon();
        bool going = true;
        // At most 200 looks of 5 ms, about a second: a Cancel that gets lost fails the test and
        // does not hang it.
        for (int look = 0; look < 200 && going; ++look) {
            going = step.KeepGoing(look, 200);
            QThread::msleep(5);
        }
        EXPECT_FALSE(going);
        EXPECT_TRUE(step.Cancelled());
        EXPECT_EQ(other.text(), "");
    }
    // The step window is gone with the inner block, so the same key now arrives. This proves that
    // the empty text above was due to the step.
    typeInto();
    EXPECT_EQ(other.text(), "a");
}

TEST(SourceImport, CancelLeavesTheBoxAsItWas) {
    ScopedProgramFolder folder;
    const QString path = WriteFile(folder.Path() + "big.txt", std::string(size_t(1) << 20, 'x'));
    QPlainTextEdit box;
    SetTextBoxText(&box, u"old text");
    // Has to be queued first, as the import handles events only while it runs.
    PressCancelSoon();
    EXPECT_FALSE(ImportFileIntoTextBox(&box, path, 0));
    EXPECT_EQ(TextBoxText(&box), "old text");
    // Without a Cancel the same file comes in whole.
    EXPECT_TRUE(ImportFileIntoTextBox(&box, path));
    EXPECT_EQ(TextBoxText(&box).size(), qsizetype(1) << 20);
}

}  // namespace

/*
 * Checks the source text box: what text survives it, how it lays out long texts, and how keys,
 * menu commands and the words file act on it. A test fills the box, acts through key events, box
 * functions or numbered commands, and reads the text back. Blocks of the document are not lines: a
 * long line is spread over several rows, and a big text packs several lines into one block.
 * Content is therefore compared through TextBoxText or TextBoxBytes, and blocks are looked at only
 * to judge the display. The clipboard is shared by all tests, so each one that reads it fills it
 * first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <string>
#include <vector>

#include "pipeline/create_cloud.h"
#include "platform/text_codec.h"
#include "source/text_box.h"
#include "source/text_box_menu.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

// The box is configured before it gets any text. Its small fixed size leaves a text of 200 lines
// something to scroll.
struct TextBox {
    QPlainTextEdit box;
    TextBox() {
        ConfigureTextBox(&box);
        box.resize(300, 200);
    }
};

// Positions are those of the document, where a line break counts as one character, although it
// comes out as CR LF, and so does a break between rows. Equal positions give a bare caret. The
// cursor is a separate object, so it has to be set back into the box to count.
void Select(QPlainTextEdit& box, int from, int to) {
    QTextCursor c(box.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
}

// The event is handled before the call returns, so results can be checked at once. Keys that
// insert something need `text`, because the editor takes the typed characters from there and not
// from the key code.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
}

TEST(SourceTextBox, EveryLineBreakShowsAsOneAndComesBackAsCrLf) {
    struct Case {
        const char* in;
        int rows;
        const char* out;
    };
    // CR LF is one break, while a CR or LF outside such a pair is a break of its own. So LF CR
    // gives two breaks and three rows, and CR CR LF reads as CR and then CR LF, also three rows. A
    // break at the end opens an empty last row.
    const Case cases[] = {
        {"", 1, ""},           {"a\r\nb", 2, "a\r\nb"},     {"a\nb", 2, "a\r\nb"},
        {"a\rb", 2, "a\r\nb"}, {"a\n\rb", 3, "a\r\n\r\nb"}, {"a\r\r\nb", 3, "a\r\n\r\nb"},
        {"a\r\n", 2, "a\r\n"}, {"\r\n\r\n", 3, "\r\n\r\n"}, {"tab\there", 1, "tab\there"},
    };
    for (const Case& c : cases) {
        TextBox t;
        SetTextBoxText(&t.box, QString::fromLatin1(c.in));
        EXPECT_EQ(t.box.document()->blockCount(), c.rows) << c.in;
        EXPECT_EQ(TextBoxText(&t.box), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(SourceTextBox, EveryNonZeroCharacterSurvivesTheBox) {
    std::string bytes;
    // Zero is left out because it would turn into a blank, CR and LF because they would come back
    // as a pair. That leaves 253 byte values.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
    const std::string text =
        CodePageToUtf8(bytes) + "\u03a3\u03bf\u03c6\u03af\u03b1 \u4e91 \U0001F600";
    TextBox t;
    SetTextBoxBytes(&t.box, text);
    EXPECT_EQ(TextBoxBytes(&t.box), text);
}

TEST(SourceTextBox, HalfASurrogatePairNeverLeavesTheBox) {
    TextBox t;
    // The letter between the halves keeps them from forming a valid pair. Each half is replaced on
    // its own and the letters around them stay.
    SetTextBoxText(&t.box, QStringLiteral("a") + QChar(0xD83D) + u'b' + QChar(0xDE00) + u'c');
    EXPECT_EQ(TextBoxBytes(&t.box), "a\uFFFDb\uFFFDc");
}

TEST(SourceTextBox, ZerosBecomeBlanksAndTheTextGoesOn) {
    TextBox t;
    // Explicit lengths carry the zeros past the end of a C string: 6 + 1 + 5 + 2 + 3 + 1 = 18
    // bytes. Two zeros in a row give two blanks, so the number of characters stays the same.
    SetTextBoxBytes(&t.box, std::string("before\0after\0\0end\0", 18));
    EXPECT_EQ(TextBoxBytes(&t.box), "before after  end ");
    SetTextBoxText(&t.box, QString::fromLatin1("wide\0text", 9));
    EXPECT_EQ(TextBoxText(&t.box), "wide text");
    // Pasting is a separate way into the box and needs the same treatment of zeros.
    QGuiApplication::clipboard()->setText(QString::fromLatin1("pasted\0too", 10));
    Select(t.box, 0, 0);
    PasteClipboard(&t.box);
    EXPECT_EQ(TextBoxText(&t.box), "pasted toowide text");
}

// A text of a million characters or more in short lines.
QString ManyShortLines() {
    QString text;
    // The numbers run from 0 to 996 and start again, so lost or swapped lines show up in a
    // comparison. The text begins with the lines "0" and "1", which the edits in the next test
    // count on, and it ends with a line break.
    for (int i = 0; text.size() < (1 << 20); ++i) text += QString::number(i % 997) + "\r\n";
    return text;
}

TEST(SourceTextBox, ABigTextOfShortLinesIsShownInFewBlocksAndKeptWhole) {
    const QString text = ManyShortLines();
    // One more than the breaks, for the empty line after the last one.
    const int lines = int(text.count(u'\n')) + 1;
    TextBox t;
    SetTextBoxText(&t.box, text);
    EXPECT_LT(t.box.document()->blockCount(), lines / 32);
    EXPECT_EQ(TextBoxText(&t.box), text);

    // Enter and Backspace inside a block of several lines are line breaks like any other.
    Select(t.box, 1, 1);
    SendKey(&t.box, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(TextBoxText(&t.box), "0\r\n" + text.mid(1));
    SendKey(&t.box, Qt::Key_Backspace);
    // The second line starts at 3 in the text, after "0", CR and LF, but at 2 in the document,
    // where the break is one character. Backspace there joins the two lines to "01", which is why
    // the expected text drops both CR and LF.
    const int secondLine = int(text.indexOf(u'\n')) + 1;
    Select(t.box, secondLine - 1, secondLine - 1);
    SendKey(&t.box, Qt::Key_Backspace);
    EXPECT_EQ(TextBoxText(&t.box), text.left(secondLine - 2) + text.mid(secondLine));
}

QString OneLineOfWords(qsizetype length) {
    QString line;
    while (line.size() < length) line += "lorem ipsum ";
    // The result is a multiple of 12 characters, so it may run up to 11 past the asked length, and
    // it ends in a blank.
    return line;
}

TEST(SourceTextBox, ContentMadeInPiecesIsTheWholeText) {
    const QString longLine(kSoftBreakLength * 2 + 7, u'z');
    // These cover mixed line breaks, a line of several rows, such a line after a big text of short
    // ones, and a single line of more than 2.6 million characters.
    const QString texts[] = {
        QString::fromLatin1("a\r\nb\rc\nd\r\r\ne\0f\r"),
        "head\r\n" + longLine + "\r\ntail",
        ManyShortLines() + longLine + "\r\r\n",
        OneLineOfWords(qsizetype(5) << 19),
    };
    for (const QString& text : texts) {
        TextBox whole;
        SetTextBoxText(&whole.box, text);
        // Pieces of one character part every CR from its LF, so a break has to be recognised
        // across calls. The last piece may be shorter than the others.
        for (qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(4999), text.size()}) {
            TextBox pieces;
            // The order is fixed: the total length first, then every piece in sequence, then
            // Finish with the thread of the box, and only then the move into the box.
            TextBoxContent content(text.size());
            for (qsizetype at = 0; at < text.size(); at += size)
                content.Append(QStringView(text).mid(at, size));
            content.Finish(pieces.box.thread());
            SetTextBoxContent(&pieces.box, std::move(content));
            // The comparison is with a box filled in one go and not with `text`, since bare CR and
            // LF come back as CR LF.
            EXPECT_EQ(TextBoxText(&pieces.box), TextBoxText(&whole.box)) << size;
        }
    }
}

// The lengths of the rows on screen: a block of a big text may hold several.
std::vector<int> RowLengths(const QPlainTextEdit& box) {
    std::vector<int> lengths;
    // Rows inside one block are parted by the line separator character, so the length of a block
    // can exceed that of its longest row.
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        for (const QString& row : b.text().split(QChar::LineSeparator))
            lengths.push_back(int(row.size()));
    return lengths;
}

TEST(SourceTextBox, LongLinesAreShownInRowsButKeptWhole) {
    // The longer line is handed to the document in parts while it is under way.
    for (const qsizetype wordsLength : {qsizetype(3) * kSoftBreakLength, qsizetype(5) << 19}) {
        const QString words = OneLineOfWords(wordsLength);
        // Without a blank there is no good place to break, so this line has to be cut at the row
        // limit. It cannot fit into fewer than three rows.
        QString solid(2 * kSoftBreakLength + 5, u'x');
        const QString text = "short\r\n" + words + "\r\n" + solid + "\r\nend";
        TextBox t;
        SetTextBoxText(&t.box, text);
        EXPECT_EQ(TextBoxText(&t.box), text);
        const std::vector<int> rows = RowLengths(t.box);
        EXPECT_GT(rows.size(), 4u + 4u);
        for (int length : rows) EXPECT_LE(length, kSoftBreakLength);
        // Rows of words end after a blank, so no word is cut in two on screen.
        for (QTextBlock b = t.box.document()->findBlockByNumber(1); b.text().startsWith("lorem");
             b = b.next())
            if (b.next().text().startsWith("lorem")) {
                // Looked at only where another row of words follows, since the last one is ended
                // by the line itself.
                EXPECT_TRUE(b.text().endsWith(' '));
            }
    }
}

TEST(SourceTextBox, RowsNeverSplitASurrogatePair) {
    // Each of these characters takes two UTF-16 units, so the length grows in steps of two.
    QString text;
    while (text.size() < kSoftBreakLength + 10) text += QString::fromUtf8("\xF0\x9F\x98\x80");
    text.prepend(u'a');  // puts a pair across the row length
    TextBox t;
    SetTextBoxText(&t.box, text);
    EXPECT_EQ(TextBoxText(&t.box), text);
    // A block that ended in a high surrogate would have the other half at the start of the next
    // one, and both would show as broken characters.
    for (QTextBlock b = t.box.document()->begin(); b.isValid(); b = b.next())
        EXPECT_FALSE(b.text().back().isHighSurrogate());
}

TEST(SourceTextBox, EditsAroundRowsKeepTheText) {
    const QString line(kSoftBreakLength + 50, u'y');
    TextBox t;
    SetTextBoxText(&t.box, "a\r\n" + line);
    // Block 0 is "a", block 1 the first row of the long line and block 2 its second row, so this
    // is kSoftBreakLength + 3: two for "a" and its break, one for the row break. It holds for
    // every part below because each starts again from the same text.
    const int rowStart = t.box.document()->findBlockByNumber(2).position();

    // Enter inside a continued row is one line break.
    Select(t.box, rowStart + 10, rowStart + 10);
    SendKey(&t.box, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(TextBoxText(&t.box), "a\r\n" + line.left(kSoftBreakLength + 10) + "\r\n" +
                                       line.mid(kSoftBreakLength + 10));

    // Removing the row break itself joins the rows and takes nothing from the text.
    SetTextBoxText(&t.box, "a\r\n" + line);
    // The caret stands at the very start of the second row, so the only thing in front of it is
    // the row break, which is no part of the text.
    Select(t.box, rowStart, rowStart);
    SendKey(&t.box, Qt::Key_Backspace);
    EXPECT_EQ(TextBoxText(&t.box), "a\r\n" + line);

    // Deleting from one line into the second row of the next joins the two lines only.
    SetTextBoxText(&t.box, "a\r\n" + line);
    // The selection covers the line break, the whole first row, the row break and 5 characters of
    // the second row. What is left of the line starts at kSoftBreakLength + 5.
    Select(t.box, 1, rowStart + 5);
    SendKey(&t.box, Qt::Key_Delete);
    EXPECT_EQ(TextBoxText(&t.box), "a" + line.mid(kSoftBreakLength + 5));

    // Typing into a continued row goes into the line.
    SetTextBoxText(&t.box, "a\r\n" + line);
    Select(t.box, rowStart + 1, rowStart + 1);
    SendKey(&t.box, Qt::Key_Z, Qt::NoModifier, "z");
    EXPECT_EQ(TextBoxText(&t.box),
              "a\r\n" + line.left(kSoftBreakLength + 1) + "z" + line.mid(kSoftBreakLength + 1));
}

TEST(SourceTextBox, ClipboardCarriesLinesNotRows) {
    // Two letters of "qrstuv" still fit into the first row, so the row break falls behind "qr". A
    // break carried to the clipboard would show up between "r" and "s".
    const QString line = QString(kSoftBreakLength - 2, u'p') + "qrstuv";
    TextBox t;
    SetTextBoxText(&t.box, "one\r\n" + line);
    Select(t.box, 1, t.box.document()->characterCount() - 1);  // across the row break
    CopySelection(&t.box);
    // The real line break arrives on the clipboard as a single LF, and the row break leaves no
    // trace.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ne\n" + line);

    // Pasting a long line shows it in rows and keeps it whole.
    QGuiApplication::clipboard()->setText(QString(3 * kSoftBreakLength, u'w') + "\nnext");
    // Selects "one", so the pasted text takes its place and the break behind it stays.
    Select(t.box, 0, 3);
    PasteClipboard(&t.box);
    EXPECT_EQ(TextBoxText(&t.box), QString(3 * kSoftBreakLength, u'w') + "\r\nnext\r\n" + line);
    EXPECT_GE(t.box.document()->blockCount(), 5);
}

TEST(SourceTextBox, CaretAtStartLeavesTheViewWhereItWas) {
    TextBox t;
    QString text;
    for (int i = 0; i < 200; ++i) text += QString("line %1\r\n").arg(i);
    SetTextBoxText(&t.box, text);
    // Only a box that is shown and laid out has a scroll range; without this the value 50 set
    // below would be cut down to what the bar allows.
    t.box.show();
    QApplication::processEvents();
    Select(t.box, 40, 60);
    t.box.verticalScrollBar()->setValue(50);
    PlaceCaretAtStart(&t.box);
    EXPECT_FALSE(t.box.textCursor().hasSelection());
    EXPECT_EQ(t.box.textCursor().position(), 0);
    // Moving a caret normally scrolls it into view, so the position of the bar has to be kept on
    // purpose.
    EXPECT_EQ(t.box.verticalScrollBar()->value(), 50);
}

// ---- the menu and its commands

struct Triggered {
    std::vector<std::pair<int, int>> commands;
    std::function<void(int, int)> Trigger() {
        // The function writes back into this object, which has to stay alive and in place for as
        // long as a handler may call it.
        return [this](int id, int code) { commands.emplace_back(id, code); };
    }
};

TEST(SourceTextBoxMenu, ItemsInOrder) {
    QWidget owner;
    QMenu* menu = BuildTextBoxMenu(&owner);
    // The menu belongs to the owner widget, which deletes it, so the tests do not.
    EXPECT_EQ(menu->parent(), &owner);
    // The separators carry a number too, 600 for all three, so a look-up by number must not expect
    // it to be unique.
    const std::vector<std::pair<QString, int>> expected = {
        {"Cut", 700},
        {"Copy", 701},
        {"Paste", 702},
        {"Delete", 703},
        {"", 600},
        {"Clear All", 707},
        {"", 600},
        {"Replace All With Default Words", 602},
        {"Replace All From Clipboard", 704},
        {"Get Word List From File ...", 705},
        {"", 600},
        {"Save Words", 648},
        {"Restore Words", 649},
    };
    const QList<QAction*> actions = menu->actions();
    // The loop below indexes the actions by the expected list, so a wrong count has to end the
    // test here.
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actions[i]->text(), expected[i].first) << i;
        EXPECT_EQ(actions[i]->data().toInt(), expected[i].second) << i;
        EXPECT_EQ(actions[i]->isSeparator(), expected[i].second == 600) << i;
    }
}

// Chooses the item with `id` in the popup that opens next.
void ChooseInNextPopup(int id) {
    // Must be called before the popup opens: an open popup runs its own event loop, and only there
    // does the timer get its turn.
    QTimer::singleShot(0, [id] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Makes the item the current one, so that Return then chooses it as a user at the keyboard
        // would.
        for (QAction* action : menu->actions())
            if (action->data().toInt() == id) menu->setActiveAction(action);
        SendKey(menu, Qt::Key_Return);
    });
}

TEST(SourceTextBoxMenu, ContextRequestOpensTheOwnMenuAndSendsTheChoice) {
    QWidget owner;
    TextBox t;
    Triggered triggered;
    InstallTextBoxHandling(&t.box, BuildTextBoxMenu(&owner), triggered.Trigger());
    t.box.show();
    // Events for a scrolling widget may arrive at its viewport or at the widget itself, and both
    // have to open the same menu.
    for (QWidget* target :
         {static_cast<QWidget*>(t.box.viewport()), static_cast<QWidget*>(&t.box)}) {
        // Emptied for each target, so that the count of one below belongs to this request alone.
        triggered.commands.clear();
        ChooseInNextPopup(648);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &request);
        EXPECT_TRUE(request.isAccepted());
        ASSERT_EQ(triggered.commands.size(), 1u);
        // A choice from the menu is reported with code 0, which sets it apart from a notification
        // of the box.
        EXPECT_EQ(triggered.commands[0], std::make_pair(648, 0));
    }
}

TEST(SourceTextBoxMenu, FocusFromElsewhereAsksForTheCaretAtStart) {
    struct Case {
        Qt::FocusReason reason;
        bool notified;
    };
    // Focus that returns from a closed popup or with the activated window is not a fresh entry
    // into the box. Moving the caret then would lose the user's place and selection, for example
    // after opening the menu.
    const Case cases[] = {{Qt::TabFocusReason, true},    {Qt::BacktabFocusReason, true},
                          {Qt::MouseFocusReason, true},  {Qt::OtherFocusReason, true},
                          {Qt::PopupFocusReason, false}, {Qt::ActiveWindowFocusReason, false}};
    for (const Case& c : cases) {
        TextBox t;
        Triggered triggered;
        // A null menu is allowed; the focus handling works without one.
        InstallTextBoxHandling(&t.box, nullptr, triggered.Trigger());
        QFocusEvent focus(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&t.box, &focus);
        EXPECT_EQ(triggered.commands.size(), c.notified ? 1u : 0u) << c.reason;
        if (c.notified) {
            EXPECT_EQ(triggered.commands[0], std::make_pair(501, kTextBoxFocusCode));
        }
    }
}

TEST(SourceTextBoxMenu, FocusNotificationPutsTheCaretAtStart) {
    DialogsFixtureEngine f;
    TextBox t;
    SetTextBoxText(&t.box, u"some words here");
    Select(t.box, 3, 9);
    EXPECT_TRUE(RunTextBoxCommand(f.engine, &t.box, {}, 501, kTextBoxFocusCode));
    EXPECT_EQ(t.box.textCursor().position(), 0);
    EXPECT_FALSE(t.box.textCursor().hasSelection());
    // Other notifications of the box change nothing.
    Select(t.box, 3, 9);
    // The command still counts as handled, so true does not mean that something was changed. The
    // selection from 3 to 9 in "some words here" is still "e word".
    EXPECT_TRUE(RunTextBoxCommand(f.engine, &t.box, {}, 501, 0x0200));
    EXPECT_EQ(t.box.textCursor().selectedText(), "e word");
}

TEST(SourceTextBoxMenu, EditingCommands) {
    struct Case {
        const char* name;
        int id;
        int from, to;  // selection
        const char* clipboardBefore;
        const char* textAfter;
        const char* clipboardAfter;
    };
    // The break in the text is one position, number 8. Cut from 4 to 10 therefore takes "two ",
    // the break and the "t" of "three", leaving "one hree". The clipboard gets LF where the box
    // gives CR LF. Copy with nothing selected must leave the clipboard as it was, and a null
    // `textAfter` stands for the hint text.
    const Case cases[] = {
        {"Cut", 700, 4, 10, "old", "one hree", "two \nt"},
        {"Copy", 701, 0, 3, "old", "one two \r\nthree", "one"},
        {"CopyWithoutSelection", 701, 2, 2, "old", "one two \r\nthree", "old"},
        {"PasteReplacesTheSelection", 702, 4, 7, "2\r\n2", "one 2\r\n2 \r\nthree", "2\r\n2"},
        {"Delete", 703, 3, 8, "old", "one\r\nthree", "old"},
        {"ClearAll", 707, 2, 2, "old", "", "old"},
        {"ReplaceAllFromClipboard", 704, 2, 2, "from\rclip", "from\r\nclip", "from\rclip"},
        {"ReplaceAllWithDefaultWords", 602, 2, 2, "old", nullptr, "old"},
    };
    for (const Case& c : cases) {
        DialogsFixtureEngine f;
        TextBox t;
        SetTextBoxText(&t.box, u"one two \r\nthree");
        QGuiApplication::clipboard()->setText(c.clipboardBefore);
        Select(t.box, c.from, c.to);
        // The empty third argument is enough here, as none of these commands opens a file dialog.
        EXPECT_TRUE(RunTextBoxCommand(f.engine, &t.box, {}, c.id, 0)) << c.name;
        EXPECT_EQ(TextBoxText(&t.box), c.textAfter ? QString(c.textAfter) : HintText()) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboardAfter) << c.name;
    }
}

TEST(SourceTextBoxMenu, ReplaceFromAClipboardWithoutTextEmptiesTheBox) {
    DialogsFixtureEngine f;
    TextBox t;
    SetTextBoxText(&t.box, u"kept until now");
    // A picture gives the clipboard content but no text. The command treats this as empty text and
    // replaces the box all the same.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    RunTextBoxCommand(f.engine, &t.box, {}, 704, 0);
    EXPECT_EQ(TextBoxText(&t.box), "");
}

TEST(SourceTextBoxMenu, ClipboardKeysGoThroughTheBoxOperations) {
    TextBox t;
    InstallTextBoxHandling(&t.box, nullptr, [](int, int) {});
    const QString line(kSoftBreakLength + 20, u'k');
    SetTextBoxText(&t.box, line);
    // The line has kSoftBreakLength + 20 characters and one row break lies inside it, so the end
    // of the document is at + 21.
    Select(t.box, 0, kSoftBreakLength + 21);
    SendKey(&t.box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    SendKey(&t.box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(TextBoxText(&t.box), "");
    // The caret stays behind what was pasted, so the second paste goes on in the same line. The
    // rows of both are laid out anew and no break gets into the text.
    SendKey(&t.box, Qt::Key_V, Qt::ControlModifier);
    SendKey(&t.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextBoxText(&t.box), line + line);
}

TEST(SourceTextBoxMenu, UnknownCommandsAreLeftAlone) {
    DialogsFixtureEngine f;
    TextBox t;
    // False tells the caller that the command was not handled here. Even the number of the
    // separators, 600, is refused.
    for (int id : {400, 600, 601, 627, 706})
        EXPECT_FALSE(RunTextBoxCommand(f.engine, &t.box, {}, id, 0));
}

// ---- the words file

TEST(SourceWordsFile, EachRoundTripAddsOneLineBreak) {
    DialogsFixtureEngine f;
    TextBox t;
    SetTextBoxBytes(&t.box, "caf\u00e9 words\r\nsecond");
    RunTextBoxCommand(f.engine, &t.box, {}, 648, 0);
    // The accented letter is a single byte in the file, although the box gives it out as two bytes
    // of UTF-8.
    EXPECT_EQ(FileBytes(WordsFilePath()), "caf\xE9 words\r\nsecond\r\n");  // the code page holds it
    RunTextBoxCommand(f.engine, &t.box, {}, 649, 0);
    EXPECT_EQ(TextBoxBytes(&t.box), "caf\u00e9 words\r\nsecond\r\n");
    RunTextBoxCommand(f.engine, &t.box, {}, 648, 0);
    RunTextBoxCommand(f.engine, &t.box, {}, 649, 0);
    EXPECT_EQ(TextBoxBytes(&t.box), "caf\u00e9 words\r\nsecond\r\n\r\n");
    EXPECT_EQ(f.host.beeps, 0);
}

TEST(SourceWordsFile, TextBeyondTheCodePageIsWrittenAsUtf8) {
    DialogsFixtureEngine f;
    TextBox t;
    SetTextBoxBytes(&t.box, "caf\u00e9 \u4e91 \U0001F600");
    RunTextBoxCommand(f.engine, &t.box, {}, 648, 0);
    // One character outside the code page switches the whole file, so the accented letter is
    // written as two bytes as well. No byte-order mark is put in front.
    EXPECT_EQ(FileBytes(WordsFilePath()), "caf\u00e9 \u4e91 \U0001F600\r\n");
    // Emptied first, so that the text found afterwards can only come from the file.
    SetTextBoxBytes(&t.box, "");
    RunTextBoxCommand(f.engine, &t.box, {}, 649, 0);
    EXPECT_EQ(TextBoxBytes(&t.box), "caf\u00e9 \u4e91 \U0001F600\r\n");
}

TEST(SourceWordsFile, EmptyBoxWritesOnlyALineBreak) {
    DialogsFixtureEngine f;
    TextBox t;
    SaveWords(&t.box);
    // The path is spelled out here, which also pins where the words file lies in the program
    // folder.
    EXPECT_EQ(FileBytes(f.folder.Path() + "temp/words.txt"), "\r\n");
}

// A missing file is reported by one beep and the text stays, so there is nothing to lose by
// trying.
TEST(SourceWordsFile, RestoreWithoutAFileBeepsAndKeepsTheText) {
    DialogsFixtureEngine f;
    TextBox t;
    SetTextBoxText(&t.box, u"unchanged");
    RestoreWords(f.engine, &t.box);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(TextBoxText(&t.box), "unchanged");
}

TEST(SourceWordsFile, AnUnreadableWordsFileEmptiesTheBox) {
    DialogsFixtureEngine f;
    // The path exists but cannot be read as a file. That is not the same as a missing file: there
    // is no beep, and the box is emptied.
    QDir(f.folder.Path()).mkpath("temp/words.txt");  // a folder where the file should be
    TextBox t;
    SetTextBoxText(&t.box, u"text");
    RestoreWords(f.engine, &t.box);
    EXPECT_EQ(f.host.beeps, 0);
    EXPECT_EQ(TextBoxText(&t.box), "");
}

}  // namespace

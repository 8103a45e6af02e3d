#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>

#include "editing/canvas_keyboard.h"
#include "shell/command_table.h"
#include "shell/menus.h"
#include "test_shell_support.h"

namespace {

class CanvasKeys : public ShellTest {
  protected:
    MainWindow& StartFocused() {
        MainWindow& w = Start();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // Words enough to step through.
        w.SetSourceBytes("alpha alpha alpha beta beta gamma delta");
        Dispatch(kCmdCreateCloud);
        w.Context().history->Clear();
        return w;
    }
    CommandContext& Context() { return window->Context(); }
    const CloudDocument& Doc() { return *Context().engine.doc; }
    int Active() { return Context().editing.ActiveWord; }
    std::vector<int> ShownWords() {
        std::vector<int> shown;
        for (int i = NextVisibleWord(Doc(), kNoWord, true); i != kNoWord;
             i = NextVisibleWord(Doc(), i, true))
            shown.push_back(i);
        return shown;
    }
    QUndoStack& Stack() { return Context().history->Stack(); }
};

TEST_F(CanvasKeys, CtrlTabLeavesTheTextBoxForTheWordsWhichAssistiveTechnologyReadsAsAList) {
    StartFocused();
    const std::vector<int> shown = ShownWords();
    ASSERT_GE(shown.size(), 3u);
    QPlainTextEdit* box = Context().textBox;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);  // a tab typed into the text
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->toPlainText().contains(u'\t'));
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(Context().canvas->hasFocus());
    EXPECT_EQ(Active(), shown[0]);
    const QString first = AccessibleWordName(Doc(), Doc().Words[shown[0]]);
    // The status line reads the word out as under the pointer.
    EXPECT_TRUE(Context().statusText->text().contains(first.section(u',', 0, 0)));

    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Context().canvas);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::List);
    EXPECT_EQ(canvas->childCount(), static_cast<int>(shown.size()));
    ASSERT_NE(canvas->focusChild(), nullptr);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), first);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" times")));

    // Tab steps on, Shift+Tab back; past the last word the focus moves on.
    QTest::keyClick(Context().canvas, Qt::Key_Tab);
    EXPECT_EQ(Active(), shown[1]);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name),
              AccessibleWordName(Doc(), Doc().Words[shown[1]]));
    QTest::keyClick(Context().canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Active(), shown[0]);
    for (size_t i = 1; i < shown.size(); ++i) QTest::keyClick(Context().canvas, Qt::Key_Tab);
    EXPECT_EQ(Active(), shown.back());
    QTest::keyClick(Context().canvas, Qt::Key_Tab);
    EXPECT_FALSE(Context().canvas->hasFocus());

    // Ctrl+Shift+Tab leaves the box the other way, onto the last word.
    Context().editing.ActiveWord = kNoWord;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Context().canvas->hasFocus());
    EXPECT_EQ(Active(), shown.back());
}

TEST_F(CanvasKeys, ArrowsAndDeleteAreStepsOfTheirOwn) {
    StartFocused();
    Context().canvas->setFocus(Qt::TabFocusReason);
    const int word = Active();
    ASSERT_NE(word, kNoWord);
    const int32_t left = Doc().Words[word].Left;
    const int32_t top = Doc().Words[word].Top;
    QTest::keyClick(Context().canvas, Qt::Key_Right);
    QTest::keyClick(Context().canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Doc().Words[word].Left, left + 1);
    EXPECT_EQ(Doc().Words[word].Top, top + 10);
    ASSERT_EQ(Stack().count(), 2);
    EXPECT_EQ(Stack().undoText(), "Move Word");

    QTest::keyClick(Context().canvas, Qt::Key_Delete);
    EXPECT_EQ(Doc().Words[word].Visible, 0);
    EXPECT_NE(Active(), word);  // the next word takes the focus
    EXPECT_EQ(Stack().undoText(), "Remove From Cloud");
    Dispatch(kCmdUndo);
    EXPECT_NE(Doc().Words[word].Visible, 0);
    Dispatch(kCmdUndo);
    Dispatch(kCmdUndo);
    EXPECT_EQ(Doc().Words[word].Left, left);
    EXPECT_EQ(Doc().Words[word].Top, top);
}

TEST_F(CanvasKeys, APressOnTheCanvasTakesTheFocusSoCtrlZUndoesTheCloud) {
    MainWindow& w = StartFocused();
    Context().textBox->setFocus();
    Dispatch(kCmdBold);
    const int32_t bold = Doc().Settings.FontBold;
    const QPoint corner = Context().canvas->geometry().topLeft() + QPoint(3, 3);
    QTest::mouseClick(&w, Qt::LeftButton, {}, corner);
    ASSERT_TRUE(Context().canvas->hasFocus());
    QTest::keyClick(Context().canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Settings.FontBold, 1 - bold);
}

// F10 and Alt alone open the toolbar's menus from wherever the focus is; the
// item chosen is a step under its own name.
TEST_F(CanvasKeys, F10AndAltOpenTheToolbarMenusFromTheTextBox) {
    StartFocused();
    QPlainTextEdit* box = Context().textBox;
    box->setFocus();
    std::vector<QMenu*> opened;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->activeAction()) return;
        opened.push_back(popup);
        if (opened.size() == 1) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        // The second time: on to the Font menu, and its Bold.
        if (popup != Popup(Context().menus, PopupMenu::Font)) {
            QTest::keyClick(popup, Qt::Key_Right);
            return;
        }
        popup->setActiveAction(MenuItemAction(Context().menus, kCmdBold));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    driver.start(5);
    QTest::keyClick(box, Qt::Key_F10);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Popup(Context().menus, PopupMenu::Save));
    EXPECT_EQ(Stack().count(), 0);

    const int32_t bold = Doc().Settings.FontBold;
    // Alt alone opens the menus of the active window only. A desktop hands the
    // activation back once the menu has closed; the test platform leaves it
    // with the closed menu.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(20);  // every activation event handled
    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
    for (int i = 0; i < 100 && Doc().Settings.FontBold == bold; ++i) QTest::qWait(10);
    EXPECT_EQ(Doc().Settings.FontBold, 1 - bold);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), "Bold");

    // Alt as part of a key combination opens nothing.
    opened.clear();
    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::qWait(20);
    driver.stop();
    EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

// Alt and the underlined letter of a menu's label opens that menu, whatever
// has the focus; the labels themselves stay as they were, their letters
// underlined only while Alt is held or the menus are open.
TEST_F(CanvasKeys, AltAndAMenusLetterOpensThatMenu) {
    StartFocused();
    MenuState& menus = Context().menus;
    QPlainTextEdit* box = Context().textBox;
    box->setFocus();
    const auto lettersShown = [&] {
        QToolButton* save = menus.buttonWidgets.at(kCmdSave);
        return save->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, save) != 0;
    };
    std::vector<QMenu*> opened;
    std::vector<bool> shownWhileOpen;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->activeAction()) return;
        opened.push_back(popup);
        shownWhileOpen.push_back(lettersShown());
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    driver.start(5);
    for (const MenuLetter& letter : MenuLetters()) {
        const ToolbarButton* button = FindToolbarButton(letter.buttonId);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->label);
        QAction* action = ToolbarAction(menus, letter.buttonId);
        EXPECT_EQ(action->text(), QString::fromLatin1(button->label)) << "the label stays";
        EXPECT_EQ(QString(action->iconText()).remove('&'), QString::fromLatin1(button->label));
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->iconText());
        EXPECT_EQ(mnemonic, QKeySequence(Qt::ALT | QChar(letter.letter).toUpper().unicode()));

        opened.clear();
        // Shortcuts belong to the active window. A desktop hands the activation
        // back once a menu has closed; the test platform leaves it with the
        // closed menu.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(20);  // every activation event handled
        QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
        EXPECT_TRUE(lettersShown()) << "while Alt is held";
        QTest::keyClick(box, static_cast<Qt::Key>(QChar(letter.letter).toUpper().unicode()),
                        Qt::AltModifier);
        QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], Popup(menus, button->menu));
        EXPECT_TRUE(shownWhileOpen.back());
        EXPECT_FALSE(lettersShown()) << "once the menus are closed";
    }
    QTest::qWait(20);
    driver.stop();
    EXPECT_EQ(opened.size(), 1u) << "the Alt let go after a letter opens nothing more";
    EXPECT_EQ(Stack().count(), 0) << "opening and closing a menu changes nothing";
}

}  // namespace

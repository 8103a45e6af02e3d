/*
 * Presses keys on a four-word cloud and checks what the canvas does with them: walking the focus,
 * nudging a word, opening its menu, deleting it, and naming it for assistive tools. The fixture
 * hands each key to CanvasKeyPress together with recording services. Results are then read from
 * the editing state, the word boxes and the logs of highlights, redraws and menu positions. The
 * return value tells whether the canvas used the key.
 */
#include <gtest/gtest.h>

#include "editing/canvas_keyboard.h"
#include "test_editing_support.h"

namespace {

using namespace editing_test;

struct KeyboardCloud : EditingFixture {
    // AddWord numbers from 1, so these hold 1, 2, 3 and 4; the event strings below name the words
    // by those numbers.
    int the, hidden, word, last;
    KeyboardCloud() {
        the = AddWord("the", QRect(10, 10, 30, 40), 2447);
        hidden = AddWord("gone", QRect(100, 10, 40, 40), 9);
        Word(hidden).Visible = 0;
        word = AddWord("word", QRect(200, 100, 40, 40), 7);
        last = AddWord("last", QRect(300, 200, 40, 20), 3);
    }
    bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return CanvasKeyPress(state, engine, services, key, modifiers);
    }
};

TEST(CanvasKeyboard, TabStepsThroughVisibleWordsAndLeavesAtTheEnds) {
    KeyboardCloud c;
    EXPECT_TRUE(c.Press(Qt::Key_Tab));
    EXPECT_EQ(c.state.ActiveWord, c.the);
    EXPECT_EQ(c.state.ContextWord, c.the);
    EXPECT_TRUE(c.Press(Qt::Key_Tab));  // the hidden word is skipped
    EXPECT_EQ(c.state.ActiveWord, c.word);
    EXPECT_TRUE(c.Press(Qt::Key_Tab));
    EXPECT_EQ(c.state.ActiveWord, c.last);
    EXPECT_FALSE(c.Press(Qt::Key_Tab));  // past the last word the focus moves on
    // Landing on word 3 shows that the refused Tab kept the focus position at word 4 instead of
    // clearing it.
    EXPECT_TRUE(c.Press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(c.state.ActiveWord, c.word);
    const std::vector<std::string> expected = {"highlight 1",         "restore 1", "highlight 3",
                                               "restore 3",           "highlight 4", "restore 4",
                                               "highlight 3"};
    EXPECT_EQ(c.events, expected);
    EXPECT_TRUE(c.host.status.contains("word")) << c.host.status.toStdString();
}

TEST(CanvasKeyboard, ArrowsMoveTheFocusedWordAndShiftMovesTen) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint moved;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, {-1, 0}},   {Qt::Key_Right, Qt::NoModifier, {1, 0}},
        {Qt::Key_Up, Qt::NoModifier, {0, -1}},     {Qt::Key_Down, Qt::NoModifier, {0, 1}},
        {Qt::Key_Left, Qt::ShiftModifier, {-10, 0}}, {Qt::Key_Down, Qt::ShiftModifier, {0, 10}},
    };
    for (const Case& k : cases) {
        // A fresh cloud per case starts from the same box with no draws counted, so neither moves
        // nor redraws add up across cases.
        KeyboardCloud c;
        FocusCanvasWord(c.state, c.engine, c.services, c.word);
        const QRect before = c.Box(c.word);
        EXPECT_TRUE(c.Press(k.key, k.modifiers));
        EXPECT_EQ(c.Box(c.word), before.translated(k.moved)) << k.key;
        EXPECT_EQ(c.draws, 1);
    }
}

TEST(CanvasKeyboard, MenuKeyOpensTheWordMenuAndDeleteRemovesTheWord) {
    KeyboardCloud c;
    EXPECT_TRUE(c.Press(Qt::Key_Menu));  // no focused word: nothing opens
    EXPECT_TRUE(c.menusAt.empty());
    FocusCanvasWord(c.state, c.engine, c.services, c.word);
    EXPECT_TRUE(c.Press(Qt::Key_Menu));
    EXPECT_TRUE(c.Press(Qt::Key_F10, Qt::ShiftModifier));
    EXPECT_FALSE(c.Press(Qt::Key_F10));  // F10 alone belongs to the toolbar
    ASSERT_EQ(c.menusAt.size(), 2u);
    // The menu opens at the middle of the box: 200 + 40/2 and 100 + 40/2 give (220, 120), which is
    // (1220, 620) on screen.
    EXPECT_EQ(c.menusAt[0], QPoint(220, 120) + kCanvasOnScreen);

    EXPECT_TRUE(c.Press(Qt::Key_Delete));
    EXPECT_EQ(c.Word(c.word).Visible, 0);
    EXPECT_EQ(c.state.ActiveWord, c.last);  // the focus goes on to the next word
}

TEST(CanvasKeyboard, AccessibleNameSaysTheWordAndHowOften) {
    KeyboardCloud c;
    EXPECT_EQ(AccessibleWordName(c.Doc(), c.Word(c.the)), "the, 2447 times");
}

}  // namespace

/*
 * Drives the canvas mouse functions with pointer positions and checks what they do to words,
 * status line and menus. Hovering chooses ActiveWord, a press followed by moves with the button
 * held shifts that word, and a right click or double click sets ContextWord. A press does not pick
 * a word itself, so a drag needs an earlier hover. The fixture's recorders show highlights,
 * whole-cloud draws, menus and opened addresses.
 */
#include <gtest/gtest.h>

#include "editing/canvas_mouse.h"
#include "editing/word_edit.h"
#include "test_editing_support.h"

namespace {

using namespace editing_test;

// Two overlapping words and one to the right.
struct CanvasFixture : EditingFixture {
    int a = 0;
    int b = 0;
    int c = 0;
    // Words are numbered from 1 in the order they are added, so a, b and c are 1, 2 and 3. The
    // first two share x 150 to 199 and y 120 to 149.
    CanvasFixture() {
        a = AddWord("alpha", QRect(100, 100, 100, 50), 3);
        b = AddWord("beta", QRect(150, 120, 100, 50), 4);
        c = AddWord("cloud", QRect(300, 100, 60, 30), 12);
        // Colours keep red in the low byte: 0xFF8000 is red 0, green 128, blue 255, as the
        // read-out shows.
        Word(c).DrawColor = 0xFF8000;
    }
    void Move(QPoint p, bool left = false) { CanvasMouseMove(state, engine, services, p, left); }
};

TEST(CanvasHover, ReadOutAndUnderlineOfTheWordUnderThePointer) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    EXPECT_EQ(f.host.status,
              "Word: cloud      Frequency:  12      Color (RGB):   0 128 255      Target:  "
              "<no target>");
    EXPECT_EQ(f.state.ActiveWord, f.c);
    EXPECT_EQ(f.events, std::vector<std::string>{"highlight 3"});
    EXPECT_EQ(f.draws, 0);  // the hover never draws the whole cloud
}

TEST(CanvasHover, OverlapGoesToTheLowerIndex) {
    CanvasFixture f;
    // The point lies in the boxes of both alpha and beta.
    f.Move(QPoint(160, 130));
    EXPECT_EQ(f.state.ActiveWord, f.a);
    EXPECT_TRUE(f.host.status.startsWith("Word: alpha "));
}

TEST(CanvasHover, EmptyCanvasKeepsTheLastWord) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    QString status = f.host.status;
    f.Move(QPoint(500, 300));  // empty canvas
    f.Move(QPoint(700, 100));  // off the canvas
    EXPECT_EQ(f.host.status, status);
    EXPECT_EQ(f.state.ActiveWord, f.c);
    f.Move(QPoint(110, 110));
    f.Move(QPoint(111, 110));  // the same word again
    // Leaving for empty canvas restores nothing; the highlight is taken off when the next word is
    // hit. A move within the same word restores and highlights it again.
    EXPECT_EQ(f.events, (std::vector<std::string>{"highlight 3", "restore 3", "highlight 1",
                                                  "restore 1", "highlight 1"}));
    EXPECT_EQ(f.state.ActiveWord, f.a);
}

TEST(CanvasHover, HiddenWordIsNeverReported) {
    CanvasFixture f;
    f.Word(f.a).Visible = 0;
    f.Move(QPoint(160, 130));
    // With alpha hidden, the point in the overlap falls through to beta instead of hitting
    // nothing.
    EXPECT_EQ(f.state.ActiveWord, f.b);
    f.Move(QPoint(110, 110));
    // Only hidden alpha lies here, so this counts as empty canvas and beta stays active.
    EXPECT_EQ(f.state.ActiveWord, f.b);
}

TEST(CanvasDrag, MovesTheActiveWordByThePointerTravel) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    CanvasMousePress(f.state, f.engine, QPoint(500, 300));  // the press need not be on the word
    EXPECT_EQ(f.draws, 0);
    f.Move(QPoint(508, 296), true);
    f.Move(QPoint(515, 293), true);
    // The travel from the press at (500, 300) to (515, 293) is +15 and -7, which takes the corner
    // from (300, 100) to (315, 93).
    EXPECT_EQ(f.Box(f.c), QRect(315, 93, 60, 30));
    EXPECT_EQ(f.draws, 2);  // every movement draws the whole cloud
    EXPECT_TRUE(f.state.dragging);
    CanvasMouseRelease(f.state);
    EXPECT_FALSE(f.state.dragging);
}

TEST(CanvasDrag, TheDraggedWordStaysTheOneOfThePress) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    CanvasMousePress(f.state, f.engine, QPoint(310, 110));
    f.Move(QPoint(110, 110), true);  // passes over another word with the button held
    EXPECT_EQ(f.state.ActiveWord, f.c);
    // The pointer went 200 to the left, from 310 to 110, and so did the word: 300 becomes 100.
    EXPECT_EQ(f.Box(f.c), QRect(100, 100, 60, 30));
    EXPECT_EQ(f.Box(f.a), QRect(100, 100, 100, 50));
    // The single event is the highlight of the first hover; moves during a drag highlight nothing.
    EXPECT_TRUE(f.events.size() == 1u);
}

TEST(CanvasDrag, AMoveWithoutTheButtonEndsAMissedRelease) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    CanvasMousePress(f.state, f.engine, QPoint(310, 110));
    f.Move(QPoint(320, 110), true);
    // The same call both ends the drag and acts as a hover, so alpha becomes active at once.
    f.Move(QPoint(110, 110));  // released outside, the release never arrived
    EXPECT_FALSE(f.state.dragging);
    EXPECT_EQ(f.state.ActiveWord, f.a);
}

TEST(CanvasDrag, BeforeAnyWordWasPointedAtNothingMoves) {
    CanvasFixture f;
    auto before = std::make_unique<CloudDocument>(f.Doc());
    CanvasMousePress(f.state, f.engine, QPoint(500, 300));
    f.Move(QPoint(110, 110), true);
    // Comparing the raw bytes of the whole document catches a change in any of its fields.
    EXPECT_EQ(memcmp(before.get(), &f.Doc(), sizeof(CloudDocument)), 0);
    EXPECT_EQ(f.draws, 0);
}

TEST(CanvasContextMenu, OnlyOverAWord) {
    struct Case {
        QPoint p;
        bool handled;
        int contextWord;
        bool menu;
    };
    // "Handled" and "menu shown" differ: empty canvas takes the click without a menu, while a
    // point off the canvas leaves it unhandled. The point in the overlap gives word 1, the lower
    // index, as hovering does.
    const Case cases[] = {
        {{500, 300}, true, 0, false},   // empty canvas: no menu at all
        {{700, 100}, false, 0, false},  // not over the canvas
        {{-1, 110}, false, 0, false},  {{160, 130}, true, 1, true}, {{310, 110}, true, 3, true},
    };
    for (const Case& c : cases) {
        CanvasFixture f;
        EXPECT_EQ(CanvasContextMenu(f.state, f.engine, f.services, c.p), c.handled);
        EXPECT_EQ(f.state.ContextWord, c.contextWord);
        if (c.menu)
            EXPECT_EQ(f.menusAt, std::vector<QPoint>{c.p + kCanvasOnScreen});
        else
            EXPECT_TRUE(f.menusAt.empty());
    }
}

TEST(CanvasContextMenu, MoveFromTheMenuActsOnTheRightClickedWord) {
    CanvasFixture f;
    f.Move(QPoint(310, 110));
    CanvasContextMenu(f.state, f.engine, f.services, QPoint(310, 110));
    RunWordCommand(f.state, f.engine, f.services, 659);
    // Command 659 moves the active word 100 to the left, from 300 to 200; the hover above made
    // word 3 active before the right click.
    EXPECT_EQ(f.Box(f.c), QRect(200, 100, 60, 30));
}

TEST(CanvasDoubleClick, OpensTheTargetOfTheWord) {
    CanvasFixture f;
    StoreText(f.Word(f.c).Target, "https://example.org/clouds");
    // A double click on empty canvas is ignored silently, while one on a word that names nothing
    // to open beeps.
    CanvasDoubleClick(f.state, f.engine, f.services, QPoint(500, 300));
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.host.beeps, 0);
    CanvasDoubleClick(f.state, f.engine, f.services, QPoint(310, 110));
    EXPECT_EQ(f.state.ContextWord, f.c);
    EXPECT_EQ(f.opened, std::vector<QUrl>{QUrl("https://example.org/clouds")});
    CanvasDoubleClick(f.state, f.engine, f.services, QPoint(110, 110));  // no target: "alpha"
    EXPECT_EQ(f.state.ContextWord, f.a);
    EXPECT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.host.beeps, 1);
}

}  // namespace

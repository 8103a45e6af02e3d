/*
 * Runs the word commands by their menu ids on a small cloud and checks the changed records along
 * with the number of redraws, beeps and prompts. RunWordCommand finds its word through the editing
 * state: the moves use ActiveWord, the edits ContextWord, and an index that names no current word
 * must leave the document alone. The fixture's services stand in for prompts, colour choice,
 * pointer and desktop, with answers set before the command runs. The last test takes the program's
 * own services instead, to measure with real fonts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>

#include "document/document_text.h"
#include "editing/editing_services.h"
#include "editing/word_commands.h"
#include "editing/word_edit.h"
#include "render/font_cache.h"
#include "test_editing_support.h"

namespace {

using namespace editing_test;

// A cloud of two words; the second is the context word and the active word.
struct CommandFixture : EditingFixture {
    int first = 0;
    int word = 0;
    // Both state indexes name the second word, so a command that wrongly took the first word, or a
    // fixed index, would show. The old target and the red colour (red is the low byte) give later
    // tests something to clear or print.
    CommandFixture() {
        first = AddWord("first", QRect(10, 10, 50, 40));
        word = AddWord("cloud", QRect(200, 100, 50, 40), 12, 20);
        StoreText(Word(word).Target, "old target");
        Word(word).DrawColor = 0x0000FF;
        state.ContextWord = word;
        state.ActiveWord = word;
    }
    // Also demands that the id is recognised, even where the command then refuses to change
    // anything.
    void Run(int id) { EXPECT_TRUE(RunWordCommand(state, engine, services, id)) << id; }
};

// One command run: the replies go to its prompts in turn, an empty reply meaning cancel. A draw
// marks a visible change and a beep a refusal; check may be null when the two counts say enough.
struct CommandCase {
    const char* name;
    int id;
    std::vector<QString> replies;
    int draws;
    int beeps;
    std::function<void(CommandFixture&)> check;
};

void RunCases(const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
        // A new fixture per case keeps an edit from leaking into the next one.
        CommandFixture f;
        f.replies.assign(c.replies.begin(), c.replies.end());
        f.Run(c.id);
        EXPECT_EQ(f.draws, c.draws) << c.name;
        EXPECT_EQ(f.host.beeps, c.beeps) << c.name;
        if (c.check) c.check(f);
    }
}

// An answer equal to the present value counts as refused, and blanks around it do not make it
// different: " 20" is still size 20 and " cloud " still "cloud". Cancelling beeps for size and
// rename but not for target and new word. Setting a target redraws nothing, and a blank answer
// keeps the old target.
TEST(WordCommands, PromptAnswersAcceptedAndRefused) {
    RunCases({
        {"font size accepted",
         670,
         {"24.5"},
         1,
         0,
         [](CommandFixture& f) {
             // The fraction is dropped, not rounded up: 24.5 becomes 24.
             EXPECT_EQ(f.Word(f.word).FontSize, 24);
             // The box keeps its top left corner and its height follows the font size: 40 * 24 /
             // 20 = 48.
             EXPECT_EQ(f.Box(f.word), QRect(200, 100, 50, 48));
         }},
        {"font size unchanged", 670, {" 20"}, 0, 1, nullptr},
        {"font size cancelled", 670, {""}, 0, 1, nullptr},
        {"font size below one",
         670,
         {"0"},
         0,
         1,
         [](CommandFixture& f) { EXPECT_EQ(f.Word(f.word).FontSize, 20); }},
        {"rename accepted",
         669,
         {"Cloud"},
         1,
         0,
         [](CommandFixture& f) { EXPECT_EQ(ReadText(f.Word(f.word).Text), "Cloud"); }},
        {"rename same text", 669, {" cloud "}, 0, 1, nullptr},
        {"rename cancelled", 669, {""}, 0, 1, nullptr},
        {"target set",
         802,
         {"notes.txt"},
         0,
         0,
         [](CommandFixture& f) { EXPECT_EQ(ReadText(f.Word(f.word).Target), "notes.txt"); }},
        {"target blank",
         802,
         {"  "},
         0,
         0,
         [](CommandFixture& f) { EXPECT_EQ(ReadText(f.Word(f.word).Target), "old target"); }},
        {"new word accepted",
         668,
         {"clouds"},
         1,
         0,
         [](CommandFixture& f) {
             // The new word is appended behind the existing two, so its record is number 3.
             EXPECT_EQ(f.Doc().Settings.CloudWordCount, 3);
             EXPECT_EQ(ReadText(f.Word(3).Text), "clouds");
         }},
        {"new word cancelled",
         668,
         {""},
         0,
         0,
         [](CommandFixture& f) { EXPECT_EQ(f.Doc().Settings.CloudWordCount, 2); }},
    });
}

TEST(WordCommands, PromptTextsAndDefaults) {
    struct Case {
        int id;
        const char* prompt;
        const char* title;
        const char* initial;
    };
    // The size is offered with a leading blank, " 20"; confirming it untouched gives the unchanged
    // case tested above.
    const Case cases[] = {
        {670, "Enter new font size.", "Change Font Size", " 20"},
        {669, "Enter new text.", "Change Text", "cloud"},
        {802, "Enter word target.", "Set Word Target", "old target"},
        {668, "Enter new word.", "New Word", "New"},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        f.Run(c.id);
        // Stops here when nothing was asked, because the lines below index the first request.
        ASSERT_EQ(f.asked.size(), 1u) << c.id;
        EXPECT_EQ(f.asked[0].prompt, c.prompt);
        EXPECT_EQ(f.asked[0].title, c.title);
        EXPECT_EQ(f.asked[0].initial, c.initial);
    }
}

TEST(WordCommands, DirectEditsOfTheContextWord) {
    RunCases({
        {"clear target",
         804,
         {},
         0,
         0,
         [](CommandFixture& f) { EXPECT_EQ(ReadText(f.Word(f.word).Target), ""); }},
        {"remove from cloud",
         806,
         {},
         1,
         0,
         [](CommandFixture& f) {
             // Removing hides the word; its record and box stay in the table, so the indexes of
             // other words do not shift.
             EXPECT_EQ(f.Word(f.word).Visible, 0);
             EXPECT_EQ(f.Box(f.word), QRect(200, 100, 50, 40));
         }},
        {"rotate cw",
         809,
         {},
         1,
         0,
         [](CommandFixture& f) {
             // A quarter turn swaps width and height, 50 by 40 to 40 by 50, around the fixed top
             // left corner.
             EXPECT_EQ(f.Word(f.word).Rotation, kRotationDown);
             EXPECT_EQ(f.Box(f.word), QRect(200, 100, 40, 50));
         }},
        {"rotate ccw",
         808,
         {},
         1,
         0,
         [](CommandFixture& f) { EXPECT_EQ(f.Word(f.word).Rotation, kRotationUp); }},
        {"remove rotation",
         807,
         {},
         1,
         0,
         [](CommandFixture& f) {
             // The word was not rotated, so its sides must not be swapped, though the cloud is
             // still drawn once.
             EXPECT_EQ(f.Word(f.word).Rotation, 0);
             EXPECT_EQ(f.Box(f.word), QRect(200, 100, 50, 40));
         }},
        {"clear all targets",
         805,
         {},
         0,
         0,
         [](CommandFixture& f) { EXPECT_EQ(ReadText(f.Word(f.word).Target), ""); }},
    });
}

TEST(WordCommands, ChangeColor) {
    struct Case {
        bool cancel;
        int32_t answer;
        int draws;
        int32_t stored;
    };
    // Cancelling is reported apart from the colour, since 0 is itself a valid answer (black); the
    // second case would otherwise store it.
    const Case cases[] = {
        {false, 0x00FF00, 1, 0x00FF00},
        {true, 0, 0, kNoColor},
        {false, kNoColor, 0, kNoColor},  // the same colour changes nothing
    };
    for (const Case& c : cases) {
        CommandFixture f;
        f.pickCancels = c.cancel;
        f.pickAnswer = c.answer;
        f.Run(667);
        // The choice starts from the word's ManualColor, still unset here, and not from its
        // DrawColor, which is red.
        ASSERT_EQ(f.pickedFrom, std::vector<int32_t>{kNoColor});
        EXPECT_EQ(f.draws, c.draws);
        EXPECT_EQ(f.Word(f.word).ManualColor, c.stored);
    }
}

TEST(WordCommands, MovesOfTheActiveWord) {
    struct Case {
        int id;
        int presses;
        QRect box;
    };
    // Ids 659 to 662 move by 100 and 663 to 666 by 1, in the order left, right, up, down. Four
    // presses of 664 add up, 200 to 204, with a draw for each press.
    const Case cases[] = {
        {659, 1, QRect(100, 100, 50, 40)}, {660, 1, QRect(300, 100, 50, 40)},
        {661, 1, QRect(200, 0, 50, 40)},   {662, 1, QRect(200, 200, 50, 40)},
        {663, 1, QRect(199, 100, 50, 40)}, {664, 4, QRect(204, 100, 50, 40)},
        {665, 1, QRect(200, 99, 50, 40)},  {666, 1, QRect(200, 101, 50, 40)},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        f.state.ContextWord = f.first;  // moves go to the active word
        for (int k = 0; k < c.presses; ++k) f.Run(c.id);
        EXPECT_EQ(f.Box(f.word), c.box) << c.id;
        EXPECT_EQ(f.Box(f.first), QRect(10, 10, 50, 40));
        EXPECT_EQ(f.draws, c.presses);
        EXPECT_EQ(f.host.status, "Moving word: cloud");
    }
    CommandFixture f;
    f.Word(f.word).Left = 30;
    f.Word(f.word).Right = 80;
    f.Run(659);
    // 30 - 100 = -70 and 80 - 100 = -20: the word lies wholly outside the canvas but keeps its
    // width of 50.
    EXPECT_EQ(f.Word(f.word).Left, -70);  // no keeping inside the canvas
    EXPECT_EQ(f.Word(f.word).Right, -20);
}

TEST(WordCommands, NothingHappensWithoutACloudWord) {
    // An index from an earlier, larger cloud, or none at all.
    const int ids[] = {800, 802, 803, 804, 806, 807, 808, 809, 659, 663, 667, 668, 669, 670};
    // The cloud has two words, so 3 is the first index past the end and 1000 one far beyond it.
    for (int stale : {kNoWord, 0, 3, 1000}) {
        for (int id : ids) {
            CommandFixture f;
            // ContextWord has 0 for "no word", so kNoWord goes to ActiveWord alone.
            f.state.ContextWord = stale == kNoWord ? 0 : stale;
            f.state.ActiveWord = stale;
            // The record looks like a real word, so a command must compare its index with
            // CloudWordCount; looking at the record's contents would not reveal that it is stale.
            f.Word(3) = f.Word(f.word);  // a leftover record above CloudWordCount
            // Good answers lie ready, so a prompt opened by mistake would change the document and
            // not pass as cancelled.
            f.replies.assign({"25", "25"});
            // The copy is taken after the leftover record and the indexes are set up, so the
            // comparison sees just what the command did.
            auto before = std::make_unique<CloudDocument>(f.Doc());
            f.Run(id);
            EXPECT_EQ(memcmp(before.get(), &f.Doc(), sizeof(CloudDocument)), 0)
                << id << " " << stale;
            EXPECT_EQ(f.draws, 0);
            EXPECT_TRUE(f.asked.empty());
            EXPECT_TRUE(f.pickedFrom.empty());
            EXPECT_TRUE(f.opened.empty());
            EXPECT_TRUE(f.host.messages.empty());
        }
    }
}

TEST(WordCommands, OtherIdsAreNotWordCommands) {
    CommandFixture f;
    // 658, 671 and 810 lie right next to the ranges in use, 801 is a gap inside one, and 600 is
    // the id the context menu gives its separators.
    for (int id : {400, 600, 658, 671, 801, 810, 1000})
        EXPECT_FALSE(RunWordCommand(f.state, f.engine, f.services, id)) << id;
}

TEST(WordCommands, AddSimilarWordPlacesPromptAndPointer) {
    struct Case {
        QPoint pointer;
        std::optional<QPoint> promptAt;
    };
    // The prompt opens 100 left of and 200 above the pointer: (1300, 800) gives (1200, 600). (100,
    // 200) just reaches (0, 0); one step less in either direction would be negative, and then no
    // position is passed on.
    const Case cases[] = {
        {{1300, 800}, QPoint(1200, 600)},
        {{100, 200}, QPoint(0, 0)},
        {{99, 800}, std::nullopt},
        {{500, 150}, std::nullopt},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        f.pointer = c.pointer;
        f.replies = {"clouds"};
        f.Run(668);
        ASSERT_EQ(f.asked.size(), 1u);
        EXPECT_EQ(f.asked[0].topLeft, c.promptAt);
        // The pointer rests on the new word: canvas (150 + 5, 50 + 5) on the screen.
        EXPECT_EQ(f.pointerMoves, std::vector<QPoint>{QPoint(155, 55) + kCanvasOnScreen});
        // The new word's place does not depend on the pointer; the pointer is brought to the word
        // instead.
        EXPECT_EQ(f.Box(3), QRect(150, 50, 60, 40));
    }
}

TEST(WordCommands, AddSimilarWordWithAFullTableBeeps) {
    CommandFixture f;
    while (f.Doc().Settings.CloudWordCount < kMaxCloudWords) f.AddWord("w", QRect(0, 0, 5, 5));
    auto before = std::make_unique<CloudDocument>(f.Doc());
    f.replies = {"more"};
    // The full table is noticed before the prompt, so the prepared reply is not used and nobody
    // types a word in vain.
    f.Run(668);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_TRUE(f.asked.empty());
    EXPECT_EQ(memcmp(before.get(), &f.Doc(), sizeof(CloudDocument)), 0);
}

TEST(WordCommands, AddSimilarWordWhenTheTableFillsWhileAsking) {
    CommandFixture f;
    // The table has room when the command starts and none when the answer arrives, so the count
    // must be checked again after the prompt; the late word would otherwise be written past the
    // last record.
    f.services.askText = [&f](const TextRequest&) {
        // Another command runs inside the box's wait and fills the table.
        while (f.Doc().Settings.CloudWordCount < kMaxCloudWords) f.AddWord("w", QRect(0, 0, 5, 5));
        return QString("late");
    };
    f.Run(668);
    EXPECT_EQ(f.Doc().Settings.CloudWordCount, kMaxCloudWords);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.draws, 0);
}

TEST(WordCommands, PromptActsOnTheWordItWasOpenedFor) {
    CommandFixture f;
    // The command has to remember its word before it asks. Reading ContextWord again afterwards
    // would rename "first" instead.
    f.services.askText = [&f](const TextRequest&) {
        f.state.ContextWord = f.first;  // a right-click on another word meanwhile
        return QString("Renamed");
    };
    f.Run(669);
    EXPECT_EQ(ReadText(f.Word(f.word).Text), "Renamed");
    EXPECT_EQ(ReadText(f.Word(f.first).Text), "first");
}

TEST(WordCommands, RepliesOutsideTheCodePageAreKeptWhole) {
    CommandFixture f;
    // The last character is outside the code page; the rename turns the document into UTF-8 and so
    // loses nothing of the reply.
    f.replies = {QString::fromUtf8("caf\u00e9 \u4e91")};
    f.Run(669);
    EXPECT_EQ(FieldText(f.Doc(), f.Word(f.word).Text), "caf\u00e9 \u4e91");
    EXPECT_TRUE(IsUtf8Document(f.Doc()));
}

TEST(WordCommands, InformationBox) {
    CommandFixture f;
    f.Word(f.word).FontSize = 24;
    // An empty target is shown as "<no target>", and a manual colour that was not set as "Not
    // assigned". The RGB line comes from DrawColor, 0x0000FF, red first.
    StoreText(f.Word(f.word).Target, "");
    f.Run(800);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].title, "Word Information");
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(f.host.messages[0].text,
              "Word:    cloud\r\n\r\nFreqency:  12\r\nFont Size:   24\r\nRotation: None\r\n"
              "RGB:   255 0 0\r\nManual RGB:  Not assigned\r\nTarget:  <no target>");
    EXPECT_EQ(f.draws, 0);
}

TEST(WordCommands, OpenTarget) {
    QTemporaryDir dir;
    QString file = dir.filePath("notes.txt");
    QFile out(file);
    // The file must really exist, because a plain path is opened as a local file in the case
    // below, while a word such as "cloud" that names no file just beeps.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("hello");
    out.close();
    struct Case {
        const char* name;
        QString target;
        QString text;
        bool openSucceeds;
        std::optional<QUrl> opened;
        int beeps;
    };
    // Blanks around a target are cut off, and a target of blanks counts as none, so the word's own
    // text is tried. In the last case the address does reach the desktop, whose failure then
    // causes the beep.
    const Case cases[] = {
        {"web address", "  https://example.org/a  ", "cloud", true, QUrl("https://example.org/a"),
         0},
        {"existing file", file, "cloud", true, QUrl::fromLocalFile(file), 0},
        {"own text when no target", "", "mailto:me@example.org", true,
         QUrl("mailto:me@example.org"), 0},
        {"own text naming nothing", "   ", "cloud", true, std::nullopt, 1},
        {"desktop fails", "http://example.org/", "cloud", false, QUrl("http://example.org/"), 1},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        StoreText(f.Word(f.word).Target, c.target.toStdString());
        StoreText(f.Word(f.word).Text, c.text.toStdString());
        f.openSucceeds = c.openSucceeds;
        f.Run(803);
        if (c.opened)
            EXPECT_EQ(f.opened, std::vector<QUrl>{*c.opened}) << c.name;
        else
            EXPECT_TRUE(f.opened.empty()) << c.name;
        EXPECT_EQ(f.host.beeps, c.beeps) << c.name;
        EXPECT_EQ(f.draws, 0);
    }
}

TEST(WordContextMenu, ItemsInOrder) {
    // Id 600 with an empty text marks a separator; the other rows are compared with the menu by
    // position.
    const std::vector<std::pair<int, QString>> expected = {
        {800, "Information"},
        {600, ""},
        {802, "Set Target"},
        {803, "Open Target"},
        {600, ""},
        {804, "Clear Target"},
        {805, "Clear All Targets"},
        {600, ""},
        {806, "Remove From Cloud"},
        {600, ""},
        {661, "Move Up"},
        {662, "Move Down"},
        {659, "Move Left"},
        {660, "Move Right"},
        {600, ""},
        {667, "Change Color"},
        {670, "Change Font Size"},
        {600, ""},
        {669, "Rename Word"},
        {668, "Add Similar Word"},
        {600, ""},
        {807, "Remove Rotation"},
        {808, "Set Rotate CCW"},
        {809, "Set Rotate CW"},
        {600, ""},
        {900, "Undo"},
        {901, "Redo"},
    };
    std::vector<int> triggered;
    QWidget parent;
    // The callback records ids as they arrive, which ties each visible text to the command it
    // sends.
    QMenu* menu = BuildWordContextMenu(&parent, [&](int id, int code) {
        EXPECT_EQ(code, 0);
        triggered.push_back(id);
    });
    const QList<QAction*> actions = menu->actions();
    // Stops on a different length, since the loop below indexes expected by the menu's positions.
    ASSERT_EQ(actions.size(), int(expected.size()));
    std::vector<int> ids;
    for (int k = 0; k < actions.size(); ++k) {
        EXPECT_EQ(actions[k]->isSeparator(), expected[k].first == 600) << k;
        EXPECT_EQ(actions[k]->text(), expected[k].second) << k;
        if (!actions[k]->isSeparator()) {
            // Separators are skipped, so both lists hold just the ids of real items in menu order.
            actions[k]->trigger();
            ids.push_back(expected[k].first);
        }
    }
    EXPECT_EQ(triggered, ids);
}

}  // namespace

namespace {

using namespace editing_test;

TEST(WordCommandsWithFonts, RenameMeasuresInTheCloudFont) {
    EditingFixture f;
    QWidget window;
    QWidget canvas(&window);
    // The canvas offset (2, 2) is passed in here and comes back in the last check, where canvas
    // point (5, 5) is widget point (7, 7).
    EditingServices services =
        ProgramEditingServices(f.engine, &window, &canvas, QPoint(2, 2), nullptr);
    // The prompt and the redraw are replaced so that the test neither waits for a user nor needs a
    // drawn cloud; measuring stays with the program's services.
    services.askText = [](const TextRequest&) { return QString("Wolkenkratzer"); };
    services.drawCloud = [] {};
    f.Doc().Settings.WordMarginHor = 3;
    f.Doc().Settings.WordMarginVert = 1;
    int i = f.AddWord("sky", QRect(40, 50, 10, 10), 1, 24);
    f.state.ContextWord = i;
    RunWordCommand(f.state, f.engine, services, 669);
    TextExtent extent = MeasureWordText(f.engine.render, f.Doc(), "Wolkenkratzer", 24);
    // Guards the next check: a measurement that failed with a tiny extent could otherwise agree
    // with an equally wrong box.
    EXPECT_GT(extent.width, 100);
    // The margins count on both sides, 2 * 3 = 6 in width and 2 * 1 = 2 in height, and the old 10
    // by 10 box keeps just its corner.
    EXPECT_EQ(f.Box(i), QRect(40, 50, extent.width + 6, extent.height + 2));
    EXPECT_EQ(services.screenFromCanvas(QPoint(5, 5)), canvas.mapToGlobal(QPoint(7, 7)));
}

}  // namespace

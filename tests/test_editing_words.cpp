/*
 * Checks the functions that find, describe, measure, change and drag single words, called directly
 * on a document without a window. Most tests run a table of cases, each on a fresh fixture, so
 * that one case cannot influence the next. Edits return a result that tells a refusal from a
 * change, and the tests compare it with the stored record and its box. The boxes are predictable
 * because the fixture measures 10 pixels a character and twice the font size in height.
 */
#include <gtest/gtest.h>
#include <memory>

#include "editing/word_edit.h"
#include "test_editing_support.h"

namespace {

using namespace editing_test;

TEST(WordHitTest, LowerIndexWinsEdgesOutsideHiddenPassedOver) {
    EditingFixture f;
    int a = f.AddWord("alpha", QRect(100, 100, 100, 50));  // (100,100)-(200,150)
    int b = f.AddWord("beta", QRect(150, 120, 100, 50));   // (150,120)-(250,170)
    int hidden = f.AddWord("hidden", QRect(0, 0, 50, 50));
    f.Word(hidden).Visible = 0;
    int under = f.AddWord("under", QRect(0, 0, 50, 50));
    f.AddWord("beyond", QRect(400, 300, 50, 50));
    f.Doc().Settings.CloudWordCount -= 1;  // the last record is left over from a larger cloud

    struct Case {
        QPoint p;
        int word;
    };
    // Boxes include their left and top edges and exclude the right and bottom ones: alpha covers x
    // 100 to 199, so (199, 149) belongs to it while (200, 130) falls to beta, which covers x 150
    // to 249.
    const Case cases[] = {
        {{160, 130}, a},        // in both boxes: the lower index
        {{199, 149}, a},        // last point inside
        {{200, 130}, b},        // on the right edge line of a
        {{120, 150}, kNoWord},  // on the bottom edge line of a, left of b
        {{249, 169}, b},
        {{250, 169}, kNoWord},
        {{100, 100}, a},
        {{99, 100}, kNoWord},
        {{10, 10}, under},      // the hidden word at the same place is passed
                                // over
        {{410, 310}, kNoWord},  // beyond CloudWordCount
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordAt(f.Doc(), c.p), c.word) << c.p.x() << "," << c.p.y();
}

TEST(WordHitTest, DamagedWordCountStaysInsideTheTable) {
    EditingFixture f;
    // A count beyond the table must not send the search past the last record. A negative one means
    // an empty cloud, so even index 1 is no word.
    f.Doc().Settings.CloudWordCount = 5000;
    EXPECT_EQ(WordAt(f.Doc(), QPoint(5, 5)), kNoWord);
    f.Doc().Settings.CloudWordCount = -3;
    EXPECT_FALSE(IsCloudWord(f.Doc(), 1));
}

TEST(WordReadOut, HoverText) {
    struct Case {
        const char* text;
        const char* target;
        // Red sits in the lowest byte: 0xFF8000 holds 0x00, 0x80 and 0xFF from low to high and
        // reads 0 128 255.
        int32_t color;
        const char* expected;
    };
    // Blanks around text and target are trimmed for display, and a target made of blanks counts as
    // none.
    const Case cases[] = {
        {"cloud", "", 0xFF8000,
         "Word: cloud      Frequency:  12      Color (RGB):   0 128 255      Target:  <no target>"},
        {"  red  ", "   ", 0x0000FF,
         "Word: red      Frequency:  12      Color (RGB):   255 0 0      Target:  <no target>"},
        {"blue", " http://x.org/a b ", 0xFF0000,
         "Word: blue      Frequency:  12      Color (RGB):   0 0 255      Target:  "
         "http://x.org/a b"},
    };
    const auto doc = std::make_unique<CloudDocument>();
    for (const Case& c : cases) {
        WordEntry w{};
        StoreText(w.Text, c.text);
        StoreText(w.Target, c.target);
        w.Frequency = 12;
        w.DrawColor = c.color;
        EXPECT_EQ(HoverText(*doc, w), c.expected);
    }
}

TEST(WordReadOut, InformationTextOfAPlainWord) {
    const auto doc = std::make_unique<CloudDocument>();
    WordEntry w{};
    StoreText(w.Text, "cloud");
    StoreText(w.Target, "");
    w.Frequency = 12;
    w.FontSize = 24;
    w.Rotation = 0;
    w.DrawColor = 0x0000FF;
    w.ManualColor = kNoColor;
    EXPECT_EQ(WordInformationText(*doc, w),
              "Word:    cloud\r\n"
              "\r\n"
              "Freqency:  12\r\n"
              "Font Size:   24\r\n"
              "Rotation: None\r\n"
              "RGB:   255 0 0\r\n"
              "Manual RGB:  Not assigned\r\n"
              "Target:  <no target>");
}

TEST(WordReadOut, InformationLinesThatVary) {
    struct Case {
        // 5 reads CCW and 6 reads CW, while 0 and 4 both read None. The values 7 and -1 leave the
        // line empty after its label.
        int32_t rotation;
        // Black, 0x000000, is a real choice and is printed as numbers; kNoColor reads "Not
        // assigned".
        int32_t manual;
        const char* target;
        const char* rotationLine;
        const char* manualLine;
        const char* targetLine;
    };
    const Case cases[] = {
        {5, 0x00FF00, "  ", "Rotation: CCW", "Manual RGB:   0 255 0", "Target:  <no target>"},
        {6, 0x000000, "a.txt", "Rotation: CW", "Manual RGB:   0 0 0", "Target:  a.txt"},
        {4, kNoColor, "", "Rotation: None", "Manual RGB:  Not assigned", "Target:  <no target>"},
        {7, kNoColor, "", "Rotation: ", "Manual RGB:  Not assigned", "Target:  <no target>"},
        {-1, kNoColor, "", "Rotation: ", "Manual RGB:  Not assigned", "Target:  <no target>"},
    };
    const auto doc = std::make_unique<CloudDocument>();
    for (const Case& c : cases) {
        WordEntry w{};
        StoreText(w.Text, "x");
        StoreText(w.Target, c.target);
        w.Rotation = c.rotation;
        w.ManualColor = c.manual;
        w.Frequency = -2;
        QStringList lines = QString::fromStdString(WordInformationText(*doc, w)).split("\r\n");
        // Has to stop the test on a mismatch, since the indexes below run up to 7.
        ASSERT_EQ(lines.size(), 8);
        // The sign takes the place of the blank printed before a positive number: -2 follows one
        // space, 12 follows two.
        EXPECT_EQ(lines[2], "Freqency: -2");
        EXPECT_EQ(lines[4], c.rotationLine);
        EXPECT_EQ(lines[6], c.manualLine);
        EXPECT_EQ(lines[7], c.targetLine);
    }
}

TEST(WordBox, MeasuredForTextSizeRotationAndMargins) {
    // "cloud" at size 15 measures 50 by 30; margins 5 across and 2 down.
    struct Case {
        int32_t allowRotation;
        int32_t rotation;
        int width;
        int height;
    };
    // Flat, the box is 50 + 2*5 by 30 + 2*2, or 60 by 34. Turned, the text sides swap but the
    // margins do not: 30 + 2*5 by 50 + 2*2, or 40 by 54. Turning takes AllowRotation as well as
    // rotation 5 or 6.
    const Case cases[] = {
        {0, 0, 60, 34}, {0, 5, 60, 34}, {0, 6, 60, 34}, {1, 0, 60, 34},
        {1, 4, 60, 34}, {1, 5, 40, 54}, {1, 6, 40, 54},
    };
    for (const Case& c : cases) {
        EditingFixture f;
        f.Doc().Settings.WordMarginHor = 5;
        f.Doc().Settings.WordMarginVert = 2;
        f.Doc().Settings.AllowRotation = c.allowRotation;
        // The blanks must be trimmed before measuring: all eight characters would give 80 instead
        // of 50. Of the box passed here, just the top left corner survives.
        int i = f.AddWord("  cloud ", QRect(30, 40, 1, 1), 1, 15);
        f.Word(i).Rotation = c.rotation;
        MeasureWordBox(f.Doc(), i, f.services.measure);
        EXPECT_EQ(f.Box(i), QRect(30, 40, c.width, c.height))
            << c.allowRotation << " " << c.rotation;
    }
}

TEST(WordBox, SetRotationTurnsTheBoxWhateverAllowRotation) {
    for (int32_t allow : {0, 1}) {
        EditingFixture f;
        f.Doc().Settings.AllowRotation = allow;
        int i = f.AddWord("abcdefgh", QRect(10, 20, 80, 30), 1, 15);  // 80 by 30
        // Unlike MeasureWordBox, this turns the box even when AllowRotation is 0.
        SetWordRotation(f.Doc(), i, kRotationDown, f.services.measure);
        EXPECT_EQ(f.Word(i).Rotation, kRotationDown);
        EXPECT_EQ(f.Box(i), QRect(10, 20, 30, 80));
        SetWordRotation(f.Doc(), i, kRotationUp, f.services.measure);
        // The word already stands upright, so going from down to up must not swap the sides a
        // second time.
        EXPECT_EQ(f.Box(i), QRect(10, 20, 30, 80));
        SetWordRotation(f.Doc(), i, 0, f.services.measure);
        EXPECT_EQ(f.Word(i).Rotation, 0);
        EXPECT_EQ(f.Box(i), QRect(10, 20, 80, 30));
    }
}

TEST(WordEdit, ChangeFontSizeReplies) {
    struct Case {
        const char* reply;
        EditResult result;
        int32_t size;
    };
    // Halves round to the even number: 24.5 becomes 24 and 25.5 becomes 26. The current size is
    // compared with the unrounded reply, so 20.0 is refused while 20.4 counts as a change although
    // 20 is stored. 1000 is still accepted and 1001 is not; 0.4, which rounds to 0, is refused.
    const Case cases[] = {
        {"24.5", EditResult::Changed, 24},
        {"25.5", EditResult::Changed, 26},
        {" 30 ", EditResult::Changed, 30},
        {"20.4", EditResult::Changed, 20},  // differs before rounding
        {"60", EditResult::Changed, 60},    // above FontSizeMax, drawn at that size
        {"1000", EditResult::Changed, 1000},
        {"20", EditResult::Refused, 20},
        {" 20", EditResult::Refused, 20},
        {"20.0", EditResult::Refused, 20},
        {"", EditResult::Refused, 20},
        {"   ", EditResult::Refused, 20},
        {"abc", EditResult::Refused, 20},
        {"0.4", EditResult::Refused, 20},
        {"-5", EditResult::Refused, 20},
        {"1001", EditResult::Refused, 20},
        {"1e12", EditResult::Refused, 20},
    };
    for (const Case& c : cases) {
        EditingFixture f;
        int i = f.AddWord("cloud", QRect(30, 40, 50, 40), 1, 20);
        EXPECT_EQ(ChangeFontSize(f.Doc(), i, c.reply, f.services.measure), c.result) << c.reply;
        EXPECT_EQ(f.Word(i).FontSize, c.size) << c.reply;
        // Five characters stay 50 wide whatever the size, and the height follows at twice the font
        // size, so 24 gives 48. A refusal keeps the old box.
        QRect expected =
            c.result == EditResult::Changed ? QRect(30, 40, 50, 2 * c.size) : QRect(30, 40, 50, 40);
        EXPECT_EQ(f.Box(i), expected) << c.reply;
    }
}

TEST(WordEdit, RenameReplies) {
    struct Case {
        const char* reply;
        EditResult result;
        const char* stored;  // the field as read, and what is measured
    };
    // The reply is trimmed before it is compared with the current text, but case counts: "Cloud"
    // is a change, " cloud  " is not.
    const Case cases[] = {
        {"Cloud", EditResult::Changed, "Cloud"}, {"  sky ", EditResult::Changed, "sky"},
        {"cloud", EditResult::Refused, "cloud"}, {" cloud  ", EditResult::Refused, "cloud"},
        {"", EditResult::Refused, "cloud"},      {"   ", EditResult::Refused, "cloud"},
    };
    for (const Case& c : cases) {
        EditingFixture f;
        int i = f.AddWord("cloud", QRect(30, 40, 50, 40), 7, 20);
        f.Word(i).DrawColor = 0x123456;
        EXPECT_EQ(RenameWord(f.Doc(), i, c.reply, f.services.measure), c.result) << c.reply;
        EXPECT_EQ(ReadText(f.Word(i).Text), c.stored);
        // The width comes from the trimmed text: "  sky " gives 30, not 60.
        EXPECT_EQ(f.Box(i).width(), 10 * int(strlen(c.stored)));
        EXPECT_EQ(f.Word(i).Frequency, 7);
        EXPECT_EQ(f.Word(i).DrawColor, 0x123456);
    }
    EditingFixture f;
    int i = f.AddWord("cloud", QRect(30, 40, 50, 40));
    RenameWord(f.Doc(), i, " sky", f.services.measure);
    // The four typed characters keep their leading blank; the fifth is a blank that pads the
    // field.
    EXPECT_EQ(std::string(f.Word(i).Text.data(), 5), " sky ");  // kept as typed
}

TEST(WordEdit, AddSimilarWordCopiesTheRecordUnderTheNewText) {
    EditingFixture f;
    f.AddWord("first", QRect(0, 0, 50, 40));
    int i = f.AddWord("cloud", QRect(200, 100, 60, 30), 9, 15);
    WordEntry& w = f.Word(i);
    StoreText(w.Target, "http://example.org/");
    w.Rotation = 3;
    w.ManualColor = 0x00AA00;
    w.DrawColor = 0x00AA00;
    // The copy goes after the last word: the count rises from 2 to 3, and 3 is also the index
    // returned.
    int n = AddSimilarWord(f.Doc(), i, "clouds", f.services.measure);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(f.Doc().Settings.CloudWordCount, 3);
    const WordEntry& copy = f.Word(n);
    EXPECT_EQ(ReadText(copy.Text), "clouds");
    EXPECT_EQ(f.Box(n), QRect(150, 50, 60, 30));  // measured for "clouds", then 50 up and left
    EXPECT_EQ(ReadText(copy.Target), "http://example.org/");
    EXPECT_EQ(copy.Frequency, 9);
    EXPECT_EQ(copy.FontSize, 15);
    EXPECT_EQ(copy.Rotation, 3);
    EXPECT_EQ(copy.Visible, 1);
    EXPECT_EQ(copy.ManualColor, 0x00AA00);
    EXPECT_EQ(f.Box(i), QRect(200, 100, 60, 30));  // the original stays
}

TEST(WordEdit, AddSimilarWordRefusals) {
    struct Case {
        const char* name;
        int count;
        int index;
        const char* reply;
    };
    const Case cases[] = {
        {"empty reply", 3, 1, ""},
        {"table full", kMaxCloudWords, 1, "x"},
        {"not a cloud word", 3, 4, "x"},
        {"no context word yet", 3, 0, "x"},
    };
    for (const Case& c : cases) {
        EditingFixture f;
        for (int k = 0; k < c.count; ++k) f.AddWord("w", QRect(k, 0, 10, 10));
        // Snapshot of the whole document: a refusal must leave no trace, neither a raised count
        // nor a half-written record.
        auto before = std::make_unique<CloudDocument>(f.Doc());
        EXPECT_EQ(AddSimilarWord(f.Doc(), c.index, c.reply, f.services.measure), kNoWord) << c.name;
        EXPECT_EQ(memcmp(before.get(), &f.Doc(), sizeof(CloudDocument)), 0) << c.name;
    }
    EditingFixture f;
    int i = f.AddWord("cloud", QRect(0, 0, 50, 40));
    int n = AddSimilarWord(f.Doc(), i, "   ", f.services.measure);  // blanks are a reply
    ASSERT_EQ(n, 2);
    // The trimmed text has no characters and the fixture sets the horizontal margin to 0, so the
    // box has no width.
    EXPECT_EQ(f.Box(n).width(), 0);
}

TEST(WordEdit, Targets) {
    EditingFixture f;
    int i = f.AddWord("cloud", QRect(0, 0, 50, 40));
    StoreText(f.Word(i).Target, "old.txt");
    // An empty or blank reply keeps the old target; removing it takes ClearTarget.
    EXPECT_EQ(SetTarget(f.Doc(), i, ""), EditResult::Unchanged);
    EXPECT_EQ(SetTarget(f.Doc(), i, "   "), EditResult::Unchanged);
    EXPECT_EQ(ReadText(f.Word(i).Target), "old.txt");
    EXPECT_EQ(SetTarget(f.Doc(), i, " new.txt"), EditResult::ChangedNoRedraw);
    EXPECT_EQ(std::string(f.Word(i).Target.data(), 9), " new.txt ");
    EXPECT_EQ(TargetToOpen(f.Doc(), f.Word(i)), "new.txt");
    EXPECT_EQ(ClearTarget(f.Doc(), i), EditResult::ChangedNoRedraw);
    EXPECT_EQ(ReadText(f.Word(i).Target), "");
    // Without a target, the word's own text is what gets opened.
    EXPECT_EQ(TargetToOpen(f.Doc(), f.Word(i)), "cloud");
}

TEST(WordEdit, ClearAllTargetsLeavesRecordZero) {
    EditingFixture f;
    f.AddWord("a", QRect(0, 0, 10, 10));
    // Of these, only record 1 lies within the word count; 500 and 1000 are beyond it and must be
    // cleared as well.
    for (int k : {0, 1, 500, 1000}) StoreText(f.Word(k).Target, "t" + std::to_string(k));
    ClearAllTargets(f.Doc());
    EXPECT_EQ(ReadText(f.Word(0).Target), "t0");
    for (int k : {1, 500, 1000}) EXPECT_EQ(ReadText(f.Word(k).Target), "") << k;
}

TEST(WordDrag, FollowsThePointerWhereverThePressWas) {
    EditingFixture f;
    int i = f.AddWord("cloud", QRect(100, 100, 60, 30));
    f.state.ActiveWord = i;
    StartDrag(f.state, f.Doc(), QPoint(400, 300));  // far from the word
    EXPECT_EQ(f.Box(i), QRect(100, 100, 60, 30));   // a press alone moves nothing
    EXPECT_TRUE(DragStep(f.state, f.Doc(), QPoint(410, 295)));
    EXPECT_TRUE(DragStep(f.state, f.Doc(), QPoint(415, 293)));
    EXPECT_TRUE(f.state.dragging);
    // The steps add up to the pointer's whole path without counting any part twice: (+10, -5) and
    // (+5, -2) make (+15, -7), so (100, 100) becomes (115, 93).
    EXPECT_EQ(f.Box(i), QRect(115, 93, 60, 30));
}

TEST(WordDrag, WithoutAnActiveWordNothingMoves) {
    // With one word in the cloud, 2 is just past the count; that record must stay untouched too.
    for (int active : {kNoWord, 0, 2}) {
        EditingFixture f;
        int i = f.AddWord("cloud", QRect(100, 100, 60, 30));
        f.state.ActiveWord = active;
        StartDrag(f.state, f.Doc(), QPoint(0, 0));
        EXPECT_FALSE(DragStep(f.state, f.Doc(), QPoint(50, 50)));
        EXPECT_EQ(f.Box(i), QRect(100, 100, 60, 30));
        EXPECT_EQ(f.Word(2).Left, 0);
    }
}

TEST(WordDrag, FarPointerPositionsSaturateInsteadOfWrapping) {
    EditingFixture f;
    int i = f.AddWord("cloud", QRect(100, 100, 60, 30));
    f.state.ActiveWord = i;
    // The pointer will travel 4000000000, more than an int32_t holds. Wrapped, that would be
    // -294967296 and throw the word far to the left.
    StartDrag(f.state, f.Doc(), QPoint(-2000000000, 0));
    DragStep(f.state, f.Doc(), QPoint(2000000000, 0));
    EXPECT_EQ(f.Word(i).Left, std::numeric_limits<int32_t>::max());
    // Whatever happens to the width at the limit, Right must not end up below Left, which would
    // turn the box inside out.
    EXPECT_LE(f.Word(i).Left, f.Word(i).Right);
}

}  // namespace

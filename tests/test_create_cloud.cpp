/*
 * Runs CreateCloud on an Engine whose host replaces the window, and follows a cloud from source
 * text through counting, placement and drawing to the status line and the list of words that did
 * not fit. The host records calls in order, so tests can check what happened and also when.
 * Settings, source text and canvas size have to be set before the call, while the results are read
 * from the document, the engine's states and the host. The two text builders, CreateStatusText and
 * SkipListMessage, are also tested directly, and the last test checks that a cancelled run leaves
 * the earlier cloud in place.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "render/render_state.h"

namespace {

// Writes every call of the engine into one log, in order.
struct LoggingHost : EngineHost {
    QSize canvas{400, 300};
    QString source;
    // A starting value that differs from the empty status, so a status never written can be told
    // from one that was cleared.
    QString status = "untouched";
    std::vector<std::string> log;
    struct Message {
        QString text, title;
        MessageIcon icon;
    };
    std::vector<Message> messages;

    QSize CanvasSize() override { return canvas; }
    QString SourceText() override { return source; }
    void SetStatusText(const QString& text) override {
        status = text;
        log.push_back("status:" + text.toStdString());
    }
    void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
        log.push_back("message");
    }
    void Beep() override { log.push_back("beep"); }
    void SetWaitPointer(bool on) override { log.push_back(on ? "wait" : "normal"); }
    // Only records the request, so the test of the locked cloud does not really wait.
    void Pause(int ms) override { log.push_back("pause:" + std::to_string(ms)); }
    void CanvasChanged(const QRect&) override { log.push_back("canvas"); }
};

class CreateTest : public ::testing::Test {
  protected:
    // EveryWordLeftOutReportsAnEmptyCloud also calls this by hand to get a new engine. The host is
    // not reset here, so its log, messages and canvas carry over.
    void SetUp() override {
        engine = std::make_unique<Engine>();
        ResetCloud(*engine->doc, "/nowhere/");
        StoreText(engine->doc->Settings.FontName, "DejaVu Sans");
        // With the background picture off, the canvas is plain, and no picture file is needed.
        engine->doc->Settings.UseBGImage = 0;
        engine->settings.MaxIterations = 2000;
        engine->host = &host;
        // A fixed seed makes the random placement repeat from run to run.
        SeedRandom(engine->random, 1);
    }
    // Goes through the engine on each call, so it reaches the new document after SetUp has
    // replaced the engine.
    CloudSettings& S() { return engine->doc->Settings; }
    WordEntry& W(int i) { return engine->doc->Words[i]; }
    // Records count from 1, so the words are read from 1 up to and including CloudWordCount, in
    // table order.
    std::vector<std::string> CloudWords() {
        std::vector<std::string> out;
        for (int i = 1; i <= S().CloudWordCount; ++i) out.push_back(ReadText(W(i).Text));
        return out;
    }
    // Declared before the engine and so destroyed after it: the engine holds a plain pointer to
    // the host.
    LoggingHost host;
    std::unique_ptr<Engine> engine;
};

TEST_F(CreateTest, LockedCloudChangesNothing) {
    host.source = "some words here";
    S().CloudLock = 1;
    S().Pattern = kPatternRandom;
    const std::vector<std::byte> before(DocumentBytes(*engine->doc).begin(),
                                        DocumentBytes(*engine->doc).end());
    CreateCloud(*engine);
    // The full log is compared. It has no "wait" and no "canvas" entry, so the refusal came before
    // any counting or drawing.
    EXPECT_EQ(host.log, (std::vector<std::string>{"status:Design change attempted - blocked!",
                                                  "beep", "pause:500", "beep"}));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), DocumentBytes(*engine->doc).begin()));
    EXPECT_TRUE(engine->render.CloudBitmap.isNull());
}

TEST_F(CreateTest, TextWithoutWordsDrawsAnEmptyCloud) {
    // A null text and one made only of separators and digits must both count as having no words.
    for (QString text : {QString(), QString(" ,.;!? \r\n 1234 ")}) {
        host.log.clear();
        host.source = text;
        // A count left from an earlier cloud, which has to drop to 0 even though no word is found.
        S().CloudWordCount = 7;
        CreateCloud(*engine);
        EXPECT_EQ(S().CloudWordCount, 0);
        // The canvas is still redrawn and the status cleared, with the wait pointer set around the
        // whole run.
        EXPECT_EQ(host.log, (std::vector<std::string>{"wait", "canvas", "status:", "normal"}));
        EXPECT_TRUE(host.messages.empty());
        ASSERT_FALSE(engine->render.CanvasPicture.isNull());
        EXPECT_EQ(engine->render.CanvasPicture.pixel(10, 10), 0xFFFFFFFFu);  // only the background
    }
}

TEST_F(CreateTest, EveryWordLeftOutReportsAnEmptyCloud) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing; all they change
        // comes in as arguments.
        void (*leaveOut)(CloudSettings&, AnalysisState&);
        std::string AnalysisState::*skipList;
    };
    // Each case leaves out all three words by a different rule and names the list they must end up
    // in. "two" is the most frequent with 2 uses, far below 10, and "three" is the longest with 5
    // letters, below 6.
    const Case cases[] = {
        {"excluded",
         [](CloudSettings& s, AnalysisState& a) {
             s.HideExcludedWords = 1;
             a.ExclusionList = " one two three ";
         },
         &AnalysisState::ExcludedWords},
        {"rare", [](CloudSettings& s, AnalysisState&) { s.LowestAllowedFrequency = 10; },
         &AnalysisState::InfrequentWords},
        {"short", [](CloudSettings& s, AnalysisState&) { s.MinWordWidth = 6; },
         &AnalysisState::ShortWords},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so the exclusion or limit of one case does not act on the
        // next.
        SetUp();
        // An earlier cloud left its counts and tries behind.
        host.source = "alpha beta gamma delta epsilon zeta theta iota kappa lambda";
        host.canvas = QSize(120, 60);
        S().Pattern = kPatternRandom;
        S().FontSizeMin = 30;
        S().FontSizeMax = 40;
        CreateCloud(*engine);
        // Makes sure there really are old tries to clear; otherwise "Iterations: 0" below would
        // prove nothing.
        ASSERT_GT(engine->placement.TotalIterations, 0) << c.name;

        host.source = "one two two three";
        host.messages.clear();
        c.leaveOut(S(), engine->analysis);
        CreateCloud(*engine);
        EXPECT_EQ(S().CloudWordCount, 0) << c.name;
        EXPECT_EQ(host.status,
                  "Source Words:  4    Unique Source Words:  3    Words in Cloud:  0    "
                  "Iterations: 0")
            << c.name;
        EXPECT_TRUE(host.messages.empty()) << c.name;
        // A line break comes before each word, the first included. "two" leads with 2 uses, then
        // "one" and "three" with 1 each in alphabetical order.
        EXPECT_EQ(engine->analysis.*c.skipList, "\r\ntwo\r\none\r\nthree") << c.name;
    }
}

TEST_F(CreateTest, RandomCloudReportsItsCounts) {
    // Upper and lower case count as one word, so "cat" is found 4 times and "the" 3 times. There
    // are 11 words before the line break and 3 after it, 14 in all, and 9 different ones. The
    // single letter "a" is counted in the source but is missing from the cloud, which leaves 8.
    host.source = "The cat, the CAT and the Cat sat on a mat\r\nwith another cat";
    S().Pattern = kPatternRandom;
    CreateCloud(*engine);
    EXPECT_EQ(CloudWords(), (std::vector<std::string>{"cat", "the", "and", "another", "mat", "on",
                                                      "sat", "with"}));
    EXPECT_EQ(S().WordsInSource, 14);
    EXPECT_EQ(S().UniqueWordsInSource, 9);
    EXPECT_EQ(S().MaxFreq, 4);
    EXPECT_EQ(W(1).FontSize, 48);
    EXPECT_EQ(S().VisibleWords, 8);
    // The number of tries depends on the random placement, so it is taken from the engine and not
    // written out here.
    EXPECT_EQ(host.status.toStdString(),
              "Source Words:  14    Unique Source Words:  9    Words in Cloud:  8    Iterations: " +
                  std::to_string(engine->placement.TotalIterations));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.log.front(), "wait");
    EXPECT_EQ(host.log.back(), "normal");
}

TEST(CreateStatusText, NumbersCarryTheirBlankAndIterationsAreGrouped) {
    CloudSettings s{};
    s.WordsInSource = 120;
    s.UniqueWordsInSource = 57;
    s.VisibleWords = 50;
    // Each of the three word counts keeps a place for its sign: 120 follows two blanks, while -3
    // below follows one blank and its minus. Only the iterations are grouped by thousands.
    EXPECT_EQ(CreateStatusText(s, 1234).toStdString(),
              "Source Words:  120    Unique Source Words:  57    Words in Cloud:  50    "
              "Iterations: 1,234");
    s.WordsInSource = INT_MAX;
    s.UniqueWordsInSource = -3;
    s.VisibleWords = 0;
    EXPECT_EQ(CreateStatusText(s, 0).toStdString(),
              "Source Words:  2147483647    Unique Source Words: -3    Words in Cloud:  0    "
              "Iterations: 0");
    // This number is beyond 32 bits, so the tries must be carried and formatted in 64 bits.
    EXPECT_TRUE(CreateStatusText(s, 1234567890123).endsWith("Iterations: 1,234,567,890,123"));
}

// Gives "\r\nw1\r\nw2" for 2, with the break before each word as in an unplaced list. substr(2)
// then removes the first break, which is the form the message and the stored list have.
std::string Lines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += "\r\nw" + std::to_string(i);
    return out;
}

TEST(SkipListMessage, ListsUpToTwentyFiveWordsAndCountsMore) {
    struct Case {
        std::string unplaced;
        bool timedOut;
        std::string message;
        // Line breaks at both ends are stripped before the lines are counted. A list with nothing
        // left gives no message, even when time ran out. Up to 25 lines are listed and from 26 on
        // only their number is given, while the stored list still keeps every word.
        std::string stored;
    } const cases[] = {
        {"", false, "", ""},
        {"\r\n\r\n", true, "", ""},
        {"\r\nlion\r\ntiger\r\nbear", true,
         "Ran out of time. Unable to place these words in the cloud "
         "space:\r\n\r\nlion\r\ntiger\r\nbear",
         "lion\r\ntiger\r\nbear"},
        {"\r\n\r\nfox\r\n\r\n", false, "These words would not fit in the cloud space:\r\n\r\nfox",
         "fox"},
        {Lines(25), false,
         "These words would not fit in the cloud space:\r\n\r\n" + Lines(25).substr(2),
         Lines(25).substr(2)},
        {Lines(26), false, "Several (26) words did not fit in the cloud space!",
         Lines(26).substr(2)},
        {Lines(300), true, "Ran out of time. Unable to place 300 words in the cloud space!",
         Lines(300).substr(2)},
        // An inner empty line still counts as a line.
        {"\r\na\r\n\r\nb", false, "These words would not fit in the cloud space:\r\n\r\na\r\n\r\nb",
         "a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        // A copy, because SkipListMessage also writes the stripped list back into its argument.
        std::string unplaced = c.unplaced;
        EXPECT_EQ(SkipListMessage(unplaced, c.timedOut).toStdString(), c.message) << c.unplaced;
        EXPECT_EQ(unplaced, c.stored);
    }
}

TEST_F(CreateTest, WordsThatDoNotFitAreAnnounced) {
    // Letters of at least 30 points on a canvas 60 pixels high cannot take ten words, so some are
    // sure to be left over.
    host.canvas = QSize(120, 60);
    engine->settings.MaxIterations = 50;
    // With no time limit the message must be the one about space and not the one about running out
    // of time.
    engine->settings.LimitTime = 0;
    S().Pattern = kPatternRandom;
    S().FontSizeMin = 30;
    S().FontSizeMax = 40;
    host.source = "alpha beta gamma delta epsilon zeta theta iota kappa lambda";
    CreateCloud(*engine);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Skip List");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(
        host.messages[0].text.startsWith("These words would not fit in the cloud space:\r\n\r\n"));
    EXPECT_NE(engine->placement.UnplacedWords.substr(0, 2), "\r\n");  // stored back stripped
    // The source has ten different words, and at least one of them was not placed.
    EXPECT_LT(S().VisibleWords, 10);
    // The message comes after the drawing and before the pointer is restored.
    ASSERT_GE(host.log.size(), 3u);
    EXPECT_EQ(host.log[host.log.size() - 2], "message");
    EXPECT_EQ(host.log.back(), "normal");
}

TEST_F(CreateTest, TargetsTravelWithTheirWords) {
    S().Pattern = kPatternRandom;
    host.source = "apple apple apple pear pear plum";
    CreateCloud(*engine);
    ASSERT_EQ(CloudWords(), (std::vector<std::string>{"apple", "pear", "plum"}));
    // Targets are set by hand after the first run, as a user would between two runs. The second
    // run then has to match them by word and not by record number.
    StoreText(W(1).Target, "https://example.org/apple");
    StoreText(W(3).Target, "/home/user/plum.txt");
    // Record 500 is far past the three words in use; its leftover must be cleared so that no later
    // word inherits it.
    StoreText(W(500).Target, "/stale/leftover");
    // pear now leads, apple moves down, plum is gone, fig is new.
    host.source = "pear pear pear pear apple apple fig";
    CreateCloud(*engine);
    ASSERT_EQ(CloudWords(), (std::vector<std::string>{"pear", "apple", "fig"}));
    // pear takes over record 1 but not the link of apple, which moves to record 2 with its word.
    // fig in record 3 must not receive the link of plum.
    EXPECT_EQ(ReadText(W(1).Target), "");
    EXPECT_EQ(ReadText(W(2).Target), "https://example.org/apple");
    EXPECT_EQ(ReadText(W(3).Target), "");
    EXPECT_EQ(ReadText(W(500).Target), "");
}

TEST_F(CreateTest, UnknownPatternLaysNothingOutAndAnnouncesNothing) {
    host.source = "one two three";
    S().Pattern = kPatternRandom;
    // The tiny canvas and five tries leave words over, so the unplaced list is not empty when the
    // next run starts.
    host.canvas = QSize(30, 20);
    engine->settings.MaxIterations = 5;
    CreateCloud(*engine);
    ASSERT_EQ(host.messages.size(), 1u);
    // Marks each box with a position that no layout on a canvas 400 wide would give, so any
    // placement in the next run would show.
    for (int i = 1; i <= 3; ++i) W(i).Left = 1000 + i;
    S().Pattern = 99;
    host.canvas = QSize(400, 300);
    CreateCloud(*engine);
    EXPECT_EQ(host.messages.size(), 1u);  // the earlier run's words are not announced again
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(W(i).Left, 1000 + i);
}

TEST_F(CreateTest, OrderedRowsComeOutTheSameEveryTime) {
    host.source = "delta alpha charlie bravo alpha echo delta alpha foxtrot golf hotel";
    for (int32_t pattern :
         {kPatternHorizontalFrequency, kPatternHorizontalLength, kPatternHorizontalAlpha}) {
        S().Pattern = pattern;
        CreateCloud(*engine);
        // A full copy, because the next run overwrites the engine's document.
        const CloudDocument first = *engine->doc;
        // Another seed: if the rows drew on the random generator, the boxes would be likely to
        // differ.
        SeedRandom(engine->random, 99);
        CreateCloud(*engine);
        for (int i = 1; i <= S().CloudWordCount; ++i) {
            const WordEntry& a = first.Words[i];
            const WordEntry& b = W(i);
            EXPECT_EQ(ReadText(a.Text), ReadText(b.Text)) << pattern << " record " << i;
            // Gathered in vectors so that a failure prints the four edges and the rotation of both
            // records together.
            EXPECT_EQ(std::vector<int>({a.Left, a.Top, a.Right, a.Bottom, a.Rotation}),
                      std::vector<int>({b.Left, b.Top, b.Right, b.Bottom, b.Rotation}))
                << pattern << " record " << i;
        }
    }
}

TEST_F(CreateTest, RowsOffTheCanvasAreAnnouncedAndRowsMakeNoTries) {
    host.source = "alpha beta gamma delta epsilon zeta theta iota kappa lambda";
    host.canvas = QSize(120, 60);
    engine->settings.MaxIterations = 50;
    // A random run comes first to leave tries and unplaced words behind; the rows that follow must
    // report neither of them as their own.
    S().Pattern = kPatternRandom;
    S().FontSizeMin = 30;
    S().FontSizeMax = 40;
    CreateCloud(*engine);
    ASSERT_EQ(host.messages.size(), 1u);
    ASSERT_GT(engine->placement.TotalIterations, 0);
    S().Pattern = kPatternHorizontalAlpha;
    host.canvas = QSize(300, 110);  // room for the first row only
    CreateCloud(*engine);
    // Only the words whose boxes lie on the canvas are drawn and counted;
    // the others are listed as the random pattern lists its own.
    int visible = 0;
    for (int i = 1; i <= 10; ++i) {
        const WordEntry& w = W(i);
        // The right and bottom edges may equal the canvas size, as they lie one past the last
        // pixel.
        const bool onCanvas = w.Left >= 0 && w.Top >= 0 && w.Right <= host.canvas.width() &&
                              w.Bottom <= host.canvas.height();
        EXPECT_EQ(w.Visible, onCanvas ? 1 : 0) << i;
        visible += onCanvas;
        EXPECT_EQ(w.Rotation, 0);
    }
    // Both kinds of word must occur, or the checks of the count and the list would hold without
    // showing anything.
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 10);
    EXPECT_EQ(S().VisibleWords, visible);
    EXPECT_TRUE(
        host.status.contains(QStringLiteral("Words in Cloud:  ") + QString::number(visible)))
        << host.status.toStdString();
    EXPECT_TRUE(host.status.endsWith("Iterations: 0")) << host.status.toStdString();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[1].text.startsWith("These words would not fit in the cloud space:"))
        << host.messages[1].text.toStdString();
    // Two breaks follow the heading and one stands between neighbouring words. With 4 words
    // visible, 6 are listed, which makes 2 + 5 = 7 breaks.
    EXPECT_EQ(host.messages[1].text.count("\r\n"), 2 + (10 - visible - 1));
}

}  // namespace

namespace {

// A window whose user presses Cancel: while the words are counted, or after
// `looksBeforeCancel` looks of the placement.
struct CancellingHost : LoggingHost {
    bool cancelWhileCounting = false;
    int looksBeforeCancel = 0;
    int looks = 0;
    // Runs the work at once on the calling thread. The cancel flag is set before the work begins,
    // so the work can see it from its first look, and returning false reports the cancel to the
    // caller.
    bool RunAside(const std::function<void(StepProgress&)>& work) override {
        StepProgress progress;
        progress.cancelled = cancelWhileCounting;
        work(progress);
        return !cancelWhileCounting;
    }
    // With looksBeforeCancel at 1 the first look lets the placement go on and the second stops it.
    // The two arguments are not used, so the cancel depends only on the number of looks.
    bool KeepGoing(int64_t, int64_t) override { return ++looks <= looksBeforeCancel; }
};

TEST(CreateCancel, LeavesTheEarlierCloudAsItWas) {
    for (const bool whileCounting : {true, false}) {
        CancellingHost host;
        Engine engine;
        ResetCloud(*engine.doc, "/nowhere/");
        StoreText(engine.doc->Settings.FontName, "DejaVu Sans");
        engine.doc->Settings.UseBGImage = 0;
        engine.doc->Settings.Pattern = kPatternRandom;
        engine.settings.MaxIterations = 2000;
        engine.settings.LimitTime = 0;
        engine.host = &host;
        SeedRandom(engine.random, 1);
        host.source = "one two two three three three";
        // High enough that the first cloud is finished without a cancel and gives a state to
        // compare with.
        host.looksBeforeCancel = 1000000;
        CreateCloud(engine);
        ASSERT_EQ(engine.doc->Settings.CloudWordCount, 3);
        const auto before = std::make_unique<CloudDocument>(*engine.doc);
        const AnalysisState analysisBefore = engine.analysis;
        const PlacementState placementBefore = engine.placement;
        // copy() gives the picture pixels of its own, so nothing painted later can reach the
        // snapshot.
        const QImage pictureBefore = engine.render.CanvasPicture.copy();
        const QString statusBefore = host.status;

        // Many words on a small canvas: the placement looks for a Cancel.
        QString many;
        // The letter pair differs for each of the 400 numbers: 0 gives "waa", 1 gives "wba" and 27
        // gives "wbb". All the words are therefore unique and made of letters only.
        for (int i = 0; i < 400; ++i)
            many += QString("w") + QChar(u'a' + i % 26) + QChar(u'a' + i / 26) + " ";
        host.source = many;
        host.canvas = QSize(120, 80);
        host.cancelWhileCounting = whileCounting;
        // The first run also counted looks, so the counter has to start again or the cancel would
        // come too early.
        host.looks = 0;
        host.looksBeforeCancel = 1;
        host.messages.clear();
        CreateCloud(engine);
        // Compares the whole document as bytes, so a change in any record or setting is found, not
        // only in those named by a test.
        EXPECT_EQ(std::memcmp(engine.doc.get(), before.get(), sizeof(CloudDocument)), 0)
            << whileCounting;
        EXPECT_EQ(engine.analysis.ShortWords, analysisBefore.ShortWords);
        EXPECT_EQ(engine.analysis.SeparatorChars, analysisBefore.SeparatorChars);
        EXPECT_EQ(engine.placement.UnplacedWords, placementBefore.UnplacedWords);
        EXPECT_EQ(engine.placement.TotalIterations, placementBefore.TotalIterations);
        EXPECT_EQ(engine.render.CanvasPicture, pictureBefore);
        EXPECT_EQ(host.status.toStdString(), statusBefore.toStdString());
        EXPECT_TRUE(host.messages.empty());
        // The pointer must be restored on the cancelled path as well, as the last call of the run.
        EXPECT_EQ(host.log.back(), "normal");
        if (!whileCounting) {
            // Proves that the cancel came from the placement: it looked once, went on, and was
            // stopped at a later look.
            EXPECT_GT(host.looks, 1);
        }
    }
}

}  // namespace

/*
 * Runs the report commands on small clouds and word lists built in memory and compares the results
 * file byte for byte. Commands 601, 628, 653 and 654 list the words of the cloud; 651, 652, 655
 * and 656 list words that were left out of it, each list being one string with line breaks between
 * entries. Both groups write the same file, so a new report replaces the last. With nothing to
 * list, a cloud report beeps and a skip report shows a message box, and neither writes a file.
 * Each command is normally given a fresh fixture, so beeps, opened addresses and files do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogs/reports.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

// The text is stored as raw bytes, so a letter such as \xE9 is a single byte here and not UTF-8.
struct CloudWord {
    const char* text;
    int32_t frequency;
    int32_t visible;
};

// Entries are filled from index 1, and the count is the last index used, so three words occupy 1
// to 3 and an empty list gives a count of 0. Only text, frequency and visibility are set.
void FillCloud(Engine& engine, const std::vector<CloudWord>& words) {
    CloudDocument& doc = *engine.doc;
    int i = 0;
    for (const CloudWord& w : words) {
        ++i;
        StoreText(doc.Words[i].Text, w.text);
        doc.Words[i].Frequency = w.frequency;
        doc.Words[i].Visible = w.visible;
    }
    doc.Settings.CloudWordCount = i;
}

struct CloudReportCase {
    const char* name;
    int command;
    std::vector<CloudWord> words;
    std::string expected;
};

void PrintTo(const CloudReportCase& c, std::ostream* out) {
    *out << c.name;
}

// Alphabetical reports number their lines, while frequency reports put the frequency there, padded
// to four digits. Frequency lines come out in descending text order: 9999 stands above 10000
// because 9 is greater than 1, and for equal frequencies zebra stands above apple. Alphabetical
// order goes by byte value, so B (0x42) precedes ab (0x61) and \xE9 follows z. A cloud whose words
// are all hidden still writes its title and one blank entry.
const CloudReportCase kCloudReports[] = {
    {"AlphaNumbersEveryWord",
     653,
     {{"b", 1, 1}, {"a", 1, 1}, {"c", 1, 1}},
     "All words (alpha sort)\r\n0001  a\r\n0002  b\r\n0003  c\r\n"},
    {"AlphaVisibleLeavesHiddenOut",
     628,
     {{"b", 1, 0}, {"a", 1, 1}, {"c", 1, 1}},
     "Visible words (alpha sort)\r\n0001  a\r\n0002  c\r\n"},
    {"AlphaCompleteKeepsHidden",
     653,
     {{"b", 1, 0}, {"a", 1, 0}},
     "All words (alpha sort)\r\n0001  a\r\n0002  b\r\n"},
    {"AlphaNoVisibleWordGivesOneEmptyEntry",
     628,
     {{"b", 1, 0}, {"a", 1, 0}},
     "Visible words (alpha sort)\r\n0001  \r\n"},
    {"AlphaByUnsignedBytesWithoutFoldingCase",
     653,
     {{"b", 1, 1}, {"\xE9t\xE9", 1, 1}, {"B", 1, 1}, {"abc", 1, 1}, {"ab", 1, 1}, {"z", 1, 1}},
     "All words (alpha sort)\r\n0001  B\r\n0002  ab\r\n0003  abc\r\n0004  b\r\n0005  z\r\n"
     "0006  \xE9t\xE9\r\n"},
    {"AlphaTrimsBlanksAndKeepsDuplicates",
     653,
     {{"  mid  ", 1, 1}, {"mid", 2, 1}},
     "All words (alpha sort)\r\n0001  mid\r\n0002  mid\r\n"},
    {"FrequencyDescendingThenWordDescending",
     654,
     {{"apple", 3, 1}, {"mango", 5, 1}, {"zebra", 3, 0}},
     "All words (frequency sort)\r\n0005   mango\r\n0003   zebra\r\n0003   apple\r\n"},
    {"FrequencyVisibleOnly",
     601,
     {{"apple", 3, 1}, {"mango", 5, 1}, {"zebra", 3, 0}},
     "Visible words (frequency sort)\r\n0005   mango\r\n0003   apple\r\n"},
    {"FrequencyFiveDigitsSortBelowSmallerLeadingDigit",
     654,
     {{"often", 10000, 1}, {"less", 9999, 1}, {"few", 2, 1}},
     "All words (frequency sort)\r\n9999   less\r\n10000   often\r\n0002   few\r\n"},
    {"FrequencyNoVisibleWordGivesEmptyLine",
     601,
     {{"a", 1, 0}},
     "Visible words (frequency sort)\r\n\r\n"},
};

class CloudReport : public testing::TestWithParam<CloudReportCase> {};

TEST_P(CloudReport, WritesExactBytesAndOpensTheViewer) {
    const CloudReportCase& c = GetParam();
    DialogsFixtureEngine f;
    OpenedUrls opened;
    FillCloud(f.engine, c.words);
    // True means that the id belongs to a report, not that a file was written: an empty cloud
    // returns true as well.
    ASSERT_TRUE(RunReportCommand(f.engine, c.command, {}));
    EXPECT_EQ(FileBytes(ResultsFilePath()), c.expected);
    // This check is fatal because the next line reads the first element.
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(f.folder.Path() + "temp/results.txt"));
    EXPECT_EQ(f.host.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Reports, CloudReport, testing::ValuesIn(kCloudReports),
                         [](const auto& info) { return std::string(info.param.name); });

// Empty means a word count of 0 here. The fixture is made anew for each command, so one beep is
// expected every time and no results file from an earlier command can be found.
TEST(Reports, EmptyCloudBeepsAndWritesNothing) {
    for (int command : {628, 653, 601, 654}) {
        DialogsFixtureEngine f;
        OpenedUrls opened;
        ASSERT_TRUE(RunReportCommand(f.engine, command, {}));
        EXPECT_EQ(f.host.beeps, 1) << command;
        EXPECT_FALSE(FileExists(ResultsFilePath())) << command;
        EXPECT_TRUE(opened.urls.empty()) << command;
    }
}

// The list is given just as the engine keeps it, with its line breaks, so a case also shows how
// the string is split.
struct SkipReportCase {
    const char* name;
    int command;
    std::string list;
    std::string expected;
};

void PrintTo(const SkipReportCase& c, std::ostream* out) {
    *out << c.name;
}

// Line breaks at either end of a list produce no empty entries, and duplicates are kept. Blanks
// belong to the entry, unlike in the cloud reports: \" b \" keeps both of its blanks and sorts
// before \"a\", since a blank (0x20) is less than a (0x61).
const SkipReportCase kSkipReports[] = {
    {"UnplacedSortedAndNumbered", 651, "\r\nzeta\r\nalpha\r\nalpha",
     "Words skipped (could not place or out of time)\r\n0001  alpha\r\n0002  alpha\r\n0003  "
     "zeta\r\n"},
    {"ExcludedTrimsLineBreaksAtBothEnds", 652, "\r\n\r\nthe\r\nand\r\n\r\n",
     "Words skipped (on exclusion list)\r\n0001  and\r\n0002  the\r\n"},
    {"InfrequentTitleCarriesTheLimit", 655, "\r\nrare",
     "Words skipped (frequency less than  2)\r\n0001  rare\r\n"},
    {"ShortTitleCarriesTheWidth", 656, "\r\nab\r\nA",
     "Words skipped (width less than  3)\r\n0001  A\r\n0002  ab\r\n"},
    {"EntriesKeepTheirBlanks", 651, "\r\n b \r\na",
     "Words skipped (could not place or out of time)\r\n"
     "0001   b \r\n0002  a\r\n"},
};

// Stores the list in the field that the given command reads. The unplaced words belong to the
// placement state and the other three lists to the analysis state. Any other id changes nothing,
// so a new skip report needs its own case here.
void SetSkipList(Engine& engine, int command, const std::string& list) {
    switch (command) {
        case 651:
            engine.placement.UnplacedWords = list;
            break;
        case 652:
            engine.analysis.ExcludedWords = list;
            break;
        case 655:
            engine.analysis.InfrequentWords = list;
            break;
        case 656:
            engine.analysis.ShortWords = list;
            break;
    }
}

class SkipReport : public testing::TestWithParam<SkipReportCase> {};

TEST_P(SkipReport, WritesExactBytes) {
    const SkipReportCase& c = GetParam();
    DialogsFixtureEngine f;
    OpenedUrls opened;
    ScriptedBoxes boxes;
    // The titles for infrequent and short words print these two limits, so the 2 and the 3 in the
    // expected texts must change together with them.
    f.engine.doc->Settings.LowestAllowedFrequency = 2;
    f.engine.doc->Settings.MinWordWidth = 3;
    SetSkipList(f.engine, c.command, c.list);
    ASSERT_TRUE(RunReportCommand(f.engine, c.command, boxes.Handler()));
    EXPECT_EQ(FileBytes(ResultsFilePath()), c.expected);
    EXPECT_EQ(opened.urls.size(), 1u);
    // A box would mean that the list had been taken for empty.
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Reports, SkipReport, testing::ValuesIn(kSkipReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reports, EmptySkipListsShowTheirNoticeAndWriteNothing) {
    struct Notice {
        int command;
        const char* text;
        const char* caption;
    };
    const Notice notices[] = {
        {651, "No words were unplaced for fit or time.", "Skip List"},
        {652, "No words were excluded.", "Excluded WordList"},
        {655, "No words were rejected for low frequency.", "Infrequent WordList"},
        {656, "No words were rejected for low width.", "Short Word List"},
    };
    for (const Notice& n : notices) {
        DialogsFixtureEngine f;
        OpenedUrls opened;
        ScriptedBoxes boxes;
        // The cloud gets a word so that the notice can only be due to the empty skip list, and not
        // to an empty cloud.
        FillCloud(f.engine, {{"word", 1, 1}});
        ASSERT_TRUE(RunReportCommand(f.engine, n.command, boxes.Handler()));
        // The checks that follow read the first box, so the test stops here if there is none.
        ASSERT_EQ(boxes.shown.size(), 1u) << n.command;
        EXPECT_EQ(boxes.shown[0].text, n.text);
        EXPECT_EQ(boxes.shown[0].caption, n.caption);
        EXPECT_EQ(boxes.shown[0].style, 0);  // OK, no icon
        EXPECT_FALSE(FileExists(ResultsFilePath())) << n.command;
        EXPECT_TRUE(opened.urls.empty());
        EXPECT_EQ(f.host.beeps, 0);
    }
}

TEST(Reports, SecondReportReplacesTheFirst) {
    DialogsFixtureEngine f;
    OpenedUrls opened;
    FillCloud(f.engine, {{"longer", 12, 1}, {"words", 7, 1}, {"here", 1, 0}});
    f.engine.analysis.ExcludedWords = "\r\nx";
    // The first report is the longer one, 70 bytes against 44, so anything left over from it would
    // show up behind the second.
    RunReportCommand(f.engine, 654, {});
    RunReportCommand(f.engine, 652, {});
    EXPECT_EQ(FileBytes(ResultsFilePath()), "Words skipped (on exclusion list)\r\n0001  x\r\n");
    EXPECT_EQ(opened.urls.size(), 2u);
}

TEST(Reports, OtherCommandsAreNotReports) {
    DialogsFixtureEngine f;
    // These ids lie right beside report ids: 600 and 602 surround 601, 627 comes just before 628,
    // and 650 and 657 enclose the run from 651 to 656. A range drawn one too wide at these places
    // would be caught.
    for (int id : {600, 602, 627, 650, 657}) EXPECT_FALSE(RunReportCommand(f.engine, id, {})) << id;
}

}  // namespace

/*
 * Checks the path from a text to sized cloud words under the 8-bit character rules, and the
 * exclusion file that selection consults. Run takes a text through ExtractWords, CountWords and
 * SelectWords, which hand a SourceWords along and leave their results in the document's settings
 * and records and in the skip lists of AnalysisState. The separators have to be rebuilt whenever
 * the allowed characters change. One test compares this path with a plain sort-and-count version;
 * others try SizeWords with extreme settings. The last fixture works on a real file in a temporary
 * program folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "document/new_cloud.h"
#include "document/word_order.h"
#include "platform/codepage.h"
#include "platform/random.h"
#include "support/program_folder_fixture.h"

namespace {

using namespace std::string_literals;

class WordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        doc = std::make_unique<CloudDocument>();
        ResetCloud(*doc, "/p/");
        doc->Settings.LettersOfEveryLanguage = 0;  // the 8-bit rules of older clouds
        BuildSeparatorChars(analysis, *doc);
        analysis.ExclusionList = " a an and if of for ";
    }
    // Changes the setting and rebuilds the separators from it; storing the text alone would leave
    // extraction working with the old set.
    void SetAllowed(const std::string& allowed) {
        StoreText(doc->Settings.AllowedCharacters, allowed);
        BuildSeparatorChars(analysis, *doc);
    }
    // Extraction, counting and selection as Create runs them.
    SourceWords Run(std::string_view text) {
        SourceWords source = ExtractWords(*doc, analysis, text);
        // A text without words stops here, so the counts and records of the last cloud stay in the
        // document.
        if (!source.words.empty()) {
            CountWords(*doc, source);
            SelectWords(*doc, analysis, source);
        }
        return source;
    }
    // "word:frequency" of the cloud records, in order, joined by spaces.
    std::string Cloud() const {
        std::string out;
        for (int i = 1; i <= doc->Settings.CloudWordCount; ++i) {
            if (!out.empty()) out += ' ';
            out += ReadText(doc->Words[i].Text) + ":" + std::to_string(doc->Words[i].Frequency);
        }
        return out;
    }
    std::unique_ptr<CloudDocument> doc;
    AnalysisState analysis;
};

TEST_F(WordsTest, SeparatorCharsFollowAllowedCharacters) {
    const std::string& sep = analysis.SeparatorChars;
    // The candidates are the characters 33..255, which makes 223. The default allows 26 small
    // letters, 26 capitals and the underscore, 53 in all, and four control characters are added at
    // the end. The space is not in the string; extraction treats it as a gap on its own.
    ASSERT_EQ(sep.size(), 223u - 53u + 4u);
    EXPECT_EQ(sep.substr(0, 3), "!\"#");
    // The s suffix keeps the closing zero byte; as a plain C string the literal would end before
    // it and the comparison would fail.
    EXPECT_EQ(sep.substr(sep.size() - 4), "\x08\x0A\x0D\x00"s);
    for (char c : "azAZ_"s) EXPECT_EQ(sep.find(c), std::string::npos) << c;
    EXPECT_NE(sep.find('\xE9'), std::string::npos);
    // The four control characters at the end stand outside the order. The comparison is unsigned
    // because plain char may be signed, which would put \xE9 before '!'.
    EXPECT_TRUE(std::is_sorted(sep.begin(), sep.end() - 4,
                               [](char a, char b) { return (unsigned char)a < (unsigned char)b; }));

    SetAllowed("xyz\xE9\xFF");
    EXPECT_EQ(analysis.SeparatorChars.size(), 223u - 5u + 4u);
    EXPECT_EQ(analysis.SeparatorChars.find('\xE9'), std::string::npos);
    EXPECT_EQ(analysis.SeparatorChars.find('\xFF'), std::string::npos);
    EXPECT_NE(analysis.SeparatorChars.find('a'), std::string::npos);
}

struct ExtractCase {
    const char* what;
    std::string allowed;  // empty: the default
    std::string text;
    int wordsInSource;
    std::map<std::string, int> words;
};

TEST_F(WordsTest, ExtractionAndCounting) {
    const std::string digits = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Some literals are split after a hex escape, because a following b would be read as one more
    // digit of it. In the last row \x8A lowers to \x9A and \x9F to \xFF, so two different
    // spellings of a letter end up as the same byte.
    const ExtractCase cases[] = {
        {"letter case folds",
         "",
         "The cat, the CAT and the Cat.",
         7,
         {{"the", 3}, {"cat", 3}, {"and", 1}}},
        {"digits separate", "", "route66", 1, {{"route", 1}}},
        {"apostrophes separate", "", "don't", 2, {{"don", 1}, {"t", 1}}},
        {"underscore joins", "", "snake_case", 1, {{"snake_case", 1}}},
        {"digits allowed", digits, "route66 Route66", 2, {{"route66", 2}}},
        {"a tab stays inside a word", "", "a\tb", 1, {{"a\tb", 1}}},
        {"other controls stay inside", "", "x\x01y\x1Fz", 1, {{"x\x01y\x1Fz", 1}}},
        {"line ends separate",
         "",
         "end\r\nstart\nnext\rlast",
         4,
         {{"end", 1}, {"start", 1}, {"next", 1}, {"last", 1}}},
        {"backspace and zero separate",
         "",
         "a\x08"
         "b\0c"s,
         3,
         {{"a", 1}, {"b", 1}, {"c", 1}}},
        {"delete separates",
         "",
         "a\x7F"
         "b",
         2,
         {{"a", 1}, {"b", 1}}},
        {"leading and trailing runs",
         "",
         "  ,,hello  ...  world!! ",
         2,
         {{"hello", 1}, {"world", 1}}},
        // Lower-casing comes before the split, so capitals alone let nothing through.
        {"capitals only", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Hello World", 0, {}},
        {"accented capitals lower",
         "e\xE9\xC9t",
         "\xC9T\xC9 \xE9t\xE9 ete",
         3,
         {{"\xE9t\xE9", 2}, {"ete", 1}}},
        {"code page capitals lower",
         "\x9A\x9C\xFF",
         "\x8A\x9A \x8C \x9F\xFF",
         3,
         {{"\x9A\x9A", 1}, {"\x9C", 1}, {"\xFF\xFF", 1}}},
    };
    for (const ExtractCase& c : cases) {
        SetUp();
        if (!c.allowed.empty()) SetAllowed(c.allowed);
        // A marker value: extraction writes the number of occurrences only when it finds words, so
        // the row without words must still show 77.
        doc->Settings.WordsInSource = 77;
        SourceWords source = ExtractWords(*doc, analysis, c.text);
        std::map<std::string, int> got;
        for (const CountedWord& w : source.words)
            got[std::string(WordText(source, w))] += int(w.frequency);
        EXPECT_EQ(got, c.words) << c.what;
        EXPECT_EQ(source.occurrences, c.wordsInSource) << c.what;
        EXPECT_EQ(doc->Settings.WordsInSource, c.wordsInSource == 0 ? 77 : c.wordsInSource)
            << c.what;
        CountWords(*doc, source);
        EXPECT_EQ(doc->Settings.UniqueWordsInSource, int(c.words.size())) << c.what;
    }
}

TEST_F(WordsTest, TextsWithoutWordsChangeNothing) {
    // The cut to nine characters ends after the \r and drops the tab. A tab does not separate, so
    // the full string would hold a word made of one tab. The zero bytes need the s suffix, or the
    // string would be empty.
    for (std::string text : {""s, "   "s, " ,.;:!? \r\n\t\r\n 123 "s.substr(0, 9), "\0\0\0"s}) {
        doc->Settings.WordsInSource = 5;
        SourceWords source = ExtractWords(*doc, analysis, text);
        EXPECT_TRUE(source.words.empty());
        EXPECT_EQ(doc->Settings.WordsInSource, 5);
    }
}

TEST_F(WordsTest, SelectionFiltersAndOrders) {
    doc->Settings.LowestAllowedFrequency = 2;
    doc->Settings.HideExcludedWords = 1;
    Run("the the the the the cat cat cat cat cat a a a mat");
    EXPECT_EQ(Cloud(), "cat:5 the:5");
    // The word "a" occurs three times, above the lowest allowed frequency, so it is the exclusion
    // list that removes it.
    EXPECT_EQ(analysis.ExcludedWords, "\r\na");
    EXPECT_EQ(analysis.InfrequentWords, "\r\nmat");
    EXPECT_EQ(analysis.ShortWords, "");
    EXPECT_EQ(doc->Settings.MaxFreq, 5);
    // The scale comes from all words of the source, the left-out ones included: "mat" occurs once
    // and gives MinFreq 1, although it is not in the cloud. FreqRange is then 5 - 1 + 1 = 5.
    EXPECT_EQ(doc->Settings.MinFreq, 1);
    EXPECT_EQ(doc->Settings.FreqRange, 5);
    EXPECT_EQ(doc->Settings.CloudWordCount, 2);
    EXPECT_EQ(doc->Settings.UniqueWordsInSource, 4);
}

TEST_F(WordsTest, EachLeftOutWordIsListedOnceUnderItsFirstReason) {
    doc->Settings.LowestAllowedFrequency = 2;
    doc->Settings.MinWordWidth = 3;
    doc->Settings.HideExcludedWords = 1;
    // "of" is excluded, rare and short; "xy" rare and short; "zz" only short.
    Run("of xy zz zz long long");
    // The tests run in the order excluded, infrequent, short, and the first that applies takes the
    // word. Thus "xy", with one use and two letters, appears among the infrequent words and not
    // among the short ones.
    EXPECT_EQ(analysis.ExcludedWords, "\r\nof");
    EXPECT_EQ(analysis.InfrequentWords, "\r\nxy");
    EXPECT_EQ(analysis.ShortWords, "\r\nzz");
    EXPECT_EQ(Cloud(), "long:2");
    // Without the exclusion switch the list is not consulted.
    doc->Settings.HideExcludedWords = 0;
    Run("of of of");
    EXPECT_EQ(analysis.ExcludedWords, "");
    // Three uses pass the lowest frequency of 2, so only the width of 3 is left to stop the word.
    EXPECT_EQ(analysis.ShortWords, "\r\nof");
}

TEST_F(WordsTest, EverySelectionStartsWithEmptySkipLists) {
    doc->Settings.MinWordWidth = 3;
    Run("ab ab cd");
    EXPECT_EQ(analysis.ShortWords, "\r\nab\r\ncd");
    // The second selection leaves nothing out, so a list that was only added to would still show
    // "ab" and "cd".
    Run("word");
    EXPECT_EQ(analysis.ShortWords, "");
}

TEST_F(WordsTest, MaxWordCountKeepsTheMostFrequentAndBreaksTiesByBytes) {
    struct {
        // The text has "bb" and "cc" three times and "aa" and "dd" once. With room for one word
        // the tie goes to "bb", and with room for three "aa" comes before "dd".
        int32_t maxWordCount;
        const char* cloud;
    } const cases[] = {
        {1, "bb:3"},
        {2, "bb:3 cc:3"},
        {3, "bb:3 cc:3 aa:1"},
        // Counts that a loop counter never equals admit every word, up to the table.
        {0, "bb:3 cc:3 aa:1 dd:1"},
        {-5, "bb:3 cc:3 aa:1 dd:1"},
        {INT_MAX, "bb:3 cc:3 aa:1 dd:1"},
    };
    for (auto c : cases) {
        doc->Settings.MaxWordCount = c.maxWordCount;
        Run("dd cc bb aa cc bb cc bb");
        EXPECT_EQ(Cloud(), c.cloud) << c.maxWordCount;
    }
}

TEST_F(WordsTest, StoredFieldOrderRanksTabsBelowPadding) {
    // The stored fields are padded with spaces: "ab\t" is smaller than "ab".
    doc->Settings.MinWordWidth = 1;
    // At the third byte a tab (9) meets a padding space (32). A comparison of unpadded strings
    // would put the prefix "ab" first instead.
    Run("ab ab\t b");
    EXPECT_EQ(ReadText(doc->Words[1].Text), "ab\t");
    EXPECT_EQ(ReadText(doc->Words[2].Text), "ab");
    EXPECT_EQ(ReadText(doc->Words[3].Text), "b");
}

TEST_F(WordsTest, LongWordsCountWholeAndKeepTheirFirst260Bytes) {
    const std::string stem(300, 'x');
    Run(stem + "a " + stem + "b " + stem + "a");
    // The two words differ only in byte 301, past the 260 bytes that a record keeps, so counting
    // has to use the full text. The two records end up with the same text and differ in their
    // frequency.
    EXPECT_EQ(doc->Settings.UniqueWordsInSource, 2);
    ASSERT_EQ(doc->Settings.CloudWordCount, 2);
    EXPECT_EQ(doc->Words[1].Frequency, 2);
    EXPECT_EQ(doc->Words[2].Frequency, 1);
    EXPECT_EQ(ReadText(doc->Words[1].Text), std::string(260, 'x'));
}

TEST_F(WordsTest, ThousandsOfDistinctWordsNeverWritePastTheTable) {
    // 5,000 distinct words; word i occurs (i % 7) + 1 times.
    std::string text;
    std::map<std::string, int> expected;
    // Writes the number in base 26 with the lowest digit first, so 27 gives "wbb" and 26 gives
    // "wab". The test for an empty string lets 0 produce a digit too, and no two numbers share a
    // name.
    auto name = [](int i) {
        std::string s;
        for (int n = i; n > 0 || s.empty(); n /= 26) s.push_back(char('a' + n % 26));
        return "w" + s;
    };
    for (int i = 0; i < 5000; ++i)
        for (int r = 0; r <= i % 7; ++r) text += name(i) + " ";
    doc->Settings.MaxWordCount = 0;
    doc->Settings.LowestAllowedFrequency = 3;
    // Keeps the last record as it was before the run; a changed text afterwards shows that the
    // table was filled to its end.
    const WordEntry sentinel = doc->Words[1000];
    Run(text);
    EXPECT_EQ(doc->Settings.UniqueWordsInSource, 5000);
    ASSERT_EQ(doc->Settings.CloudWordCount, 1000);
    EXPECT_NE(ReadText(doc->Words[1000].Text), ReadText(sentinel.Text));
    for (int i = 1; i < 1000; ++i)
        ASSERT_LT(CompareByFrequency(doc->Words[i], doc->Words[i + 1]), 0);
    // The words that occur seven times are 714, too few for 1000 records, so words with six uses
    // take the rest.
    EXPECT_EQ(doc->Words[1].Frequency, 7);
    EXPECT_EQ(doc->Words[1000].Frequency, 6);  // 714 words of 7, 715 of 6
    EXPECT_EQ(doc->Settings.MaxFreq, 7);
    // The loop stopped at the table bound: no rare word was reached.
    EXPECT_EQ(analysis.InfrequentWords, "");
}

TEST_F(WordsTest, SkipListsSeeWordsBeyondTheTable) {
    std::string text;
    // 3001 is prime and does not divide 7919, so the products give 3000 different remainders in
    // scattered order. The one value that does not appear is 1084, so "q5" does occur once here.
    for (int i = 0; i < 3000; ++i) text += "q" + std::to_string(i * 7919 % 3001) + " ";
    // Digits separate by default; without this call the numbered words would all shrink to "q".
    SetAllowed("q0123456789");
    doc->Settings.LowestAllowedFrequency = 2;
    // Two more uses bring "q5" to three. The other 2999 words stay at one use and land in the
    // list, each with its own line end, which is what the check counts.
    text += "q5 q5";
    Run(text);
    EXPECT_EQ(Cloud(), "q5:3");
    EXPECT_EQ(std::count(analysis.InfrequentWords.begin(), analysis.InfrequentWords.end(), '\n'),
              2999);
}

// The counting steps as first described: sort every occurrence in descending byte
// order, count runs into records 1..n, then order the records by frequency.
std::vector<std::pair<std::string, int>> CountBySortingOccurrences(CloudDocument& doc,
                                                                   const std::string& text,
                                                                   const AnalysisState& a) {
    // Lower case comes before splitting, as in ExtractWords, because the separators are applied to
    // the lower-cased bytes.
    std::string lower = LowerCodePage(text);
    std::vector<std::string> pieces;
    std::string current;
    auto isDelimiter = [&](char c) {
        return c == ' ' || a.SeparatorChars.find(c) != std::string::npos;
    };
    for (char c : lower) {
        if (isDelimiter(c)) {
            if (!current.empty()) pieces.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // A text that ends inside a word has no closing delimiter, so the last piece is added here.
    if (!current.empty()) pieces.push_back(current);
    std::sort(pieces.begin(), pieces.end(), std::greater<>());
    int n = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Sorting has put equal pieces side by side, so a repeat only raises the count of the
        // current record. The index is checked first because the first piece has no neighbour
        // before it, and it moves n from 0 to record 1.
        if (i > 0 && pieces[i] == pieces[i - 1]) {
            ++doc.Words[n].Frequency;
            continue;
        }
        ++n;
        StoreText(doc.Words[n].Text, pieces[i]);
        doc.Words[n].Frequency = 1;
    }
    SortWordRecords(doc, 1, n, CompareByFrequency);
    std::vector<std::pair<std::string, int>> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({ReadText(doc.Words[i].Text), doc.Words[i].Frequency});
    return out;
}

TEST_F(WordsTest, AgreesWithCountingSortedOccurrences) {
    // Mixes cases, a tab and a control character that stay inside words, accented bytes and
    // separators. \xC9 is not in the allowed set but lowers to \xE9, which is.
    const std::string alphabet = "abcAB\t\x01\xE9\xC9\xFF_ .,\r\n";
    std::mt19937 rng(11);
    SetAllowed("abcdefghijklmnopqrstuvwxyz_\xE9\xFF");
    for (int round = 0; round < 20; ++round) {
        std::string text;
        int length = 50 + int(rng() % 3000);
        for (int i = 0; i < length; ++i) text.push_back(alphabet[rng() % alphabet.size()]);
        auto reference = std::make_unique<CloudDocument>(*doc);
        auto expected = CountBySortingOccurrences(*reference, text, analysis);
        if (expected.size() > 1000) continue;
        doc->Settings.MaxWordCount = 1000;
        // A width of 0 makes no word short, so Run keeps what the reference keeps and the lists
        // can be compared in full.
        doc->Settings.MinWordWidth = 0;
        Run(text);
        std::vector<std::pair<std::string, int>> got;
        for (int i = 1; i <= doc->Settings.CloudWordCount; ++i)
            got.push_back({ReadText(doc->Words[i].Text), doc->Words[i].Frequency});
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

TEST_F(WordsTest, SizesFollowFrequencyWithHalvesToEven) {
    RandomSource random;
    // The size is min + (max - min) * (f - MinFreq + 1) / FreqRange. The first row gives 8 + 40 *
    // 1 / 16 = 10.5, the third 8 + 40 * 3 / 16 = 15.5, and halves go to the even neighbour. The
    // reversed row gives 48 - 40 * 4 / 4 = 8. In the rows with INT_MIN and INT_MAX the difference
    // does not fit 32 bits, so the sum needs a wider type.
    struct {
        int32_t fixedFont, min, max, maxFreq, frequency, size;
    } const cases[] = {
        {0, 8, 48, 16, 1, 10},  // 10.5 rounds to 10
        {0, 8, 48, 16, 16, 48},
        {0, 8, 48, 16, 3, 16},  // 15.5 rounds to 16
        {0, 48, 8, 4, 4, 8},    // a reversed range still ends at FontSizeMax
        {1, 8, 48, 16, 16, 18},
        {0, INT_MIN, INT_MAX, 1, 1, INT_MAX},
        {0, INT_MAX, INT_MIN, 1, 1, INT_MIN},
    };
    for (auto c : cases) {
        CloudSettings& s = doc->Settings;
        s.FixedFont = c.fixedFont;
        s.FontSizeMin = c.min;
        s.FontSizeMax = c.max;
        s.MinFreq = 1;
        s.MaxFreq = c.maxFreq;
        // MinFreq is 1, so MaxFreq - MinFreq + 1 is MaxFreq itself.
        s.FreqRange = c.maxFreq;
        s.CloudWordCount = 1;
        doc->Words[1].Frequency = c.frequency;
        // Start values that sizing must replace: the manual colour goes back to -1 and a hidden
        // word becomes visible.
        doc->Words[1].ManualColor = 0x123456;
        doc->Words[1].Visible = 0;
        SizeWords(*doc, random);
        EXPECT_EQ(doc->Words[1].FontSize, c.size) << c.min << ".." << c.max << " f " << c.frequency;
        EXPECT_EQ(doc->Words[1].ManualColor, -1);
        EXPECT_EQ(doc->Words[1].Visible, 1);
    }
}

TEST_F(WordsTest, RandomAndMaskPatternsTurnWordsAtRandom) {
    RandomSource random;
    doc->Settings.CloudWordCount = 1000;
    doc->Settings.FreqRange = 0;  // a stored scale of 0 must not divide
    for (int32_t pattern : {1, 2, 3, 4, 5, 6}) {
        doc->Settings.Pattern = pattern;
        // 9 is not a rotation that sizing gives, so a record it passed over would show up as an
        // extra key in the map.
        for (int i = 1; i <= 1000; ++i) doc->Words[i].Rotation = 9;
        SeedRandom(random, pattern);
        SizeWords(*doc, random);
        std::map<int, int> seen;
        for (int i = 1; i <= 1000; ++i) ++seen[doc->Words[i].Rotation];
        if (pattern >= 5) {
            ASSERT_EQ(seen.size(), 7u) << pattern;
            EXPECT_EQ(seen.begin()->first, 0);
            EXPECT_EQ(seen.rbegin()->first, 6);
            // An even spread puts about 143 of the 1000 words on each of the seven rotations; 90
            // leaves ample room for chance while a lopsided draw still fails.
            for (auto [rotation, count] : seen) EXPECT_GT(count, 90) << rotation;
        } else {
            EXPECT_EQ(seen, (std::map<int, int>{{0, 1000}})) << pattern;
        }
    }
}

TEST_F(WordsTest, HostileWordCountsStayInsideTheTable) {
    RandomSource random;
    // Record 1000 is the last, so 1001 is one too many. With INT_MAX a 32-bit counter that runs up
    // to and including the count would overflow before the loop ended.
    for (int32_t count : {INT_MIN, -1, 1001, INT_MAX}) {
        doc->Settings.CloudWordCount = count;
        SizeWords(*doc, random);  // would write past the table without the limit
    }
}

class ExclusionFileTest : public ::testing::Test {
  protected:
    QString Path() const { return folder.Path() + "temp/exclude.txt"; }
    // Replaces the file, since opening for writing alone truncates it, and the data is flushed
    // when f goes out of scope. A failed ASSERT_TRUE leaves only this helper, not the calling
    // test.
    void Write(const QByteArray& bytes) {
        QDir().mkpath(folder.Path() + "temp");
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read() {
        QFile f(Path());
        // The marker text tells a missing file from an empty one, which the test of the missing
        // file depends on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    ScopedProgramFolder folder;
    AnalysisState analysis;
};

TEST_F(ExclusionFileTest, DefaultFileHoldsSixWordsAndIsWrittenOnce) {
    WriteDefaultExclusionList();
    EXPECT_EQ(Read(), QByteArray("a\r\nan\r\nand\r\nif\r\nof\r\nfor\r\n"));
    LoadExclusionList(analysis);
    EXPECT_EQ(analysis.ExclusionList, " a an and if of for ");
    Write("mine\r\n");
    // An existing file is left as it is, so a list edited by the user survives.
    WriteDefaultExclusionList();
    EXPECT_EQ(Read(), QByteArray("mine\r\n"));
}

TEST_F(ExclusionFileTest, LoadingFollowsTheLineEndRules) {
    struct {
        QByteArray file;
        std::string list;
    } const cases[] = {
        {"The\r\nOF\r\n", " the of "},
        {"  of   the \r\n\r\n  for  ", " of the for "},
        {"a\nan\nand\n", " a\nan\nand\n "},  // LF-only lines read as one long word
        {"a\rb", " a\rb "},
        {"\r\n\r\n", "  "},
        {"", "  "},
        {"\xC9T\xC9\r\n", " \xE9t\xE9 "},
    };
    for (const auto& c : cases) {
        Write(c.file);
        LoadExclusionList(analysis);
        EXPECT_EQ(analysis.ExclusionList, c.list) << c.file.toStdString();
    }
}

TEST_F(ExclusionFileTest, MissingFileIsCreatedEmptyAndMatchesNothing) {
    QDir().mkpath(folder.Path() + "temp");
    // An old list in memory shows that loading replaces it even when there is no file to read.
    analysis.ExclusionList = " old ";
    LoadExclusionList(analysis);
    // Two spaces with nothing between them contain no word, so no lookup succeeds.
    EXPECT_EQ(analysis.ExclusionList, "  ");
    EXPECT_EQ(Read(), QByteArray(""));
}

TEST_F(ExclusionFileTest, PendingReloadIsDoneBySelection) {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/p/");
    doc->Settings.HideExcludedWords = 1;
    BuildSeparatorChars(analysis, *doc);
    WriteDefaultExclusionList();
    LoadExclusionList(analysis);
    // From here the file and the list in memory differ: the file names "cat", while memory still
    // holds the six default words.
    Write("cat\r\n");
    auto select = [&] {
        SourceWords source = ExtractWords(*doc, analysis, "cat dog of");
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
    };
    select();  // the edited file is not read until a reload is asked for
    EXPECT_EQ(analysis.ExcludedWords, "\r\nof");
    // Selection reloads the file before it filters and clears the flag, so the same call already
    // leaves out "cat" and lets "of" through again.
    analysis.ExclusionReloadPending = true;
    select();
    EXPECT_FALSE(analysis.ExclusionReloadPending);
    EXPECT_EQ(analysis.ExclusionList, " cat ");
    EXPECT_EQ(analysis.ExcludedWords, "\r\ncat");
}

}  // namespace

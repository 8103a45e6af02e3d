// Words of every script: letters and marks of any language, Unicode lower case,
// dictionary cuts for scripts written without spaces, and counting in pieces on
// several threads.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/common_words.h"
#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "document/document_text.h"
#include "document/new_cloud.h"
#include "support/program_folder_fixture.h"

namespace {

using WordCounts = std::map<std::string, int64_t>;

// Adds up frequencies by text, so results can be compared whatever order the words have in the
// source. The keys are copies, which lets the map outlive a temporary SourceWords.
WordCounts Counts(const SourceWords& source) {
    WordCounts out;
    for (const CountedWord& w : source.words) out[std::string(WordText(source, w))] += w.frequency;
    return out;
}

class ScriptsTest : public ::testing::Test {
  protected:
    // Tests also call this by hand to start over with a new document, which puts the settings back
    // to their defaults. In analysis it rebuilds the separators and the exclusion list and leaves
    // the other members as they were.
    void SetUp() override {
        doc = std::make_unique<CloudDocument>();
        ResetCloud(*doc, "/p/");
        BuildSeparatorChars(analysis, *doc);
        // The list starts and ends with a space and has one between words, so each entry can be
        // found as a word with a space on both sides.
        analysis.ExclusionList = " a an and if of for ";
    }
    // Fixes the encoding to UTF-8 instead of leaving it to the default options. A piece size of 1
    // << 20 bytes is far above the short texts here; tests of threaded counting pass a small one
    // to force cuts.
    SourceWords Extract(std::string_view text, int threads = 1, size_t piece = size_t(1) << 20,
                        bool pairs = false) {
        CountOptions options;
        options.encoding = TextEncoding::Utf8;
        options.threads = threads;
        options.minPieceBytes = piece;
        options.pairs = pairs;
        return ExtractWords(*doc, analysis, text, options);
    }
    // "word:frequency" of the cloud records, in order.
    std::string Cloud(std::string_view text) {
        SourceWords source = Extract(text);
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
        std::string out;
        for (int i = 1; i <= doc->Settings.CloudWordCount; ++i) {
            if (!out.empty()) out += ' ';
            out +=
                FieldText(*doc, doc->Words[i].Text) + ":" + std::to_string(doc->Words[i].Frequency);
        }
        return out;
    }
    std::unique_ptr<CloudDocument> doc;
    AnalysisState analysis;
};

TEST_F(ScriptsTest, EachScriptGivesItsWords) {
    struct Case {
        const char* script;
        const char* text;
        int64_t occurrences;
        WordCounts words;
    };
    // Occurrences count repeats, so they equal the sum of the frequencies: the Latin row has 3 + 1
    // + 2 = 6. In the Greek row a capital sigma at the end of a word becomes the final form, which
    // brings three spellings together. The literal with \xFF is split because the letters c and d
    // would otherwise be read as more digits of the hex escape; its last byte, \xC3, starts a
    // character that never ends.
    const Case cases[] = {
        {"Latin with accents",
         "Café café CAFÉ, naïve Wörter wörter",
         6,
         {{"café", 3}, {"naïve", 1}, {"wörter", 2}}},
        {"a combining accent stays with its letter",
         "cafe\u0301 cafe\u0301",
         2,
         {{"cafe\u0301", 2}}},
        {"Greek with final sigma", "ΟΔΟΣ οδος Οδος ΣΟΦΙΑ", 4, {{"οδος", 3}, {"σοφια", 1}}},
        {"Cyrillic", "Привет мир, ПРИВЕТ Мир! Ёлка", 5, {{"привет", 2}, {"мир", 2}, {"ёлка", 1}}},
        {"Arabic with its vowel marks",
         "السلام عليكم، السلام مَرْحَبًا",
         4,
         {{"السلام", 2}, {"عليكم", 1}, {"مَرْحَبًا", 1}}},
        {"Hebrew", "שלום עולם שלום", 3, {{"שלום", 2}, {"עולם", 1}}},
        {"Devanagari keeps its vowel signs", "हिन्दी भाषा हिन्दी", 3, {{"हिन्दी", 2}, {"भाषा", 1}}},
        {"Thai cut by dictionary", "สวัสดีครับ สวัสดี", 3, {{"สวัสดี", 2}, {"ครับ", 1}}},
        {"Chinese cut by dictionary",
         "我爱北京天安门。北京很大",
         6,
         {{"我", 1}, {"爱", 1}, {"北京", 2}, {"天安门", 1}, {"很大", 1}}},
        {"Japanese cut by dictionary",
         "東京タワーに行きました",
         5,
         {{"東京タワー", 1}, {"に", 1}, {"行き", 1}, {"ま", 1}, {"した", 1}}},
        {"Korean between spaces",
         "안녕하세요 세계 안녕하세요",
         3,
         {{"안녕하세요", 2}, {"세계", 1}}},
        {"emoji are not words",
         "I \u2764\uFE0F cats \U0001F600\U0001F600 cats\U0001F44D",
         3,
         {{"i", 1}, {"cats", 2}}},
        {"scripts side by side",
         "Hello мир 世界 hello",
         4,
         {{"hello", 2}, {"мир", 1}, {"世界", 1}}},
        {"bytes that are not UTF-8 separate",
         "ab\xFF"
         "cd \xC3",
         2,
         {{"ab", 1}, {"cd", 1}}},
        {"digits still separate unless allowed", "route66 ٣٤ word", 2, {{"route", 1}, {"word", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SourceWords source = Extract(c.text);
        EXPECT_EQ(Counts(source), c.words);
        EXPECT_EQ(source.occurrences, c.occurrences);
        // With letters of every language on, words come out as UTF-8, plain ASCII rows included.
        EXPECT_TRUE(source.utf8);
    }
}

TEST_F(ScriptsTest, EightBitRulesStayForOlderClouds) {
    doc->Settings.LettersOfEveryLanguage = 0;
    // With only the default characters allowed, an accented letter is a gap: "naïve" falls into
    // "na" and "ve". Once \xE9 and \xF6 are allowed, the two UTF-8 bytes of é turn into the single
    // byte \xE9 and the word stays whole. Cyrillic letters have no place in the code page and
    // separate.
    const struct {
        std::string allowed;  // empty: the default
        const char* text;
        WordCounts words;
    } cases[] = {
        {"", "Café naïve Wörter", {{"caf", 1}, {"na", 1}, {"ve", 1}, {"w", 1}, {"rter", 1}}},
        // Code-page letters in UTF-8 text are judged by their code-page byte.
        {"abcdefghijklmnopqrstuvwxyz\xE9\xF6", "Café WÖRTER", {{"caf\xE9", 1}, {"w\xF6rter", 1}}},
        {"", "Привет word", {{"word", 1}}},
    };
    for (const auto& c : cases) {
        SetUp();
        // SetUp has just made a new document with default settings, so the switch has to be
        // cleared again in each round.
        doc->Settings.LettersOfEveryLanguage = 0;
        if (!c.allowed.empty()) {
            StoreText(doc->Settings.AllowedCharacters, c.allowed);
            // The separators are derived from AllowedCharacters and do not follow a later change
            // by themselves.
            BuildSeparatorChars(analysis, *doc);
        }
        SourceWords source = Extract(c.text);
        EXPECT_FALSE(source.utf8);
        EXPECT_EQ(Counts(source), c.words) << c.text;
    }
}

TEST_F(ScriptsTest, AllowedCharactersStillJoinWords) {
    StoreText(doc->Settings.AllowedCharacters, "abcdefghijklmnopqrstuvwxyz0123456789'");
    BuildSeparatorChars(analysis, *doc);
    // In this mode the allowed characters add to the letters of all scripts instead of replacing
    // them: the Cyrillic letters are not in the list, yet they join with the apostrophe and the s.
    EXPECT_EQ(Counts(Extract("don't route66 дом's")),
              (WordCounts{{"don't", 1}, {"route66", 1}, {"дом's", 1}}));
}

TEST_F(ScriptsTest, SelectionComparesCharactersAndUtf8Bytes) {
    doc->Settings.MinWordWidth = 2;
    // "éé" has two characters in four bytes; "é" one in two bytes.
    EXPECT_EQ(Cloud("éé é zebra éclair"), "zebra:1 éclair:1 éé:1");
    // Skip lists put a line end before each entry, so a list with one word begins with \r\n and
    // ends with the word.
    EXPECT_EQ(analysis.ShortWords, "\r\né");
    EXPECT_TRUE(IsUtf8Document(*doc) == false);  // every word fits the code page

    // A word outside the code page makes the document a UTF-8 one and reads back whole.
    EXPECT_EQ(Cloud("Слово слово ok"), "слово:2 ok:1");
    EXPECT_TRUE(IsUtf8Document(*doc));
}

TEST_F(ScriptsTest, ExclusionListMatchesEveryScript) {
    // The folder object has to live until the list is loaded, since the file is looked up below
    // the program folder it sets.
    ScopedProgramFolder folder;
    QDir().mkpath(folder.Path() + "temp");
    QFile file(folder.Path() + "temp/exclude.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "\xC3\x9C"
        "ber\r\nΚΑΙ\r\n");  // UTF-8: "Über", "ΚΑΙ"
    // Closing writes out what QFile still buffers; LoadExclusionList opens the file on its own and
    // could otherwise find it incomplete.
    file.close();
    LoadExclusionList(analysis);
    doc->Settings.HideExcludedWords = 1;
    EXPECT_EQ(Cloud("über Über και word"), "word:1");
    // The left-out words appear in the order of selection: "über" occurs twice and comes before
    // "και", which occurs once. The capitals in the file do not matter, because the list is
    // lower-cased on loading.
    EXPECT_EQ(analysis.ExcludedWords, "\r\nüber\r\nκαι");
}

TEST_F(ScriptsTest, CommonWordsAreExcludedWithTheList) {
    // Uses the same form as ExclusionList, with a space around each word. The one switch
    // HideExcludedWords governs both lists, as the second half of the test shows.
    analysis.CommonWords = " der die und с ";
    doc->Settings.HideExcludedWords = 1;
    EXPECT_EQ(Cloud("Der Hund und die Katze с котом"), "hund:1 katze:1 котом:1");
    doc->Settings.HideExcludedWords = 0;
    EXPECT_EQ(Cloud("der Hund"), "der:1 hund:1");
}

// A text of every kind of word and gap: ASCII and accented words, Cyrillic,
// Chinese and Thai runs, emoji, marks, line ends, invalid bytes.
std::string MixedText(std::mt19937& rng, size_t pieces) {
    const char* const parts[] = {"the", "The",  "cat",      "café",   "CAFÉ",    "naïve",
                                 "мир", "Мир",  "北京",     "天安门", "我爱",    "สวัสดี",
                                 "ครับ", "ΟΔΟΣ", "οδος",     "\u0301", "x\u0301", "snake_case",
                                 "😀",   "\xFF", "\xE2\x82", "word",   "words",   "Mixed"};
    const char* const gaps[] = {" ", " ", " ", "  ", ", ", ".\r\n", "\n", "。", "，", "-", ""};
    std::string text;
    for (size_t i = 0; i < pieces; ++i) {
        text += parts[rng() % std::size(parts)];
        text += gaps[rng() % std::size(gaps)];
    }
    return text;
}

TEST_F(ScriptsTest, CountingOnThreadsEqualsOnePass) {
    std::mt19937 rng(5);
    for (bool letters : {true, false}) {
        doc->Settings.LettersOfEveryLanguage = letters ? 1 : 0;
        for (int round = 0; round < 6; ++round) {
            const std::string text = MixedText(rng, 3000 + rng() % 3000);
            // The reference result comes from one thread; the threaded runs below must match it
            // whatever places they are cut at.
            const SourceWords one = Extract(text, 1, 1, true);
            for (int threads : {2, 3, 8}) {
                SCOPED_TRACE("letters " + std::to_string(letters) + " round " +
                             std::to_string(round) + " threads " + std::to_string(threads));
                // Pieces of 64 bytes cut a text of thousands of parts many times, so cuts fall
                // near words, multi-byte characters and pairs. A word split at a cut would add two
                // false words and change the occurrences.
                const SourceWords many = Extract(text, threads, 64, true);
                EXPECT_EQ(Counts(many), Counts(one));
                EXPECT_EQ(many.occurrences, one.occurrences);
                // The same neighbours, by text.
                auto pairsOf = [](const SourceWords& s) {
                    std::map<std::pair<std::string, std::string>, int64_t> out;
                    for (const WordPair& p : s.pairs)
                        out[{std::string(WordText(s, s.words[p.first])),
                             std::string(WordText(s, s.words[p.second]))}] += p.count;
                    return out;
                };
                EXPECT_EQ(pairsOf(many), pairsOf(one));
            }
        }
    }
}

TEST_F(ScriptsTest, CloudFromThreadsEqualsCloudFromOnePass) {
    std::mt19937 rng(9);
    const std::string text = MixedText(rng, 20000);
    auto cloud = [&](int threads) {
        SetUp();
        // 1000 is the size of the record table, so the setting itself cuts nothing off before the
        // table is full.
        doc->Settings.MaxWordCount = 1000;
        doc->Settings.MinWordWidth = 1;
        SourceWords source = Extract(text, threads, 256);
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
        std::vector<std::pair<std::string, int32_t>> out;
        for (int i = 1; i <= doc->Settings.CloudWordCount; ++i)
            out.push_back({FieldText(*doc, doc->Words[i].Text), doc->Words[i].Frequency});
        return out;
    };
    const auto one = cloud(1);
    // Two empty clouds would be equal too; this keeps the comparison from passing without content.
    EXPECT_GT(one.size(), 10u);
    EXPECT_EQ(cloud(4), one);
    EXPECT_EQ(cloud(8), one);
}

TEST_F(ScriptsTest, WordFormsAreOffForNewClouds) {
    EXPECT_EQ(doc->Settings.WordForms, 0);
    EXPECT_EQ(Cloud("cat cats new york new york new york"), "new:3 york:3 cat:1 cats:1");
}

TEST_F(ScriptsTest, MergePluralsCountsPluralsWithTheirSingular) {
    doc->Settings.WordForms = kWordFormsMergePlurals;
    doc->Settings.MinWordWidth = 1;
    // The more frequent form shows; on a tie the singular. Short words and -ss
    // endings are not plurals; a plural without its singular stays as it is.
    EXPECT_EQ(Cloud("cat cats cats box boxes city cities cities horse horses glass glas "
                    "its it was wa dogs tie ties ties"),
              "cats:3 cities:3 ties:3 box:2 horse:2 dogs:1 glas:1 glass:1 it:1 its:1 wa:1 was:1");
    EXPECT_EQ(doc->Settings.UniqueWordsInSource, 17);  // the words of the text, before merging
}

TEST_F(ScriptsTest, PhrasesCountTwoWordsThatBelongTogether) {
    doc->Settings.WordForms = kWordFormsPhrases;
    doc->Settings.MinWordWidth = 1;
    // 1,500 words drawn from 100 (about 15 of each), "new york" 41 times among them,
    // "of the" 40 times, and "new" and "york" once each alone.
    std::mt19937 rng(3);
    std::string text;
    for (int i = 0; i < 1500; ++i) {
        // The remainder picks the second letter and the quotient the third, which makes 100
        // distinct words: 57 gives "whc". Two given words meet by chance about 1500 / 10,000 =
        // 0.15 times, far too rarely to look like a phrase.
        const unsigned r = rng() % 100;
        text +=
            std::string{'w', char('a' + r % 25), char('a' + r / 25)} + (i % 7 == 0 ? ".\r\n" : " ");
        // Multiples of 37 below 1500 run from 0 to 1480, which makes 41; the numbers 20, 57, ...
        // 1463 below make 40.
        if (i % 37 == 0) text += "new york ";
        if (i % 37 == 20) text += "of the ";
    }
    // The comma keeps these two from forming a pair, so one "new" and one "york" remain after the
    // phrase has taken its 41 uses from each word.
    text += "\r\nnew, york";
    doc->Settings.MaxWordCount = 1000;
    std::string cloud = Cloud(text);
    EXPECT_EQ(cloud.substr(0, 22), "new york:41 of the:40 ") << cloud;
    EXPECT_NE(cloud.find(" new:1"), std::string::npos) << cloud;
    EXPECT_NE(cloud.find(" york:1"), std::string::npos) << cloud;
    // Records are joined by CloudWordCount - 1 spaces, and each of the two phrases holds one more
    // inside it. A third phrase would raise the count.
    EXPECT_EQ(std::count(cloud.begin(), cloud.end(), ' '), 2 + doc->Settings.CloudWordCount - 1)
        << "no other phrase: " << cloud;
    // Excluded words form no phrase while the exclusion list is on.
    doc->Settings.HideExcludedWords = 1;
    analysis.ExclusionList = " of ";
    cloud = Cloud(text);
    EXPECT_EQ(cloud.substr(0, 12), "new york:41 ") << cloud;
    EXPECT_EQ(cloud.find("of the"), std::string::npos) << cloud;
    // With "of" excluded the phrase cannot form, so "the" keeps its 40 uses as a single word.
    EXPECT_NE(cloud.find("the:40"), std::string::npos) << cloud;
}

TEST_F(ScriptsTest, WordFormsGiveTheSameCloudOnThreads) {
    std::mt19937 rng(13);
    std::string text = MixedText(rng, 20000);
    // Guarantees enough uses of a phrase and of a singular with its plural, so both word-form
    // rules act on counts gathered from several pieces.
    for (int i = 0; i < 200; ++i) text += " new york cats cat ";
    auto cloud = [&](int threads) {
        SetUp();
        doc->Settings.WordForms = kWordFormsMergePlurals | kWordFormsPhrases;
        doc->Settings.MaxWordCount = 1000;
        SourceWords source = Extract(text, threads, 256);
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
        std::vector<std::pair<std::string, int32_t>> out;
        for (int i = 1; i <= doc->Settings.CloudWordCount; ++i)
            out.push_back({FieldText(*doc, doc->Words[i].Text), doc->Words[i].Frequency});
        return out;
    };
    const auto one = cloud(1);
    EXPECT_EQ(cloud(3), one);
    EXPECT_EQ(cloud(8), one);
}

TEST_F(ScriptsTest, PairsAreNeighboursWithOnlySpacesBetween) {
    // Two spaces still join a pair, while the comma and the line end break it, which leaves three
    // pairs. The words beside the Chinese run, "york" and "city", do not pair with its pieces
    // either, although a space stands between them.
    SourceWords source = Extract("new york, new  york\r\nnew york 北京天安门 city", 1, 1, true);
    std::map<std::pair<std::string, std::string>, int64_t> pairs;
    for (const WordPair& p : source.pairs)
        pairs[{std::string(WordText(source, source.words[p.first])),
               std::string(WordText(source, source.words[p.second]))}] += p.count;
    // Dictionary pieces do not pair: they have no space between them.
    const std::map<std::pair<std::string, std::string>, int64_t> expected = {{{"new", "york"}, 3}};
    EXPECT_EQ(pairs, expected);
}

}  // namespace

namespace {

TEST(CommonWords, EveryListLoadsAndTheCommonLanguagesAreThere) {
    std::vector<std::string> codes;
    for (const CommonWordList& list : CommonWordLists()) {
        codes.push_back(list.code);
        const std::string words = CommonWordsText({list.code});
        // A list of n words has n + 1 spaces with the outer ones, so more than 20 spaces means at
        // least 20 words.
        EXPECT_GT(std::count(words.begin(), words.end(), ' '), 20) << list.code;
    }
    for (const char* code :
         {"en", "de", "fr", "es", "it", "pt", "nl", "ru", "pl", "el", "tr", "ar", "zh", "ja"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    const std::string words = CommonWordsText({"en", "de", "el"});
    for (const char* word : {" the ", " und ", " και "})
        EXPECT_NE(words.find(word), std::string::npos) << word;
    // Without lists there is still one space, so a search for a word between spaces finds nothing.
    EXPECT_EQ(CommonWordsText({}), " ");
}

TEST(CommonWords, CodesReadAsTheSettingsFileKeepsThem) {
    // Spaces around a code are dropped, an unknown code such as "xx" is skipped, and the second
    // "en" is not kept.
    EXPECT_EQ(ParseCommonWordCodes(" en, xx,de ,en"), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(CommonWordCodesText({"ru", "en", "de"}), "en,de,ru");  // in menu order
    EXPECT_EQ(CommonWordCodesText({}), "");
    EXPECT_TRUE(ParseCommonWordCodes("").empty());
}

}  // namespace

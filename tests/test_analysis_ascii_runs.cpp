// The quick path over runs of ASCII against the character path, which judges every
// character on its own: both must give the same words, counts, order and
// neighbours, whatever the text, the rules and the cuts between pieces.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/word_count.h"
#include "document/new_cloud.h"

namespace {

using namespace std::string_literals;

// The words in the order counting gave them, with their counts, and the pairs.
struct Listing {
    std::vector<std::pair<std::string, int64_t>> words;
    // The first two numbers are positions in the source's word list, so they mean the same in two
    // listings only if the words come in the same order.
    std::vector<std::tuple<size_t, size_t, int64_t>> pairs;
    int64_t occurrences = 0;
    bool operator==(const Listing&) const = default;
};

// The word texts are copied into strings, so a listing stays usable after the temporary
// SourceWords it was made from is gone.
Listing ListingOf(const SourceWords& source) {
    Listing out;
    for (const CountedWord& w : source.words)
        out.words.emplace_back(std::string(WordText(source, w)), w.frequency);
    for (const WordPair& p : source.pairs) out.pairs.emplace_back(p.first, p.second, p.count);
    out.occurrences = source.occurrences;
    return out;
}

// The same by text only: which thread counts which piece, and so the order of a
// count on threads, changes from run to run.
struct Tally {
    std::map<std::string, int64_t> words;
    std::map<std::pair<std::string, std::string>, int64_t> pairs;
    int64_t occurrences = 0;
    bool operator==(const Tally&) const = default;
};

// Words and pairs are keyed by text and equal keys add up, so neither the order of the words nor
// their numbering affects a comparison.
Tally TallyOf(const SourceWords& source) {
    Tally out;
    for (const CountedWord& w : source.words)
        out.words[std::string(WordText(source, w))] += w.frequency;
    // A pair names its words by position, and the same word may stand at 0 in one run and at 3 in
    // the next, so both positions are turned into text first.
    for (const WordPair& p : source.pairs)
        out.pairs[{std::string(WordText(source, source.words[p.first])),
                   std::string(WordText(source, source.words[p.second]))}] += p.count;
    out.occurrences = source.occurrences;
    return out;
}

// GoogleTest finds this by its name and parameter to describe a failed comparison. The pairs are
// not printed, so two listings that look alike in the message can still differ there.
void PrintTo(const Listing& listing, std::ostream* os) {
    *os << listing.occurrences << " occurrences:";
    for (const auto& [word, count] : listing.words) *os << " [" << word << "]:" << count;
}

struct Rules {
    const char* name;
    // Becomes the document's LettersOfEveryLanguage setting, 1 or 0.
    bool letters;
    TextEncoding encoding;
    std::string allowed;  // empty: the default
};

// The test of exact results takes the first row by its index, so that row has to keep the rules
// for letters of every language with the default characters.
const Rules kRules[] = {
    {"letters of every language", true, TextEncoding::Utf8, ""},
    {"letters, digits and apostrophe allowed", true, TextEncoding::Utf8,
     "abcdefghijklmnopqrstuvwxyz0123456789'_"},
    {"letters over code-page text", true, TextEncoding::CodePage, ""},
    {"8-bit rules over UTF-8 text", false, TextEncoding::Utf8, ""},
    {"8-bit rules with accents and punctuation allowed", false, TextEncoding::Utf8,
     "abcdefghijklmnopqrstuvwxyz!#$%&()*+,-./:;<=>?@[]^{|}~\x7F\xE9\xF6\xDF"},
    {"8-bit rules over code-page text", false, TextEncoding::CodePage, ""},
    {"8-bit code page with accents allowed", false, TextEncoding::CodePage,
     "abcdefghijklmnopqrstuvwxyz\xE9\xF6\xDF\xA0"},
};

// Texts where the quick path has something to get wrong.
const std::string kTricky[] = {
    "Hello WORLD hello wOrLd",
    "Straße STRASSE straße \u1E9E",  // sharp s and its capital
    "İstanbul ISTANBUL ıspanak İ",   // Turkish dotted and dotless i
    "ΟΔΟΣ οδος ΣΟΦΙΑ",               // final sigma
    "don't don’t l'homme 'quoted' ''",
    "route66 3rd 2024 ٣٤ x1y2",
    "cafe\u0301 \u0301alone e\u0301\u0301 a\u0308b",
    "abcмир мирabc hello世界hello ASCII後で Aé",
    "ab\0cd \0\0word\0"s,
    "ab\xFF"
    "cd \xC3 \xE2\x82 z\xC0\xAFz \xED\xA0\x80 \xF4\x90\x80\x80 end\xC3",
    "caf\xE9 \xC9T\xC9 na\xEFve \xA0nbsp\xA0 \xDF",  // code-page bytes
    "tab\tinside \x01\x02ctl\x1F \x7F del\x7F",
    "line\r\nends\r\n\r\nand  double  spaces , comma. stop",
    "snake_case __init__ _ __",
    "I \u2764\uFE0F cats \U0001F600\U0001F600 cats\U0001F44D",
    "สวัสดีครับ 我爱北京天安门。北京很大",
    std::string(63, 'a') + " " + std::string(64, 'B') + " " + std::string(65, 'c') + "é",
    std::string(200, 'x') + "\xC3\xA9" + std::string(70, 'y'),
    "",
    " ",
    "a",
    "é",
};

// The tricky part at every place relative to a block of 64 bytes, after spaces or
// joined to a word.
std::vector<std::string> Placements(const std::string& text) {
    // Each of the 12 shifts gives three texts, 36 in all. The shifts near 64 start the tricky part
    // just before, on and just after a block edge.
    std::vector<std::string> out;
    for (size_t shift : {0, 1, 15, 16, 31, 47, 57, 62, 63, 64, 65, 127}) {
        out.push_back(std::string(shift, ' ') + text);
        out.push_back(std::string(shift, 'q') + text);
        // The leading "w " adds two bytes and a word before the joined one: shift 62 puts the text
        // at byte 64 exactly, with 62 % 7 = 6 spaces after it.
        out.push_back("w " + std::string(shift, 'Q') + text + std::string(shift % 7, ' '));
    }
    return out;
}

// A test calls Use() to set up the document, the separators and the encoding, and only then
// counts; before that there is no document to count with.
class AsciiRunsTest : public ::testing::Test {
  protected:
    void Use(const Rules& rules) {
        // A new document for each set of rules, so no setting of the previous set stays behind.
        doc = std::make_unique<CloudDocument>();
        ResetCloud(*doc, "/p/");
        doc->Settings.LettersOfEveryLanguage = rules.letters ? 1 : 0;
        // An empty string leaves the allowed characters as ResetCloud set them.
        if (!rules.allowed.empty()) StoreText(doc->Settings.AllowedCharacters, rules.allowed);
        // Has to follow the settings above, because the separators are built from the document as
        // it stands at this call.
        BuildSeparatorChars(analysis, *doc);
        encoding = rules.encoding;
    }
    // Counts with the rules last given to Use(). With characterPath true the result is the
    // reference, with false it is the quick path under test. The defaults are one thread and
    // pieces of at least 1 MiB.
    SourceWords Count(std::string_view text, bool characterPath, int threads = 1,
                      size_t piece = size_t(1) << 20) {
        CountOptions options;
        options.encoding = encoding;
        options.threads = threads;
        options.minPieceBytes = piece;
        // Pairs are asked for so that the comparison covers neighbours as well as words.
        options.pairs = true;
        options.characterPath = characterPath;
        return ExtractWords(*doc, analysis, text, options);
    }
    void ExpectSameBothWays(const std::string& text) {
        // Both counts run on one thread, where the order is fixed, so the stricter Listing can be
        // compared.
        EXPECT_EQ(ListingOf(Count(text, false)), ListingOf(Count(text, true)));
    }
    // Small pieces, cut wherever a cut may go, on several threads.
    void ExpectSameOnThreads(const std::string& text) {
        // The reference comes from one thread and the character path; the quick path then has to
        // reach the same tally on 3 and on 8 threads with a minimum piece of one byte.
        const Tally one = TallyOf(Count(text, true));
        for (int threads : {3, 8}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            EXPECT_EQ(TallyOf(Count(text, false, threads, 1)), one);
        }
    }
    std::unique_ptr<CloudDocument> doc;
    AnalysisState analysis;
    TextEncoding encoding = TextEncoding::Utf8;
};

TEST_F(AsciiRunsTest, TrickyTextsGiveWhatTheCharacterPathGives) {
    for (const Rules& rules : kRules) {
        SCOPED_TRACE(rules.name);
        Use(rules);
        std::string all;
        for (const std::string& tricky : kTricky) {
            for (const std::string& text : Placements(tricky)) {
                // PrintToString escapes zero bytes and broken UTF-8, so a failing text can be read
                // in the message.
                SCOPED_TRACE(::testing::PrintToString(text));
                ExpectSameBothWays(text);
            }
            // The tricky texts are joined for one threaded run for each set of rules, rather than
            // starting threads for every placement.
            all += tricky + " ";
        }
        ExpectSameOnThreads(all);
    }
}

TEST_F(AsciiRunsTest, CaseAndScriptsComeOutAsUnicodeSays) {
    // The quick path must not take words that need ICU's full case mapping.
    Use(kRules[0]);
    const Listing listing = ListingOf(Count("STRASSE Straße İi ΟΔΟΣ Abc", false));
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"strasse", 1}, {"straße", 1}, {"i\u0307i", 1}, {"οδος", 1}, {"abc", 1}};
    EXPECT_EQ(listing.words, expected);
}

// Random texts from pieces that meet each other in every way.
TEST_F(AsciiRunsTest, RandomTextsGiveWhatTheCharacterPathGives) {
    // The single space stands twice to make word ends more frequent. The broken UTF-8 pieces stop
    // in the middle of a character, so whatever is drawn next meets an unfinished sequence.
    const std::string pieces[] = {"a",
                                  "Z",
                                  "word",
                                  "WORD",
                                  "_",
                                  "'",
                                  "9",
                                  " ",
                                  " ",
                                  "  ",
                                  "\t",
                                  "\r\n",
                                  ",",
                                  ".",
                                  "\0"s,
                                  "\x7F",
                                  "é",
                                  "É",
                                  "ß",
                                  "İ",
                                  "Σ",
                                  "мир",
                                  "北京",
                                  "ไทย",
                                  "\u0301",
                                  "😀",
                                  "\xFF",
                                  "\xC3",
                                  "\xE2\x82",
                                  "\xE9",
                                  std::string(40, 'k')};
    // The fixed seed and the plain remainders give the same texts on every run and platform. One
    // generator serves all the rules, so each set gets different texts, and an extra draw anywhere
    // changes all later ones.
    std::mt19937 rng(11);
    for (const Rules& rules : kRules) {
        SCOPED_TRACE(rules.name);
        Use(rules);
        for (int round = 0; round < 12; ++round) {
            std::string text;
            // Between 50 and 449 pieces.
            const size_t count = 50 + rng() % 400;
            for (size_t i = 0; i < count; ++i) text += pieces[rng() % std::size(pieces)];
            SCOPED_TRACE("round " + std::to_string(round));
            ExpectSameBothWays(text);
            // Rounds 0, 4 and 8 only, as each threaded check counts three times more.
            if (round % 4 == 0) ExpectSameOnThreads(text);
        }
    }
}

TEST_F(AsciiRunsTest, PiecesOnThreadsCountAsOnePass) {
    std::string text;
    // Every third part is a run of 70 letters, too long for one block of 64 bytes, so it crosses
    // an edge wherever it starts. The other parts end in a lone lead byte, directly followed by
    // the next part's first letter.
    for (int i = 0; i < 400; ++i)
        text += i % 3 ? "Wörter  words мир, 北京。\xC3" : std::string(70, 'L') + "é\r\n";
    for (const Rules& rules : kRules) {
        SCOPED_TRACE(rules.name);
        Use(rules);
        const Tally one = TallyOf(Count(text, true));
        // These are minimum sizes in bytes: far below a block, exactly one block, and a size that
        // is no multiple of it.
        for (size_t piece : {1, 7, 64, 100}) {
            SCOPED_TRACE("pieces of " + std::to_string(piece));
            EXPECT_EQ(TallyOf(Count(text, false, 8, piece)), one);
        }
    }
}

}  // namespace

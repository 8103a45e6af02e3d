/*
 * Turns a choice of stop-word languages into one string of words to exclude. Parsing a setting and
 * writing it back both walk the kLists table, so codes come out in table order with unknown and
 * repeated ones dropped. CommonWordsText then reads each known code's resource file, lower-cases
 * it and joins the words with single spaces.
 */
#include "analysis/common_words.h"

#include <QFile>
#include <algorithm>
#include <iterator>

#include "analysis/unicode_text.h"

// Outside any namespace, as Qt's resource initialiser must be; the lists live in a
// static library, whose resource object is linked in only when named.
static void InitCommonWordResources() {
    Q_INIT_RESOURCE(stopwords);
}

namespace {

constexpr CommonWordList kLists[] = {
    {"ar", "Arabic"},    {"zh", "Chinese"}, {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"}, {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},   {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hu", "Hungarian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"no", "Norwegian"}, {"pl", "Polish"},  {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"es", "Spanish"}, {"sv", "Swedish"},    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
};

bool Known(std::string_view code) {
    return std::any_of(std::begin(kLists), std::end(kLists),
                       [&](const CommonWordList& l) { return code == l.code; });
}

std::string ListText(const char* code) {
    InitCommonWordResources();
    QFile file(QStringLiteral(":/stopwords/") + QLatin1String(code) + QStringLiteral(".txt"));
    // A list that cannot be opened counts as empty and adds no words.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace

std::span<const CommonWordList> CommonWordLists() {
    return kLists;
}

std::vector<std::string> ParseCommonWordCodes(std::string_view text) {
    std::vector<std::string_view> named;
    // The <= gives a trailing comma one last, empty name: for "de," at goes 0, 3, then 4, which
    // ends the loop. An empty name matches no row.
    for (size_t at = 0; at <= text.size();) {
        size_t end = std::min(text.find(',', at), text.size());
        std::string_view code = text.substr(at, end - at);
        while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
        while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
        named.push_back(code);
        at = end + 1;
    }
    std::vector<std::string> chosen;
    // Walking the table instead of the names sets the order: "de, en,de" gives en, then de, as
    // English stands before German.
    for (const CommonWordList& list : kLists)
        if (std::find(named.begin(), named.end(), list.code) != named.end())
            chosen.emplace_back(list.code);
    return chosen;
}

std::string CommonWordCodesText(const std::vector<std::string>& codes) {
    std::string text;
    for (const CommonWordList& list : kLists) {
        if (std::find(codes.begin(), codes.end(), list.code) == codes.end()) continue;
        if (!text.empty()) text += ',';
        text += list.code;
    }
    return text;
}

std::string CommonWordsText(const std::vector<std::string>& codes) {
    // The opening space goes before the first word and lets back() be called at once; with no
    // codes it is the whole result.
    std::string words = " ";
    for (const std::string& code : codes) {
        if (!Known(code)) continue;
        const std::string lowered = LowerUtf8Text(ListText(code.c_str()));
        for (char c : lowered) {
            const bool gap = c == '\n' || c == '\r' || c == ' ' || c == '\t';
            if (gap) {
                if (words.back() != ' ') words.push_back(' ');
            } else {
                words.push_back(c);
            }
        }
        // Ends a last word that has no line break after it, which would otherwise run into the
        // next list's first word.
        if (words.back() != ' ') words.push_back(' ');
    }
    return words;
}

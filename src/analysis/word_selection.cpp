#include "analysis/word_selection.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "analysis/unicode_text.h"
#include "analysis/word_forms.h"
#include "document/document_text.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

const char kDefaultExclusionFile[] = "a\r\nan\r\nand\r\nif\r\nof\r\nfor\r\n";

namespace {

QString ExclusionFilePath() {
    return ProgramFolderPath() + "temp/exclude.txt";
}

// The word as its record keeps it: at most 260 bytes, UTF-8 cut between characters.
std::string_view StoredPart(std::string_view word, bool utf8) {
    return utf8 ? CutUtf8(word, kTextFieldSize) : word.substr(0, kTextFieldSize);
}

// Orders two words as their stored 260-byte fields would: the stored part, the rest
// of the field taken as spaces.
int StoredTextOrder(std::string_view a, std::string_view b, bool utf8) {
    a = StoredPart(a, utf8);
    b = StoredPart(b, utf8);
    size_t common = std::min(a.size(), b.size());
    if (int c = std::memcmp(a.data(), b.data(), common); c != 0) return c;
    const bool aLonger = a.size() > b.size();
    std::string_view longer = aLonger ? a : b;
    for (size_t i = common; i < longer.size(); ++i) {
        auto byte = static_cast<unsigned char>(longer[i]);
        if (byte == ' ') continue;
        // Below a space (a tab, say) the longer word is the smaller one.
        return (byte < ' ') == aLonger ? -1 : +1;
    }
    return 0;
}

// The counted words in selection order, sorted only as far as selection walks:
// most texts fill the cloud from their first few thousand words.
class FrequencyOrder {
  public:
    explicit FrequencyOrder(SourceWords& source) : source_(source) {}

    auto Before() const {
        return [this](const CountedWord& a, const CountedWord& b) {
            if (a.frequency != b.frequency) return a.frequency > b.frequency;
            std::string_view ta = WordText(source_, a);
            std::string_view tb = WordText(source_, b);
            if (int c = StoredTextOrder(ta, tb, source_.utf8); c != 0) return c < 0;
            return ta < tb;  // words alike in their stored part: keep a fixed order
        };
    }

    // Whether there is an i-th word; puts words 0..i in their final places.
    bool Reach(size_t i) {
        auto& words = source_.words;
        if (i >= words.size()) return false;
        if (i < sorted_) return true;
        const size_t want = std::max({i + 1, sorted_ * 2, size_t(4096)});
        const auto first = words.begin() + static_cast<std::ptrdiff_t>(sorted_);
        if (want >= words.size()) {
            std::sort(first, words.end(), Before());
            sorted_ = words.size();
        } else {
            const auto nth = words.begin() + static_cast<std::ptrdiff_t>(want);
            std::nth_element(first, nth, words.end(), Before());
            std::sort(first, nth, Before());
            sorted_ = want;
        }
        return true;
    }

  private:
    SourceWords& source_;
    size_t sorted_ = 0;
};

// The words of `ExclusionList` that have a space on both sides: exactly the words w
// for which " " + w + " " occurs in the list, since a word never holds a space.
std::unordered_set<std::string_view> ExcludedSet(std::string_view list) {
    std::unordered_set<std::string_view> words;
    size_t i = 0;
    while (i < list.size()) {
        if (list[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = list.find(' ', i);
        if (end == std::string_view::npos) break;
        if (i > 0) words.insert(list.substr(i, end - i));
        i = end;
    }
    return words;
}

// The skip lists hold UTF-8; words counted by the 8-bit rules are code-page text.
void AppendSkipped(std::string& list, std::string_view word, bool utf8) {
    list += "\r\n";
    list += utf8 ? std::string(word) : CodePageToUtf8(word);
}

// The exclusion list as `ExclusionList` keeps it, from the list's text: CR LF pairs
// become spaces, runs of spaces shrink to one, one space before and after.
std::string SpacedList(std::string_view text) {
    std::string list = " ";
    for (size_t i = 0; i < text.size(); ++i) {
        bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        char c = crlf ? ' ' : text[i];
        if (crlf) ++i;
        if (c == ' ' && list.back() == ' ') continue;
        list.push_back(c);
    }
    if (list.back() != ' ') list.push_back(' ');
    if (list == " ") list = "  ";  // an empty list still has a space on each side
    return list;
}

// The common words in the form counted words take: code-page bytes for the 8-bit
// rules (words the code page cannot hold are left out), UTF-8 otherwise.
std::string CommonWordsFor(std::string_view commonWords, bool utf8) {
    if (utf8) return std::string(commonWords);
    std::string list = " ";
    for (const std::string_view word : ExcludedSet(commonWords))
        if (auto bytes = Utf8ToCodePage(word)) list += LowerCodePage(*bytes) + " ";
    return list;
}

}  // namespace

void WriteDefaultExclusionList() {
    TRACE_ENTRY();
    if (QFile::exists(ExclusionFilePath())) return;
    QDir().mkpath(ProgramFolderPath() + "temp");
    QSaveFile file(ExclusionFilePath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(kDefaultExclusionFile, qint64(sizeof(kDefaultExclusionFile) - 1));
    file.commit();
}

void LoadExclusionList(AnalysisState& analysis) {
    TRACE_ENTRY();
    QFile file(ExclusionFilePath());
    // Opened for reading and writing, so a deleted list comes back as an empty file.
    QByteArray bytes;
    if (file.open(QIODevice::ReadWrite)) bytes = file.readAll();
    SetExclusionList(analysis, std::string_view(bytes.constData(), size_t(bytes.size())));
}

void SetExclusionList(AnalysisState& analysis, std::string_view fileBytes) {
    TRACE_ENTRY();
    // Matched against words counted by the 8-bit rules, which are code-page text: a
    // character the code page lacks cannot be part of one and separates, as a
    // space does.
    const std::string stored = TextFileToUtf8(fileBytes);
    analysis.ExclusionList = SpacedList(LowerCodePage(Utf8ToCodePageOr(stored, ' ')));
    analysis.ExclusionListUtf8 = SpacedList(LowerUtf8Text(stored));
    analysis.ExclusionListUtf8Of = analysis.ExclusionList;
}

void UseDefaultExclusionList(AnalysisState& analysis) {
    TRACE_ENTRY();
    SetExclusionList(analysis, kDefaultExclusionFile);
}

void SelectWords(CloudDocument& doc, AnalysisState& analysis, SourceWords& source) {
    TRACE_ENTRY();
    analysis.ExcludedWords.clear();
    analysis.InfrequentWords.clear();
    analysis.ShortWords.clear();
    if (analysis.ExclusionReloadPending) {
        LoadExclusionList(analysis);
        analysis.ExclusionReloadPending = false;
    }
    CloudSettings& s = doc.Settings;
    const bool utf8 = source.utf8;
    if (utf8 && analysis.ExclusionListUtf8Of != analysis.ExclusionList) {
        analysis.ExclusionListUtf8 = LowerUtf8Text(CodePageToUtf8(analysis.ExclusionList));
        analysis.ExclusionListUtf8Of = analysis.ExclusionList;
    }
    const std::string common = CommonWordsFor(analysis.CommonWords, utf8);
    auto excluded = ExcludedSet(utf8 ? analysis.ExclusionListUtf8 : analysis.ExclusionList);
    for (std::string_view word : ExcludedSet(common)) excluded.insert(word);
    if (s.WordForms & kWordFormsMergePlurals) MergePlurals(source);
    if (s.WordForms & kWordFormsPhrases)
        FindPhrases(source,
                    s.HideExcludedWords != 0 ? excluded : std::unordered_set<std::string_view>());
    FrequencyOrder order(source);
    int64_t minFreq = s.MinFreq;
    int64_t maxFreq = s.MaxFreq;
    int k = 0;
    for (size_t i = 0; order.Reach(i); ++i) {
        const CountedWord& counted = source.words[i];
        const std::string_view w = StoredPart(WordText(source, counted), utf8);
        const int64_t width = utf8 ? CharacterCount(w) : static_cast<int64_t>(w.size());
        if (s.HideExcludedWords != 0 && excluded.count(w) != 0) {
            AppendSkipped(analysis.ExcludedWords, w, utf8);
        } else if (counted.frequency < s.LowestAllowedFrequency) {
            AppendSkipped(analysis.InfrequentWords, w, utf8);
        } else if (width < s.MinWordWidth) {
            AppendSkipped(analysis.ShortWords, w, utf8);
        } else {
            ++k;
            WordEntry& record = doc.Words[k];
            SetFieldText(doc, record.Text, utf8 ? std::string(w) : CodePageToUtf8(w));
            record.Frequency = SaturateToInt32(counted.frequency);
            minFreq = std::min<int64_t>(minFreq, record.Frequency);
            maxFreq = std::max<int64_t>(maxFreq, record.Frequency);
            if (k == s.MaxWordCount || k == kMaxCloudWords) break;
        }
    }
    s.MinFreq = SaturateToInt32(minFreq);
    s.MaxFreq = SaturateToInt32(maxFreq);
    s.FreqRange = SaturateToInt32(maxFreq - minFreq + 1);
    s.CloudWordCount = k;
}

void SizeWords(CloudDocument& doc, RandomSource& random) {
    TRACE_ENTRY();
    const CloudSettings& s = doc.Settings;
    const int count = std::clamp(s.CloudWordCount, 0, kMaxCloudWords);
    const bool turns = IsScatteredPattern(s.Pattern);
    // A scale of 0 or below cannot come from selection; it is taken as 1 rather than divided by.
    const double range = s.FreqRange > 0 ? s.FreqRange : 1.0;
    const double span = double(s.FontSizeMax) - double(s.FontSizeMin);
    for (int i = 1; i <= count; ++i) {
        WordEntry& w = doc.Words[i];
        w.ManualColor = kNoColor;
        w.Visible = 1;
        if (s.FixedFont != 0)
            w.FontSize = s.FixedFontSize;
        else
            w.FontSize = RoundToInt32((double(w.Frequency) - s.MinFreq + 1.0) * span / range +
                                      s.FontSizeMin);
        w.Rotation = turns ? static_cast<int32_t>(RandomInt(random, 0, 6)) : 0;
    }
}

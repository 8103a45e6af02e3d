#include "analysis/word_selection.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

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

// Orders two words as their stored 260-byte fields would: the first 260 bytes, the
// rest of the field taken as spaces.
int StoredTextOrder(std::string_view a, std::string_view b) {
    a = a.substr(0, kTextFieldSize);
    b = b.substr(0, kTextFieldSize);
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

void OrderByFrequency(SourceWords& source) {
    std::sort(source.words.begin(), source.words.end(),
              [&](const CountedWord& a, const CountedWord& b) {
                  if (a.frequency != b.frequency) return a.frequency > b.frequency;
                  std::string_view ta = WordText(source, a);
                  std::string_view tb = WordText(source, b);
                  if (int c = StoredTextOrder(ta, tb); c != 0) return c < 0;
                  return ta < tb;  // words alike in their first 260 bytes: keep a fixed order
              });
}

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

// The skip lists hold UTF-8; counted words are code-page text.
void AppendSkipped(std::string& list, std::string_view word) {
    list += "\r\n";
    list += CodePageToUtf8(word);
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
    // Matched against counted words, which are code-page text; a character the
    // code page lacks cannot be part of one and separates, as a space does.
    const std::string stored =
        TextFileToUtf8(std::string_view(bytes.constData(), size_t(bytes.size())));
    std::string text = LowerCodePage(Utf8ToCodePageOr(stored, ' '));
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
    analysis.ExclusionList = list;
}

void SelectWords(CloudDocument& doc, AnalysisState& analysis, SourceWords& source) {
    TRACE_ENTRY();
    OrderByFrequency(source);
    analysis.ExcludedWords.clear();
    analysis.InfrequentWords.clear();
    analysis.ShortWords.clear();
    if (analysis.ExclusionReloadPending) {
        LoadExclusionList(analysis);
        analysis.ExclusionReloadPending = false;
    }
    CloudSettings& s = doc.Settings;
    const auto excluded = ExcludedSet(analysis.ExclusionList);
    int64_t minFreq = s.MinFreq;
    int64_t maxFreq = s.MaxFreq;
    int k = 0;
    for (const CountedWord& counted : source.words) {
        // The word as its record keeps it: at most 260 bytes.
        std::string_view w = WordText(source, counted).substr(0, kTextFieldSize);
        if (s.HideExcludedWords != 0 && excluded.count(w) != 0) {
            AppendSkipped(analysis.ExcludedWords, w);
        } else if (counted.frequency < s.LowestAllowedFrequency) {
            AppendSkipped(analysis.InfrequentWords, w);
        } else if (static_cast<int64_t>(w.size()) < s.MinWordWidth) {
            AppendSkipped(analysis.ShortWords, w);
        } else {
            ++k;
            WordEntry& record = doc.Words[k];
            SetFieldText(doc, record.Text, CodePageToUtf8(w));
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

void SizeWords(CloudDocument& doc) {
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
        w.Rotation = turns ? static_cast<int32_t>(RandomInt(0, 6)) : 0;
    }
}

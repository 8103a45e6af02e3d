/*
 * Turns the cloud's words or one of the skip lists into a text report and opens it on the desktop.
 * Each report starts as one string of CR LF separated entries, which is split into lines, sorted,
 * given a title and passed to WriteAndOpenResults. The text is UTF-8 up to that last step, where
 * it is converted for the file. RunReportCommand maps menu ids to reports, partly through the
 * table that also holds the titles and notices of the skip lists.
 */
#include "dialogs/reports.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_box.h"
#include "document/cloud_file.h"
#include "document/document_text.h"
#include "pipeline/engine.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

void BeepOnce(Engine& engine) {
    if (engine.host)
        engine.host->Beep();
    else
        QApplication::beep();
}

// The "0000" format: at least four digits, leading zeros, a minus sign in front.
std::string FourDigits(int64_t value) {
    // Padding comes before the sign: -7 gives "-0007", and 12345 stays as it is.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Drops line ends at both ends of the text but keeps blank lines inside it: "a", CR LF, CR LF,
// "b", CR LF gives "a", "" and "b". Empty text gives one empty line, not an empty vector.
std::vector<std::string> TrimmedLines(std::string_view text) {
    while (text.starts_with(kCrLf)) text.remove_prefix(kCrLf.size());
    while (text.ends_with(kCrLf)) text.remove_suffix(kCrLf.size());
    std::vector<std::string> lines;
    for (;;) {
        const size_t at = text.find(kCrLf);
        lines.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kCrLf.size());
    }
    return lines;
}

// Byte order (unsigned bytes, the shorter of a prefix pair first) of the lines
// as code-page text while every line fits the code page, so such reports keep
// their order; of their UTF-8 bytes (code-point order) otherwise.
void SortLines(std::vector<std::string>& lines, bool descending) {
    auto sort = [descending](std::vector<std::string>& v) {
        if (descending)
            std::sort(v.begin(), v.end(), std::greater<>());
        else
            std::sort(v.begin(), v.end());
    };
    std::vector<std::string> codePage;
    codePage.reserve(lines.size());
    for (const std::string& line : lines) {
        std::optional<std::string> bytes = Utf8ToCodePage(line);
        // One line outside the code page is enough to sort the whole report as UTF-8. The lines
        // are still untouched here, because the loop only fills a separate vector.
        if (!bytes) return sort(lines);
        codePage.push_back(*std::move(bytes));
    }
    sort(codePage);
    // Reached only when each line was converted, so both vectors have the same length.
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = CodePageToUtf8(codePage[i]);
}

void SortAscending(std::vector<std::string>& lines) {
    SortLines(lines, false);
}

// Numbers follow the order given, so callers sort first.
std::string NumberedLines(const std::string& title, const std::vector<std::string>& lines) {
    std::string out = title + std::string(kCrLf);
    int64_t k = 0;
    for (const std::string& line : lines) out += FourDigits(++k) + "  " + line + std::string(kCrLf);
    return out;
}

// Written whole or not at all; a failed write goes unreported and the viewer opens anyway.
void WriteAndOpenResults(const std::string& bytes) {
    // The folder has to exist before the file is opened, since QSaveFile creates no folders.
    EnsureWorkFolders();
    const QString path = ResultsFilePath();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const std::string stored = Utf8ToTextFile(bytes);
        file.write(stored.data(), static_cast<qint64>(stored.size()));
        // QSaveFile replaces the previous report only here; until then the old file stays in
        // place.
        file.commit();
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The collecting text of the cloud's words, each entry followed by CR LF.
std::string CloudWords(const CloudDocument& doc, int visibleOnly,
                       const std::function<std::string(const WordEntry&)>& entry) {
    std::string text;
    // Words start at index 1, as record 0 is never part of a cloud. The clamp keeps a count
    // outside 0 to 1000 from reading beyond the table.
    for (int i = 1; i <= std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords); ++i) {
        const WordEntry& w = doc.Words[i];
        if (visibleOnly == 0 || w.Visible != 0) text += entry(w) + std::string(kCrLf);
    }
    return text;
}

// Ties a skip list to its menu command, its text in the engine and its wording. A title with a
// titleNumber ends in an open phrase, which ReportWordList completes with the number and the
// closing parenthesis. A new list needs only a new row here and a SkipList value.
struct SkipListReport {
    SkipList list;
    int command;
    const std::string& (*source)(const Engine&);
    const char* title;
    int32_t (*titleNumber)(const CloudSettings&);  // nullptr: the title has no number
    const char* emptyMessage;
    const char* emptyCaption;
};

// The commands skip 653 and 654, which RunReportCommand uses for the reports on all words of the
// cloud.
const SkipListReport kSkipListReports[] = {
    {SkipList::Unplaced, 651,
     [](const Engine& e) -> const std::string& { return e.placement.UnplacedWords; },
     "Words skipped (could not place or out of time)", nullptr,
     "No words were unplaced for fit or time.", "Skip List"},
    {SkipList::Excluded, 652,
     [](const Engine& e) -> const std::string& { return e.analysis.ExcludedWords; },
     "Words skipped (on exclusion list)", nullptr, "No words were excluded.", "Excluded WordList"},
    {SkipList::Infrequent, 655,
     [](const Engine& e) -> const std::string& { return e.analysis.InfrequentWords; },
     "Words skipped (frequency less than ",
     [](const CloudSettings& s) { return s.LowestAllowedFrequency; },
     "No words were rejected for low frequency.", "Infrequent WordList"},
    {SkipList::Short, 656,
     [](const Engine& e) -> const std::string& { return e.analysis.ShortWords; },
     "Words skipped (width less than ", [](const CloudSettings& s) { return s.MinWordWidth; },
     "No words were rejected for low width.", "Short Word List"},
};

}  // namespace

QString ResultsFilePath() {
    TRACE_ENTRY();
    return ProgramFolderPath() + "temp/results.txt";
}

void ReportWordsAlpha(Engine& engine, int visibleOnly) {
    TRACE_ENTRY();
    const CloudDocument& doc = *engine.doc;
    if (doc.Settings.CloudWordCount <= 0) return BeepOnce(engine);
    const std::string text =
        CloudWords(doc, visibleOnly, [&doc](const WordEntry& w) { return FieldText(doc, w.Text); });
    std::vector<std::string> lines = TrimmedLines(text);
    SortAscending(lines);
    const char* title = visibleOnly ? "Visible words (alpha sort)" : "All words (alpha sort)";
    WriteAndOpenResults(NumberedLines(title, lines));
}

void ReportWordsByFrequency(Engine& engine, int visibleOnly) {
    TRACE_ENTRY();
    const CloudDocument& doc = *engine.doc;
    if (doc.Settings.CloudWordCount <= 0) return BeepOnce(engine);
    // The zeros make a text sort follow the numbers up to 9999: "0012" ranks above "0005", while a
    // bare "12" would rank below "5".
    const std::string text = CloudWords(doc, visibleOnly, [&doc](const WordEntry& w) {
        return FourDigits(w.Frequency) + "   " + FieldText(doc, w.Text);
    });
    std::vector<std::string> lines = TrimmedLines(text);
    // The whole line is compared, so words of equal frequency also come in descending order: "0003
    // pear" stands before "0003   apple".
    SortLines(lines, true);
    std::string out = visibleOnly ? "Visible words (frequency sort)" : "All words (frequency sort)";
    for (const std::string& line : lines) out += std::string(kCrLf) + line;
    out += kCrLf;
    WriteAndOpenResults(out);
}

void ReportWordList(Engine& engine, SkipList list, const DialogBoxHandler& box) {
    TRACE_ENTRY();
    for (const SkipListReport& report : kSkipListReports) {
        if (report.list != list) continue;
        const std::string& source = report.source(engine);
        // An empty list stops here with its notice, so the results file keeps the report written
        // before.
        if (source.empty()) {
            ShowDialogBox(box, report.emptyMessage, kDialogBoxNotice, report.emptyCaption);
            return;
        }
        std::vector<std::string> lines = TrimmedLines(source);
        SortAscending(lines);
        std::string title = report.title;
        if (report.titleNumber) title += NumberText(report.titleNumber(engine.doc->Settings)) + ")";
        WriteAndOpenResults(NumberedLines(title, lines));
        return;
    }
}

// True means that the id belongs to a report, even if that report only beeped or showed a notice.
bool RunReportCommand(Engine& engine, int id, const DialogBoxHandler& box) {
    TRACE_ENTRY();
    switch (id) {
        case 628:
            ReportWordsAlpha(engine, 1);
            return true;
        case 653:
            ReportWordsAlpha(engine, 0);
            return true;
        case 601:
            ReportWordsByFrequency(engine, 1);
            return true;
        case 654:
            ReportWordsByFrequency(engine, 0);
            return true;
    }
    // The ids of the skip lists come from the table, so a row added there needs no case above.
    for (const SkipListReport& report : kSkipListReports) {
        if (report.command != id) continue;
        ReportWordList(engine, report.list, box);
        return true;
    }
    return false;
}

#include "pipeline/create_cloud.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "analysis/colour_scheme.h"
#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "document/document_text.h"
#include "layout/horizontal.h"
#include "layout/placement.h"
#include "layout/tight.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/canvas.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "render/word_ink.h"

namespace {

constexpr int kListedSkipLines = 25;

int CloudRecordCount(const CloudDocument& doc) {
    return std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
}

// Targets of the words of the cloud about to be replaced, by their word's text
// (UTF-8). The first record of a text wins.
struct RememberedTargets {
    int32_t encoding = kCodePageText;
    std::unordered_map<std::string, TextField> byWord;
};

RememberedTargets RememberTargets(const CloudDocument& doc) {
    RememberedTargets targets{doc.Settings.TextEncoding, {}};
    for (int i = 1; i <= CloudRecordCount(doc); ++i) {
        const WordEntry& w = doc.Words[i];
        if (!ReadText(w.Target).empty()) targets.byWord.emplace(FieldText(doc, w.Text), w.Target);
    }
    return targets;
}

// Selection may have turned the document into a UTF-8 one meanwhile; a
// target is copied as it was stored only while the encoding is the same.
void RestoreTargets(CloudDocument& doc, const RememberedTargets& targets) {
    const int count = CloudRecordCount(doc);
    for (int i = 1; i < kWordRecords; ++i) {
        WordEntry& w = doc.Words[i];
        auto found =
            i <= count ? targets.byWord.find(FieldText(doc, w.Text)) : targets.byWord.end();
        if (found == targets.byWord.end())
            StoreText(w.Target, "");
        else if (doc.Settings.TextEncoding == targets.encoding)
            w.Target = found->second;
        else
            SetFieldText(doc, w.Target, FieldText(targets.encoding, found->second));
    }
}

void LayOut(Engine& engine) {
    CloudDocument& doc = *engine.doc;
    const QSize canvas = CanvasSize(engine);
    const MeasureText measure = MakeFontCacheMeasurer(engine.render, doc);
    EnsureFontCache(engine.render.Fonts, doc);
    switch (doc.Settings.Pattern) {
        case kPatternHorizontalRandom:
        case kPatternHorizontalFrequency:
        case kPatternHorizontalLength:
        case kPatternHorizontalAlpha:
            LayoutHorizontal(doc, engine.placement, measure, canvas.width());
            break;
        case kPatternRandom:
            PlaceRandom(doc, engine.placement, engine.settings, measure, canvas, engine.host);
            break;
        case kPatternMask:
            if (engine.render.MaskBitmap.image.isNull()) LoadMaskImage(engine.render, doc);
            MapMaskToCanvas(engine);
            PlaceInMask(doc, engine.placement, engine.settings, measure, canvas,
                        engine.render.MaskBitmap, engine.host);
            break;
        case kPatternTight:
            PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc),
                       canvas, nullptr, engine.host);
            break;
        case kPatternTightMask: {
            if (engine.render.MaskBitmap.image.isNull()) LoadMaskImage(engine.render, doc);
            MapMaskToCanvas(engine);
            const BlockedPixels blocked = MaskBlockedPixels(
                engine.render.MaskBitmap, doc.Settings.MaskColor, TightArea(canvas));
            PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc),
                       canvas, &blocked, engine.host);
            break;
        }
        default:
            // Nothing is laid out, so nothing is left unplaced either.
            engine.placement.UnplacedWords.clear();
            break;
    }
}

std::string_view StripCrLf(std::string_view text) {
    while (text.substr(0, 2) == "\r\n") text.remove_prefix(2);
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.remove_suffix(2);
    return text;
}

int64_t LineCount(std::string_view text) {
    int64_t pairs = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++pairs;
    return pairs + 1;
}

}  // namespace

QString HintText() {
    TRACE_ENTRY();
    return QStringLiteral(
        "Paste the words.\r\nPress the create button.\r\nSee the word cloud.\r\nNice word cloud!");
}

QString CreateStatusText(const CloudSettings& s, int64_t totalIterations) {
    TRACE_ENTRY();
    std::string text = "Source Words: " + NumberText(s.WordsInSource) +
                       "    Unique Source Words: " + NumberText(s.UniqueWordsInSource) +
                       "    Words in Cloud: " + NumberText(s.VisibleWords) +
                       "    Iterations: " + GroupedNumberText(totalIterations);
    return QString::fromStdString(text);
}

QString SkipListMessage(std::string& unplacedWords, bool timedOut) {
    TRACE_ENTRY();
    unplacedWords = std::string(StripCrLf(unplacedWords));
    if (unplacedWords.empty()) return {};
    const int64_t lines = LineCount(unplacedWords);
    const std::string n = std::to_string(lines);
    const QString words = FromUtf8(unplacedWords);
    if (lines <= kListedSkipLines)
        return (timedOut ? QStringLiteral(
                               "Ran out of time. Unable to place these words in the cloud space:")
                         : QStringLiteral("These words would not fit in the cloud space:")) +
               "\r\n\r\n" + words;
    if (timedOut)
        return QString::fromStdString("Ran out of time. Unable to place " + n +
                                      " words in the cloud space!");
    return QString::fromStdString("Several (" + n + ") words did not fit in the cloud space!");
}

void CreateCloud(Engine& engine) {
    TRACE_ENTRY();
    CloudDocument& doc = *engine.doc;
    EngineHost* host = engine.host;
    if (doc.Settings.CloudLock != 0) {
        if (host == nullptr) return;
        host->SetStatusText(QString::fromLatin1(kLockMessage));
        host->Beep();
        host->Pause(500);
        host->Beep();
        return;
    }
    if (host) host->SetWaitPointer(true);
    // The separators always follow the allowed characters; rebuilding them costs nothing.
    BuildSeparatorChars(engine.analysis, doc);
    const std::string text = host ? ToUtf8(host->SourceText()) : std::string();
    CountOptions options;
    options.encoding = TextEncoding::Utf8;
    options.threads = CountingThreads();
    SourceWords source = ExtractWords(doc, engine.analysis, text, options);
    if (source.words.empty()) {
        doc.Settings.CloudWordCount = 0;
        DrawCloud(engine);
        if (host) {
            host->SetStatusText(QString());
            host->SetWaitPointer(false);
        }
        return;
    }
    CountWords(doc, source);
    const auto targets = RememberTargets(doc);
    SelectWords(doc, engine.analysis, source);
    RestoreTargets(doc, targets);
    SizeWords(doc);
    LayOut(engine);
    DrawCloud(engine);
    // With every word left out nothing was placed in this run, whatever an
    // earlier run tried.
    const int64_t tries = doc.Settings.CloudWordCount != 0 ? engine.placement.TotalIterations : 0;
    if (host) host->SetStatusText(CreateStatusText(doc.Settings, tries));
    const QString message =
        SkipListMessage(engine.placement.UnplacedWords, engine.placement.PlacementTimedOut);
    if (host && !message.isEmpty())
        host->ShowMessage(message, QString::fromLatin1(kSkipListTitle), MessageIcon::Information);
    if (host) host->SetWaitPointer(false);
}

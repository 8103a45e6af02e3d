#include "pipeline/create_cloud.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/colour_scheme.h"
#include "analysis/unicode_text.h"
#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "document/document_text.h"
#include "layout/horizontal.h"
#include "layout/layout_run.h"
#include "layout/placement.h"
#include "layout/tight.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/clock.h"
#include "platform/codepage.h"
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
// Fit All Words shrinks every size by this step until all words are placed,
// then narrows the scale down in this many halvings.
constexpr double kFitStep = 0.85;
constexpr int kFitRefinements = 4;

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

// `miss`: what the tight patterns do with a word that fits nowhere; the time
// limit reads `clock`.
void LayOut(Engine& engine, const RunClock& clock, TightMiss miss = TightMiss::GoOn) {
    CloudDocument& doc = *engine.doc;
    const QSize canvas = CanvasSize(engine);
    const MeasureText measure = MakeFontCacheMeasurer(engine.render, doc);
    EnsureFontCache(engine.render.Fonts, doc);
    switch (doc.Settings.Pattern) {
        case kPatternHorizontalRandom:
        case kPatternHorizontalFrequency:
        case kPatternHorizontalLength:
        case kPatternHorizontalAlpha:
            LayoutHorizontal(doc, engine.placement, measure, canvas, engine.random);
            break;
        case kPatternRandom:
            PlaceRandom(doc, engine.placement, engine.settings, measure, canvas, engine.random,
                        clock, engine.host);
            break;
        case kPatternMask:
            if (engine.render.MaskBitmap.image.isNull()) LoadMaskImage(engine.render, doc);
            MapMaskToCanvas(engine);
            PlaceInMask(doc, engine.placement, engine.settings, measure, canvas,
                        engine.render.MaskBitmap, engine.random, clock, engine.host);
            break;
        case kPatternTight:
            PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc),
                       canvas, clock, nullptr, engine.host, miss);
            break;
        case kPatternTightMask: {
            if (engine.render.MaskBitmap.image.isNull()) LoadMaskImage(engine.render, doc);
            MapMaskToCanvas(engine);
            const BlockedPixels blocked = MaskBlockedPixels(
                engine.render.MaskBitmap, doc.Settings.MaskColor, TightArea(canvas));
            PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc),
                       canvas, clock, &blocked, engine.host, miss);
            break;
        }
        default:
            // Nothing is laid out, so nothing is left unplaced or tried either.
            engine.placement.UnplacedWords.clear();
            engine.placement.TotalIterations = 0;
            engine.placement.PlacementTimedOut = false;
            break;
    }
}

// Every cloud word's font size, as sizing gave it, by record.
std::vector<int32_t> CloudFontSizes(const CloudDocument& doc) {
    std::vector<int32_t> sizes;
    for (int i = 1; i <= CloudRecordCount(doc); ++i) sizes.push_back(doc.Words[i].FontSize);
    return sizes;
}

void ScaleFontSizes(CloudDocument& doc, const std::vector<int32_t>& sizes, double scale) {
    for (int i = 1; i <= static_cast<int>(sizes.size()); ++i) {
        WordEntry& w = doc.Words[i];
        const double scaled = RoundHalfEven(double(sizes[static_cast<size_t>(i - 1)]) * scale);
        w.FontSize = static_cast<int32_t>(std::clamp(scaled, 1.0, double(INT32_MAX)));
        w.Visible = 1;
    }
}

bool EveryWordPlaced(const PlacementState& placement) {
    return placement.UnplacedWords.empty() && !placement.PlacementTimedOut;
}

// A layout kept while smaller ones are tried.
struct KeptLayout {
    std::vector<WordEntry> words;
    PlacementState placement;
};

KeptLayout Keep(const Engine& engine) {
    const CloudDocument& doc = *engine.doc;
    return {std::vector<WordEntry>(doc.Words + 1, doc.Words + 1 + CloudRecordCount(doc)),
            engine.placement};
}

void Restore(Engine& engine, const KeptLayout& kept) {
    std::copy(kept.words.begin(), kept.words.end(), engine.doc->Words + 1);
    engine.placement = kept.placement;
}

// The ink pixels of the shown cloud words at their present sizes (painted,
// and cached, by the ink measurer).
int64_t CloudInk(Engine& engine, QSize canvas) {
    const CloudDocument& doc = *engine.doc;
    const MeasureInk ink = MakeInkMeasurer(engine.render, doc);
    int64_t pixels = 0;
    for (int i = 1; i <= CloudRecordCount(doc); ++i) {
        if (doc.Words[i].Visible == 0) continue;
        const InkShape& shape = ink(doc.Words[i], QSize(2 * canvas.width(), 2 * canvas.height()));
        for (uint64_t bits : shape.ink.rows) pixels += std::popcount(bits);
    }
    return pixels;
}

double FillTarget(const Engine& engine, QSize canvas) {
    return double(canvas.width()) * canvas.height() * FillSharePercent(engine.doc->Settings) /
           100.0;
}

// The largest scale Fill Canvas gives: the largest word no taller than the canvas.
double FillCeiling(QSize canvas, const std::vector<int32_t>& sizes) {
    const int32_t largest = sizes.empty() ? 1 : *std::max_element(sizes.begin(), sizes.end());
    return std::max(1.0, double(canvas.height())) / std::max(largest, 1);
}

// Fill Canvas: the scale of every size that makes the words' ink cover the
// target share of the canvas. Ink grows with the square of the size, which
// the font's steps bend a little: two rounds of measuring settle it.
double FillScale(Engine& engine, const std::vector<int32_t>& sizes) {
    const QSize canvas = CanvasSize(engine);
    const double target = FillTarget(engine, canvas);
    const double ceiling = FillCeiling(canvas, sizes);
    constexpr int kRounds = 2;
    double scale = 1.0;
    for (int round = 0; round < kRounds; ++round) {
        ScaleFontSizes(*engine.doc, sizes, scale);
        const int64_t ink = CloudInk(engine, canvas);
        if (ink <= 0 || target <= 0) break;
        scale = std::min(ceiling, scale * std::sqrt(target / double(ink)));
    }
    return scale;
}

// A filled layout falls short of the target by less than this share of the
// canvas, or is laid out once more.
constexpr double kFillShortfall = 0.015;
// Once words fit nowhere and shrink, the ink placed grows about as the cube
// root of the scale (99 words at 590 x 280 and 1200 x 800: from 40 % and
// 37 % at the scale the words' inks alone ask for to 50 % and 45 % at twice
// that), so the second layout's scale grows by the cube of the shortfall, at
// most 2.5 times (past that the largest word meets the canvas height and the
// ink placed grows no more: 1200 x 800 lays out the same from 2.75 to 3.25
// times, 45 % against 46 % at 2.5).
constexpr double kFillGrowth = 3.0;
constexpr double kMaxFillStep = 2.5;

// The share of the canvas the shown cloud words' ink covers.
double InkShare(Engine& engine, QSize canvas) {
    const double area = double(canvas.width()) * canvas.height();
    return area > 0 ? double(CloudInk(engine, canvas)) / area : 0.0;
}

// The scale a filled layout at `scale` that placed `placed` of the canvas
// in ink is laid out at once more; `scale` itself when it came near enough.
double GrownFillScale(const Engine& engine, const std::vector<int32_t>& sizes, double scale,
                      double placed) {
    const QSize canvas = CanvasSize(engine);
    const double target = FillSharePercent(engine.doc->Settings) / 100.0;
    if (placed <= 0 || placed >= target - kFillShortfall) return scale;
    return std::max(scale, std::min(FillCeiling(canvas, sizes),
                                    scale * std::min(kMaxFillStep,
                                                     std::pow(target / placed, kFillGrowth))));
}

// Fill Canvas on the Tight pattern lays the first scale out on a canvas this
// many times smaller each way (the largest reduction of these that leaves
// the smaller side at least kMinTrialSide): a sixteenth or a quarter of the
// work, so only the layout kept runs at full size.
constexpr int kTrialReductions[] = {4, 2};
constexpr int kMinTrialSide = 140;

int TrialReduction(QSize canvas) {
    for (int reduction : kTrialReductions)
        if (std::min(canvas.width(), canvas.height()) / reduction >= kMinTrialSide)
            return reduction;
    return 1;
}

// The share of the canvas a Tight layout at `scale` covers with ink, tried
// on a canvas `reduction` times smaller each way, with the sizes, the
// margins and the minimum size reduced alike; 0 when words stay out. The
// words, the settings and the placement stay as they were; `tries` receives
// the positions the trial examined.
double TrialFillShare(Engine& engine, const std::vector<int32_t>& sizes, double scale,
                      int reduction, const RunClock& clock, int64_t& tries) {
    CloudDocument& doc = *engine.doc;
    CloudSettings& s = doc.Settings;
    const KeptLayout kept = Keep(engine);
    int32_t* reduced[] = {&s.WordMarginHor, &s.WordMarginVert, &s.EdgeMargin, &s.FontSizeMin};
    int32_t before[std::size(reduced)];
    for (size_t k = 0; k < std::size(reduced); ++k) {
        before[k] = *reduced[k];
        *reduced[k] = RoundToInt32(double(before[k]) / reduction);
    }
    s.FontSizeMin = std::max(s.FontSizeMin, 1);
    const QSize canvas = CanvasSize(engine);
    const QSize trial(canvas.width() / reduction, canvas.height() / reduction);
    ScaleFontSizes(doc, sizes, scale / reduction);
    const std::vector<int32_t> trialSizes = CloudFontSizes(doc);
    PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc), trial,
               clock, nullptr, nullptr, TightMiss::ShrinkTheWord);
    const bool placed = EveryWordPlaced(engine.placement);
    // The ink is counted at full size (small sizes ink more than their share
    // at the edges): words that kept their trial size at their full size,
    // the words that shrank at their trial size enlarged.
    for (int i = 1; i <= static_cast<int>(sizes.size()); ++i) {
        WordEntry& w = doc.Words[i];
        const auto at = static_cast<size_t>(i - 1);
        const double full = w.FontSize == trialSizes[at] ? double(sizes[at]) * scale
                                                         : double(w.FontSize) * reduction;
        w.FontSize = static_cast<int32_t>(std::clamp(RoundHalfEven(full), 1.0, double(INT32_MAX)));
    }
    const double share = placed ? InkShare(engine, canvas) : 0.0;
    for (size_t k = 0; k < std::size(reduced); ++k) *reduced[k] = before[k];
    tries = engine.placement.TotalIterations;
    Restore(engine, kept);
    return share;
}

// Fill Canvas: the cloud laid out at `scale` (words that fit nowhere shrink
// alone, see LayOutFittingAll). The words that shrank took ink away, which
// the sum of the words' inks cannot tell: where the ink the layout placed
// falls short of the target, the cloud is laid out once more at a scale
// grown by the shortfall. On the Tight pattern the first layout is a trial
// on a smaller canvas (TrialFillShare) and the grown scale is kept unless it
// leaves words out; on the others the layout nearer the target is kept (the
// first where the second leaves words out). Returns the scale kept.
double LayOutFilled(Engine& engine, const std::vector<int32_t>& sizes, double scale,
                    const RunClock& clock) {
    CloudDocument& doc = *engine.doc;
    const QSize canvas = CanvasSize(engine);
    const double target = FillSharePercent(doc.Settings) / 100.0;
    const int reduction = doc.Settings.Pattern == kPatternTight ? TrialReduction(canvas) : 1;
    if (reduction > 1) {
        int64_t tries = 0;
        const double larger = GrownFillScale(
            engine, sizes, scale, TrialFillShare(engine, sizes, scale, reduction, clock, tries));
        ScaleFontSizes(doc, sizes, larger);
        LayOut(engine, clock, TightMiss::ShrinkTheWord);
        engine.placement.TotalIterations += tries;
        if (larger == scale || EveryWordPlaced(engine.placement) ||
            engine.placement.PlacementTimedOut)
            return larger;
        tries = engine.placement.TotalIterations;
        ScaleFontSizes(doc, sizes, scale);
        LayOut(engine, clock, TightMiss::ShrinkTheWord);
        engine.placement.TotalIterations += tries;
        return scale;
    }
    ScaleFontSizes(doc, sizes, scale);
    LayOut(engine, clock, TightMiss::ShrinkTheWord);
    const double first = InkShare(engine, canvas);
    const double larger = GrownFillScale(engine, sizes, scale, first);
    if (larger <= scale || !EveryWordPlaced(engine.placement)) return scale;
    const KeptLayout kept = Keep(engine);
    ScaleFontSizes(doc, sizes, larger);
    LayOut(engine, clock, TightMiss::ShrinkTheWord);
    const double second = InkShare(engine, canvas);
    const int64_t tries = kept.placement.TotalIterations + engine.placement.TotalIterations;
    const bool nearer =
        EveryWordPlaced(engine.placement) && std::abs(second - target) < std::abs(first - target);
    if (!nearer) Restore(engine, kept);
    engine.placement.TotalIterations = tries;
    return nearer ? larger : scale;
}

// The sizes the cloud is laid out in: as sizing gave them, or with Fill
// Canvas scaled to fill it (LayOutFilled), where the tight patterns shrink a
// word that fits nowhere at its size alone (capping the later ones) until it
// fits. Then Fit All Words (and Fill Canvas, where words stay out even so,
// since it places every word it sizes): while words stay unplaced, every
// font size shrinks by a step and the cloud is laid out again, until all are
// placed or the time runs out; then the scale between the last that left
// words out and the first that placed them all is narrowed down. The
// largest scale that placed every word is kept (or, when none did, the last
// layout, laid out in full where time is left). `MaxTime` bounds all the
// layouts together. Returns the scale kept, 1 when the sizes stayed as
// sizing gave them.
double LayOutFittingAll(Engine& engine) {
    const RunClock clock(engine.ticks);
    CloudDocument& doc = *engine.doc;
    const bool scattered = IsScatteredPattern(doc.Settings.Pattern);
    const bool filling = scattered && doc.Settings.FillCanvas != 0;
    const std::vector<int32_t> sizes = CloudFontSizes(doc);
    const bool fitting = scattered && (filling || doc.Settings.FitAllWords != 0);
    const double start =
        filling ? LayOutFilled(engine, sizes, FillScale(engine, sizes), clock) : 1.0;
    if (!filling) LayOut(engine, clock, fitting ? TightMiss::GiveUpTheRest : TightMiss::GoOn);
    if (!fitting || EveryWordPlaced(engine.placement)) return start;
    const auto timeLeft = [&] { return !PastTimeLimit(engine.settings, clock); };
    int64_t tries = engine.placement.TotalIterations;
    auto layOutAt = [&](double scale, bool trial = true) {
        ScaleFontSizes(doc, sizes, scale);
        LayOut(engine, clock, trial ? TightMiss::GiveUpTheRest : TightMiss::GoOn);
        tries += engine.placement.TotalIterations;
        return EveryWordPlaced(engine.placement);
    };
    double tooLarge = start, fits = 0.0;
    std::optional<KeptLayout> best;
    const int32_t largest = sizes.empty() ? 1 : *std::max_element(sizes.begin(), sizes.end());
    for (double scale = start * kFitStep; timeLeft(); scale *= kFitStep) {
        if (layOutAt(scale)) {
            fits = scale;
            best = Keep(engine);
            break;
        }
        tooLarge = scale;
        // Every word is at one point already: no smaller scale changes anything.
        if (largest * scale < 1.0) break;
    }
    for (int step = 0; best && step < kFitRefinements && timeLeft(); ++step) {
        const double middle = (tooLarge + fits) / 2;
        if (layOutAt(middle)) {
            fits = middle;
            best = Keep(engine);
        } else {
            tooLarge = middle;
        }
    }
    if (best)
        Restore(engine, *best);
    else if (timeLeft())
        layOutAt(tooLarge, false);  // no scale placed them all: the smallest tried, in full
    engine.placement.TotalIterations = tries;
    return best ? fits : tooLarge;
}

// The new cloud's words: counted, selected and sized on copies of the
// document, the analysis state and the random generator, aside from the
// window where it allows, so that a Cancel leaves everything as it was.
struct CountedCloud {
    std::unique_ptr<CloudDocument> doc;
    AnalysisState analysis;
    RandomSource random;
    bool anyWord = false;
};

void CountCloud(CountedCloud& cloud, std::string_view text, const StepProgress& progress) {
    CloudDocument& doc = *cloud.doc;
    // The separators always follow the allowed characters; rebuilding them costs nothing.
    BuildSeparatorChars(cloud.analysis, doc);
    CountOptions options;
    options.encoding = TextEncoding::Utf8;
    options.threads = CountingThreads();
    SourceWords source = ExtractWords(doc, cloud.analysis, text, options);
    cloud.anyWord = !source.words.empty();
    if (!cloud.anyWord || progress.Cancelled()) return;
    CountWords(doc, source);
    const auto targets = RememberTargets(doc);
    SelectWords(doc, cloud.analysis, source);
    if (progress.Cancelled()) return;
    RestoreTargets(doc, targets);
    SizeWords(doc, cloud.random);
}

enum class Made { Cancelled, NoWords, Cloud };

// What Create made, with the font scale Fit All Words settled on (1 when it
// shrank nothing).
struct MadeCloud {
    Made made = Made::Cloud;
    double fitScale = 1.0;
};

// Create up to the drawing. After a Cancel the document, the analysis and the
// placement state are what they were.
MadeCloud MakeCloud(Engine& engine) {
    EngineHost* host = engine.host;
    CountedCloud cloud{std::make_unique<CloudDocument>(*engine.doc), engine.analysis,
                       engine.random};
    const std::string text = host ? host->SourceBytes() : std::string();
    const auto count = [&](StepProgress& progress) { CountCloud(cloud, text, progress); };
    StepProgress quiet;
    if (host ? !host->RunAside(count) : (count(quiet), false)) return {Made::Cancelled};

    const auto earlierDoc = std::make_unique<CloudDocument>(*engine.doc);
    AnalysisState earlierAnalysis = std::move(engine.analysis);
    const PlacementState earlierPlacement = engine.placement;
    const RandomSource earlierRandom = engine.random;
    *engine.doc = *cloud.doc;
    engine.analysis = std::move(cloud.analysis);
    engine.random = cloud.random;
    if (!cloud.anyWord) {
        engine.doc->Settings.CloudWordCount = 0;
        return {Made::NoWords};
    }
    const double fitScale = LayOutFittingAll(engine);
    if (host && !host->KeepGoing(1, 1)) {
        *engine.doc = *earlierDoc;
        engine.analysis = std::move(earlierAnalysis);
        engine.placement = earlierPlacement;
        engine.random = earlierRandom;
        return {Made::Cancelled};
    }
    return {Made::Cloud, fitScale};
}

// Draws the cloud made, and reports it in the status line and the "Skip List" message.
void ReportCloud(Engine& engine, const MadeCloud& made) {
    EngineHost* host = engine.host;
    const CloudDocument& doc = *engine.doc;
    if (made.made == Made::Cloud) PickKeptColours(engine);
    DrawCloud(engine);
    if (!host) return;
    if (made.made == Made::NoWords) {
        host->SetStatusText(QString());
        return;
    }
    // With every word left out nothing was placed in this run, whatever an
    // earlier run tried.
    const int64_t tries = doc.Settings.CloudWordCount != 0 ? engine.placement.TotalIterations : 0;
    host->SetStatusText(CreateStatusText(doc.Settings, tries) + FitScaleText(made.fitScale));
    const QString message =
        SkipListMessage(engine.placement.UnplacedWords, engine.placement.PlacementTimedOut);
    if (!message.isEmpty())
        host->ShowMessage(message, QString::fromLatin1(kSkipListTitle), MessageIcon::Information);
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

void LayOutAndReport(Engine& engine, SourceWords& source) {
    CloudDocument& doc = *engine.doc;
    EngineHost* host = engine.host;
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
    SizeWords(doc, engine.random);
    const double scale = LayOutFittingAll(engine);
    PickKeptColours(engine);
    DrawCloud(engine);
    // With every word left out nothing was placed in this run, whatever an
    // earlier run tried.
    const int64_t tries = doc.Settings.CloudWordCount != 0 ? engine.placement.TotalIterations : 0;
    if (host) host->SetStatusText(CreateStatusText(doc.Settings, tries) + FitScaleText(scale));
    const QString message =
        SkipListMessage(engine.placement.UnplacedWords, engine.placement.PlacementTimedOut);
    if (host && !message.isEmpty())
        host->ShowMessage(message, QString::fromLatin1(kSkipListTitle), MessageIcon::Information);
    if (host) host->SetWaitPointer(false);
}

// Counted words as counting would have left them: lower-cased, each distinct
// word once with its occurrences added up.
SourceWords CountedSourceWords(const CloudSettings& s, const std::vector<WordCount>& counts) {
    SourceWords source;
    source.utf8 = s.LettersOfEveryLanguage == 1;
    std::unordered_map<std::string, size_t> index;
    for (const WordCount& c : counts) {
        const std::string word =
            source.utf8 ? LowerUtf8Text(c.word) : LowerCodePage(Utf8ToCodePageOr(c.word, ' '));
        if (word.empty() || c.count <= 0) continue;
        auto [at, added] = index.try_emplace(word, source.words.size());
        if (added) {
            source.words.push_back({source.storage.size(), word.size(), 0});
            source.storage += word;
        }
        source.words[at->second].frequency += c.count;
        source.occurrences += c.count;
    }
    return source;
}

}  // namespace

QString HintText() {
    TRACE_ENTRY();
    return QStringLiteral(
        "Paste the words.\r\nPress the create button.\r\nSee the word cloud.\r\nNice word cloud!");
}

int32_t FillSharePercent(const CloudSettings& settings) {
    if (settings.FillShare == 0) return kDefaultFillShare;
    return std::clamp(settings.FillShare, kMinFillShare, kMaxFillShare);
}

QString FitScaleText(double scale) {
    if (RoundToInt32(scale * 100) == 100) return {};
    return QStringLiteral("    Font Scale: %1%").arg(RoundToInt32(scale * 100));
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
    const TraceScope traced(engine.trace);
    TRACE_ENTRY();
    EngineHost* host = engine.host;
    if (engine.doc->Settings.CloudLock != 0) {
        if (host == nullptr) return;
        host->SetStatusText(QString::fromLatin1(kLockMessage));
        host->Beep();
        host->Pause(500);
        host->Beep();
        return;
    }
    if (host) {
        host->SetWaitPointer(true);
        host->BeginStep(QStringLiteral("Creating the cloud ..."));
    }
    const MadeCloud made = MakeCloud(engine);
    if (host) host->EndStep();
    if (made.made != Made::Cancelled) ReportCloud(engine, made);
    if (host) host->SetWaitPointer(false);
}

void CreateCloudFromCounts(Engine& engine, const std::vector<WordCount>& counts) {
    const TraceScope traced(engine.trace);
    TRACE_ENTRY();
    CloudDocument& doc = *engine.doc;
    EngineHost* host = engine.host;
    if (doc.Settings.CloudLock != 0) return;
    if (host) host->SetWaitPointer(true);
    BuildSeparatorChars(engine.analysis, doc);
    SourceWords source = CountedSourceWords(doc.Settings, counts);
    if (!source.words.empty())
        doc.Settings.WordsInSource =
            static_cast<int32_t>(std::min<int64_t>(source.occurrences, INT32_MAX));
    LayOutAndReport(engine, source);
}

// Layout of a real word list: the 1,000 most frequent words of the King James
// New Testament with their counts, sized 8 to 48 pixels (6 to 36 points)
// linear in the count, DejaVu Sans, word margins 1, no edge margin, no
// rotation: the scene the side-by-side script (bench/peers.py) gives every
// word-cloud program. Each benchmark reports the words placed.
//
// TAGWISP_WORD_LIST names another word list (word TAB count, a line each);
// TAGWISP_LAYOUT_PICTURES names a folder that receives each scene's cloud as
// a PNG picture.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/word_selection.h"
#include "bench_support.h"
#include "document/new_cloud.h"
#include "layout/placement.h"
#include "layout/tight.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/background.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "render/word_ink.h"

namespace {

struct ListedWord {
    std::string text;
    int32_t count;
};

QString WordListPath() {
    const QString named = qEnvironmentVariable("TAGWISP_WORD_LIST");
    return named.isEmpty() ? QStringLiteral(TAGWISP_BENCH_DATA "/kjv_nt_top1000.tsv") : named;
}

const std::vector<ListedWord>& WordList() {
    static const std::vector<ListedWord> words = [] {
        std::vector<ListedWord> list;
        QFile file(WordListPath());
        if (!file.open(QIODevice::ReadOnly)) return list;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split('\t');
            if (fields.size() != 2) continue;
            list.push_back({fields[0].toStdString(), fields[1].toInt()});
        }
        return list;
    }();
    return words;
}

enum class Pattern { Random, Tight, TightMask };

struct Scene {
    Pattern pattern;
    int words;
    QSize canvas;
};

const char* PatternName(Pattern p) {
    return p == Pattern::Random ? "random" : p == Pattern::Tight ? "tight" : "tight-mask";
}

void FillCloud(CloudDocument& doc, int words) {
    ResetCloud(doc, "/nowhere/");
    CloudSettings& s = doc.Settings;
    StoreText(s.FontName, "DejaVu Sans");
    s.FontBold = 0;
    s.FontSizeMin = 6;
    s.FontSizeMax = 36;
    s.WordMarginHor = 1;
    s.WordMarginVert = 1;
    s.EdgeMargin = 0;
    s.AllowRotation = 0;
    s.UseBGImage = 0;
    const std::vector<ListedWord>& list = WordList();
    const int n = std::min<int>(words, static_cast<int>(list.size()));
    s.CloudWordCount = n;
    if (n == 0) return;
    s.MaxFreq = list.front().count;
    s.MinFreq = list[static_cast<size_t>(n - 1)].count;
    s.FreqRange = s.MaxFreq - s.MinFreq + 1;
    for (int i = 1; i <= n; ++i) {
        WordEntry& w = doc.Words[i];
        StoreText(w.Text, list[static_cast<size_t>(i - 1)].text);
        w.Frequency = list[static_cast<size_t>(i - 1)].count;
    }
    RandomSource random;
    SizeWords(doc, random);
}

void RunLayout(Engine& engine, const Scene& scene, const BlockedPixels& blocked) {
    CloudDocument& doc = *engine.doc;
    if (scene.pattern == Pattern::Random) {
        PlaceRandom(doc, engine.placement, engine.settings,
                    MakeFontCacheMeasurer(engine.render, doc), scene.canvas, engine.random,
                    engine.ticks);
        return;
    }
    PlaceTight(doc, engine.placement, engine.settings, MakeInkMeasurer(engine.render, doc),
               scene.canvas, engine.ticks,
               scene.pattern == Pattern::TightMask ? &blocked : nullptr);
}

int PlacedWords(const CloudDocument& doc) {
    int placed = 0;
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) placed += doc.Words[i].Visible == 1;
    return placed;
}

void SavePicture(Engine& engine, const Scene& scene, const char* name) {
    const QString folder = qEnvironmentVariable("TAGWISP_LAYOUT_PICTURES");
    if (folder.isEmpty()) return;
    QuietHost host;
    host.canvas = scene.canvas;
    engine.host = &host;
    DrawCloud(engine);
    engine.render.CanvasPicture.save(QStringLiteral("%1/tagwisp-%2-%3-%4x%5.png")
                                         .arg(folder, QString::fromLatin1(name))
                                         .arg(scene.words)
                                         .arg(scene.canvas.width())
                                         .arg(scene.canvas.height()));
    engine.host = nullptr;
}

// With `cold` the word inks are painted anew in every run, as at the first
// Create after a font change; otherwise they come from the cache, as at
// every later Create.
void BM_Layout(benchmark::State& state, Scene scene, bool cold) {
    if (WordList().empty()) {
        state.SkipWithError("the word list cannot be read");
        return;
    }
    Engine engine;
    FillCloud(*engine.doc, scene.words);
    engine.doc->Settings.Pattern =
        scene.pattern == Pattern::Random ? kPatternRandom : kPatternTight;
    engine.render.MaskBitmap = CircleMask(scene.canvas);
    const BlockedPixels blocked = MaskBlockedPixels(
        engine.render.MaskBitmap, engine.doc->Settings.MaskColor, TightArea(scene.canvas));
    const CloudDocument prepared = *engine.doc;
    SeedRandom(engine.random, 99);
    RunLayout(engine, scene, blocked);  // fonts (and inks) made before timing
    for (auto _ : state) {
        state.PauseTiming();
        *engine.doc = prepared;
        SeedRandom(engine.random, 99);
        if (cold) engine.render.Inks.inks.clear();
        state.ResumeTiming();
        RunLayout(engine, scene, blocked);
    }
    state.counters["placed"] = PlacedWords(*engine.doc);
    state.counters["words"] = engine.doc->Settings.CloudWordCount;
    if (!cold) SavePicture(engine, scene, PatternName(scene.pattern));
}

// Fill Canvas: Create from the first words of the list, counted, with the
// words sized to cover half the canvas with ink (the default share); the
// time holds the whole Create (selection, sizing, the layouts at the scales
// tried and the drawing). `ink` is the share of the canvas's pixels that are
// not the background.
void BM_FillCanvas(benchmark::State& state, Scene scene) {
    if (WordList().empty()) {
        state.SkipWithError("the word list cannot be read");
        return;
    }
    QuietHost host;
    host.canvas = scene.canvas;
    Engine engine;
    engine.host = &host;
    FillCloud(*engine.doc, scene.words);
    CloudSettings& s = engine.doc->Settings;
    s.Pattern = kPatternTight;
    s.FillCanvas = 1;
    s.MaxWordCount = scene.words;
    s.MinWordWidth = 1;
    s.HideExcludedWords = 0;
    std::vector<WordCount> counts;
    for (int i = 0; i < s.CloudWordCount; ++i)
        counts.push_back(
            {WordList()[static_cast<size_t>(i)].text, WordList()[static_cast<size_t>(i)].count});
    const CloudDocument prepared = *engine.doc;
    CreateCloudFromCounts(engine, counts);  // fonts and the first inks made before timing
    for (auto _ : state) {
        state.PauseTiming();
        *engine.doc = prepared;
        SeedRandom(engine.random, 99);
        state.ResumeTiming();
        CreateCloudFromCounts(engine, counts);
    }
    const QImage& picture = engine.render.CanvasPicture;
    const QRgb background = picture.pixel(0, 0);
    int64_t inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != background;
    state.counters["placed"] = PlacedWords(*engine.doc);
    state.counters["words"] = engine.doc->Settings.CloudWordCount;
    state.counters["ink"] = double(inked) / (double(picture.width()) * picture.height());
    SavePicture(engine, scene, "tight-fill");
}

void RegisterScenes() {
    const Scene scenes[] = {
        {Pattern::Tight, 1000, {590, 280}},  {Pattern::Tight, 1000, {1200, 800}},
        {Pattern::Tight, 99, {590, 280}},    {Pattern::TightMask, 1000, {590, 280}},
        {Pattern::Random, 1000, {590, 280}}, {Pattern::Random, 99, {590, 280}},
    };
    for (const Scene& scene : scenes) {
        for (bool cold : {false, true}) {
            if (cold && scene.pattern == Pattern::Random) continue;
            const std::string name = std::string("Layout/") + PatternName(scene.pattern) +
                                     (cold ? "-cold/" : "/") + std::to_string(scene.words) + "@" +
                                     std::to_string(scene.canvas.width()) + "x" +
                                     std::to_string(scene.canvas.height());
            benchmark::RegisterBenchmark(name.c_str(), BM_Layout, scene, cold)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const QSize canvas : {QSize(590, 280), QSize(1200, 800)}) {
        const std::string name = "Layout/tight-fill/99@" + std::to_string(canvas.width()) + "x" +
                                 std::to_string(canvas.height());
        benchmark::RegisterBenchmark(name.c_str(), BM_FillCanvas, Scene{Pattern::Tight, 99, canvas})
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareGlyphCache();
    QGuiApplication app(argc, argv);
    RegisterScenes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Placement speed: whole random and mask runs, and single tries against 1,000
// boxes already placed, through the grid index and through a plain scan.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench_support.h"
#include "document/mask_picture.h"
#include "document/new_cloud.h"
#include "layout/box_index.h"
#include "layout/placement.h"
#include "pipeline/engine.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "render/font_cache.h"

namespace {

// Words of 3 to 12 letters; frequencies falling with the rank as in real text,
// sized between the document's smallest and largest font the way Create sizes them.
void FillCloud(CloudDocument& doc, int words, int32_t sizeMin, int32_t sizeMax) {
    ResetCloud(doc, "/nowhere/");
    CloudSettings& s = doc.Settings;
    s.FontSizeMin = sizeMin;
    s.FontSizeMax = sizeMax;
    s.CloudWordCount = words;
    s.MaxFreq = 3 * words;
    s.FreqRange = s.MaxFreq;
    std::mt19937 letters(17);
    for (int i = 1; i <= words; ++i) {
        WordEntry& w = doc.Words[i];
        std::string text;
        const int length = 3 + static_cast<int>(letters() % 10);
        for (int k = 0; k < length; ++k) text.push_back(static_cast<char>('a' + letters() % 26));
        StoreText(w.Text, text);
        w.Frequency = std::max(1, s.MaxFreq / i);
        w.FontSize = static_cast<int32_t>(
            std::nearbyint(double(w.Frequency) * (sizeMax - sizeMin) / s.FreqRange + sizeMin));
        w.Rotation = static_cast<int32_t>(letters() % 7);
        w.Visible = 1;
        w.ManualColor = kNoColor;
    }
}

struct Scene {
    const char* name;
    int words;
    int32_t sizeMin, sizeMax;
    QSize canvas;
    bool mask;
};

const Scene kScenes[] = {
    {"default_cloud_random", 99, 8, 48, {670, 430}, false},
    {"default_cloud_mask", 99, 8, 48, {670, 430}, true},
    {"thousand_words_random", 1000, 6, 60, {1200, 800}, false},
};

// One whole run with the default application settings (100,000 tries per
// word, 7 seconds); tries per second is the items rate.
void BM_PlacementRun(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    state.SetLabel(scene.name);
    Engine engine;
    FillCloud(*engine.doc, scene.words, scene.sizeMin, scene.sizeMax);
    const MeasureText measure = MakeFontCacheMeasurer(engine.render, *engine.doc);
    const MaskPicture mask = CircleMask(scene.canvas);
    const CloudDocument prepared = *engine.doc;
    // Fonts are made on first use: make them before timing.
    PlaceRandom(*engine.doc, engine.placement, engine.settings, measure, scene.canvas,
                engine.random, engine.ticks);
    int64_t tries = 0, unplaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *engine.doc = prepared;
        SeedRandom(engine.random, 99);
        state.ResumeTiming();
        if (scene.mask) {
            PlaceInMask(*engine.doc, engine.placement, engine.settings, measure, scene.canvas, mask,
                        engine.random, engine.ticks);
        } else {
            PlaceRandom(*engine.doc, engine.placement, engine.settings, measure, scene.canvas,
                        engine.random, engine.ticks);
        }
        tries += engine.placement.TotalIterations;
        unplaced = std::count(engine.placement.UnplacedWords.begin(),
                              engine.placement.UnplacedWords.end(), '\n');
    }
    state.SetItemsProcessed(tries);
    state.counters["tries_per_run"] = double(tries) / double(state.iterations());
    state.counters["unplaced"] = double(unplaced);
    state.counters["timed_out"] = engine.placement.PlacementTimedOut ? 1 : 0;
}
BENCHMARK(BM_PlacementRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The state late in a 1,000-word run: every box placed (or given up), and
// the sizes of those words to try again at random positions.
struct CrowdedCanvas {
    QSize canvas{1200, 800};
    int32_t edge = 0;
    std::vector<PlacedBox> boxes;
    std::vector<std::pair<int64_t, int64_t>> sizes;  // outer box width and height
    BoxIndex index;
};

const CrowdedCanvas& Crowded() {
    static const CrowdedCanvas crowded = [] {
        CrowdedCanvas c;
        Engine engine;
        FillCloud(*engine.doc, 1000, 6, 60);
        const MeasureText measure = MakeFontCacheMeasurer(engine.render, *engine.doc);
        engine.settings.MaxIterations = 20000;
        engine.settings.LimitTime = 0;
        SeedRandom(engine.random, 99);
        PlaceRandom(*engine.doc, engine.placement, engine.settings, measure, c.canvas,
                    engine.random, engine.ticks);
        c.edge = engine.doc->Settings.EdgeMargin;
        ResetBoxIndex(c.index, c.canvas.width(), c.canvas.height());
        for (int i = 1; i <= 1000; ++i) {
            const WordEntry& w = engine.doc->Words[i];
            c.boxes.push_back({w.Left, w.Top, w.Right, w.Bottom});
            c.sizes.emplace_back(int64_t(w.Right) - w.Left, int64_t(w.Bottom) - w.Top);
            AddBox(c.index, c.boxes.back());
        }
        return c;
    }();
    return crowded;
}

// One try as placement makes it: two random draws, the pull inside the
// canvas, the overlap test and the look at the clock.
template <bool kIndexed>
void BM_TryAgainstThousandBoxes(benchmark::State& state) {
    const CrowdedCanvas& c = Crowded();
    const int64_t width = c.canvas.width(), height = c.canvas.height(), edge = c.edge;
    const TickSource ticks;
    const int64_t start = TickMs(ticks);
    RandomSource random;
    SeedRandom(random, 5);
    size_t word = 0;
    int64_t fits = 0;
    for (auto _ : state) {
        const auto [bw, bh] = c.sizes[word];
        word = word + 1 == c.sizes.size() ? 0 : word + 1;
        const int64_t left = std::min(RandomInt(random, edge, width), width - bw - edge);
        const int64_t top = std::min(RandomInt(random, edge, height), height - bh - edge);
        const PlacedBox box{int32_t(left), int32_t(top), int32_t(left + bw), int32_t(top + bh)};
        const bool hit =
            kIndexed ? BoxIntersectsAny(c.index, box) : BoxIntersectsAnyLinear(c.boxes, box);
        fits += !hit;
        benchmark::DoNotOptimize(TickMs(ticks) - start > 7000);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["free_fraction"] = double(fits) / double(state.iterations());
}
BENCHMARK_TEMPLATE(BM_TryAgainstThousandBoxes, true)->Name("BM_TryIndexed_1000Boxes");
BENCHMARK_TEMPLATE(BM_TryAgainstThousandBoxes, false)->Name("BM_TryLinearScan_1000Boxes");

// The overlap test alone, on random boxes of the same words at positions drawn beforehand.
template <bool kIndexed>
void BM_OverlapTest(benchmark::State& state) {
    const CrowdedCanvas& c = Crowded();
    const int64_t width = c.canvas.width(), height = c.canvas.height(), edge = c.edge;
    RandomSource random;
    SeedRandom(random, 5);
    std::vector<PlacedBox> queries;
    for (int k = 0; k < 4096; ++k) {
        const auto [bw, bh] = c.sizes[k % 1000];
        const int64_t left = std::min(RandomInt(random, edge, width), width - bw - edge);
        const int64_t top = std::min(RandomInt(random, edge, height), height - bh - edge);
        queries.push_back({int32_t(left), int32_t(top), int32_t(left + bw), int32_t(top + bh)});
    }
    size_t k = 0;
    for (auto _ : state) {
        const PlacedBox& box = queries[k++ & 4095];
        benchmark::DoNotOptimize(kIndexed ? BoxIntersectsAny(c.index, box)
                                          : BoxIntersectsAnyLinear(c.boxes, box));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_OverlapTest, true)->Name("BM_OverlapIndexed_1000Boxes");
BENCHMARK_TEMPLATE(BM_OverlapTest, false)->Name("BM_OverlapLinearScan_1000Boxes");

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}

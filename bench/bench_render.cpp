// Drawing speed: a full cloud, the grey background pass and one hover highlight.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "bench_clouds.h"
#include "bench_support.h"
#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/background.h"
#include "render/dense_canvas.h"
#include "render/draw_cloud.h"
#include "render/draw_threads.h"
#include "render/font_cache.h"

namespace {

using bench_clouds::PhotoLike;
using bench_clouds::ThousandWordCloud;

// Args: gray (the background greyed or not), threads (0: as many as the
// machine offers, at most four; 1: everything on the calling thread).
void BM_DrawCloud(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, static_cast<int>(state.range(0)));
    engine->render.DrawThreadLimit = static_cast<int>(state.range(1));
    DrawCloud(*engine);  // fonts and the stretched background are made once
    for (auto _ : state) DrawCloud(*engine);
    state.SetItemsProcessed(state.iterations() * kMaxCloudWords);
}
BENCHMARK(BM_DrawCloud)
    ->ArgNames({"gray", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawCloudNoWords(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 1);
    engine->render.DrawThreadLimit = static_cast<int>(state.range(0));
    engine->doc->Settings.CloudWordCount = 0;
    DrawCloud(*engine);
    for (auto _ : state) DrawCloud(*engine);
}
BENCHMARK(BM_DrawCloudNoWords)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A new engine each time: no font, layout or background made yet, and new
// drawing threads.
void BM_DrawCloudFirstTime(benchmark::State& state) {
    QuietHost host;
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();  // the last engine and its threads end untimed
        engine = ThousandWordCloud(host, 1);
        engine->render.DrawThreadLimit = static_cast<int>(state.range(0));
        engine->render.StretchedBackground = BackgroundCache{};
        state.ResumeTiming();
        DrawCloud(*engine);
    }
}
BENCHMARK(BM_DrawCloudFirstTime)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first draw after the font changed: every font and layout made anew.
// Arg settle 1 waits, untimed, until the drawing threads have prepared the
// new fonts in the background, as they have when a person changes fonts;
// settle 0 changes the font again at once, so each draw competes with that
// preparation.
void BM_DrawCloudAfterFontChange(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 1);
    engine->render.DrawThreadLimit = static_cast<int>(state.range(0));
    const bool settle = state.range(1) != 0;
    DrawCloud(*engine);
    for (auto _ : state) {
        engine->doc->Settings.FontItalic = !engine->doc->Settings.FontItalic;
        DrawCloud(*engine);
        if (settle && engine->render.DrawingThreads) {
            state.PauseTiming();
            while (!WorkersIdle(*engine->render.DrawingThreads))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DrawCloudAfterFontChange)
    ->ArgNames({"threads", "settle"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GrayOut(benchmark::State& state) {
    const QImage source = PhotoLike(QSize(1920, 1080));
    QImage picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture = source.copy();
        state.ResumeTiming();
        GrayOut(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_GrayOut)->Unit(benchmark::kMillisecond);

void BM_HoverHighlight(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 0);
    DrawCloud(*engine);
    const int word = 50;  // a word of about 57 points
    for (auto _ : state) {
        HighlightWord(*engine, word);
        RemoveHighlight(*engine);
    }
}
BENCHMARK(BM_HoverHighlight)->Unit(benchmark::kMicrosecond);

// The cloud drawn for a canvas on a screen of device pixel ratio
// range(0) / 10: the canvas picture and, above ratio 1, the dense picture,
// every word of it (the same cloud drawn again changes no word, so the
// scene drawn last is forgotten first).
void BM_DrawCanvasAtRatio(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 0);
    DrawCloud(*engine);
    CanvasPictureAt(engine->render, *engine->doc, state.range(0) / 10.0);
    for (auto _ : state) {
        engine->render.Dense.scene.reset();
        DrawCloud(*engine);
    }
}
BENCHMARK(BM_DrawCanvasAtRatio)
    ->ArgName("ratio10")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One step of a drag: a word moved by a pixel and the cloud drawn again.
void BM_DragStepAtRatio(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 0);
    DrawCloud(*engine);
    CanvasPictureAt(engine->render, *engine->doc, state.range(0) / 10.0);
    WordEntry& w = engine->doc->Words[50];
    int step = 1;
    for (auto _ : state) {
        w.Left += step, w.Right += step;
        step = -step;
        DrawCloud(*engine);
    }
}
BENCHMARK(BM_DragStepAtRatio)
    ->ArgName("ratio10")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HoverHighlightAtRatio(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host, 0);
    DrawCloud(*engine);
    CanvasPictureAt(engine->render, *engine->doc, state.range(0) / 10.0);
    const int word = 50;
    for (auto _ : state) {
        HighlightWord(*engine, word);
        RemoveHighlight(*engine);
    }
}
BENCHMARK(BM_HoverHighlightAtRatio)
    ->ArgName("ratio10")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

// A redraw of the cloud, and a redraw of the same cloud after its records
// were replaced by those of another cloud of 1,000 words, drawn (untimed),
// and then by equal copies of its own, as undo and redo of a Create do. Both
// time the drawing of the same picture; only the records are new.
struct TwoClouds {
    QuietHost host;
    std::unique_ptr<Engine> engine = ThousandWordCloud(host, 0);
    std::unique_ptr<CloudDocument> other = std::make_unique<CloudDocument>(*engine->doc);

    TwoClouds() {
        for (int i = 1; i <= kMaxCloudWords; ++i) {
            WordEntry& w = other->Words[i];
            StoreText(w.Text, "earlier" + std::to_string(i));
            w.FontSize = 6 + i % 50;
            w.Left += i % 37, w.Right += i % 37;
            w.Top += i % 23, w.Bottom += i % 23;
        }
        DrawCloud(*engine);  // fonts and the background are made once
    }
    void SwapRecords() { std::swap(*engine->doc, *other); }
};

template <typename Before>
void TimeRedraws(benchmark::State& state, TwoClouds& clouds, Before before) {
    for (auto _ : state) {
        before();
        const auto start = std::chrono::steady_clock::now();
        DrawCloud(*clouds.engine);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_RedrawPlain(benchmark::State& state) {
    TwoClouds clouds;
    TimeRedraws(state, clouds, [] {});
}
BENCHMARK(BM_RedrawPlain)
    ->Name("Redraw/plain_1000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RedrawReplacedRecords(benchmark::State& state) {
    TwoClouds clouds;
    TimeRedraws(state, clouds, [&] {
        clouds.SwapRecords();
        DrawCloud(*clouds.engine);
        const auto copy = std::make_unique<CloudDocument>(*clouds.other);
        clouds.SwapRecords();
        *clouds.engine->doc = *copy;  // equal records, none of them the ones drawn before
    });
}
BENCHMARK(BM_RedrawReplacedRecords)
    ->Name("Redraw/replaced_records_1000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}

// Drawing speed: a full cloud, the grey background pass and one hover highlight.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <chrono>
#include <memory>
#include <thread>

#include "bench_support.h"
#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/background.h"
#include "render/draw_cloud.h"
#include "render/draw_threads.h"
#include "render/font_cache.h"

namespace {

// A picture with a different colour in nearly every pixel, like a photograph.
QImage PhotoLike(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    RandomSource random;
    SeedRandom(random, 11);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 255) / size.width(), (y * 255) / size.height(),
                           static_cast<int>(RandomInt(random, 0, 255)));
    }
    return picture;
}

// 1,000 words of 6 to 60 points scattered over the canvas, two in seven turned.
std::unique_ptr<Engine> ThousandWordCloud(QuietHost& host, int grayScale) {
    auto engine = std::make_unique<Engine>();
    engine->host = &host;
    CloudDocument& doc = *engine->doc;
    ResetCloud(doc, "/nowhere/");
    CloudSettings& s = doc.Settings;
    s.AllowRotation = 1;
    s.GrayScale = grayScale;
    s.CloudWordCount = kMaxCloudWords;
    s.MaxFreq = 1000, s.MinFreq = 1, s.FreqRange = 1000;
    for (int i = 0; i <= 100; ++i)
        engine->analysis.GradientTable[i] = 0x020000 * i + 0x0000FF - 2 * i;
    engine->render.BackgroundBitmap = PhotoLike(QSize(1024, 768));
    engine->render.BackgroundWidth = 1024, engine->render.BackgroundHeight = 768;
    const MeasureText measure = MakeFontCacheMeasurer(engine->render, doc);
    SeedRandom(engine->random, 5);
    for (int i = 1; i <= kMaxCloudWords; ++i) {
        WordEntry& w = doc.Words[i];
        const std::string text = "word" + std::to_string(i);
        StoreText(w.Text, text);
        w.Frequency = 1001 - i;
        w.FontSize = 60 - (54 * (i - 1)) / (kMaxCloudWords - 1);
        w.Rotation = static_cast<int32_t>(RandomInt(engine->random, 0, 6));
        w.Visible = 1;
        w.ManualColor = kNoColor;
        const TextExtent e = measure(text, w.FontSize);
        const bool turned = w.Rotation == kRotationUp || w.Rotation == kRotationDown;
        const int bw = (turned ? e.height : e.width) + 2 * s.WordMarginHor;
        const int bh = (turned ? e.width : e.height) + 2 * s.WordMarginVert;
        w.Left = static_cast<int32_t>(RandomInt(engine->random, 0, std::max(0, 1920 - bw)));
        w.Top = static_cast<int32_t>(RandomInt(engine->random, 0, std::max(0, 1080 - bh)));
        w.Right = w.Left + bw, w.Bottom = w.Top + bh;
    }
    return engine;
}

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

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}

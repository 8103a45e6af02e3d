// Export speed: a laid-out cloud of 1,000 words on 1200 x 800 exported as a
// PNG at 8x (9600 x 6400), as SVG and as PDF. Run one benchmark alone under
// /usr/bin/time -v for its peak memory.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "bench_support.h"
#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "platform/random.h"
#include "render/picture_export.h"

namespace {

// "w" followed by k written in the letters a to z.
QString LetterWord(int k) {
    QString word = QStringLiteral("w");
    // Base-26 digits come out lowest first, with a = 0: 1 gives "wb", 26 gives "wab", 27 gives
    // "wbb". The highest digit is never 0, so different k never give the same word.
    for (; k > 0; k /= 26) word += QChar('a' + k % 26);
    return word;
}

// 1,000 distinct words, the k-th occurring about 2000 / k times.
QString ThousandWordText() {
    QString text;
    for (int k = 1; k <= 1000; ++k) {
        const QString word = LetterWord(k);
        // Integer division keeps the counts falling with k, from 2001 for k = 1 down to 3 for k =
        // 1000; the leading 1 is added to every count. Neighbours late in the list tie: every k
        // from 667 up occurs 3 times.
        for (int r = 0; r < 1 + 2000 / k; ++r) text += word + ' ';
    }
    return text;
}

// The engine keeps a bare pointer to `host`, so the caller's host must outlive the returned
// engine. The benchmarks declare the host first, and it is therefore destroyed last.
std::unique_ptr<Engine> ThousandWordCloud(QuietHost& host) {
    host.canvas = QSize(1200, 800);
    const QString text = ThousandWordText();
    // Captured by value, because `text` is a local that is gone when this function returns.
    host.source = [text] { return text; };
    auto engine = std::make_unique<Engine>();
    engine->host = &host;
    CloudSettings& s = engine->doc->Settings;
    ResetCloud(*engine->doc, "/nowhere/");
    StoreText(s.FontName, "DejaVu Sans");
    s.UseBGImage = 0;
    s.AllowRotation = 1;
    s.Pattern = kPatternRandom;
    s.MaxWordCount = 1000;
    s.FontSizeMin = 6;
    s.FontSizeMax = 60;
    s.MinWordWidth = 1;
    engine->settings.LimitTime = 0;
    // A fixed seed, set before the layout draws any random number, gives each benchmark the same
    // starting state.
    SeedRandom(engine->random, 7);
    CreateCloud(*engine);
    return engine;
}

ExportOptions At8x(PictureFormat format) {
    ExportOptions options;
    options.format = format;
    options.scale = 8;
    return options;
}

void BM_ExportPng8x(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host);
    const ExportOptions options = At8x(PictureFormat::Png);
    int64_t bytes = 0;
    // The layout was done above, outside the timed loop. `bytes` keeps the size from the last run
    // only.
    for (auto _ : state)
        bytes = CloudPictureBytes(engine->render, *engine->doc, options).bytes.size();
    state.counters["words"] = engine->doc->Settings.VisibleWords;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportPng8x)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawOnly8x(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host);
    // The size repeats the canvas set in ThousandWordCloud; change both together.
    const ExportGeometry g = ComputeExportGeometry(QSize(1200, 800), At8x(PictureFormat::Png));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderCloudPicture(engine->render, *engine->doc, g, false));
}
BENCHMARK(BM_DrawOnly8x)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EncodePngOnly8x(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host);
    const ExportGeometry g = ComputeExportGeometry(QSize(1200, 800), At8x(PictureFormat::Png));
    // Drawn once before the loop, so that only the encoding is timed; BM_DrawOnly8x times the
    // other half.
    const QImage picture = RenderCloudPicture(engine->render, *engine->doc, g, false);
    for (auto _ : state) benchmark::DoNotOptimize(PngBytes(picture));
}
BENCHMARK(BM_EncodePngOnly8x)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportSvg(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host);
    const ExportOptions options = At8x(PictureFormat::Svg);
    for (auto _ : state)
        benchmark::DoNotOptimize(CloudPictureBytes(engine->render, *engine->doc, options));
}
// With no fixed iteration count, the library repeats this until the timing is steady enough,
// unlike the three PNG benchmarks.
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

void BM_ExportPdf(benchmark::State& state) {
    QuietHost host;
    auto engine = ThousandWordCloud(host);
    const ExportOptions options = At8x(PictureFormat::Pdf);
    for (auto _ : state)
        benchmark::DoNotOptimize(CloudPictureBytes(engine->render, *engine->doc, options));
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt needs a QGuiApplication before fonts can be used.
    return RunBenchmarks<QGuiApplication>(argc, argv);
}

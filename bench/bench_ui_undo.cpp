// Undo and redo of a Create of 1,000 words: the history alone, and with the
// redraw the window does after it, beside a plain redraw of the same cloud.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>

#include "bench_clouds.h"
#include "bench_support.h"
#include "editing/undo_history.h"
#include "render/draw_cloud.h"

namespace {

struct CreatedCloud {
    QuietHost host;
    std::unique_ptr<Engine> engine = bench_clouds::ThousandWordCloud(host, 0);
    std::string name = "/clouds/bench.twc";
    bool redraw = false;
    UndoHistory history{CloudState{engine->doc.get(), &name, {}, {}}, [this] {
                            if (redraw) DrawCloud(*engine);
                        }};

    // One step from an earlier cloud of 1,000 other words, laid out as a
    // Create lays them out, to these, as a Create of a new text makes it:
    // every record changes.
    CreatedCloud() {
        const auto words = std::make_unique<CloudDocument>(*engine->doc);
        *engine->doc = *bench_clouds::ThousandWordCloud(host, 0, "earlier", 7)->doc;
        DrawCloud(*engine);  // the earlier cloud was on the screen before the Create
        history.BeginStep("Create Cloud");
        *engine->doc = *words;
        history.EndStep();
        DrawCloud(*engine);
    }
};

template <typename Step>
void TimeEach(benchmark::State& state, Step step) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Args: redraw (0: the history alone; 1: with the redraw after it).
void BM_UndoCreate(benchmark::State& state) {
    CreatedCloud c;
    c.redraw = state.range(0) != 0;
    QUndoStack& stack = c.history.Stack();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stack.undo();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        stack.redo();
    }
}
BENCHMARK(BM_UndoCreate)
    ->Name("Undo/create_1000")
    ->ArgName("redraw")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RedoCreate(benchmark::State& state) {
    CreatedCloud c;
    c.redraw = state.range(0) != 0;
    QUndoStack& stack = c.history.Stack();
    for (auto _ : state) {
        stack.undo();
        const auto start = std::chrono::steady_clock::now();
        stack.redo();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RedoCreate)
    ->Name("Redo/create_1000")
    ->ArgName("redraw")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The redraw alone, for the ratio to the two above with redraw:1.
void BM_PlainRedraw(benchmark::State& state) {
    CreatedCloud c;
    TimeEach(state, [&] { DrawCloud(*c.engine); });
}
BENCHMARK(BM_PlainRedraw)
    ->Name("Redraw/1000@1920x1080")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Recording one word edit: the copy before and the comparison after.
void BM_RecordWordEdit(benchmark::State& state) {
    CreatedCloud c;
    int i = 0;
    TimeEach(state, [&] {
        c.history.BeginStep("Move Word");
        c.engine->doc->Words[1 + i++ % 1000].Left += 1;
        c.history.EndStep();
    });
    state.counters["history_bytes_per_step"] =
        static_cast<double>(c.history.HistoryBytes()) / std::max(1, c.history.Stack().count());
}
BENCHMARK(BM_RecordWordEdit)
    ->Name("Record/word_edit")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}

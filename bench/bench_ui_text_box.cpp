// The source text box with big texts, on a shown box 400 x 300 pixels:
//   BM_ImportIntoShownBox  a 10 MB file read into the box and painted once;
//   BM_TextForCreate       the box's whole text as Create takes it (8-bit, CR LF);
//   BM_TextToCountedWords  that text split and counted, as Create starts;
//   BM_CreateFromBox       the whole Create of a new cloud (99 words, canvas
//                          600 x 400) from the box, pattern Random (5) or
//                          Horizontal by frequency (2).
// Texts: "lines" 10 MB of prose in lines of about 60 characters, "shortlines"
// 10 MB of lines of 1 to 8 characters, "oneline" 10 MB without a line break.
// Run with QT_QPA_PLATFORM=offscreen, or on a display to include real painting.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>

#include "analysis/word_count.h"
#include "bench_support.h"
#include "document/cloud_document.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "source/import_text.h"
#include "source/text_box.h"

namespace {

constexpr size_t kTextBytes = size_t(10) << 20;

const char* const kWords[] = {"the",   "cloud", "of",    "words", "grows",   "with",    "every",
                              "line",  "a",     "river", "runs",  "slowly",  "through", "quiet",
                              "towns", "and",   "over",  "stone", "bridges", "tonight"};

enum TextKind { kLines, kShortLines, kOneLine };

std::string MakeText(TextKind kind) {
    std::mt19937 random(7);
    std::string text;
    text.reserve(kTextBytes + 100);
    size_t lineLength = 0;
    while (text.size() < kTextBytes) {
        const std::string word = kWords[random() % std::size(kWords)];
        if (kind == kShortLines) {
            text += word.substr(0, 1 + random() % 8) + "\r\n";
            continue;
        }
        text += word;
        lineLength += word.size();
        if (kind == kLines && lineLength > 55) {
            text += "\r\n";
            lineLength = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

struct Texts {
    QTemporaryDir folder;
    QString paths[3];
    Texts() {
        for (TextKind kind : {kLines, kShortLines, kOneLine}) {
            paths[kind] = folder.filePath(QString("text%1.txt").arg(int(kind)));
            QFile file(paths[kind]);
            file.open(QIODevice::WriteOnly);
            const std::string text = MakeText(kind);
            file.write(text.data(), qint64(text.size()));
        }
    }
};

Texts& SharedTexts() {
    static Texts texts;
    return texts;
}

QPlainTextEdit& ShownBox() {
    static QPlainTextEdit* box = [] {
        auto* b = new QPlainTextEdit;
        ConfigureTextBox(b);
        b->resize(400, 300);
        b->show();
        QApplication::processEvents();
        return b;
    }();
    return *box;
}

void BM_ImportIntoShownBox(benchmark::State& state) {
    const QString path = SharedTexts().paths[state.range(0)];
    QPlainTextEdit& box = ShownBox();
    for (auto _ : state) {
        ImportFileIntoTextBox(&box, path);
        QApplication::processEvents();
        box.repaint();
        state.PauseTiming();
        SetTextBoxText(&box, u"");
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextBytes));
}

void BM_TextForCreate(benchmark::State& state) {
    QPlainTextEdit& box = ShownBox();
    ImportFileIntoTextBox(&box, SharedTexts().paths[state.range(0)]);
    QApplication::processEvents();
    for (auto _ : state) benchmark::DoNotOptimize(TextBoxBytes(&box));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextBytes));
}

void BM_TextToCountedWords(benchmark::State& state) {
    QPlainTextEdit& box = ShownBox();
    ImportFileIntoTextBox(&box, SharedTexts().paths[state.range(0)]);
    QApplication::processEvents();
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/");
    AnalysisState analysis;
    BuildSeparatorChars(analysis, *doc);
    for (auto _ : state) {
        const std::string text = TextBoxBytes(&box);
        const SourceWords words = ExtractWords(*doc, analysis, text);
        CountWords(*doc, words);
        benchmark::DoNotOptimize(words.words.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextBytes));
}

// Create reading the box's text, on a fixed canvas.
void BM_CreateFromBox(benchmark::State& state) {
    QPlainTextEdit& box = ShownBox();
    ImportFileIntoTextBox(&box, SharedTexts().paths[state.range(0)]);
    QApplication::processEvents();
    QuietHost host;
    host.canvas = QSize(600, 400);
    host.source = [&box] { return TextBoxText(&box); };
    Engine engine;
    engine.host = &host;
    ResetCloud(*engine.doc, "/");
    engine.doc->Settings.Pattern = int32_t(state.range(1));
    for (auto _ : state) CreateCloud(engine);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextBytes));
}

void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgName("text")->Arg(kLines)->Arg(kShortLines)->Arg(kOneLine);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_ImportIntoShownBox)->Apply(Kinds);
BENCHMARK(BM_TextForCreate)->Apply(Kinds);
BENCHMARK(BM_TextToCountedWords)->Apply(Kinds);
BENCHMARK(BM_CreateFromBox)
    ->ArgNames({"text", "pattern"})
    ->ArgsProduct({{kLines, kShortLines, kOneLine}, {5, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QApplication>(argc, argv);
}

// The source text box with big texts, on a shown box 400 x 300 pixels:
//   BM_ImportIntoShownBox  a 10 MB file read into the box and painted once;
//   BM_TextForCreate       the box's whole text as Create takes it (8-bit, CR LF);
//   BM_TextToCountedWords  that text split and counted, as Create starts;
//   BM_CreateFromBox       the whole Create of a new cloud (99 words, canvas
//                          600 x 400) from the box, pattern Random (5) or
//                          Horizontal by frequency (2).
// Texts: "lines" 10 MB of prose in lines of about 60 characters, "shortlines"
// 10 MB of lines of 1 to 8 characters, "oneline" 10 MB without a line break.
//   ImportText/short_lines_2M  two million lines of 1 to 8 characters imported
//                          and painted, then the whole Create from the box;
//   BoxOnly/short_lines_2M     the same text put into a bare QPlainTextEdit
//                          with setPlainText and painted: what Qt's box costs.
// Big texts, from the 100 MB mixed text (real prose, a dictionary, jargon and
// licences), named by the environment variable TAGWISP_BIG_TEXT or found as
// bench-texts/big100m.txt in or beside the build folder:
//   BigText/import_100MB       import and first paint;
//   BigText/create_100MB       the whole Create from the box (Random, 99 words);
//   BigText/session_write_100MB  the session written at close, text included.
// Run with QT_QPA_PLATFORM=offscreen, or on a display to include real painting.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>

#include "analysis/word_count.h"
#include "bench_support.h"
#include "document/cloud_document.h"
#include "document/new_cloud.h"
#include "document/session.h"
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
    host.sourceBytes = [&box] { return TextBoxBytes(&box); };
    Engine engine;
    engine.host = &host;
    ResetCloud(*engine.doc, "/");
    engine.doc->Settings.Pattern = int32_t(state.range(1));
    for (auto _ : state) CreateCloud(engine);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextBytes));
}

// Two million lines of 1 to 8 characters, CR LF after each.
const QString& ShortLinesPath() {
    static const QString path = [] {
        std::mt19937 random(11);
        std::string text;
        text.reserve(size_t(14) << 20);
        for (int line = 0; line < 2'000'000; ++line)
            text += std::string(kWords[random() % std::size(kWords)]).substr(0, 1 + random() % 8) +
                    "\r\n";
        const QString file = SharedTexts().folder.filePath("shortlines2m.txt");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(text.data(), qint64(text.size()));
        return file;
    }();
    return path;
}

// Create from the box on the fixed canvas of BM_CreateFromBox, Random.
void CreateFrom(QPlainTextEdit& box) {
    QuietHost host;
    host.canvas = QSize(600, 400);
    host.source = [&box] { return TextBoxText(&box); };
    host.sourceBytes = [&box] { return TextBoxBytes(&box); };
    Engine engine;
    engine.host = &host;
    ResetCloud(*engine.doc, "/");
    engine.doc->Settings.Pattern = kPatternRandom;
    CreateCloud(engine);
}

void ClearBox(QPlainTextEdit& box) {
    SetTextBoxText(&box, u"");
    QApplication::processEvents();
}

void BM_ImportShortLinesAndCreate(benchmark::State& state) {
    const QString path = ShortLinesPath();
    QPlainTextEdit& box = ShownBox();
    for (auto _ : state) {
        ImportFileIntoTextBox(&box, path);
        QApplication::processEvents();
        box.repaint();
        CreateFrom(box);
        state.PauseTiming();
        ClearBox(box);
        state.ResumeTiming();
    }
}

// What Qt's text box itself takes for the same text, one block per line.
void BM_BareBoxShortLines(benchmark::State& state) {
    QFile file(ShortLinesPath());
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(file.readAll());
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(400, 300);
    box.show();
    QApplication::processEvents();
    for (auto _ : state) {
        box.setPlainText(text);
        QApplication::processEvents();
        box.repaint();
        state.PauseTiming();
        box.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

QString BigTextPath() {
    const QString named = qEnvironmentVariable("TAGWISP_BIG_TEXT");
    if (!named.isEmpty()) return named;
    for (const char* candidate : {TAGWISP_BUILD_DIR "/bench-texts/big100m.txt",
                                  TAGWISP_BUILD_DIR "/../bench-texts/big100m.txt"})
        if (QFileInfo(candidate).isFile()) return QString::fromUtf8(candidate);
    return {};
}

// The big text's path; skips the benchmark, saying why, when there is none.
QString BigTextOrSkip(benchmark::State& state) {
    const QString path = BigTextPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        state.SkipWithError(
            "no 100 MB text: set TAGWISP_BIG_TEXT to it, or build it as "
            "bench-texts/big100m.txt in or beside the build folder");
    return path;
}

void SetBigTextBytes(benchmark::State& state, const QString& path) {
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

void BM_BigTextImport(benchmark::State& state) {
    const QString path = BigTextOrSkip(state);
    if (path.isEmpty()) return;
    QPlainTextEdit& box = ShownBox();
    for (auto _ : state) {
        ImportFileIntoTextBox(&box, path);
        QApplication::processEvents();
        box.repaint();
        state.PauseTiming();
        ClearBox(box);
        state.ResumeTiming();
    }
    SetBigTextBytes(state, path);
}

void BM_BigTextCreate(benchmark::State& state) {
    const QString path = BigTextOrSkip(state);
    if (path.isEmpty()) return;
    QPlainTextEdit& box = ShownBox();
    ImportFileIntoTextBox(&box, path);
    QApplication::processEvents();
    for (auto _ : state) CreateFrom(box);
    SetBigTextBytes(state, path);
    ClearBox(box);
}

void BM_BigTextSessionWrite(benchmark::State& state) {
    const QString path = BigTextOrSkip(state);
    if (path.isEmpty()) return;
    QPlainTextEdit& box = ShownBox();
    ImportFileIntoTextBox(&box, path);
    QApplication::processEvents();
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/");
    AppSettings settings;
    settings.SessionFile = SharedTexts().folder.filePath("session.twc").toStdString();
    for (auto _ : state)
        if (!SaveSession(*doc, settings, TextBoxBytes(&box))) state.SkipWithError("not written");
    SetBigTextBytes(state, path);
    ClearBox(box);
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

BENCHMARK(BM_ImportShortLinesAndCreate)
    ->Name("ImportText/short_lines_2M")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_BareBoxShortLines)
    ->Name("BoxOnly/short_lines_2M")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_BigTextImport)
    ->Name("BigText/import_100MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_BigTextCreate)
    ->Name("BigText/create_100MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_BigTextSessionWrite)
    ->Name("BigText/session_write_100MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QApplication>(argc, argv);
}

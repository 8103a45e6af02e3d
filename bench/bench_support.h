#pragma once
// What the benchmark programs share: a window stand-in that only answers the
// canvas size and the source text, and the benchmark main.

#include <benchmark/benchmark.h>

#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "platform/host.h"
#include "render/font_cache.h"

struct QuietHost : EngineHost {
    QSize canvas{1920, 1080};
    std::function<QString()> source;
    // The text as the window hands it to Create (UTF-8); from `source` when not set.
    std::function<std::string()> sourceBytes;
    QSize CanvasSize() override { return canvas; }
    QString SourceText() override { return source ? source() : QString(); }
    std::string SourceBytes() override {
        return sourceBytes ? sourceBytes() : EngineHost::SourceBytes();
    }
    void SetStatusText(const QString&) override {}
    void ShowMessage(const QString&, const QString&, MessageIcon) override {}
    void Beep() override {}
    void SetWaitPointer(bool) override {}
    void Pause(int) override {}
    void CanvasChanged(const QRect&) override {}
};

// Runs the registered benchmarks headless under an application object of type App.
template <typename App>
int RunBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareGlyphCache();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

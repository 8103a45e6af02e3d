#pragma once
// What the benchmark programs share: a window stand-in that only answers the
// canvas size and the source text, and the benchmark main.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <cmath>
#include <functional>
#include <string>

#include "document/mask_picture.h"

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

// A black disc on white, the shape of the default mask, mapped onto `canvas`.
inline MaskPicture CircleMask(QSize canvas) {
    MaskPicture mask;
    const int size = 200;
    mask.image = QImage(size, size, QImage::Format_RGB32);
    mask.image.fill(0xFFFFFFFF);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5 - r, y + 0.5 - r) < r) mask.image.setPixel(x, y, 0xFF000000);
    MapMaskToCanvas(mask, canvas);
    return mask;
}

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

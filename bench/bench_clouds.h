#pragma once
// The clouds the drawing benchmarks share: 1,000 words of 6 to 60 points
// scattered over 1920 x 1080, two in seven turned, over a photograph-like
// background.

#include <QImage>
#include <algorithm>
#include <memory>
#include <string>

#include "bench_support.h"
#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/font_cache.h"

namespace bench_clouds {

// A picture with a different colour in nearly every pixel, like a photograph.
inline QImage PhotoLike(QSize size) {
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

// 1,000 words of 6 to 60 points scattered over the canvas, two in seven turned:
// `prefix` and a number each, placed by the random numbers of `seed`.
inline std::unique_ptr<Engine> ThousandWordCloud(QuietHost& host, int grayScale,
                                                 const std::string& prefix = "word",
                                                 uint64_t seed = 5) {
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
    SeedRandom(engine->random, seed);
    for (int i = 1; i <= kMaxCloudWords; ++i) {
        WordEntry& w = doc.Words[i];
        const std::string text = prefix + std::to_string(i);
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

}  // namespace bench_clouds

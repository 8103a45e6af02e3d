#pragma once
// A recording host and small picture helpers for the rendering tests.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "platform/host.h"
#include "platform/random.h"
#include "support/recording_host.h"

namespace render_test {

// An engine with a reset document whose program folder is `folder`.
inline std::unique_ptr<Engine> MakeTestEngine(RecordingHost& host,
                                              const std::string& folder = "/nowhere/") {
    auto engine = std::make_unique<Engine>();
    ResetCloud(*engine->doc, folder);
    engine->host = &host;
    return engine;
}

inline QImage SolidPicture(QSize size, QRgb rgb) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(rgb);
    return picture;
}

// Words of 6 to 60 points, a third of them turned, scattered so that many
// cross the band edges and some reach beyond the canvas.
inline void ScatterWords(Engine& engine, QSize canvas, int32_t words = 300) {
    CloudDocument& doc = *engine.doc;
    CloudSettings& s = doc.Settings;
    StoreText(s.FontName, "DejaVu Sans");
    s.UseBGImage = 0;
    s.ColorBG = 0xF0E0D0;
    s.Pattern = kPatternRandom;
    s.AllowRotation = 1;
    s.CloudWordCount = words;
    RandomSource random;
    SeedRandom(random, 21);
    const char* const texts[] = {"cloud", "Wy", "gjpq", "\xC0\xC9\xCE", "word", "x", "tagwisp"};
    for (int i = 1; i <= s.CloudWordCount; ++i) {
        WordEntry& w = doc.Words[i];
        StoreText(w.Text, texts[i % 7]);
        w.FontSize = static_cast<int32_t>(RandomInt(random, 6, 60));
        w.Rotation = static_cast<int32_t>(RandomInt(random, 0, 6));
        w.Frequency = static_cast<int32_t>(RandomInt(random, 1, 500));
        w.Visible = 1;
        w.ManualColor = static_cast<int32_t>(RandomInt(random, 0, 0xFFFFFF));
        w.Left = static_cast<int32_t>(RandomInt(random, -60, canvas.width()));
        w.Top = static_cast<int32_t>(RandomInt(random, -60, canvas.height()));
        w.Right = w.Left + static_cast<int32_t>(RandomInt(random, 1, 200));
        w.Bottom = w.Top + static_cast<int32_t>(RandomInt(random, 1, 200));
    }
}

}  // namespace render_test

#pragma once
// A recording host and small picture helpers for the rendering tests.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "analysis/engine.h"
#include "platform/host.h"

// A namespace of its own: other test files have hosts of the same name.
namespace render_test {

struct RecordingHost : EngineHost {
    QSize canvas{200, 100};
    int beeps = 0;
    struct Message {
        QString text;
        QString title;
        MessageIcon icon;
    };
    std::vector<Message> messages;
    std::vector<QRect> changed;

    QSize CanvasSize() override { return canvas; }
    QString SourceText() override { return {}; }
    void SetStatusText(const QString&) override {}
    void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
    }
    void Beep() override { ++beeps; }
    void SetWaitPointer(bool) override {}
    void Pause(int) override {}
    void CanvasChanged(const QRect& area) override { changed.push_back(area); }
};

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

}  // namespace render_test

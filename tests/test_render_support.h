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

}  // namespace render_test

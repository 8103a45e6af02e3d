#pragma once
// The engine without a window: a host that answers the canvas size and the
// source text and keeps what a window would show, and the refresh a window
// runs after opening a cloud file, for programs that draw clouds alone.

#include <QSize>
#include <QString>
#include <vector>

#include "platform/host.h"

struct Engine;

struct HeadlessHost : EngineHost {
    QSize canvas;
    QString source;
    QString status;
    std::vector<QString> messages;  // message boxes' texts, in order

    QSize CanvasSize() override { return canvas; }
    QString SourceText() override { return source; }
    void SetStatusText(const QString& text) override { status = text; }
    void ShowMessage(const QString& text, const QString&, MessageIcon) override {
        messages.push_back(text);
    }
    void Beep() override {}
    void SetWaitPointer(bool) override {}
    void Pause(int) override {}
    void CanvasChanged(const QRect&) override {}
};

// What the window derives from a cloud's settings when it opens or starts
// one: the gradient, the mask and background pictures, the separators and
// the fonts.
void RefreshFromDocument(Engine& engine);

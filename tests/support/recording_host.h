/*
 * Implements EngineHost with plain fields: the queries answer from values a test sets beforehand,
 * and the requests are stored for it to check afterwards. Messages and pauses return at once, so a
 * run waits for neither a user nor a clock.
 */
#pragma once
// A stand-in for the main window that records what the engine asks of it.

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "platform/host.h"

struct RecordingHost : EngineHost {
    struct Message {
        QString text;
        QString title;
        MessageIcon icon;
    };

    explicit RecordingHost(QSize canvasSize = {400, 300}) : canvas(canvasSize) {}

    QSize canvas;
    QString source;
    // Holds the last text only, as waitPointer does its state; the vectors below keep every call
    // in order.
    QString status;
    int beeps = 0;
    bool waitPointer = false;
    std::vector<Message> messages;
    std::vector<int> pauses;
    std::vector<QRect> changed;

    QSize CanvasSize() override { return canvas; }
    QString SourceText() override { return source; }
    void SetStatusText(const QString& text) override { status = text; }
    void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override {
        messages.push_back({text, title, icon});
    }
    void Beep() override { ++beeps; }
    void SetWaitPointer(bool on) override { waitPointer = on; }
    void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
    void CanvasChanged(const QRect& area) override { changed.push_back(area); }
};

#pragma once
// What the engine needs from the window. The shell implements it; tests use a
// recorder.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

enum class MessageIcon { None, Information, Exclamation, Question, Error };

struct EngineHost {
    virtual ~EngineHost() = default;
    // Client size of the cloud canvas (control 502).
    virtual QSize CanvasSize() = 0;
    // The source text box's text, CR LF between lines.
    virtual QString SourceText() = 0;
    virtual void SetStatusText(const QString& text) = 0;
    // Shows a message box centred over the main window and returns when it is closed.
    virtual void ShowMessage(const QString& text, const QString& title, MessageIcon icon) = 0;
    virtual void Beep() = 0;
    virtual void SetWaitPointer(bool on) = 0;
    virtual void Pause(int milliseconds) = 0;
    // The canvas picture changed inside `area`; the canvas repaints it.
    virtual void CanvasChanged(const QRect& area) = 0;
};

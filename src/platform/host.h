#pragma once
// What the engine needs from the window. The shell implements it; tests use a
// recorder.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/step_progress.h"
#include "platform/text_codec.h"

enum class MessageIcon { None, Information, Exclamation, Question, Error };

struct EngineHost {
    virtual ~EngineHost() = default;
    // Client size of the cloud canvas (control 502).
    virtual QSize CanvasSize() = 0;
    // The source text box's text, CR LF between lines.
    virtual QString SourceText() = 0;
    // The same as UTF-8, as Create reads it; the window hands a big text over
    // without making a wide copy of it first.
    virtual std::string SourceBytes() { return ToUtf8(SourceText()); }
    virtual void SetStatusText(const QString& text) = 0;
    // Shows a message box centred over the main window and returns when it is closed.
    virtual void ShowMessage(const QString& text, const QString& title, MessageIcon icon) = 0;
    virtual void Beep() = 0;
    virtual void SetWaitPointer(bool on) = 0;
    virtual void Pause(int milliseconds) = 0;
    // The canvas picture changed inside `area`; the canvas repaints it.
    virtual void CanvasChanged(const QRect& area) = 0;

    // A step that may take long (Create) begins and ends; `label` says what it
    // does. Between the two the window keeps painting and, once the step has
    // run half a second, shows its progress and a Cancel button; the step then
    // leaves everything as it was before it began.
    virtual void BeginStep(const QString& label) { (void)label; }
    virtual void EndStep() {}
    // Called by the step on this thread now and then (cheap when called
    // often). False once the user cancelled.
    virtual bool KeepGoing(int64_t done, int64_t total) {
        (void)done;
        (void)total;
        return true;
    }
    // Runs `work` to its end, on a thread of its own where the window allows
    // (it may then touch only what it was handed). False when cancelled.
    virtual bool RunAside(const std::function<void(StepProgress& progress)>& work) {
        StepProgress progress;
        work(progress);
        return true;
    }
};

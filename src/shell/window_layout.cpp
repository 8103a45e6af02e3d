/*
 * Lays out the main window by fixed pixel offsets from its current size, with one arrangement for
 * a shown text box and one for a hidden one, then redraws the cloud to fit. The caption ends in a
 * marker that UpdateUndoState switches on and off.
 */
#include "shell/window_layout.h"

#include <algorithm>

#include "document/session.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "render/canvas.h"
#include "shell/command_context.h"

namespace {

constexpr int kStatusBarHeight = 22;

}  // namespace

void LayoutMainWindow(CommandContext& context, int adjustHeight) {
    TRACE_ENTRY();
    QWidget* window = context.window;
    const int w = window->width();
    const int h = window->height();
    QPlainTextEdit* text = context.textBox;
    ColorLegend& legend = context.menus.legend;
    text->setUpdatesEnabled(false);
    if (context.engine.settings.HideText == 1) {
        text->hide();
        text->resize(0, 0);
        // The canvas ends at 50 + h - 75 = h - 25, 3 pixels above the status bar, as in the other
        // branch (155 + h - 180). The minimum of 1 avoids an empty canvas in a tiny window.
        context.canvas->setGeometry(10, 50, std::max(1, w - 20), std::max(1, h - 75));
        if (legend.colorHi) legend.colorHi->move(1, 60);
        if (legend.strip) legend.strip->move(2, 70);
        if (legend.colorLo) legend.colorLo->move(1, 173);
    } else {
        text->show();
        text->resize(std::max(0, w - 20), 100);
        context.canvas->setGeometry(10, 155, std::max(1, w - 20), std::max(1, h - 180));
        if (legend.colorHi) legend.colorHi->move(1, 160);
        if (legend.strip) legend.strip->move(2, 170);
        if (legend.colorLo) legend.colorLo->move(1, 273);
    }
    context.statusBar->setGeometry(0, h - kStatusBarHeight, w, kStatusBarHeight);
    text->setUpdatesEnabled(true);
    MapMaskToCanvas(context.engine);
    MakeCloudBitmap(context.engine.render, CanvasSize(context.engine));
    DrawCloud(context.engine);
    if (adjustHeight == 1) {
        // The layout above used the old height, so the new one needs another call, with
        // adjustHeight other than 1 or the height would change again.
        const int newHeight = context.engine.settings.HideText == 1 ? h - 110 : h + 110;
        window->resize(w, std::max(0, newHeight));
    }
}

void UpdateCaption(CommandContext& context) {
    TRACE_ENTRY();
    // "[*]" shows "*" after the name while the cloud has unsaved changes.
    context.window->setWindowTitle(CaptionText(context.engine.settings) + QStringLiteral("[*]"));
}

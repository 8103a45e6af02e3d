/*
 * Runs the drawing procedures on one engine's document, render state and host, and chooses each
 * word's colour as the cloud is drawn. The calls that paint on the canvas note the picture's cache
 * key first and hand it to the dense canvas afterwards. A request for new kept colours waits in
 * the engine until the next whole draw uses it up.
 */
#include "pipeline/engine_drawing.h"

#include <algorithm>

#include "analysis/colour_scheme.h"
#include "pipeline/engine.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/canvas.h"
#include "render/dense_canvas.h"
#include "render/draw_cloud.h"

QSize CanvasSize(const Engine& engine) {
    return CanvasSize(engine.render, engine.host);
}

namespace {

// Keep Colours counts only under the Random scheme; with another scheme the setting has no effect
// here.
bool KeepsColours(const CloudSettings& s) {
    return s.KeepColours != 0 && s.ColorScheme == kSchemeRandom;
}

// The colour a word is drawn on: with a background picture shown, the mean
// of the picture under the word's box (the draw paints the background before
// it asks for any word's colour), else the background colour.
int32_t BackgroundUnder(const RenderState& render, const CloudSettings& s, const WordEntry& w) {
    const QImage& picture = render.CloudBitmap;
    if (s.UseBGImage == 0 || picture.isNull()) return s.ColorBG;
    // The word's box is taken as picture pixels, so a box partly outside is cut to the picture and
    // one wholly outside becomes empty and falls back to the background colour.
    const int left = std::clamp(w.Left, 0, picture.width());
    const int right = std::clamp(w.Right, 0, picture.width());
    const int top = std::clamp(w.Top, 0, picture.height());
    const int bottom = std::clamp(w.Bottom, 0, picture.height());
    if (right <= left || bottom <= top) return s.ColorBG;
    // About 32 x 32 samples are enough for a mean.
    const int stepX = std::max(1, (right - left) / 32), stepY = std::max(1, (bottom - top) / 32);
    // A box 100 pixels wide steps by 3 and gives 34 samples across; one 20 wide steps by 1.
    int64_t red = 0, green = 0, blue = 0, samples = 0;
    for (int y = top; y < bottom; y += stepY) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = left; x < right; x += stepX, ++samples)
            red += qRed(line[x]), green += qGreen(line[x]), blue += qBlue(line[x]);
    }
    // The box is not empty here, so `samples` is at least 1. Red goes in the low byte: means 10,
    // 20, 30 give 10 + 5120 + 1966080 = 1971210.
    return static_cast<int32_t>(red / samples + 256 * (green / samples) + 65536 * (blue / samples));
}

}  // namespace

// The dense canvas (render/dense_canvas.h) follows every change the window's
// drawing makes to the canvas picture.
void DrawCloud(Engine& engine) {
    const TraceScope traced(engine.trace);
    const CloudDocument& doc = *engine.doc;
    const AnalysisState& analysis = engine.analysis;
    const bool reuse = KeepsColours(doc.Settings) && !engine.pickKeptColours;
    const bool readable = doc.Settings.ReadableColours != 0;
    // Must be read before drawing, since changing a QImage changes its key.
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    DrawCloud(engine.render, *engine.doc, engine.host, [&](const WordEntry& word) {
        // Returning early also leaves the engine's random sequence untouched by this word.
        if (reuse) return word.DrawColor;
        const int32_t background =
            readable ? BackgroundUnder(engine.render, doc.Settings, word) : doc.Settings.ColorBG;
        return SchemeColor(doc, analysis, word, engine.random, background);
    });
    // Cleared after every draw, so one request recolours one draw only.
    engine.pickKeptColours = false;
    DrawDenseCloud(engine.render, doc, before);
}

void PickKeptColours(Engine& engine) {
    if (KeepsColours(engine.doc->Settings)) engine.pickKeptColours = true;
}

void HighlightWord(Engine& engine, int index) {
    const TraceScope traced(engine.trace);
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    HighlightWord(engine.render, *engine.doc, engine.host, index);
    DrawDenseHighlight(engine.render, *engine.doc, before);
}

void RemoveHighlight(Engine& engine) {
    const TraceScope traced(engine.trace);
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    RemoveHighlight(engine.render, engine.host);
    DrawDenseHighlight(engine.render, *engine.doc, before);
}

void LoadBackgroundImage(Engine& engine) {
    const TraceScope traced(engine.trace);
    LoadBackgroundImage(engine.render, *engine.doc, engine.host);
}

bool ChooseBackgroundImage(Engine& engine, const QString& chosenPath) {
    const TraceScope traced(engine.trace);
    return ChooseBackgroundImage(*engine.doc, engine.host, chosenPath);
}

void MapMaskToCanvas(Engine& engine) {
    const TraceScope traced(engine.trace);
    // The mapping depends on both mask and canvas size, so it has to be redone when either
    // changes.
    MapMaskToCanvas(engine.render.MaskBitmap, CanvasSize(engine));
}

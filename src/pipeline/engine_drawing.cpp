#include "pipeline/engine_drawing.h"

#include <algorithm>

#include "analysis/colour_scheme.h"
#include "pipeline/engine.h"
#include "render/background.h"
#include "render/canvas.h"
#include "render/dense_canvas.h"
#include "render/draw_cloud.h"

QSize CanvasSize(const Engine& engine) {
    return CanvasSize(engine.render, engine.host);
}

// The dense canvas (render/dense_canvas.h) follows every change the window's
// drawing makes to the canvas picture.
void DrawCloud(Engine& engine) {
    const CloudDocument& doc = *engine.doc;
    const AnalysisState& analysis = engine.analysis;
    const bool keep = doc.Settings.KeepColours != 0 && doc.Settings.ColorScheme == kSchemeRandom;
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    DrawCloud(engine.render, *engine.doc, engine.host, [&](const WordEntry& word) {
        return keep ? word.DrawColor : SchemeColor(doc, analysis, word, engine.random);
    });
    DrawDenseCloud(engine.render, doc, before);
}

void PickKeptColours(Engine& engine) {
    CloudDocument& doc = *engine.doc;
    if (doc.Settings.KeepColours == 0 || doc.Settings.ColorScheme != kSchemeRandom) return;
    const int count = std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    for (int i = 1; i <= count; ++i) {
        WordEntry& w = doc.Words[i];
        if (w.ManualColor == kNoColor)
            w.DrawColor = SchemeColor(doc, engine.analysis, w, engine.random);
    }
}

void HighlightWord(Engine& engine, int index) {
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    HighlightWord(engine.render, *engine.doc, engine.host, index);
    DrawDenseHighlight(engine.render, *engine.doc, before);
}

void RemoveHighlight(Engine& engine) {
    const qint64 before = engine.render.CanvasPicture.cacheKey();
    RemoveHighlight(engine.render, engine.host);
    DrawDenseHighlight(engine.render, *engine.doc, before);
}

void LoadBackgroundImage(Engine& engine) {
    LoadBackgroundImage(engine.render, *engine.doc, engine.host);
}

bool ChooseBackgroundImage(Engine& engine, const QString& chosenPath) {
    return ChooseBackgroundImage(*engine.doc, engine.host, chosenPath);
}

void MapMaskToCanvas(Engine& engine) {
    MapMaskToCanvas(engine.render.MaskBitmap, CanvasSize(engine));
}

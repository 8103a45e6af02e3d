#pragma once
// The canvas picture again for a screen of high density.
//
// The engine draws, highlights, hit-tests and exports in canvas pixels, on
// CanvasPicture. A canvas on a screen of device pixel ratio r shows the
// dense picture instead: the same cloud drawn at scale r by the export's
// painting routine (so it equals the export at scale r pixel for pixel), with
// the highlighted word drawn over it the same way. Once a canvas has asked
// for a ratio above 1, the engine's DrawCloud, HighlightWord and
// RemoveHighlight (pipeline/engine_drawing.h) keep the dense picture in step
// with CanvasPicture.

#include <QImage>
#include <QRect>

struct CloudDocument;
struct RenderState;

// What a canvas of `ratio` device pixels per canvas pixel shows: CanvasPicture
// itself at ratio 1 (or below), else the dense picture, whose
// devicePixelRatio is `ratio`. Where CanvasPicture was changed by anything but
// the engine's drawing (a plain fill, say), that change is shown enlarged.
const QImage& CanvasPictureAt(RenderState& render, const CloudDocument& doc, qreal ratio);

// The size in device pixels of a canvas picture of `canvas` pixels at `ratio`,
// as the export rounds it.
QSize DenseSize(QSize canvas, qreal ratio);

// For the engine's drawing, after DrawCloud painted CanvasPicture anew;
// `keyBefore` is CanvasPicture.cacheKey() from before DrawCloud began.
// Where the dense picture showed the cloud drawn last, only the areas of the
// words that changed are painted again.
void DrawDenseCloud(RenderState& render, const CloudDocument& doc, qint64 keyBefore);
// For HighlightWord and RemoveHighlight, after they changed CanvasPicture;
// `keyBefore` is CanvasPicture.cacheKey() from before the change. The
// highlight drawn last goes, and render.Highlight's word, if any, is drawn.
void DrawDenseHighlight(RenderState& render, const CloudDocument& doc, qint64 keyBefore);

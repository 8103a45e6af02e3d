#pragma once
// The cloud as the export draws it: every visible word with its font, pen,
// colour, frequency label and box, in canvas pixels, read from the document
// as the last DrawCloud left it (its DrawColor included, so a Random scheme
// exports the colours the canvas shows). One painting routine draws it onto
// any QPaintDevice at any scale; the SVG writer reads the same records.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "render/render_state.h"

struct SceneWord {
    QString text;
    int32_t points = 0;
    FontVariant variant = kFontRegular;  // never an underlined one
    int angle = 0;                       // painter rotation: 0, -90 (upward), +90 (downward)
    QPointF pen;                         // top-left corner of the text cell, in its own direction
    QRgb color = 0;
    bool label = false;
    QString labelText;    // the frequency with its leading blank
    QPointF labelOffset;  // of the label's cell from the pen, in the text's own frame
    bool boundary = false;
    QRect box;            // Left, Top, Right - Left, Bottom - Top
    QRectF ink;           // canvas area the text, label and box may ink
    int ascent = 0;       // of the word's font: the baseline lies this far below the pen
    int labelAscent = 0;  // of the label's font

    bool operator==(const SceneWord&) const = default;
};

struct CloudScene {
    QSize canvas;
    // The background: a picture stretched over the whole canvas (greyed
    // already when GrayScale is on), else the colour.
    QImage picture;
    qint64 pictureSource = 0;  // cacheKey() of the picture `picture` was made from
    bool pictureGray = false;
    QRgb background = 0xFFFFFFFF;
    FontCache style;  // face, weight and slant; fonts are made by whoever paints
    std::vector<SceneWord> words;
};

// The scene of the document's cloud at the size of the canvas picture.
CloudScene BuildScene(const RenderState& render, const CloudDocument& doc);
// The same scene measured with the fonts DrawCloud keeps (render.Fonts),
// which know most words already: for a canvas that draws it often.
CloudScene BuildCanvasScene(RenderState& render, const CloudDocument& doc);
// The scene of record `index` alone, as the highlight draws it: its text
// without label or box. Empty when the record is not visible.
CloudScene BuildWordScene(RenderState& render, const CloudDocument& doc, int index);

// Whether two scenes share canvas, background and font style, so that they
// differ at most in their words.
bool SameGround(const CloudScene& a, const CloudScene& b);

// The font a scene word (or its label, `label` true) is drawn in. Fonts
// belong to the thread that makes them.
QFont SceneFont(const CloudScene& scene, const SceneWord& word, bool label);

// The word's text as a filled outline, in canvas pixels, turned as drawn.
QPainterPath WordOutline(const CloudScene& scene, const SceneWord& word);
// The label's digits as an outline; empty without a label.
QPainterPath LabelOutline(const CloudScene& scene, const SceneWord& word);

struct PaintChoices {
    bool background = true;  // false: leave what the device holds (transparent)
    bool outlines = false;   // words as filled outlines instead of text
    bool underline = false;  // words underlined, as the highlight draws them
};

// Paints the scene with `painter`, whose transform maps canvas pixels onto
// the device (a scale for a larger picture). Only words whose rows reach
// `area` (canvas pixels; null: everywhere) are painted.
void PaintScene(QPainter& painter, const CloudScene& scene, const PaintChoices& choices,
                const QRectF& area = QRectF());

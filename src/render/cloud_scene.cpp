/*
 * Turns the document's visible words and their ground into a CloudScene, and paints such a scene
 * through a given QPainter. Words are measured with a FontCache; painting reads only the scene and
 * makes its fonts from scene.style. BuildScene measures with a cache of its own, while the canvas
 * and single-word builders use the one in RenderState. Text, outlines and ink areas share one
 * rule: lay the word out flat at the origin, turn it, then move it to the pen.
 */
#include "render/cloud_scene.h"

#include <QPainter>
#include <algorithm>

#include "document/document_text.h"
#include "document/word_box.h"
#include "platform/numbers.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"

namespace {

// Along the text from one font height before the pen to one after the
// label, across it from one height above the cell to one below the cell or
// the lowered label, turned as the text is; the box added.
QRectF InkArea(const SceneWord& word, int height, double along, double across) {
    // With height 20, along 100 and across 25 the flat frame runs from (-20, -20) to (120, 45).
    const double h = height;
    QRectF frame(-h, -h, along + 2 * h, across + 2 * h);
    QTransform turn;
    // Qt applies the later call first: the frame turns about its own origin and is then moved to
    // the pen. In the other order the pen position itself would swing round the canvas corner.
    turn.translate(word.pen.x(), word.pen.y());
    turn.rotate(word.angle);
    QRectF ink = turn.mapRect(frame);
    if (word.boundary) ink = ink.united(QRectF(word.box));
    return ink;
}

SceneWord SceneWordOf(FontCache& fonts, const CloudDocument& doc, const WordEntry& w) {
    const CloudSettings& s = doc.Settings;
    SceneWord word;
    word.text = FieldString(doc, w.Text);
    word.points = w.FontSize;
    word.variant = WordFontVariant(s, w, false);
    const CachedFont& font = FontFor(fonts, w.FontSize, word.variant);
    word.angle = font.angle;
    const PenPoint pen = WordPen(fonts, s, w);
    word.pen = QPointF(double(pen.x), double(pen.y));
    word.color = RgbFromColor(w.DrawColor);
    word.boundary = s.DrawBoundary != 0;
    // Built from corner and size because QRect's two-corner form counts the last pixel in: Left 10
    // and Right 50 must give width 40, not 41.
    word.box = QRect(QPoint(w.Left, w.Top), QSize(w.Right - w.Left, w.Bottom - w.Top));
    word.ascent = font.metrics.ascent();
    const int advance = font.metrics.horizontalAdvance(word.text);
    double along = advance, across = font.metrics.height();
    if (s.ShowFrequency != 0) {
        const CachedFont& label = FontFor(fonts, kLabelPoints, word.variant);
        word.label = true;
        word.labelText = QString::fromStdString(LabelText(w.Frequency));
        // The label starts where the word's advance ends, lowered by LabelDrop; both lengths then
        // grow so that the ink area covers it.
        word.labelOffset = QPointF(advance, double(LabelDrop(font.metrics.height())));
        word.labelAscent = label.metrics.ascent();
        along += label.metrics.horizontalAdvance(word.labelText);
        across = std::max(across, word.labelOffset.y() + label.metrics.height());
    }
    word.ink = InkArea(word, font.metrics.height(), along, across);
    return word;
}

QImage BackgroundPicture(const RenderState& render, const CloudSettings& s) {
    if (s.UseBGImage == 0) return {};
    // Shares its pixels with the stored image until GrayOut writes, which gives the scene its own
    // copy and leaves the stored one in colour. A null result means plain background colour.
    QImage picture = s.MaskAsBGImage != 0 ? render.MaskBitmap.image : render.BackgroundBitmap;
    if (!picture.isNull() && s.GrayScale != 0) GrayOut(picture);
    return picture;
}

QTransform TurnAtPen(const SceneWord& word) {
    QTransform turn;
    turn.translate(word.pen.x(), word.pen.y());
    turn.rotate(word.angle);
    return turn;
}

// The box outline as DrawCloud draws it: one pixel wide on the box's outer
// rows and columns, so its centre lines lie half a pixel inside the box.
void PaintBoundary(QPainter& painter, const SceneWord& word) {
    if (word.box.width() <= 0 || word.box.height() <= 0) return;
    QPen pen(QColor::fromRgb(word.color), 1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A box from 10 to 50 is outlined from 10.5 to 49.5, and the one-pixel pen then covers 10 to
    // 50.
    painter.drawRect(QRectF(word.box).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The scene's canvas, background and style, without words.
CloudScene SceneGround(const RenderState& render, const CloudDocument& doc) {
    const CloudSettings& s = doc.Settings;
    CloudScene scene;
    scene.canvas = render.CanvasPicture.size();
    scene.picture = BackgroundPicture(render, s);
    // Takes the stored image's key, not that of scene.picture: greying makes a new copy for each
    // scene, so its key would differ each time and SameGround would fail.
    if (!scene.picture.isNull())
        scene.pictureSource =
            (s.MaskAsBGImage != 0 ? render.MaskBitmap.image : render.BackgroundBitmap).cacheKey();
    scene.pictureGray = s.GrayScale != 0;
    scene.background = RgbFromColor(s.ColorBG);
    BuildFontCache(scene.style, doc);
    return scene;
}

CloudScene SceneMeasuredBy(FontCache& fonts, const RenderState& render, const CloudDocument& doc) {
    CloudScene scene = SceneGround(render, doc);
    // Words are counted from 1. The clamp keeps a negative or too large count from leading outside
    // the word table.
    const int count = std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    for (int i = 1; i <= count; ++i) {
        const WordEntry& w = doc.Words[i];
        if (w.Visible == 0) continue;
        scene.words.push_back(SceneWordOf(fonts, doc, w));
    }
    return scene;
}

}  // namespace

CloudScene BuildScene(const RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    FontCache fonts;
    BuildFontCache(fonts, doc);
    return SceneMeasuredBy(fonts, render, doc);
}

CloudScene BuildCanvasScene(RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    EnsureFontCache(render.Fonts, doc);
    return SceneMeasuredBy(render.Fonts, render, doc);
}

CloudScene BuildWordScene(RenderState& render, const CloudDocument& doc, int index) {
    TRACE_ENTRY();
    CloudScene scene;
    scene.canvas = render.CanvasPicture.size();
    scene.background = RgbFromColor(doc.Settings.ColorBG);
    // The range test comes first because it guards the array access. A hidden word or a bad index
    // gives a scene with canvas and colour but no words.
    if (index < 1 || index > kMaxCloudWords || doc.Words[index].Visible == 0) return scene;
    BuildFontCache(scene.style, doc);
    EnsureFontCache(render.Fonts, doc);
    SceneWord word = SceneWordOf(render.Fonts, doc, doc.Words[index]);
    // The ink area was worked out before these are switched off, so it still takes in the label
    // and the box.
    word.label = false;
    word.boundary = false;
    scene.words.push_back(word);
    return scene;
}

// Compares picture keys rather than pixels, and leaves the words out.
bool SameGround(const CloudScene& a, const CloudScene& b) {
    return a.canvas == b.canvas && a.background == b.background &&
           a.pictureSource == b.pictureSource && a.pictureGray == b.pictureGray &&
           a.picture.isNull() == b.picture.isNull() && a.style.face == b.style.face &&
           a.style.bold == b.style.bold && a.style.italic == b.style.italic;
}

QFont SceneFont(const CloudScene& scene, const SceneWord& word, bool label) {
    // The painter turns the text, so the regular variant's font serves all three.
    QFont font = MakeCacheFont(scene.style, label ? kLabelPoints : word.points, kFontRegular);
    return font;
}

QPainterPath WordOutline(const CloudScene& scene, const SceneWord& word) {
    QPainterPath path;
    // addText places the baseline, while the pen marks the top of the text cell, hence the shift
    // down by the ascent.
    path.addText(QPointF(0, word.ascent), SceneFont(scene, word, false), word.text);
    return TurnAtPen(word).map(path);
}

QPainterPath LabelOutline(const CloudScene& scene, const SceneWord& word) {
    if (!word.label) return {};
    QPainterPath path;
    path.addText(word.labelOffset + QPointF(0, word.labelAscent), SceneFont(scene, word, true),
                 word.labelText);
    return TurnAtPen(word).map(path);
}

void PaintScene(QPainter& painter, const CloudScene& scene, const PaintChoices& choices,
                const QRectF& area) {
    const QRectF canvas(QPointF(0, 0), QSizeF(scene.canvas));
    if (choices.background) {
        if (scene.picture.isNull()) {
            painter.fillRect(canvas, QColor::fromRgb(scene.background));
        } else {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(canvas, scene.picture);
            painter.restore();
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const SceneWord& word : scene.words) {
        // A null area means every word. The area limits the words only, not the background.
        if (!area.isNull() && !area.intersects(word.ink)) continue;
        if (word.boundary) PaintBoundary(painter, word);
        const QColor color = QColor::fromRgb(word.color);
        // Filled glyph shapes carry no underline, so choices.underline has no effect on this path.
        if (choices.outlines) {
            painter.fillPath(WordOutline(scene, word), color);
            if (word.label) painter.fillPath(LabelOutline(scene, word), color);
            continue;
        }
        painter.save();
        // `true` adds the turn to the transform the caller already set, for example a scale; save
        // and restore keep it from carrying over to the next word.
        painter.setTransform(TurnAtPen(word), true);
        painter.setPen(color);
        QFont font = SceneFont(scene, word, false);
        font.setUnderline(choices.underline);
        painter.setFont(font);
        painter.drawText(QPointF(0, word.ascent), word.text);
        if (word.label) {
            // A newly made font, so the underline set on the word does not reach its label.
            painter.setFont(SceneFont(scene, word, true));
            painter.drawText(word.labelOffset + QPointF(0, word.labelAscent), word.labelText);
        }
        painter.restore();
    }
}

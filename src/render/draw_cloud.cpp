#include "render/draw_cloud.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/colour_scheme.h"
#include "analysis/engine.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/canvas.h"
#include "render/font_cache.h"

namespace {

constexpr int32_t kLabelPoints = 8;

struct Pen {
    int64_t x;
    int64_t y;
};

// The top-left corner of the text cell in the text's own direction.
Pen PenFor(const WordEntry& w, const CloudSettings& s, FontVariant variant) {
    const int64_t m = s.WordMarginHor;
    const int64_t v = s.WordMarginVert;
    if (variant == kFontDown || variant == kFontDownUnderlined)
        return {int64_t{w.Right} - m, int64_t{w.Top} + v};
    if (variant == kFontUp || variant == kFontUpUnderlined)
        return {int64_t{w.Left} + m, int64_t{w.Bottom} - v};
    return {int64_t{w.Left} + m, int64_t{w.Top} + v};
}

// Whether text drawn from `pen` can reach the canvas at all: no run is longer
// than 260 characters of at most two font heights each, plus its label.
bool PenNearCanvas(Pen pen, const CachedFont& font, QSize canvas) {
    const int64_t reach = (int64_t{kTextFieldSize} + 8) * 2 * (font.metrics.height() + 2);
    return pen.x + reach >= 0 && pen.y + reach >= 0 && pen.x - reach <= canvas.width() &&
           pen.y - reach <= canvas.height();
}

// Draws the word's text (and with `withFrequency` its frequency label) in
// the word's DrawColor, each text from its cell's top-left corner.
// The word's text laid out in `font`, from the kept layout when it still fits.
const LaidOutWord& LaidOutText(LaidOutWord& kept, const FontCache& fonts, const CachedFont& font,
                               const WordEntry& w) {
    if (kept.font == &font && kept.fontGeneration == fonts.generation && kept.source == w.Text)
        return kept;
    const QString text = DecodeCodePage(ReadText(w.Text));
    kept.source = w.Text;
    kept.font = &font;
    kept.fontGeneration = fonts.generation;
    kept.text = QStaticText(text);
    kept.text.setTextFormat(Qt::PlainText);
    kept.text.setPerformanceHint(QStaticText::AggressiveCaching);
    QTransform turn;
    turn.rotate(font.angle);
    kept.text.prepare(turn, font.font);
    kept.advance = font.metrics.horizontalAdvance(text);
    return kept;
}

void DrawWordText(QPainter& painter, FontCache& fonts, const CloudSettings& s, const WordEntry& w,
                  bool underlined, bool withFrequency, QSize canvas, LaidOutWord& kept) {
    const FontVariant variant = WordFontVariant(s, w, underlined);
    const CachedFont& font = FontFor(fonts, w.FontSize, variant);
    const Pen pen = PenFor(w, s, variant);
    if (!PenNearCanvas(pen, font, canvas)) return;
    const LaidOutWord& text = LaidOutText(kept, fonts, font, w);
    painter.setPen(QColor::fromRgb(RgbFromColor(w.DrawColor)));
    painter.setFont(font.font);
    const bool turned = font.angle != 0;
    if (turned) {
        painter.save();
        painter.translate(static_cast<qreal>(pen.x), static_cast<qreal>(pen.y));
        painter.rotate(font.angle);
    }
    // In the text's own frame: x runs along the text, y towards its bottom.
    const qreal x = turned ? 0 : static_cast<qreal>(pen.x);
    const qreal y = turned ? 0 : static_cast<qreal>(pen.y);
    painter.drawStaticText(QPointF(x, y), text.text);
    if (withFrequency) {
        // The label follows the text, lowered by 0.7 of its height, in the 8-point font.
        const CachedFont& label =
            FontFor(fonts, kLabelPoints, static_cast<FontVariant>(variant & ~1));
        const qreal along = text.advance;
        const qreal lowered = RoundToInt32(0.7 * font.metrics.height());
        painter.setFont(label.font);
        painter.drawText(QPointF(x + along, y + lowered + label.metrics.ascent()),
                         QStringLiteral(" ") + QString::number(w.Frequency));
    }
    if (turned) painter.restore();
}

// The box outline: square corners, one pixel wide, right and bottom edges
// on the last column and row inside the box.
void DrawBoundary(QPainter& painter, const WordEntry& w, QSize canvas) {
    const int64_t left = w.Left, top = w.Top;
    const int64_t right = int64_t{w.Right} - 1, bottom = int64_t{w.Bottom} - 1;
    if (right < left || bottom < top) return;
    if (right < 0 || bottom < 0 || left >= canvas.width() || top >= canvas.height()) return;
    // Edges beyond the canvas are moved just outside it, where they stay unseen.
    auto clampX = [&](int64_t x) {
        return static_cast<int>(std::clamp<int64_t>(x, -1, canvas.width()));
    };
    auto clampY = [&](int64_t y) {
        return static_cast<int>(std::clamp<int64_t>(y, -1, canvas.height()));
    };
    const int l = clampX(left), t = clampY(top), r = clampX(right), b = clampY(bottom);
    painter.setPen(QPen(QColor::fromRgb(RgbFromColor(w.DrawColor)), 0));
    const QLine edges[4] = {{l, t, r, t}, {l, b, r, b}, {l, t, l, b}, {r, t, r, b}};
    painter.drawLines(edges, 4);
}

bool FastRemovalHides(const CloudSettings& s, const WordEntry& w) {
    if (s.FastRemoval == 0) return false;
    if (s.Pattern != kPatternRandom && s.Pattern != kPatternMask) return false;
    if (w.Frequency < s.LowestAllowedFrequency) return true;
    return static_cast<int64_t>(ReadText(w.Text).size()) < int64_t{s.MinWordWidth};
}

void ChooseDrawColor(const CloudDocument& doc, const AnalysisState& analysis, WordEntry& w) {
    if (w.ManualColor != kNoColor) {
        w.DrawColor = w.ManualColor;
        return;
    }
    const int32_t scheme = doc.Settings.ColorScheme;
    if (scheme >= kSchemeGradient && scheme <= kSchemeCustomList)
        w.DrawColor = SchemeColor(doc, analysis, w);
}

void CopyWholePicture(const QImage& from, QImage& to) {
    std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(to.sizeInBytes()));
}

QRect CanvasRect(const RenderState& render) {
    return QRect(QPoint(0, 0), render.CanvasPicture.size());
}

// The word's box intersected with the canvas.
QRect ClippedBox(const WordEntry& w, QSize canvas) {
    const int64_t left = std::max<int64_t>(w.Left, 0);
    const int64_t top = std::max<int64_t>(w.Top, 0);
    const int64_t right = std::min<int64_t>(w.Right, canvas.width());
    const int64_t bottom = std::min<int64_t>(w.Bottom, canvas.height());
    if (right <= left || bottom <= top) return QRect();
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

}  // namespace

void DrawCloud(Engine& engine) {
    TRACE_ENTRY();
    RenderState& render = engine.render;
    CloudDocument& doc = *engine.doc;
    CloudSettings& s = doc.Settings;
    render.Highlight = HighlightSave{};
    const QSize canvas = CanvasSize(engine);
    if (render.CloudBitmap.size() != canvas || render.CanvasPicture.size() != canvas)
        MakeCloudBitmap(render, canvas);
    EnsureFontCache(render.Fonts, doc);
    PaintBackground(render, doc);
    s.VisibleWords = 0;

    QPainter painter;
    const bool painting = !render.CloudBitmap.isNull() && !render.CanvasPicture.isNull() &&
                          painter.begin(&render.CloudBitmap);
    const int count = std::clamp(s.CloudWordCount, 0, kMaxCloudWords);
    render.LaidOutWords.resize(kWordRecords);
    for (int i = 1; i <= count; ++i) {
        WordEntry& w = doc.Words[i];
        if (FastRemovalHides(s, w)) w.Visible = 0;
        if (w.Visible == 0) continue;
        s.VisibleWords += 1;
        ChooseDrawColor(doc, engine.analysis, w);
        if (!painting) continue;
        if (s.DrawBoundary != 0) DrawBoundary(painter, w, canvas);
        DrawWordText(painter, render.Fonts, s, w, false, s.ShowFrequency != 0, canvas,
                     render.LaidOutWords[static_cast<size_t>(i)]);
    }
    if (!painting) return;
    painter.end();
    CopyWholePicture(render.CloudBitmap, render.CanvasPicture);
    if (engine.host) engine.host->CanvasChanged(CanvasRect(render));
}

void HighlightWord(Engine& engine, int index) {
    TRACE_ENTRY();
    if (index < 1 || index > kMaxCloudWords) return;
    RemoveHighlight(engine);
    RenderState& render = engine.render;
    if (render.CanvasPicture.isNull()) return;
    const WordEntry& w = engine.doc->Words[index];
    const QRect area = ClippedBox(w, render.CanvasPicture.size());
    if (area.isEmpty()) return;
    EnsureFontCache(render.Fonts, *engine.doc);
    render.Highlight.picture = render.CanvasPicture.copy(area);
    render.Highlight.area = area;
    QPainter painter(&render.CanvasPicture);
    painter.setClipRect(area);
    LaidOutWord laidOut;  // the underlined fonts serve the highlight only
    DrawWordText(painter, render.Fonts, engine.doc->Settings, w, true, false,
                 render.CanvasPicture.size(), laidOut);
    painter.end();
    if (engine.host) engine.host->CanvasChanged(area);
}

void RemoveHighlight(Engine& engine) {
    TRACE_ENTRY();
    RenderState& render = engine.render;
    HighlightSave& save = render.Highlight;
    if (save.picture.isNull()) return;
    const QRect area = save.area;
    if (!render.CanvasPicture.isNull() && CanvasRect(render).contains(area)) {
        QPainter painter(&render.CanvasPicture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), save.picture);
        painter.end();
        if (engine.host) engine.host->CanvasChanged(area);
    }
    save = HighlightSave{};
}

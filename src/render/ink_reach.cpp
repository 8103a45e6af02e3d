#include "render/ink_reach.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

// Texts are drawn alone for measuring into pictures of at most this many
// pixels; larger ones are measured by their outlines.
constexpr int64_t kLargestMeasuredPicture = int64_t{512} * 1024;

// The smallest rectangle holding every pixel that is not `blank`; an empty
// one when there is none. Rows are skipped whole from both ends, and within
// the inked rows only as far as the edges found so far.
QRect InkedArea(const QImage& picture, QRgb blank) {
    const int width = picture.width(), height = picture.height();
    auto row = [&](int y) { return reinterpret_cast<const QRgb*>(picture.constScanLine(y)); };
    const std::vector<QRgb> blankRow(static_cast<size_t>(width), blank);
    auto rowBlank = [&](int y) {
        return std::memcmp(row(y), blankRow.data(), blankRow.size() * sizeof(QRgb)) == 0;
    };
    int top = 0;
    while (top < height && rowBlank(top)) ++top;
    if (top == height) return QRect();
    int bottom = height - 1;
    while (rowBlank(bottom)) --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* pixels = row(y);
        for (int x = 0; x < left; ++x)
            if (pixels[x] != blank) left = x;
        for (int x = width - 1; x > right; --x)
            if (pixels[x] != blank) right = x;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The top-left `size` of `scratch`, white, grown as needed; null when no
// picture of that size can be made. Painting on it paints nothing beyond it.
QImage WhiteView(QImage& scratch, QSize size) {
    if (scratch.width() < size.width() || scratch.height() < size.height()) {
        scratch = QImage(std::max(scratch.width(), size.width()),
                         std::max(scratch.height(), size.height()), QImage::Format_RGB32);
        if (scratch.isNull()) return QImage();
        scratch.fill(Qt::white);
    }
    return QImage(scratch.bits(), size.width(), size.height(), scratch.bytesPerLine(),
                  QImage::Format_RGB32);
}

// Makes `area` of the view white again: nothing beyond it was inked.
void Whiten(QImage& view, QRect area, QRgb white) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(view.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, white);
    }
}

// The ink of `text` drawn from the pen as the cloud's drawing draws it from
// laid-out text (`drawn`, or laid out here when null), in picture
// coordinates with the pen at `pen`.
QRect LaidOutInk(const CachedFont& font, const QString& text, QSize size, QPoint pen,
                 QImage& scratch, const QStaticText* drawn) {
    QImage view = WhiteView(scratch, size);
    if (view.isNull()) return QRect();
    {
        QPainter painter;
        if (!painter.begin(&view)) return QRect();
        const QStaticText own = drawn ? QStaticText() : PreparedText(text, font.font, font.angle);
        const QStaticText& laidOut = drawn ? *drawn : own;
        painter.setPen(Qt::black);
        painter.setFont(font.font);
        if (font.angle == 0) {
            painter.drawStaticText(QPointF(pen), laidOut);
        } else {
            painter.translate(pen);
            painter.rotate(font.angle);
            painter.drawStaticText(QPointF(0, 0), laidOut);
        }
    }
    const QRgb white = QColor(Qt::white).rgb();
    const QRect area = InkedArea(view, white);
    Whiten(view, area, white);
    return area;
}

// The text's outline, turned as the font says, with the pen at (0, 0).
// FreeType shifts a face's outlines by the sub-pixel offset of the last glyph
// it rendered for the face's own transform, which depends on what was drawn
// before on this thread; a new font engine on the face sets the offset back
// to none, so the outline depends only on the font and the text.
QPainterPath TextOutline(const QFont& font, int ascent, int angle, const QString& text) {
    QRawFont fresh = QRawFont::fromFont(font);
    if (fresh.isValid()) fresh.setPixelSize(fresh.pixelSize() + 1);
    QPainterPath path;
    path.addText(QPointF(0, ascent), font, text);
    QTransform turn;
    turn.rotate(angle);
    return turn.map(path);
}

// Where the ink of `text` may lie by its outline, for texts too large to
// draw for measuring: every pixel the outline touches, and one more around.
QRect OutlineInk(const CachedFont& font, const QString& text, QPoint pen) {
    const QPainterPath path = TextOutline(font.font, font.metrics.ascent(), font.angle, text);
    return path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1).translated(pen);
}

// The ink of the word's own picture (where it is not transparent), in
// picture coordinates with the pen at `pen`.
QRect PictureInk(const CachedFont& font, const QString& text, QPoint pen,
                 const WordPicture* drawn) {
    // The picture the draw made is the one made here, as long as it is no
    // larger than this allows; its colour leaves its alpha as it was.
    if (drawn && !drawn->picture.isNull() &&
        int64_t{drawn->picture.width()} * drawn->picture.height() <= kLargestMeasuredPicture)
        return InkedArea(drawn->picture, 0).translated(pen + drawn->offset);
    WordPicture large;
    MakeWordPicture(large, font, text, kLargestMeasuredPicture);
    if (large.picture.isNull()) return OutlineInk(font, text, pen);
    return InkedArea(large.picture, 0).translated(pen + large.offset);
}

// The ink's reach beyond the cell of `advance` by `height` whose corner in
// the text's own frame is at `pen`, turned by `turn`.
InkReach ReachOf(QRect ink, QPoint pen, int advance, int height, WordTurn turn) {
    if (ink.isEmpty()) return {};
    const int left = ink.left(), top = ink.top();
    const int right = ink.right() + 1, bottom = ink.bottom() + 1;
    if (turn == kTurnUp)
        return {bottom - pen.y(), (pen.y() - advance) - top, pen.x() - left,
                right - (pen.x() + height)};
    if (turn == kTurnDown)
        return {pen.y() - top, bottom - (pen.y() + advance), right - pen.x(),
                (pen.x() - height) - left};
    return {pen.x() - left, right - (pen.x() + advance), pen.y() - top,
            bottom - (pen.y() + height)};
}

}  // namespace

std::optional<InkBits> InkPaintedAlone(QImage& scratch, QSize size, QPoint origin,
                                       const std::function<void(QImage& picture)>& paint) {
    if (size.isEmpty()) return InkBits{};
    QImage view = WhiteView(scratch, size);
    if (view.isNull()) return std::nullopt;
    paint(view);
    const QRgb white = QColor(Qt::white).rgb();
    const QRect area = InkedArea(view, white);
    InkBits ink;
    if (area.isEmpty()) return ink;
    ink.left = area.left() - origin.x();
    ink.top = area.top() - origin.y();
    ink.width = area.width();
    ink.height = area.height();
    const int32_t words = InkWordsPerRow(ink.width);
    ink.rows.assign(static_cast<size_t>(words) * static_cast<size_t>(ink.height), 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(view.constScanLine(y));
        uint64_t* row = ink.rows.data() + static_cast<size_t>(y - area.top()) * words;
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] != white)
                row[(x - area.left()) / 64] |= uint64_t{1} << ((x - area.left()) % 64);
    }
    Whiten(view, area, white);
    return ink;
}

InkReach MeasureInkReach(const CachedFont& font, const QString& text, WordTurn turn,
                         QImage& scratch, DrawnText drawn) {
    const int advance = font.metrics.horizontalAdvance(text);
    const int height = font.metrics.height();
    // Room around the cell: slanted glyphs reach out a fifth of the height or so.
    const int pad = height / 2 + 4;
    const bool turned = turn != kTurnNone;
    const QSize size = turned ? QSize(height + 2 * pad, advance + 2 * pad)
                              : QSize(advance + 2 * pad, height + 2 * pad);
    QPoint pen(pad, pad);
    if (turn == kTurnUp) pen = QPoint(pad, pad + advance);
    if (turn == kTurnDown) pen = QPoint(pad + height, pad);
    // A large word is drawn from its picture; only when the pictures' budget
    // is spent, from laid-out text, which inks the same pixels give or take
    // a shade at the edges.
    QRect ink;
    if (DrawnAsPicture(font))
        ink = PictureInk(font, text, pen, drawn.picture);
    else if (int64_t{size.width()} * size.height() <= kLargestMeasuredPicture)
        ink = LaidOutInk(font, text, size, pen, scratch, drawn.laidOut);
    else
        ink = OutlineInk(font, text, pen);
    return ReachOf(ink, pen, advance, height, turn);
}

WordTurn TurnOfAngle(int angle) {
    if (angle < 0) return kTurnUp;
    if (angle > 0) return kTurnDown;
    return kTurnNone;
}

QStaticText PreparedText(const QString& text, const QFont& font, int angle) {
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    QTransform turn;
    turn.rotate(angle);
    laidOut.prepare(turn, font);
    return laidOut;
}

bool DrawnAsPicture(const CachedFont& font) {
    return font.font.pixelSize() > kLargestGlyphPicture && !font.font.underline();
}

void MakeWordPicture(WordPicture& kept, const CachedFont& font, const QString& text,
                     int64_t budget) {
    kept = WordPicture{};
    // Unhinted outlines: the hinted ones depend on what the font drew before.
    QFont outline = font.font;
    outline.setHintingPreference(QFont::PreferNoHinting);
    const QPainterPath path = TextOutline(outline, font.metrics.ascent(), font.angle, text);
    const QRect area = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty() || int64_t{area.width()} * area.height() > budget) return;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return;
    picture.fill(Qt::transparent);
    QPainter painter;
    if (!painter.begin(&picture)) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.left(), -area.top());
    painter.fillPath(path, Qt::black);
    painter.end();
    kept.picture = std::move(picture);
    kept.offset = area.topLeft();
    kept.color = 0xFF000000;
}

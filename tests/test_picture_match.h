#pragma once
// Comparing two renderings of the same cloud by their ink: a pixel carries
// ink where it lies far from the background there (for a transparent
// picture: where it is mostly opaque). Anti-aliasing may move an edge by a
// pixel, so ink counts as matched when the other picture has ink within one
// pixel of it.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace picture_match {

inline bool IsInk(QRgb pixel, QRgb background, bool transparent) {
    if (transparent) return qAlpha(pixel) > 128;
    const int d = std::max({std::abs(qRed(pixel) - qRed(background)),
                            std::abs(qGreen(pixel) - qGreen(background)),
                            std::abs(qBlue(pixel) - qBlue(background))});
    return d > 100;
}

inline QImage InkMap(const QImage& picture, const QImage& background) {
    const bool transparent = background.hasAlphaChannel() && qAlpha(background.pixel(0, 0)) == 0;
    QImage ink(picture.size(), QImage::Format_Grayscale8);
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage b = background.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < p.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        uchar* out = ink.scanLine(y);
        for (int x = 0; x < p.width(); ++x) out[x] = IsInk(row[x], under[x], transparent) ? 1 : 0;
    }
    return ink;
}

// The share of `a`'s ink pixels that have no ink within one pixel in `b`;
// both are compared with the same background picture. 1 when the sizes differ.
inline double InkMismatch(const QImage& a, const QImage& b, const QImage& background) {
    if (a.size() != b.size() || a.size() != background.size()) return 1;
    const QImage inkA = InkMap(a, background), inkB = InkMap(b, background);
    long total = 0, missing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!inkA.constScanLine(y)[x]) continue;
            ++total;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < a.width() && ny < a.height() &&
                           inkB.constScanLine(ny)[nx];
                }
            if (!near) ++missing;
        }
    }
    return total == 0 ? 0 : double(missing) / double(total);
}

// The picture over white paper.
inline QImage OverWhite(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

// The picture moved right by `dx` pixels, its left edge repeated.
inline QImage Shifted(const QImage& picture, int dx) {
    QImage moved = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&moved);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dx, 0, picture);
    return moved;
}

}  // namespace picture_match

#pragma once
// The cloud scene as an SVG 1.1 drawing: the background colour or picture
// (embedded as PNG data), then every word as one <text> element (font
// family, size, weight, style, fill, a rotation for turned words) or, with
// outlines, as one <path>; frequency labels and box outlines as drawn.

#include <QByteArray>
#include <QSize>
#include <QSizeF>

struct CloudScene;

struct SvgChoices {
    bool transparent = false;
    bool outlines = false;
    QSize pixels;        // the drawing's size; the canvas maps onto it
    QSizeF millimetres;  // when not empty, the size on paper instead
};

QByteArray SceneSvg(const CloudScene& scene, const SvgChoices& choices);

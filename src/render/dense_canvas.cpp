#include "render/dense_canvas.h"

#include <QPainter>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/trace.h"
#include "render/cloud_scene.h"
#include "render/picture_export.h"
#include "render/render_state.h"

namespace {

// Beyond this many changed words one full drawing is quicker than the pieces.
constexpr size_t kMostChangedWords = 24;

bool DenseWanted(const RenderState& render) {
    return render.Dense.ratio > 1 && !render.CanvasPicture.isNull();
}

bool DenseInStep(const RenderState& render, qint64 canvasKey) {
    const DenseCanvas& dense = render.Dense;
    return DenseWanted(render) && dense.shows == canvasKey && !dense.picture.isNull() &&
           dense.picture.size() == DenseSize(render.CanvasPicture.size(), dense.ratio);
}

// `area` (canvas pixels) widened to whole device pixels, inside the picture.
QRect DeviceArea(const QRectF& area, qreal ratio, QSize device) {
    const int left = static_cast<int>(std::floor(area.x() * ratio));
    const int top = static_cast<int>(std::floor(area.y() * ratio));
    const int right = static_cast<int>(std::ceil((area.x() + area.width()) * ratio));
    const int bottom = static_cast<int>(std::ceil((area.y() + area.height()) * ratio));
    return QRect(left, top, right - left, bottom - top).intersected(QRect(QPoint(0, 0), device));
}

// Runs `paint` on the dense picture in its device pixels, as the export paints.
template <typename Paint>
void OnDevicePixels(DenseCanvas& dense, Paint paint) {
    dense.picture.setDevicePixelRatio(1);
    paint(dense.picture);
    dense.picture.setDevicePixelRatio(dense.ratio);
}

void ForgetDenseHighlight(DenseCanvas& dense) {
    dense.highlightSave = QImage();
    dense.highlightArea = QRect();
}

void PutBackUnderHighlight(DenseCanvas& dense) {
    if (dense.highlightSave.isNull()) return;
    OnDevicePixels(dense, [&](QImage& picture) {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dense.highlightArea.topLeft(), dense.highlightSave);
    });
    ForgetDenseHighlight(dense);
}

// The canvas picture as it is, smoothly enlarged: exact for a plain fill.
void EnlargeCanvasPicture(RenderState& render) {
    DenseCanvas& dense = render.Dense;
    ForgetDenseHighlight(dense);
    dense.scene.reset();
    dense.picture = render.CanvasPicture.scaled(DenseSize(render.CanvasPicture.size(), dense.ratio),
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    dense.picture.setDevicePixelRatio(dense.ratio);
}

void DrawWholeScene(RenderState& render, std::shared_ptr<CloudScene> scene) {
    DenseCanvas& dense = render.Dense;
    ExportOptions options;
    options.scale = dense.ratio;
    const ExportGeometry geometry = ComputeExportGeometry(scene->canvas, options);
    QImage picture =
        RenderScenePicture(*scene, geometry, false, nullptr, render.DrawingThreads.get());
    if (picture.isNull()) {
        EnlargeCanvasPicture(render);
        return;
    }
    ForgetDenseHighlight(dense);
    picture.setDevicePixelRatio(dense.ratio);
    dense.picture = std::move(picture);
    dense.scene = std::move(scene);
}

// The canvas areas where `before` and `after` differ: where a word was and
// where it is now, for every word that changed, came or went (the words of
// both lists in table order, so a word hidden or shown shifts the rest by
// one). Empty when nothing changed; nullopt when drawing everything again is
// the better way.
std::optional<std::vector<QRectF>> ChangedAreas(const CloudScene& before, const CloudScene& after) {
    if (!SameGround(before, after)) return std::nullopt;
    const std::vector<SceneWord>& was = before.words;
    const std::vector<SceneWord>& is = after.words;
    std::vector<QRectF> areas;
    size_t i = 0, j = 0;
    while (i < was.size() || j < is.size()) {
        if (areas.size() > 2 * kMostChangedWords) return std::nullopt;
        if (i < was.size() && j < is.size() && was[i] == is[j]) {
            ++i, ++j;
        } else if (i + 1 < was.size() && j < is.size() && was[i + 1] == is[j]) {
            areas.push_back(was[i++].ink);  // gone
        } else if (i < was.size() && j + 1 < is.size() && was[i] == is[j + 1]) {
            areas.push_back(is[j++].ink);  // come
        } else {
            if (i < was.size()) areas.push_back(was[i++].ink);
            if (j < is.size()) areas.push_back(is[j++].ink);
        }
    }
    return areas;
}

// Draws `scene` onto a dense picture that shows the cloud drawn last: only
// where words changed when the two differ in a few words, else all of it.
void DrawSceneOver(RenderState& render, std::shared_ptr<CloudScene> scene) {
    DenseCanvas& dense = render.Dense;
    std::optional<std::vector<QRectF>> areas;
    if (dense.scene) areas = ChangedAreas(*dense.scene, *scene);
    if (!areas) {
        DrawWholeScene(render, std::move(scene));
        return;
    }
    PutBackUnderHighlight(dense);
    // The background picture made fit as the whole drawing made it fit.
    FitScenePicture(*scene, dense.picture.size());
    OnDevicePixels(dense, [&](QImage& picture) {
        for (const QRectF& area : *areas) {
            const QRect device = DeviceArea(area, dense.ratio, picture.size());
            if (!device.isEmpty()) RepaintSceneArea(picture, *scene, dense.ratio, device);
        }
    });
    dense.scene = std::move(scene);
}

// Draws record `index` underlined over itself inside `area` (canvas pixels),
// after keeping what lies there, as HighlightWord does on the canvas picture.
void PaintDenseHighlight(RenderState& render, const CloudDocument& doc, int index,
                         const QRect& area) {
    DenseCanvas& dense = render.Dense;
    ForgetDenseHighlight(dense);
    const QRect device = DeviceArea(area, dense.ratio, dense.picture.size());
    if (device.isEmpty()) return;
    const CloudScene word = BuildWordScene(render, doc, index);
    OnDevicePixels(dense, [&](QImage& picture) {
        dense.highlightSave = picture.copy(device);
        dense.highlightArea = device;
        QPainter painter(&picture);
        painter.setClipRect(device);
        painter.scale(dense.ratio, dense.ratio);
        PaintScene(painter, word, PaintChoices{false, false, true});
    });
}

}  // namespace

QSize DenseSize(QSize canvas, qreal ratio) {
    ExportOptions options;
    options.scale = ratio;
    return ComputeExportGeometry(canvas, options).pixels;
}

// Asked at every paint of the canvas, so it leaves the trace alone.
const QImage& CanvasPictureAt(RenderState& render, const CloudDocument& doc, qreal ratio) {
    DenseCanvas& dense = render.Dense;
    if (ratio <= 1 || render.CanvasPicture.isNull()) {
        if (dense.ratio != 1) {
            const qint64 drawn = dense.drawn;
            dense = DenseCanvas{};
            dense.drawn = drawn;
        }
        return render.CanvasPicture;
    }
    const qint64 key = render.CanvasPicture.cacheKey();
    if (dense.ratio != ratio || !DenseInStep(render, key)) {
        dense.ratio = ratio;
        if (key == dense.drawn) {
            DrawWholeScene(render, std::make_shared<CloudScene>(BuildCanvasScene(render, doc)));
            const HighlightSave& highlight = render.Highlight;
            if (!highlight.picture.isNull())
                PaintDenseHighlight(render, doc, highlight.word, highlight.area);
        } else {
            EnlargeCanvasPicture(render);
        }
        dense.shows = key;
    }
    return dense.picture.isNull() ? render.CanvasPicture : dense.picture;
}

void DrawDenseCloud(RenderState& render, const CloudDocument& doc, qint64 keyBefore) {
    TRACE_ENTRY();
    DenseCanvas& dense = render.Dense;
    const qint64 key = render.CanvasPicture.cacheKey();
    dense.drawn = key;
    if (!DenseWanted(render)) return;
    auto scene = std::make_shared<CloudScene>(BuildCanvasScene(render, doc));
    if (DenseInStep(render, keyBefore))
        DrawSceneOver(render, std::move(scene));
    else
        DrawWholeScene(render, std::move(scene));
    dense.shows = key;
}

void DrawDenseHighlight(RenderState& render, const CloudDocument& doc, qint64 keyBefore) {
    TRACE_ENTRY();
    DenseCanvas& dense = render.Dense;
    const qint64 key = render.CanvasPicture.cacheKey();
    if (dense.drawn == keyBefore) dense.drawn = key;
    if (!DenseInStep(render, keyBefore)) return;
    PutBackUnderHighlight(dense);
    const HighlightSave& highlight = render.Highlight;
    if (!highlight.picture.isNull())
        PaintDenseHighlight(render, doc, highlight.word, highlight.area);
    dense.shows = key;
}

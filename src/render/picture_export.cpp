/*
 * Turns the word cloud into PNG, BMP, SVG or PDF bytes and writes them to a file.
 * WriteCloudPicture runs a whole export: CloudPictureBytes derives the geometry from canvas and
 * options, then either draws a QImage and encodes it, or has the scene written as SVG or painted
 * into a PDF. Pictures are painted in bands by threads that draw band numbers from one atomic
 * counter. A StepProgress counts the finished steps and carries the cancel, which is looked at
 * between steps; a cancelled export gives neither bytes nor an error.
 */
#include "render/picture_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "document/cloud_document.h"
#include "platform/file_write.h"
#include "platform/trace.h"
#include "render/cloud_scene.h"
#include "render/draw_threads.h"
#include "render/picture_bytes.h"
#include "render/render_state.h"
#include "render/svg_writer.h"

namespace {

// The lookups below scan this table, and PictureFormatName falls back on its first entry.
constexpr FormatName kFormats[] = {
    {PictureFormat::Png, "png", "PNG Picture (*.png)"},
    {PictureFormat::Svg, "svg", "SVG Drawing (*.svg)"},
    {PictureFormat::Pdf, "pdf", "PDF Document (*.pdf)"},
    {PictureFormat::Bmp, "bmp", "Bitmap (*.bmp)"},
};

// Sizes are upright; PaperFor turns them. The first entry is the fallback for a paper not listed.
constexpr PaperName kPapers[] = {
    {PaperSize::A4, "A4", {210, 297}},
    {PaperSize::A3, "A3", {297, 420}},
    {PaperSize::Letter, "Letter", {215.9, 279.4}},
};

constexpr double kMillimetresPerInch = 25.4;
constexpr int kScreenDpi = 96;
// Rows per band of a large picture drawn on several threads; each thread
// takes the next band as it finishes one.
constexpr int kBandRows = 256;
constexpr int kMaxDrawThreads = 16;

int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

QSizeF PaperFor(PaperSize paper, QSize canvas) {
    QSizeF mm = kPapers[0].millimetres;
    for (const PaperName& p : kPapers)
        if (p.paper == paper) mm = p.millimetres;
    // A canvas wider than tall gets the page on its side, A4 becoming 297 x 210; a square one
    // keeps it upright.
    if (canvas.width() > canvas.height()) mm.transpose();
    return mm;
}

int DrawThreadCount(int bands) {
    if (TraceEnabled()) return 1;  // the trace lists procedures in their order
    // hardware_concurrency may return 0 when the count is unknown.
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(machine, bands), 1, kMaxDrawThreads);
}

// Rounds up: 600 rows give (600 + 255) / 256 = 3 bands, the last with 88 rows.
int BandCount(int rows) {
    return (rows + kBandRows - 1) / kBandRows;
}

// Paints the scene into `picture` in bands of rows, side by side on several
// threads; each band is its own QImage over the picture's rows, painted with
// fonts of its thread. Each band drawn adds one to `progress.done`; once
// `progress` is cancelled no band is begun. With `kept` threads the bands go
// to them, whose fonts and rendered glyphs stay from one picture to the next;
// else threads are started for this picture alone.
void PaintInBands(QImage& picture, const CloudScene& scene, double scale, bool background,
                  StepProgress& progress, DrawThreads* kept) {
    const int height = picture.height();
    const int bands = BandCount(height);
    // bits() may detach the picture's data, so it is called once, before any thread starts; the
    // workers share the pointer.
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const QImage::Format format = picture.format();
    const int width = picture.width();
    std::atomic<int> next{0};
    auto work = [&] {
        // Each number from `next` goes to one thread only, so no two threads write the same rows
        // and the pixels need no lock. A cancel is looked at only here, so a band once begun is
        // finished.
        for (int band = next++; band < bands && !progress.Cancelled(); band = next++) {
            const int first = band * kBandRows;
            const int rows = std::min(kBandRows, height - first);
            // This QImage uses the picture's own memory without copying it, so painting into the
            // band paints the picture.
            QImage part(bits + stride * first, width, rows, stride, format);
            QPainter painter;
            if (painter.begin(&part)) {
                // Set before the scale, so the shift counts in picture pixels. Band 2 starts at
                // row 512; at scale 2 its area starts at scene y 256, which lands on the band's
                // row 0.
                painter.translate(0, -first);
                painter.scale(scale, scale);
                const QRectF area(0, first / scale, width / scale, rows / scale);
                PaintScene(painter, scene, PaintChoices{background, false}, area);
                painter.end();
            }
            // Counted even when the painter could not begin, so the steps still add up. Relaxed
            // order is enough because the count guards no other data.
            progress.done.fetch_add(1, std::memory_order_relaxed);
        }
    };
    // While tracing, kept threads are passed over as well, and the one thread from DrawThreadCount
    // paints the bands in order.
    if (kept && !TraceEnabled()) {
        RunOnThreads(*kept, [&](int) { work(); });
        return;
    }
    const int threads = DrawThreadCount(bands);
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works through bands too.
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    // The workers hold references to `next` and other locals, so they must end before this
    // returns.
    for (std::thread& worker : workers) worker.join();
}

// The picture's PNG bytes, counting a step for each band of rows encoded;
// empty once `progress` is cancelled.
QByteArray CountedPngBytes(const QImage& picture, int dpi, StepProgress& progress) {
    // The callback hears the rows done so far, so the count is set from this base, not added to.
    // For 600 rows it becomes `before` + 1, + 2 and + 3 at rows 256, 512 and 600.
    const int64_t before = progress.done.load(std::memory_order_relaxed);
    return PngBytes(picture, dpi, [&](int rows) {
        if (rows % kBandRows == 0 || rows == picture.height())
            progress.done.store(before + BandCount(rows), std::memory_order_relaxed);
        return !progress.Cancelled();
    });
}

// Blanks a dated entry ("/CreationDate (D:...)") in place, with spaces of
// the same length, so every offset of the file still holds.
void BlankDatedEntries(QByteArray& pdf, const QByteArray& key) {
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at)) {
        const qsizetype open = pdf.indexOf('(', at);
        const qsizetype close = open < 0 ? -1 : pdf.indexOf(')', open);
        if (close < 0) return;
        for (qsizetype i = at; i <= close; ++i) pdf[i] = ' ';
        // The blanked key no longer matches, so the search can go on from where the bracket stood.
        at = close;
    }
}

QByteArray StripPdfDate(QByteArray pdf) {
    BlankDatedEntries(pdf, "/CreationDate");
    BlankDatedEntries(pdf, "/ModDate");
    return pdf;
}

// Empty bytes are the only sign of failure looked at for these two formats; an empty string means
// success.
QString SvgOrPdfError(const QByteArray& bytes, const char* what) {
    return bytes.isEmpty() ? QStringLiteral("The %1 could not be made.").arg(what) : QString();
}

QString TooLarge(QSize pixels) {
    return QStringLiteral("A picture of %1 x %2 pixels is too large (at most %3 pixels a side).")
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(kMaxExportSide);
}

// Turns away zero and negative sides as well as oversized ones, before any memory is asked for.
bool Fits(QSize pixels) {
    return pixels.width() >= 1 && pixels.height() >= 1 && pixels.width() <= kMaxExportSide &&
           pixels.height() <= kMaxExportSide;
}

}  // namespace

std::span<const FormatName> PictureFormats() {
    return kFormats;
}

std::optional<PictureFormat> PictureFormatNamed(const QString& name) {
    for (const FormatName& f : kFormats)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return f.format;
    return std::nullopt;
}

const char* PictureFormatName(PictureFormat format) {
    for (const FormatName& f : kFormats)
        if (f.format == format) return f.name;
    return kFormats[0].name;
}

// Only the part after the last dot counts, in either case: "cloud.v2.PNG" is a PNG.
std::optional<PictureFormat> PictureFormatOfPath(const QString& path) {
    return PictureFormatNamed(QFileInfo(path).suffix());
}

std::span<const PaperName> PaperSizes() {
    return kPapers;
}

std::optional<PaperSize> PaperSizeNamed(const QString& name) {
    for (const PaperName& p : kPapers)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) return p.paper;
    return std::nullopt;
}

const char* PaperSizeName(PaperSize paper) {
    for (const PaperName& p : kPapers)
        if (p.paper == paper) return p.name;
    return kPapers[0].name;
}

// Works in one of two ways. With a dpi the cloud is fitted to a paper page, and the width and
// scale options are ignored; otherwise a width wins over a scale.
ExportGeometry ComputeExportGeometry(QSize canvas, const ExportOptions& options) {
    TRACE_ENTRY();
    ExportGeometry g;
    if (canvas.isEmpty()) return g;
    const double w = canvas.width(), h = canvas.height();
    if (options.dpi > 0) {
        g.dpi = options.dpi;
        g.page = PaperFor(options.paper, canvas);
        const double pageW = g.page.width() / kMillimetresPerInch * options.dpi;
        const double pageH = g.page.height() / kMillimetresPerInch * options.dpi;
        // The tighter side decides, so the whole cloud fits. A 1000 x 500 canvas on A4 at 300 dpi
        // has a page of about 3507.9 x 2480.3 dots: the scale is min(3.508, 4.961), the picture
        // 3508 x 1754, and the offset centres it about 363 dots down.
        g.scale = std::min(pageW / w, pageH / h);
        g.pixels = QSize(std::max(1, Rounded(w * g.scale)), std::max(1, Rounded(h * g.scale)));
        g.offset = QPointF((pageW - g.pixels.width()) / 2, (pageH - g.pixels.height()) / 2);
        return g;
    }
    // A width of 500 for a 1000 x 300 canvas gives scale 0.5 and 500 x 150 pixels. A negative
    // scale counts as 0, which makes the width 0, and Fits then refuses the picture.
    g.scale = options.width > 0 ? options.width / w : std::max(options.scale, 0.0);
    g.pixels = QSize(options.width > 0 ? options.width : Rounded(w * g.scale),
                     std::max(1, Rounded(h * g.scale)));
    return g;
}

// Resizes the scene's picture once, when the target is smaller on either side. The change stays in
// the scene, so drawing it again at a larger size starts from the reduced picture.
void FitScenePicture(CloudScene& scene, QSize cloudPixels) {
    if (scene.picture.isNull()) return;
    if (cloudPixels.width() < scene.picture.width() ||
        cloudPixels.height() < scene.picture.height())
        scene.picture =
            scene.picture.scaled(cloudPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage RenderCloudPicture(const RenderState& render, const CloudDocument& doc,
                          const ExportGeometry& geometry, bool transparent,
                          StepProgress* progress) {
    TRACE_ENTRY();
    // Stands in when the caller passes no progress, so the steps below need no null test.
    StepProgress uncancelled;
    StepProgress& watch = progress ? *progress : uncancelled;
    const QImage& canvas = render.CanvasPicture;
    if (!Fits(geometry.pixels) || canvas.isNull()) return {};
    // At the canvas's own size the finished picture is reused instead of drawn again. Its bands
    // are counted in one go, so the progress still adds up to its total.
    if (!transparent && geometry.pixels == canvas.size()) {
        watch.done.fetch_add(BandCount(canvas.height()), std::memory_order_relaxed);
        return canvas.convertToFormat(QImage::Format_RGB32);
    }
    CloudScene scene = BuildScene(render, doc);
    return RenderScenePicture(scene, geometry, transparent, &watch);
}

QImage RenderScenePicture(CloudScene& scene, const ExportGeometry& geometry, bool transparent,
                          StepProgress* progress, DrawThreads* threads) {
    TRACE_ENTRY();
    if (!Fits(geometry.pixels)) return {};
    StepProgress uncancelled;
    StepProgress& watch = progress ? *progress : uncancelled;
    QImage picture(geometry.pixels,
                   transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull()) return {};
    // A new QImage holds undefined pixels, so it is filled before anything is blended onto it.
    picture.fill(transparent ? Qt::transparent : Qt::white);
    const int dotsPerMeter = Rounded(geometry.dpi / 0.0254);
    // Done before the bands start, since the threads all read this scene.
    FitScenePicture(scene, geometry.pixels);
    PaintInBands(picture, scene, geometry.scale, !transparent, watch, threads);
    // After a cancel some bands may be missing, so the picture is dropped.
    if (watch.Cancelled()) return {};
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

void RepaintSceneArea(QImage& picture, const CloudScene& scene, double scale, const QRect& device) {
    QPainter painter;
    if (!painter.begin(&picture)) return;
    // Set before the scale, so the clip is in picture pixels. `area` is the same rectangle in
    // scene units: at scale 2, x 100 becomes 50.
    painter.setClipRect(device);
    painter.scale(scale, scale);
    const QRectF area(device.x() / scale, device.y() / scale, device.width() / scale,
                      device.height() / scale);
    PaintScene(painter, scene, PaintChoices{}, area);
    painter.end();
}

QByteArray CloudSvg(const RenderState& render, const CloudDocument& doc,
                    const ExportOptions& options) {
    TRACE_ENTRY();
    const CloudScene scene = BuildScene(render, doc);
    const ExportGeometry g = ComputeExportGeometry(scene.canvas, options);
    SvgChoices choices;
    choices.transparent = options.transparent;
    choices.outlines = options.outlines;
    choices.pixels = g.pixels;
    // Taken from the rounded pixels, not from the page: 3508 pixels at 300 dpi make 3508 x 25.4 /
    // 300 = 297.01 mm.
    if (options.dpi > 0)
        choices.millimetres = QSizeF(g.pixels.width() * kMillimetresPerInch / options.dpi,
                                     g.pixels.height() * kMillimetresPerInch / options.dpi);
    return SceneSvg(scene, choices);
}

QByteArray CloudPdf(const RenderState& render, const CloudDocument& doc,
                    const ExportOptions& options) {
    TRACE_ENTRY();
    CloudScene scene = BuildScene(render, doc);
    if (scene.canvas.isEmpty()) return {};
    const ExportGeometry g = ComputeExportGeometry(scene.canvas, options);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Lives in a block of its own, so the writer is gone before `bytes` is read.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tagwisp"));
        writer.setTitle(QStringLiteral("Word cloud"));
        QSizeF pagePoints;
        double scale = g.scale;
        QPointF offset;
        if (options.dpi > 0) {
            // A point is 1/72 inch: 210 mm / 25.4 x 72 = 595.3 points.
            pagePoints = g.page / kMillimetresPerInch * 72.0;
            // Painter units follow the resolution, so the scale and offset worked out in dots
            // apply unchanged.
            writer.setResolution(options.dpi);
            offset = g.offset;
        } else {
            // A page of the picture's size at the screen's 96 dots per inch.
            pagePoints = QSizeF(g.pixels) * 72.0 / kScreenDpi;
            writer.setResolution(kScreenDpi);
        }
        writer.setPageSize(QPageSize(pagePoints, QPageSize::Point));
        // A margin would move the painter's origin away from the page corner that the offset is
        // measured from.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        painter.translate(offset);
        painter.scale(scale, scale);
        PaintScene(painter, scene, PaintChoices{!options.transparent, options.outlines});
        painter.end();
    }
    return StripPdfDate(bytes);
}

// SVG and PDF count one step for making the bytes and one for writing them. A PNG counts its bands
// twice, drawn and encoded, a bitmap once, and both add one for the write: 600 rows give 7 steps
// as PNG and 4 as BMP.
int64_t ExportProgressTotal(QSize canvas, const ExportOptions& options) {
    if (options.format == PictureFormat::Svg || options.format == PictureFormat::Pdf) return 2;
    const int bands = BandCount(ComputeExportGeometry(canvas, options).pixels.height());
    return (options.format == PictureFormat::Png ? 2 * bands : bands) + 1;
}

PictureBytes CloudPictureBytes(const RenderState& render, const CloudDocument& doc,
                               const ExportOptions& options, StepProgress* progress) {
    TRACE_ENTRY();
    const QSize canvas = render.CanvasPicture.size();
    if (canvas.isEmpty()) return {{}, QStringLiteral("There is no cloud picture to export.")};
    const ExportGeometry g = ComputeExportGeometry(canvas, options);
    if (!Fits(g.pixels)) return {{}, TooLarge(g.pixels)};
    StepProgress uncancelled;
    StepProgress& watch = progress ? *progress : uncancelled;
    watch.Report(0, ExportProgressTotal(canvas, options));
    // Neither bytes nor error, only the flag, by which WriteCloudPicture tells a cancel from a
    // failure.
    const PictureBytes cancelled{{}, {}, true};
    switch (options.format) {
        case PictureFormat::Svg: {
            QByteArray svg = CloudSvg(render, doc, options);
            // These formats are made in one go, so a cancel takes effect only once the bytes are
            // complete.
            watch.done.fetch_add(1, std::memory_order_relaxed);
            if (watch.Cancelled()) return cancelled;
            return {svg, SvgOrPdfError(svg, "SVG drawing")};
        }
        case PictureFormat::Pdf: {
            QByteArray pdf = CloudPdf(render, doc, options);
            watch.done.fetch_add(1, std::memory_order_relaxed);
            if (watch.Cancelled()) return cancelled;
            return {pdf, SvgOrPdfError(pdf, "PDF document")};
        }
        case PictureFormat::Png:
        case PictureFormat::Bmp:
            break;
    }
    // A transparent bitmap is not offered: for BMP the option is ignored and the background drawn.
    const bool transparent = options.transparent && options.format == PictureFormat::Png;
    const QImage picture = RenderCloudPicture(render, doc, g, transparent, &watch);
    // Tested before the null check, because a cancelled drawing also comes back null and would be
    // reported as a lack of memory.
    if (watch.Cancelled()) return cancelled;
    if (picture.isNull())
        return {{}, QStringLiteral("There is not enough memory for the picture.")};
    QByteArray bytes = options.format == PictureFormat::Png
                           ? CountedPngBytes(picture, options.dpi, watch)
                           : BitmapFileBytes(picture);
    // The same order again: a cancelled PNG is empty too, but is no encoding error.
    if (watch.Cancelled()) return cancelled;
    if (bytes.isEmpty()) return {{}, QStringLiteral("The picture could not be encoded.")};
    return {bytes, {}};
}

// Returns an empty string on success, else a sentence for the user with the path and the reason.
QString WriteFileBytes(const QString& path, const QByteArray& bytes) {
    TRACE_ENTRY();
    QSaveFile file(path);
    ApplyWriteRule(file, FileOwner::User);
    const auto failed = [&](const QString& reason) {
        return QStringLiteral("Could not write %1: %2").arg(path, reason);
    };
    if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // Read first, because cancelWriting puts an error text of its own in its place.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    // The file takes its final place only in commit, so this step can still fail after a full
    // write.
    if (!file.commit()) return failed(file.errorString());
    return {};
}

QString WriteCloudPicture(const RenderState& render, const CloudDocument& doc, const QString& path,
                          const ExportOptions& options, StepProgress* progress) {
    TRACE_ENTRY();
    const PictureBytes picture = CloudPictureBytes(render, doc, options, progress);
    // Empty here as after a success, so a caller that must know the difference has to ask
    // `progress`.
    if (picture.cancelled) return {};
    if (!picture.error.isEmpty())
        return QStringLiteral("Could not write %1: %2").arg(path, picture.error);
    // The last look for a Cancel: a file written in place cannot be put back.
    if (progress && progress->Cancelled()) return {};
    const QString error = WriteFileBytes(path, picture.bytes);
    // The write's own step is counted only once the file is in place; after a failed write the
    // count stays short of the total.
    if (progress && error.isEmpty()) progress->done.store(progress->total.load());
    return error;
}

#pragma once
// The cloud picture at any size, as PNG, SVG, PDF or BMP.
//
// A raster picture at scale 1 with the background shown is the canvas
// picture itself, so it equals the BMP export pixel for pixel. At any other
// size the cloud is drawn again from its layout: glyphs from their outlines
// at the new size, the background picture resampled smoothly. SVG and PDF
// hold the words as text (or as outlines) over the background.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>
#include <span>

#include "platform/step_progress.h"
#include "render/picture_bytes.h"

struct CloudDocument;
struct CloudScene;
struct DrawThreads;
struct RenderState;

enum class PictureFormat { Png, Svg, Pdf, Bmp };
enum class PaperSize { A4, A3, Letter };

struct ExportOptions {
    PictureFormat format = PictureFormat::Png;
    // How large: `dpi` above 0 fits the cloud onto `paper` at that
    // resolution; else `width` above 0 pixels wide; else `scale` times the canvas.
    double scale = 1;
    int width = 0;
    int dpi = 0;
    PaperSize paper = PaperSize::A4;
    bool transparent = false;  // PNG, SVG and PDF only
    bool outlines = false;     // SVG and PDF only: words as filled outlines
};

// Names as the settings file and the command line write them.
struct FormatName {
    PictureFormat format;
    const char* name;    // "png"
    const char* filter;  // for the file dialog
};
std::span<const FormatName> PictureFormats();
std::optional<PictureFormat> PictureFormatNamed(const QString& name);
const char* PictureFormatName(PictureFormat format);
// The format a file name's extension asks for (case-insensitive).
std::optional<PictureFormat> PictureFormatOfPath(const QString& path);

struct PaperName {
    PaperSize paper;
    const char* name;    // "A4"
    QSizeF millimetres;  // portrait
};
std::span<const PaperName> PaperSizes();
std::optional<PaperSize> PaperSizeNamed(const QString& name);
const char* PaperSizeName(PaperSize paper);

// Where the cloud goes in the output: a raster picture or SVG of `pixels`,
// the canvas drawn at `scale`. For print (dpi above 0) the cloud is fitted
// into the paper turned to the cloud's orientation, with its aspect kept;
// `page` is then the paper in millimetres and `offset` places the cloud
// centred on it (in output pixels); otherwise `page` is empty.
struct ExportGeometry {
    QSize pixels;
    double scale = 1;
    QSizeF page;
    QPointF offset;
    int dpi = 96;
};
ExportGeometry ComputeExportGeometry(QSize canvas, const ExportOptions& options);

// Pictures wider or higher than this are refused: Qt's painter and the PNG
// format both stop short of it, and no printer needs more.
constexpr int kMaxExportSide = 32767;

// The cloud drawn at `scale` over its background (or transparent) into a
// picture of `pixels`. Format_RGB32, or Format_ARGB32_Premultiplied when
// transparent; null when the picture cannot be had. With `progress`, each
// band of rows drawn adds one to `progress->done` (the caller sets `total`),
// and no further band is begun once `progress->cancelled` is set: the
// picture is then null.
QImage RenderCloudPicture(const RenderState& render, const CloudDocument& doc,
                          const ExportGeometry& geometry, bool transparent,
                          StepProgress* progress = nullptr);
// The same from a scene already built; its background picture is first made
// smaller with the window's box filter where the output has fewer pixels
// than the picture, so the painter only ever enlarges it (FitScenePicture).
// With `threads` the picture is painted on those kept drawing threads.
QImage RenderScenePicture(CloudScene& scene, const ExportGeometry& geometry, bool transparent,
                          StepProgress* progress = nullptr, DrawThreads* threads = nullptr);
void FitScenePicture(CloudScene& scene, QSize cloudPixels);
// Paints `scene` (fitted as above) over its background again inside
// `device`, an area of `picture` in its own pixels, the canvas drawn at
// `scale`: the pixels there come out as RenderScenePicture makes them.
void RepaintSceneArea(QImage& picture, const CloudScene& scene, double scale, const QRect& device);

// How an export counts its progress: the bands of rows a raster picture is
// drawn in, then (PNG) encoded in, and one for writing the file. SVG and PDF
// count one for the drawing and one for writing.
int64_t ExportProgressTotal(QSize canvas, const ExportOptions& options);

QByteArray CloudSvg(const RenderState& render, const CloudDocument& doc,
                    const ExportOptions& options);
QByteArray CloudPdf(const RenderState& render, const CloudDocument& doc,
                    const ExportOptions& options);

// The file bytes for `options`, or an error text (the file is not named).
// With `progress` the work reports as it goes (ExportProgressTotal) and stops
// between bands once it is cancelled: no bytes, no error, `cancelled` set.
struct PictureBytes {
    QByteArray bytes;
    QString error;
    bool cancelled = false;
};
PictureBytes CloudPictureBytes(const RenderState& render, const CloudDocument& doc,
                               const ExportOptions& options, StepProgress* progress = nullptr);

// Writes the picture to `path`: atomically through a temporary file beside
// it, or, where the folder refuses new files but the file itself may be
// written, in place. Returns the empty text on success, else a message
// naming the file and the reason. A Cancel through `progress` seen before
// the file is opened is no error: the empty text, and the path is left as
// it was (no new file, an old one untouched). A Cancel after that comes too
// late and the file is written.
QString WriteCloudPicture(const RenderState& render, const CloudDocument& doc, const QString& path,
                          const ExportOptions& options, StepProgress* progress = nullptr);

// Writes `bytes` to `path` as WriteCloudPicture does.
QString WriteFileBytes(const QString& path, const QByteArray& bytes);

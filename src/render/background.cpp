/*
 * Loads the background and mask pictures into RenderState and paints the ground under the words.
 * PaintBackground picks the picture the settings ask for, stretches it to the canvas, greys it if
 * wanted and keeps the result in StretchedBackground, so that later draws with the same picture,
 * size and grey setting only copy pixels. Choosing a picture only stores its path; the caller has
 * to load it afterwards.
 */
#include "render/background.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstring>

#include "document/document_text.h"
#include "platform/host.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "render/canvas.h"

namespace {

constexpr int kMissingMaskSide = 100;

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The picture drawn over black, as a fresh opaque bitmap would receive it.
QImage OpaquePicture(const QImage& decoded) {
    // Without alpha there is nothing to blend, so a format change is enough.
    if (!decoded.hasAlphaChannel()) return decoded.convertToFormat(QImage::Format_RGB32);
    QImage opaque(decoded.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, decoded);
    return opaque;
}

void ShowImageLoadError(EngineHost* host, int errorNumber, const QString& description) {
    if (!host) return;
    const QString text = QStringLiteral("Error loading image: ") +
                         QString::fromStdString(NumberText(errorNumber)) + "\n" + description;
    host->ShowMessage(text, QStringLiteral("Image Load Error"), MessageIcon::Exclamation);
}

// Grey levels for the second step, indexed by the first step's result.
std::array<uint8_t, 256> LightenTable() {
    // Each level moves 40 percent of the way to white: 0 becomes 102, 100 becomes 162 and 255
    // stays, so nothing comes out darker than 102.
    std::array<uint8_t, 256> table{};
    for (int y = 0; y < 256; ++y)
        table[y] = static_cast<uint8_t>(RoundHalfEven(y + 0.4 * (255 - y)));
    return table;
}

// Round half to even for 0 <= value < 2^51 without a library call: adding
// and removing 1.5 * 2^52 leaves the integer the current (nearest-even)
// rounding mode chose. Small enough for a grey level.
inline uint8_t RoundSmallHalfEven(double value) {
    // Between 2^52 and 2^53 neighbouring doubles are 1 apart, so the sum cannot hold a fraction:
    // 76.5 gives 76 and 77.5 gives 78. Build options that allow floating-point sums to be
    // reordered would cancel the two steps and leave plain truncation.
    constexpr double kShift = 6755399441055744.0;
    return static_cast<uint8_t>(static_cast<int>((value + kShift) - kShift));
}

// The weights add up to 1, so the sum of three entries rounds to at most 255 and stays a valid
// index into the lighten table.
struct LumaTables {
    std::array<double, 256> red, green, blue;
};

LumaTables MakeLumaTables() {
    LumaTables t{};
    for (int c = 0; c < 256; ++c) {
        t.red[c] = 0.299 * c;
        t.green[c] = 0.587 * c;
        t.blue[c] = 0.114 * c;
    }
    return t;
}

void CopyPixels(const QImage& from, QImage& to) {
    // Copying the raw buffer needs equal row lengths in bytes as well. Otherwise the painter
    // converts, and Source mode overwrites instead of blending.
    if (from.size() == to.size() && from.format() == to.format() &&
        from.bytesPerLine() == to.bytesPerLine()) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(to.sizeInBytes()));
        return;
    }
    QPainter painter(&to);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, from);
}

}  // namespace

void LoadBackgroundImage(RenderState& render, const CloudDocument& doc, EngineHost* host) {
    TRACE_ENTRY();
    const QString path = FieldString(doc, doc.Settings.BackgroundImage);
    if (!FileExists(path)) {
        if (host) host->Beep();
        return;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the width and height taken below are those of
    // the turned picture.
    reader.setAutoTransform(true);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        ShowImageLoadError(host, static_cast<int>(reader.error()), reader.errorString());
        return;
    }
    if (decoded.width() <= 0 || decoded.height() <= 0) {
        ShowImageLoadError(host, 0, QStringLiteral("The picture has no pixels."));
        return;
    }
    // Reached only with a usable picture, so each failure above leaves the old one and its size in
    // place.
    render.BackgroundBitmap = OpaquePicture(decoded);
    render.BackgroundWidth = render.BackgroundBitmap.width();
    render.BackgroundHeight = render.BackgroundBitmap.height();
}

void LoadMaskImage(RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    const QString path = FieldString(doc, doc.Settings.MaskName);
    QImage picture;
    if (FileExists(path)) picture = QImageReader(path).read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        picture = QImage(kMissingMaskSide, kMissingMaskSide, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    // Colour bits are kept as they are; only alpha is dropped.
    MaskPicture& mask = render.MaskBitmap;
    mask.image = picture.convertToFormat(QImage::Format_RGB32);
    // Until the next window layout the canvas keeps its size: map the new
    // picture onto it at once.
    const QSize canvas(static_cast<int>(mask.columnOf.size()), static_cast<int>(mask.rowOf.size()));
    MapMaskToCanvas(mask, canvas);
}

void PaintBackground(RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    QImage& target = render.CloudBitmap;
    if (target.isNull()) return;
    const CloudSettings& s = doc.Settings;
    const QImage* source = nullptr;
    if (s.UseBGImage != 0)
        source = s.MaskAsBGImage != 0 ? &render.MaskBitmap.image : &render.BackgroundBitmap;
    if (!source || source->isNull()) {
        target.fill(RgbFromColor(s.ColorBG));
        return;
    }
    BackgroundCache& cache = render.StretchedBackground;
    const bool gray = s.GrayScale != 0;
    // cacheKey changes when the source is replaced or its pixels are altered, so a newly loaded
    // picture misses the cache without an explicit reset.
    if (cache.picture.size() != target.size() || cache.sourceKey != source->cacheKey() ||
        cache.gray != gray) {
        cache.picture =
            source->scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        // Greying after the stretch leaves the source in colour and works on canvas-sized data
        // only.
        if (gray) GrayOut(cache.picture);
        // The key is not stored on this path, and a null picture's size differs from the target's,
        // so the next draw tries the stretch again.
        if (cache.picture.isNull()) {  // too large to stretch
            target.fill(RgbFromColor(s.ColorBG));
            return;
        }
        cache.sourceKey = source->cacheKey();
        cache.gray = gray;
    }
    CopyPixels(cache.picture, target);
}

void GrayOut(QImage& picture) {
    TRACE_ENTRY();
    if (picture.isNull()) return;
    if (picture.depth() != 32) picture = picture.convertToFormat(QImage::Format_RGB32);
    static const LumaTables luma = MakeLumaTables();
    static const std::array<uint8_t, 256> lighten = LightenTable();
    const int width = picture.width();
    const int height = picture.height();
    for (int row = 0; row < height; ++row) {
        // scanLine detaches a shared image, so copies held elsewhere keep their colours.
        auto* pixel = reinterpret_cast<uint32_t*>(picture.scanLine(row));
        for (int x = 0; x < width; ++x) {
            const uint32_t in = pixel[x];
            const double y =
                luma.red[(in >> 16) & 0xFF] + luma.green[(in >> 8) & 0xFF] + luma.blue[in & 0xFF];
            // Pure red, for example, has y = 76.245, which rounds to 76 and is lightened to 148 in
            // all three channels.
            const uint32_t g = lighten[RoundSmallHalfEven(y)];
            pixel[x] = (in & 0xFF000000u) | (g << 16) | (g << 8) | g;
        }
    }
}

QString BackgroundImagePath(const CloudDocument& doc) {
    TRACE_ENTRY();
    return FieldString(doc, doc.Settings.BackgroundImage);
}

bool ChooseBackgroundImage(CloudDocument& doc, EngineHost* host, const QString& chosenPath) {
    TRACE_ENTRY();
    if (chosenPath.isEmpty()) return false;
    const std::string path = ToUtf8(chosenPath);
    // The second test turns away a name that does not survive the trip through UTF-8, since the
    // stored path would then name a different file.
    if (!FieldHolds(doc, path) || FromUtf8(path) != chosenPath) {
        if (host) host->Beep();
        return false;
    }
    TextField& field = doc.Settings.BackgroundImage;
    if (FieldText(doc, field) == path) return false;
    SetFieldText(doc, field, path);
    return true;
}

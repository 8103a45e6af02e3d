#include "render/image_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <cstdint>
#include <limits>

#include "platform/program_folder.h"
#include "platform/trace.h"
#include "render/picture_export.h"
#include "render/render_state.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void PutU16(QByteArray& out, uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void PutU32(QByteArray& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void PutInfoHeader(QByteArray& out, const QImage& picture, uint16_t bitsPerPixel) {
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<uint32_t>(picture.width()));
    PutU32(out, static_cast<uint32_t>(picture.height()));
    PutU16(out, 1);
    PutU16(out, bitsPerPixel);
    for (int i = 0; i < 6; ++i) PutU32(out, 0);  // compression, size, resolutions, colours
}

void PutFileHeader(QByteArray& out, uint32_t fileSize, uint32_t pixelOffset) {
    out.append("BM", 2);
    PutU32(out, fileSize);
    PutU32(out, 0);
    PutU32(out, pixelOffset);
}

// Sizes of the pixel block, or -1 when the picture is null or too large for
// the headers' 32-bit fields.
int64_t PixelBytes(const QImage& picture, int64_t rowBytes) {
    if (picture.isNull()) return -1;
    const int64_t total = rowBytes * picture.height();
    if (total + kFileHeaderSize + kInfoHeaderSize > std::numeric_limits<int32_t>::max()) return -1;
    return total;
}

int64_t Row24Bytes(int width) {
    return (int64_t{width} * 3 + 3) / 4 * 4;
}

}  // namespace

QByteArray DibBlock(const QImage& source) {
    TRACE_ENTRY();
    const int64_t pixels = PixelBytes(source, int64_t{source.width()} * 4);
    if (pixels < 0) return {};
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(kInfoHeaderSize + pixels));
    PutInfoHeader(out, picture, 32);
    out.append(static_cast<qsizetype>(pixels), '\0');
    auto* to = reinterpret_cast<uint8_t*>(out.data()) + kInfoHeaderSize;
    for (int row = picture.height() - 1; row >= 0; --row) {
        const auto* line = reinterpret_cast<const uint32_t*>(picture.constScanLine(row));
        for (int x = 0; x < picture.width(); ++x, to += 4) {
            to[0] = static_cast<uint8_t>(line[x] & 0xFF);
            to[1] = static_cast<uint8_t>((line[x] >> 8) & 0xFF);
            to[2] = static_cast<uint8_t>((line[x] >> 16) & 0xFF);
            to[3] = 0;
        }
    }
    return out;
}

QByteArray BitmapFileBytes(const QImage& source) {
    TRACE_ENTRY();
    const int64_t rowBytes = Row24Bytes(source.width());
    const int64_t pixels = PixelBytes(source, rowBytes);
    if (pixels < 0) return {};
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixels));
    PutFileHeader(out, static_cast<uint32_t>(offset + pixels), offset);
    PutInfoHeader(out, picture, 24);
    out.append(static_cast<qsizetype>(pixels), '\0');  // the padding stays zero
    auto* rowStart = reinterpret_cast<uint8_t*>(out.data()) + offset;
    for (int row = picture.height() - 1; row >= 0; --row, rowStart += rowBytes) {
        const auto* line = reinterpret_cast<const uint32_t*>(picture.constScanLine(row));
        uint8_t* to = rowStart;
        for (int x = 0; x < picture.width(); ++x, to += 3) {
            to[0] = static_cast<uint8_t>(line[x] & 0xFF);
            to[1] = static_cast<uint8_t>((line[x] >> 8) & 0xFF);
            to[2] = static_cast<uint8_t>((line[x] >> 16) & 0xFF);
        }
    }
    return out;
}

bool WriteBitmapFile(const QImage& picture, const QString& path, FileOwner owner) {
    TRACE_ENTRY();
    const QByteArray bytes = BitmapFileBytes(picture);
    if (bytes.isEmpty()) return false;
    QSaveFile file(path);
    ApplyWriteRule(file, owner);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void PutPictureOnClipboard(const QImage& picture,
                           const std::vector<std::pair<QString, QByteArray>>& more) {
    TRACE_ENTRY();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    const QByteArray block = DibBlock(picture);
    if (block.isEmpty()) return;
    QByteArray file;
    const uint32_t size = static_cast<uint32_t>(kFileHeaderSize + block.size());
    PutFileHeader(file, size, kFileHeaderSize + kInfoHeaderSize);
    file.append(block);
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    mime->setData(QStringLiteral("image/bmp"), file);
    for (const auto& [type, bytes] : more) mime->setData(type, bytes);
    clipboard->setMimeData(mime);
}

void CopyCloudImageToClipboard(const RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    if (render.CanvasPicture.isNull()) {
        PutPictureOnClipboard(render.CanvasPicture);
        return;
    }
    ExportOptions svg;
    svg.format = PictureFormat::Svg;
    PutPictureOnClipboard(render.CanvasPicture,
                          {{QStringLiteral("image/png"), PngBytes(render.CanvasPicture)},
                           {QStringLiteral("image/svg+xml"), CloudSvg(render, doc, svg)}});
}

void CopyBackgroundImageToClipboard(const RenderState& render) {
    TRACE_ENTRY();
    PutPictureOnClipboard(render.BackgroundBitmap);
}

void CopyMaskImageToClipboard(const RenderState& render) {
    TRACE_ENTRY();
    PutPictureOnClipboard(render.MaskBitmap.image);
}

void SaveCloudImageToFile(const RenderState& render) {
    TRACE_ENTRY();
    WriteBitmapFile(render.CanvasPicture, ProgramFolderPath() + "temp/tagwisp.bmp",
                    FileOwner::Program);
}

/*
 * Turns a QImage into a 32-bit DIB block, a 24-bit bitmap file or a PNG. Both bitmap encoders
 * check the size first with PixelBytes, append the headers low byte first, then fill a zeroed
 * pixel block in place from the bottom row up. The PNG goes through libpng, which passes its
 * output to a sink that appends to a QByteArray. A null or refused picture gives an empty array,
 * which WriteBitmapFile takes as the sign to leave the target file alone.
 */
#include "render/picture_bytes.h"

#include <png.h>

#include <QSaveFile>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/trace.h"

namespace {

// zlib's fastest level: a cloud is mostly flat colour, which even level 1
// packs to a small part of the raw size, at several times the speed of the
// default level 6.
constexpr int kPngCompressionLevel = 1;

struct PngSink {
    QByteArray* out;
};

// libpng calls this with chunks of its own choosing; the sink is the io pointer that PngBytes
// handed over.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Given instead of null, because libpng would then fall back on a flush that treats the io pointer
// as a FILE.
void PngFlush(png_structp) {}

// One row of the picture as PNG samples: RGB, or RGBA with the alpha
// divided out again.
void PngRow(const QImage& picture, int y, bool alpha, std::vector<png_byte>& row) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    png_byte* to = row.data();
    for (int x = 0; x < picture.width(); ++x) {
        // PNG stores straight alpha: half-transparent red held as (128, 0, 0, 128) goes out as
        // 255, 0, 0, 128.
        const QRgb p = alpha ? qUnpremultiply(line[x]) : line[x];
        *to++ = static_cast<png_byte>(qRed(p));
        *to++ = static_cast<png_byte>(qGreen(p));
        *to++ = static_cast<png_byte>(qBlue(p));
        if (alpha) *to++ = static_cast<png_byte>(qAlpha(p));
    }
}

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// Low byte first whatever the machine's own order: 0x1234 goes out as 34 12.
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
    // A positive height says that the rows run bottom up, so both encoders walk the picture
    // backwards.
    PutU32(out, static_cast<uint32_t>(picture.height()));
    PutU16(out, 1);
    PutU16(out, bitsPerPixel);
    // The image size may stay zero because the pixels are uncompressed.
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
    // Summed in 64 bits so that nothing wraps before the comparison. Both headers are counted, so
    // the callers' casts to 32 bits hold.
    if (total + kFileHeaderSize + kInfoHeaderSize > std::numeric_limits<int32_t>::max()) return -1;
    return total;
}

// Rounds up to a multiple of 4: a width of 5 gives 15 + 3 = 18, and 18 / 4 * 4 = 16 bytes, the
// last one padding.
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
    // Taken after the last append, since growing the array may move its data.
    auto* to = reinterpret_cast<uint8_t*>(out.data()) + kInfoHeaderSize;
    for (int row = picture.height() - 1; row >= 0; --row) {
        const auto* line = reinterpret_cast<const uint32_t*>(picture.constScanLine(row));
        for (int x = 0; x < picture.width(); ++x, to += 4) {
            // RGB32 keeps 0xFF in its top byte, so rows cannot be copied whole: 0xFF112233 becomes
            // 33 22 11 00.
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
    // `rowStart` moves by the padded row length while `to` moves by pixels, so each row starts on
    // its 4-byte boundary.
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

QByteArray BitmapFileOfDib(const QByteArray& dib) {
    TRACE_ENTRY();
    QByteArray file;
    const uint32_t size = static_cast<uint32_t>(kFileHeaderSize + dib.size());
    // The fixed offset holds only for a block with a 40-byte header and no colour table, as
    // DibBlock makes.
    PutFileHeader(file, size, kFileHeaderSize + kInfoHeaderSize);
    file.append(dib);
    return file;
}

bool WriteBitmapFile(const QImage& picture, const QString& path, FileOwner owner) {
    TRACE_ENTRY();
    const QByteArray bytes = BitmapFileBytes(picture);
    // Encoding comes before opening, so a picture that cannot be encoded never touches the file.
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

QByteArray PngBytes(const QImage& source, int dpi, const std::function<bool(int rows)>& keepGoing) {
    TRACE_ENTRY();
    if (source.isNull()) return {};
    const bool alpha = source.hasAlphaChannel();
    // Brings every source to 32 bits per pixel, the layout PngRow reads.
    const QImage picture =
        source.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Made before setjmp: a jump back from libpng runs no destructors, so nothing that owns memory
    // should be created between the calls below.
    std::vector<png_byte> row(static_cast<size_t>(picture.width()) * (alpha ? 4 : 3));
    PngSink sink{&out};
    // libpng reports an error by jumping back here with a nonzero value; the partial output is
    // then dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpi > 0) {
        // PNG counts dots per metre: 300 dpi gives 300 / 0.0254, rounded to 11811.
        const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_set_compression_level(png, kPngCompressionLevel);
    // The Sub filter alone: flat runs become zeros, and it costs next to nothing.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) {
        PngRow(picture, y, alpha, row);
        png_write_row(png, row.data());
        // Asked after the last row too, so a stop at that point still discards the whole picture.
        if (keepGoing && !keepGoing(y + 1)) {
            png_destroy_write_struct(&png, &info);
            return {};
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

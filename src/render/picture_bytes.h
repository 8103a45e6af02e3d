#pragma once
// Pictures as bytes: the clipboard's DIB block, 24-bit bitmap files and PNG.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

#include "platform/file_write.h"

// A 40-byte bitmap header (width, positive height, 1 plane, 32 bits, no
// compression, zeros elsewhere) followed by the pixels bottom row first, each
// as blue, green, red and a zero byte. Empty for a null or oversized picture.
QByteArray DibBlock(const QImage& picture);

// The 14-byte file header (pixels at offset 54) followed by `dib`, a block
// of DibBlock.
QByteArray BitmapFileOfDib(const QByteArray& dib);

// A complete 24-bit bitmap file: the 14-byte file header, the 40-byte bitmap
// header and the rows bottom first, each of width x 3 bytes (blue, green,
// red) padded with zeros to a multiple of 4. Empty for a null or oversized
// picture.
QByteArray BitmapFileBytes(const QImage& picture);

// Writes the picture as a 24-bit bitmap file to `path`, replacing what the
// file held; the folder must exist. Returns false when the write failed; the
// old file then stays as it was, unless it is a file the user chose that had
// to be written in place (FileOwner).
bool WriteBitmapFile(const QImage& picture, const QString& path, FileOwner owner);

// PNG bytes of a picture, written quickly (a low compression level: a large
// cloud is mostly flat colour, which compresses well anyway) and without a
// date, so the same picture gives the same bytes. `keepGoing`, when given,
// hears after each row how many rows are encoded; false stops the encoding
// and gives the empty array.
QByteArray PngBytes(const QImage& picture, int dpi = 0,
                    const std::function<bool(int rows)>& keepGoing = {});

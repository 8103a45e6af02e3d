#pragma once
// The cloud picture leaves the program as a bitmap file or on the clipboard.
// Every failure ends quietly: no message, no beep.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "platform/file_write.h"

struct CloudDocument;
struct RenderState;

// A 40-byte bitmap header (width, positive height, 1 plane, 32 bits, no
// compression, zeros elsewhere) followed by the pixels bottom row first, each
// as blue, green, red and a zero byte. Empty for a null or oversized picture.
QByteArray DibBlock(const QImage& picture);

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

// Empties the clipboard, then puts the picture on it as an image and as
// "image/bmp" (a 14-byte file header followed by the DibBlock), with the
// `more` formats (MIME type, bytes) beside them. A null picture leaves the
// clipboard empty.
void PutPictureOnClipboard(const QImage& picture,
                           const std::vector<std::pair<QString, QByteArray>>& more = {});

// The four export commands. The canvas picture is what the canvas shows,
// highlight included. The cloud also goes on as "image/png" and, drawn as
// words over its background, as "image/svg+xml", so a drawing program
// pastes vectors.
void CopyCloudImageToClipboard(const RenderState& render, const CloudDocument& doc);
void CopyBackgroundImageToClipboard(const RenderState& render);
void CopyMaskImageToClipboard(const RenderState& render);
// Writes the canvas picture to "temp/tagwisp.bmp" under the program folder.
void SaveCloudImageToFile(const RenderState& render);

#pragma once
// The cloud picture leaves the program as a bitmap file or on the clipboard
// (the bitmap bytes themselves: render/picture_bytes.h).
// Every failure ends quietly: no message, no beep.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "render/picture_bytes.h"

struct CloudDocument;
struct RenderState;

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

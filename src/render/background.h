#pragma once
// Background and mask pictures: loading them, mapping the mask onto the
// canvas, and painting the background of every draw.

#include <QImage>
#include <QString>

#include "document/cloud_document.h"
#include "render/render_state.h"

struct EngineHost;

// Decodes the file named by BackgroundImage into BackgroundBitmap and sets
// BackgroundWidth and BackgroundHeight. A missing file beeps and changes
// nothing. A file that exists but cannot be decoded keeps the previous
// picture and shows the "Image Load Error" box with the decoder's reason.
// Transparent parts of a picture come out black.
void LoadBackgroundImage(RenderState& render, const CloudDocument& doc, EngineHost* host);

// Loads the file named by MaskName into MaskBitmap at its own size. A missing
// or unreadable file gives a black 100 x 100 picture, without a message. The
// new picture is mapped onto the canvas size the old one was mapped to; after
// a change of the canvas size, MapMaskToCanvas maps it anew.
void LoadMaskImage(RenderState& render, const CloudDocument& doc);

// Fills CloudBitmap with the background: with UseBGImage on, the background
// picture (or the mask picture when MaskAsBGImage is on) stretched over the
// whole canvas, greyed when GrayScale is on; otherwise, or when that picture
// was never loaded, ColorBG. The stretched picture is kept between draws
// while the picture, the canvas size and GrayScale stay the same.
void PaintBackground(RenderState& render, const CloudDocument& doc);

// Turns every pixel into a light grey: y = round(0.299 r + 0.587 g + 0.114 b),
// then round(y + 0.4 (255 - y)), halves to even. One pass over the pixels.
void GrayOut(QImage& picture);

// The background picture path of the document, for the file dialog.
QString BackgroundImagePath(const CloudDocument& doc);

// Stores the path the user picked in the file dialog into BackgroundImage, as
// the dialog returned it (file names are case-sensitive). An empty path (the
// dialog was cancelled) changes nothing. A path the document cannot hold (a
// character outside the code page, longer than 260 bytes, leading or
// trailing blanks) beeps and changes nothing. Returns whether
// BackgroundImage changed; the caller then loads the picture and redraws.
bool ChooseBackgroundImage(CloudDocument& doc, EngineHost* host, const QString& chosenPath);

#pragma once
// Drawing the cloud and highlighting one word.
//
// The canvas size comes from host->CanvasSize() (see render/canvas.h).
// DrawCloud paints CloudBitmap and copies it to CanvasPicture, the picture
// the canvas shows, in one step, then tells the host through CanvasChanged.
// A highlight is drawn on CanvasPicture only.
//
// A large cloud is painted by a few threads at once (render.DrawingThreads),
// each painting horizontal bands of the picture with fonts of its own; the
// pixels are those of painting every word in order on one thread, which is
// what a traced draw, a small cloud or DrawThreadLimit 1 does. The call
// returns when the whole picture is done.

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>

#include "document/word_box.h"

struct CloudDocument;
struct CloudSettings;
struct EngineHost;
struct FontCache;
struct RenderState;
struct WordEntry;

// The colour (0x00BBGGRR) the cloud's colour scheme gives a word; asked only
// for words without a manual colour while the scheme is one of 0..3.
using WordColour = std::function<int32_t(const WordEntry& word)>;

// Background, then every visible word of records 1..CloudWordCount in table
// order. Writes each visible word's DrawColor, VisibleWords and, with Fast
// Word Removal in the random and mask patterns, Visible = 0 for words below
// LowestAllowedFrequency or shorter than MinWordWidth. Never moves a word.
void DrawCloud(RenderState& render, CloudDocument& doc, EngineHost* host,
               const WordColour& schemeColour);

// Draws word `index` underlined over itself on the canvas picture, after
// keeping the canvas area under its box (clipped to the canvas) in the
// highlight save. A highlight still shown is removed first. Indices outside
// 1..1000 do nothing.
void HighlightWord(RenderState& render, const CloudDocument& doc, EngineHost* host, int index);

// Copies the highlight save back onto the canvas picture and forgets it.
// Does nothing when no word is highlighted.
void RemoveHighlight(RenderState& render, EngineHost* host);

// The top-left corner of the word's text cell in the text's own direction,
// where DrawCloud draws it from: inside the box by the margins, or further
// where the word's ink reaches out. Measured through `fonts`.
PenPoint WordPen(FontCache& fonts, const CloudSettings& s, const WordEntry& w);

// Paints word `w` alone, as DrawCloud paints it (its text and, with
// ShowFrequency, its label; no outline) but in black, onto `target` (a
// Format_RGB32 picture), with the top-left corner of its box at `boxTopLeft`.
// Moving the box by whole pixels moves the same pixels.
void PaintWordAlone(RenderState& render, const CloudDocument& doc, const WordEntry& w,
                    QImage& target, QPoint boxTopLeft);

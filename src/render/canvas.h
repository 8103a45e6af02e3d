#pragma once
// The canvas size the engine draws at, and the pictures made at that size.
//
// The canvas size is the host's: DrawCloud, MapMaskToCanvas and the export
// read host->CanvasSize() each time. Without a host (tests, tools) the
// size of the CloudBitmap already made is used. The shell's window layout may
// call MakeCloudBitmap at once; DrawCloud also makes the pictures anew by
// itself whenever their size differs from the canvas size.

#include <QSize>

struct EngineHost;
struct RenderState;

// The client size of the canvas; empty (0 x 0) when the host reports a
// negative size.
QSize CanvasSize(const RenderState& render, EngineHost* host);

// Makes CloudBitmap and CanvasPicture anew at `size`, both filled white, and
// drops any highlight. An empty size leaves both pictures null.
void MakeCloudBitmap(RenderState& render, QSize size);

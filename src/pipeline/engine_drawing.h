#pragma once
// The engine's drawing: render's procedures for this engine's document,
// pictures and window, with the words coloured by the cloud's colour scheme.
// The canvas size is the host's (see render/canvas.h).

#include <QSize>
#include <QString>

struct Engine;

QSize CanvasSize(const Engine& engine);

// Draws the whole cloud (render/draw_cloud.h) in the colours of the
// document's scheme.
void DrawCloud(Engine& engine);
void HighlightWord(Engine& engine, int index);
void RemoveHighlight(Engine& engine);

// The background and mask pictures (render/background.h).
void LoadBackgroundImage(Engine& engine);
bool ChooseBackgroundImage(Engine& engine, const QString& chosenPath);
// Sets the mask mapping for the current canvas size.
void MapMaskToCanvas(Engine& engine);

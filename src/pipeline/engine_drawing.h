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
// With Keep Colours on, the Random scheme leaves every word the colour it
// has (DrawColor); PickKeptColours gives them new ones.
void DrawCloud(Engine& engine);
// Gives every cloud word without a manual colour a new colour of the Random
// scheme, kept by the draws while Keep Colours is on. Does nothing unless
// Keep Colours is on and the scheme is Random.
void PickKeptColours(Engine& engine);
void HighlightWord(Engine& engine, int index);
void RemoveHighlight(Engine& engine);

// The background and mask pictures (render/background.h).
void LoadBackgroundImage(Engine& engine);
bool ChooseBackgroundImage(Engine& engine, const QString& chosenPath);
// Sets the mask mapping for the current canvas size.
void MapMaskToCanvas(Engine& engine);

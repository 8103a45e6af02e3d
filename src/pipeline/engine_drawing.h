#pragma once
// The engine's drawing: render's procedures for this engine's document,
// pictures and window, with the words coloured by the cloud's colour scheme.
// The canvas size is the host's (see render/canvas.h).
// Each runs with the engine's trace as its thread's (platform/trace.h).

#include <QSize>
#include <QString>

struct Engine;

QSize CanvasSize(const Engine& engine);

// Draws the whole cloud (render/draw_cloud.h) in the colours of the
// document's scheme. With Readable Colours on, a word's colour keeps its
// contrast against what it is drawn on: the background colour, or the
// background picture under its box. With Keep Colours on, the Random scheme
// leaves every word the colour it has (DrawColor) unless PickKeptColours
// asked for new ones.
void DrawCloud(Engine& engine);
// Has the next draw give every drawn word without a manual colour a new
// colour of the Random scheme, kept by the later draws while Keep Colours is
// on. Does nothing unless Keep Colours is on and the scheme is Random.
void PickKeptColours(Engine& engine);
void HighlightWord(Engine& engine, int index);
void RemoveHighlight(Engine& engine);

// The background and mask pictures (render/background.h).
void LoadBackgroundImage(Engine& engine);
bool ChooseBackgroundImage(Engine& engine, const QString& chosenPath);
// Sets the mask mapping for the current canvas size.
void MapMaskToCanvas(Engine& engine);

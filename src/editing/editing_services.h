#pragma once
// The word editing's services in the running program, for the main window to
// make once: measuring through the engine's font cache, drawing the cloud and
// the highlight into the engine's canvas picture, the colour picker with
// the installation's sixteen custom colours, and the pointer, mapping, word
// menu and desktop of the canvas (CanvasServices). The input box (`askText`)
// is the main window's to add.

#include <QPoint>

#include "editing/word_commands.h"
#include "pipeline/engine.h"

class QMenu;
class QWidget;

// `engine` and the widgets must outlive the services; `origin` is where canvas
// pixel (0, 0) lies in `canvas`.
EditingServices ProgramEditingServices(Engine& engine, QWidget* mainWindow, QWidget* canvas,
                                       QPoint origin, QMenu* wordMenu);

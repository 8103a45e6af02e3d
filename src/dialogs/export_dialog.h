#pragma once
// The options of "Export Picture...": the size as a scale (1x, 2x, 4x, 8x)
// or a width in pixels, or for print a resolution and a paper size; a
// transparent background (PNG, SVG, PDF); words as outlines (SVG, PDF).

#include <QString>
#include <functional>
#include <optional>

#include "render/picture_export.h"

class QWidget;

// The scales the dialog offers.
inline constexpr int kExportScales[] = {1, 2, 4, 8};

// The window that owns a window's export options dialog, and what plays the
// user at it: while `responder` is set no dialog is shown and its answer is
// taken (tests); each window has its own.
struct ExportOptionsOwner {
    QWidget* window = nullptr;
    std::function<std::optional<ExportOptions>(const ExportOptions& initial)> responder;
};

// Shows the modal dialog for a picture of `format`, filled from `initial`,
// over the owner's window. Returns the choices, or none when the user
// cancels. The format is the one asked for; choices that do not apply to it
// are kept as they were, so they come back for the next format.
std::optional<ExportOptions> AskExportOptions(const ExportOptionsOwner& owner,
                                              const ExportOptions& initial);

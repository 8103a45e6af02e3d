#pragma once
// "Export Picture...": the file-save dialog with the PNG, SVG, PDF and BMP
// filters, then the options dialog, then the picture written to the file
// (a failure shows a message naming the file and the reason). The choices
// are remembered in the settings file.

#include "document/app_settings.h"
#include "render/picture_export.h"

struct CommandContext;

void ExportPicture(CommandContext& context);

// Between the settings file's values and the writer's options. Values out of
// range fall back to their defaults.
ExportOptions ExportOptionsFromChoices(const ExportChoices& choices);
ExportChoices ChoicesFromExportOptions(const ExportOptions& options);

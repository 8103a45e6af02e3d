/*
 * Fills in the service callbacks that the editing code calls, starting from the canvas set and
 * adding those that need the engine. The lambdas hold the engine by reference and look up its
 * members on each call.
 */
#include "editing/editing_services.h"

#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "platform/widgets/color_picker.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"

EditingServices ProgramEditingServices(Engine& engine, QWidget* mainWindow, QWidget* canvas,
                                       QPoint origin, QMenu* wordMenu) {
    TRACE_ENTRY();
    EditingServices services = CanvasServices(canvas, origin, wordMenu);
    // Through the engine each time: opening a cloud file replaces the document.
    services.measure = [&engine](std::string_view text, int fontSize) {
        return MeasureWordText(engine.render, *engine.doc, text, fontSize);
    };
    services.drawCloud = [&engine] { DrawCloud(engine); };
    services.highlightWord = [&engine](int word) { HighlightWord(engine, word); };
    // The word passed in is ignored: RemoveHighlight works from the engine alone.
    services.removeHighlight = [&engine](int) { RemoveHighlight(engine); };
    services.pickColor = [&engine, mainWindow](int32_t color) {
        return PickColor(mainWindow, color, engine.settings.PickerCustomColors);
    };
    return services;
}

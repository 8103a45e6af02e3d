/*
 * Groups the steps that bring fonts, gradient, pictures and menus in line with the open document.
 * The refresh reads the settings from engine.doc, so a new document must be in place before it is
 * called. The menu building also fills context.editingServices, through which the word commands
 * draw, ask for text and pick colours.
 */
#include "shell/cloud_actions.h"

#include <QMenu>

#include "analysis/colour_scheme.h"
#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "dialogs/mask_menu.h"
#include "editing/editing_services.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/font_cache.h"
#include "shell/centred_boxes.h"
#include "shell/command_context.h"
#include "shell/menus.h"
#include "shell/swatches.h"
#include "source/text_box_menu.h"

void RebuildFonts(CommandContext& context) {
    TRACE_ENTRY();
    ReleaseFontCache(context.engine.render.Fonts);
    BuildFontCache(context.engine.render.Fonts, *context.engine.doc);
}

void RebuildGradient(CommandContext& context, int32_t low, int32_t high) {
    TRACE_ENTRY();
    BuildGradient(context.engine.analysis, low, high);
    RepaintGradientStrip(context.menus.legend);
}

void LoadMaskPicture(CommandContext& context) {
    TRACE_ENTRY();
    // The mapping to the canvas follows the load because it has to fit the picture just read; code
    // that reads mask colours by canvas point relies on it.
    LoadMaskImage(context.engine.render, *context.engine.doc);
    MapMaskToCanvas(context.engine);
}

void RefreshFromSettings(CommandContext& context) {
    TRACE_ENTRY();
    Engine& engine = context.engine;
    // The strip is repainted after the table is rebuilt, or it would go on showing the former
    // scheme.
    BuildGradientForScheme(engine.analysis, *engine.doc);
    RepaintGradientStrip(context.menus.legend);
    LoadMaskPicture(context);
    LoadBackgroundImage(engine);
    BuildSeparatorChars(engine.analysis, *engine.doc);
    PaintColorSwatches(context.menus.legend, engine.doc->Settings);
    SyncMenuChecks(context.menus, engine);
    RebuildFonts(context);
    RefreshMenuLabels(context.menus, engine);
}

void PrepareExclusionList(CommandContext& context) {
    TRACE_ENTRY();
    // Writing comes first so that the read finds a file on a first run too.
    WriteDefaultExclusionList();
    LoadExclusionList(context.engine.analysis);
}

void BuildMenusOfWindow(CommandContext& context) {
    TRACE_ENTRY();
    Engine& engine = context.engine;
    QWidget* window = context.window;
    InstallTextBoxHandling(context.textBox, BuildTextBoxMenu(window), context.trigger);
    // The list filler is in place before the main menus are built.
    context.menus.fillMaskList = RebuildMaskList;
    BuildMainMenus(context.menus, window, context.trigger);
    context.wordMenu = BuildWordContextMenu(window, context.trigger);
    // The services take the word menu as an argument, so it has to be built before this call.
    EditingServices services = ProgramEditingServices(
        engine, window, context.canvas, context.canvas->InnerOrigin(), context.wordMenu);
    // These callbacks hold references to the engine or the context, which must therefore outlive
    // the services.
    services.drawCloud = [&engine] { DrawCloud(engine); };
    // A request with its own corner opens the box there; one without is centred over the main
    // window.
    services.askText = [&context](const TextRequest& request) {
        return request.topLeft
                   ? AskTextAt(context.boxes, request.prompt, request.title, request.initial,
                               *request.topLeft)
                   : AskText(context.boxes, request.prompt, request.title, request.initial);
    };
    // context.pickColor is looked up at each call, so a picker set after this point is still the
    // one used.
    services.pickColor = [&context](int32_t color) { return context.pickColor(color); };
    services.highlightWord = [&engine](int word) { HighlightWord(engine, word); };
    services.removeHighlight = [&engine](int) { RemoveHighlight(engine); };
    context.editingServices = std::move(services);
}

#include "shell/cloud_actions.h"

#include <QMenu>

#include "analysis/colour_scheme.h"
#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "dialogs/mask_menu.h"
#include "editing/editing_services.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "platform/widgets/beep.h"
#include "render/background.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "shell/centred_boxes.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/swatches.h"
#include "source/text_box_menu.h"

void Create(MainWindow& window) {
    TRACE_ENTRY();
    CreateCloud(window.engine);
}

void Draw(MainWindow& window) {
    TRACE_ENTRY();
    DrawCloud(window.engine);
}

void RebuildFonts(MainWindow& window) {
    TRACE_ENTRY();
    ReleaseFontCache(window.engine.render.Fonts);
    BuildFontCache(window.engine.render.Fonts, *window.engine.doc);
}

void RebuildGradient(MainWindow& window, int32_t low, int32_t high) {
    TRACE_ENTRY();
    BuildGradient(window.engine.analysis, low, high);
    RepaintGradientStrip(window.menus.legend);
}

void LoadMaskPicture(MainWindow& window) {
    TRACE_ENTRY();
    LoadMaskImage(window.engine.render, *window.engine.doc);
    MapMaskToCanvas(window.engine);
}

void LoadBackgroundPicture(MainWindow& window) {
    TRACE_ENTRY();
    LoadBackgroundImage(window.engine);
}

void RefreshFromSettings(MainWindow& window) {
    TRACE_ENTRY();
    Engine& engine = window.engine;
    BuildGradientForScheme(engine.analysis, *engine.doc);
    RepaintGradientStrip(window.menus.legend);
    LoadMaskPicture(window);
    LoadBackgroundPicture(window);
    BuildSeparators(window);
    PaintColorSwatches(window.menus.legend, engine.doc->Settings);
    SyncMenuChecks(window.menus, engine);
    RebuildFonts(window);
    RefreshMenuLabels(window.menus, engine);
}

void BuildSeparators(MainWindow& window) {
    TRACE_ENTRY();
    BuildSeparatorChars(window.engine.analysis, *window.engine.doc);
}

void PrepareExclusionList(MainWindow& window) {
    TRACE_ENTRY();
    WriteDefaultExclusionList();
    LoadExclusionList(window.engine.analysis);
}

std::string HintTextForStart() {
    TRACE_ENTRY();
    return "Paste the words.\r\nPress the create button.\r\nSee the word cloud.\r\nNice word "
           "cloud!";
}

void BuildMenusOfWindow(MainWindow& window) {
    TRACE_ENTRY();
    Engine& engine = window.engine;
    InstallTextBoxHandling(window.textBox, BuildTextBoxMenu(&window), window.Trigger());
    window.menus.fillMaskList = RebuildMaskList;
    BuildMainMenus(window.menus, &window, window.Trigger());
    window.wordMenu = BuildWordContextMenu(&window, window.Trigger());
    EditingServices services = ProgramEditingServices(
        engine, &window, window.canvas, window.canvas->InnerOrigin(), window.wordMenu);
    services.drawCloud = [&window] { Draw(window); };
    services.askText = [](const TextRequest& request) {
        return request.topLeft
                   ? AskTextAt(request.prompt, request.title, request.initial, *request.topLeft)
                   : AskText(request.prompt, request.title, request.initial);
    };
    services.pickColor = [&window](int32_t color) { return window.pickColor(color); };
    services.highlightWord = [&engine](int word) { HighlightWord(engine, word); };
    services.removeHighlight = [&engine](int) { RemoveHighlight(engine); };
    window.editingServices = std::move(services);
}

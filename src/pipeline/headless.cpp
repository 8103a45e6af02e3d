/*
 * Rebuilds what the engine derives from its document's settings, replacing the gradient, pictures,
 * separators and fonts in one pass.
 */
#include "pipeline/headless.h"

#include "analysis/colour_scheme.h"
#include "analysis/word_count.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/font_cache.h"

void RefreshFromDocument(Engine& engine) {
    const TraceScope traced(engine.trace);
    TRACE_ENTRY();
    CloudDocument& doc = *engine.doc;
    BuildGradientForScheme(engine.analysis, doc);
    LoadMaskImage(engine.render, doc);
    // Works on the mask bitmap in the render state, so it follows the mask's loading.
    MapMaskToCanvas(engine);
    LoadBackgroundImage(engine);
    BuildSeparatorChars(engine.analysis, doc);
    ReleaseFontCache(engine.render.Fonts);
    BuildFontCache(engine.render.Fonts, doc);
}

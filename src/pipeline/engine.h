#pragma once
// Everything one running cloud needs: the document, the installation settings,
// the engine's run-time state, its own random generator, tick source and trace,
// and the window behind the narrow host interface. The shell owns one; tests
// make their own, and two engines never share a random sequence, a clock or a
// trace.

#include <memory>

#include "analysis/analysis_state.h"
#include "document/app_settings.h"
#include "document/cloud_document.h"
#include "layout/placement_state.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "render/render_state.h"

struct Engine {
    std::unique_ptr<CloudDocument> doc = std::make_unique<CloudDocument>();
    AppSettings settings;
    AnalysisState analysis;
    PlacementState placement;
    RenderState render;
    RandomSource random;
    TickSource ticks;
    // The work of the pipeline's procedures traces here (platform/trace.h).
    Trace trace;
    EngineHost* host = nullptr;
    // Keep Colours: the next draw gives the Random scheme's words new colours.
    bool pickKeptColours = false;
};

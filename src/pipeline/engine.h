#pragma once
// Everything one running cloud needs: the document, the installation settings,
// the engine's run-time state and the window behind the narrow host interface.
// The shell owns one; tests make their own.

#include <memory>

#include "analysis/analysis_state.h"
#include "document/app_settings.h"
#include "document/cloud_document.h"
#include "layout/placement_state.h"
#include "platform/host.h"
#include "render/render_state.h"

struct Engine {
    std::unique_ptr<CloudDocument> doc = std::make_unique<CloudDocument>();
    AppSettings settings;
    AnalysisState analysis;
    PlacementState placement;
    RenderState render;
    EngineHost* host = nullptr;
};

#pragma once
// The cloud settings read-out: forty lines, each a fixed label followed at once
// by its value, joined by CR LF with no break after the last. Text fields show
// their whole 260 stored characters; numbers carry a leading blank when not
// negative.

#include <string>

#include "dialogs/dialog_box.h"
#include "document/cloud_document.h"

struct Engine;

// The read-out as UTF-8 text.
std::string CloudSettingsText(const CloudSettings& settings);

// Shows the read-out in the centred box "Display Cloud Settings" with the
// information icon; returns when the box is closed.
void ShowCloudSettings(Engine& engine, const DialogBoxHandler& box);

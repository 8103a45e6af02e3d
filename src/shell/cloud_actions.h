#pragma once
// The recurring steps of the commands: rebuilding fonts, gradient and
// pictures, the settings refresh that follows loading or starting a cloud,
// and the building of the window's menus.

#include <cstdint>

struct CommandContext;

// Releases the cached fonts and builds the font cache for the current font
// name, style and size range.
void RebuildFonts(CommandContext& context);
// Builds the gradient table from `low` to `high` and repaints the strip.
void RebuildGradient(CommandContext& context, int32_t low, int32_t high);
// Loads the mask picture named by MaskName and fits it to the canvas.
void LoadMaskPicture(CommandContext& context);

// Rebuilds everything derived from the cloud's settings, in order: gradient
// and strip, mask and background pictures, separator characters, colour
// boxes, check marks and toolbar states, fonts, menu value labels.
void RefreshFromSettings(CommandContext& context);

// Writes the exclusion list file with its default words when it is missing,
// then reads it.
void PrepareExclusionList(CommandContext& context);
// The text box menu (which takes over the text box's context-menu requests),
// the toolbar's popup menus and the word context menu, in this order, with
// what the word commands need from the window.
void BuildMenusOfWindow(CommandContext& context);

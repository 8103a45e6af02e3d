#pragma once
// The recurring steps of the commands, as the main window runs them: Create,
// Draw, rebuilding fonts, gradient and pictures, the settings refresh that
// follows loading or starting a cloud, and the hand-over of the source text
// box's menu and of dropped files.

#include <QPoint>
#include <QStringList>
#include <cstdint>
#include <string>

class MainWindow;

// The create-cloud run from the text box.
void Create(MainWindow& window);
// Draws the cloud from the word table as it stands, without a new layout.
void Draw(MainWindow& window);
// Releases the cached fonts and builds the font cache for the current font
// name, style and size range.
void RebuildFonts(MainWindow& window);
// Builds the gradient table from `low` to `high` and repaints the strip.
void RebuildGradient(MainWindow& window, int32_t low, int32_t high);
// Loads the mask picture named by MaskName and fits it to the canvas.
void LoadMaskPicture(MainWindow& window);
// Loads the background picture named by BackgroundImage.
void LoadBackgroundPicture(MainWindow& window);

// Rebuilds everything derived from the cloud's settings, in order: gradient
// and strip, mask and background pictures, separator characters, colour
// boxes, check marks and toolbar states, fonts, menu value labels.
void RefreshFromSettings(MainWindow& window);

// The separator characters from AllowedCharacters.
void BuildSeparators(MainWindow& window);
// Writes the exclusion list file with its default words when it is missing,
// then reads it.
void PrepareExclusionList(MainWindow& window);
// The text a brand-new cloud's text box starts with (8-bit, CR LF).
std::string HintTextForStart();
// The text box menu (which takes over the text box's context-menu requests),
// the toolbar's popup menus and the word context menu, in this order, with
// what the word commands need from the window.
void BuildMenusOfWindow(MainWindow& window);

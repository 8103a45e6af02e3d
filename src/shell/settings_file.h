#pragma once
// The settings file "temp/tagwisp.ini": read once at start-up ("get") and
// written once at close ("save"). Section "All" holds the window's outer frame
// and the AppSettings values, section "Custom" the colour picker's sixteen
// custom colours.

#include <QString>
#include <optional>
#include <string_view>

#include "document/app_settings.h"

// The main window's outer frame in screen pixels.
struct WindowFrame {
    int32_t Left = 400;
    int32_t Top = 400;
    int32_t Width = 690;
    int32_t Height = 650;
};

// What the settings file needs of the main window.
struct SettingsWindow {
    virtual ~SettingsWindow() = default;
    // Moves the outer frame's top-left corner to (left, top).
    virtual void MoveOuterFrame(int32_t left, int32_t top) = 0;
    // Gives the outer frame this size, which lays out the controls. A frame
    // that does not lie on the screens is brought onto them.
    virtual void ResizeOuterFrame(int32_t width, int32_t height) = 0;
    // The outer frame to keep; none while the window is maximised or
    // minimised. A window still where the program put it keeps the frame
    // that was asked for.
    virtual std::optional<WindowFrame> RestoredFrame() = 0;
};

// The program folder followed by "temp/tagwisp.ini".
QString SettingsFilePath();

// "get" reads the file into `settings` and the window, "save" writes them to
// it; any other mode does nothing. Missing keys take their defaults; integers
// are read as the leading number of their value, rounded half to even. LastURL
// and NewContent are lower-cased when read; the two file names keep their
// letter case, as file names on this system are case-sensitive. After "get",
// tracing is on exactly when Debug is 1.
//
// Values the program cannot use read as their defaults, so that one bad file
// does not spoil every later start: a window position outside -32767..32767 or
// size outside 1..32767, MaxIterations outside 1..100,000,000, MaxTime outside
// 1..3,600 seconds, and a SessionFile that is blank, a folder or in no
// existing folder. The switches read as 0 or 1 with the meaning the program
// gives them (LimitTime is on unless 0; Debug, HideText and ShowName are on
// only at 1).
void ReadWriteAppSettings(SettingsWindow& window, AppSettings& settings, std::string_view mode);

// The default of LastURL, a configuration value of the installation: the
// environment variable TAGWISP_CONTENT_URL when set, else "about:blank".
std::string DefaultContentAddress();

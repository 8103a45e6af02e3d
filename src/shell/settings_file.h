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
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// The program folder followed by "temp/tagwisp.ini".
QString SettingsFilePath();

// "get" reads the file into `settings` and `frame` (the main window's outer
// frame, which the caller then gives the window), "save" writes them to it,
// the frame only when there is one (none while the window is maximised or
// minimised); any other mode does nothing. Missing keys take their defaults; integers
// are read as the leading number of their value, rounded half to even. LastURL
// and NewContent are lower-cased when read; the two file names keep their
// letter case, as file names on this system are case-sensitive. After "get",
// the thread's trace (the reading window's) is on exactly when Debug is 1.
//
// Values the program cannot use read as their defaults, so that one bad file
// does not spoil every later start: a window position outside -32767..32767 or
// size outside 1..32767, MaxIterations outside 1..100,000,000, MaxTime outside
// 1..3,600 seconds, and a SessionFile that is blank, a folder or in no
// existing folder. The switches read as 0 or 1 with the meaning the program
// gives them (LimitTime is on unless 0; Debug, HideText and ShowName are on
// only at 1).
void ReadWriteAppSettings(std::optional<WindowFrame>& frame, AppSettings& settings,
                          std::string_view mode);

// The default of LastURL, a configuration value of the installation: the
// environment variable TAGWISP_CONTENT_URL when set, else "about:blank".
std::string DefaultContentAddress();

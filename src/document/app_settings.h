#pragma once
// The installation's values, kept in "temp/tagwisp.ini" between runs. The
// window's position and size are not kept here: they are read into the window
// at once and written from it at close.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The last choices of the picture export, kept in section "Export". The
// section is written only once the export has been used (or was read), so
// the settings file of a program that never exported stays as it was.
struct ExportChoices {
    bool kept = false;
    std::string Format = "png";
    int32_t Scale = 1;
    int32_t Width = 0;  // pixels; 0: by Scale
    int32_t Dpi = 0;    // dots per inch for print; 0: not for print
    std::string Paper = "A4";
    int32_t Transparent = 0;
    int32_t Outlines = 0;
};

// Texts are UTF-8.
struct AppSettings {
    std::string CFNname;      // current cloud file name
    std::string LastURL;      // carried from run to run only
    std::string SessionFile;  // session file name
    std::string NewContent;   // carried from run to run only
    int32_t Debug = 0;        // mirrors TraceEnabled
    int32_t MaxIterations = 100000;
    int32_t LimitTime = 1;
    int32_t MaxTime = 7;
    int32_t HideText = 0;
    int32_t ShowName = 0;
    // 1 while the cloud made by New has not been saved: its name is still
    // that of the cloud open before. Kept only while 1.
    int32_t NewCloudUnsaved = 0;
    std::array<int32_t, 16> PickerCustomColors{};
    // [Recent]: the last cloud files opened or saved, newest first.
    std::vector<std::string> RecentClouds;
    // [Undo]: how many steps the history keeps, and whether the cloud kept by
    // the session had changes not saved to its file.
    int32_t UndoSteps = 1000;
    int32_t CloudModified = 0;
    ExportChoices Export;
    // The chosen common-word lists, codes separated by commas ("de,en"); kept in
    // section "Words" while any is chosen.
    std::string CommonWords;
};

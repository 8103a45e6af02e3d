#pragma once
// The installation's values, kept in "temp/tagwisp.ini" between runs. The
// window's position and size are not kept here: they are read into the window
// at once and written from it at close.

#include <array>
#include <cstdint>
#include <string>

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
    std::array<int32_t, 16> PickerCustomColors{};
};

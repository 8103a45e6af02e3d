#include "shell/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "analysis/common_words.h"
#include "document/cloud_file.h"
#include "document/session.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "shell/profile_file.h"
#include "shell/recent_clouds.h"

namespace {

constexpr const char* kAll = "All";
constexpr const char* kCustom = "Custom";
constexpr const char* kUndo = "Undo";
constexpr int32_t kDefaultUndoSteps = 1000;
constexpr int32_t kMostUndoSteps = 100000;
constexpr const char* kExport = "Export";
constexpr const char* kWords = "Words";

int32_t ReadInteger(const ProfileFile& p, const char* section, const char* key,
                    const char* fallback) {
    return RoundToInt32(TextToNumber(ProfileValue(p, section, key, fallback)));
}

struct ExportIntegerKey {
    const char* key;
    const char* fallback;
    int32_t ExportChoices::*field;
};
constexpr ExportIntegerKey kExportIntegers[] = {
    {"Scale", "1", &ExportChoices::Scale},       {"Width", "0", &ExportChoices::Width},
    {"Dpi", "0", &ExportChoices::Dpi},           {"Transparent", "0", &ExportChoices::Transparent},
    {"Outlines", "0", &ExportChoices::Outlines},
};

bool HasSection(const ProfileFile& p, std::string_view name) {
    for (const ProfileSection& section : p.sections)
        if (LowerUtf8(section.name) == LowerUtf8(name)) return true;
    return false;
}

void GetExportChoices(const ProfileFile& p, ExportChoices& e) {
    e = ExportChoices{};
    if (!HasSection(p, kExport)) return;
    e.kept = true;
    e.Format = ProfileValue(p, kExport, "Format", e.Format);
    e.Paper = ProfileValue(p, kExport, "Paper", e.Paper);
    for (const ExportIntegerKey& k : kExportIntegers)
        e.*k.field = ReadInteger(p, kExport, k.key, k.fallback);
}

void SaveExportChoices(ProfileFile& p, const ExportChoices& e) {
    if (!e.kept) return;
    SetProfileValue(p, kExport, "Format", e.Format);
    SetProfileValue(p, kExport, "Scale", NumberText(e.Scale));
    SetProfileValue(p, kExport, "Width", NumberText(e.Width));
    SetProfileValue(p, kExport, "Dpi", NumberText(e.Dpi));
    SetProfileValue(p, kExport, "Paper", e.Paper);
    SetProfileValue(p, kExport, "Transparent", NumberText(e.Transparent));
    SetProfileValue(p, kExport, "Outlines", NumberText(e.Outlines));
}

std::string CustomColorKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, "CustomColor%02d", index);
    return key;
}

// How a value read from the file becomes one the program can use, so that one
// bad file does not break every later start.
enum class Reading {
    Range,      // a value outside lo..hi reads as the default
    OnAtOne,    // a switch that is on exactly at 1 reads as 0 or 1
    OffAtZero,  // a switch that is off exactly at 0 reads as 0 or 1
};

// The integer keys of section All after the four of the window, in file order.
struct IntegerKey {
    const char* key;
    const char* fallback;
    Reading reading;
    int32_t lo = 0;
    int32_t hi = 0;
};

int32_t ReadUsableInteger(const ProfileFile& p, const IntegerKey& k) {
    const int32_t value = ReadInteger(p, kAll, k.key, k.fallback);
    switch (k.reading) {
        case Reading::OnAtOne:
            return value == 1 ? 1 : 0;
        case Reading::OffAtZero:
            return value == 0 ? 0 : 1;
        case Reading::Range:
            break;
    }
    return value >= k.lo && value <= k.hi ? value : RoundToInt32(TextToNumber(k.fallback));
}

// The window's frame; X11 keeps coordinates and sizes in 16 bits. Where it
// goes on the screens is the window's business.
constexpr IntegerKey kFrameKeys[] = {
    {"Left", "400", Reading::Range, -32767, 32767},
    {"Top", "400", Reading::Range, -32767, 32767},
    {"Width", "690", Reading::Range, 1, 32767},
    {"Height", "650", Reading::Range, 1, 32767},
};

// The integer keys of section All after the four of the window, in file order.
struct AppIntegerKey {
    IntegerKey key;
    int32_t AppSettings::*field;
};
constexpr AppIntegerKey kIntegerKeys[] = {
    {{"Debug", "0", Reading::OnAtOne}, &AppSettings::Debug},
    {{"MaxIterations", "100000", Reading::Range, 1, 100000000}, &AppSettings::MaxIterations},
    {{"LimitTime", "1", Reading::OffAtZero}, &AppSettings::LimitTime},
    {{"MaxTime", "7", Reading::Range, 1, 3600}, &AppSettings::MaxTime},
    {{"HideText", "0", Reading::OnAtOne}, &AppSettings::HideText},
    {{"ShowName", "0", Reading::OnAtOne}, &AppSettings::ShowName},
};

constexpr IntegerKey kNewCloudKey = {"NewCloudUnsaved", "0", Reading::OnAtOne};

// A session file name the close could write: not blank, not a folder, in a
// folder that exists.
bool UsableSessionName(const std::string& name) {
    const QFileInfo file(TrimmedPath(name));
    return !file.filePath().isEmpty() && !file.isDir() && file.dir().exists();
}

void GetSettings(std::optional<WindowFrame>& frame, AppSettings& settings) {
    const ProfileFile p = ReadProfileFile(SettingsFilePath());
    frame = WindowFrame{ReadUsableInteger(p, kFrameKeys[0]), ReadUsableInteger(p, kFrameKeys[1]),
                        ReadUsableInteger(p, kFrameKeys[2]), ReadUsableInteger(p, kFrameKeys[3])};
    settings.CFNname = ProfileValue(p, kAll, "CFNname", DefaultCloudName());
    settings.LastURL = LowerUtf8(ProfileValue(p, kAll, "LastURL", DefaultContentAddress()));
    settings.SessionFile = ProfileValue(p, kAll, "SessionFile", DefaultSessionName());
    if (!UsableSessionName(settings.SessionFile)) settings.SessionFile = DefaultSessionName();
    settings.NewContent = LowerUtf8(ProfileValue(p, kAll, "NewContent", "Tagwisp"));
    for (const AppIntegerKey& k : kIntegerKeys) {
        settings.*k.field = ReadUsableInteger(p, k.key);
        // The procedures that run from here on trace when Debug is 1.
        if (Trace* trace = ThreadTrace(); trace && k.field == &AppSettings::Debug)
            trace->enabled = settings.Debug == 1;
    }
    settings.NewCloudUnsaved = ReadUsableInteger(p, kNewCloudKey);
    for (int i = 0; i < 16; ++i)
        settings.PickerCustomColors[size_t(i)] =
            ReadInteger(p, kCustom, CustomColorKey(i).c_str(), "");
    settings.RecentClouds = ReadRecentClouds(p);
    const int32_t steps = ReadInteger(p, kUndo, "Steps", "");
    settings.UndoSteps = steps >= 1 && steps <= kMostUndoSteps ? steps : kDefaultUndoSteps;
    settings.CloudModified = ReadInteger(p, kUndo, "Modified", "") == 1 ? 1 : 0;
    GetExportChoices(p, settings.Export);
    settings.CommonWords =
        CommonWordCodesText(ParseCommonWordCodes(ProfileValue(p, kWords, "CommonWords", "")));
}

void SaveSettings(const std::optional<WindowFrame>& frame, const AppSettings& settings) {
    ProfileFile p;
    if (frame) {
        SetProfileValue(p, kAll, "Left", NumberText(frame->Left));
        SetProfileValue(p, kAll, "Top", NumberText(frame->Top));
        SetProfileValue(p, kAll, "Width", NumberText(frame->Width));
        SetProfileValue(p, kAll, "Height", NumberText(frame->Height));
    }
    SetProfileValue(p, kAll, "CFNname", settings.CFNname);
    SetProfileValue(p, kAll, "LastURL", settings.LastURL);
    SetProfileValue(p, kAll, "SessionFile", settings.SessionFile);
    SetProfileValue(p, kAll, "NewContent", settings.NewContent);
    for (const AppIntegerKey& k : kIntegerKeys)
        SetProfileValue(p, kAll, k.key.key, NumberText(settings.*k.field));
    // Written only while set, so a file of a program that never used New
    // stays as it was.
    if (settings.NewCloudUnsaved == 1)
        SetProfileValue(p, kAll, kNewCloudKey.key, NumberText(settings.NewCloudUnsaved));
    for (int i = 0; i < 16; ++i)
        SetProfileValue(p, kCustom, CustomColorKey(i),
                        NumberText(settings.PickerCustomColors[size_t(i)]));
    // Sections of their own, written only when they hold something, so a
    // settings file that never used them stays as it was.
    WriteRecentClouds(p, settings.RecentClouds);
    if (settings.UndoSteps != kDefaultUndoSteps || settings.CloudModified != 0) {
        SetProfileValue(p, kUndo, "Steps", NumberText(settings.UndoSteps));
        SetProfileValue(p, kUndo, "Modified", NumberText(settings.CloudModified));
    }
    SaveExportChoices(p, settings.Export);
    // Written only while a list is chosen, so other files stay as they were.
    if (!settings.CommonWords.empty())
        SetProfileValue(p, kWords, "CommonWords", settings.CommonWords);
    WriteProfileFile(p, SettingsFilePath());
}

}  // namespace

QString SettingsFilePath() {
    TRACE_ENTRY();
    return ProgramFolderPath() + "temp/tagwisp.ini";
}

std::string DefaultContentAddress() {
    TRACE_ENTRY();
    const QString configured = qEnvironmentVariable("TAGWISP_CONTENT_URL");
    return configured.isEmpty() ? std::string("about:blank") : ToUtf8(configured);
}

void ReadWriteAppSettings(std::optional<WindowFrame>& frame, AppSettings& settings,
                          std::string_view mode) {
    TRACE_ENTRY();
    if (mode == "get")
        GetSettings(frame, settings);
    else if (mode == "save")
        SaveSettings(frame, settings);
}

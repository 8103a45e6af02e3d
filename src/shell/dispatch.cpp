#include "shell/dispatch.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <array>
#include <cstring>

#include "analysis/colour_scheme.h"
#include "dialogs/cloud_settings_display.h"
#include "dialogs/color_list_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/mask_menu.h"
#include "dialogs/reports.h"
#include "document/document_text.h"
#include "editing/word_commands.h"
#include "pipeline/engine_drawing.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "render/background.h"
#include "render/image_export.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/cloud_commands.h"
#include "shell/export_command.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/swatches.h"
#include "shell/trace_console.h"
#include "source/text_box_menu.h"

namespace {

using Action = void (*)(MainWindow& window, int code);
// Rows whose action needs the id too (commands another module runs by id).
using IdAction = void (*)(MainWindow& window, int id, int code);

CloudSettings& Settings(MainWindow& window) {
    return window.engine.doc->Settings;
}

// ---------------------------------------------------------------------------
// Value prompts.

struct Answer {
    bool empty;
    double number;  // before rounding
    int32_t current;
    const CloudSettings& settings;
};

bool UpTo1000(const Answer& a) {
    return a.number > 0 && a.number <= 1000 && a.number != a.current;
}
bool Positive(const Answer& a) {
    return a.number > 0 && a.number != a.current;
}
bool GivenNotNegative(const Answer& a) {
    return !a.empty && a.number >= 0 && a.number != a.current;
}
bool GivenPositive(const Answer& a) {
    return !a.empty && a.number > 0 && a.number != a.current;
}
bool WithinFontRange(const Answer& a) {
    return a.settings.FontSizeMin <= a.number && a.number <= a.settings.FontSizeMax &&
           a.number != a.current;
}

enum class Step { None, Create, Labels, FastRemoval, Fonts };

struct ValuePrompt {
    int id;
    const char* prompt;
    const char* title;
    int32_t CloudSettings::*field;
    bool (*accepts)(const Answer&);
    std::array<Step, 3> then;  // after storing the value, in this order
    bool beepWhenRefused;
};

constexpr ValuePrompt kValuePrompts[] = {
    {kCmdMaxWordCount,
     "Enter maximum words to display.",
     "Max Words to Display",
     &CloudSettings::MaxWordCount,
     UpTo1000,
     {Step::Create, Step::Labels},
     true},
    {kCmdMinWordWidth,
     "Enter minimum word size to display.",
     "Min Word Size",
     &CloudSettings::MinWordWidth,
     Positive,
     {Step::Labels, Step::FastRemoval},
     true},
    {kCmdMinFrequency,
     "Enter minimum frequency to display in cloud.",
     "Minimum Frequency",
     &CloudSettings::LowestAllowedFrequency,
     Positive,
     {Step::Labels, Step::FastRemoval},
     true},
    {kCmdWordMarginHor,
     "Enter desired horizontal space between words (pixels).",
     "Word Margin",
     &CloudSettings::WordMarginHor,
     GivenNotNegative,
     {Step::Create, Step::Labels},
     true},
    {kCmdWordMarginVert,
     "Enter desired space above/below words (pixels).",
     "Word Margin",
     &CloudSettings::WordMarginVert,
     GivenNotNegative,
     {Step::Create, Step::Labels},
     true},
    {kCmdFontSizeMin,
     "Enter minimum cloud font size.",
     "Min Font Size",
     &CloudSettings::FontSizeMin,
     GivenPositive,
     {Step::Fonts, Step::Create, Step::Labels},
     false},
    {kCmdFontSizeMax,
     "Enter maximum cloud font size.",
     "Max Font Size",
     &CloudSettings::FontSizeMax,
     GivenPositive,
     {Step::Fonts, Step::Create, Step::Labels},
     false},
    {kCmdFixedFontSize,
     "Enter fixed font size.",
     "Fixed Font Size",
     &CloudSettings::FixedFontSize,
     WithinFontRange,
     {Step::Create, Step::Labels},
     true},
};

// With fast removal on, the random and mask patterns hide the words a new
// limit excludes at draw time; every other case lays the cloud out anew.
void FastRemovalRule(MainWindow& window) {
    TRACE_ENTRY();
    const CloudSettings& s = Settings(window);
    if (s.FastRemoval == 1 && IsScatteredPattern(s.Pattern))
        Draw(window);
    else
        Create(window);
}

void RunStep(MainWindow& window, Step step) {
    switch (step) {
        case Step::Create:
            Create(window);
            break;
        case Step::Labels:
            RefreshMenuLabels(window.menus, window.engine);
            break;
        case Step::FastRemoval:
            FastRemovalRule(window);
            break;
        case Step::Fonts:
            RebuildFonts(window);
            break;
        case Step::None:
            break;
    }
}

void AskValue(MainWindow& window, const ValuePrompt& row) {
    TRACE_ENTRY();
    int32_t& field = Settings(window).*row.field;
    const QString answer = AskText(QString::fromLatin1(row.prompt), QString::fromLatin1(row.title),
                                   QString::fromStdString(NumberText(field)));
    const Answer a{answer.isEmpty(), AnswerNumber(answer), field, Settings(window)};
    if (!row.accepts(a)) {
        if (row.beepWhenRefused) window.Beep();
        return;
    }
    field = RoundToInt32(a.number);
    for (Step step : row.then) RunStep(window, step);
}

std::string_view StrippedOfBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AskAllowedCharacters(MainWindow& window, int) {
    TRACE_ENTRY();
    CloudDocument& doc = *window.engine.doc;
    TextField& field = doc.Settings.AllowedCharacters;
    const std::string stored = FieldText(doc, field);
    const QString answer = AskText(QStringLiteral("Enter allowed characters."),
                                   QStringLiteral("Character List"), FromUtf8(stored));
    const std::string typed = ToUtf8(answer);
    if (answer.isEmpty() || StrippedOfBlanks(typed) == StrippedOfBlanks(stored)) return;
    SetFieldText(doc, field, typed);
    BuildSeparators(window);
    Create(window);
}

// ---------------------------------------------------------------------------
// Switches: the flag is flipped and its marks set by the menus' table; then
// the switch's own follow-up runs.

void RedrawWithNewFonts(MainWindow& window) {
    RebuildFonts(window);
    Draw(window);
}
void CreateWhenHorizontal(MainWindow& window) {
    const int32_t pattern = Settings(window).Pattern;
    if (pattern >= kPatternHorizontalRandom && pattern <= kPatternHorizontalAlpha) Create(window);
}
void CreateWhenScattered(MainWindow& window) {
    if (IsScatteredPattern(Settings(window).Pattern)) Create(window);
}
void ReloadBackgroundAndDraw(MainWindow& window) {
    LoadBackgroundPicture(window);
    Draw(window);
}
void RelayoutForTextBox(MainWindow& window) {
    LayoutMainWindow(window, 1);
}
void NothingMore(MainWindow&) {}

struct SwitchFollowUp {
    int id;  // the menu item's id (the button shares it)
    void (*then)(MainWindow&);
};

constexpr SwitchFollowUp kSwitchFollowUps[] = {
    {kCmdBold, RedrawWithNewFonts},
    {kCmdItalic, RedrawWithNewFonts},
    {kCmdFixedFont, Create},
    {kCmdExcludeSelectedWords, Create},
    {kCmdDisplayFrequency, Draw},
    {kCmdAllowRotation, Create},
    {kCmdFastRemoval, NothingMore},
    {kCmdBaseline, CreateWhenHorizontal},
    {kCmdDisplayBackground, ReloadBackgroundAndDraw},
    {kCmdGrayScale, Draw},
    {kCmdMaskAsBackground, Draw},
    {kCmdHideTextBox, RelayoutForTextBox},
    {kCmdShowFileName, UpdateCaption},
    {kCmdTimeLimit, NothingMore},
    {kCmdDrawBoundary, Draw},
    {kCmdLock, NothingMore},
    {kCmdFitAllWords, CreateWhenScattered},
    {kCmdKeepColours, Draw},
    {kCmdLettersOfEveryLanguage, Create},
    {kCmdMergePlurals, Create},
    {kCmdPhrases, Create},
};

void RunSwitch(MainWindow& window, const SwitchSpec& spec) {
    TRACE_ENTRY();
    int32_t& flag = SettingValue(window.engine, spec.flag);
    flag ^= spec.bit == 0 ? 1 : spec.bit;
    SyncSwitchMark(window.menus, window.engine, spec.id);
    for (const SwitchFollowUp& row : kSwitchFollowUps)
        if (row.id == spec.id) row.then(window);
}

// ---------------------------------------------------------------------------
// Choices.

void RunChoice(MainWindow& window, const ChoiceSpec& choice) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(window);
    if (choice.id == kCmdSchemeGradient) RebuildGradient(window, s.ColorLo, s.ColorHi);
    if (choice.id == kCmdSchemeFullSpectrum) RebuildGradient(window, kSpectrumLow, kSpectrumHigh);
    SettingValue(window.engine, choice.field) = choice.value;
    SyncMenuChecks(window.menus, window.engine);
    if (choice.field.cloud == &CloudSettings::ColorScheme) {
        PickKeptColours(window.engine);
        Draw(window);
        return;
    }
    if (choice.id == kCmdPatternMask || choice.id == kCmdPatternTightMask) LoadMaskPicture(window);
    Create(window);
}

// ---------------------------------------------------------------------------
// Colours.

void PickBackgroundColor(MainWindow& window, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(window);
    s.ColorBG = window.pickColor(s.ColorBG);
    Draw(window);
}

void AfterGradientColor(MainWindow& window) {
    CloudSettings& s = Settings(window);
    PaintColorSwatches(window.menus.legend, s);
    if (s.ColorScheme != kSchemeGradient) return;
    RebuildGradient(window, s.ColorLo, s.ColorHi);
    Draw(window);
}

void PickLowColor(MainWindow& window, int) {
    TRACE_ENTRY();
    Settings(window).ColorLo = window.pickColor(Settings(window).ColorLo);
    AfterGradientColor(window);
}

void PickHighColor(MainWindow& window, int) {
    TRACE_ENTRY();
    Settings(window).ColorHi = window.pickColor(Settings(window).ColorHi);
    AfterGradientColor(window);
}

void PickMaskColor(MainWindow& window, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(window);
    const int32_t before = s.MaskColor;
    s.MaskColor = window.pickColor(before);
    if (s.MaskColor != before) Create(window);
}

// ---------------------------------------------------------------------------
// Other commands.

void NoAction(MainWindow&, int) {}
void CreateCommand(MainWindow& window, int) {
    Create(window);
}
void DrawCommand(MainWindow& window, int) {
    Draw(window);
}

void ResetGradientColors(MainWindow& window, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(window);
    if (s.ColorScheme != kSchemeGradient) {
        Draw(window);
        return;
    }
    if (ShowCentredMessage(QStringLiteral("Set FG/BG colors to default values?"), kStyleConfirm,
                           QStringLiteral("Reset FG/BG Colors")) != kAnswerOk)
        return;
    s.ColorLo = 0x0000FF;
    s.ColorHi = 0x000000;
    RebuildGradient(window, s.ColorLo, s.ColorHi);
    Draw(window);
    PaintColorSwatches(window.menus.legend, s);
    Draw(window);
}

// An existing file or folder opens as a local file, an address with a scheme
// as that address; the result is not checked.
void OpenHelpPage(MainWindow&, int) {
    TRACE_ENTRY();
    const QString address = HelpPageAddress();
    if (QFileInfo::exists(address)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(address));
        return;
    }
    const QUrl url(address);
    static const QStringList kSchemes = {"http", "https", "ftp", "mailto", "file"};
    if (kSchemes.contains(url.scheme().toLower())) QDesktopServices::openUrl(url);
}

void SaveCommand(MainWindow& window, int) {
    SaveCommandCloud(window);
}
void OpenCommand(MainWindow& window, int) {
    OpenCloud(window);
}
void NewCommand(MainWindow& window, int) {
    NewCloud(window);
}
void SaveAsCommand(MainWindow& window, int) {
    SaveCloudAs(window);
}

// The text box's notifications and its menu's commands.
void TextBoxCommand(MainWindow& window, int id, int code) {
    RunTextBoxCommand(window.engine, window.textBox, &window, id, code);
}

void ShowSettingsReadout(MainWindow& window, int) {
    ShowCloudSettings(window.engine);
}

// The font dialog; a new face makes new fonts and a new cloud.
void SelectFont(MainWindow& window, int) {
    TRACE_ENTRY();
    const TextField before = Settings(window).FontName;
    ChooseFontName(window.engine, &window);
    if (Settings(window).FontName == before) return;
    RebuildFonts(window);
    Create(window);
}

// The colour list dialog over the Custom List colours; kept changes redraw.
void EditColorListCommand(MainWindow& window, int) {
    if (EditColorList(Settings(window).CustomColors, &window, window.pickColor)) Draw(window);
}

void OpenMaskFolderCommand(MainWindow& window, int) {
    OpenMaskFolder(window.engine);
}

void CopyCloudImage(MainWindow& window, int) {
    CopyCloudImageToClipboard(window.engine.render, *window.engine.doc);
}
void SaveCloudImage(MainWindow& window, int) {
    SaveCloudImageToFile(window.engine.render);
}
void ExportPictureCommand(MainWindow& window, int) {
    ExportPicture(window);
}
void CopyBackgroundImage(MainWindow& window, int) {
    CopyBackgroundImageToClipboard(window.engine.render);
}
void CopyMaskImage(MainWindow& window, int) {
    CopyMaskImageToClipboard(window.engine.render);
}

void SelectBackgroundImage(MainWindow& window, int) {
    TRACE_ENTRY();
    FileDialogRequest request;
    request.title = QStringLiteral("Open File");
    request.filter = QStringLiteral("Images (*.bmp *.jpg *.gif *.png)");
    request.initialPath = BackgroundImagePath(*window.engine.doc);
    request.topLeft = window.frameGeometry().topLeft() + QPoint(100, 100);
    if (!ChooseBackgroundImage(window.engine, ChooseFile(&window, request))) return;
    LoadBackgroundPicture(window);
    Draw(window);
}

void EditExcludedWords(MainWindow& window, int) {
    TRACE_ENTRY();
    QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramFolderPath() + "temp/exclude.txt"));
    window.engine.analysis.ExclusionReloadPending = true;
}

void ToggleTrace(MainWindow& window, int) {
    TRACE_ENTRY();
    const bool on = !TraceEnabled();
    SetTraceEnabled(on);
    window.engine.settings.Debug = on ? 1 : 0;
    if (on) {
        TraceLine("Console Display Enabled\r\n" + std::string(30, '='));
        window.raise();
        window.activateWindow();
        window.canvas->setFocus(Qt::OtherFocusReason);
    } else {
        CloseTraceConsole();
    }
}

void ClearTrace(MainWindow& window, int) {
    ClearTraceConsole(window);
}

struct CommandRow {
    int id;
    Action action;
};

constexpr CommandRow kCommands[] = {
    {kCmdEsc, NoAction},
    {kCmdCreateCloud, CreateCommand},
    {kCmdFontButton, SelectFont},
    {kCmdSelectFont, SelectFont},
    {kCmdColorsButton, ResetGradientColors},
    {kCmdHelp, OpenHelpPage},
    {kCmdSave, SaveCommand},
    {kCmdOpen, OpenCommand},
    {kCmdNew, NewCommand},
    {kCmdSaveCloudAs, SaveAsCommand},
    {kCmdPatternsButton, DrawCommand},
    {kCmdColorBackground, PickBackgroundColor},
    {kCmdColorLowest, PickLowColor},
    {kCtlColorLo, PickLowColor},
    {kCmdColorHighest, PickHighColor},
    {kCtlColorHi, PickHighColor},
    {kCmdMaskColor, PickMaskColor},
    {kCmdAllowedCharacters, AskAllowedCharacters},
    {kCmdCopyCloudImage, CopyCloudImage},
    {kCmdSaveCloudImage, SaveCloudImage},
    {kCmdExportPicture, ExportPictureCommand},
    {kCmdExportPictureImage, ExportPictureCommand},
    {kCmdCopyBackgroundImage, CopyBackgroundImage},
    {kCmdCopyMaskImage, CopyMaskImage},
    {kCmdSelectBackground, SelectBackgroundImage},
    {kCmdEditExcludedWords, EditExcludedWords},
    {kCmdCloudSettings, ShowSettingsReadout},
    {kCmdCustomColorList, EditColorListCommand},
    {kCmdOpenMaskFolder, OpenMaskFolderCommand},
    {kCmdTraceToggle, ToggleTrace},
    {kCmdTraceClear, ClearTrace},
    {kCmdNoMasks, NoAction},
};

void WordListReport(MainWindow& window, int id, int) {
    RunReportCommand(window.engine, id);
}

// Commands that another module runs by their id.
struct IdCommandRow {
    int id;
    IdAction action;
};

constexpr IdCommandRow kIdCommands[] = {
    {kCtlTextBox, TextBoxCommand},
    {700, TextBoxCommand},  // cut
    {701, TextBoxCommand},  // copy
    {702, TextBoxCommand},  // paste
    {703, TextBoxCommand},  // delete
    {707, TextBoxCommand},  // clear all
    {602, TextBoxCommand},  // the default words
    {704, TextBoxCommand},  // replace all from the clipboard
    {705, TextBoxCommand},  // get word list from file
    {648, TextBoxCommand},  // save words
    {649, TextBoxCommand},  // restore words
    {kCmdVisibleWordsAlpha, WordListReport},
    {kCmdVisibleWordsFreq, WordListReport},
    {kCmdCompleteWordsAlpha, WordListReport},
    {kCmdCompleteWordsFreq, WordListReport},
    {kCmdSkippedWords, WordListReport},
    {kCmdExcludedWordList, WordListReport},
    {kCmdInfrequentWords, WordListReport},
    {kCmdShortWords, WordListReport},
};

// A mask file of the mask list submenu.
void SelectMaskFile(MainWindow& window, int id) {
    SelectMask(window.engine, Popup(window.menus, PopupMenu::MaskList), id,
               [&window] { RefreshMenuLabels(window.menus, window.engine); });
}

}  // namespace

double AnswerNumber(const QString& answer) {
    TRACE_ENTRY();
    return TextToNumber(ToUtf8(answer));
}

void DispatchCommand(MainWindow& window, int id, int code) {
    TRACE_ENTRY();
    if (id == kCmdSeparator) return;
    for (const ValuePrompt& row : kValuePrompts) {
        if (row.id == id) {
            AskValue(window, row);
            return;
        }
    }
    if (const SwitchSpec* spec = FindSwitch(id)) {
        RunSwitch(window, *spec);
        return;
    }
    if (const ChoiceSpec* choice = FindChoice(id)) {
        RunChoice(window, *choice);
        return;
    }
    for (const CommandRow& row : kCommands) {
        if (row.id == id) {
            row.action(window, code);
            return;
        }
    }
    for (const IdCommandRow& row : kIdCommands) {
        if (row.id == id) {
            row.action(window, id, code);
            return;
        }
    }
    if (id > kCmdNoMasks && id <= kCmdLastMask) {
        SelectMaskFile(window, id);
        return;
    }
    if (RunWordCommand(window.editing, window.engine, window.editingServices, id)) {
        // A word command changes single words; the services draw what changed.
        return;
    }
}

void InstallShortcuts(MainWindow& window) {
    TRACE_ENTRY();
    for (const ShortcutSpec& spec : Shortcuts()) {
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(spec.key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(spec.id);
        const int id = spec.id;
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, id] { DispatchCommand(window, id, 0); });
        window.addAction(action);
    }
}

void TraceConsoleClosedByUser(MainWindow& window) {
    TRACE_ENTRY();
    if (TraceEnabled()) ToggleTrace(window, 0);
}

QString HelpPageAddress() {
    TRACE_ENTRY();
    const QString configured = qEnvironmentVariable("TAGWISP_HELP_URL");
    if (!configured.isEmpty()) return configured;
    return ProgramFolderPath() + "files/help.html";
}

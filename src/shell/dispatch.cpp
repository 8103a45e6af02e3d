/*
 * Gives command ids their behaviour: registration walks tables of rows and hands the router small
 * lambdas, which keep a reference to the shared CommandContext and often to their table row. A
 * command usually writes a field of the cloud's or the installation's settings, brings menu marks
 * or labels in line, and ends with Create for a new layout or Draw for a repaint. Derived data
 * such as fonts, gradient, separators or pictures has to be rebuilt between the write and that
 * last step. Shortcut keys enter through actions that send the same ids. The context, the rows and
 * the tables behind the spans must outlive the router.
 */
#include "shell/dispatch.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <array>
#include <cstring>

#include "analysis/colour_scheme.h"
#include "analysis/common_words.h"
#include "analysis/word_count.h"
#include "dialogs/cloud_settings_display.h"
#include "dialogs/color_list_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/mask_menu.h"
#include "dialogs/reports.h"
#include "document/document_text.h"
#include "editing/word_commands.h"
#include "pipeline/create_cloud.h"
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
#include "shell/command_context.h"
#include "shell/command_router.h"
#include "shell/export_command.h"
#include "shell/menus.h"
#include "shell/swatches.h"
#include "shell/trace_console.h"
#include "shell/undo_commands.h"
#include "shell/window_layout.h"
#include "source/text_box_menu.h"

namespace {

using Action = void (*)(CommandContext& context, int code);
// Rows whose action needs the id too (commands another module runs by id).
using IdAction = void (*)(CommandContext& context, int id, int code);

// Follows engine.doc anew on each call, so handlers registered once work on whatever document the
// pointer holds when they run.
CloudSettings& Settings(CommandContext& context) {
    return context.engine.doc->Settings;
}

// Has the signature of SwitchFollowUp::then, so the follow-up table can name it directly; Draw
// below is shaped alike.
void Create(CommandContext& context) {
    CreateCloud(context.engine);
}
void Draw(CommandContext& context) {
    DrawCloud(context.engine);
}

// ---------------------------------------------------------------------------
// Value prompts.

struct Answer {
    // Tells an answer without text from a typed 0, which the margin prompts accept.
    bool empty;
    // The rules see the unrounded number, so 12.4 differs from a current 12.
    double number;  // before rounding
    int32_t current;
    const CloudSettings& settings;
};

// 1000 itself passes and 1001 does not. An unchanged value is refused like a wrong one, which
// spares a needless new layout.
bool UpTo1000(const Answer& a) {
    return a.number > 0 && a.number <= 1000 && a.number != a.current;
}
bool Positive(const Answer& a) {
    return a.number > 0 && a.number != a.current;
}
// For the margins, where 0 is a proper value; the test for an empty answer therefore has to be
// separate from the test of the number.
bool GivenNotNegative(const Answer& a) {
    return !a.empty && a.number >= 0 && a.number != a.current;
}
bool GivenPositive(const Answer& a) {
    return !a.empty && a.number > 0 && a.number != a.current;
}
// Both limits are inclusive and come from the current settings: with sizes 10 to 80, the answers
// 10 and 80 pass and 9.5 is refused.
bool WithinFontRange(const Answer& a) {
    return a.settings.FontSizeMin <= a.number && a.number <= a.settings.FontSizeMax &&
           a.number != a.current;
}

// None has to stay the first value: a prompt row that names fewer than three steps leaves the rest
// of its array zero-initialised, and zero must mean "do nothing".
enum class Step { None, Create, Labels, FastRemoval, Fonts };

// One numeric setting the user can type in: AskValue holds the procedure and a row holds what
// differs. A new prompt needs a row here and no new function.
struct ValuePrompt {
    int id;
    const char* prompt;
    const char* title;
    // A pointer to member names the field without naming a document; AskValue applies it to the
    // settings current at that moment.
    int32_t CloudSettings::*field;
    bool (*accepts)(const Answer&);
    std::array<Step, 3> then;  // after storing the value, in this order
    bool beepWhenRefused;
};

// The limits on word size and frequency go through FastRemoval, which may get by with a redraw,
// while the font limits rebuild the fonts before the new layout. Handlers keep references to these
// rows, so the table needs static storage.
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
void FastRemovalRule(CommandContext& context) {
    TRACE_ENTRY();
    const CloudSettings& s = Settings(context);
    if (s.FastRemoval == 1 && IsScatteredPattern(s.Pattern))
        Draw(context);
    else
        Create(context);
}

// Carries out one entry of a row's step list. Steps are plain values, so a new kind of follow-up
// needs both an enum value and a case here.
void RunStep(CommandContext& context, Step step) {
    switch (step) {
        case Step::Create:
            Create(context);
            break;
        case Step::Labels:
            RefreshMenuLabels(context.menus, context.engine);
            break;
        case Step::FastRemoval:
            FastRemovalRule(context);
            break;
        case Step::Fonts:
            RebuildFonts(context);
            break;
        case Step::None:
            break;
    }
}

// Shows the current value, checks the answer by the row's rule, then stores it and runs the row's
// steps. A refused answer leaves the setting, the labels and the cloud as they were.
void AskValue(CommandContext& context, const ValuePrompt& row) {
    TRACE_ENTRY();
    // This reference is taken before the box opens and written after it closes, so the document's
    // settings must stay in place in between.
    int32_t& field = Settings(context).*row.field;
    const QString answer =
        AskText(context.boxes, QString::fromLatin1(row.prompt), QString::fromLatin1(row.title),
                QString::fromStdString(NumberText(field)));
    // The current value is copied here, while the settings are held by reference so that
    // WithinFontRange can read the font limits.
    const Answer a{answer.isEmpty(), AnswerNumber(answer), field, Settings(context)};
    if (!row.accepts(a)) {
        if (row.beepWhenRefused) context.engine.host->Beep();
        return;
    }
    // Rounding waits until the rule has accepted the number. The steps below read the setting, so
    // it must be stored before they run.
    field = RoundToInt32(a.number);
    for (Step step : row.then) RunStep(context, step);
}

// Strips spaces only, not tabs. For "  ab c " the first kept position is 2 and the last is 5, so 4
// characters remain: "ab c". Text of blanks alone returns early, because substr from npos would
// throw. The result points into the caller's text, which must outlive it.
std::string_view StrippedOfBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AskAllowedCharacters(CommandContext& context, int) {
    TRACE_ENTRY();
    CloudDocument& doc = *context.engine.doc;
    TextField& field = doc.Settings.AllowedCharacters;
    const std::string stored = FieldText(doc, field);
    const QString answer = AskText(context.boxes, QStringLiteral("Enter allowed characters."),
                                   QStringLiteral("Character List"), FromUtf8(stored));
    const std::string typed = ToUtf8(answer);
    // Blanks at the ends do not count as a change, but when something else differs the text is
    // stored as typed, blanks included.
    if (answer.isEmpty() || StrippedOfBlanks(typed) == StrippedOfBlanks(stored)) return;
    SetFieldText(doc, field, typed);
    // The separators are worked out from the document, so this has to follow SetFieldText and come
    // before the new cloud.
    BuildSeparatorChars(context.engine.analysis, doc);
    Create(context);
}

// ---------------------------------------------------------------------------
// Switches: the flag is flipped and its marks set by the menus' table; then
// the switch's own follow-up runs.

void RedrawWithNewFonts(CommandContext& context) {
    RebuildFonts(context);
    Draw(context);
}
// Relies on the horizontal patterns having consecutive values from Random to Alpha. Under another
// pattern the flag is stored and its mark set, but the cloud stays as it is.
void CreateWhenHorizontal(CommandContext& context) {
    const int32_t pattern = Settings(context).Pattern;
    if (pattern >= kPatternHorizontalRandom && pattern <= kPatternHorizontalAlpha) Create(context);
}
void CreateWhenScattered(CommandContext& context) {
    if (IsScatteredPattern(Settings(context).Pattern)) Create(context);
}
// Labels count into the words' boxes, so shown labels need boxes laid out
// with them; hidden ones leave boxes that still hold every word.
void CreateWhenLabelsShown(CommandContext& context) {
    if (Settings(context).ShowFrequency != 0)
        Create(context);
    else
        Draw(context);
}
// The colours are picked before drawing, so the repaint shows the new choice without a new layout.
// Both the readable-colours switch and a change of colour scheme end here.
void RecolourAndDraw(CommandContext& context) {
    PickKeptColours(context.engine);
    Draw(context);
}
// The picture is loaded again after the flag has flipped, so that the drawing works with the
// background for the new state.
void ReloadBackgroundAndDraw(CommandContext& context) {
    LoadBackgroundImage(context.engine);
    Draw(context);
}
void RelayoutForTextBox(CommandContext& context) {
    LayoutMainWindow(context, 1);
}
// States in the table that flipping the flag is the whole effect. A switch without a row would
// behave the same, but would look forgotten.
void NothingMore(CommandContext&) {}

struct SwitchFollowUp {
    int id;  // the menu item's id (the button shares it)
    void (*then)(CommandContext&);
};

// Rows are matched by the switch's own id, never by its button's id, so a toolbar button and its
// menu item share one follow-up.
constexpr SwitchFollowUp kSwitchFollowUps[] = {
    {kCmdBold, RedrawWithNewFonts},
    {kCmdItalic, RedrawWithNewFonts},
    {kCmdFixedFont, Create},
    {kCmdExcludeSelectedWords, Create},
    {kCmdDisplayFrequency, CreateWhenLabelsShown},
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
    {kCmdFillCanvas, CreateWhenScattered},
    {kCmdReadableColours, RecolourAndDraw},
    {kCmdLettersOfEveryLanguage, Create},
    {kCmdMergePlurals, Create},
    {kCmdPhrases, Create},
};

// Serves the menu item and the toolbar button alike, since both are registered with the same spec.
void RunSwitch(CommandContext& context, const SwitchSpec& spec) {
    TRACE_ENTRY();
    int32_t& flag = SettingValue(context.engine, spec.flag);
    // With bit 0 the flag goes from 0 to 1 or back. With a bit of 4, a flag of 5 becomes 1 and
    // then 5 again, so the other bits of a shared field survive.
    flag ^= spec.bit == 0 ? 1 : spec.bit;
    // Comes after the flip, because the mark is set from the state in the engine, and before the
    // follow-up, which may take a while to lay out a cloud.
    SyncSwitchMark(context.menus, context.engine, spec.id);
    for (const SwitchFollowUp& row : kSwitchFollowUps)
        if (row.id == spec.id) row.then(context);
}

// ---------------------------------------------------------------------------
// Choices.

void RunChoice(CommandContext& context, const ChoiceSpec& choice) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(context);
    // Both gradient schemes need their gradient in place before the recolouring below: this one
    // runs between the user's two colours, the full spectrum between two fixed ones.
    if (choice.id == kCmdSchemeGradient) RebuildGradient(context, s.ColorLo, s.ColorHi);
    if (choice.id == kCmdSchemeFullSpectrum) RebuildGradient(context, kSpectrumLow, kSpectrumHigh);
    SettingValue(context.engine, choice.field) = choice.value;
    SyncMenuChecks(context.menus, context.engine);
    // Comparing the member pointer tells a colour scheme from a pattern. A scheme changes colours
    // but no positions, so it returns before the new layout.
    if (choice.field.cloud == &CloudSettings::ColorScheme) {
        RecolourAndDraw(context);
        return;
    }
    // The two mask patterns lay words out by the mask, so its picture is loaded ahead of Create.
    if (choice.id == kCmdPatternMask || choice.id == kCmdPatternTightMask) LoadMaskPicture(context);
    Create(context);
}

// ---------------------------------------------------------------------------
// Colours.

void PickBackgroundColor(CommandContext& context, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(context);
    // Redraws without comparing, so a colour equal to the old one is drawn again as well.
    s.ColorBG = context.pickColor(s.ColorBG);
    Draw(context);
}

// The swatches show the two colours under every scheme, so they are painted first. The gradient is
// rebuilt only while its scheme is active; otherwise RunChoice builds it from the stored colours
// once that scheme is chosen.
void AfterGradientColor(CommandContext& context) {
    CloudSettings& s = Settings(context);
    PaintColorSwatches(context.menus.legend, s);
    if (s.ColorScheme != kSchemeGradient) return;
    RebuildGradient(context, s.ColorLo, s.ColorHi);
    Draw(context);
}

void PickLowColor(CommandContext& context, int) {
    TRACE_ENTRY();
    Settings(context).ColorLo = context.pickColor(Settings(context).ColorLo);
    AfterGradientColor(context);
}

void PickHighColor(CommandContext& context, int) {
    TRACE_ENTRY();
    Settings(context).ColorHi = context.pickColor(Settings(context).ColorHi);
    AfterGradientColor(context);
}

// The ink share Fill Canvas aims at, from 5 % to 90 %; a new one lays a
// filled cloud out again.
void AskFillShare(CommandContext& context, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(context);
    const QString answer =
        AskText(context.boxes,
                QStringLiteral("Enter the share of the canvas the words should cover (percent)."),
                QStringLiteral("Fill Canvas"), QString::number(FillSharePercent(s)));
    const double share = AnswerNumber(answer);
    // Written as a negated range test so that a value that is not a number is refused too, as its
    // comparisons are false. Both limits are allowed; an empty answer ends quietly, a number out
    // of range with a beep.
    if (answer.isEmpty() || !(share >= kMinFillShare && share <= kMaxFillShare)) {
        if (!answer.isEmpty()) context.engine.host->Beep();
        return;
    }
    // Compares after rounding, unlike the prompts of the table: 40.3 against a current 40 counts
    // as no change.
    if (RoundToInt32(share) == FillSharePercent(s)) return;
    s.FillShare = RoundToInt32(share);
    // With Fill Canvas off or another kind of pattern the share is only stored;
    // CreateWhenScattered brings it into play when the switch is turned on.
    if (s.FillCanvas != 0 && IsScatteredPattern(s.Pattern)) Create(context);
}

void PickMaskColor(CommandContext& context, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(context);
    const int32_t before = s.MaskColor;
    s.MaskColor = context.pickColor(before);
    // A new mask colour calls for a new layout rather than a redraw, so an unchanged colour stops
    // here.
    if (s.MaskColor != before) Create(context);
}

// ---------------------------------------------------------------------------
// Other commands.

void NoAction(CommandContext&, int) {}
// Adapts Create to the Action signature the command table needs; the notification code plays no
// part.
void CreateCommand(CommandContext& context, int) {
    Create(context);
}
void DrawCommand(CommandContext& context, int) {
    Draw(context);
}

void ResetGradientColors(CommandContext& context, int) {
    TRACE_ENTRY();
    CloudSettings& s = Settings(context);
    // The Colors button resets colours only under the gradient scheme; under another one a click
    // just redraws, without a question.
    if (s.ColorScheme != kSchemeGradient) {
        Draw(context);
        return;
    }
    if (ShowCentredMessage(context.boxes, QStringLiteral("Set FG/BG colors to default values?"),
                           kStyleConfirm, QStringLiteral("Reset FG/BG Colors")) != kAnswerOk)
        return;
    s.ColorLo = 0x0000FF;
    s.ColorHi = 0x000000;
    // The gradient is kept apart from the two colours, so storing them is not enough: it must be
    // rebuilt before the cloud is drawn.
    RebuildGradient(context, s.ColorLo, s.ColorHi);
    Draw(context);
    PaintColorSwatches(context.menus.legend, s);
    Draw(context);
}

// An existing file or folder opens as a local file, an address with a scheme
// as that address; the result is not checked.
void OpenHelpPage(CommandContext&, int) {
    TRACE_ENTRY();
    const QString address = HelpPageAddress();
    // Files are tried first because a path such as C:/x/help.html would otherwise be parsed as an
    // address with the scheme "c".
    if (QFileInfo::exists(address)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(address));
        return;
    }
    const QUrl url(address);
    // Only these schemes are handed to the desktop. The path of a missing file has none of them,
    // so the command then ends without opening anything.
    static const QStringList kSchemes = {"http", "https", "ftp", "mailto", "file"};
    if (kSchemes.contains(url.scheme().toLower())) QDesktopServices::openUrl(url);
}

// The text box's notifications and its menu's commands.
void RunTextBox(CommandContext& context, int id, int code) {
    RunTextBoxCommand(context.engine, context.textBox, context.fileDialogs, id, code);
}

void ShowSettingsReadout(CommandContext& context, int) {
    ShowCloudSettings(context.engine, context.dialogBox);
}

// The font dialog; a new face makes new fonts and a new cloud.
void SelectFont(CommandContext& context, int) {
    TRACE_ENTRY();
    // A copy, not a reference: the dialog writes into the same field, and the comparison below
    // needs the old name.
    const TextField before = Settings(context).FontName;
    ChooseFontName(context.engine, context.window);
    if (Settings(context).FontName == before) return;
    RebuildFonts(context);
    Create(context);
}

// The colour list dialog over the Custom List colours; kept changes redraw.
void EditColorListCommand(CommandContext& context, int) {
    if (EditColorList(Settings(context).CustomColors, context.window, context.pickColor,
                      context.dialogBox))
        Draw(context);
}

void OpenMaskFolderCommand(CommandContext& context, int) {
    OpenMaskFolder(context.engine);
}

void CopyCloudImage(CommandContext& context, int) {
    CopyCloudImageToClipboard(context.engine.render, *context.engine.doc);
}
void SaveCloudImage(CommandContext& context, int) {
    SaveCloudImageToFile(context.engine.render);
}
void ExportPictureCommand(CommandContext& context, int) {
    ExportPicture(context);
}
void CopyBackgroundImage(CommandContext& context, int) {
    CopyBackgroundImageToClipboard(context.engine.render);
}
void CopyMaskImage(CommandContext& context, int) {
    CopyMaskImageToClipboard(context.engine.render);
}

void SelectBackgroundImage(CommandContext& context, int) {
    TRACE_ENTRY();
    FileDialogRequest request;
    request.title = QStringLiteral("Open File");
    request.filter = QStringLiteral("Images (*.bmp *.jpg *.gif *.png)");
    request.initialPath = BackgroundImagePath(*context.engine.doc);
    // Places the dialog 100 pixels right of and below the window's frame corner: a window at 200,
    // 150 puts it at 300, 250.
    request.topLeft = context.window->frameGeometry().topLeft() + QPoint(100, 100);
    // Without an accepted choice the present background stays and nothing is redrawn.
    if (!ChooseBackgroundImage(context.engine, ChooseFile(context.fileDialogs, request))) return;
    LoadBackgroundImage(context.engine);
    Draw(context);
}

void EditExcludedWords(CommandContext& context, int) {
    TRACE_ENTRY();
    // The folder path is joined without a separator, so ProgramFolderPath has to end in one.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramFolderPath() + "temp/exclude.txt"));
    // The desktop opens the file in another program and does not wait for the editing to end, so
    // the list is marked for reading later instead of being read now.
    context.engine.analysis.ExclusionReloadPending = true;
}

void ToggleTrace(CommandContext& context, int) {
    TRACE_ENTRY();
    Trace& trace = context.engine.trace;
    trace.enabled = !trace.enabled;
    // Copies the state into the installation's settings, so both places must change together.
    context.engine.settings.Debug = trace.enabled ? 1 : 0;
    if (trace.enabled) {
        TraceLine(trace, "Console Display Enabled\r\n" + std::string(30, '='));
        // Brings the main window back to the front and gives the canvas the keyboard after the
        // trace line has been written.
        context.window->raise();
        context.window->activateWindow();
        context.canvas->setFocus(Qt::OtherFocusReason);
    } else {
        CloseTraceConsole(context.traceConsole);
    }
}

void ClearTrace(CommandContext& context, int) {
    ClearTraceConsole(context.traceConsole, *context.engine.host);
}

// The code names the menu to open first (a dropdown button's id); 0: the first.
void OpenToolbarMenus(CommandContext& context, int code) {
    BrowseToolbarMenus(context.menus, code);
}

struct CommandRow {
    int id;
    Action action;
};

// Several ids may share one action, but an id may stand only once across all the tables here and
// the other modules' registrations: a second Register of it ends the program.
constexpr CommandRow kCommands[] = {
    {kCmdEsc, NoAction},
    {kCmdCreateCloud, CreateCommand},
    {kCmdFontButton, SelectFont},
    {kCmdSelectFont, SelectFont},
    {kCmdColorsButton, ResetGradientColors},
    {kCmdHelp, OpenHelpPage},
    {kCmdPatternsButton, DrawCommand},
    {kCmdColorBackground, PickBackgroundColor},
    {kCmdColorLowest, PickLowColor},
    {kCtlColorLo, PickLowColor},
    {kCmdColorHighest, PickHighColor},
    {kCtlColorHi, PickHighColor},
    {kCmdMaskColor, PickMaskColor},
    {kCmdAllowedCharacters, AskAllowedCharacters},
    {kCmdFillShare, AskFillShare},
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
    {kCmdToolbarMenus, OpenToolbarMenus},
};

void WordListReport(CommandContext& context, int id, int) {
    RunReportCommand(context.engine, id, context.dialogBox);
}

// Commands that another module runs by their id, one row each.
struct IdCommandRow {
    int id;
    IdAction action;
};

// Here the id travels on to the action, because it selects which report is run.
constexpr IdCommandRow kIdCommands[] = {
    {kCmdVisibleWordsAlpha, WordListReport},  {kCmdVisibleWordsFreq, WordListReport},
    {kCmdCompleteWordsAlpha, WordListReport}, {kCmdCompleteWordsFreq, WordListReport},
    {kCmdSkippedWords, WordListReport},       {kCmdExcludedWordList, WordListReport},
    {kCmdInfrequentWords, WordListReport},    {kCmdShortWords, WordListReport},
};

// A list of the "Common Words" submenu: chosen or no longer chosen.
void ToggleCommonWords(CommandContext& context, int id) {
    // Turns the id into a position: 1201 gives 0 and 1203 gives 2. The range reserves more ids
    // than there may be lists, so an id past the last list is ignored below.
    const size_t index = static_cast<size_t>(id - kCmdFirstCommonWords);
    if (index >= CommonWordLists().size()) return;
    const std::string code = CommonWordLists()[index].code;
    std::vector<std::string> chosen = ParseCommonWordCodes(context.engine.settings.CommonWords);
    // Choosing a list that is already chosen removes it; a new one goes to the end, so the stored
    // codes keep the order of choosing.
    if (auto found = std::find(chosen.begin(), chosen.end(), code); found != chosen.end())
        chosen.erase(found);
    else
        chosen.push_back(code);
    context.engine.settings.CommonWords = CommonWordCodesText(chosen);
    // The words for the analysis are derived from the text just stored, so the setting and the
    // analysis cannot name different lists. This must come before the new cloud.
    context.engine.analysis.CommonWords =
        CommonWordsText(ParseCommonWordCodes(context.engine.settings.CommonWords));
    SyncMenuChecks(context.menus, context.engine);
    // While excluded words are not hidden, the choice is stored and marked but no new cloud is
    // made.
    if (Settings(context).HideExcludedWords != 0) Create(context);
}

// A mask file of the mask list submenu.
void SelectMaskFile(CommandContext& context, int id) {
    // The menu is passed along with the id, and the callback lets the mask code refresh the
    // labels, one of which shows the mask's name, without knowing the menus.
    SelectMask(context.engine, Popup(context.menus, PopupMenu::MaskList), id,
               [&context] { RefreshMenuLabels(context.menus, context.engine); });
}

// ---------------------------------------------------------------------------
// The families' registrations.

void RegisterSettingCommands(CommandRouter& router, CommandContext& context) {
    // Capturing the row by reference is sound because it is an element of a static table, not a
    // copy made by the loop.
    for (const ValuePrompt& row : kValuePrompts)
        router.Register(row.id, [&context, &row](int, int) { AskValue(context, row); });
    // All the switches' own ids go in first. The second pass then skips a button whose id is
    // already taken, such as a switch that is its own button or a button named twice, since
    // registering it again would end the program.
    for (const SwitchSpec& spec : Switches())
        router.Register(spec.id, [&context, &spec](int, int) { RunSwitch(context, spec); });
    // A toolbar button that is the same command as a switch's menu item.
    for (const SwitchSpec& spec : Switches())
        if (spec.buttonId != 0 && !router.Handles(spec.buttonId))
            router.Register(spec.buttonId,
                            [&context, &spec](int, int) { RunSwitch(context, spec); });
    for (const ChoiceSpec& choice : Choices())
        router.Register(choice.id, [&context, &choice](int, int) { RunChoice(context, choice); });
}

// Both kinds of row are wrapped into the router's one handler shape: the first drops the id, the
// second passes it on.
void RegisterPlainCommands(CommandRouter& router, CommandContext& context) {
    for (const CommandRow& row : kCommands)
        router.Register(row.id, [&context, &row](int, int code) { row.action(context, code); });
    for (const IdCommandRow& row : kIdCommands)
        router.Register(row.id,
                        [&context, &row](int id, int code) { row.action(context, id, code); });
}

void RegisterTextBoxCommands(CommandRouter& router, CommandContext& context) {
    // Notifications arrive under the control's own id with a code that tells them apart, while the
    // menu's commands below have ids of their own; both end in RunTextBox.
    router.Register(kCtlTextBox, [&context](int id, int code) { RunTextBox(context, id, code); });
    for (const TextBoxCommand& command : TextBoxCommands())
        if (command.id != kTextBoxSeparator)
            router.Register(command.id,
                            [&context](int id, int code) { RunTextBox(context, id, code); });
}

void RegisterMaskCommands(CommandRouter& router, CommandContext& context) {
    // Which masks exist is not known at registration, so the whole block of 100 ids, 1001 to 1100,
    // gets one handler and the id picks the file.
    router.RegisterRange(kCmdFirstMask, kCmdLastMask,
                         [&context](int id, int) { SelectMaskFile(context, id); });
}

void RegisterCommonWordsCommands(CommandRouter& router, CommandContext& context) {
    router.RegisterRange(kCmdFirstCommonWords, kCmdLastCommonWords,
                         [&context](int id, int) { ToggleCommonWords(context, id); });
}

// A word command changes single words; the services draw what changed.
void RegisterWordCommands(CommandRouter& router, CommandContext& context) {
    // Both ranges store their own copy of this lambda. It holds just a reference to the context,
    // so the copies work on the same editing state.
    const auto run = [&context](int id, int) {
        RunWordCommand(context.editing, context.engine, context.editingServices, id);
    };
    router.RegisterRange(kFirstWordCommand, kLastWordCommand, run);
    router.RegisterRange(kFirstWordMenuCommand, kLastWordMenuCommand, run);
}

}  // namespace

// Call this once per router, as a second call would register the same ids again and end the
// program.
void RegisterWindowCommands(CommandRouter& router, CommandContext& context) {
    TRACE_ENTRY();
    // An empty handler makes Dispatch report a separator's id as handled instead of unknown.
    router.Register(kCmdSeparator, [](int, int) {});
    RegisterSettingCommands(router, context);
    RegisterPlainCommands(router, context);
    RegisterCloudFileCommands(router, context);
    RegisterTextBoxCommands(router, context);
    RegisterMaskCommands(router, context);
    RegisterCommonWordsCommands(router, context);
    RegisterWordCommands(router, context);
    RegisterUndoCommands(router, context);
}

// The prompts read numbers through this one function, so the same text means the same number in
// each of them.
double AnswerNumber(const QString& answer) {
    TRACE_ENTRY();
    return TextToNumber(ToUtf8(answer));
}

void InstallShortcuts(QWidget* window, const CommandTrigger& trigger) {
    TRACE_ENTRY();
    for (const ShortcutSpec& spec : Shortcuts()) {
        // The window is the parent and deletes the action, so nothing here has to keep the
        // pointer.
        auto* action = new QAction(window);
        action->setShortcut(QKeySequence(spec.key));
        // The key works wherever the focus is within this window, but not while another window is
        // active.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(spec.id);
        const int id = spec.id;
        // The lambda holds copies of the trigger and the id, so it does not depend on this call's
        // arguments. Naming the window as receiver ends the connection with it.
        QObject::connect(action, &QAction::triggered, window, [trigger, id] { trigger(id, 0); });
        // Being a child is not enough: a shortcut responds only once its action has been added to
        // a widget.
        window->addAction(action);
    }
}

// The environment variable wins and may hold a path or an address, which OpenHelpPage tells apart.
// Set but empty, it counts as not set, and the page in the program folder is used.
QString HelpPageAddress() {
    TRACE_ENTRY();
    const QString configured = qEnvironmentVariable("TAGWISP_HELP_URL");
    if (!configured.isEmpty()) return configured;
    return ProgramFolderPath() + "files/help.html";
}

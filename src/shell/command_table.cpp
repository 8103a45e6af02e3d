/*
 * Holds the fixed tables behind the toolbar, its popup menus and the shortcut keys, and the
 * lookups over them. The tables are joined by command id: a menu row gives the text and the kind
 * of mark, while rows with the same id elsewhere say which setting it flips, which value it stores
 * or which number its label shows. Settings are named by pointers to members, so one pair of
 * accessors reads and writes them in the open cloud or in the installation's settings. The tables
 * are constant and live as long as the program, so the spans and pointers handed out stay valid.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <iterator>

#include "document/cloud_document.h"
#include "document/document_text.h"
#include "pipeline/engine.h"
#include "platform/trace.h"

namespace {

using K = ButtonKind;
using P = PopupMenu;

// Row order is the order on the toolbar. P::Save is a real menu only in the Save row; in
// separators and in buttons without an arrow it merely fills the field. Separators share id 0,
// which is why FindToolbarButton refuses that id.
constexpr ToolbarButton kToolbar[] = {
    {kCmdNew, "New", "XNEW", K::Plain, P::Save},
    {kCmdOpen, "Open", "XOPEN", K::Plain, P::Save},
    {kCmdSave, "Save", "XSAVE", K::Dropdown, P::Save},
    {0, "", "", K::Separator, P::Save},
    {kCmdCreateCloud, "Create Cloud", "XCREATE", K::Plain, P::Save},
    {0, "", "", K::Separator, P::Save},
    {kCmdPatternsButton, "Patterns", "XPATTERNS", K::Dropdown, P::Patterns},
    {kCmdWordsButton, "Words", "XWORDS", K::CheckDropdown, P::Words},
    {kCmdFontButton, "Font", "XFONTS", K::Dropdown, P::Font},
    {kCmdImageButton, "Image", "XIMAGE", K::CheckDropdown, P::Image},
    {kCmdColorsButton, "Colors", "XCOLORS", K::Dropdown, P::Colors},
    {kCmdSettingsButton, "Settings", "XSETTINGS", K::Dropdown, P::Settings},
    {kCmdLock, "Lock", "XLOCK", K::Check, P::Save},
    {0, "", "", K::Separator, P::Save},
    {kCmdHelp, "Help", "XHELP", K::Dropdown, P::Help},
    {0, "", "", K::Separator, P::Save},
    {kCmdUndo, "Undo", "XUNDO", K::Plain, P::Save},
    {kCmdRedo, "Redo", "XREDO", K::Plain, P::Save},
};

// Builds a command row. The submenu field keeps its default, which means nothing for a command.
constexpr MenuItem Item(int id, const char* label, Mark mark = Mark::None) {
    return {ItemKind::Command, id, label, mark};
}
// One constant serves as every separator, so all of them carry the same id and cannot be told
// apart by it.
constexpr MenuItem kSep{ItemKind::Separator, kCmdSeparator, "", Mark::None};

// Position here, not the id, decides where an item stands: the Alpha list of visible words is 628
// and comes before the Freq list, 601.
constexpr MenuItem kHelpMenu[] = {
    Item(kCmdCloudSettings, "Cloud Settings"),
    kSep,
    Item(kCmdVisibleWordsAlpha, "Visible Word List (Alpha)"),
    Item(kCmdVisibleWordsFreq, "Visible Word List (Freq)"),
    kSep,
    Item(kCmdCompleteWordsAlpha, "Complete Word List (Alpha)"),
    Item(kCmdCompleteWordsFreq, "Complete Word List (Freq)"),
    kSep,
    Item(kCmdSkippedWords, "Skipped Word List"),
    Item(kCmdExcludedWordList, "Excluded Word List"),
    Item(kCmdInfrequentWords, "Infrequent Word List"),
    Item(kCmdShortWords, "Short Word List"),
};

// The four schemes and the twelve palettes stand in two blocks but exclude each other, because all
// sixteen radio rows store into ColorScheme through kChoices. A new radio item here needs a row
// there, and a new check item needs one in kSwitches; the same holds for the other menus.
constexpr MenuItem kColorsMenu[] = {
    Item(kCmdColorBackground, "Background ..."),
    Item(kCmdColorLowest, "Lowest Frequency Word ..."),
    Item(kCmdColorHighest, "Highest Frequency Word ..."),
    Item(kCmdCustomColorList, "Custom Color List ..."),
    Item(kCmdMaskColor, "Mask Exclusion Color ..."),
    kSep,
    Item(kCmdSchemeGradient, "Gradient", Mark::Radio),
    Item(kCmdSchemeRandom, "Random", Mark::Radio),
    Item(kCmdSchemeFullSpectrum, "Full Spectrum", Mark::Radio),
    Item(kCmdSchemeCustomList, "Custom List", Mark::Radio),
    kSep,
    Item(kCmdKeepColours, "Keep Colours", Mark::Check),
    kSep,
    Item(kCmdFirstPalette + 0, "Viridis", Mark::Radio),
    Item(kCmdFirstPalette + 1, "Magma", Mark::Radio),
    Item(kCmdFirstPalette + 2, "Cividis", Mark::Radio),
    Item(kCmdFirstPalette + 3, "Blues", Mark::Radio),
    Item(kCmdFirstPalette + 4, "Greens", Mark::Radio),
    Item(kCmdFirstPalette + 5, "Oranges", Mark::Radio),
    Item(kCmdFirstPalette + 6, "Purples", Mark::Radio),
    Item(kCmdFirstPalette + 7, "Reds", Mark::Radio),
    Item(kCmdFirstPalette + 8, "Dark2", Mark::Radio),
    Item(kCmdFirstPalette + 9, "Set1", Mark::Radio),
    Item(kCmdFirstPalette + 10, "Set2", Mark::Radio),
    Item(kCmdFirstPalette + 11, "Paired", Mark::Radio),
    kSep,
    Item(kCmdReadableColours, "Readable Colours", Mark::Check),
};

// Time Limit draws on two settings: its check mark comes from LimitTime through kSwitches, and the
// number in its label from MaxTime through kValueLabels.
constexpr MenuItem kSettingsMenu[] = {
    Item(kCmdHideTextBox, "Hide TextBox", Mark::Check),
    Item(kCmdShowFileName, "Show File Name in Caption", Mark::Check),
    Item(kCmdTimeLimit, "Time Limit", Mark::Check),
};

// The "Select Mask" row names no submenu and so gets the field's default, PopupMenu::MaskList.
// Changing that default in MenuItem would hang another menu here. The eight radio rows all store
// into Pattern, although separators divide them.
constexpr MenuItem kPatternsMenu[] = {
    Item(kCmdPatternRandom, "Random", Mark::Radio),
    kSep,
    Item(kCmdPatternHorizontalFrequency, "Horizontal (Frequency)", Mark::Radio),
    Item(kCmdPatternHorizontalRandom, "Horizontal (Random)", Mark::Radio),
    Item(kCmdPatternHorizontalLength, "Horizontal (Length)", Mark::Radio),
    Item(kCmdPatternHorizontalAlpha, "Horizontal (Alpha)", Mark::Radio),
    kSep,
    Item(kCmdPatternMask, "Mask", Mark::Radio),
    kSep,
    {ItemKind::Submenu, 0, "Select Mask", Mark::None},
    Item(kCmdOpenMaskFolder, "Open Mask Folder"),
    kSep,
    Item(kCmdPatternTight, "Tight", Mark::Radio),
    Item(kCmdPatternTightMask, "Tight Mask", Mark::Radio),
    kSep,
    Item(kCmdFitAllWords, "Fit All Words", Mark::Check),
    kSep,
    Item(kCmdFillCanvas, "Fill Canvas", Mark::Check),
    Item(kCmdFillShare, "Fill Share ..."),
};

// Fixed Font is the switch and Fixed Font Size the number that goes with it; they are separate
// commands with separate settings. The three size rows also have a row in kValueLabels, whose text
// includes the current size.
constexpr MenuItem kFontMenu[] = {
    Item(kCmdSelectFont, "Select Font ..."),
    kSep,
    Item(kCmdFontSizeMin, "Min Font Size ..."),
    Item(kCmdFontSizeMax, "Max Font Size ..."),
    kSep,
    Item(kCmdBold, "Bold", Mark::Check),
    Item(kCmdItalic, "Italic", Mark::Check),
    kSep,
    Item(kCmdFixedFont, "Fixed Font", Mark::Check),
    Item(kCmdFixedFontSize, "Fixed Font Size"),
};

// The first five commands have value labels, so the text given here is only what they are built
// with. Common Words must name its submenu, since the default would be the mask list.
constexpr MenuItem kWordsMenu[] = {
    Item(kCmdMaxWordCount, "Max Words to Display ..."),
    kSep,
    Item(kCmdMinWordWidth, "Min Word Width ..."),
    Item(kCmdMinFrequency, "Minimum Frequency ..."),
    kSep,
    Item(kCmdWordMarginHor, "Word Margin (Hor) ..."),
    Item(kCmdWordMarginVert, "Word Margin (Vert) ..."),
    kSep,
    Item(kCmdAllowedCharacters, "Allowed Character List ..."),
    Item(kCmdEditExcludedWords, "Excluded Words ..."),
    kSep,
    Item(kCmdExcludeSelectedWords, "Exclude Selected Words", Mark::Check),
    Item(kCmdDisplayFrequency, "Display Frequency", Mark::Check),
    Item(kCmdAllowRotation, "Allow Rotation", Mark::Check),
    Item(kCmdFastRemoval, "Fast Word Removal", Mark::Check),
    Item(kCmdBaseline, "Baseline Alignment (Hor)", Mark::Check),
    kSep,
    Item(kCmdLettersOfEveryLanguage, "Letters of Every Language", Mark::Check),
    Item(kCmdMergePlurals, "Merge Plurals", Mark::Check),
    Item(kCmdPhrases, "Phrases", Mark::Check),
    kSep,
    {ItemKind::Submenu, 0, "Common Words", Mark::None, PopupMenu::CommonWords},
};

// Export Picture has an id of its own here, 681, apart from the Save menu's 680, so both ids need
// a handler.
constexpr MenuItem kImageMenu[] = {
    Item(kCmdSelectBackground, "Select Background Image ..."),
    kSep,
    Item(kCmdCopyCloudImage, "Copy Cloud Image To Clipboard"),
    Item(kCmdSaveCloudImage, "Save Cloud Image To File"),
    kSep,
    Item(kCmdDisplayBackground, "Display Background Image", Mark::Check),
    Item(kCmdGrayScale, "GrayScale Image", Mark::Check),
    Item(kCmdMaskAsBackground, "Mask As Background Image", Mark::Check),
    kSep,
    Item(kCmdExportPictureImage, "Export Picture..."),
};

// Recent Clouds names a menu that has no row in kMenus; its items depend on the files saved and
// cannot be listed here.
constexpr MenuItem kSaveMenu[] = {
    Item(kCmdSaveCloudAs, "Save Cloud As ..."),
    Item(kCmdExportPicture, "Export Picture..."),
    kSep,
    {ItemKind::Submenu, 0, "Recent Clouds", Mark::None, PopupMenu::RecentClouds},
};

// The order of the rows is the build order that PopupMenuTables promises. Only menus with fixed
// items appear. The spans point at the arrays above, so their lengths follow when a row is added.
constexpr PopupMenuTable kMenus[] = {
    {P::Help, kHelpMenu},         {P::Colors, kColorsMenu}, {P::Settings, kSettingsMenu},
    {P::Patterns, kPatternsMenu}, {P::Font, kFontMenu},     {P::Words, kWordsMenu},
    {P::Image, kImageMenu},       {P::Save, kSaveMenu},
};

// Cloud and App each set one pointer and leave the other null, which keeps the rule that a
// SettingField names a single place.
constexpr SettingField Cloud(int32_t CloudSettings::*field) {
    return {field, nullptr};
}
constexpr SettingField App(int32_t AppSettings::*field) {
    return {nullptr, field};
}

// Columns: item id, flag, button that is the same command, whether the button's pressed state
// mirrors the flag, and an optional bit. Merge Plurals and Phrases share the WordForms field, so a
// change to one must touch its own bit and leave the rest. Draw Boundary and Lock have no menu
// item: the first is reached by its shortcut, the second by its button.
constexpr SwitchSpec kSwitches[] = {
    {kCmdBold, Cloud(&CloudSettings::FontBold), 0, false},
    {kCmdItalic, Cloud(&CloudSettings::FontItalic), 0, false},
    {kCmdFixedFont, Cloud(&CloudSettings::FixedFont), 0, false},
    {kCmdExcludeSelectedWords, Cloud(&CloudSettings::HideExcludedWords), 0, false},
    {kCmdDisplayFrequency, Cloud(&CloudSettings::ShowFrequency), kCmdWordsButton, true},
    {kCmdAllowRotation, Cloud(&CloudSettings::AllowRotation), 0, false},
    {kCmdFastRemoval, Cloud(&CloudSettings::FastRemoval), 0, false},
    {kCmdBaseline, Cloud(&CloudSettings::Baseline), 0, false},
    {kCmdDisplayBackground, Cloud(&CloudSettings::UseBGImage), kCmdImageButton, true},
    {kCmdGrayScale, Cloud(&CloudSettings::GrayScale), 0, false},
    {kCmdMaskAsBackground, Cloud(&CloudSettings::MaskAsBGImage), 0, false},
    {kCmdHideTextBox, App(&AppSettings::HideText), kCmdSettingsButton, false},
    {kCmdShowFileName, App(&AppSettings::ShowName), 0, false},
    {kCmdTimeLimit, App(&AppSettings::LimitTime), 0, false},
    {kCmdDrawBoundary, Cloud(&CloudSettings::DrawBoundary), 0, false},
    {kCmdLock, Cloud(&CloudSettings::CloudLock), kCmdLock, true},
    {kCmdFitAllWords, Cloud(&CloudSettings::FitAllWords), 0, false},
    {kCmdKeepColours, Cloud(&CloudSettings::KeepColours), 0, false},
    {kCmdFillCanvas, Cloud(&CloudSettings::FillCanvas), 0, false},
    {kCmdReadableColours, Cloud(&CloudSettings::ReadableColours), 0, false},
    {kCmdLettersOfEveryLanguage, Cloud(&CloudSettings::LettersOfEveryLanguage), 0, false},
    {kCmdMergePlurals, Cloud(&CloudSettings::WordForms), 0, false, kWordFormsMergePlurals},
    {kCmdPhrases, Cloud(&CloudSettings::WordForms), 0, false, kWordFormsPhrases},
};

// Rows with the same field form one radio group. The palette rows must agree with the labels in
// kColorsMenu: kCmdFirstPalette + 3 is 773, is labelled "Blues" there and stores kSchemeBlues
// here. Shifting one table alone would make an item pick its neighbour's palette.
constexpr ChoiceSpec kChoices[] = {
    {kCmdSchemeGradient, Cloud(&CloudSettings::ColorScheme), kSchemeGradient},
    {kCmdSchemeRandom, Cloud(&CloudSettings::ColorScheme), kSchemeRandom},
    {kCmdSchemeFullSpectrum, Cloud(&CloudSettings::ColorScheme), kSchemeSpectrum},
    {kCmdSchemeCustomList, Cloud(&CloudSettings::ColorScheme), kSchemeCustomList},
    {kCmdFirstPalette + 0, Cloud(&CloudSettings::ColorScheme), kSchemeViridis},
    {kCmdFirstPalette + 1, Cloud(&CloudSettings::ColorScheme), kSchemeMagma},
    {kCmdFirstPalette + 2, Cloud(&CloudSettings::ColorScheme), kSchemeCividis},
    {kCmdFirstPalette + 3, Cloud(&CloudSettings::ColorScheme), kSchemeBlues},
    {kCmdFirstPalette + 4, Cloud(&CloudSettings::ColorScheme), kSchemeGreens},
    {kCmdFirstPalette + 5, Cloud(&CloudSettings::ColorScheme), kSchemeOranges},
    {kCmdFirstPalette + 6, Cloud(&CloudSettings::ColorScheme), kSchemePurples},
    {kCmdFirstPalette + 7, Cloud(&CloudSettings::ColorScheme), kSchemeReds},
    {kCmdFirstPalette + 8, Cloud(&CloudSettings::ColorScheme), kSchemeDark2},
    {kCmdFirstPalette + 9, Cloud(&CloudSettings::ColorScheme), kSchemeSet1},
    {kCmdFirstPalette + 10, Cloud(&CloudSettings::ColorScheme), kSchemeSet2},
    {kCmdFirstPalette + 11, Cloud(&CloudSettings::ColorScheme), kSchemePaired},
    {kCmdPatternRandom, Cloud(&CloudSettings::Pattern), kPatternRandom},
    {kCmdPatternHorizontalFrequency, Cloud(&CloudSettings::Pattern), kPatternHorizontalFrequency},
    {kCmdPatternHorizontalRandom, Cloud(&CloudSettings::Pattern), kPatternHorizontalRandom},
    {kCmdPatternHorizontalLength, Cloud(&CloudSettings::Pattern), kPatternHorizontalLength},
    {kCmdPatternHorizontalAlpha, Cloud(&CloudSettings::Pattern), kPatternHorizontalAlpha},
    {kCmdPatternMask, Cloud(&CloudSettings::Pattern), kPatternMask},
    {kCmdPatternTight, Cloud(&CloudSettings::Pattern), kPatternTight},
    {kCmdPatternTightMask, Cloud(&CloudSettings::Pattern), kPatternTightMask},
};

// The text before the number repeats the menu label, so renaming an item means changing both. The
// Mask row has an empty field on purpose: ValueLabelText then shows the mask's name instead of a
// number.
constexpr ValueLabelSpec kValueLabels[] = {
    {kCmdMinWordWidth, "Min Word Width (", Cloud(&CloudSettings::MinWordWidth), ") ..."},
    {kCmdMaxWordCount, "Max Words to Display (", Cloud(&CloudSettings::MaxWordCount), ") ..."},
    {kCmdMinFrequency, "Minimum Frequency (", Cloud(&CloudSettings::LowestAllowedFrequency),
     ") ..."},
    {kCmdWordMarginHor, "Word Margin (Hor) (", Cloud(&CloudSettings::WordMarginHor), ") ..."},
    {kCmdWordMarginVert, "Word Margin (Vert) (", Cloud(&CloudSettings::WordMarginVert), ") ..."},
    {kCmdFontSizeMin, "Min Font Size (", Cloud(&CloudSettings::FontSizeMin), ") ..."},
    {kCmdFontSizeMax, "Max Font Size (", Cloud(&CloudSettings::FontSizeMax), ") ..."},
    {kCmdFixedFontSize, "Fixed Font Size (", Cloud(&CloudSettings::FixedFontSize), ") ..."},
    {kCmdPatternMask, "Mask (", {}, ")"},
    {kCmdTimeLimit, "Time Limit (", App(&AppSettings::MaxTime), " sec)"},
};

// Several keys may send one command: Redo has two, and Create Cloud has three, as Qt reports the
// main Return key and the keypad's Enter as different keys. Ctrl+S opens Cloud Settings and does
// not save; Save Cloud As is on Ctrl+Shift+S.
constexpr ShortcutSpec kShortcuts[] = {
    {QKeyCombination(Qt::Key_F1), kCmdHelp},
    {Qt::CTRL | Qt::Key_H, kCmdCopyBackgroundImage},
    {Qt::CTRL | Qt::Key_I, kCmdCopyCloudImage},
    {Qt::CTRL | Qt::Key_S, kCmdCloudSettings},
    {Qt::CTRL | Qt::Key_T, kCmdDrawBoundary},
    {Qt::CTRL | Qt::Key_M, kCmdCopyMaskImage},
    {Qt::CTRL | Qt::Key_D, kCmdTraceToggle},
    {Qt::CTRL | Qt::Key_E, kCmdTraceClear},
    {Qt::CTRL | Qt::Key_Left, kCmdNudgeLeft},
    {Qt::CTRL | Qt::Key_Right, kCmdNudgeRight},
    {Qt::CTRL | Qt::Key_Up, kCmdNudgeUp},
    {Qt::CTRL | Qt::Key_Down, kCmdNudgeDown},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_E, kCmdExportPicture},
    {Qt::CTRL | Qt::Key_Z, kCmdUndo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kCmdRedo},
    {Qt::CTRL | Qt::Key_Y, kCmdRedo},
    {Qt::CTRL | Qt::Key_N, kCmdNew},
    {Qt::CTRL | Qt::Key_O, kCmdOpen},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, kCmdSaveCloudAs},
    {Qt::CTRL | Qt::Key_Return, kCmdCreateCloud},
    {Qt::CTRL | Qt::Key_Enter, kCmdCreateCloud},
    {QKeyCombination(Qt::Key_F5), kCmdCreateCloud},
    {QKeyCombination(Qt::Key_F10), kCmdToolbarMenus},
};

// "Settings" shares its first letter with "Save".
constexpr MenuLetter kMenuLetters[] = {
    {kCmdSave, 'S'},           {kCmdPatternsButton, 'P'}, {kCmdWordsButton, 'W'},
    {kCmdFontButton, 'F'},     {kCmdImageButton, 'I'},    {kCmdColorsButton, 'C'},
    {kCmdSettingsButton, 't'}, {kCmdHelp, 'H'},
};

// Works for any table whose rows have an `id`. Taking the array by reference keeps its length, and
// the return type follows the row type.
template <typename Table>
auto FindById(const Table& table, int id) -> decltype(&table[0]) {
    // The scan stops at the first match, so of two rows with the same id the later one would never
    // be found.
    auto found = std::find_if(std::begin(table), std::end(table),
                              [id](const auto& row) { return row.id == id; });
    return found == std::end(table) ? nullptr : &*found;
}

}  // namespace

std::span<const ToolbarButton> ToolbarButtons() {
    TRACE_ENTRY();
    return kToolbar;
}

const ToolbarButton* FindToolbarButton(int id) {
    TRACE_ENTRY();
    // Without this test, id 0 would find the first separator and return it as if it were a button.
    if (id == 0) return nullptr;
    return FindById(kToolbar, id);
}

std::span<const PopupMenuTable> PopupMenuTables() {
    TRACE_ENTRY();
    return kMenus;
}

std::span<const MenuItem> MenuItems(PopupMenu menu) {
    TRACE_ENTRY();
    for (const PopupMenuTable& table : kMenus)
        if (table.menu == menu) return table.items;
    // The mask list, the common words and the recent clouds end here: they have no fixed items, so
    // an empty span is a normal answer.
    return {};
}

// Returns the setting itself, so assigning to the result changes it. The field must name a
// setting: an empty one, like that of the Mask label, has nothing to refer to. For a cloud field,
// engine.doc must hold a document.
int32_t& SettingValue(Engine& engine, SettingField field) {
    TRACE_ENTRY();
    if (field.cloud) return engine.doc->Settings.*field.cloud;
    return engine.settings.*field.app;
}

// Reads a copy of the value, and unlike the writable form it accepts an empty field, for which it
// gives 0.
int32_t SettingValue(const Engine& engine, SettingField field) {
    TRACE_ENTRY();
    if (field.cloud) return engine.doc->Settings.*field.cloud;
    if (field.app) return engine.settings.*field.app;
    return 0;
}

std::span<const SwitchSpec> Switches() {
    TRACE_ENTRY();
    return kSwitches;
}

const SwitchSpec* FindSwitch(int id) {
    TRACE_ENTRY();
    // Item ids are tried first, then button ids. Lock is found in this first pass, since its item
    // id and button id are both 411; the Words button, 408, is found only in the second and yields
    // Display Frequency.
    if (const SwitchSpec* byItem = FindById(kSwitches, id)) return byItem;
    // Most switches have buttonId 0, meaning no button. The test for 0 keeps a lookup of id 0 from
    // returning the first of them, Bold.
    for (const SwitchSpec& spec : kSwitches)
        if (spec.buttonId != 0 && spec.buttonId == id) return &spec;
    return nullptr;
}

std::span<const ChoiceSpec> Choices() {
    TRACE_ENTRY();
    return kChoices;
}

// Gives nullptr for an id that is not a radio item, so callers can use it to ask whether a command
// is a choice.
const ChoiceSpec* FindChoice(int id) {
    TRACE_ENTRY();
    return FindById(kChoices, id);
}

std::span<const ValueLabelSpec> ValueLabels() {
    TRACE_ENTRY();
    return kValueLabels;
}

// Example: "art/Big Star .png" loses its folder and becomes "Big Star .png", then "Big Star "
// without the extension, then "Big Star". Only the last extension goes, so "a.b.png" gives "a.b".
// An empty name gives an empty result.
std::string MaskDisplayName(std::string_view maskName) {
    TRACE_ENTRY();
    // The folder is cut before the dot is looked for; otherwise "v1.2/star" would lose everything
    // after "v1".
    size_t cut = maskName.find_last_of("\\/:");
    std::string_view name = cut == std::string_view::npos ? maskName : maskName.substr(cut + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    size_t first = name.find_first_not_of(' ');
    // Nothing but blanks is left, as with ".png", whose only dot comes first. Returning here keeps
    // npos out of the substr below.
    if (first == std::string_view::npos) return {};
    size_t last = name.find_last_not_of(' ');
    // Both positions are inclusive, hence the + 1: for "Big Star " they are 0 and 7, which gives 8
    // characters.
    return std::string(name.substr(first, last - first + 1));
}

// Example: with MinWordWidth at 12 the label reads "Min Word Width (12) ...", and with MaxTime at
// 30 "Time Limit (30 sec)". With no mask name set, the Mask label reads "Mask ()".
std::string ValueLabelText(const Engine& engine, const ValueLabelSpec& spec) {
    TRACE_ENTRY();
    // The field is tested first because SettingValue would answer 0 for an empty one, and the Mask
    // label would then show a number.
    std::string value =
        spec.value.cloud || spec.value.app
            ? std::to_string(SettingValue(engine, spec.value))
            : MaskDisplayName(FieldText(*engine.doc, engine.doc->Settings.MaskName));
    return spec.before + value + spec.after;
}

std::span<const ShortcutSpec> Shortcuts() {
    TRACE_ENTRY();
    return kShortcuts;
}

std::span<const MenuLetter> MenuLetters() {
    TRACE_ENTRY();
    return kMenuLetters;
}

// FindById does not fit here because these rows are keyed by `buttonId`. Only the eight buttons
// with a dropdown have a letter; for others, such as New or Lock, the answer is nullptr.
const MenuLetter* FindMenuLetter(int buttonId) {
    TRACE_ENTRY();
    for (const MenuLetter& letter : kMenuLetters)
        if (letter.buttonId == buttonId) return &letter;
    return nullptr;
}

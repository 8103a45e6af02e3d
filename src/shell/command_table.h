#pragma once
// The command ids of the toolbar, its popup menus and the keyboard shortcuts,
// together with what each shows: labels, check and radio marks, value labels.
// The menus, the toolbar and the command dispatch read these tables, so each id,
// label and key lives in one place.

#include <QKeyCombination>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "source/text_box_commands.h"

struct AppSettings;
struct CloudSettings;
struct Engine;

// Every QAction, button and clickable control of the main window calls this
// with its command id; the code is the notification code (0 for a plain click).
using CommandTrigger = std::function<void(int id, int code)>;

// Esc: the window layer's cancel command.
constexpr int kCmdEsc = 2;

// Toolbar buttons.
constexpr int kCmdCreateCloud = 400;
constexpr int kCmdFontButton = 401;
constexpr int kCmdColorsButton = 402;
constexpr int kCmdSettingsButton = 403;
constexpr int kCmdHelp = 404;
constexpr int kCmdSave = 405;
constexpr int kCmdOpen = 406;
constexpr int kCmdNew = 407;
constexpr int kCmdWordsButton = 408;
constexpr int kCmdImageButton = 409;
constexpr int kCmdPatternsButton = 410;
constexpr int kCmdLock = 411;

// Controls of the main window. 501, 505 and 506 also arrive as commands.
constexpr int kCtlCanvas = 502;
constexpr int kCtlStatusBar = 503;
constexpr int kCtlToolbar = 504;
constexpr int kCtlColorLo = 505;
constexpr int kCtlColorHi = 506;
constexpr int kCtlGradientStrip = 508;

// Every separator of every menu; never acted on.
constexpr int kCmdSeparator = 600;

// Items of the toolbar's popup menus.
constexpr int kCmdVisibleWordsFreq = 601;
constexpr int kCmdColorBackground = 603;
constexpr int kCmdColorLowest = 604;
constexpr int kCmdColorHighest = 605;
constexpr int kCmdMinWordWidth = 606;
constexpr int kCmdMaxWordCount = 607;
constexpr int kCmdSchemeCustomList = 608;
constexpr int kCmdAllowedCharacters = 609;
constexpr int kCmdHideTextBox = 610;
constexpr int kCmdFontSizeMax = 611;
constexpr int kCmdFontSizeMin = 612;
constexpr int kCmdCopyCloudImage = 613;
constexpr int kCmdSaveCloudImage = 614;
constexpr int kCmdDisplayBackground = 615;
constexpr int kCmdSelectBackground = 616;
constexpr int kCmdBold = 618;
constexpr int kCmdItalic = 619;
constexpr int kCmdEditExcludedWords = 620;
constexpr int kCmdExcludeSelectedWords = 621;
constexpr int kCmdMinFrequency = 622;
constexpr int kCmdDisplayFrequency = 623;
constexpr int kCmdAllowRotation = 624;
constexpr int kCmdSaveCloudAs = 625;
constexpr int kCmdShowFileName = 626;
constexpr int kCmdCloudSettings = 627;
constexpr int kCmdVisibleWordsAlpha = 628;
constexpr int kCmdGrayScale = 630;
constexpr int kCmdSchemeGradient = 632;
constexpr int kCmdSchemeRandom = 633;
constexpr int kCmdSchemeFullSpectrum = 634;
constexpr int kCmdSelectFont = 635;
constexpr int kCmdWordMarginHor = 636;
constexpr int kCmdCustomColorList = 639;
constexpr int kCmdBaseline = 641;
constexpr int kCmdMaskAsBackground = 642;
constexpr int kCmdMaskColor = 643;
constexpr int kCmdTimeLimit = 644;
constexpr int kCmdOpenMaskFolder = 645;
constexpr int kCmdWordMarginVert = 646;
constexpr int kCmdFastRemoval = 650;
constexpr int kCmdSkippedWords = 651;
constexpr int kCmdExcludedWordList = 652;
constexpr int kCmdCompleteWordsAlpha = 653;
constexpr int kCmdCompleteWordsFreq = 654;
constexpr int kCmdInfrequentWords = 655;
constexpr int kCmdShortWords = 656;
constexpr int kCmdFixedFont = 657;
constexpr int kCmdFixedFontSize = 658;
// "Export Picture...": the Save menu's item (with the shortcut) and the Image menu's.
constexpr int kCmdExportPicture = 680;  // Ctrl+Shift+E
constexpr int kCmdExportPictureImage = 681;
constexpr int kCmdPatternHorizontalRandom = 750;
constexpr int kCmdPatternHorizontalFrequency = 751;
constexpr int kCmdPatternHorizontalLength = 752;
constexpr int kCmdPatternHorizontalAlpha = 753;
constexpr int kCmdPatternRandom = 754;
constexpr int kCmdPatternMask = 755;
constexpr int kCmdPatternTight = 756;
constexpr int kCmdPatternTightMask = 757;
constexpr int kCmdFitAllWords = 758;
constexpr int kCmdFillCanvas = 759;
constexpr int kCmdFillShare = 760;
constexpr int kCmdReadableColours = 761;
constexpr int kCmdKeepColours = 762;
// The palette schemes, in the order of their scheme values.
constexpr int kCmdFirstPalette = 770;
constexpr int kCmdLastPalette = 781;

// Commands whose only source is a shortcut key.
constexpr int kCmdCopyBackgroundImage = 617;  // Ctrl+H
constexpr int kCmdDrawBoundary = 637;         // Ctrl+T
constexpr int kCmdCopyMaskImage = 647;        // Ctrl+M
constexpr int kCmdNudgeLeft = 663;            // Ctrl+Left, also an item of the word menu
constexpr int kCmdNudgeRight = 664;
constexpr int kCmdNudgeUp = 665;
constexpr int kCmdNudgeDown = 666;
constexpr int kCmdTraceToggle = 671;  // Ctrl+D
constexpr int kCmdTraceClear = 672;   // Ctrl+E
// Word rules beyond the 8-bit ones, at the end of the Words menu.
constexpr int kCmdLettersOfEveryLanguage = 690;
constexpr int kCmdMergePlurals = 691;
constexpr int kCmdPhrases = 692;
// The "Common Words" submenu: one check item per list, in list order.
constexpr int kCmdFirstCommonWords = 1201;
constexpr int kCmdLastCommonWords = 1299;

// The undo history and the recent clouds.
constexpr int kCmdUndo = 900;              // Ctrl+Z
constexpr int kCmdRedo = 901;              // Ctrl+Shift+Z, Ctrl+Y
constexpr int kCmdToolbarMenus = 902;      // F10 (and Alt alone): the toolbar's menus
constexpr int kCmdRecentCloudFirst = 910;  // "Recent Clouds", newest first
constexpr int kCmdRecentCloudLast = 917;

// The mask list submenu: 1000 is its "<no masks found>" item, 1001 to 1100 the files.
constexpr int kCmdNoMasks = 1000;
constexpr int kCmdFirstMask = 1001;
constexpr int kCmdLastMask = 1100;

// ---------------------------------------------------------------------------
// Popup menus, in the order they are built. The mask list comes first; it is
// hung into the Patterns menu as "Select Mask".
// The common-word lists hang at the end of the Words menu, the recent clouds
// at the end of the Save menu.
enum class PopupMenu {
    MaskList,
    Help,
    Colors,
    Settings,
    Patterns,
    Font,
    Words,
    Image,
    Save,
    CommonWords,
    RecentClouds
};
constexpr int kPopupMenuCount = 11;

enum class ButtonKind { Separator, Plain, Dropdown, Check, CheckDropdown };

struct ToolbarButton {
    int id;             // 0 for a separator
    const char* label;  // shown under the icon
    const char* icon;   // icon resource name, "" for a separator
    ButtonKind kind;
    PopupMenu menu;  // what the arrow opens; meaningful for the two dropdown kinds only
};

// The fifteen positions of the toolbar, left to right.
std::span<const ToolbarButton> ToolbarButtons();
const ToolbarButton* FindToolbarButton(int id);

enum class ItemKind { Command, Separator, Submenu };
enum class Mark { None, Check, Radio };

struct MenuItem {
    ItemKind kind;
    int id;             // kCmdSeparator for separators, 0 for the submenu item
    const char* label;  // label as built; RefreshMenuLabels may write a value label over it
    Mark mark;
    PopupMenu submenu = PopupMenu::MaskList;  // the submenu item's menu
};

struct PopupMenuTable {
    PopupMenu menu;
    std::span<const MenuItem> items;  // in menu order
};

// Help, Colors, Settings, Patterns, Font, Words, Image and Save, in build order.
// The mask list has no table: it is built empty and filled when it opens.
std::span<const PopupMenuTable> PopupMenuTables();
std::span<const MenuItem> MenuItems(PopupMenu menu);

// ---------------------------------------------------------------------------
// Where a 0/1 flag or a choice lives: a field of the cloud's settings or of the
// installation's settings (exactly one of the two is set).
struct SettingField {
    int32_t CloudSettings::*cloud = nullptr;
    int32_t AppSettings::*app = nullptr;
};

int32_t& SettingValue(Engine& engine, SettingField field);
int32_t SettingValue(const Engine& engine, SettingField field);

// A switch: a command that flips a 0/1 flag whose state its menu item shows as
// a check mark. `buttonId` is the toolbar button that is the same command
// (0 when none); `buttonShowsFlag` says whether that button's pressed state
// mirrors the flag (the Words, Image and Lock buttons) or not (Settings).
struct SwitchSpec {
    int id;
    SettingField flag;
    int buttonId;
    bool buttonShowsFlag;
    int32_t bit = 0;  // 0: the flag is 0 or 1; else the one bit of the flag it flips
};

std::span<const SwitchSpec> Switches();
// The switch of a menu item or of its toolbar button; nullptr when `id` is none.
const SwitchSpec* FindSwitch(int id);

// A choice: a radio item that stores `value` into `field`.
struct ChoiceSpec {
    int id;
    SettingField field;
    int32_t value;
};

// The colour scheme group (632, 633, 634, 608) then the pattern group in menu
// order (754, 751, 750, 752, 753, 755).
std::span<const ChoiceSpec> Choices();
const ChoiceSpec* FindChoice(int id);

// A label that shows a current value: before + value + after. A value label
// with neither field set shows the mask name of `MaskName`.
struct ValueLabelSpec {
    int id;
    const char* before;
    SettingField value;
    const char* after;
};

// The ten value labels in the order RefreshMenuLabels writes them.
std::span<const ValueLabelSpec> ValueLabels();
// The label text for the current settings (8-bit text).
std::string ValueLabelText(const Engine& engine, const ValueLabelSpec& spec);
// `MaskName` reduced to its file name: the text after the last "\", "/" or ":",
// without its last extension, stripped of blanks at both ends.
std::string MaskDisplayName(std::string_view maskName);

// ---------------------------------------------------------------------------
struct ShortcutSpec {
    QKeyCombination key;
    int id;
};

// The keyboard shortcuts; each sends its command id as if its menu item had been chosen.
std::span<const ShortcutSpec> Shortcuts();

// The underlined letter of each toolbar menu's label: Alt and the letter opens
// that menu, as a menu bar's titles do. The labels stay as ToolbarButtons()
// has them; the letter is marked where the button shows its label.
struct MenuLetter {
    int buttonId;
    char letter;  // as it appears in the label
};
std::span<const MenuLetter> MenuLetters();
const MenuLetter* FindMenuLetter(int buttonId);

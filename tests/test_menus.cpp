/*
 * Checks the tables behind the menus without opening a window. The tests compare label texts with
 * the values held in an Engine, look up switches and choices by command id, and flip settings
 * through the flag a switch names. Most start from ResetEngine, so expected texts rest on the
 * reset values plus one fixed time limit.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "shell/command_table.h"

namespace {

Engine ResetEngine() {
    Engine engine;
    ResetCloud(*engine.doc, "/opt/tagwisp/");
    // The time limit belongs to the application settings, not to the document passed to
    // ResetCloud, so it is set here for a known label.
    engine.settings.MaxTime = 7;
    return engine;
}

// The cases cover both kinds of slash, a bare drive prefix, outer blanks, and a name that is
// nothing but an extension, which yields an empty string.
TEST(CommandTable, MaskDisplayNameKeepsOnlyTheFileNameWithoutItsLastExtension) {
    const std::map<std::string, std::string> cases = {
        {"/opt/tagwisp/masks/circle.bmp", "circle"},
        {"C:\\clouds\\masks\\heart.shape.bmp", "heart.shape"},
        {"/masks/star", "star"},
        {"D:star.bmp", "star"},
        {"  padded name .bmp", "padded name"},
        {"/a.b/plain", "plain"},  // a dot in the folder is not an extension
        {"noext", "noext"},
        {"/masks/.bmp", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(MaskDisplayName(path), name) << path;
}

TEST(CommandTable, ValueLabelsAfterAResetCarryTheResetValues) {
    Engine engine = ResetEngine();
    const std::map<int, std::string> expected = {
        {kCmdMinWordWidth, "Min Word Width (2) ..."},
        {kCmdMaxWordCount, "Max Words to Display (99) ..."},
        {kCmdMinFrequency, "Minimum Frequency (1) ..."},
        {kCmdWordMarginHor, "Word Margin (Hor) (5) ..."},
        {kCmdWordMarginVert, "Word Margin (Vert) (0) ..."},
        {kCmdFontSizeMin, "Min Font Size (8) ..."},
        {kCmdFontSizeMax, "Max Font Size (48) ..."},
        {kCmdFixedFontSize, "Fixed Font Size (18) ..."},
        {kCmdPatternMask, "Mask (circle)"},
        {kCmdTimeLimit, "Time Limit (7 sec)"},
    };
    std::map<int, std::string> actual;
    for (const ValueLabelSpec& spec : ValueLabels()) actual[spec.id] = ValueLabelText(engine, spec);
    // Comparing whole maps also fails on a label that is missing or has been added without an
    // expected text.
    EXPECT_EQ(actual, expected);
}

TEST(CommandTable, NegativeValuesAreWrittenWithAMinusSignAndNoBlanks) {
    Engine engine = ResetEngine();
    engine.doc->Settings.WordMarginHor = -3;
    for (const ValueLabelSpec& spec : ValueLabels()) {
        if (spec.id == kCmdWordMarginHor) {
            EXPECT_EQ(ValueLabelText(engine, spec), "Word Margin (Hor) (-3) ...");
        }
    }
}

TEST(CommandTable, EveryMenuItemIdIsUniqueAndEveryMarkHasASource) {
    // One set serves all tables, so an id used in two different menus fails as well as one
    // repeated within a menu.
    std::set<int> seen;
    for (const PopupMenuTable& table : PopupMenuTables()) {
        for (const MenuItem& item : table.items) {
            // Other kinds of item are skipped, so their ids may repeat.
            if (item.kind != ItemKind::Command) continue;
            EXPECT_TRUE(seen.insert(item.id).second) << "id " << item.id << " appears twice";
            if (item.mark == Mark::Check) {
                EXPECT_NE(FindSwitch(item.id), nullptr) << item.id;
            }
            if (item.mark == Mark::Radio) {
                EXPECT_NE(FindChoice(item.id), nullptr) << item.id;
            }
        }
    }
}

// A button may have its own id and still lead to the switch of a menu item, while kCmdLock and
// kCmdDrawBoundary lead to themselves. Ids without a switch, 0 included, must give null.
TEST(CommandTable, ButtonsFindTheSwitchOfTheirMenuItem) {
    const std::map<int, int> cases = {
        {kCmdWordsButton, kCmdDisplayFrequency}, {kCmdImageButton, kCmdDisplayBackground},
        {kCmdSettingsButton, kCmdHideTextBox},   {kCmdLock, kCmdLock},
        {kCmdDrawBoundary, kCmdDrawBoundary},
    };
    for (const auto& [id, switchId] : cases) {
        const SwitchSpec* spec = FindSwitch(id);
        ASSERT_NE(spec, nullptr) << id;
        EXPECT_EQ(spec->id, switchId);
    }
    EXPECT_EQ(FindSwitch(kCmdCreateCloud), nullptr);
    EXPECT_EQ(FindSwitch(0), nullptr);
}

TEST(CommandTable, SwitchFlagsReachTheirSettings) {
    Engine engine = ResetEngine();
    engine.settings.HideText = 0;
    // SettingValue hands back the setting itself, so the exclusive or with 1 turns the stored 0
    // into 1. One switch here reaches the application settings and the other the document, which
    // covers both places.
    SettingValue(engine, FindSwitch(kCmdHideTextBox)->flag) ^= 1;
    EXPECT_EQ(engine.settings.HideText, 1);
    engine.doc->Settings.FontItalic = 0;
    SettingValue(engine, FindSwitch(kCmdItalic)->flag) ^= 1;
    EXPECT_EQ(engine.doc->Settings.FontItalic, 1);
}

}  // namespace

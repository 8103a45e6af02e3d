// The command router, and every command the window offers reaching a handler.
#include <QAction>
#include <QMenu>
#include <set>
#include <utility>
#include <vector>

#include "editing/word_commands.h"
#include "shell/command_router.h"
#include "shell/command_table.h"
#include "source/text_box_menu.h"
#include "test_shell_support.h"

namespace {

// Covers both ways to register, for a single id and for a range, with one log of the calls that
// both handlers write to.
TEST(CommandRouter, DispatchRunsTheHandlerOfTheIdWithItsCode) {
    CommandRouter router;
    std::vector<std::pair<int, int>> calls;
    router.Register(405, [&](int id, int code) { calls.emplace_back(id, code); });
    // This handler logs the id negated, so the log tells which of the two ran: 1001 with code 7
    // appears as {-1001, 7}.
    router.RegisterRange(1001, 1100, [&](int id, int code) { calls.emplace_back(-id, code); });

    EXPECT_TRUE(router.Dispatch(405, 0));
    EXPECT_TRUE(router.Dispatch(1001, 7));
    // Both ends of the range belong to it; 1000 and 1101, just outside, find no handler.
    EXPECT_TRUE(router.Dispatch(1100, 0));
    EXPECT_FALSE(router.Dispatch(1000, 0));
    EXPECT_FALSE(router.Dispatch(1101, 0));
    EXPECT_FALSE(router.Dispatch(406, 0));
    const std::vector<std::pair<int, int>> expected = {{405, 0}, {-1001, 7}, {-1100, 0}};
    EXPECT_EQ(calls, expected);

    EXPECT_TRUE(router.Handles(1050));
    EXPECT_FALSE(router.Handles(0));
    const std::vector<int> ids = router.Ids();
    // The single id 405 plus the 100 ids from 1001 to 1100, in ascending order.
    ASSERT_EQ(ids.size(), 101u);
    EXPECT_EQ(ids.front(), 405);
    EXPECT_EQ(ids[1], 1001);
    EXPECT_EQ(ids.back(), 1100);
}

// Every id that a toolbar button, a menu item, a shortcut key, the text box,
// the word menu or a colour box can send.
std::set<int> OfferedIds(MainWindow& window) {
    // A set, since the same command can be offered in several places. The ids given here are added
    // by hand, the rest from the tables.
    std::set<int> ids = {kCtlTextBox, kCtlColorLo, kCtlColorHi, kCmdEsc};
    for (const ToolbarButton& button : ToolbarButtons())
        if (button.id != 0) ids.insert(button.id);
    for (const PopupMenuTable& table : PopupMenuTables())
        for (const MenuItem& item : table.items)
            if (item.kind == ItemKind::Command) ids.insert(item.id);
    for (const ShortcutSpec& shortcut : Shortcuts()) ids.insert(shortcut.id);
    for (const TextBoxCommand& command : TextBoxCommands()) ids.insert(command.id);
    for (const WordMenuItem& item : WordMenuItems()) ids.insert(item.id);
    for (int id = kCmdNoMasks; id <= kCmdLastMask; ++id) ids.insert(id);
    // And what the built window's actions carry, in case a table was missed.
    for (const QAction* action : window.findChildren<QAction*>())
        if (action->data().isValid()) ids.insert(action->data().toInt());
    return ids;
}

using CommandCoverage = ShellTest;

TEST_F(CommandCoverage, EveryOfferedCommandHasAHandler) {
    MainWindow& w = Start();
    const std::set<int> offered = OfferedIds(w);
    // Keeps the loop below from passing because the tables came back nearly empty.
    EXPECT_GT(offered.size(), 100u);
    for (int id : offered) EXPECT_TRUE(w.Router().Handles(id)) << "command " << id;
}

TEST_F(CommandCoverage, TextBoxMenuKeysAndDispatchShareOneTable) {
    MainWindow& w = Start();
    QMenu* menu = BuildTextBoxMenu(&w);
    const QList<QAction*> actions = menu->actions();
    const auto commands = TextBoxCommands();
    // Has to hold before the loop, which pairs menu entries and table rows by index. Separators
    // count too: they are rows without a label.
    ASSERT_EQ(actions.size(), qsizetype(commands.size()));
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(actions[i]->data().toInt(), commands[i].id) << i;
        EXPECT_EQ(actions[i]->isSeparator(), commands[i].label == nullptr) << i;
        if (commands[i].key != QKeySequence::UnknownKey) {
            // A shortcut key is allowed only on rows that act on the text box through `onBox`.
            EXPECT_NE(commands[i].onBox, nullptr) << "a key needs a command of the box alone";
        }
        if (commands[i].label) {
            // Comparing the two tests with "not equal" demands that exactly one of `onBox` and
            // `run` is set in a labelled row.
            EXPECT_NE((commands[i].onBox != nullptr), (commands[i].run != nullptr)) << i;
        }
    }
}

}  // namespace

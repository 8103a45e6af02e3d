/*
 * Builds the popups, the toolbar and the colour legend on a bare QWidget and reads back Qt's own
 * state: texts, check marks, geometry and pixels. The fixture gives all three builders one
 * trigger, which appends (id, code) pairs to `sent`, so a test sees what a click or a choice sends
 * without any command running. Tests write engine settings directly and then call a sync, refresh
 * or paint function to carry the change to the widgets. Opening a menu blocks in a nested event
 * loop, so the tests that do so queue a timer first and act from inside it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/new_cloud.h"
#include "pipeline/engine.h"
#include "shell/menus.h"
#include "shell/swatches.h"
#include "shell/toolbar.h"

namespace {

// A window with the legend, the toolbar and the popups built as at start-up,
// over a freshly reset cloud.
class MenusTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetCloud(*engine.doc, "/opt/tagwisp/");
        // The Settings popup is expected to read "Time Limit (7 sec)", so this must be set before
        // RefreshMenuLabels runs below.
        engine.settings.MaxTime = 7;
        window.resize(690, 650);
        CommandTrigger trigger = [this](int id, int code) { sent.emplace_back(id, code); };
        // The legend receives the table's address here; a later test fills the table and then only
        // asks for a repaint.
        menus.legend = CreateColorLegend(&window, &engine.analysis.GradientTable, trigger);
        PaintColorSwatches(menus.legend, engine.doc->Settings);
        BuildToolbar(menus, &window, trigger);
        BuildMainMenus(menus, &window, trigger);
        // Checks and labels are applied last, once both builders have put their items and buttons
        // into `menus`.
        SyncMenuChecks(menus, engine);
        RefreshMenuLabels(menus, engine);
    }

    // Labels of a popup in order; "-" for a separator, "> title" for a submenu.
    static std::vector<std::string> Labels(QMenu* menu) {
        // Texts are taken raw: a shortcut stays behind its tab, and a literal ampersand stays
        // doubled.
        std::vector<std::string> labels;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                labels.push_back("-");
            else if (action->menu())
                labels.push_back("> " + action->text().toStdString());
            else
                labels.push_back(action->text().toStdString());
        }
        return labels;
    }

    // Reads the items' real check marks rather than the settings, so a stale mark left by an
    // earlier sync shows up as an extra id.
    std::set<int> CheckedItems() const {
        std::set<int> checked;
        for (const auto& [id, action] : menus.items)
            if (action->isChecked()) checked.insert(id);
        return checked;
    }

    // Kept apart from CheckedItems because a switch can have a menu item, a toolbar button or
    // both, and each side is compared on its own.
    std::set<int> PressedButtons() const {
        std::set<int> pressed;
        for (const auto& [id, action] : menus.buttons)
            if (action->isChecked()) pressed.insert(id);
        return pressed;
    }

    // The style alone knows where the arrow part lies. initFrom copies only general widget state,
    // so the features and subcontrols that make the style set an arrow area aside are filled in by
    // hand.
    QRect ArrowRect(QToolButton* button) {
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        return button->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                               QStyle::SC_ToolButtonMenu, button);
    }

    // Presses the arrow of a dropdown button; `whileOpen` runs inside the popup's
    // event loop with the popup that opened (nullptr when none did).
    void PressArrow(int buttonId, std::function<void(QMenu*)> whileOpen) {
        QToolButton* button = menus.buttonWidgets.at(buttonId);
        bool ran = false;
        // Queued before the press because mousePress does not return while the popup's event loop
        // runs; the timer fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            whileOpen(popup);
            // Closing the popup ends its loop and lets mousePress return. A failed ASSERT in
            // `whileOpen` leaves only that callback, so this line is still reached.
            if (popup) popup->close();
            ran = true;
        });
        QTest::mousePress(button, Qt::LeftButton, {}, ArrowRect(button).center());
        // When no popup opened, nothing has run the timer yet. It has to run now, while the locals
        // it holds by reference still exist.
        if (!ran) QCoreApplication::processEvents();
        QTest::mouseRelease(button, Qt::LeftButton, {}, ArrowRect(button).center());
        EXPECT_TRUE(ran);
    }

    // Members are destroyed in reverse order, so the engine outlives the window, whose legend was
    // given the address of the engine's gradient table.
    Engine engine;
    QWidget window;
    MenuState menus;
    std::vector<std::pair<int, int>> sent;
};

TEST_F(MenusTest, PopupsShowTheirItemsInOrderWithTheResetValues) {
    using L = std::vector<std::string>;
    // The numbers in parentheses are the values after ResetCloud, except the time limit, which
    // SetUp sets to 7.
    const std::map<PopupMenu, L> expected = {
        {PopupMenu::Help,
         {"Cloud Settings\tCtrl+S", "-", "Visible Word List (Alpha)", "Visible Word List (Freq)",
          "-", "Complete Word List (Alpha)", "Complete Word List (Freq)", "-", "Skipped Word List",
          "Excluded Word List", "Infrequent Word List", "Short Word List"}},
        {PopupMenu::Colors,
         {"Background ...",
          "Lowest Frequency Word ...",
          "Highest Frequency Word ...",
          "Custom Color List ...",
          "Mask Exclusion Color ...",
          "-",
          "Gradient",
          "Random",
          "Full Spectrum",
          "Custom List",
          "-",
          "Keep Colours",
          "-",
          "Viridis",
          "Magma",
          "Cividis",
          "Blues",
          "Greens",
          "Oranges",
          "Purples",
          "Reds",
          "Dark2",
          "Set1",
          "Set2",
          "Paired",
          "-",
          "Readable Colours"}},
        {PopupMenu::Settings, {"Hide TextBox", "Show File Name in Caption", "Time Limit (7 sec)"}},
        {PopupMenu::Patterns,
         {"Random", "-", "Horizontal (Frequency)", "Horizontal (Random)", "Horizontal (Length)",
          "Horizontal (Alpha)", "-", "Mask (circle)", "-", "> Select Mask", "Open Mask Folder", "-",
          "Tight", "Tight Mask", "-", "Fit All Words", "-", "Fill Canvas", "Fill Share ..."}},
        {PopupMenu::Font,
         {"Select Font ...", "-", "Min Font Size (8) ...", "Max Font Size (48) ...", "-", "Bold",
          "Italic", "-", "Fixed Font", "Fixed Font Size (18) ..."}},
        {PopupMenu::Words,
         {"Max Words to Display (99) ...",
          "-",
          "Min Word Width (2) ...",
          "Minimum Frequency (1) ...",
          "-",
          "Word Margin (Hor) (5) ...",
          "Word Margin (Vert) (0) ...",
          "-",
          "Allowed Character List ...",
          "Excluded Words ...",
          "-",
          "Exclude Selected Words",
          "Display Frequency",
          "Allow Rotation",
          "Fast Word Removal",
          "Baseline Alignment (Hor)",
          "-",
          "Letters of Every Language",
          "Merge Plurals",
          "Phrases",
          "-",
          "> Common Words"}},
        {PopupMenu::Image,
         {"Select Background Image ...", "-", "Copy Cloud Image To Clipboard\tCtrl+I",
          "Save Cloud Image To File", "-", "Display Background Image", "GrayScale Image",
          "Mask As Background Image", "-", "Export Picture..."}},
        {PopupMenu::Save,
         {"Save Cloud As ...\tCtrl+Shift+S", "Export Picture...\tCtrl+Shift+E", "-",
          "> Recent Clouds"}},
    };
    // Whole lists are compared, so an extra, missing or moved item or separator fails as well as a
    // wrong text.
    for (const auto& [which, labels] : expected)
        EXPECT_EQ(Labels(Popup(menus, which)), labels) << "menu " << static_cast<int>(which);
    // Counting from 0 with separators included, "Select Mask" is entry 9 of the Patterns popup:
    // Random is 0, Mask (circle) is 7 and the separator after it is 8.
    EXPECT_EQ(Popup(menus, PopupMenu::Patterns)->actions()[9]->menu(),
              Popup(menus, PopupMenu::MaskList));
    // The list has no entries of its own at start-up; `fillMaskList` supplies them when the
    // Patterns arrow is pressed, and this test sets no such callback.
    EXPECT_TRUE(Popup(menus, PopupMenu::MaskList)->actions().isEmpty());
}

TEST_F(MenusTest, ValueLabelsFollowLaterChangesAndShowMaskNamesAsTyped) {
    engine.doc->Settings.MaxWordCount = 1000;
    // The label drops the folder and only the last extension, leaving "rock&roll.v2". Qt would
    // take a single ampersand as a mnemonic mark, so the label has to double it.
    StoreText(engine.doc->Settings.MaskName, "/opt/tagwisp/masks/rock&roll.v2.bmp");
    RefreshMenuLabels(menus, engine);
    EXPECT_EQ(MenuItemAction(menus, kCmdMaxWordCount)->text(), "Max Words to Display (1000) ...");
    QAction* mask = MenuItemAction(menus, kCmdPatternMask);
    EXPECT_EQ(mask->text(), "Mask (rock&&roll.v2)");  // "&&" shows one "&"
    // The refresh must rewrite the text in place: the item keeps position 7, where the reset menu
    // has it.
    EXPECT_EQ(Popup(menus, PopupMenu::Patterns)->actions().indexOf(mask), 7);
}

TEST_F(MenusTest, EachSwitchChecksItsOwnItemAndMirroringButton) {
    struct Case {
        int id;
        std::set<int> pressed;  // buttons pressed with only this flag on
    };
    const Case cases[] = {
        {kCmdBold, {}},
        {kCmdItalic, {}},
        {kCmdFixedFont, {}},
        {kCmdExcludeSelectedWords, {}},
        {kCmdDisplayFrequency, {kCmdWordsButton}},
        {kCmdAllowRotation, {}},
        {kCmdFastRemoval, {}},
        {kCmdBaseline, {}},
        {kCmdDisplayBackground, {kCmdImageButton}},
        {kCmdGrayScale, {}},
        {kCmdMaskAsBackground, {}},
        {kCmdHideTextBox, {}},
        {kCmdShowFileName, {}},
        {kCmdTimeLimit, {}},
        {kCmdLock, {kCmdLock}},
    };
    // The reset values may leave some switches on; clearing them all makes the one set in each
    // round the only possible check mark.
    for (const SwitchSpec& spec : Switches()) SettingValue(engine, spec.flag) = 0;
    // No scheme or pattern item stands for 99, so neither radio group adds an id to CheckedItems.
    engine.doc->Settings.ColorScheme = 99;  // keep the radio groups out of the way
    engine.doc->Settings.Pattern = 99;
    for (const Case& c : cases) {
        // The reference is bound to the setting itself, so writing 0 through it at the end of the
        // round restores the all-off state for the next case.
        int32_t& flag = SettingValue(engine, FindSwitch(c.id)->flag);
        flag = 1;
        SyncMenuChecks(menus, engine);
        std::set<int> items;
        // A switch may have a button but no menu item, as with the lock; MenuItemAction then gives
        // null and no item is expected to be checked.
        if (MenuItemAction(menus, c.id)) items.insert(c.id);
        EXPECT_EQ(CheckedItems(), items) << "switch " << c.id;
        EXPECT_EQ(PressedButtons(), c.pressed) << "switch " << c.id;
        flag = 0;
    }
}

TEST_F(MenusTest, RadioGroupsCheckTheOneMatchingValueOrNone) {
    struct Case {
        int32_t scheme;
        int32_t pattern;
        std::set<int> checked;
    };
    // Pattern numbers do not follow the menu order: Horizontal (Frequency) is listed before
    // Horizontal (Random), yet they are 2 and 1, and Random, the first item, is 5. The palette
    // rows test both ends of the palette range, and the rows with -1 and kSchemeLast + 1 test
    // values just outside the schemes, where nothing may be checked.
    const Case cases[] = {
        {0, 5, {kCmdSchemeGradient, kCmdPatternRandom}},
        {1, 2, {kCmdSchemeRandom, kCmdPatternHorizontalFrequency}},
        {2, 1, {kCmdSchemeFullSpectrum, kCmdPatternHorizontalRandom}},
        {3, 3, {kCmdSchemeCustomList, kCmdPatternHorizontalLength}},
        {0, 4, {kCmdSchemeGradient, kCmdPatternHorizontalAlpha}},
        {0, 6, {kCmdSchemeGradient, kCmdPatternMask}},
        {-1, 0, {}},
        {0, 7, {kCmdSchemeGradient, kCmdPatternTight}},
        {1, 8, {kCmdSchemeRandom, kCmdPatternTightMask}},
        {kSchemeViridis, 7, {kCmdFirstPalette, kCmdPatternTight}},
        {kSchemePaired, 5, {kCmdLastPalette, kCmdPatternRandom}},
        {kSchemeLast + 1, 9, {}},
    };
    // CheckedItems reports switches too, so they are cleared to leave only the two radio groups in
    // the result.
    for (const SwitchSpec& spec : Switches()) SettingValue(engine, spec.flag) = 0;
    for (const Case& c : cases) {
        engine.doc->Settings.ColorScheme = c.scheme;
        engine.doc->Settings.Pattern = c.pattern;
        // The same actions serve every case, so the sync also has to remove the marks of the case
        // before: after {0, 6} the row {-1, 0} must end with none.
        SyncMenuChecks(menus, engine);
        EXPECT_EQ(CheckedItems(), c.checked) << "scheme " << c.scheme << " pattern " << c.pattern;
    }
}

TEST_F(MenusTest, LegendShowsOnlyWithTheGradientScheme) {
    // Scheme 0 comes back after 3 and again after 7, so showing the legend again is tested as well
    // as hiding it.
    for (int32_t scheme : {1, 2, 3, 0, 7, 0}) {
        engine.doc->Settings.ColorScheme = scheme;
        SyncMenuChecks(menus, engine);
        bool shown = scheme == 0;
        // The window is never shown in this test, so isVisible would be false for every child.
        // isHidden reports only whether the widget itself was hidden.
        EXPECT_EQ(!menus.legend.colorHi->isHidden(), shown) << scheme;
        EXPECT_EQ(!menus.legend.strip->isHidden(), shown) << scheme;
        EXPECT_EQ(!menus.legend.colorLo->isHidden(), shown) << scheme;
    }
}

TEST_F(MenusTest, ASingleToggleSetsItsItemAndButtonTogether) {
    // The first round passes the button's id and the second the item's id. Each flips the same
    // setting, so both ids are tried and both states, on and off, are seen; either id must update
    // the item and the button alike.
    for (int id : {kCmdWordsButton, kCmdDisplayFrequency}) {
        engine.doc->Settings.ShowFrequency ^= 1;
        SyncSwitchMark(menus, engine, id);
        bool on = engine.doc->Settings.ShowFrequency == 1;
        EXPECT_EQ(MenuItemAction(menus, kCmdDisplayFrequency)->isChecked(), on);
        EXPECT_EQ(ToolbarAction(menus, kCmdWordsButton)->isChecked(), on);
    }
}

TEST_F(MenusTest, ToolbarKeepsItsFifteenPositionsThenUndoAndRedoWithLabelsUnderIcons) {
    // The fifteen positions count separators: New to Help is twelve buttons and three separators.
    // One more separator, Undo and Redo follow, giving eighteen entries.
    const std::vector<std::string> expected = {
        "New",      "Open",  "Save", "-",     "Create Cloud", "-",
        "Patterns", "Words", "Font", "Image", "Colors",       "Settings",
        "Lock",     "-",     "Help", "-",     "Undo",         "Redo"};
    std::vector<std::string> labels;
    for (QAction* action : menus.toolbar->actions()) {
        if (action->isSeparator()) {
            labels.push_back("-");
            continue;
        }
        // The label belongs to the button's default action, not to the toolbar's action that holds
        // the button's place, so the button is looked up first.
        auto* button = qobject_cast<QToolButton*>(menus.toolbar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->defaultAction(), nullptr);
        labels.push_back(button->defaultAction()->text().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull()) << labels.back();
    }
    EXPECT_EQ(labels, expected);

    const std::set<int> checkable = {kCmdWordsButton, kCmdImageButton, kCmdLock};
    const std::set<int> dropdowns = {
        kCmdSave,        kCmdPatternsButton, kCmdWordsButton,    kCmdFontButton,
        kCmdImageButton, kCmdColorsButton,   kCmdSettingsButton, kCmdHelp};
    // Every button is tested against both sets, so one that is listed in neither must be
    // uncheckable, without an arrow and without a menu.
    for (const auto& [id, button] : menus.buttonWidgets) {
        EXPECT_EQ(button->defaultAction()->isCheckable(), checkable.count(id) == 1) << id;
        bool dropdown = dropdowns.count(id) == 1;
        EXPECT_EQ(button->popupMode() == QToolButton::MenuButtonPopup, dropdown) << id;
        EXPECT_EQ(button->menu() != nullptr, dropdown) << id;
    }
}

TEST_F(MenusTest, ToolbarFollowsTheWindowWidthAndLeavesRoomForTheTextBox) {
    window.resize(900, 650);
    window.show();
    // The resize and show events have to be delivered before the toolbar's geometry reflects the
    // new width.
    QCoreApplication::processEvents();
    EXPECT_EQ(menus.toolbar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(menus.toolbar->width(), 900);
    EXPECT_LE(menus.toolbar->height(), 50);  // the text box starts at y = 50
}

// The toolbar's » button lists what a narrow window leaves out, as items of
// the buttons' own actions.
TEST_F(MenusTest, ButtonsANarrowWindowLeavesOutAreItemsOfTheOverflowMenu) {
    // At this width the buttons at the right end do not fit, so Undo and Redo are the ones left
    // out while New stays.
    window.resize(640, 650);
    window.show();
    QCoreApplication::processEvents();
    QAction* undo = ToolbarAction(menus, kCmdUndo);
    // A precondition: if the styled buttons were narrow enough to fit, there would be no overflow
    // menu to examine.
    ASSERT_FALSE(menus.buttonWidgets.at(kCmdUndo)->isVisible());
    QMenu* overflow = nullptr;
    // The overflow button belongs to Qt, so it is recognised by content: it is the tool button
    // whose menu holds the Undo action.
    for (QToolButton* button : menus.toolbar->findChildren<QToolButton*>())
        if (button->menu() && button->menu()->actions().contains(undo)) overflow = button->menu();
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->actions().contains(ToolbarAction(menus, kCmdRedo)));
    EXPECT_FALSE(overflow->actions().contains(ToolbarAction(menus, kCmdNew)));
    // A disabled action ignores trigger(), so Undo is enabled first, whatever state the build left
    // it in.
    undo->setEnabled(true);
    undo->trigger();  // the item is the button's own action
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(kCmdUndo, 0));

    // Widening the window must bring the button itself back onto the toolbar.
    window.resize(900, 650);
    QCoreApplication::processEvents();
    EXPECT_TRUE(menus.buttonWidgets.at(kCmdUndo)->isVisible());
}

TEST_F(MenusTest, ButtonClickSendsItsIdAndCheckButtonsFlip) {
    window.show();
    QToolButton* words = menus.buttonWidgets.at(kCmdWordsButton);
    // The click lands near the left edge because Words has an arrow part that would open its popup
    // instead. Create Cloud has no arrow, so the default centre position serves below.
    QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(5, words->height() / 2));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(kCmdWordsButton, 0));
    // The click alone flips the checkable button; no sync with the settings has run. The code sent
    // stays 0 although the button is now on.
    EXPECT_TRUE(words->isChecked());
    QToolButton* create = menus.buttonWidgets.at(kCmdCreateCloud);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], std::make_pair(kCmdCreateCloud, 0));
}

TEST_F(MenusTest, ArrowOpensThePopupAtTheButtonsBottomLeftWithoutSendingTheButton) {
    // Starting at the top left leaves the popups as much room as possible to the right of their
    // buttons.
    window.move(0, 0);
    window.show();
    QCoreApplication::processEvents();
    struct Case {
        int button;
        PopupMenu menu;
    };
    const Case cases[] = {
        {kCmdSave, PopupMenu::Save},
        {kCmdPatternsButton, PopupMenu::Patterns},
        {kCmdWordsButton, PopupMenu::Words},
        {kCmdFontButton, PopupMenu::Font},
        {kCmdImageButton, PopupMenu::Image},
        {kCmdColorsButton, PopupMenu::Colors},
        {kCmdSettingsButton, PopupMenu::Settings},
        {kCmdHelp, PopupMenu::Help},
    };
    int atCorner = 0;
    for (const Case& c : cases) {
        QToolButton* button = menus.buttonWidgets.at(c.button);
        // Taken before the press, in screen coordinates, because a popup's pos() is in screen
        // coordinates too.
        QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
        PressArrow(c.button, [&](QMenu* popup) {
            EXPECT_EQ(popup, Popup(menus, c.menu)) << c.button;
            ASSERT_NE(popup, nullptr);
            // Qt keeps a popup on the screen; where it fits it opens at the corner.
            QRect screen = button->screen()->availableGeometry();
            // QRect::right() is the last column inside, so right() + 1 is the first one outside.
            // On a screen of columns 0 to 799, a popup 200 wide at x = 600 gives 800 <= 800 and
            // just fits.
            if (corner.x() + popup->width() <= screen.right() + 1) {
                EXPECT_EQ(popup->pos(), corner) << c.button;
                ++atCorner;
            }
        });
    }
    // Popups that do not fit are skipped above, so without this lower bound the position check
    // could pass having compared nothing.
    EXPECT_GE(atCorner, 4);
    EXPECT_TRUE(sent.empty());
    // Words is checkable, and pressing its arrow must not flip it as a click on the button would.
    EXPECT_FALSE(ToolbarAction(menus, kCmdWordsButton)->isChecked());
}

TEST_F(MenusTest, PatternsArrowRebuildsTheMaskListFirstAndItsItemsSendTheirIds) {
    window.show();
    int fills = 0;
    // Clears before adding, so repeated fills do not pile up entries. Each entry carries its
    // command id as action data, and that id is what the trigger is expected to send.
    menus.fillMaskList = [&](QMenu* maskList) {
        ++fills;
        maskList->clear();
        maskList->addAction("circle.bmp")->setData(kCmdFirstMask);
        maskList->addAction("heart.bmp")->setData(kCmdFirstMask + 1);
    };
    PressArrow(kCmdPatternsButton, [&](QMenu* popup) {
        // Checked while the popup is open: a count of 1 here means the list was filled before the
        // popup appeared, not after it closed.
        EXPECT_EQ(fills, 1);
        EXPECT_EQ(popup, Popup(menus, PopupMenu::Patterns));
    });
    PressArrow(kCmdFontButton, [](QMenu*) {});
    EXPECT_EQ(fills, 1);  // only the Patterns button rebuilds it
    // Entry 1 is heart.bmp. The test connects nothing to it, so the id has to reach `sent` through
    // the menus' own wiring.
    Popup(menus, PopupMenu::MaskList)->actions()[1]->trigger();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(kCmdFirstMask + 1, 0));
}

TEST_F(MenusTest, TheKeyboardWalksTheToolbarMenusAsAMenuBarDoes) {
    window.show();
    // Each key goes to the popup open at that moment, once it shows its
    // first item selected.
    const std::vector<int> keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return};
    std::vector<QMenu*> opened;
    QAction* chosen = nullptr;
    QTimer driver;
    // BrowseToolbarMenus returns only when the menus have closed, so the keys come from a timer
    // that keeps firing in the menus' event loops.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Between two menus there may be no popup, or one without a selected item yet; such a tick
        // does nothing and the next one looks again.
        if (!popup || !popup->activeAction()) return;
        // With all keys used, an open popup means the walk went wrong. Closing it lets
        // BrowseToolbarMenus return, so the test fails on its expectations rather than hanging.
        if (opened.size() == keys.size()) {
            popup->close();  // a key too many went somewhere else
            return;
        }
        EXPECT_EQ(popup->activeAction(), popup->actions().first());
        // The popup is counted before its key is chosen, so the index is size - 1: the first popup
        // makes the size 1 and gets keys[0], Key_Left.
        opened.push_back(popup);
        // Noted before the key goes out, because Return closes the popup and its selection is then
        // gone.
        if (keys[opened.size() - 1] == Qt::Key_Return) chosen = popup->activeAction();
        QTest::keyClick(popup, static_cast<Qt::Key>(keys[opened.size() - 1]));
    });
    driver.start(5);
    BrowseToolbarMenus(menus);
    driver.stop();
    // Save is the first menu; Left goes round to Help, Right comes back and
    // goes on to Patterns, Return chooses its first item.
    const std::vector<QMenu*> expected = {
        Popup(menus, PopupMenu::Save), Popup(menus, PopupMenu::Help), Popup(menus, PopupMenu::Save),
        Popup(menus, PopupMenu::Patterns)};
    EXPECT_EQ(opened, expected);
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    // Maps the sent id back to its action, which ties the message to the very item that was
    // selected when Return was pressed.
    EXPECT_EQ(MenuItemAction(menus, sent[0].first), chosen);
}

// Alt and a letter starts at that letter's menu; inside the menus Right on a
// submenu's plain item goes on to the next menu, F10 and Alt alone close them.
TEST_F(MenusTest, TheKeyboardLeavesSubmenusAndClosesTheMenusAsAMenuBarDoes) {
    window.show();
    QMenu* commonWords = Popup(menus, PopupMenu::CommonWords);
    // The submenu's entry is found by the menu it opens, so the test depends on neither its label
    // nor its position.
    QAction* intoCommonWords = nullptr;
    for (QAction* action : Popup(menus, PopupMenu::Words)->actions())
        if (action->menu() == commonWords) intoCommonWords = action;
    ASSERT_NE(intoCommonWords, nullptr);

    struct Step {
        QMenu* expected;
        std::function<void(QMenu*)> keys;
    };
    const auto press = [](Qt::Key key) {
        return [key](QMenu* popup) { QTest::keyClick(popup, key); };
    };
    // Press and release with no other key between them, which is what sets Alt alone apart from
    // Alt with a letter.
    const auto alone = [](QMenu* popup) {
        QTest::keyPress(popup, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(popup, Qt::Key_Alt, Qt::AltModifier);
    };
    // The first three steps belong to one walk: Right enters the submenu from Words, Right again
    // moves on to Font, F10 ends it. The fourth belongs to a second walk, which starts at Save and
    // ends with Alt.
    std::vector<Step> steps = {
        {Popup(menus, PopupMenu::Words),
         [&](QMenu* popup) {
             // A popup opens with its first item selected, so the submenu's entry has to be made
             // active before Right can enter it.
             popup->setActiveAction(intoCommonWords);
             QTest::keyClick(popup, Qt::Key_Right);
         }},
        {commonWords, press(Qt::Key_Right)},
        {Popup(menus, PopupMenu::Font), press(Qt::Key_F10)},
        {Popup(menus, PopupMenu::Save), alone},
    };
    std::vector<QMenu*> opened;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->activeAction()) return;
        if (opened.size() == steps.size()) {
            popup->close();
            return;
        }
        opened.push_back(popup);
        steps[opened.size() - 1].keys(popup);
    });
    driver.start(5);
    // The second argument chooses the starting menu, here Words; the call further down omits it
    // and starts at Save.
    BrowseToolbarMenus(menus, kCmdWordsButton);
    EXPECT_EQ(opened.size(), 3u) << "F10 closed the menus";
    BrowseToolbarMenus(menus);
    driver.stop();
    // Must stop the test on a mismatch, since the loop below indexes `opened` by the number of
    // steps.
    ASSERT_EQ(opened.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(opened[i], steps[i].expected) << i;
    EXPECT_FALSE(commonWords->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt alone closed the menus";
    // Moving through the menus and closing them by key must not count as a choice.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenusTest, ChoosingAnItemSendsItsIdAndNothingElse) {
    // trigger() acts on the item without opening its popup, so no event loop or timer is needed
    // here.
    MenuItemAction(menus, kCmdMaxWordCount)->trigger();
    MenuItemAction(menus, kCmdPatternMask)->trigger();
    const std::vector<std::pair<int, int>> expected = {{kCmdMaxWordCount, 0}, {kCmdPatternMask, 0}};
    // Comparing the whole list also rules out a second message, for instance one from the Mask
    // item changing its check mark.
    EXPECT_EQ(sent, expected);
}

TEST_F(MenusTest, SwatchesShowTheirColoursAndClicksSendTheirIds) {
    engine.doc->Settings.ColorLo = 0x123456;  // red 0x56, green 0x34, blue 0x12
    engine.doc->Settings.ColorHi = 0xA0B0C0;
    // SetUp painted the swatches with the reset colours, so they are painted again after the
    // change.
    PaintColorSwatches(menus.legend, engine.doc->Settings);
    window.show();
    // A swatch is 7 by 7 pixels, so (3, 3) is its centre, clear of any border.
    EXPECT_EQ(menus.legend.colorLo->grab().toImage().pixelColor(3, 3).rgb(),
              qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(menus.legend.colorHi->grab().toImage().pixelColor(3, 3).rgb(),
              qRgb(0xC0, 0xB0, 0xA0));
    EXPECT_EQ(menus.legend.colorHi->geometry(), QRect(1, 160, 7, 7));
    EXPECT_EQ(menus.legend.colorLo->geometry(), QRect(1, 275, 7, 7));
    QTest::mouseClick(menus.legend.colorLo, Qt::LeftButton);
    QTest::mouseClick(menus.legend.colorHi, Qt::LeftButton);
    const std::vector<std::pair<int, int>> expected = {{kCtlColorLo, 0}, {kCtlColorHi, 0}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MenusTest, GradientStripShowsTheLowColourAtTheBottom) {
    // The value stays within the lowest byte, reaching 200 at i = 100, so green and blue are 0 in
    // every entry.
    for (int i = 0; i <= 100; ++i) engine.analysis.GradientTable[i] = i * 2;  // red channel 2i
    window.show();
    RepaintGradientStrip(menus.legend);
    QImage strip = menus.legend.strip->grab().toImage();
    // The strip has one row for each of the 101 table entries; the size has to be right before
    // pixels are read by row.
    ASSERT_EQ(strip.size(), QSize(4, 101));
    // Entry i is drawn in row 100 - i: entry 0 in the bottom row 100, entry 37 in row 63 with red
    // 74, and entry 100 in the top row with red 200.
    for (int i : {0, 37, 100})
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(strip.pixelColor(x, 100 - i).rgb(), qRgb(i * 2, 0, 0)) << i << "," << x;
}

TEST(ProgramIcons, EveryIconDrawsAtEveryScreenRatio) {
    const char* names[] = {"AAA",       "XCREATE",   "XFONTS", "XCOLORS", "XHELP",
                           "XSETTINGS", "XSAVE",     "XOPEN",  "XNEW",    "XWORDS",
                           "XIMAGE",    "XPATTERNS", "XLOCK"};
    for (const char* name : names) {
        QIcon icon = ProgramIcon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        // The sizes are 24 multiplied by 1, 1.25, 1.5, 2 and 3.
        for (int size : {24, 30, 36, 48, 72}) {
            QImage image = icon.pixmap(size, size).toImage();
            // QIcon may return a smaller pixmap than was asked for, and the loops below read size
            // by size pixels.
            ASSERT_EQ(image.size(), QSize(size, size)) << name;
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
            // A nearly empty drawing fails: at 24 pixels there are 576 in all, so at least 73 must
            // be mostly opaque.
            EXPECT_GT(opaque, size * size / 8) << name << " at " << size;
        }
    }
    // An unknown name gives a null icon, which callers can test for.
    EXPECT_TRUE(ProgramIcon("XMISSING").isNull());
}

}  // namespace

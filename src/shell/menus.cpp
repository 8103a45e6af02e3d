/*
 * Builds the toolbar's popup menus from tables and keeps their marks and texts in step with the
 * engine's settings. Building files each popup under its index and each command's action under its
 * id; the later calls look them up there, so BuildMainMenus has to run before them. A chosen item
 * only sends its id to the command trigger. The marks and value texts follow when the sync
 * functions read the settings back. For keyboard use, a loop opens one dropdown after another, and
 * an event filter on the open popup tells it which neighbour comes next.
 */
#include "shell/menus.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "analysis/common_words.h"
#include "pipeline/engine.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

int Index(PopupMenu which) {
    return static_cast<int>(which);
}

// Menu texts treat "&" as a mnemonic and a tab as the start of a shortcut;
// a value (a mask file name) shows both as typed.
QString PlainMenuText(const QString& text) {
    QString plain = text;
    // Qt draws a doubled ampersand as one, so "R&B" becomes "R&&B" and shows as "R&B" without an
    // underlined letter.
    plain.replace('&', "&&");
    plain.replace('\t', ' ');
    return plain;
}

// The shortcut of an item shows in the menu's shortcut column; the key itself
// belongs to the main window, so the item registers none.
QString ItemText(const MenuItem& item) {
    QString text = QString::fromLatin1(item.label);
    for (const ShortcutSpec& shortcut : Shortcuts())
        if (shortcut.id == item.id)
            text += '\t' + QKeySequence(shortcut.key).toString(QKeySequence::NativeText);
    return text;
}

QAction* AddCommandItem(QMenu* menu, const MenuItem& item, const CommandTrigger& trigger) {
    QAction* action = menu->addAction(ItemText(item));
    action->setData(item.id);
    // Qt flips the mark of a checkable item by itself on a click, before the trigger runs. The
    // mark agrees with the setting again only once SyncSwitchMark or SyncMenuChecks has run.
    action->setCheckable(item.mark != Mark::None);
    action->setChecked(false);
    // The id is copied for the lambda because the item can be a local of the caller, as in the
    // loop over the common word lists.
    int id = item.id;
    QObject::connect(action, &QAction::triggered, menu, [trigger, id] {
        if (trigger) trigger(id, 0);
    });
    return action;
}

QMenu* BuildPopup(MenuState& menus, const PopupMenuTable& table, QWidget* window,
                  const CommandTrigger& trigger) {
    auto* menu = new QMenu(window);
    for (const MenuItem& item : table.items) {
        switch (item.kind) {
            case ItemKind::Separator:
                menu->addSeparator()->setData(kCmdSeparator);
                break;
            case ItemKind::Submenu:
                // The submenu must already be in the popups when its parent is built, so a table
                // has to come after the tables whose menus it contains.
                menu->addMenu(menus.popups[Index(item.submenu)]);
                break;
            case ItemKind::Command:
                // The map holds one action per id. A second item with the same id would take the
                // first one's place, and the marks would reach only the later item.
                menus.items[item.id] = AddCommandItem(menu, item, trigger);
                break;
        }
    }
    return menu;
}

QAction* FindAction(const std::map<int, QAction*>& actions, int id) {
    auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

// Accepts null, so callers can pass the result of a lookup that found nothing. Setting the mark
// emits toggled but not triggered, so syncing never runs the command.
void SetChecked(QAction* action, bool on) {
    if (action && action->isChecked() != on) action->setChecked(on);
}

void SyncSwitch(MenuState& menus, const Engine& engine, const SwitchSpec& spec) {
    const int32_t value = SettingValue(engine, spec.flag);
    // Without a bit the setting is a plain flag, on only when it is exactly 1. With a bit, only
    // that bit counts: a value of 6 is on for bit 2 and off for bit 1.
    const bool on = spec.bit == 0 ? value == 1 : (value & spec.bit) != 0;
    SetChecked(FindAction(menus.items, spec.id), on);
    if (spec.buttonShowsFlag) SetChecked(FindAction(menus.buttons, spec.buttonId), on);
}

// The keys of an open toolbar popup and its submenus, as a menu bar's: Left
// and Right open the neighbouring menu (Left in a submenu closes it, Right
// on a submenu's item opens that), F10 or Alt alone closes the menus.
class NeighbourKeys : public QObject {
  public:
    explicit NeighbourKeys(QMenu* popup) : popup_(popup) {
        popup->installEventFilter(this);
        for (QAction* action : popup->actions())
            if (QMenu* submenu = action->menu()) submenu->installEventFilter(this);
    }
    // Where to go once the popup has closed: 1 to the next menu, -1 to the previous, 0 to stop. It
    // stays 0 when the popup closes for another reason, such as a chosen item.
    int step = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::KeyRelease) {
            // The release counts only if Alt's press arrived here with no other key pressed since.
            // The release of an Alt pressed before the popup opened therefore does not close it.
            if (key == Qt::Key_Alt && altAlone_) CloseAll(0);
            return false;
        }
        altAlone_ = key == Qt::Key_Alt;
        if (key == Qt::Key_F10) return CloseAll(0);
        if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
        auto* menu = static_cast<QMenu*>(watched);
        if (key == Qt::Key_Right && menu->activeAction() && menu->activeAction()->menu())
            return false;
        if (key == Qt::Key_Left && menu != popup_) return false;
        return CloseAll(key == Qt::Key_Right ? 1 : -1);
    }

  private:
    bool CloseAll(int then) {
        // Set before closing, because closing the popup ends its exec and BrowseToolbarMenus then
        // reads the step.
        step = then;
        for (QAction* action : popup_->actions())
            if (QMenu* submenu = action->menu(); submenu && submenu->isVisible()) submenu->close();
        popup_->close();
        return true;
    }

    QMenu* popup_;
    bool altAlone_ = false;
};

// The ids come in toolbar order, which is the order in which Left and Right move through the
// menus.
std::vector<int> DropdownButtonIds() {
    std::vector<int> ids;
    for (const ToolbarButton& button : ToolbarButtons())
        if (button.kind == ButtonKind::Dropdown || button.kind == ButtonKind::CheckDropdown)
            ids.push_back(button.id);
    return ids;
}

QAction* FirstItem(const QMenu* menu) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) return action;
    return nullptr;
}

}  // namespace

QMenu* Popup(const MenuState& menus, PopupMenu which) {
    TRACE_ENTRY();
    return menus.popups[Index(which)];
}

QAction* MenuItemAction(const MenuState& menus, int id) {
    TRACE_ENTRY();
    return FindAction(menus.items, id);
}

QAction* ToolbarAction(const MenuState& menus, int id) {
    TRACE_ENTRY();
    return FindAction(menus.buttons, id);
}

void BuildMainMenus(MenuState& menus, QWidget* window, const CommandTrigger& trigger) {
    TRACE_ENTRY();
    menus.window = window;
    auto* maskList = new QMenu(QStringLiteral("Select Mask"), window);
    // The items are put in later by a callback, so one connection on the menu serves them all. An
    // item whose data is not a number sends nothing.
    QObject::connect(maskList, &QMenu::triggered, maskList, [trigger](QAction* action) {
        bool isId = false;
        int id = action->data().toInt(&isId);
        if (isId && trigger) trigger(id, 0);
    });
    menus.popups[Index(PopupMenu::MaskList)] = maskList;
    auto* commonWords = new QMenu(QStringLiteral("Common Words"), window);
    for (size_t i = 0; i < CommonWordLists().size(); ++i) {
        // List i gets the first id plus i, so the third list has the first id plus 2.
        // SyncMenuChecks computes the same ids, so both must follow the order of CommonWordLists.
        const MenuItem item = {ItemKind::Command, kCmdFirstCommonWords + int(i),
                               CommonWordLists()[i].name, Mark::Check};
        menus.items[item.id] = AddCommandItem(commonWords, item, trigger);
    }
    menus.popups[Index(PopupMenu::CommonWords)] = commonWords;
    auto* recent = new QMenu(QStringLiteral("Recent Clouds"), window);
    QObject::connect(recent, &QMenu::triggered, recent, [trigger](QAction* action) {
        bool isId = false;
        int id = action->data().toInt(&isId);
        if (isId && trigger) trigger(id, 0);
    });
    // Filled anew at each opening. The lambda holds the menu state by reference, so the state must
    // outlive this menu and stay at its address.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [&menus, recent] {
        if (menus.fillRecentClouds) menus.fillRecentClouds(recent);
    });
    menus.popups[Index(PopupMenu::RecentClouds)] = recent;
    for (const PopupMenuTable& table : PopupMenuTables())
        menus.popups[Index(table.menu)] = BuildPopup(menus, table, window, trigger);

    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.kind != ButtonKind::Dropdown && button.kind != ButtonKind::CheckDropdown)
            continue;
        // The button widgets must be registered before this runs; a dropdown button without one is
        // passed over and gets no menu.
        auto widget = menus.buttonWidgets.find(button.id);
        if (widget != menus.buttonWidgets.end()) widget->second->setMenu(Popup(menus, button.menu));
    }
}

void RefreshMenuLabels(MenuState& menus, const Engine& engine) {
    TRACE_ENTRY();
    for (const ValueLabelSpec& spec : ValueLabels())
        if (QAction* item = FindAction(menus.items, spec.id))
            item->setText(PlainMenuText(FromUtf8(ValueLabelText(engine, spec))));
}

void SyncMenuChecks(MenuState& menus, const Engine& engine) {
    TRACE_ENTRY();
    for (int id : {kCmdImageButton, kCmdWordsButton, kCmdLock})
        if (QAction* button = FindAction(menus.buttons, id)) button->setEnabled(true);
    for (const SwitchSpec& spec : Switches()) SyncSwitch(menus, engine, spec);
    // Choices that share a field behave as a radio group: with the field at 2, the item for 2 is
    // marked and those for 1 and 3 are cleared.
    for (const ChoiceSpec& choice : Choices())
        SetChecked(FindAction(menus.items, choice.id),
                   SettingValue(engine, choice.field) == choice.value);
    const auto chosen = ParseCommonWordCodes(engine.settings.CommonWords);
    for (size_t i = 0; i < CommonWordLists().size(); ++i)
        SetChecked(
            FindAction(menus.items, kCmdFirstCommonWords + int(i)),
            std::find(chosen.begin(), chosen.end(), CommonWordLists()[i].code) != chosen.end());
    ShowColorLegend(menus.legend, engine.doc->Settings.ColorScheme == kSchemeGradient);
}

void SyncSwitchMark(MenuState& menus, const Engine& engine, int id) {
    TRACE_ENTRY();
    if (const SwitchSpec* spec = FindSwitch(id)) SyncSwitch(menus, engine, *spec);
}

void ShowDropdownMenu(MenuState& menus, int buttonId) {
    TRACE_ENTRY();
    const ToolbarButton* button = FindToolbarButton(buttonId);
    auto widget = menus.buttonWidgets.find(buttonId);
    if (!button || widget == menus.buttonWidgets.end()) return;
    if (button->kind != ButtonKind::Dropdown && button->kind != ButtonKind::CheckDropdown) return;
    QMenu* popup = Popup(menus, button->menu);
    if (!popup) return;
    if (buttonId == kCmdPatternsButton && menus.fillMaskList)
        menus.fillMaskList(Popup(menus, PopupMenu::MaskList));
    QToolButton* anchor = widget->second;
    // The popup's corner goes to the button's lower left. The call returns only when the popup has
    // closed, which BrowseToolbarMenus relies on.
    popup->exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void BrowseToolbarMenus(MenuState& menus, int firstButtonId) {
    TRACE_ENTRY();
    const std::vector<int> ids = DropdownButtonIds();
    const int count = static_cast<int>(ids.size());
    const auto first = std::find(ids.begin(), ids.end(), firstButtonId);
    // An id that is not a dropdown button's starts at the first one. With no dropdowns the count
    // is 0 and the loop does not run.
    int at = first == ids.end() ? 0 : static_cast<int>(first - ids.begin());
    if (menus.showLetters) menus.showLetters(true);
    while (at < count) {
        QMenu* popup = Popup(menus, FindToolbarButton(ids[at])->menu);
        if (!popup) break;
        // A new filter for each popup starts with step 0, and its end at the close of the pass
        // takes it off the menus.
        NeighbourKeys keys(popup);
        // Once the popup is up, as a menu bar's opened by the keyboard.
        QTimer::singleShot(0, popup, [popup] {
            if (QAction* first = FirstItem(popup)) popup->setActiveAction(first);
        });
        ShowDropdownMenu(menus, ids[at]);
        if (keys.step == 0) break;
        // Adding the count keeps the sum from going negative on the way left: with 4 menus, Left
        // from 0 gives 3 and Right from 3 gives 0.
        at = (at + count + keys.step) % count;
    }
    if (menus.showLetters) menus.showLetters(false);
}

#include "shell/toolbar.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QSvgRenderer>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>
#include <functional>

#include "platform/trace.h"

// Resources compiled into a static library need an explicit reference, or the
// linker leaves them out.
static void EnsureIconResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(tagwisp);
        return true;
    }();
    (void)loaded;
}

namespace {

// Tighter metrics than the style's defaults, so the fifteen positions fit
// across the window's first-start width and above the text box at y = 50.
class CompactToolbarStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ToolBarItemMargin) return 0;
        if (metric == PM_ToolBarFrameWidth) return 1;
        if (metric == PM_ToolBarItemSpacing) return 0;
        if (metric == PM_MenuButtonIndicator) return 11;
        if (metric == PM_ToolBarSeparatorExtent) return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The menus' letters show only while the keyboard reaches for them, as a
    // desktop menu bar's do.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_UnderlineShortcut) return showLetters ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    bool showLetters = false;
};

// A toolbar button whose arrow part reports its press instead of opening the
// attached menu itself, so the program decides where and how the popup opens.
class DropdownButton : public QToolButton {
  public:
    DropdownButton(std::function<void()> arrowPressed, std::function<void()> letterPressed,
                   QWidget* parent)
        : QToolButton(parent),
          arrowPressed_(std::move(arrowPressed)),
          letterPressed_(std::move(letterPressed)) {}

  protected:
    // Alt and the label's underlined letter opens the menu, not the button's command.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && popupMode() == QToolButton::MenuButtonPopup &&
            menu() && letterPressed_) {
            letterPressed_();
            return true;
        }
        return QToolButton::event(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup &&
            menu()) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                  QStyle::SC_ToolButtonMenu, this);
            if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
                arrowPressed_();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }

    // The style pads a label by a blank on each side and the button by a few
    // pixels more; half of that is enough.
    QSize sizeHint() const override {
        QSize hint = QToolButton::sizeHint();
        hint.setWidth(hint.width() - fontMetrics().horizontalAdvance(u' '));
        hint.setHeight(std::min(hint.height(), iconSize().height() + fontMetrics().height() + 6));
        return hint;
    }

  private:
    std::function<void()> arrowPressed_;
    std::function<void()> letterPressed_;
};

// Keeps the toolbar as wide as its window's client area.
class DockAtTop : public QObject {
  public:
    DockAtTop(QToolBar* toolbar, QWidget* window) : QObject(toolbar), toolbar_(toolbar) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            toolbar_->setGeometry(0, 0, window->width(), toolbar_->sizeHint().height());
        }
        return false;
    }

  private:
    QToolBar* toolbar_;
};

QPixmap RenderIcon(QSvgRenderer& renderer, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

// The label with "&" before the first occurrence of its menu letter, which
// the button then underlines; the text of the action stays the label.
QString LabelWithLetter(const ToolbarButton& spec) {
    QString label = QString::fromLatin1(spec.label);
    if (const MenuLetter* letter = FindMenuLetter(spec.id)) {
        const qsizetype at = label.indexOf(QLatin1Char(letter->letter));
        if (at >= 0) label.insert(at, QLatin1Char('&'));
    }
    return label;
}

// A toolbar position: on the toolbar its button, and in the toolbar's »
// menu, when the window is too narrow to show the button, an item of the
// same action (text, icon, check mark, command).
class ToolbarPosition : public QWidgetAction {
  public:
    ToolbarPosition(std::function<QToolButton*(QWidget*)> makeButton, QObject* parent)
        : QWidgetAction(parent), makeButton_(std::move(makeButton)) {}

  protected:
    QWidget* createWidget(QWidget* parent) override {
        return qobject_cast<QToolBar*>(parent) ? makeButton_(parent) : nullptr;
    }

  private:
    std::function<QToolButton*(QWidget*)> makeButton_;
};

void AddButton(MenuState& menus, const ToolbarButton& spec, QToolBar* toolbar,
               const CommandTrigger& trigger) {
    MenuState* state = &menus;
    const int id = spec.id;
    const bool check = spec.kind == ButtonKind::Check || spec.kind == ButtonKind::CheckDropdown;
    const bool dropdown =
        spec.kind == ButtonKind::Dropdown || spec.kind == ButtonKind::CheckDropdown;
    auto* action = new ToolbarPosition(
        [state, &spec, dropdown, id, trigger](QWidget* parent) -> QToolButton* {
            std::function<void()> letterPressed;
            if (dropdown && FindMenuLetter(id))
                letterPressed = [trigger, id] {
                    if (trigger) trigger(kCmdToolbarMenus, id);
                };
            auto* button = new DropdownButton([state, id] { ShowDropdownMenu(*state, id); },
                                              std::move(letterPressed), parent);
            button->setStyle(parent->style());
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(24, 24));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            if (dropdown) {
                button->setPopupMode(QToolButton::MenuButtonPopup);
                if (QMenu* popup = Popup(*state, spec.menu)) button->setMenu(popup);
            }
            return button;
        },
        toolbar);
    action->setIcon(ProgramIcon(spec.icon));
    action->setText(QString::fromLatin1(spec.label));
    if (dropdown && FindMenuLetter(id)) action->setIconText(LabelWithLetter(spec));
    action->setData(spec.id);
    action->setCheckable(check);
    QObject::connect(action, &QAction::triggered, toolbar, [trigger, id] {
        if (trigger) trigger(id, 0);
    });
    toolbar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    if (button) button->setDefaultAction(action);
    menus.buttons[id] = action;
    menus.buttonWidgets[id] = button;
}

}  // namespace

QIcon ProgramIcon(std::string_view name) {
    TRACE_ENTRY();
    EnsureIconResources();
    QString path = QStringLiteral(":/icons/%1.svg")
                       .arg(QString::fromLatin1(name.data(), name.size()).toLower());
    QSvgRenderer renderer(path);
    if (!QFile::exists(path) || !renderer.isValid()) return {};
    QIcon icon;
    bool application = name == "AAA";
    const int appSizes[] = {16, 24, 32, 48, 64, 128, 256};
    // The toolbar's 24 pixels at the screen ratios 1, 1.25, 1.5, 2 and 3, so a
    // button on a screen of high density shows a picture drawn for it.
    const int toolSizes[] = {24, 30, 36, 48, 72};
    if (application) {
        for (int size : appSizes) icon.addPixmap(RenderIcon(renderer, size));
    } else {
        for (int size : toolSizes) icon.addPixmap(RenderIcon(renderer, size));
    }
    return icon;
}

void ShowMenuLetters(MenuState& menus, bool show) {
    TRACE_ENTRY();
    if (!menus.toolbar) return;
    auto* style = dynamic_cast<CompactToolbarStyle*>(menus.toolbar->style());
    if (!style || style->showLetters == show) return;
    style->showLetters = show;
    for (const auto& [id, button] : menus.buttonWidgets) button->update();
}

QToolBar* BuildToolbar(MenuState& menus, QWidget* window, const CommandTrigger& trigger) {
    TRACE_ENTRY();
    auto* toolbar = new QToolBar(window);
    auto* style = new CompactToolbarStyle;
    style->setParent(toolbar);
    toolbar->setStyle(style);
    toolbar->setObjectName(QStringLiteral("toolbar504"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setContentsMargins(0, 0, 0, 0);
    // Labels one point below the window's font, as desktop toolbars draw them;
    // the fifteen positions then fit across the window's first-start width.
    QFont labels = toolbar->font();
    if (labels.pointSizeF() > 8) labels.setPointSizeF(labels.pointSizeF() - 1);
    toolbar->setFont(labels);
    for (const ToolbarButton& spec : ToolbarButtons()) {
        if (spec.kind == ButtonKind::Separator)
            toolbar->addSeparator();
        else
            AddButton(menus, spec, toolbar, trigger);
    }
    menus.toolbar = toolbar;
    menus.showLetters = [&menus](bool show) { ShowMenuLetters(menus, show); };
    if (!menus.window) menus.window = window;
    new DockAtTop(toolbar, window);
    toolbar->setGeometry(0, 0, window->width(), toolbar->sizeHint().height());
    toolbar->show();
    return toolbar;
}

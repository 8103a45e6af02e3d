/*
 * Presents the canvas to assistive technology as a list with one item per word.
 * MakeCanvasAccessible hangs two callbacks on the widget as a property; the factory finds them
 * there and builds a CanvasInterface, which creates WordItems by index. Both classes ask the
 * callbacks again at each query, so answers follow the words now shown. AnnounceCanvasFocus works
 * in the other direction and raises a focus event for the child whose word has the given id. Until
 * MakeCanvasAccessible has run for a canvas, the factory declines it.
 */
#include "platform/widgets/canvas_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "platform/widgets/canvas_view.h"

namespace {

struct CanvasWords {
    std::function<std::vector<AccessibleWord>()> words;
    std::function<int()> focused;
};

// Kept on the canvas itself, so the factory finds the providers from the widget.
constexpr char kProviders[] = "tagwispAccessibleWords";

// A canvas without the property yields an invalid QVariant and so a null pointer, which callers
// take as "no providers".
CanvasWords* ProvidersOf(QObject* object) {
    return static_cast<CanvasWords*>(object->property(kProviders).value<void*>());
}

// Stands for a position in the list, not for a fixed word: item 3 describes whichever word is
// fourth at the time of the query. If the list shrinks to three words the item turns invalid, and
// it is valid again once a fourth appears.
class WordItem : public QAccessibleInterface {
  public:
    WordItem(QAccessibleInterface* canvas, CanvasView* view, int index)
        : canvas_(canvas), view_(view), index_(index) {}

    bool isValid() const override { return view_ && Word() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_->window(); }
    QAccessibleInterface* parent() const override { return canvas_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const AccessibleWord* word = Word();
        return word && (t == QAccessible::Name) ? word->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const AccessibleWord* word = Word();
        if (!word || !view_) return {};
        // The box is in canvas pixels, so the frame's edge is added before mapping to the screen.
        // With an inner origin of (2, 2), a box at (10, 20) starts at (12, 22) in the view.
        return QRect(view_->mapToGlobal(view_->InnerOrigin() + word->box.topLeft()),
                     word->box.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const AccessibleWord* word = Word();
        CanvasWords* providers = view_ ? ProvidersOf(view_) : nullptr;
        // The focused word counts only while the canvas itself has the keyboard focus; otherwise
        // the item would claim a focus that is in another widget.
        if (word && providers && providers->focused && providers->focused() == word->id &&
            view_->hasFocus())
            s.focused = s.selected = true;
        return s;
    }

  private:
    // The pointer leads into words_, which the next call on this item refills, so use it before
    // calling Word() again and do not store it.
    const AccessibleWord* Word() const {
        CanvasWords* providers = view_ ? ProvidersOf(view_) : nullptr;
        if (!providers || !providers->words) return nullptr;
        words_ = providers->words();
        return index_ >= 0 && index_ < static_cast<int>(words_.size()) ? &words_[index_] : nullptr;
    }

    QAccessibleInterface* canvas_;
    // Turns null when the view is destroyed, which the methods check because an item may be
    // queried after that.
    QPointer<CanvasView> view_;
    int index_;
    mutable std::vector<AccessibleWord> words_;
};

class CanvasInterface : public QAccessibleWidget {
  public:
    explicit CanvasInterface(CanvasView* view)
        : QAccessibleWidget(view, QAccessible::List, QStringLiteral("Word cloud")), view_(view) {}

    int childCount() const override { return static_cast<int>(Words().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return Item(index);
    }
    // Comparing pointers works because Item returns the same object for an index each time. Items
    // beyond the current word count are not searched and give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (Item(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        CanvasWords* providers = ProvidersOf(view_);
        if (!providers || !providers->focused) return nullptr;
        const std::vector<AccessibleWord> words = Words();
        // Matches by record id, since focused() returns an id and not an index; an id that no word
        // has means no focused child.
        for (int i = 0; i < static_cast<int>(words.size()); ++i)
            if (words[i].id == providers->focused()) return Item(i);
        return nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<AccessibleWord> words = Words();
        // The reverse of WordItem::rect: from screen to view, then less the inner origin to reach
        // canvas pixels. Where boxes overlap, the word with the lower index wins.
        const QPoint at = view_->mapFromGlobal(QPoint(x, y)) - view_->InnerOrigin();
        for (int i = 0; i < static_cast<int>(words.size()); ++i)
            if (words[i].box.contains(at)) return Item(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Word cloud");
        return QAccessibleWidget::text(t);
    }

  private:
    std::vector<AccessibleWord> Words() const {
        CanvasWords* providers = ProvidersOf(view_);
        return providers && providers->words ? providers->words() : std::vector<AccessibleWord>();
    }
    // Items are registered once per index, as the accessibility cache expects
    // interfaces to stay for the object's life.
    QAccessibleInterface* Item(int index) const {
        // Fills the list without gaps, so an item's place equals its index: asking for index 3
        // first creates items 0 to 3. Items are not removed when the words become fewer, as they
        // serve again when the list grows.
        while (static_cast<int>(items_.size()) <= index) {
            auto* item = new WordItem(const_cast<CanvasInterface*>(this), view_,
                                      static_cast<int>(items_.size()));
            QAccessible::registerAccessibleInterface(item);
            items_.push_back(item);
        }
        return items_[index];
    }

    CanvasView* view_;
    mutable std::vector<QAccessibleInterface*> items_;
};

// Only the canvas carries the providers, so they mark it whatever class name
// the accessibility lookup asks with.
QAccessibleInterface* CanvasFactory(const QString&, QObject* object) {
    // A canvas being destroyed is a canvas no longer: it gets no interface.
    auto* canvas = dynamic_cast<CanvasView*>(object);
    // A null result lets Qt go on to its other factories, so other widgets keep their usual
    // interfaces.
    if (!canvas || !ProvidersOf(canvas)) return nullptr;
    return new CanvasInterface(canvas);
}

}  // namespace

void MakeCanvasAccessible(CanvasView* canvas, std::function<std::vector<AccessibleWord>()> words,
                          std::function<int()> focused) {
    // The initializer runs on the first call only, so one factory serves however many canvases are
    // set up.
    static const bool installed = [] {
        QAccessible::installFactory(CanvasFactory);
        return true;
    }();
    (void)installed;
    auto* providers = new CanvasWords{std::move(words), std::move(focused)};
    // The property holds a bare pointer and frees nothing, so the providers' lifetime is tied to
    // the canvas here.
    QObject::connect(canvas, &QObject::destroyed, [providers] { delete providers; });
    canvas->setProperty(kProviders, QVariant::fromValue(static_cast<void*>(providers)));
    canvas->setAccessibleName(QStringLiteral("Word cloud"));
}

void AnnounceCanvasFocus(CanvasView* canvas, int id) {
    // Spares the search through the words when no assistive technology is listening.
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(canvas);
    if (!iface) return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        CanvasWords* providers = ProvidersOf(canvas);
        if (!child || !providers) continue;
        const std::vector<AccessibleWord> words = providers->words();
        // Child i and words[i] belong together because both come from the same words() callback.
        // The event names the child by index, so the id has to be translated first; an unknown id
        // raises no event.
        if (i < static_cast<int>(words.size()) && words[i].id == id) {
            QAccessibleEvent event(canvas, QAccessible::Focus);
            event.setChild(i);
            QAccessible::updateAccessibility(&event);
            return;
        }
    }
}

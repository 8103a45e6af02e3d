/*
 * Builds a modal list of fonts with a search field above it and stores the chosen name in the
 * document. The system's family names are filtered, shortened, sorted and freed of duplicates
 * before they fill the list. Typing in the field only hides rows. A double-click and Return on the
 * list end in the same signal, whose slot writes FontName and then closes the dialog.
 */
#include "dialogs/font_dialog.h"

#include <QDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <algorithm>

#include "document/document_text.h"
#include "pipeline/engine.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

constexpr int kFontListId = 507;
constexpr int kSearchHeight = 24;

// The list shows each name in its own face, at the list's size, so a user sees
// what the font looks like before choosing it.
QFont FaceOf(const QString& family, const QFont& listFont) {
    QFont face(family);
    face.setPointSizeF(listFont.pointSizeF());
    return face;
}

// Return on the list chooses the current name as a double-click does, for
// keyboard users.
class ReturnChoosesItem : public QObject {
  public:
    explicit ReturnChoosesItem(QListWidget* list) : QObject(list), list_(list) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Emitting the list's own signal runs the slot that ChooseFontName connects, so both ways
        // of choosing share one path. The key counts as handled even when no row is current.
        if (QListWidgetItem* item = list_->currentItem()) emit list_->itemDoubleClicked(item);
        return true;
    }

  private:
    QListWidget* list_;
};

// Rows are hidden, not removed, so a shorter search brings them back; empty text is contained in
// every name and shows the whole list.
void ShowFontsContaining(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setHidden(!list->item(i)->text().contains(text, Qt::CaseInsensitive));
}

// A name the font field holds whole (260 bytes, UTF-8 at most).
bool HeldByFontField(const QString& name) {
    // Counts encoded bytes, not characters: 130 two-byte letters make 260 and fit, 131 make 262
    // and do not.
    return ToUtf8(name).size() <= static_cast<size_t>(kTextFieldSize);
}

// The font database writes a family that several foundries supply as
// "Family [Foundry]"; the family's own name selects it just as well.
QString FamilyName(const QString& family) {
    // In "Sans [Foundry]" the mark is at 4, so the first four characters, "Sans", remain. A mark
    // at 0 leaves the name whole, since cutting there would give an empty one.
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    if (open <= 0 || !family.endsWith(u']')) return family;
    return family.left(open);
}

}  // namespace

QStringList OutlineFontNames(const QStringList& families,
                             const std::function<bool(const QString&)>& isScalable) {
    TRACE_ENTRY();
    QStringList names;
    for (const QString& family : families) {
        const QString name = FamilyName(family);
        if (!name.isEmpty() && !name.startsWith(u'@') && HeldByFontField(name) &&
            isScalable(family))
            names.append(name);
    }
    // Names that differ only in case get a second, case-sensitive comparison, which brings
    // identical names side by side. With the first comparison alone, "Mono", "mono", "Mono" could
    // stay interleaved and unique would keep both copies of "Mono".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QStringList InstalledOutlineFonts() {
    TRACE_ENTRY();
    return OutlineFontNames(QFontDatabase::families(), [](const QString& family) {
        return QFontDatabase::isScalable(family);
    });
}

void ChooseFontName(Engine& engine, QWidget* mainWindow) {
    TRACE_ENTRY();
    QDialog dialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint);
    dialog.setWindowTitle("Select Font");
    // The height is 24 + 300 = 324, while the list spans 24 to 334, so its last 10 pixels are cut
    // off.
    dialog.setFixedSize(200, kSearchHeight + 300);
    if (mainWindow) dialog.move(mainWindow->mapToGlobal(QPoint(100, 100)));

    auto* search = new QLineEdit(&dialog);
    search->setObjectName(QStringLiteral("FontSearch"));
    search->setGeometry(0, 0, 200, kSearchHeight);
    search->setPlaceholderText(QStringLiteral("Search"));
    search->setClearButtonEnabled(true);
    search->setAccessibleName(QStringLiteral("Search fonts"));

    auto* list = new QListWidget(&dialog);
    list->setObjectName(QString::number(kFontListId));
    list->setAccessibleName(QStringLiteral("Fonts"));
    // Runs past the bottom edge, as the list always has.
    list->setGeometry(0, kSearchHeight, 200, 310);
    list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const QString& name : InstalledOutlineFonts()) {
        auto* item = new QListWidgetItem(name, list);
        item->setFont(FaceOf(name, list->font()));
    }
    list->setCurrentRow(-1);

    QObject::connect(search, &QLineEdit::textChanged, list,
                     [list](const QString& text) { ShowFontsContaining(list, text); });
    QObject::connect(search, &QLineEdit::returnPressed, list, [list] {
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden()) {
                // Moving the focus to the first visible match lets a second Return choose it
                // through the event filter. With no match the focus stays in the search field.
                list->setCurrentRow(i);
                list->setFocus();
                return;
            }
    });
    list->installEventFilter(new ReturnChoosesItem(list));

    // The slot may hold the local dialog by reference because exec() returns only once the dialog
    // has closed.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog,
                     [&engine, &dialog](QListWidgetItem* item) {
                         SetFieldString(*engine.doc, engine.doc->Settings.FontName, item->text());
                         dialog.accept();
                     });
    dialog.exec();
}

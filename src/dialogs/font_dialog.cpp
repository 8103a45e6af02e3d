#include "dialogs/font_dialog.h"

#include <QDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <algorithm>

#include "pipeline/engine.h"
#include "platform/codepage.h"
#include "platform/trace.h"

namespace {

constexpr int kFontListId = 507;

bool HeldByCodePage(const QString& name) {
    return DecodeCodePage(EncodeCodePage(name)) == name;
}

// The font database writes a family that several foundries supply as
// "Family [Foundry]"; the family's own name selects it just as well.
QString FamilyName(const QString& family) {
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
        if (!name.isEmpty() && !name.startsWith(u'@') && HeldByCodePage(name) && isScalable(family))
            names.append(name);
    }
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
    dialog.setFixedSize(200, 300);
    if (mainWindow) dialog.move(mainWindow->mapToGlobal(QPoint(100, 100)));

    auto* list = new QListWidget(&dialog);
    list->setObjectName(QString::number(kFontListId));
    list->setGeometry(0, 0, 200, 310);  // runs past the bottom edge, as the list always has
    list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setUniformItemSizes(true);
    list->addItems(InstalledOutlineFonts());
    list->setCurrentRow(-1);

    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog,
                     [&engine, &dialog](QListWidgetItem* item) {
                         StoreText(engine.doc->Settings.FontName, EncodeCodePage(item->text()));
                         dialog.accept();
                     });
    dialog.exec();
}

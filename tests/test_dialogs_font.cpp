/*
 * Checks how font family names are filtered, cleaned and sorted, and how the font dialog hands a
 * chosen name to the document. OutlineFontNames is fed made-up lists, while InstalledOutlineFonts
 * and the dialog tests use the fonts on the machine and need the DejaVu families there. The dialog
 * tests register their actions before calling ChooseFontName, then read FontName: a double click
 * or Return stores the name, and closing the dialog leaves it alone.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QMouseEvent>

#include "dialogs/font_dialog.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

TEST(FontDialog, OffersScalableFamiliesOnceSortedWithoutVerticalVariants) {
    const QString longName(300, 'x');
    // Mixes names to drop (a leading @, a family the predicate rejects, one too long, an empty
    // one) with an exact repeat of alpha and spellings that differ only in case.
    const QStringList families = {"Zeta",
                                  "alpha",
                                  "@Alpha",
                                  "Fixed Bitmap",
                                  "Beta",
                                  "beta",
                                  "Alpha",
                                  QString::fromUtf8("Caf\xC3\xA9"),
                                  QString::fromUtf8("\xE6\x96\x87\xE6\xB3\x89"),
                                  "alpha",
                                  longName,
                                  ""};
    // Sorting ignores case and puts the capital first on a tie, hence Alpha before alpha. Both
    // stay because just exact repeats are merged.
    const QStringList names =
        OutlineFontNames(families, [](const QString& family) { return family != "Fixed Bitmap"; });
    // Any script; only a name longer than the 260-byte field is left out.
    EXPECT_EQ(names,
              (QStringList{"Alpha", "alpha", "Beta", "beta", QString::fromUtf8("Caf\xC3\xA9"),
                           "Zeta", QString::fromUtf8("\xE6\x96\x87\xE6\xB3\x89")}));
}

// The font database names a family that several foundries supply as
// "Family [Foundry]"; the list shows the family once, under its own name.
TEST(FontDialog, FamiliesFromSeveralFoundriesAppearOnceUnderTheirOwnName) {
    // A foundry suffix needs a name before it and a closing bracket: "Odd [Name" lacks the bracket
    // and "[Bracketed]" has nothing in front, so both are kept whole. The three Nimbus Sans
    // entries come down to one, though their suffixes differ.
    const QStringList families = {"Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans [urw]",
                                  "C059 [urw]",         "C059 [UKWN]",        "Odd [Name",
                                  "[Bracketed]"};
    const QStringList names = OutlineFontNames(families, [](const QString&) { return true; });
    EXPECT_EQ(names, (QStringList{"[Bracketed]", "C059", "Nimbus Sans", "Odd [Name"}));
}

TEST(FontDialog, InstalledListHoldsTheTestFonts) {
    const QStringList names = InstalledOutlineFonts();
    EXPECT_TRUE(names.contains("DejaVu Sans"));
    for (const QString& name : names) {
        EXPECT_FALSE(name.startsWith('@'));
        EXPECT_FALSE(name.endsWith(']')) << name.toStdString();
    }
}

// Sends the events to the list's viewport, the child widget that receives mouse input in a Qt
// scroll area.
void DoubleClickItem(QListWidget* list, QListWidgetItem* item) {
    // Scrolling comes first: visualItemRect gives viewport coordinates, and an item out of view
    // would have its centre outside.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    // Qt delivers a double click as these four events, the second press arriving as
    // MouseButtonDblClick.
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (QEvent::Type type : sequence) {
        // The held buttons describe the state after the event, so on a release nothing is held any
        // more.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

TEST(FontDialog, DoubleClickTakesTheNameAndCloses) {
    DialogsFixtureEngine f;
    QWidget mainWindow;
    mainWindow.move(300, 200);
    mainWindow.show();
    bool stillOpen = true;
    WhenNextDialogOpens([&](QWidget* opened) {
        auto* dialog = qobject_cast<QDialog*>(opened);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Font");
        // A search field of 24 pixels sits above the list.
        EXPECT_EQ(dialog->size(), QSize(200, 324));
        EXPECT_EQ(dialog->pos(), mainWindow.mapToGlobal(QPoint(100, 100)));
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        auto* list = dialog->findChild<QListWidget*>("507");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->geometry(), QRect(0, 24, 200, 310));
        EXPECT_TRUE(list->selectedItems().isEmpty());
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown.append(list->item(i)->text());
        EXPECT_EQ(shown, InstalledOutlineFonts());
        const QList<QListWidgetItem*> found = list->findItems("DejaVu Sans", Qt::MatchExactly);
        // Guards found[0] below; the exact match keeps DejaVu Sans Mono out.
        ASSERT_EQ(found.size(), 1);
        DoubleClickItem(list, found[0]);
        // sendEvent runs the handlers before it returns, so the dialog's state can be read at
        // once.
        stillOpen = dialog->isVisible();
    });
    ChooseFontName(f.engine, &mainWindow);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(ReadText(f.engine.doc->Settings.FontName), "DejaVu Sans");
}

TEST(FontDialog, SearchFieldNarrowsTheListAndNamesShowInTheirFace) {
    DialogsFixtureEngine f;
    WhenNextDialogOpens([](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        auto* search = dialog->findChild<QLineEdit*>("FontSearch");
        auto* list = dialog->findChild<QListWidget*>("507");
        ASSERT_NE(search, nullptr);
        ASSERT_NE(list, nullptr);
        // Typed in lower case to show that the search ignores case.
        search->setText("dejavu sans mono");
        QStringList visible;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden()) visible.append(list->item(i)->text());
        EXPECT_EQ(visible, QStringList{"DejaVu Sans Mono"});
        const QList<QListWidgetItem*> found = list->findItems("DejaVu Sans Mono", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0]->font().family(), "DejaVu Sans Mono");
        search->clear();
        int hidden = 0;
        for (int i = 0; i < list->count(); ++i) hidden += list->item(i)->isHidden();
        EXPECT_EQ(hidden, 0);
        // Return in the field picks the first name shown; Return on the list chooses it.
        search->setText("DejaVu Serif");
        // This Return must leave the dialog open: it makes the first shown row current, and the
        // list is still used below.
        QTest::keyClick(search, Qt::Key_Return);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "DejaVu Serif");
        QTest::keyClick(list, Qt::Key_Return);
    });
    ChooseFontName(f.engine, nullptr);
    EXPECT_EQ(ReadText(f.engine.doc->Settings.FontName), "DejaVu Serif");
}

TEST(FontDialog, CloseBoxKeepsTheFontName) {
    DialogsFixtureEngine f;
    WhenNextDialogOpens([](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->close();
    });
    ChooseFontName(f.engine, nullptr);
    // Cooper Black is the name a reset stores, so an unchanged value means nothing was written.
    EXPECT_EQ(ReadText(f.engine.doc->Settings.FontName), "Cooper Black");
}

}  // namespace

/*
 * Covers the mask menu: listing the bitmap files of the masks folder, applying a chosen item to
 * the document, and opening the folder of the current mask. Listed files get ids counting up from
 * 1001 in sorted order, and SelectMask turns an id back into a path, so the menu has to be built
 * before a choice is made. ScopedProgramFolder supplies the folder in which the tests create their
 * files.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <algorithm>
#include <vector>

#include "dialogs/mask_menu.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

struct Item {
    QString label;
    int id;
    bool operator==(const Item&) const = default;
};

std::vector<Item> ItemsOf(const QMenu& menu) {
    std::vector<Item> items;
    for (const QAction* action : menu.actions())
        items.push_back({action->text(), action->data().toInt()});
    return items;
}

// An empty file is enough for the listing tests, which look at names.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

void SaveMask(const QString& path, QRgb fill) {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(fill);
    ASSERT_TRUE(picture.save(path, "BMP"));
}

TEST(MaskMenu, ListsTheFirstHundredOfManyMasks) {
    ScopedProgramFolder folder;
    QDir(folder.Path()).mkdir("masks");
    QStringList names;
    // Padding to three digits, as in mask007.bmp, makes alphabetical order the same as numeric
    // order.
    for (int i = 0; i < 120; ++i) names.append(QString("mask%1.bmp").arg(i, 3, 10, QChar('0')));
    std::reverse(names.begin(), names.end());  // made in another order than listed
    for (const QString& name : names) Touch(folder.Path() + "masks/" + name);
    QMenu menu;
    RebuildMaskList(&menu);
    const std::vector<Item> items = ItemsOf(menu);
    ASSERT_EQ(items.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(items[i].id, 1001 + i);
        EXPECT_EQ(items[i].label, QString("mask%1.bmp").arg(i, 3, 10, QChar('0')));
    }
}

TEST(MaskMenu, OnlyPlainBitmapFilesWhateverTheCase) {
    ScopedProgramFolder folder;
    QDir masks(folder.Path());
    // A folder whose name ends in .bmp; it must not be taken for a mask.
    masks.mkpath("masks/folder.bmp");
    for (const char* name : {"Heart.BMP", "circle.bmp", "b&w.bmp", "picture.png", "notes.bmp.txt",
                             ".hidden.bmp", "Star.Bmp"})
        Touch(folder.Path() + "masks/" + name);
    QMenu menu;
    RebuildMaskList(&menu);
    // Qt reads a single & in a menu text as the mark of a shortcut letter, so the label doubles
    // it. Case is ignored in sorting, or Heart would come before b&w.
    EXPECT_EQ(
        ItemsOf(menu),
        (std::vector<Item>{
            {"b&&w.bmp", 1001}, {"circle.bmp", 1002}, {"Heart.BMP", 1003}, {"Star.Bmp", 1004}}));
}

TEST(MaskMenu, NoMasksGivesTheSingleNotice) {
    // A missing folder and an empty one must give the same menu.
    for (bool folderExists : {false, true}) {
        ScopedProgramFolder folder;
        if (folderExists) QDir(folder.Path()).mkdir("masks");
        QMenu menu;
        RebuildMaskList(&menu);
        EXPECT_EQ(ItemsOf(menu), (std::vector<Item>{{"<no masks found>", 1000}}));
    }
}

TEST(MaskMenu, RebuildingReplacesOnlyTheMaskItems) {
    ScopedProgramFolder folder;
    QMenu menu;
    // Id 42 lies outside the mask ids, so this item must outlive the rebuilds. The first rebuild
    // leaves the notice, the second swaps it for new.bmp and the third must not add that again.
    menu.addAction("foreign")->setData(42);
    RebuildMaskList(&menu);  // no masks yet
    QDir(folder.Path()).mkdir("masks");
    Touch(folder.Path() + "masks/new.bmp");
    RebuildMaskList(&menu);
    RebuildMaskList(&menu);
    EXPECT_EQ(ItemsOf(menu), (std::vector<Item>{{"foreign", 42}, {"new.bmp", 1001}}));
}

// An engine with two masks on disk and a menu listing them: a&b.bmp has id 1001 and Heart.BMP id
// 1002. Their blue and red fills show which one was loaded.
struct MaskFixture : DialogsFixtureEngine {
    QMenu menu;
    int refreshes = 0;
    MaskFixture() {
        QDir(folder.Path()).mkdir("masks");
        SaveMask(folder.Path() + "masks/Heart.BMP", qRgb(255, 0, 0));
        SaveMask(folder.Path() + "masks/a&b.bmp", qRgb(0, 0, 255));
        // Runs after the files are saved, since the menu is a snapshot of the folder.
        RebuildMaskList(&menu);
    }
    void Choose(int id) {
        SelectMask(engine, &menu, id, [this] { ++refreshes; });
    }
};

TEST(MaskMenu, ChoosingAMaskSetsItWithoutChangingThePattern) {
    for (int maskAsBackground : {0, 1}) {
        MaskFixture f;
        f.engine.doc->Settings.MaskAsBGImage = maskAsBackground;
        f.engine.doc->Settings.Pattern = 2;
        f.Choose(1002);  // a&b.bmp, Heart.BMP
        EXPECT_EQ(ReadText(f.engine.doc->Settings.MaskName),
                  (f.folder.Path() + "masks/Heart.BMP").toStdString());
        EXPECT_EQ(f.refreshes, 1);
        EXPECT_EQ(f.engine.doc->Settings.Pattern, 2);
        EXPECT_EQ(f.engine.render.MaskBitmap.image.size(), QSize(8, 6));
        EXPECT_EQ(f.engine.render.MaskBitmap.image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(f.engine.render.MaskBitmap.columnOf.size(), 400u);  // mapped to the canvas
        // The flag doubles as the expected count: the host hears of one change when the mask is
        // also the background, otherwise of none.
        EXPECT_EQ(static_cast<int>(f.host.changed.size()), maskAsBackground);
    }
}

TEST(MaskMenu, FileNamesComeBackAsTheyAre) {
    MaskFixture f;
    f.Choose(1001);
    EXPECT_EQ(ReadText(f.engine.doc->Settings.MaskName),
              (f.folder.Path() + "masks/a&b.bmp").toStdString());
    EXPECT_EQ(f.engine.render.MaskBitmap.image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(MaskMenu, TheNoticeAndUnknownIdsDoNothing) {
    // 1000 is the id of the notice, 1003 the first past the two masks, 1100 the highest a mask can
    // have and 999 just below the range.
    for (int id : {1000, 1003, 1100, 999}) {
        MaskFixture f;
        const std::string before = ReadText(f.engine.doc->Settings.MaskName);
        f.Choose(id);
        EXPECT_EQ(ReadText(f.engine.doc->Settings.MaskName), before) << id;
        EXPECT_EQ(f.refreshes, 0) << id;
    }
}

TEST(MaskMenu, AMaskGoneSinceTheListingIsSetAllTheSame) {
    MaskFixture f;
    QFile::remove(f.folder.Path() + "masks/Heart.BMP");
    f.Choose(1002);
    EXPECT_EQ(ReadText(f.engine.doc->Settings.MaskName),
              (f.folder.Path() + "masks/Heart.BMP").toStdString());
    EXPECT_EQ(f.engine.render.MaskBitmap.image.size(), QSize(100, 100));  // the black stand-in
}

TEST(MaskMenu, FolderOfAMaskPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The folder runs up to and including the last slash, backslash or colon; with none of these,
    // as in star.bmp, it is empty.
    const Case cases[] = {{"/opt/tagwisp/masks/circle.bmp", "/opt/tagwisp/masks/"},
                          {"C:\\clouds\\masks\\star.bmp", "C:\\clouds\\masks\\"},
                          {"c:star.bmp", "c:"},
                          {"/mixed\\sep/x.bmp", "/mixed\\sep/"},
                          {"star.bmp", ""}};
    for (const Case& c : cases) EXPECT_EQ(MaskFolderOf(c.path), c.folder) << c.path;
}

TEST(MaskMenu, OpensTheFolderOfTheCurrentMaskWhenItExists) {
    DialogsFixtureEngine f;
    QDir(f.folder.Path()).mkdir("masks");
    OpenedUrls opened;
    OpenMaskFolder(f.engine);
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(f.folder.Path() + "masks/"));
    // This folder does not exist, so the count stays at one from the first call.
    StoreText(f.engine.doc->Settings.MaskName, "C:\\elsewhere\\heart.bmp");
    OpenMaskFolder(f.engine);
    EXPECT_EQ(opened.urls.size(), 1u);
}

}  // namespace

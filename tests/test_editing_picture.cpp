/*
 * Checks highlighting and dragging by their pixels. The fixture draws a real cloud, the tests send
 * it mouse events, and the canvas is then compared with an earlier copy, a saved file or the
 * engine's CloudBitmap. Differences are counted apart for the inside and outside of a word's box,
 * so a stray pixel shows up as well as a missing underline.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "editing/canvas_mouse.h"
#include "editing/editing_services.h"
#include "editing/word_edit.h"
#include "pipeline/engine_drawing.h"
#include "render/draw_cloud.h"
#include "render/image_export.h"
#include "support/program_folder_fixture.h"
#include "test_editing_support.h"

namespace {

using namespace editing_test;

// A real cloud of two words in DejaVu Sans on a white canvas, drawn into the
// engine's canvas picture.
struct PictureFixture : EditingFixture {
    ScopedProgramFolder folder;
    QWidget window;
    int sky = 0;
    int rain = 0;
    PictureFixture() {
        host.canvas = QSize(320, 200);
        CloudSettings& s = Doc().Settings;
        StoreText(s.FontName, "DejaVu Sans");
        s.UseBGImage = 0;
        s.ColorBG = 0xFFFFFF;
        s.ColorScheme = kSchemeRandom;
        s.WordMarginHor = 2;
        // Replaces the recording services of the base fixture with the program's own, so
        // highlights and redraws reach the real picture; the base's draws and events record
        // nothing from here on.
        services = ProgramEditingServices(engine, &window, &window, QPoint(0, 0), nullptr);
        sky = AddWord("sky", QRect(20, 30, 1, 1), 5, 28);
        rain = AddWord("rain", QRect(150, 100, 1, 1), 3, 28);
        for (int i : {sky, rain}) {
            Word(i).ManualColor = 0x000000;
            // Gives the 1 by 1 placeholder boxes their real size; the tests aim the pointer at box
            // centres, so this has to come first.
            MeasureWordBox(Doc(), i, services.measure);
        }
        DrawCloud(engine);
    }
    void Move(QPoint p, bool left = false) { CanvasMouseMove(state, engine, services, p, left); }
    QImage Canvas() const { return engine.render.CanvasPicture; }
    QPoint Inside(int i) { return Box(i).center(); }
};

// Pixels of `a` and `b` that differ, inside and outside `box`.
std::pair<int, int> Differences(const QImage& a, const QImage& b, QRect box) {
    // An empty box contains no point, so passing QRect() counts every difference as outside. Both
    // images must have the same size, since the loops run over a's.
    int inside = 0, outside = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++(box.contains(x, y) ? inside : outside);
    return {inside, outside};
}

TEST(WordHighlightPicture, UnderlineTouchesOnlyTheWordsBox) {
    PictureFixture f;
    const QImage cloud = f.Canvas();
    f.Move(f.Inside(f.sky));
    auto [inside, outside] = Differences(cloud, f.Canvas(), f.Box(f.sky));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    f.Move(QPoint(300, 10));  // empty canvas: the underline stays
    EXPECT_EQ(Differences(cloud, f.Canvas(), f.Box(f.sky)).first, inside);
    f.Move(f.Inside(f.rain));  // the first underline goes, the second comes
    // Compared with the plain cloud, an underline left at sky would count as outside rain's box,
    // so zero there proves it was removed.
    auto [underline, rest] = Differences(cloud, f.Canvas(), f.Box(f.rain));
    EXPECT_GT(underline, 0);
    EXPECT_EQ(rest, 0);
}

TEST(WordHighlightPicture, ExportedPictureCarriesTheHighlight) {
    PictureFixture f;
    ASSERT_TRUE(QDir(f.folder.Path()).mkpath("temp"));
    f.Move(f.Inside(f.rain));
    SaveCloudImageToFile(f.engine.render);
    QImage saved(f.folder.Path() + "temp/tagwisp.bmp");
    ASSERT_FALSE(saved.isNull());
    saved = saved.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Differences(saved, f.Canvas(), QRect()), std::make_pair(0, 0));
    auto [inside, outside] = Differences(saved, f.engine.render.CloudBitmap, f.Box(f.rain));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST(WordHighlightPicture, DragRedrawsTheWordAtItsNewPlace) {
    PictureFixture f;
    f.Move(f.Inside(f.sky));
    const QRect before = f.Box(f.sky);
    CanvasMousePress(f.state, f.engine, f.Inside(f.sky));
    f.Move(f.Inside(f.sky) + QPoint(15, -7), true);
    CanvasMouseRelease(f.state);
    EXPECT_EQ(f.Box(f.sky), before.translated(15, -7));
    // Drawn afresh: no underline left, the old place is background again.
    EXPECT_TRUE(f.engine.render.Highlight.picture.isNull());
    EXPECT_EQ(Differences(f.Canvas(), f.engine.render.CloudBitmap, QRect()), std::make_pair(0, 0));
    // Moving right by 15 uncovers the 15 leftmost columns of the old box: x 20 to 34, as the new
    // box starts at 35.
    const QRect vacated = QRect(before.topLeft(), QSize(15, before.height()));
    for (int y = vacated.top(); y <= vacated.bottom(); ++y)
        for (int x = vacated.left(); x <= vacated.right(); ++x)
            ASSERT_EQ(f.Canvas().pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

}  // namespace

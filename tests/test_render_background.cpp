// Background and mask pictures: loading, mapping, painting and greying.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "document/document_text.h"
#include "pipeline/engine_drawing.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "render/background.h"
#include "render/canvas.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

struct GrayCase {
    QRgb in;
    int grey;
};

TEST(RenderGrayOut, TurnsEachColourIntoItsLightGrey) {
    // Each grey is the rounded luma moved 40% of the way to white, then rounded again. Red: 0.299
    // * 255 = 76.245 gives 76, then 76 + 0.4 * 179 = 147.6 gives 148. Black therefore ends at 102,
    // the darkest result.
    const GrayCase cases[] = {
        {qRgb(255, 0, 0), 148},     {qRgb(0, 255, 0), 192},     {qRgb(0, 0, 255), 119},
        {qRgb(128, 128, 128), 179}, {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 102},
    };
    // Neighbouring equal pixels share one computation; alternate them to show it does not leak.
    QImage picture(std::size(cases) * 2, 1, QImage::Format_RGB32);
    // Every colour fills two neighbouring pixels: the second of a pair can reuse the first one's
    // grey, while the next pair must compute its own.
    for (size_t i = 0; i < std::size(cases); ++i) {
        picture.setPixel(static_cast<int>(2 * i), 0, cases[i].in);
        picture.setPixel(static_cast<int>(2 * i + 1), 0, cases[i].in);
    }
    GrayOut(picture);
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (int k = 0; k < 2; ++k) {
            const QRgb out = picture.pixel(static_cast<int>(2 * i + k), 0);
            EXPECT_EQ(qRed(out), cases[i].grey) << "case " << i;
            EXPECT_EQ(qGreen(out), cases[i].grey) << "case " << i;
            EXPECT_EQ(qBlue(out), cases[i].grey) << "case " << i;
        }
    }
}

TEST(RenderGrayOut, AgreesWithTheFormulaAcrossTheColourCube) {
    // A row holds every red and green pair for one blue: the high byte of the column is red, the
    // low byte green, so column 0x1234 has red 0x12 and green 0x34.
    const int blues[] = {0, 1, 77, 128, 200, 255};
    QImage picture(256 * 256, static_cast<int>(std::size(blues)), QImage::Format_RGB32);
    for (int row = 0; row < picture.height(); ++row)
        for (int i = 0; i < 256 * 256; ++i)
            picture.setPixel(i, row, qRgb(i >> 8, i & 0xFF, blues[row]));
    GrayOut(picture);
    for (int row = 0; row < picture.height(); ++row)
        for (int i = 0; i < 256 * 256; ++i) {
            const int r = i >> 8, g = i & 0xFF, b = blues[row];
            // The luma is rounded before it is lightened. Colour (2, 0, 0) has luma 0.598, taken
            // as 1, and ends at 102.6, so 103; rounding only at the end would give 102.36, so 102.
            const double y = RoundHalfEven(0.299 * r + 0.587 * g + 0.114 * b);
            const int grey = static_cast<int>(RoundHalfEven(y + 0.4 * (255 - y)));
            ASSERT_EQ(picture.pixel(i, row), qRgb(grey, grey, grey)) << r << " " << g << " " << b;
        }
}

TEST(RenderGrayOut, HandlesPicturesOfOtherFormats) {
    // RGB888 stores three bytes per pixel, so code that walks the rows as 32-bit pixels would
    // misread it.
    QImage picture(3, 2, QImage::Format_RGB888);
    picture.fill(qRgb(255, 0, 0));
    GrayOut(picture);
    EXPECT_EQ(picture.pixel(2, 1), qRgb(148, 148, 148));
    QImage none;
    GrayOut(none);
    EXPECT_TRUE(none.isNull());
}

// A 4 x 4 mask whose every pixel has its own colour.
QImage FourByFourMask() {
    QImage mask(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mask.setPixel(x, y, qRgb(10 * x + 1, 20 * y + 2, 3));
    return mask;
}

// Document colours keep red in the lowest byte and blue in the third, the reverse of QRgb, so the
// mask colour is packed again here. Column 2, row 1 has red 21, green 22 and blue 3, which gives
// 0x031615.
int32_t DocumentColourOfMask(int column, int row) {
    return 3 << 16 | (20 * row + 2) << 8 | (10 * column + 1);
}

// Shared setup for the mask tests: an engine on a recording host, with picture files in a
// temporary folder. A test names a file, loads it, sets host.canvas and then maps the mask to that
// size.
class RenderMaskTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        engine = MakeTestEngine(host, (dir.path() + "/").toStdString());
    }
    void UseMaskFile(const QString& name) {
        StoreText(engine->doc->Settings.MaskName, EncodeCodePage(dir.filePath(name)));
    }
    QTemporaryDir dir;
    // The host is declared before the engine, so it is destroyed after the engine that was made
    // with it.
    RecordingHost host{{200, 100}};
    std::unique_ptr<Engine> engine;
};

TEST_F(RenderMaskTest, CanvasPointsReadTheStretchedMaskInDocumentColours) {
    ASSERT_TRUE(FourByFourMask().save(dir.filePath("m.bmp"), "BMP"));
    UseMaskFile("m.bmp");
    LoadMaskImage(engine->render, *engine->doc);
    host.canvas = QSize(9, 7);  // columns: round(x * 4 / 8); rows: round(y * 4 / 6)
    MapMaskToCanvas(*engine);
    struct Point {
        int x, y;
        int32_t expected;
    };
    // Halves round to the even number: 2.5 stays at column 2, but 3.5 becomes 4, one past the last
    // column, and reads as invalid. The same scaling sends the last canvas column and row to 4, so
    // they too lie outside the picture.
    const Point points[] = {
        {0, 0, DocumentColourOfMask(0, 0)},
        {1, 1, DocumentColourOfMask(0, 1)},  // 0.5 -> 0, 0.67 -> 1
        {3, 2, DocumentColourOfMask(2, 1)},  // 1.5 -> 2, 1.33 -> 1
        {5, 3, DocumentColourOfMask(2, 2)},  // 2.5 -> 2, 2.0
        {6, 5, DocumentColourOfMask(3, 3)},  // 3.0, 3.33 -> 3
        {7, 0, kInvalidColor},               // 3.5 -> 4: beyond the picture
        {8, 0, kInvalidColor},               // x = cw - 1 reads column 4
        {0, 6, kInvalidColor},               // y = ch - 1 reads row 4
        {8, 6, kInvalidColor},
        {9, 0, kInvalidColor},  // outside the canvas
        {-1, 0, kInvalidColor},
        {0, -1, kInvalidColor},
    };
    for (const Point& p : points)
        EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, p.x, p.y), p.expected)
            << "(" << p.x << ", " << p.y << ")";
}

TEST_F(RenderMaskTest, NewMaskIsMappedOntoTheSameCanvas) {
    ASSERT_TRUE(FourByFourMask().save(dir.filePath("m.bmp"), "BMP"));
    ASSERT_TRUE(SolidPicture(QSize(2, 2), qRgb(0, 0, 255)).save(dir.filePath("blue.bmp"), "BMP"));
    UseMaskFile("m.bmp");
    LoadMaskImage(engine->render, *engine->doc);
    host.canvas = QSize(9, 7);
    MapMaskToCanvas(*engine);
    // No second MapMaskToCanvas follows: the mapping made for the 9 x 7 canvas must carry over to
    // the new picture. Point (5, 2) reads column round(5 * 2 / 8) = 1 and row round(2 * 2 / 6) =
    // 1.
    UseMaskFile("blue.bmp");
    LoadMaskImage(engine->render, *engine->doc);
    // Column round(7 * 2 / 8) = 2 lies beyond the 2-pixel picture; column 1 does not.
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 5, 2), 0xFF0000);
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 7, 2), kInvalidColor);
}

TEST_F(RenderMaskTest, OnePixelCanvasReadsTheFirstColumnAndRow) {
    ASSERT_TRUE(FourByFourMask().save(dir.filePath("m.bmp"), "BMP"));
    UseMaskFile("m.bmp");
    LoadMaskImage(engine->render, *engine->doc);
    // A width of 1 makes the divisor for x, width - 1, zero; column 0 is expected in that case.
    // Rows scale as usual: y = 2 gives 2 * 4 / 4 = row 2.
    host.canvas = QSize(1, 5);
    MapMaskToCanvas(*engine);
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 0, 0), DocumentColourOfMask(0, 0));
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 0, 2), DocumentColourOfMask(0, 2));
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 1, 0), kInvalidColor);
    host.canvas = QSize(5, 1);
    MapMaskToCanvas(*engine);
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 3, 0), DocumentColourOfMask(3, 0));
}

TEST_F(RenderMaskTest, MissingOrUnreadableMaskBecomesBlackHundredSquare) {
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Starts with the two letters that open a BMP file, so the signature is right but no valid
    // header follows.
    junk.write("BM not really a bitmap");
    junk.close();
    for (const char* name : {"absent.bmp", "junk.bmp"}) {
        UseMaskFile(name);
        LoadMaskImage(engine->render, *engine->doc);
        const QImage& mask = engine->render.MaskBitmap.image;
        EXPECT_EQ(mask.size(), QSize(100, 100)) << name;
        EXPECT_EQ(mask.pixel(50, 50), qRgb(0, 0, 0)) << name;
        host.canvas = QSize(300, 200);
        MapMaskToCanvas(*engine);
        EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 150, 100), 0) << name;
    }
    // A bad mask is replaced in silence, unlike a bad background, which beeps or shows a message.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(RenderMaskTest, ShippedCircleMaskIsBlackInsideAndWhiteOutside) {
    StoreText(engine->doc->Settings.MaskName, TAGWISP_RESOURCES "/masks/circle.bmp");
    LoadMaskImage(engine->render, *engine->doc);
    host.canvas = QSize(670, 430);
    MapMaskToCanvas(*engine);
    // The first sample is the canvas centre, 670 / 2 and 430 / 2. The outer samples stay off the
    // last column and row, since x = 669 or y = 429 would read past the mask.
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 335, 215), 0x000000);
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 2, 2), 0xFFFFFF);
    EXPECT_EQ(MaskColorAt(engine->render.MaskBitmap, 660, 420), 0xFFFFFF);
}

// Adds background pictures to the mask setup, because painting may take either one. The order is:
// store a path, load it, set host.canvas, then Paint; storing a path does not load it.
class RenderBackgroundTest : public RenderMaskTest {
  protected:
    void UseBackgroundFile(const QString& name) {
        StoreText(engine->doc->Settings.BackgroundImage, EncodeCodePage(dir.filePath(name)));
    }
    QString SavePicture(const QString& name, const QImage& picture) {
        EXPECT_TRUE(picture.save(dir.filePath(name)));
        return name;
    }
    // Fills CloudBitmap at the host's canvas size and returns it.
    const QImage& Paint() {
        // The bitmap must have the canvas size before the background is painted into it. The
        // returned reference is the engine's live bitmap, so a later Paint changes what an earlier
        // caller holds.
        MakeCloudBitmap(engine->render, host.canvas);
        PaintBackground(engine->render, *engine->doc);
        return engine->render.CloudBitmap;
    }
};

TEST_F(RenderBackgroundTest, LoadsPictureAtItsOwnSize) {
    UseBackgroundFile(SavePicture("b.png", SolidPicture(QSize(40, 30), qRgb(1, 2, 3))));
    LoadBackgroundImage(*engine);
    EXPECT_EQ(engine->render.BackgroundWidth, 40);
    EXPECT_EQ(engine->render.BackgroundHeight, 30);
    EXPECT_EQ(engine->render.BackgroundBitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(engine->render.BackgroundBitmap.pixel(39, 29), qRgb(1, 2, 3));
    EXPECT_EQ(host.beeps, 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RenderBackgroundTest, ShippedSampleBackgroundLoads) {
    StoreText(engine->doc->Settings.BackgroundImage, TAGWISP_RESOURCES "/files/tagwisps.jpg");
    LoadBackgroundImage(*engine);
    EXPECT_FALSE(engine->render.BackgroundBitmap.isNull());
    EXPECT_GE(qGray(engine->render.BackgroundBitmap.pixel(10, 10)), 200);
}

TEST_F(RenderBackgroundTest, TransparentPartsComeOutBlack) {
    QImage clear(4, 4, QImage::Format_ARGB32);
    // White under zero alpha tells two outcomes apart: dropping the alpha channel would leave
    // white, while blending over black gives black.
    clear.fill(qRgba(255, 255, 255, 0));
    clear.setPixel(0, 0, qRgba(0, 0, 255, 255));
    UseBackgroundFile(SavePicture("clear.png", clear));
    LoadBackgroundImage(*engine);
    EXPECT_EQ(engine->render.BackgroundBitmap.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(engine->render.BackgroundBitmap.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(RenderBackgroundTest, MissingFileBeepsAndKeepsThePicture) {
    UseBackgroundFile(SavePicture("b.png", SolidPicture(QSize(8, 8), qRgb(9, 9, 9))));
    LoadBackgroundImage(*engine);
    for (const char* path : {"absent.jpg", ""}) {
        UseBackgroundFile(path);
        // filePath("") still names the temporary folder, so the empty setting has to be stored
        // directly.
        if (*path == 0) StoreText(engine->doc->Settings.BackgroundImage, "");
        LoadBackgroundImage(*engine);
        EXPECT_EQ(engine->render.BackgroundWidth, 8) << path;
        EXPECT_EQ(engine->render.BackgroundBitmap.pixel(0, 0), qRgb(9, 9, 9)) << path;
    }
    EXPECT_EQ(host.beeps, 2);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RenderBackgroundTest, UndecodableFileKeepsThePictureAndSaysWhy) {
    UseBackgroundFile(SavePicture("b.png", SolidPicture(QSize(8, 8), qRgb(9, 9, 9))));
    LoadBackgroundImage(*engine);
    QFile junk(dir.filePath("broken.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The first three bytes are those a JPEG starts with, so the file exists and looks like a
    // picture but fails in decoding, which leads to the message and not to the beep.
    junk.write("\xFF\xD8\xFF this is not a picture");
    junk.close();
    UseBackgroundFile("broken.jpg");
    LoadBackgroundImage(*engine);
    EXPECT_EQ(engine->render.BackgroundWidth, 8);
    EXPECT_EQ(engine->render.BackgroundBitmap.pixel(0, 0), qRgb(9, 9, 9));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Image Load Error");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(host.messages[0].text.startsWith("Error loading image:  "))
        << host.messages[0].text.toStdString();
    const QStringList lines = host.messages[0].text.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    EXPECT_EQ(host.beeps, 0);
}

// Four quadrants of different colours, to see where a stretch puts them.
QImage QuadrantPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(255, 0, 0));
    painter.fillRect(w, 0, size.width() - w, h, QColor(0, 255, 0));
    painter.fillRect(0, h, w, size.height() - h, QColor(0, 0, 255));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(255, 255, 0));
    return picture;
}

TEST_F(RenderBackgroundTest, PictureIsStretchedOverTheWholeCanvas) {
    UseBackgroundFile(SavePicture("q.png", QuadrantPicture(QSize(400, 300))));
    LoadBackgroundImage(*engine);
    host.canvas = QSize(590, 280);
    const QImage& painted = Paint();
    ASSERT_EQ(painted.size(), QSize(590, 280));
    EXPECT_EQ(painted.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(589, 0), qRgb(0, 255, 0));
    EXPECT_EQ(painted.pixel(0, 279), qRgb(0, 0, 255));
    EXPECT_EQ(painted.pixel(589, 279), qRgb(255, 255, 0));
    // These two points prove the stretch. The colour borders move from (200, 150) to (295, 140);
    // unscaled, column 200 would already be green, and column 400 would lie outside the 400-pixel
    // picture.
    EXPECT_EQ(painted.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(400, 200), qRgb(255, 255, 0));
}

struct PaintCase {
    const char* name;
    int useBGImage, grayScale, maskAsBG;
    bool loadBackground;
    QRgb expected;
};

TEST_F(RenderBackgroundTest, BackgroundFollowsTheSwitches) {
    const QRgb colourBG = qRgb(0x12, 0x34, 0x56);
    // UseBGImage decides first: at 0 the plain colour wins whatever else is set. Then the mask, if
    // chosen, replaces the picture and does not need one loaded. With neither available the colour
    // is used again. Greying applies to the mask or the picture, never to the colour.
    const PaintCase cases[] = {
        {"colour only", 0, 0, 0, true, colourBG},
        {"colour wins over grey and mask", 0, 1, 1, true, colourBG},
        {"picture never loaded", 1, 0, 0, false, colourBG},
        {"picture never loaded, grey on", 1, 1, 0, false, colourBG},
        {"picture", 1, 0, 0, true, qRgb(255, 0, 0)},
        {"picture greyed", 1, 1, 0, true, qRgb(148, 148, 148)},
        {"mask as background", 1, 0, 1, true, qRgb(0, 0, 255)},
        {"mask greyed", 1, 1, 1, true, qRgb(119, 119, 119)},
        {"mask without any background", 1, 0, 1, false, qRgb(0, 0, 255)},
        {"switch holding 7 counts as on", 7, 0, 0, true, qRgb(255, 0, 0)},
    };
    ASSERT_TRUE(SolidPicture(QSize(5, 5), qRgb(0, 0, 255)).save(dir.filePath("mask.bmp"), "BMP"));
    SavePicture("red.png", SolidPicture(QSize(20, 10), qRgb(255, 0, 0)));
    host.canvas = QSize(30, 20);
    for (const PaintCase& c : cases) {
        // A fresh engine for every case, so no picture loaded by an earlier row is left for the
        // "never loaded" rows.
        engine = MakeTestEngine(host, (dir.path() + "/").toStdString());
        CloudSettings& s = engine->doc->Settings;
        // The same colour as colourBG in document byte order: red, 0x12, is the lowest byte.
        s.ColorBG = 0x563412;
        s.UseBGImage = c.useBGImage;
        s.GrayScale = c.grayScale;
        s.MaskAsBGImage = c.maskAsBG;
        UseMaskFile("mask.bmp");
        LoadMaskImage(engine->render, *engine->doc);
        UseBackgroundFile("red.png");
        if (c.loadBackground) LoadBackgroundImage(*engine);
        const QImage& painted = Paint();
        EXPECT_EQ(painted.pixel(0, 0), c.expected) << c.name;
        EXPECT_EQ(painted.pixel(29, 19), c.expected) << c.name;
    }
}

// The stretched picture is kept between paints, so each step changes one input (greying, picture
// or canvas size) and expects a fresh result.
TEST_F(RenderBackgroundTest, KeptStretchFollowsChangedInputs) {
    SavePicture("red.png", SolidPicture(QSize(20, 10), qRgb(255, 0, 0)));
    SavePicture("blue.png", SolidPicture(QSize(20, 10), qRgb(0, 0, 255)));
    host.canvas = QSize(30, 20);
    UseBackgroundFile("red.png");
    LoadBackgroundImage(*engine);
    EXPECT_EQ(Paint().pixel(5, 5), qRgb(255, 0, 0));
    engine->doc->Settings.GrayScale = 1;
    EXPECT_EQ(Paint().pixel(5, 5), qRgb(148, 148, 148));
    UseBackgroundFile("blue.png");
    LoadBackgroundImage(*engine);
    EXPECT_EQ(Paint().pixel(5, 5), qRgb(119, 119, 119));
    // Full blue has to come back, so greying may touch only the stretched copy and not the loaded
    // picture.
    engine->doc->Settings.GrayScale = 0;
    EXPECT_EQ(Paint().pixel(5, 5), qRgb(0, 0, 255));
    host.canvas = QSize(60, 7);
    const QImage& larger = Paint();
    EXPECT_EQ(larger.size(), QSize(60, 7));
    EXPECT_EQ(larger.pixel(59, 6), qRgb(0, 0, 255));
    // Drawing on the painted picture must not reach the kept stretch.
    engine->render.CloudBitmap.fill(Qt::white);
    EXPECT_EQ(Paint().pixel(59, 6), qRgb(0, 0, 255));
}

TEST_F(RenderBackgroundTest, ChosenPathIsStoredAsTheDialogGaveIt) {
    const QString chosen = dir.filePath("Holiday/Beach Photo.JPG");
    // True means the stored path changed. No such file exists here: choosing a path does not
    // require one, and no beep follows.
    EXPECT_TRUE(ChooseBackgroundImage(*engine, chosen));
    EXPECT_EQ(BackgroundImagePath(*engine->doc), chosen);
    EXPECT_FALSE(ChooseBackgroundImage(*engine, chosen)) << "the same file again is no change";
    EXPECT_FALSE(ChooseBackgroundImage(*engine, QString())) << "cancel";
    EXPECT_EQ(BackgroundImagePath(*engine->doc), chosen);
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(RenderBackgroundTest, PathTheDocumentCannotHoldIsRefused) {
    const QString before = BackgroundImagePath(*engine->doc);
    const QString refused[] = {
        "/" + QString(300, 'a') + ".png",           // longer than the field
        "/" + QString(86, QChar(0x4E91)) + ".png",  // 91 characters, but 263 bytes
        QStringLiteral("/pictures/trailing.png "),  // blanks would be stripped
    };
    for (const QString& path : refused) EXPECT_FALSE(ChooseBackgroundImage(*engine, path));
    EXPECT_EQ(BackgroundImagePath(*engine->doc), before);
    // One beep for each refusal; a cancelled dialog also returns false but makes no sound.
    EXPECT_EQ(host.beeps, 3);
    EXPECT_TRUE(ChooseBackgroundImage(*engine, QStringLiteral("/pictures/caf\u00E9.png")));
    // The accented letter fits the code page, so the document keeps its encoding; the next path
    // does not fit and turns the document into UTF-8 instead of being refused.
    EXPECT_FALSE(IsUtf8Document(*engine->doc));
    const QString cloud = QStringLiteral("/pictures/\u4E91.png");  // outside the code page
    EXPECT_TRUE(ChooseBackgroundImage(*engine, cloud));
    EXPECT_EQ(BackgroundImagePath(*engine->doc), cloud);
    EXPECT_TRUE(IsUtf8Document(*engine->doc));
}

}  // namespace

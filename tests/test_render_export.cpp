// Exported pictures: the bitmap file and the clipboard blocks.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include "pipeline/engine_drawing.h"
#include "render/image_export.h"
#include "support/program_folder_fixture.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

// Reads the low byte first, as bitmap headers store numbers: the bytes 56 92 07 00 give 0x79256,
// which is 496214. Without the cast to an unsigned byte, a value such as 0xFF could be extended to
// a negative number and spoil the upper bits.
uint32_t U32At(const QByteArray& bytes, int offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}
uint16_t U16At(const QByteArray& bytes, int offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                 static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// Top-left pixel red, bottom-left blue, bottom-right green; the rest white.
QImage MarkedPicture(QSize size) {
    // Three corners differ in colour and the fourth stays white, so a picture that is flipped,
    // mirrored or has red and blue exchanged cannot match by accident.
    QImage picture = SolidPicture(size, qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(0, size.height() - 1, qRgb(0, 0, 255));
    picture.setPixel(size.width() - 1, size.height() - 1, qRgb(0, 255, 0));
    return picture;
}

// An expected number in a header. A width of 2 is read as two bytes, other widths as four.
struct HeaderField {
    int offset;
    int width;
    uint32_t value;
};

// Checks every field even after a mismatch, and names the offset, since the values alone would not
// tell which field is wrong.
void ExpectFields(const QByteArray& bytes, const std::vector<HeaderField>& fields) {
    for (const HeaderField& f : fields) {
        const uint32_t got = f.width == 2 ? U16At(bytes, f.offset) : U32At(bytes, f.offset);
        EXPECT_EQ(got, f.value) << "field at offset " << f.offset;
    }
}

TEST(RenderExport, BitmapFileOfCanvasSize) {
    const QByteArray file = BitmapFileBytes(MarkedPicture(QSize(590, 280)));
    // The headers take 54 bytes, and each of the 280 rows takes 590 * 3 = 1770 bytes rounded up to
    // 1772, so 54 + 280 * 1772 = 496214.
    ASSERT_EQ(file.size(), 496214);
    EXPECT_EQ(file.left(2), "BM");
    // The pixels start at 54, after a file header of 14 bytes and an information header of 40. The
    // positive height means that rows are stored from the bottom up.
    ExpectFields(file, {{2, 4, 496214},
                        {6, 4, 0},
                        {10, 4, 54},
                        {14, 4, 40},
                        {18, 4, 590},
                        {22, 4, 280},
                        {26, 2, 1},
                        {28, 2, 24},
                        {30, 4, 0},
                        {34, 4, 0},
                        {38, 4, 0},
                        {42, 4, 0},
                        {46, 4, 0},
                        {50, 4, 0}});
    const int row = 1772;
    // The first stored row is the bottom one: blue at its start, green at its end.
    EXPECT_EQ(file.mid(54, 3), QByteArray("\xFF\x00\x00", 3));
    EXPECT_EQ(file.mid(54 + 589 * 3, 3), QByteArray("\x00\xFF\x00", 3));
    EXPECT_EQ(file.mid(54 + 1770, 2), QByteArray("\x00\x00", 2)) << "row padding";
    EXPECT_EQ(file.mid(54 + 279 * row, 3), QByteArray("\x00\x00\xFF", 3)) << "top row last";
    EXPECT_EQ(file.mid(54 + 279 * row + 3, 3), QByteArray("\xFF\xFF\xFF", 3));
}

struct RowCase {
    int width;
    int rowBytes;
};

TEST(RenderExport, RowsArePaddedToFourBytes) {
    // Three bytes per pixel, rounded up to a multiple of four: width 5 needs 15 and gets 16, while
    // width 4 needs exactly 12 and gets no padding.
    const RowCase cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}};
    for (const RowCase& c : cases) {
        const QByteArray file = BitmapFileBytes(SolidPicture(QSize(c.width, 3), qRgb(1, 2, 3)));
        EXPECT_EQ(file.size(), 54 + 3 * c.rowBytes) << c.width;
        EXPECT_EQ(U32At(file, 2), static_cast<uint32_t>(file.size())) << c.width;
        // The first stored row is enough to show that the filler bytes are zero and not leftovers.
        for (int pad = c.width * 3; pad < c.rowBytes; ++pad)
            EXPECT_EQ(file[54 + pad], '\0') << c.width;
    }
    EXPECT_TRUE(BitmapFileBytes(QImage()).isEmpty());
}

TEST(RenderExport, DibBlockOfCanvasSize) {
    const QByteArray block = DibBlock(MarkedPicture(QSize(590, 280)));
    // There is no file header here, and at four bytes per pixel a row needs no padding: 40 + 590 *
    // 280 * 4 = 660840.
    ASSERT_EQ(block.size(), 660840);
    ExpectFields(block, {{0, 4, 40},
                         {4, 4, 590},
                         {8, 4, 280},
                         {12, 2, 1},
                         {14, 2, 32},
                         {16, 4, 0},
                         {20, 4, 0},
                         {24, 4, 0},
                         {28, 4, 0},
                         {32, 4, 0},
                         {36, 4, 0}});
    // The fourth byte of each pixel is unused and has to be zero, not the opaque alpha that the
    // picture holds in memory.
    EXPECT_EQ(block.mid(40, 4), QByteArray("\xFF\x00\x00\x00", 4)) << "bottom-left blue";
    EXPECT_EQ(block.mid(40 + 589 * 4, 4), QByteArray("\x00\xFF\x00\x00", 4));
    EXPECT_EQ(block.mid(40 + 279 * 590 * 4, 4), QByteArray("\x00\x00\xFF\x00", 4))
        << "top-left red";
    EXPECT_TRUE(DibBlock(QImage()).isEmpty());
}

TEST(RenderExport, ClipboardHoldsTheImageAndTheBitmapBlock) {
    const QImage picture = MarkedPicture(QSize(7, 5));
    PutPictureOnClipboard(picture);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasImage());
    // The clipboard may hand back another pixel format, so the image is converted before it is
    // compared.
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32),
              picture);
    const QByteArray bmp = mime->data("image/bmp");
    const QByteArray block = DibBlock(picture);
    // The data is a complete bitmap file: a header of 14 bytes in front of the same block that
    // DibBlock makes.
    ASSERT_EQ(bmp.size(), 14 + block.size());
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(U32At(bmp, 2), static_cast<uint32_t>(bmp.size()));
    EXPECT_EQ(U32At(bmp, 10), 54u);
    EXPECT_EQ(bmp.mid(14), block);
    QImage decoded;
    // Reading the bytes with Qt's own decoder shows that the header and the pixels agree with each
    // other, independently of the helpers above.
    ASSERT_TRUE(decoded.loadFromData(bmp, "BMP"));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(RenderExport, NothingToCopyLeavesTheClipboardEmpty) {
    // Gives the clipboard some content, so that the check can tell emptying it from leaving it as
    // it was.
    QGuiApplication::clipboard()->setText("earlier");
    RecordingHost host{{200, 100}};
    auto engine = MakeTestEngine(host);
    CopyBackgroundImageToClipboard(engine->render);  // no background picture was ever loaded
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard may be reported as no data object at all or as one without contents, and
    // both are accepted.
    EXPECT_TRUE(!mime || (!mime->hasText() && !mime->hasImage()));
}

TEST(RenderExport, SaveWritesTheCanvasPictureAndCutsALongerOldFile) {
    ScopedProgramFolder folder;
    // The folder has to exist beforehand, because saving does not create it, as the next test
    // shows.
    ASSERT_TRUE(QDir(folder.Path()).mkpath("temp"));
    const QString path = folder.Path() + "temp/tagwisp.bmp";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new file, which needs 54 + 4 * 28 = 166 bytes. If the old file were
    // overwritten without being cut, its tail would remain and the comparison of the whole
    // contents would fail.
    old.write(QByteArray(100000, 'x'));
    old.close();
    RecordingHost host{{200, 100}};
    auto engine = MakeTestEngine(host);
    // Set directly and not drawn, because saving only takes the canvas picture as it stands.
    engine->render.CanvasPicture = MarkedPicture(QSize(9, 4));
    SaveCloudImageToFile(engine->render);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), BitmapFileBytes(engine->render.CanvasPicture));
}

// A missing folder is passed over silently: no file, no new folder, no beep and no message to the
// user.
TEST(RenderExport, SaveWithoutTempFolderWritesNothing) {
    ScopedProgramFolder folder;
    RecordingHost host{{200, 100}};
    auto engine = MakeTestEngine(host);
    engine->render.CanvasPicture = MarkedPicture(QSize(9, 4));
    SaveCloudImageToFile(engine->render);
    EXPECT_FALSE(QFile::exists(folder.Path() + "temp/tagwisp.bmp"));
    EXPECT_FALSE(QDir(folder.Path() + "temp").exists());
    EXPECT_EQ(host.beeps, 0);
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace

// Pictures at any size: PNG, SVG, PDF and BMP, checked against each other
// and against the rasterisers a user's other programs would use (librsvg
// for SVG, poppler for PDF).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/image_export.h"
#include "render/picture_export.h"
#include "support/recording_host.h"
#include "support/repeated_words.h"
#include "test_picture_match.h"

namespace {

using picture_match::InkMismatch;

QString SampleText() {
    return RepeatedWords(
        {"export", "vector", "picture", "glyph", "outline", "scale", "print", "paper", "cloud",
         "wisp", "quartz", "jumpy", "fjord", "kiwi", "lilt", "wavy", "pygmy", "foxy"},
        6);
}

// What is drawn besides the words: frequency labels, boundary boxes and a background picture. The
// case tables fill it by position, so {true, true, false} depends on the order of these fields.
struct CloudLook {
    bool frequency = false;
    bool boundary = false;
    bool picture = false;
};

// A small cloud of turned and plain words in DejaVu Sans Bold.
struct ExportFixture {
    // The engine keeps a pointer to the host, so the host is declared first and destroyed last.
    RecordingHost host{{480, 340}};
    Engine engine;

    explicit ExportFixture(CloudLook look = {}) {
        host.source = SampleText();
        engine.host = &host;
        CloudSettings& s = engine.doc->Settings;
        // The reset comes before the settings below, so that they are laid over the new cloud's
        // defaults, and CreateCloud comes last so that it works from all of them.
        ResetCloud(*engine.doc, TAGWISP_RESOURCES "/");
        StoreText(s.FontName, "DejaVu Sans");
        s.UseBGImage = 0;
        s.ColorBG = 0x00F4F0EC;
        s.ColorScheme = kSchemeSpectrum;
        s.AllowRotation = 1;
        s.Pattern = kPatternRandom;
        s.FontSizeMin = 10;
        s.FontSizeMax = 40;
        s.MinWordWidth = 1;
        s.ShowFrequency = look.frequency ? 1 : 0;
        s.DrawBoundary = look.boundary ? 1 : 0;
        if (look.picture) {
            // A gradient whose channels stay in range: red reaches 63 * 3 = 189 and green 40 + 47
            // = 87.
            QImage picture(64, 48, QImage::Format_RGB32);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 3, 40 + y, 90));
            engine.render.BackgroundBitmap = picture;
            s.UseBGImage = 1;
        }
        // A fixed seed gives the same cloud on every run, so a mismatch can be reproduced.
        SeedRandom(engine.random, 11);
        CreateCloud(engine);
    }
};

// The same export with every word hidden: what counts as background.
QImage BackgroundOnly(Engine& engine, ExportOptions options) {
    CloudDocument& doc = *engine.doc;
    // A full copy, since hiding the words changes the engine's own document, which the caller goes
    // on using.
    const CloudDocument kept = doc;
    for (WordEntry& w : doc.Words) w.Visible = 0;
    DrawCloud(engine);
    // Always a PNG, whatever format is being tested, but with the caller's size and transparency,
    // so that it lines up with the pictures it is compared to.
    options.format = PictureFormat::Png;
    const PictureBytes png = CloudPictureBytes(engine.render, *engine.doc, options);
    doc = kept;
    // Drawn again after restoring the words, so that the canvas picture shows them once more for
    // later exports.
    DrawCloud(engine);
    return QImage::fromData(png.bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
}

// Returns what the program printed. On failure it returns a text starting with "failed: " instead
// of stopping the test, so the trouble shows in the caller's comparison.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, for instance because it
    // is not installed.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + program + " " + process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage ReadPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    // One pixel format for every source, so that alpha can be read and pixels compared alike. A
    // file that cannot be read gives a null picture, whose size matches no expected one.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The file as a user's other programs draw it, at its own size.
QImage Rasterised(const QString& path, PictureFormat format, QTemporaryDir& dir) {
    // No extension here: pdftoppm appends .png to the name itself, while rsvg-convert is given the
    // whole name.
    const QString out = dir.filePath("rasterised");
    if (format == PictureFormat::Svg) {
        RunTool("rsvg-convert", {"-o", out + ".png", path});
        return ReadPicture(out + ".png");
    }
    if (format == PictureFormat::Pdf) {
        // At 96 dots per inch one canvas pixel is 0.75 PDF points, so a page for 480 pixels is 360
        // points wide and comes back as 480 pixels. -singlefile keeps a page number out of the
        // file name.
        RunTool("pdftoppm", {"-png", "-r", "96", "-singlefile", path, out});
        return ReadPicture(out + ".png");
    }
    return ReadPicture(path);
}

// Counts elements at any depth by their local name, without a namespace prefix. A parse error ends
// the loop, because atEnd() is then true. The error text is written only on failure, so one string
// can serve several calls.
int CountElements(const QByteArray& svg, const QString& name, QString* error) {
    QXmlStreamReader xml(svg);
    int count = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name) ++count;
    if (xml.hasError()) *error = xml.errorString();
    return count;
}

struct FormatCase {
    const char* what;
    PictureFormat format;
    double scale;
    bool transparent;
    bool outlines;
    CloudLook look;
};

// Each case makes its own cloud, writes it in the format under test and as a PNG of the same size,
// lets an outside program turn the first into pixels, and compares the ink of the two. The
// structure of SVG and PDF files is checked as well, since equal pixels do not tell text from
// outlines.
TEST(PictureExport, EveryFormatAndOptionMatchesThePngOfTheSameSize) {
    const FormatCase cases[] = {
        {"svg text", PictureFormat::Svg, 1, false, false, {}},
        {"svg text at 2x", PictureFormat::Svg, 2, false, false, {}},
        {"svg transparent", PictureFormat::Svg, 1, true, false, {}},
        {"svg outlines at 2x", PictureFormat::Svg, 2, false, true, {}},
        {"svg labels and boxes", PictureFormat::Svg, 1, false, false, {true, true, false}},
        {"svg over a picture", PictureFormat::Svg, 2, false, false, {false, false, true}},
        {"pdf text", PictureFormat::Pdf, 1, false, false, {}},
        {"pdf outlines at 2x", PictureFormat::Pdf, 2, false, true, {}},
        {"pdf transparent labels", PictureFormat::Pdf, 1, true, false, {true, true, false}},
        {"png at 4x", PictureFormat::Png, 4, false, false, {}},
        {"png transparent at 2x", PictureFormat::Png, 2, true, false, {true, false, false}},
    };
    QTemporaryDir dir;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExportFixture fixture(c.look);
        ExportOptions options;
        options.format = c.format;
        options.scale = c.scale;
        options.transparent = c.transparent;
        options.outlines = c.outlines;
        const QString path = dir.filePath(QStringLiteral("cloud.") + PictureFormatName(c.format));
        ASSERT_EQ(WriteCloudPicture(fixture.engine.render, *fixture.engine.doc, path, options),
                  QString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        const int words = fixture.engine.doc->Settings.VisibleWords;
        // A cloud with hardly any words would pass the comparisons below without proving much.
        ASSERT_GT(words, 10);
        if (c.format == PictureFormat::Svg) {
            QString error;
            const int texts = CountElements(bytes, "text", &error);
            const int paths = CountElements(bytes, "path", &error);
            EXPECT_EQ(error, QString());
            // A frequency label is a text of its own beside its word, so each word then gives two
            // elements.
            const int perWord = c.look.frequency ? 2 : 1;
            EXPECT_EQ(c.outlines ? paths : texts, words * perWord);
            // Words are either all texts or all paths. The case with boxes expects no path either,
            // so boundaries have to be written as some other element.
            EXPECT_EQ(c.outlines ? texts : paths, 0);
            // The bool counts as 1 or 0: one image when there is a background picture, none when
            // transparency leaves it out.
            EXPECT_EQ(CountElements(bytes, "image", &error), c.look.picture && !c.transparent);
        }
        if (c.format == PictureFormat::Pdf) {
            const QString fonts = RunTool("pdffonts", {path});
            // pdffonts prints two heading lines before its rows. With outlines no font is used, so
            // no row may be left.
            const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
            EXPECT_EQ(rows.isEmpty(), c.outlines) << fonts.toStdString();
            for (const QString& row : rows)
                EXPECT_TRUE(row.contains(QLatin1String(" yes "))) << row.toStdString();
            EXPECT_EQ(RunTool("pdfinfo", {path}).count(QRegularExpression("Pages:\\s+1\\n")), 1);
        }

        // The reference keeps the scale and transparency but draws the words as text, so outlines
        // are checked against ordinary glyphs.
        ExportOptions png = options;
        png.format = PictureFormat::Png;
        png.outlines = false;
        const QString pngPath = dir.filePath("same-size.png");
        ASSERT_EQ(WriteCloudPicture(fixture.engine.render, *fixture.engine.doc, pngPath, png),
                  QString());
        const QImage expected = ReadPicture(pngPath);
        const QImage got = Rasterised(path, c.format, dir);
        // The 480 x 340 canvas times the scale, for example 960 x 680 at 2x.
        const QSize size = fixture.host.canvas * c.scale;
        EXPECT_EQ(expected.size(), size);
        ASSERT_EQ(got.size(), size);
        // PDF pages are drawn on white paper; the others keep their alpha.
        const bool keepsAlpha = c.transparent && c.format != PictureFormat::Pdf;
        // The corner pixel stands for the background: fully clear in a transparent export, opaque
        // otherwise.
        EXPECT_EQ(qAlpha(got.pixel(0, 0)), keepsAlpha ? 0 : 255);
        EXPECT_EQ(qAlpha(expected.pixel(0, 0)), c.transparent ? 0 : 255);
        QImage background = BackgroundOnly(fixture.engine, options);
        QImage reference = expected;
        // The rasterised page already has white behind it, so the clear PNG and its background are
        // laid over white too; otherwise every background pixel would differ.
        if (c.format == PictureFormat::Pdf && c.transparent) {
            background = picture_match::OverWhite(background);
            reference = picture_match::OverWhite(expected);
        }
        // Compared both ways round, so that each picture takes its turn as the one measured
        // against.
        EXPECT_LE(InkMismatch(got, reference, background), 0.02);
        EXPECT_LE(InkMismatch(reference, got, background), 0.02);
        // The comparison sees ink: the same picture moved by three pixels fails it.
        EXPECT_GT(InkMismatch(picture_match::Shifted(reference, 3), got, background), 0.02);
    }
}

TEST(PictureExport, PngAtScaleOneIsTheBitmapExportPixelForPixel) {
    // Labels, boxes and a background picture are all on, so the pixel comparison covers each kind
    // of drawing.
    ExportFixture fixture(CloudLook{true, true, true});
    ExportOptions options;
    const PictureBytes png = CloudPictureBytes(fixture.engine.render, *fixture.engine.doc, options);
    ASSERT_EQ(png.error, QString());
    QImage fromPng = QImage::fromData(png.bytes, "PNG").convertToFormat(QImage::Format_RGB32);
    options.format = PictureFormat::Bmp;
    const PictureBytes bmp = CloudPictureBytes(fixture.engine.render, *fixture.engine.doc, options);
    // The BMP must be the canvas picture itself, byte for byte. Together with the comparison
    // below, this ties the PNG to what is on screen.
    EXPECT_EQ(bmp.bytes, BitmapFileBytes(fixture.engine.render.CanvasPicture));
    QImage fromBmp = QImage::fromData(bmp.bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fromPng.size(), QSize(480, 340));
    EXPECT_TRUE(fromPng == fromBmp);
}

}  // namespace

namespace {

TEST(PictureExport, TheClipboardCopyAlsoOffersPngAndSvg) {
    ExportFixture fixture;
    CopyCloudImageToClipboard(fixture.engine.render, *fixture.engine.doc);
    // The clipboard owns this object; it is only good until the clipboard's contents change.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QImage png = QImage::fromData(mime->data("image/png"), "PNG");
    // Both sides go to RGB32, so a difference in stored format or alpha does not count, only
    // colour.
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) ==
                fixture.engine.render.CanvasPicture.convertToFormat(QImage::Format_RGB32));
    QString error;
    // This fixture has no frequency labels, so there is one text for each visible word.
    EXPECT_EQ(CountElements(mime->data("image/svg+xml"), "text", &error),
              fixture.engine.doc->Settings.VisibleWords);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(mime->hasFormat("image/bmp"));
}

}  // namespace

namespace {

TEST(PictureExport, SizesByScaleWidthAndPaper) {
    struct Case {
        const char* what;
        ExportOptions options;
        QSize pixels;
        QSizeF page;  // millimetres; empty unless for print
    };
    // A dpi of 0 means the picture is not for print: scale or width then sets the size, and the
    // paper is ignored.
    auto by = [](double scale, int width, int dpi, PaperSize paper) {
        ExportOptions o;
        o.scale = scale, o.width = width, o.dpi = dpi, o.paper = paper;
        return o;
    };
    // Width fixes the height by proportion: 1500 of 1200 makes 800 into 1000. For print the cloud
    // fills the turned paper's width: A3 at 150 dpi is 420 / 25.4 * 150 = 2480 pixels, and two
    // thirds of that, rounded, is 1654.
    const Case cases[] = {
        {"scale 8", by(8, 0, 0, PaperSize::A4), {9600, 6400}, {}},
        {"width wins over scale", by(8, 1500, 0, PaperSize::A4), {1500, 1000}, {}},
        // A wide cloud turns the paper: 297 mm at 300 dpi is 3508 pixels.
        {"A4 at 300 dpi", by(1, 0, 300, PaperSize::A4), {3508, 2339}, {297, 210}},
        {"A3 at 150 dpi", by(1, 0, 150, PaperSize::A3), {2480, 1654}, {420, 297}},
        {"Letter at 72 dpi", by(1, 0, 72, PaperSize::Letter), {792, 528}, {279.4, 215.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExportGeometry g = ComputeExportGeometry(QSize(1200, 800), c.options);
        EXPECT_EQ(g.pixels, c.pixels);
        EXPECT_EQ(g.page, c.page);
    }
    // A tall cloud keeps the paper upright, fitted by its height and centred across.
    const ExportGeometry tall =
        ComputeExportGeometry(QSize(400, 800), by(1, 0, 100, PaperSize::A4));
    EXPECT_EQ(tall.page, QSizeF(210, 297));
    // 297 mm at 100 dpi is 1169.3 pixels, rounded to 1169.
    EXPECT_EQ(tall.pixels.height(), 1169);
    // The offset is in pixels, half of what the page has left beside the picture. The page is
    // 826.8 pixels wide and the picture half as wide as it is high, about 585, which leaves about
    // 121 on each side.
    EXPECT_NEAR(tall.offset.x(), (210 / 25.4 * 100 - tall.pixels.width()) / 2, 0.01);
    // Rounding the height to whole pixels may leave a fraction of a pixel, hence the wider
    // tolerance.
    EXPECT_NEAR(tall.offset.y(), 0, 0.5);
}

TEST(PictureExport, APictureTooLargeIsRefusedWithItsSize) {
    ExportFixture fixture;
    ExportOptions huge;
    // On a 480 x 340 canvas this asks for about 28333 rows as well. The refusal must come as a
    // message naming the size, with no bytes.
    huge.width = 40000;
    const PictureBytes refused =
        CloudPictureBytes(fixture.engine.render, *fixture.engine.doc, huge);
    EXPECT_TRUE(refused.bytes.isEmpty());
    EXPECT_TRUE(refused.error.contains("40000 x")) << refused.error.toStdString();
}

}  // namespace

namespace {

struct StepCase {
    const char* what;
    PictureFormat format;
    double scale;
    bool transparent;
    int dpi;
};

// Shared by the test that runs exports to their end and the one that cancels them, so a format
// added here is checked both ways.
const StepCase kStepCases[] = {
    {"png at 4x", PictureFormat::Png, 4, false, 0},
    {"png transparent at 2x", PictureFormat::Png, 2, true, 0},
    {"png for print", PictureFormat::Png, 1, false, 150},
    {"png at the canvas size", PictureFormat::Png, 1, false, 0},
    {"bmp at 2x", PictureFormat::Bmp, 2, false, 0},
    {"svg at 2x", PictureFormat::Svg, 2, false, 0},
    {"pdf", PictureFormat::Pdf, 1, false, 0},
    {"pdf for print", PictureFormat::Pdf, 1, true, 300},
};

// Width, paper and outlines keep their defaults.
ExportOptions OptionsOf(const StepCase& c) {
    ExportOptions options;
    options.format = c.format;
    options.scale = c.scale;
    options.transparent = c.transparent;
    options.dpi = c.dpi;
    return options;
}

// The file's bytes as the export procedures below the step make them, without
// any progress to report.
QByteArray UnwatchedBytes(const Engine& engine, const ExportOptions& options) {
    const RenderState& render = engine.render;
    const CloudDocument& doc = *engine.doc;
    const ExportGeometry g = ComputeExportGeometry(render.CanvasPicture.size(), options);
    // Only a PNG is asked for a clear background here. A BMP is always drawn opaque, and the SVG
    // and PDF writers read the option themselves.
    const bool transparent = options.transparent && options.format == PictureFormat::Png;
    switch (options.format) {
        case PictureFormat::Svg:
            return CloudSvg(render, doc, options);
        case PictureFormat::Pdf:
            return CloudPdf(render, doc, options);
        case PictureFormat::Png:
            return PngBytes(RenderCloudPicture(render, doc, g, transparent), options.dpi);
        case PictureFormat::Bmp:
            return BitmapFileBytes(RenderCloudPicture(render, doc, g, false));
    }
    // Reached only by a value outside the enum; the empty result then fails the caller's check.
    return {};
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which is why the expected bytes are checked not
    // to be empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PictureExportStep, AnExportThatRunsToItsEndWritesTheSameBytesAndCountsUpToItsTotal) {
    ExportFixture fixture(CloudLook{true, false, true});
    const Engine& engine = fixture.engine;
    QTemporaryDir dir;
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.what);
        const ExportOptions options = OptionsOf(c);
        const QString path = dir.filePath(QStringLiteral("watched.") + PictureFormatName(c.format));
        StepProgress progress;
        ASSERT_EQ(WriteCloudPicture(engine.render, *engine.doc, path, options, &progress),
                  QString());
        // The export is made a second time and compared byte for byte, so no format may write
        // anything that changes between runs, such as the time of day.
        const QByteArray expected = UnwatchedBytes(engine, options);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(ReadBytes(path) == expected);
        const int64_t total = ExportProgressTotal(engine.render.CanvasPicture.size(), options);
        EXPECT_EQ(progress.total.load(), total);
        EXPECT_EQ(progress.done.load(), total);
        const bool raster = c.format == PictureFormat::Png || c.format == PictureFormat::Bmp;
        // Drawings made of pixels are counted in bands of rows, which gives more than two steps
        // even at canvas size. SVG and PDF have two at most.
        EXPECT_EQ(total > 2, raster);
    }
    // Drawing and encoding: a band of rows each, and one for the file.
    ExportOptions big;
    big.scale = 4;
    // 340 * 4 = 1360 rows make 6 bands of up to 256, the last one partly filled, so the total is 2
    // * 6 + 1 = 13.
    EXPECT_EQ(ExportProgressTotal(QSize(480, 340), big), 2 * ((340 * 4 + 255) / 256) + 1);
}

TEST(PictureExportStep, ACancelledExportLeavesNoNewFileAndAnOldOneAsItWas) {
    ExportFixture fixture;
    const Engine& engine = fixture.engine;
    QTemporaryDir dir;
    const QByteArray old = "the picture that was here before";
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.what);
        const ExportOptions options = OptionsOf(c);
        const QString extension = PictureFormatName(c.format);
        const QString fresh = dir.filePath(QStringLiteral("fresh.") + extension);
        const QString kept = dir.filePath(QStringLiteral("kept.") + extension);
        ASSERT_EQ(WriteFileBytes(kept, old), QString());
        for (const QString& path : {fresh, kept}) {
            StepProgress progress;
            // Cancelled before the start, so the export has to look at the flag before it writes
            // anything.
            progress.cancelled = true;
            // A cancel is no failure: no message.
            EXPECT_EQ(WriteCloudPicture(engine.render, *engine.doc, path, options, &progress),
                      QString());
            // Strictly less, so the total must be set even though the export was cancelled at
            // once; 0 of 0 would fail.
            EXPECT_LT(progress.done.load(), progress.total.load());
            const PictureBytes bytes =
                CloudPictureBytes(engine.render, *engine.doc, options, &progress);
            // Since the error stays empty, this flag is what tells a cancelled export from a
            // finished one.
            EXPECT_TRUE(bytes.cancelled);
            EXPECT_TRUE(bytes.bytes.isEmpty());
            EXPECT_EQ(bytes.error, QString());
        }
        EXPECT_FALSE(QFile::exists(fresh));
        EXPECT_TRUE(ReadBytes(kept) == old);
        // Only the old file may remain. Hidden files are listed too, so a leftover temporary file
        // would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Several cases share an extension, and each one counts the files, so the directory is
        // emptied for the next.
        QFile::remove(kept);
    }
}

TEST(PictureExportStep, ACancelStopsTheDrawingBeforeTheNextBand) {
    ExportFixture fixture;
    ExportOptions options;
    options.scale = 4;
    const ExportGeometry g = ComputeExportGeometry(QSize(480, 340), options);
    StepProgress progress;
    progress.cancelled = true;
    EXPECT_TRUE(RenderCloudPicture(fixture.engine.render, *fixture.engine.doc, g, false, &progress)
                    .isNull());
    EXPECT_EQ(progress.done.load(), 0);
    // The same progress is used again; the cancelled attempt left its count at 0, so the full run
    // below ends at exactly 6 bands for 1360 rows.
    progress.cancelled = false;
    EXPECT_FALSE(RenderCloudPicture(fixture.engine.render, *fixture.engine.doc, g, false, &progress)
                     .isNull());
    EXPECT_EQ(progress.done.load(), (g.pixels.height() + 255) / 256);
}

TEST(PictureExportStep, TheEncodingStopsWhenToldAfterARow) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    std::vector<int> heard;
    const auto stopAfterThree = [&](int rows) {
        heard.push_back(rows);
        // Called with the number of rows encoded so far; false asks the encoder to stop.
        return rows < 3;
    };
    // Stopping gives no bytes at all, not the beginning of a PNG.
    EXPECT_TRUE(PngBytes(picture, 0, stopAfterThree).isEmpty());
    // One call after each row, and none after the answer was false, although the picture has 30
    // rows.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    // Listening without stopping must not change the encoded bytes.
    EXPECT_TRUE(PngBytes(picture, 0, [](int) { return true; }) == PngBytes(picture));
}

}  // namespace

// The canvas on the screen it is shown on: at a device pixel ratio of 2 (the
// suite runs this file once more with QT_SCALE_FACTOR=2) it shows the cloud
// as the 2x export draws it, and hit-testing stays in canvas pixels.
#include <QMouseEvent>

#include "pipeline/engine_drawing.h"
#include "platform/widgets/canvas_view.h"
#include "render/picture_export.h"
#include "shell/command_table.h"
#include "test_shell_support.h"

namespace {

using CanvasAtScreenRatio = ShellTest;

// The inner area of the canvas as the screen shows it, in device pixels.
QImage ShownCanvas(CanvasView* canvas) {
    return canvas->grab(canvas->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ExportAt(const Engine& engine, double scale) {
    ExportOptions options;
    options.format = PictureFormat::Png;
    options.scale = scale;
    const PictureBytes png = CloudPictureBytes(engine.render, *engine.doc, options);
    return QImage::fromData(png.bytes, "PNG").convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of one size differ, and the box around them.
QRect DifferingPixels(const QImage& a, const QImage& b, int64_t* count) {
    QRect box;
    *count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++*count;
                box |= QRect(x, y, 1, 1);
            }
    return box;
}

qreal RatioAsked() {
    bool number = false;
    const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    return number ? asked : 1;
}

TEST_F(CanvasAtScreenRatio, ShowsTheExportAtTheScreensScale) {
    MainWindow& w = Start();
    Engine& engine = w.Context().engine;
    CanvasView* canvas = w.Context().canvas;
    const qreal ratio = canvas->devicePixelRatioF();
    ASSERT_EQ(ratio, RatioAsked());
    CloudSettings& s = Settings();
    s.ShowFrequency = 1;
    s.DrawBoundary = 1;
    // A layout without chance and sizes that fit the smaller logical canvas of
    // a scaled screen, so that the words are shown on every run.
    s.Pattern = kPatternTight;
    s.FontSizeMax = 32;
    w.SetSourceBytes(
        "crisp crisp crisp crisp sharp sharp sharp pixel pixel ratio screen glyph outline");
    Dispatch(kCmdCreateCloud);
    ASSERT_GT(s.VisibleWords, 3);
    EXPECT_EQ(engine.render.CanvasPicture.size(), canvas->InnerSize())
        << "the engine draws in canvas pixels";

    // Pixel for pixel: the canvas and the export paint with one routine at
    // one scale, and the canvas lands on device pixels one for one.
    const QImage shown = ShownCanvas(canvas);
    const QImage exported = ExportAt(engine, ratio);
    ASSERT_EQ(shown.size(), exported.size());
    int64_t count = 0;
    DifferingPixels(shown, exported, &count);
    EXPECT_EQ(count, 0);

    // The word under the pointer is found in canvas pixels and highlighted
    // inside its own box only.
    int word = 0;
    for (int i = 1; i <= s.CloudWordCount && !word; ++i)
        if (engine.doc->Words[i].Visible != 0) word = i;
    const WordEntry& target = engine.doc->Words[word];
    const QPoint middle((target.Left + target.Right) / 2, (target.Top + target.Bottom) / 2);
    const QPoint inWindow = canvas->mapTo(&w, middle + canvas->InnerOrigin());
    QMouseEvent move(QEvent::MouseMove, inWindow, w.mapToGlobal(inWindow), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    ASSERT_EQ(engine.render.Highlight.word, word) << "hit-testing in canvas pixels";
    const QRect box = DifferingPixels(ShownCanvas(canvas), exported, &count);
    EXPECT_GT(count, 0);
    const QRectF wordBox(target.Left, target.Top, target.Right - target.Left,
                         target.Bottom - target.Top);
    const QRectF boxOnScreen(wordBox.topLeft() * ratio, wordBox.size() * ratio);
    EXPECT_TRUE(boxOnScreen.toAlignedRect().contains(box));
    RemoveHighlight(engine);
    DifferingPixels(ShownCanvas(canvas), exported, &count);
    EXPECT_EQ(count, 0) << "the highlight leaves nothing behind";
}

}  // namespace

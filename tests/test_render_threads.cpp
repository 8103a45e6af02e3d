// Drawing the cloud on several threads gives the pixels of one pass on one thread.
#include <gtest/gtest.h>

#include <set>

#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/draw_cloud.h"
#include "render/draw_threads.h"
#include "render/font_cache.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

// One row of the parameterised suite. The four flags are copied as they stand into the settings of
// both engines, while threads goes only to the threaded one, so a failing row points at a
// combination of settings and not at a difference in the document.
struct ThreadCase {
    const char* name;
    int32_t showFrequency;
    int32_t drawBoundary;
    int32_t bold;
    int32_t italic;
    int threads;
};

// gtest finds this by argument type and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const ThreadCase& c, std::ostream* os) {
    *os << c.name;
}

// Scans row by row from the top, so the answer is the leftmost differing pixel of the topmost
// differing row. Sizes are compared first because the loops take their limits from a and would
// otherwise read outside b.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "none";
}

class DrawThreadsMatchOneThread : public testing::TestWithParam<ThreadCase> {};

TEST_P(DrawThreadsMatchOneThread, PixelForPixel) {
    const ThreadCase& c = GetParam();
    RecordingHost host;
    // Set before ScatterWords, which draws word positions from the width and height of the canvas.
    host.canvas = QSize(640, 400);
    auto single = MakeTestEngine(host);
    auto threaded = MakeTestEngine(host);
    for (Engine* e : {single.get(), threaded.get()}) {
        // The random source is seeded with the same number on each call, so both engines receive
        // identical words.
        ScatterWords(*e, host.canvas);
        CloudSettings& s = e->doc->Settings;
        s.ShowFrequency = c.showFrequency;
        s.DrawBoundary = c.drawBoundary;
        s.FontBold = c.bold;
        s.FontItalic = c.italic;
    }
    // The thread limit is the one input in which the two engines differ, so a pixel difference can
    // only come from how the drawing is divided.
    single->render.DrawThreadLimit = 1;
    threaded->render.DrawThreadLimit = c.threads;

    // Each step twice: the threads first meet new fonts on a draw done by
    // the calling thread alone, and paint their bands from the next one on.
    auto expectSame = [&](const char* step) {
        for (int draw = 1; draw <= 2; ++draw) {
            DrawCloud(*single);
            DrawCloud(*threaded);
            const QImage& want = single->render.CanvasPicture;
            const QImage& got = threaded->render.CanvasPicture;
            // The text after the check is built only when the check fails, so the slow pixel scan
            // costs nothing on a passing draw.
            EXPECT_TRUE(got == want) << step << ", draw " << draw << ": first difference at "
                                     << FirstDifference(got, want);
            EXPECT_TRUE(threaded->render.CloudBitmap == single->render.CloudBitmap) << step;
        }
    };
    expectSame("new fonts");
    expectSame("fonts and layouts kept");
    for (Engine* e : {single.get(), threaded.get()}) {
        // Turns 0 into 1 and the reverse, which changes the font for the whole cloud, while the
        // next two lines alter one word each.
        e->doc->Settings.FontBold = !c.bold;
        e->doc->Words[7].FontSize = 44;
        StoreText(e->doc->Words[8].Text, "changed");
    }
    expectSame("after a font and a word changed");
    // The ink measured in the first font is kept: only pictures are made again.
    for (Engine* e : {single.get(), threaded.get()}) e->doc->Settings.FontBold = c.bold;
    expectSame("after the font changed back");
    for (Engine* e : {single.get(), threaded.get()}) {
        e->doc->Words[9].FontSize = 59;
        // Moves only the left edge; Right keeps its value.
        e->doc->Words[10].Left += 33;
    }
    expectSame("after a word moved and grew");

    HighlightWord(*single, 5);
    HighlightWord(*threaded, 5);
    EXPECT_TRUE(threaded->render.CanvasPicture == single->render.CanvasPicture) << "highlight";
}

// A full-screen canvas of 1,000 words is painted in bands by every drawing
// thread, once the threads have their fonts, and comes out as one pass would.
TEST(DrawThreads, AFullScreenCloudIsPaintedInBandsByEveryThread) {
    RecordingHost host;
    host.canvas = QSize(1920, 1080);
    auto single = MakeTestEngine(host);
    auto threaded = MakeTestEngine(host);
    for (Engine* e : {single.get(), threaded.get()}) {
        ScatterWords(*e, host.canvas, 1000);
        e->doc->Settings.ShowFrequency = 1;
    }
    single->render.DrawThreadLimit = 1;
    threaded->render.DrawThreadLimit = 4;
    for (int draw = 1; draw <= 3; ++draw) {
        DrawCloud(*single);
        DrawCloud(*threaded);
        EXPECT_TRUE(threaded->render.CanvasPicture == single->render.CanvasPicture)
            << "draw " << draw << ": first difference at "
            << FirstDifference(threaded->render.CanvasPicture, single->render.CanvasPicture);
        EXPECT_EQ(single->render.DrawingThreads, nullptr);
    }
    ASSERT_NE(threaded->render.DrawingThreads, nullptr);
    // A reference into the threaded engine, so it may be used only while that engine lives.
    const std::vector<int>& painters = BandPainters(*threaded->render.DrawingThreads);
    ASSERT_GE(painters.size(), 4u);
    // The set folds repeated painters together: 0, 1, 2, 3, 0, 1 becomes {0, 1, 2, 3}. With a
    // limit of 4, a thread that painted no band would be absent and fail the comparison.
    const std::set<int> threads(painters.begin(), painters.end());
    EXPECT_EQ(threads, (std::set<int>{0, 1, 2, 3}));
}

// The last argument names each test after its row. gtest needs such names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clouds, DrawThreadsMatchOneThread,
                         ::testing::Values(ThreadCase{"plain_two_threads", 0, 0, 0, 0, 2},
                                           ThreadCase{"labels_and_outlines", 1, 1, 0, 0, 5},
                                           ThreadCase{"bold_italic_labels", 1, 0, 1, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Pairs each entry of a table of extreme settings, records and canvases with each of a list of
 * pattern values, then runs CreateCloud and DrawCloud on the result. An entry is applied twice:
 * before Create, which rebuilds the word records, and again before the draw alone, which has to
 * cope with the spoiled values directly. After each step the stored counts must agree with the
 * records, and highlighting a word and removing the highlight must give back the same picture.
 * Engine and host are made anew for each pair, so no damage carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/draw_cloud.h"
#include "render/render_state.h"
#include "support/recording_host.h"

// Cloud files and prompts can put any 32-bit value into the document. Create and
// the draw must stay inside the word table, the pictures and the font layer, and
// must end, whatever the values; the sanitizers watch the memory.

namespace {

// The words a draw must have counted: the shown records of the table's
// 1..1000 that the stored count names, however far beyond it the count lies.
int ShownRecords(const CloudDocument& doc) {
    // The clamp comes before the loop, so a stored INT_MAX ends at the last record and INT_MIN
    // runs no loop at all.
    const int records = std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    int shown = 0;
    // Any value other than 0 counts as one shown word, whatever number the record holds.
    for (int i = 1; i <= records; ++i) shown += doc.Words[i].Visible != 0;
    return shown;
}

// The shown records among those counted whose boxes leave the canvas.
std::string ShownOffTheCanvas(const CloudDocument& doc, QSize canvas) {
    // Collects record numbers, such as " 3 7", so a failed comparison with the empty string names
    // the records at fault.
    std::string off;
    for (int i = 1; i <= std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords); ++i) {
        const WordEntry& w = doc.Words[i];
        // A right or bottom edge equal to the canvas size still lies on the canvas.
        if (w.Visible != 0 &&
            (w.Left < 0 || w.Top < 0 || w.Right > canvas.width() || w.Bottom > canvas.height()))
            off += " " + std::to_string(i);
    }
    return off;
}

struct Hostile {
    const char* what;
    // Called twice in each run, so an entry has to set fixed values and not add to what it finds.
    // The host is passed too because the canvas size belongs to it and not to the document.
    std::function<void(Engine&, RecordingHost&)> apply;
};

// Reaches the whole table, including record 0 and those past the word count, which the loops above
// leave out.
void Every(Engine& e, const std::function<void(WordEntry&)>& f) {
    for (WordEntry& w : e.doc->Words) f(w);
}

const Hostile kHostile[] = {
    {"font sizes at both ends",
     [](Engine& e, RecordingHost&) {
         // The distance between these two is 4294967295, which does not fit in 32 bits; a plain
         // subtraction of the sizes would overflow.
         e.doc->Settings.FontSizeMin = INT_MIN;
         e.doc->Settings.FontSizeMax = INT_MAX;
     }},
    {"font sizes reversed",
     [](Engine& e, RecordingHost&) {
         // With the minimum above the maximum, code that assumes an ordered range, such as a clamp
         // between the two, has no valid answer.
         e.doc->Settings.FontSizeMin = INT_MAX;
         e.doc->Settings.FontSizeMax = INT_MIN;
     }},
    {"two thousand million points",
     [](Engine& e, RecordingHost&) { e.doc->Settings.FontSizeMax = 2000000000; }},
    {"fixed size at the top",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.FixedFont = 1;
         e.doc->Settings.FixedFontSize = INT_MAX;
     }},
    {"fixed size at the bottom",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.FixedFont = 1;
         e.doc->Settings.FixedFontSize = INT_MIN;
     }},
    {"fixed size zero",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.FixedFont = 1;
         e.doc->Settings.FixedFontSize = 0;
     }},
    {"huge margins",
     [](Engine& e, RecordingHost&) {
         // Adding a margin on both sides of a word already overflows 32 bits here, and drawing the
         // boundary uses the boxes as well.
         e.doc->Settings.WordMarginHor = INT_MAX;
         e.doc->Settings.WordMarginVert = INT_MAX;
         e.doc->Settings.DrawBoundary = 1;
     }},
    {"negative margins",
     [](Engine& e, RecordingHost&) {
         // INT_MIN has no positive counterpart in 32 bits, so even changing its sign overflows.
         e.doc->Settings.WordMarginHor = INT_MIN;
         e.doc->Settings.WordMarginVert = INT_MIN;
         e.doc->Settings.DrawBoundary = 1;
         e.doc->Settings.ShowFrequency = 1;
     }},
    {"edge margin at the top",
     [](Engine& e, RecordingHost&) { e.doc->Settings.EdgeMargin = INT_MAX; }},
    {"edge margin at the bottom",
     [](Engine& e, RecordingHost&) { e.doc->Settings.EdgeMargin = INT_MIN; }},
    {"word counts and thresholds",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.MaxWordCount = INT_MIN;
         e.doc->Settings.LowestAllowedFrequency = INT_MIN;
         e.doc->Settings.MinWordWidth = INT_MIN;
     }},
    {"nothing is wide enough",
     [](Engine& e, RecordingHost&) { e.doc->Settings.MinWordWidth = INT_MAX; }},
    {"stored counts and scale",
     [](Engine& e, RecordingHost&) {
         // Create counts the words anew, so this entry matters most in the draw that follows,
         // where the stored count is met as it stands.
         e.doc->Settings.CloudWordCount = INT_MAX;
         e.doc->Settings.MaxFreq = INT_MIN;
         e.doc->Settings.MinFreq = INT_MAX;
         e.doc->Settings.FreqRange = 0;
     }},
    {"negative stored count",
     [](Engine& e, RecordingHost&) { e.doc->Settings.CloudWordCount = INT_MIN; }},
    {"colours at both ends",
     [](Engine& e, RecordingHost&) {
         CloudSettings& s = e.doc->Settings;
         s.ColorLo = INT_MIN;
         s.ColorHi = INT_MAX;
         s.ColorBG = -1;
         s.MaskColor = INT_MIN;
         // The custom colours are set here too, although only some schemes use them; "custom list"
         // below tests that scheme with its ordinary colours.
         for (int32_t& c : s.CustomColors) c = INT_MIN;
     }},
    {"scheme below the range",
     [](Engine& e, RecordingHost&) { e.doc->Settings.ColorScheme = INT_MIN; }},
    {"scheme above the range",
     [](Engine& e, RecordingHost&) { e.doc->Settings.ColorScheme = INT_MAX; }},
    {"custom list",
     [](Engine& e, RecordingHost&) { e.doc->Settings.ColorScheme = kSchemeCustomList; }},
    {"full spectrum",
     [](Engine& e, RecordingHost&) { e.doc->Settings.ColorScheme = kSchemeSpectrum; }},
    {"random scheme",
     [](Engine& e, RecordingHost&) { e.doc->Settings.ColorScheme = kSchemeRandom; }},
    {"stale records",
     [](Engine& e, RecordingHost&) {
         Every(e, [](WordEntry& w) {
             // All four edges lie at the ends of the range, so adding a margin or an offset to one
             // of them can overflow.
             w.Left = INT_MIN;
             w.Top = INT_MAX;
             w.Right = INT_MIN;
             w.Bottom = INT_MAX;
             w.FontSize = INT_MAX;
             w.Rotation = INT_MIN;
             w.Frequency = INT_MIN;
             w.Descent = INT_MAX;
             w.ManualColor = INT_MIN;
             w.DrawColor = INT_MAX;
         });
     }},
    {"one-pixel canvas", [](Engine&, RecordingHost& h) { h.canvas = QSize(1, 1); }},
    {"empty canvas", [](Engine&, RecordingHost& h) { h.canvas = QSize(0, 0); }},
    {"negative canvas", [](Engine&, RecordingHost& h) { h.canvas = QSize(-40, -7); }},
    {"no tries", [](Engine& e, RecordingHost&) { e.settings.MaxIterations = 0; }},
    {"negative tries", [](Engine& e, RecordingHost&) { e.settings.MaxIterations = INT_MIN; }},
    {"unbounded tries, no time",
     [](Engine& e, RecordingHost&) {
         // Such a number of tries is no practical limit, yet the run still has to end.
         e.settings.MaxIterations = INT_MAX;
         e.settings.MaxTime = 0;
     }},
    {"negative time", [](Engine& e, RecordingHost&) { e.settings.MaxTime = INT_MIN; }},
    {"fast removal with odd thresholds",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.FastRemoval = 1;
         e.doc->Settings.LowestAllowedFrequency = INT_MAX;
     }},
    {"mask as background",
     [](Engine& e, RecordingHost&) {
         e.doc->Settings.MaskAsBGImage = 1;
         e.doc->Settings.UseBGImage = 1;
         e.doc->Settings.GrayScale = 1;
     }},
    {"everything at once",
     [](Engine& e, RecordingHost& h) {
         // Combines extremes that the entries above test singly, with opposite margins and a
         // canvas of 2 by 3 pixels, to reach sums and differences that no single entry produces.
         CloudSettings& s = e.doc->Settings;
         s.FontSizeMin = INT_MIN;
         s.FontSizeMax = INT_MAX;
         s.WordMarginHor = INT_MAX;
         s.WordMarginVert = INT_MIN;
         s.EdgeMargin = INT_MIN;
         s.MaxWordCount = INT_MAX;
         s.ColorScheme = kSchemeSpectrum;
         s.ShowFrequency = 1;
         s.DrawBoundary = 1;
         s.Baseline = 1;
         h.canvas = QSize(2, 3);
     }},
};

// Takes 0 to 9 and both ends of the 32-bit range, so values that name no layout are run as well as
// the real ones.
const int32_t kPatterns[] = {INT_MIN, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, INT_MAX};

// The engine keeps a plain pointer to the host, so the host has to outlive it. The test declares
// the host first for that reason.
std::unique_ptr<Engine> MakeEngine(RecordingHost& host) {
    auto engine = std::make_unique<Engine>();
    ResetCloud(*engine->doc, "/nowhere/");
    StoreText(engine->doc->Settings.FontName, "DejaVu Sans");
    engine->doc->Settings.UseBGImage = 0;
    // Rotation is allowed so that turned words also meet the extreme values.
    engine->doc->Settings.AllowRotation = 1;
    // Kept low because every entry runs with every pattern.
    engine->settings.MaxIterations = 300;
    engine->host = &host;
    // "values" occurs four times and "engine" three, while other words occur once, so font sizes
    // and colours are scaled over a real range of frequencies.
    host.source =
        "Hostile values reach the engine from cloud files and prompts; every one of them\r\n"
        "must be drawn or refused without harm, values values values, engine engine.";
    return engine;
}

TEST(CreateExtremes, HostileDocumentsGoThroughCreateAndDraw) {
    for (const Hostile& h : kHostile) {
        for (int32_t pattern : kPatterns) {
            // Adds the entry and the pattern to each failure message, without which a failure in
            // the loops could not be traced to its pair.
            SCOPED_TRACE(std::string(h.what) + ", pattern " + std::to_string(pattern));
            RecordingHost host{{300, 200}};
            auto engine = MakeEngine(host);
            engine->doc->Settings.Pattern = pattern;
            // Applied after the pattern and the base settings, so the entry has the last word on
            // every field it sets.
            h.apply(*engine, host);
            SeedRandom(engine->random, 3);
            CreateCloud(*engine);
            // A reference into the live document, so the check after DrawCloud reads the new
            // values and not those left by Create.
            const CloudSettings& s = engine->doc->Settings;
            ASSERT_GE(s.CloudWordCount, 0);
            ASSERT_LE(s.CloudWordCount, kMaxCloudWords);
            EXPECT_LE(s.VisibleWords, s.CloudWordCount);
            // The stored count must equal the flags in the records, so a word hidden late in the
            // run has to be taken off the count too.
            EXPECT_EQ(s.VisibleWords, ShownRecords(*engine->doc));
            // Rows count and show only the words whose boxes lie on the canvas.
            if (pattern >= kPatternHorizontalRandom && pattern <= kPatternHorizontalAlpha) {
                EXPECT_EQ(ShownOffTheCanvas(*engine->doc, host.canvas), "");
            }
            // The draw alone, after the stored records are spoiled as a cloud file could.
            h.apply(*engine, host);
            DrawCloud(*engine);
            // DrawCloud has to count again: the entry may have changed the word count since
            // Create, and ShownRecords uses the limited count.
            EXPECT_EQ(s.VisibleWords, ShownRecords(*engine->doc));
            // QImage shares its pixels until one side is painted on, so this keeps the state from
            // before the highlight.
            const QImage drawn = engine->render.CanvasPicture;
            // Record 1 may be hidden, unused or hold extreme edges at this point; highlighting it
            // must still be undone completely.
            HighlightWord(*engine, 1);
            RemoveHighlight(*engine);
            EXPECT_TRUE(engine->render.CanvasPicture == drawn);
        }
    }
}

}  // namespace

// The font cache: pixel sizes, fonts made on demand, measuring.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <limits>
#include <set>
#include <tuple>

#include "document/word_box.h"
#include "pipeline/engine_drawing.h"
#include "render/font_cache.h"
#include "render/ink_reach.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

struct PixelCase {
    int64_t points;
    int pixels;
};

TEST(RenderFontPixels, PointsBecomePixelsAtNinetySixPerInch) {
    // Pixels are points times 96 / 72, rounded and kept between 1 and kMaxFontPixels: 8 points are
    // 10.67, so 11. The largest case times 96 does not fit in 32 bits, so the sum needs a wider
    // type.
    const PixelCase cases[] = {
        {0, 11},  // 0 is taken as 8 points: 10.67
        {8, 11},
        {9, 12},
        {12, 16},
        {48, 64},
        {3, 4},  // 4.0
        {6, 8},
        {1, 1},  // 1.33
        {-5, 1},
        {std::numeric_limits<int32_t>::min(), 1},
        {12288, kMaxFontPixels},
        {2000000000, kMaxFontPixels},
    };
    for (const PixelCase& c : cases) EXPECT_EQ(FontPixelSize(c.points), c.pixels) << c.points;
}

class RenderFontCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        engine = MakeTestEngine(host);
        // A fixed family lets the tests compare with a QFont they make themselves.
        StoreText(engine->doc->Settings.FontName, "DejaVu Sans");
    }
    CloudDocument& Doc() { return *engine->doc; }
    // This is the engine's own cache, so it also shows what DrawCloud and the measurer leave in
    // it.
    FontCache& Cache() { return engine->render.Fonts; }
    // Declared before the engine, so it is destroyed after it and outlives the engine that was
    // given it.
    RecordingHost host{{200, 100}};
    std::unique_ptr<Engine> engine;
};

TEST_F(RenderFontCacheTest, FontsAreMadeOnlyWhenAsked) {
    // With a range this wide, a cache that made every size up front could not finish; building
    // must leave the map empty.
    Doc().Settings.FontSizeMax = 2000000000;
    BuildFontCache(Cache(), Doc());
    EXPECT_TRUE(Cache().fonts.empty());
    const CachedFont& big = FontFor(Cache(), 1500000000, kFontUp);
    EXPECT_EQ(big.font.pixelSize(), kMaxFontPixels);
    EXPECT_EQ(Cache().fonts.size(), 1u);
    // Comparing addresses shows that the second call returns the same object, not an equal new
    // one.
    EXPECT_EQ(&FontFor(Cache(), 1500000000, kFontUp), &big) << "kept, not made again";
}

TEST_F(RenderFontCacheTest, SizesOutsideTheRangeAreDrawnAtTheSizeAsked) {
    Doc().Settings.FontSizeMin = 40;
    Doc().Settings.FontSizeMax = 10;  // upside down
    BuildFontCache(Cache(), Doc());
    // No size lies within 40 to 10, yet each is served: 0 as 8 points, which is 11 pixels, and -3
    // as the smallest size, 1 pixel.
    for (int32_t points : {8, 12, 60, 0, -3}) {
        const CachedFont& font = FontFor(Cache(), points, kFontRegular);
        EXPECT_EQ(font.font.pixelSize(), FontPixelSize(points)) << points;
        EXPECT_EQ(&FontFor(Cache(), points, kFontRegular), &font) << points;
    }
}

struct VariantCase {
    FontVariant variant;
    bool underline;
    int angle;
};

TEST_F(RenderFontCacheTest, SixVariantsDifferInTurnAndUnderline) {
    Doc().Settings.FontBold = 1;
    Doc().Settings.FontItalic = 1;
    BuildFontCache(Cache(), Doc());
    // The angle is kept beside the font because a QFont cannot hold a rotation; up is -90 and down
    // 90, as QPainter turns clockwise for positive angles.
    const VariantCase cases[] = {
        {kFontRegular, false, 0}, {kFontRegularUnderlined, true, 0},
        {kFontUp, false, -90},    {kFontUpUnderlined, true, -90},
        {kFontDown, false, 90},   {kFontDownUnderlined, true, 90},
    };
    for (const VariantCase& c : cases) {
        const CachedFont& font = FontFor(Cache(), 20, c.variant);
        EXPECT_EQ(font.font.underline(), c.underline) << c.variant;
        EXPECT_EQ(font.angle, c.angle) << c.variant;
        EXPECT_TRUE(font.font.bold()) << c.variant;
        EXPECT_TRUE(font.font.italic()) << c.variant;
        EXPECT_FALSE(font.font.strikeOut()) << c.variant;
        // 20 points are 26.67 pixels, rounded to 27.
        EXPECT_EQ(font.font.pixelSize(), 27) << c.variant;
        // QFontInfo tells which family was really matched, while the QFont would only repeat the
        // one asked for.
        EXPECT_EQ(QFontInfo(font.font).family(), "DejaVu Sans") << c.variant;
    }
}

struct WordVariantCase {
    int32_t allowRotation;
    int32_t rotation;
    // The variant without underline; the underlined one must be the next enumerator, as the test
    // adds 1 to reach it.
    FontVariant plain;
};

TEST_F(RenderFontCacheTest, WordsAreTurnedOnlyWhileRotationIsAllowed) {
    // Only up and down turn a word, and only while rotation is allowed; other values in the
    // record, such as 4, -1 or 7, leave it upright.
    const WordVariantCase cases[] = {
        {0, kRotationUp, kFontRegular}, {0, kRotationDown, kFontRegular},
        {1, kRotationUp, kFontUp},      {1, kRotationDown, kFontDown},
        {1, 0, kFontRegular},           {1, 4, kFontRegular},
        {1, -1, kFontRegular},          {1, 7, kFontRegular},
    };
    for (const WordVariantCase& c : cases) {
        Doc().Settings.AllowRotation = c.allowRotation;
        WordEntry& w = Doc().Words[1];
        w.Rotation = c.rotation;
        EXPECT_EQ(WordFontVariant(Doc().Settings, w, false), c.plain) << c.rotation;
        EXPECT_EQ(WordFontVariant(Doc().Settings, w, true), c.plain + 1) << c.rotation;
    }
}

TEST_F(RenderFontCacheTest, MeasuresAlongTheTextWithTheFontsMetrics) {
    BuildFontCache(Cache(), Doc());
    QFont reference("DejaVu Sans");
    // 24 points times 96 / 72 are 32 pixels, the size that the measuring below must arrive at by
    // itself.
    reference.setPixelSize(32);
    reference.setBold(true);  // the default cloud is bold
    const QFontMetrics metrics(reference);
    const TextExtent extent = MeasureWordText(engine->render, Doc(), "wisp", 24);
    EXPECT_EQ(extent.width, metrics.horizontalAdvance("wisp"));
    EXPECT_EQ(extent.height, metrics.height());
    EXPECT_EQ(extent.descent, metrics.descent());
    EXPECT_GT(extent.width, 0);
    const MeasureText measure = MakeFontCacheMeasurer(engine->render, Doc());
    const TextExtent same = measure("wisp", 24);
    EXPECT_EQ(same.width, extent.width);
    EXPECT_EQ(same.height, extent.height);
    // The accented letter must count as one character; read as two separate UTF-8 bytes, the text
    // would measure differently.
    EXPECT_EQ(measure("caf\u00E9", 24).width,
              metrics.horizontalAdvance(QStringLiteral("caf\u00E9")));
    EXPECT_EQ(measure("", 24).width, 0);
}

TEST_F(RenderFontCacheTest, CacheFollowsTheDocumentsFont) {
    // The measurer is made once and the settings change under it, so it must look at the
    // document's font on each call instead of keeping the one it started with. Nothing here builds
    // the cache first either.
    const MeasureText measure = MakeFontCacheMeasurer(engine->render, Doc());
    const int bold = measure("measure", 30).width;
    Doc().Settings.FontBold = 0;
    const int regular = measure("measure", 30).width;
    EXPECT_LT(regular, bold) << "a stale bold font was used";
    StoreText(Doc().Settings.FontName, "DejaVu Sans Mono");
    const int mono = measure("iiiiii", 30).width;
    // Six narrow and six wide letters are equally wide only in a fixed-pitch font, so this fails
    // if the proportional one is still in use.
    EXPECT_EQ(mono, measure("MMMMMM", 30).width);
    EXPECT_EQ(QFontInfo(FontFor(Cache(), 30, kFontRegular).font).family(), "DejaVu Sans Mono");
}

TEST_F(RenderFontCacheTest, ReleaseForgetsEveryFont) {
    BuildFontCache(Cache(), Doc());
    for (int s = 8; s <= 48; ++s) FontFor(Cache(), s, kFontDown);
    // Sizes 8 to 48, both included, in one variant make 41 fonts.
    EXPECT_EQ(Cache().fonts.size(), 41u);
    Doc().Settings.FontSizeMin = 10;
    // Building again for a changed range drops the fonts made so far and takes over the new
    // bounds.
    BuildFontCache(Cache(), Doc());
    EXPECT_TRUE(Cache().fonts.empty());
    EXPECT_EQ(Cache().sizeMin, 10);
    EXPECT_EQ(Cache().sizeMax, 48);
    ReleaseFontCache(Cache());
    EXPECT_TRUE(Cache().fonts.empty());
    // The map was already empty before the release, so this flag is what shows that the release
    // took place.
    EXPECT_FALSE(Cache().built);
}

// A draw measures each word's ink in the turn it is drawn in, once for each
// face, weight and slant: changing the font back measures nothing again.
TEST_F(RenderFontCacheTest, DrawingMeasuresInkInEachWordsOwnTurnOncePerStyle) {
    ScatterWords(*engine, host.canvas, 40);
    CloudSettings& s = Doc().Settings;
    // Words equal in text, size and turn share one measure, so a set gives the number of entries
    // to expect, which may be below the number of words.
    std::set<std::tuple<std::string, int32_t, WordTurn>> drawn;
    for (int i = 1; i <= s.CloudWordCount; ++i) {
        WordEntry& w = Doc().Words[i];
        // Moves the words to the upper left, overlapping; with 40 words the last starts at x =
        // 170, still on the canvas of 200. Position is not among the things that tell measures
        // apart.
        w.Left = 10 + 4 * i, w.Top = 10;
        drawn.insert({ReadText(w.Text), w.FontSize, TurnOfWord(s, w)});
    }
    DrawCloud(*engine);
    EXPECT_EQ(Cache().inkReach.size(), drawn.size());
    s.FontItalic = 1;
    DrawCloud(*engine);
    // The italic measures are added beside the upright ones, which must stay for the change back.
    EXPECT_EQ(Cache().inkReach.size(), 2 * drawn.size());
    // A copy, not a reference, so the later draws cannot alter what they are compared with.
    const auto italic = Cache().inkReach;
    s.FontItalic = 0;
    DrawCloud(*engine);
    s.FontItalic = 1;
    DrawCloud(*engine);
    EXPECT_EQ(Cache().inkReach.size(), 2 * drawn.size()) << "measured again after a change back";
    for (const auto& [key, reach] : italic) {
        // The lookup throws if the entry was dropped, so a missing measure fails the test as a
        // changed one does.
        const InkReach& kept = Cache().inkReach.at(key);
        EXPECT_EQ(std::tie(kept.before, kept.after, kept.above, kept.below),
                  std::tie(reach.before, reach.after, reach.above, reach.below));
    }
}

// FreeType moves a face's outlines by the sub-pixel offset of the last glyph
// it rendered, so a large word's picture could come out a shade differently
// depending on the text drawn before it.
TEST_F(RenderFontCacheTest, LargeWordPicturesDoNotDependOnTextDrawnBefore) {
    BuildFontCache(Cache(), Doc());
    const CachedFont& large = FontFor(Cache(), 60, kFontRegular);
    // Stops the test if this size is no longer drawn from a picture, since the comparison below
    // would then prove nothing.
    ASSERT_TRUE(DrawnAsPicture(large));
    WordPicture first;
    MakeWordPicture(first, large, "Wy", std::numeric_limits<int64_t>::max());
    ASSERT_FALSE(first.picture.isNull());
    QImage scratch(200, 40, QImage::Format_RGB32);
    // Small text is drawn at x = 0.3, 0.5, 0.7 and 0.9 in sizes 9 to 12, so each pass leaves a
    // different sub-pixel offset behind before the large picture is made again.
    for (int i = 0; i < 4; ++i) {
        {
            QPainter painter(&scratch);
            painter.setFont(FontFor(Cache(), 9 + i, kFontRegular).font);
            painter.drawText(QPointF(0.3 + 0.2 * i, 20), "Wyq");
        }
        WordPicture again;
        MakeWordPicture(again, large, "Wy", std::numeric_limits<int64_t>::max());
        // The offset is compared as well as the pixels, since an equal picture put elsewhere would
        // still move the word.
        EXPECT_EQ(again.offset, first.offset) << i;
        EXPECT_TRUE(again.picture == first.picture) << "after text at x = " << 0.3 + 0.2 * i;
    }
}

struct GlyphLimitCase {
    const char* given;  // nullptr: not set
    const char* kept;
};

// Qt draws nothing for glyphs above its picture limit once that limit is
// raised, so a raised limit is lowered back.
TEST(RenderGlyphCache, RaisedGlyphPictureLimitIsLoweredSoLargeWordsStillShow) {
    const QByteArray saved = qgetenv("QT_MAX_CACHED_GLYPH_SIZE");
    // Kept apart from the value, because an unset variable and an empty one both read as empty.
    // The environment belongs to the whole process, so the end of the test must restore either
    // state.
    const bool wasSet = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
    // Values above 64 come down to 64, while 64 and 32 stay. An unset variable must stay unset and
    // not be given a value.
    const GlyphLimitCase cases[] = {
        {nullptr, nullptr}, {"256", "64"}, {"1000", "64"}, {"64", "64"}, {"32", "32"},
    };
    for (const GlyphLimitCase& c : cases) {
        if (c.given)
            qputenv("QT_MAX_CACHED_GLYPH_SIZE", c.given);
        else
            qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
        PrepareGlyphCache();
        if (c.kept)
            EXPECT_EQ(qgetenv("QT_MAX_CACHED_GLYPH_SIZE"), QByteArray(c.kept)) << c.given;
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"));
    }
    // The checks above are EXPECTs, which carry on after a failure, so this restoring is reached
    // even then.
    if (wasSet)
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", saved);
    else
        qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
}

}  // namespace

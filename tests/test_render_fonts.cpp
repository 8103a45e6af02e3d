// The font cache: pixel sizes, fonts made on demand, measuring.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <limits>

#include "render/font_cache.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

struct PixelCase {
    int64_t points;
    int pixels;
};

// A point is 1/72 inch, so pixels are points * 96 / 72, rounded: 9 gives 12 and 8 gives 10.67, so
// 11. Zero has a size of its own, a negative size ends at 1, and a huge one must stop at
// kMaxFontPixels without overflowing on the way.
TEST(RenderFontPixels, PointsBecomePixelsAtNinetySixPerInch) {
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
        // Tests below compare against a QFont of this name, so the family must be installed where
        // they run.
        StoreText(engine->doc->Settings.FontName, "DejaVu Sans");
    }
    CloudDocument& Doc() { return *engine->doc; }
    FontCache& Cache() { return engine->render.Fonts; }
    // Declared before the engine, so it is destroyed after it and the engine never outlives the
    // host it was made with.
    RecordingHost host{{200, 100}};
    std::unique_ptr<Engine> engine;
};

TEST_F(RenderFontCacheTest, FontsAreMadeOnlyWhenAsked) {
    // A range this wide could not be filled in advance, so building the cache must do no work per
    // size.
    Doc().Settings.FontSizeMax = 2000000000;
    BuildFontCache(Cache(), Doc());
    EXPECT_TRUE(Cache().fonts.empty());
    const CachedFont& big = FontFor(Cache(), 1500000000, kFontUp);
    EXPECT_EQ(big.font.pixelSize(), kMaxFontPixels);
    EXPECT_EQ(Cache().fonts.size(), 1u);
    // Comparing addresses shows that the second request returns the same entry, not an equal copy.
    EXPECT_EQ(&FontFor(Cache(), 1500000000, kFontUp), &big) << "kept, not made again";
}

TEST_F(RenderFontCacheTest, SizesOutsideTheRangeAreDrawnAtTheSizeAsked) {
    Doc().Settings.FontSizeMin = 40;
    // With the minimum above the maximum no size lies inside the range. The request still decides:
    // 12 points give 16 pixels and 60 give 80, with no clamping to 10 or 40.
    Doc().Settings.FontSizeMax = 10;  // upside down
    BuildFontCache(Cache(), Doc());
    for (int32_t points : {8, 12, 60, 0, -3}) {
        const CachedFont& font = FontFor(Cache(), points, kFontRegular);
        EXPECT_EQ(font.font.pixelSize(), FontPixelSize(points)) << points;
        EXPECT_EQ(&FontFor(Cache(), points, kFontRegular), &font) << points;
    }
}

struct VariantCase {
    FontVariant variant;
    bool underline;
    // Degrees as QPainter::rotate counts them, clockwise when positive, so -90 makes text read
    // upwards.
    int angle;
};

TEST_F(RenderFontCacheTest, SixVariantsDifferInTurnAndUnderline) {
    // Bold and italic are set before the build, and all six variants must carry them; only the
    // underline and the turn may differ.
    Doc().Settings.FontBold = 1;
    Doc().Settings.FontItalic = 1;
    BuildFontCache(Cache(), Doc());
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
        // QFontInfo reports the family really matched, whereas QFont::family() would only repeat
        // the name asked for.
        EXPECT_EQ(QFontInfo(font.font).family(), "DejaVu Sans") << c.variant;
    }
}

struct WordVariantCase {
    int32_t allowRotation;
    int32_t rotation;
    FontVariant plain;
};

TEST_F(RenderFontCacheTest, WordsAreTurnedOnlyWhileRotationIsAllowed) {
    // Only the two turning values give a turned font, and only with rotation allowed. Any other
    // rotation, such as 4, -1 or 7, falls back to the regular one.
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
        // Relies on each underlined variant following its plain one directly in FontVariant;
        // reordering that enum breaks this check.
        EXPECT_EQ(WordFontVariant(Doc().Settings, w, true), c.plain + 1) << c.rotation;
    }
}

TEST_F(RenderFontCacheTest, MeasuresAlongTheTextWithTheFontsMetrics) {
    BuildFontCache(Cache(), Doc());
    QFont reference("DejaVu Sans");
    // 24 points, the size measured below, are 32 pixels.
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
    // The narrow string holds the accented letter as two UTF-8 bytes. Reading them as two
    // characters would give a wider result than the four-letter QString.
    EXPECT_EQ(measure("caf\u00E9", 24).width,
              metrics.horizontalAdvance(QStringLiteral("caf\u00E9")));
    EXPECT_EQ(measure("", 24).width, 0);
}

TEST_F(RenderFontCacheTest, CacheFollowsTheDocumentsFont) {
    // Made once and kept while the font settings change below. Nobody rebuilds the cache in
    // between, so each call to the measurer has to notice the change itself.
    const MeasureText measure = MakeFontCacheMeasurer(engine->render, Doc());
    const int bold = measure("measure", 30).width;
    Doc().Settings.FontBold = 0;
    const int regular = measure("measure", 30).width;
    EXPECT_LT(regular, bold) << "a stale bold font was used";
    StoreText(Doc().Settings.FontName, "DejaVu Sans Mono");
    const int mono = measure("iiiiii", 30).width;
    // Six narrow and six wide letters have the same width only in a monospaced font.
    EXPECT_EQ(mono, measure("MMMMMM", 30).width);
    // FontFor is given no document, so it can return the new family only because measuring has
    // already refreshed the cache.
    EXPECT_EQ(QFontInfo(FontFor(Cache(), 30, kFontRegular).font).family(), "DejaVu Sans Mono");
}

TEST_F(RenderFontCacheTest, ReleaseForgetsEveryFont) {
    BuildFontCache(Cache(), Doc());
    // Sizes 8 to 48 inclusive in a single variant make 41 entries.
    for (int s = 8; s <= 48; ++s) FontFor(Cache(), s, kFontDown);
    EXPECT_EQ(Cache().fonts.size(), 41u);
    // Building again after a change of range drops the fonts made so far and takes over the new
    // limits.
    Doc().Settings.FontSizeMin = 10;
    BuildFontCache(Cache(), Doc());
    EXPECT_TRUE(Cache().fonts.empty());
    EXPECT_EQ(Cache().sizeMin, 10);
    EXPECT_EQ(Cache().sizeMax, 48);
    ReleaseFontCache(Cache());
    EXPECT_TRUE(Cache().fonts.empty());
    EXPECT_FALSE(Cache().built);
}

struct GlyphLimitCase {
    const char* given;  // nullptr: not set
    // nullptr: still not set afterwards
    const char* kept;
};

// Qt draws nothing for glyphs above its picture limit once that limit is
// raised, so a raised limit is lowered back.
TEST(RenderGlyphCache, RaisedGlyphPictureLimitIsLoweredSoLargeWordsStillShow) {
    const QByteArray saved = qgetenv("QT_MAX_CACHED_GLYPH_SIZE");
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is remembered separately.
    const bool wasSet = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
    // Only values above 64 are lowered: 256 becomes 64, while 32 stays and an unset variable is
    // not created.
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
    // The environment belongs to the whole process, so it is put back for the tests that run after
    // this one.
    if (wasSet)
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", saved);
    else
        qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
}

}  // namespace

// Two engines in one process keep their own random generator, clock and trace:
// what one draws, reads or writes never moves the other.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "support/recording_host.h"

namespace {

struct EngineOnHost {
    RecordingHost host{{500, 360}};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    EngineOnHost() {
        ResetCloud(*engine->doc, "/nowhere/");
        CloudSettings& s = engine->doc->Settings;
        StoreText(s.FontName, "DejaVu Sans");
        s.UseBGImage = 0;
        s.Pattern = kPatternRandom;
        s.AllowRotation = 1;
        s.MinWordWidth = 1;
        engine->settings.MaxIterations = 2000;
        engine->settings.LimitTime = 0;
        engine->host = &host;
        host.source = "alpha beta beta gamma gamma gamma delta epsilon zeta eta theta iota";
    }
};

// Box and turn of every cloud word: what the random draws decide.
std::vector<int> Layout(const Engine& engine) {
    std::vector<int> out;
    const CloudDocument& doc = *engine.doc;
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) {
        const WordEntry& w = doc.Words[i];
        out.insert(out.end(), {w.Left, w.Top, w.Right, w.Bottom, w.Rotation, w.Visible});
    }
    return out;
}

TEST(TwoEngines, DoNotShareARandomSequence) {
    EngineOnHost first, second;
    SeedRandom(first.engine->random, 5);
    SeedRandom(second.engine->random, 5);
    CreateCloud(*first.engine);
    const std::vector<int> seededFive = Layout(*first.engine);
    ASSERT_GT(first.engine->doc->Settings.CloudWordCount, 5);

    // The other engine draws from its own sequence: the same seed, the same cloud.
    CreateCloud(*second.engine);
    EXPECT_EQ(Layout(*second.engine), seededFive);

    // Seeding the other engine, and its draws, leave this one's sequence alone.
    SeedRandom(first.engine->random, 5);
    SeedRandom(second.engine->random, 77);
    CreateCloud(*second.engine);
    CreateCloud(*first.engine);
    EXPECT_EQ(Layout(*first.engine), seededFive);
    EXPECT_NE(Layout(*second.engine), seededFive);
}

TEST(TwoEngines, DoNotShareAClock) {
    EngineOnHost hurried, calm;
    for (EngineOnHost* e : {&hurried, &calm}) {
        e->engine->settings.LimitTime = 1;
        e->engine->settings.MaxTime = 1;
    }
    // Every read of the hurried engine's clock is ten seconds after the last.
    int64_t hurriedNow = 0;
    hurried.engine->ticks.fake = [&hurriedNow] { return hurriedNow += 10000; };
    calm.engine->ticks.fake = [] { return int64_t{0}; };

    CreateCloud(*hurried.engine);
    CreateCloud(*calm.engine);
    EXPECT_TRUE(hurried.engine->placement.PlacementTimedOut);
    EXPECT_EQ(hurried.host.beeps, 1);
    EXPECT_FALSE(calm.engine->placement.PlacementTimedOut);
    EXPECT_EQ(calm.host.beeps, 0);
    EXPECT_EQ(calm.engine->placement.UnplacedWords, "");
}

TEST(TwoEngines, DoNotShareATrace) {
    EngineOnHost traced, quiet;
    traced.engine->trace.enabled = true;
    CreateCloud(*traced.engine);
    const std::vector<std::string>& lines = traced.engine->trace.buffered;
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), " 1 createcloud");
    EXPECT_EQ(traced.engine->trace.counter, int64_t(lines.size()));
    EXPECT_EQ(ThreadTrace(), nullptr);  // the engine's work is over

    // The quiet engine's work writes nowhere, also when it runs inside the
    // traced engine's (as a window's command runs its engine).
    const int64_t count = traced.engine->trace.counter;
    CreateCloud(*quiet.engine);
    {
        const TraceScope tracedWork(traced.engine->trace);
        CreateCloud(*quiet.engine);
    }
    EXPECT_EQ(traced.engine->trace.counter, count);
    EXPECT_EQ(quiet.engine->trace.counter, 0);
    EXPECT_TRUE(quiet.engine->trace.buffered.empty());

    // Switched on, the other engine numbers its own lines from 1.
    quiet.engine->trace.enabled = true;
    traced.engine->trace.enabled = false;
    CreateCloud(*quiet.engine);
    EXPECT_EQ(quiet.engine->trace.buffered.front(), " 1 createcloud");
    EXPECT_EQ(quiet.engine->trace.counter, int64_t(quiet.engine->trace.buffered.size()));
    EXPECT_EQ(traced.engine->trace.counter, count);
}

}  // namespace

/*
 * Checks that edits to a cloud can be taken back and repeated exactly. The lower layer diffs two
 * documents into changed byte ranges and applies them in either direction. The upper layer
 * brackets an edit between BeginStep and EndStep, and records document, file name and, on request,
 * text as one step. The tests compare raw document bytes, so a single byte left wrong fails them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "document/new_cloud.h"
#include "editing/undo_history.h"

namespace {

struct History {
    std::unique_ptr<CloudDocument> doc = std::make_unique<CloudDocument>();
    std::string text = "the text";
    std::string name = "/clouds/one.twc";
    int refreshed = 0;
    // Comes last because members are built in declaration order and this one takes the addresses
    // of doc and name. Its callbacks keep this, so a History has to stay where it was built.
    UndoHistory history{CloudState{doc.get(), &name, [this] { return text; },
                                   [this](const std::string& t) { text = t; }},
                        [this] { ++refreshed; }};

    History() { ResetCloud(*doc, "/program/"); }
    std::vector<std::byte> Bytes() const {
        auto bytes = DocumentBytes(*doc);
        return {bytes.begin(), bytes.end()};
    }
};

bool SameBytes(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
    // The size test comes first, so memcmp does not read past the end of a shorter b.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

TEST(DocumentDelta, RecordsExactlyTheChangedBytesAndRestoresBothWays) {
    auto before = std::make_unique<CloudDocument>();
    ResetCloud(*before, "/p/");
    auto after = std::make_unique<CloudDocument>(*before);
    after->Words[7].Left = 123;
    after->Words[7].Top = 45;
    after->Words[900].DrawColor = 0x00FF00;
    after->Settings.FontBold = 1;
    StoreText(after->Words[1000].Text, "last");
    const DocumentDelta delta = DiffDocuments(*before, *after);
    // Five fields change in four places: Left and Top of word 7 have to share one range.
    EXPECT_LE(delta.ranges.size(), 4u);
    EXPECT_LT(delta.Bytes(), 2048u);

    auto replay = std::make_unique<CloudDocument>(*before);
    ApplyDelta(delta, *replay, false);
    EXPECT_EQ(std::memcmp(replay.get(), after.get(), sizeof(CloudDocument)), 0);
    ApplyDelta(delta, *replay, true);
    EXPECT_EQ(std::memcmp(replay.get(), before.get(), sizeof(CloudDocument)), 0);
}

TEST(DocumentDelta, RandomChangesAnywhereRoundTrip) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        auto before = std::make_unique<CloudDocument>();
        ResetCloud(*before, "/p/");
        auto after = std::make_unique<CloudDocument>(*before);
        auto* bytes = reinterpret_cast<unsigned char*>(after.get());
        const int changes = 1 + static_cast<int>(random() % 200);
        // Two hits on one byte cancel out, so changes is an upper bound. The flips of the first
        // and last byte below leave those two different in either case, since 0x5A ^ 1 is not
        // zero.
        for (int i = 0; i < changes; ++i) bytes[random() % sizeof(CloudDocument)] ^= 0x5A;
        bytes[0] ^= 1;                          // first byte
        bytes[sizeof(CloudDocument) - 1] ^= 1;  // last byte
        const DocumentDelta delta = DiffDocuments(*before, *after);
        auto replay = std::make_unique<CloudDocument>(*before);
        ApplyDelta(delta, *replay, false);
        ASSERT_EQ(std::memcmp(replay.get(), after.get(), sizeof(CloudDocument)), 0) << round;
        ApplyDelta(delta, *replay, true);
        ASSERT_EQ(std::memcmp(replay.get(), before.get(), sizeof(CloudDocument)), 0) << round;
    }
}

TEST(UndoHistory, NestedStepsAreOneAndUnchangedOnesLeaveNothing) {
    History h;
    h.history.BeginStep("Move Word");
    for (int i = 0; i < 50; ++i) {  // a drag's many moves
        h.history.BeginStep("Move Word");
        h.doc->Words[3].Left += 1;
        h.history.EndStep();
    }
    // The step is complete only at this outer EndStep, so the fifty moves undo as one.
    h.history.EndStep();
    EXPECT_EQ(h.history.Stack().count(), 1);
    EXPECT_EQ(UndoActionText(h.history.Stack(), true), "Undo Move Word");
    EXPECT_EQ(UndoActionText(h.history.Stack(), false), "Redo");

    h.history.BeginStep("Cloud Settings");
    h.history.EndStep();
    EXPECT_EQ(h.history.Stack().count(), 1);
    // Typing in the text box is the box's own undo, not a step.
    h.history.BeginStep("Create Cloud");
    h.text = "typed meanwhile";
    h.history.EndStep();
    EXPECT_EQ(h.history.Stack().count(), 1);
    // Recording a step does not call the refresh callback; undo does, as the next test counts.
    EXPECT_EQ(h.refreshed, 0);
}

TEST(UndoHistory, UndoAndRedoRestoreTheWholeStateAndTheSavedMark) {
    History h;
    h.history.MarkSaved();
    const auto saved = h.Bytes();
    const std::string savedText = h.text, savedName = h.name;

    // The second argument brings the text into the step, so undo restores it. Without it a changed
    // text is ignored, as with "Create Cloud" in the test above.
    h.history.BeginStep("Restore Words", true);
    h.doc->Settings.CloudWordCount = 12;
    for (int i = 1; i <= 12; ++i) h.doc->Words[i].Frequency = 100 - i;
    h.text = "new text";
    h.history.EndStep();
    const auto created = h.Bytes();

    h.history.BeginStep("Open");
    ResetCloud(*h.doc, "/elsewhere/");
    h.name = "/clouds/two.twc";
    h.history.EndStep();
    EXPECT_TRUE(h.history.Modified());

    // Takes back "Open" alone: document and name return, while the words and the new text need the
    // second undo.
    h.history.Stack().undo();
    EXPECT_TRUE(SameBytes(h.Bytes(), created));
    EXPECT_EQ(h.name, savedName);
    h.history.Stack().undo();
    EXPECT_TRUE(SameBytes(h.Bytes(), saved));
    EXPECT_EQ(h.text, savedText);
    EXPECT_FALSE(h.history.Modified());  // back at the saved state
    EXPECT_EQ(h.refreshed, 2);

    h.history.Stack().redo();
    EXPECT_TRUE(SameBytes(h.Bytes(), created));
    EXPECT_EQ(h.text, "new text");
    EXPECT_TRUE(h.history.Modified());
}

TEST(UndoHistory, UnsavedMarkWithoutStepsAndTheStepLimit) {
    History h;
    h.history.SetStepLimit(3);
    h.history.MarkUnsaved();  // a changed cloud restored at start-up
    EXPECT_TRUE(h.history.Modified());
    for (int i = 0; i < 5; ++i) {
        h.history.BeginStep("Move Word");
        h.doc->Words[1].Top = i + 1;
        h.history.EndStep();
    }
    EXPECT_EQ(h.history.Stack().count(), 3);
    while (h.history.Stack().canUndo()) h.history.Stack().undo();
    // Top takes the values 1 to 5. With three steps kept, those leading to 3, 4 and 5 can be
    // undone, which ends at 2.
    EXPECT_EQ(h.doc->Words[1].Top, 2);
    EXPECT_TRUE(h.history.Modified());
}

TEST(UndoHistory, TenThousandWordEditsStayWellUnderTwentyMegabytes) {
    History h;
    h.history.SetStepLimit(10000);
    for (int i = 0; i < 10000; ++i) {
        h.history.BeginStep("Move Word");
        // Cycles through records 1 to 1000, so each is edited ten times. The limit of 20 MiB over
        // 10000 steps leaves about 2097 bytes a step.
        WordEntry& word = h.doc->Words[1 + i % 1000];
        word.Left += 3;
        word.Right += 3;
        h.history.EndStep();
    }
    EXPECT_EQ(h.history.Stack().count(), 10000);
    EXPECT_LT(h.history.HistoryBytes(), 20u * 1024 * 1024);
}

}  // namespace

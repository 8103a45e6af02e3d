/*
 * Drives the colour list dialog through scripted clicks and checks the colours it leaves behind
 * and the questions it asks. Each test queues its actions with WhenNextDialogOpens and its answers
 * in ScriptedBoxes before calling the dialog function, because that call comes back after the
 * dialog has closed. EditColorList is tested on a plain array, EditCustomColors on an engine whose
 * host records changes.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "dialogs/color_list_dialog.h"
#include "document/mask_picture.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

using Colors = std::array<int32_t, 10>;
const Colors kStart = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Red sits in the low byte and blue in the high one: 0x0000CC is a dark red and 0xFF0000 pure
// blue.
const Colors kDefaults = {0x0000CC, 0x0B94FB, 0x00FFFF, 0x00CC00, 0xC60003,
                          0xFF0000, 0xA72C76, 0xBF98FF, 0x999999, 0x000000};

// What the user does while the dialog is open.
enum class Step { Defaults, Swatch3, Swatch7, Close };

// One run of the dialog: the steps taken, the replies in the order the questions come, and what
// should be left at the end. Close may appear twice, since a Cancel reply keeps the dialog open.
struct PathCase {
    const char* name;
    std::vector<Step> steps;
    std::deque<int> answers;  // to "Save changes?"
    int questions;
    bool kept;
    Colors after;
};

// GoogleTest finds this by argument type and prints the name in its messages in place of the raw
// bytes.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

Colors With(Colors c, int i, int32_t value) {
    c[i] = value;
    return c;
}

// The second path shows that opening the picker is enough to bring the question, even if the
// colour comes back unchanged. In the last one the first close is cancelled, swatch 7 is changed
// and the second close accepted, which gives the defaults with entry 7 replaced.
const PathCase kPaths[] = {
    {"UntouchedClosesWithoutAsking", {Step::Close}, {}, 0, false, kStart},
    {"CancelledPickerStillAsks", {Step::Swatch3, Step::Close}, {kDialogAnswerNo}, 1, false, kStart},
    {"DefaultsThenNoKeepsTheOldList",
     {Step::Defaults, Step::Close},
     {kDialogAnswerNo},
     1,
     false,
     kStart},
    {"DefaultsThenYesGivesTheDefaults",
     {Step::Defaults, Step::Close},
     {kDialogAnswerYes},
     1,
     true,
     kDefaults},
    {"CancelThenAnotherChangeThenYesKeepsBoth",
     {Step::Defaults, Step::Close, Step::Swatch7, Step::Close},
     {kDialogAnswerCancel, kDialogAnswerYes},
     2,
     true,
     With(kDefaults, 7, 0x123456)},
};

class ColorListPath : public testing::TestWithParam<PathCase> {};

TEST_P(ColorListPath, EndsAsTheUserChose) {
    const PathCase& c = GetParam();
    ScriptedBoxes boxes(c.answers);
    int32_t colors[10];
    std::copy(kStart.begin(), kStart.end(), colors);
    // The picker cancels on swatch 3 and picks 0x123456 on swatch 7.
    const ColorListPicker pick = [](int32_t color) {
        // Returning the colour it was given is how a picker reports a cancel. Swatch 3 is known by
        // its starting colour 4, so a path that loads the defaults first would pick 0x123456 here.
        return color == kStart[3] ? color : 0x123456;
    };
    bool closed = false;
    WhenNextDialogOpens([&](QWidget* dialog) {
        // A failed assertion in here leaves just the lambda, not the whole test.
        ASSERT_NE(dialog, nullptr);
        for (Step step : c.steps) {
            switch (step) {
                case Step::Defaults:
                    dialog->findChild<QPushButton*>("509")->click();
                    break;
                case Step::Swatch3:
                    ClickWidget(dialog->findChild<QLabel*>("903"));
                    break;
                case Step::Swatch7:
                    ClickWidget(dialog->findChild<QLabel*>("907"));
                    break;
                case Step::Close:
                    dialog->close();
                    break;
            }
        }
        // Read after the last step, so a final question answered with Cancel would show up as a
        // dialog still open.
        closed = !dialog->isVisible();
    });
    const bool kept = EditColorList(colors, nullptr, pick, boxes.Handler());
    EXPECT_TRUE(closed);
    EXPECT_EQ(kept, c.kept);
    EXPECT_TRUE(std::equal(c.after.begin(), c.after.end(), colors));
    ASSERT_EQ(boxes.shown.size(), size_t(c.questions));
    for (const BoxShown& shown : boxes.shown) {
        EXPECT_EQ(shown.text, "Save changes?");
        EXPECT_EQ(shown.caption, "Save Changes");
        EXPECT_EQ(shown.style, 8227);  // Yes, No, Cancel, question icon, task-modal
    }
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ColorList, ColorListPath, testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorList, SwatchesShowTheWorkingColours) {
    int32_t colors[10];
    std::copy(kStart.begin(), kStart.end(), colors);
    colors[0] = 0x0000FF;  // red
    colors[6] = 0xFF0000;  // blue
    QWidget mainWindow;
    mainWindow.move(250, 150);
    mainWindow.show();
    // Cancel answers the Esc key and leaves the dialog open for the checks after it; No answers
    // the final close.
    ScriptedBoxes boxes({kDialogAnswerCancel, kDialogAnswerNo});
    WhenNextDialogOpens([&](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Color List Selection");
        EXPECT_EQ(dialog->size(), QSize(220, 55));
        EXPECT_EQ(dialog->pos(), mainWindow.mapToGlobal(QPoint(100, 100)));
        EXPECT_EQ(dialog->findChild<QPushButton*>("509")->geometry(), QRect(145, 10, 60, 25));
        for (int i = 0; i < 10; ++i) {
            auto* swatch = dialog->findChild<QLabel*>(QString::number(900 + i));
            ASSERT_NE(swatch, nullptr);
            // Two rows of five, 25 pixels apart: swatch 7 sits at x = 10 + 25 * 2 = 60, y = 30.
            const QRect expected =
                i < 5 ? QRect(10 + 25 * i, 10, 15, 10) : QRect(10 + 25 * (i - 5), 30, 15, 10);
            EXPECT_EQ(swatch->geometry(), expected) << i;
            EXPECT_EQ(swatch->palette().color(QPalette::Window).rgb(), RgbFromColor(colors[i]))
                << i;
            EXPECT_TRUE(swatch->text().isEmpty());
        }
        dialog->findChild<QPushButton*>("509")->click();
        EXPECT_EQ(dialog->findChild<QLabel*>("906")->palette().color(QPalette::Window).rgb(),
                  RgbFromColor(0xA72C76));
        // Esc goes the way of the close box: it asks first.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &esc);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    EditColorList(
        colors, &mainWindow, [](int32_t c) { return c; }, boxes.Handler());
}

TEST(ColorList, KeepingTheChangesRedrawsTheCloud) {
    for (int answer : {kDialogAnswerYes, kDialogAnswerNo}) {
        DialogsFixtureEngine f;
        // A grey that is not among the defaults, so the first entry tells whether they were
        // stored.
        std::fill(std::begin(f.engine.doc->Settings.CustomColors),
                  std::end(f.engine.doc->Settings.CustomColors), 0x777777);
        ScriptedBoxes boxes({answer});
        WhenNextDialogOpens([](QWidget* dialog) {
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>("509")->click();
            dialog->close();
        });
        EditCustomColors(f.engine, nullptr, boxes.Handler());
        const bool kept = answer == kDialogAnswerYes;
        // An accepted list is reported to the host once, a refused one not at all.
        EXPECT_EQ(static_cast<int>(f.host.changed.size()), kept ? 1 : 0);
        EXPECT_EQ(f.engine.doc->Settings.CustomColors[0], kept ? 0x0000CC : 0x777777);
    }
}

}  // namespace

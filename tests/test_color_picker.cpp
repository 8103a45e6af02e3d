/*
 * Drives PickColor through the real QColorDialog with no user present. A timer queued before the
 * modal call fires inside the dialog's own event loop, where the test reads or changes the dialog
 * and then closes it. Colours are passed as integers with red in the lowest byte, then green, then
 * blue, and -1 means that no colour is set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <functional>

#include "platform/widgets/color_picker.h"

namespace {

// Runs `answer` on the colour dialog once it is open; it accepts or rejects it.
int32_t PickWith(QWidget* window, int32_t color, std::array<int32_t, 16>& custom,
                 std::function<void(QColorDialog*)> answer) {
    bool answered = false;
    // Has to be queued before PickColor, which does not return until the dialog closes. The
    // captured references stay valid because this function is still waiting at that point.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return;
        answered = true;
        answer(dialog);
    });
    int32_t result = PickColor(window, color, custom);
    EXPECT_TRUE(answered);
    return result;
}

TEST(PickColor, CancelGivesBackTheColourItWasGivenAndNoColourStartsOnWhite) {
    struct Case {
        int32_t given;
        QRgb shown;
    };
    // The shown colour and the returned value are separate matters: -1 shows white yet cancelling
    // returns -1, and 0x7F0000FF shows pure red yet keeps its top byte.
    const Case cases[] = {
        {-1, qRgb(255, 255, 255)},
        {0x00123456, qRgb(0x56, 0x34, 0x12)},
        {0x7F0000FF, qRgb(255, 0, 0)},  // the top byte is not part of the colour
        {0, qRgb(0, 0, 0)},
    };
    std::array<int32_t, 16> custom{};
    for (const Case& c : cases) {
        QRgb shown = 0;
        int32_t result = PickWith(nullptr, c.given, custom, [&](QColorDialog* dialog) {
            shown = dialog->currentColor().rgb();
            dialog->reject();
        });
        EXPECT_EQ(shown, c.shown) << c.given;
        EXPECT_EQ(result, c.given);
    }
}

TEST(PickColor, ConfirmingReturnsTheChosenColourAsBlueGreenRed) {
    std::array<int32_t, 16> custom{};
    int32_t result = PickWith(nullptr, -1, custom, [](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog->accept();
    });
    // Red 0x11 lands in the low byte and blue 0x33 in the third, giving 0x00332211.
    EXPECT_EQ(result, 0x00332211);
}

TEST(PickColor, OpensOverTheMainWindowOffsetBy200) {
    QWidget window;
    window.setGeometry(120, 80, 500, 400);
    window.show();
    std::array<int32_t, 16> custom{};
    QPoint opened;
    PickWith(&window, 0, custom, [&](QColorDialog* dialog) {
        opened = dialog->frameGeometry().topLeft();
        dialog->reject();
    });
    EXPECT_EQ(opened, window.frameGeometry().topLeft() + QPoint(200, 200));
}

TEST(PickColor, TheSixteenCustomSlotsGoInAndComeBackWhetherConfirmedOrNot) {
    std::array<int32_t, 16> custom;
    // Slot 0 is 0x010203 and slot 15 is 0x102030. The three channels differ in every slot, so
    // swapped channels or slots would show.
    for (int i = 0; i < 16; ++i) custom[i] = 0x010203 * (i + 1);
    for (bool confirm : {true, false}) {
        // Copied because the call writes its result into custom, and the second pass starts from
        // what the first left there.
        const std::array<int32_t, 16> loaded = custom;
        std::array<QRgb, 16> seen{};
        // The second pass uses another blue, so a cancelled dialog that dropped the new slot would
        // not pass on the first one's value.
        const QColor added(0xAA, 0xBB, confirm ? 0xCC : 0xDD);
        PickWith(nullptr, 0, custom, [&](QColorDialog* dialog) {
            for (int i = 0; i < 16; ++i) seen[i] = QColorDialog::customColor(i).rgb();
            QColorDialog::setCustomColor(3, added);  // the user fills a slot
            confirm ? dialog->accept() : dialog->reject();
        });
        for (int i = 0; i < 16; ++i) {
            int32_t c = loaded[i];
            EXPECT_EQ(seen[i], qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)) << "slot " << i;
        }
        std::array<int32_t, 16> expected = loaded;
        expected[3] = added.red() | added.green() << 8 | added.blue() << 16;
        EXPECT_EQ(custom, expected) << (confirm ? "confirmed" : "cancelled");
    }
}

}  // namespace

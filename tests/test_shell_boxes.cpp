// The real message and input boxes, their placement over the main window, the
// main window working while one is open, and the trace console.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <utility>

#include "platform/widgets/frame_position.h"
#include "shell/centred_boxes.h"
#include "shell/dispatch.h"
#include "shell/trace_console.h"
#include "test_shell_support.h"

namespace {

// The visible top-level widget of type T other than `except`, or nullptr.
template <typename T>
T* OpenBox() {
    // Only visible widgets count, because a box that has been closed may stay in the list until it
    // is deleted. If several match, the first in Qt's list is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<T*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// A message box is a QDialog too, so it has to be excluded by type or it would be taken for the
// input box.
QDialog* OpenInputBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w);
            d && d->isVisible() && !qobject_cast<QMessageBox*>(w))
            return d;
    return nullptr;
}

// Runs `act` once the event loop of the box under test runs.
void WhenOpen(std::function<void()> act) {
    // Showing a box blocks its caller until the box closes, so the action must be queued before
    // that call. A timer of zero fires as soon as the box's own event loop handles events.
    QTimer::singleShot(0, std::move(act));
}

// Gives `window` the outer frame `frame`, whatever the platform's frame margins.
void SetOuterFrame(QWidget& window, QRect frame) {
    // move takes the position of the outer frame, but resize takes the size without the frame, so
    // the margins are subtracted. With margins of 2 by 30, a frame of 690 by 650 needs a window of
    // 688 by 620.
    const QSize margins = window.frameGeometry().size() - window.size();
    window.move(frame.topLeft());
    window.resize(frame.size() - margins);
}

// Runs tests against boxes that really open. The bare owner widget stands in for the main window
// wherever only a place to centre on is needed. ownerBoxes points to it and is declared after it,
// so it is destroyed first.
class RealBoxes : public ShellTest {
  protected:
    QWidget owner;
    CentredBoxes ownerBoxes;  // no responder: the real boxes
    void SetUp() override {
        ShellTest::SetUp();
        SetBoxResponder({});
        owner.show();
        // The frame margins are known only once the window system has shown the window, and
        // SetOuterFrame depends on them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        ownerBoxes.window = &owner;
    }
};

// The place is the frame's corner plus half the difference in size. In the first row a message
// goes to 400 + (690 - 370) / 2 = 560 and 400 + (650 - 170) / 2 = 640. Halves go to the even
// neighbour, so the input box's 612.5 becomes 612. A box larger than the window starts above and
// to the left of it.
TEST_F(RealBoxes, CentringUsesTheOuterFrameAndTheAssumedSizes) {
    const struct {
        QRect frame;
        QPoint message, input;
    } cases[] = {
        {QRect(400, 400, 690, 650), QPoint(560, 640), QPoint(595, 612)},
        {QRect(100, 100, 581, 500), QPoint(206, 265),
         QPoint(240, 238)},  // 205.5 -> 206, 237.5 -> 238
        {QRect(-300, -50, 200, 100), QPoint(-385, -85), QPoint(-350, -112)},  // -112.5 -> -112
    };
    for (auto c : cases) {
        SetOuterFrame(owner, c.frame);
        // The expected points hold only if the platform granted the exact frame asked for, so the
        // test stops here if it did not.
        ASSERT_EQ(owner.frameGeometry(), c.frame);
        EXPECT_EQ(CentreOverMainWindow(&owner, 370, 170), c.message) << c.frame.x();
        EXPECT_EQ(CentreOverMainWindow(&owner, 300, 225), c.input) << c.frame.x();
    }
}

TEST_F(RealBoxes, MessageBoxStylesButtonsAndPlacement) {
    // A window near the screen's top-left corner, so that every box fits on the screen.
    SetOuterFrame(owner, QRect(50, 20, 690, 650));
    // One box and one way of leaving it. The rows show that the close box answers Cancel where
    // there is a Cancel button and OK where OK is the only one. Among these styles only 8227
    // blocks the whole application.
    struct Case {
        int style;
        QMessageBox::Icon icon;
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton press;  // NoButton: the close box
        int code;
        Qt::WindowModality modality;
    };
    using B = QMessageBox;
    const Case cases[] = {
        {33, B::Question, {B::Ok, B::Cancel}, B::Cancel, kAnswerCancel, Qt::NonModal},
        {33, B::Question, {B::Ok, B::Cancel}, B::Ok, kAnswerOk, Qt::NonModal},
        {33, B::Question, {B::Ok, B::Cancel}, B::NoButton, kAnswerCancel, Qt::NonModal},
        {48, B::Warning, {B::Ok}, B::Ok, kAnswerOk, Qt::NonModal},
        {64, B::Information, {B::Ok}, B::NoButton, kAnswerOk, Qt::NonModal},
        {0, B::NoIcon, {B::Ok}, B::Ok, kAnswerOk, Qt::NonModal},
        {8227, B::Question, {B::Yes, B::No, B::Cancel}, B::No, kAnswerNo, Qt::ApplicationModal},
        {8227, B::Question, {B::Yes, B::No, B::Cancel}, B::Yes, kAnswerYes, Qt::ApplicationModal},
        {8227,
         B::Question,
         {B::Yes, B::No, B::Cancel},
         B::NoButton,
         kAnswerCancel,
         Qt::ApplicationModal},
    };
    for (const Case& c : cases) {
        // Proves that the checks ran on a real box. A failed ASSERT inside the lambda leaves only
        // the lambda, not the test.
        bool seen = false;
        // The captured references stay valid because the call that shows the box does not return
        // until the box has closed.
        WhenOpen([&] {
            QMessageBox* box = OpenBox<QMessageBox>();
            ASSERT_NE(box, nullptr);
            seen = true;
            // From the owner's frame and the assumed size of 370 by 170: 50 + 160 = 210 and 20 +
            // 240 = 260.
            EXPECT_EQ(box->pos(), QPoint(210, 260)) << c.style;
            EXPECT_EQ(box->icon(), c.icon) << c.style;
            EXPECT_EQ(box->text(), "the text");
            EXPECT_EQ(box->windowTitle(), "the caption");
            EXPECT_EQ(box->windowModality(), c.modality) << c.style;
            EXPECT_EQ(box->parentWidget(), nullptr);
            for (auto b : c.buttons) EXPECT_NE(box->button(b), nullptr) << c.style;
            // The count is checked as well as the expected buttons, so an extra button fails too.
            EXPECT_EQ(box->buttons().size(), qsizetype(c.buttons.size())) << c.style;
            if (c.press == B::NoButton)
                box->close();
            else
                box->button(c.press)->click();
        });
        // Blocks until the queued action presses a button or closes the box, then returns the code
        // for that answer.
        EXPECT_EQ(ShowCentredMessage(ownerBoxes, "the text", c.style, "the caption"), c.code)
            << c.style;
        EXPECT_TRUE(seen);
    }
}

TEST_F(RealBoxes, InputBoxReturnsTheFieldOnOkAndNothingOnCancel) {
    SetOuterFrame(owner, QRect(50, 20, 690, 650));
    // The first round confirms with the Return key and the second rejects the dialog.
    for (bool ok : {true, false}) {
        WhenOpen([&] {
            QDialog* box = OpenInputBox();
            ASSERT_NE(box, nullptr);
            // From the owner's frame and the assumed size of 300 by 225: 50 + 195 = 245, and 20 +
            // 212.5 = 232.5, which rounds to the even 232.
            EXPECT_EQ(box->pos(), QPoint(245, 232));
            EXPECT_EQ(box->windowTitle(), "Title");
            EXPECT_EQ(box->windowModality(), Qt::NonModal);
            EXPECT_NE(box->findChild<QLabel*>()->text().indexOf("Prompt line."), -1);
            QLineEdit* field = box->findChild<QLineEdit*>();
            EXPECT_EQ(field->text(), " 99");
            EXPECT_EQ(field->maxLength(), 255);
            field->setText(QString(300, 'x'));  // the field holds at most 255
            if (ok)
                QTest::keyClick(field, Qt::Key_Return);
            else
                box->reject();
        });
        // The 300 characters typed come back as 255. Qt treats a null string and an empty one as
        // equal, so this comparison does not tell them apart.
        EXPECT_EQ(AskText(ownerBoxes, "Prompt line.", "Title", " 99"),
                  ok ? QString(255, 'x') : QString());
    }
    // Closing the window counts as a cancel, also for the variant that is given its place
    // directly.
    WhenOpen([] { OpenInputBox()->close(); });
    EXPECT_EQ(AskTextAt(ownerBoxes, "Where?", "Place", "x", QPoint(30, 40)), QString());
}

// A QLabel left to detect its format may take text with tags for rich text and swallow them. File
// names and words can contain such characters, so the labels must be set to plain text.
TEST_F(RealBoxes, TextThatLooksLikeMarkupIsShownAsItStands) {
    const QString texts[] = {
        "Word:    <b>Big</b> &lt;x\r\n\r\nTarget:  <no target>",
        "<html><i>a word</i></html>",
        "C:/files/<tag>.bmp",
    };
    // The label that shows `text` in the open box, and whether it shows it as plain text.
    const auto shownPlain = [](const QString& text) {
        QWidget* box = OpenBox<QMessageBox>();
        if (!box) box = OpenInputBox();
        if (!box) return false;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == text) return label->textFormat() == Qt::PlainText;
        return false;
    };
    for (const QString& text : texts) {
        // Starts false, so the check below also fails if the queued action never ran.
        bool plain = false;
        WhenOpen([&] {
            plain = shownPlain(text);
            OpenBox<QMessageBox>()->close();
        });
        ShowMessageBoxAt(ownerBoxes.boxes, text, kStyleReadout, "Word Information", QPoint(30, 40));
        EXPECT_TRUE(plain) << "message " << text.toStdString();

        // Reset, or the result from the message box could hide a failure of the input box.
        plain = false;
        WhenOpen([&] {
            plain = shownPlain(text);
            OpenInputBox()->close();
        });
        AskTextAt(ownerBoxes, text, "Rename", "x", QPoint(30, 40));
        EXPECT_TRUE(plain) << "prompt " << text.toStdString();
    }
}

// A frame is moved by exactly what sticks out past the right or bottom edge. A height of 170
// placed at 500 reaches 670, 20 beyond the edge at 650, so it moves up to 480. A frame wider than
// the area would go to -100 and is held at the left edge, 100. A starting point beyond the right
// edge or above the top is left alone.
TEST(FrameInside, PullsUpAndLeftByTheOverlapButNeverPastTheTopLeftEdges) {
    const QRect area(100, 50, 800, 600);  // right edge 900, bottom edge 650
    const struct {
        QPoint topLeft;
        QSize frame;
        QPoint placed;
    } cases[] = {
        {{300, 200}, {370, 170}, {300, 200}},  // fits
        {{530, 480}, {370, 170}, {530, 480}},  // touches both edges exactly
        {{300, 500}, {370, 170}, {300, 480}},  // 20 below the bottom
        {{700, 200}, {370, 170}, {530, 200}},  // 170 past the right
        {{700, 500}, {370, 170}, {530, 480}},
        {{300, 300}, {1000, 900}, {100, 50}},  // larger than the area
        {{950, 300}, {370, 170}, {950, 300}},  // a point beside the area stays
        {{300, -40}, {370, 170}, {300, -40}},  // a point above the area stays
    };
    for (auto c : cases)
        EXPECT_EQ(FrameInside(c.topLeft, c.frame, area), c.placed)
            << c.topLeft.x() << "," << c.topLeft.y();
    // An empty area gives nothing to fit into, so the point is returned unchanged.
    EXPECT_EQ(FrameInside({10, 10}, {370, 170}, QRect()), QPoint(10, 10));
}

// A frame that the screens together cover stays, even if it lies across two. Otherwise one screen
// is chosen and the frame is moved by the smallest shift that fits: the panel ends at 30 + 738 =
// 768, so a height of 650 goes to 118. A frame larger than its screen is also cut to the screen's
// size, which turns the height of 32767 into 738.
TEST(FrameOntoScreens, KeepsAFittingFrameAndBringsAnyOtherOntoOneScreen) {
    // A laptop panel below its top bar, and a larger monitor to its right.
    const QList<QRect> screens = {QRect(0, 30, 1366, 738), QRect(1366, 0, 2560, 1440)};
    const struct {
        QRect frame;
        QRect placed;
    } cases[] = {
        {QRect(400, 400, 690, 300), QRect(400, 400, 690, 300)},      // fits the panel
        {QRect(2000, 200, 1200, 900), QRect(2000, 200, 1200, 900)},  // fits the monitor
        {QRect(1000, 100, 800, 500), QRect(1000, 100, 800, 500)},    // across both
        {QRect(400, 400, 690, 650), QRect(400, 118, 690, 650)},      // below the panel
        {QRect(100, 0, 600, 400), QRect(100, 30, 600, 400)},         // under the top bar
        {QRect(3500, 1000, 800, 600), QRect(3126, 840, 800, 600)},   // off the monitor
        {QRect(200, 100, 3000, 2000), QRect(1366, 0, 2560, 1440)},   // larger than both
        {QRect(-5000, -5000, 690, 650), QRect(0, 30, 690, 650)},     // on no screen
        {QRect(100, 100, 690, 32767), QRect(100, 30, 690, 738)},
    };
    for (auto c : cases)
        EXPECT_EQ(FrameOntoScreens(c.frame, screens), c.placed)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x"
            << c.frame.height();
    // With no screens to choose from, the frame comes back as it was.
    EXPECT_EQ(FrameOntoScreens(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

TEST_F(RealBoxes, ABoxThatWouldRunOffTheScreenIsPulledBackOntoIt) {
    // The available geometry leaves out areas such as panels and task bars, so the box must stay
    // clear of these as well.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines;
    // Starting from the middle of the screen, a box has half the height and half the width to
    // itself. Forty lines are meant to exceed the first and fifty wide letters without a break the
    // second, so each text overflows in one direction.
    for (int i = 1; i <= 40; ++i) lines << QString("Setting %1 = value").arg(i);
    const QString tall = lines.join('\n');
    const QString wide = QString(50, 'w');
    const QPoint middle = screen.center();
    const QPoint offScreen = screen.bottomRight() + QPoint(50, 50);
    const struct {
        QString text;
        QPoint topLeft;
        bool pulledUp, pulledLeft;
    } cases[] = {
        {"short", middle, false, false},
        {tall, middle, true, false},
        {wide, middle, false, true},
        {tall, offScreen, false, false},  // a box wanted off every screen goes there
    };
    for (const auto& c : cases) {
        QRect frame;
        WhenOpen([&] {
            QMessageBox* box = OpenBox<QMessageBox>();
            ASSERT_NE(box, nullptr);
            // Lets pending move and resize events be handled before the frame is read; the final
            // place may not be known earlier.
            QCoreApplication::processEvents();
            frame = box->frameGeometry();
            box->close();
        });
        // Returns after the action has closed the box, so frame is filled in from here on.
        ShowMessageBoxAt(ownerBoxes.boxes, c.text, kStyleReadout, "Box", c.topLeft);
        const QString name = c.text.left(8) + (c.topLeft == offScreen ? " off" : "");
        if (c.pulledUp) {
            // QRect::bottom is the last row inside the rectangle. Both sides use the same
            // convention, so equal values mean that the box ends exactly at the screen's edge.
            EXPECT_EQ(frame.bottom(), screen.bottom()) << name.toStdString();
        } else {
            EXPECT_EQ(frame.y(), c.topLeft.y()) << name.toStdString();
        }
        if (c.pulledLeft) {
            EXPECT_EQ(frame.right(), screen.right()) << name.toStdString();
        } else {
            EXPECT_EQ(frame.x(), c.topLeft.x()) << name.toStdString();
        }
    }
}

TEST_F(RealBoxes, MainWindowTakesCommandsWhileABoxIsOpenButNotUnderTheTaskModalOne) {
    MainWindow& w = Start();
    // Each window holds a responder of its own, so it is cleared again now that this window
    // exists; otherwise no real box would open.
    SetBoxResponder({});
    QToolButton* lock = w.Context().menus.buttonWidgets.at(kCmdLock);
    // The click is sent to the window, so the middle of the button is needed in window
    // coordinates.
    const QPoint onLock = lock->mapTo(&w, lock->rect().center());
    for (int style : {kStyleError, kStyleYesNoCancelQuestion}) {
        // Read anew in each round, because the first round changes the setting.
        const int32_t before = Settings().CloudLock;
        WhenOpen([&] {
            // Sent to the native window handle and not to the button, so the click passes through
            // Qt's check for modal windows. A click given straight to the widget would get past
            // that check.
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, onLock);
            QCoreApplication::processEvents();
            OpenBox<QMessageBox>()->close();
        });
        ShowCentredMessage(w.Context().boxes, "open", style, "box");
        // The exclusive or flips the lowest bit, 0 to 1 or 1 to 0: one click, one toggle. Under
        // the Yes, No and Cancel question the click must have no effect.
        EXPECT_EQ(Settings().CloudLock, style == kStyleError ? before ^ 1 : before) << style;
    }
}

// One command opens an input box and the other a message box. In both rounds the window is closed
// while Dispatch is still waiting for the answer, so the command resumes in a window that has
// already closed and must treat the answer as a cancel.
TEST_F(RealBoxes, ClosingTheWindowWhileABoxWaitsEndsCleanly) {
    for (int id : {kCmdMaxWordCount, kCmdNew}) {
        MainWindow& w = Start();
        SetBoxResponder({});
        w.SetSourceBytes("the text at close");
        WhenOpen([&] {
            // Either kind will do, since the two commands open different boxes.
            ASSERT_TRUE(OpenBox<QMessageBox>() || OpenInputBox());
            w.close();
        });
        Dispatch(id);
        EXPECT_TRUE(w.Closed());
        EXPECT_EQ(OpenBox<QMessageBox>(), nullptr);
        EXPECT_EQ(OpenInputBox(), nullptr);
        // The number is still 99, so the interrupted input box changed nothing.
        EXPECT_EQ(Settings().MaxWordCount, 99);
        EXPECT_EQ(w.SourceBytes(), "the text at close");  // New went no further
        // Closing saves the session even with a box open, and the source text is the last thing in
        // that file.
        EXPECT_TRUE(FileBytes(Path("temp/session.twc")).endsWith("the text at close"));
        EXPECT_TRUE(QFile::exists(Path("temp/tagwisp.ini")));
        // The window object has to outlive Dispatch, which was still running inside it when it
        // closed. Only now is it destroyed, and the next round starts a new one.
        window.reset();
    }
}

// Each main window has boxes, file dialogs and an export options dialog of
// its own: what plays the user at one window's, where its boxes are centred,
// and the closing of one window leave the other's alone.
class TwoWindows : public ShellTest {};

TEST_F(TwoWindows, EachAnswersItsOwnBoxesAndFileDialogsOverItself) {
    int firstExports = 0, secondExports = 0;
    // Returning an empty optional plays a user who cancels the export options, so the counters
    // rise but no picture is written.
    exportResponder = [&](const ExportOptions&) {
        ++firstExports;
        return std::optional<ExportOptions>();
    };
    MainWindow& first = Start();
    // These are declared before the second window because its responders refer to them; they are
    // then destroyed after it.
    std::vector<BoxRequest> secondBoxes;
    std::vector<FileDialogRequest> secondFiles;
    QString secondFileAnswer;
    MainWindow second;
    second.Context().boxes.boxes.responder = [&](const BoxRequest& request) {
        secondBoxes.push_back(request);
        return BoxAnswer{kAnswerCancel, QString()};
    };
    second.Context().fileDialogs.responder = [&](const FileDialogRequest& request) {
        secondFiles.push_back(request);
        // Hands over the prepared path once and leaves an empty string, which later requests
        // receive as a cancelled dialog.
        return std::exchange(secondFileAnswer, QString());
    };
    second.Context().exportOptions.responder = [&](const ExportOptions&) {
        ++secondExports;
        return std::optional<ExportOptions>();
    };
    second.StartUp();
    // Shifts the second window so that boxes centred over the two windows land on different
    // points. Without the shift, the comparison of the two places could not tell the owners apart.
    second.move(first.frameGeometry().topLeft() + QPoint(150, 90));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));

    // Dispatch from the fixture goes to the first window, and the fixture's boxes list records
    // what that window asks. The second window is driven through its own DispatchCommand.
    Dispatch(kCmdMaxWordCount);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(secondBoxes.empty());
    EXPECT_EQ(boxes[0].topLeft, CentreOverMainWindow(&first, 300, 225));

    second.DispatchCommand(kCmdMaxWordCount, 0);
    ASSERT_EQ(secondBoxes.size(), 1u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(secondBoxes[0].topLeft, CentreOverMainWindow(&second, 300, 225));
    EXPECT_NE(secondBoxes[0].topLeft, boxes[0].topLeft);

    Dispatch(kCmdOpen);
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(secondFiles.empty());
    second.DispatchCommand(kCmdOpen, 0);
    EXPECT_EQ(secondFiles.size(), 1u);
    EXPECT_EQ(fileRequests.size(), 1u);

    // The export asks for a file name before it asks for options, so a path must be ready or the
    // options dialog would never be reached.
    fileAnswers.push_back(Path("first.png"));
    Dispatch(kCmdExportPicture);
    EXPECT_EQ(firstExports, 1);
    EXPECT_EQ(secondExports, 0);
    secondFileAnswer = Path("second.png");
    second.DispatchCommand(kCmdExportPicture, 0);
    EXPECT_EQ(secondExports, 1);
    EXPECT_EQ(firstExports, 1);
    EXPECT_FALSE(QFile::exists(Path("first.png")) || QFile::exists(Path("second.png")));

    // The first window's close ends its boxes only: the second still asks.
    Close();
    // The count goes from 1 to 2: the second window still asks its own responder after the first
    // has closed.
    second.DispatchCommand(kCmdMaxWordCount, 0);
    EXPECT_EQ(secondBoxes.size(), 2u);
    second.close();
}

// ---------------------------------------------------------------------------
// The trace console.

class TraceConsole : public ShellTest {
  protected:
    Trace& WindowTrace() { return window->Context().engine.trace; }
    // The count belongs to the trace and not to the console, so it can be read when no console is
    // open.
    int64_t TraceCount() { return WindowTrace().counter; }
    bool TraceEnabled() { return WindowTrace().enabled; }
    // Read from the window itself: the console's own queries trace too.
    static QPlainTextEdit* Console() {
        // Finds the console by its title among the visible top-level widgets. With several
        // consoles open it returns the first one listed, so a test with two windows has to reach
        // them through their contexts.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == "Tagwisp Trace" && w->isVisible())
                return qobject_cast<QPlainTextEdit*>(w);
        return nullptr;
    }
    // Gives an empty string when there is no console, so Lines then holds one empty entry and not
    // none.
    static QString Text() { return Console() ? Console()->toPlainText() : QString(); }
    static QStringList Lines() { return Text().split('\n'); }
    // Every line carries the next number of the run's count.
    static void ExpectConsecutive(const QStringList& lines, int64_t first) {
        // The number expected is first plus the position in the list. With first 5, the entry at
        // position 2 must start with 7. A separator line is accepted but still uses up a position,
        // so a caller has to remove it before lines that follow it can match.
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(QString(" %1 ").arg(first + i)) ||
                        lines[i] == QString(30, '='))
                << lines[i].toStdString();
    }
};

TEST_F(TraceConsole, SwitchingOnNumbersLinesAndSwitchingOffClosesTheConsole) {
    MainWindow& w = Start();
    ASSERT_EQ(Console(), nullptr);
    // Taken before the switch, because the run's count may already have moved and the first
    // console line must continue it.
    const int64_t before = TraceCount();
    Dispatch(kCmdTraceToggle);
    ASSERT_NE(Console(), nullptr);
    EXPECT_TRUE(TraceEnabled());
    QStringList lines = Lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(" %1 Console Display Enabled").arg(before + 1));
    EXPECT_EQ(lines[1], QString(30, '='));
    // The console opens without taking the focus from the main window. The offscreen platform is
    // let through because it cannot be relied on to activate windows.
    EXPECT_TRUE(w.isActiveWindow() || QGuiApplication::platformName() == "offscreen");

    Dispatch(kCmdPatternsButton);  // a traced command
    lines = Lines();
    // The separator has no number and would shift the lines after it by one.
    lines.removeAt(1);
    ExpectConsecutive(lines, before + 1);
    // The pattern is anchored at both ends, so some line must hold exactly a number and this name.
    EXPECT_TRUE(lines.contains(QRegularExpression("^ \\d+ dispatchcommand$")));
    EXPECT_TRUE(lines.contains(QRegularExpression("^ \\d+ drawcloud$")));

    Dispatch(kCmdTraceToggle);
    EXPECT_FALSE(TraceEnabled());
    EXPECT_EQ(Console(), nullptr);
    // Tracing is off, so the next command must leave the count where it is.
    const int64_t stopped = TraceCount();
    Dispatch(kCmdPatternsButton);
    EXPECT_EQ(TraceCount(), stopped);

    Dispatch(kCmdTraceToggle);
    ASSERT_NE(Console(), nullptr);
    // A new console does not restart the numbering: its first line takes the number after the last
    // one used.
    EXPECT_EQ(Lines()[0], QString(" %1 Console Display Enabled").arg(stopped + 1));
    // The toggle also updates the Debug setting, so closing the window can store the state for the
    // next start.
    EXPECT_EQ(w.Context().engine.settings.Debug, 1);
}

TEST_F(TraceConsole, ClearingBlanksTheConsoleAndTheNumberingGoesOn) {
    Start();
    Dispatch(kCmdTraceToggle);
    Dispatch(kCmdTraceClear);
    // The clear command's own line went with the rest; only the pause after it shows.
    EXPECT_EQ(Text(), QString(" %1 pause").arg(TraceCount()));
    // Taken after the clear, so the next traced command must carry exactly this number plus one.
    const int64_t count = TraceCount();
    Dispatch(kCmdEsc);
    EXPECT_TRUE(Lines().contains(QString(" %1 dispatchcommand").arg(count + 1)));
    // Switches tracing off again, so the clear that follows finds no console and must not open
    // one.
    Dispatch(kCmdTraceToggle);
    Dispatch(kCmdTraceClear);  // without a console only the pause remains
    EXPECT_EQ(Console(), nullptr);
}

TEST_F(TraceConsole, DebugSettingTurnsTracingOnAtStartAndIsWrittenBack) {
    QDir(folder.Path()).mkdir("temp");
    {
        // The inner block destroys the file object, which closes and flushes the file before Start
        // reads it.
        QFile f(Path("temp/tagwisp.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[All]\r\ndebug=1\r\n");
    }
    Start();
    EXPECT_TRUE(TraceEnabled());
    EXPECT_NE(Console(), nullptr);
    // The session is restored during start, so this line shows that the setting was applied before
    // that step and not after it.
    EXPECT_TRUE(Lines().contains(QRegularExpression("^ \\d+ restoresession$")));
    // Switching off sets Debug to 0 in memory; the close then writes it, with the space that
    // stands in place of a minus sign.
    Dispatch(kCmdTraceToggle);
    Close();
    EXPECT_TRUE(FileBytes(Path("temp/tagwisp.ini")).contains("Debug= 0\r\n"));
}

// Each window traces into its own trace and console: Ctrl+D in one leaves the
// other's tracing as it was, and the other's commands and events (its keys,
// its text box, its resizing) add no line to this one's console or count.
TEST_F(TraceConsole, EachWindowHasItsOwnTraceAndConsole) {
    MainWindow& first = Start();
    MainWindow second;
    // A responder of its own, so that a box opened by the second window is answered at once and
    // cannot block the test.
    second.Context().boxes.boxes.responder = [](const BoxRequest&) {
        return BoxAnswer{kAnswerCancel, QString()};
    };
    second.StartUp();
    second.move(first.frameGeometry().topLeft() + QPoint(150, 90));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const Trace& other = second.Context().engine.trace;
    // Shortcuts are delivered only to the active window, so the window is activated and waited for
    // first. A failed wait leaves only this lambda, without pressing the key.
    const auto pressIn = [](MainWindow& w, Qt::Key key) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key, Qt::ControlModifier);
    };

    pressIn(first, Qt::Key_D);
    ASSERT_TRUE(TraceEnabled());
    EXPECT_FALSE(other.enabled);
    EXPECT_TRUE(first.Context().traceConsole.window);
    EXPECT_FALSE(second.Context().traceConsole.window);
    // The toggle changes the Debug setting of its own window only.
    EXPECT_EQ(first.Context().engine.settings.Debug, 1);
    EXPECT_EQ(second.Context().engine.settings.Debug, 0);

    // From here to the next comparison only the second window is used, by command, shortcut, text
    // box and resizing, so any rise in this count would come from the wrong window.
    const int64_t count = TraceCount();
    second.DispatchCommand(kCmdPatternsButton, 0);
    pressIn(second, Qt::Key_E);  // clears the other window's (absent) console
    QTest::keyClick(second.Context().textBox, Qt::Key_X, Qt::ControlModifier);
    second.resize(second.size() + QSize(30, 20));
    // Resizing is handled through the event loop, so a short wait lets late events arrive before
    // the counts are compared.
    QTest::qWait(20);
    EXPECT_EQ(TraceCount(), count);
    // Its own trace is switched off, so the second window has not counted its own commands either.
    EXPECT_EQ(other.counter, 0);

    // This window's own events trace, also those of its text box.
    first.resize(first.size() + QSize(30, 20));
    QTest::keyClick(first.Context().textBox, Qt::Key_X, Qt::ControlModifier);
    QTest::qWait(20);
    // Read through the first window's context and not by title, so the text is sure to come from
    // this window's console.
    const QStringList lines = TraceConsoleText(first.Context().traceConsole).split('\n');
    EXPECT_TRUE(lines.contains(QRegularExpression("^ \\d+ layoutmainwindow$")));
    EXPECT_TRUE(lines.contains(QRegularExpression("^ \\d+ cutselection$")));

    // Ctrl+D in the other window starts its own numbering and its own console.
    const int64_t before = TraceCount();
    pressIn(second, Qt::Key_D);
    EXPECT_TRUE(other.enabled);
    ASSERT_TRUE(second.Context().traceConsole.window);
    // The second count was still 0, so its first line has the number 1, however far the first
    // window has counted.
    EXPECT_TRUE(second.Context().traceConsole.window->toPlainText().startsWith(
        " 1 Console Display Enabled\n"));
    EXPECT_EQ(TraceCount(), before);
    // Switching the first trace off must close only the first console and leave the second one
    // open and tracing.
    pressIn(first, Qt::Key_D);
    EXPECT_FALSE(TraceEnabled());
    EXPECT_TRUE(other.enabled);
    EXPECT_FALSE(first.Context().traceConsole.window);
    EXPECT_TRUE(second.Context().traceConsole.window);
    second.close();
}

}  // namespace

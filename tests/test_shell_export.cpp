// "Export Picture...": from the menus through both dialogs to the file, the
// remembered choices and the message a failed write gives.
#include <QImage>
#include <QKeySequence>
#include <utility>

#include "dialogs/export_dialog.h"
#include "shell/command_table.h"
#include "shell/export_command.h"
#include "support/recording_host.h"
#include "test_shell_support.h"

namespace {

// Runs the export command from dispatch to written file, with the test answering both dialogs. A
// dispatch takes the next path from fileAnswers, then reaches exportResponder, which notes in
// asked the options the second dialog starts from and hands back reply. With no path waiting the
// first dialog is cancelled, and with no reply the second, so a test sets both before it
// dispatches. The results are then read from the file, the engine's export settings and the
// message boxes.
class ExportCommandTest : public ShellTest {
  protected:
    std::vector<ExportOptions> asked;
    std::optional<ExportOptions> reply;  // none cancels; set by each test

    void SetUp() override {
        ShellTest::SetUp();
        exportResponder = [this](const ExportOptions& initial) {
            asked.push_back(initial);
            if (!reply) return std::optional<ExportOptions>();
            ExportOptions answer = *reply;
            // The format was already settled by the file name, so the answer keeps it; otherwise a
            // reply that sets only a scale would put its default format over the Svg of
            // second.svg.
            answer.format = initial.format;
            return std::optional<ExportOptions>(answer);
        };
    }
};

TEST_F(ExportCommandTest, BothMenuItemsExportByTheNamesExtensionAndRememberTheChoices) {
    Start();
    const QSize canvas = window->Context().engine.render.CanvasPicture.size();
    ASSERT_FALSE(canvas.isEmpty());
    ExportOptions twice;
    twice.scale = 2;
    reply = twice;
    fileAnswers.push_back(Path("first.png"));
    Dispatch(kCmdExportPicture);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    // Three separators make four filters.
    EXPECT_EQ(fileRequests[0].filter.count(";;"), 3);
    EXPECT_EQ(QImage(Path("first.png")).size(), canvas * 2);
    EXPECT_EQ(window->Context().engine.settings.Export.Format, "png");
    EXPECT_EQ(window->Context().engine.settings.Export.Scale, 2);

    // The Image menu's item; the dialog starts from the last choices.
    fileAnswers.push_back(Path("second.svg"));
    Dispatch(kCmdExportPictureImage);
    ASSERT_EQ(asked.size(), 2u);
    // This is recorded before the reply is applied, so the 2 comes from the remembered choices and
    // not from the test's own answer.
    EXPECT_EQ(asked[1].scale, 2);
    EXPECT_EQ(asked[1].format, PictureFormat::Svg);
    EXPECT_TRUE(FileBytes(Path("second.svg")).startsWith("<?xml"));
    EXPECT_EQ(window->Context().engine.settings.Export.Format, "svg");
    // The file dialog opened before second.svg was named, so it still shows the format of the
    // first export.
    EXPECT_EQ(fileRequests[1].selectedFilter, QStringLiteral("PNG Picture (*.png)"));

    // A name without a known extension takes the shown filter's.
    fileAnswers.push_back(Path("third"));
    // The last export left svg as the remembered format, so the bare name becomes third.svg.
    Dispatch(kCmdExportPicture);
    EXPECT_TRUE(FileBytes(Path("third.svg")).startsWith("<?xml"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ExportCommandTest, CancellingEitherDialogWritesNothing) {
    Start();
    Dispatch(kCmdExportPicture);  // the file dialog is cancelled
    EXPECT_TRUE(asked.empty());
    fileAnswers.push_back(Path("never.png"));
    Dispatch(kCmdExportPicture);  // the options dialog is cancelled
    // The one entry comes from the second dispatch, as the first ended before the options dialog.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(QFile::exists(Path("never.png")));
    EXPECT_FALSE(window->Context().engine.settings.Export.kept);
}

TEST_F(ExportCommandTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    Start();
    reply = ExportOptions{};
    // The parent folder does not exist, so the file cannot be opened for writing.
    const QString path = Path("no such folder/cloud.pdf");
    fileAnswers.push_back(path);
    Dispatch(kCmdExportPicture);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(path)) << boxes[0].text.toStdString();
    // The 20 characters beyond the path make a box that shows little more than the path fail.
    EXPECT_GT(boxes[0].text.size(), path.size() + 20);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Export Picture"));
}

TEST_F(ExportCommandTest, ChoicesGoToTheSettingsFileAndComeBack) {
    Start();
    ExportOptions print;
    print.dpi = 300;
    print.paper = PaperSize::Letter;
    print.transparent = true;
    print.outlines = true;
    reply = print;
    fileAnswers.push_back(Path("print.pdf"));
    Dispatch(kCmdExportPicture);
    // Closing and starting again makes the choices checked below come from the settings file, not
    // from the first window's memory.
    Close();
    const QByteArray ini = FileBytes(Path("temp/tagwisp.ini"));
    EXPECT_TRUE(
        ini.contains("[Export]\r\nFormat=pdf\r\nScale= 1\r\nWidth= 0\r\nDpi= 300\r\n"
                     "Paper=Letter\r\nTransparent= 1\r\nOutlines= 1\r\n"))
        << ini.toStdString();
    Start();
    const ExportOptions back = ExportOptionsFromChoices(window->Context().engine.settings.Export);
    EXPECT_EQ(back.format, PictureFormat::Pdf);
    EXPECT_EQ(back.dpi, 300);
    EXPECT_EQ(back.paper, PaperSize::Letter);
    EXPECT_TRUE(back.transparent);
    EXPECT_TRUE(back.outlines);
}

// Stands in for the window while a step runs: records the step and has the
// user press Cancel before the work begins.
struct CancellingStepHost : RecordingHost {
    std::vector<QString> steps;
    int ended = 0;
    // Copied while the step runs, because waitPointer is off again by the time the test can look.
    bool busyWhileRunning = false;
    void BeginStep(const QString& label) override { steps.push_back(label); }
    void EndStep() override { ++ended; }
    bool RunAside(const std::function<void(StepProgress&)>& work) override {
        busyWhileRunning = waitPointer;
        StepProgress progress;
        progress.cancelled = true;
        // The work is still called, with the cancel flag already set, so the export itself has to
        // notice it and write nothing.
        work(progress);
        return false;
    }
};

TEST_F(ExportCommandTest, ACancelledExportLeavesNoFileAnOldOneAsItWasAndNoMessage) {
    Start();
    ExportOptions large;
    large.scale = 4;
    reply = large;
    const QByteArray old = "an older picture";
    QFile kept(Path("kept.png"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(old);
    kept.close();
    CancellingStepHost host;
    EngineHost* const windowHost = std::exchange(window->Context().engine.host, &host);
    fileAnswers.push_back(Path("new.png"));
    Dispatch(kCmdExportPicture);
    fileAnswers.push_back(Path("kept.png"));
    Dispatch(kCmdExportPicture);
    window->Context().engine.host = windowHost;
    EXPECT_EQ(host.steps, (std::vector<QString>(2, QStringLiteral("Exporting the picture ..."))));
    EXPECT_EQ(host.ended, 2);
    EXPECT_TRUE(host.busyWhileRunning);
    EXPECT_FALSE(host.waitPointer);
    EXPECT_FALSE(QFile::exists(Path("new.png")));
    EXPECT_EQ(FileBytes(Path("kept.png")), old);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ExportCommandTest, CtrlShiftEIsTheSavesMenuItemsShortcut) {
    Start();
    bool found = false;
    for (QAction* action : window->actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E))
            found = action->data().toInt() == kCmdExportPicture;
    EXPECT_TRUE(found);
}

TEST(ExportChoices, ValuesOutOfRangeFallBackToTheirDefaults) {
    ExportChoices c;
    c.Format = "tiff";
    c.Scale = 3;
    c.Width = -5;
    // Too large a value drops to 0 and is not clamped to the highest allowed.
    c.Dpi = 100000;
    c.Paper = "B5";
    // Nonzero, yet it reads as off.
    c.Transparent = 7;
    const ExportOptions o = ExportOptionsFromChoices(c);
    EXPECT_EQ(o.format, PictureFormat::Png);
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.dpi, 0);
    EXPECT_EQ(o.paper, PaperSize::A4);
    EXPECT_FALSE(o.transparent);
}

}  // namespace

// The main window's life: first and second start, the layout rule, the close
// sequence.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <csignal>

#include "document/new_cloud.h"
#include "document/session.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "render/background.h"
#include "shell/dispatch.h"
#include "shell/settings_file.h"
#include "test_shell_support.h"

// Forwards straight to the window, so a test must call Start first. The code argument carries the
// notification number and matters for controls such as the text box.
void ShellTest::Dispatch(int id, int code) {
    window->DispatchCommand(id, code);
}

namespace {

// Compared byte for byte with the source text and with the tail of the session file, so the CR LF
// pairs are part of the expected value.
const char kHint[] =
    "Paste the words.\r\nPress the create button.\r\nSee the word cloud.\r\nNice word cloud!";

// QFile does not create folders, so a test that writes into temp must make that folder first. The
// file is closed when f goes out of scope, which puts the bytes on disk before Start reads them. A
// failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
void WriteText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using ShellWindow = ShellTest;

// The first-start frame (400, 400) 690 x 650 does not fit on the test
// platform's 800 x 800 screen: it is moved up and left onto it.
QRect FirstStartFrameOnThisScreen() {
    // The numbers below hold only for this screen: 800 - 690 gives left 110 and 800 - 650 gives
    // top 150. On another screen size this check fails as well and points to the cause.
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    return QRect(110, 150, 690, 650);
}

// Follows one run from a folder with resources but no settings up to the files the close leaves
// behind. The order matters: what the start must produce is checked before Close, and what only
// the close may write is checked after it.
TEST_F(ShellWindow, FirstStartWithoutSettings) {
    CopyResources();
    MainWindow& w = Start();
    EXPECT_EQ(w.frameGeometry(), FirstStartFrameOnThisScreen());
    EXPECT_TRUE(w.Context().textBox->isVisible());
    EXPECT_EQ(w.Context().textBox->geometry(), QRect(10, 50, w.width() - 20, 100));
    EXPECT_EQ(w.Context().textBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(w.SourceBytes(), kHint);
    // The "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it was set,
    // so it belongs to the expected string.
    EXPECT_EQ(w.windowTitle(), QString("Tagwisp 1.01") + "[*]");
    EXPECT_EQ(w.Context().engine.settings.CFNname, ProgramFolder() + "temp/default.twc");
    for (const char* name : {"temp", "files", "masks"})
        EXPECT_TRUE(QDir(Path(name)).exists()) << name;
    EXPECT_TRUE(QFile::exists(Path("temp/exclude.txt")));
    // The canvas lets the mouse through to the window and shows the cloud picture.
    EXPECT_TRUE(w.Context().canvas->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Both pictures must have the size of the canvas inside its border; a picture made for an
    // earlier size would fail here.
    EXPECT_EQ(w.Context().engine.render.CloudBitmap.size(), w.Context().canvas->InnerSize());
    EXPECT_EQ(w.Context().engine.render.CanvasPicture.size(), w.Context().canvas->InnerSize());
    EXPECT_FALSE(w.Context().engine.render.BackgroundBitmap.isNull());
    // The hint text was made into a cloud.
    const CloudDocument& doc = *w.Context().engine.doc;
    // Stops the test here if no cloud was made, as the loop below would then check nothing and
    // still pass.
    ASSERT_GT(doc.Settings.CloudWordCount, 3);
    const std::string hint = "paste the words press the create button see the word cloud nice";
    // Words are counted from 1 to CloudWordCount inclusive. The search is case sensitive and the
    // reference text is in lower case, so a word kept as "Paste" would fail.
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i)
        EXPECT_NE(hint.find(ReadText(doc.Words[i].Text)), std::string::npos)
            << ReadText(doc.Words[i].Text);
    EXPECT_TRUE(w.Context().statusText->text().startsWith("Source Words:"))
        << w.Context().statusText->text().toStdString();

    // Taken while the program still runs, to be compared with what the close writes.
    const QByteArray image = Image(*w.Context().engine.doc);
    EXPECT_FALSE(QFile::exists(Path("temp/tagwisp.ini")));
    Close();
    const QByteArray session = FileBytes(Path("temp/session.twc"));
    // The session file is the document's bytes, exactly kCloudDocumentSize of them, followed
    // directly by the source text. Comparing the whole rest also shows that nothing, not even a
    // closing zero, comes after the text.
    EXPECT_EQ(session.left(qsizetype(kCloudDocumentSize)), image);
    EXPECT_EQ(session.mid(qsizetype(kCloudDocumentSize)), QByteArray(kHint));
    const QByteArray ini = FileBytes(Path("temp/tagwisp.ini"));
    // The window stood at (110, 150), yet 400 and 400 are written: moving a frame onto the screen
    // does not change the stored place. The blank after "=" stands where a negative number has its
    // minus sign.
    EXPECT_TRUE(ini.startsWith("[All]\r\nLeft= 400\r\nTop= 400\r\nWidth= 690\r\nHeight= 650\r\n"))
        << ini.toStdString();
    EXPECT_FALSE(QFile::exists(Path("temp/default.twc")));  // only a name until saved
}

// Changes settings, document, text and frame in the first run, closes, and expects the second run
// to show all of them again. The expected values are read before Close.
TEST_F(ShellWindow, SecondStartRestoresTheSessionUnchanged) {
    MainWindow& first = Start();
    first.Context().engine.settings.ShowName = 1;
    first.Context().engine.settings.CFNname = ProgramFolder() + "Clouds/Mine.twc";
    // Word 1 is the first word in use, so with a count of 1 it is the whole cloud.
    StoreText(first.Context().engine.doc->Words[1].Text, "restored");
    first.Context().engine.doc->Settings.CloudWordCount = 1;
    first.Context().engine.doc->Settings.MaxWordCount = 42;
    first.SetSourceBytes("alpha beta\r\ngamma\r\n");
    first.move(23, 77);
    first.resize(700, 520);
    // Read back instead of assumed, so the comparison holds for whatever frame the platform made
    // of the move and resize.
    const QRect first_frame = first.frameGeometry();
    const QByteArray image = Image(*first.Context().engine.doc);
    Close();

    MainWindow& second = Start();
    EXPECT_EQ(Image(*second.Context().engine.doc), image);
    EXPECT_EQ(second.SourceBytes(), "alpha beta\r\ngamma\r\n");
    EXPECT_EQ(second.frameGeometry(), first_frame);
    // ShowName = 1 adds the cloud's full path after three blanks; the first-start title, without
    // it, ends after the version.
    EXPECT_EQ(second.windowTitle(),
              QString("Tagwisp 1.01   ") + folder.Path() + "Clouds/Mine.twc" + "[*]");
    // The menu text carries the number, so this shows that the menu was refreshed from the
    // restored document and not left at its default.
    EXPECT_EQ(MenuItemAction(second.Context().menus, kCmdMaxWordCount)->text(),
              "Max Words to Display (42) ...");
}

// Recomputes the layout from the window size and compares each part, for the text box shown and
// hidden. HideText is set directly, not by the command, so the window height is not changed along
// with it.
TEST_F(ShellWindow, LayoutRuleForBothTextBoxStates) {
    MainWindow& w = Start();
    // 15 x 100 is the edge case. With the text box shown, 15 - 20 = -5 and 100 - 180 = -80, so the
    // canvas is held at 1 x 1, while the text box width stops at 0. With it hidden, the canvas is
    // 1 x 25.
    const struct { int width, height; } sizes[] = {{690, 650}, {401, 333}, {15, 100}, {800, 900}};
    for (int hide : {0, 1}) {
        w.Context().engine.settings.HideText = hide;
        for (auto size : sizes) {
            w.resize(size.width, size.height);
            // Called directly so that the new HideText value is applied even when the resize alone
            // brings no layout.
            LayoutMainWindow(w.Context(), 0);
            const int cw = std::max(1, size.width - 20);
            // The margin below the canvas is 25 in both states: 155 + 25 = 180 with the text box
            // and 50 + 25 = 75 without it. A height of 650 gives 470 or 575.
            const int ch = std::max(1, size.height - (hide ? 75 : 180));
            EXPECT_EQ(w.Context().canvas->geometry(),
                      QRect(hide ? QPoint(10, 50) : QPoint(10, 155), QSize(cw, ch)))
                << hide << " " << size.width << "x" << size.height;
            EXPECT_EQ(w.Context().textBox->isHidden(), hide == 1);
            EXPECT_EQ(w.Context().textBox->pos(), QPoint(10, 50));
            EXPECT_EQ(w.Context().textBox->size(),
                      hide ? QSize(0, 0) : QSize(std::max(0, size.width - 20), 100));
            // The three legend parts move up together by 100 when the text box is hidden, whereas
            // the canvas moves by 105, from 155 to 50.
            EXPECT_EQ(w.Context().menus.legend.colorHi->geometry(),
                      QRect(1, hide ? 60 : 160, 7, 7));
            EXPECT_EQ(w.Context().menus.legend.strip->geometry(),
                      QRect(2, hide ? 70 : 170, 4, 101));
            EXPECT_EQ(w.Context().menus.legend.colorLo->geometry(),
                      QRect(1, hide ? 173 : 273, 7, 7));
            // A canvas no wider than 4 gets no bitmap at all. Of the sizes above only the width of
            // 15 leads there, with cw = 1.
            EXPECT_EQ(w.Context().engine.render.CloudBitmap.size(),
                      cw > 4 ? w.Context().canvas->InnerSize() : QSize(0, 0));
        }
    }
}

// Toggles the text box off and on through two command ids that must act alike. Each round ends in
// the state it began with, so the second id starts from the same window as the first.
TEST_F(ShellWindow, HideTextCommandChangesTheHeightBy110AndBack) {
    MainWindow& w = Start();
    const QSize client = w.size();
    for (int id : {kCmdHideTextBox, kCmdSettingsButton}) {
        Dispatch(id);
        // The resize has to be delivered before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Context().engine.settings.HideText, 1);
        EXPECT_EQ(w.size(), client - QSize(0, 110));
        EXPECT_TRUE(w.Context().textBox->isHidden());
        // The window loses 110 but the canvas top rises by only 105, so the canvas ends 5 lower in
        // height: a client height of 650 gives 470 before and 465 after.
        EXPECT_EQ(w.Context().canvas->geometry(),
                  QRect(10, 50, client.width() - 20, client.height() - 110 - 75));
        EXPECT_TRUE(MenuItemAction(w.Context().menus, kCmdHideTextBox)->isChecked());
        Dispatch(id);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Context().engine.settings.HideText, 0);
        EXPECT_EQ(w.size(), client);
        EXPECT_EQ(w.Context().canvas->geometry(),
                  QRect(10, 155, client.width() - 20, client.height() - 180));
        EXPECT_FALSE(MenuItemAction(w.Context().menus, kCmdHideTextBox)->isChecked());
    }
}

// The stored height is that of the window as it was closed, with the text box already hidden.
// Taking off the 110 of the hide command again at start would shrink the window with each run.
TEST_F(ShellWindow, StartingWithTheTextBoxHiddenKeepsTheStoredHeight) {
    QDir(folder.Path()).mkdir("temp");
    WriteText(SettingsFilePath(),
              "[All]\r\nLeft= 20\r\nTop= 30\r\nWidth= 600\r\nHeight= 500\r\nHideText= 1\r\n");
    MainWindow& w = Start();
    EXPECT_EQ(w.frameGeometry(), QRect(20, 30, 600, 500));
    EXPECT_TRUE(w.Context().textBox->isHidden());
    EXPECT_EQ(w.Context().canvas->geometry(), QRect(10, 50, w.width() - 20, w.height() - 75));
    EXPECT_TRUE(MenuItemAction(w.Context().menus, kCmdHideTextBox)->isChecked());
}

// Feeds the start with values that cannot be used as a frame. Only the lower limit of the canvas
// is checked, since the exact frame is not the point here.
TEST_F(ShellWindow, NonNumericAndHugeGeometryStartWithoutHarm) {
    QDir(folder.Path()).mkdir("temp");
    // The first file has words where numbers belong. The second has numbers outside the 32-bit
    // range (-3000000000 and 1e300), the largest 32-bit number as a width, and a negative height.
    const char* files[] = {
        "[All]\r\nLeft=left\r\nTop= 10\r\nWidth=wide\r\nHeight=tall\r\n",
        "[All]\r\nLeft=-3000000000\r\nTop=1e300\r\nWidth=2147483647\r\nHeight=-5\r\n",
    };
    for (const char* text : files) {
        // Written anew in each round, because the Close of the round before has stored its own
        // settings there.
        WriteText(SettingsFilePath(), text);
        MainWindow& w = Start(false);
        EXPECT_GE(w.Context().canvas->width(), 1);
        EXPECT_GE(w.Context().canvas->height(), 1);
        Close();
    }
    MainWindow& w = Start(false);  // what the last close wrote reads back
    EXPECT_TRUE(w.isVisible());
}

// Keeps apart two things: where the window is shown and what is stored. The shown frame is fitted
// to the screen, while the stored frame stays as it was read until the user moves the window.
TEST_F(ShellWindow, FrameOffOrLargerThanTheScreenIsBroughtOntoIt) {
    QDir(folder.Path()).mkdir("temp");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1 in the second case: 800 - 700 places the
    // window at 100. A frame larger than the screen takes the whole screen. 1e400 is beyond the
    // range of a double, so the width falls back to 690, and here the fallback is also what gets
    // written.
    const struct {
        const char* frame;
        QRect placed;
        const char* written;  // when the user leaves the window where it was put
    } cases[] = {
        {"Left= 20\r\nTop= 30\r\nWidth= 600\r\nHeight= 500", QRect(20, 30, 600, 500),
         "Left= 20\r\nTop= 30\r\nWidth= 600\r\nHeight= 500"},
        // Kept from a bigger monitor to the right.
        {"Left= 2500\r\nTop= 100\r\nWidth= 700\r\nHeight= 600",
         QRect(screen.right() + 1 - 700, 100, 700, 600),
         "Left= 2500\r\nTop= 100\r\nWidth= 700\r\nHeight= 600"},
        {"Left=-3000\r\nTop=-3000\r\nWidth= 500\r\nHeight= 400", QRect(0, 0, 500, 400),
         "Left=-3000\r\nTop=-3000\r\nWidth= 500\r\nHeight= 400"},
        {"Left= 100\r\nTop= 50\r\nWidth= 1900\r\nHeight= 1200", screen,
         "Left= 100\r\nTop= 50\r\nWidth= 1900\r\nHeight= 1200"},
        {"Left= 10\r\nTop= 10\r\nWidth=1e400\r\nHeight= 300", QRect(10, 10, 690, 300),
         "Left= 10\r\nTop= 10\r\nWidth= 690\r\nHeight= 300"},
    };
    for (const auto& c : cases) {
        WriteText(SettingsFilePath(), QByteArray("[All]\r\n") + c.frame + "\r\n");
        MainWindow& w = Start();
        EXPECT_EQ(w.frameGeometry(), c.placed) << c.frame;
        EXPECT_TRUE(screen.contains(w.frameGeometry())) << c.frame;
        Close();
        // Compared with the text as stored, not with the placed frame: the window shown at 100
        // must still be written as 2500.
        EXPECT_TRUE(FileBytes(SettingsFilePath()).startsWith(QByteArray("[All]\r\n") + c.written))
            << c.frame;
    }
    // A window the user moves afterwards keeps the user's place.
    WriteText(SettingsFilePath(),
              "[All]\r\nLeft= 2500\r\nTop= 100\r\nWidth= 700\r\nHeight= 600\r\n");
    MainWindow& w = Start();
    w.move(40, 60);
    // Lets the move arrive as an event before the close decides which place to store.
    QCoreApplication::processEvents();
    // The expected numbers come from the window itself, as the platform may not put the frame
    // exactly at (40, 60).
    const QRect moved = w.frameGeometry();
    Close();
    EXPECT_TRUE(FileBytes(SettingsFilePath())
                    .startsWith("[All]\r\nLeft= " + QByteArray::number(moved.x()) +
                                "\r\nTop= " + QByteArray::number(moved.y()) + "\r\n"));
}

// The key is present but has no value, which must count the same as a missing key. The close then
// writes the full default path, so the next start finds a usable name.
TEST_F(ShellWindow, EmptySessionFileNameUsesTheDefaultSession) {
    QDir(folder.Path()).mkdir("temp");
    WriteText(SettingsFilePath(), "[All]\r\nSessionFile=\r\n");
    MainWindow& w = Start();
    w.SetSourceBytes("kept for the next start");
    Close();
    EXPECT_TRUE(boxes.empty());  // no "Error saving session!"
    EXPECT_TRUE(FileBytes(Path("temp/session.twc")).endsWith("kept for the next start"));
    EXPECT_TRUE(
        FileBytes(SettingsFilePath()).contains("SessionFile=" + Path("temp/session.twc").toUtf8()));
    MainWindow& again = Start();
    EXPECT_EQ(again.SourceBytes(), "kept for the next start");
}

// Restores a session whose words cannot all be placed. The cloud may be made more than once during
// the start, but the user must see one message, and only when there is a window behind it.
TEST_F(ShellWindow, ACloudMadeAtStartUpAnnouncesItsSkipListOnceOverTheShownWindow) {
    // A session of more words than the canvas holds, under the default name.
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, ProgramFolder());
    // With sizes from 40 to 60 the hundred words made below, "wordaa" to "wordjj" (10 x 10), need
    // far more room than the canvas has.
    doc->Settings.FontSizeMin = 40;
    doc->Settings.FontSizeMax = 60;
    std::string text;
    for (char a = 'a'; a <= 'j'; ++a)
        for (char b = 'a'; b <= 'j'; ++b) text += std::string("word") + a + b + " ";
    QDir(folder.Path()).mkdir("temp");
    ASSERT_TRUE(WriteCloudFile(*doc, text, Path("temp/session.twc"), FileOwner::Program));
    std::vector<bool> shownOverTheWindow;
    // The window pointer is tested before use, since a box raised before Start has set it would
    // find it null. Such a box is recorded as false and fails the check below.
    SetBoxResponder([&](const BoxRequest& request) {
        boxes.push_back(request);
        shownOverTheWindow.push_back(window && window->isVisible());
        return BoxAnswer{kAnswerOk, QString()};
    });
    Start();
    // The window manager's frame arrives after the first show and gives the
    // canvas its real size; the cloud is then made again for it.
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.empty(), 3000);
    // Waits on after the first box, so that a second one from the repeated making would be
    // counted.
    QTest::qWait(600);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Skip List");
    EXPECT_TRUE(shownOverTheWindow[0]);
    EXPECT_EQ(window->Context().engine.render.CanvasPicture.size(),
              window->Context().canvas->InnerSize());
}

// An empty file is shorter than the fixed-size document record. It must be renamed and not
// overwritten, so that its content is still there after the close has written a new session.
TEST_F(ShellWindow, SessionTooShortForACloudIsSetAsideWithOneMessage) {
    QDir(folder.Path()).mkdir("temp");
    WriteText(Path("temp/session.twc"), "");
    Answer(kAnswerOk);
    MainWindow& w = Start();
    // The message may come only after Start has returned, so the events are run until it does.
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.empty(), 3000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Restore Session");
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_EQ(boxes[0].text, "The session file is too short to hold a cloud:\n\n" +
                                 Path("temp/session.twc") + "\n\nIt was renamed to:\n\n" +
                                 Path("temp/session.twc.bad") +
                                 "\n\nThe program starts without it.");
    EXPECT_TRUE(QFile::exists(Path("temp/session.twc.bad")));
    // The start went on as with no session: the hint text made into a cloud.
    EXPECT_EQ(w.SourceBytes(), kHint);
    EXPECT_GT(w.Context().engine.doc->Settings.CloudWordCount, 3);
    Close();
    // The new session takes the old name, and the set-aside file keeps its own bytes, here none.
    EXPECT_TRUE(FileBytes(Path("temp/session.twc")).endsWith(kHint));
    EXPECT_EQ(FileBytes(Path("temp/session.twc.bad")), "");
}

// While maximised, none of the four frame values is written, so CFNname is the first key. The next
// start then finds no frame and uses the first-start one.
TEST_F(ShellWindow, MaximisedWindowLeavesThePositionOut) {
    MainWindow& w = Start();
    w.showMaximized();
    QCoreApplication::processEvents();
    // If the platform did not maximise the window, the checks below would test an ordinary close.
    ASSERT_TRUE(w.isMaximized());
    Close();
    const QByteArray ini = FileBytes(Path("temp/tagwisp.ini"));
    EXPECT_TRUE(ini.startsWith("[All]\r\nCFNname=")) << ini.toStdString();
    MainWindow& again = Start();
    EXPECT_EQ(again.frameGeometry(), FirstStartFrameOnThisScreen());
}

// Escape is sent to the window and to the text box, since either can be the one that receives the
// key.
TEST_F(ShellWindow, EscapeDoesNotCloseAndTheCloseSequenceRunsOnce) {
    MainWindow& w = Start();
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(w.Context().textBox, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(boxes.empty());

    // Closed directly and not through the fixture, so that the same window object can be closed a
    // second time.
    w.close();
    EXPECT_TRUE(w.Closed());
    // The deleted files are the probe: a second run of the close sequence would write them again.
    QFile::remove(Path("temp/session.twc"));
    QFile::remove(Path("temp/tagwisp.ini"));
    w.close();
    EXPECT_FALSE(QFile::exists(Path("temp/session.twc")));
    EXPECT_FALSE(QFile::exists(Path("temp/tagwisp.ini")));
    window.reset();
}

// Ending by SIGTERM or SIGHUP must save as an ordinary close does, though nobody is there to
// answer a box.
TEST_F(ShellWindow, EndingSignalsRunTheCloseSequenceOnceWithoutAQuestion) {
    for (int signal : {SIGTERM, SIGHUP}) {
        MainWindow& w = Start();
        // Must come before raise(): by default either signal would end the test process itself.
        EndWhenTheSystemAsks(w);
        w.SetSourceBytes("unsaved work");
        w.Context().engine.settings.ShowName = 1;
        ::raise(signal);
        // The close is carried out by the event loop and not inside raise(), so the events have to
        // run until it is done.
        QTRY_VERIFY_WITH_TIMEOUT(w.Closed(), 2000);
        EXPECT_FALSE(w.isVisible()) << signal;
        EXPECT_TRUE(boxes.empty()) << signal;
        EXPECT_TRUE(FileBytes(Path("temp/session.twc")).endsWith("unsaved work")) << signal;
        EXPECT_TRUE(FileBytes(SettingsFilePath()).contains("ShowName= 1")) << signal;

        // A second signal does not run it again.
        QFile::remove(Path("temp/session.twc"));
        ::raise(signal);
        // Gives the second signal time to be handled before the absence of the file means
        // anything.
        QTest::qWait(50);
        EXPECT_FALSE(QFile::exists(Path("temp/session.twc"))) << signal;
        window.reset();
        // The second round must start without ShowName = 1 from the first, or its check would pass
        // without a save.
        QFile::remove(SettingsFilePath());
    }
}

// The signal arrives while the "Are you sure?" box of the New command is open. The session must be
// saved with the old text, and the answer that comes afterwards must no longer clear the cloud.
TEST_F(ShellWindow, EndingSignalDuringAQuestionClosesItAsCancelled) {
    MainWindow& w = Start();
    EndWhenTheSystemAsks(w);
    w.SetSourceBytes("the cloud before New");
    // Raises the signal from within the question and runs the events until the window has closed.
    // Only then does it answer OK, so the checks below show that this late OK has no effect.
    SetBoxResponder([&](const BoxRequest& request) {
        boxes.push_back(request);
        // The user has not answered yet when the session ends.
        ::raise(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Closed(); }, 2000));
        return BoxAnswer{kAnswerOk, QString()};
    });
    Dispatch(kCmdNew);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure?");
    EXPECT_TRUE(FileBytes(Path("temp/session.twc")).endsWith("the cloud before New"));
    EXPECT_EQ(w.SourceBytes(), "the cloud before New");
    window.reset();
}

// The folder "missing" does not exist, so the session cannot be written. The error box must not
// stop the sequence: the settings file is still written after it.
TEST_F(ShellWindow, FailedSessionSaveIsReportedAndTheCloseGoesOn) {
    MainWindow& w = Start();
    w.Context().engine.settings.SessionFile = ProgramFolder() + "missing/session.twc";
    Answer(kAnswerOk);
    Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error saving session!");
    EXPECT_EQ(boxes[0].caption, "Save Session");
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_TRUE(QFile::exists(Path("temp/tagwisp.ini")));
}

TEST_F(ShellWindow, TextBoxFocusPutsTheCaretAtTheStart) {
    MainWindow& w = Start();
    // textCursor() returns a copy, so the movements count only once setTextCursor() hands it back.
    // KeepAnchor leaves the last three characters selected, giving the focus code something to
    // undo.
    QTextCursor cursor = w.Context().textBox->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    w.Context().textBox->setTextCursor(cursor);
    Dispatch(kCtlTextBox, 0);  // other notifications change nothing
    EXPECT_TRUE(w.Context().textBox->textCursor().hasSelection());
    Dispatch(kCtlTextBox, kTextBoxFocusCode);
    EXPECT_EQ(w.Context().textBox->textCursor().position(), 0);
    EXPECT_FALSE(w.Context().textBox->textCursor().hasSelection());
}

// Sends key presses that QPlainTextEdit could use itself, such as Ctrl+Left, and expects the
// window's shortcuts to take them while the text box has the focus.
TEST_F(ShellWindow, ShortcutsWinOverTheTextBoxKeys) {
    MainWindow& w = Start();
    w.activateWindow();
    // Qt matches window shortcuts only in the active window, so going on without it would test
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Context().textBox->setFocus();
    w.SetSourceBytes("one two three");
    QTextCursor cursor = w.Context().textBox->textCursor();
    cursor.movePosition(QTextCursor::End);
    w.Context().textBox->setTextCursor(cursor);

    CloudDocument& doc = *w.Context().engine.doc;
    doc.Settings.CloudWordCount = 1;
    StoreText(doc.Words[1].Text, "word");
    doc.Words[1] = doc.Words[1];
    doc.Words[1].Left = 20;
    doc.Words[1].Top = 30;
    doc.Words[1].Right = 60;
    doc.Words[1].Bottom = 50;
    doc.Words[1].Visible = 1;
    // The arrow shortcuts move the active word, here the one set up above, by one pixel for each
    // press: Left 20 becomes 19 and Top 30 becomes 31.
    w.Context().editing.ActiveWord = 1;

    QTest::keyClick(w.Context().textBox, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(doc.Words[1].Left, 19);
    QTest::keyClick(w.Context().textBox, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(doc.Words[1].Top, 31);
    // 13 is the length of "one two three", the end where the caret was put. Had the text box taken
    // Ctrl+Left, the caret would have jumped back by a word.
    EXPECT_EQ(w.Context().textBox->textCursor().position(),
              13);  // the text box did not move its caret

    // The same toggle is pressed once in the text box and once in the window, so the value goes to
    // 1 and back to 0.
    QTest::keyClick(w.Context().textBox, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(doc.Settings.DrawBoundary, 1);
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(doc.Settings.DrawBoundary, 0);
    EXPECT_EQ(w.SourceBytes(), "one two three");
}

TEST_F(ShellWindow, ComplexTextBoxContentRoundTripsThroughTheSession) {
    MainWindow& w = Start();
    w.SetSourceBytes("caf\u00e9 \u4e91\rsecond\nthird\r\n\r\nlast");
    // A lone CR, a lone LF and a CR LF pair each count as one line break and all read back as CR
    // LF.
    EXPECT_EQ(w.SourceBytes(), "caf\u00e9 \u4e91\r\nsecond\r\nthird\r\n\r\nlast");
    // The five blocks are the three text lines, the empty line between two breaks, and "last".
    EXPECT_EQ(w.Context().textBox->document()->blockCount(), 5);
}

// A home folder named in Cyrillic: start, Create, save, close and start again
// as in an ASCII one, with the paths kept as they are in the settings file.
TEST_F(ShellWindow, ProgramFolderNamedInAnyScript) {
    const QString home = folder.Path() + QStringLiteral("\u041e\u0431\u043b\u0430\u043a\u043e/");
    ASSERT_TRUE(QDir().mkpath(home + "files") && QDir().mkpath(home + "masks"));
    // Set before Start, which takes the program folder from it. The temp folder is not made here
    // and is left to the start.
    qputenv("TAGWISP_HOME", home.toUtf8());  // the fixture puts back its own folder
    QFile::copy(QStringLiteral(TAGWISP_RESOURCES "/files/tagwisps.jpg"),
                home + "files/tagwisps.jpg");
    QFile::copy(QStringLiteral(TAGWISP_RESOURCES "/masks/circle.bmp"), home + "masks/circle.bmp");

    MainWindow& w = Start();
    EXPECT_EQ(BackgroundImagePath(*w.Context().engine.doc), home + "files/tagwisps.jpg");
    EXPECT_FALSE(w.Context().engine.render.BackgroundBitmap.isNull())
        << "the sample picture is found";
    const std::string text = "cloud \u0441\u043b\u043e\u0432\u043e cloud wisp";
    w.SetSourceBytes(text);
    Dispatch(kCmdCreateCloud);
    EXPECT_GT(Settings().CloudWordCount, 0);
    const QString cloudFile = home + QStringLiteral("\u0442\u0435\u0441\u0442.twc");
    // The answer is queued first because the save dialog asks for it while the command is running.
    fileAnswers.push_back(cloudFile);
    Dispatch(kCmdSaveCloudAs);
    EXPECT_TRUE(QFileInfo(cloudFile).isFile());
    Close();
    EXPECT_TRUE(boxes.empty()) << "no \"Error saving session!\"";

    const QByteArray ini = FileBytes(home + "temp/tagwisp.ini");
    EXPECT_TRUE(ini.contains("CFNname=" + cloudFile.toUtf8())) << ini.toStdString();
    EXPECT_TRUE(ini.contains("SessionFile=" + (home + "temp/session.twc").toUtf8()));
    // A question mark is what a conversion to a narrower character set typically leaves for
    // letters it cannot hold, so none may appear in the file.
    EXPECT_FALSE(ini.contains('?'));
    MainWindow& again = Start();
    EXPECT_EQ(again.SourceBytes(), text);
    EXPECT_EQ(FromUtf8(again.Context().engine.settings.CFNname), cloudFile);
    EXPECT_FALSE(again.Context().engine.render.BackgroundBitmap.isNull());
    Close();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace

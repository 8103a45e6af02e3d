// Commands of the main window: cloud files, value prompts, switches, choices,
// colours, export, help and the exclusion list.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "analysis/colour_scheme.h"
#include "analysis/common_words.h"
#include "document/new_cloud.h"
#include "document/session.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "shell/dispatch.h"
#include "shell/settings_file.h"
#include "support/closed_folder.h"
#include "test_shell_support.h"

namespace {

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Takes over the three schemes, so that QDesktopServices::openUrl calls Open here instead of
    // starting a browser or editor. Qt finds the handler by the name given as a string, which is
    // why Open is a slot and the class carries Q_OBJECT.
    UrlRecorder() {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Gives the schemes back, so that later tests in the same process do not run into this
    // recorder.
    ~UrlRecorder() override {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened << url; }
};

using ShellCommands = ShellTest;

// ---------------------------------------------------------------------------
// Cloud files.

TEST_F(ShellCommands, SaveAsThenSaveWriteTheImageAndTheText) {
    MainWindow& w = Start();
    w.Context().engine.settings.ShowName = 1;
    const QString path = Path("cloud one.twc");
    // With no text the saved file must equal the bare image, so the first comparison needs no text
    // part.
    w.SetSourceBytes("");
    fileAnswers.push_back(path);
    Dispatch(kCmdSaveCloudAs);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].title, "");
    EXPECT_EQ(fileRequests[0].filter, "Cloud Data (*.twc)");
    EXPECT_EQ(fileRequests[0].defaultSuffix, "twc");
    EXPECT_EQ(fileRequests[0].initialPath, folder.Path() + "temp/default.twc");
    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + path + "[*]");
    EXPECT_EQ(FileBytes(path), Image(*w.Context().engine.doc));  // 574,352 bytes for an empty text

    const struct {
        const char* text;    // UTF-8 in the box
        const char* stored;  // code-page bytes in the file
    } texts[] = {{"a longer text\r\nof two lines", "a longer text\r\nof two lines"},
                 {"short", "short"},
                 {"ends with a break\r\n", "ends with a break\r\n"},
                 {"\u00e9t\u00e9", "\xE9t\xE9"}};
    // The order of the rows matters. The 27 bytes of the first text are followed by the 5 of
    // "short", so a save that left the old tail in place would fail the comparison. The last row
    // goes from 5 bytes of UTF-8 to 3 bytes in the code page.
    for (auto t : texts) {
        w.SetSourceBytes(t.text);
        Dispatch(kCmdSave);
        EXPECT_EQ(FileBytes(path), Image(*w.Context().engine.doc) + QByteArray(t.stored)) << t.text;
    }
    EXPECT_TRUE(boxes.empty());
}

// No file answer is queued, which the fixture treats as a cancelled dialog. Neither the current
// name nor the path the dialog proposes may be touched by that.
TEST_F(ShellCommands, CancelledSaveAsChangesNothing) {
    MainWindow& w = Start();
    const std::string before = w.Context().engine.settings.CFNname;
    Dispatch(kCmdSaveCloudAs);
    EXPECT_EQ(w.Context().engine.settings.CFNname, before);
    EXPECT_FALSE(QFile::exists(Path("temp/default.twc")));
}

TEST_F(ShellCommands, FailedSaveIsReportedWithTheFileName) {
    MainWindow& w = Start();
    // The folder in this path does not exist, so the file cannot be created whatever rights the
    // test runs with.
    w.Context().engine.settings.CFNname = ProgramFolder() + "no such folder/cloud.twc";
    Answer(kAnswerOk);
    Dispatch(kCmdSave);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_EQ(boxes[0].caption, "Save Cloud");
    EXPECT_TRUE(boxes[0].text.contains(folder.Path() + "no such folder/cloud.twc"))
        << boxes[0].text.toStdString();
}

// An existing file must be writable even where its folder accepts no new entries. A save that
// needed a temporary file beside the target would fail here.
TEST_F(ShellCommands, SaveIntoASharedFolderWritesTheChosenFileInPlace) {
    MainWindow& w = Start();
    QDir(folder.Path()).mkdir("shared");
    const QString existing = Path("shared/ours.twc");
    {
        // The inner block closes the file before the folder is closed and before the program
        // writes to the same path.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older cloud");
    }
    ClosedFolder shared(Path("shared"));
    // If the folder still took new files, the saves below would succeed without showing that they
    // write in place.
    ASSERT_TRUE(shared.Closed());
    w.SetSourceBytes("saved in place");
    fileAnswers.push_back(existing);
    Dispatch(kCmdSaveCloudAs);
    EXPECT_EQ(FileBytes(existing), Image(*w.Context().engine.doc) + "saved in place");
    w.SetSourceBytes("and again");
    // This Save opens no dialog. It writes to the name that Save As has just made current.
    Dispatch(kCmdSave);
    EXPECT_EQ(FileBytes(existing), Image(*w.Context().engine.doc) + "and again");
    EXPECT_TRUE(boxes.empty());

    // A file the folder cannot take is still reported.
    fileAnswers.push_back(Path("shared/new.twc"));
    Answer(kAnswerOk);
    Dispatch(kCmdSaveCloudAs);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_TRUE(boxes[0].text.contains(Path("shared/new.twc"))) << boxes[0].text.toStdString();
    // Opened again before the look inside, so that the closed state of the folder has no part in
    // the answer.
    shared.Open();
    EXPECT_FALSE(QFile::exists(Path("shared/new.twc")));
}

TEST_F(ShellCommands, OpenShowsTheStoredCloudWithItsOwnSettings) {
    MainWindow& w = Start();
    // Kept on the heap, since the image of a document is more than half a megabyte.
    auto stored = std::make_unique<CloudDocument>();
    // The reset gives the document its ordinary start values. The assignments after it change the
    // fields the checks below look for, to values that differ from a new cloud, such as 7 words
    // instead of 99.
    ResetCloud(*stored, ProgramFolder());
    CloudSettings& s = stored->Settings;
    s.MaxWordCount = 7;
    s.FontSizeMax = 60;
    s.ColorLo = 0x00FF00;
    s.ColorHi = 0x123456;
    s.ColorScheme = kSchemeRandom;
    s.Pattern = 99;  // a pattern the menus do not know
    s.FontBold = 0;
    s.ShowFrequency = 1;
    // The name holds two dots on purpose. The menu label drops the folder and the last extension
    // only, which leaves "heart.shape".
    StoreText(s.MaskName, "/somewhere/heart.shape.bmp");
    s.CloudWordCount = 1;
    s.VisibleWords = 1;  // as the draw of the opened cloud counts them
    s.WordsInSource = 3;
    s.UniqueWordsInSource = 2;
    // Words are counted from 1, so with a CloudWordCount of 1 this is the one word of the cloud.
    StoreText(stored->Words[1].Text, "stored");
    stored->Words[1].Right = 40;
    stored->Words[1].Bottom = 20;
    stored->Words[1].Visible = 1;
    const QString path = Path("stored.twc");
    ASSERT_TRUE(WriteCloudFile(*stored, "first line\r\nlast", path, FileOwner::User));

    w.Context().engine.settings.ShowName = 1;
    fileAnswers.push_back(path);
    Dispatch(kCmdOpen);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_FALSE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].title, "Open Cloud");
    EXPECT_EQ(fileRequests[0].filter, "Cloud Data (*.twc)");

    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + path + "[*]");
    EXPECT_EQ(w.Context().engine.settings.CFNname, EncodeCodePage(path));
    EXPECT_EQ(w.SourceBytes(), "first line\r\nlast");
    // The settings are compared byte for byte, so any field that opening or the draw after it
    // altered would show, including the pattern number 99.
    EXPECT_EQ(Image(*w.Context().engine.doc).left(kCloudSettingsSize),
              Image(*stored).left(kCloudSettingsSize));
    EXPECT_EQ(ReadText(w.Context().engine.doc->Words[1].Text), "stored");
    EXPECT_EQ(w.Context().engine.doc->Words[1].Right, 40);
    // Everything derived from the settings follows the file.
    EXPECT_EQ(w.Context().menus.legend.colorLo->Color(), 0x00FF00);
    EXPECT_EQ(w.Context().menus.legend.colorHi->Color(), 0x123456);
    // The stored scheme is Random, so the boxes are hidden although they have already taken the
    // colours of the file.
    EXPECT_TRUE(w.Context().menus.legend.colorLo->isHidden());
    EXPECT_EQ(MenuItemAction(w.Context().menus, kCmdMaxWordCount)->text(),
              "Max Words to Display (7) ...");
    EXPECT_EQ(MenuItemAction(w.Context().menus, kCmdFontSizeMax)->text(), "Max Font Size (60) ...");
    EXPECT_EQ(MenuItemAction(w.Context().menus, kCmdPatternMask)->text(), "Mask (heart.shape)");
    // None of the six pattern items may carry a mark, because 99 matches none of them. A mark left
    // from the cloud before would be wrong here.
    for (int id : {754, 751, 750, 752, 753, 755})
        EXPECT_FALSE(MenuItemAction(w.Context().menus, id)->isChecked()) << id;
    EXPECT_TRUE(MenuItemAction(w.Context().menus, kCmdSchemeRandom)->isChecked());
    EXPECT_FALSE(MenuItemAction(w.Context().menus, kCmdBold)->isChecked());
    EXPECT_TRUE(ToolbarAction(w.Context().menus, kCmdWordsButton)->isChecked());
    // The fonts used for drawing have to follow as well as the menu mark, or the words would still
    // be painted bold.
    EXPECT_FALSE(w.Context().engine.render.Fonts.bold);
    // The status line describes the opened cloud, not the one made at start-up.
    EXPECT_EQ(w.Context().statusText->text(),
              "Source Words:  3    Unique Source Words:  2    Words in Cloud:  1    Iterations: 0");
}

TEST_F(ShellCommands, DamagedAndShortFilesOpenWithoutHarm) {
    MainWindow& w = Start();
    auto hostile = std::make_unique<CloudDocument>();
    std::memset(hostile.get(), 0xFF, sizeof *hostile);  // every number -1, every text byte 0xFF
    // Far more words than a document holds. Opening must bring the count down to 1000, or a loop
    // over the words would run past the array.
    hostile->Settings.CloudWordCount = 2000000000;
    hostile->Settings.FontSizeMin = 2000000000;
    // Together with the line above this gives a smallest size far over the largest one, and a
    // largest one below zero.
    hostile->Settings.FontSizeMax = -5;
    const QString damaged = Path("damaged.twc");
    ASSERT_TRUE(WriteCloudFile(*hostile, "", damaged, FileOwner::User));
    const QString shortFile = Path("short.twc");
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("only a few bytes");
    }
    // The answers are used up in order, so the first Open gets the damaged file and the second the
    // short one.
    fileAnswers = {damaged, shortFile};
    Dispatch(kCmdOpen);
    EXPECT_EQ(w.Context().engine.doc->Settings.CloudWordCount, 1000);
    Dispatch(kCmdPatternsButton);  // draws the loaded cloud
    // A file too short to hold a cloud is no cloud file: the cloud on the
    // canvas, its text and its name stay.
    w.SetSourceBytes("the current text");
    // Taken after the first Open, because the damaged cloud is the current one by now, and it is
    // this state that the refused file must leave alone.
    const QByteArray image = Image(*w.Context().engine.doc);
    const std::string name = w.Context().engine.settings.CFNname;
    Answer(kAnswerOk);
    Dispatch(kCmdOpen);
    EXPECT_EQ(Image(*w.Context().engine.doc), image);
    EXPECT_EQ(w.SourceBytes(), "the current text");
    EXPECT_EQ(w.Context().engine.settings.CFNname, name);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_EQ(boxes[0].caption, "Open Cloud");
    EXPECT_EQ(boxes[0].text,
              "This file is not a cloud file: it is too short to hold a cloud.\n\n" + shortFile);
}

// The file is never created, so the read fails. The image and the name are noted beforehand, and
// the message has to tell which file it was.
TEST_F(ShellCommands, OpenOfAnUnreadableFileKeepsTheCurrentCloud) {
    MainWindow& w = Start();
    const std::string before = w.Context().engine.settings.CFNname;
    const QByteArray image = Image(*w.Context().engine.doc);
    fileAnswers.push_back(Path("vanished.twc"));
    Answer(kAnswerOk);
    Dispatch(kCmdOpen);
    EXPECT_EQ(w.Context().engine.settings.CFNname, before);
    EXPECT_EQ(Image(*w.Context().engine.doc), image);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, kStyleError);
    EXPECT_TRUE(boxes[0].text.contains("vanished.twc"));
}

TEST_F(ShellCommands, NewAsksFirstAndKeepsTheFileName) {
    MainWindow& w = Start();
    w.Context().engine.settings.ShowName = 1;
    w.Context().engine.settings.CFNname = EncodeCodePage(Path("previous.twc"));
    // The fields above are set directly and not through a command, so the caption has to be
    // brought up to date by hand.
    UpdateCaption(w.Context());
    Settings().ColorLo = 0x00FF00;
    Settings().FontBold = 0;
    w.SetSourceBytes("kept");

    // With no answer queued the question counts as cancelled, and both the text and the colour
    // must survive.
    Dispatch(kCmdNew);  // Cancel
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure?");
    EXPECT_EQ(boxes[0].caption, "New Cloud");
    EXPECT_EQ(boxes[0].style, kStyleConfirm);
    EXPECT_EQ(w.SourceBytes(), "kept");
    EXPECT_EQ(Settings().ColorLo, 0x00FF00);

    Answer(kAnswerOk);
    Dispatch(kCmdNew);
    // The reset puts the program's own start text into the box, not an empty one.
    EXPECT_EQ(w.SourceBytes(), "Tagwisp");
    EXPECT_EQ(Settings().ColorLo, 0x0000FF);
    EXPECT_EQ(Settings().FontBold, 1);
    EXPECT_EQ(w.Context().menus.legend.colorLo->Color(), 0x0000FF);
    EXPECT_TRUE(MenuItemAction(w.Context().menus, kCmdBold)->isChecked());
    // The caption keeps the earlier file name even though the cloud is a new one. Save treats that
    // name with care, as the next test shows.
    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + Path("previous.twc") + "[*]");
    // The value labels show the reset values.
    const struct {
        int id;
        const char* label;
    } labels[] = {
        {607, "Max Words to Display (99) ..."},
        {606, "Min Word Width (2) ..."},
        {622, "Minimum Frequency (1) ..."},
        {636, "Word Margin (Hor) (5) ..."},
        {646, "Word Margin (Vert) (0) ..."},
        {612, "Min Font Size (8) ..."},
        {611, "Max Font Size (48) ..."},
        {658, "Fixed Font Size (18) ..."},
        {755, "Mask (circle)"},
        {644, "Time Limit (7 sec)"},
    };
    // The labels are built from the settings, so a reset that forgot to refresh the menus would
    // leave old numbers in brackets.
    for (auto l : labels)
        EXPECT_EQ(MenuItemAction(w.Context().menus, l.id)->text(), l.label) << l.id;
}

TEST_F(ShellCommands, SaveAfterNewAsksForANameUntilTheNewCloudIsSaved) {
    MainWindow& w = Start();
    w.Context().engine.settings.ShowName = 1;
    const QString previous = Path("previous.twc");
    w.SetSourceBytes("the earlier cloud");
    fileAnswers.push_back(previous);
    Dispatch(kCmdSaveCloudAs);
    // Kept as the measure for the rest of the test: whatever happens to the new cloud, the earlier
    // file must stay equal to these bytes.
    const QByteArray earlier = FileBytes(previous);
    ASSERT_TRUE(earlier.endsWith("the earlier cloud"));

    Answer(kAnswerOk);
    Dispatch(kCmdNew);
    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + previous + "[*]");
    EXPECT_EQ(w.Context().engine.settings.CFNname, EncodeCodePage(previous));
    // Forgets the dialog of the first Save As, so that the count after the next command is that of
    // Save alone.
    fileRequests.clear();
    // Save would normally write to the current name without asking. After New that name belongs to
    // another cloud, so the dialog has to come first, and cancelling it writes nothing.
    Dispatch(kCmdSave);  // the dialog, cancelled
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(FileBytes(previous), earlier);
    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + previous + "[*]");

    // The session keeps the new cloud, and the next start still asks.
    Close();
    MainWindow& again = Start();
    EXPECT_EQ(again.SourceBytes(), "Tagwisp");
    fileRequests.clear();
    const QString fresh = Path("fresh.twc");
    // This time the dialog gets an answer, which gives the new cloud a file and a name of its own.
    fileAnswers.push_back(fresh);
    Dispatch(kCmdSave);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(FileBytes(previous), earlier);
    EXPECT_TRUE(FileBytes(fresh).endsWith("Tagwisp"));
    EXPECT_EQ(again.windowTitle(), "Tagwisp 1.01   " + fresh + "[*]");

    // Saved once, it is a cloud of its own name: Save writes it.
    again.SetSourceBytes("changed");
    Dispatch(kCmdSave);
    // Still one request, the one from before, so this Save went straight to the file.
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(FileBytes(fresh).endsWith("changed"));
    // The list cannot be expected to be empty, since the question asked by New may be in it. Only
    // error messages are ruled out.
    for (const BoxRequest& box : boxes) EXPECT_NE(box.style, kStyleError) << box.text.toStdString();
    Close();
    // Looked up after Close, so that the file holds the state at the end of the session. A mark
    // left behind would make Save ask again after the next start.
    EXPECT_FALSE(FileBytes(SettingsFilePath()).contains("NewCloudUnsaved"));
}

// ---------------------------------------------------------------------------
// Value prompts.

TEST_F(ShellCommands, ValuePromptsAcceptAndRefuseByTheirRules) {
    MainWindow& w = Start();
    // Reaches a setting through a pointer to member. Settings() is called anew each time, so the
    // reference belongs to the document that is current at that moment.
    const auto field = [&](int32_t CloudSettings::*f) -> int32_t& { return Settings().*f; };
    struct Case {
        int id;
        int32_t CloudSettings::*field;
        int32_t current;
        const char* answer;  // nullptr: Cancel
        int32_t stored;      // the field afterwards
        bool beeps;
    };
    using S = CloudSettings;
    // Limits are tested on the number as typed and rounding comes after: 1000.4 is refused though
    // it would round to 1000, and 0.4 passes as above 0 and is stored as 0. Blanks in front and
    // words behind a number are ignored, so "  2.5e1 words" gives 25. For several commands an
    // unchanged value or Cancel beeps, while 612 and 611 stay silent.
    const Case cases[] = {
        {607, &S::MaxWordCount, 99, "1000", 1000, false},
        {607, &S::MaxWordCount, 99, "1000.4", 99, true},
        {607, &S::MaxWordCount, 99, "0", 99, true},
        {607, &S::MaxWordCount, 99, "99", 99, true},
        {607, &S::MaxWordCount, 99, "0.4", 0, false},  // accepted: it is above 0 before rounding
        {607, &S::MaxWordCount, 99, "  2.5e1 words", 25, false},
        {607, &S::MaxWordCount, 99, nullptr, 99, true},
        {606, &S::MinWordWidth, 2, "3", 3, false},
        {606, &S::MinWordWidth, 2, "2", 2, true},
        {606, &S::MinWordWidth, 2, "-1", 2, true},
        {622, &S::LowestAllowedFrequency, 1, "2.5", 2, false},
        {622, &S::LowestAllowedFrequency, 1, "many", 1, true},
        {636, &S::WordMarginHor, 5, "0", 0, false},
        {636, &S::WordMarginHor, 0, "0", 0, true},
        {636, &S::WordMarginHor, 5, "-1", 5, true},
        {636, &S::WordMarginHor, 5, nullptr, 5, true},
        {636, &S::WordMarginHor, 5, "", 5, true},
        {646, &S::WordMarginVert, 0, "3", 3, false},
        {646, &S::WordMarginVert, 0, nullptr, 0, true},
        {612, &S::FontSizeMin, 8, nullptr, 8, false},
        {612, &S::FontSizeMin, 8, "0", 8, false},
        {612, &S::FontSizeMin, 8, "100", 100, false},  // not compared with the maximum
        {611, &S::FontSizeMax, 48, "60", 60, false},
        {611, &S::FontSizeMax, 48, "48", 48, false},
        {658, &S::FixedFontSize, 18, "8", 8, false},
        {658, &S::FixedFontSize, 18, "48", 48, false},
        {658, &S::FixedFontSize, 18, "7.9", 18, true},
        {658, &S::FixedFontSize, 18, "48.1", 18, true},
        {658, &S::FixedFontSize, 18, "18", 18, true},
    };
    for (const Case& c : cases) {
        // Both sizes are set again for every row, because the rows for 612 and 611 change them.
        // The row's own value has to come after, since its field may be one of these two.
        Settings().FontSizeMin = 8;
        Settings().FontSizeMax = 48;
        field(c.field) = c.current;
        // A row without an answer queues nothing, and the prompt then counts as cancelled.
        if (c.answer) Answer(kAnswerOk, QString::fromLatin1(c.answer));
        boxes.clear();
        w.SetStatusText(QString());
        // The counter runs on for the life of the window, so the beeps of one row are the
        // difference across its command.
        const int64_t beeps = window->Context().beeps;
        Dispatch(c.id);
        const std::string label =
            std::to_string(c.id) + " '" + (c.answer ? c.answer : "<cancel>") + "'";
        // An accepted value makes the cloud anew, which reports in the status bar.
        const bool accepted = c.answer && !c.beeps && c.stored != c.current;
        EXPECT_EQ(!w.Context().statusText->text().isEmpty(), accepted) << label;
        ASSERT_GE(boxes.size(), 1u) << label;
        EXPECT_TRUE(boxes[0].input) << label;
        // The prompt offers the value in force, so pressing OK at once means answering with the
        // current number.
        EXPECT_EQ(boxes[0].defaultAnswer.toStdString(), NumberText(c.current)) << label;
        EXPECT_EQ(field(c.field), c.stored) << label;
        EXPECT_EQ(window->Context().beeps - beeps, c.beeps ? 1 : 0) << label;
        const std::string shown = MenuItemAction(w.Context().menus, c.id)->text().toStdString();
        // An accepted value must also appear in the menu label, for example "(25)" after the
        // answer "  2.5e1 words".
        if (!c.beeps && c.stored != c.current) {
            EXPECT_NE(shown.find("(" + std::to_string(c.stored) + ")"), std::string::npos)
                << label << shown;
        }
    }
}

TEST_F(ShellCommands, FillShareAsksForAPercentAndLaysAFilledCloudOutAgain) {
    MainWindow& w = Start();
    struct Case {
        int32_t stored;      // FillShare before
        int32_t fill;        // FillCanvas
        const char* answer;  // nullptr: Cancel
        int32_t after;
        bool beeps;
        bool creates;
    };
    // A new share is stored in any case, but the cloud is laid out again only while FillCanvas is
    // on: 0 to 30 creates with it, and 0 to 40 without it does not. Answering 30 when 30 is stored
    // does nothing. The answers 95, 4 and "many" beep and leave 40, while Cancel is silent here,
    // unlike in the word margin prompts.
    const Case cases[] = {
        {0, 1, "30", 30, false, true},      {30, 1, "30", 30, false, false},
        {0, 0, "40", 40, false, false},     {40, 1, "95", 40, true, false},
        {40, 1, "4", 40, true, false},      {40, 1, "many", 40, true, false},
        {40, 1, nullptr, 40, false, false},
    };
    Settings().Pattern = kPatternTight;
    for (const Case& c : cases) {
        Settings().FillShare = c.stored;
        Settings().FillCanvas = c.fill;
        if (c.answer) Answer(kAnswerOk, QString::fromLatin1(c.answer));
        boxes.clear();
        // Create writes the status line, so an empty line after the command means that no layout
        // took place.
        w.SetStatusText(QString());
        const int64_t beeps = window->Context().beeps;
        Dispatch(kCmdFillShare);
        const std::string label = c.answer ? c.answer : "<cancel>";
        ASSERT_EQ(boxes.size(), 1u) << label;
        EXPECT_TRUE(boxes[0].input) << label;
        // A stored 0 is offered as 50, and any other share as it is.
        EXPECT_EQ(boxes[0].defaultAnswer.toStdString(),
                  std::to_string(c.stored == 0 ? 50 : c.stored))
            << label;
        EXPECT_EQ(Settings().FillShare, c.after) << label;
        EXPECT_EQ(window->Context().beeps - beeps, c.beeps ? 1 : 0) << label;
        EXPECT_EQ(!w.Context().statusText->text().isEmpty(), c.creates) << label;
    }
}

TEST_F(ShellCommands, FastRemovalRedrawsInsteadOfALayoutInTheScatteredPatterns) {
    MainWindow& w = Start();
    // With FastRemoval on, a stricter limit needs no layout in the mask and random patterns. The
    // pattern by horizontal frequency gets one all the same, and so does the mask pattern once the
    // switch is off.
    const struct {
        int32_t fastRemoval, pattern;
        bool creates;
    } cases[] = {{1, kPatternMask, false},
                 {1, kPatternRandom, false},
                 {1, kPatternHorizontalFrequency, true},
                 {0, kPatternMask, true}};
    for (auto c : cases) {
        for (int id : {kCmdMinFrequency, kCmdMinWordWidth}) {
            // Set again for both commands, because the answer 3 of the round before is stored by
            // now. Giving the same value again would be no change, and the missing layout would
            // then say nothing about FastRemoval.
            Settings().FastRemoval = c.fastRemoval;
            Settings().Pattern = c.pattern;
            Settings().LowestAllowedFrequency = 1;
            Settings().MinWordWidth = 2;
            w.SetStatusText(QString());
            Answer(kAnswerOk, "3");
            Dispatch(id);
            EXPECT_EQ(!w.Context().statusText->text().isEmpty(), c.creates)
                << id << " " << c.pattern;
        }
    }
}

// Nothing is answered, so every prompt is cancelled and the settings stay as they were from row to
// row.
TEST_F(ShellCommands, PromptTextsAndTitles) {
    Start();
    const struct {
        int id;
        const char* prompt;
        const char* title;
    } rows[] = {
        {607, "Enter maximum words to display.", "Max Words to Display"},
        {606, "Enter minimum word size to display.", "Min Word Size"},
        {622, "Enter minimum frequency to display in cloud.", "Minimum Frequency"},
        {636, "Enter desired horizontal space between words (pixels).", "Word Margin"},
        {646, "Enter desired space above/below words (pixels).", "Word Margin"},
        {612, "Enter minimum cloud font size.", "Min Font Size"},
        {611, "Enter maximum cloud font size.", "Max Font Size"},
        {658, "Enter fixed font size.", "Fixed Font Size"},
        {609, "Enter allowed characters.", "Character List"},
    };
    for (auto row : rows) {
        // Cleared for each row, so that boxes[0] is the prompt of this command.
        boxes.clear();
        Dispatch(row.id);
        ASSERT_EQ(boxes.size(), 1u) << row.id;
        EXPECT_EQ(boxes[0].text, row.prompt);
        EXPECT_EQ(boxes[0].caption, row.title);
    }
}

TEST_F(ShellCommands, AllowedCharactersAreStoredAsTypedUnlessOnlyBlanksDiffer) {
    Start();
    TextField& field = Settings().AllowedCharacters;
    StoreText(field, "abc");
    const int64_t beeps = window->Context().beeps;
    // Only the blanks around the text differ from what is stored, so the field is left alone.
    Answer(kAnswerOk, "  abc ");
    Dispatch(kCmdAllowedCharacters);
    EXPECT_EQ(boxes.back().defaultAnswer, "abc");
    // Read from the raw field, because this is where unwanted leading blanks would show. The
    // fourth character is the blank that fills up the field.
    EXPECT_EQ(std::string(field.data(), 4), "abc ");
    Dispatch(kCmdAllowedCharacters);  // Cancel
    EXPECT_EQ(ReadText(field), "abc");
    Answer(kAnswerOk, "  xyz_");
    Dispatch(kCmdAllowedCharacters);
    // Here the characters themselves differ, so the answer is stored with its two leading blanks:
    // 2 blanks, 4 characters and 1 blank of filling make up the 7 compared.
    EXPECT_EQ(std::string(field.data(), 7), "  xyz_ ");
    // Neither the cancelled prompt nor the one without a change beeps, in contrast to most of the
    // number prompts.
    EXPECT_EQ(window->Context().beeps, beeps);
}

// ---------------------------------------------------------------------------
// Switches and choices.

TEST_F(ShellCommands, SwitchesFlipTheirFlagAndKeepMarksAndButtonsInStep) {
    MainWindow& w = Start();
    for (const SwitchSpec& spec : Switches()) {
        if (spec.id == kCmdHideTextBox) continue;  // its own test changes the window's height
        // Each switch is worked from its menu id and from its button id, and both must end in the
        // same state. An id of 0 stands for a switch without a button.
        for (int source : {spec.id, spec.buttonId}) {
            if (source == 0) continue;
            // Two rounds turn the flag over and back again, so every switch ends where it began
            // and cannot disturb the next one.
            for (int round = 0; round < 2; ++round) {
                const int32_t before = SettingValue(w.Context().engine, spec.flag);
                Dispatch(source);
                const int32_t after = SettingValue(w.Context().engine, spec.flag);
                // A switch of one bit flips that bit and shows it.
                const int32_t bit = spec.bit == 0 ? 1 : spec.bit;
                // The exclusive or also proves that the other bits stay. If the bit is 4 and the
                // flag was 1, the flag becomes 5 in the first round and 1 again in the second.
                EXPECT_EQ(after, before ^ bit) << spec.id << " from " << source;
                if (QAction* item = MenuItemAction(w.Context().menus, spec.id)) {
                    // A plain flag is marked when it is exactly 1. A switch of one bit looks at
                    // its own bit, since the whole number may be larger.
                    EXPECT_EQ(item->isChecked(), spec.bit == 0 ? after == 1 : (after & bit) != 0)
                        << spec.id;
                }
                if (spec.buttonShowsFlag) {
                    EXPECT_EQ(ToolbarAction(w.Context().menus, spec.buttonId)->isChecked(),
                              after == 1)
                        << spec.id;
                }
            }
        }
    }
    // A click on a check button is the same command as its menu item.
    QAction* words = ToolbarAction(w.Context().menus, kCmdWordsButton);
    // The loop above has flipped this flag an even number of times. The steps below count on
    // starting from 0.
    ASSERT_EQ(Settings().ShowFrequency, 0);
    words->trigger();
    EXPECT_EQ(Settings().ShowFrequency, 1);
    // Qt flips the mark of a checkable action itself when it is triggered. The command therefore
    // has to set the mark from the flag, because flipping it once more would leave it wrong.
    EXPECT_TRUE(words->isChecked());
    EXPECT_TRUE(MenuItemAction(w.Context().menus, kCmdDisplayFrequency)->isChecked());
    MenuItemAction(w.Context().menus, kCmdDisplayFrequency)->trigger();
    EXPECT_EQ(Settings().ShowFrequency, 0);
    EXPECT_FALSE(words->isChecked());
    QAction* lock = ToolbarAction(w.Context().menus, kCmdLock);
    lock->trigger();
    EXPECT_EQ(Settings().CloudLock, 1);
    EXPECT_TRUE(lock->isChecked());
}

TEST_F(ShellCommands, ShowingLabelsLaysTheCloudOutWithThem) {
    MainWindow& w = Start();
    // The flag starts at 0, so the first round shows the labels and the second hides them.
    for (const bool shown : {true, false}) {
        w.SetStatusText(QString());
        Dispatch(kCmdDisplayFrequency);
        EXPECT_EQ(Settings().ShowFrequency, shown ? 1 : 0);
        // Only Create writes the status line: labels turned off keep the boxes.
        EXPECT_EQ(!w.Context().statusText->text().isEmpty(), shown);
    }
}

TEST_F(ShellCommands, CommonWordListsAreChosenFromTheirSubmenu) {
    MainWindow& w = Start();
    const auto lists = CommonWordLists();
    // Looked up by its code and not by a fixed position, so the test holds when lists are added or
    // reordered.
    const auto german = std::find_if(lists.begin(), lists.end(), [](const CommonWordList& l) {
        return l.code == std::string("de");
    });
    // Without a match the id below would be the one after the last list.
    ASSERT_NE(german, lists.end());
    // The submenu ids follow the order of the lists, one for each, starting at
    // kCmdFirstCommonWords.
    const int id = kCmdFirstCommonWords + int(german - lists.begin());
    QAction* item = MenuItemAction(w.Context().menus, id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "German");
    EXPECT_FALSE(item->isChecked());
    Dispatch(id);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w.Context().engine.settings.CommonWords, "de");
    // The words are kept in one string with a blank on either side, so a search for " und " finds
    // the whole word and not a part of a longer one.
    EXPECT_NE(w.Context().engine.analysis.CommonWords.find(" und "), std::string::npos);
    Dispatch(id);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(w.Context().engine.settings.CommonWords, "");
    // With no list chosen a single blank remains instead of an empty string, and searches for a
    // word between blanks find nothing.
    EXPECT_EQ(w.Context().engine.analysis.CommonWords, " ");
}

TEST_F(ShellCommands, ShowFileNameSwitchRewritesTheCaption) {
    MainWindow& w = Start();
    Dispatch(kCmdShowFileName);
    // No file has been saved yet, so the name shown is the default one in the temp folder.
    EXPECT_EQ(w.windowTitle(), "Tagwisp 1.01   " + folder.Path() + "temp/default.twc" + "[*]");
    Dispatch(kCmdShowFileName);
    EXPECT_EQ(w.windowTitle(), QString("Tagwisp 1.01") + "[*]");
}

TEST_F(ShellCommands, ChoicesSetTheirFieldAndOneRadioMark) {
    MainWindow& w = Start();
    for (const ChoiceSpec& choice : Choices()) {
        Dispatch(choice.id);
        EXPECT_EQ(SettingValue(w.Context().engine, choice.field), choice.value) << choice.id;
        // Choices that share a field form one radio group. After each command the chosen item must
        // be the only marked one of its group, while other groups are not looked at.
        for (const ChoiceSpec& other : Choices())
            if (other.field.cloud == choice.field.cloud) {
                EXPECT_EQ(MenuItemAction(w.Context().menus, other.id)->isChecked(),
                          other.id == choice.id)
                    << choice.id << " " << other.id;
            }
    }
    // The legend shows only with the Gradient scheme.
    Dispatch(kCmdSchemeRandom);
    EXPECT_TRUE(w.Context().menus.legend.strip->isHidden());
    Dispatch(kCmdSchemeGradient);
    EXPECT_FALSE(w.Context().menus.legend.strip->isHidden());
    EXPECT_FALSE(w.Context().menus.legend.colorHi->isHidden());
}

TEST_F(ShellCommands, SchemeChoicesBuildTheirGradient) {
    MainWindow& w = Start();
    // Set directly, so no gradient is built from these two colours until the Gradient scheme is
    // chosen further down.
    Settings().ColorLo = 0x000010;
    Settings().ColorHi = 0x100000;
    Dispatch(kCmdSchemeFullSpectrum);
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[0], kSpectrumLow);
    // The table runs from 0 to 100, and its two ends carry the low and the high colour unchanged.
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[100], kSpectrumHigh);
    Dispatch(kCmdSchemeRandom);  // keeps the table
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[0], kSpectrumLow);
    Dispatch(kCmdSchemeGradient);
    // Only now do the colours stored at the start reach the table, in place of the spectrum.
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[0], 0x000010);
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[100], 0x100000);
}

// ---------------------------------------------------------------------------
// Colours.

TEST_F(ShellCommands, ColourCommandsStoreThePickedColour) {
    MainWindow& w = Start();
    struct Case {
        int id;
        int32_t CloudSettings::*field;
    };
    // Two commands lead to ColorLo (604 and 505) and two to ColorHi (605 and 506). Each must store
    // the picked colour in the same way.
    const Case cases[] = {{603, &CloudSettings::ColorBG}, {604, &CloudSettings::ColorLo},
                          {505, &CloudSettings::ColorLo}, {605, &CloudSettings::ColorHi},
                          {506, &CloudSettings::ColorHi}, {643, &CloudSettings::MaskColor}};
    int32_t next = 0x010203;
    for (const Case& c : cases) {
        const int32_t before = Settings().*c.field;
        pickerCalls.clear();
        Dispatch(c.id);  // cancelled
        // The picker has to open exactly once and start from the colour in force, even if it is
        // then cancelled.
        ASSERT_EQ(pickerCalls, std::vector<int32_t>{before}) << c.id;
        EXPECT_EQ(Settings().*c.field, before) << c.id;
        pickerAnswers.push_back(next);
        Dispatch(c.id);
        EXPECT_EQ(Settings().*c.field, next) << c.id;
        // Each row picks a colour that no earlier row used, 0x010203, then 0x020304 and so on. The
        // second command for the same field therefore has to store something new.
        next += 0x010101;
    }
    // After the loop ColorLo holds the third pick, 0x030405, and ColorHi the fifth, 0x050607. The
    // boxes and both ends of the gradient must show these and not the picks before them.
    EXPECT_EQ(w.Context().menus.legend.colorLo->Color(), Settings().ColorLo);
    EXPECT_EQ(w.Context().menus.legend.colorHi->Color(), Settings().ColorHi);
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[0], Settings().ColorLo);
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[100], Settings().ColorHi);

    // With another scheme the boxes follow the colour but the gradient stays.
    Dispatch(kCmdSchemeCustomList);
    // Queued after the change of scheme, so that this pick is made while the gradient is not in
    // use.
    pickerAnswers.push_back(0x00AA00);
    Dispatch(kCmdColorLowest);
    EXPECT_EQ(w.Context().menus.legend.colorLo->Color(), 0x00AA00);
    EXPECT_NE(w.Context().engine.analysis.GradientTable[0], 0x00AA00);
}

TEST_F(ShellCommands, ColorsButtonOffersTheDefaultGradientOnlyWithTheGradientScheme) {
    MainWindow& w = Start();
    // Neither colour is a default value, so the reset has something to change and the cancelled
    // question something to keep.
    Settings().ColorLo = 0x111111;
    Settings().ColorHi = 0x222222;
    Dispatch(kCmdColorsButton);  // Cancel
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Set FG/BG colors to default values?");
    EXPECT_EQ(boxes[0].caption, "Reset FG/BG Colors");
    EXPECT_EQ(boxes[0].style, kStyleConfirm);
    EXPECT_EQ(Settings().ColorLo, 0x111111);
    Answer(kAnswerOk);
    Dispatch(kCmdColorsButton);
    EXPECT_EQ(Settings().ColorLo, 0x0000FF);
    EXPECT_EQ(Settings().ColorHi, 0x000000);
    EXPECT_EQ(w.Context().menus.legend.colorLo->Color(), 0x0000FF);
    EXPECT_EQ(w.Context().engine.analysis.GradientTable[0], 0x0000FF);
    // The scheme is set directly, which leaves the menus alone. The button must go by the setting.
    Settings().ColorScheme = kSchemeRandom;
    Settings().ColorLo = 0x111111;
    Dispatch(kCmdColorsButton);
    // Still the two questions from before, so with this scheme the button asked nothing, and the
    // colour below stays too.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Settings().ColorLo, 0x111111);
}

TEST_F(ShellCommands, CustomColourSlotsTravelThroughTheSettingsFile) {
    MainWindow& w = Start();
    // Every slot gets its own number, from 0x030201 up to 0x302010, with three different bytes in
    // each. A lost slot, a changed order or swapped colour bytes would all show.
    for (int i = 0; i < 16; ++i)
        w.Context().engine.settings.PickerCustomColors[size_t(i)] = 0x030201 * (i + 1);
    Close();
    // The second window starts with fresh settings, so the colours can only have come back through
    // the file.
    MainWindow& again = Start();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(again.Context().engine.settings.PickerCustomColors[size_t(i)],
                  0x030201 * (i + 1));
}

// ---------------------------------------------------------------------------
// Dialogs of other parts of the program, reached through their commands.

TEST_F(ShellCommands, FontCommandsRebuildAndCreateOnlyForANewFace) {
    MainWindow& w = Start();
    for (int id : {kCmdFontButton, kCmdSelectFont}) {
        // Set again for both commands, since the first round leaves the other face behind and
        // choosing it again would be no change.
        StoreText(Settings().FontName, "Cooper Black");
        w.SetStatusText(QString());
        // The timer has to be started before the command, which does not return while the dialog
        // is open. It fires inside the event loop of the dialog and closes it there. Without it
        // the test would wait for ever.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        Dispatch(id);
        EXPECT_EQ(ReadText(Settings().FontName), "Cooper Black");
        // Closing the dialog without a choice makes no cloud, so the status line stays empty.
        EXPECT_TRUE(w.Context().statusText->text().isEmpty());

        QTimer::singleShot(0, [] {
            auto* list = QApplication::activeModalWidget()->findChild<QListWidget*>();
            // value(0) gives a null pointer when no face matches, where an index would read past
            // the end of an empty list.
            QListWidgetItem* item = list->findItems("DejaVu Sans Mono", Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            // Sends the signal of the list itself, which has the effect of a double click without
            // needing a position on the screen.
            emit list->itemDoubleClicked(item);
        });
        Dispatch(id);
        EXPECT_EQ(ReadText(Settings().FontName), "DejaVu Sans Mono");
        // The setting alone is not enough: the fonts used for drawing must have been rebuilt with
        // the new face before the cloud is made.
        EXPECT_EQ(w.Context().engine.render.Fonts.face, "DejaVu Sans Mono");
        EXPECT_FALSE(w.Context().statusText->text().isEmpty());
    }
}

TEST_F(ShellCommands, ChoosingAMaskFileKeepsThePatternAndTheLayout) {
    CopyResources();
    // A second mask under another name, so that the list has one entry that differs from the mask
    // in use.
    QFile::copy(Path("masks/circle.bmp"), Path("masks/star.bmp"));
    MainWindow& w = Start();
    QMenu* maskList = Popup(w.Context().menus, PopupMenu::MaskList);
    // Filled by a direct call, so the menu need not be shown on the screen.
    w.Context().menus.fillMaskList(maskList);
    ASSERT_EQ(maskList->actions().size(), 2);
    EXPECT_EQ(maskList->actions()[1]->text(), "star.bmp");
    // Only the part behind the settings is kept, since the mask name within the settings is meant
    // to change. What is left holds the words and their places.
    const QByteArray words = Image(*w.Context().engine.doc).mid(qsizetype(kCloudSettingsSize));
    maskList->actions()[1]->trigger();
    EXPECT_EQ(ReadText(Settings().MaskName), ProgramFolder() + "masks/star.bmp");
    EXPECT_EQ(MenuItemAction(w.Context().menus, kCmdPatternMask)->text(), "Mask (star)");
    // Picking a mask file does not switch to the mask pattern. The pattern stays random, so the
    // words have no reason to move.
    EXPECT_EQ(Settings().Pattern, kPatternRandom);
    EXPECT_EQ(Image(*w.Context().engine.doc).mid(qsizetype(kCloudSettingsSize)), words);
}

// ---------------------------------------------------------------------------
// Export, help, exclusion list.

TEST_F(ShellCommands, ExportCommandsWriteTheBitmapAndFillTheClipboard) {
    CopyResources();
    MainWindow& w = Start();
    const QSize canvas = w.Context().canvas->InnerSize();
    Dispatch(kCmdSaveCloudImage);
    const QByteArray bmp = FileBytes(Path("temp/tagwisp.bmp"));
    // Each row of a 24-bit bitmap is filled up to a multiple of four bytes. A canvas 101 pixels
    // wide needs 303 bytes a row, and (303 + 3) / 4 * 4 gives 304.
    const int row = (canvas.width() * 3 + 3) / 4 * 4;
    // The 54 bytes in front of the pixels are the file header of 14 bytes and the information
    // header of 40.
    EXPECT_EQ(bmp.size(), 54 + row * canvas.height());
    EXPECT_TRUE(bmp.startsWith("BM"));

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that the image found below cannot be one left by an earlier copy.
    clipboard->clear();
    w.activateWindow();
    // Shortcuts reach their actions only in an active window, so the test waits for that before it
    // sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), canvas);
    // Sent to the text box on purpose: the shortcut of the window has to work while the box
    // receives the keys, and must not be taken as an editing key.
    QTest::keyClick(w.Context().textBox, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), w.Context().engine.render.BackgroundBitmap.size());
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), w.Context().engine.render.MaskBitmap.image.size());
    Dispatch(kCmdCopyCloudImage);
    EXPECT_EQ(clipboard->image().size(), canvas);
}

TEST_F(ShellCommands, HelpAndTheExclusionListOpenThroughTheDesktop) {
    CopyResources();
    MainWindow& w = Start();
    // In place before the first command, so that nothing reaches the real desktop. It takes its
    // handlers back at the end of the test.
    UrlRecorder desktop;
    // Cleared first, so that the true value below is the work of the command. Editing happens
    // outside the program, which therefore has to remember to read the list again.
    w.Context().engine.analysis.ExclusionReloadPending = false;
    Dispatch(kCmdEditExcludedWords);
    EXPECT_TRUE(w.Context().engine.analysis.ExclusionReloadPending);
    Dispatch(kCmdHelp);
    // The variable replaces the local help page. The command runs once without it and once with
    // it, so both ways are covered.
    qputenv("TAGWISP_HELP_URL", "https://example.org/tagwisp-help");
    Dispatch(kCmdHelp);
    // Removed before the first check that can end the test, or the address would stay set for the
    // tests after it.
    qunsetenv("TAGWISP_HELP_URL");
    ASSERT_EQ(desktop.opened.size(), 3);
    // The addresses stand in the order of the commands: the exclusion list, the local help page
    // and the address from the variable.
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(folder.Path() + "temp/exclude.txt"));
    EXPECT_EQ(desktop.opened[1].scheme(), "file");
    EXPECT_TRUE(desktop.opened[1].path().endsWith("files/help.html"));
    EXPECT_EQ(desktop.opened[2], QUrl("https://example.org/tagwisp-help"));
}

TEST_F(ShellCommands, SeparatorsAndUnknownIdsDoNothing) {
    MainWindow& w = Start();
    const QByteArray image = Image(*w.Context().engine.doc);
    const int64_t beeps = window->Context().beeps;
    // None of these ids may change the document, sound a beep or open a message. The highest,
    // 65535, is the largest 16-bit number, so a table indexed by id without a check would be read
    // far outside.
    for (int id : {kCmdSeparator, 0, 1, 599, 1000, 1101, 4000, 65535}) Dispatch(id);
    EXPECT_EQ(Image(*w.Context().engine.doc), image);
    EXPECT_EQ(window->Context().beeps, beeps);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace

#include "test_shell_commands.moc"

/*
 * Drives commands, a mouse drag, dropped files and key strokes through a real main window and
 * checks the undo history they leave. Undo and redo are judged by the bytes of the document and of
 * the text box, by the name of the step and by the window's changed mark. Tables of lambdas play
 * the user, so the fixture makes some protected members of its base public. Answers to boxes and
 * file dialogs must be queued before the command that asks for them, and each case in a table runs
 * in a window of its own.
 */
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <functional>

#include "pipeline/engine_drawing.h"
#include "shell/command_table.h"
#include "source/text_box.h"
#include "test_shell_support.h"

namespace {

class ShellUndo : public ShellTest {
  public:
    // For the tables of cases, which play the user from outside the test body.
    using ShellTest::Answer;
    using ShellTest::Dispatch;
    using ShellTest::fileAnswers;
    using ShellTest::Path;
    using ShellTest::window;
    void DropFile(const QString& path) { Drop(path); }

  protected:
    QUndoStack& Stack() { return window->Context().history->Stack(); }
    // The whole block but the words' DrawColor, which every draw writes anew
    // (the random schemes roll it again at each draw).
    QByteArray Block() {
        // Works on a copy, so that clearing the colours leaves the open document untouched.
        CloudDocument copy = *window->Context().engine.doc;
        for (WordEntry& word : copy.Words) word.DrawColor = 0;
        return Image(copy);
    }
    std::string Text() { return TextBoxBytes(window->Context().textBox); }
    bool Modified() { return window->Context().history->Modified(); }
    // The first offset where two blocks differ, for the failure message.
    static qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
        // Gives -1 for equal blocks. If one block is the start of the other, the result is the
        // shorter length: "abc" against "abcd" gives 3.
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) return i;
        return a.size() == b.size() ? -1 : std::min(a.size(), b.size());
    }

    // Drops the file `path` onto the window, as from a file manager.
    void Drop(const QString& path) {
        // Can live on the stack, because sendEvent returns only after the event has been handled.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(200, 300);
        // Qt passes a drop to the widget that accepted the drag's enter event, so the enter event
        // has to go first.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
    }

    // Saves the current cloud under `name` in the program folder.
    void SaveAs(const QString& name) {
        // Queued at the back, so a path left over from an earlier case would be taken in place of
        // this one.
        fileAnswers.push_back(Path(name));
        Dispatch(kCmdSaveCloudAs);
    }
};

// One row of the table below: `run` plays the user on the fixture, and `name` tells in a failure
// message which row it was.
struct CommandCase {
    const char* name;
    std::function<void(ShellUndo&)> run;
    const char* step;  // the step's name
};

// Each command changes the cloud; undo gives back the whole block, byte for
// byte, and redo the block after the command.
TEST_F(ShellUndo, EveryKindOfCommandUndoesAndRedoesToTheExactBlock) {
    const std::vector<CommandCase> cases = {
        {"create",
         [](ShellUndo& t) {
             // The command asks while it runs, so the answer has to be waiting before the
             // dispatch.
             t.Answer(kAnswerOk);
             t.Dispatch(kCmdCreateCloud);
         },
         "Create Cloud"},
        {"switch", [](ShellUndo& t) { t.Dispatch(kCmdBold); }, "Bold"},
        {"choice", [](ShellUndo& t) { t.Dispatch(kCmdSchemeRandom); }, "Random"},
        {"value prompt",
         [](ShellUndo& t) {
             t.Answer(kAnswerOk, "12");
             t.Dispatch(kCmdFontSizeMin);
         },
         "Min Font Size"},
        {"word move", [](ShellUndo& t) { t.Dispatch(kCmdNudgeRight); }, "Move Word"},
        {"clear targets", [](ShellUndo& t) { t.Dispatch(805); }, "Clear All Targets"},
        {"new",
         [](ShellUndo& t) {
             t.Answer(kAnswerOk);  // "Are you sure?"
             t.Dispatch(kCmdNew);
         },
         "New"},
    };
    for (const CommandCase& c : cases) {
        MainWindow& w = Start();
        CommandContext& context = w.Context();
        // Something for the word commands to act on, with a target to clear.
        context.editing.ActiveWord = context.editing.ContextWord = 1;
        // Written straight into the document, past the history. It has to come before `before` is
        // taken, or undo would be compared with a state that never had the target.
        StoreText(context.engine.doc->Words[1].Target, "somewhere");
        // Empties the history, so that the count of 1 below is the command's own step.
        context.history->Clear();
        const QByteArray before = Block();
        const std::string textBefore = Text();
        c.run(*this);
        const QByteArray after = Block();
        // Without a real change, the comparisons after undo and redo would pass and prove nothing.
        ASSERT_NE(after, before) << c.name;
        ASSERT_EQ(Stack().count(), 1) << c.name;
        EXPECT_EQ(Stack().undoText(), c.step) << c.name;

        Dispatch(kCmdUndo);
        // Compares offsets rather than blocks, so a failure prints where the blocks part and not
        // their whole content.
        EXPECT_EQ(FirstDifference(Block(), before), -1) << c.name;
        EXPECT_EQ(Text(), textBefore) << c.name;
        Dispatch(kCmdRedo);
        EXPECT_EQ(FirstDifference(Block(), after), -1) << c.name;
        // The next case needs a fresh window, and also empty queues: an answer nobody took would
        // go to the next case's first box.
        Close();
        boxes.clear();
        answers.clear();
    }
}

TEST_F(ShellUndo, ButtonsAndWordMenuNameTheStepAndAreOffWithNothingToUndo) {
    MainWindow& w = Start();
    QAction* undo = ToolbarAction(w.Context().menus, kCmdUndo);
    QAction* redo = ToolbarAction(w.Context().menus, kCmdRedo);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Dispatch(kCmdItalic);
    EXPECT_TRUE(undo->isEnabled());
    // The tooltip carries the step's name, so the button has to be updated whenever the top of the
    // history changes.
    EXPECT_EQ(undo->toolTip(), "Undo Italic");
    Dispatch(kCmdUndo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->toolTip(), "Redo Italic");
    // Stays empty if the word menu has no redo item, which then fails the comparison below.
    QString wordMenuRedo;
    for (QAction* item : w.Context().wordMenu->actions())
        if (item->data().toInt() == kCmdRedo) wordMenuRedo = item->text();
    EXPECT_EQ(wordMenuRedo, "Redo Italic");
}

// The saved state lies in the middle of the history. Bold is step 1 and is saved, Italic is step
// 2; undo goes back to 1, unmarked, and the next undo to 0, marked, because the file on disk has
// the bold. Redo returns to 1 and the mark goes.
TEST_F(ShellUndo, TheChangedMarkFollowsSaveUndoAndRedo) {
    MainWindow& w = Start();
    EXPECT_FALSE(w.isWindowModified());
    Dispatch(kCmdBold);
    EXPECT_TRUE(w.isWindowModified());
    SaveAs("one.twc");
    EXPECT_FALSE(w.isWindowModified());
    Dispatch(kCmdItalic);
    EXPECT_TRUE(w.isWindowModified());
    Dispatch(kCmdUndo);  // back at the saved state
    EXPECT_FALSE(w.isWindowModified());
    Dispatch(kCmdUndo);  // before the save
    EXPECT_TRUE(w.isWindowModified());
    Dispatch(kCmdRedo);
    EXPECT_FALSE(w.isWindowModified());
}

TEST_F(ShellUndo, ADragIsOneStep) {
    MainWindow& w = Start();
    CommandContext& context = w.Context();
    // A reference into the open document, so the later reads of `word.Left` see the drag and the
    // undo.
    const WordEntry& word = context.engine.doc->Words[1];
    // Word positions count from the canvas's inner origin, mouse positions from the window, hence
    // the sum. The point is the word's middle: with Left 40 and Right 80 it lies 60 from the
    // origin.
    const QPoint start = context.canvas->mapTo(&w, context.canvas->InnerOrigin()) +
                         QPoint((word.Left + word.Right) / 2, (word.Top + word.Bottom) / 2);
    const int32_t left = word.Left;
    QTest::mouseMove(&w, start);  // the pointer over the word makes it the active word
    ASSERT_EQ(context.editing.ActiveWord, 1);
    QTest::mousePress(&w, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 10; ++i) {
        // A move is caused by no button, but the held left button is passed as well; that is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(i, i)),
                         QPointF(w.mapToGlobal(start + QPoint(i, i))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
    }
    QTest::mouseRelease(&w, Qt::LeftButton, {}, start + QPoint(10, 10));
    // The offsets count from the start point, so ten moves end 10 to the right and not at the sum
    // of all offsets.
    ASSERT_EQ(word.Left, left + 10);
    // The press, ten moves and the release together make one step, so a single undo brings the
    // word back.
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), "Move Word");
    Dispatch(kCmdUndo);
    EXPECT_EQ(word.Left, left);
}

TEST_F(ShellUndo, ReplacingAChangedCloudAsksFirst) {
    struct Trigger {
        const char* name;
        std::function<void(ShellUndo&)> run;
    };
    const std::vector<Trigger> triggers = {
        {"open",
         [](ShellUndo& t) {
             t.fileAnswers.push_back(t.Path("other.twc"));
             t.Dispatch(kCmdOpen);
         }},
        // The recent clouds: mine.twc, then other.twc.
        {"recent", [](ShellUndo& t) { t.Dispatch(kCmdRecentCloudFirst + 1); }},
        {"drop", [](ShellUndo& t) { t.DropFile(t.Path("other.twc")); }},
    };
    // What each answer must lead to: `replaced` means that other.twc is now open, `savedFirst`
    // that mine.twc on disk has received the change.
    struct Reply {
        int answer;
        bool replaced;
        bool savedFirst;
    };
    const Reply replies[] = {
        {kAnswerCancel, false, false}, {kAnswerDiscard, true, false}, {kAnswerSave, true, true}};
    for (const Trigger& trigger : triggers)
        for (const Reply& reply : replies) {
            MainWindow& w = Start();
            // The order matters. mine.twc is saved last, so it is the open cloud that the question
            // names, and other.twc comes second among the recent clouds.
            SaveAs("other.twc");
            SaveAs("mine.twc");
            Dispatch(kCmdBold);
            // Only the low byte is kept, to be compared with a single byte of the saved file.
            const char changedBold = static_cast<char>(Settings().FontBold);
            // Drops whatever the steps so far may have asked, so that boxes[0] is the trigger's
            // question.
            boxes.clear();
            Answer(reply.answer);
            trigger.run(*this);
            ASSERT_FALSE(boxes.empty()) << trigger.name;
            EXPECT_EQ(boxes[0].text, "Save changes to mine.twc?") << trigger.name;
            const bool opened =
                w.Context().engine.settings.CFNname == Path("other.twc").toStdString();
            EXPECT_EQ(opened, reply.replaced) << trigger.name << " " << reply.answer;
            QFile saved(Path("mine.twc"));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            // Reads just far enough to take in the setting that starts at offset 1572. Bold was
            // switched after the save, so that byte matches the changed value only if the file was
            // written again.
            const QByteArray head = saved.read(1576);
            ASSERT_EQ(head.size(), 1576);
            EXPECT_EQ(head.at(1572) == changedBold, reply.savedFirst)
                << trigger.name << " " << reply.answer;
            Close();
            boxes.clear();
            answers.clear();
            // When the question is cancelled, the open command may never take its queued path.
            // Left there, it would be used by the next case's first SaveAs.
            fileAnswers.clear();
        }
}

// Commands that put a new text in place of the whole text box are steps of
// the cloud's history, which gives the text back; a dropped text file is
// imported without a question.
TEST_F(ShellUndo, ReplacingTheWholeTextIsAStepThatGivesTheTextBack) {
    struct Replacement {
        const char* name;
        std::function<void(ShellUndo&)> run;
        const char* step;
    };
    const std::vector<Replacement> replacements = {
        {"clear all", [](ShellUndo& t) { t.Dispatch(707); }, "Clear All"},
        {"default words", [](ShellUndo& t) { t.Dispatch(602); }, "Replace All With Default Words"},
        {"dropped file", [](ShellUndo& t) { t.DropFile(t.Path("notes.txt")); },
         "Get Word List From File"},
    };
    // Written once for the whole table, since the program folder outlives the windows of the
    // single cases.
    QFile text(Path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("dropped words");
    text.close();
    for (const Replacement& r : replacements) {
        MainWindow& w = Start();
        w.SetSourceBytes("my own words");
        // Makes the text just set the starting point, so the replacement is the only step in the
        // history.
        w.Context().history->Clear();
        boxes.clear();
        r.run(*this);
        // No question is needed even though the whole text goes, because undo gives it back.
        EXPECT_TRUE(boxes.empty()) << r.name;
        const std::string after = Text();
        // Guards the undo check below, which would hold by itself if the text had not changed.
        ASSERT_NE(after, "my own words") << r.name;
        ASSERT_EQ(Stack().count(), 1) << r.name;
        EXPECT_EQ(Stack().undoText(), r.step) << r.name;
        Dispatch(kCmdUndo);
        EXPECT_EQ(Text(), "my own words") << r.name;
        Dispatch(kCmdRedo);
        EXPECT_EQ(Text(), after) << r.name;
        Close();
    }
}

TEST_F(ShellUndo, NewAsksAboutUnsavedChangesOnlyWhenThereAreSome) {
    Start();
    // One answer is enough here: the cloud has no changes yet, so the question about saving is not
    // asked.
    Answer(kAnswerOk);  // "Are you sure?"
    Dispatch(kCmdNew);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure?");
    Dispatch(kCmdBold);
    boxes.clear();
    // Answers are taken in the order they were queued: this one goes to the question about saving,
    // the next to "Are you sure?".
    Answer(kAnswerDiscard);
    Answer(kAnswerOk);
    Dispatch(kCmdNew);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.startsWith("Save changes to "));
    EXPECT_EQ(boxes[1].text, "Are you sure?");
}

// However the program ends, the session keeps the changed cloud and the next
// start shows its mark; a cloud saved before the end starts unmarked.
TEST_F(ShellUndo, TheNextStartKeepsTheChangedMarkHoweverTheProgramEnded) {
    struct Ending {
        const char* name;
        std::function<void(MainWindow&)> end;
    };
    const Ending endings[] = {
        {"window closed", [](MainWindow& w) { w.close(); }},
        // SIGTERM, SIGHUP and the end of the desktop session.
        {"system asked", [](MainWindow& w) { w.EndAtTheSystemsRequest(); }},
    };
    for (const Ending& e : endings) {
        for (const bool saved : {false, true}) {
            MainWindow& w = Start();
            Dispatch(kCmdBold);
            // Read after the switch and not assumed, because each start takes over the session the
            // run before it left.
            const int32_t bold = Settings().FontBold;
            if (saved) SaveAs("kept.twc");
            e.end(w);
            ASSERT_TRUE(w.Closed()) << e.name;
            // The ending has already closed the window, so only the object is destroyed here; the
            // fixture's Close would close it a second time.
            window.reset();
            MainWindow& next = Start();
            EXPECT_EQ(Settings().FontBold, bold) << e.name;
            EXPECT_EQ(next.isWindowModified(), !saved) << e.name << " saved " << saved;
            // The changed mark is carried over to the next start, but the steps are not.
            EXPECT_FALSE(Stack().canUndo()) << e.name;
            Close();
            QFile::remove(Path("kept.twc"));
        }
    }
}

// Two histories are in play: the text box keeps its own for typing, the window keeps one for the
// cloud. The focus decides which of them the keys reach.
TEST_F(ShellUndo, ShortcutsGoToTheTextBoxWhileItHasTheFocus) {
    MainWindow& w = Start();
    QPlainTextEdit* box = w.Context().textBox;
    const int32_t bold = Settings().FontBold;
    Dispatch(kCmdBold);
    w.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for that before
    // it relies on hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->appendPlainText("typed");
    const QString typed = box->toPlainText();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->toPlainText(), typed);      // the box's own typing went back
    // The setting is 0 or 1, so one switch turns `bold` into 1 - bold.
    EXPECT_EQ(Settings().FontBold, 1 - bold);  // the cloud kept its change
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), typed);
    // The button undoes the cloud even while the box has the focus.
    ToolbarAction(w.Context().menus, kCmdUndo)->trigger();
    EXPECT_EQ(Settings().FontBold, bold);
    // The cloud's undo takes back Bold alone and leaves the typing in the box.
    EXPECT_EQ(box->toPlainText(), typed);
}

}  // namespace

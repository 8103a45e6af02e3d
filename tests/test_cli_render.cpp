// tagwisp-render: its exit codes and messages, seeded runs, and clouds that
// travel between it and the window pixel for pixel.
#include <QImage>
#include <algorithm>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "cli/render_command.h"
#include "render/image_export.h"
#include "shell/command_table.h"
#include "test_shell_support.h"

namespace {

// What one run leaves behind: the exit code and both output streams, decoded from UTF-8 so that
// the tests can search and split them as text.
struct Result {
    int code;
    QString out;
    QString err;
};

// Runs the command inside the test process by calling RunRenderCommand, with the program name put
// in front as argument zero. `standardInput` is handed over through a callback and matters to runs
// that name "-" as their input; by default it is empty.
Result Render(const QStringList& arguments, const QByteArray& standardInput = {}) {
    RenderStreams streams;
    const int code = RunRenderCommand(QStringList{"tagwisp-render"} + arguments, streams,
                                      [&] { return standardInput; });
    return {code, QString::fromUtf8(streams.out), QString::fromUtf8(streams.err)};
}

// Writes the bytes unchanged, with no line-end translation. It returns void because ASSERT_TRUE
// needs that; a failed open ends this function only, and the calling test goes on with a failure
// recorded.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty file. Two missing files
// therefore compare equal, so a test for equality needs its own check that there are bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The exclusion test depends on this text: it holds "words" five times and "of" three times, and
// enough other words to leave more than ten rows once those two are gone. It also holds "word" and
// "often", which must not be mistaken for them.
const QByteArray kText =
    "Wisps of words drift over the canvas; words that occur often grow, rare words stay small.\n"
    "Clouds of words, words of clouds: every word counted, sized, coloured and placed.\n";

// Each test gets a new fixture and so a fresh folder with its own set of good and faulty inputs;
// the folder is removed with the fixture.
class RenderCommandTest : public testing::Test {
  protected:
    ScopedProgramFolder folder;
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override {
        WriteFile(Path("words.txt"), kText);
        // Readable but only blanks, so the run gets past reading and fails for want of words.
        WriteFile(Path("empty.txt"), " \n\t\n");
        // Mixes a tab, a comma and an empty line; the counts test expects exactly three words from
        // it.
        WriteFile(Path("counts.tsv"), "alpha\t12\nbeta,7\n\ngamma\t3\n");
        WriteFile(Path("badcounts.tsv"), "alpha\t12\nbeta\t7\nno count here\n");
        // Long enough to be reported as a truncated cloud with its size, whereas the 11 bytes of
        // tiny.twc are reported as no cloud at all.
        WriteFile(Path("short.twc"), QByteArray(5000, '\0'));
        WriteFile(Path("tiny.twc"), QByteArray("not a cloud"));
        // Has the full size of a cloud document, so its length gives nothing away and the contents
        // alone must get it refused.
        QByteArray garbage(int(kCloudDocumentSize), char(0x7F));
        WriteFile(Path("garbage.twc"), garbage);
    }
};

// One faulty command line and what it must lead to; `what` only labels the case in a failure
// report.
struct ExitCase {
    const char* what;
    QStringList arguments;  // "@" stands for the test's folder
    int code;
    const char* message;  // part of the one line on standard error
};

TEST_F(RenderCommandTest, EachFaultHasItsExitCodeAndMessage) {
    // The order of the checks matters in some cases: --fit-all and --font given with short.twc
    // must be reported as usage faults, although that file is also truncated and would otherwise
    // give kExitBadInput.
    const ExitCase cases[] = {
        {"no input", {}, kExitUsage, "an INPUT file is needed"},
        {"two inputs", {"@/words.txt", "@/words.txt"}, kExitUsage, "only one INPUT"},
        {"unknown option", {"--sparkle", "@/words.txt"}, kExitUsage, "Unknown option 'sparkle'"},
        {"bad size", {"--size", "12by4", "@/words.txt"}, kExitUsage, "--size wants"},
        {"bad scale", {"--scale", "0", "@/words.txt"}, kExitUsage, "--scale wants"},
        {"bad output", {"-o", "@/out.gif", "@/words.txt"}, kExitUsage, "extension must be"},
        {"bad pattern", {"--pattern", "spiral", "@/words.txt"}, kExitUsage, "rows-random"},
        {"bad scheme", {"--scheme", "plaid", "@/words.txt"}, kExitUsage, "--scheme wants"},
        {"fill out of range", {"--fill", "95", "@/words.txt"}, kExitUsage, "--fill wants"},
        {"fit a laid-out cloud", {"--fit-all", "@/short.twc"}, kExitUsage, "--fit-all changes"},
        {"sizes crossed",
         {"--min-size", "40", "--max-size", "20", "@/words.txt"},
         kExitUsage,
         "--min-size"},
        {"layout of a laid-out cloud",
         {"--font", "Serif", "@/short.twc"},
         kExitUsage,
         "--font changes the layout"},
        {"missing input", {"@/nowhere.txt"}, kExitBadInput, "nowhere.txt: cannot be read"},
        {"no words", {"@/empty.txt"}, kExitBadInput, "empty.txt: no words"},
        {"truncated cloud",
         {"@/short.twc"},
         kExitBadInput,
         "short.twc: truncated cloud file (5000 of 574352 bytes)"},
        {"not a cloud", {"@/tiny.twc"}, kExitBadInput, "tiny.twc: not a cloud file"},
        {"garbage cloud", {"@/garbage.twc"}, kExitBadInput, "garbage.twc: not a cloud file"},
        {"bad count line",
         {"--counts", "@/badcounts.tsv"},
         kExitBadInput,
         "badcounts.tsv:3: not a word and a non-negative count"},
        {"exclusions from a folder",
         {"--exclude", "@", "@/words.txt"},
         kExitBadInput,
         ": cannot be read: file to open is a directory"},
        {"exclusions under a file",
         {"--exclude", "@/words.txt/list", "@/words.txt"},
         kExitBadInput,
         "words.txt/list: cannot be read: Not a directory"},
        {"missing template",
         {"--template", "@/none.twc", "@/words.txt"},
         kExitBadInput,
         "none.twc: cannot be read"},
        {"unwritable output",
         {"-o", "@/no/such/folder.png", "@/words.txt"},
         kExitBadInput,
         "Could not write"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList arguments = c.arguments;
        // Works on a copy, as the cases are const. "@/words.txt" becomes a file in the test's
        // folder, and "@" alone becomes the folder itself, which the case of exclusions from a
        // folder needs.
        for (QString& a : arguments) a.replace('@', dir.path());
        const Result r = Render(arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.startsWith("tagwisp-render: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // "Unknown error" is Qt's text for a device without a recorded error, so a message must
        // carry the real reason.
        EXPECT_FALSE(r.err.contains("Unknown error")) << r.err.toStdString();
        // A failed run leaves standard output empty, so that a program reading it gets no half
        // result.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(RenderCommandTest, HelpAndVersionPrintAndSucceed) {
    const Result help = Render({"--help"});
    EXPECT_EQ(help.code, kExitSuccess);
    EXPECT_TRUE(help.out.startsWith("Usage: tagwisp-render [options] INPUT"));
    // The default canvas size; the counts test below gets an image of this size when it gives no
    // --size.
    EXPECT_TRUE(help.out.contains("662x462"));
    const Result version = Render({"--version"});
    EXPECT_EQ(version.code, kExitSuccess);
    EXPECT_EQ(version.out, "tagwisp-render " + RenderVersion() + "\n");
}

TEST_F(RenderCommandTest, TheSameSeedGivesTheSameFile) {
    for (const char* extension : {"png", "pdf", "svg", "bmp"}) {
        SCOPED_TRACE(extension);
        // Both runs write to the same path, so the first file must be read before the second run
        // replaces it. The whole files are compared, so nothing that changes from run to run, such
        // as a creation time, may get into any of these formats.
        QByteArray files[2];
        for (QByteArray& bytes : files) {
            const QString out = Path(QStringLiteral("seeded.") + extension);
            ASSERT_EQ(Render({"--seed", "42", "-o", out, Path("words.txt")}).code, kExitSuccess);
            bytes = ReadFile(out);
        }
        // Without this, two unreadable files would pass as equal.
        EXPECT_FALSE(files[0].isEmpty());
        EXPECT_TRUE(files[0] == files[1]);
    }
    // The other half of the rule: seeds 42 and 43 must give different pictures, or a seed that is
    // ignored would pass the loop above.
    const QString other = Path("other.png");
    ASSERT_EQ(Render({"--seed", "43", "-o", other, Path("words.txt")}).code, kExitSuccess);
    ASSERT_EQ(Render({"--seed", "42", "-o", Path("again.png"), Path("words.txt")}).code,
              kExitSuccess);
    EXPECT_FALSE(ReadFile(other) == ReadFile(Path("again.png")));
}

TEST_F(RenderCommandTest, CountsAndStandardInputAndTheWordList) {
    const Result counts = Render({"--counts", "--list-words", "--pattern", "rows-frequency", "-o",
                                  Path("counts.png"), Path("counts.tsv")});
    ASSERT_EQ(counts.code, kExitSuccess) << counts.err.toStdString();
    const QStringList rows = counts.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    // The fields are separated by tabs: the word, then its count, with "yes" or "no" in the fourth
    // for whether it was placed.
    EXPECT_TRUE(rows[0].startsWith("alpha\t12\t48\tyes")) << rows[0].toStdString();
    EXPECT_TRUE(rows[2].startsWith("gamma\t3\t")) << rows[2].toStdString();
    EXPECT_EQ(QImage(Path("counts.png")).size(), QSize(662, 462));

    const Result piped =
        Render({"--size", "300x200", "--scale", "2", "-o", Path("piped.png"), "-"}, kText);
    ASSERT_EQ(piped.code, kExitSuccess) << piped.err.toStdString();
    // --scale multiplies the pixels of the canvas: 300x200 at 2 gives 600x400.
    EXPECT_EQ(QImage(Path("piped.png")).size(), QSize(600, 400));
}

// An exclusion file leaves its words out; an empty one, or a device that
// reads as empty, leaves nothing out.
TEST_F(RenderCommandTest, AnExclusionFileLeavesItsWordsOut) {
    // CR LF line ends, so a CR left on a word would keep it from matching.
    WriteFile(Path("exclude.txt"), "words\r\nof\r\n");
    WriteFile(Path("none.txt"), "");
    const struct {
        QString exclusions;
        bool leftOut;
    } cases[] = {{Path("exclude.txt"), true}, {Path("none.txt"), false}, {"/dev/null", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exclusions.toStdString());
        const Result r = Render({"--exclude", c.exclusions, "--list-words", "-q", "-o",
                                 Path("excluded.png"), Path("words.txt")});
        ASSERT_EQ(r.code, kExitSuccess) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(rows.size(), 10);
        // The tab ties the match to the whole first field: "of\t" does not match a row for
        // "often".
        for (const char* word : {"words\t", "of\t"}) {
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const QString& row) {
                return row.startsWith(QLatin1String(word));
            });
            // Checked both ways: the words must be gone with the real list and present with the
            // two empty ones.
            EXPECT_EQ(listed, !c.leftOut) << word;
        }
    }
}

TEST_F(RenderCommandTest, TheWordListSaysWhichWordsTheTightPatternsPlaced) {
    for (const char* pattern : {"tight", "tight-mask"}) {
        // The canvas is deliberately too small for the text, so that both "yes" and "no" rows
        // appear; a larger one would break the check on `left`.
        const Result crowded = Render({"--pattern", pattern, "--size", "150x60", "--list-words",
                                       "-q", "-o", Path("crowded.png"), Path("words.txt")});
        ASSERT_EQ(crowded.code, kExitSuccess) << crowded.err.toStdString();
        const QStringList rows = crowded.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(rows.size(), 10) << pattern;
        int placed = 0, left = 0;
        for (const QString& row : rows) {
            const QStringList fields = row.split('\t');
            ASSERT_EQ(fields.size(), 4) << row.toStdString();
            placed += fields[3] == "yes";
            left += fields[3] == "no";
        }
        // Holds only if no row has anything but "yes" or "no" in its last field.
        EXPECT_EQ(placed + left, rows.size()) << pattern;
        EXPECT_GT(placed, 0) << pattern;
        EXPECT_GT(left, 0) << pattern;
    }
    // Fit All Words shrinks the sizes until every word is placed.
    const Result fitted = Render({"--pattern", "tight", "--size", "150x60", "--list-words",
                                  "--fit-all", "--scheme", "viridis", "--readable", "-o",
                                  Path("fitted.svg"), Path("words.txt")});
    ASSERT_EQ(fitted.code, kExitSuccess) << fitted.err.toStdString();
    // The tab and the line end limit the search to the last field, so a listed word "no" would not
    // count.
    EXPECT_FALSE(fitted.out.contains("\tno\n")) << fitted.out.toStdString();
    // This run has no -q, so silence here means that no word was reported as left out.
    EXPECT_TRUE(fitted.err.isEmpty()) << fitted.err.toStdString();
}

TEST_F(RenderCommandTest, WordsThatDoNotFitAreListedAndTheRunSucceeds) {
    const Result r =
        Render({"--size", "60x40", "--seed", "1", "-o", Path("tiny.png"), Path("words.txt")});
    EXPECT_EQ(r.code, kExitSuccess);
    // Any of the wordings will do; what matters is that the user is told while the exit code stays
    // kExitSuccess.
    EXPECT_TRUE(r.err.contains("did not fit") || r.err.contains("would not fit") ||
                r.err.contains("Unable to place"))
        << r.err.toStdString();
    // The same size and seed as before, so the same words are left over and only -q can account
    // for the silence.
    const Result quiet =
        Render({"-q", "--size", "60x40", "--seed", "1", "-o", Path("tiny.png"), Path("words.txt")});
    EXPECT_EQ(quiet.code, kExitSuccess);
    EXPECT_TRUE(quiet.err.isEmpty());
}

// Starts the built program as a process of its own, because the test process already runs with a
// Qt platform chosen for it.
TEST_F(RenderCommandTest, TheProgramNeedsNoDisplay) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // The test's main sets this to "offscreen" when it is unset, and the child would inherit it;
    // the program has to manage without such help.
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(TAGWISP_RENDER_PROGRAM, {"-o", Path("headless.svg"), Path("words.txt")});
    // Also false when the program cannot be started, so the exit code below is read only after a
    // real run.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), kExitSuccess) << process.readAllStandardError().toStdString();
    // The words must stay text elements in the SVG and not be turned into outlines or an image.
    EXPECT_TRUE(ReadFile(Path("headless.svg")).contains("<text"));
}

// The window and the command line draw a cloud file the same way.
class RenderAndWindowTest : public ShellTest {
  protected:
    // Holds the files passed between the window and the command. Path() here is not the one of
    // RenderCommandTest, so these files are named through dir.filePath().
    QTemporaryDir dir;
};

TEST_F(RenderAndWindowTest, ACloudFileRendersToTheWindowsBitmapPixelForPixel) {
    CopyResources();
    Start();
    window->SetSourceBytes(kText.toStdString());
    Dispatch(kCmdCreateCloud);
    const QString cloud = dir.filePath("window.twc");
    // The file name must be waiting before the command that asks for it is dispatched.
    fileAnswers.push_back(cloud);
    Dispatch(kCmdSaveCloudAs);
    ASSERT_TRUE(QFile::exists(cloud));
    Dispatch(kCmdSaveCloudImage);
    const QByteArray windowBitmap = FileBytes(Path("temp/tagwisp.bmp"));
    ASSERT_FALSE(windowBitmap.isEmpty());
    // The command is given the window's own canvas size, since pictures of different sizes could
    // not be equal.
    const QSize canvas = window->CanvasSize();
    const QString out = dir.filePath("render.bmp");
    const Result r =
        Render({"--size", QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height()), "-o",
                out, cloud});
    ASSERT_EQ(r.code, kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(ReadFile(out) == windowBitmap);
}

TEST_F(RenderAndWindowTest, ATextSavedAsACloudOpensInTheWindowAsDrawn) {
    CopyResources();
    const QString text = dir.filePath("words.txt");
    WriteFile(text, kText);
    const QString cloud = dir.filePath("made.twc");
    const QString picture = dir.filePath("made.bmp");
    // One run writes both the cloud and the picture, so both show the same layout and the picture
    // can stand as the measure for the window.
    const Result r = Render({"--seed", "9", "--save-cloud", cloud, "-o", picture, text});
    ASSERT_EQ(r.code, kExitSuccess) << r.err.toStdString();
    Start();
    // The command ran without --size, so the comparison makes sense only if the window has the
    // default canvas too.
    ASSERT_EQ(window->CanvasSize(), QSize(kDefaultCanvasWidth, kDefaultCanvasHeight));
    fileAnswers.push_back(cloud);
    Dispatch(kCmdOpen);
    EXPECT_TRUE(boxes.empty());
    // The cloud file carries the source text as well as the layout.
    EXPECT_TRUE(QString::fromStdString(window->SourceBytes()).contains("Wisps of words"));
    EXPECT_GT(Settings().CloudWordCount, 10);
    // The window's picture is encoded as a bitmap file in memory and compared with the command's
    // file byte for byte.
    EXPECT_TRUE(BitmapFileBytes(window->Context().engine.render.CanvasPicture) == ReadFile(picture));
}

}  // namespace

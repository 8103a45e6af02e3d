// The window's command line: --help and --version, and the file it is started with.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "shell/command_table.h"
#include "shell/startup.h"
#include "test_shell_support.h"

namespace {

// Adds a temporary folder to the shell fixture. It is removed with its contents when the fixture
// goes, so start files and saved clouds outlive a Close and second Start within one test.
class StartFileTest : public ShellTest {
  protected:
    QTemporaryDir dir;
    // The local QFile closes as the function returns, so the bytes are in the file before the
    // caller hands the path to the window.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(StartFileTest, ACloudFileOpensAsOpenOpensIt) {
    Start();
    window->SetSourceBytes("alpha beta beta gamma gamma gamma");
    Dispatch(kCmdCreateCloud);
    const QString cloud = dir.filePath("started.twc");
    fileAnswers.push_back(cloud);
    Dispatch(kCmdSaveCloudAs);
    // Copied before Close, because the comparison further down is made against the document of a
    // second window.
    const QByteArray saved = Image(*window->Context().engine.doc);
    Close();

    Start();
    // A different text first, so that the match below can come from the opened file alone.
    window->SetSourceBytes("something else");
    window->OpenStartFile(cloud);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->SourceBytes(), "alpha beta beta gamma gamma gamma");
    EXPECT_EQ(window->Context().engine.settings.CFNname, cloud.toStdString());
    EXPECT_TRUE(Image(*window->Context().engine.doc) == saved);

    // A file Open refuses gets Open's message.
    window->OpenStartFile(Write("short.twc", "too short"));
    // An ASSERT, because boxes[0] must not be read from an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("not a cloud file"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Open Cloud"));
}

TEST_F(StartFileTest, AnyOtherFileIsImportedIntoTheTextBox) {
    Start();
    window->OpenStartFile(Write("notes.txt", "words from a file\r\nand more words"));
    EXPECT_EQ(window->SourceBytes(), "words from a file\r\nand more words");
    EXPECT_TRUE(boxes.empty());

    // The failed import adds one message naming the file, and the text from notes.txt stays in the
    // box.
    window->OpenStartFile(dir.filePath("missing.txt"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("missing.txt"));
    EXPECT_EQ(window->SourceBytes(), "words from a file\r\nand more words");
}

// Runs the built program as a child process, since the exit code and the printed text are what a
// caller of the command line sees.
TEST(WindowCommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    // Removed as well, so that a platform plugin chosen for the test run cannot stand in for the
    // display.
    environment.remove("QT_QPA_PLATFORM");
    struct Case {
        QStringList arguments;
        int code;
        const char* printed;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: "},
        {{"--version"}, 0, "tagwisp "},
        {{"one.twc", "two.twc"}, 2, "only one FILE"},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(TAGWISP_PROGRAM, c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), c.code) << c.arguments.join(' ').toStdString();
        // Both streams are joined because the cases do not say which one carries the text.
        const QString printed =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed))) << printed.toStdString();
    }
}

}  // namespace

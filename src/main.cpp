#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "platform/widgets/traced_application.h"
#include "render/font_cache.h"
#include "shell/program.h"

namespace {

// --help and --version print and end the program before any window system is
// asked for, so they work without a display too. Returns the file to open.
QString ReadCommandLine(int argc, char** argv) {
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tagwisp"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAGWISP_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tagwisp, a word-cloud maker. A .twc FILE opens as a cloud; any other FILE is "
        "imported into the text box."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("a cloud file (.twc) or a text file"),
                                 QStringLiteral("[FILE]"));
    parser.process(probe);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr,
                     "tagwisp: only one FILE, please\nTry 'tagwisp --help' for more "
                     "information.\n");
        std::exit(2);
    }
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

int main(int argc, char** argv) {
    const QString startFile = ReadCommandLine(argc, argv);
    // Window placement and pointer moves need the X11 platform; Wayland
    // sessions run it through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareGlyphCache();
    TracedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tagwisp"));
    QApplication::setApplicationVersion(QStringLiteral(TAGWISP_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tagwisp.tagwisp"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/aaa.svg")));
    return RunProgram(startFile);
}

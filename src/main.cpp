#include <QApplication>
#include <QIcon>

#include "render/font_cache.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // Window placement and pointer moves need the X11 platform; Wayland
    // sessions run it through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareGlyphCache();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tagwisp"));
    QApplication::setApplicationVersion(QStringLiteral(TAGWISP_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tagwisp.tagwisp"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/aaa.svg")));
    return RunProgram();
}

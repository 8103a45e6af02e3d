#include <QApplication>

#include "render/font_cache.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    // Window placement and pointer moves need the X11 platform; Wayland
    // sessions run it through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareGlyphCache();
    QApplication app(argc, argv);
    return RunProgram();
}

// tagwisp-render: the cloud engine without a window.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "cli/render_command.h"
#include "render/font_cache.h"

namespace {

// Standard error carries the program's own lines only; Qt's notices about
// the desktop session (there may be none) are of no use to a script.
void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietQtNotices);
    // No display is needed: the pictures are drawn off-screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareGlyphCache();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tagwisp-render"));
    QGuiApplication::setApplicationVersion(RenderVersion());
    RenderStreams streams;
    const int code = RunRenderCommand(QGuiApplication::arguments(), streams, [] {
        QFile in;
        return in.open(stdin, QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    });
    std::fwrite(streams.out.constData(), 1, size_t(streams.out.size()), stdout);
    std::fwrite(streams.err.constData(), 1, size_t(streams.err.size()), stderr);
    return code;
}

#pragma once
// tagwisp-render: a cloud from a text, a word list with counts or a cloud
// file, drawn by the window's own pipeline without a window and written as
// PNG, SVG, PDF or BMP.
//
// Exit codes: 0 success (words that could not be placed are listed on
// standard error as the window's skip list shows them), 1 bad input or an
// output that cannot be written (one line naming the file and the fault),
// 2 a usage error.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

constexpr int kExitSuccess = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

// The canvas a cloud is drawn at without --size: the canvas of the window at
// its first start.
constexpr int kDefaultCanvasWidth = 662;
constexpr int kDefaultCanvasHeight = 462;

struct RenderStreams {
    QByteArray out;  // what goes to standard output
    QByteArray err;  // what goes to standard error
};

// Reads all of standard input; called only for the INPUT "-".
using StandardInput = std::function<QByteArray()>;

// Runs the command with `arguments` (the program name first).
int RunRenderCommand(const QStringList& arguments, RenderStreams& streams,
                     const StandardInput& standardInput = nullptr);

// The program's version, as --version prints it after the name.
QString RenderVersion();

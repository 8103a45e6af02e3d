#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSessionManager>
#include <cstdio>
#include <QFileInfo>

#include "analysis/colour_scheme.h"
#include "document/cloud_file.h"
#include "document/session.h"
#include "editing/canvas_mouse.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/termination_signals.h"
#include "platform/trace.h"
#include "platform/widgets/message_box.h"
#include "render/font_cache.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/cloud_commands.h"
#include "shell/dispatch.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/settings_file.h"
#include "shell/swatches.h"
#include "shell/toolbar.h"
#include "shell/trace_console.h"
#include "source/import_text.h"

namespace {

// Set while RunProgram's event loop runs; the close sequence then ends it.
bool programRunning = false;
// Set when the start said the program folder cannot be written; the close
// then does not repeat it as a failed session save.
bool programFolderUnwritable = false;

void ReportUnwritableProgramFolder() {
    const QString problem = PrepareProgramFolder();
    programFolderUnwritable = !problem.isEmpty();
    if (programFolderUnwritable)
        ShowCentredMessage(problem, kStyleError, QStringLiteral("Tagwisp"));
}

QString SetAsideText(const SessionRestore& restore) {
    const QString session = QDir::toNativeSeparators(restore.tooShort);
    if (restore.setAsideAs.isEmpty())
        return QStringLiteral(
                   "The session file is too short to hold a cloud and could not be "
                   "renamed:\n\n") +
               session + QStringLiteral("\n\nThe program starts without it.");
    return QStringLiteral("The session file is too short to hold a cloud:\n\n") + session +
           QStringLiteral("\n\nIt was renamed to:\n\n") +
           QDir::toNativeSeparators(restore.setAsideAs) +
           QStringLiteral("\n\nThe program starts without it.");
}

void RestoreSessionIntoWindow(MainWindow& window) {
    Engine& engine = window.engine;
    std::string text;
    const SessionRestore restore = RestoreSession(*engine.doc, engine.settings, text);
    if (restore.restored)
        window.SetSourceBytes(text);
    else
        window.SetSourceBytes(HintTextForStart());
    UpdateCaption(window);
    // Shown once the window is up, like every message of the start-up.
    if (!restore.tooShort.isEmpty())
        window.ShowMessage(SetAsideText(restore), QStringLiteral("Restore Session"),
                           MessageIcon::Exclamation);
}

void ClearCanvas(MainWindow& window) {
    const int32_t bg = window.engine.doc->Settings.ColorBG;
    QImage& picture = window.engine.render.CanvasPicture;
    if (picture.isNull()) return;
    picture.fill(QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
    window.CanvasChanged(picture.rect());
}

}  // namespace

int RunProgram(const QString& startFile) {
    MainWindow window;
    InstallTraceConsole([&window] { TraceConsoleClosedByUser(window); });
    EndWhenTheSystemAsks(window);
    StartUp(window);
    if (window.closed) return 0;  // asked to end during the start-up
    window.show();
    if (!startFile.isEmpty()) OpenStartFile(window, startFile);
    programRunning = true;
    const int code = QApplication::exec();
    programRunning = false;
    RemoveTraceConsole();
    return code;
}

void OpenStartFile(MainWindow& window, const QString& path) {
    TRACE_ENTRY();
    const QFileInfo file(path);
    if (file.suffix().compare(QLatin1String("twc"), Qt::CaseInsensitive) == 0) {
        OpenCloudFile(window, file.absoluteFilePath());
        return;
    }
    if (!file.isFile() || !file.isReadable()) {
        ShowCentredMessage(QStringLiteral("The text could not be read from this file:\n\n") +
                               QDir::toNativeSeparators(file.absoluteFilePath()),
                           kStyleError, QStringLiteral("Open File"));
        return;
    }
    ImportFileIntoTextBox(window.textBox, file.absoluteFilePath());
}

void StartUp(MainWindow& window) {
    TRACE_ENTRY();
    Engine& engine = window.engine;
    ReportUnwritableProgramFolder();
    EnsureWorkFolders();
    PrepareExclusionList(window);
    InstallShortcuts(window);
    ReadWriteAppSettings(window, engine.settings, "get");
    RestoreSessionIntoWindow(window);
    BuildGradientForScheme(engine.analysis, *engine.doc);
    RepaintGradientStrip(window.menus.legend);
    LoadMaskPicture(window);
    LoadBackgroundPicture(window);
    UpdateCaption(window);
    BuildSeparators(window);
    PaintColorSwatches(window.menus.legend, engine.doc->Settings);
    BuildToolbar(window.menus, &window, window.Trigger());
    ClearCanvas(window);
    BuildMenusOfWindow(window);
    SyncMenuChecks(window.menus, engine);
    RebuildFonts(window);
    RefreshMenuLabels(window.menus, engine);
    SeedRandomFromTimeOfDay();
    window.editing.ActiveWord = kNoWord;
    window.startedUp = true;
    if (engine.settings.CFNname == DefaultCloudName()) {
        Create(window);
        window.createdAtStartUp = true;
    }
}

void CloseDown(MainWindow& window) {
    TRACE_ENTRY();
    if (window.closed) return;
    window.closed = true;
    Engine& engine = window.engine;
    engine.settings.Debug = TraceEnabled() ? 1 : 0;
    ReadWriteAppSettings(window, engine.settings, "save");
    if (!SaveSession(*engine.doc, engine.settings, window.SourceBytes()) &&
        !programFolderUnwritable) {
        // Also for a close that nobody watches (the boxes are closed then).
        std::fprintf(stderr, "tagwisp: Error saving session! (%s)\n",
                     QFile::encodeName(TrimmedPath(engine.settings.SessionFile)).constData());
        ShowCentredMessage(QStringLiteral("Error saving session!"), kStyleError,
                           QStringLiteral("Save Session"));
    }
    CloseAllBoxes();
    CloseTraceConsole();
    if (programRunning) QCoreApplication::exit(0);
}

void EndAtTheSystemsRequest(MainWindow& window) {
    TRACE_ENTRY();
    if (window.closed) return;
    // Nobody is there to answer: the open boxes end as cancelled, and no box
    // waits for an answer from now on.
    CloseAllBoxes();
    CloseDown(window);
    window.hide();
}

void EndWhenTheSystemAsks(MainWindow& window) {
    TRACE_ENTRY();
    CatchTerminationSignals(&window, [&window](int) { EndAtTheSystemsRequest(window); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { EndAtTheSystemsRequest(window); });
}

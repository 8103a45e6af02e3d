/*
 * Brings the window from nothing to a usable state and takes it down again, with the
 * CommandContext as the shared state of every step. StartUp reads the settings first, restores the
 * session into the document and text box, then derives gradient, pictures, separators, swatches
 * and menus from that document, so its order matters. CloseDown goes the other way and writes
 * settings and session back. OpenStartFile handles a file named at the start, as a cloud or as
 * text to import.
 */
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "analysis/colour_scheme.h"
#include "analysis/common_words.h"
#include "analysis/word_count.h"
#include "document/cloud_file.h"
#include "document/session.h"
#include "editing/canvas_mouse.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine_drawing.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "platform/widgets/message_box.h"
#include "render/font_cache.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/cloud_commands.h"
#include "shell/command_context.h"
#include "shell/dispatch.h"
#include "shell/menus.h"
#include "shell/settings_file.h"
#include "shell/swatches.h"
#include "shell/toolbar.h"
#include "shell/trace_console.h"
#include "shell/undo_commands.h"
#include "shell/window_layout.h"
#include "source/import_text.h"
#include "source/text_box.h"

namespace {

// The close then does not repeat the start's message as a failed session save.
void ReportUnwritableProgramFolder(CommandContext& context) {
    const QString problem = PrepareProgramFolder();
    context.programFolderUnwritable = !problem.isEmpty();
    if (context.programFolderUnwritable)
        ShowCentredMessage(context.boxes, problem, kStyleError, QStringLiteral("Tagwisp"));
}

// An empty setAsideAs selects the wording for a failed rename; otherwise the text names both the
// old and the new path.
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

void RestoreSessionIntoWindow(CommandContext& context) {
    Engine& engine = context.engine;
    std::string text;
    const SessionRestore restore = RestoreSession(*engine.doc, engine.settings, text);
    // The text box gets the session's text only after a successful restore; in every other case it
    // shows the hint.
    if (restore.restored)
        SetTextBoxBytes(context.textBox, text);
    else
        SetTextBoxText(context.textBox, HintText());
    UpdateCaption(context);
    // Shown once the window is up, like every message of the start-up.
    if (!restore.tooShort.isEmpty())
        engine.host->ShowMessage(SetAsideText(restore), QStringLiteral("Restore Session"),
                                 MessageIcon::Exclamation);
}

// ColorBG keeps red in its lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. A canvas
// without a picture is left alone, as there is nothing to fill or repaint.
void ClearCanvas(CommandContext& context) {
    const int32_t bg = context.engine.doc->Settings.ColorBG;
    QImage& picture = context.engine.render.CanvasPicture;
    if (picture.isNull()) return;
    picture.fill(QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
    context.canvas->RepaintArea(picture.rect());
}

}  // namespace

void OpenStartFile(CommandContext& context, const QString& path) {
    TRACE_ENTRY();
    const QFileInfo file(path);
    // Only the part after the last dot counts, in either letter case, so "trip.v2.TWC" opens as a
    // cloud. This branch returns before the check for a readable file, which covers text imports
    // only.
    if (file.suffix().compare(QLatin1String("twc"), Qt::CaseInsensitive) == 0) {
        OpenCloudFile(context, file.absoluteFilePath());
        return;
    }
    if (!file.isFile() || !file.isReadable()) {
        ShowCentredMessage(context.boxes,
                           QStringLiteral("The text could not be read from this file:\n\n") +
                               QDir::toNativeSeparators(file.absoluteFilePath()),
                           kStyleError, QStringLiteral("Open File"));
        return;
    }
    ImportFileIntoTextBox(context.textBox, file.absoluteFilePath());
}

bool StartUp(CommandContext& context) {
    TRACE_ENTRY();
    Engine& engine = context.engine;
    ReportUnwritableProgramFolder(context);
    EnsureWorkFolders();
    PrepareExclusionList(context);
    InstallShortcuts(context.window, context.trigger);
    std::optional<WindowFrame> frame;
    ReadWriteAppSettings(frame, engine.settings, "get");
    // "get" assigns the frame even when the settings file is missing, so the optional holds a
    // value here.
    context.placeFrame(*frame);
    engine.analysis.CommonWords =
        CommonWordsText(ParseCommonWordCodes(engine.settings.CommonWords));
    // Has to follow the reading of the settings, which it is given, and precede the steps below
    // that take their values from the document.
    RestoreSessionIntoWindow(context);
    BuildGradientForScheme(engine.analysis, *engine.doc);
    RepaintGradientStrip(context.menus.legend);
    LoadMaskPicture(context);
    LoadBackgroundImage(engine);
    UpdateCaption(context);
    BuildSeparatorChars(engine.analysis, *engine.doc);
    PaintColorSwatches(context.menus.legend, engine.doc->Settings);
    // The toolbar comes before the menus because each popup hangs on a toolbar button; check marks
    // and labels can be set only once the items exist.
    BuildToolbar(context.menus, context.window, context.trigger);
    ClearCanvas(context);
    BuildMenusOfWindow(context);
    SyncMenuChecks(context.menus, engine);
    RebuildFonts(context);
    RefreshMenuLabels(context.menus, engine);
    SeedRandomFromTimeOfDay(engine.random);
    context.editing.ActiveWord = kNoWord;
    // A settings file without a CFNname key yields the default name, so a first start normally
    // creates a cloud here. The result tells the caller whether that happened.
    const bool create = engine.settings.CFNname == DefaultCloudName();
    if (create) CreateCloud(engine);
    // The history starts at the state the start leaves.
    InstallUndoHistory(context);
    StartUndoHistory(context);
    return create;
}

void CloseDown(CommandContext& context) {
    TRACE_ENTRY();
    Engine& engine = context.engine;
    // Stores the trace state as it stands at the close, which the next "get" uses to switch
    // tracing on or off.
    engine.settings.Debug = engine.trace.enabled ? 1 : 0;
    KeepUnsavedMark(context);
    // Without a frame the four window keys are left out of the newly written file, and the next
    // start falls back to 400, 400, 690 and 650.
    std::optional<WindowFrame> frame = context.keptFrame();
    ReadWriteAppSettings(frame, engine.settings, "save");
    // SaveSession stands first in the condition so that it is tried even when the program folder
    // was reported unwritable; the flag only suppresses the second message.
    if (!SaveSession(*engine.doc, engine.settings, TextBoxBytes(context.textBox)) &&
        !context.programFolderUnwritable) {
        // Also for a close that nobody watches (the boxes are closed then).
        std::fprintf(stderr, "tagwisp: Error saving session! (%s)\n",
                     QFile::encodeName(TrimmedPath(engine.settings.SessionFile)).constData());
        ShowCentredMessage(context.boxes, QStringLiteral("Error saving session!"), kStyleError,
                           QStringLiteral("Save Session"));
    }
    CloseAllBoxes(context.boxes.boxes);
    CloseTraceConsole(context.traceConsole);
}

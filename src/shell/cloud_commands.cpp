/*
 * Carries out the file commands of the main window: new, open, save, save as and the recent
 * clouds. Whatever would replace the open cloud first passes ConfirmUnsavedChanges, whose false
 * result stops the command. Saves end in SaveCloud, which writes under CFNname and reports to
 * CloudSavedAs; opens end in OpenCloudFile, which reads everything before it touches the open
 * cloud. CFNname and NewCloudUnsaved together tell whether the held name belongs to the cloud on
 * screen.
 */
#include "shell/cloud_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "platform/widgets/message_box.h"

#include "document/cloud_file.h"
#include "document/new_cloud.h"
#include "document/session.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine_drawing.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/command_context.h"
#include "shell/command_router.h"
#include "shell/command_table.h"
#include "shell/recent_clouds.h"
#include "shell/undo_commands.h"
#include "shell/window_layout.h"
#include "source/text_box.h"

namespace {

const char* const kCloudFilter = "Cloud Data (*.twc)";

FileDialogRequest CloudFileRequest(CommandContext& context, bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = save ? QString() : QStringLiteral("Open Cloud");
    request.filter = QString::fromLatin1(kCloudFilter);
    request.defaultSuffix = QStringLiteral("twc");
    // Both dialogs start from the current cloud's path, whether or not that cloud has been saved
    // under it yet.
    request.initialPath = TrimmedPath(context.engine.settings.CFNname);
    return request;
}

// A chosen path as the settings hold it (UTF-8); empty when it would not read
// back as the same path, since such a name would open or write some other file.
std::string HeldPath(const QString& path) {
    // A name holding half a surrogate pair, for example, has no UTF-8 form and comes back changed,
    // so it is turned down.
    const std::string held = ToUtf8(path);
    return FromUtf8(held) == path ? held : std::string();
}

void ShowFileProblem(CommandContext& context, const QString& text, const QString& path,
                     const QString& caption) {
    ShowCentredMessage(context.boxes,
                       text + QStringLiteral("\n\n") + QDir::toNativeSeparators(path), kStyleError,
                       caption);
}

// The status line describes the opened cloud as a Create would have: its
// counts as the file holds them (the draw has just counted the visible words),
// no tries in this run, and nothing for a cloud of no words.
void ShowOpenedCloudCounts(CommandContext& context) {
    const CloudSettings& s = context.engine.doc->Settings;
    // Both counts must be 0 for an empty line: a source of 120 words of which none made the cloud
    // still gets its counts shown.
    const bool noWords = s.WordsInSource == 0 && s.CloudWordCount == 0;
    context.engine.host->SetStatusText(noWords ? QString() : CreateStatusText(s, 0));
}

QString CloudNameForQuestion(const CommandContext& context) {
    const QString path = QString::fromStdString(context.engine.settings.CFNname).trimmed();
    // "clouds/sky.twc" is asked about as "sky.twc"; a path ending in a slash has no file name and
    // is shown whole.
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

}  // namespace

bool SaveCommandCloud(CommandContext& context) {
    TRACE_ENTRY();
    // The name is still that of the cloud open before New: writing under it
    // would replace that cloud.
    if (context.engine.settings.NewCloudUnsaved == 1) return SaveCloudAs(context);
    return SaveCloud(context);
}

// Writes the document together with the text box's bytes, as the file holds both. The flag, the
// recent list and the saved mark change only after a successful write; a failed one is reported
// here, so callers need only the result.
bool SaveCloud(CommandContext& context) {
    TRACE_ENTRY();
    const QString path = TrimmedPath(context.engine.settings.CFNname);
    if (WriteCloudFile(*context.engine.doc, TextBoxBytes(context.textBox), path, FileOwner::User)) {
        context.engine.settings.NewCloudUnsaved = 0;
        CloudSavedAs(context, context.engine.settings.CFNname);
        return true;
    }
    ShowFileProblem(context, QStringLiteral("The cloud could not be saved to this file:"), path,
                    QStringLiteral("Save Cloud"));
    return false;
}

// ConfirmUnsavedChanges passes this result on, so a failed save or a cancelled file dialog keeps
// the open cloud from being replaced.
bool SaveCloudChanges(CommandContext& context) {
    return SaveCommandCloud(context);
}

void OpenCloud(CommandContext& context) {
    TRACE_ENTRY();
    // The question comes before the file dialog; a save made here stands even if no file is chosen
    // afterwards.
    if (!ConfirmUnsavedChanges(context)) return;
    const QString chosen = ChooseFile(context.fileDialogs, CloudFileRequest(context, false));
    if (chosen.isEmpty()) return;
    OpenCloudFile(context, chosen);
}

bool OpenCloudFile(CommandContext& context, const QString& chosen) {
    TRACE_ENTRY();
    const std::string held = HeldPath(chosen);
    // The file is read into a document and a text of its own, so a failed read leaves the open
    // cloud, its name and the text box as they were.
    auto loaded = std::make_unique<CloudDocument>();
    std::string text;
    // A path that cannot be held counts as unreadable without the file being opened.
    const CloudFileRead read =
        held.empty() ? CloudFileRead::Unreadable : ReadCloudFile(*loaded, text, chosen);
    if (read == CloudFileRead::TooShort) {
        ShowFileProblem(
            context,
            QStringLiteral("This file is not a cloud file: it is too short to hold a cloud."),
            chosen, QStringLiteral("Open Cloud"));
        return false;
    }
    if (read != CloudFileRead::Loaded) {
        ShowFileProblem(context, QStringLiteral("The cloud could not be read from this file:"),
                        chosen, QStringLiteral("Open Cloud"));
        return false;
    }
    // From here on the new cloud takes over. The document is assigned in place, so references to
    // *engine.doc held elsewhere go on seeing the current one. It must be filled before the
    // refresh, which derives fonts, gradient and pictures from it, and those must be ready before
    // the draw.
    Engine& engine = context.engine;
    engine.settings.CFNname = held;
    engine.settings.NewCloudUnsaved = 0;
    UpdateCaption(context);
    *engine.doc = *loaded;
    SetTextBoxBytes(context.textBox, text);
    RefreshFromSettings(context);
    DrawCloud(engine);
    ShowOpenedCloudCounts(context);
    RememberRecentCloud(engine.settings.RecentClouds, held);
    return true;
}

void NewCloud(CommandContext& context) {
    TRACE_ENTRY();
    if (!ConfirmUnsavedChanges(context)) return;
    // This question comes even when nothing was unsaved; any answer but OK leaves the open cloud
    // in place.
    if (ShowCentredMessage(context.boxes, QStringLiteral("Are you sure?"), kStyleConfirm,
                           QStringLiteral("New Cloud")) != kAnswerOk)
        return;
    SetTextBoxBytes(context.textBox, "Tagwisp");
    ResetCloud(*context.engine.doc, ProgramFolder());
    // CFNname keeps the former cloud's path, and this flag is what sends the next save through
    // SaveCloudAs.
    context.engine.settings.NewCloudUnsaved = 1;
    RefreshFromSettings(context);
    CreateCloud(context.engine);
}

bool SaveCloudAs(CommandContext& context) {
    TRACE_ENTRY();
    const QString chosen = ChooseFile(context.fileDialogs, CloudFileRequest(context, true));
    if (chosen.isEmpty()) return false;
    // The path is checked before the settings change, so a name that cannot be held leaves the
    // current one in force.
    const std::string held = HeldPath(chosen);
    if (held.empty()) {
        ShowFileProblem(context, QStringLiteral("The cloud could not be saved to this file:"),
                        chosen, QStringLiteral("Save Cloud As"));
        return false;
    }
    // SaveCloud takes its path from the settings, so the chosen name has to be there before the
    // call.
    context.engine.settings.CFNname = held;
    UpdateCaption(context);
    return SaveCloud(context);
}

bool ConfirmUnsavedChanges(CommandContext& context) {
    TRACE_ENTRY();
    UndoHistory* history = context.history.get();
    // A window without an undo history has no record of changes and goes on without asking.
    if (!history || !history->Modified()) return true;
    const int answer = ShowCentredMessage(
        context.boxes, QStringLiteral("Save changes to %1?").arg(CloudNameForQuestion(context)),
        kStyleSaveChanges, QStringLiteral("Tagwisp"));
    if (answer == kAnswerDiscard) return true;
    // Only a discard or a completed save lets the caller go on; cancelling or any other answer
    // stops it.
    if (answer != kAnswerSave) return false;
    return SaveCloudChanges(context);
}

void CloudSavedAs(CommandContext& context, const std::string& name) {
    RememberRecentCloud(context.engine.settings.RecentClouds, name);
    // The mark is set before UpdateUndoState so that the state shown already counts the cloud as
    // saved.
    if (context.history) context.history->MarkSaved();
    UpdateUndoState(context);
}

void OpenRecentCloud(CommandContext& context, int index) {
    TRACE_ENTRY();
    std::vector<std::string>& recent = context.engine.settings.RecentClouds;
    if (index < 0 || index >= static_cast<int>(recent.size())) return;
    // The name is copied because the list can change while it is in use: ForgetRecentCloud is
    // handed both, and a save made from the question below puts another cloud on the list, after
    // which `index` might mean a different entry.
    const std::string name = recent[size_t(index)];
    const QString path = FromUtf8(name);
    // A missing file is dropped from the list before the question about unsaved changes, so nobody
    // is asked to save for an open that cannot happen.
    if (!QFileInfo(path).isFile()) {
        ForgetRecentCloud(recent, name);
        ShowFileProblem(context, QStringLiteral("This cloud file no longer exists:"), path,
                        QStringLiteral("Recent Clouds"));
        return;
    }
    if (!ConfirmUnsavedChanges(context)) return;
    OpenCloudFile(context, path);
}

void FillRecentCloudsMenu(const CommandContext& context, QMenu* menu) {
    menu->clear();
    const std::vector<std::string>& recent = context.engine.settings.RecentClouds;
    if (recent.empty()) {
        // The disabled entry keeps the menu from being empty and carries no command number.
        menu->addAction(QStringLiteral("No Recent Clouds"))->setEnabled(false);
        return;
    }
    // The limit holds even when the settings carry a longer list, so that item numbers stay within
    // the recent cloud commands.
    for (size_t i = 0; i < recent.size() && i < size_t(kRecentCloudLimit); ++i) {
        const QString path = QDir::toNativeSeparators(FromUtf8(recent[i]));
        // The number is filled in before the path, so a path that contains "%1" itself is not
        // taken for a placeholder. The first item reads "&1" and then its path, which makes 1 its
        // shortcut key in the menu.
        QAction* item = menu->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(path));
        item->setData(kCmdRecentCloudFirst + static_cast<int>(i));
    }
}

void RegisterCloudFileCommands(CommandRouter& router, CommandContext& context) {
    // The menu is filled from the list as it stands at each call, so saves and opens show up
    // without registering again. The callbacks here hold `context` by reference, and it must
    // outlive both the router and the menus.
    context.menus.fillRecentClouds = [&context](QMenu* menu) {
        FillRecentCloudsMenu(context, menu);
    };
    // Undoes the numbering of FillRecentCloudsMenu: the third item carries kCmdRecentCloudFirst +
    // 2 and arrives here as index 2.
    router.RegisterRange(kCmdRecentCloudFirst, kCmdRecentCloudLast, [&context](int id, int) {
        OpenRecentCloud(context, id - kCmdRecentCloudFirst);
    });
    // The result is dropped because SaveCloud and SaveCloudAs have already shown any failure.
    router.Register(kCmdSave, [&context](int, int) { SaveCommandCloud(context); });
    router.Register(kCmdOpen, [&context](int, int) { OpenCloud(context); });
    router.Register(kCmdNew, [&context](int, int) { NewCloud(context); });
    router.Register(kCmdSaveCloudAs, [&context](int, int) { SaveCloudAs(context); });
}

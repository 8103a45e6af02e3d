#include "shell/cloud_commands.h"

#include <QDir>

#include "document/cloud_file.h"
#include "document/session.h"
#include "pipeline/create_cloud.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/main_window.h"

namespace {

const char* const kCloudFilter = "Cloud Data (*.twc)";

FileDialogRequest CloudFileRequest(MainWindow& window, bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = save ? QString() : QStringLiteral("Open Cloud");
    request.filter = QString::fromLatin1(kCloudFilter);
    request.defaultSuffix = QStringLiteral("twc");
    request.initialPath = TrimmedPath(window.engine.settings.CFNname);
    return request;
}

// A chosen path as the settings hold it (UTF-8); empty when it would not read
// back as the same path, since such a name would open or write some other file.
std::string HeldPath(const QString& path) {
    const std::string held = ToUtf8(path);
    return FromUtf8(held) == path ? held : std::string();
}

void ShowFileProblem(const QString& text, const QString& path, const QString& caption) {
    ShowCentredMessage(text + QStringLiteral("\n\n") + QDir::toNativeSeparators(path), kStyleError,
                       caption);
}

// The status line describes the opened cloud as a Create would have: its
// counts as the file holds them (the draw has just counted the visible words),
// no tries in this run, and nothing for a cloud of no words.
void ShowOpenedCloudCounts(MainWindow& window) {
    const CloudSettings& s = window.engine.doc->Settings;
    const bool noWords = s.WordsInSource == 0 && s.CloudWordCount == 0;
    window.SetStatusText(noWords ? QString() : CreateStatusText(s, 0));
}

}  // namespace

void SaveCommandCloud(MainWindow& window) {
    TRACE_ENTRY();
    // The name is still that of the cloud open before New: writing under it
    // would replace that cloud.
    if (window.engine.settings.NewCloudUnsaved == 1)
        SaveCloudAs(window);
    else
        SaveCloud(window);
}

void SaveCloud(MainWindow& window) {
    TRACE_ENTRY();
    const QString path = TrimmedPath(window.engine.settings.CFNname);
    if (WriteCloudFile(*window.engine.doc, window.SourceBytes(), path, FileOwner::User)) {
        window.engine.settings.NewCloudUnsaved = 0;
        return;
    }
    ShowFileProblem(QStringLiteral("The cloud could not be saved to this file:"), path,
                    QStringLiteral("Save Cloud"));
}

void OpenCloud(MainWindow& window) {
    TRACE_ENTRY();
    const QString chosen = ChooseFile(&window, CloudFileRequest(window, false));
    if (chosen.isEmpty()) return;
    OpenCloudFile(window, chosen);
}

void OpenCloudFile(MainWindow& window, const QString& chosen) {
    TRACE_ENTRY();
    const std::string held = HeldPath(chosen);
    auto loaded = std::make_unique<CloudDocument>();
    std::string text;
    const CloudFileRead read =
        held.empty() ? CloudFileRead::Unreadable : ReadCloudFile(*loaded, text, chosen);
    if (read == CloudFileRead::TooShort) {
        ShowFileProblem(
            QStringLiteral("This file is not a cloud file: it is too short to hold a cloud."),
            chosen, QStringLiteral("Open Cloud"));
        return;
    }
    if (read != CloudFileRead::Loaded) {
        ShowFileProblem(QStringLiteral("The cloud could not be read from this file:"), chosen,
                        QStringLiteral("Open Cloud"));
        return;
    }
    Engine& engine = window.engine;
    engine.settings.CFNname = held;
    engine.settings.NewCloudUnsaved = 0;
    UpdateCaption(window);
    *engine.doc = *loaded;
    window.SetSourceBytes(text);
    RefreshFromSettings(window);
    Draw(window);
    ShowOpenedCloudCounts(window);
}

void NewCloud(MainWindow& window) {
    TRACE_ENTRY();
    if (ShowCentredMessage(QStringLiteral("Are you sure?"), kStyleConfirm,
                           QStringLiteral("New Cloud")) != kAnswerOk)
        return;
    window.SetSourceBytes("Tagwisp");
    ResetCloud(*window.engine.doc, ProgramFolder());
    window.engine.settings.NewCloudUnsaved = 1;
    RefreshFromSettings(window);
    Create(window);
}

void SaveCloudAs(MainWindow& window) {
    TRACE_ENTRY();
    const QString chosen = ChooseFile(&window, CloudFileRequest(window, true));
    if (chosen.isEmpty()) return;
    const std::string held = HeldPath(chosen);
    if (held.empty()) {
        ShowFileProblem(QStringLiteral("The cloud could not be saved to this file:"), chosen,
                        QStringLiteral("Save Cloud As"));
        return;
    }
    window.engine.settings.CFNname = held;
    UpdateCaption(window);
    SaveCloud(window);
}

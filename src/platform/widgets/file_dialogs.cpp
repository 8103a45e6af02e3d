/*
 * Builds one QFileDialog from a request, runs it and returns a single path. An owner's responder
 * answers in place of the dialog, before any widget is created.
 */
#include "platform/widgets/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "platform/trace.h"
#include "platform/widgets/frame_position.h"

QList<QUrl> UserFolderUrls() {
    QList<QUrl> urls;
    for (auto location : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                          QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation,
                          QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        const QUrl url = QUrl::fromLocalFile(folder);
        // An undetermined location comes back empty, and several locations can resolve to the same
        // folder, which is then listed once.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !urls.contains(url)) urls.append(url);
    }
    urls.append(QUrl::fromLocalFile(QStringLiteral("/")));
    return urls;
}

QString ChooseFile(const FileDialogOwner& owner, const FileDialogRequest& request,
                   QString* chosenFilter) {
    TRACE_ENTRY();
    // Filled in before the early returns, so a responder or a cancel leaves the requested filter
    // here; only an accepted dialog replaces it.
    if (chosenFilter) *chosenFilter = request.selectedFilter;
    if (owner.responder) return owner.responder(request);
    QFileDialog dialog(owner.window, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setSidebarUrls(UserFolderUrls());
    if (!request.initialPath.isEmpty()) {
        // Splits "/data/a.twc" into folder "/data" and name "a.twc"; a bare name is resolved
        // against the current directory.
        const QFileInfo initial(request.initialPath);
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    if (request.topLeft) PlaceFrameAt(&dialog, *request.topLeft);
    if (dialog.exec() != QDialog::Accepted) return {};
    if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

#pragma once
// The open and save file dialogs: Qt's own dialogs, so titles, positions and
// filters behave the same on every desktop. Filters are in Qt's form, patterns
// separated by blanks ("Cloud Data (*.twc)").

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

struct FileDialogRequest {
    bool save = false;  // save dialog (asks before overwriting) or open dialog (file must exist)
    QString title;      // empty: the dialog's default title
    QString filter;     // several filters separated by ";;"
    QString selectedFilter;         // the one shown first; empty: the first
    QString defaultSuffix;          // without the dot
    QString initialPath;            // initial file name and folder
    std::optional<QPoint> topLeft;  // screen position; none: centred over the owner
};

// The side bar of both dialogs: the user's home, desktop, documents, pictures
// and downloads folders that exist, then the file system's root.
QList<QUrl> UserFolderUrls();

// The window that owns a window's file dialogs, and what plays the user at
// them: while `responder` is set no dialog is shown and its answer is taken
// (tests); each window has its own.
struct FileDialogOwner {
    QWidget* window = nullptr;
    std::function<QString(const FileDialogRequest&)> responder;
};

// Shows the dialog owned by `owner` and returns the chosen path, or the empty
// text when the user cancels. `chosenFilter`, when given, receives the filter
// shown when the dialog closed (the request's selected filter under a
// responder).
QString ChooseFile(const FileDialogOwner& owner, const FileDialogRequest& request,
                   QString* chosenFilter = nullptr);

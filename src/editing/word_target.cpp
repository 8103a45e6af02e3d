#include "editing/word_target.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "platform/trace.h"

namespace {

// File types whose default handler runs the file instead of showing it.
constexpr const char* kProgramTypes[] = {
    "application/x-executable",   "application/x-pie-executable",
    "application/x-sharedlib",    "application/x-desktop",
    "application/x-shellscript",  "application/x-ms-dos-executable",
    "application/x-msdownload",   "application/x-msi",
    "application/x-java-archive", "application/vnd.microsoft.portable-executable",
    "application/x-ms-shortcut",  "application/x-appimage",
};

bool IsProgramType(const QString& path) {
    QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char* name : kProgramTypes)
        if (type.inherits(QString::fromLatin1(name))) return true;
    return false;
}

bool HasLauncherSuffix(const QString& path) {
    return path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive);
}

std::optional<QUrl> LocalFileAddress(const QFileInfo& info) {
    if (IsLauncherFile(info.filePath())) return std::nullopt;
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

// A file: address names a file of this machine when its host is empty or
// "localhost"; that file is what gets checked and opened. Any other host would
// be reached over the network by the desktop's handler, so it opens nothing.
std::optional<QUrl> LocalFileUrl(QUrl url) {
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (IsLauncherFile(url.path(QUrl::FullyDecoded))) return std::nullopt;
    url.setHost(QString());
    return url;
}

bool IsOpenableScheme(const QString& scheme) {
    static const QString kSchemes[] = {"http", "https", "ftp", "mailto", "file"};
    for (const QString& s : kSchemes)
        if (scheme.compare(s, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool IsLauncherFile(const QString& path) {
    TRACE_ENTRY();
    QFileInfo info(path);
    if (!info.exists() || info.isDir()) return false;
    if (info.isExecutable() || HasLauncherSuffix(path)) return true;
    QString resolved = info.canonicalFilePath();
    if (HasLauncherSuffix(resolved)) return true;
    return IsProgramType(resolved.isEmpty() ? path : resolved);
}

std::optional<QUrl> TargetAddress(const QString& target) {
    TRACE_ENTRY();
    if (target.isEmpty()) return std::nullopt;
    QFileInfo info(target);
    if (info.exists()) return LocalFileAddress(info);
    QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || !IsOpenableScheme(url.scheme())) return std::nullopt;
    if (url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0)
        return LocalFileUrl(url);
    return url;
}

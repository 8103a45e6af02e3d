#include "document/session.h"

#include <QFile>
#include <QFileInfo>

#include "document/cloud_file.h"
#include "document/new_cloud.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

QString TrimmedPath(std::string_view name) {
    TRACE_ENTRY();
    size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return QString();
    size_t last = name.find_last_not_of(' ');
    return FromUtf8(name.substr(first, last - first + 1));
}

namespace {

// Moves a session file that holds no cloud out of the way, so that the close
// does not write over what may be someone's file, and the next start does not
// find it again. An older file set aside goes.
void SetAside(const QString& path, SessionRestore& result) {
    result.tooShort = path;
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    if (QFile::rename(path, aside)) result.setAsideAs = aside;
}

}  // namespace

bool SaveSession(const CloudDocument& doc, const AppSettings& settings, std::string_view text) {
    TRACE_ENTRY();
    EnsureWorkFolders();
    const QString path = TrimmedPath(settings.SessionFile);
    if (path.isEmpty()) return false;
    return WriteCloudFile(doc, text, path, FileOwner::Program);
}

SessionRestore RestoreSession(CloudDocument& doc, AppSettings& settings, std::string& text) {
    TRACE_ENTRY();
    SessionRestore result;
    const QString path = TrimmedPath(settings.SessionFile);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const CloudFileRead read = ReadCloudFile(doc, text, path);
        if (read == CloudFileRead::Loaded) {
            result.restored = true;
            return result;
        }
        if (read == CloudFileRead::TooShort) SetAside(path, result);
    }
    settings.CFNname = DefaultCloudName();
    ResetCloud(doc, ProgramFolder());
    return result;
}

QString CaptionText(const AppSettings& settings) {
    TRACE_ENTRY();
    QString caption = QStringLiteral("Tagwisp ") + QStringLiteral("1.01");
    if (settings.ShowName == 1) caption += QStringLiteral("   ") + FromUtf8(settings.CFNname);
    return caption;
}

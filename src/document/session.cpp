#include "document/session.h"

#include <QFileInfo>

#include "document/cloud_file.h"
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

bool SaveSession(const CloudDocument& doc, const AppSettings& settings, std::string_view text) {
    TRACE_ENTRY();
    EnsureWorkFolders();
    const QString path = TrimmedPath(settings.SessionFile);
    if (path.isEmpty()) return false;
    return WriteCloudFile(doc, text, path, FileOwner::Program);
}

bool RestoreSession(CloudDocument& doc, AppSettings& settings, std::string& text) {
    TRACE_ENTRY();
    const QString path = TrimmedPath(settings.SessionFile);
    if (!path.isEmpty() && QFileInfo(path).isFile() && ReadCloudFile(doc, text, path)) return true;
    settings.CFNname = DefaultCloudName();
    ResetCloud(doc, ProgramFolder());
    return false;
}

QString CaptionText(const AppSettings& settings) {
    TRACE_ENTRY();
    QString caption = QStringLiteral("Tagwisp ") + QStringLiteral("1.01");
    if (settings.ShowName == 1) caption += QStringLiteral("   ") + FromUtf8(settings.CFNname);
    return caption;
}

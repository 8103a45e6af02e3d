#include "document/cloud_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "platform/file_write.h"
#include "platform/program_folder.h"
#include "platform/trace.h"

void EnsureWorkFolders() {
    TRACE_ENTRY();
    QDir folder(ProgramFolderPath());
    for (const char* name : {"temp", "files", "masks"})
        if (!QFileInfo(folder.filePath(name)).isDir()) folder.mkdir(name);
}

bool WriteCloudFile(const CloudDocument& doc, std::string_view text, const QString& path,
                    FileOwner owner) {
    TRACE_ENTRY();
    QSaveFile file(path);
    ApplyWriteRule(file, owner);
    if (!file.open(QIODevice::WriteOnly)) return false;
    auto image = DocumentBytes(doc);
    const auto imageSize = static_cast<qint64>(image.size());
    const auto textSize = static_cast<qint64>(text.size());
    if (file.write(reinterpret_cast<const char*>(image.data()), imageSize) != imageSize ||
        file.write(text.data(), textSize) != textSize) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool ReadCloudFile(CloudDocument& doc, std::string& text, const QString& path) {
    TRACE_ENTRY();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    auto image = DocumentBytes(doc);
    const size_t imageBytes = std::min(static_cast<size_t>(bytes.size()), image.size());
    std::memcpy(image.data(), bytes.constData(), imageBytes);
    std::memset(image.data() + imageBytes, 0, image.size() - imageBytes);
    text.assign(bytes.constData() + imageBytes, static_cast<size_t>(bytes.size()) - imageBytes);
    BringIntoRange(doc);
    return true;
}

void BringIntoRange(CloudDocument& doc) {
    TRACE_ENTRY();
    CloudSettings& s = doc.Settings;
    s.CloudWordCount = std::clamp(s.CloudWordCount, 0, kMaxCloudWords);
    // The program tests some switches for "not 0" and shows them checked for
    // "1", and flips them by exclusive-or with 1; any other value would make
    // the two disagree for good.
    for (int32_t* flag :
         {&s.HideExcludedWords, &s.FontItalic, &s.FontBold, &s.AllowRotation, &s.ShowFrequency,
          &s.UseBGImage, &s.GrayScale, &s.DrawBoundary, &s.Baseline, &s.MaskAsBGImage,
          &s.FastRemoval, &s.FixedFont, &s.CloudLock})
        *flag = *flag != 0 ? 1 : 0;
}

std::string DefaultCloudName() {
    TRACE_ENTRY();
    return ProgramFolder() + "temp/default.twc";
}

std::string DefaultSessionName() {
    TRACE_ENTRY();
    return ProgramFolder() + "temp/session.twc";
}

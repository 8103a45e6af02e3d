#include "document/cloud_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>

#include "document/document_text.h"
#include "platform/text_codec.h"

#include "platform/file_write.h"
#include "platform/program_folder.h"
#include "platform/trace.h"

void EnsureWorkFolders() {
    TRACE_ENTRY();
    QDir folder(ProgramFolderPath());
    for (const char* name : {"temp", "files", "masks"})
        if (!QFileInfo(folder.filePath(name)).isDir()) folder.mkdir(name);
}

namespace {

// What a cloud file holds for `doc` and its UTF-8 source text: a code-page
// document whenever everything fits the code page, a UTF-8 one otherwise.
// `converted` holds the re-encoded copy when the document in memory is not
// already in the encoding to write.
struct StoredCloud {
    const CloudDocument* doc = nullptr;
    std::unique_ptr<CloudDocument> converted;
    std::string codePageText;
    std::string_view text;
};

StoredCloud CloudToStore(const CloudDocument& doc, std::string_view text) {
    StoredCloud stored;
    const bool codePage = FitsCodePageDocument(doc, text);
    stored.doc = &doc;
    if (codePage == IsUtf8Document(doc)) {
        stored.converted = std::make_unique<CloudDocument>(doc);
        if (codePage)
            ConvertToCodePage(*stored.converted);
        else
            ConvertToUtf8(*stored.converted);
        stored.doc = stored.converted.get();
    }
    stored.text = text;
    if (codePage && !IsAscii(text)) {
        stored.codePageText = *Utf8ToCodePage(text);
        stored.text = stored.codePageText;
    }
    return stored;
}

}  // namespace

bool WriteCloudFile(const CloudDocument& doc, std::string_view text, const QString& path,
                    FileOwner owner) {
    TRACE_ENTRY();
    QSaveFile file(path);
    ApplyWriteRule(file, owner);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const StoredCloud stored = CloudToStore(doc, text);
    auto image = DocumentBytes(*stored.doc);
    const auto imageSize = static_cast<qint64>(image.size());
    const auto textSize = static_cast<qint64>(stored.text.size());
    if (file.write(reinterpret_cast<const char*>(image.data()), imageSize) != imageSize ||
        file.write(stored.text.data(), textSize) != textSize) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

CloudFileRead ReadCloudFile(CloudDocument& doc, std::string& text, const QString& path) {
    TRACE_ENTRY();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return CloudFileRead::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return CloudFileRead::Unreadable;
    auto image = DocumentBytes(doc);
    if (static_cast<size_t>(bytes.size()) < image.size()) return CloudFileRead::TooShort;
    std::memcpy(image.data(), bytes.constData(), image.size());
    BringIntoRange(doc);
    const std::string_view stored(bytes.constData() + image.size(),
                                  static_cast<size_t>(bytes.size()) - image.size());
    text = IsUtf8Document(doc) ? ValidUtf8(stored) : CodePageToUtf8(stored);
    return CloudFileRead::Loaded;
}

void BringIntoRange(CloudDocument& doc) {
    TRACE_ENTRY();
    CloudSettings& s = doc.Settings;
    s.CloudWordCount = std::clamp(s.CloudWordCount, 0, kMaxCloudWords);
    // Only 1 marks a UTF-8 document; any other value reads as the code page.
    if (s.TextEncoding != kUtf8Text) s.TextEncoding = kCodePageText;
    // The program tests some switches for "not 0" and shows them checked for
    // "1", and flips them by exclusive-or with 1; any other value would make
    // the two disagree for good.
    for (int32_t* flag :
         {&s.HideExcludedWords, &s.FontItalic, &s.FontBold, &s.AllowRotation, &s.ShowFrequency,
          &s.UseBGImage, &s.GrayScale, &s.DrawBoundary, &s.Baseline, &s.MaskAsBGImage,
          &s.FastRemoval, &s.FixedFont, &s.CloudLock, &s.FitAllWords, &s.KeepColours,
          &s.FillCanvas, &s.ReadableColours})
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

#include "source/import_text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "pipeline/engine.h"
#include "platform/codepage.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/step_window.h"
#include "source/text_box.h"

namespace {

constexpr qint64 kReadPiece = qint64(4) << 20;

// Reads the file under `path` piece by piece, without keeping it whole. Each
// piece but the last ends between two UTF-8 characters (when the bytes are
// UTF-8 at all); what follows that point comes back at the start of the next
// piece. `take` returns false to stop reading. False when the file cannot be
// read, `take` stopped or the step was cancelled.
bool ForEachFilePiece(const QString& path, StepProgress& progress, int64_t doneBefore,
                      int64_t totalBefore,
                      const std::function<bool(std::string_view piece)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const int64_t size = file.size();
    // The bytes carried over from the piece before, then the ones read after them.
    QByteArray buffer;
    qsizetype carried = 0;
    int64_t read = 0;
    while (!progress.Cancelled()) {
        buffer.resize(carried + kReadPiece);
        const qint64 got = file.read(buffer.data() + carried, kReadPiece);
        if (got < 0 || file.error() != QFileDevice::NoError) return false;
        read += got;
        const std::string_view bytes(buffer.constData(), size_t(carried + got));
        if (got == 0) return bytes.empty() || take(bytes);
        std::string_view piece = CutUtf8(bytes, bytes.size() - std::min<size_t>(3, bytes.size()));
        // No UTF-8 holds more than three continuation bytes in a row; bytes that do are cut
        // anywhere.
        if (bytes.size() - piece.size() > 6) piece = bytes;
        if (!take(piece)) return false;
        carried = qsizetype(bytes.size() - piece.size());
        std::memmove(buffer.data(), buffer.constData() + piece.size(), size_t(carried));
        progress.Report(doneBefore + read, totalBefore + std::max(size, read));
    }
    return false;
}

enum class FileText { Utf8, CodePage };

// The file's text as DecodeTextFile reads it, made ready for the box piece by
// piece and handed to `thread`. The file is read as UTF-8 (a leading byte-order
// mark dropped) while its bytes are UTF-8, and read again as code-page text from
// the first piece that is not.
std::optional<TextBoxContent> ReadTextContent(const QString& path, StepProgress& progress,
                                              QThread* thread, bool& readable) {
    const qint64 size = QFileInfo(path).size();
    int64_t readBefore = 0;
    for (const FileText kind : {FileText::Utf8, FileText::CodePage}) {
        TextBoxContent content(size);
        bool first = true;
        bool valid = true;
        int64_t taken = 0;
        readable = ForEachFilePiece(path, progress, readBefore, readBefore,
                                    [&](std::string_view piece) {
            taken += int64_t(piece.size());
            if (kind == FileText::CodePage) {
                content.Append(DecodeCodePage(piece));
                return true;
            }
            if (first && piece.substr(0, 3) == "\xEF\xBB\xBF") piece.remove_prefix(3);
            first = false;
            valid = IsAscii(piece) || IsValidUtf8(piece);  // the first is quicker
            if (valid) content.Append(FromUtf8(piece));
            return valid;
        });
        if (!valid) {
            readBefore = taken;
            continue;
        }
        if (!readable) return std::nullopt;
        content.Finish(thread);
        return content;
    }
    return std::nullopt;
}

enum class Imported { Text, Unreadable, Cancelled };

// Reads and prepares the file's text beside the window, with the progress
// window and its Cancel for a big file.
Imported ReadTextFile(const QString& path, QThread* thread, int progressAfterMs,
                      std::optional<TextBoxContent>& content) {
    bool readable = true;
    StepWindow step(QStringLiteral("Reading the text ..."), progressAfterMs);
    const bool finished = step.RunAside([&](StepProgress& progress) {
        content = ReadTextContent(path, progress, thread, readable);
    });
    if (!finished) return Imported::Cancelled;
    return readable && content ? Imported::Text : Imported::Unreadable;
}

}  // namespace

bool ImportFileIntoTextBox(QPlainTextEdit* box, const QString& path, int progressAfterMs) {
    TRACE_ENTRY();
    // Only plain files: a folder, a device or a pipe is no text and could block the program.
    std::optional<TextBoxContent> content;
    const Imported imported = QFileInfo(path).isFile()
                                  ? ReadTextFile(path, box->thread(), progressAfterMs, content)
                                  : Imported::Unreadable;
    switch (imported) {
        case Imported::Text:
            SetTextBoxContent(box, std::move(*content));
            return true;
        case Imported::Unreadable:
            SetTextBoxText(box, u"");
            return false;
        case Imported::Cancelled:
            return false;
    }
    return false;
}

void ImportTextFile(Engine& engine, QPlainTextEdit* box, const FileDialogOwner& owner) {
    TRACE_ENTRY();
    FileDialogRequest request;
    request.title = "Open Cloud";
    request.filter = "Text Files (*.txt *.bas *.inc)";
    request.defaultSuffix = "txt";
    request.initialPath = FromUtf8(engine.settings.CFNname);
    const QString path = ChooseFile(owner, request);
    if (path.isEmpty()) return;
    ImportFileIntoTextBox(box, path);
}

bool DropCarriesFile(const QMimeData* data) {
    TRACE_ENTRY();
    return !FirstDroppedFile(data).isEmpty();
}

QString FirstDroppedFile(const QMimeData* data) {
    TRACE_ENTRY();
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl first = data->urls().constFirst();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

QString ResolveShortcut(const QString& path) {
    TRACE_ENTRY();
    const QFileInfo link(path);
    return link.isSymLink() ? link.symLinkTarget() : QString();
}

void ImportDroppedFiles(QPlainTextEdit* box, const QMimeData* data) {
    TRACE_ENTRY();
    QString path = FirstDroppedFile(data);
    if (path.endsWith(".lnk", Qt::CaseSensitive)) path = ResolveShortcut(path);
    ImportFileIntoTextBox(box, path);
}

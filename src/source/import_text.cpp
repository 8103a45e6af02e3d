#include "source/import_text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>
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

constexpr qint64 kReadPiece = qint64(8) << 20;
constexpr size_t kShowPiece = size_t(4) << 20;

// The whole file under `path`, read piece by piece; nothing when it cannot be
// read or the step was cancelled.
std::optional<QByteArray> ReadBytes(const QString& path, StepProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size);
    while (!progress.Cancelled()) {
        const QByteArray piece = file.read(kReadPiece);
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        if (piece.isEmpty()) return bytes;
        bytes += piece;
        progress.Report(bytes.size(), 2 * std::max(size, qint64(bytes.size())));
    }
    return std::nullopt;
}

// The text of `bytes`, read as DecodeTextFile reads it, made ready for the
// box piece by piece and handed to `thread`.
std::optional<TextBoxContent> ShowBytes(const QByteArray& bytes, StepProgress& progress,
                                        QThread* thread) {
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    std::string_view body = all.substr(0, 3) == "\xEF\xBB\xBF" ? all.substr(3) : all;
    const bool utf8 = IsValidUtf8(body);
    if (!utf8) body = all;
    TextBoxContent content(qsizetype(body.size()));
    while (!body.empty() && !progress.Cancelled()) {
        const std::string_view piece = utf8 ? CutUtf8(body, kShowPiece) : body.substr(0, kShowPiece);
        content.Append(utf8 ? FromUtf8(piece) : DecodeCodePage(piece));
        body.remove_prefix(piece.size());
        progress.Report(qint64(2 * all.size() - body.size()), qint64(2 * all.size()));
    }
    if (progress.Cancelled()) return std::nullopt;
    content.Finish(thread);
    return content;
}

enum class Imported { Text, Unreadable, Cancelled };

// Reads and prepares the file's text beside the window, with the progress
// window and its Cancel for a big file.
Imported ReadTextFile(const QString& path, QThread* thread, std::optional<TextBoxContent>& content) {
    bool readable = true;
    StepWindow step(QStringLiteral("Reading the text ..."));
    const bool finished = step.RunAside([&](StepProgress& progress) {
        const std::optional<QByteArray> bytes = ReadBytes(path, progress);
        readable = bytes.has_value() || progress.Cancelled();
        if (bytes) content = ShowBytes(*bytes, progress, thread);
    });
    if (!finished) return Imported::Cancelled;
    return readable && content ? Imported::Text : Imported::Unreadable;
}

}  // namespace

bool ImportFileIntoTextBox(QPlainTextEdit* box, const QString& path) {
    TRACE_ENTRY();
    // Only plain files: a folder, a device or a pipe is no text and could block the program.
    std::optional<TextBoxContent> content;
    const Imported imported =
        QFileInfo(path).isFile() ? ReadTextFile(path, box->thread(), content) : Imported::Unreadable;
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

void ImportTextFile(Engine& engine, QPlainTextEdit* box, QWidget* owner) {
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

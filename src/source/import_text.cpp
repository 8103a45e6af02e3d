#include "source/import_text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <string_view>

#include "pipeline/engine.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "source/text_box.h"

bool ImportFileIntoTextBox(QPlainTextEdit* box, const QString& path) {
    TRACE_ENTRY();
    // Only plain files: a folder, a device or a pipe is no text and could block the program.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        SetTextBoxText(box, u"");
        return false;
    }
    const QByteArray bytes = file.readAll();
    const bool read = file.error() == QFileDevice::NoError;
    std::string_view text =
        read ? std::string_view(bytes.constData(), size_t(bytes.size())) : std::string_view();
    SetTextBoxText(box, DecodeTextFile(text.substr(0, text.find('\0'))));
    return read;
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

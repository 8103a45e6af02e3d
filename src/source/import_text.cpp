#include "source/import_text.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <string_view>

#include "analysis/engine.h"
#include "platform/codepage.h"
#include "platform/trace.h"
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
    SetTextBoxBytes(
        box, read ? std::string_view(bytes.constData(), size_t(bytes.size())) : std::string_view());
    return read;
}

void ImportTextFile(Engine& engine, QPlainTextEdit* box, QWidget* owner) {
    TRACE_ENTRY();
    const QString current = DecodeCodePage(engine.settings.CFNname);
    QFileDialog dialog(owner, "Open Cloud");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("Text Files (*.txt *.bas *.inc)");
    dialog.setDefaultSuffix("txt");
    if (!current.isEmpty()) {
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(QFileInfo(current).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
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

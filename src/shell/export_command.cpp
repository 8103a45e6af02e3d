/*
 * Turns a cloud into a picture file through two dialogs and a background write. The saved choices
 * become checked options, which preselect the file dialog's filter and suggested name. The path
 * that comes back settles the format before the options dialog opens, and dismissing either dialog
 * ends the export with the settings untouched. The confirmed options go back into the settings and
 * then drive the drawing, whose error text, if any, is shown last.
 */
#include "shell/export_command.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "dialogs/export_dialog.h"
#include "pipeline/engine.h"
#include "platform/trace.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_box.h"
#include "shell/centred_boxes.h"
#include "shell/command_context.h"

namespace {

// Falls back to the first row for a format the table lacks, so the table must never be empty.
const FormatName& FormatRow(PictureFormat format) {
    for (const FormatName& f : PictureFormats())
        if (f.format == format) return f;
    return PictureFormats().front();
}

QString Filters() {
    QStringList filters;
    for (const FormatName& f : PictureFormats()) filters << QString::fromLatin1(f.filter);
    return filters.join(QStringLiteral(";;"));
}

// Matches the whole filter text, which works because Filters builds its entries from the same
// table. An empty or altered filter gives the fallback.
PictureFormat FormatOfFilter(const QString& filter, PictureFormat fallback) {
    for (const FormatName& f : PictureFormats())
        if (filter == QLatin1String(f.filter)) return f.format;
    return fallback;
}

// The current cloud's file name with the picture's extension, in its folder;
// the home folder for the default cloud.
QString SuggestedPath(const CommandContext& context, PictureFormat format) {
    const QFileInfo cloud(QString::fromStdString(context.engine.settings.CFNname));
    const QString extension = QString::fromLatin1(PictureFormatName(format));
    if (cloud.fileName().isEmpty() || cloud.completeBaseName() == QLatin1String("default"))
        return QDir::home().filePath(QStringLiteral("cloud.") + extension);
    // Only the last suffix is replaced: "trip.v2.twc" suggests "trip.v2." plus the picture's
    // extension, in the cloud's own folder.
    return cloud.absolutePath() + '/' + cloud.completeBaseName() + '.' + extension;
}

}  // namespace

ExportOptions ExportOptionsFromChoices(const ExportChoices& c) {
    TRACE_ENTRY();
    ExportOptions o;
    o.format = PictureFormatNamed(QString::fromStdString(c.Format)).value_or(PictureFormat::Png);
    // The scale must equal one of the offered values; a number between two of them becomes 1 and
    // is not rounded.
    const bool offered = std::find(std::begin(kExportScales), std::end(kExportScales), c.Scale) !=
                         std::end(kExportScales);
    o.scale = offered ? c.Scale : 1;
    o.width = c.Width > 0 && c.Width <= kMaxExportSide ? c.Width : 0;
    // Out-of-range numbers become 0 instead of being clamped: 2400 is kept, 2401 gives 0.
    o.dpi = c.Dpi > 0 && c.Dpi <= 2400 ? c.Dpi : 0;
    o.paper = PaperSizeNamed(QString::fromStdString(c.Paper)).value_or(PaperSize::A4);
    // Only exactly 1 switches a flag on; any other stored number reads as off.
    o.transparent = c.Transparent == 1;
    o.outlines = c.Outlines == 1;
    return o;
}

ExportChoices ChoicesFromExportOptions(const ExportOptions& o) {
    TRACE_ENTRY();
    ExportChoices c;
    c.kept = true;
    c.Format = PictureFormatName(o.format);
    c.Scale = static_cast<int32_t>(o.scale);
    c.Width = o.width;
    c.Dpi = o.dpi;
    c.Paper = PaperSizeName(o.paper);
    c.Transparent = o.transparent ? 1 : 0;
    c.Outlines = o.outlines ? 1 : 0;
    return c;
}

void ExportPicture(CommandContext& context) {
    TRACE_ENTRY();
    Engine& engine = context.engine;
    ExportOptions options = ExportOptionsFromChoices(engine.settings.Export);
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Export Picture");
    request.filter = Filters();
    request.selectedFilter = QString::fromLatin1(FormatRow(options.format).filter);
    request.initialPath = SuggestedPath(context, options.format);
    request.topLeft = context.window->frameGeometry().topLeft() + QPoint(100, 100);
    QString filter;
    QString path = ChooseFile(context.fileDialogs, request, &filter);
    if (path.isEmpty()) return;
    // The extension decides; a name without one of ours gets the filter's.
    if (const auto format = PictureFormatOfPath(path)) {
        options.format = *format;
    } else {
        // With no known extension, the options' earlier format stands if the filter is not
        // recognised either.
        options.format = FormatOfFilter(filter, options.format);
        path += '.' + QString::fromLatin1(PictureFormatName(options.format));
    }
    const std::optional<ExportOptions> chosen = AskExportOptions(context.exportOptions, options);
    if (!chosen) return;
    // Stored before the write, so the choices are remembered even when writing fails or is
    // cancelled.
    engine.settings.Export = ChoicesFromExportOptions(*chosen);
    // Drawn and written beside the window, which keeps painting; a Cancel
    // leaves no file and is no failure.
    QString error;
    engine.host->SetWaitPointer(true);
    // The step must be open before RunAside, which otherwise runs the work in a step window
    // without this label.
    engine.host->BeginStep(QStringLiteral("Exporting the picture ..."));
    engine.host->RunAside([&](StepProgress& progress) {
        error = WriteCloudPicture(engine.render, *engine.doc, path, *chosen, &progress);
    });
    engine.host->EndStep();
    engine.host->SetWaitPointer(false);
    // Shown only after EndStep, because a box opened inside a step could not be closed.
    if (!error.isEmpty())
        ShowCentredMessage(context.boxes, error, kStyleError, QStringLiteral("Export Picture"));
}

/*
 * Puts the program's pictures on the clipboard and saves the canvas picture as a bitmap. The copy
 * commands differ in the picture they pick, and all end in PutPictureOnClipboard, which encodes
 * the DIB once and wraps the same bytes as a bitmap file.
 */
#include "render/image_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/program_folder.h"
#include "platform/trace.h"
#include "render/picture_export.h"
#include "render/render_state.h"

void PutPictureOnClipboard(const QImage& picture,
                           const std::vector<std::pair<QString, QByteArray>>& more) {
    TRACE_ENTRY();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    const QByteArray block = DibBlock(picture);
    // A picture too large for the headers stops here too, with the clipboard already emptied.
    if (block.isEmpty()) return;
    const QByteArray file = BitmapFileOfDib(block);
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    mime->setData(QStringLiteral("image/bmp"), file);
    for (const auto& [type, bytes] : more) mime->setData(type, bytes);
    // The clipboard takes ownership of `mime`, so it is not deleted here.
    clipboard->setMimeData(mime);
}

void CopyCloudImageToClipboard(const RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    // With no canvas picture the clipboard is still emptied, but no PNG is encoded and no scene
    // built.
    if (render.CanvasPicture.isNull()) {
        PutPictureOnClipboard(render.CanvasPicture);
        return;
    }
    ExportOptions svg;
    svg.format = PictureFormat::Svg;
    PutPictureOnClipboard(render.CanvasPicture,
                          {{QStringLiteral("image/png"), PngBytes(render.CanvasPicture)},
                           {QStringLiteral("image/svg+xml"), CloudSvg(render, doc, svg)}});
}

void CopyBackgroundImageToClipboard(const RenderState& render) {
    TRACE_ENTRY();
    PutPictureOnClipboard(render.BackgroundBitmap);
}

void CopyMaskImageToClipboard(const RenderState& render) {
    TRACE_ENTRY();
    PutPictureOnClipboard(render.MaskBitmap.image);
}

void SaveCloudImageToFile(const RenderState& render) {
    TRACE_ENTRY();
    WriteBitmapFile(render.CanvasPicture, ProgramFolderPath() + "temp/tagwisp.bmp",
                    FileOwner::Program);
}

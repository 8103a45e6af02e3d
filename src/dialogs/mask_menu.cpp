/*
 * Fills a menu with the mask bitmaps of the program folder and applies the one chosen. The menu
 * itself is the only record of the files: an item's data holds its id and its label holds the file
 * name, so SelectMask finds the item by id and turns the label back into a name. The resulting
 * path goes into MaskName, from which OpenMaskFolder later takes the folder.
 */
#include "dialogs/mask_menu.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>
#include <algorithm>

#include "document/document_text.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/draw_cloud.h"

namespace {

// Menu labels treat "&" as a mnemonic mark; a file name shows it as it is.
QString LabelOf(const QString& fileName) {
    return QString(fileName).replace(QStringLiteral("&"), QStringLiteral("&&"));
}
// Undoes LabelOf exactly, because that doubles each "&": "a&&b.bmp" becomes "a&&&&b.bmp" and comes
// back as "a&&b.bmp".
QString FileNameOf(const QString& label) {
    return QString(label).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QAction* ItemOf(const QMenu* menu, int id) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == id) return action;
    return nullptr;
}

}  // namespace

QStringList MaskFileNames(const QString& folder) {
    TRACE_ENTRY();
    QDir dir(folder, "*.bmp", QDir::Name | QDir::IgnoreCase, QDir::Files);
    QStringList names;
    for (const QFileInfo& file : dir.entryInfoList())
        if (file.isFile() && !file.isHidden()) names.append(file.fileName());
    return names;
}

void RebuildMaskList(QMenu* maskList) {
    TRACE_ENTRY();
    // Goes by id, so items with other ids stay in the menu. removeAction only detaches an item,
    // hence the delete.
    for (int id = kNoMasksId; id <= kLastMaskId; ++id) {
        if (QAction* item = ItemOf(maskList, id)) {
            maskList->removeAction(item);
            delete item;
        }
    }
    int id = kFirstMaskId;
    for (const QString& name : MaskFileNames(ProgramFolderPath() + "masks")) {
        if (id > kLastMaskId) break;
        maskList->addAction(LabelOf(name))->setData(id++);
    }
    // An unchanged id means that no file was added.
    if (id == kFirstMaskId) maskList->addAction("<no masks found>")->setData(kNoMasksId);
}

void SelectMask(Engine& engine, QMenu* maskList, int id,
                const std::function<void()>& refreshMenuLabels) {
    TRACE_ENTRY();
    // The range leaves out id 1000, so choosing "<no masks found>" does nothing.
    const QAction* item = id >= kFirstMaskId && id <= kLastMaskId ? ItemOf(maskList, id) : nullptr;
    if (!item) return;
    const std::string name = ToUtf8(FileNameOf(item->text()));
    // The path must be stored before LoadMaskImage, which is handed the document and no file name.
    SetFieldText(*engine.doc, engine.doc->Settings.MaskName, ProgramFolder() + "masks/" + name);
    if (refreshMenuLabels) refreshMenuLabels();
    LoadMaskImage(engine.render, *engine.doc);
    MapMaskToCanvas(engine);
    if (engine.doc->Settings.MaskAsBGImage == 1) DrawCloud(engine);
}

QString MaskFolderOf(const QString& maskName) {
    TRACE_ENTRY();
    // A mark that is missing gives -1, so a name without any is cut to left(0), the empty string.
    // In "C:\masks\a.bmp" the last mark is at 8, and the first nine characters are kept.
    const qsizetype cut = std::max(
        {maskName.lastIndexOf(u'/'), maskName.lastIndexOf(u'\\'), maskName.lastIndexOf(u':')});
    return maskName.left(cut + 1);
}

void OpenMaskFolder(const Engine& engine) {
    TRACE_ENTRY();
    const QString folder = MaskFolderOf(FieldString(*engine.doc, engine.doc->Settings.MaskName));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

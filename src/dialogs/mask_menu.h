#pragma once
// The mask list submenu ("Select Mask" in the Patterns menu): the bitmaps of
// the program's "masks" folder, chosen from the menu instead of a file dialog;
// and opening the folder of the current mask in the desktop's file browser.

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
struct Engine;

constexpr int kNoMasksId = 1000;
constexpr int kFirstMaskId = 1001;
constexpr int kLastMaskId = 1100;

// The plain files of `folder` matching "*.bmp" without regard to case, neither
// hidden nor of any special kind, sorted by name without regard to case.
QStringList MaskFileNames(const QString& folder);

// Replaces the items 1000 to 1100 of `maskList` with one item per mask file
// of the program's "masks" folder (ids from 1001, at most 100, each labelled
// with its file name), or the single item "<no masks found>" (id 1000). Each
// item's QAction::data() holds its id.
void RebuildMaskList(QMenu* maskList);

// Makes the file of item `id` the cloud's MaskName, has the menu labels
// rewritten, loads the mask and maps it to the canvas, and redraws when the
// mask is the background picture. The pattern does not change and the words
// are not laid out again. Ids without an item do nothing.
void SelectMask(Engine& engine, QMenu* maskList, int id,
                const std::function<void()>& refreshMenuLabels);

// The folder part of a mask path: everything up to and including its last
// "/", "\" or ":" (empty when there is none).
QString MaskFolderOf(const QString& maskName);

// Asks the desktop to open the folder of MaskName; nothing happens when it
// does not exist.
void OpenMaskFolder(const Engine& engine);

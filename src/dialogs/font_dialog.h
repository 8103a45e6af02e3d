#pragma once
// "Select Font": a small dialog listing the installed outline fonts; a
// double-click on a name makes it the cloud's FontName and closes the dialog,
// the close box leaves FontName as it was.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct Engine;

// The names to offer from `families`: scalable ones only, without the
// vertical-writing variants (names beginning with "@") and without names the
// document's 8-bit text cannot hold, each once, sorted without regard to case.
QStringList OutlineFontNames(const QStringList& families,
                             const std::function<bool(const QString&)>& isScalable);

// OutlineFontNames of the font families installed on this system.
QStringList InstalledOutlineFonts();

// Shows the modal dialog 100 pixels right of and below the top-left corner of
// `mainWindow`'s client area and returns when it has closed. The caller
// compares FontName before and after to rebuild fonts and the cloud.
void ChooseFontName(Engine& engine, QWidget* mainWindow);

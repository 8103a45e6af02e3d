#pragma once
// Word-list reports: the words of the cloud, and the four lists of words the
// last create left out, written to "temp/results.txt" under the program folder
// and opened in the desktop's text viewer, which the program does not wait for.
// The file is 8-bit text with CR LF after every line; each report replaces it.

#include <QString>

#include "dialogs/dialog_box.h"

struct Engine;

// The results file's full path.
QString ResultsFilePath();

// The cloud's words (all, or only the visible ones with visibleOnly 1), sorted
// by byte value, each line numbered "0001  word". An empty cloud beeps and
// writes nothing.
void ReportWordsAlpha(Engine& engine, int visibleOnly);

// The same words as "0003   word" lines with their frequencies, sorted by the
// whole line from the top down.
void ReportWordsByFrequency(Engine& engine, int visibleOnly);

enum class SkipList { Unplaced, Excluded, Infrequent, Short };

// One of the lists the last create left out, sorted and numbered. An empty
// list shows its own notice instead, in `box`.
void ReportWordList(Engine& engine, SkipList list, const DialogBoxHandler& box);

// Runs the report of a menu command (601, 628, 651 to 656); returns false for
// any other id. Notices go to `box`.
bool RunReportCommand(Engine& engine, int id, const DialogBoxHandler& box);

#pragma once
// Operations on single words of the cloud, with every input explicit so they
// run headless: the hit test, the read-outs, box measuring, moves and the edits
// behind the word commands. None of them draws; the result says whether the
// picture needs a redraw or the user a beep.

#include <QPoint>
#include <string>
#include <string_view>

#include "document/measure.h"
#include "editing/editing_state.h"
#include "pipeline/engine.h"

enum class EditResult {
    Changed,          // the word changed and the cloud must be drawn again
    ChangedNoRedraw,  // the word changed but its picture did not (targets)
    Unchanged,        // nothing to do, silently (Cancel, same colour)
    Refused,          // nothing changed; the user hears a beep
};

// Font sizes a command may give a word. Sizes outside the cloud's range are
// drawn at that size; a size this large already fills any canvas, and far larger
// ones would overflow the box arithmetic.
constexpr int kSmallestWordFontSize = 1;
constexpr int kLargestWordFontSize = 1000;

// The number of cloud words, bounded by the table (a damaged file may hold any count).
int CloudWordCountInTable(const CloudDocument& doc);
// Whether `index` names a word of the current cloud (1 to CloudWordCount).
bool IsCloudWord(const CloudDocument& doc, int index);

// The first visible cloud word whose box holds `p` (Left <= x < Right,
// Top <= y < Bottom), in canvas coordinates; kNoWord when none does. Boxes that
// overlap go to the lower index.
int WordAt(const CloudDocument& doc, QPoint p);

// The word under `p`. On the tight patterns, where boxes overlap, it is the
// last drawn (topmost) visible cloud word whose ink covers `p`; where no ink
// is hit, the one with the smallest box holding `p` (the lower index among
// equal areas). On every other pattern it is WordAt.
int WordUnderPoint(Engine& engine, QPoint p);

// The status bar read-out of a word of `doc` under the pointer.
std::string HoverText(const CloudDocument& doc, const WordEntry& word);
// The eight lines of the word information box, CR LF between them.
std::string WordInformationText(const CloudDocument& doc, const WordEntry& word);

// Recomputes the box of word `index` from its text, size and rotation, keeping
// Left and Top. The word is measured turned when AllowRotation is on and its
// Rotation is above 4.
void MeasureWordBox(CloudDocument& doc, int index, const MeasureText& measure);
// Stores `code` into the word's Rotation and measures its box turned (codes
// above 4) or horizontal, whatever AllowRotation says.
void SetWordRotation(CloudDocument& doc, int index, int32_t code, const MeasureText& measure);

// Shifts all four edges of a word's box.
void ShiftWordBox(WordEntry& word, int64_t dx, int64_t dy);

// The 100-pixel and 1-pixel moves of the active word. Refused (silently: the
// result is Unchanged) when no cloud word is active.
EditResult MoveActiveWord(Engine& engine, const EditingState& state, int dx, int dy);

// Change Font Size with the user's reply (blanks around it allowed).
EditResult ChangeFontSize(CloudDocument& doc, int index, std::string_view reply,
                          const MeasureText& measure);
// Replies, and every text these operations return, are UTF-8.
// Rename Word with the user's reply; the reply is stored as typed.
EditResult RenameWord(CloudDocument& doc, int index, std::string_view reply,
                      const MeasureText& measure);
// Whether Add Similar Word has a free record for a copy of word `index`.
bool CanAddSimilarWord(const CloudDocument& doc, int index);
// Adds a copy of word `index` under the text `reply` as the new last cloud word,
// measured for its text and shifted 50 pixels up and left. Returns its index,
// or kNoWord when the reply is empty or no record is free.
int AddSimilarWord(CloudDocument& doc, int index, std::string_view reply,
                   const MeasureText& measure);
// Set Target with the user's reply; an empty reply never clears a target.
EditResult SetTarget(CloudDocument& doc, int index, std::string_view reply);
EditResult ClearTarget(CloudDocument& doc, int index);
// Empties the target of every record 1 to 1000, cloud word or not.
void ClearAllTargets(CloudDocument& doc);
EditResult RemoveFromCloud(CloudDocument& doc, int index);
// Change Color with the picked colour.
EditResult ChangeWordColor(CloudDocument& doc, int index, int32_t picked);

// What Open Target hands to the desktop: the stripped target, or the word's own
// stripped text when it has no target.
std::string TargetToOpen(const CloudDocument& doc, const WordEntry& word);

// The drag: the press keeps the offsets, every movement with the left button
// held puts the active word's top-left at pointer + offsets.
void StartDrag(EditingState& state, const CloudDocument& doc, QPoint pointer);
// Returns true when the active word moved (the cloud must be drawn again).
bool DragStep(EditingState& state, CloudDocument& doc, QPoint pointer);

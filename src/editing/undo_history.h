#pragma once
// The undo history of the one cloud. A step keeps what a command changed: the
// byte ranges of the document block it touched (a few hundred bytes for a word
// edit, most of the block for a Create or an Open), and the source text and
// cloud file name when those changed. Undo and redo write those bytes back and
// then let the window bring everything derived from the document up to date.
//
// Commands are recorded from outside: `BeginStep` before a command runs,
// `EndStep` after it; nested pairs (a command that runs others, a drag's many
// moves) make one step, named by the outermost. A pair that changed nothing
// leaves no step.

#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/cloud_document.h"

// What a step can change: the document block, the cloud file name and the
// source text box. The text box is read only for steps that ask for it (its
// text can be large, and its own typing keeps its own undo).
struct CloudState {
    CloudDocument* doc = nullptr;
    std::string* cloudFileName = nullptr;
    std::function<std::string()> readText;
    std::function<void(const std::string&)> writeText;
};

// The byte ranges in which two documents differ, with both versions of each.
struct DocumentDelta {
    struct Range {
        uint32_t offset = 0;
        std::vector<std::byte> before;
        std::vector<std::byte> after;
    };
    std::vector<Range> ranges;
    size_t Bytes() const;
};

DocumentDelta DiffDocuments(const CloudDocument& before, const CloudDocument& after);
// Writes the ranges' `before` (undo) or `after` (redo) bytes into `doc`.
void ApplyDelta(const DocumentDelta& delta, CloudDocument& doc, bool undo);

class UndoHistory {
  public:
    // `refresh` runs after every undo and redo, with the state rewritten.
    UndoHistory(CloudState state, std::function<void()> refresh);
    ~UndoHistory();

    QUndoStack& Stack() { return stack_; }

    // `withText`: the command may replace the text box's text (an Open, a
    // New, a text box menu command); its text is then kept with the step.
    void BeginStep(const QString& name, bool withText = false);
    // The same with the name asked for only when the step is kept.
    void BeginStep(std::function<QString()> name, bool withText = false);
    // Returns whether a step was added. The cloud file name alone makes no
    // step (a Save As); it goes with the steps that change the cloud.
    bool EndStep();
    bool Recording() const { return depth_ > 0; }

    // The history ends at the current state and forgets every step (used where
    // the document is replaced without a way back, such as the start).
    void Clear();
    // Keeps at most `steps` steps, dropping the oldest; clears the history.
    void SetStepLimit(int steps);
    // The document now matches what is saved on disk / differs from it in a
    // way no undo step leads back to (a changed cloud restored at start-up).
    void MarkSaved();
    void MarkUnsaved();
    bool Modified() const { return !stack_.isClean(); }

    // Bytes kept by every step of the history.
    size_t HistoryBytes() const;

  private:
    CloudState state_;
    std::function<void()> refresh_;
    QUndoStack stack_;
    int depth_ = 0;
    std::function<QString()> name_;
    std::unique_ptr<CloudDocument> before_;
    std::optional<std::string> textBefore_;
    std::string nameBefore_;
};

// "Undo Move Word" / "Redo Create Cloud"; the plain word when there is no step.
QString UndoActionText(const QUndoStack& stack, bool undo);

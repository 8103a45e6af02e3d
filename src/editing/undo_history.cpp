/*
 * Records commands as undo steps by comparing the document before and after them. The outermost
 * BeginStep takes a snapshot, and the EndStep that matches it compares that snapshot with the live
 * document and pushes a step onto the Qt undo stack if something changed. Undo and redo write the
 * stored bytes back and then call the refresh function. The calls must be paired, because a depth
 * counter decides which EndStep closes the step.
 */
#include "editing/undo_history.h"

#include <QUndoCommand>
#include <algorithm>
#include <cstring>

namespace {

// Differences closer than this are kept as one range: fewer ranges cost less
// than the few equal bytes they carry.
constexpr size_t kJoinGap = 32;

struct TextChange {
    std::string before;
    std::string after;
};

// One entry of the undo stack. It points at the history's own refresh function, which is declared
// before the stack there and so outlives the steps the stack owns.
class DocumentStep : public QUndoCommand {
  public:
    DocumentStep(const QString& name, CloudState state, DocumentDelta delta,
                 std::optional<TextChange> text, std::optional<TextChange> fileName,
                 std::function<void()>* refresh)
        : QUndoCommand(name),
          state_(state),
          delta_(std::move(delta)),
          text_(std::move(text)),
          fileName_(std::move(fileName)),
          refresh_(refresh) {}

    void undo() override { Apply(true); }
    void redo() override {
        // The change itself has already happened when the step is pushed.
        if (pushed_) Apply(false);
        pushed_ = true;
    }

    size_t Bytes() const {
        size_t bytes = sizeof(*this) + delta_.Bytes();
        if (text_) bytes += text_->before.capacity() + text_->after.capacity();
        if (fileName_) bytes += fileName_->before.capacity() + fileName_->after.capacity();
        return bytes;
    }

  private:
    void Apply(bool undo) {
        ApplyDelta(delta_, *state_.doc, undo);
        if (text_ && state_.writeText) state_.writeText(undo ? text_->before : text_->after);
        if (fileName_ && state_.cloudFileName)
            *state_.cloudFileName = undo ? fileName_->before : fileName_->after;
        // Refreshing comes last, so the window sees the document, the text and the file name all
        // rewritten.
        if (*refresh_) (*refresh_)();
    }

    CloudState state_;
    DocumentDelta delta_;
    std::optional<TextChange> text_;
    std::optional<TextChange> fileName_;
    std::function<void()>* refresh_;
    // QUndoStack::push calls redo() at once; this flag turns that first call into a no-op, and
    // later ones apply the change.
    bool pushed_ = false;
};

std::optional<TextChange> ChangeOf(const std::string& before, std::string now) {
    if (now == before) return std::nullopt;
    return TextChange{before, std::move(now)};
}

}  // namespace

size_t DocumentDelta::Bytes() const {
    size_t bytes = ranges.capacity() * sizeof(Range);
    for (const Range& r : ranges) bytes += r.before.capacity() + r.after.capacity();
    return bytes;
}

// Compares the two documents as raw bytes. The ranges come out in ascending order, do not overlap,
// and hold equally many bytes before and after, so applying one never shifts the data behind it.
DocumentDelta DiffDocuments(const CloudDocument& before, const CloudDocument& after) {
    const std::byte* a = DocumentBytes(before).data();
    const std::byte* b = DocumentBytes(after).data();
    const size_t size = kCloudDocumentSize;
    DocumentDelta delta;
    size_t i = 0;
    while (i < size) {
        // Skip equal 64-byte blocks at memory speed, then find the first byte.
        while (i + 64 <= size && std::memcmp(a + i, b + i, 64) == 0) i += 64;
        while (i < size && a[i] == b[i]) ++i;
        if (i >= size) break;
        const size_t start = i;
        // One past the last differing byte; grows while differences follow
        // within the join gap.
        size_t end = start + 1;
        // The limit moves along with `end`. If bytes 100 and 120 differ, `end` goes from 101 to
        // 121 and one range of 21 bytes covers both. If the next difference after 100 is at 133,
        // the scan stops at 132 and 133 opens a range of its own.
        for (size_t j = end; j < size && j < end + kJoinGap; ++j)
            if (a[j] != b[j]) end = j + 1;
        delta.ranges.push_back({static_cast<uint32_t>(start),
                                std::vector<std::byte>(a + start, a + end),
                                std::vector<std::byte>(b + start, b + end)});
        i = end;
    }
    return delta;
}

void ApplyDelta(const DocumentDelta& delta, CloudDocument& doc, bool undo) {
    std::byte* bytes = DocumentBytes(doc).data();
    for (const DocumentDelta::Range& r : delta.ranges) {
        const std::vector<std::byte>& from = undo ? r.before : r.after;
        std::memcpy(bytes + r.offset, from.data(), from.size());
    }
}

UndoHistory::UndoHistory(CloudState state, std::function<void()> refresh)
    : state_(state), refresh_(std::move(refresh)) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::BeginStep(const QString& name, bool withText) {
    BeginStep([name] { return name; }, withText);
}

void UndoHistory::BeginStep(std::function<QString()> name, bool withText) {
    if (depth_++ > 0) {
        // A command inside another that may replace the text: the text as it
        // is now is the text from before (the outer one has not touched it).
        if (withText && !textBefore_ && state_.readText) textBefore_ = state_.readText();
        return;
    }
    name_ = std::move(name);
    // The snapshot block is allocated once and reused by later steps.
    if (!before_) before_ = std::make_unique<CloudDocument>();
    *before_ = *state_.doc;
    textBefore_.reset();
    if (withText && state_.readText) textBefore_ = state_.readText();
    nameBefore_ = state_.cloudFileName ? *state_.cloudFileName : std::string();
}

bool UndoHistory::EndStep() {
    // An EndStep without a BeginStep is ignored. With two nested pairs the first EndStep lowers
    // the depth from 2 to 1 and returns; the second reaches 0 and builds the step.
    if (depth_ == 0 || --depth_ > 0) return false;
    DocumentDelta delta = DiffDocuments(*before_, *state_.doc);
    std::optional<TextChange> text;
    if (textBefore_ && state_.readText) text = ChangeOf(*textBefore_, state_.readText());
    textBefore_.reset();
    std::optional<TextChange> fileName;
    if (state_.cloudFileName) fileName = ChangeOf(nameBefore_, *state_.cloudFileName);
    if (delta.ranges.empty() && !text) return false;
    // The stack takes ownership of the step, and pushing it discards any steps that were undone
    // but not redone. The name function runs only here, after the command has finished.
    stack_.push(new DocumentStep(name_ ? name_() : QString(), state_, std::move(delta), std::move(text),
                                 std::move(fileName), &refresh_));
    return true;
}

void UndoHistory::Clear() {
    stack_.clear();
    stack_.setClean();
}

void UndoHistory::SetStepLimit(int steps) {
    // QUndoStack accepts a new limit only while it is empty, so clearing has to come first. The
    // minimum of 1 matters because Qt reads 0 as no limit.
    stack_.clear();
    stack_.setUndoLimit(std::max(steps, 1));
}

void UndoHistory::MarkSaved() { stack_.setClean(); }

// After resetClean no position in the stack counts as clean, so undoing every step still leaves
// Modified() true.
void UndoHistory::MarkUnsaved() { stack_.resetClean(); }

// Counts undone steps that can still be redone as well. The cast requires every command on the
// stack to be a DocumentStep, so nothing else may be pushed through Stack().
size_t UndoHistory::HistoryBytes() const {
    size_t bytes = 0;
    for (int i = 0; i < stack_.count(); ++i)
        bytes += static_cast<const DocumentStep*>(stack_.command(i))->Bytes();
    return bytes;
}

QString UndoActionText(const QUndoStack& stack, bool undo) {
    const QString word = undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
    const QString step = undo ? stack.undoText() : stack.redoText();
    return step.isEmpty() ? word : word + u' ' + step;
}

#pragma once
// A small cloud for the word editing tests: a recording window, a measurer with
// fixed sizes (10 pixels a character, twice the font size high) and services
// that record what the commands ask of the window.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <string>
#include <vector>

#include "document/new_cloud.h"
#include "editing/editing_state.h"
#include "editing/word_commands.h"
#include "pipeline/engine.h"
#include "support/recording_host.h"

// A namespace of its own: other test files have hosts and fixtures of their own.
namespace editing_test {

inline TextExtent FixedMeasure(std::string_view text, int fontSize) {
    return {static_cast<int>(text.size()) * 10, fontSize * 2, fontSize / 4};
}

// The canvas lies at screen (1000, 500).
inline const QPoint kCanvasOnScreen{1000, 500};

struct EditingFixture {
    RecordingHost host{{600, 400}};
    Engine engine;
    EditingState state;
    EditingServices services;
    int draws = 0;
    std::vector<std::string> events;  // "highlight 2", "restore 1"
    std::vector<TextRequest> asked;
    std::deque<QString> replies;  // answers of the input box, in order
    std::vector<int32_t> pickedFrom;
    int32_t pickAnswer = 0;
    bool pickCancels = false;
    std::vector<QUrl> opened;
    bool openSucceeds = true;
    std::vector<QPoint> menusAt;
    QPoint pointer{1300, 800};
    std::vector<QPoint> pointerMoves;

    EditingFixture() {
        ResetCloud(*engine.doc, "/opt/tagwisp/");
        engine.doc->Settings.WordMarginHor = 0;
        engine.host = &host;
        services.measure = FixedMeasure;
        services.drawCloud = [this] { ++draws; };
        services.highlightWord = [this](int i) {
            events.push_back("highlight " + std::to_string(i));
        };
        services.removeHighlight = [this](int i) {
            events.push_back("restore " + std::to_string(i));
        };
        services.askText = [this](const TextRequest& r) {
            asked.push_back(r);
            QString reply = replies.empty() ? QString() : replies.front();
            if (!replies.empty()) replies.pop_front();
            return reply;
        };
        services.pickColor = [this](int32_t c) {
            pickedFrom.push_back(c);
            return pickCancels ? c : pickAnswer;
        };
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return openSucceeds;
        };
        services.showWordMenu = [this](QPoint p) { menusAt.push_back(p); };
        services.pointerPos = [this] { return pointer; };
        services.movePointer = [this](QPoint p) {
            pointerMoves.push_back(p);
            pointer = p;
        };
        services.screenFromCanvas = [](QPoint p) { return p + kCanvasOnScreen; };
    }

    CloudDocument& Doc() { return *engine.doc; }
    WordEntry& Word(int i) { return engine.doc->Words[i]; }

    // Appends a visible cloud word with the given box.
    int AddWord(const std::string& text, QRect box, int frequency = 1, int fontSize = 20) {
        int i = ++engine.doc->Settings.CloudWordCount;
        WordEntry& w = Word(i);
        StoreText(w.Text, text);
        StoreText(w.Target, "");
        w.Left = box.left();
        w.Top = box.top();
        w.Right = box.left() + box.width();
        w.Bottom = box.top() + box.height();
        w.Frequency = frequency;
        w.FontSize = fontSize;
        w.Visible = 1;
        w.ManualColor = kNoColor;
        return i;
    }

    QRect Box(int i) {
        const WordEntry& w = Word(i);
        return QRect(w.Left, w.Top, w.Right - w.Left, w.Bottom - w.Top);
    }
};

}  // namespace editing_test

#pragma once
// Small fixtures for the layout tests: a cloud of given words, a measurer with
// fixed sizes, a host that counts beeps, and a clock the test moves.

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/cloud_document.h"
#include "document/mask_picture.h"
#include "document/measure.h"
#include "document/new_cloud.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "support/recording_host.h"

namespace layout_test {

inline std::unique_ptr<CloudDocument> CloudOf(const std::vector<std::string>& words) {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/opt/tagwisp/");
    doc->Settings.CloudWordCount = static_cast<int32_t>(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        WordEntry& w = doc->Words[k + 1];
        StoreText(w.Text, words[k]);
        w.Frequency = static_cast<int32_t>(words.size() - k);
        w.FontSize = 12;
        w.Visible = 1;
        w.ManualColor = kNoColor;
    }
    return doc;
}

// Sizes by word; a word not in the table measures 10 pixels per character by the font size.
struct FakeMeasurer {
    std::map<std::string, TextExtent, std::less<>> sizes;
    int calls = 0;
    TextExtent operator()(std::string_view text, int fontSize) {
        ++calls;
        auto found = sizes.find(text);
        if (found != sizes.end()) return found->second;
        return {static_cast<int>(text.size()) * 10, fontSize, fontSize / 4};
    }
};

// A MeasureText that forwards to a FakeMeasurer the test keeps, so it can count calls.
inline MeasureText Measuring(FakeMeasurer& fake) {
    return [&fake](std::string_view text, int fontSize) { return fake(text, fontSize); };
}

// A tick source whose every read moves it `step` milliseconds on.
struct SteppingClock {
    int64_t now = 1000;
    int64_t step = 1;
    int64_t reads = 0;
    TickSource ticks;
    explicit SteppingClock(int64_t stepMs = 1) : step(stepMs) {
        ticks.fake = [this] {
            ++reads;
            int64_t t = now;
            now += step;
            return t;
        };
    }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;
};

// A mask picture of one colour (0x00BBGGRR), mapped onto `canvas`.
inline MaskPicture PlainMask(QSize picture, int32_t color, QSize canvas) {
    MaskPicture mask;
    mask.image = QImage(picture, QImage::Format_RGB32);
    mask.image.fill(RgbFromColor(color));
    MapMaskToCanvas(mask, canvas);
    return mask;
}

}  // namespace layout_test

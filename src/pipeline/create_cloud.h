#pragma once
// Create: the one pipeline from the source text to a drawn cloud, with its status
// line and the "Skip List" message.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "document/cloud_document.h"

struct Engine;

// Reads the source text through engine.host, counts, selects, sizes, lays out by
// `Pattern` and draws, then reports. A locked cloud only shows the lock message
// and beeps twice. Each cloud word keeps the `Target` its text had in the cloud
// before; every other record's target is emptied.
void CreateCloud(Engine& engine);

// Create from words counted elsewhere (word and count, in any order; a word
// given twice counts twice) instead of the source text: the same selection,
// sizing, layout, drawing and report. The words are lower-cased and cut to
// the record's 260 bytes as counted words are.
struct WordCount {
    std::string word;  // UTF-8
    int64_t count = 0;
};
void CreateCloudFromCounts(Engine& engine, const std::vector<WordCount>& counts);

// The four lines a brand-new cloud's source text box shows, CR LF between them.
QString HintText();

// "Source Words:  120    Unique Source Words:  57    Words in Cloud:  50    Iterations: 1,234"
QString CreateStatusText(const CloudSettings& settings, int64_t totalIterations);
// What the status line adds when Fit All Words or Fill Canvas laid the cloud
// out at other sizes than sizing gave: "    Font Scale: 72%"; empty at full size.
QString FitScaleText(double scale);

// Strips the leading and trailing CR LF pairs of `unplacedWords` in place and
// returns the "Skip List" message for what is left; empty when nothing is left.
QString SkipListMessage(std::string& unplacedWords, bool timedOut);

// The ink share of the canvas Fill Canvas aims at, in percent: `FillShare`,
// 0 meaning the default, kept within the bounds.
inline constexpr int32_t kDefaultFillShare = 50;
inline constexpr int32_t kMinFillShare = 5;
inline constexpr int32_t kMaxFillShare = 90;
int32_t FillSharePercent(const CloudSettings& settings);

inline constexpr char kLockMessage[] = "Design change attempted - blocked!";
inline constexpr char kSkipListTitle[] = "Skip List";

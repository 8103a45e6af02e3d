#pragma once
// Which counted words enter the cloud, in which order and size; the exclusion list
// and its file "temp/exclude.txt" under the program folder.

#include <string>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/word_count.h"
#include "document/cloud_document.h"
#include "platform/random.h"

// Creates the exclusion file with the words "a", "an", "and", "if", "of", "for",
// one per CR LF line, unless the file exists already.
void WriteDefaultExclusionList();

// Reads the exclusion file into `ExclusionList`: CR LF pairs become spaces (a bare
// CR or LF does not), the text is lower-cased, runs of spaces shrink to one, and one
// space goes before and after. A missing file is created empty.
void LoadExclusionList(AnalysisState& analysis);

// The exclusion list as LoadExclusionList makes it, from the bytes of an
// exclusion file, or from the default file's words.
void SetExclusionList(AnalysisState& analysis, std::string_view fileBytes);
void UseDefaultExclusionList(AnalysisState& analysis);

// Orders the counted words (higher frequency first, then the smaller stored text),
// reloads the exclusion list when `ExclusionReloadPending` is set, and walks the
// words: excluded, too rare and too short words go to their skip lists (first
// reason only); the others are written, in order, into records 1..k until k reaches
// `MaxWordCount` or the 1,000 records of the table. Only `Text` and `Frequency` of
// records 1..k are written. Sets `CloudWordCount` = k, `MinFreq`, `MaxFreq` and
// `FreqRange`, widening the scale that counting started.
void SelectWords(CloudDocument& doc, AnalysisState& analysis, SourceWords& source);

// Gives records 1..`CloudWordCount` their font size, rotation (a random turn for
// the random and mask patterns, drawn from `random`), `Visible` = 1 and
// `ManualColor` = -1.
void SizeWords(CloudDocument& doc, RandomSource& random);

// The 8-bit text of the default exclusion file.
extern const char kDefaultExclusionFile[];

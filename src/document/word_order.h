#pragma once
// The three orders of word records, and the in-place quicksort that applies them.
// Texts are compared as stored: the 260-byte fields, space padding included,
// byte by byte as unsigned values.

#include "document/cloud_document.h"

// A negative result puts a before b. Never 0: every comparator breaks ties.
using WordComparator = int (*)(const WordEntry& a, const WordEntry& b);

// Higher `Frequency` first; equal frequencies: the smaller `Text` first.
int CompareByFrequency(const WordEntry& a, const WordEntry& b);
// Longer word first (length without surrounding spaces); equal lengths: the smaller `Text` first.
int CompareByLength(const WordEntry& a, const WordEntry& b);
// The smaller `Text` first.
int CompareAlphabetical(const WordEntry& a, const WordEntry& b);

// Sorts records first..last (inclusive) of the word table in place, moving whole
// records. Quicksort with the middle element as pivot; not stable. Indices are limited
// to records 1..1000: record 0 is never part of a cloud.
void SortWordRecords(CloudDocument& doc, int first, int last, WordComparator compare);

/*
 * Sorts a range of the cloud document's word records in place, in the order a comparator function
 * defines. SortWordRecords narrows the requested range to usable records and hands it to a
 * quicksort, which calls the comparator on whole entries. The frequency and length orders fall
 * back on the stored text when their main key is equal.
 */
#include "document/word_order.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/trace.h"

namespace {

// -1 when a's stored text is smaller than b's, else +1.
int TextOrder(const WordEntry& a, const WordEntry& b) {
    // Identical texts give +1 whichever comes first. QuickSort copes with that because it only
    // tests for a result below 0.
    return std::memcmp(a.Text.data(), b.Text.data(), kTextFieldSize) < 0 ? -1 : +1;
}

// Inner spaces count: two spaces, "the" and padding give first = 2, last = 5 and a length of 3. A
// field of spaces alone gives 0.
int TrimmedLength(const TextField& field) {
    int first = 0;
    int last = kTextFieldSize;
    while (first < last && field[first] == ' ') ++first;
    while (last > first && field[last - 1] == ' ') --last;
    return last - first;
}

void QuickSort(WordEntry* words, int first, int last, WordComparator compare) {
    while (first < last) {
        // A copy, not a reference: the swaps below may move the record the pivot was taken from.
        const WordEntry pivot = words[first + (last - first) / 2];
        int i = first;
        int j = last;
        while (i <= j) {
            while (i < last && compare(words[i], pivot) < 0) ++i;
            while (j > first && compare(pivot, words[j]) < 0) --j;
            if (i <= j) {
                if (i != j) std::swap(words[i], words[j]);
                ++i;
                --j;
            }
        }
        // Recurse into the smaller part and loop over the larger, so the depth stays logarithmic.
        if (j - first < last - i) {
            if (first < j) QuickSort(words, first, j, compare);
            first = i;
        } else {
            if (i < last) QuickSort(words, i, last, compare);
            last = j;
        }
    }
}

}  // namespace

int CompareByFrequency(const WordEntry& a, const WordEntry& b) {
    if (a.Frequency != b.Frequency) return a.Frequency > b.Frequency ? -1 : +1;
    return TextOrder(a, b);
}

int CompareByLength(const WordEntry& a, const WordEntry& b) {
    int la = TrimmedLength(a.Text);
    int lb = TrimmedLength(b.Text);
    if (la != lb) return la > lb ? -1 : +1;
    return TextOrder(a, b);
}

int CompareAlphabetical(const WordEntry& a, const WordEntry& b) {
    return TextOrder(a, b);
}

void SortWordRecords(CloudDocument& doc, int first, int last, WordComparator compare) {
    TRACE_ENTRY();
    first = std::max(first, 1);
    last = std::min(last, kWordRecords - 1);
    if (compare == nullptr || first >= last) return;
    QuickSort(doc.Words, first, last, compare);
}

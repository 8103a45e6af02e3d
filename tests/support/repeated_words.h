#pragma once
// A source text in which the k-th word stands (k % period) + 1 times, so that
// the words come out of Create with a spread of frequencies and sizes.

#include <QString>
#include <initializer_list>

inline QString RepeatedWords(std::initializer_list<const char*> words, int period) {
    QString text;
    int n = 0;
    for (const char* w : words) {
        for (int r = 0; r <= n % period; ++r) text += QString::fromLatin1(w) + " ";
        ++n;
    }
    return text;
}

/*
 * Classifies characters, lower-cases words and cuts unspaced text for the word counter, on top of
 * ICU. LowerUtf8Text decodes to UTF-16, hands the whole text to LowerWord and encodes the result
 * again with AppendUtf8. The free functions keep no state; a WordSegmenter holds one break
 * iterator, which Split points at each slice in turn.
 */
#include "analysis/unicode_text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

CharKind UnicodeCharKind(char32_t c) {
    const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    if (mask & U_GC_L_MASK) return CharKind::Letter;
    if (mask & U_GC_M_MASK) return CharKind::Mark;
    // The zero-width joiners are format characters (Cf), so neither mask above catches them.
    if (c == 0x200C || c == 0x200D) return CharKind::Mark;
    return CharKind::Other;
}

bool IsUnspacedScript(char32_t c) {
    // Every script listed below starts at U+0E00 or later, which spares Latin, Greek or Cyrillic
    // text the lookup.
    if (c < 0x0E00) return false;
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(static_cast<UChar32>(c), &status)) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_THAI:
        case USCRIPT_LAO:
        case USCRIPT_KHMER:
        case USCRIPT_MYANMAR:
            return true;
        default:
            // The prolonged sound mark and the iteration marks belong to no one script.
            return c == 0x30FC || c == 0x3005 || c == 0x309D || c == 0x309E || c == 0x30FD ||
                   c == 0x30FE;
    }
}

bool NeedsFullCaseMapping(char32_t c) {
    // U+03A3 becomes U+03C2 at the end of a word and U+03C3 elsewhere; U+0130 becomes U+0069
    // U+0307, two characters that LowerChar cannot return.
    return c == 0x03A3 || c == 0x0130;
}

char32_t LowerChar(char32_t c) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

std::u16string LowerWord(std::u16string_view word) {
    // Lower-casing can lengthen a word. Nine U+0130 need 18 units but get 17, so ICU reports an
    // overflow with n = 18 and the second pass fits.
    std::u16string out(word.size() + 8, u'\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        // The empty locale name is the root locale; a null one would make the result depend on the
        // system's language.
        const int32_t n = u_strToLower(out.data(), static_cast<int32_t>(out.size()), word.data(),
                                       static_cast<int32_t>(word.size()), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<size_t>(n));
            continue;
        }
        if (U_FAILURE(status)) return std::u16string(word);
        out.resize(static_cast<size_t>(n));
        return out;
    }
}

std::string LowerUtf8Text(std::string_view utf8) {
    std::u16string wide;
    wide.reserve(utf8.size());
    auto s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int64_t>(utf8.size());
    for (int64_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // U8_NEXT has already moved i past the ill-formed bytes, so the loop still advances.
        if (c < 0) c = 0xFFFD;
        if (c <= 0xFFFF) {
            wide.push_back(static_cast<char16_t>(c));
        } else {
            wide.push_back(static_cast<char16_t>(U16_LEAD(c)));
            wide.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    const std::u16string lowered = LowerWord(wide);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < lowered.size();) {
        UChar32 c;
        U16_NEXT(lowered.data(), i, lowered.size(), c);
        AppendUtf8(out, static_cast<char32_t>(c));
    }
    return out;
}

int64_t CharacterCount(std::string_view utf8) {
    auto s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int64_t>(utf8.size());
    int64_t count = 0;
    for (int64_t i = 0; i < length;) {
        if (s[i] < 0x80) {
            ++i;
            ++count;
            continue;
        }
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // An "e" followed by U+0301 counts as one character.
        if (c < 0 || !(U_GET_GC_MASK(c) & U_GC_M_MASK)) ++count;
    }
    return count;
}

void AppendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    int32_t n = 0;
    // The macro checks no bounds: four bytes hold the longest form, so c must not exceed 0x10FFFF.
    U8_APPEND_UNSAFE(bytes, n, static_cast<UChar32>(c));
    out.append(bytes, static_cast<size_t>(n));
}

struct WordSegmenter::Impl {
    std::unique_ptr<icu::BreakIterator> words;
};

WordSegmenter::WordSegmenter() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->words.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    // A null iterator tells Split to pass its text on uncut.
    if (U_FAILURE(status)) impl_->words.reset();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
WordSegmenter::~WordSegmenter() = default;

void WordSegmenter::Split(std::u16string_view run,
                          const std::function<void(std::u16string_view)>& word) {
    // ICU takes 32-bit lengths; a longer run is cut into slices between characters.
    constexpr size_t kSlice = size_t(1) << 24;
    while (!run.empty()) {
        size_t take = std::min(run.size(), kSlice);
        // A slice that would end between the halves of a surrogate pair gives up the first half,
        // so the next slice gets both.
        if (take < run.size() && U16_IS_LEAD(run[take - 1])) --take;
        const std::u16string_view slice = run.substr(0, take);
        run.remove_prefix(take);
        if (!impl_->words) {
            word(slice);
            continue;
        }
        icu::BreakIterator& it = *impl_->words;
        // The false flag makes text refer to the slice's characters without copying them, so the
        // run's buffer must stay unchanged until the loop below ends.
        const icu::UnicodeString text(false, slice.data(), static_cast<int32_t>(slice.size()));
        it.setText(text);
        int32_t start = it.first();
        // Each pair of neighbouring boundaries encloses one piece: 0, 2, 5 give units 0 to 1 and 2
        // to 4.
        for (int32_t end = it.next(); end != icu::BreakIterator::DONE; start = end, end = it.next())
            word(slice.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
}

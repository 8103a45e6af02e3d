/*
 * Converts text between UTF-8, UTF-16 and the 8-bit code page, and picks the encoding for text
 * files. One strict UTF-8 sequence check serves both validation and the direct conversion to
 * code-page bytes, which skips QString. Reading a file tries UTF-8 first and falls back to the
 * code page; writing tries the code page first and falls back to UTF-8. Lower-casing likewise
 * tries the whole text as code-page bytes before going character by character. The functions share
 * no state, but string views returned here point into the caller's bytes.
 */
#include "platform/text_codec.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool HasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) continue;
        // A high surrogate directly followed by a low one is a whole character, so both units are
        // skipped; a surrogate in any other position is alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

QString WithoutLoneSurrogates(QStringView text) {
    QString out;
    // Each unit yields exactly one unit, replaced or not, so the output is as long as the input.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(text[++i]);
        } else {
            out.append(c.isSurrogate() ? QChar(kReplacement) : c);
        }
    }
    return out;
}

// Length of the valid UTF-8 sequence starting at `p`, or 0.
size_t SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    size_t n;
    // Only the second byte has a range that depends on the first. The raised lower bounds for E0
    // and F0 refuse overlong forms, such as E0 80 80 for U+0000, and the lowered upper bound for
    // F4 refuses values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this test must come before the
    // following bytes are read.
    if (static_cast<size_t>(end - p) < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

char32_t CodePoint(const unsigned char* p, size_t n) {
    if (n == 1) return p[0];
    // The shift leaves the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. E2 82
    // AC starts as 2, then becomes 0x82, then 0x20AC. The sequence must have passed
    // SequenceLength.
    char32_t u = p[0] & (0xFF >> (n + 1));
    for (size_t i = 1; i < n; ++i) u = (u << 6) | (p[i] & 0x3F);
    return u;
}

// The length of the run of ASCII bytes at the start of [p, end), eight at a time.
size_t AsciiRun(const unsigned char* p, const unsigned char* end) {
    const unsigned char* q = p;
    for (; end - q >= 8; q += 8) {
        uint64_t chunk;
        // Copying with memcpy allows any alignment. A set top bit in any of the eight bytes ends
        // the fast loop, and the byte loop below finds the exact place.
        std::memcpy(&chunk, q, 8);
        if (chunk & 0x8080808080808080ull) break;
    }
    while (q < end && *q < 0x80) ++q;
    return size_t(q - p);
}

// The code-page bytes of `utf8` appended to `out` (when not null), runs of
// ASCII copied whole. For a character the code page has no byte for (and for
// an invalid sequence, when `invalid` is not -1) `missing` is used; with
// `missing` -1 the conversion stops there and returns false.
bool AppendCodePage(std::string_view utf8, std::string* out, int missing, int invalid) {
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        const size_t run = AsciiRun(p, end);
        if (out) out->append(reinterpret_cast<const char*>(p), run);
        p += run;
        if (p == end) break;
        const size_t n = SequenceLength(p, end);
        // An `invalid` of -1 falls through to `missing`, so the two cases differ only when the
        // caller gives them different values.
        int byte = n == 0 ? invalid : CodePageByte(CodePoint(p, n));
        if (byte < 0) byte = missing;
        if (byte < 0) return false;
        if (out) out->push_back(static_cast<char>(byte));
        // An invalid byte is stepped over alone, so that a valid character right after it is still
        // found. The cut-off sequence E2 82 therefore yields two replacements. On a false return
        // `out` keeps what was converted so far.
        p += n == 0 ? 1 : n;
    }
    return true;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

}  // namespace

std::string ToUtf8(QStringView text) {
    // The text is copied for repair only when a lone surrogate is found; other text is converted
    // directly.
    const QByteArray bytes =
        HasLoneSurrogate(text) ? WithoutLoneSurrogates(text).toUtf8() : text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool IsAscii(std::string_view bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        if (chunk & 0x8080808080808080ull) return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t n = SequenceLength(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return ToUtf8(FromUtf8(bytes));
}

bool FitsCodePage(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these two ranges Windows-1252 and Unicode agree, so the lookup is needed only for the
        // rest, such as U+20AC, whose byte is 0x80.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
        if (!CodePageHolds(u)) return false;
    }
    return true;
}

std::string CodePageToUtf8(std::string_view bytes) {
    // ASCII bytes mean the same in both encodings and need no trip through QString.
    if (IsAscii(bytes)) return std::string(bytes);
    return ToUtf8(DecodeCodePage(bytes));
}

bool FitsCodePageUtf8(std::string_view utf8) {
    return AppendCodePage(utf8, nullptr, -1, -1);
}

std::optional<std::string> Utf8ToCodePage(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Invalid UTF-8 also ends here, so an empty result does not always mean a character outside
    // the code page.
    if (!AppendCodePage(utf8, &out, -1, -1)) return std::nullopt;
    return out;
}

std::string Utf8ToCodePageOr(std::string_view utf8, char missing) {
    std::string out;
    out.reserve(utf8.size());
    // Going through unsigned char keeps a `missing` of 0x80 or above from turning negative, which
    // AppendCodePage would take as an order to stop.
    const int byte = static_cast<unsigned char>(missing);
    AppendCodePage(utf8, &out, byte, byte);
    return out;
}

std::string_view CutUtf8(std::string_view utf8, size_t maxBytes) {
    if (utf8.size() <= maxBytes) return utf8;
    // utf8[cut] exists because the text is longer than `maxBytes`. With "a" followed by E2 82 AC
    // and a limit of 3, the cut moves from 3 back to 1 and leaves "a".
    size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the sequence the cut falls in.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return utf8.substr(0, cut);
}

QString DecodeTextFile(std::string_view bytes) {
    const std::string_view body = WithoutByteOrderMark(bytes);
    if (IsValidUtf8(body)) return FromUtf8(body);
    // The fallback decodes `bytes`, not `body`: in code-page text the three mark bytes are
    // ordinary characters and stay.
    return DecodeCodePage(bytes);
}

std::string TextFileToUtf8(std::string_view bytes) {
    const std::string_view body = WithoutByteOrderMark(bytes);
    if (IsValidUtf8(body)) return std::string(body);
    return CodePageToUtf8(bytes);
}

std::string EncodeTextFile(QStringView text) {
    if (FitsCodePage(text)) return EncodeCodePage(text);
    return ToUtf8(text);
}

std::string Utf8ToTextFile(std::string_view utf8) {
    // Invalid UTF-8 fails this conversion too, and ValidUtf8 then puts U+FFFD in place of the bad
    // sequences.
    if (std::optional<std::string> bytes = Utf8ToCodePage(utf8)) return *std::move(bytes);
    return ValidUtf8(utf8);
}

std::string LowerUtf8(std::string_view utf8) {
    // Text wholly within the code page is lower-cased byte by byte. One character outside it sends
    // the whole text down the slower path, where code-page letters still follow the code page's
    // own rules.
    if (std::optional<std::string> bytes = Utf8ToCodePage(utf8))
        return CodePageToUtf8(LowerCodePage(*bytes));
    const QString text = FromUtf8(utf8);
    QString lower;
    lower.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const int byte = CodePageByte(text[i].unicode()); byte >= 0) {
            const char lowered = LowerCodePageChar(static_cast<char>(byte));
            lower += DecodeCodePage(std::string_view(&lowered, 1));
            continue;
        }
        // Both halves of a surrogate pair must be lower-cased together, since neither half is a
        // character. The result may be longer than its source (U+0130 becomes two units), so it is
        // appended rather than written in place.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        lower +=
            QStringView(text).sliced(i, n).toString().toLower();  // Unicode's full case mapping
        i += n - 1;
    }
    return ToUtf8(lower);
}

/*
 * Converts text between UTF-16 and a code page of one byte a character, and lower-cases such
 * bytes. The encoding table is filled by decoding all 256 bytes, so both directions rest on
 * ByteToUnicode and cannot disagree. Decoding has a result for every byte; a character the page
 * lacks becomes "?" in EncodeCodePage and -1 in CodePageByte.
 */
#include "platform/codepage.h"

#include <array>
#include <unordered_map>

namespace {

// Unicode values of bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnicode(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char16_t(b);
}

struct EncodeTable {
    std::array<unsigned char, 256> low{};  // for U+0000..U+00FF; 0 marks "not held" (except U+0000)
    // Tells a missing character from U+0000, whose byte is also 0. U+0080 is missing, since byte
    // 0x80 decodes to U+20AC.
    std::array<bool, 256> lowHeld{};
    std::unordered_map<char16_t, unsigned char> high;
    EncodeTable() {
        for (int b = 0; b < 256; ++b) {
            char16_t u = ByteToUnicode(static_cast<unsigned char>(b));
            if (u < 256) {
                low[u] = static_cast<unsigned char>(b);
                lowHeld[u] = true;
            } else {
                high[u] = static_cast<unsigned char>(b);
            }
        }
    }
};

const EncodeTable& Encoder() {
    // Built on the first call and only read afterwards.
    static const EncodeTable table;
    return table;
}

constexpr std::array<unsigned char, 256> MakeLowerTable() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b) t[b] = static_cast<unsigned char>(b + 32);
    // Capitals here lie 32 below their small letters; 0xD7 is the multiplication sign and must not
    // turn into 0xF7, the division sign.
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7) t[b] = static_cast<unsigned char>(b + 32);
    // These four do not follow the distance of 32, so each is set by hand.
    t[0x8A] = 0x9A;  // Š
    t[0x8C] = 0x9C;  // Œ
    t[0x8E] = 0x9E;  // Ž
    t[0x9F] = 0xFF;  // Ÿ
    return t;
}
constexpr auto kLower = MakeLowerTable();

}  // namespace

QString DecodeCodePage(std::string_view bytes) {
    // The buffer starts uninitialized; the loop fills it all, one UTF-16 unit for each byte.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(ByteToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string EncodeCodePage(QStringView text) {
    const EncodeTable& table = Encoder();
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text[i].unicode();
        if (u < 256) {
            out.push_back(table.lowHeld[u] ? static_cast<char>(table.low[u]) : '?');
            continue;
        }
        // Skipping the low half gives a surrogate pair one "?"; `u` keeps the high half, which the
        // table never holds. A lone surrogate gives one "?" too.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page, one "?"
        auto it = table.high.find(u);
        out.push_back(it != table.high.end() ? static_cast<char>(it->second) : '?');
    }
    return out;
}

int CodePageByte(char32_t u) {
    const EncodeTable& table = Encoder();
    if (u < 256) return table.lowHeld[u] ? table.low[u] : -1;
    // Must come before the cast to 16 bits, which would cut U+120AC to U+20AC and wrongly find
    // byte 0x80.
    if (u > 0xFFFF) return -1;
    auto it = table.high.find(static_cast<char16_t>(u));
    return it != table.high.end() ? it->second : -1;
}

char LowerCodePageChar(char c) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could index below the
    // table.
    return static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

std::string LowerCodePage(std::string_view text) {
    std::string out(text);
    // Works byte for byte, so the length and all offsets stay the same.
    for (char& c : out) c = LowerCodePageChar(c);
    return out;
}

char32_t CodePageChar(unsigned char b) {
    return ByteToUnicode(b);
}

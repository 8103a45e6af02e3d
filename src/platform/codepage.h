#pragma once
// The program's 8-bit text is Windows-1252. The five bytes the code page leaves
// undefined map to the C1 controls of the same value, so every byte survives a
// decode followed by an encode.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

QString DecodeCodePage(std::string_view bytes);
// Characters the code page cannot hold become "?"; callers that must not lose
// text check FitsCodePage (text_codec.h) first.
std::string EncodeCodePage(QStringView text);
// The code-page byte of the character `u`, or -1 when the code page has none.
int CodePageByte(char32_t u);
inline bool CodePageHolds(char32_t u) {
    return CodePageByte(u) >= 0;
}

char LowerCodePageChar(char c);
std::string LowerCodePage(std::string_view text);

// The Unicode character of one code-page byte.
char32_t CodePageChar(unsigned char b);

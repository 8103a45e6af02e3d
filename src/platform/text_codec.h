#pragma once
// The program's text inside the engine is UTF-8 in std::string; QString only at
// Qt's edge. Files and document fields that were 8-bit text stay code-page
// text (Windows-1252, see codepage.h) while everything in them fits the code
// page, and become UTF-8 only when something does not. Nothing is ever turned
// into "?": what cannot be decoded becomes U+FFFD, visibly.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 of `text`; a lone surrogate (half of a pair) becomes U+FFFD.
std::string ToUtf8(QStringView text);
// `utf8` as a QString; every invalid sequence becomes U+FFFD.
QString FromUtf8(std::string_view utf8);

bool IsAscii(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// `bytes` unchanged when valid UTF-8, else with every invalid sequence as U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// Every character of `text` has a code-page byte.
bool FitsCodePage(QStringView text);
std::string CodePageToUtf8(std::string_view bytes);
// `utf8` is valid UTF-8 and every character of it has a code-page byte.
bool FitsCodePageUtf8(std::string_view utf8);
// The code-page bytes of valid UTF-8 `utf8`, or nothing when a character has none.
std::optional<std::string> Utf8ToCodePage(std::string_view utf8);

// The code-page bytes of `utf8` with `missing` for every character the code
// page has no byte for (and for every invalid sequence).
std::string Utf8ToCodePageOr(std::string_view utf8, char missing);

// The longest start of `utf8` of at most `maxBytes` bytes that ends between two
// characters (never inside a UTF-8 sequence).
std::string_view CutUtf8(std::string_view utf8, size_t maxBytes);

// A text file's bytes: UTF-8 (a leading byte-order mark dropped) when they are
// valid UTF-8, code-page text otherwise. Never fails.
QString DecodeTextFile(std::string_view bytes);
std::string TextFileToUtf8(std::string_view bytes);
// The bytes to write for a text file: code-page text when the code page holds
// every character, UTF-8 without byte-order mark otherwise.
std::string EncodeTextFile(QStringView text);
std::string Utf8ToTextFile(std::string_view utf8);

// Lower case of UTF-8 text: code-page letters as the code page lower-cases
// them, every other character by Unicode's case mapping.
std::string LowerUtf8(std::string_view utf8);

/*
 * Translates a document's text fields between their stored bytes and UTF-8. One TextEncoding value
 * covers the whole document: reads pick their decoder from it, and a write that the code page
 * cannot hold converts the document before storing, so fields do not end up in mixed encodings.
 * The two conversions walk the fields, skip pure ASCII ones, whose bytes are the same either way,
 * and set TextEncoding last.
 */
#include "document/document_text.h"

#include <algorithm>
#include <optional>

#include "platform/codepage.h"
#include "platform/text_codec.h"

namespace {

// The view points into the field itself, so callers re-encode into a separate string before they
// store over it.
std::string_view RawField(const TextField& field) {
    std::string_view raw(field.data(), field.size());
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    return raw;  // leading spaces kept, so re-encoding keeps every byte
}

}  // namespace

bool IsUtf8Document(const CloudDocument& doc) {
    return doc.Settings.TextEncoding == kUtf8Text;
}

std::string FieldText(int32_t encoding, const TextField& field) {
    const std::string raw = ReadText(field);
    return encoding == kUtf8Text ? ValidUtf8(raw) : CodePageToUtf8(raw);
}

QString FieldString(int32_t encoding, const TextField& field) {
    const std::string raw = ReadText(field);
    return encoding == kUtf8Text ? FromUtf8(raw) : DecodeCodePage(raw);
}

std::string FieldText(const CloudDocument& doc, const TextField& field) {
    return FieldText(doc.Settings.TextEncoding, field);
}

QString FieldString(const CloudDocument& doc, const TextField& field) {
    return FieldString(doc.Settings.TextEncoding, field);
}

void SetFieldText(CloudDocument& doc, TextField& field, std::string_view utf8) {
    if (!IsUtf8Document(doc)) {
        if (std::optional<std::string> bytes = Utf8ToCodePage(utf8)) {
            StoreText(field, *bytes);
            return;
        }
        // Must come before the store: UTF-8 bytes in a document still marked as code page would be
        // decoded wrongly later.
        ConvertToUtf8(doc);
    }
    StoreText(field, CutUtf8(ValidUtf8(utf8), kTextFieldSize));
}

void SetFieldString(CloudDocument& doc, TextField& field, QStringView text) {
    SetFieldText(doc, field, ToUtf8(text));
}

bool FieldHolds(const CloudDocument& doc, std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return false;
    if (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' ')) return false;
    // Stays at the UTF-8 length when the code page cannot hold the text, because storing it would
    // switch the document. 200 characters of two UTF-8 bytes and one code-page byte each count as
    // 200 in a code-page document but 400, too long, in a UTF-8 one.
    size_t stored = utf8.size();
    if (!IsUtf8Document(doc))
        if (std::optional<std::string> bytes = Utf8ToCodePage(utf8)) stored = bytes->size();
    return stored <= static_cast<size_t>(kTextFieldSize);
}

void ConvertToUtf8(CloudDocument& doc) {
    if (IsUtf8Document(doc)) return;
    ForEachTextField(doc, [](TextField& f) {
        std::string_view raw = RawField(f);
        if (IsAscii(raw)) return;
        StoreText(f, CutUtf8(CodePageToUtf8(raw), kTextFieldSize));
    });
    doc.Settings.TextEncoding = kUtf8Text;
}

bool FitsCodePageDocument(const CloudDocument& doc, std::string_view sourceText) {
    // Fields of a code-page document fit by definition, leaving just the source text to test.
    if (IsUtf8Document(doc)) {
        bool fits = true;
        ForEachTextField(doc, [&](const TextField& f) {
            const std::string_view raw = RawField(f);
            if (fits) fits = FitsCodePageUtf8(raw);
        });
        if (!fits) return false;
    }
    return FitsCodePageUtf8(sourceText);
}

void ConvertToCodePage(CloudDocument& doc) {
    if (!IsUtf8Document(doc)) return;
    ForEachTextField(doc, [](TextField& f) {
        std::string_view raw = RawField(f);
        if (IsAscii(raw)) return;
        if (std::optional<std::string> bytes = Utf8ToCodePage(raw)) StoreText(f, *bytes);
    });
    doc.Settings.TextEncoding = kCodePageText;
}

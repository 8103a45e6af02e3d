#pragma once
// The document's text fields (`Text`, `Target`, the paths and names of the
// settings) as UTF-8 text, whatever the document stores.
//
// A document stores its fields as code-page bytes while `TextEncoding` is
// kCodePageText (every file made before UTF-8 documents existed) and as UTF-8
// when it is kUtf8Text. Writing a text the code page cannot hold turns the
// whole document into a UTF-8 one first, re-encoding every field. Saving
// turns it back (NormalisedForSaving) whenever everything fits the code page,
// so those files stay byte for byte what they were.
//
// Every text here is UTF-8 in std::string (QString only where noted). A text
// longer than the 260-byte field is cut between two characters.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "document/cloud_document.h"

bool IsUtf8Document(const CloudDocument& doc);

// The field as valid UTF-8 without surrounding spaces; bytes that are not
// valid UTF-8 in a UTF-8 document read as U+FFFD.
std::string FieldText(const CloudDocument& doc, const TextField& field);
QString FieldString(const CloudDocument& doc, const TextField& field);
// The same for a field of a document whose `TextEncoding` is `encoding`.
std::string FieldText(int32_t encoding, const TextField& field);
QString FieldString(int32_t encoding, const TextField& field);

// Stores `utf8` (cut to 260 bytes between characters) into `field`, which
// must be a field of `doc`. Switches `doc` to UTF-8 when the code page cannot
// hold the text.
void SetFieldText(CloudDocument& doc, TextField& field, std::string_view utf8);
void SetFieldString(CloudDocument& doc, TextField& field, QStringView text);

// Whether storing `utf8` into a field of `doc` would read back unchanged: it
// fits the 260 bytes in the encoding it would be stored in and has no
// surrounding spaces.
bool FieldHolds(const CloudDocument& doc, std::string_view utf8);

// Re-encodes every field of a code-page document as UTF-8 and sets the flag.
void ConvertToUtf8(CloudDocument& doc);
// Whether every field of `doc` (and `sourceText`, UTF-8) fits the code page.
bool FitsCodePageDocument(const CloudDocument& doc, std::string_view sourceText);
// Re-encodes every field of a UTF-8 document as code page; only call it when
// FitsCodePageDocument says so.
void ConvertToCodePage(CloudDocument& doc);

// Every text field of the document, settings first, then the word records.
template <typename Doc, typename Visit>
void ForEachTextField(Doc& doc, Visit visit) {
    auto& s = doc.Settings;
    for (auto* f : {&s.BackgroundImage, &s.AllowedCharacters, &s.FontName, &s.MaskName,
                    &s.ReservedText1, &s.ReservedText2})
        visit(*f);
    for (auto& w : doc.Words) {
        visit(w.Text);
        visit(w.Target);
    }
}

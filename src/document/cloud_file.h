#pragma once
// Cloud files (".twc"): the 574,352-byte document image, followed by the
// source text with CR LF line breaks, running to the end of the file. No
// header, length or checksum. The image's `TextEncoding` says how the text
// fields and the source text are stored: code-page bytes (0) or UTF-8 (1).
// The source text is UTF-8 in memory whatever the file holds.

#include <QString>
#include <string>
#include <string_view>

#include "document/cloud_document.h"
#include "platform/file_write.h"

// Creates "temp", "files" and "masks" under the program folder, in that order,
// where they are missing. Failures are ignored.
void EnsureWorkFolders();

// Writes the image of `doc` followed by `text` (UTF-8) to `path`: as a
// code-page document whenever every text field and `text` fit the code page
// (byte for byte what such a file always was), as a UTF-8 document
// otherwise; `doc` itself is left as it is. The bytes go to a
// temporary file beside the target that replaces it only once complete, so a
// failed write leaves the previous file as it was; a file the user chose in a
// folder that allows no such temporary file is written in place (FileOwner).
// Returns false on failure.
bool WriteCloudFile(const CloudDocument& doc, std::string_view text, const QString& path,
                    FileOwner owner);

// What reading a cloud file came to.
enum class CloudFileRead {
    Loaded,      // the document and the text were read
    Unreadable,  // the file could not be opened or read
    TooShort,    // shorter than the document image: not a cloud file
};

// Reads `path`: its first 574,352 bytes over `doc` and every byte after them
// into `text`, as UTF-8 (invalid sequences of a UTF-8 document as U+FFFD).
// The loaded document is then brought into range (BringIntoRange). A file
// that cannot be read, or that is too short to hold the document image,
// leaves `doc` and `text` untouched.
CloudFileRead ReadCloudFile(CloudDocument& doc, std::string& text, const QString& path);

// Limits the values that index the word table (CloudWordCount to 0..1000),
// makes every switch 0 or 1 (any value but 0 counts as on) and reads a
// `TextEncoding` other than 1 as 0.
void BringIntoRange(CloudDocument& doc);

// The program folder followed by "temp/default.twc" and "temp/session.twc".
std::string DefaultCloudName();
std::string DefaultSessionName();

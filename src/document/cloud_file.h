#pragma once
// Cloud files (".twc"): the 574,352-byte document image exactly as it lies in
// memory, followed by the source text as 8-bit code-page text with CR LF line
// breaks, running to the end of the file. No header, length or checksum.

#include <QString>
#include <string>
#include <string_view>

#include "document/cloud_document.h"
#include "platform/file_write.h"

// Creates "temp", "files" and "masks" under the program folder, in that order,
// where they are missing. Failures are ignored.
void EnsureWorkFolders();

// Writes the image of `doc` followed by `text` to `path`. The bytes go to a
// temporary file beside the target that replaces it only once complete, so a
// failed write leaves the previous file as it was; a file the user chose in a
// folder that allows no such temporary file is written in place (FileOwner).
// Returns false on failure.
bool WriteCloudFile(const CloudDocument& doc, std::string_view text, const QString& path,
                    FileOwner owner);

// Reads `path`: its first 574,352 bytes over `doc` (a shorter file fills the
// rest of the image with zero bytes) and every byte after them into `text`.
// The loaded document is then brought into range (BringIntoRange). Returns
// false, leaving `doc` and `text` untouched, when the file cannot be read.
bool ReadCloudFile(CloudDocument& doc, std::string& text, const QString& path);

// Limits the values that index the word table (CloudWordCount to 0..1000)
// and makes every switch 0 or 1 (any value but 0 counts as on).
void BringIntoRange(CloudDocument& doc);

// The program folder followed by "temp/default.twc" and "temp/session.twc".
std::string DefaultCloudName();
std::string DefaultSessionName();

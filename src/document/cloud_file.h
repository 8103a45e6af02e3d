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

// What reading a cloud file came to.
enum class CloudFileRead {
    Loaded,      // the document and the text were read
    Unreadable,  // the file could not be opened or read
    TooShort,    // shorter than the document image: not a cloud file
};

// Reads `path`: its first 574,352 bytes over `doc` and every byte after them
// into `text`, then brings the loaded document into range (BringIntoRange).
// A file that cannot be read, or that is too short to hold the document
// image, leaves `doc` and `text` untouched.
CloudFileRead ReadCloudFile(CloudDocument& doc, std::string& text, const QString& path);

// Limits the values that index the word table (CloudWordCount to 0..1000)
// and makes every switch 0 or 1 (any value but 0 counts as on).
void BringIntoRange(CloudDocument& doc);

// The program folder followed by "temp/default.twc" and "temp/session.twc".
std::string DefaultCloudName();
std::string DefaultSessionName();

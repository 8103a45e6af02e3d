#pragma once
// The settings file's format: lines of text, "[Section]" lines opening
// sections and "Key=Value" lines inside them. Section and key names match
// without regard to letter case; a value is the text after the first "=" with
// surrounding blanks removed, cut to 259 characters as a 260-byte read buffer
// would hold it. The first of two equal keys wins. The file is read as UTF-8
// when it is valid UTF-8 and as code-page text otherwise, and written in the
// code page when that holds every character, in UTF-8 otherwise; the texts
// here are UTF-8.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kProfileValueLimit = 259;

struct ProfileEntry {
    std::string key;
    std::string value;
};

struct ProfileSection {
    std::string name;
    std::vector<ProfileEntry> entries;
};

struct ProfileFile {
    std::vector<ProfileSection> sections;
};

// Reads the lines of `bytes`; CR LF, LF and CR all end a line.
ProfileFile ParseProfile(std::string_view bytes);
// A missing or unreadable file gives an empty profile.
ProfileFile ReadProfileFile(const QString& path);

// The value of `key` in `section`, or `fallback` when either is missing.
std::string ProfileValue(const ProfileFile& profile, std::string_view section, std::string_view key,
                         std::string_view fallback);

// Sets `key` in `section`, adding the section at the end of the file and the
// entry at the end of its section when they are new.
void SetProfileValue(ProfileFile& profile, std::string_view section, std::string_view key,
                     std::string_view value);

// The file's text: sections in order, "Key=Value" lines, CR LF line ends.
std::string ProfileText(const ProfileFile& profile);
// Writes the whole file anew through a temporary file beside it; false on failure.
bool WriteProfileFile(const ProfileFile& profile, const QString& path);

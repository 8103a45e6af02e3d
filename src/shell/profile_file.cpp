/*
 * Turns settings text into ordered sections of key and value entries, looks values up or changes
 * them in memory, and writes the result back as text. Reading goes from the file's bytes through
 * conversion to UTF-8 into the line parser, and writing takes the opposite path. Lines the parser
 * skips are not stored, so a profile read and written again loses them. Lookup and change share
 * one name search, so both act on the first match.
 */
#include "shell/profile_file.h"

#include <QFile>
#include <QSaveFile>

#include "platform/codepage.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Two ASCII names of different length cannot match, so the size test settles those early. Other
// names are lowered whole first, because a letter's two cases may differ in UTF-8 length.
bool SameName(std::string_view a, std::string_view b) {
    if (!IsAscii(a) || !IsAscii(b)) return LowerUtf8(a) == LowerUtf8(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerCodePageChar(a[i]) != LowerCodePageChar(b[i])) return false;
    return true;
}

// The first `limit` characters of UTF-8 `text`.
std::string_view FirstCharacters(std::string_view text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut falls only
        // before a character's first byte. With limit 2, "aéb" (4 bytes) is cut at index 3, where
        // the third character starts, leaving "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == limit) return text.substr(0, i);
    }
    return text;
}

const ProfileSection* FindSection(const ProfileFile& profile, std::string_view name) {
    for (const ProfileSection& s : profile.sections)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

}  // namespace

ProfileFile ParseProfile(std::string_view bytes) {
    TRACE_ENTRY();
    ProfileFile profile;
    ProfileSection* current = nullptr;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trimmed(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        if (line.empty()) continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // For "[All]" the bracket is at 4, so 3 characters are taken from index 1. Without a
            // closing bracket the rest of the line is the name.
            const std::string_view name =
                Trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            profile.sections.push_back({std::string(name), {}});
            // Adding a section may move the vector's elements, so the pointer is taken afresh
            // after each push.
            current = &profile.sections.back();
            continue;
        }
        const size_t equals = line.find('=');
        // Drops lines before the first section and lines without "=".
        if (current == nullptr || equals == std::string_view::npos) continue;
        current->entries.push_back({std::string(Trimmed(line.substr(0, equals))),
                                    std::string(Trimmed(line.substr(equals + 1)))});
    }
    return profile;
}

ProfileFile ReadProfileFile(const QString& path) {
    TRACE_ENTRY();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return ParseProfile(TextFileToUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

std::string ProfileValue(const ProfileFile& profile, std::string_view section, std::string_view key,
                         std::string_view fallback) {
    TRACE_ENTRY();
    std::string_view value = fallback;
    if (const ProfileSection* s = FindSection(profile, section)) {
        for (const ProfileEntry& e : s->entries) {
            if (!SameName(e.key, key)) continue;
            // A key that is present but empty gives an empty value; the fallback serves only a
            // missing key or section.
            value = e.value;
            break;
        }
    }
    return std::string(FirstCharacters(Trimmed(value), kProfileValueLimit));
}

void SetProfileValue(ProfileFile& profile, std::string_view section, std::string_view key,
                     std::string_view value) {
    TRACE_ENTRY();
    // The cast only takes off the const that FindSection adds; the profile itself is modifiable
    // here.
    auto* target = const_cast<ProfileSection*>(FindSection(profile, section));
    if (target == nullptr) {
        profile.sections.push_back({std::string(section), {}});
        target = &profile.sections.back();
    }
    for (ProfileEntry& e : target->entries) {
        if (SameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    target->entries.push_back({std::string(key), std::string(value)});
}

std::string ProfileText(const ProfileFile& profile) {
    TRACE_ENTRY();
    std::string text;
    for (const ProfileSection& s : profile.sections) {
        text += "[" + s.name + "]\r\n";
        for (const ProfileEntry& e : s.entries) text += e.key + "=" + e.value + "\r\n";
    }
    return text;
}

bool WriteProfileFile(const ProfileFile& profile, const QString& path) {
    TRACE_ENTRY();
    const std::string text = Utf8ToTextFile(ProfileText(profile));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        // After cancelWriting, commit discards the temporary file, so an existing settings file
        // keeps its old content.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

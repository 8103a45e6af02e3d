/*
 * Keeps a list of distinct paths, newest first, and moves it to and from numbered keys of the
 * profile. Remembering a path first forgets its older entry, so reopening a file moves it to the
 * front.
 */
#include "shell/recent_clouds.h"

#include <algorithm>

namespace {

std::string RecentKey(int i) { return "File" + std::to_string(i + 1); }

}  // namespace

void RememberRecentCloud(std::vector<std::string>& recent, std::string_view path) {
    // The size counts bytes, and UTF-8 text never has more characters than bytes, so an accepted
    // path stays within the limit ProfileValue cuts at.
    if (path.empty() || path.size() > kProfileValueLimit) return;
    ForgetRecentCloud(recent, path);
    recent.insert(recent.begin(), std::string(path));
    if (recent.size() > kRecentCloudLimit) recent.resize(kRecentCloudLimit);
}

void ForgetRecentCloud(std::vector<std::string>& recent, std::string_view path) {
    // Paths are compared byte by byte, so spellings that differ in letter case are separate
    // entries.
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
}

std::vector<std::string> ReadRecentClouds(const ProfileFile& profile) {
    std::vector<std::string> recent;
    for (int i = 0; i < kRecentCloudLimit; ++i) {
        const std::string path = ProfileValue(profile, "Recent", RecentKey(i), "");
        if (path.empty()) break;
        if (std::find(recent.begin(), recent.end(), path) == recent.end()) recent.push_back(path);
    }
    return recent;
}

void WriteRecentClouds(ProfileFile& profile, const std::vector<std::string>& recent) {
    // A settings file that never had a list stays as it was.
    const bool hasSection = std::any_of(profile.sections.begin(), profile.sections.end(),
                                        [](const ProfileSection& section) {
                                            return QString::fromStdString(section.name)
                                                       .compare("Recent", Qt::CaseInsensitive) == 0;
                                        });
    if (recent.empty() && !hasSection) return;
    // Sets all eight keys, blanking the unused ones: with three paths, File4 to File8 become
    // empty, and reading stops at File4 instead of picking up older entries.
    for (int i = 0; i < kRecentCloudLimit; ++i)
        SetProfileValue(profile, "Recent", RecentKey(i),
                        i < static_cast<int>(recent.size()) ? recent[i] : std::string());
}

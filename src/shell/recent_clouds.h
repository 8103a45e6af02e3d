#pragma once
// The "Recent Clouds" list: the last eight cloud files opened or saved, newest
// first, kept in the settings file as [Recent] File1 to File8.

#include <string>
#include <string_view>
#include <vector>

#include "shell/profile_file.h"

constexpr int kRecentCloudLimit = 8;

// Puts `path` first, dropping an older entry of the same file and the ninth. A
// path longer than a settings value holds (259 characters) is not kept, as it
// could not be read back whole.
void RememberRecentCloud(std::vector<std::string>& recent, std::string_view path);
void ForgetRecentCloud(std::vector<std::string>& recent, std::string_view path);

// [Recent] File1..File8 of the settings file; empty values end the list.
std::vector<std::string> ReadRecentClouds(const ProfileFile& profile);
void WriteRecentClouds(ProfileFile& profile, const std::vector<std::string>& recent);

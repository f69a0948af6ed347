// Where the settings store lives on disk, and reading and writing it.
#pragma once

#include <string>

namespace Host {

// %APPDATA%\gts7-import\settings.ini, or settings.ini beside the program
// when there is no APPDATA.
std::wstring DefaultSettingsPath();

// The file's bytes; false when it does not exist or cannot be read.
bool ReadSettingsFile(const std::wstring& path, std::string* bytes);

// Replaces the file with `bytes`, creating its folder when it is missing;
// false, with the reason, when that fails.
bool WriteSettingsFile(const std::wstring& path, const std::string& bytes, std::string* error);

} // namespace Host

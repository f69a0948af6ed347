// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes. Field books for driver tests are
// written here byte for byte.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    // Writes `bytes` unchanged (no line-end translation) to the file `name`
    // and answers its full path.
    std::wstring Write(const std::string& name, const std::string& bytes) const;
    // Makes the subfolder `name` and answers its full path.
    std::wstring MakeFolder(const std::string& name) const;
    // The full path of `name` in this folder, whether it exists or not.
    std::wstring PathOf(const std::string& name) const;

private:
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path folder;
};

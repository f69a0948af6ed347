#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

TempFolder::TempFolder()
{
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("gts7-test-" + std::to_string(now) + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            folder = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::wstring TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.wstring();
}

std::wstring TempFolder::MakeFolder(const std::string& name) const
{
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directory(path);
    return path.wstring();
}

std::wstring TempFolder::PathOf(const std::string& name) const
{
    return (folder / name).wstring();
}

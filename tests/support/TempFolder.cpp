#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>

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
    // A program that wrote here may have ended a moment before the system
    // lets go of its files (Wine's server closes a finished process's
    // handles after waiters see it end): a file still open cannot be
    // removed yet, so the removal is tried again for a while.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code failed;
        std::filesystem::remove_all(folder, failed);
        if (!std::filesystem::exists(folder, failed) && !failed)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

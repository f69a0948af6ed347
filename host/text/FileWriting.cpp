/*
 * Writes a file whole, in binary, replacing what was there. When that fails it builds a message a
 * user can read: the file's kind, the path as typed with control characters escaped, and a reason.
 * WhyNotWritten works that reason out from the file system after the failure and falls back to
 * errno's text.
 */
#include "host/text/FileWriting.h"

#include "host/text/ControlEscapes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Host {

namespace {

// ": the folder x does not exist", ": it is a folder", or the runtime's
// reason where the failed open or write left one.
std::string WhyNotWritten(const std::wstring& path, const std::wstring& shown, int reason)
{
    // The error_code overloads report a check that fails as false instead of throwing, so a path
    // that cannot be inspected falls through to the next test.
    std::error_code failed;
    if (std::filesystem::is_directory(std::filesystem::path(path), failed))
        return ": it is a folder";
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, failed)) {
        // The folder is named from the typed path, up to its last slash or backslash; with no
        // slash in it, the resolved parent path is used instead.
        const std::wstring::size_type slash = shown.find_last_of(L"\\/");
        const std::string name = Printable(slash == std::wstring::npos ? folder.wstring() : shown.substr(0, slash));
        return std::filesystem::exists(folder, failed) ? ": " + name + " is a file, not a folder"
                                                       : ": the folder " + name + " does not exist";
    }
    // When errno was left at 0 the reason is empty, so the message ends after the path.
    return reason != 0 ? ": " + std::generic_category().message(reason) : std::string();
}

} // namespace

bool WriteWholeFile(const std::wstring& path, const std::wstring& shown, const std::string& bytes,
                    const std::string& what, std::string* error)
{
    // Cleared first, so that a nonzero errno after a failure comes from this open, write or close
    // and not from an earlier call.
    errno = 0;
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file)
        file.close();
    // One check covers all three steps: a failed open skips the write and the close, and any
    // failure leaves the stream false.
    if (!file) {
        *error = "cannot write the " + what + " " + Printable(shown) + WhyNotWritten(path, shown, errno);
        return false;
    }
    return true;
}

} // namespace Host

// Natively, through the POSIX side of the platform layer: reads of a field
// book that fail, and a book that grows or shrinks while it is read. The
// system's read is replaced through gts7/TextFileReads.h. Whatever happens,
// the import ends, and what it delivers is exactly the lines of the bytes
// the reads brought: a failed read ends the input as the end of the file
// does, and nothing is read after it.
#include "tests/plugin/DriverCalls.h"
#include "tests/plugin/ImportFixture.h"

#include "gts7/TextFileReads.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace DriverCalls;

namespace {

// What happens at one read, counted from 1: the system's read, or an
// answer of the test's own (a failure), after the file may have changed.
typedef std::function<ssize_t(int read, int descriptor, void* buffer, std::size_t size)> ReadStep;

// Stands in for the system's read while it lives, and keeps what the reads
// delivered.
class ReplacedRead {
public:
    explicit ReplacedRead(ReadStep step) : step(step), previous(TextFileReads::read)
    {
        current = this;
        TextFileReads::read = &Read;
    }
    ~ReplacedRead()
    {
        TextFileReads::read = previous;
        current = nullptr;
    }

    int Reads() const { return reads; }
    const std::string& Delivered() const { return delivered; }

private:
    static ssize_t Read(int descriptor, void* buffer, std::size_t size)
    {
        ReplacedRead& self = *current;
        const ssize_t got = self.step(++self.reads, descriptor, buffer, size);
        if (got > 0)
            self.delivered.append(static_cast<const char*>(buffer), static_cast<std::size_t>(got));
        return got;
    }

    static ReplacedRead* current;
    ReadStep step;
    TextFileReads::Function previous;
    int reads = 0;
    std::string delivered;
};

ReplacedRead* ReplacedRead::current = nullptr;

ssize_t SystemRead(int descriptor, void* buffer, std::size_t size)
{
    return ::read(descriptor, buffer, size);
}

ssize_t Failure(int error)
{
    errno = error;
    return -1;
}

// A book of `count` stations, 11 bytes a line: longer than one read of the
// book reader (64 KiB) when count is over 5958.
std::string Stations(int first, int count)
{
    std::string bytes;
    char line[32];
    for (int i = first; i < first + count; ++i) {
        std::snprintf(line, sizeof line, "STN P%05d\n", i);
        bytes += line;
    }
    return bytes;
}

// The real pass's calls for the lines of `bytes` (stations, LF line ends),
// a last line without its line feed included.
std::vector<std::vector<std::string> > StationCalls(const std::string& bytes)
{
    std::vector<std::vector<std::string> > calls;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(begin, end - begin);
        if (line.compare(0, 4, "STN ") == 0 && line.size() > 4)
            calls.push_back({"BeginStation(\"" + line.substr(4) + "\")"});
        else
            calls.push_back({});
        begin = end + 1;
    }
    return calls;
}

// Changes the file as another program would while the module reads it.
void AppendToFile(const std::string& path, const std::string& bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(static_cast<ssize_t>(bytes.size()), ::write(descriptor, bytes.data(), bytes.size()));
    ::close(descriptor);
}

void TruncateFile(const std::string& path, off_t size)
{
    ASSERT_EQ(0, ::truncate(path.c_str(), size));
}

const std::string Book = Stations(1, 8000);
const std::size_t FirstRead = 64 * 1024; // the book reader's first read
const std::string More = Stations(8001, 500);

// One way the reads of the book go: what happens at each read (counted
// from 1) of the file at `path`, the bytes the import must deliver, and how
// many reads it must make.
struct ReadCase {
    const char* name;
    std::function<ssize_t(int read, const std::string& path, int descriptor, void* buffer, std::size_t size)> step;
    std::string delivered;
    int reads;
};

void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReadFaults : public ImportFixture, public ::testing::WithParamInterface<ReadCase> {};

// Whatever the reads do, the import ends, and the host hears exactly the
// lines of the bytes they delivered (message 102 when there are none).
TEST_P(ReadFaults, ImportTheLinesTheReadsDelivered)
{
    const ReadCase& row = GetParam();
    const std::wstring path = folder.Write("book.txt", Book);
    const std::string name = Utf8(path);
    ReplacedRead read([&](int count, int descriptor, void* buffer, std::size_t size) {
        return row.step(count, name, descriptor, buffer, size);
    });
    Import({path});

    EXPECT_EQ(row.delivered.size(), read.Delivered().size());
    EXPECT_TRUE(row.delivered == read.Delivered());
    const auto lines = StationCalls(read.Delivered());
    EXPECT_EQ(WholeImport({{path, ReadableFile(path, lines, !lines.empty())}}), host.log.All());
    EXPECT_EQ(row.reads, read.Reads());
}

ssize_t FailAt(int failing, int error, int read, int descriptor, void* buffer, std::size_t size)
{
    return read == failing ? Failure(error) : SystemRead(descriptor, buffer, size);
}

INSTANTIATE_TEST_SUITE_P(
    PosixReads, ReadFaults,
    ::testing::Values(
        // The line the failure cut short is the last line; nothing is read
        // after the failed read.
        ReadCase{"FailedReadEndsTheInput",
                 [](int read, const std::string&, int descriptor, void* buffer, std::size_t size) {
                     return FailAt(2, EIO, read, descriptor, buffer, size);
                 },
                 Book.substr(0, FirstRead), 2},
        // The failure comes within one read of the book reader, after a
        // read that brought less than it asked for: that read's bytes stay,
        // and the next read of the book reader does not try again.
        ReadCase{"ShortReadThenFailure",
                 [](int read, const std::string&, int descriptor, void* buffer, std::size_t size) {
                     return FailAt(2, EIO, read, descriptor, buffer, read == 1 ? 4000 : size);
                 },
                 Book.substr(0, 4000), 2},
        ReadCase{"FailedFirstReadIsAnEmptyBook",
                 [](int read, const std::string&, int descriptor, void* buffer, std::size_t size) {
                     return FailAt(1, EIO, read, descriptor, buffer, size);
                 },
                 "", 1},
        // An interrupted read is no failure: it is made again.
        ReadCase{"InterruptedReadIsRepeated",
                 [](int read, const std::string&, int descriptor, void* buffer, std::size_t size) {
                     return FailAt(2, EINTR, read, descriptor, buffer, size);
                 },
                 Book, 4},
        // Another program writes the book while it is read: what it adds
        // before the reads reach the end is read too, and the import ends.
        ReadCase{"GrowingBookIsReadToItsEnd",
                 [](int read, const std::string& path, int descriptor, void* buffer, std::size_t size) {
                     if (read <= 3)
                         AppendToFile(path, More);
                     return SystemRead(descriptor, buffer, size);
                 },
                 Book + More + More + More, 4},
        // Cut short behind what was read, or ahead of it: the input ends
        // where the file now ends.
        ReadCase{"ShrinkingBehindTheReads",
                 [](int read, const std::string& path, int descriptor, void* buffer, std::size_t size) {
                     if (read == 2)
                         TruncateFile(path, 1000);
                     return SystemRead(descriptor, buffer, size);
                 },
                 Book.substr(0, FirstRead), 2},
        ReadCase{"ShrinkingAheadOfTheReads",
                 [](int read, const std::string& path, int descriptor, void* buffer, std::size_t size) {
                     if (read == 2)
                         TruncateFile(path, 70000);
                     return SystemRead(descriptor, buffer, size);
                 },
                 Book.substr(0, 70000), 3}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace

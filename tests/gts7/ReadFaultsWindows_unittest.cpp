// Under Windows, reads of a field book through the runtime that fail. The
// runtime's read is replaced through gts7/TextFileReads.h. A failed read
// ends the input as the end of the file does: the book reader delivers
// exactly the lines of the bytes read before it, and reads nothing after
// it, though a later read would succeed (as after a network hiccup).
#include "tests/support/CallLog.h"
#include "tests/support/TempFolder.h"

#include "gts7/BookReader.h"
#include "gts7/TextFileReads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// What happens at one read, counted from 1: the runtime's read, or an
// answer of the test's own.
typedef std::function<TextFileReads::Result(int read, char* buffer, std::size_t size, std::FILE* file)> ReadStep;

// Stands in for the runtime's read while it lives, and keeps what the
// reads delivered.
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

    static TextFileReads::Result Runtime(char* buffer, std::size_t size, std::FILE* file)
    {
        return current->previous(buffer, size, file);
    }

private:
    static TextFileReads::Result Read(char* buffer, std::size_t size, std::FILE* file)
    {
        ReplacedRead& self = *current;
        const TextFileReads::Result got = self.step(++self.reads, buffer, size, file);
        self.delivered.append(buffer, got.count);
        return got;
    }

    static ReplacedRead* current;
    ReadStep step;
    TextFileReads::Function previous;
    int reads = 0;
    std::string delivered;
};

ReplacedRead* ReplacedRead::current = nullptr;

// A book of `count` stations, 11 bytes a line: longer than one read of the
// book reader (64 KiB) when count is over 5958.
std::string Stations(int count)
{
    std::string bytes;
    char line[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "STN P%05d\n", i);
        bytes += line;
    }
    return bytes;
}

const std::string Book = Stations(8000);

// The lines of LF-ended bytes, a last line without its line feed included.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

struct ReadCase {
    const char* name;
    ReadStep step;
    std::size_t delivered; // bytes of the book
    int reads;
};

void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

// A read that fails at read `failing`, after `partial` bytes of it.
ReadStep FailAt(int failing, std::size_t partial)
{
    return [failing, partial](int read, char* buffer, std::size_t size, std::FILE* file) {
        if (read != failing)
            return ReplacedRead::Runtime(buffer, size, file);
        TextFileReads::Result got = ReplacedRead::Runtime(buffer, partial, file);
        got.failed = true;
        return got;
    };
}

class WindowsReadFaults : public ::testing::TestWithParam<ReadCase> {};

TEST_P(WindowsReadFaults, ReadTheLinesBeforeTheFailure)
{
    const ReadCase& row = GetParam();
    TempFolder folder;
    const std::wstring path = folder.Write("book.txt", Book);
    ReplacedRead read(row.step);
    CBookText text;
    ASSERT_TRUE(ReadBookFile(path, text));

    EXPECT_EQ(row.delivered, read.Delivered().size());
    EXPECT_TRUE(Book.substr(0, row.delivered) == read.Delivered());
    const std::vector<std::string> lines = LinesOf(read.Delivered());
    ASSERT_EQ(lines.size(), text.LineCount());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_TRUE(text[i] == Wide(lines[i])) << "line " << i;
    EXPECT_EQ(row.reads, read.Reads());
}

const std::size_t FirstRead = 64 * 1024; // the book reader's first read

INSTANTIATE_TEST_SUITE_P(
    RuntimeReads, WindowsReadFaults,
    ::testing::Values(
        // The line the failure cut short is the last line.
        ReadCase{"FailedReadEndsTheInput", FailAt(2, 0), FirstRead, 2},
        // The runtime read part of what was asked before the error: those
        // bytes count, and nothing is read after them.
        ReadCase{"ShortReadThenFailure", FailAt(2, 4000), FirstRead + 4000, 2},
        ReadCase{"FailedFirstReadIsAnEmptyBook", FailAt(1, 0), 0, 1},
        // Without a failure the reads go to the end.
        ReadCase{"NoFailure", FailAt(0, 0), Book.size(), 3}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace

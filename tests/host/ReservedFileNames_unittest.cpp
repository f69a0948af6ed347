// Which paths Windows opens as DOS devices, and how the host shows texts
// that hold control characters.
#include "host/program/ReservedFileNames.h"
#include "host/program/Options.h"
#include "host/text/ControlEscapes.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the path given to DosDeviceOf and the device it must return, compared as a
// whole wstring, so an empty device means the path must read as an ordinary file.
struct NameCase {
    const wchar_t* path;
    const wchar_t* device; // empty: a file
};

class DosDeviceNames : public ::testing::TestWithParam<NameCase> {};

// The expected device is in upper case whatever the path's case, so "Con" must give CON, and a
// superscript digit must come back as it stands.
TEST_P(DosDeviceNames, TheLastComponentIsReadAsWindowsReadsIt)
{
    EXPECT_EQ(std::wstring(GetParam().device), Host::DosDeviceOf(GetParam().path));
}

// After the device name, dots, spaces, an extension and a colon with a stream name are all
// dropped, so "COM1 .txt" gives COM1 and "aux..." gives AUX. Either slash kind, or a drive prefix
// with no separator, ends the folder part.
INSTANTIATE_TEST_SUITE_P(
    Devices, DosDeviceNames,
    ::testing::Values(NameCase{L"aux.txt", L"AUX"}, NameCase{L"AUX", L"AUX"}, NameCase{L"Con", L"CON"},
                      NameCase{L"con.txt", L"CON"}, NameCase{L"nul.txt", L"NUL"}, NameCase{L"nul.tar.gz", L"NUL"},
                      NameCase{L"PRN.svg", L"PRN"}, NameCase{L"aux.", L"AUX"}, NameCase{L"aux...", L"AUX"},
                      NameCase{L"aux  ", L"AUX"}, NameCase{L"COM1 .txt", L"COM1"}, NameCase{L"lpt1 .txt", L"LPT1"},
                      NameCase{L"com9.txt", L"COM9"}, NameCase{L"Lpt5.ini", L"LPT5"}, NameCase{L"aux:stream", L"AUX"},
                      NameCase{L"conin$.txt", L"CONIN$"}, NameCase{L"CONOUT$", L"CONOUT$"},
                      // Windows counts the Latin-1 superscripts as digits.
                      NameCase{L"COM\u00B9.txt", L"COM\u00B9"}, NameCase{L"lpt\u00B3", L"LPT\u00B3"},
                      // Only the last component counts, after any folder or drive.
                      NameCase{L"C:\\books\\aux.txt", L"AUX"}, NameCase{L"/home/user/books/Nul.txt", L"NUL"},
                      NameCase{L"books/sub\\con.txt", L"CON"}, NameCase{L"C:aux.txt", L"AUX"}));

// COM and LPT take only 1 to 9 and the superscripts one to three. A leading space or an extra
// character breaks the name, and a reserved folder name does not count. "nul/", "C:" and the empty
// path leave no last component.
INSTANTIATE_TEST_SUITE_P(
    Files, DosDeviceNames,
    ::testing::Values(NameCase{L"com0.txt", L""}, NameCase{L"lpt0.txt", L""}, NameCase{L"console.txt", L""},
                      NameCase{L"auxiliary.txt", L""}, NameCase{L"lpt10.txt", L""}, NameCase{L"com.txt", L""},
                      NameCase{L"a.aux.txt", L""}, NameCase{L"aux-1.txt", L""}, NameCase{L" aux.txt", L""},
                      NameCase{L"COM\u2074.txt", L""}, NameCase{L"aux\\book.txt", L""}, NameCase{L"nul/", L""},
                      NameCase{L"C:", L""}, NameCase{L"", L""}, NameCase{L"closed-traverse.txt", L""}));

// Only the offending paths are refused, in the order files, plan, points, settings, plugin. Each
// refusal shows the path as given, prefixed by its option for all but the input files.
TEST(ReservedNameRefusals, NameEveryPathAsGivenAndItsDevice)
{
    Host::Options options;
    options.files = {"closed-traverse.txt", "aux.txt", "books/COM1 .txt"};
    options.plan = "nul.svg";
    options.points = {"points.csv", "out/prn.dxf"};
    options.settings = "/tmp/Con.ini";
    options.plugin = "lpt2.dll";
    const std::string rule = ", not as a file (CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are reserved in "
                             "every folder, with any extension); rename the file";
    EXPECT_EQ((std::vector<std::string>{"aux.txt: Windows opens this name as the device AUX" + rule,
                                        "books/COM1 .txt: Windows opens this name as the device COM1" + rule,
                                        "--plan nul.svg: Windows opens this name as the device NUL" + rule,
                                        "--points out/prn.dxf: Windows opens this name as the device PRN" + rule,
                                        "--settings /tmp/Con.ini: Windows opens this name as the device CON" + rule,
                                        "--plugin lpt2.dll: Windows opens this name as the device LPT2" + rule}),
              Host::ReservedNameRefusals(options));

    Host::Options plain;
    plain.files = {"com0.txt", "console.txt"};
    plain.plan = "plan.svg";
    EXPECT_TRUE(Host::ReservedNameRefusals(plain).empty());
}

TEST(Printable, ControlCharactersShowAsTheirCodes)
{
    EXPECT_EQ("A\\x1B[31m", Host::Printable(std::wstring(L"A\x1B[31m")));
    // The explicit length 6 keeps the leading NUL and what follows it; without it the wstring
    // would end at the NUL and be empty.
    EXPECT_EQ("\\x00\\x07\\x09\\x0A\\x0D\\x1F", Host::Printable(std::wstring(L"\x00\x07\t\n\r\x1F", 6)));
    // DEL and the C1 codes from 0x80 to 0x9F are escaped like C0 codes, with two upper-case hex
    // digits.
    EXPECT_EQ("B\\x7F\\x81\\x9B", Host::Printable(std::wstring(L"B\x7F\x81\x9B")));
    // Letters beyond ASCII stay as they are, the C1 range's neighbours too.
    EXPECT_EQ("\xC2\xA0\xC2\xB0 \xD0\x9F\xD0\xA1" "1", Host::Printable(std::wstring(L"\u00A0\u00B0 \u041F\u04211")));
    // Backslashes and spaces are no control characters, so a Windows path comes out unchanged.
    EXPECT_EQ("C:\\books\\a b.txt", Host::Printable(std::wstring(L"C:\\books\\a b.txt")));
    // UTF-8 in, the same escapes out.
    EXPECT_EQ("A\\x1B\\x9B\xC2\xB0", Host::Printable(std::string("A\x1B\xC2\x9B\xC2\xB0")));
}

} // namespace

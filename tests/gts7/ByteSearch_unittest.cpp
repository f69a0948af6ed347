// The byte search against the runtime's memchr, for every length up to a
// few blocks of sixteen and the byte wanted at every place, or nowhere,
// or more than once, at every alignment.
#include "gts7/ByteSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ByteSearch, FindsWhatMemchrFinds)
{
    const std::string filler = "STN A1,1.500,\r\nBS B1,1.600,CP\x1A\xFF\x80";
    for (std::size_t offset = 0; offset < 16; ++offset) {
        for (std::size_t length = 0; length <= 70; ++length) {
            std::string bytes(offset + length, '\0');
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = filler[i % filler.size()];
            const char* const begin = bytes.data() + offset;
            const char* const end = begin + length;
            for (const char wanted : {'\n', '\r', '\x1A', '\xFF', '\0', 'Z'}) {
                const void* expected = length == 0 ? nullptr : std::memchr(begin, wanted, length);
                ASSERT_EQ(expected, FindByte(begin, end, wanted))
                    << "offset " << offset << ", length " << length << ", byte " << int(wanted);
            }
        }
    }
}

} // namespace

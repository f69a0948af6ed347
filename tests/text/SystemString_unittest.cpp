// The native stand-in for the system string functions, which the module
// and the host share: a string made by one is measured and freed by the
// other, as with a real system string.
#include "text/SystemString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemString, HoldsACopyAndItsLength)
{
    const wchar_t text[] = L"Выбор типа прибора";
    BSTR first = SysAllocString(text);
    BSTR second = SysAllocString(text);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second) << "each call makes a string of its own";
    EXPECT_NE(static_cast<const wchar_t*>(first), text);
    EXPECT_EQ(std::wstring(text), std::wstring(first));
    EXPECT_EQ(18u, SysStringLen(first));
    EXPECT_EQ(L'\0', first[18]);
    SysFreeString(first);
    SysFreeString(second);
}

TEST(SystemString, EmptyAndNull)
{
    BSTR empty = SysAllocString(L"");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, SysStringLen(empty));
    SysFreeString(empty);

    EXPECT_EQ(nullptr, SysAllocString(nullptr));
    EXPECT_EQ(0u, SysStringLen(nullptr));
    SysFreeString(nullptr);
}

// The length is kept in front of the string, not found by a scan: a NUL
// written into the text later does not shorten it, so a receiver that
// reads SysStringLen characters gets them all.
TEST(SystemString, LengthIsKeptNotScanned)
{
    BSTR text = SysAllocString(L"abcd");
    ASSERT_NE(nullptr, text);
    text[1] = L'\0';
    EXPECT_EQ(4u, SysStringLen(text));
    EXPECT_EQ(std::wstring(L"a\0cd", 4), std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
}

} // namespace

// The settings file: what the plug-in stored comes back in the next run,
// and a damaged value reads as the plug-in's default.
#include "host/session/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// The section name the plug-in's values are kept under; the round trip must find that section
// again after Serialise and Parse.
const wchar_t* const pluginId = L"{285D9577-8A1E-46DB-971D-5598BC65F75B}";

TEST(SettingsStore, WhatIsWrittenReadsBackAfterASaveAndParse)
{
    HostKit::CallLog log;
    Host::SettingsStore first;
    first.Parse("[other]\nDeviceType=7\n");
    HostKit::Settings writer(log, first.Section(pluginId));
    writer.WriteInt(L"DeviceType", 1);
    EXPECT_TRUE(writer.Changed());

    // A fresh store that parses the first store's Serialise output stands for the next run. The
    // untouched section must survive, and a key never written yields the default.
    Host::SettingsStore second;
    second.Parse(first.Serialise());
    HostKit::Settings reader(log, second.Section(pluginId));
    EXPECT_EQ(1, reader.ReadInt(L"DeviceType", 0));
    EXPECT_EQ(L"7", second.Get(L"other", L"DeviceType")) << "other sections survive a save";
    EXPECT_EQ(0, reader.ReadInt(L"Missing", 0));
}

// The settings file's text and the value ReadInt must return. 42 is the default passed in, so an
// expected 42 means the stored text was refused.
struct StoredText {
    const char* file;
    int expected;
};

class SettingsIntTable : public ::testing::TestWithParam<StoredText> {};

TEST_P(SettingsIntTable, ReadsWholeIntegersOnly)
{
    HostKit::CallLog log;
    Host::SettingsStore store;
    store.Parse(GetParam().file);
    HostKit::Settings reader(log, store.Section(L"p"));
    EXPECT_EQ(GetParam().expected, reader.ReadInt(L"DeviceType", 42));
}

// Spaces and CRLF around the key and value are accepted, as is the full int range. Overflow,
// trailing characters, an empty value, a lone sign, a key outside any section or in another
// section, and an empty file all give the default. INT_MIN is written as -2147483647 - 1 because
// 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsIntTable,
    ::testing::Values(StoredText{"[p]\nDeviceType=1\n", 1}, StoredText{"[p]\r\n DeviceType = -5 \r\n", -5},
                      StoredText{"[p]\nDeviceType=2147483647\n", 2147483647},
                      StoredText{"[p]\nDeviceType=-2147483648\n", -2147483647 - 1},
                      StoredText{"[p]\nDeviceType=2147483648\n", 42}, StoredText{"[p]\nDeviceType=1x\n", 42},
                      StoredText{"[p]\nDeviceType=\n", 42}, StoredText{"[p]\nDeviceType=-\n", 42},
                      StoredText{"DeviceType=1\n", 42}, StoredText{"[q]\nDeviceType=1\n", 42},
                      StoredText{"", 42}));

} // namespace

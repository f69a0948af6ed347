// The native build's string table: the texts of the resource script, by
// number, as the DLL's string table gives them under Windows.
#include "plugin/Messages.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeMessages, HoldTheResourceScriptTexts)
{
    EXPECT_EQ(L"Не удается открыть файл", LoadMessage(IDS_CANNOT_OPEN_FILE));
    EXPECT_EQ(L"Файл содержит данные в неизвестном формате", LoadMessage(IDS_UNKNOWN_FORMAT));
    EXPECT_EQ(L"Импорт файла прерван из-за ошибки", LoadMessage(IDS_IMPORT_ABORTED));
}

TEST(NativeMessages, UnknownNumberGivesAnEmptyText)
{
    EXPECT_EQ(L"", LoadMessage(0));
    EXPECT_EQ(L"", LoadMessage(104));
}

} // namespace

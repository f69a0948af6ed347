// The string table and version resource, read back from the built DLL.
#include "tests/support/PluginDll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring LoadModuleString(HMODULE module, UINT id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text is not NUL-terminated, so the length bounds the copy.
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

TEST(Resources, StringTableHoldsTheMessages)
{
    PluginDll dll;
    ASSERT_TRUE(dll.Loaded()) << dll.Error();
    const struct {
        UINT id;
        const wchar_t* text;
    } messages[] = {
        {101, L"Не удается открыть файл"},
        {102, L"Файл содержит данные в неизвестном формате"},
        {103, L"Импорт файла прерван из-за ошибки"},
    };
    for (const auto& message : messages)
        EXPECT_EQ(std::wstring(message.text), LoadModuleString(dll.Module(), message.id))
            << message.id;
}

TEST(Resources, StringTableIsRussian)
{
    PluginDll dll;
    ASSERT_TRUE(dll.Loaded()) << dll.Error();
    // String ids 96..111 share block 7.
    HRSRC block = FindResourceExW(dll.Module(), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(101 / 16 + 1),
                                  MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA));
    // A null handle means the block has no Russian-language entry.
    EXPECT_NE(nullptr, block);
}

class VersionInfo {
public:
    explicit VersionInfo(const std::wstring& path)
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        // A size of 0 means there is no version resource or the file could not be read. data then
        // stays empty and Valid reports false.
        if (size == 0)
            return;
        data.resize(size);
        // A failed read clears the buffer, so a half-filled block is never queried.
        if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
            data.clear();
    }
    bool Valid() const { return !data.empty(); }

    const VS_FIXEDFILEINFO* Fixed()
    {
        void* block = nullptr;
        UINT length = 0;
        // The root query gives the fixed block. A length shorter than VS_FIXEDFILEINFO is treated
        // as absent.
        if (!VerQueryValueW(data.data(), L"\\", &block, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(block);
    }

    std::wstring Text(const std::wstring& name)
    {
        void* block = nullptr;
        UINT length = 0;
        // The block key is a language and a code page in hex: 0x0419 is 1049 and 0x04B0 is 1200,
        // the single translation checked in VersionResource.
        const std::wstring query = L"\\StringFileInfo\\041904B0\\" + name;
        if (!VerQueryValueW(data.data(), query.c_str(), &block, &length) || length == 0)
            return L"<missing>";
        // Version strings are NUL-terminated, so the text is copied up to that terminator.
        return std::wstring(static_cast<const wchar_t*>(block));
    }

    std::vector<DWORD> Translations()
    {
        void* block = nullptr;
        UINT length = 0;
        std::vector<DWORD> result;
        // The length is in bytes. Each DWORD entry carries the language in its low word and the
        // code page in its high word.
        if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &block, &length))
            for (UINT i = 0; i < length / sizeof(DWORD); ++i)
                result.push_back(static_cast<const DWORD*>(block)[i]);
        return result;
    }

private:
    std::vector<unsigned char> data;
};

TEST(Resources, VersionResource)
{
    VersionInfo info(PluginDll::Path());
    ASSERT_TRUE(info.Valid());

    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(nullptr, fixed);
    // MAKELONG puts its second argument in the high word. 2 and 0 give major 2, minor 0, and 21
    // and 0 in the LS word give 21 as the third part, matching "2.00.0021".
    EXPECT_EQ(MAKELONG(0, 2), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(0, 21), fixed->dwFileVersionLS);
    EXPECT_EQ(MAKELONG(0, 2), fixed->dwProductVersionMS);
    EXPECT_EQ(MAKELONG(0, 21), fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);

    EXPECT_EQ(L"2.00.0021", info.Text(L"FileVersion"));
    EXPECT_EQ(L"2.00.0021", info.Text(L"ProductVersion"));
    EXPECT_EQ(L"Модуль импорта данных", info.Text(L"FileDescription"));
    EXPECT_EQ(L"gts7import.dll", info.Text(L"OriginalFilename"));
    // These three fields only have to be present; their texts are not compared.
    for (const wchar_t* field : {L"CompanyName", L"LegalCopyright", L"ProductName"})
        EXPECT_NE(L"<missing>", info.Text(field)) << field;

    // Russian (1049), Unicode (1200).
    EXPECT_EQ(std::vector<DWORD>({MAKELONG(1049, 1200)}), info.Translations());
}

} // namespace

// The few Windows functions this host calls, declared by hand: it is built
// without the system headers and without a C runtime, against the import
// libraries of kernel32 and oleaut32 alone.
#pragma once

#include "sdk/Platform.h"

extern "C" {

// Opaque pointers; the host only passes them back to the functions below and never looks inside.
typedef void* HANDLE;
typedef void* HMODULE;
// unsigned long is 32 bits on Windows, the width the system's own DWORD has.
typedef unsigned long DWORD;
typedef int BOOL;

// Marks each declaration as living in a DLL, so the call goes through the import table filled from
// the import libraries.
#define WIN32_IMPORT __declspec(dllimport)

// kernel32
WIN32_IMPORT HMODULE __stdcall LoadLibraryW(const wchar_t* path);
WIN32_IMPORT void* __stdcall GetProcAddress(HMODULE module, const char* name);
WIN32_IMPORT BOOL __stdcall FreeLibrary(HMODULE module);
// The size and the returned count are in wide characters, not bytes.
WIN32_IMPORT DWORD __stdcall GetModuleFileNameW(HMODULE module, wchar_t* path, DWORD size);
WIN32_IMPORT DWORD __stdcall GetLastError();
WIN32_IMPORT HANDLE __stdcall GetStdHandle(DWORD which);
WIN32_IMPORT BOOL __stdcall WriteFile(HANDLE file, const void* bytes, DWORD size, DWORD* written, void* overlapped);
WIN32_IMPORT HANDLE __stdcall CreateFileW(const wchar_t* path, DWORD access, DWORD share, void* security,
                                          DWORD disposition, DWORD attributes, HANDLE templateFile);
WIN32_IMPORT BOOL __stdcall CloseHandle(HANDLE handle);
WIN32_IMPORT BOOL __stdcall DeleteFileW(const wchar_t* path);
WIN32_IMPORT DWORD __stdcall GetTempPathW(DWORD size, wchar_t* path);
WIN32_IMPORT DWORD __stdcall GetCurrentProcessId();
// With CP_UTF8, flags must be 0 and defaultChar and usedDefault null; a size of 0 asks only for
// the byte count needed.
WIN32_IMPORT int __stdcall WideCharToMultiByte(unsigned codePage, DWORD flags, const wchar_t* wide, int wideLength,
                                               char* bytes, int size, const char* defaultChar, BOOL* usedDefault);
// Declared noreturn because without a C runtime this is how the process ends.
WIN32_IMPORT __declspec(noreturn) void __stdcall ExitProcess(unsigned exitCode);

// oleaut32
WIN32_IMPORT unsigned __stdcall SysStringLen(BSTR text);
WIN32_IMPORT void __stdcall SysFreeString(BSTR text);

} // extern "C"

// GetStdHandle takes these negative numbers, stored as DWORD, so -11 wraps to 0xFFFFFFF5.
const DWORD STD_OUTPUT_HANDLE = (DWORD)-11;
const DWORD STD_ERROR_HANDLE = (DWORD)-12;
const DWORD GENERIC_WRITE = 0x40000000;
const DWORD CREATE_ALWAYS = 2;
const DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
const unsigned CP_UTF8 = 65001;
// CreateFileW reports failure with this all-ones pointer, not with null.
#define INVALID_HANDLE_VALUE ((HANDLE)(long long)-1)
// Counted in wide characters, the terminator included.
const DWORD MAX_PATH = 260;

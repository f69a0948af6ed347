// Platform facts the binary contract depends on: calling convention, export
// decoration, and the few Windows types that appear in interface signatures.
//
// The contract is the Microsoft x64 C++ ABI. MinGW g++ agrees with it on
// vtable layout and argument passing for everything we declare, with one
// exception: a member that returns a struct by value (see IPlugin::GetId). A native (non-Windows)
// build only serves tests and tools; there the types are stand-ins.
#pragma once

#if defined(PLUGIN_SDK_INTERFACES_ONLY)
// A host may take the interfaces alone: no system or standard header, no
// counting templates or holder, nothing but what a slot names. That is how
// a host built with its own runtime, or with none, includes them. GUID is laid out and
// guarded as <guiddef.h> does it, and BSTR typed as <wtypes.h> types it, so
// either header may come before or after these.
#  ifndef GUID_DEFINED
#    define GUID_DEFINED
typedef struct _GUID {
#    if defined(_WIN32)
    unsigned long Data1;
#    else
    unsigned int Data1;
#    endif
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} GUID;
#  endif
typedef wchar_t* BSTR;
#  if defined(_WIN32)
#    define PLUGIN_EXPORT __declspec(dllexport)
#  else
#    define PLUGIN_EXPORT __attribute__((visibility("default")))
#  endif
#elif defined(_WIN32)
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#  include <oleauto.h>
#  define PLUGIN_EXPORT __declspec(dllexport)
#else
#  include <cstdint>
#  include <cwchar>
typedef wchar_t* BSTR;
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    unsigned char Data4[8];
};
#  define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// Member functions use the platform's only x64 convention; the macro marks
// every slot so a 32-bit port would have one place to change.
#define PLUGIN_CALL

static_assert(sizeof(GUID) == 16, "GUID must be 16 bytes");
static_assert(sizeof(bool) == 1, "bool results travel in one byte");

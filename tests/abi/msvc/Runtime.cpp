// The few symbols Microsoft's compiler expects from its runtime, which
// this host goes without: _fltused (any floating-point code refers to it),
// _purecall (the pure slots of the interfaces' own tables), memset and
// memcpy (which the compiler calls to clear and copy whole objects, even
// in a freestanding program), and the entry point.
#include "tests/abi/msvc/Runtime.h"

#include "tests/abi/msvc/Text.h"
#include "tests/abi/msvc/Win32.h"

extern "C" {

int _fltused = 0;

// Built with -ffreestanding, so these loops stay loops and do not become
// calls to themselves.
void* memset(void* destination, int value, unsigned long long size)
{
    unsigned char* byte = static_cast<unsigned char*>(destination);
    while (size--)
        *byte++ = (unsigned char)value;
    return destination;
}

void* memcpy(void* destination, const void* source, unsigned long long size)
{
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    while (size--)
        *to++ = *from++;
    return destination;
}

// Reached only through a pure slot, which no object of this host leaves.
int __cdecl _purecall()
{
    PrintErrorLine(Text() << "abi_msvc_host: FAILED: a pure virtual slot was called");
    ExitProcess(3);
}

void mainCRTStartup()
{
    ExitProcess((unsigned)RunHost());
}

} // extern "C"

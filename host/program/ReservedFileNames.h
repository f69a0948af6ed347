// File names that Windows opens as DOS devices, in whatever folder they
// stand. Opening "aux.txt" reaches the AUX device, not a file: under Wine
// the read waits for ever, and "nul.txt" reads as an empty book.
#pragma once

#include <string>

namespace Host {

// The device that the last component of `path` names ("AUX" for
// "C:\books\aux.txt"), or empty when it names a file. As Windows reads
// the name: it ends at its first '.' or ':', trailing spaces go, and the
// rest is CON, PRN, AUX, NUL, CONIN$, CONOUT$, or COM or LPT followed by
// one digit 1 to 9 or a superscript 1, 2 or 3, in any case. So
// "Con", "nul.tar.gz", "aux." and "COM1 .txt" are devices; "com0.txt",
// "console.txt" and "lpt10.txt" are files.
std::wstring DosDeviceOf(const std::wstring& path);

// The host's refusal of such a path: "aux.txt: Windows opens this name as
// the device AUX, not as a file; ...". `what` says whose path it is
// ("--plan nul.svg") as the user gave it.
std::string ReservedNameRefusal(const std::string& what, const std::wstring& device);

} // namespace Host

// The host's text forms: the plug-in speaks UTF-16, the console, the
// listings and the settings file speak UTF-8, and texts are shown quoted.
#pragma once

#include "hostkit/CallText.h"
#include "hostkit/PropertyList.h"

#include "text/Utf8.h"

#include <string>

namespace Host {

// The module's own codec (text/Utf8.h): UTF-8 from wide text, whatever the
// width of wchar_t, and wide text from strict UTF-8, each ill-formed piece
// becoming U+FFFD.
using Text::FromUtf8;
using Text::ToUtf8;

// "text" with quotes, backslashes and control characters escaped, as the
// trace shows texts; null pointers show as null.
using HostKit::Quote;

// ASCII case-insensitive comparison of texts a user typed.
using HostKit::SameIgnoringCase;

} // namespace Host

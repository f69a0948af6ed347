// The module's first import of one file, kept as the reference for the
// fast reader: the calls the host saw when every line was read by the
// reference reader into a string of its own and handed to the parser as
// that string. The driver's steps are the module's from before the book
// reader, unchanged: BeginFile, then each pass with its progress, line
// indexes and Finish, and message 102 after a real pass that recognised
// nothing.
#pragma once

#include "sdk/Sdk.h"

#include <deque>
#include <string>

// `lines` are the file's lines as the reference reader gave them.
void ReferenceImportFile(const std::wstring& path, const std::deque<std::wstring>& lines,
                         Plugin::IImportTarget* target, int deviceType);

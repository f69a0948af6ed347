// What the host shows while an import runs.
#pragma once

#include "host/book/FieldBook.h"

#include <string>

namespace Host {

class ImportObserver {
public:
    virtual ~ImportObserver() {}
    // `shown`: the file as the user named it.
    virtual void FileBegun(const std::wstring& shown) = 0;
    virtual void Progress(float percent) = 0;
    virtual void Message(const std::wstring& shown, const Host::Message& message) = 0;
};

} // namespace Host

// Told of each station as soon as no more values can reach it, of each
// part of a book when the next begins or the file ends, and of each file
// when it is done: a listing and a plan can then be made while the import
// runs, and no station need be kept.
#pragma once

#include "host/book/FieldBook.h"

namespace Host {

class BookObserver {
public:
    virtual ~BookObserver() {}
    virtual void StationDone(const FileRecord& file, const Station& station) = 0;
    // The part of the book that began last is done: `file.sections` holds
    // the parts begun so far, and the part done is the one before the
    // next, or the last when the file is done. Told before FileDone for
    // the file's last part.
    virtual void PartDone(const FileRecord& file, std::size_t part) = 0;
    virtual void FileDone(const FileRecord& file) = 0;
};

} // namespace Host

// Sections that a layer above the host's (the plan) adds to each file of a
// listing. The listing hands it each station as it goes, each part of the
// book (Section) and each file when it is done, then asks for their
// sections: they follow the stations of the part or the file.
#pragma once

#include "host/FieldBook.h"
#include "host/JsonWriter.h"

#include <string>

namespace Host {

class FileSections : public BookObserver {
public:
    // The book's part so far is done: a date after its stations began the
    // next. Told before the first station of the next part, and before
    // FileDone for parts that have no station.
    virtual void SectionDone(const FileRecord& file) = 0;
    // Appends the sections of the part or file done last, in the
    // listing's layout.
    virtual void Text(std::string& out) = 0;
    // Writes the finished file's keys and values into its JSON object.
    virtual void Json(JsonWriter& json) = 0;
};

} // namespace Host

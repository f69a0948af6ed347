// Sections that a layer above the host's (the plan) adds to each file of a
// listing. The listing hands it each station as it goes and each file when
// it is done, then asks for the file's sections: they follow its stations.
#pragma once

#include "host/FieldBook.h"
#include "host/JsonWriter.h"

#include <string>

namespace Host {

class FileSections : public BookObserver {
public:
    // Appends the finished file's sections, in the listing's layout.
    virtual void Text(std::string& out) = 0;
    // Writes the finished file's keys and values into its JSON object.
    virtual void Json(JsonWriter& json) = 0;
};

} // namespace Host

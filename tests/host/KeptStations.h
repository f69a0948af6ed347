// A book model's observer for tests: keeps every station it is handed,
// by the path of its file, where the host itself keeps none.
#pragma once

#include "host/book/BookObserver.h"

#include <map>
#include <string>
#include <vector>

class KeptStations : public Host::BookObserver {
public:
    void StationDone(const Host::FileRecord& file, const Host::Station& station) override
    {
        stations[file.path].push_back(station);
    }
    void PartDone(const Host::FileRecord&, std::size_t) override {}
    void FileDone(const Host::FileRecord&) override {}

    std::map<std::wstring, std::vector<Host::Station>> stations;
};

// What the user sees on standard error while an import runs: every message
// the plug-in reports, as "gts7-import: file:line: text", and a progress
// bar when standard error is an interactive console (never in a file).
#pragma once

#include "host/session/ImportObserver.h"

#include <string>

namespace Host {

class ConsoleObserver : public ImportObserver {
public:
    explicit ConsoleObserver(bool showProgress) : showProgress(showProgress) {}

    void FileBegun(const std::wstring& shown) override;
    void Progress(float percent) override;
    void Message(const std::wstring& shown, const Host::Message& message) override;

    // Removes the bar once the import is over.
    void Finish();

private:
    void Draw();
    void Erase();

    bool showProgress;
    std::string file;
    int pass = 0;
    int shown = -1; // whole percent on screen; -1: no bar drawn
    int percent = 0;
};

} // namespace Host

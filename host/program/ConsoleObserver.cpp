#include "host/program/ConsoleObserver.h"

#include "host/program/Console.h"
#include "host/listing/MessageText.h"
#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include <cmath>
#include <cstdio>

namespace Host {

namespace {

const int barWidth = 30;

} // namespace

void ConsoleObserver::FileBegun(const std::wstring& path)
{
    Erase();
    file = Printable(path);
    pass = 0;
}

void ConsoleObserver::Progress(float value)
{
    // Each pass over a file runs from 0 to 100 on its own.
    if (value <= 0)
        ++pass;
    percent = static_cast<int>(std::floor(value < 0 ? 0 : value > 100 ? 100 : value));
    if (showProgress && percent != shown)
        Draw();
}

void ConsoleObserver::Message(const std::wstring& path, const Host::Message& message)
{
    Erase();
    Write(Stream::Error, "gts7-import: " + MessagePlace(path, message.line) + ": " + DescribeMessage(message) + "\n");
    if (showProgress && pass > 0)
        Draw();
}

void ConsoleObserver::Finish()
{
    Erase();
}

void ConsoleObserver::Draw()
{
    const int filled = percent * barWidth / 100;
    std::string bar = "\r[" + std::string(filled, '#') + std::string(barWidth - filled, '-') + "] ";
    // A fixed-width percentage, so that a shorter line never leaves the
    // end of a longer one behind.
    char figures[16];
    std::snprintf(figures, sizeof figures, "%3d%%", percent);
    bar += std::string(figures) + "  pass " + std::to_string(pass) + "  " + file;
    Write(Stream::Error, bar);
    shown = percent;
}

void ConsoleObserver::Erase()
{
    if (shown < 0)
        return;
    // Wide enough for the bar and a long path.
    Write(Stream::Error, "\r" + std::string(barWidth + 24 + file.size(), ' ') + "\r");
    shown = -1;
}

} // namespace Host

// Where a listing goes as it is written: the console, a buffer in memory.
#pragma once

#include <string>

namespace Host {

class Output {
public:
    virtual ~Output() {}
    virtual void Write(const std::string& utf8) = 0;
};

// Text gathered in memory.
class StringOutput : public Output {
public:
    void Write(const std::string& utf8) override { text += utf8; }
    const std::string& Text() const { return text; }

private:
    std::string text;
};

// Passes text on in pieces of some tens of kilobytes, so that a long
// listing costs few writes.
class BufferedOutput : public Output {
public:
    explicit BufferedOutput(Output& sink) : sink(sink) {}
    ~BufferedOutput() override { Flush(); }

    void Write(const std::string& utf8) override
    {
        buffer += utf8;
        if (buffer.size() >= 64 * 1024)
            Flush();
    }
    void Flush()
    {
        if (!buffer.empty())
            sink.Write(buffer);
        buffer.clear();
    }

private:
    Output& sink;
    std::string buffer;
};

} // namespace Host

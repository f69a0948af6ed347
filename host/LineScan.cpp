#include "host/LineScan.h"

namespace Host {

void LineScan::Add(const std::wstring& word)
{
    std::uint32_t number = 0;
    if (!word.empty()) {
        const auto found = numbers.find(word);
        if (found != numbers.end()) {
            number = found->second;
        } else {
            number = static_cast<std::uint32_t>(words.size());
            words.push_back(word);
            numbers.emplace(word, number);
        }
    }
    lineWords.push_back(number);
}

const std::wstring& LineScan::WordOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.size())
        return words[0];
    return words[lineWords[static_cast<std::size_t>(index)]];
}

} // namespace Host

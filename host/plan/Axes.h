// Which delivered coordinate is north. GTS-7 writers differ: most deliver
// X as north and Y as east, some put northing first, which reaches the
// host as Y. The plan computes in north and east and names the axes as
// delivered when it shows coordinates.
#pragma once

namespace Host {
namespace Plan {

enum class NorthAxis { X, Y };

inline const char* NorthName(NorthAxis north)
{
    return north == NorthAxis::X ? "X" : "Y";
}

inline const char* EastName(NorthAxis north)
{
    return north == NorthAxis::X ? "Y" : "X";
}

} // namespace Plan
} // namespace Host

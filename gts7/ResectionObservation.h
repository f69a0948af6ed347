// ResectionObservation: one RES_OBS record waiting to be delivered, with
// the SD record that follows it.
#pragma once

#include <boost/optional.hpp>

#include <string>

struct ResectionObservation {
    // RES_OBS field 1 as written; may be empty.
    std::wstring pointName;
    // Each number stays absent until a converter accepts its field; a
    // rejected field sends nothing when the record is delivered.
    boost::optional<double> targetHeight;    // RES_OBS field 2
    boost::optional<double> horizontalAngle; // SD field 1
    boost::optional<double> verticalAngle;   // SD field 2
    boost::optional<double> slopeDistance;   // SD field 3
};

#pragma once

#include <string>

// Numbers as the invariant culture's general format writes them: the shortest
// digits that read back the same value, in plain decimal ("100000", "0.0001",
// "2.5") unless the point would sit more than 15 places (or as many as there
// are digits) to the right, or more than three zeros would follow it:
// "1E+16", "1E-05". Also "-0", "NaN", "Infinity", "-Infinity".
namespace NumberText {

std::string Format(double value);
// A float's own shortest digits: 0.1f gives "0.1", not the double's digits.
std::string Format(float value);

} // namespace NumberText

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pk {

// Named places in the code where a test can make the process die (or do
// anything else) to see what a crash exactly there leaves behind. Nothing is
// armed in a normal run; reaching a point then does nothing.
class FaultPoint {
public:
    // Runs action every time the point is reached, until disarmed.
    static void Arm(std::string name, std::function<void()> action);
    static void DisarmAll();
    static void Reach(std::string_view name);
};

} // namespace pk

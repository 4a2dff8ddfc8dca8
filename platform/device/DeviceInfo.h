#pragma once

#include <string>

namespace pk {

// Facts about the machine the game runs on, from the operating system.
namespace DeviceInfo {
// "Linux 6.1.0-18-amd64" and the like.
std::string OperatingSystem();
// The hardware as far as the system tells it ("x86_64 desktop").
std::string Model();
} // namespace DeviceInfo

} // namespace pk

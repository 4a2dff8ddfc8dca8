/*
 * Describes the machine from the fields uname fills in, answering "unknown" when that call fails.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

namespace pk::DeviceInfo {

std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string Model() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.machine) + " desktop";
}

} // namespace pk::DeviceInfo

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace levelcheck {

// The levelcheck program: parses the arguments (without the program name),
// runs the chosen mode and returns the exit status.
//   0  every level can be won (or the replay ran)
//   1  some level cannot be won, or the search gave up
//   2  bad arguments, tap list or level file
class CommandLine {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();
};

} // namespace levelcheck

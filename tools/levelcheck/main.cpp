#include "tools/levelcheck/CommandLine.h"

#include "platform/engine/Log.h"

#include <iostream>

int main(int argc, char** argv) {
    // The rules log their own progress; the checker's output is its report.
    pk::Log::SetEnabled(false);
    return levelcheck::CommandLine::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

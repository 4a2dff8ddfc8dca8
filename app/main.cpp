/*
 * Parses the command line, then exits with the code parsing returned or runs the program.
 */
#include "app/Program.h"
#include "app/ProgramOptions.h"

#include <utility>

int main(int argc, char** argv) {
    plonkit::ProgramOptions options;
    if (auto code = plonkit::ProgramOptions::Parse(argc, argv, options)) return *code;
    plonkit::Program program(std::move(options));
    return program.Run();
}

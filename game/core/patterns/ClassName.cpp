/*
 * Turns a type_info into a readable class name by demangling it and cutting off the qualifiers in
 * front.
 */
#include "game/core/patterns/ClassName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();

    // The last "::" outside template brackets starts the own name.
    std::size_t start = 0;
    // In A::B<C::D> the second separator sits at depth 1 and is skipped, so start stays 3 and
    // B<C::D> is returned.
    int depth = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

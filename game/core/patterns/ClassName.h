#pragma once

#include <string>
#include <typeinfo>

// A class's own name, without its namespace or enclosing classes
// ("UserData::Bag" -> "Bag"); template arguments are kept as written.
std::string ClassNameOf(const std::type_info& type);

template <class T>
const std::string& ClassNameOf() {
    static const std::string name = ClassNameOf(typeid(T));
    return name;
}

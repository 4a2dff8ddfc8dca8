/*
 * Composes the message before the base is built; file "f", empty field and what "x" give "f: field
 * '(root)': x".
 */
#include "game/core/config/ConfigError.h"

ConfigError::ConfigError(const std::string& file, const std::string& field, const std::string& what)
    : std::runtime_error(file + ": field '" + (field.empty() ? std::string("(root)") : field) + "': " + what),
      _file(file) {}

ConfigError::ConfigError(const std::string& file, const std::string& message)
    : std::runtime_error(message), _file(file) {}

#pragma once

#include <stdexcept>
#include <string>

// A design table or constant file that cannot be used. The message names the
// file and, where there is one, the field; start-up reports it.
class ConfigError : public std::runtime_error {
public:
    // "file: field 'where': what", the form the JSON mapper uses as well.
    ConfigError(const std::string& file, const std::string& field, const std::string& what);
    // A message that already names the file.
    ConfigError(const std::string& file, const std::string& message);

    const std::string& File() const { return _file; }

private:
    std::string _file;
};

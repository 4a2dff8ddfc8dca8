#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace pk {

// An append-only file of one JSON object a line, opened on the first line.
// Each line is flushed as it is written, so a person can follow the run with
// `tail -f ... | jq` and a crash keeps everything written before it. A file
// that cannot be opened is reported once and the lines are dropped.
class JsonLines {
public:
    explicit JsonLines(std::filesystem::path file) : _file(std::move(file)) {}

    void Write(const nlohmann::ordered_json& line);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::ofstream _out;
    bool _failed = false;
};

} // namespace pk

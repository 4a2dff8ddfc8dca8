#include "platform/device/JsonLines.h"

#include "platform/engine/Log.h"

#include <system_error>

namespace pk {

void JsonLines::Write(const nlohmann::ordered_json& line) {
    if (_failed) return;
    if (!_out.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(_file.parent_path(), ec);
        _out.open(_file, std::ios::app | std::ios::binary);
        if (!_out) {
            _failed = true;
            Log::Error("cannot open \"" + _file.string() + "\" for writing; its lines are dropped");
            return;
        }
    }
    // Replacement instead of an exception: a text the SDK was given that is not
    // UTF-8 must not take the log down.
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

} // namespace pk

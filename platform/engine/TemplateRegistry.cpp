/*
 * Maps resource paths to template builders and takes a template's name from its path; a bad
 * registration throws, a failed lookup returns nullptr.
 */
#include "platform/engine/TemplateRegistry.h"

#include <stdexcept>

namespace pk {

void TemplateRegistry::Register(std::string path, TemplateBuilder builder) {
    // A trailing slash is refused as well: "Victory/" leaves an empty name.
    if (path.empty() || NameOf(path).empty()) throw std::invalid_argument("template path without a name: \"" + path + "\"");
    if (!builder) throw std::invalid_argument("template \"" + path + "\" has no builder");
    if (!_builders.emplace(path, std::move(builder)).second)
        throw std::invalid_argument("template \"" + path + "\" registered twice");
}

const TemplateBuilder* TemplateRegistry::Find(std::string_view path) const {
    auto it = _builders.find(path);
    return it == _builders.end() ? nullptr : &it->second;
}

std::string_view TemplateRegistry::NameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    // The result is a view into the caller's text and must not outlive it.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace pk

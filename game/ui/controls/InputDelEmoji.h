#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace pk {
class InputField;
}

struct URegularExpression;

// Keeps emoji-like characters out of its object's input field: a typed
// character matching any of the patterns (surrogate halves, private-use and
// unassigned code points, the dingbats U+2702-U+27B0) is refused.
class InputDelEmoji : public pk::Component {
public:
    ~InputDelEmoji() override;

    // Whether a typed character passes the filter; with no patterns every one does.
    bool Accepts(char32_t c) const;
    std::vector<std::string> Patterns() const;

protected:
    void Awake() override;

private:
    struct Pattern {
        std::string text;
        URegularExpression* regex = nullptr;
    };
    void Show() const;

    std::vector<Pattern> _patterns;
    pk::Ref<pk::InputField> _inf;
};

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>

namespace pk {
class InputField;
}

// Keeps its object's input field within a weight budget: leading white
// space goes, then whole characters are kept while their weight fits, a
// character weighing its UTF-8 byte count except that 3-byte ones (most
// CJK) weigh 2. A character is never cut inside its byte sequence.
class LimitStringLengthByByteCount : public pk::Component {
public:
    int maxLen = 79;

    // The text the field is given back for a typed value.
    static std::string Limit(std::string_view value, int maxLen);

protected:
    void Awake() override;

private:
    pk::Ref<pk::InputField> _inf;
};

/*
 * Trims what is typed into an input field to a weighted length. Awake hooks the field's change
 * event; each change passes through Limit, which drops leading white space and then walks the
 * UTF-8 sequences until the next one would exceed the budget. The field is written again only when
 * the result differs.
 */
#include "game/ui/controls/LimitStringLengthByByteCount.h"

#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"

namespace {

// Bytes of the UTF-8 sequence starting with lead; a stray continuation or
// invalid byte counts as one so nothing loops.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The high bits of the lead byte give the length: 0xE4 & 0xF0 is 0xE0, so 3 bytes.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// White space as the field sees it: ASCII spaces and controls, and the
// common Unicode spaces.
std::size_t LeadingSpaceLength(std::string_view s) {
    // Needs a non-empty view; Limit's loop checks that before each call.
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    auto starts = [&](std::string_view seq) { return s.substr(0, seq.size()) == seq; };
    for (std::string_view seq : {"\xC2\xA0", "\xC2\x85", "\xE3\x80\x80", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE1\x9A\x80",
                                 "\xE2\x80\xAF", "\xE2\x81\x9F"})
        if (starts(seq)) return seq.size();
    // U+2000-U+200A
    if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80 &&
        static_cast<unsigned char>(s[2]) >= 0x80 && static_cast<unsigned char>(s[2]) <= 0x8A)
        return 3;
    return 0;
}

} // namespace

std::string LimitStringLengthByByteCount::Limit(std::string_view value, int maxLen) {
    while (!value.empty()) {
        const std::size_t space = LeadingSpaceLength(value);
        if (space == 0) break;
        value.remove_prefix(space);
    }
    std::size_t kept = 0;
    int weight = 0;
    while (kept < value.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(value[kept]));
        if (kept + length > value.size()) length = value.size() - kept;  // a truncated tail counts as what is there
        // With a budget of 79, 39 three-byte characters weigh 78 and leave room for one ASCII
        // letter.
        const int w = length == 3 ? 2 : static_cast<int>(length);
        // Stops at the first character that does not fit, even if a lighter one follows, so the
        // result is an unbroken run of the input.
        if (weight + w > maxLen) break;
        weight += w;
        kept += length;
    }
    return std::string(value.substr(0, kept));
}

void LimitStringLengthByByteCount::Awake() {
    auto* field = Owner().GetComponent<pk::InputField>();
    if (field == nullptr) {
        pk::Log::Error("LimitStringLengthByByteCount on \"" + Owner().Name() + "\" without an input field");
        return;
    }
    _inf = pk::Ref<pk::InputField>(*field);
    field->onValueChanged.AddListener([this](const std::string& value) {
        pk::InputField* f = _inf.Get();
        if (f == nullptr) return;
        std::string limited = Limit(value, maxLen);
        // Limiting an already limited string returns it unchanged, so if SetText raises the event
        // again, the second pass ends here.
        if (limited != value) f->SetText(std::move(limited));
    });
}

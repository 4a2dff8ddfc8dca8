#pragma once

#include "platform/engine/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fonts of the game by name, from "_Fonts/". The built-in font table
// ("Fonts/FontTable") tells which files draw each one; a loaded font is the
// name texts ask for (Text::SetFont) and is known to the UI's font table.
class FontManager : public pk::Component {
public:
    static constexpr std::string_view Folder = "_Fonts/";
    static constexpr std::string_view TablePath = "Fonts/FontTable";

    // Set by the template.
    std::vector<std::string> fontNames{"BalooBhaijaan-Regular"};

    // Loads every named font; one the table lacks is logged and stays none.
    void Load();
    // The font at the index; none past the end or when it did not load.
    std::optional<std::string> GetFont(int index) const;

protected:
    void Awake() override { Load(); }

private:
    std::vector<std::optional<std::string>> _fonts;
};

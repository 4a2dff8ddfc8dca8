#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {
class TemplateRegistry;
}

namespace Ornix::GamePlay {

struct PieceParts;

// The board's templates: the skin templates listed in "Json/Other/PieceSkins"
// (each names its variant, skeleton and effects), one template per skin
// variant ("Skins/Variants/<variant>"), the trails, the effects, and the
// cube-group, wheel, saw, lock, key and special-look templates, whose
// sprites are the current skin's parts.
class PieceTemplates {
public:
    static constexpr std::string_view SkinsPath = "Json/Other/PieceSkins";
    static constexpr std::string_view StrangePath = "Tile/strange";
    static constexpr std::string_view WheelPath = "Tile/Wheel/wheel";
    static constexpr std::string_view WheelLinePath = "Tile/Wheel/wheel_line";
    static constexpr std::string_view SawPath = "Tile/saw";
    static constexpr std::string_view KeyPath = "KeyItem";

    // Registers every template once; a path already registered is left be.
    static void Register(pk::TemplateRegistry& templates);
    // The parts a skin template's row names (see CurrentPieceParts).
    static PieceParts PartsOf(std::string_view templatePath);
    // The skin template paths read from the skins file, in file order.
    static std::vector<std::string> SkinTemplatePaths();
};

} // namespace Ornix::GamePlay

/*
 * Writes one small SVG file per case into a temporary folder, points the resource root at it and
 * compares the measured size with the expected one. A case without a size expects no value, which
 * covers missing, zero and percentage attributes and a size found on an inner element.
 */
#include "platform/storage/Resources.h"
#include "platform/ui/SpriteSize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

TEST(SpriteSizeTest, an_svg_sprite_measures_by_its_width_and_height_attributes) {
    struct Case {
        const char* name;
        const char* svg;
        std::optional<pk::Vector2> size;
    };
    const Case cases[] = {
        {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="40">)", pk::Vector2{160, 40}},
        {"decimals, pixels and spaces", R"(<svg width = ' 12.5 px ' height="7px">)", pk::Vector2{12.5f, 7}},
        {"a stroke width is not the width", R"(<svg stroke-width="3" height="9" width="4">)", pk::Vector2{4, 9}},
        {"on other lines", "<svg\n\twidth=\"8\"\n\theight=\"6\"\n>", pk::Vector2{8, 6}},
        {"no height", R"(<svg width="8">)", std::nullopt},
        {"a zero width", R"(<svg width="0" height="8">)", std::nullopt},
        {"a percentage", R"(<svg width="100%" height="8">)", std::nullopt},
        {"a later element's size is not the image's", R"(<svg><rect width="5" height="5"/></svg>)", std::nullopt},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("pk-sprite-size-" + std::to_string(::getpid()));
    fs::create_directories(root);
    pk::Resources::SetRoot(root);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(n++);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is measured.
        std::ofstream(root / (name + ".svg")) << c.svg;
        const auto size = pk::SpriteNativeSize(name);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_FLOAT_EQ(size->x, c.size->x);
            EXPECT_FLOAT_EQ(size->y, c.size->y);
        }
    }
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    fs::remove_all(root);
}

} // namespace

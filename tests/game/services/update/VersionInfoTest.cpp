/*
 * Checks how manifests are parsed and written and which file names they may contain. The name
 * rules are tested first on their own through ManifestNames, then through VersionInfo::Parse,
 * which applies them to each entry and throws ManifestError instead of returning part of a
 * manifest. The last tests cover telling archives from JSON files and encoding names for
 * addresses.
 */
#include "game/services/update/VersionInfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase {
    const char* label;
    std::string name;
    bool valid;
};

// The label only: some names are megabytes long or hold a NUL.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class ManifestNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ManifestNameTest, only_plain_relative_names_pass) {
    // The failure message is cut to 80 characters because one of the names is ten megabytes long.
    EXPECT_EQ(ManifestNames::IsValid(GetParam().name), GetParam().valid) << GetParam().name.substr(0, 80);
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores. The NUL case passes its length of 3, since the string would otherwise end after
// "a".
INSTANTIATE_TEST_SUITE_P(
    Names, ManifestNameTest,
    ::testing::Values(NameCase{"table", "Json/cfgGift.json", true}, NameCase{"nested", "Json/Const/base_const.json", true},
                      NameCase{"archive", "Json/tables.zip", true}, NameCase{"dotted_segment", "a/.hidden/b-c_d.json", true},
                      NameCase{"parent", "../x", false}, NameCase{"inner_parent", "a/../../x", false},
                      NameCase{"absolute", "/etc/x", false}, NameCase{"backslash", "a\\b", false},
                      NameCase{"dot_segment", "a/./b", false}, NameCase{"empty", "", false},
                      NameCase{"empty_segment", "a//b", false}, NameCase{"trailing_slash", "a/", false},
                      NameCase{"space", "a b.json", false}, NameCase{"percent", "a%2e%2e/b", false},
                      NameCase{"nul", std::string("a\0b", 3), false}, NameCase{"non_ascii", "t\xc3\xa9.json", false},
                      NameCase{"ten_megabytes", std::string(10u << 20, 'a'), false},
                      NameCase{"long_segment", std::string(200, 'a'), false},
                      NameCase{"manifest_itself", "version_manifest.json", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(VersionInfoTest, reads_and_writes_the_manifest) {
    // The unknown key "other" is ignored, and versions are kept as text.
    const VersionInfo info = VersionInfo::Parse(R"({"cfgs": {"Json/cfgGift.json": "2", "a.zip": "10"}, "other": 1})");
    EXPECT_EQ(info.cfgs.size(), 2u);
    EXPECT_EQ(info.cfgs.at("Json/cfgGift.json"), "2");
    EXPECT_EQ(VersionInfo::Parse(info.ToJson()), info);
    EXPECT_TRUE(VersionInfo::Parse(R"({"cfgs": {}})").cfgs.empty());
}

TEST(VersionInfoTest, refuses_malformed_manifests) {
    // A version given as a number is refused, and one bad name refuses the whole manifest even
    // after a good entry.
    for (const std::string text : {"", "<html>not found</html>", "[]", R"({"cfgs": []})", R"({"files": {}})",
                                   R"({"cfgs": {"a.json": 2}})", R"({"cfgs": {"../x": "1"}})",
                                   R"({"cfgs": {"a.json": "1", "/etc/x": "1"}})", R"({"cfgs": {"a.json": "1")"})
        EXPECT_THROW(VersionInfo::Parse(text), ManifestError) << text;
}

TEST(VersionInfoTest, error_of_a_huge_name_shows_its_start_only) {
    // The name has 1 << 20 = 1,048,576 letters, yet the message must stay under 200 characters.
    const std::string text = R"({"cfgs": {")" + std::string(1u << 20, 'a') + R"(": "1"}})";
    try {
        VersionInfo::Parse(text);
        FAIL() << "accepted";
    } catch (const ManifestError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

TEST(VersionInfoTest, archives_are_told_by_their_last_three_letters) {
    EXPECT_TRUE(ManifestNames::IsArchive("Json/a.zip"));
    // No dot is needed before "zip", so "tableszip" counts as an archive.
    EXPECT_TRUE(ManifestNames::IsArchive("Json/tableszip"));
    EXPECT_FALSE(ManifestNames::IsArchive("Json/a.zip.json"));
    EXPECT_TRUE(ManifestNames::IsJson("a/b.json"));
    EXPECT_FALSE(ManifestNames::IsJson("a/b.jsonzip"));
}

TEST(VersionInfoTest, encodes_names_for_addresses) {
    EXPECT_EQ(ManifestNames::Encode("Json/cfg_Gift-1.json"), "Json/cfg_Gift-1.json");
    // The slash stays as the path separator, while the space, percent, question mark and hash
    // become %20, %25, %3F and %23.
    EXPECT_EQ(ManifestNames::Encode("a b/%?#"), "a%20b/%25%3F%23");
}

} // namespace

/*
 * Checks ExtractZip on real archives, each test in a temporary folder of its own. A test writes an
 * archive, extracts it into out and compares Tree snapshots, which hold every name and content as
 * a map. The rule behind most tests is all or nothing: a refused archive leaves everything below
 * outer as it was, including files beside the target, and leaves no staging folder. Snapshots of
 * outer must be taken after the archive is written, because the archive lies inside it.
 */
#include "platform/archive/ZipArchive.h"
#include "tests/support/TestZip.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>

namespace {
namespace fs = std::filesystem;
using pk::test::ZipItem;

// Everything below root: relative name -> content (links: "-> target").
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        // Asks about the entry itself; plain status() would follow a link and report its target's
        // kind.
        const fs::file_status status = it->symlink_status();
        if (status.type() == fs::file_type::symlink) {
            tree[name] = "-> " + fs::read_symlink(it->path()).string();
            // A link is recorded by its target only, so files behind it never count as part of the
            // tree.
            it.disable_recursion_pending();
        } else if (status.type() == fs::file_type::directory) {
            // The slash tells an empty folder from an empty file, which would otherwise both map a
            // name to "".
            tree[name + "/"] = "";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            tree[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    return tree;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// outer/ holds the archive, a neighbour file and the target folder "out"
// with one file already in it.
struct ZipArchiveTest : ::testing::Test {
    fs::path outer;
    fs::path out;
    fs::path archive;

    ZipArchiveTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        outer = fs::temp_directory_path() / ("pk_zip_" + std::to_string(::getpid()) + "_" + info->name());
        // Clears what an interrupted run with the same process id may have left, which would
        // otherwise show up in the snapshots.
        fs::remove_all(outer);
        out = outer / "out";
        archive = outer / "set.zip";
        WriteFile(out / "kept.json", "old");
        WriteFile(outer / "neighbour.txt", "n");
    }
    ~ZipArchiveTest() override {
        std::error_code ec;
        // The overload with an error code is used because an exception must not leave a
        // destructor.
        fs::remove_all(outer, ec);
    }
};

TEST_F(ZipArchiveTest, a_good_archive_extracts_every_entry_byte_for_byte) {
    // The length is given because the first byte is NUL and would end a plain literal at once. The
    // bytes are ones that text handling tends to spoil: NUL, a byte above 127 and a CR LF pair.
    const std::string binary("\0\x01\xff\r\n", 5);
    pk::test::WriteZip(archive, {ZipItem::Folder("Json/"), ZipItem::File("Json/cfgA.json", R"({"a":1})"),
                                 ZipItem::File("Json/deep/b.bin", binary), ZipItem::File("kept.json", "new"),
                                 ZipItem::Folder("empty/"), ZipItem::File("zero", "")});
    const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
    ASSERT_TRUE(r) << r.error;
    // Only files are reported; the entries for Json/ and empty/ make folders but are not listed.
    EXPECT_EQ(r.files, (std::vector<std::string>{"Json/cfgA.json", "Json/deep/b.bin", "kept.json", "zero"}));
    // Comparing the whole map catches extra entries too. Json/deep/ has no entry in the archive
    // and is made for the file in it, and kept.json, there beforehand, is overwritten.
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"Json/", ""},
                                                             {"Json/cfgA.json", R"({"a":1})"},
                                                             {"Json/deep/", ""},
                                                             {"Json/deep/b.bin", binary},
                                                             {"empty/", ""},
                                                             {"kept.json", "new"},
                                                             {"zero", ""}}))
        << "staging folder left behind, or a file missing";
    EXPECT_TRUE(fs::exists(archive)) << "the caller removes the archive";
}

// Written by a common zip tool told to use the 64-bit end records (zip -fz):
// the directory's offset is found through them.
TEST_F(ZipArchiveTest, an_archive_with_64_bit_end_records_extracts) {
    static const char bytes[] =
        "\x50\x4b\x03\x04\x2d\x00\x00\x00\x00\x00\x56\x17\x25\x5e\x46\xa3\xe8\x74\xff\xff\xff\xff\xff\xff\xff\xff\x06\x00"
        "\x30\x00\x61\x2e\x6a\x73\x6f\x6e\x55\x54\x09\x00\x03\x63\x5c\x3c\x6b\x63\x5c\x3c\x6b\x75\x78\x0b\x00\x01\x04\x00"
        "\x00\x00\x00\x04\x00\x00\x00\x00\x01\x00\x10\x00\x08\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00"
        "\x7b\x22\x61\x22\x3a\x31\x7d\x0a\x50\x4b\x01\x02\x1e\x03\x2d\x00\x00\x00\x00\x00\x56\x17\x25\x5e\x46\xa3\xe8\x74"
        "\x08\x00\x00\x00\xff\xff\xff\xff\x06\x00\x24\x00\x00\x00\x00\x00\x01\x00\x00\x00\xa4\x81\x00\x00\x00\x00\x61\x2e"
        "\x6a\x73\x6f\x6e\x55\x54\x05\x00\x03\x63\x5c\x3c\x6b\x75\x78\x0b\x00\x01\x04\x00\x00\x00\x00\x04\x00\x00\x00\x00"
        "\x01\x00\x08\x00\x08\x00\x00\x00\x00\x00\x00\x00\x50\x4b\x06\x06\x2c\x00\x00\x00\x00\x00\x00\x00\x1e\x03\x2d\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x58\x00\x00\x00"
        "\x00\x00\x00\x00\x5c\x00\x00\x00\x00\x00\x00\x00\x50\x4b\x06\x07\x00\x00\x00\x00\xb4\x00\x00\x00\x00\x00\x00\x00"
        "\x01\x00\x00\x00\x50\x4b\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x58\x00\x00\x00\xff\xff\xff\xff\x00\x00";
    // One is subtracted for the NUL the compiler adds to the literal. The data has zero bytes
    // inside, so its length cannot be found by searching for one.
    WriteFile(archive, std::string_view(bytes, sizeof bytes - 1));
    const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.files, std::vector<std::string>{"a.json"});
    EXPECT_EQ(Tree(out).at("a.json"), "{\"a\":1}\n");
}

TEST_F(ZipArchiveTest, an_archive_comment_that_looks_like_an_end_record_is_passed_over) {
    pk::test::WriteZip(archive, {ZipItem::File("a.json", "{}")});
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), 0, &code);
    ASSERT_TRUE(zip);
    // As long as the fake record that replaces it, so the stored comment length and every offset
    // stay right after the swap.
    const std::string stand(29, '#');
    ASSERT_EQ(zip_set_archive_comment(zip, stand.data(), static_cast<zip_uint16_t>(stand.size())), 0);
    ASSERT_EQ(zip_close(zip), 0);
    // libzip takes only text for a comment: the fake record is put in afterwards.
    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The explicit length keeps the zero bytes. The literal is split before "a fake" because "a"
    // is a hex digit and would be taken into the \x00 escape. An end record has 22 bytes and this
    // comment 29, so a search from the end of the file meets the fake one first. Its comment
    // length would be the letters "nd", 25710, though only 7 bytes follow.
    const std::string comment("PK\x05\x06" "\x00\x00\x00\x00\x09\x00\x09\x00" "a fake end record", 29);
    const auto at = bytes.find(stand);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, stand.size(), comment);
    WriteFile(archive, bytes);
    const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.files, std::vector<std::string>{"a.json"});
}

TEST_F(ZipArchiveTest, a_missing_folder_is_made) {
    pk::test::WriteZip(archive, {ZipItem::File("a.txt", "a")});
    // Both levels are missing, so the parent has to be made as well.
    ASSERT_TRUE(pk::ExtractZip(archive, outer / "new" / "deeper"));
    EXPECT_TRUE(fs::exists(outer / "new" / "deeper" / "a.txt"));
}

struct HostileCase {
    const char* name;
    ZipItem item;
};

TEST_F(ZipArchiveTest, an_entry_that_could_leave_the_folder_fails_the_whole_archive) {
    // The names are judged by their form, not by where they would land: "a/./b" and "a//b" would
    // stay inside the folder and are still refused. The explicit lengths 15 and 11 keep the NUL
    // inside the name, and "a\x7f" is split from "b" because "b" is a hex digit.
    const HostileCase cases[] = {
        {"parent", ZipItem::File("../escaped.txt", "x")},
        {"parent deep", ZipItem::File("Json/../../escaped.txt", "x")},
        {"parent folder", ZipItem::Folder("../escaped/")},
        {"absolute", ZipItem::File("/tmp/pk_zip_escaped.txt", "x")},
        {"backslash", ZipItem::File("..\\escaped.txt", "x")},
        {"dot segment", ZipItem::File("a/./b", "x")},
        {"empty segment", ZipItem::File("a//b", "x")},
        {"control character", ZipItem::File("a\nb", "x")},
        {"NUL", ZipItem::File(std::string("Json/evil\0.json", 15), "x")},
        {"NUL at the end", ZipItem::File(std::string("good.json2\0", 11), "x")},
        {"delete character", ZipItem::File("a\x7f" "b", "x")},
        {"symbolic link", ZipItem::Link("link", "/etc")},
        {"symbolic link to a sibling", ZipItem::Link("Json", "../")},
        {"fifo", ZipItem{"pipe", "", S_IFIFO | 0644, false}},
        {"device", ZipItem{"dev", "", S_IFCHR | 0644, false}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A good entry first: a partial extraction would leave it behind.
        pk::test::WriteZip(archive, {ZipItem::File("good.json", "{}"), c.item, ZipItem::File("after.json", "{}")});
        const auto before = Tree(outer);
        const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        // The good entry that comes first must not be reported either.
        EXPECT_TRUE(r.files.empty());
        EXPECT_EQ(Tree(outer), before);
        // This path lies outside outer, where the snapshots cannot see it.
        EXPECT_FALSE(fs::exists("/tmp/pk_zip_escaped.txt"));
    }
}

TEST_F(ZipArchiveTest, a_damaged_archive_is_an_error_and_writes_nothing) {
    std::string big(200000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
    auto stored = ZipItem::File("b.bin", big);
    // Stored without compression, so a flipped byte changes the content itself and not a
    // compressed stream.
    stored.store = true;
    const std::string bytes = pk::test::ZipBytes({ZipItem::File("a.json", "{}"), stored}, outer / "scratch.zip");

    struct Case {
        const char* name;
        std::string file;
    };
    std::string flipped = bytes;
    // b.bin's 200000 bytes make up nearly the whole archive, so its middle falls inside them.
    flipped[bytes.size() / 2] ^= 0x55;  // inside b.bin's stored data: its checksum no longer matches
    // Cutting off 10 bytes leaves the 22-byte end record incomplete while all the entries' data is
    // still there.
    const Case cases[] = {
        {"truncated to half", bytes.substr(0, bytes.size() / 2)},
        {"truncated before its directory end", bytes.substr(0, bytes.size() - 10)},
        {"empty file", ""},
        {"not a zip", "<html>Sign in</html>"},
        {"data corrupted", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(archive, c.file);
        const auto before = Tree(outer);
        const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        // In the corrupted case a.json is intact and comes before the damaged b.bin, yet it must
        // not appear either.
        EXPECT_EQ(Tree(outer), before);
    }
    // A missing archive is an ordinary failed result, not an exception.
    EXPECT_FALSE(pk::ExtractZip(outer / "absent.zip", out));
}

// The limits are, in order, the size of one entry, the total size and the number of entries. They
// are inclusive: two entries of 3000 bytes pass at exactly 3000, 6000 and 2. Each failing case
// goes over one limit only, by one, so it shows that this limit works by itself.
TEST_F(ZipArchiveTest, size_and_count_caps_refuse_bombs_before_writing) {
    pk::test::WriteZip(archive, {ZipItem::File("a", std::string(3000, 'a')), ZipItem::File("b", std::string(3000, 'b'))});
    struct Case {
        const char* name;
        pk::ZipLimits limits;
        bool ok;
    };
    const Case cases[] = {
        {"all within", {3000, 6000, 2}, true},
        {"one entry too large", {2999, 100000, 10}, false},
        {"total too large", {3000, 5999, 10}, false},
        {"too many entries", {3000, 6000, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder starts empty for each case, without kept.json or the files of the case
        // before, so the size of the tree is the number of entries extracted.
        fs::remove_all(out);
        fs::create_directories(out);
        const pk::ZipExtractResult r = pk::ExtractZip(archive, out, c.limits);
        EXPECT_EQ(static_cast<bool>(r), c.ok) << r.error;
        EXPECT_EQ(Tree(out).size(), c.ok ? 2u : 0u);
    }
}

TEST_F(ZipArchiveTest, a_link_inside_the_folder_is_not_followed) {
    fs::create_directories(outer / "elsewhere");
    // Here the archive's names are harmless and the link is already on disk: following out/Json
    // would put cfg.json into elsewhere, outside the target.
    fs::create_directory_symlink(outer / "elsewhere", out / "Json");
    pk::test::WriteZip(archive, {ZipItem::File("Json/cfg.json", "x")});
    const pk::ZipExtractResult r = pk::ExtractZip(archive, out);
    EXPECT_FALSE(r);
    EXPECT_TRUE(fs::is_empty(outer / "elsewhere"));
}

TEST_F(ZipArchiveTest, an_entry_whose_place_is_taken_by_another_kind_fails_unwritten) {
    fs::create_directories(out / "cfg.json");  // a folder where a file goes
    // a.json could be written without trouble, but the clash on the second entry must keep it out
    // as well.
    pk::test::WriteZip(archive, {ZipItem::File("a.json", "a"), ZipItem::File("cfg.json", "x")});
    const auto before = Tree(outer);
    EXPECT_FALSE(pk::ExtractZip(archive, out));
    EXPECT_EQ(Tree(outer), before);

    // kept.json was written as a file by the fixture, so it cannot serve as the folder for inner.
    pk::test::WriteZip(archive, {ZipItem::File("a.json", "a"), ZipItem::File("kept.json/inner", "x")});  // a file where a folder goes
    // A new snapshot is needed because the archive, whose bytes are part of the tree, has just
    // been rewritten.
    const auto before2 = Tree(outer);
    EXPECT_FALSE(pk::ExtractZip(archive, out));
    EXPECT_EQ(Tree(outer), before2);
}

} // namespace

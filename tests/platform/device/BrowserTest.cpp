/*
 * Checks which addresses count as web addresses and what becomes of a request to open one. A table
 * of addresses and a recording browser cover the rules without starting anything. The tests on
 * SystemBrowserTest go through Browser::Current() instead, with PATH narrowed to a temporary
 * folder that is first empty and then holds a fake xdg-open script, which writes down the
 * arguments it was given.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/device/Browser.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(BrowserTest, only_web_addresses_with_a_host_count) {
    struct Case {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://plonkit.example.com/eula.html", true},
        {"http://plonkit.example.com", true},
        {"HTTPS://plonkit.example.com/pp.html?x=1#top", true},
        {"https://plonkit.example.com/a?b=$(rm -rf ~)", false},  // a space
        {"https://plonkit.example.com/a?b=`id`;c=$(id)|&", true},  // no shell reads it
        {"https://", false},
        {"https:///eula.html", false},
        {"https://@host", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://plonkit.example.com/", false},
        {"--help", false},
        {"", false},
        {"https://plonkit.example.com/\nsecond", false},
        {"https://plonkit.example.com/\x7f", false},
        {" https://plonkit.example.com/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(pk::Browser::IsWebAddress(c.address), c.web) << c.address;
}

TEST(BrowserTest, a_refused_address_never_reaches_the_browser_and_is_logged) {
    pk::RecordingBrowser browser;
    pk::Log::Capture capture;
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_TRUE(capture.Contains("file:///etc/passwd"));
    EXPECT_TRUE(browser.OpenURL("https://plonkit.example.com/pp.html"));
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://plonkit.example.com/pp.html"});
}

// PATH pointed at a folder of the test's own, so no real browser starts.
class SystemBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* path = std::getenv("PATH")) _saved = path;
        setenv("PATH", folder.c_str(), 1);
    }
    void TearDown() override {
        if (_saved) setenv("PATH", _saved->c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder = TestFolder();

private:
    std::optional<std::string> _saved;
};

// The folder on PATH is still empty here, so the lookup of xdg-open finds nothing.
TEST_F(SystemBrowserTest, without_xdg_open_the_address_is_logged) {
    pk::Log::Capture capture;
    EXPECT_FALSE(pk::Browser::Current().OpenURL("https://plonkit.example.com/eula.html"));
    EXPECT_TRUE(capture.Contains("xdg-open"));
    EXPECT_TRUE(capture.Contains("https://plonkit.example.com/eula.html"));
}

TEST_F(SystemBrowserTest, xdg_open_gets_the_address_as_one_argument_without_a_shell) {
    const auto record = folder / "args.txt";
    {
        // The inner block closes the stream before the script is started; otherwise its text might
        // not be flushed yet, and Linux refuses to execute a file that is still open for writing.
        std::ofstream script(folder / "xdg-open");
        // The script writes the argument count and the first argument to a .part file and then
        // renames it, so the wait below cannot pick up a half-written record. /bin/mv is given by
        // its full path because PATH holds only the test's folder.
        script << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$1\"; } > '" << record.string() << ".part'\n"
               << "/bin/mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    ::chmod((folder / "xdg-open").c_str(), 0755);
    const std::string address = "https://plonkit.example.com/a?b=`touch%20x`;c=$(id)|&d='e'";
    ASSERT_TRUE(pk::Browser::Current().OpenURL(address));
    // The script may still be running when OpenURL returns, so this polls for up to 500 times 10
    // ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the script's argument count: a shell in between would have split the
    // address at | and &.
    EXPECT_EQ(FileText(record), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

} // namespace

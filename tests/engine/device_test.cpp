/*
 * Checks how the device opens web addresses through an external xdg-open, and how it counts
 * vibrations. The fixture points PATH at a temporary directory where a test may write a small
 * shell script as the opener, and that script records the arguments it was given. Opening starts a
 * separate process, so its exit status is known only after it has been waited for; the tests wait
 * before reading the recorded arguments or the failure log.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using testing::Logged;

// Gives an empty string if the file cannot be opened, so a missing record fails the comparison
// rather than the read.
std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A directory of its own put first on PATH, where a test writes a stand-in xdg-open; PATH and
// the directory are restored and removed afterwards.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.set_stderr(false);
        std::string pattern = (fs::temp_directory_path() / "hh_device_XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the directory's
        // name can only be taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        // Nothing else is on PATH, so an opener's body can use only shell builtins such as exit
        // and read, or full paths.
        setenv("PATH", dir_.c_str(), 1);  // only the stand-in, never the machine's own opener
        device_.launch_browser = true;
    }
    void TearDown() override {
        // Waits first, so no opener is still running from the directory when it is removed. PATH
        // belongs to the whole process and has to be put back for later tests.
        device_.wait_for_openers();
        setenv("PATH", old_path_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The stand-in writes the arguments it got, one a line, to "argument", then runs BODY.
    void write_opener(const std::string& body) {
        const fs::path opener = dir_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"
                              << (dir_ / "argument").string() << "'\n"
                              << body << "\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(opener, fs::perms::owner_all);
    }
    std::string argument() const { return read_file(dir_ / "argument"); }

    // Declared before the device, which is constructed with it and so is also destroyed first.
    Log log_;
    Device device_{log_};
    fs::path dir_;
    std::string old_path_;
};

TEST_F(DeviceTest, OpensTheAddressWithTheOpenerOnPath) {
    write_opener("exit 0");
    // Shell syntax in an address stays part of the one argument: no shell ever reads it.
    const std::string address = "https://example.com/a?b=1;touch${IFS}pwned&c=$(id)";
    EXPECT_TRUE(device_.OpenURL(address));
    device_.wait_for_openers();
    // The script prints one argument a line, so a single line equal to the address shows that it
    // arrived whole and alone.
    EXPECT_EQ(argument(), address + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_TRUE(Logged(log_, Log::Level::Info, "Opening " + address + " with xdg-open"));
    // An opener that exits with 0 adds nothing to the log when reaped.
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(DeviceTest, OnlyWebAddressesReachTheOpener) {
    // A working opener is in place, so the missing "argument" file below shows that it was never
    // run.
    write_opener("exit 0");
    for (const std::string address :
         {"file:///etc/passwd", "javascript:alert(1)", "-h", "", " https://example.com"}) {
        SCOPED_TRACE(address);
        log_.clear();
        EXPECT_FALSE(device_.OpenURL(address));
        EXPECT_TRUE(
            Logged(log_, Log::Level::Error,
                   "Not opening " + address + ": only http and https addresses are opened"));
    }
    EXPECT_EQ(device_.openers_running(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "argument"));
    // A refused address is not recorded either.
    EXPECT_TRUE(device_.opened_urls().empty());
}

TEST_F(DeviceTest, AnOpenerThatFailsIsLoggedWhenReaped) {
    write_opener("exit 3");
    // True means only that the opener was started; its exit status of 3 comes to light in the wait
    // below.
    EXPECT_TRUE(device_.OpenURL("http://example.com/"));
    device_.wait_for_openers();
    EXPECT_TRUE(Logged(log_, Log::Level::Error,
                       "xdg-open for http://example.com/ failed with exit status 3"));
}

TEST_F(DeviceTest, AMissingOpenerIsLoggedAtOnce) {
    // No opener was written, so the start itself fails, and the call can return false and log the
    // reason without any wait.
    EXPECT_FALSE(device_.OpenURL("https://example.com/"));
    EXPECT_EQ(device_.openers_running(), 0);
    EXPECT_TRUE(Logged(log_, Log::Level::Error,
                       "Could not start xdg-open for https://example.com/: No such file or "
                       "directory"));
}

TEST_F(DeviceTest, FramesGoOnWhileTheOpenerRunsAndReapItAfter) {
    // The stand-in holds until the test writes to its pipe, so it is surely still running
    // while the frames below are stepped.
    const fs::path go = dir_ / "go";
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    // Opening a named pipe for reading blocks until a writer opens it, which holds the script at
    // this line. The exit status of 4 then proves that it ran to its end.
    write_opener("read line < '" + go.string() + "'\nexit 4");
    auto e = testing::engine_with_scene([](Scene&) {});
    // The engine has a device of its own, so the flag set on the fixture's device does not cover
    // it.
    e->device().launch_browser = true;
    ASSERT_TRUE(e->device().OpenURL("https://example.com/"));
    e->run_frames(5);
    // Five frames have passed with the opener still counted as running, so stepping the engine
    // neither waited for it nor lost track of it.
    ASSERT_EQ(e->device().openers_running(), 1);

    std::ofstream(go) << "go\n";  // opens once the stand-in is reading
    e->device().wait_for_openers();
    EXPECT_EQ(e->device().openers_running(), 0);
    EXPECT_TRUE(Logged(e->log(), Log::Level::Error,
                       "xdg-open for https://example.com/ failed with exit status 4"));
}

TEST_F(DeviceTest, WithoutABrowserTheAddressIsOnlyRecorded) {
    write_opener("exit 0");
    device_.launch_browser = false;
    // Counts as success although no process is started, so callers behave the same with the
    // browser turned off.
    EXPECT_TRUE(device_.OpenURL("https://example.com/"));
    EXPECT_EQ(device_.opened_urls(), std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(device_.openers_running(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "argument"));
}

TEST(Device, AMissingMotorIsLoggedOnce) {
    Log log;
    log.set_stderr(false);
    Device device(log);
    // All three calls are counted, but only the first may add a line to the log.
    for (int i = 0; i < 3; ++i) device.Vibrate();
    EXPECT_EQ(device.vibrations(), 3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "[info] No vibration motor on this device; vibrations are counted"});
}

}  // namespace
}  // namespace hh

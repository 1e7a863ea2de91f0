#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
int RunZapwell(const std::string& args) {
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// The binary plays a named clip on the (dummy) device to its end and leaves; an unknown name is an error.
TEST(PlaySoundTest, PlaysANamedSoundAndRejectsAnUnknownOne) {
    EXPECT_EQ(RunZapwell("--play-sound SwitchState"), 0);
    EXPECT_EQ(RunZapwell("--play-sound NoSuchSound"), 1);
}

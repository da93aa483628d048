// Tests of the display check the programs' mains make before their windows.
#include "DisplayCheck.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayCheck, NeedsAReachableDisplayOrAnotherPlatform)
{
    struct Row {
        const char* name;
        const char* platform;
        const char* wayland;
        const char* display;
        bool available;
        // A piece of text to find in the reason. The empty string is found in any text, so the
        // rows with an available display leave the reason unchecked.
        const char* reason;
    };
    // A Wayland display or the offscreen platform is enough without DISPLAY, while naming xcb
    // still requires it.
    const Row rows[] = {
        {"offscreen platform", "offscreen", nullptr, nullptr, true, ""},
        {"wayland session", nullptr, "wayland-0", nullptr, true, ""},
        {"nothing set", nullptr, nullptr, nullptr, false, "DISPLAY is not set"},
        {"x platform without display", "xcb", nullptr, nullptr, false, "DISPLAY is not set"},
        {"display nobody serves", nullptr, nullptr, ":7391", false, "cannot open the display \":7391\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row fixes all three variables, since a value inherited from the session that runs
        // the tests could otherwise decide the answer.
        ScopedEnv platform("QT_QPA_PLATFORM", row.platform);
        ScopedEnv wayland("WAYLAND_DISPLAY", row.wayland);
        ScopedEnv display("DISPLAY", row.display);
        std::string reason;
        EXPECT_EQ(platform::IsDisplayAvailable(&reason), row.available);
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

} // namespace

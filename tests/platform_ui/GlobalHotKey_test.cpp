// Tests of the global hot key's key conversions, the copy keystrokes and the
// unavailable state without a display.
#include "GlobalHotKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// After gtest: the X headers define macros (None) that its templates use as names.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using platform::SyntheticKey;

// A row passes only if the result equals the expected keysym exactly, and a code with no key has
// to give 0.
TEST(GlobalHotKeyKeys, VirtualKeysToKeySyms)
{
    struct Row {
        const char* name;
        unsigned vk;
        unsigned long keysym;
    };
    // Letters go in as upper-case codes and come out as lower-case keysyms: 'T' is 0x54 and XK_t
    // is 0x74. F1 to F12 run from 0x70, so F12 is 0x70 + 11 = 0x7B.
    const Row rows[] = {
        {"letter T", 'T', XK_t}, {"letter A", 'A', XK_a}, {"digit 5", '5', XK_5},
        {"F1", 0x70, XK_F1},     {"F12", 0x7B, XK_F12},   {"insert", 0x2D, XK_Insert},
        {"numpad 0", 0x60, XK_KP_0}, {"space", 0x20, XK_space}, {"unknown", 0xE9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::VirtualKeyToKeySym(row.vk), row.keysym);
    }
}

TEST(GlobalHotKeyKeys, ModifierFlagsToXMasks)
{
    struct Row {
        const char* name;
        unsigned modifiers;
        unsigned mask;
    };
    // Flags combine by OR on both sides. Alt is expected as Mod1 and Win as Mod4, and no flags
    // give an empty mask.
    const Row rows[] = {
        {"none", 0, 0},
        {"ctrl", platform::kModControl, ControlMask},
        {"alt+shift", platform::kModAlt | platform::kModShift, Mod1Mask | ShiftMask},
        {"win", platform::kModWin, Mod4Mask},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::ModifiersToXMask(row.modifiers), row.mask);
    }
}

TEST(GlobalHotKeyKeys, CopyReleasesHeldModifiersFirst)
{
    // The second field is true for a press and false for a release. C goes down and up while
    // Control is held, so Control has to be released last.
    const std::vector<SyntheticKey> ctrlC = {
        {platform::kVkControl, true, false},
        {platform::kVkC, true, false},
        {platform::kVkC, false, false},
        {platform::kVkControl, false, false},
    };
    EXPECT_EQ(platform::PlanCopyKeystrokes({}), ctrlC);

    // Alt+Shift+T held: Alt (generic and left) and Shift are released first.
    platform::HeldModifiers held;
    held.menu = true;
    held.leftMenu = true;
    held.shift = true;
    // Vectors compare element by element, so the order counts too. Each Alt code is released
    // twice, differing only in the third field, while Shift is released once.
    std::vector<SyntheticKey> expected = {
        {platform::kVkMenu, false, false},  {platform::kVkMenu, false, true},
        {platform::kVkLMenu, false, false}, {platform::kVkLMenu, false, true},
        {platform::kVkShift, false, false},
    };
    expected.insert(expected.end(), ctrlC.begin(), ctrlC.end());
    EXPECT_EQ(platform::PlanCopyKeystrokes(held), expected);
}

TEST(GlobalHotKeyDisplay, UnavailableWithoutADisplay)
{
    const char* saved = std::getenv("DISPLAY");
    // Copied because unsetenv may invalidate the pointer from getenv. The pointer's null test
    // still tells an unset variable from an empty one.
    const std::string display = saved ? saved : "";
    unsetenv("DISPLAY");
    {
        // The inner block destroys the object before DISPLAY is restored, so its whole life passes
        // without a display.
        platform::CGlobalHotKey hotKey;
        EXPECT_FALSE(hotKey.IsAvailable());
        EXPECT_FALSE(hotKey.UnavailableReason().isEmpty());
        EXPECT_FALSE(hotKey.Register(100, platform::kModControl, 'T'));
        EXPECT_FALSE(hotKey.IsRegistered(100));
        EXPECT_FALSE(hotKey.SendCopyToForeground());
    }
    // A variable that was unset stays unset; restoring it as an empty string would change the
    // environment for later tests.
    if (saved)
        setenv("DISPLAY", display.c_str(), 1);
}

} // namespace

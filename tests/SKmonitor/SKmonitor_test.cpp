// Tests of the activation hook library: install, uninstall, the shared record
// and what the hook procedure posts and passes on.
#include "SKmonitor.h"

#include "ScopedEnv.h"
#include "SystemHook.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An activation source the test drives by hand.
class FakeSource : public IActivationSource
{
public:
    // A refused start sets only the error text; running and the stored callback stay as they were.
    bool Start(std::function<void(std::uintptr_t)> onActivate, std::string& error) override
    {
        if (failStart) {
            error = "fake source refused";
            return false;
        }
        running = true;
        m_onActivate = std::move(onActivate);
        return true;
    }
    void Stop() override { running = false; }
    void Activate(std::uintptr_t window)
    {
        // Stop keeps the stored callback, so this check is what silences a stopped source. It also
        // avoids calling an empty function before the first start.
        if (running)
            m_onActivate(window);
    }

    bool failStart = false;
    bool running = false;

private:
    std::function<void(std::uintptr_t)> m_onActivate;
};

struct Posted
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Global because the next hook is installed as a plain function, which cannot capture the fixture.
std::vector<int> g_nextCodes;
LRESULT RecordingNextHook(int code, WPARAM, LPARAM)
{
    g_nextCodes.push_back(code);
    // An arbitrary marker: a test that gets 77 back from CbtHookProc knows the next hook's result
    // was returned.
    return 77;
}

const HWND kTarget = HandleFromValue(0x4400001);

// Replaces the library's activation source with the fake and collects the messages posted to
// kTarget. The library's state is global to the process, so whatever a test installs has to be
// undone in TearDown.
class HookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetActivationSourceForTesting(&source);
        SetMessageReceiver(kTarget, [this](UINT m, WPARAM w, LPARAM l) { posted.push_back({m, w, l}); });
        g_nextCodes.clear();
    }
    void TearDown() override
    {
        // Uninstalling comes first, while the fake is still the current source, so that the fake
        // is the one stopped.
        skmUninstallHooks();
        // The receiver captures this fixture and must be gone before the fixture is destroyed.
        SetMessageReceiver(kTarget, {});
        SetActivationSourceForTesting(nullptr);
        SetNextHookForTesting(nullptr);
    }

    FakeSource source;
    std::vector<Posted> posted;
};

// Runs first in this program: the record is still as loaded.
TEST_F(HookTest, UninstallWithoutInstallChangesNothing)
{
    // An uninstall keeps the target and message id, so the zeros expected below hold only before
    // the first successful install in the process.
    skmUninstallHooks();
    HookSharedData data = skmGetSharedData();
    EXPECT_EQ(data.hook, 0u);
    EXPECT_EQ(data.targetWindow, 0u);
    EXPECT_EQ(data.messageId, 0u);
    EXPECT_NE(skmGetInstance(), nullptr);
}

TEST_F(HookTest, InstallFillsRecordAndPostsActivations)
{
    ASSERT_TRUE(skmInstallHooks(kTarget)) << skmLastError();
    HookSharedData data = skmGetSharedData();
    EXPECT_NE(data.hook, 0u);
    EXPECT_EQ(data.targetWindow, 0x4400001u);
    // Registering the same name again gives the same id, so the test can work out the expected
    // value itself.
    EXPECT_EQ(data.messageId, RegisterWindowMessageA("SKActivate"));
    EXPECT_EQ(data.reserved1, 0u);
    EXPECT_EQ(data.reserved2, 0u);
    EXPECT_STREQ(skmLastError(), "");

    // Other windows and the target itself are reported alike.
    source.Activate(0x1234);
    source.Activate(0x4400001);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].message, data.messageId);
    EXPECT_EQ(posted[0].wParam, 0x1234u);
    EXPECT_EQ(posted[0].lParam, 0);
    EXPECT_EQ(posted[1].wParam, 0x4400001u);
}

TEST_F(HookTest, UninstallKeepsTargetAndMessage)
{
    ASSERT_TRUE(skmInstallHooks(kTarget));
    UINT id = skmGetSharedData().messageId;
    skmUninstallHooks();
    HookSharedData data = skmGetSharedData();
    EXPECT_EQ(data.hook, 0u);
    EXPECT_EQ(data.targetWindow, 0x4400001u);
    EXPECT_EQ(data.messageId, id);
    EXPECT_FALSE(source.running);
    // Stop has cleared running, so the fake drops this activation and nothing reaches the
    // receiver.
    source.Activate(0x1234);
    EXPECT_TRUE(posted.empty());
    // A second uninstall is harmless, and a new install works again.
    skmUninstallHooks();
    EXPECT_TRUE(skmInstallHooks(kTarget));
}

TEST_F(HookTest, SecondInstallKeepsHookAndMovesTarget)
{
    ASSERT_TRUE(skmInstallHooks(kTarget));
    // The hook value is kept to show that the second install reuses the hook and changes only the
    // target.
    DWORD hook = skmGetSharedData().hook;
    const HWND other = HandleFromValue(0x4400002);
    std::vector<WPARAM> toOther;
    SetMessageReceiver(other, [&](UINT, WPARAM w, LPARAM) { toOther.push_back(w); });
    ASSERT_TRUE(skmInstallHooks(other));
    EXPECT_EQ(skmGetSharedData().hook, hook);
    source.Activate(0x1234);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(toOther, std::vector<WPARAM>{0x1234});
    // One uninstall ends the watch.
    skmUninstallHooks();
    // Installs are not counted: two installs followed by one uninstall leave the source stopped.
    EXPECT_FALSE(source.running);
    // The receiver refers to the local toOther, so it is removed before that vector goes out of
    // scope.
    SetMessageReceiver(other, {});
}

TEST_F(HookTest, HookProcPostsOnlyActivationButAlwaysPassesOn)
{
    ASSERT_TRUE(skmInstallHooks(kTarget));
    SetNextHookForTesting(&RecordingNextHook);
    struct Row
    {
        const char* name;
        int code;
        bool posts;
    };
    // Only the activation code may post. The negative code stands for calls that a Windows hook
    // procedure must pass on without processing.
    const Row rows[] = {
        {"activate", HCBT_ACTIVATE, true}, {"negative code", -1, false}, {"move or size", 0, false},
        {"min or max", 1, false},          {"create window", 3, false},  {"destroy window", 4, false},
        {"set focus", 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        posted.clear();
        g_nextCodes.clear();
        // Calls the procedure directly, not through the source, so that any code can be tried. The
        // values 0x99 and 0x55 should come back as wParam and lParam of the posted message.
        EXPECT_EQ(CbtHookProc(row.code, 0x99, 0x55), 77);
        ASSERT_EQ(g_nextCodes.size(), 1u);
        // The code must reach the next hook unchanged, whether or not a message was posted.
        EXPECT_EQ(g_nextCodes[0], row.code);
        ASSERT_EQ(posted.size(), row.posts ? 1u : 0u);
        if (row.posts) {
            EXPECT_EQ(posted[0].wParam, 0x99u);
            EXPECT_EQ(posted[0].lParam, 0x55);
        }
    }
}

TEST_F(HookTest, FailedInstallLeavesNoHook)
{
    struct Row
    {
        const char* name;
        HWND target;
        bool sourceFails;
    };
    // The first row fails in the source. In the second the source would start, but 1 << 40 needs
    // 41 bits and does not fit the record's target field, so the install itself must refuse.
    const Row rows[] = {
        {"hook cannot be installed", kTarget, true},
        {"handle wider than the record", HandleFromValue(std::uintptr_t(1) << 40), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        source.failStart = row.sourceFails;
        EXPECT_FALSE(skmInstallHooks(row.target));
        EXPECT_EQ(skmGetSharedData().hook, 0u);
        EXPECT_STRNE(skmLastError(), "");
        // Also checked for the wide handle, where a source left running would have no valid
        // target.
        EXPECT_FALSE(source.running);
    }
}

TEST_F(HookTest, WithoutDisplayTheWatchIsUnavailable)
{
    // Removes the fake, so the install has to use the library's own source, which finds no display
    // once DISPLAY is cleared.
    SetActivationSourceForTesting(nullptr);
    ScopedEnv display("DISPLAY", nullptr);
    EXPECT_FALSE(skmInstallHooks(kTarget));
    EXPECT_EQ(skmGetSharedData().hook, 0u);
    EXPECT_NE(std::string(skmLastError()).find("unavailable"), std::string::npos) << skmLastError();
}

TEST(WindowMessagesTest, RegisteredIdsAndPosting)
{
    UINT id = RegisterWindowMessageA("SKActivate");
    // Windows gives registered messages ids from 0xC000 upwards, clear of the fixed and
    // application ranges.
    EXPECT_GE(id, 0xC000u);
    // Names are compared without regard to case, so this spelling gets the id already given out.
    EXPECT_EQ(RegisterWindowMessageA("skactivate"), id);
    EXPECT_NE(RegisterWindowMessageA("SKKeyboard"), id);
    // Zero is the failure result, returned for an empty name as well as a null one.
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
    // Posting to a window without a receiver fails quietly.
    EXPECT_EQ(PostMessageA(HandleFromValue(0x777), id, 0, 0), FALSE);
}

} // namespace

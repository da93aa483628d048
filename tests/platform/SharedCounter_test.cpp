// SharedCounter: values across objects and processes, crashed holders, bad names.
#include "SharedCounter.h"

#include "CException.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::SharedCounter;

// Gives each test a root folder of its own, named after the process id and the test, because
// counters meet by name under the root: "DV3" is used by two tests here and must not carry a slot
// from one to the other. SetUp sets the root before a test forks, so the children inherit it and
// open the same counters as the parent.
class SharedCounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = std::filesystem::temp_directory_path() /
                 ("countertest-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        SharedCounter::SetRoot(m_root.string().c_str());
    }
    void TearDown() override
    {
        SharedCounter::SetRoot("");
        std::filesystem::remove_all(m_root);
    }

    std::filesystem::path m_root;
};

// Writes one int to a pipe / reads one; false on a short transfer.
bool SendInt(int fd, int v) { return ::write(fd, &v, sizeof v) == static_cast<ssize_t>(sizeof v); }
// A read on a pipe with no writers left returns 0, so a child that died before sending gives false
// here, provided the parent has closed its own write end first.
bool ReceiveInt(int fd, int& v) { return ::read(fd, &v, sizeof v) == static_cast<ssize_t>(sizeof v); }

// Waits for the child; its exit status, or -1 when it did not exit normally.
int WaitChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    // Death by a signal becomes -1, which the crashed holder test relies on.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a child: runs body, exits with 0, or 99 when it threw.
template <class Body>
[[noreturn]] void RunChild(Body body)
{
    int rc = 0;
    try {
        // Counters made inside body are its locals, so they are destroyed when it returns and give
        // back their slots. The _exit below runs no destructors, so the copies of the parent's
        // objects that came with the fork are left alone.
        rc = body();
    } catch (CException* e) {
        e->Delete();
        rc = 99;
    } catch (...) {
        rc = 99;
    }
    ::_exit(rc);
}

TEST_F(SharedCounterTest, DecrementAndIncrementWithinOneProcess)
{
    SharedCounter first("DV3", 1);
    EXPECT_EQ(first.GetValue(), 1);
    EXPECT_EQ(first.Decrement(), 0);
    {
        SharedCounter second("DV3", 1);
        // A slot is taken even when the result is negative: with a start value of 1 and two
        // holders the value is 1 - 2 = -1, and the caller has to judge the sign.
        EXPECT_EQ(second.Decrement(), -1); // another copy would refuse to run here
        EXPECT_EQ(second.Increment(), 0);
        // Left held on purpose, so that the end of the scope has to bring the value from -1 back
        // to 0.
        EXPECT_EQ(second.Decrement(), -1);
    } // destroying a holder gives its slot back
    EXPECT_EQ(first.GetValue(), 0);
    EXPECT_EQ(first.Increment(), 1);
}

TEST_F(SharedCounterTest, IncrementWithoutAHeldSlotChangesNothing)
{
    SharedCounter holder("Pomirek", 2);
    EXPECT_EQ(holder.Decrement(), 1);
    SharedCounter other("Pomirek", 2);
    // One of the two slots is taken by holder, and other has none to return, so the call just
    // reports 2 - 1 = 1.
    EXPECT_EQ(other.Increment(), 1);
    EXPECT_EQ(other.GetHeldCount(), 0);
    EXPECT_EQ(holder.GetHeldCount(), 1);
}

TEST_F(SharedCounterTest, SecondProcessSeesTheFirstOnesSlot)
{
    SharedCounter parent("DV3", 1);
    // Taken before the fork, so the child finds the only slot gone: its own Decrement gives -1 and
    // its Increment 0.
    ASSERT_EQ(parent.Decrement(), 0);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        RunChild([&] {
            SharedCounter child("DV3", 1);
            int v = child.Decrement();
            int back = child.Increment();
            return SendInt(pipeFd[1], v) && SendInt(pipeFd[1], back) ? 0 : 1;
        });
    }
    ::close(pipeFd[1]);
    int v = 0, back = 0;
    EXPECT_TRUE(ReceiveInt(pipeFd[0], v));
    EXPECT_TRUE(ReceiveInt(pipeFd[0], back));
    ::close(pipeFd[0]);
    EXPECT_EQ(WaitChild(pid), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(back, 0);
    // The child also carried a copy of parent, yet its exit must not free the slot held here.
    EXPECT_EQ(parent.GetValue(), 0);
}

TEST_F(SharedCounterTest, CrashedHolderDoesNotKeepItsSlot)
{
    SharedCounter watcher("SK3", 1);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SharedCounter child("SK3", 1);
        int v = child.Decrement();
        // Sent before the kill, so the parent knows that the slot really was taken.
        SendInt(pipeFd[1], v);
        ::raise(SIGKILL); // dies without giving the slot back
        ::_exit(1);
    }
    ::close(pipeFd[1]);
    // Starts at 1 so that the expected 0 can only have come from the child.
    int v = 1;
    EXPECT_TRUE(ReceiveInt(pipeFd[0], v));
    ::close(pipeFd[0]);
    // Waiting comes before reading the value, since the slot counts as free only once its holder
    // is gone.
    EXPECT_EQ(WaitChild(pid), -1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(watcher.GetValue(), 1);
    EXPECT_EQ(watcher.Decrement(), 0); // a new start may run
}

TEST_F(SharedCounterTest, ConcurrentDecrementsEachGetTheirOwnValue)
{
    constexpr int kChildren = 6;
    // results carries the values to the parent. Nothing is ever written to go: closing its last
    // write end is the signal to leave.
    int results[2], go[2];
    ASSERT_EQ(::pipe(results), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t pids[kChildren];
    for (int i = 0; i < kChildren; ++i) {
        pids[i] = ::fork();
        ASSERT_GE(pids[i], 0);
        // Each child inherits the write end of go and must close it, or its own read below would
        // never see end of file.
        if (pids[i] == 0) {
            ::close(go[1]);
            RunChild([&] {
                SharedCounter c("Norvuk", 2);
                if (!SendInt(results[1], c.Decrement()))
                    return 1;
                char ch;
                return ::read(go[0], &ch, 1) == 0 ? 0 : 2; // holds its slot until the parent lets go
            });
        }
    }
    ::close(results[1]);
    ::close(go[0]);
    // Children report in no fixed order, hence a set. If two got the same value, the set would be
    // smaller than expected.
    std::set<int> values;
    for (int i = 0; i < kChildren; ++i) {
        int v = 0;
        ASSERT_TRUE(ReceiveInt(results[0], v));
        values.insert(v);
    }
    ::close(results[0]);
    // Start value 2 and six holders give 1, 0, -1, -2, -3 and -4.
    std::set<int> expected;
    for (int i = 1; i <= kChildren; ++i)
        expected.insert(2 - i);
    EXPECT_EQ(values, expected);
    SharedCounter observer("Norvuk", 2);
    EXPECT_EQ(observer.GetValue(), 2 - kChildren);

    ::close(go[1]); // the children see end of file and exit
    for (pid_t pid : pids)
        EXPECT_EQ(WaitChild(pid), 0);
    EXPECT_EQ(observer.GetValue(), 2);
}

TEST_F(SharedCounterTest, NamesAreMadeSafeAndEmptyNamesRefused)
{
    SharedCounter odd("../a b/c", 1);
    EXPECT_EQ(odd.Decrement(), 0);
    // Slashes and blanks turn into underscores while dots stay, so the name becomes one folder
    // directly under the root and cannot climb out of it.
    EXPECT_TRUE(std::filesystem::is_directory(m_root / ".._a_b_c"));
    SharedCounter same("../a b/c", 1);
    EXPECT_EQ(same.GetValue(), 0);

    for (const char* bad : {"", "..", "."}) {
        SCOPED_TRACE(bad);
        // Stays -1 if the constructor throws nothing, which fails the check below.
        int cause = -1;
        try {
            SharedCounter c(bad, 1);
        } catch (CFileException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, CFileException::badPath);
    }
}

TEST_F(SharedCounterTest, FolderOfAnotherUserIsRefused)
{
    // Changing the owner normally takes root rights, so an ordinary run ends in the skip. Root
    // could open the folder anyway, so the refusal has to come from the owner.
    std::filesystem::create_directories(m_root / "Taken");
    if (::chown((m_root / "Taken").c_str(), 4242, 4242) != 0)
        GTEST_SKIP() << "cannot hand a folder to another user here";
    int cause = -1;
    try {
        SharedCounter c("Taken", 1);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::accessDenied);
}


TEST_F(SharedCounterTest, DefaultRootComesFromTheEnvironment)
{
    SharedCounter::SetRoot("");
    {
        ScopedEnv root("DRAVOLIN_COUNTER_ROOT", m_root.c_str());
        EXPECT_EQ(SharedCounter::GetRoot(), m_root.c_str());
    }
    ScopedEnv root("DRAVOLIN_COUNTER_ROOT", nullptr);
    {
        // With the counter variable out of the way, the runtime folder is the next choice and gets
        // a fixed subfolder added.
        ScopedEnv run("XDG_RUNTIME_DIR", "/run/user/77");
        EXPECT_EQ(SharedCounter::GetRoot(), "/run/user/77/dravolin/counters");
    }
    ScopedEnv run("XDG_RUNTIME_DIR", nullptr);
    // With neither variable, the user id goes into the path, so users sharing /tmp get separate
    // roots: id 1000 ends in "-1000/counters".
    EXPECT_EQ(SharedCounter::GetRoot(), ("/tmp/dravolin-" + std::to_string(::getuid()) + "/counters").c_str());
}

} // namespace

// Shared helpers of the installer tests: a temporary folder with a private
// registry root, file helpers and a scripted prompt.
#pragma once
#include "Registry.h"
#include "ScopedEnv.h"
#include "SetupHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Gives a test a fresh folder of its own under /tmp and points the registry root, TMPDIR and the
// target paths in m_env below it, so that installer code works on throwaway data. SetUp makes
// these redirections and TearDown drops them before it deletes the folder. Path, Write and Exists
// take names relative to that folder, while Read takes a full path. ScriptedPrompt and
// CountingProgress replace the user and the progress display and keep what they were given, so
// that a test can check it afterwards.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/installer_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        fs::create_directories(m_root + "/registry");
        platform::Registry::SetRoot((m_root + "/registry").c_str());
        // Lock files of the named locks go into the test folder too.
        m_tmpdir = std::make_unique<ScopedEnv>("TMPDIR", m_root.c_str());
        m_env.windowsDir = m_root + "/windows";
        m_env.desktopDir = m_root + "/desktop";
        m_env.programsDir = m_root + "/programs";
        m_env.programFiles = m_root + "/pf";
        fs::create_directories(m_env.windowsDir);
        fs::create_directories(m_env.programsDir);
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        m_tmpdir.reset();
        // With an error code remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }
    void Write(const std::string& relative, const std::string& text) const
    {
        fs::path p = Path(relative);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty file.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& relative) const { return fs::exists(Path(relative)); }

    std::string m_root;
    installer::SetupEnvironment m_env;
    std::unique_ptr<ScopedEnv> m_tmpdir;
};

// Answers retry boxes and questions from a script; records every text.
class ScriptedPrompt : public installer::ISetupPrompt {
public:
    // Answers are taken from the front: {true} retries once and cancels the next time.
    std::deque<bool> retries; // empty: Cancel
    bool confirmAnswer = true;
    std::vector<std::string> texts;
    bool AskRetry(const std::string&, const std::string& text) override
    {
        texts.push_back(text);
        if (retries.empty())
            return false;
        bool r = retries.front();
        retries.pop_front();
        return r;
    }
    void ShowMessage(const std::string&, const std::string& text) override { texts.push_back(text); }
    bool Confirm(const std::string&, const std::string& text) override
    {
        texts.push_back(text);
        return confirmAnswer;
    }
};

class CountingProgress : public installer::IProgressTarget {
public:
    // -1 tells "Reset was not called" from a Reset to 0.
    int total = -1, steps = 0;
    void Reset(int t) override
    {
        total = t;
        steps = 0;
    }
    void Step() override { ++steps; }
};

// A launcher system that records what the launcher asks of it and answers
// from a table of files and registry values.
#pragma once

#include "LauncherSystem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Stands in for the real system in the launcher tests. Questions about files and registry values
// are answered from the public tables without a trace, while actions (changing folder, spawning,
// sleeping, opening) add a line to log. A test can therefore compare a whole run, order included,
// with one list.
class FakeLauncherSystem : public ILauncherSystem
{
public:
    CString GetCurrentDirectory() override { return cwd; }
    bool SetCurrentDirectory(const CString& folder) override
    {
        log.push_back("cd " + folder.str());
        cwd = folder;
        return true;
    }
    int Spawn(const CString& program, const std::vector<CString>& args, bool wait) override
    {
        // Gives for example "run /opt/dv/setup [/opt/dv/setup|-uninstall] in /opt/dv/"; "run"
        // waits for the program, "start" does not. The folder is the one current at the call, so a
        // forgotten folder change shows.
        std::string line = std::string(wait ? "run " : "start ") + program.str() + " [";
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? "|" : "") + args[i].str();
        log.push_back(line + "] in " + cwd.str());
        return spawnResult;
    }
    bool FileExists(const CString& path) override { return files.count(path.str()) != 0; }
    void Sleep(int milliseconds) override { log.push_back("sleep " + std::to_string(milliseconds)); }
    bool ReadMachineString(const char* keyPath, const char* valueName, int, CString& value) override
    {
        // Tests fill machine under "key path|value name". A missing entry leaves value untouched.
        auto found = machine.find(std::string(keyPath) + "|" + valueName);
        if (found == machine.end())
            return false;
        value = found->second;
        return true;
    }
    bool ReadClassesRootDefault(const char* keyPath, CString& value) override
    {
        auto found = classes.find(keyPath);
        if (found == classes.end())
            return false;
        value = found->second;
        return true;
    }
    bool ShellOpen(const CString& target, bool) override
    {
        // Logged before the answer, so a refused attempt is visible too.
        log.push_back("open " + target.str());
        return shellOpens;
    }

    CString cwd = "/home/user";
    int spawnResult = 0;
    bool shellOpens = true;
    // Paths are compared as plain text: "/cd/../Extras/x" must be entered exactly so, with its
    // dots.
    std::set<std::string> files;
    std::map<std::string, std::string> machine;
    std::map<std::string, std::string> classes;
    std::vector<std::string> log;
};

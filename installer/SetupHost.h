// What the installer's engine needs from its surroundings: the folders that
// stand in for the system's ones, and the user prompts and progress target.
#pragma once
#include <string>

namespace installer {

// The folders the installer's variables and steps use. Defaults() fills them
// for the current user: the "Windows folder" is a private folder of the
// installer (it only holds wininit.ini and Temp here), the programs folder is
// the freedesktop applications folder.
struct SetupEnvironment {
    std::string windowsDir;   // %WINDOWS%, no trailing separator
    std::string desktopDir;   // %DESKTOP%
    std::string programsDir;  // where program groups (menu folders) go
    std::string programFiles; // base of the default installation folder
    static SetupEnvironment Defaults();
};

// Prompts. A null host answers Cancel to every retry box and shows nothing.
class ISetupPrompt {
public:
    virtual ~ISetupPrompt() = default;
    // The retry box: true for Retry, false for Cancel.
    virtual bool AskRetry(const std::string& caption, const std::string& text) = 0;
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // A yes/no (or OK/Cancel) question: true for the positive answer.
    virtual bool Confirm(const std::string& caption, const std::string& text) = 0;
    // The uninstall confirmation, with its own button texts.
    virtual bool ConfirmUninstall(const std::string& caption, const std::string& text, const std::string& /*ok*/,
                                  const std::string& /*cancel*/)
    {
        return Confirm(caption, text);
    }
    // Whether questions reach someone: false without a window and a terminal.
    virtual bool CanAsk() const { return true; }
    // The licence to accept before installing: true when accepted.
    virtual bool AcceptLicence(const std::string& title, const std::string& text, const std::string& accept,
                               const std::string& decline, const std::string& question)
    {
        (void)title;
        (void)accept;
        (void)decline;
        return Confirm(question, text);
    }
};

// The progress window's two message forms: reset with a total, one step.
class IProgressTarget {
public:
    virtual ~IProgressTarget() = default;
    virtual void Reset(int totalSteps) = 0;
    virtual void Step() = 0;
};

} // namespace installer

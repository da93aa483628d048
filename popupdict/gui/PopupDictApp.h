// CPopupDictApp, the pop-up dictionary's application: settings, command line, single
// instance, dictionary files, and the main window run in a loop so that a change of the
// interface language rebuilds it.
#pragma once

#include "DictionaryFiles.h"
#include "PopupDictSettings.h"

#include <string>

class CPopupDictApp
{
public:
    static constexpr const char* kAppName = "Pomirek";
    static constexpr const char* kCounterName = "PomirekDict.Shared";

    explicit CPopupDictApp(std::string programPath);
    // The whole run; returns the process exit code.
    int InitInstance(const std::string& commandLine);

    CPopupDictSettings& Settings() { return m_settings; }
    bool IsStartMinimised() const { return m_startMinimised; }
    // The "already running" text in the interface language.
    std::string AlreadyRunningText() const;

private:
    std::string m_programPath;
    CPopupDictSettings m_settings;
    bool m_startMinimised = false;
};

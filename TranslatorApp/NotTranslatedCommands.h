// The main frame's commands that keep words untranslated: look-up, adding
// and removing a word in the not-translated word sets of the source
// language, and saving the lists of those sets.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <QString>

class CAppSettings;
class CUserDataManager;

// Save-as dialog flags: OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING.
inline constexpr DWORD kNewWordSetDialogFlags = 0x800006;

// What the commands need of the main frame.
class CNotTranslatedHost {
public:
    virtual ~CNotTranslatedHost() = default;
    // Direction of the active document frame: 0 English to Polish, 1 Polish
    // to English; -1 without an active document frame.
    virtual int GetActiveDirection() = 0;
    // Question box (Yes/No); true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // Save-as file dialog; false on Cancel.
    virtual bool AskSaveFileName(const QString& filter, const QString& defaultExtension, const QString& title,
                                 DWORD flags, CString& path) = 0;
    // A failure the user must know of (a message box by default).
    virtual void ShowError(const QString& text);
};

class CNotTranslatedCommands {
public:
    // userData / settings null: the program's global objects.
    CNotTranslatedCommands(CNotTranslatedHost* host, CUserDataManager* userData = nullptr,
                           CAppSettings* settings = nullptr);

    // Language of the active document's source text; 0 without a document frame.
    int GetSourceLanguage();
    BOOL IsNotTranslatedWord(const CString& word);
    void AddNotTranslatedWord(const CString& word);
    void RemoveNotTranslatedWord(const CString& word);
    void SaveNotTranslatedLists();

private:
    CUserDataManager& UserData();
    // Writes every not-translated set to its file; a failure is shown.
    void SaveSets();
    CNotTranslatedHost* m_host;
    CUserDataManager* m_userData;
    CAppSettings* m_settings;
};

extern const char* const kNoDefaultWordSetText;
extern const char* const kWordSetFilter;
extern const char* const kWordSetExtension;
extern const char* const kNewWordSetTitle;

// Edition31::CAppSettings: every option of the edition 3.1 translator, kept in
// section "Settings" of the program's registry key, with its hand-over to the
// 3.1 engine switches and the user dictionaries.
#pragma once
#include "AppSettings.h"

#include "CString.h"
#include "WinTypes.h"

namespace Edition31 {

constexpr int kContextFlagCount = 41;   // subject domains 0 to 40
constexpr DWORD kFontSizeField = 0xBAADF00D;
constexpr DWORD kFontMask = 0xE800000F;

// What the store needs of the user-dictionary manager: load exactly a list of
// paths (replacing the dictionaries in use) and delete them all.
class CUserDictionaryListLink {
public:
    virtual ~CUserDictionaryListLink() = default;
    virtual void LoadDictionaries(const CStringArray& paths) = 0;
    virtual void DeleteAll() = 0;
};

class CAppSettings {
public:
    // Sets the defaults. dictionaries null: no user-dictionary manager yet.
    explicit CAppSettings(CUserDictionaryListLink* dictionaries = nullptr);
    // Deletes every loaded user dictionary.
    virtual ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // -1 / "" mark a missing value: the member's value is written back and
    // kept; otherwise the member takes the stored value.
    void ReadInt(const char* name, int& value) { AppProfile::ReadSettingInt(name, value); }
    void ReadString(const char* name, CString& value) { AppProfile::ReadSettingString(name, value); }

    // Reads every option (writing missing ones back), copies the engine
    // values into their switches and loads the user dictionaries. Returns 1.
    BOOL LoadAll();
    // Writes every option except "PhrasesOn" and "PhrasesLevel". Returns 1.
    BOOL SaveAll();

    void LoadDictionaryFonts();
    void SaveDictionaryFonts();
    // "Contexts": 41 flags; loading rebuilds the engine's context list,
    // saving takes the flags from it.
    void LoadContexts();
    void SaveContexts();
    void LoadSpeechSettings();
    void SaveSpeechSettings();
    // Splits the joined text into the path list.
    void SetUserDictionaryList(const CString& text);
    static CString JoinLines(const CStringArray& list) { return ::CAppSettings::JoinLines(list); }

    // Copies every engine value into its switch (load and Apply).
    void ApplyEngineSwitches() const;

    void SetSpeech(CSpeechSettingsLink* speech) { m_speech = speech; }
    CSpeechSettingsLink* GetSpeech() const { return m_speech; }
    void SetDictionaryLink(CUserDictionaryListLink* link) { m_dictionaries = link; }

    CDictCharFormat m_fontTranslation;
    CDictCharFormat m_fontWord;
    CDictCharFormat m_fontPart;
    CDictLogFont m_fontList;
    CDictCharFormat m_fontContext;
    CDictCharFormat m_fontPhonetic;
    CString m_defaultSuffix;
    WORD m_hotkeyVKey = 84;     // "T"
    WORD m_hotkeyModifier = 2;  // Shift 1, Ctrl 2, Alt 4, extended 8
    int m_askToSaveOnClose = 1;
    int m_afterHotkey0NewDoc1Append = 0;
    int m_hotKeyActive = 1;
    int m_translateAfterHotkey = 0;
    int m_rememberSizes = 1;
    int m_wndXPos = 0;
    int m_wndYPos = 0;
    int m_wndWidth = 600;
    int m_wndHeight = 400;
    int m_wndMaximized = 0;
    int m_childMaximized = 1;
    int m_dictionaryDirectionOnStart = 0;
    int m_translationDirectionOnStart = 0;
    BYTE m_contexts[kContextFlagCount];
    int m_warningAfterModifiedTranslated = 1;
    int m_keepFormat = 1;
    int m_dontTranslateFirstCapitalized = 0;
    int m_dontTranslateAllCapitalized = 1;
    int m_polReqOn = 0;
    int m_afterTranslationWindowIndex = 0;
    int m_afterTranslationCursorPosition = 0;
    int m_showSplashScreen = 1;
    int m_lastDocumentOnStart = 1;
    int m_phrasesOn = 1;
    int m_phrasesLevel = 15;
    int m_phrasesDataLevel = 0;
    int m_translateMemory = 0;
    int m_translateYou = 0;
    int m_translateI = 0;
    int m_translateFirstCapitalizedPron = 0;
    int m_minimizeOnTranslate = 0;
    int m_speakOnTranslate = 0;
    int m_allowSpeechOtherLanguages = 0;
    int m_beepOnFinishTranslation = 0;
    int m_beepModeOnFinishTranslation = 0;
    int m_userDictionariesOn = 0;
    int m_transDictionariesOn = 1;
    CStringArray m_userDictionaries;   // filled from "UserDictionariesList"
    int m_speakWelcomeMessage = 1;
    CString m_welcomeMessage;
    int m_speakDictionaryWords = 1;
    int m_showAlternativeTranslations = 0;
    int m_autoContext = 0;
    int m_autoContextMode = 1;
    int m_systemShutdownOnLastRun = 0;

    // Not stored.
    int m_speechAvailable = 0;
    int m_rememberedOptionsPage = 0;
    int m_shutdownRequest = 0;

private:
    CUserDictionaryListLink* m_dictionaries;
    CSpeechSettingsLink* m_speech = nullptr;
};

// The engine's active-context list (subject-domain numbers).
std::vector<int>& EngineContexts();

} // namespace Edition31

// CWebSettings: every option of the web translator, kept in section "Settings" of
// HKCU\Software\Korvalen\Skelvane 3, with the hand-over of the translation switches to
// the engine and the loading of the user dictionaries.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <vector>

namespace Edition31 {
class CUserDictionaryListLink;
}

constexpr int kWebContextCount = 41;   // subject contexts 0..40
inline constexpr const char* kWebAppKey = "Software\\Korvalen\\Skelvane 3";
inline constexpr const char* kWebSettingsKey = "Software\\Korvalen\\Skelvane 3\\Settings";

// One row of the hot-key table: display name, RegisterHotKey modifier bits (2 Ctrl,
// 4 Shift) and virtual key (0 = no hot key).
struct CHotKeyRow {
    const char* name;
    UINT modifiers;
    UINT virtualKey;
};
constexpr int kHotKeyRowCount = 24;
extern const CHotKeyRow g_hotKeyTable[kHotKeyRowCount];
// The row of the table, or row 0 (no hot key) for an index out of range.
const CHotKeyRow& HotKeyRow(int row);

// The names of the hint forms, in the order of TrWordsOutcome.
extern const char* const g_hintOutcomeNames[2];

class CWebSettings {
public:
    // Sets the defaults and empties the engine's active-context list.
    explicit CWebSettings(Edition31::CUserDictionaryListLink* dictionaries = nullptr);
    CWebSettings(const CWebSettings&) = delete;
    CWebSettings& operator=(const CWebSettings&) = delete;

    void SetDictionaryLink(Edition31::CUserDictionaryListLink* link) { m_dictionaries = link; }

    // Reads every value, writing missing ones back with their defaults, pushes the
    // switches into the engine and loads the user dictionaries. Returns TRUE.
    BOOL Load();
    // Writes every value in table order, all in one write of the store.
    // FALSE when the store cannot be written (nothing of the block is then
    // stored; the values stay in memory).
    BOOL Save();

    // Hands the translation switches and the user-dictionary switch to the engine.
    void PushToEngine();

    // A stored -1 (or a missing value) writes the current value back and keeps it.
    void ReadInt(const char* name, int& value);
    // An empty (or missing) string writes the current value back and keeps it.
    void ReadString(const char* name, CString& value);

    // Splits the stored text at every line feed: each piece before a line feed is one
    // path (also an empty one); a non-empty rest is the last path.
    static std::vector<CString> SplitLines(const CString& text);
    // Every path followed by a line feed.
    static CString JoinLines(const std::vector<CString>& paths);

    BYTE m_contexts[kWebContextCount];
    int m_dontTranslateFirstCapitalized = 0;
    int m_dontTranslateAllCapitalized = 1;
    int m_polReqOn = 0;
    int m_showSplashScreen = 1;
    int m_phrasesOn = 1;
    int m_phrasesLevel = 15;
    int m_translateFirstCapitalizedPron = 0;
    int m_beepOnFinishTranslation = 1;
    int m_beepModeOnFinishTranslation = 0;
    int m_userDictionariesOn = 0;
    std::vector<CString> m_userDictionaries;
    int m_autoContext = 0;
    int m_autoContextMode = 1;
    int m_shortcutTrans = 22;
    int m_shortcutDict = 20;
    int m_shortcutWord = 23;
    int m_trWordsOutcome = 0;
    int m_alwaysOnTop = 0;
    int m_minToTray = 0;
    int m_fullProgram = 1;
    int m_ieList = 1;
    int m_firstTime = 1;
    int m_startFromTray = 0;

    // Kept in memory only.
    int m_lastOptionsPage = 0;
    int m_translateYou = 0;
    int m_translateI = 0;
    int m_dataLoadingMode = 0;

private:
    void LoadContexts();
    void WriteInt(const char* name, int value);
    Edition31::CUserDictionaryListLink* m_dictionaries;
};

// The program's single settings object.
CWebSettings& WebSettings();

// CAppSettings: every option of the translator, kept in section "Settings" of
// the application's registry key, with its load and save and the hand-over to
// the engine switches, user dictionaries and word sets.
#pragma once
#include "OptionBlocks.h"
#include "SettingsBlock.h"

#include "CString.h"
#include "WinTypes.h"

#include <cstring>
#include <type_traits>

class CUserDataManager;

// A rich-edit character format as stored (60 bytes, little-endian).
struct CDictCharFormat {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    DWORD crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[32];
};
static_assert(sizeof(CDictCharFormat) == 60 && std::is_trivially_copyable_v<CDictCharFormat>);

// A logical font as stored (60 bytes).
struct CDictLogFont {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(CDictLogFont) == 60 && std::is_trivially_copyable_v<CDictLogFont>);

constexpr DWORD kDictCharFormatMask = 0xF800000F; // bold, italic, underline, strikeout, size, colour, face, offset, charset
constexpr DWORD kDictEffectBold = 1;
constexpr DWORD kDictEffectItalic = 2;
constexpr int kDictFontRecordSize = 60;
constexpr int kContextCount = 42;

// What the settings store needs of the speech object (the speech output
// implements it): the engine's own values, used as defaults, and the values
// the user chose, which are loaded and saved here.
class CSpeechSettingsLink {
public:
    virtual ~CSpeechSettingsLink() = default;
    virtual int GetEngineFormatIndex() const = 0;
    virtual int GetEngineRate() const = 0;
    virtual int GetEngineVoiceIndex() const = 0;
    virtual int GetEngineVolume() const = 0;
    virtual int GetChosenFormatIndex() const = 0;
    virtual int GetChosenRate() const = 0;
    virtual int GetChosenVoiceIndex() const = 0;
    virtual WORD GetChosenVolume() const = 0;
    virtual void SetChosen(int formatIndex, int rate, int voiceIndex, WORD volume) = 0;
    // False while the speech output has not started (it starts when speech
    // is first asked for): the engine's values are not known yet, and the
    // chosen ones are what was stored.
    virtual bool IsStarted() const { return true; }
};

class CAppSettings {
public:
    // Sets the defaults, empties the engine's active subject contexts and the
    // user dictionaries. userData null: the program's global user data.
    explicit CAppSettings(CUserDataManager* userData = nullptr);
    // Deletes all loaded user dictionaries.
    virtual ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // -1 / "" mark a missing value: the variable's content is written back
    // and kept; otherwise the variable takes the stored value.
    void ReadInt(const char* name, int& value) { AppProfile::ReadSettingInt(name, value); }
    void ReadString(const char* name, CString& value) { AppProfile::ReadSettingString(name, value); }

    // Reads every option (writing missing ones back) and hands them to the
    // engine switches, user dictionaries and word sets. Returns TRUE.
    BOOL LoadAll();
    // Writes every option except "PhrasesOn" and "PhrasesLevel". Returns TRUE.
    BOOL SaveAll();

    // The six 60-byte font values; wrong-length values are ignored, missing
    // ones get their defaults; all six are written back.
    void LoadDictionaryFonts();
    void SaveDictionaryFonts();
    // "Contexts": 42 flags; loading rebuilds the engine's active contexts,
    // saving takes the flags from them.
    void LoadContexts();
    void SaveContexts();
    // The four speech values; nothing without a speech object or before it
    // has started (its start loads them).
    void LoadSpeechSettings();
    void SaveSpeechSettings();

    // Every entry followed by a line feed.
    static CString JoinLines(const CStringArray& list);
    static CString JoinArray(const CStringArray& array) { return JoinLines(array); }
    // The pieces between line feeds, the last one when not empty.
    static void SplitLines(const CString& text, CStringArray& list);
    static void SplitArray(const CString& text, CStringArray& array) { SplitLines(text, array); }

    void SetSpeech(CSpeechSettingsLink* speech) { m_speech = speech; }
    CSpeechSettingsLink* GetSpeech() const { return m_speech; }
    CGrammarParams& GetGrammarParams() { return m_grammarParams; }
    CTranslationParams& GetTranslationParams() { return m_translationParams; }
    CUserDataManager& GetUserData() { return *m_userData; }

    int m_warningAfterModifiedTranslated = 1;
    int m_showSplashScreen = 1;
    int m_lastDocumentOnStart = 1;
    int m_autoContext = 0;
    double m_profilingThreshold = 0.5;
    double m_profilingTextRange = 0.5;
    int m_translationDirectionOnStart = 0;
    int m_userDictionariesOn = 0;
    int m_transDictionariesOn = 1;
    CStringArray m_userDictionaries;
    CString m_fstSndUserDefault;
    CString m_sndFstUserDefault;
    CStringArray m_notTranslatedLists;
    CStringArray m_defaultNotTranslated;
    CStringArray m_ignoredLists;
    CStringArray m_defaultIgnored;
    int m_dictionaryDirectionOnStart = 0;
    CString m_defaultSuffix;
    int m_rememberSizes = 1;
    int m_translationDirectionAfterHotkey = 0;
    int m_translateAfterHotkey = 0;
    int m_hotKeyActive = 1;
    int m_askToSaveOnClose = 1;
    int m_afterHotkey0NewDoc1Append = 0;
    WORD m_hotkeyModifier = 2; // Shift 1, Ctrl 2, Alt 4, extended 8
    WORD m_hotkeyVKey = 84;    // "T"
    int m_wndXPos = 0;
    int m_wndYPos = 0;
    int m_wndWidth = 600;
    int m_wndHeight = 400;
    int m_wndMaximized = 0;
    int m_childMaximized = 1;
    int m_keepFormat = 1;
    int m_afterTranslationWindowIndex = 0;    // 0 source pane, else translation pane
    int m_afterTranslationCursorPosition = 0; // 0 start, 1 previous selection, 2 end
    int m_phrasesOn = 1;
    int m_phrasesLevel = 15;
    int m_phrasesDataLevel = 0;
    int m_translateMemory = 0;
    CGrammarParams m_grammarParams;
    CTranslationParams m_translationParams;
    int m_minimizeOnTranslate = 0;
    int m_beepOnFinishTranslation = 0;
    int m_beepModeOnFinishTranslation = 0;
    int m_showAlternativeTranslations = 0;
    int m_appendTranslations = 0;
    CDictCharFormat m_fontTranslation;
    CDictCharFormat m_fontWord;
    CDictCharFormat m_fontPart;
    CDictLogFont m_fontList;
    CDictCharFormat m_fontContext;
    CDictCharFormat m_fontPhonetic;
    int m_systemShutdownOnLastRun = 0;
    int m_rememberedOptionsPage = 0; // not stored
    int m_shutdownRequest = 0;       // not stored: shut down when the running translation ends
    BYTE m_contexts[kContextCount];
    int m_speakOnTranslate = 0;
    int m_allowSpeechOtherLanguages = 0;
    int m_speakWelcomeMessage = 1;
    CString m_welcomeMessage;
    int m_speakDictionaryWords = 1;
    int m_speechAvailable = 0; // not stored

private:
    CUserDataManager* m_userData;
    CSpeechSettingsLink* m_speech = nullptr;
};

// The application's settings store; the application object installs its own
// at start-up (null until then). Option pages built without a store use it.
CAppSettings* GetAppSettings();
void SetAppSettings(CAppSettings* settings);

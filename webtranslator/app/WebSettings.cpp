// The web translator's settings store: registry reads with the missing-value rules,
// the hot-key table and the hand-over of the switches to the engine.
#include "WebSettings.h"

#include "EngineHost31.h"
#include "EngineSwitches.h"
#include "Registry.h"
#include "Settings31.h"

#include <cstdint>
#include <cstring>
#include <string>

// Rows are addressed by position, so inserting or reordering one changes what an already held row
// number means. Row 0 must stay the "no shortcut" entry, because HotKeyRow falls back to it. The
// second field holds modifier bits, 2 for Ctrl and 4 for Shift, so the Ctrl+Shift rows carry 6;
// the third is a Windows virtual-key code, such as 0x71 for F2.
const CHotKeyRow g_hotKeyTable[kHotKeyRowCount] = {
    {"Brak skrótu", 0, 0},     {"F2", 0, 0x71},           {"F7", 0, 0x76},
    {"F8", 0, 0x77},           {"F9", 0, 0x78},           {"Ctrl+F2", 2, 0x71},
    {"Ctrl+F3", 2, 0x72},      {"Ctrl+F7", 2, 0x76},      {"Ctrl+F8", 2, 0x77},
    {"Ctrl+F9", 2, 0x78},      {"Ctrl+F11", 2, 0x7A},     {"Ctrl+F12", 2, 0x7B},
    {"Ctrl+Shift+F2", 6, 0x71}, {"Ctrl+Shift+F3", 6, 0x72}, {"Ctrl+Shift+F5", 6, 0x74},
    {"Ctrl+Shift+F7", 6, 0x76}, {"Ctrl+Shift+F8", 6, 0x77}, {"Ctrl+Shift+F9", 6, 0x78},
    {"Ctrl+Shift+F11", 6, 0x7A}, {"Ctrl+Shift+F12", 6, 0x7B}, {"Ctrl+Shift+P", 6, 'P'},
    {"Ctrl+Shift+S", 6, 'S'},  {"Ctrl+Shift+T", 6, 'T'},  {"Ctrl+Shift+Z", 6, 'Z'},
};

const char* const g_hintOutcomeNames[2] = {"Wynik jako tooltip", "Wynik w pasku stanu"};

// A row outside the table, negative or too large, yields row 0, so a bad number read from the
// registry ends as "no shortcut" instead of an out-of-bounds read.
const CHotKeyRow& HotKeyRow(int row)
{
    return (row >= 0 && row < kHotKeyRowCount) ? g_hotKeyTable[row] : g_hotKeyTable[0];
}

namespace {

bool OpenSettings(platform::RegKey& key)
{
    return key.Create(platform::Hive::CurrentUser, kWebSettingsKey) == platform::RegSuccess;
}

} // namespace

// Construction also empties the engine's shared context list, not just this object's flags, so
// contexts put there earlier are lost until LoadContexts or other code fills the list again.
CWebSettings::CWebSettings(Edition31::CUserDictionaryListLink* dictionaries) : m_dictionaries(dictionaries)
{
    std::memset(m_contexts, 0, sizeof m_contexts);
    Edition31::EngineContexts().clear();
}

// Writes a single value at once, without touching the matching member or the engine. A failure is
// not reported to the caller.
void CWebSettings::WriteInt(const char* name, int value)
{
    platform::RegKey key;
    if (OpenSettings(key))
        key.SetDWORDValue(name, static_cast<DWORD>(value));
}

// On entry value holds the default, on return the setting in force. A missing value is written
// back with the default, so the registry fills itself on the first run. If the key cannot be
// opened, the default simply stays.
void CWebSettings::ReadInt(const char* name, int& value)
{
    platform::RegKey key;
    if (!OpenSettings(key))
        return;
    DWORD stored = 0;
    // -1 stands for "missing", so a stored 0xFFFFFFFF, which converts to -1, is also replaced by
    // the default. No option read this way can keep -1 as a real setting.
    int result = -1;
    if (key.QueryDWORDValue(name, stored) == platform::RegSuccess)
        result = static_cast<int>(stored);
    if (result == -1)
        key.SetDWORDValue(name, static_cast<DWORD>(value));
    else
        value = result;
}

// Follows the same scheme as ReadInt, with the empty string as the missing mark: an empty stored
// string is overwritten by the caller's default.
void CWebSettings::ReadString(const char* name, CString& value)
{
    platform::RegKey key;
    if (!OpenSettings(key))
        return;
    CString stored;
    if (key.QueryStringValue(name, stored) != platform::RegSuccess)
        stored.Empty();
    if (stored.IsEmpty())
        key.SetStringValue(name, value);
    else
        value = stored;
}

// Cuts at each '\n' and drops the newline. "a\nb" and "a\nb\n" both give {a, b}, an empty line in
// between gives an empty entry, and empty text gives no entries.
std::vector<CString> CWebSettings::SplitLines(const CString& text)
{
    std::vector<CString> paths;
    const char* s = text;
    const char* start = s;
    for (; *s; ++s) {
        if (*s == '\n') {
            paths.emplace_back(start, static_cast<int>(s - start));
            start = s + 1;
        }
    }
    // Only a last line without a closing newline is still pending here; after a trailing '\n'
    // start equals s and nothing is added.
    if (s != start)
        paths.emplace_back(start, static_cast<int>(s - start));
    return paths;
}

// Ends every path with a newline, the last one too, which SplitLines undoes: {a, b} becomes
// "a\nb\n" and comes back as {a, b}. A path must not contain a newline, or it would return as two.
CString CWebSettings::JoinLines(const std::vector<CString>& paths)
{
    CString text;
    for (const CString& path : paths) {
        text += path;
        text += "\n";
    }
    return text;
}

// The stored block has one byte per context and is accepted only at exactly kWebContextCount
// bytes; otherwise the current flags are written in its place. The flags then become a list of
// indexes: nonzero bytes at 0 and 3 give {0, 3}. This rebuild runs even when the key cannot be
// opened.
void CWebSettings::LoadContexts()
{
    platform::RegKey key;
    if (OpenSettings(key)) {
        std::vector<BYTE> data;
        if (key.QueryBinaryValue("Contexts", data) == platform::RegSuccess && data.size() == kWebContextCount)
            std::memcpy(m_contexts, data.data(), kWebContextCount);
        else
            key.SetBinaryValue("Contexts", m_contexts, kWebContextCount);
    }
    std::vector<int>& contexts = Edition31::EngineContexts();
    contexts.clear();
    for (int n = 0; n < kWebContextCount; ++n)
        if (m_contexts[n] != 0)
            contexts.push_back(n);
    g_Contexts = contexts;
}

// Hands over the members as they stand, without reading the registry. The globals receive the raw
// integer while the engine's switches receive a truth value, so 2 arrives as 2 and as true.
// Contexts come from the engine's own list, not from m_contexts.
void CWebSettings::PushToEngine()
{
    Edition31::CEngineSettings& engine = Edition31::GetEngineSettings();
    g_DontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized;
    engine.dontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized != 0;
    g_DontTranslateAllCapitalized = m_dontTranslateAllCapitalized;
    engine.dontTranslateAllCapitalized = m_dontTranslateAllCapitalized != 0;
    g_PhrasesOn = m_phrasesOn;
    g_PhrasesLevel = m_phrasesLevel;
    g_TranslateFirstCapitalizedPron = m_translateFirstCapitalizedPron;
    engine.translateFirstCapitalizedPron = m_translateFirstCapitalizedPron != 0;
    g_UserDictionariesOn = m_userDictionariesOn;
    engine.userDictionariesOn = m_userDictionariesOn != 0;
    g_AutoContext = m_autoContext;
    engine.autoContext = m_autoContext != 0;
    engine.autoContextMode = m_autoContextMode;
    g_Contexts = Edition31::EngineContexts();
    // The dictionary link may be null. The paths are passed on even when m_userDictionariesOn is
    // 0, since that switch travels separately.
    if (m_dictionaries) {
        CStringArray paths;
        for (const CString& path : m_userDictionaries)
            paths.Add(path);
        m_dictionaries->LoadDictionaries(paths);
    }
}

// Each member's present value serves as the default for its read, so the members must hold
// sensible values beforehand. Engine switches are passed on as they are read, so no PushToEngine
// call is needed afterwards. The result is TRUE even if the registry could not be opened.
BOOL CWebSettings::Load()
{
    Edition31::CEngineSettings& engine = Edition31::GetEngineSettings();
    LoadContexts();
    ReadInt("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    g_DontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized;
    engine.dontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized != 0;
    ReadInt("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    g_DontTranslateAllCapitalized = m_dontTranslateAllCapitalized;
    engine.dontTranslateAllCapitalized = m_dontTranslateAllCapitalized != 0;
    ReadInt("PolReqOn", m_polReqOn);
    ReadInt("ShowSplashScreen", m_showSplashScreen);
    ReadInt("PhrasesOn", m_phrasesOn);
    g_PhrasesOn = m_phrasesOn;
    ReadInt("PhrasesLevel", m_phrasesLevel);
    g_PhrasesLevel = m_phrasesLevel;
    ReadInt("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    g_TranslateFirstCapitalizedPron = m_translateFirstCapitalizedPron;
    engine.translateFirstCapitalizedPron = m_translateFirstCapitalizedPron != 0;
    ReadInt("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    ReadInt("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    ReadInt("UserDictionariesOn", m_userDictionariesOn);
    g_UserDictionariesOn = m_userDictionariesOn;
    engine.userDictionariesOn = m_userDictionariesOn != 0;

    // The current list, joined, is the fallback for a missing or empty stored one; splitting the
    // result brings the member in line with whichever text won.
    CString list = JoinLines(m_userDictionaries);
    ReadString("UserDictionariesList", list);
    m_userDictionaries = SplitLines(list);
    if (m_dictionaries) {
        CStringArray paths;
        for (const CString& path : m_userDictionaries)
            paths.Add(path);
        m_dictionaries->LoadDictionaries(paths);
    }

    ReadInt("AutoContext", m_autoContext);
    g_AutoContext = m_autoContext;
    engine.autoContext = m_autoContext != 0;
    ReadInt("AutoContextMode", m_autoContextMode);
    engine.autoContextMode = m_autoContextMode;
    // From here on the values stay in this object and are not handed to the engine.
    ReadInt("ShortcutTrans", m_shortcutTrans);
    ReadInt("ShortcutDict", m_shortcutDict);
    ReadInt("ShortcutWord", m_shortcutWord);
    ReadInt("TrWordsOutcome", m_trWordsOutcome);
    ReadInt("AlwaysOnTop", m_alwaysOnTop);
    ReadInt("MinToTray", m_minToTray);
    ReadInt("FullProgram", m_fullProgram);
    ReadInt("IEList", m_ieList);
    ReadInt("FirstTime", m_firstTime);
    ReadInt("StartFromTray", m_startFromTray);
    return TRUE;
}

// Stores the members and the engine's current context list, without pushing anything to the
// engine. FALSE means the key could not be opened or the block write failed.
BOOL CWebSettings::Save()
{
    // Clearing first drops the flags of contexts no longer in the engine's list. Indexes outside
    // the array are skipped, and duplicates merely set the same flag again.
    std::memset(m_contexts, 0, sizeof m_contexts);
    for (int n : Edition31::EngineContexts())
        if (n >= 0 && n < kWebContextCount)
            m_contexts[n] = 1;
    // The whole block goes in one write, so that two programs saving at once
    // never leave a mixture of both.
    std::vector<platform::RegValueWrite> block;
    // The explicit length matters: the flags contain zero bytes, at which a plain C-string
    // conversion would stop.
    block.push_back({"Contexts", platform::RegBinary,
                     std::string(reinterpret_cast<const char*>(m_contexts), kWebContextCount)});
    // Lays the number out low byte first, as a registry DWORD is stored, whatever the host's byte
    // order: 300 (0x12C) becomes 2C 01 00 00. Going through unsigned keeps the shifts well defined
    // for negative values.
    auto integer = [&block](const char* name, int value) {
        const uint32_t v = static_cast<uint32_t>(value);
        const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                               static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
        block.push_back({name, platform::RegDword, std::string(bytes, 4)});
    };
    integer("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    integer("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    integer("PolReqOn", m_polReqOn);
    integer("ShowSplashScreen", m_showSplashScreen);
    integer("PhrasesOn", m_phrasesOn);
    integer("PhrasesLevel", m_phrasesLevel);
    integer("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    integer("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    integer("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    integer("UserDictionariesOn", m_userDictionariesOn);
    const CString list = JoinLines(m_userDictionaries);
    block.push_back({"UserDictionariesList", platform::RegString, std::string(list.GetString(), list.GetLength())});
    integer("AutoContext", m_autoContext);
    integer("AutoContextMode", m_autoContextMode);
    integer("ShortcutTrans", m_shortcutTrans);
    integer("ShortcutDict", m_shortcutDict);
    integer("ShortcutWord", m_shortcutWord);
    integer("TrWordsOutcome", m_trWordsOutcome);
    integer("AlwaysOnTop", m_alwaysOnTop);
    integer("MinToTray", m_minToTray);
    integer("FullProgram", m_fullProgram);
    integer("IEList", m_ieList);
    integer("FirstTime", m_firstTime);
    integer("StartFromTray", m_startFromTray);
    platform::RegKey key;
    if (!OpenSettings(key))
        return FALSE;
    return key.SetValues(block) == platform::RegSuccess ? TRUE : FALSE;
}

// The one shared instance is built on the first call, and its constructor clears the engine's
// contexts, so make that call before anything fills them.
CWebSettings& WebSettings()
{
    static CWebSettings settings;
    return settings;
}

// Load and save of the edition 3.1 options and their hand-over to the engine.
#include "Settings31.h"

#include "EngineHost31.h"
#include "EngineSwitches.h"

#include <cstring>
#include <vector>

namespace Edition31 {

namespace {

// Keeps the translator's options in members, moves them to and from the settings section and hands
// the engine its share. LoadAll starts from the defaults, lets stored values replace them,
// rebuilds the context list, passes the dictionary paths to the linked manager and ends by copying
// members into the engine switches. SaveAll writes the members back, but takes the context flags
// from the engine's list. The speech and dictionary links are optional, and a null one skips its
// step. Fonts and context flags are stored as raw bytes and taken over only at their exact length.
const char* const kSection = AppProfile::kSettingsSection;

// Clears the whole field first, then copies at most 31 characters, so a longer name is cut and the
// last byte stays zero. "MS Sans Serif" takes 13 bytes and leaves 19 zeros, which matters because
// the record is stored byte for byte.
void SetFace(char (&face)[32], const char* name)
{
    std::memset(face, 0, sizeof face);
    std::strncpy(face, name, sizeof face - 1);
}

CDictCharFormat MakeCharFormat(DWORD effects, LONG height, DWORD colour)
{
    CDictCharFormat cf;
    // WriteFont stores the whole record, so fields not set below, such as yOffset, must be zero
    // rather than leftover stack bytes.
    std::memset(&cf, 0, sizeof cf);
    // A fixed constant, not the size of the record; ReadFont checks the length of the stored data
    // and does not look at this field.
    cf.cbSize = kFontSizeField;
    cf.dwMask = kFontMask;
    cf.dwEffects = effects;
    cf.yHeight = height;
    cf.crTextColor = colour;
    cf.bCharSet = 238;
    cf.bPitchAndFamily = 34;
    SetFace(cf.szFaceName, "MS Sans Serif");
    return cf;
}

// The system's default GUI font as a logical font.
CDictLogFont MakeListFont()
{
    CDictLogFont lf;
    std::memset(&lf, 0, sizeof lf);
    // In a logical font a negative height asks for a character height, here 11 units, instead of a
    // cell height.
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    lf.lfCharSet = 238;
    lf.lfPitchAndFamily = 34;
    SetFace(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

// Present: exactly 60 bytes replace the record, another size leaves it.
template <class Record>
bool ReadFont(const char* name, Record& record)
{
    std::vector<BYTE> data;
    if (!AppProfile::GetProfileBinary(kSection, name, data))
        return false;
    if (data.size() == sizeof(Record))
        std::memcpy(&record, data.data(), sizeof(Record));
    // True for a wrong size as well: false means that the value is missing and makes the caller
    // build a default, while a wrong size keeps what the record already held.
    return true;
}

// Writes the record's memory image. ReadFont compares against the same sizeof, so changing a
// record's size makes fonts stored earlier be passed over on load.
template <class Record>
void WriteFont(const char* name, const Record& record)
{
    AppProfile::WriteProfileBinary(kSection, name, &record, sizeof(Record));
}

void WriteInt(const char* name, int value)
{
    AppProfile::WriteProfileInt(kSection, name, value);
}

void WriteString(const char* name, const CString& value)
{
    AppProfile::WriteProfileString(kSection, name, value.GetString());
}

} // namespace

// Hands out the engine's own list by reference, so changes through it act on the engine settings
// at once. g_Contexts is assigned separately, in LoadContexts.
std::vector<int>& EngineContexts()
{
    return GetEngineSettings().translationContexts;
}

// Gives the fonts and context flags usable values before any load, since they have no initializers
// in the class. LoadDictionaryFonts keeps these fonts when a stored record has the wrong size, and
// LoadContexts writes these zero flags out when none are stored.
CAppSettings::CAppSettings(CUserDictionaryListLink* dictionaries)
    : m_defaultSuffix("_dv"),
      m_welcomeMessage("Welcome... \"Dravolin 3\" is loading..."),
      m_dictionaries(dictionaries)
{
    m_fontTranslation = MakeCharFormat(0, 200, 0x000000);
    m_fontWord = MakeCharFormat(1, 200, 0x800000);
    m_fontPart = MakeCharFormat(2, 200, 0x008000);
    m_fontList = MakeListFont();
    m_fontContext = MakeCharFormat(0, 180, 0x2F529B);
    m_fontPhonetic = MakeCharFormat(0, 200, 0x3737FF);
    std::memset(m_contexts, 0, sizeof m_contexts);
}

// Empties the manager but does not delete it: the link is not owned and must still be alive when
// the store is destroyed.
CAppSettings::~CAppSettings()
{
    if (m_dictionaries != nullptr)
        m_dictionaries->DeleteAll();
}

// Reads each font, builds a default for a missing one and ends by saving them together. The
// phonetic font must come last, because its default is taken from the word font just loaded.
void CAppSettings::LoadDictionaryFonts()
{
    if (!ReadFont("DictionaryFontTranslation", m_fontTranslation))
        m_fontTranslation = MakeCharFormat(0, 200, 0x000000);
    if (!ReadFont("DictionaryFontWord", m_fontWord))
        m_fontWord = MakeCharFormat(1, 200, 0x800000);
    if (!ReadFont("DictionaryFontPart", m_fontPart))
        m_fontPart = MakeCharFormat(2, 200, 0x008000);
    if (!ReadFont("DictionaryFontList", m_fontList))
        m_fontList = MakeListFont();
    if (!ReadFont("DictionaryFontContext", m_fontContext))
        m_fontContext = MakeCharFormat(0, 180, 0x2F529B);
    if (!ReadFont("DictionaryFontPhonetic", m_fontPhonetic)) {
        // The phonetic font follows the word font as it stands now.
        CDictCharFormat cf;
        std::memset(&cf, 0, sizeof cf);
        // Size, mask, height and offset come from the word font. The effects are left at zero, so
        // the word font's effect bits are not carried over.
        cf.cbSize = m_fontWord.cbSize;
        cf.dwMask = m_fontWord.dwMask;
        cf.yHeight = m_fontWord.yHeight;
        cf.yOffset = m_fontWord.yOffset;
        cf.crTextColor = 0x3737FF;
        cf.bCharSet = 2;
        cf.bPitchAndFamily = 34;
        SetFace(cf.szFaceName, "Fonetyczne");
        m_fontPhonetic = cf;
    }
    // Writes the result back, so a missing or wrongly sized record is replaced in the store by the
    // font now in use.
    SaveDictionaryFonts();
}

void CAppSettings::SaveDictionaryFonts()
{
    WriteFont("DictionaryFontTranslation", m_fontTranslation);
    WriteFont("DictionaryFontWord", m_fontWord);
    WriteFont("DictionaryFontPart", m_fontPart);
    WriteFont("DictionaryFontList", m_fontList);
    WriteFont("DictionaryFontContext", m_fontContext);
    WriteFont("DictionaryFontPhonetic", m_fontPhonetic);
}

// Turns the stored flag bytes into the engine's list of numbers: with flags 0 and 7 set, the list
// becomes 0, 7 in ascending order. When the value is missing or not 41 bytes long, the flags
// already in m_contexts are written out and used instead.
void CAppSettings::LoadContexts()
{
    std::vector<BYTE> data;
    if (AppProfile::GetProfileBinary(kSection, "Contexts", data) && data.size() == kContextFlagCount)
        std::memcpy(m_contexts, data.data(), kContextFlagCount);
    else
        AppProfile::WriteProfileBinary(kSection, "Contexts", m_contexts, kContextFlagCount);
    std::vector<int>& contexts = EngineContexts();
    // The list is rebuilt from nothing; without the clear, a second load would add the same
    // numbers again.
    contexts.clear();
    for (int n = 0; n < kContextFlagCount; ++n)
        if (m_contexts[n] != 0)
            contexts.push_back(n);
    g_Contexts = contexts;
}

// The engine's list is the source here, and what m_contexts held before is overwritten. Duplicates
// in the list end up as one flag.
void CAppSettings::SaveContexts()
{
    std::memset(m_contexts, 0, sizeof m_contexts);
    // Numbers outside 0 to 40 are skipped, as they would index past the array; a 41 in the list is
    // simply not stored.
    for (int n : EngineContexts())
        if (n >= 0 && n < kContextFlagCount)
            m_contexts[n] = 1;
    AppProfile::WriteProfileBinary(kSection, "Contexts", m_contexts, kContextFlagCount);
}

// Without a speech link nothing is read, and the stored speech values stay as they are.
void CAppSettings::LoadSpeechSettings()
{
    if (m_speech == nullptr)
        return;
    // The engine's current values serve as defaults: ReadInt keeps them, and writes them to the
    // store, where no value is found.
    int format = m_speech->GetEngineFormatIndex();
    int rate = m_speech->GetEngineRate();
    int voice = m_speech->GetEngineVoiceIndex();
    int volume = m_speech->GetEngineVolume();
    ReadInt("SpeechCurrentFormatIndex", format);
    ReadInt("SpeechCurrentRate", rate);
    ReadInt("SpeechCurrentVoiceTokenIndex", voice);
    ReadInt("SpeechCurrentVolume", volume);
    m_speech->SetChosen(format, rate, voice, static_cast<WORD>(volume));
}

// Stores the chosen values, the ones LoadSpeechSettings passed to SetChosen, not the engine's
// current ones used there as defaults. Without a link the stored values stay untouched.
void CAppSettings::SaveSpeechSettings()
{
    if (m_speech == nullptr)
        return;
    WriteInt("SpeechCurrentFormatIndex", m_speech->GetChosenFormatIndex());
    WriteInt("SpeechCurrentRate", m_speech->GetChosenRate());
    WriteInt("SpeechCurrentVoiceTokenIndex", m_speech->GetChosenVoiceIndex());
    WriteInt("SpeechCurrentVolume", m_speech->GetChosenVolume());
}

void CAppSettings::SetUserDictionaryList(const CString& text)
{
    ::CAppSettings::SplitLines(text, m_userDictionaries);
}

// Feeds two receivers that must agree: the global switches and the engine's settings object. A
// changed member reaches neither until this runs.
void CAppSettings::ApplyEngineSwitches() const
{
    g_DontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized;
    g_DontTranslateAllCapitalized = m_dontTranslateAllCapitalized;
    g_PolReqOn = m_polReqOn;
    g_PhrasesOn = m_phrasesOn;
    g_PhrasesLevel = m_phrasesLevel;
    g_PhrasesDataLevel = m_phrasesDataLevel;
    g_TranslateMemory = m_translateMemory;
    g_TranslateYou = m_translateYou;
    g_TranslateI = m_translateI;
    g_TranslateFirstCapitalizedPron = m_translateFirstCapitalizedPron;
    g_ShowAlternativeTranslations = m_showAlternativeTranslations;
    g_AutoContext = m_autoContext;
    g_UserDictionariesOn = m_userDictionariesOn;

    CEngineSettings& engine = GetEngineSettings();
    // The settings object takes yes or no, so any nonzero member counts as on: a stored 2 becomes
    // true here, while the global above is assigned the number itself.
    engine.dontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized != 0;
    engine.dontTranslateAllCapitalized = m_dontTranslateAllCapitalized != 0;
    engine.translateFirstCapitalizedPron = m_translateFirstCapitalizedPron != 0;
    engine.translateYou = m_translateYou != 0;
    engine.translateI = m_translateI != 0;
    engine.showAlternativeTranslations = m_showAlternativeTranslations != 0;
    engine.autoContext = m_autoContext != 0;
    // The mode is a number and is passed on without the comparison with zero.
    engine.autoContextMode = m_autoContextMode;
    engine.userDictionariesOn = m_userDictionariesOn != 0;
}

// Can be run on a store already in use: a value missing from the section leaves its member as it
// is and is written out with that value.
BOOL CAppSettings::LoadAll()
{
    LoadDictionaryFonts();
    ReadString("DefaultSuffix", m_defaultSuffix);
    // ReadInt needs an int reference, which cannot bind to a WORD member, so the value goes
    // through a local and is narrowed to 16 bits afterwards.
    int vkey = m_hotkeyVKey;
    ReadInt("HotkeyVKey", vkey);
    m_hotkeyVKey = static_cast<WORD>(vkey);
    int modifier = m_hotkeyModifier;
    ReadInt("HotkeyModifier", modifier);
    m_hotkeyModifier = static_cast<WORD>(modifier);
    ReadInt("AskToSaveOnClose", m_askToSaveOnClose);
    ReadInt("AfterHotkey0NewDoc1Append", m_afterHotkey0NewDoc1Append);
    ReadInt("HotKeyActive", m_hotKeyActive);
    ReadInt("TranslateAfterHotkey", m_translateAfterHotkey);
    ReadInt("RememberSizes", m_rememberSizes);
    ReadInt("WndXPos", m_wndXPos);
    ReadInt("WndYPos", m_wndYPos);
    ReadInt("WndWidth", m_wndWidth);
    ReadInt("WndHeight", m_wndHeight);
    ReadInt("WndMaximized", m_wndMaximized);
    ReadInt("ChildMaximized", m_childMaximized);
    ReadInt("DictionaryDirectionOnStart", m_dictionaryDirectionOnStart);
    ReadInt("TranslationDirectionOnStart", m_translationDirectionOnStart);
    LoadContexts();
    ReadInt("WarningAfterModifiedTranslated", m_warningAfterModifiedTranslated);
    ReadInt("KeepFormat", m_keepFormat);
    ReadInt("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    ReadInt("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    ReadInt("PolReqOn", m_polReqOn);
    ReadInt("AfterTranslationWindowIndex", m_afterTranslationWindowIndex);
    ReadInt("AfterTranslationCursorPosition", m_afterTranslationCursorPosition);
    ReadInt("ShowSplashScreen", m_showSplashScreen);
    ReadInt("LastDocumentOnStart", m_lastDocumentOnStart);
    ReadInt("PhrasesOn", m_phrasesOn);
    ReadInt("PhrasesLevel", m_phrasesLevel);
    ReadInt("PhrasesDataLevel", m_phrasesDataLevel);
    ReadInt("TranslateMemory", m_translateMemory);
    ReadInt("TranslateYou", m_translateYou);
    ReadInt("TranslateI", m_translateI);
    ReadInt("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    ReadInt("MinimizeOnTranslate", m_minimizeOnTranslate);
    ReadInt("SpeakOnTranslate", m_speakOnTranslate);
    ReadInt("AllowSpeechOtherLanguages", m_allowSpeechOtherLanguages);
    ReadInt("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    ReadInt("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    ReadInt("UserDictionariesOn", m_userDictionariesOn);
    ReadInt("TransDictionariesOn", m_transDictionariesOn);

    // The present list, joined to one text, is the default; if the store has none, it is written
    // there and split back into the paths.
    CString list = JoinLines(m_userDictionaries);
    ReadString("UserDictionariesList", list);
    SetUserDictionaryList(list);
    if (m_dictionaries != nullptr) {
        // The manager gets a separate copy of the paths, not a reference to the member.
        CStringArray copy;
        copy.Append(m_userDictionaries);
        m_dictionaries->LoadDictionaries(copy);
    }

    LoadSpeechSettings();
    ReadInt("SpeakWelcomeMessage", m_speakWelcomeMessage);
    ReadString("WelcomeMessage", m_welcomeMessage);
    ReadInt("SpeakDictionaryWords", m_speakDictionaryWords);
    ReadInt("ShowAlternativeTranslations", m_showAlternativeTranslations);
    ReadInt("AutoContext", m_autoContext);
    ReadInt("AutoContextMode", m_autoContextMode);
    ReadInt("SystemShutdownOnLastRun", m_systemShutdownOnLastRun);

    // Must come after the last read: AutoContext and AutoContextMode are loaded just above, and an
    // earlier call would hand the engine their old values.
    ApplyEngineSwitches();
    return 1;
}

// Writes members as they stand and does not touch the engine switches. PhrasesOn and PhrasesLevel
// are left out, so the next LoadAll finds whatever the section already holds for them.
BOOL CAppSettings::SaveAll()
{
    SaveDictionaryFonts();
    WriteString("DefaultSuffix", m_defaultSuffix);
    WriteInt("HotkeyVKey", m_hotkeyVKey);
    WriteInt("HotkeyModifier", m_hotkeyModifier);
    WriteInt("AskToSaveOnClose", m_askToSaveOnClose);
    WriteInt("AfterHotkey0NewDoc1Append", m_afterHotkey0NewDoc1Append);
    WriteInt("HotKeyActive", m_hotKeyActive);
    WriteInt("TranslateAfterHotkey", m_translateAfterHotkey);
    WriteInt("RememberSizes", m_rememberSizes);
    WriteInt("WndXPos", m_wndXPos);
    WriteInt("WndYPos", m_wndYPos);
    WriteInt("WndWidth", m_wndWidth);
    WriteInt("WndHeight", m_wndHeight);
    WriteInt("WndMaximized", m_wndMaximized);
    WriteInt("ChildMaximized", m_childMaximized);
    WriteInt("DictionaryDirectionOnStart", m_dictionaryDirectionOnStart);
    WriteInt("TranslationDirectionOnStart", m_translationDirectionOnStart);
    // Also refreshes m_contexts from the engine's list, so the member may change during a save.
    SaveContexts();
    WriteInt("WarningAfterModifiedTranslated", m_warningAfterModifiedTranslated);
    WriteInt("KeepFormat", m_keepFormat);
    WriteInt("DontTranslateFirstCapitalized", m_dontTranslateFirstCapitalized);
    WriteInt("DontTranslateAllCapitalized", m_dontTranslateAllCapitalized);
    WriteInt("PolReqOn", m_polReqOn);
    WriteInt("AfterTranslationWindowIndex", m_afterTranslationWindowIndex);
    WriteInt("AfterTranslationCursorPosition", m_afterTranslationCursorPosition);
    WriteInt("ShowSplashScreen", m_showSplashScreen);
    WriteInt("LastDocumentOnStart", m_lastDocumentOnStart);
    WriteInt("PhrasesDataLevel", m_phrasesDataLevel);
    WriteInt("TranslateMemory", m_translateMemory);
    WriteInt("TranslateYou", m_translateYou);
    WriteInt("TranslateI", m_translateI);
    WriteInt("TranslateFirstCapitalizedPron", m_translateFirstCapitalizedPron);
    WriteInt("MinimizeOnTranslate", m_minimizeOnTranslate);
    WriteInt("SpeakOnTranslate", m_speakOnTranslate);
    WriteInt("AllowSpeechOtherLanguages", m_allowSpeechOtherLanguages);
    WriteInt("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    WriteInt("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    WriteInt("UserDictionariesOn", m_userDictionariesOn);
    WriteInt("TransDictionariesOn", m_transDictionariesOn);
    WriteString("UserDictionariesList", JoinLines(m_userDictionaries));
    SaveSpeechSettings();
    WriteInt("SpeakWelcomeMessage", m_speakWelcomeMessage);
    WriteString("WelcomeMessage", m_welcomeMessage);
    WriteInt("SpeakDictionaryWords", m_speakDictionaryWords);
    WriteInt("ShowAlternativeTranslations", m_showAlternativeTranslations);
    WriteInt("AutoContext", m_autoContext);
    WriteInt("AutoContextMode", m_autoContextMode);
    WriteInt("SystemShutdownOnLastRun", m_systemShutdownOnLastRun);
    return 1;
}

} // namespace Edition31

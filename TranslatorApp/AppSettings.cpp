// Load and save of the translator's options and their hand-over to the engine.
#include "AppSettings.h"

#include "CodePage.h"
#include "CategoryTable.h"
#include "EngineSwitches.h"
#include "UserDataManager.h"

#include <vector>

namespace {

const char* const kSection = AppProfile::kSettingsSection;

// Not owned: SetAppSettings stores the pointer and deletes nothing, and the destructor of the
// installed object sets it back to null.
CAppSettings* g_appSettings = nullptr;

// The double x 100 as stored, truncated. The small bias keeps values that
// came from a stored percentage (0.29 is 28.999... x 100) at that percentage,
// so that a load and save does not lower them by one.
int ToPercent(double value)
{
    const double scaled = value * 100.0;
    // The cast cuts toward zero, so the bias points away from zero on both sides: 0.29 gives
    // 28.999... and then 29, -0.29 gives -29, while a real fraction such as 0.295 still drops to
    // 29.
    return static_cast<int>(scaled >= 0 ? scaled + 1e-7 : scaled - 1e-7);
}

void SetFace(char (&face)[32], const char* name)
{
    // strncpy writes at most 31 characters, so the last zero byte from this fill stays as the
    // terminator and a longer name is cut. The record is stored as raw bytes, so the unused tail
    // has to be defined too.
    std::memset(face, 0, sizeof face);
    std::strncpy(face, name, sizeof face - 1);
}

CDictCharFormat MakeCharFormat(DWORD effects, DWORD colour)
{
    CDictCharFormat cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = kDictCharFormatMask;
    cf.dwEffects = effects;
    // Rich-edit heights are in twips, a twentieth of a point: 200 is 10 points.
    cf.yHeight = 200;
    // Colours are in 0x00BBGGRR order, so the callers' 0x800000 is dark blue and 0x008000 dark
    // green.
    cf.crTextColor = colour;
    cf.bCharSet = 238;
    SetFace(cf.szFaceName, "Arial");
    return cf;
}

CDictLogFont MakeListFont()
{
    CDictLogFont lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    lf.lfCharSet = 238;
    SetFace(lf.lfFaceName, "Arial");
    return lf;
}

// Reads one font value: exactly 60 bytes replace the record, another length
// leaves it, a missing value sets the default. Returns whether it was present.
template <class Record>
bool ReadFont(const char* name, Record& record)
{
    std::vector<BYTE> data;
    if (!AppProfile::GetProfileBinary(kSection, name, data))
        return false;
    // A value of another length still counts as present: the caller then installs no default and
    // the record keeps what it held, which is zeros on the first load after construction.
    if (data.size() == sizeof(Record))
        std::memcpy(&record, data.data(), sizeof(Record));
    return true;
}

// The bytes go out as they lie in memory. The size asserts in the header catch a record of another
// size, but not reordered fields, which would misread stored fonts.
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

CAppSettings* GetAppSettings()
{
    return g_appSettings;
}

void SetAppSettings(CAppSettings* settings)
{
    g_appSettings = settings;
}

// The user data must exist already and outlive this object, since both the constructor and the
// destructor use it.
CAppSettings::CAppSettings(CUserDataManager* userData)
    : m_defaultSuffix("_dv"),
      m_welcomeMessage("Welcome... \"Dravolin 3\" is loading..."),
      m_userData(userData != nullptr ? userData : GetUserDataManager())
{
    // The font records and the flags have no initialisers in the header. They need defined bytes
    // because a load can leave them untouched and then write them back.
    std::memset(&m_fontTranslation, 0, sizeof m_fontTranslation);
    std::memset(&m_fontWord, 0, sizeof m_fontWord);
    std::memset(&m_fontPart, 0, sizeof m_fontPart);
    std::memset(&m_fontList, 0, sizeof m_fontList);
    std::memset(&m_fontContext, 0, sizeof m_fontContext);
    std::memset(&m_fontPhonetic, 0, sizeof m_fontPhonetic);
    std::memset(m_contexts, 0, sizeof m_contexts);
    // Global engine state: emptying it makes the engine agree with the all-zero flags set above.
    g_Contexts.clear();
    m_userData->GetDictionaries().DeleteAll();
}

CAppSettings::~CAppSettings()
{
    m_userData->GetDictionaries().DeleteAll();
    // Another settings object may be the installed one; destroying this one must not take it away.
    if (g_appSettings == this)
        g_appSettings = nullptr;
}

// Each font is read or given its default in turn, and then the whole set is stored. The word font
// has to be settled before the phonetic one, which borrows from it.
void CAppSettings::LoadDictionaryFonts()
{
    if (!ReadFont("DictionaryFontTranslation", m_fontTranslation))
        m_fontTranslation = MakeCharFormat(0, 0x000000);
    if (!ReadFont("DictionaryFontWord", m_fontWord))
        m_fontWord = MakeCharFormat(kDictEffectBold, 0x800000);
    if (!ReadFont("DictionaryFontPart", m_fontPart))
        m_fontPart = MakeCharFormat(kDictEffectItalic, 0x008000);
    if (!ReadFont("DictionaryFontList", m_fontList))
        m_fontList = MakeListFont();
    if (!ReadFont("DictionaryFontContext", m_fontContext))
        m_fontContext = MakeCharFormat(kDictEffectItalic, 0x008000);
    if (!ReadFont("DictionaryFontPhonetic", m_fontPhonetic)) {
        // The phonetic font follows the word font as just loaded.
        CDictCharFormat cf;
        // dwEffects is not copied below, so the phonetic text is plain even when the word font is
        // bold.
        std::memset(&cf, 0, sizeof cf);
        cf.cbSize = m_fontWord.cbSize;
        cf.dwMask = m_fontWord.dwMask;
        cf.yHeight = m_fontWord.yHeight;
        cf.yOffset = m_fontWord.yOffset;
        cf.crTextColor = 0x3737FF;
        cf.bCharSet = 2;
        cf.bPitchAndFamily = 0x22;
        SetFace(cf.szFaceName, "Fonetyczne");
        m_fontPhonetic = cf;
    }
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

void CAppSettings::LoadContexts()
{
    std::vector<BYTE> data;
    // Unlike the fonts, a value of the wrong length is treated as missing: the flags in memory
    // stay and overwrite it.
    if (AppProfile::GetProfileBinary(kSection, "Contexts", data) && data.size() == kContextCount)
        std::memcpy(m_contexts, data.data(), kContextCount);
    else
        AppProfile::WriteProfileBinary(kSection, "Contexts", m_contexts, kContextCount);
    // Without the clearing, a second load would append the same numbers again. Flags set at 3 and
    // 7 give the list 3, 7.
    g_Contexts.clear();
    for (int n = 0; n < kContextCount; ++n)
        if (m_contexts[n] != 0)
            g_Contexts.push_back(n);
}

void CAppSettings::SaveContexts()
{
    // The engine's list is the source here, so flags edited directly in m_contexts are lost unless
    // g_Contexts was changed as well.
    std::memset(m_contexts, 0, sizeof m_contexts);
    // The range test keeps the write inside the 42 flags. Order and duplicates are lost: a list 7,
    // 3, 7 is stored as two flags and loads again as 3, 7.
    for (int n : g_Contexts)
        if (n >= 0 && n < kContextCount)
            m_contexts[n] = 1;
    AppProfile::WriteProfileBinary(kSection, "Contexts", m_contexts, kContextCount);
}

void CAppSettings::LoadSpeechSettings()
{
    // The engine's values are the defaults of what is not stored (and are
    // written back): read once the speech output has started.
    if (m_speech == nullptr || !m_speech->IsStarted())
        return;
    int format = m_speech->GetEngineFormatIndex();
    int rate = m_speech->GetEngineRate();
    int voice = m_speech->GetEngineVoiceIndex();
    int volume = m_speech->GetEngineVolume();
    // Because -1 stands for a missing value, a stored -1 also gives way to the engine's value.
    ReadInt("SpeechCurrentFormatIndex", format);
    ReadInt("SpeechCurrentRate", rate);
    ReadInt("SpeechCurrentVoiceTokenIndex", voice);
    ReadInt("SpeechCurrentVolume", volume);
    m_speech->SetChosen(format, rate, voice, static_cast<WORD>(volume));
}

void CAppSettings::SaveSpeechSettings()
{
    // Speech that never started changed nothing: the stored values stay.
    if (m_speech == nullptr || !m_speech->IsStarted())
        return;
    WriteInt("SpeechCurrentFormatIndex", m_speech->GetChosenFormatIndex());
    WriteInt("SpeechCurrentRate", m_speech->GetChosenRate());
    WriteInt("SpeechCurrentVoiceTokenIndex", m_speech->GetChosenVoiceIndex());
    WriteInt("SpeechCurrentVolume", m_speech->GetChosenVolume());
}

// Closing an entry with a line feed, rather than separating entries by it, preserves an empty last
// entry: "a" and "" come back from SplitLines as the same two. An entry that itself contains a
// line feed comes back as two.
CString CAppSettings::JoinLines(const CStringArray& list)
{
    CString text;
    for (int i = 0; i < list.GetSize(); ++i) {
        text += list[i];
        text += "\n";
    }
    return text;
}

void CAppSettings::SplitLines(const CString& text, CStringArray& list)
{
    list.RemoveAll();
    const std::string& s = text.str();
    size_t start = 0;
    for (size_t lf = s.find('\n'); lf != std::string::npos; lf = s.find('\n', start)) {
        list.Add(CString(s.substr(start, lf - start)));
        start = lf + 1;
    }
    // Text that ends in a line feed, as JoinLines makes it, adds no extra empty entry here; a last
    // piece without a line feed is still taken.
    if (start < s.size())
        list.Add(CString(s.substr(start)));
}

// The common pattern: the member's present value is offered as the default, the stored value
// replaces it, and where the engine has its own switch the result is copied there at once.
BOOL CAppSettings::LoadAll()
{
    LoadDictionaryFonts();

    // An empty string means missing to ReadString, so the default must be filled in before the
    // read or there would be no suffix to fall back on.
    if (m_defaultSuffix.IsEmpty())
        m_defaultSuffix = "_dv";
    ReadString("DefaultSuffix", m_defaultSuffix);

    int vkey = m_hotkeyVKey;
    ReadInt("HotkeyVKey", vkey);
    m_hotkeyVKey = static_cast<WORD>(vkey);
    int modifier = m_hotkeyModifier;
    ReadInt("HotkeyModifier", modifier);
    m_hotkeyModifier = static_cast<WORD>(modifier);
    ReadInt("AskToSaveOnClose", m_askToSaveOnClose);
    ReadInt("AfterHotkey0NewDoc1Append", m_afterHotkey0NewDoc1Append);
    ReadInt("HotKeyActive", m_hotKeyActive);
    ReadInt("TranslationDirectionAfterHotkey", m_translationDirectionAfterHotkey);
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
    ReadInt("AfterTranslationWindowIndex", m_afterTranslationWindowIndex);
    ReadInt("AfterTranslationCursorPosition", m_afterTranslationCursorPosition);
    ReadInt("ShowSplashScreen", m_showSplashScreen);
    ReadInt("LastDocumentOnStart", m_lastDocumentOnStart);

    ReadInt("PhrasesOn", m_phrasesOn);
    // The engine's switch is a separate global: the copy must follow the read, and a member
    // changed later does not reach the switch by itself.
    g_PhrasesOn = m_phrasesOn;
    ReadInt("PhrasesLevel", m_phrasesLevel);
    g_PhrasesLevel = m_phrasesLevel;
    ReadInt("PhrasesDataLevel", m_phrasesDataLevel);
    g_PhrasesDataLevel = m_phrasesDataLevel;
    ReadInt("TranslateMemory", m_translateMemory);
    g_TranslateMemory = m_translateMemory;

    m_grammarParams.Load();
    m_grammarParams.Apply();
    m_translationParams.Load();
    m_translationParams.Apply();

    ReadInt("MinimizeOnTranslate", m_minimizeOnTranslate);
    ReadInt("SpeakOnTranslate", m_speakOnTranslate);
    ReadInt("AllowSpeechOtherLanguages", m_allowSpeechOtherLanguages);
    ReadInt("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    ReadInt("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    ReadInt("UserDictionariesOn", m_userDictionariesOn);
    g_UserDictionariesOn = m_userDictionariesOn;
    ReadInt("TransDictionariesOn", m_transDictionariesOn);

    CString text = JoinArray(m_userDictionaries);
    ReadString("UserDictionariesList", text);
    SplitArray(text, m_userDictionaries);
    CUserDictionaryManager& dictionaries = m_userData->GetDictionaries();
    CUserDictLanguages englishToPolish;
    englishToPolish.m_source = kEnglishLanguageId;
    englishToPolish.m_target = kPolishLanguageId;
    dictionaries.LoadDictionaries(m_userDictionaries, englishToPolish, CP1250("--- blad formatu słownika ---"),
                                  CP1250("--- brak pliku słownika ---"));

    ReadString("FstSndUserDefault", m_fstSndUserDefault);
    ReadString("SndFstUserDefault", m_sndFstUserDefault);
    // The manager empties a path that names no loaded dictionary; the
    // settings keep the stored names.
    CString fstSnd = m_fstSndUserDefault;
    CString sndFst = m_sndFstUserDefault;
    // Has to follow LoadDictionaries, because the names are matched against the loaded
    // dictionaries.
    dictionaries.SetDefaults(fstSnd, sndFst);

    // The references tie each row to members of this object, so the loop below works on the
    // settings' own lists and both kinds of word sets go through the same steps.
    struct WordSetLists {
        const char* listName;
        const char* defaultName;
        CStringArray& list;
        CStringArray& defaults;
        CWordSetCollection& collection;
    };
    const WordSetLists wordSets[] = {
        {"NotTranslatedLists", "DefaultNotTranslated", m_notTranslatedLists, m_defaultNotTranslated,
         m_userData->GetNotTranslatedSets()},
        {"IgnoredLists", "DefaultIgnored", m_ignoredLists, m_defaultIgnored, m_userData->GetIgnoredSets()},
    };
    for (const WordSetLists& sets : wordSets) {
        text = JoinLines(sets.list);
        ReadString(sets.listName, text);
        SplitLines(text, sets.list);
        sets.collection.LoadSets(sets.list);
        // The settings take over the paths the collection reports after loading, so a later save
        // writes that list and not necessarily the one read.
        sets.list = sets.collection.GetPaths();
        text = JoinLines(sets.defaults);
        ReadString(sets.defaultName, text);
        SplitLines(text, sets.defaults);
        sets.collection.SetDefaults(sets.defaults);
    }

    LoadSpeechSettings();

    ReadInt("SpeakWelcomeMessage", m_speakWelcomeMessage);
    ReadString("WelcomeMessage", m_welcomeMessage);
    ReadInt("SpeakDictionaryWords", m_speakDictionaryWords);
    ReadInt("ShowAlternativeTranslations", m_showAlternativeTranslations);
    ReadInt("AppendTranslations", m_appendTranslations);
    g_ShowAlternativeTranslations = m_showAlternativeTranslations;

    ReadInt("AutoContext", m_autoContext);
    g_AutoContext = m_autoContext;

    // Stored as a whole percentage, used as a fraction: the default 0.5 is offered as 50, and a
    // stored 35 becomes 0.35 in both the member and the engine's switch.
    int percent = ToPercent(m_profilingThreshold);
    ReadInt("ProfilingThreshold", percent);
    m_profilingThreshold = percent / 100.0;
    g_ProfilingThreshold = m_profilingThreshold;
    percent = ToPercent(m_profilingTextRange);
    ReadInt("ProfilingTextRange", percent);
    m_profilingTextRange = percent / 100.0;
    g_ProfilingTextRange = m_profilingTextRange;

    ReadInt("SystemShutdownOnLastRun", m_systemShutdownOnLastRun);
    return TRUE;
}

// Names and units must match those of LoadAll. The options come from the members, except the
// contexts, which come from the engine's list, and the speech values, which come from the speech
// object.
BOOL CAppSettings::SaveAll()
{
    // One write of the whole store: two copies saving at once never leave a
    // mixture of both.
    AppProfile::CProfileBatch batch;
    SaveDictionaryFonts();
    // An emptied suffix is stored as an empty string, which the next load takes as missing and
    // replaces by the default.
    WriteString("DefaultSuffix", m_defaultSuffix);
    WriteInt("HotkeyVKey", m_hotkeyVKey);
    WriteInt("HotkeyModifier", m_hotkeyModifier);
    WriteInt("AskToSaveOnClose", m_askToSaveOnClose);
    WriteInt("AfterHotkey0NewDoc1Append", m_afterHotkey0NewDoc1Append);
    WriteInt("HotKeyActive", m_hotKeyActive);
    WriteInt("TranslationDirectionAfterHotkey", m_translationDirectionAfterHotkey);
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
    SaveContexts();
    WriteInt("WarningAfterModifiedTranslated", m_warningAfterModifiedTranslated);
    WriteInt("KeepFormat", m_keepFormat);
    WriteInt("AfterTranslationWindowIndex", m_afterTranslationWindowIndex);
    WriteInt("AfterTranslationCursorPosition", m_afterTranslationCursorPosition);
    WriteInt("ShowSplashScreen", m_showSplashScreen);
    WriteInt("LastDocumentOnStart", m_lastDocumentOnStart);
    // PhrasesOn and PhrasesLevel are skipped here although LoadAll reads them, so a change of
    // those two members is not carried over by this save.
    WriteInt("PhrasesDataLevel", m_phrasesDataLevel);
    WriteInt("TranslateMemory", m_translateMemory);
    m_grammarParams.Save();
    m_translationParams.Save();
    WriteInt("MinimizeOnTranslate", m_minimizeOnTranslate);
    WriteInt("SpeakOnTranslate", m_speakOnTranslate);
    WriteInt("AllowSpeechOtherLanguages", m_allowSpeechOtherLanguages);
    WriteInt("BeepOnFinishTranslation", m_beepOnFinishTranslation);
    WriteInt("BeepModeOnFinishTranslation", m_beepModeOnFinishTranslation);
    WriteInt("UserDictionariesOn", m_userDictionariesOn);
    WriteInt("TransDictionariesOn", m_transDictionariesOn);
    WriteString("UserDictionariesList", JoinArray(m_userDictionaries));
    WriteString("FstSndUserDefault", m_fstSndUserDefault);
    WriteString("SndFstUserDefault", m_sndFstUserDefault);
    WriteString("NotTranslatedLists", JoinLines(m_notTranslatedLists));
    WriteString("DefaultNotTranslated", JoinLines(m_defaultNotTranslated));
    WriteString("IgnoredLists", JoinLines(m_ignoredLists));
    WriteString("DefaultIgnored", JoinLines(m_defaultIgnored));
    SaveSpeechSettings();
    WriteInt("SpeakWelcomeMessage", m_speakWelcomeMessage);
    WriteString("WelcomeMessage", m_welcomeMessage);
    WriteInt("SpeakDictionaryWords", m_speakDictionaryWords);
    WriteInt("ShowAlternativeTranslations", m_showAlternativeTranslations);
    WriteInt("AppendTranslations", m_appendTranslations);
    WriteInt("AutoContext", m_autoContext);
    // Finer fractions are cut in the store alone: 0.505 is written as 50 and stays 0.505 in memory
    // until the next load.
    WriteInt("ProfilingThreshold", ToPercent(m_profilingThreshold));
    WriteInt("ProfilingTextRange", ToPercent(m_profilingTextRange));
    WriteInt("SystemShutdownOnLastRun", m_systemShutdownOnLastRun);
    // The writes above have to come before this point. FALSE means that Commit reported a failure.
    return batch.Commit() ? TRUE : FALSE;
}

// The window-free parts of the edition 3.1 options dialog.
#include "OptionsDlg31.h"

#include "CodePage.h"

#include <string>

namespace Edition31 {

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. A parent is named by its item data, not by its position, and stands before its children:
// "Format" has parent 10, the item data of the fourth row. One forward pass can therefore build
// the tree.
const std::vector<COptionsTreeItem>& GetOptionsTree()
{
    static const std::vector<COptionsTreeItem> tree = {
        {5002, "Program", -1, 0},
        {5003, CP1250("Gorący klawisz"), 0, 1},
        {5004, CP1250("Widok słownika"), 0, 2},
        {5005, CP1250("Tłumaczenie"), -1, 10},
        {5018, "Parametry", 10, 11},
        {5006, "Gramatyka", 10, 12},
        {5007, "Konteksty", 10, 13},
        {5008, CP1250("Słowniki użytkownika"), 10, 14},
        {5009, CP1250("Wyrazy nietłumaczone"), 10, 15},
        {5010, "Format", 10, 16},
        {5011, "Odtwarzanie wymowy", -1, 20},
    };
    return tree;
}

// The remembered page is returned unchecked, so a caller may get back a value that is no item of
// the tree, such as -1.
int GetStartPage(UINT command, int rememberedPage)
{
    if (command == ID_OPTIONS_USER_DICTIONARIES)
        return 14;
    if (command == ID_OPTIONS_CONTEXTS)
        return 13;
    return rememberedPage;
}

// The four values tested are exactly those of the low three bits with bit 2 (Ctrl) clear, so the
// result always has Ctrl set. Bit 8 survives the replacement, while higher bits are dropped: 5
// gives 2, 13 gives 10. Flags that already hold Ctrl pass through whole, so 3 stays 3.
UINT ApplyHotKeyRule(UINT controlFlags)
{
    const UINT mods = controlFlags & 7;
    if (mods == 0 || mods == 1 || mods == 4 || mods == 5)
        return (controlFlags & 8) | 2;
    return controlFlags;
}

// The cast back to WORD loses nothing, because the rule sets no bit above those it was given
// except 2.
WORD ApplyHotKeyRuleToModifiers(WORD modifiers) { return static_cast<WORD>(ApplyHotKeyRule(modifiers)); }

// fontsChosen is left false here, so applying these values without a choice on the fonts page
// keeps the stored fonts.
COptionsPageValues COptionsPageValues::FromSettings(const CAppSettings& s)
{
    COptionsPageValues v;
    v.autoContext = s.m_autoContext;
    v.autoContextMode = s.m_autoContextMode;
    // The contexts come from the engine's live list, not from the settings object.
    v.selectedContexts = EngineContexts();
    v.dictionaryDirectionOnStart = s.m_dictionaryDirectionOnStart;
    v.fontTranslation = s.m_fontTranslation;
    v.fontWord = s.m_fontWord;
    v.fontPart = s.m_fontPart;
    v.fontList = s.m_fontList;
    v.userDictionariesOn = s.m_userDictionariesOn;
    v.userDictionaries.Append(s.m_userDictionaries);
    v.allowSpeechOtherLanguages = s.m_allowSpeechOtherLanguages;
    v.speakWelcomeMessage = s.m_speakWelcomeMessage;
    v.welcomeMessage = s.m_welcomeMessage;
    v.speakDictionaryWords = s.m_speakDictionaryWords;
    v.minimizeOnTranslate = s.m_minimizeOnTranslate;
    // Without speech the value is 0 whatever is stored, and ApplyOptions writes that 0 back unless
    // the page changes it.
    v.speakOnTranslate = s.m_speechAvailable ? s.m_speakOnTranslate : 0;
    v.beepOnFinishTranslation = s.m_beepOnFinishTranslation;
    v.beepModeOnFinishTranslation = s.m_beepModeOnFinishTranslation;
    v.warningAfterModifiedTranslated = s.m_warningAfterModifiedTranslated;
    v.translateMemory = s.m_translateMemory;
    v.hotKeyActive = s.m_hotKeyActive;
    v.hotkeyVKey = s.m_hotkeyVKey;
    v.hotkeyModifier = s.m_hotkeyModifier;
    v.afterHotkey0NewDoc1Append = s.m_afterHotkey0NewDoc1Append;
    v.translateAfterHotkey = s.m_translateAfterHotkey;
    v.translationDirectionOnStart = s.m_translationDirectionOnStart;
    v.defaultSuffix = s.m_defaultSuffix;
    v.askToSaveOnClose = s.m_askToSaveOnClose;
    v.rememberSizes = s.m_rememberSizes;
    v.showSplashScreen = s.m_showSplashScreen;
    v.lastDocumentOnStart = s.m_lastDocumentOnStart;
    v.keepFormat = s.m_keepFormat;
    v.afterTranslationWindowIndex = s.m_afterTranslationWindowIndex;
    v.afterTranslationCursorPosition = s.m_afterTranslationCursorPosition;
    v.showAlternativeTranslations = s.m_showAlternativeTranslations;
    v.translateYou = s.m_translateYou;
    v.translateI = s.m_translateI;
    v.dontTranslateFirstCapitalized = s.m_dontTranslateFirstCapitalized;
    v.dontTranslateAllCapitalized = s.m_dontTranslateAllCapitalized;
    v.polReqOn = s.m_polReqOn;
    v.translateFirstCapitalizedPron = s.m_translateFirstCapitalizedPron;
    v.phrasesDataLevel = s.m_phrasesDataLevel;
    return v;
}

// Settings and engine contexts are changed in memory first and saved last. The result is that of
// SaveAll alone, so FALSE does not mean that the old values are still in force: nothing is rolled
// back.
BOOL ApplyOptions(const COptionsPageValues& v, CAppSettings& s, const CPhraseReload& reload)
{
    s.m_autoContext = v.autoContext;
    s.m_autoContextMode = v.autoContextMode;
    EngineContexts() = v.selectedContexts;
    s.m_dictionaryDirectionOnStart = v.dictionaryDirectionOnStart;
    // Without this test, font records that the page never filled in would replace the stored ones.
    if (v.fontsChosen) {
        s.m_fontTranslation = v.fontTranslation;
        s.m_fontWord = v.fontWord;
        s.m_fontPart = v.fontPart;
        s.m_fontList = v.fontList;
    }
    s.SaveDictionaryFonts();
    s.m_userDictionariesOn = v.userDictionariesOn;
    // The list is emptied first because Append adds to what is there; otherwise each Apply would
    // repeat the paths.
    s.m_userDictionaries.RemoveAll();
    s.m_userDictionaries.Append(v.userDictionaries);
    s.m_allowSpeechOtherLanguages = v.allowSpeechOtherLanguages;
    s.m_speakWelcomeMessage = v.speakWelcomeMessage;
    s.m_welcomeMessage = v.welcomeMessage;
    s.m_speakDictionaryWords = v.speakDictionaryWords;
    s.m_minimizeOnTranslate = v.minimizeOnTranslate;
    s.m_speakOnTranslate = v.speakOnTranslate;
    s.m_beepOnFinishTranslation = v.beepOnFinishTranslation;
    s.m_beepModeOnFinishTranslation = v.beepModeOnFinishTranslation;
    s.m_warningAfterModifiedTranslated = v.warningAfterModifiedTranslated;
    s.m_translateMemory = v.translateMemory;
    s.m_hotKeyActive = v.hotKeyActive;
    // The page values are int and the settings hold WORD, so only the low 16 bits are kept.
    s.m_hotkeyVKey = static_cast<WORD>(v.hotkeyVKey);
    s.m_hotkeyModifier = static_cast<WORD>(v.hotkeyModifier);
    s.m_afterHotkey0NewDoc1Append = v.afterHotkey0NewDoc1Append;
    s.m_translateAfterHotkey = v.translateAfterHotkey;
    s.m_translationDirectionOnStart = v.translationDirectionOnStart;
    s.m_defaultSuffix = v.defaultSuffix;
    s.m_askToSaveOnClose = v.askToSaveOnClose;
    s.m_rememberSizes = v.rememberSizes;
    s.m_showSplashScreen = v.showSplashScreen;
    s.m_lastDocumentOnStart = v.lastDocumentOnStart;
    s.m_keepFormat = v.keepFormat;
    s.m_afterTranslationWindowIndex = v.afterTranslationWindowIndex;
    s.m_afterTranslationCursorPosition = v.afterTranslationCursorPosition;
    s.m_showAlternativeTranslations = v.showAlternativeTranslations;
    s.m_translateYou = v.translateYou;
    s.m_translateI = v.translateI;
    s.m_dontTranslateFirstCapitalized = v.dontTranslateFirstCapitalized;
    s.m_dontTranslateAllCapitalized = v.dontTranslateAllCapitalized;
    s.m_polReqOn = v.polReqOn;
    s.m_translateFirstCapitalizedPron = v.translateFirstCapitalizedPron;
    // The comparison has to come before the next assignment, which makes both levels equal. With 0
    // stored and 1 chosen it gives true; a second Apply with 1 gives false and skips the reload.
    const bool reloadPhrases = v.phrasesDataLevel != s.m_phrasesDataLevel;
    s.m_phrasesDataLevel = v.phrasesDataLevel;
    // This runs after all the fields are copied, so that the engine gets the new values, and
    // before the phrase data is reloaded.
    s.ApplyEngineSwitches();
    // The callback may be empty, as it is by default, and calling an empty std::function would
    // throw. The new level is stored even then.
    if (reloadPhrases && reload)
        reload(v.phrasesDataLevel);
    return s.SaveAll();
}

} // namespace Edition31

// The options the shared windows and the 3.1 store both hold.
#include "ShellSettings31.h"

#include "Settings31.h"

#include "AppSettings.h"

namespace Edition31 {

namespace {

// One walk over the shared options, in either direction.
template <class From, class To>
void CopyCommon(const From& from, To& to)
{
    // The body names members only, so it compiles for either direction as long as both stores have
    // a member of that name with assignable types. An option added to both stores needs a line
    // here to take part in the hand-over; one that sits elsewhere in the shared store belongs in
    // the two functions below.
    to.m_warningAfterModifiedTranslated = from.m_warningAfterModifiedTranslated;
    to.m_showSplashScreen = from.m_showSplashScreen;
    to.m_lastDocumentOnStart = from.m_lastDocumentOnStart;
    to.m_autoContext = from.m_autoContext;
    to.m_translationDirectionOnStart = from.m_translationDirectionOnStart;
    to.m_userDictionariesOn = from.m_userDictionariesOn;
    to.m_transDictionariesOn = from.m_transDictionariesOn;
    to.m_userDictionaries = from.m_userDictionaries;
    to.m_dictionaryDirectionOnStart = from.m_dictionaryDirectionOnStart;
    to.m_defaultSuffix = from.m_defaultSuffix;
    to.m_rememberSizes = from.m_rememberSizes;
    to.m_translateAfterHotkey = from.m_translateAfterHotkey;
    to.m_hotKeyActive = from.m_hotKeyActive;
    to.m_askToSaveOnClose = from.m_askToSaveOnClose;
    to.m_afterHotkey0NewDoc1Append = from.m_afterHotkey0NewDoc1Append;
    to.m_hotkeyModifier = from.m_hotkeyModifier;
    to.m_hotkeyVKey = from.m_hotkeyVKey;
    to.m_wndXPos = from.m_wndXPos;
    to.m_wndYPos = from.m_wndYPos;
    to.m_wndWidth = from.m_wndWidth;
    to.m_wndHeight = from.m_wndHeight;
    to.m_wndMaximized = from.m_wndMaximized;
    to.m_childMaximized = from.m_childMaximized;
    to.m_keepFormat = from.m_keepFormat;
    to.m_afterTranslationWindowIndex = from.m_afterTranslationWindowIndex;
    to.m_afterTranslationCursorPosition = from.m_afterTranslationCursorPosition;
    to.m_phrasesOn = from.m_phrasesOn;
    to.m_phrasesLevel = from.m_phrasesLevel;
    to.m_phrasesDataLevel = from.m_phrasesDataLevel;
    to.m_translateMemory = from.m_translateMemory;
    to.m_minimizeOnTranslate = from.m_minimizeOnTranslate;
    to.m_beepOnFinishTranslation = from.m_beepOnFinishTranslation;
    to.m_beepModeOnFinishTranslation = from.m_beepModeOnFinishTranslation;
    to.m_showAlternativeTranslations = from.m_showAlternativeTranslations;
    to.m_fontTranslation = from.m_fontTranslation;
    to.m_fontWord = from.m_fontWord;
    to.m_fontPart = from.m_fontPart;
    to.m_fontList = from.m_fontList;
    to.m_fontContext = from.m_fontContext;
    to.m_fontPhonetic = from.m_fontPhonetic;
    to.m_systemShutdownOnLastRun = from.m_systemShutdownOnLastRun;
    // The page and the shutdown request are not kept in the registry, nor is m_speechAvailable
    // further down; this copy is how the other store learns of them.
    to.m_rememberedOptionsPage = from.m_rememberedOptionsPage;
    to.m_shutdownRequest = from.m_shutdownRequest;
    to.m_speakOnTranslate = from.m_speakOnTranslate;
    to.m_allowSpeechOtherLanguages = from.m_allowSpeechOtherLanguages;
    to.m_speakWelcomeMessage = from.m_speakWelcomeMessage;
    to.m_welcomeMessage = from.m_welcomeMessage;
    to.m_speakDictionaryWords = from.m_speakDictionaryWords;
    to.m_speechAvailable = from.m_speechAvailable;
}

}  // namespace

// Overwrites the shared store's values with those of the 3.1 store: first the members with equal
// names, then those that sit in nested blocks there, then the context flags.
void CopyToShellSettings(const CAppSettings& from, ::CAppSettings& to)
{
    CopyCommon(from, to);
    // The grammar and parameter pages keep these in their blocks.
    to.m_grammarParams.m_translateYou = from.m_translateYou;
    to.m_grammarParams.m_translateI = from.m_translateI;
    to.m_translationParams.m_dontTranslateFirstCapitalized = from.m_dontTranslateFirstCapitalized;
    to.m_translationParams.m_dontTranslateAllCapitalized = from.m_dontTranslateAllCapitalized;
    to.m_translationParams.m_translateFirstCapitalizedPron = from.m_translateFirstCapitalizedPron;
    to.m_translationParams.m_polReqOn = from.m_polReqOn;
    // Fills the shared array to its own length. Flags 0 to 40 are copied, and an entry from 41 on
    // is set to 0 so that no old flag stays behind.
    for (int i = 0; i < kContextCount; ++i)
        to.m_contexts[i] = i < kContextFlagCount ? from.m_contexts[i] : 0;
}

// The mirror of CopyToShellSettings; an option handled outside CopyCommon needs a line in both, or
// an edit is lost on one of the ways. It changes members alone: the engine sees the new switch
// values after ApplyEngineSwitches, and the registry after a save.
void CopyFromShellSettings(const ::CAppSettings& from, CAppSettings& to)
{
    CopyCommon(from, to);
    to.m_translateYou = from.m_grammarParams.m_translateYou;
    to.m_translateI = from.m_grammarParams.m_translateI;
    to.m_dontTranslateFirstCapitalized = from.m_translationParams.m_dontTranslateFirstCapitalized;
    to.m_dontTranslateAllCapitalized = from.m_translationParams.m_dontTranslateAllCapitalized;
    to.m_translateFirstCapitalizedPron = from.m_translationParams.m_translateFirstCapitalizedPron;
    to.m_polReqOn = from.m_translationParams.m_polReqOn;
    // Bounded by the 3.1 array of 41 flags, so the shared array must have at least that many;
    // entries beyond 40 have no place here and are dropped.
    for (int i = 0; i < kContextFlagCount; ++i)
        to.m_contexts[i] = from.m_contexts[i];
}

}  // namespace Edition31

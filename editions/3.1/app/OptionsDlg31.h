// The window-free parts of the edition 3.1 options dialog: its page tree, the
// commands that open it on a page, the values its pages hand to Apply and
// Apply itself, the default-suffix cleaning and the hot-key flag rules.
#pragma once
#include "Settings31.h"

#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

namespace Edition31 {

inline constexpr UINT ID_OPTIONS = 32777;
inline constexpr UINT ID_OPTIONS_USER_DICTIONARIES = 32846;
inline constexpr UINT ID_OPTIONS_CONTEXTS = 32885;

// One item of the page tree: its text string, parent's item data (-1 for the
// root) and item data.
struct COptionsTreeItem {
    UINT textId;
    const char* text;
    int parent;
    int itemData;
};
const std::vector<COptionsTreeItem>& GetOptionsTree();

// The page a command opens: 32846 the user dictionaries (14), 32885 the
// contexts (13), any other the remembered page.
int GetStartPage(UINT command, int rememberedPage);

// The suffix rules and the conversion to registration flags are the shared
// program and hot-key pages' own, which DV's options dialog shows.
// A key without modifiers, with Shift only, Alt only, or Shift and Alt gets
// Ctrl instead (DV's hot-key control takes this rule in place of the shared one).
UINT ApplyHotKeyRule(UINT controlFlags);
WORD ApplyHotKeyRuleToModifiers(WORD modifiers);

// The values of every page as Apply takes them.
struct COptionsPageValues {
    // Contexts page.
    int autoContext = 0;
    int autoContextMode = 1;
    std::vector<int> selectedContexts;
    // Dictionary view page.
    int dictionaryDirectionOnStart = 0;
    CDictCharFormat fontTranslation{}, fontWord{}, fontPart{};
    CDictLogFont fontList{};
    bool fontsChosen = false;  // the page turned its choices into records
    // User-dictionaries page.
    int userDictionariesOn = 0;
    CStringArray userDictionaries;
    // Speech page.
    int allowSpeechOtherLanguages = 0, speakWelcomeMessage = 1, speakDictionaryWords = 1;
    CString welcomeMessage;
    // Translation page.
    int minimizeOnTranslate = 0, speakOnTranslate = 0, beepOnFinishTranslation = 0;
    int beepModeOnFinishTranslation = 0, warningAfterModifiedTranslated = 1, translateMemory = 0;
    // Hot-key page.
    int hotKeyActive = 1, hotkeyVKey = 84, hotkeyModifier = 2, afterHotkey0NewDoc1Append = 0,
        translateAfterHotkey = 0;
    // Program page.
    int translationDirectionOnStart = 0, askToSaveOnClose = 1, rememberSizes = 1, showSplashScreen = 1,
        lastDocumentOnStart = 1;
    CString defaultSuffix = "_dv";
    // Format page.
    int keepFormat = 1, afterTranslationWindowIndex = 0, afterTranslationCursorPosition = 0,
        showAlternativeTranslations = 1;
    // Grammar page.
    int translateYou = 0, translateI = 0;
    // Parameters page.
    int dontTranslateFirstCapitalized = 0, dontTranslateAllCapitalized = 1, polReqOn = 0,
        translateFirstCapitalizedPron = 0, phrasesDataLevel = 0;

    // The page values as the settings hold them (what the pages show on opening).
    static COptionsPageValues FromSettings(const CAppSettings& settings);
};

// What Apply asks of the main frame when the phrase-data level changed: drop
// the dictionary window, reload the phrase data, recreate the window.
using CPhraseReload = std::function<void(int newLevel)>;

// Apply in the dialog's order; the engine switches follow; settings saved.
BOOL ApplyOptions(const COptionsPageValues& values, CAppSettings& settings, const CPhraseReload& reload = {});

} // namespace Edition31

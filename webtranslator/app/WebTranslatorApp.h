// CWebTranslatorApp: the web translator's application object: start-up order, the
// program-wide records of open browser windows, the mini dictionaries and the target
// window's undo/redo flag.
#pragma once
#include "PageTypes.h"
#include "WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CMiniLexicon;
class CMiniBiDictionary;
class CWebTranslatorDlg;

// What was last done to a window's page.
enum WindowPageState : int {
    kPageNothing = 0,
    kPageTranslated = 1,
    kPageSwapped = 2,
    kPageHintTooltip = 3,
    kPageHintStatusBar = 4,
    kPageWordChanged = 7,
};

struct CBrowserWindowInfo {
    HWND window = nullptr;
    int state = 0;
    int seen = 0;
    std::u16string address;
    std::u16string title;
};

// Program-wide values of the main dialog: the window page operations act on and the
// undo/redo flag for it, both defined once by the page engine.
extern HWND g_targetWindow;
extern bool g_undoAvailable;

class CWebTranslatorApp : public IBrowserWindowRecords {
public:
    // What start-up needs from the system and the windows; every member may be left empty.
    struct StartupHooks {
        std::function<void()> loadSettings;
        std::function<void()> initialiseLibraries;
        std::function<UINT(const char*)> registerMessage;
        std::function<void(bool minimisedToTray)> createDialog;
        std::function<void()> runDialog;
        std::function<void()> destroyDialog;
    };
    // What re-evaluating the target needs: the page-translated test (operation 7) and
    // the toolbar refresh.
    struct TargetHooks {
        std::function<int(HWND)> isPageTranslated;
        std::function<void()> updateToolbar;
    };

    CWebTranslatorApp() = default;
    ~CWebTranslatorApp() override;
    CWebTranslatorApp(const CWebTranslatorApp&) = delete;
    CWebTranslatorApp& operator=(const CWebTranslatorApp&) = delete;

    // Loads the options, registers "SKActivate" and "SKKeyboard" and runs the dialog
    // only when both ids are non-zero. Returns FALSE (the program then ends).
    BOOL InitInstance(const StartupHooks& hooks, bool minToTray, bool startFromTray);
    // Whether the last InitInstance ran the dialog.
    bool DialogRan() const { return m_dialogRan; }
    UINT GetActivateMessage() const { return m_activateMessage; }
    UINT GetKeyboardMessage() const { return m_keyboardMessage; }

    // The application owns the three and deletes the previous ones when replaced.
    void SetMiniDictionaries(CMiniLexicon* english, CMiniLexicon* polish, CMiniBiDictionary* bilingual);
    void GetMiniDictionaries(CMiniLexicon*& english, CMiniLexicon*& polish, CMiniBiDictionary*& bilingual) const;

    void SetWindowState(HWND window, int state) override;
    int GetWindowState(HWND window) override;
    void ClearSeenFlags() override;
    void UpdateWindowInfo(HWND window, const std::u16string& url, const std::u16string& title) override;
    BOOL HasWindow(HWND window) const;
    void PurgeUnseenWindows() override;
    const std::vector<CBrowserWindowInfo>& GetWindowRecords() const { return m_records; }

    // Re-evaluates undo/redo for g_targetWindow; returns the new g_undoAvailable.
    int OnTargetActivated(const TargetHooks& hooks);

    CWebTranslatorDlg* m_mainDialog = nullptr;

private:
    CBrowserWindowInfo* Find(HWND window);
    const CBrowserWindowInfo* Find(HWND window) const;
    void DeleteMiniDictionaries();

    std::vector<CBrowserWindowInfo> m_records;
    CMiniLexicon* m_englishMini = nullptr;
    CMiniLexicon* m_polishMini = nullptr;
    CMiniBiDictionary* m_biMini = nullptr;
    UINT m_activateMessage = 0;
    UINT m_keyboardMessage = 0;
    bool m_dialogRan = false;
};

// The program's single application object.
CWebTranslatorApp& WebTranslatorApp();

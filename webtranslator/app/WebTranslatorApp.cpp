// The web translator's application object: window records, start-up and the undo/redo
// re-evaluation after the target window changed.
#include "WebTranslatorApp.h"

#include "MiniDictionary.h"
#include "MiniLexicon.h"

#include <algorithm>

// Keeps one record per browser window and works out from it whether undo or redo is on offer for
// the target window; it also runs the start-up sequence and owns the three mini dictionaries. The
// records follow a sweep: clear the seen flags, update each window found, then purge those still
// unseen. SetWindowState stores what was done to a page, and OnTargetActivated later combines that
// state with a fresh page test to set g_undoAvailable. The destructor frees the dictionaries last
// handed over.
CWebTranslatorApp::~CWebTranslatorApp()
{
    DeleteMiniDictionaries();
}

// The pointers are nulled after the deletes, so a second call or a later SetMiniDictionaries does
// not free them twice.
void CWebTranslatorApp::DeleteMiniDictionaries()
{
    delete m_englishMini;
    delete m_polishMini;
    delete m_biMini;
    m_englishMini = nullptr;
    m_polishMini = nullptr;
    m_biMini = nullptr;
}

BOOL CWebTranslatorApp::InitInstance(const StartupHooks& hooks, bool minToTray, bool startFromTray)
{
    m_dialogRan = false;
    if (hooks.loadSettings)
        hooks.loadSettings();
    if (hooks.initialiseLibraries)
        hooks.initialiseLibraries();
    if (hooks.createDialog)
        hooks.createDialog(minToTray && startFromTray);
    // An empty hook gives id 0, and runDialog is then skipped; destroyDialog still runs, since
    // createDialog has already been called.
    m_activateMessage = hooks.registerMessage ? hooks.registerMessage("SKActivate") : 0;
    m_keyboardMessage = hooks.registerMessage ? hooks.registerMessage("SKKeyboard") : 0;
    if (m_activateMessage != 0 && m_keyboardMessage != 0) {
        m_dialogRan = true;
        if (hooks.runDialog)
            hooks.runDialog();
    }
    if (hooks.destroyDialog)
        hooks.destroyDialog();
    return FALSE;
}

// A pointer equal to the one already held is kept, so handing over the same object again does not
// free it; passing null releases the old one.
void CWebTranslatorApp::SetMiniDictionaries(CMiniLexicon* english, CMiniLexicon* polish, CMiniBiDictionary* bilingual)
{
    // The engine load hands over new ones each time; the old ones are the app's to free.
    if (english != m_englishMini)
        delete m_englishMini;
    if (polish != m_polishMini)
        delete m_polishMini;
    if (bilingual != m_biMini)
        delete m_biMini;
    m_englishMini = english;
    m_polishMini = polish;
    m_biMini = bilingual;
}

void CWebTranslatorApp::GetMiniDictionaries(CMiniLexicon*& english, CMiniLexicon*& polish,
                                            CMiniBiDictionary*& bilingual) const
{
    english = m_englishMini;
    polish = m_polishMini;
    bilingual = m_biMini;
}

// The pointer leads into the vector, so it holds only until a record is added or purged.
CBrowserWindowInfo* CWebTranslatorApp::Find(HWND window)
{
    for (CBrowserWindowInfo& info : m_records)
        if (info.window == window)
            return &info;
    return nullptr;
}

const CBrowserWindowInfo* CWebTranslatorApp::Find(HWND window) const
{
    for (const CBrowserWindowInfo& info : m_records)
        if (info.window == window)
            return &info;
    return nullptr;
}

void CWebTranslatorApp::SetWindowState(HWND window, int state)
{
    if (CBrowserWindowInfo* info = Find(window)) {
        info->state = state;
        return;
    }
    // A window first met here starts with seen 0, so a purge removes it unless UpdateWindowInfo
    // marks it before.
    CBrowserWindowInfo info;
    info.window = window;
    info.state = state;
    m_records.push_back(std::move(info));
}

int CWebTranslatorApp::GetWindowState(HWND window)
{
    const CBrowserWindowInfo* info = Find(window);
    return info ? info->state : 0;
}

void CWebTranslatorApp::ClearSeenFlags()
{
    for (CBrowserWindowInfo& info : m_records)
        info.seen = 0;
}

void CWebTranslatorApp::UpdateWindowInfo(HWND window, const std::u16string& url, const std::u16string& title)
{
    if (CBrowserWindowInfo* info = Find(window)) {
        info->address = url;
        info->title = title;
        info->seen = 1;
        return;
    }
    m_records.push_back(CBrowserWindowInfo{window, 0, 1, url, title});
}

BOOL CWebTranslatorApp::HasWindow(HWND window) const
{
    return Find(window) != nullptr;
}

void CWebTranslatorApp::PurgeUnseenWindows()
{
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const CBrowserWindowInfo& info) { return info.seen == 0; }),
                    m_records.end());
}

// The stored state and the live test must agree: kPageSwapped with a test result of 1 gives true,
// while kPageNothing gives false whatever the test says.
int CWebTranslatorApp::OnTargetActivated(const TargetHooks& hooks)
{
    const int state = GetWindowState(g_targetWindow);
    const int translated = hooks.isPageTranslated ? hooks.isPageTranslated(g_targetWindow) : 0;
    switch (state) {
    case kPageTranslated:
    case kPageSwapped:
    case kPageHintTooltip:
    case kPageHintStatusBar:
    case kPageWordChanged:
        g_undoAvailable = translated != 0;
        break;
    default:
        g_undoAvailable = false;
        break;
    }
    if (hooks.updateToolbar)
        hooks.updateToolbar();
    return g_undoAvailable ? 1 : 0;
}

CWebTranslatorApp& WebTranslatorApp()
{
    static CWebTranslatorApp app;
    return app;
}

// The window-free core of the edition 3.1 main frame: the engine set-up with
// its two translator objects, the hot key's synthetic key sequence, the
// clipboard-viewer chain and the interface-language switch.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Edition31 {

class CTranslatorBase;
class CTranslatorApp;

inline constexpr UINT ID_DICTIONARY = 32772;
inline constexpr UINT ID_LANGUAGE_ENGLISH = 32821;
inline constexpr UINT ID_LANGUAGE_POLISH = 32822;
inline constexpr int kHotKeyId = 100;

// A window of the clipboard-viewer chain, as the frame keeps it.
using CWindowHandle = const void*;

// One synthetic key event of the hot key's copy sequence.
struct CKeyEvent {
    enum Key { Alt, Shift, Ctrl, C } key;
    bool down;
    bool operator==(const CKeyEvent& other) const { return key == other.key && down == other.down; }
};

// The events that copy the selection of the foreground program: held Alt and
// Shift released, Ctrl pressed unless held, C pressed and released, the
// synthetic Ctrl released, Alt pressed again when still held physically.
std::vector<CKeyEvent> PlanHotKeyCopy(bool altHeld, bool shiftHeld, bool ctrlHeld, bool altStillHeld);

// The frame's place in the clipboard-viewer chain.
class CClipboardChain {
public:
    // WM_CHANGECBCHAIN: the removed window's successor replaces it.
    void OnChangeChain(CWindowHandle removed, CWindowHandle next)
    {
        if (removed == m_nextViewer)
            m_nextViewer = next;
    }
    // WM_DRAWCLIPBOARD: ignored while joining; else marks the change.
    void OnDrawClipboard()
    {
        if (!m_joining)
            m_changed = true;
    }
    CWindowHandle m_nextViewer = nullptr;
    bool m_joining = false;
    bool m_changed = false;
};

class CMainFrame {
public:
    CMainFrame();
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Sets the engine up on the data folder and (re)creates both translator
    // objects; each failure is reported with its own text and the other
    // object is still made. showError null: failures are silent.
    void CreateTranslators(const CString& dataDirectory, const std::function<void(const char*)>& showError = {});
    // English-to-Polish for flag 1, else Polish-to-English (null when missing).
    CTranslatorBase* GetTranslator(int englishToPolish) const;

    // Switches the interface library; false (language unchanged) when the
    // other library is missing.
    bool SwitchResourceLanguage(CTranslatorApp& app, bool polish);

    CClipboardChain m_clipboard;

private:
    std::unique_ptr<CTranslatorBase> m_engPol;
    std::unique_ptr<CTranslatorBase> m_polEng;
};

} // namespace Edition31

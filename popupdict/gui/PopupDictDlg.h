// CPopupDictDlg, the pop-up dictionary's main window: search field, word list, entry view
// and toolbar; it catches words by mouse click or hot key, keeps the direction, histories,
// fonts and tray icon, and runs the options and fonts dialogs.
#pragma once

#include "BarDialog.h"
#include "PopupDictControls.h"
#include "PopupDictLogic.h"
#include "PopupDictServices.h"
#include "PopupDictSettings.h"
#include "WordHistory.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QIcon>

#include <vector>

class QSystemTrayIcon;
class QTimer;

// Results of the window's modal run: OK rebuilds it (interface language changed), cancel ends.
inline constexpr int kPopupResultRebuild = 1;
inline constexpr int kPopupResultExit = 2;

// Command ids of the menus, toolbar and tray.
namespace PopupCmd {
inline constexpr UINT EngPol = 32832, PolEng = 32833, Previous = 32834, Next = 32835, ToggleList = 32800;
inline constexpr UINT EngPolEn = 32793, PolEngEn = 32794, PreviousEn = 32795, NextEn = 32796, ToggleListEn = 32828;
inline constexpr UINT ShowWindow = 32797, ToggleActive = 32798, Exit = 32799, Options = 32801;
inline constexpr UINT HotKeyNone = 32802, HotKeyCtrlD = 32803, HotKeyCtrlF2 = 32804, HotKeyCtrlF3 = 32805;
inline constexpr UINT GuiEnglish = 32821, GuiPolish = 32822, Fonts = 32841, About = 57664, Help = 57670;
inline constexpr UINT HelpKey = 57666; // F1 of the accelerator table
} // namespace PopupCmd

class CPopupDictDlg : public CBarDialog
{
    Q_OBJECT
public:
    static constexpr int kHotKeyId = 33;
    static constexpr int kToolBarHeight = 23;
    static constexpr const char* kClickMessage = "UWM_MOUSERDOWN_MSG-44E531B1_14D3_11d5_A025_006067718D06";

    CPopupDictDlg(CPopupDictSettings& settings, CDictionarySet& set, QWidget* parent = nullptr);
    ~CPopupDictDlg() override;

    void SetServices(IClickHookLibrary* hook, IGlobalHotKey* hotKey, IBrowserWordSource* browser,
                     ISyntheticInput* input);
    // Lexicon lists to use instead of reading them (tests).
    void SetLexiconLists(std::vector<uint32_t> english, std::vector<uint32_t> polish);

    void SetSearchText(const QString& text);
    QString GetSearchText() const;
    std::string GetDisplayForm(uint32_t id);
    void SetDirection(bool englishToPolish, bool force = false);
    bool IsEnglishToPolish() const { return m_settings.fstSnd != 0; }
    void ShowNearCursor(bool move);

    // The hook library's click message; returns whether a catch started.
    bool OnHookClick();
    // A change of the clipboard or (X11) the primary selection while a catch waits for it.
    void OnDrawClipboard(QClipboard::Mode mode = QClipboard::Clipboard);
    void OnHotKey();
    // Tells the user once about a service that cannot work (tray message when there is a tray).
    void ShowNote(const QString& text);
    // The options dialog (command 32801): on OK the settings are saved with
    // the program file's path for the autostart entry.
    void RunOptions();
    void EnableClickHook();
    void DisableClickHook();
    void RegisterPopupHotKey(int index);
    void ToggleWordList();
    void ShowEntryNow();
    // Makes the history word of a drop-down item (command id) the search text.
    void ChooseHistoryItem(int commandId);
    void OnTrayClick();
    void OnTrayDoubleClick();

    bool IsActive() const { return m_active; }
    bool IsWaitingForClipboard() const { return m_waitingForClipboard; }
    bool IsApproximate() const { return m_approximate; }
    const std::vector<uint32_t>& GetResultIds() const { return m_resultIds; }
    CWordHistory& CurrentHistory() { return m_histories[IsEnglishToPolish() ? 0 : 1]; }
    CWordListBox* GetWordList() const { return m_list; }
    CEntryView* GetEntryView() const { return m_view; }
    CSearchEdit* GetSearchEdit() const { return m_search; }
    const CPopupFonts& GetFonts() const { return m_fonts; }
    void SetFonts(const CPopupFonts& fonts);
    QString CaptionText() const;
    void LayoutControls();
    // The window goes to the tray as soon as it is first shown.
    void SetStartMinimised(bool on) { m_startMinimised = on; }
    // Whether losing the activation hides the window (off for tests).
    void SetHideOnDeactivate(bool on) { m_hideOnDeactivate = on; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void UpdateCommandState(CCommandState& state) override;
    QString LoadCommandString(UINT id) const override;
    bool LoadToolBarResource(CToolBarResource& resource) override;
    std::vector<CAccelerator> LoadAccelerators() override;
    bool AdjustToolBarButtons() const override { return false; }
    BOOL OnDropDown(UINT id, const QRect& buttonRect) override;

    void OnSearchChange();
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}
    void accept() override;

private:
    void HideToTray();
    void UpdateTrayIcon();
    void RunFonts();
    bool English() const { return m_settings.IsEnglishInterface(); }

    CPopupDictSettings& m_settings;
    CDictionarySet& m_set;
    IClickHookLibrary* m_hook;
    IGlobalHotKey* m_hotKey;
    IBrowserWordSource* m_browser;
    ISyntheticInput* m_input;

    CSearchEdit* m_search = nullptr;
    CWordListBox* m_list = nullptr;
    CEntryView* m_view = nullptr;
    QSystemTrayIcon* m_tray = nullptr;

    std::vector<uint32_t> m_lexicons[2]; // English, Polish
    bool m_lexiconsGiven = false;
    CWordHistory m_histories[2];         // English to Polish, Polish to English
    int m_selectedIndex = 0;
    int m_otherIndex = 0;
    bool m_approximate = false;
    std::vector<uint32_t> m_resultIds;
    CPopupFonts m_fonts;
    QFont m_listFont;
    bool m_active = false;
    CClickGate m_gate;
    bool m_waitingForClipboard = false;
    bool m_directionSet = false;
    bool m_layoutReady = false;
    bool m_startMinimised = false;
    bool m_hideOnDeactivate = true;

    QTimer* m_showTimer = nullptr;      // 1
    QTimer* m_clipboardTimer = nullptr; // 345
    QTimer* m_trayTimer = nullptr;      // 346
    QTimer* m_rearmTimer = nullptr;     // 347
    QElapsedTimer m_caughtAt;           // when a caught word last showed the window
};

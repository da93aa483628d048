// CSourceView: a text pane of a document window, the caption bar over the rich
// edit, with the edit, clipboard, font and print commands, the context menus
// of the source and translation panes, and the reports to the child frame.
#pragma once

#include "TranslatorDoc.h"
#include "FindReplace.h"
#include "PaneCaption.h"
#include "TextEditCtrl.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CChildFrame;
class CChildFrameOwner;
class CParagraph;
class CTextSegment;

// Control ids of the pane's children.
inline constexpr int IDC_PANE_EDIT = 1500;
inline constexpr int IDC_PANE_CAPTION = 981234;

// Commands of the panes.
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_CLEAR = 57632;
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;
inline constexpr UINT ID_PAGE_SETUP = 6237;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_TRANSLATE_ALL = 4990;
inline constexpr UINT ID_TRANSLATE_SELECTION = 5520;
inline constexpr UINT ID_TRANSLATE_CONTINUE = 5521;
inline constexpr UINT ID_TRANSLATE_ALL_DOCUMENTS = 5522;
inline constexpr UINT ID_DONT_TRANSLATE = 5624;
inline constexpr UINT ID_NEVER_TRANSLATE = 5625;
inline constexpr UINT ID_RETRANSLATE_KEEP = 5626;
inline constexpr UINT ID_RETRANSLATE_DISCARD = 5627;
// Menu-local ids the translation menu gives its word items when they apply.
inline constexpr UINT ID_MENU_NEVER_TRANSLATE = 4;
inline constexpr UINT ID_MENU_DONT_TRANSLATE = 5;

// Messages a pane sends to the main frame for its commands.
inline constexpr UINT WM_MAIN_DICTIONARY = 0x401;
inline constexpr UINT WM_MAIN_FIND = 0x404;
inline constexpr UINT WM_MAIN_REPLACE = 0x405;
inline constexpr UINT WM_MAIN_TRANSLATE_SELECTION = 0x40A;
inline constexpr UINT WM_MAIN_TRANSLATE_ALL = 0x40B;
inline constexpr UINT WM_MAIN_CONTINUE = 0x40C;
inline constexpr UINT WM_MAIN_RETRANSLATE_KEEP = 0x40D;
inline constexpr UINT WM_MAIN_RETRANSLATE_DISCARD = 0x40F;

// Engine language ids of the panes' texts.
inline constexpr int kPaneLanguageEnglish = 0x20000000;
inline constexpr int kPaneLanguagePolish = 0x10000000;

// One entry of a pane's context menu (id 0 is a separator; a popup has items).
struct CPaneMenuItem {
    UINT id = 0;
    QString text;
    bool enabled = true;
    bool checked = false;
    std::vector<CPaneMenuItem> popup;
};

// Rounding of page-setup values: halves away from zero.
int RoundToTens(int value);
void RoundRectToTens(int rect[4]);
// Each value MulDiv(v, numerator, denominator).
void ScaleRect(int rect[4], int numerator, int denominator);
int MulDiv(int value, int numerator, int denominator);

// The printer's page in device units and its resolution.
struct CPrinterPage {
    int physicalWidth = 0, physicalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int logPixelsX = 1, logPixelsY = 1;
};
// Print rectangle in twips (left, top, right, bottom) for the margins in twips.
QRect ComputePrintRect(const CPrinterPage& page, const int margins[4]);
// Counts pages: format(start) lays out one page from start and returns the
// start of the next one. Stops at the end of the text and when a page does
// not advance.
int CountPages(int textLength, const std::function<int(int)>& format);
// Start of page n (1-based), or -1 when the text ends first.
int FindPageStart(int textLength, int page, const std::function<int(int)>& format);

// True when the user dictionaries are on and hold no entry for the segment's
// source text in the language.
bool IsMissingFromUserDictionaries(const CTextSegment* segment, int languageId, CChildFrameOwner& owner);

class CSourceView : public QWidget, public CTextEditHost, public ITranslatorDocPane {
    Q_OBJECT
public:
    CSourceView(CChildFrame* frame, CTranslatorDoc* document, QWidget* parent = nullptr);
    ~CSourceView() override;

    CTextEditCtrl& GetEdit() { return *m_edit; }
    const CTextEditCtrl& GetEdit() const { return *m_edit; }
    CPaneCaption& GetCaption() { return *m_caption; }
    CChildFrame* GetChildFrame() const { return m_frame; }
    CTranslatorDoc* GetDocument() const { return m_document; }
    CChildFrameOwner& GetMainFrame() const;

    // Flags the child frame sets.
    int m_sourcePane = 0;
    int m_polish = 0;
    int m_mode = 0;
    int m_underline = 0;
    int m_italic = 0;
    int m_bold = 0;

    // Height of the caption bar (system font height x 1.5).
    int GetCaptionHeight() const;

    // Commands of the pane; false when not one of them.
    bool OnCommand(UINT id);
    bool UpdateCommand(UINT id, bool& enabled, bool& checked) const;

    // Focus and activation.
    void OnActivateView(bool activate);
    void SetCaptionActive(bool active);
    void UpdateDocumentTitle();
    // The rich edit's text changed by the user.
    void OnTextChanged();

    void RefreshCaptionDirection();
    void RefreshCaptionMode();
    void RefreshCaptionTexts();
    void SetDictionaryState(int state);
    CSourceView* GetSiblingPane() const;
    void NotifySelection(int start, int end);
    void SetWordChoice(CTextSegment* sourceWord, CParagraph* paragraph, int meaningId, const void* meaning, int kind);

    // Context menus: the items as built for the current state, and the menu
    // run at a client point of the rich edit.
    std::vector<CPaneMenuItem> BuildSourceMenu() const;
    // The translation menu; word, paragraph index and source word are the
    // looked-up context (for the chosen command).
    struct CTranslationMenuContext {
        CString word;
        int paragraphIndex = -1;
        CParagraph* paragraph = nullptr;
        CTextSegment* segment = nullptr;
        CTextSegment* sourceWord = nullptr;
        bool never = false;
        bool allowed = false;
    };
    std::vector<CPaneMenuItem> BuildTranslationMenu(CTranslationMenuContext& context) const;
    void ShowSourceMenu(int x, int y);
    void ShowTranslationMenu(int x, int y);
    // Runs a command chosen in the translation menu.
    void RunTranslationMenuCommand(UINT id, const CTranslationMenuContext& context);
    // The popup menu; returns the chosen command or 0. Tests replace it.
    using MenuFn = UINT (*)(QWidget* owner, const std::vector<CPaneMenuItem>& items, QPoint screen);
    static void SetMenuFunction(MenuFn fn);
    // Runs a popup menu through the current menu function.
    static UINT RunMenu(QWidget* owner, const std::vector<CPaneMenuItem>& items, QPoint screen);

    // Mouse filter of the rich edit (button down, double click with flags).
    void OnEditMouseDown();
    void OnEditDoubleClick(UINT keyFlags);

    // Page setup: the margins dialog; tests replace it. Values in hundredths
    // of a millimetre (left, top, right, bottom); true on OK.
    using PageSetupFn = bool (*)(QWidget* parent, int margins[4]);
    static void SetPageSetupFunction(PageSetupFn fn);
    void OnPageSetup();
    // Prints the pane's text (or shows the print preview) with the margins in
    // twips (left, top, right, bottom) on the program's printer.
    void OnFilePrint(bool preview, const int marginsTwips[4]);

    // CTextEditHost.
    LRESULT OnEditMessage(CTextEditCtrl* edit, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnEditSelChange(CTextEditCtrl* edit, const CHARRANGE& range) override;
    bool IsPolishText() const override { return m_polish != 0; }

    // ITranslatorDocPane.
    bool IsSourcePane() const override { return m_sourcePane != 0; }
    bool IsPolish() const override { return m_polish != 0; }
    bool GetModify() const override;
    void SetModify(bool modified) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    void Activate() override;
    void StreamIn(const std::string& data, int format) override;
    std::string StreamOut(int format) const override;
    void ClearSelection() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LRESULT SendMain(UINT message);

    CChildFrame* m_frame;
    CTranslatorDoc* m_document;
    CTextEditCtrl* m_edit = nullptr;
    CPaneCaption* m_caption = nullptr;
};

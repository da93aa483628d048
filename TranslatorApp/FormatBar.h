// The format bar: font-name and font-size boxes that show the character
// format of the active text pane and send the format the user picks back.
#pragma once
#include "ToolBarXP.h"

#include "CString.h"
#include "WinTypes.h"

#include <QComboBox>

#include <memory>
#include <vector>

// A rich-edit character format record; dwMask tells which fields count.
struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0; // twips
    LONG yOffset = 0;
    DWORD crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[32] = {};
};

inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;

inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE MAC_CHARSET = 77;
inline constexpr int TRUETYPE_FONTTYPE = 0x200;

// Notification codes the bar sends its owner.
inline constexpr int FN_SETFORMAT = 0x1000;
inline constexpr int FN_GETFORMAT = 0x1001;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;

inline constexpr int IDR_FORMATBAR = 5932;
inline constexpr int IDC_FONTNAME = 8950;
inline constexpr int IDC_FONTSIZE = 8949;

// What the bar needs of its owner (the main frame): the format of the
// active pane's selection, applying a format, the common notifications and
// an information box.
class CFormatBarOwner {
public:
    virtual ~CFormatBarOwner() = default;
    // Fills the selection's format; false when there is none.
    virtual bool GetSelectionFormat(CHARFORMAT& format) = 0;
    virtual void SetSelectionFormat(const CHARFORMAT& format) = 0;
    // NM_RETURN, NM_SETFOCUS or NM_KILLFOCUS from box controlId.
    virtual void OnFormatBarNotify(int controlId, int code) = 0;
    // Whether there is an active text view, and whether it is a source pane
    // whose edit is read-only.
    virtual bool HasActiveTextView() = 0;
    virtual bool IsActiveViewReadOnly() = 0;
    virtual void ShowInformation(const QString& text) = 0;
};

// One enumerated font.
struct CFontDesc {
    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet = DEFAULT_CHARSET;
    BYTE m_nPitchAndFamily = 0;
    int m_dwFlags = 0; // TRUETYPE_FONTTYPE or 0
};

// One face as the font enumeration reports it.
struct CEnumFont {
    CFontDesc desc;
    bool raster = false;
    bool scalable = true; // TrueType or vector
    int cellHeight = 0;   // raster faces: pixels
    int internalLeading = 0;
};

// The font source: the screen's faces (once per script when perScript) and
// the sizes of one face.
class CFontEnumerator {
public:
    virtual ~CFontEnumerator() = default;
    virtual std::vector<CEnumFont> EnumFaces(bool perScript) = 0;
    virtual std::vector<CEnumFont> EnumFace(const CString& face) = 0;
    virtual int GetPixelsPerInch() = 0;
};

// The faces of the Qt font database, one per writing system.
class CQtFontEnumerator : public CFontEnumerator {
public:
    std::vector<CEnumFont> EnumFaces(bool perScript) override;
    std::vector<CEnumFont> EnumFace(const CString& face) override;
    int GetPixelsPerInch() override { return 96; }
};

class CFormatBar;

// Common base of both boxes: keys Tab, Esc, Enter, Up and Down.
class CFormatComboBox : public QComboBox {
    Q_OBJECT
public:
    CFormatComboBox(CFormatBar* bar, int id);
    int GetId() const { return m_id; }
    // Handles a key press; true when it was used.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

    CFormatBar* m_bar;
    int m_id;
};

class CFontNameComboBox : public CFormatComboBox {
    Q_OBJECT
public:
    explicit CFontNameComboBox(CFormatBar* bar);
    ~CFontNameComboBox() override;

    // Refills the list from the enumerator, keeping the shown text.
    void FillFontList(CFontEnumerator& fonts, bool perScript, bool doubleByteSystem);
    // Collects one face (none of MAC_CHARSET, nor '@' faces on double-byte systems).
    void AddFont(const CFontDesc& desc, bool doubleByteSystem);
    void MatchFont(const CString& face, BYTE charSet);
    // Selects the first entry beginning with text, else shows it as plain text.
    void SetTextOrEntry(const QString& text);
    // Index of the entry whose text is exactly text, or -1.
    int FindExact(const QString& text) const;
    const CFontDesc* GetDesc(int index) const;
    // Selection text, or the edit text when nothing is selected.
    QString GetShownText() const;
    // Item height: max(15, the bar's base unit height).
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    // Entry order: texts compared; id -1 first.
    static int CompareItems(int id1, const QString& text1, int id2, const QString& text2);

private:
    void ClearEntries();
    int m_itemHeight = 15;
    std::vector<std::unique_ptr<CFontDesc>> m_arrayFontDesc; // being collected
    std::vector<std::unique_ptr<CFontDesc>> m_entries;       // owned by the entries
};

class CFontSizeComboBox : public CFormatComboBox {
    Q_OBJECT
public:
    explicit CFontSizeComboBox(CFormatBar* bar);

    // -1 empty, -2 not a number, else points x 20 (0 for a negative number).
    int GetTwipSize() const;
    static int ParseTwipSize(const QString& text);
    static QString TwipSizeText(int twips);
    void SetTwipSize(int twips);
    void EnumFontSizes(CFontEnumerator& fonts, const CString& face);
    int GetLastTwipSize() const { return m_nTwipsLast; }

private:
    void InsertSize(int twips);
    int m_nLogVert = 96;
    int m_nTwipsLast = 0;
};

class CFormatBar : public CToolBarXP {
    Q_OBJECT
public:
    // fonts null: the Qt font database.
    explicit CFormatBar(CFormatBarOwner* owner, QWidget* parent = nullptr, CFontEnumerator* fonts = nullptr);
    ~CFormatBar() override;

    // Creates both boxes on the bar and fills the name box; false on failure.
    bool Create(bool perScript = true, bool doubleByteSystem = false);
    void PositionCombos();
    // Idle update: enabling rules, then a resynchronisation when no box has the focus.
    void UpdateCmdUI();
    void SyncToView();
    void SetLocked(BOOL locked);
    BOOL IsLocked() const { return m_bLocked; }

    // Box events (focus loss, drop-down) and notifications to the owner.
    void ApplyFontName();
    void ApplySize();
    void FillSizeList();
    void Notify(int controlId, int code);

    CFontNameComboBox& GetNameBox() { return *m_comboFontName; }
    CFontSizeComboBox& GetSizeBox() { return *m_comboFontSize; }
    QSize GetBaseUnits() const { return m_szBaseUnits; }

private:
    bool ReadSize(int& twips);
    QSize m_szBaseUnits;
    CFontNameComboBox* m_comboFontName = nullptr;
    CFontSizeComboBox* m_comboFontSize = nullptr;
    int m_bLocked = 0;
    CFormatBarOwner* m_owner;
    CFontEnumerator* m_fonts;
    std::unique_ptr<CFontEnumerator> m_ownFonts;
};

// Messages of the size box.
extern const char* const kInvalidNumberText; // "Nieprawidłowa liczba."
extern const char* const kInvalidSizeText;   // "Nieprawidłowy rozmiar czcionki."

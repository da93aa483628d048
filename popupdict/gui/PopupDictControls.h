// The controls of the pop-up dictionary's main window: the search field, the word list
// that shows a window onto a long lexicon list, the entry view and the history menu.
#pragma once

#include "EntryLayout.h"
#include "PopupDictSettings.h"
#include "WordList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

#include <cstdint>
#include <vector>

class QScrollBar;
class CWordListBox;

// Converts between the dictionary's code page 1250 text and Qt's.
QString FromCp1250(const std::string& text);
std::string ToCp1250(const QString& text);

// The search field: Enter and the navigation keys go to the word list; Escape empties it.
class CSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CSearchEdit(QWidget* parent = nullptr);
    void SetList(CWordListBox* list) { m_list = list; }

Q_SIGNALS:
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CWordListBox* m_list = nullptr;
};

// The word list: only the visible rows are real items; its own scroll bar spans the list.
class CWordListBox : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kScrollBarId = 34545;
    explicit CWordListBox(QWidget* parent = nullptr);

    // Shows a lexicon list of the word list from the selected index.
    void SetContent(const std::vector<uint32_t>* lexicon, CWordList* words, int selectedIndex);
    // Rebuilds the visible rows from first; returns the first index shown.
    int Fill(int first, bool selectFirstRow);
    void SelectIndex(int index);
    std::string GetRowText(int index) const;
    int GetSelectedIndex() const { return m_selected; }
    int GetFirstIndex() const { return m_first; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetCount() const { return m_lexicon ? static_cast<int>(m_lexicon->size()) : 0; }
    QScrollBar* GetScrollBar() const { return m_scroll; }
    // The list's handling of the keys the search field passes on.
    void HandleKey(int key);
    void Scroll(int action, int thumb = 0);

Q_SIGNALS:
    // The selected row changed by a key, a click or a scroll: its text is the search text.
    void rowChosen(const QString& text);
    void keyForSearch(QKeyEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateVisibleRows();
    void EmitSelected();

    const std::vector<uint32_t>* m_lexicon = nullptr;
    CWordList* m_words = nullptr;
    int m_visibleRows = 1;
    int m_selected = -1;
    int m_first = 0;
    QScrollBar* m_scroll = nullptr;
};

// The entry view: translations grouped by part of speech; a click on one asks for a lookup
// in the other direction.
class CEntryView : public QTextEdit
{
    Q_OBJECT
public:
    explicit CEntryView(QWidget* parent = nullptr);
    void SetFormats(const CPopupCharFormat& word, const CPopupCharFormat& part, const CPopupCharFormat& trans);
    void ShowEntry(CDictionarySet& set, const std::vector<uint32_t>& ids, bool approximate, bool englishToPolish,
                   bool englishInterface);
    void Clear();
    const std::vector<CEntryRecord>& GetRecords() const { return m_records; }
    // The translation at a text position, as a click there would choose it; -1 for none.
    int ClickAt(int position);

Q_SIGNALS:
    void translationClicked(const QString& text);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override {}

private:
    std::vector<CEntryRecord> m_records;
    CPopupCharFormat m_formats[3];
};

// The drop-down menu of history words, drawn in the list font.
class CHistoryMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CHistoryMenu(const QFont& font, QWidget* parent = nullptr);
    // Adds an item whose command id is id.
    void AddItem(int id, const QString& text);
};

// A Qt font made from a stored logical font (character set forced to Central European).
QFont FontFromLogFont(const CPopupLogFont& font);
// The Qt character format of a stored one (height in twips, colour 0x00BBGGRR).
QTextCharFormat CharFormatFrom(const CPopupCharFormat& format);

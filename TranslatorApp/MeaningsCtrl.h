// CMeaningsCtrl: the read-only rich text that shows the dictionary entry of a
// word; each translation written is a clickable result.
#pragma once

#include "AppSettings.h"
#include "CString.h"
#include "DictionaryLookup.h"

#include <QTextEdit>

#include <vector>

// What the meanings control asks of its owner dialog.
class CMeaningsOwner {
public:
    virtual ~CMeaningsOwner() = default;
    virtual void FillForms(int meaningId, const CString& text) = 0;
    virtual void SetCorrectionText(const CString& text) = 0;
    // A meaning clicked in the control: its forms and its text to correct.
    virtual void ChooseMeaning(int meaningId, const CString& translation)
    {
        FillForms(meaningId, translation);
        SetCorrectionText(translation);
    }
};

class CMeaningsCtrl;

// An edition's own lookup of the meanings list.
class IMeaningsLookup {
public:
    virtual ~IMeaningsLookup() = default;
    // Writes the entries of the word into the (empty) control and returns
    // its clickable results with their character ranges.
    virtual std::vector<CLookupResult> WriteMeanings(CMeaningsCtrl& control, const CString& word,
                                                     bool englishToPolish) = 0;
};

class CMeaningsCtrl : public QTextEdit, public CLookupTextTarget {
public:
    explicit CMeaningsCtrl(QWidget* parent = nullptr);
    ~CMeaningsCtrl() override;

    // Writes the entry of the word (or, for an empty word and a phrase id, of
    // the source phrase's text) and keeps its results.
    void ShowMeanings(const CString& word, BOOL englishToPolish, int sourcePhraseId);
    // An empty text and no results (direction left Polish to English).
    void Clear() { ShowMeanings(CString(), FALSE, 0); }
    // Copies the five dictionary formats from the application's settings.
    void LoadFonts();
    // Select the first matching result's text and return it; null when none.
    const CLookupResult* SelectResultById(int meaningId);
    const CLookupResult* SelectResultByPrefix(const CString& text);
    // The result whose character range holds the point; null when none.
    const CLookupResult* HitTest(QPoint point) const;
    const CLookupResult* HitTestCharacter(int index) const;
    CString GetPartOfSpeechText(int partOfSpeech, BOOL englishToPolish) const;
    // Sets only the character set of the selection.
    void SetSelectionCharset(int charset);
    void ScrollLineDown();
    void ScrollLineUp();

    // Click handling (button down and up run the same step).
    void HandleClick(QPoint point);
    // Cursor id shown at a point: the word pointer over a result, else 0.
    int CursorAt(QPoint point) const;

    const std::vector<CLookupResult>& GetResults() const { return m_results; }
    // Selected character range.
    void GetSelection(int& start, int& end) const override;
    void SetSelectionFormat(const CDictCharFormat& format) override;
    void ReplaceSelection(const CString& text) override;
    // Plain text in code page 1250.
    CString GetText() const;
    void SetOwner(CMeaningsOwner* owner) { m_owner = owner; }
    // The edition's lookup (not owned); null for the shared dictionary lookup.
    void SetLookup(IMeaningsLookup* lookup) { m_lookup = lookup; }

    CDictCharFormat m_fontContext{};
    CDictCharFormat m_fontPhonetic{};
    CDictCharFormat m_fontTranslation{};
    CDictCharFormat m_fontWord{};
    CDictCharFormat m_fontPart{};

protected:
    // The display text of a source phrase; "" when the phrase has no tree.
    virtual CString GetSourcePhraseText(int sourcePhraseId, bool englishToPolish);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void SelectRange(int start, int end);
    CMeaningsOwner* Owner() const;

    std::vector<CLookupResult> m_results;
    CMeaningsOwner* m_owner = nullptr;
    IMeaningsLookup* m_lookup = nullptr;
};

// A stored character format as a Qt character format.
QTextCharFormat CharFormatToQt(const CDictCharFormat& format);

// CDictionaryView: the dictionary pane beside a document's text panes, with the
// phrase translations of the output segment and the entry of the word at the
// selection, and the commands that change how that word is translated.
#pragma once
#include "DictRichEdit.h"
#include "DictToolBar.h"
#include "DictionaryLookup.h"

#include <QWidget>

#include <vector>

class CParagraph;
class CTextSegment;
class CRichEditCtrl;

inline constexpr int ID_DICT_TRANSLATE_THIS_WAY = 7051;
inline constexpr int ID_DICT_DONT_TRANSLATE_HERE = 7052;
inline constexpr int ID_DICT_NEVER_TRANSLATE = 7053;

// The word at or around a selection of a text; start and end are positions in
// the text. At most 100 characters.
CString FindWordInText(const CString& text, int start, int end);
// The same over a pane's control (reads up to 50 characters on either side).
CString GetWordAtSelection(const CRichEditCtrl* control, int start, int end, bool englishToPolish);
CString GetPhraseViewWordAtSelection(const CRichEditCtrl* control, int start, int end, bool englishToPolish);
// The result whose range holds the character (start <= character <= end); null when none.
const CLookupResult* HitTestResults(const std::vector<CLookupResult>& results, int character);

// What the pane needs of its child frame and the main frame.
class CDictionaryViewHost {
public:
    virtual ~CDictionaryViewHost() = default;
    virtual void SetWordChoice(CParagraph* paragraph, CTextSegment* word, int meaningId, const void* meaning, int kind,
                               bool polishToEnglish) = 0;
    virtual std::vector<CParagraph*> GetParagraphs() = 0;
    virtual void TranslateParagraph(int index) = 0;
    virtual void ResyncSelection() = 0;
    virtual bool IsNotTranslatedWord(const CString& word) = 0;
    virtual void AddNotTranslatedWord(const CString& word) = 0;
    virtual void RemoveNotTranslatedWord(const CString& word) = 0;
    // Saves the list names and every not-translated word set.
    virtual void SaveNotTranslatedLists() = 0;
    // The word is in the not-translated sets of that language.
    virtual bool IsInNotTranslatedSets(const CString& word, int languageId) = 0;
    // Display text of a phrase of a language's phrase database; false without one.
    virtual bool GetPhraseText(int languageId, int phraseIndex, bool english, CString& text) = 0;
    // {target, category} of every translation of a phrase id.
    virtual std::vector<std::pair<int, int>> GetPhraseTranslations(int phraseId) = 0;
};

class CDictionaryView : public QWidget {
    Q_OBJECT
public:
    explicit CDictionaryView(CDictionaryViewHost* host, QWidget* parent = nullptr);

    void ShowWordInfo(CParagraph* paragraph, CTextSegment* sourceWord, CTextSegment* outputSegment, int selStart,
                      int selEnd, bool useSelection, CRichEditCtrl* sourceEdit, CRichEditCtrl* translationEdit,
                      bool englishToPolish);
    void ClearWordContext();
    void LoadFonts();
    void ReloadStrings() {}
    const CLookupResult* HitTestResult(QPoint point) const;
    void SetChosenMeaning(int targetId);
    void ClearChosenMeaning();

    // Clicks on the pane: a result is chosen and highlighted; a double click
    // applies it. True when the click was taken.
    bool OnPaneClick(QPoint point, bool doubleClick);

    void OnTranslateThisWay();
    void OnDontTranslateHere();
    void OnNeverTranslate();
    void UpdateCommand(int command, bool& enabled, bool& checked) const;

    CDictRichEdit* GetPane() { return m_pane; }
    CDictToolBar* GetToolBar() { return m_toolBar; }
    const std::vector<CLookupResult>& GetResults() const { return m_results; }
    const CString& GetLookedUpWord() const { return m_word; }
    bool HasChosenMeaning() const { return m_hasChosenMeaning; }
    int GetChosenMeaning() const { return m_chosenMeaning; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // Enables and checks 7051-7053 from the current word and meaning.
    void UpdateToolBar();

private:
    bool ClicksAllowed() const;
    void Retranslate();
    void Insert(const CString& text, const CDictCharFormat& format);

    CDictionaryViewHost* m_host;
    CDictRichEdit* m_pane = nullptr;
    CDictToolBar* m_toolBar = nullptr;
    std::vector<CLookupResult> m_results;
    CParagraph* m_paragraph = nullptr;
    CTextSegment* m_sourceWord = nullptr;
    CTextSegment* m_outputSegment = nullptr;
    CRichEditCtrl* m_sourceEdit = nullptr;
    CRichEditCtrl* m_translationEdit = nullptr;
    bool m_contextValid = false;
    bool m_hasChosenMeaning = false;
    int m_chosenMeaning = 0;
    CDictCharFormat m_fontPhonetic{}, m_fontWord{}, m_fontPart{}, m_fontTranslation{}, m_fontContext{};
    CString m_word;
    bool m_englishToPolish = true;
};

// CManualTranslationDlg: the modal dialog that corrects the translation of one
// sentence word by word, and CAddWordDlg, its small word-entry dialog.
#pragma once

#include "CString.h"
#include "FlexFormsCtrl.h"
#include "MeaningsCtrl.h"
#include "Paragraph.h"
#include "WyrazyCtrl.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CTranslatorBase;

// What the dialog needs of the document's child frame: the pane texts, the
// direction and mode, and the segment edits that keep panes and paragraphs
// in step. The child frame implements it.
class CManualChildFrameLink {
public:
    virtual ~CManualChildFrameLink() = default;
    virtual CString GetSourceText(int start, int end) = 0;
    virtual CString GetTranslationText(int start, int end) = 0;
    virtual bool IsPolishToEnglish() const = 0;
    // 0 automatic, 1 manual.
    virtual int GetMode() const = 0;
    virtual void UpdateWindow() {}
    virtual void RepaintPanes() = 0;
    virtual void ReplaceSegmentText(CTextSegment* segment, CParagraph* paragraph, const CString& oldText,
                                    const CString& newText, int kind) = 0;
    virtual void RemoveSegment(CTextSegment* segment, CParagraph* paragraph) = 0;
    virtual void MoveSegmentBefore(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph) = 0;
    virtual void MoveSegmentAfter(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph) = 0;
    virtual void InsertTypedBefore(CTextSegment* segment, CParagraph* paragraph, const CString& text) = 0;
    virtual void InsertTypedAfter(CTextSegment* segment, CParagraph* paragraph, const CString& text) = 0;
};

// What the dialog needs of the main frame: the translators and the sentence
// translation and navigation over the child frame's paragraph list.
class CManualMainFrameLink {
public:
    virtual ~CManualMainFrameLink() = default;
    virtual CTranslatorBase* GetTranslator(bool englishToPolish) = 0;
    virtual void TranslateParagraph(int index, bool showProgress) = 0;
    virtual int FindNextSentence(int index) = 0;
    virtual int FindPrevSentence(int index) = 0;
    virtual bool HasNextSentence(int index) = 0;
    virtual bool HasPrevSentence(int index) = 0;
};

// The word-entry dialog of the insert buttons.
class CAddWordDlg : public QDialog {
public:
    CAddWordDlg(QWidget* parent, const QFont& font);
    CString GetText() const;
    QLineEdit* GetEdit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

class CManualTranslationDlg : public QDialog,
                              public CWordListOwner,
                              public CFormsListOwner,
                              public CMeaningsOwner {
public:
    // Control ids (also the controls' object names).
    enum {
        IDD = 2091,
        IDC_CORRECTION = 2095, IDC_SOURCE_WORDS = 2096, IDC_TRANSLATION_WORDS = 2097, IDC_FORMS = 2098,
        IDC_SOURCE_FLAG = 2099, IDC_TARGET_FLAG = 2100, IDC_MEANINGS = 2110,
        IDC_PREV_SENTENCE = 2092, IDC_NEXT_SENTENCE = 2093, IDC_CLOSE = 2094, IDC_APPLY = 2103,
        IDC_DELETE_WORD = 2107, IDC_INSERT_BEFORE = 2108, IDC_INSERT_AFTER = 2109,
        IDC_TEXT_GROUP = 2101, IDC_CORRECTION_GROUP = 2102, IDC_WORD_GROUP = 2106,
        IDC_MEANINGS_LABEL = 2104, IDC_FORMS_LABEL = 2105
    };

    // The dialog's normal rectangle and maximised flag, kept for the program's run.
    struct Placement {
        int left = -1, top = -1, width = -1, height = -1;
        int maximized = 0;
    };
    static Placement& GetPlacement();

    explicit CManualTranslationDlg(QWidget* parent = nullptr);
    ~CManualTranslationDlg() override;

    void Attach(CManualMainFrameLink* mainFrame, CManualChildFrameLink* childFrame);
    // Makes paragraph index of the list the current sentence.
    void SetParagraph(CParagraphList* list, int index);
    bool IsPolishToEnglish() const;

    // Called by the meanings and forms controls.
    void FillForms(int meaningId, const CString& text) override;
    void SetCorrectionText(const CString& text) override;
    // The chosen meaning enters the correction box in the form of the word it
    // replaces ("dynastie" for "domy"), its base form when it has no such form.
    void ChooseMeaning(int meaningId, const CString& translation) override;
    CString MatchingForm(int meaningId, const CString& translation) const;
    void OnApply() override;
    void SelectMeaning(int meaningId, const CString& text);

    // Word-list reports.
    int OnWordHover(int index, CWyrazyCtrl* list) override;
    int OnWordSelected(int index, CWyrazyCtrl* list) override;
    int OnWordDropped(int code, int draggedIndex) override;
    int OnWordListScrolled(int position, CWyrazyCtrl* list) override;

    // Commands.
    void OnPrevSentence();
    void OnNextSentence();
    void OnCloseButton();
    void OnDeleteWord();
    void OnInsertBefore();
    void OnInsertAfter();
    void OnOK();
    void OnCancel();
    void OnClose();
    // One line per wheel message for the controls under the point (screen coordinates).
    int OnMouseWheel(int delta, QPoint globalPoint);

    // Opening steps (run before the dialog is first shown).
    void InitDialog();
    void LayoutControls();
    void UpdateControls();
    void EnableWordButtons(bool on);
    void GoToSentence(int direction);

    CWyrazyCtrl& GetSourceList() { return *m_sourceList; }
    CWyrazyCtrl& GetTranslationList() { return *m_translationList; }
    CFlexFormsCtrl& GetFormsList() { return *m_forms; }
    CMeaningsCtrl& GetMeanings() { return *m_meanings; }
    QLineEdit& GetCorrectionBox() { return *m_correction; }
    QPushButton* GetButton(int id) const;
    int GetParagraphIndex() const { return m_paragraphIndex; }
    CParagraph* GetCurrentParagraph() const { return m_paragraph; }
    int GetFirstSourceItem() const { return m_firstSourceItem; }
    int GetFirstTranslationItem() const { return m_firstTranslationItem; }
    int GetSelectedSourceItem() const { return m_selectedSourceItem; }
    int GetSelectedTranslationItem() const { return m_selectedTranslationItem; }
    bool GetFirstCapitalFlag() const { return m_firstCapital; }
    bool GetAllCapitalsFlag() const { return m_allCapitals; }

    CWordItem* FindSourceWordItem(int translationItem);
    CWordItem* FindTranslationWordItem(int sourceItem);

    static const char* HintText();

protected:
    // All forms of a target lexeme through the translator; their number.
    virtual int GetLexemeForms(int meaningId, CStringArray& texts);
    // The user-dictionary entry of a translation meaning id; false when none.
    virtual bool GetUserEntry(int meaningId, CString& translation, int& targetLexemeId);
    // Runs the word-entry dialog; false when cancelled.
    virtual bool RunAddWordDialog(CString& text);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;

private:
    void AddParagraphWords(int index, int flags);
    void TranslateRemainingSentences();
    void NoteWordCase(int index, CWyrazyCtrl* list);
    void Preview(int index);
    void SelectNextWord(int from);
    CTextSegment* GetSelectedSegment() const;
    CTextSegment* OutputSegment(int k) const;
    void FocusCorrection();
    void SavePlacement();
    void InsertWord(bool before);
    CString CorrectionText() const;

    CManualMainFrameLink* m_mainFrame = nullptr;    // not owned
    CManualChildFrameLink* m_childFrame = nullptr;  // not owned
    CParagraphList* m_paragraphs = nullptr;         // not owned
    int m_paragraphIndex = 0;
    CParagraph* m_paragraph = nullptr;
    CParagraph m_emptyParagraph;  // stands in for a neighbour that does not exist
    int m_firstSourceItem = 0;
    int m_firstTranslationItem = 0;
    int m_selectedSourceItem = -1;
    int m_selectedTranslationItem = -1;
    bool m_firstCapital = false;
    bool m_allCapitals = false;
    bool m_initialised = false;
    QFont m_dialogFont;

    CWyrazyCtrl* m_sourceList;
    CWyrazyCtrl* m_translationList;
    CFlexFormsCtrl* m_forms;
    CMeaningsCtrl* m_meanings;
    QLineEdit* m_correction;
    QLabel* m_sourceFlag;
    QLabel* m_targetFlag;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_close;
    QPushButton* m_apply;
    QPushButton* m_delete;
    QPushButton* m_insertBefore;
    QPushButton* m_insertAfter;
    QGroupBox* m_textGroup;
    QGroupBox* m_correctionGroup;
    QGroupBox* m_wordGroup;
    QLabel* m_meaningsLabel;
    QLabel* m_formsLabel;
};

// CTextEditJobPane: a text pane's rich edit as the paragraph translation job uses it.
#pragma once

#include "ParagraphTranslationJob.h"

#include <QElapsedTimer>
#include <QTextCursor>

class CTextEditCtrl;

// Program-made edits go in with the control's notifications off.
class CTextEditJobPane : public ITranslationJobPane {
public:
    // String id of the default face name ("Times New Roman").
    static constexpr unsigned kDefaultFaceId = 7680;

    explicit CTextEditJobPane(CTextEditCtrl& edit) : m_edit(edit) {}
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    CString GetSelText() const override;
    CString GetTextRange(int start, int end) const override;
    void ReplaceSel(const CString& text) override;
    void HideSelection(bool hide) override;
    void ApplyFormatOf(const ITranslationJobPane& source) override;
    void ApplyCharFormat(const CJobCharFormat& format) override;
    void BeginBatch() override;
    void EndBatch() override;
    void BeginJob() override;
    void EndJob() override;
    CTextEditCtrl& GetEdit() const { return m_edit; }

private:
    CTextEditCtrl& m_edit;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
    bool m_inJob = false;
    QElapsedTimer m_shown; // when a job last showed its selection
};

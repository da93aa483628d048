// The dialog that asks whether to save a modified document's source and
// result texts, and the routine that shortens its check-box labels.
#pragma once

#include "CString.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;

// Fits text to width (as measured by measure): when it is wider, "..." goes
// in before its last three characters, then the character just before the
// "..." is deleted while the text is still wider and any is left. So the
// name inside `(" ... ") ` loses its end first.
QString FitLabelText(const QString& text, int width, const std::function<int(const QString&)>& measure);

class CSaveChangesDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 826, IDC_SAVE_SOURCE = 827, IDC_SAVE_RESULT = 828, IDC_ICON = 829, IDC_MEASURE = 830 };

    explicit CSaveChangesDlg(QWidget* parent = nullptr);

    // The caller sets all four before DoModal.
    CString m_strResultName;
    CString m_strSourceName;
    int m_bSaveSource = 0;
    int m_bSaveResult = 0;

    // IDOK (values taken), IDNO (values not taken) or IDCANCEL.
    int DoModal();
    // Fills and sizes the controls from the members; DoModal calls it.
    void OnInitDialog();
    void OnOK();
    void OnNo();
    void OnCancel();

    QCheckBox* SourceCheck() const { return m_source; }
    QCheckBox* ResultCheck() const { return m_result; }
    // Width given to the labels' text (label width minus a check mark).
    int TextWidth() const { return m_textWidth; }

protected:
    void reject() override { OnCancel(); }

private:
    QCheckBox* m_source = nullptr;
    QCheckBox* m_result = nullptr;
    QCheckBox* m_measure = nullptr;
    int m_textWidth = 0;
};

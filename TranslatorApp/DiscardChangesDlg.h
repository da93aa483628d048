// The dialog that warns an operation will lose the changes made in the
// result text, with its "don't ask again" check box.
#pragma once

#include <QDialog>

class QCheckBox;

class CDiscardChangesDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1359, IDC_DONT_ASK = 1360, IDC_ICON = 829 };

    explicit CDiscardChangesDlg(QWidget* parent = nullptr);

    int m_bDontAskAgain = 0;

    // IDYES or IDNO; closing the window counts as IDNO.
    int DoModal();
    void OnInitDialog();
    void OnYes();
    void OnNo();

    QCheckBox* DontAskCheck() const { return m_dontAsk; }

protected:
    void reject() override { OnNo(); }

private:
    QCheckBox* m_dontAsk = nullptr;
};

// CDictDirectionWindow: the dialog that asks the direction of a new user
// dictionary (two rows of a radio button and the languages' flags).
#pragma once

#include "UserDictDirectionDlg.h"

#include <QDialog>

class QRadioButton;

class CDictDirectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit CDictDirectionWindow(QWidget* parent = nullptr);
    // The chosen row (0 English to Polish, 1 Polish to English) or
    // CDictDirectionDlg::kCancelled.
    int Run();
    int Result() const { return m_logic.End(result() == QDialog::Accepted); }
    QRadioButton* GetButton(int row) const { return m_buttons[row]; }

private:
    CDictDirectionDlg m_logic;
    QRadioButton* m_buttons[2] = {};
};

// Runs the dialog modally; the chosen row or CDictDirectionDlg::kCancelled.
int RunDictDirectionDialog(QWidget* parent);

// CAboutDlg: the about box with the read-only list of the program's makers.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

inline constexpr int IDD_ABOUTBOX = 3160;
inline constexpr int IDC_ABOUT_CREDITS = 933;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // The credits text follows the interface language.
    explicit CAboutDlg(bool polish, QWidget* parent = nullptr);

    static QString CreditsText(bool polish);
    const QString& Credits() const { return m_credits; }
    QPlainTextEdit* CreditsEdit() const { return m_edit; }

private:
    QString m_credits;
    QPlainTextEdit* m_edit = nullptr;
};

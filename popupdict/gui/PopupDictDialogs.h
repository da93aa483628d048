// The pop-up dictionary's smaller dialogs: options, fonts and about.
#pragma once

#include "PopupDictSettings.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QTextEdit;

// The five click-catching and start-up options.
class CPopupOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPopupOptionsDlg(bool english, QWidget* parent = nullptr);
    void SetValues(const CPopupDictSettings& settings);
    void GetValues(CPopupDictSettings& settings) const;

    QCheckBox* AlwaysOnTop() const { return m_alwaysOnTop; }
    QCheckBox* AutoStart() const { return m_autoStart; }
    QCheckBox* Minimize() const { return m_minimize; }
    QComboBox* MouseButton() const { return m_mouse; }
    QComboBox* Key() const { return m_key; }

private:
    QCheckBox* m_alwaysOnTop;  // 1032
    QCheckBox* m_autoStart;    // 1029
    QCheckBox* m_minimize;     // 1030
    QComboBox* m_mouse;        // 1027
    QComboBox* m_key;          // 1028
};

// Working copies of the four fonts with samples; "Default" restores the first-start fonts.
class CPopupFontsDlg : public QDialog
{
    Q_OBJECT
public:
    CPopupFontsDlg(bool english, const CPopupFonts& fonts, QWidget* parent = nullptr);
    const CPopupFonts& GetFonts() const { return m_fonts; }
    void ResetToDefaults();
    // Replaces one working font (0 list, 1 headword, 2 part of speech, 3 translation) from a
    // Qt font, as the system font dialog returns it.
    void SetFont(int which, const QFont& font);
    QLabel* Sample(int which) const { return m_samples[which]; }

private:
    void RefreshSamples();
    void ChangeFont(int which);

    CPopupFonts m_fonts;
    QLabel* m_samples[4];
};

// The about box: the credits text of the interface language.
class CPopupAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPopupAboutDlg(bool english, QWidget* parent = nullptr);
    QString CreditsText() const;

private:
    QTextEdit* m_credits; // 1010
};

// The help window (F1): how to catch a word, the keys and the options.
class CPopupHelpDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPopupHelpDlg(bool english, QWidget* parent = nullptr);
    QString HelpText() const;

private:
    QTextEdit* m_text;
};

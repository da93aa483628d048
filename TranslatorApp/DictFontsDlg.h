// CDictFontsDlg: the dialog in which the user chooses the dictionary fonts
// (headword list, headword, part of speech, translation and context).
#pragma once
#include "AppSettings.h"

#include <QDialog>

class QLabel;

// The five values the dialog edits.
struct CDictFonts {
    CDictCharFormat headword{};
    CDictCharFormat part{};
    CDictCharFormat translation{};
    CDictCharFormat context{};
    CDictLogFont list{};

    // The values the "Domyślne" button restores.
    static CDictFonts Defaults();
    // A new translation format; the context format follows it 20 twips
    // smaller (not below 20 twips).
    void SetTranslation(const CDictCharFormat& format);
};

// Qt font of a stored character format and back.
QFont FontFromCharFormat(const CDictCharFormat& format);
CDictCharFormat CharFormatFromFont(const QFont& font, const CDictCharFormat& base);
QFont FontFromLogFont(const CDictLogFont& font);
CDictLogFont LogFontFromFont(const QFont& font, const CDictLogFont& base);

class CDictFontsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDictFontsDlg(QWidget* parent = nullptr);

    CDictFonts m_fonts;

    int exec() override;
    void UpdateSamples();
    void RestoreDefaults();
    // The "Zmień..." buttons: 0 list, 1 headword, 2 part of speech, 3 translation.
    void ChangeFont(int which);
    // The "Kolor..." buttons: 1 headword, 2 part of speech, 3 translation.
    void ChangeColour(int which);
    // The colour dialog; tests replace it. An invalid colour is Cancel.
    using ColourDialogFn = QColor (*)(QWidget* parent, const QColor& current);
    static void SetColourDialog(ColourDialogFn fn) { s_colourDialog = fn; }

private:
    QLabel* m_samples[4] = {};
    static ColourDialogFn s_colourDialog;
};

// CDictionaryViewPage: the options page "Widok słownika": the dictionary's
// start direction and the fonts of the dictionary view.
#pragma once
#include "OptionBlocksPage.h"

#include "AppSettings.h"

#include <QColor>
#include <QFont>

class QButtonGroup;
class QLabel;

// The windows that show dictionary fonts (the dictionary window and the
// active child frame's dictionary pane); set by the main frame.
class CDictionaryFontClients {
public:
    virtual ~CDictionaryFontClients() = default;
    // The dictionary window, when it exists, applies the new fonts.
    virtual void ApplyDictionaryWindowFonts() = 0;
    // The active child frame, when there is one, refreshes its dictionary pane.
    virtual void RefreshActiveDictionaryPane() = 0;
};
void SetDictionaryFontClients(CDictionaryFontClients* clients);
CDictionaryFontClients* GetDictionaryFontClients();

class CDictionaryViewPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 2846;
    static constexpr int kIdListSample = 1250;
    static constexpr int kIdListChange = 1251;
    static constexpr int kIdWordSample = 1253;
    static constexpr int kIdWordChange = 1254;
    static constexpr int kIdPartSample = 1255;
    static constexpr int kIdPartChange = 1256;
    static constexpr int kIdTranslationSample = 1257;
    static constexpr int kIdTranslationChange = 1258;
    static constexpr int kIdEnglishPolish = 2847;
    static constexpr int kIdPolishEnglish = 2848;

    explicit CDictionaryViewPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    // Rereads the dictionary fonts from the registry, then copies five of them.
    void LoadFromSettings() override;
    // Direction and the five fonts into the store; the fonts are written to
    // the registry at once and the dictionary windows told.
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    void OnDefaults() override;

    // A change button (1251, 1254, 1256, 1258): runs the font dialog.
    void OnChangeFont(int buttonId);
    // What OK in the font dialog does for that button; colour null keeps the
    // record's colour (the word list has none).
    void ApplyChosenFont(int buttonId, const QFont& font, const QColor* colour = nullptr);

    // The defaults of the records.
    static CDictCharFormat DefaultCharFormat(DWORD effects, DWORD colour);
    static CDictLogFont DefaultListFont();
    // The logical font the system font dialog makes of a character format (96 dpi).
    static CDictLogFont LogFontOfCharFormat(const CDictCharFormat& format);
    static QFont QFontOfLogFont(const CDictLogFont& font);

    // The sample fonts made from the records (word list, word, part of speech, translation).
    const QFont& GetSampleFont(int index) const { return m_sampleFonts[index]; }

    CDictCharFormat m_fontWord{};
    CDictCharFormat m_fontPart{};
    CDictCharFormat m_fontTranslation{};
    CDictCharFormat m_fontContext{};
    CDictLogFont m_fontList{};
    int m_direction = -1;

protected:
    // Runs the system font dialog on font (and colour, for a character
    // format; null for the word list); false when cancelled.
    virtual bool RunFontDialog(QFont& font, QColor* colour);

private:
    void BuildSampleFonts();
    void FillControls();
    CDictCharFormat* CharFormatOfButton(int buttonId);

    QLabel* m_samples[4];
    QButtonGroup* m_directionGroup;
    QFont m_sampleFonts[4];
};

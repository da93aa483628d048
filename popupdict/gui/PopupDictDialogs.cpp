// Options, fonts and about dialogs of the pop-up dictionary.
#include "PopupDictDialogs.h"

#include "CodePage.h"
#include "PopupDictControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Builds the options, fonts, about and help windows in the language given at construction. The
// options and fonts dialogs edit values of their own: the caller fills the options with SetValues
// and takes them back with GetValues, while the fonts dialog starts from the fonts passed to it
// and works on a copy. In the fonts dialog each change goes into that copy and then through
// RefreshSamples, so the samples show what is stored. Font sizes are converted between Qt's points
// or pixels and the stored units on the way in and out.
QString T(bool english, const char* polishUtf8, const char* englishText)
{
    return english ? QString::fromUtf8(englishText) : QString::fromUtf8(polishUtf8);
}

// The dialog is the parent of the box and so deletes it. Both buttons just close the dialog with a
// result; applying the values is up to the caller.
QDialogButtonBox* OkCancel(QDialog* dlg)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return box;
}

// A stored character format from a Qt font, keeping the colour and mask.
CPopupCharFormat CharFormatFromFont(CPopupCharFormat base, const QFont& font)
{
    // The cut comes after the conversion: code page 1250 has one byte per character, so 31 bytes
    // are 31 whole characters.
    base.faceName = ToCp1250(font.family()).substr(0, 31);
    // Qt gives a point size of -1 for a font set in pixels. The factor takes 96 pixels to the
    // inch: 16 pixels become 12 points, stored as 240.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    base.height = static_cast<int32_t>(points * 20);
    // The effects are built anew, so a style absent from the chosen font is switched off, and
    // other bits of the old value are not kept.
    base.effects = (font.bold() ? CPopupCharFormat::kEffectBold : 0) |
                   (font.italic() ? CPopupCharFormat::kEffectItalic : 0) |
                   (font.underline() ? CPopupCharFormat::kEffectUnderline : 0) |
                   (font.strikeOut() ? CPopupCharFormat::kEffectStrikeOut : 0);
    return base;
}

// The reverse of CharFormatFromFont, except for the colour, which a QFont cannot hold;
// RefreshSamples sets that on the label. Sizes below one point are raised to 1, as Qt takes no
// size of zero or less.
QFont FontFromCharFormat(const CPopupCharFormat& c)
{
    QFont f(FromCp1250(c.faceName));
    f.setPointSizeF(std::max(1.0, c.height / 20.0));
    f.setBold(c.effects & CPopupCharFormat::kEffectBold);
    f.setItalic(c.effects & CPopupCharFormat::kEffectItalic);
    f.setUnderline(c.effects & CPopupCharFormat::kEffectUnderline);
    f.setStrikeOut(c.effects & CPopupCharFormat::kEffectStrikeOut);
    return f;
}

} // namespace

CPopupOptionsDlg::CPopupOptionsDlg(bool english, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(T(english, "Opcje", "Options"));
    m_alwaysOnTop = new QCheckBox(T(english, "Zawsze na wierzchu", "Always on top"), this);
    m_autoStart = new QCheckBox(T(english, "Uruchamiaj program przy starcie systemu operacyjnego",
                                  "Start the program at the initiallization of operating system"),
                                this);
    m_minimize = new QCheckBox(T(english, "Minimalizuj przy uruchomieniu", "Minimize at the start"), this);
    auto* group = new QGroupBox(this);
    m_mouse = new QComboBox(group);
    // The position in the box is the stored mouseHook value: 0 for the right button, 1 for the
    // middle one. A new order here would change the meaning of settings already saved.
    m_mouse->addItem(T(english, "PRAWY przycisk myszki", "RIGHT mouse button"));
    m_mouse->addItem(T(english, "ŚRODKOWY przycisk myszki", "MIDDLE mouse button"));
    m_key = new QComboBox(group);
    // The same holds for keysHook: the blank entry, 0, means no key is needed, and 1 means Ctrl.
    m_key->addItem(QString());
    m_key->addItem(QStringLiteral("<CTRL>"));
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_mouse);
    row->addWidget(new QLabel(QStringLiteral("+"), group));
    row->addWidget(m_key);
    auto* layout = new QVBoxLayout(this);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_alwaysOnTop), static_cast<QWidget*>(m_autoStart),
                       static_cast<QWidget*>(m_minimize), static_cast<QWidget*>(group)})
        layout->addWidget(w);
    layout->addWidget(OkCancel(this));
}

// A stored mouseHook or keysHook other than 1 shows the first entry, so an odd value from the
// settings cannot leave a box without a choice.
void CPopupOptionsDlg::SetValues(const CPopupDictSettings& s)
{
    m_alwaysOnTop->setChecked(s.alwaysOnTop != 0);
    m_autoStart->setChecked(s.autoStart != 0);
    m_minimize->setChecked(s.minimize != 0);
    m_mouse->setCurrentIndex(s.mouseHook == 1 ? 1 : 0);
    m_key->setCurrentIndex(s.keysHook == 1 ? 1 : 0);
}

// To be called once the dialog was accepted, since it copies the controls as they stand, whichever
// button closed the window. Settings without a control here are left alone.
void CPopupOptionsDlg::GetValues(CPopupDictSettings& s) const
{
    s.alwaysOnTop = m_alwaysOnTop->isChecked() ? 1 : 0;
    s.autoStart = m_autoStart->isChecked() ? 1 : 0;
    s.minimize = m_minimize->isChecked() ? 1 : 0;
    s.mouseHook = m_mouse->currentIndex();
    s.keysHook = m_key->currentIndex();
}

// m_fonts is a copy, so the caller's fonts stay unchanged on Cancel.
CPopupFontsDlg::CPopupFontsDlg(bool english, const CPopupFonts& fonts, QWidget* parent)
    : QDialog(parent), m_fonts(fonts)
{
    setWindowTitle(T(english, "Czcionki", "Fonts"));
    // The order is the font number used throughout the dialog: 0 word list, 1 headword, 2 part of
    // speech, 3 translation. SetFont, ChangeFont and RefreshSamples rely on it.
    const QString texts[4] = {T(english, "abażur", "aardwolf"), T(english, "abażur", "aardwolf"),
                              T(english, "rzecz.", "noun"), T(english, "abat-jour", "wilk ziemny")};
    auto* grid = new QGridLayout();
    for (int i = 0; i < 4; ++i) {
        m_samples[i] = new QLabel(texts[i], this);
        auto* change = new QPushButton(T(english, "Zmień...", "Change..."), this);
        // i is captured by value, so each button keeps its own number after the loop has ended.
        connect(change, &QPushButton::clicked, this, [this, i] { ChangeFont(i); });
        grid->addWidget(m_samples[i], i, 0);
        grid->addWidget(change, i, 1);
    }
    auto* defaults = new QPushButton(T(english, "Domyślne", "Default"), this);
    connect(defaults, &QPushButton::clicked, this, &CPopupFontsDlg::ResetToDefaults);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(defaults);
    layout->addWidget(OkCancel(this));
    // Has to follow the loop, as it touches all four labels.
    RefreshSamples();
}

// Resets all four fonts and the colours, though just in the dialog's copy, so Cancel still
// discards it.
void CPopupFontsDlg::ResetToDefaults()
{
    m_fonts = CPopupFonts::Defaults();
    RefreshSamples();
}

// Can be called without the font picker. A number outside 0 to 3 changes nothing.
void CPopupFontsDlg::SetFont(int which, const QFont& font)
{
    switch (which) {
    case 0:
        m_fonts.list.faceName = ToCp1250(font.family()).substr(0, 31);
        // The list font is stored in pixels, unlike the other three. A font set in points is
        // converted at 96 pixels to the inch with the fraction dropped: 12 points give 16, 10
        // points give 13.
        m_fonts.list.height = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 4 / 3);
        // Just two weights are kept: a light font is stored as 400, and a semi-bold one, which Qt
        // counts as bold, as 700.
        m_fonts.list.weight = font.bold() ? 700 : 400;
        m_fonts.list.italic = font.italic();
        m_fonts.list.underline = font.underline();
        m_fonts.list.strikeOut = font.strikeOut();
        break;
    case 1: m_fonts.word = CharFormatFromFont(m_fonts.word, font); break;
    case 2: m_fonts.part = CharFormatFromFont(m_fonts.part, font); break;
    case 3: m_fonts.trans = CharFormatFromFont(m_fonts.trans, font); break;
    default: return;
    }
    RefreshSamples();
}

// The picker opens on the stored font and blocks until it is closed. When it is cancelled, ok is
// false and the font it returns is ignored.
void CPopupFontsDlg::ChangeFont(int which)
{
    const QFont current = which == 0 ? FontFromLogFont(m_fonts.list)
                                     : FontFromCharFormat(which == 1 ? m_fonts.word : which == 2 ? m_fonts.part : m_fonts.trans);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, this);
    if (ok)
        SetFont(which, chosen);
}

// Reads everything from m_fonts, so it must run after each change to it. The list sample keeps the
// dialog's text colour; the other three take theirs from the stored format.
void CPopupFontsDlg::RefreshSamples()
{
    m_samples[0]->setFont(FontFromLogFont(m_fonts.list));
    const CPopupCharFormat* formats[3] = {&m_fonts.word, &m_fonts.part, &m_fonts.trans};
    for (int i = 0; i < 3; ++i) {
        // Label 0 belongs to the list font, so format i goes with label i + 1.
        m_samples[i + 1]->setFont(FontFromCharFormat(*formats[i]));
        const uint32_t c = formats[i]->color;
        // Changing a copy of the label's palette replaces the text colour and leaves its other
        // colours alone.
        QPalette pal = m_samples[i + 1]->palette();
        pal.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        m_samples[i + 1]->setPalette(pal);
    }
}

CPopupAboutDlg::CPopupAboutDlg(bool english, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(english ? QStringLiteral("About Pomirek") : QStringLiteral("O programie Pomirek"));
    m_credits = new QTextEdit(this);
    m_credits->setReadOnly(true);
    m_credits->setPlainText(english ? QStringLiteral("Pomirek pop-up dictionary\n\nKorvalen: programming, "
                                                     "dictionaries and word lists.")
                                    : QString::fromUtf8("Słownik podręczny Pomirek\n\nKorvalen: program, "
                                                        "słowniki i listy wyrazów."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_credits);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Ok is the one button, so no rejected signal is connected; Escape still closes the window
    // through QDialog.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
}

// Taken from the widget, so it is the text as shown, in the language chosen at construction.
QString CPopupAboutDlg::CreditsText() const { return m_credits->toPlainText(); }

CPopupHelpDlg::CPopupHelpDlg(bool english, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(english ? QStringLiteral("Pomirek - help") : QStringLiteral("Pomirek - pomoc"));
    m_text = new QTextEdit(this);
    m_text->setReadOnly(true);
    // Both texts describe behaviour set elsewhere, such as the hot keys and port 9222, which is
    // kDevToolsPort in the application; a change there has to be made in both languages here.
    if (english)
        m_text->setHtml(QStringLiteral(
            "<h3>Pomirek pop-up dictionary</h3>"
            "<p>Type a word in the search field: the entry shows its translations by part of speech. "
            "Click a translation to look it up in the other direction.</p>"
            "<p><b>Catching a word:</b> with the program active (tray menu, Active), press the mouse button "
            "chosen in the options (with Ctrl when so set) over a word in any window: the word is selected "
            "and looked up. In a browser started with remote debugging on 127.0.0.1:9222 the word is read "
            "from the page.</p>"
            "<p><b>Hot key</b> (Ctrl+D, Ctrl+F2 or Ctrl+F3, chosen in the window menu): looks up the "
            "selected text.</p>"
            "<p><b>Keys:</b> Alt+F1 English-Polish, Alt+F2 Polish-English, Alt+Left and Alt+Right the "
            "previous and next word, Up, Down, Page Up and Page Down move in the word list.</p>"
            "<p>The window menu (right button) holds the options, the fonts, the hot key and the "
            "interface language.</p>"));
    else
        m_text->setHtml(QString::fromUtf8(
            "<h3>Słownik podręczny Pomirek</h3>"
            "<p>Wpisz wyraz w polu wyszukiwania: hasło pokazuje jego tłumaczenia według części mowy. "
            "Kliknięcie tłumaczenia wyszukuje je w drugim kierunku.</p>"
            "<p><b>Chwytanie wyrazu:</b> gdy program jest aktywny (menu w zasobniku, Aktywny), naciśnij "
            "przycisk myszki wybrany w opcjach (z klawiszem Ctrl, jeśli tak ustawiono) nad wyrazem w "
            "dowolnym oknie: wyraz zostanie zaznaczony i wyszukany. W przeglądarce uruchomionej ze zdalnym "
            "debugowaniem na 127.0.0.1:9222 wyraz jest czytany ze strony.</p>"
            "<p><b>Klawisz skrótu</b> (Ctrl+D, Ctrl+F2 lub Ctrl+F3, do wyboru w menu okna): wyszukuje "
            "zaznaczony tekst.</p>"
            "<p><b>Klawisze:</b> Alt+F1 angielsko-polski, Alt+F2 polsko-angielski, Alt+Strzałka w lewo i w "
            "prawo poprzedni i następny wyraz, strzałki i Page Up/Page Down przesuwają listę wyrazów.</p>"
            "<p>Menu okna (prawy przycisk) zawiera opcje, czcionki, klawisz skrótu i język interfejsu.</p>"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    // A starting size, which the user can change; the text view follows through the layout.
    resize(460, 380);
}

// Gives the help without its HTML tags, as the view renders it.
QString CPopupHelpDlg::HelpText() const { return m_text->toPlainText(); }

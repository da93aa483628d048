// CDictFontsDlg: samples, font choice per value and the default fonts.
#include "DictFontsDlg.h"

#include "InterfaceStrings.h"
#include "ShellUtils.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Converts stored fonts to Qt fonts and back, and runs the dialog that edits them. Every change
// goes straight into m_fonts and is then shown by UpdateSamples, so the caller fills m_fonts
// before exec and takes the result only when the dialog was accepted. The list font is a
// pixel-sized log font, while the others are character formats in twips with a colour. Button
// indices run from 0 for the list to 3 for the translation, and the format arrays are indexed by
// that number less one.
void SetFace(char (&face)[32], const char* name) {
    // Clearing first keeps the name terminated: strncpy copies at most 31 bytes and adds no zero
    // after a longer name.
    std::memset(face, 0, sizeof face);
    std::strncpy(face, name, sizeof face - 1);
}

CDictCharFormat MakeFormat(DWORD effects, DWORD colour) {
    CDictCharFormat cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = kDictCharFormatMask;
    cf.dwEffects = effects;
    // In twips, twenty to a point, so 200 gives 10 points in FontFromCharFormat.
    cf.yHeight = 200;
    cf.crTextColor = colour;
    cf.bCharSet = 238;
    SetFace(cf.szFaceName, "Arial");
    return cf;
}

// Face names are stored in code page 1250, as every other engine text.
QString FaceOf(const char* face, size_t size) { return QStringFromCp1250(CString(face, static_cast<int>(strnlen(face, size)))); }
CString FaceName(const QFont& font) { return Cp1250FromQString(font.family()); }

// Red sits in the lowest byte and blue in the third, so 0x800000 is a dark blue (0, 0, 128), not a
// red.
QColor ColorOf(DWORD colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
DWORD ColourOf(const QColor& colour)
{
    return static_cast<DWORD>(colour.red()) | (static_cast<DWORD>(colour.green()) << 8) |
           (static_cast<DWORD>(colour.blue()) << 16);
}

} // namespace

CDictFonts CDictFonts::Defaults() {
    CDictFonts f;
    std::memset(&f.list, 0, sizeof f.list);
    // FontFromLogFont drops the sign, so this is a font of 13 pixels.
    f.list.lfHeight = -13;
    f.list.lfWeight = 400;
    f.list.lfCharSet = 238;
    SetFace(f.list.lfFaceName, "Arial");
    f.translation = MakeFormat(0, 0x000000);
    f.headword = MakeFormat(kDictEffectBold, 0x800000);
    f.part = MakeFormat(kDictEffectItalic, 0x008000);
    f.context = MakeFormat(kDictEffectItalic, 0x008000);
    return f;
}

void CDictFonts::SetTranslation(const CDictCharFormat& format) {
    translation = format;
    // Only the height follows; the context keeps its own face, effects and colour. A translation
    // of 200 twips gives 180, and one of 30 gives 20 because of the floor.
    context.yHeight = std::max<LONG>(translation.yHeight - 20, 20);
}

QFont FontFromCharFormat(const CDictCharFormat& format) {
    QFont font(FaceOf(format.szFaceName, sizeof format.szFaceName));
    // The floor of 20 twips, one point, keeps a zero or negative height away from setPointSizeF,
    // which needs a positive size.
    font.setPointSizeF(std::max<LONG>(format.yHeight, 20) / 20.0);
    font.setBold(format.dwEffects & kDictEffectBold);
    font.setItalic(format.dwEffects & kDictEffectItalic);
    font.setUnderline(format.dwEffects & 4);
    font.setStrikeOut(format.dwEffects & 8);
    return font;
}

// The base supplies what a QFont can't carry, such as the text colour and character set. The
// effects are rebuilt from the font, so no effect bit of the base survives.
CDictCharFormat CharFormatFromFont(const QFont& font, const CDictCharFormat& base) {
    CDictCharFormat cf = base;
    cf.cbSize = sizeof cf;
    cf.dwMask = kDictCharFormatMask;
    cf.dwEffects = (font.bold() ? kDictEffectBold : 0) | (font.italic() ? kDictEffectItalic : 0) |
                   (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    // Adding 0.5 rounds to the nearest twip: 8.25 points become 165.
    cf.yHeight = static_cast<LONG>(font.pointSizeF() * 20 + 0.5);
    SetFace(cf.szFaceName, FaceName(font).GetString());
    return cf;
}

QFont FontFromLogFont(const CDictLogFont& lf) {
    QFont font(FaceOf(lf.lfFaceName, sizeof lf.lfFaceName));
    // Both signs of the height are read as a pixel size, and zero is raised to 1 because
    // setPixelSize needs a positive value.
    font.setPixelSize(std::max<LONG>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 1));
    // Weights collapse to two steps here, and LogFontFromFont writes back only 400 or 700; a
    // stored 600 returns as 700.
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    font.setStrikeOut(lf.lfStrikeOut);
    return font;
}

CDictLogFont LogFontFromFont(const QFont& font, const CDictLogFont& base) {
    CDictLogFont lf = base;
    // A font sized in points reports a pixel size of -1, so it is converted at 96 dots per inch:
    // 10 points give 13.33, stored as 13.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96 / 72 + 0.5);
    lf.lfHeight = -pixels;
    lf.lfWeight = font.bold() ? 700 : 400;
    lf.lfItalic = font.italic();
    lf.lfUnderline = font.underline();
    lf.lfStrikeOut = font.strikeOut();
    SetFace(lf.lfFaceName, FaceName(font).GetString());
    return lf;
}

CDictFontsDlg::CDictFontsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Czcionki");
    auto* layout = new QVBoxLayout(this);
    const char* groups[4] = {"Lista wyrazów", "Wyraz źródłowy", "Część mowy", "Tłumaczenie"};
    const char* samples[4] = {"abażur", "abażur", "rzecz.", "abażur"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(groups[i]), this);
        auto* row = new QHBoxLayout(box);
        m_samples[i] = new QLabel(QString::fromUtf8(samples[i]), box);
        auto* change = new QPushButton(InterfaceText::Ui("Zmień..."), box);
        // The index is captured by value, since the loop variable is gone when the button is
        // clicked.
        connect(change, &QPushButton::clicked, this, [this, i] { ChangeFont(i); });
        row->addWidget(m_samples[i], 1);
        row->addWidget(change);
        // The list has no colour button, because ChangeColour accepts only 1 to 3.
        if (i > 0) {
            // The text colour of a format, as the font dialog of the system offers it.
            auto* colour = new QPushButton(InterfaceText::Ui("Kolor..."), box);
            colour->setObjectName(QStringLiteral("colour%1").arg(i));
            connect(colour, &QPushButton::clicked, this, [this, i] { ChangeColour(i); });
            row->addWidget(colour);
        }
        // Fills a grid of two by two, row first: index 2 goes to row 1, column 0.
        grid->addWidget(box, i / 2, i % 2);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(QString::fromUtf8("Domyślne"), this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Anuluj", this);
    ok->setDefault(true);
    connect(defaults, &QPushButton::clicked, this, &CDictFontsDlg::RestoreDefaults);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

int CDictFontsDlg::exec() {
    // The samples are refreshed here, not in the constructor, so they show what the caller put
    // into m_fonts in between.
    UpdateSamples();
    return QDialog::exec();
}

void CDictFontsDlg::UpdateSamples() {
    m_samples[0]->setFont(FontFromLogFont(m_fonts.list));
    // The order must match the group boxes of the constructor and the arrays in ChangeFont and
    // ChangeColour, or a button would edit a different value than its sample shows.
    const CDictCharFormat* formats[3] = {&m_fonts.headword, &m_fonts.part, &m_fonts.translation};
    for (int i = 0; i < 3; ++i) {
        m_samples[i + 1]->setFont(FontFromCharFormat(*formats[i]));
        QPalette palette = m_samples[i + 1]->palette();
        palette.setColor(QPalette::WindowText, ColorOf(formats[i]->crTextColor));
        m_samples[i + 1]->setPalette(palette);
    }
}

void CDictFontsDlg::RestoreDefaults() {
    m_fonts = CDictFonts::Defaults();
    UpdateSamples();
}

void CDictFontsDlg::ChangeFont(int which) {
    bool ok = false;
    if (which == 0) {
        QFont font = QFontDialog::getFont(&ok, FontFromLogFont(m_fonts.list), this);
        if (ok) m_fonts.list = LogFontFromFont(font, m_fonts.list);
    } else {
        CDictCharFormat* formats[3] = {&m_fonts.headword, &m_fonts.part, &m_fonts.translation};
        CDictCharFormat& format = *formats[which - 1];
        QFont font = QFontDialog::getFont(&ok, FontFromCharFormat(format), this);
        if (ok) {
            CDictCharFormat chosen = CharFormatFromFont(font, format);
            // The translation goes through SetTranslation so that the context height follows it; a
            // plain assignment would leave the context at its old size.
            if (which == 3) m_fonts.SetTranslation(chosen);
            else format = chosen;
        }
    }
    UpdateSamples();
}

CDictFontsDlg::ColourDialogFn CDictFontsDlg::s_colourDialog = nullptr;

void CDictFontsDlg::ChangeColour(int which) {
    // Index 0, the list, would otherwise read before the start of the array.
    if (which < 1 || which > 3) return;
    CDictCharFormat* formats[3] = {&m_fonts.headword, &m_fonts.part, &m_fonts.translation};
    CDictCharFormat& format = *formats[which - 1];
    const QColor current = ColorOf(format.crTextColor);
    const QColor chosen = s_colourDialog ? s_colourDialog(this, current) : QColorDialog::getColor(current, this);
    if (!chosen.isValid()) return;
    // Only the colour of the chosen format changes; a new translation colour doesn't reach the
    // context.
    format.crTextColor = ColourOf(chosen);
    UpdateSamples();
}

// The dictionary view options page: five dictionary fonts with their samples
// and the dictionary's start direction.
#include "DictionaryViewPage.h"

#include "InterfaceStrings.h"
#include "ShellUtils.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Lets the user edit the dictionary's fonts, their colours and the start direction on copies held
// by the page. LoadFromSettings fills the copies, and OnInitDialog shows them, so loading has to
// come first. A change button runs the dialogs and ApplyChosenFont writes the result into the
// copy, after which BuildSampleFonts redraws the samples. Nothing reaches the settings until
// SaveToSettings, which stores the copies and then tells the registered clients to refresh. Sizes
// pass between twips, points and pixels on the way.
CDictionaryFontClients* g_fontClients = nullptr;

// This and the next value are combined with the bold and italic flags in dwEffects, so each must
// stay a bit of its own.
constexpr DWORD kEffectUnderline = 4;
constexpr DWORD kEffectStrikeOut = 8;
constexpr BYTE kCentralEuropeanCharSet = 238;
// Basis of the size conversions: 72 points or 1440 twips make 96 pixels.
constexpr int kScreenDpi = 96;

void CopyFace(char (&face)[32], const QString& family)
{
    // Zeroing the whole field and copying at most 31 bytes keeps the name terminated: a name of 40
    // bytes keeps its first 31.
    std::memset(face, 0, sizeof(face));
    // Stored in code page 1250, as every other engine text.
    const CString bytes = Cp1250FromQString(family);
    std::memcpy(face, bytes.GetString(), std::min<size_t>(static_cast<size_t>(bytes.GetLength()), sizeof(face) - 1));
}

// strnlen stops at 32 bytes, so a field without a closing null is not read past its end.
QString FaceOf(const char (&face)[32]) { return QStringFromCp1250(CString(face, int(strnlen(face, sizeof(face))))); }

// Red is in the lowest byte, then green, then blue: 0x800000 gives blue 128. Rgb below is the
// inverse.
QColor ColorOfRef(DWORD colour) { return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)); }

// The parts are not masked, so each must lie between 0 and 255 or it would spill into its
// neighbour.
constexpr DWORD Rgb(int r, int g, int b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }

} // namespace

// The pointer is kept without ownership, so it has to be set back to null before the object goes
// away. Null means that saving refreshes no window.
void SetDictionaryFontClients(CDictionaryFontClients* clients) { g_fontClients = clients; }
CDictionaryFontClients* GetDictionaryFontClients() { return g_fontClients; }

CDictCharFormat CDictionaryViewPage::DefaultCharFormat(DWORD effects, DWORD colour)
{
    CDictCharFormat format{};
    format.cbSize = 60;
    format.dwMask = kDictCharFormatMask;
    format.dwEffects = effects;
    // Heights are in twips, 20 to a point, so 200 is 10 points.
    format.yHeight = 200;
    format.yOffset = 0;
    format.crTextColor = colour;
    format.bCharSet = kCentralEuropeanCharSet;
    format.bPitchAndFamily = 0;
    CopyFace(format.szFaceName, "Arial");
    return format;
}

CDictLogFont CDictionaryViewPage::DefaultListFont()
{
    CDictLogFont font{};
    // 10 points at 96 dots per inch are 13.33 pixels, cut to 13, the same value ApplyChosenFont
    // works out for that size.
    font.lfHeight = -13;
    font.lfWeight = 400;
    font.lfCharSet = kCentralEuropeanCharSet;
    CopyFace(font.lfFaceName, "Arial");
    return font;
}

// Turns a character format into a log font for the samples and the font dialog. The colour is lost
// here, since a log font has none, so callers take it from the format.
CDictLogFont CDictionaryViewPage::LogFontOfCharFormat(const CDictCharFormat& format)
{
    CDictLogFont font{};
    std::memcpy(font.lfFaceName, format.szFaceName, sizeof(font.lfFaceName));
    // The copy takes the full 32 bytes, so the last one is forced to null in case the source had
    // no terminator.
    font.lfFaceName[sizeof(font.lfFaceName) - 1] = 0;
    font.lfCharSet = format.bCharSet;
    // 200 twips give 200 * 96 / 1440 = 13, stored as -13; by Windows convention a negative height
    // measures the characters and not the line cell. The wide type keeps the product from
    // overflowing.
    font.lfHeight = -LONG((long long)format.yHeight * kScreenDpi / 1440);
    font.lfWeight = (format.dwEffects & kDictEffectBold) != 0 ? 700 : 400;
    font.lfItalic = (format.dwEffects & kDictEffectItalic) != 0;
    font.lfUnderline = (format.dwEffects & kEffectUnderline) != 0;
    font.lfStrikeOut = (format.dwEffects & kEffectStrikeOut) != 0;
    return font;
}

QFont CDictionaryViewPage::QFontOfLogFont(const CDictLogFont& font)
{
    QFont result(FaceOf(font.lfFaceName));
    // Only the size matters to Qt, so the sign is dropped.
    const int pixels = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    // Qt refuses a pixel size of zero or less, so a height of 0 becomes 1.
    result.setPixelSize(std::max(1, pixels));
    // Weights are reduced to two steps: 700 is bold, 500 is normal.
    result.setWeight(font.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

CDictionaryViewPage::CDictionaryViewPage(QWidget* parent, CAppSettings* settings)
    : COptionsPage(kResourceId, parent, settings), m_directionGroup(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* fonts = new QGridLayout;
    layout->addLayout(fonts);
    // The order of the rows fixes the sample index: 0 list, 1 word, 2 part, 3 translation.
    // BuildSampleFonts relies on it, so the two must change together.
    const struct {
        const char* title;
        int sample;
        int button;
    } rows[4] = {{"Lista wyrazów", kIdListSample, kIdListChange},
                 {"Wyraz źródłowy", kIdWordSample, kIdWordChange},
                 {"Część mowy", kIdPartSample, kIdPartChange},
                 {"Tłumaczenie", kIdTranslationSample, kIdTranslationChange}};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(rows[i].title), this);
        auto* row = new QHBoxLayout(box);
        m_samples[i] = new QLabel(QStringLiteral("AaBbĄąŚś"), box);
        SetControlId(m_samples[i], rows[i].sample);
        auto* button = new QPushButton(QString::fromUtf8("Zmień..."), box);
        SetControlId(button, rows[i].button);
        // Captured by value, because the table and the loop counter are gone by the time the
        // button is clicked.
        const int id = rows[i].button;
        connect(button, &QPushButton::clicked, this, [this, id] { OnChangeFont(id); });
        row->addWidget(m_samples[i], 1);
        row->addWidget(button);
        fonts->addWidget(box, i / 2, i % 2);
    }
    auto* direction = new QGroupBox(QString::fromUtf8("Kierunek przy starcie programu"), this);
    auto* column = new QVBoxLayout(direction);
    const char* const directions[2] = {"&Angielski -> polski", "&Polski -> angielski"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(directions[i]), direction);
        SetControlId(radio, kIdEnglishPolish + i);
        // The group id is the very value kept in m_direction: 0 for English to Polish, 1 for
        // Polish to English.
        m_directionGroup->addButton(radio, i);
        column->addWidget(radio);
    }
    // idClicked comes from the user's clicks and not from setChecked, so FillControls does not
    // write back into m_direction.
    connect(m_directionGroup, &QButtonGroup::idClicked, this, [this](int id) { m_direction = id; });
    layout->addWidget(direction);
}

// Fills only the page's copies and leaves the controls alone; OnInitDialog shows them.
void CDictionaryViewPage::LoadFromSettings()
{
    CAppSettings& settings = GetSettings();
    settings.LoadDictionaryFonts();
    m_fontWord = settings.m_fontWord;
    m_fontPart = settings.m_fontPart;
    m_fontTranslation = settings.m_fontTranslation;
    m_fontContext = settings.m_fontContext;
    m_fontList = settings.m_fontList;
    m_direction = settings.m_dictionaryDirectionOnStart;
}

void CDictionaryViewPage::SaveToSettings()
{
    CAppSettings& settings = GetSettings();
    settings.m_dictionaryDirectionOnStart = m_direction;
    BuildSampleFonts();
    settings.m_fontWord = m_fontWord;
    settings.m_fontPart = m_fontPart;
    settings.m_fontTranslation = m_fontTranslation;
    settings.m_fontContext = m_fontContext;
    settings.m_fontList = m_fontList;
    // Saving comes before the clients are told, because the dictionary pane's LoadFonts loads the
    // fonts from the settings again before it uses them.
    settings.SaveDictionaryFonts();
    if (CDictionaryFontClients* clients = GetDictionaryFontClients()) {
        clients->ApplyDictionaryWindowFonts();
        clients->RefreshActiveDictionaryPane();
    }
}

BOOL CDictionaryViewPage::OnInitDialog()
{
    BuildSampleFonts();
    FillControls();
    return TRUE;
}

// Resets the copies and redraws the page. The settings stay as they are until SaveToSettings.
void CDictionaryViewPage::OnDefaults()
{
    m_fontWord = DefaultCharFormat(kDictEffectBold, Rgb(0, 0, 128));
    m_fontPart = DefaultCharFormat(kDictEffectItalic, Rgb(0, 128, 0));
    m_fontTranslation = DefaultCharFormat(0, Rgb(0, 0, 0));
    m_fontContext = DefaultCharFormat(kDictEffectItalic, Rgb(0, 128, 0));
    m_fontList = DefaultListFont();
    BuildSampleFonts();
    m_direction = 0;
    FillControls();
}

// Gives the page's own copy, so writing through the pointer edits it. Null covers the list button
// too, whose font is a log font without colour; callers have to handle that button separately.
CDictCharFormat* CDictionaryViewPage::CharFormatOfButton(int buttonId)
{
    switch (buttonId) {
    case kIdWordChange: return &m_fontWord;
    case kIdPartChange: return &m_fontPart;
    case kIdTranslationChange: return &m_fontTranslation;
    default: return nullptr;
    }
}

void CDictionaryViewPage::OnChangeFont(int buttonId)
{
    QFont font;
    QColor colour;
    const CDictCharFormat* format = CharFormatOfButton(buttonId);
    if (buttonId == kIdListChange) {
        font = QFontOfLogFont(m_fontList);
    } else if (format != nullptr) {
        font = QFontOfLogFont(LogFontOfCharFormat(*format));
        // Replaces the rounded pixel size with the exact one: 200 twips are 10 points, while the
        // 13 pixels from the conversion would show as 9.75.
        font.setPointSizeF(format->yHeight / 20.0);
        colour = ColorOfRef(format->crTextColor);
    } else {
        return;
    }
    // The colour is passed only for a character format, so the list font gets no colour dialog.
    if (RunFontDialog(font, format != nullptr ? &colour : nullptr))
        ApplyChosenFont(buttonId, font, format != nullptr ? &colour : nullptr);
}

// Qt's font dialog offers no colour: the colour of a format is asked after
// the font (Cancel there keeps the colour it had).
bool CDictionaryViewPage::RunFontDialog(QFont& font, QColor* colour)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, this);
    if (!ok)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the caller's font untouched.
    font = chosen;
    if (colour) {
        const QColor picked = QColorDialog::getColor(*colour, this, InterfaceText::Ui("Kolor"));
        if (picked.isValid())
            *colour = picked;
    }
    return true;
}

// Writes the dialog's choice into the font behind the button; an unknown button changes nothing. A
// new translation size also sets the context line's height, one point less but at least one point:
// 240 twips give 220. The context font's face and colour stay as they were.
void CDictionaryViewPage::ApplyChosenFont(int buttonId, const QFont& font, const QColor* colour)
{
    // Qt reports a point size of -1 for a font set in pixels, as the list font is. The size is
    // then worked out from the pixels: 16 pixels are 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kScreenDpi;
    if (buttonId == kIdListChange) {
        // Starts from the present font so that fields the dialog does not offer, such as the
        // character set, are kept.
        CDictLogFont chosen = m_fontList;
        // The half rounds to the nearest pixel: 12 points give 16, stored as -16.
        chosen.lfHeight = -LONG(points * kScreenDpi / 72.0 + 0.5);
        // A width of 0 leaves it to the system to match the width to the height.
        chosen.lfWidth = 0;
        chosen.lfWeight = font.bold() ? 700 : 400;
        chosen.lfItalic = font.italic();
        chosen.lfUnderline = font.underline();
        chosen.lfStrikeOut = font.strikeOut();
        CopyFace(chosen.lfFaceName, font.family());
        m_fontList = chosen;
    } else if (CDictCharFormat* format = CharFormatOfButton(buttonId)) {
        CopyFace(format->szFaceName, font.family());
        // Rounded to the nearest twip, so 10.5 points become 210.
        format->yHeight = LONG(points * 20 + 0.5);
        // Built up from zero, so an effect switched off in the dialog is really removed.
        DWORD effects = 0;
        if (font.bold())
            effects |= kDictEffectBold;
        if (font.italic())
            effects |= kDictEffectItalic;
        if (font.underline())
            effects |= kEffectUnderline;
        if (font.strikeOut())
            effects |= kEffectStrikeOut;
        format->dwEffects = effects;
        format->dwMask = kDictCharFormatMask;
        if (colour != nullptr && colour->isValid())
            format->crTextColor = Rgb(colour->red(), colour->green(), colour->blue());
        // The context line follows the translation, a little smaller.
        if (buttonId == kIdTranslationChange)
            m_fontContext.yHeight = std::max<LONG>(20, format->yHeight - 20);
    } else {
        return;
    }
    BuildSampleFonts();
}

// Derives the sample fonts from the copies and puts them on the labels. It has to run after each
// change to a font, or the samples would show the old one.
void CDictionaryViewPage::BuildSampleFonts()
{
    m_sampleFonts[0] = QFontOfLogFont(m_fontList);
    const CDictCharFormat* formats[3] = {&m_fontWord, &m_fontPart, &m_fontTranslation};
    // The three formats belong to samples 1 to 3, hence i + 1; sample 0 is the list font and keeps
    // the label's own colour.
    for (int i = 0; i < 3; ++i) {
        m_sampleFonts[i + 1] = QFontOfLogFont(LogFontOfCharFormat(*formats[i]));
        QPalette palette = m_samples[i + 1]->palette();
        // A label draws its text in the WindowText colour, so that is the role to change.
        palette.setColor(QPalette::WindowText, ColorOfRef(formats[i]->crTextColor));
        m_samples[i + 1]->setPalette(palette);
    }
    for (int i = 0; i < 4; ++i)
        m_samples[i]->setFont(m_sampleFonts[i]);
}

void CDictionaryViewPage::FillControls()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // the states are set. With m_direction at 1 the first button is cleared and the second
    // checked; a value that matches neither id leaves both clear.
    m_directionGroup->setExclusive(false);
    for (QAbstractButton* button : m_directionGroup->buttons())
        button->setChecked(m_directionGroup->id(button) == m_direction);
    m_directionGroup->setExclusive(true);
}

// CDictFontsDlg: samples, font choice per value and the default fonts.
#include "DictFontsDlg.h"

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

void SetFace(char (&face)[32], const char* name) {
    std::memset(face, 0, sizeof face);
    std::strncpy(face, name, sizeof face - 1);
}

CDictCharFormat MakeFormat(DWORD effects, DWORD colour) {
    CDictCharFormat cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = kDictCharFormatMask;
    cf.dwEffects = effects;
    cf.yHeight = 200;
    cf.crTextColor = colour;
    cf.bCharSet = 238;
    SetFace(cf.szFaceName, "Arial");
    return cf;
}

QString FaceOf(const char* face, size_t size) { return QString::fromLatin1(face, static_cast<int>(strnlen(face, size))); }

QColor ColorOf(DWORD colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

} // namespace

CDictFonts CDictFonts::Defaults() {
    CDictFonts f;
    std::memset(&f.list, 0, sizeof f.list);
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
    context.yHeight = std::max<LONG>(translation.yHeight - 20, 20);
}

QFont FontFromCharFormat(const CDictCharFormat& format) {
    QFont font(FaceOf(format.szFaceName, sizeof format.szFaceName));
    font.setPointSizeF(std::max<LONG>(format.yHeight, 20) / 20.0);
    font.setBold(format.dwEffects & kDictEffectBold);
    font.setItalic(format.dwEffects & kDictEffectItalic);
    font.setUnderline(format.dwEffects & 4);
    font.setStrikeOut(format.dwEffects & 8);
    return font;
}

CDictCharFormat CharFormatFromFont(const QFont& font, const CDictCharFormat& base) {
    CDictCharFormat cf = base;
    cf.cbSize = sizeof cf;
    cf.dwMask = kDictCharFormatMask;
    cf.dwEffects = (font.bold() ? kDictEffectBold : 0) | (font.italic() ? kDictEffectItalic : 0) |
                   (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    cf.yHeight = static_cast<LONG>(font.pointSizeF() * 20 + 0.5);
    SetFace(cf.szFaceName, font.family().toLatin1().constData());
    return cf;
}

QFont FontFromLogFont(const CDictLogFont& lf) {
    QFont font(FaceOf(lf.lfFaceName, sizeof lf.lfFaceName));
    font.setPixelSize(std::max<LONG>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 1));
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic);
    font.setUnderline(lf.lfUnderline);
    font.setStrikeOut(lf.lfStrikeOut);
    return font;
}

CDictLogFont LogFontFromFont(const QFont& font, const CDictLogFont& base) {
    CDictLogFont lf = base;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96 / 72 + 0.5);
    lf.lfHeight = -pixels;
    lf.lfWeight = font.bold() ? 700 : 400;
    lf.lfItalic = font.italic();
    lf.lfUnderline = font.underline();
    lf.lfStrikeOut = font.strikeOut();
    SetFace(lf.lfFaceName, font.family().toLatin1().constData());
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
        auto* change = new QPushButton(QString::fromUtf8("Zmień..."), box);
        connect(change, &QPushButton::clicked, this, [this, i] { ChangeFont(i); });
        row->addWidget(m_samples[i], 1);
        row->addWidget(change);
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
    UpdateSamples();
    return QDialog::exec();
}

void CDictFontsDlg::UpdateSamples() {
    m_samples[0]->setFont(FontFromLogFont(m_fonts.list));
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
            if (which == 3) m_fonts.SetTranslation(chosen);
            else format = chosen;
        }
    }
    UpdateSamples();
}

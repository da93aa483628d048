// Program titles, text conversions, system font metrics, the flat-toolbar
// switch and the find/replace dialog class.
#include "ShellUtils.h"

#include "CodePage.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

QString QStringFromCp1250(const CString& text)
{
    return QString::fromStdString(platform::ToUtf8(text.str()));
}

CString Cp1250FromQString(const QString& text)
{
    return CString(platform::FromUtf16(text.toStdU16String()));
}

QString QStringFromPath(const CString& path)
{
    return QFile::decodeName(QByteArray(path.GetString(), path.GetLength()));
}

CString PathFromQString(const QString& path)
{
    return CString(QFile::encodeName(path).toStdString());
}

void GetSystemFontMetrics(TEXTMETRIC& metrics, QPaintDevice* device)
{
    // The font is passed to the metrics object rather than selected into a
    // shared painter, so nothing has to be restored afterwards.
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
    metrics.tmAscent = fm.ascent();
    metrics.tmDescent = fm.descent();
    metrics.tmHeight = fm.ascent() + fm.descent();
    // Qt reports no accent space inside the height, only the gap between lines.
    metrics.tmExternalLeading = fm.leading() > 0 ? fm.leading() : 0;
    metrics.tmInternalLeading = 0;
    metrics.tmAveCharWidth = fm.averageCharWidth();
    metrics.tmMaxCharWidth = fm.maxWidth();
}

BOOL UseFlatToolBars()
{
    return TRUE;
}

CFindReplaceDialogEx::CFindReplaceDialogEx(QWidget* parent) : QDialog(parent), m_nExtra(0) {}

namespace {
const char* g_mainTitle = kMainTitle;
}  // namespace

const char* MainTitle() { return g_mainTitle; }
void SetProgramMainTitle(const char* title) { g_mainTitle = title ? title : kMainTitle; }

// CHyperLinkCtrl: link colours, hover tracking, fitting, and opening the address.
#include "HyperLinkCtrl.h"

#include "CodePage.h"
#include "Registry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

namespace {

CHyperLinkShell g_defaultShell;
CHyperLinkShell* g_shell = &g_defaultShell;

// Buffer size of the registry reads, as the shell's MAX_PATH.
constexpr DWORD kMaxRegistryValue = 260;

} // namespace

int CHyperLinkShell::ShellOpen(const QString& address, int /*showCommand*/)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || !url.isValid())
        return 2; // SE_ERR_FNF
    // The desktop does not tell why it failed: report the missing handler.
    return QDesktopServices::openUrl(url) ? 42 : 31;
}

int CHyperLinkShell::Exec(const QString& commandLine, int /*showCommand*/)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return 2;
    const QString program = args.takeFirst();
    return QProcess::startDetached(program, args) ? 33 : 2;
}

void CHyperLinkShell::WarningBox(const QString& message)
{
    QApplication::beep();
    QMessageBox::warning(QApplication::activeWindow(), QCoreApplication::applicationName(), message);
}

CHyperLinkShell& CHyperLinkShell::Current()
{
    return *g_shell;
}

void CHyperLinkShell::SetCurrent(CHyperLinkShell* shell)
{
    g_shell = shell ? shell : &g_defaultShell;
}

CHyperLinkCtrl::CHyperLinkCtrl(QWidget* parent)
    : QLabel(parent),
      m_linkColor(RGB(0, 0, 238)),
      m_visitedColor(RGB(85, 26, 139)),
      m_hoverColor(GetSysColorRef(COLOR_HIGHLIGHT))
{
    // A static control starts top-left aligned and plain; the mouse moves are
    // needed for hover tracking without a pressed button.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    ApplyColors();
}

CHyperLinkCtrl::~CHyperLinkCtrl()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CHyperLinkCtrl::PreSubclassWindow()
{
    // From here on the control reports clicks and counts as an existing window.
    m_attached = true;
    if (m_link.isEmpty())
        m_link = text();
    if (text().isEmpty())
        setText(m_link);
    ApplyFont();
    FitToText();
    if (!m_hasCursor)
        SetLinkCursor(nullptr);
    setToolTip(m_link);
    ApplyColors();
}

void CHyperLinkCtrl::SetLink(const QString& address)
{
    m_link = address;
    if (m_attached) {
        FitToText();
        setToolTip(m_link);
    }
}

void CHyperLinkCtrl::SetLinkColors(COLORREF link, COLORREF visited, COLORREF hover)
{
    m_linkColor = link;
    m_visitedColor = visited;
    m_hoverColor = hover == static_cast<COLORREF>(-1) ? GetSysColorRef(COLOR_HIGHLIGHT) : hover;
    ApplyColors();
    if (m_attached)
        Redraw();
}

void CHyperLinkCtrl::SetVisited(bool visited)
{
    m_visited = visited;
    ApplyColors();
    if (m_attached)
        Redraw();
}

void CHyperLinkCtrl::SetLinkCursor(const QCursor* cursor)
{
    // The pointing hand stands for the system's link cursor; it is always
    // available, so the control never falls back to the arrow.
    m_linkCursor = cursor ? *cursor : QCursor(Qt::PointingHandCursor);
    m_hasCursor = true;
    setCursor(m_linkCursor);
}

void CHyperLinkCtrl::SetUnderlined(bool underlined)
{
    m_underline = underlined;
    if (m_attached) {
        ApplyFont();
        Redraw();
    }
}

void CHyperLinkCtrl::SetFitToText(bool fit)
{
    m_fitToText = fit;
    if (m_attached)
        FitToText();
}

void CHyperLinkCtrl::FitToText()
{
    if (!m_fitToText || !m_attached)
        return;
    const QRect g = geometry();
    int left = g.x(), top = g.y(), right = g.x() + g.width(), bottom = g.y() + g.height();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int textHeight = metrics.height();
    const Qt::Alignment align = alignment();

    if (align & Qt::AlignVCenter) {
        const int d = ((bottom - top) - textHeight) / 2;
        top += d;
        bottom -= d;
    } else {
        bottom = top + textHeight;
    }
    if (align & Qt::AlignHCenter) {
        const int d = ((right - left) - textWidth) / 2;
        left += d;
        right -= d;
    } else if (align & Qt::AlignRight) {
        left = right - textWidth;
    } else {
        right = left + textWidth;
    }
    setGeometry(left, top, right - left, bottom - top);
}

COLORREF CHyperLinkCtrl::CtlColor() const
{
    if (m_hovering)
        return m_hoverColor;
    return m_visited ? m_visitedColor : m_linkColor;
}

int CHyperLinkCtrl::OpenLink(const QString& address, int showCommand)
{
    CHyperLinkShell& shell = CHyperLinkShell::Current();
    const int result = shell.ShellOpen(address, showCommand);
    if (result > 32)
        return result;

    // The shell could not open it: start the web-page handler ourselves.
    QString className;
    if (!ReadRegistryDefault(".htm", className))
        return result;
    QString command;
    if (!ReadRegistryDefault((className + "\\shell\\open\\command").toUtf8().constData(), command))
        return result;
    return shell.Exec(BuildCommandLine(command, address), showCommand);
}

bool CHyperLinkCtrl::ReadRegistryDefault(const char* keyPath, QString& value)
{
    // Registry texts are code page 1250; the key path goes back to it too.
    const std::string path = platform::FromUtf8(keyPath ? keyPath : "");
    platform::RegKey key;
    if (key.Open(platform::Hive::ClassesRoot, path.c_str(), platform::RegRead) != platform::RegSuccess)
        return false;
    char buffer[kMaxRegistryValue];
    DWORD size = sizeof buffer;
    if (key.QueryStringValue(nullptr, buffer, &size) != platform::RegSuccess)
        return false;
    const size_t length = size > 0 ? size - 1 : 0; // the size counts the terminator
    value = QString::fromStdString(platform::ToUtf8(std::string_view(buffer, length)));
    return true;
}

QString CHyperLinkCtrl::BuildCommandLine(const QString& command, const QString& address)
{
    QString line = command;
    qsizetype pos = line.indexOf(QStringLiteral("\"%1\""));
    if (pos < 0)
        pos = line.indexOf(QStringLiteral("%1"));
    if (pos >= 0)
        line.truncate(pos);
    return line + QLatin1Char(' ') + address;
}

QString CHyperLinkCtrl::GetErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred. ");
    case 27: return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not\nbe completed because other DDE transactions\n"
                              "were being processed.");
    case 31: return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QString::asprintf("Unknown Error (%d) occurred.", code);
    }
}

QString CHyperLinkCtrl::GetErrorMessage(int code)
{
    return QStringLiteral("Unable to open hyperlink:\n\n") + GetErrorText(code);
}

void CHyperLinkCtrl::OnClicked()
{
    const int result = OpenLink(m_link, SW_SHOW);
    if (result > 32)
        SetVisited(true);
    else
        CHyperLinkShell::Current().WarningBox(GetErrorMessage(result));
}

void CHyperLinkCtrl::OnMouseMove(const QPoint& pos)
{
    if (!m_hovering) {
        m_hovering = true;
        ApplyColors();
        repaint();
        // The capture keeps the moves coming after the pointer leaves, so
        // that the hover look ends.
        if (isVisible())
            grabMouse();
    } else if (!rect().contains(pos)) {
        m_hovering = false;
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        ApplyColors();
        repaint();
    }
}

void CHyperLinkCtrl::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // A notifying static reports the click when the left button goes down.
    if (m_attached && event->button() == Qt::LeftButton)
        OnClicked();
}

void CHyperLinkCtrl::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    OnMouseMove(event->position().toPoint());
}

void CHyperLinkCtrl::ApplyFont()
{
    QFont f = font();
    f.setUnderline(m_underline);
    setFont(f);
}

void CHyperLinkCtrl::ApplyColors()
{
    // The text colour is the label's window-text role; the background stays
    // transparent (a label fills nothing unless asked to).
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(CtlColor()));
    setPalette(p);
}

void CHyperLinkCtrl::Redraw()
{
    update();
}

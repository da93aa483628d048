// The launcher's disc menu dialogs.
#include "LauncherDialogs.h"

#include "FlatButton.h"
#include "LauncherResources.h"
#include "LauncherSystem.h"
#include "TexturedButton.h"
#include "XPColors.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Builds the launcher's windows: the about box, the main menu, and the dialogs for extra programs,
// the type of installation and the product showcase. Apart from the about box they share
// CLauncherDialogBase, which finds controls by id in m_controls and shows problems through
// showMessage. The click handlers are thin: they pass the system object, and mostly the dialog
// itself, to functions such as LauncherRun or InstallTypeNext, which do the work. The main dialog
// opens the other dialogs through stored functions, and its timer keeps the buttons in step with
// the installation.
CLauncherAboutDlg::CLauncherAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(DluX(235), DluY(55));
    auto* icon = new QLabel(this);
    icon->setPixmap(LauncherIcon(128).pixmap(32, 32));
    icon->setGeometry(DluRect(11, 17, 20, 20));
    auto* product = new QLabel(QStringLiteral("Start 1.1"), this);
    product->setGeometry(DluRect(40, 10, 119, 8));
    auto* maker = new QLabel(QStringLiteral("Korvalen"), this);
    maker->setGeometry(DluRect(40, 25, 119, 8));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(DluRect(178, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CLauncherDialogBase::CLauncherDialogBase(ILauncherSystem& system, const CString& base, QWidget* parent)
    : QDialog(parent), m_system(system), m_base(base)
{
    // The default captures this dialog, so a copy given to another dialog still shows its box over
    // this one and with this one's title.
    showMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

QString CLauncherDialogBase::ProblemText(LauncherProblem problem, const CString& program) const
{
    const QString path = QString::fromStdString(program.str());
    // ProgramMissing has its own text; other values fall through to the message that the program
    // cannot be started.
    if (problem == LauncherProblem::ProgramMissing)
        return m_english ? QStringLiteral("The program was not found:\n%1").arg(path)
                         : QString::fromUtf8("Nie znaleziono programu:\n%1").arg(path);
    return m_english ? QStringLiteral("The program cannot be started:\n%1").arg(path)
                     : QString::fromUtf8("Nie można uruchomić programu:\n%1").arg(path);
}

void CLauncherDialogBase::ShowProblem(LauncherProblem problem, const CString& program)
{
    // An empty showMessage turns messages off: the problem is then dropped without a sign.
    if (showMessage)
        showMessage(ProblemText(problem, program));
}

void CLauncherDialogBase::EnableControl(int id, bool enable)
{
    // An id without a control is passed over, so a caller may name a control that this dialog does
    // not have.
    if (QWidget* control = GetControl(id))
        control->setEnabled(enable);
}

QPushButton* CLauncherDialogBase::AddButton(int id, const QString& text, const QRect& rect, bool isDefault)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(rect);
    button->setDefault(isDefault);
    // The map is for finding controls by id and does not own them; the dialog is their Qt parent
    // and deletes them. A second control under the same id would replace the first in the map.
    m_controls.insert(id, button);
    return button;
}

QPlainTextEdit* CLauncherDialogBase::AddReadOnlyEdit(int id, const QRect& rect, const QString& text)
{
    auto* edit = new QPlainTextEdit(text, this);
    edit->setReadOnly(true);
    edit->setGeometry(rect);
    m_controls.insert(id, edit);
    return edit;
}

CLauncherDlg::CLauncherDlg(ILauncherSystem& system, const CString& base, QWidget* parent, bool english)
    : CLauncherDialogBase(system, base, parent)
{
    m_english = english;
    setWindowTitle(QStringLiteral("Dravolin 3.1"));
    setFixedSize(DluX(298), DluY(274));
    auto* picture = new QLabel(this);
    picture->setPixmap(LauncherBitmap(159));
    picture->setGeometry(DluRect(7, 7, 160, 260));
    const struct { int id; const char* text; const char* english; } buttons[] = {
        {IDC_INSTALL, "&Instaluj", "&Install"}, {IDC_UNINSTALL, "&Odinstaluj", "&Uninstall"},
        {IDC_RUN, "&Uruchom", "&Run"}, {IDC_EXTRAS, "&Dodatkowe programy", "&Additional programs"},
        {IDC_SHOWCASE, "&Nasze programy", "&Our programs"}, {IDC_CLOSE, "&Zamknij", "&Close"},
    };
    // Heights are in dialog units. The buttons stand at 40, 66, 92, 118 and 144, and the larger
    // step after IDC_SHOWCASE puts Close at 184, apart from the rest.
    int y = 40;
    for (const auto& b : buttons) {
        AddButton(b.id, QString::fromUtf8(english ? b.english : b.text), DluRect(176, y, 115, 20));
        y += b.id == IDC_SHOWCASE ? 40 : 26;
    }
    for (int line = 0; line < 2; ++line) {
        auto* frame = new QLabel(this);
        frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        // The upper line at 30 lies above the first button at 40; the lower one at 212 lies below
        // Close, which ends at 184 + 20 = 204.
        frame->setGeometry(DluRect(176, line == 0 ? 30 : 212, 115, 2));
    }
    // The casts here hold because the loop above has just stored a QPushButton under each of these
    // ids; the connections must stay after it.
    connect(static_cast<QPushButton*>(GetControl(IDC_INSTALL)), &QPushButton::clicked, this, &CLauncherDlg::OnInstall);
    connect(static_cast<QPushButton*>(GetControl(IDC_RUN)), &QPushButton::clicked, this, &CLauncherDlg::OnRun);
    connect(static_cast<QPushButton*>(GetControl(IDC_UNINSTALL)), &QPushButton::clicked, this,
            &CLauncherDlg::OnUninstall);
    connect(static_cast<QPushButton*>(GetControl(IDC_EXTRAS)), &QPushButton::clicked, this, &CLauncherDlg::OnExtras);
    connect(static_cast<QPushButton*>(GetControl(IDC_SHOWCASE)), &QPushButton::clicked, this,
            &CLauncherDlg::OnShowcase);
    connect(static_cast<QPushButton*>(GetControl(IDC_CLOSE)), &QPushButton::clicked, this, &QDialog::reject);
    // Kept as a function so that OnExtras can hand over the opening of the window as an argument.
    // The dialog lives on the stack, which suits exec(), as that returns after the window has
    // closed.
    runExtras = [this] {
        CExtrasDlg extras(m_system, m_base, this);
        extras.exec();
    };
    runInstallType = [this] {
        CInstallTypeDlg type(m_system, m_base, this);
        // The child reports through the launcher's own function, so a replaced showMessage also
        // takes effect there. The extras and showcase windows keep their own default.
        type.showMessage = showMessage;
        type.exec();
    };
    runShowcase = [this] {
        CShowcaseDlg showcase(m_system, m_base, this);
        showcase.exec();
    };
    // The buttons follow the installation: checked at once and then every second.
    m_timer = new QTimer(this);
    // The timer has the dialog as parent and is deleted with it, so the captured pointer does not
    // outlive its object.
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(kCheckInstalledTimer); });
    m_timer->start(1000);
    OnTimer(kCheckInstalledTimer);
}

void CLauncherDlg::OnInstall() { LauncherInstallWithType(m_system, *this, runInstallType); }
void CLauncherDlg::OnRun() { LauncherRun(m_system, *this); }
void CLauncherDlg::OnUninstall() { LauncherUninstall(m_system, *this); }
void CLauncherDlg::OnExtras() { LauncherExtras(m_system, *this, runExtras); }
// Goes through the same LauncherExtras as the extra programs; the function passed last is what
// makes it open the showcase instead.
void CLauncherDlg::OnShowcase() { LauncherExtras(m_system, *this, runShowcase); }

int CLauncherDlg::Run()
{
    // Runs a loop of its own around show() rather than exec(), which would make the dialog modal.
    // The connection comes before show(), so an early finish is not missed. Close calls reject,
    // which makes the returned result 0.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void CLauncherDlg::OnTimer(int id)
{
    if (id == kCheckInstalledTimer)
        LauncherCheckInstalled(m_system, *this);
}

void CLauncherDlg::OnAbout()
{
    CLauncherAboutDlg about(this);
    about.exec();
}

void CLauncherDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window menu's about item, offered on the dialog's own menu.
    QMenu menu(this);
    QAction* about = menu.addAction(QStringLiteral("O programie Start..."));
    // A menu closed without a choice returns null, which differs from about, so nothing opens.
    if (menu.exec(event->globalPos()) == about)
        OnAbout();
}

CExtrasDlg::CExtrasDlg(ILauncherSystem& system, const CString& base, QWidget* parent)
    : CLauncherDialogBase(system, base, parent)
{
    setWindowTitle(QStringLiteral("Dodatkowe programy"));
    setFixedSize(DluX(341), DluY(137));
    const struct { int id; const char* text; QRect rect; } buttons[] = {
        {IDC_EXTRAS_BROWSER, "&Internet Explorer 5", DluRect(7, 7, 100, 50)},
        {IDC_EXTRAS_SPEECH, "&Speech 5.1", DluRect(7, 62, 100, 50)},
        {IDC_CLOSE, "&Wróć", DluRect(7, 117, 100, 14)},
    };
    for (const auto& b : buttons) {
        auto* button = new CTexturedButton(this);
        button->setText(QString::fromUtf8(b.text));
        button->setGeometry(b.rect);
        button->setDefault(b.id == IDC_EXTRAS_BROWSER);
        m_controls.insert(b.id, button);
    }
    AddReadOnlyEdit(IDC_EXTRAS_TEXT, DluRect(115, 7, 219, 124),
                    QString::fromUtf8("Na starszych systemach do pracy programu potrzebne są przeglądarka "
                                      "Internet Explorer 5 oraz składniki syntezy mowy Microsoft Speech 5.1. "
                                      "Zainstaluj je w tej kolejności: najpierw przeglądarkę, potem składniki mowy."));
    connect(GetTexturedButton(IDC_EXTRAS_BROWSER), &QPushButton::clicked, this, &CExtrasDlg::OnBrowser);
    connect(GetTexturedButton(IDC_EXTRAS_SPEECH), &QPushButton::clicked, this, &CExtrasDlg::OnSpeech);
    connect(GetTexturedButton(IDC_CLOSE), &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the loop that makes the buttons, since OnInitDialog looks them up by id.
    OnInitDialog();
}

bool CExtrasDlg::OnInitDialog()
{
    const struct { int id; int icon; const char* tip; } setup[] = {
        {IDC_EXTRAS_BROWSER, 142,
         "Instalacja przeglądarki Microsoft(R) Internet Explorer 5 - potrzebnej programowi na starszych systemach"},
        {IDC_EXTRAS_SPEECH, 160,
         "Instalacja Microsoft(R) Speech 5.1 - dodaje do systemu mechanizmy syntezy mowy w języku angielskim"},
        {IDC_CLOSE, 146, "Powrót do poprzedniego okna"},
    };
    for (const auto& s : setup) {
        // Used without a null test: the ids in this table are the ones the constructor stores as
        // textured buttons. A new row needs its button in the constructor first.
        CTexturedButton* button = GetTexturedButton(s.id);
        button->SetTexture(8, 8, 10, 0, 0);
        button->SetIcon(s.icon);
        button->SetTooltipText(QString::fromUtf8(s.tip));
    }
    return true;
}

void CExtrasDlg::OnBrowser() { ExtrasRunSetup(m_system, *this, m_base, kBrowserSetup); }
void CExtrasDlg::OnSpeech() { ExtrasRunSetup(m_system, *this, m_base, kSpeechSetup); }

CTexturedButton* CExtrasDlg::GetTexturedButton(int id) const
{
    // Gives null both for an unknown id and for a control of another class, such as the text box
    // IDC_EXTRAS_TEXT.
    return qobject_cast<CTexturedButton*>(GetControl(id));
}

CInstallTypeDlg::CInstallTypeDlg(ILauncherSystem& system, const CString& base, QWidget* parent)
    : CLauncherDialogBase(system, base, parent)
{
    setWindowTitle(QString::fromUtf8("Rodzaj instalacji"));
    setFixedSize(DluX(324), DluY(217));
    // Radio buttons with the same parent exclude each other in Qt, so these two need no group. One
    // is checked from the start, so there is always a choice when OnNext reads it.
    m_minimal = new QRadioButton(QString::fromUtf8("Instalacja minimalna"), this);
    m_minimal->setGeometry(DluRect(40, 20, 200, 10));
    m_minimal->setChecked(true);
    m_full = new QRadioButton(QString::fromUtf8("Instalacja pełna"), this);
    m_full->setGeometry(DluRect(40, 100, 200, 10));
    m_controls.insert(IDC_INSTALL_MINIMAL, m_minimal);
    m_controls.insert(IDC_INSTALL_FULL, m_full);
    AddReadOnlyEdit(1021, DluRect(40, 34, 277, 40),
                    QString::fromUtf8("Tłumacz Dravolin 3.2, słownik podręczny Pomirek, tłumacz wierszy poleceń "
                                      "i dane językowe."));
    AddReadOnlyEdit(1022, DluRect(40, 114, 277, 40),
                    QString::fromUtf8("Wszystkie programy: tłumacze 3.2 i 3.1, tłumacz stron, słownik podręczny, "
                                      "Norvuk i narzędzia wiersza poleceń, z danymi językowymi."));
    // Starts empty; being stored under its id, it can be reached through GetControl like the
    // filled boxes above.
    AddReadOnlyEdit(1025, DluRect(40, 160, 277, 20), QString());
    auto* hint = new QLabel(QString::fromUtf8("Zalecana instalacja minimalna na dysku Z"), this);
    hint->setGeometry(DluRect(40, 80, 277, 10));
    m_controls.insert(1027, hint);
    for (int i = 0; i < 2; ++i) {
        auto* icon = new QLabel(this);
        icon->setPixmap(LauncherIcon(i == 0 ? 157 : 156).pixmap(32, 32));
        icon->setGeometry(DluRect(10, i == 0 ? 20 : 100, 21, 20));
    }
    connect(AddButton(IDC_NEXT, QString::fromUtf8("&Dalej"), DluRect(210, 196, 50, 14), true),
            &QPushButton::clicked, this, &CInstallTypeDlg::OnNext);
    connect(AddButton(IDC_CLOSE, QString::fromUtf8("&Wróć"), DluRect(267, 196, 50, 14)), &QPushButton::clicked,
            this, &QDialog::reject);
}

void CInstallTypeDlg::OnNext()
{
    // The state of the full button is enough: the two exclude each other, so false means the
    // minimal installation.
    InstallTypeNext(m_system, *this, m_base, m_full->isChecked(), m_installer, m_drive);
}

CShowcaseDlg::CShowcaseDlg(ILauncherSystem& system, const CString& base, QWidget* parent)
    : CLauncherDialogBase(system, base, parent)
{
    setWindowTitle(QString::fromUtf8("Nasze programy"));
    setFixedSize(DluX(391), DluY(239));
    const auto& products = ShowcaseProducts();
    // Buttons step by 40 units and description boxes by 70, so for i = 2 the button stands at 87
    // and its box at 147. The boxes take consecutive ids from IDC_SHOWCASE_DESC1, which must stay
    // free for as many products as the list holds.
    for (int i = 0; i < static_cast<int>(products.size()); ++i) {
        const ShowcaseProduct& p = products[static_cast<size_t>(i)];
        auto* button = new CFlatButton(this);
        button->setText(QString::fromUtf8(p.caption));
        button->setGeometry(DluRect(7, 7 + 40 * i, 90, 30));
        button->setDefault(i == 0);
        m_controls.insert(p.buttonId, button);
        connect(button, &CFlatButton::hovered, this, &CShowcaseDlg::OnProductHover);
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, i] { OnProductClicked(i); });
        AddReadOnlyEdit(IDC_SHOWCASE_DESC1 + i, DluRect(220, 7 + 70 * i, 164, 64), QString());
    }
    connect(AddButton(IDC_CLOSE, QString::fromUtf8("&Wróć"), DluRect(7, 218, 90, 14)), &QPushButton::clicked,
            this, &QDialog::reject);
    // As large as the whole dialog, so FrameRect positions hold in the image as well as in the
    // window. It must follow setFixedSize, because size() is read here.
    m_pictures = QImage(size(), QImage::Format_RGB32);
    m_pictures.fill(GetSysColor(COLOR_BTNFACE));
}

QRect CShowcaseDlg::FrameRect(int index) const
{
    // Uses the same start and step as the description boxes, so frame and box of one index share a
    // row: index 1 lies at 77 in both.
    return DluRect(105, 7 + 70 * index, 108, 64);
}

QImage CShowcaseDlg::ClearMagentaBands(const QImage& picture, const QColor& face)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Skips the middle, so magenta inside the picture itself survives. In a picture 100 rows
        // high, rows 0 to 29 and 70 to 99 are treated; at 60 rows or fewer the whole picture is.
        if (y >= 30 && y < image.height() - 30)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The limits also take in shades close to pure magenta: (250, 5, 252) is replaced,
            // while (248, 0, 255) stays.
            if (qRed(line[x]) >= 249 && qBlue(line[x]) >= 249 && qGreen(line[x]) < 7)
                line[x] = face.rgb();
        }
    }
    return image;
}

void CShowcaseDlg::OnProductHover(const QString& caption)
{
    // The caption arrives as the button holds it, with its & mark. When Select returns false, the
    // picture and text on show stay as they are.
    if (!m_selection.Select(CString(caption.toStdString())))
        return;
    const int index = m_selection.GetSelected();
    const ShowcaseProduct& product = ShowcaseProducts()[static_cast<size_t>(index)];
    const QColor face = GetSysColor(COLOR_BTNFACE);
    QPainter painter(&m_pictures);
    // Clears the three frames and not just the new one, since the previous picture may stand in
    // another frame.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(FrameRect(i), face);
    QImage picture = ClearMagentaBands(LauncherBitmap(product.bitmapId).toImage(), face);
    painter.drawImage(FrameRect(index).topLeft(), picture);
    // Painting on m_pictures is finished here, before the repaint asked for below reads the image.
    painter.end();
    // The & is taken out of the caption because a text box would show it as a character instead of
    // underlining the next letter.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetControl(IDC_SHOWCASE_DESC1)))
        edit->setPlainText(QString::fromUtf8(product.caption).remove(QLatin1Char('&')));
    ++m_pictureDraws;
    update();
}

void CShowcaseDlg::OnProductClicked(int index)
{
    const auto& products = ShowcaseProducts();
    // An index outside the product list is ignored, which protects the array access below from a
    // direct call with a wrong number.
    if (index >= 0 && index < static_cast<int>(products.size()))
        OpenProductVideo(m_system, m_base, products[static_cast<size_t>(index)].video);
}

void CShowcaseDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Copies the prepared image, so a repaint after the window was covered needs no new loading or
    // filtering. The child controls paint themselves on top of it.
    painter.drawImage(0, 0, m_pictures);
}

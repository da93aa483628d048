// The save-changes dialog: two check boxes naming the texts to save, their
// labels shortened to the dialog's width.
#include "SaveChangesDlg.h"

#include "InterfaceStrings.h"
#include "ShellUtils.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// The dialog's own texts in the interface language.
constexpr unsigned kTextQuestion = 63526;
// This caption and the next are used twice: bare in the constructor, then with the document's name
// added in OnInitDialog.
constexpr unsigned kTextSaveSource = 63527;
constexpr unsigned kTextSaveResult = 63528;
} // namespace

namespace {
constexpr int kDialogWidth = 340;
constexpr int kDialogHeight = 150;
constexpr int kCheckLeft = 56;
}

// With one unit per character and width 8, "abcdefghij" first becomes "abcdefg...hij" (13), then
// loses five characters and ends as "ab...hij".
QString FitLabelText(const QString& text, int width, const std::function<int(const QString&)>& measure)
{
    // Below three characters there is no place for the dots, so such a text comes back whole even
    // when too wide.
    if (measure(text) <= width || text.size() < 3)
        return text;
    QString fitted = text;
    qsizetype dots = fitted.size() - 3;
    fitted.insert(dots, QStringLiteral("..."));
    // Stops when nothing is left before the dots rather than running past
    // the string's start.
    while (dots > 0 && measure(fitted) > width) {
        // Moving dots back with each deletion keeps it on the first dot.
        fitted.remove(dots - 1, 1);
        --dots;
    }
    // Can still be wider than asked: the dots and the last three characters are never removed.
    return fitted;
}

CSaveChangesDlg::CSaveChangesDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_826"));
    setFixedSize(kDialogWidth, kDialogHeight);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("829"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setGeometry(12, 12, 32, 32);
    auto* question = new QLabel(InterfaceText::Get(kTextQuestion), this);
    question->setGeometry(kCheckLeft, 14, kDialogWidth - kCheckLeft - 12, 20);

    m_source = new QCheckBox(InterfaceText::Get(kTextSaveSource), this);
    m_source->setObjectName(QStringLiteral("827"));
    m_source->setGeometry(kCheckLeft, 44, 200, 22);
    m_result = new QCheckBox(InterfaceText::Get(kTextSaveResult), this);
    m_result->setObjectName(QStringLiteral("828"));
    m_result->setGeometry(kCheckLeft, 68, 200, 22);
    // Never shown; OnInitDialog takes the check mark's width from it and deletes it.
    m_measure = new QCheckBox(this);
    m_measure->setObjectName(QStringLiteral("830"));
    m_measure->hide();

    auto* yes = new QPushButton(InterfaceText::Get(15402), this);
    // The names "1", "7" and "2" of the three buttons are the Windows values of IDOK, IDNO and
    // IDCANCEL.
    yes->setObjectName(QStringLiteral("1"));
    yes->setDefault(true);
    yes->setGeometry(60, 110, 80, 26);
    auto* no = new QPushButton(InterfaceText::Get(15403), this);
    no->setObjectName(QStringLiteral("7"));
    no->setGeometry(148, 110, 80, 26);
    auto* cancel = new QPushButton(InterfaceText::Get(15401), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(236, 110, 80, 26);
    connect(yes, &QPushButton::clicked, this, &CSaveChangesDlg::OnOK);
    connect(no, &QPushButton::clicked, this, &CSaveChangesDlg::OnNo);
    connect(cancel, &QPushButton::clicked, this, &CSaveChangesDlg::OnCancel);
}

// The controls are filled here and not in the constructor because the caller sets the names and
// flags in between. exec returns the value given to done().
int CSaveChangesDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CSaveChangesDlg::OnInitDialog()
{
    // The check mark's width: the hidden box without text, used once.
    int markWidth = 0;
    // The first call uses up the hidden box; a later one measures a temporary box, so the dialog
    // can be run again.
    if (m_measure) {
        markWidth = m_measure->sizeHint().width();
        delete m_measure;
        m_measure = nullptr;
    } else {
        QCheckBox probe;
        markWidth = probe.sizeHint().width();
    }
    // With the fixed width of 340 and the boxes at 56 this gives 264; a check mark 20 wide would
    // leave 244 for the text.
    const int labelWidth = width() - m_source->x() - 20;
    m_textWidth = labelWidth - markWidth;

    // Measured in the font the check boxes draw with, the program's default
    // GUI font.
    const QFontMetrics fm = m_source->fontMetrics();
    auto measure = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    const auto fill = [&](QCheckBox* box, const QString& caption, const CString& name, int checked) {
        // The closing quote, bracket and blank are the three characters that FitLabelText keeps
        // after its dots.
        const QString text = caption + QStringLiteral(" (\"") + QStringFromPath(name) + QStringLiteral("\") ");
        // The label is built from the full name each time, so running the dialog again does not
        // shorten a shortened text.
        box->setText(FitLabelText(text, m_textWidth, measure));
        box->resize(labelWidth, box->height());
        box->setChecked(checked != 0);
    };
    fill(m_source, InterfaceText::Get(kTextSaveSource), m_strSourceName, m_bSaveSource);
    fill(m_result, InterfaceText::Get(kTextSaveResult), m_strResultName, m_bSaveResult);
    setWindowTitle(QString::fromUtf8(kProgramTitle));
}

// The one place where the user's choice reaches the members; after No or Cancel they hold what the
// caller set.
void CSaveChangesDlg::OnOK()
{
    m_bSaveSource = m_source->isChecked() ? 1 : 0;
    m_bSaveResult = m_result->isChecked() ? 1 : 0;
    done(IDOK);
}

void CSaveChangesDlg::OnNo()
{
    done(IDNO);
}

// Escape and closing the window arrive here through reject(). Calling reject() from here would
// loop, hence done().
void CSaveChangesDlg::OnCancel()
{
    done(IDCANCEL);
}

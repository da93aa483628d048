// The direction dialog of a new user dictionary over its logic class.
#include "UserDictDirectionWindow.h"

#include "CodePage.h"
#include "DialogButtonTexts.h"
#include "DictToolBar.h"
#include "InterfaceStrings.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconEnglish = 3704;
constexpr int kIconArrow = 3928;

// Builds the label for one of the icon ids in a row's icons. The arrow id becomes a text
// character, and an id other than kIconEnglish gets the flag picked by passing true. The parent
// owns the label.
QLabel* IconLabel(int icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(icon));
    if (icon == kIconArrow)
        label->setText(QString::fromUtf8("\u2192"));
    else
        label->setPixmap(LanguageFlagPixmap(icon != kIconEnglish));
    return label;
}

} // namespace

CDictDirectionWindow::CDictDirectionWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(CDictDirectionDlg::kDialogId));
    setWindowTitle(InterfaceText::Ui("Kierunek słownika"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int row = 0; row < 2; ++row) {
        const CDictDirectionDlg::Row& r = CDictDirectionDlg::kRows[row];
        m_buttons[row] = new QRadioButton(this);
        m_buttons[row]->setObjectName(QString::number(r.buttonId));
        m_buttons[row]->setAccessibleName(InterfaceText::Ui(row == 0 ? "angielsko - polski" : "polsko - angielski"));
        grid->addWidget(m_buttons[row], row, 0);
        for (int i = 0; i < 3; ++i)
            grid->addWidget(IconLabel(r.icons[i], this), row, i + 1, Qt::AlignCenter);
        // The signal also comes from the button being switched off, so the handler passes on just
        // the one that went on. Connecting before the setChecked call below lets the initial
        // choice reach m_logic by the same path as a click.
        connect(m_buttons[row], &QRadioButton::toggled, this, [this, id = r.buttonId](bool on) {
            if (on)
                m_logic.SelectButton(id);
        });
    }
    // Both radio buttons share this window as parent, so Qt makes them exclusive and checking one
    // row is enough.
    m_buttons[m_logic.GetSelectedRow()]->setChecked(true);
    m_buttons[m_logic.GetSelectedRow()]->setFocus();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ApplyDialogButtonTexts(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for the title, which the window manager would cut short.
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(windowTitle()) + 120);
}

int CDictDirectionWindow::Run()
{
    // Result reads the dialog code that exec leaves behind, so it must come after it; m_logic.End
    // turns a rejected dialog into the cancelled value.
    exec();
    return Result();
}

int RunDictDirectionDialog(QWidget* parent)
{
    CDictDirectionWindow window(parent);
    return window.Run();
}

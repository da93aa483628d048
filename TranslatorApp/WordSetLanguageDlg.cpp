// The word-set language dialog: two radios, English and Polish, OK and Cancel.
#include "WordSetLanguageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds the whole dialog at once: a grid with an icon and a radio button for each of two
// languages, above the OK and Cancel buttons. A click on a radio stores its row number in
// m_selection, which stays -1 until then, and LanguageOfSelection turns that number into a
// language. OK closes the dialog without first asking for a choice.
CWordSetLanguageDlg::CWordSetLanguageDlg(QWidget* parent) : QDialog(parent), m_group(new QButtonGroup(this))
{
    setWindowTitle(QString::fromUtf8("Język zestawu haseł"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const struct {
        int id;
        int iconId;
        const char* text;
    } rows[2] = {{kIdEnglish, 3704, "Angielski"}, {kIdPolish, 3708, "Polski"}};
    for (int i = 0; i < 2; ++i) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QString::number(rows[i].iconId));
        icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
        auto* radio = new QRadioButton(QString::fromUtf8(rows[i].text), this);
        radio->setObjectName(QString::number(rows[i].id));
        // The group id is the row, 0 or 1, not the control id from rows, so idClicked can put it
        // straight into m_selection.
        m_group->addButton(radio, i);
        grid->addWidget(icon, i, 0);
        grid->addWidget(radio, i, 1);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { m_selection = id; });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("&Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

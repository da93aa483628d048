// The about box.
#include "AboutDlg.h"

#include "ShellUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds a modal-style box with a title, read-only credits and an OK button that closes it through
// accept. The language flag only selects the credits, which are fetched before the widgets are
// made.
CAboutDlg::CAboutDlg(bool polish, QWidget* parent) : QDialog(parent), m_credits(CreditsText(polish))
{
    // The numeric resource id, as decimal text, becomes the object name, so the widget can be
    // found by it.
    setObjectName(QString::number(IDD_ABOUTBOX));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(MainTitle()), this));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QString::number(IDC_ABOUT_CREDITS));
    m_edit->setReadOnly(true);
    m_edit->setPlainText(m_credits);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Runs in the constructor's initializer list, so it must depend on the flag alone and not on
// widgets.
QString CAboutDlg::CreditsText(bool polish)
{
    if (polish)
        return QString::fromUtf8("Program tłumaczący angielsko-polski i polsko-angielski.\n\n"
                                 "Lingwistyka, słowniki, gramatyki i oprogramowanie:\n"
                                 "zespół programu Dravolin.");
    return QString::fromUtf8("English-Polish and Polish-English translation program.\n\n"
                             "Linguistics, dictionaries, grammars and software:\n"
                             "the Dravolin team.");
}

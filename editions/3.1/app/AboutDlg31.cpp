// The about box of DV.
#include "AboutDlg31.h"

#include "ShellUtils.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace Edition31 {

// Adjusts the dialog that the base constructor has already built: it sets the edition's names and
// title, then changes the credits edit and the layout only if they are found.
CAboutDlg31::CAboutDlg31(bool polish, QWidget* parent) : CAboutDlg(polish, parent)
{
    setObjectName(QString::number(kAboutDialog31));
    setWindowTitle(QString::fromUtf8(kProgramTitle) + QString::fromUtf8(" - Informacje"));
    if (QPlainTextEdit* credits = CreditsEdit()) {
        credits->setObjectName(QString::number(kAboutCredits31));
        credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        auto* version = new QLabel(QString::fromUtf8(kProgramTitle) + QString::fromUtf8("\nwersja 3.1"), this);
        version->setObjectName(QStringLiteral("version"));
        // Index 1 places the version after the first item of the shared layout. The authors label
        // then takes index 2, so the item that stood at 1 ends up at 3.
        box->insertWidget(1, version);
        auto* authors = new QLabel(polish ? QString::fromUtf8("Autorzy") : QStringLiteral("Authors"), this);
        box->insertWidget(2, authors);
    }
}

}  // namespace Edition31

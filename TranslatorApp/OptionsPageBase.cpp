// The plain-value option page base: title line, Defaults button, control ids.
#include "OptionsPageBase.h"

#include "AppSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// Builds the layout shared by the option pages and converts between plain integers and Qt
// controls. The constructor leaves an empty body column that derived pages fill, and a control's
// number is stored as its object name so that GetDlgItem can find it again. Messages go through
// one process-wide link, kept as a bare pointer that is not owned here, so whoever installs it
// must clear it before destroying the link.
COptionsFrameLink* g_frameLink = nullptr;
}

COptionsFrameLink* GetOptionsFrameLink() { return g_frameLink; }
void SetOptionsFrameLink(COptionsFrameLink* link) { g_frameLink = link; }

void OptionsMessage(QWidget* owner, const QString& text, int icon)
{
    if (g_frameLink != nullptr)
        g_frameLink->ShowMessage(owner, text, icon);
    else
        QMessageBox::warning(owner, QString(), text);
}

// The two flag sets order their bits differently, so the value cannot be passed on as it is: Shift
// 1 becomes 4, Alt 4 becomes 1 and Control stays 2. Shift with Control, 3, gives 6.
UINT HotKeyModifiersToMod(WORD modifiers)
{
    UINT mod = 0;
    if (modifiers & kHotKeyShift)
        mod |= kModShift;
    if (modifiers & kHotKeyControl)
        mod |= kModControl;
    if (modifiers & kHotKeyAlt)
        mod |= kModAlt;
    if (modifiers & kHotKeyExt)
        mod |= 8;
    return mod;
}

COptionsDlgPage::COptionsDlgPage(int resourceId, const QString& title, QWidget* parent, CAppSettings* settings)
    : QWidget(parent), m_resourceId(resourceId), m_settings(settings != nullptr ? settings : GetAppSettings())
{
    // GetSettings dereferences this pointer unchecked, so a page without a store must not come
    // into being.
    if (m_settings == nullptr)
        throw std::logic_error("options page built before the settings store exists");
    auto* layout = new QVBoxLayout(this);
    // The title line: the page's name inside a grey frame.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    auto* titleLayout = new QVBoxLayout(frame);
    titleLayout->addWidget(new QLabel(title, frame));
    layout->addWidget(frame);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    layout->addStretch(1);
    auto* defaults = new QPushButton(QString::fromUtf8("&Domyślne"), this);
    SetControlId(defaults, 2313);
    // OnDefaults is pure virtual here; the lambda calls it only on a click, when the derived page
    // is complete.
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    layout->addWidget(defaults, 0, Qt::AlignRight);
}

QWidget* COptionsDlgPage::GetDlgItem(int id) const
{
    // The search also goes into nested children and returns one match, so ids must be unique
    // within a page.
    return findChild<QWidget*>(QString::number(id));
}

void COptionsDlgPage::SetControlId(QWidget* control, int id)
{
    control->setObjectName(QString::number(id));
}

QCheckBox* COptionsDlgPage::AddCheck(QLayout* layout, int id, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    SetControlId(box, id);
    layout->addWidget(box);
    return box;
}

QRadioButton* COptionsDlgPage::AddRadio(QLayout* layout, QButtonGroup* group, int id, int index, const char* text)
{
    auto* button = new QRadioButton(QString::fromUtf8(text), this);
    SetControlId(button, id);
    group->addButton(button, index);
    layout->addWidget(button);
    return button;
}

void COptionsDlgPage::SetRadioIndex(QButtonGroup* group, int index)
{
    // An exclusive group refuses to uncheck its checked button, so index -1 could not clear it
    // without this.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

int COptionsDlgPage::GetRadioIndex(QButtonGroup* group)
{
    return group->checkedId();
}

void COptionsDlgPage::SetCheck(QCheckBox* box, int value)
{
    box->setChecked(value != 0);
}

int COptionsDlgPage::GetCheck(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

// The options-page base: construction and control look-up by id.
#include "OptionBlocksPage.h"

#include "AppSettings.h"

#include <stdexcept>

// Pages keep a settings pointer that is checked once here, so GetSettings can return a reference,
// and they find controls by numeric ids stored as decimal object names.
COptionsPage::COptionsPage(int resourceId, QWidget* parent, CAppSettings* settings)
    : QWidget(parent), m_resourceId(resourceId), m_settings(settings != nullptr ? settings : GetAppSettings())
{
    if (m_settings == nullptr)
        throw std::logic_error("options page built before the settings store exists");
}

QWidget* COptionsPage::GetDlgItem(int id) const
{
    // The search also reaches nested children, so controls inside group boxes are found.
    return findChild<QWidget*>(QString::number(id));
}

void COptionsPage::SetControlId(QWidget* control, int id)
{
    control->setObjectName(QString::number(id));
}

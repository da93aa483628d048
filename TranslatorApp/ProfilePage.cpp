// The profile options page: the subject-context check list, the automatic
// choice and the text kind that sets the profiling threshold.
#include "ProfilePage.h"

#include "AppSettings.h"
#include "EngineSwitches.h"
#include "ShellUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Values travel from the settings store into plain members, from there into the controls, and back
// the same way on saving, when the engine's global switches are set too. LoadFromSettings must run
// before OnInitDialog, which builds the context list and shows the members. TakeControls reads the
// controls back only once that list exists, so a page that was never opened saves what it loaded.
// The checked contexts have no member of their own: they start from g_Contexts and live in the
// list items.
const CContextNameSource* g_contextNames = nullptr;

// The position in this array is the text kind, so the order must match TextKindOfThreshold and
// ThresholdOfTextKind.
const char* const kTextKinds[] = {"tekst luźny", "tekst ukierunkowany", "tekst monotematyczny"};

} // namespace

// Only the pointer is kept, so the source must stay alive while pages can be opened; null goes
// back to numbers as names.
void SetContextNameSource(const CContextNameSource* source) { g_contextNames = source; }
const CContextNameSource* GetContextNameSource() { return g_contextNames; }

CProfilePage::CProfilePage(QWidget* parent, CAppSettings* settings)
    : COptionsPage(kResourceId, parent, settings),
      m_automaticBox(new QCheckBox(QString::fromUtf8("&Automatyczny dobór profilu"), this)),
      m_textKindList(new QComboBox(this)),
      m_contextList(new QListWidget(this))
{
    SetControlId(m_automaticBox, kIdAutomatic);
    SetControlId(m_textKindList, kIdTextKind);
    SetControlId(m_contextList, kIdContextList);
    for (const char* kind : kTextKinds)
        m_textKindList->addItem(QString::fromUtf8(kind));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_automaticBox);
    layout->addWidget(m_textKindList);
    layout->addWidget(m_contextList);
    // clicked comes from the user and not from setChecked, so FillControls does not set this off.
    connect(m_automaticBox, &QCheckBox::clicked, this, [this] {
        TakeControls();
        ApplyAutomaticRule();
    });
    connect(m_contextList, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// The limits are 33 and 66: 32 gives kind 0, 33 and 65 give 1, 66 gives 2.
int CProfilePage::TextKindOfThreshold(int hundredths)
{
    if (hundredths < 33)
        return 0;
    return hundredths < 66 ? 1 : 2;
}

// Each value maps back to its own kind (0, 50 and 100 hundredths). A stored 0.4 loads as kind 1
// and is therefore saved as 0.5.
double CProfilePage::ThresholdOfTextKind(int kind)
{
    if (kind == 0)
        return 0.0;
    return kind == 1 ? 0.5 : 1.0;
}

void CProfilePage::LoadFromSettings()
{
    CAppSettings& settings = GetSettings();
    m_automatic = settings.m_autoContext;
    m_threshold = int(settings.m_profilingThreshold * 100);
    m_textRange = int(settings.m_profilingTextRange * 100);
    m_textKind = TextKindOfThreshold(m_threshold);
}

BOOL CProfilePage::OnInitDialog()
{
    m_contextList->clear();
    const CContextNameSource* names = GetContextNameSource();
    for (int context = 0; context < kContextNames; ++context) {
        QString name = names != nullptr ? QStringFromCp1250(names->GetContextName(context)) : QString::number(context);
        auto* item = new QListWidgetItem(name, m_contextList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The context number travels with the item, so reading the selection depends on neither
        // the row nor the label.
        item->setData(Qt::UserRole, context);
        const bool active = std::find(g_Contexts.begin(), g_Contexts.end(), context) != g_Contexts.end();
        item->setCheckState(active ? Qt::Checked : Qt::Unchecked);
    }
    // Set before the controls are filled and used: from here on TakeControls trusts what they
    // show.
    m_listFilled = true;
    FillControls();
    ApplyAutomaticRule();
    return TRUE;
}

// Changes the page only; the store and the engine keep their values until SaveToSettings. The text
// kind is not reset.
void CProfilePage::OnDefaults()
{
    m_automatic = 0;
    for (int row = 0; row < m_contextList->count(); ++row)
        m_contextList->item(row)->setCheckState(Qt::Unchecked);
    FillControls();
    ApplyAutomaticRule();
}

std::vector<int> CProfilePage::GetSelectedContexts()
{
    TakeControls();
    std::vector<int> contexts;
    for (int row = 0; row < m_contextList->count(); ++row) {
        QListWidgetItem* item = m_contextList->item(row);
        if (item->checkState() == Qt::Checked)
            contexts.push_back(item->data(Qt::UserRole).toInt());
    }
    return contexts;
}

void CProfilePage::SaveToSettings()
{
    CAppSettings& settings = GetSettings();
    TakeControls();
    settings.m_autoContext = m_automatic;
    g_AutoContext = m_automatic;
    settings.m_profilingThreshold = ThresholdOfTextKind(m_textKind);
    g_ProfilingThreshold = settings.m_profilingThreshold;
    g_ProfilingTextRange = settings.m_profilingTextRange;
    // A page whose list was never shown has no checks to hand over: the
    // active contexts stay as they are.
    if (m_listFilled)
        g_Contexts = GetSelectedContexts();
}

void CProfilePage::FillControls()
{
    m_automaticBox->setChecked(m_automatic != 0);
    m_textKindList->setCurrentIndex(std::clamp(m_textKind, 0, 2));
}

void CProfilePage::TakeControls()
{
    // Before OnInitDialog the box is unchecked and the combo stands at its first entry; reading
    // them would overwrite the loaded values.
    if (!m_listFilled)
        return;
    m_automatic = m_automaticBox->isChecked() ? 1 : 0;
    m_textKind = m_textKindList->currentIndex() < 0 ? 0 : m_textKindList->currentIndex();
}

// Exactly one of the two is enabled: the text kind with the automatic choice, the context list
// without it.
void CProfilePage::ApplyAutomaticRule()
{
    m_textKindList->setEnabled(m_automatic != 0);
    m_contextList->setEnabled(m_automatic == 0);
}

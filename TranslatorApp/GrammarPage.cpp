// The grammar options page: two radio groups bound to the grammar options.
#include "GrammarPage.h"

#include "AppSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shows two groups of radio buttons and ties each to an integer selection that is loaded from and
// saved to the grammar options. A text's place in its array is the selection value, so reordering
// the texts changes what a saved number means. LoadFromSettings fills the members only;
// OnInitDialog then checks the matching buttons, so loading has to come first. Later clicks update
// the members directly, and SaveToSettings writes them back.
const char* const kYouTexts[CGrammarPage::kYouChoices] = {
    "Automatyczne", "ty (on)", "ty (ona)", "wy (oni)", "wy (one)", "Automatyczne, duża litera", "Ty (on)",
    "Ty (ona)", "Wy (oni)", "Wy (one)", "Pan", "Pani", "Panowie", "Panie", "Państwo"};
const char* const kITexts[CGrammarPage::kIChoices] = {"Automatyczne", "ja (on)", "ja (ona)"};

// Checks the button of selection (none for an out-of-range one).
void ShowSelection(QButtonGroup* group, int firstId, int selection)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // buttons are set. With selection -1 no id matches and all buttons end up unchecked; with 10
    // and first id 1300, button 1310 ("Pan") is checked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == firstId + selection);
    group->setExclusive(true);
}

} // namespace

CGrammarPage::CGrammarPage(QWidget* parent, CAppSettings* settings)
    : COptionsPage(kResourceId, parent, settings), m_youGroup(new QButtonGroup(this)), m_iGroup(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    auto makeGroup = [&](const char* pronoun, QButtonGroup* group, int firstId, const char* const* texts,
                         int count, int& member) {
        auto* box = new QGroupBox(QString::fromUtf8("Tłumaczenie zaimka \" %1 \"").arg(pronoun), this);
        auto* column = new QVBoxLayout(box);
        for (int i = 0; i < count; ++i) {
            auto* button = new QRadioButton(QString::fromUtf8(texts[i]), box);
            SetControlId(button, firstId + i);
            group->addButton(button, firstId + i);
            column->addWidget(button);
        }
        // Captures the page's own field by reference, which outlives this constructor, and firstId
        // by value, which does not. Clicking id 1322 in the second group stores 1322 - 1320 = 2.
        connect(group, &QButtonGroup::idClicked, this, [&member, firstId](int id) { member = id - firstId; });
        layout->addWidget(box);
    };
    makeGroup("YOU", m_youGroup, kFirstYouButton, kYouTexts, kYouChoices, m_translateYou);
    makeGroup("I", m_iGroup, kFirstIButton, kITexts, kIChoices, m_translateI);
}

void CGrammarPage::LoadFromSettings()
{
    const CGrammarParams& params = GetSettings().GetGrammarParams();
    m_translateI = params.m_translateI;
    m_translateYou = params.m_translateYou;
}

void CGrammarPage::SaveToSettings()
{
    CGrammarParams& params = GetSettings().GetGrammarParams();
    params.m_translateI = m_translateI;
    params.m_translateYou = m_translateYou;
    // Runs after both fields are written, so that it works on the new pair.
    params.Apply();
}

BOOL CGrammarPage::OnInitDialog()
{
    ShowSelections();
    return TRUE;
}

void CGrammarPage::OnDefaults()
{
    m_translateYou = 0;
    m_translateI = 0;
    ShowSelections();
}

void CGrammarPage::ShowSelections()
{
    ShowSelection(m_youGroup, kFirstYouButton, m_translateYou);
    ShowSelection(m_iGroup, kFirstIButton, m_translateI);
}

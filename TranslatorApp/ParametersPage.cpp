// The parameters options page: four check boxes bound to the translation options.
#include "ParametersPage.h"

#include "AppSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

// Shows four translation options as check boxes and carries them between the settings and the
// page's int members. LoadFromSettings fills the members, OnInitDialog shows them, a click copies
// the boxes back, and SaveToSettings writes the members out. OnInitDialog does not load anything
// itself, so LoadFromSettings has to come first. m_polReqOn has no box: it passes through
// unchanged unless OnDefaults clears it.
CParametersPage::CParametersPage(QWidget* parent, CAppSettings* settings) : COptionsPage(kResourceId, parent, settings)
{
    auto* layout = new QVBoxLayout(this);
    auto* words = new QGroupBox(QString::fromUtf8("Nie tłumacz i ignoruj przy sprawdzaniu pisowni"), this);
    auto* wordsLayout = new QVBoxLayout(words);
    auto makeBox = [this](QWidget* parentBox, QVBoxLayout* into, int id, const char* text) {
        auto* box = new QCheckBox(QString::fromUtf8(text), parentBox);
        SetControlId(box, id);
        into->addWidget(box);
        return box;
    };
    m_allCapitalized = makeBox(words, wordsLayout, kIdAllCapitalized, "Wyrazy pisane &wielkimi literami (np. KORVALEN)");
    m_firstCapitalized =
        makeBox(words, wordsLayout, kIdFirstCapitalized, "Wyrazy pisane &z wielkiej litery (np. Glimmerwick)");
    m_capitalizedPronouns = makeBox(words, wordsLayout, kIdCapitalizedPronouns, "z &wyjątkiem zaimków (You, Him)");
    layout->addWidget(words);
    auto* sentences = new QGroupBox(QString::fromUtf8("Podział na zdania"), this);
    auto* sentencesLayout = new QVBoxLayout(sentences);
    m_newLine = makeBox(sentences, sentencesLayout, kIdNewLineBreak, "&Traktuj znak nowej linii jako koniec zdania");
    layout->addWidget(sentences);

    // The clicked signal comes from the user and not from setChecked. With toggled, the first
    // setChecked in ShowValues would run TakeValues and overwrite members whose boxes are not yet
    // set.
    connect(m_firstCapitalized, &QCheckBox::clicked, this, [this] {
        TakeValues();
        UpdateEnabling();
    });
    for (QCheckBox* box : {m_allCapitalized, m_capitalizedPronouns, m_newLine})
        connect(box, &QCheckBox::clicked, this, [this] { TakeValues(); });
}

void CParametersPage::LoadFromSettings()
{
    const CTranslationParams& params = GetSettings().GetTranslationParams();
    m_dontTranslateAllCapitalized = params.m_dontTranslateAllCapitalized;
    m_dontTranslateFirstCapitalized = params.m_dontTranslateFirstCapitalized;
    m_translateFirstCapitalizedPron = params.m_translateFirstCapitalizedPron;
    m_polReqOn = params.m_polReqOn;
    m_newLineBreak = params.m_newLineBreak;
}

void CParametersPage::SaveToSettings()
{
    CTranslationParams& params = GetSettings().GetTranslationParams();
    params.m_dontTranslateAllCapitalized = m_dontTranslateAllCapitalized;
    params.m_dontTranslateFirstCapitalized = m_dontTranslateFirstCapitalized;
    params.m_translateFirstCapitalizedPron = m_translateFirstCapitalizedPron;
    params.m_polReqOn = m_polReqOn;
    params.m_newLineBreak = m_newLineBreak;
    // Comes last, so that Apply works on the complete set of new values.
    params.Apply();
}

BOOL CParametersPage::OnInitDialog()
{
    ShowValues();
    UpdateEnabling();
    return TRUE;
}

// Changes only the members and the boxes; the settings keep their old values until SaveToSettings.
// UpdateEnabling is called by hand because setChecked triggers no click handler.
void CParametersPage::OnDefaults()
{
    m_dontTranslateAllCapitalized = 1;
    m_dontTranslateFirstCapitalized = 0;
    m_translateFirstCapitalizedPron = 0;
    m_polReqOn = 0;
    m_newLineBreak = 1;
    ShowValues();
    UpdateEnabling();
}

// Any non-zero value shows as checked, so a stored 2 becomes 1 once a click runs TakeValues.
void CParametersPage::ShowValues()
{
    m_allCapitalized->setChecked(m_dontTranslateAllCapitalized != 0);
    m_firstCapitalized->setChecked(m_dontTranslateFirstCapitalized != 0);
    m_capitalizedPronouns->setChecked(m_translateFirstCapitalizedPron != 0);
    m_newLine->setChecked(m_newLineBreak != 0);
}

// Reads the pronoun box even while it is disabled, so its choice survives switching the box above
// off and on.
void CParametersPage::TakeValues()
{
    m_dontTranslateAllCapitalized = m_allCapitalized->isChecked() ? 1 : 0;
    m_dontTranslateFirstCapitalized = m_firstCapitalized->isChecked() ? 1 : 0;
    m_translateFirstCapitalizedPron = m_capitalizedPronouns->isChecked() ? 1 : 0;
    m_newLineBreak = m_newLine->isChecked() ? 1 : 0;
}

// The pronoun exception only matters when capitalized words are skipped. The state is read from
// the box and not the member, so ShowValues must run before this.
void CParametersPage::UpdateEnabling()
{
    m_capitalizedPronouns->setEnabled(m_firstCapitalized->isChecked());
}

// CProfilePage: the options page "Profil tłumaczenia" that chooses the subject
// contexts the dictionaries prefer, or leaves their choice to the program.
#pragma once
#include "OptionBlocksPage.h"

#include "CString.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

// Where the page takes the names of the subject contexts from (the
// application object implements it; without one a context shows its number).
class CContextNameSource {
public:
    virtual ~CContextNameSource() = default;
    // The context's name with grammatical labels off.
    virtual CString GetContextName(int context) const = 0;
};
void SetContextNameSource(const CContextNameSource* source);
const CContextNameSource* GetContextNameSource();

class CProfilePage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 3051;
    static constexpr int kIdAutomatic = 3053;
    static constexpr int kIdContextList = 3052;
    static constexpr int kIdTextKind = 1014;
    static constexpr int kContextNames = 34; // contexts 0..33 are listed

    explicit CProfilePage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    void LoadFromSettings() override;
    // Automatic choice, threshold (from the text kind), text range and the
    // checked contexts into the store and the engine switches.
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    void OnDefaults() override;

    // The item data of every checked context, in list order.
    std::vector<int> GetSelectedContexts();

    // Text kind of a threshold in hundredths, and the threshold of a kind.
    static int TextKindOfThreshold(int hundredths);
    static double ThresholdOfTextKind(int kind);

    int m_automatic = 0;
    int m_threshold = 0; // hundredths
    int m_textRange = 0; // hundredths
    int m_textKind = 0;

private:
    void FillControls();
    void TakeControls();
    void ApplyAutomaticRule();

    QCheckBox* m_automaticBox;
    QComboBox* m_textKindList;
    QListWidget* m_contextList;
    bool m_listFilled = false;
};

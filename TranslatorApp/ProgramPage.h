// CProgramPage: the options page "Program" (result-file suffix, window
// memory, start direction, save prompt, splash, start document).
#pragma once
#include "OptionsPageBase.h"

#include "CString.h"

// Holds the page's values as public members beside the private controls that show them; UpdateData
// carries them across in either direction, and ApplyToSettings writes the members to the store.
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class CProgramPage : public COptionsDlgPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 2630;
    // In characters, applied to the edit box by OnInitDialog.
    static constexpr int kSuffixLimit = 30;

    explicit CProgramPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    BOOL OnInitDialog() override;
    void OnDefaults() override;
    void UpdateData(BOOL saveAndValidate) override;
    void ApplyToSettings() override;

    // Removes the characters a file name cannot hold (* ? | : " tab CR \ / < >).
    static CString RemoveForbiddenChars(const CString& suffix);
    static bool HasForbiddenChars(const CString& suffix);

    QRadioButton* m_directionRadio; // 2423
    CString m_defaultSuffix;
    int m_rememberSizes = 0;
    // Radio index: 0 English to Polish, 1 Polish to English; -1 until OnInitDialog loads it.
    int m_directionOnStart = -1;
    int m_askToSave = 0;
    int m_showSplash = 0;
    // Radio index: 0 opens a new document, 1 the last one used.
    int m_lastDocumentOnStart = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSuffixChanged();
    void OnSuffixKillFocus();
    void ApplyEnablingRule();

    QLineEdit* m_suffixEdit;
    QCheckBox* m_rememberCheck;
    QCheckBox* m_askCheck;
    QCheckBox* m_splashCheck;
    QGroupBox* m_directionBox;
    QButtonGroup* m_directionGroup;
    QButtonGroup* m_startDocGroup;
    // True while the code itself sets the suffix text, so that OnSuffixChanged returns at once.
    bool m_inSuffixChange = false;
    bool m_inKillFocus = false;
};

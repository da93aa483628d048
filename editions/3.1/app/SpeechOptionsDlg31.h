// Edition31::CSpeechOptionsDlg31: the speech options dialog of DV (1004
// "Opcje syntezy"): the shared dialog with the 3.1 control ids and sample.
#pragma once
#include "SpeechOptionsDlg.h"

namespace Edition31 {

class CSpeechOptionsDlg31 : public CSpeechOptionsDlg {
public:
    enum {
        IDD = 1004,
        IDC_SAMPLE = 1002,
        IDC_TEST = 1007,
        IDC_VOICE = 1074,
        IDC_RATE = 1077,
        IDC_FORMAT = 1075,
        IDC_VOLUME = 1078,
        IDC_DEFAULTS = 1006,
    };

    CSpeechOptionsDlg31(CSpeech& speech, QWidget* parent = nullptr);

    // Puts the values the controls show (the speech object's chosen ones)
    // into force on the voice.
    void ApplySettings();

private:
    CSpeech& m_speech31;
};

}  // namespace Edition31

// The speech options dialog of DV.
#include "SpeechOptionsDlg31.h"

#include "Speech31.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace Edition31 {

// Adapts the shared speech dialog to this edition: the constructor sets title, sample text and
// control names on the widgets the base class made, and ApplySettings sends the chosen values to
// the speech object.
CSpeechOptionsDlg31::CSpeechOptionsDlg31(CSpeech& speech, QWidget* parent)
    : CSpeechOptionsDlg(speech, parent), m_speech31(speech)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8("Opcje syntezy"));
    m_strSample = QString::fromUtf8(kSpeechSampleText);
    if (m_editSample) {
        m_editSample->setText(m_strSample);
        m_editSample->setObjectName(QString::number(IDC_SAMPLE));
    }
    if (m_btnTest)
        m_btnTest->setObjectName(QString::number(IDC_TEST));
    if (m_comboVoice)
        m_comboVoice->setObjectName(QString::number(IDC_VOICE));
    if (m_sliderRate)
        m_sliderRate->setObjectName(QString::number(IDC_RATE));
    if (m_comboFormat)
        m_comboFormat->setObjectName(QString::number(IDC_FORMAT));
    if (m_sliderVolume)
        m_sliderVolume->setObjectName(QString::number(IDC_VOLUME));
    // No member is used for this button, so it is found by the base class's number, hence the
    // qualified IDC_DEFAULTS.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->objectName() == QString::number(CSpeechOptionsDlg::IDC_DEFAULTS))
            button->setObjectName(QString::number(IDC_DEFAULTS));
}

// Does nothing while speech is unavailable. Rate and volume are set directly, format and voice
// through their selection handlers.
void CSpeechOptionsDlg31::ApplySettings()
{
    if (!m_speech31.IsAvailable())
        return;
    m_speech31.SetRate(m_speech31.m_nChosenRate);
    m_speech31.SetVolume(static_cast<int>(m_speech31.m_nChosenVolume));
    OnSelChangeFormat();
    OnSelChangeVoice();
}

}  // namespace Edition31

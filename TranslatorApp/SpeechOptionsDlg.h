// CSpeechOptionsDlg: the speech options dialog (voice, rate, format, volume,
// a sample text to test them); every change is in force at once.
#pragma once

#include "Speech.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

class CSpeechOptionsDlg : public QDialog {
public:
    enum {
        IDD = 4444,
        IDC_SAMPLE = 4451,
        IDC_TEST = 4450,
        IDC_VOICE = 4445,
        IDC_RATE = 4446,
        IDC_FORMAT = 4447,
        IDC_VOLUME = 4448,
        IDC_DEFAULTS = 4449,
    };

    CSpeechOptionsDlg(CSpeech& speech, QWidget* parent = nullptr);

    // Selection change of the format list: put the format into force.
    void OnSelChangeFormat();
    // Selection change of the voice list: put the voice into force.
    void OnSelChangeVoice();
    // Scroll notification codes of a slider, numbered as the window system has them.
    enum ScrollCode {
        SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
    };
    // The new slider position for a scroll notification (thumb: the position
    // it carries); an unknown code keeps the position.
    static int ScrollPosition(int code, int position, int minimum, int maximum, int page, int thumb);
    // A scroll notification of the rate slider / the volume slider: moves it
    // and puts the rate / the volume (maximum - position) into force.
    void OnHScroll(int code, int thumb);
    void OnVScroll(int code, int thumb);
    // Back to the rate, volume, format and voice the engine had at start-up.
    void OnDefaults();
    // Speaks the sample text when stopped, stops when speaking.
    void OnTest();

    QPushButton* m_btnTest;
    QLineEdit* m_editSample;
    QSlider* m_sliderVolume;
    QComboBox* m_comboVoice;
    QComboBox* m_comboFormat;
    QSlider* m_sliderRate;
    QString m_strSample = QStringLiteral("She was surprised to see such a strange shell on the sea shore.");

private:
    void OnInitDialog();
    void OnRateMoved(int position);
    void OnVolumeMoved(int position);

    CSpeech& m_speech;
    std::vector<platform::SpeechVoiceToken> m_tokens;  // item data of the voice list
};

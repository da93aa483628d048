// CSpeechSettingsAdapter: hands the settings store the speech object's
// engine values (the defaults) and its chosen values (loaded and saved).
#pragma once

#include "AppSettings.h"
#include "Speech.h"

class CSpeechSettingsAdapter : public CSpeechSettingsLink {
public:
    explicit CSpeechSettingsAdapter(CSpeech& speech) : m_speech(speech) {}

    int GetEngineFormatIndex() const override { return m_speech.m_nEngineFormatIndex; }
    int GetEngineRate() const override { return m_speech.m_nEngineRate; }
    int GetEngineVoiceIndex() const override { return m_speech.m_nEngineVoiceIndex; }
    int GetEngineVolume() const override { return int(m_speech.m_nEngineVolume & 0xFFFF); }
    int GetChosenFormatIndex() const override { return m_speech.m_nChosenFormatIndex; }
    int GetChosenRate() const override { return m_speech.m_nChosenRate; }
    int GetChosenVoiceIndex() const override { return m_speech.m_nChosenVoiceIndex; }
    WORD GetChosenVolume() const override { return WORD(m_speech.m_nChosenVolume); }
    bool IsStarted() const override { return m_speech.IsStarted(); }
    // Only the values are stored: the voice keeps its own until the options dialog sets them.
    void SetChosen(int formatIndex, int rate, int voiceIndex, WORD volume) override
    {
        m_speech.m_nChosenFormatIndex = formatIndex;
        m_speech.m_nChosenRate = rate;
        m_speech.m_nChosenVoiceIndex = voiceIndex;
        m_speech.m_nChosenVolume = volume;
    }

private:
    CSpeech& m_speech;
};

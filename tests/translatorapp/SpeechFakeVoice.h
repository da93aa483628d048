// A recording stand-in for the speech engine's voice, for the speech tests.
#pragma once

#include "SpeechEngine.h"

#include <deque>
#include <string>
#include <vector>

// Its public fields are both script and record: a test sets values and results beforehand and
// afterwards reads what the speech object did. Nothing is played and no thread runs, so speech
// goes on until it is stopped.
class FakeSpeechVoice : public platform::CSpeechVoice {
public:
    // For SetVoice the id follows the name after a colon; text and flags carry data only for
    // Speak.
    struct Call {
        std::string what;
        std::u16string text;
        unsigned flags = 0;
    };

    std::vector<platform::SpeechVoiceToken> voices = {{"en", "English"}, {"pl", "Polish"}};
    // The id differs from the listed "en" only in case, so code that compares ids case-sensitively
    // would see a change of voice.
    platform::SpeechVoiceToken current = {"EN", "English"};
    int rate = 3, volume = 80, outputFormat = 22;
    // A failing result also leaves the value untouched, as a refused call would.
    HRESULT getVoiceResult = S_OK, setVolumeResult = S_OK, setRateResult = S_OK;
    platform::CSpeechAudioOut* output = nullptr;
    unsigned long long interest = 0;
    // Runs only when a test calls it, which makes event delivery synchronous.
    std::function<void()> callback;
    std::deque<std::pair<int, platform::SpeechVoiceStatus>> events;
    platform::SpeechVoiceStatus status;
    std::vector<Call> calls;

    std::vector<platform::SpeechVoiceToken> Voices() const override { return voices; }
    HRESULT GetVoice(platform::SpeechVoiceToken& t) const override
    {
        if (SUCCEEDED(getVoiceResult))
            t = current;
        return getVoiceResult;
    }
    HRESULT SetVoice(const platform::SpeechVoiceToken& t) override
    {
        calls.push_back({"SetVoice:" + t.id.toStdString(), {}, 0});
        current = t;
        return S_OK;
    }
    HRESULT GetRate(int& r) const override { r = rate; return S_OK; }
    HRESULT SetRate(int r) override
    {
        if (SUCCEEDED(setRateResult))
            rate = r;
        return setRateResult;
    }
    HRESULT GetVolume(int& v) const override { v = volume; return S_OK; }
    HRESULT SetVolume(int v) override
    {
        if (SUCCEEDED(setVolumeResult))
            volume = v;
        return setVolumeResult;
    }
    HRESULT GetOutputFormat(int& f) const override { f = outputFormat; return S_OK; }
    HRESULT SetOutput(platform::CSpeechAudioOut* out, bool) override
    {
        // Only the pointer is kept; the output stays owned by the caller.
        output = out;
        calls.push_back({"SetOutput", {}, 0});
        return S_OK;
    }
    HRESULT Speak(const std::u16string& text, unsigned flags) override
    {
        calls.push_back({"Speak", text, flags});
        return S_OK;
    }
    HRESULT Pause() override { calls.push_back({"Pause", {}, 0}); return S_OK; }
    HRESULT Resume() override { calls.push_back({"Resume", {}, 0}); return S_OK; }
    HRESULT GetStatus(platform::SpeechVoiceStatus& s) const override { s = status; return S_OK; }
    HRESULT SetInterest(unsigned long long i) override { interest = i; return S_OK; }
    HRESULT SetNotifyCallback(std::function<void()> cb) override { callback = std::move(cb); return S_OK; }
    bool GetEvent(int& id) override
    {
        if (events.empty())
            return false;
        // The status is stored together with the id, so GetStatus describes the event taken last.
        // False on an empty queue is what ends the caller's loop.
        id = events.front().first;
        status = events.front().second;
        events.pop_front();
        return true;
    }

    // The texts given to Speak (purges excluded).
    std::vector<std::u16string> Spoken() const
    {
        std::vector<std::u16string> out;
        // A purge is also a Speak call and differs only by its flag, so the name alone would count
        // it as text.
        for (const Call& c : calls)
            if (c.what == "Speak" && !(c.flags & platform::SPF_PURGEBEFORESPEAK))
                out.push_back(c.text);
        return out;
    }
    int Purges() const
    {
        int n = 0;
        // The conditional operator binds more loosely than &&, so the whole test selects 1 or 0.
        for (const Call& c : calls)
            n += c.what == "Speak" && (c.flags & platform::SPF_PURGEBEFORESPEAK) ? 1 : 0;
        return n;
    }
};

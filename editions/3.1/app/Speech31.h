// Edition 3.1 speech around the shared speech object: the options dialog's
// sample text and when its command is enabled.
#pragma once

namespace Edition31 {

inline constexpr unsigned kSpeechOptionsCommand = 32905;
inline constexpr const char* kSpeechSampleText = "She was surprised to see so strange a shell on the sea shore.";

// The speech options command is enabled only while speech is available, no
// text is being read and no translation runs.
inline bool IsSpeechOptionsEnabled(bool available, bool stopped, bool translating)
{
    return available && stopped && !translating;
}

} // namespace Edition31

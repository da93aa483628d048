// CPopupDictSettings: the pop-up dictionary's options in section "Settings" of its
// registry key, the autostart entry, the display fonts, and the command-line switches.
#pragma once

#include "WinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A logical font as stored in "Font_list": 60 bytes, the system's layout.
struct CPopupLogFont
{
    int32_t height = 16;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 238;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName = "Arial"; // at most 31 bytes

    std::vector<BYTE> ToBytes() const;
    // False (nothing changed) for data of any size other than 60 bytes.
    bool FromBytes(const std::vector<BYTE>& data);
    bool operator==(const CPopupLogFont&) const = default;
};

// A character format of the entry view as stored in "Font_word", "Font_part", "Font_trans".
struct CPopupCharFormat
{
    static constexpr uint32_t kEffectBold = 1;
    static constexpr uint32_t kEffectItalic = 2;
    static constexpr uint32_t kEffectUnderline = 4;
    static constexpr uint32_t kEffectStrikeOut = 8;
    static constexpr uint32_t kDefaultMask = 0xF800000F;

    uint32_t size = 60;
    uint32_t mask = kDefaultMask;
    uint32_t effects = 0;
    int32_t height = 200; // twips
    int32_t offset = 0;
    uint32_t color = 0;   // 0x00BBGGRR
    uint8_t charSet = 238;
    uint8_t pitchAndFamily = 0;
    std::string faceName = "Arial";

    std::vector<BYTE> ToBytes() const;
    bool FromBytes(const std::vector<BYTE>& data);
    bool operator==(const CPopupCharFormat&) const = default;
};

// The four display fonts and their defaults.
struct CPopupFonts
{
    CPopupLogFont list;
    CPopupCharFormat word;
    CPopupCharFormat part;
    CPopupCharFormat trans;

    static CPopupFonts Defaults();
    // Missing or wrongly sized values keep the defaults.
    void Load();
    void Save() const;
    bool operator==(const CPopupFonts&) const = default;
};

class CPopupDictSettings
{
public:
    static constexpr const char* kKey = "Software\\Korvalen\\Pomirek\\Settings";
    static constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* kRunValue = "PM_ENGLISH";

    int x = 0;
    int y = 0;
    int width = 210;
    int height = 300;
    int alwaysOnTop = 0;
    int minimize = 0;
    int autoStart = 0;
    int listVisible = 0;
    int hotKey = 0;
    int keysHook = 1;
    int mouseHook = 0;
    int fstSnd = 1;
    std::string guiLang;

    // Defaults, with the window centred on a screen of that size.
    explicit CPopupDictSettings(int screenWidth = 1024, int screenHeight = 768);

    bool IsEnglishInterface() const { return guiLang == "English"; }
    void SetEnglishInterface(bool english) { guiLang = english ? "English" : "Polish"; }

    // Reads every value; a missing one is written back with the current value.
    void Load();
    // Writes every value and sets or removes the autostart entry (program path followed by
    // " -minimize"). Returns "" or the message to show (caption "Uwaga!").
    std::string Save(const std::string& programPath) const;
    // The desktop's autostart entry of the program ($XDG_CONFIG_HOME, else
    // ~/.config, + "/autostart/PomirekDict.desktop") and its text.
    static std::string AutostartEntryPath();
    static std::string AutostartEntryText(const std::string& programPath);

    // The command line's switches (a substring search): start minimised, interface
    // language, direction. Returns whether to start minimised.
    bool ApplyCommandLine(const std::string& commandLine);
};

// Registry storage of the pop-up dictionary's options and fonts.
#include "PopupDictSettings.h"

#include "CodePage.h"
#include "Registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using platform::Hive;
using platform::RegKey;
using platform::RegSuccess;

namespace {

// Moves the dictionary's options and fonts between memory and the registry, and keeps the
// autostart entry in step with its option. Options are stored as numbers and a language name,
// fonts as blocks of exactly 60 bytes built from Put32 and PutFace and read back with Get32 and
// GetFace. Loading keeps the current or default value wherever the registry has none.
// ApplyCommandLine changes the same members as Load, so it must run after Load for its switches to
// hold.
void Put32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Lowest byte first, the reverse of Put32. There is no bounds check here: the FromBytes methods
// test for 60 bytes before they call it. The casts keep a high top byte out of the sign bit of
// int.
uint32_t Get32(const std::vector<BYTE>& d, size_t at)
{
    return d[at] | (d[at + 1] << 8) | (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// Writes 32 bytes whatever the name's length, since the block's size depends on it. At most 31
// come from the name, so the last is a terminating zero.
void PutFace(std::vector<BYTE>& out, const std::string& face)
{
    for (size_t i = 0; i < 32; ++i)
        out.push_back(i < face.size() && i < 31 ? static_cast<BYTE>(face[i]) : 0);
}

// Stops at the first zero or after 31 bytes, so a field without a terminator is still read within
// its 32 bytes.
std::string GetFace(const std::vector<BYTE>& d, size_t at)
{
    std::string s;
    for (size_t i = 0; i < 31 && d[at + i]; ++i)
        s += static_cast<char>(d[at + i]);
    return s;
}

// A number of the section: missing values are written back with the current one.
void ReadNumber(RegKey& key, const char* name, int& value)
{
    // Any failed query is treated as a missing value, and value is then left as the caller set it.
    DWORD v = 0;
    // Negative numbers survive the trip through DWORD: the hot-key choice -1 is stored as
    // 0xFFFFFFFF and comes back as -1.
    if (key.QueryDWORDValue(name, v) == RegSuccess)
        value = static_cast<int>(v);
    else
        key.SetDWORDValue(name, static_cast<DWORD>(value));
}

// Any nonzero number becomes 1 in memory. The registry keeps the number it had until Save writes
// the flag.
void ReadFlag(RegKey& key, const char* name, int& value)
{
    ReadNumber(key, name, value);
    value = value ? 1 : 0;
}

} // namespace

// Five 32-bit numbers, eight single bytes and the 32-byte face make 20 + 8 + 32 = 60. The order
// must match the offsets in FromBytes, where the face starts at 28.
std::vector<BYTE> CPopupLogFont::ToBytes() const
{
    std::vector<BYTE> out;
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(escapement));
    Put32(out, static_cast<uint32_t>(orientation));
    Put32(out, static_cast<uint32_t>(weight));
    for (uint8_t b : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily})
        out.push_back(b);
    PutFace(out, faceName);
    return out;
}

bool CPopupLogFont::FromBytes(const std::vector<BYTE>& d)
{
    // The size is the only check, made before the first assignment, so a rejected block leaves the
    // font untouched.
    if (d.size() != 60)
        return false;
    height = static_cast<int32_t>(Get32(d, 0));
    width = static_cast<int32_t>(Get32(d, 4));
    escapement = static_cast<int32_t>(Get32(d, 8));
    orientation = static_cast<int32_t>(Get32(d, 12));
    weight = static_cast<int32_t>(Get32(d, 16));
    italic = d[20];
    underline = d[21];
    strikeOut = d[22];
    charSet = d[23];
    outPrecision = d[24];
    clipPrecision = d[25];
    quality = d[26];
    pitchAndFamily = d[27];
    faceName = GetFace(d, 28);
    return true;
}

// Six 32-bit numbers, two single bytes, the 32-byte face and two bytes of padding make 24 + 2 + 32
// + 2 = 60.
std::vector<BYTE> CPopupCharFormat::ToBytes() const
{
    std::vector<BYTE> out;
    Put32(out, size);
    Put32(out, mask);
    Put32(out, effects);
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(offset));
    Put32(out, color);
    out.push_back(charSet);
    out.push_back(pitchAndFamily);
    PutFace(out, faceName);
    out.push_back(0); // the structure's padding to 60 bytes
    out.push_back(0);
    return out;
}

bool CPopupCharFormat::FromBytes(const std::vector<BYTE>& d)
{
    // As with the list font, only the block's length is tested. The size field inside it is loaded
    // as stored, and the two padding bytes at 58 and 59 are not read.
    if (d.size() != 60)
        return false;
    size = Get32(d, 0);
    mask = Get32(d, 4);
    effects = Get32(d, 8);
    height = static_cast<int32_t>(Get32(d, 12));
    offset = static_cast<int32_t>(Get32(d, 16));
    color = Get32(d, 20);
    charSet = d[24];
    pitchAndFamily = d[25];
    faceName = GetFace(d, 26);
    return true;
}

CPopupFonts CPopupFonts::Defaults()
{
    CPopupFonts f;
    f.word.effects = CPopupCharFormat::kEffectBold;
    // Colours are 0x00BBGGRR, so this is a dark blue and 0x008000 below is a dark green.
    f.word.color = 0x800000;
    f.part.effects = CPopupCharFormat::kEffectItalic;
    f.part.color = 0x008000;
    f.trans.effects = 0;
    f.trans.color = 0;
    return f;
}

void CPopupFonts::Load()
{
    *this = Defaults();
    RegKey key;
    // Opened for reading only, so loading fonts creates no key. Without the key, the defaults set
    // above stay.
    if (key.Open(Hive::CurrentUser, CPopupDictSettings::kKey, platform::RegRead) != RegSuccess)
        return;
    // The buffer is shared by the four queries, and each font uses it only after its own query
    // succeeds.
    std::vector<BYTE> data;
    if (key.QueryBinaryValue("Font_list", data) == RegSuccess)
        list.FromBytes(data);
    if (key.QueryBinaryValue("Font_word", data) == RegSuccess)
        word.FromBytes(data);
    if (key.QueryBinaryValue("Font_part", data) == RegSuccess)
        part.FromBytes(data);
    if (key.QueryBinaryValue("Font_trans", data) == RegSuccess)
        trans.FromBytes(data);
}

void CPopupFonts::Save() const
{
    // A key that cannot be created ends the save without any report to the caller.
    RegKey key;
    if (key.Create(Hive::CurrentUser, CPopupDictSettings::kKey) != RegSuccess)
        return;
    auto put = [&key](const char* name, const std::vector<BYTE>& d) {
        key.SetBinaryValue(name, d.data(), static_cast<DWORD>(d.size()));
    };
    put("Font_list", list.ToBytes());
    put("Font_word", word.ToBytes());
    put("Font_part", part.ToBytes());
    put("Font_trans", trans.ToBytes());
}

// The 210 and 300 repeat the default width and height from the class and must change with them.
// The default screen of 1024 x 768 gives x = 407 and y = 234.
CPopupDictSettings::CPopupDictSettings(int screenWidth, int screenHeight)
    : x((screenWidth - 210) / 2), y((screenHeight - 300) / 2)
{
}

void CPopupDictSettings::Load()
{
    RegKey key;
    // Created rather than opened, because missing values are written back during the load. If that
    // fails, the members keep what they held.
    if (key.Create(Hive::CurrentUser, kKey) != RegSuccess)
        return;
    ReadNumber(key, "X", x);
    ReadNumber(key, "Y", y);
    ReadNumber(key, "WIDTH", width);
    ReadNumber(key, "HEIGHT", height);
    ReadFlag(key, "AlwaysOnTop", alwaysOnTop);
    ReadFlag(key, "Minimize", minimize);
    ReadFlag(key, "AutoStart", autoStart);
    ReadFlag(key, "ListVisible", listVisible);
    ReadNumber(key, "HotKey", hotKey);
    ReadNumber(key, "KeysHook", keysHook);
    ReadNumber(key, "MouseHook", mouseHook);
    ReadNumber(key, "FstSnd", fstSnd);
    CString lang;
    // An empty stored name counts as missing, so the current guiLang is kept and written back.
    if (key.QueryStringValue("GuiLang", lang) == RegSuccess && !lang.IsEmpty())
        guiLang = lang.str();
    else
        key.SetStringValue("GuiLang", guiLang.c_str());
}

std::string CPopupDictSettings::Save(const std::string& programPath) const
{
    {
        // Failure to write the options is not reported. The messages this method returns concern
        // the autostart setting alone.
        RegKey key;
        if (key.Create(Hive::CurrentUser, kKey) == RegSuccess) {
            const std::pair<const char*, int> numbers[] = {
                {"X", x}, {"Y", y}, {"WIDTH", width}, {"HEIGHT", height}, {"AlwaysOnTop", alwaysOnTop},
                {"Minimize", minimize}, {"AutoStart", autoStart}, {"ListVisible", listVisible}, {"HotKey", hotKey},
                {"KeysHook", keysHook}, {"MouseHook", mouseHook}, {"FstSnd", fstSnd}};
            for (const auto& [name, value] : numbers)
                key.SetDWORDValue(name, static_cast<DWORD>(value));
            // Any guiLang other than "English" is stored as "Polish", the same test that
            // IsEnglishInterface makes.
            key.SetStringValue("GuiLang", IsEnglishInterface() ? "English" : "Polish");
        }
    }
    RegKey run;
    if (run.Create(Hive::CurrentUser, kRunKey) != RegSuccess)
        return CP1250("Błąd dostępu do klucza rejestru. Nie można ustawić opcji autostartu programu.");
    // The desktop starts the programs of its autostart folder; the Run value
    // is kept beside it for the programs that read it.
    const std::string entry = AutostartEntryPath();
    // Collects the errors of the file steps below, so they are reported through the returned
    // message instead of an exception.
    std::error_code ec;
    if (autoStart) {
        // The path is cut to 999 bytes, both here and in the desktop entry. The switch is the one
        // ApplyCommandLine looks for when the program is started this way.
        const std::string value = programPath.substr(0, 999) + " -minimize";
        if (run.SetStringValue(kRunValue, value.c_str()) != RegSuccess)
            return CP1250("Nie można ustawić opcji autostartu programu w rejestrze systemu.");
        std::filesystem::create_directories(std::filesystem::path(entry).parent_path(), ec);
        // The text goes to a temporary file in the same folder and is then renamed, so a failed
        // write does not leave a half-written entry in place of the old one.
        const std::string temporary = entry + ".tmp";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(temporary, std::ios::trunc);
            out << AutostartEntryText(programPath.substr(0, 999));
            // Flushing brings out write errors while they can still be acted on. A file that could
            // not be opened also fails here, which covers a missing folder.
            if (!out.flush())
                ec = std::make_error_code(std::errc::io_error);
        }
        if (!ec)
            std::filesystem::rename(temporary, entry, ec);
        if (ec) {
            // This call overwrites ec, so the error code is gone afterwards and the message is a
            // fixed text.
            std::filesystem::remove(temporary, ec);
            return CP1250("Nie można ustawić opcji autostartu programu w rejestrze systemu.");
        }
    } else {
        run.DeleteValue(kRunValue); // a missing value is no error
        // A file that does not exist is no error for remove, and ec is not looked at, so switching
        // autostart off returns the empty string.
        std::filesystem::remove(entry, ec);
    }
    return {};
}

std::string CPopupDictSettings::AutostartEntryPath()
{
    // Only an absolute path is accepted. If the variable is unset or relative, HOME decides:
    // /home/user gives /home/user/.config/autostart/PomirekDict.desktop. The folder is not created
    // here; Save does that.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    else
        folder = "/tmp";
    return folder + "/autostart/PomirekDict.desktop";
}

std::string CPopupDictSettings::AutostartEntryText(const std::string& programPath)
{
    // Exec quoting of desktop entries: the path in double quotes with ", `,
    // $ and \ escaped.
    std::string quoted = "\"";
    // A path /opt/a$b becomes "/opt/a\$b" in the Exec line. The switch follows the closing quote,
    // so it is passed as a separate argument.
    for (char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return "[Desktop Entry]\nType=Application\nName=Pomirek\nComment=Pop-up dictionary\nExec=" + quoted +
           " -minimize\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

bool CPopupDictSettings::ApplyCommandLine(const std::string& commandLine)
{
    auto has = [&commandLine](const char* option) { return commandLine.find(option) != std::string::npos; };
    // The result is returned without changing minimize, so a one-time switch is not stored by a
    // later Save. The language and direction switches below do change members, which Save would
    // write.
    const bool startMinimised = minimize != 0 || has("-minimize");
    // The checks run in a fixed order and the last match wins, wherever the switches stand on the
    // line. With both -gui_polish and -gui_english the interface is Polish, and with both -engpol
    // and -poleng fstSnd ends as 0.
    if (has("-gui_english"))
        SetEnglishInterface(true);
    if (has("-gui_polish"))
        SetEnglishInterface(false);
    if (has("-guienglish"))
        SetEnglishInterface(true);
    if (has("-guipolish"))
        SetEnglishInterface(false);
    if (has("-engpol"))
        fstSnd = 1;
    if (has("-poleng"))
        fstSnd = 0;
    return startMinimised;
}

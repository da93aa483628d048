// The patcher's update run without a window: start-up checks, the update
// worker's steps and the outcome, talking to the dialog through a host.
#pragma once
#include <string>

// Product texts of the program (they hold no key and pass the string table
// unchanged).
inline constexpr const char* kProductName = "Dravolin";
inline constexpr const char* kProductEdition = "Dravolin 3.1";
inline constexpr const char* kTargetEdition = "3.2";
inline constexpr const char* kProductKey = "SOFTWARE\\Korvalen\\Dravolin 3";
inline constexpr const char* kCdLabel = "DV31";
// The private message that brings the outcome to the main dialog.
inline constexpr int kUpdateDoneMessage = 0x0400 + 100;

// Outcomes posted to the dialog.
enum UpdateOutcome { OutcomeSkipped = 1, OutcomeUpdated = 2, OutcomeFailed = 3 };

// What the update needs of its dialog. Called on the worker thread; the
// window side marshals to its own thread.
class IPatcherHost {
public:
    enum Buttons { ButtonsOk, ButtonsRetryCancel, ButtonsYesNo };
    enum Icon { IconInformation, IconWarning, IconError, IconQuestion };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerRetry = 4, AnswerYes = 6, AnswerNo = 7 };

    virtual ~IPatcherHost() = default;
    // Texts are code page 1250.
    virtual int MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) = 0;
    virtual void Progress(int overall, int file, const char* fileName, const char* status) = 0;
    virtual void PostOutcome(int outcome) = 0;
    virtual void Sleep(int milliseconds) = 0;
};

struct UpdateSettings {
    std::string programPath;  // the patcher's own file, carrying the pack
    std::string expectedCdProgramCrc; // "\"XXXXXXXX\"" of the edition's program on the disc
};

// The CRC text of the disc's program file that the update data was made
// against: the CRC that patch.scr of the registered pack checks for "DV"
// (CheckFile), else the build setting.
std::string DefaultCdProgramCrc();

// The patcher's start-up before its window: registers the pack of the
// program file, loads its string table (the built-in texts when the pack
// holds none, as with a damaged pack) and fills the settings.
UpdateSettings PreparePatcher(const std::string& programPath);

// The text of key, with %1 and %2 filled in (code page 1250).
std::string FormatKey(const char* key, const std::string& a1 = std::string(), const std::string& a2 = std::string());

// The worker's whole run; returns the outcome it posted.
int UpdateThreadProc(IPatcherHost& host, const UpdateSettings& settings);

// True when the whole command line is "-force" (case ignored).
bool IsForceCommandLine(const std::string& commandLine);

namespace platform { class SharedCounter; }
// Takes the one running-copy slot of the counter; false (slot given back)
// when another copy holds it.
bool CheckSingleInstance(platform::SharedCounter& counter);

// The patcher's update worker: the checks before the run, the script run and
// the recording of the new update level.
#include "PatcherUpdate.h"

#include "PackFile.h"
#include "PatchEngine.h"
#include "PatcherSystem.h"
#include "Script.h"
#include "StringTable.h"

#include "CodePage.h"
#include "SharedCounter.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <unistd.h>

#ifndef NORVUK_CD_PROGRAM_CRC
#define NORVUK_CD_PROGRAM_CRC "00000000"
#endif

// Parses the script without running it. The pack must be registered first, since CScript reads
// through PackFopen. The search covers the top-level calls, not the blocks below them, and the
// first match wins.
std::string DefaultCdProgramCrc()
{
    CScript script("patch.scr");
    CScriptCall* decls = nullptr;
    int error = 0;
    // With nested false the declarations stay in decls, so both lists are this function's to
    // delete.
    CScriptCall* calls = script.Parse(decls, error, false);
    delete decls;
    std::string crc;
    // After a parse error the loop is skipped and the build setting is used, yet the partial list
    // is still freed below.
    for (const CScriptCall* c = error ? nullptr : calls; c && crc.empty(); c = c->next)
        if (::strcasecmp(c->name.c_str(), "checkfile") == 0 && ::strcasecmp(c->StringArg(0).c_str(), "DV") == 0) {
            char text[16];
            // Brings the script's hex text to eight capital digits, because CompareFileCrc
            // compares text: "1a2b3c" becomes "001A2B3C".
            std::snprintf(text, sizeof text, "%08lX", std::strtoul(c->StringArg(1).c_str(), nullptr, 16));
            crc = text;
        }
    delete calls;
    return "\"" + (crc.empty() ? std::string(NORVUK_CD_PROGRAM_CRC) : crc) + "\"";
}

UpdateSettings PreparePatcher(const std::string& programPath)
{
    // Comes first because the string table and patch.scr are both read out of the registered pack.
    OpenPack(programPath.c_str());
    LoadStringTable("Strings.scr");
    // A pack that cannot be read holds no texts: the built-in ones stand in,
    // so that no window shows a bare key.
    if (GetStringCount() == 0)
        LoadBuiltinStringTable();
    UpdateSettings settings;
    settings.programPath = programPath;
    settings.expectedCdProgramCrc = DefaultCdProgramCrc();
    return settings;
}

std::string FormatKey(const char* key, const std::string& a1, const std::string& a2)
{
    return FormatMessageInserts(LookupString(key), a1, a2);
}

bool IsForceCommandLine(const std::string& commandLine)
{
    return ::strcasecmp(commandLine.c_str(), "-force") == 0;
}

namespace {

// How a run ended. Every return path of RunChecksAndScript gives one back, so that logging,
// message and posting happen in one place, UpdateThreadProc.
struct Ending {
    std::string message;
    IPatcherHost::Icon icon;
    int outcome;
};

Ending Fail(const char* key)
{
    return {FormatKey(key, kProductEdition, kProductName), IPatcherHost::IconError, OutcomeFailed};
}

Ending Aborted()
{
    return {FormatKey("&IDS_UPDATE_ABORTED&", kProductEdition), IPatcherHost::IconWarning, OutcomeSkipped};
}

// The log beside the patcher when the installation folder is unknown or
// cannot take it, so that the final message's "patch.log" exists.
FILE* OpenFallbackLog(const UpdateSettings& settings)
{
    const size_t slash = settings.programPath.rfind('/');
    if (slash != std::string::npos)
        if (FILE* f = std::fopen((settings.programPath.substr(0, slash + 1) + "patch.log").c_str(), "w"))
            return f;
    return std::fopen("patch.log", "w");
}

// Runs the checks in order, then the script, then records the new level; the first check that
// fails ends the run. log is an output: it is opened here, can stay null, and is closed by the
// caller, so the early returns need no clean-up.
Ending RunChecksAndScript(IPatcherHost& host, const UpdateSettings& settings, FILE*& log)
{
    const std::string caption = FormatKey("&IDS_TITLE&", kProductName);
    host.Progress(0, 0, nullptr, LookupString("&IDS_PROGRESS_INIT&"));
    host.Sleep(500);

    // The zeroed buffer and the size less one leave a terminating zero behind a value that fills
    // it.
    char buf[261] = {};
    if (ReadHklmString(kProductKey, "DestinationPath", buf, sizeof buf - 1) != 0) {
        log = OpenFallbackLog(settings);
        if (log)
            std::fprintf(log, "ERROR: the installation folder is not in the registry (%s\\DestinationPath)\n",
                         kProductKey);
        return Fail("&IDS_ERR_NO_REG_KEY&");
    }
    const std::string install = buf;
    log = std::fopen(ResolveFallbackPath(MakeFullPath(install, "patch.log"), true).c_str(), "w");
    if (!log)
        log = OpenFallbackLog(settings);
    if (log) {
        std::fprintf(log, "Installation folder: %s\n", install.c_str());
        std::fflush(log);
    }

    char version[261] = {};
    if (ReadHklmString(kProductKey, "Version", version, sizeof version - 1) != 0
        || ::strcasecmp(version, "3.1") != 0)
        return Fail("&IDS_ERR_VERSION&");

    // The source of the update: the disc's Setup folder; without the disc,
    // the installation itself when its 3.1 program is the one the update
    // was made against (the CRC proves it), as setup installed it.
    std::string source;
    // Each Retry looks again for the disc and then for a matching installation, so mounting the
    // disc while the box is open is enough. Any answer other than Retry ends the run as skipped.
    for (;;) {
        const std::string cd = FindCdDrive(kCdLabel);
        if (!cd.empty()) {
            source = cd;
            AppendBackslash(source);
            source += "Setup";
            break;
        }
        if (IsDirectory(install) && CompareFileCrc(install, "DV", settings.expectedCdProgramCrc)) {
            source = install;
            break;
        }
        if (host.MessageBox(FormatKey("&IDS_ERR_NO_CD&", kProductEdition), caption, IPatcherHost::ButtonsRetryCancel,
                            IPatcherHost::IconError)
            != IPatcherHost::AnswerRetry)
            return Aborted();
    }
    if (log) {
        std::fprintf(log, "Source folder: %s\n", source.c_str());
        std::fflush(log);
    }

    // Still needed at this point: when a disc was found, the installation folder has not been
    // looked at yet.
    if (!IsDirectory(install))
        return Fail("&IDS_ERR_NO_PROGRAM_DIR&");
    GrantAccessTree(install.c_str(), nullptr); // result not checked, as designed
    if (!FileExistsInDir(install, "DV") && !FileExistsInDir(install, "PomirekDict"))
        return Fail("&IDS_ERR_NO_PROGRAM&");
    // Tested afresh after each Retry. A missing file counts as not in use, so an installation with
    // just one of the programs passes.
    while (IsFileInUse(install, "DV") || IsFileInUse(install, "PomirekDict")
           || IsFileInUse(install, "SK3")) {
        if (host.MessageBox(FormatKey("&IDS_ERR_PROGRAM_RUNNING&", kProductEdition), caption,
                            IPatcherHost::ButtonsRetryCancel, IPatcherHost::IconError)
            != IPatcherHost::AnswerRetry)
            return Aborted();
    }
    if (!IsDirectory(source))
        return Fail("&IDS_ERR_NO_CD_DIR&");
    // A disc was accepted by its label alone; this check ties its program to the one the update
    // data expects.
    if (!CompareFileCrc(source, "DV", settings.expectedCdProgramCrc))
        return Fail("&IDS_ERR_NO_CD_EXE&");

    char patch[261] = {};
    // Compared as text: a recorded "3.2" or "3.3" asks before going on, "3.1" does not, and with a
    // missing value no question is put.
    if (ReadHklmString(kProductKey, "Patch", patch, sizeof patch - 1) == 0 && ::strcasecmp(patch, kTargetEdition) >= 0) {
        if (host.MessageBox(FormatKey("&IDS_WARNING_NEWER_VERSION&", kProductName), caption, IPatcherHost::ButtonsYesNo,
                            IPatcherHost::IconQuestion)
            != IPatcherHost::AnswerYes)
            return Aborted();
    }

    host.Progress(0, 100, nullptr, LookupString("&IDS_PROGRESS_INIT_DONE&"));
    host.Progress(0, 0, nullptr, LookupString("&IDS_PROGRESS_UPDATING_DATA&"));
    PatchProgressFn progress = [&host](int o, int f, const char* n, const char* s) { host.Progress(o, f, n, s); };
    const int r = RunPatchScript(settings.programPath.c_str(), source.c_str(), install.c_str(), progress,
                                 log ? log : nullptr);
    switch (r) {
    case PatchOk:
        break;
    case PatchCrcSkipped:
        return {LookupString("&IDS_ERR_WRONG_CRC&"), IPatcherHost::IconWarning, OutcomeSkipped};
    case PatchNoSpace:
        return {LookupString("&IDS_ERR_UPDATE_FAILED_DUE_SPACE&"), IPatcherHost::IconError, OutcomeFailed};
    case PatchCrcChanged:
        return {LookupString("&IDS_ERR_WRONG_CRC&"), IPatcherHost::IconError, OutcomeFailed};
    default:
        return {LookupString("&IDS_ERR_GENERIC&"), IPatcherHost::IconError, OutcomeFailed};
    }
    host.Progress(100, 100, nullptr, LookupString("&IDS_PROGRESS_UPDATE_DONE&"));
    host.Sleep(1000);
    host.Progress(100, 0, nullptr, LookupString("&IDS_PROGRESS_STORING_UPDATE_INFO&"));
    // Reached only after PatchOk, so a run that stopped early leaves the recorded level as it was.
    // A failed write still gives OutcomeUpdated, because the script has already completed by then.
    if (WriteHklmString(kProductKey, "Patch", kTargetEdition) != 0)
        return {LookupString("&IDS_ERR_UNABLE_TO_WRITE_REG&"), IPatcherHost::IconWarning, OutcomeUpdated};
    host.Progress(100, 100, nullptr, LookupString("&IDS_PROGRESS_UPDATE_INFO_STORED&"));
    return {LookupString("&IDS_UPDATE_SUCCESSFUL&"), IPatcherHost::IconInformation, OutcomeUpdated};
}

} // namespace

int UpdateThreadProc(IPatcherHost& host, const UpdateSettings& settings)
{
    FILE* log = nullptr;
    const Ending end = RunChecksAndScript(host, settings, log);
    // The log is complete before the final message waits for the user.
    if (log) {
        std::fprintf(log, "\nFinal update state:\n%s\n", platform::ToUtf8(end.message).c_str());
        std::fclose(log);
    }
    host.MessageBox(end.message, FormatKey("&IDS_TITLE&", kProductName), IPatcherHost::ButtonsOk, end.icon);
    // Posted after the box is answered, so the dialog does not get the outcome while the message
    // is still open.
    host.PostOutcome(end.outcome);
    return end.outcome;
}

bool CheckSingleInstance(platform::SharedCounter& counter)
{
    // With a counter that starts at 1, the first copy brings it to 0 and runs. A second copy
    // brings it to -1 and puts it back to 0, so that the slot can be taken again once the first
    // copy gives it back.
    if (counter.Decrement() >= 0)
        return true;
    counter.Increment();
    return false;
}

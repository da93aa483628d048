// DV3's start-up as the program does it, on the offscreen platform and the
// build's data folder: the time from making the application object to the
// main window shown, the time until the engine behind it is ready, and the
// peak memory with both directions loaded and a few sentences translated each
// way. The figures are counters: milliseconds (mean of the starts) and
// megabytes (the process's high-water mark after its first start).
#include "BenchTranslator.h"

#include "ChildFrame.h"
#include "MainFrame.h"
#include "Registry.h"
#include "SettingsBlock.h"
#include "SharedCounter.h"
#include "SourceView.h"
#include "TextEditCtrl.h"
#include "TranslateCommands.h"
#include "TranslatorApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Start-up errors are counted, not shown.
class QuietUi : public CAppUserInterface {
public:
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    bool ShowHelp(const CString&, const CString&) override { return false; }
    void EndProgram(int) override {}
    std::vector<std::string> errors;
};

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "DV3Start_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

// VmHWM of this process in megabytes.
double PeakMegabytes()
{
    double kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1)
                break;
        std::fclose(status);
    }
    return kilobytes / 1024.0;
}

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A temporary settings and counter root of a user who keeps quiet start-ups
// (no spoken welcome, no hot key, no start picture), as the end-to-end tests.
struct QuietUser {
    QuietUser()
    {
        char folder[] = "/tmp/dv3start_bench_XXXXXX";
        if (mkdtemp(folder))
            root = folder;
        platform::Registry::SetRoot(root.c_str());
        platform::SharedCounter::SetRoot((root + "/counters").c_str());
        for (const char* entry : {"SpeakWelcomeMessage", "HotKeyActive", "ShowSplashScreen"})
            AppProfile::WriteProfileInt(AppProfile::kSettingsSection, entry, 0);
        CTranslatorApp::SetExeDirectoryForTesting(fs::path(bench::DataDir()).parent_path().string().c_str());
    }
    ~QuietUser()
    {
        CTranslatorApp::SetExeDirectoryForTesting("");
        platform::Registry::SetRoot(nullptr);
        platform::SharedCounter::SetRoot(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string root;
};

// Types text into a new document window of the direction and translates it
// as F12 does; the translation's text.
QString Translate(CMainFrame& frame, const char* text, bool polishToEnglish)
{
    frame.NewDocument();
    CChildFrame* document = frame.GetActiveChildFrame();
    if (!document)
        return QString();
    if (document->IsPolishToEnglish() != polishToEnglish)
        frame.OnCommand(polishToEnglish ? ID_POLISH_TO_ENGLISH : ID_ENGLISH_TO_POLISH);
    CTextEditCtrl& source = document->GetSourcePane()->GetEdit();
    source.setFocus();
    for (const QChar c : QString::fromUtf8(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&source, &press);
        QApplication::sendEvent(&source, &release);
    }
    frame.OnCommand(kCmdTranslateAll);
    return document->GetTranslationPane()->GetEdit().toPlainText();
}

void BM_DV3Start(benchmark::State& state)
{
    if (!fs::exists(fs::path(bench::DataDir()) / "EngPol")) {
        state.SkipWithError("the data folder is not built");
        return;
    }
    Application();
    QuietUser user;
    const char* const english[] = {"The weather is good today.", "My brother works in a bank."};
    const char* const polish[] = {"Mój brat pracuje w banku.", "Mam dużego psa."};
    double window = 0, engine = 0, peak = 0;
    int starts = 0;
    size_t translated = 0;
    for (auto _ : state) {
        QuietUi ui;
        const Clock::time_point begin = Clock::now();
        CTranslatorApp app;
        SetTranslatorApp(&app);
        app.SetUserInterface(&ui);
        if (!app.InitInstance({}) || !app.GetMainFrame()) {
            state.SkipWithError("the program did not start");
            SetTranslatorApp(nullptr);
            break;
        }
        // Shown: the platform has exposed the window.
        CMainFrame& frame = *app.GetMainFrame();
        for (int i = 0; i < 1000 && !(frame.windowHandle() && frame.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const Clock::time_point shown = Clock::now();
        app.WaitForEngine();
        const Clock::time_point ready = Clock::now();
        for (const char* text : english)
            translated += Translate(frame, text, false).isEmpty() ? 0 : 1;
        for (const char* text : polish)
            translated += Translate(frame, text, true).isEmpty() ? 0 : 1;
        // The first start is the one a user's process makes; later starts in
        // this process only add the allocator's leftovers of the earlier ones.
        if (starts == 0)
            peak = PeakMegabytes();
        app.ExitInstance();
        SetTranslatorApp(nullptr);
        if (!ui.errors.empty()) {
            state.SkipWithError(ui.errors.front().c_str());
            break;
        }
        window += Milliseconds(begin, shown);
        engine += Milliseconds(begin, ready);
        ++starts;
    }
    if (starts == 0)
        return;
    state.counters["window_shown_ms"] = window / starts;
    state.counters["engine_ready_ms"] = engine / starts;
    state.counters["peak_MB"] = peak;
    state.counters["translated"] = double(translated) / starts;
}
BENCHMARK(BM_DV3Start)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

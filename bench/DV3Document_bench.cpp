// A document translated in DV3 as the user does it (text in the source pane,
// F12, the progress dialog up) against the same text through the translator
// object line by line, as dvtrans does it, in the same process and on the
// same engine. Counters: the CPU milliseconds of each and their ratio (the
// target is at most 1.5), and the lines written.
#include "BenchTranslator.h"

#include "ChildFrame.h"
#include "CodePage.h"
#include "MainFrame.h"
#include "Registry.h"
#include "SettingsBlock.h"
#include "SharedCounter.h"
#include "SourceView.h"
#include "TextEditCtrl.h"
#include "TranslateCommands.h"
#include "TranslationCallback.h"
#include "TranslatorApp.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
    // QApplication keeps references to argc and argv, so these are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "DV3Document_bench";
    static char* argv[] = {name, nullptr};
    // Qt picks its platform when the application is constructed, so this comes first; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

// Processor time of this process in milliseconds (all its threads).
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The first lines of the English development set (measured, never tuned to).
std::vector<std::string> DocumentLines(size_t count)
{
    std::vector<std::string> lines;
    std::ifstream in(bench::EvalDir() + "/flores-dev.eng");
    std::string line;
    // The count is tested before reading, so no extra line is taken. A file that cannot be opened
    // gives an empty list, which the benchmark reports as a skip.
    while (lines.size() < count && std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Takes the output and drops it: the engine's own cost only.
class NullCallback : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        // The caller may pass null when it does not want the sentence number; numbering starts at
        // 0.
        if (sentence)
            *sentence = m_sentences++;
        return FALSE;
    }
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override { m_words += words.size(); }
    void ShowProgress(int, int) override {}
    size_t m_words = 0;

private:
    int m_sentences = 0;
};

void BM_DV3Document(benchmark::State& state)
{
    if (!fs::exists(fs::path(bench::DataDir()) / "EngPol")) {
        state.SkipWithError("the data folder is not built");
        return;
    }
    const std::vector<std::string> lines = DocumentLines(static_cast<size_t>(state.range(0)));
    if (lines.empty()) {
        state.SkipWithError("no development set to take a document from");
        return;
    }
    QString document;
    for (const std::string& line : lines)
        document += QString::fromStdString(line) + QLatin1Char('\n');

    Application();
    char folder[] = "/tmp/dv3document_bench_XXXXXX";
    const std::string root = mkdtemp(folder) ? folder : "/tmp";
    platform::Registry::SetRoot(root.c_str());
    platform::SharedCounter::SetRoot((root + "/counters").c_str());
    // Written after the root is redirected, so the choices land in the temporary settings, and
    // before InitInstance, so the program starts with them.
    for (const char* entry : {"SpeakWelcomeMessage", "HotKeyActive", "ShowSplashScreen", "BeepOnFinishTranslation",
                              "WarningAfterModifiedTranslated", "LastDocumentOnStart"})
        AppProfile::WriteProfileInt(AppProfile::kSettingsSection, entry, 0);
    CTranslatorApp::SetExeDirectoryForTesting(fs::path(bench::DataDir()).parent_path().string().c_str());
    {
        // Declared before the application, which holds a pointer to it, and so destroyed after it.
        QuietUi ui;
        CTranslatorApp app;
        SetTranslatorApp(&app);
        app.SetUserInterface(&ui);
        if (!app.InitInstance({}) || !app.GetMainFrame()) {
            state.SkipWithError("the program did not start");
        } else {
            // The engine loads behind the shown window; waiting here keeps the loading out of the
            // first iteration's figures.
            app.WaitForEngine();
            CMainFrame& frame = *app.GetMainFrame();
            frame.show();
            QCoreApplication::processEvents();
            double dv3 = 0, engine = 0;
            int written = 0;
            for (auto _ : state) {
                CChildFrame* child = frame.GetActiveChildFrame();
                if (!child)
                    child = frame.NewDocument();
                // Replaces the previous iteration's text, since the active document is used again.
                // Filling the pane happens before either clock reading.
                child->GetSourcePane()->GetEdit().setPlainText(document);
                child->GetSourcePane()->GetEdit().setFocus();
                child->GetSourcePane()->Activate();
                QCoreApplication::processEvents();
                CTranslatorBase* translator = frame.GetTranslator(true);
                NullCallback sink;
                const double engineBegin = CpuMilliseconds();
                for (const std::string& line : lines) {
                    // Each line starts as a new text, carrying nothing over from the line before.
                    // The cast gives null for a translator of another type, and the call is then
                    // skipped.
                    if (auto* englishToPolish = dynamic_cast<FstSndTrans*>(translator))
                        englishToPolish->BeginText();
                    // The conversion from UTF-8 lies between the clock readings, so it counts
                    // towards the engine's cost.
                    translator->TranslateText(platform::FromUtf8(line), &sink);
                }
                engine += CpuMilliseconds() - engineBegin;
                const double begin = CpuMilliseconds();
                frame.OnCommand(kCmdTranslateAll);
                dv3 += CpuMilliseconds() - begin;
                // Lines are newlines plus one: "a\nb" gives 2, and a text ending in a newline
                // counts the empty last line too. The counter keeps the last iteration's value.
                written = static_cast<int>(
                    child->GetTranslationPane()->GetEdit().toPlainText().count(QLatin1Char('\n')) + 1);

                benchmark::DoNotOptimize(sink.m_words);
            }
            const double runs = static_cast<double>(state.iterations());
            state.counters["dv3_cpu_ms"] = dv3 / runs;
            state.counters["engine_cpu_ms"] = engine / runs;
            // Both sums cover the same iterations, so they divide directly: 900 ms against 750 ms
            // gives 1.2. An engine sum of zero gives 0 instead of a division by zero.
            state.counters["ratio"] = engine > 0 ? dv3 / engine : 0;
            state.counters["lines"] = written;
        }
        // Reached after a failed start as well, while the application is still the registered one.
        app.ExitInstance();
        SetTranslatorApp(nullptr);
    }
    CTranslatorApp::SetExeDirectoryForTesting("");
    platform::Registry::SetRoot(nullptr);
    platform::SharedCounter::SetRoot(nullptr);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
// The benchmark's own time covers both translations and the filling of the pane; the comparison is
// in the counters.
BENCHMARK(BM_DV3Document)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

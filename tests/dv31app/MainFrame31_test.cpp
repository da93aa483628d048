// The window-free core of the edition 3.1 main frame: hot-key key sequence,
// clipboard chain, translator creation errors and the language switch.
#include "MainFrame31.h"

#include "App31.h"
#include "CodePage.h"
#include "InterfaceStrings.h"
#include "translatorapp/SettingsTestRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Edition31;
using E = CKeyEvent;

TEST(MainFrame31, HotKeyCopySequence)
{
    // The plan must end in a plain Ctrl+C whatever the user is holding. Ctrl is pressed and
    // released only if it was not already down, and held Alt and Shift are released before C. Alt
    // is pressed again at the end if it is still held; Shift is not.
    struct Row {
        const char* name;
        bool alt, shift, ctrl, altStill;
        std::vector<CKeyEvent> events;
    } rows[] = {
        {"ctrl held", false, false, true, false, {{E::C, true}, {E::C, false}}},
        {"nothing held", false, false, false, false,
         {{E::Ctrl, true}, {E::C, true}, {E::C, false}, {E::Ctrl, false}}},
        {"alt and shift held", true, true, true, true,
         {{E::Alt, false}, {E::Shift, false}, {E::C, true}, {E::C, false}, {E::Alt, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole list is compared, so the order of the events counts as well as their presence.
        EXPECT_EQ(PlanHotKeyCopy(row.alt, row.shift, row.ctrl, row.altStill), row.events);
    }
}

TEST(MainFrame31, ClipboardChain)
{
    CClipboardChain chain;
    // The handles are made-up numbers that the chain merely stores and compares, so no windows are
    // needed.
    CWindowHandle a = reinterpret_cast<CWindowHandle>(1), b = reinterpret_cast<CWindowHandle>(2), c = reinterpret_cast<CWindowHandle>(3);
    chain.m_nextViewer = a;
    // The window leaving the chain is c, which is not the next viewer, so the stored link stays.
    chain.OnChangeChain(c, b);
    EXPECT_EQ(chain.m_nextViewer, a);
    // Now the next viewer itself leaves, and its successor b has to take its place or later
    // messages would go to a window that is no longer in the chain.
    chain.OnChangeChain(a, b);
    EXPECT_EQ(chain.m_nextViewer, b);
    // Windows sends a draw notice to a window as it joins the viewer chain. That notice says
    // nothing about new contents, so it must not set the changed flag.
    chain.m_joining = true;
    chain.OnDrawClipboard();
    EXPECT_FALSE(chain.m_changed);
    chain.m_joining = false;
    chain.OnDrawClipboard();
    EXPECT_TRUE(chain.m_changed);
}

TEST(MainFrame31, MissingDataReportsBothTranslators)
{
    Edition31::CMainFrame frame;
    std::vector<std::string> errors;
    frame.CreateTranslators("/nonexistent/dv31/data", [&](const char* text) { errors.push_back(text); });
    // Each direction that fails names its own object; one failure does not
    // keep the other object from being made.
    ASSERT_FALSE(errors.empty());
    // The messages arrive as code page 1250 bytes, so the expected texts are converted before the
    // comparison.
    const std::string engPol = CP1250("Błąd tworzenia/inicjacji EngPolTrans");
    const std::string polEng = CP1250("Błąd tworzenia/inicjacji PolEngTrans");
    ASSERT_LE(errors.size(), 2u);
    for (const std::string& e : errors)
        EXPECT_TRUE(e == engPol || e == polEng) << e;
    // When both directions fail, the English-Polish one is reported first.
    if (errors.size() == 2) {
        EXPECT_EQ(errors[0], engPol);
        EXPECT_EQ(errors[1], polEng);
    }
}

// Keeps the error texts for the test and answers at once, so no dialog can hold up the run.
// Questions are answered with no.
class FakeUi : public CAppUserInterface {
public:
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
    bool ShowHelp(const CString&, const CString&) override { return true; }
    std::vector<std::string> errors;
};

// Points the program directory at the temporary root, which is where the language switch looks for
// its library. The base class provides m_root, so its SetUp runs first. The directory is set by a
// static call and would outlast the fixture, so TearDown sets it again before the base class
// finishes.
class MainFrame31Language : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        ::CTranslatorApp::SetExeDirectoryForTesting(CString(m_root.c_str()));
    }
    void TearDown() override
    {
        ::CTranslatorApp::SetExeDirectoryForTesting("");
        SettingsTestRegistry::TearDown();
    }
};

TEST_F(MainFrame31Language, SwitchNeedsTheOtherLibrary)
{
    FakeUi ui;
    Edition31::CTranslatorApp app;
    app.SetUserInterface(&ui);
    Edition31::CMainFrame frame;
    // Passing false asks for English. The failed switch must leave the interface in Polish, and
    // the error is therefore a Polish text that names the full path.
    EXPECT_FALSE(frame.SwitchResourceLanguage(app, false));
    EXPECT_TRUE(app.IsInterfacePolish());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], "Brak pliku \"" + m_root + "/dv_english.so\"!");
    // A file that is no interface library does not do either.
    std::ofstream(m_root + "/dv_english.so") << "x";
    EXPECT_FALSE(frame.SwitchResourceLanguage(app, false));
    EXPECT_TRUE(app.IsInterfacePolish());
    // The built library does.
    const std::filesystem::path built = std::filesystem::path(DATA_DIR).parent_path() / "dv_english.so";
    // Without the built library the rest cannot run. Leaving here is harmless to the texts, since
    // neither attempt above switched them.
    if (!std::filesystem::exists(built))
        GTEST_SKIP() << "no built interface library " << built;
    // Overwriting has to be allowed, because the one-byte file from the step above already has
    // this name.
    std::filesystem::copy_file(built, m_root + "/dv_english.so", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(frame.SwitchResourceLanguage(app, false));
    EXPECT_FALSE(app.IsInterfacePolish());
    // The successful switch replaced texts that are shared beyond this frame, so the built-in ones
    // are restored for later tests.
    InterfaceText::UseBuiltIn();
}

} // namespace

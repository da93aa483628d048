// The page engine on a real headless Chromium: a page of the fixtures
// translated in place through the DevTools link, undone and redone, and one
// word changed to another translation.
#include "BrowserLink.h"
#include "EngineDriver.h"
#include "EngineDriverEngine31.h"
#include "HeadlessChromium.h"
#include "Operation.h"
#include "PageFakes.h"
#include "PageVersion.h"
#include "Translator31.h"
#include "WebEngine.h"
#include "WebEngineHost.h"
#include "WordChange.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QThread>

#include "CodePage.h"

#include <filesystem>
#include <memory>

namespace {

// Runs the page engine against one live Chromium and reads the result back over a second DevTools
// connection, so the checks do not pass through the code under test. The suite setup starts the
// browser and loads the engine, or leaves both pointers null, which makes SetUp skip the case.
// SetUp reloads the page, keeps its text in m_original, then stacks translator, driver and host
// and publishes the host through the globals that RunOperation works on. TearDown takes those
// globals back before the host is destroyed.
QCoreApplication& App()
{
    // QCoreApplication keeps a reference to argc, so the count has to live as long as the
    // application.
    static int argc = 0;
    static QCoreApplication app(argc, nullptr);
    return app;
}

std::string ToEngineText(const QString& text) { return platform::FromUtf8(text.toStdString()); }
QString FromEngineText(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

std::string DataDir()
{
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR")) return env;
    return DATA_DIR;
}

// One browser and one loaded engine for the whole suite.
class ChromiumPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The event loops of DevToolsProbe need an application object, so it has to exist before
        // the first case.
        App();
        if (HeadlessChromium::Program().empty()) return;
        // These checks come before both allocations, so s_browser and s_engine are either both set
        // or both null.
        if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") ||
            !std::filesystem::exists(DataDir() + "/EngPol/MiniBiDictWords.mbd"))
            return;
        const std::string page = std::string(FIXTURES_DIR) + "/webtranslator/page.html";
        s_browser = new HeadlessChromium("file://" + page);
        s_engine = new CWebEngine();
        s_engine->LoadEngine(DataDir(), true);
    }
    static void TearDownTestSuite()
    {
        delete s_browser;
        s_browser = nullptr;
        if (s_engine) s_engine->UnloadEngine();
        delete s_engine;
        s_engine = nullptr;
    }

    void SetUp() override
    {
        if (HeadlessChromium::Program().empty()) GTEST_SKIP() << "Chromium is not installed";
        if (!s_engine) GTEST_SKIP() << "no built data folder at " << DataDir();
        ASSERT_TRUE(s_browser->Started());
        // Wait for the page target (the browser needs a moment to listen).
        for (int i = 0; i < 100 && m_target.id.empty(); ++i) {
            // A new link is made on each try, so a browser that was not listening the last time is
            // asked again. An empty id means not found yet, and 100 tries with 100 ms of sleep
            // allow at least 10 seconds.
            CBrowserLink link(s_browser->Port(), 1000);
            for (int k = 0; link.IsAvailable() && k < link.GetCount(); ++k) {
                std::u16string url;
                auto window = link.GetItem(k);
                if (window && window->GetLocationUrl(url) && url.find(u"page.html") != std::u16string::npos)
                    m_target = Target(k, link);
            }
            if (m_target.id.empty()) QThread::msleep(100);
        }
        ASSERT_FALSE(m_target.id.empty()) << "the page did not come up";
        m_probe = std::make_unique<DevToolsProbe>(m_target.webSocketUrl);
        ASSERT_TRUE(m_probe->Connected());
        // Every case starts from the fixture as it is on disk.
        m_probe->Call("Page.reload", {{"ignoreCache", true}});
        // The old document may still answer for a moment: wait for the fixture's own text.
        for (int i = 0; i < 100; ++i) {
            // The script gives '' until the document is complete and holds neither a b element
            // with an SK id nor an acronym, the traces an earlier case can leave. A failed call
            // gives '' as well, so the loop simply asks again.
            m_original = m_probe->Text("document.readyState === 'complete' && !document.querySelector('b[id^=SK]')"
                                       " && !document.querySelector('acronym') ? document.body.innerText : ''");
            if (m_original.contains("The cat sleeps")) break;
            QThread::msleep(50);
        }
        ASSERT_TRUE(m_original.contains("The cat sleeps"));

        m_translator = std::make_unique<CEngineTranslator31>(*s_engine->GetTranslator());
        m_driver = std::make_unique<CWebEngineDriver>(*m_translator, g_stopRequested);
        m_host = std::make_unique<CWebEngineHost>(*m_driver, g_stopRequested);
        const int port = s_browser->Port();
        // The port is captured by value, since the function outlives this local variable.
        m_host->SetBrowserSource([port] { return std::make_shared<CBrowserLink>(port, 5000); });
        m_host->SetWindowRecords(&m_records);
        m_host->SetMiniDictionaries(s_engine->GetMiniDictionaries());
        // The global takes a bare pointer while m_host keeps the ownership, so TearDown has to
        // clear it before the fixture is destroyed.
        SetPageEngineHost(m_host.get());
        g_pageVersions.clear();
        g_targetWindow = HandleForTarget(m_target.id);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, so nothing here may use m_host or m_probe,
        // which are null then.
        SetPageEngineHost(nullptr);
        // A handler set by a case captures that case's local variables by reference and must not
        // stay behind them.
        SetWordChangeHandler({});
        g_pageVersions.clear();
    }

    static CBrowserTarget Target(int k, CBrowserLink& link) { return link.Targets()[static_cast<size_t>(k)]; }

    static HeadlessChromium* s_browser;
    static CWebEngine* s_engine;
    CBrowserTarget m_target;
    std::unique_ptr<DevToolsProbe> m_probe;
    QString m_original;
    FakeRecords m_records;
    // Members are destroyed in reverse order: the host goes first, then the driver, then the
    // translator they rest on.
    std::unique_ptr<CEngineTranslator31> m_translator;
    std::unique_ptr<CWebEngineDriver> m_driver;
    std::unique_ptr<CWebEngineHost> m_host;
};

HeadlessChromium* ChromiumPageTest::s_browser = nullptr;
CWebEngine* ChromiumPageTest::s_engine = nullptr;

TEST_F(ChromiumPageTest, TranslatesInPlaceKeepsMarkupUndoesAndRedoes)
{
    RunOperation(kOpTranslate);
    const QString translated = m_probe->Text("document.body.innerText");
    EXPECT_NE(translated, m_original);
    // State 0 stands for the translated page and 1 for the restored one, as the two swaps below
    // show.
    EXPECT_EQ(GetTargetPageState(), 0);
    EXPECT_EQ(m_records.GetWindowState(g_targetWindow), 1);

    // Every block is Polish now: none of its English words is left.
    struct Row { const char* name; const char* element; const char* english; };
    const Row rows[] = {
        {"heading", "h1", "house"},
        {"paragraph", "#first", "sleeps"},
        {"second_heading", "h2", "friends"},
        {"link_paragraph", "#second", "today"},
        {"list_item", "#list li", "runs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text must not be empty, because an empty block would pass the search for the English
        // word too.
        const QString text = m_probe->Text(QString("document.querySelector('%1').innerText").arg(row.element));
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(row.english, Qt::CaseInsensitive)) << text.toStdString();
    }
    // The markup survives: the bold word is still bold and translated, the link
    // keeps its address, the form field its value.
    const QString boldWord =
        "[...document.querySelectorAll('#first b')].map(b=>b.textContent.trim()).filter(t=>t).join('|')";
    // The script drops b elements without text, because the word markers are themselves empty B
    // elements; the rest is joined with a bar, so one bold word gives just that word.
    const QString bold = m_probe->Text(boldWord);
    EXPECT_FALSE(bold.trimmed().isEmpty());
    EXPECT_NE(bold.trimmed(), "big");
    EXPECT_EQ(m_probe->Text("document.getElementById('link').getAttribute('href')"),
              "https://example.invalid/book.html");
    EXPECT_FALSE(m_probe->Text("document.getElementById('link').innerText").contains("book"));
    EXPECT_EQ(m_probe->Text("document.getElementById('field').value"), "John");
    // The words before the link do not run into it.
    const QString linkText = m_probe->Text("document.getElementById('link').innerText");
    EXPECT_TRUE(m_probe->Text("document.querySelector('#second').innerText").contains(" " + linkText));

    // The same operation goes both ways: the first swap brings back the English text, the second
    // the translation, without another kOpTranslate.
    RunOperation(kOpSwap);
    EXPECT_EQ(m_probe->Text("document.body.innerText"), m_original);
    EXPECT_EQ(GetTargetPageState(), 1);
    EXPECT_EQ(m_probe->Text(boldWord), "big");

    RunOperation(kOpSwap);
    EXPECT_EQ(m_probe->Text("document.body.innerText"), translated);
    EXPECT_EQ(GetTargetPageState(), 0);

    // The check after an activation finds the marker of this page.
    g_frameTranslated = false;
    // The flag is cleared first, so a true value can only come from this check.
    RunOperation(kOpCheckTranslated);
    EXPECT_TRUE(g_frameTranslated);
}

TEST_F(ChromiumPageTest, FrontPageOfTheBrowser)
{
    CBrowserLink link(s_browser->Port(), 3000);
    const int front = link.FrontPage();
    ASSERT_GE(front, 0);
    EXPECT_EQ(link.Targets()[static_cast<size_t>(front)].id, m_target.id);
}

TEST_F(ChromiumPageTest, DictionaryHintsAnnotateWordsAndUndo)
{
    RunOperation(kOpHintTooltip);
    EXPECT_EQ(m_records.GetWindowState(g_targetWindow), 3);
    EXPECT_GT(m_probe->Number("document.querySelectorAll('acronym').length"), 3);
    // The page's English stays; its words carry their Polish translations.
    EXPECT_EQ(m_probe->Text("document.body.innerText"), m_original);
    const QString titles = m_probe->Text("[...document.querySelectorAll('acronym')].map(a=>a.title).join('|')");
    EXPECT_TRUE(titles.contains("dom")) << titles.toStdString();
    EXPECT_TRUE(titles.contains("kot")) << titles.toStdString();
    RunOperation(kOpSwap);
    EXPECT_EQ(m_probe->Number("document.querySelectorAll('acronym').length"), 0);
    EXPECT_EQ(m_probe->Text("document.body.innerText"), m_original);
}

TEST_F(ChromiumPageTest, WordChangeWritesAnotherTranslation)
{
    RunOperation(kOpTranslate);
    // The mouse over the last translated word of the heading (the noun, which
    // has more than one translation).
    const QString rect =
        "(function(){var h=document.querySelector('h1');var w=document.createTreeWalker(h,NodeFilter.SHOW_TEXT);"
        "var n=null,t;while((t=w.nextNode()))if(t.data.trim())n=t;var r=document.createRange();"
        "var s=n.data.search(/\\S/);r.setStart(n,s);r.setEnd(n,s+1);var b=r.getBoundingClientRect();"
        "return JSON.stringify([b.left+b.width/2,b.top+b.height/2,n.data.trim()]);})()";
    // The script keeps the last text node of the heading that is not blank and returns the centre
    // of its first visible character with the trimmed text. A box with left 100 and width 12 gives
    // x 106. If the script fails, the text is empty and parses to an empty array, which the size
    // check catches.
    const QJsonArray at = QJsonDocument::fromJson(m_probe->Text(rect).toUtf8()).array();
    ASSERT_EQ(at.size(), 3);
    const QString before = at[2].toString();
    m_probe->MoveMouse(at[0].toDouble(), at[1].toDouble());

    std::string chosen;
    SetWordChangeHandler([&](IPageDocument* document, HWND) {
        // The inner function plays the user at the menu: it gets the menu and answers with the
        // command of the item picked, noting its text in chosen for the checks.
        ChangeWordAtCursor(document, *s_engine, [&](const CWordMenu& menu) {
            // The first translation other than the word shown.
            for (const CWordMenuItem& item : menu.items)
                if (item.entry >= 0 && !item.separator && !item.disabled && item.text != ToEngineText(before)) {
                    chosen = item.text;
                    return item.command;
                }
            // Reached when no item fits; chosen stays empty then and the assertion after the
            // operation reports it.
            return 1;
        });
    });
    RunOperation(kOpChangeWord);
    ASSERT_FALSE(chosen.empty()) << "no other translation offered for " << before.toStdString();
    const QString heading = m_probe->Text("document.querySelector('h1').innerText");
    EXPECT_TRUE(heading.contains(FromEngineText(chosen))) << heading.toStdString();
    EXPECT_FALSE(heading.endsWith(before)) << heading.toStdString();
    EXPECT_EQ(m_records.GetWindowState(g_targetWindow), 7);
}

}  // namespace

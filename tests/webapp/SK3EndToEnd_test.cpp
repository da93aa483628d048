// The web translator as its program starts it: the real main dialog with the
// built data folder and a temporary settings root, walked through its keys,
// toolbar, options dialog and, with a headless Chromium, a page translation
// with undo.
#include "SK3Program.h"

#include "BrowserLink.h"
#include "EngineHost31.h"
#include "UserDict31.h"
#include "UserDictManager31.h"
#include "OptionsPages31.h"
#include "PageState.h"
#include "Registry.h"
#include "SystemHook.h"
#include "WebCommands.h"
#include "WebOptionsDlg.h"
#include "WebSettings.h"
#include "WebTranslatorApp.h"
#include "WebTranslatorDlg.h"
#include "webengine/HeadlessChromium.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool ButtonShown(CWebTranslatorDlg& dlg, UINT id)
{
    TBBUTTON b;
    const int index = dlg.GetToolBar()->CommandToIndex(static_cast<int>(id));
    return index >= 0 && dlg.GetToolBar()->DefGetButton(index, b) && !(b.fsState & TBSTATE_HIDDEN);
}

std::string DataDir()
{
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR")) return env;
    return DATA_DIR;
}

class SK3EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") ||
            !std::filesystem::exists(DataDir() + "/EngPol/MiniBiDictWords.mbd"))
            GTEST_SKIP() << "no built data folder at " << DataDir();
        char folder[] = "/tmp/sk3_e2e_XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::Registry::SetRoot(m_root.c_str());
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        std::error_code ignored;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ignored);
    }
    SK3Options Options(int port)
    {
        SK3Options o;
        o.dataDirectory = DataDir();
        o.browserPort = port;
        o.installActivationHook = false;
        o.registerHotKeys = false;
        o.askBeforeClosing = false;
        return o;
    }
    // The modal window that opens within the call, handed to inspect.
    static void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
    {
        bool seen = false;
        QTimer::singleShot(200, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = modal != nullptr;
            if (modal) {
                inspect(modal);
                static_cast<QDialog*>(modal)->reject();
            }
        });
        open();
        EXPECT_TRUE(seen) << "no dialog opened";
    }
    static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A dialog that just closed leaves the main window to be activated again.
        w->activateWindow();
        QTest::qWaitForWindowActive(w);
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }
    // A user dictionary of the web translator's own list ("cat" is "kocur"), switched on.
    std::string WriteOwnDictionary()
    {
        Edition31::CUserDictionary own;
        own.SetDirection(Edition31::kUserDictEngPol);
        CUserDictEntry entry;
        entry.m_source = "cat";
        entry.m_translation = "kocur";
        entry.m_context = 40;
        own.AddEntry(entry, false);
        const std::string path = m_root + "/own.dvu";
        own.SetPath(path.c_str());
        EXPECT_EQ(own.Save(path.c_str(), Edition31::kUserDictCurrentFormat), Edition31::ud31Ok);
        platform::RegKey key;
        EXPECT_EQ(key.Create(platform::Hive::CurrentUser, kWebSettingsKey), platform::RegSuccess);
        key.SetStringValue("UserDictionariesList", (path + "\n").c_str());
        key.SetDWORDValue("UserDictionariesOn", 1);
        return path;
    }
    std::string m_root;
};

TEST_F(SK3EndToEnd, EndToEndMainDialogKeysAndOptions)
{
    const std::string path = WriteOwnDictionary();
    bool ran = false;
    SK3Options options = Options(1);
    options.run = [&](CWebTranslatorDlg& dlg) {
        ran = true;
        // The settings handed the list to the manager the engine consults.
        Edition31::CUserDictionaryManager& manager = Edition31::GetUserDictionaryManager();
        ASSERT_EQ(manager.GetCount(), 1);
        EXPECT_STREQ(manager.GetDictionary(0)->GetPath(), path.c_str());
        EXPECT_EQ(Edition31::GetUserDictionaryHost(), &manager);
        EXPECT_TRUE(Edition31::GetEngineSettings().userDictionariesOn);
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_TRUE(dlg.GetStartupError().isEmpty()) << dlg.GetStartupError().toStdString();
        EXPECT_EQ(dlg.windowTitle(), "Skelvane 3");
        EXPECT_TRUE(dlg.GetToolBar()->isVisible());
        EXPECT_TRUE(dlg.IsFullMode());
        ASSERT_TRUE(dlg.IsToolBarCreated());
        // The buttons' tips are the texts after the newline.
        struct Tip { const char* name; UINT id; const char* tip; };
        const Tip tips[] = {
            {"translate", WebCmd::Translate, "Tłumacz tekst"},
            {"options", WebCmd::Options, "Opcje programu (Ctrl+M)"},
            {"light", WebCmd::LightMode, "Wersja \"odchudzona\" (Ctrl+L)"},
        };
        for (const Tip& t : tips) {
            SCOPED_TRACE(t.name);
            EXPECT_EQ(dlg.GetButtonToolTip(t.id), QString::fromUtf8(t.tip));
        }
        QTreeWidget* list = dlg.GetList();
        ASSERT_EQ(list->columnCount(), 3);
        EXPECT_EQ(list->headerItem()->text(0), "Tytuł");
        EXPECT_EQ(list->headerItem()->text(2), "Tłumaczenie");
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->topLevelItemCount(), 0);  // no browser on that port
        // The empty list says how to start a browser, once the port was tried.
        QElapsedTimer waited;
        waited.start();
        while (!dlg.GetListHint()->isVisible() && waited.elapsed() < 5000) QTest::qWait(50);
        EXPECT_TRUE(dlg.GetListHint()->isVisible());
        EXPECT_TRUE(dlg.GetListHint()->text().contains("--remote-debugging-port=1")) << dlg.GetListHint()->text().toStdString();

        // Ctrl+L: the light mode, only the hint left; Ctrl+F back.
        Key(&dlg, Qt::Key_L, Qt::ControlModifier);
        EXPECT_FALSE(dlg.IsFullMode());
        EXPECT_EQ(dlg.windowTitle(), "SK 3");
        EXPECT_FALSE(ButtonShown(dlg, WebCmd::Translate));
        EXPECT_TRUE(ButtonShown(dlg, WebCmd::FullMode));
        Key(&dlg, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(dlg.IsFullMode());
        EXPECT_EQ(dlg.windowTitle(), "Skelvane 3");
        EXPECT_TRUE(ButtonShown(dlg, WebCmd::Translate));

        // The site-list button hides the list and holds the window short.
        dlg.OnCommand(WebCmd::SiteList);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(dlg.maximumHeight(), dlg.minimumHeight());
        dlg.OnCommand(WebCmd::SiteList);
        EXPECT_TRUE(list->isVisible());

        // Ctrl+M: the options on the page shown last; Ctrl+U on the user dictionaries.
        WithModal([&] { Key(&dlg, Qt::Key_M, Qt::ControlModifier); }, [](QWidget* w) {
            auto* options = qobject_cast<CWebOptionsDlg*>(w);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->windowTitle(), "Opcje programu");
            EXPECT_EQ(options->GetShownPage(), 0);
            QTreeWidgetItemIterator it(options->GetTree());
            int items = 0;
            for (; *it; ++it) ++items;
            EXPECT_EQ(items, 8);
        });
        WithModal([&] { Key(&dlg, Qt::Key_U, Qt::ControlModifier); }, [](QWidget* w) {
            auto* options = qobject_cast<CWebOptionsDlg*>(w);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->GetShownPage(), 14);
            EXPECT_EQ(options->GetTree()->currentItem()->text(0), "Słowniki użytkownika");
        });
        WithModal([&] { Key(&dlg, Qt::Key_M, Qt::ControlModifier); }, [](QWidget* w) {
            EXPECT_EQ(qobject_cast<CWebOptionsDlg*>(w)->GetShownPage(), 14);
        });

        // Esc alone never closes the window; closing saves the options and the place.
        Key(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        dlg.close();
        EXPECT_FALSE(dlg.isVisible());
    };
    EXPECT_EQ(RunWebTranslator(options), 0);
    EXPECT_TRUE(ran);
    platform::RegKey key;
    ASSERT_EQ(key.Open(platform::Hive::CurrentUser, kWebSettingsKey), platform::RegSuccess);
    DWORD firstTime = 1;
    EXPECT_EQ(key.QueryDWORDValue("FirstTime", firstTime), platform::RegSuccess);
    EXPECT_EQ(firstTime, 0u);
    std::vector<BYTE> placement;
    EXPECT_EQ(key.QueryBinaryValue("WinPos", placement), platform::RegSuccess);
    EXPECT_EQ(placement.size(), 44u);
}

// An activation source that reports what the test asks for.
class ScriptedActivations : public IActivationSource {
public:
    bool Start(std::function<void(std::uintptr_t)> onActivate, std::string&) override
    {
        report = std::move(onActivate);
        return true;
    }
    void Stop() override { report = {}; }
    std::function<void(std::uintptr_t)> report;
};

TEST_F(SK3EndToEnd, EndToEndActivationReachesTheMainDialog)
{
    ScriptedActivations activations;
    SetActivationSourceForTesting(&activations);
    SK3Options options = Options(1);
    options.installActivationHook = true;
    options.run = [&](CWebTranslatorDlg& dlg) {
        ASSERT_TRUE(dlg.IsHookInstalled());
        ASSERT_TRUE(activations.report);
        const HWND other = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4400017));
        activations.report(0x4400017);
        QTest::qWait(50);
        EXPECT_EQ(g_targetWindow, other);
        // The dialog's own window never becomes the target.
        activations.report(static_cast<std::uintptr_t>(dlg.winId()));
        QTest::qWait(50);
        EXPECT_EQ(g_targetWindow, other);
        dlg.close();
    };
    EXPECT_EQ(RunWebTranslator(options), 0);
    SetActivationSourceForTesting(nullptr);
}

TEST_F(SK3EndToEnd, EndToEndTranslatesTheBrowserPageAndUndoes)
{
    if (HeadlessChromium::Program().empty()) GTEST_SKIP() << "Chromium is not installed";
    HeadlessChromium browser("file://" + std::string(FIXTURES_DIR) + "/webtranslator/page.html");
    ASSERT_TRUE(browser.Started());
    WriteOwnDictionary();
    SK3Options options = Options(browser.Port());
    options.run = [&](CWebTranslatorDlg& dlg) {
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // The page appears in the list within a few refreshes.
        QTreeWidget* list = dlg.GetList();
        QElapsedTimer clock;
        clock.start();
        auto listed = [list] { return list->topLevelItemCount() == 1 && list->topLevelItem(0)->text(0) == "A small page"; };
        while (!listed() && clock.elapsed() < 15000) {
            QTest::qWait(100);
            dlg.RefreshBrowserList();
        }
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "A small page");
        EXPECT_FALSE(dlg.GetListHint()->isVisible());
        // With no other target the listed page is the target at once: the
        // toolbar offers the translation without a row being clicked.
        CCommandState translate;
        translate.id = WebCmd::Translate;
        dlg.UpdateCommandState(translate);
        EXPECT_TRUE(translate.enabled);
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        // The connected browser's version was read and passes the check.
        EXPECT_EQ(dlg.GetBrowserVersionFlag(), 4);

        CBrowserLink link(browser.Port(), 3000);
        ASSERT_GE(link.GetCount(), 1);
        DevToolsProbe probe(link.Targets().front().webSocketUrl);
        const QString original = probe.Text("document.body.innerText");
        dlg.OnCommand(WebCmd::Translate);
        EXPECT_TRUE(dlg.IsBusy());
        for (clock.restart(); dlg.IsBusy() && clock.elapsed() < 20000;) QTest::qWait(50);
        EXPECT_FALSE(dlg.IsBusy());
        const QString translated = probe.Text("document.body.innerText");
        EXPECT_NE(translated, original);
        EXPECT_FALSE(translated.contains("The cat sleeps"));
        // The user dictionary of this program's list decides the word.
        EXPECT_TRUE(translated.contains("kocur", Qt::CaseInsensitive)) << translated.toStdString();
        // Characters the engine's code page lacks and addresses come back as
        // they were, with the words around them translated.
        const QString pasted = probe.Text("document.getElementById('pasted').innerText");
        for (const char* kept : {"Muñoz", "São Paulo", "anna.kowalska@example.com", "https://www.example.com/a?id=42"})
            EXPECT_TRUE(pasted.contains(QString::fromUtf8(kept))) << kept << " in " << pasted.toStdString();
        EXPECT_FALSE(pasted.contains("lives")) << pasted.toStdString();
        EXPECT_EQ(dlg.GetProgressBar()->value(), 0);
        EXPECT_EQ(GetTargetPageState(), 0);
        dlg.RefreshBrowserList();
        EXPECT_EQ(list->topLevelItem(0)->text(2), QString::fromUtf8("przetłumaczona"));

        // Ctrl+Z undoes, and again brings the translation back.
        QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(probe.Text("document.body.innerText"), original);
        QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(probe.Text("document.body.innerText"), translated);
        dlg.close();
    };
    EXPECT_EQ(RunWebTranslator(options), 0);
}

// A listener on the DevTools port that is no browser: it takes connections and
// says nothing, or answers garbage, or answers slowly byte by byte, or
// streams a reply without end.
class FakeEndpoint : public QObject {
public:
    enum Kind { Silent, Garbage, Trickle, Huge };
    explicit FakeEndpoint(Kind kind) : m_kind(kind)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_sockets.push_back(socket);
                if (m_kind == Garbage) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnot json!");
                    socket->disconnectFromHost();
                } else if (m_kind == Trickle) {
                    auto* timer = new QTimer(socket);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("H"); });
                    timer->start(200);
                } else if (m_kind == Huge) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n[");
                    auto* timer = new QTimer(socket);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket] {
                        if (socket->bytesToWrite() < 4 * 1024 * 1024) socket->write(QByteArray(1024 * 1024, ' '));
                    });
                    timer->start(1);
                }
            }
        });
    }
    int Port() const { return m_server.serverPort(); }

private:
    Kind m_kind;
    QTcpServer m_server;
    std::vector<QTcpSocket*> m_sockets;
};

TEST_F(SK3EndToEnd, EndToEndAnEndpointThatIsNoBrowserNeverHoldsUpTheWindow)
{
    struct Row { const char* name; FakeEndpoint::Kind kind; const char* hint; };
    const Row rows[] = {
        {"silent", FakeEndpoint::Silent, "nie odpowiada jak przeglądarka"},
        {"slow", FakeEndpoint::Trickle, "nie odpowiada jak przeglądarka"},
        {"garbage", FakeEndpoint::Garbage, "nie ma otwartych stron"},
        {"huge", FakeEndpoint::Huge, "nie odpowiada jak przeglądarka"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeEndpoint endpoint(row.kind);
        ASSERT_GT(endpoint.Port(), 0);
        SK3Options options = Options(endpoint.Port());
        options.run = [&](CWebTranslatorDlg& dlg) {
            // The list is refreshed from what the watch read last: a refresh
            // and the window's events take no browser round trip.
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < 5; ++i) {
                dlg.RefreshBrowserList();
                QApplication::processEvents();
            }
            EXPECT_LT(clock.elapsed(), 1000) << "the window waited for the endpoint";
            // (The endpoint answers from this thread: while the engine loaded
            // it could not, so the first read may have found it silent.)
            const QString hint = QString::fromUtf8(row.hint);
            while (!dlg.GetListHint()->text().contains(hint) && clock.elapsed() < 10000) QTest::qWait(50);
            EXPECT_TRUE(dlg.GetListHint()->isVisible());
            EXPECT_TRUE(dlg.GetListHint()->text().contains(QString::fromUtf8(row.hint)))
                << dlg.GetListHint()->text().toStdString();
            EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 0);
            dlg.close();
        };
        EXPECT_EQ(RunWebTranslator(options), 0);
    }
}

TEST_F(SK3EndToEnd, EndToEndHiddenInTheTrayTheProgramRunsOn)
{
    // The program's own loop (no test hook): hiding the window, as going to
    // the notification area does, must not end it; closing does.
    SK3Options options = Options(1);
    bool stillRunning = false;
    QTimer::singleShot(300, [] {
        if (CWebTranslatorDlg* dlg = WebTranslatorApp().m_mainDialog) dlg->hide();
    });
    QTimer::singleShot(800, [&] {
        CWebTranslatorDlg* dlg = WebTranslatorApp().m_mainDialog;
        stillRunning = dlg != nullptr;
        if (dlg) {
            dlg->show();
            dlg->close();
        }
    });
    QTimer::singleShot(10000, [] {
        if (CWebTranslatorDlg* dlg = WebTranslatorApp().m_mainDialog) dlg->close();  // never hang the suite
    });
    EXPECT_EQ(RunWebTranslator(options), 0);
    EXPECT_TRUE(stillRunning);
}

}  // namespace

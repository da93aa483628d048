// Start's disc menu as a user walks it: started from a language folder it
// shows the menu, which comes back after the extras, the showcase, an
// install (chosen in the install-type dialog) and an uninstall, and follows
// what is really installed (a minimal installation has only DV3).
#include "LauncherActions.h"
#include "LauncherApp.h"
#include "LauncherDialogs.h"
#include "LauncherSystem.h"

#include "Registry.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class LauncherEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        char name[] = "/tmp/launcher_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
        fs::create_directories(m_dir + "/cd/Setup.pl");
        fs::create_directories(m_dir + "/installed");
        platform::Registry::SetRoot((m_dir + "/registry").c_str());
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    // A shell script standing in for a program: it records its arguments
    // and runs the given commands.
    void Script(const std::string& path, const std::string& name, const std::string& commands)
    {
        std::ofstream out(path);
        out << "#!/bin/sh\necho \"$@\" >> '" << m_dir << "/" << name << ".args'\n" << commands << "\n";
        out.close();
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string Arguments(const std::string& name)
    {
        std::ifstream in(m_dir + "/" + name + ".args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Clicks from outside the driver's timer: a click that opens a modal
    // dialog returns only when it closes, and a timer never fires inside
    // its own handler.
    static void Click(QAbstractButton* button) { QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection); }
    template <class T> static T* Visible()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    std::string m_dir;
};

TEST_F(LauncherEndToEndTest, MenuComesBackAfterEachTaskAndFollowsTheInstallation)
{
    const std::string installed = m_dir + "/installed";
    // setup -type minimal installs DV3 and its own setup; the installed
    // setup -uninstall removes them.
    Script(m_dir + "/cd/Setup.pl/setup", "install",
           "cp \"$0\" '" + installed + "/setup' 2>/dev/null; : > '" + installed + "/DV3'");
    platform::RegKey key;
    ASSERT_EQ(key.Create(platform::Hive::LocalMachine, kLauncherProductKey), platform::RegSuccess);
    ASSERT_EQ(key.SetStringValue(kDestinationPathValue, installed.c_str()), platform::RegSuccess);

    const CString folder(m_dir + "/cd/Setup.pl/");
    ASSERT_EQ(LanguageOfLauncherFolder(folder), &kPolishChoice);
    CLauncherDlg menu(LauncherSystem(), folder, nullptr, false);
    std::vector<QString> messages;
    menu.showMessage = [&](const QString& text) { messages.push_back(text); };
    auto button = [&](int id) { return static_cast<QPushButton*>(menu.GetControl(id)); };

    // Each step acts once the one before has ended; the menu must be shown
    // between them, its Run() still waiting.
    std::vector<std::function<bool()>> steps = {
        [&] { Click(button(IDC_EXTRAS)); return true; },
        [&] {
            auto* extras = Visible<CExtrasDlg>();
            if (extras)
                Click(static_cast<QPushButton*>(extras->GetControl(IDC_CLOSE))); // "Wróć"
            return extras != nullptr;
        },
        [&] { return menu.isVisible(); },
        [&] { Click(button(IDC_SHOWCASE)); return true; },
        [&] {
            auto* showcase = Visible<CShowcaseDlg>();
            if (showcase)
                Click(static_cast<QPushButton*>(showcase->GetControl(IDC_CLOSE)));
            return showcase != nullptr;
        },
        [&] { return menu.isVisible(); },
        [&] {
            EXPECT_TRUE(button(IDC_INSTALL)->isEnabled());
            EXPECT_FALSE(button(IDC_UNINSTALL)->isEnabled());
            Click(button(IDC_INSTALL));
            return true;
        },
        [&] {
            auto* type = Visible<CInstallTypeDlg>();
            if (type) {
                static_cast<QRadioButton*>(type->GetControl(IDC_INSTALL_MINIMAL))->setChecked(true);
                Click(static_cast<QPushButton*>(type->GetControl(IDC_NEXT))); // "Dalej": setup runs
            }
            return type != nullptr;
        },
        [&] {
            if (!menu.isVisible())
                return false;
            menu.OnTimer(kCheckInstalledTimer);
            // Only DV3 is there: installed all the same.
            EXPECT_FALSE(button(IDC_INSTALL)->isEnabled());
            EXPECT_TRUE(button(IDC_UNINSTALL)->isEnabled());
            EXPECT_TRUE(button(IDC_RUN)->isEnabled());
            std::ofstream(installed + "/setup", std::ios::app) << "rm -f '" << installed << "/DV3'\n";
            Click(button(IDC_UNINSTALL));
            return true;
        },
        [&] {
            if (!menu.isVisible())
                return false;
            menu.OnTimer(kCheckInstalledTimer);
            EXPECT_TRUE(button(IDC_INSTALL)->isEnabled());
            EXPECT_FALSE(button(IDC_UNINSTALL)->isEnabled());
            Click(button(IDC_CLOSE)); // "Zamknij"
            return true;
        },
    };
    size_t next = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (next < steps.size() && steps[next]())
            ++next;
    });
    driver.start(30);
    QTimer::singleShot(60000, &menu, [&] { menu.reject(); }); // a step that never ends fails below
    menu.Run();
    driver.stop();
    EXPECT_EQ(next, steps.size()) << "the menu closed before step " << next;
    EXPECT_EQ(Arguments("install"), "-force -type minimal\n-uninstall\n");
    EXPECT_TRUE(messages.empty());
}

} // namespace

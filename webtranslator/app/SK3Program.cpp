// The web translator's start-up: settings with their dictionary link, the
// application object's order of steps and the main dialog.
#include "SK3Program.h"

#include "DialogButtonTexts.h"
#include "EngineHost31.h"
#include "Settings31.h"
#include "TransferBase31.h"
#include "UserDictManager31.h"
#include "WebCommands.h"
#include "WebSettings.h"
#include "WebTranslatorApp.h"
#include "WebTranslatorDlg.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The settings' view of the web translator's own user-dictionary list: the
// manager the engine consults.
class CWebDictionaryLink : public Edition31::CUserDictionaryListLink {
public:
    void LoadDictionaries(const CStringArray& paths) override
    {
        std::vector<CString> list(paths.begin(), paths.end());
        Edition31::GetUserDictionaryManager().LoadDictionaries(list);
    }
    void DeleteAll() override { Edition31::GetUserDictionaryManager().DeleteAll(); }
};

CWebDictionaryLink g_dictionaryLink;

// The transfer's user-dictionary searches answered from the same list.
class CWebUserDictionaryTranslations : public Edition31::CUserDictionaryTranslations {
public:
    bool FindTranslationById(int lexemeId, int partOfSpeech, int code, CString& translation) override
    {
        CUserDictTranslation found;
        if (!Edition31::GetUserDictionaryManager().FindTranslationById(static_cast<unsigned>(lexemeId), partOfSpeech,
                                                                       code, &found))
            return false;
        translation = found.m_translation;
        return true;
    }
    bool FindTranslation(const CString& word, int partOfSpeech, int code, CString& translation) override
    {
        CUserDictTranslation found;
        if (!Edition31::GetUserDictionaryManager().FindTranslation(word, partOfSpeech, code, &found)) return false;
        translation = found.m_translation;
        return true;
    }
    bool FindPhraseTranslation(const CString& phrase, int partOfSpeech, int code, CString& translation) override
    {
        CUserDictTranslation found;
        if (!Edition31::GetUserDictionaryManager().FindPhraseTranslation(phrase, partOfSpeech, code, &found))
            return false;
        translation = found.m_translation;
        return true;
    }
};

CWebUserDictionaryTranslations g_userTranslations;

}  // namespace

SK3Options SK3Options::FromArguments(int argc, char** argv)
{
    SK3Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string prefix = "--remote-debugging-port=";
        if (a.rfind(prefix, 0) == 0) o.browserPort = std::atoi(a.c_str() + prefix.size());
        else if (a == "--port" && i + 1 < argc) o.browserPort = std::atoi(argv[++i]);
        else if (a == "--data" && i + 1 < argc) o.dataDirectory = argv[++i];
    }
    if (o.browserPort <= 0 || o.browserPort > 65535) o.browserPort = 9222;
    return o;
}

std::string GetExeDirectory()
{
    char path[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("./SK3");
    return exe.substr(0, exe.rfind('/') + 1);
}

int RunWebTranslator(const SK3Options& options)
{
    CWebSettings& settings = WebSettings();
    // The engine finds the user dictionaries of this program's own list.
    settings.SetDictionaryLink(&g_dictionaryLink);
    Edition31::SetUserDictionaryHost(&Edition31::GetUserDictionaryManager());
    Edition31::SetUserDictionaryTranslations(&g_userTranslations);

    // The program speaks Polish only: the standard buttons of its message
    // boxes read "Tak", "Nie", "Anuluj".
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        InstallDialogButtonTexts(*application);

    CWebTranslatorDlg::Environment env;
    env.dataDirectory = options.dataDirectory.empty() ? GetExeDirectory() + "data" : options.dataDirectory;
    env.browserPort = options.browserPort;
    env.installActivationHook = options.installActivationHook;
    env.registerHotKeys = options.registerHotKeys;
    env.askBeforeClosing = options.askBeforeClosing;

    int exitCode = 0;
    std::unique_ptr<CWebTranslatorDlg> dialog;
    CWebTranslatorApp::StartupHooks hooks;
    hooks.loadSettings = [&settings] { settings.Load(); };
    hooks.registerMessage = [](const char* name) { return RegisterWindowMessageA(name); };
    hooks.createDialog = [&](bool minimisedToTray) {
        dialog = std::make_unique<CWebTranslatorDlg>(env);
        dialog->SetMinimisedToTray(minimisedToTray);
        WebTranslatorApp().m_mainDialog = dialog.get();
    };
    hooks.runDialog = [&] {
        dialog->show();
        if (!dialog->GetStartupError().isEmpty()) {
            // A missing mini dictionary ends the program after its message.
            QMessageBox::critical(dialog.get(), WebString(102), dialog->GetStartupError());
            exitCode = 2;
            return;
        }
        if (dialog->IsMinimisedToTray()) dialog->showMinimized();
        if (options.run) {
            options.run(*dialog);
            return;
        }
        // The dialog runs modeless under a loop of its own: hiding it in the
        // notification area must not end the program (a modal exec() ends
        // when its dialog is hidden), only its closing does.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QEventLoop loop;
        QObject::connect(dialog.get(), &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
    };
    hooks.destroyDialog = [&] {
        WebTranslatorApp().m_mainDialog = nullptr;
        dialog.reset();
    };
    WebTranslatorApp().InitInstance(hooks, settings.m_minToTray != 0, settings.m_startFromTray != 0);
    return exitCode;
}

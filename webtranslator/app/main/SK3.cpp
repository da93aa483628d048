// The web translator program: loads the options, registers its window messages and runs
// the application's start-up.
#include "WebSettings.h"
#include "WebTranslatorApp.h"

#include "DisplayCheck.h"
#include "WindowMessages.h"

int main()
{
    if (!platform::RequireDisplay("SK3"))
        return 1;
    CWebTranslatorApp::StartupHooks hooks;
    hooks.loadSettings = [] { WebSettings().Load(); };
    hooks.registerMessage = [](const char* name) { return RegisterWindowMessageA(name); };
    CWebSettings& settings = WebSettings();
    WebTranslatorApp().InitInstance(hooks, settings.m_minToTray != 0, settings.m_startFromTray != 0);
    return 0;
}

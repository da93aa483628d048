// Start-up and the main window loop of the pop-up dictionary.
#include "PopupDictApp.h"

#include "BrowserWord.h"
#include "PopupDictX11Services.h"

#include "PopupDictControls.h"
#include "PopupDictDlg.h"
#include "CodePage.h"
#include "SharedCounter.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSplashScreen>

#include <cstdio>
#include <memory>

namespace {

// The DevTools port of the browser the word is read from.
constexpr int kDevToolsPort = 9222;

QSize ScreenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

} // namespace

CPopupDictApp::CPopupDictApp(std::string programPath)
    : m_programPath(std::move(programPath)), m_settings(ScreenSize().width(), ScreenSize().height())
{
}

std::string CPopupDictApp::AlreadyRunningText() const
{
    char text[256];
    if (m_settings.IsEnglishInterface())
        std::snprintf(text, sizeof text, "%s is already running.", kAppName);
    else
        std::snprintf(text, sizeof text, CP1250("%s jest już uruchomiony."), kAppName);
    return text;
}

int CPopupDictApp::InitInstance(const std::string& commandLine)
{
    m_settings.Load();
    m_startMinimised = m_settings.ApplyCommandLine(commandLine);

    std::unique_ptr<platform::SharedCounter> counter;
    try {
        counter = std::make_unique<platform::SharedCounter>(kCounterName, 1);
        if (counter->Decrement() < 0) {
            counter->Increment();
            QMessageBox::warning(nullptr, QString::fromLatin1(kAppName), FromCp1250(AlreadyRunningText()));
            return 0;
        }
    } catch (...) {
        // Without a usable counter folder the program runs without the single-instance check.
        counter.reset();
    }

    CWordList::SetMessageSink([](const std::string& text, const std::string& caption) {
        QMessageBox::critical(nullptr, FromCp1250(caption), FromCp1250(text));
    });

    CDictionarySet set;
    std::unique_ptr<QSplashScreen> splash;
    const std::string picture =
        set.DataFolder() + (m_settings.IsEnglishInterface() ? "splash_en.png" : "splash_pl.png");
    QPixmap pixmap(QString::fromStdString(picture));
    if (!pixmap.isNull()) {
        splash = std::make_unique<QSplashScreen>(pixmap);
        splash->show();
        QApplication::processEvents();
    }

    set.Load(2, 1);
    splash.reset();

    // The services outlive the windows of the loop; each reports once, in
    // the window of the moment, why it cannot work.
    CPopupDictDlg* current = nullptr;
    auto note = [&current](const QString& text) {
        std::fprintf(stderr, "PomirekDict: %s\n", text.toLocal8Bit().constData());
        if (current)
            current->ShowNote(text);
    };
    CX11ClickHook hook([&current] {
        if (current)
            current->OnHookClick();
    }, note);
    CX11HotKey hotKey([&current] {
        if (current)
            current->OnHotKey();
    }, note);
    CDevToolsBrowserWord browser(kDevToolsPort, note);

    int result = kPopupResultRebuild;
    bool first = true;
    while (result != kPopupResultExit) {
        CPopupDictDlg dlg(m_settings, set);
        dlg.SetServices(&hook, &hotKey, &browser, nullptr);
        dlg.SetStartMinimised(first && m_startMinimised);
        first = false;
        current = &dlg;
        // The window hides itself to the tray, which would end a modal run
        // of it; its run ends only when it is done with a result.
        QEventLoop loop;
        QObject::connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
        dlg.setModal(false);
        dlg.show();
        loop.exec();
        result = dlg.result();
        current = nullptr;
        if (result == QDialog::Rejected)
            result = kPopupResultExit;
    }
    const std::string problem = m_settings.Save(m_programPath);
    if (!problem.empty())
        QMessageBox::warning(nullptr, QStringLiteral("Uwaga!"), FromCp1250(problem));
    set.Free();
    CWordList::SetMessageSink(nullptr);
    return 0;
}

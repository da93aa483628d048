// The window-free core of the edition 3.1 main frame.
#include "MainFrame31.h"

#include "App31.h"
#include "EngLanguageModule.h"
#include "EngPolTrans.h"
#include "LanguageModule31.h"
#include "LanguagePair31.h"
#include "PolEngTrans.h"
#include "PolLanguageModule.h"

#include "CException.h"
#include "CodePage.h"

#include <stdexcept>

namespace Edition31 {

namespace {

// Runs a step that may raise an engine error; false when it did.
template <class Step>
bool Guarded(Step step)
{
    try {
        step();
        return true;
    } catch (CException* e) {
        // This exception arrives as a pointer, so the handler has to release the object itself.
        e->Delete();
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace

// With only Alt held throughout, the plan is Alt up, Ctrl down, C down, C up, Ctrl up, Alt down.
// With only Ctrl held it is just C down and C up.
std::vector<CKeyEvent> PlanHotKeyCopy(bool altHeld, bool shiftHeld, bool ctrlHeld, bool altStillHeld)
{
    std::vector<CKeyEvent> events;
    // Held modifiers go up first, or the foreground program would see a different shortcut, such
    // as Ctrl+Shift+C.
    if (altHeld)
        events.push_back({CKeyEvent::Alt, false});
    if (shiftHeld)
        events.push_back({CKeyEvent::Shift, false});
    if (!ctrlHeld)
        events.push_back({CKeyEvent::Ctrl, true});
    events.push_back({CKeyEvent::C, true});
    events.push_back({CKeyEvent::C, false});
    if (!ctrlHeld)
        events.push_back({CKeyEvent::Ctrl, false});
    if (altStillHeld)
        events.push_back({CKeyEvent::Alt, true});
    return events;
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    m_engPol.reset();
    m_polEng.reset();
}

void CMainFrame::CreateTranslators(const CString& dataDirectory, const std::function<void(const char*)>& showError)
{
    // Pointers handed out earlier by GetTranslator end here, so their holders must drop them
    // before this call.
    m_engPol.reset();
    m_polEng.reset();
    // A pair that cannot be set up leaves the translators to fail on their own.
    Guarded([&] { Edition31::SetUpLanguagePair(dataDirectory, new CEngLanguageModule31, new CPolLanguageModule31, 31); });
    // A false result from Init is turned into an exception, so it takes the same path to the
    // message as an error raised by the constructor. The second translator has a guard of its own
    // and is tried whatever happens to the first.
    if (!Guarded([&] {
            m_engPol = std::make_unique<EngPolTrans>(dataDirectory);
            if (!m_engPol->Init())
                throw std::runtime_error("init");
        }) && showError)
        showError(CP1250("Błąd tworzenia/inicjacji EngPolTrans"));
    if (!Guarded([&] {
            m_polEng = std::make_unique<PolEngTrans>(dataDirectory);
            if (!m_polEng->Init())
                throw std::runtime_error("init");
        }) && showError)
        showError(CP1250("Błąd tworzenia/inicjacji PolEngTrans"));
}

CTranslatorBase* CMainFrame::GetTranslator(int englishToPolish) const
{
    // Only the value 1 selects English-to-Polish. The frame keeps ownership of the object.
    return englishToPolish == 1 ? m_engPol.get() : m_polEng.get();
}

bool CMainFrame::SwitchResourceLanguage(CTranslatorApp& app, bool polish)
{
    return app.SwitchInterfaceLibrary(polish);
}

} // namespace Edition31

// Loading, switching and unloading the web translator's engine.
#include "WebEngine.h"

#include "EngLanguageModule.h"
#include "EngPolTrans.h"
#include "LanguagePair31.h"
#include "MiniDictionary.h"
#include "MiniLexicon.h"
#include "PolLanguageModule.h"
#include "WordAlternatives.h"

#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"

namespace {
// Keeps one translator standing on a language pair that lives outside the class. SetUp creates the
// pair first and the translator over it, so the teardown paths delete the translator before they
// release the pair. A mode switch builds both again from the data directory kept by LoadEngine,
// which therefore has to run first. The mini dictionaries are separate: switching or unloading
// leaves them loaded.
constexpr int kFullLoadFlags = 31;
}

CWebEngine::CWebEngine() = default;

CWebEngine::~CWebEngine()
{
    if (m_translator) UnloadEngine();
}

void CWebEngine::SetUp(bool full)
{
    m_translator.reset();
    Edition31::SetUpLanguagePair(CString(m_dataDirectory.c_str()), new CEngLanguageModule(), new CPolLanguageModule(),
                                 full ? kFullLoadFlags : 0);
    m_translator = std::make_unique<Edition31::EngPolTrans>(CString(m_dataDirectory.c_str()));
    if (full) m_translator->Init();
    m_full = full;
}

void CWebEngine::LoadEngine(const std::string& dataDirectory, bool full)
{
    m_dataDirectory = dataDirectory;
    SetUp(full);
    // Comes last, so if it throws, the translator is already in place and the previous mini
    // dictionaries stay.
    LoadMiniDictionaries(dataDirectory);
}

void CWebEngine::SwitchToLightMode()
{
    m_translator.reset();
    Edition31::ReleaseLanguagePair();
    SetUp(false);
}

void CWebEngine::SwitchToFullMode()
{
    SetUp(true);
}

void CWebEngine::UnloadEngine()
{
    m_translator.reset();
    Edition31::ReleaseLanguagePair();
}

void CWebEngine::LoadMiniDictionaries(const std::string& dir)
{
    // Built into locals first so that a failed load leaves the old set.
    auto english = std::make_unique<CMiniLexicon>(dir + "/Eng/MiniEng.mlx", dir + "/Eng/MiniEng.ind", 1);
    auto polish = std::make_unique<CMiniLexicon>(dir + "/Pol/MiniPol.mlx", dir + "/Pol/MiniPol.ind", 1);
    // Needs the English word count, so the English lexicon has to be read before it.
    auto dictionary = std::make_unique<CMiniBiDictionary>(dir + "/EngPol/", english->GetWordCount());
    m_english = std::move(english);
    m_polish = std::move(polish);
    m_dictionary = std::move(dictionary);
}

CMiniDictionaries CWebEngine::GetMiniDictionaries() const
{
    // Borrowed pointers: the engine stays the owner, and the next LoadMiniDictionaries destroys
    // what they point to.
    return {m_english.get(), m_polish.get(), m_dictionary.get()};
}

bool CWebEngine::IsWordNotTranslated(const std::string& word) const
{
    return m_translator && m_translator->IsNotTranslatedWord(word.c_str());
}

void CWebEngine::ToggleNotTranslatedWord(const std::string& word)
{
    if (!m_translator) return;
    if (m_translator->IsNotTranslatedWord(word.c_str())) m_translator->RemoveNotTranslatedWord(word.c_str());
    else m_translator->AddNotTranslatedWord(word.c_str());
}

void CWebEngine::ListWordAlternatives(const std::string& pageWord, const std::string& sourceWord)
{
    m_alternatives.clear();
    // The buffer is already empty here, so a missing translator gives length 0, not the previous
    // word's block.
    if (!m_translator) return;
    m_alternatives = BuildWordAlternatives(*m_translator, pageWord, sourceWord);
}

std::string CWebEngine::TakeAlternatives()
{
    std::string out;
    out.swap(m_alternatives);
    return out;
}

std::string CWebEngine::GetLexemeText(int index) const
{
    CLanguageModule* module = GetSourceLanguageModule();
    CLexicon* lexicon = module ? module->GetLexicon() : nullptr;
    if (!lexicon || index <= 0) return {};
    char buffer[1000] = {};
    const char* text = lexicon->GetLemma(index, buffer, sizeof buffer);
    // The returned pointer only tells success; the text is taken from buffer.
    return text ? std::string(buffer) : std::string();
}

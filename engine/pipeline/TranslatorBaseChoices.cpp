// The translator's word choices and per-word rules, applied to the words of a
// sentence after lexical analysis, and the form list of a chosen meaning.
#include "TranslatorBase.h"

#include "LanguageModule.h"
#include "LexiconTransducer.h"
#include "WordChoiceRules.h"

#include <utility>

void CTranslatorBase::OnWordsAnalysed(std::vector<CParseTree*>& words) {
    ApplyWordChoices(m_wordChoices, words);
    ApplyWordRules(words);
    CountSentenceDomains(words);
}

// The choices hold for the first sentence translated after SetWordChoices only.
void CTranslatorBase::OnSentenceDone(std::vector<CTextTokenEx>& output) {
    (void)output;
    m_wordChoices.clear();
}

void CTranslatorBase::SetWordChoices(std::vector<CWordChoice> choices) {
    if (!m_wordChoices.empty()) m_wordChoices.clear();
    m_wordChoices = std::move(choices);
}

int CTranslatorBase::GetLexemeWords(int meaningId, CStringArray& words) {
    words.RemoveAll();
    CLexicon* lexicon = m_targetLexicon;
    if (!lexicon) {
        CLanguageModule* module = GetTargetLanguageModule();
        lexicon = module ? module->GetLexicon() : nullptr;
    }
    // Only the transducer lexicon can list every form of a lexeme.
    auto* transducerLexicon = dynamic_cast<CTransducerLexicon*>(lexicon);
    if (!transducerLexicon) return 0;
    transducerLexicon->GetAllForms(meaningId & 0xFFFFF, words);
    return words.GetSize();
}

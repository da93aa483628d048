// SndFstTrans: construction, data loading and runs of the Polish to English translator.
#include "SndFstTrans.h"

#include "PolParser.h"
#include "PolEngNeighbourChoice.h"
#include "PolEngTransfer.h"
#include "EngSyntGenerator.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "SentenceReader.h"
#include "Tokenizer.h"
#include "WordFormGeneratorBase.h"

#include "BilingualDictionary.h"

SndFstTrans::SndFstTrans(const CString& dataDirectory) : CTranslatorBase(dataDirectory) {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    try {
        m_tokenizer = new CTokenizer(GetMainTokenTable(), GetPolishTokenTable());
        m_sentenceReader = new CSentenceReader();
        m_lexicalStage = new CPolLexicalStage();
        m_parser = new CPolParser();
        m_transfer = new CPolEngTransfer();
        m_generator = new CEngSyntGenerator();
        m_wordFormGenerator = new EngWordFormGenerator();
    } catch (...) {
        // The stages built so far are freed before the error reaches the creator.
        DeleteStages();
        throw;
    }
    TakeCurrentPair();
}

SndFstTrans::~SndFstTrans() { DeleteStages(); }

BOOL SndFstTrans::BeginTranslation() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    return m_transfer && m_transfer->LoadData() ? TRUE : FALSE;
}

void SndFstTrans::Translate(char* text, CTranslationCallback* callback) {
    // The programs' other windows (dictionaries, the other direction) set the
    // shared direction as they need it between two translation calls.
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    CTranslationPipeline::Translate(text, callback);
}

BOOL SndFstTrans::Init() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    LoadStages("/PolParser.pdt");
    return TRUE;
}

void SndFstTrans::OnWordsAnalysed(std::vector<CParseTree*>& words) {
    CTranslatorBase::OnWordsAnalysed(words);
    if (CBilingualDictionary* dictionary = GetCurrentDictionary())
        PolEngNeighbourChoice::ChooseNounReadings(words, *dictionary);
}

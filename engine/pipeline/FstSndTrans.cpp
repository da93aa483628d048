// FstSndTrans: construction, data loading and runs of the English to Polish translator.
#include "FstSndTrans.h"

#include "EngParser.h"
#include "EngPolTransfer.h"
#include "PolSyntGenerator.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "SentenceReader.h"
#include "Tokenizer.h"
#include "WordFormGeneratorBase.h"

FstSndTrans::FstSndTrans(const CString& dataDirectory) : CTranslatorBase(dataDirectory) {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    try {
        m_tokenizer = new CTokenizer(GetMainTokenTable(), GetEnglishTokenTable());
        m_sentenceReader = new CSentenceReader();
        m_lexicalStage = new CEngLexicalStage();
        m_parser = new CEngParser();
        m_transfer = new CEngPolTransfer();
        auto* generator = new CPolSyntGenerator();
        m_generator = generator;
        m_wordFormGenerator = new PolWordFormGenerator();
        // The compound-word rule spells the next word through the word-form
        // generator of the same object.
        generator->SetWordFormGenerator(m_wordFormGenerator);
    } catch (...) {
        // The stages built so far are freed before the error reaches the creator.
        DeleteStages();
        throw;
    }
    TakeCurrentPair();
}

FstSndTrans::~FstSndTrans() { DeleteStages(); }

BOOL FstSndTrans::BeginTranslation() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    return m_transfer && m_transfer->LoadData() ? TRUE : FALSE;
}

void FstSndTrans::Translate(char* text, CTranslationCallback* callback) { CTranslationPipeline::Translate(text, callback); }

BOOL FstSndTrans::Init() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    LoadStages("\\EngParser.pdt");
    return TRUE;
}

// FstSndTrans: construction, data loading and runs of the English to Polish translator.
#include "FstSndTrans.h"
#include "LexicalStage.h"

#include "EngParser.h"
#include "EngPolTransfer.h"
#include "PolSyntGenerator.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "ParseTree.h"
#include "SentenceReader.h"
#include "TagQuestion.h"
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
    // The pieces of a text that the programs hand over one by one share their
    // open quotation; a new run begins a new text.
    BeginText();
    return m_transfer && m_transfer->LoadData() ? TRUE : FALSE;
}

void FstSndTrans::BeginText() {
    if (auto* generator = dynamic_cast<CPolSyntGenerator*>(GetGenerator()))
        generator->BeginText();
}

void FstSndTrans::Translate(char* text, CTranslationCallback* callback) {
    // The programs' other windows (dictionaries, the other direction) set the
    // shared direction as they need it between two translation calls.
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    CTranslationPipeline::Translate(text, callback);
}

BOOL FstSndTrans::Init() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    LoadStages("\\EngParser.pdt");
    return TRUE;
}

void FstSndTrans::OnWordsAnalysed(std::vector<CParseTree*>& words) {
    CTranslatorBase::OnWordsAnalysed(words);
    ReplaceTagQuestion(words);
    OpenQuotationOfEarlierSentence(words);
}

void FstSndTrans::OpenQuotationOfEarlierSentence(std::vector<CParseTree*>& words) {
    // The first quote of the sentence closes by its spacing, and words that
    // report the quotation follow it ("...on Monday," she said.).
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        if (!word || word->GetOwnText() != CString("\""))
            continue;
        if (i == 0 || i + 2 >= words.size() || !word->FindProperty(kClosingQuoteProperty))
            return;
        CParseTree* opening = word->Clone();
        opening->RemoveProperty(kClosingQuoteProperty);
        opening->AddProperty(new CSimpleProperty(kImpliedQuoteProperty, ID_M_TRUE));
        words.insert(words.begin(), opening);
        return;
    }
}

BOOL FstSndTrans::ReplaceTagQuestion(std::vector<CParseTree*>& words) {
    // ", AUX [not] PRONOUN ?" at the end, after a clause of at least two words.
    const size_t n = words.size();
    if (n < 6)
        return FALSE;
    CParseTree* mark = words[n - 1];
    CParseTree* pronoun = words[n - 2];
    KeepIfQuestionMark(mark);
    KeepIfPersonalPronoun(pronoun);
    if (!mark || !pronoun)
        return FALSE;
    CParseTree* negation = words[n - 3];
    KeepIfNot(negation);
    const size_t auxAt = negation ? n - 4 : n - 3;
    if (auxAt < 3)
        return FALSE;
    CParseTree* aux = words[auxAt];
    CParseTree* comma = words[auxAt - 1];
    KeepIfComma(comma);
    const CString text = aux ? aux->GetText() : CString();
    // The common auxiliaries and modals beyond the helper's own list.
    const bool modal = text == "does" || text == "can" || text == "would" || text == "should" || text == "had" ||
                       text == "am" || text == "isn't" || text == "won't" || text == "must";
    if (!comma || (!modal && GetAuxiliaryCode(aux) == 0))
        return FALSE;
    CParseTree* tag = nullptr;
    MakeTagQuestionNode(tag);
    tag->SetText("prawda");
    for (size_t i = auxAt; i < n - 1; ++i)
        delete words[i];
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(auxAt), words.end() - 1);
    words.insert(words.end() - 1, tag);
    return TRUE;
}

// The English and Polish lexical stages: binding to the language modules,
// contractions files, the repairs of unknown words and the clean-ups.
#include "LanguageLexicalStages.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Path.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "WordTagger.h"

#include <string>

namespace {

constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
constexpr int kGen = 0x20100000;  // English module category of the possessive ending

// The module of the stage's language: the source first (constructors).
CLanguageModule* SourceFirst(int languageId) {
    const CLanguageDirection* d = GetLanguageDirection();
    if (d->source == languageId && GetSourceLanguageModule())
        return GetSourceLanguageModule();
    return GetTargetLanguageModule();
}

void MoveReadings(CParseTree* from, CParseTree* to) {
    from->SetSyntForm(nullptr);
    for (CSyntForm* r : from->GetSyntForms())
        to->GetSyntForms().push_back(r);
    from->GetSyntForms().clear();
}

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool HasReadingWithLexeme(CParseTree* node, int id) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetLexemeId() == id)
            return true;
    return false;
}

} // namespace

CEngLexicalStage::CEngLexicalStage() {
    if (CLanguageModule* m = SourceFirst(kEnglish)) {
        m_tagger = m->GetTagger();
        m_lexicon = m->GetLexicon();
    }
}

CEngLexicalStage::CEngLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon) {
    m_tagger = tagger;
    m_lexicon = lexicon;
}

bool CEngLexicalStage::Load(CString) {
    CLanguageModule* m = ModuleOfLanguage(kEnglish);
    if (m == nullptr)
        return false;
    return LoadContractions(platform::JoinPath(m->GetDataDir(), "EngContr.dat"));
}

int CEngLexicalStage::SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) {
    std::string word;
    int length = 0;
    bool known = false;
    int result = SplitTokenShared(nodes, index, atSentenceStart, word, length, known);
    if (known)
        return 0;
    if (result != 0 && length > 2)
        result = SplitEnding(nodes, index, word, atSentenceStart);
    RemoveEmptyFirstReading(nodes[static_cast<size_t>(index)]);
    return result;
}

int CEngLexicalStage::SplitEnding(std::vector<CParseTree*>& nodes, int index, const std::string& word,
                                  bool atSentenceStart) {
    const bool apostropheS = EndsWith(word, "'s");
    const bool sApostrophe = EndsWith(word, "s'");
    const bool apostropheD = EndsWith(word, "'d");
    if (!apostropheS && !sApostrophe && !apostropheD)
        return 2;
    CParseTree* node = nodes[static_cast<size_t>(index)];
    CParseTree* ending = new CParseTree;
    std::string cut;
    if (apostropheD) {
        for (const char* w : {"had", "would", "should"}) {
            CParseTree scratch;
            m_tagger->AnalyseWord(w, &scratch);
            MoveReadings(&scratch, ending);
        }
        CloneProperties(node, ending);
        cut = word.substr(0, word.size() - 2);
    } else {
        if (apostropheS) {
            m_tagger->AnalyseWord("is", ending);
            CParseTree scratch;
            m_tagger->AnalyseWord("has", &scratch);
            MoveReadings(&scratch, ending);
        }
        CloneProperties(node, ending);
        CSyntForm* gen = new CSyntForm;
        gen->SetCategory(kGen);
        ending->GetSyntForms().push_back(gen);
        cut = apostropheS ? word.substr(0, word.size() - 2) : word.substr(0, word.size() - 1);
    }
    node->SetText(cut.c_str());
    int result = m_tagger->AnalyseWord(cut.c_str(), node);
    if (atSentenceStart && AnalyseSentenceInitialWord(node))
        result = 0;
    bool hasNoun = false;
    for (const CSyntForm* r : node->GetSyntForms())
        hasNoun = hasNoun || IsCategoryA(r->GetCategory(), ID_NOUN);
    if (hasNoun) {
        node->SetSyntForm(nullptr);
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        for (size_t k = readings.size(); k-- > 0;)
            if (!IsCategoryA(readings[k]->GetCategory(), ID_NOUN)) {
                delete readings[k];
                readings.erase(readings.begin() + static_cast<long>(k));
            }
    }
    if (result != 0) {
        m_tagger->AnalyseUnknownWord(cut.c_str(), node, atSentenceStart);
        result = 0;
    }
    ending->SetText(apostropheD ? "'d" : "'s");
    nodes.insert(nodes.begin() + index + 1, ending);
    return result;
}

int CEngLexicalStage::AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) {
    const int result = CLexicalStage::AnalyseSentence(tokens, nodes);
    const int does = GetCategoryId("I-ENOUN0_does");
    const int as = GetCategoryId("I-ENOUN0_as");
    for (CParseTree* node : nodes) {
        const bool match = (does != ID_ERROR && HasReadingWithLexeme(node, does)) ||
                           (as != ID_ERROR && HasReadingWithLexeme(node, as));
        if (match)
            node->RemoveSyntFormsOfCategory(ID_NOUN0);
    }
    return result;
}

CPolLexicalStage::CPolLexicalStage() {
    if (CLanguageModule* m = SourceFirst(kPolish)) {
        m_tagger = m->GetTagger();
        m_lexicon = m->GetLexicon();
    }
}

CPolLexicalStage::CPolLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon) {
    m_tagger = tagger;
    m_lexicon = lexicon;
}

bool CPolLexicalStage::Load(CString) {
    CLanguageModule* m = ModuleOfLanguage(kPolish);
    if (m == nullptr)
        return false;
    return LoadContractions(platform::JoinPath(m->GetDataDir(), "PolContr.dat"));
}

int CPolLexicalStage::SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) {
    std::string word;
    int length = 0;
    bool known = false;
    const int result = SplitTokenShared(nodes, index, atSentenceStart, word, length, known);
    if (known)
        return 0;
    RemoveEmptyFirstReading(nodes[static_cast<size_t>(index)]);
    return result;
}

int CPolLexicalStage::AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) {
    const int result = CLexicalStage::AnalyseSentence(tokens, nodes);
    const int powinien = GetCategoryId("I-PV-powinien");
    if (powinien == ID_ERROR)
        return result;
    for (CParseTree* node : nodes)
        for (CSyntForm* r : node->GetSyntForms())
            if (r->GetLexemeId() == powinien) {
                for (CMorphForm* f : r->GetMorphForms())
                    f->SetValue(ID_TENSE, ID_F_PRESENT);
                break;
            }
    return result;
}

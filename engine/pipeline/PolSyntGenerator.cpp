// Polish syntactic generator: construction, loading of the tables, the pass order and the category dispatch.
#include "PolSyntGenerator.h"

#include "CString.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolAspectPartner.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Path.h"
#include "Property.h"
#include "SyntSemantic.h"
#include "LiteralIdCache.h"

#include <algorithm>
#include <iterator>
#include <vector>
#include <utility>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

constexpr int kPolishLanguage = 0x10000000;
// Derivation type of the aspect pair, the base the verb tables are keyed on.
constexpr int kAspectPairDerivation = 8;

// The id of a table ident, given in UTF-8.
int IdentId(const char* utf8Ident)
{
    return g_literalIds.GetUtf8(utf8Ident);
}

// An ident that names no lexeme resolves to 0 or 1.
bool IsResolved(int id)
{
    return id != 0 && id != 1;
}

// Splits a clause-word entry at " ; " and resolves each part.
std::vector<int> ResolveSequence(const char* utf8Entry)
{
    std::vector<int> sequence;
    CString rest(CP1250(utf8Entry));
    ParseTreeTools::NormalizeSpaces(rest);
    for (int at = rest.Find(" ; "); at >= 0; at = rest.Find(" ; ")) {
        CString part = rest.Left(at);
        part.Trim();
        sequence.push_back(GetCategoryId(part));
        rest = rest.Mid(at + 3);
    }
    rest.Trim();
    sequence.push_back(GetCategoryId(rest));
    return sequence;
}

} // namespace

void CPolIdentSet::Resolve()
{
    m_ids.clear();
    for (const char* ident : m_idents)
        if (const int id = GetCategoryId(CP1250(ident)); IsResolved(id))
            m_ids.push_back(id);
}

CPolSyntGenerator::CPolSyntGenerator() = default;

CPolSyntGenerator::~CPolSyntGenerator()
{
    delete m_database;
}

int CPolSyntGenerator::NormalizeVerbId(int verbId)
{
    CLanguageModule* polish = GetLanguageModule(kPolishLanguage);
    if (!polish || polish->GetLanguageId() != kPolishLanguage)
        return verbId;
    CLexicon* lexicon = polish->GetLexicon();
    if (!lexicon)
        return verbId;
    const int base = lexicon->GetDerivationBase(verbId, kAspectPairDerivation);
    return base != 0 ? base : verbId;
}

int CPolSyntGenerator::Load()
{
    if (GetLanguageDirection()->target != kPolishLanguage)
        SetLanguageDirection(0, 0);

    // An ident the lexicon does not know gets the index -1, which no lexeme index equals.
    m_prepositionCases.clear();
    for (const CPolIdentCase& row : g_polPrepositionCases) {
        const int id = IdentId(row.ident);
        m_prepositionCases.push_back({IsResolved(id) ? (id & 0xFFFFF) : -1, row.caseValue});
    }

    // The perfective that the transfer makes of a listed imperfective by its
    // ending governs the same case ("unikać", "uniknąć" + genitive).
    CLanguageModule* polish = GetLanguageModule(kPolishLanguage);
    m_verbCases.clear();
    std::vector<CPolIdentCase> verbCases(std::begin(g_polVerbObjectCases), std::end(g_polVerbObjectCases));
    verbCases.insert(verbCases.end(), std::begin(g_polMoreVerbObjectCases), std::end(g_polMoreVerbObjectCases));
    for (const CPolIdentCase& row : verbCases) {
        const int id = IdentId(row.ident);
        m_verbCases.push_back({NormalizeVerbId(id), row.caseValue});
        if (const int perfective = IsResolved(id) ? EngPolAspect::PerfectivePartner(polish, id) : 0)
            m_verbCases.push_back({perfective, row.caseValue});
    }
    std::sort(m_verbCases.begin(), m_verbCases.end());

    m_twoObjectVerbs.clear();
    for (const CPolTwoObjectVerb& row : g_polTwoObjectVerbs) {
        const int id = IdentId(row.ident);
        m_twoObjectVerbs.push_back({NormalizeVerbId(id), row.indirectCase, row.objectCase});
        if (const int perfective = IsResolved(id) ? EngPolAspect::PerfectivePartner(polish, id) : 0)
            m_twoObjectVerbs.push_back({perfective, row.indirectCase, row.objectCase});
    }
    std::sort(m_twoObjectVerbs.begin(), m_twoObjectVerbs.end());

    m_markedVerbs.clear();
    for (const char* ident : g_polMarkedVerbs) {
        const int id = IdentId(ident);
        if (IsResolved(id))
            m_markedVerbs.push_back(id);
    }
    std::sort(m_markedVerbs.begin(), m_markedVerbs.end());

    // Longer sequences first, so that the longest clause word matches before its prefixes.
    m_clauseWords.clear();
    for (const char* entry : g_polClauseConjunctions)
        m_clauseWords.push_back(ResolveSequence(entry));
    for (size_t i = 0; i + 1 < m_clauseWords.size(); ++i)
        for (size_t j = i + 1; j < m_clauseWords.size(); ++j)
            if (m_clauseWords[j].size() > m_clauseWords[i].size())
                std::swap(m_clauseWords[i], m_clauseWords[j]);

    // The requirement database is opened once; a missing file leaves it empty.
    if (!m_database) {
        CLanguageModule* target = GetTargetLanguageModule();
        m_database = new CSyntSemanticDB(target ? target->GetTagger() : nullptr,
                                         target ? target->GetLexicon() : nullptr);
        const CString path = platform::JoinPath(GetDataDirectory(), "\\Pol\\PolReq.phr");
        m_database->Open(path);
    }
    return CSyntGenerator::Load();
}

namespace {

// The perfective the transfer asked of a stored phrase's verb ("zdarzać się"),
// for a verb that the lexicon links to no partner: its ending gives it, as the
// transfer does for a single verb. The request is then met. An infinitive,
// mostly after a modal verb, keeps the phrase's verb.
void MakePendingPerfectivesByEnding(CParseTree* node)
{
    constexpr int kPerfectiveRequest = 8;  // the imperfective link, backwards
    CProperty* request = node->FindProperty(ID_TO_LINK);
    // A stored phrase with a gap puts its verb in the place of the verb group
    // the transfer made perfective ("podniósł to" for "picked it up"): the
    // group's request passes to the verb.
    if (!node->IsLeaf() && request && node->GetPropertyValue(ID_TO_LINK) == kPerfectiveRequest &&
        node->GetSyntForm() && node->IsCategoryA(ID_TVP))
        if (CParseTree* verb = ParseTreeTools::FindChild(node, ID_VERB, ID_PRED);
            verb && verb->IsLeaf() && !verb->FindProperty(ID_TO_LINK))
            ParseTreeTools::AddIntProperty(verb, ID_TO_LINK, kPerfectiveRequest);
    if (node->IsLeaf() && request && node->GetPropertyValue(ID_TO_LINK) == kPerfectiveRequest &&
        node->GetSyntForm() && node->IsCategoryA(ID_VERB) && node->GetMorphValue(ID_VB_FORM) != ID_F_INF_FORM &&
        ParseTreeTools::FindDerivedLexeme(node, kPerfectiveRequest, false) == 0 &&
        ParseTreeTools::FindDerivedLexeme(node, kPerfectiveRequest, true) == 0 &&
        EngPolAspect::MakePerfectiveByEnding(node) != 0)
        node->RemoveProperty(ID_TO_LINK);
    for (CParseTree* child : node->GetChildren())
        if (child)
            MakePendingPerfectivesByEnding(child);
}

} // namespace

void CPolSyntGenerator::Generate(CParseTree* tree, std::vector<CParseTree*>& out)
{
    if (!tree)
        return;
    MakePendingPerfectivesByEnding(tree);
    tree = PrepareAndPropagate(tree);
    tree = TransformNode(tree);
    ApplyAdjustLinks(tree);
    tree = RemoveMarkedNodes(tree);
    tree = ResolveTraces(tree);
    tree = RemoveIndexProperties(tree);
    tree = RemoveMarkedNodes(tree);
    tree = FinishSentence(tree);
    tree = RemoveMarkedNodes(tree);
    if (!tree)
        return;
    UnlockLeafAttributes(tree);
    CSyntGenerator::Generate(tree, out);
}

CParseTree* CPolSyntGenerator::PrepareAndPropagate(CParseTree* tree)
{
    return PropagateAgreement(PrepareTree(tree));
}

CParseTree* CPolSyntGenerator::TransformNode(CParseTree* node)
{
    if (!node || IsRemoved(node))
        return node;
    if (node->IsLeaf())
        return TransformLeaf(node);
    if (node->IsCategoryA(ID_DELIM))
        return node;
    if (node->IsCategoryA(ID_SNT))
        return TransformClause(node);
    if (node->IsCategoryA(ID_NP))
        return TransformNounPhrase(node);
    if (node->IsCategoryA(ID_VP))
        return TransformVerbPhrase(node);
    if (node->IsCategoryA(ID_TVP))
        return TransformTensedVerbPhrase(node);
    if (node->IsCategoryA(ID_ADJP))
        return TransformAdjectivePhrase(node);
    if (node->IsCategoryA(ID_AP))
        return TransformAdverbPhrase(node);
    if (node->IsCategoryA(ID_PP))
        return TransformPrepositionalPhrase(node);
    if (node->IsCategoryA(ID_DP))
        return TransformDeterminerPhrase(node);
    PropagateAgreement(node);
    TransformChildren(node);
    return node;
}

void CPolSyntGenerator::TransformChildren(CParseTree* node)
{
    if (!node)
        return;
    // The count is read again at every step: a rule may add or take children.
    for (int i = 0; i < static_cast<int>(node->GetChildren().size()); ++i) {
        CParseTree* child = node->GetChildren()[static_cast<size_t>(i)];
        CParseTree* result = TransformNode(child);
        if (result && result != child)
            node->ReplaceChildAt(i, result, false);
    }
}

// An adjective before a noun in the words of a stored phrase agrees with it
// ("od pierwszego wejrzenia"), and so does a determiner ("od tego czasu",
// "do tej pory"). Only words the phrase left without a role when asked: the
// words of a noun phrase of its own agree by the noun-phrase rules.
void CPolSyntGenerator::AgreeStoredPhraseWords(CParseTree* node, bool onlyWithoutRole)
{
    for (CParseTree* adjective : node->GetChildren()) {
        if (!adjective || IsRemoved(adjective) || !adjective->IsLeaf() ||
            !(adjective->IsCategoryA(ID_ADJ) || adjective->IsCategoryA(ID_DET)) ||
            adjective->GetMorphValue(ID_CASE) != 0)
            continue;
        if ((onlyWithoutRole || adjective->IsCategoryA(ID_DET)) && adjective->GetSyntRole() != 0)
            continue;
        CParseTree* noun = GetLiveSibling(adjective, 1);
        // A determiner keeps the form the phrase has it in: its noun may
        // come in another form of the same spelling ("pory").
        if (adjective->IsCategoryA(ID_DET) && !adjective->GetOwnText().IsEmpty()) {
            if (noun && noun->IsLeaf() && noun->IsCategoryA(ID_NOUN))
                ParseTreeTools::SetLiteralWord(adjective, adjective->GetOwnText().GetString(), 0, 0);
            continue;
        }
        if (noun && noun->IsLeaf() && noun->IsCategoryA(ID_NOUN) && !noun->IsCategoryA(ID_PRON) &&
            noun->GetMorphValue(ID_CASE) != 0) {
            for (int key : {ID_CASE, ID_NUMBER, ID_GENDER})
                CopyAttribute(adjective, noun, key);
            // The words of a stored phrase may come without the noun's
            // gender: the lexicon gives it.
            static const int lexicalGender = GetCategoryId("GENDER-LEX");
            if (noun->GetMorphValue(lexicalGender) == 0 && lexicalGender > 0 && noun->GetLexemeId() != 0) {
                const CString name = GetCategoryName(noun->GetLexemeId());
                const CString lemma = noun->GetOwnText().IsEmpty() && name.Find('_') >= 0
                                          ? name.Mid(name.Find('_') + 1)
                                          : noun->GetOwnText();
                CParseTree* probe = CreateTreeNode(0, noun->GetCategory(), ID_PRED, nullptr);
                ReplaceLexeme(probe, false, lemma.GetString(), noun->GetLexemeId());
                const int gender = probe->GetLexemeId() == noun->GetLexemeId() ? probe->GetMorphValue(lexicalGender) : 0;
                delete probe;
                if (gender != 0)
                    for (CParseTree* word : {noun, adjective})
                        word->SetMorphValue(ID_GENDER, gender);
            }
        }
    }
}

CParseTree* CPolSyntGenerator::TransformAdverbPhrase(CParseTree* node)
{
    AgreeStoredPhraseWords(node, false);
    TransformChildren(node);
    return node;
}

CParseTree* CPolSyntGenerator::TransformDeterminerPhrase(CParseTree* node)
{
    TransformChildren(node);
    return node;
}

BOOL CPolSyntGenerator::IsMarkedVerb(int lexemeId) const
{
    if (lexemeId == 0 || lexemeId == 1 || m_markedVerbs.empty())
        return FALSE;
    return std::binary_search(m_markedVerbs.begin(), m_markedVerbs.end(), lexemeId) ? TRUE : FALSE;
}

// English noun-phrase, article and modifier rules: a/an/the, adjective order, cases, grading words.
#include "EngSyntGenerator.h"

#include "EngSyntGeneratorRules.h"
#include "EngineUtils.h"

#include <cstring>
#include <vector>

using namespace engrules;

namespace {

// Lexeme idents of the days of the week, which take "on".
const char* const kDayNames[] = {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday",
                                 "I-EPN_Friday", "I-EPN_Saturday", "I-EPN_Sunday"};

// Concepts of time spans whose nouns take no "the" before an "of" phrase.
const char* const kTimeConcepts[] = {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"};

bool IsTimeConcept(CParseTree* node)
{
    for (const char* name : kTimeConcepts) {
        const int id = Ident(name);
        if (id != ID_ERROR && IsCategoryA(node->GetLexemeId(), id))
            return true;
    }
    return false;
}

// "the" as a determiner phrase of its own: a DET0 node holding the word.
void InsertDefiniteDeterminer(CParseTree* np)
{
    CParseTree* the = WordNode("the", ID_DET0, ID_PRED);
    CParseTree* phrase = the->Clone();
    if (InsertNew(np, phrase, 0) != nullptr)
        phrase->InsertChild(the);
    else
        delete the;
}

// Whether the noun phrase is followed by a wh-relative clause (SNT/MOD with a wh-subject).
bool HasWhRelativeClause(CParseTree* np)
{
    CParseTree* relative = np->FindChild(ID_SNT, ID_MOD);
    CParseTree* subject = relative != nullptr ? relative->FindChild(ID_NP, ID_SUBJ) : nullptr;
    return subject != nullptr && Attr(subject, ID_WH) == ID_F_WH_Y;
}

// The grading words of adjective and adverb phrases; "the" before a superlative when wanted.
void InsertGradingWords(CParseTree* phrase, bool wantDefinite)
{
    CParseTree* head = phrase->FollowRoleChain(ID_PRED);
    if (Attr(head, ID_GRADE) == ID_F_GR_COMP && Attr(head, ID_GRAD_TYPE) == ID_F_GRAD_DESCR)
        InsertNew(phrase, WordNode("more", ID_ADV0, ID_MOD), 0);
    head = phrase->FollowRoleChain(ID_PRED);
    if (Attr(head, ID_GRADE) != ID_F_GR_SUP)
        return;
    if (Attr(head, ID_GRAD_TYPE) == ID_F_GRAD_DESCR)
        InsertNew(phrase, WordNode("most", ID_ADV0, ID_MOD), 0);
    if (wantDefinite)
        InsertNew(phrase, WordNode("the", ID_DEF_ART, ID_DETERM), 0);
}

} // namespace

CParseTree* CEngSyntGenerator::TransformNounPhrase(CParseTree* np)
{
    if (np == nullptr)
        return np;
    ChooseArticle(np);

    // Adjective phrases that follow the noun move in front of it, keeping their order.
    CParseTree* noun = ParseTreeTools::FindChild(np, ID_NOUN, ID_PRED);
    for (size_t guard = np->GetChildren().size(); noun != nullptr && guard > 0; --guard) {
        CParseTree* adjective = ParseTreeTools::FindChildFrom(np, ID_ADJP, ID_MOD, noun);
        if (adjective == nullptr || adjective == noun)
            break;
        ParseTreeTools::MoveSubtree(noun, np, adjective->GetIndexInParent() + 1);
    }

    // A preposition "of" left without its object is dropped.
    const int of = Ident("I-EPREP_of");
    for (int i = 0; i < np->GetChildCount(); ++i) {
        CParseTree* child = np->GetChildren()[static_cast<size_t>(i)];
        if (child != nullptr && child->GetCategory() == ID_PP && child->GetChildCount() == 1 && of != ID_ERROR &&
            child->GetLexemeId() == of) {
            np->RemoveChild(child, true);
            --i;
        }
    }

    // English shows no dative or instrumental, and a genitive pronoun is an object form.
    const int nounCase = Attr(np, ID_CASE);
    if (nounCase == ID_F_DAT || nounCase == ID_F_INSTR) {
        ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_ACC);
    } else if (nounCase == ID_F_GEN) {
        CParseTree* head = np->FindChildByRole(ID_PRED);
        if (head != nullptr && head->GetCategory() == ID_PER_PRON)
            ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_ACC);
    }

    return TransformChildren(np);
}

void CEngSyntGenerator::ChooseArticle(CParseTree* np)
{
    if (np == nullptr)
        return;
    CParseTree* parent = np->GetParent();
    if ((parent != nullptr && parent->IsCategoryA(ID_NP)) || np->FindChild(ID_DP, ID_DET) != nullptr)
        return;

    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (Attr(np, ID_NUMBER) == ID_F_SING && Attr(head, ID_COUNT) == ID_F_COUNT_Y) {
        InsertIndefiniteArticle(np);
        return;   // one article is enough: no "the" after "a"
    }
    if (IsDefiniteArticleNoun(head) || (HasWhRelativeClause(np) && Attr(np, ID_NUMBER) == ID_F_SING)) {
        InsertDefiniteDeterminer(np);
        return;   // nor a second "the"
    }

    // "the" before a noun that an "of" phrase of the clause qualifies.
    CParseTree* noun = ParseTreeTools::FindDescendantExact(np, ID_NOUN0, ID_PRED);
    if (noun == nullptr || IsTimeConcept(noun))
        return;
    if (ParseTreeTools::FindDescendantOfCategory(np, ID_DP) != nullptr ||
        ParseTreeTools::FindDescendant(np, ID_DET, ID_MOD) != nullptr)
        return;
    if (parent == nullptr || parent->GetCategory() == ID_PP)
        return;
    const int of = Ident("I-EPREP_of");
    if (of == ID_ERROR)
        return;
    if (ParseTreeTools::FindDescendantWithLexeme(np, ID_PREP, ID_PRED, of) == nullptr &&
        ParseTreeTools::FindDescendantWithLexeme(ParseTreeTools::FindClauseTop(np), ID_PREP, ID_PRED, of) == nullptr)
        return;
    CParseTree* firstLeaf = ParseTreeTools::FindFirstLeaf(np);
    if (firstLeaf == nullptr || firstLeaf->GetCategory() != ID_PREP)
        InsertNew(np, WordNode("the", ID_DEF_ART, ID_MOD), 0);
}

void CEngSyntGenerator::InsertIndefiniteArticle(CParseTree* phrase)
{
    if (phrase == nullptr)
        return;
    std::vector<CParseTree*> leaves;
    phrase->CollectLeaves(leaves);
    CParseTree* firstWord = leaves.empty() ? nullptr : leaves.front();

    CParseTree* article = InsertNew(phrase, CreateTreeNode(0, ID_IN_ART, ID_DETERM, nullptr), 0);
    if (article == nullptr || firstWord == nullptr)
        return;
    const CString text = firstWord->GetText();
    if (text.GetLength() < 2)
        return;

    const char first = ToLowerChar(text[0]);
    const bool an = std::strchr("euioa", first) != nullptr || std::strncmp(text, "hour", 4) == 0 ||
                    HasLexemeIn(firstWord, {"I-ENOUN0_honour", "I-EPN_H-bomb"});
    const char* ident = an ? "I-EIN-ART_an" : "I-EIN-ART_a";
    ParseTreeTools::ReplaceLexeme(article, false, an ? "an" : "a", Ident(ident));
}

CParseTree* CEngSyntGenerator::TransformPrepositionalPhrase(CParseTree* pp)
{
    if (pp == nullptr)
        return pp;
    CParseTree* preposition = pp->FindChild(ID_PREP, ID_PRED);
    if (preposition != nullptr) {
        bool day = false;
        for (const char* name : kDayNames)
            day = day || FindChildWithIdent(pp, ID_NP, ID_MOD, name) != nullptr;
        const int on = Ident("I-EPREP_on");
        if (day && on != ID_ERROR)
            ParseTreeTools::SetLexeme(preposition, on);   // the old preposition's text goes too
    }
    return TransformChildren(pp);
}

CParseTree* CEngSyntGenerator::TransformDeterminerPhrase(CParseTree* dp)
{
    if (dp == nullptr)
        return dp;
    // A negated clause needs no second negative word in its determiner ("not any" stays "any").
    CParseTree* conjunction = dp->FindChild(ID_CONJ, ID_MOD);
    CParseTree* negative = conjunction != nullptr ? conjunction->FindChild(ID_NEG_ADV, ID_PRED) : nullptr;
    CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(dp, ID_SNT);
    if (negative != nullptr && clause != nullptr && Attr(clause, ID_NEG) == ID_F_NEG_Y)
        conjunction->RemoveChild(negative, true);
    return TransformChildren(dp);
}

CParseTree* CEngSyntGenerator::TransformAdjectivePhrase(CParseTree* ap)
{
    if (ap == nullptr)
        return ap;
    // A superlative inside a noun phrase that already has "the" gets no second one.
    CParseTree* parent = ap->GetParent();
    bool wantDefinite = true;
    if (parent != nullptr && parent->GetCategory() == ID_NP)
        wantDefinite = ParseTreeTools::FindDescendant(parent, ID_DEF_ART, ID_MOD) == nullptr &&
                       ParseTreeTools::FindDescendant(parent, ID_DEF_ART, ID_PRED) == nullptr;
    InsertGradingWords(ap, wantDefinite);
    return TransformChildren(ap);
}

CParseTree* CEngSyntGenerator::TransformAdverbPhrase(CParseTree* ap)
{
    if (ap == nullptr)
        return ap;
    InsertGradingWords(ap, true);
    return TransformChildren(ap);
}

// Polish verb-phrase and tensed verb-phrase rules: governed object cases, negation, nie, agreement of predicates.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "LiteralIdCache.h"
#include "Lexicon.h"

#include <algorithm>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

constexpr int kPolishLanguage = 0x10000000;
// Lexeme sub-kind of a word of the lexicon (bits 20 to 25 of the id).
constexpr int kLexiconWordKind = 2;

// The id of an ident given in UTF-8; 0 or 1 when it names nothing.
int Ident(const char* utf8Ident)
{
    return g_literalIds.GetUtf8(utf8Ident);
}

bool IsResolved(int id)
{
    return id != 0 && id != 1;
}

// Live and its lexeme is one of the set's.
bool HasLexemeOf(CParseTree* node, CPolIdentSet& idents)
{
    if (!node)
        return false;
    const int lexeme = node->GetLexemeId();
    return idents.Contains(lexeme) && PT::HasLexeme(node, lexeme);
}

// Live and its lexeme is the one the ident names (an unknown ident matches nothing).
// The nearest live leaf before the node in tree order (null at the start).
CParseTree* LiveLeafBefore(CParseTree* node)
{
    for (CParseTree* level = node; level && level->GetParent(); level = level->GetParent()) {
        const std::vector<CParseTree*>& siblings = level->GetParent()->GetChildren();
        for (int k = level->GetParent()->GetChildIndex(level) - 1; k >= 0; --k) {
            if (!siblings[k] || PT::IsRemoved(siblings[k]))
                continue;
            std::vector<CParseTree*> leaves;
            siblings[k]->CollectLeaves(leaves);
            for (auto it = leaves.rbegin(); it != leaves.rend(); ++it)
                if (*it && !PT::IsRemoved(*it))
                    return *it;
        }
    }
    return nullptr;
}

bool HasLexemeIdent(CParseTree* node, const char* utf8Ident)
{
    const int id = Ident(utf8Ident);
    // The lexeme is compared first: most nodes asked have another.
    return IsResolved(id) && node && node->GetLexemeId() == id && PT::HasLexeme(node, id);
}

bool IsLexiconWord(int lexemeId)
{
    return ((lexemeId >> 20) & 0x3F) == kLexiconWordKind;
}

// The verbs after which a predicate noun takes the instrumental.
bool IsCopula(CParseTree* node)
{
    static CPolIdentSet copulas{"I-PV-być", "I-PV-będę", "I-PVZ-stać", "I-PVZ-stawać", "I-PV-zostać"};
    return HasLexemeOf(node, copulas);
}

bool HasValue(CParseTree* node, int key, int value)
{
    return PT::HasAttributeValue(node, key, value);
}

// The live child NP/OBJ, or else the live child DP/OBJ.
CParseTree* NounOrDeterminerObject(CParseTree* phrase)
{
    CParseTree* object = PT::FindChild(phrase, ID_NP, ID_OBJ);
    return object ? object : PT::FindChild(phrase, ID_DP, ID_OBJ);
}

// A verb phrase that joins verb phrases with a conjunction ("nie odpowiedziała i
// wyszła"): it carries the values its first member passed up, not a negation of
// its own.
bool IsVerbCoordination(CParseTree* node)
{
    if (!node || !node->IsCategoryA(ID_VP))
        return false;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child) && child->HasSyntRole(ID_CONJUNCT) && child->IsCategoryA(ID_CONJ))
            return true;
    return false;
}

// The chain of verb phrases above `phrase` is negated: a negation above a
// coordination of verb phrases covers all its members, the negation of one
// member none of the others.
bool NegatedAbove(CParseTree* phrase)
{
    for (CParseTree* level = phrase; level && !PT::IsRemoved(level);) {
        CParseTree* parent = level->GetParent();
        if (!parent || PT::IsRemoved(parent) || parent->GetCategory() != ID_VP)
            return false;
        if (!IsVerbCoordination(parent) && HasValue(parent, ID_NEG, ID_F_NEG_Y))
            return true;
        level = parent;
    }
    return false;
}

// First live node below `node` that passes, searched level by level as the toolkit's
// descendant searches do, never entering a clause.
template <class Pred>
CParseTree* FindBelowIf(CParseTree* node, Pred pass)
{
    if (!node || PT::IsRemoved(node))
        return nullptr;
    for (CParseTree* child : node->GetChildren())
        if (child && !PT::IsRemoved(child) && pass(child))
            return child;
    for (CParseTree* child : node->GetChildren()) {
        if (!child || PT::IsRemoved(child) || child->GetCategory() == ID_SNT)
            continue;
        if (CParseTree* found = FindBelowIf(child, pass))
            return found;
    }
    return nullptr;
}

// Adverbs that say how often or when, which Polish puts before the verb ("często
// czyta", "nigdy nie przyszedł", "niedawno przegrał").
bool IsPreverbalAdverb(CParseTree* node)
{
    static CPolIdentSet adverbs{
        "I-PADV-często",  "I-PADV-nigdy",   "I-PADVP-nigdy",    "I-PADV-zawsze",  "I-PADV-zwykle",
        "I-PADV-zazwyczaj", "I-PADV-czasem", "I-PADV-czasami",  "I-PADV-rzadko",  "I-PADV-już",
        "I-PADV-właśnie", "I-PADV-niedawno", "I-PADV-ostatnio", "I-PADV-prawie",  "I-PADV-wciąż",
        "I-PADV-nadal",   "I-PADV-wkrótce", "I-PADV-naprawdę",  "I-PADV-ciągle",  "I-PADV-dopiero",
        "I-PADV-wreszcie", "I-PADV-nareszcie", "I-PADV-zaraz",  "I-PADV-ledwo",   "I-PADV-ledwie",
        "I-PADV-kiedykolwiek", "I-PADV-nieraz"};
    if (!node || !node->IsLeaf() || !node->IsCategoryA(ID_ADV))
        return false;
    return HasLexemeOf(node, adverbs);
}

// Negative words that negate their verb: "nigdy nie", "nigdzie nie", "nie mam żadnych
// pieniędzy", "nic nie widzę", "nikogo nie znam".
bool IsNegativeAdverb(CParseTree* node)
{
    if (!node || !node->IsLeaf())
        return false;
    static CPolIdentSet adverbs{"I-PADV-nigdy", "I-PADVP-nigdy", "I-PADV-nigdzie", "I-PADVP-nigdzie"};
    static CPolIdentSet words{"I-PDETP-żaden", "I-PPRON-nic", "I-PPRON-nikt"};
    return HasLexemeOf(node, node->IsCategoryA(ID_ADV) ? adverbs : words);
}

// Position of a live child in its parent, -1 when there is none.
int IndexOf(CParseTree* parent, CParseTree* child)
{
    return parent && child ? parent->GetChildIndex(child) : -1;
}

} // namespace

CParseTree* CPolSyntGenerator::TransformVerbPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* const phrase = node;
    CParseTree* const head = PT::FindHeadLeaf(phrase);
    const bool headIsLexiconVerb = head && head->IsCategoryA(ID_VERB) && IsLexiconWord(head->GetLexemeId());

    // Cases governed by the verb, from the verb tables. An adverbial
    // participle governs as its verb does ("używając tego narzędzia").
    {
        CParseTree* object = PT::FindChildWithRole(phrase, ID_OBJ);
        CParseTree* indirect = PT::FindChildWithRole(phrase, ID_IOBJ);
        int verbId = headIsLexiconVerb ? head->GetLexemeId() : 0;
        if (!verbId && head && object && (head->IsCategoryA(ID_IMSW_ADV) || head->IsCategoryA(ID_IMSU_ADV))) {
            const int base = FindDerivedLexeme(head,
                                               head->IsCategoryA(ID_IMSW_ADV) ? dtContemporaryAdverbialParticiple
                                                                              : dtAnteriorAdverbialParticiple,
                                               false);
            verbId = base > 0 && IsLexiconWord(base) ? base : 0;
        }
        if (verbId && object) {
            const int verb = NormalizeVerbId(verbId);
            // The tables are sorted: the first row of the verb is found by halving.
            auto firstRowOf = [verb](const std::vector<std::vector<int>>& rows, size_t width) {
                auto it = std::lower_bound(rows.begin(), rows.end(), verb,
                                           [](const std::vector<int>& row, int id) { return !row.empty() && row[0] < id; });
                for (; it != rows.end() && !it->empty() && (*it)[0] == verb; ++it)
                    if (it->size() >= width)
                        return &*it;
                return static_cast<const std::vector<int>*>(nullptr);
            };
            if (indirect) {
                if (const std::vector<int>* row = firstRowOf(m_twoObjectVerbs, 3)) {
                    PT::SetAttributeDown(indirect, ID_CASE, (*row)[1] | kLockMark);
                    PT::SetAttributeDown(object, ID_CASE, (*row)[2] | kLockMark);
                }
            } else if (const std::vector<int>* row = firstRowOf(m_verbCases, 2)) {
                PT::SetAttributeDown(object, ID_CASE, (*row)[1] | kLockMark);
            }
        }
    }

    // "coś" right after the verb goes before it.
    if (CParseTree* tensed = PT::FindChild(phrase, ID_TVP, ID_PRED)) {
        CParseTree* tensedHead = PT::FindHeadLeaf(tensed);
        CParseTree* object = PT::FindChildWithRole(phrase, ID_OBJ);
        const int at = IndexOf(phrase, tensed);
        if (tensedHead && !HasLexemeIdent(tensedHead, "I-PV-być") && object && at >= 0 &&
            IndexOf(phrase, object) == at + 1 && HasLexemeIdent(PT::FindHeadLeaf(object), "I-PPRON-coś"))
            PT::MoveSubtree(object, phrase, at);
    }

    // "aby" and "by" take a perfective infinitive.
    {
        CParseTree* conjunction = PT::FindChildOfCategory(phrase, GetCategoryId("CONJ-POD"));
        CParseTree* governed = PT::FindChild(phrase, ID_VP, ID_PRED);
        if (governed && (HasLexemeIdent(conjunction, "I-PCONJ-aby") || HasLexemeIdent(conjunction, "I-PCONJ-by"))) {
            PT::SetAttributeDown(governed, ID_VB_FORM, ID_F_INF_FORM | kLockMark);
            PT::SetAttributeDown(governed, ID_PERFECT, ID_F_PERFECT_Y | kLockMark);
        }
    }

    // Coordinated verb phrases share the first one's agreement and form.
    {
        CParseTree* first = PT::FindChild(phrase, ID_VP, ID_PRED);
        CParseTree* member = PT::FindChild(phrase, ID_VP, ID_COMPL);
        if (first && member) {
            PT::CopyAgreement(member, first);
            PT::CopyAttribute(member, first, ID_VB_FORM);
        }
    }

    // An adverb of frequency or time right after the verb group goes before it.
    if (CParseTree* tensed = PT::FindChild(phrase, ID_TVP, ID_PRED)) {
        const int at = IndexOf(phrase, tensed);
        CParseTree* next = at >= 0 ? PT::GetLiveSibling(tensed, 1) : nullptr;
        if (next && next->HasSyntRole(ID_MOD) && IsPreverbalAdverb(next))
            PT::MoveSubtree(next, phrase, at);
    }

    // "nie" stands before the verb.
    {
        CParseTree* verb = PT::FindChild(phrase, ID_VERB, ID_PRED);
        CParseTree* negation = PT::FindChildOfCategory(phrase, ID_NEG_ADV);
        const int at = IndexOf(phrase, verb);
        if (verb && negation && at >= 0 && IndexOf(phrase, negation) > at)
            PT::MoveSubtree(negation, phrase, at);
    }

    // "tell me", "show me", "I believe you": a personal pronoun alone after a verb of
    // telling, giving or showing, or after one that governs the dative, is in the dative
    // ("powiedz mi", "pokaż mi", "wierzę ci").
    {
        static const char* const verbs[] = {
            "I-PV-powiedzieć", "I-PV-mówić",     "I-PV-pokazać",   "I-PV-pokazywać", "I-PV-dać",
            "I-PV-dawać",      "I-PV-przynieść", "I-PV-przynosić", "I-PV-wysłać",    "I-PV-wysyłać",
            "I-PV-napisać",    "I-PV-pisać",     "I-PV-podać",     "I-PV-pożyczyć",  "I-PV-odpowiedzieć",
            "I-PV-odpowiadać", "I-PV-dziękować", "I-PV-podziękować", "I-PV-wierzyć", "I-PV-uwierzyć",
            "I-PV-ufać",       "I-PV-zaufać",    "I-PV-przeszkadzać", "I-PV-zapłacić", "I-PV-płacić",
            "I-PV-wybaczyć",   "I-PV-wybaczać",  "I-PV-obiecać",   "I-PV-obiecywać", "I-PV-opowiedzieć"};
        CParseTree* object = PT::FindChild(phrase, ID_NP, ID_OBJ);
        CParseTree* pronoun = PT::FindHeadLeaf(object);
        // The verb list is looked at only where a pronoun alone is the object.
        if (object && pronoun && pronoun->GetParent() == object && pronoun->IsCategoryA(ID_PER_PRON) &&
            !PT::FindChildWithRole(phrase, ID_IOBJ)) {
            bool dative = false;
            for (const char* verb : verbs)
                dative = dative || HasLexemeIdent(head, verb);
            if (dative)
                PT::SetAttributeDown(object, ID_CASE, ID_F_DAT | kLockMark);
        }
    }

    // Default cases of objects, modifiers and indirect objects (locked table cases stay).
    {
        CParseTree* object = PT::FindChild(phrase, ID_NOUN, ID_OBJ);
        if (!object)
            object = PT::FindChild(phrase, ID_DP, ID_OBJ);
        if (object && head && !HasLexemeIdent(head, "I-PV-być"))
            PT::SetAttributeDown(object, ID_CASE, ID_F_ACC);
        if (CParseTree* modifier = PT::FindChild(phrase, ID_NOUN, ID_MOD))
            PT::SetAttributeDown(modifier, ID_CASE, ID_F_ACC);
        if (CParseTree* indirect = PT::FindChild(phrase, ID_NOUN, ID_IOBJ))
            PT::SetAttributeDown(indirect, ID_CASE, ID_F_DAT);
    }

    // Instrumental after a copula, unless the subject is the neuter "to".
    if (IsCopula(head)) {
        if (CParseTree* clause = PT::FindAncestorOfCategory(phrase, ID_SNT)) {
            CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
            bool instrumental = subject == nullptr;
            if (subject) {
                const int subjectCase = subject->GetMorphValue(ID_CASE);
                CParseTree* pronoun = nullptr;
                const int ten = Ident("I-PDETP-ten");
                if (IsResolved(ten))
                    pronoun = PT::FindDescendantWithLexeme(subject, ID_DET0, ID_PRED, ten);
                // "it" as the pronoun "to": "To była hańba".
                const int to = Ident("I-PPRON-to");
                if (!pronoun && IsResolved(to))
                    pronoun = PT::FindDescendantWithLexeme(subject, ID_PRON0, ID_PRED, to);
                const bool neuterTo = pronoun && pronoun->GetMorphValue(ID_GENDER) == ID_F_NEUT &&
                                      pronoun->GetMorphValue(ID_NUMBER) == ID_F_SING &&
                                      pronoun->GetMorphValue(ID_PERSON) == ID_F_THIRD_P;
                instrumental = (subjectCase == ID_F_NOM || subjectCase == 0) && !neuterTo;
            }
            if (instrumental)
                PT::SetAttributeDown(PT::FindChild(phrase, ID_NOUN, ID_OBJ), ID_CASE, ID_F_INSTR);
        }
    }

    // "być" with a one-word determiner phrase: the determiner agrees with the verb.
    {
        CParseTree* determiner = PT::FindChild(phrase, ID_DP, ID_OBJ);
        CParseTree* verbHead = PT::FindHeadLeaf(PT::FindChildOfCategory(phrase, ID_VERB));
        if (determiner && PT::CountLiveChildren(determiner) == 1 && HasLexemeIdent(verbHead, "I-PV-być"))
            PT::CopyAgreement(determiner, verbHead);
    }

    // Negative words negate the verb.
    CParseTree* negatedVerb = nullptr;
    {
        CParseTree* verb = PT::FindChild(phrase, ID_VERB, ID_PRED);
        if (verb && HasValue(PT::FindChildOfCategory(phrase, ID_NP), ID_NEG, ID_F_NEG_Y)) {
            PT::SetAttributeDown(verb, ID_NEG, ID_F_NEG_Y);
            negatedVerb = verb;
        }
        const int nie = Ident("I-PADVP-nie");
        CParseTree* adverb = FindBelowIf(phrase, [&](CParseTree* c) {
            return (c->IsCategoryA(ID_ADV) && HasValue(c, ID_NEG, ID_F_NEG_Y) &&
                    !(IsResolved(nie) && c->GetLexemeId() == nie)) ||
                   IsNegativeAdverb(c);
        });
        // "Nie można ufać nikomu": a negative word in an infinitive clause is
        // covered by the negation of the verb that governs the clause.
        bool governedByNegation = false;
        if (CParseTree* clause = PT::GetMatchingParent(PT::GetTopOfCategoryChain(phrase, ID_VP), ID_SNT, ID_PRED_COMP)) {
            CParseTree* chainTop = PT::GetTopOfCategoryChain(clause, ID_VP);
            governedByNegation = chainTop && chainTop != clause && HasValue(verb, ID_VB_FORM, ID_F_INF_FORM) &&
                                 (HasValue(PT::FindHeadLeaf(chainTop), ID_NEG, ID_F_NEG_Y) ||
                                  HasValue(chainTop, ID_NEG, ID_F_NEG_Y));
        }
        if (verb && adverb && !governedByNegation) {
            PT::SetAttributeDown(verb, ID_NEG, ID_F_NEG_Y);
            negatedVerb = verb;
        }
    }

    // Genitive object of a verbal noun.
    if (head && head->IsCategoryA(ID_ODS_NOUN)) {
        CParseTree* object = NounOrDeterminerObject(phrase);
        if (HasValue(object, ID_CASE, ID_F_ACC))
            PT::SetAttributeDown(object, ID_CASE, ID_F_GEN);
    }

    // Genitive of negation: the verb, its phrase or the top of its verb-phrase chain is negated.
    CParseTree* const top = PT::GetTopOfCategoryChain(phrase, ID_VP);
    {
        CParseTree* object = NounOrDeterminerObject(phrase);
        if (object && object->GetMorphValue(ID_CASE) == ID_F_ACC &&
            (HasValue(head, ID_NEG, ID_F_NEG_Y) || HasValue(phrase, ID_NEG, ID_F_NEG_Y) || NegatedAbove(phrase)))
            PT::SetAttributeDown(object, ID_CASE, ID_F_GEN | kLockMark);
    }

    // Genitive of negation across an infinitive clause: the governing verb phrase is negated.
    CParseTree* governing = nullptr;
    {
        CParseTree* object = NounOrDeterminerObject(phrase);
        if (object && object->GetMorphValue(ID_CASE) == ID_F_ACC) {
            if (CParseTree* clause = PT::GetMatchingParent(top, ID_SNT, ID_PRED_COMP)) {
                // The clause itself is not a governing phrase: only a chain of VP parents counts.
                CParseTree* chainTop = PT::GetTopOfCategoryChain(clause, ID_VP);
                if (chainTop && chainTop != clause) {
                    governing = chainTop;
                    if (HasValue(PT::FindHeadLeaf(governing), ID_NEG, ID_F_NEG_Y) ||
                        HasValue(governing, ID_NEG, ID_F_NEG_Y))
                        PT::SetAttributeDown(object, ID_CASE, ID_F_GEN | kLockMark);
                }
            }
        }
    }

    // Passive participle: it drops "się" and agrees with what it describes.
    if (CParseTree* tensed = PT::FindChild(phrase, ID_TVP, ID_PRED)) {
        CParseTree* anchor = PT::FindChildWithRole(tensed, ID_PRED);
        CParseTree* participle = nullptr;
        if (anchor) {
            participle = PT::FindChild(tensed, ID_IMS_ADJ, ID_MOD);
            // A verbal phrase of several words as the participle ("jest oparta na"):
            // its head is the participle.
            if (!participle)
                if (CParseTree* group = PT::FindChild(tensed, ID_VP, ID_MOD)) {
                    CParseTree* groupHead = PT::FindChildWithRole(group, ID_PRED);
                    if (groupHead && (groupHead->IsCategoryA(ID_IMS_ADJ) ||
                                      groupHead->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM))
                        participle = groupHead;
                    // Its "się" goes with the active voice.
                    for (CParseTree* word : std::vector<CParseTree*>(group->GetChildren()))
                        if (participle && word && word != groupHead && word->IsLeaf() &&
                            (HasLexemeIdent(word, "I-PPART-się") || word->GetOwnText() == CP1250("się")))
                            PT::RemoveWithEmptyParents(word, false);
                }
        } else {
            anchor = PT::FindChildWithRole(tensed, ID_MOD);
            participle = PT::FindChild(anchor, ID_IMS_ADJ, ID_PRED);
        }
        if (participle) {
            const int sie = Ident("I-PPART-się");
            if (IsResolved(sie))
                if (CParseTree* particle = PT::FindDescendantWithLexeme(tensed, ID_PART, ID_MOD, sie))
                    PT::RemoveWithEmptyParents(particle, false);

            CParseTree* source = nullptr;
            if (CParseTree* clause = PT::FindAncestorOfCategory(phrase, ID_SNT)) {
                CParseTree* prepositional = PT::FindAncestor(phrase, ID_PP, ID_MOD);
                CParseTree* complement = PT::GetMatchingParent(prepositional, ID_VP, ID_COMPL);
                if (CParseTree* object = PT::FindDescendant(complement, ID_NP, ID_OBJ))
                    source = object;
                else if (CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
                         subject && HasValue(clause, ID_VB_FORM, ID_F_BASE_FORM))
                    source = subject;
                else
                    source = PT::FindChild(PT::FindAncestorOfCategory(clause, ID_SNT), ID_NP, ID_SUBJ);
            }
            if (!source)
                source = negatedVerb ? negatedVerb : head;

            PT::CopyAgreement(participle, source);
            const bool verbalAnchor = anchor && !PT::IsRemoved(anchor) && anchor->IsCategoryA(ID_VERB);
            // "Dwudziestu ludzi zostało zranionych": after a quantity subject, to
            // which the verb answers in the neuter singular, the participle
            // stands in the genitive plural.
            CParseTree* sourceHead = PT::FindHeadLeaf(source);
            // "Trochę jabłek zostało zjedzonych", "Trochę jedzenia zostało
            // zjedzone": a quantity word heading the subject counts the noun
            // after it, whose number and gender the participle takes.
            const bool countingHead = verbalAnchor && source && source->HasSyntRole(ID_SUBJ) &&
                                      PolSyntIsQuantityWord(sourceHead);
            CParseTree* counted = countingHead ? PT::FindHeadLeaf(PT::FindChild(source, ID_NP, ID_MOD)) : nullptr;
            if (countingHead && counted && counted->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
                PT::SetAttributeDown(participle, ID_GENDER, ID_F_NEUT);
                PT::SetAttributeDown(participle, ID_NUMBER, ID_F_SING);
            }
            if (countingHead && counted && counted->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
                sourceHead = counted;
            // "Siedmiu z mężczyzn zostało aresztowanych": a numeral heading the
            // subject counts the plural noun of its "z" phrase.
            if (verbalAnchor && source && source->HasSyntRole(ID_SUBJ) && sourceHead && sourceHead->IsCategoryA(ID_NUM))
                if (CParseTree* partitive =
                        PT::FindHeadLeaf(PT::FindChildOfCategory(PT::FindChild(source, ID_PP, ID_MOD), ID_NP));
                    partitive && partitive->IsCategoryA(ID_NOUN) && partitive->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
                    sourceHead = counted = partitive;
            // "Wielu zostało rannych": a quantity word alone counts people.
            const bool alone = verbalAnchor && source && source->HasSyntRole(ID_SUBJ) && sourceHead && !counted &&
                               (countingHead || sourceHead->IsCategoryA(ID_CARD_NUM)) &&
                               PT::CountLiveChildren(source) == 1 && sourceHead->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
            if (alone)
                counted = sourceHead;
            const bool quantity = verbalAnchor && source && source->HasSyntRole(ID_SUBJ) && sourceHead &&
                                  (sourceHead->IsCategoryA(ID_NOUN) || alone) &&
                                  sourceHead->GetMorphValue(ID_NUMBER) == ID_F_PLURAL &&
                                  anchor->GetMorphValue(ID_NUMBER) == ID_F_SING &&
                                  anchor->GetMorphValue(ID_GENDER) == ID_F_NEUT;
            if (quantity) {
                PT::SetAttributeDown(participle, ID_NUMBER, ID_F_PLURAL | kLockMark);
                if (counted)
                    if (const int gender = counted->GetMorphValue(ID_GENDER))
                        PT::SetAttributeDown(participle, ID_GENDER, gender | kLockMark);
            }
            PT::SetAttributeDown(participle, ID_CASE,
                                 (quantity ? ID_F_GEN : verbalAnchor ? ID_F_NOM : ID_F_INSTR) | kLockMark);
        }
    }

    // Predicate adjective or determiner after a copula agrees with the subject.
    if (PT::FindDescendant(phrase, ID_TVP, ID_PRED) && (IsCopula(head) || HasLexemeIdent(head, "I-PN-bycie"))) {
        CParseTree* adjective = PT::FindChildOfCategory(phrase, ID_ADJ);
        CParseTree* determiner = adjective ? nullptr : PT::FindChild(phrase, ID_DP, ID_OBJ);
        if (adjective || determiner) {
            CParseTree* clause = PT::FindAncestorOfCategory(phrase, ID_SNT);
            if (clause && !HasValue(clause, ID_VB_FORM, ID_F_BASE_FORM))
                clause = PT::FindAncestorOfCategory(clause, ID_SNT);
            CParseTree* subject = PT::FindChild(clause, ID_NOUN, ID_SUBJ);
            if (subject) {
                PT::CopyAgreement(adjective, subject);
                PT::CopyAgreement(NounOrDeterminerObject(phrase), subject);
            } else {
                PT::CopyAgreement(adjective, governing ? PT::FindHeadLeaf(governing) : head);
            }
            // "było" of a copula may be read as the auxiliary.
            const bool verbalHead =
                head && !PT::IsRemoved(head) && (head->IsCategoryA(ID_VERB) || head->IsCategoryA(ID_AUX));
            // "Pięciu mężczyzn było zmęczonych": after a quantity subject, to which
            // the verb answers in the neuter singular, the genitive plural in the
            // gender of the counted noun.
            CParseTree* counted = PT::FindHeadLeaf(subject);
            const bool countingHead = PolSyntIsQuantityWord(counted);
            // "Wielu było szczęśliwych": a quantity word alone counts people.
            const bool alone = counted && PT::CountLiveChildren(subject) == 1 &&
                               counted->GetMorphValue(ID_NUMBER) == ID_F_PLURAL &&
                               (countingHead || counted->IsCategoryA(ID_CARD_NUM));
            if (alone)
                ;
            else if (counted && counted->IsCategoryA(ID_NUM))
                counted = PT::FindHeadLeaf(PT::FindChildOfCategory(PT::FindChild(subject, ID_PP, ID_MOD), ID_NP));
            else if (countingHead)
                counted = PT::FindHeadLeaf(PT::FindChild(subject, ID_NP, ID_MOD));
            // "Trochę wody było brudne": a mass counted answers in the neuter singular.
            if (countingHead && counted && counted->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
                PT::SetAttributeDown(adjective, ID_GENDER, ID_F_NEUT);
                PT::SetAttributeDown(adjective, ID_NUMBER, ID_F_SING);
            }
            const bool quantity = verbalHead && adjective && counted && (counted->IsCategoryA(ID_NOUN) || alone) &&
                                  counted->GetMorphValue(ID_NUMBER) == ID_F_PLURAL &&
                                  head->GetMorphValue(ID_NUMBER) == ID_F_SING &&
                                  head->GetMorphValue(ID_GENDER) == ID_F_NEUT;
            // Locked over the neuter singular that a partitive subject ("siedmiu
            // z mężczyzn") locked for its verb: "Siedmiu z mężczyzn było chorych".
            if (quantity) {
                PT::SetAttributeDown(adjective, ID_NUMBER, ID_F_PLURAL | kLockMark);
                if (const int gender = counted->GetMorphValue(ID_GENDER))
                    PT::SetAttributeDown(adjective, ID_GENDER, gender | kLockMark);
            }
            // The genitive locked: the subject's case, copied above, is locked too.
            PT::SetAttributeDown(adjective, ID_CASE, quantity ? ID_F_GEN | kLockMark : verbalHead ? ID_F_NOM : ID_F_INSTR);
        }
    }

    // A negated verb phrase gets one "nie" at the front of its tensed phrase.
    if (CParseTree* tensed = PT::FindChild(phrase, ID_TVP, ID_PRED)) {
        const bool negated = HasValue(head, ID_NEG, ID_F_NEG_Y) || HasValue(phrase, ID_NEG, ID_F_NEG_Y);
        // A "nie" just before the phrase (from "did not" around it) counts too.
        CParseTree* firstLeaf = PT::FindFirstLeaf(phrase);
        CParseTree* before = LiveLeafBefore(firstLeaf);
        // A stored verb phrase inside ("wydawać się") has no tensed phrase of its own
        // to take the "nie": this one does.
        CParseTree* inner = PT::FindChild(tensed, ID_VP, ID_PRED);
        const bool innerTensed = inner && PT::FindDescendant(inner, ID_TVP, ID_PRED);
        if (!innerTensed && negated && !PT::FindChildOfCategory(tensed, ID_NEG_ADV) &&
            !HasLexemeIdent(firstLeaf, "I-PADVP-nie") && !HasLexemeIdent(before, "I-PADVP-nie") &&
            !(before && before->IsCategoryA(ID_NEG_ADV) && before->GetText() == CString("nie"))) {
            PT::SetAttributeDown(head, ID_NEG, ID_F_NEG_N | kLockMark);
            CParseTree* word = CreateTreeNode(0, ID_NEG_ADV, ID_MOD, nullptr);
            PT::ReplaceLexeme(word, false, "nie", Ident("I-PADVP-nie"));
            tensed->InsertChild(word, 0);
        }
    }

    TransformChildren(phrase);
    return phrase;
}

CParseTree* CPolSyntGenerator::TransformTensedVerbPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* modal = PT::FindChild(node, ID_MODAL, ID_PRED);
    CLanguageModule* polish = GetLanguageModule(kPolishLanguage);
    CAbstractTagger* tagger = polish ? polish->GetTagger() : nullptr;
    // "było" gives its past to a modal that has none of its own: powinien, można and
    // trzeba have their verb form in the lexicon; móc and musieć are conjugated ("mogła").
    bool conjugated = false;
    if (modal && tagger && modal->GetLexemeId() != 0) {
        CParseTree lemma;
        tagger->AnalyseLexeme(modal->GetLexemeId(), &lemma);
        conjugated = lemma.GetSyntForm() != nullptr;
        for (CSyntForm* reading : lemma.GetSyntForms())
            for (CMorphForm* form : reading ? reading->GetMorphForms() : std::vector<CMorphForm*>())
                conjugated = conjugated && !(form && (form->GetValue(ID_VB_FORM) & kLockMask) != 0);
    }
    if (modal && !conjugated && HasValue(modal, ID_TENSE, ID_F_PAST)) {
        auto* word = new CParseTree;
        if (tagger)
            tagger->AnalyseWord(CP1250("było"), word);
        // A word the tagger cannot read gives no node rather than an empty one.
        if (word->GetSyntForms().empty()) {
            delete word;
        } else {
            word->SetSyntForm(word->GetSyntForms().front());
            word->SetSyntRole(ID_MOD);
            node->InsertChild(word);
            if (HasLexemeIdent(node, "I-PV-powinienem")) {
                PT::CopyAttribute(word, node, ID_NUMBER);
                PT::CopyAttribute(word, node, ID_GENDER);
            }
        }
    }
    TransformChildren(node);
    return node;
}

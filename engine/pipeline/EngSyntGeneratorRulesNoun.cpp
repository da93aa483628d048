// English noun-phrase, article and modifier rules: a/an/the, adjective order, cases, grading words.
#include "EngSyntGenerator.h"

#include "EngSyntGeneratorRules.h"
#include "EngineUtils.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace engrules;

namespace {

// Whether the noun phrase is its head alone or its head with prepositional
// phrases after it.
bool OnlyPhrasesAfterHead(CParseTree* np, CParseTree* head) {
    bool afterHead = false;
    for (CParseTree* child : np->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child)) continue;
        if (child == head) afterHead = true;
        else if (!afterHead || !child->IsCategoryA(ID_PP)) return false;
    }
    return afterHead;
}

} // namespace

namespace {

// Lexeme idents of the days of the week, which take "on".
const char* const kDayNames[] = {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday", "I-EPN_Thursday",
                                 "I-EPN_Friday", "I-EPN_Saturday", "I-EPN_Sunday"};

// Concepts of time spans whose nouns take no "the" before an "of" phrase.
const char* const kTimeConcepts[] = {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"};

// Whether the noun phrase is what "there is" says exists: the object of a
// clause whose subject is "there", which is never a known thing ("there
// were protests", "there was an accident").
bool IsWhatThereIs(CParseTree* np)
{
    CParseTree* vp = np->GetParent();
    if (!np->HasSyntRole(ID_OBJ) || vp == nullptr || !vp->IsCategoryA(ID_VP))
        return false;
    CParseTree* clause = vp->GetParent();
    CParseTree* subject = clause != nullptr ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
    CParseTree* head = subject != nullptr ? subject->FollowRoleChain(ID_PRED) : nullptr;
    return head != nullptr && head->IsLeaf() && HasLexemeIdent(head, "I-EPRON0_there");
}

// Whether the noun phrase is a name of several capitalised words that ends
// in a common noun of the kinds English names take "the" with ("the United
// States", "the European Union", "the Red Sea").
// Counts the words (leaves not marked removed) under the node, stopping at `enough`.
void CountWords(CParseTree* node, int& count, int enough)
{
    for (CParseTree* child : static_cast<const CParseTree*>(node)->GetChildren()) {
        if (child == nullptr || count >= enough)
            continue;
        if (!child->IsLeaf())
            CountWords(child, count, enough);
        else if (!ParseTreeTools::IsRemoved(child))
            ++count;
    }
}

// Whether every word under the node begins with a capital; `last` is left at the last word.
bool AllWordsCapitalised(CParseTree* node, CParseTree*& last)
{
    for (CParseTree* child : static_cast<const CParseTree*>(node)->GetChildren()) {
        if (child == nullptr)
            continue;
        if (!child->IsLeaf()) {
            if (!AllWordsCapitalised(child, last))
                return false;
            continue;
        }
        if (ParseTreeTools::IsRemoved(child))
            continue;
        // A leaf's text is its own, else its lemma: the own text needs no copy.
        const CString& own = child->GetOwnText();
        const char first = !own.IsEmpty() ? own[0] : [child] {
            const CString text = child->GetText();
            return text.IsEmpty() ? '\0' : text[0];
        }();
        if (first < 'A' || first > 'Z')
            return false;
        last = child;
    }
    return true;
}

bool IsNameWithThe(CParseTree* np)
{
    if (np->IsLeaf())
        return false;
    int words = 0;
    CountWords(np, words, 2);
    CParseTree* lastWord = nullptr;
    if (words < 2 || !AllWordsCapitalised(np, lastWord) || lastWord == nullptr)
        return false;
    static const char* const kHeads[] = {"States", "Union", "Kingdom", "Republic", "Nations", "Emirates", "Islands",
                                         "Sea", "Ocean", "River", "Mountains", "Gulf", "Channel", "Canal", "Desert",
                                         "Peninsula", "Strait", "East", "Federation", "Alps"};
    const CString last = lastWord->GetText();
    for (const char* head : kHeads)
        if (last == CString(head))
            return true;
    // A body or a building named by what it is, after an adjective: "the
    // European Parliament", "the Supreme Court", "the White House"; one
    // named after a place or a person takes none ("Wawel Castle",
    // "Buckingham Palace").
    static const char* const kInstitutions[] = {"Parliament", "Commission", "Court", "House", "Council", "Committee",
                                                "Ministry", "Museum", "Bank", "Office", "Senate", "Congress", "Academy",
                                                "Institute", "Agency", "Army", "Navy", "Palace", "Castle", "Embassy",
                                                "Government", "Assembly", "Organization", "Organisation", "Library",
                                                "Theatre", "Theater", "Gallery", "Party", "Church", "Cathedral"};
    bool institution = false;
    for (const char* head : kInstitutions)
        institution = institution || last == CString(head);
    if (!institution)
        return false;
    CParseTree* first = ParseTreeTools::FindFirstLeaf(np);
    if (first == nullptr || first == lastWord)
        return false;
    // (An adjective of a nation keeps its capital in the lexicon: "European".)
    const std::string word = first->GetText().GetString();
    std::string lower = word;
    for (char& c : lower)
        c = ToLowerChar(c);
    return Ident(("I-EADJ0_" + lower).c_str()) != ID_ERROR || Ident(("I-EADJ0_" + word).c_str()) != ID_ERROR;
}

// Whether a time after "since" takes no article: a time of life or of day
// alone ("since childhood", "since dawn"), or a time with "last" only
// ("since last year"; not "since the moment when").
bool SinceTakesNoArticle(CParseTree* np, CParseTree* head)
{
    bool last = false;
    for (CParseTree* child : np->GetChildren()) {
        if (child == nullptr || child == head || ParseTreeTools::IsRemoved(child))
            continue;
        if (!child->IsLeaf() || !HasLexemeIn(child, {"I-EADJ0_last"}))
            return false;
        last = true;
    }
    return last || HasLexemeIn(head, {"I-ENOUN0_childhood", "I-ENOUN0_youth", "I-ENOUN0_birth", "I-ENOUN0_dawn",
                                      "I-ENOUN0_morning", "I-ENOUN0_midnight", "I-ENOUN0_noon", "I-ENOUN0_infancy"});
}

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
    CParseTree* phrase = the->CloneValues();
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

// Whether the lexeme is one of the adjectives that determine ("every",
// "each", "another"). The test runs for every word of every noun phrase:
// the ids are resolved again only when the category epoch or the modules
// change, and compared here without a call.
bool IsDeterminingAdjective(int lexeme)
{
    static const char* const kDetermining[] = {"I-EADJ0_every",  "I-EADJ0_each",   "I-EADJ0_another",
                                               "I-EADJ0_any",    "I-EADJ0_both",   "I-EADJ0_several",
                                               "I-EADJ0_either", "I-EADJ0_neither", "I-EADJ0_no"};
    static int ids[std::size(kDetermining)];
    static size_t count = 0;
    static CCategoryAnswersStamp stamp;
    if (stamp.Renew()) {
        count = 0;
        for (const char* name : kDetermining)
            if (const int id = Ident(name); id != ID_ERROR && id != 0)
                ids[count++] = id;
    }
    for (size_t i = 0; i < count; ++i)
        if (ids[i] == lexeme)
            return true;
    return false;
}

// Whether the noun phrase already has a word that does an article's job: a
// determiner, a possessive or a numeral among its children.
bool HasDeterminerWord(CParseTree* np)
{
    for (CParseTree* child : np->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child))
            continue;
        // (An ordinal is no determiner: "the third floor".)
        if (child->IsCategoryA(ID_ORD_NUM))
            continue;
        if (child->HasSyntRole(ID_DETERM) || child->IsCategoryA(ID_DET) || child->IsCategoryA(ID_NUM) ||
            child->IsCategoryA(ID_ART) || child->IsCategoryA(ID_DP))
            return true;
        if (child->IsCategoryA(ID_PER_PRON) && child->HasSyntRole(ID_MOD))
            return true;
        // An adjective that determines ("every", "each", "another").
        if (child->IsLeaf() && IsDeterminingAdjective(child->GetLexemeId()))
            return true;
        // A possessive word inside a modifier phrase ("my", "his").
        CParseTree* head = child->FollowRoleChain(ID_PRED);
        if (head != nullptr && head != child && head->IsCategoryA(ID_DET) && child->HasSyntRole(ID_MOD) &&
            !child->IsCategoryA(ID_NP))
            return true;
    }
    return false;
}

// The plain English word of a leaf: its lexeme's word, which the tests
// below compare lower-cased; empty for a word that is not English. (The view
// lies in the name cache: it holds until the next name look-up.)
std::string_view EnglishWordOfIdent(CParseTree* leaf)
{
    if (leaf == nullptr || (leaf->GetLexemeId() & 0xF0000000) != 0x20000000)
        return {};
    const std::string_view ident = CachedCategoryName(leaf->GetLexemeId());
    const size_t underscore = ident.find('_');
    if (underscore == std::string_view::npos)
        return {};
    return ident.substr(underscore + 1);
}

// Whether the lower-cased English word of the leaf is one of the (lower-case) words.
// (The lengths of the words are known when the program is built.)
bool EnglishWordIn(CParseTree* leaf, std::initializer_list<std::string_view> words)
{
    const std::string_view word = EnglishWordOfIdent(leaf);
    if (word.empty())
        return false;
    for (const std::string_view w : words) {
        const size_t n = w.size();
        if (n != word.size())
            continue;
        size_t i = 0;
        while (i < n && ToLowerChar(word[i]) == w[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// Whether the phrase opens with a word of the dictionary that carries its
// own article ("kilka prób": "a few attempts", "a lot of", "the rest")
// or is a word of quantity ("several"), which takes no article.
bool OpensWithOwnArticle(CParseTree* np)
{
    std::vector<CParseTree*> leaves;
    np->CollectLeaves(leaves);
    CParseTree* first = nullptr;
    for (CParseTree* leaf : leaves)
        if (leaf != nullptr && !ParseTreeTools::IsRemoved(leaf)) {
            first = leaf;
            break;
        }
    if (first == nullptr)
        return false;
    // (A phrase the dictionary gives word by word has leaves of its text
    // without lexemes: "a", "few".)
    if (const CString text = first->GetText(); first != leaves.back() && first->IsCategoryA(ID_NOUN) &&
        (text.CompareNoCase("a") == 0 || text.CompareNoCase("an") == 0 || text.CompareNoCase("the") == 0))
        return true;
    const std::string_view word = EnglishWordOfIdent(first);
    for (const std::string_view article : {"a ", "an ", "the "})
        if (word.size() > article.size() && word.substr(0, article.size()) == article)
            return true;
    // Words of quantity stand where the article would ("several attempts").
    for (const std::string_view quantity : {"several", "many", "numerous", "various"})
        if (word == quantity)
            return true;
    return false;
}

// Whether a word singles out one thing (or one set) among others, so that
// its noun takes "the": an ordinal ("the third floor", "the First World
// War"), "last", "only", "same", or a superlative ("the oldest
// inhabitants").
bool SinglesOut(CParseTree* node)
{
    if (node == nullptr || ParseTreeTools::IsRemoved(node))
        return false;
    CParseTree* head = node->IsLeaf() ? node : node->FollowRoleChain(ID_PRED);
    if (head == nullptr || !head->IsLeaf())
        return false;
    if (head->IsCategoryA(ID_ORD_NUM))
        return true;
    if ((head->IsCategoryA(ID_ADJ) || head->IsCategoryA(ID_ADV)) && Attr(head, ID_GRADE) == ID_F_GR_SUP)
        return true;
    // ("only" as a particle before a pronoun or a name is no adjective.)
    if (!head->IsCategoryA(ID_ADJ))
        return false;
    // So do the words that name the one part or member of a whole, or the one
    // in time ("the main road", "the whole day", "the eastern part", "the
    // previous year").
    if (EnglishWordIn(head, {"main", "principal", "chief", "entire", "whole", "central", "eastern", "western", "northern",
                             "southern", "east", "west", "north", "south", "upper", "lower", "previous", "following",
                             "opposite", "current"}))
        return true;
    return EnglishWordIn(head, {"first",  "second", "third",     "fourth",   "fifth",  "sixth",
                                "seventh", "eighth", "ninth",    "tenth",    "last",   "only",
                                "same",   "latter", "former",    "final",    "twentieth", "hundredth"});
}

// Whether the noun phrase holds a word that singles its noun out, before
// the noun; "next" and "last" before a span of time place it instead ("last
// week", "next year") and take no article.
bool HasSinglingOutWord(CParseTree* np, CParseTree* head)
{
    CParseTree* pred = np->FindChildByRole(ID_PRED);
    for (CParseTree* child : np->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child) || child == pred)
            continue;
        if (!child->HasSyntRole(ID_MOD) && !child->HasSyntRole(ID_DETERM) && !child->IsCategoryA(ID_ORD_NUM))
            continue;
        if (child->IsCategoryA(ID_NP) || child->IsCategoryA(ID_PP) || child->IsCategoryA(ID_SNT))
            continue;
        // "most" grading the adjective after it ("the most important
        // tournaments"; but "most children").
        if (child->IsLeaf() && HasLexemeIn(child, {"I-EADV0_most"})) {
            CParseTree* next = ParseTreeTools::GetLiveSibling(child, 1);
            if (next != nullptr && (next->IsCategoryA(ID_ADJ) || next->IsCategoryA(ID_ADJP)))
                return true;
            continue;
        }
        if (!SinglesOut(child))
            continue;
        if (EnglishWordIn(child->IsLeaf() ? child : child->FollowRoleChain(ID_PRED), {"last"}) && head != nullptr &&
            IsTimeConcept(head))
            continue;
        return true;
    }
    // A phrase of the dictionary that opens with an ordinal ("First World
    // War") and has no head of its own.
    if (pred == nullptr)
        if (CParseTree* first = ParseTreeTools::FindFirstLeaf(np); first != nullptr && first->IsLeaf()) {
            if (EnglishWordIn(first, {"first", "second", "third", "fourth", "fifth", "last"}))
                return true;
        }
    return false;
}

// How a noun takes the "of" phrase after it when it measures out or sorts
// what that phrase names.
enum class Partitive {
    None,
    // "a cup of coffee", "a piece of cake", "a kind of fish": the noun takes
    // "a", the plain noun after "of" none.
    Portion,
    // "a member of the party", "an example of it": the noun takes "a", the
    // phrase after "of" keeps its own article.
    OneOf,
};

// Whether the noun phrase is what "be" says its subject is ("he is a
// member of the party").
bool IsComplementOfBe(CParseTree* np)
{
    CParseTree* vp = np->GetParent();
    CParseTree* verb = vp != nullptr && vp->IsCategoryA(ID_VP) && np->HasSyntRole(ID_OBJ) ? vp->FollowRoleChain(ID_PRED) : nullptr;
    return verb != nullptr && verb->IsLeaf() && HasLexemeIdent(verb, "I-EAUX_be");
}

// The kind of partitive the head of the noun phrase is, when an "of" phrase
// qualifies it: a vessel's fill, a piece, or one of the words below. Only an object, a complement of "be" or the object of a
// preposition is one: a subject is most often the known one ("the type of
// the file is unknown").
Partitive PartitiveOf(CParseTree* np, CParseTree* head)
{
    if (head == nullptr || !head->IsLeaf() || head->GetCategory() != ID_NOUN0 || np->HasSyntRole(ID_SUBJ))
        return Partitive::None;
    const int of = Ident("I-EPREP_of");
    bool hasOf = false;
    for (CParseTree* child : np->GetChildren())
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child->IsCategoryA(ID_PP) && child->HasSyntRole(ID_MOD) &&
            of != ID_ERROR && ParseTreeTools::FindChildWithLexeme(child, ID_PREP, ID_PRED, of) != nullptr)
            hasOf = true;
    if (!hasOf)
        return Partitive::None;
    // (A count or a share of something is the one it has: "the number of
    // files", "the rest of the day".)
    if (EnglishWordIn(head, {"number", "amount", "total", "sum", "rest", "majority", "minority", "percentage",
                             "proportion", "share", "level", "rate", "size", "length", "height", "width", "weight"}))
        return Partitive::None;
    const bool complement = IsComplementOfBe(np);
    if (complement && EnglishWordIn(head, {"member", "example", "instance", "friend", "fan", "citizen", "resident"}))
        return Partitive::OneOf;
    // ("this is a kind of fish"; but "define the kind of stream").
    if (complement && EnglishWordIn(head, {"kind", "type", "sort"}))
        return Partitive::Portion;
    // (Measures by name: the concept of units holds others, "a unit", "an
    // atmosphere", that are no portions.)
    if (EnglishWordIn(head, {"bottle", "box", "bag", "pair", "couple", "bit", "slice", "loaf", "bar", "packet", "jar",
                             "plate", "bowl", "handful", "crowd", "pinch", "herd", "flock", "swarm", "kilogram",
                             "kilo", "gram", "litre", "liter", "pound", "ounce", "gallon", "pint", "dozen", "ton",
                             "tonne", "spoonful", "teaspoon", "tablespoon", "sheet"}))
        return Partitive::Portion;
    // A vessel's fill or a piece: "a cup of tea", "a glass of water", "a piece of cake".
    for (const char* name : {"WN-EN-containerful", "WN-EN-piece"})
        if (const int id = Ident(name); id != ID_ERROR && IsCategoryA(head->GetLexemeId(), id))
            return Partitive::Portion;
    return Partitive::None;
}

// "kawałek ciasta": the plain noun after the "of" of a portion names the
// stuff, without an article ("a piece of cake", "a herd of sheep").
bool IsPlainNounAfterPortion(CParseTree* np, CParseTree* head)
{
    CParseTree* pp = np->GetParent();
    CParseTree* owner = pp != nullptr && pp->IsCategoryA(ID_PP) ? pp->GetParent() : nullptr;
    if (owner == nullptr || !owner->IsCategoryA(ID_NP) || head == nullptr || !head->IsLeaf() ||
        head->GetCategory() != ID_NOUN0 || ParseTreeTools::CountLiveChildren(np) != 1)
        return false;
    CParseTree* preposition = pp->FindChildByRole(ID_PRED);
    return preposition != nullptr && preposition->IsLeaf() && HasLexemeIdent(preposition, "I-EPREP_of") &&
           PartitiveOf(owner, owner->FollowRoleChain(ID_PRED)) == Partitive::Portion;
}

// Whether an adjective that describes (and does not single out) qualifies
// the noun: "a long period", not "the first period".
bool HasDescribingAdjective(CParseTree* np)
{
    for (CParseTree* child : np->GetChildren())
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) &&
            (child->IsCategoryA(ID_ADJ) || child->IsCategoryA(ID_ADJP)) && child->HasSyntRole(ID_MOD) && !SinglesOut(child))
            return true;
    return false;
}

// Whether context makes a singular count noun definite: the subject of a
// clause, the object of a preposition, or a noun that a genitive or an "of"
// phrase qualifies ("the roof of the house").
bool IsDefiniteByContext(CParseTree* np)
{
    if (np->HasSyntRole(ID_SUBJ))
        return true;
    CParseTree* parent = np->GetParent();
    // The subject of a clause whose verb the coordination leaves out ("the
    // grass is green, and the sky blue"): a nominative right in the sentence
    // after a clause, a comma and the conjunction.
    if (parent != nullptr && parent->IsCategoryA(ID_SNT) && Attr(np, ID_CASE) == ID_F_NOM) {
        CParseTree* conjunction = ParseTreeTools::GetLiveSibling(np, -1);
        CParseTree* comma = conjunction != nullptr ? ParseTreeTools::GetLiveSibling(conjunction, -1) : nullptr;
        CParseTree* clause = comma != nullptr ? ParseTreeTools::GetLiveSibling(comma, -1) : nullptr;
        if (conjunction != nullptr && conjunction->IsLeaf() && conjunction->IsCategoryA(ID_CONJ) && comma != nullptr &&
            comma->IsCategoryA(ID_SEP_DELIM) && clause != nullptr && clause->IsCategoryA(ID_SNT))
            return true;
    }
    // (A person's role "as" names is one of a kind: "he worked as a teacher", unless
    // what qualifies it singles it out: "as the first member", "as the
    // leader of the party".)
    bool asRole = false;
    if (parent != nullptr && parent->IsCategoryA(ID_PP))
        if (CParseTree* preposition = parent->FindChildByRole(ID_PRED);
            preposition != nullptr && preposition->IsLeaf() &&
            (HasLexemeIdent(preposition, "I-EPREP_as") || HasLexemeIdent(preposition, "I-ECONJ0_as")))
            if (CParseTree* head = np->FollowRoleChain(ID_PRED); head != nullptr && head->IsLeaf() &&
                Ident("WN-EN-person") != ID_ERROR && IsCategoryA(head->GetLexemeId(), Ident("WN-EN-person")))
                asRole = true;
    if (asRole)
        for (CParseTree* child : np->GetChildren())
            if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child->IsLeaf() &&
                (child->IsCategoryA(ID_ADJ) || child->HasSyntRole(ID_PRED)) &&
                HasLexemeIn(child, {"I-EADJ0_first", "I-EADJ0_second", "I-EADJ0_third", "I-EADJ0_last", "I-EADJ0_only",
                                    "I-EADJ0_same", "I-EADJ0_main", "I-EADJ0_next", "I-EADJ0_sole"}))
                return true;
    if (parent != nullptr && !asRole && (parent->IsCategoryA(ID_PP) || parent->IsCategoryA(ID_DP)))
        return true;
    if (CParseTree* head = np->FollowRoleChain(ID_PRED);
        !asRole && head != nullptr && head->GetCategory() == ID_NOUN0 && HasSinglingOutWord(np, head))
        return true;
    const int of = Ident("I-EPREP_of");
    for (CParseTree* child : np->GetChildren()) {
        // "the biggest takeover": a superlative singles the thing out, as
        // "most" does ("the most beautiful day").
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && (child->IsCategoryA(ID_ADJ) || child->IsCategoryA(ID_ADJP)) &&
            Attr(child->FollowRoleChain(ID_PRED), ID_GRADE) == ID_F_GR_SUP)
            return true;
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child->IsLeaf() && HasLexemeIdent(child, "I-EADV0_most") &&
            child->HasSyntRole(ID_MOD))
            return true;
        if (child == nullptr || ParseTreeTools::IsRemoved(child) || !child->HasSyntRole(ID_MOD))
            continue;
        if (child->IsCategoryA(ID_NP))
            return true;
        if (child->IsCategoryA(ID_PP) && of != ID_ERROR && ParseTreeTools::FindChildWithLexeme(child, ID_PREP, ID_PRED, of) != nullptr) {
            // (Not the object of a verb, nor what "be" says, that an adjective
            // describes, which is brought in there: "England lived through a
            // long period of peace", "he was an important donor of it".)
            if (np->HasSyntRole(ID_OBJ) && parent != nullptr && parent->IsCategoryA(ID_VP) && HasDescribingAdjective(np))
                continue;
            return true;
        }
    }
    // "the number 12", "the room 5": a thing that a number in digits right
    // after it, at the end of the clause, names is a known one.
    if (CParseTree* next = ParseTreeTools::GetLiveSibling(np, 1);
        next != nullptr && next->IsLeaf() && next->GetCategory() == ID_CARD_NUM && !next->GetText().IsEmpty() &&
        next->GetText()[0] >= '0' && next->GetText()[0] <= '9' && Attr(np, ID_NUMBER) != ID_F_PLURAL)
        if (CParseTree* after = ParseTreeTools::GetLiveSibling(next, 1); after == nullptr || after->IsCategoryA(ID_DELIM))
            return true;
    // "close the door", "turn on the light": the fixtures of the place one
    // is in are known things as the object of the verbs that work them.
    if (np->HasSyntRole(ID_OBJ) && parent != nullptr && parent->IsCategoryA(ID_VP))
        if (CParseTree* head = np->FollowRoleChain(ID_PRED);
            head != nullptr && head->IsLeaf() &&
            HasLexemeIn(head, {"I-ENOUN0_door", "I-ENOUN0_window", "I-ENOUN0_light", "I-ENOUN0_radio",
                               "I-ENOUN0_television", "I-ENOUN0_fridge", "I-ENOUN0_gate", "I-ENOUN0_tap"}))
            if (CParseTree* verb = parent->FindChildByRole(ID_PRED);
                verb != nullptr && verb->IsLeaf() &&
                HasLexemeIn(verb, {"I-EVERB_open", "I-EVERB_close", "I-EVERB_shut", "I-EVERB_lock", "I-EVERB_unlock",
                                   "I-EVERB_turn", "I-EVERB_switch"}))
                return true;
    return false;
}

// The possessive for the subject of the clause: "my" for "I", "his" for a
// man named by a noun; null where none is sure.
const char* PossessiveOfSubject(CParseTree* clause)
{
    if (clause == nullptr)
        return nullptr;
    CParseTree* subject = clause->FindChild(ID_NP, ID_SUBJ);
    if (subject == nullptr)
        return Attr(clause, ID_MODE) == ID_F_IMP ? "your" : nullptr;
    CParseTree* head = subject->FollowRoleChain(ID_PRED);
    if (head == nullptr || !head->IsLeaf())
        return nullptr;
    static const struct {
        const char* pronoun;
        const char* possessive;
    } kPronouns[] = {{"I-EPER-PRON_I", "my"},   {"I-EPER-PRON_you", "your"}, {"I-EPER-PRON_he", "his"},
                     {"I-EPER-PRON_she", "her"}, {"I-EPER-PRON_we", "our"},   {"I-EPER-PRON_they", "their"}};
    for (const auto& row : kPronouns)
        if (HasLexemeIdent(head, row.pronoun))
            return row.possessive;
    const int person = Ident("WN-EN-person");
    if (!head->IsCategoryA(ID_NOUN) || person == ID_ERROR || !IsCategoryA(head->GetLexemeId(), person))
        return nullptr;
    if (Attr(subject, ID_NUMBER) == ID_F_PLURAL)
        return "their";
    const int gender = Attr(head, ID_GENDER);
    const std::string name = gender != 0 ? std::string(GetCategoryName(gender).GetString()) : std::string();
    if (name == "F-FEM")
        return "her";
    if (name == "F-MOS" || name == "F-MASC" || name == "F-MZYW")
        return "his";
    return nullptr;
}

// The "such" that opens a noun phrase as its only determiner, which takes
// the indefinite article after it; null where there is none.
CParseTree* SuchBeforeArticle(CParseTree* np)
{
    CParseTree* such = nullptr;
    for (CParseTree* child : np->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child))
            continue;
        if (such == nullptr && child->IsLeaf() && child->HasSyntRole(ID_DETERM) && HasLexemeIn(child, {"I-EADJ0_such"})) {
            such = child;
            continue;
        }
        if (child->HasSyntRole(ID_DETERM) || child->IsCategoryA(ID_DET) || child->IsCategoryA(ID_ART) ||
            child->IsCategoryA(ID_DP) || child->IsCategoryA(ID_NUM))
            return nullptr;
    }
    return such;
}

// "tak duże miasto": "so" grading the adjective of a noun phrase without a
// determiner is "such" before the whole phrase ("such a big city").
// True when it put "such" in. (`determined`: the phrase has a determining word.)
bool SoBeforeAdjectiveIsSuch(CParseTree* np, bool determined)
{
    if (determined)
        return false;
    for (CParseTree* adjective : np->GetChildren()) {
        if (adjective == nullptr || !adjective->IsCategoryA(ID_ADJP) || !adjective->HasSyntRole(ID_MOD) ||
            ParseTreeTools::IsRemoved(adjective))
            continue;
        CParseTree* so = adjective->FindChild(ID_ADV, ID_MOD);
        if (so == nullptr || !so->IsLeaf() || !HasLexemeIn(so, {"I-EADV0_so"}))
            continue;
        adjective->RemoveChild(so, true);
        InsertNew(np, WordNode("such", ID_ADJ0, ID_DETERM), 0);
        return true;
    }
    return false;
}

// The grading words of adjective and adverb phrases; "the" before a superlative when wanted.
void InsertGradingWords(CParseTree* phrase, bool wantDefinite)
{
    CParseTree* head = phrase->FollowRoleChain(ID_PRED);
    const int gradeType = Attr(head, ID_GRAD_TYPE);
    const bool descriptive = gradeType == ID_F_GRAD_DESCR || (gradeType == 0 && GradesWithMore(head));
    if (Attr(head, ID_GRADE) == ID_F_GR_COMP && descriptive) {
        // Right before the adjective, after a word of degree ("much more
        // expensive", "even more difficult").
        // ("increasingly" takes the place of "more" later: it stays after it.)
        int at = head->GetParent() == phrase ? head->GetIndexInParent() : 0;
        if (CParseTree* before = at > 0 ? phrase->GetChildren()[static_cast<size_t>(at - 1)] : nullptr;
            before != nullptr && before->IsLeaf() && HasLexemeIdent(before, "I-EADV0_increasingly"))
            at = 0;
        InsertNew(phrase, WordNode("more", ID_ADV0, ID_MOD), at);
        // The adjective itself stays in its plain form.
        if (gradeType == 0)
            head->SetMorphValue(ID_GRADE, ID_F_GR_REG);
    }
    head = phrase->FollowRoleChain(ID_PRED);
    if (Attr(head, ID_GRADE) != ID_F_GR_SUP)
        return;
    if (descriptive) {
        InsertNew(phrase, WordNode("most", ID_ADV0, ID_MOD), 0);
        if (gradeType == 0)
            head->SetMorphValue(ID_GRADE, ID_F_GR_REG);
        // "the" still goes before it.
        if (wantDefinite)
            InsertNew(phrase, WordNode("the", ID_DEF_ART, ID_DETERM), 0);
        return;
    }
    if (wantDefinite)
        InsertNew(phrase, WordNode("the", ID_DEF_ART, ID_DETERM), 0);
}

} // namespace

// Whether an English adjective or adverb without a grading type of its own
// grades with "more" and "most": one of three syllables or more, or of two
// that does not end in "-y", "-le", "-ow" or "-er" ("expensive", "careful";
// but "happy", "simple", "narrow", "clever"). Irregular grades ("better")
// are words of the lexicon and keep their inflection.
namespace {

bool GradesWithMoreByName(int lexeme);

} // namespace

bool engrules::GradesWithMore(CParseTree* head)
{
    if (head == nullptr || !head->IsLeaf())
        return false;
    // The answer depends on the lexeme's name alone: it is kept per lexeme id
    // in a direct-mapped table, emptied whenever the category epoch or the
    // language modules change (the names of ids hold as long).
    struct Slot {
        int lexeme = 0;   // 0: empty
        bool answer = false;
    };
    static Slot slots[1024];
    static CCategoryAnswersStamp stamp;
    if (stamp.Renew())
        std::fill(std::begin(slots), std::end(slots), Slot{});
    const int lexeme = head->GetLexemeId();
    Slot& slot = slots[(static_cast<unsigned>(lexeme) * 0x9E3779B1u) >> 22];
    if (slot.lexeme != lexeme || lexeme == 0)
        slot = Slot{lexeme, GradesWithMoreByName(lexeme)};
    return slot.answer;
}

namespace {

bool GradesWithMoreByName(int lexeme)
{
    // (The name stays in the name cache while nothing else is looked up.)
    const std::string_view ident = CachedCategoryName(lexeme);
    const size_t underscore = ident.find('_');
    if (!ident.starts_with("I-E") || underscore == std::string_view::npos)
        return false;
    const std::string_view word = ident.substr(underscore + 1);
    if (word.empty() || word.find_first_of(" -") != std::string_view::npos)
        return false;
    static const char* const kIrregular[] = {"good", "well", "bad", "badly", "far", "little", "much", "many"};
    for (const char* irregular : kIrregular)
        if (word == irregular)
            return false;
    auto vowel = [](char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; };
    int syllables = 0;
    for (size_t i = 0; i < word.size(); ++i)
        if (vowel(word[i]) && (i == 0 || !vowel(word[i - 1])))
            ++syllables;
    // A silent final "e" ("large", "wise") makes no syllable of its own.
    if (word.size() > 2 && word.back() == 'e' && !vowel(word[word.size() - 2]) && word.compare(word.size() - 2, 2, "le") != 0)
        --syllables;
    auto endsWith = [word](const char* end) { return word.ends_with(end); };
    if (syllables >= 3)
        return true;
    // An adverb in -ly compares with "more" ("more calmly"), but "early".
    if (ident.starts_with("I-EADV") && endsWith("ly") && word != "early")
        return true;
    return syllables == 2 && !endsWith("y") && !endsWith("le") && !endsWith("ow") && !endsWith("er");
}

} // namespace

CParseTree* CEngSyntGenerator::TransformNounPhrase(CParseTree* np)
{
    if (np == nullptr)
        return np;
    // A graded adjective of the phrase that grades with words: "the most
    // beautiful day", "a more expensive car".
    for (CParseTree* child : std::vector<CParseTree*>(np->GetChildren())) {
        if (child == nullptr || !child->IsLeaf() || !child->IsCategoryA(ID_ADJ) || !child->HasSyntRole(ID_MOD) ||
            Attr(child, ID_GRAD_TYPE) != 0 || !GradesWithMore(child))
            continue;
        const int grade = Attr(child, ID_GRADE);
        if (grade != ID_F_GR_COMP && grade != ID_F_GR_SUP)
            continue;
        if (InsertNew(np, WordNode(grade == ID_F_GR_COMP ? "more" : "most", ID_ADV0, ID_MOD), child->GetIndexInParent()) !=
            nullptr)
            child->SetMorphValue(ID_GRADE, ID_F_GR_REG);
    }
    // Adjective phrases that follow the noun move in front of it, keeping their order.
    // (Not after a pronoun of the "nothing" kind, which the adjective
    // follows: "nothing cheaper", "something new".)
    CParseTree* noun = ParseTreeTools::FindChild(np, ID_NOUN, ID_PRED);
    if (noun != nullptr && noun->IsLeaf() &&
        HasLexemeIn(noun, {"I-EPRON0_nothing", "I-EPRON0_something", "I-EPRON0_anything", "I-EPRON0_everything",
                           "I-EPRON0_nobody", "I-EPRON0_somebody", "I-EPRON0_anybody", "I-EPRON0_everybody",
                           "I-EPRON0_someone", "I-EPRON0_anyone", "I-EPRON0_everyone"}))
        noun = nullptr;
    for (size_t guard = np->GetChildren().size(); noun != nullptr && guard > 0; --guard) {
        CParseTree* adjective = ParseTreeTools::FindChildFrom(np, ID_ADJP, ID_MOD, noun);
        if (adjective == nullptr || adjective == noun)
            break;
        ParseTreeTools::MoveSubtree(noun, np, adjective->GetIndexInParent() + 1);
    }
    // "w soboty": the days of the week in the plural are "Saturdays".
    if (CParseTree* day = np->FindChild(ID_PN, ID_PRED); day != nullptr && day->IsLeaf() && Attr(np, ID_NUMBER) == ID_F_PLURAL &&
                                                          HasLexemeIn(day, {"I-EPN_Monday", "I-EPN_Tuesday", "I-EPN_Wednesday",
                                                                            "I-EPN_Thursday", "I-EPN_Friday", "I-EPN_Saturday",
                                                                            "I-EPN_Sunday"}))
        day->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    // "umyłem zęby": a part of the body that the verb acts on is the
    // subject's own ("I washed my teeth").
    // (Whether a word does a determiner's job is worked out once for the
    // rules below and again only after one of them changes the phrase.)
    bool determined = HasDeterminerWord(np);
    if (InsertOwnerOfBodyPart(np, determined))
        determined = HasDeterminerWord(np);
    if (SoBeforeAdjectiveIsSuch(np, determined))
        determined = HasDeterminerWord(np);
    // The article follows the order of the words, so that "a" or "an" suits
    // the word that stands first.
    ChooseArticle(np, determined);
    IndefiniteArticleForEachConjunct(np);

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

    // "jednego psa": the numeral "one" before a noun keeps the Polish case
    // but shows none ("one dog", never "one's dog").
    for (CParseTree* child : np->GetChildren())
        if (child != nullptr && child->IsLeaf() && child->HasSyntRole(ID_MOD) && child->IsCategoryA(ID_PER_PRON) &&
            HasLexemeIn(child, {"I-EPER-PRON_one"}) && Attr(child, ID_CASE) == ID_F_GEN)
            child->SetMorphValue(ID_CASE, ID_F_NOM);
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

namespace {

// Whether a conjunct of a coordination is a plain noun: no determiner, no
// word that singles it out, no phrase that qualifies it ("the capital and
// largest city of ..."). `takesArticle` tells a singular count noun, which
// takes an article of its own, from a mass or plural one, which takes none.
bool IsPlainConjunct(CParseTree* conjunct, bool& takesArticle)
{
    if (conjunct == nullptr || !conjunct->IsCategoryA(ID_NP))
        return false;
    CParseTree* head = conjunct->FollowRoleChain(ID_PRED);
    if (head == nullptr || !head->IsLeaf() || head->GetCategory() != ID_NOUN0 || HasDeterminerWord(conjunct) ||
        OpensWithOwnArticle(conjunct) || HasSinglingOutWord(conjunct, head))
        return false;
    for (CParseTree* child : conjunct->GetChildren())
        if (child != nullptr && !ParseTreeTools::IsRemoved(child) && child != head &&
            (child->IsCategoryA(ID_NP) || child->IsCategoryA(ID_PP) || child->IsCategoryA(ID_SNT) ||
             child->IsCategoryA(ID_PN) || Attr(child, ID_GRADE) == ID_F_GR_SUP))
            return false;
    takesArticle = Attr(conjunct, ID_NUMBER) == ID_F_SING && Attr(head, ID_COUNT) == ID_F_COUNT_Y;
    return true;
}

// The nouns of a coordination, nested coordinations walked through ("a
// table, a chair and a lamp"); false unless each is a plain singular count
// noun.
bool CollectPlainConjuncts(CParseTree* coordination, std::vector<CParseTree*>& conjuncts)
{
    for (CParseTree* child : coordination->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child) || child->HasSyntRole(ID_CONJUNCT) ||
            child->IsCategoryA(ID_SEP_DELIM) || child->IsCategoryA(ID_IN_ART))
            continue;
        if (child->IsCategoryA(ID_NP) && child->FindChildByRole(ID_CONJUNCT) != nullptr) {
            if (!CollectPlainConjuncts(child, conjuncts))
                return false;
            continue;
        }
        // (A mass or plural noun among them leaves the whole as it is: the
        // line between the two is too unsure to mark each.)
        bool takesArticle = false;
        if (!IsPlainConjunct(child, takesArticle) || !takesArticle)
            return false;
        conjuncts.push_back(child);
    }
    return !conjuncts.empty();
}

} // namespace

// "psa i kota": where a coordination of nouns took "a" or "an", each
// further singular count noun takes its own ("a dog and a cat", "a table, a
// chair and a lamp"); "the" may stand for all of them ("the dog and cat").
void CEngSyntGenerator::IndefiniteArticleForEachConjunct(CParseTree* np)
{
    CParseTree* first = np->GetChildCount() > 0 ? np->GetChildren()[0] : nullptr;
    if (first == nullptr || !first->IsCategoryA(ID_IN_ART) || np->FindChildByRole(ID_CONJUNCT) == nullptr)
        return;
    std::vector<CParseTree*> conjuncts;
    if (!CollectPlainConjuncts(np, conjuncts))
        return;
    // (The first noun has the article of the whole coordination.)
    for (size_t i = 1; i < conjuncts.size(); ++i)
        InsertIndefiniteArticle(conjuncts[i]);
}

// "Pies i kot śpią": a plural coordination of singular count nouns without
// a determiner gives each noun the article it takes in that place ("the dog
// and the cat sleep", "I saw a dog and a cat"). True when it did.
bool CEngSyntGenerator::ArticlesOfPluralCoordination(CParseTree* np, bool determined)
{
    if (determined || Attr(np, ID_NUMBER) != ID_F_PLURAL || np->FindChildByRole(ID_CONJUNCT) == nullptr)
        return false;
    // The end of a list that a comma joins to a noun before it takes that
    // noun's "a" ("a dog, a cat and a parrot") and shares anything else
    // ("his father, grandfather and brothers").
    bool definite = false;
    if (CParseTree* before = ParseTreeTools::GetLiveSibling(np, -1); before != nullptr && before->IsCategoryA(ID_SEP_DELIM)) {
        // (The noun ends what stands before the comma, a clause maybe: "I
        // have a dog, a cat and a parrot".)
        CParseTree* noun = ParseTreeTools::GetLiveSibling(before, -1);
        for (int depth = 0; noun != nullptr && !noun->IsCategoryA(ID_NP) && !noun->IsLeaf() && depth < 16; ++depth) {
            CParseTree* last = nullptr;
            for (CParseTree* child : noun->GetChildren())
                if (child != nullptr && !ParseTreeTools::IsRemoved(child))
                    last = child;
            noun = last;
        }
        CParseTree* article = noun != nullptr && noun->IsCategoryA(ID_NP) && noun->GetChildCount() > 0 ? noun->GetChildren()[0] : nullptr;
        if (article == nullptr || !article->IsCategoryA(ID_IN_ART))
            return false;
    } else {
        definite = IsDefiniteByContext(np);
    }
    std::vector<CParseTree*> conjuncts;
    if (!CollectPlainConjuncts(np, conjuncts))
        return false;
    for (CParseTree* conjunct : conjuncts) {
        if (definite || IsDefiniteArticleNoun(conjunct->FollowRoleChain(ID_PRED)))
            InsertDefiniteDeterminer(conjunct);
        else
            InsertIndefiniteArticle(conjunct);
    }
    return true;
}

namespace {

// Whether the phrase is a name in quotation marks: it stands alone between
// them (not brackets) and opens with a capital, as the name of a control or
// a title does ("Kliknij „Nowy plik”"); a quoted common phrase ("nazwał to
// „pułapką”") keeps its article.
bool IsQuotedName(CParseTree* np)
{
    const CParseTree* first = ParseTreeTools::FindFirstLeaf(np);
    if (first == nullptr || first->FindProperty(ID_MARKED_CAPITALIZATION) == nullptr)
        return false;
    const auto isMark = [](const CParseTree* node) {
        return node != nullptr && node->IsLeaf() && node->IsCategoryA(ID_BAL_DELIM) && node->GetText() != CString("(") &&
               node->GetText() != CString(")");
    };
    return isMark(ParseTreeTools::GetLiveSibling(np, -1)) && isMark(ParseTreeTools::GetLiveSibling(np, 1));
}

} // namespace

void CEngSyntGenerator::ChooseArticle(CParseTree* np)
{
    if (np != nullptr)
        ChooseArticle(np, HasDeterminerWord(np));
}

void CEngSyntGenerator::ChooseArticle(CParseTree* np, bool determined)
{
    if (np == nullptr)
        return;
    CParseTree* parent = np->GetParent();
    if ((parent != nullptr && parent->IsCategoryA(ID_NP)) || np->FindChild(ID_DP, ID_DET) != nullptr)
        return;
    if (OpensWithOwnArticle(np))
        return;
    // A label or title in quotation marks stands as written: Click "New file".
    if (IsQuotedName(np))
        return;
    // "the United States", "the European Union".
    if (IsNameWithThe(np)) {
        CParseTree* first = ParseTreeTools::FindFirstLeaf(np);
        if (!determined && !(first != nullptr && first->IsCategoryA(ID_ART)))
            InsertNew(np, WordNode("the", ID_DEF_ART, ID_MOD), 0);
        return;
    }
    // A coordination whose first phrase has a determiner takes no article
    // before it ("your name and address").
    if (np->FindChildByRole(ID_CONJUNCT) != nullptr)
        if (CParseTree* first = np->FindChildByRole(ID_PRED); first != nullptr && first->IsCategoryA(ID_NP) && HasDeterminerWord(first))
            return;

    // "wczoraj wieczorem": a time of day right after "yesterday" or
    // "tomorrow" takes no article ("yesterday evening").
    if (np->HasSyntRole(ID_MOD))
        if (CParseTree* before = ParseTreeTools::GetLiveSibling(np, -1);
            before != nullptr && before->IsLeaf() && HasLexemeIn(before, {"I-EADV0_yesterday", "I-EADV0_tomorrow"}))
            return;
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (IsPlainNounAfterPortion(np, head))
        return;
    // "połowa miasta": half of a whole takes no article ("half of the
    // city"); with words of its own it does ("the second half of the year").
    if (head != nullptr && head->IsLeaf() && HasLexemeIdent(head, "I-ENOUN0_half") && Attr(np, ID_NUMBER) != ID_F_PLURAL &&
        OnlyPhrasesAfterHead(np, head))
        if (CParseTree* of = ParseTreeTools::GetLiveSibling(head, 1); of != nullptr && of->IsCategoryA(ID_PP))
            if (CParseTree* preposition = of->FindChildByRole(ID_PRED);
                preposition != nullptr && preposition->IsLeaf() && HasLexemeIdent(preposition, "I-EPREP_of"))
                return;
    // "król Jan III Sobieski", "japoński judoka Jan Nowak": a person's title
    // or role before the name takes no article (King John III Sobieski).
    // (The concept test, the dearest, is made only for a name after the head.)
    // (The children are walked in order: a child after the head is one met
    // once the head has gone by.)
    if (CParseTree* pred = np->FindChildByRole(ID_PRED); head != nullptr && head->IsLeaf() && pred != nullptr) {
        bool afterHead = false;
        for (CParseTree* child : np->GetChildren()) {
            if (child == pred) {
                afterHead = true;
                continue;
            }
            if (afterHead && child != nullptr && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_MOD) &&
                (child->IsCategoryA(ID_PN) || (child->IsCategoryA(ID_NP) && child->FollowRoleChain(ID_PRED) != nullptr &&
                                               child->FollowRoleChain(ID_PRED)->IsCategoryA(ID_PN))) &&
                Ident("WN-EN-person") != ID_ERROR && IsCategoryA(head->GetLexemeId(), Ident("WN-EN-person")))
                return;
        }
    }
    // A rate takes no article: "100 kilometres per hour"; nor a time "since"
    // starts from ("since last year", "since childhood").
    if (parent != nullptr && parent->IsCategoryA(ID_PP))
        if (CParseTree* preposition = parent->FindChildByRole(ID_PRED);
            preposition != nullptr && preposition->IsLeaf() &&
            (HasLexemeIdent(preposition, "I-EPREP_per") ||
             (HasLexemeIdent(preposition, "I-EPREP_since") && head != nullptr && head->IsLeaf() && IsTimeConcept(head) &&
              SinceTakesNoArticle(np, head))))
            return;
    // "pojechał samochodem": a means of transport alone after "with" is "by
    // car", without an article; also with the way's phrases after it
    // ("autobusem do pracy": by bus to work).
    if (parent != nullptr && parent->IsCategoryA(ID_PP) && head != nullptr && head->IsLeaf() &&
        Attr(np, ID_NUMBER) == ID_F_SING && OnlyPhrasesAfterHead(np, head))
        if (CParseTree* preposition = parent->FindChildByRole(ID_PRED);
            preposition != nullptr && preposition->IsLeaf() &&
            HasLexemeIdent(preposition, "I-EPREP_with") && Ident("WN-EN-conveyance") != ID_ERROR &&
            IsCategoryA(head->GetLexemeId(), Ident("WN-EN-conveyance"))) {
            if (CParseTree* by = WordNode("by", ID_PREP, ID_PRED); by != nullptr && !parent->ReplaceChild(preposition, by, true))
                delete by;
            return;
        }
    // "She was elected president": the office a passive of electing or
    // appointing names takes no article.
    if (parent != nullptr && parent->IsCategoryA(ID_VP) && np->HasSyntRole(ID_OBJ) &&
        ParseTreeTools::CountLiveChildren(np) == 1)
        if (CParseTree* verb = parent->FollowRoleChain(ID_PRED);
            verb != nullptr && verb->IsLeaf() && Attr(verb, ID_VB_FORM) == ID_F_PPART_FORM &&
            HasLexemeIn(verb, {"I-EVERB_elect", "I-EVERB_appoint"}))
            return;
    if (ArticlesOfPluralCoordination(np, determined))
        return;
    if (Attr(np, ID_NUMBER) == ID_F_SING && Attr(head, ID_COUNT) == ID_F_COUNT_Y) {
        // "such" goes before the article, which suits the word after it
        // ("such a big house", "such an old car").
        if (CParseTree* such = SuchBeforeArticle(np)) {
            np->RemoveChild(such, false);
            InsertIndefiniteArticle(np);
            if (!np->InsertChild(such, 0))
                delete such;
            return;
        }
        if (determined)
            return;
        if (IsWhatThereIs(np) && np->FindChild(ID_NP, ID_MOD) == nullptr) {
            InsertIndefiniteArticle(np);
            return;
        }
        // "butelkę wina": a portion of something, or one of a set, is new
        // unless something singles it out ("a bottle of wine", "a member of
        // the club"; "the first cup of coffee").
        if (PartitiveOf(np, head) != Partitive::None && !HasSinglingOutWord(np, head) && !HasWhRelativeClause(np) &&
            !IsDefiniteArticleNoun(head)) {
            InsertIndefiniteArticle(np);
            return;
        }
        // Polish has no articles: context tells a known thing from a new one;
        // a thing of which there is one is always known ("the sky").
        if (IsDefiniteByContext(np) || IsDefiniteArticleNoun(head))
            InsertDefiniteDeterminer(np);
        else
            InsertIndefiniteArticle(np);
        return;   // one article is enough: no "the" after "a"
    }
    // A plural or mass noun that an ordinal or a superlative singles out
    // ("the oldest inhabitants", "the first days"), and a phrase without a
    // head that opens with an ordinal ("the First World War").
    if ((head == nullptr || head == np || head->GetCategory() == ID_NOUN0) && HasSinglingOutWord(np, head) &&
        !determined && ParseTreeTools::FindDescendant(np, ID_DEF_ART, ID_DETERM) == nullptr) {
        InsertDefiniteDeterminer(np);
        return;
    }
    if (IsDefiniteArticleNoun(head) || (HasWhRelativeClause(np) && Attr(np, ID_NUMBER) == ID_F_SING)) {
        InsertDefiniteDeterminer(np);
        return;   // nor a second "the"
    }

    // "the" before a noun that an "of" phrase of the clause qualifies.
    // Every test below can only keep the article away; they have no effects,
    // so the cheap ones go first and the concept test of the noun last.
    CParseTree* noun = ParseTreeTools::FindDescendantExact(np, ID_NOUN0, ID_PRED);
    if (noun == nullptr)
        return;
    if (parent == nullptr || parent->GetCategory() == ID_PP)
        return;
    const int of = Ident("I-EPREP_of");
    if (of == ID_ERROR)
        return;
    // (Nor where a determiner stands already: "whose traffics".)
    if (determined || IsWhatThereIs(np))
        return;
    // A capitalised word the dictionaries left as it stands is a name
    // ("Alex Ovechkin"), which takes no article.
    if ((noun->GetLexemeId() & 0xF0000000) != 0x20000000) {
        const CString text = noun->GetText();
        if (!text.IsEmpty() && text[0] >= 'A' && text[0] <= 'Z')
            return;
    }
    // (Only an "of" phrase of this noun; one elsewhere in the clause says
    // nothing of it: "scientists announced the invention of a tool", nor one
    // inside another phrase of the noun: "people on streets of the city".)
    // (In a coordination, the "of" of a noun of it: "the quantity and
    // thickness of the ice".)
    const bool coordination = np->FindChildByRole(ID_CONJUNCT) != nullptr;
    bool ownOf = false;
    for (CParseTree* child : np->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child))
            continue;
        if (child->IsCategoryA(ID_PP) && ParseTreeTools::FindChildWithLexeme(child, ID_PREP, ID_PRED, of) != nullptr)
            ownOf = true;
        if (coordination && child->IsCategoryA(ID_NP))
            for (CParseTree* inner : child->GetChildren())
                if (inner != nullptr && !ParseTreeTools::IsRemoved(inner) && inner->IsCategoryA(ID_PP) &&
                    ParseTreeTools::FindChildWithLexeme(inner, ID_PREP, ID_PRED, of) != nullptr)
                    ownOf = true;
    }
    if (!ownOf)
        return;
    if (ParseTreeTools::FindDescendantOfCategory(np, ID_DP) != nullptr ||
        ParseTreeTools::FindDescendant(np, ID_DET, ID_MOD) != nullptr)
        return;
    if (IsTimeConcept(noun))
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
    // Before the word-form generator runs, a translated word carries its
    // source text: the English base form comes from its lexeme.
    // (The word's own text is built only where the lexeme gives none.)
    CString text;
    bool fromLexeme = false;
    const int lexeme = firstWord->GetLexemeId();
    if ((lexeme & 0xF0000000) == 0x20000000) {
        const char* underscore = std::strchr(CachedCategoryName(lexeme), '_');
        if (underscore != nullptr && underscore[1] != '\0') {
            text = CString(underscore + 1);
            fromLexeme = true;
        }
    }
    if (!fromLexeme)
        text = firstWord->GetText();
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
    // "biega szybciej niż ja": an adverb in -ly right before "than" is
    // compared with "more" ("runs more quickly than I"); its own form stays
    // plain.
    if (preposition != nullptr && preposition->IsLeaf() && CategoryNameIs(preposition->GetLexemeId(), "I-EPREP_than"))
        if (CParseTree* adverb = ParseTreeTools::GetLiveSibling(pp, -1);
            adverb != nullptr && adverb->IsLeaf() && adverb->IsCategoryA(ID_ADV0) && adverb->GetParent() != nullptr) {
            const std::string_view ident = CachedCategoryName(adverb->GetLexemeId());
            const bool ly = ident.starts_with("I-EADV0_") && ident.size() > 10 && ident.ends_with("ly") &&
                            ident != "I-EADV0_early";
            CParseTree* before = ParseTreeTools::GetLiveSibling(adverb, -1);
            if (ly && !(before != nullptr && before->IsLeaf() && HasLexemeIn(before, {"I-EADV0_more", "I-EADV0_less"}))) {
                InsertNew(adverb->GetParent(), WordNode("more", ID_ADV0, ID_MOD), adverb->GetIndexInParent());
                if (Attr(adverb, ID_GRADE) == ID_F_GR_COMP)
                    adverb->SetMorphValue(ID_GRADE, ID_F_GR_REG);
            }
        }
    if (preposition != nullptr) {
        bool day = false;
        for (const char* name : kDayNames)
            day = day || FindChildWithIdent(pp, ID_NP, ID_MOD, name) != nullptr;
        const int on = Ident("I-EPREP_on");
        // "w przyszły poniedziałek": next Monday, with no preposition after
        // a word that places the day itself (next, last, this, every).
        if (day)
            if (CParseTree* np = pp->FindChild(ID_NP, ID_MOD); np != nullptr && ParseTreeTools::CountLiveChildren(pp) == 2)
                for (CParseTree* child : np->GetChildren())
                    if (child != nullptr && child->IsLeaf() && !ParseTreeTools::IsRemoved(child) &&
                        (child->HasSyntRole(ID_MOD) || child->HasSyntRole(ID_DETERM)) &&
                        HasLexemeIn(child, {"I-EADJ0_next", "I-EADJ0_last", "I-EPRONDEM_this", "I-EDET0_this",
                                            "I-EDET0_every", "I-EADJ0_every"})) {
                        pp->RemoveChild(preposition, true);
                        return TransformChildren(pp);
                    }
        // (A preposition of a span keeps its word: "since Monday", "until
        // Friday".)
        if (day && on != ID_ERROR &&
            !HasLexemeIn(preposition, {"I-EPREP_since", "I-EPREP_until", "I-EPREP_till", "I-EPREP_by", "I-EPREP_before",
                                       "I-EPREP_after", "I-EPREP_from", "I-EPREP_to"}))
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

void CEngSyntGenerator::DropIncreasinglyBeforeRepetition(CParseTree* tree)
{
    if (tree == nullptr)
        return;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    std::vector<CParseTree*> live;
    for (CParseTree* leaf : leaves)
        if (leaf != nullptr && !ParseTreeTools::IsRemoved(leaf))
            live.push_back(leaf);
    for (size_t i = 0; i + 3 < live.size(); ++i)
        if (HasLexemeIdent(live[i], "I-EADV0_increasingly") && (live[i + 1]->IsCategoryA(ID_ADJ) || live[i + 1]->IsCategoryA(ID_ADV)) &&
            live[i + 2]->IsCategoryA(ID_CONJ) && live[i + 3]->GetLexemeId() == live[i + 1]->GetLexemeId())
            ParseTreeTools::MarkRemoved(live[i], true);
}

void CEngSyntGenerator::RepeatComparatives(CParseTree* node)
{
    if (node == nullptr || node->IsLeaf())
        return;
    // A child's pass edits only its own subtree: the list is read in place.
    for (size_t i = 0; i < node->GetChildren().size(); ++i)
        RepeatComparatives(node->GetChildren()[i]);
    auto isIncreasingly = [](CParseTree* child) {
        return child != nullptr && child->IsLeaf() && !ParseTreeTools::IsRemoved(child) &&
               child->HasSyntRole(ID_MOD) && HasLexemeIdent(child, "I-EADV0_increasingly");
    };
    // The loop below works on a copy of the list, which it edits; the copy
    // is made only when some child is an "increasingly" (the edits make no
    // other child one).
    if (std::none_of(node->GetChildren().begin(), node->GetChildren().end(), isIncreasingly))
        return;
    for (CParseTree* child : std::vector<CParseTree*>(node->GetChildren())) {
        if (!isIncreasingly(child))
            continue;
        CParseTree* before = ParseTreeTools::GetLiveSibling(child, -1);
        CParseTree* next = ParseTreeTools::GetLiveSibling(child, 1);
        if (next == nullptr || !next->IsLeaf() || !(next->IsCategoryA(ID_ADJ) || next->IsCategoryA(ID_ADV)))
            continue;
        // The Polish repeats it itself ("coraz silniejszy i silniejszy"):
        // "stronger and stronger".
        CParseTree* conjunction = ParseTreeTools::GetLiveSibling(next, 1);
        CParseTree* again = conjunction != nullptr ? ParseTreeTools::GetLiveSibling(conjunction, 1) : nullptr;
        if (conjunction != nullptr && conjunction->IsLeaf() && conjunction->IsCategoryA(ID_CONJ) && again != nullptr &&
            again->IsLeaf() && again->GetLexemeId() == next->GetLexemeId()) {
            ParseTreeTools::MarkRemoved(child, true);
            continue;
        }
        const bool graded = Attr(next, ID_GRADE) == ID_F_GR_COMP;
        // A word graded with "more" keeps "increasingly" alone: "increasingly
        // interesting" ("coraz ciekawszy", "coraz bardziej dostępny"); "very
        // much" after a verb is nothing then.
        if (before != nullptr && before->IsLeaf() && HasLexemeIdent(before, "I-EADV0_more") && !graded) {
            ParseTreeTools::MarkRemoved(before, true);
            continue;
        }
        if (HasLexemeIdent(next, "I-EADV0_very")) {
            CParseTree* much = ParseTreeTools::GetLiveSibling(next, 1);
            if (much != nullptr && much->IsLeaf() && std::string(much->GetText().GetString()) == "much")
                ParseTreeTools::MarkRemoved(much, true);
            ParseTreeTools::MarkRemoved(next, true);
            continue;
        }
        if (!graded && !HasLexemeIdent(next, "I-EADV0_more") && !HasLexemeIdent(next, "I-EADV0_less") &&
            !HasLexemeIdent(next, "I-EDET0_more") && !HasLexemeIdent(next, "I-EDET0_less"))
            continue;
        CParseTree* copy = next->Clone();
        if (copy == nullptr)
            continue;
        const int at = child->GetIndexInParent();
        ParseTreeTools::MarkRemoved(child, true);
        if (InsertNew(node, copy, at) != nullptr)
            InsertNew(node, WordNode("and", ID_CONJ0, ID_MOD), at + 1);
    }
}

namespace {

// "odwiedzam babcię": a relative (or a friend; friends in general are
// anyone's) whom the verb acts on, alone,
// is the subject's own ("I visit my grandma", "I live with my parents");
// `verb` is the verb of an object, which must not say that one has or seeks
// one ("I have a brother", "she is looking for a husband"), null after a
// preposition.
bool IsOwnRelative(CParseTree* np, CParseTree* head, CParseTree* verb)
{
    const int relative = Ident("WN-EN-relative"), spouse = Ident("WN-EN-spouse");
    if (!(relative != ID_ERROR && IsCategoryA(head->GetLexemeId(), relative)) &&
        !(spouse != ID_ERROR && IsCategoryA(head->GetLexemeId(), spouse)) &&
        !(EnglishWordIn(head, {"friend", "boyfriend", "girlfriend"}) && Attr(np, ID_NUMBER) == ID_F_SING))
        return false;
    if (ParseTreeTools::CountLiveChildren(np) != 1)
        return false;
    // (A word for a person of an age or a sex is a relative in one of its
    // senses only: "I know a girl who ...".)
    if (EnglishWordIn(head, {"girl", "boy", "child", "kid", "baby", "man", "woman", "lad", "lass", "children"}))
        return false;
    // (Nor one that a clause after it tells apart: "a friend whom I met".)
    if (CParseTree* next = ParseTreeTools::GetLiveSibling(np, 1); next != nullptr && next->IsCategoryA(ID_SNT))
        return false;
    if (verb == nullptr)
        return true;
    return verb->IsLeaf() && verb->IsCategoryA(ID_VERB) &&
           !HasLexemeIn(verb, {"I-EVERB_have", "I-EAUX_have", "I-EAUX_be", "I-EVERB_want", "I-EVERB_need", "I-EVERB_find",
                               "I-EVERB_seek", "I-EVERB_look", "I-EVERB_get", "I-EVERB_marry", "I-EVERB_become"});
}

} // namespace

bool CEngSyntGenerator::InsertOwnerOfBodyPart(CParseTree* np, bool determined)
{
    const int bodyPart = Ident("WN-EN-body_part");
    if (np == nullptr || bodyPart == ID_ERROR || determined)
        return false;
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    if (head == nullptr || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN0))
        return false;
    CParseTree* vp = np->GetParent();
    // "idę z bratem", "list do mamy": a relative after a preposition is the
    // subject's own too ("I go with my brother", "a letter to my mum").
    if (vp != nullptr && vp->IsCategoryA(ID_PP)) {
        if (!IsOwnRelative(np, head, nullptr))
            return false;
    } else if (!np->HasSyntRole(ID_OBJ) || vp == nullptr || !vp->IsCategoryA(ID_VP)) {
        return false;
    } else if (!IsCategoryA(head->GetLexemeId(), bodyPart)) {
        // (A single relative: "odwiedzam rodziców" is my parents, but "mam
        // braci" I have brothers.)
        CParseTree* verb = vp->FollowRoleChain(ID_PRED);
        if (verb == nullptr || !IsOwnRelative(np, head, verb))
            return false;
    }
    const char* possessive = PossessiveOfSubject(ParseTreeTools::FindAncestorOfCategory(np, ID_SNT));
    if (possessive == nullptr)
        return false;
    const std::string ident = std::string("I-EDET0_") + possessive;
    CParseTree* word = WordNode(possessive, ID_DET0, ID_DETERM);
    if (word != nullptr && Ident(ident.c_str()) != ID_ERROR)
        ParseTreeTools::ReplaceLexeme(word, false, possessive, Ident(ident.c_str()));
    return InsertNew(np, word, 0) != nullptr;
}

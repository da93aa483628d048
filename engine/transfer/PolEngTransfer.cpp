// CPolEngTransfer: pass sequence, category dispatch, leaf transfer and the
// shared rule helpers of the Polish-to-English direction.
#include "PolEngTransfer.h"
#include "PolEngTransferPhrasesRules.h"
#include "PolEngNameTests.h"
#include "PolEngNeighbourChoice.h"
#include "WordAssociations.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ChildWalk.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "PolishDatePass.h"
#include "PolishFractionPass.h"
#include "PolishFormulaPass.h"
#include "PolishNamePass.h"
#include "PolNumberWords.h"
#include "VerbExpressionSplice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;
constexpr int kLanguageBits = static_cast<int>(0xF0000000u);
constexpr int kPhraseKind = 3;
constexpr int kAnyCategory = 40;
constexpr int kPolishMos = 0x1010001F;
constexpr int kPolishNmos = 0x10100022;
constexpr int kActiveParticiple = 33;        // IMSC-ADJ
constexpr int kEnglishGerund = 0x20100009;   // the English module's F-GER-FORM

// The id of an ident, 0 when it is unknown (so that it never matches or
// forces a target).
int IdentId(const char* ident) {
    int id = GetCategoryId(ident, nullptr);
    return id == ID_ERROR ? 0 : id;
}

bool IsIdent(int lexemeId, const char* ident) {
    int id = IdentId(ident);
    return id != 0 && lexemeId == id;
}

int Unlocked(int value) { return value & ~kLockMark; }

// The leaf is the last word of its sentence that is not removed.
bool IsLastWord(CParseTree* leaf) {
    CParseTree* root = leaf;
    while (root->GetParent()) root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it)
        if (!ParseTreeTools::IsRemoved(*it)) return *it == leaf;
    return false;
}

// The English spelling of a Polish number written in digits: the decimal
// comma becomes a point ("2,3": "2.3"), an ordinal's full stop the English
// ending ("60.": "60th") and the spaces between groups of thousands commas
// ("55 000": "55,000"); other texts are returned empty.
std::string EnglishNumberText(const std::string& text) {
    // Groups of three digits after the first group of one to three.
    if (const size_t space = text.find(' '); space != std::string::npos && space >= 1 && space <= 3) {
        std::string english = text.substr(0, space);
        size_t at = space;
        while (at < text.size() && text[at] == ' ' && at + 3 < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
               std::isdigit(static_cast<unsigned char>(text[at + 2])) &&
               std::isdigit(static_cast<unsigned char>(text[at + 3])) &&
               (at + 4 == text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 4])))) {
            english += "," + text.substr(at + 1, 3);
            at += 4;
        }
        for (char c : text.substr(0, space))
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
        if (at == text.size()) return english;
        if (text[at] == ',') {
            const std::string decimals = text.substr(at + 1);
            if (decimals.empty()) return {};
            for (char c : decimals)
                if (!std::isdigit(static_cast<unsigned char>(c))) return {};
            return english + "." + decimals;
        }
        return {};
    }
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == 0) return {};
    if (digits + 1 == text.size() && text[digits] == '.') {
        const int last = text[digits - 1] - '0';
        const int tens = digits >= 2 ? text[digits - 2] - '0' : 0;
        const char* ending = tens == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        return text.substr(0, digits) + ending;
    }
    if (digits + 1 < text.size() && text[digits] == ',') {
        for (size_t i = digits + 1; i < text.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
        return text.substr(0, digits) + "." + text.substr(digits + 1);
    }
    return {};
}

int IdKind(int id) { return (id >> 20) & 0x3F; }

constexpr int kReflexiveContext = 37;  // the dictionary's reflexive senses
constexpr int kLockBit = 0x400000;      // a value later unlocked writes keep

// The gender name of a node's value ("F-MNZYW"), empty for none.
std::string GenderName(CParseTree* node) {
    const int gender = node->GetMorphValue(ID_GENDER) & ~kLockMark;
    return gender ? std::string(GetCategoryName(gender).GetString()) : std::string();
}

// Whether a third-person singular pronoun speaks of a thing: the nearest
// noun before it in the sentence of its gender and number is no living
// being ("napisałem list i wysłałem go": I sent it; "czytałem książkę, ale
// jej nie skończyłem": I didn't finish it).
bool HasInanimateAntecedent(CParseTree* pronoun) {
    CParseTree* root = pronoun;
    while (root->GetParent()) root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    const auto at = std::find(leaves.begin(), leaves.end(), pronoun);
    if (at == leaves.end()) return false;
    const bool feminine = pronoun->HasMorphValue(ID_GENDER, ID_F_FEM);
    // (The subject of the pronoun's own clause is never what it stands for:
    // "dotknął go kryzys".)
    CParseTree* clause = pronoun->GetParent();
    while (clause && !clause->IsCategoryA(ID_SNT)) clause = clause->GetParent();
    CParseTree* ownSubject = clause ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
    for (auto it = std::make_reverse_iterator(at); it != leaves.rend(); ++it) {
        CParseTree* noun = *it;
        if (!noun || !noun->IsCategoryA(ID_NOUN) || noun->IsCategoryA(ID_PRON) || !noun->HasMorphValue(ID_NUMBER, ID_F_SING))
            continue;
        if (ownSubject && ownSubject->Contains(noun)) continue;
        const std::string gender = GenderName(noun);
        const bool masculine = gender == "F-MOS" || gender == "F-MZYW" || gender == "F-MNZYW" || gender == "F-MASC";
        if (feminine ? gender != "F-FEM" : !masculine && gender != "F-NEUT") continue;
        if (noun->IsCategoryA(ID_PN) || gender == "F-MOS" || gender == "F-MZYW") return false;
        if (gender == "F-MNZYW") return true;
        // A feminine or neuter noun: its concept tells a living being.
        const int lexeme = noun->GetLexemeId();
        if ((lexeme & kLanguageBits) != kPolishId) return false;
        const int living = IdentId(CP1250("WN-PN-byt_ożywiony"));
        return living != 0 && !IsCategoryA(lexeme, living);
    }
    return false;
}

// Whether a "się" after the preposition says where, beside its own
// subject, which English says with the object pronoun ("miałem parasol ze
// sobą": with me, "przed sobą": ahead of her, "przy sobie": on me).
bool IsPlaceOfTheSubject(CParseTree* preposition, const CString& text) {
    if (!preposition) return false;
    auto from = [preposition](const char* ident) {
        const int id = IdentId(ident);
        return id != 0 && (preposition->GetLexemeId() == id || preposition->FindPropertyWithValue(ID_ORIG_ID, id));
    };
    if (text == CP1250("sobą"))
        return from("I-PPREP-z") || from("I-PPREP-przed") || from("I-PPREP-za") || from("I-PPREP-nad") ||
               from("I-PPREP-pod");
    if (text == CString("sobie")) return from("I-PPREP-przy");
    if (text == CString("siebie")) return from("I-PPREP-obok") || from(CP1250("I-PPREP-koło"));
    return false;
}

// The English reflexive pronoun for a "się" after a preposition: the
// person, number and gender of the nearest clause that has a person ("dbaj
// o siebie": yourself, "myśli o sobie": himself), or the object pronoun of
// that person (objective set); empty when no clause has a person.
const char* ReflexiveIdentFor(CParseTree* leaf, bool objective) {
    for (CParseTree* up = leaf->GetParent(); up; up = up->GetParent()) {
        if (!up->IsCategoryA(ID_SNT) && !up->IsCategoryA(ID_VP)) continue;
        const int person = up->GetMorphValue(ID_PERSON) & ~kLockMark;
        if (person == 0) continue;
        const bool plural = (up->GetMorphValue(ID_NUMBER) & ~kLockMark) == ID_F_PLURAL;
        if (person == ID_F_FIRST_P)
            return objective ? (plural ? "I-EPER-PRON_we" : "I-EPER-PRON_I")
                             : (plural ? "I-EREFL-PRON_ourselves" : "I-EREFL-PRON_myself");
        if (person == ID_F_SECOND_P)
            return objective ? "I-EPER-PRON_you" : (plural ? "I-EREFL-PRON_yourselves" : "I-EREFL-PRON_yourself");
        if (plural) return objective ? "I-EPER-PRON_they" : "I-EREFL-PRON_themselves";
        // The gender of the subject, else of the clause's verb.
        CParseTree* clause = up->IsCategoryA(ID_SNT) ? up : up->GetParent();
        CParseTree* subject = clause ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
        CParseTree* head = subject ? subject->FollowRoleChain(ID_PRED) : nullptr;
        std::string gender = head ? GenderName(head) : std::string();
        if (gender.empty()) gender = GenderName(up);
        if (gender == "F-FEM") return objective ? "I-EPER-PRON_she" : "I-EREFL-PRON_herself";
        if (gender == "F-NEUT" || gender == "F-MNZYW" || gender == "F-MZYW")
            return objective ? "I-EPER-PRON_it" : "I-EREFL-PRON_itself";
        return objective ? "I-EPER-PRON_he" : "I-EREFL-PRON_himself";
    }
    return "";
}

// Whether the leaf is a Polish question or relative word: the Polish lexicon
// gives such words no WH value, which the clause rules ask for.
bool IsPolishWhWord(CParseTree* leaf) {
    // Converted once: the pass asks for every leaf.
    static const std::vector<const char*> kIdents = [] {
        std::vector<const char*> idents;
        for (const char* ident : {"I-PPRON0_kto", "I-PPRON0_co", "I-PADV0_gdzie", "I-PADV0_kiedy", "I-PADV0_dlaczego",
                                  "I-PADV0_czemu", "I-PADV0_dokąd", "I-PADV0_skąd", "I-PADV0_jak", "I-PDET0_jaki",
                                  "I-PDET0_który", "I-PDET0_czyj", "I-PDET0_ile", "I-PNUM_ile", "I-PPRON0_ile"})
            idents.push_back(CP1250(ident));
        return idents;
    }();
    static CCategoryNameSet whWords(kIdents.data(), kIdents.size());
    // (The set, which compares a new ident with each, is asked only for a
    // lemma of the first letter and length of one of the words.)
    static const PolEngNames::CLemmaShapes shapes(kIdents.data(), kIdents.size());
    return shapes.MayBeOneOf(CachedCategoryName(leaf->GetLexemeId())) && whWords.Contains(leaf->GetLexemeId());
}

// Marks the question and relative words of the Polish tree with WH, and the
// phrases they determine or head: the noun phrase ("którą książkę") and the
// prepositional phrase around it ("w którym mieście").
void MarkQuestionWords(CParseTree* tree) {
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!leaf || leaf == tree || !IsPolishWhWord(leaf)) continue;
        leaf->SetMorphValue(ID_WH, ID_F_WH_Y);
        CParseTree* phrase = leaf->GetParent();
        if (!phrase || !phrase->IsCategoryA(ID_NP) || !(leaf->HasSyntRole(ID_DETERM) || leaf->HasSyntRole(ID_PRED)))
            continue;
        phrase->SetMorphValue(ID_WH, ID_F_WH_Y);
        if (CParseTree* pp = phrase->GetParent(); pp && pp->IsCategoryA(ID_PP) && phrase->HasSyntRole(ID_MOD))
            pp->SetMorphValue(ID_WH, ID_F_WH_Y);
    }
}

// The dative child of a verb phrase: a personal pronoun or a noun phrase.
CParseTree* DativeOf(CParseTree* vp) {
    for (CParseTree* child : vp->GetChildren())
        if (child && (child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)) && child->HasMorphValue(ID_CASE, ID_F_DAT) &&
            !child->HasMorphValue(ID_CASE, ID_F_NOM) && !child->HasMorphValue(ID_CASE, ID_F_ACC) &&
            (child->IsCategoryA(ID_NP) || (child->IsLeaf() && child->IsCategoryA(ID_PER_PRON))))
            return child;
    return nullptr;
}

// A noun phrase in the nominative: the subject of the clause, or an object
// of the verb phrase that can only be nominative.
CParseTree* NominativeOf(CParseTree* clause, CParseTree* vp, bool alsoAccusative = false) {
    if (CParseTree* subject = clause->FindChild(ID_NP, ID_SUBJ)) return subject;
    for (CParseTree* child : vp->GetChildren())
        if (child && child->IsCategoryA(ID_NP) && child->HasSyntRole(ID_OBJ) && child->HasMorphValue(ID_CASE, ID_F_NOM) &&
            (alsoAccusative || !child->HasMorphValue(ID_CASE, ID_F_ACC)))
            return child;
    return nullptr;
}

// "podoba mi się ten film": the one who likes stands in the dative, the
// thing liked is the subject; in English the first is the subject of
// "like" and the second its object ("I like this film"). "wydaje mi się":
// the dative is "to me" ("it seems to me"). Recursive over the tree.
void ShapeFeelingVerbs(CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { ShapeFeelingVerbs(child); });
    if (!node->IsCategoryA(ID_SNT)) return;
    CParseTree* vp = node->FindChild(ID_VP, ID_PRED);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB)) return;
    const int lemma = verb->GetLexemeId();
    CParseTree* dative = DativeOf(vp);
    if (!dative) return;
    if (PolEngNames::PolishLemmaIs(lemma, CP1250("wydawać")) || PolEngNames::PolishLemmaIs(lemma, CP1250("wydać"))) {
        // Only before a clause of "że" or as a verb alone: "wydaje mi się, że".
        if (NominativeOf(node, vp)) return;
        CParseTree* to = CPolEngPhraseRules::NewWord("to", ID_PREP, ID_PRED);
        if (!to) return;
        if (dative->IsLeaf()) {
            CParseTree* np = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
            for (int key : {ID_NUMBER, ID_CASE, ID_GENDER, ID_PERSON}) np->SetMorphValue(key, dative->GetMorphValue(key));
            const int at = dative->GetIndexInParent();
            vp->RemoveChild(dative, false);
            dative->SetSyntRole(ID_PRED);
            np->InsertChild(dative);
            if (!vp->InsertChild(np, at)) {
                delete np;
                delete to;
                return;
            }
            dative = np;
        }
        dative->SetSyntRole(ID_MOD);
        CPolEngPhraseRules::WrapInWordPhrase(dative, to, ID_PP, ID_MOD);
        return;
    }
    if (!PolEngNames::PolishLemmaIs(lemma, CP1250("podobać")) && !PolEngNames::PolishLemmaIs(lemma, CP1250("spodobać"))) return;
    // (The verb takes no accusative: a noun of both cases is the nominative.)
    CParseTree* liked = NominativeOf(node, vp, true);
    if (!liked) return;
    CParseTree* holder = liked->GetParent();
    // The liked thing becomes the object after the verb.
    holder->RemoveChild(liked, false);
    liked->SetSyntRole(ID_OBJ);
    ParseTreeTools::SetAttributeDown(liked, ID_CASE, ID_F_ACC);
    vp->InsertChild(liked, vp->GetChildIndex(verb) + 1);
    // The one who likes becomes the subject before the verb phrase.
    vp->RemoveChild(dative, false);
    CParseTree* subject = dative;
    if (dative->IsLeaf()) {
        subject = CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr);
        dative->SetSyntRole(ID_PRED);
        subject->InsertChild(dative);
    }
    subject->SetSyntRole(ID_SUBJ);
    ParseTreeTools::SetAttributeDown(subject, ID_CASE, ID_F_NOM);
    CParseTree* word = subject->FollowRoleChain(ID_PRED);
    const int person = word && word->IsCategoryA(ID_PER_PRON) ? word->GetMorphValue(ID_PERSON) : ID_F_THIRD_P;
    const int number = word ? word->GetMorphValue(ID_NUMBER) : 0;
    for (int key : {ID_NUMBER, ID_GENDER, ID_PERSON, ID_CASE})
        subject->SetMorphValue(key, key == ID_CASE ? ID_F_NOM : word ? word->GetMorphValue(key) : 0);
    if (!node->InsertChild(subject, node->GetChildIndex(vp))) {
        delete subject;
        return;
    }
    // The verb agrees with its new subject.
    for (CParseTree* agreeing : {node, vp, verb}) {
        if (person) agreeing->SetMorphValue(ID_PERSON, person);
        if (number) agreeing->SetMorphValue(ID_NUMBER, number);
    }
}

// "wygląda jak więzienie", "mów do mnie jak do dziecka": "jak" after the
// verb before a noun phrase or a prepositional phrase compares: "like".
void JakBeforePhraseIsLike(CPolEngTransfer& transfer, CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { JakBeforePhraseIsLike(transfer, child); });
    const std::vector<CParseTree*>& children = node->GetChildren();
    // "takie kraje jak Indie": such countries as India.
    for (size_t i = 1; i + 1 < children.size(); ++i) {
        CParseTree* jak = children[i];
        CParseTree* such = children[i - 1] && children[i - 1]->IsCategoryA(ID_NP) ? children[i - 1]->FindChildByRole(ID_DETERM)
                                                                                  : nullptr;
        if (jak && jak->IsLeaf() && CategoryNameIs(jak->GetLexemeId(), "I-PADV0_jak") && such && such->IsLeaf() &&
            CategoryNameIs(such->GetLexemeId(), "I-PDET0_taki") && CPolEngPhraseRules::Id("I-EPREP_as"))
            CPolEngPhraseRules::Become(transfer, jak, "I-EPREP_as");
    }
    if (!node->IsCategoryA(ID_VP)) return;
    for (size_t i = 1; i + 1 < children.size(); ++i) {
        CParseTree* jak = children[i];
        CParseTree* next = children[i + 1];
        if (!jak || !jak->IsLeaf() || !CategoryNameIs(jak->GetLexemeId(), "I-PADV0_jak") || !next ||
            !(next->IsCategoryA(ID_NP) || next->IsCategoryA(ID_PP)))
            continue;
        // Not before a noun phrase of a question word ("jak długo").
        const CParseTree* before = children[i - 1];
        if (!before || !(before->IsCategoryA(ID_VERB) || before->IsCategoryA(ID_NP) || before->IsCategoryA(ID_TVP) ||
                         before->IsCategoryA(ID_PP)))
            continue;
        CPolEngPhraseRules::Become(transfer, jak, "I-EPREP_like");
        // The comparison's preposition stays the Polish one's: "like to a
        // child" is "like a child".
        if (next->IsCategoryA(ID_PP))
            if (CParseTree* preposition = next->FindChildByRole(ID_PRED); preposition && preposition->IsLeaf())
                if (CategoryNameIs(preposition->GetLexemeId(), "I-PPREP_do")) ParseTreeTools::MarkRemoved(preposition, true);
    }
}

// "zrobiło się ciemno": "zrobić się" with a word of the weather or the time
// says what it became: "it got dark", "it got late".
// "daj mi znać", "dał mi spróbować": "dać" with a dative and an
// infinitive is "let" with the object and the bare infinitive ("let me
// know"); the verb is translated before the phrase pass can read "dać" with
// the infinitive as a phrase of its own.
void LetOfDać(CPolEngTransfer& transfer, CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { LetOfDać(transfer, child); });
    if (!node->IsCategoryA(ID_VP)) return;
    CParseTree* verb = node->FindChildByRole(ID_PRED);
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) ||
        !(PolEngNames::PolishLemmaIs(verb->GetLexemeId(), CP1250("dać")) || PolEngNames::PolishLemmaIs(verb->GetLexemeId(), CP1250("dawać"))))
        return;
    CParseTree* dative = nullptr;
    CParseTree* infinitive = nullptr;
    for (CParseTree* child : node->GetChildren()) {
        if (!child || child == verb) continue;
        if ((child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)) && child->HasMorphValue(ID_CASE, ID_F_DAT) &&
            !child->HasMorphValue(ID_CASE, ID_F_ACC))
            dative = child;
        if (child->IsCategoryA(ID_VP) && child->HasSyntRole(ID_MOD) && child->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM) &&
            child->GetIndexInParent() > verb->GetIndexInParent())
            infinitive = child;
    }
    if (!dative || !infinitive || !CPolEngPhraseRules::Id("I-EVERB_let")) return;
    // (Outside the imperative "dać znać" stays the expression of the
    // dictionary: "dam ci znać": I'll tell you.)
    CParseTree* other = infinitive->FindChildByRole(ID_PRED);
    if (other && other->IsLeaf() && PolEngNames::PolishLemmaIs(other->GetLexemeId(), CP1250("znać")) &&
        !verb->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM))
        return;
    CPolEngPhraseRules::Become(transfer, verb, "I-EVERB_let");
    dative->GetSyntRoles().assign(1, ID_OBJ);
}

// Nouns Polish has in the plural only whose English is one thing in the
// singular ("zamknij drzwi": close the door, "moje urodziny": my birthday).
// Without a numeral the phrase is singular, and so is the verb it is the
// subject of ("drzwi są otwarte": the door is open).
void SingularOfPluralOnlyNouns(CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { SingularOfPluralOnlyNouns(child); });
    if (!node->IsCategoryA(ID_NP) || !node->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) return;
    CParseTree* head = node->FindChildByRole(ID_PRED);
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN0)) return;
    static const char* const kNouns[] = {"drzwi", "usta", "urodziny", "imieniny", "plecy", "skrzypce", "sanki", "wrota"};
    bool listed = false;
    for (const char* noun : kNouns) listed = listed || PolEngNames::PolishLemmaIs(head->GetLexemeId(), noun);
    if (!listed) return;
    for (CParseTree* child : node->GetChildren())
        if (child && child != head && (child->IsCategoryA(ID_NUM) || child->IsCategoryA(ID_NP))) return;
    CParseTree* clause = node->GetParent();
    const bool subject = clause && clause->IsCategoryA(ID_SNT) && node->HasSyntRole(ID_SUBJ);
    // (A part of the body of several people stays plural: "wszyscy otworzyli
    // usta": they all opened their mouths.)
    CParseTree* enclosing = clause;
    while (enclosing && !enclosing->IsCategoryA(ID_SNT)) enclosing = enclosing->GetParent();
    if (!subject && enclosing && enclosing->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) return;
    node->SetMorphValue(ID_NUMBER, ID_F_SING);
    for (CParseTree* child : node->GetChildren())
        if (child && child->IsLeaf() && child->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) child->SetMorphValue(ID_NUMBER, ID_F_SING);
    if (!subject) return;
    std::vector<CParseTree*> agreeing{clause};
    for (CParseTree* child : clause->GetChildren()) {
        if (!child) continue;
        if (child->IsLeaf() && (child->IsCategoryA(ID_VERB) || child->IsCategoryA(ID_AUX))) agreeing.push_back(child);
        if (child->IsCategoryA(ID_VP) && child->HasSyntRole(ID_PRED)) {
            agreeing.push_back(child);
            for (CParseTree* word : child->GetChildren())
                if (word && word->IsLeaf() && (word->IsCategoryA(ID_VERB) || word->IsCategoryA(ID_AUX))) agreeing.push_back(word);
        }
    }
    for (CParseTree* word : agreeing)
        if (word->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) word->SetMorphValue(ID_NUMBER, ID_F_SING);
}

// "jego", "jej" before a noun speak of one named before them, never of the
// subject of their own clause (which "swój" speaks of); the nearest subject
// of another clause before the word, of its gender and number, stands for
// it. Where that is a thing, not a living being, English says "its" ("burza
// jest daleko, więc jej wpływ jest mały": the storm is far away, so its
// influence is small).
void ItsOfThings(CPolEngTransfer& transfer, CParseTree* tree) {
    auto clauseOf = [](CParseTree* node) {
        CParseTree* up = node ? node->GetParent() : nullptr;
        while (up && !up->IsCategoryA(ID_SNT)) up = up->GetParent();
        return up;
    };
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    if (!CPolEngPhraseRules::Id("I-EDET0_its")) return;
    for (size_t i = 0; i < leaves.size(); ++i) {
        CParseTree* det = leaves[i];
        if (!det->IsCategoryA(ID_DET) || !det->HasSyntRole(ID_DETERM)) continue;
        const bool feminine = CategoryNameIs(det->GetLexemeId(), "I-PDET0_jej");
        if (!feminine && !CategoryNameIs(det->GetLexemeId(), "I-PDET0_jego")) continue;
        CParseTree* antecedent = nullptr;
        CParseTree* own = clauseOf(det);
        for (size_t k = i; k-- > 0 && !antecedent;) {
            CParseTree* word = leaves[k];
            CParseTree* phrase = word->GetParent();
            if (!phrase || !phrase->IsCategoryA(ID_NP) || !phrase->HasSyntRole(ID_SUBJ) || phrase->FindChildByRole(ID_PRED) != word ||
                clauseOf(phrase) == own ||
                !word->HasMorphValue(ID_NUMBER, ID_F_SING) || word->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
                continue;
            const std::string gender = GenderName(word);
            const bool fits = feminine ? gender == "F-FEM" : gender != "F-FEM" && !gender.empty();
            if (fits) antecedent = word;
        }
        if (!antecedent || !antecedent->IsCategoryA(ID_NOUN0) || antecedent->IsCategoryA(ID_PN) ||
            !CPolEngPhraseRules::IsLifeless(antecedent))
            continue;
        CPolEngPhraseRules::Become(transfer, det, "I-EDET0_its");
    }
}

// "jest w stanie pomóc": "być w stanie" with an infinitive is "be able
// to" ("he is able to help"); the phrase of "w stanie" becomes "able".
void AbleOfWStanie(CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { AbleOfWStanie(child); });
    if (!node->IsCategoryA(ID_VP)) return;
    CParseTree* be = node->FindChildByRole(ID_PRED);
    if (!be || !be->IsLeaf() || !be->IsCategoryA(ID_AUX) || !PolEngNames::PolishLemmaIs(be->GetLexemeId(), CP1250("być"))) return;
    CParseTree* pp = nullptr;
    CParseTree* infinitive = nullptr;
    for (CParseTree* child : node->GetChildren()) {
        if (!child) continue;
        if (child->IsCategoryA(ID_PP) && !pp) {
            CParseTree* prep = child->FindChildByRole(ID_PRED);
            CParseTree* np = child->FindChild(ID_NP, ID_MOD);
            CParseTree* noun = np && ParseTreeTools::CountLiveChildren(np) == 1 ? np->FindChildByRole(ID_PRED) : nullptr;
            if (prep && prep->IsLeaf() && PolEngNames::PolishLemmaIs(prep->GetLexemeId(), "w") && noun && noun->IsLeaf() &&
                PolEngNames::PolishLemmaIs(noun->GetLexemeId(), "stan") && noun->HasMorphValue(ID_CASE, ID_F_LOC))
                pp = child;
        } else if (pp && !infinitive && child->IsCategoryA(ID_VP) && child->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM)) {
            infinitive = child;
        }
    }
    CParseTree* verb = infinitive ? infinitive->FindChildByRole(ID_PRED) : nullptr;
    if (!pp || !verb || !verb->IsLeaf()) return;
    CParseTree* able = CPolEngPhraseRules::NewWord("able", ID_ADJ0, ID_COMPL);
    CParseTree* to = CPolEngPhraseRules::NewWord("to", ID_MODAL, ID_MOD);
    if (!able || !to) {
        delete able;
        delete to;
        return;
    }
    const int at = pp->GetIndexInParent();
    node->RemoveChild(pp, true);
    if (!node->InsertChild(able, at)) delete able;
    if (!infinitive->InsertChild(to, verb->GetIndexInParent())) delete to;
}

void GotOfZrobićSię(CPolEngTransfer& transfer, CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { GotOfZrobićSię(transfer, child); });
    if (!node->IsCategoryA(ID_SNT)) return;
    CParseTree* vp = node->FindChild(ID_VP, ID_PRED);
    CParseTree* verb = vp ? vp->FindChildByRole(ID_PRED) : nullptr;
    // (The "się" is the verb's already; the word of the weather says which
    // "zrobić" this is.)
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB) || !verb->HasMorphValue(ID_PERSON, ID_F_THIRD_P) ||
        !verb->HasMorphValue(ID_NUMBER, ID_F_SING) ||
        !(PolEngNames::PolishLemmaIs(verb->GetLexemeId(), CP1250("zrobić")) || PolEngNames::PolishLemmaIs(verb->GetLexemeId(), CP1250("robić"))))
        return;
    static const struct {
        const char* polish;
        const char* english;
    } kWords[] = {{"ciemno", "I-EADJ0_dark"},  {"zimno", "I-EADJ0_cold"},    {"późno", "I-EADJ0_late"},
                  {"jasno", "I-EADJ0_light"},  {"gorąco", "I-EADJ0_hot"},    {"ciepło", "I-EADJ0_warm"},
                  {"cicho", "I-EADJ0_quiet"},  {"chłodno", "I-EADJ0_chilly"}, {"duszno", "I-EADJ0_stuffy"},
                  {"smutno", "I-EADJ0_sad"},   {"głośno", "I-EADJ0_loud"},   {"widno", "I-EADJ0_light"}};
    // The word after the verb, or the noun the parse took for the subject.
    std::vector<CParseTree*> candidates(vp->GetChildren().begin(), vp->GetChildren().end());
    if (CParseTree* subject = node->FindChild(ID_NP, ID_SUBJ)) candidates.push_back(subject);
    for (CParseTree* candidate : candidates) {
        if (!candidate || candidate == verb) continue;
        CParseTree* word = candidate->IsLeaf() ? candidate : candidate->FollowRoleChain(ID_PRED);
        if (!word || !word->IsLeaf() || (candidate != word && ParseTreeTools::CountLiveChildren(candidate) != 1)) continue;
        CString text = word->GetOwnText();
        text.MakeLower();
        const char* english = nullptr;
        for (const auto& row : kWords)
            if (text == CString(CP1250(row.polish))) english = row.english;
        if (!english || !CPolEngPhraseRules::Id(english) || !CPolEngPhraseRules::Id("I-EVERB_get")) continue;
        CParseTree* holder = candidate->GetParent();
        holder->RemoveChild(candidate, false);
        if (candidate != word) {
            candidate->RemoveChild(word, false);
            delete candidate;
        }
        word->GetSyntRoles().assign(1, ID_COMPL);
        vp->InsertChild(word, vp->GetChildIndex(verb) + 1);
        CPolEngPhraseRules::Become(transfer, word, english);
        CPolEngPhraseRules::Become(transfer, verb, "I-EVERB_get");
        return;
    }
}

// "pokażę ci, jak to zrobić": "jak" opening an infinitive clause asks how:
// "how to do it", not "as".
void JakBeforeInfinitiveIsHow(CPolEngTransfer& transfer, CParseTree* node) {
    if (!node) return;
    ForEachChildNow(node, [&](CParseTree* child) { JakBeforeInfinitiveIsHow(transfer, child); });
    if (!node->IsCategoryA(ID_SNT)) return;
    CParseTree* jak = node->FindChildByRole(ID_CONJUNCT);
    CParseTree* vp = node->FindChild(ID_VP, ID_PRED);
    if (!jak || !jak->IsLeaf() || !CategoryNameIs(jak->GetLexemeId(), "I-PCONJ-POD_jak") || !vp ||
        !CPolEngPhraseRules::Id("I-EADV0_how"))
        return;
    // A finite clause after a verb of knowing, saying or showing asks how
    // ("muszę wiedzieć, jak to działa": how it works; "pokaż mi, jak on to
    // robi").
    bool asks = vp->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM);
    CParseTree* parent = node->GetParent();
    CParseTree* main = parent && node->HasSyntRole(ID_PRED_COMP) ? parent->FindChild(ID_SNT, ID_PRED) : nullptr;
    CParseTree* verb = main ? main->FollowRoleChain(ID_PRED) : nullptr;
    if (!asks && verb && verb != main && verb->IsLeaf()) {
        static const char* const kAsking[] = {
            "wiedzieć", "dowiedzieć", "pokazać", "pokazywać", "powiedzieć", "mówić", "zapytać", "pytać", "wyjaśnić",
            "wyjaśniać", "wytłumaczyć", "tłumaczyć", "zobaczyć", "widzieć", "rozumieć", "zrozumieć", "pamiętać",
            "zapomnieć", "zastanawiać", "opisać", "opisywać", "sprawdzić", "sprawdzać", "nauczyć", "uczyć",
            "odkryć", "zrozumieć", "wyobrazić", "obserwować", "poznać", "ustalić", "pytać"};
        for (const char* word : kAsking)
            if (PolEngNames::PolishLemmaIs(verb->GetLexemeId(), CP1250(word))) asks = true;
    }
    if (asks) CPolEngPhraseRules::Become(transfer, jak, "I-EADV0_how");
}

// "ani czasu, ani pieniędzy": neither time nor money, "albo to, albo
// tamto": either this or that; the comma before the second word goes, and
// with "neither" the verb the Polish negates is no longer negated ("ani on,
// ani ona nie wie": neither he nor she knows).
void PairedConjunctions(CPolEngTransfer& transfer, CParseTree* tree) {
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    auto isWord = [](const CParseTree* leaf, const char* ident) {
        return leaf && leaf->IsLeaf() && CategoryNameIs(leaf->GetLexemeId(), ident);
    };
    for (size_t i = 0; i < leaves.size(); ++i) {
        const bool ani = isWord(leaves[i], "I-PCONJ-ROWN_ani");
        const bool albo = isWord(leaves[i], "I-PCONJ-SZER_albo");
        if (!ani && !albo) continue;
        if (i > 0 && leaves[i - 1]->IsCategoryA(ID_SEP_DELIM)) continue;
        size_t j = i + 1;
        while (j < leaves.size() && !(isWord(leaves[j], ani ? "I-PCONJ-ROWN_ani" : "I-PCONJ-SZER_albo") &&
                                      leaves[j - 1]->IsCategoryA(ID_SEP_DELIM)))
            ++j;
        if (j >= leaves.size()) continue;
        const char* first = ani ? "I-ECONJ0_neither" : "I-ECONJ0_either";
        if (!CPolEngPhraseRules::Id(first)) first = ani ? "I-ECONJ_neither" : "I-ECONJ_either";
        if (!CPolEngPhraseRules::Id(first)) return;
        CPolEngPhraseRules::Become(transfer, leaves[i], first);
        ParseTreeTools::MarkRemoved(leaves[j - 1], true);
        if (ani)
            for (CParseTree* leaf : leaves)
                if (isWord(leaf, "I-PNEG-ADV_nie")) ParseTreeTools::MarkRemoved(leaf, true);
        i = j;
    }
}

} // namespace

CPolEngTransfer::CPolEngTransfer() : m_nStageFlag(1) {}

CPolEngTransfer::~CPolEngTransfer() = default;

bool CPolEngTransfer::LoadData() {
    if (g_languageDirection.source == kEnglishId && g_languageDirection.target == kPolishId)
        SetLanguageDirection(0, 0);
    const bool loaded = LoadRection();
    // The English word associations are read here: translating reads no file.
    CurrentPolEngWordAssociations();
    return loaded;
}

void CPolEngTransfer::RepairPhraseVerb(CParseTree* parent) {
    CParseTree* group = parent->FindChildByRole(ID_PRED);
    if (!group) return;
    group->SetCategory(ID_TVP);
    CParseTree* clause = group->FindChild(ID_SNT, ID_PRED);
    if (!clause) return;
    const int keys[] = {ID_VB_FORM, ID_TENSE, ID_PERSON, ID_NUMBER};
    std::vector<CParseTree*> leaves;
    clause->CollectLeaves(leaves);
    if (leaves.size() == 1 && leaves[0] != clause) {
        CParseTree* leaf = leaves[0];
        CParseTree* leafParent = leaf->GetParent();
        if (leafParent) leafParent->RemoveChild(leaf, false);
        group->ReplaceChild(clause, leaf, true);
        for (int key : keys) leaf->SetMorphValue(key, group->GetMorphValueRaw(key));
        return;
    }
    CParseTree* head = clause->FindChildByRole(ID_PRED);
    if (!head) return;
    for (int key : keys) SetAttributeDown(head, key, group->GetMorphValueRaw(key));
}

// "ją odłożyłem": a pronoun object before a verb translated by a verb and
// its particle follows the verb, before the particle ("put it down").
// (Only a particle that lets its object stand before it: not "look after
// me".)
static void PronounAfterPhraseVerb(CParseTree* parent) {
    CParseTree* group = parent->FindChildByRole(ID_PRED);
    CParseTree* verb = group && !group->IsLeaf() ? group->FindChildByRole(ID_PRED) : nullptr;
    if (!verb || !verb->IsLeaf() || !verb->IsCategoryA(ID_VERB)) return;
    CParseTree* particle = ParseTreeTools::GetLiveSibling(verb, 1);
    if (!particle || !particle->IsLeaf() || !particle->IsCategoryA(ID_PART)) return;
    static const char* const kSeparable[] = {"up", "down", "out", "off", "on", "back", "away", "over"};
    const std::string word = LemmaOfIdent(particle->GetLexemeId());
    bool separable = false;
    for (const char* p : kSeparable) separable = separable || word == p;
    if (!separable) return;
    for (CParseTree* child : std::vector<CParseTree*>(group->GetChildren()))
        if (child && child->IsLeaf() && child->HasSyntRole(ID_OBJ) && child->IsCategoryA(ID_PER_PRON) &&
            child->HasMorphValue(ID_CASE, ID_F_ACC) && !child->HasMorphValue(ID_CASE, ID_F_GEN) &&
            child->GetIndexInParent() < verb->GetIndexInParent()) {
            group->RemoveChild(child, false);
            if (!group->InsertChild(child, verb->GetIndexInParent() + 1)) delete child;
        }
}

CParseTree* CPolEngTransfer::ProcessTree(CParseTree* tree) {
    if (!tree) return nullptr;
    // "Nie ma za co": a formula as a whole is its English formula.
    if (ApplySentenceFormula(tree, [this](CParseTree* phrase) {
            phrase = TransferNode(phrase);
            return phrase ? TranslatePhrases(phrase) : nullptr;
        }))
        return tree;
    LetOfDać(*this, tree);
    InsertVerbPhrases(tree);
    SpliceVerbExpressions(tree);
    ShapeFeelingVerbs(tree);
    SingularOfPluralOnlyNouns(tree);
    ItsOfThings(*this, tree);
    AbleOfWStanie(tree);
    JakBeforePhraseIsLike(*this, tree);
    PairedConjunctions(*this, tree);
    JakBeforeInfinitiveIsHow(*this, tree);
    GotOfZrobićSię(*this, tree);
    ShapePolishDates(tree);
    ShapePolishFractions(tree);
    AddressesBeforeNames(tree);
    KeepNamesOutOfCommonPhrases(tree);
    KeepPolishGivenNames(tree);
    JoinNamesToTheirKind(tree);
    MarkQuestionWords(tree);
    tree->Trace("PolEngTransfer", 0);
    tree = TransferNode(tree);
    tree = ResolveTraces(tree);
    tree = RemoveIndexProperties(tree);
    tree = RemoveMarkedNodes(tree);
    if (!tree) return nullptr;

    std::vector<CParseTree*> parents;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (IdKind(leaf->GetLexemeId()) != kPhraseKind || !leaf->IsCategoryA(ID_VERB)) continue;
        CParseTree* parent = leaf->GetParent();
        if (parent && std::find(parents.begin(), parents.end(), parent) == parents.end())
            parents.push_back(parent);
    }

    tree = TranslatePhrases(tree);
    if (tree && !parents.empty()) {
        // The phrase pass may have replaced nodes: repair only parents that
        // are still part of the tree.
        std::vector<CParseTree*> nodes;
        tree->CollectNodes(nodes);
        for (CParseTree* parent : parents)
            if (std::find(nodes.begin(), nodes.end(), parent) != nodes.end()) {
                RepairPhraseVerb(parent);
                PronounAfterPhraseVerb(parent);
            }
    }
    return tree ? CleanUpTree(tree) : nullptr;
}

CParseTree* CPolEngTransfer::TransferNode(CParseTree* node) {
    if (!node || IsRemoved(node)) return node;
    if (node->IsLeaf()) return TransferLeaf(node);
    if (node->IsCategoryA(ID_DELIM)) return node;
    if (node->IsCategoryA(ID_SNT)) return TransferSentence(node);
    if (node->IsCategoryA(ID_NP)) return TransferNounPhrase(node);
    if (node->IsCategoryA(ID_TVP)) return TransferVerbGroup(node);
    if (node->IsCategoryA(ID_VP)) return TransferVerbPhrase(node);
    if (node->IsCategoryA(ID_ADJP)) return TransferAdjectivePhrase(node);
    if (node->IsCategoryA(ID_AP)) return TransferAdverbPhrase(node);
    if (node->IsCategoryA(ID_PP)) return TransferPrepositionalPhrase(node);
    if (node->IsCategoryA(ID_DP)) return TransferDeterminerPhrase(node);
    return TransferChildren(node);
}


CParseTree* CPolEngTransfer::TransferLeaf(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || IsRemoved(leaf)) return leaf;
    // "takie jak": "jak" after "taki" names examples, "such as".
    if (leaf->IsCategoryA(ID_ADV) && PolEngNames::LemmaIs(leaf->GetLexemeId(), "jak"))
        if (CParseTree* before = leaf->GetPrevLeaf();
            before && (PolEngNames::LemmaIs(before->GetLexemeId(), "taki") || PolEngNames::LemmaIs(before->GetLexemeId(), "such")))
            if (const int as = IdentId("I-EPREP_as")) return TransferLeafAs(leaf, as);
    // The Polish closing quote is the English straight one, as the opening
    // one became in the tokenizer.
    if (leaf->IsCategoryA(ID_BAL_DELIM) && leaf->GetOwnText() == CP1250("”")) {
        leaf->SetText("\"");
        return leaf;
    }
    if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) {
        // An English name the reading choice gave the word ("Mary") takes no
        // plural from the coordination it stands in.
        if (leaf->IsCategoryA(ID_PN) && leaf->GetMorphValue(ID_NUMBER) != ID_F_SING)
            leaf->SetMorphValue(ID_NUMBER, ID_F_SING | kLockBit);
        return leaf;
    }
    // A "się" that no verb took over (after a participle, far from its
    // verb) has no English word: it is no "me".
    // After a preposition ("z samym sobą") it is a pronoun all the same.
    CParseTree* holder = leaf->GetParent() && leaf->GetParent()->IsCategoryA(ID_NP) ? leaf->GetParent()->GetParent() : leaf->GetParent();
    if (leaf->IsCategoryA(ID_PER_PRON) && CategoryNameIs(leaf->GetLexemeId(), CP1250("I-PPER-PRON_się"))) {
        // An "of" the noun phrase rules put before it goes with it.
        CParseTree* preposition = holder && holder->IsCategoryA(ID_PP) ? holder->FindChildByRole(ID_PRED) : nullptr;
        // The full form as the verb's object is the reflexive pronoun
        // ("widzę siebie": I see myself).
        if (holder && holder->IsCategoryA(ID_VP) && leaf->GetOwnText() == "siebie" &&
            (leaf->HasSyntRole(ID_OBJ) || leaf->GetParent()->HasSyntRole(ID_OBJ)))
            if (const int reflexive = IdentId(ReflexiveIdentFor(leaf, false)); reflexive != 0) {
                CParseTree* english = TransferLeafAs(leaf, reflexive);
                if (english) english->SetMorphValue(ID_CASE, ID_F_ACC);
                return english;
            }
        if (!holder || !holder->IsCategoryA(ID_PP)) {
            MarkRemoved(leaf, true);
            return leaf;
        }
        if (preposition && IsIdent(preposition->GetLexemeId(), "I-EPREP_of")) {
            MarkSubtreeRemoved(holder, true);
            return leaf;
        }
        // ... the reflexive of the clause's person ("o siebie": about
        // yourself).
        // (A place beside the subject takes the object pronoun: "ze sobą":
        // with me.)
        const bool objective = IsPlaceOfTheSubject(preposition, leaf->GetOwnText());
        if (const int reflexive = IdentId(ReflexiveIdentFor(leaf, objective)); reflexive != 0) {
            CParseTree* english = TransferLeafAs(leaf, reflexive);
            if (english && objective) english->SetMorphValue(ID_CASE, ID_F_ACC);
            return english;
        }
    }
    // A passive participle the dictionary translates by its verb is that
    // verb's past participle ("podany plik": the given file); an active one
    // its -ing form.
    // (A number with a full stop at the end of the sentence ends it: "w
    // 2013.": in 2013.)
    if ((leaf->IsCategoryA(ID_CARD_NUM) || leaf->IsCategoryA(ID_ORD_NUM)) && !IsLastWord(leaf)) {
        const CString own = leaf->GetOwnText();
        const std::string text = EnglishNumberText(own.GetString() ? own.GetString() : "");
        if (!text.empty()) leaf->SetText(text.c_str());
    }
    // "28-letni": "28-year-old", a word of its own.
    if (leaf->IsCategoryA(ID_ADJ) && leaf->GetSyntForm())
        if (const std::string compound = PolishNumberCompoundEnglish(leaf); !compound.empty()) {
            leaf->SetText(compound.c_str());
            leaf->GetSyntForm()->SetLexemeId(0);
        }
    const int category = leaf->GetCategory();
    CParseTree* english = TransferLeafAs(leaf, 0);
    if ((category == ID_IMSB_ADJ || category == kActiveParticiple) && english && english->IsLeaf() &&
        english->GetCategory() == ID_VERB && (english->GetLexemeId() & kLanguageBits) == kEnglishId &&
        english->GetMorphValue(ID_VB_FORM) == 0)
        english->SetMorphValue(ID_VB_FORM, category == ID_IMSB_ADJ ? ID_F_PPART_FORM : kEnglishGerund);
    return english;
}

CParseTree* CPolEngTransfer::TransferLeafAs(CParseTree* leaf, int target) {
    if (!leaf) return nullptr;
    // (Nouns after the numerals from five on; a personal pronoun keeps the
    // object case a preposition gave it: "o nich": about them.)
    if (leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PER_PRON) && leaf->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
        leaf->HasMorphValue(ID_CASE, ID_F_GEN))
        leaf->SetMorphValue(ID_CASE, ID_F_NOM);

    const int lexeme = leaf->GetLexemeId();
    if (target == 0 && IsIdent(lexeme, "I-PPPRON-sobie")) {
        target = IdentId("I-EPER-PRON_me");
        leaf->SetMorphValue(ID_CASE, ID_F_ACC);
    }
    if (IsIdent(lexeme, "I-PADVP-tak")) target = IdentId("I-EADV0_so");
    // "byłeś taki młody", "była taka piękna": "taki" grading an adjective
    // without a noun is "so".
    if (target == 0 && (CategoryNameIs(lexeme, "I-PADV0_taki") || CategoryNameIs(lexeme, "I-PDET0_taki")))
        if (CParseTree* parent = leaf->GetParent()) {
            CParseTree* next = ParseTreeTools::GetLiveSibling(leaf, 1);
            if (parent->IsCategoryA(ID_ADJP) || (!parent->IsCategoryA(ID_NP) && next && next->IsCategoryA(ID_ADJP)))
                target = IdentId("I-EADV0_so");
        }
    if (leaf->GetOwnText() == "laty") {
        target = IdentId("I-ENOUN0_year");
        leaf->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    }
    if (IsIdent(lexeme, CP1250("I-PV-móc"))) {
        // The conditional and the past of "móc" are "could" ("mógłbyś":
        // could you, "mogłem": I could).
        const bool conditional = leaf->HasMorphValue(ID_CONDIT, ID_F_CONDIT_Y) ||
                                 leaf->HasMorphValue(ID_MODE, ID_F_SBJUNT) || leaf->HasMorphValue(ID_TENSE, ID_F_PAST);
        target = IdentId(conditional ? "I-EMODAL_could" : "I-EMODAL_can");
        if (target == 0) target = IdentId("I-EMODAL_can");
    }
    if (target == 0 && IsIdent(lexeme, "I-PV-masz")) target = IdentId("I-EAUX_have");
    // "czy" that joins two words ("kawę czy herbatę") is "or"; the one that
    // asks ("nie wiem, czy ...") is another reading.
    if (target == 0 && leaf->IsCategoryA(ID_CONJ) && CategoryNameIs(lexeme, "I-PCONJ-ROWN_czy"))
        target = IdentId("I-ECONJ0_or");
    // "ludzie", the plural of "człowiek", is "people", not "men".
    if (target == 0 && leaf->IsCategoryA(ID_NOUN0) && leaf->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
        !leaf->HasMorphValue(ID_NUMBER, ID_F_SING) && CategoryNameIs(lexeme, CP1250("I-PNOUN0_człowiek")))
        target = IdentId("I-ENOUN0_people");
    // "lata", "lat", "latach": the plural of "lato" is the plural of "rok"
    // in use ("trzy lata": three years), far more than summers.
    if (target == 0 && leaf->IsCategoryA(ID_NOUN0) && leaf->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
        !leaf->HasMorphValue(ID_NUMBER, ID_F_SING) && CategoryNameIs(lexeme, "I-PNOUN0_lato"))
        target = IdentId("I-ENOUN0_year");
    if (IsIdent(lexeme, CP1250("I-PV-być"))) target = IdentId("I-EAUX_be");
    // The imperative of "chodzić" calls someone: "chodź tutaj": come here.
    if (target == 0 && leaf->IsCategoryA(ID_VERB) && leaf->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM) &&
        leaf->HasMorphValue(ID_PERSON, ID_F_SECOND_P) && CategoryNameIs(lexeme, CP1250("I-PVERB_chodzić")))
        target = IdentId("I-EVERB_come");
    if (IsIdent(lexeme, "I-PADJ-same")) {
        CParseTree* parent = leaf->GetParent();
        CParseTree* grandparent = parent ? parent->GetParent() : nullptr;
        target = IdentId(grandparent && grandparent->IsCategoryA(ID_NP) ? "I-EADJ0_only" : "I-EADJ0_alone");
    }
    if (lexeme != 0) {
        // The lexemes of "udzielać" and "udzielić", looked up again only when
        // the look-up's own answers may change: every leaf asks.
        struct GivingLexemes {
            unsigned long epoch = 0;
            const void* modules[4] = {};
            int ids[4] = {};
        };
        thread_local GivingLexemes giving;
        CLanguageModule* source = GetSourceLanguageModule();
        CLanguageModule* targetModule = GetTargetLanguageModule();
        const void* modules[4] = {source, targetModule, source ? source->GetTagger() : nullptr,
                                  targetModule ? targetModule->GetTagger() : nullptr};
        if (giving.epoch != GetCategoryEpoch() || !std::equal(modules, modules + 4, giving.modules)) {
            const char* words[] = {"udziela", CP1250("udzielił")};
            size_t k = 0;
            for (const char* word : words)
                for (int refl : {ID_F_REFL_Y, ID_F_REFL_N}) giving.ids[k++] = LookupLexeme(word, ID_VERB, ID_REFL, refl, true);
            giving.epoch = GetCategoryEpoch();
            std::copy(modules, modules + 4, giving.modules);
        }
        if (std::find(giving.ids, giving.ids + 4, lexeme) != giving.ids + 4) target = IdentId("I-EVERB_give");
    }

    // "swój" as a word of its own: the possessive of the nearest verb
    // phrase or clause that has a person and a number.
    if (target == 0 && leaf->IsCategoryA(ID_DET) && CategoryNameIs(lexeme, CP1250("I-PDET0_swój"))) {
        for (CParseTree* up = leaf->GetParent(); up; up = up->GetParent())
            if ((up->IsCategoryA(ID_VP) || up->IsCategoryA(ID_SNT)) && up->GetMorphValue(ID_PERSON) != 0 &&
                up->GetMorphValue(ID_NUMBER) != 0) {
                // A verb phrase of the present has no gender: its clause's
                // subject has ("Anna pisze do swojej matki": her mother).
                CParseTree* owner = up;
                // (A past verb has the gender of its subject, which a thing
                // does not pass on: "cyklon w swoim szczycie": the cyclone at
                // its peak.)
                const bool gendered = up->GetMorphValue(ID_GENDER) != 0;
                if (up->GetMorphValue(ID_PERSON) == ID_F_THIRD_P && up->GetMorphValue(ID_NUMBER) == ID_F_SING) {
                    CParseTree* clause = up;
                    while (clause && !clause->IsCategoryA(ID_SNT)) clause = clause->GetParent();
                    CParseTree* subject = clause ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
                    CParseTree* head = subject ? subject->FollowRoleChain(ID_PRED) : nullptr;
                    // (A share of many, whose head the transfer made the
                    // plural noun, is theirs: "większość ludzi pisze o
                    // swoim życiu": most people write about their life.)
                    if (head && head->HasMorphValue(ID_NUMBER, ID_F_PLURAL) && !head->HasMorphValue(ID_NUMBER, ID_F_SING)) {
                        ReplaceLexeme(leaf, false, "their", IdentId("I-EDET0_their"));
                        if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) return leaf;
                    }
                    // (A thing is "its" whatever its Polish gender: "gwiazda
                    // w swoim locie": a star in its flight.)
                    if (head && head->IsCategoryA(ID_NOUN) && !head->IsCategoryA(ID_PN) && !head->IsCategoryA(ID_PRON) &&
                        head->HasMorphValue(ID_NUMBER, ID_F_SING) && CPolEngPhraseRules::IsLifeless(head)) {
                        ReplaceLexeme(leaf, false, "its", IdentId("I-EDET0_its"));
                        if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) return leaf;
                    }
                    if (!gendered && head && head->GetMorphValue(ID_GENDER) != 0 && head->HasMorphValue(ID_NUMBER, ID_F_SING))
                        owner = head;
                    else if (!gendered && clause && clause->GetMorphValue(ID_GENDER) != 0 &&
                             clause->HasMorphValue(ID_NUMBER, ID_F_SING))
                        owner = clause;
                }
                // Without a gender the third person singular says "his",
                // its commonest reading.
                if (owner->GetMorphValue(ID_PERSON) == ID_F_THIRD_P && owner->GetMorphValue(ID_NUMBER) == ID_F_SING &&
                    owner->GetMorphValue(ID_GENDER) == 0)
                    ReplaceLexeme(leaf, false, "his", IdentId("I-EDET0_his"));
                else if (owner != up) {
                    const int gender = Unlocked(owner->GetMorphValue(ID_GENDER));
                    const bool feminine = gender == ID_F_FEM || GenderName(owner) == "F-FEM";
                    const bool neuter = gender == ID_F_NEUT || GenderName(owner) == "F-NEUT";
                    if (feminine) ReplaceLexeme(leaf, false, "her", IdentId("I-EDET0_her"));
                    else if (neuter) ReplaceLexeme(leaf, false, "its", IdentId("I-EDET0_its"));
                    else ReplaceLexeme(leaf, false, "his", IdentId("I-EDET0_his"));
                } else
                    SetPossessiveDeterminer(leaf, up);
                break;
            }
        if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) return leaf;
    }
    // "go" read as the board game and "mu" read as a cow's call are the
    // pronoun "him" (short forms of "jego", "jemu"), by far the commoner words.
    if (target == 0 && ((leaf->GetCategory() == ID_NOUN0 && leaf->GetOwnText() == "go" &&
                         CategoryNameIs(lexeme, "I-PNOUN0_go")) ||
                        (leaf->IsCategoryA(ID_EXCLAM) && leaf->GetOwnText() == "mu" &&
                         CategoryNameIs(lexeme, "I-PEXCLAM_mu")))) {
        ReplaceLexeme(leaf, false, "he", IdentId("I-EPER-PRON_he"));
        if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) {
            leaf->SetCategory(ID_PER_PRON);
            leaf->SetMorphValue(ID_CASE, ID_F_ACC);
            leaf->SetMorphValue(ID_NUMBER, ID_F_SING);
            leaf->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
            leaf->SetMorphValue(ID_GENDER, ID_F_MASC);
            return leaf;
        }
    }
    // "a" read as a preposition (there is none in Polish worth the name) is
    // the conjunction: and.
    if (target == 0 && leaf->IsCategoryA(ID_PREP) && CategoryNameIs(lexeme, "I-PPREP_a"))
        if (CSyntForm* conjunction = FindReadingOfCategory(leaf, ID_CONJ)) {
            leaf->SetSyntForm(conjunction);
            return TransferLeafAs(leaf, 0);
        }
    // "za" before an adjective or an adverb is "too" ("za drogie": too
    // expensive, "za późno": too late).
    // (The name, which costs a lexicon lookup, is asked last.)
    if (target == 0)
        if (CParseTree* parent = leaf->GetParent()) {
            const int at = leaf->GetIndexInParent();
            CParseTree* next = at + 1 < parent->GetChildCount() ? parent->GetChildren()[static_cast<size_t>(at + 1)] : nullptr;
            if (next && (next->IsCategoryA(ID_ADJ) || next->IsCategoryA(ID_ADJP) || next->IsCategoryA(ID_ADV) ||
                         next->IsCategoryA(ID_AP)) &&
                (CategoryNameIs(lexeme, "I-PPREP_za") || CategoryNameIs(lexeme, "I-PPART_za"))) {
                ReplaceLexeme(leaf, false, "too", IdentId("I-EADV0_too"));
                if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) {
                    leaf->SetCategory(ID_ADV0);
                    return leaf;
                }
            }
        }
    // "to" as an object is "it" ("zrób to": do it); as a subject or beside
    // "być" it keeps its dictionary sense.
    if (target == 0 && leaf->GetCategory() == ID_PRON0 && CategoryNameIs(lexeme, "I-PPRON0_to")) {
        CParseTree* parent = leaf->GetParent();
        const bool object = leaf->HasSyntRole(ID_OBJ) ||
                            (parent && parent->IsCategoryA(ID_NP) && parent->HasSyntRole(ID_OBJ) &&
                             parent->GetChildren().size() == 1);
        if (object) {
            ReplaceLexeme(leaf, false, "it", IdentId("I-EPER-PRON_it"));
            if ((leaf->GetLexemeId() & kLanguageBits) == kEnglishId) {
                leaf->SetCategory(ID_PER_PRON);
                leaf->SetMorphValue(ID_CASE, ID_F_ACC);
                leaf->SetMorphValue(ID_NUMBER, ID_F_SING);
                leaf->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
                leaf->SetMorphValue(ID_GENDER, ID_F_NEUT);
                return leaf;
            }
        }
    }
    // The negation of a verb is "not"; the generator gives it its auxiliary.
    if (target == 0 && leaf->GetCategory() == ID_NEG_ADV && CategoryNameIs(lexeme, "I-PNEG-ADV_nie"))
        target = IdentId("I-ENEG-ADV_not");
    // "on", "ona", "ono", "oni", "one" share a lexeme: the form's gender and
    // number choose the English pronoun.
    if (target == 0 && leaf->IsCategoryA(ID_PER_PRON) && CategoryNameIs(lexeme, "I-PPER-PRON_on")) {
        if (leaf->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
            target = IdentId("I-EPER-PRON_they");
        else if (!leaf->HasMorphValue(ID_CASE, ID_F_NOM) && HasInanimateAntecedent(leaf)) {
            target = IdentId("I-EPER-PRON_it");
            leaf->SetMorphValue(ID_GENDER, ID_F_NEUT);
        } else if (leaf->HasMorphValue(ID_GENDER, ID_F_FEM))
            target = IdentId("I-EPER-PRON_she");
        // "go", "mu" are masculine and neuter alike: a person, mostly.
        else if (leaf->HasMorphValue(ID_GENDER, ID_F_NEUT) && !leaf->HasMorphValue(ID_GENDER, ID_F_MASC))
            target = IdentId("I-EPER-PRON_it");
    }
    // A Polish name that has only plural forms ("Chiny", "Niemcy") is
    // mostly a singular name in English: China, Germany.
    const bool pluralName = leaf->IsCategoryA(ID_PN) && leaf->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
                            !leaf->HasMorphValue(ID_NUMBER, ID_F_SING);
    const bool wasAdjective = leaf->IsCategoryA(ID_ADJ);
    // (Also the adverbial one: "mówiąc to": saying this.)
    const bool wasActiveParticiple = leaf->GetCategory() == kActiveParticiple || leaf->GetCategory() == ID_IMSW_ADV;
    // The anterior one before a comma ("przeczytawszy list, ..."): having
    // with the past participle.
    const bool wasAnteriorParticiple = leaf->GetCategory() == ID_IMSU_ADV;
    // The present of a perfective verb speaks of the future ("zrobię": I
    // will do); the English verb gets the future tense.
    // (Not a past the clause rules made the present perfect: "nigdy nie
    // zrobiłem": I have never done.)
    bool perfectiveFuture = leaf->IsCategoryA(ID_VERB) && leaf->GetMorphValue(ID_TENSE) == ID_F_PRESENT &&
                            (leaf->HasMorphValue(ID_PERFECT, ID_F_PERFECT_Y) || leaf->HasMorphValue(ID_ASPECT, ID_F_PF)) &&
                            !leaf->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
    // Not after "niech", which asks for it now: "niech on to zrobi": let
    // him do it.
    if (perfectiveFuture && leaf->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        for (CParseTree* up = leaf->GetParent(); up; up = up->GetParent())
            if (up->IsCategoryA(ID_SNT))
                for (CParseTree* child : up->GetChildren())
                    if (child && child->IsLeaf() && child->HasSyntRole(ID_MOD) &&
                        (IsIdent(child->GetLexemeId(), "I-PPART-niech") || IsIdent(child->GetLexemeId(), "I-ENOUN0_let") ||
                         IsIdent(child->GetLexemeId(), "I-EVERB_let")))
                        perfectiveFuture = false;
    // A verb read with "się" asks the dictionary for its reflexive sense
    // ("uczę się": I learn), which falls back on the others; the reading
    // choice marks the verb it bound "się" to, and the parser's choice of
    // the reflexive reading says the same.
    if (target == 0 && leaf->IsCategoryA(ID_VERB) && leaf->GetSyntForm() &&
        leaf->GetSyntForm()->HasMorphValue(ID_REFL, ID_F_REFL_Y) && !leaf->FindProperty(ID_REQ_CONTEXT))
        leaf->SetIntProperty(ID_REQ_CONTEXT, kReflexiveContext);
    // "szybciej", "najszybciej": a compared adverb takes a translation that
    // compares by its ending ("faster", "fastest") before one in -ly that
    // needs "more" ("more quickly").
    if (target == 0 && leaf->IsCategoryA(ID_ADV) &&
        (leaf->HasMorphValue(ID_GRADE, ID_F_GR_COMP) || leaf->HasMorphValue(ID_GRADE, ID_F_GR_SUP)))
        target = InflectedComparisonOf(lexeme);
    // A noun, adjective or verb whose neighbours clearly ask for another of
    // its translations ("opowiedział mi historię": the story, not the
    // history; "osiągnąć cel": achieve, not reach); the user's own dictionary entry for the word
    // wins. (That entry, which costs a lookup, is asked only of a change.)
    if (target == 0 && !m_inOtherReading &&
        (leaf->IsCategoryA(ID_NOUN) || leaf->IsCategoryA(ID_ADJ) || leaf->IsCategoryA(ID_VERB)))
        if (CBilingualDictionary* dictionary = GetCurrentDictionary())
            if (const int chosen = PolEngNeighbourChoice::Choose(leaf, *dictionary);
                chosen && !HasUserDictionaryEntry(leaf))
                target = chosen;
    CParseTree* result = TranslateLexeme(leaf, target, true);
    if (!result) return nullptr;
    // A word whose chosen reading has no translation, nor any reading of
    // its kind, takes the first other reading that has one ("siła" read as
    // the numeral: force, "powierzchni" read as an adjective: surface):
    // an English word of another part of speech says more than the Polish
    // one. Names stay as they are.
    if (target == 0 && result == leaf && !m_inOtherReading && (leaf->GetLexemeId() & kLanguageBits) == kPolishId &&
        !leaf->IsCategoryA(ID_PN) && !leaf->IsCategoryA(ID_EXCLAM) && leaf->GetSyntForm())
        if (CBilingualDictionary* dictionary = GetCurrentDictionary()) {
            const int chosen = leaf->GetLexemeId();
            for (CSyntForm* reading : leaf->GetSyntForms()) {
                const int other = reading ? reading->GetLexemeId() : 0;
                if (other == 0 || other == chosen || (other & kLanguageBits) != kPolishId ||
                    ::IsCategoryA(reading->GetCategory(), ID_PN) ||
                    dictionary->ChooseTranslation(static_cast<DWORD>(other), 0, kBilingualGeneralCategory) == 0)
                    continue;
                leaf->SetSyntForm(reading);
                m_inOtherReading = true;
                CParseTree* english = TransferLeafAs(leaf, 0);
                m_inOtherReading = false;
                return english;
            }
        }
    if (perfectiveFuture && result->IsCategoryA(ID_VERB) && (result->GetLexemeId() & kLanguageBits) == kEnglishId)
        result->SetMorphValue(ID_TENSE, ID_F_FUTURE);
    // "będący" translated by its verb: the English -ing form.
    if (wasActiveParticiple && result->IsCategoryA(ID_VERB) && (result->GetLexemeId() & kLanguageBits) == kEnglishId)
        result->SetMorphValue(ID_VB_FORM, kEnglishGerund);
    // (The clause rules put "having" before it.)
    if (wasAnteriorParticiple && result->IsCategoryA(ID_VERB) && (result->GetLexemeId() & kLanguageBits) == kEnglishId)
        result->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);

    static const char* const kSingularNouns[] = {
        "I-ENOUN0_fruit", "I-ENOUN0_furniture", "I-ENOUN0_money", "I-ENOUN0_information",
        "I-ENOUN0_deer",  "I-ENOUN0_sheep",     "I-ENOUN0_fish",  "I-ENOUN0_hair"};
    const int resultLexeme = result->GetLexemeId();
    bool singularName = false;
    if (pluralName && result->IsCategoryA(ID_PN) && (resultLexeme & kLanguageBits) == kEnglishId) {
        const CString name = GetCategoryName(resultLexeme);
        singularName = name.GetLength() > 0 && name[name.GetLength() - 1] != 's';
    }
    // An English name takes no plural from the coordination it stands in
    // ("Tom i Mary byli": Tom and Mary were, not Maries).
    if (!pluralName && result->IsCategoryA(ID_PN) && (resultLexeme & kLanguageBits) == kEnglishId &&
        result->GetMorphValue(ID_NUMBER) != ID_F_SING)
        result->SetMorphValue(ID_NUMBER, ID_F_SING | kLockBit);
    static CCategoryIdSet singularNouns(kSingularNouns, std::size(kSingularNouns));
    if (singularName || singularNouns.Contains(resultLexeme)) {
        result->SetMorphValue(ID_NUMBER, ID_F_SING);
        CParseTree* parent = result->GetParent();
        if (parent && result->HasSyntRole(ID_PRED)) {
            parent->SetMorphValue(ID_NUMBER, ID_F_SING);
            CParseTree* grandparent = parent->GetParent();
            if (grandparent && parent->HasSyntRole(ID_SUBJ)) grandparent->SetMorphValue(ID_NUMBER, ID_F_SING);
        }
    }
    if (wasAdjective && result->IsCategoryA(ID_NOUN)) result->SetMorphValue(ID_NUMBER, ID_F_SING);
    MarkCountability(result);
    // A name that the dictionary does not translate keeps its base form:
    // English does not inflect "Toma" or "Kowalskiego".
    if ((result->GetLexemeId() & kLanguageBits) == 0x10000000 && result->IsCategoryA(ID_PN) &&
        !result->GetOwnText().IsEmpty()) {
        const CString ident = GetCategoryName(result->GetLexemeId());
        const char* underscore = std::strchr(ident.GetString(), '_');
        if (underscore != nullptr && underscore[1] != '\0') result->SetText(CString(underscore + 1));
    }
    return result;
}

namespace {

// English nouns that name a mass or an abstraction, or a day named from
// now, and take no "a": the
// English lexicon does not say which nouns are countable, the generator's
// article rule needs to know.
const char* const kMassNouns[] = {
    "advice", "air", "bread", "butter", "cheese", "coffee", "electricity", "equipment", "evidence",
    "fish", "food", "fruit", "fun", "furniture", "gold", "hair", "happiness", "health", "help", "homework",
    "ice", "information", "juice", "knowledge", "love", "luck", "luggage", "meat", "milk", "money",
    "music", "news", "oil", "paper", "peace", "progress", "rain", "research", "rice", "salt", "sand",
    "silver", "snow", "soup", "sugar", "tea", "traffic", "water", "weather", "wine", "wood", "work",
    "english", "french", "german", "polish", "spanish", "russian", "italian", "japanese", "chinese",
    "time", "life", "history", "nature", "space", "energy", "education", "science", "art",
    "power", "freedom", "beer", "television", "tennis", "football", "chess", "basketball", "volleyball", "golf",
    "hockey", "soccer", "baseball", "weight", "breakfast", "lunch", "dinner", "supper", "school", "home",
    // abstractions and substances that take no article
    "politics", "corruption", "violence", "pollution", "safety", "security", "justice", "democracy", "poverty",
    "unemployment", "inflation", "tourism", "transport", "agriculture", "industry", "trade", "literature",
    "medicine", "mathematics", "physics", "chemistry", "biology", "economics", "philosophy", "religion",
    "technology", "software", "hardware", "data", "access", "support", "damage", "smoke", "oxygen", "hydrogen",
    "carbon", "iron", "steel", "cotton", "plastic", "leather", "heat", "light", "gas", "fuel", "petroleum",
    "communication", "custody", "demoralization", "malaria", "cancer", "tuberculosis", "karate", "softball",
    "squash", "rugby", "golf", "nutrition", "behaviour", "behavior", "courage", "anger", "fear", "pain",
    "advertising", "management", "training", "housing", "shopping", "parking", "accommodation", "insurance",
    "legislation", "machinery", "clothing", "jewellery", "luggage", "baggage", "scenery", "vocabulary",
    "grammar", "pronunciation", "permission", "patience", "silence", "darkness", "sunshine", "wealth",
    // days named from now
    "yesterday", "today", "tomorrow", "tonight"};

// Whether an English noun is a mass noun by its ending: a quality in
// "-ness" ("kindness", "happiness") or a doctrine or practice in "-ism"
// ("racism", "tourism"), but for the few count nouns so made ("business",
// "witness", "mechanism", "organism").
bool IsMassBySuffix(const std::string& word) {
    static const char* const kCountNouns[] = {"business", "witness", "harness", "wilderness", "mechanism",
                                              "organism", "microorganism", "prism", "schism", "aneurism", "baptism"};
    const bool ness = word.size() >= 7 && word.ends_with("ness");
    const bool ism = word.size() >= 6 && word.ends_with("ism");
    if (!ness && !ism) return false;
    for (const char* count : kCountNouns)
        if (word == count) return false;
    return true;
}

// Whether the English noun names a drink or a field of knowledge
// ("alcohol", "archaeology", "logic"), which English uses without an
// article in general statements. (Wider concepts such as substances hold
// count senses too: "an atom", "a shell".)
bool IsMassByConcept(int lexemeId, const std::string& word) {
    // (The words that name such a thing in general are count nouns: "a
    // drink", "a subject".)
    for (const char* count : {"drink", "subject", "field", "area", "domain", "topic", "cocktail", "speciality", "specialty"})
        if (word == count) return false;
    for (const char* name : {"WN-EN-beverage", "WN-EN-knowledge_domain"})
        if (const int id = IdentId(name); id != 0 && IsCategoryA(lexemeId, id)) return true;
    return false;
}

// Whether the noun of the lexeme is one of the mass nouns, by its lemma.
bool IsMassNoun(int lexemeId) {
    // The lemma from the kept name; the whole name when there is no lemma.
    std::string word = LemmaOfIdent(lexemeId);
    if (word.empty()) {
        const CString ident = GetCategoryName(lexemeId);
        const char* name = ident.GetString();
        const char* underscore = std::strchr(name, '_');
        word = underscore ? underscore + 1 : name;
    }
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The list sorted once, so that a noun is found without comparing it with
    // every entry.
    static const std::vector<std::string_view> sorted = [] {
        std::vector<std::string_view> words(std::begin(kMassNouns), std::end(kMassNouns));
        std::sort(words.begin(), words.end());
        return words;
    }();
    if (std::binary_search(sorted.begin(), sorted.end(), std::string_view(word))) return true;
    return IsMassBySuffix(word) || IsMassByConcept(lexemeId, word);
}

} // namespace

void CPolEngTransfer::MarkCountability(CParseTree* leaf) {
    // Only common nouns that came out of the dictionary are marked; a value
    // already present is kept.
    if (!leaf || leaf->GetCategory() != ID_NOUN0 || (leaf->GetLexemeId() & kLanguageBits) != 0x20000000 ||
        leaf->GetMorphValue(ID_COUNT) != 0)
        return;
    // The answer of each lexeme is kept while the language pair and its data
    // stay, as the names of ids do (the rule of CCategoryNameSet).
    struct Slot {
        int id = 0;
        signed char mass = -1;  // -1: not asked yet
    };
    static std::array<Slot, 1024> memo;
    static unsigned long memoEpoch = 0;
    static const void* memoSource = nullptr;
    static const void* memoTarget = nullptr;
    if (memoEpoch != GetCategoryEpoch() || memoSource != g_sourceLanguageModule ||
        memoTarget != g_targetLanguageModule) {
        memo.fill(Slot{});
        memoEpoch = GetCategoryEpoch();
        memoSource = g_sourceLanguageModule;
        memoTarget = g_targetLanguageModule;
    }
    const int lexeme = leaf->GetLexemeId();
    Slot& slot = memo[(static_cast<uint32_t>(lexeme) * 0x9E3779B1u) >> 22];
    if (slot.mass < 0 || slot.id != lexeme) {
        slot.id = lexeme;
        slot.mass = IsMassNoun(lexeme) ? 1 : 0;
    }
    leaf->SetMorphValue(ID_COUNT, slot.mass == 1 ? ID_F_COUNT_N : ID_F_COUNT_Y);
}


int CPolEngTransfer::InflectedComparisonOf(int lexemeId) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary) return 0;
    const int count = dictionary->GetTranslationCount(static_cast<DWORD>(lexemeId), kAnyCategory);
    // The word of an English adverb's ident, or empty.
    auto wordOf = [](int id) -> std::string {
        const std::string ident = GetCategoryName(id).GetString();
        const size_t underscore = ident.find('_');
        if (ident.rfind("I-EADV", 0) != 0 || underscore == std::string::npos) return {};
        return ident.substr(underscore + 1);
    };
    auto endsInLy = [](const std::string& w) { return w.size() > 3 && w.compare(w.size() - 2, 2, "ly") == 0; };
    // Only where the first translation is one in -ly.
    if (count < 2 || !endsInLy(wordOf(static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(lexemeId), 0, kAnyCategory)))))
        return 0;
    for (int i = 1; i < count && i < 4; ++i) {
        const int id = static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(lexemeId), i, kAnyCategory));
        const std::string word = wordOf(id);
        if (word.empty() || endsInLy(word) || word.find_first_of(" -") != std::string::npos) continue;
        // One syllable: "fast", "hard", "slow", "loud", "short".
        int syllables = 0;
        auto vowel = [](char c) { return std::strchr("aeiouy", c) != nullptr; };
        for (size_t k = 0; k < word.size(); ++k)
            if (vowel(word[k]) && (k == 0 || !vowel(word[k - 1]))) ++syllables;
        if (word.size() > 2 && word.back() == 'e' && !vowel(word[word.size() - 2])) --syllables;
        if (syllables == 1) return id;
    }
    return 0;
}

int CPolEngTransfer::GetUntranslatedBase(int lexemeId) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (dictionary && dictionary->GetTranslationCount(static_cast<DWORD>(lexemeId), kAnyCategory) > 0) return 0;
    return GetDerivationBaseOf(lexemeId);
}

int CPolEngTransfer::GetDerivationBaseOf(int lexemeId) {
    CLanguageModule* source = GetSourceLanguageModule();
    if (!source) return 0;
    const int language = source->GetLanguageId();
    if ((lexemeId & kLanguageBits) != language || IdKind(lexemeId) == kPhraseKind) return 0;
    CLexicon* lexicon = source->GetLexicon();
    if (!lexicon) return 0;
    const int base = lexicon->GetDerivationBase(lexemeId, 0);
    // Without a base there is nothing to translate through.
    if (base == 0) return 0;
    return base | language | 0x200000;
}

bool CPolEngTransfer::RemoveReadings(CParseTree* node, int category, int key, int value) {
    if (!node) return false;
    std::vector<CSyntForm*>& forms = node->GetSyntForms();
    bool removed = false;
    bool currentRemoved = false;
    for (size_t i = 0; i < forms.size() && forms.size() > 1;) {
        CSyntForm* form = forms[i];
        if (form && IsCategoryA(form->GetCategory(), category) && form->HasMorphValue(key, value)) {
            if (form == node->GetSyntForm()) {
                node->SetSyntForm(nullptr);
                currentRemoved = true;
            }
            forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
            delete form;
            removed = true;
        } else {
            ++i;
        }
    }
    if (currentRemoved && !forms.empty()) node->SetSyntForm(forms.front());
    return removed;
}

CParseTree* CPolEngTransfer::CreateSubjectPronoun(int number, int person, int gender) {
    number = Unlocked(number);
    person = Unlocked(person);
    gender = Unlocked(gender);
    const char* word = nullptr;
    if (number == ID_F_SING) {
        if (person == ID_F_FIRST_P) word = "I";
        else if (person == ID_F_SECOND_P) word = "you";
        else if (person == ID_F_THIRD_P) {
            if (gender == ID_F_MASC || gender == kPolishMos || gender == kPolishNmos) word = "he";
            else if (gender == ID_F_FEM) word = "she";
            else if (gender == ID_F_NEUT) word = "it";
        }
    } else if (number == ID_F_PLURAL) {
        if (person == ID_F_FIRST_P) word = "we";
        else if (person == ID_F_SECOND_P) word = "you";
        else if (person == ID_F_THIRD_P) word = "they";
    }
    if (!word) return nullptr;
    CParseTree* pronoun = CreateWordNode(word, ID_PER_PRON, ID_PRED, false);
    if (!pronoun) return nullptr;
    CParseTree* phrase = pronoun->CloneNode();
    phrase->SetCategory(ID_NP);
    phrase->SetSyntRole(ID_SUBJ);
    // The phrase's text is that of its child.
    phrase->SetText("");
    phrase->InsertChild(pronoun);
    return phrase;
}

CParseTree* CPolEngTransfer::FindDeterminer(CParseTree* np) {
    if (!np) return nullptr;
    if (CParseTree* phrase = np->FindChild(ID_DP, ID_DETERM)) return phrase;
    return np->FindChild(ID_DET0, ID_DETERM);
}

bool CPolEngTransfer::HasAtThisMomentPhrase(CParseTree* clause) { return FindAtThisMomentPhrase(clause) != nullptr; }

CParseTree* CPolEngTransfer::FindAtThisMomentPhrase(CParseTree* clause) {
    if (!clause) return nullptr;
    CParseTree* verbPhrase = clause->FindChild(ID_VP, ID_PRED);
    if (!verbPhrase) return nullptr;
    const int in = IdentId("I-PPREP-w");
    const int moment = IdentId("I-PN-chwili");
    const int this_ = IdentId("I-PDETP-tej");
    if (!in || !moment || !this_) return nullptr;
    for (CParseTree* child : verbPhrase->GetChildren()) {
        if (!child || IsRemoved(child) || !child->IsCategoryA(ID_PP)) continue;
        CParseTree* prep = FindChildWithRole(child, ID_PRED);
        if (!HasLexeme(prep, in)) continue;
        for (CParseTree* np : child->GetChildren()) {
            if (!np || IsRemoved(np) || !np->IsCategoryA(ID_NP) || !np->HasSyntRole(ID_MOD)) continue;
            if (!HasLexeme(np, moment)) continue;
            if (HasLexeme(FindDeterminer(np), this_)) return child;
        }
    }
    return nullptr;
}

int CPolEngTransfer::GetNegativeContraction(int auxiliary, int tense, int number, int person) {
    tense = Unlocked(tense);
    const bool thirdSingular = Unlocked(number) == ID_F_SING && Unlocked(person) == ID_F_THIRD_P;
    if (IsIdent(auxiliary, "I-EAUX_do")) {
        if (tense == ID_F_PRESENT)
            return IdentId(thirdSingular ? "I-ECONTRACTION_doesn't" : "I-ECONTRACTION_don't");
        return IdentId("I-ECONTRACTION_didn't");
    }
    if (IsIdent(auxiliary, "I-EAUX_be")) {
        if (tense == ID_F_PRESENT) {
            if (Unlocked(person) == ID_F_FIRST_P) return auxiliary;
            return IdentId(thirdSingular ? "I-ECONTRACTION_isn't" : "I-ECONTRACTION_aren't");
        }
        if (tense == ID_F_PAST)
            return IdentId(thirdSingular ? "I-ECONTRACTION_wasn't" : "I-ECONTRACTION_weren't");
        return auxiliary;
    }
    if (IsIdent(auxiliary, "I-EAUX_have") && tense == ID_F_PRESENT)
        if (const int contraction = IdentId(thirdSingular ? "I-ECONTRACTION_hasn't" : "I-ECONTRACTION_haven't"))
            return contraction;
    return auxiliary;
}

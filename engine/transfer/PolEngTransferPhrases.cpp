// Polish-to-English rules of noun, prepositional, adjective, adverb and
// determiner phrases, and the possessive that agrees with an antecedent.
#include "PolEngTransfer.h"
#include "PolNumberWords.h"
#include "PolEngTransferPhrasesRules.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PolishDatePass.h"
#include "Property.h"
#include "SyntForm.h"

#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <iterator>

using R = CPolEngPhraseRules;

namespace {

// A noun in the genitive spelt as its lemma ("euro", "kakao", "USD"): its
// forms are all one spelling, so the parse's number says nothing.
bool IsUninflectedNoun(CParseTree* noun) {
    if (!noun || !noun->GetSyntForm()) return false;
    std::string text = noun->GetOwnText().str();
    std::string lemma = LemmaOfIdent(noun->GetLexemeId());
    for (std::string* s : {&text, &lemma})
        for (char& c : *s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return !lemma.empty() && text == lemma;
}

// Whether the phrase of a preposition names an amount: a number alone, a
// noun phrase with a numeral, or a percentage ("o 10%", "o dwa stopnie",
// "o 10 procent").
bool NamesAmount(CParseTree* pp) {
    for (CParseTree* child : pp->GetChildren()) {
        if (!child || !child->HasSyntRole(ID_MOD)) continue;
        if (child->IsLeaf() && child->IsCategoryA(ID_NUM)) return true;
        if (!child->IsCategoryA(ID_NP)) continue;
        for (CParseTree* part : child->GetChildren())
            if (part && part->IsLeaf() && part->IsCategoryA(ID_NUM)) return true;
        CParseTree* head = R::Head(child);
        if (head && head->IsLeaf() && CategoryNameIs(ParseTreeTools::GetOriginalLexeme(head), "I-PNOUN0_procent")) return true;
    }
    return false;
}

// Whether the verb phrase above the phrase (or above the noun phrase that
// holds it) is headed by a verb of change ("wzrosnąć", "spaść", "zwiększyć").
bool AfterVerbOfChange(CParseTree* pp) {
    CParseTree* vp = pp->GetParent();
    if (vp && vp->IsCategoryA(ID_NP)) vp = vp->GetParent();
    if (!vp || !vp->IsCategoryA(ID_VP)) return false;
    CParseTree* verb = vp->FollowRoleChain(ID_PRED);
    if (!verb || !verb->IsLeaf()) return false;
    const std::string lemma = LemmaOfIdent(ParseTreeTools::GetOriginalLexeme(verb));
    if (lemma.empty()) return false;
    static const char* const kChange[] = {
        "wzrosnąć", "wzrastać", "rosnąć", "spaść", "spadać", "zmaleć", "maleć", "zwiększyć", "zwiększać",
        "zmniejszyć", "zmniejszać", "podnieść", "podnosić", "obniżyć", "obniżać", "podwyższyć", "podwyższać",
        "przesunąć", "przesuwać", "opóźnić", "opóźniać", "skrócić", "skracać", "wydłużyć", "wydłużać",
        "przedłużyć", "przedłużać", "podrożeć", "drożeć", "potanieć", "tanieć", "zwyżkować", "obniżyć",
        "zredukować", "redukować", "ograniczyć", "poszerzyć", "zawęzić", "przekroczyć", "wyprzedzić", "różnić"};
    for (const char* change : kChange)
        if (lemma == std::string(CP1250(change))) return true;
    return false;
}

} // namespace

namespace {

// The node to translate for a determiner: its PRED child, or itself as a leaf.
CParseTree* DeterminerWord(CParseTree* det) {
    if (!det) return nullptr;
    if (CParseTree* pred = det->FindChildByRole(ID_PRED)) return pred;
    return det->IsLeaf() ? det : nullptr;
}

bool IsMasculine(int gender) {
    return gender == ID_F_MASC || gender == R::kPolishMos || gender == R::kPolishNmos;
}

// English possessive determiner for the number, person and gender of the
// owner (the table of the reflexive possessive inside a noun phrase).
const char* OwnerPossessive(int number, int person, int gender) {
    if (number == ID_F_SING) {
        if (person == ID_F_FIRST_P) return "I-EDET0_my";
        if (person == ID_F_SECOND_P) return "I-EDET0_your";
        if (person == ID_F_THIRD_P) {
            if (gender == ID_F_FEM) return "I-EDET0_her";
            if (gender == ID_F_NEUT) return "I-EDET0_its";
            return "I-EDET0_his";
        }
    } else if (number == ID_F_PLURAL) {
        if (person == ID_F_FIRST_P) return "I-EDET0_our";
        if (person == ID_F_SECOND_P) return "I-EDET0_your";
        if (person == ID_F_THIRD_P) return "I-EDET0_their";
    }
    return nullptr;
}

// Whether the node is a word with one of the idents (Polish names in UTF-8).
bool IsWordOf(CParseTree* node, std::initializer_list<const char*> idents) {
    if (!node || !node->IsLeaf()) return false;
    // (Read once from the cache of recent names, which the loop does not ask.)
    const char* name = CachedCategoryName(node->GetLexemeId());
    for (const char* ident : idents)
        if (std::strcmp(name, CP1250(ident)) == 0) return true;
    return false;
}

// Whether some form of the one word's reading and some of the other's have
// the same case.
bool SharesCase(CParseTree* a, CParseTree* b) {
    if (!a || !b || !a->GetSyntForm() || !b->GetSyntForm()) return false;
    for (const CMorphForm* x : a->GetSyntForm()->GetMorphForms())
        for (const CMorphForm* y : b->GetSyntForm()->GetMorphForms())
            if (x && y && ClearLockMark(x->GetValue(ID_CASE)) != 0 &&
                ClearLockMark(x->GetValue(ID_CASE)) == ClearLockMark(y->GetValue(ID_CASE)))
                return true;
    return false;
}

// The demonstrative determiner of the noun phrase ("ten", "tamten"), or
// null. Not "to", which before a noun phrase is mostly "this is" ("to twoja
// książka").
CParseTree* DemonstrativeOf(CParseTree* np) {
    for (CParseTree* child : np->GetChildren())
        if (child && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_DETERM) &&
            IsWordOf(child, {"I-PDET0_ten", "I-PDET0_tamten"}) && child->GetOwnText().CompareNoCase("to") != 0)
            return child;
    return nullptr;
}

bool IsClauseQuestion(CParseTree* node) {
    return node && node->IsCategoryA(ID_SNT) && node->GetMorphValue(ID_MODE) == ID_F_INDQ;
}

// Whether the subject of the clause around the node is one thing that is
// not alive, whose own is "its" whatever its Polish gender ("firma sprzedała
// swoje akcje": the company sold its shares).
bool ThingIsTheSubject(CParseTree* node) {
    CParseTree* clause = node;
    while (clause && !clause->IsCategoryA(ID_SNT)) clause = clause->GetParent();
    CParseTree* subject = clause ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
    CParseTree* head = subject ? subject->FollowRoleChain(ID_PRED) : nullptr;
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) || head->IsCategoryA(ID_PRON) ||
        !head->HasMorphValue(ID_NUMBER, ID_F_SING) || head->HasMorphValue(ID_NUMBER, ID_F_PLURAL))
        return false;
    return R::IsLifeless(head);
}

} // namespace

namespace {

// The English words in "-ing" that name a thing rather than the doing of
// it: they keep their "of" ("the meaning of the word").
bool IsThingInIng(const std::string& word) {
    static const char* const kThings[] = {"meaning", "meeting", "feeling", "warning", "opening", "beginning",
                                          "ending", "setting", "building", "painting", "drawing", "wedding",
                                          "heading", "saving", "being", "evening", "recording", "ceiling",
                                          "clothing", "housing", "training", "understanding", "offering",
                                          "crossing", "landing", "filling", "finding", "gathering", "hearing",
                                          "listing", "morning", "suffering", "thing", "string", "spring", "king",
                                          "ring", "wing", "sing", "nothing", "something", "anything", "everything"};
    for (const char* thing : kThings)
        if (word == thing) return true;
    return false;
}

// "czytanie książek": a verbal noun translated by a word in "-ing" with a
// genitive dependent is the gerund with its object: "reading books", no
// article and no "of"; alone it is the gerund too ("swimming is healthy").
void MakeGerund(CParseTree* np, CParseTree* object) {
    CParseTree* head = np->FindChild(ID_NOUN, ID_PRED);
    if (!head || !head->IsLeaf() || head->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) return;
    const std::string ident = GetCategoryName(head->GetLexemeId()).GetString();
    const size_t underscore = ident.find('_');
    if (ident.rfind("I-E", 0) != 0 || underscore == std::string::npos) return;
    const std::string word = ident.substr(underscore + 1);
    if (word.size() < 5 || word.compare(word.size() - 3, 3, "ing") != 0 || IsThingInIng(word)) return;
    if (!object) {
        head->SetMorphValue(ID_COUNT, ID_F_COUNT_N);
        return;
    }
    CParseTree* pp = object->GetParent();
    if (!pp || pp->GetParent() != np || !pp->IsCategoryA(ID_PP)) return;
    CParseTree* of = pp->FindChildByRole(ID_PRED);
    if (!of || !of->IsLeaf() || !CategoryNameIs(of->GetLexemeId(), "I-EPREP_of")) return;
    // (Nor a demonstrative or possessive of the head: "to czytanie książek".)
    for (CParseTree* child : np->GetChildren())
        if (child && child != head && child != pp && !ParseTreeTools::IsRemoved(child)) return;
    const int at = np->GetChildIndex(pp);
    pp->RemoveChild(object, false);
    np->ReplaceChildAt(at, object, true);
    object->SetSyntRole(ID_MOD);
    head->SetMorphValue(ID_COUNT, ID_F_COUNT_N);
    // A singular count object is a known one ("reading the newspaper"): the
    // article rules pass over a phrase inside a noun phrase.
    CParseTree* noun = object->IsLeaf() ? nullptr : object->FindChild(ID_NOUN0, ID_PRED);
    if (noun && noun->IsLeaf() && noun->HasMorphValue(ID_NUMBER, ID_F_SING) && noun->HasMorphValue(ID_COUNT, ID_F_COUNT_Y) &&
        !object->FindChildByRole(ID_DETERM))
        if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !object->InsertChild(the, 0)) delete the;
}

} // namespace

// A child of the phrase (or of its phrases) that is the leaf of the lexeme.
bool HasLeafNamed(CParseTree* node, const char* ident) {
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (leaf && CategoryNameIs(leaf->GetLexemeId(), CP1250(ident))) return true;
    return false;
}

// A Roman numeral before a common noun counts it: "II wojna światowa" is
// World War II, "XIX wiek" the 19th century, "II etap" the second stage.
// True when the phrase was reshaped.
bool RomanNumeralBeforeNoun(CPolEngTransfer& transfer, CParseTree* np) {
    CParseTree* numeral = np->FindChildByRole(ID_DETERM);
    if (!numeral || !numeral->IsLeaf() || !numeral->IsCategoryA(ID_NUM)) return false;
    const std::string roman = numeral->GetOwnText().GetString();
    const std::string ordinal = RomanOrdinal(roman.c_str());
    CParseTree* noun = R::Head(np);
    if (ordinal.empty() || !noun || !noun->IsLeaf() || !noun->IsCategoryA(ID_NOUN) || noun->IsCategoryA(ID_PN) ||
        !noun->HasMorphValue(ID_NUMBER, ID_F_SING) || numeral->GetIndexInParent() != 0)
        return false;
    const CString name = GetCategoryName(noun->GetLexemeId());
    if (name == "I-PNOUN0_wojna" && HasLeafNamed(np, "I-PADJ0_światowy")) {
        // The name of the war stands for the whole phrase.
        for (CParseTree* child : std::vector<CParseTree*>(np->GetChildren()))
            if (child && child != numeral) np->RemoveChild(child, true);
        numeral->SetText(("World War " + roman).c_str());
        numeral->SetSyntRole(ID_PRED);
        return true;
    }
    static const char* const kWords[] = {"", "first", "second", "third", "fourth", "fifth",
                                         "sixth", "seventh", "eighth", "ninth", "tenth"};
    const int value = std::atoi(ordinal.c_str());
    const bool century = name == "I-PNOUN0_wiek" || name == "I-PNOUN0_stulecie";
    numeral->SetText(century || value > 10 ? ordinal.c_str() : kWords[value]);
    if (century && R::Id("I-ENOUN0_century")) R::Become(transfer, noun, "I-ENOUN0_century");
    if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !np->InsertChild(the, numeral->GetIndexInParent()))
        delete the;
    return true;
}

namespace {

// A person's name: a proper noun of the masculine personal gender ("rekord
// Nadala": Nadal's record), or a phrase of such names.
bool IsPersonName(CParseTree* phrase, bool afterTitle = false) {
    CParseTree* head = phrase ? R::Head(phrase) : nullptr;
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_PN)) return false;
    // One person: a singular name of names only ("Jeffa Wise'a"), not a
    // people ("Sikhów") nor a coordination.
    if (!head->HasMorphValue(ID_NUMBER, ID_F_SING) || head->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) return false;
    std::vector<CParseTree*> leaves;
    phrase->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (leaf && !ParseTreeTools::IsRemoved(leaf) && !leaf->IsCategoryA(ID_PN)) return false;
    // A single name the lexicon lacks may as well be a species or a thing
    // (its gender is the reader's guess), unless a title goes before it; a
    // given name with a family name is a person.
    if (!afterTitle && head->GetLexemeId() == 0 && leaves.size() < 2) return false;
    const int masculinePersonal = GetCategoryId("F-MOS");
    return masculinePersonal > 0 && head->HasMorphValue(ID_GENDER, masculinePersonal);
}

// A determiner of the phrase besides its owner ("jakieś książki Toma": any
// books of Tom; "twój kuzyn Tom"): the name then follows with "of".
bool OtherDeterminer(CParseTree* np, CParseTree* owner) {
    for (CParseTree* child : np->GetChildren())
        if (child && child != owner && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_DETERM)) return true;
    return false;
}

// A title or office before a person's name ("Sir", "prezydent", "doktor"),
// the name in the title's case: the two are one name, not an owner.
bool IsTitleBeforeName(CParseTree* title, CParseTree* name) {
    if (!title || !title->IsLeaf() || !name || R::Position(title) > R::Position(name)) return false;
    CParseTree* nameHead = R::Head(name);
    if (!nameHead || !nameHead->IsLeaf() || !nameHead->IsCategoryA(ID_PN)) return false;
    static const char* const kTitles[] = {
        "sir",      "lord",       "lady",    "dame",     "król",      "królowa",  "książę",    "księżna",
        "papież",   "prezydent",  "premier", "minister", "generał",   "pułkownik", "kapitan",  "major",
        "porucznik", "doktor",    "dr",      "profesor", "prof",      "ksiądz",    "biskup",   "kardynał",
        "senator",  "gubernator", "burmistrz", "kanclerz", "cesarz",  "cesarzowa", "szejk",    "emir",
        "sułtan",   "pan",        "pani",    "inspektor",  "sierżant", "admirał", "marszałek", "arcybiskup", "święty"};
    std::string lemma = LemmaOfIdent(title->GetLexemeId());
    for (char& c : lemma) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool isTitle = false;
    for (const char* word : kTitles) isTitle = isTitle || lemma == CP1250(word);
    if (!isTitle) return false;
    // A place is the office's domain ("premiera Polski": of Poland); a
    // person's name stands beside the title also when the title's one
    // reading does not inflect ("Sir", read in the nominative only), any
    // other name when the two agree in case.
    if (R::IsA(name, "WN-PN-nazwa_geograficzna")) return false;
    if (IsPersonName(name, true)) return true;
    const int nameCase = nameHead->GetMorphValue(ID_CASE) & ~kLockMark;
    return nameCase == 0 || title->HasMorphValue(ID_CASE, nameCase);
}

} // namespace

// Whether the head is a fraction the Polish passes made English before the
// transfer ("jedna trzecia uczniów": one third): an English noun with an
// English number before it. Its owner takes "of" (one third of the students).
static bool IsEnglishFraction(CParseTree* np, CParseTree* head) {
    constexpr int kLanguageBits = static_cast<int>(0xF0000000u);
    if (!head || !head->IsLeaf() || (head->GetLexemeId() & kLanguageBits) != 0x20000000) return false;
    for (CParseTree* child : np->GetChildren())
        if (child && child != head && child->IsLeaf() && child->IsCategoryA(ID_CARD_NUM) &&
            (child->GetLexemeId() & kLanguageBits) == 0x20000000)
            return true;
    return false;
}

CParseTree* CPolEngTransfer::TransferNounPhrase(CParseTree* np) {
    if (!np) return nullptr;
    if (RomanNumeralBeforeNoun(*this, np)) return TransferChildren(np);

    // "większość turystów": most tourists; the noun in the genitive heads
    // the phrase, "most" its determiner.
    if (CParseTree* most = np->FindChild(ID_NOUN0, ID_PRED);
        most && most->IsLeaf() && CategoryNameIs(most->GetLexemeId(), CP1250("I-PNOUN0_większość"))) {
        CParseTree* whole = np->FindChild(ID_NP, ID_DETERM);
        CParseTree* noun = whole ? R::Head(whole) : nullptr;
        const int id = R::Id("I-EDET0_most") ? R::Id("I-EDET0_most") : R::Id("I-EADV0_most");
        // (Not before a determiner or a mass noun: "most of my books",
        // "most of the time".)
        // (A genitive of its own is no determiner: "większość mieszkańców
        // wsi": most inhabitants of the village.)
        CParseTree* determiner = whole ? whole->FindChildByRole(ID_DETERM) : nullptr;
        if (noun && noun->IsLeaf() && noun->HasMorphValue(ID_CASE, ID_F_GEN) && noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
            (!determiner || determiner->IsCategoryA(ID_NP)) && np->GetChildren().size() == 2 && id) {
            ReplaceLexeme(most, false, "most", id);
            most->SetCategory(ID_DET0);
            most->SetSyntRole(ID_DETERM);
            whole->SetSyntRole(ID_PRED);
            const int number = noun->GetMorphValue(ID_NUMBER);
            ParseTreeTools::SetAttributeDown(whole, ID_CASE, np->GetMorphValue(ID_CASE));
            if (number) np->SetMorphValue(ID_NUMBER, number);
            np->RemoveChild(most, false);
            if (!np->InsertChild(most, 0)) delete most;
            return TransferChildren(np);
        }
    }

    // "38 milionów ludzi", "5 tysięcy pracowników": a number of thousands or
    // millions of a thing is the number of the thing ("38 million people"):
    // the genitive heads the phrase, "million" stays singular before it.
    // (So also their abbreviations: "82 tys. wniosków".)
    CParseTree* amount = np->FindChild(ID_NOUN0, ID_PRED);
    CString abbreviation;
    if (!amount)
        if (CParseTree* word = np->FindChild(ID_ACRONYM, ID_PRED); word && word->IsLeaf()) {
            const CString text = word->GetOwnText();
            abbreviation = text == "tys." || text == "tys"   ? CP1250("I-PNOUN0_tysiąc")
                           : text == "mln" || text == "mln." ? "I-PNOUN0_milion"
                           : text == "mld" || text == "mld." ? "I-PNOUN0_miliard"
                                                             : "";
            if (!abbreviation.IsEmpty()) amount = word;
        }
    if (amount && amount->IsLeaf()) {
        const CString name = abbreviation.IsEmpty() ? GetCategoryName(amount->GetLexemeId()) : abbreviation;
        CParseTree* number = np->FindChildByRole(ID_DETERM);
        CParseTree* things = number ? ParseTreeTools::GetLiveSibling(amount, 1) : nullptr;
        CParseTree* thing = things ? R::Head(things) : nullptr;
        if (thing && (name == CP1250("I-PNOUN0_tysiąc") || name == "I-PNOUN0_milion" || name == "I-PNOUN0_miliard") &&
            number->IsLeaf() && number->IsCategoryA(ID_NUM) && things->IsCategoryA(ID_NP) &&
            things->HasSyntRole(ID_DETERM) && thing && thing->IsLeaf() && thing->IsCategoryA(ID_NOUN) &&
            thing->HasMorphValue(ID_CASE, ID_F_GEN) &&
            (thing->HasMorphValue(ID_NUMBER, ID_F_PLURAL) || IsUninflectedNoun(thing)) &&
            ParseTreeTools::CountLiveChildren(np) - (np->FindChild(ID_ADV, ID_MOD) ? 1 : 0) == 3) {
            amount->SetSyntRole(ID_MOD);
            SetAttributeDown(amount, ID_NUMBER, ID_F_SING | kLockMark);
            things->SetSyntRole(ID_PRED);
            SetAttributeDown(things, ID_CASE, np->GetMorphValue(ID_CASE));
            np->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
            if (!thing->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) SetAttributeDown(things, ID_NUMBER, ID_F_PLURAL);
            return TransferChildren(np);
        }
        // "10 miliardów", "5 tysięcy" without a thing: "10 billion" ("wiele
        // tysięcy": many thousands).
        if (!things && number && number->IsLeaf() && number->IsCategoryA(ID_NUM) &&
            std::isdigit(static_cast<unsigned char>(number->GetOwnText().str().c_str()[0])) &&
            (name == CP1250("I-PNOUN0_tysiąc") || name == "I-PNOUN0_milion" || name == "I-PNOUN0_miliard"))
            SetAttributeDown(amount, ID_NUMBER, ID_F_SING | kLockMark);
    }

    // A possessive standing alone as an object ("nie widzę ich", "zabił
    // jego") is the personal pronoun: them, him, her.
    if (np->GetChildren().size() == 1 && (np->HasSyntRole(ID_OBJ) || np->HasSyntRole(ID_IOBJ))) {
        CParseTree* word = np->GetChildren().front();
        const CString name = word && word->IsLeaf() && word->IsCategoryA(ID_DET) ? GetCategoryName(word->GetLexemeId()) : CString();
        const char* pronoun = name == "I-PDET0_ich" ? "they" : name == "I-PDET0_jego" ? "he" : name == "I-PDET0_jej" ? "she" : nullptr;
        const char* ident = name == "I-PDET0_ich" ? "I-EPER-PRON_they" : name == "I-PDET0_jego" ? "I-EPER-PRON_he" : "I-EPER-PRON_she";
        if (pronoun && R::Id(ident)) {
            ReplaceLexeme(word, false, pronoun, R::Id(ident));
            if ((word->GetLexemeId() & static_cast<int>(0xF0000000u)) == 0x20000000) {
                word->SetCategory(ID_PER_PRON);
                word->SetMorphValue(ID_CASE, ID_F_ACC);
                word->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
                word->SetMorphValue(ID_NUMBER, pronoun[0] == 't' ? ID_F_PLURAL : ID_F_SING);
                np->SetMorphValue(ID_CASE, ID_F_ACC);
                return TransferChildren(np);
            }
        }
    }

    // "razem" alone is "together", not the instrumental of "raz".
    if (np->GetChildren().size() == 1 && np->GetParent()) {
        CParseTree* word = np->GetChildren().front();
        if (word && word->IsLeaf() && word->GetOwnText().CompareNoCase("razem") == 0 &&
            CategoryNameIs(word->GetLexemeId(), "I-PNOUN0_raz"))
            if (CParseTree* adverb = R::NewWord("together", ID_ADV0, ID_MOD)) {
                np->GetParent()->ReplaceChild(np, adverb, true);
                return adverb;
            }
    }

    // "dwa razy" is "twice", "jeden raz" "once".
    if (CParseTree* times = np->FindChild(ID_NOUN, ID_PRED); times && times->IsLeaf() && np->GetParent() &&
                                                               np->GetChildren().size() == 2) {
        // The number's name first: few words stand there, and a name costs
        // a lexicon lookup the first time.
        CParseTree* number = np->FindChildByRole(ID_DETERM);
        const CString name = number && number->IsLeaf() ? GetCategoryName(number->GetLexemeId()) : CString();
        const char* word = name == "I-PCARD-NUM_dwa" ? "twice" : name == "I-PCARD-NUM_jeden" ? "once" : nullptr;
        if (word && CategoryNameIs(times->GetLexemeId(), "I-PNOUN0_raz"))
            if (CParseTree* adverb = R::NewWord(word, ID_ADV0, np->GetSyntRole())) {
                np->GetParent()->ReplaceChild(np, adverb, true);
                return adverb;
            }
    }

    // A year says no "year" in English: "w 1990 roku" is "in 1990".
    if (R::YearNumber(np)) {
        CParseTree* number = R::YearNumber(np);
        np->RemoveChild(np->FindChildByRole(ID_PRED), true);
        number->SetSyntRole(ID_PRED);
    }

    // English has one determiner: "ten mój pies" is "my dog".
    if (CParseTree* demonstrative = DemonstrativeOf(np))
        for (CParseTree* child : np->GetChildren())
            if (child && child != demonstrative && child->HasSyntRole(ID_DETERM) &&
                IsWordOf(child, {"I-PDET0_mój", "I-PDET0_twój", "I-PDET0_nasz", "I-PDET0_wasz", "I-PDET0_swój",
                                 "I-PDET0_jego", "I-PDET0_jej", "I-PDET0_ich"})) {
                np->RemoveChild(demonstrative, true);
                break;
            }

    // 1. Genitive dependent: "'s" for an animate owner, else "of".
    CParseTree* verbalObject = nullptr;
    CParseTree* headNoun = np->FindChild(ID_NOUN, ID_PRED);
    // A verbal noun alone ("pływanie jest zdrowe") may become a gerund too.
    const bool verbalAlone = headNoun && headNoun->IsLeaf() && ParseTreeTools::CountLiveChildren(np) == 1 &&
                             (R::IsExactly(headNoun, ID_ODS_NOUN) || FindReadingOfCategory(headNoun, ID_ODS_NOUN));
    CParseTree* dependent = np->FindChild(ID_NOUN, ID_DETERM);
    if (headNoun && dependent) {
        // A phrase's noun ("karta kredytowa ojca") keeps its words in their
        // order, which the phrase's translation needs: its owner takes "of".
        // An owner with words of its own ("historia młodej kobiety": the
        // story of a young woman) or an animal ("nowy gatunek ryby": a new
        // species of fish) takes "of" too.
        bool ownerWords = false;
        for (CParseTree* child : dependent->GetChildren())
            ownerWords = ownerWords || (child && !ParseTreeTools::IsRemoved(child) && child->HasSyntRole(ID_MOD) &&
                                        (child->IsCategoryA(ID_ADJ) || child->IsCategoryA(ID_ADJP) ||
                                         child->IsCategoryA(ID_SNT) || child->IsCategoryA(ID_PP)));
        // A title before a person's name in the same case stands beside it:
        // "Sir Johna Smitha", "prezydenta Obamy" (Sir John Smith).
        if (IsTitleBeforeName(headNoun, dependent)) {
            dependent->SetSyntRole(ID_MOD);
            // English writes a title before a name with a capital ("King
            // Sejong", "Professor Nowak").
            if (!headNoun->FindProperty(ID_MARKED_CAPITALIZATION))
                headNoun->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
            // "pan" and "pani" before a name are the forms of address.
            const std::string title = LemmaOfIdent(headNoun->GetLexemeId());
            const char* address = title == "pan" ? "Mr" : title == "pani" ? "Mrs" : nullptr;
            if (address) {
                const int polish = headNoun->GetLexemeId();
                ReplaceLexeme(headNoun, false, address, 0);
                // (Left to the leaf transfer when the English lexicon lacks it.)
                if ((headNoun->GetLexemeId() & static_cast<int>(0xF0000000u)) != 0x20000000) headNoun->SetLexemeId(polish);
            }
        } else if ((R::IsA(dependent, CP1250("WN-PN-byt_ożywiony")) ||
                    (IsPersonName(dependent) && !OtherDeterminer(np, dependent))) &&
            !dependent->FindChild(ID_NP, ID_DETERM) && !IsEnglishFraction(np, headNoun) &&
            !np->FindProperty(ID_PHRASE_TREE) && !ownerWords && !R::IsA(dependent, CP1250("WN-PN-zwierzę"))) {
            // The owner is the phrase's one determiner: "ten pies sąsiada"
            // is the neighbour's dog.
            if (CParseTree* demonstrative = DemonstrativeOf(np)) np->RemoveChild(demonstrative, true);
            if (R::Position(headNoun) < R::Position(dependent)) SwapNodes(headNoun, dependent);
            dependent->SetSyntRole(ID_MOD);
            // The English lexicon has no word "'s": the node keeps the text
            // alone, which the word-form generator joins to the owner.
            CParseTree* possessive = R::NewWord("'s", R::kEnglishGen, ID_PRED);
            if (possessive) {
                possessive->SetLexemeId(0);
                possessive->SetCategory(R::kEnglishGen);
                possessive->SetText("'s");
            }
            R::WrapInWordPhrase(dependent, possessive, ID_DP, ID_PRED, true);
            // The owner opens the phrase, before its adjectives: "duży pies
            // sąsiada": the neighbour's big dog (not beside a determiner).
            if (CParseTree* owner = dependent->GetParent(); owner && owner->GetParent() == np && !np->FindChildByRole(ID_DETERM))
                ParseTreeTools::MoveSubtree(owner, np, 0);
            if (R::Is(headNoun, CP1250("I-PN-pokój"))) R::Become(*this, R::Head(headNoun), "I-ENOUN0_room");
        } else if (CParseTree* first = FindFirstLeaf(dependent); !(first && first->IsCategoryA(ID_PREP))) {
            dependent->SetSyntRole(ID_MOD);
            // A verbal noun ("czytanie książek") may become a gerund with its
            // object once its translation is known.
            if (headNoun->IsLeaf() && R::Position(headNoun) < R::Position(dependent) &&
                (R::IsExactly(headNoun, ID_ODS_NOUN) || FindReadingOfCategory(headNoun, ID_ODS_NOUN)))
                verbalObject = dependent;
            R::WrapInWordPhrase(dependent, R::NewWord("of", ID_PREP, ID_PRED), ID_PP, ID_MOD);
        }
    }

    // 2. Relative "który" of a person: whose.
    {
        CParseTree* det = nullptr;
        if (np->HasSyntRole(ID_COMPL)) {
            CParseTree* own = np->FindChildByRole(ID_DETERM);
            if (R::Is(own, CP1250("I-PDETP-który"))) det = own;
        }
        if (!det) {
            CParseTree* clause = np->FindChild(ID_SNT, ID_MOD);
            CParseTree* subject = clause ? clause->FindChild(ID_NP, ID_SUBJ) : nullptr;
            CParseTree* subjectDet = CPolEngTransfer::FindDeterminer(subject);
            CParseTree* subjectHead = subject ? subject->FindChild(ID_NP, ID_PRED) : nullptr;
            if (R::Is(subjectDet, CP1250("I-PDETP-który")) &&
                !(subjectHead && subjectHead->FindProperty(ID_REF)))
                det = subjectDet;
        }
        if (det && R::IsA(R::Head(np), CP1250("WN-PN-człowiek"))) R::Become(*this, DeterminerWord(det), "I-EDET0_whose");
    }

    // "którego ojciec", "której syn": the genitive of "który" before a noun
    // it does not agree with in case is its owner: whose (a question's
    // "który" agrees: "którą książkę": which book).
    if (CParseTree* det = np->FindChildByRole(ID_DETERM); IsWordOf(det, {"I-PDET0_który"}) && R::Id("I-EDET0_whose")) {
        CParseTree* noun = np->FindChildByRole(ID_PRED);
        CString text = det->GetOwnText();
        text.MakeLower();
        const bool genitive = text == CP1250("którego") || text == CP1250("której") || text == CP1250("których");
        // (Not after a preposition, which "który" follows in its case: "w
        // którym zwycięzca bierze wszystko".)
        const bool afterPreposition = np->GetParent() && np->GetParent()->IsCategoryA(ID_PP);
        if (noun && noun->IsLeaf() && noun->IsCategoryA(ID_NOUN) && genitive && !afterPreposition && !SharesCase(det, noun))
            R::Become(*this, det, "I-EDET0_whose");
    }

    // 3. "który z": which of.
    if (R::Is(np, CP1250("I-PDETP-który")))
        R::Become(*this, np->FindChildByRolePath(ID_PRED, ID_MOD, ID_PRED, 0), "I-EPREP_of");

    // 4. Reflexive possessive from the parent's agreement.
    if (CParseTree* parent = np->GetParent()) {
        CParseTree* det = np->FindChildByRole(ID_DETERM);
        if (R::Is(det, CP1250("I-PDETP-swój"))) {
            const char* english = OwnerPossessive(parent->GetMorphValue(ID_NUMBER), parent->GetMorphValue(ID_PERSON),
                                                  parent->GetMorphValue(ID_GENDER));
            // (A third person singular without a gender, a verb of the
            // present, leaves it to the word, which asks the subject:
            // "Anna odwiedza swoich rodziców": her parents.)
            const bool genderless = parent->GetMorphValue(ID_NUMBER) == ID_F_SING &&
                                    parent->GetMorphValue(ID_PERSON) == ID_F_THIRD_P && parent->GetMorphValue(ID_GENDER) == 0;
            if (english && std::strcmp(english, "I-EDET0_their") != 0 && ThingIsTheSubject(parent))
                english = "I-EDET0_its";
            if (english && !genderless) R::Become(*this, DeterminerWord(det), english);
        }
    }

    // 5. Polite "pan"/"pani" as the subject of a question: you.
    if (np->HasSyntRole(ID_SUBJ) && (R::Is(np, "I-PN-pani") || R::Is(np, "I-PN-pan"))) {
        CParseTree* parent = np->GetParent();
        if (IsClauseQuestion(parent) || (parent && IsClauseQuestion(parent->GetParent())))
            R::Become(*this, R::Head(np), "I-EPER-PRON_you");
    }

    // 6. Partitive with a genitive: of (none of).
    if (CParseTree* dp = np->FindChild(ID_DP, ID_PRED); dp) {
        CParseTree* pp = np->FindChild(ID_PP, ID_MOD);
        CParseTree* inner = pp ? pp->FindChild(ID_NP, ID_MOD) : nullptr;
        CParseTree* prep = pp ? pp->FindChild(ID_PREP, ID_PRED) : nullptr;
        if (inner && prep && inner->HasMorphValue(ID_CASE, ID_F_GEN)) {
            if (R::Is(dp, CP1250("I-PDETP-żaden"))) R::Become(*this, R::Head(np), "I-EADV0_none");
            R::Become(*this, prep, "I-EPREP_of");
        }
    }

    // 7. An untranslated verbal noun goes through its verb: a gerund, with
    // "non" for a negated one.
    if (CParseTree* head = R::Head(np); head && head != np && head->IsLeaf() && R::IsUntranslated(head->GetLexemeId())) {
        bool verbal = R::IsExactly(head, ID_ODS_NOUN);
        if (!verbal) {
            if (CSyntForm* reading = FindReadingOfCategory(head, ID_ODS_NOUN)) {
                head->SetSyntForm(reading);
                verbal = true;
            }
        }
        if (verbal) {
            const CString text = head->GetText();
            const char* raw = text;
            const bool negated = raw && (std::strncmp(raw, "nie", 3) == 0 || std::strncmp(raw, "Nie", 3) == 0);
            int base = GetUntranslatedBase(head->GetLexemeId());
            if (base != 0 && R::IsUntranslated(base)) base = GetUntranslatedBase(base);
            if (base != 0) {
                head->SetCategory(ID_VERB);
                head->SetMorphValue(ID_VB_FORM, R::kEnglishGerForm);
                head->SetLexemeId(base);
                if (negated)
                    if (CParseTree* parent = head->GetParent())
                        parent->InsertChild(R::NewWord("non", ID_ADV0, ID_MOD), parent->GetChildIndex(head));
            }
        }
    }

    CParseTree* result = TransferChildren(np);
    if ((verbalObject || verbalAlone) && result == np) MakeGerund(np, verbalObject);
    return result;
}

namespace {

// One row of the preposition choice by the class of the object.
struct PrepositionRow {
    const char* polish;
    const char* polishAlt;
    const char* classes[3];
    bool headPerPron;
    bool headVerbalNoun;
    const char* lexeme;
    const char* english;   // null: "apart from"
};

bool RowMatches(const PrepositionRow& row, CParseTree* object) {
    for (const char* cls : row.classes)
        if (cls && R::IsA(object, cls)) return true;
    CParseTree* head = R::Head(object);
    if (row.headPerPron && R::IsExactly(head, ID_PER_PRON)) return true;
    if (row.headVerbalNoun && R::IsExactly(head, ID_ODS_NOUN)) return true;
    return row.lexeme && R::Is(object, row.lexeme);
}

// The case value of the object for a governed case: a single case when the
// object has it; for a combined value its first case, else its second, and
// nothing when the object has both or neither.
int CaseToRestrict(CParseTree* object, int governed) {
    if (governed >= ID_F_NOM && governed <= ID_F_LOC)
        return object->HasMorphValue(ID_CASE, governed) ? governed : 0;
    int first = 0, second = 0;
    switch (governed) {
    case R::kAccInstr: first = ID_F_ACC; second = ID_F_INSTR; break;
    case R::kAccLoc: first = ID_F_ACC; second = ID_F_LOC; break;
    case R::kGenInstr: first = ID_F_GEN; second = ID_F_INSTR; break;
    case R::kNomGen: first = ID_F_NOM; second = ID_F_GEN; break;
    default: return 0;
    }
    const bool hasFirst = object->HasMorphValue(ID_CASE, first);
    const bool hasSecond = object->HasMorphValue(ID_CASE, second);
    if (hasFirst && hasSecond) return 0;
    if (hasFirst) return first;
    return hasSecond ? second : 0;
}

// Whether the phrase comes first in its clause, before the verb and the
// subject ("Oprócz Anny przyszedł Piotr").
bool OpensClause(CParseTree* phrase) {
    for (CParseTree* node = phrase; node && node->GetParent(); node = node->GetParent()) {
        CParseTree* parent = node->GetParent();
        if (!parent->IsCategoryA(ID_VP) && !parent->IsCategoryA(ID_SNT)) return false;
        if (ParseTreeTools::GetLiveChild(parent, 0) != node) return false;
        if (parent->IsCategoryA(ID_SNT)) return true;
    }
    return false;
}

// "90 lat", "pięciu lat": a number with the genitive plural of "rok" (the
// parse may take "lat" for "lato").
bool IsNumberOfYears(CParseTree* np) {
    if (!np || !np->IsCategoryA(ID_NP) || ParseTreeTools::CountLiveChildren(np) != 2) return false;
    CParseTree* noun = np->FindChildByRole(ID_PRED);
    CParseTree* number = np->FindChildByRole(ID_DETERM);
    if (!noun || !noun->IsLeaf() || !number || !number->IsLeaf() || !number->IsCategoryA(ID_NUM)) return false;
    const CString name = GetCategoryName(noun->GetLexemeId());
    return (name == "I-PNOUN0_rok" || name == "I-PNOUN0_lato") && noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL);
}

// The years of "w wieku 90 lat": the genitive of "wieku" or, as the parse
// often leaves them, the phrase after the prepositional phrase; null when
// there are none.
CParseTree* YearsOfAge(CParseTree* pp, CParseTree* age) {
    for (CParseTree* child : age->GetChildren())
        if (child && !ParseTreeTools::IsRemoved(child) && IsNumberOfYears(child)) return child;
    CParseTree* next = ParseTreeTools::GetLiveSibling(pp, 1);
    return IsNumberOfYears(next) ? next : nullptr;
}

} // namespace

// "w kierunku północnym": the adjective of a direction left without its
// noun is the direction: northward; another adjective keeps the noun
// ("w kierunku przeciwnym": in the opposite direction). True when the
// phrase was reshaped.
bool DirectionWithoutNoun(CParseTree* pp, CParseTree* prep) {
    std::vector<CParseTree*> words;
    prep->CollectLeaves(words);
    CParseTree* modifier = pp->FindChildByRole(ID_MOD);
    CParseTree* adjective = modifier ? R::Head(modifier) : nullptr;
    if (words.size() != 2 || !CategoryNameIs(words[1]->GetLexemeId(), "I-PNOUN0_kierunek") || !adjective ||
        !adjective->IsLeaf() || !adjective->IsCategoryA(ID_ADJ) || ParseTreeTools::CountLiveChildren(pp) != 2)
        return false;
    struct Row {
        const char* polish;
        const char* english;
    };
    static const Row kCompass[] = {{"I-PADJ0_północny", "northward"},
                                   {"I-PADJ0_południowy", "southward"},
                                   {"I-PADJ0_wschodni", "eastward"},
                                   {"I-PADJ0_zachodni", "westward"}};
    const CString name = GetCategoryName(adjective->GetLexemeId());
    for (const Row& row : kCompass)
        if (name == CP1250(row.polish)) {
            CParseTree* adverb = R::NewWord(row.english, ID_ADV0, ID_PRED);
            if (!adverb) return false;
            pp->RemoveChild(prep, true);
            if (!pp->ReplaceChild(modifier, adverb, true)) {
                delete adverb;
                return false;
            }
            pp->SetCategory(ID_AP);
            return true;
        }
    CParseTree* in = R::NewWord("in", ID_PREP, ID_PRED);
    CParseTree* direction = R::NewWord("direction", ID_NOUN0, ID_PRED);
    CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM);
    if (!in || !direction || !the || !pp->ReplaceChild(prep, in, true)) {
        delete in;
        delete direction;
        delete the;
        return false;
    }
    CParseTree* np = CreateTreeNode(0, ID_NP, ID_MOD, nullptr);
    for (int key : {ID_NUMBER, ID_CASE}) np->SetMorphValue(key, key == ID_NUMBER ? ID_F_SING : ID_F_ACC);
    pp->ReplaceChild(modifier, np, false);
    modifier->SetSyntRole(ID_MOD);
    np->InsertChild(the);
    np->InsertChild(modifier);
    np->InsertChild(direction);
    return true;
}

// Whether the word is the head of the phrase the prepositional phrase
// belongs to or the word of the phrase right before it ("jeden z nich"),
// not a word that only happens to stand before it.
static bool PicksFromThePhrase(CParseTree* pp, CParseTree* word) {
    CParseTree* sibling = ParseTreeTools::GetLiveSibling(pp, -1);
    if (sibling == word || (sibling && !sibling->IsLeaf() && R::Head(sibling) == word)) return true;
    CParseTree* parent = pp->GetParent();
    return parent && !parent->IsCategoryA(ID_SNT) && !parent->IsCategoryA(ID_VP) && R::Head(parent) == word;
}

CParseTree* CPolEngTransfer::TransferPrepositionalPhrase(CParseTree* pp) {
    if (!pp) return nullptr;
    CParseTree* prep = pp->FindChild(ID_PREP, ID_PRED);
    if (!prep) return TransferChildren(pp);
    if (!prep->IsLeaf() && DirectionWithoutNoun(pp, prep)) return TransferChildren(pp);

    // "od listopada do marca", "od 9 do 17": a range is "from" ... "to".
    if (prep->IsLeaf() && (prep->GetLexemeId() & 0xF0000000) == 0x10000000) {
        const std::string lemma = LemmaOfIdent(prep->GetLexemeId());
        auto prepositionOf = [](CParseTree* node) {
            return node && node->IsCategoryA(ID_PP) ? node->FindChild(ID_PREP, ID_PRED) : nullptr;
        };
        CParseTree* next = prepositionOf(ParseTreeTools::GetLiveSibling(pp, 1));
        CParseTree* before = prepositionOf(ParseTreeTools::GetLiveSibling(pp, -1));
        if (lemma == "od" && next && next->IsLeaf() && LemmaOfIdent(next->GetLexemeId()) == "do") {
            R::Become(*this, prep, "I-EPREP_from");
            return TransferChildren(pp);
        }
        if (lemma == "do" && before && before->IsLeaf() && CategoryNameIs(before->GetLexemeId(), "I-EPREP_from") &&
            LemmaOfIdent(ParseTreeTools::GetOriginalLexeme(before)) == "od") {
            R::Become(*this, prep, "I-EPREP_to");
            return TransferChildren(pp);
        }
    }

    // "jeden z moich przyjaciół", "każdy z nas": "z" with the genitive after
    // a word that counts or picks out members of a group is "of" ("one of
    // my friends", "each of us").
    if (prep->IsLeaf() && (prep->GetLexemeId() & 0xF0000000) == 0x10000000 &&
        (LemmaOfIdent(prep->GetLexemeId()) == "z" || LemmaOfIdent(prep->GetLexemeId()) == "ze"))
        if (CParseTree* members = pp->FindChild(ID_NP, ID_MOD); members && members->HasMorphValue(ID_CASE, ID_F_GEN))
            if (CParseTree* before = prep->GetPrevLeaf(); before && !ParseTreeTools::IsRemoved(before) &&
                                                         PicksFromThePhrase(pp, before)) {
                static const char* const kPickers[] = {"jeden", "każdy", "żaden", "który", "niektóry", "którykolwiek",
                                                       "wiele", "kilka", "część", "większość", "połowa", "reszta",
                                                       "ktoś", "nikt", "coś", "wszyscy", "oba", "obaj",
                                                       // (the word may be English by now)
                                                       "one", "each", "every", "everyone", "none", "which", "some",
                                                       "many", "several", "part", "majority", "half", "rest", "both"};
                const std::string lemma = LemmaOfIdent(before->GetLexemeId());
                for (const char* picker : kPickers)
                    if (lemma == CP1250(picker)) {
                        R::Become(*this, prep, "I-EPREP_of");
                        return TransferChildren(pp);
                    }
            }

    // "z prędkością 100 kilometrów na godzinę": the speed a quantity gives
    // is "at a speed of" it; the quantity, and the rate after it, go into
    // the "of" phrase.
    if (CParseTree* speed = pp->FindChild(ID_NP, ID_MOD);
        speed && prep->IsLeaf() &&
        (CategoryNameIs(prep->GetLexemeId(), "I-PPREP_z") || CategoryNameIs(prep->GetLexemeId(), "I-PPREP_ze")) &&
        ParseTreeTools::CountLiveChildren(pp) == 2 && speed->HasMorphValue(ID_CASE, ID_F_INSTR) &&
        R::Head(speed) &&
        (CategoryNameIs(R::Head(speed)->GetLexemeId(), CP1250("I-PNOUN0_prędkość")) ||
         CategoryNameIs(R::Head(speed)->GetLexemeId(), CP1250("I-PNOUN0_szybkość")))) {
        CParseTree* quantity = ParseTreeTools::GetLiveSibling(pp, 1);
        bool counted = false;
        if (quantity && quantity->IsCategoryA(ID_NP))
            for (CParseTree* child : quantity->GetChildren())
                counted = counted || (child && !ParseTreeTools::IsRemoved(child) && child->IsCategoryA(ID_CARD_NUM));
        if (counted && quantity->GetParent()) {
            CParseTree* holder = quantity->GetParent();
            CParseTree* rate = ParseTreeTools::GetLiveSibling(quantity, 1);
            holder->RemoveChild(quantity, false);
            if (rate && R::IsExactly(rate, ID_PP) && R::Is(rate->FindChild(ID_PREP, ID_PRED), "I-PPREP-na")) {
                holder->RemoveChild(rate, false);
                rate->SetSyntRole(ID_MOD);
                if (!quantity->InsertChild(rate)) delete rate;
            }
            quantity->SetSyntRole(ID_MOD);
            if (speed->InsertChild(quantity)) {
                R::WrapInWordPhrase(quantity, R::NewWord("of", ID_PREP, ID_PRED), ID_PP, ID_MOD);
                R::Become(*this, prep, "I-EPREP_at");
            } else {
                delete quantity;
            }
        }
    }

    // "100 kilometrów na godzinę", "10 złotych na osobę": "na" with a lone
    // singular noun after a counted quantity gives a rate: "per hour".
    if (CParseTree* unit = pp->FindChild(ID_NP, ID_MOD);
        unit && prep->IsLeaf() && R::Is(prep, "I-PPREP-na") && ParseTreeTools::CountLiveChildren(pp) == 2 &&
        ParseTreeTools::CountLiveChildren(unit) == 1 && unit->HasMorphValue(ID_CASE, ID_F_ACC) &&
        unit->HasMorphValue(ID_NUMBER, ID_F_SING) && !unit->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
        R::Head(unit) && R::Head(unit)->IsCategoryA(ID_NOUN0) && R::Id("I-EPREP_per") &&
        (R::IsA(unit, CP1250("WN-PN-okres_czasu")) || R::IsA(unit, CP1250("WN-PN-człowiek")))) {
        auto counted = [](CParseTree* np) {
            if (!np || !np->IsCategoryA(ID_NP)) return false;
            for (CParseTree* child : np->GetChildren())
                if (child && !ParseTreeTools::IsRemoved(child) && child->IsCategoryA(ID_CARD_NUM)) return true;
            return false;
        };
        if (counted(ParseTreeTools::GetLiveSibling(pp, -1)) || counted(pp->GetParent()))
            R::Become(*this, prep, "I-EPREP_per");
    }

    // "na północy kraju": in the north of the country; "z południa": from
    // the south; "płynie na północ": flows north. A side of the world is
    // no time of night.
    if (CParseTree* side = pp->FindChild(ID_NP, ID_MOD); side && ParseTreeTools::CountLiveChildren(pp) == 2) {
        CParseTree* noun = R::Head(side);
        const CString name = noun && noun->IsLeaf() ? GetCategoryName(noun->GetLexemeId()) : CString();
        const char* english = name == CP1250("I-PNOUN0_północ")     ? "north"
                              : name == CP1250("I-PNOUN0_południe") ? "south"
                              : name == CP1250("I-PNOUN0_wschód")   ? "east"
                              : name == CP1250("I-PNOUN0_zachód")   ? "west"
                                                                     : nullptr;
        const CString preposition = GetCategoryName(prep->GetLexemeId());
        CParseTree* next = ParseTreeTools::GetLiveSibling(pp, 1);
        const bool of = next && next->IsCategoryA(ID_PP) && next->FindChild(ID_PREP, ID_PRED) &&
                        CategoryNameIs(next->FindChild(ID_PREP, ID_PRED)->GetLexemeId(), "I-PPREP_od");
        const std::string nounIdent = english ? std::string("I-ENOUN0_") + english : std::string();
        CParseTree* determiner = side->FindChildByRole(ID_DETERM);
        // ("z południa na północ": from the south to the north.)
        CParseTree* before = ParseTreeTools::GetLiveSibling(pp, -1);
        CParseTree* fromSide = before && before->IsCategoryA(ID_PP) && before->FindChild(ID_PREP, ID_PRED) &&
                                       CategoryNameIs(before->FindChild(ID_PREP, ID_PRED)->GetLexemeId(), "I-EPREP_from")
                                   ? R::Head(before->FindChild(ID_NP, ID_MOD))
                                   : nullptr;
        const CString fromName = fromSide ? GetCategoryName(fromSide->GetLexemeId()) : CString();
        const bool fromTo = fromName == "I-ENOUN0_north" || fromName == "I-ENOUN0_south" || fromName == "I-ENOUN0_east" ||
                            fromName == "I-ENOUN0_west";
        if (english && !of && R::Id(nounIdent.c_str()) && !(determiner && !determiner->IsCategoryA(ID_NP))) {
            if (preposition == "I-PPREP_na" && (noun->HasMorphValue(ID_CASE, ID_F_LOC) || fromTo) && R::Id("I-EPREP_in")) {
                R::Become(*this, prep, fromTo ? "I-EPREP_to" : "I-EPREP_in");
                R::Become(*this, noun, nounIdent.c_str());
                if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !side->InsertChild(the, 0)) delete the;
                return TransferChildren(pp);
            }
            if ((preposition == "I-PPREP_z" || preposition == "I-PPREP_ze") && noun->HasMorphValue(ID_CASE, ID_F_GEN) &&
                ParseTreeTools::CountLiveChildren(side) == 1 && R::Id("I-EPREP_from")) {
                R::Become(*this, prep, "I-EPREP_from");
                R::Become(*this, noun, nounIdent.c_str());
                if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !side->InsertChild(the, 0)) delete the;
                return TransferChildren(pp);
            }
            if (preposition == "I-PPREP_na" && noun->HasMorphValue(ID_CASE, ID_F_ACC) &&
                ParseTreeTools::CountLiveChildren(side) == 1)
                if (CParseTree* adverb = R::NewWord(english, ID_ADV0, ID_PRED)) {
                    pp->RemoveChild(prep, true);
                    pp->ReplaceChild(side, adverb, true);
                    pp->SetCategory(ID_AP);
                    return TransferChildren(pp);
                }
        }
    }

    // "na północ od miasta": north of the town; the side of the world
    // with "od" after it is an adverb of place with "of".
    if (CParseTree* side = pp->FindChild(ID_NP, ID_MOD);
        side && ParseTreeTools::CountLiveChildren(pp) == 2 && ParseTreeTools::CountLiveChildren(side) == 1 &&
        CategoryNameIs(prep->GetLexemeId(), "I-PPREP_na") && side->HasMorphValue(ID_CASE, ID_F_ACC))
        if (CParseTree* from = ParseTreeTools::GetLiveSibling(pp, 1); from && from->IsCategoryA(ID_PP))
            if (CParseTree* od = from->FindChild(ID_PREP, ID_PRED); od && CategoryNameIs(od->GetLexemeId(), "I-PPREP_od")) {
                const CString name = GetCategoryName(R::Head(side) ? R::Head(side)->GetLexemeId() : 0);
                const char* english = name == CP1250("I-PNOUN0_północ")     ? "north"
                                      : name == CP1250("I-PNOUN0_południe") ? "south"
                                      : name == CP1250("I-PNOUN0_wschód")   ? "east"
                                      : name == CP1250("I-PNOUN0_zachód")   ? "west"
                                                                             : nullptr;
                CParseTree* adverb = english && R::Id("I-EPREP_of") ? R::NewWord(english, ID_ADV0, ID_PRED) : nullptr;
                if (adverb) {
                    pp->RemoveChild(prep, true);
                    pp->ReplaceChild(side, adverb, true);
                    pp->SetCategory(ID_AP);
                    R::Become(*this, od, "I-EPREP_of");
                    return TransferChildren(pp);
                }
            }


    // "Oprócz Anny przyszedł Piotr": "oprócz" opening the clause adds to
    // what the clause says: apart from (inside it, "wszyscy oprócz Anny", it
    // keeps the dictionary's except).
    if (LemmaOfIdent(prep->GetLexemeId()) == CP1250("oprócz") && OpensClause(pp) && R::Id("I-EPREP_from")) {
        pp->InsertChild(R::NewWord("apart", ID_ADV0, ID_MOD), 0);
        CParseTree* from = R::NewWord("from", ID_PREP, ID_PRED);
        if (from && pp->ReplaceChild(prep, from, true)) return TransferChildren(pp);
        delete from;
    }

    // "w wieku 90 lat": at the age of 90.
    if (CParseTree* age = pp->FindChild(ID_NP, ID_MOD); age && LemmaOfIdent(prep->GetLexemeId()) == "w") {
        CParseTree* noun = age->FindChildByRole(ID_PRED);
        CParseTree* years = noun && noun->IsLeaf() && CategoryNameIs(noun->GetLexemeId(), "I-PNOUN0_wiek") &&
                                    noun->HasMorphValue(ID_CASE, ID_F_LOC) && !age->FindChildByRole(ID_DETERM)
                                ? YearsOfAge(pp, age)
                                : nullptr;
        if (years && R::Id("I-ENOUN0_age") && R::Id("I-EPREP_at")) {
            R::Become(*this, prep, "I-EPREP_at");
            R::Become(*this, noun, "I-ENOUN0_age");
            if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !age->InsertChild(the, 0)) delete the;
            CParseTree* number = years->FindChildByRole(ID_DETERM);
            years->RemoveChild(years->FindChildByRole(ID_PRED), true);
            number->SetSyntRole(ID_PRED);
            SetAttributeDown(years, ID_CASE, ID_F_ACC);
            if (CParseTree* of = R::WrapInWordPhrase(years, R::NewWord("of", ID_PREP, ID_PRED), ID_PP, ID_MOD))
                if (!age->InsertChild(of, -1) && of->GetParent()) of->GetParent()->RemoveChild(of, true);
            return TransferChildren(pp);
        }
    }

    // "ceny wzrosły o 10%": "o" with the accusative of an amount after a
    // verb of change says by how much.
    if (CategoryNameIs(prep->GetLexemeId(), "I-PPREP_o") && prep->HasMorphValue(ID_CASE, ID_F_ACC) && NamesAmount(pp) &&
        AfterVerbOfChange(pp) && R::Id("I-EPREP_by")) {
        R::Become(*this, prep, "I-EPREP_by");
        return TransferChildren(pp);
    }

    // "o ósmej": at eight o'clock; "o" before an hour is "at", and before a
    // clock time ("o 8:30").
    if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && CategoryNameIs(prep->GetLexemeId(), "I-PPREP_o")) {
        CParseTree* hour = R::Head(object);
        if (hour && hour->IsLeaf() && IsPolishClockTime(hour->GetOwnText().str()) && R::Id("I-EPREP_at")) {
            R::Become(*this, prep, "I-EPREP_at");
            return TransferChildren(pp);
        }
        const CString name = hour && hour->IsLeaf() ? GetCategoryName(hour->GetLexemeId()) : CString();
        for (const char* ident : {"I-PNOUN0_pierwsza", "I-PNOUN0_druga", "I-PNOUN0_trzecia", "I-PNOUN0_czwarta",
                                  "I-PNOUN0_piąta", "I-PNOUN0_szósta", "I-PNOUN0_siódma", "I-PNOUN0_ósma",
                                  "I-PNOUN0_dziewiąta", "I-PNOUN0_dziesiąta", "I-PNOUN0_jedenasta", "I-PNOUN0_dwunasta"})
            if (name == CP1250(ident) && hour->HasMorphValue(ID_CASE, ID_F_LOC) && R::Id("I-EPREP_at")) {
                R::Become(*this, prep, "I-EPREP_at");
                return TransferChildren(pp);
            }
        // "o tej porze", "o świcie", "o północy": "o" with the locative of a
        // time of day is "at" too; the north is no time, midnight is.
        for (const char* ident : {"I-PNOUN0_pora", "I-PNOUN0_świt", "I-PNOUN0_brzask", "I-PNOUN0_zmierzch",
                                  "I-PNOUN0_zmrok", "I-PNOUN0_północ"})
            if (name == CP1250(ident) && hour->HasMorphValue(ID_CASE, ID_F_LOC) && R::Id("I-EPREP_at")) {
                R::Become(*this, prep, "I-EPREP_at");
                if (name == CP1250("I-PNOUN0_północ") && R::Id("I-ENOUN0_midnight"))
                    R::Become(*this, hour, "I-ENOUN0_midnight");
                return TransferChildren(pp);
            }
    }

    // "u" with living beings in the plural is "with" ("u młodych ludzi":
    // with young people, "u zwierząt": with animals); with a place, a thing
    // or one person it keeps "at" ("u góry", "u wejścia", "u lekarza").
    if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && CategoryNameIs(prep->GetLexemeId(), "I-PPREP_u")) {
        CParseTree* head = R::Head(object);
        if (head && head->IsLeaf() && head->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
            R::IsA(head, CP1250("WN-PN-byt_ożywiony")) && R::Id("I-EPREP_with")) {
            R::Become(*this, prep, "I-EPREP_with");
            return TransferChildren(pp);
        }
    }

    // "w domu" is "at home", "do domu" "home": the house one lives in.
    if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && object->GetChildren().size() == 1) {
        CParseTree* noun = object->FindChild(ID_NOUN, ID_PRED);
        // The preposition's name is asked before the noun's: there are few
        // prepositions, and a name costs a lexicon lookup the first time.
        const CString preposition = noun && noun->IsLeaf() && noun->HasMorphValue(ID_NUMBER, ID_F_SING)
                                        ? GetCategoryName(prep->GetLexemeId())
                                        : CString();
        if (((preposition == "I-PPREP_w" && noun->HasMorphValue(ID_CASE, ID_F_LOC)) ||
             (preposition == "I-PPREP_do" && noun->HasMorphValue(ID_CASE, ID_F_GEN))) &&
            CategoryNameIs(noun->GetLexemeId(), "I-PNOUN0_dom")) {
            if (preposition == "I-PPREP_w" && noun->HasMorphValue(ID_CASE, ID_F_LOC)) {
                R::Become(*this, prep, "I-EPREP_at");
                R::Become(*this, noun, "I-ENOUN0_home");
            } else if (preposition == "I-PPREP_do" && noun->HasMorphValue(ID_CASE, ID_F_GEN)) {
                pp->RemoveChild(prep, true);
                R::Become(*this, noun, "I-ENOUN0_home");
                return TransferChildren(pp);
            }
        }
    }

    // "w zeszłym roku": last year, "w przyszłym tygodniu": next week, "w tym
    // miesiącu": this month; the phrase says when without a preposition.
    if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
        object && object->GetChildren().size() == 2 && CategoryNameIs(prep->GetLexemeId(), "I-PPREP_w")) {
        CParseTree* noun = object->FindChild(ID_NOUN, ID_PRED);
        CParseTree* which = nullptr;
        for (CParseTree* child : object->GetChildren())
            if (child && child != noun && child->IsLeaf() && (child->IsCategoryA(ID_ADJ) || child->IsCategoryA(ID_DET)))
                which = child;
        const CString nounName = noun && noun->IsLeaf() ? GetCategoryName(noun->GetLexemeId()) : CString();
        if (which && (nounName == "I-PNOUN0_rok" || nounName == CP1250("I-PNOUN0_tydzień") ||
                      nounName == CP1250("I-PNOUN0_miesiąc"))) {
            const CString whichName = GetCategoryName(which->GetLexemeId());
            const char* english = nullptr;
            for (const char* last : {"I-PADJ0_zeszły", "I-PADJ0_ubiegły", "I-PADJ0_przeszły"})
                if (whichName == CP1250(last)) english = "I-EADJ0_last";
            for (const char* next : {"I-PADJ0_przyszły", "I-PADJ0_następny"})
                if (whichName == CP1250(next)) english = "I-EADJ0_next";
            if (english || whichName == "I-PDET0_ten") {
                if (english && R::Id(english)) {
                    R::Become(*this, which, english);
                    which->SetSyntRole(ID_DETERM);
                }
                pp->RemoveChild(prep, true);
                return TransferChildren(pp);
            }
        }
    }

    // "na" with the accusative: "for" a span of time ("na tydzień"), "to"
    // where a verb of motion goes ("idę na koncert": I go to the concert).
    if (CategoryNameIs(prep->GetLexemeId(), "I-PPREP_na") && prep->HasMorphValue(ID_CASE, ID_F_ACC))
        if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && !object->HasMorphValue(ID_CASE, ID_F_LOC)) {
            static const char* const kMotion[] = {"iść", "pójść", "jechać", "pojechać", "przyjść", "przyjechać",
                                                  "chodzić", "jeździć", "biec", "pobiec", "lecieć", "polecieć",
                                                  "wrócić", "wracać", "przychodzić", "wybrać", "spóźnić"};
            bool motion = false;
            if (CParseTree* vp = pp->GetParent(); vp && vp->IsCategoryA(ID_VP))
                if (CParseTree* verb = vp->FindChildByRole(ID_PRED)) {
                    const std::string name = GetCategoryName(verb->GetLexemeId()).GetString();
                    for (const char* lemma : kMotion)
                        motion = motion || name == std::string("I-PVERB_") + CP1250(lemma);
                    // The verb before the phrase has its English word already.
                    for (const char* english : {"I-EVERB_go", "I-EVERB_come", "I-EVERB_walk", "I-EVERB_drive",
                                                "I-EVERB_ride", "I-EVERB_run", "I-EVERB_fly", "I-EVERB_return"})
                        motion = motion || name == english;
                }
            if (R::IsA(object, CP1250("WN-PN-okres_czasu")))
                R::Become(*this, prep, "I-EPREP_for");
            else if (motion)
                R::Become(*this, prep, "I-EPREP_to");
        }

    // The case of the object as the parse left it, before step 2 changes it.
    CParseTree* governedObject = pp->FindChild(ID_NP, ID_MOD);
    const int objectCase = governedObject ? governedObject->GetMorphValue(ID_CASE) : 0;

    // 2. A genitive complement takes the accusative (object forms in English).
    if (CParseTree* complement = pp->FindChildByRole(ID_MOD); complement && complement->GetMorphValue(ID_CASE) == ID_F_GEN)
        SetAttributeDown(complement, ID_CASE, ID_F_ACC);
    // A personal pronoun after a preposition, in whatever Polish case, is
    // an object form in English ("o nich": about them).
    if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && R::IsExactly(R::Head(object), ID_PER_PRON))
        SetAttributeDown(object, ID_CASE, ID_F_ACC);

    // The Polish preposition and its governed case, before it is translated.
    const int polishPrep = prep->GetLexemeId();
    const int governed = prep->GetMorphValue(ID_CASE);

    // Verbs that govern a preposition of their own in English ("czekać na":
    // wait for, "myśleć o": think about) or none ("dzwonić do": call).
    if (CParseTree* verb = pp->GetParent(); verb && verb->IsCategoryA(ID_VP) && (polishPrep & 0xF0000000) == 0x10000000) {
        struct GovernedRow {
            const char* verb;
            const char* preposition;
            const char* english;   // null: no preposition, the noun phrase is the object
        };
        static const GovernedRow governedRows[] = {
            {"czekać", "na", "I-EPREP_for"},       {"poczekać", "na", "I-EPREP_for"},
            {"patrzeć", "na", "I-EPREP_at"},       {"patrzyć", "na", "I-EPREP_at"},
            {"spojrzeć", "na", "I-EPREP_at"},      {"liczyć", "na", "I-EPREP_on"},
            {"myśleć", "o", "I-EPREP_about"},      {"pomyśleć", "o", "I-EPREP_about"},
            {"mówić", "o", "I-EPREP_about"},       {"rozmawiać", "o", "I-EPREP_about"},
            {"pytać", "o", "I-EPREP_about"},       {"zapytać", "o", "I-EPREP_about"},
            {"martwić", "o", "I-EPREP_about"},     {"prosić", "o", "I-EPREP_for"},
            {"poprosić", "o", "I-EPREP_for"},      {"dziękować", "za", "I-EPREP_for"},
            {"podziękować", "za", "I-EPREP_for"},  {"płacić", "za", "I-EPREP_for"},
            {"zapłacić", "za", "I-EPREP_for"},     {"zależeć", "od", "I-EPREP_on"},
            {"dzwonić", "do", nullptr},            {"zadzwonić", "do", nullptr},
            {"telefonować", "do", nullptr},        {"zatelefonować", "do", nullptr},
            {"dotrzeć", "do", nullptr},            {"docierać", "do", nullptr},
            {"wejść", "do", nullptr},              {"wchodzić", "do", nullptr},
            {"odpowiedzieć", "na", nullptr},       {"odpowiadać", "na", nullptr},
            {"wierzyć", "w", "I-EPREP_in"},        {"uwierzyć", "w", "I-EPREP_in"},
            {"grać", "w", nullptr},                {"zagrać", "w", nullptr},
            {"śmiać", "z", "I-EPREP_at"},          {"składać", "z", "I-EPREP_of"},
            // "spacerować po parku": walk around the park.
            {"spacerować", "po", "I-EPREP_around"}, {"podróżować", "po", "I-EPREP_around"},
            {"oprowadzać", "po", "I-EPREP_around"}, {"oprowadzić", "po", "I-EPREP_around"},
        };
        // The verb's name is asked only for a preposition some row has.
        const std::string prepLemma = LemmaOfIdent(polishPrep);
        bool prepositionGoverned = false;
        for (const GovernedRow& row : governedRows)
            prepositionGoverned = prepositionGoverned || prepLemma == CP1250(row.preposition);
        const std::string verbLemma = prepositionGoverned ? LemmaOfIdent(verb->GetLexemeId()) : std::string();
        // "grać na gitarze": play the guitar, the instrument the object.
        auto isInstrument = [&](CParseTree* object) {
            static const char* const kInstruments[] = {
                "gitara", "pianino", "fortepian", "skrzypce", "perkusja", "bęben", "flet", "trąbka", "saksofon",
                "wiolonczela", "klarnet", "harmonijka", "akordeon", "organy", "keyboard", "ukulele", "harfa",
                "puzon", "kontrabas", "bębenek", "cymbałki", "dudy", "mandolina", "banjo", "obój", "fagot", "tuba"};
            CParseTree* head = object ? R::Head(object) : nullptr;
            const std::string name = head && head->IsLeaf() ? LemmaOfIdent(head->GetLexemeId()) : std::string();
            for (const char* instrument : kInstruments)
                if (name == CP1250(instrument)) return true;
            return false;
        };
        if ((verbLemma == CP1250("grać") || verbLemma == CP1250("zagrać")) && prepLemma == "na")
            if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && object->HasMorphValue(ID_CASE, ID_F_LOC) &&
                                                                   !object->FindChildByRole(ID_DETERM) && isInstrument(object)) {
                pp->RemoveChild(object, false);
                object->GetSyntRoles().assign(1, ID_OBJ);
                verb->ReplaceChild(pp, object, true);
                SetAttributeDown(object, ID_CASE, ID_F_ACC);
                CParseTree* result = TransferNode(object);
                if (result && !result->IsLeaf() && !result->FindChildByRole(ID_DETERM))
                    if (CParseTree* the = R::NewWord("the", ID_DEF_ART, ID_DETERM); the && !result->InsertChild(the, 0))
                        delete the;
                return result;
            }
        for (const GovernedRow& row : governedRows) {
            if (verbLemma != CP1250(row.verb) || prepLemma != CP1250(row.preposition)) continue;
            CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
            // "w" and "na" govern the accusative there; with the locative
            // they say where ("nie graj w tym pokoju": in this room).
            if ((prepLemma == "w" || prepLemma == "na") && object && object->HasMorphValue(ID_CASE, ID_F_LOC) &&
                !object->HasMorphValue(ID_CASE, ID_F_ACC))
                break;
            if (row.english) {
                R::Become(*this, prep, row.english);
                return TransferChildren(pp);
            }
            if (!object) break;
            // The noun phrase takes the place of the phrase as the object.
            pp->RemoveChild(object, false);
            object->GetSyntRoles().assign(1, ID_OBJ);
            verb->ReplaceChild(pp, object, true);
            SetAttributeDown(object, ID_CASE, ID_F_ACC);
            return TransferNode(object);
        }
    }

    // "u" says by its governing word what the person or animal is to the
    // event: the one in whom something occurs ("wykryto u pacjenta": found
    // in the patient), the one with whom someone stays ("mieszka u brata":
    // lives with his brother), the one someone works for or goes to.
    if (LemmaOfIdent(polishPrep) == "u" && pp->GetParent() && governedObject &&
        !R::IsA(governedObject, CP1250("WN-PN-byt_nieożywiony"))) {
        struct GoverningRow {
            const char* word;
            const char* english;
        };
        static const GoverningRow governingRows[] = {
            {"występować", "I-EPREP_in"},   {"wystąpić", "I-EPREP_in"},     {"występowanie", "I-EPREP_in"},
            {"wykryć", "I-EPREP_in"},       {"wykrywać", "I-EPREP_in"},     {"wykrycie", "I-EPREP_in"},
            {"wykrywanie", "I-EPREP_in"},   {"stwierdzić", "I-EPREP_in"},   {"stwierdzać", "I-EPREP_in"},
            {"zdiagnozować", "I-EPREP_in"}, {"diagnozować", "I-EPREP_in"},  {"diagnozowanie", "I-EPREP_in"},
            {"rozpoznać", "I-EPREP_in"},    {"rozpoznawać", "I-EPREP_in"},  {"pojawiać", "I-EPREP_in"},
            {"pojawić", "I-EPREP_in"},      {"rozwijać", "I-EPREP_in"},     {"rozwinąć", "I-EPREP_in"},
            {"powodować", "I-EPREP_in"},    {"spowodować", "I-EPREP_in"},   {"wywoływać", "I-EPREP_in"},
            {"wywołać", "I-EPREP_in"},      {"leczyć", "I-EPREP_in"},       {"leczenie", "I-EPREP_in"},
            {"obserwować", "I-EPREP_in"},   {"zaobserwować", "I-EPREP_in"}, {"znaleźć", "I-EPREP_in"},
            {"znajdować", "I-EPREP_in"},    {"objaw", "I-EPREP_in"},        {"choroba", "I-EPREP_in"},
            {"zakażenie", "I-EPREP_in"},    {"infekcja", "I-EPREP_in"},     {"przypadek", "I-EPREP_in"},
            {"ryzyko", "I-EPREP_in"},       {"mieszkać", "I-EPREP_with"},   {"zamieszkać", "I-EPREP_with"},
            {"zostać", "I-EPREP_with"},     {"zostawać", "I-EPREP_with"},   {"pozostać", "I-EPREP_with"},
            {"pozostawać", "I-EPREP_with"}, {"zatrzymać", "I-EPREP_with"},  {"zatrzymywać", "I-EPREP_with"},
            {"nocować", "I-EPREP_with"},    {"przenocować", "I-EPREP_with"}, {"przebywać", "I-EPREP_with"},
            {"spać", "I-EPREP_with"},       {"bywać", "I-EPREP_with"},      {"pracować", "I-EPREP_for"},
            {"wizyta", "I-EPREP_to"},
        };
        const std::string governing = LemmaOfIdent(pp->GetParent()->GetLexemeId());
        for (const GoverningRow& row : governingRows)
            if (governing == CP1250(row.word)) {
                R::Become(*this, prep, row.english);
                break;
            }
    }

    // "zakup firmy przez Nowaka": "przez" with a name that is no place names
    // the doer, "by" (a person, a company, a body: "przez Unię Europejską"),
    // except beside an active verb, where it says which way or through whom
    // ("jechali przez Niemcy", "dowiedział się przez Marka").
    if (LemmaOfIdent(polishPrep) == "przez" && !(pp->GetParent() && pp->GetParent()->IsCategoryA(ID_VP)))
        if (CParseTree* object = pp->FindChild(ID_NP, ID_MOD); object && R::Head(object) &&
                                                                R::Head(object)->IsCategoryA(ID_PN) &&
                                                                !R::IsA(object, "WN-PN-nazwa_geograficzna"))
            R::Become(*this, prep, "I-EPREP_by");
    // "odkrycie wyspy przez żeglarzy", "po uzyskaniu przez kraj
    // niepodległości": "przez" after a verbal noun names its doer, "by",
    // unless it says how long or which way ("spacer przez park").
    if (LemmaOfIdent(polishPrep) == "przez" && pp->GetParent() && pp->GetParent()->IsCategoryA(ID_NP))
        if (CParseTree* governor = R::Head(pp->GetParent()), *object = pp->FindChild(ID_NP, ID_MOD);
            governor && object && governor->IsLeaf() && R::Position(governor) < R::Position(pp)) {
            const std::string noun = LemmaOfIdent(governor->GetLexemeId());
            auto endsWith = [&](const char* tail) {
                const std::string end = CP1250(tail);
                return noun.size() > end.size() + 2 && noun.compare(noun.size() - end.size(), end.size(), end) == 0;
            };
            const bool verbal = R::IsExactly(governor, ID_ODS_NOUN) || endsWith("anie") || endsWith("enie") ||
                                endsWith("ęcie") || endsWith("icie") || endsWith("ycie");
            if (verbal && !R::IsA(object, "WN-PN-okres_czasu") && !R::IsA(object, "WN-PN-nazwa_geograficzna") &&
                !R::IsA(object, CP1250("WN-PN-byt_nieożywiony")))
                R::Become(*this, prep, "I-EPREP_by");
        }

    // 3. The English preposition by the class of a directly following object.
    CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
    const bool direct = object && R::Position(object) == R::Position(prep) + 1;
    if (direct) {
        static const PrepositionRow rows[] = {
            {"I-PPREP-do", nullptr, {"WN-PN-okres_czasu"}, false, false, nullptr, "I-EPREP_till"},
            {"I-PPREP-od", nullptr, {"WN-PN-okres_czasu"}, false, false, nullptr, "I-EPREP_since"},
            {"I-PPREP-na", nullptr, {"WN-PN-instytucja"}, false, false, nullptr, "I-EPREP_at"},
            {"I-PPREP-w", nullptr, {"WN-PN-instytucja"}, false, false, nullptr, "I-EPREP_at"},
            {"I-PPREP-obok", nullptr, {}, false, true, nullptr, "I-EPREP_beside"},
            {"I-PPREP-obok", nullptr, {"WN-PN-abstrakcja"}, false, false, nullptr, "I-EPREP_beside"},
            {"I-PPREP-po", nullptr, {}, false, false, "I-PPRON-co", "I-EPREP_for"},
            {"I-PPREP-poza", nullptr, {}, false, true, nullptr, nullptr},
            {"I-PPREP-poza", nullptr, {"WN-PN-abstrakcja"}, false, false, nullptr, nullptr},
            {"I-PPREP-poza", nullptr, {"WN-PN-byt_fizyczny"}, false, false, nullptr, "I-EPREP_beyond"},
            {"I-PPREP-przy", nullptr, {"WN-PN-instytucja"}, false, false, nullptr, "I-EPREP_at"},
            {"I-PPREP-przez", nullptr, {"WN-PN-okres_czasu"}, false, false, nullptr, "I-EPREP_for"},
            {"I-PPREP-przez", nullptr, {CP1250("WN-PN-zwierzę")}, false, false, nullptr, "I-EPREP_by"},
            {"I-PPREP-przez", nullptr, {CP1250("WN-PN-człowiek")}, true, false, nullptr, "I-EPREP_by"},
            {"I-PPREP-przez", nullptr, {CP1250("WN-PN-byt_nieożywiony")}, false, false, nullptr, "I-EPREP_through"},
            {"I-PPREP-przez", nullptr, {CP1250("WN-PN-roślina")}, false, false, nullptr, "I-EPREP_through"},
            {"I-PPREP-za", nullptr, {"WN-PN-okres_czasu"}, false, false, nullptr, "I-EPREP_in"},
            {"I-PPREP-za", nullptr, {"WN-PN-abstrakcja"}, false, false, nullptr, "I-EPREP_for"},
            {"I-PPREP-u", nullptr, {CP1250("WN-PN-człowiek")}, true, false, nullptr, "I-EPREP_at"},
            {"I-PPREP-u", nullptr, {CP1250("WN-PN-roślina")}, false, false, nullptr, "I-EPREP_with"},
            {"I-PPREP-u", nullptr, {CP1250("WN-PN-zwierzę")}, false, false, nullptr, "I-EPREP_with"},
            {"I-PPREP-u", nullptr, {CP1250("WN-PN-byt_nieożywiony")}, false, false, nullptr, "I-EPREP_at"},
            {"I-PPREP-pod", nullptr, {"WN-PN-nazwa_geograficzna"}, false, false, nullptr, "I-EPREP_near"},
            {"I-PPREP-pod", nullptr, {"WN-PN-byt_fizyczny"}, false, false, nullptr, "I-EPREP_under"},
            {"I-PPREP-z", "I-PPREP-ze", {"WN-PN-nazwa_geograficzna"}, false, false, nullptr, "I-EPREP_from"},
            {"I-PPREP-z",
             "I-PPREP-ze",
             {CP1250("WN-PN-człowiek"), CP1250("WN-PN-zwierzę"), "WN-PN-abstrakcja"},
             true,
             false,
             nullptr,
             "I-EPREP_with"},
        };
        // The ids of the rows' prepositions, resolved again only when the
        // category epoch or the installed modules change.
        static std::pair<int, int> rowIds[std::size(rows)];
        static unsigned long rowEpoch = 0;
        static const void* rowSource = nullptr;
        static const void* rowTarget = nullptr;
        if (rowEpoch != GetCategoryEpoch() || rowSource != g_sourceLanguageModule ||
            rowTarget != g_targetLanguageModule) {
            for (size_t i = 0; i < std::size(rows); ++i)
                rowIds[i] = {R::Id(rows[i].polish), rows[i].polishAlt ? R::Id(rows[i].polishAlt) : 0};
            rowEpoch = GetCategoryEpoch();
            rowSource = g_sourceLanguageModule;
            rowTarget = g_targetLanguageModule;
        }
        const int prepLexeme = prep ? prep->GetLexemeId() : 0;
        auto isRowLexeme = [&](int id) { return prep && id != 0 && prepLexeme == id; };
        for (size_t r = 0; r < std::size(rows); ++r) {
            const PrepositionRow& row = rows[r];
            if (!isRowLexeme(rowIds[r].first) && !(row.polishAlt && isRowLexeme(rowIds[r].second))) continue;
            if (!RowMatches(row, object)) continue;
            if (row.english) {
                R::Become(*this, prep, row.english);
            } else {
                pp->InsertChild(R::NewWord("apart", ID_ADV0, ID_MOD), 0);
                CParseTree* from = R::NewWord("from", ID_PREP, ID_PRED);
                pp->ReplaceChild(prep, from, true);
                prep = from;
            }
            break;
        }
        // "po drugiej stronie ulicy": on the other side of the street.
        // (A lemma may have more than one lexeme: compared by name.)
        if (LemmaOfIdent(polishPrep) == "po" && objectCase == ID_F_LOC && R::Head(object) &&
            CategoryNameIs(R::Head(object)->GetLexemeId(), "I-PNOUN0_strona")) {
            R::Become(*this, prep, "I-EPREP_on");
            for (CParseTree* child : object->GetChildren())
                if (child && child->IsLeaf() && CategoryNameIs(child->GetLexemeId(), "I-PADJ0_drugi") &&
                    R::Id("I-EADJ0_other"))
                    R::Become(*this, child, "I-EADJ0_other");
        }
        // "na Ukrainie", "na Węgrzech", "na świecie": "na" with the locative
        // of a place name (a land Polish names with "na") or of the world is
        // "in".
        if ((prep->GetLexemeId() & 0xF0000000) == 0x10000000 && LemmaOfIdent(polishPrep) == "na" &&
            objectCase == ID_F_LOC && R::Head(object) &&
            ((R::Head(object)->IsCategoryA(ID_PN) && R::IsA(object, "WN-PN-nazwa_geograficzna")) ||
             CategoryNameIs(R::Head(object)->GetLexemeId(), CP1250("I-PNOUN0_świat"))))
            R::Become(*this, prep, "I-EPREP_in");
        // The prepositions whose meaning the object's case decides ("z domu":
        // from the house, "z bratem": with the brother), when no class chose.
        if ((prep->GetLexemeId() & 0xF0000000) == 0x10000000) {
            struct CaseRow {
                const char* polish;
                int objectCase;
                const char* english;
            };
            static const CaseRow caseRows[] = {
                {"z", ID_F_GEN, "I-EPREP_from"},      {"ze", ID_F_GEN, "I-EPREP_from"},
                {"z", ID_F_INSTR, "I-EPREP_with"},    {"ze", ID_F_INSTR, "I-EPREP_with"},
                {"o", ID_F_LOC, "I-EPREP_about"},     {"po", ID_F_LOC, "I-EPREP_after"},
                {"za", ID_F_INSTR, "I-EPREP_behind"}, {"za", ID_F_ACC, "I-EPREP_for"},
                {"w", ID_F_LOC, "I-EPREP_in"},        {"we", ID_F_LOC, "I-EPREP_in"},
                {"na", ID_F_LOC, "I-EPREP_on"},       {"przed", ID_F_INSTR, "I-EPREP_before"},
                {"pod", ID_F_INSTR, "I-EPREP_under"}, {"nad", ID_F_INSTR, "I-EPREP_over"},
                {"od", ID_F_GEN, "I-EPREP_from"},     {"do", ID_F_GEN, "I-EPREP_to"},
            };
            const std::string lemma = LemmaOfIdent(polishPrep);
            for (const CaseRow& row : caseRows)
                if (lemma == row.polish && objectCase == row.objectCase) {
                    R::Become(*this, prep, row.english);
                    break;
                }
        }
        // 4. "w pokoju": in the room.
        const int w = R::Id("I-PPREP-w");
        if (w && polishPrep == w && R::Is(object, CP1250("I-PN-pokój")))
            R::Become(*this, R::Head(object), "I-ENOUN0_room");
    }

    // 5. A verbal noun after a preposition is a gerund.
    if (object) {
        if (CParseTree* head = R::Head(object); R::IsExactly(head, ID_ODS_NOUN))
            head->SetMorphValue(ID_VB_FORM, R::kEnglishGerForm);
        // The object's forms narrowed to the case the preposition governs.
        if (const int value = CaseToRestrict(object, governed)) RestrictMorphFormsDownHeads(object, ID_CASE, value);
    }

    return TransferChildren(pp);
}

CParseTree* CPolEngTransfer::TransferAdjectivePhrase(CParseTree* adjp) {
    if (!adjp) return nullptr;
    // "trzecie co do wielkości miasto": the ordinal ranks by size, "the
    // third largest city"; the superlative heads the phrase.
    for (CParseTree* child : adjp->GetChildren())
        if (child && child->IsCategoryA(ID_AP) && child->HasSyntRole(ID_MOD) &&
            child->GetText() == CP1250("co do wielkości"))
            if (CParseTree* rank = adjp->FindChildByRole(ID_PRED)) {
                CParseTree* largest = R::NewWord("large", ID_ADJ0, ID_PRED);
                if (!largest) break;
                largest->SetMorphValue(ID_GRADE, ID_F_GR_SUP);
                rank->SetSyntRole(ID_MOD);
                if (!adjp->ReplaceChild(child, largest, true)) delete largest;
                break;
            }
    // "jak" before an adjective has no English word.
    for (CParseTree* child : adjp->GetChildren())
        if (child && child->IsCategoryA(ID_ADV0) && child->HasSyntRole(ID_MOD) && R::Is(child, "I-PADVP-jak")) {
            adjp->RemoveChild(child, true);
            break;
        }
    // An active participle with its own object or phrase after it acts as a
    // verb: the -ing form of its verb, even where the dictionary gives the
    // participle a word of its own ("siedzący przy oknie": sitting at the
    // window).
    if (CParseTree* participle = adjp->FindChildByRole(ID_PRED);
        participle && participle->IsLeaf() && participle->GetCategory() == ID_IMSC_ADJ &&
        !R::IsUntranslated(participle->GetLexemeId())) {
        bool complement = false;
        for (CParseTree* child : adjp->GetChildren())
            complement = complement || (child && child != participle && !ParseTreeTools::IsRemoved(child) &&
                                        (child->IsCategoryA(ID_PP) || child->IsCategoryA(ID_NP)));
        const int base = complement ? GetDerivationBaseOf(participle->GetLexemeId()) : 0;
        if (base && !R::IsUntranslated(base)) {
            participle->SetCategory(ID_VERB);
            participle->SetMorphValue(ID_VB_FORM, R::kEnglishGerForm);
            TransferLeafAs(participle, base);
        }
    }
    // "napisana przez Toma": "przez" after a passive participle names the
    // doer, "by", whatever the doer is.
    // The participle is then the past participle of its verb ("namalowany
    // przez Marka": painted by Mark).
    if (CParseTree* participle = adjp->FindChildByRole(ID_PRED);
        participle && participle->IsLeaf() && participle->GetCategory() == ID_IMSB_ADJ) {
        bool doer = false;
        for (CParseTree* child : adjp->GetChildren())
            if (R::IsExactly(child, ID_PP) && child->HasSyntRole(ID_MOD))
                if (CParseTree* prep = child->FindChild(ID_PREP, ID_PRED); R::Is(prep, "I-PPREP-przez")) {
                    R::Become(*this, prep, "I-EPREP_by");
                    doer = true;
                }
        CLanguageModule* source = GetSourceLanguageModule();
        CLexicon* lexicon = source ? source->GetLexicon() : nullptr;
        const int lexeme = participle->GetLexemeId();
        const int verbBase = doer && lexicon && lexeme && (lexeme & static_cast<int>(0xF0000000u)) == source->GetLanguageId()
                                 ? lexicon->GetDerivationBase(lexeme, 0)
                                 : 0;
        const int base = verbBase ? (verbBase | source->GetLanguageId() | 0x200000) : 0;
        if (base && !R::IsUntranslated(base)) {
            participle->SetCategory(ID_VERB);
            participle->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            TransferLeafAs(participle, base);
        }
    }
    return TransferChildren(adjp);
}

CParseTree* CPolEngTransfer::TransferAdverbPhrase(CParseTree* ap) {
    if (!ap) return nullptr;
    const int grade = ap->GetMorphValue(ID_GRADE);
    if (grade == ID_F_GR_SUP && R::Is(ap, "I-PADV-najbardziej")) R::Become(*this, R::Head(ap), "I-EADV0_most");
    if (R::Is(ap, CP1250("I-PADV-więcej"))) {
        if (grade == ID_F_GR_COMP) R::Become(*this, R::Head(ap), "I-EADV0_more");
        else if (grade == ID_F_GR_SUP) R::Become(*this, R::Head(ap), "I-EADV0_most");
    }
    // "im ... tym": the ... the.
    if (CParseTree* conjunction = ap->FindChild(R::kConjPod, ID_MOD);
        conjunction && (R::Is(conjunction, "I-PCONJ-im") || R::Is(conjunction, "I-PCONJ-tym")))
        R::Become(*this, conjunction, "I-EDEF-ART_the");
    // "jak zwykle": as usual.
    if (CParseTree* as = ap->FindChild(ID_ADV0, ID_PRED); as && R::Is(as, "I-PADVP-jak")) {
        CParseTree* usual = ap->FindChild(ID_AP, ID_MOD);
        if (R::Is(usual, "I-PADV-zwykle")) R::Become(*this, as, "I-EADV0_as");
    }
    return TransferChildren(ap);
}

CParseTree* CPolEngTransfer::TransferDeterminerPhrase(CParseTree* dp) {
    if (!dp) return nullptr;
    CParseTree* parent = dp->GetParent();

    // 1. "swój" in a noun phrase agrees with the nearest verbal ancestor.
    if (R::Is(dp, CP1250("I-PDETP-swój")) && R::IsExactly(parent, ID_NP)) {
        for (CParseTree* ancestor = parent; ancestor; ancestor = ancestor->GetParent()) {
            if (ancestor->IsCategoryA(ID_VERB) && ancestor->GetMorphValue(ID_PERSON) != 0 &&
                ancestor->GetMorphValue(ID_NUMBER) != 0) {
                SetPossessiveDeterminer(R::Head(dp), ancestor);
                break;
            }
        }
    }

    // 2. Possessive determiners, and pronouns when standing alone under a VP.
    if (CParseTree* head = dp->FindChildByRole(ID_PRED) ? R::Head(dp) : nullptr; parent && head) {
        struct Row {
            const char* polish;
            const char* pronoun;
            const char* determiner;
        };
        static const Row rows[] = {
            {CP1250("I-PDETP-mój"), "I-EPRON0_mine", "I-EDET0_my"},
            {CP1250("I-PDETP-twój"), "I-EPRON0_yours", "I-EDET0_your"},
            {"I-PDETP-nasz", "I-EPRON0_ours", "I-EDET0_our"},
            {"I-PDETP-wasz", "I-EPRON0_yours", "I-EDET0_your"},
            {"I-PDETP-ich", "I-EPRON0_theirs", "I-EDET0_their"},
        };
        const bool alone = R::IsExactly(parent, ID_VP);
        for (const Row& row : rows)
            if (R::Is(head, row.polish)) {
                R::Become(*this, head, alone ? row.pronoun : row.determiner);
                break;
            }
    }

    // 3. "ten sam": the same.
    CParseTree* inner = dp->FindChild(ID_DP, ID_PRED);
    CParseTree* same = dp->FindChild(ID_ADJP, ID_MOD);
    if (R::Is(inner, "I-PDETP-ten") && R::Is(same, "I-PADJ-sam")) {
        R::Become(*this, R::Head(inner), "I-EDEF-ART_the");
        R::Become(*this, R::Head(same), "I-EDET0_same");
    }

    return TransferChildren(dp);
}

void CPolEngTransfer::SetPossessiveDeterminer(CParseTree* determiner, CParseTree* antecedent) {
    if (!determiner || !antecedent) return;
    const int number = antecedent->GetMorphValue(ID_NUMBER);
    const int person = antecedent->GetMorphValue(ID_PERSON);
    const int gender = antecedent->GetMorphValue(ID_GENDER);
    const char* word = nullptr;
    const char* lexeme = nullptr;
    if (number == ID_F_SING) {
        if (person == ID_F_FIRST_P) word = "my", lexeme = "I-EDET0_my";
        else if (person == ID_F_SECOND_P) word = "your", lexeme = "I-EDET0_your";
        else if (person == ID_F_THIRD_P) {
            if (IsMasculine(gender)) word = "his", lexeme = "I-EDET0_his";
            else if (gender == ID_F_FEM) word = "her", lexeme = "I-EDET0_her";
            else if (gender == ID_F_NEUT) word = "its", lexeme = "I-EDET0_its";
        }
    } else {
        if (person == ID_F_FIRST_P) word = "our", lexeme = "I-EDET0_our";
        else if (person == ID_F_SECOND_P) word = "your", lexeme = "I-EDET0_your";
        else if (person == ID_F_THIRD_P) word = "their", lexeme = "I-EDET0_their";
    }
    if (!word) return;
    ReplaceLexeme(determiner, false, word, R::Id(lexeme));
}

// The word rules of the Polish pre-parse: context tests on an ambiguous word
// and its neighbours that keep or remove readings of a part of speech.
#include "PolPreParseRules.h"

#include <algorithm>

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolWordList.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <initializer_list>
#include <utility>

namespace {

using R = CPolPreParseReadings;

bool Has(const CParseTree* node, int category) { return R::HasReadingOfCategory(node, category); }
bool HasV(const CParseTree* node, int category, int key, int value) {
    return R::HasReadingWithValue(node, category, key, value);
}
bool HasLex(const CParseTree* node, int lexemeId) { return R::HasReadingWithLexeme(node, lexemeId); }
void Keep(CParseTree* node, int category) { R::KeepReadingsOfCategory(node, category); }
void Remove(CParseTree* node, int category) { R::RemoveReadingsOfCategory(node, category); }

// The id of a lexeme ident or concept name, resolved at each use; ERROR (1)
// when no module knows it.
int Ident(const char* name) { return GetCategoryId(name, nullptr); }

// Some reading has the lexeme of the ident; false for an unknown ident.
bool HasIdent(const CParseTree* node, const char* name) {
    const int id = Ident(name);
    return id != kCategoryError && HasLex(node, id);
}

// Numerals that the lexicon also has as adverbs of no use.
bool IsNumeralNotAdverb(const CString& text) { return text == "trzy" || text == CP1250("tysiąc"); }

// Deletes the readings of the lexeme named so while another reading
// remains.
void RemoveLexeme(CParseTree* node, const char* name) {
    if (!node) return;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    for (size_t k = 0; k < readings.size() && readings.size() > 1;) {
        if (readings[k] && GetCategoryName(readings[k]->GetLexemeId()) == name) {
            CSyntForm* gone = readings[k];
            readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(k));
            if (node->GetSyntForm() == gone) node->SetSyntForm(readings.front());
            delete gone;
        } else {
            ++k;
        }
    }
}

// The first reading's lexeme is-a the concept or lexeme the name stands for.
bool FirstLexemeIsA(const CParseTree* node, const char* name) {
    const int lexeme = CPolPreParseRules::FirstLexeme(node);
    const int ancestor = Ident(name);
    return lexeme != 0 && ancestor != kCategoryError && IsCategoryA(lexeme, ancestor);
}

// The first reading of the node has key = value in some form.
bool FirstReadingHas(const CParseTree* node, int key, int value) {
    return node && !node->GetSyntFormsConst().empty() && node->GetSyntFormsConst().front()->HasMorphValue(key, value);
}

bool IsDetNounMatch(int type) { return type == ID_F_DET_NOUN || type == ID_F_AMB_MATCH; }

}  // namespace

CPolPreParseRules::CPolPreParseRules(MatchTypeFunction matchType) : m_matchType(std::move(matchType)) {}

int CPolPreParseRules::FirstLexeme(const CParseTree* node) {
    if (!node || node->GetSyntFormsConst().empty()) return 0;
    return node->GetSyntFormsConst().front()->GetLexemeId();
}

int CPolPreParseRules::FirstCategory(const CParseTree* node) {
    if (!node || node->GetSyntFormsConst().empty()) return 0;
    return node->GetSyntFormsConst().front()->GetCategory();
}

bool CPolPreParseRules::TextIs(int k, const char* text) const { return W(k)->GetOwnText() == text; }

int CPolPreParseRules::MatchType(CParseTree* a, CParseTree* b) const { return m_matchType ? m_matchType(a, b) : 0; }

bool CPolPreParseRules::ApplyWordRules(std::vector<CParseTree*>& words, int i, const CString& receivedText) {
    if (i < 0 || i >= static_cast<int>(words.size()) || !words[static_cast<size_t>(i)]) return true;
    m_words = &words;
    m_i = i;
    m_receivedText = receivedText;

    AfterAuxiliary();
    ListedNouns();
    SpecialCases();
    SemiModal();
    VerbAfterPreposition();
    VerbOrNounAfterDeterminer();
    PrepositionWord();
    VerbOrNounAfterNegationOrAdverb();
    PronounOrDeterminer();
    NounOrAdverb();
    PastOfBe();
    NoImperativeBeforeFiniteVerb();
    ParticipleAfterComma();
    const bool goOn = WordTable();

    m_words = nullptr;
    return goOn;
}

void CPolPreParseRules::ParticipleAfterComma() {
    CParseTree* w = W(m_i);
    if (m_i == 0 || m_i + 1 >= Count() || !Has(w, ID_IMSC_ADJ) || !Has(w, ID_ADJ0)) return;
    if (FirstLexeme(W(m_i - 1)) != ID_COMMA) return;
    CParseTree* next = W(m_i + 1);
    if (Has(next, ID_PREP) || Has(next, ID_NOUN)) Keep(w, ID_IMSC_ADJ);
}

// "był", "była", "było", "byli", "były" are the past of "być" unless a noun
// follows that the word can qualify and another word can be the verb
// ("moja była żona mieszka ...": the former wife); the
// noun ("była": an ex-wife) and the adjective would otherwise stop the
// noun phrase before them from closing.
void CPolPreParseRules::PastOfBe() {
    CParseTree* w = W(m_i);
    const CString& text = w->GetOwnText();
    if (!(text == CP1250("był") || text == CP1250("była") || text == CP1250("było") || text == "byli" ||
          text == CP1250("były")))
        return;
    if (!Has(w, ID_AUX)) return;
    const bool nounAfter = m_i + 1 < Count() && (Has(W(m_i + 1), ID_NOUN) || Has(W(m_i + 1), ID_ADJ));
    bool otherVerb = false;
    for (int k = 0; k < Count(); ++k)
        if (k != m_i && W(k) && Has(W(k), ID_VERB)) otherVerb = true;
    if (!nounAfter || !otherVerb) Keep(w, ID_AUX);
}

// An imperative stands before its object or an adverb, not right before a
// finite verb: "Sklep jest po drugiej stronie" is the shop, not the
// imperative of "sklepać". The word keeps its other readings; one that is
// only a verb keeps them all.
void CPolPreParseRules::NoImperativeBeforeFiniteVerb() {
    CParseTree* w = W(m_i);
    if (m_i + 1 >= Count() || !W(m_i + 1) || !HasV(w, ID_VERB, ID_VB_FORM, ID_F_IMP_FORM) || !Has(w, ID_NOUN)) return;
    const CParseTree* next = W(m_i + 1);
    for (const CSyntForm* reading : next->GetSyntFormsConst())
        if (!reading || !(IsCategoryA(reading->GetCategory(), ID_VERB) || IsCategoryA(reading->GetCategory(), ID_AUX)))
            return;
    if (HasV(next, ID_VERB, ID_VB_FORM, ID_F_IMP_FORM) || HasV(next, ID_VERB, ID_VB_FORM, ID_F_INF_FORM)) return;
    RemoveReadingsWithValue(w, ID_VERB, ID_VB_FORM, ID_F_IMP_FORM);
}

// A base-form verb reading after an auxiliary is not a finite verb.
void CPolPreParseRules::AfterAuxiliary() {
    CParseTree* w = W(m_i);
    if (m_i > 0 && Has(W(m_i - 1), ID_AUX) && Has(w, ID_VERB) && !Has(w, ID_MODAL) &&
        !HasV(w, ID_VERB, ID_VB_FORM, ID_F_INF_FORM) &&
        (HasV(w, ID_VERB, ID_TENSE, ID_F_PAST) || HasV(w, ID_VERB, ID_TENSE, ID_F_PRESENT)) &&
        HasV(w, ID_VERB, ID_VB_FORM, ID_F_BASE_FORM))
        Remove(w, ID_VERB);
}

// Words whose noun (or other) readings are too rare to keep.
void CPolPreParseRules::ListedNouns() {
    CParseTree* w = W(m_i);
    // A capitalised word at the start of a sentence is the same word.
    CString text = w->GetOwnText();
    text.MakeLower();
    // Every word the branches below compare the text with, "trzy" and
    // "tysiąc" of IsNumeralNotAdverb too: another word takes none of them
    // but the first.
    static const CPolWordList kListed = {
        "Powódź", "albo", "cała", "całe", "cały", "całą", "czemu", "dane", "danych", "danymi", "idę", "jedna",
        "kopalni", "kopie", "lub", "mam", "miał", "miały", "mieli", "mieszka", "mieć", "mieść", "muzyka", "niż",
        "od", "ode", "okularach", "okularami", "okulary", "okularów", "opadła", "potem", "powódź", "rano", "sam",
        "schodach", "schodami", "schody", "schodów", "spodnie", "szachach", "szachami", "szachy", "szachów",
        "szybko", "tam", "trzeciej", "trzy", "tysiąc", "warto", "wszystko", "złoty"};
    if (!kListed.Contains(text)) {
        if (HasIdent(w, "I-PN-czysta")) Remove(w, ID_NOUN0);
        return;
    }
    auto is = [&text](std::initializer_list<const char*> list) {
        for (const char* t : list)
            if (text == t) return true;
        return false;
    };
    if (HasIdent(w, "I-PN-czysta") ||
        is({CP1250("miał"), "miały", "mieszka", "tam", CP1250("złoty"), "od", "ode", "sam", "szybko", "potem",
            "warto"})) {
        Remove(w, ID_NOUN0);
    } else if (is({"muzyka"})) {
        RemoveReadingsWithValue(w, ID_NOUN0, ID_CASE, ID_F_GEN);
    } else if (is({"rano"})) {
        RemoveReadingsWithValue(w, ID_NOUN0, ID_GENDER, ID_F_FEM);
    } else if (is({"okulary", CP1250("okularów"), "okularach", "okularami"})) {
        RemoveReadingsWithValue(w, ID_NOUN0, ID_POSSIBLE_NUMB, ID_F_POSSIBLE_BOTH);
        RemoveLexeme(w, "I-PNOUN0_okular");
    } else if (is({"dane", "danych", "danymi"})) {
        // A plural noun of its own spelt as the plural of a rarer one: the
        // glasses and the data rather than eyepieces and "dana".
        RemoveLexeme(w, "I-PNOUN0_dana");
    } else if (is({"kopie"})) {
        // Copies (or the verb), not the old threescore "kopa" nor "kop".
        RemoveLexeme(w, "I-PNOUN0_kopa");
        RemoveLexeme(w, "I-PNOUN0_kop");
    } else if (is({"schody", "schodach", "schodami", "schodów"})) {
        RemoveLexeme(w, CP1250("I-PNOUN0_schód"));
    } else if (is({"szachy", "szachach", "szachami", "szachów"})) {
        RemoveLexeme(w, "I-PNOUN0_szach");
    } else if (is({"czemu"}) && !(m_i > 0 && Has(W(m_i - 1), ID_PREP))) {
        // "Czemu płaczesz?": why; the dative of "co" follows a preposition
        // ("dzięki czemu", "ku czemu").
        Remove(w, ID_PRON0);
    } else if (is({CP1250("cały"), CP1250("cała"), CP1250("całe"), CP1250("całą")}) && Has(w, ID_ADJ0)) {
        // "Cały dzień", "całą noc": the adjective, not the surname.
        RemoveLexeme(w, CP1250("I-PPN_Cała"));
    } else if (is({"wszystko"})) {
        // The pronoun ("wiem wszystko", "wszystko jest gotowe"); the adverb
        // reading of the lexicon is a rare colloquial use.
        Remove(w, ID_ADV0);
    } else if (IsNumeralNotAdverb(text)) {
        // Numerals, not the adverbs the lexicon also has of their spelling.
        Remove(w, ID_ADV0);
    } else if (is({"kopalni", CP1250("opadła")})) {
        Remove(w, ID_ADJ0);
    } else if (is({CP1250("idę")})) {
        Remove(w, ID_PN);
    } else if (is({"trzeciej"})) {
        // "o trzeciej": the hour after a preposition, as "o drugiej", whose
        // noun comes first of itself; "trzeciej nocy": the ordinal.
        if (m_i > 0 && Has(W(m_i - 1), ID_PREP))
            Remove(w, ID_ADJ0);
        else
            RemoveLexeme(w, "I-PNOUN0_trzecia");
    } else if (is({CP1250("powódź"), CP1250("Powódź")})) {
        // The flood, not the imperative of "powodzić się".
        Remove(w, ID_VERB);
    } else if (is({"spodnie"})) {
        // Trousers, not the rare adjective "spodni" (lower).
        Remove(w, ID_ADJ0);
    } else if (is({"jedna"})) {
        // The numeral, never a verb "jednać" in the third person.
        Remove(w, ID_VERB);
    } else if (is({"lub", "albo"})) {
        Keep(w, kConjSzer);
    } else if (is({CP1250("niż")})) {
        Remove(w, ID_VERB);
        Remove(w, ID_NOUN0);
    } else if (is({"mam", CP1250("mieć"), "mieli", CP1250("mieść")})) {
        RemoveReadingsWithValue(w, ID_VERB, ID_VB_FORM, ID_F_IMP_FORM);
        Remove(w, ID_NOUN0);
    }
}

void CPolPreParseRules::SpecialCases() {
    CParseTree* w = W(m_i);
    const int n = Count();
    if (HasIdent(w, CP1250("I-PN-małe")) && Has(w, ID_ADJ0)) {
        // A sentence-initial subject of the next verb is the noun.
        if (m_i == 0 && n > 1 && MatchType(w, W(1)) == ID_F_SUBJ_VERB)
            Remove(w, ID_ADJ0);
        else
            Remove(w, ID_NOUN0);
    } else if (TextIs(m_i, CP1250("właśnie"))) {
        Keep(w, ID_ADV0);
    } else if (Has(w, ID_ADJ0) && m_i + 1 < n && W(m_i + 1)->GetText() == CP1250("co do wielkości")) {
        // "trzecie co do wielkości miasto": the ordinal, not the verb "trzeć"
        // (the words after it are one phrase by now).
        Keep(w, ID_ADJ0);
    } else if (TextIs(m_i, CP1250("dużo")) &&
               Has(w, ID_NUM) && m_i + 1 < n && HasV(W(m_i + 1), ID_NOUN0, ID_CASE, ID_F_GEN)) {
        // "Mam dużo pracy": the quantity of the genitive after it (a lot
        // of work), not an adverb of the verb.
        Keep(w, ID_NUM);
    } else if (HasIdent(w, CP1250("I-PV-kłamać"))) {
        if (TextIs(m_i, CP1250("kłam")))
            Remove(w, ID_VERB);
        else
            Remove(w, ID_NOUN0);
    }
}

// A semi-modal reading stays only when the next verb is an infinitive.
void CPolPreParseRules::SemiModal() {
    CParseTree* w = W(m_i);
    if (!Has(w, ID_SEMI_MODAL) || !Has(w, ID_VERB)) return;
    for (int k = m_i + 1; k < Count(); ++k) {
        if (!Has(W(k), ID_VERB)) continue;
        if (HasV(W(k), ID_VERB, ID_VB_FORM, ID_F_INF_FORM))
            Keep(w, ID_SEMI_MODAL);
        else
            Remove(w, ID_SEMI_MODAL);
        return;
    }
    Remove(w, ID_SEMI_MODAL);
}

void CPolPreParseRules::VerbAfterPreposition() {
    CParseTree* w = W(m_i);
    if (m_i > 0 && Has(W(m_i - 1), ID_PREP) && Has(w, ID_VERB)) {
        // An unambiguous verb rules out the preposition before it.
        if (w->GetSyntForms().size() <= 1)
            Remove(W(m_i - 1), ID_PREP);
        else
            Remove(w, ID_VERB);
    }
}

void CPolPreParseRules::VerbOrNounAfterDeterminer() {
    CParseTree* w = W(m_i);
    if (m_i > 0 && Has(W(m_i - 1), ID_DET0) && Has(w, ID_VERB) && Has(w, ID_NOUN0)) {
        if (IsDetNounMatch(MatchType(W(m_i - 1), w)))
            Remove(w, ID_VERB);
        else
            Remove(w, ID_NOUN0);
    }
}

// No preposition before punctuation or before a plain-grade adverb or adjective.
void CPolPreParseRules::PrepositionWord() {
    CParseTree* w = W(m_i);
    if (!Has(w, ID_PREP)) return;
    const bool hasNext = m_i < Count() - 1;
    if (hasNext && Has(W(m_i + 1), ID_DELIM)) Remove(w, ID_PREP);
    // "za dużo", "za duży": an adverb of degree before a plain adverb or
    // adjective. A word that is only a preposition stays one ("w dużym
    // mieście"), and so does any before an adjective with its noun after it.
    const bool nounAfter = m_i + 2 < Count() && Has(W(m_i + 2), ID_NOUN);
    if (hasNext && Has(w, ID_ADV) && (Has(W(m_i + 1), ID_ADV) || (Has(W(m_i + 1), ID_ADJ) && !nounAfter)) &&
        FirstReadingHas(W(m_i + 1), ID_GRADE, ID_F_GR_REG))
        Remove(w, ID_PREP);
}

void CPolPreParseRules::VerbOrNounAfterNegationOrAdverb() {
    CParseTree* w = W(m_i);
    if (m_i > 0 && Has(w, ID_VERB) && Has(w, ID_NOUN0)) {
        if (Has(W(m_i - 1), ID_NEG_ADV))
            Remove(w, ID_NOUN);
        else if (Has(W(m_i - 1), ID_ADV))
            PreferNounReadings(w);
    }
}

// After an adverb the verb readings go last, but they stay:
// "teraz działa" (now it works) needs them, and the parser tries them
// when the noun leaves the sentence in fragments.
void CPolPreParseRules::PreferNounReadings(CParseTree* w) {
    std::vector<CSyntForm*>& readings = w->GetSyntForms();
    std::stable_partition(readings.begin(), readings.end(),
                          [](const CSyntForm* r) { return !r || !IsCategoryA(r->GetCategory(), ID_VERB); });
    w->SetSyntForm(readings.front());
}

void CPolPreParseRules::PronounOrDeterminer() {
    CParseTree* w = W(m_i);
    // "dwa lata temu", "tydzień temu" (the pass has lower-cased the text):
    // after a time span "temu" is the
    // adverb "ago", which keeping the pronoun here would delete before the
    // word table's entry for it could keep it.
    // (Before a noun in the dative it is the demonstrative: "stawić czoła
    // temu wyzwaniu".)
    auto datNext = [this] {
        return m_i + 1 < Count() &&
               (HasV(W(m_i + 1), ID_NOUN0, ID_CASE, ID_F_DAT) || HasV(W(m_i + 1), ID_ADJ0, ID_CASE, ID_F_DAT));
    };
    if (m_i > 0 && Has(w, ID_ADV0) && w->GetOwnText() == "temu" && !datNext() &&
        (Has(W(m_i - 1), ID_NOUN0) || (m_i >= 2 && Has(W(m_i - 2), ID_CARD_NUM)))) {
        Keep(w, ID_ADV0);
        return;
    }
    if (Has(w, ID_PRON0) && Has(w, ID_DET0)) {
        if (m_i < Count() - 1 && Has(W(m_i + 1), ID_NOUN0))
            Keep(w, ID_DET0);
        else
            Keep(w, ID_PRON0);
    }
}

void CPolPreParseRules::NounOrAdverb() {
    CParseTree* w = W(m_i);
    if (Has(w, ID_NOUN0) && Has(w, ID_ADV0) && m_i < Count() - 1 &&
        (Has(W(m_i + 1), ID_ADV0) || Has(W(m_i + 1), ID_NOUN0)))
        Remove(w, ID_NOUN0);
}

bool CPolPreParseRules::WordTable() {
    CParseTree* w = W(m_i);
    const int i = m_i;
    const int n = Count();
    const bool hasPrev = i > 0;
    const bool hasNext = i < n - 1;
    CParseTree* prev = hasPrev ? W(i - 1) : nullptr;
    CParseTree* next = hasNext ? W(i + 1) : nullptr;
    const CString& text = w->GetOwnText();
    const bool afterComma = hasPrev && FirstLexeme(prev) == ID_COMMA;
    // The branches of lexemes, which a word of any spelling may take.
    auto biegly = [&] {
        if ((hasPrev && (HasIdent(prev, CP1250("I-PV-być")) || HasIdent(prev, CP1250("I-PV-będę")))) ||
            (hasNext && HasIdent(next, "I-PPREP-w")))
            Keep(w, ID_ADJ0);
        else
            Keep(w, ID_VERB);
    };
    auto isOdd = [w] {
        const int odd = Ident("I-PN-nieparzysta");
        return odd != kCategoryError && FirstLexeme(w) == odd;
    };
    auto lex32 = [&] {
        if (hasNext && Has(next, ID_NOUN) && afterComma) Keep(w, ID_DET0);
    };
    // Every word the other branches compare the text with: another word
    // takes only the branches of lexemes, in their order.
    static const CPolWordList kListed = {
        "ale", "bez", "ci", "co", "czasem", "czy", "dzisiaj", "dziś", "gra", "gram", "im", "jak", "jaka", "jaką",
        "je", "jego", "jutro", "koło", "lat", "lata", "lecz", "ma", "mamy", "może", "nie", "nim", "od", "olej",
        "polska", "powieść", "poza", "płaszcz", "płaszcze", "rad", "samo", "stara", "tak", "temu", "to", "twierdzę",
        "tylko", "w", "wczoraj", "wieży", "wieżę", "za", "żyć"};
    if (!kListed.Contains(text)) {
        if (HasIdent(w, CP1250("I-PV-biegły")))
            biegly();
        else if (isOdd())
            Remove(w, ID_NOUN);
        else if (HasLex(w, kLex32))
            lex32();
        return true;
    }
    auto is = [&text](const char* t) { return text == t; };

    if (is("to")) return RuleTo();
    if (is("ci")) {
        RuleCi();
    } else if (is("ale")) {
        Keep(w, afterComma ? kConjRown : ID_PART);
    } else if (is("za")) {
        // "za drogie" (too dear): before an adjective that heads nothing,
        // also the adverb.
        const bool loneAdjective = hasNext && Has(next, ID_ADJ) && !Has(next, ID_NOUN) &&
                                   (i + 2 >= n || !Has(W(i + 2), ID_NOUN));
        // "jest za drogi" (too dear, not behind a road), "jest za młody na
        // to": after a form of "być", before the end of the clause or a
        // preposition, also a word that is a noun as well, which is then
        // the adjective.
        const bool closingAdjective = hasPrev && hasNext && Has(prev, ID_AUX) && Has(next, ID_ADJ) &&
                                      (i + 2 >= n || Has(W(i + 2), ID_DELIM) || Has(W(i + 2), ID_PREP));
        if (closingAdjective) Keep(next, ID_ADJ);
        // (A numeral that is also an adverb counts as the numeral: "za trzy
        // dni".)
        if (hasNext && ((Has(next, ID_ADV) && !IsNumeralNotAdverb(next->GetOwnText())) || loneAdjective || closingAdjective))
            Remove(w, ID_PREP);
        else
            Remove(w, ID_ADV0);
    } else if (is("olej")) {
        if (hasNext && HasV(next, ID_PER_PRON, ID_CASE, ID_F_ACC))
            Remove(w, ID_NOUN0);
        else
            Remove(w, ID_VERB);
    } else if (is("co")) {
        RuleCo();
    } else if (HasIdent(w, CP1250("I-PV-biegły"))) {
        biegly();
    } else if (is(CP1250("płaszcz")) || is(CP1250("płaszcze"))) {
        // "się" counts only when a word follows it.
        if (i < n - 2 && HasIdent(next, CP1250("I-PPART-się")))
            Remove(w, ID_NOUN0);
        else
            Remove(w, ID_VERB);
    } else if (is("nim") || is("nie")) {
        if (hasPrev && Has(prev, ID_PREP))
            Keep(w, ID_PER_PRON);
        else
            Remove(w, ID_PER_PRON);
    } else if (is("jego")) {
        for (int k = i + 1; k < n && (Has(W(k), ID_ADJ0) || Has(W(k), ID_NOUN0)); ++k) {
            if (Has(W(k), ID_NOUN0) && IsDetNounMatch(MatchType(w, W(k)))) {
                Keep(w, ID_DET0);
                break;
            }
        }
    } else if (is("ma")) {
        // The possessive "ma" (my) is poetic; at the start of a sentence it
        // is so only when another word can be the verb ("Ma duży dom" has
        // a house).
        bool otherVerb = false;
        for (int k = 0; k < n; ++k)
            if (k != i && Has(W(k), ID_VERB)) otherVerb = true;
        Keep(w, (i == 0 && otherVerb) || HasLex(prev, kLexBe) ? ID_DET0 : ID_VERB);
    } else if (is(CP1250("powieść"))) {
        if (hasPrev && hasNext && Has(prev, ID_DET0) && Has(next, ID_VERB)) Remove(w, ID_VERB);
    } else if (is("polska")) {
        // The capitalised word in mid-sentence is the country.
        if (i == 0 || m_receivedText == "Polska")
            Remove(w, ID_ADJ0);
        else
            Remove(w, ID_NOUN0);
    } else if (is("lecz")) {
        Keep(w, afterComma ? kConjRown : ID_VERB);
    } else if (is(CP1250("może"))) {
        if (hasNext && TextIs(i + 1, CP1250("może"))) {
            Keep(w, ID_ADV0);
            Keep(next, ID_VERB);
        }
        // "Czy może pan mówić wolniej?": after the question word, before a
        // polite subject and an infinitive, the modal.
        const bool politeModal = hasPrev && hasNext && i + 2 < n &&
                                 (prev->GetOwnText() == "czy" || prev->GetOwnText() == "Czy") &&
                                 (HasIdent(next, "I-PN-pan") || HasIdent(next, "I-PN-pani")) &&
                                 FirstReadingHas(W(i + 2), ID_VB_FORM, ID_F_INF_FORM);
        if (politeModal)
            Keep(w, ID_VERB);
        else if ((hasNext && FirstReadingHas(next, ID_VB_FORM, ID_F_NNP_FORM)) || i == 0)
            Keep(w, ID_ADV0);
    } else if (is("w")) {
        // "w większym rozmiarze": the preposition; the abbreviation of
        // "wiek" is written with its full stop ("XX w.").
        if (!(hasNext && FirstLexeme(next) == ID_PERIOD)) Keep(w, ID_PREP);
    } else if (is("gra")) {
        if ((hasNext && Has(next, ID_PREP)) || (hasPrev && Has(prev, ID_NOUN)))
            Keep(w, ID_VERB);
        else
            Keep(w, ID_NOUN);
    } else if (is("mamy")) {
        // "Mamy przyszły": the mothers, when the next word is a verb that
        // agrees with them; not before "czas" ("Mamy czas": we have time),
        // whose predicative reading has no number.
        if (i == 0 && n > 1 && HasV(next, ID_VERB, ID_NUMBER, ID_F_PLURAL))
            KeepReadingsWithValue(w, ID_NOUN, ID_NUMBER, ID_F_PLURAL);
        else
            Keep(w, ID_VERB);
    } else if (is("tylko")) {
        Keep(w, afterComma ? kConjRown : ID_ADV0);
    } else if ((is("jaka") || is(CP1250("jaką"))) && Has(w, ID_DET)) {
        // "Jaka jest ...": the question word, not the yak.
        Remove(w, ID_NOUN0);
    } else if (is("jutro")) {
        Keep(w, hasNext && FirstCategory(next) == ID_AUX ? ID_NOUN0 : ID_ADV0);
    } else if ((is("wczoraj") || is("dzisiaj") || is(CP1250("dziś")) || is("czasem")) && Has(w, ID_ADV0) &&
               !(hasPrev && (Has(prev, ID_PREP) || Has(prev, ID_DET) || Has(prev, ID_ADJ)))) {
        // "Gdzie byłeś wczoraj?": a day named after a verb says when;
        // "czasem" is "sometimes" but after a preposition ("z czasem").
        Keep(w, ID_ADV0);
    } else if (is("jak")) {
        Remove(w, ID_NOUN0);
        // "Jak się pan czuje?": a question that opens with it asks how.
        // ("Jak się masz?" keeps its own reading; before "się" and a polite
        // "pan" it asks how too.)
        const bool politeNext = i + 2 < n && (HasIdent(W(i + 2), "I-PN-pan") || HasIdent(W(i + 2), "I-PN-pani"));
        if (i == 0 && FirstLexeme(W(n - 1)) == ID_QUESTION && (!(hasNext && Has(next, ID_PER_PRON)) || politeNext))
            Keep(w, ID_ADV0);
        else if ((hasNext && Has(next, ID_PER_PRON)) || afterComma)
            Keep(w, kConjPod);
        else
            Keep(w, ID_ADV0);
    } else if (is("samo")) {
        Keep(w, hasPrev && TextIs(i - 1, "tak") ? ID_ADV0 : ID_ADJ0);
    } else if (is("czy")) {
        if (i == 0 && FirstLexeme(W(n - 1)) == ID_QUESTION)
            Keep(w, kPartPyt);
        else if (i == 0)
            Keep(w, kConjRown);
        else if (afterComma || IsCategoryA(FirstCategory(prev), ID_VERB))
            Keep(w, kConjPod);
        else
            Keep(w, kConjRown);
    } else if (is("rad")) {
        // Only from the fourth word on.
        Keep(w, i > 2 && (FirstLexeme(prev) == kLexBe || FirstLexeme(W(i - 2)) == kLexBe) ? ID_ADJ0 : ID_NOUN0);
    } else if (is("bez") || is("poza") || is(CP1250("koło")) || is("od")) {
        // (Also the noun before a verb that is no noun: "Koło zmieniło
        // świat", the wheel.)
        if ((n == i + 2 && IsCategoryA(FirstCategory(next), ID_DELIM)) || i == n - 1 ||
            (hasPrev && MatchType(prev, w) == ID_F_ADJ_NOUN) ||
            (hasNext && Has(next, ID_VERB) && !Has(next, ID_NOUN0) && !Has(next, ID_ADJ0)))
            Keep(w, ID_NOUN0);
        else
            Keep(w, ID_PREP);
    } else if (is("gram")) {
        Keep(w, hasNext && Has(next, ID_PREP) ? ID_VERB : ID_NOUN0);
    } else if (is(CP1250("żyć"))) {
        if (hasPrev && (Has(prev, ID_DET) || Has(prev, ID_NUM))) Keep(w, ID_NOUN0);
        Keep(w, ID_VERB);
    } else if (is(CP1250("wieżę")) || is(CP1250("wieży"))) {
        const char* animate = CP1250("WN-PN-byt_ożywiony");
        if ((hasPrev && (Has(prev, ID_PER_PRON) || FirstLexemeIsA(prev, animate))) ||
            (hasNext && (Has(next, ID_PER_PRON) || FirstLexemeIsA(next, animate))))
            Remove(w, ID_NOUN0);
    } else if (is(CP1250("twierdzę"))) {
        if (i < n - 2 && Has(next, ID_SEP_DELIM) && Has(W(i + 2), kConjPod)) {
            Keep(w, ID_VERB);
        } else if ((hasPrev && (Has(prev, ID_DET) || Has(prev, ID_NUM))) || (hasNext && Has(next, ID_VERB))) {
            Keep(w, ID_NOUN0);
        }
        Keep(w, ID_VERB);
    } else if (is("tak")) {
        RuleTak();
    } else if (is("im")) {
        if (i == 0)
            Keep(w, kConjPod);
        else
            Remove(w, kConjPod);
    } else if (isOdd()) {
        Remove(w, ID_NOUN);
    } else if (HasLex(w, kLex32)) {
        lex32();
    } else if (is("stara")) {
        if ((hasNext && HasLex(next, kLex25)) || (hasPrev && HasLex(prev, kLex25)))
            Keep(w, ID_VERB);
        else
            Remove(w, ID_VERB);
    } else if (is("je")) {
        if (hasPrev && Has(prev, ID_PER_PRON)) Remove(w, ID_PER_PRON);
        bool otherVerb = false;
        for (int k = 0; k < n && !otherVerb; ++k) otherVerb = k != i && Has(W(k), ID_VERB);
        if (!otherVerb) Remove(w, ID_PER_PRON);
        Remove(w, ID_VERB);
    } else if (is("temu")) {
        if (i >= 2 && Has(W(i - 2), ID_CARD_NUM)) Keep(w, ID_ADV0);
    } else if (is("lata") || is("lat")) {
        if (hasPrev && Has(prev, ID_CARD_NUM)) {
            Remove(w, ID_VERB);
            RemoveReadingsWithValue(w, ID_NOUN0, kGenderLex, ID_F_NEUT);
        }
    }
    return true;
}

// "ci": determiner before "wszyscy", ", którzy" or a masculine-personal
// plural noun in the nominative or vocative; the pronoun elsewhere.
void CPolPreParseRules::RuleCi() {
    CParseTree* w = W(m_i);
    const int i = m_i;
    const int n = Count();
    if (i < n - 2 && FirstLexeme(W(i + 1)) == ID_COMMA && TextIs(i + 2, CP1250("którzy"))) {
        Keep(w, ID_DET0);
    } else if (i < n - 1 && TextIs(i + 1, "wszyscy")) {
        Keep(w, ID_DET0);
    } else if (i == n - 1) {
        Keep(w, ID_PER_PRON);
    } else if (Has(W(i + 1), ID_NOUN0)) {
        const CSyntForm* noun = nullptr;
        for (const CSyntForm* reading : W(i + 1)->GetSyntFormsConst()) {
            if (reading->GetCategory() == ID_NOUN0) {
                noun = reading;
                break;
            }
        }
        const bool personalPlural = noun && noun->HasMorphValue(ID_NUMBER, ID_F_PLURAL) &&
                                    (noun->HasMorphValue(ID_CASE, ID_F_NOM) || noun->HasMorphValue(ID_CASE, ID_F_VOC)) &&
                                    noun->HasMorphValue(ID_GENDER, kFMos);
        Keep(w, personalPlural ? ID_DET0 : ID_PER_PRON);
    } else {
        Keep(w, ID_PER_PRON);
    }
}

// "co": a preposition before time words ("co tydzień"), the pronoun at the
// start or before a verb, otherwise not a preposition.
void CPolPreParseRules::RuleCo() {
    CParseTree* w = W(m_i);
    const int i = m_i;
    const int n = Count();
    bool timeWord = false;
    if (i < n - 1)
        for (const char* t : {"za", CP1250("tydzień"), CP1250("miesiąc"), CP1250("dzień"), "rok"})
            timeWord = timeWord || TextIs(i + 1, t);
    if (timeWord)
        Keep(w, ID_PREP);
    else if (i == 0 || (i < n - 1 && Has(W(i + 1), ID_VERB)) ||
             (i < n - 2 && Has(W(i + 1), ID_PART) && Has(W(i + 2), ID_VERB)))
        Keep(w, ID_PRON0);
    else
        Remove(w, ID_PREP);
}

// "tak": the adverb before a verb, a particle, a comma, "samo" or an
// adjective ("w tak małym mieszkaniu"), after a verb, before an adverb and
// at the end; the conjunction otherwise.
void CPolPreParseRules::RuleTak() {
    CParseTree* w = W(m_i);
    const int i = m_i;
    const int n = Count();
    const bool hasNext = i < n - 1;
    if (hasNext) {
        CParseTree* next = W(i + 1);
        if (IsCategoryA(FirstCategory(next), ID_VERB) || FirstCategory(next) == ID_PART ||
            FirstLexeme(next) == ID_COMMA || TextIs(i + 1, "samo") || IsCategoryA(FirstCategory(next), ID_ADJ)) {
            Keep(w, ID_ADV0);
            return;
        }
    }
    if (i > 0 && IsCategoryA(FirstCategory(W(i - 1)), ID_VERB))
        Keep(w, ID_ADV0);
    else if ((hasNext && Has(W(i + 1), ID_ADV0)) || !hasNext)
        Keep(w, ID_ADV0);
    else
        Keep(w, kConjRown);
}

// "to": a conjunction after the comma of a conditional clause (which ends
// the word's processing); before "nie" and a noun with no verb between them,
// the copula "jest" goes in after "nie" and "to" is the determiner.
bool CPolPreParseRules::RuleTo() {
    CParseTree* w = W(m_i);
    const int i = m_i;
    if (i > 0 && FirstLexeme(W(i - 1)) == ID_COMMA) {
        // As stored: a capitalised first word does not match.
        for (const char* t : {CP1250("jeśli"), "skoro", "gdy", CP1250("jeżeli"), "kiedy"}) {
            if (TextIs(0, t)) {
                Keep(w, kConjPod);
                return false;
            }
        }
    }

    int negPos = -1;
    int nounPos = -1;
    bool verbSeen = false;
    for (int k = i + 1; k < Count(); ++k) {
        if (negPos == -1 && HasIdent(W(k), "I-PADVP-nie")) negPos = k;
        if (nounPos == -1 && Has(W(k), ID_NOUN0)) nounPos = k;
        if (!verbSeen) verbSeen = Has(W(k), ID_VERB);
        if (verbSeen) break;  // the insertion can no longer apply
        if (negPos != -1 && nounPos != -1 && (negPos == Count() - 1 || !Has(W(negPos + 1), ID_VERB))) {
            CParseTree* noun = W(nounPos);
            if (!InsertCopula(negPos + 1)) return true;
            if (!noun->GetSyntForms().empty()) {
                std::vector<CMorphForm*>& forms = noun->GetSyntForms().front()->GetMorphForms();
                if (!forms.empty()) forms.front()->SetValue(ID_CASE, ID_F_DAT);
            }
            Keep(w, ID_DET0);
            return true;
        }
    }
    return true;
}

bool CPolPreParseRules::InsertCopula(int index) {
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = direction && direction->source == kPolishLanguageId ? GetSourceLanguageModule()
                                                                                    : GetTargetLanguageModule();
    CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
    if (!tagger) return false;
    CParseTree* node = new CParseTree();
    tagger->AnalyseWord("jest", node);
    // A node without readings would break the later steps, which read each
    // word's first reading.
    if (node->GetSyntForms().empty()) {
        delete node;
        return false;
    }
    m_words->insert(m_words->begin() + index, node);
    return true;
}

// The feminine of Polish person nouns after a woman subject and a copula.
#include "EngPolFeminineNoun.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"
#include "LiteralIdCache.h"

#include <memory>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

constexpr int kPolishLexicalGender = 0x10100067;   // GENDER-LEX

int Id(const char* ident) { return g_literalIds.Get(ident); }

bool IsKnown(int id) { return id != kCategoryError && id != 0; }

bool EndsWith(const std::string& text, const char* ending) {
    const std::string e(ending);
    return text.size() > e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// The lexeme of the word's feminine noun reading; 0 when it has none.
int FeminineNounLexeme(const std::string& word) {
    std::unique_ptr<CParseTree> probe(PT::CreateWordNode(word.c_str(), ID_NOUN, 0, false));
    if (!probe) return 0;
    for (CSyntForm* reading : probe->GetSyntForms())
        if (reading && IsCategoryA(reading->GetCategory(), ID_NOUN) && reading->GetLexemeId() != 0 &&
            reading->HasMorphValue(ID_GENDER, ID_F_FEM) && reading->HasMorphValue(ID_NUMBER, ID_F_SING))
            return reading->GetLexemeId();
    return 0;
}

// The lemma of a Polish lexeme ident ("I-PNOUN0_lekarz" -> "lekarz").
std::string LemmaOf(int lexemeId) {
    const CString name = GetCategoryName(lexemeId);
    if (!name.GetString() || std::string(name.GetString()).rfind("I-P", 0) != 0) return {};
    return LemmaOfIdent(lexemeId);
}

bool IsSingular(CParseTree* leaf) { return leaf && leaf->GetMorphValue(ID_NUMBER) != ID_F_PLURAL; }

// A woman: "ona", or a feminine noun of a person ("matka", "siostra").
bool IsWoman(CParseTree* np) {
    CParseTree* head = PT::FindHeadLeaf(np);
    if (!head || PT::IsRemoved(head) || !IsSingular(head) || head->GetMorphValue(ID_GENDER) != ID_F_FEM)
        return false;
    if (head->IsCategoryA(ID_PER_PRON)) return true;
    // "pani White": the title before a name.
    const std::string lemma = LemmaOf(head->GetLexemeId());
    if (lemma == "pani" || lemma == "panna") return true;
    const int person = Id("WN-EN-person");
    const int english = PT::GetOriginalLexeme(head);
    return IsKnown(person) && english && IsCategoryA(english, person);
}

bool IsCopula(CParseTree* verb) {
    const int english = PT::GetOriginalLexeme(verb);
    if (!english) return false;
    for (const char* ident : {"I-EAUX_be", "I-EVERB_be", "I-EVERB_become"})
        if (IsKnown(Id(ident)) && english == Id(ident)) return true;
    return false;
}

// Gives the predicate noun the feminine lexeme; its case and number stay.
void MakeFeminine(CParseTree* noun) {
    const int personal = Id("F-MOS");
    if (!noun || PT::IsRemoved(noun) || !noun->IsCategoryA(ID_NOUN) || !IsSingular(noun) || !IsKnown(personal) ||
        noun->GetMorphValueRaw(kPolishLexicalGender) != personal)
        return;
    const std::string feminine = EngPolFeminine::FeminineOf(LemmaOf(noun->GetLexemeId()));
    if (feminine.empty()) return;
    const int lexeme = FeminineNounLexeme(feminine);
    if (!lexeme) return;
    PT::SetLexeme(noun, lexeme);
    noun->SetMorphValue(ID_GENDER, ID_F_FEM);
    noun->SetMorphValue(kPolishLexicalGender, ID_F_FEM);
}

// "married" of a woman is "zamężna", of a man "żonaty".
void MakeFeminineAdjective(CParseTree* adjective) {
    if (!adjective || PT::IsRemoved(adjective) || !adjective->IsCategoryA(ID_ADJ)) return;
    if (LemmaOf(adjective->GetLexemeId()) != platform::FromUtf8("żonaty")) return;
    const int lexeme = PT::LookupLexeme(platform::FromUtf8("zamężny").c_str(), ID_ADJ, 0, 0, false);
    if (IsKnown(lexeme)) PT::SetLexeme(adjective, lexeme);
}

} // namespace

std::string EngPolFeminine::FeminineOf(const std::string& lemma) {
    if (lemma.empty() || lemma.find(' ') != std::string::npos) return {};
    // Feminines not made by an ending.
    static const struct {
        const char* masculine;  // UTF-8
        const char* feminine;
    } kIrregular[] = {
        {"przyjaciel", "przyjaciółka"}, {"kolega", "koleżanka"}, {"Polak", "Polka"},
        {"Niemiec", "Niemka"},          {"Amerykanin", "Amerykanka"}, {"wdowiec", "wdowa"},
    };
    std::string candidate;
    for (const auto& pair : kIrregular)
        if (lemma == platform::FromUtf8(pair.masculine)) candidate = platform::FromUtf8(pair.feminine);
    if (candidate.empty()) {
        if (EndsWith(lemma, "nik"))          // prawnik -> prawniczka
            candidate = lemma.substr(0, lemma.size() - 1) + "czka";
        else if (EndsWith(lemma, "ca"))      // sprzedawca -> sprzedawczyni
            candidate = lemma.substr(0, lemma.size() - 2) + "czyni";
        else if (EndsWith(lemma, "sta"))     // artysta -> artystka
            candidate = lemma.substr(0, lemma.size() - 1) + "ka";
        else if (EndsWith(lemma, "arz"))     // lekarz -> lekarka
            candidate = lemma.substr(0, lemma.size() - 1) + "ka";
        else if (EndsWith(lemma, "a") || EndsWith(lemma, "ec"))
            return {};
        else                                 // nauczyciel -> nauczycielka
            candidate = lemma + "ka";
    }
    return FeminineNounLexeme(candidate) ? candidate : std::string();
}

void EngPolFeminine::ApplyToClause(CParseTree* clause) {
    if (!clause || PT::IsRemoved(clause)) return;
    CParseTree* subject = PT::FindChild(clause, ID_NP, ID_SUBJ);
    // "She wants to be a lawyer": the infinitive clause has the subject of
    // the clause it completes.
    for (CParseTree* outer = clause; !subject && outer && outer->HasSyntRole(ID_PRED_COMP);) {
        outer = PT::FindAncestorOfCategory(outer, ID_SNT);
        subject = outer ? PT::FindChild(outer, ID_NP, ID_SUBJ) : nullptr;
    }
    // "Moja matka, która jest nauczycielką": the który of a relative clause
    // is the woman it stands for.
    if (subject && !IsWoman(subject) && LemmaOf(PT::FindHeadLeaf(subject) ? PT::FindHeadLeaf(subject)->GetLexemeId() : 0) ==
                                             platform::FromUtf8("który")) {
        CParseTree* relative = clause;
        while (relative->GetParent() && relative->GetParent()->IsCategoryA(ID_SNT) && !relative->HasSyntRole(ID_MOD))
            relative = relative->GetParent();
        if (CParseTree* antecedent = relative->GetParent();
            antecedent && relative->HasSyntRole(ID_MOD) && antecedent->IsCategoryA(ID_NP))
            subject = antecedent;
    }
    if (!subject || !IsWoman(subject)) return;
    for (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED); vp; vp = PT::FindChild(vp, ID_VP, ID_PRED)) {
        CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED);
        if (!verb || !IsCopula(verb)) continue;
        MakeFeminineAdjective(PT::FindHeadLeaf(PT::FindChild(vp, ID_ADJP, ID_COMPL)));
        CParseTree* predicate = PT::FindChild(vp, ID_NP, ID_OBJ);
        if (!predicate) continue;
        MakeFeminine(PT::FindHeadLeaf(predicate));
        // "a lawyer and a writer": each noun phrase of a list joined by a
        // conjunction.
        bool list = false;
        for (CParseTree* child : predicate->GetChildren())
            list = list || (child && !PT::IsRemoved(child) && !child->IsCategoryA(ID_NP) &&
                            child->HasSyntRole(ID_CONJUNCT));
        for (CParseTree* member : predicate->GetChildren())
            if (list && member && !PT::IsRemoved(member) && member->IsCategoryA(ID_NP))
                MakeFeminine(PT::FindHeadLeaf(member));
    }
}

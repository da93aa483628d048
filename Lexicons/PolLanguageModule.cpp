// The Polish language module.
#include "PolLanguageModule.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "ModuleCategoryTables.h"
#include "PolLexicon.h"
#include "SemanticDictionary.h"

#include <cstring>
#include <utility>

namespace {

// Turns the Polish word-class numbers, prefixes and semantic class ids into the ids the rest of
// the program works with, and loads the Polish data. The constructor sorts the prefix table, which
// all instances share, and ident resolution depends on that order. An ident text passes from its
// prefix to a class number, from there to a category, and with its lemma to a lexeme id. A
// semantic class id passes through its offset in a range to a concept ident.
constexpr int kPolishWordClassCount = 16;

// Indexed by word-class number, so the order must stay that of the numbers in the prefix table.
// Numbers 12 and 13 repeat the categories of 3 and 5.
const int kPolishWordClasses[kPolishWordClassCount] = {
    ID_NOUN0, ID_VERB, ID_ADJ0, ID_ADV0, ID_PER_PRON, ID_NUM, ID_PREP, ID_CONJ0,
    ID_PART, ID_EXCLAM, ID_PRON0, ID_DET0, ID_ADV0, ID_NUM, ID_CONTRACTION, ID_ACRONYM,
};

// The categories idents name by word-class number.
const int kIdentCategories[kPolishWordClassCount] = {
    ID_NOUN, ID_VERB, ID_ADJ, ID_ADV, ID_PER_PRON, ID_NUM, ID_PREP, ID_CONJ,
    ID_PART, ID_EXCLAM, ID_PRON, ID_DET, ID_ADV, ID_NUM, ID_CONTRACTION, ID_ACRONYM,
};

// In static order; the first constructor sorts it in place (longest prefix
// first), which later constructors leave unchanged.
CWordClassPrefix g_wordClassPrefixes[CPolLanguageModule::kWordClassPrefixCount] = {
    {0, "N", 1},      {1, "V", 1},     {2, "ADJ", 3},   {3, "ADV", 3},   {5, "NUM", 3},  {4, "PPRON", 5},
    {10, "PRON", 4},  {11, "DETP", 4}, {12, "ADVP", 4}, {13, "NUMP", 4}, {6, "PREP", 4}, {7, "CONJ", 4},
    {8, "PART", 4},   {9, "EXCL", 4},  {14, "CONTR", 5}, {15, "ACR", 3},
};

// A stable exchange sort: a pair is exchanged only when the later row is
// strictly longer, so rows of equal length keep their order.
void SortPrefixes() {
    constexpr int n = CPolLanguageModule::kWordClassPrefixCount;
    // A longer row moves one place forward in a pass, so 15 passes bring even the last of the 16
    // rows to the front.
    for (int pass = 0; pass < n - 1; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (g_wordClassPrefixes[i + 1].length > g_wordClassPrefixes[i].length)
                std::swap(g_wordClassPrefixes[i], g_wordClassPrefixes[i + 1]);
}

// SEM-BYT-Y .. SEM-NAZWA-GEOGRAFICZNA-Y and the same -N values.
constexpr int kFirstClassY = 0x1010003F;
// The two ranges do not touch: Y ends at 0x10100060 and N runs from 0x10100068 to 0x10100089. The
// seven ids between them belong to neither.
constexpr int kFirstClassN = 0x10100068;
constexpr int kClassCount = 34;
// Indexed by the offset of a class id in its range, so the order must follow the ids.
const char* const kConceptIdentsUtf8[kClassCount] = {
    "WN-PN-byt", "WN-PN-abstrakcja", "WN-PN-odsłownik", "WN-PN-informacja", "WN-PN-okres_czasu",
    "WN-PN-zjawisko_metereologiczne", "WN-PN-zjawisko_atmosferyczne", "WN-PN-żywioł", "WN-PN-instytucja",
    "WN-PN-byt_fizyczny", "WN-PN-byt_nieożywiony", "WN-PN-materia", "WN-PN-cząstka_elementarna",
    "WN-PN-pierwiastek", "WN-PN-płyn", "WN-PN-gaz", "WN-PN-substancja_chemiczna", "WN-PN-inna_materia",
    "WN-PN-obiekt", "WN-PN-produkt", "WN-PN-urządzenie", "WN-PN-narzędzie", "WN-PN-byt_ożywiony",
    "WN-PN-roślina", "WN-PN-zwierzę", "WN-PN-człowiek", "WN-PN-inna_istota", "WN-PN-część",
    "WN-PN-część_rośliny", "WN-PN-część_ciała", "WN-PN-zbiorowość", "WN-PN-zbiorowość_ludzi",
    "WN-PN-zbiorowość_zwierząt", "WN-PN-nazwa_geograficzna",
};

}  // namespace

CPolLanguageModule::CPolLanguageModule()
    : CLanguageModuleBase(kPolishLanguageId, 'P', "Pol", g_polishCategoryTable, kPolishCategoryCount,
                          kPolishWordClasses, kPolishWordClassCount) {
    // Without the sort the row "N" would be met before "NUM" and "NUMP" and would take their
    // idents.
    SortPrefixes();
}

// Everything the module owns is deleted once, by the members' owners.
CPolLanguageModule::~CPolLanguageModule() = default;

const CWordClassPrefix* CPolLanguageModule::GetWordClassPrefixes() { return g_wordClassPrefixes; }

int CPolLanguageModule::GetIdentCategory(int number) {
    if (number < 0 || number >= kPolishWordClassCount)
        return 0;
    return kIdentCategories[number];
}

CString CPolLanguageModule::GetWordClassName(int number) {
    // The table is searched by number because, once sorted, a row's position is not its class
    // number.
    for (const CWordClassPrefix& row : g_wordClassPrefixes)
        if (row.number == number)
            return CString(row.prefix);
    return CString();
}

// Both ranges lead to the same ident: 0x10100042 and 0x1010006B each have offset 3 and give
// "WN-PN-informacja".
int CPolLanguageModule::GetSemanticConceptId(int semanticClassId) {
    int i = -1;
    if (semanticClassId >= kFirstClassY && semanticClassId < kFirstClassY + kClassCount)
        i = semanticClassId - kFirstClassY;
    else if (semanticClassId >= kFirstClassN && semanticClassId < kFirstClassN + kClassCount)
        i = semanticClassId - kFirstClassN;
    if (i < 0)
        return 0;
    return GetConceptIdOfIdent(CP1250(kConceptIdentsUtf8[i]));
}

// For "VZ-" and a lemma the category is ID_VERB, the reflexive constraint is set, and the lemma
// after the dash is looked up.
int CPolLanguageModule::ResolveIdent(const char* text, const CConstraintList* constraints) {
    if (!text)
        return kCategoryError;
    CConstraintList local;
    int category = 0;
    if (text[0] == 'V') {
        category = ID_VERB;
        if (std::strncmp(text, "VZ-", 3) == 0)
            local.push_back({ID_REFL, ID_F_REFL_Y});
        else if (std::strncmp(text, "VN-", 3) == 0)
            local.push_back({ID_REFL, ID_F_REFL_N});
    } else {
        if (!std::strchr(text, '-'))
            return kCategoryError;
        // The first row whose prefix begins the text (longest prefixes come
        // first); a text that no prefix begins resolves to nothing.
        int number = -1;
        for (const CWordClassPrefix& row : g_wordClassPrefixes)
            if (std::strncmp(text, row.prefix, static_cast<size_t>(row.length)) == 0) {
                number = row.number;
                break;
            }
        if (number < 0)
            return kCategoryError;
        category = GetIdentCategory(number);
        if (category == kCategoryUnavail || category == kCategoryError)
            return category;
    }
    // Only the first dash separates, so a lemma may contain dashes itself.
    const char* dash = std::strchr(text, '-');
    if (!dash)
        return kCategoryError;
    // The caller's constraints are added to the reflexive one from the prefix and do not replace
    // it.
    if (constraints)
        for (const CCategoryConstraint& pair : *constraints)
            local.push_back(pair);
    return FindLexemeId(dash + 1, category, local.empty() ? nullptr : &local);
}

int CPolLanguageModule::Load(const CString& folder, int flags) {
    // Has to come first, since the lexicon and the semantic data below are opened from m_dataDir.
    BeginLoad(folder);

    if (flags & LOAD_LEXICON) {
        auto* lexicon = new CPolLexicon(m_dataDir);
        LoadLexiconAndSemantics(lexicon, [lexicon] { return lexicon->Load(); }, "Polish",
                                [this] { return std::make_unique<CSemanticDb>(m_dataDir, "Pol"); });
    }

    return FinishLoad(flags);
}

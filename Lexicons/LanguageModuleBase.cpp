// The shared part of the language modules: own category table and index,
// id-space answers, ident resolution and the loading of the phrase data.
#include "LanguageModuleBase.h"

#include "CException.h"
#include "LanguageDirection.h"
#include "Lexicon.h"
#include "LexiconCached.h"
#include "ModuleFactories.h"
#include "MorphForm.h"
#include "MorphStore.h"
#include "ParseTree.h"
#include "Path.h"
#include "PhraseDatabase.h"
#include "PhraseDictionary.h"
#include "SemanticNet.h"
#include "StrException.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A printable message of an engine exception, which is deleted.
CString TakeMessage(CException* e) {
    // Starts empty, so that the text is valid even if the exception supplies no message. The
    // caller must not touch the exception after this call.
    char text[512] = "";
    e->GetErrorMessage(text, sizeof text);
    e->Delete();
    return CString(text);
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Values a reading's form holds; every constraint pair must be one of them.
using FormValues = std::vector<std::pair<int, int>>;

// A key that the form lacks fails the whole test, and an empty constraint list is met by any form.
bool FormHolds(const FormValues& form, const CConstraintList& constraints) {
    for (const CCategoryConstraint& c : constraints) {
        const auto it = std::find_if(form.begin(), form.end(), [&](const auto& kv) { return kv.first == c.key; });
        if (it == form.end() || it->second != c.value)
            return false;
    }
    return true;
}

bool FormHolds(const CMorphForm& form, const CConstraintList& constraints) {
    for (const CCategoryConstraint& c : constraints)
        if (form.GetValue(c.key) != c.value)
            return false;
    return true;
}

}  // namespace

// Deletes the strategy held so far with the deleter that was noted when it was set, then notes the
// current deleter for the new one. Passing the strategy already held doesn't delete it.
void FeatureStrategyHolder::Reset(CFeatureStrategy* strategy) {
    if (m_strategy && m_strategy != strategy && m_deleter)
        m_deleter(m_strategy);
    m_strategy = strategy;
    m_deleter = strategy ? GetFeatureStrategyDeleter() : nullptr;
}

// One lexeme in one category, as found without a tagger. The forms stay empty unless
// ReadingsFromLexicon is asked for them.
struct CLanguageModuleBase::Reading {
    int lexemeId = 0;
    int category = 0;
    std::vector<FormValues> forms;
};

// The category table and the word classes are kept as pointers and must outlive the module. The
// table needs count + 1 rows, since BuildCategoryIndex also reads the row after the counted ones.
CLanguageModuleBase::CLanguageModuleBase(int languageId, char letter, const char* code, const CCategoryEntry* table,
                                         int count, const int* wordClasses, int wordClassCount)
    : m_languageId(languageId), m_letter(letter), m_categoryTable(table), m_languageCode(code),
      m_wordClasses(wordClasses), m_wordClassCount(wordClassCount), m_categoryCount(count) {
    BuildCategoryIndex();
}

CLanguageModuleBase::~CLanguageModuleBase() {
    // The global strategy must not outlive the module that owns it.
    if (g_featureStrategy && g_featureStrategy == m_strategy.Get())
        SetFeatureStrategy(nullptr);
    // The tagger reads the lexicon: it goes first.
    m_tagger.reset();
}

// Builds two views of the table: copies of the rows placed by the index part of their id, for
// lookups by id, and pointers sorted by name, for the binary search in LookUpName. Indexes that no
// row claims keep an empty entry with id 0.
void CLanguageModuleBase::BuildCategoryIndex() {
    m_categoryIndex.assign(static_cast<size_t>(m_categoryCount) + 1, CCategoryEntry{0, "", 0, 0});
    if (!m_categoryTable)
        return;
    for (int i = 0; i < m_categoryCount; ++i) {
        const CCategoryEntry& row = m_categoryTable[i];
        const int index = GetIdIndex(row.id);
        if (index < m_categoryCount)
            m_categoryIndex[static_cast<size_t>(index)] = row;
    }
    // The extra row goes into the last slot, which IsOwnCategoryId doesn't accept as a category
    // but GetCategoryEntry can return.
    m_categoryIndex[static_cast<size_t>(m_categoryCount)] = m_categoryTable[m_categoryCount];
    m_categoryByName.clear();
    m_categoryByName.reserve(static_cast<size_t>(m_categoryCount));
    for (int i = 0; i < m_categoryCount; ++i)
        m_categoryByName.push_back(&m_categoryTable[i]);
    // The stable sort keeps rows of equal name in table order, so a search by name finds the first
    // of them.
    std::stable_sort(m_categoryByName.begin(), m_categoryByName.end(),
                     [](const CCategoryEntry* a, const CCategoryEntry* b) { return std::strcmp(a->name, b->name) < 0; });
}

const CCategoryEntry& CLanguageModuleBase::GetCategoryEntry(int index) const {
    // An index out of range falls back to entry 2, or to the last slot if the table is shorter;
    // the reference returned is valid for any input.
    if (index < 0 || index > m_categoryCount)
        index = std::min(2, m_categoryCount);
    return m_categoryIndex[static_cast<size_t>(index)];
}

// The language bits and the sub-kind must both match, so an own category of another module is
// refused even if its index would fit here.
bool CLanguageModuleBase::IsOwnCategoryId(int id) const {
    constexpr int kOwnMask = kLanguageMask | kSubKindMask;
    return (id & kOwnMask) == (m_languageId | kSubKindOwnCategory) && GetIdIndex(id) < m_categoryCount;
}

// ---- names and ids ----------------------------------------------------------

int CLanguageModuleBase::NameToId(const char* name, bool searchBuiltIn, const CConstraintList* constraints) {
    if (!name)
        return kCategoryError;
    // Transfer and generation rules ask for the same few hundred names for
    // every word; the answers depend only on the module's loaded data.
    // The key is built in a buffer kept between calls (no allocation for
    // the names asked again and again).
    std::string& key = m_nameKey;
    key.clear();
    // The flag is part of the key because the same name may resolve differently when the built-in
    // table is searched first.
    key.push_back(searchBuiltIn ? 'B' : '-');
    key.append(name);
    if (constraints) {
        // A name can't contain a NUL, so this separator keeps the raw constraint bytes from being
        // read as part of the name. It also tells an empty list from no list at all.
        key.push_back('\0');
        for (const CCategoryConstraint& pair : *constraints) {
            key.append(reinterpret_cast<const char*>(&pair.key), sizeof pair.key);
            key.append(reinterpret_cast<const char*>(&pair.value), sizeof pair.value);
        }
    }
    // Must run before the search, or an id resolved from replaced data could be returned.
    CheckNamesOfCurrentData();
    if (auto it = m_nameIds.find(key); it != m_nameIds.end())
        return it->second;
    // Resolving may ask for other names, which reuse the buffer.
    std::string owned = key;
    const int id = LookUpName(name, searchBuiltIn, constraints);
    // Failures are kept as well, so an unknown name is looked up once until the memo is emptied.
    m_nameIds.emplace(std::move(owned), id);
    return id;
}

// Tries the name spaces in a fixed order: built-in categories if wanted, concepts ("WN-" and the
// module's letter), idents ("I-" and the letter), and last the module's own categories. Idents
// skip the built-in table, which is scanned row by row.
int CLanguageModuleBase::LookUpName(const char* name, bool searchBuiltIn, const CConstraintList* constraints) {
    if (searchBuiltIn && !StartsWith(name, "I-")) {
        for (const CCategoryEntry& e : g_categoryTable)
            if (std::strcmp(e.name, name) == 0)
                return e.id;
    }
    // The tests run from left to right and stop at the first mismatch, so a name shorter than the
    // prefix is not read past its end.
    if (name[0] == 'W' && name[1] == 'N' && name[2] == '-' && name[3] == m_letter) {
        if (!m_semantics)
            return kCategoryError;
        // Concepts carry the language nibble like every id of the module.
        const int id = m_semantics->GetId(name + 4);
        // The two error codes are passed on untouched; adding the language bits would make them
        // look like ids.
        return id == kCategoryError || id == kCategoryUnavail ? id : (id | m_languageId);
    }
    // An ident with the letter of another language isn't resolved here and goes on to the search
    // by category name.
    if (name[0] == 'I' && name[1] == '-' && name[2] == m_letter)
        return ResolveIdent(name + 3, constraints);
    // The row's own id: the static order is not the index order, so the
    // position in the table would name a neighbour.
    const auto row = std::lower_bound(m_categoryByName.begin(), m_categoryByName.end(), name,
                                      [](const CCategoryEntry* e, const char* n) { return std::strcmp(e->name, n) < 0; });
    if (row != m_categoryByName.end() && std::strcmp((*row)->name, name) == 0)
        return (*row)->id;
    return kCategoryError;
}

// The reverse of NameToId. Concepts are tested before the sub-kind, and their language bits are
// stripped again by GetIdIndex. What can't be named gives the text "ERROR!", not an empty string.
CString CLanguageModuleBase::IdToName(int id) {
    if (IsConceptId(id)) {
        if (!m_semantics)
            return CString("ERROR!");
        return m_semantics->GetName(GetIdIndex(id));
    }
    switch (GetIdSubKind(id)) {
    case kSubKindBuiltIn: {
        // The "::" is needed: the member of the same name would hide the global function and
        // search the module's own table instead of the built-in one.
        const CCategoryEntry* e = ::GetCategoryEntry(GetIdIndex(id));
        return e ? CString(e->name) : CString("ERROR!");
    }
    case kSubKindOwnCategory:
        if (GetIdIndex(id) >= m_categoryCount)
            return CString("ERROR!");
        return CString(m_categoryIndex[static_cast<size_t>(GetIdIndex(id))].name);
    case kSubKindLexeme:
        return GetIdentText(id);
    default:
        return CString("ERROR!");
    }
}

int CLanguageModuleBase::GetIdKind(int id) {
    if (IsConceptId(id))
        return CK_SEMANTIC;
    switch (GetIdSubKind(id)) {
    case kSubKindBuiltIn: {
        const CCategoryEntry* e = ::GetCategoryEntry(GetIdIndex(id));
        return e ? e->kind : 0;
    }
    case kSubKindOwnCategory:
        return GetIdIndex(id) < m_categoryCount ? m_categoryIndex[static_cast<size_t>(GetIdIndex(id))].kind : 0;
    case kSubKindLexeme:
    // Phrases count as lexemes here, although IdToName has no name for them.
    case kSubKindPhrase:
        return CK_LEXEME;
    default:
        return 0;
    }
}

int CLanguageModuleBase::GetWordClassCategory(int wordClass) {
    if (wordClass < 0 || wordClass >= m_wordClassCount)
        return 0;
    return m_wordClasses[wordClass];
}

// The reverse of GetWordClassCategory: the first word class with this category, or -1. The scan is
// linear.
int CLanguageModuleBase::GetWordClassIndex(int categoryId) {
    for (int i = 0; i < m_wordClassCount; ++i)
        if (m_wordClasses[i] == categoryId)
            return i;
    return -1;
}

char* CLanguageModuleBase::FormatIdent(char* buffer, int size, const char* categoryName, const char* lemma) {
    if (!buffer || size <= 0)
        return buffer;
    // m_identFormat must take a character and two strings, in this order. A text too long for the
    // buffer is cut, and still ends with a NUL.
    std::snprintf(buffer, static_cast<size_t>(size), m_identFormat, m_letter, categoryName ? categoryName : "",
                  lemma ? lemma : "");
    return buffer;
}

// Each kind of id has its own source for the answer: the built-in table, the semantic net for
// lexemes, or the parent chain for own categories. An id is always its own ancestor; beyond that a
// concept has none here.
bool CLanguageModuleBase::IsA(int id, int ancestor) {
    if (id == ancestor)
        return true;
    if (IsConceptId(id))
        return false;
    switch (GetIdSubKind(id)) {
    case kSubKindBuiltIn:
        return IsCategoryA(GetIdIndex(id), ancestor);
    case kSubKindLexeme:
        return m_semantics ? m_semantics->IsA(id, ancestor) : false;
    case kSubKindOwnCategory: {
        // Each pair of ids has one slot, picked by the top kOwnIsABits bits of the hash. Pairs
        // that share a slot overwrite each other, so both ids are compared before an answer is
        // used; a negative answer marks an empty slot.
        OwnIsAnswer& kept =
            m_ownIsA[((static_cast<uint32_t>(id) * 0x9E3779B1u) ^ (static_cast<uint32_t>(ancestor) * 0x85EBCA77u)) >>
                     (32 - kOwnIsABits)];
        if (kept.answer >= 0 && kept.id == id && kept.ancestor == ancestor)
            return kept.answer == 1;
        // The climb below changes id, but the answer must be stored under the id that was asked
        // for.
        const int asked = id;
        auto keep = [&](bool answer) {
            kept = {asked, ancestor, static_cast<signed char>(answer ? 1 : 0)};
            return answer;
        };
        // The own parents end outside the table within count steps.
        int steps = 0;
        // Follows parents until the ancestor is found or the chain leaves the module's own table.
        // The step limit ends the loop even if the parents form a cycle; id is then still an own
        // category and the answer is false.
        while (IsOwnCategoryId(id) && id != ancestor && steps++ <= m_categoryCount)
            id = m_categoryIndex[static_cast<size_t>(GetIdIndex(id))].parent;
        if (id == ancestor)
            return keep(true);
        if (id == 0 || IsOwnCategoryId(id))
            return keep(false);
        // A built-in parent answers from the fixed built-in table; another
        // module's category from that module, which may change.
        if (static_cast<unsigned>(id) < static_cast<unsigned>(kBuiltInIdLimit))
            return keep(IsCategoryA(id, ancestor));
        // Not kept in the slot, because the answer depends on another module.
        return IsCategoryA(id, ancestor);
    }
    default:
        return false;
    }
}

// Finds the way from id up to ancestor. For an own category it returns the member of the chain
// directly below the ancestor: with parents A, then B, then C, asking for A and C gives B.
std::vector<int> CLanguageModuleBase::GetRelated(int id, int ancestor) {
    if (IsConceptId(id))
        return {};
    switch (GetIdSubKind(id)) {
    case kSubKindBuiltIn:
        return GetCategoryBranch(GetIdIndex(id), ancestor);
    case kSubKindLexeme: {
        std::vector<int> related;
        if (m_semantics)
            m_semantics->GetRelated(id, ancestor, related);
        return related;
    }
    case kSubKindOwnCategory: {
        auto parentOf = [&](int own) { return m_categoryIndex[static_cast<size_t>(GetIdIndex(own))].parent; };
        int steps = 0;
        // Looks one step ahead, at the parent, so that id stops on the child of the ancestor and
        // not on the ancestor itself.
        while (IsOwnCategoryId(id) && parentOf(id) != ancestor && steps++ <= m_categoryCount)
            id = parentOf(id);
        if (IsOwnCategoryId(id)) {
            if (parentOf(id) == ancestor)
                return {id};
            return {};
        }
        // The chain has left the own table without meeting the ancestor, so the search goes on
        // from the category reached there.
        if (id != 0)
            return GetCategoryBranch(id, ancestor);
        return {};
    }
    default:
        return {};
    }
}

// Tries the whole text first and then the text without its first four characters, the length of
// the "WN-" and letter prefix that LookUpName strips. Unlike the name lookups it reports failure
// as 0.
int CLanguageModuleBase::GetConceptIdOfIdent(const char* ident) {
    if (!m_semantics || !ident)
        return 0;
    int id = m_semantics->GetId(ident);
    if (id == kCategoryError && std::strlen(ident) > 4)
        id = m_semantics->GetId(ident + 4);
    return id == kCategoryError || id == kCategoryUnavail ? 0 : (id | m_languageId);
}

// ---- idents -------------------------------------------------------------------

int CLanguageModuleBase::ResolveIdent(const char* text, const CConstraintList* constraints) {
    if (!text)
        return kCategoryError;
    const char* underscore = std::strchr(text, '_');
    if (!underscore || underscore[1] == 0)
        return kCategoryError;
    const std::string categoryName(text, underscore);
    const int category = GetCategoryId(categoryName.c_str());
    if (category == kCategoryUnavail || category == kCategoryError)
        return kCategoryError;
    return FindLexemeId(underscore + 1, category, constraints);
}

// Returns the first reading of the lemma whose category is the wanted one or lies below it. With
// constraints, a single form has to meet all of them; pairs spread over several forms don't count.
// If there is a tagger, its answer is final and the lexicon is not asked as well.
int CLanguageModuleBase::FindLexemeId(const char* lemma, int category, const CConstraintList* constraints) {
    if (!lemma)
        return kCategoryError;
    if (m_tagger) {
        auto holds = [&](const CSyntForm* reading) {
            if (!reading || !IsCategoryA(reading->GetCategory(), category))
                return false;
            if (!constraints)
                return true;
            for (const CMorphForm* form : reading->GetMorphForms())
                if (form && FormHolds(*form, *constraints))
                    return true;
            return false;
        };
        // The readings the tagger keeps are read in place, without a copy.
        if (const auto* kept = m_tagger->KeptReadings(lemma)) {
            for (const auto& reading : *kept)
                if (holds(reading.get()))
                    return reading->GetLexemeId();
            return kCategoryError;
        }
        // The tagger keeps nothing for this word, so it is analysed onto a temporary node, and
        // only the id leaves this block.
        CParseTree node;
        m_tagger->AnalyseWord(lemma, &node);
        for (const CSyntForm* reading : node.GetSyntForms())
            if (holds(reading))
                return reading->GetLexemeId();
        return kCategoryError;
    }
    // Forms are requested only when there are constraints to check, which saves decoding all the
    // variants.
    for (const Reading& reading : ReadingsFromLexicon(lemma, constraints != nullptr)) {
        if (!IsCategoryA(reading.category, category))
            continue;
        if (!constraints)
            return reading.lexemeId;
        for (const FormValues& form : reading.forms)
            if (FormHolds(form, *constraints))
                return reading.lexemeId;
    }
    return kCategoryError;
}

// Compares addresses only. Data changed in place, or a new object at an old address, goes
// unnoticed, which is why the loading methods call ForgetNames themselves.
void CLanguageModuleBase::CheckNamesOfCurrentData() {
    // Data swapped in by any other way also empties the memo.
    if (m_nameIdsLexicon != m_lexicon.get() || m_nameIdsTagger != m_tagger.get() ||
        m_nameIdsSemantics != m_semantics.get()) {
        ForgetNames();
        m_nameIdsLexicon = m_lexicon.get();
        m_nameIdsTagger = m_tagger.get();
        m_nameIdsSemantics = m_semantics.get();
    }
}

CString CLanguageModuleBase::GetIdentText(int id) {
    // This answer isn't memoized, so the id can be named once a lexicon is there.
    if (!m_lexicon)
        return CString("ERROR!");
    CheckNamesOfCurrentData();
    if (auto it = m_identTexts.find(id); it != m_identTexts.end())
        return it->second;
    char lemma[1024] = "";
    m_lexicon->GetLemma(id, lemma, sizeof lemma);
    int category = 0;
    if (m_tagger) {
        // Both ways give the category of the lexeme; the second decodes it through the morphology
        // store and is used only while there is no tagger.
        category = m_tagger->LexemeCategory(id);
    } else {
        category = CategoryOfLexeme(id);
    }
    const CString categoryName = GetCategoryName(category);
    // "I-" letter category "_" lemma, joined without formatting (both texts
    // up to their first NUL, as "%s" takes them).
    std::string joined = "I-";
    joined += m_letter;
    joined.append(categoryName.GetString(), std::strlen(categoryName.GetString()));
    joined += '_';
    joined.append(lemma, std::strlen(lemma));
    CString text(std::move(joined));
    // A full memo is emptied as a whole instead of dropping single entries. Texts already handed
    // out are copies and not affected.
    if (m_identTexts.size() >= kIdentTextsKept)
        m_identTexts.clear();
    m_identTexts.emplace(id, text);
    return text;
}

// ---- readings without a tagger --------------------------------------------------
// The tagger decodes every lexicon hit of a word through the morphology store;
// until it exists, ident resolution does the same small part of that work here.

const CMorphStore* CLanguageModuleBase::GetMorphStore() {
    // The file is read on first use and tried only once. After a failure the method returns null,
    // without a second error message, until ReplaceLexicon resets the flag.
    if (m_morphStoreTried)
        return m_morphStore.get();
    m_morphStoreTried = true;
    auto store = std::make_unique<CMorphStore>();
    try {
        store->Read(platform::JoinPath(m_dataDir, m_languageCode + "Morph.dat"));
        // The store is handed over only after Read has succeeded, so a partly read one is never
        // used.
        m_morphStore = std::move(store);
    } catch (CException* e) {
        AddLoadError(TakeMessage(e));
    }
    return m_morphStore.get();
}

// An entry of the lexicon holds the word class, the inflection pattern (the
// lexeme's morphology set) and, in the bits above them, its lex code.
void CLanguageModuleBase::GetMorphCodes(int lexemeId, int& set, int& lexCode) {
    int wordClass = 0;
    set = 0;
    lexCode = 0;
    // Only the cached lexicon supplies a lex code. With another kind it stays 0, and without a
    // lexicon the set is 0 too.
    if (auto* cached = dynamic_cast<CCachedLexicon*>(m_lexicon.get()))
        lexCode = cached->GetMorphInfoEx(lexemeId, set, wordClass, lexCode);
    else if (m_lexicon)
        m_lexicon->GetMorphInfo(lexemeId, set, wordClass);
}

// Decodes just the lexeme's own features, with no word form involved; 0 if the lexicon or the
// morphology store is missing.
int CLanguageModuleBase::CategoryOfLexeme(int lexemeId) {
    const CMorphStore* store = m_lexicon ? GetMorphStore() : nullptr;
    if (!store)
        return 0;
    int lexCode = 0;
    int set = 0;
    GetMorphCodes(lexemeId, set, lexCode);
    std::vector<int> lexFeatures, lexValues;
    store->DecodeLexCode(set, lexCode, lexFeatures, lexValues);
    return store->GetCategory(set, lexFeatures, lexValues);
}

// Looks the word up and decodes each hit into a category and, if withForms is set, into forms of
// attribute and value pairs. The result is empty without a lexicon or a morphology store.
std::vector<CLanguageModuleBase::Reading> CLanguageModuleBase::ReadingsFromLexicon(const char* word, bool withForms) {
    std::vector<Reading> readings;
    const CMorphStore* store = m_lexicon ? GetMorphStore() : nullptr;
    if (!store)
        return readings;
    std::vector<int> lexemes, formCodes;
    m_lexicon->LookupWord(word, lexemes, formCodes, 4);
    // The two lists run in parallel, a lexeme and its form code; the shorter length guards against
    // reading past either.
    const size_t n = std::min(lexemes.size(), formCodes.size());
    for (size_t i = 0; i < n; ++i) {
        int lexCode = 0;
        int set = 0;
        GetMorphCodes(lexemes[i], set, lexCode);
        std::vector<int> flexFeatures, flexValues, lexFeatures, lexValues;
        store->DecodeCodes(set, formCodes[i], lexCode, flexFeatures, flexValues, lexFeatures, lexValues);
        const int category = store->GetCategory(set, lexFeatures, lexValues);
        const int index = GetIdIndex(lexemes[i]);
        // Rebuilds the full id from the index, with the language and lexeme bits. Index 0 stays 0,
        // so that it doesn't turn into an id made of bits alone.
        const int lexemeId = index ? (m_languageId | kSubKindLexeme | index) : 0;

        // Hits with the same lexeme and category are merged into one reading that collects the
        // forms of all of them.
        auto it = std::find_if(readings.begin(), readings.end(),
                               [&](const Reading& r) { return r.lexemeId == lexemeId && r.category == category; });
        if (it == readings.end()) {
            readings.push_back({lexemeId, category, {}});
            // The insertion may move the vector's storage, so the iterator is taken anew.
            it = readings.end() - 1;
        }
        if (!withForms)
            continue;

        // The form of the codes and every equivalent combination of its flex
        // values, each with the lex values and the derived pairs.
        std::vector<std::vector<int>> variants;
        store->GetVariants(set, flexFeatures, flexValues, variants);
        // The values of the hit itself go first, so its form comes before the equivalent ones.
        variants.insert(variants.begin(), flexValues);
        for (std::vector<int>& values : variants) {
            // Each variant starts from its own copy, so nothing done to one set of features
            // carries over to the next.
            std::vector<int> features = flexFeatures;
            if (values.size() != features.size())
                continue;
            store->CheckForm(set, features, values, true);
            FormValues form;
            // Features without an attribute (0) add nothing to the form; the same holds for the
            // lex features below.
            for (size_t f = 0; f < features.size() && f < values.size(); ++f)
                if (const int attribute = store->GetFlexAttribute(features[f]))
                    form.emplace_back(attribute, store->GetFlexValue(features[f], values[f]));
            for (size_t f = 0; f < lexFeatures.size() && f < lexValues.size(); ++f)
                if (const int attribute = store->GetLexAttribute(lexFeatures[f]))
                    form.emplace_back(attribute, store->GetLexValue(lexFeatures[f], lexValues[f]));
            // Derived pairs are appended last, so they win over flex and lex values of the same
            // attribute in the pass below.
            std::vector<int> attributes, valueIds;
            if (store->DeriveAttributes(set, features, values, lexFeatures, lexValues, attributes, valueIds))
                for (size_t k = 0; k < attributes.size() && k < valueIds.size(); ++k)
                    form.emplace_back(attributes[k], valueIds[k]);
            // A later pair of the same attribute replaces the earlier value,
            // as setting a value on a form does.
            FormValues unique;
            // The pair keeps its first position and takes the last value: (7,1), (9,4), (7,2)
            // becomes (7,2), (9,4).
            for (const auto& kv : form) {
                auto same = std::find_if(unique.begin(), unique.end(), [&](const auto& u) { return u.first == kv.first; });
                if (same == unique.end())
                    unique.push_back(kv);
                else
                    same->second = kv.second;
            }
            it->forms.push_back(std::move(unique));
        }
    }
    return readings;
}

// ---- loading ----------------------------------------------------------------------

void CLanguageModuleBase::AddLoadError(const CString& message) {
    if (!m_loadError.IsEmpty())
        m_loadError += "\n";
    m_loadError += message;
}

// Takes ownership of the lexicon. The tagger reads the old one and has to go before it. The
// morphology store is dropped too, and is read again from the current data folder when next
// needed.
void CLanguageModuleBase::ReplaceLexicon(CLexicon* lexicon) {
    ForgetNames();
    m_tagger.reset();
    m_lexicon.reset(lexicon);
    m_morphStore.reset();
    m_morphStoreTried = false;
}

// Uses up the exception: TakeMessage deletes it.
void CLanguageModuleBase::AddLoadError(CException* e) { AddLoadError(TakeMessage(e)); }

// Has to come first in a load: it sets the data folder that the later steps and GetMorphStore
// build their paths from, and clears the errors of the previous load.
void CLanguageModuleBase::BeginLoad(const CString& folder) {
    ForgetNames();
    m_loadError.Empty();
    m_dataDir = platform::JoinPath(folder, m_languageCode);
}

int CLanguageModuleBase::FinishLoad(int flags) {
    ReplaceStrategy();
    // The qualified call picks this class's Load even where a derived class has its own. The stem
    // repeats the language code: folder F and code X give F/X/X.
    return CLanguageModuleBase::Load(platform::JoinPath(m_dataDir, m_languageCode), flags);
}

// The order matters: the lexicon is in place and filled before the tagger that reads it is made,
// and the semantic net follows. A failed step only adds a message and the load goes on, so callers
// must look at the load error to learn of it.
void CLanguageModuleBase::LoadLexiconAndSemantics(CLexicon* lexicon, const std::function<bool()>& loadLexicon,
                                                  const char* languageName,
                                                  const std::function<std::unique_ptr<CSemanticNet>()>& makeSemantics) {
    ReplaceLexicon(lexicon);
    if (!loadLexicon())
        AddLoadError(CString(languageName) + " lexicon incomplete in " + m_dataDir);
    ReplaceTagger();
    // Emptied first, so that after an exception no net of the previous load remains; concept names
    // then resolve to an error.
    m_semantics.reset();
    try {
        m_semantics = makeSemantics();
    } catch (CException* e) {
        AddLoadError(e);
    }
    // Drops any answers memoized while the net was still missing.
    ForgetNames();
}

// Without a factory, or if it throws, the module is left with no tagger and FindLexemeId works
// from the lexicon itself.
void CLanguageModuleBase::ReplaceTagger() {
    ForgetNames();
    m_tagger.reset();
    TaggerFactory factory = GetTaggerFactory();
    if (!factory)
        return;
    try {
        m_tagger.reset(factory(m_languageId));
    } catch (CException* e) {
        AddLoadError(TakeMessage(e));
    }
}

void CLanguageModuleBase::ReplaceStrategy() {
    CFeatureStrategy* old = m_strategy.Get();
    FeatureStrategyFactory factory = GetFeatureStrategyFactory();
    CFeatureStrategy* strategy = factory ? factory(m_languageId) : nullptr;
    // The global strategy is the source module's: it follows the source's
    // new one, and never keeps pointing at a deleted one.
    const bool installed = old && g_featureStrategy == old;
    m_strategy.Reset(strategy);
    if (installed || g_sourceLanguageModule == this)
        SetFeatureStrategy(strategy);
}

// Loads the parts selected by flags and returns 0, or 1 at the first part that fails; if the
// phrase database fails, the phrase dictionary is not tried. The reason is added to the load
// error.
int CLanguageModuleBase::Load(const CString& stem, int flags) {
    if (flags & LOAD_PHRASES) {
        m_phraseDatabase = std::make_unique<CPhraseDatabase>();
        // Any status but 0 counts as a failure.
        int status = -1;
        try {
            status = m_phraseDatabase->Open(stem, m_languageCode, 1);
        } catch (CException* e) {
            AddLoadError(TakeMessage(e));
            m_phraseDatabase.reset();
            return 1;
        }
        if (status != 0) {
            AddLoadError(CString("Could not open phrase database ") + stem + ".phr: " +
                         m_phraseDatabase->GetLoadError());
            return 1;
        }
    }
    if (flags & LOAD_PHRASE_DICTIONARY) {
        m_phraseDictionary = std::make_unique<CPhraseDictionary>();
        BYTE opened = 0;
        try {
            opened = m_phraseDictionary->Open(stem, m_languageCode);
        } catch (CException* e) {
            AddLoadError(TakeMessage(e));
        }
        // Also reached after an exception, since opened is then still 0; the load error gets both
        // messages, and the dictionary is dropped.
        if (!opened) {
            AddLoadError(CString("Could not open dictionary phrases ") + stem + "Phrases.db");
            m_phraseDictionary.reset();
            return 1;
        }
    }
    return 0;
}

// The word-analysis taggers: lexicon lookup, decoding of the morphology codes
// into readings and forms, the default reading of unknown words.
#include "WordTagger.h"

#include "CException.h"
#include "CategoryIds.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LexiconCached.h"
#include "ModuleFactories.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Path.h"
#include "Property.h"
#include "StrException.h"
#include "SyntForm.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The language values double as the high bits of every nonzero lexeme id that MakeLexemeId builds,
// and CreateWordTagger compares language ids with them.
constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
constexpr int kLexemeKind = 0x200000;
// English module values used by the "to" rule.
constexpr int kProgressive = 0x20100005;
constexpr int kProgressiveNo = 0x20100008;
constexpr int kToInfinitive = 0x20100016;

// Joins language, kind and lexicon index into one id: Polish index 5 gives 0x10000000 | 0x200000 |
// 5 = 0x10200005. Index 0 means no lexeme and gives plain 0, without the language bits.
int MakeLexemeId(int bits, int index) { return index == 0 ? 0 : (bits | kLexemeKind | index); }

// attributes and values are lists to work in, kept by the caller between
// forms so that they are not allocated anew.
void FillForm(const CMorphStore& store, CMorphForm* form, int set, std::vector<int>& flexFeatures,
              std::vector<int>& flexValues, const std::vector<int>& lexFeatures, const std::vector<int>& lexValues,
              std::vector<int>& attributes, std::vector<int>& values) {
    // CheckForm gets the caller's value list itself, not a copy, so a caller that needs the
    // decoded values afterwards must pass a copy. It has to run before the loop below reads the
    // list.
    store.CheckForm(set, flexFeatures, flexValues, true);
    form->GetAttributes().reserve(form->GetAttributes().size() + flexFeatures.size() + lexFeatures.size());
    for (size_t i = 0; i < flexFeatures.size() && i < flexValues.size(); ++i) {
        // Attribute 0 marks a feature with no attribute in the form, so it is skipped. The lexical
        // loop below follows the same rule.
        const int attribute = store.GetFlexAttribute(flexFeatures[i]);
        if (attribute != 0)
            form->SetValue(attribute, store.GetFlexValue(flexFeatures[i], flexValues[i]));
    }
    for (size_t i = 0; i < lexFeatures.size() && i < lexValues.size(); ++i) {
        const int attribute = store.GetLexAttribute(lexFeatures[i]);
        if (attribute != 0)
            form->SetValue(attribute, store.GetLexValue(lexFeatures[i], lexValues[i]));
    }
    // Cleared here because the lists still hold what was derived for the form before; leftovers
    // would be set on this form too.
    attributes.clear();
    values.clear();
    if (store.DeriveAttributes(set, flexFeatures, flexValues, lexFeatures, lexValues, attributes, values))
        for (size_t i = 0; i < attributes.size() && i < values.size(); ++i)
            form->SetValue(attributes[i], values[i]);
}

// The constructor of the global object registers the factory during static initialisation, so no
// explicit call is needed once this source is linked into the program.
struct TaggerFactoryInstaller {
    TaggerFactoryInstaller() { SetTaggerFactory(&CreateWordTagger); }
} g_installTaggerFactory;

} // namespace

CLanguageModule* ModuleOfLanguage(int languageId) {
    const CLanguageDirection* d = GetLanguageDirection();
    // A matching language without a loaded module does not end the search: the source side is
    // still tried. A direction must be set before the call, since d is read at once.
    if (d->target == languageId && GetTargetLanguageModule())
        return GetTargetLanguageModule();
    if (d->source == languageId && GetSourceLanguageModule())
        return GetSourceLanguageModule();
    return nullptr;
}

CSyntForm* FindOrAddSyntForm(CParseTree* node, const int* lexemeId, const int* category) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    // Searches from the back, so of several equal readings the one added last is returned.
    for (auto it = readings.rbegin(); it != readings.rend(); ++it)
        if ((*it)->GetLexemeId() == *lexemeId && (*it)->GetCategory() == *category)
            return *it;
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(*category);
    reading->SetLexemeId(*lexemeId);
    readings.push_back(reading);
    return reading;
}

// Defined here and not in the header, because the unique_ptr members need the complete CSyntForm,
// CMorphForm and CParseTree to delete them, and the header only declares those names.
CTagger::~CTagger() = default;

int CTagger::Load(CLexicon* lexicon, const char* morphologyPath, int languageBits) {
    // Neither memo has the lexicon or morphology in its key, so entries made from the earlier ones
    // would be served as answers of the new ones if they stayed.
    m_analysisCache.clear();
    m_readingShapes.clear();
    m_status = 0;
    m_lexicon = lexicon;
    // Forgetting the cast makes GetLexemeCodes repeat it even when a new lexicon lies at the
    // address of the old one.
    m_castLexicon = nullptr;
    m_languageBits = languageBits;
    try {
        return m_morphology.Read(morphologyPath);
    } catch (CStrException*) {
        // Passes the same exception object on without Delete, so whoever catches it must free it.
        throw;
    } catch (CFileException* e) {
        // The cause is read before Delete, which ends the life of the exception object.
        const bool missing = e->m_cause == CFileException::fileNotFound;
        e->Delete();
        // A missing file is an ordinary result the caller can test; other file errors are thrown
        // with the path in the message.
        if (missing)
            return -1;
        throw new CStrException("brak pliku %s z informacjami flex i lex i pos", morphologyPath);
    } catch (CException* e) {
        e->Delete();
        throw new CStrException("brak pliku %s z informacjami flex i lex i pos", morphologyPath);
    }
}

// Takes the bare lexicon index and adds the tagger's language bits, while FindOrAddSyntForm
// compares complete ids.
CSyntForm* CTagger::FindOrAddReading(CParseTree* node, const int* lexemeIndex, const int* category) {
    const int id = MakeLexemeId(m_languageBits, *lexemeIndex);
    return FindOrAddSyntForm(node, &id, category);
}

void CTagger::GetLexemeCodes(int lexemeIndex, int& lexCode, int& setIndex) const {
    int wordClass = 0;
    lexCode = 0;
    setIndex = 0;
    // The dynamic_cast is done once per lexicon and its result kept, since this runs for every
    // lexeme of every word looked up.
    if (m_castLexicon != m_lexicon) {
        m_castLexicon = m_lexicon;
        m_cachedLexicon = dynamic_cast<CCachedLexicon*>(m_lexicon);
    }
    // Only the cached lexicon supplies a lex code. With another kind the code stays 0 and just the
    // set is filled in; the word class is dropped in both cases.
    if (auto* cached = m_cachedLexicon)
        lexCode = cached->GetMorphInfoEx(lexemeIndex, setIndex, wordClass, lexCode);
    else if (m_lexicon)
        m_lexicon->GetMorphInfo(lexemeIndex, setIndex, wordClass);
}

int CTagger::AnalyseWord(const char* word, CParseTree* node) {
    if (m_lexicon == nullptr || word == nullptr)
        return tsNoReading;
    // Readings already on the node may merge with the word's (FindOrAddReading):
    // only an empty node takes the kept result.
    if (!node->GetSyntForms().empty())
        return AnalyseWordUncached(word, node);
    std::string key(word);
    auto hit = m_analysisCache.find(key);
    if (hit == m_analysisCache.end()) {
        // On a miss the caller's node is analysed directly and the memo receives copies, so the
        // node keeps its own objects.
        const int result = AnalyseWordUncached(word, node);
        // The whole memo is dropped when it reaches its limit. The copies are made after that,
        // from the node, so the word just analysed is still kept.
        if (m_analysisCache.size() >= kAnalysisCacheSize)
            m_analysisCache.clear();
        std::vector<std::unique_ptr<CSyntForm>> kept;
        kept.reserve(node->GetSyntForms().size());
        for (const CSyntForm* reading : node->GetSyntForms())
            kept.push_back(std::make_unique<CSyntForm>(*reading));
        // A word without readings is stored as an empty list, so asking for it again needs no
        // lexicon lookup and still ends in tsNoReading below.
        m_analysisCache.emplace(std::move(key), std::move(kept));
        return result;
    }
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    readings.reserve(hit->second.size());
    // The node gets objects of its own, because its readings may later be deleted, as
    // AnalyseUnknownWord does, while the memo's must live on.
    for (const std::unique_ptr<CSyntForm>& reading : hit->second)
        readings.push_back(new CSyntForm(*reading));
    return readings.empty() ? tsNoReading : tsOk;
}

// The result points into the memo and the caller must not free it. It holds until the memo is
// emptied, by Load or by a later miss that finds it full. Null means no lexicon or no word; a word
// without readings gives an empty list.
const std::vector<std::unique_ptr<CSyntForm>>* CTagger::KeptReadings(const char* word) {
    if (m_lexicon == nullptr || word == nullptr)
        return nullptr;
    std::string key(word);
    if (auto hit = m_analysisCache.find(key); hit != m_analysisCache.end())
        return &hit->second;
    // The readings are built on a node kept for this and move into the memo
    // from there: nobody else sees them, so they need no copy.
    if (!m_scratchNode)
        m_scratchNode = std::make_unique<CParseTree>();
    std::vector<CSyntForm*>& built = m_scratchNode->GetSyntForms();
    // Left over only when an analysis before threw.
    for (CSyntForm* reading : built)
        delete reading;
    built.clear();
    AnalyseWordUncached(word, m_scratchNode.get());
    if (m_analysisCache.size() >= kAnalysisCacheSize)
        m_analysisCache.clear();
    std::vector<std::unique_ptr<CSyntForm>> kept;
    kept.reserve(built.size());
    // Each unique_ptr takes over the reading itself. The clear after the loop then only drops the
    // plain pointers; without it the next call would delete readings the memo owns.
    for (CSyntForm* reading : built)
        kept.emplace_back(reading);
    built.clear();
    return &m_analysisCache.emplace(std::move(key), std::move(kept)).first->second;
}

int CTagger::AnalyseWordUncached(const char* word, CParseTree* node) {
    // The lists are kept between words (LookupWord replaces their contents).
    std::vector<int>& lexemes = m_scratch.lexemes;
    std::vector<int>& formCodes = m_scratch.formCodes;
    m_lexicon->LookupWord(word, lexemes, formCodes, 4);
    // Decided by the lexicon alone: a node that already has readings still gives tsNoReading here
    // when the word is not found.
    if (lexemes.empty())
        return tsNoReading;
    // Entry i of both lists belongs together: a lexeme and the code of the form in which the word
    // matched it.
    for (size_t i = 0; i < lexemes.size() && i < formCodes.size(); ++i) {
        int lexCode = 0;
        int set = 0;
        GetLexemeCodes(lexemes[i], lexCode, set);
        BuildReading(word, lexemes[i], formCodes[i], lexCode, set, node);
    }
    return node->GetSyntForms().empty() ? tsNoReading : tsOk;
}

// Works from the codes alone; the written word is not used. The decoded shape comes from the memo
// or is added to it, then its forms are copied onto the reading.
void CTagger::BuildReading(const char*, int lexemeIndex, int formCode, int lexCode, int set, CParseTree* node) {
    const ReadingShapeKey key{set, formCode, lexCode};
    auto shape = m_readingShapes.find(key);
    if (shape == m_readingShapes.end()) {
        if (m_readingShapes.size() >= kReadingShapeCacheSize)
            m_readingShapes.clear();
        shape = m_readingShapes.emplace(key, DecodeReadingShape(set, formCode, lexCode)).first;
    }
    const int category = shape->second.category;
    // Entries with the same lexeme and category share one reading: if lexeme 5 is found with two
    // form codes of one category, the second call appends its forms to the reading the first one
    // made.
    CSyntForm* reading = FindOrAddReading(node, &lexemeIndex, &category);
    reading->SetLexemeId(MakeLexemeId(m_languageBits, lexemeIndex));
    reading->SetCategory(category);
    for (const std::unique_ptr<CMorphForm>& form : shape->second.forms)
        reading->GetMorphForms().push_back(new CMorphForm(*form));
}

// Builds one form from the decoded values and one more for each variant, so two variants give
// three forms. The result depends only on the three codes and the loaded morphology, which is why
// BuildReading may keep it under them.
CTagger::ReadingShape CTagger::DecodeReadingShape(int set, int formCode, int lexCode) {
    // The lists are kept between readings (the morphology store appends to them).
    std::vector<int>& flexFeatures = m_scratch.flexFeatures;
    std::vector<int>& flexValues = m_scratch.flexValues;
    std::vector<int>& lexFeatures = m_scratch.lexFeatures;
    std::vector<int>& lexValues = m_scratch.lexValues;
    std::vector<int>& values = m_scratch.values;
    std::vector<std::vector<int>>& variants = m_scratch.variants;
    flexFeatures.clear();
    flexValues.clear();
    lexFeatures.clear();
    lexValues.clear();
    variants.clear();
    ReadingShape shape;
    m_morphology.DecodeCodes(set, formCode, lexCode, flexFeatures, flexValues, lexFeatures, lexValues);
    // The category is taken from the lexical features only, so all forms of the shape share it.
    shape.category = m_morphology.GetCategory(set, lexFeatures, lexValues);

    m_morphology.GetVariants(set, flexFeatures, flexValues, variants);
    shape.forms.push_back(std::make_unique<CMorphForm>());
    // A copy, because FillForm lets CheckForm work on the list it is given and flexValues should
    // stay as decoded.
    values = flexValues;
    FillForm(m_morphology, shape.forms.back().get(), set, flexFeatures, values, lexFeatures, lexValues,
             m_scratch.attributes, m_scratch.derivedValues);
    for (std::vector<int>& variant : variants) {
        shape.forms.push_back(std::make_unique<CMorphForm>());
        FillForm(m_morphology, shape.forms.back().get(), set, flexFeatures, variant, lexFeatures, lexValues,
                 m_scratch.attributes, m_scratch.derivedValues);
    }
    return shape;
}

// Index 0 leads to lexeme id 0, so a second call on the same node finds the same reading and adds
// another form to it.
void CTagger::AddDefaultReading(CParseTree* node) {
    const int index = 0;
    const int category = ID_NOUN0;
    CSyntForm* reading = FindOrAddReading(node, &index, &category);
    CMorphForm* form = new CMorphForm;
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    reading->GetMorphForms().push_back(form);
}

int CTagger::AnalyseUnknownWord(const char* word, CParseTree* node, bool atSentenceStart) {
    std::vector<CProperty*>& properties = node->GetProperties();
    // Words at the start of a sentence skip the retry and go straight to the default reading.
    if (!atSentenceStart && word != nullptr && word[0] != 0 && IsUpperChar(word[0])) {
        std::string lower = word;
        // Only the first character is lowered: "Warszawa" becomes "warszawa", but "USA" becomes
        // "uSA".
        lower[0] = ToLowerChar(lower[0]);
        // A virtual call, so the language's own rules apply to the lowered word: in English "To"
        // is tried as "to" and gets the infinitive form.
        if (AnalyseWord(lower.c_str(), node) != tsOk) {
            for (CSyntForm* r : node->GetSyntForms())
                delete r;
            node->GetSyntForms().clear();
            // The current reading may be one of those just deleted, so the pointer is reset before
            // the default reading is added.
            node->SetSyntForm(nullptr);
            AddDefaultReading(node);
            properties.push_back(new CSimpleProperty(ID_NOT_WORD, 0));
        }
        // Set whether or not the retry found the word. It goes in front, so it comes before
        // NOT_WORD when both are present.
        properties.insert(properties.begin(), new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
        return 0;
    }
    AddDefaultReading(node);
    properties.insert(properties.begin(), new CSimpleProperty(ID_NOT_WORD, 0));
    return 0;
}

int CTagger::LexemeCategory(int lexemeId) {
    // AnalyseLexeme's steps up to the category.
    int lexCode = 0;
    int set = 0;
    // The mask keeps the low 20 bits, the lexicon index: 0x10200005 gives 5. The language bits are
    // not compared with the tagger's, so the id must belong to this lexicon.
    GetLexemeCodes(lexemeId & 0xFFFFF, lexCode, set);
    std::vector<int> lexFeatures, lexValues;
    m_morphology.DecodeLexCode(set, lexCode, lexFeatures, lexValues);
    return m_morphology.GetCategory(set, lexFeatures, lexValues);
}

// Works without a written form: there is no form code, so the single form carries lexical
// attributes only, with neither variants nor derived attributes. Calling it again for the same
// lexeme adds another form to the reading.
void CTagger::AnalyseLexeme(int lexemeId, CParseTree* node) {
    const int index = lexemeId & 0xFFFFF;
    int lexCode = 0;
    int set = 0;
    GetLexemeCodes(index, lexCode, set);
    std::vector<int> lexFeatures, lexValues;
    m_morphology.DecodeLexCode(set, lexCode, lexFeatures, lexValues);
    const int category = m_morphology.GetCategory(set, lexFeatures, lexValues);
    CSyntForm* reading = FindOrAddReading(node, &index, &category);
    // Unlike the analysis of a word, this makes the reading the node's current one.
    node->SetSyntForm(reading);
    // Stores the id exactly as the caller gave it, in place of the one FindOrAddReading built from
    // the index.
    reading->SetLexemeId(lexemeId);
    reading->SetCategory(category);
    CMorphForm* form = new CMorphForm;
    for (size_t i = 0; i < lexFeatures.size() && i < lexValues.size(); ++i) {
        const int attribute = m_morphology.GetLexAttribute(lexFeatures[i]);
        if (attribute != 0)
            form->SetValue(attribute, m_morphology.GetLexValue(lexFeatures[i], lexValues[i]));
    }
    reading->GetMorphForms().push_back(form);
}

CEngTagger::CEngTagger() {
    CLanguageModule* module = ModuleOfLanguage(kEnglish);
    if (module == nullptr)
        throw new CStrException("Brak leksykonu angielskiego przy tworzeniu CEngTagger");
    const CString path = platform::JoinPath(module->GetDataDir(), "EngMorph.dat");
    Load(module->GetLexicon(), path, kEnglish);
}

CEngTagger::CEngTagger(CLexicon* lexicon, const char* morphologyPath) { Load(lexicon, morphologyPath, kEnglish); }

int CEngTagger::AnalyseWord(const char* word, CParseTree* node) {
    const int result = CTagger::AnalyseWord(word, node);
    // The memo in CTagger holds the readings as they were before this rule, so the rule is applied
    // after every call, on a hit as well. The comparison is exact: "To" does not match.
    if (word != nullptr && std::strcmp(word, "to") == 0) {
        for (CSyntForm* reading : node->GetSyntForms()) {
            if (reading->GetCategory() != ID_MODAL)
                continue;
            // The forms are held as plain pointers, so they are deleted before the list is
            // cleared.
            for (CMorphForm* f : reading->GetMorphForms())
                delete f;
            reading->GetMorphForms().clear();
            CMorphForm* form = new CMorphForm;
            form->SetValue(ID_VB_FORM, kToInfinitive);
            form->SetValue(ID_PERFECT, ID_F_PERFECT_N);
            form->SetValue(kProgressive, kProgressiveNo);
            form->SetValue(ID_PASSIVE, ID_F_PASSIVE_N);
            form->SetValue(ID_MODE, ID_F_INF);
            form->SetValue(ID_NEG, ID_F_NEG_N);
            reading->GetMorphForms().push_back(form);
        }
    }
    return result;
}

const std::vector<std::unique_ptr<CSyntForm>>* CEngTagger::KeptReadings(const char* word) {
    // The memo would give out "to" without the infinitive form. Null here does not mean an unknown
    // word; the caller has to use AnalyseWord.
    if (word != nullptr && std::strcmp(word, "to") == 0)
        return nullptr;
    return CTagger::KeptReadings(word);
}

void CEngTagger::AnalyseLexeme(int lexemeId, CParseTree* node) { CTagger::AnalyseLexeme(lexemeId, node); }

// Needs a loaded Polish module on either side of the current direction, and takes both the lexicon
// and the data folder from it.
CPolTagger::CPolTagger() {
    CLanguageModule* module = ModuleOfLanguage(kPolish);
    if (module == nullptr)
        throw new CStrException("Brak polskiego leksykonu przy tworzeniu CPolTagger");
    const CString path = platform::JoinPath(module->GetDataDir(), "PolMorph.dat");
    Load(module->GetLexicon(), path, kPolish);
}

CPolTagger::CPolTagger(CLexicon* lexicon, const char* morphologyPath) { Load(lexicon, morphologyPath, kPolish); }

int CPolTagger::AnalyseWord(const char* word, CParseTree* node) { return CTagger::AnalyseWord(word, node); }

// The caller owns the tagger. Null means a language without a tagger; a supported language whose
// module is not loaded makes the constructor throw instead.
CAbstractTagger* CreateWordTagger(int languageId) {
    if (languageId == kEnglish)
        return new CEngTagger;
    if (languageId == kPolish)
        return new CPolTagger;
    return nullptr;
}

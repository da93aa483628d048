// CDictionaryLookup: gathering a word's readings and translations, their order,
// phrase display texts and the formatted entry in a rich-edit control.
#include "DictionaryLookup.h"

#include "BilingualDictionary.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "HeadwordIndex.h"
#include "InterfaceStrings.h"
#include "ShellUtils.h"
#include "LexicalStage.h"
#include "MainFrame.h"
#include "Tokenizer.h"
#include "TranslatorApp.h"
#include "TranslatorBase.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "Path.h"
#include "PhraseDictionary.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "UserDataManager.h"
#include "UserDictionaryManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kLemmaBufferSize = 512;
// These category, attribute and value numbers are compared with what GetCategory and GetMorphValue
// return, so they have to agree with the loaded category tables. FormatLexemeNote instead looks up
// two further ids by name at run time.
constexpr int kCategoryVerb = 12;
constexpr int kCategoryNoun0 = 21;
constexpr int kCategoryContraction = 60;
constexpr int kAttrRefl = 119;
constexpr int kAttrGender = 120;
constexpr int kAttrPossibleNumb = 137;
constexpr int kAttrMode = 112;
constexpr int kAttrCase = 116;
constexpr int kAttrSem = 368;
constexpr int kValueReflY = 154;
constexpr int kValuePossiblePlural = 258;
constexpr int kValueMasc = 199;
constexpr int kValueFem = 200;
constexpr int kValueNeut = 201;
constexpr int kValueInf = 164;
constexpr int kValueInd = 162;
constexpr int kValueNom = 187;
constexpr int kValueGen = 188;
constexpr int kValueAcc = 189;
constexpr int kValueDat = 190;
constexpr int kValueInstr = 191;
constexpr int kValueLoc = 192;
constexpr int kAllCategories = 40;

// Our own collation of code-page-1250 text (the Polish alphabet, which orders
// English words as English does); it puts two texts level only when they are
// equal byte for byte, so that the next key decides.
int CompareText(const CString& a, const CString& b) {
    return CompareHeadwords(a.GetString(), b.GetString(), true);
}

// One replacement rule: pattern is compared with a leaf's text. A non-zero attribute adds the
// condition that the leaf has exactly this value for it; attribute 0 accepts any leaf with that
// text.
struct PlaceholderRow {
    const char* pattern;
    int attribute;
    int value;
    const char* english;
    const char* polish; // UTF-8, turned into code page 1250 on use
};

// The first matching row wins, so rows with an attribute have to stand before the general row of
// the same pattern. An accusative "<NP>" gives "kogo/co" in Polish, while one whose case has no
// row of its own falls through to the general row and gives an empty text. The row with the empty
// pattern ends the search and has to stay last.
const PlaceholderRow kPlaceholders[] = {
    {"!<VP>", 0, 0, "", ""},
    {"!<NP>", 0, 0, "", ""},
    {"!<SNT>", 0, 0, "", ""},
    {"!<.>", 0, 0, "", ""},
    {"!<...>", 0, 0, "", ""},
    {"!<PP>", 0, 0, "", ""},
    {"!<DET>", 0, 0, "", ""},
    {"!<DET1>", 0, 0, "", ""},
    {"!<DET1|NP>", 0, 0, "", ""},
    {"!<CARD-NUM>", 0, 0, "", ""},
    {"!<ADV>", 0, 0, "", ""},
    {"!<ADJP>", 0, 0, "", ""},
    {"!<ADJ>", 0, 0, "", ""},
    {"<VP>", 0, 0, "", ""},
    {"<SNT>", kAttrMode, kValueInf, "", ""},
    {"<SNT>", kAttrMode, kValueInd, "", ""},
    {"<SNT>", 0, 0, "", ""},
    {"<REFL-PRON>", 0, 0, "oneself", ""},
    {"<PER-PRON>", kAttrCase, kValueNom, "sb", ""},
    {"<PER-PRON>", kAttrCase, kValueAcc, "sb/sth", "kogo/co"},
    {"<NP>", kAttrSem, 0x2010004F, "sb", ""},
    {"<NP>", kAttrSem, 0x2010005E, "sth", ""},
    {"<NP>", kAttrCase, kValueNom, "sb/sth", "kto/co"},
    {"<NP>", kAttrCase, kValueLoc, "sb/sth", "kim/czym"},
    {"<NP>", kAttrCase, kValueInstr, "sb/sth", "kim/czym"},
    {"<NP>", kAttrCase, kValueGen, "sb/sth", "kogo/czego"},
    {"<NP>", kAttrCase, kValueDat, "sb/sth", "komu/czemu"},
    {"<NP>", kAttrCase, kValueAcc, "sb/sth", "kogo/co"},
    {"<NP>", 0, 0, "sb/sth", ""},
    {"<DET1|NP>", kAttrCase, kValueGen, "one's", "kogo/czego"},
    {"<DET1|NP>", kAttrCase, kValueAcc, "one's", "kogo/co"},
    {"<DET1>", 0, 0, "", ""},
    {"<DET>", 0, 0, "...", "..."},
    {"<CARD-NUM>", kAttrCase, kValueGen, "...", "..."},
    {"<CARD-NUM>", 0, 0, "...", "..."},
    {"<ADV>", 0, 0, "...", "..."},
    {"<ADJP>", 0, 0, "...", "..."},
    {"<ADJ>", kAttrCase, kValueGen, "...", "..."},
    {"<...>", 0, 0, "...", "..."},
    {"<.>", 0, 0, "", ""},
    {"", 0, 0, "", ""},
};

// Null and "" mean different things here: null says that no row applies and the caller keeps its
// text, "" says that the placeholder is shown as nothing. Patterns are compared without regard to
// letter case.
const char* PlaceholderFor(const CString& text, bool english, CParseTree* leaf) {
    for (const PlaceholderRow& row : kPlaceholders) {
        if (!*row.pattern) break;
        if (strcasecmp(row.pattern, text.GetString()) != 0) continue;
        if (row.attribute != 0) {
            // A missing leaf, or one without a syntactic form, counts as value 0. No row with an
            // attribute asks for 0, so such a leaf can match only the general rows.
            int value = (leaf && leaf->GetSyntForm()) ? leaf->GetMorphValue(row.attribute) : 0;
            if (value != row.value) continue;
        }
        return english ? row.english : CP1250(row.polish);
    }
    return nullptr;
}

// Works one byte at a time, which suits single-byte code pages: the length stays the same and each
// character is replaced where it stands.
CString LowerCase(const CString& s) {
    CString r(s);
    for (int i = 0; i < r.GetLength(); ++i) r.SetAt(i, ToLowerChar(r[i]));
    return r;
}

CString UpperCase(const CString& s) {
    CString r(s);
    for (int i = 0; i < r.GetLength(); ++i) r.SetAt(i, ToUpperChar(r[i]));
    return r;
}

// The services of the running language pair and user dictionaries.
class CEngineLookupServices : public CLookupServices {
public:
    // The direction is set outside this object and stays in force after the query. It has to be
    // set before the source and target ids, translations or phrase texts are asked for, which is
    // why Search and AddUserDictionaryResults both begin with it.
    void SetDirection(bool englishToPolish) override {
        if (englishToPolish) SetLanguageDirection(kEnglishLanguageId, kPolishLanguageId);
        else SetLanguageDirection(kPolishLanguageId, kEnglishLanguageId);
    }
    int GetSourceLanguageId() override {
        CLanguageModule* m = GetSourceLanguageModule();
        return m ? m->GetLanguageId() : 0;
    }
    int GetTargetLanguageId() override {
        CLanguageModule* m = GetTargetLanguageModule();
        return m ? m->GetLanguageId() : 0;
    }
    // The tagger fills a temporary node with forms, and only their lexeme ids are copied out
    // before the node goes. The same id may appear more than once; the result set of
    // CDictionaryLookup absorbs the repeats. Without a tagger the list is empty.
    std::vector<CLookupReading> AnalyseWord(int languageId, const CString& word) override {
        std::vector<CLookupReading> readings;
        CAbstractTagger* tagger = TaggerOf(languageId);
        if (!tagger) return readings;
        CParseTree node;
        tagger->AnalyseWord(word.GetString(), &node);
        for (CSyntForm* form : node.GetSyntForms())
            if (form) readings.push_back({form->GetLexemeId()});
        return readings;
    }
    CString GetLemma(int lexemeId) override {
        CLexicon* lexicon = LexiconOf(lexemeId);
        if (!lexicon) return CString();
        char buffer[kLemmaBufferSize] = {};
        // The text is copied into a CString before the local buffer goes out of scope, so the
        // result does not depend on whether the lexicon returned the buffer or a pointer of its
        // own.
        const char* text = lexicon->GetLemma(lexemeId, buffer, kLemmaBufferSize);
        return CString(text ? text : "");
    }
    void GetMorphInfo(int lexemeId, int& inflection, int& partOfSpeech) override {
        // Both outputs are cleared first, so a lexeme whose language has no lexicon yields 0 and 0
        // instead of the caller's old values.
        inflection = partOfSpeech = 0;
        if (CLexicon* lexicon = LexiconOf(lexemeId)) lexicon->GetMorphInfo(lexemeId, inflection, partOfSpeech);
    }
    // Only the first form of the lexeme decides. It has to be a verb with at least one
    // morphological form, and its reflexive attribute must hold kValueReflY; in all other cases
    // the answer is false and Search adds no suffix.
    bool IsReflexiveVerb(int lexemeId) override {
        CAbstractTagger* tagger = TaggerOf(lexemeId & kLanguageMask);
        if (!tagger) return false;
        CParseTree node;
        tagger->AnalyseLexeme(lexemeId, &node);
        CSyntForm* first = node.GetSyntForms().empty() ? nullptr : node.GetSyntForms().front();
        if (!first || first->GetMorphForms().empty() || first->GetCategory() != kCategoryVerb) return false;
        // The chosen form is made the node's current one before the attribute is read through the
        // node.
        node.SetSyntForm(first);
        return node.GetMorphValue(kAttrRefl) == kValueReflY;
    }
    // Builds the short note shown behind a word: plural or gender for a noun, the full words for a
    // contraction, and "" for other categories. As in IsReflexiveVerb, the first form speaks for
    // the whole lexeme. Notes begin with a blank because WriteResults puts them directly after the
    // word.
    CString FormatLexemeNote(int lexemeId) override {
        CAbstractTagger* tagger = TaggerOf(lexemeId & kLanguageMask);
        if (!tagger) return CString();
        CParseTree node;
        tagger->AnalyseLexeme(lexemeId, &node);
        CSyntForm* first = node.GetSyntForms().empty() ? nullptr : node.GetSyntForms().front();
        if (!first || first->GetMorphForms().empty()) return CString();
        node.SetSyntForm(first);
        switch (first->GetCategory()) {
        case kCategoryNoun0: {
            // The plural mark is tested before gender and replaces it, so a noun with this value
            // shows " pl." and no gender.
            if (node.GetMorphValue(kAttrPossibleNumb) == kValuePossiblePlural)
                return FormatGrammarSuffix(kValuePossiblePlural);
            int gender = node.GetMorphValue(kAttrGender);
            // The Polish lexicon keeps a noun's gender in its own attribute,
            // where a plural-only noun has the plural gender of things.
            if (gender == 0 && (lexemeId & kLanguageMask) == kPolishLanguageId) {
                const int lexicalGender = GetCategoryId("GENDER-LEX");
                const int pluralOnly = GetCategoryId("F-NMOS");
                // The attribute id comes from a lookup by name and is used only when it is not 0.
                // The test of gender against 0 below likewise keeps a missing gender from
                // equalling a missing F-NMOS id and being shown as plural.
                if (lexicalGender) gender = node.GetMorphValue(lexicalGender);
                if (gender != 0 && gender == pluralOnly) return FormatGrammarSuffix(kValuePossiblePlural);
            }
            // A gender that is still 0 here falls into the default case of FormatGrammarSuffix and
            // gives no note.
            return FormatGrammarSuffix(gender);
        }
        case kCategoryContraction:
            if ((lexemeId & kLanguageMask) == kPolishLanguageId) return CString();
            return FormatContractionNote(lexemeId);
        default:
            return CString();
        }
    }
    // The words a contraction stands for, as the lexical stage of the
    // translator of its language splits it: " (do not)".
    CString FormatContractionNote(int lexemeId) {
        CTranslatorApp* app = AfxGetTranslatorApp();
        CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
        CTranslatorBase* translator =
            frame ? frame->GetTranslator((lexemeId & kLanguageMask) == kEnglishLanguageId) : nullptr;
        CLexicalStage* stage = translator ? translator->GetLexicalStage() : nullptr;
        if (!stage) return CString();
        CSentenceToken token;
        token.text = GetLemma(lexemeId);
        token.type = ttWord;
        std::vector<CParseTree*> nodes;
        stage->AnalyseSentence({token}, nodes);
        CString words;
        for (CParseTree* node : nodes) {
            words += node->GetLeafText() + " ";
            // The nodes handed back by the stage belong to this method, so each is deleted once
            // its text has been taken.
            delete node;
        }
        // Each word was added with a blank after it; the last one is removed so that "do not "
        // becomes " (do not)". An empty result gets no brackets.
        words.TrimRight();
        return words.IsEmpty() ? CString() : " (" + words + ")";
    }
    std::vector<std::pair<int, int>> GetTranslations(int sourceId) override {
        std::vector<std::pair<int, int>> out;
        CBilingualDictionary* dictionary = GetCurrentDictionary();
        if (!dictionary) return out;
        // The count and the entries are asked for with the same category filter, so that index i
        // runs over the same list that was counted.
        int n = dictionary->GetTranslationCount(static_cast<DWORD>(sourceId), kAllCategories);
        for (int i = 0; i < n; ++i) {
            CBilingualTranslation t = dictionary->GetTranslationEntry(static_cast<DWORD>(sourceId), i, kAllCategories);
            out.emplace_back(static_cast<int>(t.target), t.category);
        }
        return out;
    }
    // The module's list of phrases; the program loads its modules without
    // it, so the window opens the file beside the module's data once.
    CPhraseDictionary* PhraseDictionaryOf(CLanguageModule& module) {
        if (CPhraseDictionary* own = module.GetPhraseDictionary(); own && own->IsOpen()) return own;
        auto& slot = m_phraseDictionaries[module.GetLanguageId()];
        if (!slot.tried) {
            // Set before the attempt, so a file that cannot be opened is tried only once; later
            // calls find the empty slot and return null straight away.
            slot.tried = true;
            slot.dictionary = std::make_unique<CPhraseDictionary>();
            const CString stem = platform::JoinPath(module.GetDataDir(), module.GetLanguageCode());
            const CString code = module.GetLanguageCode();
            try {
                if (!slot.dictionary->Open(stem.GetString(), code.GetString())) slot.dictionary.reset();
            } catch (CException* e) {
                // The exception arrives as a pointer and has to be released with Delete. Dropping
                // the dictionary as well turns the failure into "no phrases" rather than an error
                // for the caller.
                e->Delete();
                slot.dictionary.reset();
            }
        }
        return slot.dictionary.get();
    }
    // Tells "not tried yet" from "tried without success": in both cases the pointer is null, and
    // only the flag differs.
    struct PhraseDictionarySlot {
        bool tried = false;
        std::unique_ptr<CPhraseDictionary> dictionary;
    };
    std::map<int, PhraseDictionarySlot> m_phraseDictionaries;

    // Splits the text at blanks, collects the possible lexeme ids for each word, and asks the
    // phrase list for phrases whose words fit these ids in order. Inflected words can therefore
    // match too, since ids are compared and not spellings.
    std::vector<std::pair<int, CString>> FindSourcePhrases(int languageId, const CString& text) override {
        std::vector<std::pair<int, CString>> found;
        CLanguageModule* module = GetLanguageModule(languageId);
        CPhraseDictionary* phrases = module ? PhraseDictionaryOf(*module) : nullptr;
        if (!phrases) return found;
        // The readings of every word, in every letter case the word may have.
        std::vector<std::vector<int>> readings;
        CString wanted;
        int start = 0;
        while (start < text.GetLength()) {
            while (start < text.GetLength() && text[start] == ' ') ++start;
            int end = start;
            while (end < text.GetLength() && text[end] != ' ') ++end;
            // Reached when only blanks were left after the last word, as in "give up ", so that no
            // empty word is analysed.
            if (end == start) break;
            const CString word = text.Mid(start, end - start);
            std::vector<int> ids;
            for (const std::string& form : GetWordVariants(word))
                for (const CLookupReading& r : AnalyseWord(languageId, CString(form)))
                    if (std::find(ids.begin(), ids.end(), r.lexemeId) == ids.end()) ids.push_back(r.lexemeId);
            // A word without any reading cannot be part of a listed phrase, so the whole search
            // ends with no result.
            if (ids.empty()) return found;
            readings.push_back(std::move(ids));
            if (!wanted.IsEmpty()) wanted += ' ';
            wanted += word;
            start = end;
        }
        // A single word is not a phrase; Search handles it through its ordinary readings.
        if (readings.size() < 2) return found;
        std::vector<int> numbers;
        std::vector<CString> texts;
        phrases->FindPhrasesStartingWith(readings, numbers, texts);
        for (size_t i = 0; i < numbers.size(); ++i) {
            int kind = 0;
            std::vector<int> words;
            phrases->GetPhrase(numbers[i], kind, words);
            // The whole phrase, not a longer one that begins with these words.
            if (words.size() != readings.size()) continue;
            // The low 20 bits hold the phrase number, and the kind and language are put above
            // them. Phrase number 5 becomes 0x300005 combined with the language id; the mask keeps
            // the number out of the kind bits.
            found.emplace_back((numbers[i] & 0xFFFFF) | kLexemeKindPhrase | languageId, texts[i]);
        }
        return found;
    }
    // The phrase comes from the target language's database, so the direction has to be set first.
    // On false, text is left as it was.
    bool GetPhraseText(int phraseIndex, bool english, CString& text) override {
        CLanguageModule* target = GetTargetLanguageModule();
        CPhraseDatabase* db = target ? target->GetPhrasesDatabase() : nullptr;
        CParseTree* tree = db ? db->GetPhraseTree(phraseIndex) : nullptr;
        if (!tree) return false;
        text = FormatPhraseTree(tree, english);
        // The tree from GetPhraseTree is this method's to delete; the formatted text is a separate
        // copy.
        delete tree;
        return true;
    }
    std::vector<CLookupUserMatch> FindUserEntries(const CString& word, int sourceLanguageId) override {
        std::vector<CLookupUserMatch> out;
        CUserDataManager* data = GetUserDataManager();
        if (!data) return out;
        for (const CUserDictIndexedTranslation& m : data->m_dictionaries.FindEntries(word, sourceLanguageId)) {
            CLookupUserMatch match{m.m_translation, m.m_targetLexemeId, m.m_context, m.m_partOfSpeech, m.m_globalIndex, 0};
            // The match holds no source lexeme itself, so it is fetched from the entry at the
            // global index. If there is no such entry, the id stays 0, which
            // AddUserDictionaryResults takes as "no source lexeme".
            if (CUserDictEntry* entry = data->m_dictionaries.GetEntry(m.m_globalIndex))
                match.sourceLexemeId = entry->m_sourceLexemeId;
            out.push_back(match);
        }
        return out;
    }
    // The lexicon's word class mapped through the language's module to its
    // category, named in the interface language.
    CString GetPartOfSpeechAbbrev(int code, int languageId) override {
        CLanguageModule* module = ModuleOf(languageId);
        if (!module) return CString();
        const CTranslatorApp* app = AfxGetTranslatorApp();
        return CTranslatorApp::LoadNameString(CTranslatorApp::PartOfSpeechAbbrevId(module->GetWordClassCategory(code)),
                                              !app || app->IsInterfacePolish());
    }
    CString GetContextAbbrev(int context) override {
        const CTranslatorApp* app = AfxGetTranslatorApp();
        return app ? app->GetContextAbbrev(context, false) : CString();
    }

private:
    // Masks the argument down to its language bits, so a full lexeme id serves as well as a bare
    // language id. LexiconOf relies on this and passes lexeme ids unchanged.
    static CLanguageModule* ModuleOf(int languageId) {
        CLanguageModule* m = GetLanguageModule(languageId & kLanguageMask);
        return m;
    }
    static CAbstractTagger* TaggerOf(int languageId) {
        CLanguageModule* m = ModuleOf(languageId);
        return m ? m->GetTagger() : nullptr;
    }
    static CLexicon* LexiconOf(int lexemeId) {
        CLanguageModule* m = ModuleOf(lexemeId);
        return m ? m->GetLexicon() : nullptr;
    }
};

// Null means that the built-in engine services are in use. The pointer is not owned, so whoever
// installs an object has to keep it alive until it is replaced or reset.
CLookupServices* g_lookupServices = nullptr;

} // namespace

CLookupServices* GetLookupServices() {
    // Created at the first call and kept until the program ends, together with the phrase
    // dictionaries it has opened. It is built even when other services are installed, but is then
    // not returned.
    static CEngineLookupServices engine;
    return g_lookupServices ? g_lookupServices : &engine;
}

void SetLookupServices(CLookupServices* services) { g_lookupServices = services; }

// This order also decides what counts as a duplicate in m_results: two results level in all five
// keys are one element, and the one inserted first stays. Ids, context and positions are not
// compared, so the later result's values for them are dropped with it.
bool CLookupResult::operator<(const CLookupResult& other) const {
    // Compared as unsigned, kPhrasePos (-1) becomes the largest value, which puts phrases after
    // all parts of speech.
    if (static_cast<unsigned>(sourcePos) != static_cast<unsigned>(other.sourcePos))
        return static_cast<unsigned>(sourcePos) < static_cast<unsigned>(other.sourcePos);
    const CString* mine[] = {&headword, &sourceNote, &translation, &targetNote};
    const CString* theirs[] = {&other.headword, &other.sourceNote, &other.translation, &other.targetNote};
    for (int i = 0; i < 4; ++i) {
        int c = CompareText(*mine[i], *theirs[i]);
        if (c != 0) return c < 0;
    }
    return false;
}

// The set removes forms that coincide: "dom" gives "dom", "Dom" and "DOM", while "aBc" gives four
// forms. The empty word returns early because capitalising needs a first character.
std::set<std::string> GetWordVariants(const CString& word) {
    std::set<std::string> forms;
    if (word.IsEmpty()) return forms;
    CString lower = LowerCase(word);
    CString capital = lower;
    capital.SetAt(0, ToUpperChar(capital[0]));
    forms.insert(word.GetString());
    forms.insert(lower.GetString());
    forms.insert(capital.GetString());
    forms.insert(UpperCase(word).GetString());
    return forms;
}

// Adds to what the set already holds. Each spelling variant is analysed separately, since the
// tagger may know a word only in one letter case; readings without a lemma are skipped.
void CollectLemmas(std::set<std::string>& set, const CString& word, int languageId) {
    CLookupServices* services = GetLookupServices();
    for (const std::string& form : GetWordVariants(word))
        for (const CLookupReading& reading : services->AnalyseWord(languageId, CString(form))) {
            CString lemma = services->GetLemma(reading.lexemeId);
            if (!lemma.IsEmpty()) set.insert(lemma.GetString());
        }
}

// Takes either a morphological value or a reflexive code made of language bits and 0x9A. Each text
// starts with a blank so that it can be appended directly to a word; unknown values give "".
CString FormatGrammarSuffix(int value) {
    switch (static_cast<unsigned>(value)) {
    case kValuePossiblePlural: return " pl.";
    case kValueMasc:
    case 0x1010001F:
    case 0x10100020:
    case 0x10100021: return " m";
    case kValueFem: return " f";
    case kValueNeut: return " n";
    // Search builds these codes as (id & kLanguageMask) | 0x9A. Two languages have a reflexive
    // word here; for any other the default case leaves the verb without a suffix.
    case 0x1000009A: return CString(" ") + CP1250("się");
    case 0x3000009A: return " sich";
    default: return CString();
    }
}

// The code belongs to the source word, so the source language of the direction is the one that has
// to interpret it.
CString FormatPartOfSpeech(int code, bool englishToPolish) {
    return GetLookupServices()->GetPartOfSpeechAbbrev(code, englishToPolish ? kEnglishLanguageId : kPolishLanguageId);
}

// With no leaf to inspect, only rows without an attribute can match: "<NP>" gives "sb/sth" in
// English, while "<PER-PRON>", which has only rows with a case, gives null.
const char* FindPhrasePlaceholder(const CString& text, bool english) {
    return PlaceholderFor(text, english, nullptr);
}

// Walks the tree from left to right and joins the children's texts with single blanks. Leaves
// supply the text, either their own or the placeholder's; a null node gives "".
CString FormatPhraseTree(CParseTree* node, bool english) {
    if (!node) return CString();
    if (!node->IsLeaf()) {
        CString text;
        bool first = true;
        for (CParseTree* child : node->GetChildren()) {
            if (!first) text += ' ';
            text += FormatPhraseTree(child, english);
            first = false;
        }
        return text;
    }
    int id = node->GetSyntForm() ? node->GetLexemeId() : 0;
    int kind = id & kLexemeKindMask;
    CString text = node->GetText();
    // A leaf with an id of a kind other than 0 and 0x100000 keeps its own text. The rest are tried
    // against the placeholder table and also keep their text if no row matches.
    if (!(id != 0 && kind != 0 && kind != 0x100000)) {
        if (const char* replacement = PlaceholderFor(text, english, node)) text = replacement;
    }
    int n = text.GetLength();
    // Cuts off a colon followed by one last character: "word:1" has length 6 with the colon at
    // index 4 and becomes "word". A longer ending such as ":12" is left in place.
    if (n >= 2 && text[n - 2] == ':') text = text.Left(n - 2);
    return text;
}

CDictionaryLookup::CDictionaryLookup(const CString& word, bool englishToPolish)
    : m_word(word), m_englishToPolish(englishToPolish) {
    if (CAppSettings* settings = GetAppSettings()) {
        // The fonts are loaded before they are copied below, so the query has its own set from
        // then on. Without settings the formats keep their zeroed initial values.
        settings->LoadDictionaryFonts();
        m_fontPhonetic = settings->m_fontPhonetic;
        m_fontWord = settings->m_fontWord;
        m_fontPart = settings->m_fontPart;
        m_fontTranslation = settings->m_fontTranslation;
        m_fontContext = settings->m_fontContext;
    }
}

CDictionaryLookup::~CDictionaryLookup() = default;

// Sets the direction, finds the source phrases and readings, and stores one result for each of
// their translations in m_results, which sorts them and drops duplicates. A reading without
// translations leaves no trace. Results are added to those already held, and the returned
// reference allows AddUserDictionaryResults and WriteResults to be chained.
CDictionaryLookup& CDictionaryLookup::Search() {
    CLookupServices* services = GetLookupServices();
    services->SetDirection(m_englishToPolish);
    int sourceLanguage = services->GetSourceLanguageId();
    std::set<std::string> forms;
    // With a fixed lexeme id the word is not varied or analysed: one form leads to exactly one
    // reading, and the phrase search is skipped.
    if (m_lexemeId != 0) forms.insert(m_word.GetString());
    else forms = GetWordVariants(m_word);
    // A text of several words is also looked up as a phrase of the language.
    std::vector<std::pair<int, CString>> phrases;
    if (m_lexemeId == 0 && m_word.Find(' ') > 0) phrases = services->FindSourcePhrases(sourceLanguage, m_word);
    // One translation of a source word or phrase: its text, forms and note.
    auto addTranslation = [&](CLookupResult& result, int targetId, int category) {
        result.targetId = targetId;
        result.context = category;
        result.targetPos = result.targetInflection = 0;
        result.translation = result.targetNote = CString();
        if ((targetId & kLexemeKindMask) == kLexemeKindPhrase) {
            // The low 20 bits of the id are the phrase index. The target is English when the
            // direction is not English to Polish, hence the negated flag for the placeholder
            // texts. A phrase without a tree is still stored, with an empty translation.
            if (!services->GetPhraseText(targetId & 0xFFFFF, !m_englishToPolish, result.translation))
                result.translation = CString();
        } else {
            result.translation = services->GetLemma(targetId);
            services->GetMorphInfo(targetId, result.targetInflection, result.targetPos);
            // The suffix has to be added before the insert, because the translation is one of the
            // sort keys.
            if (services->IsReflexiveVerb(targetId))
                result.translation += FormatGrammarSuffix((targetId & kLanguageMask) | 0x9A);
            result.targetNote = services->FormatLexemeNote(targetId);
        }
        m_results.insert(result);
    };
    for (const auto& [phraseId, text] : phrases) {
        CLookupResult result;
        result.sourceId = phraseId;
        result.sourcePos = kPhrasePos;
        result.headword = text;
        for (const auto& [targetId, category] : services->GetTranslations(phraseId))
            addTranslation(result, targetId, category);
    }
    // Several spellings often lead to the same lexeme. Their results are then equal in every key,
    // and the set keeps one.
    for (const std::string& form : forms) {
        std::vector<CLookupReading> readings;
        if (m_lexemeId != 0) readings.push_back({m_lexemeId});
        else readings = services->AnalyseWord(sourceLanguage, CString(form));
        for (const CLookupReading& reading : readings) {
            CLookupResult result;
            result.sourceId = reading.lexemeId;
            result.headword = services->GetLemma(result.sourceId);
            services->GetMorphInfo(result.sourceId, result.sourceInflection, result.sourcePos);
            if (services->IsReflexiveVerb(result.sourceId))
                result.headword += FormatGrammarSuffix((result.sourceId & kLanguageMask) | 0x9A);
            result.sourceNote = services->FormatLexemeNote(result.sourceId);
            for (const auto& [targetId, category] : services->GetTranslations(result.sourceId))
                addTranslation(result, targetId, category);
        }
    }
    return *this;
}

// Looks up the user dictionaries under the spelling variants and also under the lemmas, so an
// inflected query finds an entry stored under its base form. Called after Search, it adds to the
// same set, where an existing result with equal keys takes precedence.
CDictionaryLookup& CDictionaryLookup::AddUserDictionaryResults() {
    CLookupServices* services = GetLookupServices();
    services->SetDirection(m_englishToPolish);
    int sourceLanguage = services->GetSourceLanguageId();
    int targetLanguage = services->GetTargetLanguageId();
    std::set<std::string> forms = GetWordVariants(m_word);
    CollectLemmas(forms, m_word, sourceLanguage);
    for (const std::string& f : forms) {
        for (const CLookupUserMatch& m : services->FindUserEntries(CString(f), sourceLanguage)) {
            CLookupResult result;
            // The headword is the form under which the entry was found, which can differ from the
            // word that was asked for.
            result.headword = CString(f);
            result.translation = m.translation;
            result.sourceId = m.sourceLexemeId != 0 ? (m.sourceLexemeId | kLexemeKindUserSource | sourceLanguage) : 0;
            result.sourcePos = result.targetPos = m.partOfSpeech;
            // The kind bits mark the result as a user entry for WriteResults. They share the
            // number with the index, so that test holds for indexes below 0x100000.
            result.targetId = m.globalIndex | kLexemeKindUserEntry | targetLanguage;
            result.context = m.context;
            m_results.insert(result);
        }
    }
    return *this;
}

void CDictionaryLookup::Insert(const CString& text, const CDictCharFormat& format, CLookupTextTarget& control) {
    // The format is set first so that it applies to the text that then replaces the selection.
    // WriteResults depends on the caret standing behind the inserted text afterwards.
    control.SetSelectionFormat(format);
    control.ReplaceSelection(text);
}

// Writes the query word and then the results in set order, giving a part-of-speech label or a
// headword only when it changes. This grouping works because those are the first two sort keys.
// With no results nothing is written, not even the word.
CDictionaryLookup& CDictionaryLookup::WriteResults(CLookupTextTarget& control) {
    if (m_results.empty()) return *this;
    CLookupServices* services = GetLookupServices();
    Insert(m_word, m_fontWord, control);
    const CLookupResult* previous = nullptr;
    for (const CLookupResult& entry : m_results) {
        // Elements of a set are constant, so the positions are gathered in a copy and written back
        // at the end of the pass.
        CLookupResult e = entry;
        bool newPos = !previous || static_cast<unsigned>(e.sourcePos) != static_cast<unsigned>(previous->sourcePos);
        if (newPos) {
            Insert("\r\n", m_fontPart, control);
            CString label = e.sourcePos == kPhrasePos ? Cp1250FromQString(InterfaceText::Ui("fraza"))
                                                      : FormatPartOfSpeech(e.sourcePos, m_englishToPolish);
            if (!label.IsEmpty()) Insert("\r\n" + label, m_fontPart, control);
        }
        // If newPos is false, previous is not null, so it may be read here. The byte comparison
        // agrees with CompareText, which treats only identical texts as level.
        if (newPos || std::strcmp(e.headword.GetString(), previous->headword.GetString()) != 0) {
            Insert(" \r\n", m_fontWord, control);
            Insert(e.headword, m_fontWord, control);
            if (!e.sourceNote.IsEmpty()) Insert(e.sourceNote, m_fontPart, control);
        }
        Insert(" \r\n  ", m_fontTranslation, control);
        // Only subject domains 0 to 33 are given a label; the general context 40 gets none.
        CString contextLabel = (e.context >= 0 && e.context <= 33) ? services->GetContextAbbrev(e.context) : CString();
        if (!contextLabel.IsEmpty()) Insert(contextLabel + " ", m_fontContext, control);
        int selStart = 0, selEnd = 0;
        // The caret is read just before and just after the translation, so the range leaves out
        // the context label and the note. With the caret at 20, "dom" gets start 20 and end 23.
        control.GetSelection(selStart, selEnd);
        e.start = selStart;
        Insert(e.translation, m_fontTranslation, control);
        control.GetSelection(selStart, selEnd);
        e.end = selEnd;
        if (!e.targetNote.IsEmpty()) Insert(e.targetNote, m_fontPart, control);
        if ((e.targetId & kLexemeKindMask) == kLexemeKindUserEntry)
            Insert(CString(" ") + Cp1250FromQString(InterfaceText::Ui("użyt.")), m_fontPart, control);
        // Positions are not part of the order, so the element can be updated in place.
        const_cast<CLookupResult&>(entry).start = e.start;
        const_cast<CLookupResult&>(entry).end = e.end;
        // Points at the element in the set and not at the local copy, which is gone by the next
        // pass.
        previous = &entry;
    }
    return *this;
}

// Returns copies in display order. Their start and end are 0 until WriteResults has run, and later
// changes to the set do not reach them.
std::vector<CLookupResult> CDictionaryLookup::GetResults() const {
    return std::vector<CLookupResult>(m_results.begin(), m_results.end());
}


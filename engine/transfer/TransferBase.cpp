// CTransferBase: rection loading, the default child transfer, the
// user-dictionary lookup and the lexical transfer of one node.
#include "TransferBase.h"

#include "BilingualDictionary.h"
#include "CException.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngNumberWords.h"
#include "DomainStatistics.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "Property.h"
#include "Rektion.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "TransferBaseOptions.h"
#include "UserDataManager.h"
#include "UserDictionaryManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// An id holds its kind in bits 20 to 25 and its index in the low 20 bits: 0x300007 has kind
// kKindPhrase and index 7. Kinds must be compared whole after masking, not tested bit by bit,
// because 0x300000 also contains the bit of kKindLexeme.
constexpr int kKindMask = 0x3F00000;
constexpr int kKindLexeme = 0x200000;
constexpr int kKindPhrase = 0x300000;
constexpr int kKindUserEntry = 0x500000;
constexpr int kIndexMask = 0xFFFFF;
constexpr int kTreePhraseKind = 0x50;
// The "+alt" list of a translated word; the id has no name in the table.
constexpr int kAlternativeTranslations = 370;
// Bilingual-dictionary categories used here.
constexpr int kCategoryAlternatives = 38;
constexpr int kCategoryCompound = 39;
constexpr int kCategoryAny = kBilingualGeneralCategory;
constexpr int kLemmaBufferSize = 1000;

int KindOf(int id) { return id & kKindMask; }

int LanguageIdOf(CLanguageModule* module) { return module ? module->GetLanguageId() : 0; }

// Readings are (lexeme id, category) pairs.
using Candidate = std::pair<int, int>;

// Asked in both directions because IsCategoryA is a one-way test: a general category fits a
// narrower one whichever of the two the node carries.
bool CategoriesCompatible(int a, int b) { return IsCategoryA(a, b) || IsCategoryA(b, a); }

// Sets every attribute of the form on the node unless the node's own value
// for the key is locked.
void TakeUnlockedAttributes(CParseTree* node, const CMorphForm* form) {
    if (form == nullptr)
        return;
    for (const CMorphAttribute& attribute : form->GetAttributes()) {
        const int key = attribute.GetKey();
        if ((node->GetMorphValueRaw(key) & kLockMark) == 0)
            node->SetMorphValue(key, attribute.GetValue());
    }
}

const CMorphForm* FirstMorphForm(const CSyntForm* reading) {
    if (reading == nullptr || reading->GetMorphForms().empty())
        return nullptr;
    return reading->GetMorphForms().front();
}

// Category and unlocked attributes of the target tagger's analysis of a
// target lexeme.
// What TakeTargetAnalysis takes of an analysis: the reading's category and
// its first form's attributes. The analyses are kept by lexeme while the
// data that gave them is loaded: the same words come back in every sentence.
struct TargetAnalysis {
    // Tells a lexeme that was analysed without result from one whose category happens to be 0. The
    // empty result is kept too, so such a lexeme is not analysed again.
    bool hasReading = false;
    int category = 0;
    std::vector<CMorphAttribute> attributes;
};
struct TargetAnalysisMemo {
    unsigned long epoch = 0;
    CLanguageModule* module = nullptr;
    CAbstractTagger* tagger = nullptr;
    std::unordered_map<int, TargetAnalysis> analyses;
};

// The tagger must not be null. The index is the bare lexeme number, without kind or language bits.
// The returned reference survives later insertions, since an unordered_map does not move its
// elements, but it dies when a change of epoch, module or tagger clears the memo.
const TargetAnalysis& AnalyseTargetLexeme(CLanguageModule* target, CAbstractTagger* tagger, int index) {
    static TargetAnalysisMemo memo;
    if (memo.epoch != GetCategoryEpoch() || memo.module != target || memo.tagger != tagger) {
        memo.analyses.clear();
        memo.epoch = GetCategoryEpoch();
        memo.module = target;
        memo.tagger = tagger;
    }
    if (const auto it = memo.analyses.find(index); it != memo.analyses.end())
        return it->second;
    TargetAnalysis result;
    CParseTree analysis;
    tagger->AnalyseLexeme(index, &analysis);
    // What is needed is copied into the result here, because the analysis tree and its readings
    // end with this call while the memo lives on.
    if (const CSyntForm* reading = analysis.GetSyntForm()) {
        result.hasReading = true;
        result.category = reading->GetCategory();
        if (const CMorphForm* form = FirstMorphForm(reading))
            result.attributes = form->GetAttributes();
    }
    return memo.analyses.emplace(index, std::move(result)).first->second;
}

// The category is replaced unconditionally, while a locked attribute keeps the node's own value.
// Without a tagger or a reading the node stays as it was, old category included.
void TakeTargetAnalysis(CParseTree* node, int lexemeId) {
    CLanguageModule* target = GetTargetLanguageModule();
    CAbstractTagger* tagger = target ? target->GetTagger() : nullptr;
    if (tagger == nullptr)
        return;
    const TargetAnalysis& analysis = AnalyseTargetLexeme(target, tagger, lexemeId & kIndexMask);
    if (!analysis.hasReading)
        return;
    node->SetCategory(analysis.category);
    for (const CMorphAttribute& attribute : analysis.attributes) {
        const int key = attribute.GetKey();
        if ((node->GetMorphValueRaw(key) & kLockMark) == 0)
            node->SetMorphValue(key, attribute.GetValue());
    }
}

// A compound part prefers its "+comp" translation; other words take the
// translation of their context category.
DWORD LookUpCandidate(CBilingualDictionary* dictionary, int lexemeId, bool compoundPart, int context) {
    // The answer 0 means "no translation" throughout, so a missing dictionary looks to the callers
    // like an unknown word.
    if (dictionary == nullptr)
        return 0;
    DWORD target = 0;
    if (compoundPart)
        target = dictionary->GetTranslation(static_cast<DWORD>(lexemeId), 0, kCategoryCompound);
    // Reached by ordinary words and by compound parts that have no compound translation, so a
    // compound part is no worse off than the same word standing alone.
    if (target == 0)
        target = dictionary->ChooseTranslation(static_cast<DWORD>(lexemeId), 0, context);
    return target;
}

// Adds (or refreshes) the node's list of "+alt" translations of the lexeme.
void AddAlternatives(CParseTree* node, CBilingualDictionary* dictionary, int lexemeId) {
    std::vector<int> ids;
    const DWORD source = static_cast<DWORD>(lexemeId);
    const int count = dictionary->GetTranslationCount(source, kCategoryAlternatives);
    for (int j = 0; j < count; ++j)
        ids.push_back(static_cast<int>(dictionary->ChooseTranslation(source, j, kCategoryAlternatives)));
    // A lexeme without alternatives leaves a list that is already on the node untouched; it does
    // not empty it.
    if (ids.empty())
        return;
    // A nested translation of the same word may have added the list already.
    if (auto* existing = dynamic_cast<CIdVectorProperty*>(node->FindProperty(kAlternativeTranslations))) {
        // The list is replaced, not extended, so translating the node twice does not double its
        // entries, and the last lexeme with alternatives decides the content.
        existing->GetIds() = ids;
        return;
    }
    node->AddProperty(new CIdVectorProperty(kAlternativeTranslations, ids));
}

// The check is on the pair of type and value: the same source is recorded once, but different
// source lexemes may stand side by side on one node.
void AddOrigId(CParseTree* node, int sourceLexeme) {
    // A nested translation may already have recorded the same source.
    if (node->FindPropertyWithValue(ID_ORIG_ID, sourceLexeme) != nullptr)
        return;
    ParseTreeTools::AddSimpleProperty(node, ID_ORIG_ID, sourceLexeme);
}

// True when the property marks the node as a phrase that the phrase pass
// translates (any non-zero phrase index whose kind is not a tree phrase).
bool IsPhrasePassMark(const CProperty* property) {
    const auto* value = dynamic_cast<const CIntProperty*>(property);
    const int index = value ? value->GetValue() : 0;
    if (index == 0)
        return false;
    CLanguageModule* source = GetSourceLanguageModule();
    CPhraseDatabase* phrases = source ? source->GetPhrasesDatabase() : nullptr;
    // Without a source phrase database the flags count as 0, which differs from the tree-phrase
    // kind, so any non-zero index is then left to the phrase pass.
    const int flags = phrases ? phrases->GetPhraseFlags(index) : 0;
    return flags != kTreePhraseKind;
}

// What the lexical transfer reads of a node's properties before it changes
// anything, in one walk over them: the first property of each type.
struct LexemeMarks {
    bool phrasePass = false;
    const CProperty* compoundPart = nullptr;
    const CProperty* numberToWord = nullptr;
    const CProperty* context = nullptr;
};

// The pointers lead into the node's property list, so they hold only until a property is removed.
// The caller reduces them to plain values before it changes the node.
LexemeMarks ReadLexemeMarks(const CParseTree* node) {
    LexemeMarks marks;
    for (const CProperty* property : node->GetProperties()) {
        if (property == nullptr)
            continue;
        switch (property->GetType()) {
        case ID_PHRASE_TREE:
            // Unlike the other marks, this one is not settled by the first property of its type:
            // the walk goes on until one of them passes the test, so a tree-phrase mark does not
            // hide a later phrase-pass mark.
            if (!marks.phrasePass && IsPhrasePassMark(property))
                marks.phrasePass = true;
            break;
        case ID_PART_OF_COMPOUND_WORD:
            if (!marks.compoundPart)
                marks.compoundPart = property;
            break;
        case ID_NUMBER_TO_WORD:
            if (!marks.numberToWord)
                marks.numberToWord = property;
            break;
        case ID_REQ_CONTEXT:
            if (!marks.context)
                marks.context = property;
            break;
        default:
            break;
        }
    }
    return marks;
}

// The first value of a property, 0 when it has none (as GetPropertyValue).
int ValueOf(const CProperty* property) {
    int value = 0;
    GetPropertyIntValue(property, value);
    return value;
}

// The user's "keep untranslated" choice: TRANSLATE-HINT 0 with form -1.
bool IsKeepUntranslatedHint(const CParseTree* node) {
    const CProperty* hint = node->FindProperty(ID_TRANSLATE_HINT);
    if (hint == nullptr)
        return false;
    const auto* advanced = dynamic_cast<const CAdvancedProperty*>(hint);
    // A hint without form information needs only the value 0; one with form information must also
    // have form -1, so id 0 with another form does not count as "keep".
    if (advanced == nullptr)
        return node->GetPropertyValue(ID_TRANSLATE_HINT) == 0;
    return advanced->GetId() == 0 && advanced->GetFlexInfo() == -1;
}

CUserDictionaryManager* UserDictionaries() {
    CUserDataManager* manager = GetUserDataManager();
    return manager ? &manager->GetDictionaries() : nullptr;
}

} // namespace

// The value -1 differs from the 0 that LanguageIdOf gives for a missing module, so the first
// LoadRection does not take "no module" for a pair already seen.
int CTransferBase::s_nSourceLanguage = -1;
int CTransferBase::s_nTargetLanguage = -1;
thread_local CTransferBase::LexemeMemo CTransferBase::s_lexemeMemo;

__attribute__((noinline)) CTransferBase::LexemeMemo& CTransferBase::ThreadMemo() { return s_lexemeMemo; }

// Answers come from three levels: a small table indexed by the word's address, a map keyed by text
// and numbers, and last the toolkit's own analysis. Each slower answer is stored in the faster
// levels on the way out, including an answer of 0.
int CTransferBase::LookupLexeme(const char* word, int category, int key, int value, bool useSourceLexicon) {
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    CAbstractTagger* sourceTagger = source ? source->GetTagger() : nullptr;
    CAbstractTagger* targetTagger = target ? target->GetTagger() : nullptr;
    LexemeMemo& memo = ThreadMemo();
    // A lexeme id has meaning only for the data that gave it, so a change in any of these five
    // values empties both levels. Setting word to null is enough for the recent entries, since
    // they are consulted only for a non-null word.
    if (memo.epoch != GetCategoryEpoch() || memo.source != source || memo.target != target ||
        memo.sourceTagger != sourceTagger || memo.targetTagger != targetTagger) {
        memo.ids.clear();
        for (LexemeMemo::Recent& recent : memo.recent)
            recent.word = nullptr;
        memo.epoch = GetCategoryEpoch();
        memo.source = source;
        memo.target = target;
        memo.sourceTagger = sourceTagger;
        memo.targetTagger = targetTagger;
    }
    // The order matters: the same array is compared with Recent::numbers and is copied as raw
    // bytes into the map key.
    const int numbers[] = {category, key, value, useSourceLexicon ? 1 : 0};
    LexemeMemo::Recent* recent = nullptr;
    if (word) {
        // Multiplication binds tighter than the exclusive or. With a word at address 0x1000,
        // category 2, key and value 0 and the flag set, this gives 512 ^ 62 ^ 1 = 575, and 575 %
        // 64 = slot 63. Two requests that meet in one slot overwrite each other, which costs a map
        // lookup but does not change the answer.
        const size_t slot = ((reinterpret_cast<uintptr_t>(word) >> 3) ^ static_cast<size_t>(category) * 31u ^
                             static_cast<size_t>(key) * 17u ^ static_cast<size_t>(value) * 7u ^
                             static_cast<size_t>(numbers[3])) %
                            LexemeMemo::kRecent;
        recent = &memo.recent[slot];
        // The address alone proves nothing, since a buffer may hold another word by now; hence the
        // text is compared as well, after the cheaper tests.
        if (recent->word == word && std::equal(numbers, numbers + 4, recent->numbers) && recent->text == word)
            return recent->id;
    }
    // The key is built in a buffer kept between calls: no allocation for
    // the words asked again.
    std::string& memoKey = memo.key;
    memoKey.assign(word ? word : "");
    // The zero byte ends the text unambiguously, since a C string cannot contain one; the bytes of
    // the numbers after it cannot be taken for part of the word.
    memoKey.push_back('\0');
    memoKey.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    int id = 0;
    if (auto it = memo.ids.find(memoKey); it != memo.ids.end()) {
        id = it->second;
    } else {
        // The copy is made before the call, so the stored key stays right even if the analysis
        // leads back here and rewrites the shared buffer. Moving the copy into the map also leaves
        // the buffer its capacity.
        std::string owned = memoKey;
        id = ParseTreeTools::LookupLexeme(word, category, key, value, useSourceLexicon);
        memo.ids.emplace(std::move(owned), id);
    }
    if (recent) {
        recent->word = word;
        std::copy(numbers, numbers + 4, recent->numbers);
        recent->id = id;
        recent->text = word;
    }
    return id;
}

CTransferBase::CTransferBase() = default;

CTransferBase::~CTransferBase() {
    // The cached pair is shared by all transfer objects. If it outlived this object's lexicon, the
    // next object would find the pair unchanged in LoadRection and return without loading one of
    // its own.
    ResetCachedLanguages();
    delete m_pRektion;
    m_pRektion = nullptr;
}

void CTransferBase::ResetCachedLanguages() {
    s_nSourceLanguage = -1;
    s_nTargetLanguage = -1;
}

bool CTransferBase::LoadRection() {
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    const int sourceId = LanguageIdOf(source);
    const int targetId = LanguageIdOf(target);
    if (sourceId == s_nSourceLanguage && targetId == s_nTargetLanguage)
        return false;
    // The pair is recorded before the data is checked, so a failed attempt is not repeated at
    // every call; it is tried again once the pair changes or ResetCachedLanguages is called.
    s_nSourceLanguage = sourceId;
    s_nTargetLanguage = targetId;

    if (source == nullptr || target == nullptr || GetCurrentDictionary() == nullptr ||
        source->GetPhrasesDatabase() == nullptr || target->GetPhrasesDatabase() == nullptr)
        return false;
    if (m_pRektion != nullptr)
        return true;

    const CString pair = source->GetLanguageCode() + target->GetLanguageCode();
    // The joined codes name both the directory and the file: codes "ab" and "cd" lead to
    // abcd/abcd.dat under the data directory.
    const CString path = GetDataDirectory() + "/" + pair + "/" + pair + ".dat";
    m_pRektion = new CRektion(path);
    try {
        m_pRektion->ReadBinary(path);
    } catch (CException* e) {
        // The exception arrives by pointer and has to be released by the handler. Setting the
        // lexicon back to null makes ApplyRection hand its nodes back unchanged instead of working
        // with a half-read lexicon.
        e->Delete();
        delete m_pRektion;
        m_pRektion = nullptr;
        return false;
    }
    return true;
}

CParseTree* CTransferBase::TransferChildren(CParseTree* node) {
    if (node == nullptr)
        return nullptr;
    std::vector<CParseTree*>& children = node->GetChildren();
    // The vector is re-read each round: a rule may change the node's children.
    for (size_t i = 0; i < children.size();) {
        CParseTree* result = TransferNode(children[i]);
        // The rule may have shortened the list below the current index, in which case no slot is
        // left to put the result in.
        if (i >= children.size())
            break;
        if (result == nullptr) {
            // The rule disposed of the child; keep no empty slot.
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays, because the next sibling has moved into this slot: if B of A, B, C
            // gives null at index 1, the list becomes A, C and C is handled at index 1.
            continue;
        }
        if (result != children[i]) {
            const auto placed = std::find(children.begin(), children.end(), result);
            if (placed == children.end()) {
                // A node can stand in one place only: a result that still
                // hangs elsewhere is taken from there first.
                if (CParseTree* oldParent = result->GetParent(); oldParent != nullptr && oldParent != node) {
                    std::vector<CParseTree*>& siblings = oldParent->GetChildren();
                    siblings.erase(std::remove(siblings.begin(), siblings.end(), result), siblings.end());
                }
                // The child that stood here is only dropped from the list; this loop does not
                // delete it.
                children[i] = result;
            }
            // Otherwise the rule has already put its result among the children.
        }
        // Needed even when the rule placed the result itself, as the result may be new or may
        // still name its former parent.
        result->SetParent(node);
        ++i;
    }
    return node;
}

CParseTree* CTransferBase::ApplyRection(CParseTree* node, int languageId, int /*unused*/) {
    if (node == nullptr || m_pRektion == nullptr)
        return node;
    // Any language id other than the source's, the target's included, gives direction 2.
    const int direction = languageId == LanguageIdOf(GetSourceLanguageModule()) ? 1 : 2;
    return m_pRektion->Apply(node, direction);
}

// One of three lookups applies: a marked user phrase by its text, a node with a lexeme by its id,
// and a plain unknown word by its text. A true result with target still 0 means that the
// translation is free text, already set on the node.
bool CTransferBase::TranslateByUserDictionary(CParseTree* node, int& target) {
    if (node == nullptr)
        return false;
    // A choice made earlier outranks the user dictionary. The phrase marks are removed all the
    // same, so that no user phrase stays marked in the subtree.
    if (IsKeepUntranslatedHint(node) || target != 0) {
        RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PHRASE);
        RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PART);
        return false;
    }
    CUserDictionaryManager* dictionaries = UserDictionaries();
    CLanguageModule* source = GetSourceLanguageModule();
    const int sourceLanguage = LanguageIdOf(source);
    const int targetLanguage = LanguageIdOf(GetTargetLanguageModule());
    const CString text = node->GetDisplayText();
    const int lexemeId = node->GetLexemeId();
    const bool userPhrase = node->FindProperty(ID_USER_DICTIONARY_PHRASE) != nullptr;
    bool found = false;
    CUserDictTranslation translation;

    if (lexemeId == 0 && userPhrase) {
        const int partOfSpeech =
            node->FindProperty(ID_USER_DICTIONARY_PART) ? node->GetPropertyValue(ID_USER_DICTIONARY_PART) : -1;
        if (dictionaries && dictionaries->FindPhraseTranslation(text, partOfSpeech, sourceLanguage, &translation)) {
            found = true;
            node->SetText(translation.m_translation);
        }
        // The marks go whether or not an entry was found. With ID_PHRASE_TREE gone as well, the
        // node no longer counts as one for the phrase pass.
        RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PHRASE);
        RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PART);
        RemovePropertyFromSubtree(node, ID_PHRASE_TREE);
    }

    if (lexemeId != 0 && !found) {
        int partOfSpeech = -1;
        CLexicon* lexicon = source ? source->GetLexicon() : nullptr;
        if (lexicon != nullptr) {
            int pattern = 0;
            int wordClass = -1;
            lexicon->GetMorphInfo(lexemeId, pattern, wordClass);
            partOfSpeech = wordClass;
        }
        if (dictionaries && dictionaries->FindTranslationById(lexemeId, partOfSpeech, sourceLanguage, &translation)) {
            found = true;
            // An entry with a target lexeme sets both target and text; an entry with lexeme id 0
            // sets the text alone, and the caller then relies on the return value.
            if (target == 0 && translation.m_targetLexemeId != 0)
                target = MakeUserDictLexemeId(targetLanguage, translation.m_targetLexemeId);
            node->SetText(translation.m_translation);
        }
    }

    // A user phrase that was not found is not tried again here as a single word; userPhrase was
    // read before its mark was removed.
    if (!found && lexemeId == 0 && !userPhrase && dictionaries != nullptr) {
        const int category = node->GetCategory();
        const int partOfSpeech = source ? source->GetWordClassIndex(category) : -1;
        found = dictionaries->FindTranslation(text, partOfSpeech, sourceLanguage, &translation);
        // A node of category ID_NOUN0 gets a second try with part of speech -1, so that an entry
        // filed under another part of speech can still be found; other categories have to match at
        // the first try.
        if (!found && category == ID_NOUN0)
            found = dictionaries->FindTranslation(text, -1, sourceLanguage, &translation);
        if (found) {
            node->SetText(translation.m_translation);
            // The capitalisation marks described the source word that the entry's text has just
            // replaced.
            node->RemoveProperties(ID_MARKED_CAPITALIZATION);
            node->RemoveProperties(ID_ALL_CAPITALIZED);
        }
    }
    return found;
}

// Repeats the lookup by id of TranslateByUserDictionary without changing the node. Entries that
// are found by text alone are not seen, since a node without a lexeme gives false at once.
bool CTransferBase::HasUserDictionaryEntry(CParseTree* node) const {
    if (node == nullptr || !g_UserDictionariesOn || IsKeepUntranslatedHint(node))
        return false;
    const int lexemeId = node->GetLexemeId();
    CUserDictionaryManager* dictionaries = UserDictionaries();
    CLanguageModule* source = GetSourceLanguageModule();
    if (lexemeId == 0 || dictionaries == nullptr)
        return false;
    int partOfSpeech = -1;
    if (CLexicon* lexicon = source ? source->GetLexicon() : nullptr) {
        int pattern = 0;
        lexicon->GetMorphInfo(lexemeId, pattern, partOfSpeech);
    }
    CUserDictTranslation translation;
    return dictionaries->FindTranslationById(lexemeId, partOfSpeech, LanguageIdOf(source), &translation);
}

CParseTree* CTransferBase::TranslateLexeme(CParseTree* node, int presetTarget, bool searchAlternatives) {
    if (node == nullptr)
        return nullptr;
    // The marks have to be read first: the user-dictionary lookup below removes properties and
    // replaces the text.
    const LexemeMarks marks = ReadLexemeMarks(node);
    if (marks.phrasePass)
        return node;

    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* targetModule = GetTargetLanguageModule();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    const int sourceLanguage = LanguageIdOf(source);
    const int targetLanguage = LanguageIdOf(targetModule);

    const int lexemeId = node->GetLexemeId();
    const int category = node->GetCategory();
    // Without a lexeme the node offers no reading that others could stand in for, so both fallback
    // searches are switched off.
    if (lexemeId == 0)
        searchAlternatives = false;
    // Kept from before the user dictionary may overwrite it: the fresh word analysis and the
    // statistics need the source word.
    const CString text = node->GetText();
    const bool compoundPart = marks.compoundPart != nullptr;
    const bool numberToWord = marks.numberToWord != nullptr;
    const int context = marks.context ? ValueOf(marks.context) : kCategoryAny;

    // The language id is tested as bits within the lexeme id. A lexeme without the source
    // language's bits is not a source word, for instance one already translated, and is left alone
    // unless a target is forced. With no source module the mask is 0, so every node with a lexeme
    // ends here unless a target is preset.
    if (lexemeId != 0 && (lexemeId & sourceLanguage) == 0 && presetTarget == 0)
        return node;

    int target = presetTarget;
    bool userEntry = false;
    // When a target is preset, this call just removes the user-phrase marks and returns false, so
    // the preset stays in force.
    if (g_UserDictionariesOn && (lexemeId == 0 || KindOf(lexemeId) == kKindLexeme || KindOf(lexemeId) == kKindPhrase))
        userEntry = TranslateByUserDictionary(node, target);

    // Follows the reading that is being tried, so that the source recorded on the node is the one
    // that gave the translation, not necessarily the node's own.
    int sourceLexeme = lexemeId;
    if (target == 0 && !userEntry) {
        if (numberToWord) {
            const int number = node->GetPropertyValue(ID_NUMBER_TO_WORD);
            // A number of several English words ("three hundred", "2.3
            // million") in its Polish words.
            CString words = category == ID_ORD_NUM ? CString() : eng_numbers::PolishNumberText(text.GetString());
            // The order of the tests keeps an ordinal away from the number writer: ordinal 3
            // becomes "3.", while cardinal 3 becomes its Polish words, or "3" when both sources of
            // words fail.
            if (words.IsEmpty() &&
                (category == ID_ORD_NUM || !CPolNumberWriter().NumberToWords(number, words) || words.IsEmpty())) {
                // Ordinals are written as digits with a full stop; a number
                // that has no Polish words is written in digits.
                words.Format(category == ID_ORD_NUM ? "%d." : "%d", number);
            }
            AddOrigId(node, lexemeId);
            // Lexeme 0 makes the text the node's whole content. The source lexeme was recorded
            // just before, while it was still known, and the return passes over the hints and the
            // target analysis below.
            node->SetLexemeId(0);
            node->SetText(words);
            return node;
        }

        std::vector<Candidate> candidates{{lexemeId, category}};
        // The general translation asked here answers the first candidate too
        // when its context is the general one: nothing changes in between.
        bool generalKnown = false;
        DWORD general = 0;
        if (searchAlternatives && dictionary != nullptr) {
            general = dictionary->ChooseTranslation(static_cast<DWORD>(lexemeId), 0, kCategoryAny);
            generalKnown = true;
        }
        // Other readings are tried only when the node's own has no general translation. They are
        // listed before the loop, because the loop rewrites the node's lexeme and category.
        if (generalKnown && general == 0) {
            for (const CSyntForm* reading : node->GetSyntForms()) {
                if (reading == nullptr || reading->GetLexemeId() == lexemeId)
                    continue;
                if (CategoriesCompatible(reading->GetCategory(), category))
                    candidates.emplace_back(reading->GetLexemeId(), reading->GetCategory());
            }
        }

        for (size_t i = 0; i < candidates.size() && target == 0; ++i) {
            const Candidate& candidate = candidates[i];
            if (candidate.first == 0)
                continue;
            sourceLexeme = candidate.first;
            if (compoundPart) {
                target = static_cast<int>(LookUpCandidate(dictionary, candidate.first, true, context));
                continue;
            }
            // The candidate is put on the node itself, because the nested TranslateLexeme below
            // takes its lexeme and category from there.
            node->SetLexemeId(candidate.first);
            node->SetCategory(candidate.second);
            if (i == 0) {
                if (generalKnown && context == kCategoryAny)
                    target = static_cast<int>(general);
                else if (dictionary != nullptr)
                    target = static_cast<int>(dictionary->ChooseTranslation(static_cast<DWORD>(candidate.first), 0, context));
            } else {
                // The target is still 0 in this loop, so the preset passed on is 0 too. With the
                // search switched off the nested call tries one candidate and goes no deeper. It
                // reports success by changing the node's lexeme, which is why the id is compared
                // afterwards.
                TranslateLexeme(node, presetTarget, false);
                if (node->GetLexemeId() != candidate.first)
                    target = node->GetLexemeId();
            }
            if (target != 0 && g_ShowAlternativeTranslations && dictionary != nullptr)
                AddAlternatives(node, dictionary, candidate.first);
        }

        // Undoes the trials, so that a word without translation leaves with its own lexeme and
        // category and the fresh analysis compares against the original category.
        node->SetLexemeId(lexemeId);
        node->SetCategory(category);

        // The last resort: the tagger analyses the bare word again, which can give readings that
        // the node does not carry. The first compatible one with a translation wins.
        if (searchAlternatives && target == 0 && !text.IsEmpty() && source != nullptr && source->GetTagger()) {
            CParseTree analysis;
            source->GetTagger()->AnalyseWord(text, &analysis);
            std::vector<Candidate> fresh;
            for (const CSyntForm* reading : analysis.GetSyntForms()) {
                if (reading != nullptr && CategoriesCompatible(reading->GetCategory(), category))
                    fresh.emplace_back(reading->GetLexemeId(), reading->GetCategory());
            }
            for (const Candidate& candidate : fresh) {
                if (candidate.first == 0)
                    continue;
                target = static_cast<int>(LookUpCandidate(dictionary, candidate.first, compoundPart, context));
                if (target != 0) {
                    sourceLexeme = candidate.first;
                    break;
                }
            }
        }
    }

    // Placed before the return below so that words without a translation are counted as well.
    if (g_AutoContext && dictionary != nullptr) {
        if (CDomainStatistics* statistics = dictionary->GetDomainStatistics())
            statistics->CountWord(static_cast<DWORD>(sourceLexeme), text.GetLength());
    }

    if (target == 0 && !userEntry)
        return node;

    // Recorded before the overrides, so the source lexeme stays known even when a hint then keeps
    // the word untranslated.
    AddOrigId(node, sourceLexeme);

    // A forced target replaces the dictionary's choice once and is then used up; the value 0
    // forces nothing and stays on the node. A translate hint, checked next, outranks it.
    if (node->FindProperty(ID_TRANSFER_TRANSLATE) != nullptr) {
        const int forced = node->GetPropertyValue(ID_TRANSFER_TRANSLATE);
        if (forced != 0) {
            target = forced;
            node->RemoveProperty(ID_TRANSFER_TRANSLATE);
        }
    }

    if (node->FindProperty(ID_TRANSLATE_HINT) != nullptr) {
        const int hint = node->GetPropertyValue(ID_TRANSLATE_HINT);
        // The node keeps its source lexeme, so the word stays untranslated although a translation
        // was found.
        if (hint == 0)
            return node;
        if (KindOf(hint) == kKindUserEntry) {
            CUserDictionaryManager* dictionaries = UserDictionaries();
            // A hint to an entry that cannot be found changes nothing: the target chosen so far
            // stands.
            const CUserDictEntry* entry = dictionaries ? dictionaries->GetEntry(hint) : nullptr;
            if (entry != nullptr) {
                if (entry->m_targetLexemeId != 0) {
                    target = MakeUserDictLexemeId(targetLanguage, entry->m_targetLexemeId);
                } else {
                    // A free-text choice: the word becomes that text, as a
                    // free-text user entry found by the lookup does.
                    node->SetText(entry->m_translation);
                    target = 0;
                }
                userEntry = true;
            }
        } else {
            target = hint;
        }
    }

    // The target may be 0 here, after a free-text user entry. KindOf(0) matches neither branch
    // below, so the node leaves with lexeme 0 and that text.
    node->SetLexemeId(target);

    if (KindOf(target) == kKindLexeme) {
        node->SetText("");
        TakeTargetAnalysis(node, target);
    } else if (KindOf(target) == kKindPhrase) {
        // This text stays when the phrase has several words or cannot be loaded. The node then
        // keeps the phrase id as its lexeme, by which ExpandTargetPhrases can replace it with the
        // subtree.
        node->SetText("---phrase id---");
        CPhraseDatabase* phrases = targetModule ? targetModule->GetPhrasesDatabase() : nullptr;
        CParseTree* phrase = phrases ? phrases->GetPhraseTree(target) : nullptr;
        // A phrase of one word needs no subtree: its lexeme goes straight onto the node. A phrase
        // was found, so targetModule is not null here.
        if (phrase != nullptr && phrase->IsLeaf() && phrase->GetSyntForm() != nullptr) {
            const CSyntForm* reading = phrase->GetSyntForm();
            const int leafLexeme = reading->GetLexemeId();
            node->SetLexemeId(leafLexeme);
            char lemma[kLemmaBufferSize] = {0};
            CLexicon* lexicon = targetModule->GetLexicon();
            if (lexicon != nullptr)
                lexicon->GetLemma(leafLexeme, lemma, kLemmaBufferSize);
            const CMorphForm* form = FirstMorphForm(reading);
            // The base form takes the tagger's full analysis. Any other form keeps the attributes
            // stored with the phrase: a leaf "domy" with lemma "dom" differs, and analysing the
            // bare lexeme would lose what the phrase says about its form. Without a lexicon the
            // lemma stays empty, so a word with a form goes the second way.
            if (form == nullptr || phrase->GetOwnText() == CString(lemma)) {
                node->SetText(phrase->GetOwnText());
                TakeTargetAnalysis(node, leafLexeme);
            } else {
                node->SetCategory(reading->GetCategory());
                node->SetText(phrase->GetOwnText());
                TakeUnlockedAttributes(node, form);
            }
        }
        // The tree belongs to this function, and reading and form point into it, so it is deleted
        // after their last use.
        delete phrase;
    }
    return node;
}

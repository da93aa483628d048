// The 3.1 transfer base: pair check, lexical transfer of one node, target
// phrase expansion guard, matched-region replacement and word expansion.
#include "TransferBase31.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineHost31.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "PhraseMatch.h"
#include "Property.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "UserDataManager.h"
#include "UserDictTranslation.h"
#include "UserDictionaryManager.h"
#include "VerbPhrasePass.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Edition31 {

namespace {

constexpr int kTreePhraseFlags = 80;
constexpr int kAlternativeTranslations = 370;
constexpr int kCategoryAlternatives = 38;
constexpr int kCategoryCompound = 39;
constexpr int kCategoryAny = 40;
constexpr int kLemmaBufferSize = 1000;
constexpr int kPolish = 0x10000000;

using Candidate = std::pair<int, int>;  // lexeme id, category

// A missing module counts as language 0, so callers can compare ids without a null test.
int LanguageIdOf(CLanguageModule* module) { return module ? module->GetLanguageId() : 0; }

// The default searches: the shared manager, asked by source language.
class CSharedUserDictionaries : public CUserDictionaryTranslations {
public:
    bool FindTranslationById(int lexemeId, int partOfSpeech, int code, CString& translation) override {
        return Find([&](CUserDictionaryManager& m, CUserDictTranslation* out) {
            return m.FindTranslationById(lexemeId, partOfSpeech, LanguageOf(code), out);
        }, translation);
    }
    bool FindTranslation(const CString& word, int partOfSpeech, int code, CString& translation) override {
        return Find([&](CUserDictionaryManager& m, CUserDictTranslation* out) {
            return m.FindTranslation(word, partOfSpeech, LanguageOf(code), out);
        }, translation);
    }
    bool FindPhraseTranslation(const CString& phrase, int partOfSpeech, int code, CString& translation) override {
        return Find([&](CUserDictionaryManager& m, CUserDictTranslation* out) {
            return m.FindPhraseTranslation(phrase, partOfSpeech, LanguageOf(code), out);
        }, translation);
    }

private:
    // Code 2 is Polish and every other value falls to English, which matches the 2 or 1 that
    // TranslateLexeme passes.
    static int LanguageOf(int code) { return code == 2 ? 0x10000000 : 0x20000000; }
    template <class Search>
    static bool Find(Search search, CString& translation) {
        // The caller's string is written only on a hit. Without a manager, or when the search
        // fails, it keeps its old content and the answer is false.
        CUserDataManager* manager = GetUserDataManager();
        if (manager == nullptr)
            return false;
        CUserDictTranslation found;
        if (!search(manager->GetDictionaries(), &found))
            return false;
        translation = found.m_translation;
        return true;
    }
};

// Null selects the shared default in GetUserDictionaryTranslations.
CUserDictionaryTranslations* g_userDictionaries = nullptr;

void TakeUnlockedAttributes(CParseTree* node, const CMorphForm* form) {
    if (form == nullptr)
        return;
    for (const CMorphAttribute& attribute : form->GetAttributes()) {
        const int key = attribute.GetKey();
        // The raw value is read because it still shows the lock mark. A locked attribute was fixed
        // earlier and must survive the new analysis.
        if ((node->GetMorphValueRaw(key) & kLockMark) == 0)
            node->SetMorphValue(key, attribute.GetValue());
    }
}

const CMorphForm* FirstMorphForm(const CSyntForm* reading) {
    if (reading == nullptr || reading->GetMorphForms().empty())
        return nullptr;
    return reading->GetMorphForms().front();
}

void TakeTargetAnalysis(CParseTree* node, int lexemeId) {
    CLanguageModule* target = GetTargetLanguageModule();
    CAbstractTagger* tagger = target ? target->GetTagger() : nullptr;
    if (tagger == nullptr)
        return;
    CParseTree analysis;
    // Only the low 20 bits go to the tagger, without the language and kind bits: 0x10200007 would
    // give 7.
    tagger->AnalyseLexeme(lexemeId & 0xFFFFF, &analysis);
    const CSyntForm* reading = analysis.GetSyntForm();
    if (reading == nullptr)
        return;
    // The category and the attributes come from the same first reading, so they agree. Without a
    // reading the function has already returned and the node is unchanged.
    node->SetCategory(reading->GetCategory());
    TakeUnlockedAttributes(node, FirstMorphForm(reading));
}

// Whether the node is a phrase that the phrase pass translates.
bool IsPhrasePassNode(const CParseTree* node) {
    CLanguageModule* source = GetSourceLanguageModule();
    CPhraseDatabase* phrases = source ? source->GetPhrasesDatabase() : nullptr;
    for (const CProperty* property : node->GetProperties()) {
        if (property == nullptr || property->GetType() != ID_PHRASE_TREE)
            continue;
        const auto* value = dynamic_cast<const CIntProperty*>(property);
        const auto* simple = dynamic_cast<const CSimpleProperty*>(property);
        // The index may be stored in either property type; an unknown type gives 0 and is skipped
        // like an empty index.
        const int index = value ? value->GetValue() : simple ? simple->GetValue() : 0;
        if (index == 0)
            continue;
        // Without a phrase database the flags count as 0, so any nonzero index still makes the
        // node a phrase. Phrases flagged kTreePhraseFlags do not count, and their nodes go through
        // the lexical lookup.
        if ((phrases ? phrases->GetPhraseFlags(index) : 0) != kTreePhraseFlags)
            return true;
    }
    return false;
}

// One dictionary query of a candidate; alternatives only when asked.
int LookUp(CParseTree* node, CBilingualDictionary* dictionary, int lexeme, bool compoundPart, int context,
           bool withAlternatives) {
    if (dictionary == nullptr)
        return 0;
    const DWORD source = static_cast<DWORD>(lexeme);
    if (compoundPart) {
        // A part of a compound prefers the translation meant for compounds and falls back to the
        // one for the context. No alternatives are recorded on this path.
        DWORD target = dictionary->GetTranslation(source, 0, kCategoryCompound);
        if (target == 0)
            target = dictionary->ChooseTranslation(source, 0, context);
        return static_cast<int>(target);
    }
    const int target = static_cast<int>(dictionary->ChooseTranslation(source, 0, context));
    // Alternatives are gathered only once a main translation exists, so a failed candidate leaves
    // no list on the node.
    if (target != 0 && withAlternatives && GetEngineSettings().showAlternativeTranslations) {
        std::vector<int> ids;
        const int count = dictionary->GetTranslationCount(source, kCategoryAlternatives);
        for (int n = 0; n < count; ++n)
            ids.push_back(static_cast<int>(dictionary->ChooseTranslation(source, n, kCategoryAlternatives)));
        if (!ids.empty())
            node->AddProperty(new CIdVectorProperty(kAlternativeTranslations, ids));
    }
    return target;
}

// Either category may be the more general one, hence the test in both directions.
bool IsCompatible(int a, int b) { return ::IsCategoryA(a, b) || ::IsCategoryA(b, a); }

// Steps after a translation was chosen: the result on the node by its kind.
void PlaceResult(CParseTree* node, int result) {
    CLanguageModule* targetModule = GetTargetLanguageModule();
    node->SetLexemeId(result);
    // A lexeme result drops the source text and takes its category and attributes from the target
    // analysis. An id that is neither lexeme nor phrase is only stored.
    if (GetIdSubKind(result) == kSubKindLexeme) {
        node->SetText("");
        TakeTargetAnalysis(node, result);
        return;
    }
    if (GetIdSubKind(result) != kSubKindPhrase)
        return;
    // The placeholder and the phrase id stay on the node when the phrase has more than one node or
    // cannot be read. ExpansionGuard recognises such leaves by that id.
    node->SetText("---phrase id---");
    CPhraseDatabase* phrases = targetModule ? targetModule->GetPhrasesDatabase() : nullptr;
    // The phrase tree is a working copy owned here; a phrase of one leaf is folded into the node
    // as a plain lexeme and the tree is then freed.
    std::unique_ptr<CParseTree> phrase(phrases ? phrases->GetPhraseTree(result) : nullptr);
    if (!phrase || !phrase->IsLeaf() || phrase->GetSyntForm() == nullptr)
        return;
    const CSyntForm* reading = phrase->GetSyntForm();
    const int leafLexeme = reading->GetLexemeId();
    node->SetLexemeId(leafLexeme);
    char lemma[kLemmaBufferSize] = {0};
    // The module needs no null test here, since the phrase could only come from its database.
    if (CLexicon* lexicon = targetModule->GetLexicon())
        lexicon->GetLemma(leafLexeme, lemma, kLemmaBufferSize);
    node->SetText(phrase->GetOwnText());
    // A text that differs from the lemma is an inflected or special form, so the phrase's own
    // reading is kept: with lemma "go" and text "went", a new analysis of the lexeme would lose
    // the form. Equal texts take the ordinary analysis of the lexeme.
    if (phrase->GetOwnText() != CString(lemma)) {
        node->SetCategory(reading->GetCategory());
        TakeUnlockedAttributes(node, FirstMorphForm(reading));
    } else {
        TakeTargetAnalysis(node, leafLexeme);
    }
}

// A part of a compound or shared word: a leaf of the lexeme, analysed from
// its word with the source language, keeping the reading of that lexeme.
CParseTree* CreatePart(int lexemeId) {
    CParseTree* part = CreateTreeNode(lexemeId, 0, 0, nullptr);
    const CString word = part->GetText();
    // A lexeme without a word has nothing to analyse and stays as it was created.
    if (!word.IsEmpty())
        ParseTreeTools::ReplaceLexeme(part, true, word, lexemeId);
    return part;
}

// Gives null when the property is missing or of another type. The list belongs to the property, so
// the pointer must not be used after the leaf or its property is gone.
const std::vector<int>* IdList(CParseTree* leaf, int type) {
    const auto* property = dynamic_cast<const CIdVectorProperty*>(leaf->FindProperty(type));
    return property ? &property->GetIds() : nullptr;
}

const CBlockInfoProperty* BlockInfoOf(CParseTree* leaf) {
    return dynamic_cast<const CBlockInfoProperty*>(leaf->FindProperty(ID_BLOCK_DATA));
}

}  // namespace

namespace TransferBase31 {
namespace {

// One bit of g_PhrasesLevel, tested by InsertVerbPhrases.
constexpr int kVerbPhraseLevel = 4;

int InsertVerbPhrasesInSubtree(CParseTree* node) {
    if (node == nullptr)
        return 0;
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    if (!source || !target)
        return 0;
    const int sourceLanguage = source->GetLanguageId();
    const int targetLanguage = target->GetLanguageId();
    int count = 0;
    CPhraseDatabase* sourcePhrases = source->GetPhrasesDatabase();
    CPhraseDatabase* targetPhrases = target->GetPhrasesDatabase();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    // Only a VP is matched, and only with both phrase databases and a dictionary at hand. Other
    // nodes are just walked through to their children.
    if (node->GetSyntForm() && node->GetCategory() == ID_VP && sourcePhrases && targetPhrases && dictionary) {
        std::vector<CParseTree*> leaves;
        node->CollectLeaves(leaves);
        CPhraseMatcher matcher(*sourcePhrases);
        CVerbPhrasePass pass;
        bool changed = false;
        for (const CPhraseMatch& match : matcher.MatchPhrases(leaves, true)) {
            // The matcher gives a bare number; the dictionary wants it joined with the phrase kind
            // and the source language bit. The target id below is built the same way with the
            // target language.
            const int phraseId = match.m_number | kSubKindPhrase | sourceLanguage;
            if (dictionary->GetTranslationCount(static_cast<DWORD>(phraseId), kCategoryAny) == 0)
                continue;
            const int translation =
                static_cast<int>(dictionary->ChooseTranslation(static_cast<DWORD>(phraseId), 0, kCategoryAny));
            std::unique_ptr<CParseTree> phrase(sourcePhrases->GetPhraseTree(match.m_number));
            std::vector<CParseTree*> matched;
            // The leaf match is only a first sieve: the phrase must also match as a tree, which
            // fills the list of matched nodes, and its translation must itself be a phrase.
            if (!phrase || !pass.MatchVerbPhrase(phrase.get(), node, matched) ||
                GetIdSubKind(translation) != kSubKindPhrase)
                continue;
            const int targetId = translation | kSubKindPhrase | targetLanguage;
            // A raw pointer on purpose: ReplaceMatchedPhrase takes the tree over and either
            // inserts or deletes it.
            CParseTree* targetTree = targetPhrases->GetPhraseTree(targetId);
            if (targetTree == nullptr)
                continue;
            // Each node of the new tree carries the numbers of the source and target phrase, and
            // this must happen before it is merged into the sentence.
            ParseTreeTools::AddIntPropertyToSubtree(targetTree, ID_SOURCE_PHRASE, match.m_number);
            ParseTreeTools::AddIntPropertyToSubtree(targetTree, ID_DESTINATION_PHRASE, targetId);
            ReplaceMatchedPhrase(node, targetTree, matched);
            changed = true;
        }
        // The count is of verb phrases, not of matches: a VP with three matches adds 1.
        if (changed)
            ++count;
    }
    // The children are read after the replacements, so the walk does not meet nodes that were just
    // taken out. The copy keeps the loop steady while deeper calls change the tree.
    const std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children)
        count += InsertVerbPhrasesInSubtree(child);
    return count;
}

}  // namespace
}  // namespace TransferBase31

void SetUserDictionaryTranslations(CUserDictionaryTranslations* translations) { g_userDictionaries = translations; }

CUserDictionaryTranslations* GetUserDictionaryTranslations() {
    // Created at the first call and kept for the life of the program, so the returned pointer
    // stays valid.
    static CSharedUserDictionaries shared;
    return g_userDictionaries ? g_userDictionaries : &shared;
}

namespace TransferBase31 {

bool LoadRection(int& cachedSource, int& cachedTarget) {
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    const int sourceId = LanguageIdOf(source);
    const int targetId = LanguageIdOf(target);
    // True means a new and complete pair, not merely a usable one; an unchanged pair gives false.
    if (sourceId == cachedSource && targetId == cachedTarget)
        return false;
    // The ids are stored before the resources are checked, so a second call with the same pair
    // gives false whatever the first one answered.
    cachedSource = sourceId;
    cachedTarget = targetId;
    return source != nullptr && target != nullptr && GetCurrentDictionary() != nullptr &&
           source->GetPhrasesDatabase() != nullptr && target->GetPhrasesDatabase() != nullptr;
}

// Tries the sources in a fixed order: user dictionary, forced target, number spelling, the node's
// readings, then a new analysis of its text. The first hit wins and PlaceResult writes it on the
// node. The node is changed in place and returned; null comes back only for null.
CParseTree* TranslateLexeme(::CTransferBase& stage, CParseTree* node, int forcedTarget, bool tryOtherReadings) {
    (void)stage;
    if (node == nullptr)
        return nullptr;
    const int context = node->FindProperty(ID_REQ_CONTEXT) ? node->GetPropertyValue(ID_REQ_CONTEXT) : kCategoryAny;
    // The phrase pass owns these nodes; a word translation here would spoil the phrase.
    if (IsPhrasePassNode(node))
        return node;

    CLanguageModule* source = GetSourceLanguageModule();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    const int lexemeId = node->GetLexemeId();
    const int category = node->GetCategory();
    // A node without a lexeme has no reading to start from, so neither its other readings nor its
    // text are tried.
    if (lexemeId == 0)
        tryOtherReadings = false;
    const CString text = node->GetText();
    const bool compoundPart = node->FindProperty(ID_PART_OF_COMPOUND_WORD) != nullptr;
    const bool numberToWord = node->FindProperty(ID_NUMBER_TO_WORD) != nullptr;

    // User dictionaries, for every node.
    bool userHit = false;
    if (GetEngineSettings().userDictionariesOn) {
        // -1 stands for no part of speech given.
        const int partOfSpeech =
            node->FindProperty(ID_USER_DICTIONARY_PART) ? node->GetPropertyValue(ID_USER_DICTIONARY_PART) : -1;
        const int code = LanguageIdOf(source) == kPolish ? 2 : 1;
        CUserDictionaryTranslations* dictionaries = GetUserDictionaryTranslations();
        CString translation;
        // A known lexeme is searched by id, a node without one by its text, as a word or, when so
        // marked, as a phrase. The marks are removed on a miss too, so they do not reach later
        // steps.
        if (lexemeId != 0) {
            userHit = dictionaries->FindTranslationById(lexemeId, partOfSpeech, code, translation);
            ParseTreeTools::RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PART);
        } else if (node->FindProperty(ID_USER_DICTIONARY_PHRASE) == nullptr) {
            userHit = dictionaries->FindTranslation(text, partOfSpeech, code, translation);
            ParseTreeTools::RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PART);
        } else {
            userHit = dictionaries->FindPhraseTranslation(text, partOfSpeech, code, translation);
            ParseTreeTools::RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PHRASE);
            ParseTreeTools::RemovePropertyFromSubtree(node, ID_USER_DICTIONARY_PART);
            ParseTreeTools::RemovePropertyFromSubtree(node, ID_PHRASE_TREE);
        }
        if (userHit)
            node->SetText(translation);
    }

    int result = forcedTarget;
    int lastTried = lexemeId;
    // A forced target or a user dictionary hit skips the whole bilingual lookup, number spelling
    // included.
    if (forcedTarget == 0 && !userHit) {
        if (numberToWord) {
            // Ordinals are written in digits with a full stop, so 3 gives "3."; other numbers are
            // spelled in words where possible.
            const int number = node->GetPropertyValue(ID_NUMBER_TO_WORD);
            CString words;
            // A number the writer cannot spell stays in digits.
            if (category == ID_ORD_NUM || !CPolNumberWriter().NumberToWords(number, words) || words.IsEmpty())
                words.Format(category == ID_ORD_NUM ? "%d." : "%d", number);
            // The old id is saved before the lexeme is cleared; the lines after it would lose it.
            ParseTreeTools::AddSimpleProperty(node, ID_ORIG_ID, lexemeId);
            node->SetLexemeId(0);
            node->SetText(words);
            return node;
        }

        std::vector<Candidate> candidates{{lexemeId, category}};
        // Other readings join only when the node's own lexeme has no translation in any category,
        // so a poor context match alone does not bring them in.
        if (tryOtherReadings && dictionary != nullptr &&
            dictionary->ChooseTranslation(static_cast<DWORD>(lexemeId), 0, kCategoryAny) == 0) {
            for (const CSyntForm* reading : node->GetSyntForms())
                if (reading != nullptr && reading->GetLexemeId() != lexemeId)
                    candidates.emplace_back(reading->GetLexemeId(), reading->GetCategory());
            // The node's own lexeme stays first. Readings of a compatible category move ahead of
            // the rest, in their old order: for a verb, [own, noun, verb] becomes [own, verb,
            // noun].
            std::stable_partition(candidates.begin() + 1, candidates.end(),
                                  [category](const Candidate& c) { return IsCompatible(c.second, category); });
        }
        for (const Candidate& candidate : candidates) {
            if (candidate.first == 0)
                continue;
            // Remembers the lexeme that was really looked up; it becomes ID_ORIG_ID and the key of
            // the domain count below.
            lastTried = candidate.first;
            result = LookUp(node, dictionary, candidate.first, compoundPart, context, true);
            if (result != 0)
                break;
        }

        if (tryOtherReadings && result == 0 && !text.IsEmpty() && source != nullptr && source->GetTagger()) {
            // The text is analysed into a separate tree, so the node's own readings stay
            // untouched. These guesses record no alternatives.
            CParseTree scratch;
            source->GetTagger()->AnalyseWord(text, &scratch);
            for (const CSyntForm* reading : scratch.GetSyntForms()) {
                if (reading == nullptr || reading->GetLexemeId() == 0)
                    continue;
                lastTried = reading->GetLexemeId();
                result = LookUp(node, dictionary, lastTried, compoundPart, context, false);
                if (result != 0)
                    break;
            }
        }
    }

    // Every entry of the last lexeme tried adds one to its domain, so a word with two entries in
    // one domain counts twice there. The range test keeps the index inside the counter array.
    if (GetEngineSettings().autoContext && dictionary != nullptr) {
        const DWORD counted = static_cast<DWORD>(lastTried);
        const int count = dictionary->GetTranslationCount(counted, kCategoryAny);
        for (int n = 0; n < count; ++n) {
            const CBilingualTranslation entry = dictionary->GetTranslationEntry(counted, n, kCategoryAny);
            if (entry.category >= 0 && entry.category < kTextDomainCount)
                ++g_textDomainCounts[entry.category];
        }
    }

    // Nothing found: the node keeps its source lexeme and text.
    if (result == 0 && !userHit)
        return node;
    ParseTreeTools::AddSimpleProperty(node, ID_ORIG_ID, lastTried);
    // A nonzero value here overrides the translation found above and is used up; zero is ignored
    // and the property stays.
    if (node->FindProperty(ID_TRANSFER_TRANSLATE) != nullptr) {
        const int forced = node->GetPropertyValue(ID_TRANSFER_TRANSLATE);
        if (forced != 0) {
            result = forced;
            node->RemoveProperty(ID_TRANSFER_TRANSLATE);
        }
    }
    // The hint comes last and so beats the value above. A zero hint stops before PlaceResult,
    // leaving the lexeme unplaced.
    if (node->FindProperty(ID_TRANSLATE_HINT) != nullptr) {
        const int hint = node->GetPropertyValue(ID_TRANSLATE_HINT);
        if (hint == 0)
            return node;
        result = hint;
    }
    PlaceResult(node, result);
    return node;
}

ExpansionGuard::ExpansionGuard(CParseTree* leaf) {
    // Any other leaf leaves the guard empty, and Finish then has nothing to restore.
    if (leaf == nullptr || !leaf->IsLeaf() || leaf->GetSyntForm() == nullptr ||
        GetIdSubKind(leaf->GetLexemeId()) != kSubKindPhrase)
        return;
    std::vector<CProperty*>& properties = leaf->GetProperties();
    for (auto it = properties.begin(); it != properties.end();) {
        if (*it != nullptr && (*it)->GetType() == ID_REMOVE_MARK) {
            // The mark leaves the list without being deleted, so the guard owns it until Finish
            // hands it back or frees it.
            marks.push_back(*it);
            it = properties.erase(it);
        } else {
            ++it;
        }
    }
    // A verb group directly under a VP loses its category during the expansion, so rules that test
    // for TVP do not see it. The old value is kept for Finish.
    CParseTree* parent = leaf->GetParent();
    CParseTree* grand = parent ? parent->GetParent() : nullptr;
    if (parent && parent->GetSyntForm() && parent->GetCategory() == ID_TVP && grand && grand->GetSyntForm() &&
        grand->GetCategory() == ID_VP) {
        hiddenGroup = parent;
        hiddenCategory = parent->GetCategory();
        parent->SetCategory(0);
    }
}

void ExpansionGuard::Finish(CParseTree* leaf, CParseTree* result) {
    // The group gets its category back whatever the expansion gave.
    if (hiddenGroup != nullptr)
        hiddenGroup->SetCategory(hiddenCategory);
    // If the leaf came through, it gets its marks back. Otherwise it may be gone, so it is only
    // compared, not touched, and the marks are freed.
    if (result == leaf) {
        for (CProperty* mark : marks)
            leaf->GetProperties().push_back(mark);
    } else {
        for (CProperty* mark : marks)
            delete mark;
    }
    // Emptied so that a second call cannot add or free the same marks again.
    marks.clear();
}

// Takes ownership of phraseTree: it ends up in the region or is deleted. Only a null region leaves
// it with the caller.
void ReplaceMatchedPhrase(CParseTree* region, CParseTree* phraseTree, const std::vector<CParseTree*>& matched) {
    if (region == nullptr || phraseTree == nullptr)
        return;
    // The role chain gives the region itself when there is no PRED below it.
    CParseTree* head = region->FollowRoleChain(ID_PRED);
    if (head == region || phraseTree->GetSyntForm() == nullptr) {
        // No verb head to stand in for: the phrase is not used.
        delete phraseTree;
        return;
    }
    // The head is spared because the phrase takes its place at the end. Nodes already marked or no
    // longer inside the region are skipped, since an earlier removal may have taken them along.
    for (CParseTree* node : matched)
        if (node != nullptr && node != head && !ParseTreeTools::IsRemoved(node) && region->Contains(node))
            ParseTreeTools::RemoveWithEmptyParents(node, false);
    ParseTreeTools::RemoveMarkedNodes(region);
    // References and verb form, gender and tense must move to the phrase while the old head still
    // exists. Zero values are skipped so that they do not wipe the phrase's own.
    ParseTreeTools::MoveReference(head, phraseTree->FollowRoleChain(ID_PRED));
    for (int key : {ID_VB_FORM, ID_GENDER, ID_TENSE}) {
        const int value = head->GetMorphValue(key);
        if (value != 0)
            ParseTreeTools::SetAttributeDown(phraseTree, key, value);
    }
    // Climbs through verbs with a single child, so that a phrase with structure replaces the whole
    // chain: VERB[VERB[go]] goes as one. A phrase of one leaf replaces only the innermost head.
    while (head->GetParent() && head->GetParent() != region && head->GetParent()->GetSyntForm() &&
           head->GetParent()->IsCategoryA(ID_VERB) && !phraseTree->IsLeaf() && head->GetChildCount() <= 1 &&
           head->GetParent()->GetChildCount() <= 1)
        head = head->GetParent();
    if (CParseTree* parent = head->GetParent()) {
        parent->ReplaceChild(head, phraseTree, true);
        return;
    }
    CParseTree* pred = head->FindChildByRole(ID_PRED);
    if (pred == nullptr) {
        delete phraseTree;
        return;
    }
    head->ReplaceChild(pred, phraseTree, true);
}

int InsertVerbPhrases(CParseTree* tree) {
    // Both the general switch and the verb phrase bit must be set; otherwise the tree is not
    // walked and the count is 0.
    if (!g_PhrasesOn || !(g_PhrasesLevel & kVerbPhraseLevel))
        return 0;
    return InsertVerbPhrasesInSubtree(tree);
}

void ExpandCompoundWords(::CTransferBase& stage, CParseTree* node) {
    if (node == nullptr)
        return;
    if (!node->IsLeaf()) {
        // A copy, because expanding a child changes this node's list of children.
        const std::vector<CParseTree*> children = node->GetChildren();
        for (CParseTree* child : children)
            ExpandCompoundWords(stage, child);
        return;
    }
    const std::vector<int>* ids = IdList(node, ID_COMPOUND_WORD);
    if (ids == nullptr || ids->empty())
        return;
    std::vector<CParseTree*> parts;
    for (size_t i = 0; i < ids->size(); ++i) {
        CParseTree* part = CreatePart((*ids)[i]);
        // All parts but the last are marked, which makes TranslateLexeme look for their compound
        // translation first.
        if (i + 1 < ids->size())
            ParseTreeTools::AddIntPropertyToSubtree(part, ID_PART_OF_COMPOUND_WORD, 0);
        parts.push_back(part);
    }
    // A verb followed by a noun needs a form that can modify the noun. The verb is transferred
    // first, since the derivations work on the node it gives.
    if (parts.size() == 2 && parts[0]->GetSyntForm() && parts[1]->GetSyntForm() && parts[0]->IsCategoryA(ID_VERB) &&
        parts[1]->IsCategoryA(ID_NOUN)) {
        if (CParseTree* transferred = stage.TransferNode(parts[0]))
            parts[0] = transferred;
        CParseTree* verb = parts[0];
        if (verb->GetSyntForm() && verb->IsCategoryA(ID_VERB)) {
            // The derivations are tried in turn, and a changed lexeme shows that one worked:
            // active participle, passive participle, then verbal noun.
            const int lexeme = verb->GetLexemeId();
            stage.DeriveActiveParticiple(verb);
            if (verb->GetLexemeId() == lexeme)
                stage.DerivePassiveParticiple(verb);
            if (verb->GetLexemeId() == lexeme)
                stage.DeriveVerbalNoun(verb);
        }
    }
    // The last part is the head and goes first: ids [a, b, c] give c as PRED, then b and a as MOD.
    std::reverse(parts.begin(), parts.end());
    for (CParseTree* part : parts)
        part->SetSyntRole(ID_MOD);
    parts.front()->SetSyntRole(ID_PRED);
    {
        // The trial translation runs on a copy because it rewrites the node. If the farthest
        // modifier becomes a noun, it gets the role ID_DETERM instead of ID_MOD.
        std::unique_ptr<CParseTree> copy(parts.back()->Clone());
        stage.TranslateLexeme(copy.get(), 0, true);
        if (copy->GetSyntForm() && copy->IsCategoryA(ID_NOUN))
            parts.back()->SetSyntRole(ID_DETERM);
    }
    CParseTree* parent = node->GetParent();
    // A root leaf has no list to put the parts into, so they are freed and the node stays as it
    // was.
    if (parent == nullptr) {
        for (CParseTree* part : parts)
            delete part;
        return;
    }
    // The head part takes over the forms of the whole word. This and the block data must be copied
    // before the node is deleted below.
    ParseTreeTools::CopyMorphForms(node, parts.front());
    const CBlockInfoProperty* block = BlockInfoOf(node);
    if (block != nullptr)
        for (CParseTree* part : parts)
            ParseTreeTools::AddBlockInfoToSubtree(part, ID_BLOCK_DATA, block->GetBlockInfo());
    // The parts fill the place of the word: index 2 with three parts gives 2, 3 and 4.
    int index = parent->GetChildIndex(node);
    parent->RemoveChild(node, true);
    for (CParseTree* part : parts)
        parent->InsertChild(part, index++);
}

void ExpandSharedWords(CParseTree* node) {
    if (node == nullptr)
        return;
    if (!node->IsLeaf()) {
        const std::vector<CParseTree*> children = node->GetChildren();
        for (CParseTree* child : children)
            ExpandSharedWords(child);
        return;
    }
    const std::vector<int>* list = IdList(node, ID_SHARED_WORD);
    // The first entry is a mode and the rest are lexeme ids, so fewer than two entries hold no
    // word.
    if (list == nullptr || list->size() < 2)
        return;
    const std::vector<int> ids = *list;
    const int mode = ids.front();
    std::vector<CParseTree*> parts;
    for (size_t i = 1; i < ids.size(); ++i) {
        CParseTree* part = CreatePart(ids[i]);
        if (mode == 1 && i + 1 < ids.size())
            ParseTreeTools::AddIntPropertyToSubtree(part, ID_PART_OF_COMPOUND_WORD, 0);
        parts.push_back(part);
    }
    std::reverse(parts.begin(), parts.end());
    for (CParseTree* part : parts)
        part->SetSyntRole(ID_MOD);
    // In mode 0 the first part after the reversal is the head; in other modes all parts stay
    // modifiers.
    if (mode == 0)
        parts.front()->SetSyntRole(ID_PRED);
    CParseTree* parent = node->GetParent();
    if (parent == nullptr) {
        for (CParseTree* part : parts)
            delete part;
        return;
    }
    // The node stays in the tree beside its parts. With its lexemes at 0 the bilingual lookup
    // passes it over, so the word is not translated twice.
    for (CSyntForm* reading : node->GetSyntForms())
        if (reading != nullptr)
            reading->SetLexemeId(0);
    const CBlockInfoProperty* block = BlockInfoOf(node);
    // Mode 1 puts the parts after the node, other modes before it. For a node at index 2 with two
    // parts, mode 1 fills 3 and 4; mode 0 fills 2 and 3 and moves the node to 4.
    int index = parent->GetChildIndex(node) + (mode == 1 ? 1 : 0);
    for (CParseTree* part : parts) {
        if (block != nullptr)
            ParseTreeTools::AddBlockInfoToSubtree(part, ID_BLOCK_DATA, block->GetBlockInfo());
        parent->InsertChild(part, index++);
    }
}

}  // namespace TransferBase31
}  // namespace Edition31

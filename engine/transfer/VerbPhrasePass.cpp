// The verb-phrase pass of the transfer: matching the source phrases of a
// verb phrase's leaves against the tree and replacing the matched words.
#include "VerbPhrasePass.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "PhraseMatch.h"
#include "SyntForm.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// The verb-phrase bit of PhrasesLevel.
constexpr int kVerbPhraseLevel = 4;
// Any category of the bilingual dictionary.
constexpr int kAnyCategory = 40;

// The root lexemes of a database's verb phrases (kind bytes 0x70-0x7F, the
// ones MatchPhrases gives), gathered once while the data stays loaded: a VP
// whose lexeme roots none of them has no phrase to match. Not usable when a
// root cannot be read in place.
struct VerbPhraseRoots {
    unsigned long epoch = 0;
    const CPhraseDatabase* database = nullptr;
    int phraseCount = -1;
    const void* index = nullptr;
    const void* pool = nullptr;
    bool usable = false;
    std::unordered_set<int> roots;
};

// Whether some verb phrase of the database may have the lexeme at its root.
bool MayRootVerbPhrase(const CPhraseDatabase& database, int lexeme) {
    static VerbPhraseRoots memo;
    if (memo.epoch != GetCategoryEpoch() || memo.database != &database ||
        memo.phraseCount != database.GetPhraseCount() || memo.index != database.GetIndex().data() ||
        memo.pool != database.GetPool().data()) {
        memo.epoch = GetCategoryEpoch();
        memo.database = &database;
        memo.phraseCount = database.GetPhraseCount();
        memo.index = database.GetIndex().data();
        memo.pool = database.GetPool().data();
        memo.roots.clear();
        memo.usable = true;
        const std::vector<CPhraseIndexEntry>& index = database.GetIndex();
        for (size_t i = 0; i < index.size() && memo.usable; ++i) {
            const int kind = index[i].kind & 0xFF;
            if (kind < 0x70 || kind > 0x7F)
                continue;
            const int root = database.GetPhraseRootLexeme(static_cast<int>(i) + 1);
            if (root == -1)
                memo.usable = false;
            else
                memo.roots.insert(root);
        }
    }
    return !memo.usable || memo.roots.count(lexeme) != 0;
}

// The source trees of the phrases tried against verb phrases, kept while
// the data that gave them stays loaded: the same phrases of common verbs are
// tried in sentence after sentence, nearly always in vain, and matching only
// reads them. One store per thread; emptied when it grows large.
struct SourcePhraseTrees {
    unsigned long epoch = 0;
    const CPhraseDatabase* database = nullptr;
    int phraseCount = -1;
    const void* index = nullptr;
    const void* pool = nullptr;
    std::unordered_map<int, std::unique_ptr<CParseTree>> trees;
};
constexpr size_t kMaxSourcePhraseTrees = 4096;

// The database's tree of the phrase (null when it has none), to be read only.
const CParseTree* SourcePhraseTree(CPhraseDatabase& database, int number) {
    static thread_local SourcePhraseTrees memo;
    if (memo.epoch != GetCategoryEpoch() || memo.database != &database ||
        memo.phraseCount != database.GetPhraseCount() || memo.index != database.GetIndex().data() ||
        memo.pool != database.GetPool().data() || memo.trees.size() >= kMaxSourcePhraseTrees) {
        memo.trees.clear();
        memo.epoch = GetCategoryEpoch();
        memo.database = &database;
        memo.phraseCount = database.GetPhraseCount();
        memo.index = database.GetIndex().data();
        memo.pool = database.GetPool().data();
    }
    auto it = memo.trees.find(number);
    if (it == memo.trees.end())
        it = memo.trees.emplace(number, std::unique_ptr<CParseTree>(database.GetPhraseTree(number))).first;
    return it->second.get();
}

int IndexOf(const CVerbPhrasePass::NodeList& nodes, const CParseTree* node) {
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

// Whether a Polish sentence word is an adjective of the noun phrase that the
// phrase's noun heads ("zadał mi trudne pytanie"): it goes with the noun into
// the English expression (AdjectivesOfMatchedNouns).
bool IsAdjectiveOfPhraseNoun(CParseTree* leaf, CParseTree* phraseNoun) {
    if (!leaf || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_ADJ) || !leaf->HasSyntRole(ID_MOD) || !phraseNoun ||
        !phraseNoun->IsCategoryA(ID_NOUN))
        return false;
    CParseTree* np = leaf->GetParent();
    if (!np || !np->GetSyntForm() || np->GetCategory() != ID_NP)
        return false;
    CParseTree* head = np->FindChildByRole(ID_PRED);
    return head && head != leaf && head->IsLeaf() && np->GetChildIndex(leaf) < np->GetChildIndex(head) &&
           CVerbPhrasePass::NodeMatchesPhraseNode(phraseNoun, head);
}

// Whether a Polish sentence word stands in a dative noun phrase of the verb
// chain itself ("zadał nauczycielowi pytanie"): the indirect object, which
// may come before the expression's noun.
bool IsInDativeOfChain(CParseTree* leaf, const CVerbPhrasePass::NodeList& chain) {
    CParseTree* np = leaf ? leaf->GetParent() : nullptr;
    if (!np || !np->GetSyntForm() || np->GetCategory() != ID_NP || !np->HasMorphValue(ID_CASE, ID_F_DAT))
        return false;
    return np->GetParent() && IndexOf(chain, np->GetParent()) >= 0;
}

// The adjectives before the matched nouns of a Polish expression, in their
// noun phrases (IsAdjectiveOfPhraseNoun).
CVerbPhrasePass::NodeList AdjectivesOfMatchedNouns(const CVerbPhrasePass::NodeList& matched, CParseTree* head) {
    CVerbPhrasePass::NodeList adjectives;
    for (CParseTree* node : matched) {
        if (!node || node == head || !node->GetSyntForm() || !node->IsCategoryA(ID_NOUN) || !node->IsLeaf())
            continue;
        CParseTree* np = node->GetParent();
        if (!np || !np->GetSyntForm() || np->GetCategory() != ID_NP || np->FindChildByRole(ID_PRED) != node)
            continue;
        for (CParseTree* child : np->GetChildren()) {
            if (child == node)
                break;
            if (child && child->GetSyntForm() && child->IsCategoryA(ID_ADJ) && child->HasSyntRole(ID_MOD))
                adjectives.push_back(child);
        }
    }
    return adjectives;
}

// The object noun of an English expression after its verb ("ask a
// question"), null when it has none ("decide").
CParseTree* TargetObjectNoun(CParseTree* targetPhrase) {
    CVerbPhrasePass::NodeList leaves;
    targetPhrase->CollectLeaves(leaves);
    CParseTree* verb = targetPhrase->FollowRoleChain(ID_PRED);
    bool afterVerb = false;
    for (CParseTree* leaf : leaves) {
        if (leaf == verb)
            afterVerb = true;
        else if (afterVerb && leaf->GetSyntForm() && leaf->IsCategoryA(ID_NOUN))
            return leaf;
        else if (afterVerb && leaf->GetSyntForm() && leaf->IsCategoryA(ID_PREP))
            return nullptr;
    }
    return nullptr;
}

}  // namespace

int CVerbPhrasePass::InsertVerbPhrases(CParseTree* tree) {
    if (!g_PhrasesOn || !(g_PhrasesLevel & kVerbPhraseLevel))
        return 0;
    return InsertVerbPhrasesInSubtree(tree);
}

int CVerbPhrasePass::InsertVerbPhrasesInSubtree(CParseTree* node) {
    if (!node)
        return 0;
    CLanguageModule* source = GetSourceLanguageModule();
    CLanguageModule* target = GetTargetLanguageModule();
    if (!source || !target)
        return 0;
    const int sourceLanguage = source->GetLanguageId();
    const int targetLanguage = target->GetLanguageId();
    if (GetLanguageDirection()->source != sourceLanguage)
        SetLanguageDirection(0, 0);

    int count = 0;
    // A VP without a lexeme matches no stored phrase (MatchVerbPhrase), so
    // its phrases are not looked for.
    const int lexeme = node->GetLexemeId();
    if (node->GetSyntForm() && node->GetCategory() == ID_VP && lexeme != 0) {
        CPhraseDatabase* sourcePhrases = source->GetPhrasesDatabase();
        CPhraseDatabase* targetPhrases = target->GetPhrasesDatabase();
        CBilingualDictionary* dictionary = GetCurrentDictionary();
        if (sourcePhrases && dictionary && MayRootVerbPhrase(*sourcePhrases, lexeme)) {
            NodeList leaves;
            node->CollectLeaves(leaves);
            CPhraseMatcher matcher(*sourcePhrases);
            bool changed = false;
            std::vector<CPhraseMatch> matches = matcher.MatchPhrases(leaves, true);
            // A Polish expression and a longer one of the same verb
            // ("zdawać sobie sprawę", "... z"): the longer is tried first.
            if (sourceLanguage == kPolishLanguageId)
                std::stable_sort(matches.begin(), matches.end(), [](const CPhraseMatch& a, const CPhraseMatch& b) {
                    return a.GetWordCount() > b.GetWordCount();
                });
            for (const CPhraseMatch& match : matches) {
                // Most phrases of the leaves have another verb at the root:
                // they are told apart from the stored bytes, not built.
                const int root = sourcePhrases->GetPhraseRootLexeme(match.m_number);
                if (root != -1 && root != lexeme)
                    continue;
                const int phraseId = match.m_number | kSubKindPhrase | sourceLanguage;
                if (dictionary->GetTranslationCount(static_cast<DWORD>(phraseId), kAnyCategory) == 0)
                    continue;
                const int translation =
                    static_cast<int>(dictionary->ChooseTranslation(static_cast<DWORD>(phraseId), 0, kAnyCategory));
                // Only a translation that is a target phrase can stand for the
                // words; a single target word or an unreadable phrase is
                // skipped, and its source phrase need not be built.
                if (!targetPhrases || GetIdSubKind(translation) != kSubKindPhrase)
                    continue;
                CParseTree* phrase = const_cast<CParseTree*>(SourcePhraseTree(*sourcePhrases, match.m_number));
                NodeList matched;
                if (!phrase || !MatchVerbPhrase(phrase, node, matched))
                    continue;
                const int targetId = translation | kSubKindPhrase | targetLanguage;
                CParseTree* targetTree = targetPhrases->GetPhraseTree(targetId);
                if (!targetTree)
                    continue;
                // Adjectives of the expression's noun need a noun of the
                // English expression to stand before.
                if (sourceLanguage == kPolishLanguageId &&
                    !AdjectivesOfMatchedNouns(matched, node->FollowRoleChain(ID_PRED)).empty() &&
                    !TargetObjectNoun(targetTree)) {
                    delete targetTree;
                    continue;
                }
                AddIntPropertyToSubtree(targetTree, ID_SOURCE_PHRASE, match.m_number);
                AddIntPropertyToSubtree(targetTree, ID_DESTINATION_PHRASE, targetId);
                ReplaceVerbPhrase(node, targetTree, matched);
                changed = true;
            }
            if (changed)
                ++count;
        }
    }
    // The children as they are after the replacements.
    const std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children)
        count += InsertVerbPhrasesInSubtree(child);
    return count;
}

CVerbPhrasePass::NodeList CVerbPhrasePass::BuildVerbChain(CParseTree* head) {
    NodeList chain;
    if (!head || !head->GetParent())
        return chain;
    CParseTree* node = head->GetParent();
    chain.push_back(node);
    for (node = node->GetParent(); node && node->GetSyntForm() && node->GetCategory() == ID_VP;
         node = node->GetParent())
        chain.push_back(node);
    return chain;
}

bool CVerbPhrasePass::MatchVerbPhrase(CParseTree* phrase, CParseTree* vp, NodeList& matched) {
    matched.clear();
    if (!phrase || !vp || !phrase->GetSyntForm() || !vp->GetSyntForm())
        return false;
    if (vp->GetLexemeId() == 0 || phrase->GetLexemeId() != vp->GetLexemeId())
        return false;

    NodeList sentenceLeaves;
    NodeList phraseLeaves;
    vp->CollectLeaves(sentenceLeaves);
    phrase->CollectLeaves(phraseLeaves);
    CParseTree* sentenceHead = vp->FollowRoleChain(ID_PRED);
    CParseTree* phraseHead = phrase->FollowRoleChain(ID_PRED);
    if (!NodeMatchesPhraseNode(phraseHead, sentenceHead))
        return false;
    matched.push_back(sentenceHead);

    // Both heads must be leaves of their trees (a VP or phrase without a
    // PRED chain down to a leaf has no verb to anchor the match on).
    const int s = IndexOf(sentenceLeaves, sentenceHead);
    const int p = IndexOf(phraseLeaves, phraseHead);
    const int sentenceCount = static_cast<int>(sentenceLeaves.size());
    const int phraseCount = static_cast<int>(phraseLeaves.size());
    if (s < 0 || p < 0 || p > s || phraseCount - 1 - p > sentenceCount - 1 - s)
        return false;

    const NodeList chain = BuildVerbChain(sentenceHead);

    // The words up to the head stand directly before the verb.
    int i = p;
    int k = s;
    while (i >= 0 && k >= 0) {
        if (!NodeMatchesPhraseNode(phraseLeaves[static_cast<size_t>(i)], sentenceLeaves[static_cast<size_t>(k)]))
            break;
        matched.push_back(sentenceLeaves[static_cast<size_t>(k)]);
        --i;
        --k;
    }
    if (i >= 0)
        return false;

    // The words after it follow in order; other sentence words may come
    // between them, but each matched one must lie under the verb chain.
    // A noun of the phrase ("take place", "make a decision") that follows
    // no preposition of it must head the verb's own object right after the
    // words matched before it: "take her place", "ask me a question" and
    // "take a bus to my place" are no such phrase.
    i = p + 1;
    k = s + 1;
    const bool polish = (phrase->GetLexemeId() & static_cast<int>(0xF0000000u)) == kPolishLanguageId;
    int skipped = 0;  // sentence words passed over since the verb or the last noun
    bool afterPrep = false;  // a noun after the phrase's preposition ("take into account") stands in its phrase
    while (i < phraseCount && k < sentenceCount) {
        CParseTree* leaf = sentenceLeaves[static_cast<size_t>(k)];
        CParseTree* phraseLeaf = phraseLeaves[static_cast<size_t>(i)];
        if (NodeMatchesPhraseNode(phraseLeaf, leaf)) {
            if (!IsUnderVerbChain(leaf, chain) && !(polish && IsInfinitiveOfChain(leaf, chain)))
                break;
            if (phraseLeaf->IsCategoryA(ID_NOUN) && !afterPrep && (skipped > 0 || IsInPrepPhrase(leaf)))
                break;
            afterPrep = afterPrep || phraseLeaf->IsCategoryA(ID_PREP);
            if (phraseLeaf->IsCategoryA(ID_NOUN))
                skipped = 0;
            matched.push_back(leaf);
            ++i;
            ++k;
        } else {
            // A Polish personal pronoun or adverb of the verb itself may
            // stand before the noun ("zadał mi pytanie", "podjął wczoraj
            // decyzję"), an indirect object ("zadał nauczycielowi
            // pytanie") and an adjective of the noun ("trudne pytanie").
            if (!(polish && (IsPronounOrAdverbOfChain(leaf, chain) || IsInDativeOfChain(leaf, chain) ||
                             IsAdjectiveOfPhraseNoun(leaf, phraseLeaf))))
                ++skipped;
            ++k;
        }
    }
    if (i < phraseCount)
        return false;

    CParseTree* last = phraseLeaves.back();
    if (!last->GetSyntForm() ||
        !(last->IsCategoryA(ID_PART) || last->IsCategoryA(ID_PREP) || last->IsCategoryA(ID_ADV)))
        return true;
    // A final particle, preposition or adverb must be a child of the verb
    // chain itself, not a word inside a phrase below it. A Polish phrase's
    // final preposition may head a prepositional phrase of the chain: its
    // noun phrase becomes the object of the English expression ("zdawać
    // sobie sprawę z problemu": realize the problem), and the phrase node
    // itself stands in the list for ReplaceVerbPhrase.
    for (CParseTree* link : chain)
        for (CParseTree* child : link->GetChildren()) {
            if (NodeMatchesPhraseNode(last, child)) {
                matched.push_back(child);
                return true;
            }
            if (!polish || !last->IsCategoryA(ID_PREP) || !child->GetSyntForm())
                continue;
            // The phrase may hang from the noun of the expression too
            // ("zwrócił uwagę na szczegóły").
            NodeList candidates = {child};
            if (child->GetCategory() == ID_NP)
                candidates = child->GetChildren();
            for (CParseTree* pp : candidates)
                if (IsLiftablePrepPhrase(pp, last)) {
                    matched.push_back(pp);
                    return true;
                }
        }
    return false;
}

bool CVerbPhrasePass::NodeMatchesPhraseNode(CParseTree* phraseNode, CParseTree* node) {
    if (!phraseNode || !node || !phraseNode->GetSyntForm() || !node->GetSyntForm())
        return false;
    if (node->FindProperty(ID_PHRASE_TREE))
        return false;
    // The grammar may narrow a word's category (an article read as the
    // indefinite one): a narrower category fits.
    if (phraseNode->GetLexemeId() != node->GetLexemeId() ||
        (phraseNode->GetCategory() != node->GetCategory() &&
         !(phraseNode->IsCategoryA(ID_ART) && node->IsCategoryA(phraseNode->GetCategory()))))
        return false;
    if (phraseNode->GetLexemeId() == 0 && phraseNode->GetText() != node->GetText())
        return false;
    for (int form : {ID_F_PPART_FORM, ID_F_IMP_FORM})
        if (phraseNode->HasMorphValue(ID_VB_FORM, form) && !phraseNode->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM) &&
            !node->HasMorphValue(ID_VB_FORM, form))
            return false;
    const std::vector<CMorphForm*>& forms = phraseNode->GetSyntForm()->GetMorphForms();
    if (forms.empty() || !forms.front())
        return true;
    for (const CMorphAttribute& attribute : forms.front()->GetAttributes())
        if ((attribute.GetValue() & kLockMark) && !node->HasMorphValue(attribute.GetKey(), attribute.GetValue()))
            return false;
    return true;
}

bool CVerbPhrasePass::IsInPrepPhrase(CParseTree* leaf) {
    for (CParseTree* node = leaf ? leaf->GetParent() : nullptr; node; node = node->GetParent()) {
        if (!node->GetSyntForm())
            continue;
        if (node->GetCategory() == ID_VP)
            return false;
        if (node->GetCategory() == ID_PP)
            return true;
    }
    return false;
}

bool CVerbPhrasePass::IsPronounOrAdverbOfChain(CParseTree* leaf, const NodeList& chain) {
    if (!leaf || !leaf->GetSyntForm() || !(leaf->IsCategoryA(ID_PER_PRON) || leaf->IsCategoryA(ID_ADV)))
        return false;
    CParseTree* parent = leaf->GetParent();
    // A pronoun may stand in a noun phrase of its own.
    if (parent && parent->GetSyntForm() && parent->GetCategory() == ID_NP && parent->GetChildCount() == 1)
        parent = parent->GetParent();
    return parent && IndexOf(chain, parent) >= 0;
}

bool CVerbPhrasePass::IsLiftablePrepPhrase(CParseTree* pp, CParseTree* prep) {
    if (!pp || !pp->GetSyntForm() || pp->GetCategory() != ID_PP ||
        !NodeMatchesPhraseNode(prep, pp->FindChildByRole(ID_PRED)))
        return false;
    CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
    if (!object)
        return false;
    // The reflexive pronoun ("dbaj o siebie"), of no person of its own, has
    // no English object form to stand for it.
    CParseTree* head = object->FollowRoleChain(ID_PRED);
    return !(head && head->IsCategoryA(ID_PER_PRON) && head->GetMorphValue(ID_PERSON) == 0);
}

bool CVerbPhrasePass::IsInfinitiveOfChain(CParseTree* leaf, const NodeList& chain) {
    if (!leaf || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_VERB) || !leaf->HasMorphValue(ID_VB_FORM, ID_F_INF_FORM))
        return false;
    CParseTree* vp = leaf->GetParent();
    if (!vp || !vp->GetSyntForm() || vp->GetCategory() != ID_VP || vp->FindChildByRole(ID_PRED) != leaf)
        return false;
    return vp->GetParent() && IndexOf(chain, vp->GetParent()) >= 0;
}

bool CVerbPhrasePass::IsUnderVerbChain(CParseTree* leaf, const NodeList& chain) {
    if (!leaf)
        return false;
    CParseTree* node = leaf->GetParent();
    while (node && !(node->GetSyntForm() && node->GetCategory() == ID_VP))
        node = node->GetParent();
    return node && IndexOf(chain, node) >= 0;
}

void CVerbPhrasePass::ReplaceVerbPhrase(CParseTree* vp, CParseTree* targetPhrase, const NodeList& matched) {
    if (!targetPhrase)
        return;
    CParseTree* head = vp ? vp->FollowRoleChain(ID_PRED) : nullptr;
    if (!head || head == vp || !targetPhrase->GetSyntForm()) {
        // No verb head to stand in for: the phrase is not used.
        delete targetPhrase;
        return;
    }
    // A prepositional phrase in the list gives its noun phrase to the verb
    // as the object (MatchVerbPhrase); its words go with it.
    NodeList lifted;
    for (CParseTree* node : matched)
        if (node && node != head && node->GetSyntForm() && node->GetCategory() == ID_PP && vp->Contains(node) &&
            IndexOf(lifted, node) < 0)
            lifted.push_back(node);
    NodeList goneWithLifted;
    for (CParseTree* node : matched)
        for (CParseTree* pp : lifted)
            if (node && pp->Contains(node))
                goneWithLifted.push_back(node);
    // An infinitive of the expression ("dać znać") leaves the words of its
    // own phrase ("jutro") to the verb's phrase.
    const NodeList chain = BuildVerbChain(head);
    for (CParseTree* node : matched) {
        if (!node || node == head || IndexOf(goneWithLifted, node) >= 0 || IsRemoved(node) || !vp->Contains(node) ||
            !IsInfinitiveOfChain(node, chain))
            continue;
        CParseTree* own = node->GetParent();
        CParseTree* parent = own->GetParent();
        int at = parent->GetChildIndex(own);
        const std::vector<CParseTree*> words = own->GetChildren();
        for (CParseTree* word : words)
            if (word != node) {
                own->RemoveChild(word, false);
                parent->InsertChild(word, ++at);
            }
    }
    // The lifted phrases and the words left in them are still in the
    // matched list, which the adjective step below reads: they are detached
    // here and freed when this function returns.
    std::vector<std::unique_ptr<CParseTree>> detached;
    for (CParseTree* pp : lifted) {
        CParseTree* object = pp->FindChild(ID_NP, ID_MOD);
        CParseTree* parent = pp->GetParent();
        if (!object || !parent)
            continue;
        pp->RemoveChild(object, false);
        object->GetSyntRoles().assign(1, ID_OBJ);
        SetAttributeDown(object, ID_CASE, ID_F_ACC);
        if (parent->GetSyntForm() && parent->GetCategory() == ID_VP) {
            parent->ReplaceChild(pp, object, false);
            detached.emplace_back(pp);
            continue;
        }
        // From a noun phrase of the expression: the object follows that
        // phrase in the verb's.
        CParseTree* phrase = parent;
        while (phrase->GetParent() && !(phrase->GetParent()->GetSyntForm() && phrase->GetParent()->GetCategory() == ID_VP))
            phrase = phrase->GetParent();
        CParseTree* verbPhrase = phrase->GetParent();
        parent->RemoveChild(pp, false);
        detached.emplace_back(pp);
        if (verbPhrase)
            verbPhrase->InsertChild(object, verbPhrase->GetChildIndex(phrase) + 1);
        else
            delete object;
    }
    // Adjectives of a Polish expression's noun go before the English
    // expression's noun ("zadał mi trudne pytanie": asked me a difficult
    // question).
    if ((head->GetLexemeId() & static_cast<int>(0xF0000000u)) == kPolishLanguageId)
        if (CParseTree* noun = TargetObjectNoun(targetPhrase))
            for (CParseTree* adjective : AdjectivesOfMatchedNouns(matched, head)) {
                adjective->GetParent()->RemoveChild(adjective, false);
                adjective->GetSyntRoles().assign(1, ID_MOD);
                noun->GetParent()->InsertChild(adjective, noun->GetParent()->GetChildIndex(noun));
            }
    for (CParseTree* node : matched)
        if (node && node != head && IndexOf(goneWithLifted, node) < 0 && IndexOf(lifted, node) < 0 && !IsRemoved(node) &&
            vp->Contains(node))
            RemoveWithEmptyParents(node, false);
    RemoveMarkedNodes(vp);

    CParseTree* phraseHead = targetPhrase->FollowRoleChain(ID_PRED);
    MoveReference(head, phraseHead);
    // The verb's forms pass down the phrase; an object noun of the phrase
    // ("podejmować decyzję") keeps its own number and gender.
    NodeList phraseLeaves;
    targetPhrase->CollectLeaves(phraseLeaves);
    std::vector<std::pair<CParseTree*, std::pair<int, int>>> nounForms;
    for (CParseTree* leaf : phraseLeaves)
        if (leaf != phraseHead && leaf->GetSyntForm() && leaf->IsCategoryA(ID_NOUN))
            nounForms.push_back({leaf, {leaf->GetMorphValueRaw(ID_NUMBER), leaf->GetMorphValueRaw(ID_GENDER)}});
    for (int key : {ID_VB_FORM, ID_TENSE, ID_NUMBER, ID_PERSON, ID_GENDER}) {
        const int value = head->GetMorphValue(key);
        if (value != 0)
            SetAttributeDown(targetPhrase, key, value);
    }
    // A Polish verb's aspect goes to its English head: the present of a
    // perfective verb speaks of the future.
    if ((head->GetLexemeId() & static_cast<int>(0xF0000000u)) == kPolishLanguageId && phraseHead)
        if (const int aspect = head->GetMorphValue(ID_ASPECT))
            phraseHead->SetMorphValue(ID_ASPECT, aspect);
    for (const auto& [leaf, forms] : nounForms) {
        leaf->RemoveMorphValue(ID_NUMBER);
        leaf->RemoveMorphValue(ID_GENDER);
        leaf->SetMorphValue(ID_NUMBER, forms.first);
        leaf->SetMorphValue(ID_GENDER, forms.second);
    }

    CParseTree* node = head;
    while (node->GetParent() && node->GetParent() != vp && node->GetParent()->GetSyntForm() &&
           node->GetParent()->IsCategoryA(ID_VERB) && !targetPhrase->IsLeaf() && node->GetChildCount() <= 1 &&
           node->GetParent()->GetChildCount() <= 1)
        node = node->GetParent();

    if (CParseTree* parent = node->GetParent()) {
        targetPhrase->GetSyntRoles() = node->GetSyntRoles();
        parent->ReplaceChild(node, targetPhrase, true);
        return;
    }
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    if (!pred) {
        delete targetPhrase;
        return;
    }
    targetPhrase->GetSyntRoles() = pred->GetSyntRoles();
    node->ReplaceChild(pred, targetPhrase, true);
}

// The tree-phrase pass: occurrences of slot idioms rebuilt in the shape of
// their target phrase, with fillers in the target slots.
#include "TreePhrasePass.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseDatabase.h"
#include "Property.h"
#include "SyntForm.h"
#include "TransferBase.h"

#include <algorithm>

// Rebuilds marked idiom occurrences in a translated tree, one phrase index per round, until no
// unhandled index is left. A round collects the occurrence's sentence nodes, looks up the target
// phrase, gives that phrase inner structure, pairs slots by marker text and then moves words
// between the two trees. The slot table, parallel to the structured target phrase's children,
// links the steps, so structuring must come before mapping and mapping before filling. If no
// target phrase can be read or the slots do not fit, the marks are cleared and the words go back
// to the stage's phrase pass. Calls into the stage go through the host, which may hand back a
// different node or root.
CParseTree* CTransferTreePhraseHost::TranslateLexeme(CParseTree* node, int presetTarget, bool searchAlternatives) {
    return m_stage.TranslateLexeme(node, presetTarget, searchAlternatives);
}

CParseTree* CTransferTreePhraseHost::TranslatePhrases(CParseTree* tree) { return m_stage.TranslatePhrases(tree); }

int CTransferTreePhraseHost::MakePassiveParticiple(CParseTree* node) { return m_stage.MakePassiveParticiple(node); }

namespace {

using Tools = ParseTreeTools;

// A copy of the property as its archive round trip gives it: the value
// classes field by field, the others through the archive.
CProperty* CopyProperty(const CProperty* property) {
    // A null copy means the property is not one of the value classes handled there, and Clone
    // takes over.
    if (CProperty* copy = CopyArchivedProperty(property))
        return copy;
    return property->Clone();
}

// Kind byte of a slot idiom.
constexpr int kTreePhraseKind = 0x50;
// Position limit of the gap ordering.
constexpr int kNoPosition = 0xFFFF;

CPhraseDatabase* SourcePhrases() {
    CLanguageModule* module = GetSourceLanguageModule();
    return module ? module->GetPhrasesDatabase() : nullptr;
}

CPhraseDatabase* TargetPhrases() {
    CLanguageModule* module = GetTargetLanguageModule();
    return module ? module->GetPhrasesDatabase() : nullptr;
}

int SourceLanguageId() {
    CLanguageModule* module = GetSourceLanguageModule();
    return module ? module->GetLanguageId() : 0;
}

bool IsTreePhrase(CPhraseDatabase* phrases, int index) {
    // The flags are compared as a whole, not masked, so a phrase carrying a further flag bit
    // besides 0x50 does not count. Index 0 stands for no phrase.
    return index != 0 && phrases && phrases->GetPhraseFlags(index) == kTreePhraseKind;
}

CGapProperty* FindGap(const CParseTree* node, int type) {
    if (!node)
        return nullptr;
    // A node can hold gap properties of both the source and the destination type, so the class
    // alone is not enough; the first one of the wanted type wins.
    for (CProperty* property : node->GetProperties())
        if (auto* gap = dynamic_cast<CGapProperty*>(property); gap && gap->GetType() == type)
            return gap;
    return nullptr;
}

// The source-phrase node a filler stands for; null when it has none.
CParseTree* SourceNodeOf(const CParseTree* filler) {
    CGapProperty* gap = FindGap(filler, ID_SOURCE_GAP_PHRASE);
    return gap ? gap->GetGapNode() : nullptr;
}

bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

bool IsOptionalMarker(const CString& text) { return text == "<.>" || text == "<...>" || Contains(text, "+"); }

// In phrase trees a slot marker is a node with lexeme id 0. Null gives false here and in HasLexeme
// too, so neither test is the plain negation of the other.
bool IsMarker(const CParseTree* node) { return node && node->GetLexemeId() == 0; }

bool HasLexeme(const CParseTree* node) { return node && node->GetLexemeId() != 0; }

bool IsA(const CParseTree* node, int category) { return node && node->IsCategoryA(category); }

// Takes out the first matching entry only and compares addresses without reading the node, so it
// also works for a node that has already been deleted. The node itself is left alone.
void Erase(std::vector<CParseTree*>& list, const CParseTree* node) {
    auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end())
        list.erase(it);
}

void MarkPhrasePair(CParseTree* node, int sourceIndex, int targetId, bool subtree) {
    if (subtree) {
        Tools::AddIntPropertyToSubtree(node, ID_SOURCE_PHRASE, sourceIndex);
        Tools::AddIntPropertyToSubtree(node, ID_DESTINATION_PHRASE, targetId);
    } else {
        Tools::AddIntProperty(node, ID_SOURCE_PHRASE, sourceIndex);
        Tools::AddIntProperty(node, ID_DESTINATION_PHRASE, targetId);
    }
}

// DESTINATION-GAP-PHRASE naming a target slot marker: copies of the marker
// and of its parent.
CGapProperty* NewDestinationGap(CParseTree* marker, int targetId) {
    // The property gets clones because the phrase tree holding the marker is deleted at the end of
    // the round, while the property stays on a sentence node.
    CParseTree* parent = marker->GetParent();
    return new CGapProperty(ID_DESTINATION_GAP_PHRASE, marker->Clone(), parent ? parent->Clone() : nullptr,
                            targetId);
}

// A placed word is no longer part of the source occurrence.
void DropSourceMarks(CParseTree* node) {
    node->RemoveProperties(ID_PHRASE_TREE);
    node->RemoveProperties(ID_REMOVE_MARK);
}

// The child keeps its place inside a new node copied from it (category set
// as given), as that node's PRED.
CParseTree* Wrap(CParseTree* child, int category) {
    // The child must have a parent. The wrapper takes the child's place first, while the parent
    // still holds it, and only then receives the child; the false flag keeps the child alive in
    // between.
    CParseTree* parent = child->GetParent();
    CParseTree* wrapper = child->CloneNode();
    wrapper->SetCategory(category);
    // An inner node's text is that of its words.
    wrapper->SetText(CString());
    parent->ReplaceChild(child, wrapper, false);
    wrapper->InsertChild(child);
    child->SetSyntRole(ID_PRED);
    return wrapper;
}

// Whether a translation exists for some reading of the node.
bool HasTranslatedReading(const CParseTree* node) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!node || !dictionary)
        return false;
    // One translated reading is enough, whichever reading it is; readings with lexeme id 0 are
    // passed over.
    for (const CSyntForm* reading : node->GetSyntFormsConst())
        if (reading && reading->GetLexemeId() != 0 &&
            dictionary->GetTranslationCount(static_cast<DWORD>(reading->GetLexemeId()), kBilingualGeneralCategory) > 0)
            return true;
    return false;
}

// Whether the target child may receive the filler as an open word.
bool MayReceive(const CParseTree* target, const CParseTree* filler) {
    // A particle of the target phrase takes no filler, and a negative adverb takes only another
    // negative adverb; other words accept whatever comes.
    if (IsA(target, ID_PART))
        return false;
    if (IsA(target, ID_NEG_ADV))
        return IsA(filler, ID_NEG_ADV);
    return true;
}

} // namespace

int CTreePhrasePass::ApplyTreePhrases(CParseTree*& tree) {
    if (!g_PhrasesOn || !(g_PhrasesLevel & 8) || !tree)
        return 0;
    std::vector<int> done;
    int handled = 0;
    // The loop ends because each successful round adds a new index to the done list, and listed
    // indexes are not chosen again. A tree marked with idioms 12 and 30 gives two rounds and
    // returns 2, whether they were rebuilt or dissolved.
    while (tree && ApplyNextTreePhrase(tree, done))
        ++handled;
    return handled;
}

void CTreePhrasePass::ClearOccurrence(CParseTree*& tree, int phraseIndex) {
    // Phrase marks tied to removed nodes are cleared before the sweep, while those nodes are still
    // in the tree. A null result of the sweep leaves the caller's root as it was.
    Tools::ClearPhraseMarksOfRemoved(tree);
    RemovePhraseMarks(tree, phraseIndex);
    if (CParseTree* swept = Tools::RemoveMarkedNodes(tree))
        tree = swept;
}

void CTreePhrasePass::DissolveOccurrence(CParseTree*& tree, int phraseIndex) {
    // The idiom's marks have to be gone before the phrase pass runs, so that it meets the words as
    // ordinary ones. That pass works on the whole tree and may return a new root.
    ClearOccurrence(tree, phraseIndex);
    if (CParseTree* result = m_host.TranslatePhrases(tree))
        tree = result;
}

bool CTreePhrasePass::ApplyNextTreePhrase(CParseTree*& tree, std::vector<int>& done) {
    std::vector<CParseTree*> occurrence;
    const int index = FindNextTreePhrase(tree, occurrence, done);
    if (index == 0)
        return false;

    CBilingualDictionary* dictionary = GetCurrentDictionary();
    // The dictionary key joins index, language and sub-kind in one id. The target id found with it
    // is taken apart again below with GetIdSubKind and GetIdIndex.
    const int sourceId = index | SourceLanguageId() | kSubKindPhrase;
    const int target =
        dictionary ? static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(sourceId), 0,
                                                                 kBilingualGeneralCategory))
                   : 0;
    // Only a target phrase can give the frame; a target word or an unreadable
    // phrase leaves the words translated one by one.
    if (target == 0 || GetIdSubKind(target) != kSubKindPhrase) {
        DissolveOccurrence(tree, index);
        return true;
    }

    CPhraseDatabase* sourcePhrases = SourcePhrases();
    CPhraseDatabase* targetPhrases = TargetPhrases();
    // Both phrase trees belong to this call, and every way out from here on deletes them. One may
    // be null while the other is not, which delete accepts.
    CParseTree* sourcePhrase = sourcePhrases ? sourcePhrases->GetPhraseTree(index) : nullptr;
    CParseTree* targetPhrase = targetPhrases ? targetPhrases->GetPhraseTree(GetIdIndex(target)) : nullptr;
    if (!sourcePhrase || !targetPhrase) {
        delete sourcePhrase;
        delete targetPhrase;
        DissolveOccurrence(tree, index);
        return true;
    }
    StructureTargetPhrase(targetPhrase);
    if (!CheckTreePhraseSlots(sourcePhrase, occurrence)) {
        delete sourcePhrase;
        delete targetPhrase;
        DissolveOccurrence(tree, index);
        return true;
    }

    // The whole target phrase is marked before filling, so frame words moved into the sentence
    // later already carry the pair of phrase ids.
    MarkPhrasePair(targetPhrase, index, target, true);
    std::vector<CParseTree*> fillers;
    OrderByGapPosition(occurrence, fillers);
    // Sized after StructureTargetPhrase, which merges children and so changes their number. Entry
    // j belongs to child j of the target phrase, and null means nothing is placed there yet.
    std::vector<CParseTree*> slots(targetPhrase->GetChildren().size(), nullptr);
    MapTreePhraseSlots(sourcePhrase, targetPhrase, fillers, slots, index, target);
    FillTargetPhrase(targetPhrase, fillers, slots, index, target);
    delete sourcePhrase;
    // Target nodes that were placed in the sentence have been detached from the phrase by now, so
    // this deletes only what was left behind.
    delete targetPhrase;
    ClearOccurrence(tree, index);
    return true;
}

int CTreePhrasePass::FindNextTreePhrase(CParseTree* tree, std::vector<CParseTree*>& occurrence,
                                        std::vector<int>& done) {
    if (!tree)
        return 0;
    CPhraseDatabase* phrases = SourcePhrases();
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    int chosen = 0;
    for (CParseTree* node : nodes) {
        if (Tools::IsRemoved(node) || !node->FindProperty(ID_PHRASE_TREE))
            continue;
        // The first node with an unhandled idiom fixes the index for this call. It is listed as
        // done at once, before anything is known about its success, so a dissolved idiom is not
        // tried again either.
        if (chosen == 0) {
            for (CProperty* property : node->GetProperties()) {
                int value = 0;
                if (!property || property->GetType() != ID_PHRASE_TREE || !GetPropertyIntValue(property, value))
                    continue;
                if (IsTreePhrase(phrases, value) && std::find(done.begin(), done.end(), value) == done.end()) {
                    chosen = value;
                    done.push_back(chosen);
                    occurrence.push_back(node);
                    break;
                }
            }
            continue;
        }
        if (!node->FindPropertyWithValue(ID_PHRASE_TREE, chosen))
            continue;
        const bool inside = std::any_of(occurrence.begin(), occurrence.end(),
                                        [node](const CParseTree* top) { return top->Contains(node); });
        // A gap position already taken starts another occurrence of the same
        // idiom: that one stays with its words translated one by one.
        const CGapProperty* gap = FindGap(node, ID_SOURCE_GAP_PHRASE);
        // With gap positions 1 and 2 already taken, another node at position 1 is left out. Nodes
        // without a source gap never count as repeated.
        const bool repeated =
            gap && std::any_of(occurrence.begin(), occurrence.end(), [gap](const CParseTree* taken) {
                const CGapProperty* other = FindGap(taken, ID_SOURCE_GAP_PHRASE);
                return other && other->GetGapNumber() == gap->GetGapNumber();
            });
        if (!inside && !repeated)
            occurrence.push_back(node);
    }
    return chosen;
}

bool CTreePhrasePass::CheckTreePhraseSlots(CParseTree* sourcePhrase, const std::vector<CParseTree*>& occurrence) {
    if (!sourcePhrase)
        return false;
    int total = 0;
    int optional = 0;
    for (CParseTree* child : sourcePhrase->GetChildren()) {
        if (!IsMarker(child))
            continue;
        const CString text = child->GetText();
        // Markers containing "!" are not counted as fillable slots, so they do not raise the upper
        // limit.
        if (!Contains(text, "!"))
            ++total;
        if (IsOptionalMarker(text))
            ++optional;
    }
    int filled = 0;
    // Only fillers that stand for a slot marker count; those standing for a word of the source
    // phrase have a lexeme id there and are ignored.
    for (CParseTree* node : occurrence)
        if (CParseTree* source = SourceNodeOf(node); source && source->GetLexemeId() == 0)
            ++filled;
    // With three counted markers, one of them optional, two or three filled slots pass, while one
    // or four make the caller dissolve the occurrence.
    return total - optional <= filled && filled <= total;
}

void CTreePhrasePass::StructureTargetPhrase(CParseTree* targetPhrase) {
    if (!targetPhrase)
        return;
    // This is the live child list, so its size must be read again on each step: merging a
    // neighbour into a phrase shortens it during the walk.
    std::vector<CParseTree*>& children = targetPhrase->GetChildren();
    // Two full rounds over the children, then the first child once more.
    int round = 0;
    for (int i = 0;; ++i) {
        if (children.empty())
            return;
        if (i >= static_cast<int>(children.size())) {
            ++round;
            i = 0;
        }
        // The second test normally stops the walk at child 1 of round 2. The first is needed for a
        // single child: there i runs past the end again, round becomes 3 and i returns to 0, which
        // the second test would let through.
        if (round > 2 || (round == 2 && i > 0))
            return;
        CParseTree* child = children[static_cast<size_t>(i)];
        if (!child || child->GetLexemeId() == 0)
            continue;
        CParseTree* left = i > 0 ? children[static_cast<size_t>(i - 1)] : nullptr;
        CParseTree* right = i + 1 < static_cast<int>(children.size()) ? children[static_cast<size_t>(i + 1)] : nullptr;

        if (IsA(child, ID_NOUN) && !IsA(child, ID_NP) && !(IsA(child, ID_ODS_NOUN) && !IsA(right, ID_AUX))) {
            // An ODS-NOUN gets here only when an AUX follows it; at the end of the phrase it stays
            // bare. The test against NP keeps a finished noun phrase from being wrapped again in
            // the next round.
            Wrap(child, ID_NP);
        } else if (IsA(child, ID_VERB) && !IsA(child, ID_TVP) && !IsA(child, ID_VP) &&
                   !(IsA(child, ID_AUX) && IsA(right, ID_VERB))) {
            // An auxiliary directly before a verb stays bare, so the pair does not end up as two
            // verb groups.
            Wrap(child, ID_TVP);
        } else if (left && IsA(child, ID_PART) && IsA(left, ID_TVP) &&
                   left->SelectHeadChainSyntForms(ID_REFL, ID_F_REFL_Y)) {
            // The particle of a reflexive verb joins the verb group.
            left->InsertChild(child);
            child->SetSyntRole(ID_MOD);
        } else if (IsA(child, ID_DET1)) {
            Wrap(child, ID_DP);
        } else if (IsA(child, ID_ADJ) && !IsA(child, ID_ADJP) && !IsA(child, ID_IMS_ADJ)) {
            Wrap(child, ID_ADJP);
        } else if (IsA(child, ID_ADV) && !child->HasMorphValue(ID_WH, ID_F_WH_Y) && !IsA(child, ID_AP) &&
                   !IsA(child, ID_NEG_ADV) && !IsA(child, ID_IMS_ADV)) {
            Wrap(child, ID_AP);
        } else if (left && IsA(child, ID_NP) && IsA(left, ID_ADJP) && HasLexeme(left)) {
            // For an adjective and a noun, round 0 wraps both and round 1 merges them here: the
            // noun phrase drops from place 1 to 0. Stepping i back makes the walk go on with the
            // child right after it, which would otherwise be skipped.
            child->InsertChild(left, 0);
            left->SetSyntRole(ID_MOD);
            // The noun phrase moved one place to the left.
            --i;
        } else if (round >= 1 && left && IsA(child, ID_NP) && IsA(left, ID_DP) && HasLexeme(left)) {
            child->InsertChild(left, 0);
            left->SetSyntRole(ID_DETERM);
        } else if (round >= 1 && left && IsA(child, ID_NP) && IsA(left, ID_PREP) && HasLexeme(left)) {
            // The new PP is put in the preposition's place while the preposition is still a child
            // of the phrase, and then takes in the preposition as head and the noun phrase behind
            // it.
            CParseTree* phrase = left->CloneNode();
            phrase->SetCategory(ID_PP);
            phrase->SetText(CString());
            targetPhrase->ReplaceChild(left, phrase, false);
            phrase->InsertChild(left);
            left->SetSyntRole(ID_PRED);
            phrase->InsertChild(child);
            child->SetSyntRole(ID_MOD);
        }
    }
}

void CTreePhrasePass::OrderByGapPosition(const std::vector<CParseTree*>& occurrence,
                                         std::vector<CParseTree*>& fillers) {
    std::vector<CParseTree*> pending;
    for (CParseTree* node : occurrence)
        if (node)
            pending.push_back(node);
    while (!pending.empty()) {
        size_t best = 0;
        int bestPosition = kNoPosition;
        for (size_t i = 0; i < pending.size(); ++i) {
            const CGapProperty* gap = FindGap(pending[i], ID_SOURCE_GAP_PHRASE);
            const int position = gap ? gap->GetGapNumber() : kNoPosition;
            // The strict comparison keeps equal positions in their old order. Nodes without a gap
            // count as 0xFFFF and never win, so they follow once the numbered ones are gone, when
            // best stays 0. Positions 3, none, 1 come out as 1, 3, none.
            if (position < bestPosition) {
                bestPosition = position;
                best = i;
            }
        }
        fillers.push_back(pending[best]);
        pending.erase(pending.begin() + static_cast<long>(best));
    }
}

void CTreePhrasePass::MapTreePhraseSlots(CParseTree* sourcePhrase, CParseTree* targetPhrase,
                                         std::vector<CParseTree*>& fillers, std::vector<CParseTree*>& slots,
                                         int sourceIndex, int targetId) {
    if (!sourcePhrase || !targetPhrase)
        return;
    const std::vector<CParseTree*>& targets = targetPhrase->GetChildren();
    slots.resize(targets.size(), nullptr);
    std::vector<bool> used(targets.size(), false);
    for (CParseTree* sourceMarker : sourcePhrase->GetChildren()) {
        if (!IsMarker(sourceMarker))
            continue;
        const CString text = sourceMarker->GetText();
        size_t j = 0;
        while (j < targets.size() && (used[j] || !IsMarker(targets[j]) || targets[j]->GetText() != text))
            ++j;
        if (j == targets.size())
            continue;
        // The target marker is used up even if no filler is found for it. Of two source markers
        // with the same text, the second therefore pairs with the second target marker and not
        // with the first again.
        used[j] = true;
        CParseTree* marker = targets[j];
        auto it = std::find_if(fillers.begin(), fillers.end(), [&text](const CParseTree* filler) {
            const CParseTree* source = SourceNodeOf(filler);
            return source && source->GetText() == text;
        });
        // A slot without a filler, such as an optional one, keeps its null entry in the table.
        if (it == fillers.end())
            continue;
        CParseTree* filler = *it;
        fillers.erase(it);
        Tools::ImposeAttributesDownHeads(marker, filler);
        MarkPhrasePair(filler, sourceIndex, targetId, true);
        // This property is the sign of a placed filler: FillTargetPhrase compares its marker text
        // before adding a preposition, and spares nodes that have it when it removes leftovers.
        filler->AddProperty(NewDestinationGap(marker, targetId));
        slots[j] = filler;
    }
}

void CTreePhrasePass::PlaceOpenWord(CParseTree* filler, std::vector<CParseTree*>& targets,
                                    std::vector<CParseTree*>& slots, std::vector<CParseTree*>& fillers,
                                    int sourceIndex, int targetId) {
    size_t j = 0;
    while (j < targets.size() && (!HasLexeme(targets[j]) || slots[j] || !MayReceive(targets[j], filler)))
        ++j;
    // Without a free word the filler stays in the list, and step 4 of FillTargetPhrase removes it
    // from the sentence.
    if (j == targets.size())
        return;
    CParseTree* target = targets[j];

    // An inner filler gives way to its head word.
    CParseTree* word = filler;
    if (!word->IsLeaf()) {
        CParseTree* head = Tools::FindHeadLeaf(word);
        if (head && head != word) {
            if (CParseTree* parent = word->GetParent()) {
                CParseTree* top = word;
                // The head is detached before its phrase is replaced, since the replacement
                // discards that phrase with all it still holds. The head inherits the phrase's
                // syntactic role and position.
                head->GetParent()->RemoveChild(head, false);
                head->SetSyntRole(top->GetSyntRole());
                parent->ReplaceChild(top, head, true);
            }
            word = head;
        }
    }

    CParseTree* placed = nullptr;
    if (target->IsLeaf()) {
        // Both categories are read before the lexical transfer, which may change the word or
        // return another node.
        const int wordCategory = word->GetCategory();
        const int targetCategory = target->GetCategory();
        MarkPhrasePair(word, sourceIndex, targetId, false);
        placed = m_host.TranslateLexeme(word, target->GetLexemeId(), true);
        if (!placed)
            placed = word;
        // If neither category is a kind of the other, for example a noun taking a verb's place,
        // the word's own forms do not suit the target, and those of the target word are used.
        if (!IsCategoryA(wordCategory, targetCategory) && !IsCategoryA(targetCategory, wordCategory))
            Tools::CopyMorphForms(target, placed);
    } else {
        CParseTree* parent = word->GetParent();
        // A frame word standing for the whole tree cannot be replaced.
        if (!parent)
            return;
        // A noun phrase keeps its own agreement. Other frames take it from the source word,
        // together with its verb form, perfect and negation; a value of 0 is not passed on, so the
        // target's own setting stays.
        if (!IsA(target, ID_NP)) {
            Tools::CopyAgreement(target, word);
            for (int key : {ID_VB_FORM, ID_PERFECT, ID_NEG})
                if (const int value = word->GetSyntForm() ? word->GetMorphValueRaw(key) : 0)
                    Tools::SetAttributeDown(target, key, value);
        }
        if (IsA(target, ID_VERB))
            for (CProperty* property : word->GetProperties())
                if (property && property->GetType() == ID_TO_LINK)
                    target->AddProperty(CopyProperty(property));
        // All that is needed from the source word must be copied by this point, because the
        // replacement two lines below discards it. Detaching the target first keeps it out of the
        // later deletion of the target phrase.
        target->GetSyntRoles() = word->GetSyntRoles();
        target->GetParent()->RemoveChild(target, false);
        parent->ReplaceChild(word, target, true);
        // An English word inside an adjective phrase that becomes a verb group is turned into a
        // passive participle, and a particle child serving as modifier is dropped.
        if (SourceLanguageId() == kEnglishLanguageId && parent->GetCategory() == ID_ADJP &&
            IsA(target, ID_TVP)) {
            m_host.MakePassiveParticiple(target);
            if (CParseTree* particle = target->FindChild(ID_PART, ID_MOD))
                target->RemoveChild(particle, true);
        }
        placed = target;
    }
    // The filler may already be deleted here, through the head swap or the replacement above, so
    // its entry has to leave the list before step 4 reads the remaining ones.
    Erase(fillers, filler);
    if (placed->GetSyntRole() == 0)
        placed->SetSyntRole(ID_PRED);
    slots[j] = placed;
    // Without this the placed word would still carry a removal mark when ClearOccurrence sweeps
    // the tree at the end of the round.
    DropSourceMarks(placed);
}

void CTreePhrasePass::FillTargetPhrase(CParseTree* targetPhrase, std::vector<CParseTree*>& fillers,
                                       std::vector<CParseTree*>& slots, int sourceIndex, int targetId) {
    if (!targetPhrase)
        return;
    // The target children as the slot table counts them; placing words
    // takes some of them out of the phrase.
    std::vector<CParseTree*> targets = targetPhrase->GetChildren();
    slots.resize(targets.size(), nullptr);

    // 1. A one-word target phrase: one filler becomes that word.
    if (targetPhrase->IsLeaf() && !fillers.empty()) {
        // A filler of the same category is preferred, then one with the role PRED, then simply the
        // first. A leaf has no children, so the target list is empty and the other fillers fall
        // through to step 4.
        auto it = std::find_if(fillers.begin(), fillers.end(), [targetPhrase](const CParseTree* filler) {
            return filler->GetCategory() == targetPhrase->GetCategory();
        });
        if (it == fillers.end())
            it = std::find_if(fillers.begin(), fillers.end(),
                              [](const CParseTree* filler) { return filler->HasSyntRole(ID_PRED); });
        if (it == fillers.end())
            it = fillers.begin();
        CParseTree* filler = *it;
        fillers.erase(it);
        MarkPhrasePair(filler, sourceIndex, targetId, false);
        DropSourceMarks(filler);
        m_host.TranslateLexeme(filler, targetPhrase->GetLexemeId(), true);
    }

    // 2. A target preposition before a noun-phrase slot governs its filler.
    for (size_t j = 0; j + 1 < targets.size(); ++j) {
        CParseTree* preposition = targets[j];
        CParseTree* marker = targets[j + 1];
        if (!IsA(preposition, ID_PREP) || !HasLexeme(preposition) || !IsMarker(marker) ||
            !Contains(marker->GetText(), "NP"))
            continue;
        CParseTree* filler = slots[j + 1];
        const CGapProperty* gap = FindGap(filler, ID_DESTINATION_GAP_PHRASE);
        // An empty slot ends here as well, since FindGap returns null for a null filler.
        if (!gap || !gap->GetGapNode() || gap->GetGapNode()->GetText() != marker->GetText())
            continue;
        CParseTree* parent = filler->GetParent();
        if (!parent)
            continue;
        CParseTree* sourcePreposition = nullptr;
        if (IsA(parent, ID_PP))
            sourcePreposition = Tools::FindChild(parent, ID_PREP, ID_PRED);
        if (sourcePreposition) {
            // If the filler already sits in a PP with its own preposition, that word is kept and
            // only translated to the target preposition, so no second PP is built around it.
            sourcePreposition->AddProperty(NewDestinationGap(marker, targetId));
            MarkPhrasePair(sourcePreposition, sourceIndex, targetId, false);
            // Placed here; the open-word step must not give it another word.
            Erase(fillers, sourcePreposition);
            CParseTree* translated = m_host.TranslateLexeme(sourcePreposition, preposition->GetLexemeId(), true);
            slots[j] = translated ? translated : sourcePreposition;
        } else {
            CParseTree* phrase = marker->CloneNode();
            phrase->SetCategory(ID_PP);
            phrase->SetSyntRole(ID_MOD);
            phrase->SetText(CString());
            CParseTree* word = preposition->CloneNode();
            word->SetCategory(ID_PREP);
            word->SetSyntRole(ID_PRED);
            word->AddProperty(NewDestinationGap(marker, targetId));
            MarkPhrasePair(word, sourceIndex, targetId, false);
            // The new PP replaces the filler while the filler is still the parent's child; then
            // the preposition goes in before the filler to give the word order. The preposition is
            // a clone, and recording it in the table keeps step 5 from placing the original too.
            parent->ReplaceChild(filler, phrase, false);
            phrase->InsertChild(word);
            phrase->InsertChild(filler);
            slots[j] = word;
        }
    }

    // 3. Source words with a translation take the target's open words.
    for (CParseTree* filler : std::vector<CParseTree*>(fillers)) {
        // The test looks at the source phrase's word, not at the sentence node. A filler without a
        // source gap fails it and goes in step 4. The loop runs over a copy because PlaceOpenWord
        // takes entries out of the list.
        if (HasTranslatedReading(SourceNodeOf(filler)))
            PlaceOpenWord(filler, targets, slots, fillers, sourceIndex, targetId);
    }

    // 4. Source words without a place go.
    for (CParseTree* filler : fillers) {
        if (FindGap(filler, ID_DESTINATION_GAP_PHRASE))
            continue;
        filler->RemoveProperties(ID_PHRASE_TREE);
        Tools::RemoveWithEmptyParents(filler, false);
    }
    fillers.clear();

    // 5. The target's fixed words go next to the words already placed.
    for (size_t j = 0; j < targets.size(); ++j) {
        CParseTree* word = targets[j];
        if (!HasLexeme(word) || slots[j])
            continue;
        CParseTree* anchor = nullptr;
        int offset = 0;
        // The left neighbour is preferred, and words placed here become anchors in turn: with only
        // slot 0 filled, word 1 goes behind it and word 2 behind word 1. A word with no placed
        // direct neighbour stays in the target phrase and is deleted with it.
        if (j > 0 && slots[j - 1]) {
            anchor = slots[j - 1];
            offset = 1;
        } else if (j + 1 < targets.size() && slots[j + 1]) {
            anchor = slots[j + 1];
        }
        CParseTree* parent = anchor ? anchor->GetParent() : nullptr;
        if (!parent)
            continue;
        // Checked before the insertion so that the word does not count itself. It becomes the head
        // only where the parent has none.
        const bool hasHead = Tools::FindChildWithRole(parent, ID_PRED) != nullptr;
        if (word->GetParent())
            word->GetParent()->RemoveChild(word, false);
        // Offset 1 puts the word behind a left anchor: with the anchor at index 2 it lands at 3.
        // Offset 0 puts it at the right anchor's index and pushes that one along.
        parent->InsertChild(word, parent->GetChildIndex(anchor) + offset);
        word->SetSyntRole(hasHead ? ID_MOD : ID_PRED);
        Tools::CopyAgreement(word, parent);
        Tools::CopyAttribute(word, parent, ID_VB_FORM);
        slots[j] = word;
    }
}

void CTreePhrasePass::RemovePhraseMarks(CParseTree* node, int phraseIndex) {
    if (!node)
        return;
    std::vector<CParseTree*> nodes;
    node->CollectNodes(nodes);
    for (CParseTree* n : nodes) {
        std::vector<CProperty*>& properties = n->GetProperties();
        // Going backwards keeps the entries still to be visited in place when one is deleted, and
        // duplicates of the mark are all found. The clamp below keeps the index within the list if
        // a deletion shortens it by more than one.
        for (size_t i = properties.size(); i-- > 0;) {
            CProperty* property = properties[i];
            int value = 0;
            if (property && property->GetType() == ID_PHRASE_TREE && GetPropertyIntValue(property, value) &&
                value == phraseIndex) {
                DeleteProperty(properties, property);
                i = std::min(i, properties.size());
            }
        }
    }
}

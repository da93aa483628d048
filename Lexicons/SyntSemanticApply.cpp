// Applying the valency frames of the syntactic-semantic database to a Polish
// tree: expanding alternatives, scoring them against a clause's candidates,
// and setting the cases, prepositions and conjunctions of the best one.
#include "SyntSemantic.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "Property.h"

#include <algorithm>
#include <memory>

namespace {

// Marks an expression that cannot be satisfied. Callers compare with it exactly, so a sum must go
// through AddScores: kNoFit + 50 would no longer equal kNoFit.
constexpr int kNoFit = -1000000;
// SetCase puts this bit on the case values it assigns, and SetCaseDown tests it to recognise a
// case that is already fixed.
constexpr int kLockBit = 0x400000;
// Added to a 20-bit lexeme index to make a full lexeme id: index 0x1234 gives 0x10201234. It
// contains bit 0x200000, by which TestRestriction tells a lexeme class.
constexpr int kPolishLexemeBase = 0x10200000;
constexpr int kPolishConjunctionCategory = 0x10100003;
// Slots keep candidate positions in a signed byte.
constexpr int kMaxCandidates = 127;

// kNoFit absorbs: one impossible part makes the whole sum impossible, whatever the other parts
// score.
int AddScores(int a, int b) { return a == kNoFit || b == kNoFit ? kNoFit : a + b; }

// Walks down the chain of ID_PRED children to its last node. A node without such a child is its
// own head; the argument must not be null.
CParseTree* HeadOf(CParseTree* node) {
    CParseTree* x = node;
    while (CParseTree* pred = x->FindChildByRole(ID_PRED)) x = pred;
    return x;
}

// Looks at the immediate parent and no further up; a null node or a root gives false.
bool HasParentPP(CParseTree* node) {
    CParseTree* parent = node ? node->GetParent() : nullptr;
    return parent && parent->IsCategoryA(ID_PP);
}

// The path of child positions from the root of an expression to a node.
std::vector<int> PathTo(CSyntSemExpr* node) {
    // Positions are used instead of pointers because the same path must be found again in clones.
    // The second child of the root's first child gives {0, 1}; the root itself gives an empty
    // path.
    std::vector<int> path;
    for (CSyntSemExpr* x = node; x->GetParent(); x = x->GetParent()) {
        const std::vector<CSyntSemExpr*>& siblings = x->GetParent()->GetChildren();
        path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), x) - siblings.begin()));
    }
    // The climb gathered the positions from the node upwards, while Follow needs them from the
    // root downwards.
    std::reverse(path.begin(), path.end());
    return path;
}

// Valid for a tree of the same shape as the one PathTo measured. Nodes before the last must be
// groups, since the cast is not checked.
CSyntSemExpr* Follow(CSyntSemExpr* root, const std::vector<int>& path) {
    CSyntSemExpr* x = root;
    for (int i : path) x = static_cast<CSyntSemGroup*>(x)->GetChild(i);
    return x;
}

// First group of kind "one of" that still has children, in pre-order.
CSyntSemGroup* FindAlternativeGroup(CSyntSemExpr* expr) {
    // Slots end the search, so a "one of" inside a slot's restriction is not expanded;
    // TestRestriction evaluates it in place.
    if (!expr || expr->GetNodeType() != CSyntSemExpr::kGroup) return nullptr;
    auto* group = static_cast<CSyntSemGroup*>(expr);
    if (group->GetKind() == CSyntSemGroup::kOneOf && group->GetChildCount() > 0) return group;
    for (CSyntSemExpr* child : group->GetChildren())
        if (CSyntSemGroup* found = FindAlternativeGroup(child)) return found;
    return nullptr;
}

// The target module's lexicon takes precedence; the fallback serves when there is no module or it
// has no lexicon. The result may still be null.
CLexicon* TargetLexicon(CLexicon* fallback) {
    CLanguageModule* target = GetTargetLanguageModule();
    CLexicon* lexicon = target ? target->GetLexicon() : nullptr;
    return lexicon ? lexicon : fallback;
}

}  // namespace

// ---- driving ----------------------------------------------------------------------------

void CSyntSemanticDB::Apply(CParseTree* node) {
    if (!node) return;
    // Children come first, so nested clauses have their frames applied before this clause collects
    // its candidates.
    for (size_t i = 0; i < node->GetChildren().size(); ++i) Apply(node->GetChildren()[i]);
    if (!node->IsCategoryA(ID_SNT)) return;
    CParseTree* pred = node->FindChildByRole(ID_PRED);
    // A clause whose predicate is not a verb is left alone. One with no ID_PRED child goes on, and
    // HeadOf then returns the clause node itself.
    if (pred && !pred->IsCategoryA(ID_VERB)) return;
    CParseTree* head = HeadOf(node);
    int key = head->GetLexemeId();
    CLexicon* lexicon = TargetLexicon(m_pLexicon);
    // Heads of these two categories are looked up under the lexeme they derive from. The lexicon
    // works with the bare 20-bit index, so the base is put back afterwards; a result of 0 keeps
    // the original key.
    if (lexicon && (head->IsCategoryA(ID_IMS_ADJ) || head->IsCategoryA(ID_IMS_ADV))) {
        const int base = lexicon->GetDerivationBase(key & 0xFFFFF, 0);
        if (base) key = (base & 0xFFFFF) + kPolishLexemeBase;
    }
    // GetEntry hands over a freshly decoded entry, so the unique_ptr frees it on every return
    // path.
    std::unique_ptr<CSyntSemanticEntry> entry(GetEntry(key));
    // A verb without frames of its own borrows those of its dtImperfective partner.
    if (!entry && lexicon) {
        const int partner = lexicon->GetDerivation(key, dtImperfective);
        key = partner ? (partner & 0xFFFFF) + kPolishLexemeBase : 0;
        entry.reset(GetEntry(key));
    }
    if (!entry) return;

    // Holds clones owned by this method; the entry keeps its own expressions. The best alternative
    // points into this list, so the list is freed after ApplyAlternative has finished.
    std::vector<CSyntSemExpr*> alternatives;
    for (CSyntSemExpr* expr : entry->GetExpressions())
        if (expr) ExpandAlternatives(expr, alternatives, true);
    std::vector<CParseTree*> candidates;
    CollectCandidates(node, candidates);
    if (CSyntSemExpr* best = ChooseAlternative(alternatives, candidates)) ApplyAlternative(best, candidates);
    for (CSyntSemExpr* a : alternatives) delete a;
}

// Gathers the candidates in pre-order, and a candidate's index here is what a slot stores in
// m_nMatched. The search does not go below a node it collects, so nouns within a noun phrase or a
// nested clause do not compete for this clause's slots.
void CSyntSemanticDB::CollectCandidates(CParseTree* node, std::vector<CParseTree*>& candidates) {
    for (size_t i = 0; i < node->GetChildren().size(); ++i) {
        CParseTree* child = node->GetChildren()[i];
        if (!child) continue;
        if (child->IsCategoryA(ID_NOUN) || child->IsCategoryA(ID_PREP) || child->IsCategoryA(ID_SNT)) {
            candidates.push_back(child);
            // A subordinate clause gets its own frames (a second time).
            if (child->IsCategoryA(ID_SNT)) Apply(child);
        } else {
            // Other nodes are looked through. Under a phrase node that is none of the three
            // categories, a preposition and its noun thus become two neighbouring candidates.
            CollectCandidates(child, candidates);
        }
    }
}

// Each group of kind "one of" is replaced by each of its children in turn.
// Every tree of the list is expanded until no such group is left, so groups
// side by side give every combination, in order.
void CSyntSemanticDB::ExpandAlternatives(CSyntSemExpr* expr, std::vector<CSyntSemExpr*>& out, bool copy) {
    // With copy set, a clone of the expression is appended and expanded. Without it, the
    // expression's root must already be in the list and is expanded where it stands; if it is not
    // there, nothing happens.
    if (!expr) return;
    size_t i = out.size();
    if (copy) {
        out.push_back(expr->Clone());
    } else {
        auto at = std::find(out.begin(), out.end(), expr->GetRoot());
        if (at == out.end()) return;
        i = static_cast<size_t>(at - out.begin());
    }
    const size_t end = i + 1;
    // Grows with each split. Two groups side by side with 2 and 3 children: the first split raises
    // the count from 1 to 2, then both trees split into 3, adding 2 each, which makes 6.
    size_t limit = end;  // trees from i up to limit still to look at
    while (i < limit) {
        CSyntSemExpr* tree = out[i];
        CSyntSemGroup* group = FindAlternativeGroup(tree);
        if (!group) {
            ++i;
            continue;
        }
        // The path is taken and the children are detached before cloning, so the clones carry an
        // empty group at the same place and no needless copies of the children.
        const std::vector<int> path = PathTo(group);
        std::vector<CSyntSemExpr*> children = group->DetachChildren();
        const size_t n = children.size();
        std::vector<CSyntSemExpr*> trees{tree};
        // The original tree serves the first child, so n children need n - 1 clones. n is at least
        // 1, because FindAlternativeGroup passes over empty groups.
        for (size_t k = 1; k < n; ++k) trees.push_back(tree->Clone());
        for (size_t k = 0; k < n; ++k) {
            // An empty path means the group is the root: the child becomes the whole tree and the
            // emptied group is deleted.
            if (path.empty()) {
                delete trees[k];
                trees[k] = children[k];
            } else {
                auto* empty = static_cast<CSyntSemGroup*>(Follow(trees[k], path));
                // ReplaceChild detaches the old group without freeing it, hence the delete that
                // follows.
                empty->GetParent()->ReplaceChild(empty, children[k]);
                delete empty;
            }
        }
        // The index i stays put, because the tree now at this place may hold further "one of"
        // groups, including some brought in by the chosen child.
        out[i] = trees[0];
        out.insert(out.begin() + static_cast<long>(i) + 1, trees.begin() + 1, trees.end());
        limit += n - 1;
    }
}

// ---- scoring ------------------------------------------------------------------------------

CSyntSemExpr* CSyntSemanticDB::ChooseAlternative(std::vector<CSyntSemExpr*>& alternatives,
                                                 std::vector<CParseTree*>& candidates) {
    CSyntSemExpr* best = nullptr;
    int bestScore = 0;
    for (CSyntSemExpr* alternative : alternatives) {
        const int score = ScoreExpr(alternative, candidates, 0);
        // The strict comparison keeps the earlier alternative on a tie, so the order of the frames
        // decides between equals.
        if (!best || score > bestScore) {
            best = alternative;
            bestScore = score;
        }
    }
    // A negative best, kNoFit included, means no frame is applied. Zero is accepted, so a frame
    // that matched nothing can still be chosen, for example to have its words inserted.
    return best && bestScore >= 0 ? best : nullptr;
}

// Besides returning a score, this records the chosen candidates in the slots' m_nMatched, which
// ApplyAlternative reads later. It therefore needs an unmatched tree, such as a fresh clone.
int CSyntSemanticDB::ScoreExpr(CSyntSemExpr* expr, std::vector<CParseTree*>& candidates, int start) {
    if (!expr) return 0;
    if (expr->GetNodeType() == CSyntSemExpr::kSlot) return ScoreSlot(static_cast<CSyntSemSlot*>(expr), candidates, start);
    if (expr->GetNodeType() != CSyntSemExpr::kGroup) return kNoFit;
    auto* group = static_cast<CSyntSemGroup*>(expr);
    switch (group->GetKind()) {
    case CSyntSemGroup::kOptional: {
        const int s = group->GetChildCount() ? ScoreExpr(group->GetChild(0), candidates, start) : 0;
        // An optional part that cannot be filled costs nothing. A filled one gives up 25 points,
        // so 75 becomes 50, while a negative score is passed on unchanged.
        if (s == kNoFit) return 0;
        return s <= 0 ? s : s - 25;
    }
    case CSyntSemGroup::kRequired: {
        const int s = group->GetChildCount() ? ScoreExpr(group->GetChild(0), candidates, start) : 0;
        // A score of 0 is not enough here: a fixed word that was not found, which ScoreSlot rates
        // 0, rules out the alternative.
        return s > 0 ? s : kNoFit;
    }
    case CSyntSemGroup::kSet: {
        int sum = 0;
        // Members start from the same position, so their order in the clause is free;
        // IsCandidateUsed keeps noun and clause slots from taking a candidate that is already
        // matched.
        for (CSyntSemExpr* child : group->GetChildren()) sum = AddScores(sum, ScoreExpr(child, candidates, start));
        return sum;
    }
    case CSyntSemGroup::kSequence: {
        int sum = 0;
        int from = start;
        for (CSyntSemExpr* child : group->GetChildren()) {
            sum = AddScores(sum, ScoreExpr(child, candidates, from));
            if (child && child->GetNodeType() == CSyntSemExpr::kSlot) {
                const int matched = static_cast<CSyntSemSlot*>(child)->m_nMatched;
                // The next member searches behind the match: a preposition found at 2 sends the
                // following slot to 3. An unmatched slot resets the search to the beginning, and a
                // group child leaves the position as it was.
                from = matched >= 0 ? matched + 1 : 0;
            }
        }
        return sum;
    }
    default: return 0;
    }
}

int CSyntSemanticDB::ScoreSlot(CSyntSemSlot* slot, std::vector<CParseTree*>& candidates, int start) {
    const int code = slot->m_nSlotCode;
    // A slot that is already matched adds nothing more, and slot code 2 demands nothing from the
    // clause.
    if (slot->m_nMatched >= 0 || (slot->m_nLexemeId == 0 && code == 2)) return 0;
    // At most 128 candidates are considered, positions 0 to 127. Position 128 would not fit in the
    // signed byte and would turn negative, which reads as unmatched.
    const int count = std::min(static_cast<int>(candidates.size()), kMaxCandidates + 1);

    if (slot->m_nLexemeId != 0) {
        CBilingualDictionary* dictionary = GetCurrentDictionary();
        for (int i = 0; i < count && dictionary; ++i) {
            CParseTree* c = candidates[static_cast<size_t>(i)];
            CProperty* orig = c->FindProperty(ID_ORIG_ID);
            if (!orig) continue;
            const int origId = c->GetPropertyValue(ID_ORIG_ID);
            // The candidate qualifies by its source word, which must have the frame's word among
            // its translations.
            if (!dictionary->IsAnyTranslation(static_cast<DWORD>(origId), static_cast<DWORD>(slot->m_nLexemeId))) continue;
            // Without a restriction the candidate must already be this very lexeme. With one, any
            // translation will do, and ApplyAlternative then changes the candidate's lexeme to the
            // frame's word.
            if (!slot->m_pRestriction && c->GetLexemeId() != slot->m_nLexemeId) continue;
            slot->m_nMatched = static_cast<signed char>(i);
            return 200;
        }
        // A missing fixed word is neutral rather than impossible, since ApplyAlternative can
        // insert it.
        return 0;
    }
    // These are the codes SetCase maps to ID_F_NOM. They take the first candidate with the subject
    // role, wherever it stands; a clause without a subject scores 0 and is not ruled out.
    if (code == 3 || code == 9 || code == 15) {
        for (int i = 0; i < count; ++i) {
            CParseTree* c = candidates[static_cast<size_t>(i)];
            if (!c->HasSyntRole(ID_SUBJ)) continue;
            slot->m_nMatched = static_cast<signed char>(i);
            return RestrictionScore(c, slot);
        }
        return 0;
    }
    if ((code >= 3 && code <= 20) || code == 31) {
        // A noun inside a prepositional phrase fills the slot only right
        // after a preposition placed by the frame.
        bool afterPreposition = !slot->GetParent();
        if (CSyntSemGroup* parent = slot->GetParent(); parent && parent->GetKind() == CSyntSemGroup::kSequence) {
            const std::vector<CSyntSemExpr*>& siblings = parent->GetChildren();
            auto at = std::find(siblings.begin(), siblings.end(), slot);
            if (at != siblings.begin() && at != siblings.end()) {
                CSyntSemExpr* previous = *(at - 1);
                if (previous && previous->GetNodeType() == CSyntSemExpr::kSlot) {
                    auto* p = static_cast<CSyntSemSlot*>(previous);
                    // The slot just before this one must be a fixed word that was found in the
                    // clause; a word still to be inserted does not count.
                    afterPreposition = p->m_nLexemeId != 0 && p->m_nMatched >= 0;
                }
            }
        }
        int best = -1;
        int bestScore = 0;
        for (int i = std::max(start, 0); i < count; ++i) {
            CParseTree* c = candidates[static_cast<size_t>(i)];
            if (c->HasSyntRole(ID_SUBJ) || !c->IsCategoryA(ID_NOUN)) continue;
            if (code == 31 && !c->IsCategoryA(ID_ODS_NOUN)) continue;
            if (HasParentPP(c) && !afterPreposition) continue;
            if (IsCandidateUsed(slot, i)) continue;
            const int score = code == 31 ? 100 : RestrictionScore(c, slot);
            // On equal scores the leftmost candidate wins.
            if (best < 0 || score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (best < 0) return kNoFit;
        slot->m_nMatched = static_cast<signed char>(best);
        // The 50 points reward filling the slot: 75 without a restriction, 150 when it holds, 50
        // when it cannot be judged, -150 on a mismatch. A mismatch thus stays a number that other
        // parts can outweigh, unlike kNoFit.
        return bestScore + 50;
    }
    if (code == 33) {
        // Clauses are searched from the last one backwards, without regard to the start position.
        for (int i = count - 1; i >= 0; --i) {
            CParseTree* c = candidates[static_cast<size_t>(i)];
            if (!c->IsCategoryA(ID_SNT) || IsCandidateUsed(slot, i)) continue;
            slot->m_nMatched = static_cast<signed char>(i);
            return 50;
        }
        return kNoFit;
    }
    return 0;
}

// Checks the whole tree from its root, so slots in different groups also see each other's matches.
bool CSyntSemanticDB::IsCandidateUsed(CSyntSemSlot* slot, int position) {
    std::vector<CSyntSemExpr*> leaves;
    slot->GetRoot()->CollectLeaves(leaves);
    for (CSyntSemExpr* leaf : leaves)
        if (leaf != slot && leaf->GetNodeType() == CSyntSemExpr::kSlot &&
            static_cast<CSyntSemSlot*>(leaf)->m_nMatched == position)
            return true;
    return false;
}

int CSyntSemanticDB::RestrictionScore(CParseTree* candidate, CSyntSemSlot* slot) {
    if (!slot->m_pRestriction) return 25;
    bool mismatch = false;
    // The result is tested before the mismatch flag, because a "one of" may set the flag on a
    // failed branch and still succeed on a later one. A failure without a mismatch means the
    // restriction could not be judged and scores 0.
    if (TestRestriction(candidate, slot->m_pRestriction, mismatch)) return 100;
    return mismatch ? -200 : 0;
}

bool CSyntSemanticDB::TestRestriction(CParseTree* candidate, CSyntSemExpr* expr, bool& mismatch) {
    if (!expr || !candidate) return false;
    if (expr->GetNodeType() == CSyntSemExpr::kGroup) {
        auto* group = static_cast<CSyntSemGroup*>(expr);
        if (group->GetKind() == CSyntSemGroup::kOneOf) {
            for (CSyntSemExpr* child : group->GetChildren())
                if (TestRestriction(candidate, child, mismatch)) return true;
            return false;
        }
        if (group->GetKind() == CSyntSemGroup::kAllOf) {
            for (CSyntSemExpr* child : group->GetChildren())
                if (!TestRestriction(candidate, child, mismatch)) return false;
            return true;
        }
        // Other group kinds have no meaning in a restriction: they fail without a mismatch, which
        // scores 0 instead of -200.
        return false;
    }
    if (expr->GetNodeType() != CSyntSemExpr::kClass) return false;
    const int classId = static_cast<CSyntSemClass*>(expr)->m_nClassId;
    if (classId == 0) return false;
    CParseTree* head = HeadOf(candidate);
    if (classId & kConceptBit) {
        const bool negated = (classId & CSyntSemClass::kNegated) != 0;
        // The negation bit is not part of the concept's id and has to go before the category
        // lookup.
        const int conceptId = classId & ~CSyntSemClass::kNegated;
        if (!head->IsCategoryA(ID_NOUN)) return false;
        bool holds;
        // A personal pronoun is judged by the fixed concepts below instead of its own lexeme: the
        // required concept has to fall under one of them.
        if (head->IsCategoryA(ID_PER_PRON)) {
            static const char* const kPersonConcepts[] = {"WN-PN-człowiek", "WN-PN-byt_fizyczny", "WN-PN-byt_ożywiony",
                                                          "WN-PN-byt"};
            holds = false;
            for (const char* name : kPersonConcepts)
                if (IsCategoryA(conceptId, GetCategoryId(platform::Cp1250Literal(name)))) holds = true;
        } else {
            // The test goes through the category hierarchy, so a noun also satisfies the broader
            // concepts above it; a negated class reverses the answer.
            const bool isA = IsCategoryA(head->GetLexemeId(), conceptId);
            holds = negated ? !isA : isA;
        }
        if (!holds) mismatch = true;
        return holds;
    }
    if (classId & 0x200000) {
        // A lexeme class demands exactly this word as the head; the hierarchy plays no part.
        if (classId == head->GetLexemeId()) return true;
        mismatch = true;
        return false;
    }
    return false;
}

// ---- applying -----------------------------------------------------------------------------

CString CSyntSemanticDB::PrintAlternative(CSyntSemExpr* alternative) {
    CString text;
    if (alternative) alternative->Print(text, TargetLexicon(m_pLexicon));
    return text;
}

void CSyntSemanticDB::ApplyAlternative(CSyntSemExpr* alternative, std::vector<CParseTree*>& candidates) {
    if (!alternative) return;
    if (m_report) std::fprintf(m_report, "%s\n", PrintAlternative(alternative).GetString());
    // The leaves are one flat list across group borders, and the steps below find a word's
    // neighbours at k + 1 and k + 2 in it.
    std::vector<CSyntSemExpr*> leaves;
    alternative->CollectLeaves(leaves);
    auto slotAt = [&](size_t k) -> CSyntSemSlot* {
        return k < leaves.size() && leaves[k]->GetNodeType() == CSyntSemExpr::kSlot ? static_cast<CSyntSemSlot*>(leaves[k])
                                                                                     : nullptr;
    };
    auto candidateOf = [&](CSyntSemSlot* slot) -> CParseTree* {
        if (!slot || slot->m_nMatched < 0 || slot->m_nMatched >= static_cast<int>(candidates.size())) return nullptr;
        return candidates[static_cast<size_t>(slot->m_nMatched)];
    };
    for (size_t k = 0; k < leaves.size(); ++k) {
        CSyntSemSlot* slot = slotAt(k);
        if (!slot) continue;
        CParseTree* candidate = candidateOf(slot);
        if (slot->m_nLexemeId == 0) {
            if (!candidate) continue;
            // A noun in a prepositional phrase that already carries a match mark keeps its case;
            // other matched candidates get the case of their slot.
            if (!HasParentPP(candidate) || !candidate->FindProperty(ID_TRAMONSKI_MATCH))
                SetCase(slot, candidate, alternative);
            continue;
        }
        if (candidate) {
            candidate->SetLexemeId(slot->m_nLexemeId);
            MarkNode(candidate, alternative);
            continue;
        }
        // Handles the run comma, conjunction, clause slot. The clause must have been matched and
        // have a parent, otherwise there is nowhere to put the comma.
        if (slot->m_nLexemeId == ID_COMMA) {
            CSyntSemSlot* word = slotAt(k + 1);
            CSyntSemSlot* clause = slotAt(k + 2);
            CParseTree* filler = candidateOf(clause);
            if (!word || word->m_nLexemeId == 0 || !clause || clause->m_nLexemeId != 0 || !filler || !filler->GetParent())
                continue;
            if (word->m_nMatched < 0) {
                CParseTree* parent = filler->GetParent();
                // The conjunction is absent, so a new clause node takes over the old one's place,
                // lexeme and role. The role is copied here because the old clause becomes the
                // ID_PRED of the new node below.
                CParseTree* sentence = CreateTreeNode(filler->GetLexemeId(), ID_SNT, filler->GetSyntRole(), nullptr);
                parent->ReplaceChild(filler, sentence, false);
                CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_DUMMY, sentence);
                CParseTree* conjunction = CreateTreeNode(word->m_nLexemeId, kPolishConjunctionCategory, ID_CONJUNCT, sentence);
                sentence->InsertChild(filler);
                filler->SetSyntRole(ID_PRED);
                MarkNode(comma, alternative);
                MarkNode(conjunction, alternative);
                MarkNode(sentence, alternative);
            } else {
                // The conjunction is already in the tree, so just the comma is added, at the very
                // front of the clause.
                CParseTree* comma = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_DUMMY, nullptr);
                filler->InsertChild(comma, 0);
                MarkNode(comma, alternative);
            }
            continue;
        }
        // A preposition the frame names before a bare noun phrase is inserted.
        CSyntSemSlot* next = slotAt(k + 1);
        CParseTree* noun = candidateOf(next);
        // This also passes over an unmatched conjunction, whose next slot holds a clause and not a
        // noun, so the word added in the comma step is not inserted again.
        if (!next || next->m_nLexemeId != 0 || !noun || !noun->IsCategoryA(ID_NOUN) || HasParentPP(noun) || !noun->GetParent())
            continue;
        CParseTree* parent = noun->GetParent();
        // The new phrase takes the noun's place and carries the preposition's lexeme. The
        // preposition becomes its ID_PRED, and the noun is hung below the phrase after it.
        CParseTree* phrase = CreateTreeNode(slot->m_nLexemeId, ID_PP, ID_MOD, nullptr);
        parent->ReplaceChild(noun, phrase, false);
        CParseTree* preposition = CreateTreeNode(slot->m_nLexemeId, ID_PREP, ID_PRED, phrase);
        phrase->InsertChild(noun);
        MarkNode(noun, alternative);
        MarkNode(preposition, alternative);
        MarkNode(phrase, alternative);
    }
}

void CSyntSemanticDB::SetCase(CSyntSemSlot* slot, CParseTree* candidate, CSyntSemExpr* alternative) {
    const int code = slot->m_nSlotCode;
    if (code < 3 || code > 20) return;
    static const int kCases[6] = {ID_F_NOM, ID_F_GEN, ID_F_DAT, ID_F_ACC, ID_F_INSTR, ID_F_LOC};
    // The codes 3 to 20 run through the six cases three times: code 12 gives (12 - 3) % 6 = 3,
    // ID_F_ACC, as do 6 and 18.
    SetCaseDown(candidate, kCases[(code - 3) % 6] | kLockBit, alternative);
}

void CSyntSemanticDB::SetCaseDown(CParseTree* node, int caseValue, CSyntSemExpr* alternative) {
    // The case travels down the chain of ID_PRED children and stops at a verb or at the end of the
    // chain.
    if (!node || node->IsCategoryA(ID_VERB)) return;
    if ((node->GetMorphValueRaw(ID_CASE) & kLockBit) && node->FindProperty(ID_DESTINATION_PHRASE)) {
        CLanguageModule* target = GetTargetLanguageModule();
        CPhraseDatabase* phrases = target ? target->GetPhrasesDatabase() : nullptr;
        const int phrase = node->GetPropertyValue(ID_DESTINATION_PHRASE) & 0xFFFFF;
        // A node whose case is already locked and whose target phrase has this flag value keeps
        // its case, and so do the nodes below it.
        if (phrases && (phrases->GetPhraseFlags(phrase) & 0xF0) == 0x50) return;
    }
    node->SetMorphValue(ID_CASE, caseValue);
    MarkNode(node, alternative);
    SetCaseDown(node->FindChildByRole(ID_PRED), caseValue, alternative);
}

void CSyntSemanticDB::MarkNode(CParseTree* node, CSyntSemExpr* alternative) {
    if (!node) return;
    // The mark's value is the printed frame, which shows in the tree which alternative touched the
    // node. Its presence is also what ApplyAlternative checks before changing a case inside a
    // prepositional phrase.
    const CString text = PrintAlternative(alternative);
    node->AddProperty(new CStringProperty(ID_TRAMONSKI_MATCH, text));
}

// The structural edits of the tree toolkit: removal marks and the sweep,
// moving and restructuring nodes, the final clean-up, traces, references and
// properties on nodes and subtrees.
#include "ParseTreeTools.h"

#include "CategoryIds.h"
#include "ChildWalk.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Null until SetPhraseKindQuery is called. While it is null no removed node is kept as a tree
// phrase, so the sweep takes every marked node it reaches.
ParseTreeTools::PhraseKindQuery g_phraseKindQuery = nullptr;

// Removal is a mark, not a deletion: a removed node stays in its parent's list until the sweep,
// and code that walks children has to ask.
[[gnu::always_inline]] inline bool IsLive(const CParseTree* node) { return node && !ParseTreeTools::IsRemoved(node); }

// A list taken before the loop starts, so the callers can mark nodes and change properties while
// they go through it.
std::vector<CParseTree*> SubtreeNodes(CParseTree* node) {
    std::vector<CParseTree*> nodes;
    if (node)
        node->CollectNodes(nodes);
    return nodes;
}

// The first property of the type with an integer value; false when none.
bool FirstPropertyValue(const CParseTree* node, int type, int& value) {
    // Set first, so the caller has a defined 0 on failure. Only the first property of the type is
    // looked at; if it holds no integer, the answer is false.
    value = 0;
    const CProperty* property = node->FindProperty(type);
    return property && GetPropertyIntValue(property, value);
}

// A removed node that stands for a tree phrase (kind 'G') of the source
// module's phrase database survives the sweep.
bool IsKeptTreePhrase(const CParseTree* node) {
    int phrase = 0;
    if (!g_phraseKindQuery || !FirstPropertyValue(node, ID_PHRASE_TREE, phrase))
        return false;
    CLanguageModule* module = GetSourceLanguageModule();
    // Without a source module the database is null and the query is still called, so an installed
    // query has to accept a null database.
    CPhraseDatabase* database = module ? module->GetPhrasesDatabase() : nullptr;
    return g_phraseKindQuery(database, phrase) == 'G';
}

// Returns the node if it is still in the tree and null if it was removed, so callers must go on
// with the result. Only live nodes are descended into; a marked one is dropped, or kept as it
// stands, without looking below it.
CParseTree* Sweep(CParseTree* node) {
    ParseTreeTools::AssertPointer("ParseTreeTools-902-pTree", node);
    if (IsLive(node)) {
        // Last child first: sweeping a child takes at most that child out of
        // the list, so the children before it keep their places. The list is
        // read as it stands (a removal goes through RemoveChild); a live leaf
        // has nothing to sweep.
        const std::vector<CParseTree*>& children = static_cast<const CParseTree*>(node)->GetChildren();
        for (size_t i = children.size(); i-- > 0;)
            if (CParseTree* child = children[i]; child && !(child->IsLeaf() && IsLive(child)))
                Sweep(child);
        return node;
    }
    if (IsKeptTreePhrase(node))
        return node;
    // A child has to leave through its parent, so that the parent's list keeps no dangling
    // pointer. Only a node without a parent is deleted directly.
    if (CParseTree* parent = node->GetParent())
        parent->RemoveChild(node, true);
    else
        delete node;
    return nullptr;
}

// Moves the live children of `from` that pass the filter to `to`, keeping
// their order. An index of -1 appends them.
template <class Filter>
void MoveLiveChildren(CParseTree* from, CParseTree* to, int index, Filter take) {
    // The moves change the source's child list, so the choice is made on a copy and finished
    // before the first move. The position given to the filter is the one in this copy, removed
    // children included.
    std::vector<CParseTree*> children = from->GetChildren();
    std::vector<CParseTree*> moving;
    for (size_t i = 0; i < children.size(); ++i)
        if (IsLive(children[i]) && take(children[i], static_cast<int>(i)))
            moving.push_back(children[i]);
    if (index == -1) {
        // Appending last child first would reverse them; append in order.
        for (CParseTree* child : moving)
            ParseTreeTools::MoveSubtree(child, to, -1);
        return;
    }
    // Each child goes to the same index and pushes the ones already moved to the right. Moving A,
    // B, C to index 2 places C, then B, then A there, which leaves them at 2, 3, 4 in their old
    // order.
    for (auto it = moving.rbegin(); it != moving.rend(); ++it)
        ParseTreeTools::MoveSubtree(*it, to, index);
}

}  // namespace

// The body is empty: the calls check nothing and stop nothing, so code after them still needs its
// own null tests.
void ParseTreeTools::AssertPointer(const char* /*tag*/, const void* /*pointer*/) {}

void ParseTreeTools::SetPhraseKindQuery(PhraseKindQuery query) { g_phraseKindQuery = query; }

// ---- removal marks ----------------------------------------------------------

void ParseTreeTools::MarkRemoved(CParseTree* node, bool force) {
    // A node with ID_TRANSFER_TRANSLATE is protected from removal; only force overrides that.
    // Callers that do not force must expect the node to stay live.
    if (!node || (!force && node->FindProperty(ID_TRANSFER_TRANSLATE)))
        return;
    node->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    // The text is cleared along with the mark and does not come back when the mark is later
    // dropped.
    node->SetText(CString());
}

bool ParseTreeTools::MarkSubtreeRemoved(CParseTree* node, bool force) {
    if (!node)
        return false;
    // Protection is tested node by node, so a protected node stays unmarked while those around it
    // are marked. The result is true even then.
    for (CParseTree* n : SubtreeNodes(node))
        MarkRemoved(n, force);
    return true;
}

bool ParseTreeTools::MarkChildrenRemoved(CParseTree* node, bool force) {
    if (!node)
        return false;
    // The child-list count moves on, as when the list was copied here.
    CParseTree::NoteChildListEdit();
    // The node itself is not marked and stays in the tree, although it may have no live child
    // left.
    ForEachChildNow(node, [force](CParseTree* child) { MarkSubtreeRemoved(child, force); });
    return true;
}

void ParseTreeTools::RemoveWithEmptyParents(CParseTree* node, bool force) {
    if (!node)
        return;
    CParseTree* top = node;
    // Climbs while the node is the only live child, so no empty phrase is left above it. Removing
    // the only word of an NP that stands alone in a PP takes the PP too. The climb may reach the
    // root, and RemoveMarkedNodes then drops the marks.
    while (IsLive(top) && top->GetParent() && CountLiveChildren(top->GetParent()) == 1)
        top = top->GetParent();
    MarkSubtreeRemoved(top, force);
}

// The phrase mark is what can save a removed node from the sweep. Taking it off before
// RemoveMarkedNodes lets these nodes go.
void ParseTreeTools::ClearPhraseMarksOfRemoved(CParseTree* node) {
    for (CParseTree* n : SubtreeNodes(node))
        if (IsRemoved(n))
            n->RemoveProperties(ID_PHRASE_TREE);
}

void ParseTreeTools::DropIndexedReferrers(CParseTree* node) {
    if (!node)
        return;
    if (CIndexedProperty* indexed = FindIndexedProperty(node)) {
        // A copy of the referrers, so the loop does not depend on the property's own list.
        // Protected referrers stay live, since the marking is not forced.
        std::vector<CParseTree*> referrers = indexed->GetNodes();
        for (CParseTree* referrer : referrers)
            MarkRemoved(referrer, false);
    }
    // Runs even if the node itself had no indexed property, because nodes below it may have one.
    node->RemoveIndexedPropertiesDeep();
}

CParseTree* ParseTreeTools::RemoveMarkedNodes(CParseTree* tree) {
    if (!tree)
        return nullptr;
    AssertPointer("ParseTreeTools-902-pTree", tree);
    // A tree is never swept away whole: a marked root drops every mark.
    CParseTree* root = tree->GetRoot();
    if (IsRemoved(root))
        RemovePropertyFromSubtree(root, ID_REMOVE_MARK);
    // Null comes back if the given node was itself marked and swept, so the old pointer must not
    // be used afterwards. If the root was marked, no marks are left by now and the sweep changes
    // nothing.
    return Sweep(tree);
}

// ---- moving and restructuring -----------------------------------------------

void ParseTreeTools::MoveSubtree(CParseTree*& node, CParseTree* newParent, int index) {
    // Refuses silently, so callers that depend on the move must check the parent afterwards. A
    // root cannot be moved, a removed node stays where it is, and a node cannot go below itself,
    // which would cut a ring out of the tree.
    if (!node || !newParent || !node->GetParent() || IsRemoved(node) || node->Contains(newParent) || index < -1)
        return;
    AssertPointer("ParseTreeTools-1399-pTree", node);
    AssertPointer("ParseTreeTools-1400-pNewParent", newParent);
    // The node still has its old parent at this point; taking it out of that list is left to
    // InsertChild.
    newParent->InsertChild(node, index);
    AssertPointer("ParseTreeTools-1408-pNewParent", newParent);
}

void ParseTreeTools::MoveChildren(CParseTree* from, CParseTree* to, int index) {
    if (!from || !to)
        return;
    // -1 lands the children before to's last child; with an empty `to` it
    // stays -1 and they are appended.
    if (index == -1)
        index = to->GetChildCount() - 1;
    // With three children in the target, -1 has become 2: the moved children start at place 2 and
    // the former last child ends up behind them.
    MoveLiveChildren(from, to, index, [](CParseTree*, int) { return true; });
}

void ParseTreeTools::MoveChildrenExcept(CParseTree* from, CParseTree* to, CParseTree* excepted, int index) {
    if (!from || !to)
        return;
    // Here -1 is passed on unchanged and means the very end, unlike in MoveChildren. The excepted
    // child may be null, and then every live child moves.
    MoveLiveChildren(from, to, index, [excepted](CParseTree* child, int) { return child != excepted; });
}

void ParseTreeTools::MoveChildrenFrom(CParseTree* from, CParseTree* to, int firstIndex, int index) {
    if (!from || !to)
        return;
    // The first index counts places in the source's list before any move, removed children
    // included. As in MoveChildrenExcept, -1 appends at the very end.
    MoveLiveChildren(from, to, index, [firstIndex](CParseTree*, int position) { return position >= firstIndex; });
}

void ParseTreeTools::MoveBefore(CParseTree* node, CParseTree* sibling) {
    if (!node || !sibling || !sibling->GetParent())
        return;
    // A sibling without a parent gives no place to move to, so the node stays put; the tests of
    // MoveSubtree apply on top.
    MoveSubtree(node, sibling->GetParent(), sibling->GetIndexInParent());
}

void ParseTreeTools::MoveAfter(CParseTree* node, CParseTree* sibling) {
    if (!node || !sibling || !sibling->GetParent())
        return;
    MoveSubtree(node, sibling->GetParent(), sibling->GetIndexInParent() + 1);
}

void ParseTreeTools::MoveToFront(CParseTree* node, CParseTree* newParent) { MoveSubtree(node, newParent, 0); }

// Places the node behind the current last child, since MoveSubtree takes -1 as the end.
// MoveChildren, given the same -1, would stay in front of it.
void ParseTreeTools::MoveToBack(CParseTree* node, CParseTree* newParent) { MoveSubtree(node, newParent, -1); }

void ParseTreeTools::DetachFromParent(CParseTree* node) {
    // The index test makes sure that the parent really lists the node before the link is cut on
    // both sides.
    if (!node || !node->GetParent() || node->GetParent()->GetChildIndex(node) < 0)
        return;
    // The false flag, where the sweep passes true, goes with a node that lives on. Afterwards no
    // child list holds it, so the caller has to insert it again or delete it.
    node->GetParent()->RemoveChild(node, false);
    node->SetParent(nullptr);
}

CParseTree* ParseTreeTools::InsertParent(CParseTree* node, int category, int role) {
    if (!node || !node->GetParent())
        return nullptr;
    CParseTree* parent = node->GetParent();
    CParseTree* inserted = CreateTreeNode(0, category, role, nullptr);
    // The new node takes the place first, while the old index is still valid, and pushes the node
    // one to the right. If the insertion fails, nobody owns the new node and it is deleted here.
    if (!parent->InsertChild(inserted, node->GetIndexInParent())) {
        delete inserted;
        return nullptr;
    }
    inserted->InsertChild(node, -1);
    // The new parent gets the node's forms, so that agreement read at the phrase gives the same
    // values as at the node. If either lacks a syntactic form, nothing is copied.
    CopyMorphForms(node, inserted);
    return inserted;
}

void ParseTreeTools::DissolveNode(CParseTree* node) {
    if (!node || !node->GetParent())
        return;
    // The children land at the node's own index, in order: X, N, Y with N holding a and b becomes
    // X, a, b, N, Y.
    MoveChildren(node, node->GetParent(), node->GetIndexInParent());
    // This has to come after the move, because marking works on the whole subtree and MoveSubtree
    // refuses removed nodes. The node stays in the list until the next sweep.
    MarkSubtreeRemoved(node, false);
}

void ParseTreeTools::SwapNodes(CParseTree* a, CParseTree* b) {
    // Neither node may lie inside the other, or the exchange would hang a node below itself.
    if (!a || !b || !a->GetParent() || !b->GetParent() || a->Contains(b) || b->Contains(a))
        return;
    CParseTree* parentA = a->GetParent();
    CParseTree* parentB = b->GetParent();
    const int indexA = parentA->GetChildIndex(a);
    const int indexB = parentB->GetChildIndex(b);
    if (indexA < 0 || indexB < 0)
        return;
    // Both indexes were read before either slot is written. Writing the slots directly shifts no
    // other child, so the swap also works for two children of one parent.
    parentA->GetChildren()[indexA] = b;
    parentB->GetChildren()[indexB] = a;
    a->SetParent(parentB);
    b->SetParent(parentA);
}

CParseTree* ParseTreeTools::InsertCommaBefore(CParseTree* node, int role) {
    if (!node || !node->GetParent())
        return nullptr;
    CParseTree* comma = CreateTreeNode(GetCategoryId("COMMA"), GetCategoryId("SEP-DELIM"), role, nullptr);
    // If the insertion fails the comma belongs to nobody, so it is deleted and null is returned.
    if (!node->GetParent()->InsertChild(comma, node->GetIndexInParent())) {
        delete comma;
        return nullptr;
    }
    return comma;
}

void ParseTreeTools::DetachNonPhraseChildren(CParseTree* node, void (*append)(void* list, CParseTree* child),
                                             void* list) {
    int phrase = 0;
    if (!node || !append || !FirstPropertyValue(node, ID_PHRASE_TREE, phrase))
        return;
    // A copy, because RemoveChild shortens the node's own list during the loop.
    std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children) {
        if (!child)
            continue;
        int childPhrase = 0;
        // A child with the same phrase number belongs to the phrase: it stays and is searched in
        // turn. In phrase 7, a child with 7 is entered, while one with 9 and one with no number
        // are both detached.
        if (FirstPropertyValue(child, ID_PHRASE_TREE, childPhrase) && childPhrase == phrase) {
            DetachNonPhraseChildren(child, append, list);
        } else {
            // The child is handed to the list before it is taken out of the tree, so the receiver
            // is then responsible for it. The list fills in tree order.
            append(list, child);
            node->RemoveChild(child, false);
        }
    }
}

// ---- clean-up and traces ----------------------------------------------------

CParseTree* ParseTreeTools::CleanUpTree(CParseTree* tree) {
    if (!tree)
        return nullptr;
    // The first sweep has to come before the collapse: CollapseUnaryChains counts all children,
    // and a removed one beside the only live child would hide a chain.
    CParseTree* t = RemoveMarkedNodes(tree);
    t = CollapseUnaryChains(t);
    t = RemoveMarkedNodes(t);
    if (!t)
        return nullptr;

    // A question whose clause stands beside its question mark: the clause's
    // children move up in front of the mark.
    if (t->GetChildCount() == 2) {
        CParseTree* clause = FindChildOfCategory(t, ID_SNT);
        CParseTree* delimiter = FindChildOfCategory(t, ID_TER_DELIM);
        // Both parts must be direct children of the top node, and exactly these two: any other end
        // mark or a third child leaves the clause in place.
        if (clause && !clause->IsLeaf() && delimiter && delimiter->GetLexemeId() == ID_QUESTION) {
            // Index 0 puts the children before everything else: clause and mark become a, b,
            // clause, mark. The emptied clause is then marked for the last sweep.
            MoveChildren(clause, t, 0);
            RemoveWithEmptyParents(clause, false);
        }
    }

    // A verb alone in a VP inside another VP hangs directly in the outer one.
    std::vector<CParseTree*> leaves;
    // The leaves are collected before the loop, since dissolving a VP changes child lists. The
    // verbs themselves only move, so the pointers stay valid.
    t->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (!leaf->IsCategoryA(ID_VERB))
            continue;
        CParseTree* parent = leaf->GetParent();
        // The count takes in removed children as well, so the inner VP must hold nothing but the
        // verb.
        if (parent && parent->GetChildCount() == 1 && parent->GetCategory() == ID_VP && parent->GetParent() &&
            parent->GetParent()->GetCategory() == ID_VP)
            DissolveNode(parent);
    }
    // Takes out what the two steps above only marked: the emptied clause and the dissolved VPs.
    return RemoveMarkedNodes(t);
}

CParseTree* ParseTreeTools::CollapseUnaryChains(CParseTree* node) {
    if (!IsLive(node))
        return node;
    // Merges an only child of the same category into its parent and repeats, so NP over NP over NP
    // over two words becomes one NP over the two words after two rounds.
    while (node->GetChildCount() == 1) {
        CParseTree* child = node->GetChildren()[0];
        // A leaf is never merged, since it has no children to hand up and the word itself would be
        // lost.
        if (!child || child->GetCategory() != node->GetCategory() || child->IsLeaf())
            break;
        CSyntForm* reading = child->GetSyntForm();
        // The inner node is about to go, so the attributes of its first form move up and replace
        // the outer values. Attributes set only on the outer node stay.
        if (reading && !reading->GetMorphForms().empty() && reading->GetMorphForms()[0])
            for (const CMorphAttribute& attribute : reading->GetMorphForms()[0]->GetAttributes())
                node->SetMorphValue(attribute.GetKey(), attribute.GetValue());
        MoveChildren(child, node, 0);
        MarkSubtreeRemoved(child, false);
        // The sweep runs inside the loop because the loop counts all children, marked ones too. It
        // may delete the child, so from here on the pointer may only be compared, not followed.
        RemoveMarkedNodes(node);
        // A child the sweep kept (protected, or a tree phrase) ends the
        // merge; going on would loop for ever.
        if (node->GetChildIndex(child) >= 0)
            break;
    }
    // The child-list count moves on, as when the list was copied here.
    CParseTree::NoteChildListEdit();
    // Comes after the merge, so it works on the children that the node has taken over.
    ForEachChildNow(node, [](CParseTree* child) { CollapseUnaryChains(child); });
    return node;
}

CParseTree* ParseTreeTools::ResolveTraces(CParseTree* tree) {
    if (!tree)
        return nullptr;
    // A trace can stay live after its treatment, for instance when it is protected. Without this
    // set the search would find it again and the loop would not end.
    std::set<CParseTree*> handled;
    // The search starts again after each trace, because the moves change the child list. Asking
    // for a live tree also ends the loop when removing a trace has taken this node along.
    while (IsLive(tree)) {
        // The first live child with a REF not handled yet.
        CParseTree* trace = nullptr;
        for (CParseTree* child : tree->GetChildren())
            if (NodeMatches(child, ID_REF, ID_SYNT_ROLE, true) && !handled.count(child)) {
                trace = child;
                break;
            }
        if (!trace)
            break;
        handled.insert(trace);
        CParseTree* antecedent = trace->GetRefTarget();

        if (trace->IsCategoryA(ID_VERB)) {
            if (IsLive(antecedent)) {
                // A verb goes back to the place of its trace, in front of it, so the trace's
                // position is not lost.
                MoveSubtree(antecedent, trace->GetParent(), trace->GetIndexInParent());
                // The role goes with the move; an antecedent that could not
                // move (a root, or above the trace) keeps its own.
                if (antecedent->GetParent() == trace->GetParent())
                    antecedent->SetSyntRole(trace->GetSyntRole());
            }
            // If the antecedent moved in, it is a live sibling and only the trace goes. If it did
            // not, parents left empty by the trace go too.
            RemoveWithEmptyParents(trace, false);
            continue;
        }

        // The case was assigned at the trace's position, so it is handed to the word that stands
        // for it. It goes to the head leaf, under the lock rule.
        if (antecedent)
            CopyAttribute(FindHeadLeaf(antecedent), trace, ID_CASE);
        CParseTree* phrase = trace->GetParent();
        CParseTree* outer = antecedent ? antecedent->GetParent() : nullptr;
        // Two live children means the trace and one partner, which must turn out to be a
        // prepositional head below. Larger phrases are left in place.
        if (outer && phrase && phrase->IsCategoryA(ID_PP) && CountLiveChildren(phrase) == 2) {
            CParseTree* head = nullptr;
            for (CParseTree* child : phrase->GetChildren())
                if (child != trace && NodeMatches(child, ID_PREP, ID_PRED, true)) {
                    head = child;
                    break;
                }
            if (head) {
                // A stranded preposition: the PP takes the moved word's place
                // and holds the word itself.
                const int index = outer->GetChildIndex(antecedent);
                // The index in the outer node was taken before this move, which takes the
                // antecedent out of that list.
                MoveSubtree(antecedent, phrase, phrase->GetChildIndex(trace));
                RemoveWithEmptyParents(trace, false);
                // The trace has only been marked and is still in the list, so its place can still
                // be compared with that of the head. A sweep before this point would break the
                // test.
                const bool headFirst = phrase->GetChildIndex(head) < phrase->GetChildIndex(trace);
                // With the preposition before its trace, the phrase goes to the antecedent's old
                // index; with the preposition after it, one place further.
                MoveSubtree(phrase, outer, headFirst ? index : index + 1);
            }
        }
        // Only the trace is marked here; unlike the verb case, parents that become empty are not
        // followed upwards.
        MarkSubtreeRemoved(trace, false);
    }
    // The child-list count moves on, as when the list was copied here.
    CParseTree::NoteChildListEdit();
    // The children are handled after this level is settled, so phrases moved in above are visited
    // in their new place.
    ForEachChildNowFromLast(tree, [](CParseTree* child) { ResolveTraces(child); });
    return tree;
}

// ---- references -------------------------------------------------------------

bool ParseTreeTools::AddReference(CParseTree* referrer, CParseTree* antecedent) {
    // A referrer has at most one reference made here; a second call changes nothing and returns
    // false, even for another antecedent.
    if (!referrer || !antecedent || referrer->FindProperty(ID_REF))
        return false;
    referrer->AddProperty(new CRefProperty(antecedent));
    // The link is kept on both sides: the referrer names its antecedent and the antecedent lists
    // its referrers. Later code such as MoveReference and DropIndexedReferrers relies on that
    // list, so both have to be changed together.
    if (CIndexedProperty* indexed = FindIndexedProperty(antecedent)) {
        if (!indexed->ContainsNode(referrer))
            indexed->AddNode(referrer);
    } else {
        auto* created = new CIndexedProperty();
        created->AddNode(referrer);
        antecedent->AddProperty(created);
    }
    return true;
}

void ParseTreeTools::MoveReference(CParseTree* from, CParseTree* to) {
    if (!from || !to || from == to)
        return;
    for (;;) {
        CRefProperty* ref = nullptr;
        // The search ends before the property list is changed, and each round starts it afresh.
        // References without a target are passed over.
        for (CProperty* property : from->GetProperties())
            if (property && property->GetType() == ID_REF) {
                auto* candidate = dynamic_cast<CRefProperty*>(property);
                if (candidate && candidate->GetTarget()) {
                    ref = candidate;
                    break;
                }
            }
        if (!ref)
            return;
        CParseTree* target = ref->GetTarget();
        CIndexedProperty* indexed = FindIndexedProperty(target);
        // If the target does not list the node, the two sides do not match and the whole move
        // stops, leaving this reference and any later ones where they are.
        if (!indexed || !indexed->ContainsNode(from))
            return;
        // The target's list is switched to the new node first, then the property follows. Each
        // round takes one reference away from the source, so the loop ends.
        indexed->ReplaceNode(from, to);
        // Cleared first, so that deleting it leaves the target's list alone.
        ref->SetTarget(nullptr);
        DeleteProperty(from->GetProperties(), ref);
        to->AddProperty(new CRefProperty(target));
    }
}

void ParseTreeTools::RemoveRefProperties(CParseTree* node) {
    if (node)
        node->RemoveRefPropertiesDeep();
}

// Hands back the node it was given, null included, so it can stand inside a larger expression;
// ClearIndexProperties is the form without a result.
CParseTree* ParseTreeTools::RemoveIndexProperties(CParseTree* node) {
    if (node)
        node->RemoveIndexedPropertiesDeep();
    return node;
}

void ParseTreeTools::ClearIndexProperties(CParseTree* node) { RemoveIndexProperties(node); }

// ---- properties -------------------------------------------------------------

void ParseTreeTools::AddIntProperty(CParseTree* node, int type, int value) {
    // The null test comes before the new, so no property is created without a node to take it.
    if (node)
        node->AddProperty(new CIntProperty(type, value));
}

void ParseTreeTools::AddSimpleProperty(CParseTree* node, int type, int value) {
    if (node)
        node->AddProperty(new CSimpleProperty(type, value));
}

void ParseTreeTools::AddBlockInfo(CParseTree* node, int type, BlockInfo info) {
    if (node)
        node->AddProperty(new CBlockInfoProperty(type, info));
}

void ParseTreeTools::AddIntPropertyToSubtree(CParseTree* node, int type, int value) {
    // A separate property object is made for each node, so that removing one later does not touch
    // the others.
    for (CParseTree* n : SubtreeNodes(node))
        AddIntProperty(n, type, value);
}

void ParseTreeTools::AddSimplePropertyToSubtree(CParseTree* node, int type, int value) {
    for (CParseTree* n : SubtreeNodes(node))
        AddSimpleProperty(n, type, value);
}

void ParseTreeTools::AddBlockInfoToSubtree(CParseTree* node, int type, BlockInfo info) {
    for (CParseTree* n : SubtreeNodes(node))
        AddBlockInfo(n, type, info);
}

void ParseTreeTools::RemovePropertyFromSubtree(CParseTree* node, int type) {
    // RemoveMarkedNodes uses this with the removal mark to bring a whole tree back to life.
    for (CParseTree* n : SubtreeNodes(node))
        n->RemoveProperties(type);
}

void ParseTreeTools::MoveProperty(CParseTree* from, CParseTree* to, int type) {
    if (!from || !to)
        return;
    std::vector<CProperty*>& properties = from->GetProperties();
    // Finds only the first property of the type; further ones stay at the source.
    auto it = std::find_if(properties.begin(), properties.end(),
                           [type](const CProperty* p) { return p && p->GetType() == type; });
    if (it == properties.end())
        return;
    CProperty* property = *it;
    // The object itself changes hands, not a copy. It leaves the old list before it enters the new
    // one, so two nodes never list it at once.
    properties.erase(it);
    to->AddProperty(property);
}

void ParseTreeTools::MovePhraseProperties(CParseTree* from, CParseTree* to) {
    MoveProperty(from, to, ID_SOURCE_GAP_PHRASE);
    // The tree-phrase property can save a removed node from the sweep, so this also moves that
    // protection to the new node.
    MoveProperty(from, to, ID_PHRASE_TREE);
}

void ParseTreeTools::SetTransferTranslate(CParseTree* node, int value) {
    // MarkRemoved asks only whether this property is there, so any value, even 0, protects the
    // node from removal without force.
    AddSimpleProperty(node, ID_TRANSFER_TRANSLATE, value);
}

void ParseTreeTools::MarkCompoundWordWithRq(CParseTree* node) {
    AddSimpleProperty(node, ID_COMPOUND_WORD_WITH_RQ, ID_M_TRUE);
}

bool ParseTreeTools::HasAdjustMark(CParseTree* node, int number) {
    // Either side of a pair counts as using the number, so a number is taken even if only the
    // source or only the destination is in this subtree.
    for (CParseTree* n : SubtreeNodes(node))
        if (n->FindPropertyWithValue(ID_ADJUST_SOURCE, number) ||
            n->FindPropertyWithValue(ID_ADJUST_DESTINATION, number))
            return true;
    return false;
}

void ParseTreeTools::LinkAdjustPair(CParseTree* destination, CParseTree* source) {
    if (!destination || !source || !destination->GetSyntForm() || !source->GetSyntForm())
        return;
    CParseTree* sourceRoot = source->GetRoot();
    CParseTree* destinationRoot = destination->GetRoot();
    int number = 1;
    // Looks for the smallest number free in both trees: with 1 and 2 in use, the pair gets 3. When
    // both nodes share a root, the one tree is searched only once per number.
    while (HasAdjustMark(sourceRoot, number) ||
           (destinationRoot != sourceRoot && HasAdjustMark(destinationRoot, number)))
        ++number;
    // The shared number is the whole link between the two nodes; it must be unique in both trees,
    // or two pairs could not be told apart.
    AddIntProperty(source, ID_ADJUST_SOURCE, number);
    AddIntProperty(destination, ID_ADJUST_DESTINATION, number);
}

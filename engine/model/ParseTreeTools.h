// ParseTreeTools: the tree toolkit every tree-processing stage inherits:
// searches and tests, editing, attribute setting and agreement, readings and
// word nodes, and the derivation routines. A class without data; every
// operation accepts a null node and then answers none, false, 0 or -1.
#pragma once

#include "CategoryIds.h"
#include "ParseTree.h"

class ParseTreeTools {
public:
    // ==== searches, tests, editing, attribute setting and agreement ====
    // (declarations owned by ParseTreeToolsSearch.cpp / ParseTreeToolsEdit.cpp /
    //  ParseTreeToolsAgreement.cpp)
    // -- Removal and matching. A removed node carries a REMOVE-MARK; it stays
    // in its parent's child list until RemoveMarkedNodes sweeps it, and every
    // search and count below skips it. A live node is non-null and not removed.
    // Asked for nearly every node a stage looks at: inline.
    static bool IsRemoved(const CParseTree* node) {
        return node && node->HasRemoveMark();
    }
    static bool HasReference(const CParseTree* node);
    // Not removed; category REF asks for a REF property, otherwise the
    // category is-a (isA) or equals (!isA) the given one; the role equals the
    // given one, SYNT-ROLE accepting any role or none.
    static bool NodeMatches(CParseTree* node, int category, int role, bool isA);
    static bool IsOfCategory(CParseTree* node, int category);
    // Live and the lexeme id equals (all 32 bits).
    static bool HasLexeme(CParseTree* node, int lexemeId);
    // Live and the first role equals the role (SYNT-ROLE is no wildcard here).
    static bool HasRole(CParseTree* node, int role);
    static int CountLiveChildren(CParseTree* node);
    // BLOCK-POS of a live node; -1 when none.
    static int GetBlockPosition(CParseTree* node);

    // -- Child searches: the first child in list order that passes; none for
    // a null or removed parent. "OfCategory" searches pass a live child whose
    // category is-a (OfExactCategory: equals) the category, or with REF any
    // child with a REF property, removed or not. A start/after/before/from
    // child that is not a child gives none; a to child that is not one leaves
    // the range open; Before searches give the nearest earlier child.
    static CParseTree* FindChild(CParseTree* parent, int category, int role);
    static CParseTree* FindChildExact(CParseTree* parent, int category, int role);
    static CParseTree* FindChildWithLexeme(CParseTree* parent, int category, int role, int lexemeId);
    static CParseTree* FindChildExactWithLexeme(CParseTree* parent, int category, int role, int lexemeId);
    static CParseTree* FindChildWithRole(CParseTree* parent, int role);
    static CParseTree* FindChildOfCategory(CParseTree* parent, int category);
    static CParseTree* FindChildOfExactCategory(CParseTree* parent, int category);
    static CParseTree* FindChildFrom(CParseTree* parent, int category, int role, CParseTree* start);
    static CParseTree* FindChildFromWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                               CParseTree* start);
    static CParseTree* FindChildOfCategoryFrom(CParseTree* parent, int category, CParseTree* start);
    static CParseTree* FindChildAfter(CParseTree* parent, int category, int role, CParseTree* after);
    static CParseTree* FindChildAfterWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                CParseTree* after);
    static CParseTree* FindChildOfCategoryAfter(CParseTree* parent, int category, CParseTree* after);
    static CParseTree* FindChildBefore(CParseTree* parent, int category, int role, CParseTree* before);
    static CParseTree* FindChildBeforeWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                 CParseTree* before);
    static CParseTree* FindChildOfCategoryBefore(CParseTree* parent, int category, CParseTree* before);
    // From `from` (none: the first child) up to but not including `to`
    // (none: the end).
    static CParseTree* FindChildBetween(CParseTree* parent, int category, int role, CParseTree* from,
                                        CParseTree* to);
    static CParseTree* FindChildBetweenWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                  CParseTree* from, CParseTree* to);
    static CParseTree* FindChildOfCategoryBetween(CParseTree* parent, int category, CParseTree* from,
                                                  CParseTree* to);
    static CParseTree* FindChildExcept(CParseTree* parent, int category, int role, CParseTree* excepted);
    static CParseTree* FindChildOfCategoryExcept(CParseTree* parent, int category, CParseTree* excepted);
    // Word searches: the word (blanks normalised) is looked up in the source
    // module's lexicon; a child passes when the index (low 20 bits) of its
    // lexeme id is one of the word's lexemes.
    static CParseTree* FindChildExactByWord(CParseTree* parent, int category, int role, const char* word);
    static CParseTree* FindChildByWord(CParseTree* parent, int category, int role, const char* word);
    static bool HasChild(CParseTree* parent, int category, int role);
    static bool HasChildWithLexeme(CParseTree* parent, int category, int role, int lexemeId);
    static bool HasChildByWord(CParseTree* parent, int category, int role, const char* word);

    // -- Descendant searches: all children of a node are tested left to right
    // before the search descends into each in turn; removed nodes are never
    // entered, SNT children only by the AcrossClauses searches (an SNT child
    // is still a candidate). The starting node is never a candidate; a null
    // or removed start gives none.
    static CParseTree* FindDescendant(CParseTree* node, int category, int role);
    static CParseTree* FindDescendantExact(CParseTree* node, int category, int role);
    static CParseTree* FindDescendantWithLexeme(CParseTree* node, int category, int role, int lexemeId);
    static CParseTree* FindDescendantExactWithLexeme(CParseTree* node, int category, int role, int lexemeId);
    // What the WithLexeme (Exact) search gives for the first of the lexemes,
    // in list order, that it finds a node for; 0 ids are skipped. One walk
    // in place of one for each lexeme.
    static CParseTree* FindDescendantWithFirstLexeme(CParseTree* node, int category, int role,
                                                     const int* lexemeIds, size_t count);
    static CParseTree* FindDescendantExactWithFirstLexeme(CParseTree* node, int category, int role,
                                                          const int* lexemeIds, size_t count);
    static CParseTree* FindDescendantAcrossClauses(CParseTree* node, int category, int role);
    static CParseTree* FindDescendantWithLexemeAcrossClauses(CParseTree* node, int category, int role,
                                                             int lexemeId);
    static CParseTree* FindDescendantWithRole(CParseTree* node, int role);
    static CParseTree* FindDescendantOfCategory(CParseTree* node, int category);
    static CParseTree* FindDescendantOfExactCategory(CParseTree* node, int category);
    static CParseTree* FindDescendantExcept(CParseTree* node, int category, int role, CParseTree* excepted);
    static CParseTree* FindDescendantExactByWord(CParseTree* node, int category, int role, const char* word);
    // The text (blanks normalised) equals the candidate's GetText exactly.
    static CParseTree* FindDescendantByText(CParseTree* node, int category, int role, const char* text);
    // A matching own child at or after `start`; else a search below every
    // non-SNT child (excepting `start` when it is not a child).
    static CParseTree* FindDescendantFrom(CParseTree* node, int category, int role, CParseTree* start);

    // -- Ancestors. The climbs end at the root or at the first removed node.
    static CParseTree* GetLiveParent(CParseTree* node);
    static CParseTree* GetMatchingParent(CParseTree* node, int category, int role);
    static CParseTree* GetParentOfCategory(CParseTree* node, int category);
    // Climbs while the parent is live and of exactly the category.
    static CParseTree* GetTopOfCategoryChain(CParseTree* node, int category);
    static CParseTree* FindAncestor(CParseTree* node, int category, int role);
    static CParseTree* FindAncestorOfCategory(CParseTree* node, int category);
    static CParseTree* FindOutermostAncestorOfCategory(CParseTree* node, int category);
    static CParseTree* FindAncestorWithRole(CParseTree* node, int role);
    // The root, or the first removed ancestor.
    static CParseTree* GetLiveRoot(CParseTree* node);
    // The node just below `ancestor` on the path up from the node; none when
    // the climb does not reach it.
    static CParseTree* GetChildOnPath(CParseTree* node, CParseTree* ancestor);
    // The top of the nearest chain of SNT ancestors; the root when none.
    static CParseTree* FindClauseTop(CParseTree* node);
    // The first live PRED child of an ancestor that is not on the path.
    static CParseTree* FindGoverningHead(CParseTree* node);
    static CParseTree* FindCoordinationMember(CParseTree* node);
    static bool IsFirstOfCategory(CParseTree* node, int category);
    static bool IsFirstInChain(CParseTree* node);

    // -- Head chains: the node, its first live PRED child, that child's ...
    static CParseTree* FindHeadLeaf(CParseTree* node);
    static CParseTree* FindHeadLeafOfCategory(CParseTree* node, int category);
    static CParseTree* FindHeadLeafOfExactCategory(CParseTree* node, int category);
    static bool HeadChainLacksRole(CParseTree* node, int role);

    // -- Leaves, positions, siblings.
    static CParseTree* FindFirstLeaf(CParseTree* node);
    static CParseTree* FindLastLeaf(CParseTree* node);
    static CParseTree* GetLeftmostDescendant(CParseTree* node);
    static CParseTree* GetRightmostDescendant(CParseTree* node);
    // The live leaf before the leaf; none at the start of the tree or when
    // the sibling just before the climb's end is removed.
    static CParseTree* FindPreviousLeaf(CParseTree* leaf);
    // The live leaf after the leaf; the last leaf of a tree wraps round to
    // the tree's first live leaf.
    static CParseTree* FindNextLeaf(CParseTree* leaf);
    // Counts the live leaves before the leaf; -1 when it is not a leaf of root.
    static int GetLeafIndex(CParseTree* root, CParseTree* leaf);
    // Counts all leaves, removed ones included; none out of range.
    static CParseTree* GetLeafAt(CParseTree* node, int index);
    static CParseTree* GetPreviousLeafByIndex(CParseTree* leaf);
    static CParseTree* GetNextLeafByIndex(CParseTree* leaf);
    // Pre-order position, all nodes counted (root 0); -1 when not found.
    static int GetPreorderIndex(CParseTree* node, CParseTree* root);
    static CParseTree* GetNodeAtPreorderIndex(int index, CParseTree* root);
    // Child `index` when it exists and is live.
    static CParseTree* GetLiveChild(CParseTree* node, int index);
    // Index in the parent (-1 for a root); 0 for a null or removed node.
    static int GetLiveIndex(CParseTree* node);
    // |offset| steps towards the sign, each passing over removed children.
    static CParseTree* GetLiveSibling(CParseTree* node, int offset);
    static bool IsFirstChild(CParseTree* node);
    static bool IsLastChild(CParseTree* node);
    static bool PrecedesSibling(CParseTree* a, CParseTree* b);
    static bool AreOrderedSiblings(CParseTree* a, CParseTree* b, CParseTree* c);
    static bool AreOrderedSiblings(CParseTree* a, CParseTree* b, CParseTree* c, CParseTree* d);
    // Not empty and every entry a leaf (any container of CParseTree*).
    template <class NodeList>
    static bool AllLeaves(const NodeList& nodes) {
        for (auto* node : nodes)
            if (!IsLeafNode(node))
                return false;
        return !nodes.empty();
    }
    // Non-null and without children.
    static bool IsLeafNode(const CParseTree* node);

    // -- Text and words.
    // Trims blanks and tabs at both ends, then folds runs of blanks and runs
    // of tabs into one.
    static void NormalizeSpaces(class CString& text);
    // The first character of the text is unchanged by upper-casing.
    static bool StartsWithCapital(CParseTree* node);
    // Some readings of both share a lexeme index and agree on having a
    // VB-FORM F-PPART-FORM form and a VB-FORM F-IMP-FORM form.
    static bool SameLexemeAndForm(CParseTree* a, CParseTree* b);
    static bool SameWords(CParseTree* a, CParseTree* b);
    // The first node of the tree in pre-order with SameWords (it, node).
    static CParseTree* FindSameWords(CParseTree* tree, CParseTree* node);

    // -- Removal marks.
    // Appends a REMOVE-MARK and empties the text; a TRANSFER-TRANSLATE node
    // only when forced.
    static void MarkRemoved(CParseTree* node, bool force);
    static bool MarkSubtreeRemoved(CParseTree* node, bool force);
    static bool MarkChildrenRemoved(CParseTree* node, bool force);
    // Marks the topmost ancestor reached through only live children.
    static void RemoveWithEmptyParents(CParseTree* node, bool force);
    static void ClearPhraseMarksOfRemoved(CParseTree* node);
    // Marks the node's referrers removed and drops the IS-INDEXED links of
    // its subtree.
    static void DropIndexedReferrers(CParseTree* node);
    // The sweep: deletes marked nodes with their subtrees, bottom-up; a tree
    // whose root is marked loses its marks instead; a marked node of a
    // G-kind phrase stays. Gives the node, none when it was deleted.
    static CParseTree* RemoveMarkedNodes(CParseTree* tree);
    // Kind letter of a phrase of a phrase database; RemoveMarkedNodes asks
    // it about the source module's database. Installed by the phrase
    // database code; without one every phrase counts as not of kind 'G'.
    using PhraseKindQuery = char (*)(class CPhraseDatabase* database, int phrase);
    static void SetPhraseKindQuery(PhraseKindQuery query);

    // -- Moving and restructuring.
    // Re-hangs a live node under the new parent at the index (-1 appends);
    // nothing for a cycle, a root, a removed node or a bad index.
    static void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index);
    // Every live child, kept in order, to consecutive positions from the
    // index; -1 stands for "before to's last child" (append when empty).
    static void MoveChildren(CParseTree* from, CParseTree* to, int index);
    // As MoveChildren (all live children but one; those from a position on),
    // except that -1 appends them.
    static void MoveChildrenExcept(CParseTree* from, CParseTree* to, CParseTree* excepted, int index);
    static void MoveChildrenFrom(CParseTree* from, CParseTree* to, int firstIndex, int index);
    static void MoveBefore(CParseTree* node, CParseTree* sibling);
    static void MoveAfter(CParseTree* node, CParseTree* sibling);
    static void MoveToFront(CParseTree* node, CParseTree* newParent);
    static void MoveToBack(CParseTree* node, CParseTree* newParent);
    static void DetachFromParent(CParseTree* node);
    // A new node (category, role, the node's forms) in the node's place
    // with the node as its only child.
    static CParseTree* InsertParent(CParseTree* node, int category, int role);
    // The live children move to the node's place; the node is marked removed.
    static void DissolveNode(CParseTree* node);
    static void SwapNodes(CParseTree* a, CParseTree* b);
    static CParseTree* InsertCommaBefore(CParseTree* node, int role);
    // Takes out (without deleting) every child, at any depth below children
    // of the same phrase, that does not belong to the node's PHRASE-TREE
    // phrase, appending them left to right.
    template <class NodeList>
    static void DetachNonPhraseChildren(CParseTree* node, NodeList& detached) {
        DetachNonPhraseChildren(
            node, [](void* list, CParseTree* child) { static_cast<NodeList*>(list)->push_back(child); },
            &detached);
    }
    static void DetachNonPhraseChildren(CParseTree* node, void (*append)(void* list, CParseTree* child),
                                        void* list);

    // -- Clean-up and traces.
    static CParseTree* CleanUpTree(CParseTree* tree);
    static CParseTree* CollapseUnaryChains(CParseTree* node);
    static CParseTree* ResolveTraces(CParseTree* tree);

    // -- References (REF on the referrer, IS-INDEXED on the antecedent).
    static bool AddReference(CParseTree* referrer, CParseTree* antecedent);
    static void MoveReference(CParseTree* from, CParseTree* to);
    static void RemoveRefProperties(CParseTree* node);
    static CParseTree* RemoveIndexProperties(CParseTree* node);
    static void ClearIndexProperties(CParseTree* node);

    // -- Properties.
    static void AddIntProperty(CParseTree* node, int type, int value);
    static void AddSimpleProperty(CParseTree* node, int type, int value);
    static void AddBlockInfo(CParseTree* node, int type, struct BlockInfo info);
    static void AddIntPropertyToSubtree(CParseTree* node, int type, int value);
    static void AddSimplePropertyToSubtree(CParseTree* node, int type, int value);
    static void AddBlockInfoToSubtree(CParseTree* node, int type, struct BlockInfo info);
    static void RemovePropertyFromSubtree(CParseTree* node, int type);
    // Hands the first property of the type over, undeleted.
    static void MoveProperty(CParseTree* from, CParseTree* to, int type);
    static void MovePhraseProperties(CParseTree* from, CParseTree* to);
    static void SetTransferTranslate(CParseTree* node, int value);
    static void MarkCompoundWordWithRq(CParseTree* node);
    // Some node of the subtree has ADJUST-SOURCE or ADJUST-DESTINATION = number.
    static bool HasAdjustMark(CParseTree* node, int number);
    // Ties the two with a pairing number neither tree uses yet.
    static void LinkAdjustPair(CParseTree* destination, CParseTree* source);
    // Pointer-check hook of the moving and sweeping operations; does nothing.
    static void AssertPointer(const char* tag, const void* pointer);

    // -- Attribute setting. Lock rule: a value is written unless the present
    // (raw) value carries the lock mark and the new one does not.
    // Writes under the lock rule (never CASE on a VERB), then descends into
    // PRED and COMPL children that are not SNT, or into every child of a
    // node with exactly one live child.
    static void SetAttributeDown(CParseTree* node, int key, int value);
    // SetAttributeDown on the node and on the top of the phrase it heads.
    static void SetAttributeOnPhrase(CParseTree* node, int key, int value);
    static void SetAttributeIfUnlocked(CParseTree* node, int key, int value);
    static void SetAttributeOnChildren(CParseTree* node, int key, int value);
    static void SetAttributeInSubtree(CParseTree* node, int key, int value);
    // Where testKey equals testValue, key under the lock rule; descends into
    // non-SNT PRED children or every child of a node with one live child.
    static void SetAttributeWhere(CParseTree* node, int testKey, int testValue, int key, int value);
    // Where some form has testKey = testValue, key without the lock rule.
    static void SetAttributeWhereInSubtree(CParseTree* node, int testKey, int testValue, int key, int value);
    // Siblings of the node, or of the topmost ancestor reached through
    // parents with a single child: those before (after) it, whole subtrees.
    static void SetAttributeOnEarlierSiblings(CParseTree* node, int key, int value);
    static void SetAttributeWhereOnEarlierSiblings(CParseTree* node, int testKey, int testValue, int key,
                                                   int value);
    static void SetAttributeOnLaterSiblings(CParseTree* node, int key, int value);
    static void SetAttributeWhereOnLaterSiblings(CParseTree* node, int testKey, int testValue, int key,
                                                 int value);
    // VB-FORM F-BASE-FORM, and the cases of its OBJ and MOD noun phrases locked.
    static CParseTree* SetBaseFormAndLockCases(CParseTree* node);

    // -- Copying (nothing unless both nodes have a current reading).
    // SetAttributeDown (to, key, raw value on from); gives the value copied.
    static int CopyAttribute(CParseTree* to, CParseTree* from, int key);
    static void CopyAgreement(CParseTree* to, CParseTree* from);
    static void CopyAgreementToPhrase(CParseTree* to, CParseTree* from);
    static void CopyMissingAgreementToPhrase(CParseTree* to, CParseTree* from);
    // `to` ends with as many forms as `from`, each holding from's attributes.
    static void CopyMorphForms(CParseTree* from, CParseTree* to);
    // from's first-form attributes into to's first form, locked.
    static void CopyAttributesLocked(CParseTree* from, CParseTree* to);
    static void ImposeAttributesDownHeads(CParseTree* from, CParseTree* to);

    // -- Narrowing forms of the current reading; the Restrict operations
    // give true when they deleted a form (false without a current reading).
    static bool RestrictMorphForms(CParseTree* node, int key, int value);
    static bool RestrictMorphFormsDownHeads(CParseTree* node, int key, int value);
    static bool RestrictVerbGroupForms(CParseTree* node, int key, int value);
    static bool RestrictMorphFormsInSubtree(CParseTree* node, int key, int value);
    static bool IsAttributeAmbiguous(CParseTree* node, int key, int value);
    static bool RemoveMorphFormsWithAttribute(CParseTree* node, int key, int value);
    static bool HasAttributeValue(CParseTree* node, int key, int value);

    // @@SEARCH-EDIT-AGREEMENT@@

    // ==== readings, word nodes and derivation ====
    // (declarations owned by ParseTreeToolsReadings.cpp / TreeStage.cpp)
    // Readings. Trial selection makes each reading current in turn for an is-a
    // test and puts the old current reading back unless the operation's
    // purpose is to change it.
    // The first reading whose category is-a the category; none when none is.
    static class CSyntForm* FindReadingOfCategory(CParseTree* node, int category);
    // Makes that reading current when its lexeme has the language of the
    // current lexeme; false (nothing changed) otherwise.
    static bool SelectReadingOfCategory(CParseTree* node, int category);
    // Makes the first reading current, then the first of exactly the category;
    // false when there is none (the first reading stays current).
    static bool SelectReadingOfExactCategory(CParseTree* node, int category);
    // For a node without a current reading: the last reading with exactly the
    // lexeme id becomes current, else the first reading.
    static void SelectReadingWithLexeme(CParseTree* node, int lexemeId);
    // Deletes every reading not of the category and makes the first one of it
    // current; false (nothing changed) when no reading is of the category.
    static bool KeepReadingsOfCategory(CParseTree* node, int category);
    // Deletes the current reading when it is of the category, else the first
    // reading of the category; never the only reading.
    static bool RemoveReadingOfCategory(CParseTree* node, int category);
    // Live, more than one reading, and one of them is of the category.
    static bool HasAlternativeReadingOfCategory(CParseTree* node, int category);
    // Live, more than one reading, and one is not of the current category.
    static bool HasReadingOfOtherCategory(CParseTree* node);
    // A reading of a verb that a singular name can be the subject of: a
    // modal, or a verb or auxiliary in the past or the third person singular
    // of the present ("said", "finds", "is"); "find" and "to" are none.
    static bool HasThirdPersonVerbReading(CParseTree* node);
    // Makes the adverb reading of every leaf below current (ADJP -> AP above).
    static bool SelectAdverbReadings(CParseTree* node);

    // Word nodes.
    // A new parentless node analysed from the word by the source or target
    // tagger (one literal reading of the category when the word is unknown),
    // with the reading of exactly the category current and the role set.
    static CParseTree* CreateWordNode(const char* word, int category, int role, bool useSourceLexicon);
    // A new leaf of the target lexicon's English word, or null when the
    // target is not English or its lexicon lacks the word.
    static CParseTree* CreateEnglishWordNode(const char* word, int category, int role);
    // Lexeme id of the word's reading of the category, preferring one with
    // key = value; 0 for an unknown word.
    static int LookupLexeme(const char* word, int category, int key, int value, bool useSourceLexicon);
    // Gives the node the lexeme, category and attributes of the word's
    // analysis (the preferred lexeme when the word has it); the old lexeme id
    // goes into ORIG-ID on the node's whole subtree.
    static void ReplaceLexeme(CParseTree* node, bool useSourceLexicon, const char* word, int preferredLexemeId);
    // ORIG-ID when the node has one, else its lexeme id; 0 for none.
    static int GetOriginalLexeme(CParseTree* node);
    // New lexeme id on the current reading; the surface text is emptied.
    static void SetLexeme(CParseTree* node, int lexemeId);
    // Turns the node into a literal word (lexeme 0, the text; category and
    // role when not 0).
    static void SetLiteralWord(CParseTree* node, const char* text, int category, int role);
    // Turns the node into literal text standing for its removed children.
    static void ReplaceByText(CParseTree* node, const char* text);
    // The contracted form of the words of two nodes; false when none.
    static bool GetContractedForm(class WordFormGenerator* generator, CParseTree* first, CParseTree* second,
                                  class CString& contracted);

    // Derivation of a node's lexeme by the lexicon's derivation index.
    // Derives a leaf, every leaf below an inner node, or marks a phrase node
    // with TO-LINK for later; the lexeme id put on the node, 0 when none.
    static int DeriveLexeme(CParseTree* node, int type, bool forwards);
    // What DeriveLexeme would put on a target-language node; changes nothing.
    static int FindDerivedLexeme(CParseTree* node, int type, bool forwards);
    // TO-LINK = type (+ 10000 forwards) on the node and its subtree, when the
    // node has a current reading.
    static void SetPendingDerivation(CParseTree* node, int type, bool forwards);
    // @@READINGS-DERIVATION@@
};

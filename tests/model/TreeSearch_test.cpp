// Tests of the toolkit's searches and tests: matches, removal marks, the
// visiting orders of child, descendant and ancestor searches, head chains,
// leaves, siblings and the word and text tests.
#include "ParseTreeTools.h"

#include "TreeFixtures.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tree_fixtures::RunTreeRows;
using tree_fixtures::TestTree;
using T = ParseTreeTools;

// A phrase with removed children, a REF child, a child without a role and
// a child whose role is SYNT-ROLE itself.
constexpr const char* kPhrase =
    "p:NP(d:DET/DETERM a1:ADJ/MOD a2:ADJ/MOD! n:NOUN1/PRED@0x20200005 r:NP/MOD!& x:ADJ1/MOD f:X/MOD& "
    "s:SNT/COMPL(sn:NOUN/PRED) q:X w:X/SYNT-ROLE)";

// kPhrase has ten children, and a2 and r carry the removal mark, so CountLiveChildren gives 8.
// ID_REF as wanted category asks for the reference property, which is why f matches although its
// category is X. ID_SYNT_ROLE as wanted role is a wildcard in NodeMatches, so q passes without a
// role, but HasRole takes it literally and refuses q. HasLexeme compares the whole number:
// 0x10200005 and 0x20200005 agree in the low 20 bits and still differ.
TEST(TreeSearch, BasicTests) {
    // A row holds its name, the tree notation, a function from the built tree to text, and the
    // text expected. Numbers and truth values are therefore compared as strings, and a search that
    // finds no node is expected as "-".
    RunTreeRows({
        {"removed node is removed", kPhrase, TREE_VALUE(T::IsRemoved(t["a2"])), "true"},
        {"live node is not removed", kPhrase, TREE_VALUE(T::IsRemoved(t["a1"])), "false"},
        {"reference", kPhrase, TREE_VALUE(T::HasReference(t["f"])), "true"},
        {"match is-a", kPhrase, TREE_VALUE(T::NodeMatches(t["n"], ID_NOUN, ID_PRED, true)), "true"},
        {"match exact refuses a subcategory", kPhrase, TREE_VALUE(T::NodeMatches(t["n"], ID_NOUN, ID_PRED, false)),
         "false"},
        {"SYNT-ROLE accepts a node without role", kPhrase,
         TREE_VALUE(T::NodeMatches(t["q"], ID_X, ID_SYNT_ROLE, true)), "true"},
        {"removed node never matches", kPhrase, TREE_VALUE(T::NodeMatches(t["a2"], ID_ADJ, ID_MOD, true)), "false"},
        {"REF category asks for the property", kPhrase,
         TREE_VALUE(T::NodeMatches(t["f"], ID_REF, ID_MOD, true)), "true"},
        {"removed REF node does not match", kPhrase, TREE_VALUE(T::NodeMatches(t["r"], ID_REF, ID_MOD, true)),
         "false"},
        {"HasRole: SYNT-ROLE is no wildcard", kPhrase, TREE_VALUE(T::HasRole(t["q"], ID_SYNT_ROLE)), "false"},
        {"HasLexeme compares all bits", kPhrase, TREE_VALUE(T::HasLexeme(t["n"], 0x10200005)), "false"},
        {"HasLexeme", kPhrase, TREE_VALUE(T::HasLexeme(t["n"], 0x20200005)), "true"},
        {"IsOfCategory of a removed node", kPhrase, TREE_VALUE(T::IsOfCategory(t["a2"], ID_ADJ)), "false"},
        {"live children", kPhrase, TREE_VALUE(T::CountLiveChildren(t["p"])), "8"},
        {"no block position", kPhrase, TREE_VALUE(T::GetBlockPosition(t["n"])), "-1"},
        {"block position", kPhrase,
         [](TestTree& t) {
             // The property has to be set before the call, so this row needs its own function. The
             // row above shows -1 for the same node without the property, which lets a caller tell
             // an absent position from a real one such as 7.
             T::AddIntProperty(t["n"], ID_BLOCK_POS, 7);
             return tree_fixtures::Text(T::GetBlockPosition(t["n"]));
         },
         "7"},
    });
}

// Expected labels follow from the child order d, a1, a2 (removed), n, r (removed, REF), x, f
// (REF), s, q, w. Searching backwards from s for ADJ/MOD meets x first; from x it passes over the
// removed a2 and gives a1. A removed child can still mark the start, as From a2 gives x. The REF
// category filter is the exception to skipping: FindChildOfCategory returns the removed r, while
// FindChild with ID_REF matches the whole node and goes on to f.
TEST(TreeSearch, ChildSearches) {
    // The Between rows fix how the bounds are read. Two null bounds mean the whole list, the to
    // child itself is left out (n up to x gives none), a to node that is no child leaves the end
    // open, but a from node that is no child ends the search with none. The bounds are thus not
    // symmetric, and swapping them changes the answer even for a foreign node such as sn.
    RunTreeRows({
        {"first match", kPhrase, TREE_NODE(T::FindChild(t["p"], ID_ADJ, ID_MOD)), "a1"},
        {"is-a category", kPhrase, TREE_NODE(T::FindChild(t["p"], ID_NOUN, ID_PRED)), "n"},
        {"exact category", kPhrase, TREE_NODE(T::FindChildExact(t["p"], ID_NOUN, ID_PRED)), "-"},
        {"exact subcategory", kPhrase, TREE_NODE(T::FindChildExact(t["p"], ID_ADJ1, ID_MOD)), "x"},
        {"wildcard role takes any role", kPhrase, TREE_NODE(T::FindChild(t["p"], ID_X, ID_SYNT_ROLE)), "f"},
        {"wildcard role takes a child without role", kPhrase,
         TREE_NODE(T::FindChildAfter(t["p"], ID_X, ID_SYNT_ROLE, t["f"])), "q"},
        {"role search takes 82 literally", kPhrase, TREE_NODE(T::FindChildWithRole(t["p"], ID_SYNT_ROLE)), "w"},
        {"role search", kPhrase, TREE_NODE(T::FindChildWithRole(t["p"], ID_MOD)), "a1"},
        {"REF match skips the removed REF child", kPhrase, TREE_NODE(T::FindChild(t["p"], ID_REF, ID_SYNT_ROLE)),
         "f"},
        {"REF category filter returns a removed child", kPhrase, TREE_NODE(T::FindChildOfCategory(t["p"], ID_REF)),
         "r"},
        {"category filter skips a removed child", kPhrase, TREE_NODE(T::FindChildOfCategory(t["p"], ID_NP)), "-"},
        {"exact category filter", kPhrase, TREE_NODE(T::FindChildOfExactCategory(t["p"], ID_ADJ1)), "x"},
        {"lexeme", kPhrase, TREE_NODE(T::FindChildWithLexeme(t["p"], ID_NOUN, ID_PRED, 0x20200005)), "n"},
        {"other lexeme", kPhrase, TREE_NODE(T::FindChildWithLexeme(t["p"], ID_NOUN, ID_PRED, 0x20200006)), "-"},
        {"from: the start child counts", kPhrase, TREE_NODE(T::FindChildFrom(t["p"], ID_ADJ, ID_MOD, t["a1"])),
         "a1"},
        {"from a removed child", kPhrase, TREE_NODE(T::FindChildFrom(t["p"], ID_ADJ, ID_MOD, t["a2"])), "x"},
        {"from a non-child", kPhrase, TREE_NODE(T::FindChildFrom(t["p"], ID_ADJ, ID_MOD, t["sn"])), "-"},
        {"from none", kPhrase, TREE_NODE(T::FindChildFrom(t["p"], ID_ADJ, ID_MOD, nullptr)), "-"},
        {"after skips removed", kPhrase, TREE_NODE(T::FindChildAfter(t["p"], ID_ADJ, ID_MOD, t["a1"])), "x"},
        {"after REF filter", kPhrase, TREE_NODE(T::FindChildOfCategoryAfter(t["p"], ID_REF, t["d"])), "r"},
        {"before: the nearest wins", kPhrase, TREE_NODE(T::FindChildBefore(t["p"], ID_ADJ, ID_MOD, t["s"])), "x"},
        {"before the nearer one", kPhrase, TREE_NODE(T::FindChildBefore(t["p"], ID_ADJ, ID_MOD, t["x"])), "a1"},
        {"before a non-child", kPhrase, TREE_NODE(T::FindChildBefore(t["p"], ID_ADJ, ID_MOD, t["sn"])), "-"},
        {"before REF filter", kPhrase, TREE_NODE(T::FindChildOfCategoryBefore(t["p"], ID_REF, t["q"])), "f"},
        {"between none and none: whole list", kPhrase,
         TREE_NODE(T::FindChildBetween(t["p"], ID_ADJ, ID_MOD, nullptr, nullptr)), "a1"},
        {"between from a child", kPhrase, TREE_NODE(T::FindChildBetween(t["p"], ID_ADJ, ID_MOD, t["n"], nullptr)),
         "x"},
        {"between: the to child is excluded", kPhrase,
         TREE_NODE(T::FindChildBetween(t["p"], ID_ADJ, ID_MOD, t["n"], t["x"])), "-"},
        {"between: a to non-child leaves the range open", kPhrase,
         TREE_NODE(T::FindChildBetween(t["p"], ID_ADJ, ID_MOD, t["n"], t["sn"])), "x"},
        {"between: a from non-child gives none", kPhrase,
         TREE_NODE(T::FindChildBetween(t["p"], ID_ADJ, ID_MOD, t["sn"], nullptr)), "-"},
        {"between category filter", kPhrase,
         TREE_NODE(T::FindChildOfCategoryBetween(t["p"], ID_X, t["d"], t["w"])), "f"},
        {"except", kPhrase, TREE_NODE(T::FindChildExcept(t["p"], ID_ADJ, ID_MOD, t["a1"])), "x"},
        {"except category filter", kPhrase, TREE_NODE(T::FindChildOfCategoryExcept(t["p"], ID_ADJ, t["a1"])), "x"},
        {"has child", kPhrase, TREE_VALUE(T::HasChild(t["p"], ID_SNT, ID_COMPL)), "true"},
        {"a category outside the built-in ones before the match", "p:NP(m:0x20200001/MOD b:ADJ/PRED a:ADJ1/MOD)",
         TREE_NODE(T::FindChild(t["p"], ID_ADJ, ID_MOD)), "a"},
        {"a category outside the built-in ones searched for", "p:NP(a:ADJ/MOD m:0x20200001/MOD)",
         TREE_NODE(T::FindChild(t["p"], 0x20200001, ID_MOD)), "m"},
        {"a mark given through the list is seen",
         kPhrase,
         [](TestTree& t) {
             // The mark is put straight into the property list, so the search must notice a change
             // made there and not rely on an answer kept from before. With a1 now removed and a2
             // removed by the notation, the next ADJ/MOD is x, whose ADJ1 counts as an ADJ.
             t["a1"]->GetProperties().push_back(new CBoolProperty(ID_REMOVE_MARK, true));
             return t.Label(T::FindChild(t["p"], ID_ADJ, ID_MOD));
         },
         "x"},
        {"a list handed out without a change keeps the child",
         kPhrase,
         [](TestTree& t) {
             // Asking for the lists of a child and of its parent without changing them must not
             // disturb a later search: n is still found by its full lexeme id.
             t["a1"]->GetProperties();
             t["p"]->GetProperties();
             return t.Label(T::FindChildWithLexeme(t["p"], ID_NOUN, ID_PRED, 0x20200005));
         },
         "n"},
        {"a parent marked through the list gives none",
         kPhrase,
         [](TestTree& t) {
             // Here the parent itself gets the mark. Its child a1 is live and would pass the ADJ
             // filter, yet a removed parent yields no child at all.
             t["p"]->GetProperties().push_back(new CBoolProperty(ID_REMOVE_MARK, true));
             return t.Label(T::FindChildOfCategory(t["p"], ID_ADJ));
         },
         "-"},
        {"removed parent gives none", "p:NP!(a:ADJ/MOD)", TREE_NODE(T::FindChild(t["p"], ID_ADJ, ID_MOD)), "-"},
        {"removed parent: category filter too", "p:NP!(a:ADJ/MOD)", TREE_NODE(T::FindChildOfCategory(t["p"], ID_ADJ)),
         "-"},
    });
}

// A node's children are all tested before any of them is entered, and then each child's subtree is
// finished before the next one starts. That is neither plain pre-order nor breadth-first: the
// direct child b wins over a1 in the first row, but the deeper a11 wins over b1 in the second. An
// SNT node can be found itself, but the plain searches do not look inside it; the AcrossClauses
// variants do. A removed node is not entered by either.
TEST(TreeSearch, DescendantSearches) {
    // FindDescendantFrom works in two stages. From b it first tries the own children starting
    // there and finds c, although b1 lies below b. When no own child fits, it looks below the
    // children and finds b1, while the direct match a is passed over because it comes before the
    // start. If the start is no own child, it is itself excluded below, so starting from b1 finds
    // nothing.
    RunTreeRows({
        {"children are tested before grandchildren", "x:X(a:NP(a1:ADJ/MOD) b:ADJ/MOD)",
         TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)), "b"},
        {"first child's subtree before the next child", "x:X(a:NP(a1:NOUN(a11:ADJ/MOD)) b:NP(b1:ADJ/MOD))",
         TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)), "a11"},
        {"the start node is no candidate", "x:ADJ/MOD(a:NOUN)", TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)),
         "-"},
        {"a clause is not entered", "x:X(c:SNT/COMPL(c1:ADJ/MOD))",
         TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)), "-"},
        {"a clause is entered across clauses", "x:X(c:SNT/COMPL(c1:ADJ/MOD))",
         TREE_NODE(T::FindDescendantAcrossClauses(t["x"], ID_ADJ, ID_MOD)), "c1"},
        {"the clause itself is a candidate", "x:X(c:SNT/COMPL(c1:ADJ/MOD))",
         TREE_NODE(T::FindDescendant(t["x"], ID_SNT, ID_COMPL)), "c"},
        {"a subclause (is-a SNT only) is entered", "x:X(c:X/COMPL(c1:ADJ/MOD))",
         TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)), "c1"},
        {"a removed node is not entered", "x:X(d:NP!(d1:ADJ/MOD))",
         TREE_NODE(T::FindDescendantAcrossClauses(t["x"], ID_ADJ, ID_MOD)), "-"},
        {"removed start", "x:X!(a:NP(a1:ADJ/MOD))", TREE_NODE(T::FindDescendant(t["x"], ID_ADJ, ID_MOD)), "-"},
        {"exact", "x:X(a:ADJ1/MOD b:NP(b1:ADJ/MOD))", TREE_NODE(T::FindDescendantExact(t["x"], ID_ADJ, ID_MOD)), "b1"},
        {"lexeme", "x:X(a:ADJ/MOD@5 b:NP(b1:ADJ/MOD@6))",
         TREE_NODE(T::FindDescendantWithLexeme(t["x"], ID_ADJ, ID_MOD, 6)), "b1"},
        // The first-lexeme searches answer as one WithLexeme search per
        // lexeme in list order: the list order decides, not the tree order.
        {"first lexeme: the list order decides", "x:X(a:ADJ/MOD@5 b:NP(b1:ADJ/MOD@6))",
         [](TestTree& t) {
             // Lexeme 6 is tried over the whole tree first and finds b1 one level down, so the
             // direct child a with lexeme 5 is never asked for.
             const int ids[] = {6, 5};
             return t.Label(T::FindDescendantWithFirstLexeme(t["x"], ID_ADJ, ID_MOD, ids, 2));
         },
         "b1"},
        {"first lexeme: a lexeme without a match gives way", "x:X(a:ADJ/MOD@5 b:NP(b1:ADJ/MOD@6))",
         [](TestTree& t) {
             // No node carries 0 or 7, so these two give way and 6 finds b1; the 5 after it is not
             // reached. The last argument is the length of the list and must agree with the array.
             const int ids[] = {0, 7, 6, 5};
             return t.Label(T::FindDescendantWithFirstLexeme(t["x"], ID_ADJ, ID_MOD, ids, 4));
         },
         "b1"},
        {"first lexeme: the first node of the lexeme", "x:X(a:NP(a1:ADJ/MOD@6) b:ADJ/MOD@6! c:ADJ/SUBJ@5 d:ADJ/MOD@6)",
         [](TestTree& t) {
             // Only c carries lexeme 5, and its role SUBJ does not fit, so the search moves on to
             // 6. Among the nodes with 6, the direct child b is removed and d is tested before the
             // subtree of a, which makes d the answer and not a1.
             const int ids[] = {5, 6};
             return t.Label(T::FindDescendantWithFirstLexeme(t["x"], ID_ADJ, ID_MOD, ids, 2));
         },
         "d"},
        {"first lexeme, exact", "x:X(a:ADJ1/MOD@6 b:NP(b1:ADJ/MOD@6))",
         [](TestTree& t) {
             // Node a has the right lexeme and comes first, but its ADJ1 is only a subcategory of
             // ADJ, which the exact search refuses.
             const int ids[] = {6};
             return t.Label(T::FindDescendantExactWithFirstLexeme(t["x"], ID_ADJ, ID_MOD, ids, 1));
         },
         "b1"},
        {"first lexeme: removed start", "x:X!(a:ADJ/MOD@6)",
         [](TestTree& t) {
             // Node a fits category, role and lexeme, so only the removal mark on the start node
             // can make the answer none.
             const int ids[] = {6};
             return t.Label(T::FindDescendantWithFirstLexeme(t["x"], ID_ADJ, ID_MOD, ids, 1));
         },
         "-"},
        {"lexeme across clauses", "x:X(c:SNT(c1:ADJ/MOD@6))",
         TREE_NODE(T::FindDescendantWithLexemeAcrossClauses(t["x"], ID_ADJ, ID_MOD, 6)), "c1"},
        {"role", "x:X(a:NP(a1:X/SYNT-ROLE) b:X)", TREE_NODE(T::FindDescendantWithRole(t["x"], ID_SYNT_ROLE)), "a1"},
        {"REF filter returns a removed node", "x:X(a:NP(a1:ADJ!&))", TREE_NODE(T::FindDescendantOfCategory(t["x"], ID_REF)),
         "a1"},
        {"exact category filter", "x:X(a:NP(a1:ADJ1 a2:ADJ))",
         TREE_NODE(T::FindDescendantOfExactCategory(t["x"], ID_ADJ)), "a2"},
        {"except skips the node but searches below it", "x:X(b:ADJ/MOD(b1:ADJ/MOD))",
         TREE_NODE(T::FindDescendantExcept(t["x"], ID_ADJ, ID_MOD, t["b"])), "b1"},
        {"from: an own child at the start", "x:X(a:ADJ/MOD b:NP(b1:ADJ/MOD) c:ADJ/MOD)",
         TREE_NODE(T::FindDescendantFrom(t["x"], ID_ADJ, ID_MOD, t["b"])), "c"},
        {"from: else below every child", "x:X(a:ADJ/MOD b:NP(b1:ADJ/MOD))",
         TREE_NODE(T::FindDescendantFrom(t["x"], ID_ADJ, ID_MOD, t["b"])), "b1"},
        {"from a non-child: excepted below", "x:X(a:NOUN b:NP(b1:ADJ/MOD))",
         TREE_NODE(T::FindDescendantFrom(t["x"], ID_ADJ, ID_MOD, t["b1"])), "-"},
        {"by text, normalised", "x:X(a:NP(a1:ADJ/MOD))",
         [](TestTree& t) {
             // The node's text is set by hand and already has single blanks. The text searched for
             // is normalised before comparing: the outer blanks go and the inner run shrinks to
             // one, which leaves "big dog".
             t["a1"]->SetText("big dog");
             return t.Label(T::FindDescendantByText(t["x"], ID_ADJ, ID_MOD, "  big   dog "));
         },
         "a1"},
        {"by text is exact", "x:X(a:NP(a1:ADJ/MOD))",
         [](TestTree& t) {
             // Normalising touches blanks only. The two texts differ in the case of the first
             // letter, and that is enough for no match.
             t["a1"]->SetText("Big dog");
             return t.Label(T::FindDescendantByText(t["x"], ID_ADJ, ID_MOD, "big dog"));
         },
         "-"},
    });
}

// The ByWord searches turn the word into lexeme ids through the source lexicon and then compare
// the low 20 bits with the nodes. 0x10200005 has 5 in those bits and fits; 0x20200004 has 4 and
// does not. This differs from HasLexeme, which compares the full number.
TEST(TreeSearch, WordSearchesUseTheSourceLexicon) {
    // This object supplies the lexicon the searches read, so it has to be in place before the rows
    // run and live until they are done. The next test shows the outcome without it.
    tree_fixtures::ScopedEnglishSource source;
    // The word has two ids and no node in the tree carries 0x11, so the matches below prove that
    // an id after the first one counts as well.
    source.module().lexicon.words["big dog"] = {0x11, 5};
    // NOUN1 occurs only at c1, one level below the children of x. The exact child search for it
    // therefore fails, while the exact descendant search succeeds with the same word.
    const char* notation = "x:X(a:NOUN/PRED@0x20200004 b:NOUN/PRED@0x10200005 c:NP(c1:NOUN1/PRED@5))";
    RunTreeRows({
        {"the low 20 bits decide, blanks are normalised", notation,
         TREE_NODE(T::FindChildByWord(t["x"], ID_NOUN, ID_PRED, " big  dog ")), "b"},
        {"unknown word", notation, TREE_NODE(T::FindChildByWord(t["x"], ID_NOUN, ID_PRED, "cat")), "-"},
        {"exact by word", notation, TREE_NODE(T::FindChildExactByWord(t["x"], ID_NOUN1, ID_PRED, "big dog")), "-"},
        {"has child by word", notation, TREE_VALUE(T::HasChildByWord(t["x"], ID_NOUN, ID_PRED, "big dog")), "true"},
        {"descendant exact by word", notation,
         TREE_NODE(T::FindDescendantExactByWord(t["x"], ID_NOUN1, ID_PRED, "big dog")), "c1"},
    });
}

// No source is set up here. The node fits in category and role and has a lexeme id, but the word
// cannot be turned into ids, so the answer is a null node instead of a failure.
TEST(TreeSearch, WordSearchWithoutLexiconFindsNothing) {
    TestTree t("x:X(a:NOUN/PRED@5)");
    EXPECT_EQ(T::FindChildByWord(t["x"], ID_NOUN, ID_PRED, "dog"), nullptr);
}

// The way up from m is n, np, s, r. Two nested SNT nodes, of which only s has a role, let the
// nearest ancestor be told from the outermost, and v lies off the path for the case of a
// non-ancestor.
constexpr const char* kClauses = "r:SNT(s:SNT/COMPL(np:NP/OBJ(n:NOUN/PRED(m:NOUN1/PRED))) v:VERB/PRED)";

// Removed nodes end a climb, but with different results. FindAncestorOfCategory gives none even
// though a live SNT stands above the removed np. GetTopOfCategoryChain stays at the last node
// below the removed one, c. GetLiveRoot returns the removed ancestor s itself. FindClauseTop takes
// the nearest clause and keeps climbing while the parent is an SNT too, so it gives r and not s;
// without a clause it falls back to the root.
TEST(TreeSearch, Ancestors) {
    // FindGoverningHead climbs while the node is itself the PRED child: n is the head of np, np is
    // not the head of vp, so the PRED child v of vp governs it. FindCoordinationMember climbs
    // through parents of the same category until a live CONJUNCT child stands beside the node: a2
    // rises to a, but the NOUN an cannot rise through an NP. IsFirstOfCategory looks at earlier
    // siblings only under a parent of the node's own category; under the VP the ADJ inside a is
    // not seen.
    RunTreeRows({
        {"live parent", kClauses, TREE_NODE(T::GetLiveParent(t["n"])), "np"},
        {"live parent of a removed node", "a:X(b:X!)", TREE_NODE(T::GetLiveParent(t["b"])), "-"},
        {"matching parent", kClauses, TREE_NODE(T::GetMatchingParent(t["n"], ID_NP, ID_OBJ)), "np"},
        {"parent that does not match", kClauses, TREE_NODE(T::GetMatchingParent(t["n"], ID_NP, ID_SUBJ)), "-"},
        {"parent of category", kClauses, TREE_NODE(T::GetParentOfCategory(t["n"], ID_NOUN)), "np"},
        {"top of a category chain", "a:NP(b:NP(c:NP(d:NOUN)))", TREE_NODE(T::GetTopOfCategoryChain(t["c"], ID_NP)),
         "a"},
        {"category chain stops at a removed parent", "a:NP(b:NP!(c:NP))",
         TREE_NODE(T::GetTopOfCategoryChain(t["c"], ID_NP)), "c"},
        {"category chain is exact", "a:NP(d:NOUN)", TREE_NODE(T::GetTopOfCategoryChain(t["d"], ID_NOUN)), "d"},
        {"ancestor", kClauses, TREE_NODE(T::FindAncestor(t["m"], ID_SNT, ID_COMPL)), "s"},
        {"ancestor with any role", kClauses, TREE_NODE(T::FindAncestor(t["m"], ID_SNT, ID_SYNT_ROLE)), "s"},
        {"ancestor of category", kClauses, TREE_NODE(T::FindAncestorOfCategory(t["m"], ID_SNT)), "s"},
        {"outermost ancestor", kClauses, TREE_NODE(T::FindOutermostAncestorOfCategory(t["m"], ID_SNT)), "r"},
        {"ancestor with role", kClauses, TREE_NODE(T::FindAncestorWithRole(t["m"], ID_OBJ)), "np"},
        {"a removed ancestor ends the climb", "r:SNT(np:NP!(m:NOUN))",
         TREE_NODE(T::FindAncestorOfCategory(t["m"], ID_SNT)), "-"},
        {"live root", kClauses, TREE_NODE(T::GetLiveRoot(t["m"])), "r"},
        {"live root stops at a removed ancestor", "r:SNT(s:SNT!(np:NP(m:NOUN)))", TREE_NODE(T::GetLiveRoot(t["m"])),
         "s"},
        {"live root of a removed node", "r:SNT(m:NOUN!)", TREE_NODE(T::GetLiveRoot(t["m"])), "-"},
        {"child on path", kClauses, TREE_NODE(T::GetChildOnPath(t["m"], t["s"])), "np"},
        {"child on path below the parent", kClauses, TREE_NODE(T::GetChildOnPath(t["m"], t["n"])), "m"},
        {"child on path to a non-ancestor", kClauses, TREE_NODE(T::GetChildOnPath(t["m"], t["v"])), "-"},
        {"clause top climbs the SNT chain", kClauses, TREE_NODE(T::FindClauseTop(t["m"])), "r"},
        {"clause top: nearest clause", "x:X(s:SNT(y:X(m:NOUN)))", TREE_NODE(T::FindClauseTop(t["m"])), "s"},
        {"clause top without a clause is the root", "x:X(y:X(m:NOUN))", TREE_NODE(T::FindClauseTop(t["m"])), "x"},
        {"governing head skips the node's own head path", "vp:VP(v:VERB/PRED np:NP/OBJ(n:NOUN/PRED))",
         TREE_NODE(T::FindGoverningHead(t["n"])), "v"},
        {"governing head of the head", "vp:VP(v:VERB/PRED np:NP/OBJ)", TREE_NODE(T::FindGoverningHead(t["v"])), "-"},
        {"coordination member", "np:NP(a:NP/COMPL(an:NOUN/PRED) c:CONJ/CONJUNCT b:NP/COMPL)",
         TREE_NODE(T::FindCoordinationMember(t["a"])), "a"},
        {"coordination member through a same-category parent",
         "np:NP(a:NP/COMPL(a2:NP/PRED(x:NOUN)) c:CONJ/CONJUNCT b:NP/COMPL)",
         TREE_NODE(T::FindCoordinationMember(t["a2"])), "a"},
        {"coordination climb stops at another category", "np:NP(a:NP/COMPL(an:NOUN/PRED) c:CONJ/CONJUNCT b:NP/COMPL)",
         TREE_NODE(T::FindCoordinationMember(t["an"])), "-"},
        {"coordination needs a live conjunction", "np:NP(a:NP/COMPL c:CONJ/CONJUNCT! b:NP/COMPL)",
         TREE_NODE(T::FindCoordinationMember(t["a"])), "-"},
        {"not first: an earlier sibling holds the category", "np:NP(a:NP(x:ADJ/MOD) b:NP(n:NOUN))",
         TREE_VALUE(T::IsFirstOfCategory(t["b"], ID_ADJ)), "false"},
        {"first child", "np:NP(a:NP(x:ADJ/MOD) b:NP(n:NOUN))", TREE_VALUE(T::IsFirstOfCategory(t["a"], ID_ADJ)),
         "true"},
        {"the climb needs the node's category", "vp:VP(a:NP(x:ADJ/MOD) b:NP(n:NOUN))",
         TREE_VALUE(T::IsFirstOfCategory(t["b"], ID_ADJ)), "true"},
        {"first in chain", "np:NP(a:NP(x:ADJ) b:NP)", TREE_VALUE(T::IsFirstInChain(t["b"])), "false"},
    });
}

// A head leaf is reached by going from node to PRED child until a node has no children. The first
// live PRED child is taken, so a removed v gives way to w beside it. If there is no other, the
// result is none, not the node where the chain broke.
TEST(TreeSearch, HeadChains) {
    // The path of heads is vp, v2, v. Node m comes before v2 but is a MOD, so position alone does
    // not decide, and v2 has a single child, which the role rows below depend on.
    const char* chain = "vp:VP(m:ADV/MOD v2:VP/PRED(v:VERB/PRED) o:NP/OBJ)";
    // HeadChainLacksRole is true only if the chain reaches a node with one child before it meets
    // the role. For SUBJ, vp has none and v2 is unary, so true; for OBJ the child o of vp gives
    // false. In the last row the chain ends at v without a unary node, and the answer is false
    // although no SUBJ exists. False must therefore not be read as "the role is there".
    RunTreeRows({
        {"head leaf", chain, TREE_NODE(T::FindHeadLeaf(t["vp"])), "v"},
        {"a leaf heads itself", chain, TREE_NODE(T::FindHeadLeaf(t["o"])), "o"},
        {"a removed head breaks the chain", "vp:VP(v2:VP/PRED(v:VERB/PRED!))", TREE_NODE(T::FindHeadLeaf(t["vp"])), "-"},
        {"the first live head", "vp:VP(v:VERB/PRED! w:VERB/PRED)", TREE_NODE(T::FindHeadLeaf(t["vp"])), "w"},
        {"head leaf of category", chain, TREE_NODE(T::FindHeadLeafOfCategory(t["vp"], ID_VERB)), "v"},
        {"head leaf of another category", chain, TREE_NODE(T::FindHeadLeafOfCategory(t["vp"], ID_NOUN)), "-"},
        {"head leaf of exact category", chain, TREE_NODE(T::FindHeadLeafOfExactCategory(t["vp"], ID_VERB)), "v"},
        {"lacks role: a unary node on the chain", chain, TREE_VALUE(T::HeadChainLacksRole(t["vp"], ID_SUBJ)), "true"},
        {"lacks role: the role is there", chain, TREE_VALUE(T::HeadChainLacksRole(t["vp"], ID_OBJ)), "false"},
        {"lacks role: the chain ends", "vp:VP(v:VERB/PRED o:NP/OBJ)", TREE_VALUE(T::HeadChainLacksRole(t["vp"], ID_SUBJ)),
         "false"},
    });
}

// Node b is live but its only child is removed, and a2 is a removed leaf beside a live one. These
// two spots separate the searches that skip removed nodes from those that give up at them.
constexpr const char* kLeaves = "r:X(a:X(a1:X a2:X!) b:X(b1:X!) c:X(c1:X c2:X))";

// FindNextLeaf and FindPreviousLeaf look only at the neighbouring sibling and do not search on
// past it. After a1 comes the removed a2, so the answer is none and not c1; before c comes b,
// which has no live leaf, so c1 has no previous leaf although a1 is live. Only the forward search
// wraps around: c2 leads to a1, but a1 has no previous leaf.
TEST(TreeSearch, Leaves) {
    // For b the two ways down differ: FindFirstLeaf needs a live leaf and gives none, while
    // GetLeftmostDescendant returns the last live node it reached, which is b itself.
    RunTreeRows({
        {"first leaf", kLeaves, TREE_NODE(T::FindFirstLeaf(t["r"])), "a1"},
        {"last leaf", kLeaves, TREE_NODE(T::FindLastLeaf(t["r"])), "c2"},
        {"first leaf where every path ends removed", kLeaves, TREE_NODE(T::FindFirstLeaf(t["b"])), "-"},
        {"leftmost descendant stops above removed children", kLeaves, TREE_NODE(T::GetLeftmostDescendant(t["b"])),
         "b"},
        {"rightmost descendant", kLeaves, TREE_NODE(T::GetRightmostDescendant(t["r"])), "c2"},
        {"rightmost descendant skips a removed last child", "r:X(a:X(a1:X a2:X!))",
         TREE_NODE(T::GetRightmostDescendant(t["r"])), "a1"},
        {"next leaf", "r:X(a:X(a1:X) b:X(b1:X))", TREE_NODE(T::FindNextLeaf(t["a1"])), "b1"},
        {"next leaf: the last leaf wraps to the first", kLeaves, TREE_NODE(T::FindNextLeaf(t["c2"])), "a1"},
        {"next leaf: a removed sibling gives none", kLeaves, TREE_NODE(T::FindNextLeaf(t["a1"])), "-"},
        {"next leaf of a removed leaf", kLeaves, TREE_NODE(T::FindNextLeaf(t["a2"])), "-"},
        {"next leaf of an inner node", kLeaves, TREE_NODE(T::FindNextLeaf(t["a"])), "-"},
        {"next leaf of a lone root leaf wraps to itself", "r:X", TREE_NODE(T::FindNextLeaf(t["r"])), "r"},
        {"previous leaf of the first leaf", kLeaves, TREE_NODE(T::FindPreviousLeaf(t["a1"])), "-"},
        {"previous leaf", kLeaves, TREE_NODE(T::FindPreviousLeaf(t["c2"])), "c1"},
        {"previous leaf: sibling without live leaf", kLeaves, TREE_NODE(T::FindPreviousLeaf(t["c1"])), "-"},
        {"previous leaf: the sibling just before is removed", "r:X(a:X(a1:X) b:X! c:X(c1:X))",
         TREE_NODE(T::FindPreviousLeaf(t["c1"])), "-"},
    });
}

// Counting all leaves, the positions are a 0, b 1, c 2, d 3. Counting only the live leaves before
// a node, they are a 0, b 1, c 1, d 2.
constexpr const char* kIndexed = "r:X(a:X b:X! c:X d:X)";

// The ByIndex steps take an index that counts live leaves and look it up in a list that counts
// all, so each removed leaf on the left shifts the result. For d the index is 2, and position 1 is
// the removed b. For c the index is 1, and position 2 is c again. A loop that steps with
// GetNextLeafByIndex would not get past c.
TEST(TreeSearch, LeafIndexCountsLiveLeavesLeafAtCountsAll) {
    // An inner node has index -1 and must be turned away before the step is added: -1 plus 1 would
    // be 0 and name leaf a. Index 1 stands for both b and c, so it does not identify a leaf once
    // one is removed.
    RunTreeRows({
        {"index skips the removed leaf", kIndexed, TREE_VALUE(T::GetLeafIndex(t["r"], t["c"])), "1"},
        {"index of the removed leaf", kIndexed, TREE_VALUE(T::GetLeafIndex(t["r"], t["b"])), "1"},
        {"index of a node that is no leaf", kIndexed, TREE_VALUE(T::GetLeafIndex(t["r"], t["r"])), "-1"},
        {"index outside the subtree", "r:X(a:X(a1:X) c:X)", TREE_VALUE(T::GetLeafIndex(t["a"], t["c"])), "-1"},
        {"leaf at counts all", kIndexed, TREE_NODE(T::GetLeafAt(t["r"], 1)), "b"},
        {"leaf at beyond the end", kIndexed, TREE_NODE(T::GetLeafAt(t["r"], 4)), "-"},
        {"leaf at a negative index", kIndexed, TREE_NODE(T::GetLeafAt(t["r"], -1)), "-"},
        {"previous by index lands further left", kIndexed, TREE_NODE(T::GetPreviousLeafByIndex(t["d"])), "b"},
        {"previous by index", kIndexed, TREE_NODE(T::GetPreviousLeafByIndex(t["c"])), "a"},
        {"next by index after a removed leaf is the leaf itself", kIndexed, TREE_NODE(T::GetNextLeafByIndex(t["c"])),
         "c"},
        {"next by index", kIndexed, TREE_NODE(T::GetNextLeafByIndex(t["a"])), "b"},
        {"by index of an inner node", kIndexed, TREE_NODE(T::GetNextLeafByIndex(t["r"])), "-"},
        {"previous by index of the first leaf", kIndexed, TREE_NODE(T::GetPreviousLeafByIndex(t["a"])), "-"},
    });
}

// Most positions count removed nodes too, while GetLiveSibling counts its steps in live ones: two
// steps from a pass c and land on e. Offset 0 returns the node itself even if it is removed, but a
// root has no sibling row and gives none. IsLastChild and AreOrderedSiblings do not ask for the
// mark, so a before a removed b is not last, and the removed b may stand among ordered siblings.
TEST(TreeSearch, PositionsAndSiblings) {
    // Pre-order numbers are r 0, a 1, a1 2, b 3, so index 4 is already outside. They are relative
    // to the second argument: counted from a, a1 has index 1.
    const char* pre = "r:X(a:X(a1:X) b:X!)";
    // GetLiveIndex answers 0 both for the first child a and for the removed b, and -1 for the
    // root. A caller who needs to tell the first two apart has to test the mark as well.
    const char* row = "r:X(a:X b:X! c:X d:X! e:X)";
    RunTreeRows({
        {"pre-order index counts removed nodes", pre, TREE_VALUE(T::GetPreorderIndex(t["b"], t["r"])), "3"},
        {"pre-order index of the root", pre, TREE_VALUE(T::GetPreorderIndex(t["r"], t["r"])), "0"},
        {"pre-order index in a subtree", pre, TREE_VALUE(T::GetPreorderIndex(t["a1"], t["a"])), "1"},
        {"pre-order index outside", pre, TREE_VALUE(T::GetPreorderIndex(t["r"], t["a"])), "-1"},
        {"node at pre-order index", pre, TREE_NODE(T::GetNodeAtPreorderIndex(2, t["r"])), "a1"},
        {"node beyond the subtree", pre, TREE_NODE(T::GetNodeAtPreorderIndex(4, t["r"])), "-"},
        {"live child", row, TREE_NODE(T::GetLiveChild(t["r"], 2)), "c"},
        {"removed child", row, TREE_NODE(T::GetLiveChild(t["r"], 1)), "-"},
        {"child index out of range", row, TREE_NODE(T::GetLiveChild(t["r"], 5)), "-"},
        {"live index of a removed node", row, TREE_VALUE(T::GetLiveIndex(t["b"])), "0"},
        {"live index of a first child", row, TREE_VALUE(T::GetLiveIndex(t["a"])), "0"},
        {"live index counts all children", row, TREE_VALUE(T::GetLiveIndex(t["c"])), "2"},
        {"live index of a root", row, TREE_VALUE(T::GetLiveIndex(t["r"])), "-1"},
        {"sibling back over a removed one", row, TREE_NODE(T::GetLiveSibling(t["c"], -1)), "a"},
        {"sibling forward over a removed one", row, TREE_NODE(T::GetLiveSibling(t["c"], 1)), "e"},
        {"two steps", row, TREE_NODE(T::GetLiveSibling(t["a"], 2)), "e"},
        {"off the end", row, TREE_NODE(T::GetLiveSibling(t["c"], 2)), "-"},
        {"off the start", row, TREE_NODE(T::GetLiveSibling(t["a"], -1)), "-"},
        {"offset 0", row, TREE_NODE(T::GetLiveSibling(t["b"], 0)), "b"},
        {"sibling of a root", row, TREE_NODE(T::GetLiveSibling(t["r"], 0)), "-"},
        {"first child", row, TREE_VALUE(T::IsFirstChild(t["a"])), "true"},
        {"not first child", row, TREE_VALUE(T::IsFirstChild(t["c"])), "false"},
        {"a root is first", row, TREE_VALUE(T::IsFirstChild(t["r"])), "true"},
        {"last child counts removed ones", "r:X(a:X b:X!)", TREE_VALUE(T::IsLastChild(t["a"])), "false"},
        {"precedes", row, TREE_VALUE(T::PrecedesSibling(t["a"], t["c"])), "true"},
        {"does not precede", row, TREE_VALUE(T::PrecedesSibling(t["c"], t["a"])), "false"},
        {"not siblings", "r:X(a:X(a1:X) b:X)", TREE_VALUE(T::PrecedesSibling(t["a1"], t["b"])), "false"},
        {"ordered three", row, TREE_VALUE(T::AreOrderedSiblings(t["a"], t["c"], t["e"])), "true"},
        {"unordered three", row, TREE_VALUE(T::AreOrderedSiblings(t["a"], t["e"], t["c"])), "false"},
        {"ordered four", row, TREE_VALUE(T::AreOrderedSiblings(t["a"], t["b"], t["c"], t["e"])), "true"},
    });
}

TEST(TreeSearch, AllLeaves) {
    TestTree t("r:X(a:X b:X)");
    // An empty list is not accepted as all leaves, unlike the usual reading of "all" over nothing,
    // so callers need no separate test for emptiness.
    EXPECT_FALSE(T::AllLeaves(std::vector<CParseTree*>{}));
    EXPECT_TRUE(T::AllLeaves(std::vector<CParseTree*>{t["a"], t["b"]}));
    EXPECT_FALSE(T::AllLeaves(std::vector<CParseTree*>{t["a"], t["r"]}));
    // A null entry counts as a node that is no leaf and makes the whole answer false.
    EXPECT_FALSE(T::AllLeaves(std::vector<CParseTree*>{t["a"], nullptr}));
}

// A run shrinks only when it repeats the same character: three tabs become one tab, and a blank
// next to a tab is left as it is. At the ends, blanks and tabs are both cut off, however they are
// mixed.
TEST(TreeSearch, NormalizeSpaces) {
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"blanks at the ends and a run between", "  big   dog  ", "big dog"},
        {"a run of tabs", "a\t\t\tb", "a\tb"},
        {"blank beside a tab stays", "a \tb", "a \tb"},
        {"tabs and blanks at the ends", "\t x \t", "x"},
        {"empty", "", ""},
        {"only blanks", "   ", ""},
    };
    for (const Row& row : rows) {
        // The check below is the same line for every row, so the row's name has to be added to a
        // failure message to tell which one failed.
        SCOPED_TRACE(row.name);
        // NormalizeSpaces changes its argument in place, so each row works on its own copy of the
        // text.
        CString text(row.text);
        T::NormalizeSpaces(text);
        EXPECT_STREQ(text.GetString(), row.expected);
    }
}

// The test is closer to "does not start with a lower-case letter": digits and punctuation pass,
// and only the empty text is refused besides lower case. The Polish rows are given in code page
// 1250, where the first letters lie above the ASCII range. A check for a to z alone would let the
// lower-case one pass as a capital.
TEST(TreeSearch, StartsWithCapital) {
    struct Row {
        const char* name;
        const char* text;
        bool expected;
    };
    const Row rows[] = {
        {"capital", "Dog", true},         {"lower case", "dog", false},
        {"digit counts", "1st", true},    {"punctuation counts", ",", true},
        {"empty text", "", false},        {"Polish capital", CP1250("Łódź"), true},
        {"Polish lower case", CP1250("łódź"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree t("w:NOUN");
        t["w"]->SetText(row.text);
        EXPECT_EQ(T::StartsWithCapital(t["w"]), row.expected);
    }
}

// Words are compared by the low 20 bits of the lexeme, so 0x20200007 and 0x10200007 both stand for
// 7. Leaves without an id do not count as equal to each other. SameLexemeAndForm also looks at the
// verb form: the participle and the base form of lexeme 7 differ, while the order of the values in
// the list does not matter.
TEST(TreeSearch, SameWords) {
    // Phrases are compared by their row of leaves, not by their shape: 3, 4 equals 3, 4 although
    // q2 adds a level, and 3, 4 differs from 3 alone. In the last row r is visited first but has
    // three leaves against one; p follows with the single leaf 4 and is returned before p1 and a.
    RunTreeRows({
        {"leaves without lexeme ids are never the same", "r:X(a:NOUN b:NOUN)",
         TREE_VALUE(T::SameWords(t["a"], t["b"])), "false"},
        {"the low 20 bits of the lexeme decide", "r:X(a:NOUN@0x20200007 b:NOUN@0x10200007)",
         TREE_VALUE(T::SameWords(t["a"], t["b"])), "true"},
        {"a participle form differs", "r:X(a:VERB@7[VB-FORM=F-PPART-FORM] b:VERB@7[VB-FORM=F-BASE-FORM])",
         TREE_VALUE(T::SameLexemeAndForm(t["a"], t["b"])), "false"},
        {"a participle among the forms on both sides", "r:X(a:VERB@7[VB-FORM=F-PPART-FORM;NUMBER=F-SING] "
                                                         "b:VERB@7[NUMBER=F-SING;VB-FORM=F-PPART-FORM])",
         TREE_VALUE(T::SameLexemeAndForm(t["a"], t["b"])), "true"},
        {"phrases compare leaf by leaf", "r:X(p:NP(p1:ADJ@3 p2:NOUN@4) q:NP(q1:ADJ@3 q2:X(q3:NOUN@4)))",
         TREE_VALUE(T::SameWords(t["p"], t["q"])), "true"},
        {"phrases of different length", "r:X(p:NP(p1:ADJ@3 p2:NOUN@4) q:NP(q1:ADJ@3))",
         TREE_VALUE(T::SameWords(t["p"], t["q"])), "false"},
        {"a leaf against a phrase of one leaf", "r:X(a:NOUN@4 q:NP(q1:NOUN@4))", TREE_VALUE(T::SameWords(t["a"], t["q"])),
         "true"},
        {"first same words in pre-order", "r:X(p:NP(p1:NOUN@4) a:NOUN@4 b:NOUN@4)",
         TREE_NODE(T::FindSameWords(t["r"], t["b"])), "p"},
    });
}

// The notation gives the two nodes different lexemes, 8 and 9, so they can agree only through a
// further reading.
TEST(TreeSearch, AnAlternativeReadingCountsForSameLexeme) {
    TestTree t("r:X(a:NOUN@8 b:NOUN@9)");
    auto* other = new CSyntForm();
    other->SetLexemeId(9);
    // The reading with lexeme 9 is added behind the one from the notation, so the comparison has
    // to go through all readings of a and not stop at the first.
    t["a"]->GetSyntForms().push_back(other);
    EXPECT_TRUE(T::SameLexemeAndForm(t["a"], t["b"]));
}

// Each call must accept a missing node and answer with its own value for "none": false, a null
// node, 0 or -1. Callers can thus pass the result of a failed search straight into the next call
// without a test between them.
TEST(TreeSearch, NullNodeAnswersNone) {
    CParseTree* none = nullptr;
    CString empty;
    EXPECT_FALSE(T::IsRemoved(none));
    EXPECT_FALSE(T::HasReference(none));
    // The wildcard role is used here and in the searches below so that the role cannot be the
    // reason for the refusal; only the missing node can.
    EXPECT_FALSE(T::NodeMatches(none, ID_NP, ID_SYNT_ROLE, true));
    EXPECT_FALSE(T::IsOfCategory(none, ID_NP));
    // Lexeme 0 must not match a missing node, or "no node" would look like a node without a
    // lexeme.
    EXPECT_FALSE(T::HasLexeme(none, 0));
    EXPECT_FALSE(T::HasRole(none, 0));
    EXPECT_EQ(T::CountLiveChildren(none), 0);
    EXPECT_EQ(T::GetBlockPosition(none), -1);
    EXPECT_EQ(T::FindChild(none, ID_NP, ID_SYNT_ROLE), nullptr);
    EXPECT_EQ(T::FindChildOfCategory(none, ID_REF), nullptr);
    // Null bounds mean the whole list for a real parent, but they do not make up for a missing
    // one.
    EXPECT_EQ(T::FindChildBetween(none, ID_NP, ID_SYNT_ROLE, nullptr, nullptr), nullptr);
    EXPECT_EQ(T::FindChildByWord(none, ID_NP, ID_SYNT_ROLE, "x"), nullptr);
    EXPECT_EQ(T::FindDescendant(none, ID_NP, ID_SYNT_ROLE), nullptr);
    EXPECT_EQ(T::FindDescendantFrom(none, ID_NP, ID_SYNT_ROLE, nullptr), nullptr);
    EXPECT_EQ(T::FindDescendantByText(none, ID_NP, ID_SYNT_ROLE, "x"), nullptr);
    EXPECT_EQ(T::GetLiveParent(none), nullptr);
    EXPECT_EQ(T::GetTopOfCategoryChain(none, ID_NP), nullptr);
    EXPECT_EQ(T::FindOutermostAncestorOfCategory(none, ID_NP), nullptr);
    EXPECT_EQ(T::GetLiveRoot(none), nullptr);
    // Both arguments are null here, and their being equal must not count as a path.
    EXPECT_EQ(T::GetChildOnPath(none, nullptr), nullptr);
    EXPECT_EQ(T::FindClauseTop(none), nullptr);
    EXPECT_EQ(T::FindGoverningHead(none), nullptr);
    EXPECT_EQ(T::FindCoordinationMember(none), nullptr);
    EXPECT_FALSE(T::IsFirstOfCategory(none, ID_NP));
    EXPECT_FALSE(T::IsFirstInChain(none));
    EXPECT_EQ(T::FindHeadLeaf(none), nullptr);
    // False is also the answer when the chain ends early, so it says nothing about whether a node
    // was given.
    EXPECT_FALSE(T::HeadChainLacksRole(none, ID_OBJ));
    EXPECT_EQ(T::FindFirstLeaf(none), nullptr);
    EXPECT_EQ(T::GetRightmostDescendant(none), nullptr);
    EXPECT_EQ(T::FindPreviousLeaf(none), nullptr);
    EXPECT_EQ(T::FindNextLeaf(none), nullptr);
    EXPECT_EQ(T::GetLeafIndex(none, none), -1);
    EXPECT_EQ(T::GetLeafAt(none, 0), nullptr);
    EXPECT_EQ(T::GetPreviousLeafByIndex(none), nullptr);
    // For a real node that is its own root the index is 0. Equal pointers alone are not enough,
    // since a null pair has to give -1.
    EXPECT_EQ(T::GetPreorderIndex(none, none), -1);
    EXPECT_EQ(T::GetNodeAtPreorderIndex(0, none), nullptr);
    EXPECT_EQ(T::GetLiveChild(none, 0), nullptr);
    // A missing node gives 0 like a removed one, not the -1 of a root, so this value does not show
    // that a node exists.
    EXPECT_EQ(T::GetLiveIndex(none), 0);
    EXPECT_EQ(T::GetLiveSibling(none, 0), nullptr);
    // A root counts as a first child, but a missing node does not, so having no parent must be
    // judged only after the null test.
    EXPECT_FALSE(T::IsFirstChild(none));
    EXPECT_FALSE(T::IsLastChild(none));
    EXPECT_FALSE(T::PrecedesSibling(none, none));
    EXPECT_FALSE(T::StartsWithCapital(none));
    // A missing node has no words, so even two identical null arguments are not the same.
    EXPECT_FALSE(T::SameWords(none, none));
    EXPECT_EQ(T::FindSameWords(none, none), nullptr);
    // An empty text has no first or last character to trim, and it must come back empty.
    T::NormalizeSpaces(empty);
    EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace

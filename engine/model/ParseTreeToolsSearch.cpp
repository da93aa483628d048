// The read-only half of the tree toolkit: removal and match tests, searches
// over children, descendants, ancestors, head chains, leaves and siblings,
// and the word and text tests.
#include "ParseTreeTools.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The child list of a node, read only: the searches change no list, so the
// child-list count stays where it is.
inline const std::vector<CParseTree*>& ChildrenOf(const CParseTree* node) {
    return node->GetChildren();
}

// Asked of nearly every node a search passes: always inlined.
[[gnu::always_inline]] inline bool IsLive(const CParseTree* node) {
    return node && !ParseTreeTools::IsRemoved(node);
}

// NodeMatches, inlined into the searches that ask it of every child.
[[gnu::always_inline]] inline bool Matches(CParseTree* node, int category, int role, bool isA) {
    if (!node)
        return false;
    // Every test only reads the node: the role and the category, which turn
    // most nodes away, go before the walk over the properties for the
    // removal mark.
    if (role != ID_SYNT_ROLE && node->GetSyntRole() != role)
        return false;
    if (category == ID_REF) {
        if (!ParseTreeTools::HasReference(node))
            return false;
    } else if (isA ? !node->IsCategoryA(category) : node->GetCategory() != category) {
        return false;
    }
    return !ParseTreeTools::IsRemoved(node);
}

// First live child with the role, whatever the state of the parent. Inline:
// the head-chain walks ask it at every level.
[[gnu::always_inline]] inline CParseTree* FirstLiveChildWithRole(CParseTree* node, int role) {
    // The role before the walk over the properties for the removal mark.
    for (CParseTree* child : ChildrenOf(node))
        if (child && child->GetSyntRole() == role && !ParseTreeTools::IsRemoved(child))
            return child;
    return nullptr;
}

// The category filter of the OfCategory searches: a REF child passes a REF
// filter even when it is removed.
bool PassesCategoryFilter(CParseTree* child, int category, bool exact) {
    if (!child)
        return false;
    if (category == ID_REF && ParseTreeTools::HasReference(child))
        return true;
    // The category before the walk over the properties for the removal mark.
    return (exact ? child->GetCategory() == category : child->IsCategoryA(category)) && IsLive(child);
}

// Whether a parent whose child passed a search is removed (then the search
// finds none). The tests only read the nodes, so a search asks this last,
// once a child has passed: most searches find nothing, and the walk over
// the parent's properties is the dearest part of them.
[[gnu::always_inline]] inline CParseTree* UnlessRemoved(CParseTree* parent, CParseTree* found) {
    return ParseTreeTools::IsRemoved(parent) ? nullptr : found;
}

// IsCategoryA of a node against one category, with the category's ancestor
// bit found once for a whole search.
class IsATest {
public:
    explicit IsATest(int category)
        : m_category(category),
          m_builtIn(static_cast<unsigned>(category) < static_cast<unsigned>(kBuiltInIdLimit)),
          m_word(m_builtIn ? static_cast<size_t>(category) / 64 : 0),
          m_bit(m_builtIn ? uint64_t{1} << (category % 64) : 0) {}
    [[gnu::always_inline]] bool operator()(const CParseTree* node) const {
        const CSyntForm* reading = node->GetSyntForm();
        if (!reading)
            return false;
        const int id = reading->GetCategory();
        if (id == m_category)
            return true;
        if (static_cast<unsigned>(id) < static_cast<unsigned>(kBuiltInIdLimit))
            return (g_builtInAncestors[static_cast<size_t>(id)][m_word] & m_bit) != 0;
        return IsCategoryAOutsideBuiltIns(id, m_category);
    }

private:
    int m_category;
    bool m_builtIn;
    size_t m_word;
    uint64_t m_bit;
};

// The first child that passes, the children walked through a pointer of
// their own, which an out-of-line test cannot make the compiler load again;
// none for a null or removed parent.
template <class Pred>
[[gnu::always_inline]] inline CParseTree* FirstChildWalk(CParseTree* parent, Pred pass) {
    if (!parent)
        return nullptr;
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    for (CParseTree* const *it = children.data(), *const *end = it + children.size(); it != end; ++it)
        if (CParseTree* child = *it; child && pass(child))
            return UnlessRemoved(parent, child);
    return nullptr;
}

// First child in [begin, end) that passes; none for a null or removed parent.
template <class Pred>
CParseTree* FirstChildIn(CParseTree* parent, int begin, int end, Pred pass) {
    if (!parent)
        return nullptr;
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    if (end > static_cast<int>(children.size()))
        end = static_cast<int>(children.size());
    for (int i = begin < 0 ? 0 : begin; i < end; ++i)
        if (pass(children[i]))
            return UnlessRemoved(parent, children[i]);
    return nullptr;
}

template <class Pred>
CParseTree* FirstChild(CParseTree* parent, Pred pass) {
    return FirstChildIn(parent, 0, parent ? parent->GetChildCount() : 0, pass);
}

// At or after the start child; none when start is not a child.
template <class Pred>
CParseTree* FirstChildFrom(CParseTree* parent, CParseTree* start, int skip, Pred pass) {
    if (!parent)
        return nullptr;
    int index = parent->GetChildIndex(start);
    if (!start || index < 0)
        return nullptr;
    return FirstChildIn(parent, index + skip, parent->GetChildCount(), pass);
}

// The nearest child strictly before `before`; none when it is not a child.
template <class Pred>
CParseTree* NearestChildBefore(CParseTree* parent, CParseTree* before, Pred pass) {
    if (!parent || !before)
        return nullptr;
    int index = parent->GetChildIndex(before);
    if (index < 0)
        return nullptr;
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    for (int i = index - 1; i >= 0; --i)
        if (pass(children[i]))
            return UnlessRemoved(parent, children[i]);
    return nullptr;
}

// From `from` (none: the first child) up to `to` (none or not a child: the end).
template <class Pred>
CParseTree* FirstChildBetween(CParseTree* parent, CParseTree* from, CParseTree* to, Pred pass) {
    if (!parent)
        return nullptr;
    int begin = 0;
    if (from) {
        begin = parent->GetChildIndex(from);
        if (begin < 0)
            return nullptr;
    }
    int end = parent->GetChildCount();
    if (to) {
        int index = parent->GetChildIndex(to);
        if (index >= 0)
            end = index;
    }
    return FirstChildIn(parent, begin, end, pass);
}

// Descendant order: every child is tested before the search descends into
// the children in turn; removed nodes are never entered, SNT children only
// across clauses.
// Below a node known to be live.
template <class Pred>
CParseTree* FindBelowLive(CParseTree* node, bool acrossClauses, Pred& pass) {
    const std::vector<CParseTree*>& children = ChildrenOf(node);
    for (CParseTree* child : children)
        if (child && pass(child))
            return child;
    for (CParseTree* child : children) {
        // A leaf has nothing below it; the cheap tests go before the walk
        // over the properties for the removal mark.
        if (!child || child->IsLeaf() || (!acrossClauses && child->GetCategory() == ID_SNT) || !IsLive(child))
            continue;
        if (CParseTree* found = FindBelowLive(child, acrossClauses, pass))
            return found;
    }
    return nullptr;
}

template <class Pred>
CParseTree* FindBelow(CParseTree* node, bool acrossClauses, Pred pass) {
    if (!node)
        return nullptr;
    CParseTree* found = FindBelowLive(node, acrossClauses, pass);
    return found ? UnlessRemoved(node, found) : nullptr;
}

// The lexeme numbers the source module's lexicon gives for a word whose
// blanks have been normalised; empty without a lexicon or for an unknown word.
std::vector<int> LookupWordLexemes(const char* word) {
    std::vector<int> lexemes;
    CLanguageModule* module = GetSourceLanguageModule();
    CLexicon* lexicon = module ? module->GetLexicon() : nullptr;
    if (!lexicon || !word)
        return lexemes;
    CString text(word);
    ParseTreeTools::NormalizeSpaces(text);
    std::vector<int> formCodes;
    lexicon->LookupWord(text.GetString(), lexemes, formCodes, 4);
    return lexemes;
}

// The word test: the index of the node's lexeme id is one of the lexemes.
bool HasWordLexeme(CParseTree* node, const std::vector<int>& lexemes) {
    int index = GetIdIndex(node->GetLexemeId());
    for (int lexeme : lexemes)
        if (GetIdIndex(lexeme) == index)
            return true;
    return false;
}

}  // namespace

// ---- basic tests ------------------------------------------------------------

bool ParseTreeTools::HasReference(const CParseTree* node) { return node && node->FindProperty(ID_REF) != nullptr; }

bool ParseTreeTools::NodeMatches(CParseTree* node, int category, int role, bool isA) {
    return Matches(node, category, role, isA);
}

bool ParseTreeTools::IsOfCategory(CParseTree* node, int category) {
    return IsLive(node) && node->IsCategoryA(category);
}

bool ParseTreeTools::HasLexeme(CParseTree* node, int lexemeId) {
    return node && node->GetLexemeId() == lexemeId && IsLive(node);
}

bool ParseTreeTools::HasRole(CParseTree* node, int role) { return node && node->GetSyntRole() == role && IsLive(node); }

int ParseTreeTools::CountLiveChildren(CParseTree* node) {
    if (!node)
        return 0;
    int count = 0;
    for (CParseTree* child : ChildrenOf(node))
        if (IsLive(child))
            ++count;
    return count;
}

int ParseTreeTools::GetBlockPosition(CParseTree* node) {
    if (!IsLive(node))
        return -1;
    CProperty* property = node->FindProperty(ID_BLOCK_POS);
    int value = 0;
    if (!property || !GetPropertyIntValue(property, value))
        return -1;
    return value;
}

// ---- child searches ---------------------------------------------------------

namespace {

// The child searches of one role and category in full, from child `from` on
// (the fast walks below hand over to these at a child they do not decide).
[[gnu::noinline]] CParseTree* FindChildInFull(CParseTree* parent, int category, int role, size_t from) {
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    if (category == ID_REF) {
        for (size_t i = from; i < children.size(); ++i)
            if (Matches(children[i], category, role, true))
                return UnlessRemoved(parent, children[i]);
        return nullptr;
    }
    const IsATest isA(category);
    const bool anyRole = role == ID_SYNT_ROLE;
    for (size_t i = from; i < children.size(); ++i)
        if (CParseTree* c = children[i]; c && (anyRole || c->GetSyntRole() == role) && isA(c) && !ParseTreeTools::IsRemoved(c))
            return UnlessRemoved(parent, c);
    return nullptr;
}

[[gnu::noinline]] CParseTree* FindChildWithLexemeInFull(CParseTree* parent, int category, int role, int lexemeId,
                                                        size_t from) {
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    if (category == ID_REF) {
        for (size_t i = from; i < children.size(); ++i)
            if (CParseTree* c = children[i]; c && c->GetLexemeId() == lexemeId && Matches(c, category, role, true))
                return UnlessRemoved(parent, c);
        return nullptr;
    }
    const IsATest isA(category);
    const bool anyRole = role == ID_SYNT_ROLE;
    for (size_t i = from; i < children.size(); ++i)
        if (CParseTree* c = children[i]; c && c->GetLexemeId() == lexemeId && (anyRole || c->GetSyntRole() == role) &&
                                         isA(c) && !ParseTreeTools::IsRemoved(c))
            return UnlessRemoved(parent, c);
    return nullptr;
}

[[gnu::noinline]] CParseTree* FindChildOfCategoryInFull(CParseTree* parent, int category, size_t from) {
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    const IsATest isA(category);
    for (size_t i = from; i < children.size(); ++i)
        if (CParseTree* c = children[i]; c && isA(c) && !ParseTreeTools::IsRemoved(c))
            return UnlessRemoved(parent, c);
    return nullptr;
}

// The first child of a (non-null) parent that passes `pre`, is-a the
// category and is live; none when the parent is removed. The walk decides
// children whose category is built in, as the category must be; at the first
// other child it hands the rest of the search to `rest` (a call in tail
// position, so that the walk itself needs no saved registers).
template <class Pre, class Rest>
[[gnu::always_inline]] inline CParseTree* FirstChildOfBuiltInCategory(CParseTree* parent, int category, Pre pre,
                                                                      Rest rest) {
    if (static_cast<unsigned>(category) >= static_cast<unsigned>(kBuiltInIdLimit))
        return rest(0);
    // The ancestor bit is looked up only for a child that passed `pre` with
    // another category: nothing is made ready for it, so that the walk needs
    // no more registers than the call brings.
    const std::vector<CParseTree*>& children = ChildrenOf(parent);
    CParseTree* const* const begin = children.data();
    CParseTree* const* const end = begin + children.size();
    for (CParseTree* const* it = begin; it != end; ++it) {
        CParseTree* child = *it;
        if (!child || !pre(child))
            continue;
        const CSyntForm* reading = child->GetSyntForm();
        if (!reading)
            continue;
        if (const int id = reading->GetCategory(); id != category) {
            if (static_cast<unsigned>(id) >= static_cast<unsigned>(kBuiltInIdLimit))
                return rest(static_cast<size_t>(it - begin));
            // The empty volatile asm keeps the compiler from working out the
            // category's word and bit before the walk, in registers it would
            // have to save, for the few children that need them.
            int wanted = category;
            asm volatile("" : "+r"(wanted));
            if (((g_builtInAncestors[static_cast<size_t>(id)][static_cast<size_t>(wanted) / 64] >> (wanted % 64)) & 1) ==
                0)
                continue;
        }
        // The removal marks as far as they are known; a mark not known yet
        // is found by the full search.
        const unsigned char mark = child->GetKnownRemoveMark();
        if (mark == CParseTree::kRemoveMarkYes)
            continue;
        if (mark != CParseTree::kRemoveMarkNo || parent->GetKnownRemoveMark() == CParseTree::kRemoveMarkUnknown)
            return rest(static_cast<size_t>(it - begin));
        return parent->GetKnownRemoveMark() == CParseTree::kRemoveMarkNo ? child : nullptr;
    }
    return nullptr;
}

}  // namespace

CParseTree* ParseTreeTools::FindChild(CParseTree* parent, int category, int role) {
    if (!parent)
        return nullptr;
    if (category == ID_REF || role == ID_SYNT_ROLE)
        return FindChildInFull(parent, category, role, 0);
    // The role, which turns most children away, before the category, and both
    // before the walk over the properties for the removal mark.
    return FirstChildOfBuiltInCategory(
        parent, category, [role](const CParseTree* c) { return c->GetSyntRole() == role; },
        [=](size_t from) { return FindChildInFull(parent, category, role, from); });
}

CParseTree* ParseTreeTools::FindChildExact(CParseTree* parent, int category, int role) {
    return FirstChild(parent, [=](CParseTree* c) { return Matches(c, category, role, false); });
}

CParseTree* ParseTreeTools::FindChildWithLexeme(CParseTree* parent, int category, int role, int lexemeId) {
    if (!parent)
        return nullptr;
    if (category == ID_REF || role == ID_SYNT_ROLE)
        return FindChildWithLexemeInFull(parent, category, role, lexemeId, 0);
    return FirstChildOfBuiltInCategory(
        parent, category,
        [=](const CParseTree* c) { return c->GetLexemeId() == lexemeId && c->GetSyntRole() == role; },
        [=](size_t from) { return FindChildWithLexemeInFull(parent, category, role, lexemeId, from); });
}

CParseTree* ParseTreeTools::FindChildExactWithLexeme(CParseTree* parent, int category, int role, int lexemeId) {
    return FirstChild(parent, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, false);
    });
}

CParseTree* ParseTreeTools::FindChildWithRole(CParseTree* parent, int role) {
    return FirstChild(parent, [=](CParseTree* c) { return HasRole(c, role); });
}

CParseTree* ParseTreeTools::FindChildOfCategory(CParseTree* parent, int category) {
    if (!parent)
        return nullptr;
    if (category == ID_REF)
        return FirstChild(parent, [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
    return FirstChildOfBuiltInCategory(
        parent, category, [](const CParseTree*) { return true; },
        [=](size_t from) { return FindChildOfCategoryInFull(parent, category, from); });
}

CParseTree* ParseTreeTools::FindChildOfExactCategory(CParseTree* parent, int category) {
    return FirstChild(parent, [=](CParseTree* c) { return PassesCategoryFilter(c, category, true); });
}

CParseTree* ParseTreeTools::FindChildFrom(CParseTree* parent, int category, int role, CParseTree* start) {
    return FirstChildFrom(parent, start, 0, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindChildFromWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                    CParseTree* start) {
    return FirstChildFrom(parent, start, 0, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindChildOfCategoryFrom(CParseTree* parent, int category, CParseTree* start) {
    return FirstChildFrom(parent, start, 0,
                          [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindChildAfter(CParseTree* parent, int category, int role, CParseTree* after) {
    return FirstChildFrom(parent, after, 1, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindChildAfterWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                     CParseTree* after) {
    return FirstChildFrom(parent, after, 1, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindChildOfCategoryAfter(CParseTree* parent, int category, CParseTree* after) {
    return FirstChildFrom(parent, after, 1,
                          [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindChildBefore(CParseTree* parent, int category, int role, CParseTree* before) {
    return NearestChildBefore(parent, before, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindChildBeforeWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                      CParseTree* before) {
    return NearestChildBefore(parent, before, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindChildOfCategoryBefore(CParseTree* parent, int category, CParseTree* before) {
    return NearestChildBefore(parent, before,
                              [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindChildBetween(CParseTree* parent, int category, int role, CParseTree* from,
                                             CParseTree* to) {
    return FirstChildBetween(parent, from, to, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindChildBetweenWithLexeme(CParseTree* parent, int category, int role, int lexemeId,
                                                       CParseTree* from, CParseTree* to) {
    return FirstChildBetween(parent, from, to, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindChildOfCategoryBetween(CParseTree* parent, int category, CParseTree* from,
                                                       CParseTree* to) {
    return FirstChildBetween(parent, from, to,
                             [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindChildExcept(CParseTree* parent, int category, int role, CParseTree* excepted) {
    return FirstChild(parent,
                      [=](CParseTree* c) { return c != excepted && Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindChildOfCategoryExcept(CParseTree* parent, int category, CParseTree* excepted) {
    return FirstChild(parent,
                      [=](CParseTree* c) { return c != excepted && PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindChildExactByWord(CParseTree* parent, int category, int role, const char* word) {
    if (!IsLive(parent))
        return nullptr;
    std::vector<int> lexemes = LookupWordLexemes(word);
    if (lexemes.empty())
        return nullptr;
    return FirstChild(parent, [&](CParseTree* c) {
        return Matches(c, category, role, false) && HasWordLexeme(c, lexemes);
    });
}

CParseTree* ParseTreeTools::FindChildByWord(CParseTree* parent, int category, int role, const char* word) {
    if (!IsLive(parent))
        return nullptr;
    std::vector<int> lexemes = LookupWordLexemes(word);
    if (lexemes.empty())
        return nullptr;
    return FirstChild(parent, [&](CParseTree* c) {
        return Matches(c, category, role, true) && HasWordLexeme(c, lexemes);
    });
}

bool ParseTreeTools::HasChild(CParseTree* parent, int category, int role) {
    return FindChild(parent, category, role) != nullptr;
}

bool ParseTreeTools::HasChildWithLexeme(CParseTree* parent, int category, int role, int lexemeId) {
    return FindChildWithLexeme(parent, category, role, lexemeId) != nullptr;
}

bool ParseTreeTools::HasChildByWord(CParseTree* parent, int category, int role, const char* word) {
    return FindChildByWord(parent, category, role, word) != nullptr;
}

// ---- descendant searches ----------------------------------------------------

CParseTree* ParseTreeTools::FindDescendant(CParseTree* node, int category, int role) {
    return FindBelow(node, false, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindDescendantExact(CParseTree* node, int category, int role) {
    return FindBelow(node, false, [=](CParseTree* c) { return Matches(c, category, role, false); });
}

CParseTree* ParseTreeTools::FindDescendantWithLexeme(CParseTree* node, int category, int role, int lexemeId) {
    return FindBelow(node, false, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindDescendantExactWithLexeme(CParseTree* node, int category, int role,
                                                          int lexemeId) {
    return FindBelow(node, false, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, false);
    });
}

namespace {

// The node the descendant search with the test and one lexeme gives for the
// first of the lexemes (list order) that it finds one for, in one walk: a
// node's lexeme is looked up in the list up to the best index found so far,
// and the walk stops once the first usable lexeme is found. 0 ids are
// skipped. The test does not depend on the lexeme, so a node that fails it
// fails for every entry.
template <class Test>
CParseTree* FindBelowWithFirstLexeme(CParseTree* node, const int* lexemeIds, size_t count, Test test) {
    if (!node)
        return nullptr;
    size_t first = 0;
    while (first < count && lexemeIds[first] == 0)
        ++first;
    size_t best = count;
    CParseTree* bestNode = nullptr;
    auto pass = [&](CParseTree* c) {
        const int lexeme = c->GetLexemeId();
        for (size_t k = first; k < best; ++k) {
            if (lexemeIds[k] != lexeme || lexeme == 0)
                continue;
            if (test(c)) {
                best = k;
                bestNode = c;
            }
            break;
        }
        return best == first;
    };
    FindBelowLive(node, false, pass);
    return bestNode ? UnlessRemoved(node, bestNode) : nullptr;
}

}  // namespace

CParseTree* ParseTreeTools::FindDescendantWithFirstLexeme(CParseTree* node, int category, int role,
                                                          const int* lexemeIds, size_t count) {
    return FindBelowWithFirstLexeme(node, lexemeIds, count,
                                    [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindDescendantExactWithFirstLexeme(CParseTree* node, int category, int role,
                                                               const int* lexemeIds, size_t count) {
    return FindBelowWithFirstLexeme(node, lexemeIds, count,
                                    [=](CParseTree* c) { return Matches(c, category, role, false); });
}

CParseTree* ParseTreeTools::FindDescendantAcrossClauses(CParseTree* node, int category, int role) {
    return FindBelow(node, true, [=](CParseTree* c) { return Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindDescendantWithLexemeAcrossClauses(CParseTree* node, int category, int role,
                                                                  int lexemeId) {
    return FindBelow(node, true, [=](CParseTree* c) {
        return c->GetLexemeId() == lexemeId && Matches(c, category, role, true);
    });
}

CParseTree* ParseTreeTools::FindDescendantWithRole(CParseTree* node, int role) {
    return FindBelow(node, false, [=](CParseTree* c) { return HasRole(c, role); });
}

CParseTree* ParseTreeTools::FindDescendantOfCategory(CParseTree* node, int category) {
    return FindBelow(node, false, [=](CParseTree* c) { return PassesCategoryFilter(c, category, false); });
}

CParseTree* ParseTreeTools::FindDescendantOfExactCategory(CParseTree* node, int category) {
    return FindBelow(node, false, [=](CParseTree* c) { return PassesCategoryFilter(c, category, true); });
}

CParseTree* ParseTreeTools::FindDescendantExcept(CParseTree* node, int category, int role, CParseTree* excepted) {
    return FindBelow(node, false,
                     [=](CParseTree* c) { return c != excepted && Matches(c, category, role, true); });
}

CParseTree* ParseTreeTools::FindDescendantExactByWord(CParseTree* node, int category, int role,
                                                      const char* word) {
    if (!IsLive(node))
        return nullptr;
    // One look-up serves every level: the lexicon's answer does not change
    // during a search.
    std::vector<int> lexemes = LookupWordLexemes(word);
    if (lexemes.empty())
        return nullptr;
    return FindBelow(node, false, [&](CParseTree* c) {
        return Matches(c, category, role, false) && HasWordLexeme(c, lexemes);
    });
}

CParseTree* ParseTreeTools::FindDescendantByText(CParseTree* node, int category, int role, const char* text) {
    if (!IsLive(node))
        return nullptr;
    CString wanted(text);
    NormalizeSpaces(wanted);
    return FindBelow(node, false, [&](CParseTree* c) {
        return Matches(c, category, role, true) && c->GetText() == wanted;
    });
}

CParseTree* ParseTreeTools::FindDescendantFrom(CParseTree* node, int category, int role, CParseTree* start) {
    if (!IsLive(node))
        return nullptr;
    if (CParseTree* own = FindChildFrom(node, category, role, start))
        return own;
    bool startIsChild = start && node->GetChildIndex(start) >= 0;
    for (CParseTree* child : ChildrenOf(node)) {
        if (!child || child->GetCategory() == ID_SNT)
            continue;
        CParseTree* found = startIsChild ? FindDescendant(child, category, role)
                                         : FindDescendantExcept(child, category, role, start);
        if (found)
            return found;
    }
    return nullptr;
}

// ---- ancestors --------------------------------------------------------------

CParseTree* ParseTreeTools::GetLiveParent(CParseTree* node) { return IsLive(node) ? node->GetParent() : nullptr; }

CParseTree* ParseTreeTools::GetMatchingParent(CParseTree* node, int category, int role) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* parent = node->GetParent();
    return NodeMatches(parent, category, role, true) ? parent : nullptr;
}

CParseTree* ParseTreeTools::GetParentOfCategory(CParseTree* node, int category) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* parent = node->GetParent();
    return IsOfCategory(parent, category) ? parent : nullptr;
}

CParseTree* ParseTreeTools::GetTopOfCategoryChain(CParseTree* node, int category) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* current = node;
    while (IsLive(current->GetParent()) && current->GetParent()->GetCategory() == category)
        current = current->GetParent();
    return current;
}

namespace {

// The nearest proper ancestor that passes; the climb ends with none at the
// root or at the first removed ancestor.
template <class Pred>
CParseTree* NearestAncestor(CParseTree* node, Pred pass) {
    if (!IsLive(node))
        return nullptr;
    for (CParseTree* p = node->GetParent(); p; p = p->GetParent()) {
        if (ParseTreeTools::IsRemoved(p))
            return nullptr;
        if (pass(p))
            return p;
    }
    return nullptr;
}

}  // namespace

CParseTree* ParseTreeTools::FindAncestor(CParseTree* node, int category, int role) {
    return NearestAncestor(node, [=](CParseTree* p) { return NodeMatches(p, category, role, true); });
}

CParseTree* ParseTreeTools::FindAncestorOfCategory(CParseTree* node, int category) {
    return NearestAncestor(node, [=](CParseTree* p) { return p->IsCategoryA(category); });
}

CParseTree* ParseTreeTools::FindOutermostAncestorOfCategory(CParseTree* node, int category) {
    CParseTree* last = nullptr;
    for (CParseTree* found = FindAncestorOfCategory(node, category); found;
         found = FindAncestorOfCategory(found, category))
        last = found;
    return last;
}

CParseTree* ParseTreeTools::FindAncestorWithRole(CParseTree* node, int role) {
    return NearestAncestor(node, [=](CParseTree* p) { return p->GetSyntRole() == role; });
}

CParseTree* ParseTreeTools::GetLiveRoot(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* current = node;
    while (IsLive(current) && current->GetParent())
        current = current->GetParent();
    return current;
}

CParseTree* ParseTreeTools::GetChildOnPath(CParseTree* node, CParseTree* ancestor) {
    if (!IsLive(node) || !ancestor)
        return nullptr;
    for (CParseTree* current = node; IsLive(current) && current->GetParent(); current = current->GetParent())
        if (current->GetParent() == ancestor)
            return current;
    return nullptr;
}

CParseTree* ParseTreeTools::FindClauseTop(CParseTree* node) {
    if (!node)
        return nullptr;
    CParseTree* clause = node->GetParent();
    while (clause && !clause->IsCategoryA(ID_SNT))
        clause = clause->GetParent();
    if (!clause)
        return node->GetRoot();
    while (clause->GetParent() && clause->GetParent()->IsCategoryA(ID_SNT))
        clause = clause->GetParent();
    return clause;
}

CParseTree* ParseTreeTools::FindGoverningHead(CParseTree* node) {
    if (!node)
        return nullptr;
    for (CParseTree* current = node; current->GetParent(); current = current->GetParent()) {
        CParseTree* head = FirstLiveChildWithRole(current->GetParent(), ID_PRED);
        if (head && head != current)
            return head;
    }
    return nullptr;
}

CParseTree* ParseTreeTools::FindCoordinationMember(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    int category = node->GetCategory();
    for (CParseTree* current = node; current;) {
        CParseTree* parent = current->GetParent();
        if (!parent)
            return nullptr;
        if (FindChildWithRole(parent, ID_CONJUNCT) && FindChild(parent, category, ID_COMPL))
            return current;
        if (!IsLive(parent) || parent->GetCategory() != category)
            return nullptr;
        current = parent;
    }
    return nullptr;
}

bool ParseTreeTools::IsFirstOfCategory(CParseTree* node, int category) {
    if (!node)
        return false;
    int ownCategory = node->GetCategory();
    for (CParseTree* current = node; current->GetParent(); current = current->GetParent()) {
        CParseTree* parent = current->GetParent();
        int index = parent->GetChildIndex(current);
        if (index <= 0 || parent->GetCategory() != ownCategory)
            break;
        const std::vector<CParseTree*>& siblings = ChildrenOf(parent);
        for (int i = 0; i < index; ++i)
            if (FindDescendantOfCategory(siblings[i], category))
                return false;
    }
    return true;
}

bool ParseTreeTools::IsFirstInChain(CParseTree* node) { return node && IsFirstOfCategory(node, ID_SYNT_ELEM); }

// ---- head chains ------------------------------------------------------------

CParseTree* ParseTreeTools::FindHeadLeaf(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* current = node;
    while (!current->IsLeaf()) {
        current = FirstLiveChildWithRole(current, ID_PRED);
        if (!current)
            return nullptr;
    }
    return current;
}

CParseTree* ParseTreeTools::FindHeadLeafOfCategory(CParseTree* node, int category) {
    CParseTree* leaf = FindHeadLeaf(node);
    return leaf && leaf->IsCategoryA(category) ? leaf : nullptr;
}

CParseTree* ParseTreeTools::FindHeadLeafOfExactCategory(CParseTree* node, int category) {
    CParseTree* leaf = FindHeadLeaf(node);
    return leaf && leaf->GetCategory() == category ? leaf : nullptr;
}

bool ParseTreeTools::HeadChainLacksRole(CParseTree* node, int role) {
    for (CParseTree* current = IsLive(node) ? node : nullptr; current;
         current = FirstLiveChildWithRole(current, ID_PRED)) {
        if (CountLiveChildren(current) == 1)
            return true;
        if (FirstLiveChildWithRole(current, role))
            return false;
    }
    return false;
}

// ---- leaves, positions, siblings --------------------------------------------

CParseTree* ParseTreeTools::FindFirstLeaf(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    if (node->IsLeaf())
        return node;
    for (CParseTree* child : ChildrenOf(node))
        if (CParseTree* leaf = FindFirstLeaf(child))
            return leaf;
    return nullptr;
}

CParseTree* ParseTreeTools::FindLastLeaf(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    if (node->IsLeaf())
        return node;
    const std::vector<CParseTree*>& children = ChildrenOf(node);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (CParseTree* leaf = FindLastLeaf(*it))
            return leaf;
    return nullptr;
}

CParseTree* ParseTreeTools::GetLeftmostDescendant(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* current = node;
    for (;;) {
        CParseTree* next = nullptr;
        for (CParseTree* child : ChildrenOf(current))
            if (IsLive(child)) {
                next = child;
                break;
            }
        if (!next)
            return current;
        current = next;
    }
}

CParseTree* ParseTreeTools::GetRightmostDescendant(CParseTree* node) {
    if (!IsLive(node))
        return nullptr;
    CParseTree* current = node;
    for (;;) {
        CParseTree* next = nullptr;
        const std::vector<CParseTree*>& children = ChildrenOf(current);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (IsLive(*it)) {
                next = *it;
                break;
            }
        if (!next)
            return current;
        current = next;
    }
}

CParseTree* ParseTreeTools::FindPreviousLeaf(CParseTree* leaf) {
    if (!IsLive(leaf) || !leaf->IsLeaf())
        return nullptr;
    CParseTree* current = leaf;
    while (IsLive(current) && current->GetParent() && current->GetParent()->GetChildIndex(current) == 0)
        current = current->GetParent();
    if (!IsLive(current) || !current->GetParent())
        return nullptr;
    CParseTree* parent = current->GetParent();
    CParseTree* sibling = ChildrenOf(parent)[parent->GetChildIndex(current) - 1];
    return IsRemoved(sibling) ? nullptr : FindLastLeaf(sibling);
}

CParseTree* ParseTreeTools::FindNextLeaf(CParseTree* leaf) {
    if (!IsLive(leaf) || !leaf->IsLeaf())
        return nullptr;
    CParseTree* current = leaf;
    while (IsLive(current) && current->GetParent() &&
           current->GetParent()->GetChildIndex(current) == current->GetParent()->GetChildCount() - 1)
        current = current->GetParent();
    if (IsLive(current) && current->GetParent()) {
        CParseTree* parent = current->GetParent();
        CParseTree* sibling = ChildrenOf(parent)[parent->GetChildIndex(current) + 1];
        return IsRemoved(sibling) ? nullptr : FindFirstLeaf(sibling);
    }
    // The climb left the tree: wrap round to the first live leaf of the
    // node reached (none when that node is removed).
    return FindFirstLeaf(current);
}

int ParseTreeTools::GetLeafIndex(CParseTree* root, CParseTree* leaf) {
    if (!root || !leaf)
        return -1;
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    int live = 0;
    for (CParseTree* candidate : leaves) {
        if (candidate == leaf)
            return live;
        if (!IsRemoved(candidate))
            ++live;
    }
    return -1;
}

namespace {

// The leaf that many leaves on in the order of CollectLeaves (index counts
// down as leaves are passed); null when the node has fewer.
CParseTree* LeafAt(CParseTree* node, int& index) {
    if (node->IsLeaf())
        return index-- == 0 ? node : nullptr;
    for (CParseTree* child : ChildrenOf(node)) {
        if (!child)
            continue;
        if (CParseTree* leaf = LeafAt(child, index))
            return leaf;
        if (index < 0)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

CParseTree* ParseTreeTools::GetLeafAt(CParseTree* node, int index) {
    if (!node || index < 0)
        return nullptr;
    // Walked to the leaf, without the list of all leaves.
    return LeafAt(node, index);
}

CParseTree* ParseTreeTools::GetPreviousLeafByIndex(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf())
        return nullptr;
    CParseTree* root = leaf->GetRoot();
    return GetLeafAt(root, GetLeafIndex(root, leaf) - 1);
}

CParseTree* ParseTreeTools::GetNextLeafByIndex(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf())
        return nullptr;
    CParseTree* root = leaf->GetRoot();
    return GetLeafAt(root, GetLeafIndex(root, leaf) + 1);
}

int ParseTreeTools::GetPreorderIndex(CParseTree* node, CParseTree* root) {
    if (!root || !node)
        return -1;
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == node)
            return static_cast<int>(i);
    return -1;
}

CParseTree* ParseTreeTools::GetNodeAtPreorderIndex(int index, CParseTree* root) {
    if (!root || index < 0)
        return nullptr;
    std::vector<CParseTree*> nodes;
    root->CollectNodes(nodes);
    return index < static_cast<int>(nodes.size()) ? nodes[index] : nullptr;
}

CParseTree* ParseTreeTools::GetLiveChild(CParseTree* node, int index) {
    if (!node || index < 0 || index >= node->GetChildCount())
        return nullptr;
    CParseTree* child = ChildrenOf(node)[index];
    return IsLive(child) ? child : nullptr;
}

int ParseTreeTools::GetLiveIndex(CParseTree* node) { return IsLive(node) ? node->GetIndexInParent() : 0; }

CParseTree* ParseTreeTools::GetLiveSibling(CParseTree* node, int offset) {
    if (!node || !node->GetParent())
        return nullptr;
    if (offset == 0)
        return node;
    const std::vector<CParseTree*>& siblings = ChildrenOf(node->GetParent());
    const int count = static_cast<int>(siblings.size());
    const int step = offset < 0 ? -1 : 1;
    int index = node->GetIndexInParent();
    for (int taken = 0; taken != offset; taken += step) {
        do {
            index += step;
        } while (index >= 0 && index < count && IsRemoved(siblings[index]));
        if (index < 0 || index >= count)
            return nullptr;
    }
    return siblings[index];
}

bool ParseTreeTools::IsFirstChild(CParseTree* node) {
    return node && (!node->GetParent() || node->GetIndexInParent() == 0);
}

bool ParseTreeTools::IsLastChild(CParseTree* node) {
    return node && (!node->GetParent() || node->GetIndexInParent() == node->GetParent()->GetChildCount() - 1);
}

bool ParseTreeTools::PrecedesSibling(CParseTree* a, CParseTree* b) {
    if (!a || !b || !a->GetParent() || a->GetParent() != b->GetParent())
        return false;
    return a->GetIndexInParent() < b->GetIndexInParent();
}

bool ParseTreeTools::AreOrderedSiblings(CParseTree* a, CParseTree* b, CParseTree* c) {
    return PrecedesSibling(a, b) && PrecedesSibling(b, c);
}

bool ParseTreeTools::AreOrderedSiblings(CParseTree* a, CParseTree* b, CParseTree* c, CParseTree* d) {
    return AreOrderedSiblings(a, b, c) && PrecedesSibling(c, d);
}

bool ParseTreeTools::IsLeafNode(const CParseTree* node) { return node && node->IsLeaf(); }

// ---- text and words ---------------------------------------------------------

void ParseTreeTools::NormalizeSpaces(CString& text) {
    if (text.IsEmpty())
        return;
    text.TrimLeft(" \t");
    text.TrimRight(" \t");
    while (text.Find("  ") >= 0)
        text.Replace("  ", " ");
    while (text.Find("\t\t") >= 0)
        text.Replace("\t\t", "\t");
}

bool ParseTreeTools::StartsWithCapital(CParseTree* node) {
    if (!node)
        return false;
    CString text = node->GetText();
    if (text.IsEmpty())
        return false;
    char first = text[0];
    return Cp1250ToUpper(first) == first;
}

bool ParseTreeTools::SameLexemeAndForm(CParseTree* a, CParseTree* b) {
    if (!a || !b)
        return false;
    for (const CSyntForm* ra : a->GetSyntForms()) {
        if (!ra)
            continue;
        for (const CSyntForm* rb : b->GetSyntForms()) {
            if (!rb || GetIdIndex(ra->GetLexemeId()) != GetIdIndex(rb->GetLexemeId()))
                continue;
            if (ra->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) == rb->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) &&
                ra->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM) == rb->HasMorphValue(ID_VB_FORM, ID_F_IMP_FORM))
                return true;
        }
    }
    return false;
}

bool ParseTreeTools::SameWords(CParseTree* a, CParseTree* b) {
    if (!a || !b)
        return false;
    if (a->IsLeaf() && b->IsLeaf())
        return SameLexemeAndForm(a, b) && (a->GetLexemeId() != 0 || b->GetLexemeId() != 0);
    std::vector<CParseTree*> leavesA, leavesB;
    a->CollectLeaves(leavesA);
    b->CollectLeaves(leavesB);
    if (leavesA.size() != leavesB.size())
        return false;
    for (size_t i = 0; i < leavesA.size(); ++i)
        if (!SameLexemeAndForm(leavesA[i], leavesB[i]))
            return false;
    return true;
}

CParseTree* ParseTreeTools::FindSameWords(CParseTree* tree, CParseTree* node) {
    if (!tree || !node)
        return nullptr;
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    for (CParseTree* candidate : nodes)
        if (SameWords(candidate, node))
            return candidate;
    return nullptr;
}

// G phrases: aligning the words of a pattern with the leaves of a tree,
// filling its gaps with subtrees, and marking the chosen phrase.
#include "GapPhrase.h"

#include "BilingualDictionary.h"
#include "CException.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "Property.h"
#include "SyntForm.h"

#include <algorithm>
#include <cstring>

namespace {

// Finds phrases with gaps in a parse tree and records them on its nodes. InsertTreePhrases repeats
// MarkTreePhrase until a pass finds nothing; each pass collects the leaves and their reading ids,
// lets FindTreePhrasesAt try the database patterns at each leaf, and marks the match with the most
// words. For a candidate, AlignWithGaps places the fixed words, TokenMatchesWord checks them, and
// FillGap covers the gaps with subtrees that NodeFitsGapNode accepts. Gap properties are attached
// during the search, so MarkTreePhrase afterwards removes those of the matches it did not choose.
constexpr int kGeneralCategory = 40;

bool Has(const CString& text, const char* marker) { return text.Find(marker) >= 0; }

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

CParseTree* RightmostLeaf(CParseTree* node) {
    while (node && !node->GetChildren().empty())
        node = node->GetChildren().back();
    return node;
}

// The element and its parent are cloned because FindTreePhrasesAt deletes the phrase tree once the
// candidate is handled, while the property stays on the sentence node.
CGapProperty* NewGapProperty(CParseTree* element, int number) {
    CParseTree* parent = element->GetParent();
    return new CGapProperty(ID_SOURCE_GAP_PHRASE, element->Clone(), parent ? parent->Clone() : nullptr, number);
}

// The semantic class of a semantic-class value: the source module's, else
// the target module's; 0 when neither knows it.
int SemanticClassOf(int value) {
    int conceptId = 0;
    if (CLanguageModule* source = GetSourceLanguageModule())
        conceptId = source->GetSemanticConceptId(value);
    if (!conceptId)
        if (CLanguageModule* target = GetTargetLanguageModule())
            conceptId = target->GetSemanticConceptId(value);
    return conceptId;
}

}  // namespace

std::vector<CParseTree*> CGapPhraseMatcher::GetPhraseLeaves(CParseTree* tree) {
    std::vector<CParseTree*> leaves;
    FillPhraseLeaves(tree, leaves);
    return leaves;
}

// Auxiliary leaves that carry ID_REF are left out. Leaf positions in the reading ids and in the
// alignment refer to this filtered list, so words on either side of such a leaf count as adjacent.
void CGapPhraseMatcher::FillPhraseLeaves(CParseTree* tree, std::vector<CParseTree*>& leaves) {
    leaves.clear();
    if (!tree)
        return;
    tree->CollectLeaves(leaves);
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(),
                                [](CParseTree* leaf) { return leaf->IsCategoryA(ID_AUX) && leaf->FindProperty(ID_REF); }),
                 leaves.end());
}

CReadingIds CGapPhraseMatcher::GetLeafReadingIds(const std::vector<CParseTree*>& leaves) {
    CReadingIds ids;
    FillLeafReadingIds(leaves, ids);
    return ids;
}

void CGapPhraseMatcher::FillLeafReadingIds(const std::vector<CParseTree*>& leaves, CReadingIds& ids) {
    static const char* const kCurrentOnly[] = {"'s", "'d", "is", "had", "would", "has"};
    SizeReadingIds(ids, leaves.size());
    auto currentOnly = [](const char* text) {
        return std::any_of(std::begin(kCurrentOnly), std::end(kCurrentOnly),
                           [&](const char* t) { return text[0] == t[0] && std::strcmp(text, t) == 0; });
    };
    for (size_t k = 0; k < leaves.size(); ++k) {
        CParseTree* leaf = leaves[k];
        std::vector<int>& word = ids[k];
        word.clear();
        // The single id 0 shuts the leaf out of further matching: FindTreePhrasesAt skips it as a
        // starting point, and AlignWithGaps looks only for non-zero words.
        if (leaf->FindProperty(ID_PHRASE_TREE)) {
            word.push_back(0);
            continue;
        }
        // A leaf with a text of its own shows that text; one without builds it.
        const bool current = !leaf->GetOwnText().IsEmpty() ? currentOnly(leaf->GetOwnText().GetString())
                                                           : currentOnly(leaf->GetText().GetString());
        // The listed short forms offer just the lexeme currently chosen for the leaf. Other leaves
        // offer the lexeme of each reading, so a pattern can match a reading that the parse did
        // not choose.
        if (current) {
            word.push_back(leaf->GetLexemeId());
        } else {
            for (const CSyntForm* reading : leaf->GetSyntForms())
                if (reading)
                    word.push_back(reading->GetLexemeId());
        }
    }
}

// Places the pattern words on leaves, working outwards from word a on leaf b, and leaves -1 for
// gaps (word 0). With words {10, 0, 20}, a = 0, b = 0 and leaves holding 10, 5, 7 and 20, the
// result is {0, -1, 3}. Across a gap the match nearest to the key side is taken, and there is no
// backtracking to a farther one.
bool CGapPhraseMatcher::AlignWithGaps(const std::vector<int>& words, const CReadingIds& ids, int a, int b,
                                      std::vector<int>& out) {
    const int n = static_cast<int>(words.size());
    const int leaves = static_cast<int>(ids.size());
    out.assign(static_cast<size_t>(n), -1);
    if (a < 0 || a >= n || b < 0 || b >= leaves)
        return false;
    out[static_cast<size_t>(a)] = b;
    // On the left each pattern word, gaps included, needs room for a leaf of its own: the b leaves
    // before the key must be at least as many as the a words before it. The test of i against j
    // below keeps the same rule for what remains.
    if (b < a)
        return false;
    auto holds = [&](int leaf, int word) { return Contains(ids[static_cast<size_t>(leaf)], word); };

    int i = b - 1;
    for (int j = a - 1; j >= 0; --j) {
        const int w = words[static_cast<size_t>(j)];
        if (w == 0)
            continue;
        if (i < j || i < 0)
            return false;
        int found = -1;
        // A word beside another fixed word must sit on the very next leaf; only a gap between them
        // allows a scan further left.
        if (words[static_cast<size_t>(j) + 1] != 0) {
            if (holds(i, w))
                found = i;
        } else {
            for (int k = i; k >= 0 && found < 0; --k)
                if (holds(k, w))
                    found = k;
        }
        if (found < 0)
            return false;
        out[static_cast<size_t>(j)] = found;
        i = found - 1;
    }

    // The right side mirrors the left but does not reserve leaves for gaps. Gap words are skipped
    // before the bounds test, so a pattern may end in a gap even when no leaf is left.
    i = b + 1;
    for (int j = a + 1; j < n; ++j) {
        const int w = words[static_cast<size_t>(j)];
        if (w == 0)
            continue;
        if (i >= leaves)
            return false;
        int found = -1;
        if (words[static_cast<size_t>(j) - 1] != 0) {
            if (holds(i, w))
                found = i;
        } else {
            for (int k = i; k < leaves && found < 0; ++k)
                if (holds(k, w))
                    found = k;
        }
        if (found < 0)
            return false;
        out[static_cast<size_t>(j)] = found;
        i = found + 1;
    }
    return true;
}

// Reads the category names between the angle brackets, in pattern order. "<NP>/<VP>" is first
// rewritten to "<NP|VP>", so both ways of writing alternatives go through one loop and give the
// ids of NP and VP. Text without '<' gives an empty list.
std::vector<int> CGapPhraseMatcher::ParseAlternatives(const CString& pattern) {
    std::vector<int> ids;
    const std::string& source = pattern.str();
    if (source.find('<') == std::string::npos)
        return ids;
    std::string text;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 3, ">/<") == 0) {
            text += '|';
            i += 2;
        } else {
            text += source[i];
        }
    }
    const size_t open = text.find('<');
    size_t pos = open + 1;
    while (pos <= text.size()) {
        // A name ends at the nearer of the next "|" and the next ">".
        const size_t bar = text.find('|', pos);
        const size_t close = text.find('>', pos);
        if (bar == std::string::npos && close == std::string::npos)
            break;
        // A separator that is not found is npos, the largest value, so the minimum picks the one
        // that exists.
        const size_t end = std::min(bar, close);
        ids.push_back(GetCategoryId(text.substr(pos, end - pos).c_str()));
        if (end == close)
            break;
        pos = end + 1;
    }
    return ids;
}

// Deletes at most one property, the first whose type and value both agree. The erase invalidates
// the iterator, hence the immediate return.
void CGapPhraseMatcher::RemoveGapProperty(CParseTree* node, int type, int value) {
    if (!node)
        return;
    std::vector<CProperty*>& properties = node->GetProperties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        auto* gap = dynamic_cast<CGapProperty*>(*it);
        if (gap && gap->GetType() == type && gap->GetValue() == value) {
            delete gap;
            properties.erase(it);
            return;
        }
    }
}

// Decides whether a single tree node can stand for one gap element. The element's text gives the
// allowed categories, and the attributes of its first morphological form, when it has one, narrow
// the choice further; all of them must hold.
bool CGapPhraseMatcher::NodeFitsGapNode(CParseTree* node, CParseTree* element) {
    if (!node || !element)
        return false;
    const CString text = element->GetText();
    if (!Has(text, "<") || !Has(text, ">"))
        return false;
    if (Has(text, "<.>"))
        return true;
    // "<...>" stands for an empty gap only: no single node fits it.
    if (Has(text, "<...>"))
        return false;

    // One acceptable alternative is enough. If the brackets yield no category at all, the node
    // does not fit.
    const std::vector<int> alternatives = ParseAlternatives(text);
    bool fits = false;
    for (int category : alternatives) {
        if (!node->IsCategoryA(category))
            continue;
        // A modifier NP of a VP that is no trace is not taken as a gap.
        CParseTree* parent = node->GetParent();
        const bool modifierOfVp = node->GetCategory() == ID_NP && node->GetSyntRole() == ID_MOD &&
                                  !node->FindProperty(ID_REF) && parent && parent->GetCategory() == ID_VP;
        if (!modifierOfVp) {
            fits = true;
            break;
        }
    }
    if (!fits)
        return false;

    const CSyntForm* reading = element->GetSyntForm();
    if (!reading || reading->GetMorphForms().empty() || !reading->GetMorphForms().front())
        return true;
    for (const CMorphAttribute& attribute : reading->GetMorphForms().front()->GetAttributes()) {
        const int key = attribute.GetKey();
        const int value = attribute.GetValue();
        if (GetCategoryKind(key) == CK_SEMANTIC) {
            const int semanticClass = SemanticClassOf(value);
            // A class that neither language module can resolve rejects the node, since membership
            // could not be checked.
            if (!semanticClass)
                return false;
            // The class values are named SEM-...-Y (member) and SEM-...-N.
            const std::string name = GetCategoryName(value).str();
            const bool member = name.size() >= 2 && name[name.size() - 1] == 'Y' &&
                                (name[name.size() - 2] == '-' || name[name.size() - 2] == '_');
            int lexeme = node->GetLexemeId();
            // The class may belong to the other language than the node's word. The word's first
            // translation in the general category is then tested instead, or 0 when there is none.
            if (GetIdLanguage(value) != GetIdLanguage(lexeme)) {
                CBilingualDictionary* dictionary = GetCurrentDictionary();
                lexeme = dictionary && dictionary->GetTranslationCount(static_cast<DWORD>(lexeme), kGeneralCategory) > 0
                             ? static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(lexeme), 0, kGeneralCategory))
                             : 0;
            }
            // Membership must equal what the value asks for: a -Y value needs a member of the
            // class, a -N value needs a word outside it.
            if (IsCategoryA(lexeme, semanticClass) != member)
                return false;
        }
        // An attribute the node leaves unset is accepted; only a set value that differs rejects
        // it. Semantic attributes pass through this test too, after their class check.
        if (!node->HasMorphValue(key, value) && !node->IsMorphValueUnset(key))
            return false;
    }
    return true;
}

// Covers the leaves between prev and next with the elements of one gap, one element per call and
// the rest by recursion. A null prev or next means the gap is open on that side, but one of them
// is needed to find a starting leaf. The nodes used are returned in out from left to right.
bool CGapPhraseMatcher::FillGap(CParseTree* prev, CParseTree* next, const std::vector<CParseTree*>& elements,
                                std::vector<CParseTree*>& out, int number) {
    CParseTree* start = nullptr;
    if (prev) {
        start = prev->GetNextLeaf();
        // When prev is already the last leaf, starting from it makes the first node count as
        // outside, which leaves only elements marked "+" or "!" a chance.
        if (!start)
            start = prev;
    } else if (next) {
        start = next->GetPrevLeaf();
    }
    if (!start)
        return false;
    out.clear();

    // The neighbours touch, so there is nothing to cover, and the gap holds only if each remaining
    // element may be empty. With no elements left this is true, which is how a recursion that has
    // covered the whole gap succeeds.
    if (start == next)
        return std::all_of(elements.begin(), elements.end(), [](CParseTree* e) {
            return Has(e->GetText(), "+") || Has(e->GetText(), "<...>");
        });
    // No elements remain but next has not been reached. Between two fixed words that leaves
    // uncovered leaves and fails; a gap open on one side may stop here.
    if (elements.empty())
        return !prev || !next;

    CParseTree* element = elements.front();
    const CString text = element->GetText();
    const std::vector<CParseTree*> rest(elements.begin() + 1, elements.end());
    CParseTree* last = start;
    // Climbs from the leaf to ever larger subtrees, so the smallest one that fits and lets the
    // rest succeed wins. For "turn the light off" with an NP gap, the leaf "the" does not fit, but
    // the NP above it does, and its last leaf "light" is followed by next.
    for (CParseTree* n = start; n; n = n->GetParent()) {
        std::vector<CParseTree*> restNodes;
        // A node that is, or contains, one of the fixed neighbours would overlap words already
        // placed, so the climb cannot go past this point.
        const bool outside = n == prev || n == next || (prev && n->Contains(prev)) || (next && n->Contains(next));
        if (outside) {
            if (!Has(text, "+") && !Has(text, "!"))
                return false;
            if (!FillGap(last, next, rest, restNodes, number))
                return false;
            if (!Has(text, "!")) {
                out.push_back(n);
                n->AddProperty(NewGapProperty(element, number));
            }
            out.insert(out.end(), restNodes.begin(), restNodes.end());
            return true;
        }
        if (NodeFitsGapNode(n, element)) {
            // An element with "!" forbids what it describes, so a fitting node makes the gap fail.
            if (Has(text, "!"))
                return false;
            last = RightmostLeaf(n);
            if (FillGap(last, next, rest, restNodes, number)) {
                out.push_back(n);
                out.insert(out.end(), restNodes.begin(), restNodes.end());
                // The property is attached after the remaining elements have been placed, so a
                // node whose continuation fails stays unmarked while the climb goes on.
                n->AddProperty(NewGapProperty(element, number));
                return true;
            }
            // "<.>" accepts the first node tried and is not widened to a larger subtree.
            if (Has(text, "<.>"))
                return false;
        }
    }
    return false;
}

// Tries the gap patterns indexed under each reading of leaf a. The leaf must take the pattern's
// key word, which can stand anywhere in the pattern, so words may be placed on both sides of it.
std::vector<CTreePhraseMatch> CGapPhraseMatcher::FindTreePhrasesAt(CParseTree* tree, const CReadingIds& ids,
                                                                   const std::vector<CParseTree*>& leaves, int a) {
    std::vector<CTreePhraseMatch> matches;
    if (!tree || a < 0 || a >= static_cast<int>(leaves.size()) || a >= static_cast<int>(ids.size()))
        return matches;
    const std::vector<CPhraseIndexEntry>& index = m_database.GetIndex();
    for (int r : ids[static_cast<size_t>(a)]) {
        if (r == 0)
            continue;
        for (int i = FirstEntryOf(m_database, r);
             i >= 0 && i < static_cast<int>(index.size()) && index[static_cast<size_t>(i)].keyWord == r; ++i) {
            const CPhraseIndexEntry& entry = index[static_cast<size_t>(i)];
            if ((entry.kind & kPhraseKindMask) != kPhraseKindG)
                continue;
            const int number = i + 1;
            const std::vector<int> words = m_database.GetEntryWords(i);
            if (!IsTranslatable(number))
                continue;
            // Only a pattern longer than the last accepted one is worth trying, so the matches of
            // one leaf grow strictly in length: after one of three words, the next has at least
            // four.
            if (!matches.empty() && matches.back().GetWordCount() >= static_cast<int>(words.size()))
                continue;
            std::vector<int> placed;
            if (!AlignWithGaps(words, ids, entry.keyPosition, a, placed))
                continue;
            CParseTree* phrase = nullptr;
            // A phrase tree that cannot be read costs only this candidate; the search goes on with
            // the next index entry.
            try {
                phrase = m_database.GetPhraseTree(number);
            } catch (CException* e) {
                e->Delete();
                continue;
            }
            if (!phrase)
                continue;
            std::vector<CParseTree*> elements = phrase->GetChildren();
            // A phrase tree without children is itself the only element.
            if (elements.empty())
                elements.push_back(phrase);
            // Elements and words are paired by position, so their numbers must agree before placed
            // and elements can share an index.
            bool ok = elements.size() == words.size();
            std::vector<CParseTree*> nodes(elements.size(), nullptr);
            for (size_t j = 0; ok && j < elements.size(); ++j) {
                if (placed[j] < 0)
                    continue;
                nodes[j] = leaves[static_cast<size_t>(placed[j])];
                ok = TokenMatchesWord(nodes[j], elements[j], false);
            }
            // The gaps, left to right: each run of elements without a node.
            for (size_t pos = 0; ok && pos < elements.size();) {
                if (nodes[pos]) {
                    ++pos;
                    continue;
                }
                size_t end = pos;
                // With fixed nodes at positions 0 and 3, the run covers elements 1 and 2, with
                // node 0 as prev and node 3 as next. A run at either edge of the pattern gets a
                // null neighbour there.
                while (end < elements.size() && !nodes[end])
                    ++end;
                CParseTree* prev = pos > 0 ? nodes[pos - 1] : nullptr;
                CParseTree* next = end < elements.size() ? nodes[end] : nullptr;
                std::vector<CParseTree*> run(elements.begin() + static_cast<long>(pos),
                                             elements.begin() + static_cast<long>(end));
                std::vector<CParseTree*> filled;
                ok = FillGap(prev, next, run, filled, number);
                // FillGap may return fewer nodes than the run has elements, for instance for an
                // empty gap. The positions left over stay null, so users of m_nodes have to expect
                // null entries.
                for (size_t k = 0; ok && k < filled.size() && pos + k < end; ++k)
                    nodes[pos + k] = filled[k];
                pos = end;
            }
            if (ok) {
                // Fixed words get their properties only once the whole pattern has matched; the
                // gap nodes already received theirs in FillGap.
                for (size_t j = 0; j < elements.size(); ++j)
                    if (placed[j] >= 0)
                        nodes[j]->AddProperty(NewGapProperty(elements[j], number));
                CTreePhraseMatch match;
                match.m_number = number;
                match.m_words = words;
                match.m_kind = entry.kind & 0xFF;
                match.m_start = a;
                match.m_nodes = std::move(nodes);
                matches.push_back(std::move(match));
            }
            delete phrase;
        }
    }
    return matches;
}

bool CGapPhraseMatcher::MarkTreePhrase(CParseTree* tree) {
    if (!tree)
        return false;
    // The leaves and their reading ids go into lists kept from tree to tree;
    // a search that began inside another one (none does now) gets its own.
    thread_local std::vector<CParseTree*> keptLeaves [[gnu::tls_model("initial-exec")]];
    thread_local CReadingIds keptIds [[gnu::tls_model("initial-exec")]];
    thread_local bool inUse [[gnu::tls_model("initial-exec")]] = false;
    std::vector<CParseTree*> ownLeaves;
    CReadingIds ownIds;
    const bool useKept = !inUse;
    std::vector<CParseTree*>& leaves = useKept ? keptLeaves : ownLeaves;
    CReadingIds& ids = useKept ? keptIds : ownIds;
    // Gives the kept lists back on each way out, exceptions included. Only the call that claimed
    // them clears the flag, so a nested call cannot release lists still in use.
    struct Release {
        bool& flag;
        bool active;
        ~Release() {
            if (active)
                flag = false;
        }
    } release{inUse, useKept};
    inUse = true;
    FillPhraseLeaves(tree, leaves);
    FillLeafReadingIds(leaves, ids);
    std::vector<CTreePhraseMatch> matches;
    for (int a = 0; a < static_cast<int>(leaves.size()); ++a)
        for (CTreePhraseMatch& match : FindTreePhrasesAt(tree, ids, leaves, a))
            if (match.GetWordCount() > 1)
                matches.push_back(std::move(match));
    if (matches.empty())
        return false;

    // The strict comparison keeps the first of equally long matches, which is the one found from
    // the leftmost leaf.
    size_t chosen = 0;
    for (size_t i = 1; i < matches.size(); ++i)
        if (matches[i].GetWordCount() > matches[chosen].GetWordCount())
            chosen = i;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i == chosen)
            continue;
        for (CParseTree* node : matches[i].m_nodes)
            RemoveGapProperty(node, ID_SOURCE_GAP_PHRASE, matches[i].m_number & kIndexMask);
    }
    // Numbers run over the nodes present, so an empty gap leaves no hole: for nodes {A, null, B},
    // A gets 0 and B gets 1.
    int counter = 0;
    for (CParseTree* node : matches[chosen].m_nodes) {
        if (!node)
            continue;
        CPhraseDatabase::MarkPhraseNode(node, matches[chosen].m_number);
        for (CProperty* property : node->GetProperties())
            if (auto* gap = dynamic_cast<CGapProperty*>(property); gap && gap->GetType() == ID_SOURCE_GAP_PHRASE) {
                gap->SetGapNumber(counter);
                // Only the first source gap property of a node takes the number.
                break;
            }
        ++counter;
    }
    return true;
}

int CGapPhraseMatcher::InsertTreePhrases(CParseTree* tree) {
    if (!g_PhrasesOn || !(g_PhrasesLevel & 8))
        return 0;
    int marked = 0;
    // The loop ends when a pass finds no match, so marking has to keep matched leaves out of the
    // next pass. FillLeafReadingIds excludes those that carry ID_PHRASE_TREE; a change to how
    // nodes are marked must preserve this, or the same phrase would be found again without end.
    while (MarkTreePhrase(tree))
        ++marked;
    return marked;
}

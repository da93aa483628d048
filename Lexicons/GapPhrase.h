// CTreePhraseMatch and CGapPhraseMatcher: G phrases, patterns of fixed words
// with gaps, found in the parse tree of a sentence and marked on its nodes.
#pragma once
#include "PhraseMatch.h"

#include <vector>

class CParseTree;

// A G phrase found in a tree: the match with one sentence node per element
// of the pattern (null where an element matched nothing). The nodes belong
// to the sentence tree.
class CTreePhraseMatch : public CPhraseMatch {
public:
    std::vector<CParseTree*> m_nodes;
};

class CGapPhraseMatcher : public CPhraseMatcher {
public:
    using CPhraseMatcher::CPhraseMatcher;

    // Marks G phrases in the tree until none is left; returns how many. 0
    // unless PhrasesOn and PhrasesLevel bit 8.
    int InsertTreePhrases(CParseTree* tree);
    // Finds the longest G phrase of the tree and marks its nodes with
    // PHRASE-TREE and numbered SOURCE-GAP-PHRASE properties; false for no
    // tree or no phrase.
    bool MarkTreePhrase(CParseTree* tree);
    // The G phrases whose index word lies on leaf a.
    std::vector<CTreePhraseMatch> FindTreePhrasesAt(CParseTree* tree, const CReadingIds& ids,
                                                    const std::vector<CParseTree*>& leaves, int a);
    // Places the words of W (0 = gap) on leaves, the index word W[a] on
    // leaf b; out: the leaf of each word, -1 for gaps.
    static bool AlignWithGaps(const std::vector<int>& words, const CReadingIds& ids, int a, int b,
                              std::vector<int>& out);
    // Fills the gap elements between prev and next (either may be null) with
    // subtrees of the sentence; out gets one node per element filled.
    bool FillGap(CParseTree* prev, CParseTree* next, const std::vector<CParseTree*>& elements,
                 std::vector<CParseTree*>& out, int number);
    // Whether a sentence node fits a gap element's pattern, agreement values
    // and semantic classes.
    bool NodeFitsGapNode(CParseTree* node, CParseTree* element);
    // Category ids named between "<" and ">", separated by "|" (">/<" reads as "|").
    static std::vector<int> ParseAlternatives(const CString& text);
    // Deletes the node's first property of the type whose value is value.
    static void RemoveGapProperty(CParseTree* node, int type, int value);

    // The leaves a search works on: auxiliary traces (AUX with REF) dropped.
    static std::vector<CParseTree*> GetPhraseLeaves(CParseTree* tree);
    // The same into leaves (its room kept).
    static void FillPhraseLeaves(CParseTree* tree, std::vector<CParseTree*>& leaves);
    // Reading ids of those leaves.
    static CReadingIds GetLeafReadingIds(const std::vector<CParseTree*>& leaves);
    // The same into ids, whose lists keep their room.
    static void FillLeafReadingIds(const std::vector<CParseTree*>& leaves, CReadingIds& ids);
};

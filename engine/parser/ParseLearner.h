// Learning the parse table's decision structures from hand-checked trees:
// the checked-tree notation, the parser's tree learner, and the replay of the
// parser over a sentence that finds the actions leading to its checked tree.
#pragma once
#include "DecisionStructure.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CParserEngine;
class CParseState;
class CParseTree;
class CPostRule;
class CParserFeature;
class CCondition;

// A node of a checked tree. Inner nodes: "(CAT:ROLE,ROLE child ...)"; words:
// "text/CAT:ROLE" (a word without "/CAT" accepts any reading; an empty node
// is written "*/CAT"). In a word's text "\" escapes the next character and
// "_" stands for a space (the words of a merged phrase).
struct CCheckedTree {
    std::string category;
    std::vector<std::string> roles;  // sorted
    std::string text;                // words only
    bool word = false;
    bool empty = false;              // a node without a word (a copy)
    std::vector<CCheckedTree> children;

    // Parses the notation; false with the error text on a malformed tree.
    static bool Parse(const std::string& text, CCheckedTree& tree, std::string& error);
    // The notation (roles of the root left out when root is set).
    std::string Format(bool root = true) const;
    // The checked form of a parse tree: current readings' category names,
    // the nodes' roles, the words' own text.
    static CCheckedTree FromParseTree(const CParseTree* node);
    // Same shape, categories, roles and words; a word of this tree without a
    // category matches any category of the other's.
    bool Matches(const CCheckedTree& other, bool compareRoles = true) const;
    // Number of words (empty nodes not counted).
    int WordCount() const;
};

// One sentence of the treebank with its checked tree.
struct CTreebankEntry {
    std::string sentence;  // UTF-8, as written
    std::string treeText;  // the checked tree's notation
    int line = 0;          // line of the sentence in the file
};

// Reads a treebank: blank-line separated entries of an "S: sentence" line and
// a "T: tree" line; '#' lines are comments. False with the error text when
// the file cannot be read or an entry is malformed.
bool ReadTreebank(const std::string& path, std::vector<CTreebankEntry>& entries, std::string& error);

// The parser's tree learner: its attributes are parse-state features; it
// splits a leaf on the unused attribute with the greatest gain ratio.
class CParseDLearner : public CDecisionLearner {
public:
    // Works out which features presuppose which (CParserFeature::DependsOn).
    explicit CParseDLearner(std::vector<CFeature*> features);

    CFeature* GetFeature(int attribute) override;
    int GetAttributeIndex(CFeature* feature) override;
    void PreparePath(const std::vector<CFeature*>& path) override;
    int GetChildDepth() override { return static_cast<int>(m_path.size()); }
    // Among the unused attributes that presuppose none, or one on the path,
    // the one with the greatest gain ratio (the first on ties); an attribute
    // whose ratio is 0 brings in those that presuppose it. When none
    // separates the examples, the first unused attribute that still takes
    // more than one value; -1 when none is left. The path is first cut back
    // to the depth.
    int ChooseAttribute(CExampleSet& examples, int depth) override;

    int GetAttributeCount() const { return static_cast<int>(m_features.size()); }

private:
    std::vector<CFeature*> m_features;  // not owned
    std::vector<int> m_path;            // attribute indexes from the root
    std::vector<std::vector<int>> m_dependents;  // the attributes that presuppose each
    std::vector<bool> m_roots;                   // presupposes no other
};

// What the learner found for one treebank sentence.
struct CSentenceOutcome {
    bool built = false;       // the grammar's actions can build the checked tree
    bool parsedBefore = false;  // the table as it was parses it as checked
    std::string reason;       // why the sentence was skipped
};

// Replays the parser over treebank sentences and learns the decision list and
// the rule guards of the engine's table. The engine's table must hold the
// compiled grammar without learned structures.
class CParseLearner {
public:
    explicit CParseLearner(CParserEngine& engine);
    ~CParseLearner();
    CParseLearner(const CParseLearner&) = delete;
    CParseLearner& operator=(const CParseLearner&) = delete;

    // The language whose agreement the match features test.
    enum class Language { English, Polish };

    // Adds the learner's features to the table; the lexemes get features of
    // their own: function words at the next word and the two top entries,
    // content words at the two top entries. Polish adds the case of the top
    // entries and the next word, and tests agreement the Polish way.
    void CreateFeatures(const std::vector<int>& functionLexemes, const std::vector<int>& contentLexemes = {},
                        Language language = Language::English);

    // Replays the parse of the words (taken over) towards the checked tree
    // and keeps the decision points of the action sequence found.
    CSentenceOutcome AddSentence(std::vector<CParseTree*> words, const CCheckedTree& checked);

    // Learns the kept decision points into the decision list and the rule
    // guards. Returns the number of rules that got a guard.
    int Learn(std::ostream* log);

    // Parses the words (taken over) with the engine as it stands and tells
    // whether the result matches the checked tree; the tree found goes to
    // found when given. The translator parses at mode 0.
    static bool ParsesAsChecked(CParserEngine& engine, std::vector<CParseTree*> words, const CCheckedTree& checked,
                                std::string* found = nullptr, int mode = -1);

    int GetDecisionPointCount() const { return static_cast<int>(m_points.size()); }
    // Largest number of search steps one sentence may take.
    void SetSearchBudget(int steps) { m_budget = steps; }

private:
    struct Point;
    struct Search;

    bool Explore(Search& search, int depth, int applied, int departures);
    void Replay(Search& search);
    int ElementOf(CAction* action) const;
    CAction* KeepAction(CAction* action);
    // A guard that holds back a rule on the decision paths of its learned
    // tree, each made as specific as the examples that reached it.
    CCondition* BuildGuard(CTreeNode* tree, const std::vector<const std::vector<int>*>& vetoes) const;
    std::vector<std::pair<int, int>> Specialise(const std::vector<std::pair<int, int>>& path,
                                                const std::vector<const std::vector<int>*>& examples) const;
    // Puts each decision leaf below the further tests its examples share.
    void SpecialiseLeaves(CTreeNode** slot, std::vector<std::pair<int, int>>& path,
                          const std::vector<std::pair<CAction*, const std::vector<int>*>>& decided) const;
    std::vector<int> Evaluate();

    CParserEngine& m_engine;
    std::vector<CFeature*> m_features;     // in the table's container
    std::vector<std::unique_ptr<Point>> m_points;
    std::vector<CPostRule*> m_rules;       // the current level's rules
    std::vector<CAction*> m_actions;       // every distinct rule action
    int m_budget = 1500;
    int m_specificCount = 0;               // features a decision must repeat
};

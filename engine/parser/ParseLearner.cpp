// Learning decision structures from checked trees: the tree notation, the
// treebank reader, the gain-ratio learner and the replay of the parser that
// finds, for each sentence, the actions leading to its checked tree.
#include "ParseLearner.h"

#include "Action.h"
#include "ActionReduce.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngFeature.h"
#include "Feature.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolFeature.h"
#include "PostRule.h"
#include "Primer.h"
#include "RuleCondition.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

// ---- checked trees --------------------------------------------------------

namespace {

// Learns from sentences with checked trees when a rule should hold back and which action to take
// where no rule acts. Trees written as text and trees from the parser are both turned into
// CCheckedTree, so that one comparison serves for both. AddSentence searches depth first for
// parser steps that rebuild the checked tree, working in the engine's own parse state, and keeps
// the feature values and the right step at each state. Learn turns these points into negated
// conditions on rules and into trees of the decision list. CreateFeatures has to come before both,
// since points refer to features by index.
bool IsSpecial(char c) {
    return c == '(' || c == ')' || c == '/' || c == ':' || c == '\\' || c == '_' || c == ' ' || c == '\t';
}

// The inverse of what Word reads: a space becomes an underscore, and a real underscore or other
// separator gets a backslash. The text "a b_c" is written "a_b\_c".
std::string EscapeWord(const std::string& text) {
    // A lone "*" would read as an empty node.
    if (text == "*") return "\\*";
    std::string out;
    for (char c : text) {
        if (c == ' ') {
            out += '_';
            continue;
        }
        if (IsSpecial(c)) out += '\\';
        out += c;
    }
    return out;
}

// The first role brings the colon and later ones a comma, so MOD and PRED give ":MOD,PRED" and an
// empty list gives an empty string.
std::string JoinRoles(const std::vector<std::string>& roles) {
    std::string out;
    for (const std::string& role : roles) out += (out.empty() ? ":" : ",") + role;
    return out;
}

// Roles are sorted because Matches compares the lists element by element; the order in the
// notation then does not matter. Empty pieces are dropped, so "B,,A" gives A and B.
std::vector<std::string> SplitRoles(const std::string& text) {
    std::vector<std::string> roles;
    std::stringstream in(text);
    for (std::string role; std::getline(in, role, ',');)
        if (!role.empty()) roles.push_back(role);
    std::sort(roles.begin(), roles.end());
    return roles;
}

// A recursive reader with one position shared by its methods. A method that returns false has set
// m_error and leaves the position near the trouble, from which Read makes the column. The text is
// held by reference and must outlive the reader.
class TreeReader {
public:
    explicit TreeReader(const std::string& text) : m_text(text) {}

    bool Read(CCheckedTree& tree, std::string& error) {
        SkipBlanks();
        if (!Node(tree)) {
            error = m_error + " at column " + std::to_string(m_pos + 1);
            return false;
        }
        SkipBlanks();
        if (m_pos != m_text.size()) {
            error = "text after the tree at column " + std::to_string(m_pos + 1);
            return false;
        }
        return true;
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
    }
    bool Fail(const std::string& text) {
        m_error = text;
        return false;
    }
    // Reads "(HEAD child child ...)" or hands over to Word when no bracket opens. For "(NP:SUBJ
    // the dog)" the category is NP, the role SUBJ and the children are two words. On failure the
    // tree stays partly filled.
    bool Node(CCheckedTree& tree) {
        if (m_pos >= m_text.size()) return Fail("unexpected end of the tree");
        if (m_text[m_pos] != '(') return Word(tree);
        ++m_pos;
        std::string head;
        while (m_pos < m_text.size() && m_text[m_pos] != ' ' && m_text[m_pos] != ')') head += m_text[m_pos++];
        // Without a colon, find gives npos, and substr then takes the whole head as the category.
        const size_t colon = head.find(':');
        tree.category = head.substr(0, colon);
        if (colon != std::string::npos) tree.roles = SplitRoles(head.substr(colon + 1));
        if (tree.category.empty()) return Fail("node without a category");
        for (;;) {
            SkipBlanks();
            if (m_pos >= m_text.size()) return Fail("missing ')'");
            if (m_text[m_pos] == ')') {
                ++m_pos;
                break;
            }
            // The child is added first and filled in place, which saves a copy of the subtree.
            tree.children.emplace_back();
            if (!Node(tree.children.back())) return false;
        }
        if (tree.children.empty()) return Fail("node without children");
        return true;
    }
    // For "New_York/NOUN:SUBJ" this gives the text "New York", the category NOUN and the role
    // SUBJ. Category and roles may be left out, but the category comes first when both are there.
    bool Word(CCheckedTree& tree) {
        tree.word = true;
        // text [/CAT] [:ROLES], '\' escaping the next character of the text.
        std::string text;
        // Tells an escaped star, which is a real word, from a bare star, which is an empty node;
        // after unescaping both have the same text.
        bool escaped = false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\\') {
                if (++m_pos >= m_text.size()) return Fail("'\\' at the end");
                text += m_text[m_pos++];
                escaped = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == ')' || c == '(' || c == '/' || c == ':') break;
            text += c == '_' ? ' ' : c;
            ++m_pos;
        }
        if (text == "*" && !escaped) {
            tree.empty = true;
            text.clear();
        } else if (text.empty()) {
            return Fail("word without text");
        }
        tree.text = text;
        if (m_pos < m_text.size() && m_text[m_pos] == '/') {
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != ' ' && m_text[m_pos] != ')' && m_text[m_pos] != ':')
                tree.category += m_text[m_pos++];
            if (tree.category.empty()) return Fail("empty category after '/'");
        }
        if (m_pos < m_text.size() && m_text[m_pos] == ':') {
            ++m_pos;
            std::string roles;
            while (m_pos < m_text.size() && m_text[m_pos] != ' ' && m_text[m_pos] != ')') roles += m_text[m_pos++];
            tree.roles = SplitRoles(roles);
        }
        // An empty node has no text to be recognised by, and EntryFits looks for it by its
        // category.
        if (tree.empty && tree.category.empty()) return Fail("empty node without a category");
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace

// The tree is reset first, so nothing of an earlier use survives, whether or not the reading
// succeeds.
bool CCheckedTree::Parse(const std::string& text, CCheckedTree& tree, std::string& error) {
    tree = CCheckedTree();
    return TreeReader(text).Read(tree, error);
}

// Writes the notation that Parse reads. The root's own roles are left out, in line with the
// comparisons of whole trees, which ignore them too; the roles of all nodes below are written.
std::string CCheckedTree::Format(bool root) const {
    const std::string roleText = root ? std::string() : JoinRoles(roles);
    if (word) {
        std::string out = empty ? "*" : EscapeWord(text);
        if (!category.empty()) out += "/" + category;
        return out + roleText;
    }
    std::string out = "(" + category + roleText;
    for (const CCheckedTree& child : children) out += " " + child.Format(false);
    return out + ")";
}

// Converts a parser tree into the comparable form: category and role names instead of ids, roles
// sorted as SplitRoles sorts them, text in UTF-8. A leaf without text becomes an empty node, a
// node without a form gets an empty category, and null gives a default tree.
CCheckedTree CCheckedTree::FromParseTree(const CParseTree* node) {
    CCheckedTree tree;
    if (!node) return tree;
    for (int role : node->GetSyntRoles())
        if (role != 0) tree.roles.push_back(GetCategoryName(role).GetString());
    std::sort(tree.roles.begin(), tree.roles.end());
    tree.category = node->GetSyntForm() ? GetCategoryName(node->GetCategory()).GetString() : "";
    if (node->IsLeaf()) {
        tree.word = true;
        tree.text = platform::ToUtf8(node->GetOwnText().GetString());
        tree.empty = tree.text.empty();
        return tree;
    }
    for (const CParseTree* child : node->GetChildren()) tree.children.push_back(FromParseTree(child));
    return tree;
}

// Not symmetric: this is the checked side, whose word without a category accepts any category. A
// checked "dog" matches "dog/NOUN", while a checked "dog/NOUN" does not match "dog/VERB". The flag
// governs the roles of the top node alone; below it they are compared in every case.
bool CCheckedTree::Matches(const CCheckedTree& other, bool compareRoles) const {
    if (word != other.word || empty != other.empty) return false;
    if (compareRoles && roles != other.roles) return false;
    if (word) return (category.empty() || category == other.category) && text == other.text;
    if (category != other.category || children.size() != other.children.size()) return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i].Matches(other.children[i], true)) return false;
    return true;
}

// Empty nodes count nothing, which keeps word indexes in the tree equal to word positions in the
// sentence.
int CCheckedTree::WordCount() const {
    if (word) return empty ? 0 : 1;
    int n = 0;
    for (const CCheckedTree& child : children) n += child.WordCount();
    return n;
}

// Reads pairs of S: and T: lines. An entry ends at a blank line, at the next S: line or at the end
// of the file, and lines beginning with # are skipped. After an error in the middle, the entries
// finished before it remain in the vector.
bool ReadTreebank(const std::string& path, std::vector<CTreebankEntry>& entries, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    entries.clear();
    CTreebankEntry current;
    int number = 0;
    // Closes the pending entry. Nothing pending is fine, so several blank lines in a row do no
    // harm; half an entry is an error reported at the line of its sentence.
    auto flush = [&]() -> bool {
        if (current.sentence.empty() && current.treeText.empty()) return true;
        if (current.sentence.empty() || current.treeText.empty()) {
            error = path + ":" + std::to_string(current.line) + ": an entry needs an S: and a T: line";
            return false;
        }
        entries.push_back(current);
        current = CTreebankEntry();
        return true;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there and would become part of the sentence or tree.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            if (!flush()) return false;
            continue;
        }
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("S: ", 0) == 0) {
            if (!flush()) return false;
            current.sentence = line.substr(3);
            current.line = number;
        } else if (line.rfind("T: ", 0) == 0 && !current.sentence.empty() && current.treeText.empty()) {
            // Reached only with a sentence pending and no tree yet; a second T: line or one
            // without a sentence is reported below.
            current.treeText = line.substr(3);
        } else {
            error = path + ":" + std::to_string(number) + ": expected 'S: sentence' or 'T: tree'";
            return false;
        }
    }
    // The last entry need not be followed by a blank line.
    return flush();
}

// ---- the learner ----------------------------------------------------------

CFeature* CParseDLearner::GetFeature(int attribute) {
    return attribute >= 0 && attribute < GetAttributeCount() ? m_features[attribute] : nullptr;
}

int CParseDLearner::GetAttributeIndex(CFeature* feature) {
    for (int i = 0; i < GetAttributeCount(); ++i)
        if (m_features[i] == feature) return i;
    return -1;
}

// A feature that is not among the attributes becomes -1 and keeps its place, so that positions on
// the path still equal depths in the tree.
void CParseDLearner::PreparePath(const std::vector<CFeature*>& path) {
    m_path.clear();
    for (CFeature* feature : path) m_path.push_back(GetAttributeIndex(feature));
}

CParseDLearner::CParseDLearner(std::vector<CFeature*> features) : m_features(std::move(features)) {
    // Dependencies from the pairwise tests of the features: a feature whose
    // value presupposes another's waits until that one is used or tells
    // nothing.
    const int n = GetAttributeCount();
    // If feature 2 depends on feature 0, m_dependents[0] holds 2 and m_roots[2] is false. A
    // feature that is no parser feature is not asked for its dependencies and stays a root.
    m_dependents.assign(n, {});
    m_roots.assign(n, true);
    for (int a = 0; a < n; ++a) {
        auto* feature = DYNAMIC_DOWNCAST(CParserFeature, m_features[a]);
        if (!feature) continue;
        for (int b = 0; b < n; ++b)
            if (a != b && feature->DependsOn(m_features[b])) {
                m_dependents[b].push_back(a);
                m_roots[a] = false;
            }
    }
}

// Returns the attribute to split the examples on and puts it on the path, or -1 when no unused
// feature takes two different values among them.
int CParseDLearner::ChooseAttribute(CExampleSet& examples, int depth) {
    // Entries from this depth on belong to branches that are already finished. With the path 4, 7,
    // 2 and depth 1, only 4 remains.
    if (depth >= 0 && depth < static_cast<int>(m_path.size())) m_path.resize(depth);
    const int n = GetAttributeCount();
    auto used = [this](int a) { return std::find(m_path.begin(), m_path.end(), a) != m_path.end(); };
    // Candidates: the features that presuppose nothing, and those whose
    // presupposed feature is on the path; one that tells nothing here (ratio
    // 0) brings in the features that presuppose it.
    std::vector<int> candidates;
    std::vector<bool> queued(n, false);
    // The queued flags let each feature in once, which also ends the loop below if features should
    // depend on each other in a circle.
    auto queue = [&](int a) {
        if (!queued[a] && !used(a)) {
            queued[a] = true;
            candidates.push_back(a);
        }
    };
    for (int a = 0; a < n; ++a)
        if (m_roots[a]) queue(a);
    for (int a : m_path)
        if (a >= 0 && a < n)
            for (int dependent : m_dependents[a]) queue(dependent);
    int best = -1;
    double bestRatio = 0.0;
    // Goes by index because queue may append to the vector during the loop; the added features are
    // then rated in the same pass.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int a = candidates[i];
        const double ratio = GetGainRatio(examples, a);
        // Only a strictly better ratio replaces the best, so among equals the feature queued first
        // wins. As the best starts at 0, a ratio of 0 is not chosen here.
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = a;
        } else if (ratio <= 0.0) {
            for (int dependent : m_dependents[a]) queue(dependent);
        }
    }
    // No candidate separates the examples: the first unused feature that
    // still takes more than one value.
    for (int a = 0; a < n && best < 0; ++a) {
        if (used(a)) continue;
        for (int i = 1; i < examples.GetCount(); ++i)
            if (examples.GetAt(i)->GetValue(a) != examples.GetAt(0)->GetValue(a)) {
                best = a;
                break;
            }
    }
    if (best >= 0) m_path.push_back(best);
    return best;
}

// ---- replay ---------------------------------------------------------------

namespace {

// Builds a path to a stack entry (negative, -1 being the top) or a waiting word (positive, 1 being
// the next). A role other than 0 adds a step from there to the part with that role.
CPath* PositionPath(int position, int role = 0) {
    auto* path = new CPath;
    path->SetPrimer(new CPosPrimer(position));
    if (role) path->AddStep(new CPRoleFunct(role));
    return path;
}

// Makes a deep copy by writing the feature to memory and reading it back, which keeps its actual
// class without a clone method. The caller gets a new object.
CFeature* CloneFeature(CFeature* feature) {
    CMemFile file(1024);
    {
        // The storing archive is closed and gone before the file is rewound, since its buffer
        // reaches the file only on closing.
        CArchive ar(&file, CArchive::store, 4096);
        ar.WriteObject(feature);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    return static_cast<CFeature*>(ar.ReadObject(RUNTIME_CLASS(CFeature)));
}

// AddSentence tries 0 departures, then 1, and so on up to this number.
constexpr int kMaxDepartures = 4;

// An inner node of the checked tree with the word indexes that it and its children start at. It
// points into the checked tree, which must outlive it.
struct TargetNode {
    const CCheckedTree* node;
    int start;
    std::vector<int> childStarts;  // word index where each child begins
};

// Numbers the words from left to right and lists the inner nodes, parents first. For "(S (NP the
// dog) barks)" the S node starts at 0 with children at 0 and 2, the NP at 0 with children at 0 and
// 1, and next ends at 3.
void IndexTarget(const CCheckedTree& tree, int& next, std::vector<TargetNode>& nodes,
                 std::vector<const CCheckedTree*>& words) {
    TargetNode entry{&tree, next, {}};
    if (tree.word) {
        if (!tree.empty) {
            words.push_back(&tree);
            ++next;
        }
        return;
    }
    // The recursion grows the vector, so the entry is reached again by index and not by reference.
    const size_t self = nodes.size();
    nodes.push_back(entry);
    for (const CCheckedTree& child : tree.children) {
        nodes[self].childStarts.push_back(next);
        IndexTarget(child, next, nodes, words);
    }
}

// Uses the same test for emptiness as FromParseTree, a leaf without text of its own, so the count
// can be compared with that of the checked tree.
int CountEmpty(const CParseTree* node) {
    if (node->IsLeaf()) return node->GetOwnText().IsEmpty() ? 1 : 0;
    int n = 0;
    for (const CParseTree* child : node->GetChildren()) n += CountEmpty(child);
    return n;
}

int CountEmpty(const CCheckedTree& tree) {
    if (tree.word) return tree.empty ? 1 : 0;
    int n = 0;
    for (const CCheckedTree& child : tree.children) n += CountEmpty(child);
    return n;
}

// Shifting out is kept apart: it is neither tried as a rule's effect nor offered as a right
// action.
bool IsShiftOut(const CAction* action) { return dynamic_cast<const CShiftOutAction*>(action) != nullptr; }

} // namespace

// One state on the way to a checked tree. The values stand in the order of the features; keep
// stays -1 when none of the matching rules would have taken the right step.
struct CParseLearner::Point {
    std::vector<int> values;
    std::vector<CPostRule*> matching;  // the rules that matched, in order
    int keep = -1;                     // the first of them whose step is the right one
    std::unique_ptr<CAction> oracle;   // the right action; null: shift (or end) as without one
};

// What one sentence's search shares across its recursion. The path only borrows its actions: they
// belong to rules or to candidates in the Explore calls still open, so an entry must be popped
// before its candidate goes.
struct CParseLearner::Search {
    const CCheckedTree* checked = nullptr;
    std::vector<TargetNode> nodes;
    std::vector<const CCheckedTree*> checkedWords;
    std::vector<std::unique_ptr<Point>> points;  // collected from the end
    std::vector<CParseTree*> words;              // the sentence's words, untouched
    std::vector<CAction*> path;                  // the steps taken so far (null: shift)
    int bound = 0;
    int steps = 0;
    int empties = 0;  // empty nodes of the checked tree
    bool exhausted = false;
};

// The parse state after the steps taken so far: the words queued again and
// every step repeated (co-indexed nodes keep a copy from being made any
// other way).
void CParseLearner::Replay(Search& search) {
    // No undo exists here; going back means building the state again from the words. The cost
    // grows with the length of the path, which is why Explore skips this call when nothing
    // changed.
    CParseState& state = m_engine.m_state;
    state.Clear();
    int position = 1;
    for (CParseTree* word : search.words)
        if (state.InsertAt(word->Clone(), position, TRUE)) ++position;
    m_engine.m_nCurrentLevel = 0;
    for (CAction* step : search.path) {
        if (!step) {
            m_engine.ShiftInput();
            continue;
        }
        std::unique_ptr<CAction> copy(CloneAction(step));
        ApplyAction(copy.get(), &state, true);
    }
}

// Takes the rules of level 0 as those that can be guarded. The final rules lend their actions to
// the search but are not in m_rules, so Learn gives them no guard.
CParseLearner::CParseLearner(CParserEngine& engine) : m_engine(engine) {
    for (CPostRule* rule : engine.GetTable().GetLevel(0))
        if (rule) m_rules.push_back(rule);
    // Every action a rule can take may be the right one where its rule does
    // not match; each distinct action once, in rule order.
    auto addAction = [this](CAction* action) {
        if (!action || IsShiftOut(action)) return;
        for (CAction* held : m_actions)
            if (ActionsEqual(held, action)) return;
        m_actions.push_back(action);
    };
    for (CPostRule* rule : m_rules) addAction(rule->GetAction());
    for (CPostRule* rule : engine.GetFinalRules())
        if (rule) addAction(rule->GetAction());
}

// Defined here, where Point is a complete type, since destroying the points needs its definition.
CParseLearner::~CParseLearner() = default;

// The order of creation fixes each feature's index in the points and in the learned paths. Before
// the lexeme features there are 100 for English and 103 for Polish; ten rule lexemes at three
// positions add 30, so m_specificCount would be 130 for English.
void CParseLearner::CreateFeatures(const std::vector<int>& lexemes, const std::vector<int>& contentLexemes,
                                   Language language) {
    CFeatureCont& container = m_engine.GetFeatures();
    // Each feature goes into the engine's container and into m_features, which gives it its index.
    auto add = [&](CFeature* feature) {
        container.Add(feature);
        m_features.push_back(feature);
    };
    // Which kind of word or phrase stands at a position, at several depths
    // of the category hierarchy.
    const int roots[] = {ID_SYNT_ELEM, ID_NOUN, ID_NOUN1, ID_VERB, ID_AUX, ID_ADJ, ID_ADJ1,
                         ID_DET, ID_DET1, ID_ADV, ID_ADV1, ID_CONJ, ID_DELIM};
    // Negative positions look down the stack from its top, positive ones ahead into the waiting
    // words.
    const int positions[] = {-1, -2, -3, 1, 2};
    for (int position : positions)
        for (int root : roots) {
            auto* feature = new CSyntFeature;
            feature->SetPath(PositionPath(position));
            feature->SetRoot(root);
            add(feature);
        }
    // What lies deeper on the stack (a verb before a coordination).
    for (int root : {ID_SYNT_ELEM, ID_VERB, ID_NOUN}) {
        auto* feature = new CSyntFeature;
        feature->SetPath(PositionPath(-4));
        feature->SetRoot(root);
        add(feature);
    }
    // Number of the top entry and of the next two words ("that conditions",
    // "the shows start").
    for (int position : {-1, -2, 1, 2}) {
        auto* feature = new CMorphFeature;
        feature->SetPath(PositionPath(position));
        feature->SetAttributeKey(ID_NUMBER);
        feature->SetRoot(ID_F_NUMBER);
        add(feature);
    }
    // Agreement of a noun with the verb reading of what follows it ("the bus
    // stops" against "the tourist season"), and of an auxiliary with the
    // verb after it: the match features tell a reduction the words agree.
    auto match = [&](CTwoPathFeature* feature, int first, int second) {
        feature->SetPath(PositionPath(first));
        feature->SetSecondPath(PositionPath(second));
        add(feature);
    };
    if (language == Language::Polish) {
        // The relation two neighbours can enter (agreement of adjective and
        // noun, of subject and verb, government of a preposition's case).
        match(new CPolBaseMatchFeature, -1, 1);
        match(new CPolBaseMatchFeature, -2, -1);
        match(new CPolBaseMatchFeature, -3, -1);
        // The case of the top entries and of the next word.
        for (int position : {-1, -2, 1}) {
            auto* feature = new CMorphFeature;
            feature->SetPath(PositionPath(position));
            feature->SetAttributeKey(ID_CASE);
            feature->SetRoot(ID_F_CASE);
            add(feature);
        }
    } else {
        match(new CNpVpMatchFeature, -1, 1);
        match(new CNpVpMatchFeature, -2, -1);
        match(new CEngCompVMatchFeature, -1, 1);
    }
    // The readings a word still offers.
    const int offered[] = {ID_VERB, ID_NOUN, ID_ADJ, ID_ADV, ID_PREP, ID_CONJ, ID_DET, ID_PART};
    for (int position : {1, 2})
        for (int category : offered) {
            auto* feature = new CSyntpFeature;
            feature->SetPath(PositionPath(position));
            feature->SetTestedValue(category);
            add(feature);
        }
    // The verb form of the top entries and the next word.
    for (int position : {-1, -2, 1}) {
        auto* feature = new CMorphFeature;
        feature->SetPath(PositionPath(position));
        feature->SetAttributeKey(ID_VB_FORM);
        feature->SetRoot(ID_F_VB_FORM);
        add(feature);
    }
    // Whether the top phrases already have an object, a subject, a modifier.
    for (int position : {-1, -2})
        for (int role : {ID_OBJ, ID_SUBJ, ID_MOD}) {
            auto* feature = new CSyntpFeature;
            feature->SetPath(PositionPath(position, role));
            feature->SetTestedValue(0);
            add(feature);
        }
    // The words the rules tell apart.
    for (int position : {1, -1, -2})
        for (int lexeme : lexemes) {
            auto* feature = new CClasspFeature;
            feature->SetPath(PositionPath(position));
            feature->SetTestedValue(lexeme);
            add(feature);
        }
    // The features after this point generalise: a learned decision does not
    // have to repeat their values (see Specialise).
    m_specificCount = static_cast<int>(m_features.size());
    // Content words are tested only on the two top stack entries. Specialise does not add these
    // tests, so a decision is not tied to the words it was learned from.
    for (int position : {-1, -2})
        for (int lexeme : contentLexemes) {
            auto* feature = new CClasspFeature;
            feature->SetPath(PositionPath(position));
            feature->SetTestedValue(lexeme);
            add(feature);
        }
}

// Reads the state as it stands, so Explore calls it before any trial action changes that state.
std::vector<int> CParseLearner::Evaluate() {
    std::vector<int> values;
    values.reserve(m_features.size());
    for (CFeature* feature : m_features) values.push_back(EvaluateFeature(feature, &m_engine.m_state));
    return values;
}

// Parses the words with the engine as it is now and compares the outcome, leaving the root's roles
// aside. Without a result it returns false and does not touch found.
bool CParseLearner::ParsesAsChecked(CParserEngine& engine, std::vector<CParseTree*> words,
                                    const CCheckedTree& checked, std::string* found, int mode) {
    CParseTree* result = nullptr;
    engine.Parse(words, result, mode);
    if (!result) return false;
    const CCheckedTree tree = CCheckedTree::FromParseTree(result);
    // The tree is deleted from its root, as the result may hang below it. The checked form was
    // copied out before and stays usable.
    delete result->GetRoot();
    if (found) *found = tree.Format();
    return checked.Matches(tree, false);
}

namespace {

// Whether a stack entry (starting at word index start) can still become part
// of the checked tree: a word in its place with its category, or a node whose
// children are a run of a checked node's children, complete.
bool EntryFits(const CCheckedTree& entry, int start, const std::vector<TargetNode>& nodes,
               const std::vector<const CCheckedTree*>& words) {
    if (entry.word) {
        if (entry.empty) {
            // An empty node has no word position, so an empty child of the same category anywhere
            // in the checked tree is enough. Explore limits their number separately.
            for (const TargetNode& target : nodes)
                for (const CCheckedTree& child : target.node->children)
                    if (child.empty && child.category == entry.category) return true;
            return false;
        }
        if (start < 0 || start >= static_cast<int>(words.size())) return false;
        // The checked word stands on the left, because only that side may leave its category open.
        return words[start]->Matches(entry, false);
    }
    const size_t m = entry.children.size();
    for (const TargetNode& target : nodes) {
        const CCheckedTree& node = *target.node;
        if (node.category != entry.category || node.children.size() < m) continue;
        // Slides a window of the entry's length over the checked children. If these start at 0, 1,
        // 3 and 4, an entry of two children starting at word 1 is compared with the second and
        // third. The entry's own roles are not compared; those of its children are.
        for (size_t i = 0; i + m <= node.children.size(); ++i) {
            // An empty child starts at the same index as the child after it, so more than one
            // window can have the right start, and the loop goes on after a mismatch.
            if (target.childStarts[i] != start) continue;
            bool all = true;
            for (size_t k = 0; k < m && all; ++k) all = node.children[i + k].Matches(entry.children[k], true);
            if (all) return true;
        }
    }
    return false;
}

// Whether a reduction over positional primers can yield a node that fits the
// checked tree, worked out on the checked forms of the stack entries without
// touching the parse state. True when the action is of another kind.
bool ReductionMayFit(const CAction* action, CParseState& state, const std::vector<TargetNode>& nodes,
                     const std::vector<const CCheckedTree*>& words) {
    const auto* reduce = dynamic_cast<const CReduceAction*>(action);
    // True means no more than that the action has to be tried; adjoining is not worked out here.
    if (!reduce || dynamic_cast<const CAdjoinAction*>(action)) return true;
    const std::vector<CPrimerEntry>& primers = reduce->GetPrimers();
    if (primers.empty()) return false;
    std::vector<int> positions;
    for (const CPrimerEntry& entry : primers) {
        const auto* position = dynamic_cast<const CPosPrimer*>(entry.GetPrimer());
        // A primer that finds its entry in another way than by position leaves the question open.
        if (!position) return true;
        positions.push_back(position->GetPosition());
    }
    const int count = state.GetStackCount();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Each position must name an existing stack entry, and together they must rise: -3, -2, -1
        // passes, while -1, -2 does not. From here on the first position is the lowest entry of
        // the reduction.
        if (positions[i] >= 0 || -positions[i] > count) return false;
        if (i > 0 && positions[i] <= positions[i - 1]) return false;
    }
    // Word index where the lowest reduced entry starts.
    int start = 0;
    // Adds up the words of the entries below the reduction. With four entries and -2 as the first
    // position, those at -4 and -3 are counted.
    for (int i = count; i > -positions.front(); --i) start += CCheckedTree::FromParseTree(state.GetAt(-i)).WordCount();
    std::vector<CCheckedTree> parts;
    // The entry with the role ID_SAME, to which the others are attached; -1 when a new node is
    // made from all of them.
    int host = -1;
    for (size_t i = 0; i < primers.size(); ++i) {
        CCheckedTree part = CCheckedTree::FromParseTree(state.GetAt(positions[i]));
        const std::vector<int>& roles = primers[i].GetRoles();
        if (!roles.empty() && roles.front() == ID_SAME) host = static_cast<int>(i);
        else
            for (int role : roles) part.roles.push_back(GetCategoryName(role).GetString());
        std::sort(part.roles.begin(), part.roles.end());
        parts.push_back(std::move(part));
    }
    CCheckedTree result;
    // A host that is already a phrase keeps its category and takes the other parts as children on
    // the side where they stood. A host that is the only primer is left to the real trial.
    if (host >= 0 && (primers.size() == 1 || !parts[host].word)) {
        if (primers.size() == 1) return true;
        result = parts[host];
        std::vector<CCheckedTree> before(parts.begin(), parts.begin() + host);
        std::vector<CCheckedTree> after(parts.begin() + host + 1, parts.end());
        result.children.insert(result.children.begin(), before.begin(), before.end());
        result.children.insert(result.children.end(), after.begin(), after.end());
    } else {
        // A word cannot take children, so it goes under a new node as one child among the parts,
        // with the role PRED.
        if (host >= 0) {
            parts[host].roles.push_back("PRED");
            std::sort(parts[host].roles.begin(), parts[host].roles.end());
        }
        result.word = false;
        int headIndex = host;
        for (size_t i = 0; i < primers.size() && headIndex < 0; ++i)
            for (int role : primers[i].GetRoles())
                if (role == ID_PRED) headIndex = static_cast<int>(i);
        // A category named by the action counts first. Otherwise the new node takes that of its
        // head, which is the host or else the first entry with the role ID_PRED.
        int category = reduce->GetCategory();
        if (!category && headIndex >= 0) category = state.GetAt(positions[headIndex])->GetCategory();
        result.category = GetCategoryName(category).GetString();
        result.children = parts;
    }
    return EntryFits(result, start, nodes, words);
}

// Whether shifting the next word with the reading of the category (the
// first reading for 0) puts the checked word's category on the stack.
bool ShiftMayFit(const CAction* action, CParseState& state, const std::vector<const CCheckedTree*>& words) {
    // Like ReductionMayFit, this answers true whenever it cannot tell, as with an entry that is no
    // leaf or has no readings.
    CParseTree* word = state.GetAt(1);
    if (!word || word->GetSyntForms().empty() || !word->IsLeaf()) return true;
    int start = 0;
    // All words on the stack come before the next one, so their number is its index among the
    // checked words.
    for (int i = state.GetStackCount(); i >= 1; --i) start += CCheckedTree::FromParseTree(state.GetAt(-i)).WordCount();
    if (start >= static_cast<int>(words.size())) return false;
    const std::string& wanted = words[start]->category;
    // A checked word without a category accepts any reading.
    if (wanted.empty()) return true;
    const CSyntForm* reading = word->GetSyntForms().front();
    if (const auto* shift = dynamic_cast<const CShiftInAction*>(action)) {
        reading = nullptr;
        // The first reading under the action's id, by category or by lexeme, is taken as the one
        // shifted; when there is none, the step is left out.
        for (const CSyntForm* r : word->GetSyntForms())
            if (IsCategoryA(r->GetCategory(), shift->GetId()) || IsCategoryA(r->GetLexemeId(), shift->GetId())) {
                reading = r;
                break;
            }
        if (!reading) return false;
    } else if (action) {
        return true;
    }
    return wanted == GetCategoryName(reading->GetCategory()).GetString();
}

} // namespace

// Takes over the words and deletes them on each way out. The trial parse gets clones, because the
// search needs the words again for every replay. Points are added only when the tree was rebuilt,
// so a failed sentence leaves none behind.
CSentenceOutcome CParseLearner::AddSentence(std::vector<CParseTree*> words, const CCheckedTree& checked) {
    CSentenceOutcome outcome;
    std::vector<CParseTree*> copies;
    for (CParseTree* word : words) copies.push_back(word->Clone());
    outcome.parsedBefore = ParsesAsChecked(m_engine, copies, checked);

    CParseState& state = m_engine.m_state;
    m_engine.m_nMode = -1;
    Search search;
    search.checked = &checked;
    search.words = std::move(words);
    // Queues the words once before the search, so that the count below and the bound see the input
    // as the parser holds it.
    Replay(search);
    int next = 0;
    IndexTarget(checked, next, search.nodes, search.checkedWords);
    search.empties = CountEmpty(checked);
    auto release = [&search]() {
        for (CParseTree* word : search.words) delete word;
        search.words.clear();
    };
    int inputWords = 0;
    for (int i = 1; i <= state.GetInputCount(); ++i) inputWords += CCheckedTree::FromParseTree(state.GetAt(i)).WordCount();
    // With different word numbers no index in the checked tree could be relied on, so the sentence
    // is given up with a reason.
    if (next != inputWords) {
        outcome.reason = "the checked tree has " + std::to_string(next) + " words, the sentence " +
                         std::to_string(inputWords);
        state.Clear();
        release();
        return outcome;
    }
    // The bound covers applied actions, not shifts; Explore limits the total depth by a looser
    // number made from it.
    search.bound = CParserEngine::kStepsPerWordAndLevel * state.GetInputCount() * m_engine.GetLevelCount();
    // Fewest departures from the parser's own choices first.
    for (int departures = 0; departures <= kMaxDepartures && !outcome.built && !search.exhausted; ++departures) {
        // Each round starts from an empty path. The step counter is not reset, so the budget is
        // shared by all rounds of the sentence.
        search.path.clear();
        search.points.clear();
        Replay(search);
        outcome.built = Explore(search, 0, 0, departures);
    }
    state.Clear();
    state.ClearLexemes();
    release();
    if (!outcome.built) {
        outcome.reason = search.exhausted ? "search budget used up" : "the grammar's actions cannot build the tree";
        return outcome;
    }
    // The points were added while the recursion returned, the last step first; going backwards
    // restores the order of the parse.
    for (auto it = search.points.rbegin(); it != search.points.rend(); ++it) m_points.push_back(std::move(*it));
    return outcome;
}

// Expects the state to be that of the path replayed. Returns true once a continuation reaches the
// checked tree, with a point stored for each state on the way. On an ordinary failure each tried
// step has been undone, so the caller finds nothing of it left on the path. The applied count
// leaves out shifts, and departures is what remains of the allowance.
bool CParseLearner::Explore(Search& search, int depth, int applied, int departures) {
    CParseState& state = m_engine.m_state;
    if (++search.steps > m_budget) {
        search.exhausted = true;
        return false;
    }
    // Shifts are not held by the bound, so the depth gets its own limit: a bound of 40 with 10
    // words allows 80 + 20 + 8 = 108 steps.
    if (depth > 2 * search.bound + 2 * static_cast<int>(search.words.size()) + 8) return false;

    auto point = std::make_unique<Point>();
    point->values = Evaluate();

    // The rules that match, and what each would do if it were the first:
    // its action, or (when the action fails) a shift.
    std::vector<CAction*> effects;
    for (CPostRule* rule : m_rules) {
        if (!rule->Match(&state, -1) || IsShiftOut(rule->GetAction())) continue;
        point->matching.push_back(rule);
        // The trial works on a copy, so the rule's own action is not the object applied. Effects
        // get one entry per matching rule, in the same order, and the search for keep below
        // depends on that.
        std::unique_ptr<CAction> trial(CloneAction(rule->GetAction()));
        const int code = ApplyAction(trial.get(), &state, true);
        effects.push_back(code == kActionApplied ? rule->GetAction() : nullptr);
        // A failing action leaves the state as it was.
        if (code == kActionApplied) Replay(search);
    }

    // Candidates, the parser's own choice first.
    struct Candidate {
        // The pointer is borrowed from a rule or from m_actions, except for shifts made for other
        // readings, which are held in owned.
        CAction* action;  // null: shift the next word (end the parse when there is none)
        std::unique_ptr<CAction> owned;
    };
    std::vector<Candidate> candidates;
    auto has = [&](const CAction* action) {
        for (const Candidate& c : candidates)
            if ((!c.action && !action) || (c.action && action && ActionsEqual(c.action, action))) return true;
        return false;
    };
    // Takes over owned in either case and deletes it when an equal step is already listed.
    auto addCandidate = [&](CAction* action, CAction* owned = nullptr) {
        if (has(action)) {
            delete owned;
            return;
        }
        candidates.push_back({action, std::unique_ptr<CAction>(owned)});
    };
    // With a first rule whose action fails and a second that applies, the effects are null and B:
    // the parser's own choice is the shift, and B comes after it as a departure.
    addCandidate(effects.empty() ? nullptr : effects.front());
    for (CAction* effect : effects)
        if (effect) addCandidate(effect);
    addCandidate(nullptr);
    if (CParseTree* word = state.GetAt(1)) {
        // Shifting the word with another of its readings.
        const std::vector<CSyntForm*>& readings = word->GetSyntForms();
        // The first reading is what a plain shift takes already, so the alternatives begin with
        // the second.
        for (size_t i = 1; i < readings.size(); ++i) {
            const int category = readings[i]->GetCategory();
            if (category == readings.front()->GetCategory()) continue;
            auto* shift = new CShiftInAction(category);
            // A shift by category takes the first reading under it. If an earlier reading also
            // falls under this category, that one would be shifted instead, and the lexeme id is
            // used to name the reading.
            bool reached = false;
            for (CSyntForm* reading : readings)
                if (IsCategoryA(reading->GetCategory(), category)) {
                    reached = reading == readings[i];
                    break;
                }
            if (!reached) {
                delete shift;
                shift = new CShiftInAction(readings[i]->GetLexemeId());
            }
            addCandidate(shift, shift);
        }
    }
    for (CAction* action : m_actions) addCandidate(action);

    for (Candidate& candidate : candidates) {
        // Every step but the parser's own choice departs from it.
        if (&candidate != &candidates.front() && departures <= 0) break;
        bool ok = false;
        bool finished = false;
        // Assumes that the state was touched; only an action that failed clears this. When in
        // doubt the replay below is made, as the next candidate needs the state unchanged.
        bool changed = true;
        int nextApplied = applied;
        // Steps that cannot fit are left without trying them.
        if (state.GetInputCount() > 0 && (!candidate.action || dynamic_cast<CShiftInAction*>(candidate.action)) &&
            !ShiftMayFit(candidate.action, state, search.checkedWords))
            continue;
        if (candidate.action && !ReductionMayFit(candidate.action, state, search.nodes, search.checkedWords)) continue;
        if (!candidate.action) {
            if (state.GetInputCount() > 0) {
                m_engine.ShiftInput();
                ok = true;
            } else {
                // The end: the final rules and the closing action, as the parser does.
                m_engine.FlushInputAndReduce();
                // The parse counts as finished when the closing action leaves no input and a
                // single entry that matches the checked tree. Otherwise ok stays false and this
                // candidate is given up.
                CDoneAction done;
                done.Apply(&state, true);
                if (state.GetInputCount() == 0 && state.GetStackCount() == 1 &&
                    search.checked->Matches(CCheckedTree::FromParseTree(state.GetAt(-1)), false))
                    finished = true;
            }
        } else {
            std::unique_ptr<CAction> copy(CloneAction(candidate.action));
            changed = ApplyAction(copy.get(), &state, true) == kActionApplied;
            // Only an action that applied is counted. One beyond the bound is refused although it
            // changed the state, so changed stays true and the state is rebuilt.
            ok = changed && ++nextApplied <= search.bound;
        }
        if (ok) {
            // Every stack entry must still fit the checked tree, with no more
            // empty nodes than it has.
            int empties = 0;
            // EntryFits would accept the same empty node again and again, so the total is held to
            // that of the checked tree.
            for (int i = state.GetStackCount(); i >= 1; --i) empties += CountEmpty(state.GetAt(-i));
            ok = empties <= search.empties;
            int start = 0;
            // Goes from the bottom of the stack to its top, which is the order of the sentence, so
            // start is the index of each entry's first word.
            for (int i = state.GetStackCount(); i >= 1 && ok; --i) {
                const CCheckedTree entry = CCheckedTree::FromParseTree(state.GetAt(-i));
                ok = EntryFits(entry, start, search.nodes, search.checkedWords);
                start += entry.WordCount();
            }
        }
        // The path must hold this step during the deeper call, whose replays repeat it, and must
        // lose it again before the next candidate.
        if (ok && !finished) search.path.push_back(candidate.action);
        const bool found = finished || (ok && Explore(search, depth + 1, nextApplied, departures - (&candidate != &candidates.front())));
        if (ok && !finished) search.path.pop_back();
        if (found) {
            // The right step here.
            if (candidate.action) point->oracle.reset(CloneAction(candidate.action));
            // Finds the first matching rule whose effect equals the right step. A rule whose
            // action fails counts as right when shifting was right, since the parser then shifts
            // anyway.
            for (size_t i = 0; i < effects.size() && point->keep < 0; ++i)
                if ((!effects[i] && !candidate.action) ||
                    (effects[i] && candidate.action && ActionsEqual(effects[i], candidate.action)))
                    point->keep = static_cast<int>(i);
            search.points.push_back(std::move(point));
            return true;
        }
        // The state is left as it is, because AddSentence ends the search and clears it.
        if (search.exhausted) return false;
        if (changed) Replay(search);
    }
    return false;
}

// The position in the list of the first element that covers this kind of action. It returns -1 for
// an action that is no parser action or that no element covers, which Learn treats like a plain
// shift.
int CParseLearner::ElementOf(CAction* action) const {
    auto* parserAction = dynamic_cast<CParserAction*>(action);
    if (!parserAction) return -1;
    int index = 0;
    for (const CListStructureElem* elem = m_engine.GetDecisions().GetList().GetFirst(); elem;
         elem = elem->GetNext(), ++index)
        if (parserAction->IsKind(elem->GetPredicate())) return index;
    return -1;
}

// The oracle belongs to its point, so a learned leaf is given an action kept by the engine's
// container instead.
CAction* CParseLearner::KeepAction(CAction* action) { return m_engine.GetActions().Add(CloneAction(action)); }

// The result begins with the path itself and has the further tests after it; SpecialiseLeaves
// relies on this. With the path (3,1) and two examples that share 5 for attribute 0 but differ in
// attribute 1, the result is (3,1), (0,5).
std::vector<std::pair<int, int>> CParseLearner::Specialise(const std::vector<std::pair<int, int>>& path,
                                                           const std::vector<const std::vector<int>*>& examples) const {
    // The examples that follow the path, and every further structural value
    // they all share: a learned decision then acts only where the parse looks
    // as it did in all of them, not wherever the few tests of the path hold.
    std::vector<const std::vector<int>*> reached;
    for (const std::vector<int>* values : examples) {
        bool all = true;
        for (const auto& [attribute, value] : path) all = all && (*values)[attribute] == value;
        if (all) reached.push_back(values);
    }
    std::vector<std::pair<int, int>> tests = path;
    // Without an example on this path there is nothing to share, and the path is returned as it
    // is.
    if (reached.empty()) return tests;
    for (int a = 0; a < m_specificCount; ++a) {
        // An attribute on the path already has its value fixed.
        if (std::any_of(path.begin(), path.end(), [a](const auto& test) { return test.first == a; })) continue;
        const int value = (*reached.front())[a];
        if (std::all_of(reached.begin(), reached.end(), [&](const std::vector<int>* v) { return (*v)[a] == value; }))
            tests.emplace_back(a, value);
    }
    return tests;
}

namespace {

int AttributeOf(const std::vector<CFeature*>& features, CFeature* feature) {
    for (size_t i = 0; i < features.size(); ++i)
        if (features[i] == feature) return static_cast<int>(i);
    return -1;
}

} // namespace

// Turns the decision leaves, each a place to hold back, into a condition that is true where none
// of them is reached: paths P and Q become not (P or Q). Returns null when the tree has no such
// leaf; otherwise the caller gets a new condition.
CCondition* CParseLearner::BuildGuard(CTreeNode* tree, const std::vector<const std::vector<int>*>& vetoes) const {
    // Every path to a decision leaf is one conjunction of feature values.
    std::vector<std::vector<std::pair<int, int>>> paths;
    std::vector<std::pair<int, int>> path;
    // A lambda cannot name itself, so it is passed to itself for the recursion. The path grows and
    // shrinks with the descent.
    auto walk = [&](auto& self, CTreeNode* node) -> void {
        if (auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, node)) {
            if (leaf->GetKind() == CTreeLeaf::kindDecision) paths.push_back(Specialise(path, vetoes));
            return;
        }
        auto* structure = DYNAMIC_DOWNCAST(CTreeStructure, node);
        if (!structure) return;
        for (int i = 0; i < structure->GetEdgeCount(); ++i) {
            path.emplace_back(AttributeOf(m_features, structure->GetFeature()), structure->GetEdge(i).m_value);
            self(self, structure->GetEdge(i).m_child);
            path.pop_back();
        }
    };
    walk(walk, tree);
    if (paths.empty()) return nullptr;
    auto* none = new CComboOrCond;
    for (const auto& conjunction : paths) {
        auto* all = new CComboAndCond;
        for (const auto& [attribute, value] : conjunction)
            all->AddSubCondition(new CFeatureCond(value, CloneFeature(m_features[attribute])));
        none->AddSubCondition(all);
    }
    none->SetNegated(true);
    return none;
}

// Works on slots, so that a leaf can be replaced in its parent. The path is the same on return as
// on entry.
void CParseLearner::SpecialiseLeaves(CTreeNode** slot, std::vector<std::pair<int, int>>& path,
                                     const std::vector<std::pair<CAction*, const std::vector<int>*>>& decided) const {
    if (auto* structure = DYNAMIC_DOWNCAST(CTreeStructure, *slot)) {
        for (int i = 0; i < structure->GetEdgeCount(); ++i) {
            path.emplace_back(AttributeOf(m_features, structure->GetFeature()), structure->GetEdge(i).m_value);
            SpecialiseLeaves(structure->GetChildSlot(i), path, decided);
            path.pop_back();
        }
        return;
    }
    auto* leaf = DYNAMIC_DOWNCAST(CTreeLeaf, *slot);
    if (!leaf || leaf->GetKind() != CTreeLeaf::kindDecision) return;
    // Only examples decided for this very action count, compared by pointer; Learn therefore
    // records the outcome object that the example itself holds.
    std::vector<const std::vector<int>*> examples;
    for (const auto& [action, values] : decided)
        if (action == leaf->GetDecision()) examples.push_back(values);
    const std::vector<std::pair<int, int>> tests = Specialise(path, examples);
    // The leaf moves below a chain of the further tests, one edge each.
    CTreeNode* node = leaf;
    // Builds from the leaf upwards: with a path of 2 and 4 tests, test 3 is put above the leaf and
    // test 2 above that. Each new node has a single edge, so a state with another value finds no
    // way on and the element proposes nothing.
    for (size_t i = tests.size(); i-- > path.size();) {
        auto* test = new CTreeStructure(m_features[tests[i].first]);
        test->AddEdge(CChildEdge(tests[i].second, node));
        node = test;
    }
    *slot = node;
}

// Learns the guards first, then the decision list, from the same points, and returns the number of
// rules that got a guard. The learner lives on this stack frame, so it is detached from the
// decisions before the return.
int CParseLearner::Learn(std::ostream* log) {
    CParseDLearner learner(m_features);
    CParseDStructure& decisions = m_engine.GetDecisions();
    decisions.SetLearner(&learner);

    // Guards: where a rule matched first but another step was right, the
    // rule must hold back. Keeping examples go first, so that a conflict
    // keeps the rule as it was.
    std::map<CPostRule*, std::vector<std::pair<const Point*, bool>>> byRule;
    for (const auto& point : m_points) {
        // Rules after the right one are not reached and say nothing. With matching rules A, B, C
        // and keep 1, A must hold back and B must act; with keep -1 all three must hold back.
        const int last = point->keep < 0 ? static_cast<int>(point->matching.size()) - 1 : point->keep;
        for (int i = 0; i <= last; ++i) byRule[point->matching[i]].emplace_back(point.get(), i != point->keep);
    }
    int guarded = 0;
    // Goes by rule order, not by the map, whose order depends on addresses; the guards and the log
    // then come out in a steady order.
    for (CPostRule* rule : m_rules) {
        auto found = byRule.find(rule);
        if (found == byRule.end()) continue;
        const auto& uses = found->second;
        // A rule that was right wherever it was recorded needs no guard.
        if (std::none_of(uses.begin(), uses.end(), [](const auto& use) { return use.second; })) continue;
        CExampleSet examples;
        for (bool veto : {false, true})
            for (const auto& [point, holdBack] : uses) {
                if (holdBack != veto) continue;
                // The rule's own action serves as the outcome that means hold back, and no action
                // means let it act. A decision leaf in the tree is therefore a veto.
                auto* example = new CLearningExample(point->values, veto ? rule->GetAction() : nullptr,
                                                     veto ? 0 : CLearningExample::kOtherClass);
                bool added = false;
                examples.Add(example, added);
                if (!added) delete example;
            }
        CTreeNode* tree = new CTreeLeaf;
        const int code = decisions.AddExamples(examples, &tree, FALSE, nullptr);
        if (code != 0 && log) *log << "dvmkdecision: rule " << rule->GetName().GetString() << ": learning stopped (" << code << ")\n";
        // Only the vetoed places are passed on, so the guard is narrowed to what these have in
        // common.
        std::vector<const std::vector<int>*> vetoes;
        for (const auto& [point, holdBack] : uses)
            if (holdBack) vetoes.push_back(&point->values);
        if (CCondition* guard = BuildGuard(tree, vetoes)) {
            rule->GetGlobalConditions().push_back(guard);
            ++guarded;
            if (log) {
                int holds = 0;
                for (const auto& use : uses) holds += use.second;
                *log << "dvmkdecision: rule " << rule->GetName().GetString() << " holds back at " << holds << " of "
                     << uses.size() << " places\n";
            }
        }
        // The guard holds copies of the features and nothing of this tree, which was only a means
        // to it.
        delete tree;
    }

    // The decision list, asked where no rule acts: element by element, the
    // right actions of its kind, and "no decision" where a later element's
    // action or a plain shift is right.
    decisions.ResetList();
    // Counts along the list exactly as ElementOf does, so the two numbers can be compared.
    int index = 0;
    for (CListStructureElem* elem = decisions.GetList().GetFirst(); elem; elem = elem->GetNext(), ++index) {
        CExampleSet examples;
        int decided = 0;
        std::vector<std::pair<CAction*, const std::vector<int>*>> decisionsMade;
        for (const auto& point : m_points) {
            // Where a matching rule takes the right step, the list is not needed. In the remaining
            // points every matching rule has been taught to hold back.
            if (point->keep >= 0) continue;
            const int element = point->oracle ? ElementOf(point->oracle.get()) : -1;
            // An earlier element has settled this state before the present one is asked. A point
            // whose action belongs to element 5 teaches no decision at 3, its action at 5, and is
            // left out at 7.
            if (element >= 0 && element < index) continue;
            CLearningExample* example;
            if (element == index) {
                example = new CLearningExample(point->values, KeepAction(point->oracle.get()));
                decisionsMade.emplace_back(example->GetOutcome(), &point->values);
                ++decided;
            } else {
                example = new CLearningExample(point->values, nullptr, CLearningExample::kOtherClass);
            }
            bool added = false;
            examples.Add(example, added);
            // The set did not take this example, so it is freed here.
            if (!added) delete example;
        }
        // An element without a right action keeps its empty tree and is passed over by
        // ChooseAction.
        if (decided == 0) continue;
        const int code = decisions.AddExamples(examples, elem->GetFirstTreeSlot(), FALSE, nullptr);
        std::vector<std::pair<int, int>> path;
        // Runs after the learning, as it needs the finished leaves; narrowing them earlier would
        // put chains in the way of further splits.
        SpecialiseLeaves(elem->GetFirstTreeSlot(), path, decisionsMade);
        if (code != 0 && log) *log << "dvmkdecision: element " << CParseDStructure::GetElementName(elem->GetPredicate())
                                   << ": learning stopped (" << code << ")\n";
        if (log)
            *log << "dvmkdecision: element " << CParseDStructure::GetElementName(elem->GetPredicate()) << ": "
                 << decided << " decisions\n";
    }
    decisions.SetLearner(nullptr);
    return guarded;
}

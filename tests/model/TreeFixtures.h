// Small parse trees for the tree-toolkit tests: built from a bracket notation,
// printed back as a shape string, with a fake source-language module whose
// lexicon knows a few words and idents.
#pragma once
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tree_fixtures {

// The id of a built-in name (or a number written in C notation); a name
// nobody knows is a mistake in the test.
inline int Id(const std::string& name) {
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<int>(std::strtoul(name.c_str(), nullptr, 0));
    const int id = GetCategoryId(name.c_str());
    if (id == kCategoryError && name != "ERROR")
        throw std::invalid_argument("unknown category name " + name);
    return id;
}

// A tree written as nodes
//   label[:CATEGORY][/ROLE][@LEXEME]['!']['&'][[KEY=VALUE,...;KEY=VALUE...]][(children...)]
// e.g. "s:SNT(np:NP/SUBJ(n:NOUN/PRED) vp:VP/PRED(v:VERB/PRED))". '!' marks the
// node removed, '&' gives it a REF property without a target; the bracket
// holds the forms of its reading, separated by ';', a value ending in '*'
// carrying the lock mark. A node without a role has an empty role list. The label of each node is kept in its semantic-role list,
// which the toolkit never reads, so that shapes can be printed after edits.
class TestTree {
public:
    explicit TestTree(const std::string& notation) {
        size_t pos = 0;
        root_ = ParseNode(notation, pos);
        SkipBlanks(notation, pos);
        if (pos != notation.size())
            throw std::invalid_argument("trailing text in tree notation: " + notation.substr(pos));
    }
    ~TestTree() {
        delete root_;
        for (CParseTree* extra : extras_)
            delete extra;
    }
    TestTree(const TestTree&) = delete;
    TestTree& operator=(const TestTree&) = delete;

    CParseTree* root() const { return root_; }
    // The root changes when a sweep deletes it or a test re-roots the tree.
    void SetRoot(CParseTree* root) { root_ = root; }
    // A detached subtree the fixture deletes at the end.
    void Adopt(CParseTree* node) {
        if (node)
            extras_.push_back(node);
    }

    CParseTree* operator[](const std::string& label) const {
        auto it = nodes_.find(label);
        if (it == nodes_.end())
            throw std::invalid_argument("no node labelled " + label);
        return it->second;
    }

    // Label of a node: its fixture label, "+CATEGORY" for a node the fixture
    // did not build, "-" for none.
    std::string Label(const CParseTree* node) const {
        if (!node)
            return "-";
        for (int role : node->GetSemRoles())
            if ((role & kLabelTagMask) == kLabelTag && static_cast<size_t>(role & ~kLabelTagMask) < labels_.size())
                return labels_[static_cast<size_t>(role & ~kLabelTagMask)];
        return "+" + std::string(GetCategoryName(node->GetCategory()).GetString());
    }
    // "label(child child(grandchild))", removed nodes prefixed with '~'.
    std::string Shape(const CParseTree* node) const {
        if (!node)
            return "-";
        std::string text = (node->FindProperty(ID_REMOVE_MARK) ? "~" : "") + Label(node);
        if (!node->IsLeaf()) {
            text += "(";
            bool first = true;
            for (const CParseTree* child : node->GetChildren()) {
                if (!first)
                    text += " ";
                first = false;
                text += Shape(child);
            }
            text += ")";
        }
        return text;
    }
    std::string Shape() const { return Shape(root_); }

private:
    static constexpr int kLabelTag = 0x7E000000;
    static constexpr int kLabelTagMask = 0x7F000000;

    static void SkipBlanks(const std::string& s, size_t& pos) {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
    }
    static bool IsNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    }
    static std::string ReadName(const std::string& s, size_t& pos) {
        size_t start = pos;
        while (pos < s.size() && IsNameChar(s[pos]))
            ++pos;
        if (start == pos)
            throw std::invalid_argument("name expected at " + s.substr(start));
        return s.substr(start, pos - start);
    }
    static bool Take(const std::string& s, size_t& pos, char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    static void ParseForms(const std::string& s, size_t& pos, CSyntForm* reading) {
        CMorphForm* form = new CMorphForm();
        reading->GetMorphForms().push_back(form);
        while (!Take(s, pos, ']')) {
            if (Take(s, pos, ';')) {
                form = new CMorphForm();
                reading->GetMorphForms().push_back(form);
                continue;
            }
            Take(s, pos, ',');
            SkipBlanks(s, pos);
            const int key = Id(ReadName(s, pos));
            if (!Take(s, pos, '='))
                throw std::invalid_argument("'=' expected in forms of " + s);
            int value = Id(ReadName(s, pos));
            if (Take(s, pos, '*'))
                value |= kLockMark;
            form->SetValue(key, value);
        }
    }

    CParseTree* ParseNode(const std::string& s, size_t& pos) {
        SkipBlanks(s, pos);
        const std::string label = ReadName(s, pos);
        int category = 0, role = 0, lexeme = 0;
        bool hasRole = false;
        if (Take(s, pos, ':'))
            category = Id(ReadName(s, pos));
        if (Take(s, pos, '/')) {
            role = Id(ReadName(s, pos));
            hasRole = true;
        }
        if (Take(s, pos, '@'))
            lexeme = Id(ReadName(s, pos));
        CParseTree* node = CreateTreeNode(lexeme, category, role, nullptr);
        if (!hasRole)
            node->GetSyntRoles().clear();
        node->GetSemRoles().push_back(kLabelTag | static_cast<int>(labels_.size()));
        labels_.push_back(label);
        nodes_[label] = node;
        if (Take(s, pos, '!'))
            node->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
        if (Take(s, pos, '&'))
            node->AddProperty(new CRefProperty());
        if (Take(s, pos, '['))
            ParseForms(s, pos, node->GetSyntForm());
        if (Take(s, pos, '(')) {
            for (;;) {
                SkipBlanks(s, pos);
                if (Take(s, pos, ')'))
                    break;
                if (pos >= s.size())
                    throw std::invalid_argument("')' missing in tree notation " + s);
                node->InsertChild(ParseNode(s, pos), -1);
            }
        }
        return node;
    }

    CParseTree* root_ = nullptr;
    std::vector<CParseTree*> extras_;
    std::vector<std::string> labels_;
    std::map<std::string, CParseTree*> nodes_;
};

// The forms of a node's current reading: "KEY=VALUE,KEY=VALUE*;..." in form
// and attribute order ('*' for a locked value); "-" without a reading.
inline std::string Forms(const CParseTree* node) {
    if (!node || !node->GetSyntForm())
        return "-";
    std::string text;
    bool firstForm = true;
    for (const CMorphForm* form : node->GetSyntForm()->GetMorphForms()) {
        if (!firstForm)
            text += ";";
        firstForm = false;
        bool firstAttribute = true;
        for (const CMorphAttribute& attribute : form->GetAttributes()) {
            if (!firstAttribute)
                text += ",";
            firstAttribute = false;
            text += GetCategoryName(attribute.GetKey()).GetString();
            text += "=";
            text += GetCategoryName(attribute.GetValue() & kLockMask).GetString();
            if (attribute.GetValue() & kLockMark)
                text += "*";
        }
    }
    return text;
}

inline int CountProperties(const CParseTree* node, int type) {
    int count = 0;
    for (const CProperty* property : node->GetProperties())
        if (property && property->GetType() == type)
            ++count;
    return count;
}

// A lexicon that knows a fixed list of words, each with its lexeme numbers.
class FakeWordLexicon : public CLexicon {
public:
    std::map<std::string, std::vector<int>> words;

    int LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& formCodes, int) override {
        lexemes.clear();
        formCodes.clear();
        auto it = words.find(word ? word : "");
        if (it == words.end())
            return 0;
        lexemes = it->second;
        formCodes.assign(lexemes.size(), 0);
        return static_cast<int>(lexemes.size());
    }
    int GetMorphInfo(int, int& pattern, int& wordClass) override {
        pattern = wordClass = 0;
        return 0;
    }
    const char* GetWord(int, int, char*, int, bool) override { return nullptr; }
    const char* GetLemma(int, char* text, int size) override {
        if (text && size > 0)
            text[0] = 0;
        return text;
    }
    int GetFlexionSet(int, std::vector<int>& formCodes) override {
        formCodes.clear();
        return 0;
    }
    int GetDerivation(int, int) override { return 0; }
    int GetDerivationBase(int, int) override { return 0; }
};

// An English module that resolves a fixed list of "I-" idents and owns a
// FakeWordLexicon; everything else answers none.
class FakeEnglishModule : public CLanguageModule {
public:
    FakeWordLexicon lexicon;
    std::map<std::string, int> idents;  // full name -> id without the language bits

    int NameToId(const char* name, bool, const CConstraintList*) override {
        auto it = idents.find(name ? name : "");
        return it == idents.end() ? kCategoryError : it->second;
    }
    CString IdToName(int) override { return CString("ERROR!"); }
    int GetIdKind(int id) override { return GetIdSubKind(id) == kSubKindLexeme ? CK_LEXEME : 0; }
    CString GetWordClassName(int) override { return CString(); }
    int GetWordClassCategory(int) override { return 0; }
    int GetWordClassIndex(int) override { return -1; }
    int GetSemanticConceptId(int) override { return 0; }
    char* FormatIdent(char* buffer, int size, const char*, const char*) override {
        if (buffer && size > 0)
            buffer[0] = 0;
        return buffer;
    }
    int GetLanguageId() const override { return kEnglishLanguageId; }
    bool IsA(int id, int ancestor) override { return id == ancestor; }
    std::vector<int> GetRelated(int, int) override { return {}; }
    CString GetDataDir() const override { return CString(); }
    CString GetLanguageCode() const override { return CString("Eng"); }
    int Load(const CString&, int) override { return 0; }
    int GetCategoryCount() const override { return 0; }
    CFeatureStrategy* GetStrategy() const override { return nullptr; }
    int FindLexemeId(const char*, int, const CConstraintList*) override { return kCategoryError; }
    int ResolveIdent(const char*, const CConstraintList*) override { return kCategoryError; }
    CString GetIdentText(int) override { return CString(); }
    char GetLanguageLetter() const override { return 'E'; }
    CLexicon* GetLexicon() const override { return const_cast<FakeWordLexicon*>(&lexicon); }
    CAbstractTagger* GetTagger() const override { return nullptr; }
    CPhraseDatabase* GetPhrasesDatabase() const override { return nullptr; }
};

// Installs a FakeEnglishModule as the source of the language pair for the
// life of the object; the pair owns and deletes the module.
class ScopedEnglishSource {
public:
    ScopedEnglishSource() : module_(new FakeEnglishModule()) { SetUpLanguagePair(CString(), module_, nullptr, 0); }
    ~ScopedEnglishSource() { ReleaseLanguagePair(); }
    ScopedEnglishSource(const ScopedEnglishSource&) = delete;
    ScopedEnglishSource& operator=(const ScopedEnglishSource&) = delete;
    FakeEnglishModule& module() { return *module_; }

private:
    FakeEnglishModule* module_;
};

// A table row: a tree, something done to it and the result it must give,
// as text (a node's label, "true"/"false", a number or a shape).
struct TreeRow {
    const char* name;
    const char* notation;
    std::function<std::string(TestTree&)> run;
    std::string expected;
};

inline void RunTreeRows(const std::vector<TreeRow>& rows) {
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTree tree(row.notation);
        EXPECT_EQ(row.run(tree), row.expected);
    }
}

inline std::string Text(bool value) { return value ? "true" : "false"; }
inline std::string Text(int value) { return std::to_string(value); }

}  // namespace tree_fixtures

// Row bodies: `t` is the row's tree.
#define TREE_NODE(expr) [](tree_fixtures::TestTree& t) { return t.Label(expr); }
#define TREE_VALUE(expr) [](tree_fixtures::TestTree& t) { return tree_fixtures::Text(expr); }
// Runs the statements, then gives the shape of the whole tree.
#define TREE_SHAPE(...) [](tree_fixtures::TestTree& t) { __VA_ARGS__; return t.Shape(); }

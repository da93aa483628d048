// Tests of the edition 3.1 word analysis, letter tables, tree toolkit
// variants and Polish case agreement after the parse.
#include "LexicalStage31.h"
#include "Parser31.h"
#include "TreeTools31.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>

namespace {

TEST(Letters31, CaseTables) {
    struct Row {
        const char* name;
        unsigned char ch;
        bool upper;
        bool lower;
        unsigned char toUpper;
        unsigned char toLower;
    } rows[] = {
        {"sharp s is no letter pair", 0xDF, false, false, 0xDF, 0xDF},
        {"Polish a ogonek", 0xB9, false, true, 0xA5, 0xB9},
        {"Polish capital Z dot", 0xAF, true, false, 0xAF, 0xBF},
        {"German o umlaut", 0xF6, false, true, 0xD6, 0xF6},
        {"French capital C cedilla", 0xC7, true, false, 0xC7, 0xE7},
        {"ASCII", 'q', false, true, 'Q', 'q'},
        {"digit", '7', false, false, '7', '7'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Where char is signed, these bytes turn negative. The results are cast back to unsigned
        // char below so that they compare equal to the table values.
        const char c = static_cast<char>(row.ch);
        EXPECT_EQ(Edition31::IsUpperChar(c), row.upper);
        EXPECT_EQ(Edition31::IsLowerChar(c), row.lower);
        EXPECT_EQ(static_cast<unsigned char>(Edition31::ToUpperChar(c)), row.toUpper);
        EXPECT_EQ(static_cast<unsigned char>(Edition31::ToLowerChar(c)), row.toLower);
    }
}

TEST(Punctuation31, TablesOfTheEdition) {
    // A token known as a whole, such as "..." or "--", gets its own lexeme. Otherwise the first
    // character decides, so ">>>" reads as ">". What is still unknown becomes a strange delimiter
    // with lexeme 0, and so do the upper double quotes, unlike the low one.
    struct Row {
        const char* name;
        const char* token;
        int lexeme;
        int category;
    } rows[] = {
        {"low double quote", "\x84", ID_QUOTE, ID_BAL_DELIM},
        {"left double quote is strange", "\x93", 0, ID_STRANGE_DELIM},
        {"right double quote is strange", "\x94", 0, ID_STRANGE_DELIM},
        {"guillemet", "\xAB", ID_LEFT_PARAN, ID_BAL_DELIM},
        {"brace", "}", ID_RIGHT_BRACKET, ID_BAL_DELIM},
        {"ellipsis", "...", ID_ELLIPSIS, ID_TER_DELIM},
        {"double dash", "--", ID_DASH, ID_BAL_DELIM},
        {"long token by its first character", ">>>", ID_RIGHT_PARAN, ID_BAL_DELIM},
        {"unknown mark", "#", 0, ID_STRANGE_DELIM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CParseTree*> nodes;
        // These marks are resolved from the edition's own tables, so no tagger is needed. The node
        // is appended to the list, and the test must delete it.
        ASSERT_EQ(Edition31::CLexicalSteps::AnalyseToken(nullptr, row.token, 4, BlockInfo(), nodes), 0);
        ASSERT_EQ(nodes.size(), 1u);
        const CSyntForm* reading = nodes[0]->GetSyntFormsConst().front();
        EXPECT_EQ(reading->GetLexemeId(), row.lexeme);
        EXPECT_EQ(reading->GetCategory(), row.category);
        delete nodes[0];
    }
}

// Knows the words of its list, each as one NOUN reading of lexeme 5.
class ListTagger : public CAbstractTagger {
public:
    explicit ListTagger(std::vector<std::string> known) : m_known(std::move(known)) {}
    // The comparison is exact, case included, so "Table" is not found when the list holds "table".
    // The tests of small-letter retries depend on that. On a match the new reading is handed to
    // the node; on a miss the node stays untouched.
    int AnalyseWord(const char* word, CParseTree* node) override {
        for (const std::string& k : m_known) {
            if (k != word) continue;
            auto* form = new CSyntForm;
            form->SetLexemeId(5);
            form->SetCategory(ID_NOUN0);
            node->GetSyntForms().push_back(form);
            return tsOk;
        }
        return tsNoReading;
    }
    // Adds no reading, so a reading found on an unknown word must come from the code under test.
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return 0; }
    void AnalyseLexeme(int, CParseTree*) override {}

private:
    std::vector<std::string> m_known;
};

TEST(UnknownWords31, ReadingsAndMarks) {
    // The first property of the node is either the capitalisation mark or the "not a word" mark,
    // and in these rows the node keeps its text just when it is marked as capitalised. With
    // noRetry a capitalised word is treated like a small-letter one: a plain noun with neither
    // mark nor text.
    struct Row {
        const char* name;
        bool english;
        const char* word;
        bool noRetry;
        int category;
        bool hasCase;
        bool marked;
        const char* text;
        bool defaultForm;  // the reading is the unknown word's own, with one form
    } rows[] = {
        {"English capitalised", true, "Zork", false, ID_PN, false, true, "Zork", true},
        {"Polish capitalised keeps the case", false, "Zork", false, ID_PN, true, true, "Zork", true},
        {"lower case", true, "zork", false, ID_NOUN0, false, false, "", true},
        {"no retry", false, "Zork", true, ID_NOUN0, true, false, "", true},
        {"known in small letters", true, "Table", false, ID_NOUN0, false, true, "Table", false},
    };
    // With "table" alone in the list, "Table" can be recognised only by a retry in small letters,
    // while "Zork" fails both ways and receives the default reading.
    ListTagger inner({"table"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The edition's tagger wraps the inner one. The language flag decides whether the default
        // form carries a case, which Polish needs and English does not.
        Edition31::CTagger tagger(&inner, row.english);
        CParseTree node;
        tagger.AnalyseUnknownWord(row.word, &node, row.noRetry);
        ASSERT_EQ(node.GetSyntFormsConst().size(), 1u);
        const CSyntForm* reading = node.GetSyntFormsConst().front();
        EXPECT_EQ(reading->GetCategory(), row.category);
        // A reading from the inner tagger has no forms at all, so the checks on the form apply to
        // the default reading alone.
        if (row.defaultForm) {
            ASSERT_EQ(reading->GetMorphForms().size(), 1u);
            EXPECT_EQ(reading->GetMorphForms().front()->GetValue(ID_PERSON), ID_F_THIRD_P);
            EXPECT_EQ(reading->GetMorphForms().front()->GetValue(ID_CASE) != 0, row.hasCase);
        }
        // The front property alone is examined, so the mark must be placed first and not just
        // somewhere in the list.
        const CProperty* first = node.GetProperties().empty() ? nullptr : node.GetProperties().front();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetType(), row.marked ? ID_MARKED_CAPITALIZATION : ID_NOT_WORD);
        EXPECT_EQ(std::string(node.GetOwnText()), row.text);
    }
}

TEST(AllCapitals31, RetriedWhollyInSmallLetters) {
    ListTagger tagger({"nato"});
    std::vector<CParseTree*> nodes;
    // Each call appends to the same list, so nodes[0] belongs to "NATO" and nodes[1] to "QWX".
    Edition31::CLexicalSteps::AnalyseToken(&tagger, "NATO", 0, BlockInfo(), nodes);
    Edition31::CLexicalSteps::AnalyseToken(&tagger, "QWX", 0, BlockInfo(), nodes);
    ASSERT_EQ(nodes.size(), 2u);
    // Lexeme 5 is what ListTagger gives, which proves that "nato" was looked up with all its
    // letters made small and not as "Nato".
    EXPECT_EQ(nodes[0]->GetSyntFormsConst().front()->GetLexemeId(), 5);
    EXPECT_NE(nodes[0]->FindProperty(ID_ALL_CAPITALIZED), nullptr);
    // The unknown word is kept in small letters as well. The property is then the record that it
    // was written in capitals, so both nodes must have it.
    EXPECT_EQ(std::string(nodes[1]->GetOwnText()), "qwx");
    EXPECT_NE(nodes[1]->FindProperty(ID_ALL_CAPITALIZED), nullptr);
    for (CParseTree* n : nodes) delete n;
}

TEST(Hyphens31, HyphenNodesHaveTwoForms) {
    struct Row {
        const char* name;
        const char* word;
        std::vector<int> hyphenNumbers;
    } rows[] = {
        {"one hyphen", "well-known", {1}},
        {"two hyphens", "well-known-well", {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListTagger tagger({"well", "known"});
        Edition31::CEngLexicalStage stage;
        stage.SetTagger(&tagger);
        std::vector<CParseTree*> parts;
        // The word is cut at each hyphen, and the hyphens stay in the list as nodes of their own
        // between the words.
        stage.SplitHyphenatedWord(row.word, parts, false);
        std::vector<int> numbers;
        for (CParseTree* part : parts) {
            if (part->GetOwnText() != "-") continue;
            // The property holds the hyphen's ordinal, counted from 1, so hyphens of one word can
            // be told apart.
            numbers.push_back(part->GetPropertyValue(ID_IS_HYPHEN));
            const CSyntForm* reading = part->GetSyntFormsConst().front();
            EXPECT_EQ(reading->GetLexemeId(), ID_DASH);
            // A hyphen has one form in the third person and one with no person set, in that order.
            ASSERT_EQ(reading->GetMorphForms().size(), 2u);
            EXPECT_EQ(reading->GetMorphForms()[0]->GetValue(ID_PERSON), ID_F_THIRD_P);
            EXPECT_EQ(reading->GetMorphForms()[1]->GetValue(ID_PERSON), 0);
        }
        // Words and hyphens alternate, so n hyphens give 2n + 1 nodes; "well-known-well" gives
        // five.
        EXPECT_EQ(parts.size(), 2 * row.hyphenNumbers.size() + 1);
        EXPECT_EQ(numbers, row.hyphenNumbers);
        for (CParseTree* part : parts) delete part;
    }
}

// Marks the analysis of "blackboard" as a compound word.
class CompoundTagger : public ListTagger {
public:
    CompoundTagger() : ListTagger({"blackboard"}) {}
    // The base lookup runs first and the property is added only on success, so the node of an
    // unknown word stays unmarked.
    int AnalyseWord(const char* word, CParseTree* node) override {
        const int result = ListTagger::AnalyseWord(word, node);
        if (result == tsOk) node->AddProperty(new CSimpleProperty(ID_COMPOUND_WORD, 1));
        return result;
    }
};

TEST(LowerCased31, CompoundWordsGainTheirReadings) {
    CompoundTagger tagger;
    CParseTree node;
    node.SetText("Blackboard");
    // Stands for the reading left by a failed first analysis. It must be replaced and not joined
    // by the new one, hence the count of one reading below.
    auto* empty = new CSyntForm;
    node.GetSyntForms().push_back(empty);
    EXPECT_TRUE(Edition31::CLexicalSteps::AnalyseLowerCased(&tagger, &node));
    ASSERT_EQ(node.GetSyntFormsConst().size(), 1u);
    EXPECT_EQ(node.GetSyntFormsConst().front()->GetLexemeId(), 5);
    // The capitalisation mark must stand in front, ahead of the compound property that the tagger
    // adds to the node it analyses.
    EXPECT_EQ(node.GetProperties().front()->GetType(), ID_MARKED_CAPITALIZATION);
}

TEST(Contractions31, PartsHaveNoSurfaceText) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dv31contr_" + std::to_string(::getpid()) + ".dat");
    // One line of the table: the contraction, an equals sign, and its parts joined by plus signs.
    // The temporary stream closes here, so the line is on disk before it is loaded.
    std::ofstream(path, std::ios::binary) << "can't=can+not\n";
    ListTagger tagger({"can", "not"});
    Edition31::CEngLexicalStage stage;
    stage.SetTagger(&tagger);
    ASSERT_TRUE(stage.LoadContractions(path.string().c_str()));
    // The file goes as soon as it is loaded, so the expansion below must work from memory.
    std::filesystem::remove(path);
    std::vector<CParseTree*> nodes;
    auto* node = new CParseTree;
    node->SetText("Can't");
    auto* reading = new CSyntForm;
    // The category is set by hand to present the node as an already recognised contraction,
    // without running the whole stage.
    reading->SetCategory(ID_CONTRACTION);
    node->GetSyntForms().push_back(reading);
    nodes.push_back(node);
    // The node at index 0 gives way to its two parts and the list grows by one, so indexes after
    // it shift. The capital in "Can't" does not prevent the match with "can't".
    EXPECT_TRUE(stage.ExpandContraction(nodes, 0));
    ASSERT_EQ(nodes.size(), 2u);
    // Neither part claims the written word as its own text, while each is still analysed through
    // the tagger, as lexeme 5 shows.
    EXPECT_EQ(std::string(nodes[0]->GetOwnText()), "");
    EXPECT_EQ(std::string(nodes[1]->GetOwnText()), "");
    EXPECT_EQ(nodes[0]->GetSyntFormsConst().front()->GetLexemeId(), 5);
    for (CParseTree* n : nodes) delete n;
}

// ---- tree toolkit ------------------------------------------------------------

constexpr int kNp = ID_NP;

TEST(TreeTools31, RoleWildcardAndReferences) {
    // The arguments are lexeme, category, role and parent. A node made with a parent is attached
    // to it at once, so holding the root alone is enough to free the tree.
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, 62, 0, nullptr));
    CParseTree* object = CreateTreeNode(0, kNp, 86, root.get());
    CParseTree* trace = CreateTreeNode(0, kNp, 86, root.get());
    trace->AddProperty(new CIntProperty(ID_REF, 1));
    EXPECT_EQ(Edition31::TreeTools::FindChild(root.get(), kNp, 82), nullptr);
    EXPECT_EQ(Edition31::TreeTools::FindChild(root.get(), kNp, 86), object);
    // ID_REF in place of a category looks for the reference property. The trace is found although
    // its role is 86 and not 84, and the first NP is passed over because it refers to nothing.
    EXPECT_EQ(Edition31::TreeTools::FindChild(root.get(), ID_REF, 84), trace);
}

TEST(TreeTools31, MoveSubtreeLeavesAMarkedOriginal) {
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, 62, 0, nullptr));
    CParseTree* a = CreateTreeNode(0, kNp, 86, root.get());
    CParseTree* b = CreateTreeNode(0, kNp, 87, root.get());
    CParseTree* leaf = CreateTreeNode(7, 21, 84, a);
    // The pointer is passed by reference and afterwards names the copy under the new parent, so
    // the old leaf needs a variable of its own.
    CParseTree* moved = leaf;
    Edition31::TreeTools::MoveSubtree(moved, b, -1);
    EXPECT_NE(moved, leaf);
    EXPECT_EQ(moved->GetParent(), b);
    // The original stays among the children of its old parent and is just marked as removed. Code
    // that walks the tree must therefore test IsRemoved and not rely on the node being gone.
    EXPECT_EQ(a->GetChildren().front(), leaf);
    EXPECT_TRUE(ParseTreeTools::IsRemoved(leaf));

    // A node may not move below its own subtree.
    CParseTree* upper = b;
    // Such a move would make a cycle. The call leaves both pointer and tree as they were, and the
    // still childless target shows that nothing was attached.
    Edition31::TreeTools::MoveSubtree(upper, moved, 0);
    EXPECT_EQ(upper, b);
    EXPECT_TRUE(moved->IsLeaf());
}

TEST(TreeTools31, CopyAgreementLeavesVerbFormAndCondition) {
    std::unique_ptr<CParseTree> from(CreateTreeNode(0x10200001, 21, 0, nullptr));
    std::unique_ptr<CParseTree> to(CreateTreeNode(0x10200002, 21, 0, nullptr));
    from->SetMorphValue(ID_CASE, ID_F_GEN);
    from->SetMorphValue(114, 181);
    from->SetMorphValue(109, 140);
    from->SetMorphValue(132, 160);
    // The destination comes first. Case and number (114) are copied, while 109 and 132 stay at 0,
    // which means unset, because they belong to the word itself and not to agreement.
    Edition31::TreeTools::CopyAgreement(to.get(), from.get());
    EXPECT_EQ(to->GetMorphValue(ID_CASE), ID_F_GEN);
    EXPECT_EQ(to->GetMorphValue(114), 181);
    EXPECT_EQ(to->GetMorphValue(109), 0);
    EXPECT_EQ(to->GetMorphValue(132), 0);
}

TEST(TreeTools31, DetachNonPhraseChildrenGivesFreeCopies) {
    std::unique_ptr<CParseTree> phrase(CreateTreeNode(0, kNp, 0, nullptr));
    // This property marks a node as part of the phrase structure. Both NPs have it and the two
    // word nodes do not, which is the difference the call goes by.
    phrase->AddProperty(new CIntProperty(ID_PHRASE_TREE, 4));
    CParseTree* inner = CreateTreeNode(0, kNp, 84, phrase.get());
    inner->AddProperty(new CIntProperty(ID_PHRASE_TREE, 4));
    CreateTreeNode(11, 21, 84, inner);
    CreateTreeNode(12, 21, 86, phrase.get());
    std::vector<CParseTree*> detached;
    // The search goes down through nested phrase nodes from left to right, so lexeme 11 inside the
    // inner NP is listed before lexeme 12.
    Edition31::TreeTools::DetachNonPhraseChildren(phrase.get(), detached);
    ASSERT_EQ(detached.size(), 2u);
    EXPECT_EQ(detached[0]->GetLexemeId(), 11);
    EXPECT_EQ(detached[1]->GetLexemeId(), 12);
    // The detached nodes have no parent and so belong to the caller, who deletes them below.
    EXPECT_EQ(detached[0]->GetParent(), nullptr);
    EXPECT_EQ(phrase->GetChildren().size(), 1u);
    // The inner phrase node stays in the tree even though it has lost its last child.
    EXPECT_TRUE(inner->IsLeaf());
    for (CParseTree* d : detached) delete d;
}

TEST(TreeTools31, TraceRemovesTheParentItEmpties) {
    struct Row {
        const char* name;
        bool sibling;  // the trace's NP has a second live child
        bool npRemoved;
    } rows[] = {{"only child", false, true}, {"with a sibling", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> root(CreateTreeNode(0, 62, 0, nullptr));
        CParseTree* who = CreateTreeNode(0, kNp, 88, root.get());
        CParseTree* whoHead = CreateTreeNode(3, 21, 84, who);
        whoHead->SetMorphValue(ID_CASE, ID_F_NOM);
        CParseTree* np = CreateTreeNode(0, kNp, 86, root.get());
        CParseTree* trace = CreateTreeNode(0, 21, 84, np);
        trace->SetMorphValue(ID_CASE, ID_F_ACC);
        // The trace points at the phrase and not at its head, so resolving it has to find the head
        // to pass the case on.
        ParseTreeTools::AddReference(trace, who);
        if (row.sibling) CreateTreeNode(4, 21, 86, np);
        Edition31::TreeTools::ResolveTraces(root.get());
        EXPECT_TRUE(ParseTreeTools::IsRemoved(trace));
        // The NP goes only when no live child is left in it; with the sibling present it must
        // stay, or a real word would vanish with it.
        EXPECT_EQ(ParseTreeTools::IsRemoved(np), row.npRemoved);
        EXPECT_FALSE(ParseTreeTools::IsRemoved(who));
        // The case required at the trace's place replaces the head's own: it starts as nominative
        // and ends as the trace's accusative.
        EXPECT_EQ(whoHead->GetMorphValue(ID_CASE), ID_F_ACC);
    }
}

// ---- Polish case agreement ----------------------------------------------------

// A reading with one form per case value given (NUMBER as given).
CParseTree* Phrase(int category, int role, CParseTree* parent, std::initializer_list<std::pair<int, int>> forms) {
    CParseTree* node = CreateTreeNode(0, category, role, parent);
    std::vector<CMorphForm*>& list = node->GetSyntForm()->GetMorphForms();
    // The forms that come with a new node are deleted first, so it holds exactly the ones listed
    // and the expected results need no allowance for others.
    for (CMorphForm* f : list) delete f;
    list.clear();
    for (const auto& [caseValue, number] : forms) {
        auto* form = new CMorphForm;
        // Zero leaves the value unset, so {{0, 0}} means one form with neither case nor number.
        if (caseValue) form->SetValue(ID_CASE, caseValue);
        if (number) form->SetValue(114, number);
        list.push_back(form);
    }
    return node;
}

// Lists the case of each form in stored order, with 0 for a form without case, so the tests check
// both which forms remain and their order.
std::vector<int> Cases(CParseTree* node) {
    std::vector<int> out;
    for (const CMorphForm* f : node->GetSyntForm()->GetMorphForms()) out.push_back(f->GetValue(ID_CASE));
    return out;
}

constexpr int kNom = ID_F_NOM, kGen = ID_F_GEN, kAcc = ID_F_ACC;

TEST(CaseAgreement31, SubjectsAndObjects) {
    struct Row {
        const char* name;
        bool negated;
        std::vector<int> object;
    } rows[] = {
        {"affirmative verb phrase", false, {kAcc}},
        {"negated verb phrase", true, {kGen, kAcc}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> snt(Phrase(62, 0, nullptr, {{0, 0}}));
        // The subject starts with three cases and must end with the nominative alone. Its head is
        // narrowed in the same way, so the choice reaches down from the phrase to the word.
        CParseTree* subject = Phrase(kNp, 88, snt.get(), {{kGen, 0}, {kNom, 0}, {kAcc, 0}});
        CParseTree* head = Phrase(21, 84, subject, {{kNom, 0}, {kGen, 0}});
        CParseTree* vp = Phrase(15, 84, snt.get(), {{0, 0}});
        // Negation is read from the verb phrase. It lets the object keep the genitive beside the
        // accusative, while the affirmative leaves just the accusative; the nominative goes in
        // both cases.
        if (row.negated) vp->SetMorphValue(111, 157);
        CParseTree* object = Phrase(kNp, 86, vp, {{kNom, 0}, {kGen, 0}, {kAcc, 0}});
        Edition31::CPolParser::ApplyCaseAgreement(snt.get());
        EXPECT_EQ(Cases(subject), std::vector<int>{kNom});
        EXPECT_EQ(Cases(head), std::vector<int>{kNom});
        EXPECT_EQ(Cases(object), row.object);
    }
}

TEST(CaseAgreement31, LastFormAlwaysStays) {
    std::unique_ptr<CParseTree> snt(Phrase(62, 0, nullptr, {{0, 0}}));
    // There is no nominative to choose. The genitive is removed first, and the accusative then
    // stays because it is the last form, so later steps can count on at least one.
    CParseTree* subject = Phrase(kNp, 88, snt.get(), {{kGen, 0}, {kAcc, 0}});
    // Made without a parent, this node has no owner until it is inserted into the second tree
    // below.
    CParseTree* lonely = Phrase(kNp, 88, nullptr, {{kGen, 0}, {kAcc, 0}});
    // The verb phrase is the predicate without which the subject would not be narrowed.
    Phrase(15, 84, snt.get(), {{0, 0}});
    Edition31::CPolParser::ApplyCaseAgreement(snt.get());
    EXPECT_EQ(Cases(subject), std::vector<int>{kAcc});

    // Without a predicate the subject keeps its forms.
    std::unique_ptr<CParseTree> bare(Phrase(62, 0, nullptr, {{0, 0}}));
    bare->InsertChild(lonely, -1);
    Edition31::CPolParser::ApplyCaseAgreement(bare.get());
    EXPECT_EQ(Cases(lonely), (std::vector<int>{kGen, kAcc}));
}

TEST(Parse31, EmptyWordListGivesNoTree) {
    Edition31::CPolParser parser;
    // A pointer that is not null and is never followed, so the null checked below can only have
    // been set by Parse itself.
    CParseTree* tree = reinterpret_cast<CParseTree*>(0x1);
    EXPECT_EQ(parser.Parse({}, tree), 1);
    EXPECT_EQ(tree, nullptr);
}

}  // namespace

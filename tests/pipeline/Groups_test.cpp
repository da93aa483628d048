// Tests of sentence parsing with bracketed and quoted groups parsed apart.
#include "TranslationPipeline.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "fixtures/pipeline/GroupsTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace groups_kit;

namespace {

// Word nodes that a scripted parse leaves out of its tree, kept alive until
// the test ends so that the pipeline's pointers to them stay valid.
std::vector<std::unique_ptr<CParseTree>> g_leftOut;

// Takes ownership of a word that a scripted builder does not put into its tree. The vector is
// static and outlives a single test, so each test that uses it calls g_leftOut.clear() once the
// pipeline has run; clearing earlier would destroy nodes the pipeline still looks at as neighbours
// of a group.
void LeaveOut(CParseTree* word) { g_leftOut.emplace_back(word); }

// Runs the pipeline's group parse over the words of the sentence.
struct GroupParse {
    CGroupsPipeline pipeline;
    // Before the run this holds the whole sentence, marks included. Afterwards it holds just the
    // words given to the main parse, so a test that needs a mark or a grouped word must fetch its
    // pointer beforehand.
    std::vector<CParseTree*> words;
    // Starts as null, so the destructor has nothing to free if a run gives no tree.
    CParseTree* tree = nullptr;

    // Frees the result through its root alone. Words the tree does not contain need another owner,
    // which is what LeaveOut is for.
    ~GroupParse() { delete tree; }
    void Run(const std::string& sentence) {
        words = Words(sentence);
        pipeline.ParseWithGroups(words, tree);
    }
    std::string Shape() const { return Picture(tree); }
};

// Each row checks four results of one run: the final tree, the word list of the first parse, the
// words left in the caller's list and the text of the pre-parse. For "A ( b c ) d" the main parse
// sees "A d", the bracket's content "b c" is parsed apart, and the finished group is put back
// between A and d.
TEST(Groups, TreeShapes) {
    const struct {
        const char* name;
        const char* sentence;
        // The pictures show the two kinds of group: a bracket is an SNT holding the marks around
        // an inner SNT, while a quotation is an NP holding the marks and the parsed words
        // directly. A mark without a partner stays an ordinary word of the sentence.
        const char* shape;
        // Empty when the brackets enclose the whole sentence: the parser is still called, with no
        // words, and the group itself becomes the tree without another SNT around it.
        const char* mainParse;
    } rows[] = {
        {"no marks", "a b c", "SNT[a b c]", "a b c"},
        {"bracket in the middle", "A ( b c ) d", "SNT[A SNT[( SNT[b c] )] d]", "A d"},
        {"nested brackets", "a ( b ( c ) d ) e", "SNT[a SNT[( SNT[b SNT[( SNT[c] )] d] )] e]", "a e"},
        {"bracket at start", "( a ) b c", "SNT[SNT[( SNT[a] )] b c]", "b c"},
        {"bracket at end", "a b ( c )", "SNT[a b SNT[( SNT[c] )]]", "a b"},
        {"whole sentence bracketed", "( a b )", "SNT[( SNT[a b] )]", ""},
        {"empty brackets", "a ( ) b", "SNT[a SNT[( )] b]", "a b"},
        {"two quotations", "a \" b \" c \" d \" e", "SNT[a NP[\" b \"] c NP[\" d \"] e]", "a c e"},
        {"empty quotation", "a \" \" b", "SNT[a NP[\" \"] b]", "a b"},
        {"unclosed bracket stays", "a ( b", "SNT[a ( b]", "a ( b"},
        {"closing before opening is forgotten", "a ) b ( c ) d", "SNT[a ) b SNT[( SNT[c] )] d]", "a ) b d"},
        {"single quotation mark stays", "a \" b", "SNT[a \" b]", "a \" b"},
        {"bracket then quotation", "a ( b ) \" c \" d", "SNT[a SNT[( SNT[b] )] NP[\" c \"] d]", "a d"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GroupParse run;
        run.Run(row.sentence);
        EXPECT_EQ(run.Shape(), row.shape);
        // Stops the test here when nothing was parsed, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(run.pipeline.parser.parses.empty());
        EXPECT_EQ(run.pipeline.parser.parses.front(), row.mainParse);
        EXPECT_EQ(Join(run.words), row.mainParse);  // the groups left the list
        // The pre-parse runs once per sentence, over the full text with all marks still in place,
        // and is not repeated for the groups.
        ASSERT_EQ(run.pipeline.parser.preParses.size(), 1u);
        EXPECT_EQ(run.pipeline.parser.preParses.front(), row.sentence);
    }
}

// Each parse gets its words with the inner groups already taken out: "a e" for the sentence, then
// "b d" rather than "b ( c ) d" for the outer bracket, then "c".
TEST(Groups, NestedGroupsAreParsedOutermostFirst) {
    GroupParse run;
    run.Run("a ( b ( c ) d ) e");
    const std::vector<std::string> expected = {"a e", "b d", "c"};
    EXPECT_EQ(run.pipeline.parser.parses, expected);
}

TEST(Groups, RolesAndReadingsOfMarks) {
    GroupParse run;
    run.words = Words("A ( b c ) d");
    // The marks are at indexes 1 and 4 of A ( b c ) d. Both pointers are taken before the run,
    // which removes the group's words from the list.
    CParseTree* open = run.words[1];
    CParseTree* close = run.words[4];
    // The opening mark has two readings, the second current; the closing one none.
    auto* second = new CSyntForm;
    second->SetCategory(ID_DELIM);
    open->GetSyntForms().push_back(second);
    open->SetSyntForm(second);
    // The list holds plain pointers, so clearing it would not free the forms. The current form is
    // set to null as well, since it would otherwise point to a deleted one.
    for (CSyntForm* form : close->GetSyntForms()) delete form;
    close->GetSyntForms().clear();
    close->SetSyntForm(nullptr);
    run.pipeline.ParseWithGroups(run.words, run.tree);

    EXPECT_EQ(open->GetSyntRole(), ID_DUMMY);
    EXPECT_EQ(close->GetSyntRole(), ID_DUMMY);
    // The run puts the first reading back as the current one, although the second was chosen
    // above.
    EXPECT_EQ(open->GetSyntForm(), open->GetSyntForms().front());
    // A mark that came without readings gets an empty form, with category and lexeme 0, so later
    // code finds a current form on it.
    ASSERT_NE(close->GetSyntForm(), nullptr);
    EXPECT_EQ(close->GetSyntForm()->GetCategory(), 0);
    EXPECT_EQ(close->GetSyntForm()->GetLexemeId(), 0);

    CParseTree* group = open->GetParent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCategory(), ID_SNT);
    // The outer SNT of the bracket has no role. The PRED role sits on the inner SNT, the child at
    // index 1 between the two marks.
    EXPECT_EQ(group->GetSyntRole(), 0);
    ASSERT_EQ(group->GetChildCount(), 3);
    EXPECT_EQ(group->GetChildren()[1]->GetSyntRole(), ID_PRED);
    // The group hangs directly under the root because A and d are direct children of the flat main
    // tree.
    EXPECT_EQ(group->GetParent(), run.tree);
}

// The place of a group is sought from the word before it, then from the word after it, and at last
// at the end of the tree. From the chosen word the search climbs to the nearest VP, NP or SNT and
// puts the group next to the branch it came from. In SNT[PP[A] d] the PP does not stop the climb,
// so the group follows the whole PP instead of entering it.
TEST(Groups, PlacementBesideTheWord) {
    // Builders of the main parse of "A d" (the group stood between them).
    using Builder = CScriptedParser::Builder;
    const Builder underNp = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        // The builder is called for the bracket's content "b c" too. That list gets a flat tree,
        // so the special shape applies to the main parse alone.
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        CParseTree* root = CreateTreeNode(0, ID_SNT, 0, nullptr);
        CParseTree* np = CreateTreeNode(0, ID_NP, ID_PRED, root);
        np->InsertChild(w[0], -1);
        np->InsertChild(w[1], -1);
        return root;
    };
    const Builder underPp = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        CParseTree* root = CreateTreeNode(0, ID_SNT, 0, nullptr);
        CParseTree* pp = CreateTreeNode(0, ID_PP, 0, root);
        pp->InsertChild(w[0], -1);
        root->InsertChild(w[1], -1);
        return root;
    };
    const Builder noPhraseAbove = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        // Neither PP nor ADJP ends the climb, so no phrase is found above A and the group goes to
        // the end of the top node.
        CParseTree* root = CreateTreeNode(0, ID_PP, 0, nullptr);
        CParseTree* inner = CreateTreeNode(0, ID_ADJP, 0, root);
        inner->InsertChild(w[0], -1);
        root->InsertChild(w[1], -1);
        return root;
    };
    // The word before is left out of the tree: the word after places the group.
    const Builder withoutWordBefore = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        LeaveOut(w[0]);
        CParseTree* root = CreateTreeNode(0, ID_SNT, 0, nullptr);
        CParseTree* pp = CreateTreeNode(0, ID_PP, 0, root);
        pp->InsertChild(w[1], -1);
        return root;
    };
    const Builder wordAfterWithoutPhrase = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        LeaveOut(w[0]);
        CParseTree* root = CreateTreeNode(0, ID_PP, 0, nullptr);
        CParseTree* inner = CreateTreeNode(0, ID_ADJP, 0, root);
        inner->InsertChild(w[1], -1);
        return root;
    };
    const Builder neitherWord = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        LeaveOut(w[0]);
        LeaveOut(w[1]);
        CParseTree* root = CreateTreeNode(0, ID_NP, 0, nullptr);
        // The noun gives the root a child, so that the expected picture can show the group coming
        // after what is already there.
        CreateTreeNode(0, ID_NOUN, 0, root)->SetText("z");
        return root;
    };
    const Builder wordIsTheTree = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        if (Join(w) != "A d") return CScriptedParser::Flat(w);
        LeaveOut(w[1]);
        // The tree is the word itself, with no parent to insert into, so the group becomes its
        // child. Picture writes a childless word as its text but this one as X, now that it has a
        // child.
        return w[0];
    };
    const struct {
        const char* name;
        Builder builder;
        const char* shape;
    } rows[] = {
        {"inside the NP right after the word", underNp, "SNT[NP[A SNT[( SNT[b c] )] d]]"},
        {"after the branch below the nearest SNT", underPp, "SNT[PP[A] SNT[( SNT[b c] )] d]"},
        {"no VP, NP or SNT above: last child of the top", noPhraseAbove, "PP[ADJP[A] d SNT[( SNT[b c] )]]"},
        {"before the branch of the word after", withoutWordBefore, "SNT[SNT[( SNT[b c] )] PP[d]]"},
        {"no phrase above the word after: first child of the top", wordAfterWithoutPhrase,
         "PP[SNT[( SNT[b c] )] ADJP[d]]"},
        {"neither word in the tree: appended", neitherWord, "NP[z SNT[( SNT[b c] )]]"},
        {"word without parent: appended to the tree", wordIsTheTree, "X[SNT[( SNT[b c] )]]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GroupParse run;
        // The builder must be in place before Run, which does all the parsing.
        run.pipeline.parser.builder = row.builder;
        run.Run("A ( b c ) d");
        EXPECT_EQ(run.Shape(), row.shape);
        g_leftOut.clear();
    }
}

TEST(Groups, MainParseWithoutTree) {
    GroupParse run;
    run.pipeline.parser.builder = [](const std::vector<CParseTree*>& w) -> CParseTree* {
        // This matches the main parse alone: the bracket's content is "b" and the quotation's is
        // "c", and both go on to the flat tree.
        if (Join(w) == "a b") {
            // With a null result no tree owns these two words, yet they are still consulted as
            // neighbours when the groups are placed.
            for (CParseTree* word : w) LeaveOut(word);
            return nullptr;
        }
        return CScriptedParser::Flat(w);
    };
    run.Run("a ( b ) \" c \" b");
    // The main parse gives nothing: the last group recorded (the quotation)
    // becomes the tree, and the bracket, whose word before is not in it,
    // goes just before its word after, the opening quotation mark.
    EXPECT_EQ(run.Shape(), "NP[SNT[( SNT[b] )] \" c \"]");
    g_leftOut.clear();
}

TEST(Groups, EmptyListOrNoParserLeavesTreeAlone) {
    GroupParse run;
    CParseTree* sentinel = Word("keep");
    // A tree that is already there shows that both early exits leave the argument as it was,
    // neither replaced nor set to null. The GroupParse destructor frees it.
    run.tree = sentinel;
    run.pipeline.ParseWithGroups(run.words, run.tree);
    EXPECT_EQ(run.tree, sentinel);
    EXPECT_TRUE(run.pipeline.parser.preParses.empty());
    EXPECT_TRUE(run.pipeline.parser.parses.empty());

    CGroupsPipeline noParser;
    noParser.DropParser();
    std::vector<CParseTree*> words = Words("a ( b )");
    noParser.ParseWithGroups(words, run.tree);
    EXPECT_EQ(run.tree, sentinel);
    // Without a parser the groups are not taken out either: all four words of "a ( b )" are still
    // in the list, and no tree has taken them, so the test deletes them itself.
    EXPECT_EQ(words.size(), 4u);
    for (CParseTree* word : words) delete word;
}

// The inner parse of a quotation: NP children with the given roles, each
// with NUMBER set to a value of its own, and one adverb head.
CParseTree* QuotationParse(const std::vector<CParseTree*>& w, const std::vector<int>& npRoles) {
    CParseTree* root = CreateTreeNode(0, ID_SNT, 0, nullptr);
    for (size_t i = 0; i < w.size(); ++i) {
        // The first words, as many as there are roles, get an NP each; the remaining ones become
        // adverbs with the role PRED.
        if (i < npRoles.size()) {
            CParseTree* np = CreateTreeNode(0, ID_NP, npRoles[i], root);
            // The values differ from NP to NP (1000, 1001 and so on), so the number found on the
            // quotation tells which NP it was copied from.
            np->SetMorphValue(ID_NUMBER, 1000 + static_cast<int>(i));
            np->InsertChild(w[i], -1);
        } else {
            CParseTree* adv = CreateTreeNode(0, ID_ADV, ID_PRED, root);
            adv->InsertChild(w[i], -1);
        }
    }
    return root;
}

// For the roles MOD, MOD the content is parsed as NP, NP and an adverb head. The last NP modifier
// takes over as PRED, the adverb drops to MOD, and the quotation gets NUMBER 1001 from that second
// NP. An NP that is already head, or the lack of an NP modifier, leaves roles and number as they
// were.
TEST(Groups, QuotationHead) {
    const struct {
        const char* name;
        std::vector<int> npRoles;  // roles of the NP children; the last word is an adverb
        std::vector<int> roles;    // the quotation's children's roles afterwards, marks left out
        int number;                // NUMBER of the quotation node afterwards
    } rows[] = {
        {"last NP modifier becomes the only head", {ID_MOD, ID_MOD}, {ID_MOD, ID_PRED, ID_MOD}, 1001},
        {"existing NP head: nothing changes", {ID_PRED, ID_MOD}, {ID_PRED, ID_MOD, ID_PRED}, 0},
        {"no NP modifier: nothing changes", {ID_SUBJ}, {ID_SUBJ, ID_PRED}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GroupParse run;
        const std::vector<int> npRoles = row.npRoles;
        run.pipeline.parser.builder = [npRoles](const std::vector<CParseTree*>& w) -> CParseTree* {
            if (Join(w) == "a b") return CScriptedParser::Flat(w);
            return QuotationParse(w, npRoles);
        };
        std::string sentence = "a \"";
        // The bound is inclusive, which makes one word more than there are NP roles; that extra
        // word becomes the adverb. Two roles give w0 w1 w2.
        for (size_t i = 0; i <= row.npRoles.size(); ++i) sentence += " w" + std::to_string(i);
        sentence += " \" b";
        run.Run(sentence);
        ASSERT_NE(run.tree, nullptr);
        ASSERT_EQ(run.tree->GetChildCount(), 3);
        CParseTree* quotation = run.tree->GetChildren()[1];
        EXPECT_EQ(quotation->GetCategory(), ID_NP);
        EXPECT_EQ(quotation->GetSyntRole(), ID_PRED);
        std::vector<int> roles;
        const auto& children = quotation->GetChildren();
        // Skips the quotation marks, the first and last child. Writing i + 1 < size() instead of
        // subtracting from the unsigned size keeps the loop from running on an empty list.
        for (size_t i = 1; i + 1 < children.size(); ++i) roles.push_back(children[i]->GetSyntRole());
        EXPECT_EQ(roles, row.roles);
        EXPECT_EQ(quotation->GetMorphValue(ID_NUMBER), row.number);
        // In the rows with 0 nothing was copied from a head, so there are no forms to compare.
        if (row.number) {
            // The forms are copies, not shared.
            CParseTree* head = quotation->FindChild(ID_NP, ID_PRED);
            ASSERT_NE(head, nullptr);
            EXPECT_NE(quotation->GetSyntForm()->GetMorphForms().front(),
                      head->GetSyntForm()->GetMorphForms().front());
            // Equal counts show that the whole list of forms was copied and not just its first
            // entry.
            EXPECT_EQ(quotation->GetSyntForm()->GetMorphForms().size(),
                      head->GetSyntForm()->GetMorphForms().size());
        }
    }
}

}  // namespace

// Tests of CParseTree nodes: construction, roles, readings and morphology,
// properties, navigation, edits, text, matching and the dump.
#include "ParseTree.h"

#include "CategoryIds.h"
#include "FakeLexicon.h"
#include "Property.h"

#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lexeme 0 keeps the lexicon out of play, so the text given here is the node's own. With a parent,
// the node joins the end of that parent's children and is held by the tree. Without one, the
// caller has the sole pointer and must put the node into a tree or delete it.
CParseTree* Leaf(const char* text, CParseTree* parent = nullptr, int role = ID_MOD, int category = ID_NOUN) {
    CParseTree* n = CreateTreeNode(0, category, role, parent);
    n->SetText(text);
    return n;
}

// Joins the own texts of the direct children in list order, so that one short string such as "BAC"
// states both which children there are and how they are ordered. Grandchildren are not visited.
std::string ChildTexts(const CParseTree& node) {
    std::string s;
    for (const CParseTree* c : node.GetChildren()) s += c->GetOwnText().GetString();
    return s;
}

// A lexicon whose lemmas are the language's prefix and the lexeme number,
// or a text longer than a leaf's text may be.
class LemmaLexicon : public fake::FakeLexicon {
public:
    explicit LemmaLexicon(const char* prefix) : m_prefix(prefix) {}
    // The low 20 bits of the id are the lexeme number: 0x20200005 & 0xfffff is 5, which gives
    // "en5" with the prefix "en". Number 999 is set aside for the overlong text of 2000
    // characters.
    const char* GetLemma(int lexemeId, char* text, int size) override {
        if (!text || size <= 0) return nullptr;
        const std::string lemma =
            (lexemeId & 0xfffff) == 999 ? std::string(2000, 'x') : m_prefix + std::to_string(lexemeId & 0xfffff);
        // strncpy writes no terminator when the lemma fills the space, as the 2000-character one
        // may, so the last byte of the buffer is set to 0 by hand afterwards.
        std::strncpy(text, lemma.c_str(), static_cast<size_t>(size) - 1);
        text[size - 1] = 0;
        return text;
    }

private:
    std::string m_prefix;
};

class LemmaModule : public fake::FakeLanguageModule {
public:
    // The prefix tells the two modules of a pair apart: a lemma read from the wrong language's
    // lexicon would start with the wrong letters.
    LemmaModule(int languageId, const char* code, char letter, const char* prefix)
        : fake::FakeLanguageModule(languageId, code, letter), m_lemmas(prefix) {}
    // The lexicon is a member of the module, so the pointer is valid just as long as the module
    // lives. The cast is needed because this const method has to return a non-const pointer.
    CLexicon* GetLexicon() const override { return const_cast<LemmaLexicon*>(&m_lemmas); }

private:
    LemmaLexicon m_lemmas;
};

}  // namespace

TEST(ParseTree, CreateTreeNodeAndCloneNode) {
    std::unique_ptr<CParseTree> root(CreateTreeNode(0x20200005, ID_VP, ID_PRED, nullptr));
    // A raw pointer is enough for the child, because the root's children are freed along with it.
    // A second owner would delete the node twice.
    CParseTree* child = CreateTreeNode(0x20200006, ID_NOUN, ID_OBJ, root.get());
    EXPECT_EQ(root->GetPackedOffset(), -1);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(child->GetParent(), root.get());
    // A new node starts with one reading, already the current one, and the lexeme id and category
    // passed to CreateTreeNode are read back through it.
    ASSERT_EQ(root->GetSyntForms().size(), 1u);
    EXPECT_EQ(root->GetSyntForm(), root->GetSyntForms()[0]);
    EXPECT_EQ(root->GetLexemeId(), 0x20200005);
    EXPECT_EQ(root->GetCategory(), ID_VP);
    EXPECT_EQ(root->GetSyntRoles(), std::vector<int>{ID_PRED});

    child->GetSyntForms().push_back(new CSyntForm);
    // The second reading is made current so that the copy can be checked for pointing at its own
    // second reading, not at the first one and not at the reading of the source node.
    child->SetSyntForm(child->GetSyntForms()[1]);
    child->GetSemRoles().push_back(ID_AGENT);
    child->SetText("dom");
    child->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
    // Gives the node a child, so that IsLeaf on the copy shows that children are left out. The
    // property added above does the same for the property list.
    CreateTreeNode(0, ID_NOUN, ID_MOD, child);
    std::unique_ptr<CParseTree> copy(child->CloneNode());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(copy->IsLeaf());
    EXPECT_TRUE(copy->GetProperties().empty());
    ASSERT_EQ(copy->GetSyntForms().size(), 2u);
    EXPECT_EQ(copy->GetSyntForm(), copy->GetSyntForms()[1]);
    // The readings are copied as objects. Sharing the pointers would leave two nodes deleting the
    // same readings.
    EXPECT_NE(copy->GetSyntForms()[0], child->GetSyntForms()[0]);
    EXPECT_EQ(copy->GetSemRoles(), std::vector<int>{ID_AGENT});
    EXPECT_EQ(copy->GetOwnText(), "dom");
}

TEST(ParseTree, InsertChildSlotRule) {
    // A position names a slot in the list as it stands before A is taken out. In ABC slot 2 lies
    // between B and C, which gives BAC. Slots 0 and 1 lie on either side of A itself and change
    // nothing, 3 is the end, -1 also means the end, and 4 and -2 are refused.
    struct Row {
        const char* name;
        int position;
        bool result;
        const char* order;
    };
    const Row rows[] = {
        {"A to position 2", 2, true, "BAC"},
        {"A to position 4", 4, false, "ABC"},
        {"A to position -1", -1, true, "BCA"},
        {"A to position 3", 3, true, "BCA"},
        {"A to position 0", 0, true, "ABC"},
        {"A to position 1", 1, true, "ABC"},
        {"A to position -2", -2, false, "ABC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree root;
        CParseTree* a = Leaf("A", &root);
        Leaf("B", &root);
        Leaf("C", &root);
        EXPECT_EQ(root.InsertChild(a, row.position), row.result);
        EXPECT_EQ(ChildTexts(root), row.order);
        // This holds for the refused positions too: a failed insert must not have detached the
        // node already.
        EXPECT_EQ(a->GetParent(), &root);
    }
}

TEST(ParseTree, InsertChildFromAnotherParentAndCycles) {
    CParseTree left, right;
    CParseTree* a = Leaf("A", &left);
    Leaf("B", &right);
    // No separate removal from the old parent is needed. Inserting takes A out of the left tree
    // first, otherwise two trees would hold and delete the same node.
    EXPECT_TRUE(right.InsertChild(a, 0));
    EXPECT_EQ(left.GetChildCount(), 0);
    EXPECT_EQ(ChildTexts(right), "AB");
    EXPECT_EQ(a->GetParent(), &right);

    // A node cannot be inserted below itself.
    CParseTree* inner = Leaf("I", a);
    EXPECT_FALSE(inner->InsertChild(a));
    EXPECT_FALSE(a->InsertChild(a));
    EXPECT_FALSE(right.InsertChild(nullptr));
    EXPECT_EQ(a->GetParent(), &right);
}

TEST(ParseTree, RemoveAndReplaceChildren) {
    CParseTree root;
    CParseTree* a = Leaf("A", &root);
    CParseTree* b = Leaf("B", &root);
    // There are two children, so index 2 is one past the end and nothing is removed.
    EXPECT_FALSE(root.RemoveChildAt(2, true));
    // The flag says whether the removed child is deleted. With false the caller gets the node back
    // without a parent, which is why A goes into a unique_ptr below.
    EXPECT_TRUE(root.RemoveChild(a, false));
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(ChildTexts(root), "B");
    std::unique_ptr<CParseTree> owned(a);

    // Replacing with a node of another tree detaches it there.
    CParseTree other;
    CParseTree* x = Leaf("X", &other);
    // B is the only child left, so index 1 is out of range, and A is no longer a child of this
    // root. Both calls fail before X is touched, so X still hangs in the other tree for the
    // replacement that succeeds.
    EXPECT_FALSE(root.ReplaceChildAt(1, x, true));
    EXPECT_FALSE(root.ReplaceChild(a, x, true));
    // The old child is deleted here, so b must not be used after this line.
    EXPECT_TRUE(root.ReplaceChild(b, x, true));
    EXPECT_EQ(other.GetChildCount(), 0);
    EXPECT_EQ(x->GetParent(), &root);
    EXPECT_EQ(ChildTexts(root), "X");

    // Replacing a child by its own descendant keeps the descendant alive.
    CParseTree* y = Leaf("Y", x);
    // Y hangs below X, and X is deleted with its subtree. Y therefore has to be taken out of X
    // first. x is no longer valid afterwards.
    EXPECT_TRUE(root.ReplaceChildAt(0, y, true));
    EXPECT_EQ(ChildTexts(root), "Y");
    EXPECT_EQ(y->GetParent(), &root);
    // Y has no children, so index 0 is out of range; the new child is moreover Y's own parent,
    // which would make a loop.
    EXPECT_FALSE(y->ReplaceChildAt(0, &root, false));
}

TEST(ParseTree, ReplaceChildMovesReferences) {
    CParseTree root;
    CParseTree* antecedent = Leaf("A", &root);
    CParseTree* pronoun = Leaf("P", &root);
    // A reference is stored at both ends: the referring node holds a CRefProperty with its target,
    // and the target holds a CIndexedProperty listing the nodes that refer to it. Replacing either
    // node has to mend the other end as well.
    pronoun->AddProperty(new CRefProperty(antecedent));
    auto* indexed = new CIndexedProperty;
    indexed->AddNode(pronoun);
    antecedent->AddProperty(indexed);

    CParseTree* replacement = CreateTreeNode(0, ID_NOUN, ID_MOD, nullptr);
    replacement->SetText("R");
    // The antecedent is deleted by this call. Without the move, the pronoun's reference would be
    // left pointing at freed memory, and the list of referring nodes would be lost with the old
    // node.
    EXPECT_TRUE(root.ReplaceChild(antecedent, replacement, true));
    EXPECT_EQ(pronoun->GetRefTarget(), replacement);
    EXPECT_EQ(replacement->GetIndexedNode(0), pronoun);

    // And the other way: the referring node is replaced.
    CParseTree* newPronoun = CreateTreeNode(0, ID_PRON, ID_MOD, nullptr);
    EXPECT_TRUE(root.ReplaceChild(pronoun, newPronoun, true));
    EXPECT_EQ(newPronoun->GetRefTarget(), replacement);
    EXPECT_EQ(replacement->GetIndexedNode(0), newPronoun);
    // The new pronoun took over entry 0 of the list. A second entry would mean that it had been
    // added beside the deleted one.
    EXPECT_EQ(replacement->GetIndexedNode(1), nullptr);
}

TEST(ParseTree, Roles) {
    CParseTree a, b;
    EXPECT_EQ(a.GetSyntRole(), 0);
    // Both role lists are empty, and an empty list asks for nothing, so the answer is true.
    EXPECT_TRUE(a.HasSyntRolesOf(&b));
    a.GetSyntRoles() = {ID_SUBJ, ID_OBJ};
    b.GetSyntRoles() = {ID_OBJ};
    // The question is whether this node has the roles of the argument, so it is not symmetric:
    // {SUBJ, OBJ} covers {OBJ}, but {OBJ} lacks SUBJ.
    EXPECT_TRUE(a.HasSyntRolesOf(&b));
    EXPECT_FALSE(b.HasSyntRolesOf(&a));
    EXPECT_TRUE(a.HasSyntRole(ID_OBJ));
    // Setting one role replaces the whole list, it does not add to it: SUBJ and OBJ are both gone
    // afterwards.
    a.SetSyntRole(ID_PRED);
    EXPECT_EQ(a.GetSyntRoles(), std::vector<int>{ID_PRED});
}

TEST(ParseTree, FirstRoleFollowsEveryEdit) {
    // GetSyntRoles hands out the list itself, so it can be changed without the node being told.
    // The first role is asked once before each edit, so an answer kept from then would show up as
    // a wrong one afterwards.
    struct Row {
        const char* name;
        std::function<CParseTree*(CParseTree&)> edit;  // the node to ask afterwards; starts with MOD
        int expected;
    };
    const Row rows[] = {
        {"set", [](CParseTree& n) { n.SetSyntRole(ID_PRED); return &n; }, ID_PRED},
        {"cleared through the list", [](CParseTree& n) { n.GetSyntRoles().clear(); return &n; }, 0},
        {"inserted at the front", [](CParseTree& n) { auto& r = n.GetSyntRoles(); r.insert(r.begin(), ID_OBJ); return &n; }, ID_OBJ},
        {"appended after", [](CParseTree& n) { n.GetSyntRoles().push_back(ID_OBJ); return &n; }, ID_MOD},
        {"assigned", [](CParseTree& n) { n.GetSyntRoles() = {ID_SUBJ, ID_OBJ}; return &n; }, ID_SUBJ},
        {"lists swapped",
         [](CParseTree& n) {
             CParseTree other;
             other.SetSyntRole(ID_COMPL);
             // The second node is asked before the swap as well, so that both sides have given an
             // answer that the swap makes outdated.
             EXPECT_EQ(other.GetSyntRole(), ID_COMPL);
             std::swap(n.GetSyntRoles(), other.GetSyntRoles());
             EXPECT_EQ(other.GetSyntRole(), ID_MOD);
             return &n;
         },
         ID_COMPL},
        {"copied", [](CParseTree& n) { return n.Clone(); }, ID_MOD},
        {"copied without children", [](CParseTree& n) { return n.CloneNode(); }, ID_MOD},
        {"packed and unpacked",
         [](CParseTree& n) {
             n.GetSyntRoles() = {ID_OBJ, ID_MOD};
             BYTE* block = nullptr;
             // Pack stores the address of the block it makes in the pointer passed to it, and the
             // caller frees it with delete[] once it has been unpacked.
             n.Pack(&block, 0);
             auto* copy = new CParseTree;
             // The result is not needed. The call makes the empty node answer 0 before Unpack
             // fills its roles, so that the later answer OBJ has to come from the unpacked list.
             copy->GetSyntRole();
             copy->Unpack(block);
             delete[] block;
             return copy;
         },
         ID_OBJ},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree n;
        n.SetSyntRole(ID_MOD);
        EXPECT_EQ(n.GetSyntRole(), ID_MOD);
        CParseTree* asked = row.edit(n);
        EXPECT_EQ(asked->GetSyntRole(), row.expected);
        // Works out the expected answer a second time from the list alone, with 0 for an empty
        // list, so the method and the list cannot disagree unnoticed.
        EXPECT_EQ(asked->GetSyntRoles().empty() ? 0 : asked->GetSyntRoles().front(), row.expected);
        // An edit returns either the node it was given, which lives on the stack, or a new copy
        // that nobody else owns.
        if (asked != &n) delete asked;
    }
}

TEST(ParseTree, MorphologyOfTheCurrentReading) {
    std::unique_ptr<CParseTree> n(CreateTreeNode(0, ID_NOUN, ID_SUBJ, nullptr));
    // A value of 0 means that the attribute is not set, so storing it must not create a
    // morphological form just to hold nothing.
    n->SetMorphValue(ID_NUMBER, 0);
    EXPECT_TRUE(n->GetSyntForm()->GetMorphForms().empty());
    // The lock mark is a bit kept inside the value. GetMorphValue and HasMorphValue leave it out,
    // while the Raw and Exact variants see it: the same stored case equals F_NOM for the first two
    // and F_NOM | kLockMark for the others.
    n->SetMorphValue(ID_CASE, ID_F_NOM | kLockMark);
    EXPECT_EQ(n->GetMorphValue(ID_CASE), ID_F_NOM);
    EXPECT_EQ(n->GetMorphValueRaw(ID_CASE), ID_F_NOM | kLockMark);
    EXPECT_TRUE(n->HasMorphValue(ID_CASE, ID_F_NOM));
    EXPECT_FALSE(n->HasMorphValueExact(ID_CASE, ID_F_NOM));
    EXPECT_TRUE(n->HasMorphValueExact(ID_CASE, ID_F_NOM | kLockMark));
    EXPECT_FALSE(n->IsMorphValueUnset(ID_CASE));
    EXPECT_TRUE(n->IsMorphValueUnset(ID_NUMBER));

    // Filling writes only where nothing is set. The case is already nominative, so the genitive
    // offered here is ignored, while the missing number becomes plural.
    std::vector<CMorphAttribute> fill{{ID_CASE, ID_F_GEN}, {ID_NUMBER, ID_F_PLURAL}};
    n->FillMorphValues(fill);
    EXPECT_EQ(n->GetMorphValue(ID_CASE), ID_F_NOM);
    EXPECT_EQ(n->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    n->RemoveMorphValue(ID_NUMBER);
    EXPECT_EQ(n->GetMorphValue(ID_NUMBER), 0);

    // Without a current reading nothing is read or changed.
    CParseTree bare;
    EXPECT_EQ(bare.GetMorphValue(ID_CASE), 0);
    bare.SetMorphValue(ID_CASE, ID_F_NOM);
    EXPECT_TRUE(bare.GetSyntForms().empty());
    // GetMorphValue gives 0 for want of a reading, yet asking for the value 0 is still answered
    // with false. The two must not be treated as the same question.
    EXPECT_FALSE(bare.HasMorphValue(ID_CASE, 0));
    EXPECT_FALSE(bare.IsMorphValueUnset(ID_CASE));
    EXPECT_TRUE(bare.GetMorphAttributes().empty());
    EXPECT_FALSE(bare.IsCategoryA(0));
}

TEST(ParseTree, ReadingSelectionAndRemoval) {
    CParseTree n;
    // Adds a reading to the list without making it current, which leaves the choice of the current
    // reading to the SetSyntForm call below.
    auto add = [&n](int category, int number) {
        auto* r = new CSyntForm;
        r->SetCategory(category);
        r->GetMorphForm(0)->SetValue(ID_NUMBER, number);
        n.GetSyntForms().push_back(r);
        return r;
    };
    CSyntForm* noun = add(ID_NOUN, ID_F_SING);
    CSyntForm* verb = add(ID_VERB, ID_F_PLURAL);
    CSyntForm* noun2 = add(ID_NOUN, ID_F_PLURAL);
    n.SetSyntForm(noun);
    // Two readings are plural, verb and noun2. The earlier one in the list is returned.
    EXPECT_EQ(n.FindSyntFormWithMorphValue(ID_NUMBER, ID_F_PLURAL), verb);
    // Both conditions have to hold for a reading to go: noun has the category but is singular, and
    // verb is plural but has another category, so noun2 alone is deleted. Its pointer is dead from
    // here on.
    n.RemoveSyntFormsWithMorphValue(ID_NOUN, ID_NUMBER, ID_F_PLURAL);
    EXPECT_EQ(n.GetSyntForms(), (std::vector<CSyntForm*>{noun, verb}));
    (void)noun2;

    // The reading removed here is the current one, so the node has to move on to a reading that is
    // left.
    n.RemoveSyntFormsOfCategory(ID_NOUN);
    EXPECT_EQ(n.GetSyntForms(), std::vector<CSyntForm*>{verb});
    EXPECT_EQ(n.GetSyntForm(), verb);  // never the deleted one
    n.RemoveSyntFormsOfCategory(ID_VERB);
    EXPECT_EQ(n.GetSyntForms(), std::vector<CSyntForm*>{verb});  // the last reading stays

    // Null clears the choice but deletes no reading: the list keeps its one entry.
    n.SetSyntForm(nullptr);
    EXPECT_EQ(n.GetSyntForm(), nullptr);
    EXPECT_EQ(n.GetSyntForms().size(), 1u);
    auto* fresh = new CSyntForm;
    // A reading that is not yet in the list is added to it when it is made current, and the node
    // owns it from then on.
    n.SetSyntForm(fresh);
    EXPECT_EQ(n.GetSyntForms().size(), 2u);
    // No lexeme id was set on either reading, so both count as lexeme 0 and the search finds one.
    EXPECT_TRUE(n.HasSyntFormWithLexemeId(0));
}

TEST(ParseTree, HasSameReading) {
    std::unique_ptr<CParseTree> a(CreateTreeNode(7, ID_NOUN, ID_SUBJ, nullptr));
    std::unique_ptr<CParseTree> b(CreateTreeNode(7, ID_NOUN, ID_OBJ, nullptr));
    a->SetMorphValue(ID_CASE, ID_F_NOM);
    b->SetMorphValue(ID_CASE, ID_F_NOM);
    b->SetMorphValue(ID_NUMBER, ID_F_SING);
    // The other node may know more, but not less: a's case is found in b, while b's number is
    // missing in a, so the question fails the other way round. The differing roles play no part.
    EXPECT_TRUE(a->HasSameReading(b.get()));
    EXPECT_FALSE(b->HasSameReading(a.get()));
    b->SetLexemeId(8);
    EXPECT_FALSE(a->HasSameReading(b.get()));
}

TEST(ParseTree, SelectHeadChainSyntForms) {
    // root (PRED head of nothing) <- vp (PRED) <- verb (PRED), and verb's own
    // PRED child below; the chain agrees on plural.
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_SNT, ID_PRED, nullptr));
    CParseTree* vp = CreateTreeNode(0, ID_VP, ID_PRED, root.get());
    CParseTree* verb = CreateTreeNode(0, ID_VERB, ID_PRED, vp);
    auto* sing = verb->GetSyntForm();
    sing->GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_SING);
    auto* plural = new CSyntForm;
    plural->SetCategory(ID_AUX);
    // This reading starts with another category and its own lexeme id, so that the checks below
    // can tell which of the two is overwritten and which is passed upwards.
    plural->SetLexemeId(0x20200099);
    plural->GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_PLURAL);
    verb->GetSyntForms().push_back(plural);
    CParseTree* below = CreateTreeNode(0, ID_VERB, ID_PRED, verb);
    // A second reading with the wanted number but no category. It has to be selected in place of
    // the first one and then be given the category VERB.
    auto* belowPlural = new CSyntForm;
    belowPlural->GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_PLURAL);
    below->GetSyntForms().push_back(belowPlural);

    // Neither of the verb's readings has F_GEN as its number, so there is nothing to select and
    // the call fails.
    EXPECT_FALSE(verb->SelectHeadChainSyntForms(ID_NUMBER, ID_F_GEN));
    // Puts the singular reading back whatever the failed call left behind, so that the plural one
    // being current below must be the work of the next call.
    verb->SetSyntForm(sing);
    // The selection starts at the verb and runs along the PRED links both ways. The verb and the
    // node below switch to their plural readings, while VP and root, which have just one reading
    // without a number, have the value written into it.
    EXPECT_TRUE(verb->SelectHeadChainSyntForms(ID_NUMBER, ID_F_PLURAL));
    EXPECT_EQ(verb->GetSyntForm(), plural);
    EXPECT_EQ(plural->GetCategory(), ID_VERB);  // the starting node's category
    EXPECT_EQ(vp->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(vp->GetLexemeId(), 0x20200099);  // from its PRED child
    EXPECT_EQ(root->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(below->GetSyntForm(), belowPlural);
    EXPECT_EQ(belowPlural->GetCategory(), ID_VERB);

    CParseTree bare;
    // A node without readings has nothing to select from.
    EXPECT_FALSE(bare.SelectHeadChainSyntForms(ID_NUMBER, ID_F_PLURAL));
}

TEST(ParseTree, Properties) {
    CParseTree n;
    n.GetProperties().push_back(nullptr);  // null entries are skipped
    n.SetIntProperty(ID_PHRASE_TREE, 5);
    EXPECT_EQ(n.GetPropertyValue(ID_PHRASE_TREE), 5);
    n.SetIntProperty(ID_PHRASE_TREE, 6);
    // The second SetIntProperty changed the existing property from 5 to 6. The size is 2 because
    // the null entry counts as well.
    EXPECT_EQ(n.GetProperties().size(), 2u);
    EXPECT_EQ(n.GetPropertyValue(ID_PHRASE_TREE), 6);
    // AddProperty does not look for an existing property of the same id, so the list now holds 6
    // and 9 under one id. Plain reads give the first of them, and FindPropertyWithValue is needed
    // to reach the second.
    n.AddProperty(new CIntProperty(ID_PHRASE_TREE, 9));
    EXPECT_EQ(n.FindPropertyWithValue(ID_PHRASE_TREE, 9), n.GetProperties()[2]);
    EXPECT_EQ(n.FindPropertyWithValue(ID_PHRASE_TREE, 10), nullptr);
    EXPECT_EQ(n.GetPropertyValue(ID_ORIG_ID), 0);
    // Only the first match is removed. The 6 goes, and the 9 behind it becomes the value that is
    // read.
    n.RemoveProperty(ID_PHRASE_TREE);
    EXPECT_EQ(n.GetPropertyValue(ID_PHRASE_TREE), 9);
    n.AddProperty(new CIntProperty(ID_PHRASE_TREE, 1));
    n.AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    // The return value is the number of properties removed, here those with 9 and 1.
    EXPECT_EQ(n.RemoveProperties(ID_PHRASE_TREE), 2);  // the null and the mark remain
    EXPECT_EQ(n.FindProperty(ID_PHRASE_TREE), nullptr);

    auto* trace = new CReqTraceProperty;
    trace->Add(42);
    n.AddProperty(trace);
    EXPECT_TRUE(n.HasReqTrace(42));
    EXPECT_FALSE(n.HasReqTrace(43));
    n.AddProperty(new CEngReqProperty);
    // The property is there but was given no content, and its presence alone does not count as
    // data.
    EXPECT_FALSE(n.HasReqData());
}

// The removal mark is asked of nodes whose answer was known before an edit:
// every way of changing the list gives the answer the list itself gives.
TEST(ParseTree, RemoveMarkFollowsEveryEdit) {
    struct Row {
        const char* name;
        bool markedBefore;
        std::function<CParseTree*(CParseTree&)> edit;  // the node to ask afterwards
        bool expected;
    };
    // Makes a new property on each call, because the node that receives it also owns it. One
    // shared object would be deleted several times.
    auto mark = [] { return new CBoolProperty(ID_REMOVE_MARK, true); };
    const Row rows[] = {
        {"added", false, [&](CParseTree& n) { n.AddProperty(mark()); return &n; }, true},
        {"other property added", true, [](CParseTree& n) { n.AddProperty(new CIntProperty(ID_PHRASE_TREE, 1)); return &n; }, true},
        {"set as a number", false, [](CParseTree& n) { n.SetIntProperty(ID_REMOVE_MARK, 3); return &n; }, true},
        {"pushed onto the list", false, [&](CParseTree& n) { n.GetProperties().push_back(mark()); return &n; }, true},
        {"erased from the list", true,
         [](CParseTree& n) {
             auto& list = n.GetProperties();
             CProperty* p = n.FindProperty(ID_REMOVE_MARK);
             // Erasing takes just the pointer out of the list. The property itself has to be
             // deleted by hand, and only after the search and the erase have finished with it.
             list.erase(std::find(list.begin(), list.end(), p));
             delete p;
             return &n;
         },
         false},
        {"one of two removed", true, [&](CParseTree& n) { n.AddProperty(mark()); n.RemoveProperty(ID_REMOVE_MARK); return &n; }, true},
        {"the only one removed", true, [](CParseTree& n) { n.RemoveProperty(ID_REMOVE_MARK); return &n; }, false},
        {"all removed", true, [&](CParseTree& n) { n.AddProperty(mark()); n.RemoveProperties(ID_REMOVE_MARK); return &n; }, false},
        {"lists swapped", true,
         [](CParseTree& n) {
             CParseTree other;
             // Asked for its effect only: this node has then answered false before the swap hands
             // it the mark.
             other.HasRemoveMark();
             std::swap(n.GetProperties(), other.GetProperties());
             EXPECT_TRUE(other.HasRemoveMark());
             return &n;
         },
         false},
        {"copied", true, [](CParseTree& n) { return n.Clone(); }, true},
        {"copied through the archive", true,
         [](CParseTree& n) {
             // The gap property is what sets this row apart from the plain copy above. The row's
             // name says that such a node is copied through the archive, and the mark has to
             // survive that way too.
             n.AddProperty(new CGapProperty(ID_PHRASE_TREE, nullptr, nullptr, 1));
             return n.Clone();
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree n;
        if (row.markedBefore) n.AddProperty(mark());
        EXPECT_EQ(n.HasRemoveMark(), row.markedBefore);
        CParseTree* asked = row.edit(n);
        EXPECT_EQ(asked->HasRemoveMark(), row.expected);
        // The same question put to the list directly, so that a wrong answer can be blamed on
        // HasRemoveMark and not on the edit.
        EXPECT_EQ(asked->FindProperty(ID_REMOVE_MARK) != nullptr, row.expected);
        if (asked != &n) delete asked;
    }
}

TEST(ParseTree, LeafListFollowsEveryChildEdit) {
    // Starting from the leaves a, c, d, each edit changes the list at another depth or by another
    // way. Moving d to slot 0 of the root, for instance, gives "dac", and b turns into a leaf
    // itself once c and d are gone.
    struct Row {
        const char* name;
        std::function<void(CParseTree& root)> edit;  // root: a, b(c, d)
        const char* leaves;
    };
    auto child = [](CParseTree& root, int i) { return root.GetChildren()[static_cast<size_t>(i)]; };
    const Row rows[] = {
        {"no edit", [](CParseTree&) {}, "acd"},
        {"text changed", [&](CParseTree& r) { child(r, 0)->SetText("x"); }, "xcd"},
        {"leaf inserted", [](CParseTree& r) { r.InsertChild(Leaf("x"), 1); }, "axcd"},
        {"leaf appended below", [&](CParseTree& r) { Leaf("x", child(r, 1)); }, "acdx"},
        {"child removed", [&](CParseTree& r) { child(r, 1)->RemoveChildAt(0, true); }, "ad"},
        {"child replaced", [](CParseTree& r) { r.ReplaceChildAt(0, Leaf("x"), true); }, "xcd"},
        {"child moved", [&](CParseTree& r) { r.InsertChild(child(r, 1)->GetChildren()[1], 0); }, "dac"},
        {"last child of a phrase removed",
         [&](CParseTree& r) {
             CParseTree* b = child(r, 1);
             // The later child goes first, so that index 0 still means c in the next call.
             b->RemoveChildAt(1, true);
             b->RemoveChildAt(0, true);
         },
         "ab"},
        {"list edited in place", [&](CParseTree& r) { std::swap(r.GetChildren()[0], r.GetChildren()[1]); }, "cda"},
        {"subtree deleted through the list",
         [&](CParseTree& r) {
             CParseTree* b = child(r, 1);
             // The pop goes past the node's own methods, so b still names the root as its parent.
             // That link is cut before b is deleted, so that b no longer refers to a tree that
             // does not hold it.
             r.GetChildren().pop_back();
             b->SetParent(nullptr);
             delete b;
         },
         "a"},
        {"child added by unpacking", [&](CParseTree& r) { static_cast<CParseTree*>(child(r, 0)->AddPackedChild())->SetText("x"); }, "xcd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree root;
        Leaf("a", &root);
        CParseTree* b = Leaf("b", &root);
        Leaf("c", b);
        Leaf("d", b);
        CLeafList list;
        // The same CLeafList is asked before and after the edit. This first call is the one that
        // could leave an outdated list behind, so it must not be dropped as a mere check.
        ASSERT_EQ(list.Of(&root).size(), 3u);
        row.edit(root);
        std::string texts;
        for (const CParseTree* leaf : list.Of(&root)) texts += leaf->GetOwnText().GetString();
        EXPECT_EQ(texts, row.leaves);
    }
}

TEST(ParseTree, ReferencesAndResolve) {
    CParseTree root;
    CParseTree* a = Leaf("A", &root);
    CParseTree* p = Leaf("P", a);
    CParseTree* q = Leaf("Q", &root);
    // With no reference on the node, the flag decides: false gives the node itself, true gives
    // null, so that a caller can tell that nothing was resolved.
    EXPECT_EQ(q->ResolveReference(false), q);
    EXPECT_EQ(q->ResolveReference(true), nullptr);
    // Writes both ends of a reference. The target gets one CIndexedProperty at the first link and
    // further nodes are added to it, so the order of the calls is the order of the entries.
    auto link = [](CParseTree* from, CParseTree* to) {
        from->AddProperty(new CRefProperty(to));
        CIndexedProperty* ip = FindIndexedProperty(to);
        if (!ip) {
            ip = new CIndexedProperty;
            to->AddProperty(ip);
        }
        ip->AddNode(from);
    };
    link(q, a);
    link(p, a);
    EXPECT_EQ(q->ResolveReference(true), a);
    // P lies below A. Replacing P by its target would lead back to a node that contains P, so the
    // node itself is returned.
    EXPECT_EQ(p->ResolveReference(true), p);  // the target is an ancestor
    EXPECT_EQ(a->GetIndexedNode(1), p);
    // Two nodes refer to A, so 2 is one past the end. Indexes outside the list, negative ones
    // included, give null.
    EXPECT_EQ(a->GetIndexedNode(2), nullptr);
    EXPECT_EQ(a->GetIndexedNode(-1), nullptr);

    // Removing the references in the subtree also removes the list at the target, which would
    // otherwise name nodes that no longer refer to it.
    root.RemoveRefPropertiesDeep();
    EXPECT_EQ(q->GetRefTarget(), nullptr);
    EXPECT_EQ(p->GetRefTarget(), nullptr);
    EXPECT_EQ(a->FindProperty(ID_IS_INDEXED), nullptr);

    link(q, a);
    // The same from the other end: dropping the lists takes the references that point at those
    // nodes with them.
    root.RemoveIndexedPropertiesDeep();
    EXPECT_EQ(q->FindProperty(ID_REF), nullptr);
}

TEST(ParseTree, Navigation) {
    //        root
    //      /   |   \.
    //     a    b    c
    //    / \        |
    //   a1 a2       c1
    CParseTree root;
    CParseTree* a = Leaf("a", &root, ID_SUBJ);
    CParseTree* a1 = Leaf("a1", a, ID_PRED);
    CParseTree* a2 = Leaf("a2", a, ID_OBJ, ID_VERB);
    CParseTree* b = Leaf("b", &root, ID_PRED, ID_VP);
    CParseTree* c = Leaf("c", &root, ID_OBJ, ID_NP);
    CParseTree* c1 = Leaf("c1", c, ID_PRED);
    EXPECT_EQ(c1->GetRoot(), &root);
    EXPECT_EQ(c1->GetDepth(), 2);
    EXPECT_EQ(root.GetIndexInParent(), -1);
    EXPECT_EQ(c->GetIndexInParent(), 2);
    // Only direct children have an index, and a1 is a grandchild of the root.
    EXPECT_EQ(root.GetChildIndex(a1), -1);
    EXPECT_TRUE(root.Contains(c1));
    EXPECT_TRUE(c1->Contains(c1));
    EXPECT_FALSE(a->Contains(c1));
    EXPECT_EQ(root.FindChildByRole(ID_OBJ), c);
    // Each role leads one level down, and the 0 ends the list of arguments: SUBJ gives a, and OBJ
    // below it gives a2. A step without a matching child makes the whole path null.
    EXPECT_EQ(root.FindChildByRolePath(ID_SUBJ, ID_OBJ, 0), a2);
    EXPECT_EQ(root.FindChildByRolePath(ID_SUBJ, ID_MOD, 0), nullptr);
    EXPECT_EQ(root.FindChildByRolePath(ID_OBJ, 0), c);
    // Goes down through PRED children until there is no further one and returns the last node
    // reached, which is the starting node itself if it has none.
    EXPECT_EQ(c->FollowRoleChain(ID_PRED), c1);
    EXPECT_EQ(a1->FollowRoleChain(ID_PRED), a1);
    EXPECT_EQ(root.FindChild(ID_VERB, ID_PRED), b);      // VP is-a VERB
    {
        // A child of a category outside the built-in ones, before the match
        // and as the category searched for.
        CParseTree phrase;
        CParseTree* other = CreateTreeNode(0, 0x20200001, ID_PRED, &phrase);
        CParseTree* verb = CreateTreeNode(0, ID_VP, ID_PRED, &phrase);
        // PRED is now the second role of this node, so the search must look at the whole role list
        // and not just at the first role.
        verb->GetSyntRoles().insert(verb->GetSyntRoles().begin(), ID_MOD);  // PRED as a later role
        EXPECT_EQ(phrase.FindChild(ID_VERB, ID_PRED), verb);
        EXPECT_EQ(phrase.FindChild(0x20200001, ID_PRED), other);
        EXPECT_EQ(phrase.FindChild(ID_NOUN, ID_PRED), nullptr);
    }
    // The exact search compares categories as they are, so b, a VP, is not found as a VERB here
    // although FindChild accepts it.
    EXPECT_EQ(root.FindChildExact(ID_VERB, ID_PRED), nullptr);
    EXPECT_EQ(root.FindChildExact(ID_VP, ID_PRED), b);
    EXPECT_TRUE(root.HasChildOfCategory(ID_NOUN));
    EXPECT_FALSE(root.HasChildOfCategory(ID_ADJ));

    std::vector<CParseTree*> leaves;
    root.CollectLeaves(leaves);
    // b has no children and is thus a leaf beside the deeper ones. The order is from left to
    // right, whatever the depth.
    EXPECT_EQ(leaves, (std::vector<CParseTree*>{a1, a2, b, c1}));
    EXPECT_EQ(root.GetLeafCount(), 4);
    std::vector<CParseTree*> nodes;
    root.CollectNodes(nodes);
    // A node comes before its children, and a whole subtree before the next sibling.
    EXPECT_EQ(nodes, (std::vector<CParseTree*>{&root, a, a1, a2, b, c, c1}));

    EXPECT_EQ(a1->GetPrevLeaf(), nullptr);
    EXPECT_EQ(a2->GetPrevLeaf(), a1);
    EXPECT_EQ(b->GetPrevLeaf(), a2);
    EXPECT_EQ(c->GetPrevLeaf(), b);
    // From an inner node the search continues after its whole subtree, so the answer is b and not
    // a1 or a2.
    EXPECT_EQ(a->GetNextLeaf(), b);
    EXPECT_EQ(b->GetNextLeaf(), c1);
    EXPECT_EQ(c1->GetNextLeaf(), nullptr);
}

TEST(ParseTree, Text) {
    CParseTree root;
    // The empty own text matters: the node's text is then put together from its children, with one
    // space between them.
    CParseTree* inner = Leaf("", &root);
    Leaf("big", inner);
    Leaf("house", inner);
    EXPECT_EQ(root.GetText(), "big house");

    // A node with its own text, children and a parent gets one space behind.
    CParseTree* phrase = Leaf("the end", &root);
    Leaf("x", phrase);
    EXPECT_EQ(phrase->GetText(), "the end ");
    // Clears the parent link only. The phrase is still in the root's list of children, so the link
    // has to be put back before the root is asked for its text.
    phrase->SetParent(nullptr);
    EXPECT_EQ(phrase->GetText(), "the end");
    phrase->SetParent(&root);
    EXPECT_EQ(root.GetText(), "big house the end ");
    // GetText stops at the phrase's own text, while the leaf text goes down to the leaves and
    // takes x in its place.
    EXPECT_EQ(root.GetLeafText(), "big house x");
    EXPECT_TRUE(inner->HasText("big house"));

    // A leaf without text whose lexeme has index 0 has no text.
    std::unique_ptr<CParseTree> bare(CreateTreeNode(0x20200000, ID_NOUN, ID_MOD, nullptr));
    EXPECT_EQ(bare->GetText(), "");
    CParseTree none;
    EXPECT_EQ(none.GetText(), "");
}

TEST(ParseTree, LeafTextFromTheLexiconOfItsLanguage) {
    // The modules are not deleted in this test. They are given to the language pair, which is
    // released again below so that other tests do not find these lexicons.
    SetUpLanguagePair("data", new LemmaModule(fake::kEnglish, "Eng", 'E', "en"),
                      new LemmaModule(fake::kPolish, "Pol", 'P', "pl"), 0);
    struct Row {
        const char* name;
        int lexeme;
        std::string text;
    };
    const Row rows[] = {
        {"source language", fake::EngLexeme(5), "en5"},
        {"target language", fake::PolLexeme(7), "pl7"},
        {"another language", 0x30200005, ""},
        {"index 0", fake::EngLexeme(0), ""},
        {"at most 1000 characters", fake::EngLexeme(999), std::string(1000, 'x')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The leaf has no own text, so GetText turns to the lexicon of the language its lexeme id
        // belongs to. An id of neither language gives an empty text, and the lemma of 2000
        // characters is cut to 1000.
        std::unique_ptr<CParseTree> leaf(CreateTreeNode(row.lexeme, ID_NOUN, ID_MOD, nullptr));
        EXPECT_EQ(std::string(leaf->GetText().GetString()), row.text);
    }
    ReleaseLanguagePair();
    // The same lexeme gave "en5" above, so the empty text comes from the released pair and not
    // from the id.
    std::unique_ptr<CParseTree> leaf(CreateTreeNode(fake::EngLexeme(5), ID_NOUN, ID_MOD, nullptr));
    EXPECT_EQ(leaf->GetText(), "");  // no pair, no lexicon
}

// TextEquals answers what comparing GetText would, for every shape of text
// GetText builds, and for texts that differ early, late or only in length.
TEST(ParseTree, TextEqualsAgreesWithGetText) {
    SetUpLanguagePair("data", new LemmaModule(fake::kEnglish, "Eng", 'E', "en"),
                      new LemmaModule(fake::kPolish, "Pol", 'P', "pl"), 0);
    CParseTree root;
    CParseTree* inner = Leaf("", &root);
    Leaf("big", inner);
    Leaf("house", inner);
    CParseTree* phrase = Leaf("the end", &root);
    Leaf("x", phrase);
    // The whole text has two spaces before "en5": one that the phrase puts behind its own text,
    // and one that joins it to the next child.
    CreateTreeNode(fake::EngLexeme(5), ID_NOUN, ID_MOD, &root);  // lemma "en5"
    // Has a child but no parent, so its own text is used without the space behind it, and the
    // child's text is not seen.
    CParseTree alone;
    alone.SetText("own");
    Leaf("hidden", &alone);
    struct Row {
        const char* name;
        const CParseTree* node;
        std::string text;
        bool equal;
    };
    const Row rows[] = {
        {"whole tree", &root, "big house the end  en5", true},
        {"inner phrase", inner, "big house", true},
        {"own text with children and parent", phrase, "the end ", true},
        {"own text without parent", &alone, "own", true},
        {"differs in the first word", &root, "bag house the end  en5", false},
        {"differs in the lemma", &root, "big house the end  en6", false},
        {"shorter", &root, "big house the end ", false},
        {"longer", inner, "big house ", false},
        {"empty against text", inner, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // First proves the row itself: the text in the table equals GetText exactly where the row
        // says so. TextEquals is then held to the same answer.
        EXPECT_EQ(row.node->GetText().str() == row.text, row.equal);
        EXPECT_EQ(row.node->TextEquals(row.text), row.equal);
    }
    EXPECT_TRUE(root.TextEquals(root.GetText().str()));
    EXPECT_TRUE(CParseTree().TextEquals(""));
    ReleaseLanguagePair();
}

TEST(ParseTree, DisplayText) {
    // Lower case is the rule. An unknown noun, here NOUN0 with lexeme 0, keeps its case unless it
    // is marked as a compound or shared word, and the capitalization marks raise the first letter
    // or the whole text.
    struct Row {
        const char* name;
        int lexeme;
        int category;
        int property;  // 0: none
        const char* text;
        const char* display;
    };
    const Row rows[] = {
        {"lower-cased", 5, ID_NOUN, 0, "Dom", "dom"},
        {"unknown noun keeps its case", 0, ID_NOUN0, 0, "Warszawa", "Warszawa"},
        {"compound word is lower-cased", 0, ID_NOUN0, ID_COMPOUND_WORD, "Dom", "dom"},
        {"shared word is lower-cased", 0, ID_NOUN0, ID_SHARED_WORD, "Dom", "dom"},
        {"marked capitalization", 5, ID_NOUN, ID_MARKED_CAPITALIZATION, "dom", "Dom"},
        {"all capitalized", 5, ID_NOUN, ID_ALL_CAPITALIZED, "dom", "DOM"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> n(CreateTreeNode(row.lexeme, row.category, ID_MOD, nullptr));
        n->SetText(row.text);
        if (row.property) n->AddProperty(new CSimpleProperty(row.property, 4));
        EXPECT_EQ(n->GetDisplayText(), row.display);
    }
    CParseTree none;
    // Without a reading there is no category that could exempt the node, so the rule for ordinary
    // words applies.
    EXPECT_TRUE(none.NeedsLowerCase());
}

TEST(ParseTree, MatchesPattern) {
    // Role and lexeme are the same on both sides, so the category alone decides. A more special
    // category matches a more general one even in strict mode, as MODAL does VERB; a word matches
    // the pattern of its phrase only in relaxed mode.
    struct Row {
        const char* name;
        int category;
        int patternCategory;
        bool relaxed;
        bool result;
    };
    const Row rows[] = {
        {"VERB against VP relaxed", ID_VERB, ID_VP, true, true},
        {"VERB against VP strict", ID_VERB, ID_VP, false, false},
        {"NOUN against NP relaxed", ID_NOUN, ID_NP, true, true},
        {"ADJ against ADJP relaxed", ID_ADJ, ID_ADJP, true, true},
        {"ADV against AP relaxed", ID_ADV, ID_AP, true, true},
        {"MODAL is-a VERB", ID_MODAL, ID_VERB, false, true},
        {"VERB is not a NOUN", ID_VERB, ID_NOUN, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> node(CreateTreeNode(0, row.category, ID_PRED, nullptr));
        std::unique_ptr<CParseTree> pattern(CreateTreeNode(0, row.patternCategory, ID_PRED, nullptr));
        EXPECT_EQ(node->MatchesPattern(pattern.get(), row.relaxed), row.result);
    }
}

TEST(ParseTree, MatchesPatternLexemeAndForms) {
    std::unique_ptr<CParseTree> node(CreateTreeNode(0x20200011, ID_NOUN, ID_SUBJ, nullptr));
    node->SetMorphValue(ID_CASE, ID_F_GEN);
    // The two ids differ in their upper bits but share the low 20, 0x00011, which makes them the
    // same lexeme for the pattern.
    std::unique_ptr<CParseTree> pattern(CreateTreeNode(0x10200011, ID_NOUN, ID_SUBJ, nullptr));
    EXPECT_TRUE(node->MatchesPattern(pattern.get(), false));  // only the low 20 bits count
    pattern->SetLexemeId(0x20200012);
    EXPECT_FALSE(node->MatchesPattern(pattern.get(), false));
    // A lexeme of 0 in the pattern accepts any lexeme, so the checks that follow depend on the
    // morphology alone.
    pattern->SetLexemeId(0);

    pattern->SetMorphValue(ID_CASE, ID_F_NOM);
    EXPECT_FALSE(node->MatchesPattern(pattern.get(), false));
    // The pattern's value remains nominative and the node is genitive. The match comes from the
    // list of alternatives, which replaces the comparison with the single value.
    pattern->GetSyntForm()->GetMorphForm(0)->SetValue(ID_CASE, ID_F_NOM).m_pAlternatives =
        std::make_unique<std::vector<int>>(std::vector<int>{ID_F_NOM, ID_F_GEN});
    EXPECT_TRUE(node->MatchesPattern(pattern.get(), false));  // one of the alternatives
    pattern->GetSyntForm()->GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_SING);
    EXPECT_TRUE(node->MatchesPattern(pattern.get(), false));  // the node has no number: 0 agrees

    // A node without a current reading tries each reading, then has none.
    std::unique_ptr<CParseTree> multi(CreateTreeNode(0, ID_VERB, ID_SUBJ, nullptr));
    auto* noun = new CSyntForm;
    noun->SetCategory(ID_NOUN);
    multi->GetSyntForms().push_back(noun);
    // Both readings stay in the list, VERB first and NOUN second, but neither is current.
    multi->SetSyntForm(nullptr);
    std::unique_ptr<CParseTree> nounPattern(CreateTreeNode(0, ID_NOUN, ID_SUBJ, nullptr));
    // The VERB reading fails and the NOUN reading matches. The reading tried is not kept as the
    // current one, so asking for a match leaves the node unchanged.
    EXPECT_TRUE(multi->MatchesPattern(nounPattern.get(), false));
    EXPECT_EQ(multi->GetSyntForm(), nullptr);
    EXPECT_FALSE(multi->MatchesPattern(nullptr, false));
}

TEST(ParseTree, MatchesPatternTreeIsGreedy) {
    std::unique_ptr<CParseTree> tree(CreateTreeNode(0, ID_SNT, ID_PRED, nullptr));
    CreateTreeNode(0, ID_NOUN, ID_SUBJ, tree.get());
    CreateTreeNode(0, ID_VERB, ID_PRED, tree.get());
    CreateTreeNode(0, ID_NOUN, ID_OBJ, tree.get());

    // The returned unique_ptr lives until the end of the full expression it is used in, so get()
    // is valid for the length of the call.
    auto pattern = [](std::vector<int> children) {
        auto* p = CreateTreeNode(0, ID_SNT, ID_PRED, nullptr);
        // The pattern's children are MOD while those of the tree are SUBJ, PRED and OBJ, so the
        // matches expected below cannot rest on the roles of the children.
        for (int c : children) CreateTreeNode(0, c, ID_MOD, p);
        return std::unique_ptr<CParseTree>(p);
    };
    EXPECT_TRUE(tree->MatchesPatternTree(pattern({}).get(), false));
    // Pattern children are looked for from left to right and tree children may be skipped: the
    // first noun is passed over, then the verb and the last noun match. Two verbs or three nouns
    // fail, because each tree child serves one pattern child at most.
    EXPECT_TRUE(tree->MatchesPatternTree(pattern({ID_VERB, ID_NOUN}).get(), false));
    EXPECT_TRUE(tree->MatchesPatternTree(pattern({ID_NOUN, ID_NOUN}).get(), false));
    EXPECT_FALSE(tree->MatchesPatternTree(pattern({ID_VERB, ID_VERB}).get(), false));
    EXPECT_FALSE(tree->MatchesPatternTree(pattern({ID_NOUN, ID_NOUN, ID_NOUN}).get(), false));
    // A leaf matches only a pattern without children.
    CParseTree* leaf = tree->GetChildren()[0];
    EXPECT_FALSE(leaf->MatchesPatternTree(pattern({ID_NOUN}).get(), false));
}

TEST(ParseTree, Dump) {
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_NP, ID_SUBJ, nullptr));
    CParseTree* leaf = CreateTreeNode(0, ID_NOUN, ID_PRED, root.get());
    leaf->SetText("dom");
    // The lock mark is set to show that the dump prints the plain value name, F-NOM, without it.
    leaf->SetMorphValue(ID_CASE, ID_F_NOM | kLockMark);
    CString text;
    root->Dump(text, 0);
    // The root has no text of its own and shows that of its child. Each level is indented by two
    // spaces, lines end in \r\n, and a node with children closes its brace on a line of its own.
    EXPECT_EQ(text, "{dom SUBJ NP \r\n  {dom PRED NOUN \r\n  CASE=F-NOM }\r\n}");
}

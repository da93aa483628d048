// Tests of packed trees: block layout and sizes, round trips, what survives
// packing, and the rejection of damaged blocks.
#include "ParseTree.h"

#include "CategoryIds.h"
#include "Property.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pack allocates the block with new[] and hands it over, so it is copied and then released with
// delete[]. The tree is not const: packing also records each node's offset, which ChildOffsets
// reads back.
std::vector<BYTE> PackTree(CParseTree& tree) {
    BYTE* block = nullptr;
    const int size = tree.Pack(&block, 0);
    std::vector<BYTE> bytes(block, block + size);
    delete[] block;
    return bytes;
}

// Positions here count from the start of the block, including the 4-byte size word. Child offsets
// stored in the block count from just after that word, so following one means adding 4.
int IntAt(const std::vector<BYTE>& b, size_t at) {
    return GetPackedInt(b.data() + at);
}

void SetIntAt(std::vector<BYTE>& b, size_t at, int v) {
    PutPackedInt(b.data() + at, v);
}

// The message of the CStrException* the call throws, or "" when it throws none.
std::string PackError(const std::function<void()>& call) {
    try {
        call();
    } catch (CStrException* e) {
        // The text is copied before Delete, since the exception owns it.
        std::string message = e->GetMessage().GetString();
        e->Delete();
        // An exception without text gets a placeholder, so that an empty result can only mean that
        // nothing was thrown.
        return message.empty() ? "(empty message)" : message;
    }
    return "";
}

// root with two leaf children, each with a little own data.
std::unique_ptr<CParseTree> TwoLeafTree() {
    // Only the root is held by the smart pointer; CreateTreeNode attaches the other two nodes to
    // the parent passed as its last argument.
    auto root = std::unique_ptr<CParseTree>(CreateTreeNode(0x20200001, ID_VP, ID_PRED, nullptr));
    CParseTree* a = CreateTreeNode(0x20200002, ID_VERB, ID_PRED, root.get());
    a->SetText("runs");
    CParseTree* b = CreateTreeNode(0x20200003, ID_NOUN, ID_OBJ, root.get());
    b->SetText("home");
    b->SetMorphValue(ID_CASE, ID_F_ACC);
    return root;
}

}  // namespace

TEST(Packing, SingleNodeSize) {
    CParseTree bare;
    EXPECT_EQ(bare.GetOwnPackedSize(), 18);  // 13 + 5 with nothing in it
    std::vector<BYTE> bytes = PackTree(bare);
    // A block is the size word, the node's own data and its child count, here 4 + 18 + 4 = 26
    // bytes.
    ASSERT_EQ(bytes.size(), 4u + 18u + 4u);
    // The top bit of the size word is a mark; the rest is the number of bytes after the word, 18 +
    // 4 = 22.
    EXPECT_EQ(static_cast<DWORD>(IntAt(bytes, 0)), 0x80000000u | 22u);
    EXPECT_EQ(IntAt(bytes, 4 + 18), 0);  // child count

    std::unique_ptr<CParseTree> n(CreateTreeNode(5, ID_NOUN, ID_SUBJ, nullptr));
    n->GetSemRoles().push_back(ID_AGENT);
    n->SetText("kot");
    n->AddProperty(new CIntProperty(ID_PHRASE_TREE, 2));
    // One syntactic and one semantic role at 4 bytes each, 3 bytes of text with no terminator, the
    // 13 and 5 the bare node also has, 12 that it lacks, and a property of one code byte plus a
    // 4-byte type: 46 in all. The property's value 2 takes no space.
    const int own = 4 * 1 + 4 * 1 + 3 + 13 + 12 + 5 + (1 + 4);
    EXPECT_EQ(n->GetOwnPackedSize(), own);
    EXPECT_EQ(PackTree(*n).size(), static_cast<size_t>(4 + own + 4));
}

TEST(Packing, ChildOffsets) {
    auto root = TwoLeafTree();
    const int rootOwn = root->GetOwnPackedSize();
    const int firstOwn = root->GetChildren()[0]->GetOwnPackedSize();
    const int secondOwn = root->GetChildren()[1]->GetOwnPackedSize();
    std::vector<BYTE> bytes = PackTree(*root);
    // Each record is own data, child count, then one offset per child. The root therefore adds 4 +
    // 2 * 4 = 12 bytes, and each leaf adds only its count of 4.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(4 + rootOwn + 12 + firstOwn + 4 + secondOwn + 4));
    EXPECT_EQ(IntAt(bytes, 4 + rootOwn), 2);
    // The first child's record follows the root's directly. The root's record starts at offset 0,
    // so this offset is the length of the root's record, without the size word.
    EXPECT_EQ(IntAt(bytes, 4 + rootOwn + 4), rootOwn + 12);
    EXPECT_EQ(IntAt(bytes, 4 + rootOwn + 8), rootOwn + 12 + firstOwn + 4);
    EXPECT_EQ(root->GetChildren()[1]->GetPackedOffset(), rootOwn + 12 + firstOwn + 4);
}

TEST(Packing, RoundTripKeepsShapeAndOwnData) {
    auto root = TwoLeafTree();
    // A grandchild makes the tree three levels deep, so nested offsets are covered as well.
    CreateTreeNode(0x20200004, ID_DET, ID_DETERM, root->GetChildren()[1]);
    root->GetSemRoles() = {ID_AGENT, ID_THEME};
    std::vector<BYTE> bytes = PackTree(*root);

    CParseTree back;
    EXPECT_EQ(back.Unpack(bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
    std::vector<CParseTree*> a, b;
    root->CollectNodes(a);
    back.CollectNodes(b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->GetChildCount(), b[i]->GetChildCount());
        EXPECT_EQ(a[i]->GetSyntRoles(), b[i]->GetSyntRoles());
        EXPECT_EQ(a[i]->GetSemRoles(), b[i]->GetSemRoles());
        EXPECT_EQ(a[i]->GetOwnText(), b[i]->GetOwnText());
        EXPECT_EQ(a[i]->GetLexemeId(), b[i]->GetLexemeId());
        EXPECT_EQ(a[i]->GetCategory(), b[i]->GetCategory());
        EXPECT_EQ(a[i]->GetMorphValue(ID_CASE), b[i]->GetMorphValue(ID_CASE));
        // Equal sizes also catch a lost or added part that the comparisons above do not look at.
        EXPECT_EQ(a[i]->GetOwnPackedSize(), b[i]->GetOwnPackedSize());
        // The root is skipped because it has no parent.
        if (i) {
            EXPECT_EQ(b[i]->GetParent()->GetChildren()[static_cast<size_t>(b[i]->GetIndexInParent())], b[i]);
        }
    }
    // Unpack fills the node it is called on, so the children must point to this very object as
    // their parent.
    EXPECT_EQ(b[1]->GetParent(), &back);
    // The pointer-only entry reads the same block.
    CParseTree again;
    EXPECT_EQ(again.Unpack(bytes.data()), static_cast<int>(bytes.size()));
    // The leaves are the first child and the grandchild; the second child stopped being a leaf
    // when the grandchild was added.
    EXPECT_EQ(again.GetLeafCount(), 2);
}

TEST(Packing, OnlyTheCurrentReadingSurvives) {
    std::unique_ptr<CParseTree> n(CreateTreeNode(11, ID_NOUN, ID_SUBJ, nullptr));
    CSyntForm* r1 = n->GetSyntForm();
    auto* r2 = new CSyntForm;
    r2->SetLexemeId(12);
    n->GetSyntForms().push_back(r2);
    // Adding a reading to the list does not make it the current one, so the reading with lexeme 11
    // is the one packed.
    ASSERT_EQ(n->GetSyntForm(), r1);
    std::vector<BYTE> bytes = PackTree(*n);
    CParseTree back;
    back.Unpack(bytes.data(), bytes.size());
    ASSERT_EQ(back.GetSyntForms().size(), 1u);
    EXPECT_EQ(back.GetSyntForm(), back.GetSyntForms()[0]);
    EXPECT_EQ(back.GetLexemeId(), 11);

    CParseTree none;
    none.GetSyntForms().push_back(new CSyntForm);  // a reading, but none current
    bytes = PackTree(none);
    CParseTree backNone;
    backNone.Unpack(bytes.data(), bytes.size());
    // With no current reading nothing is packed for it, even though the list was not empty.
    EXPECT_TRUE(backNone.GetSyntForms().empty());
    EXPECT_EQ(backNone.GetSyntForm(), nullptr);
}

TEST(Packing, PropertiesKeepClassAndTypeOnly) {
    CParseTree n;
    CParseTree other;
    n.GetProperties().push_back(nullptr);  // null entries are not packed
    n.AddProperty(new CIntProperty(ID_PHRASE_TREE, 7));
    n.AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    n.AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
    n.AddProperty(new CStringProperty(ID_TRAMONSKI_MATCH, "abc"));
    auto* ref = new CRefProperty(&other);
    n.AddProperty(ref);
    n.AddProperty(new CIdVectorProperty(370, {1, 2}));
    std::vector<BYTE> bytes = PackTree(n);
    // Locals are destroyed in reverse order, so other goes before n; without this the property
    // would point to a dead node while n is destroyed.
    ref->SetTarget(nullptr);

    CParseTree back;
    back.Unpack(bytes.data(), bytes.size());
    const auto& props = back.GetProperties();
    // Seven entries were added, and the null one leaves no gap: the other six come back in their
    // order.
    ASSERT_EQ(props.size(), 6u);
    struct Row {
        const char* className;
        int type;
    };
    const Row rows[] = {{"CIntProperty", ID_PHRASE_TREE},       {"CBoolProperty", ID_REMOVE_MARK},
                        {"CSimpleProperty", ID_MARKED_CAPITALIZATION}, {"CStringProperty", ID_TRAMONSKI_MATCH},
                        {"CRefProperty", ID_REF},               {"CIdVectorProperty", 370}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].className);
        EXPECT_STREQ(props[i]->GetRuntimeClass()->m_lpszClassName, rows[i].className);
        EXPECT_EQ(props[i]->GetType(), rows[i].type);
    }
    // Only the code and type are in the block, so the values come back as defaults: 7 as 0, true
    // as false, "abc" as an empty string.
    EXPECT_EQ(static_cast<CIntProperty*>(props[0])->GetValue(), 0);
    EXPECT_FALSE(static_cast<CBoolProperty*>(props[1])->GetValue());
    EXPECT_EQ(static_cast<CSimpleProperty*>(props[2])->GetValue(), 0);
    EXPECT_EQ(static_cast<CStringProperty*>(props[3])->GetValue(), "");
    EXPECT_EQ(static_cast<CRefProperty*>(props[4])->GetTarget(), nullptr);
    EXPECT_TRUE(static_cast<CIdVectorProperty*>(props[5])->GetIds().empty());
}

TEST(Packing, PropertyWithoutClassCodeCannotBePacked) {
    CParseTree n;
    n.AddProperty(new CProperty(ID_WAS_CONTRACTION));
    BYTE* block = nullptr;
    EXPECT_NE(PackError([&] { n.Pack(&block, 0); }), "");
    // Pack must not hand out a block when it throws, so the caller has nothing to free.
    EXPECT_EQ(block, nullptr);
    // -1 is the answer for a property whose class has no code; the plain base class is such a
    // case.
    EXPECT_EQ(GetPackedPropertyCode(n.GetProperties()[0]), -1);
}

TEST(Packing, DamagedBlocksAreRejected) {
    auto root = TwoLeafTree();
    const std::vector<BYTE> good = PackTree(*root);
    const size_t rootOwn = static_cast<size_t>(root->GetOwnPackedSize());
    const size_t countAt = 4 + rootOwn;   // root's child count
    const size_t firstAt = countAt + 4;   // first child offset
    const size_t secondAt = countAt + 8;  // second child offset
    // The length the size word should state, so it leaves out the word's own 4 bytes.
    const int dataSize = static_cast<int>(good.size()) - 4;

    struct Row {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        size_t cut;  // bytes removed from the end of the block handed over
    };
    // Each row breaks one thing in an otherwise intact block, so a missing check shows up under
    // its own name. The mark is cleared through b[3] because the size word is little-endian and
    // its top byte comes last. Offset 0 is the root's own record, so a child placed there would
    // make the reader descend forever.
    const Row rows[] = {
        {"block shorter than a size word", [](std::vector<BYTE>& b) { b.resize(3); }, 0},
        {"size word without the mark", [](std::vector<BYTE>& b) { b[3] &= 0x7f; }, 0},
        {"truncated block", [](std::vector<BYTE>&) {}, 5},
        {"size word larger than the data", [&](std::vector<BYTE>& b) { SetIntAt(b, 0, static_cast<int>(0x80000000u | (dataSize + 8))); }, 0},
        {"size word smaller than the records", [&](std::vector<BYTE>& b) { SetIntAt(b, 0, static_cast<int>(0x80000000u | (dataSize - 6))); }, 0},
        {"trailing bytes the records do not use", [&](std::vector<BYTE>& b) {
             b.insert(b.end(), 4, 0);
             // The size word is raised along with the added bytes so that the two lengths agree;
             // only a check that the records use up the whole block can then notice the surplus.
             SetIntAt(b, 0, static_cast<int>(0x80000000u | (dataSize + 4)));
         }, 0},
        {"child offset outside the block", [&](std::vector<BYTE>& b) { SetIntAt(b, secondAt, dataSize + 100); }, 0},
        {"negative child offset", [&](std::vector<BYTE>& b) { SetIntAt(b, firstAt, -4); }, 0},
        {"child offset at the root (loop)", [&](std::vector<BYTE>& b) { SetIntAt(b, firstAt, 0); }, 0},
        {"two children share a record", [&](std::vector<BYTE>& b) { SetIntAt(b, secondAt, IntAt(b, firstAt)); }, 0},
        {"child count beyond the block", [&](std::vector<BYTE>& b) { SetIntAt(b, countAt, 0x3fffffff); }, 0},
        {"negative child count", [&](std::vector<BYTE>& b) { SetIntAt(b, countAt, -1); }, 0},
        {"role count beyond the block", [](std::vector<BYTE>& b) { SetIntAt(b, 4, 0x7fffffff); }, 0},
        {"text length beyond the block", [](std::vector<BYTE>& b) { SetIntAt(b, 4 + 4 + 4 + 4, 0x10000000); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> bytes = good;
        row.damage(bytes);
        CParseTree back;
        // The cut shortens the length passed to Unpack, not the vector, so the missing bytes do
        // exist but must not be used.
        EXPECT_NE(PackError([&] { back.Unpack(bytes.data(), bytes.size() - row.cut); }), "");
    }
    // The intact block still reads.
    CParseTree back;
    // Without this check the rows above could all pass merely because the undamaged block was
    // unreadable too.
    EXPECT_EQ(PackError([&] { back.Unpack(good.data(), good.size()); }), "");
}

TEST(Packing, DamagedPropertiesAreRejected) {
    CParseTree n;
    n.AddProperty(new CIntProperty(ID_PHRASE_TREE, 1));
    const std::vector<BYTE> good = PackTree(n);
    const size_t codeAt = 4 + 18;  // after the size word and the fixed fields of an empty node
    // Confirms that codeAt really hits the code byte; otherwise the rows below would damage some
    // other field and prove nothing about codes.
    ASSERT_EQ(good[codeAt], 3);        // CIntProperty
    struct Row {
        const char* name;
        BYTE code;
    };
    const Row rows[] = {{"code 8 names no class", 8}, {"code 13 is past the table", 13}, {"code 255", 255}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> bytes = good;
        bytes[codeAt] = row.code;
        CParseTree back;
        EXPECT_NE(PackError([&] { back.Unpack(bytes.data(), bytes.size()); }), "");
    }
    int read = 0;
    const BYTE onlyCode[] = {3};
    // The code is known, but the 4-byte type after it is missing. The delete releases the property
    // should the call return one instead of throwing.
    EXPECT_NE(PackError([&] { delete ReadPackedProperty(onlyCode, 1, &read); }), "");
}

TEST(Packing, DeepTreesWithinTheLimitRead) {
    CParseTree root;
    CParseTree* n = &root;
    // Each new node becomes the parent of the next, giving a single chain: the root plus 200
    // nodes, with one leaf at the end.
    for (int i = 0; i < 200; ++i) n = CreateTreeNode(0, ID_NOUN, ID_MOD, n);
    std::vector<BYTE> bytes = PackTree(root);
    CParseTree back;
    EXPECT_EQ(back.Unpack(bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
    EXPECT_EQ(back.GetLeafCount(), 1);
    std::vector<CParseTree*> nodes;
    back.CollectNodes(nodes);
    EXPECT_EQ(nodes.size(), 201u);
}

TEST(Packing, EveryCutAndByteChangeIsReadSafely) {
    // Whatever a damaged block holds, reading it either succeeds or throws:
    // it never reads past the block (checked under the sanitizers).
    auto root = TwoLeafTree();
    root->GetChildren()[1]->AddProperty(new CIntProperty(ID_PHRASE_TREE, 1));
    // The property and the alternatives are added so that the cuts and changes below also hit
    // those parts of the format.
    root->GetChildren()[1]->GetSyntForm()->GetMorphForm(0)->SetValues(ID_NUMBER, {ID_F_SING, ID_F_PLURAL});
    const std::vector<BYTE> good = PackTree(*root);
    // Every proper prefix has to fail, because the size word still states the full length; for
    // cuts below 4 even that word is incomplete.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // The copy is exactly as long as the cut, so a read past it leaves the allocation and the
        // sanitizers can see it.
        std::vector<BYTE> bytes(good.begin(), good.begin() + static_cast<long>(cut));
        CParseTree back;
        EXPECT_NE(PackError([&] { back.Unpack(bytes.data(), bytes.size()); }), "") << cut;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        // In the top byte of an int, 0x7f makes a huge positive number, while 0x80 and 0xff make a
        // negative one; 0x00 and 0x01 give small counts and offsets.
        for (BYTE value : {BYTE{0x00}, BYTE{0x01}, BYTE{0x7f}, BYTE{0x80}, BYTE{0xff}}) {
            std::vector<BYTE> bytes = good;
            bytes[at] = value;
            CParseTree back;
            // The result is ignored on purpose: some changes still leave a readable block, such as
            // a different letter in a text or a byte that already had this value. An exception of
            // another type is not caught by PackError and fails the test.
            PackError([&] { back.Unpack(bytes.data(), bytes.size()); });
        }
    }
}

// Tests of the node properties: archive and packed forms of every class,
// copying, text forms, REF / IS-INDEXED upkeep and damaged archives.
#include "Property.h"

#include "ArchiveTestUtil.h"
#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "ReqPattern.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archive_test;

// The Serialize body alone (no class tag).
Bytes StoreBody(CObject* obj) {
    CMemFile file;
    {
        // The inner scope ends the archive's life before the bytes are read. CArchive buffers what
        // it writes, so FileBytes could miss the tail if it ran before Close had flushed the
        // buffer into the file.
        CArchive ar(&file, CArchive::store);
        obj->Serialize(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// The caller owns the returned object, so the tests put it straight into a unique_ptr.
CProperty* LoadProperty(const Bytes& bytes) { return LoadAs<CProperty>(bytes); }

bool LoadFails(const Bytes& bytes) { return LoadFailsAs<CProperty>(bytes); }

// Builds the expected bytes of int32 fields, low byte first. The cast to unsigned makes the shift
// plain for negative values: 289 (0x121) gives 21 01 00 00 and -2 gives FE FF FF FF.
Bytes Le(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return b;
}

// The first argument is taken by value, so appending changes only the local copy. It joins int
// fields to fields of another width: Le({358}) with {2, 'a', 'b'} gives a seven-byte string
// property body.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With a parent the new node becomes one of its children, and the tests then hold only the root.
// Without one, the node belongs to the caller or to the property that it is handed to as an owned
// tree.
CParseTree* Leaf(const char* text, int category = ID_NOUN, int role = ID_SUBJ, CParseTree* parent = nullptr) {
    CParseTree* n = CreateTreeNode(0, category, role, parent);
    n->SetText(text);
    return n;
}

// One row per class: a property with non-default values, and a check of what
// must survive the archive (also the contents of a clone).
struct ClassRow {
    const char* name;
    // Allocates a new object on each call, which the caller must delete. Tests call it afresh so
    // that no state passes from one test to the next.
    std::function<CProperty*()> make;
    // Runs on a reloaded object and on a clone alike, so it may only demand what both of them
    // keep.
    std::function<void(const CProperty*)> checkArchived;
};

// CRefProperty and CIndexedProperty have no row here. An archive of a whole tree keeps their links
// while a clone drops them, so one shared check could not fit both; the tests that call Link cover
// them instead.
std::vector<ClassRow> ClassRows() {
    return {
        {"CProperty", [] { return new CProperty(ID_WAS_CONTRACTION); },
         [](const CProperty* p) { EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CProperty)); }},
        {"CBoolProperty", [] { return new CBoolProperty(ID_REMOVE_MARK, true); },
         [](const CProperty* p) { EXPECT_TRUE(DYNAMIC_DOWNCAST(CBoolProperty, p)->GetValue()); }},
        {"CSimpleProperty", [] { return new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4); },
         [](const CProperty* p) { EXPECT_EQ(DYNAMIC_DOWNCAST(CSimpleProperty, p)->GetValue(), 4); }},
        {"CIntProperty", [] { return new CIntProperty(ID_PHRASE_TREE, -77); },
         [](const CProperty* p) { EXPECT_EQ(DYNAMIC_DOWNCAST(CIntProperty, p)->GetValue(), -77); }},
        {"CStringProperty", [] { return new CStringProperty(ID_TRAMONSKI_MATCH, "dom"); },
         [](const CProperty* p) { EXPECT_EQ(DYNAMIC_DOWNCAST(CStringProperty, p)->GetValue(), "dom"); }},
        {"CTreeProperty",
         [] {
             // The root gets an empty text of its own, and the check still expects "kot" from it:
             // the text of an inner node is taken from its child. The property owns the root, and
             // with it the child.
             CParseTree* root = Leaf("", ID_NP, ID_OBJ);
             Leaf("kot", ID_NOUN, ID_PRED, root);
             return new CTreeProperty(ID_PHRASE_TREE, root);
         },
         [](const CProperty* p) {
             const CParseTree* t = DYNAMIC_DOWNCAST(CTreeProperty, p)->GetTree();
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->GetChildCount(), 1);
             EXPECT_EQ(t->GetText(), "kot");
         }},
        {"CGapProperty",
         [] {
             auto* g = new CGapProperty(ID_SOURCE_GAP_PHRASE, Leaf("gap"), Leaf("ctx"), 12);
             // The constructor takes the value (12) but not the gap number, which starts at -1.
             // Setting it to 2 shows that both numbers pass through the archive separately.
             g->SetGapNumber(2);
             return g;
         },
         [](const CProperty* p) {
             auto* g = DYNAMIC_DOWNCAST(CGapProperty, p);
             ASSERT_NE(g->GetGapNode(), nullptr);
             ASSERT_NE(g->GetContextNode(), nullptr);
             EXPECT_EQ(g->GetGapNode()->GetText(), "gap");
             EXPECT_EQ(g->GetContextNode()->GetText(), "ctx");
             EXPECT_EQ(g->GetValue(), 12);
             EXPECT_EQ(g->GetGapNumber(), 2);
         }},
        {"CBlockInfoProperty",
         [] {
             BlockInfo info;
             info.nFirst = 7;
             info.nSecond = -3;
             // These fields get non-default values so that the check can prove they are dropped.
             // Only nFirst and nSecond are kept; sSrc "a" comes back empty and idSrc 5 comes back
             // as 0, after loading and after cloning.
             info.sSrc = "a";
             info.sDst = "b";
             info.ForseTranslate = 1;
             info.idSrc = 5;
             return new CBlockInfoProperty(ID_BLOCK_DATA, info);
         },
         [](const CProperty* p) {
             const BlockInfo& info = DYNAMIC_DOWNCAST(CBlockInfoProperty, p)->GetBlockInfo();
             EXPECT_EQ(info.nFirst, 7);
             EXPECT_EQ(info.nSecond, -3);
             EXPECT_EQ(info.sSrc, "");
             EXPECT_EQ(info.sDst, "");
             EXPECT_EQ(info.ForseTranslate, 0);
             EXPECT_EQ(info.idSrc, 0);
         }},
        {"CAdvancedProperty", [] { return new CAdvancedProperty(ID_TRANSLATE_HINT, 0x10200003, -1); },
         [](const CProperty* p) {
             auto* a = DYNAMIC_DOWNCAST(CAdvancedProperty, p);
             EXPECT_EQ(a->GetId(), 0x10200003);
             EXPECT_EQ(a->GetFlexInfo(), -1);
         }},
        {"CIdVectorProperty", [] { return new CIdVectorProperty(370, {3, 1, 2}); },
         [](const CProperty* p) {
             // The order of the ids is part of the value: 3, 1, 2 must not come back sorted,
             // unlike the ids of CReqTraceProperty, which live in a set.
             EXPECT_EQ(DYNAMIC_DOWNCAST(CIdVectorProperty, p)->GetIds(), (std::vector<int>{3, 1, 2}));
         }},
        {"CTransVarProperty", [] { return new CTransVarProperty(nullptr, true); },
         [](const CProperty* p) {
             auto* t = DYNAMIC_DOWNCAST(CTransVarProperty, p);
             EXPECT_TRUE(t->IsOptional());
             EXPECT_EQ(t->GetVariant(), nullptr);
         }},
        {"CEngReqProperty",
         [] {
             auto* r = new CEngReqProperty;
             CParseTree* frame = CreateTreeNode(0, ID_VP, ID_PRED, nullptr);
             // The id of this node equals the id passed to AddPattern, which makes it the head of
             // the pattern. The head takes slot 0 and the object phrase slot 1, hence the two
             // slots expected below. The frame passes to the property.
             CreateTreeNode(0x20200009, ID_VERB, ID_PRED, frame);
             CreateTreeNode(0, ID_NP, ID_OBJ, frame);
             r->AddPattern(0x20200009, frame, 4);
             return r;
         },
         [](const CProperty* p) {
             auto* r = DYNAMIC_DOWNCAST(CEngReqProperty, p);
             ASSERT_EQ(r->GetPatternCount(), 1);
             CReqPattern* pat = r->GetPattern(0);
             EXPECT_EQ(pat->GetEntryIndex(), 4);
             ASSERT_EQ(pat->GetSlots().size(), 2u);
             // Compares pointers, not contents. Slots must refer to nodes inside the pattern's own
             // frame tree, so a load or a clone that made separate copies for the slots would fail
             // here.
             EXPECT_EQ(pat->GetSlots()[0], pat->GetHeadNode());
             EXPECT_TRUE(pat->GetFrameTree()->Contains(pat->GetSlots()[1]));
         }},
        {"CReqTraceProperty",
         [] {
             auto* t = new CReqTraceProperty;
             // The second 9 is absorbed by the set, so three calls leave two ids, read back in
             // ascending order as -2, 9.
             t->Add(9);
             t->Add(-2);
             t->Add(9);
             return t;
         },
         [](const CProperty* p) {
             auto* t = DYNAMIC_DOWNCAST(CReqTraceProperty, p);
             EXPECT_EQ(t->GetIds(), (std::set<int>{-2, 9}));
         }},
    };
}

// A target node with an IS-INDEXED list of referring nodes, each holding a
// REF to it, as the tree tools link them.
void Link(CParseTree* referring, CParseTree* target) {
    // Both sides must be linked, because removing either one relies on finding the other. A second
    // referring node joins the existing list: Link(b, a) then Link(c, a) gives a one list holding
    // b and c. Linking the same pair twice adds a second REF and a second list entry.
    referring->AddProperty(new CRefProperty(target));
    CIndexedProperty* indexed = FindIndexedProperty(target);
    // The cast is needed because AddProperty returns the base type; it relies on getting back the
    // object just created. The target node owns that property from here on.
    if (!indexed) indexed = static_cast<CIndexedProperty*>(target->AddProperty(new CIndexedProperty));
    indexed->AddNode(referring);
}

// Counts instead of stopping at the first match, since one node can hold several REF properties.
// Null entries in the property list are skipped.
int CountType(const CParseTree* node, int type) {
    int n = 0;
    for (const CProperty* p : node->GetProperties())
        if (p && p->GetType() == type) ++n;
    return n;
}

}  // namespace

// ---- construction ----------------------------------------------------------

TEST(Property, DefaultConstructionSetsFixedTypesAndDefaults) {
    struct Row {
        const char* name;
        std::function<CProperty*()> make;
        int type;
    };
    // Classes tied to one kind of data set their own type id, while the general ones stay at 0
    // until a type is passed in or read.
    const Row rows[] = {
        {"CProperty", [] { return new CProperty; }, 0},
        {"CBoolProperty", [] { return new CBoolProperty; }, 0},
        {"CRefProperty", [] { return new CRefProperty; }, ID_REF},
        {"CIndexedProperty", [] { return new CIndexedProperty; }, ID_IS_INDEXED},
        {"CBlockInfoProperty", [] { return new CBlockInfoProperty; }, ID_BLOCK_DATA},
        {"CTransVarProperty", [] { return new CTransVarProperty; }, ID_TRANS_VAR},
        {"CEngReqProperty", [] { return new CEngReqProperty; }, ID_REQ_DATA},
        {"CReqTraceProperty", [] { return new CReqTraceProperty; }, ID_REQ_TRACE},
        {"CIntProperty", [] { return new CIntProperty; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        EXPECT_EQ(p->GetType(), row.type);
    }
    CGapProperty gap;
    // The unset gap number is -1, so it can be told from gap number 0; the plain value starts at
    // 0.
    EXPECT_EQ(gap.GetGapNumber(), -1);
    EXPECT_EQ(gap.GetValue(), 0);
    EXPECT_EQ(gap.GetGapNode(), nullptr);
    CBlockInfoProperty block;
    EXPECT_EQ(block.GetBlockInfo().nFirst, 0);
    EXPECT_EQ(block.GetBlockInfo().nSecond, 0);
    EXPECT_TRUE(block.GetBlockInfo().sSrc.IsEmpty());
    // The type id that the class sets by itself is only a default, and a caller may pass another
    // one.
    CBlockInfoProperty other(ID_MARKED_CAPITALIZATION);
    EXPECT_EQ(other.GetType(), ID_MARKED_CAPITALIZATION);
}

// ---- archive form ------------------------------------------------------------

TEST(PropertyArchive, EveryClassRoundTrips) {
    for (const ClassRow& row : ClassRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> in(row.make());
        // StoreObject writes the class tag before the body, and loading picks the class from that
        // tag. Comparing the runtime classes below therefore checks that the right class was
        // created, not just that the bytes could be read.
        std::unique_ptr<CProperty> out(LoadProperty(StoreObject(in.get())));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetRuntimeClass(), in->GetRuntimeClass());
        EXPECT_EQ(out->GetType(), in->GetType());
        row.checkArchived(out.get());
    }
}

// Fixes the exact byte layout of each body. A field that is moved, widened or added makes older
// data unreadable, even if a round trip through the new code still passes.
TEST(PropertyArchive, BodiesAreTheFieldsInOrder) {
    struct Row {
        const char* name;
        std::function<CProperty*()> make;
        Bytes body;
    };
    BlockInfo info;
    info.nFirst = 3;
    info.nSecond = 4;
    // Set only to show that it is left out: the expected body below holds just the type, 3 and 4.
    info.idDst = 99;
    // Most expected type ids are plain numbers next to the named constants given to the
    // constructors, so a change in the value of such a constant fails here as well.
    const Row rows[] = {
        {"plain", [] { return new CProperty(ID_WAS_CONTRACTION); }, Le({335})},
        {"bool true as int32 1", [] { return new CBoolProperty(ID_REMOVE_MARK, true); }, Le({289, 1})},
        {"bool false", [] { return new CBoolProperty(ID_REMOVE_MARK, false); }, Le({289, 0})},
        {"simple", [] { return new CSimpleProperty(ID_ALL_CAPITALIZED, 4); }, Le({288, 4})},
        {"int", [] { return new CIntProperty(ID_BLOCK_POS, -2); }, Le({359, -2})},
        {"string with a length byte", [] { return new CStringProperty(ID_TRAMONSKI_MATCH, "ab"); },
         Cat(Le({358}), Bytes{2, 'a', 'b'})},
        {"block info keeps two values", [info] { return new CBlockInfoProperty(ID_BLOCK_DATA, info); },
         Le({282, 3, 4})},
        {"advanced", [] { return new CAdvancedProperty(ID_TRANSLATE_HINT, 5, -1); }, Le({338, 5, -1})},
        {"id vector", [] { return new CIdVectorProperty(370, {7, 8}); }, Le({370, 2, 7, 8})},
        {"trans var optional as one byte", [] { return new CTransVarProperty(nullptr, true); },
         Cat(Le({280}), Bytes{1})},
        {"req trace ascending", [] {
             // Four calls leave three ids. The count written is the one after duplicates are
             // dropped, so the body is 284, 3, 10, 20, 30 and not a count of 4.
             auto* t = new CReqTraceProperty;
             t->Add(30);
             t->Add(10);
             t->Add(20);
             t->Add(10);
             return t;
         }, Le({284, 3, 10, 20, 30})},
        {"req data empty", [] { return new CEngReqProperty; }, Le({283, 0})},
        {"indexed empty", [] { return new CIndexedProperty; }, Le({274, 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        EXPECT_EQ(StoreBody(p.get()), row.body);
    }
}

TEST(PropertyArchive, NonZeroFlagsReadAsTrue) {
    // A bool stored as int32 2 and a translation-variant byte of 7.
    CBoolProperty b;
    Bytes boolBytes = StoreObject(&b);
    // Guards the subtraction below: size() is unsigned, so with fewer than four bytes the index
    // would wrap to a huge number.
    ASSERT_GE(boolBytes.size(), 4u);
    // The value is the last int32 of the archive and its low byte comes first, so changing the
    // byte four from the end turns the stored 0 into 2.
    boolBytes[boolBytes.size() - 4] = 2;
    std::unique_ptr<CProperty> outBool(LoadProperty(boolBytes));
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CBoolProperty, outBool.get())->GetValue());

    CTransVarProperty t;
    Bytes tvBytes = StoreObject(&t);
    // The flag is a single byte at the very end of the archive, so the last byte alone is
    // replaced.
    tvBytes.back() = 7;
    std::unique_ptr<CProperty> outTv(LoadProperty(tvBytes));
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CTransVarProperty, outTv.get())->IsOptional());
}

TEST(PropertyArchive, ReferencesKeepIdentityWithinOneArchive) {
    // A tree in which B refers to A: the reloaded REF points at the reloaded
    // A, whose IS-INDEXED lists the reloaded B.
    std::unique_ptr<CParseTree> root(Leaf("", ID_SNT, ID_PRED));
    CParseTree* a = Leaf("a", ID_NOUN, ID_SUBJ, root.get());
    CParseTree* b = Leaf("b", ID_NOUN, ID_OBJ, root.get());
    Link(b, a);
    // Storing the root is enough to store both links. CArchive writes an object in full once and
    // then refers back to it by index, which lets the circle from REF to node to IS-INDEXED list
    // and back end.
    Bytes bytes = StoreObject(root.get());
    // The root is a tree node and not a property, so it is read by hand here instead of through
    // LoadProperty. The bytes are declared before the file and the archive and so outlive both.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CParseTree> copy(static_cast<CParseTree*>(ar.ReadObject(RUNTIME_CLASS(CParseTree))));
    ASSERT_EQ(copy->GetChildCount(), 2);
    CParseTree* a2 = copy->GetChildren()[0];
    CParseTree* b2 = copy->GetChildren()[1];
    // Pointer equality matters: a second node with the same text "a" would not do, since the
    // upkeep of links works on the nodes themselves.
    EXPECT_EQ(FindRefProperty(b2)->GetTarget(), a2);
    ASSERT_NE(FindIndexedProperty(a2), nullptr);
    EXPECT_EQ(FindIndexedProperty(a2)->GetNodes(), std::vector<CParseTree*>{b2});
}

// ---- damaged archives ----------------------------------------------------------

TEST(PropertyArchive, TruncatedArchivesFailCleanly) {
    for (const ClassRow& row : ClassRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        Bytes bytes = StoreObject(p.get());
        // Tries each proper prefix, from no bytes at all to one byte short. The full length is
        // left out because it loads. A prefix that loaded would mean that some trailing field was
        // not read, or that a short read was accepted.
        for (size_t len = 0; len < bytes.size(); ++len) {
            SCOPED_TRACE(len);
            EXPECT_TRUE(LoadFails(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(len))));
        }
    }
}

TEST(PropertyArchive, HugeCountsAreRejected) {
    struct Row {
        const char* name;
        std::function<CProperty*()> make;
    };
    const Row rows[] = {
        {"id vector", [] { return new CIdVectorProperty(370, {1}); }},
        {"req trace", [] { auto* t = new CReqTraceProperty; t->Add(1); return t; }},
        {"indexed", [] { return new CIndexedProperty; }},
        {"req data", [] { return new CEngReqProperty; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        Bytes bytes = StoreObject(p.get());
        // The body is stored a second time without its class tag just to learn the tag's length.
        // For the id vector {1} the body is 12 bytes (type, count, one id), so the count starts 8
        // bytes before the end.
        Bytes body = StoreBody(p.get());
        // The count follows the type id: bytes [header][type][count]...
        size_t countAt = bytes.size() - body.size() + 4;
        // Writes FF FF FF 7F, which is 2147483647, the largest positive int32. A check for
        // negative counts would let it pass, so the loader has to cope with a count far beyond the
        // bytes that follow.
        for (int i = 0; i < 4; ++i) bytes[countAt + i] = i == 3 ? 0x7f : 0xff;
        EXPECT_TRUE(LoadFails(bytes));
    }
}

TEST(PropertyArchive, WrongClassForANodeIsRejected) {
    // A tree property whose tree is written as an int property.
    CIntProperty notANode(ID_BLOCK_POS, 1);
    // StoreRaw lets the test write the body by hand, here the type id and then an object, so it
    // can hold a combination that a real CTreeProperty would not store.
    EXPECT_TRUE(LoadFails(StoreRaw(RUNTIME_CLASS(CTreeProperty), [&](CArchive& ar) {
        ar << ID_PHRASE_TREE;
        ar.WriteObject(&notANode);
    })));
    std::unique_ptr<CParseTree> node(Leaf("x"));
    // The same layout with a real node must load. This shows that the failure above comes from the
    // class of the object and not from the way the body was written.
    EXPECT_FALSE(LoadFails(StoreRaw(RUNTIME_CLASS(CTreeProperty), [&](CArchive& ar) {
        ar << ID_PHRASE_TREE;
        ar.WriteObject(node.get());
    })));
}

TEST(PropertyArchive, OneNodeOwnedTwiceIsRejected) {
    // Gap node and context node as the same object.
    std::unique_ptr<CParseTree> node(Leaf("x")), other(Leaf("y"));
    // Builds a complete gap property body around a chosen context node, so the two cases below
    // differ in that node alone.
    auto gap = [&](CParseTree* context) {
        return StoreRaw(RUNTIME_CLASS(CGapProperty), [&node, context](CArchive& ar) {
            ar << ID_SOURCE_GAP_PHRASE;
            // When the context is the same node, the next WriteObject stores only a reference back
            // to this one. The loader then gets one pointer for both fields, and a property that
            // owned both would delete it twice.
            ar.WriteObject(node.get());
            ar.WriteObject(context);
            ar << 1 << 0;
        });
    };
    EXPECT_TRUE(LoadFails(gap(node.get())));
    // Two separate nodes in the same layout load, so sharing the node is what causes the
    // rejection.
    EXPECT_FALSE(LoadFails(gap(other.get())));
}

TEST(PropertyArchive, OwnedTreeThatBelongsToAnotherTreeIsRejected) {
    std::unique_ptr<CParseTree> root(Leaf("", ID_NP));
    CParseTree* child = Leaf("kot", ID_NOUN, ID_PRED, root.get());
    // The loaded child hangs under its parent, which already owns it. If the property took it as
    // well, the node would have two owners, so the load has to fail.
    EXPECT_TRUE(LoadFails(StoreRaw(RUNTIME_CLASS(CTreeProperty), [&](CArchive& ar) {
        ar << ID_PHRASE_TREE;
        ar.WriteObject(child);  // writes its parent first
    })));
}

// ---- packed form ---------------------------------------------------------------

TEST(PropertyPacked, EveryClassPacksItsTypeInFourBytes) {
    for (const ClassRow& row : ClassRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        EXPECT_EQ(p->GetPackedSize(), 4);
        // The filler makes stray writes visible: after a four-byte write, the byte at index 4 must
        // still be 0xAA.
        BYTE buf[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_EQ(p->WritePacked(buf), 4);
        EXPECT_EQ(Bytes(buf, buf + 4), Le({p->GetType()}));
        EXPECT_EQ(buf[4], 0xAA);

        // CreateObject runs the default constructor, so the new object starts with its default
        // type, and the comparison below shows that ReadPacked replaced it.
        std::unique_ptr<CProperty> fresh(static_cast<CProperty*>(p->GetRuntimeClass()->CreateObject()));
        EXPECT_EQ(fresh->ReadPacked(buf), 4);
        EXPECT_EQ(fresh->GetType(), p->GetType());
    }
}

TEST(PropertyPacked, ReadingKeepsDefaultValues) {
    BYTE buf[4];
    // Only the type id goes into the four bytes. The 55 is lost, and the reader below keeps its
    // own default of 0.
    CIntProperty(ID_PHRASE_TREE, 55).WritePacked(buf);
    CIntProperty i;
    i.ReadPackedChecked(buf, 4);
    EXPECT_EQ(i.GetType(), ID_PHRASE_TREE);
    EXPECT_EQ(i.GetValue(), 0);

    CBoolProperty b;
    // The same bytes, written by an int property, are accepted by a bool property: the packed form
    // of a property does not name its class, so the code around it has to choose the right one.
    b.ReadPacked(buf);
    EXPECT_FALSE(b.GetValue());
}

TEST(PropertyPacked, ShortInputThrows) {
    BYTE buf[4] = {1, 0, 0, 0};
    CIntProperty p;
    // Covers no input, a single byte and one byte too few. Exactly four bytes are enough, as the
    // call after the loop shows.
    for (size_t avail : {0u, 1u, 3u}) {
        SCOPED_TRACE(avail);
        try {
            p.ReadPackedChecked(buf, avail);
            ADD_FAILURE() << "no exception";
        } catch (CStrException* e) {
            // The exception is thrown as a pointer in the MFC manner, so the handler must release
            // it with Delete.
            e->Delete();
        }
    }
    // The object that has just failed three times is used again, so a failed read must leave it
    // usable.
    EXPECT_EQ(p.ReadPackedChecked(buf, 4), 4);
    EXPECT_EQ(p.GetType(), 1);
}

TEST(PropertyPacked, PackedTreeKeepsClassAndTypeOnly) {
    std::unique_ptr<CParseTree> root(Leaf("", ID_SNT, ID_PRED));
    CParseTree* a = Leaf("a", ID_NOUN, ID_SUBJ, root.get());
    CParseTree* b = Leaf("b", ID_NOUN, ID_OBJ, root.get());
    Link(b, a);
    a->AddProperty(new CIntProperty(ID_PHRASE_TREE, 9));
    a->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    auto* req = new CEngReqProperty;
    // The frame is a single verb node with id 5, which is also the id of the pattern. It gives the
    // requirement data one pattern to lose.
    req->AddPattern(5, CreateTreeNode(5, ID_VERB, ID_PRED, nullptr), 0);
    b->AddProperty(req);

    BYTE* block = nullptr;
    // Pack allocates the block and hands it over through the pointer. The caller must free it with
    // delete[], hence the array form of unique_ptr on the next line.
    int size = root->Pack(&block, 0);
    std::unique_ptr<BYTE[]> owner(block);
    CParseTree copy;
    // Unpack fills an existing node, which becomes the root. The count it returns must equal the
    // packed size, so no bytes are left unread.
    EXPECT_EQ(copy.Unpack(block, static_cast<size_t>(size)), size);
    ASSERT_EQ(copy.GetChildCount(), 2);
    CParseTree* a2 = copy.GetChildren()[0];
    CParseTree* b2 = copy.GetChildren()[1];
    auto* i2 = DYNAMIC_DOWNCAST(CIntProperty, a2->FindProperty(ID_PHRASE_TREE));
    ASSERT_NE(i2, nullptr);
    EXPECT_EQ(i2->GetValue(), 0);
    auto* b2flag = DYNAMIC_DOWNCAST(CBoolProperty, a2->FindProperty(ID_REMOVE_MARK));
    ASSERT_NE(b2flag, nullptr);
    EXPECT_FALSE(b2flag->GetValue());
    ASSERT_NE(FindIndexedProperty(a2), nullptr);
    // The property is still there, but its list is empty, and the REF on the other node has no
    // target. After unpacking, the two nodes are therefore no longer linked, unlike after an
    // archive round trip.
    EXPECT_EQ(FindIndexedProperty(a2)->GetCount(), 0);
    ASSERT_NE(FindRefProperty(b2), nullptr);
    EXPECT_EQ(FindRefProperty(b2)->GetTarget(), nullptr);
    auto* req2 = DYNAMIC_DOWNCAST(CEngReqProperty, b2->FindProperty(ID_REQ_DATA));
    ASSERT_NE(req2, nullptr);
    EXPECT_EQ(req2->GetPatternCount(), 0);
}

// ---- copying -------------------------------------------------------------------

TEST(PropertyClone, CopiesTheArchivedFieldsOfEveryClass) {
    for (const ClassRow& row : ClassRows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> in(row.make());
        std::unique_ptr<CProperty> copy(in->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), in.get());
        EXPECT_EQ(copy->GetRuntimeClass(), in->GetRuntimeClass());
        EXPECT_EQ(copy->GetType(), in->GetType());
        // Reuses the archive check, so a clone has to drop the same fields as an archive does: the
        // texts of a block info property come out empty here too.
        row.checkArchived(copy.get());
    }
}

TEST(PropertyClone, OwnedNodesAreCopiedNotShared) {
    auto tree = std::make_unique<CTreeProperty>(ID_PHRASE_TREE, Leaf("kot"));
    std::unique_ptr<CProperty> treeCopy(tree->Clone());
    auto* t2 = DYNAMIC_DOWNCAST(CTreeProperty, treeCopy.get());
    EXPECT_NE(t2->GetTree(), tree->GetTree());
    // The original and its tree are deleted before the copy is read, so a shared node would show
    // up as a use after free.
    tree.reset();
    EXPECT_EQ(t2->GetTree()->GetText(), "kot");

    auto gap = std::make_unique<CGapProperty>(ID_DESTINATION_GAP_PHRASE, Leaf("g"), Leaf("c"), 1);
    std::unique_ptr<CProperty> gapCopy(gap->Clone());
    auto* g2 = DYNAMIC_DOWNCAST(CGapProperty, gapCopy.get());
    EXPECT_NE(g2->GetGapNode(), gap->GetGapNode());
    EXPECT_NE(g2->GetContextNode(), gap->GetContextNode());
    gap.reset();
    EXPECT_EQ(g2->GetGapNode()->GetText(), "g");

    auto req = std::make_unique<CEngReqProperty>();
    // With a frame of one node the head and the root of the frame are the same node. The last
    // check of this test expects that to hold inside the copy as well.
    req->AddPattern(5, CreateTreeNode(5, ID_VERB, ID_PRED, nullptr), 0);
    std::unique_ptr<CProperty> reqCopy(req->Clone());
    auto* r2 = DYNAMIC_DOWNCAST(CEngReqProperty, reqCopy.get());
    ASSERT_EQ(r2->GetPatternCount(), 1);
    EXPECT_NE(r2->GetPattern(0), req->GetPattern(0));
    EXPECT_NE(r2->GetPattern(0)->GetFrameTree(), req->GetPattern(0)->GetFrameTree());
    EXPECT_EQ(r2->GetPattern(0)->GetHeadNode(), r2->GetPattern(0)->GetFrameTree());
}

TEST(PropertyClone, LinksAndBorrowedNodesAreNotCopied) {
    std::unique_ptr<CParseTree> root(Leaf("", ID_SNT, ID_PRED));
    CParseTree* a = Leaf("a", ID_NOUN, ID_SUBJ, root.get());
    CParseTree* b = Leaf("b", ID_NOUN, ID_OBJ, root.get());
    Link(b, a);

    std::unique_ptr<CProperty> refCopy(FindRefProperty(b)->Clone());
    auto* r2 = DYNAMIC_DOWNCAST(CRefProperty, refCopy.get());
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->GetType(), ID_REF);
    // A copied target would make a one-sided link, because the target's IS-INDEXED list knows
    // nothing of the copy. The clone therefore starts without a target, and the cloned list starts
    // empty.
    EXPECT_EQ(r2->GetTarget(), nullptr);

    std::unique_ptr<CProperty> indexedCopy(FindIndexedProperty(a)->Clone());
    auto* i2 = DYNAMIC_DOWNCAST(CIndexedProperty, indexedCopy.get());
    ASSERT_NE(i2, nullptr);
    EXPECT_EQ(i2->GetCount(), 0);

    // Deleting the copies leaves the original link alone.
    refCopy.reset();
    // Deleting a linked property normally updates the other side. These copies have no target and
    // no listed nodes, so there is nothing for them to undo.
    indexedCopy.reset();
    EXPECT_EQ(FindRefProperty(b)->GetTarget(), a);
    EXPECT_EQ(FindIndexedProperty(a)->GetNodes(), std::vector<CParseTree*>{b});

    std::unique_ptr<CParseTree> variant(Leaf("v"));
    // The variant is borrowed: the property points at a node that the unique_ptr above still owns,
    // and being declared later it goes first. A clone does not take over the pointer.
    CTransVarProperty tv(variant.get(), false);
    std::unique_ptr<CProperty> tvCopy(tv.Clone());
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTransVarProperty, tvCopy.get())->GetVariant(), nullptr);
    EXPECT_EQ(tv.GetVariant(), variant.get());
}

// ---- REF / IS-INDEXED upkeep ----------------------------------------------------

TEST(PropertyLinks, DeletingTheOnlyRefRemovesTheIndexedProperty) {
    std::unique_ptr<CParseTree> a(Leaf("a")), b(Leaf("b"));
    Link(b.get(), a.get());
    // Deleting the REF takes b out of the list held by a. That leaves the list empty, and an empty
    // IS-INDEXED property is removed as well.
    b->RemoveProperty(ID_REF);
    EXPECT_EQ(FindRefProperty(b.get()), nullptr);
    EXPECT_EQ(CountType(a.get(), ID_IS_INDEXED), 0);
}

TEST(PropertyLinks, DeletingOneOfTwoRefsLeavesTheOther) {
    std::unique_ptr<CParseTree> a(Leaf("a")), b(Leaf("b")), c(Leaf("c"));
    Link(b.get(), a.get());
    Link(c.get(), a.get());
    // The list of a shrinks from b, c to just c. It is not empty, so the property stays.
    b->RemoveProperty(ID_REF);
    ASSERT_NE(FindIndexedProperty(a.get()), nullptr);
    EXPECT_EQ(FindIndexedProperty(a.get())->GetNodes(), std::vector<CParseTree*>{c.get()});
    EXPECT_EQ(FindRefProperty(c.get())->GetTarget(), a.get());
}

TEST(PropertyLinks, DeletingTheIndexedPropertyRemovesTheRefs) {
    std::unique_ptr<CParseTree> a(Leaf("a")), b(Leaf("b")), c(Leaf("c"));
    Link(b.get(), a.get());
    Link(c.get(), a.get());
    // An unrelated property on a referring node. It must be the one left when the REF is gone,
    // which is why one property is expected at the end.
    c->AddProperty(new CIntProperty(ID_BLOCK_POS, 1));
    a->RemoveProperty(ID_IS_INDEXED);
    EXPECT_EQ(CountType(b.get(), ID_REF), 0);
    EXPECT_EQ(CountType(c.get(), ID_REF), 0);
    EXPECT_EQ(c->GetProperties().size(), 1u);
}

TEST(PropertyLinks, IndexedPropertyRemovesOnlyRefsThatPointAtItsHolder) {
    std::unique_ptr<CParseTree> a(Leaf("a")), x(Leaf("x")), b(Leaf("b"));
    Link(b.get(), x.get());  // b's first REF points at x
    Link(b.get(), a.get());  // its second at a
    // Removing the first REF found on b would be wrong, since that one points at x. The target of
    // each REF has to be compared with the node that holds the list being removed.
    a->RemoveProperty(ID_IS_INDEXED);
    ASSERT_EQ(CountType(b.get(), ID_REF), 1);
    EXPECT_EQ(FindRefProperty(b.get())->GetTarget(), x.get());
    EXPECT_EQ(FindIndexedProperty(x.get())->GetNodes(), std::vector<CParseTree*>{b.get()});
}

TEST(PropertyLinks, DeletingNodesUpdatesTheOtherSide) {
    struct Row {
        const char* name;
        bool deleteReferring;
    };
    // The same link is broken from either end. In both cases the surviving node is deleted at the
    // end of the loop pass and must by then hold no pointer to the one that went first.
    for (const Row& row : {Row{"referring node goes", true}, Row{"target node goes", false}}) {
        SCOPED_TRACE(row.name);
        auto a = std::unique_ptr<CParseTree>(Leaf("a"));
        auto b = std::unique_ptr<CParseTree>(Leaf("b"));
        Link(b.get(), a.get());
        if (row.deleteReferring) {
            b.reset();
            EXPECT_EQ(CountType(a.get(), ID_IS_INDEXED), 0);
        } else {
            a.reset();
            EXPECT_EQ(CountType(b.get(), ID_REF), 0);
        }
    }
}

TEST(PropertyLinks, WholeTreesWithLinksDeleteCleanly) {
    struct Row {
        const char* name;
        std::function<void(CParseTree* root, CParseTree* a, CParseTree* b)> link;
    };
    // The rows vary which end of the link is destroyed first, and add the cases where upkeep meets
    // the node being destroyed: self links, circles and double links.
    const Row rows[] = {
        {"child refers to sibling", [](CParseTree*, CParseTree* a, CParseTree* b) { Link(b, a); }},
        {"child refers to root", [](CParseTree* r, CParseTree*, CParseTree* b) { Link(b, r); }},
        {"root refers to child", [](CParseTree* r, CParseTree* a, CParseTree*) { Link(r, a); }},
        {"node refers to itself", [](CParseTree*, CParseTree* a, CParseTree*) { Link(a, a); }},
        {"two nodes refer to each other", [](CParseTree*, CParseTree* a, CParseTree* b) { Link(a, b); Link(b, a); }},
        {"one node refers twice", [](CParseTree*, CParseTree* a, CParseTree* b) { Link(b, a); Link(b, a); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Held as a raw pointer because deleting it is the step under test. The loop has no
        // expectations of its own.
        auto* root = Leaf("", ID_SNT, ID_PRED);
        CParseTree* a = Leaf("a", ID_NOUN, ID_SUBJ, root);
        CParseTree* b = Leaf("b", ID_NOUN, ID_OBJ, root);
        row.link(root, a, b);
        delete root;  // the sanitizer build catches any use after free
    }
}

TEST(PropertyLinks, SelfReferenceUpkeep) {
    std::unique_ptr<CParseTree> a(Leaf("a"));
    Link(a.get(), a.get());
    // Both ends sit in one property list, so removing the REF also takes the IS-INDEXED entry out
    // of the list that is being changed. Code that kept an index or iterator across that step
    // would break.
    a->RemoveProperty(ID_REF);
    EXPECT_TRUE(a->GetProperties().empty());

    // Links the node again to repeat the test from the other end, which also shows that a node can
    // be linked anew after cleanup.
    Link(a.get(), a.get());
    a->RemoveProperty(ID_IS_INDEXED);
    EXPECT_TRUE(a->GetProperties().empty());
}

TEST(PropertyLinks, RefWithoutTargetTakesNoPart) {
    std::unique_ptr<CParseTree> a(Leaf("a")), b(Leaf("b"));
    Link(b.get(), a.get());
    // A detached REF with a cleared target: deleting it changes nothing.
    auto* loose = new CRefProperty;
    delete loose;
    CRefProperty* ref = FindRefProperty(b.get());
    // Clearing the target does not tell the old target. The list of a still holds b, and the REF
    // can no longer find that list when it is removed, so the count stays 1.
    ref->SetTarget(nullptr);
    b->RemoveProperty(ID_REF);
    ASSERT_NE(FindIndexedProperty(a.get()), nullptr);
    EXPECT_EQ(FindIndexedProperty(a.get())->GetCount(), 1);
    // The entry for b is stale and has to go by hand. b is declared after a and so is destroyed
    // first; the list would otherwise lead the destruction of a to a freed node.
    FindIndexedProperty(a.get())->GetNodes().clear();
}

TEST(PropertyLinks, IndexedListOperations) {
    // Declared before the nodes, so it is destroyed after them. That is why the list must be
    // emptied at the end of the test.
    CIndexedProperty p;
    std::unique_ptr<CParseTree> a(Leaf("a")), b(Leaf("b"));
    p.AddNode(a.get());
    p.AddNode(b.get());
    p.AddNode(a.get());
    EXPECT_TRUE(p.ContainsNode(b.get()));
    // Only the first match is replaced, and duplicates are allowed: a, b, a becomes b, b, a.
    // RemoveNode then drops a single b and leaves b, a.
    EXPECT_TRUE(p.ReplaceNode(a.get(), b.get()));
    EXPECT_EQ(p.GetNodes(), (std::vector<CParseTree*>{b.get(), b.get(), a.get()}));
    EXPECT_TRUE(p.RemoveNode(b.get()));
    EXPECT_EQ(p.GetNodes(), (std::vector<CParseTree*>{b.get(), a.get()}));
    EXPECT_FALSE(p.RemoveNode(nullptr));
    p.GetNodes().clear();  // the nodes hold no REF: nothing to undo
}

// ---- helpers ---------------------------------------------------------------------

TEST(PropertyHelpers, FirstIntValueOfEachClass) {
    struct Row {
        const char* name;
        std::function<CProperty*()> make;
        bool has;
        int value;
    };
    BlockInfo info;
    info.nFirst = 6;
    const Row rows[] = {
        {"bool", [] { return new CBoolProperty(1, true); }, true, 1},
        {"simple", [] { return new CSimpleProperty(1, 4); }, true, 4},
        {"int", [] { return new CIntProperty(1, -9); }, true, -9},
        {"gap", [] { return new CGapProperty(1, nullptr, nullptr, 3); }, true, 3},
        {"block", [info] { return new CBlockInfoProperty(1, info); }, true, 6},
        {"advanced", [] { return new CAdvancedProperty(1, 8, 2); }, true, 8},
        {"trans var", [] { return new CTransVarProperty(nullptr, true); }, true, 1},
        {"string", [] { return new CStringProperty(1, "7"); }, false, 0},
        {"plain", [] { return new CProperty(1); }, false, 0},
        {"id vector", [] { return new CIdVectorProperty(1, {5}); }, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        // An odd starting value shows that the helper writes the output even when it finds no
        // number: rows without a value expect 0, not 12345. The string "7" is not parsed, and the
        // list {5} does not count as an int.
        int v = 12345;
        EXPECT_EQ(GetPropertyIntValue(p.get(), v), row.has);
        EXPECT_EQ(v, row.value);
    }
    int v = 1;
    // A null property is allowed and gives false. What is left in v is not checked here.
    EXPECT_FALSE(GetPropertyIntValue(nullptr, v));
}

TEST(PropertyHelpers, DeletePropertyOnlyDeletesListedProperties) {
    // The null in the middle is deliberate: DeleteProperty keeps it, which leaves two entries, and
    // DeletePropertyList has to get past it.
    std::vector<CProperty*> list{new CIntProperty(1, 1), nullptr, new CIntProperty(2, 2)};
    // Lives on the stack, so DeleteProperty must look for the pointer in the list before deleting
    // anything; deleting this object would corrupt memory.
    CIntProperty notListed(3, 3);
    EXPECT_FALSE(DeleteProperty(list, &notListed));
    EXPECT_TRUE(DeleteProperty(list, list[0]));
    EXPECT_EQ(list.size(), 2u);
    DeletePropertyList(list);
    EXPECT_TRUE(list.empty());
}

TEST(ReqTrace, ContainsAndAdd) {
    CReqTraceProperty t;
    EXPECT_FALSE(t.Contains(5));
    t.Add(5);
    t.Add(5);
    EXPECT_TRUE(t.Contains(5));
    EXPECT_EQ(t.GetIds().size(), 1u);
}

// ---- text forms ------------------------------------------------------------------

TEST(PropertyDescribe, OneLinePerClass) {
    std::unique_ptr<CParseTree> target(Leaf("pies"));
    std::unique_ptr<CParseTree> r1(Leaf("r1")), r2(Leaf("r2"));
    BlockInfo info;
    info.ForseTranslate = 1;
    info.idSrc = 0x1a;
    info.idPhrDst = 0x20300001;
    info.sSrc = "cat";
    info.sDst = "kot";
    struct Row {
        const char* name;
        std::function<CProperty*()> make;
        std::string text;
    };
    // Plain pointers are captured because std::function needs a callable that can be copied, which
    // a lambda holding a unique_ptr is not. The nodes stay owned by this test and outlive the
    // properties made in the loop.
    CParseTree* targetPtr = target.get();
    CParseTree* r1Ptr = r1.get();
    CParseTree* r2Ptr = r2.get();
    const Row rows[] = {
        {"bool", [] { return new CBoolProperty(ID_REMOVE_MARK, true); }, "CBoolProperty: REMOVE-MARK = true"},
        {"bool false", [] { return new CBoolProperty(ID_REMOVE_MARK, false); }, "CBoolProperty: REMOVE-MARK = false"},
        {"simple", [] { return new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE); },
         "CSimpleProperty: MARKED-CAPITALIZATION = M-TRUE"},
        {"int", [] { return new CIntProperty(ID_PHRASE_TREE, -12); }, "CIntProperty: PHRASE-TREE = -12"},
        {"string", [] { return new CStringProperty(ID_TRAMONSKI_MATCH, "abc"); },
         "CStringProperty: TRAMONSKI-MATCH = abc"},
        {"tree", [] { return new CTreeProperty(ID_PHRASE_TREE, Leaf("dom")); }, "CTreeProperty: PHRASE-TREE = dom"},
        {"tree without tree", [] { return new CTreeProperty(ID_PHRASE_TREE, nullptr); }, "CTreeProperty: PHRASE-TREE = "},
        {"gap", [] {
             // The value 4 does not appear in the expected text; the last number shown is the gap
             // number, 1.
             auto* g = new CGapProperty(ID_SOURCE_GAP_PHRASE, Leaf("g"), Leaf("c"), 4);
             g->SetGapNumber(1);
             return g;
         }, "CGapProperty: SOURCE-GAP-PHRASE = g = c = 1"},
        {"ref", [targetPtr] { return new CRefProperty(targetPtr); }, "REF \"pies\" \""},
        {"indexed", [r1Ptr, r2Ptr] {
             auto* p = new CIndexedProperty;
             p->AddNode(r1Ptr);
             p->AddNode(r2Ptr);
             return p;
         }, CP1250("IS-INDEXED liczba obiektów: 2")},
        {"block", [info] { return new CBlockInfoProperty(ID_BLOCK_DATA, info); },
         "CBlockInfoProperty: ForseTranslate=TRUE, NoTranslate=FALSE, idSrc=0x1a, idDst=0x0, idPhrSrc=0x0, "
         "idPhrDst=0x20300001, sSrc=cat, sDst=kot"},
        {"advanced", [] { return new CAdvancedProperty(ID_TRANSLATE_HINT, ID_VERB, ID_NOUN); },
         "CAdvancedProperty: TRANSLATE-HINT = id:VERB, FlexInfo:NOUN"},
        {"id vector", [] { return new CIdVectorProperty(ID_TRANSLATE_HINT, {ID_VERB, ID_NOUN}); },
         "CIdVectorProperty: TRANSLATE-HINT =  VERB NOUN"},
        {"id vector empty", [] { return new CIdVectorProperty(ID_TRANSLATE_HINT); },
         "CIdVectorProperty: TRANSLATE-HINT = "},
        {"trans var", [targetPtr] { return new CTransVarProperty(targetPtr, true); }, "TRANS-VAR OPTIONAL \"pies\""},
        {"trans var plain", [] { return new CTransVarProperty(nullptr, false); }, "TRANS-VAR \"\""},
        {"req data empty", [] { return new CEngReqProperty; }, "CEngReqProperty : "},
        {"plain", [] { return new CProperty(ID_WAS_CONTRACTION); }, "CProperty: WAS-CONTRACTION"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CProperty> p(row.make());
        // Compares bytes, so the line with a non-ASCII letter is passed through CP1250 to match
        // the encoding that Describe returns.
        EXPECT_EQ(std::string(p->Describe().GetString()), row.text);
        // The listed nodes hold no REF back to this property, so the list is emptied before the
        // property is deleted. For the other classes the downcast gives null and the step is
        // skipped.
        if (auto* ip = DYNAMIC_DOWNCAST(CIndexedProperty, p.get())) ip->GetNodes().clear();
    }
}

TEST(PropertyDescribe, RequirementDataListsItsPatterns) {
    CEngReqProperty req;
    req.AddPattern(ID_PERIOD, CreateTreeNode(ID_PERIOD, ID_VERB, ID_PRED, nullptr), 0);
    // Differs from the first pattern only in its entry index, 1 instead of 0. The index is not
    // part of the text, so the same string is expected twice, joined by a line break and a tab.
    req.AddPattern(ID_PERIOD, CreateTreeNode(ID_PERIOD, ID_VERB, ID_PRED, nullptr), 1);
    const std::string one = "(PRED(VERB PERIOD)) , Grupy : <Niedostepne>";
    EXPECT_EQ(std::string(req.Describe().GetString()), "CEngReqProperty : " + one + "\r\n\t" + one);
}

// Object model and archive: identity-preserving round trips and damaged input.
#include "CArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A tiny graph: nodes own their children and point (without owning) at a peer.
class TestNode : public CObject {
    // Together with IMPLEMENT_SERIAL below, this registers the class by name and schema, which
    // lets the archive write the class into the stream and create an object from that name when
    // loading.
    DECLARE_SERIAL(TestNode)
public:
    int value = 0;
    CString label;
    std::vector<TestNode*> children;  // owned
    TestNode* peer = nullptr;         // not owned
    // Deletion runs down the children, and a null child is harmless to delete. The peer is left
    // alone, because it may be the root or a sibling that another node deletes.
    ~TestNode() override {
        for (auto* c : children) delete c;
    }
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            // The loading branch must read these fields in the same order and widths. The count is
            // written as a four-byte int.
            ar << value << label << static_cast<int>(children.size());
            for (auto* c : children) ar << c;
            ar << peer;
        } else {
            ar >> value >> label;
            // The argument is the least number of bytes one element can take, here a two-byte
            // object tag. A count that the remaining bytes cannot hold is therefore refused before
            // the loop starts.
            UINT n = ar.ReadCount(2);
            for (UINT i = 0; i < n; ++i) {
                TestNode* c = nullptr;
                ar >> c;
                // A child is added once it has been read completely, so an exception from the
                // extraction leaves no half-read pointer in the list.
                children.push_back(c);
            }
            ar >> peer;
        }
    }
};
IMPLEMENT_SERIAL(TestNode, CObject, 1)

class OtherThing : public CObject {
    DECLARE_SERIAL(OtherThing)
public:
    void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
IMPLEMENT_SERIAL(OtherThing, CObject, 1)

class Derived : public TestNode {
    // Adds no data of its own. Its stored fields look like those of TestNode and just the class
    // name differs, which makes it suitable for checking that the real class survives a round
    // trip.
    DECLARE_SERIAL(Derived)
};
IMPLEMENT_SERIAL(Derived, TestNode, 1)

std::vector<BYTE> Store(const CObject* root) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << root;
        // Closing flushes the archive's buffer into the memory file, which has to happen before
        // Detach takes the bytes. Tests that write without Close rely on the end of the inner
        // scope for this.
        ar.Close();
    }
    return f.Detach();
}

template <class T>
T* Load(const std::vector<BYTE>& bytes) {
    // The memory file reads the caller's buffer, so the bytes must stay alive until loading ends.
    // A temporary from Store does, since it lives to the end of the calling expression.
    CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    T* out = nullptr;
    ar >> out;
    // The caller owns the returned object. On damaged input the extraction throws and nothing is
    // returned.
    return out;
}

TEST(Archive, GraphRoundTripKeepsIdentityAndNulls) {
    auto root = std::make_unique<TestNode>();
    root->value = -7;
    root->label = "korzeń";
    auto* a = new TestNode;
    a->value = 1;
    auto* b = new Derived;
    b->value = 2;
    b->label = CString('x', 300);  // long string form
    root->children = {a, b, nullptr};
    // Child a is written first, so b is stored in full inside a, through this peer. The later
    // entry for b in the children list is then just a reference to it.
    a->peer = b;     // forward reference
    // This works when loading because the root has its place in the archive's map before its own
    // fields are read.
    b->peer = root.get();  // back to the root
    root->peer = nullptr;

    std::unique_ptr<TestNode> back(Load<TestNode>(Store(root.get())));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, -7);
    EXPECT_EQ(back->label, CString("korzeń"));
    ASSERT_EQ(back->children.size(), 3u);
    EXPECT_EQ(back->children[2], nullptr);
    TestNode* a2 = back->children[0];
    TestNode* b2 = back->children[1];
    EXPECT_TRUE(b2->IsKindOf(RUNTIME_CLASS(Derived)));
    EXPECT_FALSE(a2->IsKindOf(RUNTIME_CLASS(Derived)));
    EXPECT_EQ(b2->label.GetLength(), 300);
    // Both checks compare addresses: a second copy of b or of the root would hold equal values and
    // still fail.
    EXPECT_EQ(a2->peer, b2);
    EXPECT_EQ(b2->peer, back.get());
    EXPECT_EQ(back->peer, nullptr);
}

TEST(Archive, ClassNameWrittenOnceThenBackReference) {
    TestNode root;
    root.children = {new TestNode, new TestNode};
    std::vector<BYTE> bytes = Store(&root);
    std::string s(bytes.begin(), bytes.end());
    size_t first = s.find("TestNode");
    ASSERT_NE(first, std::string::npos);
    // The root introduces the class by name; both children must refer back to that entry instead
    // of repeating it.
    EXPECT_EQ(s.find("TestNode", first + 1), std::string::npos);
    // New-class tag, schema 1, name length 8.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    // Schema and name length are 16-bit values with the low byte first, so they start at bytes 2
    // and 4.
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[4], 8);
}

TEST(Archive, IntegersAreLittleEndian) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << 0x01020304 << static_cast<WORD>(0x0506) << static_cast<BYTE>(7) << CString("ab");
    }
    std::vector<BYTE> b = f.Detach();
    // Four bytes for the int, two for the WORD and one for the BYTE; the string is its length 2
    // followed by the characters, without a terminating zero.
    std::vector<BYTE> want = {4, 3, 2, 1, 6, 5, 7, 2, 'a', 'b'};
    EXPECT_EQ(b, want);
}

TEST(Archive, StringLengthForms) {
    // The lengths lie around the limits of a one-byte prefix (255 is 0xFF) and a two-byte prefix
    // (65535 is 0xFFFF), where the length has to change to a wider form.
    for (int len : {0, 254, 255, 65534, 65535, 70000}) {
        SCOPED_TRACE(len);
        CMemFile f;
        CString s('q', len);
        {
            CArchive ar(&f, CArchive::store);
            ar << s;
        }
        std::vector<BYTE> bytes = f.Detach();
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, s);
        // Nothing may be left over: a prefix read in the wrong width would shift every later field
        // of an archive.
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}

// Each damaged archive must raise CArchiveException, never crash or allocate
// what the damage asks for.
TEST(Archive, DamagedArchivesRaiseArchiveException) {
    TestNode root;
    root.value = 5;
    root.children = {new TestNode};
    std::vector<BYTE> good = Store(&root);

    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
        int cause;
    };
    std::vector<Row> rows;
    rows.push_back({"empty", {}, CArchiveException::endOfFile});
    // The good archive has 38 bytes. The cuts fall inside the first tag, inside the name length,
    // right before the root's child count (19) and inside the final peer tag.
    for (size_t cut : {size_t(1), size_t(5), good.size() / 2, good.size() - 1})
        rows.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(cut)),
                        CArchiveException::endOfFile});
    {
        // The child count sits after the class header (2+2+2+8), value (4) and label (1).
        std::vector<BYTE> huge = good;
        size_t at = 6 + 8 + 4 + 1;
        // This is 0x7FFFFFFF, the largest positive int, so it cannot be refused merely for being
        // negative. It has to be measured against the bytes that remain.
        huge[at] = 0xFF; huge[at + 1] = 0xFF; huge[at + 2] = 0xFF; huge[at + 3] = 0x7F;
        rows.push_back({"huge count", huge, CArchiveException::badIndex});
    }
    {
        std::vector<BYTE> unknown = good;
        // The name starts at byte 6, after the tag, schema and length, and keeps its length of 8,
        // so just the lookup by name can fail.
        unknown[6] = 'X';  // "XestNode"
        rows.push_back({"unknown class", unknown, CArchiveException::badClass});
    }
    {
        std::vector<BYTE> schema = good;
        schema[2] = 9;
        rows.push_back({"wrong schema", schema, CArchiveException::badSchema});
    }
    // The map is still empty, so an object tag naming entry 5 has no target. In the next row the
    // high bit of 0x8003 marks a class reference, here to entry 3.
    rows.push_back({"reference to nothing", {0x05, 0x00}, CArchiveException::badIndex});
    rows.push_back({"class reference to nothing", {0x03, 0x80}, CArchiveException::badIndex});
    {
        // The name claims 0xFFFF characters with one byte left. The length itself is refused,
        // hence badIndex and not endOfFile.
        std::vector<BYTE> longName = {0xFF, 0xFF, 1, 0, 0xFF, 0xFF, 'A'};
        rows.push_back({"class name past the end", longName, CArchiveException::badIndex});
    }

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            std::unique_ptr<TestNode> t(Load<TestNode>(row.bytes));
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, row.cause);
            // The exception is thrown as a pointer, so the handler has to release it with Delete.
            e->Delete();
        }
    }
}

TEST(Archive, ExtractionChecksRequiredBaseClass) {
    OtherThing other;
    std::vector<BYTE> bytes = Store(&other);
    try {
        // The bytes are sound and the class is registered, but it does not derive from TestNode.
        // Without this check the caller would hold a pointer of the wrong type.
        std::unique_ptr<TestNode> t(Load<TestNode>(bytes));
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        e->Delete();
    }
    // A derived class satisfies its base.
    Derived d;
    std::unique_ptr<TestNode> t(Load<TestNode>(Store(&d)));
    EXPECT_TRUE(t && t->IsKindOf(RUNTIME_CLASS(Derived)));
}

// An owner that reads its parts with ReadOwned.
class Owner : public CObject {
    DECLARE_SERIAL(Owner)
public:
    std::vector<TestNode*> parts;
    ~Owner() override {
        // Each part is deleted once per entry, so a part listed twice would be deleted twice.
        // ReadOwned in the loading branch keeps such a list from being built.
        for (auto* p : parts) delete p;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<int>(parts.size());
            for (auto* p : parts) ar << p;
        } else {
            UINT n = ar.ReadCount(2);
            for (UINT i = 0; i < n; ++i) parts.push_back(ar.ReadOwned<TestNode>());
        }
    }
};
IMPLEMENT_SERIAL(Owner, CObject, 1)

TEST(Archive, SecondOwnerOfOneObjectIsDamage) {
    // The same part listed twice: stored as a back-reference the second time.
    Owner o;
    auto* shared = new TestNode;
    o.parts = {shared, shared};
    std::vector<BYTE> bytes = Store(&o);
    // The duplicate was needed just for storing. It has to go before o is destroyed, because the
    // destructor deletes every entry.
    o.parts = {shared};
    try {
        std::unique_ptr<Owner> back(Load<Owner>(bytes));
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
        e->Delete();
    }
}

// A chain whose links own the next one; a checksum after the link lets a
// file end right after it.
class Chain : public CObject {
    DECLARE_SERIAL(Chain)
public:
    Chain* next = nullptr;
    ~Chain() override { delete next; }
    void Serialize(CArchive& ar) override {
        // Nothing is written when storing; the test below builds the bytes by hand.
        if (ar.IsStoring()) return;
        BYTE flag;
        ar >> flag;
        next = ar.ReadOwned<Chain>();
        int checksum;
        // By now next is already set, so an archive that ends here throws while this link owns
        // another one.
        ar >> checksum;
    }
};
IMPLEMENT_SERIAL(Chain, CObject, 1)

TEST(Archive, OwnedGraphsReadFromAFileAreTrees) {
    // New class "Chain" (map index 1), its first object at index 2.
    const std::vector<BYTE> head = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'h', 'a', 'i', 'n', 0x00};
    auto with = [&](std::vector<BYTE> tail) {
        std::vector<BYTE> b = head;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    std::vector<BYTE> deep = head;
    // Each step is a new object of class 1 (tag 0x8001) and its flag, so reading nests one level
    // deeper every three bytes. The expected badIndex must come from a limit on the depth, before
    // the call stack runs out.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {0x01, 0x80, 0x00});
    deep.insert(deep.end(), {0x00, 0x00});
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"link back to itself", with({0x02, 0x00, 0, 0, 0, 0})},
        // The second link owns the first; the file then ends inside the
        // first, whose deletion must not reach it twice.
        {"cycle of two, then the end", with({0x01, 0x80, 0x00, 0x02, 0x00})},
        {"nested deeper than the stack allows", deep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The outermost object is read once as owned and once as a plain object. The links inside
        // go through ReadOwned either way, and both routes must refuse the damage, even a link
        // back to a root that was not itself read as owned.
        for (bool owned : {false, true}) {
            CMemFile f(row.bytes.data(), static_cast<UINT>(row.bytes.size()));
            CArchive ar(&f, CArchive::load);
            try {
                std::unique_ptr<CObject> back(owned ? ar.ReadOwned<Chain>() : ar.ReadObject(RUNTIME_CLASS(Chain)));
                ADD_FAILURE() << "no exception";
            } catch (CArchiveException* e) {
                EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
                e->Delete();
            }
        }
    }
}

// Reads one owned part and then a reference that must name an object read
// before it.
class Keyed : public CObject {
    DECLARE_SERIAL(Keyed)
public:
    TestNode* part = nullptr;  // owned
    TestNode* key = nullptr;   // not owned
    ~Keyed() override { delete part; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << part << key;
        } else {
            // The part has to be read before the key, since the key may name just an object that
            // is already in the archive's map.
            part = ar.ReadOwned<TestNode>();
            key = static_cast<TestNode*>(ar.ReadReference(RUNTIME_CLASS(TestNode)));
        }
    }
};
IMPLEMENT_SERIAL(Keyed, CObject, 1)

TEST(Archive, ReferenceMustNameAnObjectReadBefore) {
    Keyed sound;
    sound.part = new TestNode;
    sound.key = sound.part;
    std::unique_ptr<Keyed> back(Load<Keyed>(Store(&sound)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key, back->part);

    // A key that is an object of its own would belong to nothing, also when
    // its class is new to the archive.
    TestNode stray;
    Derived strayOfNewClass;
    // The part has already brought TestNode into the archive, so the first stray is stored with a
    // class reference and the second with a new class name. Both kinds of tag have to be refused
    // where a reference is expected.
    for (TestNode* key : {&stray, static_cast<TestNode*>(&strayOfNewClass)}) {
        sound.key = key;
        try {
            std::unique_ptr<Keyed> refused(Load<Keyed>(Store(&sound)));
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
            e->Delete();
        }
    }
    // The strays are destroyed before sound is, so the pointer to them is cleared here; the Keyed
    // destructor deletes just the part.
    sound.key = nullptr;
}

TEST(ObjectModel, RegistryCreatesByNameAndKnowsBases) {
    const CRuntimeClass* c = CRuntimeClass::FromName("Derived");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(TestNode)));
    EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    // Derivation holds in one direction: a base class is not derived from its subclass.
    EXPECT_FALSE(RUNTIME_CLASS(TestNode)->IsDerivedFrom(c));
    EXPECT_EQ(c->m_wSchema, 1u);
    std::unique_ptr<CObject> o(CRuntimeClass::CreateObject("Derived"));
    ASSERT_TRUE(o);
    EXPECT_NE(DYNAMIC_DOWNCAST(TestNode, o.get()), nullptr);
    // A failed downcast and an unknown class name both answer null instead of throwing.
    EXPECT_EQ(DYNAMIC_DOWNCAST(OtherThing, o.get()), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
}

TEST(Archive, ManyObjectsUseBigTags) {
    // More than 0x7FFE map entries switch to 32-bit tags.
    TestNode root;
    // 0x8100 is 33024 children, well past the limit of 32766 entries before the class and the root
    // are counted.
    for (int i = 0; i < 0x8100; ++i) root.children.push_back(new TestNode);
    // Each peer points backwards, to a child that is already stored. Pointing forwards would store
    // every child inside the one before it and nest thousands of calls deep.
    for (size_t i = 1; i < root.children.size(); ++i) root.children[i]->peer = root.children[i - 1];
    std::unique_ptr<TestNode> back(Load<TestNode>(Store(&root)));
    ASSERT_EQ(back->children.size(), root.children.size());
    // The last child's peer is entry 33025 of the map, counting the class as 1 and the root as 2,
    // so this reference needs the wide tag.
    EXPECT_EQ(back->children.back()->peer, back->children[back->children.size() - 2]);
}

}  // namespace

// Tests of the syntactic-semantic database file and expressions: encoding,
// reading back, printing, damaged files and the expression tree operations.
#include "SyntSemantic.h"

#include "CodePage.h"
#include "DataFileHeader.h"
#include "StrException.h"
#include "TransducerTestUtil.h"
#include "ValencyTestFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace valency_test;
using tdtest::ReadBytes;
using tdtest::TempFolder;
using tdtest::WriteBytes;

namespace {

constexpr int kCzekac = kPol | kLexeme | 12;
constexpr int kNa = kPol | kLexeme | 30;
constexpr int kHumanConcept = kPol | kConceptBit | 7;

// The first constructor argument is a word id and the second a slot code; a slot uses one and
// leaves the other 0.
CSyntSemSlot* Slot(int code) { return new CSyntSemSlot(0, code); }

// The new group takes over the children, so deleting the returned root frees the whole tree.
CSyntSemGroup* Group(int kind, std::initializer_list<CSyntSemExpr*> children) {
    auto* g = new CSyntSemGroup(kind);
    for (CSyntSemExpr* c : children) g->AddChild(c);
    return g;
}

// NP_Nsg + --- + {na * NP_Asg[{Hum}]; NP_Gsg}
CSyntSemExpr* WaitFrame(bool negated = false) {
    // Codes as they print: 3 is NP_Nsg, 2 the verb's place ---, 6 NP_Asg and 4 NP_Gsg. The
    // restriction hangs on the slot itself, not among the group's children.
    auto* np = Slot(6);
    np->m_pRestriction = Group(CSyntSemGroup::kOneOf, {new CSyntSemClass(kHumanConcept | (negated ? CSyntSemClass::kNegated : 0))});
    return Group(CSyntSemGroup::kSet,
                 {Slot(3), Slot(2),
                  Group(CSyntSemGroup::kOneOf,
                        {Group(CSyntSemGroup::kSequence, {new CSyntSemSlot(kNa, 0), np}), Slot(4)})});
}

struct PolishPair {
    FakeModule pol{kPol, 'P'};
    FakeModule eng{kEng, 'E'};
    std::unique_ptr<ScopedPair> pair;
    PolishPair() {
        pol.lexicon.words = {{12, CP1250("czekać")}, {30, "na"}};
        // The name is registered with an extra bit, 0x100000, that the frames' class ids lack;
        // printing still has to find it.
        pol.names[CP1250("WN-PN-człowiek")] = kHumanConcept | 0x100000;
        pair = std::make_unique<ScopedPair>(&eng, &pol);
    }
};

std::string Printed(CSyntSemanticEntry* entry, CLexicon* lexicon) {
    CString text;
    entry->Print(text, lexicon);
    return platform::ToUtf8(text.str());
}

}  // namespace

TEST(SyntSemanticPrint, EntryAndExpressionForms) {
    PolishPair p;
    CSyntSemanticEntry entry;
    entry.m_nLexemeId = kCzekac;
    entry.AddExpression(WaitFrame());
    // The nesting shows both brackets: the optional group gives the round ones and the required
    // group the curly ones, around a comma that is a word slot.
    entry.AddExpression(Group(CSyntSemGroup::kOptional, {Group(CSyntSemGroup::kRequired, {new CSyntSemSlot(ID_COMMA, 0)})}));
    EXPECT_EQ(Printed(&entry, &p.pol.lexicon),
              "<<czekać>>\n<<\nNP_Nsg + --- + {na * NP_Asg[{WN-PN-człowiek}]; NP_Gsg}\n({,})\n>>");
}

TEST(SyntSemanticPrint, NegatedClassAndEntryWithoutLexeme) {
    PolishPair p;
    CSyntSemanticEntry entry;
    entry.AddExpression(WaitFrame(true));
    EXPECT_EQ(Printed(&entry, &p.pol.lexicon),
              "<<[Error]>>\n<<\nNP_Nsg + --- + {na * NP_Asg[{!WN-PN-człowiek}]; NP_Gsg}\n>>");
    CString text = "kept ";
    CSyntSemClass negated(kHumanConcept | CSyntSemClass::kNegated);
    // Print appends to what the text already holds, and a class name needs no lexicon.
    negated.Print(text, nullptr);
    EXPECT_EQ(platform::ToUtf8(text.str()), "kept !WN-PN-człowiek");
}

TEST(SyntSemanticFile, RoundTripPrintsIdentically) {
    PolishPair p;
    TempFolder dir;
    const std::string path = dir.File("PolReq.phr");
    std::string before;
    {
        CSyntSemanticDB db(nullptr, &p.pol.lexicon);
        // The table is sized by hand because nothing is compiled here. Its place 12 is the bare
        // lexeme number, while the index read back below holds the full id. The entry belongs to
        // the table from then on.
        db.GetEntryTable().assign(CSyntSemanticDB::kTableSize, nullptr);
        auto* entry = new CSyntSemanticEntry;
        entry->m_nLexemeId = kCzekac;
        entry->AddExpression(WaitFrame());
        db.GetEntryTable()[12] = entry;
        before = Printed(entry, &p.pol.lexicon);
        ASSERT_TRUE(db.Save(path.c_str()));
    }
    CSyntSemanticDB db(nullptr, &p.pol.lexicon);
    ASSERT_TRUE(db.Open(path.c_str()));
    ASSERT_EQ(db.GetIndex().size(), 1u);
    EXPECT_EQ(db.GetIndex()[0].lexemeId, kCzekac);
    EXPECT_EQ(db.GetIndex()[0].count, 1);
    // GetEntry decodes a new object for the caller to own; an unknown id gives null, not an
    // exception.
    std::unique_ptr<CSyntSemanticEntry> entry(db.GetEntry(kCzekac));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Printed(entry.get(), &p.pol.lexicon), before);
    EXPECT_EQ(db.GetEntry(kCzekac + 1), nullptr);

    // The encoding: a coded slot takes flag 1 and one byte, a word slot flag 0 and four.
    const std::vector<BYTE>& area = db.GetArea();
    // Traced: 0x15, 3 opens the set with three children; 0x20, 1, 3, 0 is NP_Nsg without a
    // restriction; 0x12, 2 opens the alternatives and 0x14, 2 the sequence. The word slot then
    // stores kNa low byte first: 30, 0, 0x20, 0x10.
    const std::vector<BYTE> start{0x15, 3, 0x20, 1, 3, 0, 0x20, 1, 2, 0, 0x12, 2, 0x14, 2, 0x20, 0, 30, 0, 0x20, 0x10, 0};
    ASSERT_GE(area.size(), start.size());
    EXPECT_EQ(std::vector<BYTE>(area.begin(), area.begin() + static_cast<long>(start.size())), start);
    const std::string file = ReadBytes(path);
    EXPECT_EQ(file.substr(0, 8), "Korvalen");
    // 256 bytes of header, 4 for the index count, 12 for the single index record, 4 for the area
    // size, then the area.
    EXPECT_EQ(file.size(), 256 + 4 + 12 + 4 + area.size());
}

TEST(SyntSemanticFile, HeaderOnlyAndMissingFiles) {
    TempFolder dir;
    CDataFileHeader header;
    header.Set(kDataFileMaker, "Syntactic and Semantic DB", "2.0", "Pol");
    std::FILE* f = std::fopen(dir.File("h.phr").c_str(), "wb");
    header.Write(f);
    std::fclose(f);
    EXPECT_EQ(ReadBytes(dir.File("h.phr")).size(), 256u);
    CSyntSemanticDB db(nullptr, nullptr);
    EXPECT_TRUE(db.Open(dir.File("h.phr").c_str()));
    EXPECT_EQ(db.GetEntry(kCzekac), nullptr);
    EXPECT_FALSE(db.Open(dir.File("none.phr").c_str()));
    // An empty database writes the header only.
    ASSERT_TRUE(db.Save(dir.File("empty.phr").c_str()));
    EXPECT_EQ(ReadBytes(dir.File("empty.phr")).size(), 256u);
}

namespace {

// Low byte first. Going through unsigned, -3 becomes FD FF FF FF.
std::string Int(int v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(static_cast<unsigned>(v) >> (8 * i));
    return s;
}

// The header is 256 zero bytes, and files built this way do open below, so the outcome depends
// only on the counts and the data.
std::string Body(int n, const std::string& records, int m, const std::string& area) {
    return std::string(256, '\0') + Int(n) + records + Int(m) + area;
}

// Twelve bytes: id, offset into the area, a one-byte expression count and three bytes of filling.
std::string Record(int id, int offset, int count) { return Int(id) + Int(offset) + std::string(1, static_cast<char>(count)) + std::string(3, '\0'); }

}  // namespace

TEST(SyntSemanticFile, CountsBeyondTheFileLeaveItEmpty) {
    TempFolder dir;
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"index count beyond the file", Body(1000000, Record(kCzekac, 0, 1), 1, "\x20")},
        {"negative index count", Body(-3, "", 0, "")},
        {"area size beyond the file", Body(1, Record(kCzekac, 0, 1), 1 << 30, "\x20\x01\x03\x00")},
        {"index cut short", std::string(256, '\0') + Int(2) + Record(kCzekac, 0, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(dir.File("bad.phr"), row.bytes);
        CSyntSemanticDB db(nullptr, nullptr);
        // A refused file must also leave no partial index, or GetEntry would look up records that
        // lead nowhere.
        EXPECT_FALSE(db.Open(dir.File("bad.phr").c_str()));
        EXPECT_TRUE(db.GetIndex().empty());
        EXPECT_EQ(db.GetEntry(kCzekac), nullptr);
    }
}

TEST(SyntSemanticFile, ExpressionsAreDecodedWithinTheArea) {
    TempFolder dir;
    // The lengths are given because the bytes contain zeros, at which a string made from a plain
    // literal would end.
    struct Row {
        const char* name;
        std::string area;
        int count;
        bool throws;
    } rows[] = {
        {"group announces more children than the area holds", std::string("\x15\x05\x20\x01\x03\x00", 6), 1, true},
        {"word slot cut in its id", std::string("\x20\x00\x01\x02", 4), 1, true},
        {"class cut in its id", std::string("\x30\x01", 2), 1, true},
        {"more expressions than encoded", std::string("\x20\x01\x03\x00", 4), 2, true},
        {"unknown node type is no expression", std::string("\x70\x20\x01\x03\x00", 5), 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The sizes in the file are true here, so Open succeeds and the damage shows only when
        // GetEntry decodes.
        WriteBytes(dir.File("d.phr"), Body(1, Record(kCzekac, 0, row.count), static_cast<int>(row.area.size()), row.area));
        CSyntSemanticDB db(nullptr, nullptr);
        ASSERT_TRUE(db.Open(dir.File("d.phr").c_str()));
        bool threw = false;
        std::unique_ptr<CSyntSemanticEntry> entry;
        try {
            entry.reset(db.GetEntry(kCzekac));
        } catch (CStrException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_EQ(threw, row.throws);
        // The unknown type 0x70 uses up one byte and leaves a null expression that still counts;
        // the slot is then read from the next byte. Callers must expect null expressions.
        if (!row.throws) {
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->GetExpressionCount(), 2);
            EXPECT_EQ(entry->GetExpression(0), nullptr);
            ASSERT_NE(entry->GetExpression(1), nullptr);
            EXPECT_EQ(entry->GetExpression(1)->GetNodeType(), CSyntSemExpr::kSlot);
        }
    }
}

TEST(SyntSemanticFile, EntryOffsetOutsideTheAreaThrows) {
    TempFolder dir;
    // Offset 50 in an area of 4 bytes: Open lets it pass, so GetEntry has to catch it.
    WriteBytes(dir.File("o.phr"), Body(1, Record(kCzekac, 50, 1), 4, std::string("\x20\x01\x03\x00", 4)));
    CSyntSemanticDB db(nullptr, nullptr);
    ASSERT_TRUE(db.Open(dir.File("o.phr").c_str()));
    bool threw = false;
    try {
        delete db.GetEntry(kCzekac);
    } catch (CStrException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(SyntSemanticExpr, CountsAreSingleBytes) {
    CSyntSemGroup group(CSyntSemGroup::kSet);
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(group.AddChild(Slot(3)));
    // A refused child stays with the caller, which lets extra be offered twice and freed once.
    std::unique_ptr<CSyntSemSlot> extra(Slot(4));
    EXPECT_FALSE(group.AddChild(extra.get()));
    CSyntSemanticEntry entry;
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(entry.AddExpression(Slot(3)));
    EXPECT_FALSE(entry.AddExpression(extra.get()));
}

TEST(SyntSemanticExpr, CloneRootEmptyGroupLeavesAndReplace) {
    std::unique_ptr<CSyntSemExpr> frame(WaitFrame());
    auto* slot = static_cast<CSyntSemSlot*>(static_cast<CSyntSemGroup*>(frame.get())->GetChild(0));
    // A match belongs to one use of a frame, so Clone resets it to -1 instead of copying the 4.
    slot->m_nMatched = 4;
    std::unique_ptr<CSyntSemExpr> copy(frame->Clone());
    auto* copiedSlot = static_cast<CSyntSemSlot*>(static_cast<CSyntSemGroup*>(copy.get())->GetChild(0));
    EXPECT_EQ(copiedSlot->m_nMatched, -1);
    EXPECT_EQ(copiedSlot->GetRoot(), copy.get());
    std::vector<CSyntSemExpr*> leaves;
    copy->CollectLeaves(leaves);
    // Slots 3 and 2, the word na, NP_Asg and slot 4; the human class would be a sixth.
    EXPECT_EQ(leaves.size(), 5u);  // restrictions are not walked
    EXPECT_EQ(copy->FindEmptyGroup(), nullptr);

    auto* alternatives = static_cast<CSyntSemGroup*>(static_cast<CSyntSemGroup*>(copy.get())->GetChild(2));
    std::vector<CSyntSemExpr*> detached = alternatives->DetachChildren();
    EXPECT_EQ(copy->FindEmptyGroup(), alternatives);
    // ReplaceChild only relinks. The old group and the unused detached child are then the test's
    // to delete, while the one put in goes with copy.
    static_cast<CSyntSemGroup*>(copy.get())->ReplaceChild(alternatives, detached[1]);
    EXPECT_EQ(alternatives->GetParent(), nullptr);
    EXPECT_EQ(detached[1]->GetParent(), copy.get());
    delete alternatives;
    delete detached[0];
    EXPECT_EQ(CSyntSemanticDB::GetSlotCode("NP_Temp"), 47);
    EXPECT_EQ(CSyntSemanticDB::GetSlotCode("[MAX]"), 0);
    // An unknown name has code 0. In the other direction, code 48, the one after NP_Temp, has no
    // name and gives null.
    EXPECT_EQ(CSyntSemanticDB::GetSlotCode("NP_x"), 0);
    EXPECT_STREQ(CSyntSemanticDB::GetSlotName(33), "S");
    EXPECT_EQ(CSyntSemanticDB::GetSlotName(48), nullptr);
}

TEST(SyntSemanticFile, DumpTextWritesEveryEntry) {
    PolishPair p;
    TempFolder dir;
    {
        CSyntSemanticDB db(nullptr, &p.pol.lexicon);
        db.GetEntryTable().assign(CSyntSemanticDB::kTableSize, nullptr);
        auto* entry = new CSyntSemanticEntry;
        entry->m_nLexemeId = kCzekac;
        entry->AddExpression(Slot(33));
        db.GetEntryTable()[12] = entry;
        db.Save(dir.File("s.phr").c_str());
    }
    // The dump runs on a database read from the file, so it has to decode the entry instead of
    // printing the table filled above.
    CSyntSemanticDB db(nullptr, &p.pol.lexicon);
    db.Open(dir.File("s.phr").c_str());
    db.DumpText(dir.File("dump.txt").c_str());
    EXPECT_EQ(platform::ToUtf8(ReadBytes(dir.File("dump.txt"))), "<<czekać>>\n<<\nS\n>>\n");
}

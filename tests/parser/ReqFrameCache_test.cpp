// Tests of the shared verb frames: the records a sentence's lexemes select,
// one frame per record shared by the patterns, and what storing them keeps.
#include "ReqFrameCache.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Property.h"
#include "ReqPattern.h"
#include "UnPackDb.h"
#include "fixtures/frames/SampleFrameDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace sample_frames;

// Each test declares this before the databases it opens, so it is destroyed after them and the
// directory goes last. The test name and the process id in the directory name keep parallel test
// processes out of each other's files.
class FrameDbFolder {
public:
    FrameDbFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::path(::testing::TempDir()) /
                 (std::string("rfc_") + info->name() + "_" + std::to_string(::getpid()));
        // A run that ended early can leave a directory of the same name, and its files must not
        // mix with the new ones.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        BuildSampleFrameDb(Data(), Index());
    }
    ~FrameDbFolder() { std::filesystem::remove_all(m_path); }
    std::string Data() const { return (m_path / "Ang.phr").string(); }
    std::string Index() const { return (m_path / "Ang.idx").string(); }

private:
    std::filesystem::path m_path;
};

// The archive form of a tree: equal for trees that are the same.
std::vector<BYTE> Stored(const CParseTree* tree) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree);
        // The archive buffers its output, so it has to be closed before the bytes are taken out of
        // the file.
        ar.Close();
    }
    return file.Detach();
}

// Adds the same two flag bits to each index, so the rows can list bare word indexes. An empty list
// registers nothing.
void RegisterWords(CParseState& state, std::initializer_list<int> indexes) {
    for (int i : indexes) state.RegisterLexeme(0x20000000 | 0x200000 | i);
}

}  // namespace

// Uses FindEntries as the reference for Find: same numbers, and trees with the same stored bytes.
// A second lookup must then return the same frame addresses, which shows that the records were not
// unpacked again.
TEST(ReqFrameCache, GivesTheRecordsTheDatabaseGivesAndUnpacksEachOnce) {
    FrameDbFolder folder;
    CUnPackDB db(folder.Data().c_str(), folder.Index().c_str(), nullptr);
    struct Row {
        const char* name;
        int verb;
        std::initializer_list<int> words;
    } rows[] = {
        {"word-free frame in any sentence", kGive, {}},
        {"frame with its word in the sentence", kGive, {kFor}},
        {"only some of the words", kWait, {kFor}},
        {"all of the words", kWait, {kFor, kHim}},
        {"unknown lexeme", 1234, {kFor}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseState state;
        // The words must be registered before either lookup, because both choose records by the
        // lexemes held in the state.
        RegisterWords(state, row.words);
        std::vector<CUnPackEntry*> entries;
        std::vector<int> expected;
        db.FindEntries(kEng | row.verb, entries, &state, expected);
        std::vector<std::shared_ptr<const CReqFrame>> frames{nullptr};  // replaced
        // Both outputs start with a stray element. If Find appended instead of replacing, numbers
        // would begin with 99 and frames would be one longer than entries.
        std::vector<int> numbers{99};
        state.GetReqFrames().Find(db, kEng | row.verb, &state, frames, numbers);
        EXPECT_EQ(numbers, expected);
        ASSERT_EQ(frames.size(), entries.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_NE(frames[i], nullptr);
            // The two trees are separate objects, so they are compared by their archive bytes and
            // not by address.
            EXPECT_EQ(Stored(frames[i]->tree), Stored(entries[i]->m_pTree));
            ASSERT_NE(frames[i]->head, nullptr);
            EXPECT_EQ(frames[i]->head->GetLexemeId(), kEng | row.verb);
        }
        // Asked again (another sentence, the same words), the same frames.
        std::vector<std::shared_ptr<const CReqFrame>> again;
        state.GetReqFrames().Find(db, kEng | row.verb, &state, again, numbers);
        EXPECT_EQ(numbers, expected);
        ASSERT_EQ(again.size(), frames.size());
        for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].get(), frames[i].get());
        for (CUnPackEntry* e : entries) delete e;
    }
}

// The cache belongs to the state, which here outlives the first database. The inner block destroys
// that database before a second one is opened on the same files.
TEST(ReqFrameCache, AnotherDatabaseIsReadAfresh) {
    FrameDbFolder folder;
    CParseState state;
    std::vector<std::shared_ptr<const CReqFrame>> first, second;
    std::vector<int> numbers;
    {
        CUnPackDB db(folder.Data().c_str(), folder.Index().c_str(), nullptr);
        state.GetReqFrames().Find(db, kEng | kTell, &state, first, numbers);
    }
    CUnPackDB db(folder.Data().c_str(), folder.Index().c_str(), nullptr);
    state.GetReqFrames().Find(db, kEng | kTell, &state, second, numbers);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The vector first still holds its frame, so that address cannot have been reused and a
    // different pointer does mean a newly read frame.
    EXPECT_NE(first[0].get(), second[0].get());
    // The frame read before outlives its database in the patterns holding it.
    EXPECT_EQ(Stored(first[0]->tree), Stored(second[0]->tree));
}

TEST(ReqFrameCache, PatternsSharingAFrameAreStoredEachWithItsOwn) {
    FrameDbFolder folder;
    CUnPackDB db(folder.Data().c_str(), folder.Index().c_str(), nullptr);
    CParseState state;
    std::vector<std::shared_ptr<const CReqFrame>> frames;
    std::vector<int> numbers;
    state.GetReqFrames().Find(db, kEng | kGive, &state, frames, numbers);
    ASSERT_EQ(frames.size(), 1u);
    // Two verbs of one sentence with the same frame, one of them matched.
    CEngReqProperty property;
    property.AddPattern(kEng | kGive, frames[0], numbers[0]);
    property.AddPattern(kEng | kGive, frames[0], numbers[0]);
    // The copy is made before slot 0 of pattern 1 is filled, and it becomes pattern 2.
    property.AppendPattern(property.GetPattern(1)->CopySharingFrame());
    property.GetPattern(1)->SetSlotFilled(0);
    // Taken after the slot is filled, so the comparison at the end covers storing and loading
    // only.
    const std::vector<BYTE> frameBefore = Stored(frames[0]->tree);
    // Two equalities are enough to show that all three patterns share one tree.
    ASSERT_EQ(property.GetPattern(0)->GetFrameTree(), property.GetPattern(1)->GetFrameTree());
    ASSERT_EQ(property.GetPattern(1)->GetFrameTree(), property.GetPattern(2)->GetFrameTree());
    const std::string before = property.Describe().str();

    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        property.Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = stored.Detach();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CEngReqProperty loaded;
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.GetPatternCount(), 3);
    EXPECT_EQ(loaded.Describe().str(), before);
    EXPECT_EQ(property.Describe().str(), before);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CReqPattern* pattern = loaded.GetPattern(i);
        const CReqPattern* source = property.GetPattern(i);
        ASSERT_NE(pattern->GetFrameTree(), nullptr);
        EXPECT_EQ(Stored(pattern->GetFrameTree()), Stored(frames[0]->tree));
        // The loaded head must be a node of the pattern's own tree, not of another pattern's copy.
        EXPECT_TRUE(pattern->GetFrameTree()->Contains(pattern->GetHeadNode()));
        EXPECT_EQ(pattern->GetHeadNode()->GetCategory(), source->GetHeadNode()->GetCategory());
        EXPECT_EQ(pattern->GetSlotFlags(), source->GetSlotFlags());
        // Compares each pair once: for i = 2 with patterns 1 and 0, for i = 0 with none.
        for (int j = 0; j < i; ++j) EXPECT_NE(pattern->GetFrameTree(), loaded.GetPattern(j)->GetFrameTree());
    }
    // The shared frame itself is untouched.
    EXPECT_EQ(Stored(frames[0]->tree), frameBefore);
}

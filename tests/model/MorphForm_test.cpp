// Tests of CMorphAttribute and CMorphForm: values, alternatives, copies,
// archive form and packed form.
#include "MorphForm.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The buffer is sized from GetPackedSize and WritePacked must return the same count, so each test
// that packs a form also checks that the two methods agree.
std::vector<BYTE> Pack(const CPackedItem& item) {
    std::vector<BYTE> bytes(static_cast<size_t>(item.GetPackedSize()));
    EXPECT_EQ(item.WritePacked(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

// The form is not const because Serialize serves both directions; the mode of the archive decides
// whether it writes or reads.
std::vector<BYTE> Archive(CMorphForm& form) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    form.Serialize(ar);
    // Close flushes what CArchive still buffers into the memory file; without it the bytes copied
    // below could be incomplete.
    ar.Close();
    return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

// The memory file is laid over the caller's bytes, so they must outlive the call. An exception
// from Serialize passes through to the caller, which DamagedInputIsRejected relies on.
void Unarchive(const std::vector<BYTE>& bytes, CMorphForm& form) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    form.Serialize(ar);
}

}  // namespace

TEST(MorphForm, SetValueDropsAlternatives) {
    CMorphForm f;
    f.SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    ASSERT_NE(f.FindAttribute(ID_CASE)->GetAlternatives(), nullptr);
    f.SetValue(ID_CASE, ID_F_GEN);
    // A junk non-null pointer that is never dereferenced: finding nullptr afterwards proves that
    // GetValues wrote to it instead of leaving it alone.
    const std::vector<int>* alts = reinterpret_cast<const std::vector<int>*>(1);
    EXPECT_EQ(f.GetValues(ID_CASE, &alts), ID_F_GEN);
    EXPECT_EQ(alts, nullptr);
    EXPECT_EQ(f.GetCount(), 1);
}

TEST(MorphForm, SetValuesCases) {
    struct Row {
        const char* name;
        bool existing;             // attribute present with value F-GEN and a list {F-SING}
        std::vector<int> values;
        int value;                 // expected value afterwards
        std::vector<int> list;     // expected alternatives (empty: no list)
        int count;                 // attributes afterwards
    };
    // The number of values passed decides what changes. None changes nothing and adds no
    // attribute, one replaces the value and leaves the list, two replace the list and leave the
    // value. So F-GEN with {F-SING} given {F-NOM, F-ACC} ends as F-GEN with {F-NOM, F-ACC}, while
    // an absent key given the same pair ends with value 0.
    const Row rows[] = {
        {"empty list on absent key", false, {}, 0, {}, 0},
        {"empty list on present key", true, {}, ID_F_GEN, {ID_F_SING}, 1},
        {"one value on absent key", false, {ID_F_NOM}, ID_F_NOM, {}, 1},
        {"one value keeps the list", true, {ID_F_NOM}, ID_F_NOM, {ID_F_SING}, 1},
        {"two values on absent key", false, {ID_F_NOM, ID_F_ACC}, 0, {ID_F_NOM, ID_F_ACC}, 1},
        {"two values keep the value", true, {ID_F_NOM, ID_F_ACC}, ID_F_GEN, {ID_F_NOM, ID_F_ACC}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMorphForm f;
        if (row.existing) {
            f.SetValue(ID_CASE, ID_F_GEN);
            // The list is assigned directly because SetValues cannot produce this state: a single
            // value goes into the value, not into a list of one.
            f.FindAttribute(ID_CASE)->m_pAlternatives = std::make_unique<std::vector<int>>(std::vector<int>{ID_F_SING});
        }
        f.SetValues(ID_CASE, row.values);
        EXPECT_EQ(f.GetCount(), row.count);
        std::vector<int>* alts = nullptr;
        EXPECT_EQ(f.GetValues(ID_CASE, &alts), row.value);
        // Having no alternatives is reported as a null pointer, not as an empty vector.
        if (row.list.empty())
            EXPECT_EQ(alts, nullptr);
        else {
            ASSERT_NE(alts, nullptr);
            EXPECT_EQ(*alts, row.list);
        }
    }
}

TEST(MorphForm, PackingReportsTheFirstAlternative) {
    CMorphForm f;
    f.SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    // Two values fill only the list, so the form in memory has value 0 until it goes through the
    // packed form.
    EXPECT_EQ(f.GetValue(ID_CASE), 0);
    std::vector<BYTE> bytes = Pack(f);
    // 4 bytes for the count, 12 for the attribute's key, value and number of alternatives, and 8
    // for the two alternatives.
    EXPECT_EQ(bytes.size(), 4u + 12u + 8u);
    CMorphForm g;
    EXPECT_EQ(g.ReadPackedChecked(bytes.data(), bytes.size()), static_cast<int>(bytes.size()));
    EXPECT_EQ(g.GetValue(ID_CASE), ID_F_NOM);
    std::vector<int>* alts = nullptr;
    g.GetValues(ID_CASE, &alts);
    ASSERT_NE(alts, nullptr);
    EXPECT_EQ(*alts, (std::vector<int>{ID_F_NOM, ID_F_ACC}));

    // The archive reader keeps the stored value instead.
    CMorphForm h;
    // The temporary vector from Archive lives until the end of this statement, so the memory file
    // inside Unarchive can read from it.
    Unarchive(Archive(f), h);
    EXPECT_EQ(h.GetValue(ID_CASE), 0);
    h.GetValues(ID_CASE, &alts);
    ASSERT_NE(alts, nullptr);
    EXPECT_EQ(alts->size(), 2u);
}

TEST(MorphForm, CopiesOwnTheirAlternatives) {
    // The original lives on the heap so that it can be deleted before the copies are read; a copy
    // that shared its list would then point to freed memory.
    auto* original = new CMorphForm;
    original->SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    CMorphForm copy(*original);
    CMorphForm assigned;
    assigned = *original;
    EXPECT_NE(copy.FindAttribute(ID_CASE)->GetAlternatives(), original->FindAttribute(ID_CASE)->GetAlternatives());
    delete original;
    ASSERT_NE(copy.FindAttribute(ID_CASE)->GetAlternatives(), nullptr);
    EXPECT_EQ(*copy.FindAttribute(ID_CASE)->GetAlternatives(), (std::vector<int>{ID_F_NOM, ID_F_ACC}));
    EXPECT_EQ(assigned.FindAttribute(ID_CASE)->GetAlternatives()->size(), 2u);

    // Both vectors hold plain owning pointers: CopyMorphForms leaves the source forms in place,
    // and the caller deletes the forms of both lists.
    std::vector<CMorphForm*> source{new CMorphForm(copy)}, target{new CMorphForm};
    CopyMorphForms(source, target);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_NE(target[0], source[0]);
    EXPECT_EQ(target[0]->GetCount(), 1);
    for (auto* f : source) delete f;
    for (auto* f : target) delete f;
}

TEST(MorphForm, AccessorsOnAbsentKeys) {
    CMorphForm f;
    f.SetValue(ID_NUMBER, ID_F_SING | kLockMark);
    f.SetValue(ID_CASE, ID_F_NOM);
    EXPECT_EQ(f.GetValue(ID_NUMBER), ID_F_SING | kLockMark);  // lock mark kept
    EXPECT_EQ(f.GetValue(ID_GENDER), 0);
    // Attributes keep the order in which they were added, so the key set second is at index 1. An
    // index past the end or below zero gives key 0 instead of failing.
    EXPECT_EQ(f.GetKeyAt(1), ID_CASE);
    EXPECT_EQ(f.GetKeyAt(2), 0);
    EXPECT_EQ(f.GetKeyAt(-1), 0);
    std::vector<int>* alts = reinterpret_cast<std::vector<int>*>(1);
    EXPECT_EQ(f.GetValues(ID_GENDER, &alts), 0);
    EXPECT_EQ(alts, nullptr);
    // Removing an absent key is a no-op, so both attributes remain.
    f.RemoveValue(ID_GENDER);
    EXPECT_EQ(f.GetCount(), 2);
    f.RemoveAttribute(ID_NUMBER);
    EXPECT_EQ(f.GetCount(), 1);
    // Removal closes the gap: the case attribute moves from index 1 to index 0.
    EXPECT_EQ(f.GetKeyAt(0), ID_CASE);
}

TEST(MorphForm, EmptyFormArchivesAsOneZeroAndPacksToFourBytes) {
    CMorphForm f;
    // The four bytes are the attribute count, and no attribute follows it.
    EXPECT_EQ(Archive(f), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(Pack(f), (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST(MorphForm, ArchiveRoundTrip) {
    CMorphForm f;
    f.SetValue(ID_NUMBER, ID_F_PLURAL);
    f.SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    std::vector<BYTE> bytes = Archive(f);
    // count, then key, value, n (+ alternatives) per attribute
    EXPECT_EQ(bytes.size(), 4u + 12u + 20u);
    CMorphForm g;
    Unarchive(bytes, g);
    EXPECT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetValue(ID_NUMBER), ID_F_PLURAL);
    // A stored alternative count of 0 must come back as no list at all, the same state SetValue
    // leaves.
    EXPECT_EQ(g.FindAttribute(ID_NUMBER)->GetAlternatives(), nullptr);
    EXPECT_EQ(*g.FindAttribute(ID_CASE)->GetAlternatives(), (std::vector<int>{ID_F_NOM, ID_F_ACC}));
}

TEST(MorphForm, DamagedInputIsRejected) {
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // The bytes are little-endian ints in the order count, key, value, number of alternatives,
    // alternatives. The first two rows hold the counts 0x7fffffff and -1. The third announces one
    // attribute but ends after its value, and the last announces 9 alternatives but supplies one.
    const Row rows[] = {
        {"count beyond the data", {0xff, 0xff, 0xff, 0x7f}},
        {"negative count", {0xff, 0xff, 0xff, 0xff}},
        {"attribute cut short", {1, 0, 0, 0, 114, 0, 0, 0, 180, 0, 0, 0}},
        {"alternatives beyond the data", {1, 0, 0, 0, 114, 0, 0, 0, 180, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMorphForm packed;
        bool thrown = false;
        try {
            packed.ReadPackedChecked(row.bytes.data(), row.bytes.size());
        } catch (CStrException* e) {
            thrown = true;
            // MFC exceptions are thrown by pointer, and Delete is how the catcher releases them.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
        // A second form is used so that whatever the failed packed read left behind cannot
        // influence the archive read.
        CMorphForm archived;
        bool archiveThrown = false;
        try {
            Unarchive(row.bytes, archived);
        } catch (CException* e) {
            // The base class is caught here because the archive code may throw its own exception
            // types, for example at the end of the file.
            archiveThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(archiveThrown);
    }
}

TEST(MorphForm, CopyMorphFormsOntoListsOfEveryLength) {
    // The target ends as deep copies of the source, whether it had fewer,
    // as many or more forms, or nulls; a null source form copies as empty.
    struct Row {
        const char* name;
        std::vector<int> source;  // number of a form's value, 0 for a null form
        std::vector<int> target;
    };
    const Row rows[] = {
        {"onto nothing", {1, 2}, {}},
        {"onto fewer", {1, 2, 3}, {7}},
        {"onto as many", {1, 2}, {7, 8}},
        {"onto more", {1}, {7, 8, 9}},
        {"nothing onto some", {}, {7, 8}},
        {"null source form", {0, 2}, {7, 8}},
        {"onto a null form", {1, 2}, {0, 8}},
    };
    // Builds one form per number. The person value identifies the form, and the alternatives also
    // depend on the number, so a copy taken from the wrong source position shows up. Numbers above
    // 5 appear only in target lists.
    auto make = [](const std::vector<int>& numbers) {
        std::vector<CMorphForm*> forms;
        for (int n : numbers) {
            if (n == 0) {
                forms.push_back(nullptr);
                continue;
            }
            auto* form = new CMorphForm;
            form->SetValue(ID_PERSON, n);
            form->SetValues(ID_CASE, {ID_F_NOM, n == 1 ? ID_F_ACC : ID_F_GEN});
            if (n > 5)
                form->SetValue(ID_GENDER, n);  // an attribute the copy must lose
            forms.push_back(form);
        }
        return forms;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CMorphForm*> source = make(row.source), target = make(row.target);
        // Target forms beyond the length of the source are no longer reachable from here
        // afterwards, so freeing them is up to CopyMorphForms.
        CopyMorphForms(source, target);
        // This has to stop the test on failure, because the loop indexes target with positions of
        // source.
        ASSERT_EQ(target.size(), source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            // Holds for a null source form too: its place in the target is taken by a form without
            // attributes, not by a null.
            ASSERT_NE(target[i], nullptr);
            EXPECT_NE(target[i], source[i]);
            if (!source[i]) {
                EXPECT_EQ(target[i]->GetCount(), 0);
                continue;
            }
            EXPECT_EQ(target[i]->GetCount(), source[i]->GetCount());
            EXPECT_EQ(target[i]->GetValue(ID_PERSON), source[i]->GetValue(ID_PERSON));
            // No source form has a gender, so a value other than 0 would be left over from the old
            // target form.
            EXPECT_EQ(target[i]->GetValue(ID_GENDER), 0);
            const std::vector<int>* copied = target[i]->FindAttribute(ID_CASE)->GetAlternatives();
            const std::vector<int>* original = source[i]->FindAttribute(ID_CASE)->GetAlternatives();
            ASSERT_NE(copied, nullptr);
            EXPECT_NE(copied, original);
            EXPECT_EQ(*copied, *original);
        }
        // Deleting a null pointer does nothing, so null source forms need no check.
        for (auto* f : source) delete f;
        for (auto* f : target) delete f;
    }
}

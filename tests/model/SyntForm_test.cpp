// Tests of CSyntForm: copies, form access, archive form and packed form.
#include "SyntForm.h"

#include "CArchive.h"
#include "CFile.h"
#include "CategoryIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds one sample reading, a noun with two forms, through deep copying, the packed bytes and the
// archive, and compares what comes back. The caller owns the returned reading and deletes it. Its
// second form holds a list of two cases instead of a single value, and there the two stored
// layouts differ: packed bytes read back as the first case, the archive reads back as 0. The other
// tests build small readings in place to check form lookup and value comparison.
CSyntForm* MakeReading() {
    auto* r = new CSyntForm;
    r->SetCategory(ID_NOUN);
    r->SetLexemeId(0x20200011);
    r->GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_SING);
    auto* second = new CMorphForm;
    second->SetValues(ID_CASE, {ID_F_NOM, ID_F_ACC});
    r->GetMorphForms().push_back(second);
    return r;
}

}  // namespace

TEST(SyntForm, GetMorphFormFallsBackAndCreates) {
    CSyntForm empty;
    // Asking for index 3 on an empty reading creates one form, not four, and that form then sits
    // at index 0.
    CMorphForm* created = empty.GetMorphForm(3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(empty.GetMorphForms().size(), 1u);
    EXPECT_EQ(empty.GetMorphForm(0), created);

    CSyntForm* r = MakeReading();
    // Once a form exists, an index out of range gives the first form and adds nothing: the size is
    // still 2 after asking for index 5.
    EXPECT_EQ(r->GetMorphForm(5), r->GetMorphForms()[0]);
    EXPECT_EQ(r->GetMorphForm(1), r->GetMorphForms()[1]);
    EXPECT_EQ(r->GetMorphForms().size(), 2u);
    delete r;
}

TEST(SyntForm, CopiesAreDeep) {
    CSyntForm* r = MakeReading();
    CSyntForm copy(*r);
    EXPECT_EQ(copy.GetCategory(), ID_NOUN);
    EXPECT_EQ(copy.GetLexemeId(), 0x20200011);
    ASSERT_EQ(copy.GetMorphForms().size(), 2u);
    EXPECT_NE(copy.GetMorphForms()[0], r->GetMorphForms()[0]);

    CSyntForm target;
    // The target gets a GENDER of its own so that replacing can be told from merging: after
    // CopyFrom the key reads 0, not ID_F_MASC.
    target.GetMorphForm(0)->SetValue(ID_GENDER, ID_F_MASC);
    target.CopyFrom(*r);
    // The source goes before the checks, so a form shared with it instead of copied would be a
    // dangling pointer below.
    delete r;
    ASSERT_EQ(target.GetMorphForms().size(), 2u);
    EXPECT_EQ(target.GetMorphForm(0)->GetValue(ID_GENDER), 0);
    EXPECT_EQ(target.GetMorphForm(0)->GetValue(ID_NUMBER), ID_F_SING);

    // Copying a reading onto itself must keep the very same form objects; emptying the target
    // first would destroy the source too.
    CMorphForm* before = target.GetMorphForms()[0];
    target.CopyFrom(target);
    EXPECT_EQ(target.GetMorphForms()[0], before);
    EXPECT_EQ(target.GetMorphForms().size(), 2u);
}

TEST(SyntForm, HasMorphValueComparesExactly) {
    CSyntForm r;
    // The lock mark is part of the compared value, so a locked singular does not match a plain
    // one. The genitive sits in the second form, which shows that the search goes past the first.
    r.GetMorphForm(0)->SetValue(ID_NUMBER, ID_F_SING | kLockMark);
    r.GetMorphForms().push_back(new CMorphForm);
    r.GetMorphForms()[1]->SetValue(ID_CASE, ID_F_GEN);
    EXPECT_TRUE(r.HasMorphValue(ID_NUMBER, ID_F_SING | kLockMark));
    EXPECT_FALSE(r.HasMorphValue(ID_NUMBER, ID_F_SING));
    EXPECT_TRUE(r.HasMorphValue(ID_CASE, ID_F_GEN));
    EXPECT_TRUE(r.HasMorphValue(ID_GENDER, 0));  // absent keys read as 0
}

TEST(SyntForm, PackedSizes) {
    CSyntForm none;
    EXPECT_EQ(none.GetPackedSize(), 12);
    std::vector<BYTE> bytes(12);
    EXPECT_EQ(none.WritePacked(bytes.data()), 12);

    CSyntForm* r = MakeReading();
    const int size = r->GetPackedSize();
    // 12 bytes is the size without forms. Each form here adds 4 plus 12 for its one attribute, and
    // the list of two cases adds 8: 12 + 16 + 24 = 52.
    EXPECT_EQ(size, 12 + (4 + 12) + (4 + 12 + 8));
    bytes.assign(static_cast<size_t>(size), 0);
    EXPECT_EQ(r->WritePacked(bytes.data()), size);
    CSyntForm back;
    // Both readers return the number of bytes used, which must equal the number written; this one
    // is also told how many bytes there are.
    EXPECT_EQ(back.ReadPackedChecked(bytes.data(), bytes.size()), size);
    EXPECT_EQ(back.GetCategory(), ID_NOUN);
    EXPECT_EQ(back.GetLexemeId(), 0x20200011);
    ASSERT_EQ(back.GetMorphForms().size(), 2u);
    EXPECT_EQ(back.GetMorphForms()[1]->GetValue(ID_CASE), ID_F_NOM);
    CSyntForm unchecked;
    EXPECT_EQ(unchecked.ReadPacked(bytes.data()), size);
    EXPECT_EQ(unchecked.GetMorphForms().size(), 2u);
    delete r;
}

TEST(SyntForm, ArchiveRoundTrip) {
    CSyntForm* r = MakeReading();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(r);
        ar.Close();
    }
    // Storing leaves the file position at the end, so loading needs the rewind.
    file.SeekToBegin();
    CSyntForm* back = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        ar >> back;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCategory(), ID_NOUN);
    EXPECT_EQ(back->GetLexemeId(), 0x20200011);
    ASSERT_EQ(back->GetMorphForms().size(), 2u);
    EXPECT_EQ(back->GetMorphForms()[0]->GetValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(back->GetMorphForms()[1]->GetValue(ID_CASE), 0);  // archive keeps the stored value
    delete back;
    delete r;
}

// Tests of the format bar: size texts, the font list, matching, applying
// and the enabling rules.
#include "FormatBar.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstring>

namespace {

// The raster argument sets both flags in opposition, so a face is either raster or scalable and
// never both. Cell height and leading keep their defaults; a test that needs a raster size sets
// them itself.
CEnumFont Face(const char* name, const char* script, BYTE charSet, bool trueType = true, bool raster = false)
{
    CEnumFont f;
    f.desc.m_strName = name;
    f.desc.m_strScript = script;
    f.desc.m_nCharSet = charSet;
    f.desc.m_dwFlags = trueType ? TRUETYPE_FONTTYPE : 0;
    f.raster = raster;
    f.scalable = !raster;
    return f;
}

// The two lists are independent: faces answers the query for the whole font list, sizes answers
// the query for one face. A test that wants sizes must fill sizes, because a face present only in
// faces yields no result from EnumFace.
class FakeFonts : public CFontEnumerator {
public:
    std::vector<CEnumFont> EnumFaces(bool) override { return faces; }
    std::vector<CEnumFont> EnumFace(const CString& face) override
    {
        std::vector<CEnumFont> out;
        // The match is on the exact name, and order and duplicates are kept, so the caller has to
        // sort and drop repeats itself.
        for (const auto& f : sizes)
            if (f.desc.m_strName == face)
                out.push_back(f);
        return out;
    }
    // A fixed resolution makes the pixel to point arithmetic predictable: 16 pixels * 72 / 96
    // gives 12 points.
    int GetPixelsPerInch() override { return 96; }
    std::vector<CEnumFont> faces;
    std::vector<CEnumFont> sizes;
};

// Stands in for the view behind the bar. The public fields at the top are the answers the bar
// gets; the vectors record what it sent, in order, so back() is the latest notification.
class FakeOwner : public CFormatBarOwner {
public:
    bool GetSelectionFormat(CHARFORMAT& format) override
    {
        // Returning false leaves the caller's structure untouched, which is how a test plays a
        // view that has no format to report.
        if (!hasFormat)
            return false;
        format = current;
        return true;
    }
    void SetSelectionFormat(const CHARFORMAT& format) override { applied.push_back(format); }
    void OnFormatBarNotify(int id, int code) override { notes.push_back({id, code}); }
    bool HasActiveTextView() override { return hasView; }
    bool IsActiveViewReadOnly() override { return readOnly; }
    void ShowInformation(const QString& text) override { messages.push_back(text); }

    bool hasFormat = false;
    CHARFORMAT current;
    bool hasView = true;
    bool readOnly = false;
    std::vector<CHARFORMAT> applied;
    std::vector<std::pair<int, int>> notes;
    std::vector<QString> messages;
};

class FormatBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // Each face covers one rule of the list. Arial comes twice so that its entries need the
        // script added, Courier once so that it does not. The raster System face and the Mac
        // character set must be left out, and the @ face stays only when vertical faces are
        // wanted.
        fonts.faces = {Face("Arial", "Western", 0), Face("Arial", "Central European", 238),
                       Face("Courier", "Western", 0), Face("System", "Western", 0, false, true),
                       Face("MacFont", "Mac", MAC_CHARSET), Face("@Gothic", "CJK", 128)};
        bar = std::make_unique<CFormatBar>(&owner, nullptr, &fonts);
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // bar that was not created.
        ASSERT_TRUE(bar->Create(true, false));
    }
    // Collects the entries in display order, so that comparing with a list checks the sorting as
    // well as the contents.
    QStringList Entries()
    {
        QStringList out;
        for (int i = 0; i < bar->GetNameBox().count(); ++i)
            out << bar->GetNameBox().itemText(i);
        return out;
    }

    // The bar is given pointers to the fonts and the owner, so they are declared before it:
    // members are destroyed in reverse order, and the bar goes first.
    FakeFonts fonts;
    FakeOwner owner;
    std::unique_ptr<CFormatBar> bar;
};

} // namespace

TEST(FontSizeText, ParseAndShow)
{
    // Sizes are in twips, twentieths of a point, so "10.5" becomes 10.5 * 20 = 210. Blank text
    // gives -1 and text that is not wholly a number gives -2, which lets callers tell "nothing
    // typed" from "typed wrongly". A negative number is neither: it becomes 0.
    struct Row {
        const char* name;
        const char* text;
        int twips;
        const char* shown;
    } rows[] = {
        {"half point", "10.5", 210, "10.5"},
        {"whole", "11", 220, "11"},
        {"blanks around", " \t12 ", 240, "12"},
        {"empty", "", -1, ""},
        {"blanks only", "  ", -1, ""},
        {"trailing letters", "12pt", -2, nullptr},
        {"not a number", "abc", -2, nullptr},
        {"negative", "-3", 0, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int twips = CFontSizeComboBox::ParseTwipSize(QString::fromLatin1(row.text));
        EXPECT_EQ(twips, row.twips);
        // A null shown text marks the rows that have no size to convert back. The -1 of blank text
        // is converted, and must give an empty string.
        if (row.shown)
            EXPECT_EQ(CFontSizeComboBox::TwipSizeText(twips), QString::fromLatin1(row.shown));
    }
}

TEST_F(FormatBarTest, FontListMarksRepeatedFacesWithScript)
{
    EXPECT_EQ(Entries(), (QStringList{"@Gothic", "Arial (Central European)", "Arial (Western)", "Courier"}));
    const int arialCe = bar->GetNameBox().FindExact("Arial (Central European)");
    // Stops the test when the entry is missing, since -1 is no valid index for GetDesc and its
    // result is dereferenced below.
    ASSERT_GE(arialCe, 0);
    EXPECT_EQ(bar->GetNameBox().GetDesc(arialCe)->m_nCharSet, 238);
}

TEST_F(FormatBarTest, DoubleByteSystemSkipsVerticalFaces)
{
    // Fills the list again from the same faces, now with the last argument true. Only the @ face
    // may disappear, so Courier is looked up as well to show that the list was not simply emptied.
    bar->GetNameBox().FillFontList(fonts, true, true);
    EXPECT_EQ(bar->GetNameBox().FindExact("@Gothic"), -1);
    EXPECT_GE(bar->GetNameBox().FindExact("Courier"), 0);
}

TEST_F(FormatBarTest, SyncToViewMatchesFaceScriptAndSize)
{
    // The mask decides which fields count. DEFAULT_CHARSET accepts any script and so lands on the
    // first Arial entry in sort order, the Central European one. A face that is not in the list is
    // still shown, as plain text.
    struct Row {
        const char* name;
        DWORD mask;
        BYTE charSet;
        const char* face;
        const char* nameShown;
        const char* sizeShown;
    } rows[] = {
        {"exact script", CFM_FACE | CFM_CHARSET | CFM_SIZE, 238, "Arial", "Arial (Central European)", "10.5"},
        {"any script", CFM_FACE | CFM_CHARSET | CFM_SIZE, DEFAULT_CHARSET, "Arial", "Arial (Central European)", "10.5"},
        {"unknown face", CFM_FACE | CFM_CHARSET, 0, "Tahoma", "Tahoma", ""},
        {"no face in mask", CFM_SIZE, 0, "Arial", "", "10.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        owner.hasFormat = true;
        // A fresh structure for each row keeps a value of the row before from passing for a match.
        owner.current = CHARFORMAT();
        owner.current.dwMask = row.mask;
        owner.current.bCharSet = row.charSet;
        // Height and face name are filled in even when the mask leaves them out, so the rows with
        // an empty box prove that the mask is obeyed. 210 twips show as 10.5.
        owner.current.yHeight = 210;
        std::strcpy(owner.current.szFaceName, row.face);
        bar->SyncToView();
        EXPECT_EQ(bar->GetNameBox().GetShownText(), QString::fromLatin1(row.nameShown));
        EXPECT_EQ(bar->GetSizeBox().currentText(), QString::fromLatin1(row.sizeShown));
    }
    // The last row left 10.5 in the size box, so empty boxes here mean that a missing format
    // clears old contents.
    owner.hasFormat = false;
    bar->SyncToView();
    EXPECT_EQ(bar->GetNameBox().GetShownText(), QString());
    EXPECT_EQ(bar->GetSizeBox().currentText(), QString());
}

TEST_F(FormatBarTest, ApplySizeRefusesBadTexts)
{
    // Three outcomes are told apart: a size that is applied, a text refused with one of two
    // messages, and an empty text that does nothing and says nothing. "0.5" is a proper number, 10
    // twips, and so gets the message about the size and not the one about the number.
    struct Row {
        const char* name;
        const char* text;
        bool applied;
        const char* message;
    } rows[] = {
        {"valid", "12", true, nullptr},
        {"zero", "0", false, kInvalidSizeText},
        {"below a point", "0.5", false, kInvalidSizeText},
        {"too big", "1700", false, kInvalidSizeText},
        {"not a number", "x1", false, kInvalidNumberText},
        {"empty", "", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        owner.applied.clear();
        owner.messages.clear();
        // Gives the box a known last size, 200 twips or "10", for a refused text to fall back to.
        // Setting the edit text afterwards imitates typing and must not replace that remembered
        // size.
        bar->GetSizeBox().SetTwipSize(200);
        bar->GetSizeBox().setEditText(QString::fromLatin1(row.text));
        bar->ApplySize();
        // Fatal, because the first element is read below. For "12" the height sent is 12 * 20 =
        // 240 twips.
        ASSERT_EQ(owner.applied.size(), row.applied ? 1u : 0u);
        if (row.applied) {
            EXPECT_EQ(owner.applied[0].dwMask, CFM_SIZE);
            EXPECT_EQ(owner.applied[0].yHeight, 240);
        }
        ASSERT_EQ(owner.messages.size(), row.message ? 1u : 0u);
        if (row.message) {
            EXPECT_EQ(owner.messages[0], QString::fromUtf8(row.message));
            EXPECT_EQ(bar->GetSizeBox().currentText(), QString("10")); // the last size is kept
        }
        // The owner hears that the focus leaves the box whatever the outcome, also when the text
        // was refused or empty.
        EXPECT_EQ(owner.notes.back(), std::make_pair(IDC_FONTSIZE, NM_KILLFOCUS));
    }
}

TEST_F(FormatBarTest, ApplyFontNameTakesEntryOrPlainText)
{
    // An unfinished entry text is enough to find the entry. What is applied is then the bare face
    // name with the entry's character set, never the text with the script in brackets.
    bar->GetNameBox().setEditText("Arial (Central");
    bar->ApplyFontName();
    ASSERT_EQ(owner.applied.size(), 1u);
    EXPECT_STREQ(owner.applied[0].szFaceName, "Arial");
    EXPECT_EQ(owner.applied[0].bCharSet, 238);
    EXPECT_EQ(owner.applied[0].dwMask, CFM_FACE | CFM_CHARSET);

    // Drops the current entry first, so that the typed name is taken as plain text and not tied to
    // the entry found before. With no entry to supply a character set, DEFAULT_CHARSET is sent.
    bar->GetNameBox().setCurrentIndex(-1);
    bar->GetNameBox().setEditText("Tahoma");
    bar->ApplyFontName();
    ASSERT_EQ(owner.applied.size(), 2u);
    EXPECT_STREQ(owner.applied[1].szFaceName, "Tahoma");
    EXPECT_EQ(owner.applied[1].bCharSet, DEFAULT_CHARSET);

    bar->GetNameBox().setCurrentIndex(-1);
    // An empty name applies nothing, so the count stays at 2.
    bar->GetNameBox().setEditText("");
    bar->ApplyFontName();
    EXPECT_EQ(owner.applied.size(), 2u);
}

TEST_F(FormatBarTest, SizeListForScalableAndRasterFaces)
{
    // A scalable face has no sizes of its own to list and gets the standard series of 16, ending
    // in 72.
    fonts.sizes = {Face("Arial", "", 0)};
    bar->GetSizeBox().EnumFontSizes(fonts, "Arial");
    EXPECT_EQ(bar->GetSizeBox().count(), 16);
    EXPECT_EQ(bar->GetSizeBox().itemText(15), QString("72"));

    // Raster sizes come from the cell height less the internal leading: (13 - 1) * 72 / 96 = 9
    // points. The larger size is given first and again at the end, so the two entries expected
    // show both sorting and removal of duplicates.
    CEnumFont big = Face("System", "", 0, false, true), small = big, again = big;
    big.cellHeight = 16; // 12 points at 96 pixels per inch
    small.cellHeight = 13;
    small.internalLeading = 1; // 9 points
    again.cellHeight = 16;
    fonts.sizes = {big, small, again};
    bar->GetSizeBox().EnumFontSizes(fonts, "System");
    ASSERT_EQ(bar->GetSizeBox().count(), 2);
    EXPECT_EQ(bar->GetSizeBox().itemText(0), QString("9"));
    EXPECT_EQ(bar->GetSizeBox().itemText(1), QString("12"));

    // The list still holds two sizes here; an empty face name must clear it.
    bar->GetSizeBox().EnumFontSizes(fonts, "");
    EXPECT_EQ(bar->GetSizeBox().count(), 0);
}

TEST_F(FormatBarTest, LockingAndEnablingRules)
{
    bar->SetLocked(TRUE);
    EXPECT_FALSE(bar->GetNameBox().isEnabled());
    EXPECT_FALSE(bar->GetSizeBox().isEnabled());
    // The owner has a writable view at this point, so only the lock can keep the boxes disabled.
    // Unlocking then enables them at once, without another update.
    bar->UpdateCmdUI();
    EXPECT_FALSE(bar->GetNameBox().isEnabled());
    bar->SetLocked(FALSE);
    EXPECT_TRUE(bar->GetNameBox().isEnabled());
    EXPECT_TRUE(bar->GetSizeBox().isEnabled());

    struct Row {
        const char* name;
        bool hasView;
        bool readOnly;
        bool enabled;
    } rows[] = {{"writable view", true, false, true}, {"read-only pane", true, true, false},
                {"no view", false, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        owner.hasView = row.hasView;
        owner.readOnly = row.readOnly;
        bar->UpdateCmdUI();
        EXPECT_EQ(bar->GetNameBox().isEnabled(), row.enabled);
        EXPECT_EQ(bar->GetSizeBox().isEnabled(), row.enabled);
    }
}

TEST_F(FormatBarTest, KeysNotifyOwner)
{
    EXPECT_TRUE(bar->GetSizeBox().HandleKey(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(owner.notes.back(), std::make_pair(IDC_FONTSIZE, NM_RETURN));
    owner.hasFormat = true;
    owner.current.dwMask = CFM_SIZE;
    owner.current.yHeight = 220;
    // A typed size that was not applied. Escape must discard it and read the owner's format again:
    // 220 twips, shown as 11.
    bar->GetSizeBox().setEditText("99");
    EXPECT_TRUE(bar->GetSizeBox().HandleKey(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(bar->GetSizeBox().currentText(), QString("11")); // resynchronised
    EXPECT_EQ(owner.notes.back(), std::make_pair(IDC_FONTSIZE, NM_RETURN));
    EXPECT_FALSE(bar->GetNameBox().HandleKey(Qt::Key_Down, Qt::AltModifier));
}

TEST_F(FormatBarTest, DropDownFillsSizesForEntryFace)
{
    fonts.sizes = {Face("Courier", "", 0)};
    bar->GetNameBox().setCurrentIndex(bar->GetNameBox().FindExact("Courier"));
    // 240 twips is the last good size. The unreadable text after it must bring the message and put
    // "12" back, yet not stop the list from being filled.
    bar->GetSizeBox().SetTwipSize(240);
    bar->GetSizeBox().setEditText("abc");
    bar->FillSizeList();
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], QString::fromUtf8(kInvalidNumberText));
    EXPECT_EQ(bar->GetSizeBox().count(), 16);
    EXPECT_EQ(bar->GetSizeBox().currentText(), QString("12"));

    bar->GetNameBox().setCurrentIndex(-1);
    bar->GetNameBox().setEditText("Unknown");
    bar->FillSizeList();
    EXPECT_EQ(bar->GetSizeBox().count(), 0); // no face, no sizes
    EXPECT_EQ(bar->GetSizeBox().currentText(), QString("12"));
}

TEST_F(FormatBarTest, BoxesSitInFrontOfButtons)
{
    EXPECT_EQ(bar->CommandToIndex(IDC_FONTNAME), 0);
    EXPECT_EQ(bar->CommandToIndex(IDC_FONTSIZE), 1);
    EXPECT_EQ(bar->windowTitle(), QString("Formatowanie"));
    bar->PositionCombos();
    EXPECT_EQ(bar->GetNameBox().height(), bar->GetSizeBox().height());
    EXPECT_GE(bar->GetNameBox().GetItemHeight(), 15);
    // The width follows the bar's base units, so it changes with the font: a base width of 6 would
    // give 6 * 48 = 288 pixels.
    EXPECT_EQ(bar->GetNameBox().width(), bar->GetBaseUnits().width() * 48);
}

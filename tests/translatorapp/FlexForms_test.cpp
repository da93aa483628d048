// Tests of the word-forms list: order and repeats, selection by contained
// text, the scroll bar range, clicks and the parsed form list.
#include "FlexFormsCtrl.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives CFlexFormsCtrl by calling its layout and mouse handlers directly, on a widget that is not
// shown. The control keeps a sorted list of forms and reports picks to its owner, for which
// Recorder stands in by keeping the texts and counting the applies. A scroll bar exists only after
// a layout that finds more rows than fit, so the tests set the items first and then call Resize.
class Recorder : public CFormsListOwner {
public:
    std::vector<std::string> texts;
    int applied = 0;
    void SetCorrectionText(const CString& text) override { texts.push_back(text.GetString()); }
    void OnApply() override { ++applied; }
};

CStringArray Texts(std::initializer_list<const char*> list)
{
    CStringArray a;
    for (const char* s : list)
        a.Add(s);
    return a;
}

// Gives text and meaning id, as in "kot/7", in display order. It reads the visible items, so a
// filter changes the result.
std::vector<std::string> Shown(const CFlexFormsCtrl& forms)
{
    std::vector<std::string> out;
    for (const CFormItem* item : forms.GetVisibleItems())
        out.push_back(item->text.GetString() + std::string("/") + std::to_string(item->meaningId));
    return out;
}

class FlexFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        forms = std::make_unique<CFlexFormsCtrl>();
        forms->SetOwner(&owner);
    }
    // Client height h (the frame takes one pixel each side).
    void Resize(int h)
    {
        forms->resize(122, h + 2);
        // Qt holds back the resize event of a hidden widget, so the layout is asked for by hand.
        forms->Relayout();
    }
    CStringArray Numbered(int n)
    {
        CStringArray a;
        // One letter per form, from "forma" on, so the names sort in index order. Above 26 forms
        // the letters run out.
        for (int i = 0; i < n; ++i)
            a.Add(CString(std::string("form") + char('a' + i)));
        return a;
    }

    // Declared before the control, so it is still alive while the control is destroyed.
    Recorder owner;
    std::unique_ptr<CFlexFormsCtrl> forms;
};

TEST_F(FlexFormsTest, FillingSortsAndDropsRepeats)
{
    // The return value counts what is left after dropping repeats. Case matters: "Kot" and "kot"
    // both stay, the capital first.
    EXPECT_EQ(forms->SetItems(Texts({"kota", "kot", "kota", "Kot"}), 7), 3);
    EXPECT_EQ(Shown(*forms), (std::vector<std::string>{"Kot/7", "kot/7", "kota/7"}));
    // The parts are split at the hyphens and the first one is no form. In "dom*0000002X" the text
    // ends at the star, the digits are the code, and their value 2 is the meaning id. Equal texts
    // are ordered by id, and the second "dom" with id 1 is dropped.
    forms->ParseFormList("head-dom*0000002X-dom*0000001X-dom*0000001X");
    EXPECT_EQ(Shown(*forms), (std::vector<std::string>{"dom/1", "dom/2"})) << "the same text under two ids stays twice";
    EXPECT_EQ(forms->GetItem(0)->code, CString("0000001"));
    EXPECT_EQ(forms->GetItem(0)->entry, CString("dom*0000001X"));
}

TEST_F(FlexFormsTest, ScrollBarRange)
{
    struct Row { const char* name; int count; bool bar; int max; };
    // Six rows fit into 96 pixels, so ten forms leave 10 - 6 = 4 rows to scroll.
    const Row rows[] = {
        {"ten forms in 96 pixels", 10, true, 4},
        {"six forms fit", 6, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        forms->SetItems(Numbered(row.count), 1);
        Resize(96);
        EXPECT_EQ(forms->HasScrollBar(), row.bar);
        EXPECT_EQ(forms->GetScrollMax(), row.max);
    }
}

TEST_F(FlexFormsTest, SelectContaining)
{
    forms->SetItems(Numbered(10), 1);
    Resize(96);
    forms->SelectContaining("forme");
    EXPECT_EQ(forms->GetItem(4)->flags & CFormItem::flagSelected, CFormItem::flagSelected);
    // The match at index 4 moves to the top row, which is just within the scroll range of 4.
    EXPECT_EQ(forms->GetScrollPos(), 4);
    forms->SelectContaining("nothing");
    // A search without a match still clears the earlier selection.
    for (int i = 0; i < forms->GetCount(); ++i)
        EXPECT_EQ(forms->GetItem(i)->flags & CFormItem::flagSelected, 0);
    EXPECT_EQ(forms->GetScrollPos(), 4) << "no match keeps the scroll position";

    forms = std::make_unique<CFlexFormsCtrl>();
    forms->SetItems(Numbered(10), 1);
    // The same 96 pixels plus the frame, but with no layout call, so the control does not know yet
    // that it has to scroll.
    forms->resize(122, 98);
    forms->SelectContaining("formc");  // before any layout: the bar does not exist yet
    EXPECT_FALSE(forms->HasScrollBar());
    // The match at index 2 is kept until a layout creates the bar.
    EXPECT_EQ(forms->GetPendingFirstRow(), 2);
    forms->Relayout();
    EXPECT_EQ(forms->GetScrollPos(), 2) << "the bar opens at the pending row";
}

TEST_F(FlexFormsTest, ClicksPickAndApply)
{
    forms->SetItems(Texts({"dom", "domu"}), 1);
    Resize(96);
    forms->HandleButtonDown(QPoint(10, 20));  // second row
    // A single click selects the row and sends its text to the owner, without applying it.
    EXPECT_EQ(owner.texts, (std::vector<std::string>{"domu"}));
    EXPECT_EQ(forms->GetItem(1)->flags & CFormItem::flagSelected, CFormItem::flagSelected);
    forms->HandleDoubleClick(QPoint(10, 80));  // empty space below the forms
    EXPECT_EQ(owner.applied, 0);
    // A double click on empty space removes the selection and does not apply the form picked
    // before.
    EXPECT_EQ(forms->GetItem(1)->flags & CFormItem::flagSelected, 0);
    forms->HandleDoubleClick(QPoint(10, 5));
    EXPECT_EQ(owner.applied, 1);
}

TEST_F(FlexFormsTest, HoverAndToolTips)
{
    forms->SetItems(Texts({"dom", "domu"}), 1);
    Resize(96);
    forms->HandleMouseMove(QPoint(10, 5));
    EXPECT_EQ(forms->GetItem(0)->flags & CFormItem::flagHot, CFormItem::flagHot);
    // Painting the widget into an image allows a check of the background at y = 90, below both
    // rows.
    const QImage image = forms->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, 90), QColor(Qt::white)) << "below the forms";
    EXPECT_TRUE(forms->HasCapture());
    // Leaving the rows ends the highlight and gives up the mouse capture taken on entering.
    forms->HandleMouseMove(QPoint(10, 80));
    EXPECT_EQ(forms->GetItem(0)->flags & CFormItem::flagHot, 0);
    EXPECT_FALSE(forms->HasCapture());
    EXPECT_EQ(forms->GetToolTipText(1), CString("domu"));
    // An index past the last form gives an empty text.
    EXPECT_EQ(forms->GetToolTipText(5), CString());
    // The filter keeps forms that contain its text, so "dom" disappears; it works without a new
    // layout call.
    forms->SetFilterText("domu");
    EXPECT_EQ(Shown(*forms), (std::vector<std::string>{"domu/1"}));
}

}  // namespace

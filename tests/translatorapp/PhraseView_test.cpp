// Tests of the sentence-beside-sentence window: flattening, pair alignment,
// filling, title, closing and the stored font.
#include "PhraseView.h"

#include "ChildFrameTestOwner.h"
#include "PhraseEditCtrl.h"
#include "PhraseFrame.h"
#include "SettingsTestRegistry.h"

#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A run of spaces, tabs and line ends becomes one space, except at the start, where it is dropped.
// Two line ends are then added, but not to an empty text. "Ala \r\n" keeps one space before them,
// and a text of blanks leaves only the line ends.
TEST(PhraseFlattenTest, Table)
{
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"empty stays empty", "", ""},
        {"plain sentence", "Ala ma kota.", "Ala ma kota.\r\n\r\n"},
        {"leading blanks dropped", " \t\r\nAla", "Ala\r\n\r\n"},
        {"inner runs become one space", "Ala \r\n\t ma", "Ala ma\r\n\r\n"},
        {"trailing run becomes one space", "Ala \r\n", "Ala \r\n\r\n"},
        {"only blanks", " \t ", "\r\n\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(FlattenSentence(CString(row.text)).GetString()), row.expected);
    }
}

// A column whose lines end at '\n' (no wrapping).
class FakeColumn : public CPhraseColumn {
public:
    int GetLength() const override { return static_cast<int>(text.size()); }
    int LineFromChar(int position) const override
    {
        // Positions outside the text count as its start or end, which also keeps the iterator
        // below within the string.
        position = std::clamp(position, 0, GetLength());
        return static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
    }
    // Replaces the characters from start up to but not including end. With start equal to end it
    // only inserts.
    void Replace(int start, int end, const CString& value) override
    {
        text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), value.GetString());
    }
    // Appends a pair's side; returns its [start, end).
    std::pair<int, int> Append(const std::string& value)
    {
        const int start = GetLength();
        text += value;
        return {start, GetLength()};
    }
    std::string text;
};

class PhraseAlignTest : public ::testing::Test {
protected:
    // The list holds plain pointers, so the fixture has to delete the paragraphs itself.
    ~PhraseAlignTest() override
    {
        for (CParagraph* p : pairs)
            delete p;
    }
    // The texts follow each other without a gap, so in each column the end of one pair is the
    // start of the next.
    void AddPair(const std::string& source, const std::string& translation)
    {
        auto* p = new CParagraph();
        std::tie(p->m_sourceColumnStart, p->m_sourceColumnEnd) = left.Append(source);
        std::tie(p->m_translationColumnStart, p->m_translationColumnEnd) = right.Append(translation);
        pairs.push_back(p);
    }
    int Lines(FakeColumn& column, int start, int end) { return column.LineFromChar(end) - column.LineFromChar(start); }
    // A pair is aligned when both sides have the same number of lines and also start on the same
    // line. The second check fails if padding in an earlier pair is wrong.
    void ExpectAligned(size_t i)
    {
        CParagraph& p = *pairs[i];
        EXPECT_EQ(Lines(left, p.m_sourceColumnStart, p.m_sourceColumnEnd),
                  Lines(right, p.m_translationColumnStart, p.m_translationColumnEnd));
        EXPECT_EQ(left.LineFromChar(p.m_sourceColumnStart), right.LineFromChar(p.m_translationColumnStart));
    }
    CParagraphList pairs;
    FakeColumn left, right;
};

TEST_F(PhraseAlignTest, ShorterSideIsPaddedAndLaterPairsShift)
{
    // The source has 2 line ends and the translation 4, so the source gets 2 lines of padding. In
    // the next pair it is 3 against 2, so there the translation gets 1.
    AddPair("A\r\n\r\n", "B\nB\nB\r\n\r\n");
    AddPair("C\nC\r\n\r\n", "D\r\n\r\n");
    AlignPhrasePairs(pairs, left, right, 0, 2);
    EXPECT_EQ(pairs[0]->m_reserved1, 2);
    EXPECT_EQ(pairs[0]->m_reserved2, 0);
    EXPECT_EQ(pairs[1]->m_reserved2, 1);
    // The first source text is 5 characters long and its two padding lines add 2 each, so the
    // second pair now starts at 9.
    EXPECT_EQ(pairs[1]->m_sourceColumnStart, 9);
    ExpectAligned(0);
    ExpectAligned(1);
}

TEST_F(PhraseAlignTest, PaddingIsTakenAwayBeforeTheOtherSideIsPadded)
{
    // 2 line ends against 3, so the first alignment adds one line to the source side.
    AddPair("A\r\n\r\n", "B\nB\r\n\r\n");
    AddPair("C\r\n\r\n", "D\r\n\r\n");
    AlignPhrasePairs(pairs, left, right, 0, 2);
    ASSERT_EQ(pairs[0]->m_reserved1, 1);
    // The translation loses its inner line: the source padding goes first.
    right.text.replace(1, 1, " ");
    // The edit swapped one character for another, so the stored ranges still fit. The source now
    // has 3 line ends against 2. Its padding line has to go, instead of the translation getting
    // one too.
    AlignPhrasePairs(pairs, left, right, 0, 2);
    EXPECT_EQ(pairs[0]->m_reserved1, 0);
    EXPECT_EQ(pairs[0]->m_reserved2, 0);
    EXPECT_EQ(left.text, "A\r\n\r\nC\r\n\r\n");
    ExpectAligned(0);
    ExpectAligned(1);
}

TEST_F(PhraseAlignTest, RealignmentLeavesTheLastPairAlone)
{
    AddPair("A\r\n\r\n", "B\r\n\r\n");
    // The sides differ by one line, so this pair would get padding if it were aligned. With -1 as
    // the last argument it must stay as it is.
    AddPair("C\r\n\r\n", "D\nD\r\n\r\n");
    AlignPhrasePairs(pairs, left, right, 0, -1);
    EXPECT_EQ(pairs[1]->m_reserved1, 0);
    const std::string before = left.text;

    // A single pair: a realignment changes nothing.
    delete pairs.back();
    // The paragraph is already deleted. Its pointer must leave the list, or the fixture would
    // delete it again.
    pairs.pop_back();
    AlignPhrasePairs(pairs, left, right, 0, -1);
    EXPECT_EQ(left.text, before);
}

// Whatever follows the colon is replaced by 2. Without a colon, or with nothing after it, the
// title stays as it is, and the pair of sentence names is added in each case.
TEST(PhraseTitleTest, Table)
{
    struct Row {
        const char* name;
        const char* title;
        const char* expected;
    };
    const Row rows[] = {
        {"window number becomes 2", "Dokument1:1", "Dokument1:2 ( Zdanie | Zdanie )"},
        {"no colon", "Dokument1", "Dokument1 ( Zdanie | Zdanie )"},
        {"colon at the end", "Dokument1:", "Dokument1: ( Zdanie | Zdanie )"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MakePhraseTitle(QString::fromUtf8(row.title)), QString::fromUtf8(row.expected));
    }
}

class PhraseFrameTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        TestApp();
        child = std::make_unique<CChildFrame>(owner, nullptr);
        // The double blanks are there for the flattening. The ranges below split the source at 9
        // and the translation at 8, so the second sentence of each begins with its blanks.
        SetPaneTexts(*child, "One  two.  Three.", "Raz dwa. Trzy.");
        AddParagraph(*child, 0, 9, 0, 8);
        AddParagraph(*child, 9, 17, 8, 14);
        AddParagraph(*child, 17, 17, 14, 14); // an empty pair
        child->m_translated = 1;
        phrase = std::make_unique<CPhraseFrame>();
        phrase->AttachChildFrame(child.get());
    }
    void TearDown() override
    {
        // The phrase window is attached to the child frame, so it goes first. The settings of the
        // base class are put away last.
        phrase.reset();
        child.reset();
        SettingsTestRegistry::TearDown();
    }
    FakeChildFrameOwner owner;
    std::unique_ptr<CChildFrame> child;
    std::unique_ptr<CPhraseFrame> phrase;
};

TEST_F(PhraseFrameTest, FillBuildsBothColumns)
{
    // The columns are filled in answer to this message, so nothing can be read from them before
    // it.
    phrase->SendMessage(WM_PHRASE_LAYOUT_READY, 0, 0);
    ASSERT_TRUE(phrase->IsFilled());
    EXPECT_TRUE(phrase->GetLeftView()->m_ready);
    const CString left = phrase->GetLeftView()->GetEdit().GetWindowText();
    const CString right = phrase->GetRightView()->GetEdit().GetWindowText();
    EXPECT_NE(std::string(left.GetString()).find("One two."), std::string::npos);
    EXPECT_NE(std::string(right.GetString()).find("Trzy."), std::string::npos);
    CParagraph* empty = child->GetParagraphList()[2];
    // The paragraph without text adds nothing to the column, not even line ends, so its range has
    // no length.
    EXPECT_EQ(empty->m_sourceColumnStart, empty->m_sourceColumnEnd);
    // Filling also writes the flattened sentence back to the paragraph: one blank instead of two,
    // and the line ends added.
    EXPECT_EQ(std::string(child->GetParagraphList()[0]->m_sourceText.GetString()), "One two.\r\n\r\n");
    EXPECT_TRUE(child->IsPhraseWindowOpen());
}

TEST_F(PhraseFrameTest, TitleAndSave)
{
    child->setWindowTitle(QStringLiteral("Dokument1:1"));
    // Starts as true so that the change to false shows that the command was really disabled.
    bool enabled = true;
    EXPECT_TRUE(phrase->UpdateCommand(57603, enabled));
    EXPECT_FALSE(enabled);
    // The title is set along with the first command update, which is why the child's title has to
    // be in place before it.
    EXPECT_TRUE(phrase->IsTitleSet());
    EXPECT_EQ(phrase->windowTitle(), QStringLiteral("Dokument1:2 ( Zdanie | Zdanie )"));
    // Once set, the title must not be replaced by one coming from outside.
    phrase->SetFrameTitle(QStringLiteral("Other"));
    EXPECT_EQ(phrase->windowTitle(), QStringLiteral("Dokument1:2 ( Zdanie | Zdanie )"));
    EXPECT_TRUE(phrase->UpdateCommand(57604, enabled));
    EXPECT_FALSE(enabled);
}

TEST_F(PhraseFrameTest, EscapeClosesAndGivesBackThePanes)
{
    phrase->ActivateFrame();
    EXPECT_FALSE(child->GetSplitter().isEnabled());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the edit control inside the left view, where the focus would be, so it has
    // to find its way up to the frame.
    QApplication::sendEvent(&phrase->GetLeftView()->GetEdit(), &escape);
    EXPECT_FALSE(child->IsPhraseWindowOpen());
    // The child must drop its pointer to the closed window. The fixture still owns the frame
    // object and deletes it in TearDown.
    EXPECT_EQ(child->GetPhraseFrame(), nullptr);
    EXPECT_TRUE(child->GetSplitter().isEnabled());
}

TEST_F(PhraseFrameTest, CloseButtonSizes)
{
    EXPECT_GT(phrase->GetButtonHeight(), 0);
    EXPECT_EQ(phrase->GetStripHeight(), 2 * phrase->GetButtonHeight());
    phrase->show();
    phrase->resize(400, 300);
    // Half the width of 400, with one pixel allowed for rounding.
    EXPECT_NEAR(phrase->GetCloseButton()->geometry().center().x(), 200, 1);
    // The strip lies at the bottom and the button is centred in its height. A button 20 high would
    // have a strip of 40 and its top at 270.
    EXPECT_EQ(phrase->GetCloseButton()->geometry().top(),
              300 - phrase->GetStripHeight() + (phrase->GetStripHeight() - phrase->GetButtonHeight()) / 2);
}

TEST_F(PhraseFrameTest, StoredFont)
{
    CHARFORMAT format = DefaultPhraseFont();
    // Nothing is stored yet, so the default font has to come back.
    EXPECT_STREQ(LoadPhraseFont().szFaceName, "Arial");
    EXPECT_EQ(LoadPhraseFont().yHeight, 240);
    EXPECT_EQ(LoadPhraseFont().bCharSet, 238);

    // Ten bytes are too short for a stored font, so loading must fall back to the default and not
    // use part of the block.
    const unsigned char shortValue[10] = {};
    AppProfile::WriteProfileBinary("Settings", "Font_pp", shortValue, sizeof(shortValue));
    EXPECT_STREQ(LoadPhraseFont().szFaceName, "Arial");

    std::strcpy(format.szFaceName, "Courier");
    format.yHeight = 200;
    SavePhraseFont(format);
    std::vector<BYTE> stored;
    ASSERT_TRUE(AppProfile::GetProfileBinary("Settings", "Font_pp", stored));
    // The stored block has a fixed size of 60 bytes.
    EXPECT_EQ(stored.size(), 60u);
    EXPECT_STREQ(LoadPhraseFont().szFaceName, "Courier");
    EXPECT_EQ(LoadPhraseFont().yHeight, 200);
    EXPECT_EQ(LoadPhraseFont().dwMask, 0xE800000Fu);
}

} // namespace

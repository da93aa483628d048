// Tests of the sentence reader (sentence ends, brackets, quotations, token
// limit, line-by-line reading), the push-back token source and ToLowerCp1250.
#include "SentenceReader.h"

#include "../fixtures/pipeline/SentenceReaderTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using readerkit::ReadAll;
using readerkit::ReadSentence;
using readerkit::TokenizedText;

namespace {

// Tokens are joined with bars. In these tests endKind is 1 for a period, ellipsis, colon,
// semicolon, line break or quotation cut, 2 for a question mark, 3 for an exclamation mark, and 0
// where the text or the token limit ends the sentence.
struct Expected {
    std::string joined;
    int endKind;
};

// With lineBreakMode on, a line feed becomes a token of its own, shown as CR LF, and ends the
// sentence even inside brackets.
struct SplitRow {
    const char* name;
    std::string text;
    bool lineBreakMode;
    std::vector<Expected> sentences;
};

// A period inside a closed pair of brackets ends nothing, so "See (Smith et al. here. And so.)
// more." stays whole. Without a closing bracket the opening one comes out as a brace, and the
// periods after it are held until the line break.
TEST(SentenceReader, SplitsTextIntoSentences)
{
    // When a sentence ends inside an open quotation, the reader goes back and cuts just after the
    // opening mark, then reads the quoted words as sentences of their own. In "He said "yes"
    // today." the quotation closes before any end is met, so nothing is cut.
    const std::vector<SplitRow> rows = {
        {"two periods", "I came. You went.", false, {{"I|came|.", 1}, {"You|went|.", 1}}},
        {"question then exclamation", "Who is it? Run!", false, {{"Who|is|it|?", 2}, {"Run|!", 3}}},
        {"colon and semicolon", "one: two; three", false, {{"one|:", 1}, {"two|;", 1}, {"three", 0}}},
        {"ellipsis", "Wait... Go.", false, {{"Wait|...", 1}, {"Go|.", 1}}},
        {"periods inside parentheses", "See (Smith et al. here. And so.) more. End.", false,
         {{"See|(|Smith|et|al|.|here|.|And|so|.|)|more|.", 1}, {"End|.", 1}}},
        {"line break inside brackets", "one (two\nthree) four.", true,
         {{"one|(|two|\r\n", 1}, {"three|)|four|.", 1}}},
        {"unmatched bracket holds until line break", "one (two. three!\nfour.", true,
         {{"one|{|two|.|three|!|\r\n", 1}, {"four|.", 1}}},
        {"quoted sentences are cut out, the closing mark stays with the last", "He said \"Go home. Now.\" Then he left.",
         false, {{"He|said|\"", 1}, {"Go|home|.", 1}, {"Now|.|\"", 1}, {"Then|he|left|.", 1}}},
        {"a mark against the word before and apart from the next opens nothing", "Xa yb,\" zc. wd.", false,
         {{"Xa|yb|,|\"|zc|.", 1}, {"wd|.", 1}}},
        {"cut back inside brackets, then read on", "Xa (\"yb. ) zc. wd.", false,
         {{"Xa|(|\"", 1}, {"yb|.", 1}, {")|zc|.", 1}, {"wd|.", 1}}},
        {"line break in an open quotation cuts back", "Xa \"yb\nzc.", true, {{"Xa|\"", 1}, {"yb|\r\n", 1}, {"zc|.", 1}}},
        {"closed quotation keeps the sentence", "He said \"yes\" today.", false, {{"He|said|\"|yes|\"|today|.", 1}}},
        {"No. before a number ends no sentence", "It is No. 5 now.", false, {{"It|is|No.|5|now|.", 1}}},
        {"no. before a word ends the sentence", "I said no. Nobody came.", false,
         {{"I|said|no|.", 1}, {"Nobody|came|.", 1}}},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<ReadSentence> got = ReadAll(row.text, row.lineBreakMode);
        // Gathers all sentences found, so that a wrong count shows in the failure message where
        // the text was split.
        std::string all;
        for (const ReadSentence& sentence : got)
            all += "[" + sentence.joined + "]";
        // Has to stop the test, since the loop below uses the same index for both lists.
        ASSERT_EQ(got.size(), row.sentences.size()) << all;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].joined, row.sentences[i].joined) << "sentence " << i;
            EXPECT_EQ(got[i].endKind, row.sentences[i].endKind) << "sentence " << i;
        }
    }
}

TEST(SentenceReader, ReportsOffsetsAndTokenRecords)
{
    const std::string text = "Ab cd. Ef.";
    const std::vector<ReadSentence> got = ReadAll(text);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].start, 0);
    // The end is excluded: the period stands at offset 5, so the sentence ends at 6, and the
    // length is end minus start.
    EXPECT_EQ(got[0].end, 6);
    EXPECT_EQ(got[0].length, 6);
    EXPECT_EQ(got[1].start, 7);  // the blank between sentences belongs to neither
    EXPECT_EQ(got[1].end, 10);
    EXPECT_EQ(got[1].length, 3);
    ASSERT_EQ(got[0].tokens.size(), 3u);
    // "cd" ends at 5 where the period starts, while the blank at offset 2 leaves a gap between the
    // first two tokens.
    const int starts[] = {0, 3, 5};
    const int ends[] = {2, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const CTextTokenEx& t = got[0].tokens[static_cast<size_t>(i)];
        EXPECT_EQ(t.start, starts[i]) << i;
        EXPECT_EQ(t.end, ends[i]) << i;
        // The first number is the token's index within its sentence; the second is still 0 when
        // the reader hands the token over.
        EXPECT_EQ(t.blockInfo.nFirst, i);
        EXPECT_EQ(t.blockInfo.nSecond, 0);
        EXPECT_TRUE(t.secondText.IsEmpty());
    }
    EXPECT_EQ(got[0].tokens[2].type, ttPunctuation);
    // Token offsets count from the start of the text, not from the start of the sentence.
    EXPECT_EQ(got[1].tokens[0].start, 7);
}

TEST(SentenceReader, QuoteCutBackResumesAfterTheMark)
{
    // The opening mark is at offset 3. The period after "cd" arrives while the quotation is open,
    // so the sentence is cut to 0-4 and reading resumes at 4.
    const std::string text = "Ab \"cd. ef\" gh.";
    const std::vector<ReadSentence> got = ReadAll(text);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].joined, "Ab|\"");
    EXPECT_EQ(got[0].end, 4);  // just after the opening mark
    EXPECT_EQ(got[0].length, 4);
    EXPECT_EQ(got[1].joined, "cd|.");
    EXPECT_EQ(got[1].start, 4);
    EXPECT_EQ(got[1].tokens[0].start, 4);
    // "cd" was already read once as the token with index 2 of the first sentence. Its index has to
    // be counted anew when it opens the second.
    EXPECT_EQ(got[1].tokens[0].blockInfo.nFirst, 0);
}

TEST(SentenceReader, TokenLimitEndsSentenceWithoutEndKind)
{
    // One token more than the limit of 900. Each takes two characters, so the token left over
    // starts at 900 * 2 = 1800.
    std::string text;
    for (int i = 0; i < 901; ++i)
        text += "a ";
    const std::vector<ReadSentence> got = ReadAll(text);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].tokens.size(), 900u);
    EXPECT_EQ(got[0].endKind, 0);
    ASSERT_EQ(got[1].tokens.size(), 1u);
    EXPECT_EQ(got[1].tokens[0].start, 1800);
    EXPECT_EQ(got[1].tokens[0].blockInfo.nFirst, 0);
}

TEST(SentenceReader, TokenLimitWinsOverAFinalPeriod)
{
    // 899 words put the period exactly in the 900th place, where the limit ends the sentence
    // before the period can set the end kind.
    std::string text;
    for (int i = 0; i < 899; ++i)
        text += "a ";
    text += ". bc.";
    const std::vector<ReadSentence> got = ReadAll(text);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].tokens.size(), 900u);
    EXPECT_EQ(got[0].endKind, 0);  // the 900th token is not examined
    EXPECT_EQ(got[1].joined, "bc|.");
}

TEST(SentenceReader, ResetOrRebindAfterQuoteCutBackForgetsReadTokens)
{
    TokenizedText t("Ab \"cd. ef\" gh.");
    CSentenceReader reader;
    reader.Init(&t.tokenizer, nullptr, nullptr);
    std::vector<CTextTokenEx> tokens;
    int kind = 0, start = 0, end = 0;
    // The cut leaves "cd" and the period already read and kept for the next call. ResetTokenizer
    // must discard them too, or the next sentence would begin with "cd" instead of "Ab".
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "Ab|\"");
    reader.ResetTokenizer();
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "Ab|\"");

    TokenizedText other("Zz.");
    // The call above has cut back again, so tokens of the old text are waiting once more. Binding
    // another tokenizer must drop them before "Zz." is read.
    reader.Init(&other.tokenizer, nullptr, nullptr);
    ASSERT_TRUE(reader.HasMoreSentences());
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "Zz|.");
}

TEST(SentenceReader, NoTokenLeftGivesMinusOneAndEmptyList)
{
    const char* texts[] = {"", "   "};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text '") + text + "'");
        TokenizedText t(text);
        CSentenceReader reader;
        reader.Init(&t.tokenizer, nullptr, nullptr);
        // The list and the end kind start with other values, to prove that the call clears them
        // even when it finds no token.
        std::vector<CTextTokenEx> tokens(2);
        int kind = 7, start = -5, end = -5;
        EXPECT_FALSE(reader.HasMoreSentences());
        EXPECT_EQ(reader.NextSentence(tokens, kind, nullptr, start, end), -1);
        EXPECT_TRUE(tokens.empty());
        EXPECT_EQ(kind, 0);
    }
}

TEST(SentenceReader, UnboundReaderHasNoSentences)
{
    // No Init, so there is no tokenizer: both queries have to answer as for an empty text, and the
    // reset must return without using one.
    CSentenceReader reader;
    std::vector<CTextTokenEx> tokens;
    int kind = 0, start = 0, end = 0;
    EXPECT_FALSE(reader.HasMoreSentences());
    EXPECT_EQ(reader.NextSentence(tokens, kind, nullptr, start, end), -1);
    reader.ResetTokenizer();
}

TEST(SentenceReader, ResetTokenizerReadsFromTheStartAgain)
{
    TokenizedText t("One. Two.");
    CSentenceReader reader;
    reader.Init(&t.tokenizer, nullptr, nullptr);
    std::vector<CTextTokenEx> tokens;
    int kind = 0, start = 0, end = 0;
    reader.NextSentence(tokens, kind, nullptr, start, end);
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "Two|.");
    reader.ResetTokenizer();
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "One|.");
    EXPECT_EQ(start, 0);
}

TEST(SentenceReader, LineByLineReadingMovesOneLinePerCall)
{
    // Has to be a writable array that outlives the reading, because SetText puts zeros into it and
    // GetCurrentLine points into it.
    char text[] = "one two\r\nthree\nfour";
    TokenizedText t("");
    CSentenceReader reader;
    reader.Init(&t.tokenizer, nullptr, nullptr);
    reader.SetText(text);
    // Counts the lines after the current one, which equals the number of line feeds found.
    EXPECT_EQ(reader.GetLinesLeft(), 2);
    EXPECT_TRUE(reader.IsFirstCall());
    EXPECT_EQ(text[7], ' ');  // the CR before the line feed
    EXPECT_EQ(text[8], 0);
    EXPECT_EQ(text[14], 0);
    // Comes after the reader's SetText, which has already ended the first line with a zero at
    // offset 8, so the tokenizer sees "one two " only.
    t.tokenizer.SetText(text, true);

    std::vector<CTextTokenEx> tokens;
    int kind = 0, start = 0, end = 0;
    // The first call stays on the first line. Each later one moves on a line while lines are left,
    // so in this mode the query changes the reader and should be made once per line.
    ASSERT_TRUE(reader.HasMoreSentences());
    EXPECT_EQ(reader.GetCurrentLine(), text);
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "one|two");

    ASSERT_TRUE(reader.HasMoreSentences());
    EXPECT_STREQ(reader.GetCurrentLine(), "three");
    EXPECT_EQ(reader.GetLinesLeft(), 1);
    // The line need not be read to its end: the next call moves on anyway.
    ASSERT_TRUE(reader.HasMoreSentences());
    EXPECT_STREQ(reader.GetCurrentLine(), "four");
    EXPECT_EQ(reader.GetLinesLeft(), 0);
    reader.NextSentence(tokens, kind, nullptr, start, end);
    EXPECT_EQ(readerkit::Join(tokens), "four");
    // No line is left and "four" is read to its end. The current line stays on the last one
    // instead of becoming null.
    EXPECT_FALSE(reader.HasMoreSentences());
    EXPECT_STREQ(reader.GetCurrentLine(), "four");
}

TEST(SentenceReader, SetTextBlanksTheCarriageReturnOfEachLineFeed)
{
    // Line feeds stand at 0, 5 and 8. The CR may come after its feed, as at 1 and 9, or before it,
    // as at 4; each is blanked, while the feeds become zeros.
    char text[] = "\n\rab\r\ncd\n\r";
    CSentenceReader reader;
    reader.SetText(text);
    EXPECT_EQ(reader.GetLinesLeft(), 3);
    EXPECT_EQ(text[0], 0);  // a line feed at the text's start has no CR before it
    EXPECT_EQ(text[1], ' ');
    EXPECT_EQ(text[4], ' ');
    EXPECT_EQ(text[5], 0);
    EXPECT_EQ(text[6], 'c');
    EXPECT_EQ(text[8], 0);
    EXPECT_EQ(text[9], ' ');
}

TEST(TokenSource, PushBackIsReturnedOnce)
{
    TokenizedText t("word");
    CTokenSource source(&t.tokenizer);
    source.PushBack("first", 0);
    // There is room for one token only, so "first" is lost and is not returned later.
    source.PushBack(",", 4);  // replaces the first
    char buffer[1000];
    int type = -1;
    EXPECT_TRUE(source.HasMoreTokens());
    // The result is the text's length, 1 for the comma and 4 for "word". The pushed-back token
    // comes before the tokenizer's next one and brings its own type.
    EXPECT_EQ(source.NextToken(sizeof buffer, buffer, &type), 1);
    EXPECT_STREQ(buffer, ",");
    EXPECT_EQ(type, 4);
    EXPECT_EQ(source.NextToken(sizeof buffer, buffer, &type), 4);
    EXPECT_STREQ(buffer, "word");
    EXPECT_EQ(type, ttWord);
    EXPECT_FALSE(source.HasMoreTokens());
}

TEST(TokenSource, TooLongPushedBackTextIsCut)
{
    TokenizedText t("");
    CTokenSource source(&t.tokenizer);
    source.PushBack("abcdef", 4);
    EXPECT_TRUE(source.HasMoreTokens());
    // Four bytes hold three characters and the closing zero, so "abcdef" is cut to "abc". The call
    // returns -1 and leaves the type untouched.
    char buffer[4];
    int type = 99;
    EXPECT_EQ(source.NextToken(sizeof buffer, buffer, &type), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(type, 99);
    EXPECT_FALSE(source.HasMoreTokens());  // taken all the same
}

TEST(TokenSource, ResetKeepsPushedBackToken)
{
    TokenizedText t("x y");
    CTokenSource source(&t.tokenizer);
    char buffer[16];
    int type = 0;
    source.NextToken(sizeof buffer, buffer, &type);
    source.PushBack("z", 0);
    // Only the tokenizer goes back to its start. The pushed-back "z" still comes first, and "x" is
    // then read a second time.
    source.Reset();
    EXPECT_EQ(source.NextToken(sizeof buffer, buffer, &type), 1);
    EXPECT_STREQ(buffer, "z");
    source.NextToken(sizeof buffer, buffer, &type);
    EXPECT_STREQ(buffer, "x");
}

TEST(ToLowerCp1250, MapsAsciiAndPolishCapitals)
{
    struct Row {
        const char* name;
        int in;
        int out;
    };
    // No single distance fits all letters: 0xC6 to 0xE6 is 0x20, 0xA3 to 0xB3 is 0x10, and 0xA5 to
    // 0xB9 is 0x14. Capitals outside the Polish alphabet, such as 0xC4, are left alone.
    const Row rows[] = {
        {"A", 'A', 'a'}, {"Z", 'Z', 'z'}, {"a ogonek", 0xA5, 0xB9}, {"c acute", 0xC6, 0xE6},
        {"e ogonek", 0xCA, 0xEA}, {"l stroke", 0xA3, 0xB3}, {"n acute", 0xD1, 0xF1}, {"o acute", 0xD3, 0xF3},
        {"s acute", 0x8C, 0x9C}, {"z acute", 0x8F, 0x9F}, {"z dot", 0xAF, 0xBF}, {"small z dot unchanged", 0xBF, 0xBF},
        {"digit unchanged", '7', '7'}, {"a umlaut unchanged", 0xE4, 0xE4}, {"capital A umlaut unchanged", 0xC4, 0xC4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToLowerCp1250(row.in), row.out);
    }
}

} // namespace

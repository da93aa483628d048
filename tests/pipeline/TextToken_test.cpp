// Tests of the token record and its conversions to the lexical stage's and
// the model's records.
#include "TextToken.h"

#include "LexicalStage.h"

#include <gtest/gtest.h>

namespace {

TEST(TextToken, SourceTokenCarriesIndexInBlockInfo)
{
    const CTextTokenEx token(CString("dom"), 0, 3, 10, 13);
    EXPECT_EQ(token.text, CString("dom"));
    EXPECT_TRUE(token.secondText.IsEmpty());
    EXPECT_EQ(token.blockInfo.nFirst, 3);
    EXPECT_EQ(token.blockInfo.nSecond, 0);
    EXPECT_EQ(token.blockInfo.idSrc, 0);
    EXPECT_EQ(token.start, 10);
    EXPECT_EQ(token.end, 13);

    const CBlockInfo fresh;
    EXPECT_EQ(fresh.ForseTranslate, 0);
    EXPECT_EQ(fresh.NoTranslate, 0);
    EXPECT_EQ(fresh.idPhrDst, 0);
    EXPECT_TRUE(fresh.sSrc.IsEmpty());
}

TEST(TextToken, SentenceTokensKeepOrderTypeAndBlockInfo)
{
    std::vector<CTextTokenEx> tokens;
    tokens.emplace_back(CString("Ala"), 0, 0, 0, 3);
    tokens.emplace_back(CString("."), 4, 1, 3, 4);
    tokens[1].blockInfo.idSrc = 77;
    tokens[1].blockInfo.sDst = "x";
    const std::vector<CSentenceToken> out = ToSentenceTokens(tokens);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, CString("Ala"));
    EXPECT_EQ(out[0].index, 0);
    EXPECT_EQ(out[1].type, 4);
    EXPECT_EQ(out[1].index, 1);
    EXPECT_EQ(out[1].blockInfo.idSrc, 77);
    EXPECT_EQ(out[1].blockInfo.sDst, CString("x"));
    EXPECT_EQ(out[1].blockInfo.nFirst, 1);
}

// A straight quote against the comma before it and apart from the next word
// closes; one apart from the word before and against the next opens.
TEST(TextToken, StraightQuoteSideFollowsItsSpacing)
{
    // yb," zc "wd"
    std::vector<CTextTokenEx> tokens;
    tokens.emplace_back(CString("yb"), 0, 0, 0, 2);
    tokens.emplace_back(CString(","), 4, 1, 2, 3);
    tokens.emplace_back(CString("\""), 4, 2, 3, 4);
    tokens.emplace_back(CString("zc"), 0, 3, 5, 7);
    tokens.emplace_back(CString("\""), 4, 4, 8, 9);
    tokens.emplace_back(CString("wd"), 0, 5, 9, 11);
    tokens.emplace_back(CString("\""), 4, 6, 11, 12);
    const std::vector<CSentenceToken> out = ToSentenceTokens(tokens);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[2].quoteSide, 2);
    EXPECT_EQ(out[4].quoteSide, 1);
    EXPECT_EQ(out[6].quoteSide, 2);
    EXPECT_EQ(out[1].quoteSide, 0);
}

} // namespace

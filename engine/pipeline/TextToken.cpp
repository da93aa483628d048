// CTextTokenEx construction and its conversion to the lexical stage's records.
#include "TextToken.h"

#include "LexicalStage.h"
#include "Tokenizer.h"

CTextTokenEx::CTextTokenEx(const CString& tokenText, int tokenType, int index, int tokenStart, int tokenEnd)
    : text(tokenText), type(tokenType), start(tokenStart), end(tokenEnd)
{
    blockInfo.nFirst = index;
}

namespace {

bool IsLineBreak(const CTextTokenEx& token)
{
    return token.text.GetLength() > 0 && (token.text[0] == '\n' || token.text[0] == '\r');
}

// The side a straight double quote stands on, from the spacing around it:
// against the token before and apart from the next (or against punctuation)
// it closes, apart from the token before and against a word it opens.
int QuoteSide(const std::vector<CTextTokenEx>& tokens, size_t i)
{
    if (tokens[i].text != CString("\""))
        return 0;
    const CTextTokenEx* before = i > 0 && !IsLineBreak(tokens[i - 1]) ? &tokens[i - 1] : nullptr;
    const CTextTokenEx* after = i + 1 < tokens.size() && !IsLineBreak(tokens[i + 1]) ? &tokens[i + 1] : nullptr;
    const bool againstBefore = before && before->end == tokens[i].start;
    const bool againstAfter = after && after->start == tokens[i].end;
    const bool punctuationAfter = againstAfter && after->type == ttPunctuation && after->text != CString("\"");
    if (againstBefore && (!againstAfter || punctuationAfter))
        return 2;
    if (againstAfter && !againstBefore && after->type != ttPunctuation)
        return 1;
    return 0;
}

}  // namespace

std::vector<CSentenceToken> ToSentenceTokens(const std::vector<CTextTokenEx>& tokens)
{
    std::vector<CSentenceToken> out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        CSentenceToken token;
        token.text = tokens[i].text;
        token.type = tokens[i].type;
        token.index = static_cast<int>(i);
        token.blockInfo = tokens[i].blockInfo;
        token.quoteSide = QuoteSide(tokens, i);
        out.push_back(token);
    }
    return out;
}

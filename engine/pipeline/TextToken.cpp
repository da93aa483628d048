// CTextTokenEx construction and its conversion to the lexical stage's records.
#include "TextToken.h"

#include "LexicalStage.h"

CTextTokenEx::CTextTokenEx(const CString& tokenText, int tokenType, int index, int tokenStart, int tokenEnd)
    : text(tokenText), type(tokenType), start(tokenStart), end(tokenEnd)
{
    blockInfo.nFirst = index;
}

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
        out.push_back(token);
    }
    return out;
}

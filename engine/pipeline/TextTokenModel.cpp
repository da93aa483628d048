// Conversions between the pipeline's token records and the model's, kept apart
// because the model's header and the lexical stage's both define CContraction.
#include "TextToken.h"

#include "WordFormGenerator.h"

std::vector<CTextToken> ToModelTokens(const std::vector<CTextTokenEx>& tokens)
{
    std::vector<CTextToken> out;
    out.reserve(tokens.size());
    for (const CTextTokenEx& t : tokens) {
        CTextToken token;
        token.text = t.text;
        token.secondText = t.secondText;
        token.type = t.type;
        token.start = t.start;
        token.end = t.end;
        out.push_back(token);
    }
    return out;
}

CTextTokenEx FromModelToken(const CTextToken& token)
{
    CTextTokenEx out;
    out.text = token.text;
    out.secondText = token.secondText;
    out.type = token.type;
    out.start = token.start;
    out.end = token.end;
    return out;
}

// Edition31::CSentenceReader: sentence splitting of the 3.1 edition, whose
// quotations open and close only at '"' and the low double quote 0x84.
#pragma once

#include "TextToken.h"

#include <deque>
#include <vector>

class CTokenizer;

namespace Edition31 {

class CSentenceReader {
public:
    static constexpr int kMaxSentenceTokens = 900;
    static constexpr int kTokenBufferSize = 1000;

    // Binds the tokenizer (not owned, holding its text).
    void Init(CTokenizer* tokenizer);
    // Tokens kept after a cut back, or the tokenizer's.
    bool HasMoreSentences();
    // One sentence into tokens: ends at '.', ':', ';' (kind 1), '?' (2), '!'
    // (3) outside brackets, at a CR LF line break (1) and after 900 tokens;
    // a sentence ending inside a quotation ends with its opening mark.
    // Returns end - start, -1 when no token was left.
    int NextSentence(std::vector<CTextTokenEx>& tokens, int& endKind, int& start, int& end);

    static bool IsQuoteMark(unsigned char c) { return c == '"' || c == 0x84; }

private:
    bool HasTokensAhead() const;

    CTokenizer* m_tokenizer = nullptr;
    std::deque<CTextTokenEx> m_ahead;  // tokens after a cut back, to be read again
    int m_aheadPosition = 0;           // tokenizer position after them
};

}  // namespace Edition31

// Edition31::CSentenceReader: sentence ends, brackets and quotations of the
// 3.1 edition.
#include "SentenceReader31.h"

#include "Tokenizer.h"

#include <cstring>

namespace Edition31 {

void CSentenceReader::Init(CTokenizer* tokenizer) {
    m_tokenizer = tokenizer;
    m_ahead.clear();
}

// Kept tokens count only while the tokenizer still stands where it stood when they were put aside;
// once it has moved they no longer join up with what it reads next.
bool CSentenceReader::HasTokensAhead() const {
    return !m_ahead.empty() && m_tokenizer && m_tokenizer->GetPosition() == m_aheadPosition;
}

bool CSentenceReader::HasMoreSentences() {
    if (HasTokensAhead()) return true;
    // Drops kept tokens that no longer match the tokenizer's position, so NextSentence cannot mix
    // them with fresh ones.
    m_ahead.clear();
    return m_tokenizer && m_tokenizer->HasMoreTokens();
}

int CSentenceReader::NextSentence(std::vector<CTextTokenEx>& tokens, int& endKind, int& start, int& end) {
    tokens.clear();
    endKind = 0;
    if (!HasMoreSentences()) return -1;
    bool stop = false, quoteOpen = false;
    int paren = 0, square = 0, curly = 0;
    size_t quoteIndex = 0;
    int quoteEnd = 0;
    // With kept tokens the tokenizer is already past the text to be read, so the start comes from
    // the first of them.
    start = end = HasTokensAhead() ? m_ahead.front().start : m_tokenizer->GetPosition();

    char buffer[kTokenBufferSize];
    while (!stop && HasMoreSentences()) {
        if (HasTokensAhead()) {
            CTextTokenEx token = m_ahead.front();
            m_ahead.pop_front();
            // The token carries its index from the sentence it was cut from and is renumbered for
            // this one.
            token.blockInfo.nFirst = static_cast<int>(tokens.size());
            end = token.end;
            std::strncpy(buffer, token.text, kTokenBufferSize - 1);
            buffer[kTokenBufferSize - 1] = 0;
            tokens.push_back(token);
        } else {
            const int tokenStart = m_tokenizer->GetPosition();
            int type = 0;
            buffer[0] = 0;
            if (m_tokenizer->NextToken(kTokenBufferSize, buffer, &type, nullptr) <= 0) break;
            end = m_tokenizer->GetPosition();
            tokens.emplace_back(CString(buffer), type, static_cast<int>(tokens.size()), tokenStart, end);
        }
        // Tested before the marks below, so a sentence cut by the limit keeps endKind 0.
        if (tokens.size() >= static_cast<size_t>(kMaxSentenceTokens)) break;
        // A line break ends the sentence even inside brackets or a quotation, and continue skips
        // the cut back.
        if (std::strcmp(buffer, "\r\n") == 0) {
            endKind = 1;
            stop = true;
            continue;
        }
        const bool curlyAlone = (buffer[0] == '{' || buffer[0] == '}') && buffer[1] == 0;
        if (tokens.back().type != ttPunctuation && !curlyAlone) continue;

        const unsigned char first = static_cast<unsigned char>(buffer[0]);
        if (IsQuoteMark(first)) {
            quoteOpen = !quoteOpen;
            if (quoteOpen) {
                quoteIndex = tokens.size();
                quoteEnd = end;
            }
        } else if (first == '(') {
            ++paren;
        } else if (first == '[') {
            ++square;
        } else if (first == '{') {
            ++curly;
        } else if (first == ')') {
            // A stray closing bracket must not take the count below zero, or the next opening one
            // would go unnoticed.
            if (paren > 0) --paren;
        } else if (first == ']') {
            if (square > 0) --square;
        } else if (first == '}') {
            if (curly > 0) --curly;
        }
        if (paren > 0 || square > 0 || curly > 0) continue;
        switch (first) {
        case '!': endKind = 3; stop = true; break;
        case '?': endKind = 2; stop = true; break;
        case '.':
        case ':':
        case ';': endKind = 1; stop = true; break;
        default: break;
        }
        if (stop && quoteOpen) {
            // Ends just after the opening quotation mark; the tokens after it
            // are read again for the next sentence.
            endKind = 1;
            // With tokens He said " Go . the index is 3: the sentence keeps the first three, while
            // Go and the stop go back. They go in front because tokens of an earlier cut may still
            // wait there. The next call starts with quoteOpen false, so the same stop then ends it
            // normally.
            m_ahead.insert(m_ahead.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(quoteIndex), tokens.end());
            m_aheadPosition = m_tokenizer->GetPosition();
            tokens.resize(quoteIndex);
            end = quoteEnd;
        }
    }
    return end - start;
}

}  // namespace Edition31

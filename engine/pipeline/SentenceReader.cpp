// CSentenceReader: sentence ends, bracket and quotation handling, line-by-line
// reading; CTokenSource and ToLowerCp1250.
#include "SentenceReader.h"

#include "Tokenizer.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Double quote marks: straight, and the code page 1250 low, left, right and 0xBD marks.
bool IsQuoteMark(unsigned char c)
{
    return c == '"' || c == 0x84 || c == 0x93 || c == 0x94 || c == 0xBD;
}

// Words that open an English sentence and hardly follow an abbreviation
// inside one.
bool IsSentenceOpener(const std::string& word)
{
    static const char* const openers[] = {"He",  "She",  "It",  "They",  "We",      "I",     "You",   "The",
                                          "This", "That", "These", "Those", "There", "However", "But",  "And",
                                          "His",  "Her",  "Their", "Its",   "Our",   "My",      "In",   "On",
                                          "At",   "A",    "An",    "After", "When",  "If",      "Then", "As"};
    for (const char* o : openers)
        if (word == o)
            return true;
    return false;
}

// Titles before a name: their full stop never ends a sentence.
bool IsTitleAbbreviation(const char* text)
{
    static const char* const titles[] = {"Mr.",   "Mrs.", "Ms.",  "Dr.",  "St.",  "Prof.", "Gen.", "Capt.", "Sen.",
                                         "Gov.",  "Rev.", "Sgt.", "Col.", "Lt.",  "Fr.",   "Mt.",  "Ft.",   "Adm.",
                                         "Card.", "Rep.", "Pvt.", "Messrs."};
    for (const char* t : titles)
        if (std::strcmp(text, t) == 0)
            return true;
    return false;
}

// An abbreviation or a time whose full stop also ends the sentence: a word
// that opens sentences follows it ("He moved to the U.S. He works there.").
bool AbbreviationEndsSentence(const char* token, int type, const char* rest)
{
    if ((type != ttOther && type != ttTime) || token[0] == 0 || token[std::strlen(token) - 1] != '.' ||
        IsTitleAbbreviation(token) || rest == nullptr)
        return false;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    std::string word;
    while ((*rest >= 'a' && *rest <= 'z') || (*rest >= 'A' && *rest <= 'Z'))
        word += *rest++;
    return *rest == ' ' && IsSentenceOpener(word);
}

// Which way a quote mark at text[at] faces, read from its neighbours: +1
// opens (a blank or an opening bracket before it, a character after it), -1
// closes (a character before it, a blank or punctuation after it), 0 when
// the neighbours do not tell.
int QuoteDirection(const char* text, int at)
{
    const unsigned char before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : ' ';
    const unsigned char after = static_cast<unsigned char>(text[at + 1]);
    const auto blank = [](unsigned char c) { return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const bool openBefore = blank(before) || before == '(' || before == '[' || before == '{' || before == '-' ||
                            before == 0x96 || before == 0x97;
    const bool closeAfter = blank(after) || std::strchr(".,;:!?)]}-", after) != nullptr || after == 0x96 ||
                            after == 0x97;
    if (openBefore && !blank(after))
        return 1;
    if (!blank(before) && closeAfter)
        return -1;
    return 0;
}

// A word whose first letter is small: after a closed quotation it goes on
// with the same sentence ("Stop!" he shouted.).
bool StartsWithSmallLetter(const CTextTokenEx& token)
{
    const unsigned char c = static_cast<unsigned char>(token.text.GetLength() > 0 ? token.text[0] : 0);
    return token.type != ttPunctuation && ((c >= 'a' && c <= 'z') || c == 0xB9 || c == 0xE6 || c == 0xEA ||
                                           c == 0xB3 || c == 0xF1 || c == 0xF3 || c == 0x9C || c == 0x9F || c == 0xBF);
}

} // namespace

void CSentenceReader::Init(CTokenizer* tokenizer, CLexicon* lexicon, CTranslationCallback* callback)
{
    m_tokenizer = tokenizer;
    m_lexicon = lexicon;
    m_callback = callback;
    m_firstCall = FALSE;
    m_ahead.clear();
    m_quoteOpen = false;
}

bool CSentenceReader::HasTokensAhead() const
{
    return !m_ahead.empty() && m_tokenizer == m_aheadTokenizer && m_tokenizer != nullptr &&
           m_tokenizer->GetPosition() == m_aheadPosition;
}

bool CSentenceReader::HasMoreTokens()
{
    if (HasTokensAhead())
        return true;
    m_ahead.clear();
    return m_tokenizer != nullptr && m_tokenizer->HasMoreTokens();
}

BOOL CSentenceReader::HasMoreSentences()
{
    if (m_firstCall) {
        m_firstCall = FALSE;
    } else if (m_linesLeft > 0 && m_currentLine != nullptr) {
        m_currentLine += std::strlen(m_currentLine) + 1;
        --m_linesLeft;
        m_ahead.clear();
        m_quoteOpen = false;
        if (m_tokenizer != nullptr)
            m_tokenizer->SetText(m_currentLine, true);
    }
    return HasMoreTokens() ? TRUE : FALSE;
}

void CSentenceReader::SetText(char* text)
{
    m_currentLine = text;
    m_linesLeft = 0;
    m_firstCall = TRUE;
    m_ahead.clear();
    m_quoteOpen = false;
    if (text == nullptr)
        return;
    for (char* p = text; *p != 0; ++p) {
        if (*p != '\n')
            continue;
        *p = 0;
        ++m_linesLeft;
        if (p != text && p[-1] == '\r')
            p[-1] = ' ';
        else if (p[1] == '\r')
            p[1] = ' ';
    }
}

void CSentenceReader::ResetTokenizer()
{
    m_ahead.clear();
    m_quoteOpen = false;
    if (m_tokenizer != nullptr)
        m_tokenizer->Reset();
}

bool CSentenceReader::ReadFromTokenizer(CTextTokenEx& token)
{
    if (m_tokenizer == nullptr || !m_tokenizer->HasMoreTokens())
        return false;
    char buffer[kTokenBufferSize];
    const int tokenStart = m_tokenizer->GetPosition();
    int type = 0;
    buffer[0] = 0;
    const int length = m_tokenizer->NextToken(kTokenBufferSize, buffer, &type, nullptr);
    if (length <= 0)
        return false;  // nothing could be read: the rest of the text is no token
    const int end = m_tokenizer->GetPosition();
    if (length > kTokenBufferSize - 1) {
        // Longer than any word: kept whole from the text and passed through
        // as it stands, like a decoration, instead of cut.
        token = CTextTokenEx(CString(m_tokenizer->GetText() + tokenStart, end - tokenStart), ttDecoration, 0,
                             tokenStart, end);
    } else {
        token = CTextTokenEx(CString(buffer), type, 0, tokenStart, end);
    }
    return true;
}

bool CSentenceReader::TakeToken(CTextTokenEx& token)
{
    if (HasTokensAhead()) {
        token = m_ahead.front();
        m_ahead.pop_front();
        return true;
    }
    m_ahead.clear();
    return ReadFromTokenizer(token);
}

const CTextTokenEx* CSentenceReader::PeekToken()
{
    if (HasTokensAhead())
        return &m_ahead.front();
    m_ahead.clear();
    CTextTokenEx token;
    if (!ReadFromTokenizer(token))
        return nullptr;
    m_ahead.push_back(token);
    m_aheadTokenizer = m_tokenizer;
    m_aheadPosition = m_tokenizer->GetPosition();
    return &m_ahead.front();
}

int CSentenceReader::NextSentence(std::vector<CTextTokenEx>& tokens, int& endKind, int* /*sentence*/, int& start, int& end)
{
    tokens.clear();
    // Room for a sentence of ordinary length, so that it is not moved as it grows.
    if (tokens.capacity() < 64)
        tokens.reserve(64);
    endKind = sekNone;
    bool stop = false;
    bool lineBreak = false;
    // A quotation that the sentence before left open goes on here.
    bool quoteOpen = m_quoteOpen;
    m_quoteOpen = false;
    int parenDepth = 0, squareDepth = 0, curlyDepth = 0;

    if (!HasMoreTokens())
        return -1;
    start = end = HasTokensAhead() ? m_ahead.front().start : m_tokenizer->GetPosition();
    const char* text = m_tokenizer->GetText();

    const auto isQuote = [](const CTextTokenEx& token) {
        return token.type == ttPunctuation && token.text.GetLength() == 1 &&
               IsQuoteMark(static_cast<unsigned char>(token.text[0]));
    };
    CTextTokenEx token;
    while (!stop && TakeToken(token)) {
        token.blockInfo.nFirst = static_cast<int>(tokens.size());
        end = token.end;
        tokens.push_back(token);
        const CTextTokenEx& last = tokens.back();
        const int type = last.type;
        const char* buffer = last.text;

        if (tokens.size() >= static_cast<size_t>(kMaxSentenceTokens)) {
            stop = true;  // the limit ends the sentence as it is
            continue;
        }
        if (parenDepth == 0 && squareDepth == 0 && curlyDepth == 0 && !quoteOpen &&
            AbbreviationEndsSentence(buffer, type, text + last.end)) {
            // The full stop is the sentence's: a token of its own.
            CTextTokenEx& abbreviation = tokens.back();
            const int stopAt = abbreviation.end - 1;
            abbreviation.text = abbreviation.text.Left(abbreviation.text.GetLength() - 1);
            abbreviation.end = stopAt;
            tokens.emplace_back(CString("."), ttPunctuation, static_cast<int>(tokens.size()), stopAt, stopAt + 1);
            endKind = sekPeriod;
            stop = true;
            continue;
        }
        if (std::strncmp(buffer, "\r\n", 2) == 0 || buffer[0] == '\n') {
            stop = true;
            lineBreak = true;
            endKind = sekPeriod;
        }
        // The tokenizer gives a lone "{" or "}" (what an unmatched "(" becomes
        // when the text is prepared) as a decoration; it is a bracket all the same.
        const bool curlyAlone = (buffer[0] == '{' || buffer[0] == '}') && buffer[1] == 0;
        if (type != ttPunctuation && !curlyAlone)
            continue;

        const unsigned char first = static_cast<unsigned char>(buffer[0]);
        if (isQuote(last)) {
            // Straight marks both open and close: the neighbours tell which,
            // else the mark turns the state over.
            const int direction = QuoteDirection(text, last.start);
            quoteOpen = direction != 0 ? direction > 0 : !quoteOpen;
        } else if (first == '(') {
            ++parenDepth;
        } else if (first == '[') {
            ++squareDepth;
        } else if (first == '{') {
            ++curlyDepth;
        } else if (first == ')') {
            if (parenDepth > 0)
                --parenDepth;
        } else if (first == ']') {
            if (squareDepth > 0)
                --squareDepth;
        } else if (first == '}') {
            if (curlyDepth > 0)
                --curlyDepth;
        }
        if (parenDepth > 0 || squareDepth > 0 || curlyDepth > 0)
            continue;

        switch (first) {
        case '!':
            endKind = sekExclamation;
            stop = true;
            break;
        case '.':
        case ':':
        case ';':
            endKind = sekPeriod;
            stop = true;
            break;
        case '?':
            endKind = sekQuestion;
            stop = true;
            break;
        default:
            break;
        }
        if (!stop || lineBreak)
            continue;
        // A closing quote mark right after the end belongs to this sentence;
        // when it closes a quotation and a small letter follows, the sentence
        // goes on ("Stop!" he shouted.), except after a question, which is
        // read as a sentence of its own ("Why?" | he asked.). A quotation
        // still open goes on in the next sentence.
        const CTextTokenEx* next = PeekToken();
        if (next == nullptr || !isQuote(*next))
            continue;
        const int direction = QuoteDirection(text, next->start);
        if (direction > 0 || (direction == 0 && !quoteOpen))
            continue;
        TakeToken(token);
        token.blockInfo.nFirst = static_cast<int>(tokens.size());
        end = token.end;
        tokens.push_back(token);
        const bool closed = quoteOpen;
        quoteOpen = false;
        const CTextTokenEx* after = closed && first != '?' ? PeekToken() : nullptr;
        if (after != nullptr && StartsWithSmallLetter(*after)) {
            stop = false;
            endKind = sekNone;
        }
    }
    m_quoteOpen = quoteOpen && !lineBreak;
    return end - start;
}

CTokenSource::CTokenSource(CTokenizer* tokenizer) : m_tokenizer(tokenizer)
{
}

void CTokenSource::Reset()
{
    if (m_tokenizer != nullptr)
        m_tokenizer->Reset();
}

BOOL CTokenSource::HasMoreTokens()
{
    if (m_pushedBack)
        return TRUE;
    return m_tokenizer != nullptr && m_tokenizer->HasMoreTokens() ? TRUE : FALSE;
}

void CTokenSource::PushBack(const char* text, int type)
{
    const char* source = text != nullptr ? text : "";
    std::strncpy(m_text, source, kTextSize - 1);
    m_text[kTextSize - 1] = 0;
    m_type = type;
    m_pushedBack = 1;
}

int CTokenSource::NextToken(int bufferSize, char* buffer, int* type)
{
    if (m_pushedBack) {
        m_pushedBack = 0;
        if (bufferSize <= 0 || buffer == nullptr)
            return -1;
        const size_t length = std::strlen(m_text);
        if (length > static_cast<size_t>(bufferSize - 1)) {
            std::memcpy(buffer, m_text, static_cast<size_t>(bufferSize - 1));
            buffer[bufferSize - 1] = 0;
            return -1;
        }
        std::memcpy(buffer, m_text, length + 1);
        if (type != nullptr)
            *type = m_type;
        return static_cast<int>(length);
    }
    if (m_tokenizer == nullptr)
        return 0;
    return m_tokenizer->NextToken(bufferSize, buffer, type, nullptr);
}

int ToLowerCp1250(int code)
{
    if (code >= 'A' && code <= 'Z')
        return code - 'A' + 'a';
    switch (code) {
    case 0xA5: return 0xB9;  // A ogonek
    case 0xC6: return 0xE6;  // C acute
    case 0xCA: return 0xEA;  // E ogonek
    case 0xA3: return 0xB3;  // L stroke
    case 0xD1: return 0xF1;  // N acute
    case 0xD3: return 0xF3;  // O acute
    case 0x8C: return 0x9C;  // S acute
    case 0x8F: return 0x9F;  // Z acute
    case 0xAF: return 0xBF;  // Z dot
    default: return code;
    }
}

// CSentenceReader: sentence ends, bracket and quotation handling, line-by-line
// reading; CTokenSource and ToLowerCp1250.
#include "SentenceReader.h"

#include "EngineUtils.h"
#include "Tokenizer.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Double quote marks: straight, and the code page 1250 low, left, right and 0xBD marks.
bool IsQuoteMark(unsigned char c)
{
    return c == '"' || c == 0x84 || c == 0x93 || c == 0x94 || c == 0xBD;
}

// The last token is a straight double quote against the token before it and
// followed by the end of the text, a blank or punctuation.
bool ClosesByItsSpacing(const std::vector<CTextTokenEx>& tokens, const char* text)
{
    const size_t n = tokens.size();
    if (n < 2 || tokens[n - 1].text != CString("\"") || tokens[n - 2].end != tokens[n - 1].start)
        return false;
    if (text == nullptr)
        return false;
    const unsigned char next = static_cast<unsigned char>(text[tokens[n - 1].end]);
    return next == 0 || std::isspace(next) || std::strchr(".,;:!?)", next) != nullptr;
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
    // "No." and "no." abbreviate "number" only before one ("No. 5"); before
    // anything else the full stop ends the sentence ("I said no. Nobody came.").
    if (std::strcmp(token, "No.") == 0 || std::strcmp(token, "no.") == 0 || std::strcmp(token, "Nos.") == 0 ||
        std::strcmp(token, "nos.") == 0)
        return *rest != 0 && !(*rest >= '0' && *rest <= '9');
    std::string word;
    while ((*rest >= 'a' && *rest <= 'z') || (*rest >= 'A' && *rest <= 'Z'))
        word += *rest++;
    return *rest == ' ' && IsSentenceOpener(word);
}

// A number written with a full stop ("12.") that the end of the text, a line
// break or a capitalised word follows ends the sentence: the full stop is the
// sentence's ("Proszę podać numer 12.", "Mam 12. Ty masz 5."). Before a word
// in lower case it is an ordinal ("12. piętro", "5. maja"), and so it is
// before a Roman numeral or a word in capitals ("lat 30. XIX wieku"). (The
// caller leaves alone a number that opens the sentence: it numbers a list
// item, "1. Otwórz plik.")
bool NumberEndsSentence(const char* token, int type, const char* rest)
{
    if (type != ttNumber || rest == nullptr)
        return false;
    const size_t length = std::strlen(token);
    if (length < 2 || token[length - 1] != '.')
        return false;
    for (size_t k = 0; k + 1 < length; ++k)
        if (token[k] < '0' || token[k] > '9')
            return false;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    if (*rest == 0 || *rest == '\r' || *rest == '\n')
        return true;
    if (!IsUpperChar(rest[0]))
        return false;
    if (IsLowerChar(rest[1]))
        return true;
    return (rest[1] == ' ' || rest[1] == ',') && std::strchr("IVXLCDM", rest[0]) == nullptr;
}

} // namespace

void CSentenceReader::Init(CTokenizer* tokenizer, CLexicon* lexicon, CTranslationCallback* callback)
{
    m_tokenizer = tokenizer;
    m_lexicon = lexicon;
    m_callback = callback;
    m_firstCall = FALSE;
    m_ahead.clear();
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
    if (m_tokenizer != nullptr)
        m_tokenizer->Reset();
}

int CSentenceReader::NextSentence(std::vector<CTextTokenEx>& tokens, int& endKind, int* /*sentence*/, int& start, int& end)
{
    tokens.clear();
    // Room for a sentence of ordinary length, so that it is not moved as it grows.
    if (tokens.capacity() < 64)
        tokens.reserve(64);
    endKind = sekNone;
    bool stop = false;
    bool quoteOpen = false;
    bool closingQuoteLast = false;
    int parenDepth = 0, squareDepth = 0, curlyDepth = 0;
    size_t quoteIndex = 0;
    int quoteEnd = 0;

    if (!HasMoreTokens())
        return -1;
    start = end = HasTokensAhead() ? m_ahead.front().start : m_tokenizer->GetPosition();

    char buffer[kTokenBufferSize];
    while (!stop && HasMoreTokens()) {
        if (HasTokensAhead()) {
            // A token read before a cut back to a quotation mark.
            CTextTokenEx token = m_ahead.front();
            m_ahead.pop_front();
            token.blockInfo.nFirst = static_cast<int>(tokens.size());
            end = token.end;
            std::strncpy(buffer, token.text, kTokenBufferSize - 1);
            buffer[kTokenBufferSize - 1] = 0;
            tokens.push_back(token);
        } else {
            const int tokenStart = m_tokenizer->GetPosition();
            int type = 0;
            buffer[0] = 0;
            const int length = m_tokenizer->NextToken(kTokenBufferSize, buffer, &type, nullptr);
            if (length <= 0)
                break;  // nothing could be read: the rest of the text is no token
            end = m_tokenizer->GetPosition();
            if (length > kTokenBufferSize - 1) {
                // Longer than any word: kept whole from the text and passed
                // through as it stands, like a decoration, instead of cut.
                tokens.emplace_back(CString(m_tokenizer->GetText() + tokenStart, end - tokenStart), ttDecoration,
                                    static_cast<int>(tokens.size()), tokenStart, end);
            } else {
                tokens.emplace_back(CString(buffer), type, static_cast<int>(tokens.size()), tokenStart, end);
            }
        }
        const int type = tokens.back().type;
        if (closingQuoteLast) {
            stop = true;
            continue;
        }

        if (tokens.size() >= static_cast<size_t>(kMaxSentenceTokens)) {
            stop = true;  // the limit ends the sentence as it is
            continue;
        }
        if (!HasTokensAhead() && parenDepth == 0 && squareDepth == 0 && curlyDepth == 0 && !quoteOpen &&
            (AbbreviationEndsSentence(buffer, type, m_tokenizer->GetText() + m_tokenizer->GetPosition()) ||
             (tokens.size() > 1 &&
              NumberEndsSentence(buffer, type, m_tokenizer->GetText() + m_tokenizer->GetPosition())))) {
            // The full stop is the sentence's: a token of its own.
            CTextTokenEx& last = tokens.back();
            const int stopAt = last.end - 1;
            last.text = last.text.Left(last.text.GetLength() - 1);
            last.end = stopAt;
            // Without a full stop left ("no", "etc") it is a word the lexicon
            // reads; a number stays a number.
            if (std::strchr(last.text.GetString(), '.') == nullptr && last.type != ttNumber)
                last.type = ttWord;
            tokens.emplace_back(CString("."), ttPunctuation, static_cast<int>(tokens.size()), stopAt, stopAt + 1);
            endKind = sekPeriod;
            stop = true;
            continue;
        }
        if (std::strncmp(buffer, "\r\n", 2) == 0 || buffer[0] == '\n') {
            stop = true;
            endKind = sekPeriod;
        }
        // The tokenizer gives a lone "{" or "}" (what an unmatched "(" becomes
        // when the text is prepared) as a decoration; it is a bracket all the same.
        const bool curlyAlone = (buffer[0] == '{' || buffer[0] == '}') && buffer[1] == 0;
        if (type != ttPunctuation && !curlyAlone)
            continue;

        const unsigned char first = static_cast<unsigned char>(buffer[0]);
        if (IsQuoteMark(first)) {
            // A straight quote written against the word before it and apart
            // from the next closes a quotation begun in an earlier sentence;
            // it opens none.
            if (!quoteOpen && ClosesByItsSpacing(tokens, m_tokenizer->GetText()))
                continue;
            quoteOpen = !quoteOpen;
            if (quoteOpen) {
                quoteIndex = tokens.size();
                quoteEnd = end;
            }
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
        // A quote mark right after the sentence's end and before a blank
        // closes a quotation opened in an earlier sentence: it is this
        // sentence's last token ("It was over." He left.).
        if (stop && !quoteOpen && !HasTokensAhead() && endKind != sekNone && type == ttPunctuation) {
            const char* rest = m_tokenizer->GetText() ? m_tokenizer->GetText() + m_tokenizer->GetPosition() : nullptr;
            if (rest && rest[0] == '"' && (rest[1] == 0 || rest[1] == ' ' || rest[1] == '\n' || rest[1] == '\r')) {
                stop = false;
                closingQuoteLast = true;
                continue;
            }
        }
        if (stop && quoteOpen) {
            // The sentence would end inside the quotation: it ends with the
            // opening quote mark, and reading resumes right after it.
            // The tokens after the mark are kept for the next sentence, as if
            // the tokenizer had been set back to the mark (it has no position
            // setter, and reading the text again would cost a pass per quotation).
            endKind = sekPeriod;
            m_ahead.insert(m_ahead.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(quoteIndex), tokens.end());
            m_aheadTokenizer = m_tokenizer;
            m_aheadPosition = m_tokenizer->GetPosition();
            tokens.resize(quoteIndex);
            end = quoteEnd;
        }
    }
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

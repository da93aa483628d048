// CSentenceReader: groups the tokenizer's tokens into sentences; CTokenSource,
// a token source with one token of push-back; ToLowerCp1250.
#pragma once

#include "TextToken.h"
#include "WinTypes.h"

#include <deque>
#include <vector>

class CTokenizer;
class CLexicon;
class CTranslationCallback;

// End kinds reported by CSentenceReader::NextSentence.
enum SentenceEndKind {
    sekNone = 0,         // token limit or text end
    sekPeriod = 1,       // '.', "...", ':', ';', line break, cut back to a quote
    sekQuestion = 2,     // '?'
    sekExclamation = 3,  // '!'
};

class CSentenceReader {
public:
    // Most tokens in one sentence.
    static constexpr int kMaxSentenceTokens = 900;
    // Size of the buffer a token is read into.
    static constexpr int kTokenBufferSize = 1000;

    // Empty reader: nothing bound, no lines, first call set.
    CSentenceReader() = default;
    virtual ~CSentenceReader() = default;
    CSentenceReader(const CSentenceReader&) = delete;
    CSentenceReader& operator=(const CSentenceReader&) = delete;

    // Binds the tokenizer (not owned; already holding its text), lexicon and
    // callback (both kept, unused for reading; may be null); clears first call.
    void Init(CTokenizer* tokenizer, CLexicon* lexicon, CTranslationCallback* callback);
    // Whether the tokenizer has more tokens; with line-by-line reading, every
    // call after the first moves the tokenizer to the next line while lines are left.
    BOOL HasMoreSentences();
    // Prepares line-by-line reading of a writable text in place (line feeds
    // become zero bytes, their carriage returns blanks). Does not bind the tokenizer.
    void SetText(char* text);
    // Puts the bound tokenizer back to the start of its text.
    void ResetTokenizer();
    // Reads one sentence into tokens (emptied first); endKind gets a
    // SentenceEndKind, start/end the sentence's byte range; sentence is not
    // touched. Returns end - start, or -1 when no token was left.
    int NextSentence(std::vector<CTextTokenEx>& tokens, int& endKind, int* sentence, int& start, int& end);

    CTokenizer* GetTokenizer() const { return m_tokenizer; }            // bound tokenizer or null
    CLexicon* GetLexicon() const { return m_lexicon; }                  // lexicon given to Init
    CTranslationCallback* GetCallback() const { return m_callback; }    // callback given to Init
    const char* GetCurrentLine() const { return m_currentLine; }        // line-by-line: current line or null
    int GetLinesLeft() const { return m_linesLeft; }                    // line-by-line: lines after the current one
    BOOL IsFirstCall() const { return m_firstCall; }                    // next HasMoreSentences only clears it

private:
    // Whether tokens kept after a cut back to a quotation mark are still valid
    // (the tokenizer has not moved since).
    bool HasTokensAhead() const;
    // Kept tokens or the tokenizer's; drops kept tokens that are no longer valid.
    bool HasMoreTokens();

    CLexicon* m_lexicon = nullptr;              // kept, not used for reading
    CTokenizer* m_tokenizer = nullptr;          // not owned
    CTranslationCallback* m_callback = nullptr; // kept, not used for reading
    char* m_currentLine = nullptr;              // into the text given to SetText
    int m_linesLeft = 0;                        // lines after the current one
    BOOL m_firstCall = TRUE;                    // set by construction and SetText
    std::deque<CTextTokenEx> m_ahead;           // tokens read past a quotation mark, to be read again
    CTokenizer* m_aheadTokenizer = nullptr;     // tokenizer they were read from
    int m_aheadPosition = 0;                    // its position after them
};

// A token source over a tokenizer (not owned) that can take back one token.
class CTokenSource {
public:
    static constexpr int kTextSize = 1000;  // pushed-back text buffer, with its terminator

    // Stores the tokenizer; nothing pushed back.
    explicit CTokenSource(CTokenizer* tokenizer);
    virtual ~CTokenSource() = default;

    // Resets the tokenizer; a pushed-back token stays.
    void Reset();
    // TRUE when the tokenizer has more tokens or a token is pushed back.
    BOOL HasMoreTokens();
    // Stores a token (text cut to 999 bytes) for the next NextToken; replaces an earlier one.
    void PushBack(const char* text, int type);
    // The pushed-back token (length, or -1 and a cut text when it does not fit
    // bufferSize - 1 bytes, type then unset), else the tokenizer's next token.
    int NextToken(int bufferSize, char* buffer, int* type);

private:
    BYTE m_pushedBack = 0;              // a token is pushed back
    CTokenizer* m_tokenizer;            // not owned
    char m_text[kTextSize] = {};        // pushed-back token's text
    int m_type = 0;                     // pushed-back token's type
};

// Code page 1250 lower case of one character: 'A'-'Z' and the nine Polish capitals.
int ToLowerCp1250(int code);

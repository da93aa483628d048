// CTextTokenEx and CBlockInfo: one token of a sentence or one output word,
// with the block information that travels with a word from the source text to
// its translation.
#pragma once

#include "CString.h"
#include "Property.h"  // BlockInfo, CBlockInfoProperty (BLOCK-DATA 282)

#include <typeinfo>
#include <vector>

struct CSentenceToken;  // the lexical stage's input record (LexicalStage.h)
struct CTextToken;      // the model's token record without block info (model's WordFormGenerator.h)

// Block information of one word (the model's record): nFirst, nSecond, sSrc,
// sDst, ForseTranslate, NoTranslate, idSrc, idDst, idPhrSrc, idPhrDst; all 0 and
// empty when new.
using CBlockInfo = BlockInfo;

// The property as a BLOCK-DATA record, or null when it is none. The exact
// class is tried first: cheaper than a cast through the class hierarchy.
inline CBlockInfoProperty* AsBlockInfoProperty(CProperty* property)
{
    if (property == nullptr)
        return nullptr;
    if (typeid(*property) == typeid(CBlockInfoProperty))
        return static_cast<CBlockInfoProperty*>(property);
    return dynamic_cast<CBlockInfoProperty*>(property);
}

// A token of a sentence or an output word, with its block information. (The
// model's CTextToken has no block info field; this is the pipeline's record.)
struct CTextTokenEx {
    CString text;          // token text as cut (at most 999 bytes) / generated word form
    CString secondText;    // empty for a source token / other translations joined by ", "
    int type = 0;          // tokenizer type (4 punctuation and line breaks) / 4 punctuation, 0 words
    CBlockInfo blockInfo;  // source token: nFirst = index in sentence; output word: the node's block info
    int start = 0;         // byte offset of a source token's first byte; unused for output words
    int end = 0;           // byte offset just after a source token; unused for output words

    CTextTokenEx() = default;
    // A source token as the sentence reader makes it (nFirst = index).
    CTextTokenEx(const CString& tokenText, int tokenType, int index, int tokenStart, int tokenEnd);
};

// The lexical stage's input records for a sentence's tokens (text, type,
// index, block info), in order.
std::vector<CSentenceToken> ToSentenceTokens(const std::vector<CTextTokenEx>& tokens);
// The model's records (block info dropped), for callers of the model's interfaces.
std::vector<CTextToken> ToModelTokens(const std::vector<CTextTokenEx>& tokens);
// A pipeline record of a model record (block info empty).
CTextTokenEx FromModelToken(const CTextToken& token);

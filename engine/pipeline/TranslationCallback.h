// CTranslationCallback: how a translation run reports source words, sentences,
// progress and output words to its caller.
#pragma once

#include "TextToken.h"
#include "WinTypes.h"

#include <vector>

class CTranslationCallback {
public:
    // One source word (byte offsets in the text) with its writable block info;
    // TRUE asks the run to stop after the sentence in hand.
    virtual BOOL AddSourceWord(int start, int end, CBlockInfo& blockInfo) = 0;
    // A sentence's byte range; the callee fills in *sentence. TRUE asks to stop.
    virtual BOOL BeginSentence(int start, int end, int* sentence) = 0;
    // The sentence's output words and the record BeginSentence filled in.
    virtual void PutTranslation(std::vector<CTextTokenEx>& words, int sentence) = 0;
    // Progress within a sentence: step 0..total (total is 12).
    virtual void ShowProgress(int step, int total) = 0;

protected:
    // Not deleted through this interface.
    ~CTranslationCallback() = default;
};

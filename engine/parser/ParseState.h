// CParseState: the parser's stack of partial trees and its input of word
// nodes, addressed by one signed index, plus the lexemes seen in the sentence.
#pragma once
#include "CObject.h"
#include "ReqFrameCache.h"
#include "WinTypes.h"

#include <algorithm>
#include <set>
#include <vector>

class CArchive;
class CParseTree;

class CParseState : public CObject {
    DECLARE_SERIAL(CParseState)
public:
    // Array sizes; one slot of each stays unused.
    static constexpr int kStackSize = 4100;
    static constexpr int kInputSize = 1000;
    static constexpr int kMaxStack = kStackSize - 1;   // 4099 entries at most
    static constexpr int kMaxInput = kInputSize - 1;   // 999 entries at most

    CParseState();
    // Deletes every node still held (Clear).
    ~CParseState() override;
    CParseState(const CParseState&) = delete;
    CParseState& operator=(const CParseState&) = delete;

    // Stack count and entries bottom to top, input count and entries in
    // sentence order, the lexemes seen ascending, the shift flag as a byte.
    void Serialize(CArchive& ar) override;

    int GetStackCount() const { return m_nStackCount; }
    int GetInputCount() const { return m_nInputCount; }

    // Index scheme: -1 the top of the stack, -k the k-th entry from the top;
    // 1 the next input word, k the k-th; 0 nothing.
    // The entry at the index; null for 0 or an index out of range.
    CParseTree* GetAt(int index) const {
        if (index < 0) return -index <= m_nStackCount ? m_stack[m_nStackCount + index] : nullptr;
        if (index > 0 && index <= m_nInputCount) {
            const int slot = m_nInputCount - index;
            if (slot < m_nUntouchedTail) m_nUntouchedTail = slot;
            return m_input[slot];
        }
        return nullptr;
    }
    // How many entries at the end of the input (the last words of the
    // sentence, counted from the last) no GetAt, RemoveAt or InsertAt on the
    // input has reached since ResetInputReads: they are where they were and
    // nothing has looked at them.
    int GetUntouchedInputTail() const { return m_nUntouchedTail; }
    void ResetInputReads() { m_nUntouchedTail = m_nInputCount; }
    // Removes the entry and hands it to the caller; the entries above it (after
    // it) close the gap. Null for 0 or an index out of range.
    CParseTree* RemoveAt(int index);
    // Inserts so that GetAt(index) returns the node afterwards. FALSE (and no
    // change) when the stack (input) is full; index 0 stores nothing. With
    // registerLexemes the lexeme of every reading is added to the lexemes seen.
    BOOL InsertAt(CParseTree* node, int index, BOOL registerLexemes);

    void RegisterLexeme(int lexemeId) {
        auto at = std::lower_bound(m_lexemes.begin(), m_lexemes.end(), lexemeId);
        if (at == m_lexemes.end() || *at != lexemeId) m_lexemes.insert(at, lexemeId);
    }
    // The parse loop's own moves, as RemoveAt(1), InsertAt(node, 1, FALSE)
    // and InsertAt(node, -1, FALSE) make them: the next input word taken
    // off (null for none), a word put before the input, a node put on top
    // of the stack (FALSE when full).
    CParseTree* TakeNextInput() {
        if (m_nInputCount == 0) return nullptr;
        const int slot = m_nInputCount - 1;
        if (slot < m_nUntouchedTail) m_nUntouchedTail = slot;
        CParseTree* node = m_input[slot];
        m_input[--m_nInputCount] = nullptr;
        return node;
    }
    BOOL PutNextInput(CParseTree* node) {
        if (m_nInputCount >= kMaxInput) return FALSE;
        if (m_nInputCount < m_nUntouchedTail) m_nUntouchedTail = m_nInputCount;
        m_input[m_nInputCount++] = node;
        return TRUE;
    }
    BOOL PushStack(CParseTree* node) {
        if (m_nStackCount >= kMaxStack) return FALSE;
        m_stack[m_nStackCount++] = node;
        return TRUE;
    }
    // Registers the lexeme of every reading of the nodes (null ones skipped)
    // at once, as InsertAt with registerLexemes does one node at a time.
    void RegisterLexemesOf(CParseTree* const* nodes, size_t count);
    // The lexemes seen (a copy: the parse asks HasSeenLexeme).
    std::set<int> GetLexemesSeen() const { return {m_lexemes.begin(), m_lexemes.end()}; }
    bool HasSeenLexeme(int lexemeId) const { return std::binary_search(m_lexemes.begin(), m_lexemes.end(), lexemeId); }
    void ClearLexemes() { m_lexemes.clear(); }

    // Delete the nodes of the input (stack) and empty it.
    void ClearInputQueue();
    void ClearStack();
    // ClearInputQueue, ClearStack, ClearLexemes.
    void Clear();
    // Forgets the nodes without deleting them, then ClearLexemes.
    void Reset();

    void SetShiftFlag(bool flag) { m_bShiftFlag = flag; }
    bool GetShiftFlag() const { return m_bShiftFlag; }

    // The verb frames read for this parser's sentences (kept from one
    // sentence to the next; never written to the archive).
    CReqFrameCache& GetReqFrames() { return m_reqFrames; }

private:
    int m_nStackCount = 0;
    CParseTree* m_stack[kStackSize];   // [0] is the bottom
    int m_nInputCount = 0;
    CParseTree* m_input[kInputSize];   // reversed: the next word is [count - 1]
    // A sentence has some tens of lexemes: a sorted list, not a tree.
    std::vector<int> m_lexemes;
    bool m_bShiftFlag = false;
    // Entries [0, tail) of the input are untouched (GetUntouchedInputTail).
    mutable int m_nUntouchedTail = 0;
    CReqFrameCache m_reqFrames;
};

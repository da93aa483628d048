// CParseState: stack and input of the parse, the lexemes seen, archive form.
#include "ParseState.h"

#include "CArchive.h"
#include "CException.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "UnPackDb.h"

IMPLEMENT_SERIAL(CParseState, CObject, kSchema1)

namespace {

// Lets the verb-frame database ask whether a lexeme occurs in the sentence.
bool IsLexemeSeen(CParseState* state, int lexemeId) {
    return state && state->HasSeenLexeme(lexemeId);
}

const bool g_lexemeTestInstalled = [] {
    SetParseStateLexemeTest(&IsLexemeSeen);
    return true;
}();

}  // namespace

CParseState::CParseState() {
    for (CParseTree*& p : m_stack) p = nullptr;
    for (CParseTree*& p : m_input) p = nullptr;
}

CParseState::~CParseState() { Clear(); }

CParseTree* CParseState::RemoveAt(int index) {
    // An index outside the current range removes nothing (it would otherwise
    // shift foreign memory into the arrays).
    if (index < 0) {
        int k = -index;
        if (k > m_nStackCount) return nullptr;
        int slot = m_nStackCount - k;
        CParseTree* node = m_stack[slot];
        for (int i = slot; i + 1 < m_nStackCount; ++i) m_stack[i] = m_stack[i + 1];
        m_stack[--m_nStackCount] = nullptr;
        return node;
    }
    if (index > 0) {
        if (index > m_nInputCount) return nullptr;
        int slot = m_nInputCount - index;
        m_nUntouchedTail = std::min(m_nUntouchedTail, slot);
        CParseTree* node = m_input[slot];
        for (int i = slot; i + 1 < m_nInputCount; ++i) m_input[i] = m_input[i + 1];
        m_input[--m_nInputCount] = nullptr;
        return node;
    }
    return nullptr;
}

BOOL CParseState::InsertAt(CParseTree* node, int index, BOOL registerLexemes) {
    if (index < 0) {
        if (m_nStackCount >= kMaxStack) return FALSE;
        // After the insertion the node must stand at -index from the top; an
        // index below the bottom puts it at the bottom.
        int k = -index;
        int slot = m_nStackCount + 1 - k;
        if (slot < 0) slot = 0;
        for (int i = m_nStackCount; i > slot; --i) m_stack[i] = m_stack[i - 1];
        m_stack[slot] = node;
        ++m_nStackCount;
    } else if (index > 0) {
        if (m_nInputCount >= kMaxInput) return FALSE;
        int slot = m_nInputCount + 1 - index;
        if (slot < 0) slot = 0;
        m_nUntouchedTail = std::min(m_nUntouchedTail, slot);
        for (int i = m_nInputCount; i > slot; --i) m_input[i] = m_input[i - 1];
        m_input[slot] = node;
        ++m_nInputCount;
    }
    if (registerLexemes && node) {
        for (const CSyntForm* form : node->GetSyntFormsConst())
            if (form) RegisterLexeme(form->GetLexemeId());
    }
    return TRUE;
}

void CParseState::RegisterLexemesOf(CParseTree* const* nodes, size_t count) {
    // Appended, then sorted and made unique once: a sentence's words bring
    // some tens of lexemes, each inserted in place would move the list.
    const size_t known = m_lexemes.size();
    for (size_t i = 0; i < count; ++i) {
        if (!nodes[i]) continue;
        for (const CSyntForm* form : nodes[i]->GetSyntFormsConst())
            if (form) m_lexemes.push_back(form->GetLexemeId());
    }
    if (m_lexemes.size() == known) return;
    const auto added = m_lexemes.begin() + static_cast<std::ptrdiff_t>(known);
    std::sort(added, m_lexemes.end());
    std::inplace_merge(m_lexemes.begin(), added, m_lexemes.end());
    m_lexemes.erase(std::unique(m_lexemes.begin(), m_lexemes.end()), m_lexemes.end());
}

void CParseState::ClearInputQueue() {
    for (int i = 0; i < m_nInputCount; ++i) {
        delete m_input[i];
        m_input[i] = nullptr;
    }
    m_nInputCount = 0;
}

void CParseState::ClearStack() {
    for (int i = 0; i < m_nStackCount; ++i) {
        delete m_stack[i];
        m_stack[i] = nullptr;
    }
    m_nStackCount = 0;
}

void CParseState::Clear() {
    ClearInputQueue();
    ClearStack();
    ClearLexemes();
}

void CParseState::Reset() {
    for (int i = 0; i < m_nStackCount; ++i) m_stack[i] = nullptr;
    for (int i = 0; i < m_nInputCount; ++i) m_input[i] = nullptr;
    m_nStackCount = 0;
    m_nInputCount = 0;
    ClearLexemes();
}

void CParseState::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nStackCount;
        for (int i = 0; i < m_nStackCount; ++i) ar.WriteObject(m_stack[i]);
        ar << m_nInputCount;
        for (int i = m_nInputCount - 1; i >= 0; --i) ar.WriteObject(m_input[i]);
        ar << static_cast<int>(m_lexemes.size());
        for (int id : m_lexemes) ar << id;
        ar << static_cast<BYTE>(m_bShiftFlag ? 1 : 0);
        return;
    }
    Clear();
    // Counts are bounded by the arrays and by the bytes left (an object
    // reference takes at least 2 bytes).
    UINT stackCount = ar.ReadCount(2);
    if (stackCount > static_cast<UINT>(kMaxStack))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "parse stack too large");
    for (UINT i = 0; i < stackCount; ++i) {
        m_stack[i] = ar.ReadOwned<CParseTree>();
        m_nStackCount = static_cast<int>(i) + 1;
    }
    UINT inputCount = ar.ReadCount(2);
    if (inputCount > static_cast<UINT>(kMaxInput))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), "parse input too large");
    // Read in sentence order; stored reversed, so fill from the back once the
    // count is known.
    for (UINT i = 0; i < inputCount; ++i) {
        CParseTree* node = ar.ReadOwned<CParseTree>();
        // Keep what is read so far consistent for Clear on an exception:
        // shift the words read so far up and put this one at the front.
        InsertAt(node, m_nInputCount + 1, FALSE);
    }
    UINT lexemeCount = ar.ReadCount(4);
    for (UINT i = 0; i < lexemeCount; ++i) {
        int id = 0;
        ar >> id;
        m_lexemes.push_back(id);
    }
    std::sort(m_lexemes.begin(), m_lexemes.end());
    m_lexemes.erase(std::unique(m_lexemes.begin(), m_lexemes.end()), m_lexemes.end());
    BYTE flag = 0;
    ar >> flag;
    m_bShiftFlag = flag == 1;
}

// Reduction, adjunction and done actions: the actions that build the parse tree.
#pragma once
#include "Action.h"

// Builds a new node of a category from the stack entries of its primers.
class CReduceAction : public CParserAction {
    DECLARE_SERIAL(CReduceAction)
public:
    CReduceAction() = default;
    // Lexeme id, category, insertion index, primer entries.
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override;
    int Apply(CParseState* state, bool check) override;
    // 0 when the reduction can be applied to the stack, else a failure code.
    int CheckStack(CParseState* state) const;

    std::vector<CPrimerEntry>& GetPrimers() { return m_primers; }
    const std::vector<CPrimerEntry>& GetPrimers() const { return m_primers; }
    int GetCategory() const { return m_nCategory; }
    void SetCategory(int category) { m_nCategory = category; }
    int GetLexemeId() const { return m_nLexemeId; }
    void SetLexemeId(int lexemeId) { m_nLexemeId = lexemeId; }
    int GetInsertionIndex() const { return m_nIndex; }
    void SetInsertionIndex(int index) { m_nIndex = index; }

protected:
    bool IsEqualFields(const CParserAction* other) const override;
    // The same, recording each primer's stack index in indexes (when not null).
    int CheckStack(CParseState* state, int* indexes) const;

    std::vector<CPrimerEntry> m_primers;
    int m_nCategory = 0;
    int m_nLexemeId = 0;
    int m_nIndex = -1;
};

// A reduction that adjoins to the path's node under a role.
class CAdjoinAction : public CReduceAction {
    DECLARE_SERIAL(CAdjoinAction)
public:
    CAdjoinAction() = default;
    ~CAdjoinAction() override;
    // The reduction's part, then path, role.
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override;
    int Apply(CParseState* state, bool check) override;
    CPath* GetPath() const { return m_pPath; }
    void SetPath(CPath* path);
    int GetRole() const { return m_nRole; }
    void SetRole(int role) { m_nRole = role; }

protected:
    bool IsEqualFields(const CParserAction* other) const override;

    CPath* m_pPath = nullptr;
    int m_nRole = 0;
};

// Closes the parse: gathers everything left into one SNT node.
class CDoneAction : public CParserAction {
    DECLARE_SERIAL(CDoneAction)
public:
    bool IsKind(int kind) const override { return kind == kActionDone; }
    // Never fails.
    int Apply(CParseState* state, bool check) override;
};

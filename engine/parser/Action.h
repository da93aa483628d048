// Parser actions: the changes a grammar rule makes to the parse state (shift,
// take back, attach, insert an empty category, co-index, mark, prune
// readings), their container, and the primer entries that reductions use.
#pragma once
#include "CString.h"
#include "DecisionInterfaces.h"

#include <vector>

class CArchive;
class CParseState;
class CParseTree;
class CPath;
class CPrimerPath;

// Kind codes answered by IsKind; 6 to 15 describe the shape of a reduction.
enum ActionKind : int {
    kActionDone = 0,
    kActionCoIndex = 1,
    kActionAdd = 2,
    kActionEmptyCat = 3,
    kActionMark = 4,
    kActionShiftOut = 5,
    kActionShiftIn = 16,
};

// Result codes of Apply.
enum ActionResult : int {
    kActionApplied = 0,
    kActionMalformed = 1,
    kActionMissingNode = 2,
    kActionNoReading = 3,
    kActionBadPosition = 4,
    kActionIllegal = 6,
    kActionNothingToDo = 7,
};

// Root of every parser action. The decision-tree layer knows only the bare
// CAction; this class adds the flag byte, the chained action and the
// operations. Archive: flag byte, chained action object.
class CParserAction : public CAction {
    DECLARE_SERIAL(CParserAction)
public:
    CParserAction() = default;
    // Deletes the chained action.
    ~CParserAction() override;
    CParserAction(const CParserAction&) = delete;
    CParserAction& operator=(const CParserAction&) = delete;
    void Serialize(CArchive& ar) override;

    // Same run-time class, equal chained actions and equal own fields (the
    // flag byte is not compared).
    virtual bool IsEqual(const CAction* other) const;
    virtual bool IsKind(int kind) const { return false; }
    // Changes the state; 0 when applied, else a failure code. The check flag
    // asks the action to verify its preconditions first.
    virtual int Apply(CParseState* state, bool check) { return kActionApplied; }
    // The failure code applying would meet, without changing anything.
    virtual int Diagnose(CParseState* state) { return 1; }

    CAction* GetChained() const { return m_pChained; }
    // Deletes the previous chained action and owns the new one.
    void SetChained(CAction* action);
    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool flag) { m_bFlag = flag; }

protected:
    // The chained action's result (applied with the check flag), 0 without one.
    int ApplyChained(CParseState* state, bool check);
    // Own fields of the class equal (the run-time classes are already equal).
    virtual bool IsEqualFields(const CParserAction* other) const { return true; }

    CAction* m_pChained = nullptr;
    bool m_bFlag = false;
};

// Apply of any action: a bare CAction applies as the base (nothing, 0).
int ApplyAction(CAction* action, CParseState* state, bool check);
// Equality of two actions (both null counts as equal).
bool ActionsEqual(const CAction* a, const CAction* b);
// A copy made by writing the action through a memory archive and reading it back.
CAction* CloneAction(const CAction* action);
// Whether applying the action changes nothing of it and it does what its copy
// would: a plain reduction (exact class, no chained action, position
// primers only). Such an action may be applied in place of a fresh copy.
bool AppliesInPlace(const CAction* action);

// One child slot of a reduction: a primer locating a stack entry and the
// roles given to that entry.
class CPrimerEntry {
public:
    CPrimerEntry() = default;
    CPrimerEntry(const CPrimerEntry& other);
    CPrimerEntry& operator=(const CPrimerEntry& other);
    ~CPrimerEntry();

    CPrimerPath* GetPrimer() const { return m_pPrimer; }
    // Deletes the previous primer and keeps the new one.
    void SetPrimer(CPrimerPath* primer);
    std::vector<int>& GetRoles() { return m_roles; }
    const std::vector<int>& GetRoles() const { return m_roles; }

    // Negative stack index of the primer's node; 1 when it is not on the stack.
    int LocateInStack(CParseState* state) const;
    bool IsPosPrimer() const;
    // The primer is a plain position (exactly CPosPrimer): its node is the
    // state's entry at that position.
    bool LocatesByPosition() const { return m_bPosition; }

    bool operator==(const CPrimerEntry& other) const;

private:
    CPrimerPath* m_pPrimer = nullptr;
    std::vector<int> m_roles;
    bool m_bPosition = false;  // kept with m_pPrimer
};

// Primer lists: count, then per entry the primer object, role count, roles.
void WritePrimerEntries(CArchive& ar, const std::vector<CPrimerEntry>& entries);
void ReadPrimerEntries(CArchive& ar, std::vector<CPrimerEntry>& entries);

// Shifts the next input word, selecting its first reading of a category (or
// lexeme) id.
class CShiftInAction : public CParserAction {
    DECLARE_SERIAL(CShiftInAction)
public:
    CShiftInAction() = default;
    explicit CShiftInAction(int id) : m_nId(id) {}
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override { return kind == kActionShiftIn; }
    int Apply(CParseState* state, bool check) override;
    int GetId() const { return m_nId; }

protected:
    bool IsEqualFields(const CParserAction* other) const override;

private:
    int m_nId = 0;
};

// Moves the top entries (all with count 0) back to the front of the input.
class CShiftOutAction : public CParserAction {
    DECLARE_SERIAL(CShiftOutAction)
public:
    CShiftOutAction() = default;
    explicit CShiftOutAction(int count) : m_nCount(count) {}
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override { return kind == kActionShiftOut; }
    int Apply(CParseState* state, bool check) override;

protected:
    bool IsEqualFields(const CParserAction* other) const override;

private:
    int m_nCount = 0;
};

// The base of the actions that work on one path's node; owns the path.
// Archive: the base action's part, then the path object.
class CPathAction : public CParserAction {
    DECLARE_DYNAMIC(CPathAction)
public:
    ~CPathAction() override;
    void Serialize(CArchive& ar) override;
    CPath* GetPath() const { return m_pPath; }
    // Deletes the previous path and owns the new one.
    void SetPath(CPath* path);

protected:
    CPathAction() = default;
    // Equal paths (both missing counts as equal).
    bool IsEqualFields(const CParserAction* other) const override;

    CPath* m_pPath = nullptr;
};

// Attaches the stack entries of the primers below the path's node.
class CAddAction : public CPathAction {
    DECLARE_SERIAL(CAddAction)
public:
    CAddAction() = default;
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override { return kind == kActionAdd; }
    int Apply(CParseState* state, bool check) override;
    std::vector<CPrimerEntry>& GetPrimers() { return m_primers; }

protected:
    bool IsEqualFields(const CParserAction* other) const override;

private:
    std::vector<CPrimerEntry> m_primers;
};

// Inserts an empty category co-indexed with the path's node.
class CEmptyCatAction : public CPathAction {
    DECLARE_SERIAL(CEmptyCatAction)
public:
    CEmptyCatAction() = default;
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override { return kind == kActionEmptyCat; }
    int Apply(CParseState* state, bool check) override;
    void SetInsertionIndex(int index) { m_nIndex = index; }

protected:
    bool IsEqualFields(const CParserAction* other) const override;

private:
    int m_nIndex = 0;
};

// Co-indexes the top stack entry with the path's node.
class CCoIndexAction : public CPathAction {
    DECLARE_SERIAL(CCoIndexAction)
public:
    CCoIndexAction() = default;
    bool IsKind(int kind) const override { return kind == kActionCoIndex; }
    int Apply(CParseState* state, bool check) override;
};

// Gives the path's node a simple property with a value.
class CMarkAction : public CPathAction {
    DECLARE_SERIAL(CMarkAction)
public:
    CMarkAction() = default;
    void Serialize(CArchive& ar) override;
    bool IsKind(int kind) const override { return kind == kActionMark; }
    int Apply(CParseState* state, bool check) override;
    void SetProperty(int type, int value) {
        m_nType = type;
        m_nValue = value;
    }

protected:
    bool IsEqualFields(const CParserAction* other) const override;

private:
    int m_nType = 0;
    int m_nValue = 0;
};

// The data of the reading-pruning actions; applies as the base.
class CSimpleTagAction : public CPathAction {
    DECLARE_SERIAL(CSimpleTagAction)
public:
    CSimpleTagAction() = default;
    void Serialize(CArchive& ar) override;
    void SetTag(int category, int key, int value) {
        m_nCategory = category;
        m_nKey = key;
        m_nValue = value;
    }

protected:
    bool IsEqualFields(const CParserAction* other) const override;
    // Saves (restores) all readings of the node through a memory archive.
    static std::vector<BYTE> SaveReadings(CParseTree* node);
    static void RestoreReadings(CParseTree* node, const std::vector<BYTE>& saved);
    // The end of a pruning: nothing to do when nothing was deleted; the saved
    // readings back when none is left; else the chained action's result.
    int FinishPruning(CParseState* state, CParseTree* node, const std::vector<BYTE>& saved, bool deleted);

    int m_nCategory = 0;
    int m_nKey = 0;
    int m_nValue = 0;
};

// Removes readings of the category (or their forms with the attribute value)
// other than the current one.
class CCutAction : public CSimpleTagAction {
    DECLARE_SERIAL(CCutAction)
public:
    int Apply(CParseState* state, bool check) override;
};

// Keeps only readings of the category (or only their forms with the value).
class CLeaveAction : public CSimpleTagAction {
    DECLARE_SERIAL(CLeaveAction)
public:
    int Apply(CParseState* state, bool check) override;
};

// Marks table entries that must never be taken.
class CIllegalAction : public CParserAction {
    DECLARE_SERIAL(CIllegalAction)
public:
    int Diagnose(CParseState* state) override { return kActionIllegal; }

private:
    CString m_sText;  // not stored
};

// The grammar's actions, owned.
class CActionCont : public CObject {
    DECLARE_SERIAL(CActionCont)
public:
    CActionCont() { m_actions.reserve(64); }
    ~CActionCont() override;
    CActionCont(const CActionCont&) = delete;
    CActionCont& operator=(const CActionCont&) = delete;
    void Serialize(CArchive& ar) override;
    // The held equal action (the argument is deleted), or the appended argument.
    CAction* Add(CAction* action);
    std::vector<CAction*>& GetActions() { return m_actions; }

private:
    void Clear();
    std::vector<CAction*> m_actions;
};

// The referrer gets a REF to the antecedent, which lists the referrer in its
// IS-INDEXED property.
void CoIndexNodes(CParseTree* referrer, CParseTree* antecedent);

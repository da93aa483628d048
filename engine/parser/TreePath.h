// Tree paths: a primer followed by step functions that name one node of the
// parse state or of the trees hanging from it, and the restrictions that
// test a single node.
#pragma once
#include "CObject.h"

#include <vector>

class CArchive;
class CParseState;
class CParseTree;
class CPrimerPath;

// ---- step functions

// Moves from a node to another; the base step leads nowhere.
class CPFunct : public CObject {
    DECLARE_SERIAL(CPFunct)
public:
    CPFunct() = default;
    ~CPFunct() override = default;
    void Serialize(CArchive& ar) override;
    // The node reached from the node, null when the step leads nowhere.
    virtual CParseTree* Apply(CParseTree* node);
    // Same run-time class (subclasses add their fields).
    virtual bool IsEqual(const CPFunct* other) const;
};

// The first child carrying the role.
class CPRoleFunct : public CPFunct {
    DECLARE_SERIAL(CPRoleFunct)
public:
    CPRoleFunct() = default;
    explicit CPRoleFunct(int role) : m_nRole(role) {}
    void Serialize(CArchive& ar) override;
    CParseTree* Apply(CParseTree* node) override;
    bool IsEqual(const CPFunct* other) const override;
    int GetRole() const { return m_nRole; }

private:
    int m_nRole = 0;
};

// The first child.
class CPFirstFunct : public CPFunct {
    DECLARE_SERIAL(CPFirstFunct)
public:
    CParseTree* Apply(CParseTree* node) override;
};

// The last child.
class CPLastFunct : public CPFunct {
    DECLARE_SERIAL(CPLastFunct)
public:
    CParseTree* Apply(CParseTree* node) override;
};

// The parent.
class CPParentFunct : public CPFunct {
    DECLARE_SERIAL(CPParentFunct)
public:
    CParseTree* Apply(CParseTree* node) override;
};

// The target of the node's first REF property.
class CPRefFunct : public CPFunct {
    DECLARE_SERIAL(CPRefFunct)
public:
    CParseTree* Apply(CParseTree* node) override;
};

// The inner step repeated until it leads nowhere; the last node reached.
class CPIterFunct : public CPFunct {
    DECLARE_SERIAL(CPIterFunct)
public:
    CPIterFunct() = default;
    // Takes ownership of the inner step.
    explicit CPIterFunct(CPFunct* inner) : m_pInner(inner) {}
    ~CPIterFunct() override;
    CPIterFunct(const CPIterFunct&) = delete;
    CPIterFunct& operator=(const CPIterFunct&) = delete;
    void Serialize(CArchive& ar) override;
    CParseTree* Apply(CParseTree* node) override;
    bool IsEqual(const CPFunct* other) const override;
    CPFunct* GetInner() const { return m_pInner; }

private:
    CPFunct* m_pInner = nullptr;  // owned
};

// ---- restrictions

// A yes/no test of one node; the base test always fails.
class CPRestr : public CObject {
    DECLARE_SERIAL(CPRestr)
public:
    CPRestr() = default;
    ~CPRestr() override = default;
    void Serialize(CArchive& ar) override;
    virtual bool Test(CParseTree* node);
    // The base restriction equals nothing.
    virtual bool IsEqual(const CPRestr* other) const;
};

// A test by one id of the category table, chosen by the id's kind: category,
// lexeme, property type, role or property value; other kinds never pass.
class CPSimpleRestr : public CPRestr {
    DECLARE_SERIAL(CPSimpleRestr)
public:
    CPSimpleRestr() = default;
    explicit CPSimpleRestr(int value) : m_nValue(value) {}
    void Serialize(CArchive& ar) override;
    bool Test(CParseTree* node) override;
    bool IsEqual(const CPRestr* other) const override;
    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }

private:
    int m_nValue = 0;
};

// ---- paths

// A primer and step functions; the step stored last is applied first.
class CPath : public CObject {
    DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    // Deletes the primer, then every step.
    ~CPath() override;
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // Step count, the steps in vector order, the primer.
    void Serialize(CArchive& ar) override;

    // The node the path names in the state, or null.
    CParseTree* Resolve(CParseState* state) const;

    // Stores the primer (owned from now on); an earlier one is not deleted.
    void SetPrimer(CPrimerPath* primer) { m_pPrimer = primer; }
    CPrimerPath* GetPrimer() const { return m_pPrimer; }
    // Appends a step (owned); it becomes the first step applied.
    void AddStep(CPFunct* step) { m_steps.push_back(step); }
    const std::vector<CPFunct*>& GetSteps() const { return m_steps; }

    // Equal primers, then the same steps index by index.
    bool IsEqual(const CPath* other) const;
    // Whether this path goes on from other's node by further steps, or (other
    // being a bare position) names a node farther from the parse point.
    bool Extends(const CPath* other) const;

private:
    std::vector<CPFunct*> m_steps;  // owned
    CPrimerPath* m_pPrimer = nullptr;  // owned
};

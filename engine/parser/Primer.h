// Primers: the start node of a tree path, found at a fixed position of the
// parse state, by counting nodes that pass a restriction, or built from
// nodes that other paths find.
#pragma once
#include "CObject.h"

#include <vector>

class CArchive;
class CParseState;
class CParseTree;
class CPath;
class CPRestr;
class CMorphForm;

// Base of the family: locates nothing.
class CPrimerPath : public CObject {
    DECLARE_SERIAL(CPrimerPath)
public:
    CPrimerPath() = default;
    ~CPrimerPath() override = default;
    CPrimerPath(const CPrimerPath&) = delete;
    CPrimerPath& operator=(const CPrimerPath&) = delete;
    void Serialize(CArchive& ar) override;

    // The located node, null when nothing is found.
    virtual CParseTree* Locate(CParseState* state);
    virtual bool IsEqual(const CPrimerPath* other) const;
};

// The parse-state entry at a fixed position (-1 top of the stack, 1 next word).
class CPosPrimer : public CPrimerPath {
    DECLARE_SERIAL(CPosPrimer)
public:
    CPosPrimer() = default;
    explicit CPosPrimer(int position) : m_nPosition(position) {}
    void Serialize(CArchive& ar) override;
    CParseTree* Locate(CParseState* state) override;
    bool IsEqual(const CPrimerPath* other) const override;

    int GetPosition() const { return m_nPosition; }
    void SetPosition(int position) { m_nPosition = position; }

private:
    int m_nPosition = 0;
};

// The k-th stack entry below the start index (position -k) that passes the
// restriction.
class CRestrPrimer : public CPrimerPath {
    DECLARE_SERIAL(CRestrPrimer)
public:
    CRestrPrimer() = default;
    // Takes ownership of the restriction; start 0.
    CRestrPrimer(CPRestr* restriction, int position);
    ~CRestrPrimer() override;
    void Serialize(CArchive& ar) override;
    CParseTree* Locate(CParseState* state) override;
    bool IsEqual(const CPrimerPath* other) const override;

    int GetPosition() const { return m_nPosition; }
    void SetPosition(int position) { m_nPosition = position; }
    int GetStart() const { return m_nStart; }
    void SetStart(int start) { m_nStart = start; }
    CPRestr* GetRestriction() const { return m_pRestriction; }
    // Deletes the previous restriction and owns the new one.
    void SetRestriction(CPRestr* restriction);

protected:
    // The restriction comparison shared by the subclasses: same class,
    // position and equal restrictions.
    bool IsEqualRestr(const CPrimerPath* other) const;
    bool Passes(CParseTree* node) const;

    int m_nPosition = 0;
    CPRestr* m_pRestriction = nullptr;
    int m_nStart = 0;
};

// The base of the restriction primers that start from a path's node; owns
// the path. Archive: the restriction primer's part, then the path object.
class CPathRestrPrimer : public CRestrPrimer {
    DECLARE_DYNAMIC(CPathRestrPrimer)
public:
    ~CPathRestrPrimer() override;
    void Serialize(CArchive& ar) override;
    // Equal restriction part and equal paths.
    bool IsEqual(const CPrimerPath* other) const override;

    CPath* GetPath() const { return m_pPath; }
    // Deletes the previous path and owns the new one (may be null).
    void SetPath(CPath* path);

protected:
    CPathRestrPrimer() = default;

    CPath* m_pPath = nullptr;
};

// Counts passing nodes over the surface of a tree (or of the stack entries
// below the start when it has no path), right to left; a phrase counts once,
// at its head.
class CSurfPrimer : public CPathRestrPrimer {
    DECLARE_SERIAL(CSurfPrimer)
public:
    CSurfPrimer() = default;
    CParseTree* Locate(CParseState* state) override;
    // The start counts only without a path.
    bool IsEqual(const CPrimerPath* other) const override;

private:
    CParseTree* Search(CParseTree* node);

    int m_nCounter = 0;
};

// The lowest node on the right edge of the path's node that begins a run of
// passing nodes, or continues one without being its head (PRED) child.
class CRightPrimer : public CPathRestrPrimer {
    DECLARE_SERIAL(CRightPrimer)
public:
    CRightPrimer() = default;
    CParseTree* Locate(CParseState* state) override;
};

// Climbs from the rightmost leaf below the path's node: position -k gives
// the lowest node of the k-th run of passing nodes.
class CFootPrimer : public CPathRestrPrimer {
    DECLARE_SERIAL(CFootPrimer)
public:
    CFootPrimer() = default;
    CParseTree* Locate(CParseState* state) override;
};

// A list of paths; locates nothing.
class CLexicalPrimer : public CPrimerPath {
    DECLARE_SERIAL(CLexicalPrimer)
public:
    CLexicalPrimer() = default;
    ~CLexicalPrimer() override;
    void Serialize(CArchive& ar) override;
    CParseTree* Locate(CParseState* state) override;
    bool IsEqual(const CPrimerPath* other) const override;

    std::vector<CPath*>& GetPaths() { return m_paths; }

private:
    std::vector<CPath*> m_paths;
    CObject* m_pAux = nullptr;  // never set; deleted with the primer when it is
};

// One child slot of a tree primer; its path is owned by the tree primer.
struct CTreePrimerLink {
    CPath* m_pPath = nullptr;
    int m_nRole = 0;
    int m_nCategory = 0;  // 0: any
};

// Builds a node of its own (category, lexeme or the lexeme of a head node)
// with children found by the link paths, so that a path can start from a
// constituent that is not in the parse state.
class CTreePrimer : public CPrimerPath {
    DECLARE_SERIAL(CTreePrimer)
public:
    CTreePrimer() = default;
    ~CTreePrimer() override;
    void Serialize(CArchive& ar) override;
    CParseTree* Locate(CParseState* state) override;
    bool IsEqual(const CPrimerPath* other) const override;

    bool GetFlag() const { return m_bComplete; }
    // Appends a link (its path becomes ours); true when the link's path starts
    // from a complete tree primer, else clears our complete flag.
    bool AddLink(const CTreePrimerLink& link);
    // Sets an attribute of the form template, creating the template.
    void SetMorphValue(int key, int value);

    void SetCategory(int category) { m_nCategory = category; }
    void SetLexemeId(int lexemeId) { m_nLexemeId = lexemeId; }
    // Deletes the previous head path and owns the new one.
    void SetHeadPath(CPath* path, int headCategory);
    void SetComplete(bool complete) { m_bComplete = complete; }
    CParseTree* GetNode() const { return m_pNode; }
    const std::vector<CTreePrimerLink>& GetLinks() const { return m_links; }

    // Deletes the node and the children that are our copies; shared children
    // stay with their owners.
    void ReleaseNode();
    // A copy of the subtree: readings, roles, text (GetText), children; no
    // current reading, properties or semantic roles.
    static CParseTree* CopySubtree(CParseTree* node);

private:
    // The lexeme id taken from the head node; false when it does not fit.
    bool TakeHeadLexeme(CParseTree* head, int& lexemeId) const;

    int m_nCategory = 0;
    int m_nLexemeId = 0;
    CPath* m_pHeadPath = nullptr;
    int m_nHeadCategory = 0;
    bool m_bComplete = false;
    std::vector<CTreePrimerLink> m_links;
    CParseTree* m_pNode = nullptr;
    std::vector<BYTE> m_copyFlags;
    CMorphForm* m_pFormTemplate = nullptr;
};

// English features: agreement matches of auxiliary, subject and verb, roles in
// the valency frames of a clause head, and right adjunction to the head verb.
#pragma once
#include "MatchFeature.h"
#include "ReqFeature.h"

#include <vector>

class CSyntForm;

// English fixed ids the features test.
inline constexpr int kEngLexBe = 0x20200003;
inline constexpr int kEngLexDo = 0x20200004;
inline constexpr int kEngLexHave = 0x20200005;
inline constexpr int kEngLexModalNoPresentPerfect = 0x20200014;
inline constexpr int kEngGerForm = 0x20100009;
inline constexpr int kEngToInfForm = 0x20100016;

// The node's reading of a category: its current reading when it has one,
// else its first reading that is-a the category; null when neither exists.
CSyntForm* GetEngReadingOf(CParseTree* node, int category);

// Auxiliary (first node) and the verb form it governs.
class CEngCompVMatchFeature : public CCompVMatchFeature {
    DECLARE_SERIAL(CEngCompVMatchFeature)
public:
    CEngCompVMatchFeature() = default;
    int MatchNodes(CParseTree* aux, CParseTree* verb) override;
};

// Indicative subject (first node) and verb agreement.
class CNpVpMatchFeature : public CMatchFeature {
    DECLARE_SERIAL(CNpVpMatchFeature)
public:
    CNpVpMatchFeature() = default;
    int MatchNodes(CParseTree* noun, CParseTree* verb) override;
};

// Subject and verb agreement that admits the subjunctive.
class CNpVpSbjntMatchFeature : public CMatchFeature {
    DECLARE_SERIAL(CNpVpSbjntMatchFeature)
public:
    CNpVpSbjntMatchFeature() = default;
    int MatchNodes(CParseTree* noun, CParseTree* verb) override;
};

// Indicative agreement plus a subject/object frame of the verb whose slots
// after the head are all filled.
class CNpVpPatMatchFeature : public CNpVpMatchFeature {
    DECLARE_SERIAL(CNpVpPatMatchFeature)
public:
    CNpVpPatMatchFeature() = default;
    int MatchNodes(CParseTree* noun, CParseTree* verb) override;
};

// Result of the English role computation: the candidate's role in the best
// frame of the clause head, and the low 20 bits of its slot's category.
struct EngRoleResult {
    int role = 0;
    int category = 0;
};

// Base of the English requirement features (head = first path, candidate =
// second); itself computes nothing. Its extra field is neither stored nor read.
class CEngReqFeature : public CReqFeature {
    DECLARE_SERIAL(CEngReqFeature)
public:
    CEngReqFeature() = default;
    // Places the clause head's frames around the head in the sentence row
    // and reports the candidate's slot in the best-scoring frame.
    EngRoleResult ComputeRole(CParseState* state) const;

protected:
    int m_nReserved = 0;
};

class CEngSyntRoleFeature : public CEngReqFeature {
    DECLARE_SERIAL(CEngSyntRoleFeature)
public:
    CEngSyntRoleFeature() = default;
    int Evaluate(CParseState* state) override;
};

class CSyntCatFeature : public CEngReqFeature {
    DECLARE_SERIAL(CSyntCatFeature)
public:
    CSyntCatFeature() = default;
    int Evaluate(CParseState* state) override;
};

// The next three need the candidate slot's position in a slot list, which
// the role computation does not report: they answer UNAVAIL.
class CSemRoleFeature : public CEngReqFeature {
    DECLARE_SERIAL(CSemRoleFeature)
public:
    CSemRoleFeature() = default;
    int Evaluate(CParseState* state) override;
};

class CCatOfRoleFeature : public CEngReqFeature {
    DECLARE_SERIAL(CCatOfRoleFeature)
public:
    CCatOfRoleFeature() = default;
    int Evaluate(CParseState* state) override;
};

class CRedMatchFeature : public CEngReqFeature {
    DECLARE_SERIAL(CRedMatchFeature)
public:
    CRedMatchFeature() = default;
    int Evaluate(CParseState* state) override;
};

// Whether a row of nodes can fill the next open slots right of the head verb
// of the first path's clause. Archive: the root fields, element count, then
// per element its path object, role and category.
class CEngRightAdjoinFeature : public CParserFeature {
    DECLARE_SERIAL(CEngRightAdjoinFeature)
public:
    struct Element {
        CPath* path = nullptr;  // owned
        int role = 0;           // 0: any
        int category = 0;       // 0: any
    };

    CEngRightAdjoinFeature() = default;
    ~CEngRightAdjoinFeature() override;
    void Serialize(CArchive& ar) override;
    int Evaluate(CParseState* state) override;

    // Appends an element; the path is taken over.
    void AddElement(CPath* path, int role, int category);
    const std::vector<Element>& GetElements() const { return m_elements; }

private:
    void ClearElements();

    std::vector<Element> m_elements;
};

// Parse-state features: the path-based feature root, the hierarchical and
// Boolean single-path families, the two- and three-path bases and the container.
#pragma once
#include "DecisionInterfaces.h"

#include <vector>

class CArchive;
class CParseState;
class CParseTree;
class CPath;
class CSyntForm;

// Feature values with a fixed meaning.
inline constexpr int kFeatUnavail = 0;   // UNAVAIL: cannot be computed
inline constexpr int kFeatConcept = 2;   // CONCEPT: root of the id hierarchy
inline constexpr int kFeatBoolean = 3;   // M-BOOLEAN: domain of the Boolean answers
inline constexpr int kFeatTrue = 4;      // M-TRUE
inline constexpr int kFeatFalse = 5;     // M-FALSE
inline constexpr int kFeatElse = 6;      // ELSE: decision-tree edge matching any value
inline constexpr int kFeatSyntElem = 7;  // SYNT-ELEM: root of the syntactic categories

// Kind codes answered by GetKind; they only serve DependsOn.
enum FeatureKind : int {
    kFeatureKindGeneral = 0,
    kFeatureKindSyntactic = 1,
    kFeatureKindLexClass = 2,
    kFeatureKindMorph = 3,
    kFeatureKindProperty = 4,
    kFeatureKindRelation = 8,
    kFeatureKindBaseMatch = 9,
};

// Root of every parser feature. The decision-tree layer knows only the bare
// CFeature; this class adds the first path, the tree list and the evaluation
// interface. Archive: first path object; counted tree list.
class CParserFeature : public CFeature {
    DECLARE_SERIAL(CParserFeature)
public:
    CParserFeature() = default;
    // Deletes the first path and the trees of the tree list.
    ~CParserFeature() override;
    CParserFeature(const CParserFeature&) = delete;
    CParserFeature& operator=(const CParserFeature&) = delete;
    void Serialize(CArchive& ar) override;

    // The feature's value id on the parse state; every shortfall is UNAVAIL.
    virtual int Evaluate(CParseState* state);
    // Whether this feature's value presupposes the other's.
    virtual bool DependsOn(CFeature* other);
    virtual int GetKind() const { return kFeatureKindGeneral; }
    virtual int GetDomain() const { return 0; }

    CPath* GetPath() const { return m_pPath; }
    // Takes the path over (an earlier one is deleted).
    void SetPath(CPath* path);
    std::vector<CParseTree*>& GetTrees() { return m_trees; }

protected:
    // The first path's node, null when the path is missing or finds nothing.
    CParseTree* ResolvePath(CParseState* state) const;
    static CParseTree* ResolveWith(CPath* path, CParseState* state);
    // Path comparisons that treat a missing path as unequal to everything.
    static bool PathsEqual(CPath* a, CPath* b);
    static bool PathExtends(CPath* a, CPath* b);
    // The dependency test of the syntactic features: every match feature, a
    // SYNT-ELEM feature on a path that this path extends, or a syntactic
    // feature on the same path whose domain this domain is-a.
    bool SyntDependsOn(CFeature* other) const;

    CPath* m_pPath = nullptr;          // owned
    std::vector<CParseTree*> m_trees;  // owned
};

// Value of any feature object on the state: UNAVAIL for a null or a bare
// decision-layer CFeature.
int EvaluateFeature(CFeature* feature, CParseState* state);
// Kind and domain of any feature object (0 for a bare CFeature).
int GetFeatureKind(const CFeature* feature);
int GetFeatureDomain(const CFeature* feature);

// Branch lookup: the element at position level of the branch of id under
// root; UNAVAIL when the list is shorter or id carries the lock bit.
int FeatureBranchValue(int id, int root, int level);

// Hierarchical features answer with the branch of an id under their root.
// Archive: level; root.
class CHierFeature : public CParserFeature {
    DECLARE_SERIAL(CHierFeature)
public:
    CHierFeature() = default;
    void Serialize(CArchive& ar) override;
    bool DependsOn(CFeature* other) override;
    int GetDomain() const override { return m_nRoot; }

    int GetRoot() const { return m_nRoot; }
    void SetRoot(int root) { m_nRoot = root; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }

protected:
    int m_nRoot = kFeatConcept;
    int m_nLevel = 0;
};

// The int value of the node's first property of a type, when that property
// is a CSimpleProperty. Archive: property type.
class CPropFeature : public CHierFeature {
    DECLARE_SERIAL(CPropFeature)
public:
    CPropFeature() = default;
    void Serialize(CArchive& ar) override;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindProperty; }

    int GetPropertyType() const { return m_nPropertyType; }
    void SetPropertyType(int type) { m_nPropertyType = type; }

private:
    int m_nPropertyType = 0;
};

// Hierarchical features over one reading of the node. Archive: category
// filter; reading index.
class CSyntFormFeature : public CHierFeature {
    DECLARE_SERIAL(CSyntFormFeature)
public:
    CSyntFormFeature() = default;
    void Serialize(CArchive& ar) override;

    // With a filter: the (index+1)-th reading that is-a the filter. Without:
    // the current reading (index <= 0 only), or reading [index] of a node
    // without a current reading. Null when there is none.
    CSyntForm* SelectSyntForm(CParseTree* node) const;

    int GetCategoryFilter() const { return m_nCategoryFilter; }
    void SetCategoryFilter(int category) { m_nCategoryFilter = category; }
    int GetReadingIndex() const { return m_nReadingIndex; }
    void SetReadingIndex(int index) { m_nReadingIndex = index; }

protected:
    int m_nCategoryFilter = 0;
    int m_nReadingIndex = 0;
};

// Branch of the selected reading's category.
class CSyntFeature : public CSyntFormFeature {
    DECLARE_SERIAL(CSyntFeature)
public:
    CSyntFeature() = default;
    int Evaluate(CParseState* state) override;
    bool DependsOn(CFeature* other) override;
    int GetKind() const override { return kFeatureKindSyntactic; }
};

// Branch of the selected reading's lexeme id.
class CClassFeature : public CSyntFormFeature {
    DECLARE_SERIAL(CClassFeature)
public:
    CClassFeature() = default;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindLexClass; }
};

// Branch of one attribute's value in one form of the selected reading.
// Archive: attribute key; morph-form index.
class CMorphFeature : public CSyntFormFeature {
    DECLARE_SERIAL(CMorphFeature)
public:
    CMorphFeature() = default;
    void Serialize(CArchive& ar) override;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindMorph; }

    int GetAttributeKey() const { return m_nAttributeKey; }
    void SetAttributeKey(int key) { m_nAttributeKey = key; }
    int GetMorphFormIndex() const { return m_nMorphFormIndex; }
    void SetMorphFormIndex(int index) { m_nMorphFormIndex = index; }

private:
    int m_nAttributeKey = 0;
    int m_nMorphFormIndex = 0;
};

// Boolean features: does the node have a trait. Archive: tested value.
class CBoolFeature : public CParserFeature {
    DECLARE_SERIAL(CBoolFeature)
public:
    CBoolFeature() = default;
    void Serialize(CArchive& ar) override;
    bool DependsOn(CFeature* other) override;
    int GetDomain() const override { return kFeatBoolean; }

    int GetTestedValue() const { return m_nTestedValue; }
    void SetTestedValue(int value) { m_nTestedValue = value; }

protected:
    // The shared dependency test; strictIsA makes the last clause always
    // require this tested value to be-a the other's.
    bool DependsOnBool(CFeature* other, bool strictIsA);

    int m_nTestedValue = 0;
};

// Some reading's category is-a the tested value; tested value 0 asks
// whether the path finds no node.
class CSyntpFeature : public CBoolFeature {
    DECLARE_SERIAL(CSyntpFeature)
public:
    CSyntpFeature() = default;
    int Evaluate(CParseState* state) override;
    bool DependsOn(CFeature* other) override;
    int GetKind() const override { return kFeatureKindSyntactic; }
};

// Some reading's lexeme id is-a the tested value.
class CClasspFeature : public CBoolFeature {
    DECLARE_SERIAL(CClasspFeature)
public:
    CClasspFeature() = default;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindLexClass; }

private:
    // Whether the lexeme id is-a the tested value (see the kept answers in
    // Feature.cpp).
    bool LexemeIsA(int lexemeId) const;
};

// Some morphological value (any key) is-a the tested value: the forms of the
// current reading, or of every reading when there is none.
class CMorphpFeature : public CBoolFeature {
    DECLARE_SERIAL(CMorphpFeature)
public:
    CMorphpFeature() = default;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindMorph; }
};

// The node has a property of the tested type.
class CProppFeature : public CBoolFeature {
    DECLARE_SERIAL(CProppFeature)
public:
    CProppFeature() = default;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindProperty; }
};

// Relation features over two nodes. Archive: second path.
class CTwoPathFeature : public CParserFeature {
    DECLARE_SERIAL(CTwoPathFeature)
public:
    CTwoPathFeature() = default;
    ~CTwoPathFeature() override;
    void Serialize(CArchive& ar) override;
    bool DependsOn(CFeature*) override { return false; }
    int GetKind() const override { return kFeatureKindRelation; }
    int GetDomain() const override { return kFeatBoolean; }

    CPath* GetSecondPath() const { return m_pSecondPath; }
    void SetSecondPath(CPath* path);

protected:
    // Resolves the first path, then the second; false when either node is missing.
    bool ResolveTwo(CParseState* state, CParseTree*& first, CParseTree*& second) const;

    CPath* m_pSecondPath = nullptr;  // owned
};

// Relation features over three nodes. Archive: third path.
class CThreePathFeature : public CTwoPathFeature {
    DECLARE_SERIAL(CThreePathFeature)
public:
    CThreePathFeature() = default;
    ~CThreePathFeature() override;
    void Serialize(CArchive& ar) override;

    CPath* GetThirdPath() const { return m_pThirdPath; }
    void SetThirdPath(CPath* path);

protected:
    CPath* m_pThirdPath = nullptr;  // owned
};

// The parser engine's features, owned. Archive: counted feature objects.
class CFeatureCont : public CObject {
    DECLARE_SERIAL(CFeatureCont)
public:
    CFeatureCont();
    ~CFeatureCont() override;
    CFeatureCont(const CFeatureCont&) = delete;
    CFeatureCont& operator=(const CFeatureCont&) = delete;
    void Serialize(CArchive& ar) override;

    // Appends a feature (taken over) and returns its slot.
    int Add(CFeature* feature);
    // Deletes every feature and empties the container.
    void Clear();
    const std::vector<CFeature*>& GetFeatures() const { return m_features; }

private:
    std::vector<CFeature*> m_features;  // owned; may hold null
};

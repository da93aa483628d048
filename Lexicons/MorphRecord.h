// CMorphRule and CPosMorphRecord: the category rule, variant tables,
// derivation rules and constraint rules of one morphology set.
#pragma once

#include <vector>

class CMorphInStream;
class CMorphOutStream;
class CParseTree;

// Key columns below this value are flex feature indexes; from it on they
// stand for a lex feature (column - kMorphLexColumn).
constexpr int kMorphLexColumn = 200;

// One mapping between value combinations: key rows (one value index per key
// column) and parallel output rows (one value id per output attribute).
struct CMorphRule {
    std::vector<int> m_keyColumns;
    std::vector<int> m_outputAttributes;
    std::vector<std::vector<int>> m_keyRows;
    std::vector<std::vector<int>> m_outputRows;
    bool m_generationOnly = false;  // not used when analysing

    // 0, or -1 when the stream failed.
    int Read(CMorphInStream& in);
    int Write(CMorphOutStream& out) const;
};

using MorphTable = std::vector<std::vector<int>>;

class CPosMorphRecord {
public:
    CPosMorphRecord() = default;
    virtual ~CPosMorphRecord() = default;

    // 0, or -1 when the stream failed.
    int Read(CMorphInStream& in);
    int Write(CMorphOutStream& out) const;

    // Category from the set's lex value indexes (by position in the lex list);
    // the default category when the rule has no usable key or no row matches.
    int GetCategory(const std::vector<int>& lexValues) const;
    // Appends the equivalent combinations of the first variant table whose
    // canonical row matches, each in the features' order; returns out.size().
    int GetVariants(const std::vector<int>& features, const std::vector<int>& values,
                    std::vector<std::vector<int>>& out) const;
    // First constraint rule matching the values: features outside its kept
    // list are dropped (analysis) or set to value index 0 (generation).
    // False, nothing changed, when no rule matches.
    bool CheckForm(std::vector<int>& features, std::vector<int>& values, bool analysis) const;
    // Analysis: appends the outputs of the first matching key row of every
    // derivation rule without the generation-only flag; true when any matched.
    bool DeriveAttributes(const std::vector<int>& features, const std::vector<int>& values,
                          const std::vector<int>& lexValues, std::vector<int>& attributes,
                          std::vector<int>& valueIds) const;
    // Generation: for every derivation rule, the first output row equal to the
    // node's values writes its key row into the value indexes of the key
    // columns' features (flex, or lex by feature index); true when any applied.
    bool ApplyRules(CParseTree* node, const std::vector<int>& features, std::vector<int>& values,
                    const std::vector<int>& lexFeatures, std::vector<int>& lexValues) const;
    // Replaces an equivalent combination by the canonical row of its table.
    void Canonicalize(const std::vector<int>& features, std::vector<int>& values) const;
    bool HasDerivationRules() const { return !m_derivationRules.empty(); }
    bool HasVariantTables() const { return !m_variantTables.empty(); }

    // ---- building (data tools and tests)
    void SetDefaultCategory(int category) { m_defaultCategory = category; }
    void SetCategoryRule(const CMorphRule& rule) { m_categoryRule = rule; }
    // Row 0: flex feature indexes; row 1: canonical values; rows 2...: variants.
    void AddVariantTable(const MorphTable& table) { m_variantTables.push_back(table); }
    void AddDerivationRule(const CMorphRule& rule) { m_derivationRules.push_back(rule); }
    void AddConstraintRule(const CMorphRule& rule) { m_constraintRules.push_back(rule); }
    int GetDefaultCategory() const { return m_defaultCategory; }

private:
    int m_defaultCategory = 0;
    CMorphRule m_categoryRule;
    std::vector<MorphTable> m_variantTables;
    std::vector<CMorphRule> m_derivationRules;
    std::vector<CMorphRule> m_constraintRules;
};

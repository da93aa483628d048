// CMorphFeatureDef and CMorphFeatureTables: the flex and lex features of the
// morphology sets and the bit layouts of their flex and lex codes.
#pragma once

#include "EngineUtils.h"

#include <memory>
#include <vector>

class CMorphInStream;
class CMorphOutStream;

// Largest number of sets and of members per set (signed 8-bit counts), and of
// values per feature (a 5-bit field).
constexpr int kMaxMorphSets = 127;
constexpr int kMaxMorphSetMembers = 127;
constexpr int kMaxMorphFeatureValues = 32;

// One feature: an attribute id and its value ids; a value is coded as its
// position in the list (its value index).
struct CMorphFeatureDef {
    int m_attribute = 0;
    std::vector<int> m_values;

    // Width of the feature's bit field: 0, 1, 2, 3, 4 or 5 bits for 0, up to
    // 2, 4, 8, 16 or more values.
    int GetBitWidth() const { return MorphBitWidth(static_cast<int>(m_values.size())); }
    static int MorphBitWidth(int valueCount);
};

class CMorphFeatureTables {
public:
    CMorphFeatureTables() = default;
    CMorphFeatureTables(CMorphFeatureTables&&) = default;
    CMorphFeatureTables& operator=(CMorphFeatureTables&&) = default;
    virtual ~CMorphFeatureTables() { DeleteLayouts(); }

    // ---- file sections; 0, or -1 when the stream failed or the data cannot
    // be represented (bad feature index, too many sets, members or values)
    int ReadFlexInfo(CMorphInStream& in);
    int WriteFlexInfo(CMorphOutStream& out) const;
    int ReadLexInfo(CMorphInStream& in);
    int WriteLexInfo(CMorphOutStream& out) const;

    // One layout per flex set and per lex set, field 0 in the highest bits.
    // Throws CStrException* when a set needs more than 32 bits.
    void BuildLayouts();
    void DeleteLayouts();

    // ---- codes (a set out of range gives empty lists and code 0)
    // Appends the value index of every field, then the set's members.
    void DecodeFlexCode(int set, int code, std::vector<int>& features, std::vector<int>& values) const;
    void DecodeLexCode(int set, int code, std::vector<int>& features, std::vector<int>& values) const;
    // ORs each value index, cut to its field's width, into place; returns the
    // number of fields of the set (0 for a set out of range).
    int EncodeFlexCode(int set, const std::vector<int>& values, int& code) const;

    // ---- sets
    int GetFlexSetCount() const { return static_cast<int>(m_flexSets.size()); }
    int GetLexSetCount() const { return static_cast<int>(m_lexSets.size()); }
    // Copies of the member lists; empty for a set out of range.
    std::vector<int> GetFlexSetFeatures(int set) const;
    std::vector<int> GetLexSetFeatures(int set) const;
    // The member lists themselves; empty for a set out of range.
    const std::vector<int>& FlexSetFeatures(int set) const;
    const std::vector<int>& LexSetFeatures(int set) const;
    // Member i of a flex set, -1 when out of range.
    int GetFlexSetMember(int set, int i) const;

    // ---- features (an index or value index out of range answers 0 or -1)
    int GetFlexFeatureCount() const { return static_cast<int>(m_flexFeatures.size()); }
    int GetLexFeatureCount() const { return static_cast<int>(m_lexFeatures.size()); }
    int GetFlexAttribute(int feature) const;
    int GetLexAttribute(int feature) const;
    int GetFlexValue(int feature, int valueIndex) const;
    int GetLexValue(int feature, int valueIndex) const;
    // Position of the value id in the feature's list, -1 when absent.
    int GetFlexValueIndex(int feature, int valueId) const;
    int GetLexValueIndex(int feature, int valueId) const;
    // First feature with the attribute, -1 when none.
    int FindFlexFeature(int attribute) const;
    int FindLexFeature(int attribute) const;

    // ---- building (data tools and tests); call BuildLayouts afterwards
    int AddFlexFeature(const CMorphFeatureDef& feature);
    // Members are flex feature indexes in field order; returns the set index.
    int AddFlexSet(const std::vector<int>& members);
    // Appends the features to the lex features; returns the set index.
    int AddLexSet(const std::vector<CMorphFeatureDef>& features);

private:
    static void Decode(const std::vector<std::unique_ptr<CBitFieldLayout>>& layouts,
                       const std::vector<std::vector<int>>& sets, int set, int code, std::vector<int>& features,
                       std::vector<int>& values);
    static const CMorphFeatureDef* Feature(const std::vector<CMorphFeatureDef>& list, int i);

    std::vector<CMorphFeatureDef> m_lexFeatures;
    std::vector<CMorphFeatureDef> m_flexFeatures;
    std::vector<std::unique_ptr<CBitFieldLayout>> m_flexLayouts;
    std::vector<std::unique_ptr<CBitFieldLayout>> m_lexLayouts;
    std::vector<std::vector<int>> m_flexSets;
    std::vector<std::vector<int>> m_lexSets;
};

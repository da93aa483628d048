// CMorphStore: the morphology store of one language ("EngMorph.dat",
// "PolMorph.dat"), which turns morphology-set, lex and flex codes into
// attribute values and the values of a node back into a flex code.
#pragma once

#include "MorphFeatureTables.h"
#include "MorphRecord.h"

#include <vector>

class CParseTree;

class CMorphStore {
public:
    CMorphStore() = default;
    virtual ~CMorphStore();

    // Reads the morphology file; returns 0. A file that cannot be opened
    // throws CFileException* (fileNotFound); a section that cannot be read
    // throws CStrException* with the section's message. On an error the store
    // keeps its previous contents.
    int Read(const char* path);
    // Writes the store in the same format. An uncreatable file throws
    // CFileException*; write errors throw CStrException*.
    void Write(const char* path) const;

    // Flex and lex value indexes of a word form of the set, each list with its
    // features (feature indexes).
    void DecodeCodes(int set, int flexCode, int lexCode, std::vector<int>& flexFeatures,
                     std::vector<int>& flexValues, std::vector<int>& lexFeatures, std::vector<int>& lexValues) const;
    void DecodeLexCode(int set, int lexCode, std::vector<int>& lexFeatures, std::vector<int>& lexValues) const;
    // Category id of the set for its lex values; 0 for a set without a record.
    int GetCategory(int set, const std::vector<int>& lexFeatures, const std::vector<int>& lexValues) const;

    int GetFlexAttribute(int feature) const { return m_tables.GetFlexAttribute(feature); }
    int GetLexAttribute(int feature) const { return m_tables.GetLexAttribute(feature); }
    int GetFlexValue(int feature, int valueIndex) const { return m_tables.GetFlexValue(feature, valueIndex); }
    int GetLexValue(int feature, int valueIndex) const { return m_tables.GetLexValue(feature, valueIndex); }
    int GetFlexValueIndex(int feature, int valueId) const { return m_tables.GetFlexValueIndex(feature, valueId); }
    int GetLexValueIndex(int feature, int valueId) const { return m_tables.GetLexValueIndex(feature, valueId); }
    int FindFlexFeature(int attribute) const { return m_tables.FindFlexFeature(attribute); }
    int FindLexFeature(int attribute) const { return m_tables.FindLexFeature(attribute); }

    // Equivalent flex value combinations (appended to out); returns out.size().
    int GetVariants(int set, const std::vector<int>& flexFeatures, const std::vector<int>& flexValues,
                    std::vector<std::vector<int>>& out) const;
    bool CheckForm(int set, std::vector<int>& flexFeatures, std::vector<int>& flexValues, bool analysis) const;
    bool DeriveAttributes(int set, const std::vector<int>& flexFeatures, const std::vector<int>& flexValues,
                          const std::vector<int>& lexFeatures, const std::vector<int>& lexValues,
                          std::vector<int>& attributes, std::vector<int>& valueIds) const;
    // Returns the number of fields of the set.
    int EncodeFlexCode(int set, const std::vector<int>& values, int& code) const {
        return m_tables.EncodeFlexCode(set, values, code);
    }
    // Flex code of the form that the node's attribute values describe; the
    // lex code is not used.
    int GetFormCode(int set, int lexCode, CParseTree* node) const;
    // The flex code of the alternative spelling of a form (the set's last
    // hidden feature at its second value); -1 when the set has no such
    // feature or the form is no preferred one.
    int GetAlternativeFormCode(int set, int flexCode) const;

    // Record of a set, null when the set has none.
    const CPosMorphRecord* GetRecord(int set) const;
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }

    // ---- building (data tools and tests)
    CMorphFeatureTables& GetTables() { return m_tables; }
    const CMorphFeatureTables& GetTables() const { return m_tables; }
    std::vector<CPosMorphRecord>& GetRecords() { return m_records; }

private:
    CMorphFeatureTables m_tables;
    std::vector<CPosMorphRecord> m_records;
    // Lists GetFormCode works in, kept between calls so that they are not
    // allocated anew.
    mutable struct {
        std::vector<int> flexFeatures, lexFeatures, flexValues, lexValues;
    } m_formScratch;
};

// Category id of a name (GetCategoryId), 0 for an empty or null name.
int MorphNameToId(const char* name);

// The morphology store: reading and writing the morphology file, decoding
// word-form codes and encoding the flex code of a node.
#include "MorphStore.h"

#include "CException.h"
#include "CategoryTable.h"
#include "MorphTextStream.h"
#include "ParseTree.h"
#include "StrException.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

// Keeps the feature tables and one record per morphology set, loads and saves both, and translates
// between codes and value indexes. Decoding and encoding go to the tables; categories, variants
// and form rules go to the set's record, and a set without one gets a neutral answer. GetFormCode
// joins the two: it turns a node's attribute values into value indexes, lets the record complete
// and normalize them, and has the tables pack the result. The set number indexes both the tables
// and the records, so the two must stay in the same order.
CMorphStore::~CMorphStore() {
    m_tables.DeleteLayouts();
    m_records.clear();
}

int CMorphStore::Read(const char* path) {
    std::ifstream file(path ? path : "", std::ios::binary);
    if (!file)
        AfxThrowFileException(CFileException::fileNotFound, errno, path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw new CStrException("blad podczas czytania fleks info");
    CMorphInStream in(text);

    // Filled aside so that a failed read leaves the store as it was.
    CMorphFeatureTables tables;
    // The sections follow each other without markers, so they must be read in the order in which
    // Write puts them out: flex, lex, records.
    if (tables.ReadFlexInfo(in) != 0)
        throw new CStrException("blad podczas czytania fleks info");
    if (tables.ReadLexInfo(in) != 0)
        throw new CStrException("blad podczas czytania lex info");
    // The layouts are not in the file but are derived from the sets just read. Building them can
    // throw, so it happens before the members are touched.
    tables.BuildLayouts();

    // Default category, category rule, tables, derivation and constraint rules.
    constexpr int kMinRecordNumbers = 9;
    // The smallest record takes 1 number for the default category, 5 for an empty category rule
    // and 3 for the counts of tables, derivation rules and constraint rules: 1 + 5 + 3 = 9.
    int count = 0;
    if (!in.ReadCount(count, kMinRecordNumbers))
        throw new CStrException("blad podczas czytania informacji o morfologi dla danych czesci mowy");
    std::vector<CPosMorphRecord> records(static_cast<size_t>(count));
    for (auto& r : records)
        if (r.Read(in) != 0)
            throw new CStrException("blad podczas czytania informacji o morfologi dla danych czesci mowy");

    // Nothing after this point reports an error, so tables and records are replaced together.
    // Pointers obtained earlier from GetRecord are no longer valid.
    m_tables = std::move(tables);
    m_records = std::move(records);
    return 0;
}

void CMorphStore::Write(const char* path) const {
    // An existing file is emptied as soon as it is opened, before anything is written.
    std::ofstream file(path ? path : "", std::ios::binary | std::ios::trunc);
    if (!file)
        AfxThrowFileException(CFileException::fileNotFound, errno, path);
    CMorphOutStream out(file);
    if (m_tables.WriteFlexInfo(out) != 0)
        throw new CStrException("Blad zapisu: flex");
    if (m_tables.WriteLexInfo(out) != 0)
        throw new CStrException("Blad zapisu lex");
    out.Write(static_cast<int>(m_records.size()));
    for (const auto& r : m_records)
        r.Write(out);
    // Pushes the buffered output to the file before the failure check.
    file.flush();
    if (out.Failed())
        throw new CStrException("Blad zapisu: %s", path);
}

void CMorphStore::DecodeCodes(int set, int flexCode, int lexCode, std::vector<int>& flexFeatures,
                              std::vector<int>& flexValues, std::vector<int>& lexFeatures,
                              std::vector<int>& lexValues) const {
    m_tables.DecodeFlexCode(set, flexCode, flexFeatures, flexValues);
    m_tables.DecodeLexCode(set, lexCode, lexFeatures, lexValues);
}

void CMorphStore::DecodeLexCode(int set, int lexCode, std::vector<int>& lexFeatures,
                                std::vector<int>& lexValues) const {
    m_tables.DecodeLexCode(set, lexCode, lexFeatures, lexValues);
}

// The pointer leads into m_records, so it holds only until that vector is replaced or grows.
const CPosMorphRecord* CMorphStore::GetRecord(int set) const {
    return set >= 0 && static_cast<size_t>(set) < m_records.size() ? &m_records[static_cast<size_t>(set)] : nullptr;
}

int CMorphStore::GetCategory(int set, const std::vector<int>&, const std::vector<int>& lexValues) const {
    const CPosMorphRecord* r = GetRecord(set);
    return r ? r->GetCategory(lexValues) : 0;
}

int CMorphStore::GetVariants(int set, const std::vector<int>& flexFeatures, const std::vector<int>& flexValues,
                             std::vector<std::vector<int>>& out) const {
    const CPosMorphRecord* r = GetRecord(set);
    // Without a record nothing is appended, and the count still includes what the caller already
    // had in out.
    return r ? r->GetVariants(flexFeatures, flexValues, out) : static_cast<int>(out.size());
}

bool CMorphStore::CheckForm(int set, std::vector<int>& flexFeatures, std::vector<int>& flexValues,
                            bool analysis) const {
    const CPosMorphRecord* r = GetRecord(set);
    return r && r->CheckForm(flexFeatures, flexValues, analysis);
}

bool CMorphStore::DeriveAttributes(int set, const std::vector<int>& flexFeatures,
                                   const std::vector<int>& flexValues, const std::vector<int>&,
                                   const std::vector<int>& lexValues, std::vector<int>& attributes,
                                   std::vector<int>& valueIds) const {
    const CPosMorphRecord* r = GetRecord(set);
    return r && r->DeriveAttributes(flexFeatures, flexValues, lexValues, attributes, valueIds);
}

// The steps depend on their order: look up the node's values, let the rules fill gaps, turn
// remaining gaps into 0, apply the constraints, canonicalize, encode. A set out of range has empty
// lists and ends with code 0. As the working lists belong to the store, two threads must not call
// this on the same store at once.
int CMorphStore::GetFormCode(int set, int, CParseTree* node) const {
    // The lists are kept between calls (CheckForm may change the features,
    // so they are copies of the set's).
    std::vector<int>& flexFeatures = m_formScratch.flexFeatures;
    std::vector<int>& lexFeatures = m_formScratch.lexFeatures;
    std::vector<int>& flexValues = m_formScratch.flexValues;
    std::vector<int>& lexValues = m_formScratch.lexValues;
    flexFeatures = m_tables.FlexSetFeatures(set);
    lexFeatures = m_tables.LexSetFeatures(set);
    flexValues.clear();
    lexValues.clear();
    for (int f : flexFeatures) {
        const int a = GetFlexAttribute(f);
        // -1 marks a gap: no node, a feature without an attribute, or a node value that is not in
        // the feature's list. ApplyRules may fill it.
        flexValues.push_back(node && a ? GetFlexValueIndex(f, node->GetMorphValue(a)) : -1);
    }
    for (int f : lexFeatures) {
        const int a = GetLexAttribute(f);
        lexValues.push_back(node && a ? GetLexValueIndex(f, node->GetMorphValue(a)) : -1);
    }
    const CPosMorphRecord* r = GetRecord(set);
    if (r && r->HasDerivationRules())
        r->ApplyRules(node, flexFeatures, flexValues, lexFeatures, lexValues);
    // This must come after ApplyRules, which recognizes gaps by their negative value, and before
    // encoding, where -1 cut to a 2-bit field would turn into 3.
    for (int& v : flexValues)
        if (v < 0)
            v = 0;
    if (r)
        r->CheckForm(flexFeatures, flexValues, false);
    // Runs after CheckForm because the values it sets to 0 may be what makes the form equal to a
    // variant row.
    if (r && r->HasVariantTables())
        r->Canonicalize(flexFeatures, flexValues);
    int code = 0;
    m_tables.EncodeFlexCode(set, flexValues, code);
    return code;
}

int CMorphStore::GetAlternativeFormCode(int set, int flexCode) const {
    std::vector<int> features;
    std::vector<int> values;
    m_tables.DecodeFlexCode(set, flexCode, features, values);
    // Counts down from the last feature; testing before the decrement keeps the unsigned index
    // from wrapping, also for an empty list.
    for (size_t i = features.size(); i-- > 0;) {
        if (GetFlexAttribute(features[i]) != 0)
            continue;
        // The last feature without an attribute decides alone; an earlier one is not tried. Values
        // {2, 0} with such a feature at the end become {2, 1}, while {2, 1} gives -1.
        if (i >= values.size() || values[i] != 0)
            return -1;
        values[i] = 1;
        int code = 0;
        m_tables.EncodeFlexCode(set, values, code);
        return code;
    }
    return -1;
}

int MorphNameToId(const char* name) {
    // Null and empty names are answered here, so GetCategoryId is called only with a non-empty
    // string.
    if (!name || !*name)
        return 0;
    return GetCategoryId(name);
}

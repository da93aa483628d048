// Morphology rules and the morphology record of one set: category, variants,
// derived attributes and feature constraints.
#include "MorphRecord.h"

#include "MorphTextStream.h"
#include "ParseTree.h"

#include <algorithm>

namespace {

// Loads and saves tables that map value combinations onto each other, and applies them in both
// directions. In a rule, key row r belongs to output row r: analysis goes from keys to outputs
// (DeriveAttributes), generation from outputs back to keys (ApplyRules). Variant tables and flex
// keys name their columns by feature index, so the helpers first look up where each feature sits
// and then compare the numbers found there. The readers take the items in exactly the order the
// writers put them, each list after its count, so the two sides must change together.
bool ReadList(CMorphInStream& in, std::vector<int>& list) {
    int n = 0;
    if (!in.ReadCount(n, 1))
        return false;
    list.resize(static_cast<size_t>(n));
    for (int& v : list)
        if (!in.Read(v))
            return false;
    return true;
}

// When this returns false, rows may be left partly filled; the callers give up at once and pass
// the failure on.
bool ReadRows(CMorphInStream& in, std::vector<std::vector<int>>& rows) {
    int n = 0;
    if (!in.ReadCount(n, 1))
        return false;
    rows.resize(static_cast<size_t>(n));
    for (auto& row : rows)
        if (!ReadList(in, row))
            return false;
    return true;
}

void WriteList(CMorphOutStream& out, const std::vector<int>& list) {
    out.Write(static_cast<int>(list.size()));
    for (int v : list)
        out.Write(v);
}

void WriteRows(CMorphOutStream& out, const std::vector<std::vector<int>>& rows) {
    out.Write(static_cast<int>(rows.size()));
    for (const auto& row : rows)
        WriteList(out, row);
}

// Flag, key columns, output attributes, key rows, output rows.
constexpr int kMinRuleNumbers = 5;

// Stops at the first rule that fails: the format holds counts but no separators, so the start of
// the next rule would be unknown.
bool ReadRules(CMorphInStream& in, std::vector<CMorphRule>& rules) {
    int n = 0;
    if (!in.ReadCount(n, kMinRuleNumbers))
        return false;
    rules.resize(static_cast<size_t>(n));
    for (auto& r : rules)
        if (r.Read(in) != 0)
            return false;
    return true;
}

void WriteRules(CMorphOutStream& out, const std::vector<CMorphRule>& rules) {
    out.Write(static_cast<int>(rules.size()));
    for (const auto& r : rules)
        r.Write(out);
}

// Finds the first occurrence, so a duplicate further on in the list has no effect.
int PositionOf(const std::vector<int>& list, int value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return static_cast<int>(i);
    return -1;
}

// For every feature its column in row 0 of a table; false when one has none.
bool MatchColumns(const MorphTable& table, const std::vector<int>& features, std::vector<int>& columns) {
    // With row 0 = {5, 3} and features {3, 5} the columns become {1, 0}. Table columns for
    // features that were not asked for are ignored.
    columns.clear();
    if (table.empty())
        return false;
    for (int f : features) {
        const int c = PositionOf(table[0], f);
        if (c < 0)
            return false;
        columns.push_back(c);
    }
    return true;
}

// Whether the row holds the values at the columns (values in feature order).
bool RowEquals(const std::vector<int>& row, const std::vector<int>& columns, const std::vector<int>& values) {
    // The size checks come before row[c] is read, so a short row or a short value list counts as
    // unequal. Without columns the answer is true.
    for (size_t i = 0; i < columns.size(); ++i) {
        const size_t c = static_cast<size_t>(columns[i]);
        if (c >= row.size() || i >= values.size() || row[c] != values[i])
            return false;
    }
    return true;
}

// The row rearranged into feature order; false when it is too short.
bool Rearrange(const std::vector<int>& row, const std::vector<int>& columns, std::vector<int>& out) {
    // With columns {1, 0} the row {2, 1} comes out as {1, 2}. After a false return, out holds only
    // the part copied so far.
    out.clear();
    for (int c : columns) {
        if (static_cast<size_t>(c) >= row.size())
            return false;
        out.push_back(row[static_cast<size_t>(c)]);
    }
    return true;
}

// Value of a flex key column (a flex feature index) in the current values.
bool FlexValue(int column, const std::vector<int>& features, const std::vector<int>& values, int& value) {
    // features and values run in parallel. A feature that CheckForm dropped in analysis is not
    // found here, so a key row that asks for it cannot match.
    const int p = PositionOf(features, column);
    if (p < 0 || static_cast<size_t>(p) >= values.size())
        return false;
    value = values[static_cast<size_t>(p)];
    return true;
}

// Whether a key row matches on every key column; lex columns are positions
// in the set's lex list (analysis).
bool KeyRowMatches(const CMorphRule& rule, const std::vector<int>& row, const std::vector<int>& features,
                   const std::vector<int>& values, const std::vector<int>& lexValues) {
    // A longer row is accepted and its surplus numbers are not compared. A rule without key
    // columns matches on any row.
    if (row.size() < rule.m_keyColumns.size())
        return false;
    for (size_t k = 0; k < rule.m_keyColumns.size(); ++k) {
        const int c = rule.m_keyColumns[k];
        int v = 0;
        // Column 4 is a feature index to be searched for in features, while column 203 means
        // position 3 of lexValues, with no search.
        if (c < kMorphLexColumn) {
            if (!FlexValue(c, features, values, v))
                return false;
        } else {
            const size_t p = static_cast<size_t>(c - kMorphLexColumn);
            if (p >= lexValues.size())
                return false;
            v = lexValues[p];
        }
        if (v != row[k])
            return false;
    }
    return true;
}

} // namespace

int CMorphRule::Read(CMorphInStream& in) {
    if (!in.ReadFlag(m_generationOnly) || !ReadList(in, m_keyColumns) || !ReadList(in, m_outputAttributes) ||
        !ReadRows(in, m_keyRows) || !ReadRows(in, m_outputRows))
        return -1;
    return 0;
}

int CMorphRule::Write(CMorphOutStream& out) const {
    out.WriteFlag(m_generationOnly);
    WriteList(out, m_keyColumns);
    WriteList(out, m_outputAttributes);
    WriteRows(out, m_keyRows);
    WriteRows(out, m_outputRows);
    return out.Failed() ? -1 : 0;
}

int CPosMorphRecord::Read(CMorphInStream& in) {
    if (!in.Read(m_defaultCategory) || m_categoryRule.Read(in) != 0)
        return -1;
    int tables = 0;
    if (!in.ReadCount(tables, 1))
        return -1;
    m_variantTables.resize(static_cast<size_t>(tables));
    for (auto& t : m_variantTables)
        if (!ReadRows(in, t))
            return -1;
    if (!ReadRules(in, m_derivationRules) || !ReadRules(in, m_constraintRules))
        return -1;
    return 0;
}

int CPosMorphRecord::Write(CMorphOutStream& out) const {
    out.Write(m_defaultCategory);
    m_categoryRule.Write(out);
    out.Write(static_cast<int>(m_variantTables.size()));
    for (const auto& t : m_variantTables)
        WriteRows(out, t);
    WriteRules(out, m_derivationRules);
    WriteRules(out, m_constraintRules);
    return out.Failed() ? -1 : 0;
}

// Uses only the first key column and the first number of each row. That column is a plain position
// in lexValues, without the kMorphLexColumn offset of the derivation rules. With key column 1, key
// rows {0} and {2}, output rows {10} and {11} and lexValues {5, 2}, row 1 matches and the category
// is 11.
int CPosMorphRecord::GetCategory(const std::vector<int>& lexValues) const {
    const CMorphRule& r = m_categoryRule;
    if (r.m_keyColumns.empty() || r.m_keyRows.empty() || r.m_keyColumns[0] < 0)
        return m_defaultCategory;
    const size_t p = static_cast<size_t>(r.m_keyColumns[0]);
    if (p >= lexValues.size())
        return m_defaultCategory;
    for (size_t i = 0; i < r.m_keyRows.size(); ++i) {
        const auto& row = r.m_keyRows[i];
        if (!row.empty() && row[0] == lexValues[p]) {
            if (i < r.m_outputRows.size() && !r.m_outputRows[i].empty())
                return r.m_outputRows[i][0];
            // The first matching row decides even when it has no output; a later row with the same
            // key is not tried.
            return m_defaultCategory;
        }
    }
    return m_defaultCategory;
}

int CPosMorphRecord::GetVariants(const std::vector<int>& features, const std::vector<int>& values,
                                 std::vector<std::vector<int>>& out) const {
    std::vector<int> columns, row;
    for (const auto& table : m_variantTables) {
        // A usable table needs at least the feature row and the canonical row. The values must
        // equal the canonical row, so a form given as one of the variants finds nothing here
        // unless Canonicalize ran on it first.
        if (table.size() < 2 || !MatchColumns(table, features, columns) || !RowEquals(table[1], columns, values))
            continue;
        // The canonical row itself is not appended, and a variant row too short for the columns is
        // skipped.
        for (size_t r = 2; r < table.size(); ++r)
            if (Rearrange(table[r], columns, row))
                out.push_back(row);
        // Only one table contributes, even if a later one has the same canonical row.
        break;
    }
    return static_cast<int>(out.size());
}

// Works the opposite way to GetVariants: it looks for the values among rows 2 and up and puts row
// 1 in their place. The first replacement ends the search, so the result is not run through the
// remaining tables.
void CPosMorphRecord::Canonicalize(const std::vector<int>& features, std::vector<int>& values) const {
    std::vector<int> columns, row;
    for (const auto& table : m_variantTables) {
        if (table.size() < 2 || !MatchColumns(table, features, columns))
            continue;
        // This goes on to the next table instead of returning, because the same values may be a
        // variant there.
        if (RowEquals(table[1], columns, values))
            continue;  // already canonical for this table
        for (size_t r = 2; r < table.size(); ++r) {
            if (RowEquals(table[r], columns, values) && Rearrange(table[1], columns, row)) {
                values = row;
                return;
            }
        }
    }
}

// Uses only the first key row and the first output row of a rule; the output row lists feature
// indexes, not values. With features {3, 5, 7}, values {1, 2, 4} and a rule for feature 3 = 1 that
// keeps {3, 7}, analysis leaves features {3, 7} with values {1, 4}, while generation keeps all
// three features with values {1, 0, 4}.
bool CPosMorphRecord::CheckForm(std::vector<int>& features, std::vector<int>& values, bool analysis) const {
    for (const CMorphRule& rule : m_constraintRules) {
        if (rule.m_keyRows.empty())
            continue;
        const auto& key = rule.m_keyRows[0];
        if (key.size() < rule.m_keyColumns.size())
            continue;
        bool match = true;
        for (size_t k = 0; k < rule.m_keyColumns.size() && match; ++k) {
            int v = 0;
            // A key feature missing from the list counts as a mismatch. A rule with a key row but
            // no key columns matches every form.
            match = FlexValue(rule.m_keyColumns[k], features, values, v) && v == key[k];
        }
        if (!match)
            continue;
        static const std::vector<int> kNone;
        // Without an output row nothing is kept: analysis then empties both lists and generation
        // sets every value to 0.
        const auto& kept = rule.m_outputRows.empty() ? kNone : rule.m_outputRows[0];
        std::vector<int> newFeatures, newValues;
        for (size_t i = 0; i < features.size(); ++i) {
            const int v = i < values.size() ? values[i] : 0;
            if (PositionOf(kept, features[i]) >= 0) {
                newFeatures.push_back(features[i]);
                newValues.push_back(v);
            } else if (!analysis) {
                // The feature keeps its place because EncodeFlexCode assigns values to fields by
                // position; dropping it would shift all later values into the wrong fields.
                newFeatures.push_back(features[i]);
                newValues.push_back(0);
            }
        }
        features = std::move(newFeatures);
        values = std::move(newValues);
        return true;
    }
    return false;
}

// Each rule is tested against the same input values, so the output of one rule does not influence
// the next. attributes and valueIds grow in step, one entry each per output.
bool CPosMorphRecord::DeriveAttributes(const std::vector<int>& features, const std::vector<int>& values,
                                       const std::vector<int>& lexValues, std::vector<int>& attributes,
                                       std::vector<int>& valueIds) const {
    bool any = false;
    for (const CMorphRule& rule : m_derivationRules) {
        if (rule.m_generationOnly)
            continue;
        for (size_t r = 0; r < rule.m_keyRows.size(); ++r) {
            if (!KeyRowMatches(rule, rule.m_keyRows[r], features, values, lexValues))
                continue;
            if (r < rule.m_outputRows.size()) {
                const auto& out = rule.m_outputRows[r];
                for (size_t a = 0; a < rule.m_outputAttributes.size() && a < out.size(); ++a) {
                    attributes.push_back(rule.m_outputAttributes[a]);
                    valueIds.push_back(out[a]);
                }
            }
            // A matching row counts as a hit even if it has no output row, and it ends the search
            // within this rule.
            any = true;
            break;
        }
    }
    return any;
}

// Unlike analysis, this also uses the generation-only rules. Values filled in by one rule are seen
// by the rules after it, so the order of the rules matters. A negative value index means the node
// lacks that value.
bool CPosMorphRecord::ApplyRules(CParseTree* node, const std::vector<int>& features, std::vector<int>& values,
                                 const std::vector<int>& lexFeatures, std::vector<int>& lexValues) const {
    if (!node)
        return false;
    bool any = false;
    for (const CMorphRule& rule : m_derivationRules) {
        // What the node holds for the rule's output attributes, in the same order as the numbers
        // of an output row.
        std::vector<int> nodeValues;
        for (int a : rule.m_outputAttributes)
            nodeValues.push_back(node->GetMorphValue(a));
        // The value slot of key column k ("" when the set has no such feature).
        auto slot = [&](size_t k) -> int* {
            const int c = rule.m_keyColumns[k];
            // A lex column is a position in the set's lex list, as when
            // analysing: every set has lex features of its own, so a
            // feature index would only fit the first set.
            const bool lex = c >= kMorphLexColumn;
            const int p = lex ? c - kMorphLexColumn : PositionOf(features, c);
            std::vector<int>& target = lex ? lexValues : values;
            return p >= 0 && static_cast<size_t>(p) < target.size() ? &target[static_cast<size_t>(p)] : nullptr;
        };
        // Of the rows that give the node's derived values, the first that also
        // agrees with the key values the node already has: a plural noun
        // whose derived gender a singular row also gives stays plural.
        // Without such a row the first matching row only fills the key
        // values the node lacks.
        int chosen = -1;
        bool agreed = false;
        // Say rows 0 and 1 both give the node's output, with keys {0, 1} and {1, 1}. For values
        // {1, -1} the first pass rejects row 0 and picks row 1, giving {1, 1}. For {2, -1} neither
        // row agrees, so the second pass takes row 0 and fills only the gap, giving {2, 1}.
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (size_t r = 0; r < rule.m_outputRows.size() && r < rule.m_keyRows.size(); ++r) {
                const auto& out = rule.m_outputRows[r];
                // Surplus numbers in an output row are ignored. For a rule without output
                // attributes every row passes this test.
                if (out.size() < nodeValues.size() || !std::equal(nodeValues.begin(), nodeValues.end(), out.begin()))
                    continue;
                const auto& key = rule.m_keyRows[r];
                bool agrees = true;
                // The second pass skips this loop, so agrees stays true and the output alone
                // decides.
                for (size_t k = 0; pass == 0 && k < rule.m_keyColumns.size() && k < key.size(); ++k)
                    if (int* v = slot(k); v && *v >= 0 && *v != key[k])
                        agrees = false;
                if (agrees) {
                    chosen = static_cast<int>(r);
                    agreed = pass == 0;
                    break;
                }
            }
        }
        if (chosen < 0)
            continue;
        const auto& key = rule.m_keyRows[static_cast<size_t>(chosen)];
        for (size_t k = 0; k < rule.m_keyColumns.size() && k < key.size(); ++k)
            if (int* v = slot(k); v && (agreed || *v < 0))
                *v = key[k];
        any = true;
    }
    return any;
}

// Flex and lex features of the morphology sets, their file sections and the
// bit layouts of their codes.
#include "MorphFeatureTables.h"

#include "MorphTextStream.h"
#include "StrException.h"

// Holds the flex and lex features with the sets that group them, and turns a set's packed integer
// code into value indices and, for flex, back. The Read methods or the Add methods fill the
// features and sets. BuildLayouts then derives one bit layout per set, which the decoders and the
// flex encoder use, so it must run again after features or sets change. Flex sets refer by index
// to a shared feature list, while each lex set gets features of its own. Look-ups by index are
// range-checked and answer with an empty or neutral value instead of failing.
int CMorphFeatureDef::MorphBitWidth(int valueCount) {
    if (valueCount <= 0)
        return 0;
    // A lone value still takes one bit. Widths are rounded up to hold the highest index: 5 values
    // have indices 0 to 4 and need 3 bits.
    if (valueCount <= 2)
        return 1;
    if (valueCount <= 4)
        return 2;
    if (valueCount <= 8)
        return 3;
    if (valueCount <= 16)
        return 4;
    // Five bits number at most 32 values, indices 0 to 31.
    return 5;
}

namespace {

// Attribute id, value count, value ids.
bool ReadFeature(CMorphInStream& in, CMorphFeatureDef& f) {
    // False leaves f partly filled, so callers drop the whole section on failure.
    int count = 0;
    // The count is checked before it sizes the vector, so a damaged file cannot ask for a huge
    // allocation.
    if (!in.Read(f.m_attribute) || !in.ReadCount(count, 1) || count > kMaxMorphFeatureValues)
        return false;
    f.m_values.resize(static_cast<size_t>(count));
    for (int& v : f.m_values)
        if (!in.Read(v))
            return false;
    return true;
}

// Writes the fields in the order ReadFeature takes them: attribute, count, values.
void WriteFeature(CMorphOutStream& out, const CMorphFeatureDef& f) {
    out.Write(f.m_attribute);
    out.Write(static_cast<int>(f.m_values.size()));
    for (int v : f.m_values)
        out.Write(v);
}

// Gives each member one field, in member order, so field i of the layout belongs to member i of
// the set. kind and set serve only the error text.
std::unique_ptr<CBitFieldLayout> LayoutOf(const std::vector<CMorphFeatureDef>& features,
                                         const std::vector<int>& members, const char* kind, size_t set) {
    std::vector<int> widths;
    int total = 0;
    for (int m : members) {
        // A member below 0 takes a field of no bits.
        const int w = m >= 0 && static_cast<size_t>(m) < features.size() ? features[static_cast<size_t>(m)].GetBitWidth() : 0;
        widths.push_back(w);
        total += w;
    }
    // Codes are 32-bit integers, so a wider set cannot be packed. For example, seven members of 5
    // bits need 35 and are refused. The exception is thrown as a pointer, which the catcher has to
    // delete.
    if (total > 32)
        throw new CStrException("morphology %s set %zu needs %d bits, more than 32", kind, set, total);
    return std::make_unique<CBitFieldLayout>(widths);
}

} // namespace

// Reads the shared feature list, then the sets of indices into it. Everything goes into locals
// first, so a return of -1 leaves the present tables untouched. The layouts are not rebuilt here.
int CMorphFeatureTables::ReadFlexInfo(CMorphInStream& in) {
    std::vector<CMorphFeatureDef> features;
    std::vector<std::vector<int>> sets;
    int n = 0;
    if (!in.ReadCount(n, 2))
        return -1;
    features.resize(static_cast<size_t>(n));
    for (auto& f : features)
        if (!ReadFeature(in, f))
            return -1;
    int s = 0;
    if (!in.ReadCount(s, 1) || s > kMaxMorphSets)
        return -1;
    sets.resize(static_cast<size_t>(s));
    for (auto& set : sets) {
        int m = 0;
        if (!in.ReadCount(m, 1) || m > kMaxMorphSetMembers)
            return -1;
        set.resize(static_cast<size_t>(m));
        for (int& member : set)
            // Members below 0 are kept as fields without bits; members past
            // the feature list are damage.
            if (!in.Read(member) || member >= n)
                return -1;
    }
    m_flexFeatures = std::move(features);
    m_flexSets = std::move(sets);
    return 0;
}

// Mirrors the order of ReadFlexInfo. Members below 0 are written as they stand, and stream errors
// are looked at once, at the end.
int CMorphFeatureTables::WriteFlexInfo(CMorphOutStream& out) const {
    out.Write(static_cast<int>(m_flexFeatures.size()));
    for (const auto& f : m_flexFeatures)
        WriteFeature(out, f);
    out.Write(static_cast<int>(m_flexSets.size()));
    for (const auto& set : m_flexSets) {
        out.Write(static_cast<int>(set.size()));
        for (int m : set)
            out.Write(m);
    }
    return out.Failed() ? -1 : 0;
}

// Here the features are stored inside their sets, with no shared list before them. As in
// ReadFlexInfo, the tables are replaced only after the whole section has been read.
int CMorphFeatureTables::ReadLexInfo(CMorphInStream& in) {
    std::vector<CMorphFeatureDef> features;
    std::vector<std::vector<int>> sets;
    int s = 0;
    if (!in.ReadCount(s, 1) || s > kMaxMorphSets)
        return -1;
    sets.resize(static_cast<size_t>(s));
    for (auto& set : sets) {
        int f = 0;
        if (!in.ReadCount(f, 2) || f > kMaxMorphSetMembers)
            return -1;
        for (int i = 0; i < f; ++i) {
            CMorphFeatureDef def;
            if (!ReadFeature(in, def))
                return -1;
            // Features are numbered on through all sets: sets of 2 and 3 features get the members
            // {0, 1} and {2, 3, 4}. The index is taken before the push, while size() is still the
            // new feature's position.
            set.push_back(static_cast<int>(features.size()));
            features.push_back(std::move(def));
        }
    }
    m_lexFeatures = std::move(features);
    m_lexSets = std::move(sets);
    return 0;
}

int CMorphFeatureTables::WriteLexInfo(CMorphOutStream& out) const {
    out.Write(static_cast<int>(m_lexSets.size()));
    for (const auto& set : m_lexSets) {
        out.Write(static_cast<int>(set.size()));
        for (int m : set) {
            const CMorphFeatureDef* f = Feature(m_lexFeatures, m);
            // A member without a feature is written as a default one, so that the number of
            // features still matches the count written before them.
            WriteFeature(out, f ? *f : CMorphFeatureDef{});
        }
    }
    return out.Failed() ? -1 : 0;
}

// Both lists are built aside and swapped in last, so when LayoutOf throws, the former layouts stay
// in place.
void CMorphFeatureTables::BuildLayouts() {
    std::vector<std::unique_ptr<CBitFieldLayout>> flex, lex;
    for (size_t i = 0; i < m_flexSets.size(); ++i)
        flex.push_back(LayoutOf(m_flexFeatures, m_flexSets[i], "flex", i));
    for (size_t i = 0; i < m_lexSets.size(); ++i)
        lex.push_back(LayoutOf(m_lexFeatures, m_lexSets[i], "lex", i));
    m_flexLayouts = std::move(flex);
    m_lexLayouts = std::move(lex);
}

// Without layouts the decoders append nothing and EncodeFlexCode gives code 0 and returns 0, until
// BuildLayouts runs again.
void CMorphFeatureTables::DeleteLayouts() {
    m_flexLayouts.clear();
    m_lexLayouts.clear();
}

// Appends to both vectors without clearing them, so a caller can gather several codes. The values
// are indices into each feature's value list, not value ids; GetFlexValue and GetLexValue
// translate them.
void CMorphFeatureTables::Decode(const std::vector<std::unique_ptr<CBitFieldLayout>>& layouts,
                                 const std::vector<std::vector<int>>& sets, int set, int code,
                                 std::vector<int>& features, std::vector<int>& values) {
    // A set added after the last BuildLayouts has no layout yet and decodes to nothing.
    if (set < 0 || static_cast<size_t>(set) >= sets.size() || static_cast<size_t>(set) >= layouts.size())
        return;
    const CBitFieldLayout& layout = *layouts[static_cast<size_t>(set)];
    for (int i = 0; i < layout.GetFieldCount(); ++i)
        values.push_back(layout.Extract(static_cast<signed char>(i), code));
    const auto& members = sets[static_cast<size_t>(set)];
    features.insert(features.end(), members.begin(), members.end());
}

void CMorphFeatureTables::DecodeFlexCode(int set, int code, std::vector<int>& features,
                                         std::vector<int>& values) const {
    Decode(m_flexLayouts, m_flexSets, set, code, features, values);
}

void CMorphFeatureTables::DecodeLexCode(int set, int code, std::vector<int>& features,
                                        std::vector<int>& values) const {
    Decode(m_lexLayouts, m_lexSets, set, code, features, values);
}

// Packs value indices, given in member order, into one code. Surplus values are ignored and
// missing ones leave their fields 0; the return is the layout's field count either way, or 0 for a
// set without a layout.
int CMorphFeatureTables::EncodeFlexCode(int set, const std::vector<int>& values, int& code) const {
    code = 0;
    if (set < 0 || static_cast<size_t>(set) >= m_flexLayouts.size())
        return 0;
    const CBitFieldLayout& layout = *m_flexLayouts[static_cast<size_t>(set)];
    const int fields = layout.GetFieldCount();
    unsigned int word = 0;
    for (int i = 0; i < fields && static_cast<size_t>(i) < values.size(); ++i) {
        // Cut to the field so that an out-of-range index cannot spoil the
        // neighbouring fields.
        const int shift = layout.GetShift(static_cast<signed char>(i));
        // Shifting a 32-bit value by 32 or more is undefined in C++, so this test has to come
        // before the shift.
        if (shift >= 32)
            continue;  // a field of no bits above all others
        const unsigned int shifted = static_cast<unsigned int>(values[static_cast<size_t>(i)]) << shift;
        // The mask is already in the field's position. With a 2-bit field at shift 3, the index 5
        // becomes 40, and 40 & 24 leaves 8, which is index 1 in that field.
        word |= shifted & static_cast<unsigned int>(layout.GetMask(i));
    }
    code = static_cast<int>(word);
    return fields;
}

std::vector<int> CMorphFeatureTables::GetFlexSetFeatures(int set) const { return FlexSetFeatures(set); }

std::vector<int> CMorphFeatureTables::GetLexSetFeatures(int set) const { return LexSetFeatures(set); }

// Returns a reference, unlike GetFlexSetFeatures, which copies. It must not be held across
// AddFlexSet or ReadFlexInfo, which may move or replace the sets. The static empty list keeps the
// reference valid for an unknown set.
const std::vector<int>& CMorphFeatureTables::FlexSetFeatures(int set) const {
    static const std::vector<int> kNone;
    if (set < 0 || static_cast<size_t>(set) >= m_flexSets.size())
        return kNone;
    return m_flexSets[static_cast<size_t>(set)];
}

const std::vector<int>& CMorphFeatureTables::LexSetFeatures(int set) const {
    static const std::vector<int> kNone;
    if (set < 0 || static_cast<size_t>(set) >= m_lexSets.size())
        return kNone;
    return m_lexSets[static_cast<size_t>(set)];
}

// A result of -1 means no such member, but a stored member may itself be below 0; the look-ups by
// feature index treat both as no feature.
int CMorphFeatureTables::GetFlexSetMember(int set, int i) const {
    if (set < 0 || static_cast<size_t>(set) >= m_flexSets.size())
        return -1;
    const auto& members = m_flexSets[static_cast<size_t>(set)];
    return i >= 0 && static_cast<size_t>(i) < members.size() ? members[static_cast<size_t>(i)] : -1;
}

// The pointer goes into the vector, so it holds only until the list grows or is replaced.
const CMorphFeatureDef* CMorphFeatureTables::Feature(const std::vector<CMorphFeatureDef>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

namespace {

// The 0 returned for a missing feature or index looks the same as a stored value id of 0.
int ValueAt(const CMorphFeatureDef* f, int valueIndex) {
    if (!f || valueIndex < 0 || static_cast<size_t>(valueIndex) >= f->m_values.size())
        return 0;
    return f->m_values[static_cast<size_t>(valueIndex)];
}

// Returns -1 when absent, because 0 is a valid index. The first match wins if an id is repeated.
int IndexOf(const CMorphFeatureDef* f, int valueId) {
    if (!f)
        return -1;
    for (size_t i = 0; i < f->m_values.size(); ++i)
        if (f->m_values[i] == valueId)
            return static_cast<int>(i);
    return -1;
}

// The lowest index wins. Lex features are not merged across sets, so an attribute used in several
// sets is found only at its first place.
int FindByAttribute(const std::vector<CMorphFeatureDef>& list, int attribute) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].m_attribute == attribute)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int CMorphFeatureTables::GetFlexAttribute(int feature) const {
    const CMorphFeatureDef* f = Feature(m_flexFeatures, feature);
    return f ? f->m_attribute : 0;
}

int CMorphFeatureTables::GetLexAttribute(int feature) const {
    const CMorphFeatureDef* f = Feature(m_lexFeatures, feature);
    return f ? f->m_attribute : 0;
}

int CMorphFeatureTables::GetFlexValue(int feature, int valueIndex) const {
    return ValueAt(Feature(m_flexFeatures, feature), valueIndex);
}

int CMorphFeatureTables::GetLexValue(int feature, int valueIndex) const {
    return ValueAt(Feature(m_lexFeatures, feature), valueIndex);
}

int CMorphFeatureTables::GetFlexValueIndex(int feature, int valueId) const {
    return IndexOf(Feature(m_flexFeatures, feature), valueId);
}

int CMorphFeatureTables::GetLexValueIndex(int feature, int valueId) const {
    return IndexOf(Feature(m_lexFeatures, feature), valueId);
}

int CMorphFeatureTables::FindFlexFeature(int attribute) const { return FindByAttribute(m_flexFeatures, attribute); }

int CMorphFeatureTables::FindLexFeature(int attribute) const { return FindByAttribute(m_lexFeatures, attribute); }

// The returned index is what AddFlexSet expects as a member.
int CMorphFeatureTables::AddFlexFeature(const CMorphFeatureDef& feature) {
    m_flexFeatures.push_back(feature);
    return static_cast<int>(m_flexFeatures.size()) - 1;
}

// Members are stored unchecked; LayoutOf gives those outside the feature list a field of no bits.
int CMorphFeatureTables::AddFlexSet(const std::vector<int>& members) {
    m_flexSets.push_back(members);
    return static_cast<int>(m_flexSets.size()) - 1;
}

// Appends copies of the features and makes a set of their new indices: with 4 lex features
// present, adding 2 gives the members {4, 5}.
int CMorphFeatureTables::AddLexSet(const std::vector<CMorphFeatureDef>& features) {
    std::vector<int> members;
    for (const auto& f : features) {
        members.push_back(static_cast<int>(m_lexFeatures.size()));
        m_lexFeatures.push_back(f);
    }
    m_lexSets.push_back(members);
    return static_cast<int>(m_lexSets.size()) - 1;
}

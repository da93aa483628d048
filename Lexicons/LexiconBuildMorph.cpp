// CLexiconMorphDescription: the parser of morph.txt and the build of the
// morphology store from it.
#include "LexiconBuildMorph.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ModuleCategoryTables.h"
#include "StrException.h"

#include <fstream>
#include <iterator>
#include <map>

// Turns the line-based text of a morphology description into the set descriptions and the matching
// feature tables and rule records of the morphology store. Parse empties the object and runs a
// Parser over the text; Run joins continued lines, splits them into tokens and passes each
// non-empty list to Line, which picks the handler by keyword. A set line opens a set, feature
// lines extend it, rule lines fill a record, and the end line commits the set to the store. Names
// become category ids here, where 0 means unknown, and the parser reports errors by throwing a
// CStrException pointer.
int LexiconBuildCategoryId(const std::string& name)
{
    if (name.empty())
        return 0;
    // The general category table is asked first, so a name found in both places gets its id from
    // there and not from the module tables.
    const int id = GetCategoryId(name.c_str());
    if (id != ID_ERROR)
        return id;
    return FindModuleCategoryId(name.c_str());
}

// Goes the other way from id to name, with the module tables asked first. An id without a name
// still gives printable text: 12345 would become "?12345".
std::string LexiconBuildCategoryName(int id)
{
    if (const char* name = FindModuleCategoryName(id))
        return name;
    CString name = GetCategoryName(id);
    std::string text = static_cast<const char*>(name);
    // ID_ERROR itself keeps the text "ERROR!"; for other ids that text means that the look-up
    // failed.
    if (text == "ERROR!" && id != ID_ERROR)
        return "?" + std::to_string(id);
    return text;
}

// ---- features and sets ----

int CMorphFeatureDesc::FindValue(const std::string& name) const
{
    // The spelling used in the description wins. Only when no spelling matches are names compared
    // by category id, so that another name of the same category also finds the value.
    for (size_t i = 0; i < m_valueNames.size(); ++i)
        if (m_valueNames[i] == name)
            return static_cast<int>(i);
    // The ids of hidden values are plain numbers from 1 up, so comparing a category id with them
    // could match an unrelated value.
    if (m_hidden)
        return -1;
    const int id = LexiconBuildCategoryId(name);
    if (id == 0)
        return -1;
    for (size_t i = 0; i < m_valueIds.size(); ++i)
        if (m_valueIds[i] == id)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Returns a position in the list, or -1. It tries the spelling first and the attribute id second,
// as FindValue does for values; a '*' name can match by spelling only, because hidden features
// have no category id.
int FindFeature(const std::vector<CMorphFeatureDesc>& list, const std::string& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].m_name == name)
            return static_cast<int>(i);
    if (name.empty() || name[0] == '*')
        return -1;
    const int id = LexiconBuildCategoryId(name);
    if (id == 0)
        return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].m_hidden && list[i].m_attribute == id)
            return static_cast<int>(i);
    return -1;
}

// Packs value indexes, not category ids, into one number. With shifts 3 and 0 the values {1, 2}
// give 1 << 3 | 2 = 10. Nothing is masked, so each index must fit its field; a value list shorter
// than the feature list leaves the remaining fields 0.
int Encode(const std::vector<CMorphFeatureDesc>& list, const std::vector<int>& values)
{
    int code = 0;
    for (size_t i = 0; i < list.size() && i < values.size(); ++i)
        code |= values[i] << list[i].m_shift;
    return code;
}

// Widths and shifts of the fields, field 0 in the highest bits; the total.
int Lay(std::vector<CMorphFeatureDesc>& list)
{
    int total = 0;
    for (auto& f : list) {
        f.m_width = CMorphFeatureDef::MorphBitWidth(static_cast<int>(f.m_valueIds.size()));
        total += f.m_width;
    }
    // The shift starts at the total and drops by each width in turn: widths 2, 3 and 1 give total
    // 6 and shifts 4, 1 and 0.
    int shift = total;
    for (auto& f : list) {
        shift -= f.m_width;
        f.m_shift = shift;
    }
    return total;
}

// Splits at spaces and tabs only, so separators such as "->", ":" and "|" must stand apart from
// their neighbours: "a|b" is one token. A '#' ends the line even inside a word, and "a#b" gives
// just "a".
std::vector<std::string> Tokenize(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == '#')
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '#')
            ++j;
        tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// Accepts unsigned decimal digits only. The limit of nine digits keeps the largest result,
// 999999999, inside a 32-bit int, so the multiplication cannot overflow. On a false return the
// value may hold the digits read so far.
bool ParseInt(const std::string& s, int& value)
{
    if (s.empty() || s.size() > 9)
        return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

// The result is the position within this set, which is what the encoders expect; the index of the
// feature in the store is a different number, kept in m_featureIndex.
int CMorphSetDesc::FindFlex(const std::string& name) const { return FindFeature(m_flex, name); }
int CMorphSetDesc::FindLex(const std::string& name) const { return FindFeature(m_lex, name); }
int CMorphSetDesc::EncodeFlex(const std::vector<int>& v) const { return Encode(m_flex, v); }
int CMorphSetDesc::EncodeLex(const std::vector<int>& v) const { return Encode(m_lex, v); }

// ---- the parser ----

class CLexiconMorphDescription::Parser {
public:
    Parser(CLexiconMorphDescription& owner, const std::string& fileName) : m_owner(owner), m_file(fileName) {}

    void Run(const std::string& text);

private:
    // Never returns, so callers can use a checked index right after the test without an else
    // branch.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw new CStrException("%s:%d: %s", m_file.c_str(), m_line, message.c_str());
    }
    // Valid only after a set has been opened, since it takes the last element of the list.
    CMorphSetDesc& Current() { return m_owner.m_sets.back(); }
    void Line(const std::vector<std::string>& t);
    void OpenSet(const std::vector<std::string>& t);
    void Feature(const std::vector<std::string>& t, bool flex);
    void CategoryRule(const std::vector<std::string>& t);
    void Derive(const std::vector<std::string>& t);
    void Constraint(const std::vector<std::string>& t);
    void Variants(const std::vector<std::string>& t);
    void CloseSet();
    int Category(const std::string& name, const char* what) const;
    int FlexPosition(const std::string& name) const;
    int ValueIndex(const CMorphFeatureDesc& f, const std::string& name) const;

    CLexiconMorphDescription& m_owner;
    std::string m_file;
    // For a continued line this is the number of its first physical line.
    int m_line = 0;
    bool m_open = false;
    bool m_hasCategoryRule = false;
    // Set by the first rule line of a set; from then on Feature refuses more features.
    bool m_hasRules = false;
    // Collects the rules of the open set and is copied into the store by CloseSet.
    CPosMorphRecord m_record;
    // Flex features of the store by content, shared between sets.
    std::map<std::pair<int, std::vector<int>>, int> m_sharedFlex;
};

int CLexiconMorphDescription::Parser::Category(const std::string& name, const char* what) const
{
    const int id = LexiconBuildCategoryId(name);
    if (id == 0)
        Fail("unknown " + std::string(what) + " '" + name + "'");
    return id;
}

// Gives the position in the set, not the store index; rule columns need the m_featureIndex found
// at that position.
int CLexiconMorphDescription::Parser::FlexPosition(const std::string& name) const
{
    const CMorphSetDesc& set = m_owner.m_sets.back();
    const int p = set.FindFlex(name);
    if (p < 0)
        Fail("set " + set.m_name + " has no flex feature '" + name + "'");
    return p;
}

// Gives the zero-based index of the value within its feature, the form in which rule keys and
// variant rows are stored.
int CLexiconMorphDescription::Parser::ValueIndex(const CMorphFeatureDesc& f, const std::string& name) const
{
    const int v = f.FindValue(name);
    if (v < 0)
        Fail("feature " + f.m_name + " has no value '" + name + "'");
    return v;
}

void CLexiconMorphDescription::Parser::Run(const std::string& text)
{
    std::string line;
    size_t pos = 0;
    int lineNo = 0;
    std::string pending;
    int pendingStart = 0;
    // Using <= makes the empty text after a final newline count as one more line, and an empty
    // text as one line. The last pass sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A continuation leaves at least a space in pending, so the start number stays at the
        // first line until the joined line is complete.
        if (pending.empty())
            pendingStart = lineNo;
        // A trailing backslash (outside a comment) continues the line.
        const size_t hash = line.find('#');
        std::string body = hash == std::string::npos ? line : line.substr(0, hash);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t'))
            body.pop_back();
        if (!body.empty() && body.back() == '\\') {
            body.pop_back();
            // The added space keeps the last word of this line apart from the first word of the
            // next.
            pending += body + " ";
            continue;
        }
        pending += body;
        m_line = pendingStart;
        const std::vector<std::string> tokens = Tokenize(pending);
        pending.clear();
        if (!tokens.empty())
            Line(tokens);
    }
    // The checks that follow concern the whole text, so they report its last line.
    m_line = lineNo;
    if (m_open)
        Fail("set " + Current().m_name + " has no 'end'");
    if (m_owner.m_sets.empty())
        Fail("no set defined");
    // Runs once, after the last set, when all features and sets are in the tables.
    m_owner.m_store->GetTables().BuildLayouts();
}

// Needs at least one token, which Run ensures. "set" is tested before the open check because it is
// the one keyword allowed outside a set; inside one, OpenSet rejects it.
void CLexiconMorphDescription::Parser::Line(const std::vector<std::string>& t)
{
    const std::string& key = t[0];
    if (key == "set") {
        OpenSet(t);
        return;
    }
    if (!m_open)
        Fail("'" + key + "' outside a set");
    if (key == "flex" || key == "lex") {
        Feature(t, key == "flex");
        return;
    }
    if (key == "end") {
        if (t.size() != 1)
            Fail("'end' takes nothing after it");
        CloseSet();
        return;
    }
    m_hasRules = true;
    if (key == "catrule")
        CategoryRule(t);
    else if (key == "derive")
        Derive(t);
    else if (key == "constraint")
        Constraint(t);
    else if (key == "variants")
        Variants(t);
    else
        Fail("unknown keyword '" + key + "'");
}

void CLexiconMorphDescription::Parser::OpenSet(const std::vector<std::string>& t)
{
    if (m_open)
        Fail("set " + Current().m_name + " has no 'end' before the next set");
    if (t.size() != 6 || t[2] != "class" || t[4] != "category")
        Fail("expected: set <SETNAME> class <number> category <CATEGORY>");
    if (m_owner.m_setByName.count(t[1]))
        Fail("set " + t[1] + " is defined twice");
    if (static_cast<int>(m_owner.m_sets.size()) >= kMaxMorphSets)
        Fail("more than " + std::to_string(kMaxMorphSets) + " sets");
    CMorphSetDesc set;
    set.m_name = t[1];
    set.m_line = m_line;
    // ParseInt refuses a sign, so only the upper bound needs a test here.
    if (!ParseInt(t[3], set.m_wordClass) || set.m_wordClass > 31)
        Fail("word class must be a number from 0 to 31: '" + t[3] + "'");
    set.m_category = Category(t[5], "category");
    // The index is taken before the push, so it is the position the new set is about to get. The
    // category was resolved earlier, so an unknown one fails before the set is registered.
    m_owner.m_setByName[set.m_name] = static_cast<int>(m_owner.m_sets.size());
    m_owner.m_sets.push_back(std::move(set));
    m_open = true;
    m_hasCategoryRule = false;
    m_hasRules = false;
    // A fresh record keeps the rules of the previous set out of this one.
    m_record = CPosMorphRecord();
    m_record.SetDefaultCategory(Current().m_category);
}

// Adds one flex or lex feature to the open set. Flex features enter the store at once and may be
// shared between sets; lex features wait for CloseSet, which adds them as one block.
void CLexiconMorphDescription::Parser::Feature(const std::vector<std::string>& t, bool flex)
{
    CMorphSetDesc& set = Current();
    if (t.size() < 3)
        Fail("expected: " + t[0] + " <ATTR> <VALUE> ...");
    CMorphFeatureDesc f;
    f.m_name = t[1];
    f.m_hidden = f.m_name[0] == '*';
    if (f.m_hidden && f.m_name.size() < 2)
        Fail("a hidden feature needs a name after '*'");
    std::vector<CMorphFeatureDesc>& list = flex ? set.m_flex : set.m_lex;
    for (const auto& other : list)
        if (other.m_name == f.m_name)
            Fail("feature " + f.m_name + " is listed twice in set " + set.m_name);
    // Rules refer to the features by position and expand over them.
    if (m_hasRules)
        Fail("flex and lex lines must come before the rules of the set");
    f.m_attribute = f.m_hidden ? 0 : Category(f.m_name, "attribute");
    if (t.size() - 2 > static_cast<size_t>(kMaxMorphFeatureValues))
        Fail("feature " + f.m_name + " has more than " + std::to_string(kMaxMorphFeatureValues) + " values");
    for (size_t i = 2; i < t.size(); ++i) {
        for (const auto& seen : f.m_valueNames)
            if (seen == t[i])
                Fail("value '" + t[i] + "' is listed twice");
        f.m_valueNames.push_back(t[i]);
        // Hidden values are numbered from 1 in the order listed: "flex *x a b" gives the ids 1 and
        // 2. Other values must be known categories.
        f.m_valueIds.push_back(f.m_hidden ? static_cast<int>(i - 1) : Category(t[i], "value"));
    }
    if (flex) {
        // Equal features of different sets share one store feature.
        const auto key = std::make_pair(f.m_attribute, f.m_valueIds);
        auto it = m_sharedFlex.find(key);
        bool usable = it != m_sharedFlex.end();
        // Two features of one set must not share a store feature, or rule columns could not tell
        // them apart. Hidden features "*x a b" and "*y c d" have the same key, attribute 0 with
        // ids {1, 2}, so the second gets its own entry. The && also keeps the iterator from being
        // read when nothing was found.
        for (const auto& other : list)
            usable = usable && other.m_featureIndex != it->second;
        if (usable) {
            f.m_featureIndex = it->second;
        } else {
            CMorphFeatureDef def;
            def.m_attribute = f.m_attribute;
            def.m_values = f.m_valueIds;
            f.m_featureIndex = m_owner.m_store->GetTables().AddFlexFeature(def);
            // The first store feature with this content stays the shared one; an extra one made
            // for a clash inside a set is not recorded.
            if (it == m_sharedFlex.end())
                m_sharedFlex[key] = f.m_featureIndex;
        }
    }
    list.push_back(f);
    // Lays out the whole list again, so each new feature can move the shifts of the earlier ones.
    // Codes are therefore valid only once the set has all its features.
    const int bits = Lay(list);
    if (flex && bits > kMaxFlexBits)
        Fail("the flex fields of set " + set.m_name + " need " + std::to_string(bits) + " bits; at most " +
             std::to_string(kMaxFlexBits) + " are allowed");
    if (!flex && bits > 32)
        Fail("the lex fields of set " + set.m_name + " need more than 32 bits");
    (flex ? set.m_flexBits : set.m_lexBits) = bits;
}

// Maps the values of one lex feature to categories. The key column is the plain position in the
// lex list, without the kMorphLexColumn offset that Derive adds.
void CLexiconMorphDescription::Parser::CategoryRule(const std::vector<std::string>& t)
{
    CMorphSetDesc& set = Current();
    if (m_hasCategoryRule)
        Fail("set " + set.m_name + " has a second 'catrule'");
    if (t.size() < 3)
        Fail("expected: catrule <LEXATTR> <VALUE>=<CATEGORY> ...");
    const int p = set.FindLex(t[1]);
    if (p < 0)
        Fail("set " + set.m_name + " has no lex feature '" + t[1] + "'");
    CMorphRule rule;
    rule.m_keyColumns.push_back(p);
    rule.m_outputAttributes.push_back(0);
    for (size_t i = 2; i < t.size(); ++i) {
        // The first '=' splits the token, so a value name cannot contain one; an empty side is an
        // error.
        const size_t eq = t[i].find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 >= t[i].size())
            Fail("expected <VALUE>=<CATEGORY>: '" + t[i] + "'");
        rule.m_keyRows.push_back({ValueIndex(set.m_lex[static_cast<size_t>(p)], t[i].substr(0, eq))});
        rule.m_outputRows.push_back({Category(t[i].substr(eq + 1), "category")});
    }
    m_record.SetCategoryRule(rule);
    m_hasCategoryRule = true;
}

// Reads key features, output attributes and rows. In "derive A B -> C : a b -> c | d e -> f" each
// row has one value for A, one for B and one for C. Keys are stored as value indexes, outputs as
// category ids.
void CLexiconMorphDescription::Parser::Derive(const std::vector<std::string>& t)
{
    CMorphSetDesc& set = Current();
    CMorphRule rule;
    size_t i = 1;
    // As the first word after "derive", "gen" is taken as the flag and not as a feature name.
    if (i < t.size() && t[i] == "gen") {
        rule.m_generationOnly = true;
        ++i;
    }
    // Keys: flex features or lex:<ATTR>; for each, the feature that gives
    // the value names.
    std::vector<const CMorphFeatureDesc*> keys;
    for (; i < t.size() && t[i] != "->"; ++i) {
        if (t[i].rfind("lex:", 0) == 0) {
            const int p = set.FindLex(t[i].substr(4));
            if (p < 0)
                Fail("set " + set.m_name + " has no lex feature '" + t[i].substr(4) + "'");
            // The offset marks a lex column by its position in the set; flex columns hold the
            // store index instead.
            rule.m_keyColumns.push_back(kMorphLexColumn + p);
            // The pointer into the set's list stays valid because no feature can be added once the
            // rules have begun.
            keys.push_back(&set.m_lex[static_cast<size_t>(p)]);
        } else {
            const int p = FlexPosition(t[i]);
            rule.m_keyColumns.push_back(set.m_flex[static_cast<size_t>(p)].m_featureIndex);
            keys.push_back(&set.m_flex[static_cast<size_t>(p)]);
        }
    }
    if (keys.empty() || i >= t.size())
        Fail("expected: derive [gen] <KEY> ... -> <OUTATTR> ... : <v> ... -> <o> ... | ...");
    for (++i; i < t.size() && t[i] != ":"; ++i) {
        if (t[i][0] == '*')
            Fail("a derived attribute cannot be hidden: '" + t[i] + "'");
        rule.m_outputAttributes.push_back(Category(t[i], "attribute"));
    }
    if (rule.m_outputAttributes.empty() || i >= t.size())
        Fail("expected ':' and rows after the output attributes of 'derive'");
    ++i;
    while (i < t.size()) {
        std::vector<int> keyRow, outRow;
        for (; i < t.size() && t[i] != "->"; ++i) {
            // Checked before the value is resolved, because the current row length selects the key
            // feature whose values are searched.
            if (keyRow.size() >= keys.size())
                Fail("a derive row has more key values than keys");
            keyRow.push_back(ValueIndex(*keys[keyRow.size()], t[i]));
        }
        if (keyRow.size() != keys.size() || i >= t.size())
            Fail("a derive row needs " + std::to_string(keys.size()) + " key values and '->'");
        for (++i; i < t.size() && t[i] != "|"; ++i)
            outRow.push_back(Category(t[i], "value"));
        if (outRow.size() != rule.m_outputAttributes.size())
            Fail("a derive row needs " + std::to_string(rule.m_outputAttributes.size()) + " output values");
        rule.m_keyRows.push_back(keyRow);
        rule.m_outputRows.push_back(outRow);
        if (i < t.size())
            ++i; // "|"
        // Skipping the bar would end the loop quietly, so a line with nothing after its last '|'
        // is caught here.
        if (i >= t.size() && t.back() == "|")
            Fail("a derive line ends with '|'");
    }
    // Reached when nothing follows the ':'.
    if (rule.m_keyRows.empty())
        Fail("'derive' has no rows");
    m_record.AddDerivationRule(rule);
}

// Stores one row of key values and, as its output row, the store indexes of the features after
// "keep", not category ids as in Derive. A "keep" with nothing after it gives an empty output row.
void CLexiconMorphDescription::Parser::Constraint(const std::vector<std::string>& t)
{
    CMorphSetDesc& set = Current();
    CMorphRule rule;
    std::vector<int> positions;
    size_t i = 1;
    for (; i < t.size() && t[i] != "="; ++i) {
        positions.push_back(FlexPosition(t[i]));
        rule.m_keyColumns.push_back(set.m_flex[static_cast<size_t>(positions.back())].m_featureIndex);
    }
    if (positions.empty() || i >= t.size())
        Fail("expected: constraint <FLEXATTR> ... = <v> ... keep <FLEXATTR> ...");
    std::vector<int> keyRow;
    for (++i; i < t.size() && t[i] != "keep"; ++i) {
        if (keyRow.size() >= positions.size())
            Fail("'constraint' has more values than keys");
        keyRow.push_back(ValueIndex(set.m_flex[static_cast<size_t>(positions[keyRow.size()])], t[i]));
    }
    if (keyRow.size() != positions.size())
        Fail("'constraint' needs " + std::to_string(positions.size()) + " values");
    if (i >= t.size())
        Fail("'constraint' needs 'keep'");
    std::vector<int> kept;
    for (++i; i < t.size(); ++i)
        kept.push_back(set.m_flex[static_cast<size_t>(FlexPosition(t[i]))].m_featureIndex);
    rule.m_keyRows.push_back(keyRow);
    rule.m_outputRows.push_back(kept);
    m_record.AddConstraintRule(rule);
}

// Builds tables whose rows are the listed value combinations. Since a table must name all flex
// features of the set, one table is written for each combination of the features that are not
// listed.
void CLexiconMorphDescription::Parser::Variants(const std::vector<std::string>& t)
{
    CMorphSetDesc& set = Current();
    std::vector<int> positions;
    size_t i = 1;
    for (; i < t.size() && t[i] != ":"; ++i) {
        const int p = FlexPosition(t[i]);
        for (int q : positions)
            if (q == p)
                Fail("feature " + t[i] + " is listed twice");
        positions.push_back(p);
    }
    if (positions.empty() || i >= t.size())
        Fail("expected: variants <FLEXATTR> ... : <v> ... | <v> ...");
    // One row is open from the start and each '|' opens another, so a doubled or trailing bar
    // leaves an empty row, which the length check below rejects.
    std::vector<std::vector<int>> rows(1);
    for (++i; i < t.size(); ++i) {
        if (t[i] == "|") {
            rows.emplace_back();
            continue;
        }
        std::vector<int>& row = rows.back();
        if (row.size() >= positions.size())
            Fail("a variants row has more values than features");
        row.push_back(ValueIndex(set.m_flex[static_cast<size_t>(positions[row.size()])], t[i]));
    }
    for (const auto& row : rows)
        if (row.size() != positions.size())
            Fail("every variants row needs " + std::to_string(positions.size()) + " values");
    if (rows.size() < 2)
        Fail("'variants' needs at least two rows");

    // The tables list every flex feature of the set: the others are expanded
    // over all their values.
    std::vector<int> others;
    // The product of the value counts of the unlisted features, or 1 if there are none. With
    // features of 2, 3 and 2 values and only the first listed, it is 3 * 2 = 6 tables.
    long long combinations = 1;
    for (size_t f = 0; f < set.m_flex.size(); ++f) {
        bool listed = false;
        for (int p : positions)
            listed = listed || p == static_cast<int>(f);
        if (!listed) {
            others.push_back(static_cast<int>(f));
            combinations *= static_cast<long long>(set.m_flex[f].m_valueIds.size());
        }
    }
    if (combinations > 4096)
        Fail("'variants' would need " + std::to_string(combinations) + " tables; list more features");
    std::vector<int> other(others.size(), 0);
    for (long long c = 0; c < combinations; ++c) {
        MorphTable table;
        std::vector<int> columns;
        for (int p : positions)
            columns.push_back(set.m_flex[static_cast<size_t>(p)].m_featureIndex);
        for (int p : others)
            columns.push_back(set.m_flex[static_cast<size_t>(p)].m_featureIndex);
        // The first row of a table holds store feature indexes; the rows after it hold value
        // indexes in the same column order, listed features first.
        table.push_back(columns);
        for (const auto& row : rows) {
            std::vector<int> full = row;
            // All rows of one table get the same values for the unlisted features, so they differ
            // only in the listed ones.
            full.insert(full.end(), other.begin(), other.end());
            table.push_back(full);
        }
        m_record.AddVariantTable(table);
        // Counts like an odometer with the first unlisted feature turning fastest: for 3 and 2
        // values the order is (0,0), (1,0), (2,0), (0,1), (1,1), (2,1).
        for (size_t k = 0; k < others.size(); ++k) {
            if (++other[k] < static_cast<int>(set.m_flex[static_cast<size_t>(others[k])].m_valueIds.size()))
                break;
            other[k] = 0;
        }
    }
}

// Adds one flex set, one lex set and one record, even when the set has no features or rules, so
// the position of a set in m_sets is also that of its record.
void CLexiconMorphDescription::Parser::CloseSet()
{
    CMorphSetDesc& set = Current();
    CMorphFeatureTables& tables = m_owner.m_store->GetTables();
    std::vector<int> members;
    for (const auto& f : set.m_flex)
        members.push_back(f.m_featureIndex);
    tables.AddFlexSet(members);
    std::vector<CMorphFeatureDef> lex;
    for (auto& f : set.m_lex) {
        CMorphFeatureDef def;
        def.m_attribute = f.m_attribute;
        def.m_values = f.m_valueIds;
        // Works out the index before the features are added: with 5 lex features in the tables,
        // the two of this set get 5 and 6. Nothing may add lex features between this loop and
        // AddLexSet.
        f.m_featureIndex = tables.GetLexFeatureCount() + static_cast<int>(lex.size());
        lex.push_back(def);
    }
    tables.AddLexSet(lex);
    m_owner.m_store->GetRecords().push_back(m_record);
    m_open = false;
}

// ---- CLexiconMorphDescription ----

CLexiconMorphDescription::CLexiconMorphDescription() : m_store(std::make_unique<CMorphStore>()) {}
CLexiconMorphDescription::~CLexiconMorphDescription() = default;

// Returns the position in m_sets, or -1 for an unknown name.
int CLexiconMorphDescription::FindSet(const std::string& name) const
{
    auto it = m_setByName.find(name);
    return it == m_setByName.end() ? -1 : it->second;
}

void CLexiconMorphDescription::ParseFile(const std::string& path)
{
    // Binary mode leaves line endings as they are; Run strips the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw new CStrException("%s:0: cannot open the morphology description", path.c_str());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Parse(text, path);
}

// Replaces all earlier contents, so positions and store references taken before the call no longer
// apply. If the parser throws, the object keeps what was read up to the error, not its former
// contents.
void CLexiconMorphDescription::Parse(const std::string& text, const std::string& fileName)
{
    m_sets.clear();
    m_setByName.clear();
    m_store = std::make_unique<CMorphStore>();
    m_fileName = fileName;
    Parser parser(*this, fileName);
    parser.Run(text);
}

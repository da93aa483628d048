// dvpolsrc: converts the decoded PoliMorf dictionary (lemma;form;tags) into a
// Polish lexeme source, driven by lingdata/pol (morph.txt, tagmap.txt,
// lemmas.txt, preferences.txt, aspect-pairs.txt).
//
//   dvpolsrc --polimorf FILE --lingdata DIR --out FILE.lex
//
// The program knows the syntax of the lingdata files, not the tags: which tag
// becomes which set and which feature values is all in tagmap.txt.
#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// ------------------------------------------------------------------ names
// Every attribute and value name gets a small integer id.
class CNames {
public:
    int Id(const std::string& name)
    {
        auto it = m_ids.find(name);
        if (it != m_ids.end())
            return it->second;
        int id = static_cast<int>(m_names.size());
        m_ids.emplace(name, id);
        m_names.push_back(name);
        return id;
    }
    int Find(const std::string& name) const
    {
        auto it = m_ids.find(name);
        return it == m_ids.end() ? -1 : it->second;
    }
    const std::string& Name(int id) const { return m_names[id]; }

private:
    std::unordered_map<std::string, int> m_ids;
    std::vector<std::string> m_names;
};

CNames g_names;

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    throw Failure{file + ":" + std::to_string(line) + ": " + what};
}

std::vector<std::string> SplitBlanks(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string tok;
    while (in >> tok) {
        if (tok[0] == '#')
            break;
        out.push_back(tok);
    }
    return out;
}

std::vector<std::string_view> Split(std::string_view text, char sep)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// ------------------------------------------------------------------ morph.txt
struct Feature {
    int attribute = -1;          // name id
    std::vector<int> values;     // name ids in value-index order
    int IndexOf(int value) const
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] == value)
                return static_cast<int>(i);
        return -1;
    }
};

struct SetDef {
    std::string name;
    std::vector<Feature> flex;
    std::vector<Feature> lex;
    int FindFlex(int attribute) const
    {
        for (size_t i = 0; i < flex.size(); ++i)
            if (flex[i].attribute == attribute)
                return static_cast<int>(i);
        return -1;
    }
    int FindLex(int attribute) const
    {
        for (size_t i = 0; i < lex.size(); ++i)
            if (lex[i].attribute == attribute)
                return static_cast<int>(i);
        return -1;
    }
};

std::vector<SetDef> g_sets;

int FindSet(const std::string& name)
{
    for (size_t i = 0; i < g_sets.size(); ++i)
        if (g_sets[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void ReadMorph(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail(path, 0, "cannot open");
    std::string line;
    int lineNo = 0;
    SetDef* current = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        auto toks = SplitBlanks(line);
        if (toks.empty())
            continue;
        if (toks[0] == "set") {
            if (toks.size() < 2)
                Fail(path, lineNo, "set without a name");
            g_sets.push_back(SetDef{toks[1], {}, {}});
            current = &g_sets.back();
        } else if (toks[0] == "end") {
            current = nullptr;
        } else if ((toks[0] == "flex" || toks[0] == "lex") && current) {
            if (toks.size() < 2)
                Fail(path, lineNo, "feature without a name");
            Feature f;
            f.attribute = g_names.Id(toks[1]);
            for (size_t i = 2; i < toks.size(); ++i)
                f.values.push_back(g_names.Id(toks[i]));
            (toks[0] == "flex" ? current->flex : current->lex).push_back(std::move(f));
        }
        // derive, constraint, catrule, variants: for the compiler only.
    }
    if (g_sets.empty())
        Fail(path, lineNo, "no set");
}

// ------------------------------------------------------------------ tagmap.txt
// One assignment: attribute = one of several values (several = one form each),
// or a set switch, or "skip".
struct Assignment {
    enum Kind { kValue, kSet, kSkip } kind = kValue;
    int attribute = -1;
    std::vector<int> values;  // name ids; for kSet: set index in values[0]
};

struct Condition {
    int attribute;
    int value;
};

struct MapRule {
    std::vector<Assignment> assignments;
    std::vector<Condition> conditions;
};

struct TagRule {
    std::vector<int> sets;                 // candidate sets
    std::vector<std::string> fields;       // field names ('-' = ignored)
    std::vector<Assignment> fixed;
    std::vector<Assignment> capital;       // made when the lemma is capitalised
    bool lemmaIsForm = false;
    bool derived = false;
    int derivKind = -1;                    // -1: no derivation link
    int baseSet = -1;
};

std::unordered_map<std::string, TagRule> g_tagRules;                 // by prefix
std::unordered_map<std::string, std::vector<MapRule>> g_mapRules;    // "field\tvalue"

Assignment ParseAssignment(const std::string& tok, const std::string& path, int lineNo)
{
    Assignment a;
    if (tok == "skip") {
        a.kind = Assignment::kSkip;
        return a;
    }
    size_t eq = tok.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == tok.size())
        Fail(path, lineNo, "bad assignment '" + tok + "'");
    std::string attr = tok.substr(0, eq);
    std::string vals = tok.substr(eq + 1);
    if (attr == "SET") {
        int s = FindSet(vals);
        if (s < 0)
            Fail(path, lineNo, "unknown set '" + vals + "'");
        a.kind = Assignment::kSet;
        a.values.push_back(s);
        return a;
    }
    a.attribute = g_names.Id(attr);
    for (auto v : Split(vals, '|'))
        a.values.push_back(g_names.Id(std::string(v)));
    return a;
}

void ReadTagMap(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail(path, 0, "cannot open");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto toks = SplitBlanks(line);
        if (toks.empty())
            continue;
        if (toks[0] == "tag") {
            if (toks.size() < 3)
                Fail(path, lineNo, "tag needs a prefix and a set");
            TagRule rule;
            for (auto s : Split(toks[2], ',')) {
                int set = FindSet(std::string(s));
                if (set < 0)
                    Fail(path, lineNo, "unknown set '" + std::string(s) + "'");
                rule.sets.push_back(set);
            }
            size_t i = 3;
            for (; i < toks.size() && toks[i] != ":"; ++i)
                rule.fields.push_back(toks[i]);
            for (++i; i < toks.size(); ++i) {
                const std::string& t = toks[i];
                if (t == "lemma=form") {
                    rule.lemmaIsForm = true;
                } else if (t.rfind("capital=", 0) == 0) {
                    rule.capital.push_back(ParseAssignment(t.substr(8), path, lineNo));
                } else if (t.rfind("derived=", 0) == 0) {
                    std::string linkSpec = t.substr(8);
                    size_t slash = linkSpec.find('/');
                    if (slash == std::string::npos)
                        Fail(path, lineNo, "derived needs KIND/SET");
                    std::string kind = linkSpec.substr(0, slash);
                    rule.derived = true;
                    rule.derivKind = kind == "-" ? -1 : std::atoi(kind.c_str());
                    rule.baseSet = FindSet(linkSpec.substr(slash + 1));
                    if (rule.baseSet < 0)
                        Fail(path, lineNo, "unknown base set in '" + t + "'");
                } else {
                    rule.fixed.push_back(ParseAssignment(t, path, lineNo));
                }
            }
            if (!g_tagRules.emplace(toks[1], std::move(rule)).second)
                Fail(path, lineNo, "tag '" + toks[1] + "' given twice");
        } else if (toks[0] == "map") {
            if (toks.size() < 4)
                Fail(path, lineNo, "map needs a field, a value and assignments");
            MapRule rule;
            size_t i = 3;
            for (; i < toks.size() && toks[i] != "if"; ++i)
                if (toks[i] != "-")
                    rule.assignments.push_back(ParseAssignment(toks[i], path, lineNo));
            for (++i; i < toks.size(); ++i) {
                size_t eq = toks[i].find('=');
                if (eq == std::string::npos)
                    Fail(path, lineNo, "bad condition '" + toks[i] + "'");
                rule.conditions.push_back(
                    {g_names.Id(toks[i].substr(0, eq)), g_names.Id(toks[i].substr(eq + 1))});
            }
            g_mapRules[toks[1] + "\t" + toks[2]].push_back(std::move(rule));
        } else {
            Fail(path, lineNo, "unknown line '" + toks[0] + "'");
        }
    }
}

// ------------------------------------------------------------------ lemmas.txt
// Per (lemma, set) assignments applied after the tag mapping.
std::map<std::pair<std::string, int>, std::vector<Assignment>> g_lemmaRules;
std::set<std::pair<std::string, int>> g_lemmaRulesUsed;

void ReadLemmaRules(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return;  // optional
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto toks = SplitBlanks(line);
        if (toks.empty())
            continue;
        if (toks.size() < 3)
            Fail(path, lineNo, "expected: lemma SET assignment...");
        int set = FindSet(toks[1]);
        if (set < 0)
            Fail(path, lineNo, "unknown set '" + toks[1] + "'");
        auto& list = g_lemmaRules[{toks[0], set}];
        for (size_t i = 2; i < toks.size(); ++i)
            list.push_back(ParseAssignment(toks[i], path, lineNo));
    }
}

// ------------------------------------------------------------------ preferences.txt
struct Preferences {
    std::set<std::string> prefer;     // "lemma\tset\tform"
    std::set<std::string> alt;
    std::vector<std::pair<int, std::string>> altSuffix;  // set, suffix
    std::vector<std::pair<int, std::string>> altPrefix;
    // Forms of a set with all these (attribute, value) pairs are left out.
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> drop;
    // "lemma\tset\tform" preferred only in the groups with these values ("wieloma"
    // in the instrumental, "wielu" in the other cases).
    std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> preferIn;
};
Preferences g_prefs;

void ReadPreferences(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return;  // optional
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto toks = SplitBlanks(line);
        if (toks.empty())
            continue;
        if (toks[0] == "prefer" && toks.size() > 4) {
            if (FindSet(toks[2]) < 0)
                Fail(path, lineNo, "unknown set '" + toks[2] + "'");
            std::vector<std::pair<int, int>> pairs;
            for (size_t i = 4; i < toks.size(); ++i) {
                size_t eq = toks[i].find('=');
                if (eq == std::string::npos || eq == 0 || eq + 1 == toks[i].size())
                    Fail(path, lineNo, "bad prefer condition '" + toks[i] + "'");
                pairs.emplace_back(g_names.Id(toks[i].substr(0, eq)), g_names.Id(toks[i].substr(eq + 1)));
            }
            g_prefs.preferIn.emplace_back(toks[1] + "\t" + toks[2] + "\t" + toks[3], std::move(pairs));
        } else if ((toks[0] == "prefer" || toks[0] == "alt") && toks.size() == 4) {
            if (FindSet(toks[2]) < 0)
                Fail(path, lineNo, "unknown set '" + toks[2] + "'");
            (toks[0] == "prefer" ? g_prefs.prefer : g_prefs.alt).insert(toks[1] + "\t" + toks[2] + "\t" + toks[3]);
        } else if ((toks[0] == "alt-suffix" || toks[0] == "alt-prefix") && toks.size() == 3) {
            int s = FindSet(toks[1]);
            if (s < 0)
                Fail(path, lineNo, "unknown set '" + toks[1] + "'");
            (toks[0] == "alt-suffix" ? g_prefs.altSuffix : g_prefs.altPrefix).emplace_back(s, toks[2]);
        } else if (toks[0] == "drop" && toks.size() >= 3) {
            int s = FindSet(toks[1]);
            if (s < 0)
                Fail(path, lineNo, "unknown set '" + toks[1] + "'");
            std::vector<std::pair<int, int>> pairs;
            for (size_t i = 2; i < toks.size(); ++i) {
                size_t eq = toks[i].find('=');
                if (eq == std::string::npos)
                    Fail(path, lineNo, "bad drop condition '" + toks[i] + "'");
                pairs.emplace_back(g_names.Id(toks[i].substr(0, eq)), g_names.Id(toks[i].substr(eq + 1)));
            }
            g_prefs.drop.emplace_back(s, std::move(pairs));
        } else {
            Fail(path, lineNo, "bad preference line");
        }
    }
}

// ------------------------------------------------------------------ expansion
// A partial reading of one tag: set and (attribute, value) pairs.
struct State {
    int set = -1;
    std::vector<std::pair<int, int>> values;
    int Get(int attribute) const
    {
        for (auto& p : values)
            if (p.first == attribute)
                return p.second;
        return -1;
    }
    void Put(int attribute, int value)
    {
        for (auto& p : values)
            if (p.first == attribute) {
                p.second = value;
                return;
            }
        values.emplace_back(attribute, value);
    }
};

// Applies assignments to every state; an assignment with several values
// multiplies the states. Returns false for "skip".
bool Apply(const std::vector<Assignment>& assignments, std::vector<State>& states)
{
    for (const Assignment& a : assignments) {
        if (a.kind == Assignment::kSkip)
            return false;
        if (a.kind == Assignment::kSet) {
            for (State& s : states)
                s.set = a.values[0];
            continue;
        }
        if (a.values.size() == 1) {
            for (State& s : states)
                s.Put(a.attribute, a.values[0]);
            continue;
        }
        std::vector<State> out;
        for (const State& s : states)
            for (int v : a.values) {
                State t = s;
                t.Put(a.attribute, v);
                out.push_back(std::move(t));
            }
        states.swap(out);
    }
    return true;
}

const MapRule* FindMapRule(const std::string& field, std::string_view value, const State& s)
{
    std::string key = field;
    key += '\t';
    key += value;
    auto it = g_mapRules.find(key);
    if (it == g_mapRules.end())
        return nullptr;
    for (const MapRule& r : it->second) {
        bool ok = true;
        for (const Condition& c : r.conditions)
            if (s.Get(c.attribute) != c.value) {
                ok = false;
                break;
            }
        if (ok)
            return &r;
    }
    return nullptr;
}

bool HasMapRules(const std::string& field, std::string_view value)
{
    std::string key = field;
    key += '\t';
    key += value;
    return g_mapRules.count(key) != 0;
}

// ------------------------------------------------------------------ lexemes
struct Form {
    std::string text;
    int combo;  // flex combination id
};

struct Lexeme {
    std::string srcLemma;  // PoliMorf lemma (or the form, for lemma=form)
    int setGroup;          // index into g_setGroups
    int lexCombo;          // lex combination id
    const TagRule* rule;   // for derived lexemes
    std::vector<Form> forms;
};

// Combinations of (attribute, value) pairs, sorted by attribute id, interned.
std::map<std::vector<std::pair<int, int>>, int> g_comboIds;
std::vector<std::vector<std::pair<int, int>>> g_combos;

int ComboId(std::vector<std::pair<int, int>> pairs)
{
    std::sort(pairs.begin(), pairs.end());
    auto it = g_comboIds.find(pairs);
    if (it != g_comboIds.end())
        return it->second;
    int id = static_cast<int>(g_combos.size());
    g_comboIds.emplace(pairs, id);
    g_combos.push_back(std::move(pairs));
    return id;
}

std::vector<std::vector<int>> g_setGroups;
std::map<std::vector<int>, int> g_setGroupIds;

int SetGroupId(const std::vector<int>& sets)
{
    auto it = g_setGroupIds.find(sets);
    if (it != g_setGroupIds.end())
        return it->second;
    int id = static_cast<int>(g_setGroups.size());
    g_setGroupIds.emplace(sets, id);
    g_setGroups.push_back(sets);
    return id;
}

std::vector<Lexeme> g_lexemes;
std::unordered_map<std::string, int> g_lexemeIndex;

struct Stats {
    long lines = 0;
    long badLines = 0;
    long tags = 0;
    long formsIn = 0;
    std::map<std::string, long> unmapped;      // tag prefix or field=value
    std::map<std::string, long> badValues;     // ATTR=VALUE not in the set
    long noLemmaForm = 0;
    long dropped = 0;
    long lemmaAdded = 0;
    std::vector<std::string> noLemmaExamples;
};
Stats g_stats;

int VariantAttr() { return g_names.Id("*VARIANT"); }

// Whether the first letter of a UTF-8 word is a capital.
bool IsCapitalised(const std::string& word)
{
    wchar_t c = 0;
    std::mbstate_t state{};
    if (std::mbrtowc(&c, word.data(), word.size(), &state) == 0 || c == 0)
        return false;
    return std::iswupper(static_cast<wint_t>(c)) != 0;
}

// Adds the readings of one tag of one PoliMorf line.
void AddTag(const std::string& lemma, const std::string& form, std::string_view tag)
{
    ++g_stats.tags;
    auto fields = Split(tag, ':');
    const TagRule* rule = nullptr;
    size_t first = 0;
    if (fields.size() >= 2) {
        std::string two(fields[0]);
        two += ':';
        two += fields[1];
        auto it = g_tagRules.find(two);
        if (it != g_tagRules.end()) {
            rule = &it->second;
            first = 2;
        }
    }
    if (!rule) {
        auto it = g_tagRules.find(std::string(fields[0]));
        if (it != g_tagRules.end()) {
            rule = &it->second;
            first = 1;
        }
    }
    if (!rule) {
        ++g_stats.unmapped["tag " + std::string(fields[0])];
        return;
    }
    std::vector<State> states(1);
    states[0].set = rule->sets[0];
    if (!Apply(rule->fixed, states))
        return;
    if (!rule->capital.empty() && IsCapitalised(lemma) && !Apply(rule->capital, states))
        return;
    for (size_t i = first; i < fields.size(); ++i) {
        size_t f = i - first;
        if (f >= rule->fields.size()) {
            ++g_stats.unmapped["extra field of " + std::string(fields[0]) + ": " + std::string(fields[i])];
            return;
        }
        const std::string& fieldName = rule->fields[f];
        if (fieldName == "-")
            continue;
        std::string_view value = fields[i];
        std::vector<std::string_view> alternatives;
        if (value.find('.') != std::string_view::npos && HasMapRules(fieldName, value))
            alternatives.push_back(value);
        else
            alternatives = Split(value, '.');
        std::vector<State> out;
        for (const State& s : states)
            for (std::string_view alt : alternatives) {
                const MapRule* r = FindMapRule(fieldName, alt, s);
                if (!r) {
                    ++g_stats.unmapped[fieldName + "=" + std::string(alt)];
                    return;
                }
                std::vector<State> one{s};
                if (!Apply(r->assignments, one))
                    return;
                for (State& t : one)
                    out.push_back(std::move(t));
            }
        states.swap(out);
    }

    // Lemma rules, then group the readings into lexemes.
    if (!g_lemmaRules.empty()) {
        for (State& s : states) {
            auto it = g_lemmaRules.find({lemma, s.set});
            if (it == g_lemmaRules.end())
                continue;
            g_lemmaRulesUsed.insert(it->first);
            std::vector<State> one{s};
            Apply(it->second, one);
            s = one[0];
        }
    }
    for (const State& s : states) {
        std::vector<int> sets = (s.set == rule->sets[0]) ? rule->sets : std::vector<int>{s.set};
        const SetDef& def = g_sets[sets[0]];
        std::vector<std::pair<int, int>> lex, flex;
        bool bad = false;
        for (auto [attr, value] : s.values) {
            int fi = def.FindFlex(attr);
            int li = def.FindLex(attr);
            if (fi < 0 && li < 0)
                continue;  // the set does not have this attribute
            const Feature& feat = fi >= 0 ? def.flex[fi] : def.lex[li];
            if (feat.IndexOf(value) < 0) {
                ++g_stats.badValues[def.name + " " + g_names.Name(attr) + "=" + g_names.Name(value)];
                bad = true;
                break;
            }
            (fi >= 0 ? flex : lex).emplace_back(attr, value);
        }
        if (bad)
            continue;
        int group = SetGroupId(sets);
        int lexCombo = ComboId(lex);
        int flexCombo = ComboId(flex);
        const std::string& lemmaKey = rule->lemmaIsForm ? form : lemma;
        std::string key = lemmaKey;
        key += '\t';
        key += std::to_string(group);
        key += '\t';
        key += std::to_string(lexCombo);
        if (rule->derived) {
            key += "\tD";
            key += std::to_string(reinterpret_cast<uintptr_t>(rule));
        }
        auto [it, inserted] = g_lexemeIndex.emplace(key, static_cast<int>(g_lexemes.size()));
        if (inserted)
            g_lexemes.push_back(Lexeme{lemmaKey, group, lexCombo, rule->derived ? rule : nullptr, {}});
        g_lexemes[it->second].forms.push_back(Form{form, flexCombo});
        ++g_stats.formsIn;
    }
}

void ReadPoliMorf(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw Failure{path + ": cannot open"};
    std::vector<char> buf(1 << 16);
    std::string line;
    auto handle = [&](const std::string& l) {
        ++g_stats.lines;
        if (l.empty())
            return;
        size_t a = l.find(';');
        size_t b = a == std::string::npos ? a : l.find(';', a + 1);
        if (b == std::string::npos || a == 0 || b == a + 1) {
            ++g_stats.badLines;
            return;
        }
        std::string lemma = l.substr(0, a);
        std::string form = l.substr(a + 1, b - a - 1);
        std::string_view tags(l.data() + b + 1, l.size() - b - 1);
        for (auto t : Split(tags, '+'))
            if (!t.empty())
                AddTag(lemma, form, t);
    };
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            char c = buf[i];
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                handle(line);
                line.clear();
            } else {
                line += c;
            }
        }
    }
    if (!line.empty())
        handle(line);
    std::fclose(f);
}

// ------------------------------------------------------------------ finishing
// Value indexes of a flex combination in a set, in feature order; -1 when a
// value is not in the set.
std::vector<int> Encode(const SetDef& def, int combo)
{
    std::vector<int> idx(def.flex.size(), 0);
    for (auto [attr, value] : g_combos[combo]) {
        int fi = def.FindFlex(attr);
        if (fi < 0)
            continue;
        idx[fi] = def.flex[fi].IndexOf(value);
    }
    return idx;
}

bool IsZero(const std::vector<int>& idx)
{
    return std::all_of(idx.begin(), idx.end(), [](int v) { return v == 0; });
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Index of the preferred spelling among candidates (distinct texts).
// groupPreferred: the keys of the conditional prefer lines whose values the
// group has, with the number of their values; they win over the plain ones,
// the line with more values over the one with fewer.
size_t ChoosePreferred(const std::vector<std::string>& cands, const std::string& lemma, const std::string& setName,
                       int set, bool lemmaGroup, const std::map<std::string, int>& groupPreferred = {})
{
    std::vector<int> score(cands.size(), 0);  // lower is better
    for (size_t i = 0; i < cands.size(); ++i) {
        const std::string& c = cands[i];
        std::string key = lemma + "\t" + setName + "\t" + c;
        if (lemmaGroup && c == lemma)
            score[i] = -100;
        else if (auto it = groupPreferred.find(key); it != groupPreferred.end())
            score[i] = -60 - it->second;
        else if (g_prefs.prefer.count(key))
            score[i] = -50;
        else if (g_prefs.alt.count(key))
            score[i] = 50;
        else {
            for (auto& [s, suf] : g_prefs.altSuffix)
                if (s == set && EndsWith(c, suf))
                    score[i] = 10;
            for (auto& [s, pre] : g_prefs.altPrefix)
                if (s == set && StartsWith(c, pre))
                    score[i] = 10;
        }
    }
    size_t best = 0;
    for (size_t i = 1; i < cands.size(); ++i) {
        const std::string& a = cands[i];
        const std::string& b = cands[best];
        if (score[i] != score[best] ? score[i] < score[best]
                                    : (a.size() != b.size() ? a.size() < b.size() : a < b))
            best = i;
    }
    return best;
}

bool Dropped(int set, int combo)
{
    const auto& pairs = g_combos[combo];
    for (const auto& [s, need] : g_prefs.drop) {
        if (s != set)
            continue;
        bool all = true;
        for (const auto& p : need)
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) {
                all = false;
                break;
            }
        if (all)
            return true;
    }
    return false;
}

struct OutForm {
    std::vector<int> idx;  // value indexes in the set, *VARIANT included
    std::string text;
};

struct OutLexeme {
    std::string lemma;
    int set;
    std::vector<int> lexIdx;
    std::vector<OutForm> forms;
    int derivKind = -2;  // -2: not derived
    std::string baseLemma;
    int baseSet = -1;
};

std::vector<OutLexeme> Finish()
{
    const int variantAttr = VariantAttr();
    std::vector<OutLexeme> out;
    out.reserve(g_lexemes.size());
    for (Lexeme& lx : g_lexemes) {
        // Unique (combo, text) pairs.
        std::sort(lx.forms.begin(), lx.forms.end(),
                  [](const Form& a, const Form& b) { return a.combo != b.combo ? a.combo < b.combo : a.text < b.text; });
        lx.forms.erase(std::unique(lx.forms.begin(), lx.forms.end(),
                                   [](const Form& a, const Form& b) { return a.combo == b.combo && a.text == b.text; }),
                       lx.forms.end());
        // Choose the set: the first whose code-0 forms hold the lemma (derived:
        // which has code-0 forms at all).
        const std::vector<int>& sets = g_setGroups[lx.setGroup];
        int chosen = sets[0];
        for (int s : sets) {
            bool ok = false;
            for (const Form& f : lx.forms)
                if (IsZero(Encode(g_sets[s], f.combo)) && (lx.rule || f.text == lx.srcLemma)) {
                    ok = true;
                    break;
                }
            if (ok) {
                chosen = s;
                break;
            }
        }
        const SetDef& def = g_sets[chosen];
        int variantField = def.FindFlex(variantAttr);

        OutLexeme o;
        o.set = chosen;
        for (const Feature& feat : def.lex) {
            int v = 0;
            for (auto [attr, value] : g_combos[lx.lexCombo])
                if (attr == feat.attribute)
                    v = feat.IndexOf(value);
            o.lexIdx.push_back(v);
        }
        // Group the spellings by their flex values without *VARIANT.
        std::map<std::vector<int>, std::vector<std::pair<std::string, bool>>> groups;  // text, marked alt
        for (const Form& f : lx.forms) {
            if (Dropped(chosen, f.combo)) {
                ++g_stats.dropped;
                continue;
            }
            std::vector<int> idx = Encode(def, f.combo);
            if (std::any_of(idx.begin(), idx.end(), [](int v) { return v < 0; }))
                continue;  // not representable in the chosen set
            bool alt = false;
            if (variantField >= 0) {
                alt = idx[variantField] != 0;
                idx[variantField] = 0;
            }
            groups[idx].emplace_back(f.text, alt);
        }
        // Lemma.
        std::vector<int> zero(def.flex.size(), 0);
        if (lx.rule) {
            auto it = groups.find(zero);
            std::vector<std::string> cands;
            if (it != groups.end())
                for (auto& [t, alt] : it->second)
                    if (!alt)
                        cands.push_back(t);
            if (!cands.empty()) {
                o.lemma = cands[ChoosePreferred(cands, "", def.name, chosen, false)];
            } else {
                ++g_stats.noLemmaForm;
                if (g_stats.noLemmaExamples.size() < 10)
                    g_stats.noLemmaExamples.push_back(lx.srcLemma + " " + def.name);
                if (groups.empty())
                    continue;
                o.lemma = groups.begin()->second.front().first;
            }
            o.derivKind = lx.rule->derivKind;
            o.baseLemma = lx.srcLemma;
            o.baseSet = lx.rule->baseSet;
        } else {
            o.lemma = lx.srcLemma;
            bool found = false;
            auto it = groups.find(zero);
            if (it != groups.end())
                for (auto& [t, alt] : it->second)
                    if (t == o.lemma)
                        found = true;
            if (!found) {
                // The source lacks the lemma form (an adverb with only its
                // comparative, say): the lemma becomes the code-0 form.
                ++g_stats.lemmaAdded;
                if (g_stats.noLemmaExamples.size() < 10)
                    g_stats.noLemmaExamples.push_back(lx.srcLemma + " " + def.name);
                groups[zero].emplace_back(o.lemma, false);
            }
        }
        // Preferred spelling per group.
        for (auto& [idx, spellings] : groups) {
            std::vector<std::string> cands;
            for (auto& [t, alt] : spellings)
                if (!alt && std::find(cands.begin(), cands.end(), t) == cands.end() &&
                    !g_prefs.alt.count(o.lemma + "\t" + def.name + "\t" + t))
                    cands.push_back(t);
            std::map<std::string, int> groupPreferred;
            for (const auto& [key, need] : g_prefs.preferIn) {
                if (key.compare(0, o.lemma.size() + 1, o.lemma + "\t") != 0)
                    continue;
                bool all = true;
                for (auto [attr, value] : need) {
                    const int fi = def.FindFlex(attr);
                    all = all && fi >= 0 && idx[fi] == def.flex[fi].IndexOf(value);
                }
                if (all)
                    groupPreferred[key] = std::max(groupPreferred[key], static_cast<int>(need.size()));
            }
            size_t best =
                cands.empty() ? 0 : ChoosePreferred(cands, o.lemma, def.name, chosen, idx == zero, groupPreferred);
            std::set<std::string> done;
            for (auto& [t, alt] : spellings) {
                bool isAlt = alt || cands.empty() || t != cands[best];
                std::vector<int> full = idx;
                if (variantField >= 0)
                    full[variantField] = isAlt ? 1 : 0;
                else if (isAlt)
                    continue;  // no way to mark it: keep only the preferred spelling
                if (!done.insert(t + (isAlt ? "\1" : "\0")).second)
                    continue;
                o.forms.push_back(OutForm{full, t});
            }
        }
        std::sort(o.forms.begin(), o.forms.end(), [](const OutForm& a, const OutForm& b) {
            return a.idx != b.idx ? a.idx < b.idx : a.text < b.text;
        });
        o.forms.erase(std::unique(o.forms.begin(), o.forms.end(),
                                  [](const OutForm& a, const OutForm& b) { return a.idx == b.idx && a.text == b.text; }),
                      o.forms.end());
        out.push_back(std::move(o));
        std::vector<Form>().swap(lx.forms);
    }
    return out;
}

// ------------------------------------------------------------------ aspect pairs
struct AspectPair {
    std::string perfective, imperfective;
};

std::vector<AspectPair> ReadAspectPairs(const std::string& path)
{
    std::vector<AspectPair> pairs;
    std::ifstream in(path);
    if (!in)
        return pairs;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto toks = SplitBlanks(line);
        if (toks.empty())
            continue;
        if (toks.size() != 2)
            Fail(path, lineNo, "expected: perfective imperfective");
        pairs.push_back({toks[0], toks[1]});
    }
    return pairs;
}

// ------------------------------------------------------------------ output
std::string Assignments(const std::vector<Feature>& feats, const std::vector<int>& idx, bool allForLex)
{
    std::string s;
    for (size_t i = 0; i < feats.size(); ++i) {
        if (!allForLex && idx[i] == 0)
            continue;
        if (!s.empty())
            s += ',';
        s += g_names.Name(feats[i].attribute);
        s += '=';
        s += g_names.Name(feats[i].values[idx[i]]);
    }
    if (s.empty() && !feats.empty()) {
        // Name the first feature so that the field is never empty.
        s = g_names.Name(feats[0].attribute) + "=" + g_names.Name(feats[0].values[idx[0]]);
    }
    return s;
}

void Usage()
{
    std::cerr << "usage: dvpolsrc --polimorf FILE --lingdata DIR --out FILE.lex\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::string polimorf, lingdata, outPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--polimorf")
            polimorf = argv[++i];
        else if (i + 1 < argc && a == "--lingdata")
            lingdata = argv[++i];
        else if (i + 1 < argc && a == "--out")
            outPath = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    if (polimorf.empty() || lingdata.empty() || outPath.empty()) {
        Usage();
        return 2;
    }
    try {
        ReadMorph(lingdata + "/morph.txt");
        ReadTagMap(lingdata + "/tagmap.txt");
        ReadPreferences(lingdata + "/preferences.txt");
        ReadLemmaRules(lingdata + "/lemmas.txt");
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            std::setlocale(LC_CTYPE, "en_US.UTF-8");
        std::vector<AspectPair> aspectPairs = ReadAspectPairs(lingdata + "/aspect-pairs.txt");
        ReadPoliMorf(polimorf);
        std::vector<OutLexeme> lexemes = Finish();
        g_lexemes.clear();
        g_lexemeIndex.clear();
        std::sort(lexemes.begin(), lexemes.end(), [](const OutLexeme& a, const OutLexeme& b) {
            if (a.lemma != b.lemma)
                return a.lemma < b.lemma;
            if (a.set != b.set)
                return a.set < b.set;
            if (a.lexIdx != b.lexIdx)
                return a.lexIdx < b.lexIdx;
            return a.baseLemma < b.baseLemma;
        });

        FILE* out = std::fopen(outPath.c_str(), "wb");
        if (!out)
            throw Failure{outPath + ": cannot create"};
        std::fprintf(out, "# Polish lexemes converted from PoliMorf by dvpolsrc; do not edit.\n");
        std::vector<long> perSet(g_sets.size(), 0);
        long formCount = 0;
        std::vector<std::string> dLines;
        std::set<std::string> baseLexemes;  // "lemma\tset" of every lexeme
        for (const OutLexeme& o : lexemes)
            baseLexemes.insert(o.lemma + "\t" + std::to_string(o.set));
        // Verb aspect of each verb lemma, for the aspect-pair check.
        std::map<std::string, std::set<int>> verbAspect;
        int verbSet = FindSet("VERB");
        int perfectAttr = g_names.Find("PERFECT");
        for (const OutLexeme& o : lexemes) {
            const SetDef& def = g_sets[o.set];
            ++perSet[o.set];
            std::fprintf(out, "L\t%s\t%s\t%s\n", o.lemma.c_str(), def.name.c_str(),
                         Assignments(def.lex, o.lexIdx, true).c_str());
            for (const OutForm& f : o.forms) {
                std::fprintf(out, "F\t%s\t%s\n", f.text.c_str(), Assignments(def.flex, f.idx, false).c_str());
                ++formCount;
            }
            if (o.derivKind >= 0 && baseLexemes.count(o.baseLemma + "\t" + std::to_string(o.baseSet)))
                dLines.push_back(std::to_string(o.derivKind) + "\t" + o.baseLemma + "\t" + g_sets[o.baseSet].name +
                                 "\t" + o.lemma + "\t" + def.name);
            if (o.set == verbSet && perfectAttr >= 0) {
                int li = def.FindLex(perfectAttr);
                if (li >= 0)
                    verbAspect[o.lemma].insert(o.lexIdx[li]);
            }
        }
        long pairsWritten = 0, pairsSkipped = 0;
        for (const AspectPair& p : aspectPairs) {
            // Perfective partner must be perfective (index 1) or biaspectual (2),
            // the imperfective one imperfective (0) or biaspectual.
            auto pf = verbAspect.find(p.perfective);
            auto ipf = verbAspect.find(p.imperfective);
            bool ok = pf != verbAspect.end() && ipf != verbAspect.end() &&
                      (pf->second.count(1) || pf->second.count(2)) && (ipf->second.count(0) || ipf->second.count(2));
            if (!ok) {
                ++pairsSkipped;
                std::fprintf(stderr, "aspect pair skipped: %s %s\n", p.perfective.c_str(), p.imperfective.c_str());
                continue;
            }
            dLines.push_back("8\t" + p.perfective + "\tVERB\t" + p.imperfective + "\tVERB");
            ++pairsWritten;
        }
        std::sort(dLines.begin(), dLines.end());
        dLines.erase(std::unique(dLines.begin(), dLines.end()), dLines.end());
        for (const std::string& d : dLines)
            std::fprintf(out, "D\t%s\n", d.c_str());
        if (std::fclose(out) != 0)
            throw Failure{outPath + ": write error"};

        // Report.
        std::printf("dvpolsrc: %ld lines, %ld tags, %ld readings read\n", g_stats.lines, g_stats.tags,
                    g_stats.formsIn);
        std::printf("lexemes %zu, forms %ld, derivation links %zu (aspect pairs %ld, skipped %ld)\n",
                    lexemes.size(), formCount, dLines.size(), pairsWritten, pairsSkipped);
        for (size_t s = 0; s < g_sets.size(); ++s)
            if (perSet[s])
                std::printf("  %-10s %ld\n", g_sets[s].name.c_str(), perSet[s]);
        if (g_stats.badLines)
            std::printf("malformed lines: %ld\n", g_stats.badLines);
        std::printf("forms dropped by preferences.txt: %ld\n", g_stats.dropped);
        std::printf("derived lexemes without a code-0 form: %ld, lemmas added as code-0 form: %ld",
                    g_stats.noLemmaForm, g_stats.lemmaAdded);
        for (auto& e : g_stats.noLemmaExamples)
            std::printf(" [%s]", e.c_str());
        std::printf("\n");
        for (const auto& [key, list] : g_lemmaRules)
            if (!g_lemmaRulesUsed.count(key))
                std::printf("lemmas.txt: no lexeme %s %s\n", key.first.c_str(), g_sets[key.second].name.c_str());
        std::vector<std::pair<long, std::string>> um;
        for (auto& [k, v] : g_stats.unmapped)
            um.emplace_back(v, k);
        for (auto& [k, v] : g_stats.badValues)
            um.emplace_back(v, "value not in set: " + k);
        std::sort(um.rbegin(), um.rend());
        std::printf("not mapped: %zu kinds\n", um.size());
        for (size_t i = 0; i < um.size() && i < 30; ++i)
            std::printf("  %8ld %s\n", um[i].first, um[i].second.c_str());
    } catch (const Failure& f) {
        std::fprintf(stderr, "dvpolsrc: %s\n", f.message.c_str());
        return 1;
    }
    return 0;
}

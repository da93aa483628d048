// CLexiconMorphDescription: the hand-written morphology description of a
// language (morph.txt), parsed into the morphology store and the name tables
// the lexicon compiler needs to code lexemes and forms.
//
// Grammar (line based; "#" starts a comment to the end of the line; tokens are
// separated by blanks or tabs; a line ending in "\" continues on the next one;
// ATTR, VALUE and CATEGORY are category names, built-in or of a language
// module; "*NAME" is a hidden feature: attribute id 0, its values are free
// names stored as value ids 1..n):
//
//   set <SETNAME> class <word-class-number> category <CATEGORY>
//       Opens a set; sets are numbered 0, 1, ... in file order; SETNAME is
//       unique. Everything up to "end" belongs to the set.
//   flex <ATTR>|*<NAME> <VALUE> ...
//       A flex feature: one field of the form code, fields in line order, the
//       first in the highest bits. 1..32 values; the value listed first is
//       value index 0. All flex fields of a set together take at most 12 bits.
//   lex <ATTR>|*<NAME> <VALUE> ...
//       A lex feature (a field of the lexeme's lex code), as flex.
//   catrule <LEXATTR>|*<NAME> <VALUE>=<CATEGORY> ...
//       The category of a lexeme by the value of one lex feature; other values
//       give the set's category. At most one per set.
//   derive [gen] <KEY> ... -> <OUTATTR> ... : <v> ... -> <o> ... | ...
//       A derivation rule. Keys are flex features of the set or "lex:<ATTR>"
//       (also "lex:*NAME") for a lex feature; outputs are attribute names. Each
//       row after ":" gives one value name per key, "->", one value name per
//       output; rows are separated by "|". "gen": used only when generating.
//   constraint <FLEXATTR> ... = <v> ... keep <FLEXATTR> ...
//       When the key features hold the given values, only the kept features
//       stay in use (the keep list may be empty).
//   variants <FLEXATTR> ... : <v> ... | <v> ... | ...
//       Equivalent value combinations of the listed flex features, the first
//       row canonical, at least two rows. Flex features of the set that are not
//       listed are expanded over all their values (one table per combination,
//       at most 4096 tables per line).
//   end
//       Closes the set.
//
// Errors throw CStrException* with "file:line: message".
#pragma once

#include "MorphStore.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One feature of a set as written in the description.
struct CMorphFeatureDesc {
    std::string m_name;                    // as written, "*NAME" for hidden ones
    bool m_hidden = false;
    int m_attribute = 0;                   // attribute id, 0 for hidden features
    std::vector<std::string> m_valueNames; // as written
    std::vector<int> m_valueIds;           // category ids, 1..n for hidden features
    int m_featureIndex = -1;               // index in the store's flex or lex features
    int m_width = 0;                       // bits of the field
    int m_shift = 0;                       // position of the field in the code

    // Value index of a value name (or of the name of a value id), -1 if none.
    int FindValue(const std::string& name) const;
};

struct CMorphSetDesc {
    std::string m_name;
    int m_line = 0;          // line of the "set" line
    int m_wordClass = 0;
    int m_category = 0;
    std::vector<CMorphFeatureDesc> m_flex;
    std::vector<CMorphFeatureDesc> m_lex;
    int m_flexBits = 0;
    int m_lexBits = 0;

    // Position in m_flex / m_lex of a feature by name (or attribute id of the
    // name), -1 when the set has none.
    int FindFlex(const std::string& name) const;
    int FindLex(const std::string& name) const;
    // Code of value indexes (one per feature, in feature order).
    int EncodeFlex(const std::vector<int>& valueIndexes) const;
    int EncodeLex(const std::vector<int>& valueIndexes) const;
};

class CLexiconMorphDescription {
public:
    // Largest number of bits of a form code.
    static constexpr int kMaxFlexBits = 12;

    CLexiconMorphDescription();
    ~CLexiconMorphDescription();

    // Parses a description file; throws CStrException* "file:line: message"
    // (also when the file cannot be read).
    void ParseFile(const std::string& path);
    // Parses description text; fileName is used in messages.
    void Parse(const std::string& text, const std::string& fileName);

    int GetSetCount() const { return static_cast<int>(m_sets.size()); }
    const CMorphSetDesc& GetSet(int set) const { return m_sets[static_cast<size_t>(set)]; }
    // Set index of a set name, -1 when unknown.
    int FindSet(const std::string& name) const;
    const std::string& GetFileName() const { return m_fileName; }

    // The morphology store of the description (layouts built).
    const CMorphStore& GetStore() const { return *m_store; }
    CMorphStore& GetStore() { return *m_store; }

private:
    class Parser;
    std::vector<CMorphSetDesc> m_sets;
    std::unordered_map<std::string, int> m_setByName;
    std::unique_ptr<CMorphStore> m_store;
    std::string m_fileName;
};

// Category id of a built-in or module category name; 0 when unknown.
int LexiconBuildCategoryId(const std::string& name);
// Name of a category id (module names first); "?<id>" when unknown.
std::string LexiconBuildCategoryName(int id);

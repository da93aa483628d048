// dvengsrc: writes the English lexeme source (.lex) from the WordNet files
// (lemmas of data.noun/verb/adj/adv, irregular forms of the *.exc lists) and
// the inflection rules and word lists of lingdata/eng (suffix-rules.txt,
// irregular-verbs.txt, skip.txt, extra-words.txt, given-names.txt).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using StringList = std::vector<std::string>;

// Thrown for an error that ends the run. The message is complete as it stands, with path and line
// where known; main prints it and returns 1.
struct FatalError {
    std::string message;
};

// ---------------------------------------------------------------- rules

// One token of an ending pattern: a set of letters (negated or not).
struct PatternToken {
    // The letters are compared with a lower-cased word, as RuleMatches passes it. A negated set
    // accepts whatever is not listed, a hyphen or an apostrophe included.
    std::string letters;
    bool negated = false;
    bool Matches(char c) const
    {
        const bool in = letters.find(c) != std::string::npos;
        return negated ? !in : in;
    }
};

// One line of the rule file. A rule applies when the ending, the syllable condition and the list
// conditions all hold; the result is the lemma less strip characters, with the last letter doubled
// if asked, plus add.
struct SuffixRule {
    std::string wordClass;
    std::string form;
    // Set for the ending "-": the pattern stays empty and is not looked at.
    bool matchesAll = false;
    std::vector<PatternToken> pattern;
    int strip = 0;
    std::string add;  // empty with sameSpelling
    bool sameSpelling = false;
    bool noForm = false;  // "!": the lemma has no such form
    bool doubleLast = false;
    // An alt rule adds a variant beside the preferred form and does not compete for first place in
    // Inflect.
    bool alt = false;
    // "mono" wants one syllable, "short" at most two, "poly" at least two; an empty string sets no
    // condition.
    std::string syllables;  // "", "mono", "short", "poly"
    StringList inLists;
    StringList notInLists;
    int line = 0;
};

// The contents of suffix-rules.txt, sorted by use. The order of rules is that of the file and
// matters, because Inflect takes the first match.
struct RuleBook {
    std::vector<SuffixRule> rules;
    std::vector<SuffixRule> spellings;                 // form "spell"
    std::map<std::string, StringList> respellings;     // "class word" -> spellings
    std::map<std::string, std::set<std::string>> lists;
    // "class lemma" -> irregular form fields: the plurals of a noun; the
    // comparatives and the superlatives of an adjective or adverb. Each field
    // is "a/b/..." (the first one generated) or "-" (none).
    std::map<std::string, StringList> irregular;

    // An unknown list name counts as an empty list, so an in: condition on it fails and a notin:
    // condition on it holds. The word is compared with its case.
    bool InList(const std::string& list, const std::string& word) const
    {
        auto it = lists.find(list);
        return it != lists.end() && it->second.count(word) != 0;
    }
};

const char* const kVowels = "aeiou";
// y counts as a consonant in patterns: "Cy" fits "city" and "Vy" fits "play". CountSyllables has
// its own reading of y.
const char* const kConsonants = "bcdfghjklmnpqrstvwxyz";

// Turns an ending into one token per letter position. "Cy" gives two tokens, a consonant and y;
// "[^aeiou]o" gives two as well, a negated set and o. Capitals other than C and V are errors,
// since words are matched in lower case.
std::vector<PatternToken> ParsePattern(const std::string& text, const std::string& where)
{
    std::vector<PatternToken> tokens;
    for (size_t i = 0; i < text.size(); ++i) {
        PatternToken t;
        const char c = text[i];
        if (c == 'C') {
            t.letters = kConsonants;
        } else if (c == 'V') {
            t.letters = kVowels;
        } else if (c == '[') {
            // The search starts at the bracket, and i then moves to its partner, so the whole set
            // makes a single token and the loop goes on behind it.
            const size_t end = text.find(']', i);
            if (end == std::string::npos)
                throw FatalError{where + ": unclosed [ in ending " + text};
            std::string inner = text.substr(i + 1, end - i - 1);
            if (!inner.empty() && inner[0] == '^') {
                t.negated = true;
                inner.erase(0, 1);
            }
            t.letters = inner;
            i = end;
        } else if (std::islower(static_cast<unsigned char>(c))) {
            t.letters = std::string(1, c);
        } else {
            throw FatalError{where + ": bad character in ending " + text};
        }
        tokens.push_back(t);
    }
    return tokens;
}

// Reads the rule file line by line; "#" starts a comment anywhere in a line, and blank lines are
// skipped. The first word picks the kind of entry, and a line that fits none ends the run with its
// file name and line number.
RuleBook ReadRules(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw FatalError{"cannot open " + path};
    RuleBook book;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        StringList tok;
        for (std::string w; words >> w;)
            tok.push_back(w);
        if (tok.empty())
            continue;
        const std::string where = path + ":" + std::to_string(lineNo);
        if (tok[0] == "list") {
            if (tok.size() < 2)
                throw FatalError{where + ": list needs a name"};
            // A list may be spread over several lines: each one adds to the set of that name. A
            // line with a name and no words creates an empty list.
            auto& list = book.lists[tok[1]];
            list.insert(tok.begin() + 2, tok.end());
            continue;
        }
        if (tok[0] == "irregular") {
            // A noun has one field of forms, an adjective or adverb two, comparatives before
            // superlatives. IrregularForms picks them by index, so the number of fields is checked
            // here.
            const bool noun = tok.size() == 4 && tok[1] == "noun";
            const bool graded = tok.size() == 5 && (tok[1] == "adj" || tok[1] == "adv");
            if (!noun && !graded)
                throw FatalError{where + ": expected 'irregular noun <lemma> <plurals>' or "
                                         "'irregular adj|adv <lemma> <comparatives> <superlatives>'"};
            // A second line for the same class and lemma replaces the first, whereas respell lines
            // add up.
            book.irregular[tok[1] + " " + tok[2]] = StringList(tok.begin() + 3, tok.end());
            continue;
        }
        if (tok[0] == "respell") {
            if (tok.size() < 4)
                throw FatalError{where + ": expected 'respell <class> <word> <spelling> ...'"};
            auto& list = book.respellings[tok[1] + " " + tok[2]];
            list.insert(list.end(), tok.begin() + 3, tok.end());
            continue;
        }
        if (tok[0] == "spell") {
            // spell <class> <ending> <replacement> [conditions]: rewritten
            // as a rule that strips the ending and adds the replacement
            if (tok.size() < 4)
                throw FatalError{where + ": expected 'spell <class> <ending> <replacement> ...'"};
            // "spell noun or our" becomes "rule noun spell or 2 our", which turns "color" into
            // "colour". The strip count is the length of the ending as written, which equals the
            // letters matched for plain letters, C and V. The conditions after the replacement are
            // carried over.
            StringList asRule = {"rule", tok[1], "spell", tok[2], std::to_string(tok[2].size()), tok[3]};
            asRule.insert(asRule.end(), tok.begin() + 4, tok.end());
            tok = asRule;
        }
        if (tok[0] != "rule" || tok.size() < 6)
            throw FatalError{where + ": expected 'rule <class> <form> <ending> <strip> <add> ...' or 'list'"};
        SuffixRule r;
        r.line = lineNo;
        r.wordClass = tok[1];
        r.form = tok[2];
        if (tok[3] == "-")
            r.matchesAll = true;
        else
            r.pattern = ParsePattern(tok[3], where);
        try {
            r.strip = std::stoi(tok[4]);
        } catch (...) {
            throw FatalError{where + ": strip count is not a number"};
        }
        // "=" keeps the lemma as it is, "!" says that the form does not exist, and anything else
        // is the text to append.
        if (tok[5] == "=")
            r.sameSpelling = true;
        else if (tok[5] == "!")
            r.noForm = true;
        else
            r.add = tok[5];
        // Conditions and flags may come in any order. in: and notin: can be repeated, and all of
        // them must hold; of several syllable words the last one wins.
        for (size_t i = 6; i < tok.size(); ++i) {
            const std::string& f = tok[i];
            if (f == "double")
                r.doubleLast = true;
            else if (f == "alt")
                r.alt = true;
            else if (f == "mono" || f == "short" || f == "poly")
                r.syllables = f;
            else if (f.rfind("in:", 0) == 0)
                r.inLists.push_back(f.substr(3));
            else if (f.rfind("notin:", 0) == 0)
                r.notInLists.push_back(f.substr(6));
            else
                throw FatalError{where + ": unknown condition " + f};
        }
        (r.form == "spell" ? book.spellings : book.rules).push_back(r);
    }
    return book;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// strchr also finds the terminating zero of the string, so a zero character has to be ruled out on
// its own.
bool IsVowel(char c) { return std::strchr(kVowels, c) != nullptr && c != 0; }

// Number of vowel groups, with y a vowel after a consonant and a silent
// final e (make, but not able) left out.
int CountSyllables(const std::string& word)
{
    const std::string w = Lower(word);
    int groups = 0;
    // Neighbouring vowels form one group: "rain" has one, "happy" two, since its y follows a
    // consonant. The y of "play" follows a vowel and the y of "yes" opens the word, so neither
    // counts.
    bool inGroup = false;
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        const bool vowel = IsVowel(c) || (c == 'y' && i > 0 && !IsVowel(w[i - 1]));
        if (vowel && !inGroup)
            ++groups;
        inGroup = vowel;
    }
    const size_t n = w.size();
    // "make" starts with two groups and drops to one, and so does "whale", where a vowel stands
    // before the l. "able" keeps both because its l follows a consonant. "the" has a single group
    // and is left alone.
    if (n >= 3 && w[n - 1] == 'e' && !IsVowel(w[n - 2]) && !(w[n - 2] == 'l' && !IsVowel(w[n - 3])) && groups > 1
        && !IsVowel(w[n - 2]))
        --groups;
    // A word without any vowel group still counts as one syllable, so "mono" rules can apply to
    // it.
    return std::max(groups, 1);
}

// Tests all conditions of a rule except class and form, which the callers compare. Ending and
// syllables are judged on the lower-cased word, the lists on the lemma with its own case.
bool RuleMatches(const SuffixRule& r, const RuleBook& book, const std::string& lemma)
{
    const std::string w = Lower(lemma);
    if (!r.matchesAll) {
        if (r.pattern.size() > w.size())
            return false;
        // The pattern is laid against the end of the word. The length test before it keeps this
        // subtraction from going below zero.
        const size_t start = w.size() - r.pattern.size();
        for (size_t i = 0; i < r.pattern.size(); ++i)
            if (!r.pattern[i].Matches(w[start + i]))
                return false;
    }
    // ApplyRule relies on this test when it cuts the lemma. A negative count from the rule file
    // turns into a huge unsigned number here and makes the rule fail to match.
    if (static_cast<size_t>(r.strip) > w.size())
        return false;
    if (!r.syllables.empty()) {
        const int n = CountSyllables(w);
        if (r.syllables == "mono" && n != 1)
            return false;
        if (r.syllables == "short" && n > 2)
            return false;
        if (r.syllables == "poly" && n < 2)
            return false;
    }
    for (const auto& l : r.inLists)
        if (!book.InList(l, lemma))
            return false;
    for (const auto& l : r.notInLists)
        if (book.InList(l, lemma))
            return false;
    return true;
}

// Call it only for a rule that RuleMatches accepted, so that the strip count fits the lemma. With
// strip 1 and add "ies", "city" gives "cit" and then "cities".
std::string ApplyRule(const SuffixRule& r, const std::string& lemma)
{
    if (r.sameSpelling)
        return lemma;
    std::string stem = lemma.substr(0, lemma.size() - static_cast<size_t>(r.strip));
    // The doubling comes after the strip and before the ending: "stop" becomes "stopp" and, with
    // "ed", "stopped".
    if (r.doubleLast && !stem.empty())
        stem += stem.back();
    return stem + r.add;
}

// The preferred form and the variant spellings of one (class, form).
struct RuleForms {
    std::string preferred;  // empty when no rule matched
    StringList variants;
};

// Goes through the rules in file order. The first match without alt decides the preferred form,
// and later ones are ignored; matching alt rules are all collected. Special cases must therefore
// stand before general rules in the file.
RuleForms Inflect(const RuleBook& book, const std::string& wordClass, const std::string& form,
                  const std::string& lemma)
{
    RuleForms out;
    bool havePreferred = false;
    for (const auto& r : book.rules) {
        if (r.wordClass != wordClass || r.form != form || !RuleMatches(r, book, lemma))
            continue;
        if (r.alt)
            out.variants.push_back(ApplyRule(r, lemma));
        else if (!havePreferred) {
            if (!r.noForm)
                out.preferred = ApplyRule(r, lemma);
            // Set for a "!" rule as well: preferred stays empty, but the later rules can no longer
            // supply a form. This is how a rule blocks an inflection.
            havePreferred = true;
        }
    }
    return out;
}

// ---------------------------------------------------------------- sources

struct IrregularVerb {
    // Alternatives in the order of the table; the first is the preferred one and the rest become
    // variants.
    StringList past;
    StringList ppart;
};

// Empty pieces are dropped, so a slash at either end or a double slash adds no empty form.
StringList SplitSlash(const std::string& s)
{
    StringList out;
    std::string cur;
    for (char c : s) {
        if (c == '/') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

// Splits a file into rows of words, with "#" comments and blank lines removed, so a row has at
// least one word. A missing file is an error only when required is set; otherwise it reads as an
// empty table.
std::vector<StringList> ReadTable(const std::string& path, bool required)
{
    std::vector<StringList> rows;
    std::ifstream in(path);
    if (!in) {
        if (required)
            throw FatalError{"cannot open " + path};
        return rows;
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        StringList tok;
        for (std::string w; words >> w;)
            tok.push_back(w);
        if (!tok.empty())
            rows.push_back(tok);
    }
    return rows;
}

// A WordNet word becomes a lemma when it is one word of letters, with
// hyphens or apostrophes only between letters; a single letter only in
// lower case (h = hour, m = metre).
bool UsableLemma(const std::string& w)
{
    // An empty word must be refused before w[0] is read, and the order of the tests sees to that.
    if (w.empty() || (w.size() == 1 && !std::islower(static_cast<unsigned char>(w[0]))))
        return false;
    for (size_t i = 0; i < w.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(w[i]);
        if (std::isalpha(c))
            continue;
        // The index tests come first, so the looks at the neighbours stay inside the word. A
        // WordNet entry of several words, written with underscores (ice_cream), falls through to
        // the refusal.
        if ((c == '-' || c == '\'') && i > 0 && i + 1 < w.size() && std::isalpha(static_cast<unsigned char>(w[i - 1]))
            && std::isalpha(static_cast<unsigned char>(w[i + 1])))
            continue;
        return false;
    }
    return true;
}

bool HasUpper(const std::string& w)
{
    return std::any_of(w.begin(), w.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

// Words of the synsets of one WordNet data file, with their case; adjective
// position markers such as "(a)" are dropped.
std::set<std::string> ReadDataWords(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw FatalError{"cannot open " + path};
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        // The licence text at the head of a WordNet data file is indented by blanks, whereas the
        // synset lines begin with their offset.
        if (line.empty() || line[0] == ' ')
            continue;
        std::istringstream s(line);
        std::string offset, lexFile, type, countHex;
        if (!(s >> offset >> lexFile >> type >> countHex))
            continue;
        // WordNet writes the number of words in hexadecimal: "0a" means ten words. Read as a
        // decimal number it would stop at the a and give none.
        const int count = static_cast<int>(std::strtol(countHex.c_str(), nullptr, 16));
        // A word is followed by its lex id, which has to be read along to reach the next word.
        // Pointers and gloss after the words are left unread.
        for (int i = 0; i < count; ++i) {
            std::string word, lexId;
            if (!(s >> word >> lexId))
                break;
            const size_t paren = word.find('(');
            if (paren != std::string::npos)
                word.erase(paren);
            // The set merges words that occur in many synsets and fixes a sorted order for the
            // run.
            words.insert(word);
        }
    }
    return words;
}

// form -> lemmas of a WordNet exception list, turned round: lemma -> forms.
std::map<std::string, StringList> ReadExceptions(const std::string& path)
{
    std::map<std::string, StringList> byLemma;
    for (const auto& row : ReadTable(path, true)) {
        if (row.size() < 2)
            continue;
        // A row holds the inflected form first and then its lemmas: "men man" adds "men" under
        // "man". A form with two lemmas is filed under both, and the forms of a lemma keep the
        // order of the file.
        for (size_t i = 1; i < row.size(); ++i)
            byLemma[row[i]].push_back(row[0]);
    }
    return byLemma;
}

// ---------------------------------------------------------------- output

struct FormLine {
    std::string form;
    std::string attrs;
    bool operator<(const FormLine& o) const { return std::tie(form, attrs) < std::tie(o.form, o.attrs); }
    bool operator==(const FormLine& o) const { return form == o.form && attrs == o.attrs; }
};

// The forms of one lemma in the order they will be written. The Fill methods of Builder add the
// lemma first and the preferred form of a slot before its variants.
struct Lexeme {
    std::vector<FormLine> forms;  // lemma form first
    void Add(const std::string& form, const std::string& attrs, bool alt = false)
    {
        // Attributes that already carry the variant mark are left as they are.
        // AddLowerCaseVariants and AddSpellingVariants add existing lines once more as variants,
        // and the mark would otherwise stand twice.
        const bool marked = attrs.find("*VARIANT=alt") != std::string::npos;
        FormLine f{form, alt && !marked ? attrs + ",*VARIANT=alt" : attrs};
        // Only an equal pair of form and attributes is a duplicate. A form with the mark and the
        // same form without it are two lines, which is why FillVerb removes doubles before it adds
        // anything.
        if (std::find(forms.begin(), forms.end(), f) == forms.end())
            forms.push_back(f);
    }
};

using LexemeKey = std::pair<std::string, std::string>;  // lemma, set

// The present-tense slots whose form is the lemma itself. The third person singular is not among
// them; FillVerb takes it from the "3sg" rules.
const char* const kPresentPersons[] = {
    "PERSON=F-FIRST-P,NUMBER=F-SING",   "PERSON=F-SECOND-P,NUMBER=F-SING", "PERSON=F-FIRST-P,NUMBER=F-PLURAL",
    "PERSON=F-SECOND-P,NUMBER=F-PLURAL", "PERSON=F-THIRD-P,NUMBER=F-PLURAL",
};

// Collects the lexemes and writes them. SetPluralLemmas must come before the nouns are added, and
// AddSpellingVariants after all words, because it checks which spellings are lemmas already.
// Adding a lemma again extends its lexeme, and Lexeme::Add drops the lines that are there already.
class Builder {
public:
    Builder(RuleBook rules, std::map<std::string, IrregularVerb> irregular, std::set<std::string> skip)
        : m_rules(std::move(rules)), m_irregular(std::move(irregular)), m_skip(std::move(skip))
    {
    }

    // NAME and NOUN are separate sets, so one spelling can have a lexeme in both.
    void AddNoun(const std::string& lemma, const StringList& exc, bool name)
    {
        FillNoun(m_lexemes[{lemma, name ? "NAME" : "NOUN"}], lemma, exc);
    }

    void AddVerb(const std::string& lemma, const StringList& exc) { FillVerb(m_lexemes[{lemma, "VERB"}], lemma, exc); }

    void AddGraded(const std::string& lemma, const StringList& exc, bool adverb)
    {
        FillGraded(m_lexemes[{lemma, adverb ? "ADV" : "ADJ"}], lemma, exc, adverb);
    }

    void AddLowerCaseVariants(const std::string& lemma, const std::string& set)
    {
        Lexeme& lx = m_lexemes[{lemma, set}];
        // A copy is needed: Add appends to lx.forms, which could move the elements away under a
        // loop over the vector itself.
        const std::vector<FormLine> forms = lx.forms;
        for (const auto& f : forms)
            lx.Add(Lower(f.form), f.attrs, true);
    }

    // Adds the forms of other spellings (British colour for color) to the
    // lexemes whose lemma a spelling rule rewrites, as variants; a spelling
    // that is a lemma of its own is left alone.
    int AddSpellingVariants()
    {
        static const std::map<std::string, std::string> kSetOfClass = {
            {"noun", "NOUN"}, {"verb", "VERB"}, {"adj", "ADJ"}, {"adv", "ADV"}};
        // The first pass only collects, the second fills. Both leave the keys of m_lexemes as they
        // are, so a variant does not become a lemma that could hide another one.
        std::vector<std::pair<LexemeKey, std::string>> todo;
        for (const auto& [key, lx] : m_lexemes) {
            if (HasUpper(key.first))
                continue;
            for (const auto& [cls, set] : kSetOfClass) {
                if (set != key.second)
                    continue;
                // A set, because a spelling rule and a respell line may give the same spelling; it
                // should be added once.
                std::set<std::string> variants;
                for (const auto& r : m_rules.spellings)
                    if (r.wordClass == cls && RuleMatches(r, m_rules, key.first))
                        variants.insert(ApplyRule(r, key.first));
                auto rs = m_rules.respellings.find(cls + " " + key.first);
                if (rs != m_rules.respellings.end())
                    variants.insert(rs->second.begin(), rs->second.end());
                // With the "or" to "our" rule, "color" gets "colour" only if "colour" has no
                // lexeme in the same set. The same spelling in another word class does not matter.
                for (const auto& v : variants)
                    if (v != key.first && m_lexemes.count({v, set}) == 0)
                        todo.push_back({key, v});
            }
        }
        for (const auto& [key, variant] : todo) {
            // The new spelling is inflected as a word of its own, by the rules and without WordNet
            // exceptions. Its forms then join the lexeme of the main spelling, all marked as
            // variants: "colours" goes beside "colors".
            Lexeme spelled;
            if (key.second == "NOUN")
                FillNoun(spelled, variant, {});
            else if (key.second == "VERB")
                FillVerb(spelled, variant, {});
            else
                FillGraded(spelled, variant, {}, key.second == "ADV");
            Lexeme& lx = m_lexemes[key];
            for (const auto& f : spelled.forms)
                lx.Add(f.form, f.attrs, true);
        }
        // Counts pairs of lexeme and spelling, so a lexeme with two further spellings adds two.
        return static_cast<int>(todo.size());
    }

private:
    void FillNoun(Lexeme& lx, const std::string& lemma, const StringList& wordnetExc)
    {
        // The forms of the rule file come first and so supply the preferred plural; WordNet's
        // follow, without repeats.
        const StringList exc = Joined(IrregularForms("noun", lemma, 0), wordnetExc);
        lx.Add(lemma, "NUMBER=F-SING");
        const char* plural = "NUMBER=F-PLURAL";
        // a lemma that is the plural of another noun (grounds, works, news)
        // is spelt the same in the plural
        if (exc.empty() && m_pluralLemmas.count(lemma)) {
            lx.Add(lemma, plural);
            return;
        }
        const RuleForms f = Inflect(m_rules, "noun", "plural", lemma);
        if (!exc.empty()) {
            // WordNet's exceptions also hold learned plurals beside regular
            // ones (camerae, plateaux): the regular plural stays, first for
            // -a/-ae, as a variant otherwise, except where it is no English
            // word (men, wolves, analyses, children).
            const bool regularToo = !f.preferred.empty() && RegularPluralToo(lemma, exc);
            // "camera" with the exception "camerae" gets "cameras" first and "camerae" as a
            // variant. "plateau" with "plateaux" keeps the exception first and has the regular
            // plural as the variant. The list regular-plural-first forces the first order for
            // other nouns.
            const bool regularFirst = regularToo
                && (m_rules.InList("regular-plural-first", lemma)
                    || (EndsWith(lemma, "a")
                        && std::all_of(exc.begin(), exc.end(), [](const std::string& e) { return EndsWith(e, "ae"); })));
            if (regularFirst)
                lx.Add(f.preferred, plural);
            // With a regular plural in front all the exceptions are variants; otherwise the first
            // one is the preferred plural.
            for (size_t i = 0; i < exc.size(); ++i)
                lx.Add(exc[i], plural, regularFirst || i > 0);
            if (regularToo && !regularFirst)
                lx.Add(f.preferred, plural, true);
            // Adds the unchanged lemma as an unmarked plural, beside the irregular ones.
            if (m_rules.InList("same-plural", lemma))
                lx.Add(lemma, plural);
            ++m_irregularNouns;
            return;
        }
        if (!f.preferred.empty())
            lx.Add(f.preferred, plural);
        for (const auto& v : f.variants)
            lx.Add(v, plural, true);
    }

    // Adds the infinitive and the present first, then gathers past, past participle and gerund in
    // three lists, where the first element is the preferred form. The lists are cleaned of doubles
    // and written at the end.
    void FillVerb(Lexeme& lx, const std::string& lemma, const StringList& exc)
    {
        lx.Add(lemma, "VB-FORM=F-INF-FORM");
        const std::string present = "VB-FORM=F-BASE-FORM,TENSE=F-PRESENT,";
        for (const char* pn : kPresentPersons)
            lx.Add(lemma, present + pn);
        const RuleForms s3 = Inflect(m_rules, "verb", "3sg", lemma);
        if (!s3.preferred.empty())
            lx.Add(s3.preferred, present + "PERSON=F-THIRD-P,NUMBER=F-SING");

        StringList past, ppart, ger;
        bool irregularTable = false;
        bool irregular = ClassifyIrregular(lemma, exc, past, ppart, ger, irregularTable);
        if (irregular)
            ++m_irregularVerbs;
        const std::string pastAttrs = "VB-FORM=F-BASE-FORM,TENSE=F-PAST";
        const std::string ppartAttrs = "VB-FORM=F-PPART-FORM";
        const std::string gerAttrs = "VB-FORM=F-GER-FORM";
        // Verbs outside the irregular table: WordNet's exceptions are
        // doubled or British spellings (stopped, travelled), kept first with
        // the rule spelling as a variant, or old strong forms (wrought),
        // kept as variants after the rule spelling (worked).
        if (!irregularTable) {
            // The order in rule is the preferred form and then its variants; it is inserted as a
            // block so that this order survives.
            const RuleForms ed = Inflect(m_rules, "verb", "past", lemma);
            StringList rule;
            if (!ed.preferred.empty())
                rule.push_back(ed.preferred);
            rule.insert(rule.end(), ed.variants.begin(), ed.variants.end());
            // all_of is true for an empty list, so the test for an empty past has to come before
            // this one is used.
            const bool spellings = std::all_of(past.begin(), past.end(), [](const std::string& f) { return EndsWith(f, "ed"); });
            if (past.empty()) {
                past = rule;
                if (ppart.empty())
                    ppart = rule;
            } else if (spellings) {
                // a doubled final l that the rules do not double (British
                // travelled) comes after the rule spelling (traveled)
                const bool britishDoubling = !rule.empty() && rule[0] != past[0] && lemma.size() > 1
                    && lemma.back() == 'l' && past[0] == lemma + "led";
                if (britishDoubling) {
                    past.insert(past.begin(), rule.begin(), rule.end());
                    StringList ing;
                    // The gerund has to follow the same order: "traveling" goes before the
                    // "travelling" found among the exceptions. It is appended once more below, and
                    // the removal of doubles keeps the first.
                    const RuleForms ruleIng = Inflect(m_rules, "verb", "ing", lemma);
                    if (!ruleIng.preferred.empty())
                        ger.insert(ger.begin(), ruleIng.preferred);
                } else {
                    past.insert(past.end(), rule.begin(), rule.end());
                }
                ppart = past;
            } else {
                // Exceptions with no participle of their own lend their past forms: "wrought" ends
                // up behind "worked" in both lists. The copy is taken before past is changed, as
                // the rule forms would otherwise get in.
                StringList exceptionPart = ppart.empty() ? past : ppart;
                past.insert(past.begin(), rule.begin(), rule.end());
                ppart = rule;
                ppart.insert(ppart.end(), exceptionPart.begin(), exceptionPart.end());
            }
            const RuleForms ing = Inflect(m_rules, "verb", "ing", lemma);
            if (!ing.preferred.empty())
                ger.push_back(ing.preferred);
            ger.insert(ger.end(), ing.variants.begin(), ing.variants.end());
        } else {
            // A verb of the irregular table takes nothing from the past rules. Its gerund comes
            // from the exceptions if they have one, otherwise from the "ing" rules.
            if (ppart.empty())
                ppart = past;
            if (ger.empty()) {
                const RuleForms ing = Inflect(m_rules, "verb", "ing", lemma);
                if (!ing.preferred.empty())
                    ger.push_back(ing.preferred);
            }
        }
        // Keeps the first occurrence of a form and with it the order. This must happen before the
        // forms are added, because the variant mark depends on the index, and a repeated form
        // would get a marked line beside its plain one.
        for (StringList* list : {&past, &ppart, &ger}) {
            StringList unique;
            for (const auto& f : *list)
                if (std::find(unique.begin(), unique.end(), f) == unique.end())
                    unique.push_back(f);
            *list = unique;
        }
        for (size_t i = 0; i < past.size(); ++i)
            lx.Add(past[i], pastAttrs, i > 0);
        for (size_t i = 0; i < ppart.size(); ++i)
            lx.Add(ppart[i], ppartAttrs, i > 0);
        for (size_t i = 0; i < ger.size(); ++i)
            lx.Add(ger[i], gerAttrs, i > 0);
    }

    // Explicit forms come from the rule file and then from WordNet's exceptions. The comparison
    // rules are used only if both grades are still empty; one known grade is enough to keep them
    // out.
    void FillGraded(Lexeme& lx, const std::string& lemma, const StringList& exc, bool adverb)
    {
        lx.Add(lemma, "GRADE=F-GR-REG");
        const char* const cls = adverb ? "adv" : "adj";
        StringList comp = IrregularForms(cls, lemma, 0);
        StringList sup = IrregularForms(cls, lemma, 1);
        // WordNet's exceptions do not say which grade a form is: the
        // superlatives end in -st (best, worst, most), the comparatives not
        for (const auto& f : exc) {
            if (f == lemma)
                continue;
            // "best" has four letters and goes to the superlatives, "better" to the comparatives.
            // The length test keeps words of three letters or fewer out of the superlatives.
            StringList& grade = f.size() > 3 && EndsWith(f, "st") ? sup : comp;
            if (std::find(grade.begin(), grade.end(), f) == grade.end())
                grade.push_back(f);
        }
        // participles of irregular verbs (lost, bound) are not compared
        if (comp.empty() && sup.empty() && !HasUpper(lemma) && !IsIrregularParticiple(lemma)) {
            const RuleForms c = Inflect(m_rules, cls, "comp", lemma);
            const RuleForms s = Inflect(m_rules, cls, "sup", lemma);
            if (!c.preferred.empty())
                comp.push_back(c.preferred);
            if (!s.preferred.empty())
                sup.push_back(s.preferred);
        } else if (!comp.empty() || !sup.empty()) {
            ++m_irregularGrades;
        }
        for (size_t i = 0; i < comp.size(); ++i)
            lx.Add(comp[i], "GRADE=F-GR-COMP", i > 0);
        for (size_t i = 0; i < sup.size(); ++i)
            lx.Add(sup[i], "GRADE=F-GR-SUP", i > 0);
    }

public:
    bool Skipped(const std::string& cls, const std::string& lemma) const
    {
        return m_skip.count(cls + " " + lemma) != 0;
    }

    // Writes an L line with lemma and set for each lexeme, followed by its F lines. The map puts
    // the lexemes in order of lemma and set, so equal input gives equal output.
    void Write(std::ostream& out) const
    {
        out << "# English lexemes from WordNet and lingdata/eng (written by dvengsrc)\n";
        for (const auto& [key, lx] : m_lexemes) {
            out << "L\t" << key.first << '\t' << key.second << "\t\n";
            for (const auto& f : lx.forms)
                out << "F\t" << f.form << '\t' << f.attrs << '\n';
        }
    }

    void Report(std::ostream& out) const
    {
        std::map<std::string, int> perSet;
        size_t forms = 0;
        for (const auto& [key, lx] : m_lexemes) {
            ++perSet[key.second];
            forms += lx.forms.size();
        }
        out << "dvengsrc: " << m_lexemes.size() << " lexemes, " << forms << " form lines\n";
        for (const auto& [set, n] : perSet)
            out << "  " << set << ": " << n << '\n';
        out << "  irregular: " << m_irregularNouns << " nouns, " << m_irregularVerbs << " verbs, "
            << m_irregularGrades << " adjectives/adverbs\n";
    }

private:
    // The forms of one field of the lemma's "irregular" rule line, preferred first.
    StringList IrregularForms(const std::string& cls, const std::string& lemma, size_t field) const
    {
        // Empty when the lemma has no line, the field is missing or it holds "-"; the callers then
        // go on to their other sources.
        auto it = m_rules.irregular.find(cls + " " + lemma);
        if (it == m_rules.irregular.end() || field >= it->second.size() || it->second[field] == "-")
            return {};
        return SplitSlash(it->second[field]);
    }

    static StringList Joined(StringList first, const StringList& more)
    {
        for (const auto& f : more)
            if (std::find(first.begin(), first.end(), f) == first.end())
                first.push_back(f);
        return first;
    }

    // Looks at past forms as well as participles, since either may be spelt like the adjective. It
    // reads the whole irregular table for each call.
    bool IsIrregularParticiple(const std::string& word) const
    {
        for (const auto& [lemma, verb] : m_irregular)
            if (std::find(verb.ppart.begin(), verb.ppart.end(), word) != verb.ppart.end()
                || std::find(verb.past.begin(), verb.past.end(), word) != verb.past.end())
                return true;
        return false;
    }

    bool RegularPluralToo(const std::string& lemma, const StringList& exc) const
    {
        // False means that the irregular plural stands alone. The list covers nouns whose endings
        // do not show it; the loop below knows the patterns man/men, wolf/wolves,
        // analysis/analyses and criterion/criteria, and one matching exception is enough.
        if (m_rules.InList("irregular-plural-only", lemma))
            return false;
        for (const auto& e : exc) {
            if (EndsWith(lemma, "man") && EndsWith(e, "men"))
                return false;
            if (EndsWith(e, "ves") && (EndsWith(lemma, "f") || EndsWith(lemma, "fe")))
                return false;
            if (EndsWith(lemma, "is") && EndsWith(e, "es"))
                return false;
            if (EndsWith(lemma, "on") && EndsWith(e, "a"))
                return false;
        }
        return true;
    }

    static bool EndsWith(const std::string& s, const std::string& end)
    {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    // Sorts the exception forms of a verb into past, past participle and
    // gerund. True when the verb has irregular past forms.
    bool ClassifyIrregular(const std::string& lemma, const StringList& exc, StringList& past, StringList& ppart,
                           StringList& ger, bool& fromTable) const
    {
        // An entry for the verb itself wins; a prefixed reading is tried only without one.
        auto it = m_irregular.find(lemma);
        std::string prefix;
        if (it == m_irregular.end()) {
            // a prefixed irregular verb (undertake), confirmed by the exceptions
            for (size_t cut = 2; cut + 2 <= lemma.size(); ++cut) {
                // For "undertake" the cut at 5 finds "take"; it is accepted if "under" is a listed
                // prefix and "undertook" or "undertaken" is among the exceptions. This keeps out
                // chance matches: "behave" would need "behad" to count as be + have.
                auto base = m_irregular.find(lemma.substr(cut));
                if (base == m_irregular.end())
                    continue;
                const std::string p = lemma.substr(0, cut);
                if (!m_rules.InList("verb-prefixes", p))
                    continue;
                if (std::find(exc.begin(), exc.end(), p + base->second.past[0]) != exc.end()
                    || std::find(exc.begin(), exc.end(), p + base->second.ppart[0]) != exc.end()) {
                    it = base;
                    prefix = p;
                    break;
                }
            }
        }
        // Also true for a prefixed verb, which FillVerb then treats like one from the table.
        fromTable = it != m_irregular.end();
        if (it != m_irregular.end()) {
            for (const auto& f : it->second.past)
                past.push_back(prefix + f);
            for (const auto& f : it->second.ppart)
                ppart.push_back(prefix + f);
        }
        // For a verb from the table the exceptions supply gerunds only; its past forms are
        // complete already, and WordNet's would upset their order.
        for (const auto& f : exc) {
            if (EndsWith(f, "ing")) {
                ger.push_back(f);
                continue;
            }
            if (it != m_irregular.end())
                continue;
            // Endings such as those of "frozen", "flown" or "torn" mark a participle. When the
            // lemma itself ends in n they prove nothing, and the form is filed as a past.
            if ((EndsWith(f, "en") || EndsWith(f, "wn") || EndsWith(f, "rn")) && !EndsWith(lemma, "n")
                && !EndsWith(f, "ed"))
                ppart.push_back(f);
            else if (EndsWith(f, "s") && !EndsWith(lemma, "s"))
                continue;  // a third-person form; the rule gives it
            else
                past.push_back(f);
        }
        // If only a participle was recognised, it serves as the past as well, so that FillVerb
        // finds an empty past only when there is no exception form at all for either.
        if (past.empty() && !ppart.empty())
            past = ppart;
        return it != m_irregular.end() || !past.empty();
    }

public:
    // Nouns whose spelling is the regular plural of another noun lemma.
    void SetPluralLemmas(std::set<std::string> lemmas) { m_pluralLemmas = std::move(lemmas); }

private:
    std::set<std::string> m_pluralLemmas;
    RuleBook m_rules;
    std::map<std::string, IrregularVerb> m_irregular;
    std::set<std::string> m_skip;
    // Filled through operator[], which creates a lexeme the first time its key is used.
    std::map<LexemeKey, Lexeme> m_lexemes;
    int m_irregularNouns = 0;
    int m_irregularVerbs = 0;
    int m_irregularGrades = 0;
};

// Reads the rules and tables, adds the words of the four WordNet files, then extra words and given
// names, then the other spellings, and writes the result. The output file is opened only after all
// input was accepted, so a bad input file leaves an old result untouched.
int Run(int argc, char** argv)
{
    std::string wordnet, lingdata, outPath;
    // Takes the options in pairs of name and value; a repeated option overrides the earlier one. A
    // lone option at the end is not seen by the loop.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--wordnet")
            wordnet = argv[i + 1];
        else if (opt == "--lingdata")
            lingdata = argv[i + 1];
        else if (opt == "--out")
            outPath = argv[i + 1];
        else
            throw FatalError{"unknown option " + opt};
    }
    // argc includes the program name, so complete pairs make it odd: three options give 7. An even
    // number means that an option has no value.
    if (wordnet.empty() || lingdata.empty() || outPath.empty() || argc % 2 == 0)
        throw FatalError{"usage: dvengsrc --wordnet DIR --lingdata DIR --out FILE.lex"};

    RuleBook rules = ReadRules(lingdata + "/suffix-rules.txt");
    std::map<std::string, IrregularVerb> irregular;
    for (const auto& row : ReadTable(lingdata + "/irregular-verbs.txt", true)) {
        if (row.size() != 3)
            throw FatalError{lingdata + "/irregular-verbs.txt: expected lemma past participle: " + row[0]};
        // Past and participle may list alternatives with slashes, such as "burnt/burned".
        irregular[row[0]] = IrregularVerb{SplitSlash(row[1]), SplitSlash(row[2])};
    }
    std::set<std::string> skip;
    // The key has the form "class lemma", as Builder::Skipped builds it. Rows with another number
    // of words are passed over.
    for (const auto& row : ReadTable(lingdata + "/skip.txt", false))
        if (row.size() == 2)
            skip.insert(row[0] + " " + row[1]);

    Builder builder(std::move(rules), std::move(irregular), std::move(skip));
    const auto nounExc = ReadExceptions(wordnet + "/noun.exc");
    const auto verbExc = ReadExceptions(wordnet + "/verb.exc");
    const auto adjExc = ReadExceptions(wordnet + "/adj.exc");
    const auto advExc = ReadExceptions(wordnet + "/adv.exc");
    // The lambda returns a list by value, empty for a lemma without exceptions.
    auto excOf = [](const std::map<std::string, StringList>& m, const std::string& lemma) {
        auto it = m.find(lemma);
        return it == m.end() ? StringList{} : it->second;
    };

    int skippedWords = 0;
    // The nouns are kept in a variable because they are read twice: first to find the plurals
    // among them, then to add them.
    const std::set<std::string> nouns = ReadDataWords(wordnet + "/data.noun");
    std::set<std::string> pluralLemmas;
    for (const auto& w : nouns) {
        const size_t n = w.size();
        // "grounds" qualifies if "ground" is a noun too. The tests on the letter before the s keep
        // out endings such as those of "glass", "campus" and "basis", where the s belongs to the
        // word.
        if (n > 3 && w[n - 1] == 's' && w[n - 2] != 's' && w[n - 2] != 'u' && w[n - 2] != 'i'
            && nouns.count(w.substr(0, n - 1)))
            pluralLemmas.insert(w);
    }
    builder.SetPluralLemmas(std::move(pluralLemmas));
    for (const auto& w : nouns) {
        if (!UsableLemma(w) || builder.Skipped("noun", w)) {
            ++skippedWords;
            continue;
        }
        // T-shirt, X-ray: common nouns that begin with a capital letter; the
        // lower-case spelling is analysed as well
        const bool letterCompound = w.size() > 2 && std::isupper(static_cast<unsigned char>(w[0])) && w[1] == '-'
            && !HasUpper(w.substr(1));
        // A word with a capital letter is added as a name and without exceptions. A letter
        // compound such as "X-ray" is added as a common noun instead, also without exceptions.
        builder.AddNoun(w, HasUpper(w) ? StringList{} : excOf(nounExc, w), HasUpper(w) && !letterCompound);
        if (letterCompound)
            builder.AddLowerCaseVariants(w, "NOUN");
    }
    for (const auto& w : ReadDataWords(wordnet + "/data.verb")) {
        // A capital letter excludes a verb altogether, unlike a noun or an adjective.
        if (!UsableLemma(w) || HasUpper(w) || builder.Skipped("verb", w)) {
            ++skippedWords;
            continue;
        }
        builder.AddVerb(w, excOf(verbExc, w));
    }
    for (const auto& w : ReadDataWords(wordnet + "/data.adj")) {
        if (!UsableLemma(w) || builder.Skipped("adj", w)) {
            ++skippedWords;
            continue;
        }
        builder.AddGraded(w, excOf(adjExc, w), false);
    }
    for (const auto& w : ReadDataWords(wordnet + "/data.adv")) {
        if (!UsableLemma(w) || builder.Skipped("adv", w)) {
            ++skippedWords;
            continue;
        }
        builder.AddGraded(w, excOf(advExc, w), true);
    }

    int extraWords = 0;
    // These words are chosen by hand, so a bad row ends the run instead of being counted as left
    // out. The skip list is not applied to them, and a noun goes to the NOUN set even with a
    // capital letter.
    for (const auto& row : ReadTable(lingdata + "/extra-words.txt", false)) {
        if (row.size() != 2 || !UsableLemma(row[1]))
            throw FatalError{lingdata + "/extra-words.txt: expected <noun|verb|adj|adv> <lemma>: " + row[0]};
        if (row[0] == "noun")
            builder.AddNoun(row[1], excOf(nounExc, row[1]), false);
        else if (row[0] == "verb")
            builder.AddVerb(row[1], excOf(verbExc, row[1]));
        else if (row[0] == "adj" || row[0] == "adv")
            builder.AddGraded(row[1], {}, row[0] == "adv");
        else
            throw FatalError{lingdata + "/extra-words.txt: unknown class " + row[0]};
        ++extraWords;
    }

    // Common given names, which WordNet mostly lacks (Anna, Sam): names.
    int givenNames = 0;
    // A line may hold several names. UsableLemma runs first and refuses an empty word before
    // name[0] is read.
    for (const auto& row : ReadTable(lingdata + "/given-names.txt", false)) {
        for (const auto& name : row) {
            if (!UsableLemma(name) || !std::isupper(static_cast<unsigned char>(name[0])))
                throw FatalError{lingdata + "/given-names.txt: not a capitalised name: " + name};
            builder.AddNoun(name, {}, true);
            ++givenNames;
        }
    }

    // Has to stand behind the last added word: a spelling that came in later as a lemma would
    // already have been attached to another lexeme.
    const int respelled = builder.AddSpellingVariants();

    // Binary mode keeps the line ends as plain "\n" on each platform.
    std::ofstream out(outPath, std::ios::binary);
    if (!out)
        throw FatalError{"cannot write " + outPath};
    builder.Write(out);
    // Closing flushes the buffer, so a full disk may show only now; the state is tested after it
    // and not just after Write.
    out.close();
    if (!out)
        throw FatalError{"write error on " + outPath};
    builder.Report(std::cout);
    std::cout << "  words from extra-words.txt: " << extraWords << '\n';
    std::cout << "  given names: " << givenNames << '\n';
    std::cout << "  lexemes with other spellings: " << respelled << '\n';
    std::cout << "  words left out (several words, digits or marks, one letter, skip list): " << skippedWords
              << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const FatalError& e) {
        std::cerr << "dvengsrc: " << e.message << '\n';
        return 1;
    }
}

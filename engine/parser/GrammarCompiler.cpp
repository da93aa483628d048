// The grammar compiler: statements of the grammar text into rules with
// stack and look-ahead conditions and reductions over positional primers.
#include "GrammarCompiler.h"

#include "Action.h"
#include "ActionReduce.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngRule.h"
#include "ModuleCategoryTables.h"
#include "ParseTable.h"
#include "PostRule.h"
#include "Primer.h"
#include "RuleCondition.h"
#include "TreePath.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

// Turns grammar text into parse table rules, one statement a line. Compile strips comments, reads
// the keyword and gives a rule statement to a LineCompiler made for that line; ParseRule splits it
// into stack elements, look-ahead elements and a category, and ParseElement, Conjunction and Atom
// turn each element into a condition. The rule gets the conditions and a reduce or copy action,
// then goes into the table. The level count is the state carried from line to line, so it must be
// handed to each LineCompiler before ParseRule checks a level. An error leaves by exception.
CGrammarError::CGrammarError(const std::string& file, int line, const std::string& text)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + text), m_nLine(line), m_sText(text) {}

namespace {

// One parsed element. It owns its condition until ParseRule or CopyRule releases it into the rule;
// an empty role list marks the element as context that is not reduced.
struct Element {
    std::unique_ptr<CCondition> condition;
    std::vector<int> roles;
};

// Compiles a single line; the file and line are kept only so that Fail can report the place.
// SetLevelCount must come before ParseRule, or the level is checked against the default of 4.
class LineCompiler {
public:
    LineCompiler(const std::string& file, int line) : m_file(file), m_line(line) {}

    // Being noreturn lets Id end in a call to it without a return value, and lets callers go on as
    // if the tested condition held.
    [[noreturn]] void Fail(const std::string& text) const { throw CGrammarError(m_file, m_line, text); }

    // A built-in name, else one of the English or Polish module's own names
    // (the grammar is compiled without loaded modules; the two modules' ids
    // do not overlap).
    int Id(const std::string& name, int kind, const char* what) const {
        // The kind must match as well as the name: a built-in category written where a role is
        // expected is passed over here and, unless a module row fits, ends as an unknown role.
        const int id = GetCategoryId(name.c_str());
        if (id != kCategoryError && id != kCategoryUnavail && GetCategoryKind(id) == kind) return id;
        // The order matters for a name that both modules have with the same kind: the English row
        // wins.
        for (int i = 0; i < kEnglishCategoryCount; ++i) {
            const CCategoryEntry& row = g_englishCategoryTable[i];
            if (row.kind == kind && name == row.name) return row.id;
        }
        for (int i = 0; i < kPolishCategoryCount; ++i) {
            const CCategoryEntry& row = g_polishCategoryTable[i];
            if (row.kind == kind && name == row.name) return row.id;
        }
        Fail(std::string("unknown ") + what + " '" + name + "'");
    }

    // The whole text has to be a number. With "3x" stoi reads one character of two, so the sizes
    // differ and the line fails. A minus sign is accepted, so range checks belong to the callers.
    int Number(const std::string& text, const char* what) const {
        size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(text, &used);
        } catch (...) {
            // Text that is no number and a number too large for int both land here. Zero
            // characters used cannot equal the size of a non-empty text; empty text needs its own
            // test below, since there both are zero.
            used = 0;
        }
        if (text.empty() || used != text.size()) Fail(std::string("bad ") + what + " '" + text + "'");
        return value;
    }

    // One alternative: $, *, "text", =CAT or CAT with optional [KEY=VALUE;...].
    std::unique_ptr<CCondition> Atom(const std::string& atom) const {
        // Reached by a stray separator too: "NP|" splits into "NP" and an empty alternative.
        if (atom.empty()) Fail("empty element");
        if (atom == "*") return std::make_unique<CIsACondition>(ID_SYNT_ELEM);
        if (atom == "$") {
            // Nothing there: no node answers "any node".
            auto none = std::make_unique<CComboOrCond>();
            none->AddSubCondition(new CIsACondition(ID_SYNT_ELEM));
            none->SetNegated(true);
            return none;
        }
        if (atom.front() == '"') {
            // The shortest text accepted is one character between two marks, three in all, so an
            // empty pair of marks is refused.
            if (atom.size() < 3 || atom.back() != '"') Fail("bad text '" + atom + "'");
            auto surface = std::make_unique<CSurfaceCond>();
            surface->SetText(platform::FromUtf8(atom.substr(1, atom.size() - 2)).c_str());
            return surface;
        }
        std::string name = atom, tests, roles;
        // CAT{ROLE,!ROLE}: the node has (has no) a child with the role.
        const size_t brace = name.find('{');
        // The child tests are cut off before the morphological ones, which is why the braces must
        // come last. NP[CASE=F-GEN]{PRED} first gives the roles "PRED" and leaves NP[CASE=F-GEN],
        // whose end is then the ']' the next step expects.
        if (brace != std::string::npos) {
            if (name.back() != '}') Fail("missing '}' in '" + atom + "'");
            roles = name.substr(brace + 1, name.size() - brace - 2);
            name.erase(brace);
            if (roles.empty()) Fail("empty child test in '" + atom + "'");
        }
        const size_t open = name.find('[');
        if (open != std::string::npos) {
            if (name.back() != ']') Fail("missing ']' in '" + atom + "'");
            tests = name.substr(open + 1, name.size() - open - 2);
            name.erase(open);
        }
        const bool exact = !name.empty() && name.front() == '=';
        if (exact) name.erase(0, 1);
        if (name.empty()) Fail("empty category in '" + atom + "'");
        const int category = Id(name, CK_CATEGORY, "category");
        std::unique_ptr<CCondition> test;
        if (exact)
            test = std::make_unique<CExactCondition>(category);
        else
            test = std::make_unique<CIsACondition>(category);
        // A bare category needs no combination around it. The test is on the bracket's position,
        // not on its content, so that NP[] goes on and is refused at the end instead of passing as
        // plain NP.
        if (open == std::string::npos && roles.empty()) return test;
        auto all = std::make_unique<CComboAndCond>();
        all->AddSubCondition(test.release());
        std::stringstream children(roles);
        std::string role;
        while (std::getline(children, role, ',')) {
            const bool without = !role.empty() && role.front() == '!';
            if (without) role.erase(0, 1);
            // ROLE=CAT: the child with the role (or FIRST, LAST) is-a CAT;
            // negated, a missing child also passes.
            const size_t is = role.find('=');
            // The '=' is looked for before the ':', so an index and a category cannot be combined:
            // in 0:PRED=NP the whole "0:PRED" would be looked up as a role name.
            if (is != std::string::npos) {
                if (is == 0 || is + 1 == role.size()) Fail("bad child test '" + role + "'");
                const std::string value = role.substr(is + 1);
                // Either kind of test fits this base pointer, so the step to the child is set once
                // for both.
                CSimpleCondition* category = nullptr;
                // ROLE="text": that child's words are the text.
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                    auto* surface = new CSurfaceCond();
                    surface->SetText(platform::FromUtf8(value.substr(1, value.size() - 2)).c_str());
                    category = surface;
                } else {
                    category = new CIsACondition(Id(value, CK_CATEGORY, "category"));
                }
                category->SetSteps({Id(role.substr(0, is), CK_ROLE, "role")});
                // The single test is wrapped so that the negation covers the step to the child as
                // well as the test. Negating the inner test alone would ask for a child that
                // differs.
                auto holds = std::make_unique<CComboOrCond>();
                holds->AddSubCondition(category);
                holds->SetNegated(without);
                all->AddSubCondition(holds.release());
                continue;
            }
            // N:ROLE: the child at index N (from 0) has the role.
            const size_t at = role.find(':');
            std::unique_ptr<CHasChildCond> child;
            // For !0:PRED the '!' is already gone, "0" becomes the index and "PRED" is left for
            // the role lookup. Written as 0:!PRED, the mark would stay in the role name.
            if (at != std::string::npos) {
                auto positional = std::make_unique<CHasChildPosCond>();
                positional->SetChildIndex(Number(role.substr(0, at), "child index"));
                role.erase(0, at + 1);
                child = std::move(positional);
            } else {
                child = std::make_unique<CHasChildCond>();
            }
            child->SetRole(Id(role, CK_ROLE, "role"));
            child->SetNegated(without);
            all->AddSubCondition(child.release());
        }
        std::stringstream parts(tests);
        std::string part;
        while (open != std::string::npos && std::getline(parts, part, ';')) {
            // KEY=VALUE: some form has the value; KEY!=VALUE: none has it.
            const size_t eq = part.find('=');
            // In CASE!=F-GEN the '=' is at 5 and the '!' at 4, so the key is the first four
            // characters, "CASE", and the value starts at 6. Without the '!' the key ends at the
            // '=' itself.
            const bool differs = eq != std::string::npos && eq > 0 && part[eq - 1] == '!';
            const size_t keyEnd = differs ? eq - 1 : eq;
            if (eq == std::string::npos || keyEnd == 0 || eq + 1 == part.size())
                Fail("bad morphological test '" + part + "'");
            auto morph = std::make_unique<CMorphCond>();
            morph->SetAttribute(Id(part.substr(0, keyEnd), CK_MORPH_ATTRIBUTE, "attribute"),
                                Id(part.substr(eq + 1), CK_MORPH_VALUE, "value"));
            morph->SetNegated(differs);
            all->AddSubCondition(morph.release());
        }
        // The category test is always the first member, so fewer than two members means that the
        // brackets held nothing. NP[]{PRED} passes, because the child test counts.
        if (all->GetSubConditions().size() < 2) Fail("empty test in '" + atom + "'");
        return all;
    }

    // Whether an alternative joins tests with '&' (outside a quoted text).
    static bool HasConjunction(const std::string& alternative) {
        bool quoted = false;
        for (char c : alternative) {
            if (c == '"') quoted = !quoted;
            else if (c == '&' && !quoted) return true;
        }
        return false;
    }

    // TEST&TEST&!TEST: every test holds, '!' negating one (a negated test
    // holds where no node is); a single test is the atom itself.
    std::unique_ptr<CCondition> Conjunction(const std::string& alternative) const {
        if (!HasConjunction(alternative)) return Atom(alternative);
        // Starting with one empty part means that each '&' only has to open the next. A trailing
        // '&' therefore leaves an empty last part, which Atom refuses.
        std::vector<std::string> parts(1);
        bool quoted = false;
        for (char c : alternative) {
            if (c == '"') quoted = !quoted;
            if (c == '&' && !quoted)
                parts.emplace_back();
            else
                parts.back() += c;
        }
        auto all = std::make_unique<CComboAndCond>();
        for (std::string part : parts) {
            const bool without = !part.empty() && part.front() == '!';
            if (without) part.erase(0, 1);
            // Checked after the '!' is removed, so "!$" is refused as well as "$".
            if (part == "$") Fail("'$' in a conjunction '" + alternative + "'");
            std::unique_ptr<CCondition> test = Atom(part);
            if (without) {
                auto none = std::make_unique<CComboOrCond>();
                none->AddSubCondition(test.release());
                none->SetNegated(true);
                test = std::move(none);
            }
            all->AddSubCondition(test.release());
        }
        return all;
    }

    // Works from the outside in: the roles are cut off the end, then a leading '~' is taken off,
    // then the rest is split at '|' and each alternative compiled. The roles and the '~' thus
    // belong to the whole element, not to one alternative.
    Element ParseElement(const std::string& token, bool stack) const {
        Element element;
        std::string body = token;
        // Roles follow the last ':' outside a quoted text.
        size_t colon = std::string::npos;
        bool quoted = false;
        // The depth keeps the ':' of a child index apart from the one before the roles. In
        // SNT{0:PRED}:OBJ the colon at 5 is inside braces and skipped, and the one at 11 splits
        // the element.
        int braces = 0;
        for (size_t i = 0; i < token.size(); ++i) {
            if (token[i] == '"') quoted = !quoted;
            else if (token[i] == '{' && !quoted) ++braces;
            else if (token[i] == '}' && !quoted) --braces;
            else if (token[i] == ':' && !quoted && braces == 0) colon = i;
        }
        if (quoted) Fail("unterminated text in '" + token + "'");
        if (colon != std::string::npos) {
            if (!stack) Fail("role on a look-ahead element '" + token + "'");
            body = token.substr(0, colon);
            std::stringstream roles(token.substr(colon + 1));
            std::string role;
            while (std::getline(roles, role, ',')) element.roles.push_back(Id(role, CK_ROLE, "role"));
            // "NP:" gets here, since reading an empty list yields no role at all.
            if (element.roles.empty()) Fail("empty role list in '" + token + "'");
            for (size_t i = 1; i < element.roles.size(); ++i)
                if (element.roles[i] == ID_SAME) Fail("SAME must be the first role in '" + token + "'");
        }
        // The negation is applied to the combination as a whole: ~A|B holds when neither A nor B
        // does.
        const bool negated = !body.empty() && body.front() == '~';
        if (negated) body.erase(0, 1);
        std::vector<std::string> alternatives;
        {
            std::string current;
            quoted = false;
            for (char c : body) {
                if (c == '"') quoted = !quoted;
                if (c == '|' && !quoted) {
                    alternatives.push_back(current);
                    current.clear();
                } else {
                    current += c;
                }
            }
            // The last alternative has no '|' after it and is added here. This also guarantees at
            // least one entry, which the call to front below relies on.
            alternatives.push_back(current);
        }
        // An element with roles becomes part of the new node, and '$' stands for no node, so one
        // such alternative is enough to refuse the element.
        if (!element.roles.empty())
            for (const std::string& alternative : alternatives)
                if (alternative == "$") Fail("'$' cannot take roles in '" + token + "'");
        if (alternatives.size() == 1 && !negated && !HasConjunction(alternatives.front())) {
            element.condition = Atom(alternatives.front());
            return element;
        }
        // A combination, so that a negated test also passes where no node is.
        auto any = std::make_unique<CComboOrCond>();
        for (const std::string& alternative : alternatives) any->AddSubCondition(Conjunction(alternative).release());
        any->SetNegated(negated);
        element.condition = std::move(any);
        return element;
    }

    // Splits the statement into a head and a body, sorts the body's words by the part they stand
    // in, then builds the action and the rule. The level is returned through the parameter and is
    // -1 when the statement gives none.
    std::unique_ptr<CPostRule> ParseRule(const std::string& statement, int& level) const {
        // rule NAME [level N] [priority N]: ELEMENTS [/ NEXT] => CATEGORY
        const size_t colon = statement.find(':');
        if (colon == std::string::npos) Fail("expected ':' after the rule name");
        std::stringstream head(statement.substr(0, colon));
        std::string word, name;
        head >> word >> name;
        if (name.empty()) Fail("rule without a name");
        int priority = 0;
        level = -1;
        // The options come in either order, and a repeated one replaces the earlier value.
        while (head >> word) {
            if (word != "level" && word != "priority")
                Fail("expected ':' after the rule name, found '" + word + "'");
            std::string value;
            if (!(head >> value)) Fail("missing value after '" + word + "'");
            if (word == "level")
                level = Number(value, "level");
            else
                priority = Number(value, "priority");
        }
        // Levels count from 0, so with a count of 4, level 3 is accepted and level 4 refused. The
        // -1 of a rule without a level passes.
        if (level >= m_levelCount) Fail("level " + std::to_string(level) + " beyond the level count");

        std::stringstream body(statement.substr(colon + 1));
        std::vector<std::string> stackTokens, nextTokens;
        std::string category, copied;
        int part = 0;  // 0 stack, 1 look-ahead, 2 after "=>"
        // White space separates the elements, so "/" and "=>" are recognized only as words of
        // their own, and an element may hold spaces only inside quotes.
        while (body >> word) {
            // A quoted text may hold spaces ("a week" tests a phrase's
            // words): the words up to the closing mark are one element.
            if (std::count(word.begin(), word.end(), '"') % 2 != 0) {
                // An odd number of marks means that the text is still open. "a week" arrives as
                // two words with one mark each and is joined with a single space, so a longer run
                // of spaces in the grammar also becomes one.
                const std::string opened = word;
                std::string more;
                while (std::count(word.begin(), word.end(), '"') % 2 != 0 && body >> more) word += " " + more;
                if (std::count(word.begin(), word.end(), '"') % 2 != 0) Fail("unterminated text in '" + opened + "'");
            }
            if (word == "/") {
                // The parts only move forward: '/' is valid once, straight after the stack
                // elements, while '=>' may follow either part.
                if (part != 0) Fail("misplaced '/'");
                part = 1;
            } else if (word == "=>") {
                if (part == 2) Fail("second '=>'");
                part = 2;
            } else if (part == 2) {
                // The word "copy" is held as the category and the next word becomes the element
                // number; a third word fails the test below. A lone "copy" leaves the number
                // empty, which CopyRule reports.
                if (category == "copy" && copied.empty()) {
                    copied = word;
                    continue;
                }
                if (!category.empty()) Fail("text after the category '" + word + "'");
                category = word;
            } else {
                (part == 0 ? stackTokens : nextTokens).push_back(word);
            }
        }
        if (part != 2) Fail("expected '=>'");
        if (category.empty()) Fail("missing category after '=>'");
        if (stackTokens.empty()) Fail("rule without stack elements");
        // A rule run when the input is used up matches anywhere on the stack
        // and cannot look below its bottom: a leading $ makes it a rule that
        // holds only where its first element lies on the bottom entry.
        const bool atBottom = level == 0 && stackTokens.size() > 1 && stackTokens.front() == "$";
        // From here the '$' is neither a condition nor counted among the elements; the class of
        // the rule chosen below carries its meaning.
        if (atBottom) stackTokens.erase(stackTokens.begin());

        std::vector<Element> stack, next;
        for (const std::string& token : stackTokens) stack.push_back(ParseElement(token, true));
        for (const std::string& token : nextTokens) next.push_back(ParseElement(token, false));
        // Branches off before the category lookup, because "copy" is a keyword here and not the
        // name of a category.
        if (category == "copy") return CopyRule(name, priority, level, copied, stack, next);
        const int categoryId = Id(category, CK_CATEGORY, "category");

        auto action = std::make_unique<CReduceAction>();
        action->SetCategory(categoryId);
        const int n = static_cast<int>(stack.size());
        int heads = 0;
        // Once set, each later element must have a role too, so the reduced elements form an
        // unbroken run that ends at the top of the stack. A B:PRED C:OBJ is accepted, with A as
        // context; A:PRED B is not.
        bool reducing = false;
        for (int i = 0; i < n; ++i) {
            const Element& element = stack[i];
            if (element.roles.empty()) {
                if (reducing) Fail("element without a role above a reduced element");
                continue;
            }
            reducing = true;
            // Counts roles, not elements, so a single element with both SAME and PRED is already
            // one head too many. No head at all is accepted.
            for (int role : element.roles)
                if (role == ID_PRED || role == ID_SAME) ++heads;
            CPrimerEntry entry;
            // Positions count back from the top, which is -1. With three elements of which the
            // first is context, the other two get -2 and -1.
            entry.SetPrimer(new CPosPrimer(i - n));
            entry.GetRoles() = element.roles;
            action->GetPrimers().push_back(entry);
        }
        if (!reducing) Fail("no element has a role");
        if (heads > 1) Fail("more than one head (PRED or SAME)");

        std::unique_ptr<CPostRule> rule;
        if (atBottom)
            rule = std::make_unique<CPostRuleBeg>(action.release(), name.c_str(), priority);
        else
            rule = std::make_unique<CPostRule>(action.release(), name.c_str(), priority);
        // The order of writing is kept, deepest element first, in line with the positions above.
        // The rule receives the pointers and the elements are left empty, so nothing may read
        // their conditions afterwards.
        for (Element& element : stack) rule->GetStackConditions().push_back(element.condition.release());
        for (Element& element : next) rule->GetRightConditions().push_back(element.condition.release());
        return rule;
    }

    void SetLevelCount(int count) { m_levelCount = count; }

    // "=> copy K": a copy of the K-th stack element, co-indexed with it, goes
    // in just below the top entry, so that a fronted word is also read where
    // it belongs.
    std::unique_ptr<CPostRule> CopyRule(const std::string& name, int priority, int level, const std::string& copied,
                                        std::vector<Element>& stack, std::vector<Element>& next) const {
        if (copied.empty()) Fail("missing element number after 'copy'");
        const int n = static_cast<int>(stack.size());
        const int k = Number(copied, "element number");
        // With three elements K may be 1 or 2; 3 is the top element itself.
        if (k < 1 || k >= n) Fail("copy of element " + copied + ": it must lie below the top element");
        // ParseRule takes a leading '$' off only at level 0, so in the rules that get past this
        // test K counts the elements as written, a leading '$' included.
        if (level == 0) Fail("a copy rule cannot run when the input is used up");
        for (const Element& element : stack)
            if (!element.roles.empty()) Fail("roles in a copy rule");
        auto* antecedent = new CPath;
        // K counts from 1, hence the extra 1: of three elements, K = 1 gives -3 and K = 2 gives
        // -2, the same positions a reduction would use.
        antecedent->SetPrimer(new CPosPrimer(k - 1 - n));
        auto copy = std::make_unique<CEmptyCatAction>();
        copy->SetPath(antecedent);
        copy->SetInsertionIndex(-2);
        auto rule = std::make_unique<CPostRule>(copy.release(), name.c_str(), priority);
        for (Element& element : stack) rule->GetStackConditions().push_back(element.condition.release());
        for (Element& element : next) rule->GetRightConditions().push_back(element.condition.release());
        return rule;
    }

private:
    std::string m_file;
    int m_line;
    int m_levelCount = 4;
};

// The casts are needed because isspace is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed. A blank line comes back empty.
std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// The line without its comment ('#' outside a quoted text).
std::string StripComment(const std::string& line) {
    // Quotes are followed so that a '#' inside a quoted text stays part of it.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

}  // namespace

int CGrammarCompiler::Compile(const std::string& text, const std::string& fileName, CParseTable& table) {
    std::stringstream lines(text);
    std::string line;
    // Lives for one call, so the duplicate test here covers the rules of one text and not those of
    // an earlier call.
    std::set<std::string> names;
    int number = 0, added = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that reported lines match the
        // file, starting from 1.
        ++number;
        const std::string statement = Trim(StripComment(line));
        if (statement.empty()) continue;
        LineCompiler compiler(fileName, number);
        // Passed anew for each statement, since a "levels" line may have changed it.
        compiler.SetLevelCount(m_nLevelCount);
        std::stringstream words(statement);
        std::string keyword;
        words >> keyword;
        if (keyword == "levels") {
            std::string value, extra;
            words >> value;
            if (words >> extra) compiler.Fail("text after the level count");
            const int count = compiler.Number(value, "level count");
            if (count < 1 || count > 16) compiler.Fail("level count out of range '" + value + "'");
            // AddRule is given the level count with each rule, so a later change would leave the
            // earlier rules added under another count. Before the first rule a second "levels"
            // line simply replaces the first.
            if (added > 0) compiler.Fail("'levels' after the first rule");
            // Stored in the compiler object, so it also holds for later calls of Compile.
            m_nLevelCount = count;
        } else if (keyword == "rule") {
            int level = -1;
            std::unique_ptr<CPostRule> rule = compiler.ParseRule(statement, level);
            const std::string name = rule->GetName().GetString();
            // Tested before the rule is added, so a duplicate never reaches the table and is
            // deleted with its unique_ptr.
            if (!names.insert(name).second) compiler.Fail("duplicate rule name '" + name + "'");
            table.AddRule(rule.release(), level, m_nLevelCount);
            ++added;
        } else {
            compiler.Fail("unknown statement '" + keyword + "'");
        }
    }
    // Every level list exists even when no rule went into some of them.
    if (static_cast<int>(table.GetLevelRules().size()) < m_nLevelCount) table.GetLevelRules().resize(m_nLevelCount);
    return added;
}

int CGrammarCompiler::CompileFile(const std::string& path, CParseTable& table) {
    // Binary mode keeps the carriage returns of Windows line ends; Trim removes them as white
    // space.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CGrammarError(path, 0, "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return Compile(text.str(), path, table);
}

// The text compiler of the syntactic-semantic database: definitions of verbs,
// syntax lines (requirement expressions) and semantic lines (restrictions).
#include "SyntSemantic.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "Tagger.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Letters of code page 1250: ASCII letters and every byte above 0x7F that
// the code page uses for letters (close enough for the separators here).
bool IsLetter(char c) {
    // The cast comes first because char may be signed: a byte such as 0xB9 would then be negative,
    // which isalpha does not accept and which would fail the comparison with 0x8A.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0x8A;
}

// Removes spaces (only the space character) at both ends; a text of spaces
// alone stays as it is.
CString TrimSpaces(const CString& text) {
    const std::string& s = text.str();
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    const size_t last = s.find_last_not_of(' ');
    return CString(s.substr(first, last - first + 1));
}

// Unlike TrimSpaces it strips tabs as well and turns a text of blanks alone into the empty string;
// ParseSemantics relies on that to notice an empty item.
CString TrimBlanks(const CString& text) {
    const std::string& s = text.str();
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return CString();
    const size_t last = s.find_last_not_of(" \t");
    return CString(s.substr(first, last - first + 1));
}

// Splits at the separator where the bracket depth ("{" "(" up, "}" ")"
// down) is 0.
std::vector<CString> SplitTopLevel(const CString& text, char separator) {
    std::vector<CString> pieces;
    const std::string& s = text.str();
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Only round and curly brackets count, and they are not matched against each other. "A +
        // (B + C)" split at '+' gives "A " and " (B + C)", because the second '+' stands at depth
        // 1.
        if (c == '{' || c == '(') ++depth;
        else if (c == '}' || c == ')') --depth;
        else if (c == separator && depth == 0) {
            pieces.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator is added even when it is empty, so the result has at least
    // one piece. A text without a separator comes back whole, which ParseSequence and ParseGroup
    // recognise by a size of 1.
    pieces.emplace_back(s.substr(start));
    return pieces;
}

void DeleteAll(std::vector<CSyntSemExpr*>& exprs) {
    for (CSyntSemExpr* e : exprs) delete e;
    exprs.clear();
}

// Readings of a word by a tagger, in a scratch node.
std::unique_ptr<CParseTree> Analyse(CAbstractTagger* tagger, const char* word) {
    // The readings are reached through the node, so callers must hold the returned pointer for as
    // long as they look at them. Without a tagger the node comes back just as it was constructed.
    auto node = std::make_unique<CParseTree>();
    if (tagger) tagger->AnalyseWord(word, node.get());
    return node;
}

// The index is the error code that the parsing functions hand out, for example 2 for a verb
// without readings and 12 for a line without "---", so the order must not change. The array size
// and the upper bound in GetErrorMessage have to grow together.
const char* const kMessagesUtf8[17] = {
    "Brak błędów.",
    "Nie może być definicji bez czasownika !",
    "Podany czasownik nie występuje w słowniku !",
    "Definicja nie została otwarta, a więc nie może być zamknięta !",
    "Poprzednia definicja nie została zamknięta !",
    "Nie może być danych semantycznych bez wymagań składniowych !",
    "Nie może być wymagań składniowych wplecionych w dane semantyczne !",
    "Symbol podstawowy nie został rozpoznany ani jako kategoria składniowa ani jako słowo !",
    "Brak nawiasu otwierającego !",
    "Brak nawiasu zamykającego !",
    "Błąd przy otwieraniu pliku z danymi !",
    "Nieznany symbol semantyczny !",
    "To nie jest równanie składniowe !",
    "To nie jest równanie semantyczne !",
    "Dla tego samego symbolu zdefiniowano więcej niż jedno równanie semantyczne !",
    "Brak czasownika zwrotnego !",
    "Występują puste nawiasy !",
};

}  // namespace

const char* CSyntSemanticDB::GetErrorMessage(int code) {
    // A code outside the table gives an empty text, so ReportError can still print its line.
    if (code < 0 || code > 16) return "";
    return platform::Cp1250Literal(kMessagesUtf8[code]);
}

void CSyntSemanticDB::ReportError(int code, const char* line, int lineNumber) {
    // Reporting is optional: without a stream the compiler runs on in the same way and the codes
    // of single lines are dropped.
    if (!m_report) return;
    std::fprintf(m_report, "Error in line: %d: %s\n", lineNumber, GetErrorMessage(code));
    std::fprintf(m_report, "Error buffer: %s\n", line ? line : "");
}

// ---- header -----------------------------------------------------------------------

std::vector<CSyntSemanticEntry*> CSyntSemanticDB::ParseHeader(const CString& line, int& err) {
    err = 0;
    std::vector<CSyntSemanticEntry*> verbs;
    const int open = line.Find("<<");
    const int close = line.Find(">>", open + 2);
    if (open < 0 || close < 0) return verbs;
    // The verbs between the brackets are separated by '-' and share one definition: "<<A-B>>"
    // gives the pieces "A" and "B" and therefore two entries. The caller owns the returned
    // entries.
    const CString inside = line.Mid(open + 2, close - open - 2);
    int start = 0;
    for (;;) {
        const int dash = inside.Find('-', start);
        const CString piece = dash < 0 ? inside.Mid(start) : inside.Mid(start, dash - start);
        int pieceErr = 0;
        verbs.push_back(ParseVerb(piece, pieceErr));
        // The remaining pieces are still parsed after a failure, and err ends up with the code of
        // the last piece that failed. The entry of a failed piece is in the list too, so the
        // caller has to delete it like the others.
        if (pieceErr) err = pieceErr;
        if (dash < 0) break;
        start = dash + 1;
    }
    return verbs;
}

CSyntSemanticEntry* CSyntSemanticDB::ParseVerb(const CString& piece, int& err) {
    err = 0;
    CString text = piece;
    // The pronoun must be a word of its own: it is looked for with a space on both sides, then
    // with a space before it at the very end of the text. A word that merely begins with the same
    // letters does not make the verb reflexive.
    const CString reflexive = CString(" ") + CP1250("się");
    bool isReflexive = false;
    int at = text.Find(reflexive + " ");
    if (at < 0 && text.GetLength() >= reflexive.GetLength() &&
        text.Right(reflexive.GetLength()) == reflexive)
        at = text.GetLength() - reflexive.GetLength();
    if (at >= 0) {
        isReflexive = true;
        text = text.Left(at);
    }
    // This pronoun and whatever follows it are cut off without setting a flag, so the verb is
    // looked up as a plain one.
    const int sobie = text.Find(" sobie");
    if (sobie >= 0) text = text.Left(sobie);
    text = TrimSpaces(text);
    // Only the first remaining word goes to the tagger; further words of the piece are ignored.
    const int space = text.Find(' ');
    const CString verb = space < 0 ? text : text.Left(space);

    auto entry = std::make_unique<CSyntSemanticEntry>();
    std::unique_ptr<CParseTree> node = Analyse(m_pTagger, verb);
    const std::vector<CSyntForm*>& readings = node->GetSyntForms();
    if (readings.empty()) {
        // An entry is returned even on failure, so the caller never gets null here and decides by
        // err alone.
        err = 2;
        return entry.release();
    }
    // The first verb reading (a verb's infinitive can also be a form of
    // another word, "czuć" of "czucie"); without one the first reading.
    entry->m_nLexemeId = readings.front()->GetLexemeId();
    for (const CSyntForm* r : readings)
        if (r && IsCategoryA(r->GetCategory(), ID_VERB)) {
            entry->m_nLexemeId = r->GetLexemeId();
            break;
        }
    if (isReflexive) {
        // A reading marked as reflexive replaces the choice made above. When there is none, the
        // entry keeps the lexeme chosen before and err becomes 15, the one header error after
        // which CompileText goes on with the definition.
        const CSyntForm* found = nullptr;
        for (const CSyntForm* r : readings)
            if (r && r->HasMorphValue(ID_REFL, ID_F_REFL_Y)) {
                found = r;
                break;
            }
        if (found) entry->m_nLexemeId = found->GetLexemeId();
        else err = 15;
    }
    return entry.release();
}

// ---- syntax lines ---------------------------------------------------------------------

CSyntSemExpr* CSyntSemanticDB::ParseSyntaxLine(const CString& line, int& err) {
    // The line is rewritten as text first and parsed afterwards. "1. NP_n --- NP_Asg" loses its
    // label, becomes "NP_n + --- + NP_Asg" and then "(NP_n) + --- + NP_Asg", which ParseSequence
    // turns into a set of three children: an optional group, the slot "---" and the slot "NP_Asg".
    err = 0;
    if (line.Find("---") < 0) {
        err = 12;
        return nullptr;
    }
    std::string s = line.str();
    // A leading label ("12.") is dropped.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || IsDigit(s[i]))) ++i;
    // Without the dot nothing is erased, so digits that belong to the first symbol stay.
    if (i < s.size() && s[i] == '.') s.erase(0, i + 1);
    // Trimming puts a leading "---" at position 0, where the test below expects it.
    s = TrimSpaces(CString(s)).str();

    // The verb's own place is an element of the top-level set.
    const size_t verb = s.find("---");
    if (verb != std::string::npos) {
        // The text behind the verb is inserted first, since inserting in front would shift the
        // position held in verb. At position 0 no '+' is put before it, because that would create
        // an empty first piece and ParseElement returns null for one.
        s.insert(verb + 3, " +");
        if (verb > 0) s.insert(verb, "+ ");
    }
    // The nominative without number is optional.
    const size_t nom = s.find("NP_n");
    if (nom != std::string::npos) {
        size_t end = nom + 4;
        while (end < s.size() && (IsDigit(s[end]) || s[end] == ',')) ++end;
        // The closing bracket goes in before the opening one so that nom remains valid. Occurrence
        // numbers are kept inside: "NP_n1" becomes "(NP_n1)".
        s.insert(end, ")");
        s.insert(nom, "(");
    }
    // A comma beside a space or a letter is an element of a sequence.
    std::string out;
    // "NP_Asg, S" becomes "NP_Asg* , * S", which '*' splits into three parts of a sequence. The
    // comma of "NP_Asg1,2" stands between digits and is copied unchanged, because there it only
    // separates occurrence numbers that ParseElement cuts off later.
    for (size_t k = 0; k < s.size(); ++k) {
        const char c = s[k];
        if (c == ',') {
            const char before = k > 0 ? s[k - 1] : '\0';
            const char after = k + 1 < s.size() ? s[k + 1] : '\0';
            if (before == ' ' || IsLetter(before) || after == ' ' || IsLetter(after)) {
                out += "* , *";
                continue;
            }
        }
        out += c;
    }
    return ParseSequence(CString(out), '+', err);
}

CSyntSemExpr* CSyntSemanticDB::ParseSequence(const CString& text, char separator, int& err) {
    // Precedence comes from the call order: '+' is split first, each piece is then split at '*',
    // and those pieces go to ParseGroup, which calls back with '+' for the inside of brackets. "A
    // + B * C" is thus a set of A and the sequence of B and C.
    const std::vector<CString> pieces = SplitTopLevel(text, separator);
    std::vector<CSyntSemExpr*> parts;
    for (const CString& piece : pieces) {
        CSyntSemExpr* part = separator == '+' ? ParseSequence(piece, '*', err) : ParseGroup(piece, err);
        if (!part) {
            // One part that cannot be parsed discards the whole expression. The parts are still
            // raw pointers without a parent here, so they must be deleted by hand.
            DeleteAll(parts);
            return nullptr;
        }
        parts.push_back(part);
    }
    // A single part is returned without a wrapper, so a group made here has at least two parts to
    // hold.
    if (parts.size() == 1) return parts.front();
    auto group = std::make_unique<CSyntSemGroup>(separator == '+' ? CSyntSemGroup::kSet : CSyntSemGroup::kSequence);
    for (size_t k = 0; k < parts.size(); ++k) {
        if (!group->AddChild(parts[k])) {
            // When the group is full, the refused part and those behind it belong to nobody and
            // are deleted; the parts already added belong to the group. The expression is then
            // returned shortened, without an error.
            for (size_t rest = k; rest < parts.size(); ++rest) delete parts[rest];
            break;
        }
    }
    return group.release();
}

CSyntSemExpr* CSyntSemanticDB::ParseGroup(const CString& text, int& err) {
    const std::string& s = text.str();
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos || (s[first] != '{' && s[first] != '(')) return ParseElement(text, err);
    const size_t last = s.find_last_not_of(' ');
    // The length test has to come before substr: for a lone "(" last equals first, and last -
    // first - 1 would wrap round to a huge unsigned length.
    if ((s[last] != '}' && s[last] != ')') || last <= first + 1 ||
        s.substr(first + 1, last - first - 1).find_first_not_of(' ') == std::string::npos) {
        err = 9;
        return nullptr;
    }
    const CString inside(s.substr(first + 1, last - first - 1));
    // A ';' at depth 0 decides the kind: "{A; B}" becomes a one-of group with two children, while
    // "{A}" becomes a required group and "(A)" an optional one, each with a single child.
    const std::vector<CString> alternatives = SplitTopLevel(inside, ';');
    if (alternatives.size() == 1) {
        CSyntSemExpr* child = ParseSequence(inside, '+', err);
        if (!child) return nullptr;
        auto* group = new CSyntSemGroup(s[first] == '{' ? CSyntSemGroup::kRequired : CSyntSemGroup::kOptional);
        group->AddChild(child);
        return group;
    }
    // Held by unique_ptr so that the early return for a bad alternative also frees those already
    // added.
    auto group = std::make_unique<CSyntSemGroup>(CSyntSemGroup::kOneOf);
    for (const CString& piece : alternatives) {
        // An alternative is parsed from the '+' level again, so it may be a whole set or sequence
        // and contain further brackets.
        CSyntSemExpr* child = ParseSequence(piece, '+', err);
        if (!child) return nullptr;
        if (!group->AddChild(child)) delete child;
    }
    return group.release();
}

CSyntSemExpr* CSyntSemanticDB::ParseElement(const CString& text, int& err) {
    std::string s = TrimSpaces(text).str();
    // The second test is needed because TrimSpaces leaves a text of spaces alone unchanged, so
    // such a text would not be empty.
    if (s.empty() || s.find_first_not_of(' ') == std::string::npos) return nullptr;
    // Occurrence numbers ("NP_Asg2", "NP_Asg1,2") are cut off, unless they
    // are all of the symbol after its first character.
    size_t cut = s.size();
    while (cut > 0 && (IsDigit(s[cut - 1]) || s[cut - 1] == ',')) --cut;
    // For "NP_Asg1,2" cut is 6 and "NP_Asg" remains. A lone "," gives cut 0 and is left alone,
    // which lets it reach the ID_COMMA test below.
    if (cut > 1 && cut < s.size()) s.erase(cut);
    // Slot names are tried before the dictionary, so a symbol like "S" or "K" is not looked up as
    // a word. A slot holds either a slot code with lexeme id 0 or a lexeme id with code 0;
    // printing and encoding tell the two apart by the lexeme id.
    if (const int code = GetSlotCode(s.c_str())) return new CSyntSemSlot(0, code);
    if (s == ",") return new CSyntSemSlot(ID_COMMA, 0);
    std::unique_ptr<CParseTree> node = Analyse(m_pTagger, s.c_str());
    if (node->GetSyntForms().empty()) {
        err = 7;
        return nullptr;
    }
    // A fixed word is a preposition or a conjunction: the first such reading
    // ("do" is also a noun), else the first reading.
    for (const CSyntForm* r : node->GetSyntForms())
        if (r && (IsCategoryA(r->GetCategory(), ID_PREP) || IsCategoryA(r->GetCategory(), ID_CONJ)))
            return new CSyntSemSlot(r->GetLexemeId(), 0);
    return new CSyntSemSlot(node->GetSyntForms().front()->GetLexemeId(), 0);
}

// ---- semantic lines ----------------------------------------------------------------------

int CSyntSemanticDB::ParseSemanticLine(const CString& line, std::vector<CSyntSemExpr*>& collected) {
    const int arrow = line.Find("-->");
    if (arrow < 0) return 13;
    int err = 0;
    // The right side is parsed once into a template that this function owns; slots receive clones,
    // so the template can be freed on every return.
    std::unique_ptr<CSyntSemExpr> restriction(ParseSemantics(line.Mid(arrow + 3), err));
    // err is still 0 when the right side is blank or has an empty item, so such a line is accepted
    // and simply restricts nothing.
    if (!restriction) return err;

    // The one character before the arrow (normally a space) is dropped.
    const CString before = TrimSpaces(line.Left(arrow > 0 ? arrow - 1 : 0));
    const std::string& b = before.str();
    // The left side is a slot name followed by occurrence numbers: "NP_Asg1,2" gives the name
    // "NP_Asg" and the numbers 1 and 2.
    size_t digit = 0;
    while (digit < b.size() && !IsDigit(b[digit])) ++digit;
    const std::string name = TrimSpaces(CString(b.substr(0, digit))).str();
    std::vector<int> numbers;
    for (size_t k = digit; k < b.size();) {
        if (IsDigit(b[k])) {
            // A number takes at most two digits: "12" is read as 12, "1,2" as 1 and 2, and "123"
            // would be read as 12 and 3.
            if (k + 1 < b.size() && IsDigit(b[k + 1])) {
                numbers.push_back((b[k] - '0') * 10 + (b[k + 1] - '0'));
                k += 2;
            } else {
                numbers.push_back(b[k] - '0');
                ++k;
            }
        } else {
            ++k;
        }
    }
    const int code = GetSlotCode(name.c_str());
    // 0 is what GetSlotCode returns for an unknown name, and 47 is the code of "NP_Temp", the last
    // slot name before the closing "[MAX]".
    if (code < 1 || code > 47) return 7;

    // The slots of that code through the section's expressions, in order.
    std::vector<CSyntSemSlot*> slots;
    // Occurrences are counted across the syntax lines collected so far in the section, not per
    // line. If the first line holds one NP_Asg and the second another, "NP_Asg2" means the one in
    // the second line. A syntax line that comes later is not reached.
    for (CSyntSemExpr* expr : collected) {
        std::vector<CSyntSemExpr*> leaves;
        if (expr) expr->CollectLeaves(leaves);
        for (CSyntSemExpr* leaf : leaves)
            if (leaf->GetNodeType() == CSyntSemExpr::kSlot) {
                auto* slot = static_cast<CSyntSemSlot*>(leaf);
                if (slot->m_nLexemeId == 0 && slot->m_nSlotCode == code) slots.push_back(slot);
            }
    }
    auto restrict = [&](CSyntSemSlot* slot) {
        // A slot takes one restriction only; a second one makes the line fail with 14. Slots
        // restricted earlier by the same line keep what they received.
        if (slot->m_pRestriction) return false;
        slot->m_pRestriction = restriction->Clone();
        return true;
    };
    // Without numbers the restriction applies to every occurrence. With numbers, which count from
    // 1, those beyond the last occurrence are passed over silently.
    if (numbers.empty()) {
        for (CSyntSemSlot* slot : slots)
            if (!restrict(slot)) return 14;
    } else {
        for (int n : numbers)
            if (n >= 1 && n <= static_cast<int>(slots.size()) && !restrict(slots[static_cast<size_t>(n - 1)])) return 14;
    }
    return 0;
}

CSyntSemExpr* CSyntSemanticDB::ParseSemantics(const CString& text, int& err) {
    // Each bracket pair is one alternative and the items inside it must hold together: "[A; B][C]"
    // becomes a one-of group whose children are an all-of group of A and B and the class C.
    const std::string& s = text.str();
    std::vector<CSyntSemExpr*> groups;
    size_t k = 0;
    for (;;) {
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
        if (k >= s.size()) break;
        if (s[k] != '[') {
            DeleteAll(groups);
            err = 8;
            return nullptr;
        }
        const size_t close = s.find(']', k + 1);
        if (close == std::string::npos) {
            DeleteAll(groups);
            err = 9;
            return nullptr;
        }
        std::vector<CSyntSemExpr*> items;
        size_t start = k + 1;
        for (;;) {
            const size_t semi = s.find(';', start);
            // A ';' found behind the closing bracket belongs to a later pair, so the item ends at
            // the bracket.
            const size_t end = semi == std::string::npos || semi > close ? close : semi;
            const CString item(s.substr(start, end - start));
            // An empty item ends the restriction without one and without an error.
            if (TrimBlanks(item).IsEmpty()) {
                DeleteAll(items);
                DeleteAll(groups);
                return nullptr;
            }
            items.push_back(ParseSemanticItem(item, err));
            if (end == close) break;
            start = end + 1;
        }
        if (items.size() == 1) {
            groups.push_back(items.front());
        } else {
            auto* all = new CSyntSemGroup(CSyntSemGroup::kAllOf);
            for (CSyntSemExpr* item : items)
                if (!all->AddChild(item)) delete item;
            groups.push_back(all);
        }
        k = close + 1;
    }
    // Nothing but blanks after the arrow: null with err unchanged, which ParseSemanticLine passes
    // on as success.
    if (groups.empty()) return nullptr;
    // The outer group is made even for a single pair, so a restriction parsed here has a one-of
    // group as its root.
    auto* oneOf = new CSyntSemGroup(CSyntSemGroup::kOneOf);
    for (CSyntSemExpr* g : groups)
        if (!oneOf->AddChild(g)) delete g;
    return oneOf;
}

CSyntSemExpr* CSyntSemanticDB::ParseSemanticItem(const CString& text, int& err) {
    return new CSyntSemClass(GetSemanticId(text));
}

int CSyntSemanticDB::GetSemanticId(const CString& item) {
    CString word = TrimBlanks(item);
    bool negated = false;
    // A sign in front is optional: '+' is merely removed, '-' asks for the negated concept.
    if (!word.IsEmpty() && (word[0] == '+' || word[0] == '-')) {
        negated = word[0] == '-';
        word = word.Mid(1);
    }
    struct Abbreviation {
        const char* item;
        const char* conceptUtf8;
    };
    static const Abbreviation kAbbreviations[] = {
        {"Abstr", "abstrakcja"}, {"Anim", "byt_ożywiony"}, {"Hum", "człowiek"},  {"Coll", "zbiorowość"},
        {"Elm", "żywioł"},       {"Fl", "roślina"},        {"Inf", "informacja"}, {"Instit", "instytucja"},
        {"Instr", "narzędzie"},  {"Liqu", "płyn"},         {"Mach", "urządzenie"}, {"Mat", "inna_materia"},
        {"Pars", "część"},
    };
    bool inanimate = false;
    // An abbreviation must match exactly, including case. Its concept name is converted from UTF-8
    // to code page 1250 before the lookup; a word outside the table goes on as written.
    for (const Abbreviation& a : kAbbreviations)
        if (word == a.item) {
            // "-Anim" means inanimate: the inanimate concept, not negated
            // (negating it as well would mean "not inanimate").
            if (negated && std::strcmp(a.item, "Anim") == 0) {
                word = CP1250("byt_nieożywiony");
                inanimate = true;
            } else {
                word = platform::Cp1250Literal(a.conceptUtf8);
            }
            break;
        }
    if (inanimate) negated = false;
    // Concepts come first; only a word that is no concept is looked up as a lexeme, with the
    // tagger of the source language module instead of m_pTagger.
    int id = GetCategoryId(CString("WN-PN-") + word);
    if (id == ID_ERROR) {
        id = 0;
        CLanguageModule* source = GetSourceLanguageModule();
        if (CAbstractTagger* tagger = source ? source->GetTagger() : nullptr) {
            std::unique_ptr<CParseTree> node = Analyse(tagger, word);
            const std::vector<CSyntForm*>& readings = node->GetSyntForms();
            // The loop does not stop at a match, so the last noun reading wins, unlike ParseVerb,
            // which takes the first verb reading.
            for (const CSyntForm* r : readings)
                if (r && IsCategoryA(r->GetCategory(), ID_NOUN)) id = r->GetLexemeId();
            if (id == 0 && !readings.empty()) id = readings.front()->GetLexemeId();
        }
    }
    // The flag is not set on 0, so an unknown word keeps the plain value 0 whether or not it was
    // negated.
    if (negated && id != 0) id |= CSyntSemClass::kNegated;
    return id;
}

// ---- the main loop -----------------------------------------------------------------------------

void CSyntSemanticDB::FlushSection(std::vector<CSyntSemanticEntry*>& verbs, std::vector<CSyntSemExpr*>& collected) {
    // Every verb of the header gets its own clones, because an entry deletes its expressions.
    // Restrictions are cloned along with the slots, so the semantic lines of a section must have
    // been applied before this call. The collected originals are deleted in any case.
    for (CSyntSemanticEntry* verb : verbs)
        for (CSyntSemExpr* expr : collected) {
            CSyntSemExpr* copy = expr ? expr->Clone() : nullptr;
            if (!verb->AddExpression(copy)) delete copy;  // at most 255 expressions
        }
    DeleteAll(collected);
}

int CSyntSemanticDB::CompileText(const char* path) {
    // A file that cannot be opened ends here with 10, before the entries already held are touched.
    std::FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return 10;

    std::vector<CSyntSemanticEntry*> closed;  // entries in the order their definitions closed
    std::vector<CSyntSemanticEntry*> verbs;
    std::vector<CSyntSemExpr*> collected;
    // headerSeen is set by a "<<verb>>" line, bodyOpen by a lone "<<", and definitionClosed is
    // false from an accepted header to its ">>". skip makes the loop ignore lines up to the next
    // header.
    bool headerSeen = false, bodyOpen = false, definitionClosed = true, skip = false;
    bool sectionSyntax = false, sectionSemantic = false;
    int sectionCount = 0;
    int lineNumber = 0;
    // Only errors that stop the loop (1, 3 and 4) set the result. Errors in a header or an
    // equation are just reported, so 0 does not mean that every line was accepted.
    int result = 0;
    auto dropVerbs = [&] {
        for (CSyntSemanticEntry* v : verbs) delete v;
        verbs.clear();
    };

    // getline allocates this buffer and enlarges it as needed; it is reused for each line and
    // freed once after the loop.
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = ::getline(&buffer, &capacity, file)) >= 0) {
        ++lineNumber;
        std::string raw(buffer, static_cast<size_t>(length));
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.pop_back();
        const CString line(raw);
        const bool hasOpen = line.Find("<<") >= 0;
        const bool hasClose = line.Find(">>") >= 0;
        int err = 0;
        bool checkEquations = true;

        if (hasOpen && hasClose) {
            // A new header before the previous ">>" stops the compilation. Definitions closed
            // until then are still stored below, while the open one is dropped.
            if (!definitionClosed) {
                ReportError(4, line, lineNumber);
                result = 4;
                break;
            }
            skip = false;
            dropVerbs();
            verbs = ParseHeader(line, err);
            if (err) {
                ReportError(err, line, lineNumber);
                // With 15 the entry still has the lexeme of the plain verb and the definition is
                // compiled. With another code all the verbs of the header are dropped and its body
                // is skipped.
                skip = err != 15;
            }
            headerSeen = true;
            // For a skipped header definitionClosed stays true; otherwise the next header would be
            // reported as error 4, because the ">>" of a skipped definition is ignored.
            if (!skip) definitionClosed = false;
            else dropVerbs();
            sectionSyntax = sectionSemantic = false;
            sectionCount = 0;
        } else if (hasOpen) {
            checkEquations = false;
            if (skip) continue;
            if (!headerSeen) {
                ReportError(1, line, lineNumber);
                result = 1;
                break;
            }
            bodyOpen = true;
        } else if (hasClose) {
            if (!skip) {
                if (!bodyOpen) {
                    ReportError(3, line, lineNumber);
                    result = 3;
                    break;
                }
                // The last section has no heading after it, so it is flushed here, before the
                // entries move to closed. Clearing verbs without deleting is right because closed
                // owns them from now on.
                FlushSection(verbs, collected);
                closed.insert(closed.end(), verbs.begin(), verbs.end());
                verbs.clear();
                bodyOpen = headerSeen = false;
                definitionClosed = true;
            }
        } else if (line.Find("I.") >= 0 || line.Find("V.") >= 0 || line.Find("X.") >= 0 || line.Find("L.") >= 0 ||
                   line.Find("C.") >= 0 || line.Find("D.") >= 0) {
            // A Roman numeral with a dot marks a new section: "XIV." is found through "V." and
            // "III." through "I.". The expressions collected so far go to the verbs, so occurrence
            // numbers start again from 1 and later semantic lines no longer reach them.
            checkEquations = false;
            if (skip) continue;
            ++sectionCount;
            sectionSyntax = sectionSemantic = false;
            FlushSection(verbs, collected);
        }
        if (!checkEquations || skip) continue;

        // Tested before "-->", so a line containing both counts as a syntax line.
        if (line.Find("---") >= 0) {
            CSyntSemExpr* expr = ParseSyntaxLine(line, err);
            if (!expr) {
                ReportError(err, line, lineNumber);
                continue;
            }
            // Wrong order is reported but the expression is kept. The same holds for error 5
            // below, after which the semantic line is still parsed.
            if (sectionSemantic) ReportError(6, line, lineNumber);
            collected.push_back(expr);
            sectionSyntax = true;
        } else if (line.Find("-->") >= 0) {
            if (!sectionSyntax) ReportError(5, line, lineNumber);
            err = ParseSemanticLine(line, collected);
            if (err) ReportError(err, line, lineNumber);
            else sectionSemantic = true;
        }
    }
    std::free(buffer);
    std::fclose(file);
    // Whatever belongs to a definition without its ">>" is discarded, whether the file ended or
    // the loop was stopped.
    DeleteAll(collected);
    dropVerbs();
    (void)sectionCount;

    // Place the entries at the slots of their lexeme indexes; a verb defined
    // twice keeps one entry holding both definitions' expressions.
    std::vector<CSyntSemanticEntry*> all;
    // Entries from before this call come first, so for a verb defined again the new expressions
    // are appended behind the old ones. The pointers are all gathered here, which is why assign
    // may overwrite m_entries without deleting.
    for (CSyntSemanticEntry* e : m_entries)
        if (e) all.push_back(e);
    all.insert(all.end(), closed.begin(), closed.end());
    m_entries.assign(static_cast<size_t>(m_nTableSize), nullptr);
    for (CSyntSemanticEntry* entry : all) {
        // The low 20 bits of a lexeme id are its index: 0x200005 goes to slot 5. m_nTableSize must
        // already hold the size of the table, since indexes at or above it are refused.
        const int slot = entry->m_nLexemeId & 0xFFFFF;
        if (slot >= m_nTableSize) {
            if (m_report)
                std::fprintf(m_report, "Error: lexeme index %d is outside the table of %d entries; definition skipped\n",
                             slot, m_nTableSize);
            delete entry;
            continue;
        }
        CSyntSemanticEntry*& place = m_entries[static_cast<size_t>(slot)];
        if (!place) {
            place = entry;
            continue;
        }
        // Setting the source pointer to null hands the expression over; otherwise deleting the
        // entry would free what place now owns. Expressions refused because place is full stay in
        // the entry and are deleted with it.
        for (CSyntSemExpr*& e : entry->GetExpressions()) {
            if (place->AddExpression(e)) e = nullptr;
        }
        delete entry;
    }
    return result;
}

// CGrammarCompiler: turns a readable grammar text (rules over the parse
// stack and the next input words) into the rules of a parse table.
#pragma once
#include <stdexcept>
#include <string>

class CParseTable;

// A grammar error; the message reads "file:line: text".
class CGrammarError : public std::runtime_error {
public:
    CGrammarError(const std::string& file, int line, const std::string& text);
    int GetLine() const { return m_nLine; }
    const std::string& GetText() const { return m_sText; }

private:
    int m_nLine;
    std::string m_sText;
};

// The grammar text, one statement a line ('#' starts a comment):
//   levels N
//   rule NAME [level N] [priority N]: STACK... [/ NEXT...] => CATEGORY
// STACK elements are tested against the stack entries, the deepest first and
// the last one on top; NEXT elements against the input words that follow.
// An element is [~]ALT[|ALT...][:ROLE[,ROLE...]]; an ALT is a category
// (is-a test), =CATEGORY (exact), "text" (surface text), * (any node) or $
// (no node: the end of the input or the bottom of the stack), and a category
// may carry morphological tests, NOUN[NUMBER=F-PLURAL;CASE!=F-GEN], and
// tests of its children's roles, SNT{SUBJ,!OBJ,0:PRED} (has a SUBJ child,
// no OBJ child, and its first child is PRED), in that order, and of their
// categories, NP{PRED=PER-PRON} (the PRED child, or FIRST or LAST, is-a
// PER-PRON; negated, a missing child passes). TEST&TEST&!TEST joins tests
// of one node. ~ negates (a missing node then passes). In a rule of level 0
// (run anywhere on the stack when the input is used up) a leading $ holds
// the rule to the bottom of the stack. Stack elements with roles are reduced into a
// new node of CATEGORY (PRED marks the head, SAME first adjoins the others to
// that entry); elements without roles are context and must lie below them.
class CGrammarCompiler {
public:
    // levelCount: the number of alternative levels of the engine that will
    // run the table (4 for the language parsers); "levels" overrides it.
    explicit CGrammarCompiler(int levelCount = 4) : m_nLevelCount(levelCount) {}

    // Adds the rules of the text to the table. Throws CGrammarError on the
    // first error; the rules of the lines before it stay in the table.
    // Returns the number of rules added.
    int Compile(const std::string& text, const std::string& fileName, CParseTable& table);

    // Reads the file and compiles it; an unreadable file is a CGrammarError
    // at line 0.
    int CompileFile(const std::string& path, CParseTable& table);

    int GetLevelCount() const { return m_nLevelCount; }

private:
    int m_nLevelCount;
};

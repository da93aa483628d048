// The edition 3.1 variants of tree toolkit operations and the 3.1 letter
// case tables (no German sharp s).
#pragma once

#include <vector>

class CParseTree;

namespace Edition31 {

// Letter case over code page 1250 with the Polish, German (three letters) and
// French tables; other bytes as the default locale's single-byte functions.
bool IsUpperChar(char ch);
bool IsLowerChar(char ch);
char ToUpperChar(char ch);
char ToLowerChar(char ch);

namespace TreeTools {

// False for a removed node; category 276 (REF) matches any node carrying a
// REF property; otherwise the category test and first role equal to role
// (no wildcard role).
bool NodeMatches(CParseTree* node, int category, int role, bool isA);
// First child passing NodeMatches with the is-a category test; none for a
// null or removed parent.
CParseTree* FindChild(CParseTree* parent, int category, int role);
// The same with equality of category.
CParseTree* FindChildExact(CParseTree* parent, int category, int role);
// Free-standing copies of the non-phrase children (recursively through
// children of the same PHRASE-TREE); the children themselves are deleted.
void DetachNonPhraseChildren(CParseTree* node, std::vector<CParseTree*>& detached);
// Copies the node under newParent at index, marks the old one removed and
// points node at the copy; nothing for null nodes, a parentless or removed
// node or a node that is an ancestor of newParent.
void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index);
// The shared derivation; a leaf whose lexeme has no partner tries the other
// lexemes spelled like its lemma (same category) and takes the partner of
// the first that has one. Returns the new lexeme id or 0.
int DeriveLexeme(CParseTree* node, int type, bool forwards);
// Resolves the traces of the tree (VERB traces replaced by their antecedent,
// others giving their CASE to the antecedent's head, with the stranded
// preposition rearrangement); every trace is removed with the parents it
// leaves empty. Returns the tree.
CParseTree* ResolveTraces(CParseTree* tree);
// CASE, NUMBER, PERSON, GENDER, 0x10100067, TENSE, GRADE copied down to `to`.
void CopyAgreement(CParseTree* to, CParseTree* from);

}  // namespace TreeTools
}  // namespace Edition31

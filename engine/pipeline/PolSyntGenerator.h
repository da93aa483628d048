// CPolSyntGenerator: the Polish syntactic generator (English to Polish): tables, passes, category dispatch.
#pragma once

#include "CategoryTable.h"
#include "SyntGenerator.h"
#include "WinTypes.h"

#include <initializer_list>
#include <vector>

class CParseTree;
class CSyntSemanticDB;
class WordFormGeneratorBase;

// A word of a static table (UTF-8 ident) with a case value.
struct CPolIdentCase {
    const char* ident;  // lexeme ident, UTF-8
    int caseValue;      // case id
};
// A verb with the cases of its indirect object and of its object.
struct CPolTwoObjectVerb {
    const char* ident;     // verb ident, UTF-8
    int indirectCase;      // case of the indirect object
    int objectCase;        // case of the object
};

inline constexpr int kPolPrepositionCaseCount = 53;
inline constexpr int kPolVerbObjectCaseCount = 145;
inline constexpr int kPolMoreVerbObjectCaseCount = 46;
inline constexpr int kPolTwoObjectVerbCount = 2;
inline constexpr int kPolClauseConjunctionCount = 47;
inline constexpr int kPolMarkedVerbCount = 3;

// Prepositions and their governed cases, in the order the rules search them.
extern const CPolIdentCase g_polPrepositionCases[kPolPrepositionCaseCount];
// Verbs and the case of their object.
extern const CPolIdentCase g_polVerbObjectCases[kPolVerbObjectCaseCount];
// More verbs whose object is not in the accusative, frequent in translations.
extern const CPolIdentCase g_polMoreVerbObjectCases[kPolMoreVerbObjectCaseCount];
// Verbs taking an indirect object and an object.
extern const CPolTwoObjectVerb g_polTwoObjectVerbs[kPolTwoObjectVerbCount];
// Clause-opening words; several idents of one entry are separated by " ; ".
extern const char* const g_polClauseConjunctions[kPolClauseConjunctionCount];
// Marked verbs (read only by CPolSyntGenerator::IsMarkedVerb).
extern const char* const g_polMarkedVerbs[kPolMarkedVerbCount];

// The lexeme ids of a fixed list of idents (UTF-8 literals), for rules that
// test many nodes against the list: resolved together, again whenever the
// category ids or the installed modules change; idents that name nothing
// (0 or 1) are left out and match no node.
class CPolIdentSet {
public:
    CPolIdentSet(std::initializer_list<const char*> utf8Idents) : m_idents(utf8Idents) {}
    bool Contains(int lexemeId)
    {
        if (m_stamp.Renew()) [[unlikely]]
            Resolve();
        for (int id : m_ids)
            if (id == lexemeId)
                return true;
        return false;
    }

private:
    void Resolve();

    std::vector<const char*> m_idents;  // literals: static storage
    std::vector<int> m_ids;
    CCategoryAnswersStamp m_stamp;
};

// "więcej", "mniej" or "ile" as a word that counts the noun after it (not before "niż").
bool PolSyntIsNamedQuantityWord(CParseTree* node);
// A word that counts the genitive noun after it and takes the verb into the
// neuter singular (dużo, trochę, mało, kilku, wiele, więcej).
bool PolSyntIsQuantityWord(CParseTree* node);
// "oba" before masculine persons, which counts like five ("obu mężczyzn przyszło").
bool PolSyntBothOfMen(CParseTree* numeral);
// A number in digits that agrees with its noun like "dwa" instead of governing
// it: 1, and those ending in 2, 3 or 4 but not in 12, 13 or 14 ("22 psy",
// "103 domy").
bool PolSyntIsAgreeingDigits(CParseTree* numeral);

class CPolSyntGenerator : public CSyntGenerator {
public:
    // One row of the preposition case table.
    struct PrepositionCase {
        int lexemeIndex;  // low 20 bits of the preposition's lexeme id
        int caseValue;    // case the preposition governs
    };

    // Creates a generator with empty tables and no database.
    CPolSyntGenerator();
    // Deletes the database when there is one.
    ~CPolSyntGenerator() override;

    // Rebuilds the tables, opens the database on the first call; returns TRUE.
    int Load() override;
    // Runs every pass over the tree and appends its leaves, in order, to `out`.
    void Generate(CParseTree* tree, std::vector<CParseTree*>& out) override;
    // Prepares the tree (head lexemes, derivations), then propagates agreement; returns the tree.
    virtual CParseTree* PrepareAndPropagate(CParseTree* tree);
    // Category dispatch; returns the node that takes its place (the node itself).
    virtual CParseTree* TransformNode(CParseTree* node);
    // Word-level rules for one leaf; returns the leaf.
    virtual CParseTree* TransformLeaf(CParseTree* leaf);

    // Replaces every child, in turn, by the result of TransformNode on it (count re-read each step).
    void TransformChildren(CParseTree* node);

    // Clause rules of an SNT node; returns the node.
    virtual CParseTree* TransformClause(CParseTree* node);
    // Noun-phrase rules; returns the node.
    virtual CParseTree* TransformNounPhrase(CParseTree* node);
    // Verb-phrase rules; returns the node.
    virtual CParseTree* TransformVerbPhrase(CParseTree* node);
    // Tensed-verb-phrase rules; returns the node.
    virtual CParseTree* TransformTensedVerbPhrase(CParseTree* node);
    // Adjective-phrase rules; returns the node.
    virtual CParseTree* TransformAdjectivePhrase(CParseTree* node);
    // Adverb phrases: only the children are transformed; returns the node.
    virtual CParseTree* TransformAdverbPhrase(CParseTree* node);
    void AgreeStoredPhraseWords(CParseTree* node, bool onlyWithoutRole);
    // Prepositional-phrase rules; returns the node.
    virtual CParseTree* TransformPrepositionalPhrase(CParseTree* node);
    // Determiner phrases: only the children are transformed; returns the node.
    virtual CParseTree* TransformDeterminerPhrase(CParseTree* node);
    // Sentence finishing pass over the leaves; returns the tree.
    virtual CParseTree* FinishSentence(CParseTree* tree);
    // FinishSentence in the stretches between which another edition's
    // generator puts rules of its own: the infinitive after modals and the
    // past after "żeby"; no comma before "lub" and "i"; one "że" and one
    // "się", the imperfective future (null when nothing is left); the rest
    // (clause commas, word order, the per-leaf fixes).
    void FinishModalRules(CParseTree* tree);
    void FinishCommaRules(CParseTree* tree);
    CParseTree* FinishRepeatAndFutureRules(CParseTree* tree);
    CParseTree* FinishLastRules(CParseTree* tree);

    // Per-leaf fix of a noun leaf; returns the leaf.
    virtual CParseTree* FixNounLeaf(CParseTree* leaf);
    // Per-leaf fix of a verb leaf; returns the leaf.
    virtual CParseTree* FixVerbLeaf(CParseTree* leaf);
    // Per-leaf fix of an adjective leaf; returns the leaf.
    virtual CParseTree* FixAdjectiveLeaf(CParseTree* leaf);
    // Per-leaf fix of an adverb leaf; returns the leaf.
    virtual CParseTree* FixAdverbLeaf(CParseTree* leaf);
    // Per-leaf fix of a determiner leaf; returns the leaf.
    virtual CParseTree* FixDeterminerLeaf(CParseTree* leaf);
    // Per-leaf fix of a numeral leaf; returns the leaf.
    virtual CParseTree* FixNumeralLeaf(CParseTree* leaf);
    // Per-leaf fix of a pronoun leaf; returns the leaf.
    virtual CParseTree* FixPronounLeaf(CParseTree* leaf);
    // Per-leaf fix of a personal-pronoun leaf; returns the leaf.
    virtual CParseTree* FixPersonalPronounLeaf(CParseTree* leaf);

    // Leaf i without a value for `key` takes it from the nearest earlier leaf that has one.
    static void CopyAttributeFromPreviousLeaf(std::vector<CParseTree*>& leaves, int i, int key);
    // Leaf i without a value for `key` takes it from the nearest later leaf that has one.
    static void CopyAttributeFromNextLeaf(std::vector<CParseTree*>& leaves, int i, int key);
    // CopyAttributeFromPreviousLeaf, then CopyAttributeFromNextLeaf.
    static void CopyAttributeBackThenForward(std::vector<CParseTree*>& leaves, int i, int key);
    // CopyAttributeFromNextLeaf, then CopyAttributeFromPreviousLeaf.
    static void CopyAttributeForwardThenBack(std::vector<CParseTree*>& leaves, int i, int key);

    // Tree-wide agreement propagation (plural genders, leaf defaults, climbing); returns the node.
    CParseTree* PropagateAgreement(CParseTree* node);
    // Copies agreement along ADJUST-SOURCE/ADJUST-DESTINATION links, node and subtree.
    void ApplyAdjustLinks(CParseTree* node);
    // First node of the whole tree (preorder from the root of `node`) with ADJUST-DESTINATION = k.
    CParseTree* FindAdjustDestination(CParseTree* node, int k);
    // Clears the lock bit of every attribute of the first form of every leaf.
    void UnlockLeafAttributes(CParseTree* tree);
    // TRUE when the id (not 0 or 1) is in the marked-verb table.
    BOOL IsMarkedVerb(int lexemeId) const;
    // The verb id normalised to its aspect-pair derivation base when the Polish lexicon has one.
    static int NormalizeVerbId(int verbId);

    // Gives the word-form generator that word-level rules use to write compound words (not owned).
    void SetWordFormGenerator(WordFormGeneratorBase* generator) { m_wordFormGenerator = generator; }
    // The word-form generator given, null when none.
    WordFormGeneratorBase* GetWordFormGenerator() const { return m_wordFormGenerator; }

    // Preposition case table, in source-table order.
    const std::vector<PrepositionCase>& GetPrepositionCases() const { return m_prepositionCases; }
    // Clause-word sequences, longest first.
    const std::vector<std::vector<int>>& GetClauseWords() const { return m_clauseWords; }
    // {verb id, case} rows, sorted ascending.
    const std::vector<std::vector<int>>& GetVerbCases() const { return m_verbCases; }
    // {verb id, indirect-object case, object case} rows, sorted ascending.
    const std::vector<std::vector<int>>& GetTwoObjectVerbs() const { return m_twoObjectVerbs; }
    // Marked verb ids, sorted ascending.
    const std::vector<int>& GetMarkedVerbs() const { return m_markedVerbs; }
    // Starts a new translation run: a quotation left open by the run before
    // ends with it.
    void BeginText() { m_quotationOpen = false; }
    // The syntactic-semantic database, null until loaded.
    CSyntSemanticDB* GetSyntSemanticDB() const { return m_database; }

protected:
    std::vector<PrepositionCase> m_prepositionCases;   // preposition -> governed case
    std::vector<std::vector<int>> m_clauseWords;       // clause-word lexeme sequences, longest first
    std::vector<std::vector<int>> m_verbCases;         // {verb, object case}, sorted
    std::vector<std::vector<int>> m_twoObjectVerbs;    // {verb, indirect case, object case}, sorted
    std::vector<int> m_markedVerbs;                    // sorted marked verb ids
    CSyntSemanticDB* m_database = nullptr;             // owned, null until loaded
    WordFormGeneratorBase* m_wordFormGenerator = nullptr;  // not owned
    // A quotation opened in an earlier sentence is still open: the sentence
    // reader cuts a quotation of several sentences at its marks.
    bool m_quotationOpen = false;
};

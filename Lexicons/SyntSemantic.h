// CSyntSemanticDB: the valency frames of Polish verbs (requirement
// expressions over cases, prepositions, clauses and semantic classes), with
// its binary file, its text compiler and the application of the frames to a
// Polish tree; and the expression classes it holds.
#pragma once
#include "CString.h"
#include "DataFileHeader.h"
#include "TreeStage.h"

#include <cstdio>
#include <vector>

class CAbstractTagger;
class CLexicon;
class CParseTree;
class CSyntSemGroup;

// Node of a requirement expression.
class CSyntSemExpr {
public:
    enum NodeType { kGroup = 1, kSlot = 2, kClass = 3 };

    explicit CSyntSemExpr(int nodeType) : m_nNodeType(nodeType) {}
    virtual ~CSyntSemExpr() = default;
    CSyntSemExpr(const CSyntSemExpr&) = delete;
    CSyntSemExpr& operator=(const CSyntSemExpr&) = delete;

    // Appends the text form (the compiler's syntax, restrictions inside
    // their slots); the lexicon gives the words of lexeme ids (may be null).
    virtual void Print(CString& out, CLexicon* lexicon) const = 0;

    // Deep copy; a slot's copy is unmatched again.
    CSyntSemExpr* Clone() const;
    CSyntSemExpr* GetRoot();
    // First group without children, depth-first left to right; null.
    CSyntSemGroup* FindEmptyGroup();
    // Slots and semantic classes left to right (restrictions not walked).
    void CollectLeaves(std::vector<CSyntSemExpr*>& leaves);

    int GetNodeType() const { return m_nNodeType; }
    CSyntSemGroup* GetParent() const { return m_pParent; }
    void SetParent(CSyntSemGroup* parent) { m_pParent = parent; }

private:
    CSyntSemGroup* m_pParent = nullptr;  // not owned
    int m_nNodeType;
};

// An operator over child expressions; kinds below.
class CSyntSemGroup : public CSyntSemExpr {
public:
    enum Kind { kAllOf = 1, kOneOf = 2, kOptional = 3, kSequence = 4, kSet = 5, kRequired = 6 };
    static constexpr int kMaxChildren = 255;

    explicit CSyntSemGroup(int kind) : CSyntSemExpr(kGroup), m_nKind(kind) {}
    ~CSyntSemGroup() override;
    void Print(CString& out, CLexicon* lexicon) const override;

    int GetKind() const { return m_nKind; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CSyntSemExpr* GetChild(int i) const { return m_children[static_cast<size_t>(i)]; }
    const std::vector<CSyntSemExpr*>& GetChildren() const { return m_children; }
    // Takes over the child; false (the child is not taken) when the group
    // already has 255 children.
    bool AddChild(CSyntSemExpr* child);
    // Puts the new child in the old one's place; the old one is detached.
    void ReplaceChild(CSyntSemExpr* oldChild, CSyntSemExpr* newChild);
    // Hands the children over to the caller; the group keeps none.
    std::vector<CSyntSemExpr*> DetachChildren();

private:
    int m_nKind;
    std::vector<CSyntSemExpr*> m_children;  // owned
};

// One place of a frame: a slot code (lexeme id 0) or a fixed word.
class CSyntSemSlot : public CSyntSemExpr {
public:
    CSyntSemSlot() : CSyntSemExpr(kSlot) {}
    CSyntSemSlot(int lexemeId, int slotCode) : CSyntSemExpr(kSlot), m_nLexemeId(lexemeId), m_nSlotCode(slotCode) {}
    ~CSyntSemSlot() override { delete m_pRestriction; }
    void Print(CString& out, CLexicon* lexicon) const override;

    int m_nLexemeId = 0;
    int m_nSlotCode = 0;
    signed char m_nMatched = -1;               // candidate position, -1 none
    CSyntSemExpr* m_pRestriction = nullptr;    // owned
};

// One semantic class of a restriction: a concept id (bit 27) or a lexeme id;
// bit 23 negates it.
class CSyntSemClass : public CSyntSemExpr {
public:
    static constexpr int kNegated = 0x800000;
    explicit CSyntSemClass(int classId = 0) : CSyntSemExpr(kClass), m_nClassId(classId) {}
    void Print(CString& out, CLexicon* lexicon) const override;

    int m_nClassId;
};

// The frame list of one verb lexeme.
class CSyntSemanticEntry {
public:
    static constexpr int kMaxExpressions = 255;
    CSyntSemanticEntry() = default;
    virtual ~CSyntSemanticEntry();
    CSyntSemanticEntry(const CSyntSemanticEntry&) = delete;
    CSyntSemanticEntry& operator=(const CSyntSemanticEntry&) = delete;

    // "<<" lemma ">>\n<<\n", each expression and "\n", ">>".
    virtual void Print(CString& out, CLexicon* lexicon) const;

    // Takes over the expression; false (not taken) when the entry is full.
    bool AddExpression(CSyntSemExpr* expr);
    int GetExpressionCount() const { return static_cast<int>(m_expressions.size()); }
    CSyntSemExpr* GetExpression(int i) const { return m_expressions[static_cast<size_t>(i)]; }
    std::vector<CSyntSemExpr*>& GetExpressions() { return m_expressions; }

    int m_nLexemeId = 0;

private:
    std::vector<CSyntSemExpr*> m_expressions;  // owned
};

class CSyntSemanticDB : public CTreeStage {
public:
    // Slots of the compiled entry table (lexeme index = slot) by default.
    static constexpr int kTableSize = 200000;
    // The most a table can have: the whole lexeme-index space.
    static constexpr int kMaxTableSize = 1 << 20;
    static constexpr int kSlotCodeCount = 48;  // "[MIN]" .. "[MAX]"

    struct IndexRecord {
        int lexemeId = 0;
        int offset = 0;
        int count = 0;  // uint8 in the file
    };

    // The tagger and lexicon of the Polish module (not owned; may be null).
    CSyntSemanticDB(CAbstractTagger* tagger, CLexicon* lexicon);
    ~CSyntSemanticDB() override;
    CSyntSemanticDB(const CSyntSemanticDB&) = delete;
    CSyntSemanticDB& operator=(const CSyntSemanticDB&) = delete;

    // ---- file
    // True when the body was read; false when the file cannot be opened or
    // does not hold what its counts announce (the database is then empty).
    bool Open(const char* path);
    bool ReadBody(std::FILE* file);
    bool Save(const char* path);
    bool WriteBody(std::FILE* file);
    void EncodeAll();
    void AppendEntry(CSyntSemanticEntry* entry);
    // A new entry decoded from the file form (the caller owns it); null when
    // the id is absent. Throws CStrException* when the entry's expressions
    // run outside the expression area.
    CSyntSemanticEntry* GetEntry(int lexemeId);
    void LoadAllEntries();
    void DumpText(const char* path);

    static const char* GetSlotName(int code);
    static int GetSlotCode(const char* name);
    static CString GetIdText(int id);

    // Slots the compiler and LoadAllEntries give the entry table (clamped to
    // 1..kMaxTableSize); lexemes at or above it are reported and skipped. A
    // lexicon with more lexemes than the default needs a larger table; the
    // file form does not depend on it.
    void SetTableSize(int slots) { m_nTableSize = slots < 1 ? 1 : slots > kMaxTableSize ? kMaxTableSize : slots; }
    int GetTableSize() const { return m_nTableSize; }

    const std::vector<IndexRecord>& GetIndex() const { return m_index; }
    const std::vector<BYTE>& GetArea() const { return m_area; }
    std::vector<CSyntSemanticEntry*>& GetEntryTable() { return m_entries; }
    CLexicon* GetLexicon() const { return m_pLexicon; }

    // ---- text compiler
    // Compiles the valency text into the entry table: 10 when the file cannot
    // be opened, 1, 3 or 4 when it stops at such an error, else 0. Other
    // errors are reported on standard output and the compilation goes on.
    int CompileText(const char* path);
    static const char* GetErrorMessage(int code);
    void ReportError(int code, const char* line, int lineNumber);
    // Where reports go (standard output by default).
    void SetReportStream(std::FILE* stream) { m_report = stream; }

    // The parsing steps (each returns a new object or null, error in err).
    std::vector<CSyntSemanticEntry*> ParseHeader(const CString& line, int& err);
    CSyntSemanticEntry* ParseVerb(const CString& piece, int& err);
    CSyntSemExpr* ParseSyntaxLine(const CString& line, int& err);
    CSyntSemExpr* ParseSequence(const CString& text, char separator, int& err);
    CSyntSemExpr* ParseGroup(const CString& text, int& err);
    CSyntSemExpr* ParseElement(const CString& text, int& err);
    int ParseSemanticLine(const CString& line, std::vector<CSyntSemExpr*>& collected);
    CSyntSemExpr* ParseSemantics(const CString& text, int& err);
    CSyntSemExpr* ParseSemanticItem(const CString& text, int& err);
    int GetSemanticId(const CString& item);

    // ---- application to a Polish tree
    void Apply(CParseTree* node);
    void CollectCandidates(CParseTree* node, std::vector<CParseTree*>& candidates);
    static void ExpandAlternatives(CSyntSemExpr* expr, std::vector<CSyntSemExpr*>& out, bool copy);
    CSyntSemExpr* ChooseAlternative(std::vector<CSyntSemExpr*>& alternatives, std::vector<CParseTree*>& candidates);
    void ApplyAlternative(CSyntSemExpr* alternative, std::vector<CParseTree*>& candidates);
    int ScoreExpr(CSyntSemExpr* expr, std::vector<CParseTree*>& candidates, int start);
    int ScoreSlot(CSyntSemSlot* slot, std::vector<CParseTree*>& candidates, int start);
    int RestrictionScore(CParseTree* candidate, CSyntSemSlot* slot);
    bool TestRestriction(CParseTree* candidate, CSyntSemExpr* expr, bool& mismatch);
    static bool IsCandidateUsed(CSyntSemSlot* slot, int position);
    void SetCase(CSyntSemSlot* slot, CParseTree* candidate, CSyntSemExpr* alternative);
    void SetCaseDown(CParseTree* node, int caseValue, CSyntSemExpr* alternative);
    void MarkNode(CParseTree* node, CSyntSemExpr* alternative);

private:
    CSyntSemExpr* Decode(size_t& pos, int depth);
    void Encode(const CSyntSemExpr* expr);
    void ClearEntries();
    void FlushSection(std::vector<CSyntSemanticEntry*>& verbs, std::vector<CSyntSemExpr*>& collected);
    CString PrintAlternative(CSyntSemExpr* alternative);

    CDataFileHeader m_header;
    std::vector<IndexRecord> m_index;
    std::vector<BYTE> m_area;
    std::vector<CSyntSemanticEntry*> m_entries;  // owned
    CAbstractTagger* m_pTagger = nullptr;        // not owned
    CLexicon* m_pLexicon = nullptr;              // not owned
    std::FILE* m_report = stdout;
    int m_nTableSize = kTableSize;
};

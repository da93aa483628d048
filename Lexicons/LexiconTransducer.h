// CTransducerLexicon: the word operations of a lexicon over its letter
// transducer, its entry table (".lxf") and its derivation index (".drv").
#pragma once

#include "Lexicon.h"

#include "CString.h"
#include "FileMapping.h"
#include "WinTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDerivationIndex;
class CTransducer;
class CTransducerOutput;

class CTransducerLexicon : public CLexicon {
public:
    // Lexeme numbers are the low 20 bits of lexeme ids.
    static constexpr int kLexemeMask = 0xfffff;

    // entryWidth: bytes per entry (2 or 4); formCodeDigits / lexemeDigits: the
    // widths of the two parts of a transducer code string; formCodeBits: the
    // bits of the form code in a word code.
    CTransducerLexicon(int entryWidth, int formCodeDigits, int formCodeBits, int lexemeDigits);
    ~CTransducerLexicon() override;
    CTransducerLexicon(const CTransducerLexicon&) = delete;
    CTransducerLexicon& operator=(const CTransducerLexicon&) = delete;

    // Reverse look-up of the code string of lexeme and form: the first word,
    // or with all set every word joined by "|", at most size - 1 characters.
    // Null (and an emptied text) when there is none.
    const char* GetWord(int lexemeId, int formCode, char* text, int size, bool all) override;
    // Derived lexeme (upper 12 bits of the given id | its number), 0 when none.
    int GetDerivation(int lexemeId, int type) override;
    // Base lexeme (the type is not used by the index), 0 when none.
    int GetDerivationBase(int lexemeId, int type) override;

    // Reads the whole entry table and keeps the transducer (not owned); with a
    // derivation-index path, replaces the index by one loaded from it (the
    // index's own result is not looked at). False, keeping nothing new, when
    // the entry table cannot be read.
    virtual bool Open(CTransducer* transducer, const char* entryTablePath, const char* derivationPath);
    // Word codes (lexeme number << 12 | form code) of every reading of the
    // word in the transducer's order; the list is replaced. Returns the count.
    virtual int GetWordCodes(const char* word, std::vector<int>& codes);
    // The packed entry of a lexeme; 0 for a lexeme beyond the table.
    virtual void GetEntryCode(int lexemeId, int& entry);

    // Every word form of a lexeme (wildcard reverse look-up), in result order;
    // the array is replaced. Returns the count.
    int GetAllForms(int lexemeId, CStringArray& forms);
    // Upper-case hexadecimal of a form code, at least two digits (0F, 100).
    static CString FormatFormCode(int formCode);
    // The transducer code string of a lexeme number and form code (00123400F).
    CString MakeCodeString(int lexemeId, int formCode) const;

    CTransducer* GetTransducer() const { return m_transducer; }
    // A second transducer with the same pairs, laid out for reverse walks
    // (code to word), that GetWord and GetAllForms use instead of the main
    // one; null (the default) sends them to the main transducer. Not owned.
    void SetGenerationTransducer(CTransducer* transducer)
    {
        m_generationTransducer = transducer;
        m_wordCache.clear();
    }
    CTransducer* GetGenerationTransducer() const { return m_generationTransducer; }
    // A transducer with the same pairs laid out code first (the code string
    // on empty input steps, then the form), that GetWord walks instead of
    // the others: one path per code, the same words in the same order. Null
    // (the default) leaves GetWord to the transducers above. Not owned.
    void SetWordTransducer(CTransducer* transducer)
    {
        m_wordTransducer = transducer;
        m_wordCache.clear();
    }
    CTransducer* GetWordTransducer() const { return m_wordTransducer; }
    // The transducer GetWord walks: the code-first one, else the generation
    // one, else the main one.
    CTransducer* GetWordSource() const
    {
        return m_wordTransducer != nullptr ? m_wordTransducer
               : m_generationTransducer != nullptr ? m_generationTransducer
                                                   : m_transducer;
    }
    CDerivationIndex* GetDerivationIndex() const { return m_derivations.get(); }
    int GetEntryTableSize() const { return m_entryTableSize; }
    int GetEntryWidth() const { return m_entryWidth; }
    // The entry table's bytes (in the mapped file) and their count.
    const BYTE* GetEntryBytes() const { return m_entryBytes; }
    size_t GetEntryByteCount() const { return m_entryByteCount; }
    // Forgets the word forms kept of recent reverse look-ups (the next ones
    // walk the transducer); word codes are not kept.
    void ClearWordCodeCache() { m_wordCache.clear(); }

protected:
    // Lets a language lexicon drop its transducer before deleting it.
    void ForgetTransducer()
    {
        m_transducer = nullptr;
        m_generationTransducer = nullptr;
        m_wordTransducer = nullptr;
        m_wordCache.clear();
    }

private:
    // Room for a code string: the widths are at most 20 digits each.
    static constexpr size_t kCodeStringSize = 64;
    // MakeCodeString into out (kCodeStringSize bytes); returns the length.
    size_t FormatCodeString(int lexemeId, int formCode, char* out) const;
    // Runs the transducer over text with the flags and leaves the results in
    // the output collector; false without a transducer or results.
    bool Transduce(const char* text, int flags);

    CTransducer* m_transducer = nullptr;
    CTransducer* m_generationTransducer = nullptr;
    CTransducer* m_wordTransducer = nullptr;
    // The entry table is used in place in its mapped file.
    platform::FileMapping m_entryFile;
    const BYTE* m_entryBytes = nullptr;
    size_t m_entryByteCount = 0;
    int m_entryWidth;
    int m_formCodeBits;
    int m_formCodeDigits;
    int m_lexemeDigits;
    int m_entryTableSize = 0;
    std::unique_ptr<CTransducerOutput> m_output;
    std::unique_ptr<CDerivationIndex> m_derivations;
    // Forms generated lately, by lexeme and form code; a reverse walk costs
    // far more than a word look-up.
    struct GeneratedWord {
        bool all;    // every spelling asked, joined by '|'
        bool found;
        std::string text;
    };
    static constexpr size_t kWordCacheSize = 16384;
    std::unordered_map<uint64_t, GeneratedWord> m_wordCache;
};

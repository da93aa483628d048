// The word-form generators: the last stage of a translation, which spells the
// ordered target nodes of a sentence as output words with their block
// information, alternatives and capitalisation.
#pragma once

#include "CString.h"
#include "CategoryTable.h"
#include "MorphStore.h"
#include "TextToken.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLexicon;
class CPhraseDatabase;
class CParseTree;
class WordFormGenerator;  // the tree toolkit's generator interface (model)

// One contraction: the contracted form of a first word followed by a second
// word or by the alternative second word ("nie" + "jest" -> ...). Kept apart
// from the lexical stage's and the tree toolkit's records of the same name so
// that this header goes with either of theirs.
struct WordFormContraction {
    CString contracted;   // the contracted form
    CString first;        // first part
    CString second;       // second part
    CString alternative;  // alternative second part; empty for none
};

// Root of the pipeline's generators; output words are CTextTokenEx records.
class WordFormGeneratorBase {
public:
    WordFormGeneratorBase();
    virtual ~WordFormGeneratorBase();
    WordFormGeneratorBase(const WordFormGeneratorBase&) = delete;
    WordFormGeneratorBase& operator=(const WordFormGeneratorBase&) = delete;

    // Appends one output word (with the node's block information) per node that
    // yields a non-empty text; returns the size of the output list.
    virtual int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words);
    // Text, second text and type of one node; block information left empty.
    virtual CTextTokenEx GenerateWordForm(CParseTree* node) = 0;

    // TRUE and contracted := the contracted form of the first contraction whose
    // first part equals first and whose second or alternative part equals
    // second (exact comparison); FALSE otherwise, contracted unchanged.
    bool FindContraction(const char* first, const char* second, CString& contracted) const;
    // This generator seen through the tree toolkit's interface (for
    // ParseTreeTools::GetContractedForm); owned by this object, its contraction
    // list refreshed by every call.
    WordFormGenerator* GetModelGenerator();

    // The target lexicon and phrase database the generator spells with (not owned).
    CLexicon* GetLexicon() const { return m_lexicon; }
    CPhraseDatabase* GetPhraseDatabase() const { return m_phraseDatabase; }
    void SetLexicon(CLexicon* lexicon) { m_lexicon = lexicon; }
    void SetPhraseDatabase(CPhraseDatabase* database) { m_phraseDatabase = database; }
    // The contraction list (key = contracted form, first, second, alternative).
    const std::vector<WordFormContraction>& GetContractions() const { return m_contractions; }
    std::vector<WordFormContraction>& GetContractions() { return m_contractions; }

protected:
    CLexicon* m_lexicon = nullptr;                 // target lexicon, not owned
    CPhraseDatabase* m_phraseDatabase = nullptr;   // target phrase database, not owned
    std::vector<WordFormContraction> m_contractions;  // in file order

private:
    class ModelAdapter;
    std::unique_ptr<ModelAdapter> m_modelAdapter;  // made by GetModelGenerator
};

// The generator that inflects through the target lexicon and the morphology
// store of the target language.
class MorphWordFormGenerator : public WordFormGeneratorBase {
public:
    MorphWordFormGenerator() = default;
    ~MorphWordFormGenerator() override = default;

    // Text, second text and type of one node: punctuation, untranslated words,
    // inflected words and the alternatives of property 370.
    CTextTokenEx GenerateWordForm(CParseTree* node) override;
    // Takes the current target module's lexicon and phrase database, then reads
    // the morphology store from path. Returns TRUE; a reader's CStrException*
    // passes through, any other failure becomes CStrException* "brak pliku ...".
    virtual int LoadMorphology(const char* path);

    // Appends the entries of a contractions file (KEY=FIRST+SECOND[/ALT] lines);
    // false when it cannot be opened.
    bool LoadContractions(const char* path);
    // The value of the first attribute with the key in the morph forms of the
    // node's current reading, as stored (lock bit included); 0 when none.
    static int FindMorphValue(CParseTree* node, int attributeKey);

    // The morphology store of the target language.
    CMorphStore& GetMorphStore() { return m_morphStore; }
    const CMorphStore& GetMorphStore() const { return m_morphStore; }

    // The text of a punctuation category or lexeme id (67..80), empty for others.
    static const char* PunctuationText(int id);

protected:
    // The inflected text of a target lexeme for the node's attributes ("" when
    // the lexicon has neither form nor lemma).
    CString InflectLexeme(int lexemeId, CParseTree* node);
    // polishVerb: the node is a verb of the Polish lexicon (see LexiconForm).
    CString InflectWithLexiconValues(int index, int set, int wordClass, CParseTree* node, bool polishVerb);
    CString PhraseText(int phraseId);
    static bool HasGradeAdverbBeside(CParseTree* node);
    // m_morphStore.GetFormCode for the node, answered from the form codes
    // kept of recent (set, values of the node's first form) pairs: the code
    // depends only on the set and those values, and the same forms recur.
    int FormCodeOf(int set, int wordClass, CParseTree* node);

    CMorphStore m_morphStore;
    // Forgets the kept form codes.
    void ClearFormCodes();

    // Kept form codes, by set, word class and the (key, value) pairs of the
    // first form (lock marks cleared); emptied when full, when the store is
    // read again and when the category ids or the installed modules change.
    // An open-addressed table over the keys laid one after another.
    struct KeptFormCode {
        uint64_t hash = 0;
        uint32_t offset = 0;  // of the key in m_formCodeKeys
        uint32_t length = 0;  // ints of the key; 0 for a free slot
        int code = 0;
    };
    std::vector<KeptFormCode> m_formCodeSlots;
    std::vector<int> m_formCodeKeys;
    size_t m_formCodeCount = 0;
    std::vector<int> m_formKey;  // the key being looked up (its buffer kept)
    CCategoryAnswersStamp m_formCodesStamp;
    // The adverbs of an analytic comparative and superlative, put before the
    // positive form of an adjective or adverb that has no form of its own for
    // the grade; empty where the language takes none.
    CString m_moreWord;
    CString m_mostWord;
};

// English output (Polish to English): joins "'s" to the word before it.
class EngWordFormGenerator : public MorphWordFormGenerator {
public:
    // Loads "EngMorph.dat" of the English module of the pair; throws
    // CStrException* when the pair has no English module.
    EngWordFormGenerator();
    ~EngWordFormGenerator() override = default;

    int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextTokenEx>& words) override;
    // Whether the indefinite article before this word is "an".
    static bool TakesAn(const char* word);
};

// Polish output (English to Polish).
class PolWordFormGenerator : public MorphWordFormGenerator {
public:
    // Loads "PolMorph.dat" and "PolContr.dat" of the Polish module of the pair;
    // throws CStrException* when the pair has no Polish module.
    PolWordFormGenerator();
    ~PolWordFormGenerator() override = default;

    // As the base, and a number the transfer wrote out in several words
    // ("trzysta", "dwa tysiące") in an oblique case gets every word inflected
    // ("w trzystu miastach", "z dwoma tysiącami").
    CTextTokenEx GenerateWordForm(CParseTree* node) override;

private:
    CString InflectNumberWords(CParseTree* node);
};

// CLexiconCompiler: compiles a morphology description and lexeme sources into
// the files of a language lexicon (transducers, entry table, derivation
// index, flexion sets, morphology store), checks the written lexicon and
// writes its lemma index.
#pragma once

#include <string>
#include <vector>

// The entry layout and file names of one language.
struct CLexiconBuildLanguage {
    std::string m_code;   // "Eng", "Pol"
    int m_classBits = 0;  // word-class field of an entry
    int m_patternBits = 0; // inflection-pattern (set) field
    // Positions of the transducer's output side that get an empty '~' (when
    // the form is longer than the position), so that the digits of the
    // lexeme number pair with later letters of the form. A forward look-up
    // then branches on fewer numbers while the letters are still ambiguous;
    // the code string read back is the same.
    std::vector<int> m_codeDelays;
    // Whether a second transducer, code + "Gen.tdf", is written for the
    // reverse look-ups of generation, with its own delays.
    bool m_generation = false;
    std::vector<int> m_generationDelays;
    // Characters of the code string that code + "Words.tdf" puts first, on
    // empty input steps, before the form (whose letters pair with the rest
    // of the code); 0 writes no such file. With the whole code first the
    // reverse walk of one exact code follows one path.
    int m_codeFirst = 0;

    // "eng" or "pol" (any case); false for another name.
    static bool Find(const std::string& name, CLexiconBuildLanguage& language);
    int GetLexCodeBits() const { return 32 - m_classBits - m_patternBits; }
};

struct CLexiconBuildReport {
    int m_lexemes = 0;
    int m_forms = 0;          // distinct (form, code) pairs in the transducer
    int m_setsUsed = 0;
    int m_setCount = 0;
    int m_skippedWords = 0;   // words code page 1250 cannot hold
    std::vector<std::string> m_skippedSamples;
    int m_withoutLemmaForm = 0; // lexemes none of whose forms is the lemma
    std::vector<std::string> m_withoutLemmaFormSamples;
    int m_lemmaMismatches = 0;
    std::vector<std::string> m_lemmaMismatchSamples;
    int m_linksResolved = 0;
    int m_linksSkipped = 0;
    std::vector<std::string> m_linkSamples;

    // The report as lines for printing.
    std::vector<std::string> Format() const;
};

class CLexiconCompiler {
public:
    static constexpr int kMaxLexemes = 999999;
    static constexpr int kMaxSamples = 20;

    // Reads the description and the sources, writes the five files into
    // outDir (created when missing) and checks every lemma through the
    // language lexicon. Throws CStrException* "file:line: message" for errors
    // in the inputs and for files that cannot be written.
    static CLexiconBuildReport Build(const CLexiconBuildLanguage& language, const std::string& morphPath,
                                     const std::vector<std::string>& sourcePaths, const std::string& outDir);
    // Writes the lemma index (code + "Lemma.dat") of the lexicon files in dir,
    // which Build writes too, for a folder built without it. Throws
    // CStrException* when the lexicon does not load or the file cannot be
    // written.
    static void WriteLemmaIndex(const CLexiconBuildLanguage& language, const std::string& dir);
};

// CLexemeSource: the lexemes, forms and derivation links read from ".lex"
// lexeme sources (UTF-8, TAB-separated), coded against a morphology
// description and kept compactly in code page 1250.
//
// Records, one a line ("#" at the start of a line: a comment; empty lines are
// skipped; the last field may be left out when empty):
//   L <lemma> <SETNAME> <ATTR>=<VALUE>,...   a lexeme with its lex values
//   F <form> <ATTR>=<VALUE>,...              a form of the last L (flex values)
//   D <kind 0-9> <base lemma> <base SETNAME> <derived lemma> <derived SETNAME>
//   N <number> <lemma> <SETNAME> <ATTR>=<VALUE>,...   the lexeme keeps this
//     number (the engine's rules test a few lexemes by number); the lexeme
//     itself is defined by an L line in any file
// Features not named get value index 0. L records with the same lemma, set and
// lex values are one lexeme, in whichever file they come. Words that code page
// 1250 cannot hold are skipped and counted (an L skips its F lines too).
// Errors throw CStrException* "file:line: message".
#pragma once

#include "LexiconBuildMorph.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct CLexemeRecord {
    uint32_t m_lemma = 0;  // offset of the NUL-terminated lemma in the text store
    int32_t m_set = 0;
    uint32_t m_lexCode = 0;
    int32_t m_file = 0;    // where the lexeme was first defined
    int32_t m_line = 0;
};

struct CLexemeFormRecord {
    uint32_t m_lexeme = 0; // index into the lexeme records
    uint32_t m_form = 0;   // offset of the NUL-terminated form in the text store
    uint16_t m_length = 0;
    uint16_t m_code = 0;   // flex code
};

struct CLexemeLinkRecord {
    int m_kind = 0;
    std::string m_base;    // code page 1250
    int m_baseSet = 0;
    std::string m_derived;
    int m_derivedSet = 0;
    std::string m_origin;  // file:line
};

struct CLexemeFixedNumber {
    uint32_t m_number = 0;
    std::string m_key;     // the lexeme's key (lemma, set, lex code)
    std::string m_lemma;   // UTF-8, for messages
    std::string m_origin;  // file:line
};

class CLexemeSource {
public:
    // Longest form or lemma, in code page 1250 bytes.
    static constexpr int kMaxWordLength = 240;
    // Samples of skipped words kept for the report.
    static constexpr int kMaxSamples = 20;
    // Fixed numbers are meant for a few low numbers.
    static constexpr int kMaxFixedNumber = 9999;

    explicit CLexemeSource(const CLexiconMorphDescription& morph) : m_morph(morph) {}

    void ReadFile(const std::string& path);
    void ReadText(const std::string& text, const std::string& fileName);

    const std::vector<CLexemeRecord>& GetLexemes() const { return m_lexemes; }
    const std::vector<CLexemeFormRecord>& GetForms() const { return m_forms; }
    const std::vector<CLexemeLinkRecord>& GetLinks() const { return m_links; }
    const std::vector<CLexemeFixedNumber>& GetFixedNumbers() const { return m_fixed; }
    // The lexeme record of a key; -1 when none.
    int64_t FindLexeme(const std::string& key) const;
    const char* GetText(uint32_t offset) const { return m_text.data() + offset; }
    const std::string& GetFileName(int file) const { return m_files[static_cast<size_t>(file)]; }
    // Adds a form to a lexeme (the compiler's lemma form of a lexeme without
    // F lines).
    void AddForm(uint32_t lexeme, const char* form, int code);

    int GetSkippedWords() const { return m_skipped; }
    const std::vector<std::string>& GetSkippedSamples() const { return m_skippedSamples; }

private:
    void ReadLine(const std::string& line, int file, int lineNo);
    static std::string MakeKey(const std::string& lemma, int set, uint32_t lexCode);
    // The set and lex code of "<lemma> <SETNAME> [<values>]" starting at
    // fields[lemmaField], and the lemma in code page 1250; false when the
    // lemma does not fit the code page. Errors in the set or values throw.
    bool ParseLexeme(const std::vector<std::string>& fields, size_t lemmaField, int file, int lineNo,
                     std::string& lemma, int& set, uint32_t& lexCode) const;
    [[noreturn]] void Fail(int file, int lineNo, const std::string& message) const;
    // Value indexes of "ATTR=VALUE,..." for the features; false with a message.
    bool ParseValues(const std::string& field, const std::vector<CMorphFeatureDesc>& features, const char* kind,
                     const std::string& setName, std::vector<int>& values, std::string& error) const;
    // UTF-8 to code page 1250; false when a character does not fit.
    static bool ToCodePage(const std::string& utf8, std::string& out);
    void Skip(const std::string& word, int file, int lineNo);
    uint32_t Store(const std::string& text);

    const CLexiconMorphDescription& m_morph;
    std::vector<std::string> m_files;
    std::string m_text;
    std::vector<CLexemeRecord> m_lexemes;
    std::unordered_map<std::string, uint32_t> m_byKey;
    std::vector<CLexemeFormRecord> m_forms;
    std::vector<CLexemeLinkRecord> m_links;
    std::vector<CLexemeFixedNumber> m_fixed;
    int64_t m_current = -1;     // lexeme of the last L; -2 after a skipped L
    int m_skipped = 0;
    std::vector<std::string> m_skippedSamples;
};

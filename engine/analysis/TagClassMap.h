// CTaggedWord, CTagClassDef and CTagClassMap: the statistical tagger's tag
// classes (patterns over readings), the candidate classes of a word and the
// narrowing of a word node to its chosen class.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CParseTree;
class CSyntForm;

// One word of a sentence as the statistical tagger sees it.
class CTaggedWord {
public:
    CTaggedWord() = default;
    // Copies text and candidates; the class is 0.
    CTaggedWord(const CTaggedWord& other);
    CTaggedWord& operator=(const CTaggedWord&) = delete;
    ~CTaggedWord();

    // Takes over a heap string (new[]).
    void SetText(char* text);
    // Makes the class current when it is a candidate.
    BOOL SetTag(BYTE tag);
    BYTE GetTag() const { return m_tag; }
    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    std::vector<BYTE>& GetCandidates() { return m_candidates; }
    const std::vector<BYTE>& GetCandidates() const { return m_candidates; }

private:
    friend class CTagClassMap;
    char* m_text = nullptr;  // owned
    BYTE m_tag = 0;
    std::vector<BYTE> m_candidates;
    // The memo entry of the map that made the word from its node, and the
    // serial of the memo then (the entry stands while the serial does).
    void* m_madeEntry = nullptr;
    unsigned long m_madeSerial = 0;
};

class CTagClassDef {
public:
    CTagClassDef(const CString& name, CParseTree* node) : m_name(name), m_node(node) {}
    ~CTagClassDef();
    CTagClassDef(const CTagClassDef&) = delete;
    CTagClassDef& operator=(const CTagClassDef&) = delete;

    const CString& GetName() const { return m_name; }
    CParseTree* GetNode() const { return m_node; }

private:
    CString m_name;
    CParseTree* m_node;  // owned
};

class CTagClassMap {
public:
    static constexpr int kMaxClasses = 255;

    CTagClassMap() = default;
    ~CTagClassMap() { Clear(); }
    CTagClassMap(const CTagClassMap&) = delete;
    CTagClassMap& operator=(const CTagClassMap&) = delete;

    void Clear();
    int GetCount() const { return static_cast<int>(m_classes.size()); }
    // Tells the classes as they stand apart from every other set of classes
    // of this process (of any map): a new number whenever they change, so
    // that what is worked out from them can be kept while it stays.
    unsigned long GetGeneration() const { return m_generation; }
    // Inserts under the first free id from count + 1 on (wrapping to 1) and
    // returns it. With 255 classes the map is full: the node is deleted and
    // CStrException* is thrown (an id is one byte).
    BYTE AddClass(const CString& name, CParseTree* node);
    BYTE GetClassId(const char* name) const;
    CTagClassDef* GetClassDef(BYTE id) const;
    const std::map<BYTE, CTagClassDef*>& GetClasses() const { return m_classes; }

    // Archive form: count, then name and definition node per class. A file
    // that cannot be opened throws CFileException*; damage throws
    // CArchiveException* or CStrException*.
    void LoadBinary(const char* path);
    void SaveBinary(const char* path) const;
    // Text form; ReadText clears the map first and returns false when the
    // file cannot be opened.
    bool ReadText(const char* path);
    bool WriteText(const char* path) const;
    // The text form from a string (ReadText's parser).
    void ParseText(const std::string& text);

    static BOOL MatchCategory(const CSyntForm* pattern, const CSyntForm* reading);
    static int MatchReading(const CSyntForm* pattern, const CSyntForm* reading);
    static BOOL RemoveMatchingForms(const CSyntForm* pattern, CSyntForm* reading);

    CTaggedWord* MakeTaggedWord(CParseTree* node) const;
    std::vector<CTaggedWord*> MakeTaggedWords(const std::vector<CParseTree*>& nodes) const;
    void AssignCandidateClasses(CParseTree* node, CTaggedWord* word) const;
    void ChooseClassByReading(CTaggedWord* word, const CSyntForm* reading) const;
    // Deletes the readings and forms of the node that do not fit the word's
    // class; the node's current reading is cleared when it is deleted.
    void RestrictReadingsToClass(CParseTree* node, const CTaggedWord* word) const;
    // The same for a node unchanged since MakeTaggedWord made the word from
    // it: a word whose readings were narrowed to the same class before, in
    // the same shape, is narrowed as that one was.
    void RestrictMadeWordToClass(CParseTree* node, const CTaggedWord* word) const;

private:
    // The classes laid out for MakeTaggedWord, built on first use and again
    // after the classes or the category ids change: the classes in id order,
    // and per reading category the class patterns whose category it is, so a
    // word's readings are held only against the patterns they can match.
    struct PatternRef {
        int ordinal;  // of the class in id order
        const CSyntForm* pattern;
    };
    struct Layout {
        unsigned long epoch = 0;
        std::vector<BYTE> ids;                 // per ordinal
        std::vector<const CTagClassDef*> defs;  // per ordinal
        std::vector<int> wordClasses;          // ordinals of classes with a text
        std::vector<int> patternClasses;       // ordinals of the others
        const CTagClassDef* byId[256] = {};
        std::unordered_map<int, std::vector<PatternRef>> byCategory;
        // The candidates and chosen class of the words seen lately, by what
        // of the word's text and readings MakeTaggedWord depends on (WordKey):
        // running text repeats its words and their shapes. Emptied when full.
        struct WordResult {
            std::vector<BYTE> candidates;
            BYTE tag = 0;
            // Per chosen class, what RestrictReadingsToClass did to a node of
            // this key, in its order: pairs of reading and form index (form
            // -1: the reading went), each on the node as it stood then.
            std::vector<std::pair<BYTE, std::vector<int16_t>>> narrowings;
        };
        // Tells this memo's entries apart from those of every other memo and
        // of this one before it was emptied.
        unsigned long serial = 0;
        static constexpr size_t kWordsKept = 16384;
        std::unordered_map<std::string, WordResult> words;
        // What of a word's text and lexemes the result depends on, so that
        // words alike in them share a memo entry: the text only through the
        // word classes it matches (a group per set of them, 0 for none), a
        // reading's lexeme only through the lexemes the classes name (the
        // others all compare alike).
        std::vector<std::string> classTexts;                  // the keys' storage
        std::unordered_map<std::string_view, int> textGroups;  // text -> group
        std::vector<int> classLexemes;                         // sorted
        int GroupOfText(const CString& text) const {
            const auto found = textGroups.find(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
            return found == textGroups.end() ? 0 : found->second;
        }
        std::string key;  // the key being made, its room kept between words
    };
    const Layout& GetLayout() const;
    static unsigned long NextMemoSerial();
    // RestrictReadingsToClass, telling each reading and form it deletes to
    // record (reading index, form index or -1) when given.
    void Narrow(CParseTree* node, const CTagClassDef* def, std::vector<int16_t>* record) const;
    // The candidates of a word from its readings (MakeTaggedWord without its memo).
    void FindCandidates(const Layout& layout, CParseTree* node, const CString& text, CTaggedWord* word) const;
    const std::vector<PatternRef>& PatternsOfCategory(const Layout& layout, int category) const;

    static unsigned long NextGeneration();
    unsigned long m_generation = NextGeneration();
    std::map<BYTE, CTagClassDef*> m_classes;  // owned
    // The lowest id of each name (the text of the definitions' names), for
    // GetClassId: the tagger asks for every word.
    std::unordered_map<std::string_view, BYTE> m_idsByName;
    mutable std::unique_ptr<Layout> m_layout;
};

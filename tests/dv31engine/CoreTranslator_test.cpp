// Tests of the edition 3.1 translator level: text preparation, the
// not-translated list, the sentence loop and the word-level rules.
#include "EngineHost31.h"
#include "Translator31.h"
#include "fixtures/pipeline/TranslatorTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace translator_kit;

namespace {

// The 3.1 translator level over the logging fakes.
class Pipeline31 : public Edition31::CTranslatorBase {
public:
    // The tokenizer and the sentence reader are the real ones, so sentence cutting is truly
    // exercised, while the later stages are fakes given the shared log. Tests compare that log to
    // see which stages ran and what was put out.
    explicit Pipeline31(const CString& listPath = CString()) {
        m_tokenizer = new CTokenizer(GetMainTokenTable(), GetEnglishTokenTable());
        m_sentenceReader = new CSentenceReader();
        m_lexicalStage = new FakeLexicalStage(log);
        m_parser = new FakeParser(log);
        m_transfer = new FakeTransfer(log);
        m_generator = new FakeGenerator(log);
        m_wordFormGenerator = new FakeWordForms();
        SetNotTranslatedListPath(listPath);
    }
    // The stages go in this body, while log still exists. Members are destroyed only after it, and
    // the fakes were constructed with that log.
    ~Pipeline31() override { DeleteStages(); }
    BOOL BeginTranslation() override { return TRUE; }
    void EndTranslation() override {}
    BOOL Init() override { return TRUE; }
    void Run(const std::string& text, CTranslationCallback* callback) {
        // Translate gets a writable, zero-terminated buffer, so the text is copied here and the
        // caller's string stays unchanged.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        Translate(buffer.data(), callback);
    }
    EventLog log;
};

// The text is taken by value because PrepareText edits the characters in place. The string keeps
// its size, which works as each replacement puts one character in place of one.
std::string Prepared(std::string text) {
    Edition31::CTranslatorBase::PrepareText(text.data());
    return text;
}

// The bytes 0x84 and 0x93 become a straight quote, while 0x94 and 0x92 stay. An opening
// parenthesis without a later partner becomes a brace. In "((a)" the only closing one pairs with
// the inner parenthesis, so the outer one changes; in ") (" the closing one comes too early to
// count as a partner.
TEST(PrepareText31, QuotesAndUnclosedParentheses) {
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    } rows[] = {
        {"low and right quotes, open parenthesis", "\x84Tak\x94 (nie", "\"Tak\x94 {nie"},
        {"left quote", "\x93x", "\"x"},
        {"right single quote kept", "it\x92s", "it\x92s"},
        {"balanced parentheses kept", "(a) (b)", "(a) (b)"},
        {"outer parenthesis unclosed", "((a)", "{(a)"},
        {"stray closing parenthesis", ") (", ") {"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Prepared(row.text), row.expected);
    }
}

class NotTranslatedList31Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the name is chosen here. No file exists until a test calls Write, and the
        // missing-file test relies on that.
        path = std::filesystem::temp_directory_path() / ("dv31list_" + std::to_string(::getpid()) + ".lst");
    }
    void TearDown() override { std::filesystem::remove(path); }
    // The temporary stream closes at the end of the statement, so the content is complete before a
    // load. Binary mode keeps the \r\n pairs exactly as given.
    void Write(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // A new pipeline is used for every call, so words loaded for one table row cannot show up in
    // the next.
    std::vector<std::string> Loaded() {
        Pipeline31 p(path.string().c_str());
        p.LoadNotTranslatedList();
        std::vector<std::string> out;
        for (const CString& w : p.GetNotTranslatedList()) out.push_back(w.GetString());
        return out;
    }
    std::filesystem::path path;
};

// The third line is empty and ends the reading, so gamma after it is never loaded. The two words
// before it come back sorted.
TEST_F(NotTranslatedList31Test, LoadingStopsAtTheFirstEmptyLine) {
    Write("beta\r\nAlpha\r\n\r\ngamma\r\n");
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Alpha", "beta"}));
}

// A line holds at most 199 characters. With 250 the first 199 are kept and "next" is lost; with
// exactly 199 the reading goes on, and "next" sorts before the run of y.
TEST_F(NotTranslatedList31Test, LineLengthLimit) {
    struct Row {
        const char* name;
        std::string content;
        std::vector<std::string> list;
    } rows[] = {
        {"long line is cut and ends the reading", std::string(250, 'x') + "\r\nnext\r\n", {std::string(199, 'x')}},
        {"line of the limit goes on", std::string(199, 'y') + "\r\nnext\r\n", {"next", std::string(199, 'y')}},
        {"last line without an end", "one\r\ntwo", {"one", "two"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write(row.content);
        EXPECT_EQ(Loaded(), row.list);
    }
}

TEST_F(NotTranslatedList31Test, MissingFileGivesAnEmptyList) { EXPECT_TRUE(Loaded().empty()); }

// Adding alpha twice and removing it once leaves one alpha in the saved file, so duplicates are
// kept and a removal takes away a single entry. Removing the absent "none" changes nothing.
TEST_F(NotTranslatedList31Test, EditsAndSave) {
    Pipeline31 p(path.string().c_str());
    p.AddNotTranslatedWord("zeta");
    p.AddNotTranslatedWord("Beta");
    p.AddNotTranslatedWord("alpha");
    p.AddNotTranslatedWord("alpha");
    p.RemoveNotTranslatedWord("alpha");
    p.RemoveNotTranslatedWord("none");
    EXPECT_TRUE(p.IsNotTranslatedWord("Beta"));
    // The lookup respects case: only "Beta" was added, so "beta" is not found.
    EXPECT_FALSE(p.IsNotTranslatedWord("beta"));
    p.SaveNotTranslatedList();
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // Capitals sort before small letters, which puts Beta ahead of alpha. The last word is
    // followed by \r\n too.
    EXPECT_EQ(content.str(), "Beta\r\nalpha\r\nzeta\r\n");
}

class SentenceLoop31Test : public ::testing::Test {
protected:
    // The callback is built on pipeline.log, so pipeline has to be declared before callback.
    // Members are initialised in the order of declaration, whatever this list says.
    SentenceLoop31Test() : direction(kEnglish, kPolish), callback(pipeline.log) {}
    DirectionScope direction;
    Pipeline31 pipeline;
    RecordingCallback callback;
};

TEST_F(SentenceLoop31Test, StopAtTheSecondSentenceTranslatesOnlyTheFirst) {
    callback.stopAtSentence = 2;
    pipeline.Run("Ala ma. Kot ma. Pies.", &callback);
    EXPECT_EQ(EventsWith(pipeline.log, "put "), std::vector<std::string>{"put 1 ^Ala|ma|.|"});
    // The second sentence is begun but never put, so the stop takes effect between these two
    // events. The third sentence is not even begun.
    EXPECT_EQ(EventsWith(pipeline.log, "begin").size(), 2u);
}

TEST_F(SentenceLoop31Test, BlankLineRunsTheStagesOnNoWords) {
    pipeline.Run("Ala ma\r\n\r\nKot.", &callback);
    const auto puts = EventsWith(pipeline.log, "put ");
    // The three outputs are "Ala ma" with its line break, the blank line, and "Kot."; the blank
    // line is the one at index 1.
    ASSERT_EQ(puts.size(), 3u);
    // The line break comes last, after whatever the stages produced.
    EXPECT_EQ(puts[1].substr(puts[1].size() - 3), "\r\n|");
    // The blank line went through analysis, parse and generation with no word.
    EXPECT_EQ(EventsWith(pipeline.log, "parse").size(), 3u);
    EXPECT_EQ(EventsWith(pipeline.log, "generate").size(), 3u);
    EXPECT_EQ(EventsWith(pipeline.log, "progress 2/12").size(), 3u);
}

// Unlike the \r\n of the previous test, a single \n leaves the words on both sides in one
// sentence, so there is one output with all four tokens.
TEST_F(SentenceLoop31Test, LoneLineFeedDoesNotEndTheSentence) {
    pipeline.Run("Ala ma\nkota.", &callback);
    EXPECT_EQ(EventsWith(pipeline.log, "put "), std::vector<std::string>{"put 1 ^Ala|ma|kota|.|"});
}

// The byte 0x94 is an ordinary token inside the first sentence. A straight quote after "Ala" ends
// the sentence right after the quote, so "ma." becomes the second sentence and "Kot." the third.
TEST_F(SentenceLoop31Test, OnlyStraightAndLowQuotesOpenAQuotation) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> puts;
    } rows[] = {
        {"right double quote is no quotation", "Ala \x94ma. Kot.",
         {"put 1 ^Ala|\x94|ma|.|", "put 2 ^Kot|.|"}},
        {"straight quote cuts the sentence back", "Ala \"ma. Kot.",
         {"put 1 ^Ala|\"|", "put 2 ma|.|", "put 3 ^Kot|.|"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A pipeline per row keeps the logs apart; with a shared one the second row would also see
        // the outputs of the first.
        Pipeline31 p;
        RecordingCallback cb(p.log);
        p.Run(row.text, &cb);
        EXPECT_EQ(EventsWith(p.log, "put "), row.puts);
    }
}

// ---- word-level rules ---------------------------------------------------------

class FakeUserDictionaries : public Edition31::CUserDictionaryHost {
public:
    // Only "Xyz" is known, as part of speech 3; -1 stands for a word that is not found. The
    // language code is remembered so that a test can check which side was asked.
    int FindPartOfSpeech(const char* text, int languageCode) override {
        lastCode = languageCode;
        return std::string(text) == "Xyz" ? 3 : -1;
    }
    // No source entry is ever found, which leaves the part-of-speech lookup as the only way this
    // host can affect a word.
    bool FindSource(const char*, int, Edition31::CUserDictHit&) override { return false; }
    int PartOfSpeechToCategory(int pos, int) override { return pos == 3 ? 21 : 0; }
    int lastCode = 0;
};

class WordRules31Test : public ::testing::Test {
protected:
    // The engine settings are global, so a copy is taken before a test changes them and the
    // destructor writes it back.
    WordRules31Test() : direction(kEnglish, kPolish) { saved = Edition31::GetEngineSettings(); }
    ~WordRules31Test() override {
        for (CParseTree* w : words) delete w;
        Edition31::GetEngineSettings() = saved;
        // The host is a local object of the test and is already gone at this point, so the global
        // pointer to it must be cleared.
        Edition31::SetUserDictionaryHost(nullptr);
    }
    // Words {text, lexeme, category, ALL-CAPITALIZED}.
    void Make(std::initializer_list<std::tuple<const char*, int, int, bool>> rows) {
        for (const auto& [text, lexeme, category, caps] : rows) {
            // The nodes get no parent, so each word is a separate root that the fixture deletes on
            // its own.
            CParseTree* node = CreateTreeNode(lexeme, category, 0, nullptr);
            node->SetText(text);
            if (caps) node->AddProperty(new CSimpleProperty(ID_ALL_CAPITALIZED, 4));
            words.push_back(node);
        }
    }
    // "first,second" of each word's TRANSLATE-HINT, "-" without one.
    std::vector<std::string> Hints() const {
        std::vector<std::string> out;
        for (CParseTree* w : words) {
            // The cast gives null both for a missing property and for one of another class, and
            // either is shown as "-".
            auto* hint = dynamic_cast<CAdvancedProperty*>(w->FindProperty(ID_TRANSLATE_HINT));
            out.push_back(hint ? std::to_string(hint->GetId()) + "," + std::to_string(hint->GetFlexInfo()) : "-");
        }
        return out;
    }

    DirectionScope direction;
    Edition31::CEngineSettings saved;
    Pipeline31 pipeline;
    std::vector<CParseTree*> words;
};

TEST_F(WordRules31Test, CapitalisedWordsAfterTheStart) {
    constexpr int kComma = 68;
    struct Row {
        const char* name;
        bool pronounOption;
        std::vector<std::string> hints;
    } rows[] = {
        {"capitals untranslated", false, {"-", "-", "-", "0,0", "0,0"}},
        {"pronouns translated", true, {"-", "-", "-", "0,0", "-"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The nodes of the previous row are freed here. Clearing the vector afterwards keeps the
        // fixture's destructor from deleting them a second time.
        for (CParseTree* w : words) delete w;
        words.clear();
        Edition31::GetEngineSettings().dontTranslateFirstCapitalized = true;
        Edition31::GetEngineSettings().translateFirstCapitalizedPron = row.pronounOption;
        // Leading punctuation (built-in lexemes) keeps the start flag set.
        Make({{"\"", 75, 9, false}, {",", kComma, 10, false}, {"Anna", 0x20200001, 22, false},
              {"Bob", 0x20200002, 22, false}, {"I", 0x20200003, 26, false}});
        pipeline.OnWordsAnalysed(words);
        EXPECT_EQ(Hints(), row.hints);
    }
}

// A word flagged as all capitals is compared in capitals, although its text is stored in small
// letters. Flagged "nasa" therefore matches the entry NASA, flagged "esa" misses the entry esa,
// and the unflagged "esa" matches it.
TEST_F(WordRules31Test, NotTranslatedWordsAndAllCapitals) {
    pipeline.AddNotTranslatedWord("NASA");
    pipeline.AddNotTranslatedWord("esa");
    Make({{"the", 0x20200001, 21, false}, {"nasa", 0x20200002, 22, true}, {"esa", 0x20200003, 22, true},
          {"esa", 0x20200004, 22, false}});
    pipeline.OnWordsAnalysed(words);
    EXPECT_EQ(Hints(), (std::vector<std::string>{"-", "0,0", "-", "0,0"}));

    for (CParseTree* w : words) delete w;
    words.clear();
    // "abc" is not in the list, so its hint can only come from this setting.
    Edition31::GetEngineSettings().dontTranslateAllCapitalized = true;
    Make({{"the", 0x20200001, 21, false}, {"abc", 0x20200002, 22, true}});
    pipeline.OnWordsAnalysed(words);
    EXPECT_EQ(Hints(), (std::vector<std::string>{"-", "0,0"}));
}

TEST_F(WordRules31Test, WordChoices) {
    Make({{"a", 0x20200001, 21, false}, {"b", 0x20200002, 21, false}, {"c", 0x20200003, 21, false}});
    // A second reading on "b": with no dictionary a chosen meaning filters
    // every reading it can, keeping one.
    auto* extra = new CSyntForm;
    extra->SetLexemeId(0x20200009);
    extra->SetCategory(21);
    words[1]->GetSyntForms().push_back(extra);
    // The first argument is the word's index. Word 0 has two choices and keeps the hint of the
    // first, 0,0, not 77,5. A typed translation sets no hint on word 2, and index 9 lies beyond
    // the three words and has no effect.
    pipeline.SetWordChoices({CWordChoice(0, wcKeepUntranslated), CWordChoice(0, wcChosenMeaning, 77, 5),
                             CWordChoice(1, wcChosenMeaning, 0x10200004, 6), CWordChoice(2, wcTypedTranslation),
                             CWordChoice(9, wcKeepUntranslated)});
    pipeline.OnWordsAnalysed(words);
    EXPECT_EQ(Hints(), (std::vector<std::string>{"0,0", std::to_string(0x10200004) + ",6", "-"}));
    // Word 1 had two readings before the call, so one was filtered out.
    EXPECT_EQ(words[1]->GetSyntForms().size(), 1u);
}

TEST_F(WordRules31Test, UserDictionaryPartOfSpeechForUnknownWords) {
    FakeUserDictionaries host;
    Edition31::SetUserDictionaryHost(&host);
    // Both words have the same text, but only the first has lexeme 0 and so counts as unknown. The
    // second must stay without the property even though the host knows "Xyz".
    Make({{"Xyz", 0, 0, false}, {"Xyz", 0x20200001, 22, false}});
    // The run with dictionaries off leaves the nodes unmarked, so the same words can serve for the
    // second run.
    Edition31::GetEngineSettings().userDictionariesOn = false;
    pipeline.OnWordsAnalysed(words);
    EXPECT_EQ(words[0]->FindProperty(ID_USER_DICTIONARY_PART), nullptr);

    Edition31::GetEngineSettings().userDictionariesOn = true;
    pipeline.OnWordsAnalysed(words);
    EXPECT_EQ(words[0]->GetPropertyValue(ID_USER_DICTIONARY_PART), 3);
    // The host turns part of speech 3 into category 21, which replaces the category 0 the word was
    // made with.
    EXPECT_EQ(words[0]->GetSyntForms().front()->GetCategory(), 21);
    EXPECT_EQ(words[1]->FindProperty(ID_USER_DICTIONARY_PART), nullptr);
    EXPECT_EQ(host.lastCode, Edition31::kUserDictEnglish);
}

}  // namespace

// Edition31::CTranslatorBase: the 3.1 sentence loop and text preparation, the
// word-level rules after analysis and the not-translated word list.
#include "Translator31.h"

#include "BilingualDictionary.h"
#include "CException.h"
#include "CategoryIds.h"
#include "EngineHost31.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LexicalStage.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "Path.h"
#include "PhraseMatch.h"
#include "Property.h"
#include "SentenceReader.h"
#include "SyntForm.h"
#include "SyntGenerator.h"
#include "Tokenizer.h"
#include "TransferBase.h"
#include "TreeTools31.h"
#include "TranslationCallback.h"
#include "WordFormGeneratorBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace Edition31 {

namespace {

// The last step number: Translate reports 0 to 12 anew for each sentence it completes.
constexpr int kProgressTotal = 12;

bool IsLineBreakText(const CString& text) { return text == "\n" || text == "\r\n"; }

// Rethrows the stored exception to learn its type. MFC exceptions are thrown as pointers and must
// be released with Delete(); others are destroyed by the runtime when the handler ends.
void DeleteThrownException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (CException* e) {
        if (e) e->Delete();
    } catch (...) {
    }
}

bool HasHint(CParseTree* node) { return node->FindProperty(ID_TRANSLATE_HINT) != nullptr; }

// TRANSLATE-HINT with two values, appended after the node's properties.
void AddHint(CParseTree* node, int first, int second) {
    node->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, first, second));
}

bool HasAnyLexeme(CParseTree* node) {
    for (const CSyntForm* form : node->GetSyntFormsConst())
        if (form && form->GetLexemeId() != 0) return true;
    return false;
}

// Looks at all readings, not just the current one, so a word that could be a pronoun counts as
// one.
bool HasPronounReading(CParseTree* node) {
    for (const CSyntForm* form : node->GetSyntFormsConst()) {
        if (!form) continue;
        const int c = form->GetCategory();
        if (c == ID_PRON0 || c == ID_PER_PRON || c == ID_REFL_PRON) return true;
    }
    return false;
}

bool DictionaryLists(::CBilingualDictionary* dictionary, int sourceId, int meaning) {
    if (!dictionary) return false;
    const int count = dictionary->GetTranslationCount(static_cast<DWORD>(sourceId), 40);
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(sourceId), i, 40)) == meaning) return true;
    return false;
}

// Removes the readings the dictionary does not translate by the meaning,
// keeping at least one.
void FilterReadingsByMeaning(CParseTree* node, int meaning) {
    ::CBilingualDictionary* dictionary = GetCurrentDictionary();
    // With readings A, B, C of which only B is listed, A is erased, B is passed over and C is
    // erased. If none is listed, or there is no dictionary, the loop stops at size 1 and the last
    // reading survives. The index advances only past a kept reading, since erase moves the next
    // one into place.
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    for (size_t i = 0; i < readings.size() && readings.size() > 1;) {
        CSyntForm* form = readings[i];
        if (form && DictionaryLists(dictionary, form->GetLexemeId(), meaning)) {
            ++i;
            continue;
        }
        // The node must let go of its current reading before that is deleted, or it would keep a
        // dangling pointer; the first survivor takes its place after the loop.
        if (node->GetSyntForm() == form) node->SetSyntForm(nullptr);
        readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i));
        delete form;
    }
    if (!node->GetSyntForm() && !readings.empty()) node->SetSyntForm(readings.front());
}

}  // namespace

CTranslatorBase::CTranslatorBase(const CString& dataDirectory) : ::CTranslatorBase(dataDirectory) {}

CTranslatorBase::~CTranslatorBase() = default;

// The parts are joined without a separator, so both arguments have to begin with one.
void CTranslatorBase::SetPaths(const char* userDictionary, const char* notTranslated) {
    m_userDictionaryPath = m_dataDirectory + userDictionary;
    m_notTranslatedPath = m_dataDirectory + notTranslated;
}

// ---- not-translated list ----------------------------------------------------

BOOL CTranslatorBase::IsNotTranslatedWord(const char* word) const {
    const char* text = word ? word : "";
    for (const CString& entry : m_notTranslated)
        if (entry == text) return TRUE;
    return FALSE;
}

// Duplicates are not filtered: a word added twice is stored twice, and RemoveNotTranslatedWord
// takes out one copy per call. Null is treated as the empty word.
void CTranslatorBase::AddNotTranslatedWord(const char* word) {
    m_notTranslated.push_back(CString(word ? word : ""));
    std::sort(m_notTranslated.begin(), m_notTranslated.end(),
              [](const CString& a, const CString& b) { return std::strcmp(a, b) < 0; });
}

void CTranslatorBase::RemoveNotTranslatedWord(const char* word) {
    const char* text = word ? word : "";
    auto it = std::find_if(m_notTranslated.begin(), m_notTranslated.end(), [text](const CString& e) { return e == text; });
    if (it != m_notTranslated.end()) m_notTranslated.erase(it);
}

void CTranslatorBase::SaveNotTranslatedList() {
    // Binary mode writes the CR LF below unchanged on every platform.
    FILE* file = std::fopen(platform::NormalizeSlashes(m_notTranslatedPath), "wb");
    if (!file) return;
    for (const CString& entry : m_notTranslated) {
        std::fputs(entry, file);
        std::fputs("\r\n", file);
    }
    std::fclose(file);
}

void CTranslatorBase::LoadNotTranslatedList() {
    // Cleared before the file is opened, so a missing file leaves an empty list and not the
    // previous one.
    m_notTranslated.clear();
    FILE* file = std::fopen(platform::NormalizeSlashes(m_notTranslatedPath), "rb");
    if (!file) return;
    std::string line;
    bool stop = false;
    while (!stop) {
        // One line up to LF; only its first characters are kept.
        line.clear();
        size_t length = 0;
        bool ended = false;
        int c = 0, last = 0;
        while ((c = std::fgetc(file)) != EOF) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // Stores up to 200 characters, one more than the limit, so that a word of 199 still
            // has room for its CR. length counts the whole line, stored or not.
            if (line.size() <= static_cast<size_t>(kMaxListLine)) line.push_back(static_cast<char>(c));
            ++length;
            last = c;
        }
        // The CR of a CR LF line end is no character of the word.
        if (last == '\r') {
            // A word of 199 characters with CR LF arrives here with length 200 and leaves with
            // 199, so it is not taken as cut. A line holding only CR drops to 0 and counts as
            // empty.
            --length;
            if (line.size() > length) line.resize(length);
        }
        // Also reached at the end of the file, when no character followed the last LF.
        if (length == 0) break;
        const bool cut = length > static_cast<size_t>(kMaxListLine);
        if (line.size() > static_cast<size_t>(kMaxListLine)) line.resize(static_cast<size_t>(kMaxListLine));
        m_notTranslated.push_back(CString(line.c_str()));
        // A line longer than the limit contributes its start and ends the reading.
        if (cut || !ended) stop = true;
    }
    std::fclose(file);
    std::sort(m_notTranslated.begin(), m_notTranslated.end(),
              [](const CString& a, const CString& b) { return std::strcmp(a, b) < 0; });
}

// ---- text preparation and sentence loop -------------------------------------

void CTranslatorBase::PrepareText(char* text) {
    if (!text) return;
    std::string copy(text);
    for (char& ch : copy)
        if (static_cast<unsigned char>(ch) == 0x84) ch = '"';
    for (char& ch : copy)
        if (static_cast<unsigned char>(ch) == 0x93) ch = '"';
    const size_t length = std::strlen(text);
    // The replacements are byte for byte, so the length and every offset in the caller's buffer
    // stay the same.
    if (copy.size() == length) std::memcpy(text, copy.data(), length);

    // A stack of the positions of '(' still open. In "a (b (c) d" positions 2 and 5 are pushed,
    // ')' takes off 5, and the 2 left over becomes '{'. A ')' with nothing open is ignored.
    std::vector<size_t> open;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '(') open.push_back(i);
        else if (text[i] == ')' && !open.empty()) open.pop_back();
    }
    for (size_t position : open) text[position] = '{';
}

// Runs each sentence through analysis, phrase matching, parse, transfer and generation, then hands
// the output to the callback. The text is changed in place by PrepareText. A failure inside the
// stages costs only that sentence; a stop request or a failure while splitting ends the run.
void CTranslatorBase::Translate(char* text, CTranslationCallback* callback) {
    if (!text || !m_tokenizer) return;
    PrepareText(text);
    // The tokenizer reads a copy of the same length, so its offsets are the
    // caller's: in it a lone LF is a blank and only CR LF breaks a line.
    std::string reading(text);
    // For example "a\nb\r\n" is read as "a b\r\n".
    for (size_t i = 0; i < reading.size(); ++i)
        if (reading[i] == '\n' && (i == 0 || reading[i - 1] != '\r')) reading[i] = ' ';
    m_tokenizer->SetText(reading.data(), true);
    // The shared reader is initialised as well, but the loop below takes its sentences from
    // m_reader.
    if (m_sentenceReader) m_sentenceReader->Init(m_tokenizer, m_sourceLexicon, callback);
    m_reader.Init(m_tokenizer);

    BOOL stop = FALSE;
    std::vector<CTextTokenEx> tokens;
    std::vector<CParseTree*> words;
    std::vector<CParseTree*> nodes;
    std::vector<CTextTokenEx> output;
    CParseTree* tree = nullptr;
    CParseTree* lineBreak = nullptr;
    bool parsed = false;  // the parser has taken the words over

    auto progress = [callback](int step) {
        if (callback) callback->ShowProgress(step, kProgressTotal);
    };
    // Frees what one sentence left behind and resets the state for the next, after success, stop
    // or exception alike. The words are deleted here only if the parser has not taken them over;
    // after that they are reached through the tree, and deleting both would free them twice.
    auto cleanUp = [&]() {
        try {
            delete lineBreak;
            lineBreak = nullptr;
            tokens.clear();
            output.clear();
            if (!parsed)
                for (CParseTree* word : words) delete word;
            words.clear();
            nodes.clear();
            // Deletes from the root, so the whole tree goes even if the pointer stands at an inner
            // node.
            if (tree) delete tree->GetRoot();
            tree = nullptr;
        } catch (...) {
            DeleteThrownException(std::current_exception());
            // After a failed deletion the pointers are only forgotten, as trying again could free
            // a node twice.
            words.clear();
            nodes.clear();
            tree = nullptr;
            lineBreak = nullptr;
        }
        parsed = false;
        ClearSavedWords();
    };

    while (!stop && m_reader.HasMoreSentences()) {
        progress(0);
        lineBreak = nullptr;
        int endKind = 0, sentence = 0, start = 0, end = 0, length = 0;
        try {
            length = m_reader.NextSentence(tokens, endKind, start, end);
        } catch (...) {
            DeleteThrownException(std::current_exception());
            tokens.clear();
            // Without a sentence there is no sure position to go on from, so the whole run ends
            // here.
            break;
        }
        if (length == 0 || (length < 0 && tokens.empty())) break;
        try {
            progress(1);
            if (m_lexicalStage) m_lexicalStage->AnalyseSentence(ToSentenceTokens(tokens), words);
            // Taken from the source words now, because the later steps rearrange them; it is
            // applied to the generated nodes at step 8.
            const BOOL capital = StartsWithCapital(words);
            // Has to come before OnWordsAnalysed, which may delete readings for a chosen meaning.
            SaveWordReadings(words);
            ReportWordPositions(callback, stop, tokens, words);
            if (!words.empty() && words.back() && IsLineBreakText(words.back()->GetText())) {
                // The break is kept away from the phrase matcher and the parser and is added again
                // just before the text is generated. As no parse will choose a reading for it, its
                // first one is made current.
                lineBreak = words.back();
                words.pop_back();
                if (!lineBreak->GetSyntForms().empty()) lineBreak->SetSyntForm(lineBreak->GetSyntForms().front());
            }
            // A stop asked for while the words were reported, or by the sink
            // at the start of the sentence, abandons this sentence.
            if (!stop && callback && callback->BeginSentence(start, end, &sentence)) stop = TRUE;
            if (!stop) {
                progress(2);
                OnWordsAnalysed(words);

                progress(3);
                CLanguageModule* source = GetSourceLanguageModule();
                CPhraseDatabase* phrases = source ? source->GetPhrasesDatabase() : nullptr;
                const bool englishSource = GetLanguageDirection()->source == kEnglishLanguageId;
                if (phrases) CPhraseMatcher(*phrases).PruneReadings(words);
                // The place of PreParse depends on the source: for English it runs between pruning
                // and merging, on words not yet joined into phrases; for other sources it runs
                // only after the phrase trees are inserted.
                if (englishSource && m_parser) m_parser->PreParse(words);
                if (phrases) CPhraseMatcher(*phrases).MergePhraseTokens(words);
                progress(4);
                if (phrases) CPhraseMatcher(*phrases).InsertPhraseTrees(words);
                progress(5);
                if (!englishSource && m_parser) m_parser->PreParse(words);
                if (m_parser) {
                    // Set before the call, so that cleanUp does not delete the words if Parse
                    // throws halfway.
                    parsed = true;
                    m_parser->Parse(words, tree, 0);
                }

                progress(6);
                RestoreDroppedReadings(tree);
                // ProcessTree may return another node, so its result replaces the pointer that
                // later steps and cleanUp use.
                if (m_transfer && tree) tree = m_transfer->ProcessTree(tree);
                progress(7);
                if (m_generator && tree) m_generator->Generate(tree, nodes);
                progress(8);
                if (capital) CapitalizeFirstWord(nodes);
                progress(9);

                // Added after capitalisation, so the break is the last node of the text.
                if (lineBreak) nodes.push_back(lineBreak);
                if (m_wordFormGenerator) m_wordFormGenerator->GenerateText(nodes, output);
                progress(10);
                OnSentenceDone(output);
                FinishOutput(output);
                progress(11);
                if (callback) callback->PutTranslation(output, sentence);
                progress(12);
            }
        } catch (...) {
            // The sentence is given up and the loop goes on with the next; if the failure came
            // before PutTranslation, the callback gets no output for it.
            DeleteThrownException(std::current_exception());
        }
        // The line-break node handed to the generator is still ours to delete.
        cleanUp();
    }
    // Needed for the breaks above, which leave the loop without cleanUp.
    ClearSavedWords();
}

// ---- word-level rules ---------------------------------------------------------

void CTranslatorBase::OnWordsAnalysed(std::vector<CParseTree*>& words) {
    // The order sets the priority: word choices put their hints first, and the later rules add one
    // only where HasHint finds none, so a user's choice is not overridden by the word list or the
    // capital rules.
    const CEngineSettings& settings = GetEngineSettings();
    const int languageCode = UserDictLanguageCode(GetLanguageDirection()->source);

    // User dictionaries: words the lexicon does not know.
    CUserDictionaryHost* host = GetUserDictionaryHost();
    if (settings.userDictionariesOn && host) {
        for (CParseTree* node : words) {
            if (!node || HasAnyLexeme(node)) continue;
            const int pos = host->FindPartOfSpeech(node->GetText(), languageCode);
            // -1 means that no user dictionary has the word. A node that already carries the
            // property is left alone, so it is not added twice.
            if (pos == -1 || node->FindProperty(ID_USER_DICTIONARY_PART)) continue;
            node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, pos));
            // Only the first reading gets the category; any others keep theirs.
            if (!node->GetSyntForms().empty() && node->GetSyntForms().front())
                node->GetSyntForms().front()->SetCategory(host->PartOfSpeechToCategory(pos, languageCode));
        }
    }

    // Word choices: the first record of a word index counts.
    bool havePrevious = false;
    int previous = 0;
    for (const CWordChoice& choice : m_wordChoices) {
        // Compares with the record just before, so it relies on records of one word being
        // adjacent: for indexes 2, 2, 5 the second is skipped, but for 2, 5, 2 the third would be
        // applied again.
        if (havePrevious && choice.m_wordIndex == previous) continue;
        havePrevious = true;
        previous = choice.m_wordIndex;
        // An index outside the sentence is ignored; phrase merging has not run yet, so indexes
        // still count the analysed words.
        if (choice.m_wordIndex < 0 || choice.m_wordIndex >= static_cast<int>(words.size())) continue;
        CParseTree* node = words[static_cast<size_t>(choice.m_wordIndex)];
        if (!node) continue;
        if (choice.m_kind == wcKeepUntranslated) {
            AddHint(node, 0, 0);
        } else if (choice.m_kind == wcChosenMeaning) {
            // Readings are narrowed first, so the parser works only with those that can have the
            // chosen meaning, where there are such.
            FilterReadingsByMeaning(node, choice.m_meaningId);
            AddHint(node, choice.m_meaningId, choice.m_meaningRef);
        }
    }

    // Not-translated words and capitals.
    bool sentenceStart = true;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* node = words[i];
        if (!node) continue;
        const CString text = node->GetText();
        const bool allCaps = node->FindProperty(ID_ALL_CAPITALIZED) != nullptr;
        // A word marked as all capitals is looked up in upper case: with the text "Nato" and the
        // property set, the list has to hold "NATO" to match.
        std::string probe(static_cast<const char*>(text));
        if (allCaps)
            for (char& ch : probe) ch = ToUpperChar(ch);
        if (IsNotTranslatedWord(probe.c_str()) && !HasHint(node)) AddHint(node, 0, 0);

        // The start of the sentence lasts past word 0 as long as the first reading of the
        // preceding word has a non-zero lexeme id without kSubKindMask bits. Any other
        // predecessor, including a null node or one without readings, ends it for the rest of the
        // sentence.
        if (i > 0 && sentenceStart) {
            CParseTree* before = words[i - 1];
            const CSyntForm* first =
                before && !before->GetSyntFormsConst().empty() ? before->GetSyntFormsConst().front() : nullptr;
            if (!first || first->GetLexemeId() == 0 || (first->GetLexemeId() & kSubKindMask) != 0) sentenceStart = false;
        }
        // A capital at the start of a sentence says nothing about the word, so the rule applies
        // only after it. A word with a pronoun reading is exempt when
        // translateFirstCapitalizedPron is set.
        if (!text.IsEmpty() && IsUpperChar(text.GetAt(0)) && !sentenceStart && settings.dontTranslateFirstCapitalized) {
            const bool pronoun = settings.translateFirstCapitalizedPron && HasPronounReading(node);
            if (!pronoun && !HasHint(node)) AddHint(node, 0, 0);
        }
        // Unlike the rule above, this one holds at the start of the sentence too.
        if (allCaps && settings.dontTranslateAllCapitalized && !HasHint(node)) AddHint(node, 0, 0);
    }
}

}  // namespace Edition31

// ---- stages -------------------------------------------------------------------

#include "EngPolTransfer.h"
#include "LexicalStage31.h"
#include "Parser31.h"
#include "PolEngTransfer.h"
#include "PolSyntGenerator.h"
#include "EngSyntGenerator.h"
#include "Stages31.h"

namespace Edition31 {

// Creates the stages in an order their links need: the word-form generator comes before the
// syntactic generator, whose factory receives it.
void CTranslatorBase::BuildStages(bool englishSource) {
    const CStageFactories& factories = GetStageFactories();
    try {
        // The main token table is shared by both directions; the second table follows the source
        // language.
        m_tokenizer = new CTokenizer(GetMainTokenTable(), englishSource ? GetEnglishTokenTable() : GetPolishTokenTable());
        m_sentenceReader = new ::CSentenceReader();
        if (englishSource) {
            m_lexicalStage = new Edition31::CEngLexicalStage();
            m_parser = new Edition31::CEngParser();
            m_transfer = factories.engPolTransfer ? factories.engPolTransfer() : new ::CEngPolTransfer();
            m_wordFormGenerator =
                factories.polWordFormGenerator ? factories.polWordFormGenerator() : new ::PolWordFormGenerator();
            if (factories.polSyntGenerator) {
                m_generator = factories.polSyntGenerator(m_wordFormGenerator);
            } else {
                auto* generator = new ::CPolSyntGenerator();
                // The shared Polish generator is given its word-form generator by a separate call,
                // where a factory gets it as an argument.
                generator->SetWordFormGenerator(m_wordFormGenerator);
                m_generator = generator;
            }
        } else {
            m_lexicalStage = new Edition31::CPolLexicalStage();
            m_parser = new Edition31::CPolParser();
            m_transfer = factories.polEngTransfer ? factories.polEngTransfer() : new ::CPolEngTransfer();
            m_wordFormGenerator =
                factories.engWordFormGenerator ? factories.engWordFormGenerator() : new ::EngWordFormGenerator();
            m_generator = factories.engSyntGenerator ? factories.engSyntGenerator(m_wordFormGenerator)
                                                     : new ::CEngSyntGenerator();
        }
    } catch (...) {
        // Each stage is stored in its member as soon as it exists, so DeleteStages finds those
        // already built. This is needed when a leaf constructor makes the call: if it throws, that
        // class's destructor does not run.
        DeleteStages();
        throw;
    }
}

}  // namespace Edition31

// The spelling checker's run over a pane, its unknown-word test and the
// error-tolerant suggestion search.
#include "SpellChecker.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LexicalStage.h"
#include "LexiconTransducer.h"
#include "ParseTree.h"
#include "SentenceReader.h"
#include "Path.h"
#include "SpellingDlg.h"
#include "StatDictionary.h"
#include "StrException.h"
#include "SyntForm.h"
#include "TextEditCtrl.h"
#include "TextToken.h"
#include "Tokenizer.h"
#include "TranslationPipeline.h"
#include "UserDataManager.h"

#include <algorithm>
#include <memory>
#include <cstring>

namespace {

constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;

// Token types whose words are checked.
bool IsCheckedType(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 3 || type == 19;
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Characters that stay on the first part of a split word.
constexpr const char* kSplitPunctuation = ".,?!\"();:/\\[]{}";

}  // namespace

// Anything other than kSpellPolish counts as English.
int SpellLanguageId(int language)
{
    return language == kSpellPolish ? kPolishId : kEnglishId;
}

const CTokenPattern* GetAbbreviationTable(int language)
{
    if (language == kSpellEnglish)
        return GetEnglishTokenTable();
    if (language == kSpellPolish)
        return GetPolishTokenTable();
    return nullptr;
}

CString SpellUpperCase(const CString& text)
{
    std::string out(text.GetString(), static_cast<size_t>(text.GetLength()));
    for (char& c : out)
        c = ToUpperChar(c);
    return CString(out.c_str(), static_cast<int>(out.size()));
}

// ---- suggestions ----

void CSuggestionList::Add(const char* candidate)
{
    std::string text = candidate ? candidate : "";
    // Gives the candidate the casing of the checked word: "house" becomes "House" with
    // m_capitalise and "HOUSE" with m_allCapitals.
    if (m_capitalise && !text.empty())
        text[0] = AsciiUpper(text[0]);
    if (m_allCapitals)
        for (char& c : text)
            c = ToUpperChar(c);
    m_items.insert(text);
}

// Walks the transducer depth first and compares each path with the word through a table of edit
// distances, rows for the word and columns for the candidate. Paths that can no longer come within
// the threshold are dropped early; the others reach the receiver.
void CSuggestionFinder::FindSuggestions(const char* word, CTransducerSink* receiver, int threshold)
{
    if (m_transducer == nullptr || word == nullptr || receiver == nullptr || threshold < 0)
        return;
    m_word = word;
    // The buffers hold 255 characters; a longer word is left without candidates.
    if (static_cast<int>(m_word.size()) > kMaxWord)
        return;
    m_receiver = receiver;
    m_threshold = threshold;
    const int m = static_cast<int>(m_word.size());
    // Indexes run from 0 to m + threshold, since a longer candidate needs more insertions than
    // allowed. For "cat" with threshold 1 the size is 5 and candidates have at most 4 letters.
    m_size = m + threshold + 1;
    m_table.assign(static_cast<size_t>(m_size) * m_size, threshold + 1);
    m_length = 0;
    m_depth = 0;
    m_candidate[0] = 0;
    // Column 0 compares the word with the empty candidate and is the base for the columns Walk
    // adds.
    FillColumn(0);
    Walk(m_transducer->GetStartState());
    m_receiver = nullptr;
}

int CSuggestionFinder::Distance(int i, int j) const
{
    // Texts whose lengths differ by more than the threshold need more edits than that, so cells
    // off this diagonal band count as too far without being computed.
    if (i < 0 || j < 0 || i >= m_size || j >= m_size || std::abs(i - j) > m_threshold)
        return m_threshold + 1;
    return m_table[static_cast<size_t>(i) * m_size + j];
}

// Fills the column for the first n letters of the candidate from the two columns before it, which
// must belong to the same candidate. Only rows inside the band are written.
void CSuggestionFinder::FillColumn(int n)
{
    const int m = static_cast<int>(m_word.size());
    const int first = std::max(0, n - m_threshold);
    const int last = std::min(m, n + m_threshold);
    // Rows go upwards because a cell also uses the one above it in the same column.
    for (int i = first; i <= last; ++i) {
        int d;
        if (i == 0) {
            d = n;
        } else if (n == 0) {
            d = i;
        } else {
            const char x = m_word[i - 1];
            const char y = m_candidate[n - 1];
            if (x == y) {
                d = Distance(i - 1, n - 1);
            } else if (i >= 2 && n >= 2 && x == m_candidate[n - 2] && m_word[i - 2] == y) {
                // Two swapped neighbours cost one edit: for "hte" against "the", cell (2, 2) is 1
                // + Distance(0, 0) = 1, where plain replacement would give 2.
                d = 1 + std::min({Distance(i - 2, n - 2), Distance(i - 1, n), Distance(i, n - 1)});
            } else {
                d = 1 + std::min({Distance(i - 1, n - 1), Distance(i - 1, n), Distance(i, n - 1)});
            }
        }
        // Values above the threshold all mean "too far".
        m_table[static_cast<size_t>(i) * m_size + n] = std::min(d, m_threshold + 1);
    }
}

// The smallest distance in column n. Once it exceeds the threshold, no further letter brings it
// back, so Walk can leave the path: for "cat" and the start "xy" with threshold 1, each cell in
// the column is already too far.
int CSuggestionFinder::CutOffDistance(int n) const
{
    const int m = static_cast<int>(m_word.size());
    int best = m_threshold + 1;
    for (int i = std::max(0, n - m_threshold); i <= std::min(m, n + m_threshold); ++i)
        best = std::min(best, Distance(i, n));
    return best;
}

// Extends the candidate from one state. On return the cursor, m_length and m_depth are as they
// were on entry, which lets the caller go on with its next arc.
void CSuggestionFinder::Walk(int32_t state)
{
    // The transducer has a single cursor, and BeginState below moves it away from the caller's
    // arcs.
    const CTransducerCursor saved = m_transducer->GetCursor();
    const int m = static_cast<int>(m_word.size());
    const int n = m_length;
    if (state == m_transducer->GetFinalState()) {
        // The path is a complete word here. A word with just one letter more is within threshold 1
        // and is offered by itself; only a longer remainder gets to the split.
        if (Distance(m, n) <= m_threshold) {
            m_receiver->Put(m_candidate);
        } else if (n < m && std::memcmp(m_word.data(), m_candidate, static_cast<size_t>(n)) == 0) {
            // The candidate is a whole word at the start of the given one:
            // offer the two words when the rest is a word too.
            std::string firstPart(m_candidate, static_cast<size_t>(n));
            std::string rest = m_word.substr(static_cast<size_t>(n));
            // A mark after the first word stays with it: "end.Then" gives "end. Then", while
            // "thecat" gives "the cat".
            if (std::strchr(kSplitPunctuation, rest[0]) != nullptr) {
                firstPart += rest[0];
                rest.erase(0, 1);
            }
            CNullTransducerOutput probe;
            // Only the answer whether the rest can be read counts; the output goes to the probe.
            if (!rest.empty() && m_transducer->Transduce(rest.c_str(), &probe, 0))
                m_receiver->Put((firstPart + " " + rest).c_str());
        }
        // The final state has no arcs of its own.
        m_transducer->SetCursor(saved);
        return;
    }
    // No path of a sound transducer is longer than its builder allows; a
    // damaged one with a loop of arcs that read no letter is not followed.
    if (m_depth >= CTransducer::kMaxPathLength) {
        m_transducer->SetCursor(saved);
        return;
    }
    // Counts arcs and not letters, so it also grows on arcs that leave m_length unchanged.
    ++m_depth;
    m_transducer->BeginState(state);
    CTransducerArc arc;
    while (m_transducer->NextArc(arc)) {
        const BYTE c = arc.GetInput();
        if (arc.GetTarget() < 0)
            continue;
        // These arcs are followed without adding a letter, so the current table column stays
        // valid.
        if (c == 1 || c == '~') {
            Walk(arc.GetTarget());
            continue;
        }
        // Keeps the candidate within its buffer and within the columns of the table.
        if (m_length >= kMaxWord || m_length + 1 >= m_size)
            continue;
        m_candidate[m_length++] = static_cast<char>(c);
        m_candidate[m_length] = 0;
        FillColumn(m_length);
        if (CutOffDistance(m_length) <= m_threshold)
            Walk(arc.GetTarget());
        // Takes the letter back; the next arc overwrites the same column.
        m_candidate[--m_length] = 0;
    }
    --m_depth;
    m_transducer->SetCursor(saved);
}

// The full edit distance without threshold or band, used for ranking. Case is ignored, so "House"
// against "house" is 0, and a swap such as "teh" against "the" is 1.
int SuggestionDistance(const CString& word, const CString& candidate)
{
    std::string a(word.GetString(), static_cast<size_t>(word.GetLength()));
    std::string b(candidate.GetString(), static_cast<size_t>(candidate.GetLength()));
    for (char& c : a)
        c = ToLowerChar(c);
    for (char& c : b)
        c = ToLowerChar(c);
    const size_t n = a.size();
    const size_t m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// Searches twice into one list, then orders the result by distance and word count.
std::vector<CString> CollectSuggestions(CSuggestionFinder& finder, const CString& word, const WordCountFn& counts)
{
    std::vector<CString> result;
    if (word.GetLength() > CSuggestionFinder::kMaxWord)
        return result;
    std::string buffer(word.GetString(), static_cast<size_t>(word.GetLength()));
    // Both casing flags are taken from the word as typed, before the buffer is lowered for the
    // second search.
    const bool capitalise = !buffer.empty() && buffer[0] >= 'A' && buffer[0] <= 'Z';
    const bool allCapitals = word == SpellUpperCase(word);
    CSuggestionList list(capitalise, allCapitals);
    finder.FindSuggestions(buffer.c_str(), &list, 1);
    for (char& c : buffer)
        c = AsciiLower(c);
    // As typed, "Hosue" is two edits from "house", the capital and the swap, and is missed with
    // threshold 1. In lower case it is one edit, and the list gives it back as "House".
    finder.FindSuggestions(buffer.c_str(), &list, 1);
    struct Ranked {
        CString text;
        int distance;
        unsigned count;
    };
    std::vector<Ranked> ranked;
    for (const std::string& item : list.GetItems()) {
        CString text(item.c_str(), static_cast<int>(item.size()));
        // "play ng" for "playng" is one edit, but a user means one word first.
        const bool split = item.find(' ') != std::string::npos;
        ranked.push_back({text, SuggestionDistance(word, text) + (split ? 1 : 0), counts ? counts(text) : 0u});
    }
    // The list comes sorted, so equal ranks stay alphabetical.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
        // Nearest first; at equal distance the more frequent word leads. Without counts each word
        // has 0 and the alphabetical order decides.
        return x.distance != y.distance ? x.distance < y.distance : x.count > y.count;
    });
    for (Ranked& r : ranked)
        result.push_back(r.text);
    return result;
}

// Returns an empty function for Polish, without a language module or when the counts cannot be
// read; CollectSuggestions then takes 0 for each word.
WordCountFn GetWordCounts(int language)
{
    if (language != kSpellEnglish)
        return {};
    CLanguageModule* module = GetLanguageModule(SpellLanguageId(language));
    if (module == nullptr)
        return {};
    // The tagger's word counts, read once per data folder.
    static CString s_folder;
    static std::shared_ptr<CStatDictionary> s_counts;
    const CString folder = module->GetDataDir();
    // A failed read leaves s_counts null, so the next call tries again.
    if (!s_counts || s_folder != folder) {
        s_folder = folder;
        auto counts = std::make_shared<CStatDictionary>(nullptr);
        const CString path = platform::JoinPath(folder, "EngTaggerBin.wrd");
        bool read = false;
        try {
            read = counts->ReadBinary(path.GetString());
        } catch (CException* e) {
            e->Delete();
        }
        s_counts = read ? counts : nullptr;
    }
    if (!s_counts)
        return {};
    // The function holds its own reference, so the counts it uses stay alive when another folder
    // replaces s_counts.
    return [counts = s_counts](const CString& word) {
        unsigned total = 0;
        CString lower = word;
        lower.MakeLower();
        for (const CString& form : {word, lower}) {
            if (const CStatDictEntry* entry = counts->Find(form.GetString()))
                for (const CStatRecord& r : entry->records)
                    total += r.count;
            // A word already in lower case is counted once; "The" adds the counts of "The" and
            // "the".
            if (form == lower)
                break;
        }
        return total;
    };
}

// ---- the checker ----

CSpellCheckerEngine MakeSpellCheckerEngine(int language, CTranslationPipeline* translator)
{
    CSpellCheckerEngine engine;
    // Without a translator no reader or lexical stage is taken over; Check returns at once when it
    // has no reader.
    if (translator != nullptr) {
        engine.reader = translator->GetSentenceReader();
        engine.lexicalStage = translator->GetLexicalStage();
    }
    CLanguageModule* module = language == kSpellPolish ? GetTargetLanguageModule() : GetSourceLanguageModule();
    if (module != nullptr)
        engine.lexicon = module->GetLexicon();
    // A lexicon of another kind gives no transducer, and then the finder offers no suggestions.
    if (auto* lexicon = dynamic_cast<CTransducerLexicon*>(engine.lexicon))
        engine.transducer = lexicon->GetTransducer();
    return engine;
}

CSpellChecker::CSpellChecker(int language, const CSpellCheckerEngine& engine)
    : m_language(language),
      m_engine(engine),
      m_tokenizer(std::make_unique<CTokenizer>(GetSpellingTokenTable(), GetAbbreviationTable(language))),
      m_userData(GetUserDataManager())
{
}

CSpellChecker::~CSpellChecker() = default;

void CSpellChecker::BindText(const CString& text)
{
    // The text and its closing zero are kept in a member, so a pointer held by the tokenizer stays
    // valid until the next BindText. Token positions count from the start of this text, not of the
    // control.
    m_text.assign(text.GetString(), text.GetString() + text.GetLength());
    m_text.push_back(0);
    m_tokenizer->SetText(m_text.data(), g_NewLineBreak != 0);
    m_tokenizer->PrepareText();
    if (m_engine.reader != nullptr)
        m_engine.reader->Init(m_tokenizer.get(), m_engine.lexicon, nullptr);
}

int CSpellChecker::ReplaceText(CTextEditCtrl* control, int start, int end, const CString& text)
{
    control->SetSel(start, end);
    control->ReplaceSel(text, FALSE);
    // The change in length, which Check adds to later positions: "colour" to "color" returns -1.
    return text.GetLength() - (end - start);
}

int CSpellChecker::ReplaceSentence(CTextEditCtrl* control, int start, int end, const CString& rtf)
{
    control->SetSel(start, end);
    // The length of the RTF says nothing about the number of characters it inserts, so the change
    // is measured on the control.
    const int before = control->GetTextLength();
    control->ReplaceSelectionRtf(rtf);
    return control->GetTextLength() - before;
}

bool CSpellChecker::IsSkippedByCase(const CString& word, bool firstWord) const
{
    if (word.IsEmpty())
        return true;
    // The first word is exempt, as a capital there may only mark the start of the sentence.
    if (g_DontTranslateFirstCapitalized && !firstWord && AsciiUpper(word[0]) == word[0])
        return true;
    if (g_DontTranslateAllCapitalized && word == SpellUpperCase(word))
        return true;
    return false;
}

bool CSpellChecker::IsInUserData(const CString& word) const
{
    if (m_userData == nullptr)
        return false;
    const int languageId = SpellLanguageId(m_language);
    // The user dictionaries count only while they are switched on; the ignored words below count
    // regardless of that.
    if (g_UserDictionariesOn && !m_userData->GetDictionaries().FindEntries(word, languageId).empty())
        return true;
    return m_userData->GetIgnoredSets().ContainsWord(word, languageId);
}

bool CSpellChecker::IsKnownReading(CParseTree* node)
{
    if (node == nullptr)
        return false;
    const std::vector<CSyntForm*>& readings = node->GetSyntForms();
    // Only the first reading decides. Lexeme id 0 together with ID_NOUN0 does not count as known,
    // unless the node carries one of the two properties below.
    if (!readings.empty() && readings.front() != nullptr &&
        (readings.front()->GetLexemeId() != 0 || readings.front()->GetCategory() != ID_NOUN0))
        return true;
    return node->FindProperty(ID_COMPOUND_WORD) != nullptr || node->FindProperty(ID_SHARED_WORD) != nullptr;
}

bool CSpellChecker::IsWordKnown(const CTextTokenEx& token, bool firstWord)
{
    if (IsSkippedByCase(token.text, firstWord) || IsInUserData(token.text))
        return true;
    // Without the lexical stage nothing can be judged, so no word is reported.
    if (m_engine.lexicalStage == nullptr)
        return true;
    // The word is analysed as a sentence of its own, apart from its neighbours.
    std::vector<CTextTokenEx> one{token};
    one.front().blockInfo.nFirst = 0;
    std::vector<CParseTree*> nodes;
    m_engine.lexicalStage->AnalyseSentence(ToSentenceTokens(one), nodes);
    bool known = true;
    // The loop does not stop at the first unknown node, because the nodes have to be deleted here.
    // The word is known only if no node fails.
    for (CParseTree* node : nodes) {
        if (known && !IsKnownReading(node))
            known = false;
        delete node;
    }
    return known;
}

// Copies the request into the dialog and brings back the two fields the user can change, the
// sentence and the word. The return value is the user's choice, on which Check acts.
int CSpellChecker::AskUser(CTextEditCtrl* control, CSpellingRequest& request)
{
    CSpellingDlg dialog(request.finder, control ? control->window() : nullptr);
    dialog.m_sentenceRtf = request.sentenceRtf;
    dialog.m_word = request.word;
    dialog.m_wordStart = request.wordStart;
    dialog.m_wordEnd = request.wordEnd;
    dialog.m_language = request.language;
    dialog.m_userDictionariesOn = request.userDictionariesOn;
    const int result = dialog.DoModal();
    request.sentenceRtf = dialog.m_sentenceRtf;
    request.word = dialog.m_word;
    return result;
}

// Reads the range sentence by sentence and asks about each unknown word, changing the control as
// it goes. Later positions are corrected through the offset, since the tokenizer still works on
// the text as it was bound.
void CSpellChecker::Check(CTextEditCtrl* control, int start, int end)
{
    if (control == nullptr || m_engine.reader == nullptr)
        return;
    LONG selStart = 0;
    LONG selEnd = 0;
    control->GetSel(selStart, selEnd);
    BindText(control->GetText(start, end));

    // Turns a position in the bound text into one in the control. With start 100 a token at 10 is
    // at 110; after a replacement one character shorter the offset is 99.
    int offset = start;
    // Occurrences ignored once: by text, then by position in the control.
    std::set<std::pair<CString, int>> ignoredOnce;
    bool clearIgnoredOnce = false;
    std::vector<CTextTokenEx> tokens;
    while (m_engine.reader->HasMoreSentences()) {
        tokens.clear();
        // Words ignored once are forgotten at the next sentence, but kept when the same sentence
        // is read again after a change.
        if (clearIgnoredOnce)
            ignoredOnce.clear();
        clearIgnoredOnce = true;
        int endKind = 0;
        int sentenceStart = 0;
        int sentenceEnd = 0;
        if (m_engine.reader->NextSentence(tokens, endKind, nullptr, sentenceStart, sentenceEnd) < 0)
            break;
        // The start is shifted once, as replacements inside the sentence do not move it. The end
        // does move, so it stays unshifted and gets the current offset where it is used.
        sentenceStart += offset;
        for (size_t i = 0; i < tokens.size(); ++i) {
            CTextTokenEx& token = tokens[i];
            if (!IsCheckedType(token.type))
                continue;
            token.start += offset;
            token.end += offset;
            const CString word = control->GetText(token.start, token.end);
            token.text = word;
            // Ignored words are matched exactly as written, case included.
            if (m_ignoredWords.count(word) != 0 || ignoredOnce.count({word, token.start}) != 0)
                continue;
            // A word given to Change All earlier is replaced without asking again.
            const auto replacement = m_replacements.find(word);
            if (replacement != m_replacements.end()) {
                const int change = ReplaceText(control, token.start, token.end, replacement->second);
                offset += change;
                end += change;
                continue;
            }
            if (IsWordKnown(token, i == 0))
                continue;

            CSpellingRequest request;
            request.word = word;
            // The dialog gets the first word of a sentence with a capital, while the ignored and
            // replaced words are still looked up by the spelling in the text.
            if (i == 0 && !request.word.IsEmpty()) {
                std::string text(word.GetString(), static_cast<size_t>(word.GetLength()));
                text[0] = ToUpperChar(text[0]);
                request.word = CString(text.c_str(), static_cast<int>(text.size()));
            }
            // The whole sentence must be selected to fetch its RTF; only afterwards is the
            // selection narrowed to the word.
            control->SetSel(sentenceStart, sentenceEnd + offset);
            request.sentenceRtf = control->GetSelectedRtf();
            // The dialog works on the sentence alone, so the word's position is given relative to
            // its start.
            request.wordStart = token.start - sentenceStart;
            request.wordEnd = token.end - sentenceStart;
            request.language = m_language;
            request.userDictionariesOn = g_UserDictionariesOn != 0;
            CSuggestionFinder finder(m_engine.transducer);
            request.finder = &finder;
            control->SetSel(token.start, token.end);
            control->ScrollToPosition(token.start);
            const int result = AskUser(control, request);

            if (result == kSpellIgnoreOnce) {
                // The position is kept too, so another occurrence is still asked about. The entry
                // matters when a later word of the sentence is changed and the sentence is read
                // again.
                ignoredOnce.insert({word, token.start});
            } else if (result == kSpellIgnoreAll || result == kSpellIgnoreAlways || result == kSpellAddToDictionary) {
                // All three choices silence the word for the rest of this checker's life.
                m_ignoredWords.insert(word);
            } else if (result == kSpellChange) {
                const int change = ReplaceSentence(control, sentenceStart, sentenceEnd + offset, request.sentenceRtf);
                end += change;
                // The changed sentence is read and checked again from its start.
                BindText(control->GetText(sentenceStart, end));
                // The newly bound text begins at the sentence, so the offset is set afresh and no
                // longer carries the earlier changes.
                offset = sentenceStart;
                clearIgnoredOnce = false;
                break;
            } else if (result == kSpellChangeAll) {
                m_replacements[word] = request.word;
                const int change = ReplaceText(control, token.start, token.end, request.word);
                offset += change;
                end += change;
            } else {
                // Any other result is a cancel. It leaves by an exception that RunSpellingCommand
                // recognises by its message, so the selection saved at the start is not put back.
                tokens.clear();
                control->HideSelection(FALSE, TRUE);
                throw new CStrException("%s", kSpellCancelMessage);
            }
        }
    }
    control->SetSel(selStart, selEnd);
}

// ---- the command ----

std::unique_ptr<CSpellChecker> CSpellingCommandHost::CreateChecker(int language)
{
    // English is read by the translator of English to Polish, Polish by the other one.
    CTranslationPipeline* translator = GetTranslator(language == kSpellEnglish ? 0 : 1);
    return std::make_unique<CSpellChecker>(language, MakeSpellCheckerEngine(language, translator));
}

const char* SpellingFinishedText()
{
    return CP1250("Sprawdzanie pisowni zakończone.");
}

void RunSpellingCommand(CSpellingCommandHost& host, CTextEditCtrl* active, CTextEditCtrl* source,
                        CTextEditCtrl* translation, int direction)
{
    if (active == nullptr || (active != source && active != translation))
        return;
    // With direction 0 the source is English and the translation Polish; otherwise it is the
    // reverse. So the translation pane with direction 1 gives false == false, which is English.
    const bool english = (active == source) == (direction == 0);
    const int language = english ? kSpellEnglish : kSpellPolish;
    // Set before the checker is made, because MakeSpellCheckerEngine takes Polish from the target
    // module and English from the source module, whichever way the document is translated.
    SetLanguageDirection(kEnglishId, kPolishId);
    std::unique_ptr<CSpellChecker> checker = host.CreateChecker(language);
    auto showSelections = [&](BOOL hide) {
        for (CTextEditCtrl* pane : {source, translation})
            if (pane != nullptr)
                pane->HideSelection(hide, hide);
    };
    showSelections(TRUE);
    try {
        checker->Check(active, 0, active->GetTextLength());
    } catch (CStrException* error) {
        // Only the cancel ends here, and its exception object is deleted. Another error of this
        // type is thrown on with the same object, after the selections are shown again.
        if (error->GetMessage() != kSpellCancelMessage) {
            showSelections(FALSE);
            throw;
        }
        delete error;
    }
    showSelections(FALSE);
    // Reached after a cancel as well as after a complete run.
    host.ShowInformation(SpellingFinishedText());
}

// The translator's hint markup: a source text as HTML in which every token is
// an Acronym element whose title lists the token's dictionary translations.
#include "TranslatorBase.h"

#include "BilingualDictionary.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "SentenceReader.h"
#include "Tokenizer.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kPieceSeparator = '\x02';
constexpr int kIndexMask = 0xFFFFF;
constexpr int kKindMask = 0x3F00000;
constexpr int kWordKind = 0x200000;
constexpr int kAnyCategory = 40;
constexpr int kWordBufferSize = 200;

// The base forms of the translations of the token's lexemes, joined by ", ".
CString TitleOf(const CString& token, CLexicon* sourceLexicon, CLexicon* targetLexicon,
                CBilingualDictionary* dictionary) {
    CString title;
    if (!sourceLexicon || !dictionary || token.IsEmpty()) return title;
    std::vector<int> lexemes;
    std::vector<int> forms;
    sourceLexicon->LookupWord(token, lexemes, forms, 4);
    if (lexemes.empty()) {
        CString lower = token;
        lower.SetAt(0, ToLowerChar(lower[0]));
        sourceLexicon->LookupWord(lower, lexemes, forms, 4);
    }
    CLanguageDirection* direction = GetLanguageDirection();
    const int sourceLanguage = direction ? direction->source : 0;
    for (size_t i = 0; i < lexemes.size(); ++i) {
        if (i > 0 && lexemes[i] == lexemes[i - 1]) continue;
        const DWORD key = static_cast<DWORD>((lexemes[i] & kIndexMask) | sourceLanguage | kWordKind);
        const int count = dictionary->GetTranslationCount(key, kAnyCategory);
        for (int n = 0; n < count; ++n) {
            const DWORD t = dictionary->GetTranslation(key, n, kAnyCategory);
            if ((t & kIndexMask) == 0 || (t & kKindMask) != static_cast<DWORD>(kWordKind)) continue;
            char buffer[kWordBufferSize] = {};
            if (targetLexicon && targetLexicon->GetWord(static_cast<int>(t & kIndexMask), 0, buffer, kWordBufferSize, false))
                title += buffer;
            if (!(i + 1 == lexemes.size() && n + 1 == count)) title += ", ";
        }
    }
    return title;
}

} // namespace

CString CTranslatorBase::MakeAcronymHints(const char* text) {
    CString result;
    CLexicon* sourceLexicon = m_sourceLexicon;
    if (!sourceLexicon && GetSourceLanguageModule()) sourceLexicon = GetSourceLanguageModule()->GetLexicon();
    CLexicon* targetLexicon = m_targetLexicon;
    if (!targetLexicon && GetTargetLanguageModule()) targetLexicon = GetTargetLanguageModule()->GetLexicon();
    // The reference is set by whoever offers the markup; until then the
    // dictionary of the current direction serves.
    CBilingualDictionary* dictionary = m_bilingualDictionary ? m_bilingualDictionary : GetCurrentDictionary();

    // A translator built without stages still gets a tokenizer and reader of its own.
    std::unique_ptr<CTokenizer> ownTokenizer;
    std::unique_ptr<CSentenceReader> ownReader;
    CTokenizer* tokenizer = m_tokenizer;
    CSentenceReader* reader = m_sentenceReader;
    if (!tokenizer) {
        ownTokenizer = std::make_unique<CTokenizer>(GetMainTokenTable(), nullptr);
        tokenizer = ownTokenizer.get();
    }
    if (!reader) {
        ownReader = std::make_unique<CSentenceReader>();
        reader = ownReader.get();
    }

    const char* position = text ? text : "";
    while (position) {
        while (*position == kPieceSeparator) {
            result += kPieceSeparator;
            ++position;
        }
        const char* separator = std::strchr(position, kPieceSeparator);
        // The tokenizer rewrites its text in place, so it gets a copy of the piece.
        std::string piece = separator ? std::string(position, separator) : std::string(position);
        position = separator ? separator + 1 : nullptr;

        std::vector<char> buffer(piece.begin(), piece.end());
        buffer.push_back('\0');
        tokenizer->SetText(buffer.data(), true);
        reader->Init(tokenizer, sourceLexicon, nullptr);
        std::vector<CTextTokenEx> tokens;
        while (reader->HasMoreSentences()) {
            tokens.clear();
            int endKind = 0;
            int sentence = 0;
            int start = 0;
            int end = 0;
            if (reader->NextSentence(tokens, endKind, &sentence, start, end) == -1) break;
            for (const CTextTokenEx& token : tokens) {
                result += "<Acronym title=\"";
                result += TitleOf(token.text, sourceLexicon, targetLexicon, dictionary);
                result += "\">";
                result += token.text;
                result += "</Acronym> \n";
            }
        }
        // The piece's buffer goes away: leave the tokenizer on an empty text.
        static char emptyText[1] = {0};
        emptyText[0] = 0;
        tokenizer->SetText(emptyText, true);
        reader->Init(tokenizer, sourceLexicon, nullptr);
    }
    result += kPieceSeparator;
    return result;
}

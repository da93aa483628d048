// Splitting page runs into words, looking them up and adding hint markup.
#include "Hint.h"

#include "MiniDictionary.h"
#include "MiniLexicon.h"

#include <cstring>
#include <vector>

namespace {

// Wraps the known words and phrases of a page run in hint elements. BuildHintHtml first cuts the
// text into words, each with the delimiters before it, then gives each word a lexicon id through
// LookUp, and last writes the text out again with the translations found for those ids. HintText
// runs it with a stop flag that it clears beforehand. Progress climbs through the three steps,
// from 0 to 10, to 20 and to 90.
bool IsDelimiter(unsigned char c)
{
    // Zero is tested apart because strchr would find it as the string's terminator. The full stop
    // and the apostrophe are not listed, so they stay inside words and LookUp deals with them.
    return c == 2 || c == 3 || (c != 0 && std::strchr(" $%@&+()[]-=_<>/\\\n\r!?,:;\"", c) != nullptr);
}

// Gap and text joined over all words give the cleaned text back; id stays -1 for a word the
// lexicon lacks.
struct HintWord {
    std::string gap;
    std::string text;
    int id = -1;
    int sentence = 0;
};

std::string Lower(std::string s)
{
    // Only ASCII letters change; accented code page 1252 bytes stay as they are.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// Tries ever looser spellings and keeps the first hit: as written, without a final full stop, in
// lower case with its ends trimmed, the part after an apostrophe, and last with the oe ligature
// spelled out.
int LookUp(const CMiniLexicon& lex, const std::string& word)
{
    if (word.empty()) return -1;
    int id = lex.FindWord(word.c_str());
    if (id < 0 && word.back() == '.') id = lex.FindWord(word.substr(0, word.size() - 1).c_str());
    const std::string lower = Lower(word);
    if (id < 0) {
        // Trims everything but a to z from both ends, so "'Cats'" is looked up as "cats".
        size_t b = 0, e = lower.size();
        while (b < e && (lower[b] < 'a' || lower[b] > 'z')) ++b;
        while (e > b && (lower[e - 1] < 'a' || lower[e - 1] > 'z')) --e;
        if (e > b) id = lex.FindWord(lower.substr(b, e - b).c_str());
    }
    if (id < 0) {
        size_t mark = lower.find('\'');
        if (mark == std::string::npos) mark = lower.find('`');
        // "l'eau" is looked up as "eau". Without an apostrophe the whole lower-case word is tried,
        // which helps words whose accented last letter was trimmed above.
        const std::string rest = mark == std::string::npos ? lower : lower.substr(mark + 1);
        if (!rest.empty()) id = lex.FindWord(rest.c_str());
    }
    // Byte 9C is the oe ligature in code page 1252.
    if (id < 0 && lower.find('\x9C') != std::string::npos) {
        std::string oe;
        for (char c : lower) oe += c == '\x9C' ? std::string("oe") : std::string(1, c);
        id = lex.FindWord(oe.c_str());
    }
    return id;
}

std::string PolishText(const CMiniLexicon& polish, const MiniIdArray& ids)
{
    std::string out;
    std::vector<char> buffer(CMiniLexicon::kMaxLength + 2);
    for (size_t i = 0; i < ids.size(); ++i) {
        polish.GetWord(ids[i], buffer.data());
        if (i) out += ' ';
        out += buffer.data();
    }
    return out;
}

}  // namespace

std::string BuildHintHtml(std::string text, int code, const CMiniDictionaries& dicts, const HintProgress& progress,
                          const std::atomic<unsigned char>* stop)
{
    auto report = [&](int p) { if (progress) progress(p); };
    auto stopped = [&] { return stop && *stop != 0; };

    std::string cleaned;
    cleaned.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops the one space directly before a separator; of two spaces the first stays.
        if (text[i] == ' ' && i + 1 < text.size() && (text[i + 1] == 2 || text[i + 1] == 3)) continue;
        cleaned += text[i];
    }
    if (!dicts.english || !dicts.polish || !dicts.dictionary) return cleaned;

    std::vector<HintWord> words;
    int sentence = 0;
    const size_t len = cleaned.size();
    // Delimiters at the end of the text form a last entry with empty text, so they still reach the
    // result.
    for (size_t pos = 0; pos < len && !stopped();) {
        report(static_cast<int>(pos * 10 / len));
        HintWord w;
        while (pos < len && IsDelimiter(static_cast<unsigned char>(cleaned[pos]))) w.gap += cleaned[pos++];
        while (pos < len && !IsDelimiter(static_cast<unsigned char>(cleaned[pos]))) w.text += cleaned[pos++];
        // Phrases do not reach across a change of this number.
        if (w.gap.find_first_of("!?.\x03") != std::string::npos) ++sentence;
        w.sentence = sentence;
        words.push_back(std::move(w));
    }
    for (size_t i = 0; i < words.size(); ++i) {
        report(static_cast<int>(10 * i / words.size()) + 10);
        words[i].id = LookUp(*dicts.english, words[i].text);
    }

    const bool status = code == 2 || code == 3;
    const int maxPhrase = dicts.dictionary->GetMaxPhraseLength();
    std::string result;
    result.reserve(cleaned.size() * 2);
    for (size_t p = 0; p < words.size() && !stopped(); ++p) {
        report(static_cast<int>(p * 70 / words.size()) + 20);
        const HintWord& w = words[p];
        result += w.gap;

        struct PhraseHint { size_t n; std::string source, translation; };
        std::vector<PhraseHint> phrases;
        if (maxPhrase > 1) {
            MiniIdArray ids;
            std::string source;
            // The phrase grows word by word from p and ends at the first unknown word or new
            // sentence, since a longer one would contain it too.
            for (size_t n = 1; n <= static_cast<size_t>(maxPhrase) && p + n <= words.size(); ++n) {
                const HintWord& last = words[p + n - 1];
                if (last.sentence != w.sentence || last.id < 0) break;
                ids.push_back(last.id);
                source += (n > 1 ? " " : "") + last.text;
                std::string joined;
                for (const MiniIdArray& t : dicts.dictionary->GetPhraseTranslations(ids))
                    joined += (joined.empty() ? "" : ", ") + PolishText(*dicts.polish, t);
                if (!joined.empty()) phrases.push_back({n, source, joined});
            }
        }
        std::string own;
        if (w.id >= 0)
            for (int t : dicts.dictionary->GetTranslations(w.id))
                own += (own.empty() ? "" : ", ") + PolishText(*dicts.polish, MiniIdArray{t});

        if (phrases.empty() && own.empty()) {
            result += w.text;
            continue;
        }
        std::vector<std::string> entries;
        // Longest phrases come first, then the word's own translations, then one-word phrase
        // entries. A phrase is shown on its first word only; the words after it get hints of their
        // own.
        for (auto it = phrases.rbegin(); it != phrases.rend(); ++it)
            if (it->n > 1) entries.push_back(status ? it->translation : it->source + " - " + it->translation);
        if (!own.empty()) entries.push_back(own);
        for (auto it = phrases.rbegin(); it != phrases.rend(); ++it)
            if (it->n == 1) entries.push_back(it->translation);
        std::string hint;
        for (std::string& e : entries) {
            // The status form puts the hint inside a single-quoted script string, which an
            // apostrophe would end early.
            if (status)
                for (char& c : e)
                    if (c == '\'') c = '`';
            if (!hint.empty()) hint += status ? ", " : "\n";
            hint += e;
        }
        if (status)
            result += "<Acronym onmouseover=\"window.status='" + hint +
                      "'; return true;\" onmouseout=\"window.status=' '; return true;\">" + w.text + "</Acronym>";
        else
            result += "<Acronym title=\"" + hint + "\">" + w.text + "</Acronym>";
    }
    return result;
}

bool HintText(const std::string& text, int code, const CMiniDictionaries& dicts, std::string& result,
              std::atomic<unsigned char>& stop, const HintProgress& progress)
{
    // A stop requested before this point is forgotten. After a later one, result still holds the
    // part built so far.
    stop = 0;
    if (progress) progress(0);
    result = BuildHintHtml(text, code, dicts, progress, &stop);
    if (progress) progress(90);
    return stop == 0;
}

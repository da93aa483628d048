// The lexical-analysis stage: word nodes from tokens, the second pass over
// unknown words (contractions, apostrophes, quotes, hyphens) and the
// contractions file reader.
#include "LexicalStage.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The reading is appended as a raw pointer, so it belongs to the node's list from here on; code
// that removes it must delete it or move it to another node. Category 0 makes it a placeholder for
// "not yet known", which RemoveEmptyFirstReading and SplitTokenShared look for.
CSyntForm* AddReading(CParseTree* node, int lexemeId, int category) {
    CSyntForm* reading = new CSyntForm;
    reading->SetLexemeId(lexemeId);
    reading->SetCategory(category);
    node->GetSyntForms().push_back(reading);
    return reading;
}

CMorphForm* AddForm(CSyntForm* reading) {
    CMorphForm* form = new CMorphForm;
    reading->GetMorphForms().push_back(form);
    return form;
}

void AddThirdPersonForm(CSyntForm* reading) { AddForm(reading)->SetValue(ID_PERSON, ID_F_THIRD_P); }

// The empty test is needed because all_of is true for an empty range.
bool IsAllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first ID_BLOCK_POS property that really is a CIntProperty wins. The answer 0 is ambiguous:
// it stands for a node without a position and also for one that comes from token 0.
int GetBlockPos(const CParseTree* node) {
    for (const CProperty* p : node->GetProperties())
        if (p != nullptr && p->GetType() == ID_BLOCK_POS)
            if (auto* ip = dynamic_cast<const CIntProperty*>(p))
                return ip->GetValue();
    return 0;
}

struct Punctuation {
    const char* text;
    int lexeme;
    int category;
};

// Single characters; the non-ASCII quotes are compared as code-page bytes.
const Punctuation kSinglePunctuation[] = {
    {".", ID_PERIOD, ID_TER_DELIM},         {"!", ID_EXCLAMATION, ID_TER_DELIM}, {"?", ID_QUESTION, ID_TER_DELIM},
    {",", ID_COMMA, ID_SEP_DELIM},          {";", ID_SEMICOLON, ID_SEP_DELIM},   {":", ID_COLON, ID_SEP_DELIM},
    {"-", ID_DASH, ID_BAL_DELIM},           {"\"", ID_QUOTE, ID_BAL_DELIM},      {"`", ID_QUOTE, ID_BAL_DELIM},
    {"'", ID_QUOTE, ID_BAL_DELIM},          {"(", ID_LEFT_PARAN, ID_BAL_DELIM},  {")", ID_RIGHT_PARAN, ID_BAL_DELIM},
    {"[", ID_LEFT_BRACKET, ID_BAL_DELIM},   {"{", ID_LEFT_BRACKET, ID_BAL_DELIM}, {"]", ID_RIGHT_BRACKET, ID_BAL_DELIM},
    {"}", ID_RIGHT_BRACKET, ID_BAL_DELIM},
};

// On false both output parameters are left as they were, so the caller's defaults stand.
bool LookupSinglePunctuation(char c, int& lexeme, int& category) {
    for (const Punctuation& p : kSinglePunctuation)
        if (p.text[0] == c) {
            lexeme = p.lexeme;
            category = p.category;
            return true;
        }
    // A plain char may be signed, and then a byte such as 0x84 would be negative and never equal
    // the constants below.
    const unsigned char u = static_cast<unsigned char>(c);
    // „ ˝ “ ” are quotes, « an opening and » a closing bracket.
    if (u == 0x84 || u == 0xBD || u == 0x93 || u == 0x94) {
        lexeme = ID_QUOTE;
        category = ID_BAL_DELIM;
        return true;
    }
    if (u == 0xAB || u == 0xBB) {
        lexeme = u == 0xAB ? ID_LEFT_PARAN : ID_RIGHT_PARAN;
        category = ID_BAL_DELIM;
        return true;
    }
    return false;
}

// Multi-character punctuation is told apart by its first character.
bool LookupMultiPunctuation(char c, int& lexeme, int& category) {
    // "..." gives an ellipsis and "--" a dash. A run such as "!!" has no case here, so
    // AnalyseToken falls back to ID_STRANGE_DELIM.
    switch (c) {
    case '.': lexeme = ID_ELLIPSIS; category = ID_TER_DELIM; return true;
    case '\'':
    case '`': lexeme = ID_QUOTE; category = ID_BAL_DELIM; return true;
    case '-': lexeme = ID_DASH; category = ID_BAL_DELIM; return true;
    case '<': lexeme = ID_LEFT_PARAN; category = ID_BAL_DELIM; return true;
    case '>': lexeme = ID_RIGHT_PARAN; category = ID_BAL_DELIM; return true;
    default: return false;
    }
}

// Takes a line of the form key=first+second, with an optional /alternative. "he's=he+is/has" gives
// key "he's", first "he", second "is" and alternative "has". A line without '=' or without a later
// '+' is skipped silently, and blanks around the parts are not trimmed.
void SplitContractionLine(const std::string& line, std::vector<CContraction>& out) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return;
    const size_t plus = line.find('+', eq + 1);
    if (plus == std::string::npos)
        return;
    CContraction c;
    c.key = line.substr(0, eq);
    c.first = line.substr(eq + 1, plus - eq - 1);
    const size_t slash = line.find('/', plus + 1);
    if (slash == std::string::npos) {
        c.second = line.substr(plus + 1);
    } else {
        // In "he's=he+is/has" the plus is at 7 and the slash at 10, so the length is 10 - 7 - 1 =
        // 2, the "is".
        c.second = line.substr(plus + 1, slash - plus - 1);
        c.alternative = line.substr(slash + 1);
    }
    out.push_back(c);
}

} // namespace

// Entries are appended, so what out already holds stays. False means only that the file could not
// be opened; malformed lines do not make the read fail.
bool ReadContractionFile(const CString& path, std::vector<CContraction>& out) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    std::string line;
    // This must be an int: in a char the byte 0xFF could not be told from EOF.
    int ch;
    auto flush = [&]() {
        // A text-mode read on the original platform drops the CR of CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            SplitContractionLine(line, out);
        line.clear();
    };
    while ((ch = std::fgetc(f)) != EOF) {
        if (ch == '\n')
            flush();
        else
            line += static_cast<char>(ch);
    }
    // The last line may lack a newline and would otherwise be lost. After a final newline the
    // buffer is empty and this does nothing.
    flush();
    std::fclose(f);
    return true;
}

// Each entry is copied to the heap and nothing here frees it, so the holder of the vector has to
// delete the pointers. When the file cannot be opened, out is unchanged.
bool ReadContractionFile(const CString& path, std::vector<CContraction*>& out) {
    std::vector<CContraction> entries;
    const bool ok = ReadContractionFile(path, entries);
    for (const CContraction& c : entries)
        out.push_back(new CContraction(c));
    return ok;
}

CLexicalStage::~CLexicalStage() = default;

bool CLexicalStage::Load(CString) { return true; }

// A second call adds to the list instead of replacing it. TrySplitContraction takes the first
// matching key, so on a duplicate the entry loaded earlier wins.
bool CLexicalStage::LoadContractions(const CString& path) { return ReadContractionFile(path, m_contractions); }

CProperty* CLexicalStage::CreateCapitalizationProperty(int type) { return new CSimpleProperty(type, ID_M_TRUE); }

// Drops the category 0 placeholder once real readings are found. Only the first reading is tested,
// so a node whose first reading has a category is left alone.
void CLexicalStage::RemoveEmptyFirstReading(CParseTree* node) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    if (readings.empty() || readings.front()->GetCategory() != 0)
        return;
    // The selected reading may be the one about to be deleted, and the node must not keep a
    // pointer to it.
    if (node->GetSyntForm() == readings.front())
        node->SetSyntForm(nullptr);
    delete readings.front();
    readings.erase(readings.begin());
}

// Each target gets its own clones, so the source node can be deleted afterwards. Properties
// already on the target stay, and nothing checks for duplicates.
void CLexicalStage::CloneProperties(const CParseTree* from, CParseTree* to) {
    for (const CProperty* p : from->GetProperties())
        if (p != nullptr)
            to->GetProperties().push_back(p->Clone());
}

namespace {

// These are the token types that AnalyseToken looks up as words through the tagger.
bool IsWordToken(const CSentenceToken& t) { return t.type >= 0 && t.type <= 2; }

// A token of Roman-numeral letters ("MI", "MI." before a full stop), which
// in a sentence in capitals is as likely a word ("POMÓŻ MI.").
bool IsRomanLetters(const CSentenceToken& t) {
    if (t.type != 6 || t.text.GetLength() < 2)
        return false;
    // A final full stop is not counted as a letter: "MI." has n = 2 and passes, while "I." has n =
    // 1 and stays a number.
    const int n = t.text.GetLength() - (t.text[t.text.GetLength() - 1] == '.' ? 1 : 0);
    for (int k = 0; k < n; ++k)
        if (!std::strchr("IVXLCDM", t.text[k]))
            return false;
    return n >= 2;
}

// Counts of a word's letters: all, capitals.
void CountLetters(const CString& text, int& letters, int& capitals) {
    // A small letter is recognised by having a different capital, so digits and apostrophes count
    // as neither: "don't" gives 4 letters and 0 capitals, "McDonald" 8 and 2.
    letters = capitals = 0;
    for (int k = 0; k < text.GetLength(); ++k) {
        const char c = text[k];
        if (IsUpperChar(c)) {
            ++letters;
            ++capitals;
        } else if (ToUpperChar(c) != c) {
            ++letters;
        }
    }
}

}  // namespace

bool CLexicalStage::IsCompanySuffix(const CString& text) {
    // Every token is asked: a suffix is short and opens with a capital.
    if (text.GetLength() < 2 || text.GetLength() > 5 || !IsUpperChar(text[0]))
        return false;
    // One full stop is removed so that "Inc." matches "Inc". The upper limit of 5 above leaves
    // room for it, as in "Corp.".
    std::string word = text.GetString();
    if (word.size() > 1 && word.back() == '.')
        word.pop_back();
    for (const char* suffix : {"Inc", "Ltd", "LLC", "Corp", "GmbH", "plc", "PLC", "AG", "SA", "Co", "LLP", "NV", "BV"})
        if (word == suffix)
            return true;
    return false;
}

// AnalyseWord answers 0 for a word it finds. The readings go into a local tree and are thrown
// away, so no node of the sentence changes.
bool CLexicalStage::IsKnownWord(const char* word) {
    if (m_tagger == nullptr)
        return false;
    CParseTree scratch;
    return m_tagger->AnalyseWord(word, &scratch) == 0;
}

// The capitalised spelling decides whether the word is a name at all, and the small spelling
// whether it is also something else. Readings of another kind found under the capitalised spelling
// are ignored.
CLexicalStage::NameReadings CLexicalStage::ReadNameReadings(const char* capitalised, const char* lowered) {
    if (m_tagger == nullptr)
        return NameReadings::None;
    // Whether the word has readings of a name, and readings of another kind.
    auto readings = [this](const char* word, bool& name, bool& other) {
        CParseTree scratch;
        if (m_tagger->AnalyseWord(word, &scratch) != 0)
            return;
        for (const CSyntForm* r : scratch.GetSyntFormsConst())
            if (r != nullptr)
                (IsCategoryA(r->GetCategory(), ID_PN) ? name : other) = true;
    };
    bool name = false, other = false, ignored = false;
    readings(capitalised, name, ignored);
    if (!name)
        return NameReadings::None;
    // When the small spelling is not found, other stays false and the word counts as only a name.
    readings(lowered, ignored, other);
    return other ? NameReadings::Some : NameReadings::Only;
}

// Decides the case style of the sentence and rewrites the tokens to match it. For AllCapitals
// tokens may be added, for Headline only texts change, and for Usual the tokens leave as they
// came. origin gives, for each resulting token, its index in the sentence passed in.
CLexicalStage::SentenceCase CLexicalStage::ReadSentenceCase(std::vector<CSentenceToken>& tokens,
                                                            std::vector<int>& origin) {
    origin.resize(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i)
        origin[i] = static_cast<int>(i);
    // Only words with at least one letter enter words; Roman-numeral tokens are counted apart. "I
    // AM HERE" gives words 3 and upper 2, and the later test upper + 1 >= words lets the
    // single-letter "I" pass. "POMÓŻ MI." passes with upper 1 and roman 1.
    int words = 0, upper = 0, lower = 0, capitalised = 0, longLower = 0, roman = 0;
    for (const CSentenceToken& t : tokens) {
        if (IsRomanLetters(t)) {
            ++roman;
            continue;
        }
        if (!IsWordToken(t))
            continue;
        int letters = 0, capitals = 0;
        CountLetters(t.text, letters, capitals);
        if (letters == 0)
            continue;
        ++words;
        // A single capital such as "I" lands in neither count: it has fewer than two letters, and
        // 1 < 1 - 1 is false. "Help" has 1 < 4 - 1 and counts as lower, and so does "a" with 0 <
        // 1.
        if (letters >= 2 && capitals == letters)
            ++upper;
        else if (capitals < letters - (IsUpperChar(t.text[0]) ? 1 : 0))
            ++lower;  // a small letter after the first
        // These two counts serve only the headline test. "for" has three letters and does not
        // stand in the way of a headline, while "with" does. A word with a second capital, such as
        // "McDonald", is not counted as capitalised.
        if (capitals == 0) {
            if (letters >= 4)
                ++longLower;
        } else if (IsUpperChar(t.text[0]) && capitals == 1 && letters >= 2) {
            ++capitalised;
        }
    }
    // In capitals: two words of capitals at least and no small letter
    // ("HELP ME", not "NASA said" nor "I").
    if (upper + roman >= 2 && upper >= 1 && lower == 0 && upper + 1 >= words) {
        // Roman-numeral letters become a word again, a full stop they took a
        // mark of its own.
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (!IsRomanLetters(tokens[i]))
                continue;
            // Type 0 makes IsWordToken true, so the naming loops below and later the tagger treat
            // the token as a word.
            tokens[i].type = 0;
            const CString& text = tokens[i].text;
            if (text[text.GetLength() - 1] == '.') {
                // The copy keeps the other fields of the token, such as the block info. It must be
                // made before the insertion, which may move the vector's storage and leave text
                // dangling.
                CSentenceToken stop = tokens[i];
                stop.text = ".";
                stop.type = 4;
                tokens[i].text = text.Left(text.GetLength() - 1);
                tokens.insert(tokens.begin() + static_cast<long>(i) + 1, stop);
                // origin grows in step with tokens. "POMÓŻ MI." ends with origins 0, 1, 1, so "MI"
                // and its full stop both point to the token they came from.
                origin.insert(origin.begin() + static_cast<long>(i) + 1, origin[i]);
            }
        }
        // A name keeps its capital: a word the lexicon knows only as a name
        // ("KRAKOWIE": Krakowie), and one it knows also as a name right
        // before or after such a name ("JAN KOWALSKI": Jan Kowalski, not the
        // adjective; "W NOWYM JORKU": Nowym Jorku, the name of two words).
        std::vector<NameReadings> names(tokens.size(), NameReadings::None);
        // These arrays are sized after the full stops were inserted, so their indexes match the
        // final tokens.
        std::vector<CString> lowered(tokens.size()), capital(tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (!IsWordToken(tokens[i]))
                continue;
            lowered[i] = tokens[i].text;
            lowered[i].MakeLower();
            capital[i] = lowered[i];
            if (!capital[i].IsEmpty())
                capital[i].SetAt(0, ToUpperChar(capital[i][0]));
            // Single-letter words keep NameReadings::None and so are never taken for names.
            if (lowered[i].GetLength() >= 2)
                names[i] = ReadNameReadings(capital[i].GetString(), lowered[i].GetString());
        }
        // The bounds test lets the loop below ask about i + 1 at the last token too.
        auto onlyName = [&](size_t i) { return i < tokens.size() && names[i] == NameReadings::Only; };
        bool first = true;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (!IsWordToken(tokens[i]))
                continue;
            // Only the directly adjacent tokens count. A comma between two words has
            // NameReadings::None and breaks the link, and two neighbours that are both only Some
            // do not support each other.
            const bool beside = names[i] == NameReadings::Some && ((i > 0 && onlyName(i - 1)) || onlyName(i + 1));
            // The first word always gets its capital, as at the start of any sentence. The
            // conditional operator binds last, so all three tests together choose the capitalised
            // form.
            tokens[i].text = first || onlyName(i) || beside ? capital[i] : lowered[i];
            first = false;
        }
        return SentenceCase::AllCapitals;
    }
    // A headline: three capitalised words at least, two thirds of the words
    // or more, and no long word in small letters; a capitalised word after
    // the first that the lexicon knows in small letters is read so ("New Tax
    // Rules For Small Businesses"). A name the lexicon knows only with its
    // capital keeps it. A sentence of names ("Zarówno Piotr, jak i Lech")
    // has too few, and a headline ends in no full stop ("We met President
    // George Bush." is a sentence).
    size_t last = tokens.size();
    // Line-break tokens at the end are passed over so that the mark before them is seen.
    while (last > 0 && (tokens[last - 1].text == CString("\r\n") || tokens[last - 1].text == CString("\n")))
        --last;
    // Only the first character is looked at, so "..." ends a sentence too, while a final colon or
    // comma does not.
    const bool stops = last > 0 && tokens[last - 1].type == 4 && !tokens[last - 1].text.IsEmpty() &&
                       std::strchr(".!?", tokens[last - 1].text[0]) != nullptr;
    // A company's name is no headline ("Free Software Foundation, Inc."):
    // its words keep their capitals.
    const bool company = std::any_of(tokens.begin(), tokens.end(),
                                     [](const CSentenceToken& t) { return IsCompanySuffix(t.text); });
    // The fraction is tested in whole numbers: 4 capitalised words of 6 give 12 >= 12 and pass, 3
    // of 5 give 9 >= 10 and fail. "New Tax Rules For Small Businesses" has 6 of 6, 18 >= 12.
    if (!stops && !company && capitalised >= 3 && 3 * capitalised >= 2 * words && longLower == 0) {
        bool first = true;
        int lowered = 0;
        // The tokens are changed while the test is still running, so the old texts are kept for
        // going back. No token is added in this branch, and the indexes stay equal.
        std::vector<CString> texts;
        for (CSentenceToken& t : tokens) {
            texts.push_back(t.text);
            if (!IsWordToken(t))
                continue;
            if (first) {
                first = false;
                continue;
            }
            int letters = 0, capitals = 0;
            CountLetters(t.text, letters, capitals);
            // Only words of the shape counted in capitalised are tried: "NASA", "McDonald" and "A"
            // stay as written.
            if (capitals != 1 || !IsUpperChar(t.text[0]) || letters < 2)
                continue;
            CString small = t.text;
            small.SetAt(0, ToLowerChar(small[0]));
            if (IsKnownWord(small.GetString())) {
                t.text = small;
                ++lowered;
            }
        }
        // With fewer than two words known in small letters the capitals more likely belong to
        // names, so every text is put back and the sentence counts as usual.
        if (lowered >= 2)
            return SentenceCase::Headline;
        for (size_t i = 0; i < tokens.size(); ++i)
            tokens[i].text = texts[i];
    }
    return SentenceCase::Usual;
}

// Works in two passes: first each token becomes a node, then each node is settled by SplitToken,
// the unknown-word analysis, contraction expansion or the splitting off of an apostrophe. The
// first pass must be complete, because the second changes the list while walking it.
int CLexicalStage::AnalyseSentence(const std::vector<CSentenceToken>& sentence, std::vector<CParseTree*>& nodes) {
    // This drops the pointers only; nodes still in the list are not deleted.
    nodes.clear();
    std::vector<CSentenceToken> tokens = sentence;
    std::vector<int> origin;  // the sentence token each token comes from
    m_sentenceCase = ReadSentenceCase(tokens, origin);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // AnalyseToken adds no node for an empty text, so the new nodes are found by the size
        // before and after the call.
        const size_t before = nodes.size();
        std::string text = tokens[i].text.GetString();
        AnalyseToken(text.c_str(), tokens[i].type, tokens[i].blockInfo, nodes);
        for (size_t k = before; k < nodes.size(); ++k) {
            // The position refers to the caller's sentence and not to the rewritten tokens, so it
            // stays valid when a full stop was split off.
            nodes[k]->GetProperties().push_back(new CIntProperty(ID_BLOCK_POS, origin[i]));
            if (tokens[i].quoteSide != 0)
                nodes[k]->AddProperty(new CSimpleProperty(
                    tokens[i].quoteSide == 2 ? kClosingQuoteProperty : kOpeningQuoteProperty, ID_M_TRUE));
        }
    }

    // A number with a full stop before a capitalised word at the start of a
    // sentence numbers a list item ("1. Otwórz plik."): it stays as written,
    // no ordinal.
    if (nodes.size() >= 2 && !tokens.empty() && tokens[0].type == 6) {
        // The number must start with a digit, so "IV." before a capitalised word keeps its ordinal
        // reading.
        const CString& number = nodes[0]->GetOwnText();
        const CString& next = nodes[1]->GetOwnText();
        if (number.GetLength() >= 2 && number[number.GetLength() - 1] == '.' && std::isdigit(static_cast<unsigned char>(number[0])) &&
            !next.IsEmpty() && IsUpperChar(next[0])) {
            // The selected reading is cleared before the readings are deleted, so it cannot point
            // to freed memory. The new reading has lexeme 0 and ID_STRANGE_DELIM, the very pair
            // that the start-of-sentence test below lets through, so the word after "1." still
            // counts as the first.
            nodes[0]->SetSyntForm(nullptr);
            for (CSyntForm* r : nodes[0]->GetSyntForms())
                delete r;
            nodes[0]->GetSyntForms().clear();
            AddForm(AddReading(nodes[0], 0, ID_STRANGE_DELIM));
        }
    }

    // Once false, this stays false for the rest of the sentence. Looking at the previous node
    // alone is therefore enough on each pass.
    bool stillAtStart = true;
    for (int i = 0; i < static_cast<int>(nodes.size());) {
        if (i > 0 && stillAtStart) {
            CParseTree* prev = nodes[static_cast<size_t>(i - 1)];
            if (prev->GetSyntForms().empty())
                stillAtStart = false;
            else {
                // A bullet or a list number before the first word leaves it
                // at the start ("• Call the bank").
                const int id = prev->GetSyntForms().front()->GetLexemeId();
                // The start is over after a node with lexeme 0, unless it is an ID_STRANGE_DELIM,
                // and after a lexeme id with a bit of the mask set. Other lexemes leave the next
                // word at the start.
                if ((id == 0 && prev->GetSyntForms().front()->GetCategory() != ID_STRANGE_DELIM) ||
                    (id & 0x03F00000) != 0)
                    stillAtStart = false;
            }
        }
        const bool atStart = i == 0 || stillAtStart;
        CParseTree* node = nodes[static_cast<size_t>(i)];
        const int r = SplitToken(nodes, i, atStart);
        // SplitToken may delete the node and put others in its place, so the pointer has to be
        // read again.
        node = nodes[static_cast<size_t>(i)];
        if (r == 2 && m_tagger != nullptr)
            m_tagger->AnalyseUnknownWord(node->GetOwnText(), node, atStart);
        if (ExpandContraction(nodes, i)) {
            i += 2;
            continue;
        }
        node = nodes[static_cast<size_t>(i)];
        // A non-zero lexeme in the first reading means the word was found. Only nodes without
        // readings, or with lexeme 0 in front, go on to the apostrophe step.
        if (!node->GetSyntForms().empty() && node->GetSyntForms().front()->GetLexemeId() != 0) {
            ++i;
            continue;
        }
        // A word with a leading or trailing apostrophe: the apostrophe
        // becomes a quote node of its own.
        const std::string text = node->GetOwnText().GetString();
        // The length test leaves a lone apostrophe alone, and "'s" is kept whole. With apostrophes
        // at both ends only the leading one is cut off here.
        if (text.size() >= 2 && text != "'s" && (text.front() == '\'' || text.back() == '\'') &&
            m_tagger != nullptr) {
            const bool first = text.front() == '\'';
            std::string word = first ? text.substr(1) : text.substr(0, text.size() - 1);
            // The position is read now because the node is deleted before the new ones are
            // inserted.
            const int blockPos = GetBlockPos(node);
            CParseTree* wordNode = new CParseTree;
            wordNode->GetProperties().push_back(new CIntProperty(ID_BLOCK_POS, blockPos));
            int rr = m_tagger->AnalyseWord(word.c_str(), wordNode);
            bool digits = false;
            if (rr != 0) {
                // A capitalised word gets a second try with a small first letter, so "Dogs'" can
                // still be found as "dogs". The guess for an unknown word below uses the spelling
                // as written.
                if (!word.empty() && IsUpperChar(word[0])) {
                    std::string lower = word;
                    lower[0] = ToLowerChar(lower[0]);
                    rr = m_tagger->AnalyseWord(lower.c_str(), wordNode);
                }
                digits = IsAllDigits(word);
                if (rr != 0)
                    m_tagger->AnalyseUnknownWord(word.c_str(), wordNode, true);
            }
            // The word keeps its text also when it is known: an empty text
            // would reach the parser's reports and the generator as nothing.
            wordNode->SetText(word.c_str());
            CParseTree* quoteNode = new CParseTree;
            quoteNode->SetText("'");
            AddReading(quoteNode, ID_QUOTE, ID_BAL_DELIM);
            quoteNode->GetProperties().push_back(new CIntProperty(ID_BLOCK_POS, blockPos));
            delete node;
            nodes.erase(nodes.begin() + i);
            // Erasing and inserting invalidate iterators, so at is taken afresh here and then from
            // the result of each insert.
            auto at = nodes.begin() + i;
            int inserted = 2;
            if (first) {
                // For an unknown all-digit word such as "'90" the apostrophe is dropped and the
                // number alone replaces the node. This applies only to a leading apostrophe.
                if (digits) {
                    delete quoteNode;
                    nodes.insert(at, wordNode);
                    inserted = 1;
                } else {
                    // Each insert goes in front of the one before, so the later one ends up on the
                    // left: "'tis" becomes quote, "tis". In the other branch "dogs'" becomes
                    // "dogs", quote.
                    at = nodes.insert(at, wordNode);
                    nodes.insert(at, quoteNode);
                }
            } else {
                at = nodes.insert(at, quoteNode);
                nodes.insert(at, wordNode);
            }
            // The new nodes are finished, so the walk steps over them and does not analyse them
            // again.
            i += inserted;
            continue;
        }
        ++i;
    }
    return 0;
}

// Appends exactly one node and answers 0, or adds nothing and answers 1 for a null or empty text.
// Later code relies on the first reading: category 0 marks a word that neither lookup found, while
// marks and numbers get their category here.
int CLexicalStage::AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo, std::vector<CParseTree*>& nodes) {
    if (text == nullptr || text[0] == 0)
        return 1;
    CParseTree* node = new CParseTree;
    node->SetText(text);
    node->GetProperties().push_back(new CBlockInfoProperty(ID_BLOCK_DATA, blockInfo));
    const size_t length = std::strlen(text);
    switch (tokenType) {
    case 0:
    case 1:
    case 2: {
        if (m_tagger != nullptr && m_tagger->AnalyseWord(text, node) == 0)
            break;
        // Every character must be a capital, so words with a digit, hyphen or full stop in them do
        // not qualify, and neither does a single letter.
        bool allUpper = length >= 2;
        for (size_t k = 0; allUpper && k < length; ++k)
            allUpper = IsUpperChar(text[k]);
        if (allUpper) {
            // The first capital is kept: "NASA" is looked up again as "Nasa". If that fails too,
            // the node takes this spelling as its text; the ID_ALL_CAPITALIZED property added
            // afterwards records the capitals in both cases.
            std::string lower = text;
            for (size_t k = 1; k < lower.size(); ++k)
                lower[k] = ToLowerChar(lower[k]);
            if (m_tagger == nullptr || m_tagger->AnalyseWord(lower.c_str(), node) != 0) {
                AddReading(node, 0, 0);
                node->SetText(lower.c_str());
            }
            node->GetProperties().push_back(CreateCapitalizationProperty(ID_ALL_CAPITALIZED));
        } else {
            AddReading(node, 0, 0);
        }
        break;
    }
    case 4: {
        int lexeme = 0;
        int category = ID_STRANGE_DELIM;
        const bool found = length == 1 ? LookupSinglePunctuation(text[0], lexeme, category)
                                       : LookupMultiPunctuation(text[0], lexeme, category);
        if (!found) {
            lexeme = 0;
            category = ID_STRANGE_DELIM;
        }
        AddForm(AddReading(node, lexeme, category));
        break;
    }
    case 5: AddForm(AddReading(node, 0, ID_STRANGE_DELIM)); break;
    // "5." becomes an ordinal and "5" a cardinal. Text is not empty here, so length - 1 is a valid
    // index.
    case 6: AddForm(AddReading(node, 0, text[length - 1] == '.' ? ID_ORD_NUM : ID_CARD_NUM)); break;
    case 7:
    case 9: AddForm(AddReading(node, 0, ID_CARD_NUM)); break;
    default:
        if (tokenType >= 10 && tokenType <= 19) {
            if (text[0] == '{')
                AddThirdPersonForm(AddReading(node, ID_LEFT_BRACKET, ID_BAL_DELIM));
            else
                AddThirdPersonForm(AddReading(node, 0, ID_NOUN));
        } else {
            const int source = GetLanguageDirection()->source;
            AddThirdPersonForm(AddReading(node, source, source | 0x12));
        }
        break;
    }
    nodes.push_back(node);
    return 0;
}

// Splits nothing and answers 0, the same answer as for a settled node. With it AnalyseSentence
// makes no AnalyseUnknownWord call, and SplitQuotedWord and AnalyseHyphenPiece go on as after a
// success.
int CLexicalStage::SplitToken(std::vector<CParseTree*>&, int, bool) { return 0; }

bool CLexicalStage::ExpandContraction(std::vector<CParseTree*>& nodes, int index) {
    CParseTree* node = nodes[static_cast<size_t>(index)];
    bool found = false;
    // All readings are searched, because the contraction reading need not be the first.
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetCategory() == ID_CONTRACTION) {
            found = true;
            break;
        }
    if (!found)
        return false;
    CString word = node->GetOwnText();
    word.MakeLower();
    if (TrySplitContraction(word, nodes, index))
        ClearContractionCapitalization(nodes, index);
    return true;
}

// Needs a tagger; TrySplitContraction checks for one before calling. Both nodes are new and pass
// to the caller through the reference parameters.
void CLexicalStage::ExpandContractionParts(const CString& first, const CString& second, CParseTree*& node1,
                                           CParseTree*& node2) {
    const CString* parts[2] = {&first, &second};
    CParseTree** out[2] = {&node1, &node2};
    for (int k = 0; k < 2; ++k) {
        CParseTree* n = new CParseTree;
        if (m_tagger->AnalyseWord(*parts[k], n) != 0)
            m_tagger->AnalyseUnknownWord(*parts[k], n, false);
        // The text is set in any case, so a known half keeps its spelling as well.
        n->SetText(*parts[k]);
        *out[k] = n;
    }
}

// On false the node list is untouched. On true the node at index is gone and two nodes stand at
// index and index + 1, each with copies of its properties and an ID_WAS_CONTRACTION mark.
bool CLexicalStage::TrySplitContraction(const CString& word, std::vector<CParseTree*>& nodes, int index) {
    if (m_tagger == nullptr)
        return false;
    const CContraction* entry = nullptr;
    for (const CContraction& c : m_contractions)
        if (c.key.CompareNoCase(word) == 0) {
            entry = &c;
            break;
        }
    if (entry == nullptr)
        return false;
    CParseTree* node1 = nullptr;
    CParseTree* node2 = nullptr;
    ExpandContractionParts(entry->first, entry->second, node1, node2);
    CParseTree* node3 = nullptr;
    // The alternative gets no node in the sentence. Its readings are merged into the second half,
    // so for "he's=he+is/has" the node of "is" also carries those of "has", and the choice is left
    // open.
    if (!entry->alternative.IsEmpty()) {
        node3 = new CParseTree;
        m_tagger->AnalyseWord(entry->alternative, node3);
    }
    CParseTree* replaced = nodes[static_cast<size_t>(index)];
    // Inserting the second half first and the first half at the same place gives first, second,
    // old node, which is why index + 2 is erased below. The old node must live until its
    // properties are cloned.
    nodes.insert(nodes.begin() + index, node2);
    nodes.insert(nodes.begin() + index, node1);
    CloneProperties(replaced, node1);
    CloneProperties(replaced, node2);
    nodes.erase(nodes.begin() + index + 2);
    delete replaced;
    node1->GetProperties().push_back(new CProperty(ID_WAS_CONTRACTION));
    node2->GetProperties().push_back(new CProperty(ID_WAS_CONTRACTION));
    if (node3 != nullptr) {
        node3->SetSyntForm(nullptr);
        for (CSyntForm* r3 : node3->GetSyntForms()) {
            CSyntForm* same = nullptr;
            // Readings are matched by lexeme id alone. A match takes over the forms of the
            // alternative; without one the whole reading moves to the second half.
            for (CSyntForm* r2 : node2->GetSyntForms())
                if (r2->GetLexemeId() == r3->GetLexemeId()) {
                    same = r2;
                    break;
                }
            if (same != nullptr) {
                for (CMorphForm* f : r3->GetMorphForms())
                    same->GetMorphForms().push_back(f);
                // The forms now belong to the other reading, so they are taken out of this list
                // before their old reading is deleted.
                r3->GetMorphForms().clear();
                delete r3;
            } else {
                node2->GetSyntForms().push_back(r3);
            }
        }
        // Each reading was either moved or deleted above, and the list must not hold them when the
        // helper node goes.
        node3->GetSyntForms().clear();
        delete node3;
    }
    return true;
}

// Both halves got copies of the old node's properties, so for a capitalised "Don't" both would
// carry the capitalisation mark. The capital belongs to the first half, and the second loses the
// mark here.
void CLexicalStage::ClearContractionCapitalization(std::vector<CParseTree*>& nodes, int index) {
    if (index + 1 >= static_cast<int>(nodes.size()))
        return;
    CParseTree* next = nodes[static_cast<size_t>(index + 1)];
    if (next->FindProperty(ID_WAS_CONTRACTION) != nullptr)
        next->RemoveProperties(ID_MARKED_CAPITALIZATION);
}

// Looks up a capitalised first word with a small first letter, so that "Bank" also gets the
// readings of "bank". Returns true only if readings were added; otherwise the node keeps what it
// had.
bool CLexicalStage::AnalyseSentenceInitialWord(CParseTree* node) {
    const CString& text = node->GetOwnText();
    if (m_tagger == nullptr || text.IsEmpty() || !IsUpperChar(text[0]))
        return false;
    std::string lower = text.GetString();
    lower[0] = ToLowerChar(lower[0]);
    CParseTree* scratch = new CParseTree;
    bool answer = false;
    if (m_tagger->AnalyseWord(lower.c_str(), scratch) == 0) {
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        bool proceed = true;
        // A placeholder gives way to the new readings. A node that has real readings, or none,
        // refuses them when the small spelling was found only as a compound word.
        if (!readings.empty() && readings.front()->GetCategory() == 0)
            RemoveEmptyFirstReading(node);
        else if (scratch->FindProperty(ID_COMPOUND_WORD) != nullptr)
            proceed = false;
        if (proceed) {
            node->GetProperties().insert(node->GetProperties().begin(),
                                         CreateCapitalizationProperty(ID_MARKED_CAPITALIZATION));
            scratch->SetSyntForm(nullptr);
            // The small-letter readings go in front of those found with the capital. They are then
            // taken out of the scratch node so that they belong to one node only.
            readings.insert(readings.begin(), scratch->GetSyntForms().begin(), scratch->GetSyntForms().end());
            scratch->GetSyntForms().clear();
            answer = true;
        }
    }
    delete scratch;
    return answer;
}

// Expects the word without its quotes and, on success, puts a quote node on each side of it. On
// failure it passes on the result of SplitToken and adds no quotes, but the node's text has
// already been set to the bare word.
int CLexicalStage::SplitQuotedWord(const char* word, std::vector<CParseTree*>& nodes, int index) {
    CParseTree* node = nodes[static_cast<size_t>(index)];
    const size_t before = nodes.size();
    node->SetText(word);
    int r = m_tagger != nullptr ? m_tagger->AnalyseWord(word, node) : 2;
    if (r != 0)
        r = SplitToken(nodes, index, false);
    if (r != 0)
        return r;
    // SplitToken may have replaced the node, so it is read again before its properties are copied
    // to the quotes.
    node = nodes[static_cast<size_t>(index)];
    RemoveEmptyFirstReading(node);
    // If SplitToken made several nodes of the word, this is how many more there are than the one
    // at the start.
    const size_t added = nodes.size() - before;
    CParseTree* quotes[2];
    for (CParseTree*& q : quotes) {
        q = new CParseTree;
        CloneProperties(node, q);
        CSyntForm* reading = AddReading(q, ID_QUOTE, ID_BAL_DELIM);
        AddThirdPersonForm(reading);
        AddForm(reading);
    }
    nodes.insert(nodes.begin() + index, quotes[0]);
    // The opening quote has already shifted the word by one. With nothing added the closing quote
    // goes to index + 2; with added = 2 the word fills index + 1 to index + 3 and the quote goes
    // to index + 4.
    nodes.insert(nodes.begin() + index + 1 + static_cast<int>(added) + 1, quotes[1]);
    return 0;
}

// A piece ends in one of three ways: found by the tagger, taken as a number, or handed to
// SplitToken. atSentenceStart is cleared on the last way, so within one word at most one piece
// reaches SplitToken with true.
void CLexicalStage::AnalyseHyphenPiece(const std::string& piece, bool digitsSpecial, bool& atSentenceStart,
                                       std::vector<CParseTree*>& parts) {
    CParseTree* node = new CParseTree;
    if (m_tagger->AnalyseWord(piece.c_str(), node) == 0) {
        node->SetText(piece.c_str());  // a known piece keeps its text too
        parts.push_back(node);
        return;
    }
    // Set for the pieces before a hyphen but not for the last: "24" in "24-hour" becomes a
    // cardinal when the tagger does not find it, while "16" in "F-16" goes on to SplitToken.
    if (digitsSpecial && IsAllDigits(piece)) {
        m_tagger->AnalyseUnknownWord(piece.c_str(), node, false);
        if (!node->GetSyntForms().empty())
            node->GetSyntForms().front()->SetCategory(ID_CARD_NUM);
        node->SetText(piece.c_str());
        parts.push_back(node);
        return;
    }
    node->SetText(piece.c_str());
    AddReading(node, 0, 0);
    // SplitToken works on a list and an index and may add nodes, so the piece gets a list of its
    // own and everything in it is then appended.
    std::vector<CParseTree*> one{node};
    const int r = SplitToken(one, 0, atSentenceStart);
    atSentenceStart = false;
    if (r != 0) {
        CParseTree* n = one.front();
        m_tagger->AnalyseUnknownWord(piece.c_str(), n, false);
        n->SetText(piece.c_str());
        parts.insert(parts.end(), one.begin(), one.end());
    } else {
        RemoveEmptyFirstReading(one.front());
        parts.insert(parts.end(), one.begin(), one.end());
    }
}

// Appends pieces and hyphens in order: "well-known" gives "well", "-", "known". The answer tells
// whether anything was appended, and the new nodes belong to the caller.
bool CLexicalStage::SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart) {
    if (m_tagger == nullptr || word == nullptr)
        return false;
    const std::string copy = word;
    const size_t before = parts.size();
    int counter = 1;
    size_t pos = 0;
    bool start = atSentenceStart;
    for (;;) {
        const size_t h = copy.find('-', pos);
        if (h == std::string::npos)
            break;
        const std::string piece = copy.substr(pos, h - pos);
        // Runs of hyphens are skipped below, so a piece is empty only when the word begins with a
        // hyphen. "-foo" then returns false with nothing appended.
        if (piece.empty())
            return parts.size() > before;
        AnalyseHyphenPiece(piece, true, start, parts);
        CParseTree* hyphen = new CParseTree;
        hyphen->SetText("-");
        AddThirdPersonForm(AddReading(hyphen, ID_DASH, ID_BAL_DELIM));
        // The hyphens of a word are numbered from 1 in the order they stand.
        hyphen->GetProperties().push_back(new CIntProperty(ID_IS_HYPHEN, counter++));
        parts.push_back(hyphen);
        pos = h;
        // A run counts as a single hyphen node: in "a--b" the position moves from 1 to 3 and the
        // next piece is "b".
        while (pos < copy.size() && copy[pos] == '-')
            ++pos;
    }
    const std::string last = copy.substr(pos);
    if (!last.empty()) {
        bool noStart = false;
        AnalyseHyphenPiece(last, false, noStart, parts);
    }
    return parts.size() > before;
}

// Tries the sentence-start reading, then the quotes, then the hyphens. The answer 0 means the node
// is settled or replaced, 2 that the word is still unknown, on which AnalyseSentence calls
// AnalyseUnknownWord. word and length are not set when known comes back true.
int CLexicalStage::SplitTokenShared(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart,
                                    std::string& word, int& length, bool& known) {
    known = false;
    CParseTree* node = nodes[static_cast<size_t>(index)];
    if (atSentenceStart)
        AnalyseSentenceInitialWord(node);
    if (!node->GetSyntForms().empty() && node->GetSyntForms().front()->GetCategory() != 0) {
        known = true;
        return 0;
    }
    word = node->GetOwnText().GetString();
    length = static_cast<int>(word.size());
    int result = 2;
    // The length test keeps "''" from becoming an empty word. Afterwards word has lost its quotes
    // while length still counts them: "'rock'" gives "rock" and 6.
    if (length > 2 && word.front() == '\'' && word.back() == '\'') {
        word = word.substr(1, word.size() - 2);
        result = SplitQuotedWord(word.c_str(), nodes, index);
    }
    if (result != 0 && word.find('-') != std::string::npos) {
        std::vector<CParseTree*> parts;
        if (SplitHyphenatedWord(word.c_str(), parts, atSentenceStart)) {
            // A true answer means that parts is not empty, so front() is valid.
            if (atSentenceStart)
                AnalyseSentenceInitialWord(parts.front());
            result = 0;
            node = nodes[static_cast<size_t>(index)];
            // The properties, among them the block position, must be copied to each part before
            // the old node is deleted.
            for (CParseTree* p : parts)
                CloneProperties(node, p);
            delete node;
            nodes.erase(nodes.begin() + index);
            nodes.insert(nodes.begin() + index, parts.begin(), parts.end());
        }
    }
    return result;
}

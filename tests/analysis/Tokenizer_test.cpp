// Tests of the tokenizer: the pattern rows on a table of inputs, text
// preparation, line-break mode and long tokens.
#include "Tokenizer.h"

#include "Automaton.h"
#include "CodePage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Token {
    std::string text;
    int type;
    std::string name;
    int length;
};

std::vector<Token> Tokens(CTokenizer& tokenizer, std::string& text, bool lineBreaks = false, int bufferSize = 1000) {
    tokenizer.SetText(text.data(), lineBreaks);
    std::vector<Token> out;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    char name[CTokenizer::kMaxPatternName];
    int type = -1;
    while (tokenizer.HasMoreTokens()) {
        const int length = tokenizer.NextToken(bufferSize, buffer.data(), &type, name);
        if (length == 0)
            break;
        out.push_back({buffer.data(), type, name, length});
    }
    return out;
}

struct Row {
    const char* name;
    const char* input;  // UTF-8
    const char* text;   // the first token, UTF-8
    int type;
    const char* pattern;  // null: not checked
    int count;            // tokens of the whole input
};

void RunRows(CTokenizer& tokenizer, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = platform::FromUtf8(row.input);
        const std::vector<Token> tokens = Tokens(tokenizer, text);
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0].text, platform::FromUtf8(row.text));
        EXPECT_EQ(tokens[0].type, row.type);
        if (row.pattern != nullptr)
            EXPECT_EQ(tokens[0].name, platform::FromUtf8(row.pattern));
        EXPECT_EQ(static_cast<int>(tokens.size()), row.count);
    }
}

TEST(Tokenizer, TablesHaveTheirRows) {
    EXPECT_EQ(GetTokenTableSize(GetMainTokenTable()), 116);
    EXPECT_EQ(GetTokenTableSize(GetSpellingTokenTable()), 117);
    EXPECT_EQ(GetTokenTableSize(GetEnglishTokenTable()), 160);
    EXPECT_EQ(GetTokenTableSize(GetPolishTokenTable()), 127);
    CTokenizer tokenizer(GetMainTokenTable(), GetEnglishTokenTable());
    EXPECT_EQ(tokenizer.GetMatcherCount(), 116 + 160);
}

// What people paste: addresses, paths, numbers of machines, markup and
// characters the code page lacks come as one token each.
TEST(Tokenizer, PastedTokensStayWhole) {
    CTokenizer english(GetMainTokenTable(), GetEnglishTokenTable());
    RunRows(english, {
        {"web address with a query", "https://www.example.com/products?id=42&lang=en.",
         "https://www.example.com/products?id=42&lang=en", ttWebAddress, nullptr, 2},
        {"web address with a port and a fragment", "http://localhost:8080/a#top", "http://localhost:8080/a#top",
         ttWebAddress, nullptr, 1},
        {"address without a scheme", "www.example.org/docs, then", "www.example.org/docs", ttWebAddress, nullptr, 3},
        {"Windows path", "C:\\Users\\Anna\\report.docx.", "C:\\Users\\Anna\\report.docx", ttOther, "Plik", 2},
        {"network path", "\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt", ttOther, "Plik", 1},
        {"Unix path", "/usr/share/doc/README.", "/usr/share/doc/README", ttOther, "Plik", 2},
        {"one slash is no path", "/or", "/", ttDecoration, nullptr, 2},
        {"version number", "2.0.1 is out", "2.0.1", ttOther, "Wersja", 3},
        {"address of numbers", "192.168.0.1", "192.168.0.1", ttOther, "Wersja", 1},
        {"number grouped by full stops stays a number", "1.234.567", "1.234.567", ttGroupedNumber, nullptr, 1},
        {"ISO date", "2026-12-18", "2026-12-18", ttDate, "data", 1},
        {"time with seconds", "2:05:30", "2:05:30", ttTime, "godzina4", 1},
        {"negative number", "-5 degrees", "-5", ttNumber, nullptr, 2},
        {"signed decimal", "+3.5", "+3.5", ttNumber, nullptr, 1},
        {"range keeps its hyphen", "5-10 pages", "5-10", ttOther, "Zakres", 2},
        {"hashtag", "#climate2030 now", "#climate2030", ttOther, nullptr, 2},
        {"handle", "@nasa", "@nasa", ttOther, nullptr, 1},
        {"language with pluses", "C++ code", "C++", ttOther, nullptr, 2},
        {"language with a hash", "C# code", "C#", ttOther, nullptr, 2},
        {"opening tag", "<b>Save</b>", "<b>", ttDecoration, nullptr, 3},
        {"tag with attributes", "<a href=\"x.html\">here</a>", "<a href=\"x.html\">", ttDecoration, nullptr, 3},
        {"empty element", "<br/>", "<br/>", ttDecoration, nullptr, 1},
        {"less-than stays a sign", "a < b", "a", ttWord, nullptr, 3},
        {"letter the code page lacks inside a word", "Muñoz came", "Muñoz", ttWord, nullptr, 2},
        {"Cyrillic word", "привет мир", "привет", ttWord, nullptr, 2},
        {"Chinese", "東京.", "東京", ttWord, nullptr, 2},
        {"pound before a number", "£5 each", "£5", ttWord, "Obcy", 2},
        {"minus sign before a number", "−5", "−5", ttWord, "Obcy", 1},
        {"emoji is a symbol", "😀!", "😀", ttDecoration, nullptr, 2},
        {"pound after a number", "5£ each", "5£", ttWord, "Obcy", 2},
        {"sign the code page lacks alone", "a £ b", "a", ttWord, nullptr, 3},
    });
}

TEST(Tokenizer, MainTableRows) {
    CTokenizer tokenizer(GetMainTokenTable(), nullptr);
    RunRows(tokenizer, {
        {"plain word", "house", "house", ttWord, "Wyraz", 1},
        {"word with apostrophe", "don't go", "don't", ttWord, "Wyraz", 2},
        {"plain number", "42 cats", "42", ttNumber, "Liczba", 2},
        {"decimal number", "3.14", "3.14", ttGroupedNumber, "Liczba Dziesietna", 1},
        {"comma-grouped number", "1,000,000", "1,000,000", ttGroupedNumber, "Liczba1", 1},
        {"dot-grouped number", "12.345.678", "12.345.678", ttGroupedNumber, "Liczba2", 1},
        {"space-grouped number", "1 000", "1 000", ttNumber, "Liczba1", 1},
        {"number with letters", "10kg", "10kg", ttNumber, "Liczba z literami", 1},
        {"percentage", "15 %", "15 %", ttNumber, "Procent", 1},
        {"roman numeral", "XIV", "XIV", ttNumber, "Liczba rzymska", 1},
        {"arabic ordinal", "5. street", "5.", ttNumber, nullptr, 2},
        {"fraction", "3/4", "3/4", ttFraction, nullptr, 1},
        {"date with slashes", "2024/01/31", "2024/01/31", ttDate, "data", 1},
        {"date with dots", "31.01.2024", "31.01.2024", ttDate, "data", 1},
        {"year abbreviated", "'99", "'99", ttDate, "data", 1},
        {"time of day", "12:30 p.m.", "12:30 p.m.", ttTime, "godzina1", 1},
        {"time without minutes", "7 am.", "7", ttNumber, nullptr, 3},
        {"dollar amount", "$1,000.50", "$1,000.50", ttMoney, nullptr, 1},
        {"zloty amount", "25 PLN", "25 PLN", ttMoney, "Kwota PLN", 1},
        {"telephone", "123-45-67", "123-45-67", ttTelephone, "Telefon1", 1},
        {"postal code", "PL 00-950", "PL 00-950", ttPostalCode, "Kod pocztowy", 1},
        {"e-mail", "jan.nowak@poczta.example.pl", "jan.nowak@poczta.example.pl", ttEmail, "email", 1},
        {"web address", "http://www.example.com/a/b.html", "http://www.example.com/a/b.html", ttWebAddress,
         "WWW1", 1},
        {"www address", "www.example.org", "www.example.org", ttWebAddress, "WWW2", 1},
        {"ftp address", "ftp://ftp.example.net", "ftp://ftp.example.net", ttFtpAddress, "FTP1", 1},
        {"hyphenated word", "well-known", "well-known", ttHyphenWord, "Wyraz2", 1},
        {"double hyphen", "well--known", "well--known", ttHyphenWord, "Wyraz2", 1},
        {"trailing hyphen", "pre- and", "pre-", ttHyphenWord, "Wyraz2", 2},
        {"two hyphens", "a-b-c", "a-b-c", ttDoubleHyphenWord, "Wyraz3", 1},
        {"number-hyphen-word", "20-year", "20-year", ttHyphenWord, "Liczba z literami", 1},
        {"number-word-word", "3-D-shaped", "3-D-shaped", ttDoubleHyphenWord, "Liczba z literami", 1},
        {"letters then digits", "abc123", "abc123", ttOther, "Inne", 1},
        {"initial", "J. Smith", "J. Smith", ttWord, "{imię + }inicjał + nazwisko", 1},
        {"lone initial", "J.", "J.", ttWord, "inicjał", 1},
        {"ellipsis", "... and", "...", ttPunctuation, "Interpunkcja", 2},
        {"full stop", ".", ".", ttPunctuation, "Interpunkcja", 1},
        {"comma after word", "yes, no", "yes", ttWord, nullptr, 3},
        {"dash pair", "--", "--", ttPunctuation, "Interpunkcja", 1},
        {"decoration", "=====", "=====", ttDecoration, "ozdobnik", 1},
        {"emoticon", ":-)))", ":-)))", ttDecoration, nullptr, 1},
        {"other symbols", "#@&", "#@&", ttDecoration, "Inne2", 1},
        {"Polish word", "żółw", "żółw", ttWord, "Wyraz", 1},
        {"Polish capitals", "ŁÓDŹ", "ŁÓDŹ", ttWord, "Wyraz", 1},
        {"German letters", "Straße", "Straße", ttWord, "Wyraz", 1},
    });
}

TEST(Tokenizer, LanguageTablesComeFirst) {
    CTokenizer english(GetMainTokenTable(), GetEnglishTokenTable());
    RunRows(english, {
        {"title abbreviation", "Dr. Who", "Dr.", ttOther, "Dr.", 2},
        {"ordinal", "21st", "21st", ttEnglishOrdinal, "xx1st", 1},
        {"ordinal before a hyphen and a word", "19th-century church", "19th-century", ttHyphenWord, "xxxth-", 2},
        {"ordinal before a hyphen alone", "19th- and", "19th", ttEnglishOrdinal, "xxxth", 3},
        {"lone h is an abbreviation", "h", "h", ttOther, "h", 1},
        {"renamed pattern", "cm", "cm", ttOther, "cm.", 1},
        {"Mr before a name", "Mr. Smith", "Mr.", ttOther, "Mr.", 2},
        {"number before a full stop", "2016.", "2016", ttNumber, "Liczba", 2},
        {"decimal number is not cut", "2.5.", "2.5", ttGroupedNumber, "Liczba Dziesietna", 2},
        {"time with a full stop after a.m. keeps it", "8:46 a.m.", "8:46 a.m.", ttTime, "godzina1", 1},
        {"capital initials keep the last full stop", "U.S. cent", "U.S.", ttOther, "skrót", 2},
        {"two letters of initials", "D.C.", "D.C.", ttOther, "skrót", 1},
        {"time with am", "9:30 am local", "9:30 am", ttTime, "godzina1", 2},
        {"time with PM", "11:05PM", "11:05PM", ttTime, "godzina1", 1},
        {"name with accented letters", "Martínez came", "Martínez", ttWord, "Wyraz", 2},
        {"unit of speed", "160 km/h", "160", ttNumber, "Liczba", 2},
        {"company abbreviation", "Inc., said", "Inc.", ttOther, "Inc.", 3},
        {"number abbreviation", "No. 5", "No.", ttOther, "No.", 2},
        {"name with a number", "COVID-19 virus", "COVID-19", ttHyphenWord, "Wyraz2", 2},
        {"lower-case word before a number is not joined", "page-5", "page-", ttHyphenWord, "Wyraz2", 2},
        {"prefix of time before a decade", "mid-1990s hits", "mid-1990s", ttHyphenWord, "Wyraz2", 2},
        {"four hyphenated pieces", "state-of-the-art camera", "state-of-the-art", ttDoubleHyphenWord, "Wyraz4", 2},
    });
    CTokenizer polish(GetMainTokenTable(), GetPolishTokenTable());
    RunRows(polish, {
        {"ordinal with a full stop stays Polish", "12. maja", "12.", ttNumber, "Liczba porz. arab.", 2},
        {"np.", "np. kot", "np.", ttOther, "np.", 2},
        {"abbreviation with Polish letter", "św. Jan", "św.", ttOther, "św.", 2},
        {"same text without the table", "21st", "21st", ttNumber, "Liczba z literami", 1},
        {"name with a number", "COVID-19 jest", "COVID-19", ttHyphenWord, "Wyraz2", 2},
        {"name with a Polish capital and a number", "Ił-76 leci", "Ił-76", ttHyphenWord, "Wyraz2", 2},
        {"lower-case word before a number is not joined", "strona-5", "strona-", ttHyphenWord, "Wyraz2", 2},
        {"unit of speed after a number", "90 km/h", "90", ttNumber, "Liczba", 2},
        {"unit of speed alone", "km/h i", "km/h", ttOther, "km/h", 2},
        {"Polish unit of speed keeps its full stop", "km/godz. i", "km/godz.", ttOther, "km/godz.", 2},
    });
}

TEST(Tokenizer, PrepareTextRewritesQuotesAndUnpairedBrackets) {
    CTokenizer tokenizer(GetMainTokenTable(), nullptr);
    struct Case {
        const char* name;
        std::string input;
        std::string prepared;
    } cases[] = {
        {"unmatched opening bracket", "(see note", "{see note"},
        {"pair and unmatched closing", "(a) b)", "(a) b)"},
        {"nested, outer open", "((a)", "{(a)"},
        {"right single quote", std::string("don") + '\x92' + "t", "don't"},
        {"low and left double quotes", std::string("\x84") + "tak" + '\x93', "\"tak\""},
        {"right double quote kept", std::string("a\x94"), std::string("a\x94")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.input;
        tokenizer.SetText(text.data(), false);
        tokenizer.PrepareText();
        EXPECT_EQ(text, c.prepared);
    }
    std::string text = std::string("don") + '\x92' + "t";
    const auto tokens = Tokens(tokenizer, text);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, "don't");
}

TEST(Tokenizer, LineBreakMode) {
    CTokenizer tokenizer(GetMainTokenTable(), nullptr);
    std::string text = "a\r\nb";
    auto tokens = Tokens(tokenizer, text, true);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, "\r\n");
    EXPECT_EQ(tokens[1].type, ttPunctuation);
    EXPECT_EQ(tokens[1].name, "NL");
    EXPECT_EQ(tokens[1].length, 2);

    text = "a\nb";
    tokens = Tokens(tokenizer, text, true);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, "\r\n");
    EXPECT_EQ(tokens[1].length, 1);

    text = "a\rb";
    tokens = Tokens(tokenizer, text, true);
    ASSERT_EQ(tokens.size(), 2u);

    text = "a\r\nb";
    tokens = Tokens(tokenizer, text, false);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].text, "b");
}

TEST(Tokenizer, LongTokenIsCutButConsumedWhole) {
    CTokenizer tokenizer(GetMainTokenTable(), nullptr);
    std::string text(1200, 'x');
    text += " y";
    const auto tokens = Tokens(tokenizer, text, false, 1000);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text.size(), 999u);
    EXPECT_EQ(tokens[0].length, 1200);
    EXPECT_EQ(tokens[1].text, "y");
}

TEST(Tokenizer, LineBreakFitsASmallBuffer) {
    // A guard byte after a two-byte buffer: the line break must not run over it.
    for (const char* text : {"\r\nb", "\nb"}) {
        SCOPED_TRACE(text);
        CTokenizer tokenizer(GetMainTokenTable(), nullptr);
        std::string copy = text;
        tokenizer.SetText(copy.data(), true);
        char buffer[3] = {'#', '#', '#'};
        int type = 0;
        EXPECT_GT(tokenizer.NextToken(2, buffer, &type, nullptr), 0);
        EXPECT_EQ(std::string(buffer), "\r");
        EXPECT_EQ(buffer[2], '#');
    }
}

TEST(Tokenizer, EmptyTextAndReset) {
    CTokenizer tokenizer(GetMainTokenTable(), nullptr);
    std::string empty;
    tokenizer.SetText(empty.data(), false);
    EXPECT_FALSE(tokenizer.HasMoreTokens());
    std::string blanks = "  \t ";
    tokenizer.SetText(blanks.data(), false);
    EXPECT_FALSE(tokenizer.HasMoreTokens());

    std::string text = "(one two";
    auto first = Tokens(tokenizer, text);
    tokenizer.Reset();
    std::vector<Token> again;
    char buffer[100];
    int type = 0;
    while (tokenizer.HasMoreTokens() && tokenizer.NextToken(sizeof buffer, buffer, &type, nullptr) > 0)
        again.push_back({buffer, type, "", 0});
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again[0].text, "{");
}

// A cut row makes no token: the longest shorter match of the other rows
// stands, also one of a row whose own longest match is longer than that.
TEST(Tokenizer, CutRowGivesTheLongestShorterMatch) {
    static const CTokenPattern cut[] = {
        {"[a-z]+!", "cut", ttCutLast},
        {"xy!!", "long", ttOther},
        {nullptr, nullptr, 0},
    };
    CTokenizer tokenizer(GetMainTokenTable(), cut);
    struct Case {
        const char* name;
        const char* input;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"the cut match yields the word", "abc!", {"abc", "!"}},
        {"a longer ordinary match wins over the cut", "xy!!", {"xy!!"}},
        {"no cut row matches", "abc def", {"abc", "def"}},
        {"the cut row applies again after the cut", "ab! cd!", {"ab", "!", "cd", "!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.input;
        std::vector<std::string> texts;
        for (const Token& t : Tokens(tokenizer, text)) {
            texts.push_back(t.text);
            EXPECT_NE(t.type, ttCutLast);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(Tokenizer, SpellingTableKeepsGluedWords) {
    CTokenizer tokenizer(GetSpellingTokenTable(), nullptr);
    std::string text = "word#tail";
    const auto tokens = Tokens(tokenizer, text);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].type, ttWord);
    EXPECT_EQ(tokens[0].name, "Wyraz+Int");
}

// The matchers run a table compiled from each row's automaton: every row of
// every table must find the same longest and shorter matches as the
// automaton itself, on texts that reach sets, ranges, complements and bytes
// above 127.
TEST(TokenMatcher, AgreesWithItsAutomaton) {
    struct Text {
        const char* name;
        const char* text;  // UTF-8
    };
    const Text texts[] = {
        {"word", "Zażółć gęślą jaźń."},
        {"number with a full stop", "12.05.2024 r."},
        {"grouped number and money", "1 234,50 zł"},
        {"time", "12:30 am"},
        {"e-mail", "jan.kowalski@poczta.pl, x"},
        {"web address", "http://www.example.com/a?b=c"},
        {"hyphens", "biało-czerwony--flaga"},
        {"punctuation", "?!... \"(x)\""},
        {"blanks and a tab", " \t  x"},
        {"telephone", "(22) 555-12-34"},
        {"empty", ""},
    };
    const CTokenPattern* tables[] = {GetMainTokenTable(), GetSpellingTokenTable(), GetEnglishTokenTable(),
                                     GetPolishTokenTable()};
    for (const CTokenPattern* table : tables)
        for (const CTokenPattern* row = table; row->pattern != nullptr; ++row) {
            const CTokenMatcher matcher(*row);
            const CAutomaton automaton(row->pattern);
            for (const Text& t : texts) {
                SCOPED_TRACE(std::string(row->name) + ": " + t.name);
                const std::string text = platform::FromUtf8(t.text);
                for (size_t at = 0; at <= text.size(); ++at) {
                    std::vector<int> ends;
                    const bool matched = automaton.Match(text.c_str() + at, ends) != FALSE;
                    int length = -1;
                    EXPECT_EQ(matcher.MatchLength(text.c_str() + at, &length), matched);
                    EXPECT_EQ(length, matched ? ends.back() : 0);
                    const int limit = matched ? ends.back() : 3;
                    int below = -1;
                    int expected = 0;
                    for (int end : ends)
                        if (end < limit && end > expected)
                            expected = end;
                    EXPECT_EQ(matcher.MatchLengthBelow(text.c_str() + at, limit, &below), expected > 0);
                    EXPECT_EQ(below, expected);
                    const unsigned char first = static_cast<unsigned char>(text[at]);
                    EXPECT_EQ(matcher.CanStartWith(first),
                              automaton.GetStateCount() > 0 && automaton.GetState(0)->NextState(first) != nullptr);
                }
            }
        }
}


// The tokenizer runs all rows at once; the same text cut row by row with the
// matchers alone (longest match, earliest row on ties, cut rows giving way)
// must give the same tokens.
std::vector<Token> TokensRowByRow(const std::vector<const CTokenPattern*>& tables, const std::string& prepared) {
    std::vector<std::unique_ptr<CTokenMatcher>> matchers;
    for (const CTokenPattern* table : tables)
        for (const CTokenPattern* row = table; row->pattern != nullptr; ++row)
            matchers.push_back(std::make_unique<CTokenMatcher>(*row));
    std::vector<Token> out;
    const char* text = prepared.c_str();
    size_t position = 0;
    for (;;) {
        int blank = 0;
        if (matchers.back()->MatchLength(text + position, &blank))
            position += static_cast<size_t>(blank);
        const char* at = text + position;
        if (at[0] == 0)
            break;
        if (at[0] == '\n' || (at[0] == '\r' && at[1] == '\n')) {
            const int length = at[0] == '\n' ? 1 : 2;
            out.push_back({"\r\n", ttPunctuation, "NL", length});
            position += static_cast<size_t>(length);
            continue;
        }
        int best = -1;
        int bestLength = 0;
        for (size_t i = 0; i < matchers.size(); ++i) {
            int length = 0;
            if (matchers[i]->MatchLength(at, &length) && length > bestLength) {
                best = static_cast<int>(i);
                bestLength = length;
            }
        }
        if (best >= 0 && matchers[static_cast<size_t>(best)]->GetType() == ttCutLast) {
            const int limit = bestLength;
            best = -1;
            bestLength = 0;
            for (size_t i = 0; i < matchers.size(); ++i) {
                int length = 0;
                if (matchers[i]->GetType() != ttCutLast && matchers[i]->MatchLengthBelow(at, limit, &length) &&
                    length > bestLength) {
                    best = static_cast<int>(i);
                    bestLength = length;
                }
            }
        }
        if (best < 0)
            break;
        position += static_cast<size_t>(bestLength);
        if (best == static_cast<int>(matchers.size()) - 1)
            continue;
        const CTokenMatcher& m = *matchers[static_cast<size_t>(best)];
        out.push_back({std::string(at, static_cast<size_t>(bestLength)), m.GetType(), m.GetName().GetString(), bestLength});
    }
    return out;
}

TEST(Tokenizer, AllRowsAtOnceCutAsRowByRow) {
    struct Tables {
        const char* name;
        const CTokenPattern* language;
    };
    const Tables tables[] = {
        {"main table alone", nullptr},
        {"English", GetEnglishTokenTable()},
        {"Polish", GetPolishTokenTable()},
        {"spelling", GetSpellingTokenTable()},
    };
    const char* texts[] = {
        "Dr. Smith paid $1,234.50 on 12.05.2024 at 10:30 am (see www.example.com/a?b=c).",
        "Zażółć gęślą jaźń: 3 1/2 kg, tel. (22) 555-12-34, jan.kowalski@poczta.pl!",
        "He's the 21st; it's 5 p.m. -- well... \"quoted\" 'single' {braces} [x]",
        "ftp://files.example.org/x.tar.gz 00-950 Warszawa, ul. Długa 5/7 m. 3",
        "biało-czerwony, e-mail, 1990-2000 r., ok.  tab\there\r\nnext line\nlast",
        "A.B.C. U.S.A. 3rd 1st 2nd 4th 10.5% 1 000 000 zł 12,5 mln",
        "It was 1990. Then 5. And 12.05. or 3.5. Mr. X. St. Paul's.",
    };
    for (const Tables& t : tables) {
        CTokenizer tokenizer(GetMainTokenTable(), t.language);
        std::vector<const CTokenPattern*> list;
        if (t.language)
            list.push_back(t.language);
        list.push_back(GetMainTokenTable());
        for (const char* utf8 : texts) {
            SCOPED_TRACE(std::string(t.name) + ": " + utf8);
            std::string text = platform::FromUtf8(utf8);
            const std::vector<Token> tokens = Tokens(tokenizer, text);
            // Tokens() prepared the text in place.
            const std::vector<Token> expected = TokensRowByRow(list, text);
            ASSERT_EQ(tokens.size(), expected.size());
            for (size_t i = 0; i < tokens.size(); ++i) {
                EXPECT_EQ(tokens[i].text, expected[i].text);
                EXPECT_EQ(tokens[i].type, expected[i].type);
                EXPECT_EQ(tokens[i].name, expected[i].name);
                EXPECT_EQ(tokens[i].length, expected[i].length);
            }
        }
    }
}

// The built-in tables come with the matchers the build compiled for them:
// each must be the matcher its row compiles to now, state by state and byte
// by byte; a table that differs from every built-in one has none.
TEST(TokenMatcher, CompiledTablesAreTheRowsCompiled) {
    const struct {
        const char* name;
        const CTokenPattern* table;
    } tables[] = {
        {"main", GetMainTokenTable()},
        {"spelling", GetSpellingTokenTable()},
        {"English", GetEnglishTokenTable()},
        {"Polish", GetPolishTokenTable()},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        const CCompiledTokenRow* compiled = FindCompiledTokenRows(t.table);
        ASSERT_NE(compiled, nullptr);
        for (const CTokenPattern* row = t.table; row->pattern != nullptr; ++row, ++compiled) {
            SCOPED_TRACE(row->name);
            const CTokenMatcher fresh(*row);
            const CTokenMatcher built(*row, *compiled);
            ASSERT_EQ(built.GetStateCount(), fresh.GetStateCount());
            ASSERT_EQ(built.GetClassCount(), fresh.GetClassCount());
            EXPECT_EQ(built.GetType(), fresh.GetType());
            for (int state = 0; state < fresh.GetStateCount(); ++state) {
                EXPECT_EQ(built.IsFinal(state), fresh.IsFinal(state));
                for (int c = 0; c < 256; ++c)
                    ASSERT_EQ(built.Step(state, static_cast<unsigned char>(c)), fresh.Step(state, static_cast<unsigned char>(c)))
                        << "state " << state << ", byte " << c;
            }
        }
        EXPECT_EQ(compiled->pattern, nullptr);
    }
    // Another table, or a built-in one with a row changed, is compiled anew.
    const CTokenPattern own[] = {{"[a-z]+", "WORD", ttWord}, {nullptr, nullptr, 0}};
    EXPECT_EQ(FindCompiledTokenRows(own), nullptr);
    std::vector<CTokenPattern> changed(GetEnglishTokenTable(),
                                       GetEnglishTokenTable() + GetTokenTableSize(GetEnglishTokenTable()) + 1);
    changed[3].type = ttOther;
    EXPECT_EQ(FindCompiledTokenRows(changed.data()), nullptr);
    changed.erase(changed.begin() + 3);
    EXPECT_EQ(FindCompiledTokenRows(changed.data()), nullptr);
}

}  // namespace

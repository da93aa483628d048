// Text as people paste it, through the translator objects of both
// directions on the built data: characters the code page lacks, addresses,
// paths, numbers of machines, markup and text in capitals come out whole.
#include "BilingualDictionaryFile.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "TranslationCallback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs a table of source texts through one translator per direction and checks the output, either
// as a whole line or as pieces that must occur in it. The fixture loads the dictionaries and both
// translators once for the table; Translate turns a row's UTF-8 into the code page, lets the
// translator hand its words to a LineWriter, and converts the joined line back. ForeignCharacters
// works from the source alone and lists what must still be found in the output. DataDir decides
// which built data is read, and without that data the test is skipped, not failed.
std::string DataDir()
{
    // A variable that is set but empty still counts, because getenv then returns a pointer that is
    // not null.
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        return env;
    return DATA_DIR;
}

// Joins the output words as the command-line translator writes a line: a
// space between words, none before closing punctuation or after an opening
// bracket or quotation mark.
class LineWriter : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        // With a null pointer no number is handed out and the count stays where it was. Otherwise
        // sentences are numbered 0, 1, 2 in the order they begin, and Take does not restart the
        // count.
        if (sentence)
            *sentence = m_sentences++;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    // Decides for each word, from the word itself and what came before it, whether a space goes in
    // front. What is remembered of earlier words sits in members, not locals, so a text that
    // arrives in several calls is still joined into one line with the right gaps.
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override
    {
        for (const CTextTokenEx& w : words) {
            const std::string text = w.text.str();
            // Passed over before anything is recorded, so an empty word adds no space and leaves
            // the flags of the word before it in force.
            if (text.empty() || text == "\r\n" || text == "\n")
                continue;
            // The words are in code page 1250, where byte 0x94 is the closing mark ”.
            // find_first_of gives 0 only when the first character is in the set, so "..." counts
            // as well. A token of another type that begins with one of these characters, say ".5",
            // still gets its space.
            bool closing = text.find_first_of(".,;:!?)]}%\x94") == 0 && w.type == 4;
            // Markup hugs what it marks: "<b>Zapisz</b>".
            const bool closingTag = w.type == 5 && text.compare(0, 2, "</") == 0;
            // A straight quotation mark opens and closes by turns within the line.
            const bool straightQuote = w.type == 4 && (text == "\"" || text == "'");
            // With no mark open, the first one keeps the space before it; with one open, the next
            // one closes and hugs the word on its left. Both kinds of mark share the one flag.
            if (straightQuote && m_quoteOpen)
                closing = true;
            // A space goes in only if the line has text, this word closes nothing and the word
            // before opened nothing. The last byte of the line is enough to tell an opening
            // bracket or 0x84, the low mark „ in code page 1250. Tags and straight marks need
            // flags, because their last character does not show whether they open or close. The
            // empty test comes first, as back() needs a character.
            if (!m_line.empty() && !closing && !closingTag && !m_openingTag && !m_openingQuote && m_line.back() != '(' &&
                m_line.back() != '[' && m_line.back() != '\x84')
                m_line += ' ';
            m_line += text;
            // Set only after the space was decided, so that the test above sees the word before.
            // The size check makes both index reads valid. "<b>" opens and takes the next word
            // without a space; "</b>" fails on its second character and "<br/>" on the one before
            // the last, so neither swallows the space after it.
            m_openingTag = w.type == 5 && text.size() > 1 && text[1] != '/' && text[text.size() - 2] != '/';
            // Has to be worked out before m_quoteOpen is turned over. After the turn it would hold
            // for closing marks instead, and the word after a quotation would lose its space.
            m_openingQuote = straightQuote && !m_quoteOpen;
            if (straightQuote)
                m_quoteOpen = !m_quoteOpen;
        }
    }
    // Hands over the line and leaves the writer empty, flags included, so that a quotation or tag
    // left open at the end of one text cannot change the spacing of the next.
    std::string Take()
    {
        m_openingTag = false;
        m_openingQuote = false;
        m_quoteOpen = false;
        return std::exchange(m_line, std::string());
    }

private:
    std::string m_line;
    int m_sentences = 0;
    bool m_openingTag = false;
    bool m_openingQuote = false;  // the last word opened a straight quotation
    bool m_quoteOpen = false;     // a straight quotation is open
};

// One text and what must come of it. With whole set, the first entry of expected is the exact
// output line; otherwise each entry is a piece to be found in it. A whole row needs that entry,
// since front() is called on the vector unchecked.
struct Row {
    bool englishToPolish;
    const char* source;                 // UTF-8; names the row
    bool whole;                         // expected is the whole output
    std::vector<const char*> expected;  // UTF-8
};

// The characters of a UTF-8 text that code page 1250 lacks.
std::vector<std::string> ForeignCharacters(const std::string& utf8)
{
    std::vector<std::string> out;
    const std::u16string wide = platform::Utf8ToUtf16(utf8);
    for (size_t i = 0; i < wide.size(); ++i) {
        // A character above U+FFFF takes two UTF-16 units, the first between 0xD800 and 0xDBFF: 😀
        // is U+1F600, stored as 0xD83D 0xDE00. The size test keeps a lone first half at the end
        // from being taken for a pair.
        const bool pair = i + 1 < wide.size() && wide[i] >= 0xD800 && wide[i] <= 0xDBFF;
        const std::u16string one = wide.substr(i, pair ? 2 : 1);
        // A pair goes in without a lookup, since code page 1250 holds nothing above U+FFFF. For a
        // single unit, a negative result means there is no byte for it. "Muñoz" thus gives only
        // "ñ", and "привет" gives six entries.
        if (pair || platform::CodePointToByte(wide[i]) < 0)
            out.push_back(platform::Utf16ToUtf8(one));
        // Steps over the second half of a pair; without this it would be looked up as a character
        // of its own.
        i += pair ? 1 : 0;
    }
    return out;
}

class PastedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both dictionaries are needed, as the table runs in both directions. GTEST_SKIP returns
        // from SetUp and the test body does not run, so Translate is not reached with the
        // translators still null.
        if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") || !std::filesystem::exists(DataDir() + "/Pol/Pol.tdf"))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
        // The order runs from the data to its users: the dictionary is registered, the pair is set
        // up, and then each translator is built on the same folder and initialised before it gets
        // a text.
        RegisterBilingualDictionary();
        const CString dir(DataDir().c_str());
        SetUpLanguagePair(dir, new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
        englishToPolish_ = std::make_unique<FstSndTrans>(dir);
        englishToPolish_->Init();
        polishToEnglish_ = std::make_unique<SndFstTrans>(dir);
        polishToEnglish_->Init();
    }
    // googletest calls this after a skip as well, when both pointers are null and reset does
    // nothing. The translators go before the pair is released, the reverse of SetUp.
    void TearDown() override
    {
        englishToPolish_.reset();
        polishToEnglish_.reset();
        ReleaseLanguagePair();
    }

    // Takes a row from UTF-8 to UTF-8 through the code page. A character the page lacks has to
    // survive both conversions and the translation between them.
    std::string Translate(const Row& row)
    {
        CTranslatorBase& translator = row.englishToPolish ? *englishToPolish_ : *polishToEnglish_;
        std::string cp = platform::FromUtf8(row.source);
        // The translator gets a writable buffer of its own. The range from begin to end leaves out
        // the string's terminator, so the closing zero is added by hand.
        std::vector<char> text(cp.begin(), cp.end());
        text.push_back('\0');
        // The writer is new for each row, while the translators are shared by all rows. The line
        // is taken after EndTranslation, so words handed over as late as that call would still be
        // in it.
        LineWriter writer;
        translator.BeginTranslation();
        translator.Translate(text.data(), &writer);
        translator.EndTranslation();
        return platform::ToUtf8(writer.Take());
    }

    std::unique_ptr<CTranslatorBase> englishToPolish_;
    std::unique_ptr<CTranslatorBase> polishToEnglish_;
};

TEST_F(PastedText, EveryClassComesThroughWholeInBothDirections)
{
    // Many kinds of text appear both alone and inside a sentence, since an emoji or a path by
    // itself has no words around it to be parsed with. Quotation marks follow the target language:
    // straight marks come out as „ and ” in Polish, and the Polish marks come out straight in
    // English. A row that is not whole pins down just the part it is about.
    const Row rows[] = {
        {true, "Muñoz", true, {"Muñoz"}},
        {true, "Muñoz is my friend.", true, {"Muñoz jest moim przyjacielem."}},
        {true, "São Paulo is big.", true, {"São Paulo jest duży."}},
        {true, "привет", true, {"привет"}},
        {true, "He said привет to me.", true, {"Powiedział mi привет."}},
        {true, "I live in 東京.", true, {"Mieszkam w 東京."}},
        {true, "東京", true, {"東京"}},
        {true, "The value of π is small.", true, {"Wartość π jest mała."}},
        {true, "π", true, {"π"}},
        {true, "It costs £5.", true, {"To kosztuje £5."}},
        {true, "£5", true, {"£5"}},
        {true, "The temperature fell to −5.", true, {"Temperatura spadła do −5."}},
        {true, "I like it 😀", false, {"😀", "Lubię"}},
        {true, "😀", true, {"😀"}},
        {true, "Zoë reads a book.", true, {"Zoë czyta książkę."}},
        {true, "Visit https://www.example.com/products?id=42&lang=en today.", true, {"Odwiedź https://www.example.com/products?id=42&lang=en dzisiaj."}},
        {true, "https://www.example.com/products?id=42&lang=en", true, {"https://www.example.com/products?id=42&lang=en"}},
        {true, "See http://localhost:8080/index.html now.", true, {"Zobacz http://localhost:8080/index.html teraz."}},
        {true, "Go to www.example.org/docs first.", false, {"www.example.org/docs"}},
        {true, "Write to anna.kowalska@example.com please.", false, {"Napisz do anna.kowalska@example.com"}},
        {true, "anna.kowalska@example.com", true, {"anna.kowalska@example.com"}},
        {true, "Open C:\\Users\\Anna\\report.docx now.", true, {"Otwórz C:\\Users\\Anna\\report.docx teraz."}},
        {true, "C:\\Users\\Anna\\report.docx", true, {"C:\\Users\\Anna\\report.docx"}},
        {true, "The file is in /usr/share/doc today.", true, {"Plik jest w /usr/share/doc dzisiaj."}},
        {true, "/usr/share/doc", true, {"/usr/share/doc"}},
        {true, "Version 2.0.1 is ready.", false, {"Wersja 2.0.1 jest"}},
        {true, "2.0.1", true, {"2.0.1"}},
        {true, "The server is at 192.168.0.1 now.", false, {"192.168.0.1"}},
        {true, "It happened on 2026-12-18.", false, {"2026-12-18."}},
        {true, "2026-12-18", true, {"2026-12-18"}},
        {true, "The time was 2:05:30.", true, {"Czas był 2:05:30."}},
        {true, "2:05:30", true, {"2:05:30"}},
        {true, "The temperature is -5 degrees.", false, {"Temperatura", "-5 stopni"}},
        {true, "-5", true, {"-5"}},
        {true, "Read pages 5-10 tonight.", false, {"5-10"}},
        {true, "Follow #climate and @nasa.", false, {"#climate i @nasa."}},
        {true, "#climate", true, {"#climate"}},
        {true, "@nasa", true, {"@nasa"}},
        {true, "I like C++.", true, {"Lubię C++."}},
        {true, "C++", true, {"C++"}},
        {true, "I write C# code.", false, {"Piszę C#"}},
        {true, "Call getUserName2 now.", false, {"getUserName2"}},
        {true, "She bought an iPhone yesterday.", true, {"Kupiła iPhone wczoraj."}},
        {true, "Click <b>Save</b> now.", false, {"<b>", "</b>", "teraz"}},
        // A control's label after a verb of pointing stays as written, and
        // the verb is the order.
        {true, "Click Save to keep the file.", false, {"Kliknij Save", "plik"}},
        {true, "Then press Enter to continue.", false, {"naciśnij Enter"}},
        {true, "Select Open from the menu.", false, {"Wybierz Open z menu"}},
        {true, "<b>Save</b>", false, {"<b>", "</b>"}},
        {true, "<b>Save</b> the file.", true, {"<b>Zapisz</b> plik."}},
        {true, "<p>The cat sleeps.</p>", true, {"<p>Kot śpi.</p>"}},
        {true, "<p>Hello world.</p>", false, {"<p>", "</p>", "świat"}},
        {true, "<br/>", true, {"<br/>"}},
        {true, "He said \"I am tired\".", true, {"Powiedział „jestem zmęczony”."}},
        {true, "PLEASE CALL ME AS SOON AS YOU GET HOME.", false, {"PROSZĘ, ZADZWOŃ DO MNIE", "DO DOMU."}},
        {true, "HELP ME.", true, {"POMÓŻ MI."}},
        {true, "I LOVE MY DOG.", true, {"KOCHAM SWOJEGO PSA."}},
        {true, "Government Announces New Tax Rules For Small Businesses", false, {"Rząd ogłasza nowe", "dla małych"}},
        {true, "Scientists Find Water On Mars", false, {"Naukowcy znajdują wodę"}},
        {true, "Call Anna now.", true, {"Zadzwoń do Anny teraz."}},
        {true, "• Call the bank", true, {"• Zadzwoń do banku"}},
        {true, "1. Open the file.", true, {"1. Otwórz plik."}},
        {true, "Go to Room 101.", true, {"Pójdź do Pokoju 101."}},
        // A date with its month cut short or its day as an ordinal is still
        // written day first with the month in the genitive.
        {true, "It starts on Dec. 5th.", false, {"5 grudnia."}},
        {true, "The concert is on Sept. 21st.", true, {"Koncert jest 21 września."}},
        {true, "We met on 3rd March.", false, {"3 marca."}},
        {true, "The shop opens on Friday, May 1st.", false, {"w piątek, 1 maja."}},
        {true, "The release is on 2026-12-18.", true, {"Wydanie jest 2026-12-18."}},
        // The noun before a version number is the subject the verb agrees with.
        {true, "Version 2.0.1 was released yesterday.", false, {"Wersja 2.0.1 została"}},
        // A verb opening a sentence before a quoted label is the imperative.
        {true, "Click \"OK\".", true, {"Kliknij „OK”."}},
        {true, "Press \"Enter\" to continue.", false, {"Naciśnij „"}},
        // An amount of units after "be" is what the noun comes to.
        {true, "The price is 20 dollars.", true, {"Cena wynosi 20 dolarów."}},
        {true, "The distance was 5 kilometres.", true, {"Odległość wynosiła 5 kilometrów."}},
        // A unit in a rarer sense of its noun ("degree" is first a grade), and a negative amount.
        {true, "The temperature is -5 degrees.", true, {"Temperatura wynosi -5 stopni."}},
        {true, "The angle is 90 degrees.", true, {"Kąt wynosi 90 stopni."}},
        {true, "This is <i>very</i> important.", true, {"To jest <i>bardzo</i> ważne."}},
        {true, "See <a href=\"x.html\">the report</a> today.", true,
         {"Zobacz <a href=\"x.html\">raport</a> dzisiaj."}},
        {true, "The meeting is in Room 12 today.", false, {"w Pokoju 12"}},
        {false, "Muñoz jest moim przyjacielem.", true, {"Muñoz is my friend."}},
        {false, "Muñoz", true, {"Muñoz"}},
        // A foreign name that Polish leaves undeclined is no vocative of a
        // Polish one ("Paula", "Porta"); a declined one still loses its ending.
        {false, "Muñoz mieszka w São Paulo.", true, {"Muñoz lives in São Paulo."}},
        {false, "Byłem w Porto.", true, {"I was in Porto."}},
        {false, "Rozmawiałem z Romneyem.", true, {"I talked with Romney."}},
        {false, "Mieszkam w 東京.", true, {"I live in 東京."}},
        {false, "Powiedział привет.", true, {"He said привет."}},
        {false, "Kosztuje £5.", true, {"It costs £5."}},
        {false, "Temperatura spadła do −5.", true, {"The temperature fell to −5."}},
        {false, "Lubię to 😀", true, {"I like it 😀"}},
        {false, "Otwórz https://www.example.com/produkty?id=42 teraz.", true, {"Open https://www.example.com/produkty?id=42 now."}},
        {false, "https://www.example.com/produkty?id=42", true, {"https://www.example.com/produkty?id=42"}},
        {false, "Napisz na anna.kowalska@example.com jutro.", false, {"anna.kowalska@example.com tomorrow."}},
        {false, "Otwórz C:\\Users\\Anna\\raport.docx teraz.", true, {"Open C:\\Users\\Anna\\raport.docx now."}},
        {false, "Plik jest w /usr/share/doc teraz.", true, {"The file is in /usr/share/doc now."}},
        {false, "Wersja 2.0.1 jest gotowa.", false, {"2.0.1 is ready."}},
        {false, "2.0.1", true, {"2.0.1"}},
        {false, "To się stało 2026-12-18.", false, {"2026-12-18."}},
        {false, "Była godzina 2:05:30.", false, {"2:05:30."}},
        {false, "Temperatura wynosi -5 stopni.", false, {"The temperature", "-5 degrees."}},
        {false, "Przeczytaj strony 5-10.", false, {"Read", "5-10."}},
        {false, "Obserwuj #klimat i @nasa.", false, {"#klimat and @nasa."}},
        {false, "Lubię C++.", true, {"I like C++."}},
        {false, "Kliknij <b>Zapisz</b> teraz.", false, {"Click <b>Save</b> now."}},
        {false, "<i>Kot</i> śpi.", true, {"<i>The cat</i> sleeps."}},
        {false, "<p>Dzień dobry.</p>", false, {"<p>", "</p>", "Good morning."}},
        {false, "ZADZWOŃ DO MNIE W PIĄTEK PO POŁUDNIU.", true, {"CALL ME ON FRIDAY IN THE AFTERNOON."}},
        {false, "MAM PSA.", true, {"I HAVE A DOG."}},
        {false, "Kot śpi.", true, {"The cat sleeps."}},
        // A quoted clause after a verb of saying is translated whole inside its
        // marks, the added subject with it, opening with a capital; a quoted
        // word or title keeps its marks around its translation.
        {false, "Powiedział: \"Nie przyjdę jutro\".", true, {"He said: \"I won't come tomorrow\"."}},
        {false, "Powiedział: „Nie przyjdę jutro”.", true, {"He said: \"I won't come tomorrow\"."}},
        {false, "Powiedział „Nie przyjdę jutro”.", true, {"He said \"I won't come tomorrow\"."}},
        {false, "Anna odpowiedziała: „Jutro przyjdzie Jan”.", true, {"Anna answered: \"John will come tomorrow\"."}},
        {false, "„Nie przyjdę” – powiedział.", false, {"\"I won't come\""}},
        {false, "Kliknij „Zapisz”.", true, {"Click \"Save\"."}},
        {false, "Wybierz „Zapisz jako” z menu.", false, {"Choose \"Save as\""}},
        {false, "Kliknij „Nowy plik”, aby zacząć.", false, {"Click \"New file\""}},
        {false, "Otwórz menu „Plik”.", false, {"menu \"File\"."}},
        {false, "Napisz \"tak\" albo \"nie\".", false, {"Write \"", "\" or \""}},
        {false, "• Zadzwoń do banku", false, {"• Call a bank"}},
        {false, "1. Otwórz plik.", true, {"1. Open a file."}},
        {false, "POMÓŻ MI.", true, {"HELP ME."}},
        {false, "To jest <i>bardzo</i> ważne.", true, {"It's <i>very</i> important."}},
        {false, "W 2. rundzie wygrał.", false, {"2nd round"}},
        {false, "Żółw je sałatę.", false, {"eats"}},
        {false, "Ten serwer ma adres 192.168.0.1.", false, {"192.168.0.1."}},
        {false, "Moja siostra czyta książkę 😀", true, {"My sister reads a book 😀"}},
        {false, "Proszę podać numer 12.", true, {"Please give the number 12."}},
        {false, "Mam 12. Ty masz 5.", true, {"I have 12. You have 5."}},
        {false, "PROSZĘ ZADZWOŃ DO MNIE NA PIĄTEK PO POŁUDNIU.", false, {"PLEASE CALL ME"}},
        {false, "Dziękuję za pomoc. Pozdrawiam serdecznie, Anna", false, {"Best regards, Anna"}},
        {false, "W załączniku przesyłam umowę.", true, {"Please find the contract attached."}},
        {false, "JAN KOWALSKI MIESZKA W KRAKOWIE.", false, {"LIVES IN CRACOW."}},
        {false, "MIESZKAM W NOWYM JORKU.", true, {"I LIVE IN NEW YORK."}},
        {false, "Nowy Rząd Ogłasza Plan Budowy Dróg", false, {"The New Government Announces the Plan of the Construction of Roads"}},
        {false, "Naukowcy Odkryli Wodę Na Marsie", false, {"Scientists Discovered Water on"}},
    };
    for (const Row& row : rows) {
        // The checks below are the same lines for all rows, so the source in the trace is what
        // tells which row failed.
        SCOPED_TRACE(row.source);
        const std::string out = Translate(row);
        if (row.whole) {
            EXPECT_EQ(out, row.expected.front());
        } else {
            for (const char* piece : row.expected)
                EXPECT_NE(out.find(piece), std::string::npos) << "'" << piece << "' missing from: " << out;
        }
        // Whatever else happens, no character the code page lacks is lost.
        for (const std::string& c : ForeignCharacters(row.source))
            EXPECT_NE(out.find(c), std::string::npos) << "'" << c << "' lost from: " << out;
    }
}

}  // namespace

// The tokenizer's constant pattern tables: the main table, the spelling
// table and the English and Polish abbreviation tables. Row order matters:
// on equal lengths the earlier row wins.
#include "Tokenizer.h"

#include "CodePage.h"

#include <deque>
#include <string>
#include <vector>

namespace {

// A table under construction; the strings live as long as the program.
class TableBuilder {
public:
    void Add(const std::string& pattern, const std::string& name, int type) {
        m_strings.push_back(pattern);
        const char* p = m_strings.back().c_str();
        m_strings.push_back(name);
        const char* n = m_strings.back().c_str();
        m_rows.push_back({p, n, type});
    }
    const CTokenPattern* Finish() {
        m_rows.push_back({nullptr, nullptr, 0});
        return m_rows.data();
    }

private:
    std::deque<std::string> m_strings;  // stable addresses
    std::vector<CTokenPattern> m_rows;
};

std::string Cp(const char* utf8) { return CP1250(utf8); }

// The start byte of a letter's mark and the digit bytes of every mark
// (CodePage.h).
std::string Marks() {
    std::string m(1, static_cast<char>(platform::kMarkStart));
    for (unsigned char d : platform::kMarkDigits)
        m += static_cast<char>(d);
    return m;
}

// One symbol's mark.
std::string SymbolMark() { return std::string(1, static_cast<char>(platform::kSymbolMarkStart)) + "[" + Marks().substr(1) + "]+"; }

// Building blocks of the main table.
struct Blocks {
    std::string D = "[0-9]";
    std::string B = "[\\ \\\t\\\n\\\r]";
    // The letters, and the bytes of the marks that carry characters the code
    // page lacks: a marked character stays inside its word.
    std::string letters = Cp("ąćęłńóśżźĄĆĘŁŃÓŚŻŹäöüÄÖÜßŔŕÂâÉéČčËëÎîÔôŮůŰűÇçă") + Marks();
    std::string polish = Cp("ąćęłńóśżźĄĆĘŁŃÓŚŻŹ");
    std::string W = "[a-zA-Z_'" + letters + "]";
    std::string H = "[a-zA-Z_" + letters + "\\-0-9]";
    std::string P = "[a-zA-Z_" + letters + "\\-0-9/]";
    std::string U = "[A-Z" + Cp("ĄĆĘŁŃÓŚŻŹÄÖÜŔÂÉČËÎÔŮŰÇ") + "]";
    std::string S = "(" + B + "+|({" + B + "+}\\-{" + B + "+}))";
    std::string T = "{((\\({\\+}[0-9\\-]+\\))|((\\+|(0\\-))" + D + "+)){" + B + "+}}";
    std::string DD = "(" + D + D + ")";
    std::string DDD = "(" + D + D + D + ")";
    std::string DDDD = "(" + D + D + D + D + ")";
    // Punctuation characters of row 75, written for a set.
    std::string punct = ".!?,;:\\-\"" + Cp("„˝“”") + "`'\\(\\)\\[\\]" + Cp("«»");
};

void AddMainRows(TableBuilder& t, bool spelling) {
    const Blocks b;
    const std::string& D = b.D;
    const std::string& B = b.B;
    const std::string& W = b.W;
    const std::string& H = b.H;
    const std::string& P = b.P;
    const std::string& U = b.U;
    const std::string& S = b.S;
    const std::string& T = b.T;
    const std::string sl = B + "*/" + B + "*";
    const std::string dt = B + "*." + B + "*";
    // Dates.
    t.Add(b.DDDD + sl + b.DD + sl + b.DD, "data", ttDate);
    t.Add(b.DDDD + dt + b.DD + dt + b.DD, "data", ttDate);
    t.Add(b.DD + sl + b.DD + sl + b.DDDD, "data", ttDate);
    t.Add(b.DD + dt + b.DD + dt + b.DDDD, "data", ttDate);
    t.Add(b.DD + sl + b.DD + sl + b.DD, "data", ttDate);
    t.Add(b.DD + dt + b.DD + dt + b.DD, "data", ttDate);
    t.Add("'" + b.DD, "data", ttDate);
    // Times.
    // Each alternative in its own group: the automaton mis-compiles an
    // ungrouped alternation of set-led sequences inside an optional part.
    const std::string ampm = "(([aA].[mM].)|([pP].[mM].))";
    t.Add("(" + b.DD + "|" + D + "):" + b.DD + "{" + B + "*" + ampm + "}", "godzina1", ttTime);
    t.Add("(" + b.DD + "|" + D + ")." + b.DD + B + "*" + ampm, "godzina2", ttTime);
    t.Add(D + "+" + B + "*" + ampm, "godzina3", ttTime);
    // Postal code and telephones.
    t.Add("[A-Z][A-Z]{" + S + "}" + b.DD + S + b.DDD, "Kod pocztowy", ttPostalCode);
    t.Add(T + b.DDD + S + b.DD + S + b.DD, "Telefon1", ttTelephone);
    t.Add(T + b.DD + S + b.DDD + S + b.DD, "Telefon2", ttTelephone);
    t.Add(T + b.DD + S + b.DD + S + b.DDD, "Telefon3", ttTelephone);
    t.Add(T + b.DD + S + b.DD + S + b.DD, "Telefon4", ttTelephone);
    t.Add(T + b.DDD + S + b.DDDD, "Telefon5", ttTelephone);
    t.Add(b.DDD + S + b.DDD + S + b.DDDD, "Telefon6", ttTelephone);
    // Amounts of money.
    const std::string groups = "(,(" + D + D + D + "))*{." + D + "+}";
    t.Add("$(\\ )*[1-9]" + groups, "Kwota1 usd", ttMoney);
    t.Add("$(\\ )*([1-9]" + D + ")" + groups, "Kwota2 usd", ttMoney);
    t.Add("$(\\ )*([1-9]" + D + D + ")" + groups, "Kwota3 usd", ttMoney);
    const char* currencies[3][2] = {{"[Pp][Ll][Nn]", "PLN"}, {"[Uu][Ss][Dd]", "USD"}, {"[Dd][Ee][Mm]", "DEM"}};
    for (const auto& c : currencies) {
        const std::string cur = c[0];
        const std::string code = c[1];
        t.Add(D + "+{." + D + "+}(\\ )*" + cur, code == "PLN" ? "Kwota PLN" : "Kwota1 " + code, ttMoney);
        t.Add("[1-9]" + groups + "(\\ )*" + cur, "Kwota1 " + code, ttMoney);
        t.Add("([1-9]" + D + ")" + groups + "(\\ )*" + cur, "Kwota2 " + code, ttMoney);
        t.Add("([1-9]" + D + D + ")" + groups + "(\\ )*" + cur, "Kwota3 " + code, ttMoney);
    }
    // E-mail, web and file addresses.
    t.Add(P + "+(." + P + "+)*@" + H + "+(." + H + "+)+", "email", ttEmail);
    const std::string path = "{" + P + "+(." + P + "+)*}";
    t.Add("http://" + H + "+(." + H + "+)+" + path, "WWW1", ttWebAddress);
    t.Add("www(." + H + "+)+" + path, "WWW2", ttWebAddress);
    const char* domains[] = {".edu", ".com", ".net", ".org", ".gov", ".pl"};
    for (int i = 0; i < 6; ++i)
        t.Add(H + "+(." + H + "+)+" + domains[i] + P + "+(." + P + "+)*", "WWW" + std::to_string(3 + i),
              ttWebAddress);
    const char* files[7][2] = {{".com", "Plik COM"}, {".bat", "Plik BAT"}, {".zip", "Plik ZIP"},
                               {".ps", "Plik PS"},   {".pdf", "Plik PDF"}, {".txt", "Plik TXT"},
                               {".htm{l}", "Plik HTM(L)"}};
    for (const auto& f : files)
        t.Add("{[A-Za-z]:}{/|\\\\}(" + H + "+(." + H + "+)+[/|\\\\])+" + f[0], f[1], ttOther);
    t.Add("ftp://" + H + "+(." + H + "+)+" + path, "FTP1", ttFtpAddress);
    t.Add("ftp(." + H + "+)+" + path, "FTP2", ttFtpAddress);
    // Addresses as people paste them: the query, the port and the fragment
    // stay in the address, and a mark that ends the sentence after it does
    // not ("see https://example.com/a?id=42&x=1."). The pieces are apart from
    // the marks between them: the automaton takes a starred set greedily.
    const std::string url = "[a-zA-Z_" + b.letters + "0-9\\-/=&%#\\+\\~@$]";
    const std::string urlMarks = "[.,:;!?]";
    const std::string urlTail = url + "+(" + urlMarks + "+" + url + "+)*";
    t.Add("[hH][tT][tT][pP]{[sS]}://" + urlTail, "WWW9", ttWebAddress);
    t.Add("[fF][tT][pP]{[sS]}://" + urlTail, "FTP3", ttFtpAddress);
    t.Add("www." + urlTail, "WWW10", ttWebAddress);
    // File paths: "C:\\Users\\Anna\\report.docx", "/usr/share/doc", "\\\\server\\share".
    const std::string piece = "[a-zA-Z_" + b.letters + "0-9\\-\\~$]+(.[a-zA-Z_" + b.letters + "0-9\\-\\~$]+)*";
    t.Add("[A-Za-z]:(\\\\" + piece + ")+{\\\\}", "Plik", ttOther);
    t.Add("\\\\\\\\" + piece + "(\\\\" + piece + ")+", "Plik", ttOther);
    t.Add("{\\~}/" + piece + "(/" + piece + ")+{/}", "Plik", ttOther);
    // Dates and times as machines write them ("2026-12-18", "2:05:30").
    t.Add(b.DDDD + "\\-" + b.DD + "\\-" + b.DD, "data", ttDate);
    t.Add(b.DD + "\\-" + b.DD + "\\-" + b.DDDD, "data", ttDate);
    t.Add("(" + b.DD + "|" + D + "):" + b.DD + ":" + b.DD, "godzina4", ttTime);
    // A sign before a number ("-5", "+3.5"); a range of numbers ("5-10")
    // is one token, so that its second number does not take the hyphen.
    t.Add("[\\-\\+]" + D + "+{[.,]" + D + "+}", "Liczba ze znakiem", ttNumber);
    t.Add(D + "+(\\-" + D + "+)+", "Zakres", ttOther);
    // Hashtags and handles ("#climate", "@nasa").
    t.Add("[#@][a-zA-Z_" + b.letters + "0-9]+", "Znacznik", ttOther);
    // Names of languages with signs ("C++", "C#", "F#").
    t.Add("[A-Z]((\\+\\+)|#)", "Jezyk", ttOther);
    // Markup typed or pasted into the text ("<b>", "</p>", "<a href=...>",
    // "<br/>"): one token that passes through as written.
    t.Add("<{/}[a-zA-Z]([a-zA-Z0-9])*{" + B + "(~[<>])*}{/}>", "Znacznik HTML", ttDecoration);
    // Numbers.
    const std::string commaGroups = "(,(" + D + D + D + "))+{." + D + "+}";
    t.Add("[1-9]" + commaGroups, "Liczba1", ttGroupedNumber);
    t.Add("([1-9]" + D + ")" + commaGroups, "Liczba2", ttGroupedNumber);
    t.Add("([1-9]" + D + D + ")" + commaGroups, "Liczba3", ttGroupedNumber);
    const std::string dotGroups = "(.(" + D + D + D + "))+{," + D + "+}";
    t.Add("[1-9]" + dotGroups, "Liczba1", ttGroupedNumber);
    t.Add("([1-9]" + D + ")" + dotGroups, "Liczba2", ttGroupedNumber);
    t.Add("([1-9]" + D + D + ")" + dotGroups, "Liczba3", ttGroupedNumber);
    t.Add(D + "+(.|,)" + D + "+", "Liczba Dziesietna", ttGroupedNumber);
    t.Add(D + "+", "Liczba", ttNumber);
    const std::string spaceGroups = "(\\ (" + D + D + D + "))+{." + D + "+}";
    t.Add("[1-9]" + spaceGroups, "Liczba1", ttNumber);
    t.Add("([1-9]" + D + ")" + spaceGroups, "Liczba2", ttNumber);
    t.Add("([1-9]" + D + D + ")" + spaceGroups, "Liczba3", ttNumber);
    t.Add(D + "+(" + W + ")+", "Liczba z literami", ttNumber);
    t.Add(D + "+" + B + "*%", "Procent", ttNumber);
    t.Add("[IVXLCDM]([IVXLCDM])+", "Liczba rzymska", ttNumber);
    t.Add(D + "+.", "Liczba porz. arab.", ttNumber);
    t.Add("([IVXLCDM])+.", "Liczba porz. rzymska.", ttNumber);
    t.Add(D + "+/" + D + "+", Cp("Liczba ułamkowa"), ttFraction);
    // Version numbers and addresses of numbers ("2.0.1", "192.168.0.1");
    // after the numbers, so that a number grouped by full stops
    // ("1.234.567") stays a number.
    t.Add(D + "+(." + D + "+)(." + D + "+)+", "Wersja", ttOther);
    // Names with initials.
    t.Add("{" + U + W + "+\\ }" + U + "\\.\\ " + U + W + "+", Cp("{imię + }inicjał + nazwisko"), ttWord);
    t.Add(U + "\\.", Cp("inicjał"), ttWord);
    // Punctuation.
    t.Add("...", "Interpunkcja", ttPunctuation);
    t.Add("''", "Interpunkcja", ttPunctuation);
    t.Add("``", "Interpunkcja", ttPunctuation);
    t.Add("\\-\\-", "Interpunkcja", ttPunctuation);
    t.Add("<<", "Interpunkcja", ttPunctuation);
    t.Add(">>", "Interpunkcja", ttPunctuation);
    t.Add("[" + b.punct + "]", "Interpunkcja", ttPunctuation);
    // Numbers with words, words.
    t.Add(D + "+\\-(" + W + ")+\\-(" + W + ")+", "Liczba z literami", ttDoubleHyphenWord);
    t.Add(D + "+\\-(" + W + ")+", "Liczba z literami", ttHyphenWord);
    t.Add(W + "+\\-\\-" + W + "+\\-\\-" + W + "+", "Wyraz3", ttDoubleHyphenWord);
    t.Add(W + "+\\-" + W + "+\\-" + W + "+", "Wyraz3", ttDoubleHyphenWord);
    t.Add(W + "+\\-\\-" + W + "+", "Wyraz2", ttHyphenWord);
    t.Add(W + "+\\-" + W + "+", "Wyraz2", ttHyphenWord);
    t.Add(W + "+\\-", "Wyraz2", ttHyphenWord);
    t.Add(W + "+", "Wyraz", ttWord);
    // A run of letters and digits that holds a marked letter ("π2", "Zoë3")
    // is one word, which passes through as a name.
    // (The leading set leaves out the mark's start byte: the automaton takes
    // a starred set greedily.)
    const std::string WD = "[a-zA-Z_'" + b.letters + "0-9]";
    const std::string before = "[a-zA-Z_'" + b.letters.substr(0, b.letters.size() - Marks().size()) + Marks().substr(1) + "0-9]";
    t.Add(before + "*" + Marks().substr(0, 1) + WD + "*", "Obcy", ttWord);
    // A sign the code page lacks against a number ("£5", "−5", "5£") is one
    // token with it.
    t.Add("(" + SymbolMark() + ")+" + D + "+{[.,]" + D + "+}", "Obcy", ttWord);
    t.Add(D + "+{[.,]" + D + "+}(" + SymbolMark() + ")+", "Obcy", ttWord);
    if (spelling) {
        const std::string glue = ".!@\\~?#$%^\\*&,;:\\+=\\-\"" + Cp("„˝“”") + "`\\\\'/\\|\\(\\)\\[\\]<>\\{\\}" +
                                 Cp("«»");
        t.Add(W + "+(" + D + "+|[" + glue + "])[a-z]+", "Wyraz+Int", ttWord);
    }
    // Decorations and emoticons.
    t.Add("\\-\\-(\\-)+", "ozdobnik", ttDecoration);
    t.Add("=(=)+", "ozdobnik", ttDecoration);
    t.Add("\\*(\\*)+", "ozdobnik", ttDecoration);
    const char* faces[] = {":\\-(\\))+", ";\\-(\\))+", ";(\\))+", ":(\\))+",
                           ":\\-(P)+",   ":\\-(D)+",   ":\\-(\\()+", ":\\-(>)+"};
    for (const char* f : faces)
        t.Add(f, Cp("buźka"), ttDecoration);
    // Everything else.
    t.Add("[a-zA-Z" + b.polish + "0-9_]+", "Inne", ttOther);
    t.Add("~[.!?,;:\\-\"`'\\(\\)\\[\\]" + Cp("«»") + "a-zA-Z" + b.polish + "0-9\\ \\\t\\\n\\\r]+", "Inne2",
          ttDecoration);
    t.Add(B + "+", "Spacje", ttOther);
}

const CTokenPattern* BuildMain(bool spelling) {
    static std::deque<TableBuilder> keep;
    keep.emplace_back();
    AddMainRows(keep.back(), spelling);
    return keep.back().Finish();
}

const CTokenPattern* BuildEnglish() {
    static TableBuilder t;
    t.Add("[0-9]+st", "xx1st", ttEnglishOrdinal);
    t.Add("[0-9]+nd", "xx2nd", ttEnglishOrdinal);
    t.Add("[0-9]+rd", "xx3rd", ttEnglishOrdinal);
    t.Add("[0-9]+th", "xxxth", ttEnglishOrdinal);
    // An ordinal before a hyphen and a word ("19th-century", "21st-century")
    // is one word, as a number before one is.
    t.Add("[0-9]+((st)|(nd)|(rd)|(th))\\-[a-z]+", "xxxth-", ttHyphenWord);
    static const char* const abbreviations[] = {
        "admin", "Adm.", "cal.", "cm", "dm", "gen", "lit.", "ref.", "etc.", "esp.", "phot.", "Gen.", "h", "hr",
        "hon.", "etc", "R.A.", "Card.", "km", "Mr.", "Mrs.", "Ms.", "Jr.", "Dr.", "corp.", "Capt.", "sq.", "MD",
        "Lat.", "m", "min.", "Min.", "jr.", "ml", "mm", "AD", "CE", "nm", "e.g.", "vol.", "ca", "Op.", "B.C.",
        "sq.", "S", "N", "Pen.", "Lt", "Lieut", "cf.", "MP", "Rep.", "inf.", "prof.", "fig.", "masc.",
        "neut.", "fem.", "ed.", "reg.", "fig.", "R.", "Co.", "sec.", "serg.", "Sr", "sta.", "p.", "pp.", "Pvt.",
        "ar.", "d.", "Wed.", "St", "tab.", "tel.", "ph.", "temp.", "i.e.", "transl.", "Co.", "Soc.", "i.e.",
        "Str.", "b.", "ext.", "E", "alt.", "W", "est.", "estab.", "cf.", "zl.", "a.k.a.", "aka", "ob/gyn", "ops",
        "v.", "U.N", "U.S", "ltd.", "navig.", "no.", "abbr.", "abbrev.", "Aug.", "cm", "Sept.", "a.m", "p.m",
        "[Nn]o.T_NP", "mg"};
    for (const char* a : abbreviations) {
        const std::string p = a;
        std::string name = p;
        if (p == "cm")
            name = "cm.";
        else if (p == "a.m")
            name = "a.m.";
        else if (p == "p.m")
            name = "p.m.";
        else if (p == "[Nn]o.T_NP")
            name = "no.#";
        t.Add(p, name, ttOther);
    }
    // More abbreviations with a full stop that end no sentence.
    for (const char* a : {"Inc.", "Ltd.", "Corp.", "Bros.", "St.", "Mt.", "Ft.", "Sen.", "Gov.", "Rev.", "Sgt.",
                          "Col.", "Lt.", "Fr.", "Ave.", "Blvd.", "Rd.", "vs.", "approx.", "Prof.", "Messrs.", "No.", "Nos.", "nos."})
        t.Add(a, a, ttOther);
    // Months written short ("Dec. 5th"); not "Jan.", which is also a name
    // that may end a sentence.
    for (const char* a : {"Feb.", "Mar.", "Apr.", "Jun.", "Jul.", "Sep.", "Oct.", "Nov.", "Dec."})
        t.Add(a, a, ttOther);
    // Words with the accented letters of names that the main table's letters
    // lack ("Martínez", "Škoda", "Dvořák"): one word, not pieces.
    t.Add("[a-zA-Z_'" + Cp("ąćęłńóśżźĄĆĘŁŃÓŚŻŹäöüÄÖÜßŔŕÂâÉéČčËëÎîÔôŮůŰűÇçăáíúýšžřěňťďÁÍÚÝŠŽŘĚŇŤĎőŐşŞţŢĺĹľĽ") + Marks() + "]+",
          "Wyraz", ttWord);
    // Units of speed with a slash.
    for (const char* a : {"km/h", "m/s", "km/s"})
        t.Add(a, a, ttOther);
    // English writes no ordinal with a full stop: "in 2016." ends with a
    // number and a full stop.
    t.Add("[0-9]+.", "bez kropki", ttCutLast);
    // Abbreviations of capital initials ("U.S.", "U.K.", "D.C.") keep their
    // last full stop, which then ends no sentence.
    t.Add("[A-Z].[A-Z].([A-Z].)*", Cp("skrót"), ttOther);
    // A name with a number after a hyphen ("COVID-19", "Il-76s") is one word.
    t.Add("[A-Z]([a-zA-Z])*\\-[0-9]([0-9a-zA-Z])*", "Wyraz2", ttHyphenWord);
    // A prefix of time before a year or a decade ("mid-1990s", "pre-2000")
    // and a word of four or more hyphenated pieces ("state-of-the-art") are
    // one word each.
    t.Add("((mid)|(pre)|(post))\\-[0-9]+{s}", "Wyraz2", ttHyphenWord);
    t.Add("[a-zA-Z]+(\\-[a-zA-Z]+)(\\-[a-zA-Z]+)(\\-[a-zA-Z]+)+", "Wyraz4", ttDoubleHyphenWord);
    // Times with "am" or "pm" written without full stops.
    t.Add("(([0-9][0-9])|[0-9]):([0-9][0-9])[\\ ]*(([aA][mM])|([pP][mM]))", "godzina1", ttTime);
    return t.Finish();
}

const CTokenPattern* BuildPolish() {
    static TableBuilder t;
    static const char* const abbreviations[] = {
        "adm.", "b.z.", "c.o.", "cal.", "cdn.", "cm", "daw.", "dm.", "doc.", "dop.", "dosł.", "bież.", "dot.",
        "dyr.", "egz.", "etc.", "fot.", "gat.", "gen.", "godz.", "hab.", "hon.", "ilustr.", "Inst.", "inż.",
        "itd.", "itp.", "jedn.", "jez.", "jęz.", "k.k.", "kadm.", "kard.", "km.", "kol.", "kpr.", "kpt.", "ks.",
        "kw.", "lek.", "łac.", "m.b.", "m.in.", "mar.", "med.", "min.", "Min.", "mł.", "ml", "mm", "n.e.", "nm",
        "np.", "ob.", "obj.", "ok.", "op.", "p.n.e.", "p.o.", "p.p.m.", "n.p.m.", "par.", "pl.", "płd.", "płn.",
        "Płw.", "por.", "pos.", "pot.", "pow.", "poz.", "pp.", "ppor.", "prez.", "proc.", "prof.", "przen.", "pt.",
        "r.", "r.m.", "r.nij.", "r.ż.", "red.", "rej.", "ryc.", "rys.", "rz.", "S.C.", "sek.", "sierż.", "st.",
        "str.", "szer.", "sześc.", "Śl.", "śp.", "śr.", "św.", "tab.", "tabl.", "tel.", "temp.", "tj.", "tłum.",
        "tow.", "tys.", "tzn.", "tzw.", "ul.", "ur.", "wew.", "woj.", "wsch.", "ww.", "wys.", "zach.", "zał.",
        "zob.", "zł", "zw.", "zwł."};
    for (const char* a : abbreviations) {
        const std::string p = Cp(a);
        t.Add(p, p, ttOther);
    }
    // Units of speed with a slash ("km/h", "km/godz.") are one token, as in
    // English; the lexical stage gives them the English spelling.
    for (const char* a : {"km/h", "m/s", "km/s", "km/godz.", "km/godz"})
        t.Add(a, a, ttOther);
    // A name with a number after a hyphen ("COVID-19", "Ił-76", "F-16") is
    // one word; the hyphen would otherwise end a word before the number.
    t.Add("[A-Z" + Cp("ĄĆĘŁŃÓŚŻŹ") + "]([a-zA-Z" + Cp("ąćęłńóśżźĄĆĘŁŃÓŚŻŹ") + "])*\\-[0-9]([0-9a-zA-Z])*", "Wyraz2",
          ttHyphenWord);
    return t.Finish();
}

} // namespace

const CTokenPattern* GetMainTokenTable() {
    static const CTokenPattern* table = BuildMain(false);
    return table;
}

const CTokenPattern* GetSpellingTokenTable() {
    static const CTokenPattern* table = BuildMain(true);
    return table;
}

const CTokenPattern* GetEnglishTokenTable() {
    static const CTokenPattern* table = BuildEnglish();
    return table;
}

const CTokenPattern* GetPolishTokenTable() {
    static const CTokenPattern* table = BuildPolish();
    return table;
}

int GetTokenTableSize(const CTokenPattern* table) {
    int n = 0;
    while (table != nullptr && table[n].pattern != nullptr)
        ++n;
    return n;
}

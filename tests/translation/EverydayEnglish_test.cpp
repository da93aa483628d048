// Everyday English on the built data folder: greetings, thanks, apologies,
// directions, shopping, times and work mail, each translated whole as a
// Polish reader would accept it (the exact output of the translator).
#include "CodePage.h"
#include "FstSndTrans.h"
#include "TranslationCallback.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;

// Joins the output words as the batch translator writes a line: a blank
// before each word but closing punctuation.
class LineCollector : public translation_kit::Quiet {
public:
    // Works through the words in the order given and appends them to `line`, so the joined text
    // depends on that order. The unnamed int argument plays no part in the result. Nothing is
    // cleared on entry: a second call on the same collector continues the same line, with a blank
    // in between unless the punctuation rules below suppress it.
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override {
        for (const CTextTokenEx& w : words) {
            const std::string text = w.text.str();
            // Empty words and line breaks are dropped before the spacing rules run, so they add
            // neither text nor a stray blank. A break let through would end up inside `line` and
            // spoil the exact comparison with a one-line expected text.
            if (text.empty() || text == "\r\n" || text == "\n") continue;
            // Code page 1250 "\x94" closes a Polish quotation, "\x84" opens it.
            const bool closing = text.find_first_of(".,;:!?)]}%\x94") == 0 && w.type == 4;
            // A word counts as closing only if its first character is in the set and its type is
            // 4; with any other type it still gets a blank. The empty check must come first,
            // because back() on an empty string is undefined, and it also keeps the line from
            // starting with a blank. For example, "Przepraszam", a type 4 "," and "gdzie" give
            // "Przepraszam, gdzie": no blank before the comma, one after it. An opening bracket or
            // quotation mark suppresses the blank that would follow it.
            if (!line.empty() && !closing && line.back() != '(' && line.back() != '[' && line.back() != '\x84')
                line += ' ';
            line += text;
        }
    }
    // Stays in code page 1250 while it is being built, since the quotation marks tested above are
    // single bytes there but several bytes in UTF-8. Conversion therefore has to wait until the
    // line is complete.
    std::string line;  // code page 1250
};

class EverydayEnglishData : public translation_kit::EnglishPolishTest<FstSndTrans> {
protected:
    // Runs before the test body. GTEST_SKIP here returns from SetUp and keeps the body from
    // running, so a machine without the built dictionaries reports the test as skipped, not
    // failed. Such a run says nothing about the translations.
    void SetUp() override {
        if (!Load({"/Eng/Eng.phr", "/EngPol/EngPol.wrd"}))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
    }
    // Runs one sentence through the fixture's translator with a fresh collector, so no output text
    // carries over from the row before. The result is converted to UTF-8 to match the encoding of
    // the expected strings.
    std::string Translate(const char* english) {
        LineCollector collector;
        translation_kit::TranslateSentence(*m_translator, english, collector);
        return platform::ToUtf8(collector.line);
    }
};

// Both pointers refer to string literals, which live for the whole program, so rows can be copied
// freely.
struct Row {
    const char* english;
    const char* polish;  // UTF-8
};

TEST_F(EverydayEnglishData, EverydaySentencesTranslateAsSpoken) {
    const Row rows[] = {
        {"Good morning!", "Dzień dobry!"},
        {"Good afternoon!", "Dzień dobry!"},
        {"Good night.", "Dobranoc."},
        {"How are you?", "Jak się masz?"},
        {"How are you today?", "Jak się dziś masz?"},
        {"How are you today, John?", "Jak się dziś masz, John?"},
        {"How are you doing?", "Jak się masz?"},
        {"How are you, Anna?", "Jak się masz, Anna?"},
        {"Nice to meet you.", "Miło mi cię poznać."},
        {"Pleased to meet you.", "Miło mi cię poznać."},
        {"Thank you very much.", "Dziękuję bardzo."},
        {"Thank you.", "Dziękuję."},
        {"Thanks a lot.", "Wielkie dzięki."},
        {"Many thanks.", "Wielkie dzięki."},
        {"Excuse me.", "Przepraszam."},
        {"Excuse me, where is the station?", "Przepraszam, gdzie jest stacja?"},
        {"Excuse me, do you know the way?", "Przepraszam, znasz drogę?"},
        {"I'm sorry.", "Przykro mi."},
        {"I'm afraid I can't come.", "Obawiam się, że nie mogę przyjść."},
        {"I'm afraid not.", "Obawiam się, że nie."},
        {"I'm afraid so.", "Obawiam się, że tak."},
        {"I'm not afraid.", "Nie boję się."},
        {"First, let's check the facts.", "Po pierwsze, sprawdźmy fakty."},
        {"Best regards, Anna", "Pozdrawiam serdecznie, Anna"},
        {"Kind regards", "Z poważaniem"},
        {"Best wishes", "Najlepsze życzenia"},
        {"Please find attached the report.", "W załączeniu przesyłam raport."},
        {"Please find attached the invoice.", "W załączeniu przesyłam fakturę."},
        {"Please find the report attached.", "W załączeniu przesyłam raport."},
        {"Please find the invoice enclosed.", "W załączeniu przesyłam fakturę."},
        {"Please find the key.", "Proszę, znajdź klucz."},
        {"See you tomorrow.", "Do zobaczenia jutro."},
        {"See you soon!", "Do zobaczenia wkrótce!"},
        {"See you next week.", "Do zobaczenia w przyszłym tygodniu."},
        {"Have a nice day!", "Miłego dnia!"},
        {"Have a nice weekend!", "Miłego weekendu!"},
        {"Happy birthday!", "Wszystkiego najlepszego z okazji urodzin!"},
        {"Merry Christmas!", "Wesołych Świąt!"},
        {"Good luck!", "Powodzenia!"},
        {"Never mind.", "Nieważne."},
        {"Sorry to bother you.", "Przepraszam, że przeszkadzam."},
        {"Where is the bathroom?", "Gdzie jest łazienka?"},
        {"Where is the nearest bus stop?", "Gdzie jest najbliższy przystanek autobusowy?"},
        {"It is next to the bank.", "To jest obok banku."},
        {"The station is around the corner.", "Stacja jest za rogiem."},
        {"How much does it cost?", "Ile to kosztuje?"},
        {"I would like a coffee, please.", "Chciałbym kawę, proszę."},
        {"Do you speak English?", "Czy mówisz po angielsku?"},
        {"I don't understand.", "Nie rozumiem."},
        {"What time is it?", "Która jest godzina?"},
        {"The meeting is at ten o'clock.", "Spotkanie jest o dziesiątej."},
        {"The shop opens at nine o'clock.", "Sklep otwiera się o dziewiątej."},
        {"Let's meet on Monday.", "Spotkajmy się w poniedziałek."},
        {"Thank you for your email.", "Dziękuję za twojego e-maila."},
        {"Could you send me the file?", "Czy możesz mi wysłać plik?"},
        {"I have a question.", "Mam pytanie."},
        {"Of course.", "Oczywiście."},
        {"Don't worry.", "Nie martw się."},
        {"What is your name?", "Jak masz na imię?"},
        {"My name is Anna.", "Mam na imię Anna."},
        {"Where are you from?", "Skąd jesteś?"},
        {"I am from Poland.", "Jestem z Polski."},
        {"Can you help me?", "Czy możesz mi pomóc?"},
        {"I apologise for the delay.", "Przepraszam za zwłokę."},
        {"The shop is closed on Sundays.", "Sklep jest zamknięty w niedziele."},
        {"I'm looking for a pharmacy.", "Szukam apteki."},
        {"I need a doctor.", "Potrzebuję lekarza."},
        {"The train leaves at eight o'clock.", "Pociąg odjeżdża o ósmej."},
        {"The bill, please.", "Rachunek, proszę."},
        {"I would like to book a room.", "Chciałbym zarezerwować pokój."},
        {"Where can I buy a ticket?", "Gdzie mogę kupić bilet?"},
        {"The museum is closed today.", "Muzeum jest zamknięte dzisiaj."},
        {"I live in Warsaw.", "Mieszkam w Warszawie."},
        {"We are going to the cinema tonight.", "Idziemy do kina dziś wieczorem."},
        {"Call me tomorrow morning.", "Zadzwoń do mnie jutro rano."},
        {"I will send you the report tomorrow.", "Wyślę ci raport jutro."},
        {"Please call me back.", "Proszę, zadzwoń do mnie."},
        {"Call me as soon as you stop working.", "Zadzwoń do mnie, gdy tylko przestaniesz pracować."},
        {"Call me as soon as you get the letter.", "Zadzwoń do mnie, gdy tylko dostaniesz list."},
        {"Thank you for your help.", "Dziękuję za twoją pomoc."},
        {"It is raining.", "Pada."},
        {"I like this city.", "Lubię to miasto."},
        {"Where is the post office?", "Gdzie jest poczta?"},
        {"The hotel is near the station.", "Hotel jest blisko stacji."},
        {"I lost my keys.", "Straciłem swoje klucze."},
        {"Can I help you?", "Czy mogę ci pomóc?"},
        {"The price is too high.", "Cena jest zbyt wysoka."},
        {"Do you have a smaller size?", "Czy masz mniejszy rozmiar?"},
        {"I will take it.", "Wezmę to."},
        {"The list of names is on the table.", "Lista imion jest na stole."},
        {"We lost the connection.", "Straciliśmy połączenie."},
        {"She is a professional photographer.", "Ona jest profesjonalną fotografką."},
    };
    for (const Row& row : rows) {
        // Adds the English source to any failure in this iteration; EXPECT_EQ alone would show
        // only the two Polish texts.
        SCOPED_TRACE(row.english);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every
        // row that differs. The left side is a std::string, so the characters are compared, not
        // the pointers.
        EXPECT_EQ(Translate(row.english), row.polish);
    }
}

}  // namespace

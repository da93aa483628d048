// The texts of the web translator's commands and messages.
#include "WebCommands.h"

#include <QMessageBox>
#include <QPushButton>

// Holds the Polish texts of commands and messages as two lookups by id, and asks the program's
// yes/no questions. A command string carries a menu prompt, with "&" before its mnemonic letter,
// then a newline and the tool tip; callers cut out the half they need. Both lookups give an empty
// string for an id they do not list.
QString WebCommandString(UINT id)
{
    using namespace WebCmd;
    switch (id) {
    case Translate: return QStringLiteral("&Tłumacz tekst\nTłumacz tekst");
    case DictionaryHint: return QStringLiteral("Podpowiedź &słownikowa\nPodpowiedź słownikowa");
    case Stop: return QStringLiteral("&Zatrzymaj tłumaczenie\nPrzerwij tłumaczenie (Esc)");
    case Undo: return QStringLiteral("Cofnij / W&róć\nCofnij tłumaczenie (Ctrl+Z)");
    case Restore: return QStringLiteral("Przywróć tłumaczenie\nPrzywróć tłumaczenie (Ctrl+Z)");
    case Options: return QStringLiteral("&Opcje programu...\nOpcje programu (Ctrl+M)");
    case SiteList: return QStringLiteral("Lista otwartych witryn WWW\nLista otwartych witryn WWW");
    case UserDictionary: return QStringLiteral("Słownik &użytkownika...\nSłownik użytkownika (Ctrl+U)");
    case Help: return QStringLiteral("&Pomoc\nPomoc (F1)");
    case Exit: return QStringLiteral("&Wyjście\nWyjście z programu (Alt+F4)");
    // Exit and AppExit are separate command ids with one text, so a change to the wording belongs
    // in both.
    case AppExit: return QStringLiteral("&Wyjście\nWyjście z programu (Alt+F4)");
    case RestoreWindow: return QStringLiteral("Prz&ywróć\nPrzywróć okno programu");
    case LightMode: return QStringLiteral("Wersja \"odchudzona\"\nWersja \"odchudzona\" (Ctrl+L)");
    case FullMode: return QStringLiteral("Wersja pełna\nWersja pełna (Ctrl+F)");
    case WordChange: return QStringLiteral("Zamiana tłumaczenia\nZamiana tłumaczenia wyrazu");
    // About and Reset have ids but no entry here, so they come out empty too.
    default: return {};
    }
}

QString WebString(UINT id)
{
    switch (id) {
    case 101: return QStringLiteral("&About SK 3");
    case 102: return QStringLiteral("Skelvane 3");
    case 103: return QStringLiteral("SK 3");
    case 4516: return QStringLiteral("Błąd");
    // The %1 stands for the version and is left in the returned text; the caller fills it in with
    // arg().
    case 4525:
        return QStringLiteral("Aby w pełni wykorzystać wszystkie możliwości programu, \nnależy używać przeglądarki "
                              "Chromium w wersji %1 lub nowszej.\nCofanie i przywracanie tłumaczenia są wyłączone.");
    case 4522: return QStringLiteral("Czy na pewno chcesz zakończyć program?");
    // The caller puts the name of the key combination in place of %1, as the hot-key page of the
    // options does.
    case 4566: return QStringLiteral("Skrót \"%1\" jest już używany w systemie. Wybierz inny.");
    case 4583: return QStringLiteral("angielsko-polski");
    case 4584: return QStringLiteral("polsko-angielski");
    case 4585: return QStringLiteral("bez kontekstu");
    case 4605: return QStringLiteral("--- błąd formatu słownika ---");
    case 4606: return QStringLiteral("--- brak pliku słownika ---");
    case 5012: return QStringLiteral("Czy chcesz usunąć zaznaczone wyrazy?");
    case 5013: return QStringLiteral("Czy chcesz usunąć wszystkie wyrazy?");
    case 5014: return QStringLiteral("Dodaj wyraz");
    case 5015: return QStringLiteral("Edytuj wyraz");
    default: return {};
    }
}

// Shows the question modally and returns once it is answered. The buttons are added by hand with
// their own texts, so the answer is read by comparing the clicked button, not from the value of
// exec().
bool AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
    // Enter answers "Tak". Escape or closing the window counts as "Nie", the one button with the
    // No role, so the result is then false.
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

// The web translator's user-dictionary editor and entry dialog.
#include "WebUserDictDlg.h"

#include "BilingualDictionary31.h"
#include "CodePage.h"
#include "UserDict31.h"
#include "UserDictDlg31.h"
#include "UserDictManager31.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Text crosses between the engine's CString and Qt's QString through UTF-8 in both directions, so
// each label and each edited field in these dialogs goes through this pair.
QString FromEngine(const CString& text) { return QString::fromStdString(platform::ToUtf8(text.GetString())); }
CString ToEngine(const QString& text) { return CString(platform::FromUtf8(text.toStdString()).c_str()); }

}  // namespace

QString WebDictionaryInformation(const Edition31::CUserDictionary& dictionary)
{
    const int count = dictionary.CountHeadwords();
    // Only kUserDictEngPol is tested, so any other direction value is shown as Polish-English.
    const QString direction = dictionary.GetDirection() == Edition31::kUserDictEngPol ? QStringLiteral("angielsko-polski")
                                                                                     : QStringLiteral("polsko-angielski");
    const QString word = count == 1 ? QStringLiteral("hasło")
                         : (count >= 2 && count <= 4) ? QStringLiteral("hasła")
                                                      : QStringLiteral("haseł");
    return QStringLiteral("Słownik %1, %2 ").arg(direction).arg(count) + word;
}

QString WebContextName(int context)
{
    // The range test comes before the table lookup: 0 and 33 are looked up with GetDomainEntry,
    // while -1 or 34 give the "no context" text and never reach the table.
    if (context < 0 || context > 33) return QStringLiteral("bez kontekstu");
    return QString::fromStdString(platform::ToUtf8(Edition31::GetDomainEntry(context).polish));
}

// Fills the fields from the entry. m_entry later receives the edited values, while m_original and
// the index are kept for the check in accept(). The index is the entry's row in the dictionary, or
// -1 when the entry is new.
CWebUserDictEntryDlg::CWebUserDictEntryDlg(const CUserDictEntry& entry, const Edition31::CUserDictionary& dictionary,
                                           int index, QWidget* parent)
    : QDialog(parent), m_entry(entry), m_original(entry), m_dictionary(dictionary), m_index(index)
{
    setWindowTitle(QStringLiteral("Edycja tłumaczenia"));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Wyrażenie:"), m_source = new QLineEdit(FromEngine(entry.m_source)));
    form->addRow(QStringLiteral("Tłumaczenie:"), m_translation = new QLineEdit(FromEngine(entry.m_translation)));
    m_partOfSpeech = new QComboBox();
    for (const CString& item : Edition31::MakePartOfSpeechItems(dictionary.GetDirection()))
        m_partOfSpeech->addItem(FromEngine(item));
    // The choices depend on the dictionary's direction, so the entry's value is turned into item
    // text for the same direction and selected by that text. If no item matches, the combo box
    // keeps its first row.
    m_partOfSpeech->setCurrentText(FromEngine(Edition31::PartOfSpeechItemText(entry.m_partOfSpeech, dictionary.GetDirection())));
    form->addRow(QStringLiteral("Część mowy:"), m_partOfSpeech);
    m_context = new QComboBox();
    for (const CString& item : Edition31::MakeContextItems(true)) m_context->addItem(FromEngine(item));
    // The context is found by the start of the item text, so an item may carry more text after the
    // name. A context without a matching item makes findText return -1, which std::max turns into
    // row 0, the same row as for no context.
    m_context->setCurrentIndex(entry.m_context == Edition31::kUserDictNoContext ? 0
                                                                                 : std::max(0, m_context->findText(WebContextName(entry.m_context), Qt::MatchStartsWith)));
    // Taken after the initial selection and before the connect, so the handler starts with a valid
    // previous row and does not run while the box is being set up.
    m_previousContext = m_context->currentIndex();
    // The separator row is never left selected.
    connect(m_context, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int adjusted = Edition31::AdjustComboSelection(index, m_previousContext, m_context->count(), false);
        // Stored before setCurrentIndex, because that call runs this handler again. If row 5 is
        // adjusted to 6, for example, the nested call already finds 6 as both the new and the
        // previous row.
        m_previousContext = adjusted;
        if (adjusted != index) m_context->setCurrentIndex(adjusted);
    });
    form->addRow(QStringLiteral("Kontekst:"), m_context);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK goes to this class's accept(), which may keep the dialog open; Cancel goes straight to
    // QDialog::reject and checks nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CWebUserDictEntryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CWebUserDictEntryDlg::accept()
{
    // The fields are read again on every OK, so values left in m_entry by a refused attempt are
    // overwritten by the next one.
    m_entry.m_source = ToEngine(m_source->text());
    m_entry.m_translation = ToEngine(m_translation->text());
    m_entry.m_partOfSpeech = Edition31::PartOfSpeechFromItem(ToEngine(m_partOfSpeech->currentText()), m_dictionary.GetDirection());
    m_entry.m_context = Edition31::ContextFromItem(m_context->currentIndex(), ToEngine(m_context->currentText()), true);
    const Edition31::CEntryCheckResult check = Edition31::CheckEditedEntry(m_entry, m_original, m_dictionary, m_index);
    // An unchanged entry closes the dialog like Cancel. EditEntry then returns before it writes,
    // sorts or sets m_modified.
    if (check.check == Edition31::ecUnchanged) {
        QDialog::reject();
        return;
    }
    // Two results let the entry through: ecAccept and ecOtherPartOfSpeech. Any other shows its
    // message and leaves the dialog open with the typed text in place.
    if (check.check != Edition31::ecAccept && check.check != Edition31::ecOtherPartOfSpeech) {
        QMessageBox::warning(this, windowTitle(), FromEngine(Edition31::EntryCheckMessage(check.check)));
        return;
    }
    QDialog::accept();
}

CWebUserDictEditorDlg::CWebUserDictEditorDlg(Edition31::CUserDictionaryManager& manager, int dictionary, QWidget* parent)
    : QDialog(parent), m_manager(manager)
{
    setWindowTitle(QStringLiteral("Edycja słowników użytkownika"));
    m_dictionaries = new QComboBox();
    // A row of this box is also the dictionary's index in the manager, which Current() relies on.
    // The box is filled before its signal is connected, so filling it does not draw the entries.
    for (int i = 0; i < manager.GetCount(); ++i) m_dictionaries->addItem(FromEngine(manager.GetDictionary(i)->GetPath()));
    m_entries = new QTreeWidget();
    m_entries->setHeaderLabels({QStringLiteral("Wyrażenie"), QStringLiteral("Tłumaczenie"), QStringLiteral("Część mowy"),
                                QStringLiteral("Kontekst")});
    m_entries->setRootIsDecorated(false);
    m_information = new QLabel();
    auto* newButton = new QPushButton(QStringLiteral("&Nowy"));
    auto* openButton = new QPushButton(QStringLiteral("&Otwórz"));
    auto* add = new QPushButton(QStringLiteral("&Dodaj"));
    auto* edit = new QPushButton(QStringLiteral("&Edytuj"));
    auto* remove = new QPushButton(QStringLiteral("&Usuń"));
    auto* save = new QPushButton(QStringLiteral("&Zapisz"));
    auto* close = new QPushButton(QStringLiteral("Zamknij"));
    auto* buttons = new QHBoxLayout();
    for (QPushButton* b : {newButton, openButton, add, edit, remove, save}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dictionaries);
    layout->addWidget(m_entries, 1);
    layout->addWidget(m_information);
    layout->addLayout(buttons);
    resize(620, 420);
    connect(m_dictionaries, &QComboBox::currentIndexChanged, this, &CWebUserDictEditorDlg::ShowDictionary);
    connect(add, &QPushButton::clicked, this, [this] { EditEntry(-1); });
    connect(edit, &QPushButton::clicked, this, [this] {
        // Rows are added in the order of the dictionary's entries and the tree is not sorted by
        // itself, so a row number is also an entry index. Without a current item the row is -1,
        // and the dialog opens for a new entry.
        EditEntry(m_entries->currentItem() ? m_entries->indexOfTopLevelItem(m_entries->currentItem()) : -1);
    });
    connect(m_entries, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditEntry(m_entries->indexOfTopLevelItem(item)); });
    connect(remove, &QPushButton::clicked, this, [this] {
        Edition31::CUserDictionary* d = Current();
        QTreeWidgetItem* item = m_entries->currentItem();
        if (!d || !item) return;
        // The row must be taken before ShowDictionary, which clears the tree and deletes the item.
        // The entry leaves only the dictionary in memory here; the file changes when Save writes
        // it.
        const int row = m_entries->indexOfTopLevelItem(item);
        d->GetEntries().erase(d->GetEntries().begin() + row);
        m_modified = true;
        ShowDictionary(m_dictionaries->currentIndex());
    });
    connect(save, &QPushButton::clicked, this, &CWebUserDictEditorDlg::Save);
    connect(openButton, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("dvu"));
        dialog.setNameFilters({QStringLiteral("Słowniki użytkownika DV3 (*.dvu)"), QStringLiteral("Pliki tekstowe (*.txt)"),
                               QStringLiteral("Wszystkie pliki (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        if (!OpenDictionary(ToEngine(dialog.selectedFiles().front())))
            QMessageBox::warning(this, windowTitle(), QStringLiteral("--- błąd formatu słownika ---"));
    });
    connect(newButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QStringList directions = {QStringLiteral("angielsko-polski"), QStringLiteral("polsko-angielski")};
        // The list is not editable (the false argument), so the answer is one of the two strings
        // and can be compared with directions[0] below. Cancelling here ends the command before a
        // file name is asked for.
        const QString direction =
            QInputDialog::getItem(this, QStringLiteral("Kierunek słownika"), QStringLiteral("Kierunek:"), directions, 0, false, &ok);
        if (!ok) return;
        QFileDialog dialog(this, QStringLiteral("Podaj nazwę pliku nowego słownika użytkownika"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("dvu"));
        dialog.setNameFilter(QStringLiteral("Słowniki użytkownika DV3 (*.dvu)"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const int code = direction == directions[0] ? Edition31::kUserDictEngPol : Edition31::kUserDictPolEng;
        if (!NewDictionary(ToEngine(dialog.selectedFiles().front()), code))
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Nie można utworzyć pliku słownika."));
    });
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_modified && QMessageBox::question(this, windowTitle(), QStringLiteral("Zapisać zmiany w słowniku?")) ==
                              QMessageBox::Yes)
            Save();
        if (!m_modified) accept();
    });
    // An index outside the list, such as -1, leaves the first dictionary selected.
    if (dictionary >= 0 && dictionary < manager.GetCount()) m_dictionaries->setCurrentIndex(dictionary);
    // Called directly because selecting the row that is already current sends no signal. When the
    // line above did change the row, the list is simply drawn twice, as ShowDictionary clears it
    // first.
    ShowDictionary(m_dictionaries->currentIndex());
}

// Looks the dictionary up anew on each call instead of keeping a pointer. The callers test the
// result for null before using it.
Edition31::CUserDictionary* CWebUserDictEditorDlg::Current() const
{
    return m_manager.GetDictionary(m_dictionaries->currentIndex());
}

// The parameter is there only to fit the combo box's signal; the dictionary comes from Current().
// Everything is redrawn from the entries in memory, so this must follow each change to them to
// keep rows and entry indexes equal.
void CWebUserDictEditorDlg::ShowDictionary(int)
{
    m_entries->clear();
    Edition31::CUserDictionary* d = Current();
    if (!d) {
        m_information->setText(QString());
        return;
    }
    for (const CUserDictEntry& e : d->GetEntries()) {
        // Creating the item with the tree as its parent appends it as the last row and gives the
        // tree ownership, so clear() deletes it.
        auto* row = new QTreeWidgetItem(m_entries);
        row->setText(0, FromEngine(e.m_source));
        row->setText(1, FromEngine(e.m_translation));
        row->setText(2, FromEngine(Edition31::PartOfSpeechItemText(e.m_partOfSpeech, d->GetDirection())));
        row->setText(3, WebContextName(e.m_context));
    }
    m_information->setText(WebDictionaryInformation(*d));
}

std::vector<CString> CWebUserDictEditorDlg::GetPaths() const
{
    std::vector<CString> paths;
    for (int i = 0; i < m_manager.GetCount(); ++i) paths.push_back(m_manager.GetDictionary(i)->GetPath());
    return paths;
}

// Adds a dictionary by loading the whole list again with the new path at its end, then rebuilds
// the combo box from what the manager holds. Returns true only if the new dictionary ends up
// selected and was read without error.
bool CWebUserDictEditorDlg::OpenDictionary(const CString& path)
{
    // Reloading the list drops unsaved entries: they are saved first.
    if (m_modified) Save();
    std::vector<CString> paths = GetPaths();
    paths.push_back(path);
    m_manager.LoadDictionaries(paths);
    // Without the blocker, clear() and the first addItem() would each call ShowDictionary on a
    // half-built list. It lasts to the end of the function, so the entries are drawn by the direct
    // call below.
    const QSignalBlocker block(m_dictionaries);
    m_dictionaries->clear();
    for (int i = 0; i < m_manager.GetCount(); ++i) m_dictionaries->addItem(FromEngine(m_manager.GetDictionary(i)->GetPath()));
    // The new path was appended last: with two dictionaries at 0 and 1, it is expected at index 2,
    // which is GetCount() - 1.
    m_dictionaries->setCurrentIndex(m_manager.GetCount() - 1);
    ShowDictionary(m_dictionaries->currentIndex());
    Edition31::CUserDictionary* d = Current();
    // The path is compared as well as the status, because the last dictionary in the list need not
    // be the requested one.
    return d && d->GetPath() == path && d->GetStatus() == Edition31::ud31Ok;
}

bool CWebUserDictEditorDlg::NewDictionary(const CString& path, int direction)
{
    // This object serves only to write an empty file with the chosen direction. The dictionary
    // that is edited afterwards is the one OpenDictionary loads from that file. If writing fails,
    // the list stays as it was.
    Edition31::CUserDictionary empty;
    empty.SetDirection(direction);
    empty.SetPath(path);
    if (empty.Save(path, Edition31::kUserDictCurrentFormat) != Edition31::ud31Ok) return false;
    return OpenDictionary(path);
}

// Serves both adding and editing: a row inside the dictionary edits that entry, any other value,
// such as -1, adds a new one.
void CWebUserDictEditorDlg::EditEntry(int row)
{
    Edition31::CUserDictionary* d = Current();
    if (!d) return;
    CUserDictEntry entry;
    entry.m_context = Edition31::kUserDictNoContext;
    // A copy goes to the dialog, so the dictionary is untouched until the dialog is accepted.
    if (row >= 0 && row < d->GetEntryCount()) entry = *d->GetEntry(row);
    CWebUserDictEntryDlg dialog(entry, *d, row, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (row >= 0 && row < d->GetEntryCount()) *d->GetEntry(row) = dialog.GetEntry();
    else d->AddEntry(dialog.GetEntry(), false);
    // Sorting may move the entry to another index, so the row is not used after this point and the
    // tree is drawn again below.
    d->Sort();
    m_modified = true;
    ShowDictionary(m_dictionaries->currentIndex());
}

void CWebUserDictEditorDlg::Save()
{
    Edition31::CUserDictionary* d = Current();
    if (!d) return;
    // Writes back to the dictionary's own path in the format it already has, whereas NewDictionary
    // uses kUserDictCurrentFormat.
    if (d->Save(d->GetPath(), d->GetFormat()) != Edition31::ud31Ok) {
        // The entries stay in memory and the dictionary stays modified.
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Nie można zapisać słownika %1.").arg(FromEngine(d->GetPath())));
        return;
    }
    m_modified = false;
}

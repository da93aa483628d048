// The word-set editor: a file list of the table's sets, the words of the
// current set in a list with label editing, and the set's description.
#include "WordSetEditor.h"

#include "CodePage.h"
#include "ShellUtils.h"
#include "WordSetLanguageDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

// Edits a table of word sets in one dialog, one set at a time. FillControls shows the set named by
// m_currentPath, and TakeControls writes the controls back to it; until then edits live only in
// the widgets. Switching sets therefore goes in a fixed order: take the controls, change the path,
// fill again. Label edits pass from the delegate to OnEndLabelEdit, which accepts or refuses the
// word. The table holds code page 1250 text and the widgets hold Unicode, so text is converted on
// each crossing.
const char* WordSetNewWordText() { return CP1250("Nowe hasło"); }
const char* WordSetNewSetDescription() { return CP1250("Nowy zestaw haseł..."); }

namespace {

const char* MessageEmptyOrDuplicate() { return CP1250("Podane hasło jest puste lub znajduje się już w zestawie."); }
const char* MessageApostrophe() { return CP1250("Hasło nie może zawierać znaku apostrofu."); }
const char* MessageBlank() { return CP1250("Hasło nie może zawierać znaku spacji."); }
const char* MessageDelete() { return CP1250("Czy usunąć wybrane hasło z zestawu?"); }
const char* MessageOpenFailed() { return CP1250("Otwarcie pliku zestawu haseł nie powiodło się."); }
const char* TitleOpen() { return CP1250("Podaj nazwę pliku zestawu haseł"); }
const char* TitleNew() { return CP1250("Podaj nazwę pliku nowego zestawu haseł"); }

CString LanguageText(int language)
{
    if (language == CWordSetLanguageDlg::kLanguageEnglish)
        return " ANGIELSKI    ";
    if (language == CWordSetLanguageDlg::kLanguagePolish)
        return " POLSKI    ";
    return CP1250("Inny język");
}

} // namespace

// Label editing of the word list: the editor's text reaches the dialog's
// end-of-edit handling, which alone decides what the item shows.
class CWordSetEditDelegate : public QStyledItemDelegate {
public:
    explicit CWordSetEditDelegate(CWordSetEditorDlg* dialog) : QStyledItemDelegate(dialog), m_dialog(dialog)
    {
        // Qt commits the text through setModelData before closing an editor that was confirmed,
        // while Escape only closes it. An empty m_pending here therefore means a cancelled edit.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, EndEditHint) {
            std::optional<CString> text = std::move(m_pending);
            // The state is moved out and cleared before the delayed call, so an edit started
            // meanwhile begins clean and a repeated close finds row -1 and does nothing.
            m_pending.reset();
            const int row = m_row;
            m_row = -1;
            m_dialog->m_editingNewWord = false;
            if (row < 0)
                return;
            // After the view has closed its editor: the handling may delete the item.
            QTimer::singleShot(0, m_dialog, [dialog = m_dialog, row, text] {
                // The lambda owns its copy of the text, so the pointer holds for the length of the
                // call; null reports a cancelled edit. With the dialog as the timer's context, the
                // call is dropped if the dialog is gone by then.
                dialog->OnEndLabelEdit(row, text ? &*text : nullptr);
            });
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Remembers the row for closeEditor, whose signal carries only the editor widget. The
        // buttons stay off during the edit until UpdateButtons runs again.
        m_row = index.row();
        m_pending.reset();
        for (QPushButton* button : {m_dialog->m_addButton, m_dialog->m_deleteButton, m_dialog->m_modifyButton})
            button->setEnabled(false);
        return new QLineEdit(parent);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        // A new item's own text is empty, so the editor starts with the placeholder instead,
        // selected so that typing replaces it.
        line->setText(m_dialog->m_editingNewWord ? QStringFromCp1250(WordSetNewWordText())
                                                 : index.data(Qt::DisplayRole).toString());
        line->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        // Only stores the text and does not touch the model. The item thus keeps its old word
        // until OnEndLabelEdit accepts the new one.
        m_pending = Cp1250FromQString(static_cast<QLineEdit*>(editor)->text());
    }

private:
    CWordSetEditorDlg* m_dialog;
    // -1 while no edit is open. Mutable, like m_pending, because Qt's editor functions are const.
    mutable int m_row = -1;
    mutable std::optional<CString> m_pending;
};

CWordSetEditorDlg::CWordSetEditorDlg(QWidget* parent)
    : QDialog(parent),
      m_addButton(new QPushButton(QString::fromUtf8("&Dodaj"), this)),
      m_deleteButton(new QPushButton(QString::fromUtf8("&Usuń"), this)),
      m_modifyButton(new QPushButton(QString::fromUtf8("M&odyfikuj"), this)),
      m_files(new QComboBox(this)),
      m_words(new QListWidget(this)),
      m_descriptionEdit(new QLineEdit(this)),
      m_languageEdit(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8("Edycja zestawów haseł"));
    auto* openButton = new QPushButton(QString::fromUtf8("&Otwórz..."), this);
    auto* newButton = new QPushButton(QString::fromUtf8("&Nowy..."), this);
    const std::pair<QWidget*, int> ids[] = {{m_addButton, kIdAdd},       {m_deleteButton, kIdDelete},
                                            {m_modifyButton, kIdModify}, {m_files, kIdFiles},
                                            {m_words, kIdWords},         {m_descriptionEdit, kIdDescription},
                                            {m_languageEdit, kIdLanguage}, {openButton, kIdOpen},
                                            {newButton, kIdNew}};
    // The numeric ids become object names, by which findChild can look the controls up.
    for (const auto& [control, id] : ids)
        control->setObjectName(QString::number(id));
    m_languageEdit->setReadOnly(true);
    m_words->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts only from BeginEdit, because editItem works without any trigger.
    m_words->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not own its delegate; the dialog does, as the parent given in the delegate's
    // constructor.
    m_words->setItemDelegate(new CWordSetEditDelegate(this));
    m_words->installEventFilter(this);
    m_words->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QString::fromUtf8("Plik:"), this));
    fileRow->addWidget(m_files, 1);
    fileRow->addWidget(openButton);
    fileRow->addWidget(newButton);
    layout->addLayout(fileRow);
    auto* setBox = new QGroupBox(QString::fromUtf8("Zestaw haseł"), this);
    setBox->setObjectName(QStringLiteral("3825"));
    auto* setGrid = new QGridLayout(setBox);
    setGrid->addWidget(new QLabel(QString::fromUtf8("Opis:"), setBox), 0, 0);
    setGrid->addWidget(m_descriptionEdit, 0, 1);
    setGrid->addWidget(new QLabel(QString::fromUtf8("Język:"), setBox), 1, 0);
    setGrid->addWidget(m_languageEdit, 1, 1);
    auto* wordsBox = new QGroupBox(QString::fromUtf8("Hasła"), setBox);
    auto* wordsRow = new QHBoxLayout(wordsBox);
    wordsRow->addWidget(m_words, 1);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(m_addButton);
    buttonColumn->addWidget(m_modifyButton);
    buttonColumn->addWidget(m_deleteButton);
    buttonColumn->addStretch();
    wordsRow->addLayout(buttonColumn);
    setGrid->addWidget(wordsBox, 2, 0, 1, 2);
    layout->addWidget(setBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("&Anuluj"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CWordSetEditorDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &CWordSetEditorDlg::OnAdd);
    connect(m_modifyButton, &QPushButton::clicked, this, &CWordSetEditorDlg::OnModify);
    connect(m_deleteButton, &QPushButton::clicked, this, &CWordSetEditorDlg::OnDelete);
    connect(openButton, &QPushButton::clicked, this, &CWordSetEditorDlg::OnOpen);
    connect(newButton, &QPushButton::clicked, this, &CWordSetEditorDlg::OnNew);
    // The activated signal comes from the user's choice alone. A signal for every index change
    // would also fire while FillControls rebuilds the box and would call OnFileChosen again from
    // inside it.
    connect(m_files, &QComboBox::activated, this, &CWordSetEditorDlg::OnFileChosen);
    connect(m_words, &QListWidget::itemSelectionChanged, this, &CWordSetEditorDlg::UpdateButtons);
    UpdateButtons();
}

// Looked up afresh at each use, so no pointer has to survive changes to the table. Null when
// m_currentPath names no set; the controls are then shown empty.
CWordSet* CWordSetEditorDlg::CurrentSet() { return m_table.FindSet(m_currentPath); }

void CWordSetEditorDlg::FillControls()
{
    const CWordSet* set = CurrentSet();
    m_description = set != nullptr ? set->GetDescription() : CString();
    m_languageText = set != nullptr ? LanguageText(set->GetLanguage()) : CString();
    m_descriptionEdit->setText(QStringFromCp1250(m_description));
    m_languageEdit->setText(QStringFromCp1250(m_languageText));
    m_files->clear();
    const CStringArray paths = m_table.GetPaths();
    for (int i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths.GetAt(i);
        // The path's raw bytes travel with the item, so OnFileChosen gets the exact table key and
        // need not convert the displayed text back.
        m_files->addItem(QStringFromPath(path), QByteArray(path.GetString(), path.GetLength()));
        if (path == m_currentPath)
            m_files->setCurrentIndex(i);
    }
    m_words->clear();
    // Inserting at row 0 reverses the order: words a, b, c are listed as c, b, a.
    if (set != nullptr)
        for (const CString& word : set->GetWords())
            m_words->insertItem(0, QStringFromCp1250(word));
    UpdateButtons();
}

void CWordSetEditorDlg::TakeControls()
{
    m_description = Cp1250FromQString(m_descriptionEdit->text());
    CWordSet* set = CurrentSet();
    if (set == nullptr)
        return;
    // The set's words are rebuilt from the whole list, so additions, changes and deletions need no
    // tracking of their own.
    set->m_words.clear();
    for (const CString& word : GetListedWords())
        set->Insert(word);
    set->m_description = m_description;
}

CStringArray CWordSetEditorDlg::GetListedWords() const
{
    CStringArray words;
    for (int row = 0; row < m_words->count(); ++row)
        words.Add(Cp1250FromQString(m_words->item(row)->text()));
    return words;
}

void CWordSetEditorDlg::accept()
{
    // Takes in the last edits of the current set. Cancel goes straight to reject without this, yet
    // edits taken by earlier switches are already in m_table, so the table counts only after OK.
    TakeControls();
    QDialog::accept();
}

void CWordSetEditorDlg::UpdateButtons()
{
    const int selected = int(m_words->selectedItems().size());
    m_modifyButton->setEnabled(selected == 1);
    m_deleteButton->setEnabled(selected >= 1);
    m_addButton->setEnabled(true);
}

void CWordSetEditorDlg::BeginEdit(int row, bool newWord)
{
    QListWidgetItem* item = m_words->item(row);
    if (item == nullptr)
        return;
    m_addButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_modifyButton->setEnabled(false);
    // List widget items are not editable by default, and editItem would open no editor without
    // this flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Must be set before editItem, which calls the delegate's setEditorData, where the flag is
    // read.
    m_editingNewWord = newWord;
    m_words->editItem(item);
}

void CWordSetEditorDlg::OnAdd()
{
    // The empty text marks the item as new: if the edit is refused or cancelled, OnEndLabelEdit
    // recognises it by that and removes it.
    auto* item = new QListWidgetItem(QString(), m_words);
    m_words->scrollToItem(item);
    // Makes the item current without altering the selection.
    m_words->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    BeginEdit(m_words->row(item), true);
}

void CWordSetEditorDlg::OnModify()
{
    if (m_words->currentItem() != nullptr)
        BeginEdit(m_words->currentRow(), false);
}

void CWordSetEditorDlg::OnDelete()
{
    if (!AskYesNo(MessageDelete()))
        return;
    // Deleting the item also takes it out of the list. The Delete key arrives here without the
    // button's enabled check, so there may be no current item; deleting null does nothing.
    delete m_words->currentItem();
    UpdateButtons();
}

bool CWordSetEditorDlg::OnEndLabelEdit(int row, const CString* text)
{
    QListWidgetItem* item = m_words->item(row);
    if (item == nullptr)
        return false;
    bool accepted = true;
    const char* message = MessageEmptyOrDuplicate();
    const bool isNewWordText = text != nullptr && *text == WordSetNewWordText();
    // The untouched placeholder is refused without a message. It contains a space, so this test
    // has to precede the one for blanks, which would otherwise complain about it.
    if (isNewWordText) {
        accepted = false;
    } else if (m_apostrophesAllowed == 0 && text != nullptr && text->Find('\'') >= 0) {
        accepted = false;
        message = MessageApostrophe();
    } else if (text != nullptr && text->Find(' ') >= 0) {
        accepted = false;
        message = MessageBlank();
    } else if (text == nullptr || text->IsEmpty()) {
        accepted = false;
    } else {
        // The edited row is left out of the comparison, so confirming a word unchanged is
        // accepted. The match is exact, letter case included.
        const QString shown = QStringFromCp1250(*text);
        for (int other = 0; other < m_words->count(); ++other)
            if (other != row && m_words->item(other)->text() == shown)
                accepted = false;
    }
    // Accepted implies a non-null text, since a null one was refused above. A refused change to an
    // existing word needs no undoing because its item was never altered.
    if (accepted)
        item->setText(QStringFromCp1250(*text));
    else if (item->text().isEmpty())
        delete item;
    UpdateButtons();
    // A cancelled edit and the untouched placeholder end silently. The message comes last, when
    // the list and buttons are settled, because its box runs an event loop.
    if (!accepted && text != nullptr && !isNewWordText)
        ShowMessage(message, false);
    return accepted;
}

void CWordSetEditorDlg::OnFileChosen(int index)
{
    if (index < 0)
        return;
    // Has to run while m_currentPath still names the old set; after the change it would write the
    // old words into the newly chosen one.
    TakeControls();
    // Read before FillControls, which clears the box and its item data.
    const QByteArray path = m_files->itemData(index).toByteArray();
    m_currentPath = CString(path.constData(), int(path.size()));
    FillControls();
}

void CWordSetEditorDlg::OnOpen()
{
    // Done before the prompt, so that reopening the current set and failing to load it can restore
    // the edits just made.
    TakeControls();
    CString path;
    if (!PromptForWordSetFile(TitleOpen(), path))
        return;
    auto& sets = m_table.GetSets();
    const auto existing = sets.find(path);
    const bool wasThere = existing != sets.end();
    // A full copy, because the entry itself is emptied before loading and a failed load may leave
    // it partly filled.
    const CWordSet previous = wasThere ? existing->second : CWordSet();
    // Reopening a set reads it from the file afresh.
    CWordSet& set = sets[path];
    set = CWordSet();
    if (!set.Load(path)) {
        // A set that was there before keeps what it had; a new entry goes again.
        if (wasThere)
            set = previous;
        else
            m_table.RemoveSet(path);
        // m_currentPath has not changed at this point, so FillControls returns to the set shown
        // before.
        ShowMessage(MessageOpenFailed(), true);
        FillControls();
        return;
    }
    m_currentPath = path;
    FillControls();
}

void CWordSetEditorDlg::OnNew()
{
    TakeControls();
    int selection = -1;
    if (!AskLanguage(selection))
        return;
    CString path;
    if (!PromptForWordSetFile(TitleNew(), path))
        return;
    // A path already in the table is only made current and keeps its contents; the language just
    // chosen then has no effect.
    if (m_table.FindSet(path) == nullptr)
        m_table.GetSets()[path].Reset(CWordSetLanguageDlg::LanguageOfSelection(selection), WordSetNewSetDescription());
    m_currentPath = path;
    FillControls();
}

bool CWordSetEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true for Insert and Delete keeps the list from handling the key as well.
    if (watched == m_words && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            OnAdd();
            return true;
        }
        if (key == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
    }
    // Clicks and right clicks land on the list's viewport.
    if (watched == m_words->viewport() && event->type() == QEvent::MouseButtonRelease)
        UpdateButtons();
    return QDialog::eventFilter(watched, event);
}

void CWordSetEditorDlg::ShowMessage(const CString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, windowTitle(), QStringFromCp1250(text),
                    QMessageBox::Ok, this);
    box.exec();
}

bool CWordSetEditorDlg::AskYesNo(const CString& text)
{
    // No is the default button, so a plain Enter deletes nothing, and any answer but Yes counts as
    // no.
    return QMessageBox::warning(this, windowTitle(), QStringFromCp1250(text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool CWordSetEditorDlg::PromptForWordSetFile(const CString& title, CString& path)
{
    QFileDialog dialog(this, QStringFromCp1250(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "abc" becomes "abc.kws".
    dialog.setDefaultSuffix(QStringLiteral("kws"));
    dialog.setNameFilter(QString::fromUtf8("Zestawy haseł (*.kws)"));
    dialog.setOption(QFileDialog::ReadOnly, false);
    // On cancel path is left untouched and the callers return before using it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = PathFromQString(dialog.selectedFiles().front());
    return true;
}

bool CWordSetEditorDlg::AskLanguage(int& selection)
{
    CWordSetLanguageDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This is the dialog's button choice, not a language code; OnNew converts it with
    // LanguageOfSelection.
    selection = dialog.m_selection;
    return true;
}

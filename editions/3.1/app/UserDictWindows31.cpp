// The user-dictionary windows and the converter of DV.
#include "UserDictWindows31.h"

#include "OptionsPages31.h"
#include "UserDictManager31.h"

#include "ConvertEntry.h"
#include "ShellUtils.h"
#include "TranslatorApp.h"

#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "CodePage.h"
#include "Path.h"
#include "Registry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace Edition31 {

namespace {

// Qt windows for editing user dictionaries and converting older ones. The editor works on a
// dictionary of the global manager or on one it loaded itself, and hands the entry dialog an
// index; the dialog edits a copy, checks it with the UserDictDlg31 functions, and an accepted copy
// is stored by the editor, which also marks the dictionary modified. Switching and closing settle
// unsaved changes first. The converter wizard gathers kind, source and target, then runs the
// conversion in the GUI thread behind a progress window. CString text is CP1250 and is converted
// at the widgets.
QString Q(const CString& text) { return QStringFromCp1250(text); }
QString Q(const char* cp1250) { return QStringFromCp1250(CString(cp1250)); }
CString C(const QString& text) { return Cp1250FromQString(text); }

QPushButton* Button(QWidget* parent, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::number(id));
    return button;
}

void FillCombo(QComboBox* combo, const std::vector<CString>& items)
{
    // Clearing and refilling move the current index, since the first added item becomes current.
    // Unblocked, that would run the change handlers, which write the part of speech or context of
    // item 0 into the entry being shown.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const CString& item : items)
        combo->addItem(Q(item));
}

}  // namespace

// ---- not-translated word ----

CNotTranslatedWordWnd::CNotTranslatedWordWnd(QWidget* parent, const QString& title, const CString& word)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("30737"));
    setWindowTitle(title);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1002"));
    m_ok = Button(this, 1, "OK");
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    auto* cancel = Button(this, 2, "Anuluj");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // textChanged also fires for setText, unlike textEdited. This connection therefore has to
    // stand before the setText below, so that a word passed in enables OK at once; an empty one
    // leaves it disabled.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &CNotTranslatedWordWnd::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->setText(Q(word));
    m_edit->setFocus();
}

CString CNotTranslatedWordWnd::GetWord() const { return C(m_edit->text()); }

// Replaces the plain accept behind OK: a word that IsWordAllowed refuses brings up the refusal
// text and leaves the dialog open for correction.
void CNotTranslatedWordWnd::accept()
{
    if (!CNotTranslatedWordDlg::IsWordAllowed(GetWord())) {
        QMessageBox::critical(this, QString::fromUtf8(kProgramTitle), Q(CNotTranslatedWordDlg::GetRefusalText()));
        return;
    }
    QDialog::accept();
}

// ---- direction ----

CDictDirectionWnd::CDictDirectionWnd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("263"));
    setWindowTitle(QString::fromUtf8("Kierunek słownika"));
    m_group = new QButtonGroup(this);
    auto* english = new QRadioButton(QString::fromUtf8("angielski -> polski"), this);
    english->setObjectName(QStringLiteral("1037"));
    auto* polish = new QRadioButton(QString::fromUtf8("polski -> angielski"), this);
    polish->setObjectName(QStringLiteral("1038"));
    // The button ids are the values GetValue returns, and CUserDictEditorWnd::NewDictionary reads
    // 0 as English to Polish and other values as Polish to English.
    m_group->addButton(english, 0);
    m_group->addButton(polish, 1);
    english->setChecked(true);
    auto* ok = Button(this, 1, "OK");
    ok->setDefault(true);
    auto* cancel = Button(this, 2, "Anuluj");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(english);
    layout->addWidget(polish);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    english->setFocus();
}

int CDictDirectionWnd::GetValue() const { return std::max(0, m_group->checkedId()); }

// ---- entry ----

CUserDictEntryWnd::CUserDictEntryWnd(QWidget* parent, bool polishInterface) : QDialog(parent), m_polish(polishInterface)
{
    setObjectName(QStringLiteral("254"));
    // A new entry starts from this member, because SetEntry leaves m_entry alone for index -1. The
    // context is set here so that the combo begins at the item for no context.
    m_entry.m_context = kUserDictNoContext;
    m_source = new QLineEdit(this);
    m_source->setObjectName(QStringLiteral("1280"));
    m_source->setMaxLength(255);
    m_translation = new QLineEdit(this);
    m_translation->setObjectName(QStringLiteral("1279"));
    m_translation->setMaxLength(255);
    m_sourceKind = new QLabel(QStringLiteral("?"), this);
    m_sourceKind->setObjectName(QStringLiteral("1273"));
    m_translationKind = new QLabel(QStringLiteral("?"), this);
    m_translationKind->setObjectName(QStringLiteral("1274"));
    m_partOfSpeech = new QComboBox(this);
    m_partOfSpeech->setObjectName(QStringLiteral("1277"));
    m_context = new QComboBox(this);
    m_context->setObjectName(QStringLiteral("1278"));
    auto* ok = Button(this, 1, "OK");
    m_ok = ok;
    auto* cancel = Button(this, 2, "&Anuluj");
    for (QWidget* field : std::initializer_list<QWidget*>{m_source, m_translation, m_partOfSpeech, m_context})
        field->installEventFilter(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("Wyrażenie źródłowe:"), this), 0, 0);
    grid->addWidget(m_source, 1, 0);
    grid->addWidget(m_sourceKind, 2, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Tłumaczenie:"), this), 3, 0);
    grid->addWidget(m_translation, 4, 0);
    grid->addWidget(m_translationKind, 5, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Część mowy:"), this), 0, 1);
    grid->addWidget(m_partOfSpeech, 1, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("Kontekst:"), this), 3, 1);
    grid->addWidget(m_context, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &CUserDictEntryWnd::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_partOfSpeech, &QComboBox::currentIndexChanged, this, [this](int index) { OnPartChanged(index); });
    connect(m_context, &QComboBox::currentIndexChanged, this, [this](int index) { OnContextChanged(index); });
    // textEdited reports typing but not setText, so filling the fields in SetEntry does not start
    // a lexeme resolution or overwrite the stored part of speech.
    connect(m_source, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_entry.m_source = C(text);
        if (m_dictionary)
            m_dictionary->ResolveSourceLexeme(m_entry, true);
        // The typed source may have resolved to another part of speech, which is shown without
        // running OnPartChanged; that would read the part back from the item and resolve both
        // texts again. m_lastPart is then taken from the combo by hand, as the blocked signal
        // cannot update it.
        const QSignalBlocker block(m_partOfSpeech);
        m_partOfSpeech->setCurrentText(Q(PartOfSpeechItemText(m_entry.m_partOfSpeech, m_direction)));
        m_lastPart = m_partOfSpeech->currentIndex();
        UpdateKinds();
        UpdateTitle();
    });
    connect(m_translation, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_entry.m_translation = C(text);
        if (m_dictionary)
            m_dictionary->ResolveTargetLexeme(m_entry);
        UpdateKinds();
        UpdateTitle();
    });
    // Fills the combos so that the dialog is complete before a dictionary is attached. Until
    // SetEntry is called with one, accept returns without doing anything.
    SetEntry(kUserDictEngPol, nullptr, -1);
}

// Return walks from source to translation, part of speech, context and then the OK button.
// Returning true consumes the key, so the dialog's default button is not pressed halfway through
// the fields.
bool CUserDictEntryWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_source) {
                m_translation->setFocus();
                m_translation->selectAll();
            } else if (watched == m_translation) {
                m_partOfSpeech->setFocus();
            } else if (watched == m_partOfSpeech) {
                m_context->setFocus();
            } else if (watched == m_context) {
                m_ok->setFocus();
            } else {
                return QDialog::eventFilter(watched, event);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CUserDictEntryWnd::SetEntry(int direction, CUserDictionary* dictionary, int index)
{
    m_initialising = true;
    m_direction = direction;
    m_dictionary = dictionary;
    m_index = index;
    // Copies the entry, so that edits stay in the dialog until the editor stores the result. With
    // -1 or an index past the end m_entry keeps its present content, which is the blank entry of a
    // fresh dialog.
    if (dictionary && index >= 0 && index < dictionary->GetEntryCount())
        m_entry = *dictionary->GetEntry(index);
    m_original = m_entry;
    m_source->setText(Q(m_entry.m_source));
    m_translation->setText(Q(m_entry.m_translation));
    FillCombo(m_partOfSpeech, MakePartOfSpeechItems(direction));
    FillCombo(m_context, MakeContextItems(m_polish));
    {
        // Showing the stored value is no choice by the user. With signals on, OnPartChanged would
        // resolve the lexemes again and could alter the entry before it is edited.
        const QSignalBlocker block(m_partOfSpeech);
        m_partOfSpeech->setCurrentText(Q(PartOfSpeechItemText(m_entry.m_partOfSpeech, direction)));
    }
    {
        const QSignalBlocker block(m_context);
        m_context->setCurrentText(Q(ContextItemText(m_entry.m_context, m_polish)));
    }
    // Starting points for AdjustComboSelection, which needs the previous item to tell from which
    // side the separator was reached.
    m_lastPart = m_partOfSpeech->currentIndex();
    m_lastContext = m_context->currentIndex();
    UpdateKinds();
    m_initialising = false;
    setWindowTitle(QString::fromUtf8("Edycja tłumaczenia"));
}

void CUserDictEntryWnd::UpdateKinds()
{
    m_sourceKind->setText(Q(EntryKindText(m_entry.m_sourceLexemeId, m_entry.m_source)));
    m_translationKind->setText(Q(EntryKindText(m_entry.m_targetLexemeId, m_entry.m_translation)));
}

void CUserDictEntryWnd::UpdateTitle()
{
    if (m_initialising)
        return;
    setWindowTitle(QString::fromUtf8("Edycja tłumaczenia") +
                   (EntryChanged(m_entry, m_original) ? QStringLiteral(" *") : QString()));
}

void CUserDictEntryWnd::OnPartChanged(int index)
{
    const int adjusted = AdjustComboSelection(index, m_lastPart, m_partOfSpeech->count(), true);
    if (adjusted != index) {
        // This emits the signal again, and the nested call does the work for the corrected item.
        // Picking the separator from item 0 of a longer list, for instance, comes back as index 2,
        // which passes unchanged and becomes m_lastPart.
        m_partOfSpeech->setCurrentIndex(adjusted);
        return;
    }
    m_lastPart = index;
    m_entry.m_partOfSpeech = PartOfSpeechFromItem(C(m_partOfSpeech->currentText()), m_direction);
    if (m_dictionary) {
        m_dictionary->ResolveSourceLexeme(m_entry, false);
        m_dictionary->ResolveTargetLexeme(m_entry);
    }
    UpdateKinds();
    UpdateTitle();
}

void CUserDictEntryWnd::OnContextChanged(int index)
{
    // skipLast is false here: the last context item is a real domain name, not a shared label.
    const int adjusted = AdjustComboSelection(index, m_lastContext, m_context->count(), false);
    if (adjusted != index) {
        m_context->setCurrentIndex(adjusted);
        return;
    }
    m_lastContext = index;
    m_entry.m_context = ContextFromItem(index, C(m_context->currentText()), m_polish);
    UpdateTitle();
}

void CUserDictEntryWnd::ShowMessage(const CString& text)
{
    // An installed sink receives the text in place of the modal box, so the dialog can run without
    // waiting for a click.
    if (m_messageSink)
        m_messageSink(Q(text));
    else
        QMessageBox::information(this, QString::fromUtf8(kProgramTitle), Q(text));
}

void CUserDictEntryWnd::accept()
{
    if (!m_dictionary)
        return;
    // Read again from the fields, because text put there by setText does not reach m_entry through
    // the textEdited handlers. CheckEditedEntry then normalises the blanks in m_entry, so what is
    // stored may differ slightly from what was typed.
    m_entry.m_source = C(m_source->text());
    m_entry.m_translation = C(m_translation->text());
    const CEntryCheckResult result = CheckEditedEntry(m_entry, m_original, *m_dictionary, m_index);
    switch (result.check) {
    case ecAccept: QDialog::accept(); return;
    // An OK without a change ends as a cancel, so RunEntryDialog stores nothing and the dictionary
    // is not marked modified.
    case ecUnchanged: QDialog::reject(); return;
    case ecEmptySource:
    case ecForbiddenSource:
    case ecDuplicate:
        ShowMessage(EntryCheckMessage(result.check));
        m_source->setFocus();
        // A position of 0 or more comes with a forbidden character, which is selected alone. A
        // duplicate selects the whole source for retyping, and an empty source just gets the
        // focus.
        if (result.position >= 0)
            m_source->setSelection(result.position, 1);
        else if (result.check == ecDuplicate)
            m_source->selectAll();
        return;
    case ecEmptyTranslation:
    case ecForbiddenTranslation:
        ShowMessage(EntryCheckMessage(result.check));
        m_translation->setFocus();
        if (result.position >= 0)
            m_translation->setSelection(result.position, 1);
        return;
    case ecOtherPartOfSpeech: {
        ShowMessage(EntryCheckMessage(result.check));
        // The check may have put the resolved part of speech into m_entry. The combo shows it with
        // signals blocked, and the dialog stays open so that the user can confirm it with another
        // OK or choose a different one.
        const QSignalBlocker block(m_partOfSpeech);
        m_partOfSpeech->setCurrentText(Q(PartOfSpeechItemText(m_entry.m_partOfSpeech, m_direction)));
        m_partOfSpeech->setFocus();
        return;
    }
    }
}

// ---- editor ----

CUserDictEditorWnd::CUserDictEditorWnd(QWidget* parent, int comboIndex, bool polishInterface)
    : QDialog(parent), m_comboIndex(comboIndex), m_polish(polishInterface)
{
    setObjectName(QStringLiteral("247"));
    setWindowTitle(QString::fromUtf8("Edycja słowników użytkownika"));
    m_files = new QComboBox(this);
    m_files->setObjectName(QStringLiteral("1014"));
    // The array positions matter elsewhere: SetModified switches 2, the save button, and
    // RefreshList switches 3 and 4, adding and modifying. RunEntryDialog recognises 4 as the
    // sender.
    m_buttons[0] = Button(this, 1007, "&Nowy");
    m_buttons[1] = Button(this, 1291, "&Otwórz");
    m_buttons[2] = Button(this, 1272, "&Zapisz");
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("1065"));
    m_description->setMaxLength(255);
    m_information = new QLineEdit(this);
    m_information->setObjectName(QStringLiteral("1072"));
    m_information->setReadOnly(true);
    m_group = new QGroupBox(QString::fromUtf8("Słownik"), this);
    m_group->setObjectName(QStringLiteral("1275"));
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("1257"));
    m_list->setHorizontalHeaderLabels({QString::fromUtf8("wyrażenie źródłowe"), QString::fromUtf8("tłumaczenie"),
                                       QString::fromUtf8("część mowy"), QString::fromUtf8("kontekst")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time: SelectedRow takes the row of the first selected item, and the edit
    // methods use it as an index into the entries.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_buttons[3] = Button(this, 1009, "&Dodaj");
    m_buttons[4] = Button(this, 1008, "M&odfikuj");
    m_remove = Button(this, 1010, "&Usuń");
    m_close = Button(this, 1270, "Za&mknij");

    auto* grid = new QGridLayout(m_group);
    grid->addWidget(new QLabel(QString::fromUtf8("Plik:"), m_group), 0, 0);
    grid->addWidget(m_files, 0, 1);
    auto* fileButtons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        fileButtons->addWidget(m_buttons[i]);
    grid->addLayout(fileButtons, 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("Opis:"), m_group), 1, 0);
    grid->addWidget(m_description, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("Informacje:"), m_group), 2, 0);
    grid->addWidget(m_information, 2, 1, 1, 2);
    auto* entries = new QGroupBox(QString::fromUtf8("Hasła"), this);
    auto* entriesLayout = new QVBoxLayout(entries);
    entriesLayout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_buttons[3]);
    buttons->addWidget(m_buttons[4]);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addWidget(entries, 1);
    layout->addLayout(buttons);
    resize(640, 460);

    // activated fires for a choice by the user but not for setCurrentIndex. Code that moves the
    // combo must therefore call OnSelChangeDictionary itself, and the move back after a refused
    // switch starts no second round.
    connect(m_files, &QComboBox::activated, this, [this](int index) { OnSelChangeDictionary(index); });
    connect(m_description, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(m_buttons[0], &QPushButton::clicked, this, [this] {
        // Unsaved changes are settled before the direction and the file are asked for, because
        // NewDictionary clears the modified mark without asking.
        if (!PromptSaveChanges())
            return;
        CDictDirectionWnd direction(this);
        if (direction.exec() != QDialog::Accepted)
            return;
        QFileDialog dialog(this, QString::fromUtf8("Podaj nazwę pliku nowego słownika użytkownika"), QString(),
                           m_polish ? QString::fromUtf8("Słowniki użytkownika DV3 (*.dvu)")
                                    : QStringLiteral("DV3 User Dictionary Files (*.dvu)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("dvu"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            NewDictionary(PathFromQString(dialog.selectedFiles().front()), direction.GetValue());
    });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] {
        if (!PromptSaveChanges())
            return;
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            m_polish ? QString::fromUtf8("Słowniki użytkownika DV3 (*.dvu);;Pliki tekstowe (*.txt);;Wszystkie pliki (*)")
                     : QStringLiteral("DV3 User Dictionary Files (*.dvu);;Text files (*.txt);;All Files (*)"));
        if (!path.isEmpty())
            OpenDictionary(PathFromQString(path));
    });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { RunEntryDialog(-1); });
    // With no row selected this passes -1, which would mean a new entry; RunEntryDialog stops that
    // case by looking at the sender.
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { RunEntryDialog(SelectedRow()); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_close, &QPushButton::clicked, this, [this] { OnClose(); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { RunEntryDialog(row); });
    connect(m_list, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        QAction* modify = menu.addAction(QString::fromUtf8("Modyfikuj"));
        menu.addSeparator();
        QAction* add = menu.addAction(QString::fromUtf8("Dodaj"));
        QAction* remove = menu.addAction(QString::fromUtf8("Usuń"));
        modify->setEnabled(SelectedRow() >= 0);
        remove->setEnabled(SelectedRow() >= 0);
        QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(point));
        if (chosen == modify)
            RunEntryDialog(SelectedRow());
        else if (chosen == add)
            RunEntryDialog(-1);
        else if (chosen == remove)
            OnRemove();
    });

    for (const auto& dictionary : GetUserDictionaryManager().GetDictionaries())
        m_files->addItem(Q(dictionary->GetPath()));
    m_current = GetUserDictionaryManager().GetDictionary(0);
    if (m_files->count() > 0) {
        // clamp needs a non-empty range, hence the count test around it. A comboIndex of 7 with
        // three files selects 2. The dictionary is then loaded by the direct call, since
        // setCurrentIndex does not emit activated.
        m_files->setCurrentIndex(std::clamp(comboIndex, 0, m_files->count() - 1));
        OnSelChangeDictionary(m_files->currentIndex());
    }
    RefreshList();
    // SetModified returns early when the state does not change. Setting the flag to true first
    // makes the following call really write the title and the button text and disable saving.
    m_modified = true;
    SetModified(false);
}

CUserDictEditorWnd::~CUserDictEditorWnd() = default;

// Returns true when the caller may go on. Yes succeeds if OnSave clears the mark, so a failed save
// stops the caller just as Cancel does; No drops the changes and clears the mark.
bool CUserDictEditorWnd::PromptSaveChanges()
{
    if (!m_modified)
        return true;
    const auto answer = QMessageBox::warning(this, QString::fromUtf8(kProgramTitle),
                                             QString::fromUtf8("Zmodyfikowany słownik nie został zapisany, zapisać?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        OnSave();
    } else if (answer == QMessageBox::No) {
        // The changes are dropped: a loaded dictionary is read again, so that
        // the engine no longer translates with entries the user abandoned.
        if (m_current && m_current != m_own.get()) {
            m_current->Reload();
            m_current->ResolveLexemeIds();
        }
        SetModified(false);
    }
    return !m_modified;
}

std::vector<CString> CUserDictEditorWnd::GetPaths() const
{
    std::vector<CString> paths;
    for (int i = 0; i < m_files->count(); ++i)
        paths.push_back(C(m_files->itemText(i)));
    return paths;
}

void CUserDictEditorWnd::SetWebTexts(bool on)
{
    m_webTexts = on;
    if (m_current)
        m_information->setText(Q(MakeDictionaryInformation(*m_current, m_webTexts)));
}

// Destroys the current dictionary if the editor loaded it itself and clears m_current with it. A
// dictionary of the manager stays alive and stays current, so callers that switch have to set
// m_current afterwards.
void CUserDictEditorWnd::Release()
{
    if (m_current && m_current == m_own.get()) {
        m_own.reset();
        m_current = nullptr;
    }
}

void CUserDictEditorWnd::OnSelChangeDictionary(int index)
{
    if (!PromptSaveChanges()) {
        // m_comboIndex still holds the last accepted choice, as it is updated further down, so the
        // combo returns to the dictionary that is being kept.
        m_files->setCurrentIndex(m_comboIndex);
        return;
    }
    m_comboIndex = index;
    if (index < 0)
        return;
    const CString path = C(m_files->itemText(index));
    // A dictionary the manager already holds is edited in place, so changes reach the engine
    // before they are saved. Another path gets a private object, whose lexeme ids must be resolved
    // here because the manager does not know it.
    if (CUserDictionary* loaded = GetUserDictionaryManager().FindByPath(path)) {
        // Must come before m_current is assigned: Release compares m_current with m_own, and would
        // otherwise leave the private object in memory after the switch.
        Release();
        m_current = loaded;
    } else {
        Release();
        m_own = std::make_unique<CUserDictionary>();
        m_own->Load(path, kUserDictCurrentFormat);
        m_own->ResolveLexemeIds();
        m_current = m_own.get();
    }
    RefreshList();
}

void CUserDictEditorWnd::NewDictionary(const CString& path, int direction)
{
    int index = m_files->findText(Q(path));
    // For a path already in the list nothing is written and the existing dictionary is selected.
    // Otherwise an empty dictionary is saved to disk first, and OnSelChangeDictionary reads it
    // back like an existing file.
    if (index < 0) {
        m_files->addItem(Q(path));
        index = m_files->count() - 1;
        Release();
        CUserDictionary created;
        created.SetDirection(direction == 0 ? kUserDictEngPol : kUserDictPolEng);
        created.SetPath(path);
        created.SetDescription(CP1250("Nowy słownik..."));
        created.Save(path, kUserDictCurrentFormat);
        m_current = nullptr;
    }
    m_files->setCurrentIndex(index);
    // Clears the mark so that the switch below does not ask about changes; a caller has to have
    // settled them beforehand.
    SetModified(false);
    OnSelChangeDictionary(index);
    SetModified(false);
}

void CUserDictEditorWnd::OpenDictionary(const CString& path)
{
    int index = m_files->findText(Q(path));
    if (index < 0) {
        m_files->addItem(Q(path));
        index = m_files->count() - 1;
    }
    // Moving the combo from code does not emit activated, so the dictionary is loaded by the
    // direct call that follows.
    m_files->setCurrentIndex(index);
    OnSelChangeDictionary(index);
    SetModified(false);
}

void CUserDictEditorWnd::OnSave()
{
    if (!m_current)
        return;
    m_current->SetDescription(C(m_description->text()));
    // Cleared so that a value left by an earlier call is not reported as the reason of this
    // failure. If it stays 0, the status decides whether a hint about the failed load is added.
    errno = 0;
    const int status = m_current->Save(m_current->GetPath(), kUserDictCurrentFormat);
    if (status != ud31Ok) {
        // The changes stay marked, so that closing asks again instead of
        // dropping them silently.
        const int error = errno;
        QString text = QString::fromUtf8("Nie można zapisać słownika użytkownika %1").arg(Q(m_current->GetPath()));
        if (error != 0)
            text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
        else if (status == ud31BadFormat || status == ud31CannotOpen)
            text += QString::fromUtf8(": słownik nie został poprawnie wczytany");
        if (m_messageSink)
            m_messageSink(text);
        else
            QMessageBox::warning(this, QString::fromUtf8(kProgramTitle), text);
        return;
    }
    SetModified(false);
}

void CUserDictEditorWnd::SetModified(bool modified)
{
    // RefreshList raises m_refreshing while it fills the widgets, so that this does not count as
    // editing. The second test avoids rewriting the captions for an unchanged state.
    if (m_refreshing || modified == m_modified)
        return;
    m_modified = modified;
    m_group->setTitle(QString::fromUtf8("Słownik") + (modified ? QStringLiteral(" *") : QString()));
    m_close->setText(QString::fromUtf8(modified ? "&Anuluj" : "Za&mknij"));
    m_buttons[2]->setEnabled(modified);
}

void CUserDictEditorWnd::RefreshList()
{
    const bool has = m_current != nullptr;
    m_list->setEnabled(has);
    m_description->setEnabled(has);
    m_buttons[3]->setEnabled(has);
    m_buttons[4]->setEnabled(has && m_current->GetEntryCount() > 0);
    m_remove->setEnabled(has && m_current->GetEntryCount() > 0);
    m_list->setRowCount(0);
    if (!has)
        return;
    m_refreshing = true;
    m_description->setText(Q(m_current->GetDescription()));
    m_information->setText(Q(MakeDictionaryInformation(*m_current, m_webTexts)));
    // Sorting changes the order of the entries in the dictionary itself. The rows are then added
    // in that order, so row n shows entry n; RunEntryDialog, ModifySelected and OnRemove depend on
    // this match.
    m_current->Sort();
    const int direction = m_current->GetDirection() == kUserDictEngPol ? kUserDictEngPol : kUserDictPolEng;
    for (const CUserDictEntry& entry : m_current->GetEntries()) {
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        m_list->setItem(row, 0, new QTableWidgetItem(Q(entry.m_source)));
        m_list->setItem(row, 1, new QTableWidgetItem(Q(entry.m_translation)));
        m_list->setItem(row, 2, new QTableWidgetItem(Q(PartOfSpeechItemText(entry.m_partOfSpeech, direction))));
        m_list->setItem(row, 3, new QTableWidgetItem(Q(ContextItemText(entry.m_context, m_polish))));
    }
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
    m_refreshing = false;
}

int CUserDictEditorWnd::SelectedRow() const
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

// Finds the row by value, since the sort in RefreshList may have moved the entry. Among equal
// entries the first is selected; without a match the selection stays as it is.
void CUserDictEditorWnd::SelectEntryRow(const CUserDictEntry& entry)
{
    if (!m_current)
        return;
    const auto& entries = m_current->GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry) {
            m_list->selectRow(static_cast<int>(i));
            m_list->scrollToItem(m_list->item(static_cast<int>(i), 0));
            return;
        }
}

void CUserDictEditorWnd::RunEntryDialog(int index)
{
    if (!m_current)
        return;
    // Keeps a typed description before AddEntry or ModifySelected calls RefreshList, which writes
    // the description field anew from the dictionary.
    m_current->SetDescription(C(m_description->text()));
    if (index >= m_current->GetEntryCount())
        return;
    // A negative index means a new entry, except from the modify button, where it means that no
    // row is selected.
    if (index < 0 && sender() == m_buttons[4])
        return;
    CUserDictEntryWnd dialog(this, m_polish);
    dialog.SetEntry(m_current->GetDirection(), m_current, index);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (index < 0)
        AddEntry(dialog.GetEntry());
    else
        ModifySelected(dialog.GetEntry());
}

void CUserDictEditorWnd::AddEntry(const CUserDictEntry& entry)
{
    if (!m_current)
        return;
    m_current->AddEntry(entry, true);
    RefreshList();
    SetModified(true);
    SelectEntryRow(entry);
    m_list->setFocus();
}

void CUserDictEditorWnd::ModifySelected(const CUserDictEntry& entry)
{
    const int row = SelectedRow();
    if (!m_current || row < 0 || row >= m_current->GetEntryCount())
        return;
    *m_current->GetEntry(row) = entry;
    SetModified(true);
    RefreshList();
    SelectEntryRow(entry);
}

void CUserDictEditorWnd::OnRemove()
{
    const int row = SelectedRow();
    if (!m_current || row < 0 || row >= m_current->GetEntryCount())
        return;
    m_current->GetEntries().erase(m_current->GetEntries().begin() + row);
    RefreshList();
    SetModified(true);
    // The selection stays at the same position or moves to the new last row: removing row 4 of
    // five rows leaves four, and min(4, 3) selects 3.
    if (m_list->rowCount() > 0)
        m_list->selectRow(std::min(row, m_list->rowCount() - 1));
}

void CUserDictEditorWnd::OnClose()
{
    if (!PromptSaveChanges())
        return;
    // Release clears m_current for a private dictionary, so the reload below concerns just a
    // dictionary of the manager.
    Release();
    // A loaded dictionary drops the changes not saved.
    if (m_current)
        m_current->Reload();
    QDialog::accept();
}

void CUserDictEditorWnd::reject()
{
    // Escape and the window's close ask like "Zamknij"; answered "No", the
    // question has already read a loaded dictionary again.
    if (!PromptSaveChanges())
        return;
    Release();
    QDialog::reject();
}

// ---- converter ----

namespace {

// A combo step of the wizard (295, 297).
int RunComboStep(QWidget* parent, int id, const char* label, const std::vector<QString>& items, int selected,
                 QString& chosen)
{
    // Runs one modal step with a combo. Cancelling gives -1 and leaves chosen untouched; otherwise
    // chosen gets the item text and the result is its index, so a caller can go by either.
    QDialog dialog(parent);
    dialog.setObjectName(QString::number(id));
    dialog.setWindowTitle(QString::fromUtf8("Wybór słownika źródłowego"));
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("1323"));
    for (const QString& item : items)
        combo->addItem(item);
    combo->setCurrentIndex(selected);
    auto* next = Button(&dialog, 1, "Dalej >>");
    next->setDefault(true);
    auto* stop = Button(&dialog, 2, "Przerwij");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromUtf8(label), &dialog));
    layout->addWidget(combo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(next);
    buttons->addWidget(stop);
    layout->addLayout(buttons);
    QObject::connect(next, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(stop, &QPushButton::clicked, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    chosen = combo->currentText();
    return combo->currentIndex();
}

QString FilterOf(const std::vector<CString>& types)
{
    QStringList filters;
    for (const CString& type : types) {
        const QString text = Q(type);
        const int split = text.indexOf(QStringLiteral("/n"));
        // A type without the separator gives no filter. For the rest, "/n" and the part before it
        // are dropped: "x/nAll (*.*)" becomes "All (*)", which also matches names without a dot.
        if (split < 0)
            continue;
        filters << text.mid(split + 2).replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    }
    return filters.join(QStringLiteral(";;"));
}

// The modeless progress (293).
class CConvertProgressWnd : public QDialog, public CConvertProgress {
public:
    explicit CConvertProgressWnd(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("293"));
        setWindowTitle(QString::fromUtf8("Konwersja słownika źródłowego"));
        m_text = new QLabel(QString::fromUtf8("Proszę czekać..."), this);
        m_text->setObjectName(QStringLiteral("1326"));
        m_text->setAlignment(Qt::AlignCenter);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("1000"));
        m_button = Button(this, 2, "Przerwij");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        layout->addWidget(m_bar);
        layout->addWidget(m_button, 0, Qt::AlignCenter);
        // Cancelling just sets a flag, which the conversion learns of when it asks IsCancelled.
        // The button is disabled to show that the click has been taken.
        connect(m_button, &QPushButton::clicked, this, [this] {
            m_cancelled = true;
            m_button->setEnabled(false);
        });
    }
    void SetText(const char* text)
    {
        m_text->setText(QString::fromUtf8(text));
        QApplication::processEvents();
    }
    // A QProgressBar with range 0 to 0 shows an endless busy animation, so an upper value of 0 is
    // raised to 1.
    void SetRange(int upper) override { m_bar->setRange(0, std::max(upper, 1)); }
    void SetPosition(int position) override { m_bar->setValue(position); }
    bool IsCancelled() override
    {
        // Pending events are handled first, so that a click on the button made during the
        // conversion can set m_cancelled before it is read.
        QApplication::processEvents();
        return m_cancelled;
    }
    QPushButton* m_button;
    bool m_cancelled = false;

private:
    QLabel* m_text;
    QProgressBar* m_bar;
};

}  // namespace

CConverterWizard::CConverterWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("264"));
    setWindowTitle(QString::fromUtf8("Konwerter słowników użytkownika"));
    auto* group = new QGroupBox(this);
    auto* inner = new QVBoxLayout(group);
    m_description = new QLabel(QString::fromUtf8(
                                   "Narzędzie pozwala na konwersję słowników użytkownika obsługiwanych przez programy:\n"
                                   " - Dravolin 2\n - Wirnalo - Angielski\n - Wirnalo 2 - Angielski\n\n"
                                   "do wersji słownika obsługiwanej przez program \n\nDravolin 3"),
                               group);
    m_description->setObjectName(QStringLiteral("1072"));
    inner->addWidget(m_description);
    auto* convert = Button(this, 1, "Konwertuj ...");
    convert->setDefault(true);
    auto* close = Button(this, 2, "Zamknij");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(convert);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Bound to OnOK and not to accept, so the wizard stays open after a conversion and another can
    // follow.
    connect(convert, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CString CConverterWizard::GetSourceFolder(int kind)
{
    const char* key = kind == kConvertKindOldDictionary     ? "SOFTWARE\\Korvalen\\Dravolin 2"
                      : kind == kConvertKindOldTranslator   ? "SOFTWARE\\Korvalen\\Wirnalo - Angielski"
                      : kind == kConvertKindOlderUserDictionary ? "SOFTWARE\\Korvalen\\Wirnalo 2 - Angielski"
                                                                : nullptr;
    if (!key)
        return CString();
    platform::RegKey reg;
    if (reg.Open(platform::Hive::LocalMachine, key, platform::RegRead) != platform::RegSuccess)
        return CString();
    char buffer[260] = {};
    // One byte less than the buffer: at most 259 bytes are filled, and the zero-initialised last
    // byte keeps the text terminated.
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    if (reg.QueryValue("DestinationPath", &type, buffer, &size) != platform::RegSuccess)
        return CString();
    return CString(buffer);
}

void CConverterWizard::OnOK()
{
    QString chosen;
    const int kindIndex = RunComboStep(this, 295, "Wybierz rodzaj słownika źródłowego:",
                                       {QStringLiteral("Dravolin 2"), QStringLiteral("Wirnalo - Angielski"),
                                        QStringLiteral("Wirnalo 2 - Angielski")},
                                       0, chosen);
    if (kindIndex < 0)
        return;
    m_sourceKind = kindIndex == 0 ? kConvertKindOldDictionary
                   : kindIndex == 1 ? kConvertKindOldTranslator
                   : kindIndex == 2 ? kConvertKindOlderUserDictionary
                                    : kConvertKindNone;
    const CString folder = GetSourceFolder(m_sourceKind);
    // 0 means no choice yet. 1 and 2 are the installed default files, 3 and 4 are files the user
    // points to; of these four, 1 and 3 are English to Polish, 2 and 4 Polish to English. 5 is an
    // older user dictionary, whose file is also asked for.
    m_sourceChoice = 0;
    if (m_sourceKind == kConvertKindOlderUserDictionary) {
        m_sourceChoice = 5;
    } else if (m_sourceKind == kConvertKindOldDictionary || m_sourceKind == kConvertKindOldTranslator) {
        const CString engPol = folder + "\\Data\\AngPol\\AngPolUser.dct";
        const CString polEng = folder + "\\Data\\PolAng\\PolAngUser.dct";
        // Without a folder the path would start at the root of the drive, so an unknown
        // installation counts as having no default file.
        const bool engPolExists = !folder.IsEmpty() && platform::FileExists(engPol);
        const bool polEngExists = !folder.IsEmpty() && platform::FileExists(polEng);
        std::vector<QString> items = {QString::fromUtf8("wskazany słownik angielsko-polski ..."),
                                      QString::fromUtf8("wskazany słownik polsko-angielski ...")};
        // The default files are offered when they exist, so the positions after the first two
        // vary. The choice is therefore recognised by its text further down.
        if (polEngExists)
            items.push_back(QString::fromUtf8("domyślny słownik polsko-angielski"));
        if (engPolExists)
            items.push_back(QString::fromUtf8("domyślny słownik angielsko-polski"));
        // The last item is preselected: with both default files that is index 3, the English to
        // Polish one, and with none it is index 1.
        if (RunComboStep(this, 297, "Wybierz plik słownika źródłowego:", items, static_cast<int>(items.size()) - 1,
                         chosen) < 0)
            return;
        if (chosen == QString::fromUtf8("domyślny słownik angielsko-polski")) {
            m_sourceChoice = 1;
            m_sourcePath = engPol;
        } else if (chosen == QString::fromUtf8("domyślny słownik polsko-angielski")) {
            m_sourceChoice = 2;
            m_sourcePath = polEng;
        } else if (chosen == QString::fromUtf8("wskazany słownik angielsko-polski ...")) {
            m_sourceChoice = 3;
        } else if (chosen == QString::fromUtf8("wskazany słownik polsko-angielski ...")) {
            m_sourceChoice = 4;
        }
    }
    if (m_sourceChoice == 0)
        return;
    if (m_sourceChoice >= 3) {
        const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Wybierz słownik poddawany konwersji"),
                                                          Q(folder), FilterOf(MakeSourceFileTypes(m_sourceKind)));
        if (path.isEmpty())
            return;
        m_sourcePath = PathFromQString(path);
    }
    QFileDialog save(this, QString::fromUtf8("Ustal plik przekonwertowanego słownika"), QString(),
                     FilterOf(MakeTargetFileTypes()));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("dvu"));
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty())
        return;
    m_targetPath = PathFromQString(save.selectedFiles().front());
    Convert();
}

bool CConverterWizard::Convert()
{
    CConvertProgressWnd progress(this);
    progress.m_button->setEnabled(false);
    progress.show();
    progress.SetText("Inicjuję konwersję słowników...");
    // Progress updates process events, so a click on the wizard could otherwise start a second
    // conversion inside the first. Both ways out of this method have to enable it again.
    setEnabled(false);
    bool cancelled = false;
    if (m_sourceKind == kConvertKindOldDictionary || m_sourceKind == kConvertKindOldTranslator) {
        const bool englishPolish = !(m_sourceChoice == 2 || m_sourceChoice == 4);
        const int sourceLanguage = englishPolish ? 0x20000000 : 0x10000000;
        auto lexemeIdOf = [sourceLanguage](const CString& word, bool source, int code) {
            // The XOR swaps the two language ids: 0x20000000 ^ 0x30000000 gives 0x10000000, and
            // the same step leads back. The source flag tells which side of the entry the word
            // belongs to.
            const int language = source ? sourceLanguage : (sourceLanguage ^ 0x30000000);
            // The role a language has at the moment is not assumed, so both modules are tried by
            // language id. If neither fits, the result is an empty text.
            for (CLanguageModule* module : {GetSourceLanguageModule(), GetTargetLanguageModule()})
                if (module && module->GetLanguageId() == language)
                    return GetLexemeIdText(word, module->GetTagger(), code);
            return CString();
        };
        progress.m_button->setEnabled(true);
        progress.SetText("Wczytuję konwertowany słownik...");
        progress.SetText("Postęp konwersji. Proszę czekać...");
        if (!ConvertScrambledDictionary(m_sourcePath, m_targetPath, englishPolish, lexemeIdOf, &progress, &cancelled)) {
            QMessageBox::critical(this, QString::fromUtf8(kProgramTitle),
                                  QString::fromUtf8("Nie można utworzyć pliku %1.").arg(Q(m_targetPath)));
            setEnabled(true);
            return false;
        }
    } else if (m_sourceKind == kConvertKindOlderUserDictionary) {
        progress.m_button->setEnabled(true);
        progress.SetText("Wczytuję konwertowany słownik...");
        progress.SetText("Postęp konwersji. Proszę czekać...");
        ConvertOlderUserDictionary(m_sourcePath, m_targetPath, &progress);
        // In this branch cancellation is read from the progress object; the other converter is
        // handed the cancelled variable itself.
        cancelled = progress.m_cancelled;
    }
    progress.m_button->setText(QString::fromUtf8("Zamknij"));
    progress.m_button->setEnabled(true);
    if (cancelled)
        QMessageBox::warning(this, QString::fromUtf8(kProgramTitle),
                             QString::fromUtf8("Konwersję przerwano na życzenie użytkownika."));
    else
        QMessageBox::information(this, QString::fromUtf8(kProgramTitle),
                                 QString::fromUtf8("Konwersja zakończyła się pomyślnie."));
    setEnabled(true);
    return true;
}

}  // namespace Edition31

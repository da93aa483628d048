// The spelling dialog: its controls, the marking of the word, the edit and
// undo states, and the buttons that store the word in the user data.
#include "SpellingDlg.h"

#include <algorithm>

#include "AppSettings.h"
#include "CodePage.h"
#include "InterfaceStrings.h"
#include "ShellUtils.h"
#include "SpellChecker.h"
#include "UserDataManager.h"
#include "UserDictEditorDlg.h"
#include "UserDictEntryDlg.h"
#include "UserDictPageDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

// Asks the user about one unknown word: the sentence appears with the word in red and bold above a
// list of corrections, and DoModal returns the code of the button that ended the dialog.
// OnInitDialog loads the sentence, marks the word and fills the list before the event loop starts.
// From then on m_word holds the chosen correction, and it is empty once the user has edited the
// sentence by hand. m_givenWord and m_givenRtf keep the input for undo and for the user data.
// Loading and marking run with the sentence box's events off, so they do not count as edits.
constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;
constexpr DWORD kRed = 0x000000FF;  // RGB(255, 0, 0)

// Null means that EditNewEntry opens the built-in CUserDictEntryDlg. The pointer is not owned or
// deleted here, so an installed editor must stay alive until it is replaced or reset to null.
CSpellingEntryEditor* g_entryEditor = nullptr;

QString ToQt(const char* cp1250)
{
    return QString::fromStdString(platform::ToUtf8(cp1250));
}

// Dialog units of the 8-point dialog font to pixels.
QRect DialogRect(int x, int y, int width, int height)
{
    // Integer division drops fractions: a button of 73 by 14 units becomes 109 by 22 pixels (219 /
    // 2 and 182 / 8), and the window of 294 by 157 units becomes 441 by 255.
    auto px = [](int units) { return units * 3 / 2; };
    auto py = [](int units) { return units * 13 / 8; };
    return QRect(px(x), py(y), px(width), py(height));
}

// Replaces just the first "%s" and copies everything else as it stands, so percent signs in the
// argument, such as those in a file path, are not read as format codes. A format without "%s"
// comes back unchanged.
CString FormatText(const char* format, const char* argument)
{
    std::string out;
    const std::string text(format);
    const size_t at = text.find("%s");
    out = at == std::string::npos ? text : text.substr(0, at) + argument + text.substr(at + 2);
    return CString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace

void SetSpellingEntryEditor(CSpellingEntryEditor* editor)
{
    g_entryEditor = editor;
}

CSpellingEntryEditor* GetSpellingEntryEditor()
{
    return g_entryEditor;
}

// Serves both as the set of characters that OnAddToDictionary looks for and as the list its
// message shows, so a change here alters the check and the text together.
const char* CSpellingDlg::ForbiddenDictionaryCharacters()
{
    return "_;:=?!.+<>[](){}\\#@*$%^&'\"`|-";
}

CSpellingDlg::CSpellingDlg(CSuggestionFinder* finder, QWidget* parent)
    : QDialog(parent), m_finder(finder), m_userData(GetUserDataManager())
{
    setWindowTitle(QStringLiteral("Pisownia"));
    setFixedSize(DialogRect(0, 0, 294, 157).size());
    auto* label = new QLabel(QString::fromUtf8("&Nie ma w słowniku:"), this);
    label->setGeometry(DialogRect(7, 7, 63, 8));
    // The dialog is both parent and host of the box: Qt deletes the box with the dialog, and the
    // box reports its events to OnEditMessage.
    m_sentence = new CTextEditCtrl(this, this, nullptr);
    m_sentence->setObjectName(QString::number(kIdSentence));
    m_sentence->setGeometry(DialogRect(7, 16, 200, 65));
    m_sentence->setLineWrapMode(QTextEdit::WidgetWidth);
    label->setBuddy(m_sentence);
    auto* suggestionsLabel = new QLabel(QStringLiteral("&Sugestie:"), this);
    suggestionsLabel->setGeometry(DialogRect(7, 83, 30, 8));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QString::number(kIdSuggestions));
    m_suggestions->setGeometry(DialogRect(7, 93, 200, 59));
    // The suggestions keep their ranking (fewest edits, most frequent) instead of the alphabet.
    m_suggestions->setSortingEnabled(false);
    suggestionsLabel->setBuddy(m_suggestions);

    auto button = [this](int id, const char* text, int y, int height) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(DialogRect(214, y, 73, height));
        // Dialog buttons are auto-default in Qt, so a focused one would take the Enter key. With
        // this off, Enter goes to m_change, the button made default below.
        b->setAutoDefault(false);
        return b;
    };
    m_ignore = button(kIdIgnore, "&Zignoruj", 16, 14);
    // Shares its place with m_ignore, and just one of the two is visible: OnSentenceEdited shows
    // this one and OnUndoEdit brings m_ignore back.
    m_undoEdit = button(kIdUndoEdit, "&Cofnij edycję", 16, 13);
    m_undoEdit->hide();
    m_ignoreAll = button(kIdIgnoreAll, "Zignoruj &wszystkie", 33, 14);
    m_ignoreAlways = button(kIdIgnoreAlways, "&Ignoruj zawsze", 50, 14);
    m_addToDictionary = button(kIdAddToDictionary, "&Dodaj do słownika...", 67, 14);
    m_change = button(kIdChange, "Z&mień", 93, 14);
    m_change->setDefault(true);
    m_changeAll = button(kIdChangeAll, "Zmień wsz&ystkie", 111, 14);
    m_cancel = button(kIdCancel, "&Anuluj", 138, 14);

    // The layout is in dialog units; where this system's font is wider, the buttons' column and
    // the labels grow so that no text is cut.
    int buttonWidth = m_ignore->width();
    // The search also finds the hidden m_undoEdit, so both buttons that share a place end up
    // equally wide.
    for (QPushButton* b : findChildren<QPushButton*>())
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    // All buttons start with the same width, so m_ignore stands for the whole column. If it is 109
    // pixels and the widest text needs 130, the buttons and the window both grow by 21.
    if (const int grow = buttonWidth - m_ignore->width(); grow > 0) {
        for (QPushButton* b : findChildren<QPushButton*>())
            b->resize(buttonWidth, b->height());
        setFixedSize(width() + grow, height());
    }
    for (QLabel* l : {label, suggestionsLabel})
        l->resize(std::max(l->width(), l->sizeHint().width()), std::max(l->height(), l->sizeHint().height()));

    // These four buttons only report a result, while the ones connected after them first change
    // the sentence or the user data and may leave the dialog open.
    connect(m_ignore, &QPushButton::clicked, this, [this] { EndDialog(kIdIgnore); });
    connect(m_ignoreAll, &QPushButton::clicked, this, [this] { EndDialog(kIdIgnoreAll); });
    connect(m_changeAll, &QPushButton::clicked, this, [this] { EndDialog(kIdChangeAll); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { EndDialog(kIdCancel); });
    connect(m_change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(m_undoEdit, &QPushButton::clicked, this, [this] { OnUndoEdit(); });
    connect(m_ignoreAlways, &QPushButton::clicked, this, [this] { OnIgnoreAlways(); });
    connect(m_addToDictionary, &QPushButton::clicked, this, [this] { OnAddToDictionary(); });
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { OnChange(); });
    // Fires for changes made by code as well as by the user, which is why filling and clearing the
    // list happen under a QSignalBlocker.
    connect(m_suggestions, &QListWidget::currentRowChanged, this, [this] { OnSuggestionChosen(); });
    m_sentence->installEventFilter(this);
}

CSpellingDlg::~CSpellingDlg()
{
    // The sentence box is deleted with the dialog's widgets, after this
    // object has stopped being its host: it must no longer report to it.
    if (m_sentence)
        m_sentence->SetHost(nullptr);
}

QPushButton* CSpellingDlg::GetButton(int id) const
{
    switch (id) {
    case kIdIgnore: return m_ignore;
    case kIdUndoEdit: return m_undoEdit;
    case kIdIgnoreAll: return m_ignoreAll;
    case kIdIgnoreAlways: return m_ignoreAlways;
    case kIdAddToDictionary: return m_addToDictionary;
    case kIdChange: return m_change;
    case kIdChangeAll: return m_changeAll;
    case kIdCancel: return m_cancel;
    default: return nullptr;
    }
}

// Blocks until EndDialog is called. The answer is read from m_resultCode; the fields must be
// filled beforehand, because OnInitDialog copies them at the start.
int CSpellingDlg::DoModal()
{
    OnInitDialog();
    exec();
    return m_resultCode;
}

void CSpellingDlg::EndDialog(int result)
{
    // Stored before done(), which ends the event loop in DoModal.
    m_resultCode = result;
    done(result);
}

// Qt calls this for Escape and for closing the window, so both give the same result as the cancel
// button instead of the 0 set in OnInitDialog.
void CSpellingDlg::reject()
{
    EndDialog(kIdCancel);
}

void CSpellingDlg::FillSuggestions()
{
    m_suggestions->clear();
    if (m_finder == nullptr)
        return;
    // Searches for m_givenWord, because m_word changes as soon as a suggestion is chosen.
    for (const CString& item : CollectSuggestions(*m_finder, m_givenWord, GetWordCounts(m_language))) {
        auto* row = new QListWidgetItem(ToQt(item), m_suggestions);
        // The row keeps the code page 1250 bytes beside the displayed Unicode text, so
        // OnSuggestionChosen gets the candidate back exactly, without converting it again.
        row->setData(Qt::UserRole, QByteArray(item.GetString(), item.GetLength()));
    }
}

void CSpellingDlg::OnInitDialog()
{
    m_resultCode = 0;
    // Without this, loading the text would be taken for a user's edit, and OnSentenceEdited would
    // empty m_word and disable the list.
    const BOOL events = m_sentence->EnableEvents(FALSE);
    m_sentence->SetRtfText(m_sentenceRtf);
    m_givenRtf = m_sentenceRtf;
    m_givenWord = m_word;
    // Must be cleared before MarkWord, which does nothing while the flag is set.
    m_highlighted = false;
    MarkWord();
    {
        const QSignalBlocker block(m_suggestions);
        FillSuggestions();
    }
    if (m_suggestions->count() > 0) {
        m_suggestions->setCurrentRow(0);
        // Called directly so that m_word takes the first suggestion even if row 0 was already
        // current and setCurrentRow sends no signal.
        OnSuggestionChosen();
    } else {
        // With no candidates there is nothing to put in place of the word. Change becomes
        // available again once the user edits the sentence.
        m_suggestions->setEnabled(false);
        m_change->setEnabled(false);
        m_changeAll->setEnabled(false);
    }
    m_sentence->EnableEvents(events);

    m_sentence->SetEventMask(ENM_CHANGE | ENM_KEYEVENTS);
    m_sentence->ScrollToPosition(m_wordStart);
    m_suggestions->setFocus();
    m_sentence->HideSelection(TRUE, TRUE);
    m_addToDictionary->setEnabled(m_userDictionariesOn);
}

// Formats the range from m_wordStart to m_wordEnd by selecting it, then restores the user's
// selection. The range refers to the given sentence, so the marking has to come off before the
// text in front of or inside the word changes length.
void CSpellingDlg::SetMarking(bool mark)
{
    const BOOL events = m_sentence->EnableEvents(FALSE);
    m_sentence->HideSelection(TRUE, TRUE);
    LONG start = 0;
    LONG end = 0;
    m_sentence->GetSel(start, end);
    m_sentence->SetSel(m_wordStart, m_wordEnd);
    if (mark) {
        // Read before the red and bold are applied, since this is what the other branch puts back.
        m_savedFormat = m_sentence->GetSelectionFormat();
        CHARFORMAT format;
        // The mask limits the change to colour and bold, so font, size and italics stay as they
        // are.
        format.dwMask = CFM_COLOR | CFM_BOLD;
        format.dwEffects = CFE_BOLD;
        format.crTextColor = kRed;
        m_sentence->SetSelectionFormat(format, FALSE);
    } else {
        m_sentence->SetSelectionFormat(m_savedFormat, FALSE);
    }
    m_sentence->SetSel(start, end);
    m_sentence->HideSelection(FALSE, TRUE);
    m_sentence->EnableEvents(events);
}

void CSpellingDlg::MarkWord()
{
    // A second marking would save the red and bold as the word's own format, and UnmarkWord could
    // then no longer restore the original.
    if (m_highlighted)
        return;
    m_highlighted = true;
    SetMarking(true);
}

void CSpellingDlg::UnmarkWord()
{
    if (!m_highlighted)
        return;
    m_highlighted = false;
    SetMarking(false);
}

// Makes the current row the replacement that OnChange inserts. With no current row m_word keeps
// its value.
void CSpellingDlg::OnSuggestionChosen()
{
    QListWidgetItem* item = m_suggestions->currentItem();
    if (item == nullptr)
        return;
    const QByteArray text = item->data(Qt::UserRole).toByteArray();
    m_word = CString(text.constData(), static_cast<int>(text.size()));
    m_change->setEnabled(true);
    m_changeAll->setEnabled(true);
}

void CSpellingDlg::OnSentenceEdited()
{
    // The empty word tells OnChange to take the sentence as the user left it instead of replacing
    // the marked range.
    m_word.Empty();
    {
        const QSignalBlocker block(m_suggestions);
        m_suggestions->setCurrentRow(-1);
        m_suggestions->clearSelection();
    }
    // While the list is disabled, no click can put a suggestion into m_word and so overwrite the
    // hand-made edit.
    m_suggestions->setEnabled(false);
    m_ignoreAll->setEnabled(false);
    m_ignoreAlways->setEnabled(false);
    m_addToDictionary->setEnabled(false);
    m_undoEdit->show();
    m_ignore->hide();
    m_change->setEnabled(true);
    // Change all needs one replacement word, and a freely edited sentence does not give one.
    m_changeAll->setEnabled(false);
}

// Reloads the RTF saved by OnInitDialog before the word was marked, so m_wordStart and m_wordEnd
// fit the text again and the marking can be redone.
void CSpellingDlg::OnUndoEdit()
{
    const BOOL events = m_sentence->EnableEvents(FALSE);
    m_sentence->SetSel(0, -1);
    m_sentence->Clear();
    m_sentence->SetRtfText(m_givenRtf);
    m_sentence->EnableEvents(events);
    // The restored text carries its own formats: mark it afresh.
    m_highlighted = false;
    MarkWord();
    m_sentence->ScrollToPosition(m_wordStart);
    m_suggestions->setEnabled(m_suggestions->count() > 0);
    m_undoEdit->hide();
    m_ignore->show();
    m_ignoreAll->setEnabled(true);
    m_ignoreAlways->setEnabled(true);
    m_addToDictionary->setEnabled(m_userDictionariesOn);
    // m_word has been empty since the edit, so both change buttons wait until OnSuggestionChosen
    // fills it.
    m_change->setEnabled(false);
    m_changeAll->setEnabled(false);
    m_suggestions->setFocus();
}

void CSpellingDlg::OnChange()
{
    if (!m_word.IsEmpty()) {
        // The marking comes off while the range still covers the old word. Otherwise the red and
        // bold could pass into the sentence that is handed back.
        UnmarkWord();
        CHARRANGE range;
        range.cpMin = m_wordStart;
        range.cpMax = m_wordEnd;
        m_sentence->ReplaceRange(range, m_word);
    }
    auto endsWithParagraph = [](const CString& rtf) {
        // Looks for "\par " at the start of the last eight characters. In RTF of length 120 it
        // compares positions 112 to 116 and leaves 117 to 119 as the ending; text shorter than
        // eight characters never matches.
        const int at = rtf.GetLength() - 8;
        return at >= 0 && rtf.Mid(at, 5) == "\\par ";
    };
    const bool givenHadParagraph = endsWithParagraph(m_givenRtf);
    CString rtf = m_sentence->GetRtfText();
    // Changing a word never adds a paragraph break.
    if (!givenHadParagraph && endsWithParagraph(rtf)) {
        const int at = rtf.GetLength() - 8;
        // Cuts out just the five characters of "\par " and keeps the three after them, so a length
        // of 120 becomes 115.
        rtf = rtf.Left(at) + rtf.Mid(at + 5);
    }
    m_sentenceRtf = rtf;
    EndDialog(kIdChange);
}

// Adds the word to the default ignored set of its language, creating that set if there is none. If
// the user declines, the dialog stays open and nothing is stored.
void CSpellingDlg::OnIgnoreAlways()
{
    if (m_userData == nullptr)
        return;
    const int languageId = m_language == kSpellPolish ? kPolishId : kEnglishId;
    CWordSetCollection& ignored = m_userData->GetIgnoredSets();
    if (ignored.GetDefaultSet(languageId) == nullptr && !CreateDefaultIgnoredSet(languageId))
        return;
    // Looked up again because CreateDefaultIgnoredSet may just have added the set.
    CWordSet* set = ignored.GetDefaultSet(languageId);
    if (set == nullptr)
        return;
    // Stores the unknown word itself; m_word may already hold a suggestion.
    set->Insert(m_givenWord);
    const CString path = ignored.GetDefaultPath(languageId);
    m_userData->CopyIgnoredToNotTranslated(path);
    // The word is ignored from now on either way; a file not written is told.
    if (!set->Save(path))
        ShowMessage(FormatText(CP1250("Nie można zapisać zestawu haseł \"%s\"."),
                               Cp1250FromQString(QStringFromPath(path)).GetString()));
    EndDialog(kIdIgnoreAlways);
}

// Registers a new, empty set under the chosen path and in the settings. It does not write the
// set's file: OnIgnoreAlways does that after inserting the word. Returns true only if the language
// has a default set afterwards.
bool CSpellingDlg::CreateDefaultIgnoredSet(int languageId)
{
    if (!AskOkCancel(CP1250("Domyślny dla tego języka zestaw haseł ignorowanych nie istnieje.\n"
                            "Czy chcesz utworzyć nowy zestaw haseł?")))
        return false;
    CUserDataFileDialogSpec request;
    request.open = false;
    request.defaultExtension = "kws";
    request.filter = CP1250("Zestawy haseł (*.kws)|*.kws||");
    request.title = CP1250("Podaj nazwę pliku nowego zestawu haseł");
    request.overwritePrompt = true;
    CString path;
    if (!PromptForNewFile(request, path) || path.IsEmpty())
        return false;
    CWordSetCollection& ignored = m_userData->GetIgnoredSets();
    CWordSet set;
    set.Reset(languageId, CP1250("Nowy zestaw haseł..."));
    // The path is the key, so a set already loaded from the same path is replaced by the empty
    // one.
    ignored.GetSets()[path] = set;
    if (ignored.GetDefaultSet(languageId) == nullptr)
        ignored.SetDefaultSet(path);
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_ignoredLists.Add(path);
        settings->m_defaultIgnored.Add(path);
        // A failed save is only reported; the set stays in use for this run.
        if (!settings->SaveAll())
            ShowMessage(CP1250("Nie można zapisać ustawień programu."));
    }
    return ignored.GetDefaultSet(languageId) != nullptr;
}

// Refuses words with forbidden characters, finds or creates the default dictionary for the
// direction that starts from the word's language, lets the user complete the entry and saves it.
// Each early return leaves the dialog open for another answer.
void CSpellingDlg::OnAddToDictionary()
{
    if (m_userData == nullptr)
        return;
    CString found;
    // Runs before any dictionary is created or opened: "e-mail" yields "-" and is turned down
    // here.
    for (const char* c = ForbiddenDictionaryCharacters(); *c != 0; ++c)
        if (m_givenWord.Find(*c) >= 0)
            found += *c;
    if (!found.IsEmpty()) {
        ShowMessage(FormatText(CP1250("Dodanie tego słowa do słownika użytkownika jest niemożliwe,\n"
                                      "ponieważ zawiera ono jeden z niedozwolonych znaków:\n%s"),
                               ForbiddenDictionaryCharacters()));
        return;
    }
    const bool english = m_language != kSpellPolish;
    CUserDictionaryManager& manager = m_userData->GetDictionaries();
    CUserDictionary* dictionary = english ? manager.GetFstSndDefault() : manager.GetSndFstDefault();
    if (dictionary == nullptr)
        dictionary = CreateDefaultUserDictionary();
    if (dictionary == nullptr)
        return;
    CUserDictEntry entry;
    if (!EditNewEntry(english ? 0x21000000 : 0x12000000, dictionary, entry))
        return;
    dictionary->AddEntry(entry, true);
    CUserDictLanguages languages;
    languages.m_source = english ? kEnglishId : kPolishId;
    languages.m_target = english ? kPolishId : kEnglishId;
    // A failed save is reported, but the entry remains in the loaded dictionary and the dialog
    // still ends as added.
    if (dictionary->Save(dictionary->GetPath(), languages) != udsOk)
        ShowMessage(UserDictSaveFailureText(*dictionary));
    EndDialog(kIdAddToDictionary);
}

// Writes an empty dictionary file, has the manager reload its list with that file at the end, and
// makes it the default for the direction. Returns the manager's own object, not the local one used
// to write the file, or null if the user declines or the file cannot be written.
CUserDictionary* CSpellingDlg::CreateDefaultUserDictionary()
{
    const bool english = m_language != kSpellPolish;
    if (!AskYesNo(FormatText(CP1250("Domyślny słownik %s nie istnieje.\nCzy chcesz utworzyć nowy słownik użytkownika?"),
                             english ? "angielsko - polski" : "polsko - angielski")))
        return nullptr;
    CUserDataFileDialogSpec request;
    request.open = false;
    request.defaultExtension = "dvu";
    request.filter = CP1250("Słowniki użytkownika (*.dvu)|*.dvu||");
    request.title = CP1250("Podaj nazwę pliku nowego słownika użytkownika");
    request.overwritePrompt = true;
    CString path;
    if (!PromptForNewFile(request, path) || path.IsEmpty())
        return nullptr;
    CUserDictLanguages languages;
    languages.m_source = english ? kEnglishId : kPolishId;
    languages.m_target = english ? kPolishId : kEnglishId;
    CUserDictionary dictionary;
    dictionary.SetPath(path);
    dictionary.SetDescription(Cp1250FromQString(InterfaceText::Ui("Nowy słownik...")));
    // The file has to exist before LoadDictionaries runs, because the manager gets only its path.
    if (dictionary.Save(path, languages) != udsOk)
        return nullptr;

    // The manager has no way to take one more dictionary: it loads the whole
    // list again, the new file at its end.
    CUserDictionaryManager& manager = m_userData->GetDictionaries();
    CAppSettings* settings = GetAppSettings();
    CStringArray paths = settings ? settings->m_userDictionaries : manager.GetPaths();
    paths.Add(path);
    // Copied before the reload so that the default of the other direction can be set again
    // afterwards. Index 0 is English to Polish, index 1 Polish to English.
    const CStringArray defaults = manager.GetDefaultPaths();
    CUserDictLanguages englishToPolish;
    englishToPolish.m_source = kEnglishId;
    englishToPolish.m_target = kPolishId;
    manager.LoadDictionaries(paths, englishToPolish, CP1250("--- blad formatu słownika ---"),
                             CP1250("--- brak pliku słownika ---"));
    // Only the direction of the word's language changes. For English with defaults A and B and a
    // new file N, the pair becomes N and B; for Polish it becomes A and N. A missing default is
    // passed as an empty path.
    CString fstSnd = english ? path : (defaults.GetSize() > 0 ? defaults[0] : CString());
    CString sndFst = english ? (defaults.GetSize() > 1 ? defaults[1] : CString()) : path;
    manager.SetDefaults(fstSnd, sndFst);
    if (english)
        manager.SetFstSndDefault(path);
    else
        manager.SetSndFstDefault(path);
    if (settings != nullptr) {
        settings->m_userDictionaries = paths;
        (english ? settings->m_fstSndUserDefault : settings->m_sndFstUserDefault) = path;
        if (!settings->SaveAll())
            ShowMessage(CP1250("Nie można zapisać ustawień programu."));
    }
    return english ? manager.GetFstSndDefault() : manager.GetSndFstDefault();
}

// Receives the sentence box's notices. A change switches the dialog to its edited state, and
// gaining the focus puts the caret at the start with nothing selected.
LRESULT CSpellingDlg::OnEditMessage(CTextEditCtrl* edit, UINT message, WPARAM, LPARAM)
{
    if (edit != m_sentence)
        return 0;
    if (message == WM_EDIT_CHANGED)
        OnSentenceEdited();
    else if (message == WM_EDIT_SETFOCUS)
        m_sentence->SetSel(0, 0);
    return 0;
}

bool CSpellingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A typed character (not Tab) or Delete takes the marking off before the
    // text changes; the key itself goes on.
    if (watched == m_sentence && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrow and Shift keys carry no text and leave the marking alone, while Backspace and
        // Enter do carry text and remove it. The filter runs before the box handles the key, so
        // the marked range is still valid.
        if (key->key() == Qt::Key_Delete || (!text.isEmpty() && text != QStringLiteral("\t")))
            UnmarkWord();
    }
    return QDialog::eventFilter(watched, event);
}

bool CSpellingDlg::AskOkCancel(const CString& text)
{
    return QMessageBox::question(this, windowTitle(), ToQt(text), QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool CSpellingDlg::AskYesNo(const CString& text)
{
    return QMessageBox::question(this, windowTitle(), ToQt(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void CSpellingDlg::ShowMessage(const CString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), ToQt(text), QMessageBox::Ok, this);
    box.exec();
}

bool CSpellingDlg::PromptForNewFile(const CUserDataFileDialogSpec& request, CString& path)
{
    CUserDataPageDialogs* dialogs = GetUserDataPageDialogs();
    // Without installed page dialogs the result is the same as a cancelled prompt, and the callers
    // create nothing.
    return dialogs != nullptr && dialogs->PromptForPath(this, request, path);
}

// An installed editor takes precedence over the built-in dialog. With the built-in one, entry is
// written only when the dialog returns 1, so a cancel leaves it untouched.
bool CSpellingDlg::EditNewEntry(int languagePair, CUserDictionary* dictionary, CUserDictEntry& entry)
{
    if (CSpellingEntryEditor* editor = GetSpellingEntryEditor())
        return editor->EditNewEntry(this, languagePair, dictionary, m_givenWord, entry);
    CUserDictEntryDlg dialog(this);
    dialog.SetEntry(languagePair, dictionary, -1, m_givenWord);
    if (dialog.DoModal() != 1)
        return false;
    entry = dialog.GetEntry();
    return true;
}

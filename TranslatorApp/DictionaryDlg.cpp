// CDictionaryDlg: typing search over the headword list, delayed entry display,
// search histories, direction switching and fonts.
#include "DictionaryDlg.h"

#include "CodePage.h"
#include "DictionaryLookup.h"
#include "InterfaceStrings.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "Path.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {

// Turns typed text into a shown dictionary entry. A change in the entry box reaches OnTextChanged,
// which selects a matching headword, keeps its position or the typed phrase, and starts a timer;
// when that fires, ShowCurrent looks the word up, writes the pane and records it in the history.
// Switching direction swaps the lexicon, the history and the remembered position together. Menu
// and toolbar commands meet in OnCommand, after which UpdateCommands refreshes their state. The
// controls must exist before fonts or direction are set, since both act on them.
constexpr int kGap = 7;
constexpr int kShowDelayMs = 500;
constexpr int kHeadwordBuffer = 200;
constexpr int kLemmaBuffer = 256;
// The highest index into the 31 columns of CHeadwordFormFinder's memory; change the two together.
constexpr int kMaxWordClass = 30;
constexpr int kLearningSearches = 21;
constexpr int kMaxFormNumber = 2048;

QString ToQt(const CString& s) { return QString::fromStdString(platform::ToUtf8(s.GetString())); }
CString FromQt(const QString& s) { return CString(platform::FromUtf8(s.toStdString())); }

} // namespace

void CDictEntryEdit::SetLanguage(bool english) {
    m_english = english;
    ApplyFont();
}

void CDictEntryEdit::SetFonts(const QFont& english, const QFont& polish) {
    m_fonts[0] = english;
    m_fonts[1] = polish;
    ApplyFont();
}

// Slot 0 holds the English font and slot 1 the Polish one, so both setters end here to keep the
// visible font in step.
void CDictEntryEdit::ApplyFont() { setFont(m_fonts[m_english ? 0 : 1]); }

void CDictEntryEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list gets these keys first, so the user can move through headwords without leaving
        // the box. An accepted event goes no further; a key the list declines falls through to
        // normal editing.
        if (m_list && m_list->VKeyToItem(event->key())) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

// Works in two phases for each direction and word class. The first 21 searches try the form
// numbers from 0 to 2048 and note which one gave text; later searches try just the noted numbers,
// which is far quicker but can miss a form not met while learning.
bool CHeadwordFormFinder::Find(CLexicon* lexicon, int direction, int lexemeIndex, CString& text) {
    if (!lexicon) return false;
    int inflection = 0, wordClass = 0;
    lexicon->GetMorphInfo(lexemeIndex, inflection, wordClass);
    // The class indexes a fixed array, so a value outside 0 to 30 has to be turned away before the
    // next line.
    if (wordClass < 0 || wordClass > kMaxWordClass) return false;
    Memory& memory = m_memory[direction == 0 ? 0 : 1][wordClass];
    char buffer[kHeadwordBuffer];
    if (memory.searches < kLearningSearches) {
        // Counted before the scan, so a search that finds nothing also uses up one of the learning
        // turns.
        ++memory.searches;
        for (int form = 0; form <= kMaxFormNumber; ++form) {
            buffer[0] = 0;
            const char* word = lexicon->GetWord(lexemeIndex, form, buffer, kHeadwordBuffer, false);
            if (word && *word) {
                // A number is noted once; the list keeps the order of discovery, which is the
                // order tried later.
                if (std::find(memory.forms.begin(), memory.forms.end(), form) == memory.forms.end())
                    memory.forms.push_back(form);
                text = word;
                return true;
            }
        }
        return false;
    }
    for (int form : memory.forms) {
        buffer[0] = 0;
        const char* word = lexicon->GetWord(lexemeIndex, form, buffer, kHeadwordBuffer, false);
        if (!word) continue;
        CString candidate(word);
        CString trimmed = candidate;
        trimmed.Trim();
        // A form of blanks alone does not count here, but the text handed back keeps its own
        // spaces.
        if (!trimmed.IsEmpty()) {
            text = candidate;
            return true;
        }
    }
    return false;
}

CDictionaryDlg::CDictionaryDlg(QWidget* parent, const CString& programFolder)
    : QDialog(parent), m_programFolder(programFolder.IsEmpty() ? platform::GetExecutableDir() : programFolder) {
    setWindowTitle(QString::fromUtf8("Słownik"));
    setMinimumSize(300, 200);
    CreateMenu();
    m_toolBar = new CDictToolBar(this);
    m_toolBar->LoadCommands({ID_DICT_ENG_POL, ID_DICT_POL_ENG, 0, ID_DICT_PREVIOUS, ID_DICT_NEXT, 0, ID_DICT_FONTS});
    m_toolBar->SetDropDown(ID_DICT_PREVIOUS);
    m_toolBar->SetDropDown(ID_DICT_NEXT);
    connect(m_toolBar, &CDictToolBar::dropDownClicked, this, &CDictionaryDlg::OnHistoryDropDown);
    m_toolBar->SetUpdateHandler([this](int id, bool& enabled, bool& checked) { UpdateCommand(id, enabled, checked); });
    connect(m_toolBar, &CToolBarXP::commandClicked, this, &CDictionaryDlg::OnCommand);
    m_entry = new CDictEntryEdit(this);
    m_entry->setMaxLength(kHeadwordBuffer);
    m_list = new CHeadwordListBox(this);
    m_entry->SetList(m_list);
    m_pane = new CDictRichEdit(this);
    m_pane->SetReadOnly(TRUE);
    // The list asks back for its row texts, so what it shows depends on the lexicon and direction
    // in force at that moment.
    m_list->Model().SetTextSource([this](int index, CString& text) { return GetHeadwordText(index, text); });
    // Single shot: restarting it on each matching change leaves one display for a burst of typing.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CDictionaryDlg::ShowCurrent);
    connect(m_entry, &QLineEdit::textChanged, this, &CDictionaryDlg::OnTextChanged);
    connect(m_list, &CHeadwordListBox::headwordSelected, this, [this](const QString& text) {
        SetSearchText(FromQt(text));
    });
    // Enter shows the entry of the selected headword at once; the typed text stays.
    connect(m_list, &CHeadwordListBox::enterPressed, this, [this] { m_timer.start(0); });
    LoadFonts();
    BindLexicons();
    CAppSettings* settings = GetAppSettings();
    // m_direction is still -1, so this first call cannot be taken for "no change". Without
    // settings the window starts with English to Polish.
    SetDirection(!settings || settings->m_dictionaryDirectionOnStart == 0);
    resize(660, 420);
}

void CDictionaryDlg::BindLexicons() {
    CLanguageModule* english = GetLanguageModule(kEnglishLanguageId);
    CLanguageModule* polish = GetLanguageModule(kPolishLanguageId);
    // A module counts only if it reports the very language asked for; otherwise that direction
    // gets a null lexicon, which the methods using it check for.
    SetLexicons(english && english->GetLanguageId() == kEnglishLanguageId ? english->GetLexicon() : nullptr,
                polish && polish->GetLanguageId() == kPolishLanguageId ? polish->GetLexicon() : nullptr);
}

void CDictionaryDlg::SetLexicons(CLexicon* english, CLexicon* polish) {
    m_lexicons[0] = english;
    m_lexicons[1] = polish;
    // Keeps the active lexicon in step when the pair is replaced after a direction was chosen; an
    // unset direction (-1) takes English.
    m_lexicon = m_direction == 0 ? polish : english;
}

void CDictionaryDlg::LoadIndex() {
    // Set even if files turn out to be missing, so EnsureIndexLoaded does not read and complain
    // again.
    m_indexLoaded = true;
    QStringList missing;
    // Names are gathered first, so several missing files give one message box with a line for
    // each.
    m_list->LoadIndex(m_programFolder, [&missing](const CString& name) {
        missing << QString::fromUtf8("Brak pliku \"%1\"!").arg(ToQt(name));
    });
    // The constructor set the list's direction before there was an index, so it is given again
    // now; an unset direction counts as 1.
    m_list->SetDirection(m_direction < 0 ? 1 : m_direction);
    if (!missing.isEmpty()) {
        // Told once; the window goes on with an empty list for that direction.
        auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), missing.join('\n'), QMessageBox::Ok, this);
        // open() returns at once, so the box has to outlive this function and deletes itself when
        // closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

void CDictionaryDlg::EnsureIndexLoaded() {
    if (!m_indexLoaded) LoadIndex();
}

void CDictionaryDlg::SetSearchText(const CString& text) {
    // Must come before setText, which emits textChanged synchronously and so runs the search in
    // OnTextChanged. Setting the text the box already holds emits nothing and starts no new
    // search.
    EnsureIndexLoaded();
    CString trimmed = text;
    trimmed.Trim();
    m_entry->setText(ToQt(trimmed));
    m_entry->setCursorPosition(m_entry->text().size());
}

void CDictionaryDlg::SetDirection(bool englishToPolish) {
    // Direction 1 is English to Polish and 0 the reverse. m_savedIndex is indexed by this number,
    // but m_lexicons and m_histories have English in slot 0, hence the opposite choice below.
    const int d = englishToPolish ? 1 : 0;
    if (d == m_direction) return;
    // Each direction remembers its own list position, since a position in one headword list means
    // nothing in the other.
    if (m_direction >= 0) m_savedIndex[m_direction] = m_currentIndex;
    m_direction = d;
    m_currentIndex = m_savedIndex[d];
    m_lexicon = m_lexicons[englishToPolish ? 0 : 1];
    m_history = &m_histories[englishToPolish ? 0 : 1];
    m_list->SetDirection(d);
    m_entry->SetLanguage(englishToPolish);
    setWindowTitle(InterfaceText::Ui(englishToPolish ? "Słownik angielsko-polski" : "Słownik polsko-angielski"));
    if (m_currentIndex == -1) {
        // With signals blocked the new text does not run OnTextChanged, so a switch starts no
        // search and leaves the pane as it is.
        m_entry->blockSignals(true);
        m_entry->clear();
        m_entry->blockSignals(false);
    } else {
        m_list->ShowFrom(m_currentIndex);
        m_list->SelectItem(m_currentIndex, true);
        const auto& rows = m_list->Model().GetRows();
        // The selected row counts from the top of the visible part, not from the start of the
        // list; -1 or a row without text yields an empty box.
        int row = m_list->Model().GetSelectedRow();
        m_entry->blockSignals(true);
        m_entry->setText(row >= 0 && row < static_cast<int>(rows.size()) ? ToQt(rows[row].text) : QString());
        m_entry->blockSignals(false);
    }
    UpdateCommands();
}

void CDictionaryDlg::LoadFonts() {
    if (CAppSettings* settings = GetAppSettings()) {
        settings->LoadDictionaryFonts();
        m_fonts.headword = settings->m_fontWord;
        m_fonts.part = settings->m_fontPart;
        m_fonts.translation = settings->m_fontTranslation;
        m_fonts.context = settings->m_fontContext;
        m_fonts.list = settings->m_fontList;
    } else {
        m_fonts = CDictFonts::Defaults();
    }
    ApplyFontsToControls();
}

void CDictionaryDlg::ApplyFontsToControls() {
    QFont listFont = FontFromLogFont(m_fonts.list);
    m_list->setFont(listFont);
    m_entry->SetFonts(listFont, listFont);
    // Both steps follow the font change: the number of rows is worked out anew, and the column
    // width is measured in the entry box's font.
    m_list->UpdateRowCount();
    ArrangeControls();
}

void CDictionaryDlg::ApplyFonts() {
    LoadFonts();
    // The pane's text was formatted when written, so it has to be written again to take the new
    // fonts. Calling ShowEntry directly adds nothing to the history.
    if (m_currentIndex != -1) ShowEntry(m_list->Model().GetHeadwordValue(m_currentIndex));
    update();
}

bool CDictionaryDlg::GetHeadwordText(int lexemeIndex, CString& text) {
    if (!m_lexicon) return false;
    char buffer[kHeadwordBuffer] = {};
    // Form 0 is the base form and is tried first; the costlier form search runs only when it has
    // no text.
    const char* word = m_lexicon->GetWord(lexemeIndex, 0, buffer, kHeadwordBuffer, false);
    if (word && *word) {
        text = word;
        return true;
    }
    return m_formFinder.Find(m_lexicon, m_direction, lexemeIndex, text);
}

void CDictionaryDlg::OnTextChanged(const QString& qtext) {
    CHeadwordListModel& model = m_list->Model();
    // Drawing is held back while the selection may move several times; each return path has to
    // switch it on again.
    m_list->setUpdatesEnabled(false);
    const CString text = FromQt(qtext);
    if (text.IsEmpty()) {
        // An emptied box cancels the pending display, so an old entry cannot appear in the cleared
        // pane.
        m_timer.stop();
        m_list->ShowFrom(0);
        m_list->SelectItem(0, false);
        m_pane->Empty();
        m_list->setUpdatesEnabled(true);
        return;
    }
    const int v = model.GetVisibleRows();
    // Rows already on screen are tried first, so the list does not scroll while a match is in
    // view.
    int row = model.FindVisibleRow(-1, text);
    if (row >= 0 && row < v) {
        m_list->SelectItem(row, false);
    } else {
        const int c = model.FindPrefix(0, -1, text);
        // No headword starts with the text: the selection stays where it was and no display is
        // started.
        if (c == -1) {
            m_pane->Empty();
            m_list->setUpdatesEnabled(true);
            return;
        }
        const int first = model.GetFirstShown();
        // With first = 100 and v = 20, positions 100 to 119 are in view, so c = 120 scrolls the
        // list and c = 119 does not.
        if (c < first || c >= first + v) {
            m_list->ShowFrom(c);
            m_list->SelectItem(c, true);
        }
        // Looks for the first shown row that starts with the text, letter case aside. Rows are
        // selected with false as the second argument, list positions with true.
        int prefixRow = -1;
        const auto& rows = model.GetRows();
        for (size_t r = 0; r < rows.size() && prefixRow < 0; ++r)
            if (strncasecmp(rows[r].text.GetString(), text.GetString(), static_cast<size_t>(text.GetLength())) == 0)
                prefixRow = static_cast<int>(r);
        if (prefixRow >= 0 && prefixRow < v) {
            m_list->SelectItem(prefixRow, false);
        } else {
            m_list->ShowFrom(c);
            m_list->SelectItem(c, true);
        }
    }
    // Read back from the model, because the branches above select partly by row and partly by
    // position.
    m_currentIndex = model.GetSelectedIndex();
    // Cleared on each match, or an earlier phrase would win over the new headword in ShowCurrent.
    m_phraseText = CString();
    if (!IsHeadwordAt(m_currentIndex, text)) {
        // An inflected form ("houses") shows its lemma's headword; a text of
        // several words ("ice cream") is shown as a phrase when it is one.
        const int lemma = FindLemmaHeadword(text);
        if (lemma >= 0) {
            m_list->ShowFrom(lemma);
            m_list->SelectItem(lemma, true);
            m_currentIndex = model.GetSelectedIndex();
        } else if (text.Find(' ') > 0) {
            m_phraseText = text;
        }
    }
    // Starts the wait afresh: letters typed 200 ms apart show nothing until 500 ms after the last
    // one.
    m_timer.start(kShowDelayMs);
    m_list->setUpdatesEnabled(true);
    m_list->update();
}

bool CDictionaryDlg::IsHeadwordAt(int position, const CString& text) const {
    // Lets callers pass a failed search result (-1) straight in.
    if (position < 0) return false;
    const CString headword = m_list->Model().GetHeadwordText(position);
    return !headword.IsEmpty() && strcasecmp(headword.GetString(), text.GetString()) == 0;
}

int CDictionaryDlg::FindLemmaHeadword(const CString& text) {
    if (m_direction < 0) return -1;
    std::set<std::string> lemmas;
    CollectLemmas(lemmas, text, m_direction != 0 ? kEnglishLanguageId : kPolishLanguageId);
    CHeadwordListModel& model = m_list->Model();
    // The set is sorted: the lower-case lemma comes after a capitalised one,
    // so the common word ("house") is preferred over a name ("House").
    for (auto it = lemmas.rbegin(); it != lemmas.rend(); ++it) {
        const CString lemma(it->c_str());
        // Only a word other than the typed one is of use as its lemma.
        if (strcasecmp(lemma.GetString(), text.GetString()) == 0) continue;
        const int position = model.FindPrefix(0, -1, lemma);
        // A prefix match may land on a longer word, as "cat" could on "catalogue", so the whole
        // headword is compared.
        if (IsHeadwordAt(position, lemma)) return position;
    }
    return -1;
}

bool CDictionaryDlg::ShowPhrase(const CString& text) {
    const bool englishToPolish = m_direction != 0;
    CDictionaryLookup lookup(text, englishToPolish);
    lookup.Search();
    // Checked before the pane is touched, so that ShowCurrent can fall back to the headword.
    if (lookup.GetResults().empty()) return false;
    m_pane->setUpdatesEnabled(false);
    // Read-only is lifted just for the writing. The headword format is set on the emptied pane,
    // ahead of the text that follows.
    m_pane->SetReadOnly(FALSE);
    m_pane->Empty();
    m_pane->SetSelectionFormat(m_fonts.headword);
    lookup.WriteResults(*m_pane);
    m_pane->SetSel(0, 0);
    m_pane->LineScroll(-m_pane->GetFirstVisibleLine());
    m_pane->SetReadOnly(TRUE);
    m_pane->setUpdatesEnabled(true);
    m_pane->update();
    return true;
}

void CDictionaryDlg::ShowCurrent() {
    // The method can also be called directly; a pending timer would then show the same entry
    // twice.
    m_timer.stop();
    if (!m_phraseText.IsEmpty() && ShowPhrase(m_phraseText)) {
        if (!m_navigating) m_history->Add(m_phraseText);
    } else if (m_currentIndex != -1) {
        // The list position is first turned into the headword's value, which is what ShowEntry and
        // the lexicon work with.
        CString word = ShowEntry(m_list->Model().GetHeadwordValue(m_currentIndex));
        if (!word.IsEmpty() && !m_navigating) m_history->Add(word);
    }
    UpdateCommands();
}

CString CDictionaryDlg::ShowEntry(int headwordValue) {
    if (CAppSettings* settings = GetAppSettings()) settings->LoadDictionaryFonts();
    const bool englishToPolish = m_direction != 0;
    // The lookup services are shared, so they are given this window's direction before the search.
    GetLookupServices()->SetDirection(englishToPolish);
    m_pane->setUpdatesEnabled(false);
    m_pane->SetReadOnly(FALSE);
    m_pane->Empty();
    m_pane->SetSelectionFormat(m_fonts.headword);
    CString word;
    if (m_lexicon) {
        char buffer[kLemmaBuffer] = {};
        const char* lemma = m_lexicon->GetLemma(headwordValue, buffer, kLemmaBuffer);
        // Without a lexicon or a lemma the word stays empty, and ShowCurrent then adds nothing to
        // the history.
        word = lemma ? lemma : "";
    }
    CDictionaryLookup lookup(word, englishToPolish);
    lookup.Search().WriteResults(*m_pane);
    m_pane->SetSel(0, 0);
    m_pane->LineScroll(-m_pane->GetFirstVisibleLine());
    m_pane->SetReadOnly(TRUE);
    m_pane->setUpdatesEnabled(true);
    m_pane->update();
    return word;
}

void CDictionaryDlg::OnBack() {
    CString word = m_history->Back();
    if (!word.IsEmpty()) {
        m_navigating = true;
        // Takes the same path as typing, so the entry follows after the usual delay. An empty word
        // from the history leaves the box alone.
        SetSearchText(word);
        m_navigating = false;
    }
    UpdateCommands();
}

void CDictionaryDlg::OnForward() {
    CString word = m_history->Forward();
    if (!word.IsEmpty()) {
        m_navigating = true;
        SetSearchText(word);
        m_navigating = false;
    }
    UpdateCommands();
}

std::vector<std::pair<int, CString>> CDictionaryDlg::GetHistoryMenu(bool previous) const {
    std::vector<std::pair<int, CString>> items;
    const int position = m_history->GetPosition();
    if (previous) {
        // Inserting at the front puts the latest first: at position 2 with a, b, c stored, the
        // result is {2, b}, {1, a}.
        for (int i = 0; i < position; ++i) items.insert(items.begin(), {i + 1, m_history->GetAt(i)});
    } else {
        // Runs to the capacity rather than to a count, so unused slots are met and skipped as
        // empty.
        for (int i = position + 1; i < m_history->GetCapacity(); ++i)
            if (!m_history->GetAt(i).IsEmpty()) items.push_back({i + 1, m_history->GetAt(i)});
    }
    return items;
}

void CDictionaryDlg::OnHistoryMenuChoice(int command) {
    // Undoes the + 1 of GetHistoryMenu: command 3 is entry 2.
    CString word = m_history->GetAt(command - 1);
    if (word.IsEmpty()) return;
    m_navigating = true;
    SetSearchText(word);
    m_navigating = false;
}

void CDictionaryDlg::OnFonts() {
    CDictFontsDlg dialog(this);
    dialog.m_fonts = m_fonts;
    if (dialog.exec() != QDialog::Accepted) return;
    m_fonts = dialog.m_fonts;
    ApplyFontsToControls();
    // The fonts must be in the settings before ApplyFonts, which reads them back from there;
    // otherwise the old ones would return.
    if (CAppSettings* settings = GetAppSettings()) {
        settings->m_fontContext = m_fonts.context;
        settings->m_fontTranslation = m_fonts.translation;
        settings->m_fontWord = m_fonts.headword;
        settings->m_fontList = m_fonts.list;
        settings->m_fontPart = m_fonts.part;
        settings->SaveDictionaryFonts();
    }
    ApplyFonts();
}

void CDictionaryDlg::UpdateCommand(int command, bool& enabled, bool& checked) const {
    // The answer for commands not named below. Toolbar and menu both ask here, so they agree; with
    // an unset direction neither direction is checked.
    enabled = true;
    checked = false;
    switch (command) {
    case ID_DICT_ENG_POL: checked = m_direction == 1; break;
    case ID_DICT_POL_ENG: checked = m_direction == 0; break;
    case ID_DICT_PREVIOUS: enabled = m_history->CanBack(); break;
    case ID_DICT_NEXT: enabled = m_history->CanForward(); break;
    default: break;
    }
}

void CDictionaryDlg::UpdateCommands() {
    m_toolBar->OnIdleUpdateCmdUI();
    for (QAction* action : m_menuActions) {
        bool enabled = true, checked = false;
        UpdateCommand(action->data().toInt(), enabled, checked);
        action->setEnabled(enabled);
        // setChecked does not emit triggered, so refreshing a check mark never runs its command.
        if (action->isCheckable()) action->setChecked(checked);
    }
}

void CDictionaryDlg::CreateMenu() {
    m_menuBar = new QMenuBar(this);
    auto add = [this](QMenu* menu, int id, const char* text, const QKeySequence& key, bool checkable) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setData(id);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(checkable);
        // id is captured by value because the handler outlives this call.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_menuActions.push_back(action);
    };
    QMenu* dictionary = m_menuBar->addMenu(QString::fromUtf8("&Słownik"));
    add(dictionary, ID_DICT_ENG_POL, "&Angielsko - polski", QKeySequence(Qt::ALT | Qt::Key_F1), true);
    add(dictionary, ID_DICT_POL_ENG, "&Polsko - angielski", QKeySequence(Qt::ALT | Qt::Key_F2), true);
    dictionary->addSeparator();
    add(dictionary, ID_DICT_FONTS, "&Czcionki...", QKeySequence(), false);
    QMenu* history = m_menuBar->addMenu(QString::fromUtf8("&Historia"));
    add(history, ID_DICT_NEXT, "&Następne", QKeySequence(Qt::ALT | Qt::Key_Right), false);
    add(history, ID_DICT_PREVIOUS, "&Poprzednie", QKeySequence(Qt::ALT | Qt::Key_Left), false);
    for (QMenu* menu : {dictionary, history})
        connect(menu, &QMenu::aboutToShow, this, &CDictionaryDlg::UpdateCommands);
}

QAction* CDictionaryDlg::GetMenuAction(int command) const {
    for (QAction* action : m_menuActions)
        if (action->data().toInt() == command) return action;
    return nullptr;
}

void CDictionaryDlg::OnCommand(int command) {
    switch (command) {
    case ID_DICT_ENG_POL: SetDirection(true); break;
    case ID_DICT_POL_ENG: SetDirection(false); break;
    case ID_DICT_PREVIOUS: OnBack(); break;
    case ID_DICT_NEXT: OnForward(); break;
    case ID_DICT_FONTS: OnFonts(); break;
    default: break;
    }
    // Needed even when nothing changed: choosing the active direction makes Qt flip the check
    // mark, SetDirection returns early, and this sets the mark again.
    UpdateCommands();
}

void CDictionaryDlg::OnHistoryDropDown(int command, QPoint below) {
    const auto items = GetHistoryMenu(command == ID_DICT_PREVIOUS);
    if (items.empty()) return;
    QMenu menu(this);
    for (const auto& [id, word] : items) menu.addAction(ToQt(word))->setData(id);
    // exec returns null when the menu is dismissed. The chosen action belongs to the local menu,
    // so its id is read before the menu goes.
    if (QAction* chosen = menu.exec(below)) OnHistoryMenuChoice(chosen->data().toInt());
    UpdateCommands();
}

void CDictionaryDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    EnsureIndexLoaded();
    // The toolbar updates only while visible, so state set during construction is applied again
    // here.
    UpdateCommands();
}

void CDictionaryDlg::accept() {
    // Enter shows the selected entry at once instead of closing the window.
    m_timer.start(0);
}

void CDictionaryDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeControls();
}

void CDictionaryDlg::ArrangeControls() {
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const int top = menuHeight + m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, menuHeight, width(), top - menuHeight);
    const int entryHeight = m_entry->sizeHint().height();
    // A long sample word in the current font sets the width of the entry box and the list, with 60
    // as the least.
    const int entryWidth = std::max(QFontMetrics(m_entry->font()).horizontalAdvance(QString::fromUtf8("Mängelbeseitigungstermin")) + 8, 60);
    m_entry->setGeometry(kGap, top + kGap, entryWidth, entryHeight);
    // With top = 46 and an entry height of 24, the list starts at 46 + 7 + 24 + 7 = 84; in a
    // window 420 high it gets 420 - 7 - 84 = 329.
    const int listTop = top + kGap + entryHeight + kGap;
    m_list->setGeometry(kGap, listTop, entryWidth, std::max(height() - kGap - listTop, 10));
    const int paneLeft = kGap + entryWidth + kGap;
    // With entryWidth = 180 the pane starts at 194 and, in a window 660 wide, gets 459. The floor
    // of 10 keeps sizes positive when a large font leaves no room.
    m_pane->setGeometry(paneLeft, top + kGap, std::max(width() - kGap - paneLeft, 10),
                        std::max(height() - kGap - (top + kGap), 10));
}

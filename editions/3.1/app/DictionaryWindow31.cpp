// The dictionary window of DV.
#include "DictionaryWindow31.h"

#include "Collation31.h"
#include "DictWindow31.h"
#include "Settings31.h"

#include "DictFontsDlg.h"
#include "DictRichEdit.h"
#include "ShellUtils.h"
#include "TranslatorApp.h"

#include "Path.h"

#include <QAbstractListModel>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

namespace Edition31 {

namespace {

// Runs a two-way dictionary dialog in which typed text finds a headword and, after a short pause,
// its entry appears in the pane. Typing, history steps and drop-down choices go through the entry
// box, whose change signal searches the list and starts the timer; the timer then calls
// ShowCurrent, which writes the entry and updates the history. A click on the list calls
// ShowCurrent directly. Each direction has its own headword list, remembered row and history,
// picked by m_englishToPolish. The list model points into the window's vectors, so ShowList must
// follow a change of direction or a reload.
constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;
constexpr int kLexemeKind = 0x200000;
constexpr int kMaxHeadwordText = 200;

}  // namespace

// The headword list of a direction, its texts made when a row is drawn.
class CHeadwordModel : public QAbstractListModel {
public:
    explicit CHeadwordModel(QObject* parent) : QAbstractListModel(parent) {}
    // Keeps a pointer to the caller's vector, not a copy, so the vector must outlive its use here.
    // The reset makes attached views drop their old indexes and selection and ask for the row
    // count again.
    void SetList(const std::vector<DWORD>* list, int languageId, CLookupServices* services)
    {
        beginResetModel();
        m_list = list;
        m_languageId = languageId;
        m_services = services;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent gets no rows because the list is flat, with no children below an item.
        return parent.isValid() || !m_list ? 0 : static_cast<int>(m_list->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return QStringFromCp1250(Text(index.row()));
    }
    CString Text(int row) const
    {
        if (!m_list || !m_services || row < 0 || row >= static_cast<int>(m_list->size()))
            return CString();
        // Keeps the low 20 bits of the list code, so that its upper bits cannot disturb the
        // language and kind bits. Code 0x12 of the English list becomes 0x20200012, of the Polish
        // list 0x10200012.
        const int id = m_languageId | kLexemeKind | static_cast<int>((*m_list)[row] & 0xFFFFF);
        return m_services->GetLemma(id).Left(kMaxHeadwordText);
    }

private:
    const std::vector<DWORD>* m_list = nullptr;
    int m_languageId = kEnglishId;
    CLookupServices* m_services = nullptr;
};

CDictionaryWindow::CDictionaryWindow(QWidget* parent, CAppSettings& settings, bool polishInterface,
                                     std::function<void(const QString&)> showError)
    : QDialog(parent), m_settings(settings), m_polishInterface(polishInterface), m_showError(std::move(showError))
{
    setObjectName(QString::number(kDictionaryDialog));
    setWindowFlag(Qt::Window);
    m_services = std::make_unique<CLookupServices31>(GetLookupServices());

    // The window's texts follow the interface language.
    const auto text = [this](const char* polish, const char* english) {
        return QString::fromUtf8(m_polishInterface ? polish : english);
    };
    auto* menu = new QMenuBar(this);
    QMenu* dictionary = menu->addMenu(text("&Słownik", "&Dictionary"));
    QMenu* history = menu->addMenu(text("&Historia", "&History"));
    auto* bar = new QToolBar(this);
    const struct {
        UINT id;
        QString text;
        QString tip;
        QKeySequence key;
        QMenu* menu;
    } commands[] = {
        {ID_DICT_ENGLISH_POLISH, text("&Angielsko - polski", "&English - Polish"),
         text("Słownik angielsko - polski", "English - Polish dictionary"), QKeySequence(Qt::ALT | Qt::Key_F1),
         dictionary},
        {ID_DICT_POLISH_ENGLISH, text("&Polsko - angielski", "&Polish - English"),
         text("Słownik polsko - angielski", "Polish - English dictionary"), QKeySequence(Qt::ALT | Qt::Key_F2),
         dictionary},
        {ID_DICT_FONTS, text("&Czcionki...", "&Fonts..."), text("Czcionki słownika", "Dictionary fonts"),
         QKeySequence(), dictionary},
        {ID_DICT_NEXT, text("&Następne", "&Next"), text("Następne", "Next"), QKeySequence(Qt::ALT | Qt::Key_Right),
         history},
        {ID_DICT_PREVIOUS, text("&Poprzednie", "&Previous"), text("Poprzednie", "Previous"),
         QKeySequence(Qt::ALT | Qt::Key_Left), history},
    };
    // The row order of the table fixes the indexes in m_actions used from here on: 0 and 1 are the
    // directions, 2 the fonts, 3 next, 4 previous. A new row must go at the end, with the array
    // enlarged, or those numbers shift.
    int n = 0;
    for (const auto& command : commands) {
        if (command.id == ID_DICT_FONTS)
            dictionary->addSeparator();
        auto* action = new QAction(command.text, this);
        action->setData(command.id);
        action->setObjectName(QString::number(command.id));
        action->setToolTip(command.tip);
        action->setShortcut(command.key);
        command.menu->addAction(action);
        m_actions[n++] = action;
        addAction(action);
    }
    m_actions[0]->setCheckable(true);
    m_actions[1]->setCheckable(true);
    bar->addAction(m_actions[4]);
    bar->addAction(m_actions[3]);
    bar->addSeparator();
    bar->addAction(m_actions[0]);
    bar->addAction(m_actions[1]);
    bar->addSeparator();
    bar->addAction(m_actions[2]);
    // "Poprzednie" and "Następne" carry drop-down lists of the history; a
    // word chosen there is looked up (and enters the history as typed).
    for (const int n : {4, 3}) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(m_actions[n]));
        if (!button)
            continue;
        auto* list = new QMenu(button);
        button->setMenu(list);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Filled at each opening, since the history and the direction may have changed since the
        // last one.
        connect(list, &QMenu::aboutToShow, this, [this, list, back = n == 4] {
            list->clear();
            for (const CString& word : HistoryChoices(back)) {
                QAction* choice = list->addAction(QStringFromCp1250(word));
                // The word is captured by value, because the vector being looped over is gone by
                // the time a choice is triggered.
                connect(choice, &QAction::triggered, this, [this, word] { m_entry->setText(QStringFromCp1250(word)); });
            }
        });
    }
    connect(m_actions[0], &QAction::triggered, this, [this] { SetDirection(true); });
    connect(m_actions[1], &QAction::triggered, this, [this] { SetDirection(false); });
    connect(m_actions[2], &QAction::triggered, this, [this] { OnFonts(); });
    connect(m_actions[3], &QAction::triggered, this, [this] { OnForward(); });
    connect(m_actions[4], &QAction::triggered, this, [this] { OnBack(); });

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QString::number(kDictionaryEntryBox));
    // Equal to kMaxHeadwordText, so a headword placed in the box is not cut shorter than its list
    // text.
    m_entry->setMaxLength(200);
    m_list = new QListView(this);
    m_list->setObjectName(QString::number(kDictionaryList));
    // Lets the view measure one row and not each of them, which would fetch the text of the whole
    // list.
    m_list->setUniformItemSizes(true);
    m_model = new CHeadwordModel(this);
    m_list->setModel(m_model);
    m_pane = new CDictRichEdit(this);
    m_pane->setObjectName(QString::number(kDictionaryPane));
    m_pane->setReadOnly(true);

    auto* left = new QVBoxLayout;
    left->addWidget(m_entry);
    left->addWidget(m_list, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(m_pane, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    resize(640, 420);

    m_timer.setSingleShot(true);
    // Half a second after the latest start; each further keystroke that finds a headword restarts
    // it, so entries are not built for the words passed on the way.
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, [this] { ShowCurrent(); });
    connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) { OnTextChanged(text); });
    // The model row is also the headword index, so it can be remembered as it is. The entry box
    // keeps its text.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        m_remembered[m_englishToPolish ? 0 : 1] = index.row();
        ShowCurrent();
    });

    LoadFonts();
    m_englishToPolish = m_settings.m_dictionaryDirectionOnStart != 1;
    LoadHeadwordLists();
    // SetDirection does its full work only on a change, so the flag is inverted first and then the
    // wanted direction requested. With a starting setting of 0 the flag goes true, false, and
    // SetDirection(true) sets the title, list and commands.
    m_englishToPolish = !m_englishToPolish;
    SetDirection(!m_englishToPolish);
}

CDictionaryWindow::~CDictionaryWindow() = default;

void CDictionaryWindow::LoadHeadwordLists()
{
    const CString data = ::CTranslatorApp::GetExeDirectory() + "data";
    const struct {
        const char* file;
        const char* message;
    } files[] = {{"EngPol/EngPol.lex", "Brak pliku: EngPol.lex"}, {"PolEng/PolEng.lex", "Brak pliku: PolEng.lex"}};
    for (int d = 0; d < 2; ++d) {
        if (LoadHeadwordList(platform::JoinPath(data, files[d].file), m_lists[d]))
            continue;
        const QString text = QString::fromUtf8(files[d].message);
        if (m_showError)
            m_showError(text);
        else
            QMessageBox::critical(this, QString::fromUtf8(kProgramTitle), text);
    }
    // The vectors have just been refilled, so the model must be reset before anything reads rows
    // from it; -1 leaves no row selected.
    ShowList(0, -1);
}

int CDictionaryWindow::HeadwordCount(bool englishToPolish) const
{
    return static_cast<int>(m_lists[englishToPolish ? 0 : 1].size());
}

// Reads through the model, so the index belongs to the list last given to ShowList. After a change
// of direction ShowList has to run first.
CString CDictionaryWindow::HeadwordText(int index) const
{
    return m_model->Text(index);
}

void CDictionaryWindow::ShowList(int first, int selected)
{
    m_model->SetList(&m_lists[m_englishToPolish ? 0 : 1], m_englishToPolish ? kEnglishId : kPolishId,
                     m_services.get());
    if (m_model->rowCount() == 0)
        return;
    // A direction without a remembered row passes -1 here, which becomes the top of the list.
    const QModelIndex top = m_model->index(std::max(0, first), 0);
    m_list->scrollTo(top, QAbstractItemView::PositionAtTop);
    if (selected >= 0)
        m_list->setCurrentIndex(m_model->index(selected, 0));
}

void CDictionaryWindow::SetSearchText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    m_entry->setText(QStringFromCp1250(trimmed));
}

void CDictionaryWindow::SetDirection(bool englishToPolish)
{
    if (englishToPolish == m_englishToPolish) {
        // A click on the direction already in use has unchecked its action; this puts the check
        // mark back.
        UpdateCommands();
        return;
    }
    m_englishToPolish = englishToPolish;
    if (m_polishInterface)
        setWindowTitle(QString::fromUtf8(englishToPolish ? "Słownik angielsko - polski" : "Słownik polsko - angielski"));
    else
        setWindowTitle(QString::fromUtf8(englishToPolish ? "English - Polish dictionary" : "Polish - English dictionary"));
    const int remembered = m_remembered[englishToPolish ? 0 : 1];
    ShowList(remembered, remembered);
    m_pane->Empty();
    {
        // Without the blocker the new text would go through OnTextChanged: an empty one would
        // select the first row, and a filled one would search again and might settle on another
        // row with the same beginning.
        const QSignalBlocker block(m_entry);
        m_entry->setText(remembered >= 0 ? QStringFromCp1250(HeadwordText(remembered)) : QString());
    }
    if (remembered >= 0)
        m_timer.start();
    UpdateCommands();
}

// Finds and selects the headword at once but leaves the entry to the timer. The row is remembered
// under the current direction, where ShowCurrent picks it up.
void CDictionaryWindow::OnTextChanged(const QString& typed)
{
    const CString text = Cp1250FromQString(typed);
    const int d = m_englishToPolish ? 0 : 1;
    if (text.IsEmpty()) {
        m_timer.stop();
        m_pendingWord.Empty();
        ShowList(0, 0);
        m_pane->Empty();
        return;
    }
    if (m_lists[d].empty()) {
        // Without a headword list the typed word itself is looked up.
        m_pendingWord = text;
        // The -1 sends ShowCurrent to its second branch, which looks up m_pendingWord.
        m_remembered[d] = -1;
        m_timer.start();
        return;
    }
    const int found = FindHeadword(
        text, HeadwordCount(m_englishToPolish), [this](int i) { return HeadwordText(i); }, 0, -1, !m_englishToPolish);
    if (found < 0) {
        m_pane->Empty();
        return;
    }
    m_remembered[d] = found;
    ShowList(found, found);
    m_timer.start();
}

void CDictionaryWindow::ShowCurrent()
{
    // A click can arrive while a search is still waiting; stopping the timer keeps the same entry
    // from being written twice.
    m_timer.stop();
    const int d = m_englishToPolish ? 0 : 1;
    CString shown;
    if (m_remembered[d] >= 0) {
        shown = ShowEntry(m_remembered[d]);
    } else if (!m_pendingWord.IsEmpty()) {
        ShowWordEntry(m_pendingWord);
        shown = m_pendingWord;
    }
    // A word reached by stepping through the history is not added again, which would alter the
    // sequence being walked. The flag holds for one display and is then cleared.
    if (!m_navigating && !shown.IsEmpty())
        CurrentHistory().Add(shown);
    m_navigating = false;
    UpdateCommands();
}

CString CDictionaryWindow::ShowEntry(int headwordIndex)
{
    const CString text = HeadwordText(headwordIndex);
    ShowWordEntry(text);
    return text;
}

void CDictionaryWindow::ShowWordEntry(const CString& word)
{
    // Painting is held back while the pane is emptied and refilled, so the half-built entry does
    // not flicker. A word without records leaves the pane empty, and the selection at 0 puts the
    // caret at the start of the entry.
    m_pane->setUpdatesEnabled(false);
    m_pane->Empty();
    std::vector<CLookupRecord> records = CollectEntryRecords(*m_services, word, m_englishToPolish);
    WriteEntryRuns(*m_pane, FormatWindowEntry(word, records, m_englishToPolish, m_polishInterface), m_settings);
    m_pane->SetSel(0, 0);
    m_pane->setUpdatesEnabled(true);
}

void CDictionaryWindow::OnBack()
{
    const CString word = CurrentHistory().Back();
    if (word.IsEmpty())
        return;
    // Stays set until the timer started by the text change runs ShowCurrent, which then leaves the
    // history as it is.
    m_navigating = true;
    m_entry->setText(QStringFromCp1250(word));
}

void CDictionaryWindow::OnForward()
{
    const CString word = CurrentHistory().Forward();
    if (word.IsEmpty())
        return;
    m_navigating = true;
    m_entry->setText(QStringFromCp1250(word));
}

// Covers the entry box and the list; the pane takes its fonts from m_settings whenever an entry is
// written.
void CDictionaryWindow::LoadFonts()
{
    const QFont list = FontFromLogFont(m_settings.m_fontList);
    m_entry->setFont(list);
    m_list->setFont(list);
}

void CDictionaryWindow::OnFonts()
{
    // The dialog edits its own set of fonts, so cancelling leaves the settings untouched.
    CDictFontsDlg dialog(this);
    dialog.m_fonts.headword = m_settings.m_fontWord;
    dialog.m_fonts.part = m_settings.m_fontPart;
    dialog.m_fonts.translation = m_settings.m_fontTranslation;
    dialog.m_fonts.context = m_settings.m_fontContext;
    dialog.m_fonts.list = m_settings.m_fontList;
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings.m_fontWord = dialog.m_fonts.headword;
    m_settings.m_fontPart = dialog.m_fonts.part;
    m_settings.m_fontTranslation = dialog.m_fonts.translation;
    m_settings.m_fontList = dialog.m_fonts.list;
    m_settings.SaveDictionaryFonts();
    LoadFonts();
    // The visible entry still has the old fonts and is written anew. ShowEntry and ShowWordEntry
    // are used, not ShowCurrent, so the history gains nothing.
    const int d = m_englishToPolish ? 0 : 1;
    if (m_remembered[d] >= 0)
        ShowEntry(m_remembered[d]);
    else if (!m_pendingWord.IsEmpty())
        ShowWordEntry(m_pendingWord);
}

// Walks outward from the current position, so the nearest word comes first either way: at position
// 3, back reads slots 2, 1, 0 and forward starts at 4. Empty slots are skipped.
std::vector<CString> CDictionaryWindow::HistoryChoices(bool back)
{
    const CSearchHistory& history = CurrentHistory();
    std::vector<CString> words;
    if (back) {
        for (int i = history.GetPosition() - 1; i >= 0; --i)
            if (!history.GetAt(i).IsEmpty())
                words.push_back(history.GetAt(i));
    } else {
        for (int i = history.GetPosition() + 1; i < history.GetCapacity(); ++i)
            if (!history.GetAt(i).IsEmpty())
                words.push_back(history.GetAt(i));
    }
    return words;
}

void CDictionaryWindow::UpdateCommands()
{
    // setChecked does not emit triggered, so this cannot call SetDirection again.
    m_actions[0]->setChecked(m_englishToPolish);
    m_actions[1]->setChecked(!m_englishToPolish);
    m_actions[3]->setEnabled(CurrentHistory().CanForward());
    m_actions[4]->setEnabled(CurrentHistory().CanBack());
}

}  // namespace Edition31

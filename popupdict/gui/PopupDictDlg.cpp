// The pop-up dictionary's main window.
#include "PopupDictDlg.h"

#include "CodePage.h"
#include "DictionaryFiles.h"
#include "Path.h"
#include "PopupDictDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The longest common Polish word: the width the search field and the list need.
const char* WidestWord() { return CP1250("współodpowiedzialność"); }

// The timer belongs to parent and is returned stopped. Starting it again while it runs pushes the
// deadline back, which the delayed entry display relies on.
QTimer* OneShot(QObject* parent, int ms)
{
    auto* t = new QTimer(parent);
    t->setSingleShot(true);
    t->setInterval(ms);
    return t;
}

} // namespace

// The hook, hot key, browser and input pointers start at default objects and SetServices ignores
// null, so the methods below call through them without a null check.
CPopupDictDlg::CPopupDictDlg(CPopupDictSettings& settings, CDictionarySet& set, QWidget* parent)
    : CBarDialog(settings.IsEnglishInterface() ? 138 : 133, parent, 2), m_settings(settings), m_set(set),
      m_hook(&NullClickHook()), m_hotKey(&NullGlobalHotKey()), m_browser(&NoBrowserWordSource()),
      m_input(&DefaultSyntheticInput())
{
    m_search = new CSearchEdit(this);
    m_list = new CWordListBox(this);
    m_view = new CEntryView(this);
    m_search->SetList(m_list);
    m_showTimer = OneShot(this, 600);
    m_clipboardTimer = OneShot(this, 1000);
    // A single tray click waits 10 ms longer than the double-click interval, so a second click can
    // still cancel it through OnTrayDoubleClick.
    m_trayTimer = OneShot(this, QApplication::doubleClickInterval() + 10);
    m_rearmTimer = OneShot(this, CClickGate::kRearmMs);
    connect(m_showTimer, &QTimer::timeout, this, &CPopupDictDlg::ShowEntryNow);
    connect(m_clipboardTimer, &QTimer::timeout, this, [this] { m_waitingForClipboard = false; });
    connect(m_trayTimer, &QTimer::timeout, this, &CPopupDictDlg::OnTrayClick);
    connect(m_rearmTimer, &QTimer::timeout, this, [this] { m_gate.Rearm(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(m_search, &CSearchEdit::escapePressed, this, [this] { SetSearchText(QString()); });
    connect(m_list, &CWordListBox::rowChosen, this, [this](const QString& text) {
        m_selectedIndex = m_list->GetSelectedIndex();
        SetSearchText(text);
        m_search->setFocus();
        m_search->end(false);
    });
    // The clicked translation is a word of the other language, so the direction turns first;
    // SetSearchText then looks it up in the matching lexicon.
    connect(m_view, &CEntryView::translationClicked, this, [this](const QString& text) {
        SetDirection(!IsEnglishToPolish());
        SetSearchText(text);
    });
    // Both clipboard signals end in OnDrawClipboard, which ignores them unless a catch is waiting
    // for its text.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { OnDrawClipboard(QClipboard::Clipboard); });
    // On X11 a word selected by the double click is the primary selection.
    connect(QApplication::clipboard(), &QClipboard::selectionChanged, this,
            [this] { OnDrawClipboard(QClipboard::Selection); });
    resize(settings.width, settings.height);
}

// The hook and the hot key are released here, so the objects given to SetServices must outlive the
// window. The fonts are written here and not when the fonts dialog closes.
CPopupDictDlg::~CPopupDictDlg()
{
    m_fonts.Save();
    DisableClickHook();
    m_hotKey->Unregister(kHotKeyId);
}

// A null argument keeps the service already in use. Call this before OnInitDialog: the hook and
// hot key are registered there through the current pointers, and a later change does not carry a
// registration over.
void CPopupDictDlg::SetServices(IClickHookLibrary* hook, IGlobalHotKey* hotKey, IBrowserWordSource* browser,
                                ISyntheticInput* input)
{
    if (hook)
        m_hook = hook;
    if (hotKey)
        m_hotKey = hotKey;
    if (browser)
        m_browser = browser;
    if (input)
        m_input = input;
}

// Slot 0 holds the English list and slot 1 the Polish one, the order SetDirection and
// OnSearchChange index by. Lists given before OnInitDialog make it skip reading the files.
void CPopupDictDlg::SetLexiconLists(std::vector<uint32_t> english, std::vector<uint32_t> polish)
{
    m_lexicons[0] = std::move(english);
    m_lexicons[1] = std::move(polish);
    m_lexiconsGiven = true;
}

// The five nonzero commands match the five 16-pixel images of the strip in order; the zeros
// between them have no image. The order of commands and marks must therefore change together.
bool CPopupDictDlg::LoadToolBarResource(CToolBarResource& resource)
{
    resource.imageSize = QSize(16, 16);
    if (English())
        resource.commands = {PopupCmd::EngPolEn, PopupCmd::PolEngEn, 0, PopupCmd::ToggleListEn, 0,
                             PopupCmd::PreviousEn, PopupCmd::NextEn};
    else
        resource.commands = {PopupCmd::EngPol, PopupCmd::PolEng, 0, PopupCmd::ToggleList, 0, PopupCmd::Previous,
                             PopupCmd::Next};
    // Plain button faces: one image per button slot.
    QImage strip(16 * 5, 16, QImage::Format_ARGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    const char* marks[] = {"EP", "PE", "L", "<", ">"};
    for (int i = 0; i < 5; ++i)
        p.drawText(QRect(i * 16, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(marks[i]));
    resource.bitmap = strip;
    return true;
}

// The shortcuts use one set of command ids under both interface languages. That works because
// OnCommand handles each such id together with its "En" twin.
std::vector<CAccelerator> CPopupDictDlg::LoadAccelerators()
{
    return {{QKeySequence(Qt::Key_F1), PopupCmd::HelpKey},
            {QKeySequence(Qt::ALT | Qt::Key_F1), PopupCmd::EngPol},
            {QKeySequence(Qt::ALT | Qt::Key_F2), PopupCmd::PolEng},
            {QKeySequence(Qt::ALT | Qt::Key_Left), PopupCmd::Previous},
            {QKeySequence(Qt::ALT | Qt::Key_Right), PopupCmd::Next}};
}

QString CPopupDictDlg::LoadCommandString(UINT id) const
{
    const bool en = English();
    switch (id) {
    case PopupCmd::EngPol:
    case PopupCmd::EngPolEn: return en ? "English - Polish\nEnglish - Polish" : FromCp1250(CP1250("Angielsko - polski\nAngielsko - polski"));
    case PopupCmd::PolEng:
    case PopupCmd::PolEngEn: return en ? "Polish - English\nPolish - English" : FromCp1250(CP1250("Polsko - angielski\nPolsko - angielski"));
    case PopupCmd::ToggleList:
    case PopupCmd::ToggleListEn: return en ? "Word list\nWord list" : FromCp1250(CP1250("Lista wyrazów\nLista wyrazów"));
    case PopupCmd::Previous:
    case PopupCmd::PreviousEn: return en ? "Previous word\nPrevious word" : FromCp1250(CP1250("Poprzedni wyraz\nPoprzedni wyraz"));
    case PopupCmd::Next:
    case PopupCmd::NextEn: return en ? "Next word\nNext word" : FromCp1250(CP1250("Następny wyraz\nNastępny wyraz"));
    default: return {};
    }
}

QString CPopupDictDlg::CaptionText() const
{
    const bool en = English();
    if (IsEnglishToPolish())
        return en ? QStringLiteral("English - Polish dictionary") : FromCp1250(CP1250("Słownik angielsko - polski"));
    return en ? QStringLiteral("Polish - English dictionary") : FromCp1250(CP1250("Słownik polsko - angielski"));
}

// The order matters: fonts come before the direction, which applies the list font, and the
// direction before the final size, which is measured from the title. LayoutControls does nothing
// until m_layoutReady is set near the end.
BOOL CPopupDictDlg::OnInitDialog()
{
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView));
    CBarDialog::OnInitDialog();
    // The window may already be shown (initialisation runs on the first
    // show): a toolbar made now is shown by hand.
    if (m_toolBar && m_toolBarCreated)
        m_toolBar->show();
    m_fonts.Load();
    SetFonts(m_fonts);
    if (m_toolBar) {
        // The toolbar carries the ids of one interface language only, so two of these four are not
        // found and give a negative index.
        for (UINT id : {PopupCmd::Previous, PopupCmd::Next, PopupCmd::PreviousEn, PopupCmd::NextEn}) {
            const int index = m_toolBar->CommandToIndex(static_cast<int>(id));
            if (index >= 0)
                m_toolBar->SetButtonStyle(index, TBSTYLE_DROPDOWN);
        }
    }
    if (!m_lexiconsGiven) {
        try {
            // Language 2 is English and goes to slot 0, language 1 is Polish and goes to slot 1,
            // the same numbers SetDirection uses for the source language.
            const bool ok = ReadLexiconList(m_set.LexiconListPath(2), m_lexicons[0]) &&
                            ReadLexiconList(m_set.LexiconListPath(1), m_lexicons[1]);
            // A false result is turned into the exception that reading may throw, so both kinds of
            // failure end in the one handler below.
            if (!ok)
                throw CDictFileError{"missing"};
        } catch (const CDictFileError&) {
            // Without the lexicon lists there is nothing to show: warn and end the run.
            m_lexicons[0].clear();
            // Both lists are emptied, since the first may have been read in full before the second
            // failed.
            m_lexicons[1].clear();
            const QString text = English() ? QStringLiteral("Pomirek: the word lists cannot be read.")
                                           : FromCp1250(CP1250("Pomirek: nie można wczytać list wyrazów."));
            // The warning and done() wait for the event loop, so initialisation has returned
            // before a modal box opens and the dialog ends.
            QTimer::singleShot(0, this, [this, text] {
                QMessageBox::warning(this, QStringLiteral("Pomirek"), text);
                done(kPopupResultExit);
            });
            // Leaving here means no tray icon, click hook or hot key is set up, and m_layoutReady
            // is not set.
            return TRUE;
        }
    }
    // Without a notification area m_tray stays null; the methods that use it test for that, and
    // HideToTray minimises instead of hiding.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setToolTip(QStringLiteral("Pomirek"));
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger)
                m_trayTimer->start();
            else if (r == QSystemTrayIcon::DoubleClick)
                OnTrayDoubleClick();
        });
        auto* menu = new QMenu(this);
        QAction* active = menu->addAction(English() ? "&Active" : "&Aktywny");
        active->setCheckable(true);
        connect(active, &QAction::triggered, this, [this] { OnCommand(PopupCmd::ToggleActive); });
        // The check mark is refreshed at each opening because a click on the tray icon changes
        // m_active without going through this menu.
        connect(menu, &QMenu::aboutToShow, this, [this, active] { active->setChecked(m_active); });
        menu->addSeparator();
        menu->addAction(English() ? "Polish - English" : "Polsko - angielski", this,
                        [this] { SetDirection(false); });
        menu->addAction(English() ? "English - Polish" : "Angielsko - polski", this, [this] { SetDirection(true); });
        menu->addSeparator();
        menu->addAction(English() ? "E&xit" : "&Koniec", this, [this] { OnCommand(PopupCmd::Exit); });
        // The tray icon does not take ownership of the menu; the window does, as its parent.
        m_tray->setContextMenu(menu);
        m_tray->show();
    }
    // The direction asked for is the one already stored, so the call is forced: it has to fill the
    // list and set the title even though nothing changes.
    SetDirection(IsEnglishToPolish(), true);
    EnableClickHook();
    move(m_settings.x, m_settings.y);
    // Wide enough for its title ("Słownik angielsko - polski") in the
    // desktop's title font, whatever width was stored.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 3 * fontMetrics().height() + 90;
    // The allowance beside the title text is three line heights plus 90 pixels: with a line height
    // of 16, the title gets 48 + 90 = 138 extra pixels. A larger stored width wins.
    resize(std::max(m_settings.width, titleWidth), m_settings.height);
    RegisterPopupHotKey(m_settings.hotKey);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.alwaysOnTop != 0);
    // From here on LayoutControls places the controls; the calls made earlier, such as the one in
    // SetFonts, returned at once.
    m_layoutReady = true;
    LayoutControls();
    return TRUE;
}

void CPopupDictDlg::SetFonts(const CPopupFonts& fonts)
{
    m_fonts = fonts;
    // The list font's character set is forced to 238 whatever the caller passed. The change is
    // made in m_fonts, so it is also what the destructor saves.
    m_fonts.list.charSet = 238;
    m_listFont = FontFromLogFont(m_fonts.list);
    m_list->setFont(m_listFont);
    m_search->setFont(m_listFont);
    m_view->SetFormats(m_fonts.word, m_fonts.part, m_fonts.trans);
    const QFontMetrics fm(m_listFont);
    // The minimum width holds the widest word plus 18 pixels, but is at least 200. A word 170
    // pixels wide gives 188, so 200 is used; one of 210 gives 228.
    const int minWidth = std::max(200, fm.horizontalAdvance(FromCp1250(WidestWord())) + 2 * 4 + 10);
    setMinimumSize(minWidth, 200);
    LayoutControls();
}

// With the list visible, the search field sits above the list in a left column and the entry view
// fills the rest. Without it, the field spans the window and the view lies below. Sizes are held
// at zero or more, so a very small window gives no negative geometry.
void CPopupDictDlg::LayoutControls()
{
    if (!m_layoutReady)
        return;
    const QFontMetrics fm(m_listFont);
    const int top = m_toolBarCreated ? kToolBarHeight : 0;
    const int fieldHeight = fm.height() + 8;
    const int fieldWidth = fm.horizontalAdvance(FromCp1250(WidestWord())) + 10;
    const QRect area(0, top, width(), height() - top);
    if (m_settings.listVisible) {
        // For a widest word of 170 pixels, fieldWidth is 180 and the column 190: field and list
        // run from x 5 to 185 and the view starts at 190, leaving gaps of 5.
        const int column = fieldWidth + 10;
        m_search->setGeometry(area.left() + 5, area.top() + 5, column - 10, fieldHeight);
        m_list->setGeometry(area.left() + 5, area.top() + fieldHeight + 10, column - 10,
                            std::max(0, area.height() - fieldHeight - 15));
        m_list->show();
        m_view->setGeometry(area.left() + column, area.top() + 5, std::max(0, area.width() - column - 5),
                            std::max(0, area.height() - 10));
    } else {
        m_search->setGeometry(area.left() + 5, area.top() + 5, std::max(0, area.width() - 10), fieldHeight);
        m_list->hide();
        m_view->setGeometry(area.left() + 5, area.top() + fieldHeight + 10, std::max(0, area.width() - 10),
                            std::max(0, area.height() - fieldHeight - 15));
    }
}

void CPopupDictDlg::SetSearchText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // QLineEdit sends textChanged only when the text differs. The same word caught twice, or
    // looked up again after a change of direction, would start no search without this direct call.
    if (m_search->text() == trimmed)
        OnSearchChange();
    else
        m_search->setText(trimmed);
}

QString CPopupDictDlg::GetSearchText() const { return m_search->text(); }

// Returns an empty string when there is no word list. The leading :: calls the free function;
// without it the name would resolve to this member.
std::string CPopupDictDlg::GetDisplayForm(uint32_t id)
{
    CWordList* words = m_set.GetWordList(true);
    return words ? ::GetDisplayForm(*words, id) : std::string();
}

// Looks the text up in the lexicon of the current direction, moves the list to the match at once
// and leaves the entry itself to m_showTimer. The old result ids are dropped first, so no path
// keeps those of an earlier word.
void CPopupDictDlg::OnSearchChange()
{
    m_resultIds.clear();
    CWordList* words = m_set.GetWordList(true);
    const std::vector<uint32_t>& lexicon = m_lexicons[IsEnglishToPolish() ? 0 : 1];
    const std::string text = ToCp1250(m_search->text());
    if (!words) {
        m_view->Clear();
        return;
    }
    const CSearchOutcome outcome = LookupSearchText(text, *words, lexicon);
    if (outcome.empty) {
        // A display still pending from the previous text would otherwise fill the view again after
        // it is cleared.
        m_showTimer->stop();
        m_selectedIndex = 0;
        m_list->blockSignals(true);
        m_list->SetContent(&lexicon, words, 0);
        m_list->Fill(0, true);
        m_list->blockSignals(false);
        m_view->Clear();
        return;
    }
    m_approximate = outcome.approximate;
    m_resultIds = outcome.ids;
    m_selectedIndex = outcome.selectedIndex;
    // Signals are blocked so that moving the list from here cannot come back as rowChosen, which
    // would replace what the user is typing with the text of the row.
    m_list->blockSignals(true);
    m_list->SelectIndex(outcome.selectedIndex);
    m_list->blockSignals(false);
    // Each change restarts the delay, so quick typing shows one entry, 600 ms after the last key.
    // The interval is passed again because accept() sets it to 0.
    m_showTimer->start(600);
}

void CPopupDictDlg::ShowEntryNow()
{
    m_showTimer->stop();
    m_view->ShowEntry(m_set, m_resultIds, m_approximate, IsEnglishToPolish(), English());
    // The history records the selected list row and not the typed text, so an unfinished word is
    // not stored as typed. IdleUpdate then refreshes the Previous and Next buttons.
    const std::string row = m_list->GetRowText(m_selectedIndex);
    if (!row.empty())
        CurrentHistory().Add(row);
    IdleUpdate();
}

void CPopupDictDlg::accept()
{
    // Enter shows the entry at once; the window stays open.
    m_showTimer->start(0);
}

// Stores the direction and brings the dictionary set, list, title and tray tip in line with it. It
// runs no search; a caller with a new word calls SetSearchText afterwards. Without force, a
// repeated call for the current direction does nothing.
void CPopupDictDlg::SetDirection(bool englishToPolish, bool force)
{
    if (!force && m_directionSet && IsEnglishToPolish() == englishToPolish)
        return;
    // This has to be worked out before fstSnd is written below, while the old direction is still
    // known.
    const bool changed = m_directionSet && IsEnglishToPolish() != englishToPolish;
    m_directionSet = true;
    m_settings.fstSnd = englishToPolish ? 1 : 0;
    // Each direction keeps its own list position. With 40 selected and 7 in m_otherIndex, a switch
    // selects 7 and keeps 40, and switching back restores 40.
    if (changed)
        std::swap(m_selectedIndex, m_otherIndex);
    const int source = englishToPolish ? 2 : 1;
    // The set is swapped only when the wanted source is its second language. With A = 1 and B = 2,
    // a source of 2 swaps them; a repeated call finds A = 2 and leaves them alone.
    if (m_set.GetLanguageA() != source && m_set.GetLanguageB() == source)
        m_set.SwapDirection();
    const std::vector<uint32_t>& lexicon = m_lexicons[englishToPolish ? 0 : 1];
    m_list->blockSignals(true);
    m_list->SetContent(&lexicon, m_set.GetWordList(true), m_selectedIndex);
    m_list->blockSignals(false);
    m_list->setFont(m_listFont);
    m_search->setFont(m_listFont);
    setWindowTitle(CaptionText());
    if (m_tray)
        m_tray->setToolTip(CaptionText().left(63));
    IdleUpdate();
}

// Only the field that matters to a command is written; the rest keep the caller's values. The
// window's menu uses these rules too, through the add helper in contextMenuEvent.
void CPopupDictDlg::UpdateCommandState(CCommandState& s)
{
    s.handled = true;
    switch (s.id) {
    case PopupCmd::EngPol:
    case PopupCmd::EngPolEn: s.checked = IsEnglishToPolish(); break;
    case PopupCmd::PolEng:
    case PopupCmd::PolEngEn: s.checked = !IsEnglishToPolish(); break;
    case PopupCmd::Next:
    case PopupCmd::NextEn: s.enabled = CurrentHistory().CanGoForward(); break;
    case PopupCmd::Previous:
    case PopupCmd::PreviousEn: s.enabled = CurrentHistory().CanGoBack(); break;
    case PopupCmd::ToggleList:
    case PopupCmd::ToggleListEn: s.checked = m_settings.listVisible != 0; break;
    case PopupCmd::HotKeyNone:
    case PopupCmd::HotKeyCtrlD:
    case PopupCmd::HotKeyCtrlF2:
    case PopupCmd::HotKeyCtrlF3: s.checked = static_cast<int>(s.id) == HotKeyCommand(m_settings.hotKey); break;
    default: s.handled = false; break;
    }
}

BOOL CPopupDictDlg::OnCommand(UINT id)
{
    switch (id) {
    case PopupCmd::EngPol:
    case PopupCmd::EngPolEn: SetDirection(true); return TRUE;
    case PopupCmd::PolEng:
    case PopupCmd::PolEngEn: SetDirection(false); return TRUE;
    case PopupCmd::Next:
    case PopupCmd::NextEn: {
        // An empty string means there is no word to go to, and the search text then stays as it
        // is.
        const std::string w = CurrentHistory().Next();
        if (!w.empty())
            SetSearchText(FromCp1250(w));
        return TRUE;
    }
    case PopupCmd::Previous:
    case PopupCmd::PreviousEn: {
        const std::string w = CurrentHistory().Previous();
        if (!w.empty())
            SetSearchText(FromCp1250(w));
        return TRUE;
    }
    case PopupCmd::ToggleList:
    case PopupCmd::ToggleListEn: ToggleWordList(); return TRUE;
    case PopupCmd::ShowWindow: ShowNearCursor(true); return TRUE;
    case PopupCmd::ToggleActive:
        if (m_active)
            DisableClickHook();
        else
            EnableClickHook();
        return TRUE;
    case PopupCmd::Exit: done(kPopupResultExit); return TRUE;
    case PopupCmd::Options: RunOptions(); return TRUE;
    case PopupCmd::Fonts: RunFonts(); return TRUE;
    case PopupCmd::GuiEnglish:
    case PopupCmd::GuiPolish: {
        const bool english = id == PopupCmd::GuiEnglish;
        // The toolbar commands and texts follow the language chosen when the window was made, so
        // the new choice is stored first and the dialog ends with a result that asks for a
        // rebuild. Choosing the current language does nothing.
        if (English() != english) {
            m_settings.SetEnglishInterface(english);
            done(kPopupResultRebuild);
        }
        return TRUE;
    }
    case PopupCmd::HotKeyNone:
    case PopupCmd::HotKeyCtrlD:
    case PopupCmd::HotKeyCtrlF2:
    // The hot key index is the command id less 32803, so id 32804 gives 1. A negative index
    // registers no key.
    case PopupCmd::HotKeyCtrlF3: RegisterPopupHotKey(static_cast<int>(id) - 32803); return TRUE;
    case PopupCmd::Help:
    case PopupCmd::HelpKey: {
        CPopupHelpDlg help(English(), this);
        help.exec();
        return TRUE;
    }
    case PopupCmd::About: {
        CPopupAboutDlg about(English(), this);
        about.exec();
        return TRUE;
    }
    default: return CBarDialog::OnCommand(id);
    }
}

// Returns FALSE only for buttons without a history menu. An empty history or a dismissed menu
// still counts as handled.
BOOL CPopupDictDlg::OnDropDown(UINT id, const QRect& buttonRect)
{
    const bool back = id == PopupCmd::Previous || id == PopupCmd::PreviousEn;
    if (!back && id != PopupCmd::Next && id != PopupCmd::NextEn)
        return FALSE;
    CHistoryMenu menu(m_listFont, this);
    for (const auto& [command, word] : HistoryMenuItems(CurrentHistory(), back))
        menu.AddItem(command, FromCp1250(word));
    if (menu.isEmpty())
        return TRUE;
    QAction* chosen = menu.exec(m_toolBar->mapToGlobal(buttonRect.bottomLeft()));
    if (chosen)
        ChooseHistoryItem(chosen->data().toInt());
    return TRUE;
}

// Menu commands count from 1 and history positions from 0, so command 3 picks entry 2.
void CPopupDictDlg::ChooseHistoryItem(int commandId)
{
    const std::string word = CurrentHistory().GetAt(commandId - 1);
    if (!word.empty()) {
        CurrentHistory().Add(word); // only moves the position to it
        SetSearchText(FromCp1250(word));
    }
}

void CPopupDictDlg::RunOptions()
{
    CPopupOptionsDlg dlg(English(), this);
    dlg.SetValues(m_settings);
    if (dlg.exec() != QDialog::Accepted)
        return;
    dlg.GetValues(m_settings);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.alwaysOnTop != 0);
    // Changing a window flag hides a Qt window, so it has to be shown again.
    show();
    // Save returns an empty string on success and otherwise the message to show. After a failure
    // the new options still apply to this run.
    const std::string problem = m_settings.Save(platform::GetExecutablePath().str());
    if (!problem.empty())
        QMessageBox::warning(this, QStringLiteral("Uwaga!"), FromCp1250(problem));
    // The mouse and key choice reaches the hook only through EnableClickHook, so an active hook is
    // set anew. An inactive one picks the choice up when it is next enabled.
    if (m_active) {
        DisableClickHook();
        EnableClickHook();
    }
}

void CPopupDictDlg::RunFonts()
{
    // The dialog edits its own copy of the fonts, so cancelling leaves the window's fonts
    // untouched.
    CPopupFontsDlg dlg(English(), m_fonts, this);
    if (dlg.exec() == QDialog::Accepted)
        SetFonts(dlg.GetFonts());
}

void CPopupDictDlg::ToggleWordList()
{
    const QFontMetrics fm(m_listFont);
    const int listWidth = fm.horizontalAdvance(FromCp1250(WidestWord())) + 10;
    // The flag is turned before the resize because resizeEvent calls LayoutControls, which must
    // already see the new state. The window grows or shrinks by the list column, so the entry view
    // keeps about its width: a word of 170 pixels gives 190. Hiding stops at the minimum width.
    m_settings.listVisible = m_settings.listVisible ? 0 : 1;
    if (m_settings.listVisible)
        resize(width() + listWidth + 10, height());
    else
        resize(std::max(minimumWidth(), width() - listWidth - 10), height());
    LayoutControls();
    IdleUpdate();
}

// The mouse and key choice is handed over before the hook is set, so the hook starts with the
// current options.
void CPopupDictDlg::EnableClickHook()
{
    m_active = true;
    UpdateTrayIcon();
    m_hook->setHookInfo(m_settings.mouseHook, m_settings.keysHook);
    m_hook->setHook(this);
}

// The destructor calls this even when no hook was ever set, so clearHook has to accept a window
// that is not hooked.
void CPopupDictDlg::DisableClickHook()
{
    m_active = false;
    UpdateTrayIcon();
    m_hook->clearHook(this);
}

void CPopupDictDlg::UpdateTrayIcon()
{
    if (!m_tray)
        return;
    QIcon icon = windowIcon();
    m_tray->setIcon(m_active ? icon : QIcon(icon.pixmap(16, 16, QIcon::Disabled)));
}

void CPopupDictDlg::RegisterPopupHotKey(int index)
{
    // The same id serves every choice, so the previous key is released before a new one is
    // registered. The first call comes with nothing registered yet.
    m_hotKey->Unregister(kHotKeyId);
    if (index >= 0) {
        const std::string name = HotKeyName(index);
        // Five characters are cut off, so "Ctrl+F2" registers "F2". A nonempty name shorter than
        // that would make substr throw.
        if (!name.empty())
            m_hotKey->Register(kHotKeyId, name.substr(5)); // the key after "Ctrl+"
    }
    m_settings.hotKey = index;
    IdleUpdate();
}

// Tries the browser source first, which gives the word directly, and otherwise selects and copies
// the word under the mouse and lets OnDrawClipboard finish. Returns false only when the gate
// refuses the click.
bool CPopupDictDlg::OnHookClick()
{
    // The gate stays shut until m_rearmTimer opens it, so clicks that follow within that time
    // start no second catch.
    if (!m_gate.TryTake())
        return false;
    m_rearmTimer->start();
    // The synthetic double click below activates the program under the
    // mouse: that must not send this window to the tray meanwhile.
    m_caughtAt.start();
    std::string word;
    switch (m_browser->WordAt(QCursor::pos(), word)) {
    case IBrowserWordSource::Found:
        ShowNearCursor(true);
        m_search->setFocus();
        SetSearchText(FromCp1250(word));
        return true;
    // Only NotBrowser leads on to the synthetic input; after Failed the click is dropped without
    // touching the clipboard.
    case IBrowserWordSource::Failed:
        return true;
    case IBrowserWordSource::NotBrowser:
        break;
    }
    m_input->SelectWordAndCopy();
    m_waitingForClipboard = true;
    // If no text arrives within 1000 ms the wait ends, so something the user copies later does not
    // bring up the window.
    m_clipboardTimer->start();
    return true;
}

void CPopupDictDlg::OnHotKey()
{
    if (!m_active)
        return;
    m_caughtAt.start();
    // Text selected on X11 is already the primary selection; other systems
    // (and an empty selection) go through Ctrl+C and the clipboard.
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && !clipboard->text(QClipboard::Selection).trimmed().isEmpty()) {
        // The text is already selected, so no change signal will come: the flag is set and the
        // handler called directly. It clears the flag again because the selection was just found
        // not to be empty.
        m_waitingForClipboard = true;
        OnDrawClipboard(QClipboard::Selection);
        return;
    }
    m_input->CopySelection();
    m_waitingForClipboard = true;
    m_clipboardTimer->start();
}

// The note lasts 8 seconds where the system honours the time, and nothing is shown without a
// visible tray icon.
void CPopupDictDlg::ShowNote(const QString& text)
{
    if (m_tray && m_tray->isVisible())
        m_tray->showMessage(QStringLiteral("Pomirek"), text, QSystemTrayIcon::Information, 8000);
}

void CPopupDictDlg::OnDrawClipboard(QClipboard::Mode mode)
{
    if (!m_waitingForClipboard)
        return;
    const QString text = QApplication::clipboard()->text(mode);
    // An empty text leaves the wait running, so a later change within the second can still bring
    // the word.
    if (text.trimmed().isEmpty())
        return;
    // The flag is cleared before the window is shown, because one catch may change both the
    // selection and the clipboard; the second signal is then ignored.
    m_waitingForClipboard = false;
    m_clipboardTimer->stop();
    ShowNearCursor(true);
    m_search->setFocus();
    // Only the first 200 characters are searched, which bounds a large selection.
    SetSearchText(text.left(200));
}

// With move false the window is only restored and raised where it is. The parameter hides
// QWidget::move, so the call below needs this->.
void CPopupDictDlg::ShowNearCursor(bool move)
{
    showNormal();
    raise();
    activateWindow();
    if (!move)
        return;
    const QPoint c = QCursor::pos();
    const QScreen* screen = QApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1024, 768);
    const CPoint2 p = NearCursorPosition(c.x(), c.y(), s.width(), s.height(), width(), height());
    // Raised and activated, not made top-most: the window keeps the user's
    // "AlwaysOnTop" choice and is not created anew for every caught word.
    this->move(p.x, p.y);
    show();
    raise();
    activateWindow();
    // The 1500 ms in which changeEvent takes the activation back are counted from the showing of
    // the window, not from the click.
    m_caughtAt.start();
}

void CPopupDictDlg::OnTrayClick()
{
    if (m_active)
        DisableClickHook();
    else
        EnableClickHook();
}

void CPopupDictDlg::OnTrayDoubleClick()
{
    // The first click of the pair started the timer; left running, it would also turn the click
    // hook on or off.
    m_trayTimer->stop();
    ShowNearCursor(false);
}

// A window that is already minimised is left alone, as changeEvent calls this after minimising
// too.
void CPopupDictDlg::HideToTray()
{
    // Without a notification area a hidden window could not be brought back
    // but by a caught word: it is minimised to the task bar instead.
    if (m_tray || !isVisible())
        hide();
    else if (!isMinimized())
        showMinimized();
}

void CPopupDictDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window's menu: options, fonts, hot key, interface language, about and exit.
    const bool en = English();
    QMenu menu(this);
    auto add = [&](QMenu* m, const QString& text, UINT id) {
        QAction* a = m->addAction(text);
        CCommandState state;
        state.id = id;
        UpdateCommandState(state);
        // An item is made checkable only if it is checked now. The menu is built anew for each
        // opening, so the other items need no check box.
        a->setCheckable(state.handled && state.checked);
        a->setChecked(state.checked);
        a->setEnabled(state.enabled);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    add(&menu, en ? "&Options..." : "&Opcje...", PopupCmd::Options);
    add(&menu, en ? "&Fonts..." : "&Czcionki...", PopupCmd::Fonts);
    QMenu* keys = menu.addMenu(en ? "&Hot key" : "&Klawisz skrótu");
    add(keys, en ? "None" : "Brak", PopupCmd::HotKeyNone);
    add(keys, "Ctrl+D", PopupCmd::HotKeyCtrlD);
    add(keys, "Ctrl+F2", PopupCmd::HotKeyCtrlF2);
    add(keys, "Ctrl+F3", PopupCmd::HotKeyCtrlF3);
    QMenu* lang = menu.addMenu(en ? "&Interface language" : "&Język interfejsu");
    add(lang, "English", PopupCmd::GuiEnglish);
    add(lang, "Polski", PopupCmd::GuiPolish);
    menu.addSeparator();
    add(&menu, en ? "&Help\tF1" : "&Pomoc\tF1", PopupCmd::Help);
    add(&menu, en ? "&About..." : "&O programie...", PopupCmd::About);
    add(&menu, en ? "E&xit" : "&Koniec", PopupCmd::Exit);
    menu.exec(event->globalPos());
}

// Closing the window does not end the dialog; that goes through done(), as the Exit command does.
void CPopupDictDlg::closeEvent(QCloseEvent* event)
{
    // The program stays in the notification area.
    event->ignore();
    HideToTray();
}

void CPopupDictDlg::resizeEvent(QResizeEvent* event)
{
    CBarDialog::resizeEvent(event);
    // The geometry of a hidden or minimised window is not stored, so the settings keep the size
    // and place of the normal window.
    if (isVisible() && !isMinimized()) {
        m_settings.x = x();
        m_settings.y = y();
        m_settings.width = width();
        m_settings.height = height();
    }
    LayoutControls();
}

// Handles minimising and the loss of activation. QApplication::activeWindow() is null only when no
// window of this program is active, so opening one of its own dialogs does not hide this window.
void CPopupDictDlg::changeEvent(QEvent* event)
{
    CBarDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())  // not shown again meanwhile by a caught word
                HideToTray();
        });
    // Losing the activation to another program sends the window back to the tray.
    if (event->type() == QEvent::ActivationChange && isVisible() && !m_settings.alwaysOnTop &&
        QApplication::activeWindow() == nullptr && m_hideOnDeactivate) {
        // The double click that selects a caught word activates the program
        // under the mouse; when that comes after the window showed the word,
        // the window takes the activation back instead of hiding.
        if (m_caughtAt.isValid() && m_caughtAt.elapsed() < 1500) {
            // If another program takes over 300 ms after a word was shown, the window comes back
            // to the front; after 2000 ms it hides. The call is deferred until the activation
            // change has been handled.
            QTimer::singleShot(0, this, [this] {
                raise();
                activateWindow();
            });
            return;
        }
        QTimer::singleShot(0, this, &CPopupDictDlg::HideToTray);
    }
}

void CPopupDictDlg::showEvent(QShowEvent* event)
{
    CBarDialog::showEvent(event);
    if (m_startMinimised) {
        // The flag is cleared first, so only the first showing is sent away and later ones stay
        // visible. Hiding waits until the show event is finished.
        m_startMinimised = false;
        QTimer::singleShot(0, this, &CPopupDictDlg::HideToTray);
    }
}

void CPopupDictDlg::paintEvent(QPaintEvent* event)
{
    if (isMinimized()) {
        // A minimised window shows its icon centred.
        QPainter p(this);
        const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
        // Adding 1 rounds an odd remainder up: a width of 37 with a 32-pixel icon gives an offset
        // of 3, a width of 36 gives 2.
        p.drawPixmap((width() - size + 1) / 2, (height() - size + 1) / 2, windowIcon().pixmap(size, size));
        return;
    }
    CBarDialog::paintEvent(event);
}

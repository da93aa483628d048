// The main window of DV over the shared main window.
#include "MainFrameWnd31.h"
#include "MeaningsLookup31.h"
#include "PhraseFrame31.h"

#include "AboutDlg31.h"
#include "App31.h"
#include "Doc31.h"
#include "DictionaryWindow31.h"
#include "OptionsDialog31.h"
#include "OptionsDlg31.h"
#include "ShellSettings31.h"
#include "Speech31.h"
#include "SpeechOptionsDlg31.h"
#include "Translator31.h"
#include "UserDictWindows31.h"
#include "UserDictManager31.h"

#include "ChildFrame.h"
#include "DictionaryView.h"
#include "ShellUtils.h"
#include "SourceView.h"
#include "SpeechCommands.h"
#include "TranslatorApp.h"
#include "TranslatorDoc.h"

#include "CodePage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWheelEvent>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Edition31 {

// Gives the shared main window the behaviour of this edition by overriding its hooks and handling
// some commands before passing the rest on. Actions made in CommandAction lead to OnCommand, while
// a timer asks UpdateCommand31 for the enabled and checked states. CreateTranslators has the core
// make the translators and wraps each in an engine, which GetEngine hands out by direction.
// FinishCreate registers the window for page commands and font changes, and the destructor
// withdraws this. The last-document methods carry texts, paths and the selection between a
// document window and fixed files, so that a later start can restore them.
CMainFrameWnd::CMainFrameWnd(::CTranslatorApp& shell, CTranslatorApp& app, QWidget* parent)
    : ::CMainFrame(shell, parent), m_shell(shell), m_app31(app)
{
    setWindowTitle(QString::fromUtf8(MainTitle()));
    // DV cuts, loops and translates with its own steps and job.
    GetTranslateCommands().SetEdition(&m_translateEdition);
}

CMainFrameWnd::~CMainFrameWnd()
{
    GetTranslateCommands().SetEdition(nullptr);
    // The page and font targets are cleared only while they still point here, so a target set by
    // another window is left alone.
    if (GetPageCommandTarget() == this)
        SetPageCommandTarget(nullptr);
    if (GetDictionaryFontClients() == this)
        SetDictionaryFontClients(nullptr);
    m_dictionary.reset();
    m_engPolEngine.reset();
    m_polEngEngine.reset();
}

void CMainFrameWnd::CreateTranslators()
{
    // The engines hold bare pointers to the core's translators, which the call below destroys, so
    // they go first.
    m_engPolEngine.reset();
    m_polEngEngine.reset();
    m_core.CreateTranslators(::CTranslatorApp::GetDataDirectory(), [this](const char* text) {
        const QString message = QStringFromCp1250(CString(text));
        if (m_messageSink)
            m_messageSink(message);
        else
            QMessageBox::critical(this, QString::fromUtf8(kProgramTitle), message);
    });
    // An engine is made for a null translator too. It then does nothing when asked to translate,
    // so users of GetEngine need no special case for a direction that failed.
    m_engPolEngine = std::make_unique<CEngine31>(m_core.GetTranslator(1));
    m_polEngEngine = std::make_unique<CEngine31>(m_core.GetTranslator(0));
    // The user dictionaries find their lexemes now that the lexicons are loaded.
    GetUserDictionaryManager().ResolveLexemeIds();
}

Edition31::CTranslatorBase* CMainFrameWnd::GetTranslator31(bool englishToPolish) const
{
    return m_core.GetTranslator(englishToPolish ? 1 : 0);
}

::CTranslatorBase* CMainFrameWnd::GetTranslator(bool englishToPolish)
{
    return GetTranslator31(englishToPolish);
}

// Null until CreateTranslators has run. The window keeps ownership, and the next CreateTranslators
// replaces both engines.
ITranslateEngine* CMainFrameWnd::GetEngine(bool englishToPolish)
{
    return englishToPolish ? m_engPolEngine.get() : m_polEngEngine.get();
}

namespace {

// Picks the translator by the direction of the active document window; with no such window,
// English-to-Polish is taken. The word methods below therefore work on the list of one direction,
// and a word added under one is not added to the other.
Edition31::CTranslatorBase* ActiveTranslator(CMainFrameWnd& frame)
{
    CChildFrame* child = frame.GetActiveChildFrame();
    return frame.GetTranslator31(!child || !child->IsPolishToEnglish());
}

}  // namespace

bool CMainFrameWnd::IsNotTranslatedWord(const CString& word)
{
    Edition31::CTranslatorBase* translator = ActiveTranslator(*this);
    return translator && translator->IsNotTranslatedWord(word.GetString());
}

void CMainFrameWnd::AddNotTranslatedWord(const CString& word)
{
    if (Edition31::CTranslatorBase* translator = ActiveTranslator(*this))
        translator->AddNotTranslatedWord(word.GetString());
}

void CMainFrameWnd::RemoveNotTranslatedWord(const CString& word)
{
    if (Edition31::CTranslatorBase* translator = ActiveTranslator(*this))
        translator->RemoveNotTranslatedWord(word.GetString());
}

void CMainFrameWnd::SaveNotTranslatedLists()
{
    // Saves the lists of both directions, whichever document is active, and passes over a
    // translator that was not made.
    for (bool englishToPolish : {true, false})
        if (Edition31::CTranslatorBase* translator = GetTranslator31(englishToPolish))
            translator->SaveNotTranslatedList();
}

namespace {

// Commands of DV that the shared window has no handler of.
constexpr UINT kCmdFileSave = 57603;
constexpr UINT kCmdFileSaveAs = 57604;
constexpr UINT kCmdFileSaveAll = 32936;
constexpr UINT kCmdAppExit = 57665;
constexpr UINT kCmdConverter = 32948;
constexpr UINT kCmdHelpBasics = 32883;

}  // namespace

// Searches the window's direct child actions for the id first, so repeated calls give the same
// action and the states set on it. The key is used only for a newly made action; an existing one
// keeps its own shortcut.
QAction* CMainFrameWnd::CommandAction(UINT id, const char* text, const QKeySequence& key)
{
    // The shared window's own action of the command, when it has one.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (action->data().isValid() && action->data().toUInt() == id) {
            // A command the shared window keeps without a text gets the menu's.
            if (action->text().isEmpty() && text && *text)
                action->setText(QString::fromUtf8(text));
            return action;
        }
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setData(id);
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // A shortcut works only when its action belongs to a widget, so the action is added to the
    // window even if no menu shows it.
    addAction(action);
    return action;
}

// Starts from enabled and unchecked, then lets the command change that. Only the low 16 bits name
// the command, so an id with bit 16 set gets the same state as the plain one, in step with
// OnCommand.
bool CMainFrameWnd::UpdateCommand31(UINT id, bool& enabled, bool& checked)
{
    enabled = true;
    checked = false;
    CChildFrame* frame = GetActiveChildFrame();
    switch (id & 0xFFFF) {
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdFileSaveAll: enabled = frame != nullptr && !IsBusy(); return true;
    case kCmdAppExit:
    case kCmdHelpBasics: return true;
    case kCmdConverter: enabled = !IsBusy(); return true;
    case ID_MAIN_LANG_ENGLISH:
    case ID_MAIN_LANG_POLISH:
        // Two truth values are compared. With an English interface the English item gives false ==
        // false and is ticked, while the Polish item gives true == false and is not.
        checked = ((id & 0xFFFF) == ID_MAIN_LANG_POLISH) == m_app31.IsInterfacePolish();
        return true;
    case ID_SPEECH_OPTIONS: {
        CSpeech* speech = m_shell.GetSpeech();
        enabled = speech && IsSpeechOptionsEnabled(speech->IsAvailable(), speech->IsStopped(), IsBusy());
        return true;
    }
    default: return UpdateCommand(id & 0xFFFF, enabled, checked);
    }
}

void CMainFrameWnd::UpdateAllActions()
{
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!action->data().isValid())
            continue;
        bool enabled = true;
        bool checked = false;
        // A command that nobody answers for keeps the state it has.
        if (!UpdateCommand31(action->data().toUInt(), enabled, checked))
            continue;
        action->setEnabled(enabled);
        // An action turns checkable at its first tick and stays so, which lets a later pass take
        // the tick away again.
        if (checked || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
    }
}

void CMainFrameWnd::OnPageCommand(UINT commandId)
{
    if (commandId == CSpeechPage::kCommandSpeechOptions)
        OnSpeechOptions();
}

void CMainFrameWnd::ApplyDictionaryWindowFonts()
{
    if (m_dictionary)
        m_dictionary->LoadFonts();
}

void CMainFrameWnd::FinishCreate()
{
    SetPageCommandTarget(this);
    SetDictionaryFontClients(this);
    // The framework's idle update of the commands.
    m_idleTimer.setInterval(250);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { UpdateAllActions(); });
    m_idleTimer.start();
    // Documents made or opened through the shell take this edition's path as well, with its titles
    // and its maximized windows.
    m_shell.m_newDocument = [this] { NewDocument31(); };
    m_shell.m_openDocument = [this](const CString& path) { return OpenDocument31(path); };
    // The menus and bars are the shared window's, built from the interface
    // library; DV shows no menu bar of its own.
    for (UINT id : {ID_MAIN_LANG_ENGLISH, ID_MAIN_LANG_POLISH}) {
        // The empty text leaves the wording of an existing action as it is.
        QAction* action = CommandAction(id, "");
        action->setCheckable(true);
        action->setChecked((id == ID_MAIN_LANG_POLISH) == m_app31.IsInterfacePolish());
    }
}

void CMainFrameWnd::ShowDocumentWindow(CChildFrame* frame)
{
    // The frame sits inside a window of its own, so it is the parent that gets maximized.
    if (frame && m_app31.GetSettings().m_childMaximized == 1)
        if (QWidget* window = frame->parentWidget())
            window->showMaximized();
}

bool CMainFrameWnd::OpenDocument31(const CString& path)
{
    if (!OpenDocument(path))
        return false;
    ShowDocumentWindow(GetActiveChildFrame());
    return true;
}

CChildFrame* CMainFrameWnd::NewDocument31()
{
    CChildFrame* frame = NewDocument();
    // A new document without a name of its own is "DokumentN"; its
    // translation's name is that with the suffix.
    CTranslatorDoc* document = frame ? frame->GetDocument() : nullptr;
    // The counter rises only when a name is really given, so the first such document is
    // "Dokument1" and the next "Dokument2"; numbers are not used again while this window lives.
    if (document && document->GetTitle().IsEmpty() && document->m_sourceName.IsEmpty()) {
        const CString title = CString("Dokument") + CString(std::to_string(++m_untitledCount).c_str());
        document->SetTitle(title);
        document->m_sourceName = title;
        document->m_translationName = Edition31::MakeTranslationName(title, document->m_suffix, false);
        if (QWidget* window = frame->parentWidget())
            window->setWindowTitle(QStringFromCp1250(title));
    }
    ShowDocumentWindow(frame);
    return frame;
}

void CMainFrameWnd::ShowMessage(QWidget* owner, const QString& text, int icon)
{
    // A message sink, when set, takes the text in place of a message box, and the owner and icon
    // are then ignored.
    if (m_messageSink)
        m_messageSink(text);
    else
        ::CMainFrame::ShowMessage(owner, text, icon);
}

bool CMainFrameWnd::OnCommand(UINT id)
{
    // An id with bit 16 set runs as its low 16 bits: 0x10000 + 57603 becomes 57603. The mask
    // clears the bit, so the method calls itself once at most.
    if (id & 0x10000)
        return OnCommand(id & 0xFFFF);
    switch (id) {
    case ID_FILE_NEW: NewDocument31(); return true;
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdFileSaveAll:
        // Without a document nothing is saved, but the command still counts as handled and does
        // not go on to the shared window.
        if (CChildFrame* frame = GetActiveChildFrame())
            if (CTranslatorDoc* document = frame->GetDocument()) {
                if (id == kCmdFileSave)
                    document->OnFileSave();
                else if (id == kCmdFileSaveAs)
                    document->OnFileSaveAs();
                else
                    document->OnFileSaveAll();
            }
        return true;
    case kCmdAppExit: close(); return true;
    case kCmdConverter:
    case ID_MAIN_DICT_CONVERTER: {
        CConverterWizard converter(this);
        converter.exec();
        return true;
    }
    case kCmdHelpBasics:
    case ID_MAIN_GRAMMAR_HELP:
        // The basics of English are part of the help pages.
        m_app31.OnHelp();
        return true;
    case ID_MAIN_OPTIONS:
        // The new suffix reaches open documents only when the dialog was accepted. The two
        // commands below that open a particular page leave the documents as they are.
        if (OnOptions(0))
            ApplySuffixToDocuments();
        return true;
    case ID_MAIN_USER_DICTIONARIES: OnOptions(14); return true;
    case ID_MAIN_PROFILE: OnOptions(13); return true;
    case ID_MAIN_DICTIONARY: OnDictionary(); return true;
    case ID_APP_ABOUT: OnAppAbout(); return true;
    case ID_HELP:
    case ID_HELP_TOPICS: m_app31.OnHelp(); return true;
    case ID_SPEECH_OPTIONS: OnSpeechOptions(); return true;
    case ID_MAIN_LANG_ENGLISH: OnInterfaceLanguage(false); return true;
    case ID_MAIN_LANG_POLISH: OnInterfaceLanguage(true); return true;
    default: return ::CMainFrame::OnCommand(id);
    }
}

void CMainFrameWnd::ApplySpeechOptions(QWidget* parent)
{
    CSpeech* speech = m_shell.GetSpeech();
    if (!speech || !speech->IsAvailable())
        return;
    // The dialog is built only for its ApplySettings and is never shown.
    CSpeechOptionsDlg31 dialog(*speech, parent);
    dialog.ApplySettings();
}

void CMainFrameWnd::OnSpeechOptions()
{
    CSpeech* speech = m_shell.GetSpeech();
    // The action's state is refreshed by a timer and may be out of date when the command arrives,
    // so the condition is tested again here.
    if (!speech || !IsSpeechOptionsEnabled(speech->IsAvailable(), speech->IsStopped(), IsBusy()))
        return;
    CSpeechOptionsDlg31 dialog(*speech, nullptr);
    dialog.exec();
    // The chosen values are the settings' from now on.
    m_app31.GetSettings().SaveSpeechSettings();
}

bool CMainFrameWnd::OnOptions(int page)
{
    CAppSettings& settings = m_app31.GetSettings();
    // Pages 14 and 13 are passed on as requests for the user dictionaries and the contexts. Any
    // other value asks for the plain options, with the page remembered from last time.
    settings.m_rememberedOptionsPage = GetStartPage(page == 14   ? ID_OPTIONS_USER_DICTIONARIES
                                                    : page == 13 ? ID_OPTIONS_CONTEXTS
                                                                 : ID_OPTIONS,
                                                    settings.m_rememberedOptionsPage);
    COptionsDialog31 dialog(this, *this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The page last shown is remembered after a cancel too; a negative number means there is none
    // to remember and the old value stays.
    settings.m_rememberedOptionsPage = dialog.GetShownPage() >= 0 ? dialog.GetShownPage() : settings.m_rememberedOptionsPage;
    return accepted;
}

void CMainFrameWnd::ApplySuffixToDocuments()
{
    const CString& suffix = m_app31.GetSettings().m_defaultSuffix;
    for (CChildFrame* frame : GetChildFrames()) {
        CTranslatorDoc* document = frame->GetDocument();
        if (!document)
            continue;
        if (document->m_suffix == suffix)
            break;
        // A translation that already has a file keeps its name, since a new one would no longer
        // match that file.
        if (!document->m_translationPath.IsEmpty())
            continue;
        document->m_suffix = suffix;
        // The name is built again from the source name and not from the old translation name, so
        // suffixes do not pile up: "letter.rtf" with "_b" gives "letter_b.rtf" whatever the suffix
        // was before.
        document->m_translationName = Edition31::MakeTranslationName(document->m_sourceName, suffix, true);
    }
}

void CMainFrameWnd::OnDictionary()
{
    CString word;
    bool englishToPolish = true;
    if (CSourceView* pane = GetActiveTextView()) {
        LONG start = 0;
        LONG end = 0;
        pane->GetEdit().GetSel(start, end);
        englishToPolish = !pane->IsPolish();
        word = GetWordAtSelection(&pane->GetEdit(), start, end, englishToPolish);
    }
    MakeDictionaryWindow();
    // Without a word at the selection, a dictionary window that is already open keeps its
    // direction and search text.
    if (!word.IsEmpty()) {
        m_dictionary->SetDirection(englishToPolish);
        m_dictionary->SetSearchText(word);
    }
    // Calling show alone would leave a minimized window minimized.
    if (m_dictionary->isMinimized())
        m_dictionary->showNormal();
    m_dictionary->show();
    m_dictionary->raise();
    m_dictionary->activateWindow();
}

void CMainFrameWnd::DropDictionaryWindow() { m_dictionary.reset(); }

// The interface language is handed over when the window is built. An existing window is used again
// as it is, so a change of language has to drop it first, as OnInterfaceLanguage does.
void CMainFrameWnd::MakeDictionaryWindow()
{
    if (!m_dictionary)
        m_dictionary = std::make_unique<CDictionaryWindow>(this, m_app31.GetSettings(), m_app31.IsInterfacePolish(),
                                                           m_messageSink);
}

void CMainFrameWnd::OnAppAbout()
{
    CAboutDlg31 dialog(m_app31.IsInterfacePolish(), this);
    dialog.exec();
}

bool CMainFrameWnd::OnInterfaceLanguage(bool polish)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The dictionary window is made again in the new language on its next use.
    m_dictionary.reset();
    const bool switched = m_core.SwitchResourceLanguage(m_app31, polish);
    if (switched) {
        // Every text at once: menus, bars, status bar, the document windows.
        m_shell.SetInterfacePolish(polish);
        RetranslateInterface();
        for (CChildFrame* frame : GetChildFrames())
            frame->SendMessage(WM_LANGUAGE_CHANGED, 0, 0);
    }
    // This runs after a failed switch too: a click has already toggled the tick of a checkable
    // action, so both ticks are set back to the language in force.
    for (UINT id : {ID_MAIN_LANG_ENGLISH, ID_MAIN_LANG_POLISH})
        CommandAction(id, "")->setChecked((id == ID_MAIN_LANG_POLISH) == m_app31.IsInterfacePolish());
    QApplication::restoreOverrideCursor();
    return switched;
}

CString CMainFrameWnd::LastDocFolder() { return ::CTranslatorApp::GetStateDirectory(); }

// Fills the record from the document and the pane in use. The result is true even when the file
// cannot be written; the user then gets a warning and the caller goes on.
bool CMainFrameWnd::WriteLastDocument(CTranslatorDoc& doc, CChildFrame& frame)
{
    CLastDocSettings last;
    CSourceView* pane = frame.GetActiveTextPane();
    // With no active pane the source pane stands in, so its selection is stored and the record
    // marks it as active.
    if (!pane)
        pane = frame.GetSourcePane();
    LONG start = 0;
    LONG end = 0;
    if (pane)
        pane->GetEdit().GetSel(start, end);
    last.sourcePaneActive = pane == frame.GetSourcePane() ? 1 : 0;
    last.polishSource = frame.GetSourcePane() && frame.GetSourcePane()->IsPolish() ? 1 : 0;
    last.selectionStart = static_cast<int>(start);
    last.selectionEnd = static_cast<int>(end);
    last.sourcePath = doc.m_sourcePath;
    last.sourceName = doc.m_sourceName;
    const CString path = LastDocFolder() + kLastDocSettingsFile;
    if (!Edition31::WriteLastDocSettings(path, last))
        ShowMessage(this, QStringLiteral("%1: %2").arg(QStringFromPath(path), QString::fromUtf8(strerror(errno))),
                    QMessageBox::Warning);
    return true;
}

// Takes one of three routes, all returning true. With nothing to restore, the document is just
// named after its title; after a system shutdown both texts come back from the fixed files;
// otherwise the source file named in the record is opened again.
bool CMainFrameWnd::RestoreLastDocument(CTranslatorDoc& doc, CChildFrame& frame)
{
    ::CAppSettings& settings = m_shell.GetSettings();
    // Copied before any file is opened, because the shutdown route puts this title back at its
    // end.
    const CString title = doc.GetTitle();
    const auto nameAfterTitle = [&] {
        doc.m_sourceName = title;
        doc.m_translationName = Edition31::MakeTranslationName(title, doc.m_suffix, false);
    };
    CSourceView* source = frame.GetSourcePane();
    CSourceView* translation = frame.GetTranslationPane();
    const bool afterShutdown = settings.m_systemShutdownOnLastRun != 0;
    // The flag serves for one restore only; after that the ordinary start setting decides again.
    if (afterShutdown)
        settings.m_systemShutdownOnLastRun = 0;
    CLastDocSettings last;
    // A shutdown restores whatever the start setting says. The record is read last, so the file is
    // not touched when an earlier test has already ruled a restore out.
    if ((!afterShutdown && settings.m_lastDocumentOnStart != 1) || !source || !translation ||
        !ReadLastDocSettings(LastDocFolder() + kLastDocSettingsFile, last)) {
        nameAfterTitle();
        return true;
    }
    // Stays 1 while the direction, the texts and the panes are being set. Both routes below must
    // reach the line that makes it 0 again, so an early return between them would leave the
    // document marked as restoring.
    doc.m_restoring = 1;
    // The direction is set before any text is loaded, and only when it differs from the record. A
    // value other than 0 or 1 leaves it alone.
    if (last.polishSource == 0 && source->IsPolish())
        frame.SetEnglishToPolish();
    else if (last.polishSource == 1 && !source->IsPolish())
        frame.SetPolishToEnglish();
    // An empty path, a folder and a path that cannot be examined all give false; the error code
    // keeps the test from throwing.
    const auto readable = [](const CString& path) {
        std::error_code error;
        return !path.IsEmpty() && std::filesystem::is_regular_file(std::string(path.GetString()), error);
    };
    if (afterShutdown) {
        // Both texts from the fixed files; the document has no file of its own.
        frame.SetActivePane(source);
        const CString translationFile = LastDocFolder() + kLastDocTranslationFile;
        if (readable(translationFile)) {
            doc.m_addToRecentFiles = 0;
            // Opening a file fills the source pane, so the translation has to come first: it is
            // loaded there, copied across with its formatting, and the source pane is emptied for
            // the real source text. In the other order the source text would be lost.
            if (doc.OnOpenDocument(translationFile))
                translation->GetEdit().SetRtfText(source->GetEdit().GetRtfText());
            translation->GetEdit().SetModify(FALSE);
            source->GetEdit().SetWindowText("");
        }
        const CString sourceFile = LastDocFolder() + kLastDocSourceFile;
        if (readable(sourceFile)) {
            doc.m_addToRecentFiles = 0;
            doc.OnOpenDocument(sourceFile);
        }
        // Back to 1 once both fixed files have been opened, so files opened later are treated as
        // usual.
        doc.m_addToRecentFiles = 1;
        source->GetEdit().SetModify(FALSE);
        // Opening the fixed files has tied the document to them. The old title, names made from it
        // and empty paths undo this, so the text counts as a document without a file.
        doc.SetTitle(title);
        nameAfterTitle();
        doc.m_sourcePath.Empty();
        doc.m_translationPath.Empty();
        CSourceView* active = last.sourcePaneActive == 1 ? source : translation;
        frame.SetActivePane(active);
        active->GetEdit().SetSel(last.selectionStart, last.selectionEnd);
    } else {
        // A document that had no file is recorded with a name only. A name such as "Dokument1" is
        // then tried as a path in the current folder, and when no such file is there the document
        // takes its name from the title.
        const CString path = last.sourcePath.IsEmpty() ? last.sourceName : last.sourcePath;
        if (!readable(path) || !doc.OnOpenDocument(path))
            nameAfterTitle();
        // Only the source text is loaded on this route. The stored selection is therefore used
        // just when it belonged to the source pane; a selection in the translation has no text to
        // go back to.
        if (last.sourcePaneActive == 1) {
            frame.SetActivePane(source);
            source->GetEdit().SetSel(last.selectionStart, last.selectionEnd);
        } else {
            frame.SetActivePane(translation);
        }
    }
    doc.m_restoring = 0;
    return true;
}

namespace {

// The shared manual translation dialog with this edition's word lookup, fonts and fixed size. The
// lookup is asked for the interface language through a function, so it follows a change of
// language while the dialog exists.
class CManualTranslationDlg31 : public ::CManualTranslationDlg {
public:
    // The meanings list looks words up as DV's dictionary does.
    explicit CManualTranslationDlg31(CMainFrameWnd* frame)
        : ::CManualTranslationDlg(frame),
          m_lookup(frame->GetApp31().GetSettings(), [frame] { return frame->GetApp31().IsInterfacePolish(); })
    {
        GetMeanings().SetLookup(&m_lookup);
    }
    static constexpr int kWordRowHeight = 24;
    // The lookup is a member of this class and is destroyed before the base class, so the meanings
    // list must let go of its pointer here.
    ~CManualTranslationDlg31() override { GetMeanings().SetLookup(nullptr); }

protected:
    void showEvent(QShowEvent* event) override
    {
        ::CManualTranslationDlg::showEvent(event);
        // After the shared set-up: the word lists in "Times New Roman" 18
        // pixels, rows 24 pixels apart, the selected word with the current-word bar.
        QFont words(QStringLiteral("Times New Roman"));
        words.setPixelSize(18);
        words.setWeight(QFont::Normal);
        for (CWyrazyCtrl* list : {&GetSourceList(), &GetTranslationList()}) {
            list->setFont(words);
            list->m_lineHeight = kWordRowHeight;
            list->m_barOnSelected = true;
        }
        // The 1024 by 768 area is used when there is no primary screen. On a screen of 1920 by
        // 1080 the window's corner lands at (640, 300).
        QRect screen(0, 0, 1024, 768);
        if (QScreen* s = QGuiApplication::primaryScreen())
            screen = s->geometry();
        setGeometry((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2, kWidth, kHeight);
    }
    // Accepting the event without acting on it keeps the wheel from scrolling anything and from
    // reaching a parent widget.
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes the wheel events of the watched widgets too, before they can act
        // on them.
        if (event->type() == QEvent::Wheel)
            return true;
        return ::CManualTranslationDlg::eventFilter(watched, event);
    }

private:
    CMeaningsLookup m_lookup;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
};

}  // namespace

::CPhraseFrame* CMainFrameWnd::CreatePhraseFrame() { return new Edition31::CPhraseFrame; }

std::unique_ptr<::CManualTranslationDlg> CMainFrameWnd::CreateManualDialog()
{
    return std::make_unique<CManualTranslationDlg31>(this);
}

// Writes both texts to the files that RestoreLastDocument reads after a system shutdown. Each pane
// is made active before its write, as the write call itself names no pane. Nothing is written
// unless the document and both panes exist.
void CMainFrameWnd::SaveBothTexts()
{
    CChildFrame* frame = GetActiveChildFrame();
    CTranslatorDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc || !frame->GetSourcePane() || !frame->GetTranslationPane())
        return;
    // The fixed files beside the record; the record then names the source's.
    frame->SetActivePane(frame->GetSourcePane());
    const CString sourceFile = LastDocFolder() + kLastDocSourceFile;
    doc->WriteDocumentFile(sourceFile);
    frame->SetActivePane(frame->GetTranslationPane());
    doc->WriteDocumentFile(LastDocFolder() + kLastDocTranslationFile);
    doc->m_sourcePath = sourceFile;
    doc->m_sourceName = kLastDocSourceFile;
    frame->SetActivePane(frame->GetSourcePane());
    doc->WriteLastDocSettings();
}

void CMainFrameWnd::closeEvent(QCloseEvent* event)
{
    // The shared window asks about unsaved texts; the document window that
    // goes last writes DV's last-document record, or the record is deleted.
    ::CMainFrame::closeEvent(event);
    // An event that was not accepted means the close was refused; the window stays open and
    // nothing is saved.
    if (!event->isAccepted())
        return;
    // The shared window kept the placement in its store; the 3.1 store saves it.
    CopyFromShellSettings(m_shell.GetSettings(), m_app31.GetSettings());
    // Saving comes after the copy, or the store would be written without the window placement just
    // taken over.
    m_app31.GetSettings().SaveAll();
}

}  // namespace Edition31

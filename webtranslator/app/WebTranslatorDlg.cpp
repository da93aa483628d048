// The web translator's main dialog: commands, operations and their worker,
// activation, timers, tray mode, layout, list of pages and window placement.
#include "WebTranslatorDlg.h"

#include "BrowserLink.h"
#include "CodePage.h"
#include "EngineDriver.h"
#include "EngineDriverEngine31.h"
#include "GlobalHotKey.h"
#include "MiniLexiconError.h"
#include "Operation.h"
#include "PageState.h"
#include "Registry.h"
#include "SKmonitor.h"
#include "StrException.h"
#include "SystemTray.h"
#include "TonePlayer.h"
#include "Translator31.h"
#include "UserDictManager31.h"
#include "WebCommands.h"
#include "WebEngineHost.h"
#include "WebOptionsDlg.h"
#include "WebSettings.h"
#include "WebTranslatorApp.h"
#include "WindowClass.h"
#include "WindowMessages.h"
#include "WordChange.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace {

// Runs the main window: commands, hot keys and window activations become page operations, and the
// toolbar, the page list and the tray show the result. An activation or a row click sets
// g_targetWindow, the page the operations work on. Long operations go to a worker thread while
// m_busy holds back new ones; short ones run at once on the window's thread. Calls from the watch
// and the worker are queued, so that widgets are touched on their own thread. Translation does
// nothing until RebuildDriver has built m_host, and closing waits until the worker has stopped.
constexpr int kToolBarStrip = 29;
constexpr int kProgressStrip = 7;
constexpr int kPlacementSize = 44;

// The toolbar's buttons in order; 0 is a separator.
const UINT kToolBarCommands[] = {WebCmd::Translate, WebCmd::DictionaryHint, 0, WebCmd::Stop, WebCmd::Undo,
                                 WebCmd::Restore, 0, WebCmd::Options, WebCmd::SiteList, WebCmd::UserDictionary, 0,
                                 WebCmd::Help, 0, WebCmd::Exit, 0, WebCmd::LightMode, WebCmd::FullMode};

// A small picture for each button, drawn for the platform.
void DrawButtonFace(QPainter& p, UINT command, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    auto letters = [&](const char* text, QColor colour) {
        p.setPen(colour);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(text));
    };
    switch (command) {
    case WebCmd::Translate: letters("EP", QColor(0, 70, 160)); break;
    case WebCmd::DictionaryHint: letters("?", QColor(0, 120, 40)); break;
    case WebCmd::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        // In a 16 by 16 cell this leaves a 10 by 10 square, 3 pixels in from each side.
        p.drawRect(r.adjusted(3, 3, -3, -3));
        break;
    case WebCmd::Undo: letters("\u21B6", QColor(60, 60, 60)); break;
    case WebCmd::Restore: letters("\u21B7", QColor(60, 60, 60)); break;
    case WebCmd::Options: letters("\u2699", QColor(60, 60, 60)); break;
    case WebCmd::SiteList: letters("\u2261", QColor(60, 60, 60)); break;
    case WebCmd::UserDictionary: letters("U", QColor(120, 60, 0)); break;
    case WebCmd::Help: letters("F1", QColor(0, 70, 160)); break;
    case WebCmd::Exit: letters("\u2715", QColor(160, 0, 0)); break;
    case WebCmd::LightMode: letters("L", QColor(0, 120, 120)); break;
    case WebCmd::FullMode: letters("F", QColor(0, 120, 120)); break;
    default: break;
    }
}

// The class name of an X window (empty when it cannot be read).
QString WindowClass(HWND window);

// The "Tłumaczenie" column: what the program last did to the page.
QString PageStateText(int state)
{
    // Both hint forms share one text; kPageNothing and unknown states leave the cell empty.
    switch (state) {
    case kPageTranslated: return QStringLiteral("przetłumaczona");
    case kPageSwapped: return QStringLiteral("oryginał (tłumaczenie cofnięte)");
    case kPageHintTooltip:
    case kPageHintStatusBar: return QStringLiteral("podpowiedź słownikowa");
    case kPageWordChanged: return QStringLiteral("zmieniony wyraz");
    default: return QString();
    }
}

// The oldest browser major version whose DevTools answers the page
// operations rely on.
constexpr int kMinimumBrowserMajor = 70;

}  // namespace

// Builds only the widgets and the browser watch. The engine, the timers, the activation hook and
// the hot keys wait for OnInitDialog, which is why closeEvent tests m_timer1 and m_timer5 before
// stopping them.
CWebTranslatorDlg::CWebTranslatorDlg(const Environment& environment, QWidget* parent)
    : CBarDialog(102, parent, 2), m_env(environment)
{
    setWindowIcon(WebTranslatorIcon());
    // Flags are set before the window is first shown (setting them later hides it).
    setWindowFlag(Qt::WindowStaysOnTopHint, WebSettings().m_alwaysOnTop != 0);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(560, 170);
    m_list = new CBrowserListCtrl(this);
    m_list->setObjectName(QStringLiteral("list1022"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress1008"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // The label is a child of the list's viewport, so it lies over the area of the rows;
    // UpdateListHint gives it its size and shows it when there is a text.
    m_listHint = new QLabel(m_list->viewport());
    m_listHint->setObjectName(QStringLiteral("listHint"));
    m_listHint->setWordWrap(true);
    m_listHint->setAlignment(Qt::AlignCenter);
    m_listHint->setMargin(6);
    m_listHint->hide();
    // The browser is asked on a thread of its own; each list read comes back
    // here as a queued call.
    m_watch = std::make_unique<CBrowserWatch>(m_env.browserPort);
    m_watch->SetListener([this] { QMetaObject::invokeMethod(this, [this] { OnBrowserWatch(); }, Qt::QueuedConnection); });
}

// The order matters: the watch goes first so that it reports nothing more, then the worker is
// waited for, because its operation still uses m_host. After that the global handlers that capture
// this object or point at its host are taken back.
CWebTranslatorDlg::~CWebTranslatorDlg()
{
    m_watch.reset();
    WaitForWorker();
    SetWordChangeHandler({});
    // Cleared only if the global pointer is still this dialog's host, so a host set elsewhere
    // stays in place.
    if (GetPageEngineHost() == m_host.get()) SetPageEngineHost(nullptr);
    if (m_hookInstalled) skmUninstallHooks();
    SetMessageReceiver(reinterpret_cast<HWND>(static_cast<uintptr_t>(winId())), {});
    delete m_tray;
}

QString CWebTranslatorDlg::LoadCommandString(UINT id) const
{
    return WebCommandString(id);
}

// The strip holds one 16 pixel cell per button and none for a separator, so i advances only for
// non-zero commands. The 12 buttons make it 192 pixels wide, and Stop, which follows a separator
// in the table, is drawn in the third cell at x = 32.
bool CWebTranslatorDlg::LoadToolBarResource(CToolBarResource& resource)
{
    resource.imageSize = QSize(16, 16);
    int images = 0;
    for (UINT c : kToolBarCommands) {
        resource.commands.push_back(static_cast<int>(c));
        if (c) ++images;
    }
    QImage strip(16 * images, 16, QImage::Format_ARGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    int i = 0;
    for (UINT c : kToolBarCommands)
        if (c) DrawButtonFace(p, c, QRect(16 * i++, 0, 16, 16));
    resource.bitmap = strip;
    return true;
}

// Escape is bound to Stop, which has no effect while idle; reject keeps Escape from ending the
// dialog.
std::vector<CAccelerator> CWebTranslatorDlg::LoadAccelerators()
{
    return {{QKeySequence(Qt::CTRL | Qt::Key_F), WebCmd::FullMode},
            {QKeySequence(Qt::CTRL | Qt::Key_L), WebCmd::LightMode},
            {QKeySequence(Qt::CTRL | Qt::Key_M), WebCmd::Options},
            {QKeySequence(Qt::CTRL | Qt::Key_U), WebCmd::UserDictionary},
            {QKeySequence(Qt::Key_Escape), WebCmd::Stop},
            {QKeySequence(Qt::CTRL | Qt::Key_Z), WebCmd::Undo},
            {QKeySequence(Qt::Key_F1), WebCmd::Help}};
}

// Returns FALSE only when the activation hook was asked for and could not be installed; the hot
// keys and timers are then not started. The engine errors that LoadEngine catches do not stop the
// dialog, as their text is kept in m_startupError instead.
BOOL CWebTranslatorDlg::OnInitDialog()
{
    CBarDialog::OnInitDialog();
    CWebSettings& settings = WebSettings();
    // Brought to 0 or 1, because SetModeButtons compares its argument with both values.
    m_fullMode = settings.m_fullProgram ? 1 : 0;
    SetModeButtons(m_fullMode);
    setWindowTitle(WebString(102));

    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Tytuł"), QStringLiteral("Adres"), QStringLiteral("Tłumaczenie")});
    m_list->header()->resizeSection(0, 50 * 3);
    m_list->header()->resizeSection(1, 200);
    m_list->header()->resizeSection(2, 100);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Choosing a row takes the same path as activating a window, with the same test for busy. The
    // methods that select rows from code block the list's signals, so their changes do not arrive
    // here.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
        const HWND window =
            rows.isEmpty() ? nullptr : reinterpret_cast<HWND>(rows.front()->data(0, Qt::UserRole).toULongLong());
        if (window) WindowProcActivation(window);
    });
    RecalcLayout();

    // A splash while the engine loads.
    std::unique_ptr<QLabel> splash;
    if (settings.m_showSplashScreen && isVisible()) {
        splash = std::make_unique<QLabel>(QStringLiteral("<h2>Skelvane 3</h2><p>wersja 3.1</p>"), nullptr,
                                          Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        splash->setAlignment(Qt::AlignCenter);
        splash->resize(260, 120);
        splash->show();
        // LoadEngine keeps this thread occupied, so the splash has to be painted now. It goes away
        // when the pointer leaves scope at the end of the method.
        QApplication::processEvents();
    }
    LoadEngine();
    Edition31::GetUserDictionaryManager().ResolveLexemeIds();
    RestoreWindowPlacement();

    // Operations reach the page through the browser's DevTools endpoint.
    SetWordChangeHandler([this](IPageDocument* document, HWND) {
        // A chooser that has been set replaces the popup menu. The popup is filled recursively: a
        // plain entry carries its command number as data, while an entry with a submenu gets no
        // command of its own.
        auto choose = m_chooser ? m_chooser : [this](const CWordMenu& menu) {
            QMenu popup(this);
            std::function<void(QMenu&, const std::vector<CWordMenuItem>&)> fill =
                [&](QMenu& into, const std::vector<CWordMenuItem>& items) {
                    for (const CWordMenuItem& item : items) {
                        if (item.separator) {
                            into.addSeparator();
                            continue;
                        }
                        const QString text = QString::fromStdString(platform::ToUtf8(item.text));
                        if (!item.submenu.empty()) {
                            QMenu* sub = into.addMenu(text);
                            fill(*sub, item.submenu);
                            continue;
                        }
                        QAction* a = into.addAction(text);
                        a->setData(item.command);
                        a->setEnabled(!item.disabled);
                    }
                };
            fill(popup, menu.items);
            raise();
            activateWindow();
            // popup.exec runs its own event loop, so timer 3 keeps raising this window every 100
            // ms while the menu is open and is stopped once it closes.
            m_timer3->start();
            QAction* chosen = popup.exec(QCursor::pos());
            m_timer3->stop();
            // A menu closed without a choice gives command 1.
            return chosen ? chosen->data().toInt() : 1;
        };
        ChangeWordAtCursor(document, m_engine, choose);
    });

    // Timer 1 tests the target again every 10 seconds, since a page can change without a command
    // from this window.
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(10000);
    connect(m_timer1, &QTimer::timeout, this, &CWebTranslatorDlg::OnTimer1);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(10);
    connect(m_timer2, &QTimer::timeout, this, &CWebTranslatorDlg::OnTimer2);
    m_timer3 = new QTimer(this);
    m_timer3->setInterval(100);
    connect(m_timer3, &QTimer::timeout, this, [this] { raise(); });
    // Refreshes the list once a second. It is skipped while busy, because the refresh runs an
    // operation on this thread and the worker already has one under way.
    m_timer5 = new QTimer(this);
    m_timer5->setInterval(1000);
    connect(m_timer5, &QTimer::timeout, this, [this] {
        if (!m_busy) RefreshBrowserList();
    });

    InstallActivationHook();
    if (!m_hookInstalled && m_env.installActivationHook) return FALSE;
    RegisterHotKeys();
    // The flag is cleared and saved at once, so the next run skips this branch even if this one
    // does not end through closeEvent.
    if (settings.m_firstTime) {
        settings.m_firstTime = 0;
        settings.Save();
        if ((settings.m_fullProgram ? 1 : 0) != m_fullMode) {
            m_fullMode = settings.m_fullProgram ? 1 : 0;
            SetModeButtons(m_fullMode);
        }
    }
    m_timer1->start();
    m_timer2->start();
    m_timer5->start();
    // Fills the list now instead of leaving it empty until timer 5 first fires a second later.
    RefreshBrowserList();
    return TRUE;
}

// Errors caught here are kept as text in m_startupError, which is emptied first so that no old
// message remains. RebuildDriver runs after them too: without a translator it leaves m_host null,
// and RunNow and StartWorker then do nothing.
void CWebTranslatorDlg::LoadEngine()
{
    m_startupError.clear();
    try {
        m_engine.LoadEngine(m_env.dataDirectory, m_fullMode != 0);
    } catch (const CMiniFileError& e) {
        m_startupError = QString::fromStdString(platform::ToUtf8(e.what()));
    } catch (CStrException* e) {
        // The exception arrives as a pointer that this handler has to free, so its text is copied
        // before the delete.
        m_startupError = QString::fromStdString(platform::ToUtf8(e->GetMessage().GetString()));
        delete e;
    } catch (const std::exception& e) {
        m_startupError = QString::fromUtf8(e.what());
    }
    RebuildDriver();
}

// Builds a chain in which each part is made from the one before: the engine's translator, the
// chunk translator, the driver, the host. The old chain is taken down from the host end, after the
// global pointer to the host has been cleared. Run it again after each change of engine mode, so
// that the chain starts from the translator the engine holds now, and only while no worker runs,
// since an operation uses the host.
void CWebTranslatorDlg::RebuildDriver()
{
    if (GetPageEngineHost() == m_host.get()) SetPageEngineHost(nullptr);
    m_host.reset();
    m_driver.reset();
    m_chunkTranslator.reset();
    if (!m_engine.GetTranslator()) return;
    m_chunkTranslator = std::make_unique<CEngineTranslator31>(*m_engine.GetTranslator());
    m_driver = std::make_unique<CWebEngineDriver>(*m_chunkTranslator, g_stopRequested);
    m_host = std::make_unique<CWebEngineHost>(*m_driver, g_stopRequested);
    // Page operations take the target list the watch read last; only the
    // page documents themselves are asked for (with a deadline).
    m_host->SetBrowserSource([this]() -> std::shared_ptr<IBrowserWindowCollection> {
        // Closing drops the watch, and there is no browser source after that. Before the watch has
        // its first answer, the link is given the port instead of a list of targets.
        if (!m_watch) return nullptr;
        const CBrowserWatch::Snapshot snapshot = m_watch->Current();
        if (snapshot.status == CBrowserWatch::Status::Unknown)
            return std::make_shared<CBrowserLink>(m_watch->Port(), 1500);
        return std::make_shared<CBrowserLink>(snapshot.targets, snapshot.status == CBrowserWatch::Status::Answering,
                                              3000);
    });
    m_host->SetWindowRecords(&WebTranslatorApp());
    m_host->SetMiniDictionaries(m_engine.GetMiniDictionaries());
    // Progress can be reported from the worker thread, so the bar is updated by a queued call on
    // the window's thread.
    m_host->SetProgressHandler([this](int p) {
        QMetaObject::invokeMethod(this, [this, p] { OnProgress(p); }, Qt::QueuedConnection);
    });
    m_host->SetToolbarHandler([this] {
        QMetaObject::invokeMethod(this, [this] { UpdateToolbarStates(); }, Qt::QueuedConnection);
    });
    SetPageEngineHost(m_host.get());
}

// The receiver is set before the hook is installed, so that the first message already finds it.
// m_hookInstalled keeps the result for OnInitDialog, which gives up on a failure, and for the
// later uninstall.
void CWebTranslatorDlg::InstallActivationHook()
{
    if (!m_env.installActivationHook) return;
    const HWND self = reinterpret_cast<HWND>(static_cast<uintptr_t>(winId()));
    // The hook posts "SKActivate" to this window; it arrives on the watch's
    // thread and is handled here on the window's own.
    const UINT activate = WebTranslatorApp().GetActivateMessage();
    SetMessageReceiver(self, [this, activate](UINT message, WPARAM wParam, LPARAM) {
        if (message != activate) return;
        const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(wParam));
        QMetaObject::invokeMethod(this, [this, window] { WindowProcActivation(window); }, Qt::QueuedConnection);
    });
    m_hookInstalled = skmInstallHooks(self);
}

// Nothing happens while busy, so the target stays the same during an operation. This window itself
// is ignored too, so that clicking the dialog keeps the page chosen before.
void CWebTranslatorDlg::WindowProcActivation(HWND window)
{
    const HWND self = reinterpret_cast<HWND>(static_cast<uintptr_t>(winId()));
    if (m_busy || window == self || !window) return;
    m_lastActivated = window;
    // A browser's top-level window stands for the page it shows in front;
    // which one that is the watch asks the browser, off this thread.
    if (m_watch && !WebTranslatorApp().HasWindow(window) &&
        WindowClass(window).contains(QStringLiteral("chrom"), Qt::CaseInsensitive)) {
        // The answer comes later and is dropped if the dialog has gone, an operation has started
        // or another window has been activated meanwhile. Otherwise a slow reply would replace a
        // newer target.
        QPointer<CWebTranslatorDlg> self(this);
        m_watch->RequestFrontPage([self, window](const std::string& id) {
            if (id.empty()) return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, window, id] {
                    if (self && !self->m_busy && self->m_lastActivated == window) self->SetTarget(HandleForTarget(id));
                },
                Qt::QueuedConnection);
        });
    }
    SetTarget(window);
}

// The target is stored first, because OnTargetActivated and the check operation work from it. The
// test hook ignores its own window argument: it runs kOpCheckTranslated and reads the result from
// g_frameTranslated.
void CWebTranslatorDlg::SetTarget(HWND window)
{
    g_targetWindow = window;
    WebTranslatorApp().OnTargetActivated({[](HWND) {
                                              RunOperation(kOpCheckTranslated);
                                              return g_frameTranslated ? 1 : 0;
                                          },
                                          [this] { UpdateToolbarStates(); }});
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        const bool target = reinterpret_cast<HWND>(row->data(0, Qt::UserRole).toULongLong()) == g_targetWindow;
        if (target != row->isSelected()) {
            // Without the block, the change would come back through itemSelectionChanged and start
            // another activation.
            const QSignalBlocker block(m_list);
            row->setSelected(target);
        }
    }
}

// An activated window of some other program can become the target without having a record;
// translation and hint stay disabled then.
bool CWebTranslatorDlg::HasTargetRecord() const
{
    return g_targetWindow && WebTranslatorApp().HasWindow(g_targetWindow);
}

// The tray menu asks here too and treats an id left unhandled as enabled. Stop is enabled just
// while an operation runs, Translate needs full mode and a target with a record, and
// DictionaryHint works in both modes.
void CWebTranslatorDlg::UpdateCommandState(CCommandState& s)
{
    using namespace WebCmd;
    s.handled = true;
    const bool idle = !m_busy;
    switch (s.id) {
    case Stop: s.enabled = m_busy; break;
    case Translate: s.enabled = idle && m_fullMode && HasTargetRecord(); break;
    case DictionaryHint: s.enabled = idle && HasTargetRecord(); break;
    case Undo:
    // OnBrowserWatch sets m_browserVersion to 4 or 0; with 0, for an older browser, undo and redo
    // stay disabled.
    case Restore: s.enabled = g_undoAvailable && m_browserVersion == 4 && idle; break;
    case Options:
    case UserDictionary:
    // Options opens in both modes, while the user dictionary and Reset also need full mode.
    case Reset: s.enabled = idle && (s.id == Options || m_fullMode); break;
    case LightMode: s.enabled = idle && m_fullMode; break;
    case FullMode: s.enabled = idle && !m_fullMode; break;
    case SiteList:
        s.enabled = true;
        s.checked = WebSettings().m_ieList != 0;
        break;
    case Help:
    case Exit:
    case AppExit:
    case RestoreWindow: s.enabled = true; break;
    default: s.handled = false; break;
    }
    // A query for id 1022 also switches the list itself, so that no other row can be picked while
    // an operation runs.
    if (s.id == 1022) m_list->setEnabled(idle);
}

// The tray menu and the word hot key call this directly, so busy and mode are tested again here
// instead of relying on a disabled button. FALSE is returned only for an id without a case.
BOOL CWebTranslatorDlg::OnCommand(UINT id)
{
    using namespace WebCmd;
    CBarDialog::OnCommand(id);
    switch (id) {
    case Translate: OnTranslateOrHint(false); return TRUE;
    case DictionaryHint: OnTranslateOrHint(true); return TRUE;
    case Stop:
        // This only asks for a stop. The worker ends by itself, and its finished handler then
        // clears m_busy.
        if (m_busy) g_stopRequested = 1;
        return TRUE;
    case Undo:
    // One operation swaps in both directions, so Undo and Restore share it.
    case Restore:
        if (!m_busy && g_undoAvailable) {
            RunNow(kOpSwap);
            UpdateToolbarStates();
        }
        return TRUE;
    case WordChange:
        if (m_fullMode && !m_busy) RunNow(kOpChangeWord);
        // The window is brought forward even when the mode or a running operation did not allow
        // the change.
        activateWindow();
        return TRUE;
    case Reset:
        if (m_fullMode && !m_busy) StartWorker(kOpReset);
        return TRUE;
    case Options: OnOptions(-1); return TRUE;
    case UserDictionary:
        if (m_fullMode && !m_busy) OnOptions(14);
        return TRUE;
    case Help:
        QMessageBox::information(this, WebString(102),
                                 QStringLiteral("Skelvane 3 tłumaczy strony otwarte w przeglądarce Chromium "
                                                "uruchomionej z opcją --remote-debugging-port=%1.\n\n"
                                                "Ctrl+Shift+T: tłumaczenie, Ctrl+Shift+P: podpowiedź słownikowa, "
                                                "Ctrl+Shift+Z: zamiana tłumaczenia wyrazu pod kursorem.")
                                     .arg(m_env.browserPort));
        return TRUE;
    case RestoreWindow:
        showNormal();
        // Cleared before UpdateTray, which then removes the tray icon instead of making a new one.
        m_minimised = false;
        UpdateTray();
        show();
        activateWindow();
        return TRUE;
    case Exit:
        // The close is queued so that the command handler returns first. While busy, the command
        // asks for a stop and posts itself again, until the worker's finished handler has cleared
        // m_busy.
        if (!m_busy) {
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        } else {
            g_stopRequested = 1;
            QMetaObject::invokeMethod(this, [this] { OnCommand(WebCmd::Exit); }, Qt::QueuedConnection);
        }
        return TRUE;
    case AppExit:
        close();
        return TRUE;
    case LightMode: OnLightMode(); return TRUE;
    case FullMode: OnFullMode(); return TRUE;
    case SiteList:
        // Changes the value in memory; closeEvent writes it to the store.
        WebSettings().m_ieList = WebSettings().m_ieList ? 0 : 1;
        RecalcLayout();
        return TRUE;
    case About:
        QMessageBox::about(this, QStringLiteral("O programie..."), QStringLiteral("Skelvane 3\nwersja 3.1"));
        return TRUE;
    default: return FALSE;
    }
}

// A translation needs full mode, a hint runs in both. When the target's state is 0, one of the
// states in which the toolbar shows Undo, the page is swapped on this thread first and the worker
// starts only afterwards. g_stateBeforeCommand keeps the state from before that swap.
void CWebTranslatorDlg::OnTranslateOrHint(bool hint)
{
    if (m_busy || (!hint && !m_fullMode)) return;
    if (!m_host) return;
    g_stateBeforeCommand = GetTargetPageState();
    if (g_stateBeforeCommand == 0) RunNow(kOpSwap);
    UpdateToolbarStates();
    int code = kOpTranslate;
    // An outcome of 1 picks the status bar form; 0 and any other value pick the tooltip.
    if (hint) code = WebSettings().m_trWordsOutcome == 1 ? kOpHintStatus : kOpHintTooltip;
    StartWorker(code);
}

// Holds up the window until the operation has ended, so it suits short operations; long ones go
// through StartWorker.
void CWebTranslatorDlg::RunNow(int code)
{
    if (!m_host) return;
    RunOperation(code);
}

// Only the operation runs on the new thread. The finished handler has this dialog as its context
// and so runs on the window's thread, where it may touch the widgets.
void CWebTranslatorDlg::StartWorker(int code)
{
    if (m_busy || !m_host) return;
    // Busy before the thread starts, so that no second start slips in.
    m_busy = true;
    OnBusyChanged();
    QThread* worker = QThread::create([code] { RunOperation(code); });
    m_worker = worker;
    connect(worker, &QThread::finished, this, [this, worker] {
        // Cleared first, because OnBusyChanged and the command states below read it.
        m_busy = false;
        worker->deleteLater();
        OnBusyChanged();
        OnProgress(100);
        FinishSound();
        UpdateToolbarStates();
    });
    worker->start();
}

// When the thread has ended, its finished call is still waiting in the queue. sendPostedEvents
// delivers it now, while the members it uses are still alive, which matters in the destructor.
void CWebTranslatorDlg::WaitForWorker()
{
    if (m_worker) {
        g_stopRequested = 1;
        m_worker->wait();
        QCoreApplication::sendPostedEvents(this);
    }
}

void CWebTranslatorDlg::FinishSound()
{
    // The same three sounds as the translator's, through the sound system.
    if (WebSettings().m_beepOnFinishTranslation)
        platform::CTonePlayer::Instance().Play(platform::FinishSoundTones(WebSettings().m_beepModeOnFinishTranslation));
}

// At 100 the bar is emptied instead of left full, and the tray returns to the plain icon. Values
// from 0 to 99 give a picture index from 0 to 16: 50 gives 850 / 100 = 8, and 99 gives 16.
void CWebTranslatorDlg::OnProgress(int p)
{
    m_progress->setValue(p >= 100 ? 0 : p);
    m_animationIndex = p * 17 / 100;
    if (m_tray && m_minimised && WebSettings().m_minToTray && m_tray->IsEnabled()) {
        if (p >= 100) m_tray->SetIcon(WebTranslatorIcon());
        else m_tray->ShowIconFromList(m_animationIndex);
    }
}

// Called both when m_busy is set and when it is cleared. After an operation the target is tested
// again, since its page may have changed. The toolbar hook is left empty because
// UpdateToolbarStates follows below.
void CWebTranslatorDlg::OnBusyChanged()
{
    // The window comes to the front (the keyboard stays where it was).
    if (!m_minimised && isVisible()) raise();
    if (!m_busy) {
        WebTranslatorApp().OnTargetActivated({[](HWND) {
                                                  RunOperation(kOpCheckTranslated);
                                                  return g_frameTranslated ? 1 : 0;
                                              },
                                              {}});
    }
    IdleUpdate();
    UpdateToolbarStates();
}

// At most one of the two buttons is visible: states 0 and 2 show Undo, state 1 shows Restore, and
// any other value hides both. Passing false to HideButton shows the button.
void CWebTranslatorDlg::UpdateToolbarStates()
{
    if (!m_toolBar || !IsToolBarCreated()) return;
    const int s = GetTargetPageState();
    if (s == 2) {
        m_toolBar->HideButton(WebCmd::Undo, false);
        m_toolBar->HideButton(WebCmd::Restore, true);
    } else {
        m_toolBar->HideButton(WebCmd::Undo, s != 0);
        m_toolBar->HideButton(WebCmd::Restore, s != 1);
    }
    IdleUpdate();
}

// Undo is shown and Restore hidden before both measurements, so the difference in width comes from
// the mode buttons alone. The window changes by that difference: at 560 wide, a bar going from 400
// to 340 makes it 500.
void CWebTranslatorDlg::SetModeButtons(int full)
{
    if (!m_toolBar || !IsToolBarCreated()) return;
    UpdateToolbarStates();
    m_toolBar->HideButton(WebCmd::Undo, false);
    m_toolBar->HideButton(WebCmd::Restore, true);
    const int before = m_toolBar->sizeHint().width();
    m_toolBar->HideButton(WebCmd::LightMode, full == 0);
    m_toolBar->HideButton(WebCmd::FullMode, full == 1);
    for (UINT id : {WebCmd::Reset, WebCmd::Translate, WebCmd::UserDictionary})
        m_toolBar->HideButton(static_cast<int>(id), full == 0);
    const int after = m_toolBar->sizeHint().width();
    resize(width() + after - before, height());
    RepositionBars();
}

// The driver is rebuilt after the switch, so that it starts from the translator the engine holds
// in light mode. Without a loaded translator there is nothing to switch, and only the buttons and
// the title change.
void CWebTranslatorDlg::OnLightMode()
{
    if (!m_fullMode || m_busy) return;
    setWindowTitle(QStringLiteral("SK 3 - proszę czekać..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fullMode = 0;
    SetModeButtons(0);
    if (m_engine.GetTranslator()) m_engine.SwitchToLightMode();
    RebuildDriver();
    QApplication::restoreOverrideCursor();
    setWindowTitle(WebString(103));
}

void CWebTranslatorDlg::OnFullMode()
{
    if (m_fullMode || m_busy) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fullMode = 1;
    SetModeButtons(1);
    setWindowTitle(QStringLiteral("SK 3 - proszę czekać..."));
    try {
        m_engine.SwitchToFullMode();
    } catch (CStrException* e) {
        m_startupError = QString::fromStdString(platform::ToUtf8(e->GetMessage().GetString()));
        delete e;
    }
    // Also runs after a CStrException from the switch, so that m_host matches whatever translator
    // the engine holds then.
    RebuildDriver();
    setWindowTitle(WebString(102));
    QApplication::restoreOverrideCursor();
}

// The page travels through m_lastOptionsPage: the user dictionary command passes 14, while -1
// leaves the stored page as it is.
void CWebTranslatorDlg::OnOptions(int page)
{
    if (m_busy) return;
    if (page >= 0) WebSettings().m_lastOptionsPage = page;
    CWebOptionsDlg dialog(WebSettings(), m_engine.GetTranslator(), this);
    // Lets the options dialog try a hot key at once and learn from the result whether it was
    // refused.
    dialog.SetHotKeyRegistrar([this](int id, int row) { return RegisterHotKeyRow(id, row); });
    dialog.exec();
    RecalcLayout();
    const bool top = WebSettings().m_alwaysOnTop != 0;
    // The flag is changed only if it differs from the option, because Qt hides a window whose
    // flags change; show then brings it back.
    if (top != ((windowFlags() & Qt::WindowStaysOnTopHint) != 0)) {
        setWindowFlag(Qt::WindowStaysOnTopHint, top);
        show();
    }
}

void CWebTranslatorDlg::OnTimer1()
{
    if (m_busy) return;
    WebTranslatorApp().OnTargetActivated({[](HWND) {
                                              RunOperation(kOpCheckTranslated);
                                              return g_frameTranslated ? 1 : 0;
                                          },
                                          [this] { UpdateToolbarStates(); }});
}

// Fires every 10 ms until the window is visible and then stops itself. A window that starts
// minimised with both tray options on is hidden, but only if a tray icon is enabled to bring it
// back.
void CWebTranslatorDlg::OnTimer2()
{
    const CWebSettings& s = WebSettings();
    if (isVisible() && m_minimised && s.m_minToTray && s.m_startFromTray) {
        UpdateTray();
        if (m_tray && m_tray->IsEnabled()) hide();
        m_timer2->stop();
    } else if (isVisible()) {
        m_timer2->stop();
    }
}

void CWebTranslatorDlg::RegisterHotKeys()
{
    if (!m_env.registerHotKeys) return;
    // The key object and its connection are made once, so a second call registers the rows again
    // without handling each key press twice.
    if (!m_hotKeys) {
        m_hotKeys = new platform::CGlobalHotKey(this);
        connect(m_hotKeys, &platform::CGlobalHotKey::hotKeyPressed, this, [this](int id) {
            if (m_busy) return;
            // A key pressed in the browser acts on the tab it shows now, which
            // may have changed since its window was activated.
            if (m_lastActivated && !WebTranslatorApp().HasWindow(m_lastActivated)) WindowProcActivation(m_lastActivated);
            // The hint key works in light mode too; the other two are ignored there.
            if (id == kHotKeyTranslate && m_fullMode) OnTranslateOrHint(false);
            else if (id == kHotKeyWordChange && m_fullMode) OnCommand(WebCmd::WordChange);
            else if (id == kHotKeyHint) OnTranslateOrHint(true);
        });
    }
    const CWebSettings& s = WebSettings();
    const std::pair<int, int> keys[] = {{kHotKeyTranslate, s.m_shortcutTrans},
                                        {kHotKeyHint, s.m_shortcutDict},
                                        {kHotKeyWordChange, s.m_shortcutWord}};
    for (const auto& [id, row] : keys) RegisterHotKeyRow(id, row);
}

// The id's old key is released first, so choosing its own row again is not refused as taken. A row
// of 0 or less means no key and succeeds. With row 22 held by the translation, asking for 22 for
// the hint returns false and leaves the hint without a key.
bool CWebTranslatorDlg::RegisterHotKeyRow(int id, int row)
{
    m_hotKeyRows.erase(id);
    if (m_hotKeys) m_hotKeys->Unregister(id);
    if (row <= 0) return true;
    // One key for one command: a row another hot key holds is refused, as the
    // system refuses a key that is taken.
    for (const auto& [other, taken] : m_hotKeyRows)
        if (taken == row) return false;
    const CHotKeyRow& key = HotKeyRow(row);
    // Without m_hotKeys no key is registered, but the row is still noted, so the check for
    // duplicates works in that case too.
    if (m_hotKeys && !m_hotKeys->Register(id, key.modifiers, key.virtualKey)) return false;
    m_hotKeyRows[id] = row;
    return true;
}

void CWebTranslatorDlg::UnregisterHotKeys()
{
    if (!m_hotKeys) return;
    for (int id : {kHotKeyTranslate, kHotKeyHint, kHotKeyWordChange}) m_hotKeys->Unregister(id);
    m_hotKeyRows.clear();
}

// While minimised, an existing icon is replaced, since its menu depends on full or light mode;
// once the window is back, the icon is only removed. During an operation the new icon takes the
// current animation picture at once instead of waiting for the next progress step.
void CWebTranslatorDlg::UpdateTray()
{
    if (!m_minimised || m_tray) {
        delete m_tray;
        m_tray = nullptr;
        if (!m_minimised) return;
    }
    m_tray = new CSystemTray([this](UINT id) { OnCommand(id); },
                             [this](UINT id) {
                                 CCommandState s;
                                 s.id = id;
                                 UpdateCommandState(s);
                                 return !s.handled || s.enabled;
                             },
                             this);
    const UINT menu = m_fullMode ? kTrayMenuFull : kTrayMenuLight;
    m_tray->Create(WebString(102), WebTranslatorIcon(), menu, WebCmd::RestoreWindow);
    m_tray->SetIconList(WebTranslatorAnimationIcons());
    if (m_busy) m_tray->ShowIconFromList(m_animationIndex);
}

// Qt reports other state changes here as well, such as maximising, so the tray is touched only
// when the minimised flag has really changed. The hide is queued to let Qt finish the state change
// first.
void CWebTranslatorDlg::changeEvent(QEvent* event)
{
    CBarDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool was = m_minimised;
    m_minimised = (windowState() & Qt::WindowMinimized) != 0;
    if (was != m_minimised && WebSettings().m_minToTray) {
        UpdateTray();
        // Without a notification area the window stays on the task list,
        // never hidden where nothing can bring it back.
        if (m_minimised && m_tray && m_tray->IsEnabled())
            QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
        else if (!m_minimised) show();
    }
}

// A bar 29 high gives 149 with the list and 49 without it.
int CWebTranslatorDlg::MinimumHeight() const
{
    const int bars = (m_toolBar && IsToolBarCreated()) ? ToolBarHeight() : kToolBarStrip;
    return WebSettings().m_ieList ? bars + 120 : bars + 20;
}

// Places the list between the toolbar and the progress strip. With a client height of 170 and a
// bar of 29, the list gets 170 - 29 - 7 = 134 and the strip starts at 163. In a very low window
// the list's height stops at 0 instead of going negative.
void CWebTranslatorDlg::RecalcLayout()
{
    const int top = (m_toolBar && IsToolBarCreated()) ? std::max(kToolBarStrip, ToolBarHeight()) : kToolBarStrip;
    const QRect client = rect();
    m_progress->setGeometry(0, client.height() - kProgressStrip, client.width(), kProgressStrip);
    m_list->setGeometry(0, top, client.width(), std::max(0, client.height() - top - kProgressStrip));
    m_list->setVisible(WebSettings().m_ieList != 0);
    const int minWidth = (m_toolBar && IsToolBarCreated()) ? m_toolBar->sizeHint().width() : 0;
    if (WebSettings().m_ieList) {
        setMinimumSize(minWidth, MinimumHeight());
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setMinimumSize(minWidth, MinimumHeight());
        // Equal minimum and maximum fix the height while the list is hidden, so only the width can
        // still be changed.
        setMaximumHeight(MinimumHeight());
    }
    RepositionBars();
}

void CWebTranslatorDlg::resizeEvent(QResizeEvent* event)
{
    CBarDialog::resizeEvent(event);
    // Guards against a resize event that comes while the two child widgets do not exist.
    if (m_list && m_progress) RecalcLayout();
}

// Refreshes the records through an operation, then brings the rows in line with them: rows without
// a record go, changed ones are rewritten and new ones are inserted. Rows are matched by window
// handle, so an existing row keeps its place when its title or address changes.
void CWebTranslatorDlg::RefreshBrowserList()
{
    if (m_host) RunNow(kOpRefreshList);
    const std::vector<CBrowserWindowInfo>& records = WebTranslatorApp().GetWindowRecords();
    const QSignalBlocker block(m_list);
    // Goes backwards, because taking a row out shifts the indices of those after it.
    // takeTopLevelItem hands the row to the caller, hence the delete.
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i) {
        const HWND w = reinterpret_cast<HWND>(m_list->topLevelItem(i)->data(0, Qt::UserRole).toULongLong());
        if (!WebTranslatorApp().HasWindow(w)) delete m_list->takeTopLevelItem(i);
    }
    for (size_t j = 0; j < records.size(); ++j) {
        const CBrowserWindowInfo& r = records[j];
        const QString title = QString::fromStdU16String(r.title);
        const QString address = QString::fromStdU16String(r.address);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            if (reinterpret_cast<HWND>(m_list->topLevelItem(i)->data(0, Qt::UserRole).toULongLong()) == r.window)
                row = m_list->topLevelItem(i);
        const QString state = PageStateText(r.state);
        if (row && row->text(0) == title && row->text(1) == address && row->text(2) == state) continue;
        if (!row) {
            row = new QTreeWidgetItem();
            // The handle is stored as a number in the row's user data; the selection handler and
            // SetTarget read it back from there.
            row->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(r.window)));
            m_list->insertTopLevelItem(static_cast<int>(std::min<size_t>(j, m_list->topLevelItemCount())), row);
        }
        row->setText(0, title.left(CBrowserListCtrl::kMaxCellText));
        row->setText(1, address.left(CBrowserListCtrl::kMaxCellText));
        row->setText(2, state);
    }
    // Without a target among the pages the first page becomes the target, so
    // that the buttons act on a page without a row being clicked first.
    if (!records.empty() && !HasTargetRecord() && !m_busy) {
        g_targetWindow = records.front().window;
        WebTranslatorApp().OnTargetActivated({[](HWND) {
                                                  RunOperation(kOpCheckTranslated);
                                                  return g_frameTranslated ? 1 : 0;
                                              },
                                              [this] { UpdateToolbarStates(); }});
    }
    UpdateListHint();
    // Comes after the step above that may have picked a new target. The signal block still holds,
    // so selecting the row does not count as a click.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        row->setSelected(reinterpret_cast<HWND>(row->data(0, Qt::UserRole).toULongLong()) == g_targetWindow);
    }
}

// Writes eleven 32-bit values, low byte first, 44 bytes in all: the size, 0, the show state, -1
// four times, then left, top, right and bottom. Right and bottom lie one past the edge: left 100
// and width 560 store 660, as the bytes 94 02 00 00.
std::vector<BYTE> CWebTranslatorDlg::EncodePlacement(const QRect& normal, bool maximised)
{
    std::vector<BYTE> out;
    auto put = [&out](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(u >> (8 * i) & 0xFF));
    };
    put(kPlacementSize);
    put(0);
    put(maximised ? 3 : 1);
    put(-1), put(-1), put(-1), put(-1);
    put(normal.left()), put(normal.top()), put(normal.left() + normal.width()), put(normal.top() + normal.height());
    return out;
}

// Accepts exactly 44 bytes. The rectangle starts at offset 28, after seven 4-byte values. Swapped
// edges are put in order, and 1 is taken off because QRect counts its last pixel: 100 and 660 give
// pixels 100 to 659, a width of 560.
bool CWebTranslatorDlg::DecodePlacement(const std::vector<BYTE>& bytes, QRect& normal)
{
    if (bytes.size() != kPlacementSize) return false;
    auto at = [&bytes](int i) {
        // The top byte is made unsigned before the shift, since 0x80 or more shifted by 24 does
        // not fit a signed int. The final cast gives negative coordinates back.
        return static_cast<int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                    static_cast<uint32_t>(bytes[i + 3]) << 24);
    };
    const int l = at(28), t = at(32), r = at(36), b = at(40);
    normal = QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
    return true;
}

// Moves the rectangle without resizing it. Left and top are tested again last, so that a rectangle
// larger than the area keeps its top left corner in view: in an area from 0 to 1023, left 500 with
// width 1200 moves to -176 and then to 0.
QRect CWebTranslatorDlg::FitIntoArea(QRect rect, const QRect& area)
{
    if (rect.left() < area.left()) rect.moveLeft(area.left());
    if (rect.right() > area.right()) rect.moveRight(area.right());
    if (rect.left() < area.left()) rect.moveLeft(area.left());
    if (rect.top() < area.top()) rect.moveTop(area.top());
    if (rect.bottom() > area.bottom()) rect.moveBottom(area.bottom());
    if (rect.top() < area.top()) rect.moveTop(area.top());
    return rect;
}

// The normal geometry is stored even for a maximised window, so the position before maximising is
// kept; the current geometry is used if there is none. If the key cannot be opened, nothing is
// written and no message appears.
void CWebTranslatorDlg::SaveWindowPlacement()
{
    const std::vector<BYTE> bytes = EncodePlacement(normalGeometry().isValid() ? normalGeometry() : geometry(),
                                                    isMaximized());
    platform::RegKey key;
    if (key.Create(platform::Hive::CurrentUser, kWebSettingsKey) == platform::RegSuccess)
        key.SetBinaryValue("WinPos", bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Only the position is applied; the stored size and show state are not used. A missing value or
// one of the wrong length leaves the window where it is. The fit into the primary screen's free
// area matters when the stored position lies outside it.
void CWebTranslatorDlg::RestoreWindowPlacement()
{
    platform::RegKey key;
    std::vector<BYTE> bytes;
    if (key.Open(platform::Hive::CurrentUser, kWebSettingsKey, platform::RegRead) != platform::RegSuccess ||
        key.QueryBinaryValue("WinPos", bytes) != platform::RegSuccess)
        return;
    QRect normal;
    if (!DecodePlacement(bytes, normal)) return;
    const QScreen* screen = QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    move(FitIntoArea(normal, area).topLeft());
}

// The watch queues this call, so one can still arrive after closeEvent has dropped m_watch.
void CWebTranslatorDlg::OnBrowserWatch()
{
    if (!m_watch) return;
    const CBrowserWatch::Snapshot snapshot = m_watch->Current();
    // The connected browser's version, checked once: an older one gets the
    // message and no undo or redo.
    if (!m_versionChecked && snapshot.majorVersion > 0) {
        // Set before the message box, whose own event loop can deliver the next call from the
        // watch and would otherwise show the message again.
        m_versionChecked = true;
        // UpdateCommandState tests for the 4. With the minimum at 70, version 69 gives 0 and
        // version 70 gives 4.
        m_browserVersion = snapshot.majorVersion >= kMinimumBrowserMajor ? 4 : 0;
        if (m_browserVersion == 0 && isVisible())
            QMessageBox::critical(this, WebString(4516), WebString(4525).arg(kMinimumBrowserMajor));
        IdleUpdate();
    }
    // While an operation runs, the records and rows are left alone and only the hint is brought up
    // to date.
    if (!m_busy) RefreshBrowserList();
    else UpdateListHint();
}

// Explains an empty list according to the watch's status; before the first answer, with status
// Unknown, no text is given. An empty text hides the label, so it does not cover the rows. Its
// size is taken from the viewport on each call.
void CWebTranslatorDlg::UpdateListHint()
{
    if (!m_listHint || !m_watch) return;
    const CBrowserWatch::Status status = m_watch->Current().status;
    QString text;
    if (m_list->topLevelItemCount() == 0) {
        const int port = m_watch->Port();
        switch (status) {
        case CBrowserWatch::Status::NoBrowser:
            text = QStringLiteral("Nie znaleziono przeglądarki. Uruchom Chromium z opcją "
                                  "--remote-debugging-port=%1, a jego strony pojawią się na tej liście.")
                       .arg(port);
            break;
        case CBrowserWatch::Status::Silent:
            text = QStringLiteral("Program na porcie %1 nie odpowiada jak przeglądarka. Zamknij go i uruchom "
                                  "Chromium z opcją --remote-debugging-port=%1.")
                       .arg(port);
            break;
        case CBrowserWatch::Status::Answering: text = QStringLiteral("Przeglądarka nie ma otwartych stron."); break;
        case CBrowserWatch::Status::Unknown: break;
        }
    }
    m_listHint->setText(text);
    m_listHint->setGeometry(m_list->viewport()->rect());
    m_listHint->setVisible(!text.isEmpty());
}

// closeEvent sets m_closing after the question has been answered with yes or was not asked, and
// ends the dialog through the base class itself.
void CWebTranslatorDlg::reject()
{
    // Esc and the close button alone never end the dialog.
    if (m_closing) CBarDialog::reject();
}

// Can run several times for one close. The first pass asks and sets m_closing; if an operation is
// running, the event is ignored and the close tried again 100 ms later without another question.
// The pass that finds the worker stopped does the teardown and ends the dialog.
void CWebTranslatorDlg::closeEvent(QCloseEvent* event)
{
    CWebSettings& settings = WebSettings();
    if (!m_closing) {
        if (m_env.askBeforeClosing && !AskYesNo(this, WebString(102), WebString(4522))) {
            event->ignore();
            return;
        }
    }
    m_closing = 1;
    UnregisterHotKeys();
    if (m_timer1) m_timer1->stop();
    if (m_minimised && settings.m_minToTray) {
        OnCommand(WebCmd::RestoreWindow);
        settings.m_startFromTray = 1;
    } else {
        settings.m_startFromTray = 0;
    }
    if (!settings.Save())
        QMessageBox::warning(this, WebString(102), QStringLiteral("Nie można zapisać ustawień programu."));
    if (m_busy) {
        // The close completes after the operation has stopped.
        g_stopRequested = 1;
        event->ignore();
        QTimer::singleShot(100, this, [this] { close(); });
        return;
    }
    SaveWindowPlacement();
    if (m_timer5) m_timer5->stop();
    // Stopped before the hooks and the engine, so that no new list read reaches a dialog being
    // taken down.
    m_watch.reset();
    if (m_hookInstalled) {
        skmUninstallHooks();
        // Cleared so that the destructor does not uninstall the hooks a second time.
        m_hookInstalled = false;
    }
    if (m_fullMode) m_engine.UnloadEngine();
    RebuildDriver();
    event->accept();
    CBarDialog::reject();
}

namespace {

// The HWND carries an X window id in a pointer type, so it is turned back into a number for the
// lookup.
QString WindowClass(HWND window)
{
    return QString::fromStdString(X11WindowClass(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window))));
}

}  // namespace

// The installer's skinned main window on Qt.
#include "SetupWindow.h"

#include "CodePage.h"
#include "SetupDialogs.h"
#include "InstallEngine.h"
#include "RegistryEntries.h"
#include "Uninstall.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QBitmap>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace installer {

namespace {

// Shows a window drawn from the skin in the setup description, turns clicks into commands and runs
// the long ones on a worker thread. LoadSkin fills m_skin and the pictures, and BindActions
// attaches the actions unless the language page is loaded. A click goes from mouseReleaseEvent to
// RunCommand and on to an action, which may start m_worker through RunOnThread or RunInstall.
// While m_busy is set, clicks and closing are ignored; the worker's last step is a queued call
// that joins it, clears m_busy and restores or closes the window on the window's own thread.
QString Q(const std::string& text) { return FromInf(text); }

// Shows the copy's progress in the first text line; called from the action's
// thread, it hands each change to the window's thread.
class LineProgress : public IProgressTarget {
public:
    explicit LineProgress(SetupWindow* w) : m_window(w) {}
    void Reset(int total) override
    {
        // A total of zero or less becomes 1, because Step divides by it.
        m_total = total > 0 ? total : 1;
        m_done = 0;
    }
    void Step() override
    {
        ++m_done;
        // The minimum caps the result at 100 when more steps come than announced. With a total of
        // 3 the steps give 33, 66 and 100.
        const int percent = static_cast<int>(100 * std::min(m_done, m_total) / m_total);
        // Many steps share one percentage, and posting just the changes keeps the window's event
        // queue short. The starting value of -1 lets a first 0% through.
        if (percent == m_shown)
            return;
        m_shown = percent;
        // The lambda copies the window pointer and the number and not this object, which lives on
        // the worker's stack and may be gone when the call is delivered.
        QMetaObject::invokeMethod(
            m_window, [w = m_window, percent] { w->SetTextLine(0, std::to_string(percent) + "%"); },
            Qt::QueuedConnection);
    }

private:
    SetupWindow* m_window;
    long m_total = 1, m_done = 0;
    int m_shown = -1;
};

// Counts into the window's progress model on the window's thread.
class ModelProgress : public IProgressTarget {
public:
    ModelProgress(SetupWindow* w, ProgressModel& model) : m_window(w), m_model(model) {}
    // The calls reach the window after this object may be gone: they carry
    // the window and the model (owned by the window) themselves.
    void Reset(int total) override
    {
        QMetaObject::invokeMethod(
            m_window,
            [window = m_window, model = &m_model, total] {
                model->Reset(total);
                window->update();
            },
            Qt::QueuedConnection);
    }
    void Step() override
    {
        QMetaObject::invokeMethod(
            m_window,
            [window = m_window, model = &m_model] {
                model->Step();
                window->update();
            },
            Qt::QueuedConnection);
    }

private:
    SetupWindow* m_window;
    ProgressModel& m_model;
};

// Asks the display for a mode: 0 640x480, 1 800x600, 2 1024x768, other
// numbers the size the installer started with (xrandr, when installed).
void RequestDisplayMode(long mode, const QSize& startSize)
{
    // A negative mode, as closeEvent passes to restore the screen, takes the last branch. The size
    // is invalid when no screen was found at the start, and then nothing is asked.
    QSize size = mode == 0 ? QSize(640, 480) : mode == 1 ? QSize(800, 600) : mode == 2 ? QSize(1024, 768) : startSize;
    if (!size.isValid() || !std::getenv("DISPLAY"))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Nothing is started when the screen already has the wanted size.
    if (screen && screen->size() == size)
        return;
    // The program runs detached and its outcome is not waited for; mode 1 runs it with "-s
    // 800x600".
    QProcess::startDetached(QStringLiteral("xrandr"),
                            {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
}

} // namespace

SetupWindow::SetupWindow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_state(state), m_options(options), m_env(env)
{
    // Without tracking, Qt reports moves just while a button is held, and hovering would show
    // neither help text nor cursor.
    setMouseTracking(true);
    resize(640, 480);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Taken before any mode is requested, because this is the size to go back to when the window
    // closes.
    m_startSize = screen ? screen->size() : QSize();
    m_prompt = std::make_unique<WindowPrompt>(this, m_options);
}

SetupWindow::~SetupWindow()
{
    // Destroying a std::thread that is still joinable ends the program, so it is joined first.
    if (m_worker.joinable())
        m_worker.join();
    FreeFont();
}

// Takes the font out of the application before deleting its file, then clears both fields, so it
// can be called again with nothing loaded.
void SetupWindow::FreeFont()
{
    if (m_fontId >= 0)
        QFontDatabase::removeApplicationFont(m_fontId);
    m_fontId = -1;
    if (!m_fontCopy.empty())
        std::remove(m_fontCopy.c_str());
    m_fontCopy.clear();
}

void SetupWindow::LoadFont()
{
    // The skin's font file is copied into the temporary folder and added to
    // the fonts of this run; the face is looked for by its name.
    FreeFont();
    // The face name alone is used if the font file is missing or cannot be copied.
    m_font = QFont(Q(m_skin.fontFace));
    if (m_skin.fontFile.empty())
        return;
    std::string temp = GetTempFolder(m_env);
    if (temp.empty())
        return;
    // The name is appended directly, so the temporary folder has to end in a separator. The
    // process id keeps two running installers from sharing one copy.
    std::string copy = temp + "setup-font-" + std::to_string(::getpid()) + ".ttf";
    if (!CopyFilePlain(copy, InfPath(m_skin.fontFile)))
        return;
    // Noted before the font is added, so FreeFont deletes the copy even when Qt refuses it.
    m_fontCopy = copy;
    m_fontId = QFontDatabase::addApplicationFont(QString::fromStdString(copy));
    const QStringList families = m_fontId >= 0 ? QFontDatabase::applicationFontFamilies(m_fontId) : QStringList();
    // The family found in the file counts only when the skin names no face.
    if (!families.isEmpty() && m_skin.fontFace.empty())
        m_font = QFont(families.first());
}

// Type 2 is the cursor over a button and 3 the busy one; other values give the normal cursor,
// which stands for moving the window.
QCursor SetupWindow::CursorOf(int type) const
{
    if (m_skin.ownCursors)
        return SetupCursor(type == 2 ? 102 : type == 3 ? 103 : 101);
    return QCursor(type == 2 ? Qt::ArrowCursor : type == 3 ? Qt::WaitCursor : Qt::SizeAllCursor);
}

// Replaces the skin and both main pictures before checking them, so after a false return the
// previous skin is not kept. The background and the button sheet are required; the masks and the
// font are optional.
bool SetupWindow::LoadSkin(const std::string& section)
{
    bool ok = m_skin.Load(m_options.inf, section);
    m_back = QPixmap(Q(InfPath(m_skin.bitmapBack)));
    m_buttons = QPixmap(Q(InfPath(m_skin.bitmapButtons)));
    if (!ok || m_back.isNull() || m_buttons.isNull())
        return false;
    // The size must be set before centring, which uses rect(). On a 1920 by 1080 screen a 560 by
    // 380 window goes to (959 - 279, 539 - 189), that is (680, 350).
    resize(m_back.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QImage mask;
    if (!m_skin.bitmapMask.empty())
        mask.load(Q(InfPath(m_skin.bitmapMask)));
    if (!mask.isNull())
        setMask(QBitmap::fromImage(mask.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
    // Emptied first so that the mask of an earlier skin is not used with this one.
    m_buttonsMask = QImage();
    if (!m_skin.bitmapButtonsMask.empty())
        m_buttonsMask.load(Q(InfPath(m_skin.bitmapButtonsMask)));
    // The mask is laid out like the button sheet, and x and y are offsets within the button. With
    // pressed at (0, 60), the offset (10, 5) reads pixel (10, 65); a pixel outside the mask or a
    // black one does not belong to the button.
    if (!m_buttonsMask.isNull())
        m_skin.shapeContains = [this](const SetupButton& b, long x, long y) {
            QPoint p(static_cast<int>(b.pressed.x + x), static_cast<int>(b.pressed.y + y));
            return m_buttonsMask.valid(p) && (m_buttonsMask.pixel(p) & 0xffffff) != 0;
        };
    setWindowTitle(Q(m_skin.title));
    LoadFont();
    // Weight and size are set after LoadFont, which replaces m_font as a whole.
    m_font.setBold(true);
    if (m_skin.fontHeight > 0)
        m_font.setPixelSize(static_cast<int>(m_skin.fontHeight));
    setCursor(CursorOf(1));
    // The language page gets its actions from LoadLanguageSkin instead.
    if (section != "LanguageDialog")
        BindActions();
    update();
    return true;
}

// Turns each button of the language page into a choice of language: its section names the strings
// with which the description is opened again. The actions return 0 to stay open and -1 to close
// the window.
bool SetupWindow::LoadLanguageSkin()
{
    if (!LoadSkin("LanguageDialog"))
        return false;
    for (SetupButton& b : m_skin.buttons) {
        b.flags |= kButtonVisible | kButtonEnabled | kButtonSynchronous;
        // Copied into the action because LoadSkin replaces the button list, and b with it, while
        // the action is running.
        std::string strings = b.section;
        b.action = [this, strings] {
            // The description is read again with the language's strings.
            FreeInfFile(m_options.inf);
            m_options.stringsSection = strings;
            m_options.inf = OpenSetupInf("setup.inf", m_state.secondFolder, strings.c_str());
            if (!m_options.inf)
                return -1;
            // The common messages are read before the main skin is loaded, so its actions find
            // them in the chosen language.
            ReadCommonMessages(m_options.inf, m_options);
            return LoadSkin("InstallerSetup") ? 0 : -1;
        };
    }
    return true;
}

// Just the presence of the value counts; its content is thrown away. An empty product key means
// not installed.
bool SetupWindow::Installed() const
{
    std::string ignored;
    return !m_state.productKey.empty() && ReadHKLMValue(m_state.productKey, "", ignored) == 0;
}

// Ties actions to buttons by position, so the order in the skin is fixed: close, install, start,
// multimedia check, licence, folder, then the variants. It runs after each load of a skin other
// than the language page, and works out again what is visible and enabled.
void SetupWindow::BindActions()
{
    auto& b = m_skin.buttons;
    auto bind = [&](std::size_t i, std::function<int()> action) {
        // A skin may have fewer buttons than there are actions; the surplus is dropped.
        if (i < b.size()) {
            b[i].action = std::move(action);
            b[i].flags |= kButtonVisible;
        }
    };
    bind(0, [this] {
        SetTextLine(0, "");
        close();
        return 0;
    });
    bind(1, [this] { return Install(); });
    // With kFlagNoStart the third button installs too. Otherwise Start runs on the worker, and its
    // -1 closes the window once the program has been launched.
    bind(2, (m_state.flags & kFlagNoStart) ? std::function<int()>([this] { return Install(); })
                                            : std::function<int()>([this] {
                                                  // Resolution field 2 is asked for the started program.
                                                  if (m_startMode >= 0) {
                                                      RequestDisplayMode(m_startMode, m_startSize);
                                                      // Tells closeEvent to keep the started program's
                                                      // mode instead of restoring the first size.
                                                      m_startModeUsed = true;
                                                  }
                                                  return RunOnThread([this] { return Start(); });
                                              }));
    bind(3, [this] { return RunOnThread([this] { return CheckMultimedia(); }); });
    bind(4, [this] {
        // The licence bundled with the suite; its address only when none is.
        const std::string text = LicenceText(m_options.inf);
        if (!text.empty())
            ShowLicence(text);
        else if (m_skin.buttons.size() > 4 && !m_skin.buttons[4].program.empty())
            QDesktopServices::openUrl(QUrl(Q(m_skin.buttons[4].program)));
        return 0;
    });
    bind(5, [this] { return ChooseFolder(); });
    // Buttons 7 and later are the install variants of the options page.
    for (std::size_t i = 6; i < b.size(); ++i) {
        // The index is captured and not the button, since the list can be replaced by another
        // skin.
        b[i].action = [this, i] { return Variant(i); };
        b[i].flags &= ~kButtonVisible;
    }
    // An installed product disables the install button unless kFlagForce is set; one that is not
    // installed disables the start button, except with kFlagNoStart, where that button installs.
    bool installed = Installed();
    if (b.size() > 1 && installed && !(m_state.flags & kFlagForce))
        b[1].flags &= ~kButtonEnabled;
    if (b.size() > 2 && !installed && !(m_state.flags & kFlagNoStart))
        b[2].flags &= ~kButtonEnabled;
    // The folder button stays on the main page just when kFlagGetDirOn is set and kFlagNoDirButton
    // is not.
    if (b.size() > 5 && (!(m_state.flags & kFlagGetDirOn) || (m_state.flags & kFlagNoDirButton)))
        b[5].flags &= ~kButtonVisible;
    m_chooser.Prepare(m_options.inf, m_options.programPath, m_options.defaultFolder);
    m_chooser.useExistingWithoutAsking = (m_state.flags & kFlagNoDirExistAsk) != 0;
    if (m_state.flags & kFlagGetDirOn)
        SetTextLine(1, m_options.defaultFolder);
    // Resolution: field 1 while the installer runs, field 2 for the started program.
    InfCursor c;
    // A negative mode means that no change is asked; without a Resolution line both fields keep
    // their values.
    if (FindInfSection(m_options.inf, "InstallerSetup", "Resolution", c)) {
        GetInfNumber(c, 1, m_runMode);
        GetInfNumber(c, 2, m_startMode);
    }
    if (m_runMode >= 0)
        RequestDisplayMode(m_runMode, m_startSize);
}

int SetupWindow::ChooseFolder()
{
    QString dir = QFileDialog::getExistingDirectory(this, Q(m_chooser.title), Q(m_chooser.StartFolder()));
    // A cancelled choice leaves the folder as it was.
    if (dir.isEmpty())
        return 0;
    // The window's own prompt is used directly because this runs on its thread. The folder is read
    // back from the chooser, which holds the validated path, and not from the user's pick.
    if (m_chooser.ValidateFolder(m_chooser.PathAfterPick(dir.toStdString()), m_prompt.get())) {
        m_options.defaultFolder = m_chooser.installFolder;
        SetTextLine(1, m_options.defaultFolder);
    }
    return 0;
}

// Returns 0 at once, which means started or ignored and says nothing of the action's outcome.
int SetupWindow::RunOnThread(std::function<int()> action)
{
    // An action runs on a thread of its own while the window ignores the
    // mouse; -1 closes the window when it ends, anything else restores it.
    if (m_busy)
        return 0;
    // Assigning to a std::thread that is still joinable would end the program.
    if (m_worker.joinable())
        m_worker.join();
    m_busy = true;
    setCursor(CursorOf(3));
    m_worker = std::thread([this, action = std::move(action)] {
        const int r = action();
        QMetaObject::invokeMethod(
            this,
            [this, r] {
                // This call is the last thing the worker posts, so the join is short.
                if (m_worker.joinable())
                    m_worker.join();
                // Has to be cleared before close(), because closeEvent refuses to close while it
                // is set.
                m_busy = false;
                setCursor(CursorOf(1));
                if (r == -1) {
                    close();
                    return;
                }
                showNormal();
                raise();
                update();
            },
            Qt::QueuedConnection);
    });
    return 0;
}

int SetupWindow::CheckMultimedia()
{
    // The system's multimedia layer stands for the DirectX set-up.
    const SystemMedia media = SystemMediaQuery()();
    // The checks run in this order and stop at the first failure: the codec is not looked for when
    // InstallDirectX returns false.
    const bool ok = InstallDirectX(m_options.inf) && IsVideoCodecInstalled(m_options.inf) && media.framework;
    const std::string text = SetupMessage(m_options.inf, ok ? 9 : 8);
    // This runs on the worker, so the text line is changed by a queued call on the window's
    // thread, with its own copy of the text.
    QMetaObject::invokeMethod(this, [this, text] { SetTextLine(1, text); }, Qt::QueuedConnection);
    return 0;
}

// Swaps the install button for the variants and the folder button on the same background;
// ShowMainPage swaps them back.
void SetupWindow::ShowOptionsPage()
{
    auto& b = m_skin.buttons;
    if (b.size() > 5 && !(m_state.flags & kFlagNoDirButton))
        b[5].flags |= kButtonVisible;
    for (std::size_t i = 6; i < b.size(); ++i)
        b[i].flags |= kButtonVisible;
    if (b.size() > 1)
        b[1].flags &= ~kButtonVisible;
    if (!(m_state.flags & kFlagNoDirButton))
        SetTextLine(1, m_options.defaultFolder);
    // A point outside the window makes the skin work out hovering anew for the changed set of
    // buttons.
    m_skin.MouseMove(-1, -1);
    update();
}

void SetupWindow::ShowMainPage()
{
    // An automatic installation keeps the buttons as they are.
    if (m_state.flags & kFlagAutoInstall)
        return;
    auto& b = m_skin.buttons;
    // The folder button is hidden again just when the options page was what revealed it.
    if (b.size() > 5 && !(m_state.flags & (kFlagGetDirOn | kFlagNoDirButton)))
        b[5].flags &= ~kButtonVisible;
    for (std::size_t i = 6; i < b.size(); ++i)
        b[i].flags &= ~kButtonVisible;
    if (b.size() > 1)
        b[1].flags |= kButtonVisible;
    m_skin.MouseMove(-1, -1);
    update();
}

// Takes one of three ways: straight to the copy when the type was chosen beforehand, to the
// options page when the skin has a folder button that is not on the main page, or straight to
// "Install1". A missing first size is passed as 0.
int SetupWindow::Install()
{
    SetTextLine(0, "");
    // The kind of installation chosen before setup started ("-type", from
    // the launcher's install-type dialog) needs no options page.
    if (!m_state.installType.empty()) {
        RunInstall(m_options.installSection, m_state.sizes.empty() ? 0 : m_state.sizes[0]);
        return 0;
    }
    const bool hasFolderButton = m_skin.buttons.size() > 5;
    if (hasFolderButton && !(m_state.flags & kFlagGetDirOn)) {
        ShowOptionsPage();
        return 0;
    }
    RunInstall("Install1", m_state.sizes.empty() ? 0 : m_state.sizes[0]);
    return 0;
}

int SetupWindow::Variant(std::size_t index)
{
    // The index must be at least 6, or the unsigned subtraction wraps round. Index 7 gives k = 1
    // and so the second size; a variant without a size passes 0.
    const std::size_t k = index - 6; // Button7 takes Sizes field 1
    RunInstall(m_skin.buttons[index].section.empty() ? std::string("Install1") : m_skin.buttons[index].section,
               k < m_state.sizes.size() ? m_state.sizes[k] : 0);
    return 0;
}

// Prepares the progress display on the window's thread, then starts the licence question, the
// folder check and the copy on the worker. The result comes back through FinishInstall.
void SetupWindow::RunInstall(const std::string& section, long megabytes)
{
    m_options.installSection = section;
    m_progressInfo = ReadProgressInfo(m_options.inf);
    m_progressBar = QPixmap();
    if (!m_progressInfo.barBitmap.empty())
        m_progressBar.load(Q(InfPath(m_progressInfo.barBitmap)));
    m_progressBack = QPixmap();
    if (!m_progressInfo.backBitmap.empty())
        m_progressBack.load(Q(InfPath(m_progressInfo.backBitmap)));
    // Without a bar picture there is no model, and the worker shows a percentage in the first text
    // line instead.
    if (!m_progressBar.isNull())
        m_progress = std::make_unique<ProgressModel>(m_progressInfo, m_progressBar.width(), m_progressBar.height());
    m_busy = true;
    setCursor(CursorOf(3));
    SetTextLine(0, SetupMessage(m_options.inf, 7));
    SetTextLine(1, SetupMessage(m_options.inf, 1));
    if (m_worker.joinable())
        m_worker.join();
    // The flow runs on a thread of its own; its questions come back to this
    // window's thread and wait for the answer.
    const std::string folder = m_options.defaultFolder;
    m_worker = std::thread([this, folder, megabytes] {
        // Each question blocks the worker until this window's thread has answered, so that thread
        // must not join the worker before FinishInstall.
        ThreadPrompt prompt(this, *m_prompt);
        LineProgress lineProgress(this);
        std::unique_ptr<ModelProgress> modelProgress;
        if (m_progress)
            modelProgress = std::make_unique<ModelProgress>(this, *m_progress);
        IProgressTarget& progress = modelProgress ? static_cast<IProgressTarget&>(*modelProgress) : lineProgress;
        InstallFlowResult r;
        // Stays -1 when the licence is declined or the folder refused, so FinishInstall treats
        // both as not installed. A refused folder leaves the status empty.
        r.copyResult = -1;
        // The licence comes first: nothing, not even the folder, is made
        // before it is accepted.
        if (!AcceptSetupLicence(m_options, &prompt))
            r.status = SetupMessage(m_options.inf, 6);
        else if (m_chooser.accepted || m_chooser.ValidateFolder(folder, &prompt))
            r = RunInstallFlow(m_state, m_options, m_env, m_chooser.installFolder, megabytes, &prompt, &progress);
        // The result is captured by value because the worker's locals are gone when the call runs.
        QMetaObject::invokeMethod(this, [this, r] { FinishInstall(r); }, Qt::QueuedConnection);
    });
}

void SetupWindow::FinishInstall(const InstallFlowResult& r)
{
    if (m_worker.joinable())
        m_worker.join();
    // Cleared before the close() below, which would otherwise be ignored.
    m_busy = false;
    // Progress calls posted earlier by the same worker are delivered before this one, so they no
    // longer need the model they point to.
    m_progress.reset();
    setCursor(CursorOf(1));
    SetTextLine(0, "");
    // Shows the result in a box, since the window closes straight after; an empty status shows no
    // box.
    if (m_state.flags & kFlagAutoExit) {
        m_prompt->ShowMessage(m_options.windowTitle, r.status);
        close();
        return;
    }
    SetTextLine(1, r.status);
    auto& b = m_skin.buttons;
    if (r.copyResult == 0) {
        // After a successful copy the button to go on with is enabled: start at index 2, or with
        // kFlagNoStart install at index 1, which then stays usable.
        std::size_t next = (m_state.flags & kFlagNoStart) ? 1 : 2;
        if (b.size() > 1 && !(m_state.flags & kFlagNoStart))
            b[1].flags &= ~kButtonEnabled;
        if (b.size() > next)
            b[next].flags |= kButtonEnabled;
    }
    ShowMainPage();
    // A failed or declined installation can be tried again. This follows ShowMainPage, which
    // returns early for an automatic installation and would leave the button hidden.
    if (r.copyResult != 0 && b.size() > 1)
        b[1].flags |= kButtonVisible | kButtonEnabled;
    SetTextLine(1, r.status);
    showNormal();
    raise();
    update();
}

void SetupWindow::closeEvent(QCloseEvent* event)
{
    // An action still running keeps the window (and its data) alive.
    if (m_busy) {
        event->ignore();
        return;
    }
    // Asks for the starting size again, or for the started program's mode if that was used, so
    // closing does not undo it.
    if (m_runMode >= 0 || m_startModeUsed)
        RequestDisplayMode(m_startModeUsed ? m_startMode : -1, m_startSize);
    QWidget::closeEvent(event);
}

// Runs on the worker. A return of 0 leaves the window open, as when the product's folder is not
// registered.
int SetupWindow::Start()
{
    std::string folder;
    if (ReadHKLMValue(m_state.productKey, "DestinationPath", folder) != 0)
        return 0;
    std::string program = InfPath(m_state.startProgram);
    // The name comes from the description and is checked before it is joined to the folder.
    if (!IsContainedName(program))
        return 0;
    std::string path = InfPath(folder);
    AppendBackslash(path);
    StartProgram(path + program, {});
    return -1; // the window closes, which ends the installer
}

QFont SetupWindow::FittingFont(const QFont& font, const QRect& rect, const QString& text)
{
    // A long message wraps inside its line and, where it still does not fit,
    // gets a smaller font, so that nothing is cut at the edges.
    QFont fitted = font;
    // A font set in points has no pixel size, so its line height is the starting value. A 12-pixel
    // font whose text fits at 10 is measured at 12, 11 and 10; 7 is the smallest size returned,
    // whether the text fits or not.
    for (int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontMetrics(fitted).height(); size > 7; --size) {
        // The great height lets the wrapped text take all the lines it needs, so the result shows
        // its true height. The width is checked too, as a single long word cannot wrap.
        const QRect needed = QFontMetrics(fitted).boundingRect(QRect(0, 0, rect.width(), 10000),
                                                               Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= rect.width() && needed.height() <= rect.height())
            break;
        fitted.setPixelSize(size - 1);
    }
    return fitted;
}

void SetupWindow::ShowLicence(const std::string& text)
{
    InfCursor c;
    std::string title = FindInfSection(m_options.inf, "InstallerSetup", "LicenceMsgs", c) ? GetInfFieldText(c, 1)
                                                                                          : std::string();
    std::string close = m_options.answers.size() > 2 && !m_options.answers[2].empty() ? m_options.answers[2] : "OK";
    // The empty decline text leaves just the closing button, because nothing is being asked here.
    LicenceDialog dialog(this, title.empty() ? m_options.windowTitle : title, text, close, std::string());
    auto& runner = WindowPrompt::Runner();
    runner ? runner(dialog) : dialog.exec();
}

// A skin may define fewer lines, and a text for a missing one is dropped. To be called on the
// window's thread, since it changes what paintEvent reads.
void SetupWindow::SetTextLine(std::size_t index, const std::string& text)
{
    if (index < m_skin.lines.size()) {
        m_skin.lines[index].text = text;
        update();
    }
}

void SetupWindow::PaintProgress(QPainter& p)
{
    if (!m_progress)
        return;
    int x = static_cast<int>(m_progressInfo.x), y = static_cast<int>(m_progressInfo.y);
    if (!m_progressBack.isNull())
        p.drawPixmap(x, y, m_progressBack);
    int h = m_progressBar.height();
    if (m_progressInfo.sweepHeight == 0 && m_progressInfo.tileMode == 1) {
        int w = static_cast<int>(m_progress->TileWidth());
        // Each start is a window position at which the same picture is drawn once.
        for (long start : m_progress->TileStarts())
            p.drawPixmap(static_cast<int>(start), y, m_progressBar, 0, 0, w, h);
    } else if (m_progressInfo.sweepHeight == 0) {
        // The bar is uncovered from its left edge, not stretched.
        p.drawPixmap(x, y, m_progressBar, 0, 0, static_cast<int>(m_progress->FilledLength()), h);
    } else {
        // The two bands move toward each other by the sweep shift.
        int d = static_cast<int>(m_progress->SweepShift());
        int o = static_cast<int>(m_progressInfo.offset), split = static_cast<int>(m_progressInfo.splitRow);
        // With offset 0, split 20, sweep height 10, picture height 40 and a shift of 3, e is 7: 17
        // rows are drawn at y + 3 and 13 rows at y + 27. At a shift of 10 the upper band ends at y
        // + 20, where the lower one begins.
        int e = static_cast<int>(m_progressInfo.sweepHeight) - d;
        if (split - d > 0)
            p.drawPixmap(x, y + o + d, m_progressBar, 0, o, m_progressBar.width(), split - d);
        if (h - split - e > 0)
            p.drawPixmap(x, y + split + e, m_progressBar, 0, split, m_progressBar.width(), h - split - e);
    }
}

void SetupWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_back);
    PaintProgress(p);
    // Buttons are painted after the progress bar and so lie over it. Their captions use the
    // painter's default font, as m_font is set after this loop.
    for (std::size_t i = 0; i < m_skin.buttons.size(); ++i) {
        const SetupButton& b = m_skin.buttons[i];
        if (!(b.flags & kButtonVisible))
            continue;
        SkinPoint img = m_skin.ImageFor(static_cast<int>(i));
        QRect r(static_cast<int>(b.rect.left), static_cast<int>(b.rect.top), static_cast<int>(b.rect.width),
                static_cast<int>(b.rect.height));
        if (img.Drawn())
            p.drawPixmap(r, m_buttons, QRect(static_cast<int>(img.x), static_cast<int>(img.y), r.width(), r.height()));
        p.setPen(QColor(m_skin.red, m_skin.green, m_skin.blue));
        p.drawText(r, Qt::AlignCenter, Q(b.caption));
    }
    p.setFont(m_font);
    p.setPen(QColor(m_skin.red, m_skin.green, m_skin.blue));
    for (const SetupTextLine& line : m_skin.lines) {
        const QRect rect(static_cast<int>(line.rect.left), static_cast<int>(line.rect.top),
                         static_cast<int>(line.rect.width), static_cast<int>(line.rect.height));
        // Fitted from m_font for each line, so a long message does not shrink the others.
        p.setFont(FittingFont(m_font, rect, Q(line.text)));
        p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, Q(line.text));
    }
}

void SetupWindow::mouseMoveEvent(QMouseEvent* e)
{
    QPoint pos = e->position().toPoint();
    // Handled before the busy check, so a drag already begun goes on if an action starts.
    if (m_dragging) {
        move(e->globalPosition().toPoint() - m_dragFrom);
        return;
    }
    if (m_busy)
        return;
    int before = m_skin.Hovered();
    m_skin.MouseMove(pos.x(), pos.y());
    // Text and cursor change when the hovered button does, not with each move, so a message in the
    // first line stays while the pointer crosses the background.
    if (before != m_skin.Hovered()) {
        SetTextLine(0, m_skin.HelpLine());
        setCursor(CursorOf(m_skin.Hovered() >= 0 ? 2 : 1));
        update();
    }
}

void SetupWindow::mousePressEvent(QMouseEvent* e)
{
    if (m_busy || e->button() != Qt::LeftButton)
        return;
    m_skin.MouseDown();
    if (m_skin.Pressed() < 0) {
        // The background drags the window.
        m_dragging = true;
        // The distance from the window's corner to the pointer stays fixed during the drag: a
        // press at (500, 400) with the corner at (450, 380) keeps (50, 20), so moving to (520,
        // 410) puts the corner at (470, 390).
        m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    update();
}

void SetupWindow::mouseReleaseEvent(QMouseEvent* e)
{
    // The end of a drag is not a click, even over a button.
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    if (m_busy)
        return;
    QPoint pos = e->position().toPoint();
    int clicked = m_skin.MouseUp(pos.x(), pos.y());
    update();
    if (clicked >= 0)
        RunCommand(clicked);
}

void SetupWindow::RunCommand(int index)
{
    // Copies: an action or a section switch replaces the button list.
    const SetupButton b = m_skin.buttons[static_cast<std::size_t>(index)];
    switch (m_skin.CommandFor(index)) {
    case ButtonCommand::Action:
        // The action runs here and -1 closes the window. Those passed to RunOnThread return 0 at
        // once and close it later from their queued call.
        if (b.action() == -1)
            close();
        break;
    case ButtonCommand::Program: {
        ProgramLaunch launch = SplitProgramText(b.program);
        std::string folder = InfPath(launch.folder);
        AppendBackslash(folder);
        // The arguments are split into a list for StartProgram, which does not wait, and the
        // window is minimized to make room for the program.
        StartProgram(folder + InfPath(launch.file), SplitCommandLine(launch.arguments));
        showMinimized();
        break;
    }
    case ButtonCommand::Section:
        LoadSkin(b.section);
        break;
    case ButtonCommand::Close:
        close();
        break;
    case ButtonCommand::None:
        break;
    }
}

} // namespace installer

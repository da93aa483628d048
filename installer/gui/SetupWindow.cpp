// The installer's skinned main window on Qt.
#include "SetupWindow.h"

#include "CodePage.h"
#include "InstallEngine.h"
#include "Uninstall.h"

#include <QApplication>
#include <QBitmap>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace installer {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

// Message boxes labelled from setup.inf's MsgAnswer texts.
class WindowPrompt : public ISetupPrompt {
public:
    WindowPrompt(QWidget* owner, const SetupOptions& options) : m_owner(owner), m_options(options) {}
    bool AskRetry(const std::string& caption, const std::string& text) override
    {
        return Ask(caption, text, Answer(4, "Retry"), Answer(3, "Cancel"));
    }
    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text), QMessageBox::NoButton, m_owner);
        box.addButton(Q(Answer(2, "OK")), QMessageBox::AcceptRole);
        box.exec();
    }
    bool Confirm(const std::string& caption, const std::string& text) override
    {
        return Ask(caption, text, Answer(0, "Yes"), Answer(1, "No"));
    }

private:
    std::string Answer(std::size_t i, const char* fallback) const
    {
        return i < m_options.answers.size() && !m_options.answers[i].empty() ? m_options.answers[i] : fallback;
    }
    bool Ask(const std::string& caption, const std::string& text, const std::string& yes, const std::string& no)
    {
        QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text), QMessageBox::NoButton, m_owner);
        QAbstractButton* first = box.addButton(Q(yes), QMessageBox::AcceptRole);
        box.addButton(Q(no), QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == first;
    }
    QWidget* m_owner;
    const SetupOptions& m_options;
};

// Shows the copy's progress in the first text line.
class LineProgress : public IProgressTarget {
public:
    explicit LineProgress(SetupWindow* w) : m_window(w) {}
    void Reset(int total) override
    {
        m_total = total > 0 ? total : 1;
        m_done = 0;
    }
    void Step() override
    {
        ++m_done;
        m_window->SetTextLine(0, std::to_string(100 * std::min(m_done, m_total) / m_total) + "%");
        QApplication::processEvents();
    }

private:
    SetupWindow* m_window;
    long m_total = 1, m_done = 0;
};

// Counts into the window's progress model and repaints after each step.
class ModelProgress : public IProgressTarget {
public:
    ModelProgress(SetupWindow* w, ProgressModel& model) : m_window(w), m_model(model) {}
    void Reset(int total) override
    {
        m_model.Reset(total);
        m_window->update();
        QApplication::processEvents();
    }
    void Step() override
    {
        m_model.Step();
        m_window->update();
        QApplication::processEvents();
    }

private:
    SetupWindow* m_window;
    ProgressModel& m_model;
};

} // namespace

SetupWindow::SetupWindow(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_state(state), m_options(options), m_env(env)
{
    setMouseTracking(true);
    resize(640, 480);
}

bool SetupWindow::LoadSkin(const std::string& section)
{
    bool ok = m_skin.Load(m_options.inf, section);
    m_back = QPixmap(Q(InfPath(m_skin.bitmapBack)));
    m_buttons = QPixmap(Q(InfPath(m_skin.bitmapButtons)));
    if (!ok || m_back.isNull() || m_buttons.isNull())
        return false;
    resize(m_back.size());
    QImage mask;
    if (!m_skin.bitmapMask.empty())
        mask.load(Q(InfPath(m_skin.bitmapMask)));
    if (!mask.isNull())
        setMask(QBitmap::fromImage(mask.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
    m_buttonsMask = QImage();
    if (!m_skin.bitmapButtonsMask.empty())
        m_buttonsMask.load(Q(InfPath(m_skin.bitmapButtonsMask)));
    if (!m_buttonsMask.isNull())
        m_skin.shapeContains = [this](const SetupButton& b, long x, long y) {
            QPoint p(static_cast<int>(b.pressed.x + x), static_cast<int>(b.pressed.y + y));
            return m_buttonsMask.valid(p) && (m_buttonsMask.pixel(p) & 0xffffff) != 0;
        };
    setWindowTitle(Q(m_skin.title));
    if (section != "LanguageDialog")
        BindActions();
    update();
    return true;
}

bool SetupWindow::LoadLanguageSkin()
{
    if (!LoadSkin("LanguageDialog"))
        return false;
    for (SetupButton& b : m_skin.buttons) {
        b.flags |= kButtonVisible | kButtonEnabled | kButtonSynchronous;
        std::string strings = b.section;
        b.action = [this, strings] {
            // The description is read again with the language's strings.
            FreeInfFile(m_options.inf);
            m_options.stringsSection = strings;
            m_options.inf = OpenSetupInf("setup.inf", m_state.secondFolder, strings.c_str());
            if (!m_options.inf)
                return -1;
            ReadCommonMessages(m_options.inf, m_options);
            return LoadSkin("InstallerSetup") ? 0 : -1;
        };
    }
    return true;
}

bool SetupWindow::Installed() const
{
    std::string ignored;
    return !m_state.productKey.empty() && ReadHKLMValue(m_state.productKey, "", ignored) == 0;
}

void SetupWindow::BindActions()
{
    auto& b = m_skin.buttons;
    auto bind = [&](std::size_t i, std::function<int()> action) {
        if (i < b.size()) {
            b[i].action = std::move(action);
            b[i].flags |= kButtonVisible;
        }
    };
    bind(0, [this] {
        close();
        return 0;
    });
    bind(1, [this] { return Install(); });
    bind(2, (m_state.flags & kFlagNoStart) ? std::function<int()>([this] { return Install(); })
                                            : std::function<int()>([this] { return Start(); }));
    bind(3, [] { return 0; }); // no DirectX set-up on this platform
    bind(4, [this] {
        if (m_skin.buttons.size() > 4)
            QDesktopServices::openUrl(QUrl(Q(m_skin.buttons[4].program)));
        return 0;
    });
    bind(5, [this] { return ChooseFolder(); });
    bool installed = Installed();
    if (b.size() > 1 && installed && !(m_state.flags & kFlagForce))
        b[1].flags &= ~kButtonEnabled;
    if (b.size() > 2 && !installed && !(m_state.flags & kFlagNoStart))
        b[2].flags &= ~kButtonEnabled;
    if (b.size() > 5 && (!(m_state.flags & kFlagGetDirOn) || (m_state.flags & kFlagNoDirButton)))
        b[5].flags &= ~kButtonVisible;
    m_chooser.Prepare(m_options.inf, m_options.programPath, m_options.defaultFolder);
    m_chooser.useExistingWithoutAsking = (m_state.flags & kFlagNoDirExistAsk) != 0;
    if (m_state.flags & kFlagGetDirOn)
        SetTextLine(1, m_options.defaultFolder);
}

int SetupWindow::ChooseFolder()
{
    WindowPrompt prompt(this, m_options);
    QString dir = QFileDialog::getExistingDirectory(this, Q(m_chooser.title), Q(m_chooser.installFolder));
    if (dir.isEmpty())
        return 0;
    if (m_chooser.ValidateFolder(m_chooser.PathAfterPick(dir.toStdString()), &prompt)) {
        m_options.defaultFolder = m_chooser.installFolder;
        SetTextLine(1, m_options.defaultFolder);
    }
    return 0;
}

int SetupWindow::Install()
{
    WindowPrompt prompt(this, m_options);
    LineProgress lineProgress(this);
    m_progressInfo = ReadProgressInfo(m_options.inf);
    m_progressBar = QPixmap();
    if (!m_progressInfo.barBitmap.empty())
        m_progressBar.load(Q(InfPath(m_progressInfo.barBitmap)));
    m_progressBack = QPixmap();
    if (!m_progressInfo.backBitmap.empty())
        m_progressBack.load(Q(InfPath(m_progressInfo.backBitmap)));
    std::unique_ptr<ModelProgress> modelProgress;
    if (!m_progressBar.isNull()) {
        m_progress = std::make_unique<ProgressModel>(m_progressInfo, m_progressBar.width(), m_progressBar.height());
        modelProgress = std::make_unique<ModelProgress>(this, *m_progress);
    }
    IProgressTarget& progress = modelProgress ? static_cast<IProgressTarget&>(*modelProgress) : lineProgress;
    if (!m_chooser.accepted && !m_chooser.ValidateFolder(m_options.defaultFolder, &prompt))
        return 0;
    m_busy = true;
    SetTextLine(0, SetupMessage(m_options.inf, 7));
    SetTextLine(1, SetupMessage(m_options.inf, 1));
    InstallFlowResult r = RunInstallFlow(m_state, m_options, m_env, m_chooser.installFolder,
                                         m_state.sizes.empty() ? 0 : m_state.sizes[0], &prompt, &progress);
    m_busy = false;
    m_progress.reset();
    SetTextLine(0, "");
    if (m_state.flags & kFlagAutoExit) {
        prompt.ShowMessage(m_options.windowTitle, r.status);
        close();
        return 0;
    }
    SetTextLine(1, r.status);
    auto& b = m_skin.buttons;
    if (r.copyResult == 0) {
        std::size_t next = (m_state.flags & kFlagNoStart) ? 1 : 2;
        if (b.size() > 1 && !(m_state.flags & kFlagNoStart))
            b[1].flags &= ~kButtonEnabled;
        if (b.size() > next)
            b[next].flags |= kButtonEnabled;
    }
    update();
    return 0;
}

int SetupWindow::Start()
{
    std::string folder;
    if (ReadHKLMValue(m_state.productKey, "DestinationPath", folder) != 0)
        return 0;
    std::string program = InfPath(m_state.startProgram);
    if (!IsContainedName(program))
        return 0;
    std::string path = InfPath(folder);
    AppendBackslash(path);
    StartProgram(path + program, {});
    close();
    return 0;
}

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
        for (long start : m_progress->TileStarts())
            p.drawPixmap(static_cast<int>(start), y, m_progressBar, 0, 0, w, h);
    } else if (m_progressInfo.sweepHeight == 0) {
        p.drawPixmap(x, y, m_progressBar, 0, 0, static_cast<int>(m_progress->FilledLength()), h);
    } else {
        // The two bands move toward each other by the sweep shift.
        int d = static_cast<int>(m_progress->SweepShift());
        int o = static_cast<int>(m_progressInfo.offset), split = static_cast<int>(m_progressInfo.splitRow);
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
    QFont font(Q(m_skin.fontFace));
    font.setBold(true);
    if (m_skin.fontHeight > 0)
        font.setPixelSize(static_cast<int>(m_skin.fontHeight));
    p.setFont(font);
    p.setPen(QColor(m_skin.red, m_skin.green, m_skin.blue));
    for (const SetupTextLine& line : m_skin.lines)
        p.drawText(QRect(static_cast<int>(line.rect.left), static_cast<int>(line.rect.top),
                         static_cast<int>(line.rect.width), static_cast<int>(line.rect.height)),
                   Qt::AlignCenter, Q(line.text));
}

void SetupWindow::mouseMoveEvent(QMouseEvent* e)
{
    QPoint pos = e->position().toPoint();
    if (m_dragging) {
        move(e->globalPosition().toPoint() - m_dragFrom);
        return;
    }
    if (m_busy)
        return;
    int before = m_skin.Hovered();
    m_skin.MouseMove(pos.x(), pos.y());
    if (before != m_skin.Hovered()) {
        SetTextLine(0, m_skin.HelpLine());
        setCursor(m_skin.Hovered() >= 0 ? Qt::PointingHandCursor : Qt::SizeAllCursor);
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
        m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    update();
}

void SetupWindow::mouseReleaseEvent(QMouseEvent* e)
{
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
        if (b.action() == -1)
            close();
        break;
    case ButtonCommand::Program: {
        ProgramLaunch launch = SplitProgramText(b.program);
        std::string folder = InfPath(launch.folder);
        AppendBackslash(folder);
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

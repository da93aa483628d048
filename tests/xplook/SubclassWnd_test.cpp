// Tests of the widget hook chain: order, removal, swallowing, Default() and widget destruction.
#include "SubclassWnd.h"

#include "fixtures/xplook/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Both types lie in the range that Qt leaves to applications, so Qt does not send them by itself
// and a log holds nothing but what a test sent. There are two so that a hook can swallow one while
// the other still passes.
const QEvent::Type kTestEvent = static_cast<QEvent::Type>(QEvent::User + 7);
const QEvent::Type kOtherEvent = static_cast<QEvent::Type>(QEvent::User + 8);

using Log = std::vector<std::string>;

// A widget that logs the test events its own handling receives.
class LoggingWidget : public QWidget
{
public:
    explicit LoggingWidget(Log* log) : m_log(log) {}

protected:
    // Returning true ends the handling of a test event here, which makes "widget" the last link in
    // an expected chain. Everything else must reach QWidget::event, which also carries out the
    // deferred delete that one test relies on.
    bool event(QEvent* e) override
    {
        if (e->type() == kTestEvent || e->type() == kOtherEvent)
        {
            m_log->push_back("widget");
            return true;
        }
        return QWidget::event(e);
    }

private:
    Log* m_log;
};

// A hook that logs test events, may swallow one type, and may wrap the default in Default().
class LoggingHook : public CSubclassWnd
{
public:
    LoggingHook(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Events other than the two test types go straight to the base class, so they leave no trace
    // in the log. For a test event the swallow check comes first: a swallowed event neither
    // unhooks the hook nor runs the Default() branch.
    bool WindowProc(QEvent* e) override
    {
        if (e->type() != kTestEvent && e->type() != kOtherEvent)
            return CSubclassWnd::WindowProc(e);
        if (e->type() == swallow)
        {
            m_log->push_back(m_name + " swallows");
            return true;
        }
        // The hook leaves the chain while it is still handling the event. Whatever passes the
        // event on below then runs from a hook that is no longer linked.
        if (unhookOnEvent)
            HookWindow(nullptr);
        if (wrapDefault)
        {
            m_log->push_back(m_name + " before");
            seenWindow = GetCurrentWindow();
            seenEvent = GetCurrentEvent();
            // Default() takes no event; it works on the one being dispatched. It returns after the
            // older hooks and the widget are done, so " after" is logged behind their entries.
            const bool result = Default();
            m_log->push_back(m_name + " after");
            return result;
        }
        m_log->push_back(m_name);
        return CSubclassWnd::WindowProc(e);
    }

    // QEvent::None equals neither test type, so nothing is swallowed until a test sets this.
    QEvent::Type swallow = QEvent::None;
    bool wrapDefault = false;
    bool unhookOnEvent = false;
    QWidget* seenWindow = nullptr;
    // Points at an event that lives only as long as the send, so it must not be dereferenced
    // afterwards.
    QEvent* seenEvent = nullptr;

private:
    Log* m_log;
    std::string m_name;
};

class SubclassWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first QWidget is constructed, so this call
        // has to stay ahead of the next line.
        TestApp();
        widget = std::make_unique<LoggingWidget>(&log);
    }

    // Clearing first makes the returned copy cover this one event. sendEvent delivers
    // synchronously, so the log is complete on return and the event can live on the stack.
    Log Send(QEvent::Type type = kTestEvent)
    {
        log.clear();
        QEvent e(type);
        QCoreApplication::sendEvent(widget.get(), &e);
        return log;
    }

    Log log;
    // Declared after the log, so it is destroyed first and never outlives the log it points to.
    std::unique_ptr<LoggingWidget> widget;
};

TEST_F(SubclassWndTest, HooksSeeEventsNewestFirstBeforeTheWidget)
{
    LoggingHook older(&log, "older");
    LoggingHook newer(&log, "newer");
    EXPECT_TRUE(older.HookWindow(widget.get()));
    EXPECT_TRUE(newer.HookWindow(widget.get()));
    EXPECT_EQ(older.GetHookedWindow(), widget.get());
    EXPECT_EQ(Send(), (Log{"newer", "older", "widget"}));
}

TEST_F(SubclassWndTest, RemovingHooksInEitherOrderKeepsTheRestWorking)
{
    struct Row
    {
        const char* name;
        bool olderFirst;
    };
    for (const Row row : {Row{"older removed first", true}, Row{"newer removed first", false}})
    {
        SCOPED_TRACE(row.name);
        LoggingHook older(&log, "older");
        LoggingHook newer(&log, "newer");
        older.HookWindow(widget.get());
        newer.HookWindow(widget.get());
        // Both hooks stay alive through the whole row; only their link to the widget is removed,
        // which is why the first one can be hooked again later.
        LoggingHook& first = row.olderFirst ? older : newer;
        LoggingHook& second = row.olderFirst ? newer : older;
        first.HookWindow(nullptr);
        EXPECT_FALSE(first.IsHooked());
        EXPECT_EQ(Send(), (Log{row.olderFirst ? "newer" : "older", "widget"}));
        second.HookWindow(nullptr);
        EXPECT_EQ(Send(), (Log{"widget"}));
        // Hooking again after the chain emptied installs afresh.
        first.HookWindow(widget.get());
        EXPECT_EQ(Send(), (Log{row.olderFirst ? "older" : "newer", "widget"}));
        first.HookWindow(nullptr);
    }
}

TEST_F(SubclassWndTest, MiddleHookIsUnlinkedFromTheChain)
{
    LoggingHook a(&log, "a");
    LoggingHook b(&log, "b");
    LoggingHook c(&log, "c");
    a.HookWindow(widget.get());
    b.HookWindow(widget.get());
    c.HookWindow(widget.get());
    // This hook has a neighbour on both sides, so c must now lead directly to a; the tests with
    // two hooks only ever remove an end of the chain.
    b.HookWindow(nullptr);
    EXPECT_EQ(Send(), (Log{"c", "a", "widget"}));
}

TEST_F(SubclassWndTest, HookCanAnswerAnEventInsteadOfTheWidget)
{
    LoggingHook older(&log, "older");
    LoggingHook newer(&log, "newer");
    older.HookWindow(widget.get());
    newer.HookWindow(widget.get());
    older.swallow = kTestEvent;
    // The newer hook still logs, because it runs before the older one swallows the event. The
    // widget gets nothing.
    EXPECT_EQ(Send(kTestEvent), (Log{"newer", "older swallows"}));
    EXPECT_EQ(Send(kOtherEvent), (Log{"newer", "older", "widget"}));
}

TEST_F(SubclassWndTest, DefaultPassesTheCurrentEventOn)
{
    LoggingHook older(&log, "older");
    LoggingHook newer(&log, "newer");
    older.HookWindow(widget.get());
    newer.HookWindow(widget.get());
    newer.wrapDefault = true;
    EXPECT_EQ(Send(), (Log{"newer before", "older", "widget", "newer after"}));
    EXPECT_EQ(newer.seenWindow, widget.get());
    ASSERT_NE(newer.seenEvent, nullptr);
    // Outside a dispatch there is no current event.
    EXPECT_EQ(CSubclassWnd::GetCurrentEvent(), nullptr);
    EXPECT_EQ(CSubclassWnd::GetCurrentWindow(), nullptr);
    // With no current event there is nothing to pass on, and the call has to return false.
    EXPECT_FALSE(newer.Default());
}

TEST_F(SubclassWndTest, HookTakenOffDuringItsOwnEventStillDelivers)
{
    LoggingHook hook(&log, "hook");
    hook.HookWindow(widget.get());
    hook.unhookOnEvent = true;
    EXPECT_EQ(Send(), (Log{"hook", "widget"}));
    EXPECT_FALSE(hook.IsHooked());
    EXPECT_EQ(Send(), (Log{"widget"}));
}

TEST_F(SubclassWndTest, DestroyingTheWidgetRemovesAllItsHooks)
{
    auto older = std::make_unique<LoggingHook>(&log, "older");
    auto newer = std::make_unique<LoggingHook>(&log, "newer");
    older->HookWindow(widget.get());
    newer->HookWindow(widget.get());
    // The widget goes first while both hooks are still alive, so they must forget it here; their
    // own destruction comes later and has no widget left to work on.
    widget.reset();
    EXPECT_FALSE(older->IsHooked());
    EXPECT_FALSE(newer->IsHooked());
    EXPECT_EQ(newer->GetHookedWindow(), nullptr);
    older.reset();
    newer.reset(); // nothing further to undo
}

TEST_F(SubclassWndTest, WidgetDeletedThroughItsOwnEventDropsItsHooks)
{
    LoggingHook hook(&log, "hook");
    hook.HookWindow(widget.get());
    // release() gives up ownership, so the fixture does not delete the widget a second time.
    widget.release()->deleteLater();
    // The deferred delete reaches the widget through the hook chain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(hook.IsHooked());
}

TEST_F(SubclassWndTest, DeletedHookLeavesTheChain)
{
    LoggingHook older(&log, "older");
    older.HookWindow(widget.get());
    {
        LoggingHook newer(&log, "newer");
        newer.HookWindow(widget.get());
        EXPECT_EQ(Send(), (Log{"newer", "older", "widget"}));
    }
    EXPECT_EQ(Send(), (Log{"older", "widget"}));
}

TEST_F(SubclassWndTest, HookingAnotherWidgetMovesTheHook)
{
    Log otherLog;
    LoggingWidget other(&otherLog);
    LoggingHook hook(&log, "hook");
    hook.HookWindow(widget.get());
    hook.HookWindow(&other);
    EXPECT_EQ(hook.GetHookedWindow(), &other);
    EXPECT_EQ(Send(), (Log{"widget"}));
    QEvent e(kTestEvent);
    QCoreApplication::sendEvent(&other, &e);
    // Send() cleared the log and left "widget" in it. The direct sendEvent does not clear, so the
    // hook's entry for the other widget is added behind it.
    EXPECT_EQ(log, (Log{"widget", "hook"}));
    EXPECT_EQ(otherLog, (Log{"widget"}));
}

TEST_F(SubclassWndTest, HookDoesNotSeeEventsOfChildren)
{
    Log childLog;
    auto* child = new LoggingWidget(&childLog);
    // The parent owns the child from here on, so the test does not delete it.
    child->setParent(widget.get());
    LoggingHook hook(&log, "hook");
    hook.HookWindow(widget.get());
    QEvent e(kTestEvent);
    QCoreApplication::sendEvent(child, &e);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(childLog, (Log{"widget"}));
}

TEST_F(SubclassWndTest, RuntimeClassNamesTheClass)
{
    LoggingHook hook(&log, "hook");
    EXPECT_TRUE(hook.IsKindOf(RUNTIME_CLASS(CSubclassWnd)));
}
} // namespace

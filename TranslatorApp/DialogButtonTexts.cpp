// Standard button texts from the interface language.
#include "DialogButtonTexts.h"

#include "InterfaceStrings.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The 0 for other values also covers buttons added with their own text, for which Qt reports
// NoButton; ApplyDialogButtonTexts leaves those alone.
unsigned TextIdOf(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok: return 15400;
    case QDialogButtonBox::Cancel: return 15401;
    case QDialogButtonBox::Yes: return 15402;
    case QDialogButtonBox::No: return 15403;
    case QDialogButtonBox::Close: return 15404;
    case QDialogButtonBox::Retry: return 15405;
    case QDialogButtonBox::Abort: return 15406;
    case QDialogButtonBox::Ignore: return 15407;
    case QDialogButtonBox::Save: return 15408;
    case QDialogButtonBox::Discard: return 15409;
    case QDialogButtonBox::Apply: return 15410;
    case QDialogButtonBox::Help: return 15411;
    case QDialogButtonBox::YesToAll: return 15412;
    case QDialogButtonBox::NoToAll: return 15413;
    default: return 0;
    }
}

// Installed on the application, it sees events for all its objects before they do, so a window's
// texts are changed before the window handles its own show event. It is a child of the application
// and is deleted with it.
class CButtonTextFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // An MDI child window is embedded in its area and isWindow() is false for it, hence
            // the second test. Other child widgets are reached through their window.
            if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget)) {
                // The general pass comes first, so a standard button ends with the text chosen by
                // its role, whatever the lookup by text made of it.
                TranslateWindowTexts(widget);
                ApplyDialogButtonTexts(watched);
            }
        }
        // The base class returns false, so the event goes on to the widget.
        return QObject::eventFilter(watched, event);
    }
};

// One text of an object: what it shows now and how it is set.
template <class Get, class Set>
void TranslateText(QObject* owner, const char* slot, Get get, Set set)
{
    const QString shown = get();
    if (shown.isEmpty())
        return;
    // The id found for this text before, and the text then set: while the
    // program has not changed the text since, the id gives it anew (so a
    // switch of the language back is followed).
    const QByteArray idName = QByteArray("dvTextId.") + slot;
    const QByteArray setName = QByteArray("dvTextSet.") + slot;
    unsigned id = owner->property(idName.constData()).toUInt();
    QString text;
    // If the program has set another text since, it differs from the recorded one and is looked up
    // afresh.
    if (id != 0 && owner->property(setName.constData()).toString() == shown) {
        text = InterfaceText::Get(id);
    } else {
        text = InterfaceText::Translate(shown, &id);
        // A text that is no interface text is left alone and nothing is recorded for it.
        if (id == 0)
            return;
    }
    // Recorded even when the text already fits the language, because after a switch of language
    // the id is what finds the new text.
    owner->setProperty(idName.constData(), id);
    owner->setProperty(setName.constData(), text);
    // Setting only a changed text also spares the resizing that the setters for labels and buttons
    // do.
    if (text != shown)
        set(text);
}

void TranslateAction(QAction* action)
{
    if (action->isSeparator())
        return;
    TranslateText(action, "text", [action] { return action->text(); },
                  [action](const QString& t) { action->setText(t); });
    TranslateText(action, "tip", [action] { return action->toolTip(); },
                  [action](const QString& t) { action->setToolTip(t); });
    TranslateText(action, "status", [action] { return action->statusTip(); },
                  [action](const QString& t) { action->setStatusTip(t); });
}

// A label or button placed by hand (no layout) keeps the width made for the
// Polish text; it grows to its new text where no neighbour is in the way.
void FitToText(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    // A layout sizes its own widgets and would undo the change; a window has no neighbours to
    // respect.
    if (!parent || (parent->layout() && parent->layout()->indexOf(w) >= 0) || w->isWindow())
        return;
    const int wanted = w->sizeHint().width();
    if (wanted <= w->width())
        return;
    QRect grown = w->geometry();
    // Growth stops at the parent's right edge: at x 250 in a parent 300 wide, a wanted width of 80
    // becomes 50.
    grown.setWidth(std::min(wanted, parent->width() - grown.x()));
    if (grown.width() <= w->width())
        return;
    // Each neighbour in the way shortens the grown rectangle further. One that already overlaps
    // the widget, such as a frame around it, is passed over, or it would block all growth.
    // isVisibleTo also works before the parent is on screen, which matters as this runs while the
    // window is being shown.
    for (QObject* o : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (sibling && sibling != w && !sibling->isWindow() && sibling->isVisibleTo(parent) &&
            !sibling->geometry().intersects(w->geometry()) && sibling->geometry().intersects(grown))
            grown.setRight(std::max(w->geometry().right(), sibling->geometry().left() - 1));
    }
    if (grown.width() > w->width())
        w->setGeometry(grown);
}

// The title and tip are handled for each widget, then the first matching class decides what else
// it shows.
void TranslateWidget(QWidget* w)
{
    TranslateText(w, "title", [w] { return w->windowTitle(); }, [w](const QString& t) { w->setWindowTitle(t); });
    TranslateText(w, "tip", [w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); });
    if (auto* label = qobject_cast<QLabel*>(w)) {
        TranslateText(w, "text", [label] { return label->text(); }, [label](const QString& t) {
            label->setText(t);
            FitToText(label);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        TranslateText(w, "text", [button] { return button->text(); }, [button](const QString& t) {
            button->setText(t);
            FitToText(button);
        });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        TranslateText(w, "text", [group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // A tab is no object of its own, so its record is kept on the page widget, where it stays
        // with the page if tabs move.
        for (int i = 0; i < tabs->count(); ++i)
            TranslateText(tabs->widget(i), "tab", [tabs, i] { return tabs->tabText(i); },
                          [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The choices of a list box; the index, not the text, is what the program reads.
        if (!combo->isEditable())
            for (int i = 0; i < combo->count(); ++i) {
                // Choices have nowhere to keep a record, so the id is found from the shown text on
                // each pass. 0 means no interface text, and the choice stays.
                const unsigned before = InterfaceText::IdOf(combo->itemText(i).toUtf8().constData());
                if (before != 0 && combo->itemText(i) != InterfaceText::Get(before))
                    combo->setItemText(i, InterfaceText::Get(before));
            }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        // The column titles; the rows are the user's data, but for the page
        // list of the options dialog (2529).
        if (tree->objectName() == QLatin1String("2529"))
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                unsigned id = 0;
                const QString text = InterfaceText::Translate((*it)->text(0), &id);
                if (id != 0 && text != (*it)->text(0))
                    (*it)->setText(0, text);
            }
        // Tree items are not QObjects and hold no properties, so these texts too are looked up
        // anew each time.
        if (QTreeWidgetItem* header = tree->headerItem())
            for (int c = 0; c < header->columnCount(); ++c) {
                unsigned id = 0;
                const QString text = InterfaceText::Translate(header->text(c), &id);
                if (id != 0 && text != header->text(c))
                    header->setText(c, text);
            }
    }
    // Actions attached to a widget may belong to another object, so the search for child actions
    // in TranslateWindowTexts could miss them. One met twice is found by its record the second
    // time.
    for (QAction* action : w->actions())
        TranslateAction(action);
}

} // namespace

void TranslateWindowTexts(QWidget* window)
{
    if (!window)
        return;
    // findChildren does not return the window itself.
    TranslateWidget(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        TranslateWidget(child);
    for (QAction* action : window->findChildren<QAction*>())
        TranslateAction(action);
}

void ApplyDialogButtonTexts(QObject* window)
{
    if (!window)
        return;
    // A message box keeps its buttons in a button box of its own, so this search finds them as
    // well. The object passed in is not among its own children and is added below.
    auto boxes = window->findChildren<QDialogButtonBox*>();
    if (auto* self = qobject_cast<QDialogButtonBox*>(window))
        boxes.append(self);
    for (QDialogButtonBox* box : boxes)
        for (QAbstractButton* button : box->buttons())
            if (const unsigned id = TextIdOf(box->standardButton(button)); id != 0)
                button->setText(InterfaceText::Get(id));
}

void InstallDialogButtonTexts(QApplication& application)
{
    // Once per application, however often the program starts in it.
    static const QString kName = QStringLiteral("dialogButtonTexts");
    // The filter is found by its object name among the application's direct children, so a later
    // application object in the same process gets a filter of its own.
    if (application.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new CButtonTextFilter(&application);
    filter->setObjectName(kName);
    application.installEventFilter(filter);
}

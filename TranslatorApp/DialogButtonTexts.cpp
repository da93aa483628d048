// Standard button texts from the interface language.
#include "DialogButtonTexts.h"

#include "InterfaceStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMessageBox>

namespace {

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

class CButtonTextFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            ApplyDialogButtonTexts(watched);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ApplyDialogButtonTexts(QObject* window)
{
    if (!window)
        return;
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
    if (application.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new CButtonTextFilter(&application);
    filter->setObjectName(kName);
    application.installEventFilter(filter);
}

// Texts of the standard buttons of message boxes and dialog button rows in
// the interface language ("Tak", "Nie", "Anuluj" in the Polish interface).
#pragma once

class QApplication;
class QObject;

// Watches every window the application shows and names its standard
// buttons from the interface texts; every other text of the window that is
// an interface text (InterfaceText::Translate) is shown in the interface
// language too.
void InstallDialogButtonTexts(QApplication& application);
// The texts of a window and of everything in it (titles, labels, buttons,
// group boxes, tabs, menus, tool tips, list headers, the items of choice
// lists) in the interface language. A text the program changes later is
// taken as it then is; the user's own texts (edit boxes, documents) are left.
class QWidget;
void TranslateWindowTexts(QWidget* window);
// Names the standard buttons of one message box or dialog button row (and
// of those inside a window).
void ApplyDialogButtonTexts(QObject* window);

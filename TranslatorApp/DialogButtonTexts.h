// Texts of the standard buttons of message boxes and dialog button rows in
// the interface language ("Tak", "Nie", "Anuluj" in the Polish interface).
#pragma once

class QApplication;
class QObject;

// Watches every window the application shows and names its standard
// buttons from the interface texts.
void InstallDialogButtonTexts(QApplication& application);
// Names the standard buttons of one message box or dialog button row (and
// of those inside a window).
void ApplyDialogButtonTexts(QObject* window);

// Small pieces the translator's windows share: program titles, dialog result
// codes, text conversions for Qt, system font metrics, the flat-toolbar switch
// and the find/replace dialog class.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <QDialog>
#include <QString>

class QPaintDevice;

// Dialog results as the window system numbered them; dialogs end with these
// through QDialog::done, so exec() returns them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// String-table texts the dialogs use: the program's title (0xE000) shown by
// the dialogs, the main window's plain title (109).
constexpr UINT kStrProgramTitle = 0xE000;
constexpr UINT kStrMainTitle = 109;
inline constexpr const char* kProgramTitle = "Dravolin 3";
inline constexpr const char* kMainTitle = "Dravolin 3.2";
// The main window's title of the running program: kMainTitle, unless the
// program (the 3.1 edition) set its own at start-up.
const char* MainTitle();
void SetProgramMainTitle(const char* title);

// Code-page-1250 text (the program's CString) to and from Qt text.
QString QStringFromCp1250(const CString& text);
CString Cp1250FromQString(const QString& text);
// File paths are kept in CString as the file system's bytes, not code page
// 1250, so that any name on disk survives the round trip.
QString QStringFromPath(const CString& path);
CString PathFromQString(const QString& path);

// The text metrics the views read for their line heights.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
};

// Metrics of the system font on the device (the screen when device is null).
void GetSystemFontMetrics(TEXTMETRIC& metrics, QPaintDevice* device);

// The main frame and the dictionary window give their toolbars the flat
// style when this is TRUE.
BOOL UseFlatToolBars();

// The main frame's modeless find/replace dialog. The search fields and
// buttons are added by the frame's find commands; this class carries the one
// extra member they keep with it. Its run-time class name is its Qt class
// name, "CFindReplaceDialogEx".
class CFindReplaceDialogEx : public QDialog {
    Q_OBJECT
public:
    explicit CFindReplaceDialogEx(QWidget* parent = nullptr);
    int m_nExtra = 0;
};

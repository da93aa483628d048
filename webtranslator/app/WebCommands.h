// Command ids of the web translator's main dialog, tray menus and hot keys,
// with their texts (menu prompt and tool tip after the newline).
#pragma once
#include "WinTypes.h"

#include <QString>

namespace WebCmd {
enum : UINT {
    About = 16,
    LightMode = 1066,
    FullMode = 1067,
    Translate = 40005,
    DictionaryHint = 32772,
    Stop = 40010,
    Undo = 40011,
    Restore = 32809,
    WordChange = 32771,
    Reset = 32776,
    Options = 40006,
    SiteList = 32812,
    UserDictionary = 32775,
    Help = 40009,
    RestoreWindow = 32773,
    Exit = 40008,
    AppExit = 57665,
};
}  // namespace WebCmd

// Hot-key ids of the main dialog.
enum : int { kHotKeyTranslate = 1, kHotKeyWordChange = 3, kHotKeyHint = 4 };

// Tray menus of the full and the light mode.
constexpr UINT kTrayMenuFull = 127;
constexpr UINT kTrayMenuLight = 151;

// The fixed answer to WM_USER.
constexpr quint32 kWebTranslatorIdentification = 0x534B3331;

// The string of a command id: "prompt\ntip" (empty for unknown ids).
QString WebCommandString(UINT id);
// Program texts by string id (102 "Skelvane 3", 103 "SK 3", 4522, ...).
QString WebString(UINT id);

class QWidget;
// A question with the Polish buttons "Tak" and "Nie"; true for "Tak".
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

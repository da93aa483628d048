// The interface texts of the translator: the string table of the loaded
// interface-language library (dv_polish.so or dv_english.so), with the
// program's own Polish texts behind it.
#pragma once

#include "CString.h"

#include <QString>

namespace InterfaceText {

// Offsets of menu texts and popup titles in the string ids.
inline constexpr unsigned kMenuTextBase = 0x100000;
inline constexpr unsigned kPopupBase = 0x200000;

// Loads the library at path; its texts replace the current ones and the
// library loaded before is released. False (nothing changed) when the file
// is missing or is no interface-language library.
bool LoadLibrary(const CString& path);
// Back to the built-in Polish texts.
void UseBuiltIn();
// The loaded library's language ("polish", "english"), "" for the built-in texts.
QString Language();

// The text of a string id; the built-in Polish one when the library has
// none; "" for an id that no table has.
QString Get(unsigned id);
// "%1" of the text replaced by argument.
QString Format(unsigned id, const QString& argument);
// A command's menu text ("&Zapisz\tCtrl+S").
QString MenuText(unsigned command);
// A popup menu's title.
QString PopupTitle(unsigned index);
// The status-bar prompt (before the line feed) and the tooltip (after it) of a command.
QString Prompt(unsigned command);
QString ToolTip(unsigned command);
// The text of the id whose built-in Polish text is polish (UTF-8), in the
// interface language: windows name their texts by the Polish form kept in
// the table. polish itself when no id has that text.
QString Ui(const char* polish);
// The id whose built-in Polish text is polish; 0 when none.
unsigned IdOf(const char* polish);
// A text as a window shows it, in the interface language: a built-in Polish
// text becomes its id's text; a text made from a Polish text with
// placeholders ("Brak pliku \"%s\"!") becomes that id's text with the same
// arguments; any other text (the user's, a word of the dictionary) stays.
// id receives the id found (0 for none).
QString Translate(const QString& shown, unsigned* id = nullptr);

} // namespace InterfaceText

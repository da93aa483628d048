// Word change at the cursor: finding the marked word in the page text around
// the cursor, the menu of its alternatives and the text a choice writes.
#pragma once
#include <functional>
#include <string>
#include <vector>

// The markers after the word found, as they stand in the page, and their
// offsets in the found text (-1 when absent).
struct CWordAtCursor {
    std::string firstMarker;
    std::string secondMarker;
    int firstOffset = -1;
    int secondOffset = -1;
    bool BothMarkers() const { return firstOffset >= 0 && secondOffset >= 0; }
};

struct CMarkedWord {
    std::string pageWord;
    std::string key;  // alternatives key as written, empty without markers
    CWordAtCursor markers;
};

// Finds the first word outside markup of the HTML text (code page 1250) and
// the up to two markers after it; false when there is no word.
bool FindMarkedWord(const std::string& html, CMarkedWord& word);
// The lexeme index an alternatives key names (quotes ignored), or -1.
int AlternativesKeyIndex(const std::string& key);

// One entry of the alternatives buffer: text with its leading '+' or '-'.
struct CWordAlternative {
    std::string text;
    std::string code;
};
struct CWordAlternatives {
    std::string source;
    std::vector<CWordAlternative> entries;
};
// Reads the block of zero-terminated strings; reads never past length.
CWordAlternatives ParseAlternatives(const char* buffer, int length);

struct CWordMenuItem {
    int command = 0;
    std::string text;
    bool separator = false;
    bool disabled = false;
    int entry = -1;  // index of the alternatives entry the item stands for
    std::vector<CWordMenuItem> submenu;
};
struct CWordMenu {
    std::vector<CWordMenuItem> items;
    int togglePosition = 0;
    std::string toggleWord;  // the word the toggle item names, empty without one
    bool toggleAdds = false; // true: "never translate", false: "always translate"
};

using NotTranslatedTest = std::function<bool(const std::string& word)>;
CWordMenu BuildWordAlternativesMenu(const CWordAlternatives& alternatives, const std::string& pageWord,
                                    const NotTranslatedTest& isNotTranslated);

// What a chosen command does: the text to write in place of the word and the
// word whose not-translated mark is to be toggled.
struct CWordMenuChoice {
    bool write = false;
    std::string text;
    std::string toggleWord;
};
CWordMenuChoice ApplyWordChoice(int command, const CWordMenu& menu, const CWordAlternatives& alternatives,
                            const std::string& pageWord, const CWordAtCursor& markers);
// The page text a chosen entry leaves in place of the word.
std::string WriteWordChoice(const std::string& text, const std::string& code, const CWordAtCursor& markers);

class CWebEngine;
class IPageDocument;

// Chooses a command of the word menu (1: leave the word, also for a
// cancelled menu).
using WordMenuChooser = std::function<int(const CWordMenu& menu)>;

// The word change at the cursor on one document: finds the marked word, asks
// the engine for its alternatives, lets the chooser pick and writes the
// choice into the page; toggles the not-translated mark when that item is
// chosen. False when nothing was changed.
bool ChangeWordAtCursor(IPageDocument* document, CWebEngine& engine, const WordMenuChooser& choose);

// Marked-word search, alternatives menu and word choice.
#include "WordChange.h"

#include "CodePage.h"
#include "PageTypes.h"
#include "WebEngine.h"

#include <cstdlib>
#include <cstring>

namespace {

// Replaces the word at the cursor by one picked from a menu. ChangeWordAtCursor drives the rest:
// FindMarkedWord splits the page text into word, markers and key, the engine builds the
// alternatives block, ParseAlternatives reads it, BuildWordAlternativesMenu numbers the items, and
// ApplyWordChoice turns the chosen number back into text. The last two share the numbering, so a
// change to it has to be made in both. Page text is UTF-16 and the steps between work in code page
// 1250; ToPage and FromPage convert at the two ends.
const char kNoProposal[] = "brak propozycji";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

bool FindMarkedWord(const std::string& html, CMarkedWord& word)
{
    word = CMarkedWord();
    size_t i = 0;
    int depth = 0;
    for (; i < html.size(); ++i) {
        const char c = html[i];
        // Tags and entities are both skipped by depth: in "<i>&nbsp;dom" the word starts at "d". A
        // '>' or ';' met at depth 0 counts as text.
        if (c == '<' || c == '&') ++depth;
        else if ((c == '>' || c == ';') && depth > 0) --depth;
        else if (depth == 0 && !IsSpace(c)) break;
    }
    if (i >= html.size()) return false;
    const size_t start = i;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '<') ++i;
    // Each marker is an opening and a closing tag, hence two '>' per round. If one is cut off by
    // the end of the text, the loop stops with i still before it and the marker is left out.
    for (int element = 0; element < 2 && html.compare(i, 2, "<B") == 0; ++element) {
        const size_t open = html.find('>', i);
        if (open == std::string::npos) break;
        const size_t close = html.find('>', open + 1);
        if (close == std::string::npos) break;
        i = close + 1;
    }
    std::string marked = html.substr(start, i - start);
    // Only a word without markers can end in a dot here, since a marker ends in '>'.
    if (!marked.empty() && marked.back() == '.') marked.pop_back();

    // For "dom<B ID=12></B><B ID=34></B>" the page word is "dom", the markers start at offsets 3
    // and 16, and the key below becomes "12".
    const size_t first = marked.find("<B");
    const size_t second = first == std::string::npos ? std::string::npos : marked.find("<B", first + 2);
    word.pageWord = marked.substr(0, first);
    if (first != std::string::npos) {
        word.markers.firstOffset = static_cast<int>(first);
        word.markers.firstMarker = marked.substr(first, second == std::string::npos ? std::string::npos : second - first);
    }
    if (second != std::string::npos) {
        word.markers.secondOffset = static_cast<int>(second);
        word.markers.secondMarker = marked.substr(second);
    }
    size_t equals = 0;
    for (char c : marked) equals += c == '=';
    const size_t eq = marked.find('=');
    const size_t gt = marked.find('>');
    // One '=' means a single marker, which leaves the key empty; with two, the key is the value in
    // the first tag.
    if (equals >= 2 && eq != std::string::npos && gt != std::string::npos && gt > eq)
        word.key = marked.substr(eq + 1, gt - eq - 1);
    return !word.pageWord.empty();
}

int AlternativesKeyIndex(const std::string& key)
{
    std::string digits;
    for (char c : key)
        if (c != '"') digits += c;
    // Rejects signs, letters and an empty key before atoi, which would read some of them as
    // numbers.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(digits.c_str());
}

CWordAlternatives ParseAlternatives(const char* buffer, int length)
{
    CWordAlternatives out;
    std::vector<std::string> strings;
    int i = 0;
    // A last string without its zero byte is ended by length and still taken.
    while (i < length) {
        int e = i;
        while (e < length && buffer[e] != 0) ++e;
        strings.emplace_back(buffer + i, buffer + e);
        i = e + 1;
    }
    if (strings.empty()) return out;
    out.source = strings[0];
    // Strings after the source go in pairs of text and code. The empty string at the block's end
    // stops the loop, and a text without a code after it is dropped.
    for (size_t k = 1; k + 1 < strings.size() && !strings[k].empty(); k += 2)
        out.entries.push_back({strings[k], strings[k + 1]});
    return out;
}

CWordMenu BuildWordAlternativesMenu(const CWordAlternatives& alt, const std::string& pageWord,
                                    const NotTranslatedTest& isNotTranslated)
{
    CWordMenu menu;
    auto add = [&](std::string text) {
        // An item with the same text is not added twice: when page word and source word are equal,
        // one "Pozostaw" item remains and the toggle moves from position 3 to 2.
        for (const CWordMenuItem& it : menu.items)
            if (it.text == text) return false;
        CWordMenuItem item;
        item.command = static_cast<int>(menu.items.size()) + 1;
        item.text = std::move(text);
        menu.items.push_back(std::move(item));
        return true;
    };
    const std::string& source = alt.source;
    const bool noProposal = source == kNoProposal;
    add("Pozostaw \"" + pageWord + "\"");
    if (!noProposal && !StartsWith(source, "---")) add("Pozostaw \"" + source + "\"");
    // Set even when no toggle item follows; toggleWord then stays empty, which is what
    // ApplyWordChoice checks.
    menu.togglePosition = static_cast<int>(menu.items.size()) + 1;

    const bool pageListed = isNotTranslated && isNotTranslated(pageWord);
    const bool sourceListed = isNotTranslated && isNotTranslated(source);
    if (!pageListed && !sourceListed) {
        if (!source.empty() && !StartsWith(source, "---") && !noProposal &&
            add(std::string(CP1250("Nigdy nie tłumacz \"")) + source + "\"")) {
            menu.toggleWord = source;
            menu.toggleAdds = true;
        }
    } else {
        // If both words are listed, the page word is the one offered for removal.
        const std::string& listed = pageListed ? pageWord : source;
        if (listed != kNoProposal && add(std::string(CP1250("Zawsze tłumacz \"")) + listed + "\"")) menu.toggleWord = listed;
    }
    if (noProposal) return menu;

    CWordMenuItem separator;
    separator.separator = true;
    // The separator takes up a place in the numbering: after two "Pozostaw" items and the toggle,
    // the first translation gets command 5.
    menu.items.push_back(separator);
    int forms = 0;
    int lastSubmenu = -1;
    bool anyEntry = false;
    for (size_t k = 0; k < alt.entries.size(); ++k) {
        const CWordAlternative& e = alt.entries[k];
        CWordMenuItem item;
        item.entry = static_cast<int>(k);
        if (!e.text.empty() && e.text[0] == '-') {
            if (lastSubmenu < 0) continue;  // a form without its translation
            // Forms count from 100 across all submenus. A form dropped below as a duplicate still
            // uses up its number.
            item.command = 100 + forms++;
            item.text = e.text.substr(1);
            // Forms spelt alike (the genitive, dative and locative "dynastii")
            // are listed once: choosing any of them writes the same word.
            std::vector<CWordMenuItem>& submenu = menu.items[lastSubmenu].submenu;
            bool listed = false;
            for (const CWordMenuItem& other : submenu) listed = listed || other.text == item.text;
            if (!listed) submenu.push_back(item);
            continue;
        }
        anyEntry = true;
        item.command = static_cast<int>(menu.items.size()) + 1;
        const bool translation = !e.text.empty() && e.text[0] == '+';
        item.text = translation ? e.text.substr(1) : e.text;
        menu.items.push_back(item);
        // Kept as an index, since a later push_back can move the items and leave a pointer
        // dangling.
        if (translation) lastSubmenu = static_cast<int>(menu.items.size()) - 1;
    }
    // Reached when the block names a source word but holds no translation; the filler item has
    // command 0 and entry -1, so it can't be chosen.
    if (!anyEntry) {
        CWordMenuItem none;
        none.text = kNoProposal;
        none.disabled = true;
        menu.items.push_back(none);
    }
    return menu;
}

std::string WriteWordChoice(const std::string& text, const std::string& code, const CWordAtCursor& markers)
{
    std::string out = text;
    // The code is written only when both markers were found: the first is kept as it stood, and a
    // new second one carries the chosen code, left open for ChangeWordAtCursor to close.
    if (!markers.BothMarkers()) out += ' ';
    else out += markers.firstMarker + "<B ID=" + code + ">";
    out += ' ';
    return out;
}

CWordMenuChoice ApplyWordChoice(int command, const CWordMenu& menu, const CWordAlternatives& alt,
                            const std::string& pageWord, const CWordAtCursor& markers)
{
    CWordMenuChoice choice;
    if (command <= 1) return choice;
    // Toggle position 3 means that a second "Pozostaw" item exists, so command 2 asks for the
    // source word. With position 2, the same command is the toggle.
    if (menu.togglePosition == 3 && command == 2) {
        choice.write = true;
        choice.text = alt.source + " ";
        return choice;
    }
    if (command == menu.togglePosition && !menu.toggleWord.empty()) {
        // Toggling also writes the word itself into the page, without markers.
        choice.toggleWord = alt.source == kNoProposal ? pageWord : menu.toggleWord;
        choice.write = true;
        choice.text = choice.toggleWord + " ";
        return choice;
    }
    // A main-menu entry or a form of a translation's submenu.
    for (const CWordMenuItem& item : menu.items) {
        // Items that stand for no alternative, such as "Pozostaw" and the separator, have entry -1
        // and are passed over.
        const CWordMenuItem* chosen = item.command == command && item.entry >= 0 ? &item : nullptr;
        for (const CWordMenuItem& sub : item.submenu)
            if (sub.command == command) chosen = &sub;
        if (!chosen || chosen->entry >= static_cast<int>(alt.entries.size())) continue;
        choice.write = true;
        choice.text = WriteWordChoice(chosen->text, alt.entries[chosen->entry].code, markers);
        return choice;
    }
    return choice;
}

namespace {

std::string ToPage(const std::u16string& text)
{
    std::string utf8;
    for (char16_t c : text) {
        // Encodes each unit as UTF-8 by hand: U+0142 becomes C5 (C0 | 5) and 82 (80 | 2).
        if (c < 0x80) utf8 += static_cast<char>(c);
        else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | c >> 12);
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return platform::FromUtf8(utf8);
}

std::u16string FromPage(const std::string& cp1250)
{
    const std::string utf8 = platform::ToUtf8(cp1250);
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        // The lead byte tells how many bytes follow, and the mask on the next line strips its
        // length bits: C5 has one more byte and leaves 5, which with 82 gives 5 << 6 | 2 = 0x142.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) cp = cp << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // A code point above FFFF does not fit one unit and becomes '?'.
        out += static_cast<char16_t>(cp > 0xFFFF ? u'?' : cp);
    }
    return out;
}

}  // namespace

bool ChangeWordAtCursor(IPageDocument* document, CWebEngine& engine, const WordMenuChooser& choose)
{
    std::u16string html;
    if (!document || !document->GetWordHtmlAtCursor(html)) return false;
    CMarkedWord word;
    if (!FindMarkedWord(ToPage(html), word)) return false;
    const int index = AlternativesKeyIndex(word.key);
    // A key leads to the lemma of the source lexeme; without one the page word itself is looked
    // up. An empty lemma gives an empty block, and the change ends at the length check below.
    const std::string source = index > 0 ? engine.GetLexemeText(index) : word.pageWord;
    engine.ListWordAlternatives(word.pageWord, source);
    if (engine.GetAlternativesLength() <= 0) return false;
    // Empties the engine's buffer, so the length has to be checked before this.
    const std::string buffer = engine.TakeAlternatives();
    const CWordAlternatives alternatives = ParseAlternatives(buffer.data(), static_cast<int>(buffer.size()));
    const CWordMenu menu = BuildWordAlternativesMenu(alternatives, word.pageWord, [&engine](const std::string& w) {
        return engine.IsWordNotTranslated(w);
    });
    // Without a chooser the command is 1, which leaves the word as it is.
    const int command = choose ? choose(menu) : 1;
    CWordMenuChoice choice = ApplyWordChoice(command, menu, alternatives, word.pageWord, word.markers);
    if (!choice.toggleWord.empty()) engine.ToggleNotTranslatedWord(choice.toggleWord);
    if (!choice.write) return false;
    // The second marker is written open; the page gets it closed.
    std::string text = choice.text;
    if (word.markers.BothMarkers()) {
        // The last "<B ID=" is the one WriteWordChoice appended. Text from the toggle or from
        // "Pozostaw" normally has no marker, so nothing is found and it goes out unchanged.
        const size_t open = text.rfind("<B ID=");
        const size_t end = open == std::string::npos ? std::string::npos : text.find('>', open);
        if (end != std::string::npos) text.insert(end + 1, "</B>");
    }
    return document->ReplaceWordAtCursor(FromPage(text));
}

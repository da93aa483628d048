// The main frame's commands, menus, toolbars, format bar and status bar, with
// their texts from the interface language and the toolbar images.
#include "MainFrame.h"

#include "SettingsBlock.h"

#include "ChildFrame.h"
#include "InterfaceStrings.h"
#include "SourceView.h"
#include "SpeechCommands.h"
#include "TranslateCommands.h"
#include "TranslatorApp.h"

#include "StatusBarXP.h"
#include "ToolBarXP.h"
#include "MenuItemRenderer.h"
#include "XPMenuBar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <array>

namespace {

// The keys of the commands; the first is the one the menu shows.
struct CommandKeys {
    // Looked up in the frame's action table by CreateCommands and compared with the menu id by
    // MenuLabel, so it must match the number the command is registered under.
    UINT id;
    // Room for two keys. An entry with a single key leaves the second slot default-constructed,
    // and that slot must not be read as a key; a command with three keys needs a larger array.
    std::array<QKeyCombination, 2> keys;
    // How many slots of keys are filled, 1 or 2. CreateCommands stops at this count, so a wrong
    // value would either drop a key or register the empty slot.
    int count;
};

// This table has two readers. CreateCommands turns a row into the shortcuts of the action with
// that id and passes over a row whose id has no action. MenuLabel uses the mere presence of an id
// here to decide whether the key text must be cut from the menu text, so adding or removing a row
// also changes how the label is built.
const CommandKeys kCommandKeys[] = {
    {ID_FILE_NEW, {QKeyCombination(Qt::CTRL, Qt::Key_N)}, 1},
    {ID_MAIN_FILE_OPEN, {QKeyCombination(Qt::CTRL, Qt::Key_O)}, 1},
    {ID_MAIN_FILE_SAVE, {QKeyCombination(Qt::CTRL, Qt::Key_S)}, 1},
    {ID_FILE_PRINT, {QKeyCombination(Qt::CTRL, Qt::Key_P)}, 1},
    {ID_MAIN_EDIT_COPY, {QKeyCombination(Qt::CTRL, Qt::Key_C), QKeyCombination(Qt::CTRL, Qt::Key_Insert)}, 2},
    {57635, {QKeyCombination(Qt::CTRL, Qt::Key_X)}, 1},
    {57637, {QKeyCombination(Qt::CTRL, Qt::Key_V)}, 1},
    {ID_EDIT_UNDO, {QKeyCombination(Qt::CTRL, Qt::Key_Z)}, 1},
    {ID_EDIT_SELECT_ALL, {QKeyCombination(Qt::CTRL, Qt::Key_A)}, 1},
    {57636, {QKeyCombination(Qt::CTRL, Qt::Key_F)}, 1},
    {57641, {QKeyCombination(Qt::CTRL, Qt::Key_H)}, 1},
    {kCmdTranslateAll, {QKeyCombination(Qt::Key_F12), QKeyCombination(Qt::CTRL, Qt::Key_Return)}, 2},
    {kCmdModeAutomatic, {QKeyCombination(Qt::CTRL, Qt::Key_1)}, 1},
    {kCmdModeManual, {QKeyCombination(Qt::CTRL, Qt::Key_2)}, 1},
    {ID_MAIN_SWAP_DIRECTION, {QKeyCombination(Qt::CTRL, Qt::Key_Q)}, 1},
    {ID_MAIN_DICTIONARY, {QKeyCombination(Qt::Key_F11), QKeyCombination(Qt::CTRL, Qt::Key_D)}, 2},
    {ID_MAIN_SENTENCE_TRACKING, {QKeyCombination(Qt::Key_F5)}, 1},
    {ID_MAIN_SENTENCE_BESIDE, {QKeyCombination(Qt::Key_F6)}, 1},
    {ID_MAIN_OVERWRITE, {QKeyCombination(Qt::Key_Insert)}, 1},
    {ID_MAIN_OPTIONS, {QKeyCombination(Qt::ALT, Qt::Key_Return)}, 1},
    {ID_HELP_TOPICS, {QKeyCombination(Qt::Key_F1)}, 1},
    {ID_FORMAT_BOLD, {QKeyCombination(Qt::CTRL, Qt::Key_B)}, 1},
    {ID_FORMAT_ITALIC, {QKeyCombination(Qt::CTRL, Qt::Key_I)}, 1},
    {ID_FORMAT_UNDERLINE, {QKeyCombination(Qt::CTRL, Qt::Key_U)}, 1},
    {ID_NEXT_PANE, {QKeyCombination(Qt::CTRL, Qt::Key_Tab)}, 1},
    {ID_MAIN_WINDOW_NEXT, {QKeyCombination(Qt::CTRL, Qt::Key_F6)}, 1},
};

// Every command of the menus and bars (menu texts come from the interface
// language: InterfaceText::MenuText).
const UINT kCommands[] = {
    ID_FILE_NEW, ID_MAIN_FILE_OPEN, ID_MAIN_FILE_IMPORT, ID_MAIN_FILE_CLOSE, ID_MAIN_FILE_SAVE, ID_MAIN_FILE_SAVE_AS,
    ID_MAIN_FILE_SAVE_ALL, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_PAGE_SETUP, ID_MAIN_APP_EXIT, ID_EDIT_UNDO, 57635,
    ID_MAIN_EDIT_COPY, 57637, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL, 57636, 57641, 57696, ID_MAIN_TOOLBAR,
    ID_MAIN_FORMAT_BAR, ID_MAIN_SPEECH_BAR, ID_MAIN_STATUS_BAR, ID_TOGGLE_POCKET_DICTIONARY, ID_MAIN_SENTENCE_BESIDE,
    ID_MAIN_SENTENCE_TRACKING, kCmdTranslateAll, kCmdTranslateSelection, kCmdTranslateContinue,
    kCmdTranslateAllDocuments, kCmdRetranslateKeep, kCmdRetranslateDiscard, kCmdModeAutomatic, kCmdModeManual,
    ID_ENGLISH_TO_POLISH, ID_POLISH_TO_ENGLISH, ID_MAIN_SWAP_DIRECTION, ID_FORMAT_BOLD, ID_FORMAT_ITALIC,
    ID_FORMAT_UNDERLINE, ID_FORMAT_LEFT, ID_FORMAT_CENTER, ID_FORMAT_RIGHT, ID_FORMAT_JUSTIFY, ID_FORMAT_BULLETS,
    ID_FORMAT_NUMBERING, ID_MAIN_DICTIONARY, ID_SPELL_CHECK, ID_MAIN_USER_DICTIONARIES, ID_MAIN_DICT_CONVERTER,
    ID_MAIN_PROFILE, ID_MAIN_LANG_POLISH, ID_MAIN_LANG_ENGLISH, ID_MAIN_OPTIONS, ID_SPEECH_START,
    ID_SPEECH_FROM_START, ID_SPEECH_PAUSE, ID_SPEECH_STOP, ID_SPEECH_OPTIONS, ID_MAIN_WINDOW_CASCADE,
    ID_MAIN_WINDOW_TILE, ID_MAIN_WINDOW_NEXT, ID_HELP_TOPICS, ID_MAIN_GRAMMAR_HELP, ID_APP_ABOUT};

// Commands run by a key only (no menu entry).
const UINT kKeyOnlyCommands[] = {ID_MAIN_OVERWRITE, ID_NEXT_PANE};

// Menus: a popup's title index and its items (0 a separator, a negative
// value a nested popup by its title index).
struct PopupLayout {
    // Passed to InterfaceText::PopupTitle for the caption and stored in m_popups, so that the
    // caption can be fetched again after a language switch. BuildMenus also tests it for 0x08, the
    // menu that receives the list of open windows.
    unsigned title;
    // Signed although command ids are UINT, because the sign tells a nested popup from a command.
    // BuildMenus casts positive values back to UINT before looking them up.
    std::vector<int> items;
};

// The nested popups are written as their negated title index: -0x0A in an item list is turned back
// into 0x0A when the caption is fetched. The values follow on from the top-level titles 0x01 to
// 0x09, so the two groups do not share an index.
constexpr int kRecentPopup = -0x0A;
constexpr int kRetranslatePopup = -0x0B;
constexpr int kModePopup = -0x0C;
constexpr int kLanguagePopup = -0x0D;

// The order of the rows is the order in which BuildMenus adds the top-level menus, and the order
// inside a row is the order of the entries. A command listed here also has to be in kCommands, or
// be registered elsewhere, because an id without an action gets no entry.
const std::vector<PopupLayout>& MenuLayouts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it while looping.
    static const std::vector<PopupLayout> layouts = {
        {0x01,
         {ID_FILE_NEW, ID_MAIN_FILE_OPEN, ID_MAIN_FILE_IMPORT, ID_MAIN_FILE_CLOSE, 0, ID_MAIN_FILE_SAVE,
          ID_MAIN_FILE_SAVE_AS, ID_MAIN_FILE_SAVE_ALL, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_PAGE_SETUP, 0,
          kRecentPopup, 0, ID_MAIN_APP_EXIT}},
        {0x02,
         {ID_EDIT_UNDO, 0, 57635, ID_MAIN_EDIT_COPY, 57637, ID_EDIT_CLEAR, 0, ID_EDIT_SELECT_ALL, 0, 57636, 57641}},
        {0x03,
         {ID_MAIN_TOOLBAR, ID_MAIN_FORMAT_BAR, ID_MAIN_SPEECH_BAR, ID_MAIN_STATUS_BAR, 0, ID_TOGGLE_POCKET_DICTIONARY,
          ID_MAIN_SENTENCE_BESIDE, ID_MAIN_SENTENCE_TRACKING}},
        {0x04,
         {kCmdTranslateAll, kCmdTranslateSelection, kCmdTranslateContinue, kCmdTranslateAllDocuments,
          kRetranslatePopup, 0, kModePopup, 0, ID_ENGLISH_TO_POLISH, ID_POLISH_TO_ENGLISH, ID_MAIN_SWAP_DIRECTION}},
        {0x05,
         {57696, 0, ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, 0, ID_FORMAT_LEFT, ID_FORMAT_CENTER,
          ID_FORMAT_RIGHT, ID_FORMAT_JUSTIFY, 0, ID_FORMAT_BULLETS, ID_FORMAT_NUMBERING}},
        {0x06,
         {ID_MAIN_DICTIONARY, ID_SPELL_CHECK, 0, ID_MAIN_USER_DICTIONARIES, ID_MAIN_DICT_CONVERTER, ID_MAIN_PROFILE, 0,
          kLanguagePopup, 0, ID_MAIN_OPTIONS}},
        {0x07, {ID_SPEECH_START, ID_SPEECH_FROM_START, ID_SPEECH_PAUSE, ID_SPEECH_STOP, 0, ID_SPEECH_OPTIONS}},
        {0x08, {ID_MAIN_WINDOW_CASCADE, ID_MAIN_WINDOW_TILE, ID_MAIN_WINDOW_NEXT}},
        {0x09, {ID_HELP_TOPICS, ID_MAIN_GRAMMAR_HELP, 0, ID_APP_ABOUT}},
    };
    return layouts;
}

// Gives the entries of a nested popup by its negative code. The lists are static because a
// reference is returned. The recent-files popup has no list here and would get the empty one;
// BuildMenus fills it through FillRecentFileMenu instead.
const std::vector<int>& NestedItems(int popup)
{
    static const std::vector<int> retranslate = {kCmdRetranslateKeep, kCmdRetranslateDiscard};
    static const std::vector<int> mode = {kCmdModeAutomatic, kCmdModeManual};
    static const std::vector<int> language = {ID_MAIN_LANG_POLISH, ID_MAIN_LANG_ENGLISH};
    static const std::vector<int> none;
    switch (popup) {
    case kRetranslatePopup: return retranslate;
    case kModePopup: return mode;
    case kLanguagePopup: return language;
    default: return none;
    }
}

// Buttons of the bars (0 a separator).
const std::vector<int> kMainBarButtons = {
    ID_FILE_NEW, ID_MAIN_FILE_OPEN, ID_MAIN_FILE_SAVE, ID_MAIN_FILE_SAVE_ALL, 0, ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW, 0, 57635, ID_MAIN_EDIT_COPY, 57637, ID_EDIT_UNDO, 0, 57636, 0, kCmdTranslateAll,
    kCmdTranslateSelection, kCmdTranslateContinue, kCmdTranslateAllDocuments, kCmdModeMenu, ID_MAIN_SWAP_DIRECTION,
    0, ID_MAIN_DICTIONARY, ID_MAIN_USER_DICTIONARIES, 0, ID_MAIN_SENTENCE_TRACKING, ID_MAIN_SENTENCE_BESIDE, 0,
    ID_MAIN_OPTIONS, ID_HELP_TOPICS};
// MakeToolbarStrip gives separators no image: these five commands and one separator make a strip
// of 5 x 16 = 80 pixels, and ID_SPEECH_OPTIONS, sixth in the list, has the fifth image, starting
// at x = 64.
const std::vector<int> kSpeechBarButtons = {ID_SPEECH_START, ID_SPEECH_FROM_START, ID_SPEECH_PAUSE, ID_SPEECH_STOP,
                                            0, ID_SPEECH_OPTIONS};
// The four leading separators are the places of the font-name and size boxes.
const std::vector<int> kFormatBarButtons = {ID_FORMAT_BOLD,   ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, 0,
                                            ID_FORMAT_LEFT,   ID_FORMAT_CENTER, ID_FORMAT_RIGHT,     ID_FORMAT_JUSTIFY,
                                            0,                ID_FORMAT_BULLETS, ID_FORMAT_NUMBERING};

// The menu text of a command, without its key part if the key comes from kCommandKeys. For such a
// command a text like "Copy\tCtrl+C" becomes "Copy", since Qt adds the shortcut of the action
// itself. Other texts are returned whole, with a tab and what follows it if they have one.
QString MenuLabel(UINT id)
{
    // The shortcut is the action's own; the menu shows it from there.
    const QString text = InterfaceText::MenuText(id);
    for (const CommandKeys& k : kCommandKeys)
        if (k.id == id)
            return text.section(QLatin1Char('\t'), 0, 0);
    return text;
}

// --- toolbar images ---

void Lines(QPainter& p, const std::vector<std::array<int, 3>>& rows, const QColor& color)
{
    // Each row: y, x from, x to.
    p.setPen(QPen(color, 1));
    // The row {5, 1, 10} becomes a line from (1, 5) to (10, 5): the vertical position comes first
    // in the row but second in drawLine.
    for (const auto& r : rows)
        p.drawLine(r[1], r[0], r[2], r[0]);
}

// A sheet 10 wide and 13 high with its top right corner cut off by 3 pixels. The coordinates end
// in .5 because a pen one pixel wide is centred on the path: with antialiasing on, a straight edge
// at 3.5 fills exactly pixel column 3, where an edge at 3 would be smeared over two columns.
void Page(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.drawPath(path);
}

// Draws text centred in rect, which defaults to the whole 16 x 16 cell. The size is set in pixels
// and not in points, so the letter keeps its proportion to the cell whatever the screen
// resolution. The font and pen stay changed afterwards.
void Letter(QPainter& p, const QString& text, const QColor& color, int pixelSize, bool bold, QRect rect = {0, 0, 16, 16},
            bool italic = false, bool underline = false)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

// Fills a three-point shape without an outline. It leaves the painter with no pen, so a caller
// that draws lines as well must draw them before this call or set a pen again.
void Triangle(QPainter& p, const QPolygonF& points, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(points);
}

// One 16 x 16 image of a command, drawn on a transparent background.
void DrawCommandImage(QPainter& p, int id)
{
    const QColor ink(30, 30, 30);
    const QColor blue(20, 70, 170);
    const QColor green(20, 130, 40);
    const QColor red(190, 30, 30);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (id) {
    case ID_FILE_NEW: Page(p, Qt::white); break;
    case ID_MAIN_FILE_OPEN:
        p.setPen(QPen(QColor(120, 90, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case ID_MAIN_FILE_SAVE:
    case ID_MAIN_FILE_SAVE_ALL:
        p.setPen(QPen(QColor(20, 40, 100), 1));
        p.setBrush(QColor(70, 110, 200));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        // Both save commands share the disk drawn above; the plus sign in its lower half tells the
        // second one apart.
        if (id == ID_MAIN_FILE_SAVE_ALL)
            Letter(p, QStringLiteral("+"), Qt::white, 9, true, QRect(4, 7, 8, 8));
        break;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        // The preview picture is the printer with a magnifier laid over it. The brush is switched
        // off first so that the printer shows through the lens.
        if (id == ID_FILE_PRINT_PREVIEW) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(blue, 1.5));
            p.drawEllipse(QPointF(10, 9), 3.5, 3.5);
            p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
        }
        break;
    case 57635: // cut
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
        p.drawLine(QPointF(6, 10), QPointF(11, 1));
        p.drawLine(QPointF(10, 10), QPointF(5, 1));
        break;
    case ID_MAIN_EDIT_COPY:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 8, 10));
        p.drawRect(QRectF(6.5, 4.5, 8, 10));
        break;
    case 57637: // paste
        p.setPen(QPen(QColor(110, 70, 20), 1));
        p.setBrush(QColor(200, 150, 80));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        break;
    case ID_EDIT_UNDO:
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This arc starts at the top (90 degrees) and runs 200 degrees clockwise, ending a little
        // past the bottom. The arrow head is drawn next, over its left side.
        p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -200 * 16);
        Triangle(p, QPolygonF({QPointF(1, 6), QPointF(7, 2), QPointF(7, 10)}), blue);
        break;
    case 57636: // find
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(ink, 2.5));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        break;
    case kCmdTranslateAll:
        // The two letter boxes overlap in columns 7 and 8 and are shifted by 4 pixels vertically,
        // which makes room for two 11-pixel letters in a 16-pixel cell. The second letter lies on
        // top.
        Letter(p, QStringLiteral("A"), blue, 11, true, QRect(0, 0, 9, 12));
        Letter(p, QStringLiteral("Ą"), red, 11, true, QRect(7, 4, 9, 12));
        break;
    case kCmdTranslateSelection:
        // The band goes down first so that the letters stand on it like selected text.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 200, 255));
        p.drawRect(QRectF(0, 3, 16, 10));
        Letter(p, QStringLiteral("A"), blue, 11, true, QRect(0, 0, 9, 14));
        Letter(p, QStringLiteral("Ą"), red, 11, true, QRect(7, 2, 9, 14));
        break;
    case kCmdTranslateContinue:
        Letter(p, QStringLiteral("A"), blue, 10, true, QRect(0, 0, 9, 12));
        Triangle(p, QPolygonF({QPointF(8, 6), QPointF(15, 10.5), QPointF(8, 15)}), green);
        break;
    case kCmdTranslateAllDocuments:
        Page(p, Qt::white);
        Letter(p, QStringLiteral("A"), blue, 9, true, QRect(3, 3, 11, 11));
        break;
    case kCmdModeMenu: Letter(p, QStringLiteral("M"), ink, 11, true); break;
    case ID_MAIN_SWAP_DIRECTION:
        p.setPen(QPen(blue, 1.5));
        // The shafts are drawn before the arrow heads because Triangle turns the pen off.
        p.drawLine(QPointF(2, 5), QPointF(13, 5));
        p.drawLine(QPointF(3, 11), QPointF(14, 11));
        Triangle(p, QPolygonF({QPointF(15, 5), QPointF(11, 2), QPointF(11, 8)}), blue);
        Triangle(p, QPolygonF({QPointF(1, 11), QPointF(5, 8), QPointF(5, 14)}), red);
        break;
    case ID_MAIN_DICTIONARY:
    case ID_MAIN_USER_DICTIONARIES:
        p.setPen(QPen(QColor(60, 30, 10), 1));
        // The two dictionary commands differ just by the colour of the cover: red for
        // ID_MAIN_DICTIONARY, green for the user dictionaries.
        p.setBrush(id == ID_MAIN_DICTIONARY ? QColor(160, 40, 40) : QColor(40, 120, 60));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(QColor(250, 230, 160), 1));
        p.drawLine(QPointF(5, 5), QPointF(11, 5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case ID_MAIN_SENTENCE_TRACKING:
        Lines(p, {{{3, 1, 14}}, {{7, 1, 9}}, {{11, 1, 14}}}, ink);
        p.setPen(Qt::NoPen);
        // The alpha of 160 lets the text line under the band show through. The band covers y = 5
        // to 9 and so marks the middle line, at y = 7.
        p.setBrush(QColor(120, 170, 255, 160));
        p.drawRect(QRectF(0, 5, 16, 4));
        break;
    case ID_MAIN_SENTENCE_BESIDE:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 2.5, 6.5, 11));
        p.drawRect(QRectF(8.5, 2.5, 6.5, 11));
        break;
    case ID_MAIN_OPTIONS:
    case ID_SPEECH_OPTIONS:
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 4, 4);
        // Eight teeth, 45 degrees apart, each drawn as the same short line in a rotated system.
        // The save and restore inside the loop keep the rotations from adding up: without them the
        // second and later teeth would be turned from the place of the one before.
        for (int a = 0; a < 8; ++a) {
            p.save();
            p.translate(8, 8);
            p.rotate(45 * a);
            p.drawLine(QPointF(0, 4.5), QPointF(0, 7));
            p.restore();
        }
        break;
    case ID_HELP_TOPICS: Letter(p, QStringLiteral("?"), blue, 14, true); break;
    case ID_SPEECH_START: Triangle(p, QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}), green); break;
    case ID_SPEECH_FROM_START:
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(2, 2, 2, 12));
        Triangle(p, QPolygonF({QPointF(5, 8), QPointF(14, 2), QPointF(14, 14)}), green);
        break;
    case ID_SPEECH_PAUSE:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(3, 2, 3.5, 12));
        p.drawRect(QRectF(9.5, 2, 3.5, 12));
        break;
    case ID_SPEECH_STOP:
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    case ID_FORMAT_BOLD: Letter(p, QStringLiteral("B"), ink, 13, true); break;
    case ID_FORMAT_ITALIC: Letter(p, QStringLiteral("I"), ink, 13, false, {0, 0, 16, 16}, true); break;
    case ID_FORMAT_UNDERLINE: Letter(p, QStringLiteral("U"), ink, 12, false, {0, 0, 16, 16}, false, true); break;
    // The four alignment pictures use the same five rows and vary the short ones: they span 1 to
    // 10 for left, 4 to 11 for centred (3 pixels in from both ends of 1 to 14), 5 to 14 for right,
    // and the full width for justified.
    case ID_FORMAT_LEFT: Lines(p, {{{2, 1, 14}}, {{5, 1, 10}}, {{8, 1, 14}}, {{11, 1, 10}}, {{14, 1, 14}}}, ink); break;
    case ID_FORMAT_CENTER: Lines(p, {{{2, 1, 14}}, {{5, 4, 11}}, {{8, 1, 14}}, {{11, 4, 11}}, {{14, 1, 14}}}, ink); break;
    case ID_FORMAT_RIGHT: Lines(p, {{{2, 1, 14}}, {{5, 5, 14}}, {{8, 1, 14}}, {{11, 5, 14}}, {{14, 1, 14}}}, ink); break;
    case ID_FORMAT_JUSTIFY: Lines(p, {{{2, 1, 14}}, {{5, 1, 14}}, {{8, 1, 14}}, {{11, 1, 14}}, {{14, 1, 14}}}, ink); break;
    case ID_FORMAT_BULLETS:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The dots have the same y values as the lines drawn after them, so a change to one list
        // needs the same change in the other.
        for (int y : {3, 8, 13})
            p.drawEllipse(QPointF(2.5, y), 1.5, 1.5);
        Lines(p, {{{3, 6, 15}}, {{8, 6, 15}}, {{13, 6, 15}}}, ink);
        break;
    case ID_FORMAT_NUMBERING:
        // The digit boxes are 6 high and start at 0, 5 and 10, which puts their centres at 3, 8
        // and 13, level with the three text lines.
        Letter(p, QStringLiteral("1"), ink, 6, true, QRect(0, 0, 5, 6));
        Letter(p, QStringLiteral("2"), ink, 6, true, QRect(0, 5, 5, 6));
        Letter(p, QStringLiteral("3"), ink, 6, true, QRect(0, 10, 5, 6));
        Lines(p, {{{3, 6, 15}}, {{8, 6, 15}}, {{13, 6, 15}}}, ink);
        break;
    default: Letter(p, QStringLiteral("•"), ink, 12, true); break;
    }
}

// The image strip of a bar's buttons, one image per command in order.
QImage MakeToolbarStrip(const std::vector<int>& buttons)
{
    int count = 0;
    for (int id : buttons)
        if (id != 0)
            ++count;
    // At least one cell wide, because a list without commands would otherwise give a null image,
    // on which a painter cannot begin.
    QImage strip(16 * std::max(count, 1), 16, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int index = 0;
    for (int id : buttons) {
        if (id == 0)
            continue;
        // The save and restore pair keeps the shift, the clip and any pen or brush from carrying
        // over to the next image. The clip rectangle is set after the shift and is therefore
        // relative to the cell: for index 2 it covers x = 32 to 47, and a stroke that reaches past
        // the edge cannot spill into a neighbour.
        painter.save();
        painter.translate(16 * index, 0);
        painter.setClipRect(0, 0, 16, 16);
        DrawCommandImage(painter, id);
        painter.restore();
        ++index;
    }
    return strip;
}

// Hands a bar its command list and the matching strip. Both must come from the same list: the
// commands keep their zeros while the strip has no cell for them, so the n-th image belongs to the
// n-th nonzero command.
bool LoadBar(CToolBarXP& bar, const std::vector<int>& buttons)
{
    CToolBarResource resource;
    resource.imageSize = QSize(16, 16);
    resource.commands = buttons;
    resource.bitmap = MakeToolbarStrip(buttons);
    return bar.LoadToolBar(resource);
}

} // namespace

// Returns null for an id that was never registered, which callers use to skip it. The lookup uses
// find because indexing the map would add an empty entry for an unknown id.
QAction* CMainFrame::GetAction(UINT id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Sets up the commands before menus are built from them: first the actions, then their keys, then
// which of them carry a check mark. It has to run before BuildMenus, which leaves out an entry
// whose action does not exist. A command that already has an action keeps it.
void CMainFrame::CreateCommands()
{
    for (UINT id : kCommands)
        if (!GetAction(id))
            AddCommand(nullptr, id, MenuLabel(id));
    // These have no menu text, so they get an empty one; RetranslateInterface leaves the text
    // alone when there is no label.
    for (UINT id : kKeyOnlyCommands)
        if (!GetAction(id))
            AddCommand(nullptr, id, QString());
    for (const CommandKeys& k : kCommandKeys) {
        QAction* action = GetAction(k.id);
        if (!action)
            continue;
        // The order of the keys matters: Qt takes the first of the list as the primary shortcut
        // and shows that one in menus. For kCmdTranslateAll this is F12, while Ctrl+Return works
        // without being shown.
        QList<QKeySequence> keys;
        for (int i = 0; i < k.count; ++i)
            keys.append(QKeySequence(k.keys[static_cast<size_t>(i)]));
        action->setShortcuts(keys);
        // Keys reach the frame from every pane and bar of the window.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Marks the commands that show a state. Qt flips the mark of a checkable action by itself when
    // it is triggered, before the handler runs, so a handler cannot take the mark for the old
    // state.
    for (UINT id : std::initializer_list<UINT>{ID_MAIN_TOOLBAR, ID_MAIN_FORMAT_BAR, ID_MAIN_SPEECH_BAR, ID_MAIN_STATUS_BAR,
                    ID_TOGGLE_POCKET_DICTIONARY, ID_MAIN_SENTENCE_TRACKING, ID_MAIN_SENTENCE_BESIDE, kCmdModeAutomatic,
                    kCmdModeManual, ID_ENGLISH_TO_POLISH, ID_POLISH_TO_ENGLISH, ID_MAIN_LANG_POLISH,
                    ID_MAIN_LANG_ENGLISH, ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_LEFT,
                    ID_FORMAT_CENTER, ID_FORMAT_RIGHT, ID_FORMAT_JUSTIFY, ID_FORMAT_BULLETS, ID_FORMAT_NUMBERING})
        if (QAction* action = GetAction(id))
            action->setCheckable(true);
    // Choices of one of two show as radio items.
    for (auto [first, second] : {std::pair<UINT, UINT>{kCmdModeAutomatic, kCmdModeManual},
                                 {ID_ENGLISH_TO_POLISH, ID_POLISH_TO_ENGLISH},
                                 {ID_MAIN_LANG_POLISH, ID_MAIN_LANG_ENGLISH}}) {
        // An action group is exclusive by default: checking one member unchecks the other, and
        // choosing the checked one again does not clear it. The frame is the parent and deletes
        // the groups.
        auto* group = new QActionGroup(this);
        for (UINT id : {first, second})
            if (QAction* action = GetAction(id))
                group->addAction(action);
    }
}

// Builds the whole menu tree from MenuLayouts and can be called again to rebuild it, since the
// root menu is kept and emptied. The entries are the shared actions from CreateCommands, so their
// text, state and shortcut need no copy here.
void CMainFrame::BuildMenus()
{
    if (!m_menuRoot)
        m_menuRoot = new QMenu(this);
    // m_popups and m_recentMenu refer to the menus of the previous build, so they are reset
    // together with the root before new ones are recorded.
    m_menuRoot->clear();
    m_popups.clear();
    m_recentMenu = nullptr;
    // Adds a list of entries to a menu and calls itself for nested popups. A lambda has no name
    // for itself inside its body, hence the extra parameter through which it is passed along.
    auto addItems = [this](QMenu* menu, const std::vector<int>& items, auto& self) -> void {
        for (int item : items) {
            if (item == 0) {
                menu->addSeparator();
            } else if (item < 0) {
                // Turning the sign gives the title index: kModePopup, -0x0C, asks for title 0x0C,
                // and its two entries then come from NestedItems.
                QMenu* nested = menu->addMenu(InterfaceText::PopupTitle(static_cast<unsigned>(-item)));
                m_popups.emplace_back(nested, static_cast<unsigned>(-item));
                if (item == kRecentPopup) {
                    m_recentMenu = nested;
                    // Filled on every opening so that the list is current, and once right now so
                    // that the popup is not empty before its first opening.
                    connect(nested, &QMenu::aboutToShow, this, [this] { FillRecentFileMenu(); });
                    FillRecentFileMenu();
                } else {
                    self(nested, NestedItems(item), self);
                }
                // Connected after the filling handler on purpose. Qt runs the handlers of a signal
                // in the order they were connected, so PreparePopup sees the new entries and not
                // the ones just removed.
                connect(nested, &QMenu::aboutToShow, this, [this, nested] { PreparePopup(nested); });
            } else if (QAction* action = GetAction(static_cast<UINT>(item))) {
                menu->addAction(action);
            }
        }
    };
    for (const PopupLayout& layout : MenuLayouts()) {
        QMenu* menu = m_menuRoot->addMenu(InterfaceText::PopupTitle(layout.title));
        m_popups.emplace_back(menu, layout.title);
        addItems(menu, layout.items, addItems);
        // The first handler to run on opening, so that the states of the entries are brought up to
        // date before the menu is measured and shown.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
        if (layout.title == 0x08)
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowMenu(menu); });
        // Last: the renderer measures the items as the handlers above left them.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { PreparePopup(menu); });
        // The command id is read from the action's data. An entry without one, such as a submenu,
        // yields 0, and ShowPrompt then puts the standard text back.
        connect(menu, &QMenu::hovered, this, [this](QAction* action) {
            ShowPrompt(action ? action->data().toUInt() : 0);
        });
    }
    // The bar does not exist yet if the menus are built before CreateMenuBar, which then passes
    // the root itself. On a later rebuild the bar has to be given the root again.
    if (m_xpMenuBar)
        m_xpMenuBar->SetMenu(m_menuRoot);
}

// Puts the menu bar into the tool bar area as a fixed first row. The break after it makes the bars
// that CreateBars adds start on a row of their own.
void CMainFrame::CreateMenuBar()
{
    m_xpMenuBar = new CXPMenuBar(this);
    m_xpMenuBar->setMovable(false);
    m_xpMenuBar->Create(this);
    // Menu commands reach the frame through their actions' triggered signal; the bar's own
    // command signal is for titles without a popup, which this frame has none of.
    addToolBar(Qt::TopToolBarArea, m_xpMenuBar);
    addToolBarBreak(Qt::TopToolBarArea);
    m_xpMenuBar->SetMenu(m_menuRoot);
}

void CMainFrame::PreparePopup(QMenu* menu)
{
    // The renderer keys item texts by command id: items without one (submenus, recent files,
    // window entries) get an id of their own above the command range. Texts are taken afresh
    // each time, so an interface-language switch or a new file name shows at once.
    static int nextPrivateId = 0x10000;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An entry keeps the id it was given the first time. One that carries a command number in
        // its data and opens no submenu uses that number; the others take the next private one,
        // 0x10000, then 0x10001 and so on. The counter is static and shared by all popups, so two
        // entries cannot be given the same private number.
        if (MenuCommandId(action) == 0) {
            const UINT id = action->data().toUInt();
            SetMenuCommandId(action, id != 0 && !action->menu() ? static_cast<int>(id) : nextPrivateId++);
        }
        // The mark is cleared before PrepareOwnerDrawMenu runs so that an entry prepared at an
        // earlier opening is taken up again with its present text.
        action->setProperty("xpOwnerDraw", false);
    }
    PrepareOwnerDrawMenu(menu, this);
}

// Rebuilds the popup from the application's list: one disabled placeholder if the list is empty,
// otherwise at most eight numbered entries. It is called while the menus are built, on opening and
// after a language switch, and does nothing while there is no such popup.
void CMainFrame::FillRecentFileMenu()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    const CStringArray& files = m_app.GetRecentFiles();
    if (files.GetSize() == 0) {
        QAction* empty = m_recentMenu->addAction(InterfaceText::PopupTitle(0x0E));
        empty->setEnabled(false);
        return;
    }
    for (int i = 0; i < files.GetSize() && i < 8; ++i) {
        const UINT id = ID_FILE_MRU_FIRST + static_cast<UINT>(i);
        // The ampersand makes the digit the entry's access key. The path is inserted last, so a
        // file name that itself contains "%1" or "%2" is not taken for a placeholder.
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QStringFromPath(files[i])));
        action->setData(id);
        action->setEnabled(!IsBusy());
        // The id is captured by value because the loop variable is gone when the entry is chosen.
        // It encodes the position in the list: the third file sends ID_FILE_MRU_FIRST + 2 to
        // OnCommand.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
}

// Refreshes the window list at the end of the menu. Entries added here carry the property
// "windowItem", which is how the next call finds and removes them without touching the fixed
// commands. Deleting an action also takes it out of the menu, and the loop walks a list returned
// by value, so the removal does not disturb it.
void CMainFrame::FillWindowMenu(QMenu* menu)
{
    // The window commands, then one item per open window.
    for (QAction* action : menu->actions())
        if (action->property("windowItem").toBool())
            delete action;
    if (!m_mdi)
        return;
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    // The separator is marked as well; otherwise one more would stay behind at every opening.
    menu->addSeparator()->setProperty("windowItem", true);
    // activeSubWindow can be null while the application itself is not active. currentSubWindow
    // still names the last used window then, so the check mark does not vanish.
    QMdiSubWindow* active = m_mdi->activeSubWindow() ? m_mdi->activeSubWindow() : m_mdi->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        action->setProperty("windowItem", true);
        action->setCheckable(true);
        action->setChecked(window == active);
        // The window can be closed while its entry still exists. The pointer is therefore compared
        // with the windows now open before it is used, and a choice for a closed window does
        // nothing.
        connect(action, &QAction::triggered, this, [this, window] {
            if (m_mdi && m_mdi->subWindowList().contains(window))
                m_mdi->setActiveSubWindow(window);
        });
    }
}

// Creates the bars from top to bottom and then the status bar, giving up with false at the first
// step that fails, in which case the later ones are not made. The object names are needed by
// SaveBarLayout and LoadBarLayout: Qt recognises a bar in a saved layout by its name, so changing
// a name loses that bar's stored place.
bool CMainFrame::CreateBars()
{
    m_mainBar = new CToolBarXP(this);
    m_mainBar->setObjectName(QString::number(ID_MAIN_TOOLBAR));
    if (!LoadBar(*m_mainBar, kMainBarButtons))
        return false;
    // Possible only after LoadBar, since the index is looked up among the loaded buttons. A
    // negative index means that the button is not in the list, and the style is then left alone.
    if (int index = m_mainBar->CommandToIndex(kCmdModeMenu); index >= 0)
        m_mainBar->SetButtonStyle(index, TBSTYLE_DROPDOWN);
    addToolBar(Qt::TopToolBarArea, m_mainBar);

    addToolBarBreak(Qt::TopToolBarArea);
    m_formatBar = new CFormatBar(this, this);
    m_formatBar->setObjectName(QString::number(ID_MAIN_FORMAT_BAR));
    if (!LoadBar(*m_formatBar, kFormatBarButtons) || !m_formatBar->Create())
        return false;
    // Justify and numbering stay in the menu only.
    m_formatBar->HideButton(ID_FORMAT_JUSTIFY, true);
    m_formatBar->HideButton(ID_FORMAT_NUMBERING, true);
    addToolBar(Qt::TopToolBarArea, m_formatBar);

    m_speechBar = new CToolBarXP(this);
    m_speechBar->setObjectName(QString::number(ID_MAIN_SPEECH_BAR));
    if (!LoadBar(*m_speechBar, kSpeechBarButtons))
        return false;
    addToolBar(Qt::TopToolBarArea, m_speechBar); // right of the format bar, in its row

    // The cast is needed because the braces must hold pointers of one type, and m_formatBar is of
    // a derived class.
    for (CToolBarXP* bar : {m_mainBar, static_cast<CToolBarXP*>(m_formatBar), m_speechBar}) {
        connect(bar, &CToolBarXP::commandClicked, this, [this](int id) {
            // kCmdModeMenu opens a menu and has no action in kCommands, so it is handled here and
            // does not go to OnCommand.
            if (id == kCmdModeMenu) {
                // The mode drop-down: automatic or manual for the active document.
                UpdateActions();
                // A temporary menu that borrows the two shared actions: addAction does not take
                // them over, so they outlive it. Nothing is done with the result of exec, because
                // the chosen action reports through its own triggered signal.
                QMenu menu(this);
                menu.addAction(GetAction(kCmdModeAutomatic));
                menu.addAction(GetAction(kCmdModeManual));
                menu.exec(QCursor::pos());
            } else {
                OnCommand(static_cast<UINT>(id));
            }
        });
        connect(bar, &CToolBarXP::buttonHovered, this, [this](int id) { ShowPrompt(static_cast<UINT>(id)); });
    }

    // The program's icon: the translate command's picture, larger.
    const QImage icon = MakeToolbarStrip({kCmdTranslateAll});
    setWindowIcon(QIcon(QPixmap::fromImage(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation))));

    m_statusBar = new CStatusBarXP(this, CStatusBarXP::CBRS_BORDER_TOP);
    m_statusBar->setObjectName(QString::number(ID_MAIN_STATUS_BAR));
    // Set before the indicators, so that the source of their texts is in place when the panes are
    // made.
    m_statusBar->SetIndicatorTextSource([](UINT id) { return InterfaceText::Get(id); });
    // The first pane is the one ShowPrompt writes to, by index 0. The count passed below must
    // match this array, and RetranslateInterface repeats the same five entries, so a change here
    // belongs there too.
    static const UINT indicators[] = {CStatusBarXP::ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                      ID_INDICATOR_SCRL, ID_INDICATOR_OVR};
    if (!m_statusBar->SetIndicators(indicators, 5))
        return false;
    setStatusBar(m_statusBar);
    // Runs once all bars exist, because it gives them their titles, tool tips and pane texts. The
    // layout comes last: restoreState can place a bar only if it has already been added to the
    // window.
    RetranslateInterface();
    LoadBarLayout();
    return true;
}

// The bars' places, rows and visibility as the user left them, in the
// profile value "BarLayout" of "Settings" (Qt's own description of them).
void CMainFrame::SaveBarLayout()
{
    // The version number is stored in the data, and restoreState refuses data with a different
    // one. Raising kBarLayoutVersion therefore discards the layouts saved so far.
    const QByteArray state = saveState(kBarLayoutVersion);
    AppProfile::WriteProfileBinary(AppProfile::kSettingsSection, kBarLayoutEntry, state.constData(),
                                   static_cast<UINT>(state.size()));
}

// With no stored value, or an empty one, the arrangement made by CreateBars stays. It has to be
// called after the bars have been added and named.
void CMainFrame::LoadBarLayout()
{
    std::vector<BYTE> data;
    if (!AppProfile::GetProfileBinary(AppProfile::kSettingsSection, kBarLayoutEntry, data) || data.empty())
        return;
    // A layout Qt cannot read (another version, damaged bytes) leaves the bars as they are.
    restoreState(QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())),
                 kBarLayoutVersion);
}

// Fetches every text of the frame again after a change of interface language; CreateBars uses it
// too for the first texts. The null checks allow a call at a time when some of the bars do not
// exist yet.
void CMainFrame::RetranslateInterface()
{
    for (auto& [id, action] : m_actions) {
        const QString label = MenuLabel(id);
        // Key-only commands may have no menu text, and an empty label would wipe whatever text the
        // action has.
        if (!label.isEmpty())
            action->setText(label);
        action->setStatusTip(InterfaceText::Prompt(id));
    }
    for (auto& [menu, title] : m_popups)
        menu->setTitle(InterfaceText::PopupTitle(title));
    if (m_xpMenuBar)
        m_xpMenuBar->SetMenu(m_menuRoot); // the titles in the new language
    if (m_mainBar)
        m_mainBar->setWindowTitle(InterfaceText::Get(9507));
    if (m_formatBar)
        m_formatBar->setWindowTitle(InterfaceText::Get(7677));
    if (m_speechBar)
        m_speechBar->setWindowTitle(InterfaceText::Get(10559));
    for (CToolBarXP* bar : {m_mainBar, static_cast<CToolBarXP*>(m_formatBar), m_speechBar}) {
        if (!bar)
            continue;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            TBBUTTON button;
            // The order of the tests matters: button is filled by DefGetButton and holds nothing
            // usable if that call fails. Separators are left out because a tool tip is assigned by
            // command id, which they do not have.
            if (bar->DefGetButton(i, button) && button.idCommand != 0 && !(button.fsStyle & TBSTYLE_SEP))
                bar->SetButtonToolTip(button.idCommand, InterfaceText::ToolTip(static_cast<UINT>(button.idCommand)));
        }
    }
    if (m_statusBar) {
        static const UINT indicators[] = {CStatusBarXP::ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL, ID_INDICATOR_OVR};
        // Setting the indicators again makes the bar take their texts in the new language. Pane 0
        // gets its text afterwards, as it is not one of the indicator texts.
        m_statusBar->SetIndicators(indicators, 5);
        m_statusBar->SetPaneText(0, InterfaceText::Get(57345));
    }
    // The placeholder for an empty list is a translated text, so the popup is filled again here.
    FillRecentFileMenu();
    UpdateActions();
}

// Shows the description of a command in the first status pane while the pointer is on its entry or
// button. Id 0 and a command without a description both bring back text 57345, so the prompt of
// the previous command does not linger.
void CMainFrame::ShowPrompt(UINT id)
{
    if (!m_statusBar)
        return;
    const QString prompt = id ? InterfaceText::Prompt(id) : QString();
    m_statusBar->SetPaneText(0, prompt.isEmpty() ? InterfaceText::Get(57345) : prompt);
}

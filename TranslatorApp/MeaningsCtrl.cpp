// The meanings control: entry writing through the dictionary lookup, result
// hit testing, clicks that pick a meaning, cursor and focus behaviour.
#include "MeaningsCtrl.h"

#include "CodePage.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "WyrazyCtrl.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <cstring>
#include <memory>

namespace {

// Bits of dwEffects that CharFormatToQt tests; any other bit in the mask is ignored.
constexpr DWORD kEffectBold = 0x1;
constexpr DWORD kEffectItalic = 0x2;
constexpr DWORD kEffectUnderline = 0x4;
constexpr DWORD kEffectStrikeOut = 0x8;
constexpr DWORD kEffectAutoColor = 0x40000000;

}  // namespace

// Translates a dictionary character format to Qt's. A property the source leaves open, such as an
// empty face name or a height of zero, is not set, so Qt falls back to the default for it.
QTextCharFormat CharFormatToQt(const CDictCharFormat& format)
{
    QTextCharFormat f;
    // The bounded length covers a face name that fills the whole array without a terminating zero.
    const size_t faceLength = strnlen(format.szFaceName, sizeof(format.szFaceName));
    if (faceLength > 0)
        f.setFontFamilies(QStringList{WordTextToQt(CString(std::string(format.szFaceName, faceLength)))});
    // A twip is a twentieth of a point, so a yHeight of 200 gives 10 points.
    if (format.yHeight > 0)
        f.setFontPointSize(format.yHeight / 20.0);  // twips
    f.setFontWeight((format.dwEffects & kEffectBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.dwEffects & kEffectItalic);
    f.setFontUnderline(format.dwEffects & kEffectUnderline);
    f.setFontStrikeOut(format.dwEffects & kEffectStrikeOut);
    // With the automatic colour flag the foreground stays unset and the text takes the palette's
    // text colour.
    if (!(format.dwEffects & kEffectAutoColor))
        f.setForeground(ColorFromRef(format.crTextColor));
    return f;
}

CMeaningsCtrl::CMeaningsCtrl(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events arrive only while a button is held, and the pointer shape set
    // in mouseMoveEvent would not follow a plain hover.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Zero means no block limit. A limit would drop blocks from the top and shift the character
    // positions stored in the results.
    document()->setMaximumBlockCount(0);
}

CMeaningsCtrl::~CMeaningsCtrl() = default;

// An explicitly set owner wins; otherwise the direct parent serves if it implements
// CMeaningsOwner. The result may be null, so callers check it.
CMeaningsOwner* CMeaningsCtrl::Owner() const
{
    if (m_owner)
        return m_owner;
    return dynamic_cast<CMeaningsOwner*>(parentWidget());
}

// Without application settings the formats keep their present values.
void CMeaningsCtrl::LoadFonts()
{
    CAppSettings* settings = GetAppSettings();
    if (!settings)
        return;
    settings->LoadDictionaryFonts();
    m_fontContext = settings->m_fontContext;
    m_fontPhonetic = settings->m_fontPhonetic;
    m_fontTranslation = settings->m_fontTranslation;
    m_fontWord = settings->m_fontWord;
    m_fontPart = settings->m_fontPart;
}

CString CMeaningsCtrl::GetSourcePhraseText(int sourcePhraseId, bool englishToPolish)
{
    CLanguageModule* module = GetSourceLanguageModule();
    CPhraseDatabase* phrases = module ? module->GetPhrasesDatabase() : nullptr;
    if (!phrases)
        return CString();
    // Only the low 20 bits of the id select the phrase, so 0x300005 looks up phrase 5. The
    // returned tree is owned and freed here.
    std::unique_ptr<CParseTree> tree(phrases->GetPhraseTree(sourcePhraseId & 0xFFFFF));
    if (!tree)
        return CString();
    return FormatPhraseTree(tree.get(), englishToPolish);
}

// Rebuilds the whole control. The word takes precedence; the phrase id supplies the query only
// when the word is empty. If both yield nothing, the control ends up blank with no results.
// Pointers to earlier results are invalid after this call.
void CMeaningsCtrl::ShowMeanings(const CString& word, BOOL englishToPolish, int sourcePhraseId)
{
    // An edition's lookup sets the direction of its own language modules.
    if (!m_lookup) {
        if (englishToPolish)
            SetLanguageDirection(kEnglishLanguageId, kPolishLanguageId);
        else
            SetLanguageDirection(kPolishLanguageId, kEnglishLanguageId);
    }
    // Painting is held back while the entry is written piece by piece, and must be enabled again
    // before the final update.
    setUpdatesEnabled(false);
    QTextEdit::clear();
    SetSelectionFormat(m_fontWord);
    m_results.clear();
    CString query = word;
    if (sourcePhraseId != 0 && query.IsEmpty())
        query = GetSourcePhraseText(sourcePhraseId, englishToPolish != FALSE);
    if (!query.IsEmpty() && m_lookup) {
        m_results = m_lookup->WriteMeanings(*this, query, englishToPolish != FALSE);
    } else if (!query.IsEmpty()) {
        CDictionaryLookup lookup(query, englishToPolish != FALSE);
        // User dictionary results have to be added before the search and the writing, so that they
        // are part of what is written.
        if (g_UserDictionariesOn)
            lookup.AddUserDictionaryResults();
        lookup.Search();
        lookup.WriteResults(*this);
        m_results = lookup.GetResults();
    }
    SelectRange(0, 0);
    verticalScrollBar()->setValue(0);
    setUpdatesEnabled(true);
    viewport()->update();
}

void CMeaningsCtrl::SelectRange(int start, int end)
{
    QTextCursor cursor(document());
    // characterCount includes the closing paragraph separator, so "abc" counts 4 and the last
    // valid position is 3. SelectRange(2, 10) then selects 2 to 3, and negative values become 0.
    const int last = std::max(document()->characterCount() - 1, 0);
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CMeaningsCtrl::GetSelection(int& start, int& end) const
{
    const QTextCursor cursor = textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

void CMeaningsCtrl::SetSelectionFormat(const CDictCharFormat& format)
{
    QTextCursor cursor = textCursor();
    const QTextCharFormat f = CharFormatToQt(format);
    if (cursor.hasSelection())
        cursor.mergeCharFormat(f);
    else
        cursor.setCharFormat(f);
    // textCursor() returned a copy, so the change has to be handed back. The current format is set
    // after that, and ReplaceSelection reads it for the text it inserts next.
    setTextCursor(cursor);
    setCurrentCharFormat(f);
}

void CMeaningsCtrl::ReplaceSelection(const CString& text)
{
    QTextCursor cursor = textCursor();
    QString s = WordTextToQt(text);
    // One character per line break, as the positions of the results count them.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the pair replacement: done first, it would turn "a\r\nb" into two line breaks
    // and push later positions one too far.
    s.replace(QChar('\r'), QChar('\n'));
    cursor.insertText(s, currentCharFormat());
    setTextCursor(cursor);
}

CString CMeaningsCtrl::GetText() const
{
    return WordTextFromQt(toPlainText());
}

// The first result with the id wins. When none matches, the selection stays as it was and null is
// returned. The pointer refers into m_results, so it lasts only until the results are refilled.
const CLookupResult* CMeaningsCtrl::SelectResultById(int meaningId)
{
    for (const CLookupResult& r : m_results) {
        if (r.targetId == meaningId) {
            SelectRange(r.start, r.end);
            return &r;
        }
    }
    return nullptr;
}

// An empty text is a prefix of everything and therefore selects the first result, if there is one.
const CLookupResult* CMeaningsCtrl::SelectResultByPrefix(const CString& text)
{
    for (const CLookupResult& r : m_results) {
        if (r.translation.str().starts_with(text.str())) {
            SelectRange(r.start, r.end);
            return &r;
        }
    }
    return nullptr;
}

const CLookupResult* CMeaningsCtrl::HitTestCharacter(int index) const
{
    // Both ends count as hits, because a cursor position lies between characters: for a result
    // from 4 to 9, a point on the right half of its last letter gives 9. Where two results share a
    // boundary, the earlier one is taken.
    for (const CLookupResult& r : m_results)
        if (r.start <= index && index <= r.end)
            return &r;
    return nullptr;
}

const CLookupResult* CMeaningsCtrl::HitTest(QPoint point) const
{
    if (document()->isEmpty())
        return nullptr;
    // Only a point on the text itself hits a character (not the empty space after it).
    const QTextCursor cursor = cursorForPosition(point);
    // cursorForPosition returns the nearest position even for a point below the last line, so the
    // caret's height decides, with one pixel of tolerance. A caret from 10 to 25 accepts y from 9
    // to 26.
    const QRect caret = cursorRect(cursor);
    if (point.y() < caret.top() - 1 || point.y() > caret.bottom() + 1)
        return nullptr;
    return HitTestCharacter(cursor.position());
}

CString CMeaningsCtrl::GetPartOfSpeechText(int partOfSpeech, BOOL englishToPolish) const
{
    return GetLookupServices()->GetPartOfSpeechAbbrev(partOfSpeech,
                                                      englishToPolish ? kEnglishLanguageId : kPolishLanguageId);
}

void CMeaningsCtrl::SetSelectionCharset(int)
{
    // Qt text carries Unicode; there is no per-range character set to change.
}

void CMeaningsCtrl::ScrollLineDown()
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CMeaningsCtrl::ScrollLineUp()
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void CMeaningsCtrl::HandleClick(QPoint point)
{
    CMeaningsOwner* owner = Owner();
    if (const CLookupResult* r = HitTest(point)) {
        const CLookupResult result = *r;  // the owner may refill the results
        SelectRange(result.start, result.end);
        if (owner)
            owner->ChooseMeaning(result.targetId, result.translation);
    } else if (owner) {
        // A click that hits no result reports meaning id 0 with an empty text.
        owner->FillForms(0, CString());
    }
}

int CMeaningsCtrl::CursorAt(QPoint point) const
{
    return HitTest(point) ? kCursorWordPointer : 0;
}

// The base handler goes first because it moves the caret; run afterwards, it would undo the
// selection HandleClick makes.
void CMeaningsCtrl::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        HandleClick(event->position().toPoint());
}

void CMeaningsCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        HandleClick(event->position().toPoint());
}

void CMeaningsCtrl::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click selects no word.
}

void CMeaningsCtrl::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    // Set after the base handler, which may choose a pointer shape of its own.
    viewport()->setCursor(CursorAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void CMeaningsCtrl::focusInEvent(QFocusEvent*)
{
    // The control never keeps the focus.
    focusNextChild();
}

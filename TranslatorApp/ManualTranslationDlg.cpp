// The manual translation dialog: word lists of a sentence and its neighbours,
// meanings and forms of the pointed word, corrections written at once into the
// translation pane and paragraph model through the child frame.
#include "ManualTranslationDlg.h"

#include "DictToolBar.h"

#include "EngineUtils.h"
#include "InterfaceStrings.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "TranslationPipeline.h"
#include "TranslatorBase.h"
#include "UserDataManager.h"
#include "UserDictionaryManager.h"
#include "UserDictEntry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {

const char* const kCaption = "Edycja zdania w trybie ręcznym";
const char* const kHint =
    "Zaznacz myszką wyraz, aby zobaczyć jego możliwe tłumaczenia. Kliknij na nim, aby zmienić tłumaczenie.";

// A rectangle with exclusive right and bottom edges, as the layout cuts it.
struct Box {
    // The fields start at zero, so a default Box is empty. Width and height are plain differences
    // with no plus one, because r and b lie just outside the box.
    int l = 0, t = 0, r = 0, b = 0;
    int W() const { return r - l; }
    int H() const { return b - t; }
    // Nothing is clamped here: a box narrower than twice the margin comes out with a negative
    // width or height. Box{0, 0, 50, 30} shrunk by 5 becomes {5, 5, 45, 25}, which is 40 by 20.
    Box Shrunk(int m) const { return Box{l + m, t + m, r - m, b - m}; }
    // A negative size is turned into zero, so a very small dialog gives its controls empty
    // rectangles instead of inverted ones.
    QRect ToQt() const { return QRect(l, t, std::max(W(), 0), std::max(H(), 0)); }
};

enum class Edge { Left, Right, Top, Bottom };

// A null window is accepted on purpose. Dock and Place are called with nullptr where only the
// rectangle is wanted, and an unchanged geometry is not set again.
void MoveWindowIfChanged(QWidget* w, const QRect& r)
{
    if (w && w->geometry() != r)
        w->setGeometry(r);
}

// Places a window in a rectangle shrunk by the margin, within the maximum
// size and centred; returns the rectangle used.
Box Place(const Box& cell, int margin, QWidget* w, int maxW = INT_MAX, int maxH = INT_MAX)
{
    // The margin is taken off first, then each direction is cut to its maximum on its own. A flag
    // cell of 25 by 25 with the limits 23 by 15 has 2 and 10 pixels to spare, so the flag starts 1
    // pixel in and 5 pixels down. With an odd surplus the extra pixel falls to the right or the
    // bottom.
    Box r = cell.Shrunk(margin);
    if (r.W() > maxW) {
        const int extra = r.W() - maxW;
        r.l += extra / 2;
        r.r = r.l + maxW;
    }
    if (r.H() > maxH) {
        const int extra = r.H() - maxH;
        r.t += extra / 2;
        r.b = r.t + maxH;
    }
    MoveWindowIfChanged(w, r.ToQt());
    return r;
}

// Cuts a strip of size pixels (or percent of the area) off an edge and places
// the window in it.
Box Dock(Box& area, Edge edge, int size, bool percent, int margin, QWidget* w, int maxW = INT_MAX,
         int maxH = INT_MAX)
{
    // The area is both input and output: it loses the full strip, while the margin shrinks only
    // the rectangle given to the window and returned. Successive calls therefore depend on their
    // order, and the returned box can be cut up further.
    Box strip = area;
    switch (edge) {
    case Edge::Left:
        // The percentage refers to what is left of the area at this moment, not to the dialog, and
        // is rounded down. 55 percent of 640 pixels gives a strip of 352 and leaves 288.
        if (percent) size = area.W() * size / 100;
        strip.r = area.l + size;
        area.l = strip.r;
        break;
    case Edge::Right:
        if (percent) size = area.W() * size / 100;
        strip.l = area.r - size;
        area.r = strip.l;
        break;
    case Edge::Top:
        if (percent) size = area.H() * size / 100;
        strip.b = area.t + size;
        area.t = strip.b;
        break;
    case Edge::Bottom:
        if (percent) size = area.H() * size / 100;
        strip.t = area.b - size;
        area.b = strip.t;
        break;
    }
    return Place(strip, margin, w, maxW, maxH);
}

// The id becomes the object name, which is how GetButton finds the button later. The parent owns
// the button.
QPushButton* MakeButton(QWidget* parent, int id, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(id));
    // Inside a QDialog push buttons are auto-default, so Enter would click one of them. That is
    // switched off because the main dialog handles Enter itself in keyPressEvent.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The piece of a pane text for a range given relative to the text's start,
// bounded by the text.
CString CutRange(const CString& text, int start, int end)
{
    // The start is bounded first, and the end is then bounded between that start and the text
    // length, so the length given to Mid cannot be negative. With a text of 10 characters the
    // range 8 to 5 gives an empty piece, and so does 12 to 15.
    start = std::clamp(start, 0, text.GetLength());
    end = std::clamp(end, start, text.GetLength());
    return text.Mid(start, end - start);
}

CString UpperFirst(const CString& text)
{
    // An empty text goes back as it is; otherwise one character is converted and the rest is
    // joined on unchanged, so "dOM" becomes "DOM" and not "Dom".
    if (text.IsEmpty())
        return text;
    CString first = text.Left(1);
    first.MakeUpper();
    return first + text.Mid(1);
}

CString LowerFirst(const CString& text)
{
    if (text.IsEmpty())
        return text;
    CString first = text.Left(1);
    first.MakeLower();
    return first + text.Mid(1);
}

// The text is taken by value, so the conversion works on the function's own copy and the caller's
// string keeps its case.
CString UpperAll(CString text)
{
    text.MakeUpper();
    return text;
}

}  // namespace

// A single function-local object serves every instance of the dialog, so the position outlives a
// closed dialog for as long as the program runs. InitDialog reads it and fills in fields that are
// still -1; SavePlacement writes it.
CManualTranslationDlg::Placement& CManualTranslationDlg::GetPlacement()
{
    static Placement placement;
    return placement;
}

const char* CManualTranslationDlg::HintText()
{
    return kHint;
}

// A small modal prompt for one piece of text. The font is used for the edit field only, so that
// typed text looks as it does in the main dialog. All the widgets and the inner row layout end up
// owned by this dialog through Qt parenting.
CAddWordDlg::CAddWordDlg(QWidget* parent, const QFont& font) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dodaj wyraz"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("933"));
    m_edit->setFont(font);
    auto* ok = MakeButton(this, 1, "&OK");
    auto* cancel = MakeButton(this, 2, "&Anuluj");
    // MakeButton clears the default flag, so it is set again here: in this dialog Enter is meant
    // to accept.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->setFocus();
}

CString CAddWordDlg::GetText() const
{
    // The text is read from the live edit field, so it can still be fetched after exec has
    // returned, as long as the dialog object exists.
    return WordTextFromQt(m_edit->text());
}

CManualTranslationDlg::CManualTranslationDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    // The empty paragraph stands in for a neighbour before the first or after the last sentence.
    // Its one zero-length output segment makes AddParagraphWords add an item to the translation
    // list for it too.
    m_emptyParagraph.AddOutputSegment(0, 0, 0, 0, 0, 0, 0, 0, 0, CString(), CString());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setSizeGripEnabled(true);
    setMinimumSize(640, 480);

    // Groups first, so that the controls they frame lie above them.
    m_textGroup = new QGroupBox(QStringLiteral("Tekst"), this);
    m_correctionGroup = new QGroupBox(QStringLiteral("Korekta"), this);
    m_wordGroup = new QGroupBox(QStringLiteral("Korekta wybranego wyrazu"), this);
    m_textGroup->setObjectName(QString::number(IDC_TEXT_GROUP));
    m_correctionGroup->setObjectName(QString::number(IDC_CORRECTION_GROUP));
    m_wordGroup->setObjectName(QString::number(IDC_WORD_GROUP));
    m_meaningsLabel = new QLabel(QStringLiteral("Znaczenia"), this);
    m_formsLabel = new QLabel(QStringLiteral("Formy"), this);
    m_meaningsLabel->setObjectName(QString::number(IDC_MEANINGS_LABEL));
    m_formsLabel->setObjectName(QString::number(IDC_FORMS_LABEL));

    m_sourceList = new CWyrazyCtrl(this);
    m_translationList = new CWyrazyCtrl(this);
    m_forms = new CFlexFormsCtrl(this);
    m_meanings = new CMeaningsCtrl(this);
    m_correction = new QLineEdit(this);
    m_sourceFlag = new QLabel(this);
    m_targetFlag = new QLabel(this);
    m_sourceList->setObjectName(QString::number(IDC_SOURCE_WORDS));
    m_translationList->setObjectName(QString::number(IDC_TRANSLATION_WORDS));
    m_forms->setObjectName(QString::number(IDC_FORMS));
    m_meanings->setObjectName(QString::number(IDC_MEANINGS));
    m_correction->setObjectName(QString::number(IDC_CORRECTION));
    m_sourceFlag->setObjectName(QString::number(IDC_SOURCE_FLAG));
    m_targetFlag->setObjectName(QString::number(IDC_TARGET_FLAG));
    m_sourceList->SetOwner(this);
    m_translationList->SetOwner(this);
    m_forms->SetOwner(this);
    m_meanings->SetOwner(this);

    m_prev = MakeButton(this, IDC_PREV_SENTENCE, "&Poprzednie zdanie");
    m_next = MakeButton(this, IDC_NEXT_SENTENCE, "&Następne zdanie");
    m_close = MakeButton(this, IDC_CLOSE, "&Zamknij");
    m_apply = MakeButton(this, IDC_APPLY, "Z&atwierdź");
    m_delete = MakeButton(this, IDC_DELETE_WORD, "Usuń wyraz");
    m_insertBefore = MakeButton(this, IDC_INSERT_BEFORE, "Wstaw przed...");
    m_insertAfter = MakeButton(this, IDC_INSERT_AFTER, "Wstaw po...");
    connect(m_prev, &QPushButton::clicked, this, [this] { OnPrevSentence(); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnNextSentence(); });
    connect(m_close, &QPushButton::clicked, this, [this] { OnCloseButton(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteWord(); });
    connect(m_insertBefore, &QPushButton::clicked, this, [this] { OnInsertBefore(); });
    connect(m_insertAfter, &QPushButton::clicked, this, [this] { OnInsertAfter(); });

    // The viewport of the meanings pane is listed besides the pane itself, because a Qt scroll
    // area receives wheel events on its viewport. Without it the wheel would bypass eventFilter
    // there.
    for (QWidget* w : {static_cast<QWidget*>(m_sourceList), static_cast<QWidget*>(m_translationList),
                       static_cast<QWidget*>(m_forms), static_cast<QWidget*>(m_meanings),
                       static_cast<QWidget*>(m_meanings->viewport())})
        w->installEventFilter(this);

    // "Arial", 14 pixels, normal weight; Qt text carries its own character set.
    m_dialogFont = QFont(QStringLiteral("Arial"));
    m_dialogFont.setPixelSize(14);
    m_dialogFont.setWeight(QFont::Normal);
}

CManualTranslationDlg::~CManualTranslationDlg() = default;

// The lookup goes by the object name that MakeButton set from the id. The result is null when no
// button has that id.
QPushButton* CManualTranslationDlg::GetButton(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

// Call this before the dialog is first shown: InitDialog picks the flags from the direction the
// child frame reports. The other methods check both pointers for null and then do less.
void CManualTranslationDlg::Attach(CManualMainFrameLink* mainFrame, CManualChildFrameLink* childFrame)
{
    m_mainFrame = mainFrame;
    m_childFrame = childFrame;
}

// With no child frame attached the answer is false, so the dialog behaves as for English to
// Polish.
bool CManualTranslationDlg::IsPolishToEnglish() const
{
    return m_childFrame && m_childFrame->IsPolishToEnglish();
}

void CManualTranslationDlg::showEvent(QShowEvent* event)
{
    // Set-up waits for the first show, when the frames and the paragraph can already be set, and
    // runs once. Later shows keep the state the dialog has.
    if (!m_initialised)
        InitDialog();
    QDialog::showEvent(event);
}

void CManualTranslationDlg::InitDialog()
{
    m_initialised = true;
    const bool polishToEnglish = IsPolishToEnglish();
    m_sourceFlag->setPixmap(LanguageFlagPixmap(polishToEnglish));
    // The argument is the negation of the one above, so the two flags always differ and swap
    // places with the translation direction.
    m_targetFlag->setPixmap(LanguageFlagPixmap(!polishToEnglish));
    EnableWordButtons(false);

    m_correction->setFont(m_dialogFont);
    m_sourceList->setFont(m_dialogFont);
    m_translationList->setFont(m_dialogFont);
    m_forms->setFont(m_dialogFont);

    m_selectedSourceItem = -1;
    m_selectedTranslationItem = -1;
    m_sourceList->m_greyText = true;
    m_sourceList->m_mouseInputOff = true;
    m_translationList->m_draggingAllowed = true;

    Placement& placement = GetPlacement();
    // This size is used only when Qt reports no primary screen, so that the centring below still
    // has something to work with.
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    // The value -1 means that nothing has been stored yet, and each field is tested separately. On
    // a 1920 by 1080 screen a first start gives left (1920 - 640) / 2 = 640 and top (1080 - 480) /
    // 2 = 300.
    if (placement.height == -1)
        placement.height = 480;
    if (placement.width == -1)
        placement.width = 640;
    if (placement.left == -1)
        placement.left = (screen.width() - 640) / 2;
    if (placement.top == -1)
        placement.top = (screen.height() - 480) / 2;
    MoveWindowIfChanged(this, QRect(placement.left, placement.top, placement.width, placement.height));

    setWindowTitle(InterfaceText::Ui(kCaption));
    LayoutControls();
    UpdateControls();

    m_meanings->LoadFonts();
    m_meanings->Clear();

    // SetParagraph has computed where the current sentence starts in each list. The lists begin
    // with the words of the previous sentence, so they have to be scrolled past those.
    m_translationList->m_pendingScrollTarget = m_firstTranslationItem;
    m_sourceList->m_pendingScrollTarget = m_firstSourceItem;
    // Selecting index -1 puts the dialog in its resting state: no selection, word buttons off, the
    // hint in the meanings pane.
    OnWordSelected(-1, m_translationList);
    // Maximising comes last, after the normal rectangle has been set, so that restoring the window
    // returns to that rectangle and SavePlacement can read it.
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Loads one sentence with its neighbours and rebuilds both word lists from the model. It is also
// called with the same index after a word is deleted, inserted or moved. A null list or an index
// out of range leaves everything as it was. The selection is not touched, so callers reset it and
// select again afterwards.
void CManualTranslationDlg::SetParagraph(CParagraphList* list, int index)
{
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return;
    auto translateIfNeeded = [&](int i) {
        // Both neighbours are shown around the sentence, so they need a translation first. Index
        // -1 and an index past the end simply drop out at the range test.
        if (i >= 0 && i < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(i)]->m_state == -1 &&
            m_mainFrame)
            m_mainFrame->TranslateParagraph(i, false);
    };
    translateIfNeeded(index - 1);
    translateIfNeeded(index + 1);
    m_paragraphs = list;
    m_paragraphIndex = index;
    m_paragraph = (*list)[static_cast<size_t>(index)];
    m_sourceList->RemoveAll();
    m_translationList->RemoveAll();
    const int mode = m_childFrame ? m_childFrame->GetMode() : 0;
    if (m_paragraph->m_state == -1) {
        if (m_mainFrame)
            m_mainFrame->TranslateParagraph(index, false);
        // The state is written after the translation call, so the mode of the child frame is what
        // finally stands there, whatever that call has set.
        m_paragraph->m_state = mode;
    }
    if (mode == 1)
        m_paragraph->m_state = 1;
    // The order of the three calls fixes the numbering. The counts taken after the previous
    // sentence are the indices of the current sentence's first items. In the translation list
    // every output segment gets exactly one item, so item index minus m_firstTranslationItem is
    // the segment index.
    AddParagraphWords(index - 1, CWordItem::flagNeighbour);
    m_firstSourceItem = m_sourceList->GetCount();
    m_firstTranslationItem = m_translationList->GetCount();
    AddParagraphWords(index, 0);
    AddParagraphWords(index + 1, CWordItem::flagNeighbour);
    // Before the first show this is skipped, since InitDialog calls UpdateControls itself.
    if (isVisible())
        UpdateControls();
}

// Appends the words of one paragraph to the end of both lists, and the flags go to each item
// added. It never clears a list, so the caller must empty them first and keep to the order
// previous, current, next.
void CManualTranslationDlg::AddParagraphWords(int index, int flags)
{
    const bool inside = m_paragraphs && index >= 0 && index < static_cast<int>(m_paragraphs->size());
    CParagraph* p = inside ? (*m_paragraphs)[static_cast<size_t>(index)] : &m_emptyParagraph;
    auto clean = [](CString w) {
        // Line breaks stay in the words only when g_NewLineBreak is set. A text that is empty
        // afterwards becomes a single blank, so the item still has a width; SelectNextWord passes
        // over such one-character items.
        if (!g_NewLineBreak) {
            w.Remove('\r');
            w.Remove('\n');
        }
        w.Replace('\t', ' ');
        if (w.IsEmpty())
            w = " ";
        return w;
    };
    // A word's item carries the blanks after it (up to the next word), so that
    // the sentence reads with its spaces.
    auto withBlanks = [](const CString& text, int end, int limit) {
        // The limit is where the next word begins, so no character is given to two items. In "Ala
        // ma" the word ending at 3 with the limit 5 is extended to 5.
        while (end < text.GetLength() && end < limit && (text[end] == ' ' || text[end] == '\t'))
            ++end;
        return end;
    };
    // The blank between two sentences belongs to neither: the last word of a
    // sentence gets one.
    auto endWithBlank = [](CWyrazyCtrl* list, int firstAdded) {
        // The count from before the additions shows whether this call added anything. If it did
        // not, the last item belongs to another sentence and must stay as it is.
        CWordItem* last = list->GetCount() > firstAdded ? list->GetItem(list->GetLastIndex()) : nullptr;
        if (last && !last->text.IsEmpty() && last->text.Right(1) != " " && last->text.Right(1) != "\n")
            last->text += " ";
    };
    const int firstTranslation = m_translationList->GetCount();
    const int firstSource = m_sourceList->GetCount();
    const CString T = m_childFrame ? m_childFrame->GetTranslationText(p->m_translationStart, p->m_translationEnd)
                                   : CString();
    for (size_t k = 0; k < p->m_outputSegments.size(); ++k) {
        const CTextSegment* s = p->m_outputSegments[k];
        // Segments hold positions in the whole pane text, while T starts at the paragraph. With a
        // paragraph starting at 100, a segment from 104 to 107 is cut from T at 4 to 7.
        const int start = s->m_translationStart - p->m_translationStart;
        const int next = k + 1 < p->m_outputSegments.size()
                             ? p->m_outputSegments[k + 1]->m_translationStart - p->m_translationStart
                             : T.GetLength();
        const CString w = CutRange(T, start, withBlanks(T, s->m_translationEnd - p->m_translationStart, next));
        m_translationList->AddItem(clean(w), p->m_outputSegments[k], flags);
    }
    const CString S = m_childFrame ? m_childFrame->GetSourceText(p->m_sourceStart, p->m_sourceEnd) : CString();
    const size_t count = p->m_sourceWords.size();
    for (size_t k = 0; k < count; ++k) {
        const CTextSegment* word = p->m_sourceWords[k];
        if (k + 1 < count && p->m_sourceWords[k + 1]->m_sourceStart == word->m_sourceStart &&
            p->m_sourceWords[k + 1]->m_sourceEnd == word->m_sourceEnd)
            continue;  // one item per range: the last of equal ranges
        int next = S.GetLength();
        // Source words may overlap, so the next one in the vector need not start after this one.
        // The loop looks for the first word that starts at or after this word's end: for the range
        // 0 to 5 followed by 0 to 2, 3 to 5 and 6 to 9 the limit is 6. With no such word the
        // text's end is the limit.
        for (size_t j = k + 1; j < count; ++j)
            if (p->m_sourceWords[j]->m_sourceStart >= word->m_sourceEnd) {
                next = p->m_sourceWords[j]->m_sourceStart - p->m_sourceStart;
                break;
            }
        const CString w = CutRange(S, word->m_sourceStart - p->m_sourceStart,
                                   withBlanks(S, word->m_sourceEnd - p->m_sourceStart, next));
        // The item keeps the segment pointer besides its text. FindSourceWordItem and
        // FindTranslationWordItem later compare these pointers to get from one list to the other.
        m_sourceList->AddItem(clean(w), p->m_sourceWords[k], flags);
    }
    endWithBlank(m_translationList, firstTranslation);
    endWithBlank(m_sourceList, firstSource);
}

void CManualTranslationDlg::NoteWordCase(int index, CWyrazyCtrl* list)
{
    // Both flags are cleared first, so a source word, a missing item or an empty one leaves them
    // false. FillForms and SetCorrectionText use them to give replacements the case of the word
    // they replace.
    m_firstCapital = false;
    m_allCapitals = false;
    if (list != m_translationList)
        return;
    const CWordItem* item = list->GetItem(index);
    if (!item || item->text.IsEmpty())
        return;
    const CString& w = item->text;
    // A character counts as a capital when upper-casing does not change it. "Dom " sets only the
    // first flag, because the loop below stops at "o"; "DOM " sets both, since the trailing blank
    // does not change either.
    m_firstCapital = UpperFirst(w.Left(1)) == w.Left(1);
    m_allCapitals = true;
    for (int i = 0; i < w.GetLength(); ++i) {
        if (w[i] != ToUpperChar(w[i])) {
            m_allCapitals = false;
            break;
        }
    }
}

// Callers pass an item index minus m_firstTranslationItem. Items of the previous sentence then
// give a negative number and those of the next one a number past the end, so null means that the
// item is not in the current sentence.
CTextSegment* CManualTranslationDlg::OutputSegment(int k) const
{
    if (!m_paragraph || k < 0 || k >= static_cast<int>(m_paragraph->m_outputSegments.size()))
        return nullptr;
    return m_paragraph->m_outputSegments[static_cast<size_t>(k)];
}

// Goes from a translated word to the source item it came from: item to output segment, segment to
// source position, position to source word, and then to the list item holding that word. Null is a
// normal result, and callers must test for it.
CWordItem* CManualTranslationDlg::FindSourceWordItem(int translationItem)
{
    CTextSegment* seg = OutputSegment(translationItem - m_firstTranslationItem);
    if (!seg)
        return nullptr;
    CTextSegment* q = nullptr;
    // A segment with an empty source range has no source word to look for, unless its source kind
    // is 1.
    if (seg->GetSourceKind() == 1 || seg->m_sourceStart != seg->m_sourceEnd)
        q = m_paragraph->FindSourceWordAt(seg->m_sourceStart);
    if (!q)
        return nullptr;
    for (int i = m_firstSourceItem; i < m_sourceList->GetCount(); ++i)
        if (m_sourceList->GetItem(i)->data == q)
            return m_sourceList->GetItem(i);
    return nullptr;
}

CWordItem* CManualTranslationDlg::FindTranslationWordItem(int sourceItem)
{
    const int k = sourceItem - m_firstSourceItem;
    if (!m_paragraph || k < 0 || k >= static_cast<int>(m_paragraph->m_sourceWords.size()))
        return nullptr;
    // The way back goes through the source position: the output segment belonging to the start of
    // the source word is looked up, and then the translation item that holds this segment.
    CTextSegment* q = m_paragraph->FindOutputSegmentAtSource(m_paragraph->m_sourceWords[static_cast<size_t>(k)]->m_sourceStart);
    if (!q)
        return nullptr;
    for (int i = m_firstTranslationItem; i < m_translationList->GetCount(); ++i)
        if (m_translationList->GetItem(i)->data == q)
            return m_translationList->GetItem(i);
    return nullptr;
}

// While nothing is selected, pointing at a translated word previews it. Once a word is selected,
// hovering only moves the mark, so the meanings and the correction being edited stay with the
// selected word. An index outside the list means that the pointer is on no word.
int CManualTranslationDlg::OnWordHover(int index, CWyrazyCtrl* list)
{
    const bool inside = index >= 0 && index < list->GetCount();
    const int selected = list == m_translationList ? m_selectedTranslationItem : m_selectedSourceItem;
    if (inside && selected < 0) {
        if (list == m_translationList)
            Preview(index);
        return 0;
    }
    m_sourceList->ClearMarks();
    m_translationList->ClearMarks();
    m_sourceList->update();
    m_translationList->update();
    // With no selection and no word pointed at there is nothing to describe, so the hint takes the
    // place of the meanings, and the forms and the correction are emptied.
    if (m_selectedTranslationItem < 0) {
        m_meanings->Clear();
        m_meanings->setPlainText(InterfaceText::Ui(kHint));
        m_forms->RemoveAll();
        m_forms->update();
        SetCorrectionText(CString());
    }
    if (list == m_translationList && inside) {
        m_translationList->MarkItem(index);
        m_translationList->update();
    }
    return 0;
}

void CManualTranslationDlg::Preview(int index)
{
    // The case flags have to be set before anything is filled in, because SelectMeaning leads to
    // FillForms and SetCorrectionText, which both read them.
    NoteWordCase(index, m_translationList);
    m_sourceList->ClearMarks();
    m_translationList->ClearMarks();
    m_sourceList->update();
    m_translationList->update();
    m_meanings->Clear();
    m_forms->RemoveAll();
    m_forms->update();
    CWordItem* item = m_translationList->GetItem(index);
    if (!item)
        return;
    // An inactive item gets no mark and no meanings; only the correction field is emptied.
    if (item->IsInactive()) {
        SelectMeaning(0, CString());
        return;
    }
    m_translationList->MarkItem(index);
    CTextSegment* seg = OutputSegment(index - m_firstTranslationItem);
    if (!seg)
        return;
    const CString text = m_childFrame ? m_childFrame->GetTranslationText(m_paragraph->m_translationStart,
                                                                         m_paragraph->m_translationEnd)
                                      : CString();
    // The word is cut from the pane text by its exact range. The item's own text would bring along
    // the trailing blanks added for display.
    const CString w = CutRange(text, seg->m_translationStart - m_paragraph->m_translationStart,
                               seg->m_translationEnd - m_paragraph->m_translationStart);
    const BOOL englishToPolish = !IsPolishToEnglish();
    if (CWordItem* src = FindSourceWordItem(index)) {
        m_sourceList->MarkItem(src->index);
        m_sourceList->update();
        m_forms->RemoveAll();
        m_forms->update();
        CString q = src->text;
        // Source items carry the blanks that follow the word, and these must not become part of
        // the dictionary query.
        q.Trim(" \t");
        m_meanings->ShowMeanings(q, englishToPolish, 0);
        SelectMeaning(seg->m_targetWordId, w);
    } else {
        // A segment without a source item may still come from a phrase. Source kind 2 is looked up
        // by its phrase id with an empty word; for other kinds the meanings stay empty.
        if (seg->GetSourceKind() == 2)
            m_meanings->ShowMeanings(CString(), englishToPolish, seg->m_sourcePhraseId);
        else
            m_meanings->Clear();
        SelectMeaning(0, w);
    }
}

int CManualTranslationDlg::OnWordSelected(int index, CWyrazyCtrl* list)
{
    // The old selection is dropped before the hover call. OnWordHover previews a word only while
    // nothing is selected, so with the order reversed the panes would keep showing the previous
    // word.
    m_selectedSourceItem = -1;
    m_selectedTranslationItem = -1;
    OnWordHover(index, list);
    if (list == m_translationList) {
        m_sourceList->ClearSelection();
        m_translationList->ClearSelection();
        CWordItem* item = m_translationList->GetItem(index);
        // The selection is recorded only for an active item. Index -1 or an inactive item
        // therefore ends with nothing selected and the word buttons disabled.
        if (item && !item->IsInactive()) {
            m_translationList->SelectItem(index);
            m_selectedTranslationItem = index;
            if (CWordItem* src = FindSourceWordItem(index)) {
                m_sourceList->SelectItem(src->index);
                m_selectedSourceItem = src->index;
            }
        }
        EnableWordButtons(m_selectedTranslationItem >= 0);
    } else {
        EnableWordButtons(false);
    }
    m_sourceList->update();
    m_translationList->update();
    // Clearing the selection with -1 leaves the scroll position alone.
    if (index >= 0) {
        m_sourceList->EnsureSelectionVisible();
        m_translationList->EnsureSelectionVisible();
    }
    return 0;
}

void CManualTranslationDlg::SelectMeaning(int meaningId, const CString& text)
{
    // The forms are filled only if the meanings pane has a result with this id. The correction
    // text is set in either case, so a word unknown to the dictionary can still be edited.
    if (const CLookupResult* r = m_meanings->SelectResultById(meaningId))
        FillForms(r->targetId, text);
    SetCorrectionText(text);
}

int CManualTranslationDlg::GetLexemeForms(int meaningId, CStringArray& texts)
{
    CTranslatorBase* translator = m_mainFrame ? m_mainFrame->GetTranslator(!IsPolishToEnglish()) : nullptr;
    // A missing translator counts as no forms, and FillForms then empties its list.
    return translator ? translator->GetLexemeWords(meaningId, texts) : 0;
}

// Both output values are written only when the entry is found; on false the caller's variables
// keep what they had.
bool CManualTranslationDlg::GetUserEntry(int meaningId, CString& translation, int& targetLexemeId)
{
    CUserDataManager* manager = GetUserDataManager();
    if (!manager)
        return false;
    const CUserDictEntry* entry = manager->GetDictionaries().GetEntry(meaningId);
    if (!entry)
        return false;
    translation = entry->m_translation;
    targetLexemeId = entry->m_targetLexemeId;
    return true;
}

// Builds the list of forms from an id whose bits 20 to 25 tell the kind of entry and whose low 20
// bits hold the number. Depending on the kind, the list is the given text alone, the translation
// of a user entry, or the forms of a lexeme.
void CManualTranslationDlg::FillForms(int meaningId, const CString& text)
{
    int id = meaningId;
    CStringArray texts;
    bool found = false;
    // Both bits set, as in 0x300007 of kind 3, means that there is no lexeme to inflect, so the
    // text is its own single form. Kind 5 is 0x500000, which lacks the bit 0x200000 and so goes on
    // to the other branch.
    if ((id & 0x100000) && (id & 0x200000)) {
        texts.Add(text);
        found = true;
    } else {
        const int lang = IsPolishToEnglish() ? 0x20000000 : 0x10000000;
        if (((id >> 20) & 0x3F) == 5) {
            CString translation;
            int target = 0;
            if (GetUserEntry(id, translation, target) && target != 0) {
                // A user entry linked to a lexeme is shown with that lexeme's forms. The stored id
                // gets the language bit of the current direction before the lookup.
                id = target | lang;
            } else {
                // Without a linked lexeme the entry's own translation is the only form. The zero
                // id keeps the lexeme lookup below from running.
                id = 0;
                texts.Add(translation);
                found = true;
            }
        }
        if (id != 0)
            found = GetLexemeForms(id, texts) > 0;
    }
    for (int i = 0; i < texts.GetSize(); ++i) {
        if (texts[i].IsEmpty())
            continue;
        // The forms take over the case of the pointed word, so picking one at the start of a
        // sentence keeps its capital. For "dom" the first flag gives "Dom", and the second then
        // makes it "DOM".
        if (m_firstCapital)
            texts[i] = UpperFirst(texts[i]);
        if (m_allCapitals)
            texts[i] = UpperAll(texts[i]);
    }
    if (found) {
        m_forms->SetItems(texts, id);
        m_forms->SelectContaining(text);
    } else {
        m_forms->RemoveAll();
    }
    m_forms->update();
}

// Choosing a meaning changes only the forms list and the correction field. The translation itself
// is written when OnApply runs.
void CManualTranslationDlg::ChooseMeaning(int meaningId, const CString& translation)
{
    const CString form = MatchingForm(meaningId, translation);
    FillForms(meaningId, form);
    SetCorrectionText(form);
}

// Tries to keep the grammatical form when the meaning changes: it finds the form code of the word
// now in the sentence and asks the lexicon for the chosen lexeme in that same form. Wherever a
// step fails, the translation passed in is returned unchanged.
CString CManualTranslationDlg::MatchingForm(int meaningId, const CString& translation) const
{
    // Only a lexeme of the lexicon has forms; phrases (kind 3) and user
    // entries (kind 5) keep their text.
    const int kind = (meaningId >> 20) & 0x3F;
    if (kind == 3 || kind == 5 || (meaningId & 0xFFFFF) == 0)
        return translation;
    CTextSegment* seg = GetSelectedSegment();
    if (!seg || !m_childFrame || seg->m_targetWordId == 0)
        return translation;
    // The two modules do not swap with the direction, so for Polish to English the language being
    // written is that of the source module.
    CLanguageModule* target = IsPolishToEnglish() ? GetSourceLanguageModule() : GetTargetLanguageModule();
    CLexicon* lexicon = target ? target->GetLexicon() : nullptr;
    if (!lexicon)
        return translation;
    CString current = m_childFrame->GetTranslationText(seg->m_translationStart, seg->m_translationEnd);
    current.Trim(" \t");
    // The form code of the word the sentence has now, read from the lexicon.
    std::vector<int> lexemes;
    std::vector<int> codes;
    int code = -1;
    // The word is tried as it stands and then with a small first letter, because a capital at the
    // start of a sentence may keep the lexicon from finding it.
    for (const CString& text : {current, LowerFirst(current)}) {
        lexicon->LookupWord(text.GetString(), lexemes, codes, 8);
        // Lexemes and codes run in parallel. One spelling can belong to several lexemes, so only
        // the code of the segment's own lexeme counts, and the first match is kept. Just the low
        // 20 bits are compared, since the bits above do not belong to the number.
        for (size_t i = 0; i < lexemes.size() && i < codes.size() && code < 0; ++i)
            if ((lexemes[i] & 0xFFFFF) == (seg->m_targetWordId & 0xFFFFF))
                code = codes[i];
        if (code >= 0)
            break;
    }
    if (code < 0)
        return translation;
    char buffer[256] = {};
    const char* form = lexicon->GetWord(meaningId & 0xFFFFF, code, buffer, sizeof buffer, false);
    // The form may lie in the local buffer, so it is copied into a CString before the function
    // returns.
    return form && *form ? CString(form) : translation;
}

CString CManualTranslationDlg::CorrectionText() const
{
    return WordTextFromQt(m_correction->text());
}

void CManualTranslationDlg::SetCorrectionText(const CString& text)
{
    // If the field already holds this text, it is left alone, which keeps the cursor position and
    // does not take the focus from another control.
    if (text == CorrectionText())
        return;
    CString t = text;
    if (m_firstCapital && !t.IsEmpty())
        t = UpperFirst(t);
    if (m_allCapitals)
        t = UpperAll(t);
    m_correction->setText(WordTextToQt(t));
    m_correction->setFocus();
}

// Writes the correction into the translation through the child frame and moves on to the next
// word. Together with OnOK this lets the user walk through a sentence by pressing Enter. Nothing
// happens without a selected word or a child frame.
void CManualTranslationDlg::OnApply()
{
    if (m_selectedTranslationItem < 0)
        return;
    CTextSegment* seg = OutputSegment(m_selectedTranslationItem - m_firstTranslationItem);
    if (!seg || !m_childFrame)
        return;
    const CString newText = CorrectionText();
    // The old text is read before the replacement, while the segment's range still covers it.
    const CString oldText = m_childFrame->GetTranslationText(seg->m_translationStart, seg->m_translationEnd);
    m_childFrame->ReplaceSegmentText(seg, m_paragraph, oldText, newText, CTextSegment::choiceTyped);
    // The list is not rebuilt here; the one item gets the new text, with the blank that separates
    // it from its neighbour in the list.
    if (CWordItem* item = m_translationList->GetItem(m_selectedTranslationItem))
        item->text = newText + " ";
    SelectNextWord(m_selectedTranslationItem + 1);
    UpdateControls();
}

void CManualTranslationDlg::SelectNextWord(int from)
{
    int found = -1;
    for (int i = std::max(from, 0); i < m_translationList->GetCount(); ++i) {
        // An item normally includes its trailing blank, so the one-letter word "w " has length 2
        // and is accepted, while a lone blank has length 1 and is passed over. If nothing is
        // found, -1 clears the selection.
        if (m_translationList->GetItem(i)->text.GetLength() > 1) {
            found = i;
            break;
        }
    }
    OnWordSelected(found, m_translationList);
}

CTextSegment* CManualTranslationDlg::GetSelectedSegment() const
{
    if (m_selectedTranslationItem < 0)
        return nullptr;
    return OutputSegment(m_selectedTranslationItem - m_firstTranslationItem);
}

void CManualTranslationDlg::FocusCorrection()
{
    // With no word selected the correction field is disabled and cannot take the focus, so the
    // meanings pane gets it instead.
    if (m_correction->isEnabled())
        m_correction->setFocus();
    else
        m_meanings->setFocus();
}

void CManualTranslationDlg::OnDeleteWord()
{
    if (CTextSegment* seg = GetSelectedSegment(); seg && m_childFrame)
        m_childFrame->RemoveSegment(seg, m_paragraph);
    // The selected indices refer to the list as it was. They are cleared before SetParagraph
    // rebuilds the items without the removed segment.
    m_selectedSourceItem = -1;
    m_selectedTranslationItem = -1;
    SetParagraph(m_paragraphs, m_paragraphIndex);
    OnWordSelected(-1, m_translationList);
    FocusCorrection();
}

// Returns false on cancel and leaves the text untouched, so the caller can tell this from an
// accepted empty entry.
bool CManualTranslationDlg::RunAddWordDialog(CString& text)
{
    CAddWordDlg dialog(this, m_dialogFont);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.GetText();
    return true;
}

void CManualTranslationDlg::InsertWord(bool before)
{
    CTextSegment* seg = GetSelectedSegment();
    if (!seg)
        return;
    CString t;
    if (RunAddWordDialog(t)) {
        t.Replace("  ", " ");
        if (!t.IsEmpty() && m_childFrame) {
            if (before)
                m_childFrame->InsertTypedBefore(seg, m_paragraph, t);
            else
                m_childFrame->InsertTypedAfter(seg, m_paragraph, t);
        }
        // The index is saved because the selection is reset before the lists are rebuilt.
        const int s = m_selectedTranslationItem;
        m_selectedSourceItem = -1;
        m_selectedTranslationItem = -1;
        SetParagraph(m_paragraphs, m_paragraphIndex);
        // The word that was selected stays selected. With word 4 selected, a word inserted before
        // it takes index 4 and pushes the old one to 5; a word inserted after it leaves the old
        // one at 4.
        OnWordSelected(before ? s + 1 : s, m_translationList);
    }
    FocusCorrection();
}

void CManualTranslationDlg::OnInsertBefore()
{
    InsertWord(true);
}

void CManualTranslationDlg::OnInsertAfter()
{
    InsertWord(false);
}

// Handles the end of a drag in the translation list. The low 24 bits of the code hold the target
// item and flag bits above them tell the kind of drop: after an item, outside the list, or
// neither, which just selects the word.
int CManualTranslationDlg::OnWordDropped(int code, int dragged)
{
    const int target = code & 0xFFFFFF;
    CTextSegment* d = OutputSegment(dragged - m_firstTranslationItem);
    if (code & kDropAfterItem) {
        const int k = target - m_firstTranslationItem;
        // A target before the current sentence has no segment of its own, so the word is put in
        // front of the sentence's first segment.
        CTextSegment* anchor = k < 0 ? OutputSegment(0) : OutputSegment(k);
        if (!d || !anchor || !m_childFrame)
            return 0;
        if (k < 0)
            m_childFrame->MoveSegmentBefore(d, anchor, m_paragraph);
        else
            m_childFrame->MoveSegmentAfter(d, anchor, m_paragraph);
        SetParagraph(m_paragraphs, m_paragraphIndex);
        // The new index depends on the direction of the move. Word 7 dropped after word 3 lands at
        // 4. Word 2 dropped after word 5 lands at 5, because the words between move down by one
        // when it leaves its place.
        OnWordSelected(target < dragged ? target + 1 : target, m_translationList);
    } else if (code & kDropOutside) {
        if (!d || !m_childFrame)
            return 0;
        m_childFrame->RemoveSegment(d, m_paragraph);
        SetParagraph(m_paragraphs, m_paragraphIndex);
        OnWordSelected(-1, m_translationList);
    } else {
        OnWordSelected(dragged, m_translationList);
    }
    return 0;
}

void CManualTranslationDlg::GoToSentence(int direction)
{
    // If there is no sentence in that direction, or no main frame, the index stays the same and
    // the current sentence is simply loaded again.
    int j = m_paragraphIndex;
    if (m_mainFrame) {
        if (direction > 0 && m_mainFrame->HasNextSentence(j))
            j = m_mainFrame->FindNextSentence(j);
        else if (direction < 0 && m_mainFrame->HasPrevSentence(j))
            j = m_mainFrame->FindPrevSentence(j);
    }
    for (CWyrazyCtrl* list : {m_sourceList, m_translationList}) {
        list->ClearInactive();
        list->ClearMarks();
        list->ClearSelection();
    }
    m_selectedSourceItem = -1;
    m_selectedTranslationItem = -1;
    SetParagraph(m_paragraphs, j);
    // The scroll targets can be set only after SetParagraph, which computes the first items of the
    // new sentence.
    m_sourceList->m_pendingScrollTarget = m_firstSourceItem;
    m_translationList->m_pendingScrollTarget = m_firstTranslationItem;
    OnWordSelected(-1, m_translationList);
    UpdateControls();
}

void CManualTranslationDlg::OnPrevSentence()
{
    GoToSentence(-1);
    FocusCorrection();
}

void CManualTranslationDlg::OnNextSentence()
{
    GoToSentence(+1);
    FocusCorrection();
}

// Repaints the panes and brings the buttons in line with the current sentence and selection. Call
// it after either of them changes; the previous and next buttons also need a main frame to be
// enabled.
void CManualTranslationDlg::UpdateControls()
{
    m_forms->update();
    m_sourceList->update();
    m_translationList->update();
    m_meanings->viewport()->update();
    m_prev->setEnabled(m_mainFrame && m_mainFrame->HasPrevSentence(m_paragraphIndex));
    m_next->setEnabled(m_mainFrame && m_mainFrame->HasNextSentence(m_paragraphIndex));
    EnableWordButtons(m_selectedTranslationItem >= 0);
}

void CManualTranslationDlg::EnableWordButtons(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_insertBefore), static_cast<QWidget*>(m_delete),
                       static_cast<QWidget*>(m_insertAfter), static_cast<QWidget*>(m_correction),
                       static_cast<QWidget*>(m_apply)})
        w->setEnabled(on);
}

// Keeps the two lists side by side: the first visible word that has a counterpart decides where
// the other list scrolls to. Words without one are passed over, and if none has one, the other
// list stays where it is.
int CManualTranslationDlg::OnWordListScrolled(int, CWyrazyCtrl* list)
{
    const bool fromSource = list == m_sourceList;
    CWyrazyCtrl* other = fromSource ? m_translationList : m_sourceList;
    for (int i = list->GetFirstVisibleItem(); i < list->GetCount(); ++i) {
        CWordItem* counterpart = fromSource ? FindTranslationWordItem(i) : FindSourceWordItem(i);
        if (counterpart) {
            other->m_pendingScrollTarget = counterpart->index;
            other->update();
            break;
        }
    }
    return 0;
}

int CManualTranslationDlg::OnMouseWheel(int delta, QPoint globalPoint)
{
    // Only the sign of the low 16 bits matters: 120 scrolls up and -120 down, by one line whatever
    // the size. Zero counts as up.
    const bool up = static_cast<short>(delta) >= 0;
    // The wheel acts on the control under the pointer, not on the one with the focus, so the
    // rectangles are compared in screen coordinates.
    auto contains = [&](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(globalPoint); };
    if (contains(m_meanings))
        up ? m_meanings->ScrollLineUp() : m_meanings->ScrollLineDown();
    if (contains(m_forms))
        up ? m_forms->ScrollLineUp() : m_forms->ScrollLineDown();
    if (contains(m_sourceList))
        up ? m_sourceList->ScrollLineUp() : m_sourceList->ScrollLineDown();
    if (contains(m_translationList))
        up ? m_translationList->ScrollLineUp() : m_translationList->ScrollLineDown();
    return 0;
}

void CManualTranslationDlg::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(event->angleDelta().y(), event->globalPosition().toPoint());
    // This receives wheel events over the rest of the dialog. Accepting the event keeps it from
    // travelling on to the parent window.
    event->accept();
}

bool CManualTranslationDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog scrolls its lists and the meanings itself, one line a message.
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        OnMouseWheel(wheel->angleDelta().y(), wheel->globalPosition().toPoint());
        // Returning true stops the event here; otherwise the control would also scroll by its own
        // handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Computes all positions from the dialog's current size by cutting strips off the remaining area,
// so the order of the calls is the layout. The button row is cut first, then the correction side
// on the right, and what is left on the left holds the two word lists.
void CManualTranslationDlg::LayoutControls()
{
    Box C{0, 0, width(), height()};
    // At 640 by 480 the strip is 0, 430 to 640, 480 and the box returned is 5, 435 to 635, 475. C
    // keeps the upper 430 pixels.
    Box B = Dock(C, Edge::Bottom, 50, false, 5, nullptr);
    B.l += 5;
    Dock(B, Edge::Left, 145, false, 5, m_prev, 160, 30);
    Dock(B, Edge::Left, 145, false, 5, m_next, 160, 30);
    B.r -= 20;
    Dock(B, Edge::Right, 125, false, 5, m_close, 170, 30);

    Box K = Dock(C, Edge::Right, 55, true, 5, m_correctionGroup);
    // The extra pixels at the top, here and for the other groups, leave room for the title of the
    // group box.
    K.t += 5;
    K = K.Shrunk(10);
    // The strip of 65 is 55 high after its margin, 45 below the title and 25 after the next
    // shrinking, which is just the height allowed for the correction field.
    Box M = Dock(K, Edge::Bottom, 65, false, 5, m_wordGroup);
    M.t += 10;
    M = M.Shrunk(10);
    Dock(M, Edge::Right, 115, false, 0, m_apply);
    M.r -= 10;
    Place(M, 0, m_correction, INT_MAX, 25);
    Box F = Dock(K, Edge::Right, 45, true, 5, nullptr);
    Dock(F, Edge::Top, 20, false, 0, m_formsLabel);
    Place(F, 0, m_forms);
    K = K.Shrunk(5);
    Dock(K, Edge::Top, 20, false, 0, m_meaningsLabel);
    Place(K, 0, m_meanings);

    Place(C, 5, m_textGroup);
    C.t += 10;
    C = C.Shrunk(5);
    // The strip of 56 loses 10 to its margin, leaving 46: the delete button takes the lower 23,
    // and the two insert buttons share the 23 above it half and half.
    Box E = Dock(C, Edge::Bottom, 56, false, 5, nullptr);
    Dock(E, Edge::Bottom, 23, false, 0, m_delete);
    Dock(E, Edge::Right, 50, true, 0, m_insertAfter);
    Place(E, 0, m_insertBefore);
    // The source list gets the upper half of the remaining height and the translation list the
    // lower half, each with a 25 pixel row for its flag on top.
    Box S = Dock(C, Edge::Top, 50, true, 0, nullptr);
    S.l += 5;
    S.r -= 5;
    Box flagCell = Dock(S, Edge::Top, 25, false, 0, nullptr);
    Dock(flagCell, Edge::Left, 25, false, 0, m_sourceFlag, 23, 15);
    Place(S, 0, m_sourceList);
    C.l += 5;
    C.r -= 5;
    flagCell = Dock(C, Edge::Top, 25, false, 0, nullptr);
    Dock(flagCell, Edge::Left, 25, false, 0, m_targetFlag, 23, 15);
    Place(C, 0, m_translationList);

    m_wordGroup->update();
    m_textGroup->update();
    m_correctionGroup->update();
}

void CManualTranslationDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
    update();
}

void CManualTranslationDlg::SavePlacement()
{
    Placement& placement = GetPlacement();
    placement.maximized = isMaximized() ? 1 : 0;
    // A maximised window reports the full screen as its geometry, so its normal rectangle is
    // stored instead, and the maximised state separately. InitDialog restores them in the same
    // way.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    placement.left = normal.left();
    placement.top = normal.top();
    placement.width = normal.width();
    placement.height = normal.height();
}

// Shared by the close button and the window's own close event. The placement is read here while
// the window still has its final geometry.
void CManualTranslationDlg::OnClose()
{
    if (m_childFrame) {
        m_childFrame->UpdateWindow();
        m_childFrame->RepaintPanes();
    }
    SavePlacement();
}

void CManualTranslationDlg::closeEvent(QCloseEvent* event)
{
    OnClose();
    // The base class rejects a visible dialog, which leads through done, so the remaining
    // sentences are translated on this way out too.
    QDialog::closeEvent(event);
}

void CManualTranslationDlg::OnCloseButton()
{
    OnClose();
    done(QDialog::Accepted);
}

// Enter does not close the dialog. It applies the correction if the cursor is in that field, and
// otherwise only moves the focus there.
void CManualTranslationDlg::OnOK()
{
    if (m_correction->hasFocus())
        OnApply();
    FocusCorrection();
}

void CManualTranslationDlg::OnCancel()
{
    reject();
    FocusCorrection();
}

void CManualTranslationDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape are handled completely here and not passed on, because QDialog would use
    // Enter to click a default button. All other keys go to the base class.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        return;
    case Qt::Key_Escape:
        OnCancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Both accepting and rejecting a QDialog end in this method, so the work placed here runs whether
// the user presses the button or Escape.
void CManualTranslationDlg::done(int result)
{
    // Translating comes before the repaint, so that the panes are redrawn with the sentences just
    // added.
    TranslateRemainingSentences();
    if (m_childFrame)
        m_childFrame->RepaintPanes();
    QDialog::done(result);
}

void CManualTranslationDlg::TranslateRemainingSentences()
{
    // The sentences the user did not walk to get the machine translation, so
    // that the result holds every sentence; they stay unreviewed.
    if (!m_mainFrame || !m_paragraphs)
        return;
    // Only sentences still in the untranslated state are handled, so those already translated or
    // corrected by hand keep their text.
    for (size_t i = 0; i < m_paragraphs->size(); ++i)
        if ((*m_paragraphs)[i]->m_state == CParagraph::stateNotTranslated)
            m_mainFrame->TranslateParagraph(static_cast<int>(i), false);
}


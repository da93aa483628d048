// CDictionaryView: the word at a selection, the pane's contents, click choice
// and the three word commands.
#include "DictionaryView.h"

#include "InterfaceStrings.h"
#include "Paragraph.h"
#include "ShellUtils.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Shows the dictionary entry of a word in a pane and lets the user change how that word is
// translated. ShowWordInfo stores the paragraph and segments, writes phrase translations and the
// lookup's entry into the pane, and keeps the result ranges. Mouse events reach OnPaneClick
// through the viewport's event filter; a hit on a range sets the chosen meaning. The toolbar
// commands pass their choice to the host, and Retranslate then drops the segment pointers and has
// the paragraph translated again. ShowWordInfo has to run before a command can act, since it fills
// the context they test.
constexpr int kMaxWordLength = 100;
constexpr int kContextChars = 50;
const char kDelimiters[] = " ~!@#$%^&*()_+|`-=\\[]{};':,./<>?\"\n\r\t";

// The zero test is needed because strchr also finds the string's closing null, which would make a
// null character count as a delimiter.
bool IsDelimiter(char c) { return c != 0 && std::strchr(kDelimiters, c) != nullptr; }

} // namespace

// Trims delimiters off the selection, then widens it to whole words. In "the cat sat" a caret at 5
// moves start back to 4 and end on to 7, giving "cat". In "a (dog) b" the selection 2 to 7 shrinks
// to 3 to 6, giving "dog". Reversed positions are swapped and positions outside the text are
// clamped.
CString FindWordInText(const CString& text, int start, int end) {
    const int length = text.GetLength();
    if (length == 0) return CString();
    start = std::clamp(start, 0, length - 1);
    end = std::clamp(end, 0, length - 1);
    if (end < start) std::swap(start, end);
    while (start < end && IsDelimiter(text[start])) ++start;
    while (end > start && IsDelimiter(text[end - 1])) --end;
    while (start > 0 && !IsDelimiter(text[start - 1])) --start;
    while (end > 0 && end < length && !IsDelimiter(text[end])) ++end;
    // The cut comes after widening and keeps the front part, so a run of 130 characters gives its
    // first 100.
    end = std::min(end, start + kMaxWordLength);
    return text.Mid(start, end - start);
}

// Reads only a window of the control and shifts the positions into it. A selection of 200 to 204
// in a long text reads 150 to 254 and searches at 50 to 54. The direction argument is unused.
CString GetWordAtSelection(const CRichEditCtrl* control, int start, int end, bool) {
    if (!control) return CString();
    const int length = static_cast<int>(control->GetTextLength());
    int from, to;
    if (end - start <= kMaxWordLength) {
        from = std::max(start - kContextChars, 0);
        to = std::min(end + kContextChars, length);
    } else {
        // A selection longer than 100 characters is read without context, since the word is cut to
        // 100 characters anyway.
        from = std::max(start, 0);
        to = std::min(end, length);
    }
    // Catches an empty control and a selection that lies wholly past the end of the text.
    if (to <= from) return CString();
    CString text = control->GetTextRangeRaw(from, to);
    return FindWordInText(text, start - from, end - from);
}

CString GetPhraseViewWordAtSelection(const CRichEditCtrl* control, int start, int end, bool englishToPolish) {
    return GetWordAtSelection(control, start, end, englishToPolish);
}

// Both ends of a range count as inside, so where one result ends at the character on which the
// next starts, the earlier one wins. The pointer refers into the vector and dies when that is
// refilled.
const CLookupResult* HitTestResults(const std::vector<CLookupResult>& results, int character) {
    if (character < 0) return nullptr;
    for (const CLookupResult& r : results)
        if (r.start <= character && character <= r.end) return &r;
    return nullptr;
}

CDictionaryView::CDictionaryView(CDictionaryViewHost* host, QWidget* parent) : QWidget(parent), m_host(host) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new CDictToolBar(this);
    m_toolBar->LoadCommands({ID_DICT_TRANSLATE_THIS_WAY, ID_DICT_DONT_TRANSLATE_HERE, ID_DICT_NEVER_TRANSLATE});
    // The toolbar asks for button states through this handler, so UpdateCommand is the one place
    // that decides them.
    m_toolBar->SetUpdateHandler([this](int id, bool& enabled, bool& checked) { UpdateCommand(id, enabled, checked); });
    connect(m_toolBar, &CToolBarXP::commandClicked, this, [this](int id) {
        if (id == ID_DICT_TRANSLATE_THIS_WAY) OnTranslateThisWay();
        else if (id == ID_DICT_DONT_TRANSLATE_HERE) OnDontTranslateHere();
        else if (id == ID_DICT_NEVER_TRANSLATE) OnNeverTranslate();
        UpdateToolBar();
    });
    m_pane = new CDictRichEdit(this);
    m_pane->LimitText(0xFFFFFF);
    m_pane->SetEventMask(0x20000);
    // Mouse events of a scrolling widget arrive at its viewport, so the filter has to sit there
    // and not on the pane.
    m_pane->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the hand cursor over results
    // would not follow the mouse.
    m_pane->viewport()->setMouseTracking(true);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pane, 1);
    LoadFonts();
    m_pane->Empty();
    // The pane is read-only for the user; ShowWordInfo lifts this while it writes.
    m_pane->SetReadOnly(TRUE);
}

// Called for each new entry too, so fonts changed in the options show at the next lookup. Without
// settings the fonts keep their former values.
void CDictionaryView::LoadFonts() {
    if (CAppSettings* settings = GetAppSettings()) {
        settings->LoadDictionaryFonts();
        m_fontPhonetic = settings->m_fontPhonetic;
        m_fontWord = settings->m_fontWord;
        m_fontPart = settings->m_fontPart;
        m_fontTranslation = settings->m_fontTranslation;
        m_fontContext = settings->m_fontContext;
    }
}

// Drops only the pointers. The word, the results and the chosen meaning stay, but ClicksAllowed
// refuses clicks from here on.
void CDictionaryView::ClearWordContext() {
    m_paragraph = nullptr;
    m_sourceWord = nullptr;
    m_outputSegment = nullptr;
    UpdateToolBar();
}

// A separate flag marks that a choice exists, so the id 0 left by ClearChosenMeaning is not
// mistaken for one.
void CDictionaryView::SetChosenMeaning(int targetId) {
    m_hasChosenMeaning = true;
    m_chosenMeaning = targetId;
}

void CDictionaryView::ClearChosenMeaning() {
    m_hasChosenMeaning = false;
    m_chosenMeaning = 0;
}

// The format is set on the selection before the text replaces it, so the order of the two calls
// matters.
void CDictionaryView::Insert(const CString& text, const CDictCharFormat& format) {
    m_pane->SetSelectionFormat(format);
    m_pane->ReplaceSelection(text);
}

// Rebuilds the pane from nothing. The read-only state and painting are switched off at the start
// and restored at the end, so an early return added in between would leave the pane writable and
// frozen.
void CDictionaryView::ShowWordInfo(CParagraph* paragraph, CTextSegment* sourceWord, CTextSegment* outputSegment,
                                   int selStart, int selEnd, bool useSelection, CRichEditCtrl* sourceEdit,
                                   CRichEditCtrl* translationEdit, bool englishToPolish) {
    LoadFonts();
    m_pane->SetReadOnly(FALSE);
    m_pane->setUpdatesEnabled(false);
    m_pane->Empty();
    m_pane->SetSelectionFormat(m_fontTranslation);
    ClearChosenMeaning();
    // The old ranges refer to text that has just been removed, so they go with it.
    m_results.clear();
    m_paragraph = paragraph;
    m_sourceWord = sourceWord;
    m_outputSegment = outputSegment;
    m_sourceEdit = sourceEdit;
    m_translationEdit = translationEdit;
    m_contextValid = true;

    CLookupServices* services = GetLookupServices();
    // The direction is set before the source and target language ids are asked for below.
    services->SetDirection(englishToPolish);
    if (outputSegment && m_host) {
        const int s = outputSegment->GetSourceKind(), t = outputSegment->GetTargetKind();
        // Both kinds must be nonzero, the source kind must not be 1, and one of the two must be 2.
        // Kinds 2 and 1 pass and show the source phrase; kinds 3 and 2 pass but skip its text;
        // kinds 1 and 2 do not pass.
        if (s != 0 && t != 0 && s != 1 && (s == 2 || t == 2)) {
            const int sourceLanguage = services->GetSourceLanguageId();
            const int phraseIndex = outputSegment->m_sourcePhraseId & kIndexMask;
            if (s == 2) {
                CString text;
                m_host->GetPhraseText(sourceLanguage, phraseIndex, englishToPolish, text);
                Insert(text, m_fontWord);
            }
            Insert("\r\n\r\n", m_fontTranslation);
            // The phrase id is put together again from the bare index, the phrase sub-kind and the
            // source language.
            const int phraseId = phraseIndex | kSubKindPhrase | sourceLanguage;
            std::vector<std::pair<int, int>> targets = m_host->GetPhraseTranslations(phraseId);
            if (!targets.empty()) Insert(Cp1250FromQString(InterfaceText::Ui("fraza")) + "\n", m_fontPart);
            for (size_t i = 0; i < targets.size(); ++i) {
                const int target = targets[i].first;
                // Targets with no index or of another sub-kind have no phrase text to fetch here.
                if ((target & kIndexMask) == 0 || (target & kSubKindMask) != kSubKindPhrase) continue;
                CString text;
                m_host->GetPhraseText(services->GetTargetLanguageId(), target & kIndexMask, !englishToPolish, text);
                Insert(text, m_fontTranslation);
                Insert(i + 1 < targets.size() ? ", \r\n" : "; \r\n\r\n", m_fontTranslation);
            }
        }
    }

    CString word;
    // The source segment takes precedence over the raw selection. With neither, the word stays
    // empty and the lookup still runs on it.
    if (sourceWord) word = GetWordAtSelection(sourceEdit, sourceWord->m_sourceStart, sourceWord->m_sourceEnd, englishToPolish);
    else if (useSelection) word = GetWordAtSelection(sourceEdit, selStart, selEnd, englishToPolish);
    m_word = word;
    m_englishToPolish = englishToPolish;

    CDictionaryLookup lookup(word, englishToPolish);
    CAppSettings* settings = GetAppSettings();
    if (settings && settings->m_userDictionariesOn) lookup.AddUserDictionaryResults();
    lookup.Search().WriteResults(*m_pane);
    // The ranges are compared with character positions in the pane, so they are taken after
    // WriteResults has put the text there.
    m_results = lookup.GetResults();

    m_pane->SetSel(0, 0);
    m_pane->LineScroll(-m_pane->GetFirstVisibleLine());
    m_pane->SetReadOnly(TRUE);
    m_pane->setUpdatesEnabled(true);
    m_pane->update();
    UpdateToolBar();
}

void CDictionaryView::UpdateToolBar() {
    // The update pass of the three buttons: whenever what they act on changes.
    m_toolBar->OnIdleUpdateCmdUI();
}

const CLookupResult* CDictionaryView::HitTestResult(QPoint point) const {
    return HitTestResults(m_results, m_pane->CharFromPos(point));
}

// Choosing a meaning needs both a paragraph and a source word, and a reviewed paragraph is left as
// it is.
bool CDictionaryView::ClicksAllowed() const {
    return m_paragraph && m_sourceWord && m_paragraph->m_state != CParagraph::stateReviewed;
}

// A click that misses still clears the earlier choice. A single click is taken only on a hit, so a
// miss falls through to the pane's own handling; an allowed double click is taken either way.
bool CDictionaryView::OnPaneClick(QPoint point, bool doubleClick) {
    if (!ClicksAllowed()) return false;
    ClearChosenMeaning();
    const CLookupResult* hit = HitTestResult(point);
    if (hit) {
        SetChosenMeaning(hit->targetId);
        m_pane->SetSel(hit->start, hit->end);
    }
    if (doubleClick) {
        // OnTranslateThisWay needs the meaning set above. After it, hit must not be read, because
        // it points into m_results, which ShowWordInfo refills.
        if (hit) OnTranslateThisWay();
        UpdateToolBar();
        return true;
    }
    UpdateToolBar();
    return hit != nullptr;
}

// Looks the paragraph up by address in the host's current list and does nothing if it is no longer
// there.
void CDictionaryView::Retranslate() {
    if (!m_host || !m_paragraph) return;
    std::vector<CParagraph*> paragraphs = m_host->GetParagraphs();
    auto it = std::find(paragraphs.begin(), paragraphs.end(), m_paragraph);
    if (it == paragraphs.end()) return;
    // The pointers are dropped before the translation, so none is held across it. The index below
    // comes from the iterator, since m_paragraph is null by now.
    ClearWordContext();
    m_host->TranslateParagraph(static_cast<int>(it - paragraphs.begin()));
    m_host->ResyncSelection();
    // The three commands test this flag and do nothing until ShowWordInfo sets it again.
    m_contextValid = false;
}

void CDictionaryView::OnTranslateThisWay() {
    if (!m_host || !m_contextValid || !m_paragraph || !m_sourceWord || !m_hasChosenMeaning) return;
    m_host->SetWordChoice(m_paragraph, m_sourceWord, m_chosenMeaning, nullptr, CTextSegment::choiceMeaning,
                          !m_englishToPolish);
    Retranslate();
}

// Works as a toggle: a word already kept untranslated goes back to no choice.
void CDictionaryView::OnDontTranslateHere() {
    if (!m_host || !m_contextValid || !m_paragraph || !m_sourceWord) return;
    const int kind = m_sourceWord->GetChoice() == CTextSegment::choiceKeepUntranslated ? CTextSegment::choiceNone
                                                                                       : CTextSegment::choiceKeepUntranslated;
    m_host->SetWordChoice(m_paragraph, m_sourceWord, 0, nullptr, kind, !m_englishToPolish);
    Retranslate();
}

// Unlike the other two commands, this one also works without a paragraph, on the looked-up word
// alone. A meaning chosen for the segment is reset first, then the word is added to the list or
// taken off it.
void CDictionaryView::OnNeverTranslate() {
    if (!m_host || !m_contextValid) return;
    const bool haveWord = m_paragraph && m_sourceWord;
    if (haveWord && m_sourceWord->GetChoice() == CTextSegment::choiceMeaning)
        m_host->SetWordChoice(m_paragraph, m_sourceWord, 0, nullptr, CTextSegment::choiceNone, !m_englishToPolish);
    if (!haveWord && m_word.IsEmpty()) return;
    if (m_results.empty()) return;
    if (m_host->IsNotTranslatedWord(m_word)) m_host->RemoveNotTranslatedWord(m_word);
    else m_host->AddNotTranslatedWord(m_word);
    m_host->SaveNotTranslatedLists();
    // A paragraph in another state is not translated again; only the list changes.
    if (m_paragraph && m_paragraph->m_state == CParagraph::stateTranslated) Retranslate();
}

// Both outputs start as false, so an unknown command stays disabled, and a button is checked only
// when it is also enabled.
void CDictionaryView::UpdateCommand(int command, bool& enabled, bool& checked) const {
    enabled = checked = false;
    const bool haveWord = m_paragraph && m_sourceWord;
    const int language = m_englishToPolish ? kEnglishLanguageId : kPolishLanguageId;
    const bool inSets = m_host && !m_word.IsEmpty() && m_host->IsInNotTranslatedSets(m_word, language);
    switch (command) {
    case ID_DICT_TRANSLATE_THIS_WAY:
        enabled = m_hasChosenMeaning;
        break;
    case ID_DICT_DONT_TRANSLATE_HERE:
        enabled = haveWord && m_paragraph->m_state != CParagraph::stateReviewed && !m_results.empty() && !inSets;
        // Testing enabled first also guards the pointer, since enabled implies that a source word
        // exists.
        checked = enabled && m_sourceWord->GetChoice() == CTextSegment::choiceKeepUntranslated;
        break;
    case ID_DICT_NEVER_TRANSLATE:
        enabled = (haveWord || !m_word.IsEmpty()) && !m_results.empty();
        checked = enabled && inSets;
        break;
    default:
        break;
    }
}

bool CDictionaryView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pane->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Press and release both count as a click, so letting go over a result chooses it as well.
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && OnPaneClick(mouse->position().toPoint(), false)) return true;
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && ClicksAllowed()) {
                OnPaneClick(mouse->position().toPoint(), true);
                return true;
            }
            break;
        }
        // The hand cursor follows the same test as a click. The move is not consumed, so the pane
        // still receives it.
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            bool pointing = ClicksAllowed() && HitTestResult(mouse->position().toPoint());
            m_pane->viewport()->setCursor(pointing ? Qt::PointingHandCursor : Qt::IBeamCursor);
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDictionaryView::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

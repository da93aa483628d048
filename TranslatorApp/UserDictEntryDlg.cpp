// CUserDictEntryDlg: set-up, list handling, validation and the window of the
// user-dictionary entry dialog; names of parts of speech and contexts.
#include "UserDictEntryDlg.h"

#include "DictToolBar.h"

#include "CodePage.h"
#include "UserDictionary.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

// Packs two language identifiers into one code. The top four bits of the first stay at bits 28-31
// and those of the second move down to bits 24-27, so 0x10000000 and 0x20000000 give 0x12000000.
// The arithmetic is unsigned so that the right shift brings in zeros rather than a sign bit.
int GetUserDictDirectionCode(int firstLanguage, int secondLanguage)
{
    unsigned first = static_cast<unsigned>(firstLanguage) & 0xF0000000u;
    unsigned second = (static_cast<unsigned>(secondLanguage) & 0xF0000000u) >> 4;
    return static_cast<int>(first | second);
}

namespace {

// Part-of-speech index -> category of the two language modules.
constexpr int kEnglishPartCategories[17] = {21, 12, 31, 38, 46, 51, 25, 0x20100000, 26, 27, 48, 58, 55, 59, 372, 57, 47};
// The position in the table is the part-of-speech code that FillPartList stores with each row, so
// the order must not change. 38 and 51 each occur twice (positions 3 and 12, 5 and 13), which is
// why the Polish list has to drop repeated names.
constexpr int kPolishPartCategories[16] = {21, 12, 31, 38, 26, 51, 58, 55, 57, 59, 25, 46, 38, 51, 60, 372};

// Several categories share one name, and whatever has no case becomes "Inna". FillPartList
// recognises these by comparing with UserDictTexts::Other(), so the two texts must stay identical.
const char* CategoryPartName(int category)
{
    switch (category) {
    case 12: return "Czasownik";
    case 18: case 19: case 21: return "Rzeczownik";
    case 28: case 29: case 31: return "Przymiotnik";
    case 35: case 36: case 38: return CP1250("Przysłówek");
    case 51: return "Liczebnik";
    case 55: return CP1250("Spójnik");
    case 57: return CP1250("Partykuła");
    case 58: return "Przyimek";
    case 59: return "Wykrzyknik";
    default: return "Inna";
    }
}

// Indexed by context code. The names are kept in the source file's encoding and pass through
// CP1250 only when GetUserDictContextName hands one out. The size 34 is repeated there and in
// FillContextList, so all three must change together.
const char* const kContextNames[34] = {
    "Ekonomiczny", "Biologiczny", "Historyczny", "Informatyczny", "Medyczny", "Techniczny", "Potoczny",
    "Geograficzny", "Fizyczny", "Prawniczy", "Militarny", "Architektoniczny", "Muzyczny", "Matematyczny",
    "Sportowy", "Wulgarny", "Językowy", "Astronomiczny", "Geologiczny", "Chemiczny", "Archeologiczny",
    "Biblijny", "Filozoficzny", "Handlowy", "Pogardliwy", "Żartobliwy", "Kulinarny", "Pieszczotliwy",
    "Poetycki", "Religijny", "Rolniczy", "Przenośny", "Artystyczny", "Amerykański"};

// Dialog texts are code page 1250 and Qt's are Unicode; this function and FromQt convert between
// them by way of UTF-8.
QString ToQt(const CString& text) { return QString::fromStdString(platform::ToUtf8(text.str())); }
CString FromQt(const QString& text) { return CString(platform::FromUtf8(text.toStdString())); }

bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    // A prefix longer than the text cannot match; without this test Left would return the whole
    // text and a shorter word would be compared.
    if (prefix.GetLength() > text.GetLength())
        return false;
    return text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

CString GetUserDictPartOfSpeechName(int index, int language)
{
    // Category 0 has no case in CategoryPartName, so an index outside the table or an unknown
    // language yields "Inna" instead of reading past the array.
    int category = 0;
    if (language == kLanguageEnglish && index >= 0 && index < 17)
        category = kEnglishPartCategories[index];
    else if (language == kLanguagePolish && index >= 0 && index < 16)
        category = kPolishPartCategories[index];
    return CategoryPartName(category);
}

CString GetUserDictContextName(int context)
{
    // An unknown code gives an empty string, which SelectContext uses to tell that the list has no
    // row for it.
    if (context < 0 || context >= 34)
        return CString();
    return CP1250(kContextNames[context]);
}

namespace UserDictTexts {
const char* Unspecified() { return CP1250("nieokreślona"); }
const char* Other() { return "Inna"; }
const char* NoProfile() { return "bez profilu"; }
const char* Separator() { return "-------------------------"; }
const char* EntryTitle() { return CP1250("Edycja tłumaczenia"); }
const char* KnownWord() { return "rozpoznany wyraz"; }
const char* NewWord() { return "nowy wyraz"; }
const char* Phrase() { return "fraza"; }
const char* EmptyText() { return CP1250("Wprowadzone wyrażenie nie może być puste."); }
const char* ForbiddenText() { return CP1250("Wprowadzone wyrażenie nie może zawierać znaków: "); }
const char* Duplicate() { return CP1250("Takie tłumaczenie już istnieje!"); }
}  // namespace UserDictTexts

// ---- list model --------------------------------------------------------------

int CUserDictComboModel::Add(const CString& text, int data)
{
    // An unsorted list appends. A sorted one walks past every item that compares less or equal,
    // ignoring case, so an equal text lands after the existing one. The walk relies on the items
    // being in order already, so rows with a fixed place must be inserted after the last Add.
    int position = GetCount();
    if (m_sorted) {
        position = 0;
        while (position < GetCount() && m_items[static_cast<size_t>(position)].text.CompareNoCase(text) <= 0)
            ++position;
    }
    return Insert(position, text, data);
}

int CUserDictComboModel::Insert(int position, const CString& text, int data)
{
    position = std::clamp(position, 0, GetCount());
    m_items.insert(m_items.begin() + position, Item{text, data});
    // Keeps the same item selected when a row goes in at or above it: with row 2 selected,
    // inserting at 0 makes it 3. A selection of -1 stays, because position is never negative here.
    if (m_selected >= position)
        ++m_selected;
    return position;
}

// Searches the rows after start, wraps round and tests start itself last: with 36 rows and start 0
// the order is 1 to 35, then 0. Start -1 begins at row 0. In an empty list the loop does not run,
// so there is no division by zero.
int CUserDictComboModel::FindPrefix(int start, const CString& prefix) const
{
    int count = GetCount();
    for (int step = 1; step <= count; ++step) {
        int position = ((start < -1 ? -1 : start) + step) % count;
        if (StartsWithNoCase(m_items[static_cast<size_t>(position)].text, prefix))
            return position;
    }
    return -1;
}

// ---- dialog logic ---------------------------------------------------------------

CUserDictEntryDlg::CUserDictEntryDlg(QWidget* parent) : m_parent(parent) {}

// Loads the dialog's own working entry; call it before OnInitDialog, which reads the result. Index
// -1 means a new entry, and a source text passed with it is locked against editing. An index out
// of range or a null dictionary leaves m_entry as it was.
void CUserDictEntryDlg::SetEntry(int direction, CUserDictionary* dictionary, int index, const CString& sourceText)
{
    m_direction = direction;
    m_dictionary = dictionary;
    m_index = index;
    if (index == -1) {
        if (!sourceText.IsEmpty()) {
            m_entry.m_source = sourceText;
            m_readOnlySource = 1;
        }
        m_entry.m_context = kUserDictGeneralContext;
        m_entry.m_sourceLexemeId = 0;
        m_entry.m_targetLexemeId = 0;
        m_entry.m_partOfSpeech = -1;
    } else if (dictionary && index >= 0 && index < dictionary->GetEntryCount()) {
        // Copies the entry, so editing does not touch the one in the dictionary.
        m_entry = *dictionary->GetEntry(index);
    }
    // This snapshot is what SetModified and OnOK compare with to decide whether anything changed.
    // It must be taken after all the defaults above are set.
    m_initialEntry = m_entry;
}

int CUserDictEntryDlg::GetSourceIcon() const { return m_direction == kUserDictEngPol ? kIconEnglish : kIconPolish; }
int CUserDictEntryDlg::GetTranslationIcon() const
{
    return m_direction == kUserDictPolEng ? kIconEnglish : kIconPolish;
}

void CUserDictEntryDlg::OnInitDialog()
{
    // SetModified returns at once while this flag is set, so selecting the context below, which
    // runs through OnSelectContext, is not taken for a change by the user.
    m_initialising = 1;
    m_sourceText = m_entry.m_source;
    m_translationText = m_entry.m_translation;
    // The kind labels look for a blank in the text members, so those have to be copied from the
    // entry first.
    UpdateSourceKind();
    UpdateTranslationKind();
    FillPartList();
    // Filling a list selects its row 0, so the entry's own value must be selected after the fill,
    // not before.
    SelectPartOfSpeech();
    FillContextList();
    SelectContext();
    m_title = UserDictTexts::EntryTitle();
    m_initialising = 0;
    // A locked source cannot be typed into, so the work starts at the translation.
    m_focus = m_readOnlySource ? kTranslationEdit : kSourceEdit;
}

void CUserDictEntryDlg::FillPartList()
{
    m_partList.Clear();
    bool english = m_direction == kUserDictEngPol;
    int language = english ? kLanguageEnglish : kLanguagePolish;
    int count = english ? GetEnglishPartOfSpeechCount() : GetPolishPartOfSpeechCount();
    for (int index = 0; index < count; ++index) {
        CString name = GetUserDictPartOfSpeechName(index, language);
        // Codes without a name of their own are left out here and represented together by the
        // single "Inna" row added after the loop.
        if (name == UserDictTexts::Other())
            continue;
        // Only the Polish table repeats categories. Code 12 has the same name as code 3, so the
        // first one stays and the second is skipped; an entry holding code 12 is then shown on the
        // last row by SelectPartOfSpeech.
        if (!english) {
            bool present = false;
            for (int i = 0; i < m_partList.GetCount() && !present; ++i)
                present = m_partList.GetItem(i).text == name;
            if (present)
                continue;
        }
        m_partList.Add(name, index);
    }
    m_partList.Add(UserDictTexts::Other(), kOtherPart);
    // The two fixed rows go in after the names, so that sorting cannot move them. Other methods
    // count on row 0 being "unspecified" and row 1 the separator, and both carry -1.
    m_partList.Insert(0, UserDictTexts::Unspecified(), -1);
    m_partList.Insert(1, UserDictTexts::Separator(), -1);
    m_partList.Select(0);
}

void CUserDictEntryDlg::FillContextList()
{
    m_contextList.Clear();
    for (int context = 0; context < 34; ++context)
        m_contextList.Add(GetUserDictContextName(context), context);
    // As in the part list, rows 0 and 1 are fixed and added last. Both carry the general context,
    // so the 34 contexts occupy rows 2 to 35.
    m_contextList.Insert(0, UserDictTexts::NoProfile(), kUserDictGeneralContext);
    m_contextList.Insert(1, UserDictTexts::Separator(), kUserDictGeneralContext);
    m_contextList.Select(0);
}

void CUserDictEntryDlg::SelectPartOfSpeech()
{
    int selected = -1;
    // Row 1 is skipped because the separator carries the same -1 as row 0; otherwise an
    // unspecified part would end up on the separator.
    for (int i = 0; i < m_partList.GetCount(); ++i)
        if (i != 1 && m_partList.GetItem(i).data == m_entry.m_partOfSpeech)
            selected = i;
    // No row has this code, so the last row stands for it. Only the selection changes: the entry
    // keeps its code.
    if (selected == -1)
        selected = m_partList.GetCount() - 1;
    m_partList.Select(selected);
}

void CUserDictEntryDlg::SelectContext()
{
    // Handled apart because the general context has no name in the table, and
    // GetUserDictContextName is meant for the 34 listed ones.
    if (m_entry.m_context == kUserDictGeneralContext) {
        m_contextList.Select(0);
        return;
    }
    CString name = GetUserDictContextName(m_entry.m_context);
    if (name.IsEmpty()) {
        // A context the list does not offer (a grammatical label): nothing is
        // selected and the entry keeps it until the user picks another.
        m_contextList.Select(-1);
        return;
    }
    // Going through OnSelectContext also records the row in m_prevContextIndex, which later
    // decides which way the separator is stepped over.
    OnSelectContext(m_contextList.FindPrefix(0, name));
}

// Applies a row picked by the user. Rows that cannot be chosen are replaced by a neighbour and the
// loop checks the new position again; only the row it settles on reaches the entry.
void CUserDictEntryDlg::OnSelectPart(int position)
{
    for (;;) {
        if (position < 0 || position >= m_partList.GetCount())
            return;
        m_partList.Select(position);
        if (position == 1) {
            // Steps over the separator in the direction of travel. Coming from row 0 the selection
            // goes on to 2; coming from row 2 or below it goes to 0.
            position = m_prevPartIndex < 2 ? 2 : 0;
            continue;
        }
        // "Inna" is shown for codes that are not offered but cannot be chosen.
        if (m_partList.GetCount() > 1 && position == m_partList.GetCount() - 1) {
            position = position - 1;
            continue;
        }
        break;
    }
    // Set only after the loop, since the separator test needs the row that was selected before
    // this call.
    m_prevPartIndex = position;
    int data = m_partList.GetItem(position).data;
    m_entry.m_partOfSpeech = data < 0 ? -1 : data;
    // False keeps the part just chosen, while the look-up may still find a different lexeme for
    // it. The translation is looked up again as well, because the part in the entry has changed.
    ResolveSource(false);
    ResolveTranslation();
    SetModified(1);
}

void CUserDictEntryDlg::OnSelectContext(int position)
{
    for (;;) {
        if (position < 0 || position >= m_contextList.GetCount())
            return;
        m_contextList.Select(position);
        if (position == 1) {
            // Same stepping as in OnSelectPart: from row 0 to 2, from any row past the separator
            // to 0.
            position = m_prevContextIndex < 2 ? 2 : 0;
            continue;
        }
        break;
    }
    m_prevContextIndex = position;
    m_entry.m_context = m_contextList.GetItem(position).data;
    SetModified(1);
}

void CUserDictEntryDlg::OnSourceChanged(const CString& typed)
{
    // With a locked source only the unchanged text passes; the window's Sync then puts the old
    // text back into the field.
    if (m_readOnlySource && typed != m_sourceText)
        return;
    // A copy is needed, because in the nested call below typed refers to m_sourceText itself,
    // which is then overwritten.
    CString text = typed.GetLength() > kMaxText ? typed.Left(kMaxText) : typed;
    if (!text.IsEmpty() && text[0] == ' ') {
        // One blank goes; writing the text back is itself a change.
        m_sourceText = text.Mid(1);
        // Each call removes one leading blank, so a text with two in front takes two nested calls.
        // m_sourceText is set first, so the read-only test at the top lets the nested call
        // through.
        OnSourceChanged(m_sourceText);
        return;
    }
    m_sourceText = text;
    m_entry.m_source = text;
    // The look-up may change the part of speech along with the lexeme, so the part list is
    // selected again afterwards.
    ResolveSource(true);
    SelectPartOfSpeech();
    SetModified(1);
}

void CUserDictEntryDlg::OnTranslationChanged(const CString& typed)
{
    CString text = typed.GetLength() > kMaxText ? typed.Left(kMaxText) : typed;
    if (!text.IsEmpty() && text[0] == ' ') {
        m_translationText = text.Mid(1);
        OnTranslationChanged(m_translationText);
        return;
    }
    m_translationText = text;
    m_entry.m_translation = text;
    // Unlike the source, this look-up leaves the part of speech alone, so the part list needs no
    // new selection.
    ResolveTranslation();
    SetModified(1);
}

void CUserDictEntryDlg::ResolveSource(bool takeFirst)
{
    if (!m_dictionary)
        return;
    // The look-up works on a copy so that a miss can be told from a hit before m_entry is changed.
    CUserDictEntry copy = m_entry;
    m_dictionary->ResolveSourceLexeme(copy, takeFirst);
    int rememberedPart = m_entry.m_partOfSpeech;
    // A hit takes over the whole result. A miss after an earlier hit takes it too, which clears
    // the old lexeme, and returns the part to its initial value, as the last one may have come
    // from that lexeme. A miss with no earlier hit leaves the entry alone.
    if (copy.m_sourceLexemeId != 0) {
        m_entry = copy;
    } else if (m_entry.m_sourceLexemeId != 0) {
        m_entry = copy;
        m_entry.m_partOfSpeech = m_initialEntry.m_partOfSpeech;
    }
    // A part of speech the user chose is never replaced by the look-up.
    if (!takeFirst)
        m_entry.m_partOfSpeech = rememberedPart;
    UpdateSourceKind();
}

void CUserDictEntryDlg::ResolveTranslation()
{
    if (!m_dictionary)
        return;
    // The look-up writes straight into m_entry, so the part is saved and put back around it; it
    // belongs to the source and to the user's choice.
    int part = m_entry.m_partOfSpeech;
    m_dictionary->ResolveTargetLexeme(m_entry);
    m_entry.m_partOfSpeech = part;
    UpdateTranslationKind();
}

void CUserDictEntryDlg::UpdateSourceKind()
{
    // The lexeme is tested before the blank, so a recognised expression of several words shows as
    // known, not as a phrase. Without a lexeme "dom" is a new word and "stary dom" a phrase.
    m_sourceKindText = m_entry.m_sourceLexemeId != 0 ? UserDictTexts::KnownWord()
                       : m_sourceText.Find(' ') >= 0 ? UserDictTexts::Phrase()
                                                       : UserDictTexts::NewWord();
}

void CUserDictEntryDlg::UpdateTranslationKind()
{
    m_translationKindText = m_entry.m_targetLexemeId != 0 ? UserDictTexts::KnownWord()
                            : m_translationText.Find(' ') >= 0 ? UserDictTexts::Phrase()
                                                                 : UserDictTexts::NewWord();
}

void CUserDictEntryDlg::SetModified(int flag)
{
    if (m_initialising)
        return;
    // Typing a text back to its initial state clears the mark, even though the caller passes 1.
    if (m_entry == m_initialEntry)
        flag = 0;
    // Title and main window are refreshed only when the state flips, not on every keystroke.
    if ((flag != 0) == (m_modified != 0))
        return;
    m_modified = flag != 0;
    RefreshTitle();
    if (m_host)
        m_host->RedrawMainWindow();
}

void CUserDictEntryDlg::RefreshTitle()
{
    // Rebuilt from the plain title each time, so the star cannot pile up.
    m_title = UserDictTexts::EntryTitle();
    if (m_modified)
        m_title += " *";
}

void CUserDictEntryDlg::Message(const CString& text)
{
    if (m_host)
        m_host->ShowInformation(m_parent, text);
    else
        QMessageBox::information(m_parent, ToQt(m_title), ToQt(text));
}

bool CUserDictEntryDlg::ValidateText(CString& text, int control)
{
    // text refers to m_sourceText or m_translationText, so the normalised form also appears in the
    // field. It is copied to the entry as well, because OnOK compares and looks up the entry, not
    // the texts.
    text = NormalizeBlanks(text);
    if (control == kSourceEdit)
        m_entry.m_source = text;
    else
        m_entry.m_translation = text;
    // Passing the current flag can only clear the mark, when normalising has made the entry equal
    // to the initial one; it never sets it.
    SetModified(m_modified);
    if (!text.IsEmpty())
        return true;
    Message(UserDictTexts::EmptyText());
    m_focus = control;
    return false;
}

// Enter in a field moves on: source, translation, part, context, OK button. Only the OK button
// goes on to the checks. Each failed check sets m_focus and returns without EndDialog, so the
// window stays open at the field to correct.
void CUserDictEntryDlg::OnOK(int focusedControl)
{
    switch (focusedControl) {
    case kSourceEdit:
        m_selStart = 0;
        m_selEnd = m_translationText.GetLength();
        m_focus = kTranslationEdit;
        return;
    case kTranslationEdit:
        m_focus = kPartList;
        return;
    case kPartList:
        m_focus = kContextList;
        return;
    case kContextList:
        m_focus = kOkButton;
        return;
    case kOkButton:
        break;
    default:
        return;
    }
    if (!m_dictionary)
        return;
    // The translation is checked first, so if both texts are empty the message and the focus
    // concern the translation.
    if (!ValidateText(m_translationText, kTranslationEdit))
        return;
    if (!ValidateText(m_sourceText, kSourceEdit))
        return;
    // The order of the forbidden characters decides which is reported, not their place in the
    // text. Its first occurrence is selected: found at position 3, the selection runs from 3 to 4.
    for (const char* c = kForbiddenSourceChars; *c; ++c) {
        int position = m_sourceText.Find(*c);
        if (position >= 0) {
            Message(CString(UserDictTexts::ForbiddenText()) + kForbiddenSourceChars);
            m_selStart = position;
            m_selEnd = position + 1;
            m_focus = kSourceEdit;
            return;
        }
    }
    // An entry opened for editing and left unchanged is itself in the dictionary, so the second
    // test keeps it from being reported as its own duplicate.
    if (m_dictionary->ContainsEntry(&m_entry) && !(m_entry == m_initialEntry)) {
        Message(UserDictTexts::Duplicate());
        m_selStart = 0;
        m_selEnd = m_sourceText.GetLength();
        m_focus = kSourceEdit;
        return;
    }
    m_modified = !(m_entry == m_initialEntry);
    // Accepting without any change ends with 2, the same as cancelling, so a caller needs to store
    // the entry only on 1.
    EndDialog(m_modified ? 1 : 2);
}

void CUserDictEntryDlg::OnCancel()
{
    // An unchanged OK also ends with 2, so this flag is what tells a real cancel apart. The edits
    // in m_entry are not rolled back.
    m_cancelled = 1;
    EndDialog(2);
}

// ---- window -----------------------------------------------------------------------

namespace {

// A thin view over the dialog logic: each user action is passed to the logic, then Sync copies the
// whole state back to the widgets. The widgets hold no state of their own that matters.
class CUserDictEntryWindow : public QDialog {
public:
    CUserDictEntryWindow(CUserDictEntryDlg& logic, QWidget* parent) : QDialog(parent), m_logic(logic)
    {
        auto* grid = new QGridLayout(this);
        m_sourceIcon = new QLabel(this);
        m_translationIcon = new QLabel(this);
        m_source = new QLineEdit(this);
        m_translation = new QLineEdit(this);
        m_source->setMaxLength(CUserDictEntryDlg::kMaxText);
        m_translation->setMaxLength(CUserDictEntryDlg::kMaxText);
        m_sourceKind = new QLabel(this);
        m_translationKind = new QLabel(this);
        m_parts = new QComboBox(this);
        m_contexts = new QComboBox(this);
        auto* ok = new QPushButton("OK", this);
        auto* cancel = new QPushButton("Anuluj", this);
        m_ok = ok;
        grid->addWidget(m_sourceIcon, 0, 0);
        grid->addWidget(m_source, 0, 1);
        grid->addWidget(m_sourceKind, 1, 1);
        grid->addWidget(m_translationIcon, 2, 0);
        grid->addWidget(m_translation, 2, 1);
        grid->addWidget(m_translationKind, 3, 1);
        grid->addWidget(m_parts, 4, 1);
        grid->addWidget(m_contexts, 5, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        grid->addLayout(buttons, 6, 0, 1, 2);
        // An auto-default button would react to Enter itself; with this off, the key reaches
        // keyPressEvent, which moves the focus from field to field.
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
        // Room for an expression of several words.
        setMinimumWidth(420);

        // Must precede Sync, which shows the lists and texts prepared here.
        m_logic.OnInitDialog();
        if (m_logic.IsSourceReadOnly()) {
            m_source->setReadOnly(true);
            // Takes the locked field out of the Tab order but still lets a click select and copy
            // its text.
            m_source->setFocusPolicy(Qt::ClickFocus);
        }
        Sync();
        // textEdited, like the combo boxes' activated, is sent for user actions only, so the
        // changes Sync makes do not call the logic again.
        connect(m_source, &QLineEdit::textEdited, this, [this](const QString& t) {
            m_logic.OnSourceChanged(FromQt(t));
            Sync();
        });
        connect(m_translation, &QLineEdit::textEdited, this, [this](const QString& t) {
            m_logic.OnTranslationChanged(FromQt(t));
            Sync();
        });
        connect(m_parts, &QComboBox::activated, this, [this](int i) {
            m_logic.OnSelectPart(i);
            Sync();
        });
        connect(m_contexts, &QComboBox::activated, this, [this](int i) {
            m_logic.OnSelectContext(i);
            Sync();
        });
        connect(ok, &QPushButton::clicked, this, [this] { Ok(CUserDictEntryDlg::kOkButton); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        ApplyFocus();
    }

    // Escape and the close box arrive here too. done(2) is called instead of QDialog::reject,
    // which would end with 0.
    void reject() override
    {
        m_logic.OnCancel();
        done(2);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Enter is not passed on to QDialog, which would look for a default button to press.
            Ok(FocusedId());
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    int FocusedId() const
    {
        QWidget* w = focusWidget();
        if (w == m_source) return CUserDictEntryDlg::kSourceEdit;
        if (w == m_translation) return CUserDictEntryDlg::kTranslationEdit;
        if (w == m_parts) return CUserDictEntryDlg::kPartList;
        if (w == m_contexts) return CUserDictEntryDlg::kContextList;
        if (w == m_ok) return CUserDictEntryDlg::kOkButton;
        // For anything else, such as the Cancel button, 0 makes OnOK do nothing.
        return 0;
    }

    void Ok(int control)
    {
        m_logic.OnOK(control);
        Sync();
        // A result of 0 means the logic moved to the next field or refused the input, so the
        // window stays open and the focus follows.
        if (m_logic.GetResult() != 0) {
            done(m_logic.GetResult());
            return;
        }
        ApplyFocus();
    }

    void ApplyFocus()
    {
        switch (m_logic.GetFocus()) {
        case CUserDictEntryDlg::kSourceEdit:
            m_source->setFocus();
            // The logic keeps start and end while Qt wants start and length, hence the
            // subtraction.
            m_source->setSelection(m_logic.GetSelectionStart(), m_logic.GetSelectionEnd() - m_logic.GetSelectionStart());
            break;
        case CUserDictEntryDlg::kTranslationEdit:
            m_translation->setFocus();
            m_translation->setSelection(m_logic.GetSelectionStart(),
                                        m_logic.GetSelectionEnd() - m_logic.GetSelectionStart());
            break;
        case CUserDictEntryDlg::kPartList: m_parts->setFocus(); break;
        case CUserDictEntryDlg::kContextList: m_contexts->setFocus(); break;
        case CUserDictEntryDlg::kOkButton: m_ok->setFocus(); break;
        default: break;
        }
    }

    static void FillCombo(QComboBox* combo, const CUserDictComboModel& model)
    {
        combo->clear();
        for (int i = 0; i < model.GetCount(); ++i)
            combo->addItem(ToQt(model.GetItem(i).text), model.GetItem(i).data);
        // A selection of -1 leaves the box blank, which is how a context without a row is shown.
        combo->setCurrentIndex(model.GetSelected());
    }

    void Sync()
    {
        // Written only when different, because setText moves the cursor to the end and would
        // disturb typing in the middle of a word.
        if (m_source->text() != ToQt(m_logic.GetSourceText()))
            m_source->setText(ToQt(m_logic.GetSourceText()));
        if (m_translation->text() != ToQt(m_logic.GetTranslationText()))
            m_translation->setText(ToQt(m_logic.GetTranslationText()));
        m_sourceKind->setText(ToQt(m_logic.GetSourceKindText()));
        m_translationKind->setText(ToQt(m_logic.GetTranslationKindText()));
        m_sourceIcon->setPixmap(LanguageFlagPixmap(m_logic.GetSourceIcon() != CUserDictEntryDlg::kIconEnglish));
        m_translationIcon->setPixmap(
            LanguageFlagPixmap(m_logic.GetTranslationIcon() != CUserDictEntryDlg::kIconEnglish));
        FillCombo(m_parts, m_logic.GetPartList());
        FillCombo(m_contexts, m_logic.GetContextList());
        setWindowTitle(ToQt(m_logic.GetTitle()));
    }

    // Only a reference: the logic object must outlive the window, as it does in DoModal, where the
    // window is a local.
    CUserDictEntryDlg& m_logic;
    QLabel* m_sourceIcon;
    QLabel* m_translationIcon;
    QLineEdit* m_source;
    QLineEdit* m_translation;
    QLabel* m_sourceKind;
    QLabel* m_translationKind;
    QComboBox* m_parts;
    QComboBox* m_contexts;
    QPushButton* m_ok;
};

}  // namespace

int CUserDictEntryDlg::DoModal()
{
    // Ok closes the window on any non-zero result, so one left from an earlier run would close it
    // at the first Enter.
    m_result = 0;
    CUserDictEntryWindow window(*this, m_parent);
    int result = window.exec();
    // Callers see only 1 for an accepted change and 2 for everything else.
    return result == 1 ? 1 : 2;
}

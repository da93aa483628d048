// Find and replace in the active text pane.
#include "FindReplace.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Runs the modeless find and replace dialogs and carries out their commands on the active pane. A
// dialog packs its options and one command into a flag word and sends it with both texts to the
// controller, which asks the host for the active pane afresh on each command, so an open dialog
// follows the user from pane to pane. The pane's selection is the search position: a find starts
// from it and moves it to the match, and a replace works on what is selected and then finds again.
// The last searched text is kept to prefill the next dialog.
const char* const kTextNotFound = "Szukany tekst nie został znaleziony.";

QString CFindEdit::GetSelectedText() const
{
    int a = 0, b = 0;
    GetSel(a, b);
    return GetText().mid(a, b - a);
}

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Looks only at the characters on either side of the match; the start and the end of the text
// count as word boundaries. In "kotek kot" the "kot" at 0 fails because "e" follows it, while the
// one at 6 passes.
bool IsWholeWordAt(const QString& text, int at, int length)
{
    if (at > 0 && IsWordChar(text[at - 1]))
        return false;
    int end = at + length;
    return end >= text.size() || !IsWordChar(text[end]);
}

} // namespace

// Returns the first match lying wholly inside [from, to), or -1; an empty search text never
// matches. The range is clamped to the text, but the whole-word test sees the full text, so a
// neighbour just outside the range can still reject a match.
int FindInText(const QString& text, const QString& what, int from, int to, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return -1;
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(text.size()));
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int at = from; at + what.size() <= to;) {
        at = text.indexOf(what, at, cs);
        if (at < 0 || at + what.size() > to)
            return -1;
        if (!wholeWord || IsWholeWordAt(text, at, what.size()))
            return at;
        // A rejected match moves the search on by one character only, so that a match overlapping
        // it is not missed.
        ++at;
    }
    return -1;
}

// Gives the dialog's new place when it covers the point, or nothing when it can stay or fits
// neither above nor below. Only the top edge changes. With a height of 200 and the point at y 500
// the top becomes 500 - 20 - 200 = 280; at y 150 there is no room above, so on a 768 high screen
// it becomes 190.
std::optional<QRect> ClearOfCaret(const QRect& dialog, QPoint point, int screenHeight)
{
    if (!dialog.contains(point))
        return std::nullopt;
    QRect moved = dialog;
    if (dialog.height() < point.y()) {
        moved.moveTop(point.y() - 20 - dialog.height());
        return moved;
    }
    if (dialog.height() + point.y() < screenHeight) {
        moved.moveTop(point.y() + 40);
        return moved;
    }
    return std::nullopt;
}

// ---- dialog --------------------------------------------------------------

CFindReplaceFields::CFindReplaceFields(CFindReplaceDialogEx* dialog, CFindReplace* owner, bool findOnly,
                                       const QString& findText, DWORD flags)
    : QObject(dialog), m_owner(owner), m_findOnly(findOnly)
{
    QDialog* self = dialog;
    // The dialog deletes itself on closing and takes this object, its child, along.
    self->setAttribute(Qt::WA_DeleteOnClose);
    self->setModal(false);
    self->setWindowTitle(QString::fromUtf8(findOnly ? "Znajdź" : "Zamień"));
    // Each way of closing that ends in finished tells the owner once, so that it drops its
    // pointers to the dialog; m_terminated stops a second report.
    connect(self, &QDialog::finished, this, [this] {
        if (!m_terminated) {
            m_terminated = true;
            Send(FR_DIALOGTERM);
        }
    });
    auto* grid = new QGridLayout(self);
    grid->addWidget(new QLabel(QString::fromUtf8("Znajdź:"), self), 0, 0);
    m_find = new QLineEdit(findText, self);
    grid->addWidget(m_find, 0, 1);
    if (!findOnly) {
        grid->addWidget(new QLabel(QString::fromUtf8("Zamień na:"), self), 1, 0);
        m_replace = new QLineEdit(self);
        grid->addWidget(m_replace, 1, 1);
    }
    m_wholeWord = new QCheckBox(QString::fromUtf8("Tylko całe wyrazy"), self);
    m_matchCase = new QCheckBox(QString::fromUtf8("Uwzględniaj wielkość liter"), self);
    m_wholeWord->setChecked(flags & FR_WHOLEWORD);
    m_matchCase->setChecked(flags & FR_MATCHCASE);
    grid->addWidget(m_wholeWord, 2, 1);
    grid->addWidget(m_matchCase, 3, 1);
    if (findOnly) {
        m_up = new QCheckBox(QString::fromUtf8("W górę"), self);
        // The box is the reverse of FR_DOWN. The replace dialog has no such box, and GetFlags then
        // always reports downwards.
        m_up->setChecked(!(flags & FR_DOWN));
        grid->addWidget(m_up, 4, 1);
    }
    auto* buttons = new QDialogButtonBox(Qt::Vertical, self);
    auto* next = buttons->addButton(QString::fromUtf8("Znajdź następny"), QDialogButtonBox::ActionRole);
    connect(next, &QPushButton::clicked, this, [this] { Send(FR_FINDNEXT); });
    if (!findOnly) {
        auto* one = buttons->addButton(QString::fromUtf8("Zamień"), QDialogButtonBox::ActionRole);
        auto* all = buttons->addButton(QString::fromUtf8("Zamień wszystko"), QDialogButtonBox::ActionRole);
        connect(one, &QPushButton::clicked, this, [this] { Send(FR_REPLACE); });
        connect(all, &QPushButton::clicked, this, [this] { Send(FR_REPLACEALL); });
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, self, &QDialog::reject);
    grid->addWidget(buttons, 0, 2, 5, 1);
}

DWORD CFindReplaceFields::GetFlags() const
{
    DWORD flags = 0;
    if (!m_up || !m_up->isChecked())
        flags |= FR_DOWN;
    if (m_matchCase->isChecked())
        flags |= FR_MATCHCASE;
    if (m_wholeWord->isChecked())
        flags |= FR_WHOLEWORD;
    return flags;
}

QString CFindReplaceFields::GetFindString() const { return m_find->text(); }
QString CFindReplaceFields::GetReplaceString() const { return m_replace ? m_replace->text() : QString(); }

void CFindReplaceFields::Send(DWORD command)
{
    if (m_owner)
        m_owner->OnFindReplaceMessage(GetFlags() | command, GetFindString(), GetReplaceString());
}

// ---- main-frame operations -----------------------------------------------

CFindReplace::~CFindReplace()
{
    // Open dialogs are children of the frame; they must not call back into a
    // controller that is gone.
    for (auto& fields : m_fields)
        if (fields) {
            fields->Detach();
            // Deleting the dialog also deletes the fields object, which is its child.
            delete fields->parent();
        }
}

bool CFindReplace::IsFindEnabled() { return m_host->GetActiveFindEdit() != nullptr && !m_host->IsBusy(); }

bool CFindReplace::IsReplaceEnabled()
{
    CFindEdit* edit = m_host->GetActiveFindEdit();
    return edit && !m_host->IsBusy() && !edit->IsReadOnly();
}

// Prefills the search text with the pane's selection, or with the last search when nothing is
// selected. The dialog is modeless, so this returns as soon as it is shown.
void CFindReplace::Open(bool findOnly)
{
    CFindEdit* edit = m_host->GetActiveFindEdit();
    if (!edit)
        return;
    QString text = edit->GetSelectedText();
    if (text.isEmpty())
        text = m_strLastSearch;
    m_pFindDialog = new CFindReplaceDialogEx(m_host->GetDialogParent());
    m_pFindFields = new CFindReplaceFields(m_pFindDialog, this, findOnly, text, FR_DOWN);
    m_fields.push_back(m_pFindFields);
    m_pFindDialog->show();
}

void CFindReplace::NotFound() { m_host->ShowMessage(m_pFindDialog, QString::fromUtf8(kTextNotFound)); }

int CFindReplace::OnFindReplaceMessage(DWORD flags, const QString& findText, const QString& replaceText)
{
    // Tested first, because this command arrives together with the option flags, and it must clear
    // the pointers even when no pane is active.
    if (flags & FR_DIALOGTERM) {
        m_pFindDialog = nullptr;
        m_pFindFields = nullptr;
        return 0;
    }
    if (!m_host->GetActiveFindEdit())
        return 0;
    const BOOL down = (flags & FR_DOWN) != 0;
    const BOOL matchCase = (flags & FR_MATCHCASE) != 0;
    const BOOL wholeWord = (flags & FR_WHOLEWORD) != 0;
    if (flags & FR_FINDNEXT) {
        BOOL wrapped = FALSE;
        if (!FindText(findText, down, matchCase, wholeWord, wrapped))
            NotFound();
    } else if (flags & FR_REPLACE) {
        ReplaceText(findText, replaceText, matchCase, wholeWord, FALSE);
    } else if (flags & FR_REPLACEALL) {
        ReplaceText(findText, replaceText, matchCase, wholeWord, TRUE);
    }
    return 0;
}

// Selects the next match in the given direction, going round the end of the text once; wrapped
// tells whether the second pass was needed. Without an active pane wrapped is left untouched, so
// callers set it beforehand.
BOOL CFindReplace::FindText(const QString& what, BOOL down, BOOL matchCase, BOOL wholeWord, BOOL& wrapped)
{
    CFindEdit* edit = m_host->GetActiveFindEdit();
    if (!edit)
        return FALSE;
    int a = 0, b = 0;
    edit->GetSel(a, b);
    // Remembered before the search runs, so a text that is not found is offered again too.
    m_strLastSearch = what;
    const QString text = edit->GetText();
    const int length = static_cast<int>(text.size());
    int found = -1;
    // Searching upwards means walking all matches forwards and keeping the last. In "kot pies kot"
    // with the selection starting at 9, lastIn(0, 9) gives 0, as the match at 9 would end beyond
    // the range. An empty search text gives -1 at once, so the step is never zero.
    auto lastIn = [&](int from, int to) {
        int last = -1;
        for (int at = FindInText(text, what, from, to, matchCase, wholeWord); at >= 0;
             at = FindInText(text, what, at + static_cast<int>(what.size()), to, matchCase, wholeWord))
            last = at;
        return last;
    };
    if (down) {
        // Starting at the selection's end keeps the match just found from being found again until
        // the search wraps.
        found = FindInText(text, what, b, length, matchCase, wholeWord);
        wrapped = FALSE;
        if (found < 0) {
            wrapped = TRUE;
            found = FindInText(text, what, 0, b, matchCase, wholeWord);
        }
    } else {
        found = lastIn(0, a);
        wrapped = FALSE;
        if (found < 0) {
            wrapped = TRUE;
            found = lastIn(b, length);
        }
    }
    if (found < 0)
        return FALSE;
    edit->SetSel(found, found + static_cast<int>(what.size()));
    MoveWindowClearOfCaret(m_pFindDialog, edit);
    return TRUE;
}

// A single replace changes the selection only if it already matches, then selects the next match;
// otherwise it just finds one. The first press thus usually selects and the second replaces.
// Replace all repeats these steps from the start of the text. The search always runs downwards.
void CFindReplace::ReplaceText(const QString& findText, const QString& replaceText, BOOL matchCase, BOOL wholeWord,
                               BOOL replaceAll)
{
    CFindEdit* edit = m_host->GetActiveFindEdit();
    if (!edit)
        return;
    int savedStart = 0, savedEnd = 0;
    if (replaceAll) {
        edit->GetSel(savedStart, savedEnd);
        edit->SetSel(0, 0);
    }
    bool foundAny = false;
    bool wrappedOnce = false; // stays set once the search wrapped, so replace all always ends
    bool haveFirst = false;
    int first = 0;
    for (;;) {
        int a = 0, b = 0;
        edit->GetSel(a, b);
        const QString selection = edit->GetText().mid(a, b - a);
        bool equal;
        if (wholeWord && !matchCase)
            equal = FindInText(selection, findText, 0, static_cast<int>(selection.size()), false, true) >= 0;
        else
            equal = !findText.isEmpty() &&
                    selection.compare(findText, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
        BOOL wrapped = FALSE;
        BOOL found;
        if (!equal) {
            found = FindText(findText, TRUE, matchCase, wholeWord, wrapped);
        } else {
            foundAny = true;
            if (!haveFirst) {
                haveFirst = true;
                // The start of the first match marks where a full round of the text is complete.
                first = a;
            }
            // Ends replace all when the new text contains the old one. Changing "kot" to "kotek"
            // in "kot kot" gives "kotek kotek"; the search then wraps and finds "kot" at 0 again,
            // and as 0 >= first the loop stops instead of growing the text for ever.
            if (replaceAll && wrappedOnce && a >= first) {
                edit->SetSel(savedStart, savedEnd);
                return;
            }
            edit->ReplaceSel(replaceText);
            found = FindText(findText, TRUE, matchCase, wholeWord, wrapped);
        }
        wrappedOnce = wrappedOnce || wrapped;
        if (!found) {
            // The message appears only if nothing matched at all; running out of matches after a
            // replacement ends quietly.
            if (!foundAny)
                NotFound();
            return;
        }
        foundAny = true;
        if (!replaceAll)
            return;
    }
}

void CFindReplace::MoveWindowClearOfCaret(QWidget* window, CFindEdit* edit)
{
    // The window is null once the dialog has closed, and a search can still run then.
    if (!window || !edit)
        return;
    if (auto moved = ClearOfCaret(window->frameGeometry(), edit->GetSelectionScreenPoint(), m_host->GetScreenHeight())) {
        window->move(moved->topLeft());
        window->update();
    }
}

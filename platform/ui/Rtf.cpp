// RTF reader and writer over QTextDocument for the panes' subset of RTF.
#include "Rtf.h"

#include "CodePage.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

namespace {

// Converts between RTF bytes and a QTextDocument in both directions. WriteRtf cuts a character
// range into runs, builds the body from them while collecting fonts and colours, and then puts the
// tables in front, because the tables are complete only after the body. ReadRtf hands input that
// starts as RTF to a Reader, whose Run splits it into braces, control words and characters; the
// first save and restore formatting, the others go through ControlWord and Char. Text gathers in a
// pending string and reaches the cursor when the format changes, a paragraph or group ends, or the
// data ends. Input without the RTF opening goes to InsertCp1250Text instead.
QString DecodeByte(unsigned char b, CodePage cp)
{
    return QString(QChar(static_cast<char16_t>(ByteToCodePoint(b, cp))));
}

// ---- writer ----

void AppendEscapedText(QByteArray& out, const QString& text)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            // The space ends the control word and the reader swallows it; without it a following
            // letter would become part of the word.
            out += "\\tab ";
        } else if (c == 0x2028 || c == u'\n') {
            out += "\\line ";
        } else if (c == 0x2029 || c == u'\r') {
            out += "\\par\n";
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // other control characters carry nothing in the panes
        } else {
            const int b = CodePointToByte(c, CodePage::Cp1250);
            if (b >= 0x80) {
                out += QByteArray("\\'") + QByteArray::number(b, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(static_cast<short>(c)) + '?';
            }
        }
    }
}

// Escapes a family name like body text, so that a backslash or brace in it cannot break the group
// structure of the font table.
QByteArray FontName(const QString& family)
{
    QByteArray out;
    AppendEscapedText(out, family);
    return out;
}

} // namespace

QByteArray WriteRtf(const QTextDocument& document, int start, int end)
{
    const int docEnd = document.characterCount() - 1; // without the final paragraph mark
    // A negative end means the end of the document; an end past it is cut back, and a start beyond
    // the end gives an empty range rather than a negative one.
    if (end < 0 || end > docEnd)
        end = docEnd;
    if (start < 0)
        start = 0;
    if (start > end)
        start = end;

    // A run is one of three things: a block head (blockStart set, carrying the alignment), a
    // paragraph end (text is the single character U+2029), or formatted text.
    struct Run {
        QString text;
        QTextCharFormat format;
        bool blockStart = false;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    std::vector<Run> runs;
    std::vector<QString> fonts;
    std::vector<QColor> colours;
    // Returns the position in the font table, adding the family on first use. The numbers go
    // straight into the body, so entries must not be reordered afterwards.
    auto fontIndex = [&](const QString& family) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == family)
                return static_cast<int>(i);
        fonts.push_back(family);
        return static_cast<int>(fonts.size() - 1);
    };
    // Returns the position plus one, because entry 0 of the written colour table is the empty
    // "automatic" one. The first colour used is therefore \cf1.
    auto colourIndex = [&](const QColor& c) {
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i] == c)
                return static_cast<int>(i + 1);
        colours.push_back(c);
        return static_cast<int>(colours.size());
    };
    const QString defaultFamily = document.defaultFont().family();
    // Registering the default family first gives it index 0, which the header's \deff0 refers to.
    fontIndex(defaultFamily);

    // The comparison is <=, so a block that begins exactly at end still contributes its head. For
    // "Hello" and "World" with the range [0, 6), the second block starts at 6 and yields a \pard
    // without text.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        Run head;
        head.blockStart = true;
        head.alignment = block.blockFormat().alignment();
        runs.push_back(head);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = fragment.position();
            const int fe = fs + fragment.length();
            // Fragments are cut to the range: one covering 10 to 20 with the range [12, 15) gives
            // s = 12 and e = 15, so mid(2, 3) is taken.
            const int s = std::max(fs, start);
            const int e = std::min(fe, end);
            if (s >= e)
                continue;
            Run run;
            run.text = fragment.text().mid(s - fs, e - s);
            run.format = fragment.charFormat();
            runs.push_back(run);
        }
        // The position of the block's separator. The paragraph end is written when that character
        // lies inside the range, so a selection that stops before it produces no \par.
        const int blockEnd = block.position() + block.length() - 1;
        if (blockEnd >= start && blockEnd < end) {
            Run par;
            par.text = QString(QChar(0x2029));
            runs.push_back(par);
        }
    }

    QByteArray body;
    for (const Run& run : runs) {
        if (run.blockStart) {
            // \pard returns to left alignment, so left needs no word of its own and the alignment
            // of the block before cannot carry over.
            body += "\\pard";
            if (run.alignment & Qt::AlignHCenter)
                body += "\\qc";
            else if (run.alignment & Qt::AlignRight)
                body += "\\qr";
            else if (run.alignment & Qt::AlignJustify)
                body += "\\qj";
            body += ' ';
            continue;
        }
        if (run.text == QString(QChar(0x2029))) {
            body += "\\par\n";
            continue;
        }
        const QTextCharFormat& f = run.format;
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = defaultFamily;
        double points = f.fontPointSize();
        // A format without a point size falls back to the document's font. That may have no point
        // size either, as when it is set in pixels, and then 12 is used.
        if (points <= 0)
            points = document.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        // \plain clears what the run before switched on, so the words below need to state just the
        // attributes this run has.
        body += "\\plain\\f" + QByteArray::number(fontIndex(family));
        // \fs counts half points: 10.5 points become \fs21.
        body += "\\fs" + QByteArray::number(static_cast<int>(std::lround(points * 2)));
        if (f.fontWeight() >= QFont::Bold)
            body += "\\b";
        if (f.fontItalic())
            body += "\\i";
        if (f.fontUnderline())
            body += "\\ul";
        if (f.fontStrikeOut())
            body += "\\strike";
        // Without an explicit brush no \cf is written, and \plain has already put the colour back
        // to automatic.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            body += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
        body += ' ';
        AppendEscapedText(body, run.text);
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
    // Charset 238 makes the reader decode \'xx bytes under these fonts as code page 1250, the page
    // AppendEscapedText encodes with.
    for (size_t i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset238 " + FontName(fonts[i]) + ";}";
    out += "}\n";
    if (!colours.empty()) {
        // The lone ';' closes an empty entry 0, which is why colourIndex counts from 1.
        out += "{\\colortbl ;";
        for (const QColor& c : colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        out += "}\n";
    }
    out += body;
    out += "}\n";
    return out;
}

// Decodes the bytes into one string with U+2029 for paragraph ends and inserts it in a single
// call. The text stops at the first NUL byte.
void InsertCp1250Text(const QByteArray& text, QTextCursor& cursor)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\r') {
            // Takes "\r\n" as one paragraph end: "a\r\nb" gives two paragraphs, while "a\r\rb"
            // gives three.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += QChar(0x2029);
        } else if (b == '\n') {
            out += QChar(0x2029);
        } else if (b == 0) {
            break;
        } else {
            out += DecodeByte(b, CodePage::Cp1250);
        }
    }
    cursor.insertText(out);
}

namespace {

// ---- reader ----

enum class Dest { Text, Skip, FontTable, ColourTable };

struct State {
    Dest dest = Dest::Text;
    bool bold = false, italic = false, underline = false, strike = false;
    int font = -1;
    int halfPoints = 0;
    int colour = 0;
    int uc = 1;
};

// A font table entry. The charset selects the code page for bytes written in this font and is 238
// unless \fcharset says otherwise.
struct Font {
    QString name;
    int charset = 238;
};

// Parses one RTF document and inserts it at the cursor. It keeps references to the data and the
// cursor, so both must outlive it, and it serves for a single Run because its tables and counters
// are not reset.
class Reader {
public:
    Reader(const QByteArray& data, QTextCursor& cursor) : m_data(data), m_cursor(cursor) {}

    void Run(bool dropFinalPar);

private:
    // Bounds the stack of saved states, so deeply nested input cannot make it grow without limit.
    static constexpr int kMaxDepth = 256;

    void ControlWord(const QByteArray& word, bool hasParam, int param);
    void Char(QChar c);
    void Flush();
    void Par();
    QTextCharFormat Format() const;
    CodePage FontCodePage() const;

    const QByteArray& m_data;
    QTextCursor& m_cursor;
    std::vector<State> m_stack;
    int m_overflow = 0; // groups beyond kMaxDepth
    State m_state;
    // Text not yet inserted, all of it in m_pendingFormat. Collecting it saves an insertion for
    // each character.
    QString m_pending;
    QTextCharFormat m_pendingFormat;
    std::map<int, Font> m_fonts;
    int m_fontEntry = 0;
    QString m_fontName;
    std::vector<QColor> m_colours; // index 0: automatic
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    int m_skipChars = 0; // characters after \uN
    // Alignment is kept outside State, so a closing brace does not restore it; \pard or another
    // alignment word changes it.
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_alignmentSet = false;
    int m_pendingPars = 0; // \par held back so that a final one can be dropped
    bool m_dropFinalPar = false;
    bool m_sawPar = false;
    CodePage m_ansi = CodePage::Cp1250;
    bool m_nextIsDestination = false;
};

// Builds the character format from the current group state. Attributes that are off are set
// explicitly, so the inserted text does not pick them up from its surroundings.
QTextCharFormat Reader::Format() const
{
    QTextCharFormat f;
    f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_state.italic);
    f.setFontUnderline(m_state.underline);
    f.setFontStrikeOut(m_state.strike);
    auto font = m_fonts.find(m_state.font);
    // An unknown font number, or one without a name, leaves the family unset.
    if (font != m_fonts.end() && !font->second.name.isEmpty())
        f.setFontFamilies(QStringList{font->second.name});
    if (m_state.halfPoints > 0)
        f.setFontPointSize(m_state.halfPoints / 2.0);
    // Colour 0 is automatic, and a number outside the table is ignored, so neither sets a
    // foreground.
    if (m_state.colour > 0 && m_state.colour < static_cast<int>(m_colours.size()))
        f.setForeground(m_colours[m_state.colour]);
    return f;
}

// Chooses the code page for a byte from the current font's charset and falls back to the one from
// \ansicpg. The same byte can mean different characters: 0xB9 is U+0105 in code page 1250 and
// U+00B9 in 1252.
CodePage Reader::FontCodePage() const
{
    auto font = m_fonts.find(m_state.font);
    if (font != m_fonts.end()) {
        if (font->second.charset == 238)
            return CodePage::Cp1250;
        if (font->second.charset == 0)
            return CodePage::Cp1252;
    }
    return m_ansi;
}

void Reader::Flush()
{
    if (!m_pending.isEmpty()) {
        m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }
}

// Takes a decoded character and sends it where the current destination wants it: a font name, a
// colour separator, nowhere, or the document text.
void Reader::Char(QChar c)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    switch (m_state.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        // A ';' ends a font name and stores it under the number that the last \f in the table
        // selected.
        if (c == u';') {
            m_fonts[m_fontEntry].name = m_fontName.trimmed();
            m_fontName.clear();
        } else {
            m_fontName += c;
        }
        return;
    case Dest::ColourTable:
        if (c == u';') {
            // An entry without any component, such as the leading ';', is stored as an invalid
            // colour. It still takes its place, so later indexes stay right.
            m_colours.push_back(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colourSet = false;
        }
        return;
    case Dest::Text:
        break;
    }
    // Text follows the held-back \par, so it was not the final one and becomes a real block now.
    while (m_pendingPars > 0) {
        --m_pendingPars;
        Flush();
        m_cursor.insertBlock();
    }
    const QTextCharFormat f = Format();
    // Flushing on a format change keeps m_pending to one format; it must come before
    // m_pendingFormat is overwritten.
    if (!m_pending.isEmpty() && f != m_pendingFormat)
        Flush();
    m_pendingFormat = f;
    m_pending += c;
}

// Ends a paragraph without opening the next one, which waits in m_pendingPars until more content
// or the end of the data decides. For "A\par\par B" the second call opens the empty paragraph and
// the B opens the third.
void Reader::Par()
{
    if (m_state.dest != Dest::Text)
        return;
    m_sawPar = true;
    while (m_pendingPars > 0) {
        --m_pendingPars;
        Flush();
        m_cursor.insertBlock();
    }
    Flush();
    // Applied at the end of the paragraph, because an alignment word may stand anywhere before it.
    // This has to happen while the cursor is still in that paragraph.
    if (m_alignmentSet) {
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setAlignment(m_alignment);
        m_cursor.setBlockFormat(bf);
    }
    // The loop above has emptied the count, so it is 1 after this.
    ++m_pendingPars;
}

void Reader::ControlWord(const QByteArray& word, bool hasParam, int param)
{
    // A switch without a parameter turns the attribute on, as does any value but 0: \b and \b1
    // start bold, \b0 ends it.
    const bool on = !hasParam || param != 0;
    if (m_nextIsDestination) {
        m_nextIsDestination = false;
        if (word != "ud") {
            m_state.dest = Dest::Skip;
            return;
        }
    }
    if (word == "fonttbl") {
        m_state.dest = Dest::FontTable;
    } else if (word == "colortbl") {
        m_state.dest = Dest::ColourTable;
        // A later colour table replaces the earlier one, so indexes start from 0 again.
        m_colours.clear();
    } else if (word == "info" || word == "stylesheet" || word == "pict" || word == "object" ||
               word == "header" || word == "footer" || word == "headerl" || word == "headerr" ||
               word == "footerl" || word == "footerr" || word == "footnote" || word == "listtable" ||
               word == "listoverridetable" || word == "rsidtbl" || word == "filetbl" || word == "revtbl" ||
               word == "xmlnstbl" || word == "themedata" || word == "latentstyles" || word == "datastore" ||
               word == "colorschememapping" || word == "fldinst") {
        // Skipping lasts until the group's closing brace restores the earlier destination. Of a
        // field only the instruction is dropped here; its result stays readable as text.
        m_state.dest = Dest::Skip;
    } else if (word == "ansicpg") {
        m_ansi = param == 1252 ? CodePage::Cp1252 : CodePage::Cp1250;
    } else if (m_state.dest == Dest::FontTable) {
        // Inside the font table \f selects the entry to fill. This branch must come before the
        // general \f below, which changes the font of the text.
        if (word == "f")
            m_fontEntry = param;
        else if (word == "fcharset")
            m_fonts[m_fontEntry].charset = param;
    } else if (m_state.dest == Dest::ColourTable) {
        if (word == "red")
            m_red = std::clamp(param, 0, 255), m_colourSet = true;
        else if (word == "green")
            m_green = std::clamp(param, 0, 255), m_colourSet = true;
        else if (word == "blue")
            m_blue = std::clamp(param, 0, 255), m_colourSet = true;
    } else if (m_state.dest == Dest::Skip) {
        return;
    } else if (word == "par") {
        Par();
    } else if (word == "line") {
        Char(QChar(0x2028));
    } else if (word == "tab") {
        Char(u'\t');
    } else if (word == "b") {
        m_state.bold = on;
    } else if (word == "i") {
        m_state.italic = on;
    } else if (word == "ul") {
        m_state.underline = on;
    } else if (word == "ulnone") {
        m_state.underline = false;
    } else if (word == "strike") {
        m_state.strike = on;
    } else if (word == "plain") {
        const int font = m_state.font;
        const Dest dest = m_state.dest;
        const int uc = m_state.uc;
        m_state = State();
        m_state.font = font;
        m_state.dest = dest;
        m_state.uc = uc;
    } else if (word == "pard") {
        m_alignment = Qt::AlignLeft;
        m_alignmentSet = true;
    } else if (word == "ql") {
        m_alignment = Qt::AlignLeft, m_alignmentSet = true;
    } else if (word == "qr") {
        m_alignment = Qt::AlignRight, m_alignmentSet = true;
    } else if (word == "qc") {
        m_alignment = Qt::AlignHCenter, m_alignmentSet = true;
    } else if (word == "qj") {
        m_alignment = Qt::AlignJustify, m_alignmentSet = true;
    } else if (word == "fs") {
        m_state.halfPoints = std::clamp(param, 0, 3276);
    } else if (word == "f") {
        m_state.font = param;
    } else if (word == "cf") {
        m_state.colour = param;
    } else if (word == "uc") {
        m_state.uc = std::clamp(param, 0, 8);
    } else if (word == "u") {
        // Undoes the signed form: -255 + 65536 = 65281, which is U+FF01.
        int code = param;
        if (code < 0)
            code += 65536;
        Char(QChar(static_cast<char16_t>(code & 0xFFFF)));
        // Set after Char, which would otherwise count the character itself as its own substitute
        // and drop it.
        m_skipChars = m_state.uc;
    } else if (word == "emdash") {
        Char(QChar(0x2014));
    } else if (word == "endash") {
        Char(QChar(0x2013));
    } else if (word == "bullet") {
        Char(QChar(0x2022));
    } else if (word == "lquote") {
        Char(QChar(0x2018));
    } else if (word == "rquote") {
        Char(QChar(0x2019));
    } else if (word == "ldblquote") {
        Char(QChar(0x201C));
    } else if (word == "rdblquote") {
        Char(QChar(0x201D));
    }
}

// Walks the data once: braces save and restore the state, a backslash starts a control word or
// symbol, and other bytes are text. At the end it settles held-back paragraphs and the last
// alignment.
void Reader::Run(bool dropFinalPar)
{
    m_dropFinalPar = dropFinalPar;
    const int n = m_data.size();
    int i = 0;
    auto byteAt = [&](int k) { return static_cast<unsigned char>(m_data[k]); };
    while (i < n) {
        const unsigned char c = byteAt(i);
        if (c == '{') {
            ++i;
            // At the limit the group is counted instead of saved, so that its closing brace is
            // matched with it and does not pop the parent's state. Formatting set inside it stays
            // in force in the parent.
            if (static_cast<int>(m_stack.size()) >= kMaxDepth) {
                ++m_overflow;
                continue;
            }
            m_stack.push_back(m_state);
            continue;
        }
        if (c == '}') {
            ++i;
            if (m_overflow > 0) {
                --m_overflow;
                continue;
            }
            if (m_stack.empty())
                continue;
            // Accepts a font entry that closes without its ';', as in {\f0 Arial}.
            if (m_state.dest == Dest::FontTable && !m_fontName.trimmed().isEmpty()) {
                m_fonts[m_fontEntry].name = m_fontName.trimmed();
                m_fontName.clear();
            }
            Flush();
            m_state = m_stack.back();
            m_stack.pop_back();
            // Whatever follows the closing brace of the document group is ignored.
            if (m_stack.empty())
                break; // end of the document group
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const unsigned char d = byteAt(i);
            if (std::isalpha(d)) {
                const int ws = i;
                while (i < n && std::isalpha(byteAt(i)) && i - ws < 32)
                    ++i;
                const QByteArray word = m_data.mid(ws, i - ws);
                bool hasParam = false;
                bool negative = false;
                long long param = 0;
                if (i < n && byteAt(i) == '-') {
                    negative = true;
                    ++i;
                }
                int digits = 0;
                while (i < n && std::isdigit(byteAt(i))) {
                    // Ten digits fit easily in a long long; further ones are consumed but not
                    // added, so a long number cannot overflow. The clamp below then brings the
                    // value into the range of int.
                    if (digits < 10)
                        param = param * 10 + (byteAt(i) - '0');
                    ++digits;
                    ++i;
                    hasParam = true;
                }
                if (negative)
                    param = -param;
                param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
                // One space after a control word belongs to the word. In "\b  x" the second space
                // is text.
                if (i < n && byteAt(i) == ' ')
                    ++i;
                ControlWord(word, hasParam, static_cast<int>(param));
                continue;
            }
            ++i;
            switch (d) {
            case '\'': {
                // Needs two hex digits: \'b9 gives the byte 0xB9. Otherwise just the \' is dropped
                // and what follows is read as usual.
                if (i + 1 < n && std::isxdigit(byteAt(i)) && std::isxdigit(byteAt(i + 1))) {
                    const int b = QByteArray(m_data.mid(i, 2)).toInt(nullptr, 16);
                    i += 2;
                    Char(DecodeByte(static_cast<unsigned char>(b), FontCodePage()).at(0));
                }
                break;
            }
            case '*':
                m_nextIsDestination = true;
                break;
            case '~':
                Char(QChar(0x00A0));
                break;
            case '_':
                Char(QChar(0x2011));
                break;
            case '-':
                break;
            case '\r':
            // A backslash before a line end means \par. For "\r\n" the '\r' makes the paragraph
            // and the '\n' is then skipped as a bare line end, so one paragraph results.
            case '\n':
                Par();
                break;
            case '\\':
            case '{':
            case '}':
                Char(QChar(d));
                break;
            default:
                break;
            }
            continue;
        }
        ++i;
        // Bare line ends merely wrap the RTF source and carry no text.
        if (c == '\r' || c == '\n' || c == 0)
            continue;
        if (c < 0x80)
            Char(QChar(c));
        else
            Char(DecodeByte(c, FontCodePage()).at(0));
    }
    Flush();
    // Without dropFinalPar the held-back \par counts, and the cursor ends in a new empty
    // paragraph.
    if (m_pendingPars > 0 && !m_dropFinalPar) {
        while (m_pendingPars-- > 0)
            m_cursor.insertBlock();
    } else if (m_pendingPars > 1) {
        while (--m_pendingPars > 0)
            m_cursor.insertBlock();
    }
    // The last paragraph takes the alignment read for it when the input
    // holds whole paragraphs; a run inserted into a paragraph leaves that
    // paragraph's alignment alone.
    if (m_alignmentSet && (m_dropFinalPar || m_sawPar)) {
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setAlignment(m_alignment);
        m_cursor.setBlockFormat(bf);
    }
}

} // namespace

// Leading white space is passed over when looking for the RTF opening, but plain text is inserted
// with it intact.
void ReadRtf(const QByteArray& rtf, QTextCursor& cursor, bool dropFinalPar)
{
    int start = 0;
    while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start])))
        ++start;
    if (!rtf.mid(start).startsWith("{\\rtf")) {
        InsertCp1250Text(rtf, cursor);
        return;
    }
    // The edit block joins the removal and all insertions into one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // A named copy, because Reader keeps a reference to it until Run returns.
    const QByteArray data = rtf.mid(start);
    Reader reader(data, cursor);
    reader.Run(dropFinalPar);
    cursor.endEditBlock();
}

} // namespace platform

// Cutting, engine hand-over and rebuilding of page text.
#include "PageText.h"

#include "Operation.h"
#include "PageVersion.h"
#include "CodePage.h"

#include <algorithm>

namespace {

using platform::CodePage;

// Replaces a page's text by the engine's result while keeping its markup. TranslatePageText drives
// the run: it stores the old text as a page version under a new marker, has CutPageText set the
// markup aside, passes the runs to the host, and writes back what PostProcessResult and
// RebuildPageText make of the result. Bytes 2 and 3 tie the two halves together: the first
// separator in the result takes the first markup entry, and so on, so their number and order must
// survive the engine.
const char kInlineSep[] = " \x02 ";
const char kBlockSep[] = " \x03\r\n";

const char* const kInlineNames[] = {"I", "B", "FONT", "FORM", "U", "ACRONYM", "BIG", "BLINK", "CITE", "CODE",
                                    "IFRAME", "FRAMESET", "DEL", "DFN", "EM", "INS", "KBD", "Q", "PRE", "S",
                                    "SAMP", "SMALL", "SPAN", "STRIKE", "STRONG", "SUB", "SUP", "TBODY", "TD",
                                    "TR", "TT", "VAR"};

// The blank or ">" after the name is part of the prefix, so that B does not also match BR or BODY.
// FORM gets no bare form: without attributes it counts as a block tag.
std::vector<std::u16string> BuildInlinePrefixes()
{
    std::vector<std::u16string> out;
    for (const char* name : kInlineNames) {
        std::u16string n(name, name + std::char_traits<char>::length(name));
        out.push_back(u"<" + n + u" ");
        if (n != u"FORM") out.push_back(u"<" + n + u">");
        out.push_back(u"</" + n + u">");
    }
    return out;
}

char16_t Upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// Case-blind: does pattern stand at pos, with enough characters left?
bool At(const std::u16string& text, size_t pos, std::u16string_view pattern)
{
    // The position is tested first, as the unsigned subtraction would wrap for one beyond the end.
    if (pos > text.size() || text.size() - pos < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (Upper(text[pos + i]) != Upper(pattern[i])) return false;
    return true;
}

// A tab is not a blank here, so it stays inside a run.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\r';
}

bool IsPlain(int code)
{
    return code == 1 || code == 3 || code == 5;
}

void Report(int percent)
{
    if (IPageEngineHost* host = GetPageEngineHost()) host->ReportProgress(percent);
}

}  // namespace

bool IsInlineTag(const std::u16string& text, size_t pos)
{
    static const std::vector<std::u16string> prefixes = BuildInlinePrefixes();
    for (const std::u16string& p : prefixes)
        if (At(text, pos, p)) return true;
    return false;
}

// Alternates between a text run and a stretch of markup until the end. Neighbouring tags, entities
// and the blanks between them share one entry and one separator, a block one if any tag in the
// stretch is a block. "Ala<BR><B>ma" gives the run "Ala" with a block separator and entry
// "<BR><B>", then "ma" with an inline separator and an empty entry.
CPageCut CutPageText(const std::u16string& text, size_t pos, int code)
{
    CPageCut cut;
    const size_t len = text.size();
    bool inPre = IsPlain(code);
    cut.runs.reserve(len * 2);
    while (pos < len) {
        size_t end = pos;
        while (end < len && text[end] != u'<' && text[end] != u'&' && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        // In the engine's code page, as the result comes back: Polish letters
        // and the marks of characters it lacks keep the page's text.
        cut.runs += platform::FromUtf16(std::u16string_view(text).substr(pos, end - pos), CodePage::Cp1250);
        pos = end;

        if (pos < len && (text[pos] == u'\n' || text[pos] == u'\r')) {
            // In HTML a line break and the blanks around it after this point shrink to one blank:
            // "a\n  b" becomes "a b". Inside PRE the original characters follow too. No separator
            // is written, so the sentence runs on across the line.
            if (!IsPlain(code)) cut.runs += ' ';
            while (pos < len && IsBlank(text[pos])) {
                if (inPre) cut.runs += static_cast<char>(text[pos] & 0xFF);
                ++pos;
            }
            continue;
        }

        const size_t start = pos;
        bool block = false;
        while (pos < len && (text[pos] == u'<' || text[pos] == u'&')) {
            // An entity is set aside like an inline tag and returns to the page unchanged; it ends
            // at ";" or at the next blank.
            if (text[pos] == u'&') {
                while (pos < len && text[pos] != u';' && text[pos] != u' ') ++pos;
            } else if (At(text, pos, u"<PRE>")) {
                inPre = true;
                // Each branch stops on the last character of what it skips and the shared ++pos
                // below steps over it; "<PRE>" has five characters, hence 4.
                pos += 4;
            } else if (At(text, pos, u"</PRE>")) {
                inPre = false;
                pos += 5;
            } else if (At(text, pos, u"<SCRIPT")) {
                int depth = 1;
                while (depth > 0 && pos < len) {
                    // Steps off the current "<" first, or the search would find the same tag again
                    // and never advance.
                    ++pos;
                    while (pos < len && text[pos] != u'<') ++pos;
                    if (At(text, pos, u"</SCRIPT>")) --depth;
                    else if (At(text, pos, u"<SCRIPT")) ++depth;
                }
                pos += 8;
                block = true;
            } else if (At(text, pos, u"<!--")) {
                while (len - std::min(pos, len) >= 3 && !At(text, pos, u"-->")) ++pos;
                pos += 2;
            } else if (At(text, pos, u"<STYLE")) {
                while (len - std::min(pos, len) >= 8 && !At(text, pos, u"</STYLE>")) ++pos;
                pos += 7;
                block = true;
            } else {
                if (!IsInlineTag(text, pos)) block = true;
                // A ">" inside a double-quoted attribute value, as in ALT="a>b", does not end the
                // tag.
                bool quoted = false;
                while (pos < len && (quoted || text[pos] != u'>')) {
                    if (text[pos] == u'"') quoted = !quoted;
                    ++pos;
                }
            }
            ++pos;
            while (pos < len && IsBlank(text[pos])) {
                if (IsPlain(code)) cut.runs += static_cast<char>(text[pos] & 0xFF);
                ++pos;
            }
        }
        // An unclosed script, comment, style or tag can carry pos past the end; the length of the
        // entry below is computed from it.
        pos = std::min(pos, len);
        cut.runs += block ? kBlockSep : kInlineSep;
        // A block ends the engine's text without its trailing blank; the blank
        // the page had before the tag (as before a link or a form field in a
        // sentence) goes with the tag, so that the words do not run together.
        const bool blankBefore = block && !IsPlain(code) && start > 0 && IsBlank(text[start - 1]);
        cut.markup.push_back((blankBefore ? u" " : u"") + text.substr(start, pos - start));
    }
    return cut;
}

std::string PostProcessResult(const std::string& result, int code)
{
    std::string out;
    if (code == 1) {
        out = "<XMP>";
        for (size_t i = 0; i < result.size(); ++i) {
            if (result[i] == '<') {
                const size_t close = result.find('>', i);
                if (close == std::string::npos) break;
                // The loop's own ++i then steps over the ">".
                i = close;
                continue;
            }
            out += result[i];
        }
        // The engine's tags must be gone before this step, since bytes 4 and 5 now become the
        // page's own angle brackets and would be taken for tags.
        for (char& c : out) {
            if (c == 4) c = '<';
            else if (c == 5) c = '>';
            else if (c == 1) c = ' ';
            else if (c == 8) c = '\n';
        }
        return out;
    }
    if (code == 3 || code == 5) {
        // PRE content is parsed as HTML, unlike that of XMP, so the page's own angle brackets come
        // out as entities while tags in the result stay active.
        out = "</XMP><PRE>";
        for (char c : result) {
            if (c == 4) out += "&lt;";
            else if (c == 5) out += "&gt;";
            else if (c == 1) out += ' ';
            else if (c == 8) out += '\n';
            else out += c;
        }
        return out;
    }
    return result;
}

std::u16string RebuildPageText(const std::u16string& marker, const std::string& result,
                               const std::vector<std::u16string>& markup, int code)
{
    std::u16string page;
    page.reserve(std::max<size_t>(result.size() * 2, 1024) + marker.size());
    page += marker;
    const size_t length = result.size();
    size_t j = 0, entry = 0;
    while (j < length) {
        // Runs from 90 to at most 96, as j stays below length; the caller reports 99 afterwards.
        if (code >= 2 && code <= 5) Report(static_cast<int>(7 * j / length + 90));
        size_t e = j;
        while (e < length && result[e] != 2 && result[e] != 3) ++e;
        page += platform::ToUtf16(std::string_view(result).substr(j, e - j), CodePage::Cp1250);
        // A result with more separators than entries goes on without markup; with fewer, the
        // remaining entries are not written.
        if (entry < markup.size()) page += markup[entry++];
        // Steps over the separator byte, then the blanks and line break that CutPageText put
        // behind it.
        j = e + 1;
        while (j < length && (result[j] == ' ' || result[j] == '\n' || result[j] == '\r')) ++j;
    }
    return page;
}

void TranslatePageText(IPageDocument* document, HWND window)
{
    const int code = g_pageOperation;
    IPageEngineHost* host = GetPageEngineHost();
    if (!host || code < 0 || code > 5) return;
    host->ReportProgress(0);
    if (!document || !document->HasBody()) return;
    std::u16string text;
    const bool read = IsPlain(code) ? document->GetBodyText(text) : document->GetBodyHtml(text);
    if (!read || text.empty()) return;
    const size_t len = text.size();
    // Copied before the masking below changes the text, because the stored version must hold the
    // page as it was.
    const std::u16string oldText = text;

    if (IsPlain(code)) {
        int lastReported = -1;
        for (size_t i = 0; i < len; ++i) {
            char16_t& c = text[i];
            // Masks the page's own angle brackets so that they are not taken for tags;
            // PostProcessResult turns bytes 4, 5 and 8 back.
            if (c == u'<') c = 4;
            else if (c == u'>') c = 5;
            else if (code == 1 && c == u'\r') c = u' ';
            else if (code == 1 && c == u'\n') c = 8;
            if (code == 1) {
                // Yields 0 to 9, and only a changed value is reported, so a long text causes at
                // most ten calls.
                const int percent = static_cast<int>(10 * i / len);
                if (percent != lastReported) host->ReportProgress(lastReported = percent);
            }
        }
    }

    size_t pos = 0;
    while (pos < len && IsBlank(text[pos])) ++pos;
    // The page already carries a marker. It is processed again only if a version of this window
    // has the same one; the old marker is then skipped so that it is not cut as markup.
    if (At(text, pos, u"<B ID=SK")) {
        bool known = false;
        for (const CPageVersion& v : g_pageVersions)
            if (v.window == window && SameHead(v.html, text, kFrameMarkerLength)) known = true;
        if (!known) return;
        pos += kFrameMarkerLength;
    }

    const std::u16string marker = FormatFrameMarker(g_frameMarkerCounter++);
    CPageVersion record;
    record.html = marker + oldText;
    record.window = window;
    record.seen = true;
    record.plain = IsPlain(code);
    g_pageVersions.push_back(std::move(record));

    CPageCut cut;
    if (code != 1) cut = CutPageText(text, pos, code);
    if (IsPlain(code)) cut.runs = platform::FromUtf16(text, platform::CodePage::Cp1250);
    std::replace(cut.runs.begin(), cut.runs.end(), '\x92', '\'');

    bool completed = false;
    if (code == 0) completed = host->TranslateText(cut.runs, true);
    else if (code == 1) completed = host->TranslateText(cut.runs, false);
    else completed = host->HintText(cut.runs, code);

    if (!completed) {
        // Takes off the record pushed above. This comes before the state check, which reads the
        // window's newest record and would otherwise see the one of the cancelled run.
        g_pageVersions.pop_back();
        if (g_pageVersions.empty()) g_undoAvailable = false;
        // A state that differs from the one before the command is flipped by a swap; 2 means there
        // was no version to return to.
        if (GetTargetPageState() != g_stateBeforeCommand && g_stateBeforeCommand != 2) {
            RunOperation(6);
            host->RefreshToolbar();
        }
        throw CPageOperationCancelled();
    }

    if (code == 0 || code == 1) host->ReportProgress(99);
    if (host->GetResultLength() <= 0) return;
    std::string result = host->CopyResultText();
    result = PostProcessResult(result, code);
    if (result.empty()) return;

    const std::u16string page = RebuildPageText(marker, result, cut.markup, code);
    host->ReportProgress(99);
    document->PutCharset(u"windows-1250");
    if (!document->PutBodyHtml(page)) return;
    document->PutCharset(u"windows-1250");
    host->ReportProgress(0);
    // Reached only once the page has been written; the returns above leave a stop request
    // standing.
    g_stopRequested = 0;
}

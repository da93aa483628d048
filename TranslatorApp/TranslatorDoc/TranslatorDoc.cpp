// CTranslatorDoc: opening, saving, naming, save-on-close, word-processor import
// and the last-document file.
#include "TranslatorDoc.h"

#include "AppSettings.h"
#include "CArchive.h"
#include "CException.h"
#include "CFile.h"
#include "CodePage.h"
#include "FileTypes.h"
#include "ReplaceFile.h"
#include "ShellUtils.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStringDecoder>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

// Moves a source text and its translation between two panes and their files, and keeps the names,
// paths and modified flags that go with them. Opening runs from OnOpenDocument through
// ReadDocumentFile to Serialize, which loads the source pane. Saving runs from SaveActivePane
// through WriteDocumentFile to OnStored and works on whichever pane is active, so callers activate
// the wanted pane first. WriteLastDocSettings and RestoreLastDocument share a binary record with
// no field names, so both must keep the same field order. The helpers at the top read and write
// that record.
const char* const CTranslatorDoc::kLastDocSettingsName = "LastDocSettings.ini";

namespace {

// Shared by the documents of the process: the first OnNewDocument clears it, so only that one
// tries to bring back the last session.
bool s_firstNewDocument = true;

// Bounded reader of the last-document file: a value that is not there whole
// reads as 0 or "" and stops the reading.
class CSettingsReader {
public:
    explicit CSettingsReader(std::string data) : m_data(std::move(data)) {}
    int ReadInt() {
        // m_pos never passes the end of m_data, so this unsigned subtraction cannot wrap round.
        if (m_failed || m_data.size() - m_pos < 4) {
            m_failed = true;
            return 0;
        }
        uint32_t v = 0;
        // Low byte first, whatever the machine's own order: 2C 01 00 00 gives 0x2C + 0x100 = 300.
        // The step through unsigned char keeps bytes above 7F from being sign-extended over the
        // higher ones.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(m_data[m_pos + i])) << (8 * i);
        m_pos += 4;
        return static_cast<int>(v);
    }
    // Reads a byte count and then that many bytes. A negative count, one above kMaxSettingsString
    // or one that runs past the data fails the reader before anything is copied.
    CString ReadString() {
        const int length = ReadInt();
        if (m_failed) return CString();
        if (length < 0 || length > CTranslatorDoc::kMaxSettingsString ||
            static_cast<size_t>(length) > m_data.size() - m_pos) {
            m_failed = true;
            return CString();
        }
        // Built from a C string, so the text ends at the first zero byte, while the position still
        // moves on by the full stored length and the next field stays aligned.
        CString text(m_data.substr(m_pos, static_cast<size_t>(length)).c_str());
        m_pos += static_cast<size_t>(length);
        return text;
    }

private:
    std::string m_data;
    size_t m_pos = 0;
    // Once set it stays set: later reads return 0 or an empty string, so callers can read the
    // whole record without testing each field.
    bool m_failed = false;
};

// Counterpart of ReadInt. Going through uint32_t keeps negative values whole: -1 is stored as FF
// FF FF FF and reads back as -1.
void AppendInt(std::string& out, int value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts bytes and no terminator is written, so "a.rtf" takes 4 + 5 = 9 bytes.
void AppendString(std::string& out, const CString& text) {
    AppendInt(out, text.GetLength());
    out.append(static_cast<const char*>(text), static_cast<size_t>(text.GetLength()));
}

// False means the file could not be opened or the stream broke. An empty file is a success with
// empty data, which CSettingsReader then turns into zeros and empty strings.
bool ReadWholeFile(const CString& path, std::string& data) {
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Removes a file, clearing its read-only state first.
void DeleteFileForced(const CString& path) {
    // Errors are collected here instead of thrown, so a file that is absent or cannot be removed
    // does not disturb the caller.
    std::error_code ec;
    const std::filesystem::path p(static_cast<const char*>(path));
    if (!std::filesystem::exists(p, ec)) return;
    std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove(p, ec);
}

// The wait cursor while it lives (nothing without a window system).
class CWaitCursor {
public:
    // Override cursors form a stack in Qt, so each one set needs exactly one restore. m_on
    // remembers whether this object set one; the cast gives null when the application is a plain
    // QCoreApplication.
    CWaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CWaitCursor() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_on;
};

// Writes data to a new file beside path and renames it over path once it is
// complete and on the disk; on any failure the old file stays as it was, the
// new one is removed and error names the reason.
bool WriteFileReplacing(const std::string& path, const std::string& data, std::string& error) {
    return platform::ReplaceFileContents(path, data, error);
}

// Takes the later of the two kinds of separator, or -1 when there is none. Callers add 1, so -1
// turns into the start of the name.
int SeparatorPosition(const CString& path) {
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

}  // namespace

// The status is always 0; the caller learns of the end of the data from done, which is 0 when
// nothing was read.
DWORD ReadStreamCallback(CFile* file, BYTE* buffer, LONG count, LONG* done) {
    const UINT read = count > 0 ? file->Read(buffer, static_cast<UINT>(count)) : 0;
    if (done) *done = static_cast<LONG>(read);
    return 0;
}

DWORD CTranslatorDoc::WriteStreamCallback(CFile* file, BYTE* buffer, LONG count, LONG* done) {
    if (count > 0) file->Write(buffer, static_cast<UINT>(count));
    if (done) *done = count;
    return 0;
}

// The suffix is copied once, at construction, for MakeTranslationName. Without settings it keeps
// its initial value.
CTranslatorDoc::CTranslatorDoc(ITranslatorDocHost& host) : m_host(host) {
    if (const CAppSettings* settings = m_host.GetSettings()) m_suffix = settings->m_defaultSuffix;
}

void CTranslatorDoc::ResetFirstNewDocumentForTesting() { s_firstNewDocument = true; }

// Despite its name, GetActiveSourceView can give the translation pane, which is why callers ask
// IsSourcePane. The result is null only when there is no active pane and no source pane either.
ITranslatorDocPane* CTranslatorDoc::ActivePaneOrSource() {
    ITranslatorDocPane* pane = GetActiveSourceView();
    return pane ? pane : GetSourceView();
}

// Decides by the extension alone and never looks into the file. A name without a dot, or with an
// extension no type lists, counts as text.
UINT CTranslatorDoc::GetFileFormat(const CString& path) {
    const CString name = GetPathFileName(path);
    // Searched in the bare name, so a dot in a folder does not count: "/v1.2/readme" has no
    // extension.
    const int dot = name.ReverseFind('.');
    if (dot < 0) return kStrFileTypeTxt;
    CString extension = name.Mid(dot);
    extension.MakeLower();
    // Matched against each type's patterns whole, so that a short extension
    // such as ".d" is not taken for a word-processor document.
    for (UINT id : {kStrFileTypeTxt, kStrFileTypeRtf, kStrFileTypeDoc}) {
        CFileType type(id);
        CString patterns = type.m_strExtension;
        patterns.MakeLower();
        int start = 0;
        // Walks a list separated by semicolons. With "*.doc;*.docx" the pieces compared are ".doc"
        // and ".docx", the stars being trimmed. The last piece has no semicolon after it, so its
        // end is the length of the list, and the next start lies beyond that and stops the loop.
        while (start <= patterns.GetLength()) {
            int end = patterns.Find(';', start);
            if (end < 0) end = patterns.GetLength();
            CString one = patterns.Mid(start, end - start);
            one.TrimLeft('*');
            if (one == extension) return id;
            start = end + 1;
        }
    }
    return kStrFileTypeTxt;
}

// Only RTF keeps its formatting. A loaded word-processor document does not depend on this choice,
// as Serialize imports it before any streaming by format.
int CTranslatorDoc::StreamFormatOf(UINT fileFormat) {
    return fileFormat == kStrFileTypeRtf ? SF_RTF : SF_TEXT;
}

// Keeps the closing separator so that a file name can be appended directly: "/a/b.txt" gives
// "/a/". A bare name gives an empty string.
CString CTranslatorDoc::GetPathDirectory(const CString& path) {
    const int sep = SeparatorPosition(path);
    return sep < 0 ? CString() : path.Left(sep + 1);
}

CString CTranslatorDoc::GetPathFileName(const CString& path) {
    return path.Mid(SeparatorPosition(path) + 1);
}

// Swaps the last three characters without looking for a dot, so it counts on a three-letter
// extension: "report.doc" becomes "report.rtf".
CString CTranslatorDoc::ChangeExtensionToRtf(const CString& name) {
    if (name.GetLength() < 3) return CString("rtf");
    return name.Left(name.GetLength() - 3) + "rtf";
}

// Puts the suffix before the last dot: "letter.txt" with a suffix "_x" becomes "letter_x.txt", and
// "letter" becomes "letter_x". Any earlier translation name is overwritten.
void CTranslatorDoc::MakeTranslationName() {
    const int dot = m_sourceName.ReverseFind('.');
    if (dot < 0) m_translationName = m_sourceName + m_suffix;
    else m_translationName = m_sourceName.Left(dot) + m_suffix + m_sourceName.Mid(dot);
}

// Copies the panes' own flags into the document. The members are only as fresh as the last call,
// so SaveModified calls this before it tests them. A pane that does not exist leaves its member
// unchanged.
void CTranslatorDoc::UpdateModifiedFlags() {
    if (ITranslatorDocPane* source = GetSourceView()) m_sourceModified = source->GetModify() ? 1 : 0;
    if (ITranslatorDocPane* translation = GetTranslationView())
        m_translationModified = translation->GetModify() ? 1 : 0;
    m_host.ClearTranslationResetFlag();
}

// The star reflects the active pane's flag at the moment of the call, so a caller that clears the
// flag must do so first.
void CTranslatorDoc::SetTitle(const CString& text) {
    ITranslatorDocPane* active = ActivePaneOrSource();
    m_title = text;
    if (active && active->GetModify()) m_title += " *";
    m_host.OnTitleChanged();
}

// Loading fills the source pane, while storing writes the active one. Failures leave as
// exceptions, some of them a plain int 0, which OnOpenDocument catches beside CException.
void CTranslatorDoc::Serialize(CArchive& ar) {
    CFile* file = ar.GetFile();
    if (!file) AfxThrowArchiveException(CArchiveException::genericException);
    const CString path = file->GetFilePath();
    const UINT format = GetFileFormat(path);
    if (ar.IsLoading()) {
        ITranslatorDocPane* source = GetSourceView();
        if (!source) throw 0;
        if (format == kStrFileTypeDoc) {
            // The early return skips the SetModify(false) below, so the pane stays marked as
            // modified, as ImportWordDocument left it.
            if (!ImportWordDocument(path, *source)) throw 0;
            return;
        }
        // The whole file, bounded by its length.
        std::string data;
        const ULONGLONG length = file->GetLength();
        data.resize(static_cast<size_t>(length));
        LONG done = 0;
        size_t at = 0;
        while (at < data.size()) {
            // Pieces of at most 1 MiB keep the count well inside a LONG: a file of 2.5 MiB takes
            // reads of 1, 1 and 0.5 MiB.
            const LONG want = static_cast<LONG>(std::min<size_t>(data.size() - at, 1 << 20));
            ReadStreamCallback(file, reinterpret_cast<BYTE*>(&data[at]), want, &done);
            if (done <= 0) break;
            at += static_cast<size_t>(done);
        }
        // A read that ended early leaves unused zero bytes at the end; they are cut off before the
        // text is decoded.
        data.resize(at);
        if (StreamFormatOf(format) == SF_TEXT)
            source->StreamIn(DecodeTextFile(data), SF_TEXT_UTF8);
        else
            source->StreamIn(data, StreamFormatOf(format));
        source->SetModify(false);
        return;
    }
    ITranslatorDocPane* active = ActivePaneOrSource();
    if (!active) throw 0;
    std::string data = StreamFormatOf(format) == SF_TEXT ? EncodeTextFile(active->StreamOut(SF_TEXT_UTF8))
                                                         : active->StreamOut(StreamFormatOf(format));
    LONG done = 0;
    WriteStreamCallback(file, reinterpret_cast<BYTE*>(data.data()), static_cast<LONG>(data.size()),
                        &done);
    OnStored(*active, path);
}

// Common end of both ways of saving. The flag is cleared before SetTitle, which would otherwise
// add the star to a text just saved. Only the source text gives the document its own path and is
// reported to the host; a saved translation changes just its name, path and the title.
void CTranslatorDoc::OnStored(ITranslatorDocPane& active, const CString& path) {
    active.SetModify(false);
    if (active.IsSourcePane()) {
        m_sourceName = GetPathFileName(path);
        m_sourcePath = path;
        SetTitle(m_sourceName);
        m_pathName = path;
        m_host.SetPathName(path, m_addToRecentFiles);
    } else {
        m_translationName = GetPathFileName(path);
        m_translationPath = path;
        SetTitle(m_translationName);
    }
}

// False means only that the file could not be opened. What Serialize throws passes through to the
// caller.
bool CTranslatorDoc::ReadDocumentFile(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    return true;
}

// The text is encoded completely in memory before the target is touched. The format follows the
// new path's extension, so the same pane is written as RTF or as plain text depending on the name
// chosen. Names and flags change only after the write has succeeded.
bool CTranslatorDoc::WriteDocumentFile(const CString& path) {
    ITranslatorDocPane* active = ActivePaneOrSource();
    if (!active) return false;
    const int format = StreamFormatOf(GetFileFormat(path));
    const std::string data = format == SF_TEXT ? EncodeTextFile(active->StreamOut(SF_TEXT_UTF8))
                                               : active->StreamOut(format);
    std::string error;
    if (!WriteFileReplacing(static_cast<const char*>(path), data, error)) {
        // The old file is untouched; the text stays modified.
        m_host.ShowSaveError(path, QString::fromLocal8Bit(error.c_str()));
        return false;
    }
    OnStored(*active, path);
    return true;
}

// Turns file bytes into UTF-8 with plain "\n" line ends. Bytes that are not valid UTF-8 are
// decoded again as a whole by platform::ToUtf16, so one text never mixes two decodings.
std::string CTranslatorDoc::DecodeTextFile(const std::string& bytes) {
    QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (raw.startsWith("\xEF\xBB\xBF")) raw.remove(0, 3);
    QString text;
    // Stateless makes a character cut off at the end of the data an error instead of the start of
    // a sequence still to come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(raw);
    if (utf8.hasError()) {
        const std::u16string wide = platform::ToUtf16(std::string_view(raw.constData(), static_cast<size_t>(raw.size())));
        text = QString::fromStdU16String(wide);
    }
    // Pairs go first. If lone "\r" were replaced before them, each "\r\n" would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Takes off one closing line break at most: "a\r\nb\r\n" reaches the pane as "a\nb", without
    // an empty last paragraph.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QByteArray out = text.toUtf8();
    return std::string(out.constData(), static_cast<size_t>(out.size()));
}

// Prepares pane text for a file: paragraph and line separators become "\n", and a text that is not
// empty gets a closing line break if it lacks one. An empty text stays an empty file. The result
// is UTF-8 without a byte order mark, whatever encoding the text was read from.
std::string CTranslatorDoc::EncodeTextFile(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    const QByteArray out = text.toUtf8();
    return std::string(out.constData(), static_cast<size_t>(out.size()));
}

bool CTranslatorDoc::CanOpenForReading(const CString& path) {
    if (path.IsEmpty()) return false;
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    return static_cast<bool>(in);
}

// Loads path into the source pane and derives the names from it. Every failure ends in the same
// FALSE before names or paths are changed.
BOOL CTranslatorDoc::OnOpenDocument(const CString& path) {
    bool opened = false;
    try {
        opened = ReadDocumentFile(path);
    } catch (int) {
        opened = false;
    } catch (CException* e) {
        // The exception is caught by pointer, so the handler has to dispose of it.
        e->Delete();
        opened = false;
    }
    if (!opened) {
        // RestoreLastDocument sets m_restoring, so a remembered file that will not open raises no
        // message at start.
        if (!m_restoring) m_host.ShowMessage(CP1250("Nie udało się otworzyć pliku."));
        return FALSE;
    }
    m_sourceModified = 0;
    m_sourceName = GetPathFileName(path);
    m_sourcePath = path;
    // An imported document lives on as RTF: after opening "letter.doc" the next save goes to
    // "letter.rtf" and leaves the original alone.
    if (GetFileFormat(path) == kStrFileTypeDoc) {
        m_sourceName = ChangeExtensionToRtf(m_sourceName);
        m_sourcePath = ChangeExtensionToRtf(m_sourcePath);
    }
    MakeTranslationName();
    // The new translation has no file yet, so its first save through SaveActivePane asks for a
    // name.
    m_translationPath.Empty();
    SetTitle(m_sourceName);
    m_pathName = m_sourcePath;
    m_host.SetPathName(m_sourcePath, m_addToRecentFiles);
    return TRUE;
}

// The parts are joined without a separator, so the state folder must end with one.
CString CTranslatorDoc::LastDocSettingsPath() {
    return m_host.GetStateFolder() + kLastDocSettingsName;
}

// Takes 1 for a Polish source and 0 for an English one, as the record stores it; other values
// change nothing. The host is called only when the source pane's language differs from the one
// wanted.
void CTranslatorDoc::ApplyDirection(int polishSource) {
    ITranslatorDocPane* source = GetSourceView();
    const bool sourceIsPolish = source && source->IsPolish();
    if (polishSource == 0 && sourceIsPolish) m_host.SetEnglishToPolish();
    else if (polishSource == 1 && !sourceIsPolish) m_host.SetPolishToEnglish();
}

BOOL CTranslatorDoc::OnNewDocument() {
    // The template has given the document its default title already.
    if (s_firstNewDocument) {
        s_firstNewDocument = false;
        RestoreLastDocument();
        return TRUE;
    }
    m_sourceName = m_title;
    MakeTranslationName();
    return TRUE;
}

// The host may restore the session itself. Otherwise there are two ways: after a system shutdown
// both texts come back, while with the last-document setting only the source does. When neither
// applies, or the record or a pane is lacking, the document gets its default names at the end.
void CTranslatorDoc::RestoreLastDocument() {
    if (m_host.RestoreLastDocument(*this)) return;
    CAppSettings* settings = m_host.GetSettings();
    std::string data;
    ITranslatorDocPane* source = GetSourceView();
    ITranslatorDocPane* translation = GetTranslationView();
    const bool panes = source && translation;
    if (settings && settings->m_systemShutdownOnLastRun) {
        // Cleared and saved before any file is opened, so a restore that breaks off is not
        // repeated at the next start.
        settings->m_systemShutdownOnLastRun = 0;
        settings->SaveAll();
        if (panes && ReadWholeFile(LastDocSettingsPath(), data)) {
            m_restoring = 1;
            CSettingsReader reader(data);
            // The reads must follow the order in which WriteLastDocSettings appends. Separate
            // statements fix that order.
            const int sourceActive = reader.ReadInt();
            ApplyDirection(reader.ReadInt());
            const int selStart = reader.ReadInt();
            const int selEnd = reader.ReadInt();
            const CString sourcePath = reader.ReadString();
            const CString sourceName = reader.ReadString();
            const CString translationPath = reader.ReadString();
            const CString translationName = reader.ReadString();
            source->Activate();
            // OnOpenDocument can load only into the source pane, so the translation is opened
            // there first and then copied across as RTF. The recent-files flag is off for this
            // step.
            if (CanOpenForReading(translationPath)) {
                m_addToRecentFiles = 0;
                OnOpenDocument(translationPath);
                m_addToRecentFiles = 1;
            }
            // The translation's text goes to the lower pane; the source is read next.
            translation->StreamIn(source->StreamOut(SF_RTF), SF_RTF);
            source->ClearSelection();
            if (CanOpenForReading(sourcePath)) {
                m_addToRecentFiles = 1;
                OnOpenDocument(sourcePath);
            }
            source->SetModify(false);
            translation->SetModify(false);
            // The OnOpenDocument calls have set names of their own and emptied the translation
            // path, so the recorded values go in last.
            m_sourcePath = sourcePath;
            m_sourceName = sourceName;
            m_translationPath = translationPath;
            m_translationName = translationName;
            ITranslatorDocPane* pane = sourceActive == 1 ? source : translation;
            pane->Activate();
            pane->SetSel(selStart, selEnd);
            m_restoring = 0;
            return;
        }
    } else if (settings && settings->m_lastDocumentOnStart == 1) {
        if (panes && ReadWholeFile(LastDocSettingsPath(), data)) {
            m_restoring = 1;
            CSettingsReader reader(data);
            const int sourceActive = reader.ReadInt();
            ApplyDirection(reader.ReadInt());
            const int selStart = reader.ReadInt();
            const int selEnd = reader.ReadInt();
            CString sourcePath = reader.ReadString();
            const CString sourceName = reader.ReadString();
            // A record without a path falls back to the name, which is then looked up relative to
            // the current folder.
            if (sourcePath.IsEmpty()) sourcePath = sourceName;
            if (!CanOpenForReading(sourcePath) || !OnOpenDocument(sourcePath)) {
                m_sourceName = m_title;
                MakeTranslationName();
            }
            // Only the source text was reloaded, so the recorded selection is used only if it
            // belonged to that pane.
            if (sourceActive == 1) {
                source->Activate();
                source->SetSel(selStart, selEnd);
            } else {
                translation->Activate();
            }
            m_restoring = 0;
            return;
        }
    }
    m_sourceName = m_title;
    MakeTranslationName();
}

// TRUE lets the document close, FALSE keeps it open. The question is left out when nothing is
// modified, when the settings turn it off or while the phrase view is active.
BOOL CTranslatorDoc::SaveModified() {
    UpdateModifiedFlags();
    if (!m_sourceModified && !m_translationModified) return TRUE;
    const CAppSettings* settings = m_host.GetSettings();
    if (settings && !settings->m_askToSaveOnClose) return TRUE;
    if (m_host.IsPhraseViewActive()) return TRUE;
    // Copies go to the question, so the members keep the panes' true state whatever is chosen
    // there.
    int saveSource = m_sourceModified;
    int saveTranslation = m_translationModified;
    const int answer =
        m_host.AskSaveChanges(saveSource, saveTranslation, m_sourceName, m_translationName);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDNO) return TRUE;
    if (saveSource) {
        // SaveActivePane writes the active pane, so this must come first. A cancelled or failed
        // save returns FALSE below and the text is not lost.
        if (ITranslatorDocPane* pane = GetSourceView()) pane->Activate();
        if (!SaveActivePane(FALSE)) return FALSE;
    }
    if (saveTranslation) {
        if (ITranslatorDocPane* pane = GetTranslationView()) pane->Activate();
        if (!SaveActivePane(FALSE)) return FALSE;
    }
    return TRUE;
}

// Returns 1 once the file is written and 0 when there is no pane, the prompt is cancelled or the
// write fails. A text with a known path is written without asking unless saveAs is set.
int CTranslatorDoc::SaveActivePane(BOOL saveAs) {
    ITranslatorDocPane* active = ActivePaneOrSource();
    if (!active) return 0;
    const bool isSource = active->IsSourcePane();
    const CString title = isSource ? CString(CP1250("Zapisz (tekst źródłowy) jako "))
                                   : CString(CP1250("Zapisz (tekst wynikowy) jako "));
    const CString proposal = isSource ? m_sourceName : m_translationName;
    const CString knownPath = isSource ? m_sourcePath : m_translationPath;
    CString fileName = knownPath;
    if (knownPath.IsEmpty() || saveAs) {
        CString folder = GetPathDirectory(knownPath);
        // A translation never saved before is offered the source's folder.
        if (!isSource && knownPath.IsEmpty()) folder = GetPathDirectory(m_sourcePath);
        fileName = GetPathFileName(proposal);
        if (!m_host.PromptSaveFileName(folder, fileName, title)) return 0;
    }
    if (!WriteDocumentFile(fileName)) return 0;
    // Saving the source under a new name renames the translation too, but only while the
    // translation has no file of its own.
    if (isSource && m_translationPath.IsEmpty()) MakeTranslationName();
    UpdateModifiedFlags();
    return 1;
}

// Saves both panes of every document, modified or not. A cancelled prompt skips that one text and
// the loop goes on. The save-all flag is raised for the whole run and dropped before the first
// frame is activated.
void CTranslatorDoc::OnFileSaveAll() {
    if (!m_host.HasActiveChildFrame()) return;
    m_host.SetSaveAllFlag(true);
    for (CTranslatorDoc* doc : m_host.GetFrameDocuments()) {
        if (!doc) continue;
        if (ITranslatorDocPane* pane = doc->GetSourceView()) {
            pane->Activate();
            doc->SaveActivePane(FALSE);
        }
        if (ITranslatorDocPane* pane = doc->GetTranslationView()) {
            pane->Activate();
            doc->SaveActivePane(FALSE);
        }
    }
    m_host.SetSaveAllFlag(false);
    m_host.ActivateFirstFrameView();
}

// Saves without asking for names: a text without a path uses its name as the path, which makes it
// relative to the current folder. The record is written last, so that it holds the final names and
// paths.
int CTranslatorDoc::SaveBothTexts() {
    ITranslatorDocPane* source = GetSourceView();
    ITranslatorDocPane* translation = GetTranslationView();
    if (!source || !translation) return 0;
    source->Activate();
    // The added extension also picks the format: "Document1" becomes "Document1.rtf" and is
    // written as RTF, where a name without a dot would be written as plain text.
    if (m_sourceName.Find('.') < 0) m_sourceName += ".rtf";
    if (m_sourcePath.IsEmpty()) m_sourcePath = m_sourceName;
    WriteDocumentFile(m_sourcePath);
    translation->Activate();
    if (m_translationName.Find('.') < 0) m_translationName += ".rtf";
    if (m_translationPath.IsEmpty()) m_translationPath = m_translationName;
    WriteDocumentFile(m_translationPath);
    WriteLastDocSettings();
    return 1;
}

int CTranslatorDoc::WriteLastDocSettings() {
    ITranslatorDocPane* source = GetSourceView();
    ITranslatorDocPane* translation = GetTranslationView();
    if (!source || !translation) return 0;
    // The host may keep the record itself; the file below is then not written.
    if (m_host.WriteLastDocument(*this)) {
        UpdateModifiedFlags();
        return 1;
    }
    const CString path = LastDocSettingsPath();
    ITranslatorDocPane* active = GetActiveSourceView();
    if (!active) active = source;
    int selStart = 0, selEnd = 0;
    active->GetSel(selStart, selEnd);
    std::string out;
    // Four numbers and then four strings, each string with its length in front. With all strings
    // empty the record takes 16 + 16 = 32 bytes. Any change here needs the same change in both
    // branches of RestoreLastDocument.
    AppendInt(out, active->IsSourcePane() ? 1 : 0);
    AppendInt(out, source->IsPolish() ? 1 : 0);
    AppendInt(out, selStart);
    AppendInt(out, selEnd);
    AppendString(out, m_sourcePath);
    AppendString(out, m_sourceName);
    AppendString(out, m_translationPath);
    AppendString(out, m_translationName);
    {
        // Written beside the old file and renamed over it: an interrupted
        // write never leaves half a file.
        std::error_code ec;
        const std::filesystem::path target(static_cast<const char*>(path));
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        std::string error;
        WriteFileReplacing(target.string(), out, error);
    }
    UpdateModifiedFlags();
    return 1;
}

// The folder must end with a separator, as the file name is appended directly.
void CTranslatorDoc::DeleteLastDocSettings(const CString& programFolder) {
    DeleteFileForced(programFolder + kLastDocSettingsName);
}

int CTranslatorDoc::ImportWordDocument(const CString& path, ITranslatorDocPane& pane) {
    CWaitCursor wait;
    bool handled = false;
    // The host has the first try. Its result counts only if it sets handled; otherwise the
    // conversion below takes over.
    const bool imported = m_host.ImportWordDocument(path, pane, handled);
    if (handled) {
        if (!imported) return 0;
    } else {
        // No word processor here: an office suite converts the file to RTF.
        QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty()) office = QStandardPaths::findExecutable("libreoffice");
        // Removed with everything in it when the function returns. It is declared before the
        // process, so the process object is destroyed first and a converter still running after a
        // timeout is killed before its folder goes.
        QTemporaryDir folder;
        if (office.isEmpty() || !folder.isValid()) return 0;
        const QString input = QString::fromLocal8Bit(static_cast<const char*>(path));
        QProcess process;
        process.start(office, {"--headless", "--convert-to", "rtf", "--outdir", folder.path(), input});
        // Waits up to 120 seconds, blocking the caller.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) return 0;
        // The converter names its output after the input with only the last extension replaced,
        // hence completeBaseName: "my.report.doc" gives "my.report.rtf".
        QFile converted(QDir(folder.path()).filePath(QFileInfo(input).completeBaseName() + ".rtf"));
        if (!converted.open(QIODevice::ReadOnly)) return 0;
        const QByteArray rtf = converted.readAll();
        pane.StreamIn(std::string(rtf.constData(), static_cast<size_t>(rtf.size())), SF_RTF);
        pane.SetSel(0, 0);
    }
    // The RTF text exists only in the pane so far, so it counts as unsaved. The member set to 0
    // below is refreshed from the pane by UpdateModifiedFlags before closing, and the question to
    // save still comes.
    pane.SetModify(true);
    m_sourceModified = 0;
    return 1;
}

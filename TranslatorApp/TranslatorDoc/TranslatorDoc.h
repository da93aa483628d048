// CTranslatorDoc: a document of two texts (source and translation) shown in two
// panes, with file names and paths, saving, opening, word-processor import and
// the last-document file that brings the active document back at the next start;
// with the least it needs of its panes, its frame and the main window.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include "StreamFormats.h"

#include <QString>

#include <string>
#include <vector>

class CAppSettings;
class CArchive;
class CFile;
class CTranslatorDoc;


// One text pane of a document as the document uses it. Texts are bytes in the
// given stream format (RTF or plain code page 1250).
class ITranslatorDocPane {
public:
    virtual ~ITranslatorDocPane() = default;
    // The source pane (above) or the translation pane.
    virtual bool IsSourcePane() const = 0;
    // The pane holds Polish text.
    virtual bool IsPolish() const = 0;
    virtual bool GetModify() const = 0;
    virtual void SetModify(bool modified) = 0;
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    // Makes the pane the frame's active view.
    virtual void Activate() = 0;
    // Replaces the whole contents.
    virtual void StreamIn(const std::string& data, int format) = 0;
    virtual std::string StreamOut(int format) const = 0;
    // Deletes the selection.
    virtual void ClearSelection() = 0;
};

// What the document uses of its frame, the main window and the application.
class ITranslatorDocHost {
public:
    virtual ~ITranslatorDocHost() = default;
    // The two panes of the document's frame (null when missing).
    virtual ITranslatorDocPane* GetSourceView() = 0;
    virtual ITranslatorDocPane* GetTranslationView() = 0;
    // The frame's active view when it is one of the panes, else null.
    virtual ITranslatorDocPane* GetActiveSourceView() = 0;
    // Direction of the document's frame.
    virtual void SetEnglishToPolish() = 0;
    virtual void SetPolishToEnglish() = 0;
    // Clears the frame's translation-reset flag.
    virtual void ClearTranslationResetFlag() = 0;
    // The main window's active view is a sentence-beside-sentence view.
    virtual bool IsPhraseViewActive() = 0;
    // The settings store (null: defaults, nothing saved).
    virtual CAppSettings* GetSettings() = 0;
    // The program folder, ending in a separator.
    virtual CString GetProgramFolder() = 0;
    // The folder of the last-document file, ending in a separator (the
    // program folder unless the host keeps its state elsewhere).
    virtual CString GetStateFolder() { return GetProgramFolder(); }
    // A host whose program keeps a last-document record of its own restores
    // and writes it itself and returns true; false leaves it to the document.
    virtual bool RestoreLastDocument(CTranslatorDoc& /*doc*/) { return false; }
    virtual bool WriteLastDocument(CTranslatorDoc& /*doc*/) { return false; }
    // An OK message box.
    virtual void ShowMessage(const CString& text) = 0;
    // A text could not be written to path (reason from the system).
    virtual void ShowSaveError(const CString& path, const QString& reason) { (void)path; (void)reason; }
    // The document's title changed.
    virtual void OnTitleChanged() {}
    // The save-changes dialog: IDOK with the check boxes, IDNO or IDCANCEL.
    virtual int AskSaveChanges(int& saveSource, int& saveTranslation, const CString& sourceName,
                               const CString& translationName) = 0;
    // The save dialog; fileName holds the proposal and receives the chosen path.
    virtual bool PromptSaveFileName(const CString& folder, CString& fileName, const CString& title) = 0;
    // The framework's set-path step (recent files when addToRecent is 1).
    virtual void SetPathName(const CString& path, int addToRecent) = 0;
    // Save all: the main window has an active child frame; the main frame's
    // save-all flag; the documents of all child frames in MDI order from the
    // active one; the first frame's active view activated again.
    virtual bool HasActiveChildFrame() = 0;
    virtual void SetSaveAllFlag(bool on) = 0;
    virtual std::vector<CTranslatorDoc*> GetFrameDocuments() = 0;
    virtual void ActivateFirstFrameView() = 0;
    // Word-processor import of path into pane as RTF; false when it fails.
    // A host without one uses CTranslatorDoc's own converter.
    virtual bool ImportWordDocument(const CString& /*path*/, ITranslatorDocPane& /*pane*/,
                                    bool& handled) {
        handled = false;
        return false;
    }
};

// Stream callbacks of the panes' file streams: read up to count bytes from
// the file, or write count bytes; the count done goes to *done. Both return 0.
DWORD ReadStreamCallback(CFile* file, BYTE* buffer, LONG count, LONG* done);

class CTranslatorDoc {
public:
    // String ids and texts of the document.
    static constexpr UINT kStrOpenFailed = 7791;      // "Nie udało się otworzyć pliku."
    static constexpr UINT kStrSaveSourceAs = 9173;    // "Zapisz (tekst źródłowy) jako "
    static constexpr UINT kStrSaveTranslationAs = 9174;  // "Zapisz (tekst wynikowy) jako "
    static constexpr UINT ID_FILE_SAVE = 57603;
    static constexpr UINT ID_FILE_SAVE_AS = 57604;
    static constexpr UINT ID_FILE_SAVE_ALL = 103;
    static const char* const kLastDocSettingsName;  // "LastDocSettings.ini"
    // Longest string accepted from the last-document file.
    static constexpr int kMaxSettingsString = 10000;

    // host must outlive the document; the suffix is copied from the settings.
    explicit CTranslatorDoc(ITranslatorDocHost& host);
    virtual ~CTranslatorDoc() = default;
    CTranslatorDoc(const CTranslatorDoc&) = delete;
    CTranslatorDoc& operator=(const CTranslatorDoc&) = delete;

    // Loading reads the archive's file into the source pane (a word-processor
    // document through the import, throwing int 0 when it fails); storing
    // writes the active pane and names the document after the file.
    virtual void Serialize(CArchive& ar);
    // Sets the title, with " *" when the active pane is modified.
    virtual void SetTitle(const CString& text);
    // The first call of a run restores the last document.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const CString& path);
    // Asks whether to save the modified texts; false stops the closing.
    virtual BOOL SaveModified();
    virtual CString GetDocumentTitle() const { return m_title; }

    // Views (panes) of the document.
    ITranslatorDocPane* GetActiveSourceView() { return m_host.GetActiveSourceView(); }
    ITranslatorDocPane* GetSourceView() { return m_host.GetSourceView(); }
    ITranslatorDocPane* GetTranslationView() { return m_host.GetTranslationView(); }

    // Commands.
    // 1 when the text was written; 0 when the user cancelled or the write
    // failed (the failure was shown, the text stays modified).
    int OnFileSave() { return SaveActivePane(FALSE); }
    int OnFileSaveAs() { return SaveActivePane(TRUE); }
    void OnFileSaveAll();
    bool IsFileSaveAllEnabled() { return m_host.HasActiveChildFrame(); }
    int SaveActivePane(BOOL saveAs);

    void UpdateModifiedFlags();
    void MakeTranslationName();
    static CString ChangeExtensionToRtf(const CString& name);
    static UINT GetFileFormat(const CString& path);
    static int StreamFormatOf(UINT fileFormat);
    static CString GetPathDirectory(const CString& path);
    static CString GetPathFileName(const CString& path);
    int SaveBothTexts();
    int WriteLastDocSettings();
    static void DeleteLastDocSettings(const CString& programFolder);
    static DWORD WriteStreamCallback(CFile* file, BYTE* buffer, LONG count, LONG* done);
    // Converts the word-processor document with an office suite found on the
    // search path into RTF and loads it into the pane; 0 when it cannot.
    int ImportWordDocument(const CString& path, ITranslatorDocPane& pane);

    // The framework's open and save of one file; false when the file cannot
    // be opened or written. Writing goes to a temporary file beside the
    // target that replaces it only when complete, so a failed save (a full
    // disk) leaves the old file whole; the failure is shown and the pane
    // stays modified.
    bool ReadDocumentFile(const CString& path);
    bool WriteDocumentFile(const CString& path);

    // A text file's bytes as the pane text (UTF-8): UTF-8 when they are valid
    // UTF-8, else code page 1250; a byte-order mark is dropped, line ends
    // become "\n" and one final line end is dropped.
    static std::string DecodeTextFile(const std::string& bytes);
    // The pane text (UTF-8) as a text file: UTF-8 with "\n" line ends and
    // a final line end.
    static std::string EncodeTextFile(const std::string& utf8);

    const CString& GetTitle() const { return m_title; }
    const CString& GetPathName() const { return m_pathName; }
    // Lets the next OnNewDocument restore the last document again.
    static void ResetFirstNewDocumentForTesting();

    CString m_suffix;
    CString m_translationPath;
    CString m_sourcePath;
    int m_sourceModified = 0;
    int m_translationModified = 0;
    CString m_translationName;
    CString m_sourceName;
    int m_restoring = 0;
    int m_addToRecentFiles = 1;

private:
    struct LastDocSettings;
    CString LastDocSettingsPath();
    // The active pane, or the source pane when none is active.
    ITranslatorDocPane* ActivePaneOrSource();
    void RestoreLastDocument();
    void ApplyDirection(int polishSource);
    static bool CanOpenForReading(const CString& path);

    // After the active pane was written to path: names and title.
    void OnStored(ITranslatorDocPane& active, const CString& path);

    ITranslatorDocHost& m_host;
    CString m_title;
    CString m_pathName;
};

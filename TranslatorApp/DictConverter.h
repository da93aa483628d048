// CDictConverterDlg: the wizard that converts the user dictionaries of the
// older products (choice of product, dictionary and target file), the three
// conversions, and the models of its step dialogs and progress window.
#pragma once

#include "CString.h"
#include "UserDictEntry.h"

#include <vector>

class CFileType;
class CUserDictionary;
struct CUserDictLanguages;
class QWidget;

// What a conversion reports to and asks of its progress window.
class CConvertProgress {
public:
    virtual ~CConvertProgress() = default;
    virtual void SetStatus(const CString& text) = 0;  // shown at once
    virtual void SetRange(int upper) = 0;             // range 0..upper, step 1
    virtual void SetPosition(int position) = 0;
    virtual void EnableStop(bool enable) = 0;
    // Lets the window paint and its stop button work.
    virtual void PumpMessages() {}
    virtual bool IsStopRequested() const = 0;
    // The conversion has ended: the stop button becomes "Zamknij".
    virtual void Finish() {}
};

// The product list of the first step.
class CConvertSourceKindDlg {
public:
    static constexpr int kDialogId = 202;
    static constexpr int kList = 101;
    CConvertSourceKindDlg();
    const std::vector<CString>& GetItems() const { return m_items; }
    int m_selected = 0;  // list position
    int m_kind = 9;      // set by Accept: position + 1
    void Accept() { m_kind = m_selected + 1; }

private:
    std::vector<CString> m_items;
};

// The dictionary list of the second step (products with record files).
class CConvertSourceFileDlg {
public:
    static constexpr int kDialogId = 100;
    static constexpr int kList = 101;
    CConvertSourceFileDlg(bool hasDefaultPolEng, bool hasDefaultEngPol);
    const std::vector<CString>& GetItems() const { return m_items; }
    int m_selected = -1;
    // The choice for the selected text: 1 default English-Polish, 2 default
    // Polish-English, 3 chosen English-Polish, 4 chosen Polish-English, 0 none.
    int m_choice = 0;
    void Accept();
    bool hasDefaultPolEng = false;
    bool hasDefaultEngPol = false;

private:
    std::vector<CString> m_items;
};

// The windows and messages of the wizard; GetDefaultDictConverterHost runs
// real dialogs.
class CDictConverterHost {
public:
    virtual ~CDictConverterHost() = default;
    virtual bool RunSourceKind(QWidget* parent, CConvertSourceKindDlg& dlg) = 0;
    virtual bool RunSourceFile(QWidget* parent, CConvertSourceFileDlg& dlg) = 0;
    // A file dialog as PromptForFileName; TRUE when a file was chosen.
    virtual bool PromptFile(QWidget* parent, const CString& folder, CString& path, const CString& title, bool open,
                            CFileType* const* types) = 0;
    // A new progress window, owned by the caller.
    virtual CConvertProgress* CreateProgress(QWidget* parent) = 0;
    // A message box captioned with the application's title.
    virtual void ShowMessage(QWidget* parent, const CString& text, bool warning) = 0;
    virtual void EnableConverter(QWidget*, bool) {}
};
CDictConverterHost& GetDefaultDictConverterHost();

class CDictConverterDlg {
public:
    static constexpr int kDialogId = 406;
    static constexpr int kInfoText = 407;

    explicit CDictConverterDlg(QWidget* parent = nullptr, CDictConverterHost* host = nullptr);
    virtual ~CDictConverterDlg() = default;
    virtual int DoModal();

    void OnInitDialog();
    // "&Konwertuj ...": the whole sequence of steps and the conversion.
    void OnOK();

    // Steps, each false when the user cancelled.
    bool ChooseSourceKind();
    CString ReadInstallPath() const;
    bool ChooseSource(const CString& installFolder);
    bool ChooseSourceFile(const CString& installFolder);
    bool ChooseTargetFile();
    void Convert();

    // The conversions; 1 when they ran (stopped or not); CStrException* on failure.
    int ConvertDctFile(CConvertProgress& progress);
    int ConvertOldTextFile(CConvertProgress& progress);
    int ConvertWraFile(CConvertProgress& progress);
    void ReadPartOfSpeechFromFile(CUserDictEntry& entry, const CString& path, bool englishSource);

    // The two paths name one file (also through links; a missing file by its
    // normalised absolute path).
    static bool IsSameFile(const CString& first, const CString& second);
    // Registry key of a product (kind 1..4) below HKEY_LOCAL_MACHINE.
    static CString GetProductKey(int kind);
    static CString GetPathFileName(const CString& path);

    CString m_sourceName;
    CString m_sourcePath;
    CString m_targetName;
    CString m_targetPath;
    int m_kind = 9;
    int m_sourceChoice = 5;
    CString m_infoText;

private:
    // Writes the converted dictionary over the target; CStrException* when
    // it cannot.
    void SaveTarget(CUserDictionary& dictionary, const CUserDictLanguages& languages);

    QWidget* m_parent = nullptr;
    CDictConverterHost* m_host = nullptr;
};

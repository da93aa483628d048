// The Qt dialogs of the user-dictionary and word-set pages.
#include "UserDictPageDialogs.h"

#include "UserDictDirectionWindow.h"

#include "ShellUtils.h"
#include "UserDictEditorDlg.h"
#include "WordSetEditor.h"
#include "WordSetLanguageDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// "Text (*.ext)|*.ext||" to Qt's "Text (*.ext)".
QString QtFilter(const CString& filter)
{
    // Labels and patterns alternate, and the empty parts left by the closing bars are dropped. "A
    // (*.a)|*.a|B (*.b)|*.b||" becomes "A (*.a);;B (*.b)". Qt reads the pattern from the
    // parentheses, so a label without them would lose its pattern.
    QString text = QStringFromCp1250(filter);
    const QStringList parts = text.split('|', Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i];
    return entries.join(";;");
}

// Puts the pages' requests on screen as modal windows, converting code page 1250 texts for Qt. It
// holds no state between calls, so one instance serves every page.
class CQtUserDataPageDialogs : public CUserDataPageDialogs {
public:
    bool AskYesNo(QWidget* parent, const CString& text, bool warningIcon) override
    {
        QMessageBox box(warningIcon ? QMessageBox::Warning : QMessageBox::Question,
                        QString::fromUtf8(kProgramTitle), QStringFromCp1250(text),
                        QMessageBox::Yes | QMessageBox::No, parent);
        // Only a clear Yes counts; closing the box by other means is a no.
        return box.exec() == QMessageBox::Yes;
    }
    void ShowWarning(QWidget* parent, const CString& text) override
    {
        QMessageBox::warning(parent, QString::fromUtf8(kProgramTitle), QStringFromCp1250(text));
    }
    bool PromptForPath(QWidget* parent, const CUserDataFileDialogSpec& request, CString& path) override
    {
        // User data lives in the user's own folders, never beside the program.
        QFileDialog dialog(parent, QStringFromCp1250(request.title), QDir::homePath(), QtFilter(request.filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Completes a name typed without an extension: "moj" becomes "moj.dvu" for a dictionary.
        dialog.setDefaultSuffix(QString::fromUtf8(request.defaultExtension.GetString()));
        dialog.setOption(QFileDialog::ReadOnly, false);
        // Qt's option is the negative of the request's flag, hence the inversion.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        dialog.setSizeGripEnabled(true);
        // On cancel the caller's path keeps its value.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = PathFromQString(dialog.selectedFiles().first());
        return true;
    }
    int ChooseDictionaryDirection(QWidget* parent) override
    {
        return RunDictDirectionDialog(parent);
    }
    // The paths are copied back however the editor was closed, so list changes made there reach
    // the page without a separate confirmation.
    void RunUserDictionaryEditor(QWidget* parent, int index, CStringArray& paths) override
    {
        CUserDictEditorDlg editor(parent);
        editor.m_selectedIndex = index;
        editor.m_paths = paths;
        editor.DoModal();
        paths = editor.m_paths;
    }
    int ChooseWordSetLanguage(QWidget* parent) override
    {
        CWordSetLanguageDlg dialog(parent);
        dialog.exec();
        // The result of exec is not consulted; the caller gets whatever selection the dialog holds
        // when it closes.
        return dialog.m_selection;
    }
    bool RunWordSetEditor(QWidget* parent, CWordSetTable& table, const CString& currentPath,
                          bool allowApostrophes) override
    {
        CWordSetEditorDlg dialog(parent);
        // Editing happens on the dialog's copy; the caller's table is overwritten only after
        // acceptance.
        dialog.m_table = table;
        dialog.m_currentPath = currentPath;
        dialog.m_apostrophesAllowed = allowApostrophes ? 1 : 0;
        dialog.FillControls();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        table = dialog.m_table;
        return true;
    }
};

// Null stands for the Qt dialogs. The pointer is not owned, so a replacement must live as long as
// it may be used.
CUserDataPageDialogs* g_dialogs = nullptr;

} // namespace

CUserDataPageDialogs* GetDefaultUserDataPageDialogs()
{
    // Created on the first call and kept until the program ends, so pages may hold the pointer.
    static CQtUserDataPageDialogs dialogs;
    return &dialogs;
}

// Passing null brings back the Qt dialogs.
void SetUserDataPageDialogs(CUserDataPageDialogs* dialogs) { g_dialogs = dialogs; }

CUserDataPageDialogs* GetUserDataPageDialogs()
{
    return g_dialogs != nullptr ? g_dialogs : GetDefaultUserDataPageDialogs();
}

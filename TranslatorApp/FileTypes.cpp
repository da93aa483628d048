// File types of the file dialogs, their ready-made lists and the routine that
// runs an open or save dialog over a list.
#include "FileTypes.h"

#include "InterfaceStrings.h"

#include "Path.h"
#include "ShellUtils.h"

#include <QFileDialog>
#include <QFileInfo>

#include <initializer_list>

namespace {

std::function<bool(QFileDialog&)>& FileDialogRunner()
{
    static std::function<bool(QFileDialog&)> runner;
    return runner;
}

CFileType** MakeList(std::initializer_list<UINT> ids)
{
    auto** list = new CFileType*[ids.size() + 1];
    size_t i = 0;
    for (UINT id : ids)
        list[i++] = new CFileType(id);
    list[i] = nullptr;
    return list;
}

// Qt reads a filter's patterns from the parentheses at its end, separated by
// blanks; the descriptions show them with commas, so the Qt form keeps the
// description's words and lists the patterns again in Qt's own way.
QString QtNameFilter(const CFileType& type)
{
    QString description = QStringFromCp1250(type.m_strDescription);
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            description = description.left(open).trimmed();
    }
    QStringList patterns = (QStringLiteral("*") + QStringFromCp1250(type.m_strExtension)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns)
        p = p.trimmed();
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// The suffix a save dialog gives a name typed without one: the type's first pattern, none for "*".
QString SaveSuffixOf(const CFileType& type)
{
    QString ext = QStringFromCp1250(type.m_strExtension);
    ext = ext.left(ext.indexOf(QLatin1Char(';')) < 0 ? ext.size() : ext.indexOf(QLatin1Char(';')));
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext.contains(QLatin1Char('*')) ? QString() : ext;
}

} // namespace

CString LoadFileTypeString(UINT id)
{
    // The pattern is the program's; the description is in the interface language.
    const char* pattern = nullptr;
    switch (id) {
    case kStrFileTypeDoc: pattern = ".doc"; break;
    case kStrFileTypeTxt: pattern = ".txt"; break;
    case kStrFileTypeRtf: pattern = ".rtf"; break;
    case kStrFileTypeRtfTxt: pattern = ".rtf;*.txt"; break;
    case kStrFileTypeAll: pattern = ".*"; break;
    default: return "";
    }
    return CString(pattern) + "/n" + Cp1250FromQString(InterfaceText::Get(id));
}

CFileType::CFileType(UINT stringId) : m_nStringId(static_cast<int>(stringId))
{
    const CString text = LoadFileTypeString(stringId);
    const int sep = text.Find("/n");
    if (sep < 0) {
        m_strExtension = text;
        return;
    }
    m_strExtension = text.Left(sep);
    m_strDescription = text.Mid(sep + 2);
}

CFileType** MakeSaveFileTypes()
{
    return MakeList({kStrFileTypeRtf, kStrFileTypeTxt, kStrFileTypeAll});
}

CFileType** MakeOpenFileTypes()
{
    return MakeList({kStrFileTypeTxt, kStrFileTypeRtf, kStrFileTypeDoc});
}

CFileType** MakeDocumentFileTypes()
{
    return MakeList({kStrFileTypeRtfTxt, kStrFileTypeRtf, kStrFileTypeTxt, kStrFileTypeAll});
}

CFileType** MakeWordFileTypes()
{
    return MakeList({kStrFileTypeDoc});
}

void FreeFileTypes(CFileType** types)
{
    if (!types)
        return;
    for (CFileType** p = types; *p; ++p) {
        delete *p;
        *p = nullptr;
    }
}

void AppendFileFilter(CString& filter, const CFileType& type, int& count)
{
    filter += type.m_strDescription;
    filter += '\0';
    filter += '*';
    filter += type.m_strExtension;
    filter += '\0';
    ++count;
}

FileDialogSetup MakeFileDialogSetup(const CString& fileName, CFileType* const* types)
{
    FileDialogSetup setup;
    const CString normal = platform::NormalizeSlashes(fileName);
    setup.folder = platform::GetDirName(normal);
    const CString name = platform::GetFileName(normal);
    const CString ext = platform::GetExtension(name);
    setup.baseName = name.Left(name.GetLength() - ext.GetLength());

    setup.defaultExtension = ext.IsEmpty() ? CString() : ext.Mid(1);
    if (!ext.IsEmpty()) {
        bool known = false;
        for (CFileType* const* p = types; p && *p; ++p)
            if (ext.CompareNoCase((*p)->m_strExtension) == 0)
                known = true;
        if (!known)
            setup.defaultExtension = CString('*');
    }

    // Only a real default extension preselects an entry: neither "." alone
    // nor the "*" of an unknown extension (which would pick "all files").
    CString wanted(".");
    wanted += setup.defaultExtension;
    for (CFileType* const* p = types; p && *p; ++p) {
        AppendFileFilter(setup.filter, **p, setup.filterCount);
        setup.nameFilters << QtNameFilter(**p);
        if (setup.selectedFilter == 0 && !setup.defaultExtension.IsEmpty() && setup.defaultExtension != "*"
            && wanted.CompareNoCase((*p)->m_strExtension) == 0)
            setup.selectedFilter = setup.filterCount;
    }
    return setup;
}

BOOL PromptForFileName(const CString& initialFolder, CString& fileName, UINT titleId, DWORD flags, BOOL open,
                       CFileType* const* types, const QString& title)
{
    const FileDialogSetup setup = MakeFileDialogSetup(fileName, types);

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOptions(dialog.options() | QFileDialog::Options(static_cast<int>(flags)));
    // Overwrite prompting is Qt's default for save dialogs; read-only boxes
    // do not exist there.
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    (void)titleId; // the caller passes the title's text along with its id
    dialog.setWindowTitle(title.isEmpty() ? QString::fromUtf8(kProgramTitle) : title);
    dialog.setNameFilters(setup.nameFilters);
    if (setup.selectedFilter > 0)
        dialog.selectNameFilter(setup.nameFilters.at(setup.selectedFilter - 1));
    // "*" stands for "keep what the user typed"; Qt would append it literally.
    if (!setup.defaultExtension.IsEmpty() && setup.defaultExtension != "*")
        dialog.setDefaultSuffix(QStringFromPath(setup.defaultExtension));
    // A name typed without an extension takes the chosen type's, so that what is saved is
    // what the name says (a document named "Dokument1" saved as RTF gets ".rtf").
    auto suffixOfFilter = [&setup, types](const QString& filter) {
        const qsizetype index = setup.nameFilters.indexOf(filter);
        return index >= 0 && types && types[index] ? SaveSuffixOf(*types[index]) : QString();
    };
    if (!open) {
        if (dialog.defaultSuffix().isEmpty())
            dialog.setDefaultSuffix(suffixOfFilter(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixOfFilter](const QString& filter) { dialog.setDefaultSuffix(suffixOfFilter(filter)); });
    }
    if (!initialFolder.IsEmpty())
        dialog.setDirectory(QStringFromPath(initialFolder));
    fileName = setup.baseName;
    dialog.selectFile(QStringFromPath(setup.baseName));

    const bool accepted = FileDialogRunner() ? FileDialogRunner()(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return FALSE;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return FALSE;
    QString path = chosen.first();
    if (!open && QFileInfo(path).suffix().isEmpty()) {
        const QString suffix = suffixOfFilter(dialog.selectedNameFilter());
        if (!suffix.isEmpty())
            path += QLatin1Char('.') + suffix;
    }
    fileName = PathFromQString(path);
    return TRUE;
}

void SetFileDialogRunnerForTesting(std::function<bool(QFileDialog&)> runner)
{
    FileDialogRunner() = std::move(runner);
}

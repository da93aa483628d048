// Norvuk: the patcher program. Registers its own pack, loads the string
// table, lets one copy run, and shows the main dialog.
#include "PackFile.h"
#include "PatcherDlg.h"
#include "PatcherUpdate.h"
#include "StringTable.h"

#include "CException.h"
#include "Path.h"
#include "SharedCounter.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

// Frees the string table and unregisters the pack of the program file.
void Cleanup(const std::string& self)
{
    FreeStringTable();
    ClosePack(self.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string self = static_cast<const char*>(platform::GetExecutablePath());
    UpdateSettings settings = PreparePatcher(self);

    std::unique_ptr<platform::SharedCounter> counter;
    try {
        counter = std::make_unique<platform::SharedCounter>("Norvuk", 1);
    } catch (CException* e) {
        e->Delete(); // without a counter the copy runs alone as far as it knows
    }
    if (counter && !CheckSingleInstance(*counter)) {
        QMessageBox::information(nullptr, CPatcherDlg::FromText(FormatKey("&IDS_TITLE&", kProductName)),
                                 CPatcherDlg::FromText(FormatKey("&IDS_UPDATE_ALREADY_RUNNING&", kProductName)));
        return 0;
    }

    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    int result = 0;
    {
        CPatcherDlg dlg(settings);
        dlg.SetForce(IsForceCommandLine(commandLine));
        dlg.OnInitDialog();
        if (dlg.result() != -1)
            result = dlg.exec();
    }
    Cleanup(self);
    (void)result;
    return 0;
}

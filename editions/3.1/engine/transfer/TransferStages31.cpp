// Gives the 3.1 translator objects the 3.1 transfers of both directions.
// Stages31.h names the shared transfer base, so it comes before the headers
// that declare the 3.1 base template of the same name.
#include "Stages31.h"

#include "EngPolTransfer31.h"
#include "PolEngTransfer31.h"

namespace Edition31 {
namespace {

const bool g_transfersRegistered = [] {
    CStageFactories& factories = GetStageFactories();
    factories.engPolTransfer = [] { return static_cast<::CTransferBase*>(new CEngPolTransfer); };
    factories.polEngTransfer = [] { return static_cast<::CTransferBase*>(new CPolEngTransfer); };
    return true;
}();

}  // namespace
}  // namespace Edition31

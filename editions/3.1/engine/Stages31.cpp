// The process-wide factory slots of the edition 3.1 stages.
#include "Stages31.h"

namespace Edition31 {

CStageFactories& GetStageFactories() {
    static CStageFactories factories;
    return factories;
}

}  // namespace Edition31

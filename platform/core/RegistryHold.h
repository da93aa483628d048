// RegistryHold: one lock and one read of a registry hive for a run of calls.
#pragma once
#include "Registry.h"

namespace platform {

// While one lives, the registry calls of this process on its hive take the
// hive's file lock once and read the file once, instead of at every call: for
// a run of calls such as a program reading its settings at start-up. Other
// programs wait for the hive until it ends, so keep it short and show no
// window while it lives. Holds nest; without the store's folder (nothing
// stored yet) a hold does nothing and every call works as usual.
class RegistryHold {
public:
    explicit RegistryHold(Hive hive = Hive::CurrentUser);
    ~RegistryHold();
    RegistryHold(const RegistryHold&) = delete;
    RegistryHold& operator=(const RegistryHold&) = delete;

private:
    Hive m_hive;
};

} // namespace platform

// Helpers shared by the test programs: the message of the engine string
// exception a call throws.
#pragma once
#include "StrException.h"

#include <string>

namespace testsupport {

// The message of the CStrException* the call throws ("" when none); the
// exception is deleted.
template <class F>
std::string ErrorOf(F call) {
    try {
        call();
    } catch (CStrException* e) {
        std::string message = static_cast<const char*>(e->GetMessage());
        e->Delete();
        return message;
    }
    return "";
}

} // namespace testsupport

// Helpers shared by the fuzz harnesses: the input as a temporary file for
// readers that take a path, and the engine's exceptions taken as answers.
#pragma once

#include "CException.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz {

// A file holding the input, removed at the end of the run. The name is one
// per process, so that parallel fuzzing jobs do not share it.
class InputFile {
public:
    InputFile(const uint8_t* data, size_t size, const char* suffix = ".bin")
        : m_path(std::string(P_tmpdir) + "/dravolin-fuzz-" + std::to_string(::getpid()) + suffix) {
        if (FILE* f = std::fopen(m_path.c_str(), "wb")) {
            if (size) std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }
    ~InputFile() { std::remove(m_path.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Runs a reader; the engine's own exceptions are how readers refuse damaged
// input, so they end the run quietly. Anything else escapes and is a fault.
template <class F>
void Quietly(F&& f) {
    try {
        f();
    } catch (CException* e) {
        e->Delete();
    }
}

}  // namespace fuzz

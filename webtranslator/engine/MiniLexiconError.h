// The error raised when a mini dictionary file is missing, empty or malformed.
#pragma once
#include <stdexcept>
#include <string>

// The message is the user text to show; the program ends with exit code 2
// after showing it (the caller does both).
class CMiniFileError : public std::runtime_error {
public:
    explicit CMiniFileError(const std::string& message) : std::runtime_error(message) {}
};

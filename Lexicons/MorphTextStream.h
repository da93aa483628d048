// CMorphInStream and CMorphOutStream: the number streams of the morphology
// file (decimal integers separated by white space, written each with one blank).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Numbers of a morphology text, parsed up front so that every count read can
// be bounded by the numbers that are really left. A malformed or out-of-range
// token ends the numbers: reading at it fails.
class CMorphInStream {
public:
    explicit CMorphInStream(const std::string& text);

    // Next number into value; false (and the stream failed) at the end.
    bool Read(int& value);
    // A count that must be >= 0 and leave room for count elements of at least
    // minNumbers numbers each; false (failed) otherwise.
    bool ReadCount(int& count, int minNumbers);
    // A flag written as 0 or 1.
    bool ReadFlag(bool& value);
    size_t Remaining() const { return m_numbers.size() - m_pos; }
    bool Failed() const { return m_failed; }

private:
    std::vector<int> m_numbers;
    size_t m_pos = 0;
    bool m_failed = false;
};

// Writes numbers, each followed by one blank, without line breaks.
class CMorphOutStream {
public:
    explicit CMorphOutStream(std::ostream& out) : m_out(out) {}
    void Write(int value);
    void WriteFlag(bool value) { Write(value ? 1 : 0); }
    bool Failed() const { return m_out.fail(); }

private:
    std::ostream& m_out;
};

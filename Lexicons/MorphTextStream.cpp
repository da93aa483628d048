// Number streams of the morphology file.
#include "MorphTextStream.h"

#include <cctype>
#include <climits>

// Parses the whole text into ints at construction and then hands them out one by one. ReadCount
// and ReadFlag fetch through Read, and a failure in any of the three sets m_failed, after which
// every further read returns false. The output stream writes the blank-separated form that this
// parser takes.
CMorphInStream::CMorphInStream(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == n)
            break;
        bool negative = false;
        if (text[i] == '-' || text[i] == '+')
            negative = text[i++] == '-';
        long long v = 0;
        size_t digits = 0;
        bool overflow = false;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + (text[i++] - '0');
            // Holding v at 2147483648 keeps a long run of digits from overflowing it, while
            // -2147483648 can still be accepted.
            if (v > 2147483648LL)
                overflow = true, v = 2147483648LL;
            ++digits;
        }
        const bool endsWell = i == n || std::isspace(static_cast<unsigned char>(text[i]));
        if (negative)
            v = -v;
        if (digits == 0 || !endsWell || overflow || v > INT_MAX || v < INT_MIN)
            break;  // the numbers end at the first bad token
        m_numbers.push_back(static_cast<int>(v));
    }
}

bool CMorphInStream::Read(int& value) {
    if (m_failed || m_pos >= m_numbers.size()) {
        m_failed = true;
        return false;
    }
    value = m_numbers[m_pos++];
    return true;
}

bool CMorphInStream::ReadCount(int& count, int minNumbers) {
    if (!Read(count))
        return false;
    // Dividing avoids the overflow of count * minNumbers: with 11 numbers left and 3 per element,
    // 11 / 3 = 3, so a count of 4 fails.
    if (count < 0 || (minNumbers > 0 && static_cast<size_t>(count) > Remaining() / static_cast<size_t>(minNumbers))) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CMorphInStream::ReadFlag(bool& value) {
    int v = 0;
    if (!Read(v))
        return false;
    if (v != 0 && v != 1) {
        m_failed = true;
        return false;
    }
    value = v == 1;
    return true;
}

void CMorphOutStream::Write(int value) { m_out << value << ' '; }

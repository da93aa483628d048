// A table read from the current data folder on first use and read again
// only when the data folder changes.
#pragma once
#include "LanguageDirection.h"

#include <mutex>
#include <string>

template <class Table>
class CDataFolderTable {
public:
    template <class Read>
    const Table& Get(Read read) {
        const std::lock_guard<std::mutex> guard(m_lock);
        // Compared as it stands: this runs for every word that asks.
        const char* dir = GetDataDirectory().GetString();
        if (!m_built || m_dataDir != dir) {
            m_table = read(std::string(dir));
            m_dataDir = dir;
            m_built = true;
        }
        return m_table;
    }

private:
    Table m_table;
    std::string m_dataDir;
    bool m_built = false;
    std::mutex m_lock;
};

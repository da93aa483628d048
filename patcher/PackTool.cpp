// norvukpack: appends files as a pack to a program file, and makes the
// packed data of new and changed files.
#include "PackWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// False when the file cannot be opened; an empty file gives true and an empty vector.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// An existing file is emptied on opening. A failed open also ends in false, because a write to a
// failed stream leaves it failed.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& data)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(out);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: norvukpack append HOST NAME=FILE ...   (NAME=+FILE stores FILE compressed,\n"
                 "                                               NAME=@FILE: a UTF-8 script, stored in code page 1250 with CR LF)\n"
                 "       norvukpack data FILE OUT               (container of a new file)\n"
                 "       norvukpack diff OLD NEW OUT            (patch data turning OLD into NEW)\n"
                 "       norvukpack crc FILE                    (its CRC-32 as eight hexadecimal digits)\n");
    return 2;
}

} // namespace

// Exit status 0 is success, 1 a file or data problem, 2 a wrong command line. A command with the
// wrong number of arguments matches no branch and falls through to the usage text.
int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string cmd = argv[1];
    // HOST alone is accepted: the pack then holds a directory with a count of 0.
    if (cmd == "append" && argc >= 3) {
        std::vector<PackWriterEntry> entries;
        for (int i = 3; i < argc; ++i) {
            // The split is at the first '=', so an entry name cannot contain one but a file name
            // can: "A=+b=c" stores the file "b=c" compressed under the name A.
            const char* eq = std::strchr(argv[i], '=');
            if (!eq)
                return Usage();
            PackWriterEntry e;
            e.name.assign(argv[i], size_t(eq - argv[i]));
            std::string file = eq + 1;
            bool convert = false;
            // Only one prefix is taken off: "+@x" compresses a file named "@x" and converts
            // nothing.
            if (!file.empty() && file[0] == '+') {
                e.packed = true;
                file.erase(0, 1);
            } else if (!file.empty() && file[0] == '@') {
                convert = true;
                file.erase(0, 1);
            }
            if (!ReadFile(file, e.data)) {
                std::fprintf(stderr, "norvukpack: cannot read %s\n", file.c_str());
                return 1;
            }
            if (convert) {
                const std::string text = PrepareScriptText(std::string(e.data.begin(), e.data.end()));
                e.data.assign(text.begin(), text.end());
            }
            entries.push_back(std::move(e));
        }
        // The host is opened only after every input has been read, so an unreadable input leaves
        // it unchanged.
        if (!AppendPack(argv[2], entries)) {
            std::fprintf(stderr, "norvukpack: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (cmd == "data" && argc == 4) {
        std::vector<unsigned char> data;
        if (!ReadFile(argv[2], data)) {
            std::fprintf(stderr, "norvukpack: cannot read %s\n", argv[2]);
            return 1;
        }
        return WriteFile(argv[3], MakePatchContainer(data)) ? 0 : 1;
    }
    if (cmd == "diff" && argc == 5) {
        std::vector<unsigned char> a, b;
        if (!ReadFile(argv[2], a) || !ReadFile(argv[3], b)) {
            std::fprintf(stderr, "norvukpack: cannot read the input files\n");
            return 1;
        }
        // The result is the same container that "data" makes, but its content is the encoded
        // records instead of the file itself.
        return WriteFile(argv[4], MakePatchContainer(EncodePatchRecords(DiffFiles(a, b)))) ? 0 : 1;
    }
    if (cmd == "crc" && argc == 3) {
        std::vector<unsigned char> data;
        if (!ReadFile(argv[2], data)) {
            std::fprintf(stderr, "norvukpack: cannot read %s\n", argv[2]);
            return 1;
        }
        // The zero-padded form has the eight hexadecimal digits that VerifyFileCrc reads from a
        // script argument.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size()));
        std::printf("%08lX\n", static_cast<unsigned long>(crc));
        return 0;
    }
    return Usage();
}

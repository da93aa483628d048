// The command-line tools dvtrans and dvdict as a user runs them, on the
// built data folder: help and errors, standard input, the data folder beside
// the program, a byte-order mark, output line by line, phrases; and the
// counter of Polish words seen together that the data build runs.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable. It stands outside the unnamed namespace
// so that it means the C library's own variable, and posix_spawn below passes it on as the child's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The tools are expected beside the data folder: with DATA_DIR "/x/data" this is "/x". A slash at
// the end would make it "/x/data", so DATA_DIR must not have one.
const fs::path kBin = fs::path(DATA_DIR).parent_path();

// The status is the exit code of the tool, or -1 when the command did not end in a normal exit.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the program with the arguments, the input on its standard input.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& input = "")
{
    // The process id keeps test programs that run at the same time apart. Calls within one process
    // use the same folder one after the other, so each call removes it at its end.
    const fs::path dir = fs::temp_directory_path() / ("dvtools_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the command reads it.
    std::ofstream(dir / "in", std::ios::binary) << input;
    // The command goes through the shell. The single quotes keep an argument such as "ice cream"
    // in one piece, so an argument must not contain a single quote itself.
    std::string command = (kBin / program).string();
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " < '" + (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    ToolRun run;
    // The result of system is a wait status, not the exit code; in the usual encoding exit code 2
    // arrives as 512, so it has to be unpacked.
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A file that cannot be opened reads as an empty string.
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

class CommandLineToolsTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running. The tests of dvmkassoc check for that
    // program themselves.
    void SetUp() override
    {
        if (!fs::exists(kBin / "dvtrans") || !fs::exists(fs::path(DATA_DIR) / "EngPol"))
            GTEST_SKIP() << "needs the built tools and data folder";
    }
    const std::string data = DATA_DIR;
};

TEST_F(CommandLineToolsTest, HelpVersionAndMistakesOnTheCommandLine)
{
    struct Row {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        // Mistakes on the command line give 2; a data folder or file that is not there gives 1.
        int status;
        const char* out; // expected in standard output
        const char* err; // expected in standard error
    };
    const Row rows[] = {
        {"dvtrans --help", "dvtrans", {"--help"}, 0, "Usage: dvtrans", ""},
        {"dvtrans -h", "dvtrans", {"-h"}, 0, "--dir engpol|poleng", ""},
        {"dvtrans --version", "dvtrans", {"--version"}, 0, "3.2", ""},
        {"dvtrans wrong direction", "dvtrans", {"--dir", "engfra"}, 2, "", "unknown direction 'engfra'"},
        {"dvtrans no direction", "dvtrans", {}, 2, "", "direction is missing"},
        {"dvtrans unknown option", "dvtrans", {"--dir", "engpol", "--fast"}, 2, "", "unknown option --fast"},
        {"dvtrans missing data folder", "dvtrans", {"--data", "/nonexistent", "--dir", "engpol"}, 1, "",
         "no data folder /nonexistent"},
        {"dvtrans missing file", "dvtrans", {"--dir", "engpol", "/nonexistent.txt"}, 1, "", "cannot open"},
        {"dvdict --help", "dvdict", {"--help"}, 0, "Usage: dvdict", ""},
        {"dvdict wrong direction", "dvdict", {"eng-fra", "cat"}, 2, "", "unknown direction"},
        {"dvdict no word", "dvdict", {"eng-pol"}, 2, "", "no word"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun run = RunTool(row.program, row.args);
        EXPECT_EQ(run.status, row.status);
        // An empty expected text is found at position 0, so it demands nothing of that stream.
        // Only a run with status 0 must also leave standard error empty.
        EXPECT_NE(run.out.find(row.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
        if (row.status == 0)
            EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST_F(CommandLineToolsTest, DvtransReadsStandardInputWithTheDataBesideItAndSkipsAByteOrderMark)
{
    // No --data: the installed copy finds "data" beside itself.
    const ToolRun plain = RunTool("dvtrans", {"--dir", "engpol", "-"}, "The cat sleeps.\n");
    // The same sentence with a byte-order mark and a CR LF line end, and without the "-". The
    // escape \xBF ends before "T" only because T is no hexadecimal digit; a sentence starting with
    // A to F would be drawn into it.
    const ToolRun marked = RunTool("dvtrans", {"--dir", "engpol"}, "\xEF\xBB\xBFThe cat sleeps.\r\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(marked.status, 0) << marked.err;
    EXPECT_NE(plain.out.find("Kot"), std::string::npos) << plain.out;
    // Equal output means that neither the mark nor the carriage return left a trace in the
    // translation.
    EXPECT_EQ(marked.out, plain.out);
}

// Straight quotation marks open and close by turns: no blank inside them.
TEST_F(CommandLineToolsTest, DvtransHugsStraightQuotationMarks)
{
    // Two quoted words in one line make the marks open, close, open and close again. The expected
    // text has a blank before each opening mark and none between a mark and its word.
    const ToolRun run = RunTool("dvtrans", {"--data", data, "--dir", "poleng"}, "Napisz \"tak\" albo \"nie\".\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"yeah\" or \"not\"."), std::string::npos) << run.out;
    // Single marks around a word are expected to come out as double ones.
    const ToolRun single = RunTool("dvtrans", {"--data", data, "--dir", "engpol"}, "Type 'yes' or 'no'.\n");
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_NE(single.out.find("\"tak\" lub \"nie\"."), std::string::npos) << single.out;
}

// The child is started by hand with two pipes, because RunTool gives the whole input at once and
// sees the output only after the program has ended.
TEST_F(CommandLineToolsTest, DvtransAnswersEachLineBeforeTheInputEnds)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // The child must not keep the writing end of its own input: while any copy of it is open, the
    // child never sees the end of the input, and waitpid below would wait for ever.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const std::string program = (kBin / "dvtrans").string();
    // posix_spawn wants pointers to non-const characters and a null pointer at the end. The
    // pointers reach into program and data, which must live until the call is done.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--data"),
                               const_cast<char*>(data.c_str()), const_cast<char*>("--dir"),
                               const_cast<char*>("engpol"), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number directly, so 0 means that the child was started.
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    // The parent then closes the two ends the child uses. If it kept the writing end of the output
    // pipe, read would not report the end of the output when the child stops early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    const std::string line = "The house is big.\n";
    ASSERT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The input stays open: the translation of the first line must come anyway.
    std::string got;
    // Each wait lasts at most 60000 ms, so a tool that holds back its output until the input ends
    // makes the test fail after a minute instead of blocking it.
    pollfd wait{fromChild[0], POLLIN, 0};
    while (got.find('\n') == std::string::npos && ::poll(&wait, 1, 60000) > 0) {
        std::array<char, 256> buffer{};
        const ssize_t n = ::read(fromChild[0], buffer.data(), buffer.size());
        // 0 means that the child closed its output, a negative number that reading failed; in both
        // cases no more text will come.
        if (n <= 0)
            break;
        // A line may arrive in several pieces, so they are collected until a line end is among
        // them.
        got.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(toChild[1]);
    // Closing the input just before lets the child finish, so waitpid can return. The output pipe
    // stays open until then, because a child that writes to a pipe without a reader is ended by a
    // signal.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fromChild[0]);
    // The results are checked only after the child has been waited for and the pipes are closed,
    // so a failure here leaves nothing running.
    EXPECT_NE(got.find("Dom"), std::string::npos) << got;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(CommandLineToolsTest, DvdictFindsPhrasesPrintsEachLineOnceAndFailsOnUnknownWords)
{
    // Each phrase is one argument and gets its own answer, headed by the phrase as it was asked.
    const ToolRun phrases = RunTool("dvdict", {"--data", data, "eng-pol", "ice cream", "look after"});
    EXPECT_EQ(phrases.status, 0) << phrases.err;
    EXPECT_NE(phrases.out.find("ice cream: ice cream (phrase) -> lody"), std::string::npos) << phrases.out;
    EXPECT_NE(phrases.out.find("look after: look after (phrase) -> "), std::string::npos) << phrases.out;

    // "kot" has two lexemes of one lemma with the same translations.
    const ToolRun word = RunTool("dvdict", {"--data", data, "pol-eng", "kot"});
    EXPECT_EQ(word.status, 0);
    // The first and the last occurrence are at the same place, so the line is not printed a second
    // time for the other lexeme.
    EXPECT_EQ(word.out.find("kot: kot (N) -> cat"), word.out.rfind("kot: kot (N) -> cat")) << word.out;

    // One unknown word is enough for status 1, but the known word before it is still answered.
    const ToolRun unknown = RunTool("dvdict", {"--data", data, "eng-pol", "cat", "xqzvbw"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("xqzvbw: not in the lexicon"), std::string::npos);
    EXPECT_NE(unknown.out.find("cat: cat (N)"), std::string::npos);
}

// Two words of one sentence pair up when each stands often enough; the
// same words in separate sentences do not.
TEST_F(CommandLineToolsTest, DvmkassocCountsWordsSeenTogetherWithinASentence)
{
    if (!fs::exists(kBin / "dvmkassoc"))
        GTEST_SKIP() << "needs dvmkassoc";
    const fs::path dir = fs::temp_directory_path() / ("dvmkassoc_" + std::to_string(::getpid()));
    // From here on the test uses only EXPECT checks, which do not leave the function, so the
    // folder is removed at the end even after a failure.
    fs::create_directories(dir);
    std::string together, apart;
    // Both texts hold the same words equally often, four times each. Only the full stops differ:
    // one sentence of four words against four sentences of one word.
    for (int i = 0; i < 4; ++i) {
        together += "Kliknij prawy przycisk myszy.\n";
        apart += "Kliknij. Prawy. Przycisk. Myszy.\n";
    }
    std::ofstream(dir / "together.txt") << together;
    std::ofstream(dir / "apart.txt") << apart;
    // Counts the lines that start with "P ", but gives -1 when no line starts with "N " or the
    // file is missing. A result of 0 therefore means a table that was written and holds no pairs.
    auto pairLines = [](const fs::path& file) {
        std::ifstream in(file);
        int pairs = 0;
        bool total = false;
        for (std::string line; std::getline(in, line);) {
            // With the start position 0, rfind can match only at the beginning of the line; the
            // comparison adds 1 or 0.
            pairs += line.rfind("P ", 0) == 0;
            total = total || line.rfind("N ", 0) == 0;
        }
        return total ? pairs : -1;
    };
    const ToolRun run = RunTool("dvmkassoc", {"--data", data, "--out", (dir / "together.out").string(),
                                              (dir / "together.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(pairLines(dir / "together.out"), 0);
    const ToolRun separate = RunTool("dvmkassoc", {"--data", data, "--out", (dir / "apart.out").string(),
                                                   (dir / "apart.txt").string()});
    EXPECT_EQ(separate.status, 0) << separate.err;
    EXPECT_EQ(pairLines(dir / "apart.out"), 0);

    // Leaving out --out is a mistake in the call and gives 2 with the usage text, while the list
    // file that does not exist, named after the "@", gives 1.
    const ToolRun noOut = RunTool("dvmkassoc", {"--data", data, (dir / "together.txt").string()});
    EXPECT_EQ(noOut.status, 2);
    EXPECT_NE(noOut.err.find("usage"), std::string::npos);
    const ToolRun noList = RunTool("dvmkassoc", {"--data", data, "--out", (dir / "x.out").string(),
                                                 "@" + (dir / "absent.list").string()});
    EXPECT_EQ(noList.status, 1);
    EXPECT_NE(noList.err.find("cannot read"), std::string::npos);
    fs::remove_all(dir);
}

// For Polish to English it counts English text, and a WordNet data file as
// its synsets' words and glosses (the licence lines left out); a direction
// it does not know is refused.
TEST_F(CommandLineToolsTest, DvmkassocCountsEnglishTextAndWordNetGlossesForPolishToEnglish)
{
    if (!fs::exists(kBin / "dvmkassoc"))
        GTEST_SKIP() << "needs dvmkassoc";
    const fs::path dir = fs::temp_directory_path() / ("dvmkassoc_en_" + std::to_string(::getpid()));
    fs::create_directories(dir / "wordnet");
    // The glosses open with a line like those of the licence, indented by two blanks, which must
    // not disturb the counting.
    std::string prose, glosses = "  1 This software and database is being provided to you, the LICENSEE\n";
    for (int i = 0; i < 4; ++i) {
        prose += "We must achieve our goal.\n";
        glosses += "0000000" + std::to_string(i) + " 04 n 01 goal 0 000 | the aim to achieve; \"we achieved the goal\"\n";
    }
    // Other words around, that the pair stands out of chance.
    for (int i = 0; i < 100; ++i) {
        // Counted by sentences, "goal" and "achieve" now stand in 4 of 104. Chance would put them
        // together in about 4 * 4 / 104 = 0.15 sentences, far fewer than the 4 in which they meet.
        prose += "The program stores the data in a file.\n";
        glosses += "0000100" + std::to_string(i) + " 04 n 01 file 0 000 | a set of data stored on a disk\n";
    }
    std::ofstream(dir / "prose.txt") << prose;
    std::ofstream(dir / "wordnet" / "data.noun") << glosses;
    // Gives back the whole file with a line end after each line, so a search for "\nP " finds only
    // lines that start with "P ". The first line has no line end before it and is not found this
    // way.
    auto lines = [](const fs::path& file) {
        std::ifstream in(file);
        std::string all, line;
        while (std::getline(in, line)) all += line + "\n";
        return all;
    };
    const struct {
        const char* name;
        fs::path input;
    } rows[] = {
        {"English prose", dir / "prose.txt"},
        {"WordNet glosses", dir / "wordnet" / "data.noun"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path out = dir / "out.txt";
        const ToolRun run = RunTool("dvmkassoc", {"--dir", "poleng", "--data", data, "--out", out.string(),
                                                  row.input.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string table = lines(out);
        EXPECT_NE(table.find("# English lemmas"), std::string::npos);
        // English lexeme ids start with 2; the pair of goal and achieve is there.
        EXPECT_NE(table.find("\nP 2"), std::string::npos) << table;
        EXPECT_EQ(table.find("\nP 1"), std::string::npos);
    }
    // Alone, the four sentences are all the words counted: chance explains the pair.
    std::ofstream(dir / "alone.txt") << "We must achieve our goal.\nWe must achieve our goal.\n"
                                        "We must achieve our goal.\nWe must achieve our goal.\n";
    // Here both words stand in all 4 sentences, so chance alone already puts them together 4 * 4 /
    // 4 = 4 times, as often as they are seen, and no pair is expected.
    const ToolRun alone = RunTool("dvmkassoc", {"--dir", "poleng", "--data", data, "--out",
                                                (dir / "alone.out").string(), (dir / "alone.txt").string()});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(lines(dir / "alone.out").find("\nP "), std::string::npos);
    // The same text counted for English to Polish holds Polish ids only.
    const ToolRun polish = RunTool("dvmkassoc", {"--data", data, "--out", (dir / "pl.txt").string(),
                                                 (dir / "prose.txt").string()});
    EXPECT_EQ(polish.status, 0) << polish.err;
    EXPECT_EQ(lines(dir / "pl.txt").find("\nP 2"), std::string::npos);
    EXPECT_EQ(lines(dir / "pl.txt").find("\nU 2"), std::string::npos);
    // A direction the tool does not know counts as a mistake on the command line, so the status is
    // 2, as it is for dvtrans and dvdict.
    const ToolRun unknown = RunTool("dvmkassoc", {"--dir", "engrus", "--data", data, "--out",
                                                  (dir / "x.txt").string(), (dir / "prose.txt").string()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown direction"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace

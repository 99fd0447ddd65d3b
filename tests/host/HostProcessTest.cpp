// korvo-host started as a process on a database folder of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    // Stays -1 when the process could not be started or did not exit normally, so it cannot be
    // mistaken for one of the host's own codes.
    int exitCode = -1;
    std::string output;   // standard output and error together
};

// The command goes through the shell, so the arguments are shell text and paths need quoted(). The
// redirection merges both streams, which lets tests look for error messages in the same string as
// normal output.
Outcome runHost(const std::string& arguments)
{
    const std::string command = std::string(KORVO_HOST_FILE) + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 512> buffer{};
    // Reads until the end of the stream before closing, so a talkative host does not block on a
    // full pipe. A line longer than 511 characters arrives in pieces and is joined again here.
    while (fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be unpacked; an end by signal
    // counts as -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Keeps blanks and shell characters in a path literal; the path itself must not contain a single
// quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The database is created once and shared by the tests of the suite, so what one test changes in
// it is visible to the next.
class HostProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = std::filesystem::temp_directory_path() / ("korvo-host-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        const Outcome created = runHost("--init-db " + quoted(database()));
        ASSERT_EQ(created.exitCode, 0) << created.output;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }

    static std::filesystem::path database() { return root_ / "db"; }
    static std::string db() { return "--db " + quoted(database()); }
    static std::string script(const char* name) { return std::string("--script ") + KORVO_SCRIPTS_DIR + "/" + name; }

    static std::filesystem::path root_;
};

std::filesystem::path HostProcess::root_;

TEST_F(HostProcess, ScriptRunsOnTheHandedOverConnection)
{
    const Outcome run = runHost(db() + " --language 3 " + script("handover.kvs"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Korvo Distribuidora de Alimentos Ltda"), std::string::npos) << run.output;
}

TEST_F(HostProcess, FailedExpectStopsTheScriptWithItsLine)
{
    const Outcome run = runHost(db() + " " + script("failing-expect.kvs"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
    // A second process on the same database: the company name must still be found there after the
    // failed script.
    const Outcome after = runHost(db() + " " + script("handover.kvs"));   // line 4 never ran
    EXPECT_NE(after.output.find("Korvo Distribuidora de Alimentos Ltda"), std::string::npos) << after.output;
}

TEST_F(HostProcess, BadInputEndsInOneLineWithoutSecrets)
{
    // This folder gets a file of its own below, so it is neither missing nor empty and the host
    // must refuse it instead of seeding it.
    std::filesystem::create_directories(root_ / "not-korvo");
    { std::FILE* f = std::fopen((root_ / "not-korvo" / "x").c_str(), "w"); std::fclose(f); }
    { std::FILE* f = std::fopen((root_ / "plain-file").c_str(), "w"); std::fclose(f); }
    // Exit code 2 stands for a command line that cannot be understood, 1 for a well-formed one
    // that fails when carried out.
    const struct {
        std::string arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {db() + " --password Secret-Wrong-42", 1, "korvo-host: "},
        {db() + " --user NOBODY", 1, "NOBODY"},
        {"--db " + quoted(root_ / "plain-file"), 1, "not a folder"},
        {"--db " + quoted(root_ / "not-korvo"), 1, "korvo-host: "},
        {db() + " --script " + quoted(root_ / "missing.kvs"), 1, "cannot read the script"},
        {db() + " --company abc", 2, "--company"},
        {"--init-db " + quoted(database()), 1, "not empty"},
        {"--bogus", 2, "unknown option --bogus"},
        {"--db", 2, "needs a value"},
    };
    for (const auto& c : cases) {
        const Outcome run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
        // Checked for each case, although the first alone passes this password: an error message
        // must not repeat it.
        EXPECT_EQ(run.output.find("Secret-Wrong-42"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.arguments << "\n" << run.output;
    }
}

TEST_F(HostProcess, MissingFolderIsCreatedAndSeeded)
{
    // The parent folder is missing too, so the host has to create both levels. The script then
    // succeeds only if the new database was filled.
    const auto fresh = root_ / "fresh" / "db";
    const Outcome run = runHost("--db " + quoted(fresh) + " " + script("handover.kvs"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("created the database folder"), std::string::npos) << run.output;
}

} // namespace

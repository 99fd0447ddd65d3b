// Sequences and locks across sessions and processes.
#include "tests/server/ServerTestSupport.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace korvo::server::test {
namespace {

// Draws values from one sequence and contends for the write lock, first from two sessions in this
// process and then from forked children. startChild runs a body in a child and hands back the pid
// with the pipe's read end; collect drains that pipe and then reaps the child, so each child is
// collected once. A child reports through its text and exit status alone, because a failed
// expectation inside it would not reach the parent's test results.
constexpr const char* kNext = "SELECT korvo_nextval('KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL')";

struct Child {
    pid_t pid;
    int output;
};

// Starts `body` in a child process that writes its result to a pipe and exits.
template <typename Body>
Child startChild(Body body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        // The child only writes, so it gives up its copy of the read end.
        close(fds[0]);
        const std::string out = body();
        const ssize_t written = write(fds[1], out.data(), out.size());
        // _exit leaves without running static destructors or exit handlers inherited from the
        // parent, and the child never returns into the test. A short or failed write ends with
        // status 1, which collect reports.
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    // read in collect sees the end of the data only when no process holds the write end. Closing
    // it here, before the next fork, also keeps a later child from inheriting it.
    close(fds[1]);
    return {pid, fds[0]};
}

// What the child wrote; fails the test when it did not exit cleanly.
std::string collect(const Child& child)
{
    std::string out;
    char buffer[4096];
    // Drains the pipe before waiting: a child with more output than the pipe holds blocks in
    // write, and waiting for it first would never end.
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return out;
}

// The timeout is in milliseconds and travels as text like the other settings; it bounds how long a
// blocked write waits.
Connection openWithTimeout(const TempFolder& folder, const std::string& user, int ms)
{
    db::sqlite::ServerProfile profile;
    return Connection(openConnection({{"SERVER NAME", folder.path().string()},
                                      {"USER NAME", user},
                                      {"PASSWORD", folder.configuration().userPassword(user)},
                                      {"BUSY TIMEOUT", std::to_string(ms)}},
                                     profile));
}

TEST(Sequences, AValueDrawnIsNeverHandedOutAgain)
{
    TempFolder folder;
    auto db = folder.connect("ADMIN");
    EXPECT_EQ("101", value(db.get(), kNext));
    exec(db.get(), "BEGIN");
    EXPECT_EQ("102", value(db.get(), kNext));
    // Rolling back does not return 102 to the sequence, so the next draw gives 103.
    exec(db.get(), "ROLLBACK");
    EXPECT_EQ("103", value(db.get(), kNext));
    EXPECT_EQ("104", value(db.get(), "SELECT korvo_nextval(' sq_formula_beneficio_fiscal ')")); // unqualified, any case
    auto other = folder.connect("CONSULTA");
    // The sequence is shared by all users: another session continues after the 104 drawn by ADMIN.
    EXPECT_EQ("105", value(other.get(), kNext));
    EXPECT_EQ("ORA-02289: sequence does not exist", error(db.get(), "SELECT korvo_nextval('KORVO_FIS.SQ_NAO_EXISTE')"));
    // A null name is answered like an unknown sequence, not with a null value.
    EXPECT_EQ("ORA-02289: sequence does not exist", error(db.get(), "SELECT korvo_nextval(NULL)"));
}

TEST(Sequences, TwoProcessesDrawingAtOnceGetDifferentValues)
{
    TempFolder folder;
    const std::string password = folder.configuration().userPassword("ADMIN");
    const auto draw = [&] {
        // Opened inside the body, so after the fork: a SQLite connection must not be carried from
        // a parent into its child.
        auto db = open(folder.path(), "ADMIN", password);
        std::string values;
        for (int i = 0; i < 150; ++i)
            values += value(db.get(), kNext) + " ";
        return values;
    };
    // Both children draw at the same time.
    const Child a = startChild(draw);
    const Child b = startChild(draw);
    const std::string first = collect(a);
    const std::string second = collect(b);
    std::vector<long> all;
    for (const std::string* out : {&first, &second}) {
        std::size_t pos = 0;
        // Every value is followed by a blank, the last one too, so no number is left over after
        // the loop.
        for (std::size_t end; (end = out->find(' ', pos)) != std::string::npos; pos = end + 1)
            all.push_back(std::stol(out->substr(pos, end - pos)));
    }
    ASSERT_EQ(300u, all.size()) << first << "\n" << second;
    std::sort(all.begin(), all.end());
    // Equal values are neighbours once sorted, so finding no adjacent pair means no value was
    // drawn twice.
    EXPECT_EQ(all.end(), std::adjacent_find(all.begin(), all.end()));
    EXPECT_EQ(101, all.front());
    // 300 different values from 101 to 400 leave no room for a gap: 101 + 300 - 1 = 400.
    EXPECT_EQ(400, all.back());
}

TEST(Locks, ASecondProcessWaitsForTheWriteLockThenFailsClearly)
{
    TempFolder folder;
    // The child is forked before this process opens anything, and starts once the lock is held.
    int go[2];
    ASSERT_EQ(0, pipe(go));
    const Child child = startChild([&] {
        // Without this the child would itself hold the write end open, and its read could not end
        // if the parent went away without sending the byte.
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1)
            return std::string("<no go>");
        auto db = openWithTimeout(folder, "GESTOR", 400);
        const auto start = std::chrono::steady_clock::now();
        const std::string raw =
            error(db.get(), "INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (601, 'CP', 'AP', 'VBC', 'AC')");
        const auto waited = std::chrono::steady_clock::now() - start;
        const std::string wording = value(db.get(), "SELECT KORVO__PKG_ERRO__MENSAGEM_ERRO(" + quote(raw) + ")");
        // 350 ms against a timeout of 400 leaves some slack in the measurement, yet still tells a
        // real wait from an immediate failure.
        return raw + "|" + wording + "|" + (waited >= std::chrono::milliseconds(350) ? "waited" : "did not wait");
    });
    close(go[0]);

    auto holder = folder.connect("ADMIN");
    // The open transaction keeps the write lock after the insert; the byte that releases the child
    // is sent only once this has succeeded.
    exec(holder.get(), "BEGIN; INSERT INTO korvo_fis.formula_beneficio_fiscal VALUES (600, 'CP', 'AM', 'VBC', 'AC')");
    ASSERT_EQ(1, write(go[1], "g", 1));
    close(go[1]);
    EXPECT_EQ("database is locked|O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente "
              "novamente.|waited",
              collect(child));

    // Committed only after collect has returned, so the lock was held during the child's whole
    // wait.
    exec(holder.get(), "COMMIT");
    EXPECT_EQ("1", value(holder.get(), "SELECT count(*) FROM korvo_fis.formula_beneficio_fiscal WHERE id_formula_beneficio_fiscal = 600"));
    EXPECT_EQ("0", value(holder.get(), "SELECT count(*) FROM korvo_fis.formula_beneficio_fiscal WHERE id_formula_beneficio_fiscal = 601"));
}

} // namespace
} // namespace korvo::server::test

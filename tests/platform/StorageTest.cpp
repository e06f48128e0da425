/*
 * Checks what is kept on disk: Prefs with its database and log, the lock on the data folder, paths
 * made from outside names, and the SQL layer. A forked process plays the game that is killed or
 * the copy that came first, so crashes and locks are seen between real processes. Prefs is one
 * store per process, so tests close or reopen it before they look at what was kept.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/Sql.h"
#include "support/LogCapture.h"

using namespace platform;
using namespace std::chrono_literals;
using OpenResult = Prefs::OpenResult;

namespace {

/// Another process, which is killed without warning when this goes. The constructor returns after `prepare`.
class OtherProcess {
 public:
  // The end of the pipe is the signal: the child closes its writing end after `prepare`, and the
  // parent's read then returns 0. A child that died in `prepare` would end the wait as well.
  OtherProcess(const std::function<void()>& prepare, const std::function<void()>& repeat) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    id_ = fork();
    if (id_ == 0) {
      prepare();
      // The child never leaves the loop that follows, so it cannot return into the test and run
      // the rest a second time.
      close(ready[1]);
      while (true) repeat();
    }
    // The parent's own copy has to go before the read, or the pipe would never end.
    close(ready[1]);
    char nothing = 0;
    EXPECT_EQ(read(ready[0], &nothing, 1), 0);
    close(ready[0]);
  }
  ~OtherProcess() {
    // SIGKILL cannot be caught, so the child gets no chance to commit or close. After waitpid it
    // is gone, and its file locks with it.
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

 private:
  pid_t id_;
};

}  // namespace

TEST(Prefs, KeepsValuesWithTheirTypes) {
  ASSERT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  Prefs::SetInt("int", -3);
  Prefs::SetFloat("float", 2);
  // The length is given because of the zero byte: two digits, the zero and the two bytes of ж make
  // 5.
  Prefs::SetString("text", std::string("12\0ж", 5));
  Prefs::SetInt("gone", 1);
  Prefs::Commit();
  // No Commit follows, so opening the store again must itself keep the deletion.
  Prefs::DeleteKey("gone");

  ASSERT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  EXPECT_THAT(Prefs::Keys(), testing::ElementsAre("float", "int", "text"));
  EXPECT_EQ(Prefs::GetInt("int"), -3);
  EXPECT_EQ(Prefs::GetFloat("float"), 2);
  EXPECT_EQ(Prefs::GetString("text"), std::string("12\0ж", 5));
  // Types are not converted on reading: a float asked for as an int gives the default.
  EXPECT_EQ(Prefs::GetInt("float", 7), 7);
}

TEST(Prefs, AKilledProcessKeepsAllOfAFrameOrNone) {
  const auto folder = Paths::DataDir();
  const auto textOf = [](int frame) { return std::string(20'000, 'x') + std::to_string(frame); };
  const auto playFrame = [&] {
    // One counter is written before the long text and the other after it, so a frame kept in part
    // would show in numbers that differ.
    const int frame = Prefs::GetInt("a_frame") + 1;
    Prefs::SetInt("a_frame", frame);
    Prefs::SetString("m_text", textOf(frame));
    Prefs::SetInt("z_frame", frame);
    Prefs::Commit();
  };
  int lastFrame = 0;
  for (int round = 0; round < 20; ++round) {
    {
      const OtherProcess game([&] { Prefs::Open(folder), playFrame(); }, playFrame);
      // The kill comes 0 to 13.3 ms after the first frame, at a different point of the writing in
      // each round.
      std::this_thread::sleep_for(round * 700us);
    }
    ASSERT_EQ(Prefs::Open(folder), OpenResult::Opened);
    const int frame = Prefs::GetInt("a_frame");
    // Each round commits at least the frame in `prepare`, so the number has to grow.
    EXPECT_GT(frame, std::exchange(lastFrame, frame));
    EXPECT_EQ(Prefs::GetInt("z_frame"), frame);
    EXPECT_TRUE(Prefs::GetString("m_text") == textOf(frame));
    Prefs::Close();
  }
}

TEST(Prefs, CopiesItsLogIntoTheFileAsideAndLosesNoFrameMeanwhile) {
  const auto file = Paths::DataDir() / "settings.db";
  ASSERT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  for (int frame = 1; frame <= 600; ++frame) {
    Prefs::SetString("text", std::string(20'000, 'x') + std::to_string(frame));
    Prefs::SetInt("frame", frame);
    Prefs::Commit();
    // Leaves time for the copying to run between commits, while some 12 MB of text go through the
    // log.
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_GT(std::filesystem::file_size(file), 20'000u);  // It has been copied, before the file was closed.
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("frame"), 600);
  EXPECT_EQ(Prefs::GetString("text"), std::string(20'000, 'x') + "600");
}

TEST(Prefs, SetsADamagedFileAside) {
  const auto file = Paths::DataDir() / "settings.db";
  Prefs::Open(Paths::DataDir());
  Prefs::SetString("text", std::string(50'000, 'x'));
  Prefs::Close();
  const std::string sound = Paths::ReadFile(file).value();
  // No database at all, one cut in half, and one whose second 4096 bytes are overwritten. Each is
  // kept byte for byte under the next free name, while Open goes on with an empty store.
  const std::pair<const char*, std::string> damages[] = {
      {".damaged", "this is no database, whatever its name says"},
      {".damaged-2", sound.substr(0, sound.size() / 2)},
      {".damaged-3", std::string(sound).replace(4096, 4096, 4096, '?')}};

  for (const auto& [suffix, bytes] : damages) {
    const LogCapture log;
    Paths::WriteFile(file, bytes);
    EXPECT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
    EXPECT_FALSE(Prefs::HasKey("text"));
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("damaged")));
    EXPECT_TRUE(Paths::ReadFile(file.string() + suffix) == bytes) << suffix;
    Prefs::Close();
  }
}

TEST(Prefs, KeepsWhatSqliteWouldDiscardOrMisread) {
  const LogCapture log;
  const std::string file = Paths::DataDir() / "settings.db";
  Prefs::Open(Paths::DataDir());
  Prefs::SetInt("level", 7);
  Prefs::SetString("text", "x");
  Prefs::Close();
  const std::string sound = Paths::ReadFile(file).value();

  // Bytes after the end of the database do not cost the values: the store opens with them, and the
  // whole file, tail included, is kept aside.
  Paths::WriteFile(file, sound + "a page cut short");
  EXPECT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("level"), 7);
  EXPECT_TRUE(Paths::ReadFile(file + ".damaged-end") == sound + "a page cut short");
  Prefs::Close();

  // Beside an empty database SQLite would drop the log, so it has to be kept under another name
  // first.
  Paths::WriteFile(file, "");
  Paths::WriteFile(file + "-wal", "the last commits");
  EXPECT_EQ(Prefs::Open(Paths::DataDir()), OpenResult::Opened);
  EXPECT_EQ(Paths::ReadFile(file + ".damaged-wal"), "the last commits");
  EXPECT_THAT(log.Errors(), testing::SizeIs(2));
}

TEST(Prefs, ASecondCopyIsRefusedUntilTheFirstEnds) {
  const auto folder = Paths::DataDir();
  {
    // `pause` sleeps until a signal comes, so the process holds the lock and the open store until
    // it is killed.
    const OtherProcess first([&] { Paths::LockDataDir(), Prefs::Open(folder); }, pause);
    EXPECT_FALSE(Paths::LockDataDir());
    EXPECT_EQ(Prefs::Open(folder), OpenResult::InUse);
  }
  EXPECT_TRUE(Paths::LockDataDir());
  EXPECT_EQ(Prefs::Open(folder), OpenResult::Opened);
}

TEST(Paths, ANameFromOutsideStaysInItsFolder) {
  // The name is resolved before it is judged: a/../b.png stays inside, a/../../b does not. An
  // empty name is refused too.
  EXPECT_EQ(Paths::Inside("/assets", "a/../b.png"), "/assets/b.png");
  for (const char* name : {"", "/etc/passwd", "..", "a/../../b"}) EXPECT_FALSE(Paths::Inside("/assets", name)) << name;
}

TEST(Sql, BindsValuesAndUndoesAFailedTransaction) {
  SqlDatabase db(":memory:");
  db.Execute("CREATE TABLE words (text TEXT UNIQUE, data BLOB)");
  const std::string hostile = "'); DROP TABLE words; --";
  const auto add = [&](const std::string& text) {
    // Bound as a parameter, the text stays data whatever quotes it holds.
    db.Execute("INSERT INTO words VALUES (?, ?)", {text, SqlBlob{std::string("\0\1", 2)}});
  };
  db.Transaction([&] {
    add(hostile);
    // The UNIQUE column refuses the second `hostile`. The inner transaction then undoes its own
    // row alone, and the outer one still commits the first.
    EXPECT_THROW(db.Transaction([&] { add("inner"), add(hostile); }), SqlError);
  });
  EXPECT_THROW(db.Transaction([&] { add("outer"), add(hostile); }), SqlError);

  const auto rows = db.Query("SELECT * FROM words");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["text"].String(), hostile);
  EXPECT_EQ(rows[0][1].String(), std::string("\0\1", 2));
}

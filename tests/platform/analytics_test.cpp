/*
 * Checks the analytics path from the static Analytics calls to a sink, and the sink that appends
 * events to a file as one JSON object per line. The file tests cover reopening, odd names, a
 * folder in place of a file, a torn last line and a full disk, reading the file back through
 * ReadLines. The tests of the static service must shut it down around each case, because its sink
 * and its initialised state outlive a single test.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/services/json_lines_analytics_sink.h"
#include "platform/services/memory_analytics_sink.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

using namespace testsupport;

namespace engine {
namespace {

using nlohmann::json;

// std::getline drops the line end and also returns a last line that has none, so a half-written
// line counts as a line here.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Builds the expected event. Comparing parsed objects and not text keeps the tests independent of
// key order and spacing.
json Progression(const char* status, const std::string& name) {
  return {{"event", "progression"}, {"status", status}, {"name", name}};
}

TEST(JsonLinesAnalyticsSinkTest, AppendsOneObjectPerEventAcrossSessions) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.File("analytics.jsonl");
  {
    JsonLinesAnalyticsSink sink(path);
    ASSERT_TRUE(sink.IsOpen());
    sink.Progression(ProgressionStatus::Start, "Level_1");
    // Written at once, not when the sink goes away.
    EXPECT_EQ(ReadLines(path).size(), 1u);
    sink.Progression(ProgressionStatus::Fail, "Level_1");
  }
  // A second sink on the same path, destroyed at the end of the statement. It must append, as
  // truncating on open would lose the two earlier events.
  JsonLinesAnalyticsSink(path).Progression(ProgressionStatus::Complete, "Level_1");

  const std::vector<json> expected = {Progression("start", "Level_1"),
                                      Progression("fail", "Level_1"),
                                      Progression("complete", "Level_1")};
  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(json::parse(lines[i]), expected[i]) << i;
}

TEST(JsonLinesAnalyticsSinkTest, AwkwardNamesStayOnOneLine) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.File("analytics.jsonl");
  JsonLinesAnalyticsSink sink(path);
  // A raw line break in the name would split the record in two, so it has to reach the file
  // escaped.
  sink.Progression(ProgressionStatus::Start, "Level\n\"2\"\t{}");
  sink.Progression(ProgressionStatus::Start, "bad \xff\xfe utf8");

  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[0]), Progression("start", "Level\n\"2\"\t{}"));
  // The bytes ff and fe cannot occur in UTF-8, and each comes back as one replacement character
  // U+FFFD, so the rest of the name survives.
  EXPECT_EQ(json::parse(lines[1])["name"], "bad \uFFFD\uFFFD utf8");
}

TEST(JsonLinesAnalyticsSinkTest, UnwritableFileIsReportedNotHidden) {
  testsupport::ScratchDirectory dir;
  // Capturing starts before the sink is made, so that the count of two covers both the constructor
  // and the event that follows.
  LogCapture log;
  JsonLinesAnalyticsSink sink(dir.Path().string());  // a folder, not a file
  EXPECT_FALSE(sink.IsOpen());
  sink.Progression(ProgressionStatus::Start, "Level_1");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Another writer, or a crash, left the last line without its end.
TEST(JsonLinesAnalyticsSinkTest, AnUnfinishedLastLineStaysAsItIsAndEventsStartOnTheNext) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.File("analytics.jsonl");
  const std::string earlier = Progression("start", "Level_1").dump();
  // The text after the line break has no end of its own. Appending straight to it would glue the
  // new event to the fragment and make both unreadable.
  WriteBytes(path, earlier + "\n{\"event\": \"progre");
  JsonLinesAnalyticsSink(path).Progression(ProgressionStatus::Fail, "Level_1");

  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], earlier);
  // The fragment is compared as text because it is not valid JSON and could not be parsed.
  EXPECT_EQ(lines[1], "{\"event\": \"progre");
  EXPECT_EQ(json::parse(lines[2]), Progression("fail", "Level_1"));
}

// The file may grow no further for a while, as on a full disk.
class FileSizeLimit {
 public:
  // The limit is an absolute file size, not a number of bytes still to write, and it holds for
  // files written by the whole process while this object lives.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_Before);
    m_Signal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    // Just the soft limit goes down. An unprivileged process cannot raise a lowered hard limit
    // again, so changing that one would make the destructor's restore fail.
    const rlimit limit{bytes, m_Before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns; in the other order, a write in
    // between could end the process.
    setrlimit(RLIMIT_FSIZE, &m_Before);
    (void)std::signal(SIGXFSZ, m_Signal);
  }
  // A copy would restore the old limit a second time, possibly while another limit is meant to
  // hold.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_Before{};
  void (*m_Signal)(int) = nullptr;
};

TEST(JsonLinesAnalyticsSinkTest, EventsThatCouldNotBeWrittenGoFirstOnceWritingWorksAgain) {
  testsupport::ScratchDirectory dir;
  const std::string path = dir.File("analytics.jsonl");
  JsonLinesAnalyticsSink sink(path);
  sink.Progression(ProgressionStatus::Start, "Level_1");
  LogCapture log;
  {
    // Room for part of one more line: what got in must not stay as half a line.
    FileSizeLimit full(std::filesystem::file_size(path) + 10);
    sink.Progression(ProgressionStatus::Complete, "Level_1");
    // This event fails as well, but the error count below stays at one: repeated failures are
    // reported once.
    sink.Progression(ProgressionStatus::Start, "Level_2");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once while the disk stays full";
  // The up to 10 bytes that fitted must be gone again, or the fragment would show up as a second
  // line.
  EXPECT_EQ(ReadLines(path).size(), 1u);
  // Writing works again, and this event brings out the two held back. They must come before it so
  // that the file keeps the order in which things happened.
  sink.Progression(ProgressionStatus::Fail, "Level_2");

  const std::vector<json> expected = {
      Progression("start", "Level_1"), Progression("complete", "Level_1"),
      Progression("start", "Level_2"), Progression("fail", "Level_2")};
  const std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(json::parse(lines[i]), expected[i]) << i;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  // Shutting down beforehand too means that a test does not depend on what ran earlier in the
  // process.
  void SetUp() override { Analytics::Shutdown(); }
  void TearDown() override { Analytics::Shutdown(); }
};

TEST_F(AnalyticsTest, InitializeLogsOnlyOnce) {
  LogCapture log;
  Analytics::Initialize();
  Analytics::Initialize();
  EXPECT_EQ(log.Count(LogLevel::Info, "analytics initialised"), 1);
  // The total is checked too, so the second call may not log anything else either.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnalyticsTest, EventsReachTheInstalledSinkInOrder) {
  auto owned = std::make_unique<MemoryAnalyticsSink>();
  // Ownership moves to Analytics on the next line, so this plain pointer is the test's way to the
  // recorded events. It is good while that sink stays installed, which lasts until TearDown.
  MemoryAnalyticsSink* sink = owned.get();
  Analytics::SetSink(std::move(owned));
  EXPECT_EQ(Analytics::Sink(), sink);

  LogCapture log;
  Analytics::Progression(ProgressionStatus::Start, "Level_3");
  Analytics::Progression(ProgressionStatus::Complete, "Level_3");
  using Event = MemoryAnalyticsSink::Event;
  EXPECT_EQ(sink->Events(), (std::vector<Event>{{ProgressionStatus::Start, "Level_3"},
                                                {ProgressionStatus::Complete, "Level_3"}}));
  // Events are logged even when a sink takes them, one info line for each.
  EXPECT_EQ(log.Count(LogLevel::Info), 2);
  EXPECT_TRUE(log.Contains("Level_3"));
}

TEST_F(AnalyticsTest, WithoutASinkEventsAreLoggedAndDropped) {
  // The shutdown in SetUp has left no sink, and the event below must cope with that without a
  // crash.
  EXPECT_EQ(Analytics::Sink(), nullptr);
  LogCapture log;
  Analytics::Progression(ProgressionStatus::Fail, "Level_9");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Level_9"), std::string::npos);
}

}  // namespace
}  // namespace engine

// The log stays bounded however long the run: a ring in memory, a rotated file on disk, and
// counts of watched texts that cover the whole run.
#include "platform/runtime/log.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Log, MemoryKeepsTheLastLinesAndWatchedCountsCoverTheWholeRun) {
    Log log;
    log.info("first shot");
    log.watch("shot");
    const size_t total = Log::kRingLines + 500;
    for (size_t i = 1; i < total; ++i) log.info(i % 2 ? "tick" : "shot");
    EXPECT_EQ(log.entries().size(), Log::kRingLines);
    EXPECT_EQ(log.written(), total);
    EXPECT_EQ(log.entries().back().text, (total - 1) % 2 ? "tick" : "shot");
    // The first line has left memory, but a watched text still counts it.
    EXPECT_EQ(log.count("first"), 0);
    EXPECT_EQ(log.count("shot"), static_cast<int>(total / 2));
    EXPECT_EQ(log.count("tick"), static_cast<int>(Log::kRingLines / 2));
}

// Long lines fill the text storage long before the line cap: the oldest leave memory, and every
// line still kept reads back exactly as written, across many passes through the storage.
TEST(Log, LongLinesKeepTheNewestIntactThroughManyPasses) {
    Log log;
    auto line = [](size_t i) { return std::to_string(i) + ":" + std::string(100 + i * 37 % 3000, static_cast<char>('a' + i % 26)); };
    const size_t total = 3 * Log::kRingBytes / 1500 + 7;
    for (size_t i = 0; i < total; ++i) log.info(line(i));
    log.info("");
    log.info("after the empty one");
    const auto& kept = log.entries();
    ASSERT_GT(kept.size(), 100u);
    ASSERT_LT(kept.size(), total);
    size_t bytes = 0;
    for (size_t k = 0; k + 2 < kept.size(); ++k) {
        const size_t i = total - (kept.size() - 2) + k;
        ASSERT_EQ(kept[k].text, line(i)) << "line " << i;
        bytes += kept[k].text.size();
    }
    EXPECT_LE(bytes, Log::kRingBytes);
    EXPECT_GT(bytes, Log::kRingBytes - 6400) << "the storage is used, not just the newest few lines";
    EXPECT_EQ(kept[kept.size() - 2].text, "");
    EXPECT_EQ(kept.back().text, "after the empty one");

    // A line far beyond any real one is kept cut, and a kept text written again stays whole.
    log.warning(std::string(Log::kLineBytes + 10, 'x'));
    EXPECT_EQ(log.entries().back().text.size(), Log::kLineBytes);
    const std::string again(log.entries()[log.entries().size() - 4].text);
    ASSERT_EQ(again, line(total - 1));
    log.info(log.entries()[log.entries().size() - 4].text);
    EXPECT_EQ(log.entries().back().text, again);
}

TEST(Log, ALineWrittenEveryFrameKeepsOneEntryAndCountsEachTime) {
    Log log;
    int sunk = 0;
    log.setSink([&](const LogEntry&) { ++sunk; });
    log.info("aim");
    for (int frame = 1; frame <= 5000; ++frame) {
        log.setClock(frame, frame * 0.02);
        log.info("raynot");
    }
    log.warning("raynot");  // another level is another line
    log.info("raynot");
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[1].repeats, 5000);
    EXPECT_EQ(log.entries()[1].frame, 5000) << "stamped with its latest writing";
    EXPECT_EQ(log.count("raynot"), 5002);
    EXPECT_EQ(log.written(), 5003u);
    EXPECT_EQ(sunk, 5003) << "the console still sees every line";
}

TEST(Log, TheFileHoldsEveryLineFromTheStartAndIsRotatedAtItsCap) {
    TempDir dir("log");
    const fs::path file = dir.path() / "sub" / "hunt.log";
    Log log;
    log.setClock(3, 0.06);
    log.warning("before the file");
    log.openFile(file, 2000);
    ASSERT_EQ(log.filePath(), file);
    EXPECT_NE(readAll(file).find("3 0.060 warning before the file\n"), std::string::npos) << "lines written earlier come first";
    for (int i = 0; i < 100; ++i) log.info("line " + std::to_string(i));
    log.error("the last one");  // errors reach the disk at once
    const std::string now = readAll(file), before = readAll(file.string() + ".1");
    EXPECT_LE(now.size(), 2000u + 64u);
    EXPECT_GE(before.size(), 2000u);
    EXPECT_NE(now.find("error the last one"), std::string::npos);
    EXPECT_NE(before.find(" info line "), std::string::npos);
}

TEST(Log, AControlCharacterCannotForgeALineOfTheFile) {
    TempDir dir("forge");
    Log log;
    log.openFile(dir.path() / "hunt.log");
    log.warning("open http://x\n0 0.000 error forged\r");
    const std::string text = readAll(dir.path() / "hunt.log");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("http://x\\x0a0 0.000 error forged\\x0d"), std::string::npos) << text;
}

TEST(Log, AnUnwritableFileLeavesOneWarningAndTheLogWorking) {
    TempDir dir("nofile");
    std::ofstream(dir.path() / "plain") << "a file, not a folder";
    Log log;
    log.openFile(dir.path() / "plain" / "hunt.log");
    EXPECT_TRUE(log.filePath().empty());
    EXPECT_EQ(log.count("cannot write the log file"), 1);
    log.info("still here");
    EXPECT_EQ(log.entries().back().text, "still here");
}

}  // namespace
}  // namespace hunt::coretest

// The service runner: the run with the start words, stop threads, and the VM's exit told to the
// host.
#include "service/service_runner.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/threads.h"
#include "service/service_host.h"

namespace {

// Upper bound for waits expected to end long before it, so a passing test never waits it out.
constexpr uint32_t kPatience = 10000;

// Records the words of the last run, counts runs and stops, and notes which thread asked it to
// stop.
class FakeApplication : public ServiceApplication {
 public:
  int Run(const TextList& startWords) override {
    words = startWords;
    ++runs;
    return result;
  }
  // Held at `gate` when one was made.
  bool RequestStop() override {
    // Compared with the test's own thread to show the stop ran elsewhere.
    stopThread = os::CurrentThreadId();
    if (gate.IsValid()) gate.Wait(os::kWaitForever);
    ++stops;
    return true;
  }

  TextList words;
  int runs = 0;
  int result = 0;
  // Invalid unless a test creates it; once created, RequestStop blocks on it until it is set.
  os::Event gate;
  std::atomic<int> stops{0};
  std::atomic<uint32_t> stopThread{0};
};

TEST(ServiceRunnerTest, RunHandsTheStartWordsToTheApplicationAndReturnsItsResult) {
  FakeApplication application;
  application.result = -1;
  ServiceRunner runner;
  runner.application = &application;
  EXPECT_EQ(runner.Run({u"svc", u"s1", u"s2"}), -1);
  EXPECT_EQ(application.words, (TextList{u"svc", u"s1", u"s2"}));
  // With omitServiceName the first word is dropped: {"svc", "s1"} reaches the application as
  // {"s1"}.
  runner.omitServiceName = true;
  application.result = 0;
  EXPECT_EQ(runner.Run({u"svc", u"s1"}), 0);
  EXPECT_EQ(application.words, (TextList{u"s1"}));
  EXPECT_EQ(application.runs, 2);
}

TEST(ServiceRunnerTest, StopRunsOnAThreadOfItsOwnThatTheRunnerWaitsFor) {
  FakeApplication application;
  ServiceRunner runner;
  runner.application = &application;
  runner.RequestStop();
  ASSERT_TRUE(runner.WaitForStopThreads(kPatience));
  EXPECT_EQ(application.stops, 1);
  // A different thread ID shows RequestStop returned before the application's stop ran.
  EXPECT_NE(application.stopThread.load(), os::CurrentThreadId());
}

// Each stop thread is handed its own runner: two runners at once each reach their own
// application.
TEST(ServiceRunnerTest, EveryStopThreadReachesTheRunnerThatStartedIt) {
  FakeApplication first;
  FakeApplication second;
  ServiceRunner firstRunner;
  firstRunner.application = &first;
  ServiceRunner secondRunner;
  secondRunner.application = &second;
  // Three requests over two runners: the first application must see 2 stops and the second 1.
  firstRunner.RequestStop();
  firstRunner.RequestStop();
  secondRunner.RequestStop();
  ASSERT_TRUE(firstRunner.WaitForStopThreads(kPatience));
  ASSERT_TRUE(secondRunner.WaitForStopThreads(kPatience));
  EXPECT_EQ(first.stops, 2);
  EXPECT_EQ(second.stops, 1);
}

TEST(ServiceRunnerTest, WaitingForStopThreadsEndsWhenTheTimeIsUp) {
  FakeApplication application;
  ASSERT_EQ(application.gate.Create(), 0u);
  ServiceRunner runner;
  runner.application = &application;
  // The gate is closed, so this stop thread stays blocked and the 30 wait returns false with no
  // stop counted yet.
  runner.RequestStop();
  EXPECT_FALSE(runner.WaitForStopThreads(30));
  EXPECT_EQ(application.stops, 0);
  // Opening the gate lets the blocked thread finish, so the second wait succeeds and the count
  // reaches 1.
  application.gate.Set();
  EXPECT_TRUE(runner.WaitForStopThreads(kPatience));
  EXPECT_EQ(application.stops, 1);
}

TEST(ServiceRunnerTest, ExitWithZeroReportsStoppedAndAnyOtherCodeNothing) {
  ServiceRunner runner;
  ServiceHost host(runner);
  runner.host = &host;
  // An abort alone does not mark the VM as ending.
  runner.OnAbort();
  EXPECT_FALSE(runner.VmIsEnding());
  // A non-zero exit marks the VM as ending but leaves the host's state at 0; only exit code 0
  // reports stopped.
  runner.OnExit(1);
  EXPECT_TRUE(runner.VmIsEnding());
  EXPECT_EQ(host.Status().currentState, 0u);
  runner.OnExit(0);
  EXPECT_EQ(host.Status().currentState, kServiceStopped);
  EXPECT_EQ(host.Status().win32ExitCode, 0u);
}

TEST(ServiceRunnerTest, ExitWithoutAHostTellsNobody) {
  ServiceRunner runner;
  // With no host set, an exit still marks the VM as ending and reports to nobody.
  runner.OnExit(0);
  EXPECT_TRUE(runner.VmIsEnding());
}

}  // namespace

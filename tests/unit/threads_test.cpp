// The POSIX threads and events: the VM thread's run and wait, detached threads, owned threads
// with a published ID, exit codes, and manual-reset events with time-outs.
#include "platform/threads.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>

#include "thread_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine to start a thread; a test that passes never waits it out.
constexpr uint32_t kPatience = 10000;

// duration_cast truncates toward zero, so a 30.9 ms wait counts as 30 and still passes the >=
// checks.
long ElapsedMilliseconds(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The stack the new thread was given, as the system tells it.
void LookAtStack(ThreadProbe& probe) {
  pthread_attr_t attributes;
  // pthread_getattr_np is a GNU extension giving the calling thread's real attributes; if it
  // fails, stackSize keeps its old value and the >= check reports it.
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &probe.stackSize);
    pthread_attr_destroy(&attributes);
  }
}

struct StackCase {
  const char* name;
  // Bytes of stack asked for; 0 asks for the default.
  uint32_t requested;
};

class RunThreadAndWaitTest : public testing::TestWithParam<StackCase> {};

TEST_P(RunThreadAndWaitTest, RunsOnAThreadOfItsOwnWithAtLeastTheStackAskedFor) {
  ThreadProbe probe;
  probe.look = LookAtStack;
  probe.result = 42;
  int exitCode = 0;
  // Returns 0 on success and fills exitCode with the routine's result, 42 here.
  ASSERT_EQ(os::RunThreadAndWait(ThreadProbeRoutine, &probe, GetParam().requested, exitCode), 0u);
  EXPECT_EQ(exitCode, 42);
  EXPECT_NE(probe.ownId, os::CurrentThreadId());
  // Requests that are too small or not a whole number of pages must be rounded up, never down: 1
  // byte still yields at least 1 byte.
  EXPECT_GE(probe.stackSize, GetParam().requested);
}

INSTANTIATE_TEST_SUITE_P(Stacks, RunThreadAndWaitTest,
                         testing::Values(StackCase{"default", 0},
                                         StackCase{"below_the_system_minimum", 1},
                                         StackCase{"not_a_whole_page", 300 * 1024 + 1},
                                         StackCase{"eight_megabytes", 8u << 20}),
                         [](const testing::TestParamInfo<StackCase>& info) {
                           return info.param.name;
                         });

TEST(StartDetachedThreadTest, RunsTheRoutineOnAnotherThread) {
  ThreadProbe probe;
  // A detached thread gives no handle to wait on, so the done event is the only way to see it
  // finished.
  ASSERT_EQ(probe.done.Create(), 0u);
  ASSERT_EQ(os::StartDetachedThread(ThreadProbeRoutine, &probe), 0u);
  ASSERT_EQ(probe.done.Wait(kPatience), os::WaitResult::Signalled);
  EXPECT_NE(probe.ownId, 0u);
  EXPECT_NE(probe.ownId, os::CurrentThreadId());
}

TEST(ThreadTest, PublishesItsIdBeforeTheRoutineRunsAndBeforeStartReturns) {
  ThreadProbe probe;
  ASSERT_EQ(probe.gate.Create(), 0u);
  uint32_t published = 0;
  probe.publishedId = &published;
  os::Thread thread;
  // The ID is written before Start returns; the routine is held at the gate, so it cannot have
  // published its own value yet.
  ASSERT_EQ(thread.Start(ThreadProbeRoutine, &probe, &published), 0u);
  EXPECT_NE(published, 0u);
  EXPECT_NE(published, os::CurrentThreadId());
  probe.gate.Set();
  ASSERT_EQ(thread.Wait(kPatience), os::WaitResult::Signalled);
  // The routine read the same ID at its start, so publishing happened before it ran.
  EXPECT_EQ(probe.idSeenAtStart, published);
  EXPECT_EQ(probe.ownId, published);
}

// Whatever the routine returns, Windows' STILL_ACTIVE (259) included, an ended thread has
// ended.
TEST(ThreadTest, RunsUntilItsRoutineReturns) {
  ThreadProbe probe;
  ASSERT_EQ(probe.gate.Create(), 0u);
  // 259 is chosen so that a thread whose result equals Windows' running marker must still be seen
  // as ended.
  probe.result = 259;
  os::Thread thread;
  ASSERT_EQ(thread.Start(ThreadProbeRoutine, &probe, nullptr), 0u);
  EXPECT_TRUE(thread.IsRunning());
  Clock::time_point before = Clock::now();
  // The routine is held at the gate, so a 30 wait must time out and take at least that long.
  EXPECT_EQ(thread.Wait(30), os::WaitResult::TimedOut);
  EXPECT_GE(ElapsedMilliseconds(before), 30);
  EXPECT_TRUE(thread.IsRunning());
  probe.gate.Set();
  ASSERT_EQ(thread.Wait(os::kWaitForever), os::WaitResult::Signalled);
  EXPECT_FALSE(thread.IsRunning());
  // A second wait on an ended thread is answered at once.
  EXPECT_EQ(thread.Wait(0), os::WaitResult::Signalled);
}

TEST(ThreadTest, WithoutAThreadNothingRunsAndThereIsNothingToWaitFor) {
  os::Thread never;
  os::Thread movedFrom;
  ThreadProbe probe;
  ASSERT_EQ(movedFrom.Start(ThreadProbeRoutine, &probe, nullptr), 0u);
  // After the move only movedTo owns the thread; movedFrom must act like a never-started Thread.
  os::Thread movedTo(std::move(movedFrom));
  for (os::Thread* empty : {&never, &movedFrom}) {
    EXPECT_FALSE(empty->IsRunning());
    EXPECT_EQ(empty->Wait(0), os::WaitResult::Failed);
  }
  EXPECT_EQ(movedTo.Wait(kPatience), os::WaitResult::Signalled);
}

TEST(ThreadTest, GoesOnAfterItsOwnerIsGone) {
  ThreadProbe probe;
  ASSERT_EQ(probe.gate.Create(), 0u);
  ASSERT_EQ(probe.done.Create(), 0u);
  {
    // The Thread object is destroyed here while its routine is still held at the gate.
    os::Thread thread;
    ASSERT_EQ(thread.Start(ThreadProbeRoutine, &probe, nullptr), 0u);
  }
  // The routine only finishes after its owner is gone; done being set shows it kept running.
  probe.gate.Set();
  EXPECT_EQ(probe.done.Wait(kPatience), os::WaitResult::Signalled);
}

TEST(EventTest, ANewEventTimesOutAfterTheTimeGiven) {
  os::Event event;
  ASSERT_EQ(event.Create(), 0u);
  EXPECT_TRUE(event.IsValid());
  Clock::time_point before = Clock::now();
  // A new event starts unset, so a 30 wait times out after at least 30 and a zero wait returns at
  // once.
  EXPECT_EQ(event.Wait(30), os::WaitResult::TimedOut);
  EXPECT_GE(ElapsedMilliseconds(before), 30);
  EXPECT_EQ(event.Wait(0), os::WaitResult::TimedOut);
}

TEST(EventTest, StaysSetForEveryLaterWait) {
  os::Event event;
  ASSERT_EQ(event.Create(), 0u);
  // Manual reset: one Set answers every later wait, whether it returns at once or waits without
  // limit.
  ASSERT_EQ(event.Set(), 0u);
  EXPECT_EQ(event.Wait(0), os::WaitResult::Signalled);
  EXPECT_EQ(event.Wait(os::kWaitForever), os::WaitResult::Signalled);
}

int WaitForEvent(void* argument) {
  // Returns 1 only if the wait was signalled, which becomes the thread's exit code.
  return static_cast<os::Event*>(argument)->Wait(os::kWaitForever) == os::WaitResult::Signalled;
}

TEST(EventTest, SetReleasesAThreadWaitingWithoutTimeOut) {
  os::Event event;
  ASSERT_EQ(event.Create(), 0u);
  os::Thread waiter;
  ASSERT_EQ(waiter.Start(WaitForEvent, &event, nullptr), 0u);
  // The pause gives the waiter time to block; it still running shows the wait did not return
  // early.
  os::SleepMilliseconds(20);
  EXPECT_TRUE(waiter.IsRunning());
  ASSERT_EQ(event.Set(), 0u);
  EXPECT_EQ(waiter.Wait(kPatience), os::WaitResult::Signalled);
}

TEST(EventTest, NamedEventsAreWindowsOnly) {
  os::Event event;
  // On POSIX a named event is refused with ENOSYS and leaves the object without an event.
  EXPECT_EQ(event.Create(u"Local\\launcher-test"), static_cast<uint32_t>(ENOSYS));
  EXPECT_FALSE(event.IsValid());
}

TEST(EventTest, WithoutAnEventSetFailsAndThereIsNothingToWaitFor) {
  os::Event never;
  os::Event movedFrom;
  ASSERT_EQ(movedFrom.Create(), 0u);
  // After the move only movedTo holds the event; movedFrom and a never-created event both refuse
  // Set and Wait.
  os::Event movedTo(std::move(movedFrom));
  for (os::Event* empty : {&never, &movedFrom}) {
    EXPECT_FALSE(empty->IsValid());
    EXPECT_NE(empty->Set(), 0u);
    EXPECT_EQ(empty->Wait(0), os::WaitResult::Failed);
  }
  EXPECT_EQ(movedTo.Set(), 0u);
  EXPECT_EQ(movedTo.Wait(0), os::WaitResult::Signalled);
}

TEST(SleepMillisecondsTest, SleepsAtLeastThatLong) {
  Clock::time_point before = Clock::now();
  // Sleeping may last longer than asked but never shorter.
  os::SleepMilliseconds(25);
  EXPECT_GE(ElapsedMilliseconds(before), 25);
}

}  // namespace

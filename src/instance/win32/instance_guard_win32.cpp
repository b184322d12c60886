// Win32 side of the single-instance guard: the running instance's listener thread with one
// worker per forwarded start, and a later start's hand-over of its words and its wait for the
// reply. The named objects come from platform/, the thread messages from the platform's user32
// table, which only starts with the guard on load.
#include "instance/instance_block.h"
#include "instance/instance_guard.h"
#include "jvm/secondary_main.h"
#include "platform/named_mutex.h"
#include "platform/process_watch.h"
#include "platform/shared_memory.h"
#include "platform/win32/user32.h"
#include "reporting/messages.h"

namespace {

// How long a later start waits for the running instance to be ready for it (its header
// written, main about to run, its listener with a queue), for its turn among the starts that
// came together (each holds it for a few milliseconds), and for the listener to take its
// words once posted. Each wait also ends when the running instance does.
constexpr uint32_t kReadyPatienceMs = 10000;
constexpr uint32_t kTurnPatienceMs = 10000;
constexpr uint32_t kHandOverPatienceMs = 5000;
constexpr uint32_t kRetryPauseMs = 10;
// The slice of the waits that also watch the running instance's end.
constexpr uint32_t kWatchSliceMs = 100;

static_assert(kArgumentsTakenMessage == WM_APP, "the notice is an application message");

using os::Deadline;

// A thread gets its message queue with its first message call; nothing can be posted to it
// before.
void MakeQueue(const os::User32& user) {
  MSG message;
  user.PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
}

uint32_t ReadShared(const uint32_t& field) {
  // Another process writes it: read it afresh every time.
  return *static_cast<const volatile uint32_t*>(&field);
}

// What the running instance's listener and workers work with. Once the listener runs it
// lives as long as the process: workers are detached, and one still waiting when the launcher
// ends must never read freed memory; the process's end takes them all at once.
struct ForwardService {
  const os::User32* user = nullptr;
  const InstanceBlock* block = nullptr;
  UINT forwardMessage = 0;
  Text mainClassName;
  os::Event mainReady;
  // Written on the VM thread before main-ready is set, read by workers after it.
  JavaVM* javaVm = nullptr;
  bool detachWorkers = true;
};

}  // namespace

// Members go in reverse order: the later start's turn and process, the listener, the block.
struct InstanceGuard::State {
  ForwardService* service = nullptr;  // not owned: see ForwardService
  const os::User32* user = nullptr;
  Text name;
  os::SharedMemory memory;
  InstanceBlock* block = nullptr;
  // The running instance. Its own record of its listener: anyone of the logon may write the
  // block.
  os::Thread listener;
  uint32_t listenerThreadId = 0;
  // A forwarding start.
  os::WatchedProcess primary;
  os::NamedMutex turnMutex;
  UINT forwardMessage = 0;
  bool taken = false;
  bool replied = false;
  int reply = 0;
};

namespace {

using State = InstanceGuard::State;

// One forwarded start: who to reply to and the words it sent.
struct ForwardRequest {
  const ForwardService* service;
  DWORD sender;
  TextList words;
};

void PostReply(void* context, int code) {
  const ForwardRequest& request = *static_cast<const ForwardRequest*>(context);
  const ForwardService& service = *request.service;
  service.user->PostThreadMessageW(request.sender, service.forwardMessage,
                                   static_cast<WPARAM>(code), 0);
}

// Serves one forwarded start once main is about to run.
int WorkerMain(void* argument) {
  std::unique_ptr<ForwardRequest> request(static_cast<ForwardRequest*>(argument));
  const ForwardService& service = *request->service;
  if (service.mainReady.Wait(os::kWaitForever) != os::WaitResult::Signalled) return 1;
  return CallSecondaryMain(service.javaVm, service.detachWorkers, service.mainClassName,
                           request->words, PostReply, request.get())
             ? 0
             : 1;
}

// The listener takes each start's words out of the area at once, tells the start so, and
// leaves the rest to a worker of its own; it ends at WM_QUIT. A start that can no longer be
// told is gone (it gave up, or was ended, before its words were taken): the area may hold the
// next start's words by then, which must not be served in its name.
int ListenerMain(void* argument) {
  const ForwardService* service = static_cast<const ForwardService*>(argument);
  const os::User32& user = *service->user;
  MakeQueue(user);
  MSG message;
  // -1 is a failure that would repeat for good.
  while (user.GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message != service->forwardMessage) continue;
    DWORD sender = static_cast<DWORD>(message.wParam);
    std::unique_ptr<ForwardRequest> request(new ForwardRequest{service, sender, {}});
    UnpackArguments(*service->block, request->words);
    if (!user.PostThreadMessageW(sender, kArgumentsTakenMessage, 0, 0)) continue;
    if (os::StartDetachedThread(WorkerMain, request.get()) == 0) request.release();
  }
  return 0;
}

// The header goes out in this order: the message, the process, and the listener's ID once the
// thread exists. A failure leaves what was written, so later starts give up while this
// process lives instead of becoming a second running instance.
bool StartListener(State& state, const Text& mainClassName) {
  auto service = std::make_unique<ForwardService>();
  service->user = state.user;
  service->block = state.block;
  service->mainClassName = mainClassName;
  if (service->mainReady.Create(MainReadyEventName(state.name)) != 0) return false;
  service->forwardMessage = state.user->RegisterWindowMessageW(Wide(state.name));
  if (service->forwardMessage == 0) return false;
  state.block->forwardMessage = service->forwardMessage;
  state.block->primaryProcessId = os::CurrentProcessId();
  if (state.listener.Start(ListenerMain, service.get(), &state.listenerThreadId) != 0) {
    return false;
  }
  state.service = service.release();
  state.block->listenerThreadId = state.listenerThreadId;
  return true;
}

// A later start that gives up says why, once; it ends with -1.
bool GiveUp(uint32_t error) {
  ReportFormattedError(LoadMessage(kMsgWindowsException), {LoadMessage(kMsgStartFailed), error});
  return false;
}

// Empties the thread's queue, keeping the notice that the words were taken and the reply;
// anything else is dropped.
void ReadMessages(State& state) {
  MSG message;
  while (state.user->PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == kArgumentsTakenMessage) {
      state.taken = true;
    } else if (message.message == state.forwardMessage && !state.replied) {
      state.replied = true;
      state.reply = static_cast<int>(message.wParam);
    }
  }
}

// Waits for the running instance to reach main. The words are handed over only then, so that
// a start that gives up has handed over nothing.
bool AwaitMain(State& state, const Deadline& ready) {
  os::Event mainReady;
  uint32_t error = mainReady.Open(MainReadyEventName(state.name));
  if (error != 0) return state.primary.HasEnded() || GiveUp(error);
  for (;;) {
    os::WaitResult result = mainReady.Wait(kWatchSliceMs);
    if (result == os::WaitResult::Signalled || state.primary.HasEnded()) return true;
    if (result == os::WaitResult::Failed || ready.Passed()) return GiveUp(ERROR_TIMEOUT);
  }
}

// One later start at a time writes the area and keeps it until the running instance has
// taken the words out (its notice, or a reply from an instance that sends none); the area
// alone, a single slot, would let the next start overwrite words not yet read. True, with
// nothing handed over, when the running instance ends meanwhile: its exit code is the reply.
bool Forward(State& state, const TextList& arguments) {
  if (PackedArgumentsSize(arguments) > kPackedArgumentsLimit) return false;
  InstanceBlock& block = *state.block;
  Deadline ready(kReadyPatienceMs);
  while (!ReadShared(block.listenerThreadId) || !ReadShared(block.primaryProcessId) ||
         !ReadShared(block.forwardMessage)) {
    if (ready.Passed()) return GiveUp(ERROR_TIMEOUT);
    os::SleepMilliseconds(kRetryPauseMs);
  }
  state.forwardMessage = ReadShared(block.forwardMessage);
  state.primary.Open(ReadShared(block.primaryProcessId));
  // The notice and the reply come to this thread's queue.
  MakeQueue(*state.user);
  if (!AwaitMain(state, ready)) return false;
  if (state.primary.HasEnded()) return true;

  uint32_t error = state.turnMutex.CreateOrOpen(ForwardingMutexName(state.name));
  if (error != 0) return GiveUp(error);
  os::MutexOwnership turn(state.turnMutex);
  Deadline turnEnd(kTurnPatienceMs);
  for (;;) {
    os::WaitResult result = turn.Acquire(kWatchSliceMs);
    if (result == os::WaitResult::Signalled) break;
    if (state.primary.HasEnded()) return true;
    if (result == os::WaitResult::Failed || turnEnd.Passed()) return GiveUp(ERROR_BUSY);
  }
  PackArguments(arguments, block);
  // An instance of another build may be making its listener's queue still.
  Deadline queued(kReadyPatienceMs);
  while (!state.user->PostThreadMessageW(ReadShared(block.listenerThreadId), state.forwardMessage,
                                         os::CurrentThreadId(), 0)) {
    if (state.primary.HasEnded()) return true;
    if (queued.Passed()) return GiveUp(ERROR_TIMEOUT);
    os::SleepMilliseconds(kRetryPauseMs);
  }
  Deadline handOver(kHandOverPatienceMs);
  for (;;) {
    ReadMessages(state);
    if (state.taken || state.replied || state.primary.HasEnded()) return true;
    if (handOver.Passed()) break;
    if (state.primary.WaitForEnd(handOver.Left(), true) == os::WaitResult::Failed) break;
  }
  // The words may still be read. The turn stays with this start until it is gone, and the
  // listener serves no start that is gone, so neither these words nor the next start's are
  // served in this start's name.
  turn.KeepUntilThreadEnds();
  return GiveUp(ERROR_TIMEOUT);
}

}  // namespace

InstanceGuard::InstanceGuard() = default;

InstanceGuard::~InstanceGuard() {
  if (!state_) return;
  State& state = *state_;
  // The listener's queue may not exist yet, so the quit message goes again until it ends.
  while (state.listener.IsRunning()) {
    state.user->PostThreadMessageW(state.listenerThreadId, WM_QUIT, 0, 0);
    state.listener.Wait(kRetryPauseMs);
  }
}

bool InstanceGuard::SetUp(const Text& executablePath, const TextList& arguments,
                          const Text& mainClassName) {
  state_.reset(new State);
  State& state = *state_;
  // A guard that cannot be set up leaves an ordinary start.
  auto turnOff = [this] {
    enabled_ = false;
    return true;
  };
  state.name = InstanceName(executablePath);
  if (state.memory.CreateOrOpen(state.name, sizeof(InstanceBlock)) != 0) return turnOff();
  primary_ = state.memory.Created();
  state.block = static_cast<InstanceBlock*>(state.memory.Data());
  // The window DLL is loaded only now, by the starts that use it.
  state.user = os::UserApi();
  if (!primary_) return state.user && Forward(state, arguments);
  if (!state.user || !StartListener(state, mainClassName)) return turnOff();
  return true;
}

os::Event* InstanceGuard::MainReadyEvent() {
  return enabled_ && primary_ && state_->service ? &state_->service->mainReady : nullptr;
}

void InstanceGuard::ServeWith(JavaVM* vm, bool detachWorkers) {
  if (!enabled_ || !primary_ || !state_->service) return;
  state_->service->javaVm = vm;
  state_->service->detachWorkers = detachWorkers;
}

// Woken by a message or by the running instance's end; the queue is emptied before each wait,
// so a message waiting there wakes it at once without spinning. A start whose running
// instance cannot be watched ends with 0 at once, whatever came during the hand-over.
int InstanceGuard::WaitForPrimaryReply() {
  State& state = *state_;
  if (!state.primary.IsOpen()) return 0;
  for (;;) {
    ReadMessages(state);
    if (state.replied) return state.reply;
    if (state.primary.HasEnded()) {
      // A reply posted just before the end still counts.
      ReadMessages(state);
      if (state.replied) return state.reply;
      int exitCode = -1;
      state.primary.ExitCode(exitCode);
      return exitCode;
    }
    if (state.primary.WaitForEnd(os::kWaitForever, true) == os::WaitResult::Failed) return -1;
  }
}

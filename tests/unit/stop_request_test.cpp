// The stop request against a scripted runtime: which Java calls it makes in which case, what it
// returns, and whether the thread is detached afterwards.
#include "jvm/stop_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_jni.h"

namespace {

// What the scripted runtime offers, and what it was asked.
struct Script {
  // Passed to scripted_jni::Reset by ScriptedVm; JNI_ERR gives the refused-attach case.
  jint attachResult = JNI_OK;
  bool mainClassFound = true;
  bool stopFound = true;  // a static stop "()V"
  // Raises a pending exception right after stop is called.
  bool stopThrows = false;
  // Whether the System.exit lookup succeeds; only consulted once stop was not found.
  bool exitFound = true;
  bool exitThrows = false;
};

using scripted_jni::calls;
using scripted_jni::pending;

// The fakes are plain functions, so they read the active case from here; ScriptedVm sets it.
Script script;

// Distinct non-null handles.
jclass kMainClass = reinterpret_cast<jclass>(0x100);
jclass kSystemClass = reinterpret_cast<jclass>(0x200);
jmethodID kStop = reinterpret_cast<jmethodID>(0x300);
jmethodID kExit = reinterpret_cast<jmethodID>(0x400);

// Every lookup is recorded, the System class too, so the fallback appears as kFindSystem in the
// expected records.
jclass JNICALL FindClass(JNIEnv*, const char* name) {
  calls.push_back(std::string("find_class ") + name);
  // The System class is always found, whatever the script says.
  if (std::string(name) == "java/lang/System") return kSystemClass;
  if (script.mainClassFound) return kMainClass;
  pending = true;
  return nullptr;
}

jmethodID JNICALL GetStaticMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
  calls.push_back(std::string("lookup ") + name + " " + signature);
  // The class decides which switch applies: System is checked against exitFound, any other class
  // against stopFound.
  bool found = type == kSystemClass ? script.exitFound : script.stopFound;
  if (!found) {
    pending = true;  // NoSuchMethodError
    return nullptr;
  }
  return type == kSystemClass ? kExit : kStop;
}

// stop takes no arguments, so it must come through the array variant with a null argument array.
void JNICALL CallStaticVoidMethodA(JNIEnv*, jclass, jmethodID method, const jvalue* arguments) {
  EXPECT_EQ(method, kStop);
  EXPECT_EQ(arguments, nullptr);
  calls.push_back("stop");
  pending = script.stopThrows;
}

void JNICALL CallStaticVoidMethodV(JNIEnv*, jclass type, jmethodID method, va_list arguments) {
  EXPECT_EQ(type, kSystemClass);
  EXPECT_EQ(method, kExit);
  // exit takes one int, read from the argument list and recorded, so System.exit(0) shows as "exit
  // 0".
  calls.push_back("exit " + std::to_string(va_arg(arguments, jint)));
  pending = script.exitThrows;
}

struct StopCase {
  const char* name;
  Script script;
  // When false the test passes a null VM instead of the scripted one.
  bool haveVm;
  // Passed as the third argument; with true the expected record ends without "detach".
  bool staysAttached;
  bool result;
  std::vector<std::string> calls;
};

// The scripted runtime, set to `changed` with nothing seen yet.
JavaVM* ScriptedVm(const Script& changed) {
  // The attach result is given to Reset directly, and the fakes are installed after Reset so the
  // reset table does not replace them.
  JavaVM* vm = scripted_jni::Reset(changed.attachResult);
  scripted_jni::functions.FindClass = FindClass;
  scripted_jni::functions.GetStaticMethodID = GetStaticMethodID;
  scripted_jni::functions.CallStaticVoidMethodA = CallStaticVoidMethodA;
  scripted_jni::functions.CallStaticVoidMethodV = CallStaticVoidMethodV;
  script = changed;
  return vm;
}

class RequestJavaStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(RequestJavaStopTest, CallsStopOrExitAndLetsGo) {
  JavaVM* vm = ScriptedVm(GetParam().script);
  EXPECT_EQ(RequestJavaStop(GetParam().haveVm ? vm : nullptr, u"com/example/Caf\u00e9",
                            GetParam().staysAttached),
            GetParam().result);
  EXPECT_EQ(calls, GetParam().calls);
  // Fails if any exception the fakes raised is still pending when the call returns.
  EXPECT_FALSE(pending);
}

Script With(void (*change)(Script&)) {
  Script changed;
  change(changed);
  return changed;
}

// The class name reaches FindClass in the thread's code page: UTF-8 on this build.
const std::string kFindMain = "find_class com/example/Caf\xc3\xa9";
// Expected record entries; the lookups carry name and signature, so stop is looked up as "()V" and
// exit as "(I)V".
const std::string kLookupStop = "lookup stop ()V";
const std::string kFindSystem = "find_class java/lang/System";
const std::string kLookupExit = "lookup exit (I)V";

// A found stop is called and then detached unless the thread stays attached; a missing stop is
// described and replaced by System.exit(0); any failure in that fallback is described and makes
// the result false; a refused attach or a null VM calls nothing further.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestJavaStopTest,
    testing::Values(
        StopCase{"static_stop_is_called_then_detached", Script(), true, false, true,
                 {"attach", kFindMain, kLookupStop, "stop", "detach"}},
        StopCase{"ibm_runtimes_keep_the_thread_attached", Script(), true, true, true,
                 {"attach", kFindMain, kLookupStop, "stop"}},
        StopCase{"stop_that_throws_is_described_and_fails",
                 With([](Script& s) { s.stopThrows = true; }), true, false, false,
                 {"attach", kFindMain, kLookupStop, "stop", "describe", "detach"}},
        StopCase{"without_stop_the_error_is_described_then_system_exit_0",
                 With([](Script& s) { s.stopFound = false; }), true, false, true,
                 {"attach", kFindMain, kLookupStop, "describe", kFindSystem, kLookupExit,
                  "exit 0", "detach"}},
        StopCase{"system_exit_that_throws_fails",
                 With([](Script& s) {
                   s.stopFound = false;
                   s.exitThrows = true;
                 }),
                 true, false, false,
                 {"attach", kFindMain, kLookupStop, "describe", kFindSystem, kLookupExit,
                  "exit 0", "describe", "detach"}},
        StopCase{"missing_system_exit_fails",
                 With([](Script& s) {
                   s.stopFound = false;
                   s.exitFound = false;
                 }),
                 true, false, false,
                 {"attach", kFindMain, kLookupStop, "describe", kFindSystem, kLookupExit,
                  "describe", "detach"}},
        StopCase{"main_class_not_found_calls_nothing",
                 With([](Script& s) { s.mainClassFound = false; }), true, false, false,
                 {"attach", kFindMain, "describe", "detach"}},
        StopCase{"refused_attach_calls_nothing_and_is_not_undone",
                 With([](Script& s) { s.attachResult = JNI_ERR; }), true, false, false,
                 {"attach"}},
        StopCase{"no_vm_calls_nothing", Script(), false, false, false, {}}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// One step of a program's life as the gate sees it: a stop with the outcome it must have, the
// VM thread opening the gate as main is about to start (whether main may start), or closing
// it once the VM is gone.
struct GateStep {
  enum Kind { Stop, Open, Close } kind;
  // Read only for Stop steps; TooLate is just a default for the other kinds.
  StopGate::Outcome outcome = StopGate::Outcome::TooLate;  // of a stop
  // Read only for Open steps.
  bool mainStarts = false;                                   // of an open
};

// Each helper fills the one field its kind uses and leaves the other at its default.
GateStep StopWith(StopGate::Outcome outcome) { return {GateStep::Stop, outcome, false}; }
GateStep OpenWith(bool mainStarts) {
  return {GateStep::Open, StopGate::Outcome::TooLate, mainStarts};
}
// Only the kind is set, since a close has no outcome to check.
const GateStep kClose = {GateStep::Close};

struct GateCase {
  const char* name;
  Script script;
  std::vector<GateStep> steps;
  std::vector<std::string> calls;
};

class StopGateTest : public testing::TestWithParam<GateCase> {};

// All steps run against one gate and one scripted VM, so an early stop kept by the gate affects
// the later Open.
TEST_P(StopGateTest, KeepsEarlyStopsAndAsksOnlyARunningProgram) {
  JavaVM* vm = ScriptedVm(GetParam().script);
  StopGate gate;
  for (const GateStep& step : GetParam().steps) {
    switch (step.kind) {
      case GateStep::Stop:
        // Asks for a stop of class "A" with staysAttached false, so each stop that reaches the
        // program records a full attach-to-detach round.
        EXPECT_EQ(gate.Request(u"A", false), step.outcome);
        break;
      case GateStep::Open:
        // Reports whether main may start; stops kept before this point make it false.
        EXPECT_EQ(gate.Open(vm), step.mainStarts);
        break;
      case GateStep::Close:
        gate.Close();
        break;
    }
  }
  EXPECT_EQ(calls, GetParam().calls);
}

// The record of one stop that reaches class "A" and returns normally.
const std::vector<std::string> kOneStop = {"attach", "find_class A", kLookupStop, "stop",
                                           "detach"};

// Appends the list to a copy of itself: two stops asked while main runs give two full rounds.
std::vector<std::string> Twice(const std::vector<std::string>& calls) {
  std::vector<std::string> twice = calls;
  twice.insert(twice.end(), calls.begin(), calls.end());
  return twice;
}

using Outcome = StopGate::Outcome;

// Stops before Open are Kept and stop main from starting, and nothing is called then or after;
// while main runs each stop is Asked and calls the program; a throw counts as Refused; after
// Close, whether or not main ran, a stop is TooLate and calls nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopGateTest,
    testing::Values(
        GateCase{"stops_before_main_are_kept_and_main_never_starts",
                 Script(),
                 {StopWith(Outcome::Kept), StopWith(Outcome::Kept), OpenWith(false),
                  StopWith(Outcome::TooLate)},
                 {}},
        GateCase{"each_stop_while_main_runs_asks_the_program_once",
                 Script(),
                 {OpenWith(true), StopWith(Outcome::Asked), StopWith(Outcome::Asked)},
                 Twice(kOneStop)},
        GateCase{"a_program_that_throws_has_refused",
                 With([](Script& s) { s.stopThrows = true; }),
                 {OpenWith(true), StopWith(Outcome::Refused)},
                 {"attach", "find_class A", kLookupStop, "stop", "describe", "detach"}},
        GateCase{"stops_after_the_vm_is_gone_find_nothing",
                 Script(),
                 {OpenWith(true), kClose, StopWith(Outcome::TooLate)},
                 {}},
        GateCase{"a_run_that_ends_before_main_leaves_nothing_to_stop",
                 Script(),
                 {kClose, StopWith(Outcome::TooLate)},
                 {}}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

}  // namespace

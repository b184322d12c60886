// Binding the runtime library, and creating and destroying the Java VM.
#include <cstring>
#include <vector>

#include "core/paths.h"
#include "jvm/java_host.h"
#include "platform/host.h"
#include "platform/library.h"
#include "reporting/messages.h"

namespace {

// The reasons follow the JNI error codes -1 to -6 in order; other codes have none.
Text CreationFailureReason(jint result) {
  if (result < JNI_EINVAL || result > JNI_ERR) return Text();
  return LoadMessage(kMsgReasonUnknown + (JNI_ERR - result));
}

template <typename Function>
bool BindSymbol(void* library, const char* name, Function& function,
                os::LibraryFailure& failure) {
  void* symbol = nullptr;
  bool found = os::LibrarySymbol(library, name, symbol, failure);
  function = reinterpret_cast<Function>(symbol);
  return found;
}

// The loader's own words, where it has them, say more than the code alone.
Text WithReason(const Text& text, const os::LibraryFailure& failure) {
  return failure.reason.empty() ? text : text + u": " + failure.reason;
}

}  // namespace

// The runtime's libraries import one another from its bin folder (a runtime's C library lies
// there).
bool JavaHost::BindRuntimeLibrary(const Text& path) {
  void* library = nullptr;
  os::LibraryFailure failure;
  if (!os::LoadLibraryForGood(path, ParentPath(path, 2), library, failure)) {
    // The loader's text names the file itself.
    Text named = failure.reason.empty() ? ToNativePath(path, os::Host()) : failure.reason;
    ReportFormattedError(LoadMessage(kMsgRuntimeLibraryNotLoaded), {named, failure.code});
    return false;
  }
  if (!BindSymbol(library, "JNI_CreateJavaVM", createJavaVm, failure) ||
      !BindSymbol(library, "JNI_GetDefaultJavaVMInitArgs", getDefaultJavaVmInitArgs, failure)) {
    ReportFormattedError(LoadMessage(kMsgWindowsException),
                         {WithReason(LoadMessage(kMsgCreateJavaVmMissing), failure), failure.code});
    return false;
  }
  // Optional: without it the main class is loaded with FindClass alone.
  BindSymbol(library, "JVM_FindClassFromBootLoader", findClassFromBootLoader, failure);
  return true;
}

int JavaHost::DefaultJavaStackSize() const {
  JDK1_1InitArgs args;
  std::memset(&args, 0, sizeof(args));
  args.version = JNI_VERSION_1_1;
  getDefaultJavaVmInitArgs(&args);
  return args.javaStackSize > 0 ? static_cast<int>(args.javaStackSize) : 0;
}

bool JavaHost::CreateJavaVm(VmExitHookFunction exitHook, VmAbortHookFunction abortHook) {
  std::vector<JavaVMOption> options;
  for (ByteString& option : vmOptions) options.push_back({&option[0], nullptr});
  options.push_back({const_cast<char*>("abort"), reinterpret_cast<void*>(abortHook)});
  options.push_back({const_cast<char*>("exit"), reinterpret_cast<void*>(exitHook)});
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_2;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  jint result = createJavaVm(&javaVm, reinterpret_cast<void**>(&jniEnv), &args);
  if (result != JNI_OK) {
    // Nothing to destroy later, whatever the runtime left in the out parameters.
    javaVm = nullptr;
    jniEnv = nullptr;
    ReportFormattedError(LoadMessage(kMsgJniException),
                         {LoadMessage(kMsgCreateJavaVmFailed), CreationFailureReason(result)});
    return false;
  }
  RedirectStandardStreams();
  return true;
}

// The cache is settled after a failed creation too, which leaves the file made for the VM.
void JavaHost::DestroyJavaVm() {
  if (javaVm) {
    javaVm->DestroyJavaVM();
    javaVm = nullptr;
  }
  classData.Settle();
}

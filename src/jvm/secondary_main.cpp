// Handing a later start's words to the running Java program's secondaryMain.
#include "jvm/secondary_main.h"

#include "jvm/java_calls.h"
#include "jvm/vm_thread_attachment.h"
#include "platform/process.h"

namespace {

// Attaches the calling thread to the VM and finds the main class, then one of two secondaryMain
// signatures. It builds the String[] and calls the method, answering the later start before the
// void form runs, or after the int form returns.
const char kVoidForm[] = "([Ljava/lang/String;)V";
const char kIntForm[] = "([Ljava/lang/String;)I";

void DescribePending(JNIEnv* env) {
  if (env->ExceptionOccurred()) env->ExceptionDescribe();
}

}  // namespace

bool CallSecondaryMain(JavaVM* vm, bool detach, const Text& mainClassName, const TextList& words,
                       SecondaryMainReply reply, void* context) {
  VmThreadAttachment attachment(vm, detach);
  JNIEnv* env = nullptr;
  if (!attachment.Attach(env)) return false;
  jclass mainClass = env->FindClass(os::ToThreadCodePage(mainClassName).c_str());
  if (!mainClass) {
    DescribePending(env);
    return false;
  }
  // The void form wins; its absence is no failure while the int form is there.
  bool intForm = false;
  jmethodID method = env->GetStaticMethodID(mainClass, "secondaryMain", kVoidForm);
  // The void lookup's NoSuchMethodError must be cleared before the int lookup can be made.
  if (env->ExceptionOccurred()) env->ExceptionClear();
  if (!method) {
    method = env->GetStaticMethodID(mainClass, "secondaryMain", kIntForm);
    intForm = true;
  }
  if (!method) {
    // When both lookups failed, the int lookup's error is still pending and is printed here.
    DescribePending(env);
    return false;
  }
  jobjectArray array = NewJavaStringArray(env, words);
  if (!array) {
    DescribePending(env);
    return false;
  }
  if (intForm) {
    reply(context, env->CallStaticIntMethod(mainClass, method, array));
  } else {
    // Answered before the call, so the later start is not held while a void secondaryMain runs.
    reply(context, 0);
    env->CallStaticVoidMethod(mainClass, method, array);
  }
  // A throwing method still returns false, though the void form was already answered 0.
  if (env->ExceptionOccurred()) {
    env->ExceptionDescribe();
    return false;
  }
  return true;
}

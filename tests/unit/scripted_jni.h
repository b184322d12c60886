// A scripted Java VM for unit tests of JNI call sequences: the attach and detach of the
// invocation interface and the exception calls, recorded in one list of calls. A test sets the
// functions it scripts on `functions` after Reset and keeps its own script of answers.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace scripted_jni {

inline std::vector<std::string> calls;
inline bool pending = false;  // an exception is pending
inline jint attachResult = JNI_OK;
inline JNINativeInterface_ functions = {};
inline JNIEnv environment = {&functions};

inline jint JNICALL Attach(JavaVM*, void** env, void* arguments) {
  EXPECT_EQ(arguments, nullptr);
  calls.push_back("attach");
  *env = &environment;
  return attachResult;
}

inline jint JNICALL Detach(JavaVM*) {
  calls.push_back("detach");
  return JNI_OK;
}

inline jthrowable JNICALL ExceptionOccurred(JNIEnv*) {
  return pending ? reinterpret_cast<jthrowable>(0x7e0) : nullptr;
}

inline void JNICALL ExceptionClear(JNIEnv*) {
  calls.push_back("clear");
  pending = false;
}

inline void JNICALL ExceptionDescribe(JNIEnv*) {
  calls.push_back("describe");
  pending = false;
}

// The VM with nothing seen yet: no function but attach, detach and the exception calls, and
// attaching answers `attach`.
inline JavaVM* Reset(jint attach = JNI_OK) {
  functions = {};
  functions.ExceptionOccurred = ExceptionOccurred;
  functions.ExceptionClear = ExceptionClear;
  functions.ExceptionDescribe = ExceptionDescribe;
  static JNIInvokeInterface_ invocation = {};
  invocation.AttachCurrentThread = Attach;
  invocation.DetachCurrentThread = Detach;
  static JavaVM vm = {&invocation};
  calls.clear();
  pending = false;
  attachResult = attach;
  return &vm;
}

}  // namespace scripted_jni

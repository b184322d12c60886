// The secondaryMain call against a scripted runtime: which form it picks, when the later start
// is answered and with what, what reaches the method, and that every failure is printed once
// and answered never.
#include "jvm/secondary_main.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "scripted_jni.h"

namespace {

// What the scripted runtime offers, and what it was asked.
struct Script {
  // Copied into scripted_jni::attachResult by the test body; with JNI_ERR the expected record
  // holds only "attach".
  jint attachResult = JNI_OK;
  // When false, FindClass leaves an exception pending and returns null, which is the missing-class
  // case.
  bool mainClassFound = true;
  // The default script offers only the int form, so the void lookup fails first and its exception
  // has to be cleared before the int lookup, seen as "clear" in the expected records.
  bool voidForm = false;
  bool intForm = true;
  // When false, NewObjectArray returns null with an OutOfMemoryError pending, after both lookups
  // have run.
  bool arrayMade = true;
  // Raises a pending exception right after either form is called; the int form then returns 0.
  bool methodThrows = false;
  // Returned by the int form when it does not throw; 7 shows up in the expected record as "reply
  // 7".
  jint result = 7;
};

using scripted_jni::calls;
using scripted_jni::pending;

// The fakes are plain functions with no state of their own, so they read the active case from
// here; the test body copies it from the parameter before the call.
Script script;
// A deque is used because adding at the end keeps earlier elements at their addresses, so the
// pointers handed out as char[] and String handles stay valid while later texts are added.
std::deque<std::u16string> texts;  // every char[] and String made, by address
// The String[] as the code under test fills it; NewObjectArray starts each slot as "?", so a slot
// never set shows up as a mismatch against kWords.
std::vector<std::u16string> arrayWords;
// A copy of arrayWords taken at the moment the method is called, compared with kWords only when a
// call was recorded.
std::vector<std::u16string> calledWith;

// The fakes only compare these handles and never dereference them; each value differs, so handing
// a class where a method or array belongs fails an EXPECT.
jclass kMainClass = reinterpret_cast<jclass>(0x100);
jclass kStringClass = reinterpret_cast<jclass>(0x200);
jmethodID kVoidMethod = reinterpret_cast<jmethodID>(0x300);
jmethodID kIntMethod = reinterpret_cast<jmethodID>(0x400);
jmethodID kStringConstructor = reinterpret_cast<jmethodID>(0x500);
jobjectArray kArray = reinterpret_cast<jobjectArray>(0x600);

// GetStaticMethodID tells the forms apart by this text alone: any signature other than the void
// one is recorded as "lookup I".
const char kVoidSignature[] = "([Ljava/lang/String;)V";
const char kIntSignature[] = "([Ljava/lang/String;)I";

jclass JNICALL FindClass(JNIEnv*, const char* name) {
  // The String class lookup is answered without being recorded, so the expected records show only
  // the main class lookup.
  if (std::string(name) == "java/lang/String") return kStringClass;
  calls.push_back(std::string("find_class ") + name);
  if (script.mainClassFound) return kMainClass;
  pending = true;  // NoClassDefFoundError
  return nullptr;
}

// Records which form was asked for; a form the script does not offer returns null with
// NoSuchMethodError pending.
jmethodID JNICALL GetStaticMethodID(JNIEnv*, jclass type, const char* name, const char* signature) {
  EXPECT_EQ(type, kMainClass);
  EXPECT_EQ(std::string(name), "secondaryMain");
  bool isVoid = std::string(signature) == kVoidSignature;
  calls.push_back(isVoid ? "lookup V" : "lookup I");
  if (isVoid ? script.voidForm : script.intForm) return isVoid ? kVoidMethod : kIntMethod;
  pending = true;  // NoSuchMethodError
  return nullptr;
}

// Answers with the String constructor for any name and signature, checking only that the class is
// String.
jmethodID JNICALL GetMethodID(JNIEnv*, jclass type, const char*, const char*) {
  EXPECT_EQ(type, kStringClass);
  return kStringConstructor;
}

// Appends a zero-filled text of the requested length and hands out its address as the array
// handle; length 3 gives three NUL units for SetCharArrayRegion to overwrite.
jcharArray JNICALL NewCharArray(JNIEnv*, jsize length) {
  texts.emplace_back(static_cast<size_t>(length), u'\0');
  return reinterpret_cast<jcharArray>(&texts.back());
}

void JNICALL SetCharArrayRegion(JNIEnv*, jcharArray array, jsize start, jsize length,
                                const jchar* units) {
  // Replacing `length` units with `length` units keeps the size: start 0 and length 3 on a
  // three-unit text rewrites all of it.
  std::u16string& text = *reinterpret_cast<std::u16string*>(array);
  text.replace(static_cast<size_t>(start), static_cast<size_t>(length),
               reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
}

jobject JNICALL NewObjectV(JNIEnv*, jclass type, jmethodID constructor, va_list arguments) {
  EXPECT_EQ(type, kStringClass);
  EXPECT_EQ(constructor, kStringConstructor);
  // The one constructor argument is the char[] handle; its text is copied into a new entry, so the
  // String keeps its content even if the array changes later.
  texts.push_back(*reinterpret_cast<std::u16string*>(va_arg(arguments, jcharArray)));
  return reinterpret_cast<jobject>(&texts.back());
}

// Nothing to free: the texts stay in `texts` until SetUp clears them, so a String can still be
// read after its reference is deleted.
void JNICALL DeleteLocalRef(JNIEnv*, jobject) {}

jobjectArray JNICALL NewObjectArray(JNIEnv*, jsize length, jclass type, jobject initial) {
  EXPECT_EQ(type, kStringClass);
  EXPECT_EQ(initial, nullptr);
  if (!script.arrayMade) {
    pending = true;  // OutOfMemoryError
    return nullptr;
  }
  // Every slot starts as "?" so the comparison in the test catches any slot left unset.
  arrayWords.assign(static_cast<size_t>(length), u"?");
  return kArray;
}

void JNICALL SetObjectArrayElement(JNIEnv*, jobjectArray array, jsize index, jobject value) {
  EXPECT_EQ(array, kArray);
  // at() throws on an index outside the array, and googletest reports the exception as a failure.
  arrayWords.at(static_cast<size_t>(index)) = *reinterpret_cast<std::u16string*>(value);
}

// Shared by both forms: checks the class and that the single argument is the built array, takes
// the snapshot, records the form and raises an exception if the script says so.
void Called(const char* form, jclass type, va_list arguments) {
  EXPECT_EQ(type, kMainClass);
  EXPECT_EQ(va_arg(arguments, jobjectArray), kArray);
  calledWith = arrayWords;
  calls.push_back(form);
  pending = script.methodThrows;
}

jint JNICALL CallStaticIntMethodV(JNIEnv*, jclass type, jmethodID method, va_list arguments) {
  EXPECT_EQ(method, kIntMethod);
  Called("call I", type, arguments);
  // A throwing int form returns 0, and the throwing int case expects "reply 0" before "describe".
  return script.methodThrows ? 0 : script.result;
}

void JNICALL CallStaticVoidMethodV(JNIEnv*, jclass type, jmethodID method, va_list arguments) {
  EXPECT_EQ(method, kVoidMethod);
  Called("call V", type, arguments);
}

// Counts replies through the context pointer so the test can check there is at most one, and
// records the code in the call order.
void Reply(void* context, int code) {
  ++*static_cast<int*>(context);
  calls.push_back("reply " + std::to_string(code));
}

struct SecondaryCase {
  const char* name;
  Script script;
  // Passed as the second argument of CallSecondaryMain; with false the expected record ends
  // without "detach".
  bool detach;
  bool result;
  std::vector<std::string> calls;
};

class CallSecondaryMainTest : public testing::TestWithParam<SecondaryCase> {
 protected:
  void SetUp() override {
    // Each case gets a fresh scripted VM, then the fakes are installed and the shared texts
    // emptied, so nothing from an earlier case leaks in.
    vm_ = scripted_jni::Reset();
    JNINativeInterface_& functions = scripted_jni::functions;
    functions.FindClass = FindClass;
    functions.GetStaticMethodID = GetStaticMethodID;
    functions.GetMethodID = GetMethodID;
    functions.NewCharArray = NewCharArray;
    functions.SetCharArrayRegion = SetCharArrayRegion;
    functions.NewObjectV = NewObjectV;
    functions.DeleteLocalRef = DeleteLocalRef;
    functions.NewObjectArray = NewObjectArray;
    functions.SetObjectArrayElement = SetObjectArrayElement;
    functions.CallStaticIntMethodV = CallStaticIntMethodV;
    functions.CallStaticVoidMethodV = CallStaticVoidMethodV;
    texts.clear();
    arrayWords.clear();
    calledWith.clear();
  }

  JavaVM* vm_ = nullptr;
};

// The words reach the method as they came, every code unit unchanged.
const std::vector<std::u16string> kWords = {u"a", u"b c", u"\u03a9\xd800", u""};

TEST_P(CallSecondaryMainTest, PicksTheFormAndAnswersOnce) {
  // Both copies must happen before the call, since the fakes and the scripted attach read them
  // while it runs.
  script = GetParam().script;
  scripted_jni::attachResult = script.attachResult;
  int replies = 0;
  TextList words(kWords.begin(), kWords.end());
  // The class name carries a non-ASCII letter so the record shows how it is converted; see
  // kFindMain.
  EXPECT_EQ(CallSecondaryMain(vm_, GetParam().detach, u"com/example/Caf\u00e9", words, Reply,
                              &replies),
            GetParam().result);
  EXPECT_EQ(calls, GetParam().calls);
  EXPECT_LE(replies, 1);
  // Fails if any exception the fakes raised is still pending when the call returns.
  EXPECT_FALSE(pending);
  bool called = false;
  // rfind with start position 0 only matches at the front, so this tests whether any entry begins
  // with "call ".
  for (const std::string& call : calls) called = called || call.rfind("call ", 0) == 0;
  if (called) EXPECT_EQ(calledWith, kWords);
}

// Starts from the default script and applies one change; the captureless lambdas in the cases
// convert to this function pointer.
Script With(void (*change)(Script&)) {
  Script changed;
  change(changed);
  return changed;
}

// The class name reaches FindClass in the thread's code page: UTF-8 on this build.
const std::string kFindMain = "find_class com/example/Caf\xc3\xa9";

// The void form is answered with 0 before it is called and the int form with its result after; a
// failure before the call is described and never answered, and a throw after the answer is
// described with the reply already recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallSecondaryMainTest,
    testing::Values(
        SecondaryCase{"int_form_answers_its_result_after_the_call", Script(), true, true,
                      {"attach", kFindMain, "lookup V", "clear", "lookup I", "call I",
                       "reply 7", "detach"}},
        SecondaryCase{"void_form_answers_zero_before_the_call",
                      With([](Script& s) {
                        s.voidForm = true;
                        s.intForm = false;
                      }),
                      true, true, {"attach", kFindMain, "lookup V", "reply 0", "call V", "detach"}},
        SecondaryCase{"void_form_wins_over_int_form", With([](Script& s) { s.voidForm = true; }),
                      true, true, {"attach", kFindMain, "lookup V", "reply 0", "call V", "detach"}},
        SecondaryCase{"ibm_runtimes_keep_the_thread_attached", Script(), false, true,
                      {"attach", kFindMain, "lookup V", "clear", "lookup I", "call I",
                       "reply 7"}},
        SecondaryCase{"no_form_is_described_and_never_answered",
                      With([](Script& s) { s.intForm = false; }), true, false,
                      {"attach", kFindMain, "lookup V", "clear", "lookup I", "describe",
                       "detach"}},
        SecondaryCase{"missing_main_class_is_described_and_never_answered",
                      With([](Script& s) { s.mainClassFound = false; }), true, false,
                      {"attach", kFindMain, "describe", "detach"}},
        SecondaryCase{"array_that_cannot_be_made_is_described_and_never_answered",
                      With([](Script& s) { s.arrayMade = false; }), true, false,
                      {"attach", kFindMain, "lookup V", "clear", "lookup I", "describe",
                       "detach"}},
        SecondaryCase{"int_form_that_throws_is_answered_then_described",
                      With([](Script& s) { s.methodThrows = true; }), true, false,
                      {"attach", kFindMain, "lookup V", "clear", "lookup I", "call I",
                       "reply 0", "describe", "detach"}},
        SecondaryCase{"void_form_that_throws_was_answered_before",
                      With([](Script& s) {
                        s.voidForm = true;
                        s.methodThrows = true;
                      }),
                      true, false,
                      {"attach", kFindMain, "lookup V", "reply 0", "call V", "describe",
                       "detach"}},
        SecondaryCase{"refused_attach_calls_nothing_and_is_not_undone",
                      With([](Script& s) { s.attachResult = JNI_ERR; }), true, false,
                      {"attach"}}),
    [](const testing::TestParamInfo<SecondaryCase>& info) { return info.param.name; });

TEST(CallSecondaryMainWithoutVm, CallsNothing) {
  calls.clear();
  int replies = 0;
  // Without a VM the call returns false, replies nothing and records nothing; calls is cleared
  // here because this test has no SetUp.
  EXPECT_FALSE(CallSecondaryMain(nullptr, true, u"App", TextList{u"a"}, Reply, &replies));
  EXPECT_EQ(replies, 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace

// Handing a later start's words to the running Java program, from a launcher thread other
// than the VM thread: the main class's static secondaryMain.
#pragma once

#include "core/text.h"
#include "jvm/java_runtime.h"

// Sends the later start its exit code; called at most once.
using SecondaryMainReply = void (*)(void* context, int code);

// Attaches the calling thread to `vm`, finds the main class (slash form) and calls its static
// "secondaryMain" with the words as a String[]: the "([Ljava/lang/String;)V" form when it
// exists, answered 0 before it runs, otherwise the "([Ljava/lang/String;)I" form, answered
// with its result after it returns. Nothing is answered when the class, both forms or the array
// are missing, or the thread cannot attach. True when the method ran without throwing; any
// exception left by the lookups or the call is printed. The thread is detached again when
// `detach` is set.
bool CallSecondaryMain(JavaVM* vm, bool detach, const Text& mainClassName, const TextList& words,
                       SecondaryMainReply reply, void* context);

// The failure paths of the statically linked LLVM C++ library, for code built without exceptions.
//
// The launcher catches nothing. Built without exceptions, the library's templates already end
// the process on their failures, through its one overridable function for that; the library's
// default one prints the message first, and with it links the C runtime's whole formatted
// printing. Its allocation functions throw std::bad_alloc, which links the exception machinery
// and the default terminate handler with its symbol demangler. These replacements end the
// process at the same point instead; the allocation functions are the ones the language lets
// any program replace.
#include <cstdlib>
#include <new>
#include <string>

void* operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  std::abort();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}

// The library defines its allocation and deallocation functions in one object: all of them go.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

void std::__libcpp_verbose_abort(const char*, ...) { std::abort(); }

// A call through an abstract class's empty slot: the library's own version prints with the C
// runtime's formatted printing before it ends the process.
extern "C" void __cxa_pure_virtual() { std::abort(); }

// std::string's members are otherwise linked from the library's own copy, compiled with
// exceptions, whose unwind data names the exception machinery.
template class std::basic_string<char>;

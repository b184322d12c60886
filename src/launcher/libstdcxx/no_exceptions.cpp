// The failure paths of the statically linked GNU C++ library, for code built without exceptions.
//
// The launcher catches nothing: any exception the library raised would end the process through
// std::terminate. The library's own functions for its failures (an allocation that fails, a
// string or vector grown past its limit, an index out of range, an empty std::function called)
// construct and throw exception objects, and with them link the exception classes, a second
// string implementation they use, the throw and unwind machinery and its tables. These
// replacements end the process at the same point instead, as the library itself does when it
// is built without exceptions, and the same replacement of the allocation functions is the one
// the language allows any program to make.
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

// The ones the launcher's code calls. Code that calls another links the library's own object
// of these, and the link then fails on their being defined twice: add that one here.
namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
}  // namespace std

// std::string's members are otherwise linked from the library's own copy, compiled with
// exceptions, whose unwind tables would keep every one of them in the image.
template class std::basic_string<char>;

#pragma once

// A shared library opened the first time one of its functions is called
// rather than when the program starts. The libraries for archives, workbooks
// and XML schemas (and what they pull in, such as a whole crypto library)
// would otherwise be loaded and relocated before the first window shows, in
// every session, whether it ever packs, exports or validates or not.
//
// The layer that uses such a library defines the library's functions it calls
// with VELTRANO_LAZY_FUNCTION, in one file next to its own code, and does not
// link the library; the program's code calls them as declared in the
// library's header.
#include <mutex>

namespace veltrano {

class LazyLibrary {
public:
    // `soname` as the dynamic loader finds it ("libzip.so.4").
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The library's function `name`, opening the library on first use. Throws
    // Error, in words for the user, when the library or the function is not
    // there: what needed it stops with that message, and a later call tries
    // to open the library again.
    template <typename Function>
    Function function(const char* name) {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void* symbol(const char* name);

    const char* soname_;
    std::mutex mutex_;
    void* handle_ = nullptr;
};

}  // namespace veltrano

// Defines `accessor()`, the one LazyLibrary of `soname` in this file.
#define VELTRANO_LAZY_LIBRARY(accessor, soname)       \
    namespace {                                       \
    veltrano::LazyLibrary& accessor() {               \
        static veltrano::LazyLibrary library(soname); \
        return library;                               \
    }                                                 \
    }

// Defines the library function `name` (declared by the library's header) as a
// call through `library`, an expression giving the LazyLibrary: `params` are
// its parameters with names, `args` those names.
#define VELTRANO_LAZY_FUNCTION(library, ret, name, params, args)                   \
    extern "C" ret name params {                                                   \
        static const auto function = (library).function<decltype(&::name)>(#name); \
        return function args;                                                      \
    }

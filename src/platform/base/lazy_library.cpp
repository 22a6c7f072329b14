/*
 * Opens a shared library at its first symbol lookup, keeps the handle for later ones and throws
 * Error when either step fails.
 */
#include "lazy_library.h"

#include <dlfcn.h>

#include <QString>

#include "error.h"

namespace veltrano {

void* LazyLibrary::symbol(const char* name) {
    // Held across dlopen, so that two first calls at once do not both open it.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!handle_) {
        // RTLD_NOW resolves undefined functions here, where a gap still becomes an Error and not a
        // crash later in a call.
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            throw Error(
                QStringLiteral("Biblioteka \"%1\" nije instalirana ili se ne može učitati "
                               "(%2). Ponovo instalirajte program.")
                    .arg(QString::fromUtf8(soname_), QString::fromLocal8Bit(why ? why : "")));
        }
    }
    dlerror();
    void* function = dlsym(handle_, name);
    if (!function)
        throw Error(QStringLiteral("U biblioteci \"%1\" nema funkcije \"%2\": instalirana je "
                                   "neodgovarajuća inačica. Ponovo instalirajte program.")
                        .arg(QString::fromUtf8(soname_), QString::fromUtf8(name)));
    return function;
}

}  // namespace veltrano

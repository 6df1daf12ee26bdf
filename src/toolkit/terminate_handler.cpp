// What the programs do when an exception gets past every boundary (or a
// noexcept function throws): say so and abort, as libstdc++'s default
// terminate handler does, but without naming the exception's type.
//
// That default, __gnu_cxx::__verbose_terminate_handler, demangles the type's
// name, which links in the runtime's whole C++ name demangler (46 KB of the
// 32-bit exe) for a line that only a developer under Wine ever reads. The
// runtime names the default handler by this symbol; with the programs' own
// definition of it in the link, the archive member that holds the
// runtime's is never pulled in. The first words stay "terminate called", which
// the end-to-end tests look for on standard error as the sign of a crash.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "toolkit/exception_boundary.h"
#include "toolkit/trace.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    // With no exception being handled, asking for it would end up here again.
    const char* what = std::current_exception() ? toolkit::CurrentExceptionText() : "no exception";
    toolkit::Trace("terminate called (%s): the program aborts", what);
    std::fputs("terminate called (", stderr);
    std::fputs(what, stderr);
    std::fputs(")\n", stderr);
    std::abort();
}

}  // namespace __gnu_cxx

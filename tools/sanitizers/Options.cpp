// Built into every program of a sanitized build, so that a run by hand or by ctest has the options that CI's has.

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)

extern "C" {

// LeakSanitizer looks for pointers in each thread's blocks of dynamic TLS, those of the libraries that the GL driver
// loads among them. This compiler's runtime takes the 16 bytes before a block that begins 16 bytes past a page for
// glibc's header of its bounds, which today's glibc no longer writes; where the heap puts a block there, its tracer
// reads from a made-up address at the exit and crashes ("Tracer caught signal 11", in about one in five runs of some
// painter tests). Without its watch on __tls_get_addr it keeps no such bounds; glibc takes those blocks from malloc and
// the thread's vector of them points at each, so they are looked through as any other reachable block.
const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

// Leaks inside the libraries we call rather than in our code: libhyphen leaves a few small strings of its own unfreed
// as it loads and hyphenates.
const char* __lsan_default_suppressions() { return "leak:libhyphen.so\n"; }

}  // extern "C"

namespace {

// The GL driver writes its shader cache from a thread of its own, which ends as the process exits; when it ends just as
// LeakSanitizer stops the threads to look for leaks, LeakSanitizer's tracer crashes. No cache, no such thread. Set
// before the driver is loaded, unless the environment says otherwise.
[[maybe_unused]] const int noShaderCache = setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);

}  // namespace

#endif
#endif

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)

namespace {

// The software GL driver that draws the journeys' frames offscreen rasterises on threads of its own, and it is built
// without ThreadSanitizer: the sanitizer sees its threads take and destroy its locks but not the work that orders them,
// and reports races that are none of ours in every journey that draws. With no threads of its own, the driver draws on
// the thread that calls it. Set before the driver is loaded, unless the environment says otherwise.
[[maybe_unused]] const int driverOnCallingThread = setenv("LP_NUM_THREADS", "0", 0);

}  // namespace

#endif
#endif

// The sanitizer runtimes look these functions up by name.
extern "C" {

// intercept_tls_get_addr=0: this runtime's leak checker guesses where a block of a loaded library's thread-local
// storage begins by reading the 16 bytes before it as a header of an older C library. When the block sits just after
// a page boundary, it reads the allocator's own chunk header instead, scans from a small bogus address and its tracer
// crashes at exit. Such blocks come from malloc and are reachable from the thread's own storage, so nothing is lost.
const char* __asan_default_options() {
    return "detect_stack_use_after_return=1 intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// The system's gRPC and Mesa are not instrumented, so their own synchronisation is invisible.
const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1 halt_on_error=1 second_deadlock_stack=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Debian's OpenXR loader keeps a little of every instance that it creates.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\nleak:libfontconfig\nleak:_dri.so\nleak:libEGL_mesa\nleak:libX11\nleak:libopenxr_loader\n";
}

// Mesa's driver is unloaded with the last window. What its globals still hold would then look leaked, by code that no
// suppression can name any more, so libraries stay loaded.
int dlclose(void*) {
    return 0;
}
}

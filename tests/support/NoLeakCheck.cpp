// Linked into sanitized suites that draw into real windows: SDL and the GL
// driver it loads (and unloads at exit) keep a few allocations for the
// process lifetime, which the leak checker cannot attribute. Leak checking
// stays on for the suites without a window, which own all their memory.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

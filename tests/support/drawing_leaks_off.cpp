// Linked into the test programs that draw through the GL driver. The driver keeps allocations of
// its start-up and of its rasteriser threads for the life of the process and is unloaded before the
// leak check runs at exit, so its blocks show up without a name and cannot be told apart from ours.
// These programs therefore run without the leak check; address and undefined-behaviour checks stay
// on, and every program that does not draw keeps the leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

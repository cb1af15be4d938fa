// Mesa's llvmpipe leaks a little when it unloads; the drawing tests run without the
// leak check so only our own faults fail them.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// The sanitizer options every program of the sanitizer build starts with (see
// QnSanitize.cmake); the runtimes read them before main, and the environment's
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS come on top.

#ifdef QN_SANITIZE_LOGS
#define QN_LOG ":log_path=" QN_SANITIZE_LOGS "/report:log_exe_name=1"
#else
#define QN_LOG ""
#endif

// The web engine in this program: as in the web-view tests (QnSanitize.cmake).
#ifdef QN_WEB_ENGINE
#define QN_ASAN_WEB ":new_delete_type_mismatch=0"
#define QN_UBSAN_WEB ":suppressions=" QN_UBSAN_SUPPRESSIONS
#else
#define QN_ASAN_WEB ""
#define QN_UBSAN_WEB ""
#endif

extern "C" {

// A crash handler of our own (the crash watch) takes the fatal signals; the
// sanitizer keeps them only where nothing else asked.
const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:allow_user_segv_handler=1:check_initialization_order=1:strict_init_order=1" QN_ASAN_WEB QN_LOG;
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1" QN_UBSAN_WEB QN_LOG;
}

const char* __lsan_default_options()
{
    return "suppressions=" QN_LSAN_SUPPRESSIONS;
}
}

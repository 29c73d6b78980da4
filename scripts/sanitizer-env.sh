# Sourced by the checked runs (sanitize.sh, fuzz.sh): the first sanitizer
# finding ends the process with an error; leaks in the third-party libraries
# listed in lsan.supp are not ours to fix. (No strict_string_checks: it
# flags libxkbcommon's lawful strndup of an unterminated buffer when the
# installed program starts on X11.) intercept_tls_get_addr=0: clang 14's
# record of a library's thread-local block misreads where glibc 2.36 put it
# when the block lands 16 bytes past a page boundary, and the leak check then
# crashes ("Tracer caught signal 11") in whichever test meets that layout; the
# blocks stay in the leak check's view as ordinary heap blocks glibc holds.
sanitizer_root=$(cd "$(dirname "$0")/.." && pwd)
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0"
LSAN_OPTIONS="suppressions=$sanitizer_root/scripts/lsan.supp:print_suppressions=0"
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

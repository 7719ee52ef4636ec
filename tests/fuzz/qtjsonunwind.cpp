// Linked into the harnesses whose input reaches Qt's JSON reader, which loses
// memory on some inputs (see lsan.supp). Qt has no frame pointers, so that
// suppression needs allocation stacks unwound in full.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=16";
}

#include "freedmemory.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A row of a screen picture is some 8 KB; a selection of a few rows, an icon
// or a glyph cache stays in the heap, a whole picture does not.
constexpr int kBigBlockBytes = 512 * 1024;

} // namespace

void FreedMemory::mapBigBlocksApart()
{
#if defined(__GLIBC__)
    // A fixed threshold also ends its rise after each big free.
    mallopt(M_MMAP_THRESHOLD, kBigBlockBytes);
#endif
}

void FreedMemory::release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

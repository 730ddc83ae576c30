// Preloaded into a program (LD_PRELOAD), this makes every flock call fail with ENOLCK, as on a
// file system that keeps no locks (some network shares and FUSE mounts), so that the tests can
// run the programs' lock without flock.
#include <cerrno>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}

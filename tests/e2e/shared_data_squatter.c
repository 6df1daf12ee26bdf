/* Preloaded into a 64-bit Wine process, this takes the page where every
 * Windows process has its shared user data (0x7ffe0000) before Wine can
 * reserve it, as a randomised heap once did: Wine then gives up starting the
 * process, and the harness must say that it was Wine's start-up. */
#include <sys/mman.h>

__attribute__((constructor)) static void take_shared_user_data_page(void)
{
    mmap((void *)0x7ffe0000, 0x10000, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
}

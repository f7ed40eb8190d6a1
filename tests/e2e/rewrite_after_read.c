/* Preloaded into the game by test_broken_datafile.sh: the first time the game closes its
   datafile after reading from it, the file is rewritten in place (same inode) with the bytes of
   the file named by MARROWDALE_REWRITE_WITH, and "datafile rewritten" goes to standard error.
   Whatever the game checked in what it read, the library must get exactly that. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int read_fd = -1, done;

static int is_datafile(int fd)
{
    char link[64], path[4096];
    const char *end = "/dat/marrowdale.dat";
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = 0;
    return (size_t)n >= strlen(end) && strcmp(path + n - strlen(end), end) == 0;
}

static void rewrite(void)
{
    char buffer[65536];
    const char *with = getenv("MARROWDALE_REWRITE_WITH");
    const int from = with ? open(with, O_RDONLY) : -1;
    const int to = open("dat/marrowdale.dat", O_WRONLY | O_TRUNC);
    ssize_t n;
    if (from < 0 || to < 0)
        abort();
    while ((n = read(from, buffer, sizeof buffer)) > 0)
        if (write(to, buffer, (size_t)n) != n)
            abort();
    fputs("datafile rewritten\n", stderr);
}

ssize_t read(int fd, void *buffer, size_t size)
{
    static ssize_t (*real_read)(int, void *, size_t);
    if (!real_read)
        real_read = (ssize_t (*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    if (!done && read_fd < 0 && is_datafile(fd))
        read_fd = fd;
    return real_read(fd, buffer, size);
}

int close(int fd)
{
    static int (*real_close)(int);
    if (!real_close)
        real_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
    const int result = real_close(fd);
    if (!done && fd == read_fd) {
        done = 1;
        rewrite();
    }
    return result;
}

// Play allocates nothing: after a level's start, game ticks and frames drawn into a 640x480
// canvas with random hands must never reach the heap. malloc and its kin are replaced in this
// program only; operator new and Allegro both end up in them.
// What this leaves out, and why: Allegro's textprintf formats through uvszprintf, which takes a
// scratch buffer from the heap and frees it before returning. The status line is drawn with
// textprintf, as the game's rules say, so those calls are told apart, counted on their own and
// reported, and must balance within each frame: nothing is kept from one frame to the next.
#include "hands.h"
#include "headless.h"

#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <dlfcn.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void __libc_free(void *p);
}

namespace {

bool counting;
int in_formatter;     // inside Allegro's uvszprintf
long heap_calls;      // everything but the formatter's scratch buffers
long text_balance;    // the formatter's allocations minus its frees
long text_calls;      // the formatter's allocations, over the whole run

using formatter = int (*)(char *, int, const char *, va_list);
formatter real_uvszprintf;

// Every heap call outside the formatter counts; inside it, only the number of blocks held.
void count(int text_delta)
{
    if (!counting)
        return;
    if (in_formatter) {
        text_balance += text_delta;
        text_calls += text_delta > 0;
    } else {
        heap_calls++;
    }
}

}  // namespace

// textprintf reaches the library's formatter through the dynamic linker, so this one stands
// in for it and marks the heap calls made inside.
extern "C" int uvszprintf(char *buf, int size, const char *format, va_list args)
{
    in_formatter++;
    const int result = real_uvszprintf(buf, size, format, args);
    in_formatter--;
    return result;
}

extern "C" void *malloc(size_t size)
{
    count(1);
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t n, size_t size)
{
    count(1);
    return __libc_calloc(n, size);
}

extern "C" void *realloc(void *p, size_t size)
{
    count(p ? 0 : 1);  // growing a block keeps the number of blocks
    return __libc_realloc(p, size);
}

extern "C" void free(void *p)
{
    if (p)
        count(-1);
    __libc_free(p);
}

namespace {

constexpr int TICKS_PER_LEVEL = 2000;

// Runs `op` with the heap watched; true when it stayed off the heap.
bool stays_off_heap(void (*op)())
{
    heap_calls = 0;
    text_balance = 0;
    counting = true;
    op();
    counting = false;
    return heap_calls == 0 && text_balance == 0;
}

}  // namespace

int main()
{
    real_uvszprintf = reinterpret_cast<formatter>(dlsym(RTLD_NEXT, "uvszprintf"));
    if (!real_uvszprintf || !start_headless(MARROWDALE_DAT))
        return 1;
    dice d{0xa110cull};
    long ticks = 0, frames = 0;
    for (int32_t lvl = 1; lvl <= 7; lvl++) {
        level = lvl;
        current_scene = &game_scene;
        game_scene.enter();
        for (int i = 0; i < TICKS_PER_LEVEL && current_scene == &game_scene; i++) {
            random_hands(d, 0);
            if (!stays_off_heap(game_scene.tick)) {
                std::fprintf(stderr, "no_alloc: level %d, tick %d: %ld heap calls, %ld text buffers kept\n", lvl, i, heap_calls, text_balance);
                return 1;
            }
            ticks++;
            if (!stays_off_heap(game_scene.draw)) {
                std::fprintf(stderr, "no_alloc: level %d, frame %d: %ld heap calls, %ld text buffers kept\n", lvl, i, heap_calls, text_balance);
                return 1;
            }
            frames++;
        }
    }
    // The hook itself must see the heap, or the silence above would prove nothing.
    if (!stays_off_heap([] { destroy_bitmap(create_bitmap(8, 8)); })) {
        std::printf("no_alloc: %ld ticks and %ld frames without a heap call of their own. Left out: "
                    "%ld scratch buffers, %.1f a frame, that Allegro's textprintf takes and returns "
                    "while the status line is drawn (the rules draw it with textprintf)\n",
                    ticks, frames, text_calls, frames ? double(text_calls) / frames : 0.0);
        return 0;
    }
    std::fprintf(stderr, "no_alloc: the malloc hook saw nothing\n");
    return 1;
}

/* The browser port's mouse: the page keeps the pointer's position in screen pixels (mapped back
 * through the canvas's scale, held at the edges), its buttons and its movement; each yield takes
 * them as they are. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>

static int mickey_x, mickey_y;  /* movement since the last get_mouse_mickeys() */

/* Position, buttons (Allegro's bits: 1 left, 2 right, 4 middle) and the movement since the last
 * call, all in screen pixels. */
EM_JS(void, web_mouse_state, (int *x, int *y, int *b, int *dx, int *dy), {
   var m = Module.webPort.takeMouse();
   HEAP32[x >> 2] = m.x;
   HEAP32[y >> 2] = m.y;
   HEAP32[b >> 2] = m.buttons;
   HEAP32[dx >> 2] = m.dx;
   HEAP32[dy >> 2] = m.dy;
});

EM_JS(void, web_mouse_place, (int x, int y), {
   Module.webPort.placeMouse(x, y);
});

EM_JS(void, web_mouse_listen, (int on), {
   Module.webPort.listenToMouse(on);
});

void _web_take_mouse_state(void)
{
   int x, y, b, dx, dy;

   if (!mouse_driver || !_mouse_installed)
      return;
   web_mouse_state(&x, &y, &b, &dx, &dy);
   _mouse_x = x;
   _mouse_y = y;
   _mouse_b = b;
   mickey_x += dx;
   mickey_y += dy;
   _handle_mouse_input();
}

static int web_mouse_init(void)
{
   web_mouse_listen(TRUE);
   return 3;  /* buttons */
}

static void web_mouse_exit(void)
{
   web_mouse_listen(FALSE);
}

/* position_mouse(): the page's pointer jumps there too, until the next real movement. */
static void web_mouse_position(int x, int y)
{
   _mouse_x = x;
   _mouse_y = y;
   web_mouse_place(x, y);
}

static void web_mouse_get_mickeys(int *mx, int *my)
{
   *mx = mickey_x;
   *my = mickey_y;
   mickey_x = mickey_y = 0;
}

MOUSE_DRIVER mouse_web = {
   .id = MOUSE_WEB,
   .name = empty_string,
   .desc = empty_string,
   .ascii_name = "Web mouse",
   .init = web_mouse_init,
   .exit = web_mouse_exit,
   .position = web_mouse_position,
   .get_mickeys = web_mouse_get_mickeys,
};

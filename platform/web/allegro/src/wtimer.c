/* The browser port's timer: no thread. At each yield the handlers that came due since the last
 * one run, by the wall clock, as many times as their periods fit. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>

static double start_ms;          /* the wall clock when the timer was installed */
static double timer_units_given; /* Allegro timer units handed out since then */

static int web_timer_init(void)
{
   start_ms = emscripten_get_now();
   timer_units_given = 0;
   return 0;
}

static void web_timer_exit(void)
{
}

void _web_run_due_timers(void)
{
   /* Handed out in slices that fit an int: after a long pause (a hidden tab) the game's own
    * loop decides how much of the backlog it plays. */
   const double slice = 1 << 30;
   double due;

   if (!_timer_installed)
      return;
   due = (emscripten_get_now() - start_ms) * (TIMERS_PER_SECOND / 1000.0) - timer_units_given;
   while (due >= 1) {
      int interval = (int)(due < slice ? due : slice);
      _handle_timer_tick(interval);
      timer_units_given += interval;
      due -= interval;
   }
}

TIMER_DRIVER timer_web = {
   TIMER_WEB,
   empty_string,
   empty_string,
   "Web timer",
   web_timer_init,
   web_timer_exit,
   NULL, NULL,   /* install_int, remove_int */
   NULL, NULL,   /* install_param_int, remove_param_int */
   NULL, NULL,   /* can_simulate_retrace, simulate_retrace */
   NULL          /* rest: Allegro's own, which yields until the time has passed */
};

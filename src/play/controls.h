// The player's hands on a running level: the key buffer, scrolling, the beacon and barriers.
#pragma once

void read_game_keys();        // Esc abandons the level (the tick still runs to its end)
void update_scroll_speeds();  // the arrow keys accelerate, reverse and stop the view
void scroll_view();           // the mouse pushed against an edge, then the keyboard speeds
void beacon_button();         // right button alone: move the beacon, sweep barriers away
void barrier_button();        // left button alone: lay barriers in a plus shape

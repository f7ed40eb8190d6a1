// The gnome simulation: one logic tick of the whole flock.
#pragma once

void update_gnomes();

// The display pages and the canvas every scene draws into; created at start-up.
#pragma once

struct BITMAP;

extern BITMAP *page1;   // video pages, null when video memory refused them
extern BITMAP *page2;
extern BITMAP *canvas;  // page1/page2 in turn, or one memory bitmap for the whole run

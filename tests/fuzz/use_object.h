// Using what a loader made, as the game or any reader of it would: every byte it says it holds.
#pragma once

struct BITMAP;
struct DATAFILE;
struct SAMPLE;

// Fonts draw text in colour -1 on `page`, bitmaps are copied onto it, samples and tunes and
// plain data are read through, nested datafiles object by object, with their properties.
void use_object(const DATAFILE &object, BITMAP *page);
void use_sample(const SAMPLE *sample);

// Aborts with `what` when `ok` is false: a fuzzer's finding.
void check(bool ok, const char *what);

#pragma once

// Where a start spends its time, for the benchmarks: with KORVANTA_ZEITEN
// set to the moment the program was started (nanoseconds since the epoch,
// `date +%s%N`), each mark writes "korvanta-zeit <ms> <was>" to standard
// error, the milliseconds since then, and on Linux the resident memory now
// and at its peak ("(42 MB, peak 57 MB)"). Without it a mark costs one check.
void zeitmarke(const char* was);
// Whether the marks are written (KORVANTA_ZEITEN set), for marks that need
// work of their own.
bool zeitmarkenAn();

// Marks of the program's start: the performance counter read around each start step, so
// the start-up benchmark can print where the time went. Recording is off unless the test
// build switches it on (the shipped program never does: a mark is then one test of a flag).
#pragma once

// Records the counter under this step name (a string literal) when recording is on.
void StartMark(const char* step);
// Switches recording on (the test build, when asked to by its environment).
void EnableStartTrace();
// Writes every mark as "<counter> <step>" lines to this file; nothing when recording is off.
void WriteStartTrace(const wchar_t* file);

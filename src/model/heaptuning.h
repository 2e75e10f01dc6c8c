#pragma once

// Parsing a section creates many small entries that are freed again when the view changes.
// By default the C library hands that memory back to the system after every parse and
// faults it in again on the next one, which costs several times the parse itself. Programs
// that parse scripts call this once at start-up to keep freed memory for reuse.
void TuneHeapForParsing();

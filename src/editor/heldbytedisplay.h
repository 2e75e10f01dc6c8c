#pragma once

class QsciScintillaBase;

// Shows each held byte (heldbytes.h) in a text pane as a box with the byte's value, "x83",
// the way the control shows control characters; hidden, the characters of the range are
// drawn as the font has them (for a document whose text really holds them).
void ShowHeldBytes(QsciScintillaBase &pane, bool show);

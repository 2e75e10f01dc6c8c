#pragma once

#include "directivewriter.h"
#include "innosetupitem.h"
#include "setuppage.h"

class TLineList;

// Binding of the directive forms to their section's lines. A page is filled from the text
// when shown (LoadPage: reset, then read) and committed when left (CommitPage). A commit
// writes only the fields the user changed: every other directive line, and every absence
// of one, stays exactly as it was, so leaving a page without edits changes no byte.

TSetupPage MakeSetupPage();
TSetupPage MakeLangOptionsPage();
TSetupPage MakePrivatePage();

// Every field to its default: text emptied, colour "none", check boxes and choices at their
// defaults. Clears the changed marks.
void ResetPage(TSetupPage &page);
// Fills the fields from the section's directives in line order (the last line of a key
// wins); keys the page does not know are ignored.
void ReadPage(TSetupPage &page, const TDirectiveList &directives);
// Writes the changed fields in the page's order, creating the section when a value has to
// go into a script that lacks it. Returns whether the text changed.
bool WritePage(const TSetupPage &page, TLineList &lines, const TBoolWords &words = {}, bool newSecCode = false);

// Finds the page's section, parses its directives, then resets and reads the page.
void LoadPage(TSetupPage &page, const TLineList &lines);
// WritePage, then the section's header goes when nothing is left under it; the changed marks
// are cleared. Does nothing when no field is marked. Returns whether the text changed.
bool CommitPage(TSetupPage &page, TLineList &lines, const TBoolWords &words = {}, bool newSecCode = false);

// The form-specific names used by the editor window.
inline void ResetSetupPage(TSetupPage &page) { ResetPage(page); }
inline void ReadSetupPage(TSetupPage &page, const TDirectiveList &directives) { ReadPage(page, directives); }
inline bool WriteSetupPage(const TSetupPage &page, TLineList &lines, const TBoolWords &words = {},
                           bool newSecCode = false)
{
    return WritePage(page, lines, words, newSecCode);
}
inline void ResetLangOptionsPage(TSetupPage &page) { ResetPage(page); }
inline void ReadLangOptionsPage(TSetupPage &page, const TDirectiveList &directives) { ReadPage(page, directives); }
inline bool WriteLangOptionsPage(const TSetupPage &page, TLineList &lines, bool newSecCode = false)
{
    return WritePage(page, lines, {}, newSecCode);
}
inline void ResetPrivatePage(TSetupPage &page) { ResetPage(page); }
inline void ReadPrivatePage(TSetupPage &page, const TDirectiveList &directives) { ReadPage(page, directives); }
inline bool WritePrivatePage(const TSetupPage &page, TLineList &lines, const TBoolWords &words = {},
                             bool newSecCode = false)
{
    return WritePage(page, lines, words, newSecCode);
}

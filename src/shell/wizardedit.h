#pragma once

#include <functional>

class TEditor;
class TLineList;

// The one edit step of every wizard: commits the page shown and shows the text page, then
// lets edit change the document's lines as ONE undo step; when edit returns true the document
// is marked modified. Returns what edit returned (false, without calling it, for a read-only
// text). A cancelled wizard does not come here, so it changes nothing.
bool ApplyWizardEdit(TEditor &editor, const std::function<bool(TLineList &)> &edit);

#pragma once

#include <vector>

#include "rtftext.h"

class QTextCharFormat;
class QTextDocument;

// The lines of a rich-text field as the RTF writer takes them, and back. A font family is
// kept as stored, also one this system lacks (it shows in a substitute).
std::vector<TRtfLine> DocumentLines(const QTextDocument &document);
void SetDocumentLines(QTextDocument &document, const std::vector<TRtfLine> &lines);

TRtfFormat RtfFormatOf(const QTextCharFormat &format, const QTextDocument &document);
QTextCharFormat CharFormatOf(const TRtfFormat &format);

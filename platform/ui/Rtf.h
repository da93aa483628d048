// RTF reader and writer for the subset the text panes write and read: fonts,
// sizes, colours, bold, italic, underline, strikeout, paragraph alignment,
// paragraphs, line breaks, tabs and code-page-1250 text, on a QTextDocument.
#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

namespace platform {

// The characters [start, end) of the document (end -1: to its end) as an RTF
// document in code page 1250; characters outside it are written as \uN.
// Every paragraph end inside the range is written as \par.
QByteArray WriteRtf(const QTextDocument& document, int start = 0, int end = -1);

// Inserts an RTF document at the cursor, replacing its selection. Input that
// does not begin with "{\rtf" is inserted as plain code-page-1250 text.
// dropFinalPar drops a \par that ends the input (a whole-document load keeps
// no empty last paragraph). Malformed input never fails: unknown control words
// are skipped, unbalanced groups end at the end of the data, and groups nested
// deeper than a fixed limit are read as part of their parent.
void ReadRtf(const QByteArray& rtf, QTextCursor& cursor, bool dropFinalPar = false);

// Plain code-page-1250 text with "\r\n", "\r" or "\n" paragraph ends inserted
// at the cursor.
void InsertCp1250Text(const QByteArray& text, QTextCursor& cursor);

}  // namespace platform

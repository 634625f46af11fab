// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cursor goes in a memo's text, as Qt's text views move it: by characters (whole
// graphemes), by words, to a word's or a paragraph's ends, to a laid-out line's end. Plain
// functions of the text and its lines, so that they can be tried without a widget.
#pragma once

#include "memo/memo_lines.h"

#include <QStringView>

namespace telquinta::memo {

// The characters that Qt's word movement treats as words of their own.
bool IsWordSeparator(char16_t c);

int NextCharacter(QStringView text, int position);
int PreviousCharacter(QStringView text, int position);
// Ctrl+Right and Ctrl+Left: over a word or a run of separators, then the spaces after it.
int NextWord(QStringView text, int position);
int PreviousWord(QStringView text, int position);
// The word under a position as a double click takes it: from the character after the position
// back over spaces, then over a run of separators or of word characters; and on to its end.
int WordStart(QStringView text, int position);
int WordEnd(QStringView text, int position);
// The paragraph around a position: from its first character to its line break.
int ParagraphStart(QStringView text, int position);
int ParagraphEnd(QStringView text, int position);
// End: the laid-out line's end; at a wrapped line's end before the space the line broke at.
int LineEnd(QStringView text, const TMemoLines& lines, int position);
// Backspace: one character back, or both halves of a pair of surrogates; a combining mark goes
// alone, as in Qt.
int ErasedFrom(QStringView text, int position);

} // namespace telquinta::memo

// Filling a paragraph into lines of a given width. Pure: the caller measures with its own
// output (TextWidth), so the same lines come out on paper, in the preview and in a test with
// fixed metrics.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace tv::printing {

// The lines of one paragraph (a text without line breaks) in width `breedte`:
// - a paragraph no wider than `breedte` is one line, as it stands (an empty one too);
// - a wider one is filled word by word, a word being the text up to and including the next
//   blank, the rest trimmed after each word taken; a line takes a further word while it stays
//   narrower than `breedte` + `speling`, the last word of the paragraph included;
// - a word that alone is at least `breedte` + `speling` wide (a paragraph without blanks
//   too) is cut into pieces: characters are added while the piece is narrower than that, so a
//   piece ends with the character that makes it that wide; every piece is a line, trimmed,
//   and the next word starts a line of its own.
// Every line and piece holds at least one character, whatever the measure says.
QStringList wrapParagraph(const QString& text, double breedte, double speling,
                          const std::function<double(const QString&)>& maat);

} // namespace tv::printing

// A row's text as glyphs placed one after another, for a fixed-pitch font.
// Rows are single-byte text in a fixed-pitch font, so they need no shaping:
// each character is its font's glyph, set at the advance of the one before.
// Laying a row out this way costs a table look-up per character instead of
// a pass through the text shaper, which a grid showing a busy node pays for
// every row that arrives.
#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <optional>

namespace brilox {

// The glyph source for `font`, or an invalid raw font when rows in it need
// the text shaper: a proportional font (kerning) or one Qt cannot open raw.
QRawFont RowGlyphFont(const QFont& font);

// `text` as a run of `font`'s glyphs with its baseline at y 0 (blanks left
// out, their room kept), or nothing
// when the font lacks a glyph for one of its characters (the text shaper
// then finds a fallback font for it) or the text holds a control character.
std::optional<QGlyphRun> RowGlyphRun(const QRawFont& font, const QString& text);

}  // namespace brilox

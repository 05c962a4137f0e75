#include "shell/ui/row_glyphs.h"

#include <QFontInfo>
#include <QList>
#include <QPointF>

namespace brilox {

QRawFont RowGlyphFont(const QFont& font) {
  if (!QFontInfo(font).fixedPitch()) return QRawFont();
  return QRawFont::fromFont(font);
}

std::optional<QGlyphRun> RowGlyphRun(const QRawFont& font, const QString& text) {
  if (!font.isValid()) return std::nullopt;
  // The shaper gives control characters meanings of their own (a tab's
  // stops, a line break), which a glyph of theirs would not keep.
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return std::nullopt;
  }
  QList<quint32> glyphs = font.glyphIndexesForString(text);
  // One glyph per character, none missing: anything else is the shaper's.
  if (glyphs.size() != text.size() || glyphs.contains(0u)) return std::nullopt;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  // Blanks take their place but draw nothing; a node's columns are a third
  // blanks, each a look-up and a blend when painted.
  QList<quint32> inked;
  QList<QPointF> positions;
  inked.reserve(glyphs.size());
  positions.reserve(glyphs.size());
  QPointF pen;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    if (text[i] != QLatin1Char(' ')) {
      inked.append(glyphs[i]);
      positions.append(pen);
    }
    pen += advances[i];
  }
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(inked);
  run.setPositions(positions);
  return run;
}

}  // namespace brilox

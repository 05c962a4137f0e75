// Rows set as glyphs without the text shaper must look exactly as the text
// laid out by Qt: the same glyphs at the same places, in every font style.
#include "shell/ui/row_glyphs.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <string>

#include "shell/ui/row_style.h"
#include "support/qt/qt_test_application.h"

namespace brilox {
namespace {

constexpr QSize kCanvas(1800, 24);

QImage Blank() {
  QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

QImage DrawnByShaper(const QFont& font, const QString& text) {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QStaticText laid_out(text);
  laid_out.setTextFormat(Qt::PlainText);
  laid_out.prepare(QTransform(), font);
  painter.drawStaticText(2, 1, laid_out);
  return image;
}

QImage DrawnAsGlyphs(const QFont& font, const QGlyphRun& run) {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawGlyphRun(QPointF(2, 1 + QFontMetricsF(font).ascent()), run);
  return image;
}

TEST(RowGlyphs, LookExactlyAsTheShapedText) {
  testing::TestGuiApplication();
  const std::string spot = "DX de EA5WU-#:   14025.0  JA1ABC       CW 23 dB 25 WPM CQ             1012Z";
  const std::string latin1 =
      "Gr\xfc\xdf"
      "e aus M\xfcnchen \xa9 \xb0 \xe6\xf8\xe5 \xbd";
  const std::string echo =
      "\x1b"
      "sh/dx 5";  // the escape marker's picture
  const std::string soft_hyphen =
      "co\xad"
      "op";
  std::string every_byte;  // controls included: a tab or a line break is the shaper's
  // Every Latin-1 character that is no control (the soft hyphen, 0xAD, is
  // one: the shaper shows it only where a line breaks).
  std::string printable;
  for (int byte = 1; byte < 256; ++byte) {
    every_byte += static_cast<char>(byte);
    if ((byte >= 0x20 && byte < 0x7F) || (byte >= 0xA0 && byte != 0xAD)) printable += static_cast<char>(byte);
  }
  for (const char* style : {"", "B", "I", "BI"}) {
    const QFont font = ReceiveFont(FontSettings{"Fixedsys", 10, style});
    const QRawFont raw = RowGlyphFont(font);
    ASSERT_TRUE(raw.isValid()) << "the fixed-pitch font opens raw, style " << style;
    for (const std::string& bytes : {spot, latin1, echo, printable, soft_hyphen, every_byte, std::string()}) {
      const QString text = RowText(bytes, font);
      const std::optional<QGlyphRun> run = RowGlyphRun(raw, text);
      if (!run) {
        // Only a character the font lacks, or a control, goes to the shaper.
        EXPECT_TRUE(bytes == echo || bytes == soft_hyphen || bytes == every_byte) << "style " << style;
        continue;
      }
      const QImage shaped = DrawnByShaper(font, text);
      EXPECT_EQ(shaped == Blank(), bytes.empty());
      EXPECT_EQ(DrawnAsGlyphs(font, *run), shaped) << "style " << style << ": " << bytes;
      EXPECT_EQ(run->glyphIndexes().size(), text.size() - text.count(QLatin1Char(' ')))
          << "blanks keep their room but are not drawn";
    }
  }
}

TEST(RowGlyphs, TextTheFontCannotSetGoesToTheShaper) {
  testing::TestGuiApplication();
  const QFont fixed = ReceiveFont(FontSettings{"Fixedsys", 10, ""});
  // A character no Latin font has a glyph for.
  EXPECT_FALSE(RowGlyphRun(RowGlyphFont(fixed), QString::fromUtf8("CQ \xea\xb0\x80")).has_value());
  // A proportional font kerns: its rows are always shaped.
  QFont proportional("DejaVu Sans");
  proportional.setStyleHint(QFont::SansSerif);
  if (!QFontInfo(proportional).fixedPitch()) {
    EXPECT_FALSE(RowGlyphFont(proportional).isValid());
  }
}

}  // namespace
}  // namespace brilox

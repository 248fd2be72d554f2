/*
 * Tests the Canvas drawing layer over Picture: constant-alpha blending, nearest-pixel and smooth
 * stretching, polygon and ellipse clips, filled shapes, raster ops, gradients, paths, text and BMP
 * files. Each test fills small Pictures with known colours, draws through a Canvas built on the
 * target, then checks chosen pixels or counts of one colour. Clip tests keep one named Canvas, so
 * the clip set on it applies to the calls that follow until ClearClip.
 */
#include "platform/gui/canvas.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

// Counts the pixels exactly equal to c; a count equal to the picture's area shows that a call drew
// nothing.
int CountOf(const Picture& p, Colour c) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += p.Pixel(x, y) == c;
  return n;
}

TEST(Blend, FollowsTheConstantAlphaRule) {
  // a = round(|percent| × 255 / 100) / 255; result = d × (1 − a) + s × a.
  struct Case {
    // Halves go to the even neighbour, as these rows show: 30 % is 76.5 and gives 76, 50 % is
    // 127.5 and gives 128, 70 % is 178.5 and gives 178. A negative percent counts by its size, and
    // anything over 100 % stops at 255.
    int percent, alpha;
  } alphas[] = {{0, 0}, {30, 76}, {-30, 76}, {50, 128}, {70, 178}, {100, 255}, {150, 255}};
  for (const auto& c : alphas) EXPECT_EQ(BlendAlpha(c.percent), c.alpha) << c.percent;
  EXPECT_EQ(BlendChannel(200, 0, 76), 140);   // 200 × 179 / 255 = 140.39
  // 255 × 128 / 255 = 128 from a black target.
  EXPECT_EQ(BlendChannel(0, 255, 128), 128);
  EXPECT_EQ(BlendChannel(10, 20, 255), 20);
  EXPECT_EQ(BlendChannel(10, 20, 0), 10);

  Picture target(4, 1, Colour::FromRgb(200, 100, 50));
  Picture source(4, 1, Colour::FromRgb(0, 255, 50));
  Canvas(target).Blend(source, source.Rect(), target.Rect(), 30);
  // With a = 76, green is 100 × 179 / 255 + 255 × 76 / 255 = 70.2 + 76 = 146, red is 140, and blue
  // stays 50 because both pictures hold 50.
  EXPECT_EQ(target.Pixel(3, 0), Colour::FromRgb(140, 146, 50));
  Canvas(target).BlendColour(target.Rect(), 100, kRed);
  EXPECT_EQ(target.Pixel(0, 0), kRed);
  // Fractional percentages keep their fraction: 24.75 % is a = round(63.11) = 63.
  EXPECT_EQ(BlendAlpha(24.75), 63);
  // At a = 63, white over black keeps 255 × (255 − 63) / 255 = 192.
  Picture grey(1, 1, Colour::FromRgb(255, 255, 255));
  Canvas(grey).BlendColour(grey.Rect(), 24.75, kBlack);
  EXPECT_EQ(grey.Pixel(0, 0).Red(), 192);  // 255 × 192 / 255
}

TEST(Blend, StretchesByNearestPixelAndRefusesWhatTheSystemRefuses) {
  // Two columns stretched over four: each source pixel covers two target pixels whole.
  Picture source(2, 1, kBlack);
  source.SetPixel(1, 0, kWhite);
  Picture target(4, 1, kBlack);
  Canvas(target).Blend(source, source.Rect(), target.Rect(), 100);
  EXPECT_EQ(target.Pixel(0, 0), kBlack);
  EXPECT_EQ(target.Pixel(1, 0), kBlack);
  EXPECT_EQ(target.Pixel(2, 0), kWhite);
  EXPECT_EQ(target.Pixel(3, 0), kWhite);

  // The system's blend draws nothing for these: the target keeps its pixels.
  const Colour before = Colour::FromRgb(9, 9, 9);
  const struct {
    const char* what;
    QRect sourceRect, destRect;
  } refused[] = {
      {"source reaches outside the source picture", QRect(1, 0, 2, 1), QRect(0, 0, 4, 1)},
      {"source starts left of the source picture", QRect(-1, 0, 2, 1), QRect(0, 0, 4, 1)},
      {"negative destination width", QRect(0, 0, 2, 1), QRect(4, 0, -4, 1)},
      {"negative source width", QRect(2, 0, -2, 1), QRect(0, 0, 4, 1)},
      {"no destination height", QRect(0, 0, 2, 1), QRect(0, 0, 4, 0)},
  };
  // Each case starts from a fresh picture, so one case's drawing cannot hide another's.
  for (const auto& c : refused) {
    Picture t(4, 1, before);
    Canvas(t).Blend(source, c.sourceRect, c.destRect, 100);
    EXPECT_EQ(CountOf(t, before), 4) << c.what;
  }
  Picture t(4, 1, before);
  // BlendColour refuses a negative width just as Blend does.
  Canvas(t).BlendColour(QRect(4, 0, -4, 1), 100, kWhite);
  EXPECT_EQ(CountOf(t, before), 4);
}

TEST(Clip, LimitsPixelTransfersToTheEvenOddPolygon) {
  Picture target(20, 20, kBlack);
  Canvas canvas(target);
  // Two overlapping squares: the overlap is outside under the even-odd rule.
  canvas.SetClipPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}});
  canvas.BlendColour(target.Rect(), 100, kWhite);
  EXPECT_EQ(target.Pixel(2, 2), kWhite);
  EXPECT_EQ(target.Pixel(12, 12), kWhite);
  EXPECT_EQ(target.Pixel(7, 7), kBlack);  // overlap
  EXPECT_EQ(target.Pixel(18, 2), kBlack);
  Picture red(20, 20, kRed);
  // A pixel copy obeys the clip as a blend does.
  canvas.Copy(red, red.Rect(), {0, 0});
  EXPECT_EQ(target.Pixel(2, 2), kRed);
  EXPECT_EQ(target.Pixel(7, 7), kBlack);
  canvas.ClearClip();
  // With the clip cleared, the overlap that stayed black can be painted.
  canvas.FillRect(QRect(6, 6, 2, 2), kWhite);
  EXPECT_EQ(target.Pixel(7, 7), kWhite);
}

TEST(Shapes, EvenOddPolygonsLinesAndDiscs) {
  Picture p(40, 40, kBlack);
  Canvas canvas(p);
  canvas.FillPolygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}},
                     kWhite);
  EXPECT_EQ(p.Pixel(5, 5), kWhite);
  EXPECT_EQ(p.Pixel(15, 15), kBlack);  // the hole
  EXPECT_EQ(p.Pixel(35, 35), kBlack);

  Picture q(40, 40, kBlack);
  Canvas c2(q);
  // A three-pixel pen centred on row 20 covers rows 19 to 21, leaving row 24 black.
  c2.Line({0, 20}, {39, 20}, Pen{kRed, 3, false});
  EXPECT_EQ(q.Pixel(20, 19), kRed);
  EXPECT_EQ(q.Pixel(20, 21), kRed);
  EXPECT_EQ(q.Pixel(20, 24), kBlack);
  Picture dots(40, 3, kBlack);
  Canvas(dots).Line({0, 1}, {39, 1}, Pen{kWhite, 1, true});
  const int lit = CountOf(dots, kWhite);
  // Both bounds together show a dotted pen lights part of the 40 pixels: more than a few, fewer
  // than nearly all.
  EXPECT_GT(lit, 5);
  EXPECT_LT(lit, 35);  // a dotted line has gaps

  Picture d(21, 21, kBlack);
  Canvas(d).Disc({10, 10}, 5, kRed);
  EXPECT_EQ(d.Pixel(10, 10), kRed);
  // (10, 17) lies 7 pixels from the centre, beyond the radius of 5.
  EXPECT_EQ(d.Pixel(10, 17), kBlack);
  EXPECT_EQ(d.Pixel(0, 0), kBlack);
}

TEST(Stretch, SmoothReductionAveragesAndPlainStretchPicksPixels) {
  Picture src(2, 2, kBlack);
  src.SetPixel(0, 0, kWhite);
  src.SetPixel(1, 1, kWhite);
  Picture one(1, 1, kRed);
  Canvas(one).SmoothStretch(src, src.Rect(), one.Rect());
  // Two white and two black pixels average 127.5; red equal to blue shows the result is grey.
  EXPECT_NEAR(one.Pixel(0, 0).Red(), 128, 1);
  EXPECT_EQ(one.Pixel(0, 0).Red(), one.Pixel(0, 0).Blue());

  Picture big(4, 4, kRed);
  // Two by two to four by four: each source pixel covers a two-by-two block, so (3, 0) comes from
  // the black (1, 0) and (3, 3) from the white (1, 1).
  Canvas(big).Stretch(src, src.Rect(), big.Rect());
  EXPECT_EQ(big.Pixel(0, 0), kWhite);
  EXPECT_EQ(big.Pixel(1, 1), kWhite);
  EXPECT_EQ(big.Pixel(3, 0), kBlack);
  EXPECT_EQ(big.Pixel(3, 3), kWhite);

  // A source rectangle reaching outside the picture reads black there.
  Picture out(2, 1, kRed);
  // The rectangle takes the white (1, 1) and column 2, which lies outside the source.
  Canvas(out).Copy(src, QRect(1, 1, 2, 1), {0, 0});
  EXPECT_EQ(out.Pixel(0, 0), kWhite);
  EXPECT_EQ(out.Pixel(1, 0), kBlack);
}

TEST(Copy, OrCombinesBits) {
  Picture target(1, 1, Colour::FromRgb(0x10, 0x01, 0x00));
  Picture light(1, 1, Colour::FromRgb(0x01, 0x10, 0x80));
  Canvas(target).Copy(light, light.Rect(), {0, 0}, RasterOp::Or);
  // Each channel is ORed: 0x10 | 0x01 = 0x11, 0x01 | 0x10 = 0x11, 0x00 | 0x80 = 0x80.
  EXPECT_EQ(target.Pixel(0, 0), Colour::FromRgb(0x11, 0x11, 0x80));
}

TEST(GradientTriangle, CornersKeepTheirColours) {
  Picture p(101, 101, kBlack);
  Canvas(p).GradientTriangle({0, 0}, kWhite, {100, 0}, kBlack, {0, 100}, kBlack);
  EXPECT_EQ(p.Pixel(0, 0), kWhite);
  EXPECT_EQ(p.Pixel(100, 0), kBlack);
  EXPECT_NEAR(p.Pixel(50, 0).Red(), 128, 1);
  // (90, 90) lies beyond the edge x + y = 100 joining the two black corners.
  EXPECT_EQ(p.Pixel(90, 90), kBlack);  // outside
}

TEST(Shapes, RingPathFillsBetweenItsCirclesAndOutlinesBoth) {
  Picture p(41, 41, kBlack);
  QPainterPath ring;
  ring.addEllipse(QPointF(20, 20), 18, 18);
  ring.addEllipse(QPointF(20, 20), 10, 10);
  // The inner circle is a hole in the fill, and the pen draws both circles: radius 18 reaches row
  // 2 above the centre, radius 10 reaches row 10.
  Canvas(p).Path(ring, Pen{kRed}, kWhite);
  EXPECT_EQ(p.Pixel(20, 20), kBlack);  // inside the inner circle: untouched
  EXPECT_EQ(p.Pixel(20, 6), kWhite);   // in the ring
  EXPECT_EQ(p.Pixel(20, 2), kRed);     // the outer outline
  EXPECT_EQ(p.Pixel(20, 10), kRed);    // the inner outline
  EXPECT_EQ(p.Pixel(1, 1), kBlack);
}

TEST(Clip, EllipseClipKeepsTheCornersOut) {
  Picture p(20, 20, kBlack);
  Canvas canvas(p);
  // The ellipse fills the rectangle, so it touches the middle of each edge but not the corners.
  canvas.SetClipEllipse(QRect(0, 0, 20, 20));
  canvas.FillRect(p.Rect(), kWhite);
  EXPECT_EQ(p.Pixel(10, 10), kWhite);
  EXPECT_EQ(p.Pixel(10, 0), kWhite);
  EXPECT_EQ(p.Pixel(0, 0), kBlack);
  EXPECT_EQ(p.Pixel(19, 19), kBlack);
}

TEST(Stretch, TurnedStretchTurnsClockwiseAndKeepsUncoveredPixels) {
  // Left half white: turned a quarter clockwise, the white half is on top.
  Picture src(40, 40, kBlack);
  Canvas(src).FillRect(QRect(0, 0, 20, 40), kWhite);
  Picture p(40, 40, kRed);
  Canvas(p).SmoothStretchTurned(src, src.Rect(), p.Rect(), 90);
  EXPECT_EQ(p.Pixel(20, 5), kWhite);
  EXPECT_EQ(p.Pixel(20, 34), kBlack);
  // An eighth of a turn leaves the corners uncovered.
  Picture q(40, 40, kRed);
  // A square turned 45° does not reach the target's corners, which keep their red.
  Canvas(q).SmoothStretchTurned(src, src.Rect(), q.Rect(), 45);
  EXPECT_EQ(q.Pixel(0, 0), kRed);
  EXPECT_EQ(q.Pixel(39, 39), kRed);
  // Reduced to half size, unturned: each target pixel averages four source pixels.
  Picture half(20, 20, kRed);
  // Target column 5 reads source columns 10 and 11, both white; column 15 reads 30 and 31, both
  // black.
  Canvas(half).SmoothStretchTurned(src, src.Rect(), half.Rect(), 0);
  EXPECT_EQ(half.Pixel(5, 10), kWhite);
  EXPECT_EQ(half.Pixel(15, 10), kBlack);
}

TEST(Copy, TransparentCopyLeavesOutTheKeyColour) {
  Picture src(2, 1, kBlack);
  src.SetPixel(1, 0, kWhite);
  Picture target(3, 1, kRed);
  // Drawn at x = 1: the black source pixel would land on target pixel 1 and is skipped, the white
  // one lands on pixel 2.
  Canvas(target).CopyTransparent(src, src.Rect(), {1, 0}, kBlack);
  EXPECT_EQ(target.Pixel(0, 0), kRed);
  EXPECT_EQ(target.Pixel(1, 0), kRed);  // black source pixel left out
  EXPECT_EQ(target.Pixel(2, 0), kWhite);
}

TEST(Text, DrawsAtTheReferencePointAndTurns) {
  Picture p(200, 200, kBlack);
  Canvas canvas(p);
  TextFont font;
  font.pixelHeight = 20;
  const QSize size = canvas.TextExtent("WWWW", font);
  EXPECT_GT(size.width(), 20);
  // Right and bottom alignment put the whole text up and left of the reference point, so no lit
  // pixel may fall elsewhere.
  canvas.Text({100, 100}, "WWWW", font, kWhite, HAlign::Right, VAlign::Bottom);
  int left = 0, right = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (p.Pixel(x, y).Red() > 128) (x < 100 && y < 100 ? left : right)++;
  EXPECT_GT(left, 0);
  EXPECT_EQ(right, 0);

  Picture turned(200, 200, kBlack);
  Canvas(turned).Text({100, 100}, "WWWW", font, kWhite, HAlign::Left, VAlign::Baseline, 90);
  int above = 0, beside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (turned.Pixel(x, y).Red() > 128) (y <= 100 && x >= 75 && x <= 110 ? above : beside)++;
  EXPECT_GT(above, 0);  // turned counter-clockwise, it runs upwards, glyph tops to the left
  EXPECT_EQ(beside, 0);
}

TEST(Text, AMegabyteLineIsMeasuredAndDrawnByItsBeginning) {
  Picture p(100, 30, kBlack);
  Canvas canvas(p);
  TextFont font;
  font.pixelHeight = 1;
  const std::string shown(8192, 'W');
  const std::string huge = shown + std::string(1 << 20, 'W');
  // Equal extents show only the first 8192 bytes are measured.
  EXPECT_EQ(canvas.TextExtent(huge, font), canvas.TextExtent(shown, font));
  // Cut at a character's end: a four-byte letter at the limit is left out whole.
  const std::string letters = std::string(8191, 'a') + "\xF0\x9F\x8C\x99" + "bbb";
  // 8191 + 4 bytes would pass 8192, so the letter is dropped whole and the "bbb" after it too.
  EXPECT_EQ(canvas.TextExtent(letters, font), canvas.TextExtent(std::string(8191, 'a'), font));
  font.pixelHeight = 20;
  canvas.Text({0, 0}, huge, font, kWhite);
  EXPECT_GT(CountOf(p, kWhite), 0);
}

TEST(Picture, Writes24BitBmpAndReadsItBack) {
  TempDir dir;
  Picture p(3, 2, kBlack);
  p.SetPixel(0, 0, kRed);
  p.SetPixel(2, 1, Colour::FromRgb(1, 2, 3));
  ASSERT_TRUE(p.SaveBmp(dir.File("p.bmp")));
  const std::string bytes = dir.Read("p.bmp");
  // Three pixels of three bytes make 9, padded to 12 per row, after a 54-byte header.
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // rows padded to 12 bytes
  // Offset 28 of a BMP file holds the bits per pixel.
  EXPECT_EQ(bytes[28], 24);
  Picture back;
  // Loading by the upper-case name is expected to find the file written as "p.bmp".
  ASSERT_TRUE(back.Load(dir.File("P.BMP")));
  EXPECT_EQ(back.Pixel(0, 0), kRed);
  EXPECT_EQ(back.Pixel(2, 1), Colour::FromRgb(1, 2, 3));
  EXPECT_FALSE(back.Load(dir.Write("bad.bmp", "BMgarbage")));
  // A failed load leaves the picture empty, and its pixels then read as black.
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(back.Pixel(0, 0), kBlack);
}

}  // namespace

/*
 * Checks the software drawing routines that paint on QImage surfaces: lighter and darker byte
 * maps, colour mixing and shifting, lines, outlines, fills, gradients, 3D edges, focus rectangles,
 * and picture blits with a mask colour, effects, grey, silhouette, opacity and alpha. The classic
 * system colour table is installed once for the whole case and cleared at its end, and the edge
 * checks depend on those colours. Every check paints on a surface() pre-filled with a marker
 * colour, so a pixel still showing the marker was left untouched.
 */
#include "olecolor.h"
#include "pixels.h"

#include <QtTest>

using namespace kv::kit;

namespace {
// The default fill 1,2,3 serves as the marker that untouched pixels keep.
QImage surface(int w, int h, Rgb fill = rgbValue(1, 2, 3))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(toQRgb(fill));
    return img;
}
} // namespace

class TestPixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setSystemColorTable(classicSystemColor); }
    void cleanupTestCase() { setSystemColorTable({}); }

    void effectMaps_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("lighter");
        QTest::addColumn<int>("darker");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 0;
        // The table pins the maps' ends: 0 stays 0 both ways, and 1 lightens to 1 but darkens to
        // 0. The lighter map reaches 255 at 222 and stays there, and 255 darkens to 217.
        QTest::newRow("100") << 100 << 114 << 85;
        QTest::newRow("221") << 221 << 253 << 188;
        QTest::newRow("222 saturates") << 222 << 255 << 188;
        QTest::newRow("255") << 255 << 255 << 217;
    }
    void effectMaps()
    {
        QFETCH(int, v);
        QFETCH(int, lighter);
        QFETCH(int, darker);
        QCOMPARE(lighterByte(v), lighter);
        QCOMPARE(darkerByte(v), darker);
    }

    void mix_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("out");
        // Each channel is averaged with halves going to the even neighbour. 255 / 2 = 127.5 gives
        // 128, 1.5 gives 2 and 2.5 gives 2. In the last row, green 0.5 gives 0 and blue 127.5
        // gives 128.
        QTest::newRow("black+white -> 128") << rgbValue(0, 0, 0) << rgbValue(255, 255, 255) << rgbValue(128, 128, 128);
        QTest::newRow("1+2 -> 2") << rgbValue(1, 1, 1) << rgbValue(2, 2, 2) << rgbValue(2, 2, 2);
        QTest::newRow("2+3 -> 2") << rgbValue(2, 2, 2) << rgbValue(3, 3, 3) << rgbValue(2, 2, 2);
        QTest::newRow("channels apart") << rgbValue(10, 0, 255) << rgbValue(20, 1, 0) << rgbValue(15, 0, 128);
    }
    void mix()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, out);
        QCOMPARE(mixColors(a, b), out);
    }

    void shift_data()
    {
        QTest::addColumn<qint64>("in");
        QTest::addColumn<float>("amount");
        QTest::addColumn<qint64>("out");
        // The rows agree with adding amount × 255, rounded, to each channel and clamping to
        // 0..255. For example, 240 + 0.05 × 255 = 252.75 gives 253, and 0xD4 + 0.06 × 255 = 227.3
        // gives 0xE3.
        QTest::newRow("250 +0.1 clamps") << rgbValue(250, 250, 250) << 0.1f << rgbValue(255, 255, 255);
        QTest::newRow("10 -0.1 clamps") << rgbValue(10, 10, 10) << -0.1f << rgbValue(0, 0, 0);
        QTest::newRow("200 -0.1") << rgbValue(200, 200, 200) << -0.1f << rgbValue(174, 174, 174);
        QTest::newRow("olive frame +0.3") << rgbValue(55, 98, 6) << 0.3f << rgbValue(132, 175, 83);
        QTest::newRow("blue frame +0.3") << rgbValue(0, 60, 116) << 0.3f << rgbValue(77, 137, 193);
        QTest::newRow("vista 240 +0.05") << rgbValue(240, 240, 240) << 0.05f << rgbValue(253, 253, 253);
        QTest::newRow("vista 240 -0.02") << rgbValue(240, 240, 240) << -0.02f << rgbValue(235, 235, 235);
        QTest::newRow("silver D4 +0.06") << qint64(0xD4D4D4) << 0.06f << qint64(0xE3E3E3);
        QTest::newRow("office silver +0.15") << qint64(0xBA9EA0) << 0.15f << qint64(0xE0C4C6);
        QTest::newRow("office xp hot") << rgbValue(193, 210, 238) << 0.03f << rgbValue(201, 218, 246);
    }
    void shift()
    {
        QFETCH(qint64, in);
        QFETCH(float, amount);
        QFETCH(qint64, out);
        QCOMPARE(shiftColor(in, amount), out);
    }

    void lineExcludesEndPoint()
    {
        QImage img = surface(10, 10);
        // The line covers x = 2 to 6 on row 3. The end point (7,3) keeps the marker.
        drawColorLine(img, 2, 3, 7, 3, rgbValue(255, 0, 0));
        QCOMPARE(pixelAt(img, 2, 3), rgbValue(255, 0, 0));
        QCOMPARE(pixelAt(img, 6, 3), rgbValue(255, 0, 0));
        QCOMPARE(pixelAt(img, 7, 3), rgbValue(1, 2, 3));
        // Drawn upwards from y 8 to 5, the line covers rows 8, 7 and 6 and again leaves out its
        // end point.
        drawColorLine(img, 4, 8, 4, 5, rgbValue(0, 255, 0));  // upwards
        QCOMPARE(pixelAt(img, 4, 8), rgbValue(0, 255, 0));
        QCOMPARE(pixelAt(img, 4, 6), rgbValue(0, 255, 0));
        QCOMPARE(pixelAt(img, 4, 5), rgbValue(1, 2, 3));
        // Lines running off the surface are clipped, not wrapped.
        drawColorLine(img, -5, 0, 20, 0, rgbValue(9, 9, 9));
        QCOMPARE(pixelAt(img, 9, 0), rgbValue(9, 9, 9));
        QCOMPARE(pixelAt(img, 0, 1), rgbValue(1, 2, 3));
    }

    void outlineAndFill()
    {
        QImage img = surface(8, 6);
        // The outline covers the corners (1,1) through (5,4). Column 6 and the interior keep the
        // marker.
        drawRectOutline(img, 1, 1, 5, 4, rgbValue(10, 20, 30));
        QCOMPARE(pixelAt(img, 1, 1), rgbValue(10, 20, 30));
        QCOMPARE(pixelAt(img, 5, 4), rgbValue(10, 20, 30));
        QCOMPARE(pixelAt(img, 6, 4), rgbValue(1, 2, 3));
        QCOMPARE(pixelAt(img, 3, 2), rgbValue(1, 2, 3));  // inside stays
        drawRectOutline(img, 0, 0, 0, 4, rgbValue(99, 99, 99));  // empty: nothing
        QCOMPARE(pixelAt(img, 0, 0), rgbValue(1, 2, 3));
        // The fill runs from left/top to right/bottom with right and bottom excluded. Columns -3
        // to 1 are clipped to 0 and 1, so (2,2) stays.
        fillSolidRect(img, -3, -3, 2, 2, rgbValue(7, 7, 7));  // clipped at the edge
        QCOMPARE(pixelAt(img, 0, 0), rgbValue(7, 7, 7));
        QCOMPARE(pixelAt(img, 1, 1), rgbValue(7, 7, 7));
        QCOMPARE(pixelAt(img, 2, 2), rgbValue(1, 2, 3));
        // Right equal to left gives no width, so nothing is filled.
        fillSolidRect(img, 5, 5, 5, 9, rgbValue(8, 8, 8));  // empty
        QCOMPARE(pixelAt(img, 5, 5), rgbValue(1, 2, 3));
    }

    void gradient()
    {
        QImage img = surface(4, 256);
        // Over 256 rows from black to white, row y comes out as grey y exactly, including 0 and
        // 255.
        paintGradient(img, 0, 0, 4, 256, rgbValue(0, 0, 0), rgbValue(255, 255, 255), gdVertical);
        for (int y : {0, 1, 77, 128, 255})
            QCOMPARE(pixelAt(img, 2, y), rgbValue(y, y, y));
        // Width 1 horizontally: one averaged entry (c1 / 2 + c2 / 2 per channel).
        QImage one = surface(1, 3);
        paintGradient(one, 0, 0, 1, 3, rgbValue(11, 0, 200), rgbValue(21, 255, 100), gdHorizontal);
        // With integer halves per channel: 11/2 + 21/2 = 5 + 10 = 15, 0 + 127 = 127, 100 + 50 =
        // 150.
        QCOMPARE(pixelAt(one, 0, 1), rgbValue(15, 127, 150));
        // A falling channel truncates towards the first colour.
        QImage h = surface(4, 1);
        paintGradient(h, 0, 0, 4, 1, rgbValue(10, 0, 0), rgbValue(0, 0, 0), gdHorizontal);
        QCOMPARE(pixelAt(h, 1, 0), rgbValue(7, 0, 0));  // 10 + (-10 / 3) = 10 - 3
        QCOMPARE(pixelAt(h, 3, 0), rgbValue(0, 0, 0));
        // Diagonals: downward starts top-left, upward starts bottom-left.
        QImage d = surface(3, 3);
        paintGradient(d, 0, 0, 3, 3, rgbValue(0, 0, 0), rgbValue(40, 40, 40), gdDownwardDiagonal);
        // The downward diagonal runs from the first colour at the top-left to the second at the
        // bottom-right. One step right, (1,0), is 10.
        QCOMPARE(pixelAt(d, 0, 0), rgbValue(0, 0, 0));
        QCOMPARE(pixelAt(d, 2, 2), rgbValue(40, 40, 40));
        QCOMPARE(pixelAt(d, 1, 0), rgbValue(10, 10, 10));
        paintGradient(d, 0, 0, 3, 3, rgbValue(0, 0, 0), rgbValue(40, 40, 40), gdUpwardDiagonal);
        QCOMPARE(pixelAt(d, 0, 2), rgbValue(0, 0, 0));
        QCOMPARE(pixelAt(d, 2, 0), rgbValue(40, 40, 40));
        // -1 is white; a gradient reaching past the surface is clipped.
        QImage c = surface(3, 3);
        // The 10 × 10 area starting at (1,1) is clipped to the 3 × 3 surface. Row and column 0 lie
        // outside it and keep the marker.
        paintGradient(c, 1, 1, 10, 10, -1, -1, gdVertical);
        QCOMPARE(pixelAt(c, 2, 2), rgbValue(255, 255, 255));
        QCOMPARE(pixelAt(c, 0, 0), rgbValue(1, 2, 3));
    }

    void edges()
    {
        QImage img = surface(10, 8);
        drawEdge(img, 0, 0, 10, 8, EDGE_RAISED);
        QCOMPARE(pixelAt(img, 3, 0), rgbValue(212, 208, 200));  // outer top: 3D light
        QCOMPARE(pixelAt(img, 9, 3), rgbValue(64, 64, 64));     // outer right: dark shadow
        QCOMPARE(pixelAt(img, 3, 1), rgbValue(255, 255, 255));  // inner top: highlight
        QCOMPARE(pixelAt(img, 8, 3), rgbValue(128, 128, 128));  // inner right: shadow
        QCOMPARE(pixelAt(img, 0, 7), rgbValue(64, 64, 64));     // bottom-left corner belongs to the bottom
        QImage s = surface(10, 8);
        // The sunken edge reverses the raised colours: the outer top is shadow, the inner top is
        // dark shadow, and the outer bottom is highlight.
        drawEdge(s, 0, 0, 10, 8, EDGE_SUNKEN);
        QCOMPARE(pixelAt(s, 3, 0), rgbValue(128, 128, 128));
        QCOMPARE(pixelAt(s, 3, 1), rgbValue(64, 64, 64));
        QCOMPARE(pixelAt(s, 3, 7), rgbValue(255, 255, 255));
        QImage f = surface(10, 8);
        drawEdge(f, 0, 0, 10, 8, BDR_RAISEDINNER);  // a single border is drawn as the outer one
        QCOMPARE(pixelAt(f, 3, 0), rgbValue(255, 255, 255));
        QCOMPARE(pixelAt(f, 3, 7), rgbValue(128, 128, 128));
        QCOMPARE(pixelAt(f, 3, 1), rgbValue(1, 2, 3));
    }

    void focusRectInvertsAlternatePixels()
    {
        QImage img = surface(8, 8, rgbValue(0, 0, 0));
        // Only every other pixel of the frame is inverted: (1,1) turns white and (2,1) stays
        // black. Drawing the same rectangle a second time restores it.
        drawFocusRect(img, 1, 1, 7, 7);
        QCOMPARE(pixelAt(img, 1, 1), rgbValue(255, 255, 255));
        QCOMPARE(pixelAt(img, 2, 1), rgbValue(0, 0, 0));
        QCOMPARE(pixelAt(img, 3, 3), rgbValue(0, 0, 0));  // inside untouched
        drawFocusRect(img, 1, 1, 7, 7);
        QCOMPARE(pixelAt(img, 1, 1), rgbValue(0, 0, 0));
    }

    void blendRules_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("f");
        QTest::addColumn<int>("out");
        // The rows fit (d × (255 − f) + s × f) / 256, truncated. White over white at 128 gives
        // 65025 / 256 = 254. f = 255 replaces exactly and f = 0 keeps exactly.
        QTest::newRow("white over white at 128") << 255 << 255 << 128 << 254;
        QTest::newRow("opaque replaces") << 10 << 200 << 255 << 200;
        QTest::newRow("zero keeps") << 10 << 200 << 0 << 10;
        QTest::newRow("52 over 100") << 100 << 0 << 52 << 79;
    }
    void blendRules()
    {
        QFETCH(int, d);
        QFETCH(int, s);
        QFETCH(int, f);
        QFETCH(int, out);
        QCOMPARE(blendChannel(d, s, f), out);
    }

    void greyLevels()
    {
        // Red rounds first: round(76.5) = 76, then 76 + 150.45 + 28.05 = 254.5 -> 254.
        QCOMPARE(greyLevel(255, 255, 255), 254);
        // 100 × 0.3 = 30, and the other channels add nothing.
        QCOMPARE(greyLevel(100, 0, 0), 30);
        QCOMPARE(greyLevel(5, 0, 0), 2);     // 1.5 -> 2
        QCOMPARE(greyLevel(0, 100, 50), 64); // 59 + 5.5 = 64.5 -> 64
    }

    void pictureMaskOpacityAndEffects()
    {
        // A 5 x 3 picture (odd width) whose left column is the mask colour.
        QImage pic(5, 3, QImage::Format_RGB32);
        // The odd width of 5 with a distinct bottom-right pixel checks that each row is read at
        // its own start, with no drift from row padding.
        pic.fill(qRgb(100, 50, 200));
        for (int y = 0; y < 3; ++y)
            pic.setPixel(0, y, qRgb(0xE0, 0xE0, 0xE0));
        pic.setPixel(4, 2, qRgb(10, 20, 30));
        const Rgb bg = rgbValue(40, 40, 40);
        QImage img = surface(8, 6, bg);
        BlitOptions opt;
        // The arguments are position, size, picture, mask colour (pixels of this colour are
        // skipped) and silhouette colour (-1 keeps the picture's own colours).
        blendPicture(img, 1, 1, 5, 3, pic, 0xE0E0E0, -1, opt);
        QCOMPARE(pixelAt(img, 1, 1), bg);                        // masked
        QCOMPARE(pixelAt(img, 2, 1), rgbValue(100, 50, 200));
        QCOMPARE(pixelAt(img, 5, 3), rgbValue(10, 20, 30));      // last row, last column: no skew
        QCOMPARE(pixelAt(img, 6, 3), bg);
        // Without the mask colour (-1) the mask pixels are drawn; a system colour matches nothing.
        QImage nomask = surface(8, 6, bg);
        blendPicture(nomask, 1, 1, 5, 3, pic, -1, -1, opt);
        QCOMPARE(pixelAt(nomask, 1, 1), rgbValue(0xE0, 0xE0, 0xE0));
        QImage sysmask = surface(8, 6, bg);
        // A mask value carrying the system flag in its high byte matches no pixel, so the left
        // column is drawn.
        blendPicture(sysmask, 1, 1, 5, 3, pic, qint64(0x80000000u | 0xE0E0E0u), -1, opt);
        QCOMPARE(pixelAt(sysmask, 1, 1), rgbValue(0xE0, 0xE0, 0xE0));
        // Lighter effect, grey, silhouette, opacity.
        QImage fx = surface(8, 6, bg);
        opt.effect = epeLighter;
        blendPicture(fx, 1, 1, 5, 3, pic, 0xE0E0E0, -1, opt);
        // The lighter effect maps each channel through lighterByte: 100, 50, 200 become 114, 57,
        // 229.
        QCOMPARE(pixelAt(fx, 2, 1), rgbValue(114, 57, 229));
        opt.effect = epeDarker;
        // This blit covers the lighter one on the same surface, because the default options draw
        // opaquely. The result is the darker map of the original: 85, 42, 170.
        blendPicture(fx, 1, 1, 5, 3, pic, 0xE0E0E0, -1, opt);
        QCOMPARE(pixelAt(fx, 2, 1), rgbValue(85, 42, 170));
        opt = BlitOptions{};
        opt.grey = true;
        opt.opacity = 191;  // edpGrayed at PictureOpacity 255
        QImage g = surface(8, 6, bg);
        blendPicture(g, 1, 1, 5, 3, pic, 0xE0E0E0, -1, opt);
        // round(100 * .3) = 30, + 50 * .59 = 29.5, + 200 * .11 = 22: 81.5 -> 82
        QCOMPARE(greyLevel(100, 50, 200), 82);
        // Grey 82 blended over background 40 at opacity 191: (40 × 64 + 82 × 191) / 256 = 18222 /
        // 256, truncated to 71.
        const int v = (40 * (255 - 191) + 82 * 191) / 256;
        QCOMPARE(pixelAt(g, 2, 1), rgbValue(v, v, v));
        opt = BlitOptions{};
        opt.opacity = 52;
        QImage sil = surface(8, 6, bg);
        blendPicture(sil, 1, 1, 5, 3, pic, 0xE0E0E0, rgbValue(192, 192, 192), opt);
        // In silhouette mode every unmasked pixel takes the colour 192 at opacity 52: (40 × 203 +
        // 192 × 52) / 256 = 70. The masked column keeps the background.
        const int sv = (40 * 203 + 192 * 52) / 256;
        QCOMPARE(pixelAt(sil, 3, 2), rgbValue(sv, sv, sv));
        QCOMPARE(pixelAt(sil, 1, 2), bg);
    }

    void blitsStayInsideTheSurface()
    {
        QImage pic(7, 7, QImage::Format_RGB32);
        pic.fill(qRgb(1, 200, 3));
        QImage img = surface(4, 4);
        BlitOptions opt;
        // The 7 × 7 picture placed at (-3,2) on a 4 × 4 surface is clipped to columns 0..3 of rows
        // 2..3. Row 1 keeps the marker.
        blendPicture(img, -3, 2, 7, 7, pic, -1, -1, opt);
        QCOMPARE(pixelAt(img, 0, 3), rgbValue(1, 200, 3));
        QCOMPARE(pixelAt(img, 0, 1), rgbValue(1, 2, 3));
        // A size larger than the picture reads no further than the picture.
        blendPicture(img, 0, 0, 50, 50, pic, -1, -1, opt);
        QCOMPARE(pixelAt(img, 3, 3), rgbValue(1, 200, 3));
    }

    void alphaPicture()
    {
        QImage pic(2, 1, QImage::Format_ARGB32);
        pic.setPixel(0, 0, qRgba(200, 100, 0, 128));
        pic.setPixel(1, 0, qRgba(200, 100, 0, 0));
        QImage img = surface(2, 1, rgbValue(0, 0, 0));
        BlitOptions opt;
        opt.opacity = 255;
        // The per-pixel weight is alpha × opacity / 255, and the channel becomes source × weight /
        // 256 over black. Alpha 0 leaves the background.
        blendAlphaPicture(img, 0, 0, 2, 1, pic, -1, opt);
        // w = 128 * 255 / 255 = 128
        QCOMPARE(pixelAt(img, 0, 0), rgbValue(200 * 128 / 256, 100 * 128 / 256, 0));
        QCOMPARE(pixelAt(img, 1, 0), rgbValue(0, 0, 0));
        QImage half = surface(2, 1, rgbValue(0, 0, 0));
        opt.opacity = 52;
        blendAlphaPicture(half, 0, 0, 2, 1, pic, -1, opt);
        const int w = 128 * 52 / 255;  // 26
        QCOMPARE(pixelAt(half, 0, 0), rgbValue(200 * w / 256, 100 * w / 256, 0));
    }
};

QTEST_GUILESS_MAIN(TestPixels)
#include "tst_pixels.moc"

/*
 * Checks makeGradientPicture, which fills an image of the requested size with a blend between two
 * OLE colours, down the rows or across the columns, in RGB (mode 0) or HSL (mode 1), with mode 2
 * giving plain black. It also checks the HSL helpers it builds on: rgbToHsl, hslToRgb, maxOf3,
 * minOf3 and splitColor. Each data-driven slot has a matching _data table whose columns it fetches
 * by name. The local px and rgb helpers reduce pixels and expected values to their colour bits, so
 * the comparisons never see alpha.
 */
#include "gradientpicture.h"
#include "hsl.h"

#include <QtTest>

using namespace kv::kit;

namespace {

// Masking with 0xFFFFFF drops the alpha byte, so a pixel compares equal to rgb() whatever the
// image format stores there.
QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }
QRgb rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFFu; }

} // namespace

class TestGradient : public QObject {
    Q_OBJECT
private slots:
    void rgbVertical_data()
    {
        QTest::addColumn<OleColor>("first");
        QTest::addColumn<OleColor>("second");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("reds"); // expected red (and green, blue: grey cases) per row
        // Row y of h rows sits at y / (h - 1) of the way from first to second. Here the middle row
        // is at 1/2, and 255 / 2 = 127.5 is expected as 128.
        QTest::newRow("black to white, 3 rows: 127.5 rounds to 128")
            << rgbOle(0, 0, 0) << rgbOle(255, 255, 255) << 3 << QList<int>{0, 128, 255};
        QTest::newRow("two rows: first then second")
            << rgbOle(10, 10, 10) << rgbOle(200, 200, 200) << 2 << QList<int>{10, 200};
        // With one row, the step y / (h - 1) would divide by zero, so the single row must still
        // come out as the first colour.
        QTest::newRow("one row: the first colour")
            << rgbOle(77, 77, 77) << rgbOle(200, 200, 200) << 1 << QList<int>{77};
        QTest::newRow("equal colours: uniform")
            << rgbOle(90, 90, 90) << rgbOle(90, 90, 90) << 4 << QList<int>{90, 90, 90, 90};
        // Five rows from 0 to 100 give the quarter steps 0, 25, 50, 75 and 100 exactly.
        QTest::newRow("five rows 0..100")
            << rgbOle(0, 0, 0) << rgbOle(100, 100, 100) << 5 << QList<int>{0, 25, 50, 75, 100};
        // A first colour with its high byte set still blends as plain 20,20,20. The flag byte is
        // not treated as a system colour here, so the result is uniform.
        QTest::newRow("high byte ignored")
            << OleColor(0x80000000u | rgbOle(20, 20, 20)) << rgbOle(20, 20, 20) << 2 << QList<int>{20, 20};
    }
    void rgbVertical()
    {
        QFETCH(OleColor, first);
        QFETCH(OleColor, second);
        QFETCH(int, height);
        QFETCH(QList<int>, reds);
        // A width of 4 checks that every pixel of a row matches, not just one column.
        const QImage img = makeGradientPicture(4, height, false, first, second, 0);
        QCOMPARE(img.size(), QSize(4, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(px(img, x, y), rgb(reds[y], reds[y], reds[y]));
    }

    void rgbChannelsAndDirection()
    {
        // Horizontal: every column is one colour, first colour at the left.
        const QImage img = makeGradientPicture(3, 2, true, rgbOle(255, 0, 10), rgbOle(0, 100, 30), 0);
        QCOMPARE(px(img, 0, 0), rgb(255, 0, 10));
        // The middle of three columns is half-way: red 255 to 0 gives 127.5, expected as 128;
        // green 0 to 100 gives 50; blue 10 to 30 gives 20.
        QCOMPARE(px(img, 1, 1), rgb(128, 50, 20)); // 127.5 -> 128
        QCOMPARE(px(img, 2, 0), rgb(0, 100, 30));
        QCOMPARE(px(img, 2, 1), rgb(0, 100, 30));
        // A one-pixel-wide horizontal gradient is the first colour.
        const QImage one = makeGradientPicture(1, 3, true, rgbOle(1, 2, 3), rgbOle(200, 200, 200), 0);
        QCOMPARE(px(one, 0, 2), rgb(1, 2, 3));
    }

    void hslRedToBluePassesGreen()
    {
        // Red has hue 0 and blue has hue 4, both with saturation 1 and lightness 0.5. The middle
        // row therefore has hue 2, which is pure green rather than an RGB purple.
        const QImage img = makeGradientPicture(1, 3, false, rgbOle(255, 0, 0), rgbOle(0, 0, 255), 1);
        QCOMPARE(px(img, 0, 0), rgb(255, 0, 0));
        QCOMPARE(px(img, 0, 1), rgb(0, 255, 0));
        QCOMPARE(px(img, 0, 2), rgb(0, 0, 255));
        // The hue is interpolated as a number: five steps red -> blue pass yellow, green, cyan.
        const QImage five = makeGradientPicture(5, 1, true, rgbOle(255, 0, 0), rgbOle(0, 0, 255), 1);
        // Five columns step the hue 0, 1, 2, 3, 4. Column 1 is hue 1 (yellow) and column 3 is hue
        // 3 (cyan).
        QCOMPARE(px(five, 1, 0), rgb(255, 255, 0));
        QCOMPARE(px(five, 3, 0), rgb(0, 255, 255));
    }

    void hslGreyToBlueHasGreenMiddle()
    {
        // A grey end has hue 0 and saturation 0, so the middle has hue 2 (green), saturation 0.5.
        const QImage img = makeGradientPicture(1, 3, false, rgbOle(128, 128, 128), rgbOle(0, 0, 255), 1);
        // Saturation 0 to 1 halves to 0.5, and lightness stays about 0.5. That gives m2 = 0.75 and
        // m1 = 0.25, i.e. 191 and 64 on the channels.
        QCOMPARE(px(img, 0, 1), rgb(64, 191, 64));
    }

    void otherModeIsBlack()
    {
        // Any mode other than 0 or 1 yields black of the requested size, whatever the two colours
        // are.
        const QImage img = makeGradientPicture(5, 4, false, rgbOle(255, 255, 255), rgbOle(255, 0, 0), 2);
        QCOMPARE(img.size(), QSize(5, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(px(img, x, y), rgb(0, 0, 0));
    }

    void emptySizeGivesNullImage()
    {
        // A zero or negative width or height yields a null QImage in either mode.
        QVERIFY(makeGradientPicture(0, 5, false, 0, 0, 0).isNull());
        QVERIFY(makeGradientPicture(5, 0, true, 0, 0, 0).isNull());
        QVERIFY(makeGradientPicture(-3, 5, false, 0, 0, 1).isNull());
    }

    void rgbToHsl_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("s");
        QTest::addColumn<float>("l");
        QTest::newRow("red") << 255 << 0 << 0 << 0.0f << 1.0f << 0.5f;
        // Red and green tie for the maximum. The red branch computes (g - b) / delta = (255 - 0) /
        // 255 = 1.
        QTest::newRow("yellow: red wins the tie") << 255 << 255 << 0 << 1.0f << 1.0f << 0.5f;
        QTest::newRow("green") << 0 << 255 << 0 << 2.0f << 1.0f << 0.5f;
        // Green and blue tie, and the green branch gives 2 + (b - r) / delta = 2 + 1 = 3.
        QTest::newRow("cyan: green wins the tie") << 0 << 255 << 255 << 2.0f + 1.0f << 1.0f << 0.5f;
        QTest::newRow("blue") << 0 << 0 << 255 << 4.0f << 1.0f << 0.5f;
        // With red the maximum, (g - b) / delta = (0 - 255) / 255 = -1. The hue is not wrapped
        // into 0..6.
        QTest::newRow("magenta is -1, not 5") << 255 << 0 << 255 << -1.0f << 1.0f << 0.5f;
        // Max equals min, so the hue and saturation are 0 and only the lightness 100 / 255 carries
        // information.
        QTest::newRow("grey") << 100 << 100 << 100 << 0.0f << 0.0f << 100.0f / 255.0f;
        // Lightness above 0.5 uses delta / (2 - max - min). Here that is (127/255) / (1 - 128/255)
        // = 1.
        QTest::newRow("light: second saturation formula") << 255 << 128 << 128 << 0.0f << 1.0f
                                                          << (1.0f + 128.0f / 255.0f) / 2.0f;
    }
    void rgbToHsl()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(float, h);
        QFETCH(float, s);
        QFETCH(float, l);
        const Hsl out = kv::kit::rgbToHsl(r, g, b);
        // The tolerance absorbs float error, and on failure the message prints the actual
        // component.
        QVERIFY2(qAbs(out.h - h) < 1e-5f, qPrintable(QString::number(out.h)));
        QVERIFY2(qAbs(out.s - s) < 1e-5f, qPrintable(QString::number(out.s)));
        QVERIFY2(qAbs(out.l - l) < 1e-5f, qPrintable(QString::number(out.l)));
    }

    void hslRoundTrip_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        // The colours cover primaries, mixed hues, greys, black, white and near-black, each
        // expected to survive the trip byte for byte.
        for (const auto& c : {std::array{255, 0, 0}, std::array{12, 200, 99}, std::array{250, 10, 200},
                              std::array{64, 110, 192}, std::array{222, 233, 248}, std::array{0, 0, 0},
                              std::array{255, 255, 255}, std::array{128, 128, 128}, std::array{1, 2, 3}})
            QTest::addRow("%d,%d,%d", c[0], c[1], c[2]) << c[0] << c[1] << c[2];
    }
    void hslRoundTrip()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        const RgbBytes back = hslToRgb(kv::kit::rgbToHsl(r, g, b));
        QCOMPARE(back, (RgbBytes{r, g, b}));
    }

    void hslToRgbByHueRange_data()
    {
        QTest::addColumn<float>("h");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        // Full saturation, lightness 0.5: m1 = 0, m2 = 1.
        QTest::newRow("-0.5") << -0.5f << 255 << 0 << 128; // 127.5 -> 128
        QTest::newRow("0.5") << 0.5f << 255 << 128 << 0;
        QTest::newRow("1.5") << 1.5f << 128 << 255 << 0;
        QTest::newRow("2.5") << 2.5f << 0 << 255 << 128;
        QTest::newRow("3.5") << 3.5f << 0 << 128 << 255;
        QTest::newRow("4.5") << 4.5f << 128 << 0 << 255;
    }
    void hslToRgbByHueRange()
    {
        QFETCH(float, h);
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QCOMPARE(hslToRgb(Hsl{h, 1.0f, 0.5f}), (RgbBytes{r, g, b}));
    }

    void maxMinOf3()
    {
        // maxOf3 and minOf3 return floats. The extreme is placed first, last and in the middle,
        // and all-equal inputs are included.
        QCOMPARE(maxOf3(1, 2, 3), 3.0f);
        QCOMPARE(maxOf3(3, 2, 1), 3.0f);
        QCOMPARE(maxOf3(2, 3, 1), 3.0f);
        QCOMPARE(maxOf3(2, 2, 2), 2.0f);
        QCOMPARE(minOf3(1, 2, 3), 1.0f);
        QCOMPARE(minOf3(3, 2, 1), 1.0f);
        QCOMPARE(minOf3(2, 1, 3), 1.0f);
        // splitColor reads the low byte as red, then green, then blue, and discards the high byte:
        // 0x80123456 gives 0x56, 0x34, 0x12.
        QCOMPARE(splitColor(0x80123456u), (RgbBytes{0x56, 0x34, 0x12}));
    }
};

QTEST_APPLESS_MAIN(TestGradient)
#include "tst_gradient.moc"

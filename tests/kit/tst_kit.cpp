/*
 * Checks three kit pieces. PropertyBag is a case-insensitive name-to-value store that keeps only
 * values differing from their given defaults and round-trips through JSON text. OLE colour
 * resolution turns values with the 0x80 high byte into entries of a replaceable system colour
 * table. roundHalfEven rounds halves to the even neighbour. The colour slot installs the classic
 * table just before resolving and empties it afterwards, because the table is global and later
 * slots must not see it.
 */
#include "olecolor.h"
#include "propertybag.h"
#include "rounding.h"

#include <QtTest>

using namespace kv::kit;

class TestKit : public QObject {
    Q_OBJECT
private slots:
    void bagDefaultsAreNotStored()
    {
        PropertyBag bag;
        // write takes a value and its default. Equal pairs are not stored, so only Caption is
        // kept, under its original spelling.
        bag.write("ButtonStyle", 3, 3);
        bag.write("Caption", QString("Kapat"), QString("TvButton1"));
        bag.write("Enabled", true, true);
        QCOMPARE(bag.keys(), QStringList{"Caption"});
        // Writing the default later removes a stored value.
        bag.write("caption", QString("TvButton1"), QString("TvButton1"));
        QVERIFY(bag.isEmpty());
    }

    void bagKeysIgnoreCase()
    {
        PropertyBag bag;
        bag.write("BackColor", 0xFF, 0);
        // Reads match names in any case. An absent name returns the fallback given as the second
        // argument.
        QCOMPARE(bag.read("backcolor", 0).toInt(), 0xFF);
        QCOMPARE(bag.read("BACKCOLOR", 0).toInt(), 0xFF);
        QCOMPARE(bag.read("Missing", 42).toInt(), 42);
    }

    void bagJsonRoundTrip()
    {
        PropertyBag bag;
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(qRgb(10, 20, 30));
        QFont f("DejaVu Sans", 9);
        f.setBold(true);
        // The values span a non-ASCII string, an int, a fractional double, false, an image and a
        // font, so each kind passes through the JSON form.
        bag.write("Caption", QString("Şükrü İğdır"), QString());
        bag.write("ButtonStyle", 8, 3);
        bag.write("Opacity", 128.5, 255.0);
        bag.write("Enabled", false, true);
        bag.write("PictureNormal", img, QImage());
        bag.write("Font", f, QFont());
        bool ok = false;
        // fromJsonText reports success through the bool pointer. ok starts false so that an unset
        // flag fails.
        const PropertyBag back = PropertyBag::fromJsonText(bag.toJsonText(), &ok);
        QVERIFY(ok);
        QCOMPARE(back.read("caption").toString(), QString("Şükrü İğdır"));
        QCOMPARE(back.read("buttonstyle").toInt(), 8);
        QCOMPARE(back.read("opacity").toDouble(), 128.5);
        QCOMPARE(back.read("enabled", true).toBool(), false);
        // Reading a pixel shows that the image's contents, not just its size, came back.
        QCOMPARE(back.read("picturenormal").value<QImage>().pixel(2, 1), qRgb(10, 20, 30));
        QCOMPARE(back.read("font").value<QFont>().bold(), true);
    }

    // Stored numbers of any size read back without a conversion out of range: whole numbers of the
    // 64-bit range as integers, anything else as a double.
    void bagJsonNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("small") << QByteArray(R"({"a":12})") << QVariant(12);
        QTest::newRow("beyond 32 bits") << QByteArray(R"({"a":-5000000000})") << QVariant(qint64(-5000000000));
        QTest::newRow("lowest 64-bit") << QByteArray(R"({"a":-9223372036854775808})") << QVariant(std::numeric_limits<qint64>::min());
        // As a double, the text 9223372036854775807 becomes 2^63, which lies beyond qint64's
        // maximum. It therefore reads back as a double.
        QTest::newRow("just above 64 bits") << QByteArray(R"({"a":9223372036854775807})") << QVariant(9223372036854775808.0);
        QTest::newRow("huge") << QByteArray(R"({"a":1e300})") << QVariant(1e300);
        QTest::newRow("huge negative") << QByteArray(R"({"a":-1e300})") << QVariant(-1e300);
        QTest::newRow("fraction") << QByteArray(R"({"a":2.5})") << QVariant(2.5);
    }
    void bagJsonNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, value);
        bool ok = false;
        const PropertyBag bag = PropertyBag::fromJsonText(json, &ok);
        QVERIFY(ok);
        const QVariant got = bag.read("a");
        // The type ids are compared first, because QVariant equality can match numbers held in
        // different types.
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }

    void oleColors_data()
    {
        QTest::addColumn<quint32>("ole");
        QTest::addColumn<qint64>("rgb");
        QTest::newRow("plain red") << quint32(0x0000FF) << qint64(0x0000FF);
        // A high byte other than 0x80 is simply dropped, leaving the RGB part.
        QTest::newRow("high byte dropped") << quint32(0x01C0C0C0) << qint64(0xC0C0C0);
        // High byte 0x80 marks a system colour index. Index 0x0F resolves through the classic
        // table to 212,208,200.
        QTest::newRow("button face") << quint32(0x8000000F) << qint64(rgbOle(212, 208, 200));
        QTest::newRow("info background") << quint32(0x80000018) << qint64(rgbOle(255, 255, 225));
        // An index the table does not hold resolves to -1, which is why the expected column is a
        // signed 64-bit value.
        QTest::newRow("unknown system index") << quint32(0x800000FE) << qint64(-1);
    }
    void oleColors()
    {
        QFETCH(quint32, ole);
        QFETCH(qint64, rgb);
        setSystemColorTable(classicSystemColor);
        QCOMPARE(resolveOleColor(ole), rgb);
        setSystemColorTable({});
    }

    void roundingHalfToEven_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<long long>("out");
        // Halves go to the even neighbour: 0.5 to 0, 2.5 to 2, -2.5 to -2, 301.5 to 302. 2.51 is
        // past the half and rounds up to 3.
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("100.5") << 100.5 << 100LL;
        QTest::newRow("301.5") << 301.5 << 302LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("2.51") << 2.51 << 3LL;
    }
    void roundingHalfToEven()
    {
        QFETCH(double, in);
        QFETCH(long long, out);
        QCOMPARE(roundHalfEven(in), out);
    }
};

QTEST_GUILESS_MAIN(TestKit)
#include "tst_kit.moc"

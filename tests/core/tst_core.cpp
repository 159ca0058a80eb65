/*
 * Drives the core helpers through Qt Test slots: each slot named x_data fills a table of rows, and
 * the slot x fetches one row at a time, calls one helper and compares what it returns. The helpers
 * turn typed text into due dates and numbers, map a direction to its table and field names, and
 * build archive openings, barcodes and archive numbers. Others accept or refuse web page
 * addresses, fold and order Turkish text in UTF-16 and UTF-8 alike, and choose the data folder.
 * The class keeps no members; only the data-folder test touches the environment and the file
 * system, through a scoped guard and temporary folders.
 */
#include "core/archiveopening.h"
#include "core/dates.h"
#include "core/direction.h"
#include "core/duedate.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/turkish.h"
#include "core/urls.h"
#include "support/envguard.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace kv::core;

class TestCore : public QObject {
    Q_OBJECT
private slots:
    // Every row starts from the same entry date, 05.03.2011 (a Cumartesi). The leading number of
    // the typed period is added in days: "5" gives 10.03.2011 and "-3" gives 02.03.2011.
    void dueDate_data()
    {
        // The period text as the window should show it again after reading, which is not always
        // the typed text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        // False when no due date can be given; the two date columns are then empty.
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("5") << "5" << "5" << true << "10.03.2011" << "Perşembe";
        QTest::newRow("0") << "0" << "0" << true << "05.03.2011" << "Cumartesi";
        QTest::newRow("-3") << "-3" << "-3" << true << "02.03.2011" << "Çarşamba";
        QTest::newRow("12 gün") << "12 gün" << "12" << true << "17.03.2011" << "Perşembe";
        // No leading number: the period becomes "0" and the due date is the entry date itself.
        QTest::newRow("abc") << "abc" << "0" << true << "05.03.2011" << "Cumartesi";
        // An empty text is treated like one without a number, never as a failure.
        QTest::newRow("empty") << "" << "0" << true << "05.03.2011" << "Cumartesi";
        // The comma does not start a fraction, so the number stops at it: 1 day, 06.03.2011, and
        // the period is shown as "1".
        QTest::newRow("1,5") << "1,5" << "1" << true << "06.03.2011" << "Pazar";
        // The period keeps its fraction as typed, but the days added are 2 (5 + 2 = 7 March), with
        // the half rounded to the even neighbour.
        QTest::newRow("2.5 rounds to even") << "2.5" << "2.5" << true << "07.03.2011" << "Pazartesi";
        // Blanks around the number are dropped from the shown period.
        QTest::newRow("blanks") << "  7 " << "7" << true << "12.03.2011" << "Cumartesi";
        // A period this far from zero is refused: ok is false, no date or weekday is given, and
        // the period text stays as typed.
        QTest::newRow("99999999") << "99999999" << "99999999" << false << "" << "";
        QTest::newRow("-99999999") << "-99999999" << "-99999999" << false << "" << "";
        // Beyond any number: a period too large, kept as typed, not a period of 0.
        QTest::newRow("1e400") << "1e400"
                               << "1e400" << false << ""
                               << "";
        QTest::newRow("-1e400") << "-1e400"
                                << "-1e400" << false << ""
                                << "";
        QTest::newRow("1e400 gün") << "1e400 gün"
                                   << "1e400 gün" << false << ""
                                   << "";
        // An exponent this small underflows to zero, so the period reads as 0 and not as too
        // large.
        QTest::newRow("1e-400: nothing") << "1e-400"
                                         << "0" << true << "05.03.2011"
                                         << "Cumartesi";
    }
    // QTEST compares a result with the named column of the current row, so one call to
    // calculateDueDate is checked on all four outputs.
    void dueDate()
    {
        QFETCH(QString, typed);
        const auto r = calculateDueDate(QDate(2011, 3, 5), typed);
        QTEST(r.periodText, "normalised");
        QTEST(r.ok, "ok");
        QTEST(r.dateText, "due");
        QTEST(r.weekday, "weekday");
    }

    // Every rule by which a typed text becomes a number, side by side: the same text may be read
    // differently by two rules on purpose. An invalid expected value means "no number".
    void numbersFromText_data()
    {
        // Names the parser the test slot calls for this row: counter, whole, atStart, leading or
        // signed.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        // A QVariant, so one column can hold a qint64, a double, an int, a label for an infinite
        // result, or nothing.
        QTest::addColumn<QVariant>("expected");
        const QVariant none;
        // The "whole" and "atStart" rules clamp digit runs too long for qint64 to this value
        // instead of failing.
        const qint64 max = std::numeric_limits<qint64>::max();
        struct Row {
            const char* rule;
            const char* text;
            QVariant expected;
        };
        // The same text can differ by rule: "1000000000000000000" is refused as a counter (19
        // digits) but read as a whole number. "٣", a digit outside 0–9, is never a counter digit.
        // "99999999999" is beyond int, so the signed rule refuses it.
        const Row rows[] = {
            // A counter: digits only, blanks around, at most 18 digits.
            {"counter", "42", qint64(42)},
            {"counter", " 42\t", qint64(42)},
            {"counter", "007", qint64(7)},
            {"counter", "999999999999999999", qint64(999999999999999999)},
            {"counter", "1000000000000000000", none},
            {"counter", "", none},
            {"counter", "  ", none},
            {"counter", "4.5", none},
            {"counter", "-3", none},
            {"counter", "+3", none},
            {"counter", "1 2", none},
            {"counter", "abc", none},
            {"counter", "٣", none},
            // A register's range: digits only, blanks around, any length.
            {"whole", " 15 ", qint64(15)},
            {"whole", "1000000000000000000", qint64(1000000000000000000)},
            {"whole", "99999999999999999999999", max},
            {"whole", "", none},
            {"whole", "-3", none},
            {"whole", "12a", none},
            {"whole", "1 2", none},
            // A year: the digits at the start.
            {"atStart", "2011", qint64(2011)},
            {"atStart", "  2011", qint64(2011)},
            {"atStart", "\t2011", qint64(2011)},
            {"atStart", "2011abc", qint64(2011)},
            {"atStart", "20 11", qint64(20)},
            {"atStart", "abc", qint64(0)},
            {"atStart", "", qint64(0)},
            {"atStart", "-5", qint64(0)},
            {"atStart", "99999999999999999999999", max},
            // A due period: a decimal number at the start, blanks skipped anywhere in it; too large
            // a number is neither no number nor 0.
            {"leading", "12 gün", 12.0},
            {"leading", "1,5", 1.0},
            {"leading", "2.5", 2.5},
            {"leading", " - 1 2", -12.0},
            {"leading", "1e2x", 100.0},
            {"leading", "1e", 1.0},
            {"leading", "0", 0.0},
            {"leading", "-0", 0.0},
            {"leading", "abc", none},
            {"leading", "", none},
            {"leading", "-", none},
            {"leading", "1e308", 1e308},
            {"leading", "1e400", "too large"},
            {"leading", "2e308", "too large"},
            {"leading", "-1e400", "-too large"},
            {"leading", "1 e 400 gün", "too large"},
            {"leading", "1e-400", 0.0},
            // A font size: a signed whole number, blanks around.
            {"signed", " 8 ", 8},
            {"signed", "+8", 8},
            {"signed", "-3", -3},
            {"signed", "7.5", none},
            {"signed", "8pt", none},
            {"signed", "", none},
            {"signed", "99999999999", none},
        };
        // The rule and the text both go into the row name, so a failure names its input.
        for (const Row& r : rows)
            QTest::addRow("%s \"%s\"", r.rule, r.text) << QString::fromLatin1(r.rule) << QString::fromUtf8(r.text) << r.expected;
    }
    void numbersFromText()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        // Turns an optional result into its value, or into an invalid QVariant that compares equal
        // to the table's none.
        const auto asVariant = [](const auto& n) { return n ? QVariant::fromValue(*n) : QVariant(); };
        QVariant got;
        if (rule == "counter")
            got = asVariant(counterNumber(text));
        else if (rule == "whole")
            got = asVariant(wholeNumber(text));
        else if (rule == "atStart")
            got = numberAtStart(text);
        else if (rule == "leading") {
            // For the leading rule, the kind, not the value alone, decides: None must carry 0.0,
            // and TooLarge must carry an infinity whose sign selects the label.
            const LeadingNumber n = leadingNumber(text);
            switch (n.kind) {
            // got stays invalid here, so a None result matches only the rows whose expected value
            // is none.
            case LeadingNumber::Kind::None: QCOMPARE(n.value, 0.0); break;
            case LeadingNumber::Kind::Number: got = n.value; break;
            case LeadingNumber::Kind::TooLarge:
                QVERIFY(std::isinf(n.value));
                // The text label lets a table row state the sign of the infinity without writing
                // an infinite double.
                got = QString::fromLatin1(n.value < 0 ? "-too large" : "too large");
                break;
            }
        } else
            got = asVariant(signedNumber(text));
        QCOMPARE(got, expected);
        // A negative zero compares equal to 0.0, so "-0" and "1e-400" are checked again on their
        // sign bit.
        if (rule == "leading" && got.toDouble() == 0.0)
            QVERIFY(!std::signbit(got.toDouble())); // no negative zero
    }

    void directionTable()
    {
        // Both are references held by the core, one per direction; the checks below read their
        // table names and counterparty field.
        const DirectionTable& in = kv::core::directionTable(Direction::Incoming);
        const DirectionTable& out = kv::core::directionTable(Direction::Outgoing);
        QCOMPARE(in.documentTableName(), QStringLiteral("evrgelen"));
        QCOMPARE(out.documentTableName(), QStringLiteral("evrgiden"));
        QCOMPARE(in.counterTableName(), QStringLiteral("evrgelensira"));
        QCOMPARE(out.counterTableName(), QStringLiteral("evrgidensira"));
        QCOMPARE(in.counterpartyFieldName(), QStringLiteral("NeredenGeldigi"));
        QCOMPARE(out.counterpartyFieldName(), QStringLiteral("NereyeGittigi"));
        QCOMPARE(directionIndex(Direction::Incoming), 0);
        QCOMPARE(directionIndex(Direction::Outgoing), 1);
    }

    // An archive opening carries the texts that fill the archive window; the archive number is the
    // date key, with the document's sequence number appended when there is one.
    void archiveOpenings()
    {
        const ArchiveOpening standalone = standaloneArchiveOpening("2011", QDate(2011, 3, 5));
        QCOMPARE(standalone.Text11, QStringLiteral("1"));
        QCOMPARE(standalone.xpText1, QStringLiteral("BAĞIMSIZ"));
        QCOMPARE(standalone.txtYear, QStringLiteral("2011"));
        QCOMPARE(standalone.txtMonth, QStringLiteral("03"));
        QVERIFY(!standalone.xpText3.has_value()); // the archive window keeps its own
        // Without a document the archive number is the date key alone, yyyymmdd.
        QCOMPARE(standalone.txtArsivNo, QStringLiteral("20110305"));

        // Sequence 27 appears as xpText3 and extends the key 20110305 to 2011030527.
        const ArchiveOpening doc = documentArchiveOpening(Direction::Outgoing, "2011", QDate(2011, 3, 5), 27);
        QCOMPARE(doc.xpText1, QStringLiteral("GİDEN"));
        QCOMPARE(doc.txtMonth, QStringLiteral("03"));
        QCOMPARE(doc.xpText3.value_or(QString()), QStringLiteral("27"));
        QCOMPARE(doc.txtArsivNo, QStringLiteral("2011030527"));
        // The incoming direction changes the direction label only.
        QCOMPARE(documentArchiveOpening(Direction::Incoming, "2011", QDate(2011, 3, 5), 1).xpText1, QStringLiteral("GELEN"));
    }

    // A configured address wins over the built-in one. Only http and https addresses with a host
    // are accepted; anything else gives an invalid URL, which the test turns into an empty text.
    void webPageAddresses_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("used");
        const QString fixed = QStringLiteral("http://ornek.com.tr/hata.asp?id=28");
        // With nothing configured, the built-in address is used as it is.
        QTest::newRow("build setting") << "" << fixed << fixed;
        QTest::newRow("environment wins") << "https://destek.example/form" << fixed << "https://destek.example/form";
        QTest::newRow("file refused") << "file:///etc/passwd" << fixed << "";
        // A scheme that is accepted is still refused without a host.
        QTest::newRow("no host") << "http:///yol" << fixed << "";
        QTest::newRow("javascript refused") << "javascript:alert(1)" << fixed << "";
        QTest::newRow("relative refused") << "hata.asp" << fixed << "";
        // The scheme comes back in lower case.
        QTest::newRow("upper-case scheme") << "HTTPS://ornek.com.tr/" << fixed << "https://ornek.com.tr/";
        // The built-in address passes the same check: an ftp address gives no page at all.
        QTest::newRow("bad build setting") << "" << "ftp://ornek.com.tr/" << "";
    }
    void webPageAddresses()
    {
        QFETCH(QString, configured);
        QFETCH(QString, builtIn);
        QFETCH(QString, used);
        const QUrl url = webPageUrl(configured, builtIn);
        // An invalid URL becomes an empty text, so refusals compare with "".
        QCOMPARE(url.isValid() ? url.toString() : QString(), used);
    }

    // From an entry date and a sequence number: the key is yyyymmdd, the barcode is ddmmyyyy
    // followed by the sequence, and the archive number is the key followed by the sequence, with
    // no padding.
    void documentNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("archive");
        QTest::newRow("05.03.2011 / 27") << "05.03.2011" << qint64(27) << "20110305" << "0503201127" << "2011030527";
        // Sequence 1 adds one digit: "31122026" + "1" gives the barcode "311220261" and "20261231"
        // + "1" gives the archive number "202612311".
        QTest::newRow("31.12.2026 / 1") << "31.12.2026" << qint64(1) << "20261231" << "311220261" << "202612311";
        QTest::newRow("01.01.2020 / 12345") << "01.01.2020" << qint64(12345) << "20200101" << "0101202012345"
                                            << "2020010112345";
    }
    void documentNumbers()
    {
        QFETCH(QString, entry);
        QFETCH(qint64, sequence);
        QFETCH(QString, key);
        QFETCH(QString, barcode);
        QFETCH(QString, archive);
        // dateKey accepts both the shown text and a QDate and must give the same key for either.
        QCOMPARE(dateKey(entry), key);
        QCOMPARE(dateKey(parseDateText(entry)), key);
        QCOMPARE(barcodeText(entry, sequence), barcode);
        QCOMPARE(archiveNumber(entry, sequence), archive);
        // Parsing and showing a date round-trip to the same dd.MM.yyyy text.
        QCOMPARE(dateText(parseDateText(entry)), entry);
    }

    void dateTexts()
    {
        // An ISO date becomes dd.MM.yyyy; an empty text stays empty.
        QCOMPARE(displayDate("2011-03-05"), QString("05.03.2011"));
        QCOMPARE(displayDate(""), QString());
        QCOMPARE(monthOf("05.03.2011"), QString("03"));
        // A well-formed text naming a day the month lacks is an invalid date, not a rolled-over
        // one.
        QVERIFY(!parseDateText("31.02.2011").isValid());
        QVERIFY(!parseDateText("abc").isValid());
        // "5." is what slicing a dd.MM.yyyy text by position leaves here: an empty year and month,
        // and "5." as the day.
        QCOMPARE(dateKey(QString("5.3")), QString("5.")); // short text: no crash
        QCOMPARE(turkishWeekday(QDate(2011, 3, 5)), QString("Cumartesi"));
    }

    // Case is ignored by Turkish rules: i pairs with İ and ı with I, so "ISPARTA" folds to
    // "ıspARTA"-style dotless letters and differs from "isparta". Latin-1 capitals fold, Ł lies
    // outside the fold, and STRASSE never equals straße.
    void folding_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL" << true;
        QTest::newRow("ılık") << "ılık" << "ILIK" << true;
        QTest::newRow("I is not i") << "ISPARTA" << "isparta" << false;
        QTest::newRow("çiğdem") << "ÇİĞDEM" << "çiğdem" << true;
        QTest::newRow("şöğüç") << "ŞÖĞÜÇ" << "şöğüç" << true;
        QTest::newRow("école") << "ÉCOLE" << "école" << true;
        QTest::newRow("Ñ and Æ") << "ÑÆ" << "ñæ" << true;
        QTest::newRow("Ł is not in the fold") << "Ł" << "ł" << false;
        QTest::newRow("ß has no capital here") << "STRASSE" << "straße" << false;
    }
    void folding()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(equalsIgnoringCase(a, b), equal);
    }

    // The fold table lowers the Turkish and the Latin-1 capitals as Unicode does, and the UTF-8
    // fold gives the bytes of the text fold, invalid bytes kept as they are.
    void foldTableAndUtf8Fold()
    {
        // The capitals seen so far, so that each later entry's small letter can be checked against
        // them.
        QSet<char16_t> capitals;
        // Each entry must agree with QChar::toLower. A small letter that was already listed as a
        // capital would make the fold depend on how often it runs.
        for (const kv::core::CaseFold& f : kv::core::caseFoldTable()) {
            QCOMPARE(QChar(f.upper).toLower(), QChar(f.lower));
            QVERIFY(!capitals.contains(f.lower)); // no chains: a small letter is never folded again
            capitals.insert(f.upper);
        }
        // Every Latin-1 capital, and the Turkish ones beyond (İ folds by itself).
        for (char16_t c = 0x80; c < 0x100; ++c)
            QCOMPARE(capitals.contains(c), QChar(c).toLower() != QChar(c));
        // Ğ and Ş lie beyond Latin-1 and must be in the table as well.
        QVERIFY(capitals.contains(u'Ğ') && capitals.contains(u'Ş'));
        // Traced letter by letter: Ğ→ğ, Ş→ş, İ→i, I→ı, Â→â.
        QCOMPARE(foldCase(QStringLiteral("ĞŞİIÂ")), QStringLiteral("ğşiıâ"));
        QString all;
        // Every UTF-16 unit from 1 up to 0x5FF; the sample added next brings a four-byte UTF-8
        // character and Turkish capitals.
        for (char16_t c = 1; c < 0x600; ++c)
            if (!QChar(c).isSurrogate())
                all += QChar(c);
        all += QStringLiteral("İSTANBUL ılık ÉCOLE 😀");
        // Also the empty text and pure ASCII with I, whose one-byte letter grows to the two-byte
        // ı.
        for (const QString& text : {all, QString(), QStringLiteral("ILIK")}) {
            const QByteArray in = text.toUtf8();
            QByteArray out(in.size() * 2, Qt::Uninitialized);
            // foldCaseUtf8 returns the number of bytes it wrote; the resize cuts off the rest of
            // the buffer.
            out.resize(qsizetype(kv::core::foldCaseUtf8(in.constData(), std::size_t(in.size()), out.data())));
            QCOMPARE(out, foldCase(text).toUtf8());
        }
        // Lead bytes without their continuation bytes, among valid letters and ASCII.
        const QByteArray broken("\xC3I\xC4\xC4\xB0\xC5");
        QByteArray out(broken.size() * 2, Qt::Uninitialized);
        out.resize(qsizetype(kv::core::foldCaseUtf8(broken.constData(), std::size_t(broken.size()), out.data())));
        // Each stray byte is copied as it is, and the valid letters around it are folded as in the
        // text fold.
        QCOMPARE(out, QByteArray("\xC3\xC4\xB1\xC4i\xC5"));
    }

    // The name order reads text as the screen holds it (UTF-16) and as the database hands it over
    // (UTF-8) alike, surrogate pairs and broken bytes included.
    void nameOrderAlikeInBothEncodings()
    {
        // Empty and blank names, digits, signs, capitals and small letters of the same letter, a
        // letter outside the Turkish alphabet, the replacement character, and a character that
        // needs a surrogate pair.
        const QStringList names{"", " ", "1", "A", "a", "Â", "â", "B", "Ç", "ç", "I", "ı", "İ", "i", "Ş", "Z", "z", "{",
                                "Ł", "Ω", "\uFFFD", "😀", "😀A", "ILIK", "ılık", "İL", "İL BİR"};
        // Only the sign of a comparison is specified, so results are reduced to -1, 0 or 1.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        for (const QString& a : names) {
            for (const QString& b : names) {
                const QByteArray ua = a.toUtf8();
                const QByteArray ub = b.toUtf8();
                const int utf16 = compareNames(a, b);
                // The UTF-8 comparison must give the same sign for every pair, so a list the
                // database orders matches the one the screen orders.
                QCOMPARE(sign(compareNamesUtf8(ua.constData(), std::size_t(ua.size()), ub.constData(), std::size_t(ub.size()))),
                         sign(utf16));
                // The order must be antisymmetric, and zero only for identical names, so "A" and
                // "a" never tie.
                QCOMPARE(sign(compareNames(b, a)), -sign(utf16));
                QCOMPARE(utf16 == 0, a == b);
            }
        }
        // A broken byte is neither the letter its value names nor equal to another broken byte.
        const QByteArray broken("\xC7"), letter("\xC3\x87"), other("\xC8");
        QVERIFY(compareNamesUtf8(broken.constData(), 1, letter.constData(), 2) != 0);
        // Two stray bytes order by their own value, the lower first.
        QVERIFY(compareNamesUtf8(broken.constData(), 1, other.constData(), 1) < 0);
    }

    // i becomes İ and ı becomes I; ß has no single capital and stays as it is.
    void upperCasing_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL";
        QTest::newRow("ılık") << "ılık" << "ILIK";
        QTest::newRow("çiğdem") << "çiğdem" << "ÇİĞDEM";
        QTest::newRow("straße keeps ß") << "straße" << "STRAßE";
        QTest::newRow("empty") << "" << "";
    }
    void upperCasing()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(turkishUpperCase(in), out);
    }

    void dataFolder()
    {
        // Points QStandardPaths at test locations, so the per-user folder is not the user's real
        // one.
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir home, program;
        {
            // While the guard lives, the home variable names the home folder, and both the
            // database and the docs folder resolve under it, not under the program folder.
            const kv::test::EnvGuard set("KALVESTA_HOME", home.path().toUtf8());
            QCOMPARE(kv::core::databasePath(program.path()), home.filePath("evraklar.dll"));
            QCOMPARE(kv::core::docsFolder(program.path()), home.filePath("docs"));
        }
        // From here to the end of the slot the home variable is empty, so the choice falls to the
        // program folder and the per-user folder.
        const kv::test::EnvGuard unset("KALVESTA_HOME", QByteArray());
        // Without a database beside the program: the per-user data folder.
        QVERIFY(kv::core::dataFolder(program.path()).endsWith("/Kalvesta"));
        QVERIFY(kv::core::dataFolder(program.path()) != program.path());
        // A portable install keeps its database beside the program.
        QFile f(program.filePath("evraklar.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(kv::core::dataFolder(program.path()), program.path());
    }
};

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"

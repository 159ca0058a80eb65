// The version page's fields, the version comparison and the download's file name.
#include "core/versionpage.h"

#include <QtTest>

using kv::core::VersionCheck;

// Data-driven tests of the pure functions in versionpage.h. No window or network is involved, so
// each row checks one input against the exact strings, numbers or flags those functions return.
class TestVersionPage : public QObject {
    Q_OBJECT

private slots:
    // Each expected field is checked as exact text. This pins down the offsets and lengths the
    // parser uses, including stray spaces, line breaks and trailing markup.
    void fields_data()
    {
        QTest::addColumn<QString>("page");
        // Program code, version, database version, date, address, note; "*": not looked at.
        QTest::addColumn<QStringList>("expected");

        // The address takes everything after "ADRES:" to the end of the page, so the note line is
        // included. The note likewise runs to the end, closing tags and all.
        const QString full = QStringLiteral("<html><body>PROGRAM ADI:KVSTA:2.1.0:1.4.0:12.05.2011 \n"
                                            "ADRES:http://h/d/pkg.zip\nNOT:Yeni ekranlar.</body></html>");
        QTest::newRow("whole page") << full
                                    << QStringList{"KVSTA", "2.1.0", "1.4.0", "12.05.2011 ",
                                                   "http://h/d/pkg.zip\nNOT:Yeni ekranlar.</body></html>", "Yeni ekranlar.</body></html>"};
        // Without their markers the fields come from positions 12, 18, 24, 30, 6 and 4 of the text.
        QTest::newRow("markers missing") << QStringLiteral("0123456789AbcdeFghijKlmnoPqrstUvwxyz0123456789")
                                         << QStringList{"bcdeF", "hijKl", "noPqr", "tUvwxyz0123", "56789AbcdeFghijKlmnoPqrstUvwxyz0123456789",
                                                        "3456789AbcdeFghijKlmnoPqrstUvwxyz0123456789"};
        // The markers are lower-case here, so they are not found and the fixed positions apply.
        // Position 12 falls on the colon after "adi", which gives ":KVST". The page is shorter
        // than positions 24 and 30, so those two fields are empty.
        QTest::newRow("markers are case-sensitive") << QStringLiteral("program adi:KVSTA:2.1.0")
                                                    << QStringList{":KVST", ":2.1.", "", "", "am adi:KVSTA:2.1.0", "gram adi:KVSTA:2.1.0"};
        // Only the "2.1" that remains is returned for the version. The fields beyond the end of
        // the page come out empty rather than failing.
        QTest::newRow("page ending in the version") << QStringLiteral("PROGRAM ADI:KVSTA:2.1")
                                                    << QStringList{"KVSTA", "2.1", "", "", "*", "*"};
        QTest::newRow("page ending before the version") << QStringLiteral("PROGRAM ADI:KVSTA")
                                                        << QStringList{"KVSTA", "", "", "", "*", "*"};
        const QString longAddress = QStringLiteral("http://indir.example.com.tr/programlar/surumler/kalvesta-2.1.0-kurulum.zip");
        // A 72-character address is cut to its first 52 characters. The tail, which holds the file
        // name, is lost.
        QTest::newRow("long address cut to 52") << (QStringLiteral("PROGRAM ADI:KVSTA:2.1.0:1.4.0:12.05.2011 ADRES:") + longAddress)
                                                << QStringList{"KVSTA", "2.1.0", "*", "*", longAddress.left(52), "*"};
        // Only "NOT:" is found, so every other field is read from its fixed position in the run of
        // 'ş'. The lengths are 5, 5, 5, 11 and 52, and the note keeps 800 of its 900 characters.
        QTest::newRow("note cut to 800") << (QStringLiteral("NOT:") + QString(900, u'ş'))
                                         << QStringList{QString(5, u'ş'), QString(5, u'ş'), QString(5, u'ş'), QString(11, u'ş'),
                                                        QString(52, u'ş'), QString(800, u'ş')};
        // A null page gives six empty fields, not null ones that would fail the comparison.
        QTest::newRow("empty page") << QString() << QStringList{"", "", "", "", "", ""};
    }
    void fields()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        const kv::core::VersionPage p = kv::core::parseVersionPage(page);
        // The order here must match the column order described in fields_data.
        const QStringList got{p.programCode, p.programVersion, p.databaseVersion, p.updateDate, p.downloadAddress, p.note};
        // A "*" entry skips that field, so rows that cut the page short need not spell out
        // unrelated fields.
        for (int i = 0; i < got.size(); ++i)
            if (expected.at(i) != QLatin1String("*"))
                QCOMPARE(got.at(i), expected.at(i));
    }

    void markerPositions()
    {
        // The result is the 1-based position of the first match. "NOT" starts at index 2, so 3 is
        // returned, and the second "NOT" is ignored.
        QCOMPARE(kv::core::markerPosition(QStringLiteral("xxNOTxxNOT"), QStringLiteral("NOT")), 3);
        // The match is case-sensitive, and a missing marker gives 0. Through the field offsets, 0
        // turns into the fixed positions the fields test expects.
        QCOMPARE(kv::core::markerPosition(QStringLiteral("xxnotxx"), QStringLiteral("NOT")), 0);
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("newer");
        // Any textual difference counts as a newer version. An older page version, a change of
        // case alone or a single trailing space all report NewerVersion.
        QTest::newRow("same") << "2.1.0" << "2.1.0" << false;
        QTest::newRow("later") << "2.1.0" << "2.2.0" << true;
        QTest::newRow("older page version") << "2.1.0" << "2.0.9" << true;
        QTest::newRow("case only") << "2.1.a" << "2.1.A" << true;
        QTest::newRow("spacing only") << "2.1.0" << "2.1.0 " << true;
    }
    void comparison()
    {
        QFETCH(QString, installed);
        QFETCH(QString, latest);
        QFETCH(bool, newer);
        QCOMPARE(kv::core::compareVersions(installed, latest) == VersionCheck::NewerVersion, newer);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unsafe"); // the address gives a name, refused as unsafe
        QTest::newRow("plain") << "http://h/d/pkg.zip"
                               << "pkg.zip" << false;
        QTest::newRow("two dots") << "http://h/d/pkg.tar.gz"
                                  << "pkg.tar.gz" << false;
        // With no path, the host itself becomes the name because it contains a dot.
        QTest::newRow("host only, with a dot") << "http://host.com"
                                               << "host.com" << false;
        QTest::newRow("https") << "https://h/d/pkg.zip"
                               << "" << false;
        QTest::newRow("capital letters") << "HTTP://h/d/pkg.zip"
                                         << "" << false;
        QTest::newRow("other scheme") << "ftp://h/d/pkg.zip"
                                      << "" << false;
        QTest::newRow("no dot") << "http://h/d/pkg"
                                << "" << false;
        QTest::newRow("dot as last character") << "http://h/d/pkg."
                                               << "" << false;
        QTest::newRow("ends with a slash") << "http://h/d/"
                                           << "" << false;
        QTest::newRow("dotted folder, slash last") << "http://h/a.b/"
                                                   << "" << false;
        // Names starting with a dot, including "..", are refused as unsafe. A backslash, a line
        // break, a direction mark, an invisible format character or a line separator also make a
        // name unsafe.
        QTest::newRow("parent folder") << "http://h/d/.."
                                       << "" << true;
        QTest::newRow("hidden file") << "http://h/d/.bashrc"
                                     << "" << true;
        QTest::newRow("backslash") << "http://h/d/..\\..\\pkg.zip"
                                   << "" << true;
        QTest::newRow("line break") << "http://h/d/pkg.zip\r\nNOT:x"
                                    << "" << true;
        QTest::newRow("turkish letters") << QStringLiteral("http://h/d/güncelleme-ş.zip") << QStringLiteral("güncelleme-ş.zip") << false;
        // Marks that change the direction of what follows: the name would show as another one.
        for (const char16_t mark : {u'\u202A', u'\u202C', u'\u202E', u'\u2066', u'\u2069'})
            QTest::addRow("direction mark U+%04X", unsigned(mark))
                << (QStringLiteral("http://h/d/pkg") + QChar(mark) + QStringLiteral("piz.exe")) << QString() << true;
        // Characters that are not shown, or that break the line: the name shown is not the name
        // of the file ("pkg\u200B.zip" looks like "pkg.zip").
        for (const char32_t c : {U'\u00AD', U'\u061C', U'\u200B', U'\u200C', U'\u200D', U'\u200E', U'\u200F', U'\u2060',
                                 U'\u206F', U'\uFEFF', U'\U000E0041', U'\u2028', U'\u2029'})
            QTest::addRow("format or separator U+%04X", unsigned(c))
                << (QStringLiteral("http://h/d/pkg") + QStringView(QChar::fromUcs4(c)).toString() + QStringLiteral(".zip")) << QString() << true;
        // Letters beside them that are shown as they are.
        QTest::newRow("arabic letters") << QStringLiteral("http://h/d/\u0645\u0644\u0641.zip") << QStringLiteral("\u0645\u0644\u0641.zip") << false;
        // A letter outside the basic plane is stored as a surrogate pair. It is still accepted as
        // a shown letter, not refused like the format characters above.
        QTest::newRow("letter beyond the basic plane") << QStringLiteral("http://h/d/\U0001D400.zip") << QStringLiteral("\U0001D400.zip")
                                                       << false;
        // Addresses that yield no name give an empty name without the unsafe flag. Only a name
        // that was found and then refused sets it.
        QTest::newRow("bare scheme") << "http://"
                                     << "" << false;
        QTest::newRow("one character") << "h"
                                       << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void fileNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(bool, unsafe);
        // Both functions must agree on the name. An unsafe name comes back empty from each, and
        // only downloadFileName reports why.
        QCOMPARE(kv::core::fileNameFromUrl(address), name);
        const kv::core::DownloadFileName got = kv::core::downloadFileName(address);
        QCOMPARE(got.name, name);
        QCOMPARE(got.unsafe, unsafe);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        // UTF-8 bytes are read as UTF-8 when the content type names no charset.
        QTest::newRow("utf-8") << QByteArray("NOT:\xc5\x9fu \xc4\xb0lk") << QByteArray("text/html") << QStringLiteral("NOT:şu İlk");
        // With no content type at all, these non-UTF-8 bytes are expected to decode with the
        // Turkish code page.
        QTest::newRow("turkish code page") << QByteArray("NOT:\xfeu \xddlk") << QByteArray() << QStringLiteral("NOT:şu İlk");
        // A charset given in quotes in the content type is honoured.
        QTest::newRow("named charset") << QByteArray("NOT:\xfeu \xddlk") << QByteArray("text/html; charset=\"ISO-8859-9\"")
                                       << QStringLiteral("NOT:şu İlk");
    }
    void decoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        QCOMPARE(kv::core::decodeVersionPage(body, contentType), text);
    }
};

// Nothing here needs widgets, so the tests run under a core application with no display.
QTEST_GUILESS_MAIN(TestVersionPage)
#include "tst_versionpage.moc"

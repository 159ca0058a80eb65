// The archive window (arsiv1), the page preview (arsiv2) with its mail panel, and the openers as
// the main window and the entry windows reach them.
#include "archive/archivewindow.h"
#include "archive/openers.h"
#include "archive/pageimages.h"
#include "archive/previewwindow.h"
#include "archive/scannerdialog.h"
#include "archive/scrollpicture.h"
#include "data/archive.h"
#include "data/settings.h"
#include "registration/entrywindow.h"
#include "scannerchoice.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/fixture.h"
#include "ui/childwindows.h"
#include "ui/geometry.h"
#include "ui/turkishupperedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace kv::archive;
using kv::core::MsgAnswer;
using kv::core::MsgButtons;
using kv::core::MsgIcon;
using kv::test::child;
using kv::test::click;

namespace {

// The cursor the program shows over its windows now: the override cursor's shape, or -1 when none.
int overrideCursor()
{
    // QApplication::overrideCursor gives null when no override is set, and -1 then stands for
    // none; it cannot clash with a Qt::CursorShape value, since those start at zero.
    const QCursor* c = QApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

// A scanner that answers from the test; it notes the cursor the program shows while it works.
class FakeScanner : public Scanner {
public:
    // Notes the cursor at the moment the scanners are looked up, so choosingTheScanner can check
    // that the lookup runs under the hourglass. It returns whatever the test put in found.
    QList<ScanDevice> devices() override
    {
        cursors << overrideCursor();
        return found;
    }
    // The source argument is ignored. Each call is counted and its cursor noted, and the same next
    // result is returned on every call until the test replaces it.
    ScanResult acquire(const QString&) override
    {
        ++scans;
        cursors << overrideCursor();
        return next;
    }
    QList<ScanDevice> found;
    ScanResult next;
    int scans = 0;
    // aScanShowsOrWarns and choosingTheScanner compare this list against the exact sequence of
    // cursors, so every devices() and acquire() call adds one entry.
    QList<int> cursors; // of every call, in order
};

// Keeps each account and message it is handed and answers with answer. The using-declaration keeps
// the base class's other send overloads visible, which the override would otherwise hide. The stop
// token is ignored. The lists are read only after clickSend has waited for the send to finish.
class RecordingMailer : public Mailer {
public:
    using Mailer::send;
    MailResult send(const MailAccount& a, const MailMessage& m, std::stop_token) override
    {
        accounts << a;
        messages << m;
        return answer;
    }
    QList<MailAccount> accounts;
    QList<MailMessage> messages;
    // Success with no detail is the default, so a test that never sets answer sees every send
    // succeed.
    MailResult answer{MailStatus::Sent, {}};
};

// A prompter that also notes, for every box, whether the page image file existed at that moment.
class WatchingPrompter : public kv::test::RecordingPrompter {
public:
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override
    {
        // The existence check runs before the box is recorded, that is, while the window is still
        // inside the step that raised the box. An empty watched path always records false.
        fileExisted << (!watched.isEmpty() && QFileInfo::exists(watched));
        return RecordingPrompter::show(icon, title, text, buttons);
    }
    QString watched;
    QList<bool> fileExisted;
};

// Members are built in declaration order, and the order matters here: s and prompter must exist
// before the services lambda reads them, and t and services before ctx is built from them. They
// are destroyed in reverse order, after the destructor body has closed the windows.
struct Fixture {
    kv::test::TestServices s;
    WatchingPrompter prompter;
    kv::test::TestDatabase t;
    // This lambda is run at once. It copies the test services and swaps in the watching prompter,
    // so every message box the windows raise is recorded and can be scripted.
    kv::core::Services services = [this] {
        kv::core::Services sv = s.services();
        sv.prompter = &prompter;
        return sv;
    }();
    kv::test::StandIns standIns;
    kv::ui::AppContext ctx{*t, services};
    // The scanner and mailer are shared pointers, so the windows and the test reach the same
    // fakes. devices() hands out these two pointers each time it is called.
    std::shared_ptr<FakeScanner> scanner = std::make_shared<FakeScanner>();
    std::shared_ptr<RecordingMailer> mailer = std::make_shared<RecordingMailer>();

    Fixture()
    {
        // The fixed clock, 14:05:09, drives the picture numbers the tests expect. They are
        // seconds, minutes and hours, so this time gives "090514" and one second later gives
        // "100514".
        s.clock.time = QDateTime(QDate(2011, 7, 3), QTime(14, 5, 9));
        standIns.install(ctx);
    }
    ~Fixture()
    {
        // Windows are closed first, and then the deferred deletions are run. This way the windows
        // are gone before the database and services they use are destroyed with the members.
        ctx.windows().closeAll();
        kv::test::flushDeletes();
    }
    ArchiveDevices devices() const { return {scanner, mailer}; }
    // "Belge Tara" with the scanner giving `picture`: the page in the viewer, " Ekle" enabled.
    void scanIn(QWidget* w, const QImage& picture)
    {
        // The fake hands out this picture with an Ok status. The click then goes to the scan
        // button, which asks the fake scanner for it.
        scanner->next = {ScanStatus::Ok, picture, {}};
        click(w, "tryac");
    }
    // The stored pages, oldest first: the fields the window writes beside those the user types.
    QList<QStringList> storedPages()
    {
        QList<QStringList> out;
        // ORDER BY id lists rows in insertion order, so last() is the most recently added page.
        const auto rows = t->select({"SELECT Tur, ArsivNo, SiraNo, Ay, Yil, ResimNo FROM arsiv ORDER BY id", {}});
        for (const QVariantMap& r : rows)
            out << QStringList{r.value("Tur").toString(), r.value("ArsivNo").toString(), r.value("SiraNo").toString(),
                               r.value("Ay").toString(), r.value("Yil").toString(), r.value("ResimNo").toString()};
        return out;
    }
    // The docs folder sits in the test database's directory. Several tests check that it does not
    // exist yet, which shows that the window creates it on the first add.
    QString docs() const { return QDir(t.dir.path()).filePath("docs"); }
    QString docsFile(const QString& name) const { return QDir(docs()).filePath(name); }

    ArchiveWindow* archive(const kv::core::ArchiveOpening& opening)
    {
        // prepare only builds the window and does not show it (see thePreviewIsOffered), so the
        // helper shows it here.
        ArchiveWindow* w = ArchiveWindow::prepare(ctx, devices(), opening, nullptr);
        w->show();
        return w;
    }
    ArchiveWindow* documentArchive()
    {
        // An incoming document in period "2011", entered on 2011-07-03 with sequence number 25.
        // The stored rows show archive number "2011070325", month "07" and sequence number "25".
        return archive(kv::core::documentArchiveOpening(kv::core::Direction::Incoming, "2011", QDate(2011, 7, 3), 25));
    }
    PreviewWindow* preview(const QString& archiveNo, const QString& pictureNo)
    {
        PreviewWindow* w = PreviewWindow::prepare(ctx, devices(), archiveNo, pictureNo, nullptr);
        w->show();
        return w;
    }
};

// Each pixel's colour depends on its position, so exact comparisons after a write and read-back
// catch any shift, scaling or lost pixel. The channels wrap modulo 256: at x = 70 the red channel
// is 280 % 256 = 24.
QImage pattern(int w = 64, int h = 48)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x * y) % 256));
    return img;
}

// " Gönder" of the mail panel, then the wait for the send's result (it comes from another thread).
bool clickSend(PreviewWindow* w)
{
    // The click disables the send button until the result arrives. A send refused before it starts
    // never disables it, so the wait then ends at once.
    click(w, "TvButton8");
    // " Gönder" is disabled while a send runs.
    return QTest::qWaitFor([w] { return kv::test::buttonEnabled(w, "TvButton8"); }, 5000);
}

// The picture is loaded through the program's own loader and then converted to RGB32, so it
// compares equal to pattern() whatever format the file holds.
QImage read(const QString& path) { return loadPicture(path).convertToFormat(QImage::Format_RGB32); }

// Returns the first n bytes, or an empty array when the file cannot be opened. The tests use it to
// find the bitmap signature "BM" behind a ".jpg" name, or to check that old contents are
// untouched.
QByteArray head(const QString& path, int n = 2)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(n);
}

// Builds a record with every field filled with a known value, so the preview tests can compare
// each box. The notes hold a CR LF, and the preview shows them with a single line break.
kv::data::ArchivePage storedPage(const QString& archiveNo, const QString& pictureNo, const QString& title)
{
    kv::data::ArchivePage p;
    p.Tur = "GELEN";
    p.ArsivNo = archiveNo;
    p.ResimNo = pictureNo;
    p.BaslikKonu = title;
    p.Cinsi = "DİLEKÇE";
    p.Kategori = "GENEL";
    p.LocDolap = "DOLAP 1";
    p.LocDosya = "DOSYA 3";
    p.LocRaf = "4";
    p.DosyaSiraNo = "12";
    p.Notlar = "not satırı\r\nikinci";
    return p;
}

// Double-clicks the row as the user does, on its first cell.
void doubleClickRow(QTableView* view, int row)
{
    QCoreApplication::sendPostedEvents(); // the tab shown just now is laid out
    QVERIFY(view->isVisible());
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    // Inside this void helper, a failed QVERIFY returns from the helper only. The test is marked
    // failed, but the caller's code still runs.
    QVERIFY(cell.isValid() && view->viewport()->rect().contains(cell.center()));
    // The single click first selects the row, as a user's first press would. The double-click then
    // lands on the same point.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// The first column of a list as the window shows it, every row fetched.
QStringList shownColumn(const QWidget* w, const QString& grid)
{
    QAbstractItemModel* m = child<QTableView>(w, grid)->model();
    // A lazily loading SQL model may hold only its first batch of rows. Without fetching the rest,
    // rowCount could come up short and the lists compared would be cut off.
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

// The choice boxes are set by index, not by text, so the stored values follow each list's stored
// order. Index 1 of the category box gives "PERSONEL", index 0 of the cupboard box gives "DOLAP 1"
// and index 2 of the file box gives "DOSYA 3", as addingAPageStoresItsRowAndImage reads back.
void fill(ArchiveWindow* w, const QString& title)
{
    child<QComboBox>(w, "Text1")->setCurrentIndex(0);
    child<QComboBox>(w, "Text2")->setCurrentIndex(1);
    child<QLineEdit>(w, "Text3")->setText(title);
    child<QComboBox>(w, "Text4")->setCurrentIndex(0);
    child<QComboBox>(w, "Text5")->setCurrentIndex(2);
    child<QLineEdit>(w, "Text6")->setText("4");
    child<QLineEdit>(w, "Text7")->setText("12");
    // The notes are typed with a CR LF, and the stored row keeps it exactly.
    child<kv::ui::MultiLineBox>(w, "Text8")->setText("birinci\r\nikinci");
}

} // namespace

class TestArchiveWindow : public QObject {
    Q_OBJECT
private slots:
    // --- Opening --------------------------------------------------------------------------------

    void openingFromTheMainWindow()
    {
        Fixture f;
        // At 2011-03-05 10:20:30 the standalone archive number is the date, "20110305", and the
        // picture number is "302010".
        f.s.clock.time = QDateTime(QDate(2011, 3, 5), QTime(10, 20, 30));
        // installExtensions registers the archive and preview openers on the context.
        // openStandaloneArchive and the entry window's button go through them.
        installExtensions(f.ctx, f.devices());
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("20110305", "000001", "önceki")).ok());
        // This page has another archive number. The grid leaves it out, which shows that the list
        // is filtered by today's archive number.
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("201103051", "000002", "başka belge")).ok());
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("20110305", "000003", "sonraki")).ok());
        QWidget owner;
        int activations = 0;
        // The host counts activations of its owner. Closing the archive window must activate the
        // owner exactly once.
        kv::ui::ChildWindows host(&owner, [&] { ++activations; });
        QWidget* opened = openStandaloneArchive(f.ctx, host, "2011");
        auto* w = f.ctx.windows().find<ArchiveWindow>("arsiv1");
        QVERIFY(w);
        QCOMPARE(opened, w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->parentWidget(), &owner);
        QCOMPARE(w->windowTitle(), QString("Belge Arşiv"));
        QCOMPARE(shownColumn(w, "DBGrid2"), (QStringList{"önceki", "sonraki"}));
        QCOMPARE(child<QTableView>(w, "DBGrid2")->model()->headerData(0, Qt::Horizontal).toString(), QString("Başlık / Konu"));
        QCOMPARE(child<QTableView>(w, "DBGrid2")->model()->headerData(1, Qt::Horizontal).toString(), QString("Cinsi"));
        // The page list has a third column, which is kept hidden.
        QVERIFY(child<QTableView>(w, "DBGrid2")->isColumnHidden(2));
        // Adding stays disabled until a picture has been scanned in or a file loaded.
        QVERIFY(!kv::test::buttonEnabled(w, "ekleBTN"));
        QVERIFY(!child<QWidget>(w, "Frame1")->isVisible());
        // The choice boxes hold their lists in stored order, none chosen.
        QCOMPARE(child<QComboBox>(w, "Text2")->count(), 4);
        QCOMPARE(child<QComboBox>(w, "Text2")->itemText(0), QString("GENEL"));
        QCOMPARE(child<QComboBox>(w, "Text2")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Text5")->count(), 3);
        // A page added now carries what the main window wrote: a standalone page of today's archive
        // number, in the period of the login, with the picture number of the time it opened.
        f.scanIn(w, pattern());
        child<QLineEdit>(w, "Text3")->setText("bugünkü");
        // Moving the clock does not change the stored picture number, "302010", because the number
        // was taken when the window opened.
        f.s.clock.time = f.s.clock.time.addSecs(4);
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        // A standalone page stores the kind "BAĞIMSIZ" and a sequence number of "0", with the
        // month and year of the login date.
        QCOMPARE(f.storedPages().last(), (QStringList{"BAĞIMSIZ", "20110305", "0", "03", "2011", "302010"}));
        QVERIFY(QFileInfo::exists(f.docsFile("20110305302010.jpg")));
        QCOMPARE(shownColumn(w, "DBGrid2"), (QStringList{"önceki", "sonraki", "bugünkü"}));
        w->close();
        // The activation may arrive through the event loop after the close, so the check retries
        // until it is seen.
        QTRY_COMPARE(activations, 1);
        QVERIFY(!f.ctx.windows().find("arsiv1"));
    }

    void openingFromAnEntryWindow_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("tur");
        QTest::newRow("incoming") << int(kv::core::Direction::Incoming) << "GELEN";
        // Each direction maps to the kind text stored in Tur.
        QTest::newRow("outgoing") << int(kv::core::Direction::Outgoing) << "GİDEN";
    }
    void openingFromAnEntryWindow()
    {
        QFETCH(int, direction);
        QFETCH(QString, tur);
        Fixture f;
        installExtensions(f.ctx, f.devices());
        const auto d = kv::core::Direction(direction);
        auto* entry = kv::registration::EntryWindow::preset(f.ctx, d, "AHMET", "2011");
        entry->show();
        child<QDateEdit>(entry, "ilk1s")->setDate(QDate(2011, 7, 3));
        // The sequence number 25, together with the entry date 2011-07-03, gives archive number
        // "2011070325".
        child<QLineEdit>(entry, "Text1")->setText("25");
        click(entry, "belgeyukleBTN");
        auto* w = f.ctx.windows().find<ArchiveWindow>("arsiv1");
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->parentWidget(), entry);
        // A page added now belongs to the document being registered: its direction, period, the month
        // and archive number the entry window derived (from the entry date and the sequence number)
        // as it handed them on.
        f.scanIn(w, pattern());
        child<QLineEdit>(w, "Text3")->setText("ilk sayfa");
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        // The archive number is the entry date followed by the sequence number. The picture number
        // "090514" comes from the fixture's clock at 14:05:09.
        QCOMPARE(f.storedPages(), (QList<QStringList>{{tur, "2011070325", "25", "07", "2011", "090514"}}));
        // Pending events are run first, so any activation of the entry window would already have
        // renewed its number if it were going to happen early.
        QCoreApplication::processEvents();
        QCOMPARE(child<QLineEdit>(entry, "Text1")->text(), QString("25")); // still in the archive window
        click(w, "MyButton1");
        // Back in the entry window, it is activated again: the number is proposed anew.
        QTRY_COMPARE(child<QLineEdit>(entry, "Text1")->text(), QString("1"));
    }

    void thePreviewIsOffered()
    {
        Fixture f;
        // Writes the image as archive number plus picture number plus ".jpg" under docs, the name
        // the preview looks for.
        QVERIFY(writePageImage(f.docs(), "2011070325", "090514", pattern(30, 20)).ok());
        installExtensions(f.ctx, f.devices());
        // The preview opener is set only by installExtensions. Before that, the function is empty
        // and converts to false.
        QVERIFY(bool(f.ctx.extensions().showPagePreview));
        QWidget owner;
        QWidget* opened = f.ctx.extensions().showPagePreview("2011070325", "090514", &owner);
        auto* w = f.ctx.windows().find<PreviewWindow>("arsiv2");
        QVERIFY(w);
        QCOMPARE(opened, w);
        QCOMPARE(w->parentWidget(), &owner);
        QVERIFY(!w->isVisible()); // the caller shows it
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme"));
        // The caller opens it modally through the context's child-window handling, which is what
        // makes it visible.
        f.ctx.children(&owner).openModal(w);
        QVERIFY(w->isVisible());
        // The page of the two numbers handed over.
        const QImage shown = child<ScrollPicture>(w, "ScrollPicture1")->Picture();
        // The read-back image may be in another pixel format, so it is converted before comparing
        // it with the pattern.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), pattern(30, 20));
        // In the preview, this object name belongs to the button that closes the window.
        click(w, "tryac");
        // The window is deleted later and not at once, so the lookup is retried until it is gone.
        QTRY_VERIFY(!f.ctx.windows().find("arsiv2"));
    }

    // --- Adding pages -----------------------------------------------------------------------

    void addingAPageStoresItsRowAndImage()
    {
        Fixture f;
        // A JPEG file, loaded through "Dosyadan Belge Yükle".
        const QString jpeg = QDir(f.t.dir.path()).filePath("sayfa.jpeg.jpg");
        QVERIFY(pattern().save(jpeg, "JPEG", 95));
        // Each file dialog takes one queued reply as the chosen path. An empty reply acts as a
        // cancel, as loadingPictureFiles shows.
        f.s.files.replies.enqueue(jpeg);
        ArchiveWindow* w = f.documentArchive();
        click(w, "evrac");
        QVERIFY(kv::test::buttonEnabled(w, "ekleBTN"));
        const QImage loaded = child<ScrollPicture>(w, "ScrollPicture1")->Picture().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(loaded.size(), QSize(64, 48));
        // Zooming does not change what is written.
        child<ScrollPicture>(w, "ScrollPicture1")->z_ZoomIn();
        fill(w, "Dilekçe");
        const QString file = f.docsFile("2011070325090514.jpg");
        f.prompter.watched = file;
        // docs does not exist before the first page, so a successful add has to create it.
        QVERIFY(!QFileInfo::exists(f.docs()));
        // The clock moves to 14:05:10. The first page still gets "090514", taken at opening, and
        // the number renewed after the success becomes "100514".
        f.s.clock.time = f.s.clock.time.addSecs(1);
        click(w, "ekleBTN");

        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), QString("Bilgi"));
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(f.prompter.shown.last().icon, MsgIcon::Information);
        QCOMPARE(f.prompter.fileExisted, QList<bool>{true}); // reported once the image is written
        // The row, every field as text.
        const auto rows = f.t->select({"SELECT Tur, ArsivNo, SiraNo, Ay, Yil, BaslikKonu, Cinsi, Kategori, LocDolap, "
                                       "LocDosya, LocRaf, DosyaSiraNo, Notlar, ResimNo FROM arsiv",
                                       {}});
        QCOMPARE(int(rows.size()), 1);
        const QVariantMap& r = rows.front();
        QCOMPARE(r.value("Tur").toString(), QString("GELEN"));
        QCOMPARE(r.value("ArsivNo").toString(), QString("2011070325"));
        QCOMPARE(r.value("SiraNo").toString(), QString("25"));
        QCOMPARE(r.value("Ay").toString(), QString("07"));
        QCOMPARE(r.value("Yil").toString(), QString("2011"));
        QCOMPARE(r.value("BaslikKonu").toString(), QString("Dilekçe"));
        QCOMPARE(r.value("Cinsi").toString(), child<QComboBox>(w, "Text1")->itemText(0));
        QCOMPARE(r.value("Kategori").toString(), QString("PERSONEL"));
        QCOMPARE(r.value("LocDolap").toString(), QString("DOLAP 1"));
        QCOMPARE(r.value("LocDosya").toString(), QString("DOSYA 3"));
        QCOMPARE(r.value("LocRaf").toString(), QString("4"));
        QCOMPARE(r.value("DosyaSiraNo").toString(), QString("12"));
        QCOMPARE(r.value("Notlar").toString(), QString("birinci\r\nikinci"));
        QCOMPARE(r.value("ResimNo").toString(), QString("090514"));
        // The image: a bitmap under the ".jpg" name, read back equal to the loaded picture.
        QCOMPARE(head(file), QByteArray("BM"));
        QCOMPARE(read(file), loaded);
        // The window after the page: cleared fields, the inputs and the picture kept, a new number.
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString());
        QCOMPARE(child<QComboBox>(w, "Text1")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Text2")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Text4")->currentText(), QString());
        QCOMPARE(child<QComboBox>(w, "Text5")->currentText(), QString());
        // After an add, the text boxes are reset to one blank rather than emptied. The choice
        // boxes are left with no entry chosen.
        QCOMPARE(child<QLineEdit>(w, "Text6")->text(), QString(" "));
        QCOMPARE(child<QLineEdit>(w, "Text7")->text(), QString(" "));
        QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text8")->text(), QString(" "));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture().convertToFormat(QImage::Format_RGB32), loaded);
        QCOMPARE(shownColumn(w, "DBGrid2"), QStringList{"Dilekçe"});

        // The same picture again, under the new picture number.
        child<QLineEdit>(w, "Text3")->setText(" ");
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(read(f.docsFile("2011070325100514.jpg")), loaded);
        // The opener's values are kept for every page; the picture number is the new one.
        QCOMPARE(f.storedPages().last(), (QStringList{"GELEN", "2011070325", "25", "07", "2011", "100514"}));
        QCOMPARE(shownColumn(w, "DBGrid2"), (QStringList{"Dilekçe", " "})); // a title of one blank is a title
    }

    void refusedPages_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("messageTitle");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty title") << "" << true << "Dikkat!!" << "Başlık / Konu Yazın";
        // The second row has a title but no picture. The window refuses it with its own message
        // instead of writing an empty image.
        QTest::newRow("no picture") << "Dilekçe" << false << "Dikkat!!"
                                    << "Eklenecek belge resmi yok. Önce belgeyi tarayın ya da dosyadan yükleyin.";
    }
    void refusedPages()
    {
        QFETCH(QString, title);
        QFETCH(bool, picture);
        QFETCH(QString, messageTitle);
        QFETCH(QString, message);
        Fixture f;
        ArchiveWindow* w = f.documentArchive();
        // Waiting for activation lets the focus check below see where the window put the focus.
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (picture)
            f.scanIn(w, pattern());
        else
            click(w, "evrac"); // the file dialog cancelled: " Ekle" enabled, no picture
        fill(w, title);
        // The clock moves five seconds, yet the later successful add still stores "090514". A
        // refused add does not use up the picture number.
        f.s.clock.time = f.s.clock.time.addSecs(5);
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), messageTitle);
        QCOMPARE(f.prompter.lastText(), message);
        QCOMPARE(f.prompter.shown.last().icon, MsgIcon::Warning);
        QCOMPARE(f.t.count("arsiv"), 0);
        // Neither the row nor the docs folder is written, and the fields are not cleared, as the
        // shelf box still holding "4" shows.
        QVERIFY(!QFileInfo::exists(f.docs()));
        QCOMPARE(child<QLineEdit>(w, "Text6")->text(), QString("4"));
        // On an empty title, the focus is put back in the title box.
        if (title.isEmpty())
            QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "Text3"));
        // The picture number stays: the page, once complete, is stored under it.
        if (title.isEmpty())
            child<QLineEdit>(w, "Text3")->setText("Dilekçe");
        else
            f.scanIn(w, pattern());
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(f.storedPages().last().last(), QString("090514"));
    }

    void duplicatePageWritesNothing()
    {
        Fixture f;
        // A record already holds the archive number and picture number that the window took when
        // it opened.
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070325", "090514", "var olan")).ok());
        ArchiveWindow* w = f.documentArchive();
        f.scanIn(w, pattern());
        fill(w, "yeni");
        // At 14:05:16 the number taken after the duplicate is "160514". The page later stores that
        // number.
        f.s.clock.time = f.s.clock.time.addSecs(7);
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), QString("Dikkat"));
        QCOMPARE(f.prompter.lastText(), QString("Bu kayıt Mevcut"));
        QCOMPARE(f.prompter.shown.last().icon, MsgIcon::Information);
        QCOMPARE(f.t.count("arsiv"), 1);
        // No image is written for a refused duplicate, and the typed title stays so the user can
        // try again.
        QVERIFY(!QFileInfo::exists(f.docsFile("2011070325090514.jpg")));
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString("yeni"));
        QCOMPARE(shownColumn(w, "DBGrid2").size(), 1);
        // The taken number is given up: the next try stores the page under a new one.
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(f.t.count("arsiv"), 2);
        QVERIFY(QFileInfo::exists(f.docsFile("2011070325160514.jpg")));
        QCOMPARE(f.storedPages().last().last(), QString("160514"));
    }

    void anExistingImageIsNeverReplaced()
    {
        Fixture f;
        // The image of a page deleted earlier stays in docs under the same name.
        QVERIFY(QDir().mkpath(f.docs()));
        const QString file = f.docsFile("2011070325090514.jpg");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // A file that is not a picture holds the name the new page would get. The check at the end
        // shows that its bytes are never overwritten.
        old.write("eski resim");
        old.close();
        ArchiveWindow* w = f.documentArchive();
        f.scanIn(w, pattern());
        fill(w, "yeni");
        // At 14:05:11 the number taken after the refusal is "110514".
        f.s.clock.time = f.s.clock.time.addSecs(2);
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), QString("Dikkat"));
        // The warning names the full path of the file that is in the way.
        QVERIFY(f.prompter.lastText().contains(file));
        QCOMPARE(f.t.count("arsiv"), 0);
        QCOMPARE(head(file, 100), QByteArray("eski resim"));
        // A new picture number lets the page be added now.
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(f.t.count("arsiv"), 1);
        QCOMPARE(read(f.docsFile("2011070325110514.jpg")), pattern());
        QCOMPARE(f.storedPages().last().last(), QString("110514"));
    }

    void aFailedWriteLeavesNoRow()
    {
        Fixture f;
        // docs cannot be made: a file stands in its place.
        QFile blocker(f.docs());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ArchiveWindow* w = f.documentArchive();
        f.scanIn(w, pattern());
        fill(w, "Dilekçe");
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), QString("Hata"));
        // The error ends with the notice that no page was added. The count and the grid below
        // confirm that no row was written either.
        QVERIFY(f.prompter.lastText().endsWith("Sayfa eklenmedi."));
        QCOMPARE(f.t.count("arsiv"), 0);
        QCOMPARE(shownColumn(w, "DBGrid2").size(), 0);
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString("Dilekçe"));
        // Once docs can be made, the page is stored under the same picture number.
        QVERIFY(QFile::remove(f.docs()));
        click(w, "ekleBTN");
        QCOMPARE(f.prompter.lastText(), QString("Belge Eklendi. "));
        QCOMPARE(f.storedPages().last().last(), QString("090514"));
        QVERIFY(QFileInfo::exists(f.docsFile("2011070325090514.jpg")));
    }

    void loadingPictureFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // empty: not a picture
        QTest::addColumn<bool>("shown");
        QTest::newRow("JPEG") << "a.jpg" << QByteArray("JPEG") << true;
        QTest::newRow("BMP") << "a.bmp" << QByteArray("BMP") << true;
        // A bitmap saved under a ".jpg" name still loads, so loading goes by the file's contents.
        QTest::newRow("bitmap under .jpg") << "b.jpg" << QByteArray("BMP") << true;
        // A file that is not a picture leaves the viewer as it was and raises no message.
        QTest::newRow("not a picture") << "c.jpg" << QByteArray() << false;
        // An empty reply stands for a cancelled file dialog.
        QTest::newRow("cancelled") << "" << QByteArray() << false;
    }
    void loadingPictureFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, shown);
        Fixture f;
        QString path;
        if (!name.isEmpty()) {
            path = QDir(f.t.dir.path()).filePath(name);
            if (format.isEmpty()) {
                QFile junk(path);
                QVERIFY(junk.open(QIODevice::WriteOnly));
                junk.write("bu bir resim değil");
            } else {
                QVERIFY(pattern(30, 20).save(path, format.constData(), 100));
            }
        }
        f.s.files.replies.enqueue(path);
        ArchiveWindow* w = f.documentArchive();
        const QImage before = pattern(5, 5);
        // The viewer is given a 5×5 picture first, so a load that shows nothing can be told apart
        // from one that replaced the picture.
        child<ScrollPicture>(w, "ScrollPicture1")->setPicture(before);
        click(w, "evrac");
        // Adding is enabled after the button in every case, even on a cancel or an unreadable
        // file. The add step then checks for a picture itself.
        QVERIFY(kv::test::buttonEnabled(w, "ekleBTN"));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture().size(), shown ? QSize(30, 20) : QSize(5, 5));
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void aScanShowsOrWarns()
    {
        Fixture f;
        ArchiveWindow* w = f.documentArchive();
        // An Ok scan replaces the viewer's picture with the scanned one.
        f.scanner->next = {ScanStatus::Ok, pattern(40, 40), {}};
        click(w, "tryac");
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture(), pattern(40, 40));
        // A jammed scan carries a detail text. It raises a warning and leaves the previous picture
        // in the viewer.
        f.scanner->next = {ScanStatus::Jammed, {}, "kağıt sıkıştı"};
        click(w, "tryac");
        QCOMPARE(f.prompter.lastTitle(), QString("TWAIN Acquire Failed."));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture(), pattern(40, 40));
        QCOMPARE(f.scanner->scans, 2);
        // The hourglass covers each scan and goes with it, whatever its outcome.
        QCOMPARE(f.scanner->cursors, (QList<int>{Qt::WaitCursor, Qt::WaitCursor}));
        QCOMPARE(overrideCursor(), -1);
    }

    // "Tarayıcı Seç": the scanners are looked up under the hourglass; the list is shown without it,
    // and the one chosen serves later scans. A cancel keeps the choice.
    void choosingTheScanner()
    {
        Fixture f;
        // Each device carries an id, a vendor, a model and a type. The choice list shows them as
        // vendor, model and the id in brackets.
        f.scanner->found = {{"test:0", "Noname", "birinci", "virtual device"},
                            {"test:1", "Noname", "ikinci", "virtual device"}};
        ArchiveWindow* w = f.documentArchive();
        QStringList offered;
        int cursorWhileShown = 0;
        // The hook runs while the dialog is open. It notes the cursor, collects the offered rows,
        // picks the second one and accepts.
        kv::test::whenTheScannerChoiceShows([&](ScannerSourceDialog* d) {
            cursorWhileShown = overrideCursor();
            auto* list = child<QListWidget>(d, "tarayicilar");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            d->accept();
        });
        click(w, "tarayiciBTN");
        QCOMPARE(offered, (QStringList{"Noname birinci (test:0)", "Noname ikinci (test:1)"}));
        // The accepted choice is kept as the scanner's source, by device id.
        QCOMPARE(f.scanner->source(), QString("test:1"));
        // Only the lookup ran, so exactly one cursor was noted, and it was the hourglass.
        QCOMPARE(f.scanner->cursors, QList<int>{Qt::WaitCursor});
        QCOMPARE(cursorWhileShown, -1);
        // Rejecting the dialog leaves the earlier choice, test:1, in place.
        kv::test::whenTheScannerChoiceShows([](ScannerSourceDialog* d) { d->reject(); });
        click(w, "tarayiciBTN");
        QCOMPARE(f.scanner->source(), QString("test:1"));
        QCOMPARE(overrideCursor(), -1);
    }

    // --- Deleting ---------------------------------------------------------------------------

    void deletingAPage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << 1;
        // On "No" both pages stay. On "Yes" only the double-clicked first page goes, leaving one.
        QTest::newRow("no") << int(MsgAnswer::No) << 2;
    }
    void deletingAPage()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        Fixture f;
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070325", "000001", "Dilekçe")).ok());
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070325", "000002", "Ek")).ok());
        // Only the first page has an image, so the check below shows that deleting its row leaves
        // the image file in docs.
        QVERIFY(writePageImage(f.docs(), "2011070325", "000001", pattern()).ok());
        ArchiveWindow* w = f.documentArchive();
        f.prompter.answers.enqueue(MsgAnswer(answer));
        auto* pages = child<QTableView>(w, "DBGrid2");
        const QModelIndex first = pages->model()->index(0, 0);
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(first).center());
        QTest::mouseDClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(first).center());
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.lastTitle(), QString("KAYIT SİL"));
        // The question names the page by its title and kind, joined by " / ", followed by the
        // confirmation line.
        QCOMPARE(f.prompter.lastText(), QString("Dilekçe / DİLEKÇE\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(f.prompter.shown.last().buttons, MsgButtons::YesNo);
        QCOMPARE(f.prompter.shown.last().icon, MsgIcon::Question);
        // The grid is reloaded after the answer, so it always matches the table's count.
        QCOMPARE(shownColumn(w, "DBGrid2").size(), left);
        QCOMPARE(f.t.count("arsiv"), left);
        // After a "Yes" the remaining page, "Ek", moves up to the first row.
        QCOMPARE(shownColumn(w, "DBGrid2").at(0), left == 1 ? QString("Ek") : QString("Dilekçe"));
        // The page's image stays.
        QVERIFY(QFileInfo::exists(f.docsFile("2011070325000001.jpg")));
        // Outside the rows nothing happens.
        const QPoint below(5, pages->viewport()->height() - 5);
        QVERIFY(!pages->indexAt(below).isValid());
        QTest::mouseDClick(pages->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.t.count("arsiv"), left);
    }

    void definitions()
    {
        Fixture f;
        ArchiveWindow* w = f.documentArchive();
        // This button shows the definitions panel, Frame1, with one tab each for categories,
        // cupboards and files.
        click(w, "tanimBTN");
        QVERIFY(child<QWidget>(w, "Frame1")->isVisible());
        QCOMPARE(child<QTabWidget>(w, "XTab1")->count(), 3);
        QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(0), QString("Evrak Kategorisi"));
        QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(1), QString("Dolap Kaydı"));
        QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(2), QString("Dosya Kaydı"));
        QCOMPARE(child<QTableView>(w, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(), QString("Evrak Kategorileri"));

        // Deleting a category removes it from its grid at once, not from the choice box.
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        doubleClickRow(child<QTableView>(w, "DBGrid1"), 1);
        QCOMPARE(f.prompter.lastText(), QString("PERSONEL\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(shownColumn(w, "DBGrid1"),
                 (QStringList{"GENEL", "MALİ İŞLER", "YAZIŞMALAR"}));
        // The category box is not refilled when an entry is deleted, so "PERSONEL" stays at index
        // 1 until the next activation.
        QCOMPARE(child<QComboBox>(w, "Text2")->findText("PERSONEL"), 1);
        f.prompter.answers.enqueue(MsgAnswer::No);
        // The files tab is brought up first, since doubleClickRow needs the grid visible.
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(2);
        doubleClickRow(child<QTableView>(w, "DBGrid4"), 0);
        QCOMPARE(f.prompter.lastText(), QString("DOSYA 1\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(shownColumn(w, "DBGrid4"), (QStringList{"DOSYA 1", "DOSYA 2", "DOSYA 3"}));

        // "EKLE" adds the typed name, upper-cased the Turkish way, and its choice box offers it at
        // once, keeping the entry already chosen.
        child<QComboBox>(w, "Text4")->setCurrentIndex(1);
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(1);
        // Lower-case text is typed on purpose. Turkish upper-casing turns "i" into "İ", so "arşiv
        // dolabı" becomes "ARŞİV DOLABI".
        child<kv::ui::TurkishUpperEdit>(w, "dolapText")->setText("arşiv dolabı");
        click(w, "dolapEkle");
        QCOMPARE(shownColumn(w, "DBGrid3"),
                 (QStringList{"DOLAP 1", "DOLAP 2", "ARŞİV DOLABI"}));
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "dolapText")->text(), QString());
        QCOMPARE(child<QComboBox>(w, "Text4")->findText("ARŞİV DOLABI"), 2);
        QCOMPARE(child<QComboBox>(w, "Text4")->currentText(), QString("DOLAP 2"));
        QCOMPARE(child<QComboBox>(w, "Text2")->findText("PERSONEL"), 1); // the other boxes as they were
        // This is upper-cased to "DOLAP 1", which already exists. It raises one "exists" box and
        // adds nothing.
        child<kv::ui::TurkishUpperEdit>(w, "dolapText")->setText("dolap 1");
        const int before = f.prompter.shown.size();
        click(w, "dolapEkle");
        QCOMPARE(f.prompter.shown.size(), before + 1);
        QCOMPARE(f.prompter.lastText(), QString("Bu kayıt Mevcut"));
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(0);
        // An empty category name is refused with a warning. The category table keeps its three
        // rows, four before the deletion above.
        child<kv::ui::TurkishUpperEdit>(w, "katText")->clear();
        click(w, "katEkle");
        QCOMPARE(f.prompter.lastTitle(), QString("Dikkat!!"));
        QCOMPARE(f.t.count("arsiv_kat"), 3);

        click(w, "tanimKapat");
        QVERIFY(!child<QWidget>(w, "Frame1")->isVisible());
        // The next activation (the window shown again) offers the lists as they are now.
        w->hide();
        w->show();
        QCOMPARE(child<QComboBox>(w, "Text2")->findText("PERSONEL"), -1);
        QCOMPARE(child<QComboBox>(w, "Text4")->findText("ARŞİV DOLABI"), 2);
    }

    // --- Keys and size ----------------------------------------------------------------------

    // No box goes unnamed; the password box tells its name, never the password.
    void boxesNamedForScreenReaders()
    {
        Fixture f;
        ArchiveWindow* a = f.documentArchive();
        QCOMPARE(kv::test::unnamedBoxes(a), QStringList());
        // The stored mail password is loaded into the password box when the preview opens.
        QVERIFY(kv::data::setSetting(*f.t, "mailsifre", "gizli").ok());
        PreviewWindow* p = f.preview("1", "1");
        QCOMPARE(child<QLineEdit>(p, "xpText11")->text(), QString("gizli"));
        QCOMPARE(kv::test::unnamedBoxes(p), QStringList());
        QVERIFY(!kv::test::accessibleName(child<QLineEdit>(p, "xpText11")).isEmpty());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child<QLineEdit>(p, "xpText11"));
        // Screen readers get the box's name, but its value must not give out the password text.
        QVERIFY(!iface->text(QAccessible::Value).contains("gizli"));
    }

    // A box with a caption beside it is named by the caption as it reads, colon included; one
    // without a caption by a name of its own.
    void boxesAreNamedAsLabelled_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        // Each box's object name is paired with the caption that should name it.
        const QList<std::pair<const char*, const char*>> archive{
            {"Text1", "Evrak Cinsi :"},
            {"Text2", "Evrak Kategorisi :"},
            {"Text3", "Başlık / Konu :"},
            {"Text4", "Saklandığı Dolap :"},
            {"Text5", "Saklandığı Dosya :"},
            {"Text6", "Dolap Raf No :"},
            {"Text7", "Dosya Sıra No :"},
            {"Text8", "Notlar :"},
        };
        for (const auto& [box, name] : archive)
            QTest::addRow("archive %s", box) << "archive" << box << name;
        const QList<std::pair<const char*, const char*>> preview{
            {"xpText9", "Evrak Türü :"},
            {"xpText1", "Evrak Cinsi :"},
            {"xpText2", "Evrak Kategorisi :"},
            {"xpText3", "Başlık / Konu :"},
            {"xpText4", "Saklandığı Dolap :"},
            {"xpText5", "Saklandığı Dosya :"},
            {"xpText6", "Dolap Raf No :"},
            {"xpText7", "Dosya Sıra No :"},
            {"xpText8", "Notlar :"},
            {"Text2", "Kime :"},
            {"Text3", "Konu :"},
            {"Text1", "Mesaj Metni :"},
            {"Text4", "Gönderilecek dosya"},
            {"xpText13", "E-posta sunucusu"},
            {"xpText10", "Bağlantı noktası"},
            {"xpText12", "E-posta hesabı"},
            {"xpText11", "Şifre"},
        };
        for (const auto& [box, name] : preview)
            QTest::addRow("preview %s", box) << "preview" << box << name;
        const QString list = "tarayicilar";
        QTest::newRow("scanner list") << "scanners" << list << "Tarayıcılar :";
        // With no scanner found, the list is named by the text the dialog shows in its place.
        QTest::newRow("scanner list, none found") << "no scanners" << list << "Tarayıcı bulunamadı.";
    }
    void boxesAreNamedAsLabelled()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, name);
        Fixture f;
        QWidget* w = nullptr;
        // The scanner dialog has no parent, so this owner deletes it when the test ends. The other
        // two windows are closed by the fixture.
        std::unique_ptr<ScannerSourceDialog> dialog;
        if (window == "archive") {
            w = f.documentArchive();
        } else if (window == "preview") {
            w = f.preview("1", "1");
        } else {
            QList<ScanDevice> found;
            if (window == "scanners")
                found = {{"test:0", "Noname", "frontend-tester", "virtual device"}};
            dialog = std::make_unique<ScannerSourceDialog>(found, QString(), nullptr);
            dialog->show();
            w = dialog.get();
        }
        QCOMPARE(kv::test::accessibleName(child<QWidget>(w, box)), name);
    }

    void enterMovesToTheNextControl_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("kind to category") << "Text1" << "Text2";
        QTest::newRow("title to cupboard") << "Text3" << "Text4";
        QTest::newRow("shelf to position") << "Text6" << "Text7";
        QTest::newRow("notes to the buttons") << "Text8" << "tanimBTN";
    }
    void enterMovesToTheNextControl()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f;
        ArchiveWindow* w = f.documentArchive();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* start = w->findChild<QWidget*>(from);
        start->setFocus();
        // Return moves the focus the way Tab would, including out of the multi-line notes box.
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text8")->text(), QString(" ")); // Enter wrote nothing into the notes
        // Esc does not close the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
    }

    // The layout follows the window's outer size, title bar and borders included (twips).
    void resizeRule()
    {
        Fixture f;
        ArchiveWindow* w = f.documentArchive();
        using kv::ui::px;
        // The window manager may apply a resize later, so the size is polled.
        w->resize(1200, 800);
        QTRY_COMPARE(w->size(), QSize(1200, 800));
        // frameGeometry includes the title bar and borders, and the layout rule works from that
        // outer size in twips: pixels times kTwipsPerPixel.
        const int W = w->frameGeometry().width() * kv::ui::kTwipsPerPixel;
        int H = w->frameGeometry().height() * kv::ui::kTwipsPerPixel;
        // The size must be large enough that every derived size below stays positive. For example,
        // W = 18000 gives a viewer px(12800) wide.
        QVERIFY(W >= 18000 && H >= 12000);
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->size(), QSize(px(W - 5200), px(H - 1500)));
        QCOMPARE(child<QWidget>(w, "belgeFRM")->size(), QSize(px(W - 5100), px(H - 600)));
        QCOMPARE(child<QWidget>(w, "belgeStrip")->width(), px(W - 5100));
        QCOMPARE(child<QWidget>(w, "eklenenFRM")->height(), px(H - 6350));
        QCOMPARE(child<QTableView>(w, "DBGrid2")->height(), px(H - 6750));
        // Below 6750 twips of height the page list keeps its last height; the rest follow. (The
        // window's smallest size is set aside to reach the rule itself.)
        const int listHeight = px(H - 6750);
        w->setMinimumSize(0, 0);
        w->resize(1200, 430);
        QTRY_COMPARE(w->size(), QSize(1200, 430));
        H = w->frameGeometry().height() * kv::ui::kTwipsPerPixel;
        // Between 6350 and 6750 twips of height, the file frame's size is still positive but the
        // list's, H - 6750, would not be. That is exactly the case where the list keeps its old
        // height. On failure, the message prints H.
        QVERIFY2(H > 6350 && H < 6750, qPrintable(QString::number(H)));
        QCOMPARE(child<QTableView>(w, "DBGrid2")->height(), listHeight);
        QCOMPARE(child<QWidget>(w, "eklenenFRM")->height(), px(H - 6350));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->height(), px(H - 1500));
    }

    // --- Page preview -----------------------------------------------------------------------

    void previewShowsThePage()
    {
        Fixture f;
        QVERIFY(writePageImage(f.docs(), "2011070325", "090514", pattern(80, 60)).ok());
        PreviewWindow* w = f.preview("2011070325", "090514");
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme"));
        // The preview is built without a window close button.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture().convertToFormat(QImage::Format_RGB32), pattern(80, 60));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->BackColor(), 0xF8E1C2u);
        // Shown at its own size, centred.
        QCOMPARE(child<QWidget>(w, "PicScroll")->size(), QSize(80, 60));
        QVERIFY(!child<QWidget>(w, "AyrintiFRM")->isVisible());
        QVERIFY(!child<QWidget>(w, "mailFRM")->isVisible());
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // An image that is missing, or a name that is no file (a pipe would keep a reader waiting for
    // a writer), shows no picture and no message; the details still come from the record.
    void previewOfAMissingImage_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("missing") << false;
        QTest::newRow("a pipe under the name") << true;
    }
    void previewOfAMissingImage()
    {
        QFETCH(bool, pipe);
        Fixture f;
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070325", "090514", "Dilekçe")).ok());
        if (pipe) {
            QVERIFY(QDir().mkpath(f.docs()));
            // mkfifo makes a named pipe, readable only by its owner, under the image's name.
            // Opening it to read would block until a writer came, so the preview must not open it.
            QVERIFY(::mkfifo(QFile::encodeName(f.docsFile("2011070325090514.jpg")).constData(), 0600) == 0);
        }
        PreviewWindow* w = f.preview("2011070325", "090514");
        QVERIFY(child<ScrollPicture>(w, "ScrollPicture1")->Picture().isNull());
        // This button opens the details panel, which fills its boxes from the page's record.
        click(w, "TvButton5");
        QCOMPARE(child<QLineEdit>(w, "xpText3")->text(), QString("Dilekçe"));
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void previewWithAnEmptyPictureNumber()
    {
        Fixture f;
        // With picture number "1" the file is "20110703251.jpg". Renaming it to "2011070325.jpg"
        // gives the name that an empty picture number builds.
        QVERIFY(writePageImage(f.docs(), "2011070325", "1", pattern(10, 10)).ok());
        QVERIFY(QFile::rename(f.docsFile("20110703251.jpg"), f.docsFile("2011070325.jpg")));
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070325", "", "numarasız")).ok());
        PreviewWindow* w = f.preview("2011070325", "");
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture().size(), QSize(10, 10));
        click(w, "TvButton5");
        QCOMPARE(child<QLineEdit>(w, "xpText3")->text(), QString("numarasız"));
    }

    void previewRefusesNamesOutsideDocs()
    {
        Fixture f;
        // A picture beside the database, which a name with ".." would reach.
        QVERIFY(pattern(10, 10).save(QDir(f.t.dir.path()).filePath("gizli.jpg"), "BMP"));
        PreviewWindow* w = f.preview("../gizli", "");
        QVERIFY(child<ScrollPicture>(w, "ScrollPicture1")->Picture().isNull());
        // Nor is it offered for mail.
        click(w, "TvButton3");
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), QString());
    }

    void detailsAreThoseOfTheShownPage()
    {
        Fixture f;
        // Two pages made at the same time of day under two archive numbers.
        QVERIFY(kv::data::appendArchivePage(*f.t, storedPage("2011070324", "090514", "başka belge")).ok());
        kv::data::ArchivePage shown = storedPage("2011070325", "090514", "gösterilen belge");
        shown.Tur = "GİDEN";
        QVERIFY(kv::data::appendArchivePage(*f.t, shown).ok());
        PreviewWindow* w = f.preview("2011070325", "090514");
        click(w, "TvButton5");
        QVERIFY(child<QWidget>(w, "AyrintiFRM")->isVisible());
        QStringList got;
        for (const char* name : {"xpText9", "xpText1", "xpText2", "xpText3", "xpText4", "xpText5", "xpText6", "xpText7"})
            got << child<QLineEdit>(w, name)->text();
        got << child<QPlainTextEdit>(w, "xpText8")->toPlainText();
        QCOMPARE(got, (QStringList{"GİDEN", "DİLEKÇE", "GENEL", "gösterilen belge", "DOLAP 1", "DOSYA 3", "4", "12",
                                   "not satırı\nikinci"}));
        QVERIFY(child<QLineEdit>(w, "xpText3")->isReadOnly());
        // While the details panel is open, the mail button and TvButton9 are disabled. Closing the
        // panel enables them again.
        QVERIFY(!kv::test::buttonEnabled(w, "TvButton3"));
        QVERIFY(!kv::test::buttonEnabled(w, "TvButton9"));
        click(w, "MyButton1");
        QVERIFY(!child<QWidget>(w, "AyrintiFRM")->isVisible());
        QVERIFY(kv::test::buttonEnabled(w, "TvButton3"));
        QVERIFY(kv::test::buttonEnabled(w, "TvButton9"));
        // A page without a record shows empty boxes.
        QCOMPARE(PreviewWindow::prepare(f.ctx, f.devices(), "2011070399", "090514", nullptr), w);
        click(w, "TvButton5");
        QCOMPARE(child<QLineEdit>(w, "xpText3")->text(), QString());
    }

    void previewResizeRule()
    {
        Fixture f;
        PreviewWindow* w = f.preview("1", "1");
        using kv::ui::px;
        // px converts twips to pixels. The viewer is 150 twips narrower and 1000 twips shorter
        // than the window.
        w->resize(px(15000), px(9000));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->size(), QSize(px(15000 - 150), px(9000 - 1000)));
        QCOMPARE(child<QWidget>(w, "TvButton2")->width(), px(15000));
        // Too small on both sides: the viewer keeps its last size.
        w->resize(px(120), px(900));
        QCOMPARE(w->size(), QSize(px(120), px(900)));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->size(), QSize(px(15000 - 150), px(9000 - 1000)));
    }

    // --- Mail panel -------------------------------------------------------------------------

    void mailPanel()
    {
        Fixture f;
        // The mail settings are read from these keys when the preview opens.
        QVERIFY(kv::data::setSetting(*f.t, "mailsunucu", "smtp.kurum.gov.tr").ok());
        QVERIFY(kv::data::setSetting(*f.t, "mailport", "587").ok());
        QVERIFY(kv::data::setSetting(*f.t, "mailadres", "arsiv@kurum.gov.tr").ok());
        QVERIFY(kv::data::setSetting(*f.t, "mailsifre", "satırdaki şifre").ok());
        QVERIFY(writePageImage(f.docs(), "2011070325", "090514", pattern()).ok());
        PreviewWindow* w = f.preview("2011070325", "090514");
        QCOMPARE(child<QLineEdit>(w, "xpText13")->text(), QString("smtp.kurum.gov.tr"));
        QCOMPARE(child<QLineEdit>(w, "xpText10")->text(), QString("587"));
        QCOMPARE(child<QLineEdit>(w, "xpText12")->text(), QString("arsiv@kurum.gov.tr"));
        QCOMPARE(child<QLineEdit>(w, "xpText11")->echoMode(), QLineEdit::Password);
        // The attachment box starts ticked, so the page is sent along unless the user unticks it.
        QVERIFY(child<QCheckBox>(w, "ch1")->isChecked());
        QCOMPARE(child<QCheckBox>(w, "ch1")->text(), QString("Dosya göndermek istiyorum"));

        // Opening the mail panel disables the details button and TvButton9 while it is open.
        click(w, "TvButton3");
        QVERIFY(child<QWidget>(w, "mailFRM")->isVisible());
        QVERIFY(!kv::test::buttonEnabled(w, "TvButton5"));
        QVERIFY(!kv::test::buttonEnabled(w, "TvButton9"));
        const QString page = f.docsFile("2011070325090514.jpg");
        // The attachment path defaults to the shown page's image under docs.
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), page);

        // An empty subject: the warning, nothing sent, the boxes keep their text.
        child<QLineEdit>(w, "Text2")->setText("alici@ornek.com.tr");
        child<QPlainTextEdit>(w, "Text1")->setPlainText("Ekte.");
        // This send is refused before it starts, so the button never goes disabled and the wait
        // ends at once.
        QVERIFY(clickSend(w));
        QCOMPARE(f.prompter.lastTitle(), QString("Uyarı"));
        QCOMPARE(f.prompter.lastText(), QString("Mesaj gönderilecek kişinin mail adresi, konu ve mesaj metni boş bırakılamaz!"));
        QCOMPARE(f.prompter.shown.last().buttons, MsgButtons::Ok);
        QVERIFY(f.mailer->messages.isEmpty());
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("alici@ornek.com.tr"));
        // After the warning, the panel is closed and the details button is enabled again, but the
        // typed text stays.
        QVERIFY(!child<QWidget>(w, "mailFRM")->isVisible());
        QVERIFY(kv::test::buttonEnabled(w, "TvButton5"));

        // Sent: the account's address as sender, the page attached, the notice in the caption.
        click(w, "TvButton3");
        child<QLineEdit>(w, "Text3")->setText("Evrak: İşlem");
        QVERIFY(clickSend(w));
        QCOMPARE(f.mailer->messages.size(), 1);
        const MailMessage& m = f.mailer->messages.last();
        // The sender is the account address from the settings, which is also the login user.
        QCOMPARE(m.from, QString("arsiv@kurum.gov.tr"));
        QCOMPARE(m.to, QString("alici@ornek.com.tr"));
        QCOMPARE(m.subject, QString("Evrak: İşlem"));
        QCOMPARE(m.htmlBody, QString("Ekte."));
        QCOMPARE(m.organization, QString("Mail Organtion"));
        QCOMPARE(m.replyTo, QString("-"));
        QCOMPARE(m.attachmentPath, std::optional<QString>(page));
        const MailAccount& a = f.mailer->accounts.last();
        QCOMPARE(a.server, QString("smtp.kurum.gov.tr"));
        QCOMPARE(a.port, QString("587"));
        QCOMPARE(a.user, QString("arsiv@kurum.gov.tr"));
        QCOMPARE(a.password, QString("satırdaki şifre"));
        // The success notice is appended to the caption after four blanks.
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme    [ E-POSTA GÖNDERİLDİ.. ]"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("alici@ornek.com.tr")); // kept after sending

        // Unticked: nothing attached although the path box shows a path.
        click(w, "TvButton3");
        child<QCheckBox>(w, "ch1")->setChecked(false);
        QVERIFY(clickSend(w));
        QCOMPARE(f.mailer->messages.size(), 2);
        // With the box unticked, no attachment is sent even though the path box still holds a
        // path.
        QVERIFY(!f.mailer->messages.last().attachmentPath.has_value());

        // "Gözat" chooses another file; a cancel keeps it.
        click(w, "TvButton3");
        f.s.files.replies.enqueue("/tmp/diger.pdf");
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), QString("/tmp/diger.pdf"));
        // An empty reply is a cancelled dialog, which leaves the path chosen before.
        f.s.files.replies.enqueue(QString());
        child<QPushButton>(w, "Command1")->click();
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), QString("/tmp/diger.pdf"));
        // The file chosen is the one attached.
        child<QCheckBox>(w, "ch1")->setChecked(true);
        child<QLineEdit>(w, "Text3")->setText("Evrak: İşlem");
        QVERIFY(clickSend(w));
        QCOMPARE(f.mailer->messages.last().attachmentPath, std::optional<QString>("/tmp/diger.pdf"));
        click(w, "TvButton3");
        // Unticking just before closing shows that the panel's close button leaves the tick as the
        // user set it.
        child<QCheckBox>(w, "ch1")->setChecked(false);
        // " Kapat" of the panel empties its boxes; the tick stays as it was.
        click(w, "TvButton7");
        QCOMPARE(child<QPlainTextEdit>(w, "Text1")->toPlainText() + child<QLineEdit>(w, "Text2")->text() +
                     child<QLineEdit>(w, "Text3")->text() + child<QLineEdit>(w, "Text4")->text(),
                 QString());
        QVERIFY(!child<QCheckBox>(w, "ch1")->isChecked());
        QVERIFY(kv::test::buttonEnabled(w, "TvButton9"));
    }

    void mailRefusals_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty recipient") << "" << "Konu" << "Metin" << false;
        QTest::newRow("empty message") << "a@b.c" << "Konu" << "" << false;
        // One blank in each field counts as filled, so this message is sent.
        QTest::newRow("blank counts as filled") << " " << " " << " " << true;
        // A CR or LF in the recipient or in the subject is refused with the same warning as an
        // empty field.
        QTest::newRow("line break in the recipient") << "a@b.c\nRCPT TO:<x@y.z>" << "Konu" << "Metin" << false;
        QTest::newRow("line break in the subject") << "a@b.c" << "Konu\r\nBcc: x@y.z" << "Metin" << false;
    }
    void mailRefusals()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, sent);
        Fixture f;
        PreviewWindow* w = f.preview("2011070325", "090514");
        click(w, "TvButton3");
        child<QLineEdit>(w, "Text2")->setText(to);
        child<QLineEdit>(w, "Text3")->setText(subject);
        child<QPlainTextEdit>(w, "Text1")->setPlainText(body);
        QVERIFY(clickSend(w));
        // A refused message reaches the mailer zero times and raises exactly one warning. A sent
        // one raises no box at all.
        QCOMPARE(f.mailer->messages.size(), sent ? 1 : 0);
        QCOMPARE(f.prompter.shown.size(), sent ? 0 : 1);
        if (!sent)
            QCOMPARE(f.prompter.lastTitle(), QString("Uyarı"));
    }

    void mailPasswordFromTheSecretStore_data()
    {
        QTest::addColumn<int>("slot"); // 0 empty, 1 answers nothing, 2 answers a password
        QTest::addColumn<QString>("used");
        QTest::newRow("no store") << 0 << "satırdaki";
        QTest::newRow("store has none") << 1 << "satırdaki";
        QTest::newRow("store answers") << 2 << "kasadaki";
    }
    void mailPasswordFromTheSecretStore()
    {
        QFETCH(int, slot);
        QFETCH(QString, used);
        Fixture f;
        QVERIFY(kv::data::setSetting(*f.t, "mailsifre", "satırdaki").ok());
        // A store that answers with nothing leaves the password taken from the settings.
        if (slot == 1)
            f.ctx.extensions().mailPassword = [] { return std::optional<QString>(); };
        // A store that answers takes the place of the settings value.
        if (slot == 2)
            f.ctx.extensions().mailPassword = [] { return std::optional<QString>("kasadaki"); };
        PreviewWindow* w = f.preview("1", "1");
        // The box holds whichever password will be used. The lengths tell them apart: "satırdaki"
        // is 9 characters and "kasadaki" is 8.
        QCOMPARE(child<QLineEdit>(w, "xpText11")->text().size(), used.size());
        click(w, "TvButton3");
        child<QLineEdit>(w, "Text2")->setText("a@b.c");
        child<QLineEdit>(w, "Text3")->setText("k");
        child<QPlainTextEdit>(w, "Text1")->setPlainText("m");
        QVERIFY(clickSend(w));
        QCOMPARE(f.mailer->accounts.last().password, used);
    }

    void aFailedSendIsReported_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("part");
        QTest::newRow("wrong password") << int(MailStatus::AuthFailed) << "şifresini kabul etmedi";
        // A connection failure names the server and port taken from the settings, joined by " : ".
        QTest::newRow("dead server") << int(MailStatus::ConnectFailed) << "bağlanılamadı (smtp.kurum.gov.tr : 587)";
        QTest::newRow("certificate") << int(MailStatus::TlsFailed) << "güvenli bağlantı kurulamadı";
        QTest::newRow("timeout") << int(MailStatus::TimedOut) << "zamanında yanıt vermedi";
    }
    void aFailedSendIsReported()
    {
        QFETCH(int, status);
        QFETCH(QString, part);
        Fixture f;
        QVERIFY(kv::data::setSetting(*f.t, "mailsunucu", "smtp.kurum.gov.tr").ok());
        QVERIFY(kv::data::setSetting(*f.t, "mailport", "587").ok());
        // Every failure carries the same detail text, and only the status decides the message
        // part.
        f.mailer->answer = {MailStatus(status), "sunucunun yanıtı"};
        PreviewWindow* w = f.preview("1", "1");
        click(w, "TvButton3");
        child<QLineEdit>(w, "Text2")->setText("a@b.c");
        child<QLineEdit>(w, "Text3")->setText("k");
        child<QPlainTextEdit>(w, "Text1")->setPlainText("m");
        QVERIFY(clickSend(w));
        QCOMPARE(f.prompter.lastTitle(), QString("Hata"));
        QVERIFY2(f.prompter.lastText().contains(part), qPrintable(f.prompter.lastText()));
        QVERIFY(f.prompter.lastText().startsWith("E-posta gönderilemedi."));
        // A failed send leaves the caption without the success notice and keeps the recipient for
        // another try.
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QString("a@b.c"));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test. Each slot ending
// in _data supplies the rows for the test of the same name.
QTEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"

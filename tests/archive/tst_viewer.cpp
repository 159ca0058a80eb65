// The picture viewer: centring, the zoom table, best fit and stretch, panning by dragging, the
// hand cursors and what it draws.
#include "archive/scrollpicture.h"
#include "propertybag.h"
#include "rounding.h"
#include "support/child.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using kv::archive::ScrollPicture;
using kv::test::child;

namespace {

QImage solid(int w, int h, QColor c = Qt::darkGreen)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Left half red, right half blue.
QImage halves(int w, int h)
{
    // Fills blue, then paints the left w / 2 columns red, so for an odd width the red half is one
    // column narrower; tests sample at a quarter and three quarters of the width to stay clear of
    // the seam.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    return img;
}

// A fixture that parents the control to a shown host widget, so the control is laid out, can be
// grabbed, and is deleted along with the fixture.
struct Viewer {
    QWidget host;
    ScrollPicture* v;
    explicit Viewer(int w, int h)
    {
        host.resize(w + 40, h + 40);
        v = new ScrollPicture(&host);
        v->setGeometry(0, 0, w, h);
        host.show();
    }
    // Geometry of the "PicScroll" child, relative to the control: its top-left is where the
    // picture stands and its size is the picture's drawn size.
    QRect shown() const { return child<QWidget>(v, "PicScroll")->geometry(); }
    // How far the picture is moved left and up to show its part in the control.
    QPoint offset() const { return -shown().topLeft(); }
    Qt::CursorShape cursor() const { return child<QWidget>(v, "PicScroll")->cursor().shape(); }
};

// Maps the global point into the target's coordinates and delivers the event synchronously, so its
// effect can be checked as soon as this returns; `button` is the button that changed, and
// `buttons` is the state after the event.
void send(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent e(type, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Presses `button` at `from`, moves by `by` in one step with `held` buttons, and releases.
void drag(ScrollPicture* v, QPoint by, Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons held = Qt::LeftButton)
{
    // The start point is taken once, in global coordinates, before anything moves; the surface
    // moves while panning, so the move then lands exactly `by` away from the press.
    QWidget* s = child<QWidget>(v, "PicScroll");
    const QPoint from = s->mapToGlobal(QPoint(5, 5));
    send(s, QEvent::MouseButtonPress, from, button, button);
    send(s, QEvent::MouseMove, from + by, Qt::NoButton, held);
    send(s, QEvent::MouseButtonRelease, from + by, button, Qt::NoButton);
}

void run(ScrollPicture* v, const QString& commands)
{
    // SkipEmptyParts makes an empty command string run nothing. QFAIL records the failure and
    // returns from run only, not from the calling test.
    for (const QString& c : commands.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (c == "in")
            v->z_ZoomIn();
        else if (c == "out")
            v->z_ZoomOut();
        else if (c == "fit")
            v->BestFit();
        else if (c == "stretch")
            v->z_Stretch();
        else if (c == "prev")
            v->z_ZoomPrevious();
        else if (c == "actual")
            v->z_ZoomActualPixels();
        else
            QFAIL(qPrintable("unknown command " + c));
    }
}

// Notes the program's cursor every time the shown surface appears: the shape of the override
// cursor, -1 for none.
class CursorAtShow : public QObject {
public:
    // One entry per Show event of the watched widget, in order of arrival.
    QList<int> shapes;

protected:
    // Only observes: returning false lets every event go on to the surface.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            const QCursor* c = QApplication::overrideCursor();
            shapes << (c ? int(c->shape()) : -1);
        }
        return false;
    }
};

} // namespace

class TestViewer : public QObject {
    Q_OBJECT
private slots:
    // With no picture, every command leaves the surface covering the control at 100 percent with
    // the arrow cursor, and a drag neither pans nor emits MouseMove.
    void withoutPictureNothingMoves()
    {
        Viewer f(300, 200);
        run(f.v, "in in fit stretch out actual prev");
        QCOMPARE(f.shown(), QRect(0, 0, 300, 200));
        QCOMPARE(f.v->ZoomPercent(), 100);
        QCOMPARE(f.cursor(), Qt::ArrowCursor);
        QSignalSpy moved(f.v, &ScrollPicture::MouseMove);
        drag(f.v, {30, 30});
        QCOMPARE(f.shown(), QRect(0, 0, 300, 200));
        QCOMPARE(moved.count(), 0);
        // The surface covers the control in the back colour.
        const QImage shot = f.v->grab().toImage();
        QCOMPARE(shot.pixelColor(150, 100), kv::kit::oleToColor(ScrollPicture::kDefaultBackColor));
    }

    // The picture stands at minus half of what it is larger than the control (the excess), halves
    // rounded to even.
    void centring_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("at");
        // Excess 5 gives 2.5, which rounds to the even 2, so x is -2; excess 7 gives 3.5, which
        // rounds to 4.
        QTest::newRow("odd 5") << QSize(105, 100) << QPoint(-2, 0);
        QTest::newRow("odd 7") << QSize(107, 100) << QPoint(-4, 0);
        // Excess -5 gives -2.5, which rounds to -2, so the picture stands 2 pixels in from the
        // left.
        QTest::newRow("smaller, odd -5") << QSize(95, 100) << QPoint(2, 0);
        // Heights: excess 61 gives 30.5, which rounds to 30.
        QTest::newRow("both larger") << QSize(140, 161) << QPoint(-20, -30);
        // A picture smaller than the control is centred inside it: (100 - 10) / 2 = 45 and (100 -
        // 20) / 2 = 40.
        QTest::newRow("much smaller") << QSize(10, 20) << QPoint(45, 40);
    }
    void centring()
    {
        QFETCH(QSize, picture);
        QFETCH(QPoint, at);
        Viewer f(100, 100);
        f.v->setPicture(solid(picture.width(), picture.height()));
        QCOMPARE(f.shown(), QRect(at, picture));
        // A host resize centres again.
        f.v->resize(80, 100);
        // Only the width changes, so y keeps its value; for 105 wide the excess is 25, 12.5 rounds
        // to 12, and x becomes -12.
        QCOMPARE(f.shown().topLeft(), QPoint(kv::kit::roundHalfEvenInt((picture.width() - 80) / 2.0) * -1, at.y()));
    }

    void zoomSteps_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("percent");
        // The rows pin down the zoom table: in steps 125, 150, 175, 200 and stops there; out steps
        // 90, 80, and so on down by ten to 10, then 5, and stops.
        const QSize p(1000, 800);
        QTest::newRow("one step in") << p << "in" << QSize(1250, 1000) << 125;
        QTest::newRow("to 200") << p << "in in in in" << QSize(2000, 1600) << 200;
        QTest::newRow("200 is the top") << p << "in in in in in in" << QSize(2000, 1600) << 200;
        QTest::newRow("one step out") << p << "out" << QSize(900, 720) << 90;
        QTest::newRow("5 is the bottom") << p << QString("out ").repeated(12) << QSize(50, 40) << 5;
        QTest::newRow("back to actual") << p << "in in out out" << QSize(1000, 800) << 100;
        QTest::newRow("actual pixels") << p << "in in in actual" << QSize(1000, 800) << 100;
        // Nine steps out reach 10 percent: 100.5 rounds to the even 100.
        QTest::newRow("10 percent of 1005 rounds to even") << QSize(1005, 1005) << QString("out ").repeated(9)
                                                           << QSize(100, 100) << 10;
        // Seven steps out reach 30 percent: 301.5 rounds to the even 302.
        QTest::newRow("30 percent of 1005 rounds to even") << QSize(1005, 1005) << QString("out ").repeated(7)
                                                           << QSize(302, 302) << 30;
        // Best fit leaves the reported percent at 125, and prev draws the picture again at that
        // percent.
        QTest::newRow("previous after best fit") << p << "in fit prev" << QSize(1250, 1000) << 125;
        // Stretch fills the whole 500x500 control regardless of aspect, and the reported percent
        // stays 125.
        QTest::newRow("stretch keeps the index") << p << "in stretch" << QSize(500, 500) << 125;
        // 1000x800 scaled by the smaller ratio, 500 / 1000, gives 500x400.
        QTest::newRow("best fit keeps the index") << p << "out fit" << QSize(500, 400) << 90;
    }
    void zoomSteps()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, commands);
        QFETCH(QSize, shown);
        QFETCH(int, percent);
        Viewer f(500, 500);
        const QImage img = halves(picture.width(), picture.height());
        f.v->setPicture(img);
        run(f.v, commands);
        QCOMPARE(f.shown().size(), shown);
        QCOMPARE(f.v->ZoomPercent(), percent);
        // Centred after every step; the picture itself is untouched.
        QCOMPARE(f.shown().topLeft(), QPoint(-kv::kit::roundHalfEvenInt((shown.width() - 500) / 2.0),
                                             -kv::kit::roundHalfEvenInt((shown.height() - 500) / 2.0)));
        // Zooming only changes how the picture is drawn; Picture() still returns the image that
        // was set.
        QCOMPARE(f.v->Picture(), img);
    }

    void bestFit_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        // The ratios are 500 / 1000 = 0.5 and 500 / 800 = 0.625; the smaller one gives 500x400,
        // centred at y = (500 - 400) / 2 = 50.
        QTest::newRow("wide 1000x800 in 500x500") << QSize(500, 500) << QSize(1000, 800) << QRect(0, 50, 500, 400);
        QTest::newRow("tall 800x1000") << QSize(500, 500) << QSize(800, 1000) << QRect(50, 0, 400, 500);
        QTest::newRow("equal ratios") << QSize(500, 500) << QSize(1000, 1000) << QRect(0, 0, 500, 500);
        QTest::newRow("same size") << QSize(500, 500) << QSize(500, 500) << QRect(0, 0, 500, 500);
        // The ratios are 5 and 10, so the 100x50 picture becomes 500x250 at y = 125.
        QTest::newRow("small is enlarged") << QSize(500, 500) << QSize(100, 50) << QRect(0, 125, 500, 250);
        // 300 / 700 is the smaller ratio; 500 * 300 / 700 is about 214.3, giving 214, and (300 -
        // 214) / 2 = 43.
        QTest::newRow("height rounded down") << QSize(300, 300) << QSize(700, 500) << QRect(0, 43, 300, 214);
    }
    void bestFit()
    {
        QFETCH(QSize, control);
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        Viewer f(control.width(), control.height());
        f.v->setPicture(solid(picture.width(), picture.height()));
        f.v->BestFit();
        QCOMPARE(f.shown(), shown);
        // Best fit does not change the reported percent, and since the picture now fits, there is
        // no hand cursor.
        QCOMPARE(f.v->ZoomPercent(), 100);
        QCOMPARE(f.cursor(), Qt::ArrowCursor);
    }

    // The hourglass is up while the rescaled picture is drawn and shown, and goes with it; a
    // rescale that is not carried out shows none.
    void anHourglassCoversARescale_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("carriedOut");
        for (const char* c : {"in", "out", "fit", "stretch", "prev", "actual"})
            QTest::newRow(c) << QString::fromLatin1(c) << QSize(400, 300) << true;
        // 30000 wide at 125 percent would be 37500, which, like the 35000 in
        // tooLargeIsNotCarriedOut, is refused.
        QTest::newRow("too wide to zoom in") << "in" << QSize(30000, 10) << false;
    }
    void anHourglassCoversARescale()
    {
        QFETCH(QString, command);
        QFETCH(QSize, picture);
        QFETCH(bool, carriedOut);
        Viewer f(300, 200);
        f.v->setPicture(solid(picture.width(), picture.height()));
        CursorAtShow watch;
        child<QWidget>(f.v, "PicScroll")->installEventFilter(&watch);
        run(f.v, command);
        // A carried-out rescale shows the surface exactly once, with the wait cursor overriding; a
        // refused one never shows it again, and the override is gone afterwards.
        QCOMPARE(watch.shapes, carriedOut ? QList<int>{Qt::WaitCursor} : QList<int>{});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void newPictureShowsAtItsOwnSize()
    {
        Viewer f(500, 500);
        f.v->setPicture(solid(1000, 800));
        run(f.v, "in in");
        QCOMPARE(f.v->ZoomPercent(), 150);
        // A new picture is drawn at its own size while the reported percent stays at 150.
        f.v->setPicture(solid(600, 400));
        QCOMPARE(f.shown().size(), QSize(600, 400));
        QCOMPARE(f.v->ZoomPercent(), 150);
        // The next step moves the index from 150 to 175 and applies it to the new picture: 600 *
        // 1.75 = 1050 and 400 * 1.75 = 700.
        f.v->z_ZoomIn();
        QCOMPARE(f.shown().size(), QSize(1050, 700));
        QCOMPARE(f.v->ZoomPercent(), 175);
    }

    void tooLargeIsNotCarriedOut()
    {
        Viewer f(200, 200);
        f.v->setPicture(solid(20000, 10));
        run(f.v, "in in");
        // 20000 at 150 percent is 30000 wide, and that size is still drawn.
        QCOMPARE(f.shown().size(), QSize(30000, 15));
        f.v->z_ZoomIn(); // 35000 pixels wide: the index moves, the picture stays
        QCOMPARE(f.v->ZoomPercent(), 175);
        QCOMPARE(f.shown().size(), QSize(30000, 15));
    }

    void panning_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("offset");
        // 1000x800 in 500x500 stands at offset (250, 150); the picture follows the mouse.
        QTest::newRow("right by 10") << QSize(1000, 800) << "" << QPoint(10, 0) << QPoint(240, 150);
        // The offset moves against the mouse: 250 + 30 = 280 and 150 + 20 = 170.
        QTest::newRow("left and up") << QSize(1000, 800) << "" << QPoint(-30, -20) << QPoint(280, 170);
        // The offset is clamped to 0..500 across (1000 - 500) and 0..300 down (800 - 500); 250 -
        // 400 = -150 is held at 0.
        QTest::newRow("stops at the left edge") << QSize(1000, 800) << "" << QPoint(400, 0) << QPoint(0, 150);
        QTest::newRow("stops at the right edge") << QSize(1000, 800) << "" << QPoint(-400, 0) << QPoint(500, 150);
        QTest::newRow("stops at the bottom") << QSize(1000, 800) << "" << QPoint(0, -999) << QPoint(250, 300);
        // Height 300 fits in 500, so y stays at the centred (500 - 300) / 2 = 100, which is offset
        // -100, while x pans to 240.
        QTest::newRow("an axis that fits is not panned") << QSize(1000, 300) << "" << QPoint(10, 10) << QPoint(240, -100);
    }
    void panning()
    {
        QFETCH(QSize, picture);
        QFETCH(QPoint, by);
        QFETCH(QPoint, offset);
        Viewer f(500, 500);
        f.v->setPicture(solid(picture.width(), picture.height()));
        QSignalSpy moved(f.v, &ScrollPicture::MouseMove);
        drag(f.v, by);
        QCOMPARE(f.offset(), offset);
        // The single move of the drag emits MouseMove once.
        QCOMPARE(moved.count(), 1);
        // Released: a move with the left button held (pressed outside) pans no more.
        QWidget* s = child<QWidget>(f.v, "PicScroll");
        // The press was released, so this move, although it reports the left button held, neither
        // pans nor emits MouseMove.
        send(s, QEvent::MouseMove, s->mapToGlobal(QPoint(5, 5)) + QPoint(-20, -20), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.offset(), offset);
        QCOMPARE(moved.count(), 1);
    }

    void panningAtTheEdgeStays()
    {
        Viewer f(500, 500);
        f.v->setPicture(solid(1000, 800));
        drag(f.v, {400, 0});
        QCOMPARE(f.offset().x(), 0);
        // A second drag starts with the offset already at 0 and cannot push it past the edge.
        drag(f.v, {10, 0}); // the left edge shows already
        QCOMPARE(f.offset().x(), 0);
    }

    void onlyTheLeftButtonPans_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("held");
        // Each row lacks something panning needs: a left press, only the left button held, or any
        // button held during the move. MouseDown still fires once for every press.
        QTest::newRow("right button") << int(Qt::RightButton) << int(Qt::RightButton);
        QTest::newRow("left and right held") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton);
        QTest::newRow("no button held") << int(Qt::LeftButton) << int(Qt::NoButton);
    }
    void onlyTheLeftButtonPans()
    {
        QFETCH(int, button);
        QFETCH(int, held);
        Viewer f(500, 500);
        f.v->setPicture(solid(1000, 800));
        QSignalSpy moved(f.v, &ScrollPicture::MouseMove);
        QSignalSpy down(f.v, &ScrollPicture::MouseDown);
        drag(f.v, {40, 40}, Qt::MouseButton(button), Qt::MouseButtons(held));
        // Unmoved from the centred start, (250, 150).
        QCOMPARE(f.offset(), QPoint(250, 150));
        QCOMPARE(moved.count(), 0);
        QCOMPARE(down.count(), 1);
    }

    void handCursors()
    {
        Viewer f(500, 500);
        f.v->setPicture(solid(1000, 800));
        QWidget* s = child<QWidget>(f.v, "PicScroll");
        // A picture larger than the control gets the open hand, the closed hand while the left
        // button is down, and the open hand again after release.
        QCOMPARE(s->cursor().shape(), Qt::OpenHandCursor);
        const QPoint at = s->mapToGlobal(QPoint(5, 5));
        send(s, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(s->cursor().shape(), Qt::ClosedHandCursor);
        send(s, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(s->cursor().shape(), Qt::OpenHandCursor);
        // A picture that fits shows the ordinary cursor, also while a button is held.
        f.v->setPicture(solid(100, 100));
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        send(s, QEvent::MouseButtonPress, s->mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        // The release restores the button state before the fixture is torn down.
        send(s, QEvent::MouseButtonRelease, s->mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::NoButton);
    }

    void drawsThePictureWhereItStands_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QRect>("shown");
        // 200x100 in 300x300 stands at ((300 - 200) / 2, (300 - 100) / 2) = (50, 100).
        QTest::newRow("actual size, centred") << QSize(200, 100) << "" << QRect(50, 100, 200, 100);
        // 250x125: (300 - 125) / 2 = 87.5, which rounds to the even 88.
        QTest::newRow("zoomed in") << QSize(200, 100) << "in" << QRect(25, 88, 250, 125);
        QTest::newRow("zoomed out") << QSize(200, 100) << "out out" << QRect(70, 110, 160, 80);
        QTest::newRow("back to actual size") << QSize(200, 100) << "out out out out out out actual"
                                             << QRect(50, 100, 200, 100);
        // 2400x1200 fits at 300x150, so y = (300 - 150) / 2 = 75.
        QTest::newRow("best fit of a large page") << QSize(2400, 1200) << "fit" << QRect(0, 75, 300, 150);
        // Nine steps out give 10 percent: 240x120 at (30, 90).
        QTest::newRow("small zoom of a large page") << QSize(2400, 1200) << "out out out out out out out out out"
                                                     << QRect(30, 90, 240, 120);
    }
    void drawsThePictureWhereItStands()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, commands);
        QFETCH(QRect, shown);
        Viewer f(300, 300);
        f.v->setBackColor(kv::kit::rgbOle(0xC2, 0xE1, 0xF8));
        f.v->setPicture(halves(picture.width(), picture.height()));
        run(f.v, commands);
        QCOMPARE(f.shown(), shown);
        const QImage shot = f.v->grab().toImage();
        const int midY = shown.center().y();
        // Red at the left quarter and blue at the right quarter show the whole picture drawn the
        // right way round at that rectangle.
        QCOMPARE(shot.pixelColor(shown.left() + shown.width() / 4, midY), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(shown.left() + 3 * shown.width() / 4, midY), QColor(Qt::blue));
        // Outside the picture: the back colour.
        const QColor back(0xC2, 0xE1, 0xF8);
        // Back colour is checked only where a margin exists, two pixels off the picture's edge.
        if (shown.top() > 2)
            QCOMPARE(shot.pixelColor(150, shown.top() - 2), back);
        if (shown.left() > 2)
            QCOMPARE(shot.pixelColor(shown.left() - 2, midY), back);
    }

    void storedProperties()
    {
        ScrollPicture a;
        kv::kit::PropertyBag defaults;
        a.writeProperties(defaults);
        // A control with default values writes nothing.
        QVERIFY(defaults.isEmpty());

        a.setBackColor(kv::kit::rgbOle(1, 2, 3));
        a.setEnabledState(false);
        const QImage img = halves(40, 20);
        a.setPicture(img);
        kv::kit::PropertyBag bag;
        a.writeProperties(bag);
        // Only the three changed values are stored, and the key list is compared in this order.
        QCOMPARE(bag.keys(), (QStringList{"BackColor", "Enabled", "Picture"}));

        ScrollPicture b;
        // The properties make a round trip through JSON text into a fresh control.
        b.readProperties(kv::kit::PropertyBag::fromJsonText(bag.toJsonText()));
        QCOMPARE(b.BackColor(), kv::kit::rgbOle(1, 2, 3));
        QVERIFY(!b.Enabled());
        // The read-back picture is converted to RGB32 so that only its pixels are compared.
        QCOMPARE(b.Picture().convertToFormat(QImage::Format_RGB32), img);
        // The restored picture is drawn at its own size, 40x20.
        QCOMPARE(child<QWidget>(&b, "PicScroll")->size(), QSize(40, 20));
    }
};

// Creates the application and runs every private slot as a test; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"

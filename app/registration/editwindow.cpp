#include "registration/editwindow.h"

#include "core/dates.h"
#include "core/services.h"
#include "data/registration.h"
#include "ui/controls.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace kv::registration {

using kv::data::Direction;
using kv::data::Lookup;

namespace {

QPointer<EditWindow>& instanceSlot(Direction d)
{
    static QPointer<EditWindow> incoming, outgoing;
    return d == Direction::Incoming ? incoming : outgoing;
}

const QColor kLightYellow(255, 255, 192);
const QColor kYellow(255, 255, 0);

QLineEdit* makeBox(QWidget* parent, const QString& name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

void colour(QWidget* w, const QColor& text, const QColor& base)
{
    QPalette p = w->palette();
    if (text.isValid())
        p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

QDateEdit* makeDatePicker(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    d->setFont(f);
    return d;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QDate storedDate(const QString& stored)
{
    const QDate iso = kv::core::fromIsoDate(stored);
    return iso.isValid() ? iso : kv::core::parseDateText(stored);
}

} // namespace

EditWindow::EditWindow(Direction d, kv::data::Database& db, QWidget* parent)
    : RecordDialog(parent), m_direction(d), m_db(db)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The title bar shows the caption only: " Tamam" and Esc close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(incoming() ? QStringLiteral("Form6") : QStringLiteral("Form10"));
    setWindowTitle(incoming() ? QStringLiteral("Gelen Evrak Düzenle") : QStringLiteral("Giden Evrak Düzenle"));
    build();
    bindFields();
    installKeyPreview();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &EditWindow::blink);
    Timer1->start();
}

EditWindow::~EditWindow()
{
    auto& slotRef = instanceSlot(m_direction);
    if (slotRef == this)
        slotRef = nullptr;
}

void EditWindow::build()
{
    const bool in = incoming();
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto* left = new QGridLayout;
    columns->addLayout(left, 1);
    Text1 = makeBox(this, QStringLiteral("Text1"), true);
    colour(Text1, Qt::red, kLightYellow);
    left->addWidget(label(this, QStringLiteral("Sıra No :")), 0, 0);
    left->addWidget(Text1, 0, 1);
    ilk1s = makeDatePicker(this, QStringLiteral("ilk1s"));
    TxtSaat = makeBox(this, QStringLiteral("TxtSaat"), true);
    colour(TxtSaat, {}, kLightYellow);
    left->addWidget(label(this, QStringLiteral("Giriş Tarihi :")), 1, 0);
    left->addWidget(ilk1s, 1, 1);
    left->addWidget(label(this, QStringLiteral("Saat :")), 1, 2);
    left->addWidget(TxtSaat, 1, 3);
    Text3 = makeBox(this, QStringLiteral("Text3"));
    xpText2 = makeBox(this, QStringLiteral("xpText2"));
    left->addWidget(label(this, QStringLiteral("Eki :")), 2, 0);
    left->addWidget(Text3, 2, 1);
    left->addWidget(label(this, QStringLiteral("Arşiv No:")), 2, 2);
    left->addWidget(xpText2, 2, 3);

    Text4 = new MultiLineBox(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    MyButton6 = makeRegButton(this, QStringLiteral("MyButton6"), QStringLiteral("SEÇ"));
    left->addWidget(label(this, in ? QStringLiteral("Nereden Geldiği :") : QStringLiteral("Nereye Gittiği :")), 3, 0);
    left->addWidget(Text4, 3, 1, 1, 3);
    left->addWidget(MyButton6, 3, 4, Qt::AlignTop);
    Text5 = new MultiLineBox(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    MyButton2 = makeRegButton(this, QStringLiteral("MyButton2"), QStringLiteral("SEÇ"));
    left->addWidget(label(this, QStringLiteral("Konusu / Özeti :")), 4, 0);
    left->addWidget(Text5, 4, 1, 1, 3);
    left->addWidget(MyButton2, 4, 4, Qt::AlignTop);
    if (in) {
        Text15 = makeBox(this, QStringLiteral("Text15"));
        left->addWidget(label(this, QStringLiteral("Evrak Vadesi (Gün) :")), 5, 0);
        left->addWidget(Text15, 5, 1);
    }

    auto* right = new QGridLayout;
    columns->addLayout(right, 1);
    ilk2s = makeDatePicker(this, QStringLiteral("ilk2s"));
    right->addWidget(label(this, QStringLiteral("Belge Tarihi :")), 0, 0);
    right->addWidget(ilk2s, 0, 1);
    Text7 = makeBox(this, QStringLiteral("Text7"));
    right->addWidget(label(this, QStringLiteral("Sayı No :")), 1, 0);
    right->addWidget(Text7, 1, 1);
    Text8 = new MultiLineBox(this);
    Text8->setObjectName(QStringLiteral("Text8"));
    MyButton4 = makeRegButton(this, QStringLiteral("MyButton4"), QStringLiteral("SEÇ"));
    right->addWidget(label(this, QStringLiteral("Nereye Ait Olduğu :")), 2, 0);
    right->addWidget(Text8, 2, 1);
    right->addWidget(MyButton4, 2, 2, Qt::AlignTop);
    Text9 = makeBox(this, QStringLiteral("Text9"));
    secc = makeRegButton(this, in ? QStringLiteral("secc") : QStringLiteral("cnsbut"), QStringLiteral("SEÇ"), {}, true);
    right->addWidget(label(this, QStringLiteral("Cinsi :")), 3, 0);
    right->addWidget(Text9, 3, 1);
    right->addWidget(secc, 3, 2);
    Text10 = makeBox(this, QStringLiteral("Text10"));
    right->addWidget(label(this, QStringLiteral("İlgi / Cevap No :")), 4, 0);
    right->addWidget(Text10, 4, 1);
    Text11 = makeBox(this, QStringLiteral("Text11"), true);
    colour(Text11, {}, kLightYellow);
    right->addWidget(label(this, QStringLiteral("Görevli Personel :")), 5, 0);
    right->addWidget(Text11, 5, 1);
    xpText1 = makeBox(this, QStringLiteral("xpText1"), true);
    colour(xpText1, Qt::red, kYellow);
    auto* editorLabel = label(this, QStringLiteral("Düzenleyen Personel :"));
    if (in) {
        right->addWidget(editorLabel, 6, 0);
        right->addWidget(xpText1, 6, 1);
    } else {
        left->addWidget(editorLabel, 5, 0);
        left->addWidget(xpText1, 5, 1);
    }

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    bottom->addStretch();
    msj = new QLabel(QStringLiteral("Düzenleme Modu Açık"), this);
    msj->setObjectName(QStringLiteral("msj"));
    QFont mf(QStringLiteral("Trebuchet MS"));
    mf.setBold(true);
    msj->setFont(mf);
    msj->setAutoFillBackground(true);
    {
        QPalette p = msj->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        p.setColor(QPalette::Window, Qt::white);
        msj->setPalette(p);
    }
    bottom->addWidget(msj);
    // " Tamam" carries a tick at its left edge.
    const QImage tick = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16).toImage();
    MyButton1 = makeRegButton(this, QStringLiteral("MyButton1"), QStringLiteral(" Tamam"), {}, false, true, tick);
    bottom->addWidget(MyButton1);

    kv::ui::onClick(MyButton1, [this] { tamam(); });
    kv::ui::onClick(MyButton2, [this] { openPickList(Lookup::Summaries); });
    kv::ui::onClick(MyButton4, [this] { openPickList(Lookup::Departments); });
    kv::ui::onClick(MyButton6, [this] { openPickList(Lookup::Institutions); });
    kv::ui::onClick(secc, [this] { openPickList(Lookup::DocumentKinds); });

    QList<QWidget*> order;
    if (in)
        order = {Text3, Text4, Text5, Text7, Text8, Text9, MyButton1, Text11, MyButton2, MyButton6,
                 MyButton4, Text1, xpText1, secc, ilk2s, ilk1s, Text10, Text15, TxtSaat, xpText2};
    else
        order = {MyButton4, Text3, Text4, Text5, Text7, Text8, Text9, MyButton1, MyButton6, MyButton2,
                 Text1, Text11, secc, xpText1, ilk2s, ilk1s, Text10, TxtSaat, xpText2};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    const QSize spec = in ? QSize(twips(11640), twips(5295)) : QSize(twips(11580), twips(4995));
    setFixedSize(sizeHint().expandedTo(spec));
}

void EditWindow::bindFields()
{
    auto text = [this](const QString& field, QLineEdit* box) {
        m_bindings.push_back({field, [box] { return box->text(); }, [box](const QString& v) { box->setText(v); }, {}});
    };
    auto multi = [this](const QString& field, MultiLineBox* box) {
        m_bindings.push_back({field, [box] { return box->text(); }, [box](const QString& v) { box->setText(v); }, {}});
    };
    text(QStringLiteral("SiraNo"), Text1);
    m_bindings.push_back({QStringLiteral("GirisTarih"),
                          [this] {
                              const QDate d = ilk1s->date();
                              if (!m_entryDateStored && d == m_loadedEntryDate)
                                  return QString(); // left as it was: no date stored
                              return kv::core::isoDate(d);
                          },
                          [this](const QString& v) {
                              const QDate d = storedDate(v);
                              m_entryDateStored = d.isValid();
                              m_loadedEntryDate = d.isValid() ? d : kv::core::clock().today();
                              ilk1s->setDate(m_loadedEntryDate);
                          },
                          {}});
    text(QStringLiteral("x"), TxtSaat);
    text(QStringLiteral("Eki"), Text3);
    text(QStringLiteral("xxx"), xpText2);
    multi(incoming() ? QStringLiteral("NeredenGeldigi") : QStringLiteral("NereyeGittigi"), Text4);
    multi(QStringLiteral("Ozu"), Text5);
    m_bindings.push_back({QStringLiteral("BelgeTarihi"),
                          [this] {
                              const QDate d = ilk2s->date();
                              if (!m_documentDateStored && d == m_loadedDocumentDate)
                                  return QString();
                              return kv::core::isoDate(d);
                          },
                          [this](const QString& v) {
                              const QDate d = storedDate(v);
                              m_documentDateStored = d.isValid();
                              m_loadedDocumentDate = d.isValid() ? d : kv::core::clock().today();
                              ilk2s->setDate(m_loadedDocumentDate);
                          },
                          {}});
    text(QStringLiteral("No"), Text7);
    multi(QStringLiteral("NereyeAitOldugu"), Text8);
    text(QStringLiteral("DosyaNo"), Text9);
    text(QStringLiteral("Muamele"), Text10);
    text(QStringLiteral("Personel"), Text11);
    if (Text15)
        text(QStringLiteral("Vade"), Text15);
    text(QStringLiteral("xx"), xpText1);
    m_bindings.push_back({QStringLiteral("GirisTarih2"), [this] { return tarih2txt; }, [this](const QString& v) { tarih2txt = v; }, {}});
    m_bindings.push_back({QStringLiteral("BelgeTarihi2"), [this] { return tarih3txt; }, [this](const QString& v) { tarih3txt = v; }, {}});
}

EditWindow* EditWindow::instance(Direction d) { return instanceSlot(d).data(); }

EditWindow* EditWindow::preset(Direction d, kv::data::Database& db, const QString& siraNo, const QString& period,
                               const QString& user, QWidget* parent)
{
    auto& slotRef = instanceSlot(d);
    if (!slotRef) {
        if (d == Direction::Incoming)
            slotRef = new IncomingEditWindow(db, parent);
        else
            slotRef = new OutgoingEditWindow(db, parent);
    }
    EditWindow* w = slotRef.data();
    w->Text12 = siraNo;
    w->txtYear = period;
    w->setText13(QStringLiteral("1"));
    w->xpText1->setText(user);
    return w;
}

void EditWindow::openFor(Direction d, kv::data::Database& db, const QString& siraNo, const QString& period,
                         const QString& user, QWidget* parent)
{
    EditWindow* w = preset(d, db, siraNo, period, user, parent);
    w->setWindowModality(Qt::ApplicationModal);
    w->exec();
}

void EditWindow::setText13(const QString& text)
{
    if (text == m_text13)
        return;
    m_text13 = text;
    Command1();
}

void EditWindow::Command1()
{
    // An empty number selects nothing (rather than the table's first row).
    m_row = kv::data::findDocumentForEdit(m_db, m_direction, Text12, txtYear);
    fillFromRow();
}

qint64 EditWindow::rowId() const
{
    return m_row ? m_row->value(QStringLiteral("id")).toLongLong() : -1;
}

void EditWindow::fillFromRow()
{
    for (Binding& b : m_bindings) {
        QString v;
        if (m_row) {
            // Field names of the row as the database spells them; compare without case.
            for (auto it = m_row->cbegin(); it != m_row->cend(); ++it)
                if (it.key().compare(b.field, Qt::CaseInsensitive) == 0) {
                    v = it.value().isNull() ? QString() : it.value().toString();
                    break;
                }
        }
        b.set(v);
        b.shown = b.get();
    }
}

void EditWindow::showEvent(QShowEvent* e)
{
    RecordDialog::showEvent(e);
    if (!e->spontaneous()) {
        // The first control in tab order has the focus.
        if (incoming())
            Text3->setFocus();
        else
            MyButton4->setFocus();
    }
}

void EditWindow::blink()
{
    QPalette p = msj->palette();
    const QColor text = p.color(QPalette::WindowText);
    p.setColor(QPalette::WindowText, p.color(QPalette::Window));
    p.setColor(QPalette::Window, text);
    msj->setPalette(p);
}

void EditWindow::recomputeKeys()
{
    if (m_entryDateStored || ilk1s->date() != m_loadedEntryDate)
        tarih2txt = kv::core::dateKey(ilk1s->date());
    if (m_documentDateStored || ilk2s->date() != m_loadedDocumentDate)
        tarih3txt = kv::core::dateKey(ilk2s->date());
}

void EditWindow::tamam()
{
    recomputeKeys();
    close();
}

void EditWindow::writeBack()
{
    if (!m_row)
        return; // nothing was selected: nothing is written
    QVariantMap changed;
    for (const Binding& b : m_bindings) {
        const QString now = b.get();
        if (now != b.shown)
            changed.insert(b.field, now);
    }
    if (changed.isEmpty())
        return;
    kv::data::DbError err = kv::data::writeBackDocument(m_db, m_direction, rowId(), changed);
    emit writtenBack(err.ok());
}

void EditWindow::closeEvent(QCloseEvent* e)
{
    if (!isVisible() && !m_finished) {
        // Closed before it was shown: the same write-back as a visible window's.
        m_finished = true;
        recomputeKeys();
        writeBack();
        auto& slotRef = instanceSlot(m_direction);
        if (slotRef == this)
            slotRef = nullptr;
    }
    RecordDialog::closeEvent(e);
}

void EditWindow::done(int r)
{
    if (!m_finished) {
        m_finished = true;
        Timer1->stop();
        // Whichever way the window closes, the keys follow the dates shown.
        recomputeKeys();
        writeBack();
        auto& slotRef = instanceSlot(m_direction);
        if (slotRef == this)
            slotRef = nullptr;
    }
    RecordDialog::done(r);
}

void EditWindow::openPickList(Lookup list)
{
    const PickCaller caller = incoming() ? PickCaller::IncomingEdit : PickCaller::OutgoingEdit;
    QString caption;
    if (list == Lookup::Institutions)
        caption = incoming() ? QStringLiteral("NEREDEN GELDİĞİ") : QStringLiteral("NEREYE GİTTİĞİ");
    PickListWindow::openFor(list, caller, m_db, this, caption);
}

void EditWindow::setPickedText(Lookup list, const QString& text)
{
    switch (list) {
    case Lookup::Summaries: Text5->setText(text); break;
    case Lookup::Institutions: Text4->setText(text); break;
    case Lookup::Departments: Text8->setText(text); break;
    case Lookup::DocumentKinds: Text9->setText(text); break;
    default: break;
    }
}

} // namespace kv::registration

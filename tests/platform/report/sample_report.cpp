#include "sample_report.h"

#include <QProcess>
#include <QRegularExpression>

namespace sample {

using namespace veltrano::report;

namespace {

// Cents as the forms show them: thousands "." and decimals ",".
QString croatian(qint64 cents) {
    QString whole = QString::number(cents / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u'.');
    return whole + u',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
}

qint64 centsOf(int row) {
    return 123456LL * row + row;
}

void label(Band& b, const QString& caption, double x, double y, double w) {
    b.label(QString(), x, y, w, 5, caption);
}

}  // namespace

QString customer(int row) {
    if (row == 3)
        return QStringLiteral(
            "Kupac br. 3 – Ćevapčići i ražnjići Žužić, obrt za ugostiteljstvo "
            "i trgovinu, vl. Đuro Šarić, Čučerje");
    return QStringLiteral("Kupac br. %1 – Žitarice Čačak").arg(row);
}

QString amount(int row) {
    return croatian(centsOf(row));
}

QString total(int rows) {
    qint64 sum = 0;
    for (int r = 1; r <= rows; ++r) sum += centsOf(r);
    return croatian(sum);
}

std::unique_ptr<Sample> makeSample(int rows) {
    auto s = std::make_unique<Sample>();
    s->rows = rows;
    s->report = std::make_unique<Report>(QStringLiteral("rp_primjer"));
    Report& r = *s->report;

    SubReport& prvi = r.addSubReport(QStringLiteral("sr_prvi"));
    Band& t = prvi.title;
    t.height = 96;
    t.label(QStringLiteral("lb_naslov"), 0, 0, 190, 8, QStringLiteral("OBRAZAC PRIMJER"))
        .setSize(14)
        .setBold()
        .setAlign(Align::Center);
    t.picture(QStringLiteral("im_grb"), 0, 0, 12, 12, QString());
    t.label(QStringLiteral("lb_podnaslov"), 0, 8, 190, 5,
            QStringLiteral("Ministarstvo financija – Porezna uprava"))
        .setAlign(Align::Center);
    t.shape(QStringLiteral("sh_obveznik"), ShapeKind::Rectangle, 0, 16, 190, 26);
    label(t, QStringLiteral("1. Naziv obveznika:"), 2, 18, 45);
    t.label(QStringLiteral("pp_1"), 48, 18, 140, 5).setBold();
    label(t, QStringLiteral("2. OIB:"), 2, 25, 45);
    t.label(QStringLiteral("pp_2"), 48, 25, 140, 5);
    label(t, QStringLiteral("3. Adresa:"), 2, 32, 45);
    t.label(QStringLiteral("pp_3"), 48, 32, 140, 5);

    t.label(QString(), 0, 46, 120, 5, QStringLiteral("II. OBRAČUN (iznosi u eurima i centima)"))
        .setBold();
    const char16_t* lines[] = {u"Isporuke u tuzemstvu", u"Stjecanja iz drugih država članica",
                               u"UKUPNO"};
    for (int i = 0; i < 3; ++i) {
        const double y = 52 + i * 7;
        t.label(QString(), 0, y, 10, 5, QStringLiteral("%1.").arg(i + 1));
        t.label(QString(), 10, y, 120, 5, QString::fromUtf16(lines[i])).setBold(i == 2);
        t.shape(QString(), ShapeKind::Rectangle, 140, y - 1, 50, 6.5);
        t.label(QStringLiteral("pp_%1").arg(10 + i), 141, y, 47, 5)
            .setAlign(Align::Right)
            .setBold(i == 2);
    }
    label(t, QStringLiteral("POVRAT"), 8, 76, 25);
    t.checkBox(QStringLiteral("lb_cb_pov"), 2, 76, 4);
    label(t, QStringLiteral("PREDUJAM"), 46, 76, 30);
    t.checkBox(QStringLiteral("lb_cb_pre"), 40, 76, 4);
    label(t, QStringLiteral("USTUP POVRATA"), 86, 76, 40);
    t.checkBox(QStringLiteral("lb_cb_ust"), 80, 76, 4);
    t.label(QString(), 0, 86, 190, 5, QStringLiteral("III. POPIS KUPACA")).setBold();

    Band& h = prvi.header;
    h.height = 7;
    h.hline(QString(), 0, 0, 190).setPen(0.3);
    h.label(QStringLiteral("hd_rbr"), 1, 1, 14, 5, QStringLiteral("R. br.")).setBold();
    h.label(QString(), 17, 1, 130, 5, QStringLiteral("Naziv kupca")).setBold();
    h.label(QString(), 150, 1, 39, 5, QStringLiteral("Iznos")).setBold().setAlign(Align::Right);
    h.hline(QString(), 0, 7, 190).setPen(0.3);
    for (double x : {0.0, 16.0, 147.0, 190.0}) h.vline(QString(), x, 0, 7);

    Band& d = prvi.detail;
    d.height = 6;
    d.dataText(QStringLiteral("pl_p1"), 1, 1, 14, 4, QStringLiteral("p1"));
    d.memo(QStringLiteral("pl_p2"), 17, 1, 128, 4).setField(QStringLiteral("p2")).setStretch();
    d.dataText(QStringLiteral("pl_p3"), 150, 1, 39, 4, QStringLiteral("p3")).setAlign(Align::Right);
    d.vline(QString(), 0, 0, 6).setStretch();
    d.vline(QStringLiteral("ln_1"), 16, 0, 6).setStretch();
    d.vline(QString(), 190, 0, 6).setStretch();
    d.vline(QStringLiteral("ln_2"), 147, 0, 6).setStretch();
    d.hline(QStringLiteral("ln_dno"), 0, 6, 190).setPen(0.1).setStretch();
    prvi.pipeline = std::make_shared<Pipeline>(
        Pipeline::text({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));

    Band& z = prvi.summary;
    z.height = 10;
    z.label(QString(), 17, 2, 120, 5, QStringLiteral("Ukupno kupci:")).setBold();
    z.label(QStringLiteral("pp_ukupno"), 150, 2, 39, 5).setBold().setAlign(Align::Right);

    Band& f = prvi.footer;
    f.height = 10;
    f.hline(QString(), 0, 1, 190).setPen(0.1);
    f.pageNumber(QStringLiteral("pp_stranica"), 0, 3, 190, 5,
                 QStringLiteral("stranica {page} od {pages}"))
        .setAlign(Align::Center);

    SubReport& skriveni = r.addSubReport(QStringLiteral("sr_skriveni"));
    skriveni.visible = false;
    skriveni.title.height = 20;
    skriveni.title.label(QStringLiteral("lb_skriveno"), 0, 0, 100, 5, QStringLiteral("SKRIVENO"));

    SubReport& drugi = r.addSubReport(QStringLiteral("sr_drugi"));
    drugi.title.height = 60;
    drugi.title.label(QString(), 0, 0, 190, 6, QStringLiteral("IV. NAPOMENE"))
        .setBold()
        .setSize(11);
    drugi.title.richText(QStringLiteral("rt_upute"), 0, 8, 190, 20,
                         QStringLiteral("<p><b>Uputa:</b> iznosi se upisuju u <i>eurima i "
                                        "centima</i>; slova č, ć, đ, š i ž ispisuju se "
                                        "ispravno.</p>"));
    drugi.title.memo(QStringLiteral("pp_napomena"), 0, 30, 190, 5).setStretch();
    drugi.title.label(QString(), 120, 48, 70, 5, QStringLiteral("(potpis odgovorne osobe)"))
        .setAlign(Align::Center)
        .setSize(7);
    drugi.title.hline(QString(), 120, 47, 70);
    drugi.footer.height = 10;
    drugi.footer
        .pageNumber(QStringLiteral("pp_stranica"), 0, 3, 190, 5,
                    QStringLiteral("stranica {page} od {pages}"))
        .setAlign(Align::Center);

    Sample* self = s.get();
    r.beforePrint = [self](Report& rep) {
        ++self->beforePrintRuns;
        rep.setText(QStringLiteral("pp_1"), kTaxpayer);
        rep.setText(QStringLiteral("pp_2"), QStringLiteral("12345678903"));
        rep.setText(QStringLiteral("pp_3"), kAddress);
        rep.setText(QStringLiteral("pp_10"), QStringLiteral("1.234,56"));
        rep.setText(QStringLiteral("pp_11"), QStringLiteral("98.765,43"));
        rep.setText(QStringLiteral("pp_12"), QStringLiteral("99.999,99"));
        rep.setChecked(QStringLiteral("lb_cb_pov"), true);
        rep.setText(QStringLiteral("pp_napomena"),
                    QStringLiteral("Obveznik je u razdoblju ostvario isporuke kupcima u "
                                   "Hrvatskoj; zahtijeva povrat preplaćenog poreza."));
        QList<QStringList> lines;
        for (int row = 1; row <= self->rows; ++row)
            lines << QStringList{QStringLiteral("%1.").arg(row), customer(row), amount(row)};
        self->tabFile = rep.writeTabFile(QStringLiteral("ispis1.txt"), lines);
        rep.subReport(QStringLiteral("sr_prvi"))->pipeline->setFileName(self->tabFile);
        rep.setText(QStringLiteral("pp_ukupno"), total(self->rows));
    };
    r.afterPrint = [self](Report&) { ++self->afterPrintRuns; };
    return s;
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QStringList amountsAfter(const QString& page, const QString& caption) {
    static const QRegularExpression amount(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d\\d"));
    for (const QString& line : page.split(u'\n')) {
        const qsizetype at = line.indexOf(caption);
        if (at < 0) continue;
        QStringList out;
        for (auto it = amount.globalMatch(line.mid(at + caption.size())); it.hasNext();)
            out << it.next().captured();
        return out;
    }
    return {};
}

}  // namespace sample

// Writes the stand-in of the financial agency's GFI-POD workbook and the map
// of its general data (data/tables/fc501.xlsx and data/VK/mm_ref_excel.txt) from the window's own
// sheets: labels and AOP codes as the sheets lay them out, notes in H, the two years in I and J,
// and every sum line as a formula found by feeding the sheet's own sums one
// line at a time. Run by hand when the sheets change (see data/README.md).
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <cstdio>
#include <functional>
#include <map>

#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/fina_izvoz.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pod_dop.h"
#include "forms/gfi/gfi_pod/pod_nt.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "platform/base/error.h"
#include "platform/grid/sheet.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

struct Oblik {
    int redaka, stupaca, fiksnihStupaca, fiksnihRedaka;
    std::function<void(SheetGrid&)> popuni;
    std::function<void(SheetGrid&, int)> zbrojevi;
    int stupacAop;
};

QString slova(int stupac) {
    QString s;
    for (int c = stupac; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The sum lines of one sheet as formulas over the lines typed in: each typed
// line is set to 1 and to -1 in turn and the sheet sums itself; a line that
// moves with it takes the line's coefficient, and a line that is 0 for one
// sign (a profit or a loss) becomes MAX(0; ...).
std::map<int, QString> formule(SheetGrid& s, const Oblik& o, const PisacLista& p, int excelStupac) {
    Grid& g = s.grid();
    std::vector<int> ulazni, zbrojni;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (uRasponima(p.redoviIznosa, r))
            ulazni.push_back(r);
        else if (!g.cell(o.stupacAop, r).trimmed().isEmpty())
            zbrojni.push_back(r);
    }
    const auto izracun = [&](int red, const QString& tekst) {
        g.setCell(p.tekuca, red, tekst);
        o.zbrojevi(s, p.tekuca);
        std::map<int, double> v;
        for (int z : zbrojni) v[z] = g.floats(p.tekuca, z);
        g.setCell(p.tekuca, red, QString());
        return v;
    };
    std::map<int, QString> clanovi;
    std::map<int, bool> nelinearni;
    for (int u : ulazni) {
        const auto plus = izracun(u, QStringLiteral("1,00"));
        const auto minus = izracun(u, QStringLiteral("-1,00"));
        for (int z : zbrojni) {
            const double a = plus.at(z), b = minus.at(z);
            if (a == 0 && b == 0) continue;
            if (a != -b) nelinearni[z] = true;
            const double k = a != -b ? a - b : a;
            const QString celija = slova(excelStupac) + QString::number(u + kPomakRedaFine);
            QString clan = k < 0 ? QStringLiteral("-") : QStringLiteral("+");
            if (std::abs(k) != 1) clan += QString::number(std::abs(k)) + u'*';
            clanovi[z] += clan + celija;
        }
    }
    o.zbrojevi(s, p.tekuca);
    std::map<int, QString> out;
    for (auto& [z, izraz] : clanovi) {
        QString e = izraz.startsWith(u'+') ? izraz.mid(1) : izraz;
        out[z] = nelinearni[z] ? QString(QStringLiteral("=MAX(0,") + e + u')') : QString(u'=' + e);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "upotreba: %s <fc501.xlsx> <mm_ref_excel.txt>\n", argv[0]);
        return 2;
    }
    lxw_workbook* wb = workbook_new(argv[1]);
    if (!wb) return 1;
    lxw_format* naslov = workbook_add_format(wb);
    format_set_bold(naslov);
    format_set_font_size(naslov, 12);
    lxw_format* zaglavlje = workbook_add_format(wb);
    format_set_bold(zaglavlje);
    format_set_text_wrap(zaglavlje);
    format_set_bg_color(zaglavlje, 0xDDEBF7);
    format_set_border(zaglavlje, LXW_BORDER_THIN);
    lxw_format* oznaka = workbook_add_format(wb);
    format_set_text_wrap(oznaka);
    format_set_border(oznaka, LXW_BORDER_THIN);
    lxw_format* iznos = workbook_add_format(wb);
    format_set_num_format(iznos, "#,##0.00");
    format_set_border(iznos, LXW_BORDER_THIN);
    format_set_bg_color(iznos, 0xFFF2CC);
    lxw_format* zbroj = workbook_add_format(wb);
    format_set_num_format(zbroj, "#,##0.00");
    format_set_border(zbroj, LXW_BORDER_THIN);
    format_set_bold(zbroj);
    lxw_format* unos = workbook_add_format(wb);
    format_set_border(unos, LXW_BORDER_THIN);
    format_set_bg_color(unos, 0xFFF2CC);

    // The general data: labels in B, values in C (a code's meaning in D);
    // the year in C3 and the period in C4 and F4.
    Grid refG;
    refG.setColCount(4);
    refG.setRowCount(59);
    refG.setFixedCols(1);
    refG.setFixedRows(1);
    SheetGrid ref(refG, QStringLiteral("Osnovni podaci"));
    refer_popuni(ref, {QStringLiteral("Odabrati...")}, QDate(2024, 12, 31));
    lxw_worksheet* ws = workbook_add_worksheet(wb, "RefStr");
    worksheet_set_column(ws, 1, 1, 60, nullptr);
    worksheet_set_column(ws, 2, 5, 22, nullptr);
    worksheet_write_string(ws, 0, 1, "GODIŠNJI FINANCIJSKI IZVJEŠTAJ PODUZETNIKA (GFI-POD)",
                           naslov);
    QStringList mapa;
    const auto celija = [&](int red, int stupac, int excelRed, int excelStupac, bool s2 = false) {
        worksheet_write_blank(ws, lxw_row_t(excelRed - 1), lxw_col_t(excelStupac - 1), unos);
        mapa << QStringLiteral("R%1%2>%3%4")
                    .arg(red)
                    .arg(s2 ? QStringLiteral("/%1").arg(stupac) : QString())
                    .arg(slova(excelStupac))
                    .arg(excelRed);
    };
    worksheet_write_string(ws, 2, 1, utf8(refG.cell(0, 1)).c_str(), oznaka);
    celija(1, 1, 3, 3);
    worksheet_write_string(ws, 3, 1, "Razdoblje izvještavanja od:", oznaka);
    celija(2, 1, 4, 3);
    worksheet_write_string(ws, 3, 4, "do:", oznaka);
    celija(3, 1, 4, 6);
    for (int r = 4; r < refG.rowCount(); ++r) {
        const QString t = refG.cell(0, r);
        if (t.isEmpty()) continue;
        worksheet_write_string(ws, lxw_row_t(r + 5), 1, utf8(t).c_str(),
                               r == 44 ? zaglavlje : oznaka);
        if (r == 44) continue;
        celija(r, 1, r + 6, 3);
        if (r == 4 || r == 6 || r == 7 || r == 23 || r == 25 || r == 28 || r == 29)
            celija(r, 2, r + 6, 4, true);
    }

    const Oblik oblici[5] = {
        {bil::Redaka, bil::Stupaca, bil::FiksnihStupaca, bil::FiksnihRedaka,
         [](SheetGrid& s) {
             bil_popuni(s);
             bil_popuni_hrvatski(s);
         },
         [](SheetGrid& s, int c) { IzracunStupcaBil(s, c); }, 3},
        {rdg::Redaka, rdg::Stupaca, rdg::FiksnihStupaca, rdg::FiksnihRedaka,
         [](SheetGrid& s) {
             rdg_popuni(s);
             rdg_popuni_hrvatski(s);
         },
         [](SheetGrid& s, int c) {
             IzracunStupcaRdg(s, c);
             IzracunMSFI(s);
         },
         4},
        {dop::Redaka, dop::Stupaca, dop::FiksnihStupaca, 2, [](SheetGrid& s) { pod_dop_napuni(s); },
         [](SheetGrid& s, int) { Zbrojevi_dop(s); }, 2},
        {nti::Redaka, nt::Stupaca, nt::FiksnihStupaca, nt::FiksnihRedaka,
         [](SheetGrid& s) {
             pod_nti_napuni(s);
             pod_nti_napuni_hrv(s);
         },
         [](SheetGrid& s, int c) { IzracunStupcaNti(s, c); }, 3},
        {ntd::Redaka, nt::Stupaca, nt::FiksnihStupaca, nt::FiksnihRedaka,
         [](SheetGrid& s) {
             pod_ntd_napuni(s);
             pod_ntd_hrvatski(s);
         },
         [](SheetGrid& s, int c) { IzracunStupcaNtd(s, c); }, 3},
    };
    try {
        for (int i = 0; i < 5; ++i) {
            const PisacLista& p = pisciListova()[size_t(i)];
            const Oblik& o = oblici[i];
            Grid g;
            g.setColCount(o.stupaca);
            g.setRowCount(o.redaka);
            g.setFixedCols(o.fiksnihStupaca);
            g.setFixedRows(o.fiksnihRedaka);
            g.setFloatFormat(QStringLiteral("%.2n"));
            SheetGrid s(g, QString::fromUtf16(p.list));
            o.popuni(s);
            lxw_worksheet* l = workbook_add_worksheet(wb, utf8(QString::fromUtf16(p.list)).c_str());
            worksheet_set_column(l, 0, 1, 5, nullptr);
            worksheet_set_column(l, 2, 2, 70, nullptr);
            worksheet_set_column(l, 3, 6, 6, nullptr);
            worksheet_set_column(l, 7, 7, 10, nullptr);
            worksheet_set_column(l, 8, 9, 18, nullptr);
            worksheet_write_string(l, 1, 2, utf8(g.cell(0, 0)).c_str(), naslov);
            std::map<int, QString> fI = formule(s, o, p, 9), fJ = formule(s, o, p, 10);
            for (int r = 0; r < g.rowCount(); ++r) {
                const lxw_row_t er = lxw_row_t(r + kPomakRedaFine - 1);
                if (r > 0) {
                    // Numbering, label and AOP code in A to D of the labels' columns.
                    QString oznake;
                    for (int c = 0; c < o.stupacAop - 1; ++c) oznake += g.cell(c, r) + u' ';
                    worksheet_write_string(l, er, 0, utf8(oznake.trimmed()).c_str(), oznaka);
                    worksheet_write_string(l, er, 2, utf8(g.cell(o.stupacAop - 1, r)).c_str(),
                                           r < g.fixedRows() ? zaglavlje : oznaka);
                    worksheet_write_string(l, er, 3, utf8(g.cell(o.stupacAop, r)).c_str(), oznaka);
                }
                if (r < g.fixedRows()) {
                    if (p.stupacBiljeske >= 0)
                        worksheet_write_string(l, er, 7, utf8(g.cell(p.stupacBiljeske, r)).c_str(),
                                               zaglavlje);
                    worksheet_write_string(l, er, 8, utf8(g.cell(p.prethodna, r)).c_str(),
                                           zaglavlje);
                    worksheet_write_string(l, er, 9, utf8(g.cell(p.tekuca, r)).c_str(), zaglavlje);
                    continue;
                }
                if (uRasponima(p.redoviIznosa, r)) {
                    worksheet_write_blank(l, er, 8, iznos);
                    worksheet_write_blank(l, er, 9, iznos);
                } else if (fI.count(r)) {
                    worksheet_write_formula(l, er, 8, utf8(fI[r]).c_str(), zbroj);
                    worksheet_write_formula(l, er, 9, utf8(fJ[r]).c_str(), zbroj);
                }
                if (p.stupacBiljeske >= 0 && uRasponima(p.redoviBiljeski, r))
                    worksheet_write_blank(l, er, 7, unos);
            }
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        workbook_close(wb);
        return 1;
    }
    if (workbook_close(wb) != LXW_NO_ERROR) return 1;
    QFile m(QString::fromLocal8Bit(argv[2]));
    if (!m.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    m.write((mapa.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return 0;
}

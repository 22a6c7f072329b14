#include "forms/assets/di/di_popis.h"

#include <array>

#include "common/okvir.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"

namespace veltrano::di {
namespace {

using S = QString;

// The float format of the numbers the window writes itself.
const QString kFormat = QStringLiteral("%.3n");

constexpr std::array<int, kStupaca> kSirine = {50,  170, 80,  80, 80, 80, 100, 60,
                                               100, 80,  100, 80, 80, 80, 80};

}  // namespace

QString Ukupno() {
    return QStringLiteral("UKUPNO");
}

const QStringList& NasloviStupaca() {
    static const QStringList n = {S("RED. BR."),
                                  S("NAZIV STVARI ILI PRAVA"),
                                  S("ISPRAVA BROJ"),
                                  S("ISPRAVA NADNEVAK"),
                                  S("NABAVNA VRIJEDNOST"),
                                  S("KNJIGOV. VRIJEDNOST"),
                                  S("VIJEK TRAJANJA (0=prodano)"),
                                  S("STOPA OTPISA (%)"),
                                  S("IZNOS OTPISA"),
                                  S("KNIGOVOD. VRIJEDN. STVARI ILI PRAVA NA KRAJU GODINE"),
                                  S("AOP OZNAKA DUG. IM.(1)"),
                                  S("DATUM OTUĐENJA DUGOTRAJNE IMOVINE"),
                                  S("Metoda izračuna"),
                                  S("Ostatak vrijednosti"),
                                  S("Preračunata stopa")};
    return n;
}

int SirinaStupca(int stupac) {
    return stupac >= 0 && stupac < kStupaca ? kSirine[static_cast<size_t>(stupac)] : 64;
}

QString SavjetStupca(int stupac) {
    if (stupac == StMetoda)
        return S(
            "1 - linearna metoda\r\n2 - metoda ubrzane amortizacije\r\n3 - degresivna "
            "metoda\r\n4 - progresivna metoda\r\n5 - upisana stopa");
    if (stupac == StOstatak)
        return S(
            "Procijenjeni ostatak vrijednosti\r\n(iznos koji će se realizirati prodajom "
            "imovine kad se povuče iz uporabe)");
    return {};
}

const QStringList& AopStavke() {
    static const QStringList s = {S("001 - GRAĐEVINSKI OBJEKTI"),
                                  S("002 - BRODOVI VEĆI OD 1000 BRT"),
                                  S("003 - OSNOVNO STADO"),
                                  S("004 - NEMATERIJALNA IMOVINA"),
                                  S("005 - OSOBNI AUTOMOBILI"),
                                  S("006 - OPREMA"),
                                  S("007 - VOZILA (OSIM OSOBNIH AUTOMOBILA)"),
                                  S("008 - MEHANIZACIJA"),
                                  S("009 - RAČUNALA, RAČUNALNA OPREMA I PROGRAMI"),
                                  S("010 - OPREMA ZA RAČUNALNE MREŽE"),
                                  S("011 - MOBILNI TELEFONI"),
                                  S("012 - ALATI, POGONSKI INVENTAR"),
                                  S("013 - OSTALA NESPOMENUTA DUGOTRAJNA IMOVINA")};
    return s;
}

QString AopVijekStopa(const QString& aop) {
    if (aop.size() <= 3) return {};
    const QString kod = aop.left(3);
    if (kod == u"001" || kod == u"002") return S("20/5");
    if (kod == u"003" || kod == u"005") return S("5/20");
    if (kod == u"004" || kod == u"006" || kod == u"007" || kod == u"008") return S("4/25");
    if (kod == u"009" || kod == u"010" || kod == u"011") return S("2/50");
    if (kod == u"012" || kod == u"013") return S("10/10");
    return {};
}

int AopVijek(const QString& aop) {
    return AopVijekStopa(aop).section(u'/', 0, 0).toInt();
}

QString stringBroj(const QString& tekst) {
    QString t = tekst.isEmpty() ? S("0") : tekst;
    t.remove(u' ');
    // A point third from the end is a decimal point too ("1,234.56"), so that
    // an amount typed in that style keeps its value.
    const auto tocka = [&](qsizetype odKraja) {
        return t.size() >= odKraja && t[t.size() - odKraja] == u'.';
    };
    if (!tocka(4) && !tocka(3)) {
        t.remove(u'.');
    } else {
        t.remove(u',');
        t.replace(u'.', u',');
    }
    long double broj = 0;
    if (!TekstUBrojProvjera(t, broj))
        throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(tekst));
    return BrojUIznos(broj);
}

std::vector<CellRule> PravilaGrida() {
    constexpr int kDo = 1 << 20;
    std::vector<CellRule> p;
    p.push_back({.range = CellRange::rows(0, kPrviRed - 1),
                 .canEdit = false,
                 .canSelect = false,
                 .align = CellAlign::Center});
    p.push_back({.range = CellRange::rows(1, 1), .bold = true});
    p.push_back({.range = CellRange::rows(kPrviRed, kDo),
                 .canEdit = true,
                 .editor = CellEditor::Plain,
                 .align = CellAlign::Left});
    const auto stupac = [&](int c) -> CellRule& {
        p.push_back({.range = {c, kPrviRed, c, kDo}});
        return p.back();
    };
    for (int c : {StIspravaDatum, StOtudenje}) stupac(c).editor = CellEditor::Date;
    for (int c : {StNabavna, StKnjigovodstvena, StOtpis, StKraj, StOstatak}) {
        stupac(c).editor = CellEditor::Float;
        p.back().displayFormat = S("%.2n");
    }
    stupac(StVijek).editor = CellEditor::Digits;
    p.back().displayFormat = S("%.0n");
    for (int c : {StStopa, StPreracunata}) {
        stupac(c).editor = CellEditor::Float;
        p.back().displayFormat = S("%.3n");
    }
    stupac(StMetoda).editor = CellEditor::List;
    p.back().items = QStringList{S("1"), S("2"), S("3"), S("4"), S("5")};
    for (int c : {StRedBr, StNabavna, StKnjigovodstvena, StVijek, StStopa, StOtpis, StKraj})
        stupac(c).align = CellAlign::Right;
    for (int c : {StMetoda, StOstatak}) stupac(c).hint = SavjetStupca(c);
    return p;
}

bool JeRedUkupno(const Grid& g, int red) {
    return red >= kPrviRed && red < g.rowCount() && g.cell(StRedBr, red).isEmpty() &&
           g.cell(StNaziv, red) == Ukupno();
}

bool ImaRedUkupno(const Grid& g) {
    return JeRedUkupno(g, g.rowCount() - 1);
}

bool PrazanPopis(const Grid& g) {
    return g.rowCount() == kPrviRed + 1 && g.cell(StRedBr, kPrviRed).isEmpty();
}

int ZadnjiRedImovine(const Grid& g) {
    return ImaRedUkupno(g) ? g.rowCount() - 2 : g.rowCount() - 1;
}

void PripremiGrid(Grid& g) {
    g.setColCount(kStupaca);
    g.setRowCount(kPrviRed + 1);
    g.setFixedRows(kPrviRed);
    g.setFixedCols(0);
    g.setFloatFormat(kFormat);
    g.setMultiLineCells(true);
    for (int c = 0; c < kStupaca; ++c) {
        g.setColWidth(c, SirinaStupca(c));
        g.setCell(c, 0, NasloviStupaca()[c]);
        g.setCell(c, 1, QString::number(c + 1));
    }
}

void ObrisiPopis(Grid& g) {
    g.setRowCount(kPrviRed + 1);
    for (int c = 0; c < g.colCount(); ++c) g.setCell(c, kPrviRed, {});
}

void Renumeracija(Grid& g) {
    int broj = 0;
    for (int r = kPrviRed; r <= ZadnjiRedImovine(g); ++r)
        g.setCell(StRedBr, r, QString::number(++broj) + u'.');
}

int DodajRed(Grid& g) {
    if (ImaRedUkupno(g)) g.removeRows(g.rowCount() - 1);
    if (PrazanPopis(g)) {
        g.setCell(StRedBr, kPrviRed, S("1."));
        return kPrviRed;
    }
    QString zadnji = g.cell(StRedBr, g.rowCount() - 1);
    zadnji.remove(zadnji.indexOf(u'.'), zadnji.contains(u'.') ? 1 : 0);
    bool ok = false;
    const int broj = zadnji.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' nije ispravan cijeli broj.")
                        .arg(g.cell(StRedBr, g.rowCount() - 1)));
    const int red = g.rowCount();
    g.setRowCount(red + 1);
    g.setCell(StRedBr, red, QString::number(broj + 1) + u'.');
    return red;
}

bool UmetniRed(Grid& g, int red) {
    if (red < kPrviRed || red >= g.rowCount()) return false;
    g.insertRows(red);
    Renumeracija(g);
    return true;
}

void BrisiRed(Grid& g, int red) {
    if (red < kPrviRed || red >= g.rowCount()) return;
    if (g.rowCount() > kPrviRed + 1) {
        g.removeRows(red);
        Renumeracija(g);
        return;
    }
    // The only row is emptied and stays unnumbered: the list is empty again.
    for (int c = 0; c < g.colCount(); ++c) g.setCell(c, red, {});
}

long double BrojCelije(const Grid& g, int stupac, int red) {
    return TekstUBroj(g.cell(stupac, red));
}

void bt_ukupno(Grid& g) {
    if (!ImaRedUkupno(g)) {
        const int red = g.rowCount();
        g.setRowCount(red + 1);
        g.setCell(StNaziv, red, Ukupno());
    }
    const int ukupno = g.rowCount() - 1;
    for (int c : {StNabavna, StKnjigovodstvena, StOtpis, StKraj}) {
        g.setCell(c, ukupno, {});
        long double zbroj = 0;
        for (int r = kPrviRed; r < ukupno; ++r) zbroj += BrojCelije(g, c, r);
        g.setCell(c, ukupno, formatFloat(static_cast<double>(zbroj), kFormat));
    }
}

Ukupni UkupnoZapamti(const Grid& g) {
    if (!ImaRedUkupno(g)) return {};
    const int r = g.rowCount() - 1;
    return {BrojCelije(g, StNabavna, r), BrojCelije(g, StKnjigovodstvena, r),
            BrojCelije(g, StOtpis, r), BrojCelije(g, StKraj, r)};
}

bool kontrolaDupliNazivi(Grid& g, const QString& naziv, int odabrani) {
    const int col = g.currentCol();
    const int row = g.currentRow();
    const int odGore = TraziBrReda(g, StNaziv, naziv);
    const int odDna = TraziBrRedaSDna(g, StNaziv, naziv);
    g.setCurrentCell(col, row);
    if (odGore <= 0 && odDna <= 0) return false;
    if (odGore != odDna) return true;
    return odGore != odabrani;
}

}  // namespace veltrano::di
